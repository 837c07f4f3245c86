// The rules by which the main window enables, presses and pictures its controls, as plain values:
// what the play area and the window's own modes say goes in, the look of every control comes out.
#pragma once

#include <QString>

#include <optional>

enum PlayMode
{
    PLAY_MODE_SINGLE_PLAY = 1,
    PLAY_MODE_LIST_PLAY = 2,
    PLAY_MODE_SINGLE_REPEAT = 3,
    PLAY_MODE_LIST_REPEAT = 4,
};

const int kPlayWndCount = 16;

struct CPaneState
{
    int nPlayState = 0;   // PlayState
    int nMediaType = 0;   // MediaType
};

// One reading of the play area and of the window, taken just before the controls are refreshed.
struct CCtrlStateInput
{
    // The play area.
    CPaneState aPanes[kPlayWndCount];
    int nPlayWndNum = 1;
    int nSelWndIndex = 0;
    bool bSyncPlay = false;
    int nPlayState = 0;       // the selected pane's, or the synchronised group's
    int nSpeedLevel = 0;      // -4..4
    bool bBackPlay = false;
    bool bPartZoom = false;
    bool bConCapPicRunning = false;
    bool bSingleWndMode = false;
    int nThrowBFrameNum = 0;
    int nMotionFlow = 0;
    int nRenderPrivateData = 0;
    int nImageScaleMode = 0;
    int nRotateAngle = -1;
    bool bRepeatASet = false;
    bool bRepeatBSet = false;
    // The window.
    bool bMaximized = false;
    bool bMute = false;
    int nVolume = 50;
    int nTopMode = 0;
    bool bFullScreen = false;
    bool bShowPlaylist = true;
    int nPlayMode = PLAY_MODE_SINGLE_PLAY;

    static bool IsActive(const CPaneState& pane);
    int ActiveCount() const;            // A: active panes among all sixteen
    int ActiveLaidOutCount() const;     // Av: active panes among those laid out
    bool NetAny() const;                // some active pane shows a network stream
    bool SelActive() const;
    bool SelIsNetStream() const;        // whatever its state
    bool NetSel() const;                // the selected pane is active and shows a network stream
};

// The look of one button; what is not set stays as it was.
struct CButtonLook
{
    std::optional<bool> bEnabled;
    std::optional<bool> bSelected;
    QString strPicture;               // empty: keep the picture
    bool bNoDisabledRow = false;
};

enum SliderChange
{
    SLIDER_UNCHANGED = 0,
    SLIDER_ENABLE = 1,
    SLIDER_RESET = 2,   // value 0, progress off (which hides the repeat marks)
};

struct CCtrlStates
{
    CButtonLook btnSyncPlay, btnLastFrame, btnNextFrame, btnSlow, btnFast, btnReversePlay, btnMax,
        btnMute, btnTopMode, btnPartZoom, btnCapPic, btnConCapPic, btnFullScreen, btnPlaylist,
        btnPlayOrPause, btnStop;
    int nSlider = SLIDER_UNCHANGED;
    bool bResetLabels = false;   // frame counter emptied, both times "00:00:00"
};

CCtrlStates ComputeCtrlStates(const CCtrlStateInput& in);

// The play-window menu just before it pops up.
struct CPlayWndMenuLook
{
    bool bMenuOpenEnabled = true;
    bool bPlayTop = false, bAlwaysTop = false, bNeverTop = false;
    bool bMenuTopDisplayEnabled = true;
    bool bListPlay = false, bSingleRepeat = false, bListRepeat = false, bSinglePlay = false;
    bool bMenuPlayModeEnabled = true;
    bool bLayout1 = false, bLayout4 = false, bLayout9 = false, bLayout16 = false;
    std::optional<bool> bReversePlayChecked;   // kept while sync or netSel disables it
    bool bMuteChecked = false;
    bool bFullScreenEnabled = false, bFullScreenChecked = false;
    bool bNoThrow = false, bThrowB1 = false, bThrowB2 = false;
    bool bNoMotionFlow = false, bMotionFlowCPU = false, bMotionFlowGPU = false;
    bool bMotionFlowGPUVisible = false;
    bool bIVSAnaIntelData = false, bIVSMD = false, bIVSAddPos = false;
    bool bRatioOriginal = false, bRatio4_3 = false, bRatio16_9 = false, bRatioCovered = false;
    bool bMenuImageScaleEnabled = false;
    bool bPartZoomChecked = false, bConCapPicChecked = false;
    bool bMenuPlayWndPrecentVisible = false;
    bool bMenuLayoutVisible = true;
    bool bTurn0 = false, bTurnLeft90 = false, bTurnRight90 = false, bTurn180 = false;
    bool bPlayOrPauseEnabled = true;
    bool bStopEnabled = false;
    bool bSeekCommandsEnabled = false;    // reverse play, the three locates, frame steps, begin, end
    bool bSpeedCommandsEnabled = false;   // faster, slower, normal speed
    bool bFileInfoEnabled = false;
    bool bPaneMenusEnabled = false;       // drop frames, motion flow, image control
    bool bABRepeatEnabled = false, bABRepeatChecked = false;
    bool bCaptureCommandsEnabled = false; // snapshot, continuous capture, partial zoom
};

CPlayWndMenuLook ComputePlayWndMenuLook(const CCtrlStateInput& in);
