// The window-wide layout commands: the number of panes, the window sized to the picture of the
// only pane, and the playlist's search bar.
#include "ZentravoDlg.h"

#include "DlgShow.h"
#include "PlayListSearchBar.h"
#include "PlayWndLayoutMenu.h"
#include "Playlist.h"
#include "SkinButton.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

bool CZentravoDlg::On_SwitchLayoutMode(QAction* pAction)
{
    if (!pAction)
        return false;
    if (pAction == m_pActionLayout1)
        return On_ChangePlayWndNum(1);
    if (pAction == m_pActionLayout4)
        return On_ChangePlayWndNum(4);
    if (pAction == m_pActionLayout9)
        return On_ChangePlayWndNum(9);
    if (pAction == m_pActionLayout16)
        return On_ChangePlayWndNum(16);
    return false;
}

// The play area refuses counts other than 1, 4, 9 and 16 and the count it has; the pop-up that
// asked closes either way.
bool CZentravoDlg::On_ChangePlayWndNum(int nWndNum)
{
    if (!m_pDlgShow)
        return false;
    if (m_pDlgShow->IsSingleWndMode())
        m_pDlgShow->SwitchSingleWndMode();
    m_pDlgShow->ChangePlayWndNum(nWndNum);
    On_UpdateCtrlsState();
    if (m_pPlayWndLayoutMenu)
        m_pPlayWndLayoutMenu->hide();
    return true;
}

// The window grows or shrinks so that the only pane shows the picture at the chosen scale, within
// the window's minimum size and the available area of its own screen. In full screen the window's
// frame is not around the play area, so there is nothing to size.
bool CZentravoDlg::On_SwitchPlayWndPrecentMode(QAction* pAction)
{
    if (!m_pDlgShow || !pAction || m_bFullScreen)
        return false;
    if (m_pDlgShow->GetPlayWndNum() != 1 && !m_pDlgShow->IsSingleWndMode())
        return false;
    const int nSel = m_pDlgShow->GetSelWndIndex();
    const int nState = m_pDlgShow->GetPlayStateByWndIndex(nSel);
    if (nState != PLAY_STATE_PLAYING && nState != PLAY_STATE_PAUSED)
        return false;
    int w = 0, h = 0;
    if (!m_pDlgShow->GetScaledPictureSize(nSel, &w, &h) || w <= 0 || h <= 0)
        return false;
    const int dw = width() - m_pDlgShow->width() + 4;
    const int dh = height() - m_pDlgShow->height() + 4;
    // The picture's scale as a fraction, and the pane's mode for it.
    struct Scale
    {
        QAction* pAction;
        int nTimes;
        int nDivisor;
        int nMode;
    };
    const Scale aScales[] = {
        {m_pActionDoubleSize, 2, 1, PLAY_WND_PRECENT_DOUBLE},
        {m_pActionNormalSize, 1, 1, PLAY_WND_PRECENT_ORIGINAL},
        {m_pActionHalfSize, 1, 2, PLAY_WND_PRECENT_HALF},
        {m_pActionQuarterSize, 1, 4, PLAY_WND_PRECENT_QUARTER},
    };
    const Scale* pScale = nullptr;
    for (const Scale& scale : aScales)
        if (pAction == scale.pAction)
            pScale = &scale;
    if (!pScale)
        return false;
    const int W = dw + w * pScale->nTimes / pScale->nDivisor;
    const int H = dh + h * pScale->nTimes / pScale->nDivisor;
    const QSize sizeWanted(qMax(W, minimumWidth()), qMax(H, minimumHeight()));
    const QRect rcArea = CWindowPlacement::AvailableArea(this);
    if (CWindowPlacement::NeedsWholeArea(sizeWanted, rcArea)) {
        if (!m_bMaximized)
            On_ShowMaximized();
    } else {
        if (m_bMaximized)
            On_ShowMaximized();
        setGeometry(CWindowPlacement::PlaceInArea(sizeWanted, rcArea));
    }
    m_pDlgShow->SetPlayWndPrecentMode(nSel, pScale->nMode);
    return true;
}

// The line under the playlist's tool bar joins the search button to the bar below it while the bar
// is shown.
bool CZentravoDlg::On_ShowSearchBar()
{
    if (!m_pPlayListSearchBar || !m_pLabelListBottomBorder || !m_pBtnSearch)
        return false;
    const bool bShow = m_pPlayListSearchBar->isHidden();
    const int nWidth = qMax(1, m_pLabelListBottomBorder->width());
    QPixmap pixLine(nWidth, 1);
    pixLine.fill(QColor(19, 22, 24));
    if (bShow) {
        const int nSplit = nWidth - m_pBtnSearch->width() + 1;
        QPainter painter(&pixLine);
        painter.fillRect(nSplit, 0, m_pBtnSearch->width(), 1, QColor(82, 99, 107));
    }
    m_pPlayListSearchBar->setVisible(bShow);
    m_pBtnSearch->SetSelected(bShow);
    if (!bShow && m_pPlaylist)
        m_pPlaylist->On_SearchShowAllFiles();
    m_pLabelListBottomBorder->setPixmap(pixLine);
    return true;
}
