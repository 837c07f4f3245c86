// Joins the main window's buttons, actions and components to its slots, once, at start-up.
#include "ZentravoDlg.h"

#include "CustomPlayerSlider.h"
#include "CustomSlider.h"
#include "DlgShow.h"
#include "PlayListSearchBar.h"
#include "Playlist.h"
#include "SkinButton.h"

#include <QAction>
#include <QActionGroup>

// Wires the window in four steps: buttons, menu actions, action groups, then the slider, search
// bar and play area. The first three walk local tables that pair a sender with a slot name, while
// the last connects its objects one by one. The members must already point to their objects,
// because connect takes the pointer as it is at that moment. A second call would double the
// connections and run each slot twice per signal. The result comes from the last step alone, so a
// failed button or action connection does not show in it.
bool CZentravoDlg::ConnectSignals()
{
    ConnectButtons();
    ConnectActions();
    ConnectGroups();
    return ConnectComponents();
}

void CZentravoDlg::ConnectButtons()
{
    // SLOT yields a plain string, which is why one table can hold slots of different names and one
    // loop can join them. The price is that a misspelt or renamed slot still compiles and fails
    // only at run time, with a Qt warning.
    struct Link
    {
        CSkinButton* pButton;
        const char* pszSlot;
    };
    const Link aLinks[] = {
        {m_pBtnLanguage, SLOT(On_ChangeLanguageCN_EN())},
        {m_pBtnMainMenu, SLOT(On_ShowMainMenu())},
        {m_pBtnMin, SLOT(On_ShowMinimized())},
        {m_pBtnMax, SLOT(On_ShowMaximized())},
        {m_pBtnExit, SLOT(On_Exit())},
        {m_pBtnPartZoom, SLOT(On_PartZoom())},
        {m_pBtnCapPic, SLOT(On_CapPic())},
        {m_pBtnConCapPic, SLOT(On_ConCapPic())},
        {m_pBtnTopMode, SLOT(On_TopDisplay())},
        {m_pBtnFullScreen, SLOT(On_FullScreen())},
        {m_pBtnPlaylist, SLOT(On_ShowHidePlaylist())},
        {m_pBtnLayout, SLOT(On_ShowSelectMultiWndsDlg())},
        {m_pBtnTools, SLOT(On_ShowToolsDlg())},
        {m_pBtnOpenFiles, SLOT(On_ShowOpenMenu_OpenBtn())},
        {m_pBtnPlayOrPause, SLOT(On_PlayOrPause())},
        {m_pBtnStop, SLOT(On_Stop())},
        {m_pBtnReversePlay, SLOT(On_ReversePlay())},
        {m_pBtnSyncPlay, SLOT(On_SyncPlay())},
        {m_pBtnFast, SLOT(On_Fast())},
        {m_pBtnSlow, SLOT(On_Slow())},
        {m_pBtnNextFrame, SLOT(On_FrameForward())},
        {m_pBtnLastFrame, SLOT(On_FrameBackward())},
        {m_pBtnMute, SLOT(On_Mute())},
        {m_pBtnListAdd, SLOT(On_AddFiles())},
        {m_pBtnListDelete, SLOT(On_ShowPlaylistDelMenu())},
        {m_pBtnPlayMode, SLOT(On_ShowPlayModeMenu())},
        {m_pBtnSearch, SLOT(On_ShowSearchBar())},
    };
    // A null button makes its own connect fail with a warning, and the loop goes on with the rest.
    for (const Link& link : aLinks)
        connect(link.pButton, SIGNAL(clicked()), this, link.pszSlot);
}

void CZentravoDlg::ConnectActions()
{
    struct Link
    {
        QAction* pAction;
        const char* pszSlot;
    };
    // Several slots here also appear in the button table, such as On_PlayOrPause, On_Stop and
    // On_CapPic, so a menu entry and its button take the same path. A change to such a slot
    // affects both.
    const Link aLinks[] = {
        {m_pActionSetting, SLOT(On_ShowPlaySettingDlg())},
        {m_pActionUserManual, SLOT(On_ShowUserManual())},
        {m_pActionAbout, SLOT(On_ShowAboutDlg())},
        {m_pActionPartZoom, SLOT(On_PartZoom())},
        {m_pActionCut, SLOT(On_RightMenuSnipvelClick())},
        {m_pActionConvert, SLOT(On_RightMenuFileConvertClick())},
        {m_pActionMerge, SLOT(On_RightMenuJointraClick())},
        {m_pActionCapPic, SLOT(On_CapPic())},
        {m_pActionConCapPic, SLOT(On_ConCapPic())},
        {m_pActionFullScreen, SLOT(On_FullScreen())},
        {m_pActionOpenFiles, SLOT(On_OpenFiles())},
        {m_pActionOpenFolder, SLOT(On_OpenFolder())},
        {m_pActionOpenURL, SLOT(On_OpenURL())},
        {m_pActionPlayOrPause, SLOT(On_PlayOrPause())},
        {m_pActionStop, SLOT(On_Stop())},
        {m_pActionReversePlay, SLOT(On_ReversePlay())},
        {m_pActionFast, SLOT(On_Fast())},
        {m_pActionSlow, SLOT(On_Slow())},
        {m_pActionRestoreCommonSpeed, SLOT(On_RestoreCommonSpeed())},
        {m_pActionFrameForward, SLOT(On_FrameForward())},
        {m_pActionFrameBackward, SLOT(On_FrameBackward())},
        {m_pActionGoToBegin, SLOT(On_GoToBegin())},
        {m_pActionGoToEnd, SLOT(On_GoToEnd())},
        {m_pActionMute, SLOT(On_Mute())},
        {m_pActionTimeStampLocate, SLOT(On_ShowTimeStampLocateDlg())},
        {m_pActionFrameLocate, SLOT(On_ShowFrameLocateDlg())},
        {m_pActionGlobalTimeLocate, SLOT(On_ShowGlobalTimeLocateDlg())},
        {m_pActionABRepeat, SLOT(On_ABRepeat())},
        {m_pActionColorAdjust, SLOT(On_ShowColorAdjustDlg())},
        {m_pActionWatermark, SLOT(On_ShowWatermarkDlg())},
        {m_pActionFileInfo, SLOT(On_ShowFileInfoDlg())},
        {m_pActionDelSelFiles, SLOT(On_DelSelFiles())},
        {m_pActionClearPlaylist, SLOT(On_ClearPlaylist())},
        {m_pActionClearInvalidFiles, SLOT(On_ClearInvalidFiles())},
        {m_pActionOpenCurFileFolder, SLOT(On_OpenCurFileFolder())},
        {m_pActionInputKey, SLOT(On_ShowInputKeyDlg())},
    };
    // The form without an argument is used, so a checkable action does not hand its checked state
    // to the slot.
    for (const Link& link : aLinks)
        connect(link.pAction, SIGNAL(triggered()), this, link.pszSlot);
}

void CZentravoDlg::ConnectGroups()
{
    // One connection per group replaces one per entry: the group emits triggered with the chosen
    // action, and the slot tells the entries apart by that pointer. Each slot in this table must
    // therefore take a QAction*.
    struct Link
    {
        QActionGroup* pGroup;
        const char* pszSlot;
    };
    const Link aLinks[] = {
        {m_pActionGroupLanguage, SLOT(On_SwitchLanguage(QAction*))},
        {m_pActionGroupIVS, SLOT(On_ShowIVSInfo(QAction*))},
        {m_pActionGroupThrowFrame, SLOT(On_SwitchThrowFrame(QAction*))},
        {m_pActionGroupMotionFlow, SLOT(On_SwitchMotionFlow(QAction*))},
        {m_pActionGroupImgRotate, SLOT(On_SwitchImgRotate(QAction*))},
        {m_pActionGroupPlayMode, SLOT(On_SwitchPlayMode(QAction*))},
        {m_pActionGroupPlayWndPrecent, SLOT(On_SwitchPlayWndPrecentMode(QAction*))},
        {m_pActionGroupTopMode, SLOT(On_SwitchTopMode(QAction*))},
        {m_pActionGroupImageScale, SLOT(On_SwitchImageScaleMode(QAction*))},
        {m_pActionGroupLayout, SLOT(On_SwitchLayoutMode(QAction*))},
    };
    for (const Link& link : aLinks)
        connect(link.pGroup, SIGNAL(triggered(QAction*)), this, link.pszSlot);
}

// The search bar filters the playlist. The play area's sound signal is the last connection and gives
// the answer.
bool CZentravoDlg::ConnectComponents()
{
    CustomPlayerSlider* pSlider = m_pPlayProgressSlider;
    connect(pSlider, SIGNAL(Sig_ChangeValue(int)), this, SLOT(On_SetPlayProgress(int)));
    // Press and release belong together: the first sets m_bProgressSliderPressed and the second
    // clears it. Without the release connection the flag would stay set after the first press.
    connect(pSlider, SIGNAL(Sig_MousePress()), this, SLOT(On_PlayProgressSliderMousePress()));
    connect(pSlider, SIGNAL(Sig_MouseRelease()), this, SLOT(On_PlayProgressSliderMouseRelease()));
    // The bool is true for mark A and false for mark B, and the number is a slider value that the
    // slot scales to a frame. With 1000 frames and a slider range of 65535, the value 13107
    // becomes frame 200.
    connect(pSlider, SIGNAL(Sig_ChangeRepeatValue(bool, unsigned int)), this,
            SLOT(On_ChangeRepeatPointValue(bool, unsigned int)));
    connect(pSlider, SIGNAL(Sig_MouseMoveValue(bool, QPoint, unsigned int)), this,
            SLOT(On_PlayProgressSliderMouseMoveValue(bool, QPoint, unsigned int)));
    connect(m_pSliderSound, SIGNAL(Sig_ChangeValue(int)), this, SLOT(On_SliderSetVolume(int)));
    // Search requests go straight from the bar to the playlist without passing through a slot of
    // this window. The playlist's own signals are joined in SetupPlaylist instead.
    connect(m_pPlayListSearchBar, SIGNAL(Sig_SearchByFileName(QString)), m_pPlaylist,
            SLOT(On_SearchByFileName(QString)));
    connect(m_pPlayListSearchBar, SIGNAL(Sig_SearchByGlobalTime(MOVIXA_SYSTEM_TIME*)), m_pPlaylist,
            SLOT(On_SearchByGlobalTime(MOVIXA_SYSTEM_TIME*)));
    connect(m_pPlayListSearchBar, SIGNAL(Sig_SearchShowAllFiles()), m_pPlaylist, SLOT(On_SearchShowAllFiles()));
    return ConnectPlayArea();
}

bool CZentravoDlg::ConnectPlayArea()
{
    CDlgShow* pArea = m_pDlgShow;
    // Without a play area none of the connections below are made, and this false becomes the
    // answer of ConnectSignals.
    if (!pArea)
        return false;
    connect(pArea, SIGNAL(Sig_FileEnd(int)), this, SLOT(On_FilePlayEnd(int)));
    connect(pArea, SIGNAL(Sig_ChangeSelWnd(int)), this, SLOT(On_ChangeSelectWnd(int)));
    connect(pArea, SIGNAL(Sig_UpdateCtrlStatus()), this, SLOT(On_UpdateCtrlsState()));
    connect(pArea, SIGNAL(Sig_FileRefCreated(int)), this, SLOT(On_FileRefCreated(int)));
    // Only the event's pointer is passed on. Within one thread the slot runs during the emit,
    // while the event still exists; a queued connection would deliver the pointer after Qt has
    // finished with the event.
    connect(pArea, SIGNAL(Sig_MouseMoveEvent(QMouseEvent*)), this, SLOT(On_DlgShowMouseMoveEvent(QMouseEvent*)));
    connect(pArea, SIGNAL(Sig_MousePressEvent(QMouseEvent*)), this, SLOT(On_DlgShowMousePressEvent(QMouseEvent*)));
    connect(pArea, SIGNAL(Sig_TopLevelChanged()), this, SLOT(On_TopLevelChanged()));
    connect(pArea, SIGNAL(Sig_KeyPressEvent(QKeyEvent*)), this, SLOT(On_KeyPressEvent(QKeyEvent*)));
    // The thumbnails of network streams go to the playlist, once the window holds one.
    connect(pArea, SIGNAL(Sig_DbClickPlayWnd(int)), this, SLOT(On_DbClickPlayWnd(int)));
    // Sender and receiver are both this window, yet the connection is made only when there is a
    // play area, since it stands after the check above.
    connect(this, SIGNAL(Sig_ShowAutoExpandWnd(int, bool)), this, SLOT(On_ShowAutoExpandWnd(int, bool)));
    // The three open requests of the play area end in the same slots as the menu actions for
    // files, folder and URL.
    connect(pArea, SIGNAL(Sig_OpenFiles()), this, SLOT(On_OpenFiles()));
    connect(pArea, SIGNAL(Sig_OpenFolder()), this, SLOT(On_OpenFolder()));
    connect(pArea, SIGNAL(Sig_OpenURL()), this, SLOT(On_OpenURL()));
    // The connection object converts to true when the connect succeeded. Results of the earlier
    // connects are dropped, so a line added after this one would have to take over the return.
    return bool(connect(pArea, SIGNAL(Sig_NetStreamStartSound(int)), this, SLOT(On_NetStreamStartSound(int))));
}
