// Snapshots, continuous capture, digital zoom and the picture proportion of the selected window.
#include "ZentravoDlg.h"

#include "DlgShow.h"

// Takes one snapshot with the picture type and folder read from the configuration at each call, so
// a changed setting counts from the next picture on. A missing play area and a zero result from it
// both come back as false.
bool CZentravoDlg::On_CapPic()
{
    if (!m_pDlgShow)
        return false;
    const CapPicCfg& cap = m_stPlayerConfig.stPlayerCfg.stCapPicCfg;
    return m_pDlgShow->CapPic(cap.nCapPicSaveType, cap.strCapPicFolder) != 0;
}

// The same command starts a series and stops the one running.
bool CZentravoDlg::On_ConCapPic()
{
    if (!m_pDlgShow)
        return false;
    const CapPicCfg& cap = m_stPlayerConfig.stPlayerCfg.stCapPicCfg;
    // The negated running flag is the request to start or stop; the other settings go along either
    // way.
    m_pDlgShow->ConCapPic(!m_pDlgShow->IsConCapPicRunning(), cap.nConCapPicMode, cap.nConCapPicGap,
                          cap.nMaxConCapPicNum, cap.strCapPicFolder, cap.nCapPicSaveType);
    On_UpdateCtrlsState();
    return true;
}

bool CZentravoDlg::On_PartZoom()
{
    if (!m_pDlgShow)
        return false;
    const int nState = m_pDlgShow->GetPlayState();
    // In any other state the command changes nothing, yet still returns true.
    if (nState == PLAY_STATE_PLAYING || nState == PLAY_STATE_PAUSED) {
        m_pDlgShow->PartZoom(!m_pDlgShow->IsPartZoom());
        On_UpdateCtrlsState();
    }
    return true;
}

bool CZentravoDlg::On_SwitchImageScaleMode(QAction* pAction)
{
    if (!m_pDlgShow)
        return false;
    // -1 means no match, so a null or unrelated action leaves the proportion alone. Each
    // comparison tests for null first, because an action member that is itself null would
    // otherwise match a null pAction.
    int nMode = -1;
    if (pAction != nullptr && pAction == m_pActionRatioOriginal)
        nMode = IMAGE_SCALE_MODE_PICTURE;
    else if (pAction != nullptr && pAction == m_pActionRatio4_3)
        nMode = IMAGE_SCALE_MODE_4_3;
    else if (pAction != nullptr && pAction == m_pActionRatio16_9)
        nMode = IMAGE_SCALE_MODE_16_9;
    else if (pAction != nullptr && pAction == m_pActionRatioCovered)
        nMode = IMAGE_SCALE_MODE_FILL;
    if (nMode >= 0)
        m_pDlgShow->SetImageScaleMode(m_pDlgShow->GetSelWndIndex(), nMode);
    return true;
}
