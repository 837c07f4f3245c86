// Full-screen mode of the main window over the real play area playing fixtures: in and out, the
// bars sliding at the screen's edges with the cursor, the synchronised-playback bar in the control
// bar's place, leaving when nothing plays any more, and the slides at any screen's edges.
#include "MainWndTestSupport.h"
#include "PlayAreaTestSupport.h"

#include "DlgShow.h"
#include "LanguageParser.h"
#include "PlayWnd.h"
#include "SkinButton.h"
#include "SyncPlayProgressDlg.h"
#include "SyncPlayProgressFullScreenDlg.h"
#include "ZentravoDlg.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// A bar slid in: a visible frameless window at 80 % standing at its place on the screen.
bool SlidIn(const QWidget* pBar, const QRect& rcIn)
{
    return pBar->isVisible() && pBar->isWindow() && pBar->windowFlags().testFlag(Qt::FramelessWindowHint)
           && qFuzzyCompare(pBar->windowOpacity(), 0.8) && pBar->geometry() == rcIn;
}

}  // namespace

class TstZentravoFullScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void slideRects_data();
    void slideRects();
    void refusedWithoutPlayback_data();
    void refusedWithoutPlayback();
    void inAndOut();
    void barsFollowCursor();
    void touchedStripKeepsBars();
    void leavingWhileSlidOut();
    void syncBarTakesCtrlBarPlace();
    void syncStartedInFullScreen();
    void nothingPlayingLeaves_data();
    void nothingPlayingLeaves();
    void secondScreen();
    void screenshotsUnderX();

private:
    CZentravoDlg* Dlg() { return m_pDlg.get(); }
    CDlgShow* Area() { return m_pDlg->m_pDlgShow; }
    bool ShowPlaying(const char* pszFixture = "h264_gop50.mp4");
    // The cursor at a point and one poll of the cursor, as the 500 ms timer would run it.
    void PollAt(const QPoint& pt)
    {
        QCursor::setPos(pt);
        QVERIFY(Dlg()->On_FullScreenMouseDetectTimer());
    }
    QRect Screen() const { return m_pDlg->m_rcFullScreen; }
    QRect In(QWidget* pBar, bool bTop) const
    {
        return CZentravoDlg::SlideRect(Screen(), pBar->height(), bTop, true);
    }

    std::unique_ptr<CZentravoDlg> m_pDlg;
    QTemporaryDir m_home;
};

void TstZentravoFullScreen::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY2(UsePrivateHome(m_home.path()), "the test program's folder must be its own and writable");
    QVERIFY(QFile::exists(Fixture("h264_gop50.mp4")));
}

void TstZentravoFullScreen::init()
{
    m_pDlg = NewEnglishWindow<CZentravoDlg>();
    QVERIFY(m_pDlg);
}

void TstZentravoFullScreen::cleanup()
{
    if (m_pDlg)
        m_pDlg->UnInit();
    m_pDlg.reset();
    CLanguageParser::DeleteInstance();
    QFile::remove(GlobalConfigPath());
    QFile::remove(PlayerConfigPath());
}

bool TstZentravoFullScreen::ShowPlaying(const char* pszFixture)
{
    Dlg()->resize(1000, 640);
    Dlg()->move(QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(20, 20));
    Dlg()->show();
    return QTest::qWaitForWindowExposed(Dlg()) && OpenAndPlay(Area(), 0, Fixture(pszFixture));
}

// At the top or bottom edge of any screen, also one whose origin is not (0, 0).
void TstZentravoFullScreen::slideRects_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("top");
    QTest::addColumn<QRect>("in");
    QTest::addColumn<QRect>("out");
    const QRect hd(0, 0, 1920, 1080);
    QTest::newRow("status bar") << hd << 35 << true << QRect(0, 0, 1920, 35) << QRect(0, -35, 1920, 35);
    QTest::newRow("control bar") << hd << 75 << false << QRect(0, 1005, 1920, 75) << QRect(0, 1080, 1920, 75);
    QTest::newRow("sync bar") << hd << 115 << false << QRect(0, 965, 1920, 115) << QRect(0, 1080, 1920, 115);
    const QRect right(1920, 0, 1280, 1024);
    QTest::newRow("right screen, top") << right << 35 << true << QRect(1920, 0, 1280, 35) << QRect(1920, -35, 1280, 35);
    QTest::newRow("right screen, bottom") << right << 75 << false << QRect(1920, 949, 1280, 75)
                                          << QRect(1920, 1024, 1280, 75);
    const QRect above(200, -768, 1024, 768);
    QTest::newRow("screen above, bottom") << above << 75 << false << QRect(200, -75, 1024, 75) << QRect(200, 0, 1024, 75);
}

void TstZentravoFullScreen::slideRects()
{
    QFETCH(QRect, screen);
    QFETCH(int, height);
    QFETCH(bool, top);
    QFETCH(QRect, in);
    QFETCH(QRect, out);
    QCOMPARE(CZentravoDlg::SlideRect(screen, height, top, true), in);
    QCOMPARE(CZentravoDlg::SlideRect(screen, height, top, false), out);
}

// The button, the menu action and the hot key ask for nothing without a window playing or paused,
// or while the play area is hidden; nothing is made or changed.
void TstZentravoFullScreen::refusedWithoutPlayback_data()
{
    QTest::addColumn<QString>("sender");
    QTest::newRow("button") << "button";
    QTest::newRow("action") << "action";
    QTest::newRow("hot key") << "hot key";
    QTest::newRow("play area hidden") << "hidden";
}

void TstZentravoFullScreen::refusedWithoutPlayback()
{
    QFETCH(QString, sender);
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    if (sender == "hidden") {
        QVERIFY(OpenAndPlay(Area(), 0, Fixture("h264_gop50.mp4")));
        Area()->hide();
        QVERIFY(!d->On_FullScreen());
    } else if (sender == "button") {
        QVERIFY(!d->m_pBtnFullScreen->isEnabled());
        d->m_pBtnFullScreen->setEnabled(true);   // a disabled button would not click at all
        d->m_pBtnFullScreen->click();
    } else if (sender == "action") {
        d->m_pActionFullScreen->setEnabled(true);
        d->m_pActionFullScreen->trigger();
    } else {
        QTest::keyClick(d, Qt::Key_F, Qt::ControlModifier);
    }
    QVERIFY(!d->m_bFullScreen);
    QVERIFY(!Area()->isWindow());
    QVERIFY(!d->m_pStatusBarContainer->isWindow());
    QVERIFY(!d->m_pFullScreenMouseDetectTimer);
}

// In: the play area fills the screen as a window of its own, the bars are hidden windows as wide
// as the screen, the poll runs, the button reads "Exit Full Screen" and the top-display button is
// off. Out: everything is back where it was, at full opacity.
void TstZentravoFullScreen::inAndOut()
{
    QVERIFY(ShowPlaying());
    CZentravoDlg* d = Dlg();
    QWidget* pTop = d->m_pStatusBarContainer;
    QWidget* pBottom = d->m_pCtrlBarContainer;
    const QRect rcArea = Area()->geometry();
    const QRect rcTop = pTop->geometry();
    const QRect rcBottom = pBottom->geometry();
    d->On_UpdateCtrlsState();
    QVERIFY(d->m_pBtnFullScreen->isEnabled());
    d->m_pBtnFullScreen->click();
    QVERIFY(d->m_bFullScreen);
    const QRect rcScreen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(Screen(), rcScreen);
    QVERIFY(Area()->isWindow());
    QTRY_VERIFY(Area()->isFullScreen());
    QTRY_COMPARE(Area()->geometry(), rcScreen);
    for (QWidget* pBar : {pTop, pBottom}) {
        QVERIFY(pBar->isWindow());
        QVERIFY(!pBar->isVisible());
        QCOMPARE(pBar->width(), rcScreen.width());
    }
    QCOMPARE(pTop->height(), 35);
    QCOMPARE(pBottom->height(), 75);
    QVERIFY(d->m_pFullScreenMouseDetectTimer->isActive());
    QCOMPARE(d->m_pFullScreenMouseDetectTimer->interval(), 500);
    QCOMPARE(d->m_pStatusBarShowAnimation->duration(), 250);
    QCOMPARE(d->m_pCtrlBarShowAnimation->endValue().toRect(), In(pBottom, false));
    QVERIFY(d->m_pBtnFullScreen->IsSelected());
    QCOMPARE(d->m_pBtnFullScreen->toolTip(), QString("Exit Full Screen"));
    QVERIFY(!d->m_pBtnTopMode->isEnabled());
    // The play-window menu (a right click on the full-screen play area) offers the way back.
    QVERIFY(d->ShowPlayWndMenu());
    QTRY_VERIFY(d->m_pMenuPlayWnd->isVisible());
    QVERIFY(d->m_pActionFullScreen->isEnabled());
    QVERIFY(d->m_pActionFullScreen->isChecked());
    d->m_pMenuPlayWnd->hide();

    d->m_pActionFullScreen->trigger();
    QVERIFY(!d->m_bFullScreen);
    QVERIFY(!Area()->isWindow());
    QVERIFY(!d->m_pFullScreenMouseDetectTimer->isActive());
    QVERIFY(!d->m_pFullScreenHideTimer->isActive());
    for (QWidget* pBar : {pTop, pBottom}) {
        QVERIFY(!pBar->isWindow());
        QVERIFY(pBar->isVisible());
        QCOMPARE(pBar->windowOpacity(), 1.0);
    }
    QTRY_COMPARE(Area()->geometry(), rcArea);
    QTRY_COMPARE(pTop->geometry(), rcTop);
    QTRY_COMPARE(pBottom->geometry(), rcBottom);
    QVERIFY(!d->m_pBtnFullScreen->IsSelected());
    QCOMPARE(d->m_pBtnFullScreen->toolTip(), QString("Full Screen"));
    QVERIFY(d->m_pBtnTopMode->isEnabled());
    QCOMPARE(Area()->GetPlayStateByWndIndex(0), int(PLAY_STATE_PLAYING));
}

// The top strip brings both bars in within the slide; resting on a bar keeps them; the middle of
// the screen sends them out 1.5 s after the first poll that sees the cursor gone, and once off the
// screen they are hidden. Over a bar again, a pending slide-out is called off.
void TstZentravoFullScreen::barsFollowCursor()
{
    QVERIFY(ShowPlaying());
    CZentravoDlg* d = Dlg();
    QWidget* pTop = d->m_pStatusBarContainer;
    QWidget* pBottom = d->m_pCtrlBarContainer;
    QVERIFY(d->On_FullScreen());
    const QRect rc = Screen();
    PollAt(rc.center());
    QVERIFY(!pTop->isVisible() && !pBottom->isVisible());
    PollAt(QPoint(rc.center().x(), rc.top() + 10));
    QTRY_VERIFY_WITH_TIMEOUT(SlidIn(pTop, In(pTop, true)), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(SlidIn(pBottom, In(pBottom, false)), 1000);
    QVERIFY(!d->m_bMouseOnFullScreenBar);

    // Anywhere in the lowest 75 pixels the bars are in place and stay.
    PollAt(QPoint(rc.left() + 3, rc.bottom() - 70));
    QVERIFY(d->m_bMouseOnFullScreenBar);
    QVERIFY(!d->m_pFullScreenHideTimer->isActive());
    QVERIFY(SlidIn(pBottom, In(pBottom, false)));

    PollAt(rc.center());
    QVERIFY(!d->m_bMouseOnFullScreenBar);
    QVERIFY(d->m_pFullScreenHideTimer->isActive());
    QCOMPARE(d->m_pFullScreenHideTimer->interval(), 1500);
    // Back over the bar before the delay is up: it stays.
    PollAt(In(pTop, true).center());
    QVERIFY(!d->m_pFullScreenHideTimer->isActive());
    PollAt(rc.center());
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(!d->m_pFullScreenHideTimer->isActive(), 4000);
    QVERIFY(clock.elapsed() >= 1400);
    QTRY_VERIFY_WITH_TIMEOUT(!pTop->isVisible() && !pBottom->isVisible(), 1000);
    QCOMPARE(pTop->geometry(), CZentravoDlg::SlideRect(rc, 35, true, false));
    QCOMPARE(pBottom->geometry(), CZentravoDlg::SlideRect(rc, 75, false, false));
    // A bar slid out and hidden does not count as in place: the edge brings it back.
    PollAt(QPoint(rc.center().x(), rc.bottom() - 5));
    QTRY_VERIFY_WITH_TIMEOUT(SlidIn(pBottom, In(pBottom, false)), 1000);
}

// The cursor touched an edge and left before a poll saw it over a bar: the bars stay until the
// cursor has been over them and left.
void TstZentravoFullScreen::touchedStripKeepsBars()
{
    QVERIFY(ShowPlaying());
    CZentravoDlg* d = Dlg();
    QVERIFY(d->On_FullScreen());
    const QRect rc = Screen();
    PollAt(QPoint(rc.center().x(), rc.top()));
    PollAt(rc.center());
    QVERIFY(!d->m_pFullScreenHideTimer->isActive());
    QTest::qWait(300);
    PollAt(rc.center());
    QVERIFY(SlidIn(d->m_pStatusBarContainer, In(d->m_pStatusBarContainer, true)));
    QVERIFY(SlidIn(d->m_pCtrlBarContainer, In(d->m_pCtrlBarContainer, false)));
}

// Leaving while the bars are slid out (and hidden) or still sliding brings them back all the same.
void TstZentravoFullScreen::leavingWhileSlidOut()
{
    QVERIFY(ShowPlaying());
    CZentravoDlg* d = Dlg();
    const QRect rcBottom = d->m_pCtrlBarContainer->geometry();
    QVERIFY(d->On_FullScreen());
    PollAt(QPoint(Screen().center().x(), Screen().top()));
    QTRY_VERIFY(SlidIn(d->m_pCtrlBarContainer, In(d->m_pCtrlBarContainer, false)));
    QVERIFY(d->On_FullScreenHideTimer());
    QTest::qWait(100);   // mid-slide
    QVERIFY(d->On_FullScreen());
    QTest::qWait(400);   // a slide left running would still move the bar
    for (QWidget* pBar : {d->m_pStatusBarContainer, d->m_pCtrlBarContainer}) {
        QVERIFY(!pBar->isWindow());
        QVERIFY(pBar->isVisible());
        QCOMPARE(pBar->windowOpacity(), 1.0);
    }
    QTRY_COMPARE(d->m_pCtrlBarContainer->geometry(), rcBottom);
}

// In synchronised playback the bottom strip is as high as the synchronised-playback bar, which
// slides in instead of the control bar; leaving shows the progress dialog under the window again.
void TstZentravoFullScreen::syncBarTakesCtrlBarPlace()
{
    QVERIFY(ShowPlaying("sync_a.mp4"));
    CZentravoDlg* d = Dlg();
    QVERIFY(OpenAndPlay(Area(), 1, Fixture("sync_b.mp4")));
    QVERIFY(d->On_SyncPlay());
    QTRY_VERIFY(d->m_pSyncPlayProgressDlg->isVisible());
    QVERIFY(d->On_FullScreen());
    SyncPlayProgressFullScreenDlg* pSync = d->m_pSyncPlayProgressFullScreenDlg;
    QVERIFY(!d->m_pSyncPlayProgressDlg->isVisible());
    QVERIFY(!pSync->isVisible());
    QVERIFY(d->m_pSyncFullScreenShowAnimation);
    QCOMPARE(pSync->width(), Screen().width());
    const int hSync = pSync->height();
    QCOMPARE(hSync, SyncPlayProgressFullScreenDlg::BAR_HEIGHT);
    // Above the control bar's 75 pixels but inside the bar's 115.
    PollAt(QPoint(Screen().center().x(), Screen().bottom() - 100));
    QTRY_VERIFY_WITH_TIMEOUT(SlidIn(pSync, In(pSync, false)), 1000);
    QVERIFY(!d->m_pCtrlBarContainer->isVisible());
    QVERIFY(d->m_pStatusBarContainer->isVisible());
    QCOMPARE(pSync->Ruler().m_vecSyncPlayItems.size(), size_t(2));
    // The bar has changed window flags twice: its ruler still shows the painted strip, as wide as
    // the screen allows.
    QWidget* pRuler = pSync->findChild<QWidget*>("m_pWndTimeRuler");
    QVERIFY(pRuler);
    QCOMPARE(pSync->RulerPixmap().width(), pSync->GetRulerViewWidth());
    QCOMPARE(pRuler->grab().toImage().convertToFormat(QImage::Format_RGB32),
             pSync->RulerPixmap().toImage().convertToFormat(QImage::Format_RGB32));

    QVERIFY(d->On_FullScreen());
    QVERIFY(d->IsSyncPlay());
    QTRY_VERIFY(d->m_pSyncPlayProgressDlg->isVisible());
    QVERIFY(!pSync->isVisible());
    QCOMPARE(d->m_pSyncPlayProgressDlg->pos(), d->mapToGlobal(QPoint(0, d->height())));
}

// Started in full screen, the synchronised-playback bar slides in and the control bar out; ended
// there, the other way round, and both dialogs are emptied.
void TstZentravoFullScreen::syncStartedInFullScreen()
{
    QVERIFY(ShowPlaying("sync_a.mp4"));
    CZentravoDlg* d = Dlg();
    QVERIFY(OpenAndPlay(Area(), 1, Fixture("sync_b.mp4")));
    QVERIFY(d->On_FullScreen());
    PollAt(QPoint(Screen().center().x(), Screen().top()));
    QTRY_VERIFY(SlidIn(d->m_pCtrlBarContainer, In(d->m_pCtrlBarContainer, false)));
    QVERIFY(d->On_SyncPlay());
    SyncPlayProgressFullScreenDlg* pSync = d->m_pSyncPlayProgressFullScreenDlg;
    QVERIFY(pSync);
    QVERIFY(!d->m_pSyncPlayProgressDlg->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(SlidIn(pSync, In(pSync, false)), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!d->m_pCtrlBarContainer->isVisible(), 1000);
    QCOMPARE(pSync->Ruler().m_vecSyncPlayItems.size(), size_t(2));

    QVERIFY(d->On_SyncPlay());
    QVERIFY(!d->IsSyncPlay());
    QTRY_VERIFY_WITH_TIMEOUT(SlidIn(d->m_pCtrlBarContainer, In(d->m_pCtrlBarContainer, false)), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!pSync->isVisible(), 1000);
    QVERIFY(pSync->Ruler().m_vecSyncPlayItems.empty());
    QVERIFY(d->m_pSyncPlayProgressDlg->Ruler().m_vecSyncPlayItems.empty());
    QVERIFY(d->m_bFullScreen);
}

// Stopping the last window, or its file ending with nothing left playing, leaves full screen.
void TstZentravoFullScreen::nothingPlayingLeaves_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("stop") << "stop";
    QTest::newRow("file end") << "file end";
}

void TstZentravoFullScreen::nothingPlayingLeaves()
{
    QFETCH(QString, how);
    QVERIFY(ShowPlaying());
    CZentravoDlg* d = Dlg();
    QVERIFY(d->On_FullScreen());
    PollAt(QPoint(Screen().center().x(), Screen().top()));
    QTRY_VERIFY(d->m_pCtrlBarContainer->isVisible());
    if (how == "stop") {
        QVERIFY(d->On_Stop());
    } else {
        d->m_nPlayMode = PLAY_MODE_SINGLE_PLAY;
        QVERIFY(d->On_FilePlayEnd(0));
    }
    QCOMPARE(Area()->GetPlayStateByWndIndex(0), int(PLAY_STATE_STOPPED));
    QVERIFY(!d->m_bFullScreen);
    QVERIFY(!Area()->isWindow());
    for (QWidget* pBar : {d->m_pStatusBarContainer, d->m_pCtrlBarContainer}) {
        QVERIFY(!pBar->isWindow());
        QVERIFY(pBar->isVisible());
        QCOMPARE(pBar->windowOpacity(), 1.0);
    }
}

// On the second of two screens the play area fills that screen and the bars slide at its edges;
// the next entry on the first screen follows it. Needs two screens: fullscreen_screenshots.sh runs
// it under a virtual X server with two.
void TstZentravoFullScreen::secondScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("one screen here; fullscreen_screenshots.sh runs this on two");
    CZentravoDlg* d = Dlg();
    d->resize(1000, 640);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QVERIFY(OpenAndPlay(Area(), 0, Fixture("h264_gop50.mp4")));
    for (QScreen* pScreen : {screens[1], screens[0]}) {
        const QRect rcScreen = pScreen->geometry();
        d->windowHandle()->setScreen(pScreen);
        d->move(rcScreen.topLeft() + QPoint(20, 20));
        QTRY_COMPARE(d->windowHandle()->screen(), pScreen);
        d->show();   // a move to another X screen makes the window anew, hidden
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY(d->On_FullScreen());
        QCOMPARE(Screen(), rcScreen);
        QTRY_VERIFY(Area()->windowHandle() && Area()->windowHandle()->screen() == pScreen);
        QTRY_COMPARE(Area()->geometry(), rcScreen);
        QCOMPARE(d->m_pCtrlBarContainer->width(), rcScreen.width());
        QCursor::setPos(pScreen, rcScreen.center().x(), rcScreen.top() + 2);
        QVERIFY(d->On_FullScreenMouseDetectTimer());
        QTRY_VERIFY_WITH_TIMEOUT(SlidIn(d->m_pCtrlBarContainer, CZentravoDlg::SlideRect(rcScreen, 75, false, true)), 2000);
        QCOMPARE(d->m_pCtrlBarContainer->windowHandle()->screen(), pScreen);
        QVERIFY(d->On_FullScreen());
        QTRY_COMPARE(Area()->window(), static_cast<QWidget*>(d));
    }
}

// Pictures for a person, under a virtual X server: the full-screen play area alone, with both bars
// slid in, and back in the window.
void TstZentravoFullScreen::screenshotsUnderX()
{
    const QString strOut = qEnvironmentVariable("ZEN_FULLSCREEN_SCREENSHOT_DIR");
    if (strOut.isEmpty() || QGuiApplication::platformName() != "xcb")
        QSKIP("only under fullscreen_screenshots.sh");
    QScreen* pScreen = QGuiApplication::primaryScreen();
    auto shoot = [&](const QString& strName, int nSettleMs = 400) {
        QTest::qWait(nSettleMs);
        QVERIFY(pScreen->grabWindow(0).save(strOut + "/" + strName + ".png"));
    };
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        const QString strLang = nLanguage == LANGUAGE_TYPE_ENGLISH ? "en" : "zh";
        m_pDlg.reset();
        CLanguageParser::DeleteInstance();
        QFile::remove(PlayerConfigPath());
        QVERIFY(WriteGlobalLanguage(nLanguage));
        m_pDlg.reset(new CZentravoDlg(nullptr));
        QVERIFY(m_pDlg->Init());
        CZentravoDlg* d = Dlg();
        d->resize(1000, 640);
        d->move(20, 20);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // Opened as the user opens it, so the timer fills the bars' texts.
        QVERIFY(d->AddFilesAndOpen(QStringList{Fixture("h264_gop50.mp4")}));
        QTRY_VERIFY_WITH_TIMEOUT(ShownPast(Area(), 5), 8000);
        QVERIFY(d->On_FullScreen());
        QTRY_VERIFY(Area()->isFullScreen());
        shoot("fullscreen_no_bars_" + strLang);
        PollAt(QPoint(Screen().center().x(), Screen().top() + 5));
        QTRY_VERIFY_WITH_TIMEOUT(SlidIn(d->m_pCtrlBarContainer, In(d->m_pCtrlBarContainer, false)), 2000);
        QTest::mouseMove(Area(), Area()->rect().center());
        shoot("fullscreen_bars_" + strLang);
        QVERIFY(d->On_FullScreenHideTimer());
        shoot("fullscreen_bars_sliding_out_" + strLang, 120);
        QVERIFY(d->On_FullScreen());
        shoot("fullscreen_left_" + strLang);
        // Synchronised playback: its bar in the control bar's place.
        QVERIFY(OpenAndPlay(Area(), 0, Fixture("sync_a.mp4")));
        QVERIFY(OpenAndPlay(Area(), 1, Fixture("sync_b.mp4")));
        QVERIFY(d->On_SyncPlay());
        QVERIFY(d->On_FullScreen());
        PollAt(QPoint(Screen().center().x(), Screen().bottom() - 5));
        SyncPlayProgressFullScreenDlg* pSync = d->m_pSyncPlayProgressFullScreenDlg;
        QTRY_VERIFY_WITH_TIMEOUT(SlidIn(pSync, In(pSync, false)), 2000);
        QTest::mouseMove(Area(), Area()->rect().center());
        for (int i = 0; i < 3; ++i) {   // the timer moves the pointer to the group's time
            QTest::qWait(500);
            d->On_PlayerTimer();
        }
        shoot("fullscreen_sync_bar_" + strLang);
        QVERIFY(d->On_FullScreen());
        QVERIFY(d->On_SyncPlay());
    }
}

QTEST_MAIN(TstZentravoFullScreen)
#include "tst_zentravofullscreen.moc"
