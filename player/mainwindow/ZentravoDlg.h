// The player's main window: a frameless dialog with its own title bar, the playlist column, the
// status bar, the play area and the control bar, six pop-up menus and the commands behind them.
#pragma once

#include "MainWndCtrlStates.h"
#include "PlayAreaRecords.h"
#include "PlayerCfgHelper.h"
#include "PlayerConfigRecords.h"
#include "PlayerSetDlgCfg.h"
#include "PlaylistCommands.h"
#include "SyncPlayHost.h"

#include "FileChooser.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class CCustomSlider;
class CDlgShow;
class CPlayerSetDlg;
class CPlaylist;
class CPlayWndLayoutMenu;
class CPopupAnchor;
class CSkinButton;
class CToolsMenu;
class CWatermarkDlg;
class AutoExpandWnd;
class CustomPlayerSlider;
class PlayListSearchBar;
class QAction;
class QActionGroup;
class QHBoxLayout;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QMouseEvent;
class QMoveEvent;
class QPropertyAnimation;
class QResizeEvent;
class QScreen;
class QSpacerItem;
class QTimer;
class QTimerEvent;
class QUrl;
class QVBoxLayout;
class QWidget;
class SliderTips;
class SyncPlayProgressDlg;
class SyncPlayProgressFullScreenDlg;
class TextLabel;

// What the player timer shows, worked out from the selected window's figures.
struct CPlayerTimerValues
{
    // The figures are unsigned and start at 0, so an unfilled record reads as zero throughout, and
    // a subtraction that would go below 0 wraps to a huge value.
    unsigned int nFileTime = 0;
    unsigned int nPlayedTime = 0;
    unsigned int nShownPlayedTime = 0;
    unsigned int nTotalFrames = 0;
    unsigned int nCurrentFrame = 0;
    unsigned int nSliderValue = 0;
};

// The constructor only makes the frameless dialog; Init builds and connects the widgets and menus,
// RestorePlaylist refills the list, and UnInit saves and takes down the timers, animations and
// dialogs. The three queries of the play area each fill a CCtrlStateInput through
// GatherCtrlStateInput and read their answer from it. QDialog has to stay the first base, because
// Qt's meta-object compiler expects the QObject side first. The slots return bool for direct
// callers; a signal connection drops the value.
class CZentravoDlg : public QDialog, public CSyncPlayHost
{
    Q_OBJECT
public:
    explicit CZentravoDlg(QWidget* parent);
    // Defaulted, so it neither saves nor leaves full screen. UnInit has to be called before the
    // window is deleted, or the playlist and settings are not written at shutdown.
    ~CZentravoDlg() override;

    // Start-up and shutdown.
    bool Init();
    // Init does not call this, so it has to be called separately and after Init: the entries come
    // from m_stPlayerConfig, which LoadConfig fills, and go into m_pPlaylist.
    bool RestorePlaylist();
    // Saving comes first, while the playlist and the play area can still be read. Full screen is
    // left next, while its animations and timers are alive, and only then are these deleted. The
    // language parser goes last, after the settings dialog has had its own UnInit. A failed save
    // does not stop the shutdown: its result is not tested and the answer is true.
    bool UnInit();
    // Answers true even when nothing could be read, so Init calls it first and does not test it.
    bool LoadConfig();
    // Writes m_stPlayerConfig as it stands in memory. The playlist entries in it follow the window
    // only after SavePlaylistEntries, so UnInit calls that one first.
    bool SaveConfig();
    // Hands m_stPlayerConfig to the helper and does no more: no control is refreshed and
    // SaveConfig is not called.
    bool SetDefaultConfig();

    // The widget tree and its skin; the menus and texts.
    bool SetupUI(QDialog* pDlg);
    bool InitBkgs();
    // Init runs this before ConnectSignals and ReTranslateAll, which need the menus and actions to
    // exist; connecting a null sender makes no connection and only prints a warning.
    void InitMenus();
    void ReTranslateMenus();
    bool ReTranslateUI();
    void ReTranslateAll();
    // Meant to run once, since a repeated plain Qt connection makes the slot run twice per signal.
    // Init sets the volume slider before this call, so that first setValue reaches no slot
    // connected here.
    bool ConnectSignals();

    // The control states: a reading of the play area and the window, and its application.
    bool GatherCtrlStateInput(CCtrlStateInput& in) const;
    bool ApplyCtrlStates(const CCtrlStates& states);
    bool ApplyPlayWndMenuLook(const CPlayWndMenuLook& look);
    bool ApplyStateTexts(const CCtrlStateInput& in);
    static QString PlayStateText(int nPlayState, int nSpeedLevel);
    bool ShowPlayWndMenu();

    // Queries of the play area.
    int GetSelWndIndex() const override;
    // Each call takes a new reading of the play area. When the reading fails the answer is
    // PLAY_STATE_CLOSED, and GetSelWndIndex then answers 0, the same as for window 0.
    int GetPlayState() const override;
    // False both when playback is not synchronised and when the reading of the play area fails.
    bool IsSyncPlay() const override;
    QString GetVolumeUpHotKeyText() const;

    // Stay on top, opening, the repeat marks, synchronised playback and full screen.
    bool SetTopMode(int nTopMode);
    bool ReplayWnd(int nWndIndex);
    bool StopWnd(int nWndIndex);
    bool OpenFileInWnd(int nWndIndex, OpenInfo* pOpenInfo);
    // Slider positions run up to 65535, so the product of total and position outgrows 32 bits
    // above 65537 frames, about 43 minutes at 25 frames a second; scaling by it needs a wider
    // type.
    static unsigned int SliderFrame(unsigned int nTotalFrames, int nPos);
    static CPlayerTimerValues TimerValues(unsigned int nFileTime, unsigned int nPlayedTime,
                                          unsigned int nTotalFrames, unsigned int nCurrentFrame);
    // The file chooser and folder chooser; Qt's dialogs unless a test puts its own.
    std::function<QStringList(const CFileChoice&)> m_fnChooseFiles;
    // Calling an empty std::function throws std::bad_function_call, so it has to be set or tested
    // before the call.
    std::function<QString(QWidget*, const QString&)> m_fnChooseFolder;
    bool AddFilesAndOpen(const QStringList& listFiles);
    bool GetDecryptKeys(QMap<QString, QString>& mapFileKeys);
    bool SetRepeatPointA(unsigned int nFrame);
    bool SetRepeatPointB(unsigned int nFrame);
    bool UpdateRepeatPointMarks();
    bool ShowSyncPlayProgress(bool bShow);
    bool InitFullScreenAnimations();
    bool ShowStatusBar(bool bShow);
    bool ShowCtrlBar(bool bShow);
    bool ShowSyncPlayProgressFullScreenBar(bool bShow);
    // Where a bar of height nHeight stands at the top or bottom edge of rcScreen, slid in or out.
    static QRect SlideRect(const QRect& rcScreen, int nHeight, bool bTop, bool bIn);
    // The tool programs and the manual beside the player.
    bool StartToolProgram(const QString& strRelativePath, bool bAddCurWndPlayFile);
    // Takes a member function of the form bool(bool), which On_ShowSnipvelDlg,
    // On_ShowFileConvertDlg and On_ShowJointraDlg share, so one body can serve the three
    // right-menu clicks.
    bool StartRightMenuTool(bool (CZentravoDlg::*pfnShow)(bool));
    static QString UserManualName(int nLanguage);
    // The one volume of the player, 0..200, given to the selected pane; ends mute.
    bool SetVolume(int nVolume);
    bool StepVolume(bool bUp);
    // Drag and drop: what a drag counts, what a drop asks to open.
    int CountDragged(const QList<QUrl>& listUrls);
    QList<OpenInfo> DropRequests(const QList<QUrl>& listUrls, bool* pbNew);
    bool AddDropped(QList<OpenInfo>* pListRequests, bool bNew);
    bool OpenDropped(QList<OpenInfo>* pListOpen, const QPoint& ptDrop);

    // The time tip over the progress slider: the recorded time of nValue within the range, shown
    // above the slider at the cursor's x until a second after the last call.
    bool ShowSliderTimeTip(unsigned int nValue, const FILE_INFO_SYNC& range, QPoint ptMouse);
    // timerEvent calls this when the timer with the id in m_nTipsTimerId fires. Such a timer
    // repeats until killTimer, and timerEvent itself does not kill it.
    bool HideSliderTimeTip();
    static QString TipTimeText(const MOVIXA_SYSTEM_TIME& stTime);

signals:
    void Sig_ShowAutoExpandWnd(int nFileNum, bool bIsHoverWnd);

public slots:
    // Title bar and window frame.
    bool On_ChangeLanguageCN_EN();
    bool On_ShowMainMenu();
    bool On_ShowMinimized();
    bool On_ShowMaximized();
    bool On_Exit();
    bool On_SwitchLanguage(QAction* pAction);
    bool On_TopDisplay();
    // The parameter has the shape of QActionGroup::triggered(QAction*), so one slot can serve a
    // whole group and tell the choice by the action it gets.
    bool On_SwitchTopMode(QAction* pAction);
    bool On_SwitchPlayMode(QAction* pAction);
    bool On_ShowPlayModeMenu();
    bool On_ShowHidePlaylist();
    bool On_ShowSearchBar();
    bool On_ShowPlaylistRightMenu(QPoint ptMouseGlobalPos);
    bool On_ShowPlaylistDelMenu();
    bool On_SwitchPlayWndPrecentMode(QAction* pAction);
    bool On_SwitchImageScaleMode(QAction* pAction);
    bool On_SwitchLayoutMode(QAction* pAction);
    bool On_ChangePlayWndNum(int nWndNum);
    bool On_ChangeSelectWnd(int nPlayWndIndex);
    bool On_FileRefCreated(int nPlayWndIndex);
    bool On_CapPic();
    bool On_ConCapPic();
    bool On_PartZoom();
    bool On_ShowFileInfoDlg();
    // Opening.
    bool On_ShowOpenMenu_OpenBtn();
    bool On_PopOpenMenu(QPoint pt);
    bool On_OpenFiles();
    bool On_OpenFolder();
    bool On_OpenURL();
    bool On_AddFiles();
    bool On_OpenFileInSelWnd(OpenInfo* pOpenInfo);
    bool On_ShowInputKeyDlg();
    // Playback.
    bool On_PlayOrPause();
    bool On_Stop();
    bool On_ReversePlay();
    bool On_SyncPlay();
    bool On_Fast();
    bool On_Slow();
    bool On_RestoreCommonSpeed();
    bool On_FrameForward();
    bool On_FrameBackward();
    bool On_GoToBegin();
    bool On_GoToEnd();
    bool On_Mute();
    bool On_SliderSetVolume(int nVolume);
    bool On_FilePlayEnd(int nPlayWndIndex);
    bool On_NetStreamStartSound(int nWndIndex);
    bool On_PlayerTimer();
    bool On_SetPlayProgress(int nPos);
    bool On_PlayProgressSliderMousePress();
    bool On_PlayProgressSliderMouseRelease();
    bool On_ChangeRepeatPointValue(bool bPointAOrPointB, unsigned int nValue);
    bool On_PlayProgressSliderMouseMoveValue(bool bShowGlobalTimeTips, QPoint ptMouse, unsigned int nMouseMoveValue);
    bool On_ABRepeat();
    // The pair corresponds to what CSyncTimeRuler::TimeAtRulerX gives. The fraction counts from
    // the first day's 00:00:00 to the last day's 23:59:59, so noon on a single ordinary day is
    // 43200 / 86399, a little over 0.5.
    bool On_SyncPlayLocate(double dFraction, MOVIXA_SYSTEM_TIME stTime);
    // Playlist and dialogs.
    bool On_DelSelFiles();
    bool On_ClearPlaylist();
    bool On_ClearInvalidFiles();
    bool On_OpenCurFileFolder();
    // The path is passed by value, so it stays readable even if the entry it was taken from is
    // deleted while the slot runs.
    bool On_CloseByFilePath(QString strFilePath);
    bool On_ShowPlaySettingDlg();
    bool On_ApplyPlayerSetting();
    bool On_ShowAboutDlg();
    bool On_ShowTimeStampLocateDlg();
    bool On_ShowFrameLocateDlg();
    bool On_ShowGlobalTimeLocateDlg();
    bool On_PlayLocate(int nMode, int nPos);
    // The time comes as a pointer, so it has to stay alive for the whole call. A queued connection
    // could deliver it after the sender's object is gone; On_SyncPlayLocate takes its time by
    // value.
    bool On_PlayLocateByGlobalTime(MOVIXA_SYSTEM_TIME* pstGlobalTime);
    bool On_ShowColorAdjustDlg();
    // Four plain ints in a row: the compiler does not notice two that are swapped, so callers have
    // to keep this order.
    bool On_AdjustSelWndColor(int nBrightness, int nContrast, int nSaturation, int nHue);
    bool On_ShowWatermarkDlg();
    bool On_WatermarkTimer();
    bool On_ShowIVSInfo(QAction* pAction);
    bool On_SwitchThrowFrame(QAction* pAction);
    bool On_SwitchMotionFlow(QAction* pAction);
    bool On_SwitchImgRotate(QAction* pAction);
    // Pop-ups and tools.
    bool On_ShowSelectMultiWndsDlg();
    bool On_ShowToolsDlg();
    bool On_ShowUserManual();
    bool On_RightMenuSnipvelClick();
    bool On_RightMenuFileConvertClick();
    bool On_RightMenuJointraClick();
    // CToolsMenu's signals for the three tools carry false in this argument. StartToolProgram
    // takes a flag of the same name.
    bool On_ShowSnipvelDlg(bool bAddCurWndPlayFile);
    bool On_ShowFileConvertDlg(bool bAddCurWndPlayFile);
    bool On_ShowJointraDlg(bool bAddCurWndPlayFile);
    bool On_ShowAutoExpandWnd(int nFileNum, bool bIsHoverWnd);
    // The play area, keys and full screen.
    bool On_UpdateCtrlsState();
    bool On_KeyPressEvent(QKeyEvent* pEvent);
    bool On_DbClickPlayWnd(int nPlayWndIndex);
    bool On_DlgShowMousePressEvent(QMouseEvent* pEvent);
    bool On_DlgShowMouseMoveEvent(QMouseEvent* pEvent);
    bool On_TopLevelChanged();
    // The call carries no direction, so UnInit tests m_bFullScreen before using it to leave full
    // screen.
    bool On_FullScreen();
    bool On_FullScreenMouseDetectTimer();
    bool On_FullScreenHideTimer();

protected:
    // Receives the timers started with startTimer on this object, not the QTimer members, which
    // signal by themselves. It compares the id and ignores any other, and an id of 0 counts as no
    // timer.
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Init switches mouse tracking on, so moves over the dialog's own surface arrive with no
    // button held too; a drag has to be told apart by m_bDragging or the buttons.
    void mouseMoveEvent(QMouseEvent* event) override;
    // Replaces QDialog's handling, in which Escape closes the dialog and Enter presses the default
    // button; those happen only if the event is passed on to the base class.
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // Init sets a minimum of 914 by 565, and starts at 1160 by 660 when the primary screen is at
    // least 1920 by 1080.
    void resizeEvent(QResizeEvent* event) override;
    // Drags arrive only because Init calls setAcceptDrops(true). Qt sends the later move and drop
    // events only if the enter event was accepted.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool SetupTitleBar();
    bool SetupPlaylistColumn();
    bool SetupStatusBar();
    bool SetupPlayArea();
    bool SetupCtrlBar();
    bool SetupProgressRow();
    bool SetupButtonRow();
    bool SkinButtons();
    bool ApplyLabelFonts();
    // Init calls this directly after setting the slider, because the signals are not connected yet
    // at that point.
    bool ApplyVolumeTip();
    void ApplyMenuFonts();
    bool ApplyLanguageButton();
    bool ApplyToolTips(const CCtrlStateInput& in);
    void ConnectButtons();
    void ConnectActions();
    void ConnectGroups();
    bool ConnectComponents();
    bool ConnectPlayArea();
    void ApplySliderChange(int nSliderChange);
    void ResetTimeLabels();
    bool ShowLocateDlg(int nMode);

    // Playback commands (ZentravoDlgPlayback.cpp).
    bool InfoBox(const char* pszKey, const char* pszDefault);
    bool RefuseOnNetStream();
    bool PassCommandGuard();
    int ActiveWndCount(bool* pbNetStream) const;
    bool ResetProgressUnlessShown(int nWndIndex, const QString& strPath);
    bool OpenNextInList(int nWndIndex, int nCurrent);
    QString ShownFileName() const;
    bool ShowTimerTexts(const CPlayerTimerValues& v);
    bool ShowIdleTimerTexts();
    bool UpdatePlaylistProgress();

    // Opening (ZentravoDlgOpen.cpp).
    bool SelectOpenFiles(QStringList& listOut, int nMaxNum);
    bool SelectOpenFolderFiles(QStringList& listOut, int nMaxNum);
    bool AskKeyIfEncrypted(OpenInfo* pInfo);
    bool EnsurePlayerTimer();
    bool ResumeSavedPosition(int nWndIndex, const OpenInfo& info);
    // Init calls it right after SetupUI, which has to come first to build the widget tree, and
    // does not test the result.
    bool SetupPlaylist();
    // The playlist's commands and the synchronised-playback dialogs.
    CPlaylistCommands::CloseFn PlaylistCloseFn();
    bool ConnectPlaylistCmds();
    // Has to run while the playlist and the play area's windows still exist, and before
    // SaveConfig, or the file gets the list read at start-up.
    bool SavePlaylistEntries();
    bool EnsureSyncPlayDlgs();
    bool FillSyncPlayDlgs();
    // Full screen (ZentravoDlgFullScreen.cpp).
    bool EnterFullScreen();
    bool LeaveFullScreen();
    bool EnsureSyncSlideAnimations();
    bool UpdateSlideRects();
    bool SlideBar(QWidget* pBar, QPropertyAnimation* pIn, QPropertyAnimation* pOut, bool bShow);
    bool SyncBarSlides(const QPropertyAnimation* pAnimation) const;
    QWidget* FullScreenBottomPanel() const;
    bool PlaceSyncPlayProgress();
    bool UpdateSyncPlayTime();
    bool UpdateSyncPlayRulers();
    void ReTranslateSyncPlayDlgs();
    // UnInit calls this after leaving full screen and before it deletes the slide animations of
    // the synchronised-playback bar.
    bool ClearSyncPlayDlgs();
    bool OpenChosenInWnd(int nWndIndex, OpenInfo* pOpenInfo);
    bool m_bKeyCancelled = false;

public:
    // Window frame and modes.
    QPoint m_ptDragOffset;
    bool m_bDragging = false;
    bool m_bMaximized = false;
    QRect m_rcNormalGeometry;
    // Full screen.
    bool m_bFullScreen = false;
    // The six animations are null until made. UnInit stops each one before deleting it and then
    // sets the pointer to null, so code that may run before the first full screen has to test
    // them.
    QPropertyAnimation* m_pStatusBarShowAnimation = nullptr;
    QPropertyAnimation* m_pStatusBarHideAnimation = nullptr;
    QPropertyAnimation* m_pCtrlBarShowAnimation = nullptr;
    QPropertyAnimation* m_pCtrlBarHideAnimation = nullptr;
    QPropertyAnimation* m_pSyncFullScreenShowAnimation = nullptr;
    QPropertyAnimation* m_pSyncFullScreenHideAnimation = nullptr;
    // Both timers are stopped and deleted in UnInit after full screen has been left.
    QTimer* m_pFullScreenHideTimer = nullptr;
    QTimer* m_pFullScreenMouseDetectTimer = nullptr;
    bool m_bMouseOnFullScreenBar = false;
    // The screen of the play area at the last entry: the bars slide at its edges.
    QPointer<QScreen> m_pFullScreenScreen;
    // A plain value that keeps its last setting, unlike the QPointer above, which turns null when
    // the screen object is destroyed.
    QRect m_rcFullScreen;
    // Playback and settings.
    bool m_bMute = false;
    QString m_strLastOpenFolder;
    int m_nPlayMode = PLAY_MODE_SINGLE_PLAY;
    // Holds only values from TOP_MODE_NEVER to TOP_MODE_ALWAYS: SetTopMode does not store others
    // and then leaves the window's present hint as it is. For TOP_MODE_PLAYING the hint is worked
    // out from the active windows at the moment of the call, so it follows playback only if
    // SetTopMode is called again; if that reading fails, the old mode stays.
    int m_nTopMode = TOP_MODE_NEVER;
    // Its own UnInit has to run before the delete, as the window's UnInit does.
    CPlayerSetDlg* m_pPlayerSetDlg = nullptr;
    // Hides itself when it loses the focus, so the object stays and can be shown again without
    // another Init.
    CToolsMenu* m_pToolsMenu = nullptr;
    CPlayWndLayoutMenu* m_pPlayWndLayoutMenu = nullptr;
    CPopupAnchor* m_pToolsMenuAnchor = nullptr;
    CPopupAnchor* m_pLayoutMenuAnchor = nullptr;
    CWatermarkDlg* m_pWatermarkDlg = nullptr;
    SyncPlayProgressDlg* m_pSyncPlayProgressDlg = nullptr;
    SyncPlayProgressFullScreenDlg* m_pSyncPlayProgressFullScreenDlg = nullptr;
    // Null until made, and null again after UnInit, so it has to be tested before use.
    QTimer* m_pPlayerTimer = nullptr;
    PlayerCfgHelper m_cfgHelper;
    // The one copy of the settings in memory: LoadConfig fills it, RestorePlaylist reads its
    // vecPlaylistFiles, and SaveConfig writes it out.
    AllPlayerConfig m_stPlayerConfig;
    AutoExpandWnd* m_pAutoExpandWnd = nullptr;
    int m_nBrightness = 64;
    int m_nContrast = 64;
    int m_nSaturation = 64;
    int m_nHue = 64;
    bool m_bShowPlaylist = true;
    bool m_bProgressSliderPressed = false;
    // Made by Init as a child of this window, and kept if it already exists. Its allocation is the
    // only step whose failure makes Init return false.
    SliderTips* m_pSliderTips = nullptr;
    // 0 means that no tip timer runs; timerEvent checks this before comparing ids.
    int m_nTipsTimerId = 0;
    // 50 is a quarter of the way up the 0..200 range. Init copies it to m_pSliderSound, so the
    // slider shows it from the start.
    int m_nVolume = 50;

    // Menus, actions and groups.
    QMenu* m_pMenuMain = nullptr;
    QMenu* m_pMenuOpen = nullptr;
    QMenu* m_pMenuLanguage = nullptr;
    QMenu* m_pMenuPlaylist = nullptr;
    QMenu* m_pMenuPlaylistDel = nullptr;
    QMenu* m_pMenuPlayMode = nullptr;
    QMenu* m_pMenuPlayWnd = nullptr;
    QMenu* m_pMenuPlayWndPrecent = nullptr;
    QMenu* m_pMenuTopDisplay = nullptr;
    QMenu* m_pMenuPlayControl = nullptr;
    QMenu* m_pMenuThrowFrame = nullptr;
    QMenu* m_pMenuMotionFlow = nullptr;
    QMenu* m_pMenuImageControl = nullptr;
    QMenu* m_pMenuImageScale = nullptr;
    QMenu* m_pMenuImgRotate = nullptr;
    QMenu* m_pMenuIVS = nullptr;
    QMenu* m_pMenuLayout = nullptr;

    // Actions start null like the menus above, so a slot that compares its QAction* with these
    // members gets a match only after the menus are built.
    QAction* m_pActionOpenFiles = nullptr;
    QAction* m_pActionOpenFolder = nullptr;
    QAction* m_pActionOpenURL = nullptr;
    QAction* m_pActionLangEnglish = nullptr;
    QAction* m_pActionLangChinese = nullptr;
    QAction* m_pActionSetting = nullptr;
    QAction* m_pActionUserManual = nullptr;
    QAction* m_pActionAbout = nullptr;
    QAction* m_pActionPlayOrPause = nullptr;
    QAction* m_pActionDelSelFiles = nullptr;
    QAction* m_pActionClearInvalidFiles = nullptr;
    QAction* m_pActionClearPlaylist = nullptr;
    QAction* m_pActionOpenCurFileFolder = nullptr;
    QAction* m_pActionInputKey = nullptr;
    QAction* m_pActionSinglePlay = nullptr;
    QAction* m_pActionListPlay = nullptr;
    QAction* m_pActionSingleRepeat = nullptr;
    QAction* m_pActionListRepeat = nullptr;
    QAction* m_pActionFullScreen = nullptr;
    QAction* m_pActionPlayTop = nullptr;
    QAction* m_pActionNeverTop = nullptr;
    QAction* m_pActionAlwaysTop = nullptr;
    QAction* m_pActionStop = nullptr;
    QAction* m_pActionReversePlay = nullptr;
    QAction* m_pActionTimeStampLocate = nullptr;
    QAction* m_pActionFrameLocate = nullptr;
    QAction* m_pActionGlobalTimeLocate = nullptr;
    QAction* m_pActionFrameForward = nullptr;
    QAction* m_pActionFrameBackward = nullptr;
    QAction* m_pActionFast = nullptr;
    QAction* m_pActionSlow = nullptr;
    QAction* m_pActionRestoreCommonSpeed = nullptr;
    QAction* m_pActionGoToBegin = nullptr;
    QAction* m_pActionGoToEnd = nullptr;
    QAction* m_pActionNoThrow = nullptr;
    QAction* m_pActionThrowB1 = nullptr;
    QAction* m_pActionThrowB2 = nullptr;
    QAction* m_pActionNoMotionFlow = nullptr;
    QAction* m_pActionMotionFlowCPU = nullptr;
    QAction* m_pActionMotionFlowGPU = nullptr;
    QAction* m_pActionABRepeat = nullptr;
    QAction* m_pActionMute = nullptr;
    QAction* m_pActionTurn0 = nullptr;
    QAction* m_pActionTurnLeft90 = nullptr;
    QAction* m_pActionTurnRight90 = nullptr;
    QAction* m_pActionTurn180 = nullptr;
    QAction* m_pActionColorAdjust = nullptr;
    QAction* m_pActionWatermark = nullptr;
    QAction* m_pActionIVSAnaIntelData = nullptr;
    QAction* m_pActionIVSMD = nullptr;
    QAction* m_pActionIVSAddPos = nullptr;
    QAction* m_pActionRatioOriginal = nullptr;
    QAction* m_pActionRatio4_3 = nullptr;
    QAction* m_pActionRatio16_9 = nullptr;
    QAction* m_pActionRatioCovered = nullptr;
    QAction* m_pActionDoubleSize = nullptr;
    QAction* m_pActionNormalSize = nullptr;
    QAction* m_pActionHalfSize = nullptr;
    QAction* m_pActionQuarterSize = nullptr;
    QAction* m_pActionLayout1 = nullptr;
    QAction* m_pActionLayout4 = nullptr;
    QAction* m_pActionLayout9 = nullptr;
    QAction* m_pActionLayout16 = nullptr;
    QAction* m_pActionCapPic = nullptr;
    QAction* m_pActionConCapPic = nullptr;
    QAction* m_pActionPartZoom = nullptr;
    QAction* m_pActionCut = nullptr;
    QAction* m_pActionConvert = nullptr;
    QAction* m_pActionMerge = nullptr;
    QAction* m_pActionFileInfo = nullptr;

    // A QActionGroup is exclusive unless told otherwise: among its checkable actions, checking one
    // unchecks the rest.
    QActionGroup* m_pActionGroupLanguage = nullptr;
    QActionGroup* m_pActionGroupPlayMode = nullptr;
    QActionGroup* m_pActionGroupPlayWndPrecent = nullptr;
    QActionGroup* m_pActionGroupTopMode = nullptr;
    QActionGroup* m_pActionGroupImageScale = nullptr;
    QActionGroup* m_pActionGroupLayout = nullptr;
    QActionGroup* m_pActionGroupThrowFrame = nullptr;
    QActionGroup* m_pActionGroupMotionFlow = nullptr;
    QActionGroup* m_pActionGroupImgRotate = nullptr;
    QActionGroup* m_pActionGroupIVS = nullptr;

    // The widget tree.
    QVBoxLayout* verticalLayout_4 = nullptr;
    // The widgets are null until SetupUI has run. Init does not test SetupUI's result; it tests
    // the progress slider, the search bar and the volume slider for null before using each.
    QWidget* m_pTitleBarContainer = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    TextLabel* m_pLabelTitle = nullptr;
    QSpacerItem* m_pSpacerTitle = nullptr;
    CSkinButton* m_pBtnLanguage = nullptr;
    CSkinButton* m_pBtnMainMenu = nullptr;
    CSkinButton* m_pBtnMin = nullptr;
    CSkinButton* m_pBtnMax = nullptr;
    CSkinButton* m_pBtnExit = nullptr;
    QHBoxLayout* m_pHLayoutMainClient = nullptr;
    QWidget* m_pPlaylistCtrlContainer = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* m_pListToolBarContainer = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    TextLabel* m_pLabelPlaylist = nullptr;
    QSpacerItem* m_pSpacerListToolBar = nullptr;
    CSkinButton* m_pBtnListAdd = nullptr;
    CSkinButton* m_pBtnListDelete = nullptr;
    CSkinButton* m_pBtnPlayMode = nullptr;
    CSkinButton* m_pBtnSearch = nullptr;
    QLabel* m_pLabelListBottomBorder = nullptr;
    // Init initialises it and then hides it, so the window opens without the search bar.
    PlayListSearchBar* m_pPlayListSearchBar = nullptr;
    CPlaylist* m_pPlaylist = nullptr;
    QWidget* m_pMainWndContainer = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* m_pStatusBarContainer = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    TextLabel* m_pLabelPlayState = nullptr;
    TextLabel* m_pLabelFileName = nullptr;
    TextLabel* m_pLabelFrameNum = nullptr;
    QSpacerItem* m_pSpacerStatusBar = nullptr;
    CSkinButton* m_pBtnPartZoom = nullptr;
    CSkinButton* m_pBtnCapPic = nullptr;
    CSkinButton* m_pBtnConCapPic = nullptr;
    CSkinButton* m_pBtnTopMode = nullptr;
    CSkinButton* m_pBtnFullScreen = nullptr;
    CDlgShow* m_pDlgShow = nullptr;
    QWidget* m_pCtrlBarContainer = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* m_pProgressBarContainer = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    TextLabel* m_pLabelPlayedTime = nullptr;
    // Init fixes the range at 0..65535 whatever the recording's length, so a position is a share
    // of the whole: 16384 is about a quarter, be it of a minute or an hour. It takes no keyboard
    // focus, so clicking it does not draw key presses away from the widget that has it.
    CustomPlayerSlider* m_pPlayProgressSlider = nullptr;
    TextLabel* m_pLabelTotalTime = nullptr;
    QWidget* m_pCtrlBtnsContainer = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    CSkinButton* m_pBtnPlaylist = nullptr;
    CSkinButton* m_pBtnOpenFiles = nullptr;
    CSkinButton* m_pBtnTools = nullptr;
    QSpacerItem* m_pSpacerButtonsLeft = nullptr;
    CSkinButton* m_pBtnReversePlay = nullptr;
    CSkinButton* m_pBtnSlow = nullptr;
    CSkinButton* m_pBtnLastFrame = nullptr;
    CSkinButton* m_pBtnPlayOrPause = nullptr;
    CSkinButton* m_pBtnStop = nullptr;
    CSkinButton* m_pBtnNextFrame = nullptr;
    CSkinButton* m_pBtnFast = nullptr;
    CSkinButton* m_pBtnSyncPlay = nullptr;
    QSpacerItem* m_pSpacerButtonsRight = nullptr;
    CSkinButton* m_pBtnMute = nullptr;
    CCustomSlider* m_pSliderSound = nullptr;
    CSkinButton* m_pBtnLayout = nullptr;
};
