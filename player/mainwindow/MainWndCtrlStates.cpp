/*
 * Works out from one snapshot of the play area and the window how the buttons and the play-window
 * menu should look. Nothing is stored between calls: the same input gives the same result, and
 * applying it is left to the caller. The questions about panes rest on IsActive, and the two
 * compute functions combine the answers with the sync, full-screen and mode settings. A button
 * look may leave fields unset, meaning no change, whereas the menu look leaves only the
 * reverse-play tick open.
 */
#include "MainWndCtrlStates.h"

#include "PlayAreaRecords.h"
#include "PlayerSetDlgCfg.h"

bool CCtrlStateInput::IsActive(const CPaneState& pane)
{
    // Panes that are merely opened, or stopped or closed, do not count.
    return pane.nPlayState == PLAY_STATE_PLAYING || pane.nPlayState == PLAY_STATE_PAUSED;
}

int CCtrlStateInput::ActiveCount() const
{
    int nCount = 0;
    for (const CPaneState& pane : aPanes)
        nCount += IsActive(pane) ? 1 : 0;
    return nCount;
}

int CCtrlStateInput::ActiveLaidOutCount() const
{
    int nCount = 0;
    // Bounded by both the array and the layout. With 4 panes laid out and the pane at index 7
    // still playing, ActiveCount includes that pane and this does not.
    for (int i = 0; i < kPlayWndCount && i < nPlayWndNum; ++i)
        nCount += IsActive(aPanes[i]) ? 1 : 0;
    return nCount;
}

bool CCtrlStateInput::NetAny() const
{
    for (const CPaneState& pane : aPanes)
        if (IsActive(pane) && pane.nMediaType == MEDIA_TYPE_URL)
            return true;
    return false;
}

bool CCtrlStateInput::SelActive() const
{
    // The index is checked first, so that a selection such as -1 gives false instead of a read
    // outside the array.
    return nSelWndIndex >= 0 && nSelWndIndex < kPlayWndCount && IsActive(aPanes[nSelWndIndex]);
}

bool CCtrlStateInput::SelIsNetStream() const
{
    return nSelWndIndex >= 0 && nSelWndIndex < kPlayWndCount && aPanes[nSelWndIndex].nMediaType == MEDIA_TYPE_URL;
}

bool CCtrlStateInput::NetSel() const
{
    return SelActive() && SelIsNetStream();
}

namespace {

CButtonLook Enabled(bool bEnabled)
{
    CButtonLook look;
    look.bEnabled = bEnabled;
    return look;
}

CButtonLook Picture(const char* pszPath, bool bNoDisabledRow = false)
{
    // bEnabled stays unset, so a button given only a picture, such as mute, keeps its enabled
    // state.
    CButtonLook look;
    look.strPicture = QString::fromUtf8(pszPath);
    look.bNoDisabledRow = bNoDisabledRow;
    return look;
}

const char* MutePicture(const CCtrlStateInput& in)
{
    // Mute wins over the volume. Volume 100 still has the ordinary picture, 101 the second one.
    if (in.bMute)
        return ":/Resources/zhugongjulan_right_mute.png";
    return in.nVolume <= 100 ? ":/Resources/zhugongjulan_right_volume.png"
                             : ":/Resources/zhugongjulan_right_volume_2.png";
}

CButtonLook TopModeLook(const CCtrlStateInput& in)
{
    CButtonLook look = Enabled(!in.bFullScreen);
    switch (in.nTopMode) {
    case TOP_MODE_NEVER:
        look.strPicture = QStringLiteral(":/Resources/dingbugongjulan_front.png");
        break;
    case TOP_MODE_PLAYING:
        look.strPicture = QStringLiteral(":/Resources/dingbugongjulan_front_n.png");
        break;
    case TOP_MODE_ALWAYS:
        // The file name holds a blank.
        look.strPicture = QStringLiteral(":/Resources/dingbugongjulan_front_ shizhongzhiding.png");
        break;
    // An unknown mode leaves the path empty, which keeps the picture already shown.
    default:
        break;
    }
    return look;
}

void ApplyPlayStateRows(const CCtrlStateInput& in, CCtrlStates& out)
{
    switch (in.nPlayState) {
    case PLAY_STATE_PLAYING:
        out.btnPlayOrPause = Picture(":/Resources/zhugongjulan_middle_pause.png");
        // The state may be the synchronised group's while the selected pane itself is idle, so the
        // pane's media type is asked without regard to its own state.
        out.btnPlayOrPause.bEnabled = !in.SelIsNetStream();
        out.btnStop = Enabled(true);
        out.nSlider = SLIDER_ENABLE;
        break;
    case PLAY_STATE_PAUSED:
        out.btnPlayOrPause = Picture(":/Resources/zhugongjulan_middle_play.png");
        out.btnPlayOrPause.bEnabled = true;
        out.btnStop = Enabled(true);
        out.nSlider = SLIDER_ENABLE;
        break;
    // Sets nothing, so play, stop and the slider keep the look they had before the file was
    // opened.
    case PLAY_STATE_OPENED:
        break;
    // Any state not named above lands here too. Play stays enabled although nothing is running,
    // while stop goes off.
    default:   // closed, stopped
        out.btnPlayOrPause = Picture(":/Resources/zhugongjulan_middle_play.png");
        out.btnPlayOrPause.bEnabled = true;
        out.btnStop = Enabled(false);
        out.nSlider = SLIDER_RESET;
        out.bResetLabels = true;
        break;
    }
}

}  // namespace

CCtrlStates ComputeCtrlStates(const CCtrlStateInput& in)
{
    const bool bSync = in.bSyncPlay;
    const bool bNetSel = in.NetSel();
    const bool bSelActive = in.SelActive();
    // Frame steps and reverse play work on one active pane that is not a network stream, and never
    // in sync play. Speed also applies to the group, so sync alone is enough: with sync on and the
    // selected pane idle, slow and fast are enabled and the frame steps are not.
    const bool bStep = !bSync && !bNetSel && bSelActive;
    const bool bSpeed = bSync || (!bNetSel && bSelActive);

    CCtrlStates out;
    // A single active network stream blocks this button, even in a pane outside the current
    // layout, since both tests look at all sixteen panes.
    out.btnSyncPlay = Enabled(!in.NetAny() && in.ActiveCount() >= 2);
    out.btnSyncPlay.bSelected = bSync;
    out.btnLastFrame = Enabled(bStep);
    out.btnNextFrame = Enabled(bStep);
    out.btnSlow = Enabled(bSpeed);
    out.btnFast = Enabled(bSpeed);
    out.btnReversePlay = Enabled(bStep);
    out.btnReversePlay.bSelected = in.bBackPlay;
    out.btnMax = Picture(in.bMaximized ? ":/Resources/top_restore.png" : ":/Resources/top_max.png", true);
    out.btnMute = Picture(MutePicture(in));
    out.btnTopMode = TopModeLook(in);
    out.btnPartZoom = Enabled(bSelActive);
    out.btnPartZoom.bSelected = in.bPartZoom;
    out.btnCapPic = Enabled(bSelActive);
    out.btnConCapPic = Enabled(bSelActive);
    out.btnConCapPic.bSelected = in.bConCapPicRunning;
    out.btnFullScreen = Picture(in.bFullScreen ? ":/Resources/dingbugongjulan_fullscreen_back.png"
                                               : ":/Resources/dingbugongjulan_fullscreen.png");
    // Stays enabled in full screen even with nothing playing, so that there is a way back. Going
    // in needs an active pane within the layout.
    out.btnFullScreen.bEnabled = in.bFullScreen || in.ActiveLaidOutCount() >= 1;
    out.btnFullScreen.bSelected = in.bFullScreen;
    out.btnPlaylist = Picture(in.bShowPlaylist ? ":/Resources/zhugongjulan_left_playlist_folder.png"
                                               : ":/Resources/zhugongjulan_left_playlist_unfolder.png");
    // The play and stop buttons, the slider and the label reset get their values only here;
    // without this call they would all mean no change.
    ApplyPlayStateRows(in, out);
    return out;
}

CPlayWndMenuLook ComputePlayWndMenuLook(const CCtrlStateInput& in)
{
    const bool bSync = in.bSyncPlay;
    const bool bNetSel = in.NetSel();
    const bool bSelActive = in.SelActive();

    CPlayWndMenuLook look;
    look.bMenuOpenEnabled = !bSync;
    look.bPlayTop = in.nTopMode == TOP_MODE_PLAYING;
    look.bAlwaysTop = in.nTopMode == TOP_MODE_ALWAYS;
    // Each group of exclusive entries has one fallback for values that match no other entry, so
    // exactly one is ticked. Here an unknown mode shows as never on top.
    look.bNeverTop = !look.bPlayTop && !look.bAlwaysTop;
    look.bMenuTopDisplayEnabled = !in.bFullScreen;
    look.bListPlay = in.nPlayMode == PLAY_MODE_LIST_PLAY;
    look.bSingleRepeat = in.nPlayMode == PLAY_MODE_SINGLE_REPEAT;
    look.bListRepeat = in.nPlayMode == PLAY_MODE_LIST_REPEAT;
    look.bSinglePlay = !look.bListPlay && !look.bSingleRepeat && !look.bListRepeat;
    look.bMenuPlayModeEnabled = !bSync;
    look.bLayout4 = in.nPlayWndNum == 4;
    look.bLayout9 = in.nPlayWndNum == 9;
    look.bLayout16 = in.nPlayWndNum == 16;
    // A count without an entry of its own, such as 6, is ticked as the single layout.
    look.bLayout1 = !look.bLayout4 && !look.bLayout9 && !look.bLayout16;
    if (!bSync && !bNetSel)
        look.bReversePlayChecked = in.bBackPlay;
    look.bMuteChecked = in.bMute;
    look.bFullScreenEnabled = in.bFullScreen || in.ActiveLaidOutCount() > 0;
    look.bFullScreenChecked = in.bFullScreen;
    look.bThrowB1 = in.nThrowBFrameNum == 1;
    look.bThrowB2 = in.nThrowBFrameNum == 2;
    look.bNoThrow = !look.bThrowB1 && !look.bThrowB2;
    look.bMotionFlowCPU = in.nMotionFlow == 1;
    look.bMotionFlowGPU = in.nMotionFlow == 2;
    look.bNoMotionFlow = !look.bMotionFlowCPU && !look.bMotionFlowGPU;
    look.bMotionFlowGPUVisible = false;
    // These are independent bits, not a choice: 5 is 4 + 1 and ticks bIVSAnaIntelData and
    // bIVSAddPos but not bIVSMD.
    look.bIVSAnaIntelData = (in.nRenderPrivateData & 1) != 0;
    look.bIVSMD = (in.nRenderPrivateData & 2) != 0;
    look.bIVSAddPos = (in.nRenderPrivateData & 4) != 0;
    look.bRatioOriginal = in.nImageScaleMode == 1;
    look.bRatio4_3 = in.nImageScaleMode == 2;
    look.bRatio16_9 = in.nImageScaleMode == 3;
    look.bRatioCovered = !look.bRatioOriginal && !look.bRatio4_3 && !look.bRatio16_9;
    look.bMenuImageScaleEnabled = bSelActive;
    look.bPartZoomChecked = in.bPartZoom;
    look.bConCapPicChecked = in.bConCapPicRunning;
    look.bMenuPlayWndPrecentVisible = in.nPlayWndNum == 1 || in.bSingleWndMode;
    look.bMenuLayoutVisible = !bSync;
    look.bTurnLeft90 = in.nRotateAngle == 0;
    look.bTurnRight90 = in.nRotateAngle == 1;
    look.bTurn180 = in.nRotateAngle == 2;
    // No rotation is not 0, which already stands for left by 90 degrees; the input's default of -1
    // and other values outside 0 to 2 end up here.
    look.bTurn0 = !look.bTurnLeft90 && !look.bTurnRight90 && !look.bTurn180;
    look.bPlayOrPauseEnabled = !bNetSel;
    // In sync play stop stays available although the selected pane may be idle.
    look.bStopEnabled = bSelActive || bSync;
    look.bSeekCommandsEnabled = !bNetSel && bSelActive && !bSync;
    // Stricter than bSpeed for the buttons: an active network stream in the selected pane turns
    // these commands off even in sync play.
    look.bSpeedCommandsEnabled = !bNetSel && (bSelActive || bSync);
    look.bFileInfoEnabled = !bNetSel && bSelActive;
    look.bPaneMenusEnabled = bSelActive;
    const bool bNoRepeat = bNetSel || bSync || !bSelActive;
    look.bABRepeatEnabled = !bNoRepeat;
    // The tick needs both marks, so A alone shows none. It is also cleared while repeat is
    // unavailable, even if both marks are still set.
    look.bABRepeatChecked = !bNoRepeat && in.bRepeatASet && in.bRepeatBSet;
    look.bCaptureCommandsEnabled = bSelActive;
    return look;
}
