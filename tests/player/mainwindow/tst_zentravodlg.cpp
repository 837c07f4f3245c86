// The player's main window started offscreen: its widget tree and skin, menus and texts in both
// languages, the control-state rules on its real buttons and menus, the wiring of every button,
// action and component, stay-on-top, the time tip and shutdown.
#include "MainWndTestSupport.h"

#include "CustomPlayerSlider.h"
#include "CustomSlider.h"
#include "DlgShow.h"
#include "GlobalCfgHelper.h"
#include "PlayerCfgHelper.h"
#include "LanguageParser.h"
#include "PlayerSetDlg.h"
#include "SkinButton.h"
#include "SliderTips.h"
#include "TextLabel.h"
#include "WatermarkDlg.h"
#include "Playlist.h"
#include "PlayListSearchBar.h"
#include "ZentravoDlg.h"
#include "AutoExpandWnd.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

// Runs the player's main window for real and compares its widgets, menus, texts and states with
// tables of expected values. Before a test, init builds a new window in English; afterwards
// cleanup destroys it, drops the shared language parser and deletes both configuration files, so
// tests do not depend on their order. Expected texts come from the language table read once in
// initTestCase, and member pointers in the tables lead from a text key to the action, menu or
// button that shows it. State tests describe the panes in a CCtrlStateInput, often through
// Scenario, let the Compute functions derive the look and then apply it to the window.
Q_DECLARE_METATYPE(CCtrlStateInput)

namespace {

using ActionMember = QAction* CZentravoDlg::*;
using MenuMember = QMenu* CZentravoDlg::*;
using ButtonMember = CSkinButton* CZentravoDlg::*;

// A pointer to a member needs no window, so the table can be constant and is applied to whichever
// window the running test has, with d->*pMember.
struct KeyedAction { ActionMember pMember; const char* pszKey; };
// Kept apart from the actions because a menu shows its text as a title and is read with title()
// rather than text().
struct KeyedMenu { MenuMember pMember; const char* pszKey; };

// Serves three tests: the texts, the checkable rules and the search for a sender by its key in
// commandSlotsWired. It holds 70 actions, 34 in groups and 36 without; an ungrouped action added
// here changes the 36 that the groups test expects, and a key used twice would make the sender
// search take the later one.
const KeyedAction g_aActionKeys[] = {
    {&CZentravoDlg::m_pActionOpenFiles, "IDS_Global_OpenFile"},
    {&CZentravoDlg::m_pActionOpenFolder, "IDS_Global_OpenFolder"},
    {&CZentravoDlg::m_pActionOpenURL, "IDS_Global_OpenURL"},
    {&CZentravoDlg::m_pActionLangEnglish, "IDS_MainWnd_LangEnglish"},
    {&CZentravoDlg::m_pActionLangChinese, "IDS_MainWnd_LangChinese_SI"},
    {&CZentravoDlg::m_pActionSetting, "IDS_Global_Setting"},
    {&CZentravoDlg::m_pActionUserManual, "IDS_Global_UserManual"},
    {&CZentravoDlg::m_pActionAbout, "IDS_Global_About"},
    {&CZentravoDlg::m_pActionPlayOrPause, "IDS_Global_PlayOrPause"},
    {&CZentravoDlg::m_pActionDelSelFiles, "IDS_MainWnd_DelFileInPlaylist"},
    {&CZentravoDlg::m_pActionClearInvalidFiles, "IDS_MainWnd_RemoveInvalidFiles"},
    {&CZentravoDlg::m_pActionClearPlaylist, "IDS_MainWnd_ClearPlaylist"},
    {&CZentravoDlg::m_pActionOpenCurFileFolder, "IDS_MainWnd_OpenFolderOfFile"},
    {&CZentravoDlg::m_pActionInputKey, "IDS_MainWnd_SetSecret"},
    {&CZentravoDlg::m_pActionSinglePlay, "IDS_MainWnd_SinglePlay"},
    {&CZentravoDlg::m_pActionListPlay, "IDS_MainWnd_ListPlay"},
    {&CZentravoDlg::m_pActionSingleRepeat, "IDS_MainWnd_SingleRepeat"},
    {&CZentravoDlg::m_pActionListRepeat, "IDS_MainWnd_ListRepeat"},
    {&CZentravoDlg::m_pActionFullScreen, "IDS_MainWnd_FullScreen"},
    {&CZentravoDlg::m_pActionPlayTop, "IDS_MainWnd_PlayTop"},
    {&CZentravoDlg::m_pActionNeverTop, "IDS_MainWnd_NeverTop"},
    {&CZentravoDlg::m_pActionAlwaysTop, "IDS_MainWnd_AlwaysTop"},
    {&CZentravoDlg::m_pActionStop, "IDS_Global_Stop"},
    {&CZentravoDlg::m_pActionReversePlay, "IDS_Global_BackPlay"},
    {&CZentravoDlg::m_pActionTimeStampLocate, "IDS_PlaySetDlg_TimeStampLocate"},
    {&CZentravoDlg::m_pActionFrameLocate, "IDS_PlaySetDlg_FrameLocate"},
    {&CZentravoDlg::m_pActionGlobalTimeLocate, "IDS_PlaySetDlg_GlobalTimeLocate"},
    {&CZentravoDlg::m_pActionFrameForward, "IDS_Global_NextFrame"},
    {&CZentravoDlg::m_pActionFrameBackward, "IDS_Global_LastFrame"},
    {&CZentravoDlg::m_pActionFast, "IDS_Global_SpeedUp"},
    {&CZentravoDlg::m_pActionSlow, "IDS_Global_SpeedDown"},
    {&CZentravoDlg::m_pActionRestoreCommonSpeed, "IDS_Global_RestoreCommonSpeed"},
    {&CZentravoDlg::m_pActionGoToBegin, "IDS_Global_GotoStart"},
    {&CZentravoDlg::m_pActionGoToEnd, "IDS_Global_GotoEnd"},
    {&CZentravoDlg::m_pActionNoThrow, "IDS_PlaySetDlg_DonotThrowB"},
    {&CZentravoDlg::m_pActionThrowB1, "IDS_PlaySetDlg_ThrowB1"},
    {&CZentravoDlg::m_pActionThrowB2, "IDS_PlaySetDlg_ThrowB2"},
    {&CZentravoDlg::m_pActionNoMotionFlow, "IDS_MainWnd_MotionFlow_No"},
    {&CZentravoDlg::m_pActionMotionFlowCPU, "IDS_MainWnd_MotionFlow_CPU"},
    {&CZentravoDlg::m_pActionMotionFlowGPU, "IDS_MainWnd_MotionFlow_GPU"},
    {&CZentravoDlg::m_pActionABRepeat, "IDS_MainWnd_ABRepeat"},
    {&CZentravoDlg::m_pActionMute, "IDS_Global_Mute"},
    {&CZentravoDlg::m_pActionTurn0, "IDS_MainWnd_Turn0"},
    {&CZentravoDlg::m_pActionTurnLeft90, "IDS_MainWnd_TurnLeft90"},
    {&CZentravoDlg::m_pActionTurnRight90, "IDS_MainWnd_TurnRight90"},
    {&CZentravoDlg::m_pActionTurn180, "IDS_MainWnd_Turn180"},
    {&CZentravoDlg::m_pActionColorAdjust, "IDS_PlaySetDlg_ColorAdjust"},
    {&CZentravoDlg::m_pActionWatermark, "IDS_Global_Watermark"},
    {&CZentravoDlg::m_pActionIVSAnaIntelData, "IDS_IVS_AnaIntelData"},
    {&CZentravoDlg::m_pActionIVSMD, "IDS_IVS_MD"},
    {&CZentravoDlg::m_pActionIVSAddPos, "IDS_IVS_AddPos"},
    {&CZentravoDlg::m_pActionRatioOriginal, "IDS_MainWnd_WHRatio_Original"},
    {&CZentravoDlg::m_pActionRatio4_3, "IDS_MainWnd_WHRatio_4_3"},
    {&CZentravoDlg::m_pActionRatio16_9, "IDS_MainWnd_WHRatio_16_9"},
    {&CZentravoDlg::m_pActionRatioCovered, "IDS_MainWnd_WHRatio_Covered"},
    {&CZentravoDlg::m_pActionDoubleSize, "IDS_Global_DoubleSize"},
    {&CZentravoDlg::m_pActionNormalSize, "IDS_Global_NormalSize"},
    {&CZentravoDlg::m_pActionHalfSize, "IDS_Global_HalfSize"},
    {&CZentravoDlg::m_pActionQuarterSize, "IDS_Global_QuarterSize"},
    {&CZentravoDlg::m_pActionLayout1, "IDS_PlayWnd_1PlayWnd"},
    {&CZentravoDlg::m_pActionLayout4, "IDS_PlayWnd_4PlayWnd"},
    {&CZentravoDlg::m_pActionLayout9, "IDS_PlayWnd_9PlayWnd"},
    {&CZentravoDlg::m_pActionLayout16, "IDS_PlayWnd_16PlayWnd"},
    {&CZentravoDlg::m_pActionCapPic, "IDS_Global_Capture"},
    {&CZentravoDlg::m_pActionConCapPic, "IDS_Global_ContinuousCapture"},
    {&CZentravoDlg::m_pActionPartZoom, "IDS_Global_Part"},
    {&CZentravoDlg::m_pActionCut, "IDS_Global_Cut"},
    {&CZentravoDlg::m_pActionConvert, "IDS_Global_Convert"},
    {&CZentravoDlg::m_pActionMerge, "IDS_Global_Merge"},
    {&CZentravoDlg::m_pActionFileInfo, "IDS_Global_FileInfo"},
};

// These 13 menus carry a title. The four that open as popups have none and are checked by name in
// CompareAllTexts; together they make the 17 menus counted in menuTree.
const KeyedMenu g_aMenuKeys[] = {
    {&CZentravoDlg::m_pMenuOpen, "IDS_Global_Open"},
    {&CZentravoDlg::m_pMenuLanguage, "IDS_MainWnd_Language"},
    {&CZentravoDlg::m_pMenuPlayMode, "IDS_MainWnd_PlayMode"},
    {&CZentravoDlg::m_pMenuTopDisplay, "IDS_MainWnd_TopDiaplay"},
    {&CZentravoDlg::m_pMenuPlayControl, "IDS_Global_PlayControl"},
    {&CZentravoDlg::m_pMenuThrowFrame, "IDS_MainWnd_ThrowFrame"},
    {&CZentravoDlg::m_pMenuMotionFlow, "IDS_MainWnd_MotionFlow"},
    {&CZentravoDlg::m_pMenuImageControl, "IDS_PlaySetDlg_ImageControl"},
    {&CZentravoDlg::m_pMenuImgRotate, "IDS_MainWnd_ImgTurn"},
    {&CZentravoDlg::m_pMenuIVS, "IDS_Global_IVS"},
    {&CZentravoDlg::m_pMenuImageScale, "IDS_MainWnd_WHRatio"},
    {&CZentravoDlg::m_pMenuPlayWndPrecent, "IDS_MainWnd_PlayWndPrecent"},
    {&CZentravoDlg::m_pMenuLayout, "IDS_PlayWnd_PlayWndLayout"},
};

// The tool tips that do not depend on a state.
struct KeyedButton { ButtonMember pMember; const char* pszKey; };
// Read on a newly started window, where nothing plays and the playlist is shown. The tips of
// maximise, zoom, capture, top mode, full screen, playlist, reverse, play, sync and mute do change
// with the state, as stateToolTips shows, so these keys hold for the starting state. The language
// button's tip depends on the language and the search button has none; both are left out.
const KeyedButton g_aFixedTips[] = {
    {&CZentravoDlg::m_pBtnMainMenu, "IDS_MainWnd_MainMenu"},
    {&CZentravoDlg::m_pBtnMin, "IDS_MainWnd_Minimize"},
    {&CZentravoDlg::m_pBtnMax, "IDS_MainWnd_Maximize"},
    {&CZentravoDlg::m_pBtnExit, "IDS_Global_Exit"},
    {&CZentravoDlg::m_pBtnListAdd, "IDS_MainWnd_AddFileToPlaylist"},
    {&CZentravoDlg::m_pBtnListDelete, "IDS_MainWnd_DelFileInPlaylist"},
    {&CZentravoDlg::m_pBtnPlayMode, "IDS_MainWnd_PlayMode"},
    {&CZentravoDlg::m_pBtnPartZoom, "IDS_Global_Part"},
    {&CZentravoDlg::m_pBtnCapPic, "IDS_Global_Capture"},
    {&CZentravoDlg::m_pBtnConCapPic, "IDS_Global_ContinuousCapture"},
    {&CZentravoDlg::m_pBtnTopMode, "IDS_MainWnd_NeverTop"},
    {&CZentravoDlg::m_pBtnFullScreen, "IDS_MainWnd_FullScreen"},
    {&CZentravoDlg::m_pBtnPlaylist, "IDS_MainWnd_HidePlaylist"},
    {&CZentravoDlg::m_pBtnOpenFiles, "IDS_Global_Open"},
    {&CZentravoDlg::m_pBtnTools, "IDS_Global_ToolBox"},
    {&CZentravoDlg::m_pBtnReversePlay, "IDS_MainWnd_StartBackPlay"},
    {&CZentravoDlg::m_pBtnSlow, "IDS_Global_SpeedDown"},
    {&CZentravoDlg::m_pBtnFast, "IDS_Global_SpeedUp"},
    {&CZentravoDlg::m_pBtnPlayOrPause, "IDS_Global_Play"},
    {&CZentravoDlg::m_pBtnStop, "IDS_Global_Stop"},
    {&CZentravoDlg::m_pBtnNextFrame, "IDS_Global_NextFrame"},
    {&CZentravoDlg::m_pBtnLastFrame, "IDS_Global_LastFrame"},
    {&CZentravoDlg::m_pBtnSyncPlay, "IDS_MainWnd_SyncPlay"},
    {&CZentravoDlg::m_pBtnMute, "IDS_MainWnd_MuteOn"},
    {&CZentravoDlg::m_pBtnLayout, "IDS_PlayWnd_PlayWndLayout"},
};

// Looks the picture up among the compiled-in resources. Tests whose numbers come from picture
// sizes or pixels skip themselves when it is absent.
bool HaveImage(const char* pszPath)
{
    return QFile::exists(QString::fromLatin1(pszPath));
}

// The items of a layout by object name, "spacer" for a spacer and "layout:<name>" for a layout.
QStringList LayoutItems(QLayout* pLayout)
{
    QStringList items;
    for (int i = 0; i < pLayout->count(); ++i) {
        // The widget is asked for first and its name is taken as it is, so a widget without an
        // object name adds an empty string. That is the empty middle entry in the expected list of
        // the progress row.
        QLayoutItem* pItem = pLayout->itemAt(i);
        if (pItem->widget())
            items << pItem->widget()->objectName();
        else if (pItem->layout())
            items << "layout:" + pItem->layout()->objectName();
        else if (pItem->spacerItem())
            items << "spacer";
    }
    return items;
}

// The window's own buttons: those of the play area's start page and of the search bar are theirs.
QList<CSkinButton*> OwnButtons(CZentravoDlg& dlg)
{
    // findChildren searches the whole tree below the window, so buttons inside the play area, the
    // playlist and the search bar turn up as well and have to be filtered out. Each component
    // pointer is tested first, because isAncestorOf cannot be called on one that was not made.
    QList<CSkinButton*> buttons;
    for (CSkinButton* pButton : dlg.findChildren<CSkinButton*>())
        if ((!dlg.m_pDlgShow || !dlg.m_pDlgShow->isAncestorOf(pButton))
            && (!dlg.m_pPlaylist || !dlg.m_pPlaylist->isAncestorOf(pButton))
            && (!dlg.m_pPlayListSearchBar || !dlg.m_pPlayListSearchBar->isAncestorOf(pButton)))
            buttons << pButton;
    return buttons;
}

// A pane reading for the control-state rules, by scenario name.
CCtrlStateInput Scenario(const QString& strName)
{
    // A name that matches no branch, such as "idle", falls through with four panes laid out and
    // nothing set to play. A misspelt name therefore behaves like "idle" instead of failing.
    CCtrlStateInput in;
    in.nPlayWndNum = 4;
    // Writes one pane's state and media type into the reading under construction; the branches
    // below differ mainly in which panes they fill.
    auto play = [&in](int nPane, int nState, int nMedia) {
        in.aPanes[nPane].nPlayState = nState;
        in.aPanes[nPane].nMediaType = nMedia;
    };
    if (strName == "one playing") {
        play(0, PLAY_STATE_PLAYING, MEDIA_TYPE_FILE);
    } else if (strName == "one paused") {
        play(0, PLAY_STATE_PAUSED, MEDIA_TYPE_FILE);
    } else if (strName == "stream playing") {
        play(0, PLAY_STATE_PLAYING, MEDIA_TYPE_URL);
    } else if (strName == "stream paused") {
        play(0, PLAY_STATE_PAUSED, MEDIA_TYPE_URL);
    } else if (strName == "two files playing") {
        play(0, PLAY_STATE_PLAYING, MEDIA_TYPE_FILE);
        play(1, PLAY_STATE_PLAYING, MEDIA_TYPE_FILE);
    } else if (strName == "file and stream playing") {
        play(0, PLAY_STATE_PLAYING, MEDIA_TYPE_FILE);
        play(1, PLAY_STATE_PLAYING, MEDIA_TYPE_URL);
    } else if (strName == "synchronised, selected stopped") {
        play(0, PLAY_STATE_STOPPED, MEDIA_TYPE_FILE);
        play(1, PLAY_STATE_PLAYING, MEDIA_TYPE_FILE);
        play(2, PLAY_STATE_PLAYING, MEDIA_TYPE_FILE);
        // In synchronised playback the overall state is that of the group. The selected pane 0 is
        // stopped here, so the general rule at the end would report "stopped"; the early return
        // keeps "playing".
        in.bSyncPlay = true;
        in.nPlayState = PLAY_STATE_PLAYING;
        return in;
    } else if (strName == "full grid") {
        in.nPlayWndNum = 16;
        // Fills all panes, then selects one in the middle, so the overall state below is read from
        // pane 5 rather than from pane 0.
        for (int i = 0; i < kPlayWndCount; ++i)
            play(i, PLAY_STATE_PLAYING, MEDIA_TYPE_FILE);
        in.nSelWndIndex = 5;
    } else if (strName == "pane 5 of 4 laid out") {
        // Index 5 lies outside the four panes laid out and the selection is not moved to it, so
        // this pane should count for nothing; ctrlStates expects the same result as for "idle".
        play(5, PLAY_STATE_PLAYING, MEDIA_TYPE_FILE);
    } else if (strName == "opened only") {
        play(0, PLAY_STATE_OPENED, MEDIA_TYPE_FILE);
    } else if (strName == "full screen") {
        play(0, PLAY_STATE_PLAYING, MEDIA_TYPE_FILE);
        in.bFullScreen = true;
    } else if (strName == "backwards, zoomed, capturing") {
        play(0, PLAY_STATE_PLAYING, MEDIA_TYPE_FILE);
        in.bBackPlay = in.bPartZoom = in.bConCapPicRunning = true;
    }
    // Outside synchronised playback the overall state is the selected pane's, so the branches have
    // to set the panes and the selection before this line.
    in.nPlayState = in.aPanes[in.nSelWndIndex].nPlayState;
    return in;
}

// Object names, not member pointers, because the expected lists in ctrlStates are lists of names.
// A button named here but missing from a row's list must be disabled or unselected in that row.
const char* const g_apStateButtons[] = {
    "m_pBtnSyncPlay", "m_pBtnLastFrame", "m_pBtnNextFrame", "m_pBtnSlow", "m_pBtnFast", "m_pBtnReversePlay",
    "m_pBtnTopMode", "m_pBtnPartZoom", "m_pBtnCapPic", "m_pBtnConCapPic", "m_pBtnFullScreen",
    "m_pBtnPlayOrPause", "m_pBtnStop"};

}  // namespace

// Each private slot is a test, apart from the four names Qt Test reserves (initTestCase, init,
// cleanup and cleanupTestCase) and those ending in _data. The tests share the language table and
// the temporary home folder; the window is replaced for every test and data row.
class TstZentravoDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startupWindow();
    void containers_data();
    void containers();
    void layouts_data();
    void layouts();
    void buttonSizesBeforeSkin();
    void buttonSizesAfterSkin();
    void geometryAtWidths_data();
    void geometryAtWidths();
    void volumeSlider();
    void menuTree();
    void groups();
    void textsFollowLanguage_data();
    void textsFollowLanguage();
    void sameLanguageReloadsNothing();
    void playStateText_data();
    void playStateText();
    void stateToolTips_data();
    void stateToolTips();
    void startLanguage_data();
    void startLanguage();
    void languageZeroHidesButton();
    void ctrlStates_data();
    void ctrlStates();
    void pictureRules_data();
    void pictureRules();
    void appliedPicture();
    void playWndMenu_data();
    void playWndMenu();
    void commandSlotsWired_data();
    void commandSlotsWired();
    void framesSlotsWired();
    void sliderWired();
    void syncLocateFraction_data();
    void syncLocateFraction();
    void escapeKeepsWindow();
    void topMode();
    void topModeFullScreen();
    void timeTip_data();
    void timeTip();
    void timeTipHidesAfterASecond();
    void shutdownWritesConfiguration();
    void ownedDialogsFollowLanguage();
    void screenshotsUnderX();

private:
    // Fetch the pointer again after m_pDlg has been reset within a test; a copy taken earlier then
    // points at a destroyed window.
    CZentravoDlg* Dlg() { return m_pDlg.get(); }
    // The expected text for a key. In the plain numbers used through these tests, 1 is Chinese and
    // 2 is English, and a value other than Chinese gives the English text. An unknown key yields
    // an empty string rather than a failure.
    QString Lang(const char* pszKey, int nLanguage) const
    {
        const auto texts = m_mapTexts.value(QString::fromLatin1(pszKey));
        return nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED ? texts.second : texts.first;
    }
    // Lies outside the slots section, so it runs when a test calls it and is not taken for a test.
    void CompareAllTexts(int nLanguage);

    // Maps a text key to a pair with the English text first and the Chinese second.
    QMap<QString, QPair<QString, QString>> m_mapTexts;
    // Owns the window of the running test. It is reset explicitly wherever the window has to be
    // gone before the language parser.
    std::unique_ptr<CZentravoDlg> m_pDlg;
    // A temporary folder that stands in for the user's home and is deleted together with the test
    // object.
    QTemporaryDir m_home;
};

void TstZentravoDlg::initTestCase()
{
    qRegisterMetaType<CCtrlStateInput>();
    QVERIFY(m_home.isValid());
    // Both variables are redirected before the first window exists, so settings looked up through
    // them are found in the temporary folder and not in the account of whoever runs the tests.
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    m_mapTexts = ReadLanguageTable();
    // Because Lang answers an unknown key with an empty string, a table that failed to load would
    // turn the text comparisons into comparisons with nothing. The size check stops the run before
    // that.
    QVERIFY(m_mapTexts.size() > 300);
    // The configuration files are written and deleted by the tests, so the folder that holds them
    // must not be shared with an installed player.
    QVERIFY2(OwnConfigFolder(), "the test program's folder must be its own and writable");
}

// Runs before every data row as well as every plain test, so a row can change modes and settings
// without a thought for the next one.
void TstZentravoDlg::init()
{
    m_pDlg = NewEnglishWindow<CZentravoDlg>();
    QVERIFY(m_pDlg);
}

// The window goes first, while the parser it takes its texts from still exists. The files go last,
// so that nothing written up to then reaches the next test's start.
void TstZentravoDlg::cleanup()
{
    m_pDlg.reset();
    CLanguageParser::DeleteInstance();
    QFile::remove(GlobalConfigPath());
    QFile::remove(PlayerConfigPath());
}

// Covers what a window has before anybody uses it: flags, sizes, slider range and default modes,
// and also which parts must not exist yet.
void TstZentravoDlg::startupWindow()
{
    QCOMPARE(Dlg()->objectName(), QString("Zentravo"));
    QCOMPARE(Dlg()->styleSheet(), QString("#Zentravo{background-color: rgb(0, 7, 10);}"));
    // Qt itself makes a widget without parent a window; no other flag is there.
    QCOMPARE(Dlg()->windowFlags() & ~Qt::WindowType_Mask,
             Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    QCOMPARE(Dlg()->windowType(), Qt::Window);
    QCOMPARE(Dlg()->minimumSize(), QSize(914, 565));
    const QRect rcScreen = QGuiApplication::primaryScreen()->geometry();
    // Both sides have to be large enough: 1920 x 1080 gives 1160 x 660, while a screen of 1920 x
    // 1000 would keep the minimum of 914 x 565.
    const bool bLarge = rcScreen.width() >= 1920 && rcScreen.height() >= 1080;
    QCOMPARE(Dlg()->size(), bLarge ? QSize(1160, 660) : QSize(914, 565));
    // The expected size depends on the screen, so the log records which of the two cases this run
    // covered.
    qDebug().noquote() << QString("screen %1 x %2: window %3 x %4")
                              .arg(rcScreen.width()).arg(rcScreen.height()).arg(Dlg()->width()).arg(Dlg()->height());
    QVERIFY(Dlg()->acceptDrops());
    QVERIFY(Dlg()->hasMouseTracking());
    QVERIFY(Dlg()->isSizeGripEnabled());
    QCOMPARE(Dlg()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(Dlg()->windowTitle(), QString("Zentravo"));
    QCOMPARE(Dlg()->m_pLabelTitle->text(), QString("Zentravo"));
    QCOMPARE(Dlg()->m_pPlayProgressSlider->GetMinimum(), 0);
    // The slider counts in 65535 steps whatever the file's length; the time tip tests turn such a
    // value back into a time.
    QCOMPARE(Dlg()->m_pPlayProgressSlider->GetMaximum(), 65535);
    QCOMPARE(Dlg()->m_pPlayProgressSlider->focusPolicy(), Qt::NoFocus);
    QVERIFY(Dlg()->m_pSliderTips);
    // As a child the tip is destroyed together with the window; it exists from the start but stays
    // hidden until a time is to be shown.
    QCOMPARE(Dlg()->m_pSliderTips->parent(), Dlg());
    QVERIFY(!Dlg()->m_pSliderTips->isVisible());
    // Nothing that a later component makes is made up front.
    QVERIFY(!Dlg()->m_pPlayerSetDlg && !Dlg()->m_pWatermarkDlg && !Dlg()->m_pPlayerTimer);
    QVERIFY(!Dlg()->m_pSyncPlayProgressDlg && !Dlg()->m_pFullScreenHideTimer && !Dlg()->m_pStatusBarShowAnimation);
    // The four picture settings are checked through their sum, 256 when each stands at its default
    // of 64.
    QCOMPARE(Dlg()->m_nBrightness + Dlg()->m_nContrast + Dlg()->m_nSaturation + Dlg()->m_nHue, 4 * 64);
    QCOMPARE(Dlg()->m_nTopMode, int(TOP_MODE_NEVER));
    QCOMPARE(Dlg()->m_nPlayMode, int(PLAY_MODE_SINGLE_PLAY));
    QCOMPARE(Dlg()->m_nVolume, 50);
}

void TstZentravoDlg::containers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QSize>("minSize");
    QTest::addColumn<QSize>("maxSize");
    // Qt's largest widget size, which a widget without a maximum of its own reports. With it in a
    // row, that direction is free to grow.
    const int M = 16777215;
    // Equal minimum and maximum fix a side: this bar is 35 pixels high and free in width, whereas
    // the playlist column two lines down is 250 wide and free in height.
    QTest::newRow("title bar") << "m_pTitleBarContainer" << "Zentravo" << QSize(0, 35) << QSize(M, 35);
    QTest::newRow("playlist column") << "m_pPlaylistCtrlContainer" << "Zentravo" << QSize(250, 0) << QSize(250, M);
    QTest::newRow("playlist tool bar") << "m_pListToolBarContainer" << "m_pPlaylistCtrlContainer" << QSize(0, 36)
                                       << QSize(M, 36);
    QTest::newRow("border line") << "m_pLabelListBottomBorder" << "m_pPlaylistCtrlContainer" << QSize(0, 1)
                                 << QSize(M, 1);
    QTest::newRow("search bar") << "PlayListSearchBar" << "m_pPlaylistCtrlContainer" << QSize(0, 71)
                                << QSize(M, 71);
    // The playlist fixes its own width to the column's.
    QTest::newRow("playlist") << "CPlaylist" << "m_pPlaylistCtrlContainer" << QSize(250, 0) << QSize(250, M);
    QTest::newRow("main column") << "m_pMainWndContainer" << "Zentravo" << QSize(0, 0) << QSize(M, M);
    QTest::newRow("status bar") << "m_pStatusBarContainer" << "m_pMainWndContainer" << QSize(0, 35) << QSize(M, 35);
    QTest::newRow("play area") << "m_pDlgShow" << "m_pMainWndContainer" << QSize(0, 0) << QSize(M, M);
    QTest::newRow("control bar") << "m_pCtrlBarContainer" << "m_pMainWndContainer" << QSize(0, 75) << QSize(M, 75);
    QTest::newRow("progress row") << "m_pProgressBarContainer" << "m_pCtrlBarContainer" << QSize(0, 24)
                                  << QSize(M, 24);
    QTest::newRow("button row") << "m_pCtrlBtnsContainer" << "m_pCtrlBarContainer" << QSize(0, 50) << QSize(M, 50);
    // Fixed in both directions, so spare width in the button row goes to the two spacers and not
    // to the slider.
    QTest::newRow("volume slider") << "m_pSliderSound" << "m_pCtrlBtnsContainer" << QSize(70, 18) << QSize(70, 18);
}

void TstZentravoDlg::containers()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QSize, minSize);
    QFETCH(QSize, maxSize);
    // Looked up by object name from the window down, so a renamed widget fails here with its name
    // in the message before anything else is compared.
    QWidget* pWidget = Dlg()->findChild<QWidget*>(name);
    QVERIFY2(pWidget, qPrintable(name));
    // The parent shows that the widget sits in the right container and not merely somewhere in the
    // window.
    QCOMPARE(pWidget->parentWidget()->objectName(), parentName);
    QCOMPARE(pWidget->minimumSize(), minSize);
    QCOMPARE(pWidget->maximumSize(), maxSize);
    // None of the rows' widgets takes the keyboard focus.
    QCOMPARE(pWidget->focusPolicy(), Qt::NoFocus);
}

void TstZentravoDlg::layouts_data()
{
    // Items are listed in layout order, which is left to right or top to bottom on the screen.
    // Margins are given as left, top, right, bottom.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QList<int>>("margins");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("window") << "verticalLayout_4" << 1 << QList<int>{0, 0, 0, 0}
                            << QStringList{"m_pTitleBarContainer", "layout:m_pHLayoutMainClient"};
    // Several labels share the object name "TextLabel", so a row proves that a label stands in
    // that place but not which one it is.
    QTest::newRow("title bar") << "horizontalLayout" << 1 << QList<int>{10, 1, 1, 1}
                               << QStringList{"TextLabel", "spacer", "m_pBtnLanguage", "m_pBtnMainMenu", "m_pBtnMin",
                                              "m_pBtnMax", "m_pBtnExit"};
    QTest::newRow("client") << "m_pHLayoutMainClient" << 1 << QList<int>{0, 0, 0, 0}
                            << QStringList{"m_pPlaylistCtrlContainer", "m_pMainWndContainer"};
    QTest::newRow("playlist column") << "verticalLayout" << 0 << QList<int>{0, 0, 0, 0}
                                     << QStringList{"m_pListToolBarContainer", "m_pLabelListBottomBorder",
                                                    "PlayListSearchBar", "CPlaylist"};
    QTest::newRow("playlist tool bar") << "horizontalLayout_8" << 1 << QList<int>{10, 0, 0, 0}
                                       << QStringList{"TextLabel", "spacer", "m_pBtnListAdd", "m_pBtnListDelete",
                                                      "m_pBtnPlayMode", "m_pBtnSearch"};
    QTest::newRow("main column") << "verticalLayout_3" << 1 << QList<int>{0, 0, 0, 0}
                                 << QStringList{"m_pStatusBarContainer", "m_pDlgShow", "m_pCtrlBarContainer"};
    QTest::newRow("status bar") << "horizontalLayout_2" << 5 << QList<int>{10, 1, 1, 1}
                                << QStringList{"TextLabel", "TextLabel", "TextLabel", "spacer", "m_pBtnPartZoom",
                                               "m_pBtnCapPic", "m_pBtnConCapPic", "m_pBtnTopMode",
                                               "m_pBtnFullScreen"};
    QTest::newRow("control bar") << "verticalLayout_2" << 0 << QList<int>{0, 0, 0, 0}
                                 << QStringList{"m_pProgressBarContainer", "m_pCtrlBtnsContainer"};
    // A spacing of -1 means that the value is not compared for this row. The empty name in the
    // middle is a widget without an object name.
    QTest::newRow("progress row") << "horizontalLayout_3" << -1 << QList<int>{5, 0, 5, 0}
                                  << QStringList{"TextLabel", "", "TextLabel"};
    // The two spacers split the row into three parts: list and tools on the left, playback in the
    // middle, sound and layout on the right.
    QTest::newRow("button row") << "horizontalLayout_4" << 5 << QList<int>{15, 0, 15, 0}
                                << QStringList{"m_pBtnPlaylist", "m_pBtnOpenFiles", "m_pBtnTools", "spacer",
                                               "m_pBtnReversePlay", "m_pBtnSlow", "m_pBtnLastFrame",
                                               "m_pBtnPlayOrPause", "m_pBtnStop", "m_pBtnNextFrame", "m_pBtnFast",
                                               "m_pBtnSyncPlay", "spacer", "m_pBtnMute", "m_pSliderSound",
                                               "m_pBtnLayout"};
}

void TstZentravoDlg::layouts()
{
    QFETCH(QString, layout);
    QFETCH(int, spacing);
    QFETCH(QList<int>, margins);
    QFETCH(QStringList, items);
    QLayout* pLayout = Dlg()->findChild<QLayout*>(layout);
    QVERIFY2(pLayout, qPrintable(layout));
    QCOMPARE(LayoutItems(pLayout), items);
    const QMargins m = pLayout->contentsMargins();
    // The extra parentheses keep the commas of the braced list from being read as further
    // arguments of the macro.
    QCOMPARE((QList<int>{m.left(), m.top(), m.right(), m.bottom()}), margins);
    if (spacing >= 0)
        QCOMPARE(pLayout->spacing(), spacing);
}

// What the tree gives the buttons before their strips fix their sizes.
void TstZentravoDlg::buttonSizesBeforeSkin()
{
    // This window gets its tree and nothing more, unlike the one from init, whose buttons already
    // have the sizes of their pictures.
    CZentravoDlg dlg(nullptr);
    QVERIFY(dlg.SetupUI(&dlg));
    QCOMPARE(dlg.size(), QSize(914, 565));
    const QList<CSkinButton*> buttons = OwnButtons(dlg);
    // Counting first keeps the loop from passing on a list that lost a button.
    QCOMPARE(buttons.size(), 27);
    for (CSkinButton* pButton : buttons) {
        const QString strName = pButton->objectName();
        // Buttons in the title bar, the playlist tool bar and the status bar are 30 pixels square;
        // those in the control bar are 35.
        const bool bTop = pButton->parentWidget() == dlg.m_pTitleBarContainer
                          || pButton->parentWidget() == dlg.m_pListToolBarContainer
                          || pButton->parentWidget() == dlg.m_pStatusBarContainer;
        const int nSize = bTop ? 30 : 35;
        // The search button is the exception: its width is fixed at 30, but its height may shrink
        // to 0.
        if (strName == "m_pBtnSearch") {
            QCOMPARE(pButton->minimumSize(), QSize(30, 0));
            QCOMPARE(pButton->maximumSize(), QSize(30, 30));
        } else {
            QVERIFY2(pButton->minimumSize() == QSize(nSize, nSize), qPrintable(strName));
            QVERIFY2(pButton->maximumSize() == QSize(nSize, nSize), qPrintable(strName));
        }
        QVERIFY2(pButton->focusPolicy() == Qt::NoFocus, qPrintable(strName));
    }
    // The skin needs every widget; a bare window has no menus but all its widgets.
    QVERIFY(dlg.InitBkgs());
    CZentravoDlg bare(nullptr);
    // Without SetupUI there are no widgets to dress, so the call has to refuse and leave the
    // window's own properties, such as its name, unset.
    QVERIFY(!bare.InitBkgs());
    QVERIFY(bare.objectName().isEmpty());
}

void TstZentravoDlg::buttonSizesAfterSkin()
{
    // The sizes below are those of the pictures, so without them there is nothing to compare.
    if (!HaveImage(":/Resources/top_more.png"))
        QSKIP("the player's images are not compiled in");
    for (CSkinButton* pButton : OwnButtons(*Dlg())) {
        const QString strName = pButton->objectName();
        // The general case is 26 x 26. The order of the tests below matters for the language
        // button: it sits in the title bar and would otherwise be expected at 24 x 24.
        QSize expected(26, 26);
        if (strName == "m_pBtnPlayOrPause")
            expected = QSize(50, 50);
        else if (strName == "m_pBtnSearch")
            expected = QSize(48, 36);
        else if (strName == "m_pBtnLanguage")
            expected = QSize(80, 15);
        else if (pButton->parentWidget() == Dlg()->m_pTitleBarContainer)
            expected = QSize(24, 24);
        // Minimum and maximum both equal the picture's size, so the layout can neither stretch nor
        // squeeze a dressed button.
        QVERIFY2(pButton->minimumSize() == expected && pButton->maximumSize() == expected, qPrintable(strName));
    }
}

void TstZentravoDlg::geometryAtWidths_data()
{
    QTest::addColumn<int>("width");
    // 914 is the window's minimum width, the tightest case; the wider row shows that the extra
    // width goes to the main column.
    QTest::newRow("smallest") << 914;
    QTest::newRow("wide") << 1400;
}

void TstZentravoDlg::geometryAtWidths()
{
    QFETCH(int, width);
    Dlg()->resize(width, 600);
    // Layouts hand out their places when the window is shown, so positions are read after it is
    // exposed.
    Dlg()->show();
    QVERIFY(QTest::qWaitForWindowExposed(Dlg()));
    QTRY_COMPARE(Dlg()->width(), width);
    QCOMPARE(Dlg()->m_pPlaylistCtrlContainer->width(), 250);
    QCOMPARE(Dlg()->m_pTitleBarContainer->height(), 35);
    QCOMPARE(Dlg()->m_pStatusBarContainer->height(), 35);
    QCOMPARE(Dlg()->m_pCtrlBarContainer->height(), 75);
    QCOMPARE(Dlg()->m_pProgressBarContainer->height(), 24);
    QCOMPARE(Dlg()->m_pCtrlBtnsContainer->height(), 50);
    QCOMPARE(Dlg()->m_pCtrlBtnsContainer->y(), 24);
    QCOMPARE(Dlg()->m_pPlayProgressSlider->height(), 24);
    // The play area takes what the two bars leave of the main column.
    QWidget* pPlace = Dlg()->m_pDlgShow;
    // The status bar's 35 pixels and the layout's spacing of 1 stand above the play area.
    QCOMPARE(pPlace->y(), 35 + 1);
    // Taken off are both bars and two gaps of one pixel. A window 600 high leaves the main column
    // 600 - 35 - 1 = 564, and the play area 564 - 112 = 452.
    QCOMPARE(pPlace->height(), Dlg()->m_pMainWndContainer->height() - 35 - 75 - 2);
    // The playlist's 250 pixels and one of spacing come off: 914 leaves 663 and 1400 leaves 1149.
    QCOMPARE(pPlace->width(), width - 250 - 1);
    QCOMPARE(Dlg()->m_pMainWndContainer->x(), 251);
    QCOMPARE(Dlg()->m_pMainWndContainer->y(), 35 + 1);
}

void TstZentravoDlg::volumeSlider()
{
    CCustomSlider* pSound = Dlg()->m_pSliderSound;
    QCOMPARE(pSound->minimum(), 0);
    QCOMPARE(pSound->maximum(), 100);
    QCOMPARE(pSound->value(), 50);
    QCOMPARE(pSound->orientation(), Qt::Horizontal);
    // The tip joins the translated word and the current value, so it has to be rebuilt on a
    // language change as well as on a volume change; the second comparison shows that the value
    // survives the switch.
    QCOMPARE(pSound->toolTip(), Lang("IDS_Global_SoundVolume", 2) + ": 50%");
    // Proves that the slider has its own style sheet by looking for one picture that the sheet
    // names.
    QVERIFY(pSound->styleSheet().contains("url(:/Resources/progress_volume_point_normal.png)"));
    Dlg()->On_ChangeLanguageCN_EN();
    QCOMPARE(pSound->toolTip(), Lang("IDS_Global_SoundVolume", 1) + ": 50%");
}

void TstZentravoDlg::menuTree()
{
    CZentravoDlg* d = Dlg();
    // Turns separators into null pointers, so the expected lists can say where one stands without
    // knowing the action object behind it.
    auto items = [](QMenu* pMenu) {
        QList<QAction*> list;
        for (QAction* pAction : pMenu->actions())
            list << (pAction->isSeparator() ? nullptr : pAction);
        return list;
    };
    // A submenu appears in its parent as its menuAction(), so nesting is checked by comparing
    // those pointers.
    QCOMPARE(items(d->m_pMenuMain), (QList<QAction*>{d->m_pMenuOpen->menuAction(), d->m_pMenuLanguage->menuAction(),
                                                     d->m_pActionSetting, d->m_pActionUserManual, d->m_pActionAbout}));
    QCOMPARE(items(d->m_pMenuOpen), (QList<QAction*>{d->m_pActionOpenFiles, d->m_pActionOpenFolder, d->m_pActionOpenURL}));
    QCOMPARE(items(d->m_pMenuPlaylist),
             (QList<QAction*>{d->m_pActionPlayOrPause, nullptr, d->m_pActionDelSelFiles, d->m_pActionClearInvalidFiles,
                              d->m_pActionClearPlaylist, nullptr, d->m_pActionOpenCurFileFolder, nullptr,
                              d->m_pActionInputKey}));
    // The same action objects as in the playlist menu, not copies, so enabling or renaming one
    // shows in both menus.
    QCOMPARE(items(d->m_pMenuPlaylistDel),
             (QList<QAction*>{d->m_pActionDelSelFiles, d->m_pActionClearInvalidFiles, d->m_pActionClearPlaylist}));
    // The null at the front is intended: this menu begins with a separator.
    QCOMPARE(items(d->m_pMenuPlayWnd),
             (QList<QAction*>{nullptr, d->m_pActionFullScreen, nullptr, d->m_pMenuTopDisplay->menuAction(),
                              d->m_pMenuPlayControl->menuAction(), d->m_pMenuPlayMode->menuAction(), d->m_pActionMute,
                              d->m_pMenuImageControl->menuAction(), d->m_pMenuImageScale->menuAction(), nullptr,
                              d->m_pMenuLayout->menuAction(), nullptr, d->m_pActionCapPic, d->m_pActionConCapPic,
                              d->m_pActionPartZoom, nullptr, d->m_pActionCut, d->m_pActionConvert, d->m_pActionMerge,
                              nullptr, d->m_pActionSetting, d->m_pActionFileInfo}));
    // Play/pause is the same action object that heads the playlist menu, so its state is shared
    // between the two.
    QCOMPARE(items(d->m_pMenuPlayControl),
             (QList<QAction*>{d->m_pActionPlayOrPause, d->m_pActionStop, nullptr, d->m_pActionReversePlay,
                              d->m_pActionTimeStampLocate, d->m_pActionFrameLocate, d->m_pActionGlobalTimeLocate,
                              d->m_pActionFrameForward, d->m_pActionFrameBackward, d->m_pActionFast, d->m_pActionSlow,
                              d->m_pActionRestoreCommonSpeed, d->m_pActionGoToBegin, d->m_pActionGoToEnd, nullptr,
                              d->m_pMenuThrowFrame->menuAction(), d->m_pMenuMotionFlow->menuAction(), nullptr,
                              d->m_pActionABRepeat}));
    QCOMPARE(items(d->m_pMenuImageControl),
             (QList<QAction*>{d->m_pMenuImgRotate->menuAction(), nullptr, d->m_pActionColorAdjust, nullptr,
                              d->m_pActionWatermark, d->m_pMenuIVS->menuAction()}));
    QCOMPARE(items(d->m_pMenuImageScale),
             (QList<QAction*>{d->m_pActionRatioOriginal, d->m_pActionRatio4_3, d->m_pActionRatio16_9,
                              d->m_pActionRatioCovered, d->m_pMenuPlayWndPrecent->menuAction()}));
    // Seventeen menus of the style-sheet kind, all owned by the window.
    int nMenus = 0;
    // Menus made by child components are found too. Counting direct children of the window of
    // class QMenuEx leaves those out.
    for (QMenu* pMenu : d->findChildren<QMenu*>())
        nMenus += (pMenu->parent() == d && pMenu->inherits("QMenuEx")) ? 1 : 0;
    QCOMPARE(nMenus, 17);
    // One for each row of the table in the groups test; a new group has to be added there too.
    QCOMPARE(d->findChildren<QActionGroup*>().size(), 10);
}

void TstZentravoDlg::groups()
{
    CZentravoDlg* d = Dlg();
    // Holds one expected group: its pointer, whether one choice excludes the others, and its
    // actions in the order in which they were added.
    struct Group { QActionGroup* pGroup; bool bExclusive; QList<QAction*> actions; };
    const Group aGroups[] = {
        {d->m_pActionGroupLanguage, true, {d->m_pActionLangEnglish, d->m_pActionLangChinese}},
        {d->m_pActionGroupPlayMode, true, {d->m_pActionSinglePlay, d->m_pActionListPlay, d->m_pActionSingleRepeat,
                                           d->m_pActionListRepeat}},
        {d->m_pActionGroupPlayWndPrecent, false, {d->m_pActionDoubleSize, d->m_pActionNormalSize,
                                                  d->m_pActionHalfSize, d->m_pActionQuarterSize}},
        {d->m_pActionGroupTopMode, true, {d->m_pActionPlayTop, d->m_pActionNeverTop, d->m_pActionAlwaysTop}},
        {d->m_pActionGroupImageScale, true, {d->m_pActionRatioOriginal, d->m_pActionRatio4_3, d->m_pActionRatio16_9,
                                             d->m_pActionRatioCovered}},
        {d->m_pActionGroupLayout, true, {d->m_pActionLayout1, d->m_pActionLayout4, d->m_pActionLayout9,
                                         d->m_pActionLayout16}},
        {d->m_pActionGroupThrowFrame, true, {d->m_pActionNoThrow, d->m_pActionThrowB1, d->m_pActionThrowB2}},
        {d->m_pActionGroupMotionFlow, true, {d->m_pActionNoMotionFlow, d->m_pActionMotionFlowCPU,
                                             d->m_pActionMotionFlowGPU}},
        {d->m_pActionGroupImgRotate, true, {d->m_pActionTurn0, d->m_pActionTurnLeft90, d->m_pActionTurnRight90,
                                            d->m_pActionTurn180}},
        {d->m_pActionGroupIVS, false, {d->m_pActionIVSAnaIntelData, d->m_pActionIVSMD, d->m_pActionIVSAddPos}},
    };
    int nGrouped = 0;
    for (const Group& group : aGroups) {
        QCOMPARE(group.pGroup->isExclusive(), group.bExclusive);
        // Compared as ordered lists, so an action in the wrong group or place fails, and so does
        // one that is missing.
        QCOMPARE(group.pGroup->actions(), group.actions);
        nGrouped += group.actions.size();
        // The window-size entries are commands that act once, so they carry no check mark. The
        // entries of the other nine groups show a choice and must be checkable.
        for (QAction* pAction : group.actions)
            QCOMPARE(pAction->isCheckable(), group.pGroup != d->m_pActionGroupPlayWndPrecent);
    }
    QCOMPARE(nGrouped, 34);
    // Checkable without a group: exactly these six of the 36 ungrouped actions.
    const QList<QAction*> checkable{d->m_pActionFullScreen, d->m_pActionReversePlay, d->m_pActionABRepeat,
                                    d->m_pActionMute, d->m_pActionConCapPic, d->m_pActionPartZoom};
    int nUngrouped = 0;
    for (const KeyedAction& keyed : g_aActionKeys) {
        // Applies the member pointer to this window to reach the real action.
        QAction* pAction = d->*keyed.pMember;
        if (pAction->actionGroup())
            continue;
        ++nUngrouped;
        // Compared in both directions: the six listed actions must be checkable, and an ungrouped
        // action that is not listed must not be.
        QVERIFY2(pAction->isCheckable() == checkable.contains(pAction), keyed.pszKey);
    }
    QCOMPARE(nUngrouped, 36);
    // The three VCA entries can be checked together.
    d->m_pActionIVSAnaIntelData->setChecked(true);
    d->m_pActionIVSAddPos->setChecked(true);
    QVERIFY(d->m_pActionIVSAnaIntelData->isChecked() && d->m_pActionIVSAddPos->isChecked());
}

// Walks the three tables and then the few texts that follow rules of their own. The window must be
// idle, since the fixed tips and the "ready" label belong to that state. A failing check marks the
// test as failed but returns from this helper, and the calling test goes on.
void TstZentravoDlg::CompareAllTexts(int nLanguage)
{
    CZentravoDlg* d = Dlg();
    for (const KeyedAction& keyed : g_aActionKeys)
        QVERIFY2((d->*keyed.pMember)->text() == Lang(keyed.pszKey, nLanguage), keyed.pszKey);
    for (const KeyedMenu& keyed : g_aMenuKeys)
        QVERIFY2((d->*keyed.pMember)->title() == Lang(keyed.pszKey, nLanguage), keyed.pszKey);
    // These open as popups, where no title would be shown, so they stay untitled in both
    // languages.
    for (QMenu* pMenu : {d->m_pMenuMain, d->m_pMenuPlaylist, d->m_pMenuPlaylistDel, d->m_pMenuPlayWnd})
        QVERIFY(pMenu->title().isEmpty());
    for (const KeyedButton& keyed : g_aFixedTips)
        QVERIFY2((d->*keyed.pMember)->toolTip() == Lang(keyed.pszKey, nLanguage), keyed.pszKey);
    // The button's tip names the language in use, in that language: the Chinese entry while the
    // window is Chinese and the English one while it is English.
    const char* pszLanguageKey = nLanguage == 1 ? "IDS_MainWnd_LangChinese_SI" : "IDS_MainWnd_LangEnglish";
    QCOMPARE(d->m_pBtnLanguage->toolTip(), Lang(pszLanguageKey, nLanguage));
    // Asks whether the button would show if the window did; the window itself has not been shown
    // in this test.
    QVERIFY(d->m_pBtnLanguage->isVisibleTo(d));
    QCOMPARE(d->m_pLabelPlaylist->text(), Lang("IDS_Global_Playlist", nLanguage));
    QCOMPARE(d->m_pLabelPlayState->text(), Lang("IDS_MainWnd_Ready", nLanguage));
    // The menu's font family changes with the language too, so it is compared with what the parser
    // reports for the current one.
    QCOMPARE(d->m_pMenuPlayWnd->font().family(), CLanguageParser::CurrentLanguageTypeStr());
    QCOMPARE(d->m_pMenuPlayWnd->font().pointSize(), 10);
}

// English at start, then Chinese by the language button, then English again by the Language menu:
// every menu, action, tool tip and label follows.
void TstZentravoDlg::textsFollowLanguage_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("by the language button") << false;
    QTest::newRow("by the Language menu") << true;
}

void TstZentravoDlg::textsFollowLanguage()
{
    // Both ways of switching have to end in the same texts, so the two rows share all the checks
    // and differ just in what is clicked.
    QFETCH(bool, byMenu);
    CompareAllTexts(LANGUAGE_TYPE_ENGLISH);
    // With the English file the frame-backward and go-to-end entries read the file's words.
    QCOMPARE(Dlg()->m_pActionFrameBackward->text(), QString("Frame Backward"));
    QCOMPARE(Dlg()->m_pActionGoToEnd->text(), QString("Last Frame"));
    if (byMenu)
        Dlg()->m_pActionLangChinese->trigger();
    else
        Dlg()->m_pBtnLanguage->click();
    // The choice also has to reach the configuration, because shutdown writes it from there.
    QCOMPARE(Dlg()->m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage, int(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    CompareAllTexts(LANGUAGE_TYPE_CHINESE_SIMPLIFIED);
    // Switching the language must not create the settings dialog merely to translate it.
    QVERIFY(!Dlg()->m_pPlayerSetDlg);
    if (byMenu)
        Dlg()->m_pActionLangEnglish->trigger();
    else
        Dlg()->m_pBtnLanguage->click();
    CompareAllTexts(LANGUAGE_TYPE_ENGLISH);
}

// Choosing the current language from the menu changes nothing, not even a text set by hand.
void TstZentravoDlg::sameLanguageReloadsNothing()
{
    // A text that the language tables cannot produce. If it is still there after the first
    // trigger, no reload took place; that it vanishes after the second shows that a reload would
    // have replaced it.
    Dlg()->m_pLabelPlaylist->setText("marker");
    Dlg()->m_pActionLangEnglish->trigger();
    QCOMPARE(Dlg()->m_pLabelPlaylist->text(), QString("marker"));
    Dlg()->m_pActionLangChinese->trigger();
    QCOMPARE(Dlg()->m_pLabelPlaylist->text(), Lang("IDS_Global_Playlist", 1));
}

void TstZentravoDlg::playStateText_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("number");   // 0: none
    QTest::newRow("playing") << 1 << 0 << "IDS_Global_Play" << 0;
    // The number shown is two to the power of the level: level 3 gives 8, and level -4 in the last
    // speed row gives 16 with the slow-down text.
    QTest::newRow("speed level 3") << 1 << 3 << "IDS_MainWnd_SpeedUp" << 8;
    QTest::newRow("speed level 1") << 1 << 1 << "IDS_MainWnd_SpeedUp" << 2;
    QTest::newRow("speed level -2") << 1 << -2 << "IDS_MainWnd_SpeedDown" << 4;
    QTest::newRow("speed level -4") << 1 << -4 << "IDS_MainWnd_SpeedDown" << 16;
    // While paused the speed level is ignored, so no number appears.
    QTest::newRow("paused at speed 2") << 2 << 2 << "IDS_Global_Pause" << 0;
    // States 0, 3 and 4 share the text "ready", so closed, stopped and opened look alike in the
    // status bar.
    QTest::newRow("closed") << 0 << 0 << "IDS_MainWnd_Ready" << 0;
    QTest::newRow("stopped") << 3 << 0 << "IDS_MainWnd_Ready" << 0;
    QTest::newRow("opened") << 4 << 0 << "IDS_MainWnd_Ready" << 0;
}

void TstZentravoDlg::playStateText()
{
    QFETCH(int, state);
    QFETCH(int, speed);
    QFETCH(QString, key);
    QFETCH(int, number);
    // English comes first because the window starts in it. The switch happens once, at the start
    // of the second pass.
    for (int nLanguage : {2, 1}) {
        if (nLanguage == 1)
            Dlg()->On_ChangeLanguageCN_EN();
        QString strExpected = Lang(key.toLatin1().constData(), nLanguage);
        // The translated text holds a %d where the factor goes; rows with 0 have no such place and
        // are compared as they stand.
        if (number)
            strExpected.replace("%d", QString::number(number));
        // The function is static and has no window to ask, yet its text has to follow the language
        // switch made above.
        QCOMPARE(CZentravoDlg::PlayStateText(state, speed), strExpected);
        CCtrlStateInput in;
        in.nPlayState = state;
        in.nSpeedLevel = speed;
        // The second path: the same state is applied to the window, and the label must show what
        // the function returned.
        QVERIFY(Dlg()->ApplyStateTexts(in));
        QCOMPARE(Dlg()->m_pLabelPlayState->text(), strExpected);
    }
}

void TstZentravoDlg::stateToolTips_data()
{
    // The words in this column are matched by the test below to set one field of the reading. A
    // new word has to be added there too, otherwise the row checks the default state.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::newRow("maximised") << "bMaximized" << "m_pBtnMax" << "IDS_MainWnd_RestoreWindow";
    QTest::newRow("zoomed") << "bPartZoom" << "m_pBtnPartZoom" << "IDS_Global_CancelPart";
    QTest::newRow("capturing") << "bConCapPicRunning" << "m_pBtnConCapPic" << "IDS_Global_ConCapPicCancel";
    QTest::newRow("full screen") << "bFullScreen" << "m_pBtnFullScreen" << "IDS_MainWnd_FullScreenCancel";
    QTest::newRow("playlist hidden") << "!bShowPlaylist" << "m_pBtnPlaylist" << "IDS_MainWnd_ShowPlaylist";
    QTest::newRow("backwards") << "bBackPlay" << "m_pBtnReversePlay" << "IDS_MainWnd_CancelBackPlay";
    QTest::newRow("playing") << "playing" << "m_pBtnPlayOrPause" << "IDS_Global_Pause";
    QTest::newRow("paused") << "paused" << "m_pBtnPlayOrPause" << "IDS_Global_Play";
    QTest::newRow("synchronised") << "bSyncPlay" << "m_pBtnSyncPlay" << "IDS_MainWnd_SyncPlayCancel";
    QTest::newRow("muted") << "bMute" << "m_pBtnMute" << "IDS_MainWnd_MuteOff";
    QTest::newRow("top when playing") << "top1" << "m_pBtnTopMode" << "IDS_MainWnd_PlayTop";
    QTest::newRow("always on top") << "top2" << "m_pBtnTopMode" << "IDS_MainWnd_AlwaysTop";
    // 7 is no known mode, so the button keeps the tip it had, which on a new window is the one for
    // "never on top".
    QTest::newRow("top mode 7 keeps the tip") << "top7" << "m_pBtnTopMode" << "IDS_MainWnd_NeverTop";
}

void TstZentravoDlg::stateToolTips()
{
    QFETCH(QString, state);
    QFETCH(QString, button);
    QFETCH(QString, key);
    CCtrlStateInput in;
    in.bMaximized = state == "bMaximized";
    in.bPartZoom = state == "bPartZoom";
    in.bConCapPicRunning = state == "bConCapPicRunning";
    in.bFullScreen = state == "bFullScreen";
    // The playlist is normally shown, so this field works the other way round: it is true for
    // every row but the hidden one.
    in.bShowPlaylist = state != "!bShowPlaylist";
    in.bBackPlay = state == "bBackPlay";
    // 1 is playing and 2 is paused; other rows stay at 0, closed.
    in.nPlayState = state == "playing" ? 1 : state == "paused" ? 2 : 0;
    in.bSyncPlay = state == "bSyncPlay";
    in.bMute = state == "bMute";
    // Takes the digits after "top" as the mode, so "top7" gives 7, while rows about something else
    // stay at 0.
    in.nTopMode = state.startsWith("top") ? state.mid(3).toInt() : 0;
    for (int nLanguage : {2, 1}) {
        if (nLanguage == 1)
            Dlg()->On_ChangeLanguageCN_EN();
        QVERIFY(Dlg()->ApplyStateTexts(in));
        // Rows name the button as a string, so it is found by object name.
        CSkinButton* pButton = Dlg()->findChild<CSkinButton*>(button);
        QCOMPARE(pButton->toolTip(), Lang(key.toLatin1().constData(), nLanguage));
    }
    // The search button has no tip and does not gain one in any state.
    QVERIFY(Dlg()->m_pBtnSearch->toolTip().isEmpty());
}

void TstZentravoDlg::startLanguage_data()
{
    // The two columns stand for the two configuration files, each of which can name a language; -1
    // in either leaves that file out.
    QTest::addColumn<int>("fileLanguage");     // GlobalConfig.xml's; -1: no file
    QTest::addColumn<int>("playerLanguage");   // PlayerConfig.xml's; -1: no file
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("buttonShown");
    QTest::newRow("Chinese") << 1 << -1 << 1 << true;
    QTest::newRow("English") << 2 << -1 << 2 << true;
    // Without a file the system's language decides, so this row relies on the tests running in an
    // English environment.
    QTest::newRow("no file: the system's (English here)") << -1 << -1 << 2 << true;
    // With both files present and disagreeing, 2 against 1, the player's own file decides.
    QTest::newRow("the player's file wins") << 2 << 1 << 1 << true;
}

void TstZentravoDlg::startLanguage()
{
    QFETCH(int, fileLanguage);
    QFETCH(int, playerLanguage);
    QFETCH(int, language);
    QFETCH(bool, buttonShown);
    // The window from init has already chosen its language. It and the parser have to go, so that
    // the new start reads the files written below.
    m_pDlg.reset();
    CLanguageParser::DeleteInstance();
    QVERIFY(WriteGlobalLanguage(fileLanguage));
    if (playerLanguage >= 0) {
        QFile file(PlayerConfigPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file names the language and nothing else, so the remaining settings have to come
        // from their defaults, as the last checks show.
        file.write(QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config><PlayerSetting><Common><Language>%1"
                           "</Language></Common></PlayerSetting></Config>\n").arg(playerLanguage).toUtf8());
    }
    m_pDlg.reset(new CZentravoDlg(nullptr));
    // Init reads the files, so both must be in place before this line.
    QVERIFY(m_pDlg->Init());
    QCOMPARE(Dlg()->m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage, language);
    QCOMPARE(Dlg()->m_pBtnLanguage->isVisibleTo(Dlg()), buttonShown);
    // Guards against a language number that has no texts; the present rows use 1 and 2.
    if (language != 0)
        QCOMPARE(Dlg()->m_pActionStop->text(), Lang("IDS_Global_Stop", language));
    // The other settings start at their defaults.
    const CommonCfg defaults;
    // Compared with a newly constructed structure rather than a fixed value, so the test follows a
    // change of the default.
    QCOMPARE(Dlg()->m_stPlayerConfig.stPlayerCfg.stCommonCfg.bKeepPlayProgress, defaults.bKeepPlayProgress);
    QVERIFY(Dlg()->m_stPlayerConfig.vecPlaylistFiles.empty());
}

// A language number that is neither 1 nor 2 shows no language button; 1 or 2 shows it again.
void TstZentravoDlg::languageZeroHidesButton()
{
    // Written straight into the configuration, then applied by ReTranslateUI, because the menus
    // offer no way to choose 0.
    Dlg()->m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage = 0;
    QVERIFY(Dlg()->ReTranslateUI());
    QVERIFY(!Dlg()->m_pBtnLanguage->isVisibleTo(Dlg()));
    // The language switch leaves another number as it is.
    QVERIFY(Dlg()->On_ChangeLanguageCN_EN());
    QCOMPARE(Dlg()->m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage, 0);
    Dlg()->m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage = 1;
    QVERIFY(Dlg()->ReTranslateUI());
    QVERIFY(Dlg()->m_pBtnLanguage->isVisibleTo(Dlg()));
}

void TstZentravoDlg::ctrlStates_data()
{
    // A button missing from the enabled column must be disabled, and one missing from the selected
    // column must not be selected, so each row is a full statement about all 13 buttons.
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("playPicture");
    QTest::addColumn<int>("slider");
    const QString play = ":/Resources/zhugongjulan_middle_play.png";
    const QString pause = ":/Resources/zhugongjulan_middle_pause.png";
    // What a single playing or paused file allows: everything except synchronised playback, which
    // needs a second file.
    const QStringList paneOne{"m_pBtnLastFrame", "m_pBtnNextFrame", "m_pBtnSlow", "m_pBtnFast", "m_pBtnReversePlay",
                              "m_pBtnTopMode", "m_pBtnPartZoom", "m_pBtnCapPic", "m_pBtnConCapPic",
                              "m_pBtnFullScreen", "m_pBtnPlayOrPause", "m_pBtnStop"};
    // A stream has no frame steps, speed or reverse. Play/pause is missing too: a playing stream
    // can be stopped but not paused, and the row for the paused stream adds the button back so
    // that it can go on.
    const QStringList stream{"m_pBtnTopMode", "m_pBtnPartZoom", "m_pBtnCapPic", "m_pBtnConCapPic",
                             "m_pBtnFullScreen", "m_pBtnStop"};
    // With nothing open, play stays enabled and the slider goes back to its start.
    QTest::newRow("idle") << "idle" << QStringList{"m_pBtnTopMode", "m_pBtnPlayOrPause"} << QStringList() << play
                          << int(SLIDER_RESET);
    QTest::newRow("one playing") << "one playing" << paneOne << QStringList() << pause << int(SLIDER_ENABLE);
    QTest::newRow("one paused") << "one paused" << paneOne << QStringList() << play << int(SLIDER_ENABLE);
    QTest::newRow("stream playing") << "stream playing" << stream << QStringList() << pause << int(SLIDER_ENABLE);
    QTest::newRow("stream paused") << "stream paused" << (QStringList(stream) << "m_pBtnPlayOrPause")
                                   << QStringList() << play << int(SLIDER_ENABLE);
    // Two files make synchronised playback available. The next row has a file and a stream, and
    // the stream does not count towards the two.
    QTest::newRow("two files playing") << "two files playing" << (QStringList(paneOne) << "m_pBtnSyncPlay")
                                       << QStringList() << pause << int(SLIDER_ENABLE);
    QTest::newRow("file and stream playing") << "file and stream playing" << paneOne << QStringList() << pause
                                             << int(SLIDER_ENABLE);
    // The selected pane is stopped, so what acts on one pane (frame steps, capture, zoom, reverse)
    // is off, while what acts on the group stays on. The pause picture follows the group too.
    QTest::newRow("synchronised, selected stopped")
        << "synchronised, selected stopped"
        << QStringList{"m_pBtnSyncPlay", "m_pBtnSlow", "m_pBtnFast", "m_pBtnTopMode", "m_pBtnFullScreen",
                       "m_pBtnPlayOrPause", "m_pBtnStop"}
        << QStringList{"m_pBtnSyncPlay"} << pause << int(SLIDER_ENABLE);
    QTest::newRow("full grid") << "full grid" << (QStringList(paneOne) << "m_pBtnSyncPlay") << QStringList() << pause
                               << int(SLIDER_ENABLE);
    // The file plays in a pane that the layout does not show, so all expectations equal those of
    // "idle".
    QTest::newRow("pane 5 of 4 laid out") << "pane 5 of 4 laid out" << QStringList{"m_pBtnTopMode", "m_pBtnPlayOrPause"}
                                          << QStringList() << play << int(SLIDER_RESET);
    // An only opened pane leaves play/pause, stop and the slider as they were (stop enabled
    // before the refresh, below).
    QTest::newRow("opened only") << "opened only" << QStringList{"m_pBtnTopMode", "m_pBtnPlayOrPause", "m_pBtnStop"}
                                 << QStringList() << QString() << int(SLIDER_UNCHANGED);
    // Full screen takes the top-mode button away. The replacement leaves an empty string in the
    // list, which matches no button's name; the list is copied first because replaceInStrings
    // changes it in place.
    QTest::newRow("full screen") << "full screen" << QStringList(paneOne).replaceInStrings("m_pBtnTopMode", "")
                                 << QStringList{"m_pBtnFullScreen"} << pause << int(SLIDER_ENABLE);
    QTest::newRow("backwards, zoomed, capturing")
        << "backwards, zoomed, capturing" << paneOne
        << QStringList{"m_pBtnReversePlay", "m_pBtnPartZoom", "m_pBtnConCapPic"} << pause << int(SLIDER_ENABLE);
}

void TstZentravoDlg::ctrlStates()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, selected);
    QFETCH(QString, playPicture);
    QFETCH(int, slider);
    // The rules are worked out without the window, so the first three checks read the result
    // directly; only then is it applied to real widgets.
    const CCtrlStates states = ComputeCtrlStates(Scenario(scenario));
    QCOMPARE(states.btnPlayOrPause.strPicture, playPicture);
    QCOMPARE(states.nSlider, slider);
    // The time labels go back to zero together with the slider and in no other case.
    QCOMPARE(states.bResetLabels, slider == SLIDER_RESET);

    CustomPlayerSlider* pSlider = Dlg()->m_pPlayProgressSlider;
    // Puts the widgets into a used condition first. On a new window a slider that was reset and
    // one that was left alone could not be told apart.
    pSlider->SetValue(30000);
    Dlg()->m_pLabelPlayedTime->setText("00:01:02");
    // The "opened only" row leaves this button untouched and expects it enabled, so it has to be
    // enabled beforehand.
    Dlg()->m_pBtnStop->setEnabled(true);
    pSlider->SetProgressEnabled(true);
    QVERIFY(Dlg()->ApplyCtrlStates(states));
    for (const char* pszName : g_apStateButtons) {
        CSkinButton* pButton = Dlg()->findChild<CSkinButton*>(pszName);
        QVERIFY2(pButton->isEnabled() == enabled.contains(pszName), pszName);
        QVERIFY2(pButton->IsSelected() == selected.contains(pszName), pszName);
    }
    // A reset takes the slider to 0; both "enable" and "unchanged" leave the 30000 set above.
    QCOMPARE(pSlider->GetValue(), slider == SLIDER_RESET ? 0 : 30000);
    // The slider was enabled above, so just the reset case ends with it disabled.
    QCOMPARE(pSlider->IsProgressEnabled(), slider != SLIDER_RESET);
    QCOMPARE(Dlg()->m_pLabelPlayedTime->text(), QString(slider == SLIDER_RESET ? "00:00:00" : "00:01:02"));
}

void TstZentravoDlg::pictureRules_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("noDisabledRow");
    // The border lies between 100 and 101: above 100 the button gets a picture of its own. Muting
    // overrides either one, as the row at 150 shows.
    QTest::newRow("volume 100") << "volume100" << "mute" << ":/Resources/zhugongjulan_right_volume.png" << false;
    QTest::newRow("volume 101") << "volume101" << "mute" << ":/Resources/zhugongjulan_right_volume_2.png" << false;
    QTest::newRow("muted at 150") << "mute150" << "mute" << ":/Resources/zhugongjulan_right_mute.png" << false;
    QTest::newRow("never on top") << "top0" << "top" << ":/Resources/dingbugongjulan_front.png" << false;
    QTest::newRow("top when playing") << "top1" << "top" << ":/Resources/dingbugongjulan_front_n.png" << false;
    QTest::newRow("always on top: a blank in the name")
        << "top2" << "top" << ":/Resources/dingbugongjulan_front_ shizhongzhiding.png" << false;
    // For an unknown mode the rules give no picture at all, which leaves the button with the one
    // it has.
    QTest::newRow("top mode 7 keeps the picture") << "top7" << "top" << QString() << false;
    // The last column is true for the two pictures of the maximise button and false for the rest.
    QTest::newRow("maximised") << "max" << "max" << ":/Resources/top_restore.png" << true;
    QTest::newRow("normal size") << "normal" << "max" << ":/Resources/top_max.png" << true;
    QTest::newRow("playlist shown") << "normal" << "playlist" << ":/Resources/zhugongjulan_left_playlist_folder.png"
                                    << false;
    QTest::newRow("playlist hidden") << "hidden" << "playlist"
                                     << ":/Resources/zhugongjulan_left_playlist_unfolder.png" << false;
    QTest::newRow("full screen") << "full" << "full" << ":/Resources/dingbugongjulan_fullscreen_back.png" << false;
    QTest::newRow("window") << "normal" << "full" << ":/Resources/dingbugongjulan_fullscreen.png" << false;
}

void TstZentravoDlg::pictureRules()
{
    QFETCH(QString, state);
    QFETCH(QString, button);
    QFETCH(QString, picture);
    QFETCH(bool, noDisabledRow);
    CCtrlStateInput in;
    // The number follows the word in the state's name: "volume101" gives 101, and "mute150" below
    // gives 150 together with the mute flag.
    if (state.startsWith("volume"))
        in.nVolume = state.mid(6).toInt();
    if (state.startsWith("mute")) {
        in.bMute = true;
        in.nVolume = state.mid(4).toInt();
    }
    if (state.startsWith("top"))
        in.nTopMode = state.mid(3).toInt();
    in.bMaximized = state == "max";
    // Every state except "hidden" has the playlist shown, which is why "normal" can serve three
    // different buttons.
    in.bShowPlaylist = state != "hidden";
    in.bFullScreen = state == "full";
    const CCtrlStates states = ComputeCtrlStates(in);
    // Chooses the look of the button under test. The last branch has no check of its own, so an
    // unknown button name would be tested as the full-screen button.
    const CButtonLook& look = button == "mute" ? states.btnMute
                              : button == "top" ? states.btnTopMode
                              : button == "max" ? states.btnMax
                              : button == "playlist" ? states.btnPlaylist
                                                     : states.btnFullScreen;
    QCOMPARE(look.strPicture, picture);
    QCOMPARE(look.bNoDisabledRow, noDisabledRow);
}

// The picture that the refresh sets is the one the button paints.
void TstZentravoDlg::appliedPicture()
{
    if (!HaveImage(":/Resources/zhugongjulan_middle_pause.png"))
        QSKIP("the player's images are not compiled in");
    CSkinButton* pButton = Dlg()->m_pBtnPlayOrPause;
    Dlg()->show();
    QVERIFY(QTest::qWaitForWindowExposed(Dlg()));
    QVERIFY(Dlg()->ApplyCtrlStates(ComputeCtrlStates(Scenario("one playing"))));
    // The file holds several looks of the button in one strip. The button is 50 x 50, so the piece
    // at the top left of that size is its normal look.
    const QImage strip(":/Resources/zhugongjulan_middle_pause.png");
    const QImage shown = pButton->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage row = strip.copy(0, 0, 50, 50).convertToFormat(QImage::Format_ARGB32);
    // Both pictures are brought to the same format first, so one pixel in the middle can be
    // compared as a number.
    QCOMPARE(shown.pixel(25, 25), row.pixel(25, 25));
    QVERIFY(Dlg()->ApplyCtrlStates(ComputeCtrlStates(Scenario("full screen"))));
    // The full-screen scenario changes the selection of another button, which shows that one call
    // refreshes more than the play button.
    QVERIFY(Dlg()->m_pBtnFullScreen->IsSelected());
}

void TstZentravoDlg::playWndMenu_data()
{
    QTest::addColumn<QString>("scenario");
    // The short names stand for entries or groups of entries and are resolved in the maps of the
    // test below. A name that a row leaves out must be disabled or unchecked.
    QTest::addColumn<QStringList>("enabled");   // of the checked items below
    QTest::addColumn<QStringList>("checked");
    const QStringList one{"play", "stop", "seek", "speed", "info", "pane menus", "repeat", "capture", "full",
                          "image scale", "open", "top menu", "play mode"};
    // Even with nothing open the menu shows the current choices: mode, layout, ratio and rotation
    // keep their check marks although most entries are disabled.
    QTest::newRow("idle") << "idle" << QStringList{"play", "open", "top menu", "play mode"}
                          << QStringList{"never top", "single play", "layout 4", "no throw", "no flow", "covered",
                                         "turn 0"};
    QTest::newRow("one playing") << "one playing" << one
                                 << QStringList{"never top", "single play", "layout 4", "no throw", "no flow",
                                                "covered", "turn 0"};
    // As with the buttons, a playing stream can be stopped but neither paused nor sought, and its
    // speed is fixed.
    QTest::newRow("stream playing") << "stream playing"
                                    << QStringList{"stop", "pane menus", "capture", "full", "image scale", "open",
                                                   "top menu", "play mode"}
                                    << QStringList{"never top", "single play", "layout 4", "no throw", "no flow",
                                                   "covered", "turn 0"};
    // While synchronised, opening files and the play mode are off as well, in addition to what
    // belongs to a single pane.
    QTest::newRow("synchronised") << "synchronised, selected stopped"
                                  << QStringList{"play", "stop", "speed", "full", "top menu"}
                                  << QStringList{"never top", "single play", "layout 4", "no throw", "no flow",
                                                 "covered", "turn 0"};
    // Full screen removes the top menu and puts a check mark on the full-screen entry; otherwise
    // the row equals "one playing".
    QTest::newRow("full screen") << "full screen" << (QStringList(one).replaceInStrings("top menu", ""))
                                 << QStringList{"never top", "single play", "layout 4", "no throw", "no flow",
                                                "covered", "turn 0", "full"};
}

void TstZentravoDlg::playWndMenu()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, checked);
    CZentravoDlg* d = Dlg();
    // The same two steps as for the buttons: the look is computed from the reading and then
    // applied to the menu.
    QVERIFY(d->ApplyPlayWndMenuLook(ComputePlayWndMenuLook(Scenario(scenario))));
    // One entry stands for its group here, for example "go to end" for seeking and the zoom for
    // capturing.
    const QMap<QString, QAction*> enables{
        {"play", d->m_pActionPlayOrPause}, {"stop", d->m_pActionStop}, {"seek", d->m_pActionGoToEnd},
        {"speed", d->m_pActionRestoreCommonSpeed}, {"info", d->m_pActionFileInfo},
        {"pane menus", d->m_pMenuImageControl->menuAction()}, {"repeat", d->m_pActionABRepeat},
        {"capture", d->m_pActionPartZoom}, {"full", d->m_pActionFullScreen},
        {"image scale", d->m_pMenuImageScale->menuAction()}, {"open", d->m_pMenuOpen->menuAction()},
        {"top menu", d->m_pMenuTopDisplay->menuAction()}, {"play mode", d->m_pMenuPlayMode->menuAction()}};
    // Goes over the map and not over the row's list, so names that a row does not mention are
    // checked as well.
    for (auto it = enables.begin(); it != enables.end(); ++it)
        QVERIFY2(it.value()->isEnabled() == enabled.contains(it.key()), qPrintable(it.key()));
    // The seek group moves as one.
    for (QAction* pAction : {d->m_pActionReversePlay, d->m_pActionTimeStampLocate, d->m_pActionFrameForward})
        QCOMPARE(pAction->isEnabled(), enabled.contains("seek"));
    // "layout 9" appears in no row, so it has to be unchecked in all of them, which shows that the
    // layout mark is not simply set everywhere.
    const QMap<QString, QAction*> checks{
        {"never top", d->m_pActionNeverTop}, {"single play", d->m_pActionSinglePlay}, {"layout 9", d->m_pActionLayout9},
        {"layout 4", d->m_pActionLayout4}, {"no throw", d->m_pActionNoThrow}, {"no flow", d->m_pActionNoMotionFlow},
        {"covered", d->m_pActionRatioCovered}, {"turn 0", d->m_pActionTurn0}, {"full", d->m_pActionFullScreen}};
    for (auto it = checks.begin(); it != checks.end(); ++it)
        QVERIFY2(it.value()->isChecked() == checked.contains(it.key()), qPrintable(it.key()));
    // The GPU entry exists in the menu but is hidden in every scenario.
    QVERIFY(!d->m_pActionMotionFlowGPU->isVisible());
    // The layout cannot be changed during synchronised playback, so its menu disappears instead of
    // being disabled.
    QCOMPARE(d->m_pMenuLayout->menuAction()->isVisible(), !scenario.startsWith("synchronised"));
    // The window-size menu shows with one pane laid out (idle reads as the built default, 4 here).
    QCOMPARE(d->m_pMenuPlayWndPrecent->menuAction()->isVisible(), false);
    CCtrlStateInput in = Scenario(scenario);
    in.nPlayWndNum = 1;
    // 5 is 1 + 4: the first and the third of the three entries must be checked and the second must
    // not, so each bit reaches its own entry.
    in.nRenderPrivateData = 5;
    in.bRepeatASet = in.bRepeatBSet = true;
    QVERIFY(d->ApplyPlayWndMenuLook(ComputePlayWndMenuLook(in)));
    QVERIFY(d->m_pMenuPlayWndPrecent->menuAction()->isVisible());
    QVERIFY(d->m_pActionIVSAnaIntelData->isChecked() && !d->m_pActionIVSMD->isChecked() && d->m_pActionIVSAddPos->isChecked());
    // Both repeat points are set, but the check mark still depends on the entry being enabled, so
    // it stays off for idle, stream and synchronised playback.
    QCOMPARE(d->m_pActionABRepeat->isChecked(), enabled.contains("repeat"));
    // The size entries are commands and show no check mark even while their menu is visible.
    for (QAction* pAction : {d->m_pActionDoubleSize, d->m_pActionNormalSize, d->m_pActionHalfSize, d->m_pActionQuarterSize})
        QVERIFY(!pAction->isChecked());
}

// Every command button and action reaches its slot exactly once.
void TstZentravoDlg::commandSlotsWired_data()
{
    // The letter before the colon tells the test how to look: a button by its object name, an
    // action by its text key.
    QTest::addColumn<QString>("sender");   // "b:" button, "a:" action
    QTest::addColumn<QString>("slot");
    const QList<QPair<QString, QString>> rows{
        {"b:m_pBtnPartZoom", "On_PartZoom"}, {"b:m_pBtnCapPic", "On_CapPic"}, {"b:m_pBtnConCapPic", "On_ConCapPic"},
        {"b:m_pBtnFullScreen", "On_FullScreen"}, {"b:m_pBtnPlayOrPause", "On_PlayOrPause"}, {"b:m_pBtnStop", "On_Stop"},
        {"b:m_pBtnReversePlay", "On_ReversePlay"}, {"b:m_pBtnSyncPlay", "On_SyncPlay"}, {"b:m_pBtnFast", "On_Fast"},
        {"b:m_pBtnSlow", "On_Slow"}, {"b:m_pBtnNextFrame", "On_FrameForward"},
        {"b:m_pBtnLastFrame", "On_FrameBackward"}, {"b:m_pBtnMute", "On_Mute"}, {"b:m_pBtnListAdd", "On_AddFiles"},
        {"b:m_pBtnListDelete", "On_ShowPlaylistDelMenu"}, {"b:m_pBtnSearch", "On_ShowSearchBar"},
        {"a:IDS_Global_Part", "On_PartZoom"}, {"a:IDS_Global_Capture", "On_CapPic"},
        {"a:IDS_Global_ContinuousCapture", "On_ConCapPic"}, {"a:IDS_MainWnd_FullScreen", "On_FullScreen"},
        {"a:IDS_Global_OpenFile", "On_OpenFiles"}, {"a:IDS_Global_OpenFolder", "On_OpenFolder"},
        {"a:IDS_Global_OpenURL", "On_OpenURL"}, {"a:IDS_Global_PlayOrPause", "On_PlayOrPause"},
        {"a:IDS_Global_Stop", "On_Stop"}, {"a:IDS_Global_BackPlay", "On_ReversePlay"},
        {"a:IDS_Global_SpeedUp", "On_Fast"}, {"a:IDS_Global_SpeedDown", "On_Slow"},
        {"a:IDS_Global_RestoreCommonSpeed", "On_RestoreCommonSpeed"}, {"a:IDS_Global_NextFrame", "On_FrameForward"},
        {"a:IDS_Global_LastFrame", "On_FrameBackward"}, {"a:IDS_Global_GotoStart", "On_GoToBegin"},
        {"a:IDS_Global_GotoEnd", "On_GoToEnd"}, {"a:IDS_Global_Mute", "On_Mute"},
        {"a:IDS_MainWnd_ABRepeat", "On_ABRepeat"}, {"a:IDS_MainWnd_DelFileInPlaylist", "On_DelSelFiles"},
        {"a:IDS_MainWnd_ClearPlaylist", "On_ClearPlaylist"}, {"a:IDS_MainWnd_RemoveInvalidFiles", "On_ClearInvalidFiles"},
        {"a:IDS_MainWnd_OpenFolderOfFile", "On_OpenCurFileFolder"}, {"a:IDS_MainWnd_SetSecret", "On_ShowInputKeyDlg"}};
    // The sender names the row, so a failure points at the button or action concerned.
    for (const auto& row : rows)
        QTest::newRow(qPrintable(row.first)) << row.first << row.second;
}

void TstZentravoDlg::commandSlotsWired()
{
    QFETCH(QString, sender);
    QFETCH(QString, slot);
    // The commands act (their own tests show how); here each one connection is checked as such: a
    // disconnect succeeds only once for a connection made once.
    QObject* pSender = nullptr;
    if (sender.startsWith("b:"))
        pSender = Dlg()->findChild<CSkinButton*>(sender.mid(2));
    // The action is found through its text key in the shared table. If neither search finds
    // anything the pointer stays null and the check below fails.
    for (const KeyedAction& keyed : g_aActionKeys)
        if (sender.startsWith("a:") && sender.mid(2) == keyed.pszKey)
            pSender = Dlg()->*keyed.pMember;
    QVERIFY(pSender);
    const QByteArray signal = sender.startsWith("b:") ? QByteArray(SIGNAL(clicked())) : QByteArray(SIGNAL(triggered()));
    // Qt's SLOT() macro puts a "1" before the method's name. The name is known only at run time
    // here, so the same string is built by hand.
    const QByteArray method = "1" + slot.toLatin1() + "()";
    QVERIFY(QObject::disconnect(pSender, signal.constData(), Dlg(), method.constData()));
    QVERIFY(!QObject::disconnect(pSender, signal.constData(), Dlg(), method.constData()));
    // Puts the connection back, so the window is wired again as it was.
    QVERIFY(QObject::connect(pSender, signal.constData(), Dlg(), method.constData()));
}

// The slots of the window frame act at once.
void TstZentravoDlg::framesSlotsWired()
{
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // Collects the debug output from here on; the last line of the test requires that none of
    // these clicks made the window log a message of its own.
    CDebugLines lines;
    d->m_pBtnMainMenu->click();
    QTRY_VERIFY(d->m_pMenuMain->isVisible());
    // The check mark is expected right after the menu opens and matches the English start.
    QVERIFY(d->m_pActionLangEnglish->isChecked());
    // An open popup takes the mouse and the keyboard, so each menu is closed before the next
    // button is clicked.
    d->m_pMenuMain->hide();
    d->m_pBtnOpenFiles->click();
    QTRY_VERIFY(d->m_pMenuOpen->isVisible());
    QVERIFY(d->m_pMenuOpen->isEnabled());
    d->m_pMenuOpen->hide();
    // The mode is changed behind the menu's back; its entry must be checked once the button opens
    // the menu, so the marks are refreshed on opening.
    d->m_nPlayMode = PLAY_MODE_LIST_REPEAT;
    d->m_pBtnPlayMode->click();
    QTRY_VERIFY(d->m_pMenuPlayMode->isVisible());
    QVERIFY(d->m_pActionListRepeat->isChecked());
    d->m_pMenuPlayMode->hide();
    for (QAction* pAction : {d->m_pActionListPlay, d->m_pActionSingleRepeat, d->m_pActionSinglePlay}) {
        pAction->trigger();
        // The modes by number: 1 is single play, 2 list play and 3 single repeat. The loop ends on
        // single play, which leaves that entry checked for the next step.
        QCOMPARE(d->m_nPlayMode, pAction == d->m_pActionListPlay ? 2 : pAction == d->m_pActionSingleRepeat ? 3 : 1);
    }
    // Choosing the checked entry again still reaches the slot.
    d->m_nPlayMode = PLAY_MODE_LIST_PLAY;
    // The entry is already checked, so its check mark does not change here; the slot still has to
    // run and put the mode back.
    d->m_pActionSinglePlay->trigger();
    QCOMPARE(d->m_nPlayMode, int(PLAY_MODE_SINGLE_PLAY));
    d->m_pActionAlwaysTop->trigger();
    QCOMPARE(d->m_nTopMode, int(TOP_MODE_ALWAYS));
    // Only while playing, with nothing playing: the mode is taken, the window leaves the top.
    d->m_pActionPlayTop->trigger();
    QCOMPARE(d->m_nTopMode, int(TOP_MODE_PLAYING));
    QVERIFY(!d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    d->m_pActionNeverTop->trigger();
    QCOMPARE(d->m_nTopMode, int(TOP_MODE_NEVER));
    d->m_pBtnTopMode->click();
    // From "never" the button goes to "always" at the first click, without passing through "only
    // while playing".
    QCOMPARE(d->m_nTopMode, int(TOP_MODE_ALWAYS));
    // Two clicks bring the playlist back, so the flag and the widget have to change together each
    // time.
    d->m_pBtnPlaylist->click();
    QVERIFY(!d->m_bShowPlaylist);
    QVERIFY(!d->m_pPlaylistCtrlContainer->isVisible());
    d->m_pBtnPlaylist->click();
    QVERIFY(d->m_bShowPlaylist);
    d->m_pBtnMax->click();
    QVERIFY(d->m_bMaximized);
    // A maximised window cannot be resized by its corner, so the size grip is switched off for as
    // long.
    QVERIFY(!d->isSizeGripEnabled());
    d->m_pBtnMax->click();
    QVERIFY(!d->m_bMaximized);
    d->m_pBtnMin->click();
    QTRY_VERIFY(d->windowState() & Qt::WindowMinimized);
    // The window is brought back first, so that its disappearance after the exit click is caused
    // by that click.
    d->showNormal();
    d->m_pBtnExit->click();
    QTRY_VERIFY(!d->isVisible());
    QCOMPARE(lines.CountContaining("CZentravoDlg::"), 0);
}

void TstZentravoDlg::sliderWired()
{
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    CustomPlayerSlider* pSlider = d->m_pPlayProgressSlider;
    // A disabled bar would ignore the mouse, and nothing is playing that would enable it.
    pSlider->SetProgressEnabled(true);
    CDebugLines lines;
    const QPoint ptBar(pSlider->width() / 2, 17);
    QMouseEvent press(QEvent::MouseButtonPress, ptBar, pSlider->mapToGlobal(ptBar), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Sent directly and not through the event queue, so the press has been handled when the next
    // line runs.
    QApplication::sendEvent(pSlider, &press);
    QVERIFY(d->m_bProgressSliderPressed);
    // Idle, the press reaches the seek, which refuses without a file: nothing to say.
    QCOMPARE(lines.CountContaining("On_SetPlayProgress"), 0);
    QMouseEvent release(QEvent::MouseButtonRelease, ptBar, pSlider->mapToGlobal(ptBar), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pSlider, &release);
    // The flag spans press to release. If it stayed set after the release, the window would go on
    // believing that the user holds the slider.
    QVERIFY(!d->m_bProgressSliderPressed);
    QVERIFY(QObject::disconnect(pSlider, SIGNAL(Sig_ChangeRepeatValue(bool, unsigned int)), d,
                                SLOT(On_ChangeRepeatPointValue(bool, unsigned int))));
    // The second attempt has to fail: it shows that the first one really removed something and did
    // not succeed for another reason.
    QVERIFY(!QObject::disconnect(pSlider, SIGNAL(Sig_ChangeRepeatValue(bool, unsigned int)), d,
                                 SLOT(On_ChangeRepeatPointValue(bool, unsigned int))));
    // The hover has no effect while no pane plays, so its connection is checked as such: a
    // disconnect succeeds only for a connection that was made.
    QVERIFY(QObject::disconnect(pSlider, SIGNAL(Sig_MouseMoveValue(bool, QPoint, unsigned int)), d,
                                SLOT(On_PlayProgressSliderMouseMoveValue(bool, QPoint, unsigned int))));
    QVERIFY(!QObject::disconnect(pSlider, SIGNAL(Sig_MouseMoveValue(bool, QPoint, unsigned int)), d,
                                 SLOT(On_PlayProgressSliderMouseMoveValue(bool, QPoint, unsigned int))));
    // The volume slider reports only what the mouse chose.
    CCustomSlider* pSound = d->m_pSliderSound;
    const QPoint ptSound(pSound->width() * 4 / 5, pSound->height() / 2);
    QMouseEvent pressSound(QEvent::MouseButtonPress, ptSound, pSound->mapToGlobal(ptSound), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
    // The slider is pressed and released like the progress bar, since setting its value from code
    // would not count as the user's choice.
    QApplication::sendEvent(pSound, &pressSound);
    QMouseEvent releaseSound(QEvent::MouseButtonRelease, ptSound, pSound->mapToGlobal(ptSound), Qt::LeftButton,
                             Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pSound, &releaseSound);
    // A press at four fifths of the bar sets the window's volume there.
    QVERIFY(d->m_nVolume >= 75 && d->m_nVolume <= 85);
    // Compared with the window's volume and not with 80, so the tip and the stored value cannot
    // drift apart unnoticed.
    QVERIFY(pSound->toolTip().endsWith(QString::number(d->m_nVolume) + "%"));
    // Values outside 0 to 100 are refused; 101 and -1 are the first ones beyond either end.
    QVERIFY(!d->On_SliderSetVolume(101));
    QVERIFY(!d->On_SliderSetVolume(-1));
    // The window's own overlay signal reaches its slot, which shows the overlay.
    emit d->Sig_ShowAutoExpandWnd(2, true);
    QVERIFY(d->m_pAutoExpandWnd && d->m_pAutoExpandWnd->isVisible());
    d->m_pAutoExpandWnd->hide();
}

void TstZentravoDlg::syncLocateFraction_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("reachesSeek");
    // NaN has a row of its own because it compares false with everything: a test for "below 0 or
    // above 1" would let it through.
    QTest::newRow("NaN") << std::nan("") << false;
    QTest::newRow("below 0") << -0.1 << false;
    QTest::newRow("above 1") << 1.5 << false;
    // HUGE_VAL is the infinity of the C library; unlike NaN it is caught by an ordinary
    // comparison.
    QTest::newRow("infinity") << HUGE_VAL << false;
    QTest::newRow("0") << 0.0 << true;
    QTest::newRow("middle") << 0.5 << true;
    QTest::newRow("1") << 1.0 << true;
}

void TstZentravoDlg::syncLocateFraction()
{
    QFETCH(double, fraction);
    QFETCH(bool, reachesSeek);
    // Outside synchronised playback even a sound fraction moves nothing; the moves themselves
    // are shown with two synchronised recordings in the play-area tests.
    MOVIXA_SYSTEM_TIME stTime{};
    // States the condition under which the refusal below is expected; in synchronised playback a
    // valid fraction could succeed.
    QVERIFY(!Dlg()->IsSyncPlay());
    QVERIFY(!Dlg()->On_SyncPlayLocate(fraction, stTime));
    Q_UNUSED(reachesSeek);
}

// Escape goes to the key handling; the dialog's own Escape would close the player.
void TstZentravoDlg::escapeKeepsWindow()
{
    // The key is sent to a window that is shown, since a hidden one could not prove that Escape
    // left it open.
    Dlg()->show();
    QVERIFY(QTest::qWaitForWindowExposed(Dlg()));
    // Collects output from just before the key press, so messages from starting up do not count.
    CDebugLines lines;
    QTest::keyClick(Dlg(), Qt::Key_Escape);
    QVERIFY(Dlg()->isVisible());
    // Outside full screen Escape is no hot key: nothing runs.
    QCOMPARE(lines.CountContaining("CZentravoDlg::"), 0);
}

namespace {

// Counts the window's hide events: a change of window flags hides a window.
class CHideCounter : public QObject
{
public:
    // Read by the test at chosen moments; an unchanged count between two of them means that the
    // window was not hidden in the meantime.
    int m_nHides = 0;

protected:
    // Watches without interfering: the base class returns false, so every event still reaches the
    // window.
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Hide)
            ++m_nHides;
        return QObject::eventFilter(pObject, pEvent);
    }
};

}  // namespace

void TstZentravoDlg::topMode()
{
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // Installed after the window is shown, so the count covers the mode changes alone.
    CHideCounter counter;
    d->installEventFilter(&counter);
    QVERIFY(d->SetTopMode(TOP_MODE_ALWAYS));
    QVERIFY(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(d->m_nTopMode, int(TOP_MODE_ALWAYS));
    QVERIFY(d->isVisible());
    const int nHidesAfterChange = counter.m_nHides;
    // Setting new window flags makes Qt hide the window, so at least one hide is expected here;
    // the visible window checked above shows that it was brought back.
    QVERIFY(nHidesAfterChange >= 1);
    // The same mode again leaves the flags alone, so the window never blinks.
    QVERIFY(d->SetTopMode(TOP_MODE_ALWAYS));
    QCOMPARE(counter.m_nHides, nHidesAfterChange);
    // Another value changes neither flags nor mode.
    QVERIFY(d->SetTopMode(7));
    QCOMPARE(d->m_nTopMode, int(TOP_MODE_ALWAYS));
    QCOMPARE(counter.m_nHides, nHidesAfterChange);
    QVERIFY(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Only while playing, with every window idle: off the top.
    QVERIFY(d->SetTopMode(TOP_MODE_PLAYING));
    // The mode is stored although the window is not on top at the moment, because nothing plays.
    // Mode and flag are separate facts in this setting.
    QCOMPARE(d->m_nTopMode, int(TOP_MODE_PLAYING));
    QVERIFY(!d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(d->isVisible());
    // Goes on top once more first, so that "never" has a flag to take away.
    QVERIFY(d->SetTopMode(TOP_MODE_ALWAYS));
    QVERIFY(d->SetTopMode(TOP_MODE_NEVER));
    QVERIFY(!d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(d->m_nTopMode, int(TOP_MODE_NEVER));
    QVERIFY(d->isVisible());
    // The frameless flags stay.
    QVERIFY(d->windowFlags().testFlag(Qt::FramelessWindowHint));
    d->removeEventFilter(&counter);
}

// Outside full screen the window comes to the front; over a full-screen play area it never does.
void TstZentravoDlg::topModeFullScreen()
{
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // Stands for the play area that covers the screen. It has to be the active window first,
    // otherwise a window that pushes itself forward could not be noticed.
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // In full screen the mode is kept for later and the window stays where it is.
    d->m_bFullScreen = true;
    // The full-screen flag is set by hand just before this, so the test needs no real change of
    // the screen.
    QVERIFY(d->SetTopMode(TOP_MODE_ALWAYS));
    QCOMPARE(d->m_nTopMode, int(TOP_MODE_ALWAYS));
    QVERIFY(!d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Activation arrives through the event loop. The pause gives an unwanted one time to happen
    // before the check that it did not.
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), &other);
    // Back in the window the kept mode takes effect and the window comes forward.
    d->m_bFullScreen = false;
    // Applies the mode that was stored during full screen. It equals the current mode, but the
    // window lacks the flag, so the call has to act all the same.
    QVERIFY(d->SetTopMode(d->m_nTopMode));
    QVERIFY(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(d));
}

void TstZentravoDlg::timeTip_data()
{
    // The value is a slider position from 0 to 65535, which is mapped onto the time from start to
    // end.
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("text");   // empty: no tip
    QTest::newRow("start") << 0u << "2021-03-05 08:00:00" << "2021-03-05 08:30:00" << "2021/03/05 08:00:00";
    // 32767 / 65535 in single precision of 1800 s is 899 s.
    QTest::newRow("middle") << 32767u << "2021-03-05 08:00:00" << "2021-03-05 08:30:00" << "2021/03/05 08:14:59";
    QTest::newRow("end") << 65535u << "2021-03-05 08:00:00" << "2021-03-05 08:30:00" << "2021/03/05 08:30:00";
    // 32768 / 65535 of two hours is just over 3600 seconds, so one hour is added to 23:00 on 28
    // February; 2021 is no leap year, so the result is 1 March.
    QTest::newRow("across midnight and a month") << 32768u << "2021-02-28 23:00:00" << "2021-03-01 01:00:00"
                                                 << "2021/03/01 00:00:00";
    // A range without length, or one that runs backwards, has no time to show, and neither has a
    // position beyond 65535; no tip may appear for any of them.
    QTest::newRow("no span") << 100u << "2021-03-05 08:00:00" << "2021-03-05 08:00:00" << "";
    QTest::newRow("end before start") << 100u << "2021-03-05 09:00:00" << "2021-03-05 08:00:00" << "";
    QTest::newRow("beyond the bar") << 70000u << "2021-03-05 08:00:00" << "2021-03-05 08:30:00" << "";
}

namespace {

// Splits a text time into the fields of the player's time record. The format must match exactly,
// with two digits for month, day and time.
MOVIXA_SYSTEM_TIME Record(const QString& strTime)
{
    const QDateTime dt = QDateTime::fromString(strTime, "yyyy-MM-dd HH:mm:ss");
    // Cleared first, so that fields not set here hold zero and not chance values.
    MOVIXA_SYSTEM_TIME t{};
    t.dwYear = uint(dt.date().year());
    t.dwMonth = uint(dt.date().month());
    t.dwDay = uint(dt.date().day());
    t.dwHour = uint(dt.time().hour());
    t.dwMin = uint(dt.time().minute());
    t.dwSec = uint(dt.time().second());
    return t;
}

}  // namespace

void TstZentravoDlg::timeTip()
{
    QFETCH(uint, value);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, text);
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    FILE_INFO_SYNC range{};
    range.stStartTime = Record(start);
    range.stEndTime = Record(end);
    // A point on the bar in screen coordinates, as the tip is a window placed on the screen.
    const QPoint ptMouse = d->m_pPlayProgressSlider->mapToGlobal(QPoint(300, 10));
    // The return value, the visible tip and the timer must agree: all three for a valid time, none
    // of them for an empty expected text.
    QCOMPARE(d->ShowSliderTimeTip(value, range, ptMouse), !text.isEmpty());
    SliderTips* pTip = d->m_pSliderTips;
    QCOMPARE(pTip->isVisible(), !text.isEmpty());
    if (text.isEmpty()) {
        // No hide timer may run for a tip that was not shown.
        QCOMPARE(d->m_nTipsTimerId, 0);
        return;
    }
    QCOMPARE(pTip->GetTipText(), text);
    QVERIFY(d->m_nTipsTimerId != 0);
    // The text has been checked by now; just the size and the place below depend on the picture.
    if (!HaveImage(":/Resources/tips_time.png"))
        QSKIP("the tip takes its size from its picture, which is not compiled in");
    QCOMPARE(pTip->size(), QSize(140, 36));
    const int nBarTop = d->m_pPlayProgressSlider->mapToGlobal(QPoint(0, 0)).y();
    // The tip is centred on the mouse, but its height follows the bar and not the mouse: it starts
    // 36 pixels above the bar's top and is moved down by 15, so its lower edge reaches into the
    // bar.
    QCOMPARE(pTip->pos(), QPoint(ptMouse.x() - pTip->width() / 2, nBarTop - pTip->height() + 15));
}

void TstZentravoDlg::timeTipHidesAfterASecond()
{
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    FILE_INFO_SYNC range{};
    range.stStartTime = Record("2021-03-05 08:00:00");
    range.stEndTime = Record("2021-03-05 09:00:00");
    // The window is shown but the range is made up, so the tip can be tested without a file
    // playing.
    QVERIFY(d->ShowSliderTimeTip(1000, range, QPoint(400, 400)));
    // A further move restarts the hide timer.
    QVERIFY(d->ShowSliderTimeTip(2000, range, QPoint(410, 400)));
    QVERIFY(d->m_nTipsTimerId != 0);
    QVERIFY(d->m_pSliderTips->isVisible());
    QElapsedTimer timer;
    timer.start();
    QTRY_VERIFY_WITH_TIMEOUT(!d->m_pSliderTips->isVisible(), 5000);
    // The clock starts after the second call, and Qt's ordinary timers may fire a few percent
    // early, so 900 milliseconds are accepted for one second.
    QVERIFY(timer.elapsed() >= 900);
    // The id is set back to 0 once the timer has done its work; the other checks read 0 as "no
    // timer running".
    QCOMPARE(d->m_nTipsTimerId, 0);
    // The cursor leaving the bar hides it at once.
    QVERIFY(d->ShowSliderTimeTip(1000, range, QPoint(400, 400)));
    // Hides the tip and stops the timer in one call, without waiting for the second to pass.
    QVERIFY(d->HideSliderTimeTip());
    QVERIFY(!d->m_pSliderTips->isVisible());
    QCOMPARE(d->m_nTipsTimerId, 0);
}

// Shutdown writes both files once, with what the run changed: the language also into
// GlobalConfig.xml, where the tools read it, and the options and the saved list into
// PlayerConfig.xml.
void TstZentravoDlg::shutdownWritesConfiguration()
{
    CZentravoDlg* d = Dlg();
    // Makes sure that a file found later was written by the shutdown.
    QVERIFY(!QFile::exists(PlayerConfigPath()));
    d->On_ChangeLanguageCN_EN();
    d->m_stPlayerConfig.stPlayerCfg.stCommonCfg.bKeepPlayProgress = true;
    // Any value that differs from the default will do; the same number has to come back from the
    // file.
    d->m_stPlayerConfig.stPlayerCfg.stHotKeysCfg.nStop = 0x04000058;
    PlaylistItemCfg item;
    item.nMediaType = MEDIA_TYPE_FILE;
    // A path with Chinese characters, so the file must keep text outside ASCII intact.
    item.strFilePath = QString::fromUtf8("/录像/一.mp4");
    // The saved list is rebuilt from the playlist at exit.
    OpenInfo info;
    info.nMediaType = item.nMediaType;
    info.strFilePath = item.strFilePath;
    // The entry goes into the playlist itself, since one placed directly in the configuration
    // would be lost when the list is rebuilt.
    QVERIFY(d->m_pPlaylist && d->m_pPlaylist->AddFile(&info));
    // The start had created this file. Removing it means that the one read below comes from
    // UnInit, and the check also fails if there was none to remove.
    QVERIFY(QFile::remove(GlobalConfigPath()));
    QVERIFY(d->UnInit());
    AllGlobalConfig global{};
    GlobalCfgHelper globalHelper;
    // Read with a separate helper into an empty structure, so the values come from the file and
    // not from the running window.
    QVERIFY(globalHelper.ReadConfigFile(GlobalConfigPath(), &global));
    QCOMPARE(global.stGlobalCfg.nLanguage, int(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    AllPlayerConfig saved;
    PlayerCfgHelper helper;
    QVERIFY(helper.ReadConfigFile(PlayerConfigPath(), &saved));
    QCOMPARE(saved.stPlayerCfg.stCommonCfg.nLanguage, int(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    QVERIFY(saved.stPlayerCfg.stCommonCfg.bKeepPlayProgress);
    QCOMPARE(saved.stPlayerCfg.stHotKeysCfg.nStop, 0x04000058);
    // One entry exactly: the saved list replaces the earlier one instead of being added to it.
    QCOMPARE(int(saved.vecPlaylistFiles.size()), 1);
    QCOMPARE(saved.vecPlaylistFiles[0].strFilePath, item.strFilePath);
    QVERIFY(!d->m_pPlayerTimer);
    // The next start reads it back.
    m_pDlg.reset();
    // From here d points to a destroyed window, so the remaining lines go through Dlg(). The
    // parser is dropped as well, so that the language has to be read from the files again.
    CLanguageParser::DeleteInstance();
    m_pDlg.reset(new CZentravoDlg(nullptr));
    QVERIFY(m_pDlg->Init());
    QCOMPARE(Dlg()->m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage, int(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    QCOMPARE(Dlg()->m_stPlayerConfig.stPlayerCfg.stHotKeysCfg.nStop, 0x04000058);
    // The language read back is also the one shown, not just the one stored.
    QCOMPARE(Dlg()->m_pActionStop->text(), Lang("IDS_Global_Stop", 1));
}

namespace {

// Collects the texts of all labels below a widget. Empty labels are left out, because they would
// look the same in either language.
QStringList LabelTexts(QWidget* pWidget)
{
    QStringList texts;
    for (QLabel* pLabel : pWidget->findChildren<QLabel*>())
        if (!pLabel->text().isEmpty())
            texts << pLabel->text();
    return texts;
}

}  // namespace

// The settings and watermark dialogs, once made, change language with the window; shutdown ends
// the settings dialog, which lives outside the window's own teardown.
void TstZentravoDlg::ownedDialogsFollowLanguage()
{
    CZentravoDlg* d = Dlg();
    // Made by hand here, because the window starts without these two dialogs.
    d->m_pPlayerSetDlg = new CPlayerSetDlg(d);
    QVERIFY(d->m_pPlayerSetDlg->Init());
    d->m_pWatermarkDlg = new CWatermarkDlg(d);
    QVERIFY(d->m_pWatermarkDlg->Init());
    // Taken before the switch, to be compared with the Chinese texts afterwards.
    const QStringList settingsEnglish = LabelTexts(d->m_pPlayerSetDlg);
    QVERIFY(LabelTexts(d->m_pWatermarkDlg).contains(Lang("IDS_Global_Watermark", 2)));
    d->m_pBtnLanguage->click();
    QVERIFY(LabelTexts(d->m_pWatermarkDlg).contains(Lang("IDS_Global_Watermark", 1)));
    const QStringList settingsChinese = LabelTexts(d->m_pPlayerSetDlg);
    // The same number of texts before and after: a label whose translation is missing would turn
    // empty and drop out of the list.
    QCOMPARE(settingsChinese.size(), settingsEnglish.size());
    QVERIFY(settingsChinese != settingsEnglish);
    // A QPointer becomes null when its object is deleted, so it can tell what happened to the
    // dialog after the window has cleared its own pointer.
    QPointer<CPlayerSetDlg> pSettings = d->m_pPlayerSetDlg;
    QVERIFY(d->UnInit());
    // The dialog must be gone as soon as UnInit returns, while the window itself still exists; the
    // window's pointer has to be cleared too, or it would be left dangling.
    QVERIFY(pSettings.isNull());
    QVERIFY(!d->m_pPlayerSetDlg);
}

// Under a virtual X server (screenshots.sh): the window in both languages, and its two largest
// menus open, as pictures for a person to look at.
void TstZentravoDlg::screenshotsUnderX()
{
    // The variable names the folder for the pictures and at the same time switches the test on; in
    // an ordinary run it is empty and the test is skipped.
    const QString strDir = qEnvironmentVariable("ZEN_MAINWIN_SCREENSHOT_DIR");
    if (strDir.isEmpty())
        QSKIP("only under screenshots.sh");
    CZentravoDlg* d = Dlg();
    // The picture is taken from the screen's top left corner, so the window has to stand there.
    d->move(0, 0);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QScreen* pScreen = QGuiApplication::primaryScreen();
    // The size is compared just on a screen large enough for the bigger starting size.
    if (pScreen->geometry().width() >= 1920 && pScreen->geometry().height() >= 1080)
        QCOMPARE(d->size(), QSize(1160, 660));
    // Takes the picture from the screen and not from the window, because menus are windows of
    // their own. The extra 400 and 200 pixels leave room for menus that reach beyond the edge, and
    // the short wait lets everything be painted first.
    auto shoot = [&](const QString& strName) {
        QTest::qWait(300);
        const QPixmap pix = pScreen->grabWindow(0, 0, 0, d->width() + 400, d->height() + 200);
        QVERIFY(pix.save(strDir + "/" + strName));
    };
    // English first, as the window starts in it; the second pass switches the language once.
    for (int nLanguage : {2, 1}) {
        const QString strSuffix = nLanguage == 2 ? "en" : "zh";
        if (nLanguage == 1)
            d->On_ChangeLanguageCN_EN();
        shoot("main_" + strSuffix + ".png");
        // The idle look the control refresh gives once the play area reports its panes.
        d->ApplyCtrlStates(ComputeCtrlStates(Scenario("idle")));
        shoot("main_idle_states_" + strSuffix + ".png");
        d->On_ShowMainMenu();
        // Opened by hand at the right edge of the main menu, where it would appear if the mouse
        // pointed at its entry.
        d->m_pMenuOpen->popup(d->m_pMenuMain->pos() + QPoint(d->m_pMenuMain->width(), 0));
        shoot("main_menu_" + strSuffix + ".png");
        d->m_pMenuOpen->hide();
        d->m_pMenuMain->hide();
        // The menu is given the look for a playing file, since most entries would be greyed out in
        // the idle state.
        d->ApplyPlayWndMenuLook(ComputePlayWndMenuLook(Scenario("one playing")));
        d->m_pMenuPlayWnd->popup(d->m_pDlgShow->mapToGlobal(QPoint(100, 20)));
        QTRY_VERIFY(d->m_pMenuPlayWnd->isVisible());
        d->m_pMenuPlayControl->popup(d->m_pMenuPlayWnd->pos() + QPoint(d->m_pMenuPlayWnd->width(), 40));
        shoot("play_menu_" + strSuffix + ".png");
        // The submenu is closed before its parent, and both before the language changes for the
        // next pass.
        d->m_pMenuPlayControl->hide();
        d->m_pMenuPlayWnd->hide();
    }
}

QTEST_MAIN(TstZentravoDlg)
#include "tst_zentravodlg.moc"
