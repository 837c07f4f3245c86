// The picture options of the play-window menu (rotation, B-picture dropping, motion flow, the
// overlay switches) and the play area's smaller signals.
#include "ZentravoDlg.h"

#include "DlgShow.h"

namespace {

// The value that belongs to the action in a group, or -2 when the action is not one of them.
int ValueOfAction(const QAction* pAction, std::initializer_list<std::pair<const QAction*, int>> group)
{
    for (const auto& entry : group) {
        if (entry.first != nullptr && entry.first == pAction)
            return entry.second;
    }
    return -2;
}

} // namespace

bool CZentravoDlg::On_SwitchImgRotate(QAction* pAction)
{
    if (!m_pDlgShow)
        return false;
    const int nAngle = ValueOfAction(pAction, {{m_pActionTurn0, -1}, {m_pActionTurnLeft90, 0},
                                               {m_pActionTurnRight90, 1}, {m_pActionTurn180, 2}});
    if (nAngle != -2)
        m_pDlgShow->SetRotateAngle(nAngle);
    return true;
}

bool CZentravoDlg::On_SwitchThrowFrame(QAction* pAction)
{
    if (!m_pDlgShow)
        return false;
    const int nNum = ValueOfAction(pAction, {{m_pActionNoThrow, 0}, {m_pActionThrowB1, 1}, {m_pActionThrowB2, 2}});
    if (nNum != -2)
        m_pDlgShow->SetThrowBFrameNum(nNum);
    return true;
}

bool CZentravoDlg::On_SwitchMotionFlow(QAction* pAction)
{
    if (!m_pDlgShow)
        return false;
    const int nMode = ValueOfAction(pAction, {{m_pActionNoMotionFlow, 0}, {m_pActionMotionFlowCPU, 1},
                                              {m_pActionMotionFlowGPU, 2}});
    if (nMode != -2)
        m_pDlgShow->SetMotionFlow(nMode);
    return true;
}

// Each action toggles its bit of the selected window's overlay mask.
bool CZentravoDlg::On_ShowIVSInfo(QAction* pAction)
{
    if (!m_pDlgShow)
        return false;
    const int nBit = ValueOfAction(pAction, {{m_pActionIVSAnaIntelData, RENDER_PRIVATE_ANA_INTEL_DATA},
                                             {m_pActionIVSMD, RENDER_PRIVATE_MD},
                                             {m_pActionIVSAddPos, RENDER_PRIVATE_ADD_POS}});
    if (nBit == -2)
        return true;
    const int nSel = m_pDlgShow->GetSelWndIndex();
    const bool bWasOff = (m_pDlgShow->GetRenderPrivateData(nSel) & nBit) == 0;
    m_pDlgShow->SetRenderPrivateData(nSel, nBit, bWasOff);
    return true;
}

// Only the selected window is heard; the rulers mark its row.
bool CZentravoDlg::On_ChangeSelectWnd(int nPlayWndIndex)
{
    if (!m_pDlgShow)
        return false;
    for (int i = 0; i < 16; ++i)
        m_pDlgShow->SetVolume(i, false, 0, false);
    if (!m_bMute)
        m_pDlgShow->SetVolume(nPlayWndIndex, true, m_nVolume, false);
    UpdateSyncPlayRulers();
    On_UpdateCtrlsState();
    On_PlayerTimer();
    return true;
}

// Frame backward and reverse play depend on the selected window's frame index.
bool CZentravoDlg::On_FileRefCreated(int nPlayWndIndex)
{
    if (m_pDlgShow && nPlayWndIndex == m_pDlgShow->GetSelWndIndex())
        On_UpdateCtrlsState();
    return true;
}

bool CZentravoDlg::On_DbClickPlayWnd(int nPlayWndIndex)
{
    if (m_pDlgShow && m_pDlgShow->GetPlayWndNum() == 1 && nPlayWndIndex == 0)
        return On_FullScreen();
    return false;
}
