// The main window around the real play area: its place in the tree, the play area's signals
// reaching the window's slots, the controls refreshed from real windows playing fixtures, stay on
// top while playing, shutdown, and pictures of the window with four windows playing.
#include "MainWndTestSupport.h"
#include "PlayAreaTestSupport.h"
#include "RtspPeer.h"

#include "CustomPlayerSlider.h"
#include "DlgShow.h"
#include "LanguageParser.h"
#include "PlayWnd.h"
#include "PlayerCfgHelper.h"
#include "SkinButton.h"
#include "StartPageWnd.h"
#include "TextLabel.h"
#include "ZentravoDlg.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLibraryInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const char* const g_apStateButtons[] = {
    "m_pBtnSyncPlay", "m_pBtnLastFrame", "m_pBtnNextFrame", "m_pBtnSlow", "m_pBtnFast", "m_pBtnReversePlay",
    "m_pBtnTopMode", "m_pBtnPartZoom", "m_pBtnCapPic", "m_pBtnConCapPic", "m_pBtnFullScreen",
    "m_pBtnPlayOrPause", "m_pBtnStop"};

// The centre pixel a button paints against the one of its strip's first row.
bool ShowsPicture(CSkinButton* pButton, const QString& strPicture)
{
    const QImage strip(strPicture);
    if (strip.isNull())
        return false;
    const QImage shown = pButton->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage row = strip.copy(0, 0, pButton->width(), pButton->height()).convertToFormat(QImage::Format_ARGB32);
    const QPoint pt(pButton->width() / 2, pButton->height() / 2);
    return shown.pixel(pt) == row.pixel(pt);
}

StartPageWnd* StartPage(CDlgShow* pArea)
{
    return pArea->findChild<StartPageWnd*>();
}

}  // namespace

class TstMainWndPlayArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playAreaInTree();
    void connectionsReachSlots_data();
    void connectionsReachSlots();
    void ctrlStatusRefreshes();
    void rightPressPopsMenu_data();
    void rightPressPopsMenu();
    void startPagePressReachesWindow();
    void mouseMoveConnected();
    void topLevelChangedRaisesBars();
    void connectSignalsAnswer();
    void ctrlStatesFromWindows_data();
    void ctrlStatesFromWindows();
    void topModeFollowsPlaying();
    void pictureOptionsReachSelectedWindow();
    void fileIndexRefreshesSelectedOnly();
    void captureZoomAndProportion();
    void selectionRefreshesAtOnce();
    void startPageFollowsLanguage();
    void shutdownWritesOnce();
    void screenshotsUnderX();

private:
    CZentravoDlg* Dlg() { return m_pDlg.get(); }
    CDlgShow* Area() { return m_pDlg->m_pDlgShow; }
    QString Lang(const char* pszKey, int nLanguage) const
    {
        const auto texts = m_mapTexts.value(QString::fromLatin1(pszKey));
        return nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED ? texts.second : texts.first;
    }
    bool Setup(const QString& strScenario);

    QMap<QString, QPair<QString, QString>> m_mapTexts;
    std::unique_ptr<CZentravoDlg> m_pDlg;
    std::unique_ptr<CRtspPeer> m_pPeer;
    QTemporaryDir m_home;
};

void TstMainWndPlayArea::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    m_mapTexts = ReadLanguageTable();
    QVERIFY(m_mapTexts.size() > 300);
    QVERIFY2(OwnConfigFolder(), "the test program's folder must be its own and writable");
    QVERIFY(QFile::exists(Fixture("h264_gop50.mp4")));
}

void TstMainWndPlayArea::init()
{
    m_pDlg = NewEnglishWindow<CZentravoDlg>();
    QVERIFY(m_pDlg);
}

void TstMainWndPlayArea::cleanup()
{
    m_pDlg.reset();
    if (m_pPeer)
        m_pPeer->Stop();
    m_pPeer.reset();
    CLanguageParser::DeleteInstance();
    QFile::remove(GlobalConfigPath());
    QFile::remove(PlayerConfigPath());
}

// Between the status bar and the control bar, taking what they leave: at 1160 x 660 the main
// column is 909 wide and 624 high, so the play area is 909 x 512 at (0, 36) in it.
void TstMainWndPlayArea::playAreaInTree()
{
    CDlgShow* pArea = Area();
    QVERIFY(pArea);
    QCOMPARE(pArea->objectName(), QString("m_pDlgShow"));
    QCOMPARE(pArea->parentWidget(), Dlg()->m_pMainWndContainer);
    QCOMPARE(pArea->focusPolicy(), Qt::NoFocus);
    QCOMPARE(Dlg()->verticalLayout_3->indexOf(pArea), 1);
    QCOMPARE(Dlg()->verticalLayout_3->count(), 3);
    QVERIFY(!Dlg()->findChild<QWidget*>("m_pDlgShowPlace"));
    // The play area asks the window for its volume key's text.
    QCOMPARE(pArea->GetVolumeUpHotKeyText(), Dlg()->GetVolumeUpHotKeyText());
    Dlg()->resize(1160, 660);
    Dlg()->show();
    QVERIFY(QTest::qWaitForWindowExposed(Dlg()));
    QTRY_COMPARE(Dlg()->size(), QSize(1160, 660));
    QCOMPARE(Dlg()->m_pMainWndContainer->size(), QSize(909, 624));
    QCOMPARE(pArea->geometry(), QRect(0, 36, 909, 512));
    QCOMPARE(Dlg()->m_pCtrlBarContainer->y(), 36 + 512 + 1);
    // Idle with one window laid out, the start page covers the whole play area.
    StartPageWnd* pStart = StartPage(pArea);
    QVERIFY(pStart);
    QTRY_VERIFY(pStart->isVisible());
    QCOMPARE(pStart->geometry(), QRect(QPoint(0, 0), pArea->size()));
}

// The play area's full-screen hot key and a double click on its only window take the window into
// full screen while a window plays, and do nothing, silently, while none does.
void TstMainWndPlayArea::connectionsReachSlots_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<bool>("playing");
    QTest::newRow("Sig_KeyPressEvent, playing") << "Sig_KeyPressEvent" << true;
    QTest::newRow("Sig_KeyPressEvent, idle") << "Sig_KeyPressEvent" << false;
    QTest::newRow("Sig_DbClickPlayWnd, playing") << "Sig_DbClickPlayWnd" << true;
    QTest::newRow("Sig_DbClickPlayWnd, idle") << "Sig_DbClickPlayWnd" << false;
}

void TstMainWndPlayArea::connectionsReachSlots()
{
    QFETCH(QString, signal);
    QFETCH(bool, playing);
    CDlgShow* pArea = Area();
    CZentravoDlg* d = Dlg();
    d->show();   // full screen is asked for only over a visible play area
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QCOMPARE(pArea->GetPlayWndNum(), 1);
    if (playing)
        QVERIFY(OpenAndPlay(pArea, 0, Fixture("h264_gop50.mp4")));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);   // the full-screen hot key
    CDebugLines lines;
    if (signal == "Sig_KeyPressEvent")
        emit pArea->Sig_KeyPressEvent(&key);
    else
        emit pArea->Sig_DbClickPlayWnd(0);
    QCOMPARE(d->m_bFullScreen, playing);
    QCOMPARE(pArea->isWindow(), playing);
    QCOMPARE(lines.CountContaining("CZentravoDlg::"), 0);
    if (playing) {
        QVERIFY(d->On_FullScreen());
        QVERIFY(!pArea->isWindow());
        QCOMPARE(pArea->parentWidget(), d->m_pMainWndContainer);
    }
}

// The play area's refresh request recomputes every control from the windows.
void TstMainWndPlayArea::ctrlStatusRefreshes()
{
    CZentravoDlg* d = Dlg();
    d->m_pBtnStop->setEnabled(true);
    d->m_pBtnSyncPlay->SetSelected(true);
    d->m_pPlayProgressSlider->SetProgressEnabled(true);
    d->m_pLabelPlayedTime->setText("00:01:02");
    d->m_pLabelPlayState->setText("-");
    emit Area()->Sig_UpdateCtrlStatus();
    QVERIFY(!d->m_pBtnStop->isEnabled());
    QVERIFY(!d->m_pBtnSyncPlay->IsSelected());
    QVERIFY(!d->m_pPlayProgressSlider->IsProgressEnabled());
    QCOMPARE(d->m_pLabelPlayedTime->text(), QString("00:00:00"));
    QCOMPARE(d->m_pLabelPlayState->text(), Lang("IDS_MainWnd_Ready", 2));
}

// Only a right press inside the visible play area pops up the play-window menu.
void TstMainWndPlayArea::rightPressPopsMenu_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("areaVisible");
    QTest::addColumn<bool>("pops");
    QTest::newRow("right inside") << int(Qt::RightButton) << true << true << true;
    QTest::newRow("left inside") << int(Qt::LeftButton) << true << true << false;
    QTest::newRow("middle inside") << int(Qt::MiddleButton) << true << true << false;
    QTest::newRow("right on the control bar") << int(Qt::RightButton) << false << true << false;
    QTest::newRow("right, area hidden") << int(Qt::RightButton) << true << false << false;
}

void TstMainWndPlayArea::rightPressPopsMenu()
{
    QFETCH(int, button);
    QFETCH(bool, inside);
    QFETCH(bool, areaVisible);
    QFETCH(bool, pops);
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    CDlgShow* pArea = Area();
    const QPoint ptGlobal = inside ? pArea->mapToGlobal(QPoint(40, 40))
                                   : d->m_pCtrlBarContainer->mapToGlobal(QPoint(40, 40));
    if (!areaVisible)
        pArea->hide();
    QMouseEvent press(QEvent::MouseButtonPress, pArea->mapFromGlobal(ptGlobal), ptGlobal, Qt::MouseButton(button),
                      Qt::MouseButton(button), Qt::NoModifier);
    emit pArea->Sig_MousePressEvent(&press);
    if (pops) {
        QTRY_VERIFY(d->m_pMenuPlayWnd->isVisible());
        // Idle: nothing to stop, the open menu usable.
        QVERIFY(!d->m_pActionStop->isEnabled());
        QVERIFY(d->m_pMenuOpen->isEnabled());
        QVERIFY(d->m_pActionLayout1->isChecked());
        d->m_pMenuPlayWnd->hide();
    } else {
        QTest::qWait(50);
        QVERIFY(!d->m_pMenuPlayWnd->isVisible());
    }
}

// The real road: a right click on the start page goes through the play area to the window.
void TstMainWndPlayArea::startPagePressReachesWindow()
{
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    StartPageWnd* pStart = StartPage(Area());
    QTRY_VERIFY(pStart->isVisible());
    QTest::mousePress(pStart, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
    QTRY_VERIFY(d->m_pMenuPlayWnd->isVisible());
    d->m_pMenuPlayWnd->hide();
    QTest::mouseRelease(pStart, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
}

// The move slot does nothing, so its connection is checked as such: a disconnect succeeds only
// for a connection that was made, and only once.
void TstMainWndPlayArea::mouseMoveConnected()
{
    QVERIFY(QObject::disconnect(Area(), SIGNAL(Sig_MouseMoveEvent(QMouseEvent*)), Dlg(),
                                SLOT(On_DlgShowMouseMoveEvent(QMouseEvent*))));
    QVERIFY(!QObject::disconnect(Area(), SIGNAL(Sig_MouseMoveEvent(QMouseEvent*)), Dlg(),
                                 SLOT(On_DlgShowMouseMoveEvent(QMouseEvent*))));
}

// In full screen the play area's top-level change brings both bars over it; outside it nothing
// moves.
void TstMainWndPlayArea::topLevelChangedRaisesBars()
{
    CZentravoDlg* d = Dlg();
    QWidget* pColumn = d->m_pMainWndContainer;
    auto order = [pColumn](QWidget* pWidget) { return pColumn->children().indexOf(pWidget); };
    d->m_pStatusBarContainer->lower();
    d->m_pCtrlBarContainer->lower();
    emit Area()->Sig_TopLevelChanged();
    QVERIFY(order(d->m_pCtrlBarContainer) < order(Area()));
    QVERIFY(order(d->m_pStatusBarContainer) < order(Area()));
    d->m_bFullScreen = true;
    emit Area()->Sig_TopLevelChanged();
    QVERIFY(order(d->m_pStatusBarContainer) > order(Area()));
    QVERIFY(order(d->m_pCtrlBarContainer) > order(d->m_pStatusBarContainer));
    d->m_bFullScreen = false;
}

// The wiring answers with its last connection, the play area's sound signal.
void TstMainWndPlayArea::connectSignalsAnswer()
{
    CZentravoDlg dlg(nullptr);
    QVERIFY(dlg.SetupUI(&dlg));
    dlg.InitMenus();
    QVERIFY(dlg.ConnectSignals());
    QVERIFY(QObject::disconnect(dlg.m_pDlgShow, SIGNAL(Sig_NetStreamStartSound(int)), &dlg,
                                SLOT(On_NetStreamStartSound(int))));
    QVERIFY(!QObject::disconnect(dlg.m_pDlgShow, SIGNAL(Sig_NetStreamStartSound(int)), &dlg,
                                 SLOT(On_NetStreamStartSound(int))));
}

// The windows of each scenario, opened and played through the play area.
bool TstMainWndPlayArea::Setup(const QString& strScenario)
{
    CDlgShow* pArea = Area();
    if (strScenario == "idle")
        return true;
    if (strScenario == "one playing" || strScenario == "paused")
        return OpenAndPlay(pArea, 0, Fixture("h264_gop50.mp4")) && (strScenario != "paused" || pArea->Pause());
    if (strScenario == "stream") {
        m_pPeer.reset(new CRtspPeer);
        if (!m_pPeer->Start({"--file", Fixture("sync_b.mp4")}, qEnvironmentVariable("ZEN_SOURCE_DIR")))
            return false;
        return OpenAndPlay(pArea, 0, QString("rtsp://127.0.0.1:%1/test").arg(m_pPeer->Port()), MEDIA_TYPE_URL);
    }
    if (strScenario == "synchronised") {
        return pArea->ChangePlayWndNum(4) && OpenAndPlay(pArea, 0, Fixture("sync_a.mp4"))
               && OpenAndPlay(pArea, 1, Fixture("sync_b.mp4")) && pArea->SyncPlay();
    }
    if (strScenario == "full grid") {
        if (!pArea->ChangePlayWndNum(16))
            return false;
        for (int i = 0; i < CDlgShow::kMaxPlayWnd; ++i)
            if (!OpenAndPlay(pArea, i, Fixture(i % 2 ? "h264_aac_ct.mp4" : "h264_gop50.mp4")))
                return false;
        return pArea->On_ChangeSelWnd(5);
    }
    return false;
}

void TstMainWndPlayArea::ctrlStatesFromWindows_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<int>("playState");
    QTest::addColumn<QString>("stateKey");
    QTest::addColumn<QString>("playTipKey");
    QTest::addColumn<int>("selIndex");
    QTest::addColumn<bool>("startPage");
    const QStringList pane{"m_pBtnLastFrame", "m_pBtnNextFrame", "m_pBtnSlow", "m_pBtnFast", "m_pBtnReversePlay",
                           "m_pBtnTopMode", "m_pBtnPartZoom", "m_pBtnCapPic", "m_pBtnConCapPic",
                           "m_pBtnFullScreen", "m_pBtnPlayOrPause", "m_pBtnStop"};
    QTest::newRow("idle") << "idle" << QStringList{"m_pBtnTopMode", "m_pBtnPlayOrPause"} << QStringList()
                          << int(PLAY_STATE_CLOSED) << "IDS_MainWnd_Ready" << "IDS_Global_Play" << 0 << true;
    QTest::newRow("one playing") << "one playing" << pane << QStringList() << int(PLAY_STATE_PLAYING)
                                 << "IDS_Global_Play" << "IDS_Global_Pause" << 0 << false;
    QTest::newRow("paused") << "paused" << pane << QStringList() << int(PLAY_STATE_PAUSED) << "IDS_Global_Pause"
                            << "IDS_Global_Play" << 0 << false;
    // A playing stream can be stopped but not paused, stepped, sped or reversed.
    QTest::newRow("stream") << "stream"
                            << QStringList{"m_pBtnTopMode", "m_pBtnPartZoom", "m_pBtnCapPic", "m_pBtnConCapPic",
                                           "m_pBtnFullScreen", "m_pBtnStop"}
                            << QStringList() << int(PLAY_STATE_PLAYING) << "IDS_Global_Play" << "IDS_Global_Pause"
                            << 0 << false;
    QTest::newRow("synchronised") << "synchronised"
                                  << QStringList{"m_pBtnSyncPlay", "m_pBtnSlow", "m_pBtnFast", "m_pBtnTopMode",
                                                 "m_pBtnPartZoom", "m_pBtnCapPic", "m_pBtnConCapPic",
                                                 "m_pBtnFullScreen", "m_pBtnPlayOrPause", "m_pBtnStop"}
                                  << QStringList{"m_pBtnSyncPlay"} << int(PLAY_STATE_PLAYING) << "IDS_Global_Play"
                                  << "IDS_Global_Pause" << 0 << false;
    QTest::newRow("full grid") << "full grid" << (QStringList(pane) << "m_pBtnSyncPlay") << QStringList()
                               << int(PLAY_STATE_PLAYING) << "IDS_Global_Play" << "IDS_Global_Pause" << 5 << false;
}

void TstMainWndPlayArea::ctrlStatesFromWindows()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, selected);
    QFETCH(int, playState);
    QFETCH(QString, stateKey);
    QFETCH(QString, playTipKey);
    QFETCH(int, selIndex);
    QFETCH(bool, startPage);
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QVERIFY2(Setup(scenario), qPrintable(scenario));
    QTRY_COMPARE(d->GetPlayState(), playState);
    QVERIFY(d->On_UpdateCtrlsState());
    for (const char* pszName : g_apStateButtons) {
        CSkinButton* pButton = d->findChild<CSkinButton*>(pszName);
        QVERIFY2(pButton->isEnabled() == enabled.contains(pszName), pszName);
        QVERIFY2(pButton->IsSelected() == selected.contains(pszName), pszName);
    }
    const bool bActive = playState == PLAY_STATE_PLAYING || playState == PLAY_STATE_PAUSED;
    QCOMPARE(d->m_pPlayProgressSlider->IsProgressEnabled(), bActive);
    QCOMPARE(d->IsSyncPlay(), scenario == "synchronised");
    QCOMPARE(d->GetSelWndIndex(), selIndex);
    QCOMPARE(d->m_pLabelPlayState->text(), Lang(stateKey.toLatin1().constData(), 2));
    QCOMPARE(d->m_pBtnPlayOrPause->toolTip(), Lang(playTipKey.toLatin1().constData(), 2));
    QCOMPARE(d->m_pBtnSyncPlay->toolTip(),
             Lang(scenario == "synchronised" ? "IDS_MainWnd_SyncPlayCancel" : "IDS_MainWnd_SyncPlay", 2));
    // A disabled button paints its strip's disabled row.
    if (QFile::exists(":/Resources/zhugongjulan_middle_play.png") && d->m_pBtnPlayOrPause->isEnabled())
        QVERIFY(ShowsPicture(d->m_pBtnPlayOrPause, playState == PLAY_STATE_PLAYING
                                                        ? ":/Resources/zhugongjulan_middle_pause.png"
                                                        : ":/Resources/zhugongjulan_middle_play.png"));
    QCOMPARE(StartPage(Area())->isVisible(), startPage);
    // The play-window menu by the same reading.
    QVERIFY(d->ShowPlayWndMenu());
    QTRY_VERIFY(d->m_pMenuPlayWnd->isVisible());
    const int nNum = Area()->GetPlayWndNum();
    QCOMPARE(d->m_pActionLayout16->isChecked(), nNum == 16);
    QCOMPARE(d->m_pActionLayout4->isChecked(), nNum == 4);
    QCOMPARE(d->m_pActionLayout1->isChecked(), nNum == 1);
    QCOMPARE(d->m_pActionStop->isEnabled(), bActive);
    QCOMPARE(d->m_pActionFileInfo->isEnabled(), bActive && scenario != "stream");
    QCOMPARE(d->m_pMenuLayout->menuAction()->isVisible(), scenario != "synchronised");
    QCOMPARE(d->m_pMenuOpen->isEnabled(), scenario != "synchronised");
    QCOMPARE(d->m_pActionFrameForward->isEnabled(), bActive && scenario != "stream" && scenario != "synchronised");
    // Both repeat points of a playing file check A-B repeat.
    if (scenario == "one playing") {
        QVERIFY(Area()->SetRepeatA(10) && Area()->SetRepeatB(40));
        QVERIFY(d->ShowPlayWndMenu());
        QVERIFY(d->m_pActionABRepeat->isEnabled() && d->m_pActionABRepeat->isChecked());
    }
    d->m_pMenuPlayWnd->hide();
}

// "Only while playing" keeps the window on top while a window plays and lets it go when none does.
void TstMainWndPlayArea::topModeFollowsPlaying()
{
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QVERIFY(d->SetTopMode(TOP_MODE_PLAYING));
    QVERIFY(!d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(OpenAndPlay(Area(), 0, Fixture("h264_gop50.mp4")));
    QVERIFY(d->SetTopMode(TOP_MODE_PLAYING));
    QVERIFY(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(d->isVisible());
    QCOMPARE(d->m_pBtnTopMode->toolTip(), Lang("IDS_MainWnd_PlayTop", 2));
    QVERIFY(Area()->Close());
    QTRY_COMPARE(d->GetPlayState(), int(PLAY_STATE_CLOSED));
    QVERIFY(d->SetTopMode(TOP_MODE_PLAYING));
    QVERIFY(!d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The play-window menu's picture options act on the selected window only; an overlay action
// toggles its bit.
void TstMainWndPlayArea::pictureOptionsReachSelectedWindow()
{
    CZentravoDlg* d = Dlg();
    CDlgShow* pArea = Area();
    QVERIFY(pArea->ChangePlayWndNum(4));
    QVERIFY(OpenAndPlay(pArea, 0, Fixture("h264_gop50.mp4")));
    QVERIFY(OpenAndPlay(pArea, 1, Fixture("h264_gop50.mp4")));
    pArea->On_ChangeSelWnd(1);
    QCOMPARE(pArea->GetSelWndIndex(), 1);
    d->m_pActionTurn180->trigger();
    QCOMPARE(pArea->GetRotateAngle(), 2);
    d->m_pActionTurnLeft90->trigger();
    QCOMPARE(pArea->GetRotateAngle(), 0);
    d->m_pActionThrowB2->trigger();
    QCOMPARE(pArea->GetThrowBFrameNum(), 2);
    d->m_pActionMotionFlowCPU->trigger();
    QCOMPARE(pArea->GetMotionFlow(), 1);
    const int nBefore = pArea->GetRenderPrivateData(1);
    d->m_pActionIVSMD->trigger();
    QCOMPARE(pArea->GetRenderPrivateData(1), nBefore ^ RENDER_PRIVATE_MD);
    d->m_pActionIVSMD->trigger();
    QCOMPARE(pArea->GetRenderPrivateData(1), nBefore);
    QVERIFY(d->On_SwitchImgRotate(nullptr));   // not one of the group: nothing changes
    QCOMPARE(pArea->GetRotateAngle(), 0);
    pArea->On_ChangeSelWnd(0);
    QCOMPARE(pArea->GetRotateAngle(), -1);     // window 0 was never turned
    QCOMPARE(pArea->GetThrowBFrameNum(), 0);
}

// A finished frame index refreshes the controls when it is the selected window's.
void TstMainWndPlayArea::fileIndexRefreshesSelectedOnly()
{
    CZentravoDlg* d = Dlg();
    CDlgShow* pArea = Area();
    QVERIFY(pArea->ChangePlayWndNum(4));
    QVERIFY(OpenAndPlay(pArea, 0, Fixture("h264_gop50.mp4")));
    d->m_pBtnStop->setEnabled(false);   // the refresh enables it again for a playing window
    QVERIFY(d->On_FileRefCreated(2));
    QVERIFY(!d->m_pBtnStop->isEnabled());
    QVERIFY(d->On_FileRefCreated(pArea->GetSelWndIndex()));
    QVERIFY(d->m_pBtnStop->isEnabled());
}

// Snapshot, series and zoom act on the selected window with the configured capture settings; the
// proportion actions set its scale mode.
void TstMainWndPlayArea::captureZoomAndProportion()
{
    CZentravoDlg* d = Dlg();
    CDlgShow* pArea = Area();
    QTemporaryDir dirOut;
    QVERIFY(dirOut.isValid());
    CapPicCfg& cap = d->m_stPlayerConfig.stPlayerCfg.stCapPicCfg;
    cap.strCapPicFolder = dirOut.filePath("shots") + "/";
    cap.nCapPicSaveType = CAP_PIC_SAVE_JPEG;
    cap.nConCapPicMode = CON_CAP_BY_FRAME;
    cap.nConCapPicGap = 5;
    cap.nMaxConCapPicNum = 3;
    QVERIFY(!d->On_CapPic());   // nothing open: refused, and no file
    QVERIFY(!QDir(cap.strCapPicFolder).exists() || QDir(cap.strCapPicFolder).isEmpty());
    QVERIFY(OpenAndPlay(pArea, 0, Fixture("h264_gop50.mp4")));
    QVERIFY(d->On_CapPic());
    QTRY_COMPARE(QDir(cap.strCapPicFolder).entryList({"*.jpeg"}, QDir::Files).size(), 1);
    QVERIFY(d->On_ConCapPic());
    QTRY_COMPARE_WITH_TIMEOUT(QDir(cap.strCapPicFolder).entryList({"*.jpeg"}, QDir::Files).size(), 4, 15000);
    QTRY_VERIFY(!pArea->IsConCapPicRunning());
    QVERIFY(d->On_PartZoom());
    QVERIFY(pArea->IsPartZoom());
    QVERIFY(d->On_PartZoom());
    QVERIFY(!pArea->IsPartZoom());
    int nMode = -1;
    d->m_pActionRatio4_3->trigger();
    QVERIFY(pArea->GetImageScaleMode(0, &nMode));
    QCOMPARE(nMode, int(IMAGE_SCALE_MODE_4_3));
    d->m_pActionRatioCovered->trigger();
    QVERIFY(pArea->GetImageScaleMode(0, &nMode));
    QCOMPARE(nMode, int(IMAGE_SCALE_MODE_FILL));
}

// Selecting another window refreshes the times from it at once, without waiting for the timer.
void TstMainWndPlayArea::selectionRefreshesAtOnce()
{
    CZentravoDlg* d = Dlg();
    CDlgShow* pArea = Area();
    QVERIFY(pArea->ChangePlayWndNum(4));
    QVERIFY(OpenAndPlay(pArea, 0, Fixture("h264_gop50.mp4")));   // 8 s
    QVERIFY(OpenAndPlay(pArea, 1, Fixture("sync_a.mp4")));       // 15 s
    pArea->On_ChangeSelWnd(0);
    QVERIFY(d->On_ChangeSelectWnd(0));
    QCOMPARE(d->m_pLabelTotalTime->text(), QString("00:00:08"));
    pArea->On_ChangeSelWnd(1);   // the area's signal reaches the window's slot
    QCOMPARE(d->m_pLabelTotalTime->text(), QString("00:00:15"));
}

// The play area's start page changes language with the window: its Open File button paints the
// other language's text, and the first one again after switching back.
void TstMainWndPlayArea::startPageFollowsLanguage()
{
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    StartPageWnd* pStart = StartPage(Area());
    QTRY_VERIFY(pStart->isVisible());
    QWidget* pOpenFile = pStart->findChild<QWidget*>("m_pBtnOpenFile");
    QVERIFY(pOpenFile);
    const QImage english = pOpenFile->grab().toImage();
    d->On_ChangeLanguageCN_EN();
    QVERIFY(pOpenFile->grab().toImage() != english);
    // Qt's own texts (its dialogs' buttons) follow too.
    const QString strQtCancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    if (QFile::exists(QLibraryInfo::location(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm"))
        QCOMPARE(strQtCancel, QString::fromUtf8("取消"));
    d->On_ChangeLanguageCN_EN();
    QCOMPARE(pOpenFile->grab().toImage(), english);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
}

// Shutdown with windows playing writes PlayerConfig.xml once: destroying the window afterwards,
// with its play area, writes nothing more.
void TstMainWndPlayArea::shutdownWritesOnce()
{
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QVERIFY(Area()->ChangePlayWndNum(4));
    QVERIFY(OpenAndPlay(Area(), 0, Fixture("h264_gop50.mp4")));
    QVERIFY(OpenAndPlay(Area(), 1, Fixture("h264_aac_ct.mp4")));
    d->m_stPlayerConfig.stPlayerCfg.stCommonCfg.bKeepPlayProgress = false;
    QVERIFY(!QFile::exists(PlayerConfigPath()));
    QVERIFY(d->UnInit());
    QVERIFY(QFile::exists(PlayerConfigPath()));
    AllPlayerConfig saved;
    PlayerCfgHelper helper;
    QVERIFY(helper.ReadConfigFile(PlayerConfigPath(), &saved));
    QVERIFY(!saved.stPlayerCfg.stCommonCfg.bKeepPlayProgress);
    QVERIFY(QFile::remove(PlayerConfigPath()));
    m_pDlg.reset();
    QVERIFY(!QFile::exists(PlayerConfigPath()));
}

// Under a virtual X server (screenshots.sh): the window idle and with four windows playing, in both
// languages.
void TstMainWndPlayArea::screenshotsUnderX()
{
    const QString strDir = qEnvironmentVariable("ZEN_MAINWIN_SCREENSHOT_DIR");
    if (strDir.isEmpty())
        QSKIP("only under screenshots.sh");
    CZentravoDlg* d = Dlg();
    d->move(0, 0);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QScreen* pScreen = QGuiApplication::primaryScreen();
    auto shoot = [&](const QString& strName) {
        QTest::qWait(400);
        const QPixmap pix = pScreen->grabWindow(0, 0, 0, d->width(), d->height());
        QVERIFY(pix.save(strDir + "/" + strName));
    };
    shoot("area_idle_en.png");
    d->On_ChangeLanguageCN_EN();
    shoot("area_idle_zh.png");
    d->On_ChangeLanguageCN_EN();
    QVERIFY(Area()->ChangePlayWndNum(4));
    const char* const apFiles[] = {"h264_gop50.mp4", "h264_aac_ct.mp4", "sync_a.mp4", "h264_704x576.mp4"};
    for (int i = 0; i < 4; ++i)
        QVERIFY(OpenAndPlay(Area(), i, Fixture(apFiles[i])));
    QVERIFY(Area()->On_ChangeSelWnd(1));
    QVERIFY(d->On_UpdateCtrlsState());
    shoot("area_four_en.png");
    d->On_ChangeLanguageCN_EN();
    shoot("area_four_zh.png");
}

QTEST_MAIN(TstMainWndPlayArea)
#include "tst_mainwnd_playarea.moc"
