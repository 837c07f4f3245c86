// The layout and tools pop-ups under their buttons of the control bar.
#include "ZentravoDlg.h"

#include "DlgShow.h"
#include "PlayWndLayoutMenu.h"
#include "PopupAnchor.h"
#include "SkinButton.h"
#include "ToolsMenu.h"

#include <new>

// Builds each pop-up on its first request, keeps it in a member beside the anchor that ties it to
// its button, and afterwards only toggles it. The connections are made in that first-time branch,
// so later clicks add no duplicates that would run a slot twice.
bool CZentravoDlg::On_ShowSelectMultiWndsDlg()
{
    if (!m_pBtnLayout)
        return false;
    if (!m_pPlayWndLayoutMenu) {
        CPlayWndLayoutMenu* pMenu = new (std::nothrow) CPlayWndLayoutMenu(this);
        if (!pMenu)
            return false;
        m_pPlayWndLayoutMenu = pMenu;
        pMenu->Init();
        m_pLayoutMenuAnchor = new CPopupAnchor(m_pBtnLayout, pMenu);
        connect(pMenu, &CPlayWndLayoutMenu::Sig_ChangePlayWndNum, this, &CZentravoDlg::On_ChangePlayWndNum);
    }
    // Refreshed on every request, not only at creation, because the number of play windows may
    // have changed since the last one.
    if (m_pDlgShow)
        m_pPlayWndLayoutMenu->SetCurPlayWndNum(m_pDlgShow->GetPlayWndNum());
    return m_pLayoutMenuAnchor->Toggle();
}

bool CZentravoDlg::On_ShowToolsDlg()
{
    if (!m_pBtnTools)
        return false;
    // Menu and anchor are set in the same branch, so a non-null menu means the anchor used below
    // exists too.
    if (!m_pToolsMenu) {
        CToolsMenu* pMenu = new (std::nothrow) CToolsMenu(this);
        if (!pMenu)
            return false;
        m_pToolsMenu = pMenu;
        pMenu->Init();
        m_pToolsMenuAnchor = new CPopupAnchor(m_pBtnTools, pMenu);
        connect(pMenu, &CToolsMenu::Sig_ShowFileConvertDlg, this, &CZentravoDlg::On_ShowFileConvertDlg);
        connect(pMenu, &CToolsMenu::Sig_ShowJointraDlg, this, &CZentravoDlg::On_ShowJointraDlg);
        connect(pMenu, &CToolsMenu::Sig_ShowSnipvelDlg, this, &CZentravoDlg::On_ShowSnipvelDlg);
    }
    return m_pToolsMenuAnchor->Toggle();
}
