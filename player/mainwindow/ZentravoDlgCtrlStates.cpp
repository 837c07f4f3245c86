// Refreshing the controls from the play area and the window's modes.
#include "ZentravoDlg.h"

#include "CustomPlayerSlider.h"
#include "DlgShow.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

// Each part of a look is optional: an empty picture name, or an enabled or selected value that is
// not set, leaves that part of the button as it was. A missing button is skipped, so the others
// can still be refreshed.
void ApplyLook(CSkinButton* pButton, const CButtonLook& look)
{
    if (!pButton)
        return;
    // The picture first: a new strip clears the pressed look.
    if (!look.strPicture.isEmpty())
        pButton->SetBitmap(look.strPicture, look.bNoDisabledRow, false);
    if (look.bEnabled.has_value())
        pButton->setEnabled(*look.bEnabled);
    if (look.bSelected.has_value())
        pButton->SetSelected(*look.bSelected);
}

// setChecked emits toggled but not triggered, so a refresh does not run what is connected to
// triggered. The action must exist.
void Check(QAction* pAction, bool bChecked)
{
    pAction->setChecked(bChecked);
}

}  // namespace

// The window's own modes always; the panes only from the play area, so without it the answer is
// false and the panes read as closed.
bool CZentravoDlg::GatherCtrlStateInput(CCtrlStateInput& in) const
{
    in.bMaximized = m_bMaximized;
    in.bMute = m_bMute;
    in.nVolume = m_nVolume;
    in.nTopMode = m_nTopMode;
    in.bFullScreen = m_bFullScreen;
    in.bShowPlaylist = m_bShowPlaylist;
    in.nPlayMode = m_nPlayMode;
    if (!m_pDlgShow)
        return false;
    CDlgShow* pArea = m_pDlgShow;
    // All kPlayWndCount entries are filled, including those beyond the number of panes the current
    // grid shows; nPlayWndNum tells how many that is.
    for (int i = 0; i < kPlayWndCount; ++i) {
        in.aPanes[i].nPlayState = pArea->GetPlayStateByWndIndex(i);
        in.aPanes[i].nMediaType = pArea->GetMediaTypeByWndIndex(i);
    }
    in.nPlayWndNum = pArea->GetPlayWndNum();
    // Must be read before the private-data and scale-mode queries below, which take the index from
    // the input.
    in.nSelWndIndex = pArea->GetSelWndIndex();
    in.bSyncPlay = pArea->IsSyncPlay();
    in.nPlayState = pArea->GetPlayState();
    in.nSpeedLevel = pArea->GetSpeedLevel();
    in.bBackPlay = pArea->IsBackPlay();
    in.bPartZoom = pArea->IsPartZoom();
    in.bConCapPicRunning = pArea->IsConCapPicRunning();
    in.bSingleWndMode = pArea->IsSingleWndMode();
    in.nThrowBFrameNum = pArea->GetThrowBFrameNum();
    in.nMotionFlow = pArea->GetMotionFlow();
    in.nRenderPrivateData = pArea->GetRenderPrivateData(in.nSelWndIndex);
    // When the query fails the mode is set to 0 explicitly, so nothing the call may have left in
    // the field is used. The repeat points below fall back to false in the same way.
    if (!pArea->GetImageScaleMode(in.nSelWndIndex, &in.nImageScaleMode))
        in.nImageScaleMode = 0;
    in.nRotateAngle = pArea->GetRotateAngle();
    // Receives the frame of each repeat point, which is not needed here: the controls depend only
    // on whether A and B are set.
    unsigned int nFrame = 0;
    if (!pArea->GetRepeatA(&in.bRepeatASet, &nFrame))
        in.bRepeatASet = false;
    if (!pArea->GetRepeatB(&in.bRepeatBSet, &nFrame))
        in.bRepeatBSet = false;
    return true;
}

// The common refresh after a command: gather the state, compute the looks from it, then apply
// them. Handlers change their mode first and call this last, because the looks come from the
// members and the play area as they stand now. Without a play area no control is touched.
bool CZentravoDlg::On_UpdateCtrlsState()
{
    CCtrlStateInput in;
    if (!GatherCtrlStateInput(in))
        return false;
    // The result is not looked at, so the texts, the start page and the repeat marks are refreshed
    // even when the buttons could not be.
    ApplyCtrlStates(ComputeCtrlStates(in));
    ApplyStateTexts(in);
    m_pDlgShow->UpdateStartPage();
    UpdateRepeatPointMarks();
    return true;
}

bool CZentravoDlg::ApplyCtrlStates(const CCtrlStates& states)
{
    // ApplySliderChange uses the slider without a test, so its presence is settled here. The other
    // buttons may be missing one by one, since ApplyLook skips them.
    if (!m_pBtnPlayOrPause || !m_pPlayProgressSlider)
        return false;
    ApplyLook(m_pBtnSyncPlay, states.btnSyncPlay);
    ApplyLook(m_pBtnLastFrame, states.btnLastFrame);
    ApplyLook(m_pBtnNextFrame, states.btnNextFrame);
    ApplyLook(m_pBtnSlow, states.btnSlow);
    ApplyLook(m_pBtnFast, states.btnFast);
    ApplyLook(m_pBtnReversePlay, states.btnReversePlay);
    ApplyLook(m_pBtnMax, states.btnMax);
    ApplyLook(m_pBtnMute, states.btnMute);
    ApplyLook(m_pBtnTopMode, states.btnTopMode);
    ApplyLook(m_pBtnPartZoom, states.btnPartZoom);
    ApplyLook(m_pBtnCapPic, states.btnCapPic);
    ApplyLook(m_pBtnConCapPic, states.btnConCapPic);
    ApplyLook(m_pBtnFullScreen, states.btnFullScreen);
    ApplyLook(m_pBtnPlaylist, states.btnPlaylist);
    ApplyLook(m_pBtnPlayOrPause, states.btnPlayOrPause);
    ApplyLook(m_pBtnStop, states.btnStop);
    ApplySliderChange(states.nSlider);
    // Only on request; otherwise the labels keep the times and the file name they show.
    if (states.bResetLabels)
        ResetTimeLabels();
    return true;
}

// A value other than enable or reset leaves the slider as it is, so a refresh need not disturb its
// position. Enabling does not move it either; only a reset takes it back to 0.
void CZentravoDlg::ApplySliderChange(int nSliderChange)
{
    if (nSliderChange == SLIDER_ENABLE) {
        m_pPlayProgressSlider->SetProgressEnabled(true);
    } else if (nSliderChange == SLIDER_RESET) {
        m_pPlayProgressSlider->SetValue(0);
        m_pPlayProgressSlider->SetProgressEnabled(false);
    }
}

// The frame number and file name go blank, while the two times return to zero. Each label is
// optional.
void CZentravoDlg::ResetTimeLabels()
{
    if (m_pLabelFrameNum)
        m_pLabelFrameNum->clear();
    if (m_pLabelFileName)
        m_pLabelFileName->clear();
    if (m_pLabelPlayedTime)
        m_pLabelPlayedTime->setText(QStringLiteral("00:00:00"));
    if (m_pLabelTotalTime)
        m_pLabelTotalTime->setText(QStringLiteral("00:00:00"));
}

// The menu's look is computed just before it opens, not by On_UpdateCtrlsState, so changes made
// since the last opening are picked up here. popup returns at once and does not wait for a choice.
bool CZentravoDlg::ShowPlayWndMenu()
{
    CCtrlStateInput in;
    if (!GatherCtrlStateInput(in))
        return false;
    ApplyPlayWndMenuLook(ComputePlayWndMenuLook(in));
    m_pMenuPlayWnd->popup(QCursor::pos());
    return true;
}

bool CZentravoDlg::ApplyPlayWndMenuLook(const CPlayWndMenuLook& look)
{
    // This one test stands for the whole set: the actions and submenus below are used untested, so
    // they must exist whenever the menu does.
    if (!m_pMenuPlayWnd)
        return false;
    // The Open menu also serves the main menu and the Open button, which set its enabled state
    // again before showing it. The same holds for the play mode menu and its own button.
    m_pMenuOpen->setEnabled(look.bMenuOpenEnabled);
    Check(m_pActionPlayTop, look.bPlayTop);
    Check(m_pActionAlwaysTop, look.bAlwaysTop);
    Check(m_pActionNeverTop, look.bNeverTop);
    m_pMenuTopDisplay->setEnabled(look.bMenuTopDisplayEnabled);
    Check(m_pActionListPlay, look.bListPlay);
    Check(m_pActionSingleRepeat, look.bSingleRepeat);
    Check(m_pActionListRepeat, look.bListRepeat);
    Check(m_pActionSinglePlay, look.bSinglePlay);
    m_pMenuPlayMode->setEnabled(look.bMenuPlayModeEnabled);
    Check(m_pActionLayout4, look.bLayout4);
    Check(m_pActionLayout9, look.bLayout9);
    Check(m_pActionLayout16, look.bLayout16);
    Check(m_pActionLayout1, look.bLayout1);
    // Without a value the check mark stays as it is, unlike the other marks, which are set each
    // time.
    if (look.bReversePlayChecked.has_value())
        Check(m_pActionReversePlay, *look.bReversePlayChecked);
    Check(m_pActionMute, look.bMuteChecked);
    m_pActionFullScreen->setEnabled(look.bFullScreenEnabled);
    Check(m_pActionFullScreen, look.bFullScreenChecked);
    Check(m_pActionThrowB1, look.bThrowB1);
    Check(m_pActionThrowB2, look.bThrowB2);
    Check(m_pActionNoThrow, look.bNoThrow);
    Check(m_pActionMotionFlowCPU, look.bMotionFlowCPU);
    Check(m_pActionMotionFlowGPU, look.bMotionFlowGPU);
    Check(m_pActionNoMotionFlow, look.bNoMotionFlow);
    m_pActionMotionFlowGPU->setVisible(look.bMotionFlowGPUVisible);
    Check(m_pActionIVSAnaIntelData, look.bIVSAnaIntelData);
    Check(m_pActionIVSMD, look.bIVSMD);
    Check(m_pActionIVSAddPos, look.bIVSAddPos);
    Check(m_pActionRatioOriginal, look.bRatioOriginal);
    Check(m_pActionRatio4_3, look.bRatio4_3);
    Check(m_pActionRatio16_9, look.bRatio16_9);
    Check(m_pActionRatioCovered, look.bRatioCovered);
    m_pMenuImageScale->setEnabled(look.bMenuImageScaleEnabled);
    Check(m_pActionPartZoom, look.bPartZoomChecked);
    Check(m_pActionConCapPic, look.bConCapPicChecked);
    // A submenu's entry in its parent is shown or hidden through its menuAction; hiding the QMenu
    // itself would leave the entry in place.
    m_pMenuPlayWndPrecent->menuAction()->setVisible(look.bMenuPlayWndPrecentVisible);
    m_pMenuLayout->menuAction()->setVisible(look.bMenuLayoutVisible);
    Check(m_pActionTurnLeft90, look.bTurnLeft90);
    Check(m_pActionTurnRight90, look.bTurnRight90);
    Check(m_pActionTurn180, look.bTurn180);
    Check(m_pActionTurn0, look.bTurn0);
    // The entry stays visible in every state; only its enabled state varies.
    m_pActionPlayOrPause->setVisible(true);
    m_pActionPlayOrPause->setEnabled(look.bPlayOrPauseEnabled);

    m_pActionStop->setEnabled(look.bStopEnabled);
    // Commands that share a condition are switched by one flag, so a new seek command belongs in
    // this list rather than in a test of its own.
    for (QAction* pAction : {m_pActionReversePlay, m_pActionTimeStampLocate, m_pActionFrameLocate,
                             m_pActionGlobalTimeLocate, m_pActionFrameForward, m_pActionFrameBackward,
                             m_pActionGoToBegin, m_pActionGoToEnd})
        pAction->setEnabled(look.bSeekCommandsEnabled);
    for (QAction* pAction : {m_pActionFast, m_pActionSlow, m_pActionRestoreCommonSpeed})
        pAction->setEnabled(look.bSpeedCommandsEnabled);
    m_pActionFileInfo->setEnabled(look.bFileInfoEnabled);
    for (QMenu* pMenu : {m_pMenuThrowFrame, m_pMenuMotionFlow, m_pMenuImageControl})
        pMenu->setEnabled(look.bPaneMenusEnabled);
    m_pActionABRepeat->setEnabled(look.bABRepeatEnabled);
    Check(m_pActionABRepeat, look.bABRepeatChecked);
    // This is separate from the check marks set above: an action can be checked and disabled at
    // once.
    for (QAction* pAction : {m_pActionCapPic, m_pActionConCapPic, m_pActionPartZoom})
        pAction->setEnabled(look.bCaptureCommandsEnabled);
    return true;
}
