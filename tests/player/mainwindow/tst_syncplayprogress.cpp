// The synchronised-playback progress dialog and the full-screen bar on real recordings: names and
// title, the pointer at the ends and while zoomed, a drag of the pointer that locates real engine
// ports to the time under it, following a synchronised playback fed every 500 ms, the full-screen
// bar on the play area's screen, and screenshots for a person to look at.
#include "DlgShow.h"
#include "LanguageParser.h"
#include "PlayWnd.h"
#include "SkinButton.h"
#include "SyncPlayProgressDlg.h"
#include "SyncPlayProgressFullScreenDlg.h"
#include "SyncTestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// Drives the progress dialog and its full-screen counterpart with made-up time ranges, with bare
// engine ports and with a real play area, and compares pixel positions, label texts and emitted
// requests with values worked out from the ruler. MakeDlg builds, shows and loads a dialog,
// SyncArea builds a play area that is already in step, and FixtureSet reads the two recordings'
// times. Times go in through SetPlayTime and come back out through Sig_SyncPlayLocate when the
// pointer is dragged. The language parser is one shared instance, so a test that switches the
// language loads English again at its end.
class TstSyncPlayProgress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void titleAndNames_data();
    void titleAndNames();
    void pointerAtEnds_data();
    void pointerAtEnds();
    void zoomSteps_data();
    void zoomSteps();
    void noWidthNoPointer();
    void resizeWidensNeverNarrows();
    void languageSwitchRenewsTitle();
    void clearEmpties();
    void dragLocatesPorts();
    void dragLocatesSyncWindows();
    void dragElsewhereLocatesNothing_data();
    void dragElsewhereLocatesNothing();
    void followsPlayback();
    void followsPlayArea();
    void fullScreenShowsAndHides();
    void fullScreenButtons();
    void fullScreenLoadedWhileHidden();
    void screenshots();

private:
    // A shown progress dialog 1000 wide holding the set.
    std::unique_ptr<SyncPlayProgressDlg> MakeDlg(std::vector<SyncPlayItem> vecItems, int nWidth = 1000);
    static void SetOf(std::vector<SyncPlayItem>& vecItems, FILE_INFO_SYNC& stBegin, FILE_INFO_SYNC& stEnd);
    bool FixtureSet(std::vector<SyncPlayItem>& vecItems);
    // The synchronised ports' earliest recorded time, as the play area reports it to the timer.
    static bool EarliestTime(CFixturePort& a, CFixturePort& b, MOVIXA_SYSTEM_TIME& st);
    bool Shoot(QWidget* pWnd, const QString& strName);
    // sync_a in window 0 and sync_b in window 1 of a real play area, playing in step.
    std::unique_ptr<CDlgShow> SyncArea();

    // Stands in for the main window in all tests but fullScreenButtons, which changes the host's
    // state and so uses one of its own.
    CTestSyncHost m_host;
    QTemporaryDir m_dirHome;
};

void TstSyncPlayProgress::initTestCase()
{
    // Set before any dialog exists, so that what is stored under the home or config directory
    // lands in the temporary one, which is removed with this object.
    qputenv("HOME", m_dirHome.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_dirHome.path().toUtf8());
    // The expected titles and tooltips below are English texts.
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

// Finds the item that starts first and the item that ends last, and hands out their whole time
// records. SecondsBetween(x, y) is y minus x, so a positive value in the first test means that the
// item starts before the best one so far. On a tie the earlier item in the list is kept. The list
// must not be empty, because front() is read at once.
void TstSyncPlayProgress::SetOf(std::vector<SyncPlayItem>& vecItems, FILE_INFO_SYNC& stBegin, FILE_INFO_SYNC& stEnd)
{
    stBegin = vecItems.front().stFileTime;
    stEnd = vecItems.front().stFileTime;
    for (const SyncPlayItem& item : vecItems) {
        if (SecondsBetween(item.stFileTime.stStartTime, stBegin.stStartTime) > 0) {
            stBegin = item.stFileTime;
        }
        if (SecondsBetween(stEnd.stEndTime, item.stFileTime.stEndTime) > 0) {
            stEnd = item.stFileTime;
        }
    }
}

// Returns null at the first step that fails, since QVERIFY cannot be used in a function that
// returns a value; callers check the pointer instead. The host is set before Init.
std::unique_ptr<SyncPlayProgressDlg> TstSyncPlayProgress::MakeDlg(std::vector<SyncPlayItem> vecItems, int nWidth)
{
    auto pDlg = std::make_unique<SyncPlayProgressDlg>(nullptr);
    pDlg->SetMainDlg(&m_host);
    if (!pDlg->Init()) {
        return nullptr;
    }
    pDlg->resize(nWidth, SyncPlayProgressDlg::DIALOG_HEIGHT);
    pDlg->show();
    // The ruler takes its width from the visible rows area, so the window is laid out and exposed
    // before the items are loaded.
    if (!QTest::qWaitForWindowExposed(pDlg.get())) {
        return nullptr;
    }
    FILE_INFO_SYNC stBegin{};
    FILE_INFO_SYNC stEnd{};
    SetOf(vecItems, stBegin, stEnd);
    if (!pDlg->SetSyncPlayInfo(vecItems, &stBegin, &stEnd)) {
        return nullptr;
    }
    return pDlg;
}

bool TstSyncPlayProgress::FixtureSet(std::vector<SyncPlayItem>& vecItems)
{
    FILE_INFO_SYNC a{};
    FILE_INFO_SYNC b{};
    if (!CPlayHelper::GetTimeInfo(FixturePath("sync_a.mp4"), &a) || !CPlayHelper::GetTimeInfo(FixturePath("sync_b.mp4"), &b)) {
        return false;
    }
    // Assignment replaces what the caller's vector held. The recordings get window indexes 0 and
    // 1, and vecItems stays untouched when either file's times cannot be read.
    vecItems = {Item(0, FixturePath("sync_a.mp4"), a), Item(1, FixturePath("sync_b.mp4"), b)};
    return true;
}

void TstSyncPlayProgress::titleAndNames_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("scrollRows");
    QTest::addColumn<QStringList>("names");
    // The number in a name is the window index plus one, and the windows are spaced by three: file
    // 1 sits in window 3 and reads "4.". With two files the third label stays empty.
    QTest::newRow("two files") << 2 << 0 << QStringList{"  1.  f0.mp4", "  4.  f1.mp4", ""};
    QTest::newRow("sixteen, scrolled by five rows") << 16 << 5 << QStringList{"  16.  f5.mp4", "  19.  f6.mp4", "  22.  f7.mp4"};
    // Row 12 is file 12 in window 12 * 3 = 36, hence "37.".
    QTest::newRow("sixteen, scrolled to the bottom") << 16 << 12 << QStringList{"  37.  f12.mp4", "  40.  f13.mp4", "  43.  f14.mp4"};
}

void TstSyncPlayProgress::titleAndNames()
{
    QFETCH(int, files);
    QFETCH(int, scrollRows);
    QFETCH(QStringList, names);
    std::vector<SyncPlayItem> vecItems;
    for (int i = 0; i < files; ++i) {
        vecItems.push_back(Item(i * 3, QString("/rec/f%1.mp4").arg(i), Range("2026-05-17 08:00:00", "2026-05-17 09:00:00")));
    }
    auto pDlg = MakeDlg(vecItems);
    QVERIFY(pDlg);
    QCOMPARE(pDlg->TitleLabel()->text(), QString("  Synchronous Play(%1)").arg(files));
    // The rows picture is never lower than three rows of 33 pixels: two files still give 99,
    // sixteen give 528.
    QCOMPARE(pDlg->PlayTimesPixmap().height(), qMax(files, 3) * 33);
    QScrollBar* pVBar = pDlg->RowsArea()->verticalScrollBar();
    QCOMPARE(pVBar->singleStep(), 33);
    // The handle is let go 20 pixels past a row, which is more than half of 33, so the result
    // shows that the position is rounded down: 5 * 33 + 20 = 185 has to come to rest at 165.
    pVBar->setValue(scrollRows * 33 + 20);
    QVERIFY(pDlg->On_VScrollBarSliderRelease());
    QCOMPARE(pVBar->value(), scrollRows * 33);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(pDlg->FileNameLabel(k)->text(), names[k]);
        // Splitting "  16.  f5.mp4" at double spaces gives an empty part, "16." and "f5.mp4";
        // section 2 is the bare file name. An empty name gives an empty tooltip.
        QCOMPARE(pDlg->FileNameLabel(k)->toolTip(), names[k].section("  ", 2));
    }
}

void TstSyncPlayProgress::pointerAtEnds_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<double>("fraction");
    QTest::newRow("first second") << "2026-05-17 00:00:00" << true << 0.0;
    QTest::newRow("last second") << "2026-05-17 23:59:59" << true << 1.0;
    // Fractions are seconds of the day over 86399, the number of the day's last second, so that
    // 23:59:59 falls exactly on 1.0. Eight o'clock is 8 * 3600 = 28800.
    QTest::newRow("earliest start") << "2026-05-17 08:00:00" << true << 28800.0 / 86399;
    QTest::newRow("before the day") << "2026-05-16 23:59:59" << false << 0.0;
    QTest::newRow("after the day") << "2026-05-18 00:00:00" << false << 0.0;
}

void TstSyncPlayProgress::pointerAtEnds()
{
    QFETCH(QString, at);
    QFETCH(bool, moves);
    QFETCH(double, fraction);
    auto pDlg = MakeDlg({Item(0, "/rec/a.mp4", Range("2026-05-17 08:00:00", "2026-05-17 09:00:00")),
                         Item(1, "/rec/b.mp4", Range("2026-05-17 08:30:00", "2026-05-17 10:00:00"))});
    QVERIFY(pDlg);
    const int nWidth = pDlg->Ruler().m_nRulerWidth;
    QCOMPARE(nWidth, pDlg->GetRulerViewWidth());
    QVERIFY(nWidth > 500);
    // Loading puts the pointer at the earliest start.
    const QPoint ptStart = pDlg->PointerLabel()->pos();
    // The label stands 6 pixels left of the pixel it points at. On a ruler 900 wide, 08:00:00
    // gives int(900 * 28800 / 86399) = 300, so the label's x is RulerLeft() + 294.
    QCOMPARE(ptStart.x(), pDlg->RulerLeft() + int(nWidth * (28800.0 / 86399)) - 6);
    QCOMPARE(ptStart.y(), 13);
    MOVIXA_SYSTEM_TIME st = ToRecord(at);
    // A time outside the ruler's day is accepted as well: the call returns true and only the
    // pointer stays where it was.
    QVERIFY(pDlg->SetPlayTime(&st));
    const QPoint pt = pDlg->PointerLabel()->pos();
    if (!moves) {
        QCOMPARE(pt, ptStart);
        return;
    }
    QCOMPARE(pt.x(), pDlg->RulerLeft() + int(nWidth * fraction) - 6);
    QCOMPARE(pDlg->GetHScrollValue(), 0);
    QCOMPARE(pDlg->TimeLabel()->text(), FromRecord(st).replace('-', '/'));
    pDlg->TimeLabel()->ensurePolished();
    QCOMPARE(pDlg->TimeLabel()->font().pixelSize(), 10);
    // The text is measured with the font in use after polishing, because a style sheet's font size
    // is applied only then.
    QVERIFY(QFontMetrics(pDlg->TimeLabel()->font()).horizontalAdvance(pDlg->TimeLabel()->text())
            <= pDlg->TimeLabel()->contentsRect().width());
    // The time label stays inside the dialog while the pointer goes on.
    QVERIFY(pDlg->TimeLabel()->geometry().right() <= pDlg->rect().right());
}

void TstSyncPlayProgress::zoomSteps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("labelSet");
    // The rows cover both limits of the scale and both sides of a change of labels: 11 still has
    // 30-minute labels, 12 has 10-minute ones.
    QTest::newRow("plus at 50 does nothing") << 50 << "plus" << 50 << int(RULER_LABELS_5_MIN);
    QTest::newRow("minus at 1 does nothing") << 1 << "minus" << 1 << int(RULER_LABELS_HOURS);
    QTest::newRow("plus from 3 gives 30 min") << 3 << "plus" << 4 << int(RULER_LABELS_30_MIN);
    QTest::newRow("minus from 12 gives 30 min") << 12 << "minus" << 11 << int(RULER_LABELS_30_MIN);
    QTest::newRow("plus from 11 gives 10 min") << 11 << "plus" << 12 << int(RULER_LABELS_10_MIN);
    QTest::newRow("plus from 45 gives 5 min") << 45 << "plus" << 46 << int(RULER_LABELS_5_MIN);
}

void TstSyncPlayProgress::zoomSteps()
{
    QFETCH(int, from);
    QFETCH(QString, action);
    QFETCH(int, scale);
    QFETCH(int, labelSet);
    auto pDlg = MakeDlg({Item(0, "/rec/a.mp4", Range("2026-05-17 08:00:00", "2026-05-17 09:00:00"))});
    QVERIFY(pDlg);
    // Read while the scale is still 1, as the expected width is this base times the scale.
    const int nBase = pDlg->Ruler().m_nBaseWidth;
    pDlg->ScaleSlider()->setValue(from);
    // A step that changes nothing has to return false, so the expected result follows from whether
    // the two scales differ.
    const bool bExpected = from != scale;
    QCOMPARE(action == "plus" ? pDlg->On_RulerScalePlus() : pDlg->On_RulerScaleMinus(), bExpected);
    QCOMPARE(pDlg->ScaleSlider()->value(), scale);
    QCOMPARE(pDlg->Ruler().m_nRulerScale, scale);
    QCOMPARE(pDlg->Ruler().m_nLabelSet, labelSet);
    // The width is capped at 30000 pixels. A base of 700 would give 32200 at scale 46 and is held
    // to 30000.
    QCOMPARE(pDlg->Ruler().m_nRulerWidth, qMin(nBase * scale, 30000));
    QCOMPARE(pDlg->RulerPixmap().width(), pDlg->Ruler().m_nRulerWidth);
    // The first placement after a zoom centres the view on the pointer.
    MOVIXA_SYSTEM_TIME st = ToRecord("2026-05-17 12:00:00");
    QVERIFY(pDlg->SetPlayTime(&st));
    if (scale > 1) {
        // Noon is second 43200 of the day. On a ruler 30000 wide that is pixel 15000, so the view
        // scrolls to 15000 minus half its width and the pointer appears in the middle. At scale 1
        // there is nothing to scroll, which is why that row skips these checks.
        const int nX = int(pDlg->Ruler().m_nRulerWidth * (43200.0 / 86399));
        QCOMPARE(pDlg->GetHScrollValue(), nX - pDlg->GetRulerViewWidth() / 2);
        QCOMPARE(pDlg->PointerLabel()->x(), pDlg->RulerLeft() + pDlg->GetRulerViewWidth() / 2 - 6);
        // The ruler strip scrolls with the rows.
        QCOMPARE(pDlg->RulerArea()->horizontalScrollBar()->value(), pDlg->GetHScrollValue());
    }
}

void TstSyncPlayProgress::noWidthNoPointer()
{
    // The rows area has room for its scroll bar only: no view, so the ruler has no width.
    auto pDlg = std::make_unique<SyncPlayProgressDlg>(nullptr);
    pDlg->SetMainDlg(&m_host);
    QVERIFY(pDlg->Init());
    pDlg->RowsArea()->setFixedWidth(14);
    pDlg->resize(400, SyncPlayProgressDlg::DIALOG_HEIGHT);
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    QCOMPARE(pDlg->GetRulerViewWidth(), 0);
    std::vector<SyncPlayItem> vecItems{Item(0, "/rec/a.mp4", Range("2026-05-17 08:00:00", "2026-05-17 09:00:00"))};
    FILE_INFO_SYNC f = vecItems[0].stFileTime;
    // Loading succeeds without a width; it is the placing of the pointer that reports failure
    // below.
    QVERIFY(pDlg->SetSyncPlayInfo(vecItems, &f, &f));
    QCOMPARE(pDlg->Ruler().m_nRulerWidth, 0);
    const QPoint pt = pDlg->PointerLabel()->pos();
    MOVIXA_SYSTEM_TIME st = ToRecord("2026-05-17 08:30:00");
    QVERIFY(!pDlg->MovePointer(&st));
    QCOMPARE(pDlg->PointerLabel()->pos(), pt);
    QSignalSpy spy(pDlg.get(), &SyncPlayProgressDlg::Sig_SyncPlayLocate);
    // This offset lies on the pointer's head, the spot where a press starts a drag in the other
    // tests. Here press and release must not produce a request, as no pixel stands for a time.
    const QPoint ptHead = pt + QPoint(7, 5);
    SendMouse(pDlg.get(), QEvent::MouseButtonPress, ptHead, Qt::LeftButton, Qt::LeftButton);
    SendMouse(pDlg.get(), QEvent::MouseButtonRelease, ptHead, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(spy.count(), 0);
}

void TstSyncPlayProgress::resizeWidensNeverNarrows()
{
    auto pDlg = MakeDlg({Item(0, "/rec/a.mp4", Range("2026-05-17 08:00:00", "2026-05-17 09:00:00"))}, 800);
    QVERIFY(pDlg);
    const int nWidth = pDlg->Ruler().m_nRulerWidth;
    MOVIXA_SYSTEM_TIME st = ToRecord("2026-05-17 20:00:00");
    QVERIFY(pDlg->SetPlayTime(&st));
    // Narrower: the ruler keeps its width, the rows scroll, the pointer stays at the kept time.
    pDlg->resize(600, SyncPlayProgressDlg::DIALOG_HEIGHT);
    // Running the event loop lets the resize and the layout that follows it finish before the
    // sizes are read.
    QTest::qWait(50);
    QCOMPARE(pDlg->Ruler().m_nRulerWidth, nWidth);
    QCOMPARE(pDlg->RowsArea()->horizontalScrollBar()->maximum(), nWidth - pDlg->GetRulerViewWidth());
    int nX = 0;
    QVERIFY(pDlg->Ruler().PointerX(st, nX));
    // The pointer's place in the dialog is its ruler pixel less the scrolled distance, so
    // narrowing the view may move the label although its time and ruler pixel stay the same.
    QCOMPARE(pDlg->PointerLabel()->x(), pDlg->RulerLeft() + nX - pDlg->GetHScrollValue() - 6);
    QVERIFY(pDlg->PointerLabel()->x() < pDlg->width());
    // Wider, also when zoomed: the ruler becomes as wide as the view and that is the new base.
    pDlg->ScaleSlider()->setValue(2);
    pDlg->resize(1000, SyncPlayProgressDlg::DIALOG_HEIGHT);
    QTest::qWait(50);
    // The base is still the width from the 800-pixel dialog, because narrowing did not lower it.
    // Scale 2 doubles it, and the view's width counts only if it is larger than that.
    QCOMPARE(pDlg->Ruler().m_nRulerWidth, qMax(nWidth * 2, pDlg->GetRulerViewWidth()));
    pDlg->resize(2000, SyncPlayProgressDlg::DIALOG_HEIGHT);
    QTest::qWait(50);
    QCOMPARE(pDlg->Ruler().m_nRulerWidth, pDlg->GetRulerViewWidth());
    // The scale slider still stands at 2 here, yet the base equals the full ruler width and not
    // half of it.
    QCOMPARE(pDlg->Ruler().m_nBaseWidth, pDlg->GetRulerViewWidth());
    QCOMPARE(pDlg->RulerPixmap().width(), pDlg->GetRulerViewWidth());
}

void TstSyncPlayProgress::languageSwitchRenewsTitle()
{
    auto pDlg = MakeDlg({Item(0, "/rec/a.mp4", Range("2026-05-17 08:00:00", "2026-05-17 09:00:00")),
                         Item(1, "/rec/b.mp4", Range("2026-05-17 08:00:00", "2026-05-17 09:00:00")),
                         Item(2, "/rec/c.mp4", Range("2026-05-17 08:00:00", "2026-05-17 09:00:00"))});
    QVERIFY(pDlg);
    QCOMPARE(pDlg->TitleLabel()->text(), QString("  Synchronous Play(3)"));
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
    pDlg->ReTranslate();
    // The title is copied and English loaded again before the comparison, because a failing
    // QCOMPARE leaves the function at once and would leave Chinese to the tests that follow.
    const QString strTitle = pDlg->TitleLabel()->text();
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    QCOMPARE(strTitle, QString::fromUtf8("  \u540c\u6b65\u56de\u653e(3)"));
    QCOMPARE(pDlg->FileNameLabel(2)->text(), QString("  3.  c.mp4"));
}

void TstSyncPlayProgress::clearEmpties()
{
    // The recording runs into the next day, so the ruler spans more than one day before it is
    // cleared and the check for one day means something.
    auto pDlg = MakeDlg({Item(0, "/rec/a.mp4", Range("2026-05-17 08:00:00", "2026-05-18 09:00:00"))});
    QVERIFY(pDlg);
    pDlg->ScaleSlider()->setValue(20);
    QVERIFY(pDlg->PointerLabel()->isVisible());
    QVERIFY(pDlg->ClearSyncPlayInfo());
    QVERIFY(!pDlg->PointerLabel()->isVisible());
    QVERIFY(!pDlg->TimeLabel()->isVisible());
    QCOMPARE(pDlg->ScaleSlider()->value(), 1);
    QCOMPARE(pDlg->Ruler().m_nDays, 1);
    // An emptied ruler falls back to a start in 1998, and UpdateRuler refuses to draw it while it
    // has no items.
    QCOMPARE(pDlg->Ruler().m_stBeginInfo.stStartTime.dwYear, 1998u);
    QVERIFY(pDlg->Ruler().m_vecSyncPlayItems.empty());
    QVERIFY(!pDlg->UpdateRuler());
}

void TstSyncPlayProgress::dragLocatesPorts()
{
    std::vector<SyncPlayItem> vecItems;
    QVERIFY(FixtureSet(vecItems));
    // The second recording starts ten seconds after the first, so one moment lies at a different
    // place in each file. The check of each port at the end depends on this.
    QCOMPARE(SecondsBetween(vecItems[0].stFileTime.stStartTime, vecItems[1].stFileTime.stStartTime), 10ll);
    auto pDlg = MakeDlg(vecItems);
    QVERIFY(pDlg);
    // The largest zoom makes the ruler 30000 pixels wide, about 2.9 seconds a pixel. At scale 1 a
    // pixel covers far more time than the ten seconds between the two starts.
    pDlg->ScaleSlider()->setValue(50);
    MOVIXA_SYSTEM_TIME stPlay = vecItems[0].stFileTime.stStartTime;
    QVERIFY(pDlg->SetPlayTime(&stPlay));
    // Used only up to the point where the dialog is destroyed; what is needed later is copied into
    // plain values first.
    const CSyncTimeRuler& ruler = pDlg->Ruler();
    QCOMPARE(ruler.m_nRulerWidth, 30000);

    // Drag the pointer's head to where 08:00:12 stands and let go there.
    MOVIXA_SYSTEM_TIME stTarget = vecItems[0].stFileTime.stStartTime;
    // The grade passed is one second, so twelve calls move the target from 08:00:00 to 08:00:12.
    for (int i = 0; i < 12; ++i) {
        CPlayHelper::AddGlobalTime(&stTarget, RULER_GRADE_SECOND);
    }
    int nTargetX = 0;
    QVERIFY(ruler.PointerX(stTarget, nTargetX));
    // Aims one pixel past the target so that the time found is not before it. 08:00:12 is second
    // 28812, which is pixel int(30000 * 28812 / 86399) = 10004, so the drag ends at 10005. A
    // height of 20 is still in the ruler strip, where letting go counts.
    const QPoint ptTo(pDlg->RulerLeft() + nTargetX + 1 - pDlg->GetHScrollValue(), 20);
    QSignalSpy spy(pDlg.get(), &SyncPlayProgressDlg::Sig_SyncPlayLocate);
    const QPoint ptHead = pDlg->PointerLabel()->pos() + QPoint(7, 5);
    SendMouse(pDlg.get(), QEvent::MouseButtonPress, ptHead, Qt::LeftButton, Qt::LeftButton);
    // Qt reports a move with no causing button and with the held ones in the second argument, so
    // the left button appears only there.
    SendMouse(pDlg.get(), QEvent::MouseMove, (ptHead + ptTo) / 2, Qt::NoButton, Qt::LeftButton);
    // While held, the play times do not move the pointer.
    const QPoint ptHeld = pDlg->PointerLabel()->pos();
    // The refusal is visible in the return value, which lets a caller's timer tell a held pointer
    // from a moved one.
    QVERIFY(!pDlg->SetPlayTime(&stPlay));
    QCOMPARE(pDlg->PointerLabel()->pos(), ptHeld);
    SendMouse(pDlg.get(), QEvent::MouseMove, ptTo, Qt::NoButton, Qt::LeftButton);
    SendMouse(pDlg.get(), QEvent::MouseButtonRelease, ptTo, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(spy.count(), 1);
    const MOVIXA_SYSTEM_TIME stLocate = spy.at(0).at(1).value<MOVIXA_SYSTEM_TIME>();
    int nLocateX = 0;
    QVERIFY(ruler.PointerX(stLocate, nLocateX));
    // The request carries whole seconds, so it can map back to one pixel less than the one let go
    // on. Pixel 10005 is about second 28814.07; cut to 28814 it gives 10004.98, which is pixel
    // 10004.
    QVERIFY(nLocateX == nTargetX + 1 || nLocateX == nTargetX);
    QCOMPARE(pDlg->PointerLabel()->x(), pDlg->RulerLeft() + nLocateX - pDlg->GetHScrollValue() - 6);
    QCOMPARE(pDlg->TimeLabel()->text(), FromRecord(stLocate).replace('-', '/'));

    // The request is a value: it is still there after the dialog has gone.
    pDlg.reset();
    const double dFraction = spy.at(0).at(0).toDouble();
    QCOMPARE(FromRecord(spy.at(0).at(1).value<MOVIXA_SYSTEM_TIME>()), FromRecord(stLocate));
    const long long llOff = SecondsBetween(stTarget, stLocate);
    // The result may not lie before the target, and it may be later by one pixel's worth of time,
    // rounded up to 3 seconds. With the numbers above it is 08:00:14, two seconds late.
    QVERIFY2(llOff >= 0 && llOff <= 3, qPrintable(FromRecord(stLocate)));   // one pixel is 2.9 s
    // The fraction comes from the pixel and not from the rounded time: 10005 / 30000 = 0.3335.
    QCOMPARE(dFraction, (nTargetX + 1) / 30000.0);

    // Each synchronised recording, moved to the request's place in it, shows that recorded time.
    for (const SyncPlayItem& item : vecItems) {
        CFixturePort port;
        QVERIFY(port.Open(CPlayHelper::GetFileNameFormPath(item.strFilePath)));
        FILE_INFO_SYNC f = item.stFileTime;
        // The recorded time is turned into a place within this one file. For 08:00:14 that is 14
        // seconds into the first recording and 4 seconds into the second, yet both have to show
        // the same clock time, give or take a second.
        MOVIXA_SYSTEM_TIME stAt = stLocate;
        double dInFile = 0;
        QVERIFY(CPlayHelper::GetPrecentByGlobalTime(&stAt, dInFile, &f.stStartTime, &f.stEndTime));
        QVERIFY(port.PausedAtFraction(dInFile));
        MOVIXA_SYSTEM_TIME stShown{};
        QVERIFY(port.RecordedTime(stShown));
        QVERIFY2(qAbs(SecondsBetween(stLocate, stShown)) <= 1, qPrintable(FromRecord(stShown)));
    }
}

// Null stands for any failure on the way, for the same reason as in MakeDlg. The area must be
// shown first, and both windows must be playing before SyncPlay is asked for.
std::unique_ptr<CDlgShow> TstSyncPlayProgress::SyncArea()
{
    auto pArea = std::make_unique<CDlgShow>(nullptr);
    pArea->resize(640, 480);
    pArea->ChangePlayWndNum(4);
    pArea->show();
    if (!QTest::qWaitForWindowExposed(pArea.get())) {
        return nullptr;
    }
    // The list's order is taken as the window number, here and in dragLocatesSyncWindows. Only
    // direct children are searched, so a window nested deeper would not shift the indexes.
    const QList<CPlayWnd*> listWnds = pArea->findChildren<CPlayWnd*>(QString(), Qt::FindDirectChildrenOnly);
    const char* names[2] = {"sync_a.mp4", "sync_b.mp4"};
    for (int i = 0; i < 2; ++i) {
        OpenInfo info;
        info.nMediaType = MEDIA_TYPE_FILE;
        info.strFilePath = FixturePath(names[i]);
        PlayWndFileInfo fi;
        if (!pArea->OpenAndPlay(i, &info)
            || !QTest::qWaitFor([&] { return listWnds[i]->GetFileInfo(&fi) && fi.nPicWidth > 0; }, 5000)) {
            return nullptr;
        }
    }
    if (!pArea->SyncPlay() || !pArea->IsSyncPlay()) {
        return nullptr;
    }
    return pArea;
}

void TstSyncPlayProgress::dragLocatesSyncWindows()
{
    auto pArea = SyncArea();
    QVERIFY(pArea);
    std::vector<SyncPlayItem> vecItems;
    FILE_INFO_SYNC stBegin{};
    FILE_INFO_SYNC stEnd{};
    QVERIFY(pArea->GetSyncPlayInfo(vecItems, &stBegin, &stEnd));
    QCOMPARE(vecItems.size(), size_t(2));
    auto pDlg = std::make_unique<SyncPlayProgressDlg>(nullptr);
    pDlg->SetMainDlg(&m_host);
    QVERIFY(pDlg->Init());
    pDlg->resize(1000, SyncPlayProgressDlg::DIALOG_HEIGHT);
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    QVERIFY(pDlg->SetSyncPlayInfo(vecItems, &stBegin, &stEnd));
    // The main window hands the fraction to the play area.
    std::vector<double> vecLocated;
    // The play area is the connection's context object, so the connection ends with it. Only
    // fractions that the area accepted are recorded, which is why the count below also proves that
    // the seek was taken.
    connect(pDlg.get(), &SyncPlayProgressDlg::Sig_SyncPlayLocate, pArea.get(), [&](double dFraction, MOVIXA_SYSTEM_TIME) {
        if (pArea->SetSyncPlayPrecent(dFraction)) {
            vecLocated.push_back(dFraction);
        }
    });
    QSignalSpy spy(pDlg.get(), &SyncPlayProgressDlg::Sig_SyncPlayLocate);
    pDlg->ScaleSlider()->setValue(50);
    double dNow = 0;
    MOVIXA_SYSTEM_TIME stNow{};
    QVERIFY(pArea->GetSyncPlayPrecent(&dNow, &stNow));
    // Moves the pointer and the view to the current position first; the pixel positions below
    // depend on the scroll value that results.
    QVERIFY(pDlg->SetPlayTime(&stNow));

    // Drag the pointer to where 08:00:11 stands: both recordings cover it.
    MOVIXA_SYSTEM_TIME stTarget = ToRecord("2026-05-17 08:00:11");
    int nTargetX = 0;
    QVERIFY(pDlg->Ruler().PointerX(stTarget, nTargetX));
    const QPoint ptTo(pDlg->RulerLeft() + nTargetX + 1 - pDlg->GetHScrollValue(), 20);
    const QPoint ptHead = pDlg->PointerLabel()->pos() + QPoint(7, 5);
    SendMouse(pDlg.get(), QEvent::MouseButtonPress, ptHead, Qt::LeftButton, Qt::LeftButton);
    SendMouse(pDlg.get(), QEvent::MouseMove, ptTo, Qt::NoButton, Qt::LeftButton);
    SendMouse(pDlg.get(), QEvent::MouseButtonRelease, ptTo, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(vecLocated.size(), size_t(1));
    const MOVIXA_SYSTEM_TIME stLocate = spy.at(0).at(1).value<MOVIXA_SYSTEM_TIME>();
    QVERIFY2(SecondsBetween(stTarget, stLocate) >= 0 && SecondsBetween(stTarget, stLocate) <= 3,
             qPrintable(FromRecord(stLocate)));

    // Both synchronised windows now show the recorded time under the pointer (and play on).
    const QList<CPlayWnd*> listWnds = pArea->findChildren<CPlayWnd*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < 2; ++i) {
        MOVIXA_SYSTEM_TIME stShown{};
        // The windows keep playing, so the wait looks for the shown time passing through the
        // second after the request. Times read before the seek has taken effect fall outside that
        // range and are simply polled again.
        const bool bThere = QTest::qWaitFor(
            [&] {
                return Movixa_GetSystemTime(listWnds[i]->GetPort(), &stShown) && SecondsBetween(stLocate, stShown) >= 0
                       && SecondsBetween(stLocate, stShown) <= 1;
            },
            5000);
        QVERIFY2(bThere, qPrintable(QString("window %1 shows %2").arg(i).arg(FromRecord(stShown))));
    }
    // The next tick puts the pointer at the play area's position again.
    QVERIFY(pArea->GetSyncPlayPrecent(&dNow, &stNow));
    // Playback has gone on since the request, so the area's position may be later than it but not
    // earlier.
    QVERIFY(SecondsBetween(stLocate, stNow) >= 0);
    QVERIFY(pDlg->SetPlayTime(&stNow));
    QCOMPARE(pDlg->TimeLabel()->text(), FromRecord(stNow).replace('-', '/'));
}

void TstSyncPlayProgress::followsPlayArea()
{
    auto pArea = SyncArea();
    QVERIFY(pArea);
    std::vector<SyncPlayItem> vecItems;
    FILE_INFO_SYNC stBegin{};
    FILE_INFO_SYNC stEnd{};
    QVERIFY(pArea->GetSyncPlayInfo(vecItems, &stBegin, &stEnd));
    auto pDlg = MakeDlg(vecItems);
    QVERIFY(pDlg);
    pDlg->ScaleSlider()->setValue(50);
    // The main window's 500 ms timer: the play area's position to the dialog.
    QStringList fed;
    QStringList shown;
    QList<int> pointerX;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] {
        double dFraction = 0;
        MOVIXA_SYSTEM_TIME st{};
        // A tick counts only when the area has a position and the dialog took it, so the three
        // lists stay equal in length.
        if (pArea->GetSyncPlayPrecent(&dFraction, &st) && pDlg->SetPlayTime(&st)) {
            int nX = 0;
            pDlg->Ruler().PointerX(st, nX);
            fed << FromRecord(st).replace('-', '/');
            shown << pDlg->TimeLabel()->text();
            // Stores how far the label is from its expected place, so a correct run is a list of
            // zeros.
            pointerX << pDlg->PointerLabel()->x() - (pDlg->RulerLeft() + nX - pDlg->GetHScrollValue() - 6);
        }
    });
    timer.start(500);
    // Six ticks take about three seconds; the limit of eight leaves room for ticks that yield
    // nothing.
    QVERIFY(QTest::qWaitFor([&] { return fed.size() >= 6; }, 8000));
    timer.stop();
    QCOMPARE(shown, fed);
    // Comparing the texts works as comparing times because year, month, day and time stand in that
    // order with leading zeros.
    QVERIFY2(fed.front() < fed.back(), qPrintable(fed.join(" ")));
    QCOMPARE(pointerX, QVector<int>(pointerX.size(), 0).toList());
}

void TstSyncPlayProgress::dragElsewhereLocatesNothing_data()
{
    QTest::addColumn<QPoint>("pressOffset");   // from the pointer label's top-left
    QTest::addColumn<int>("releaseY");
    // Each row has one thing wrong: the first two press off the pointer's head but release in the
    // strip at 20, the third presses on the head and releases at 60, below the strip.
    QTest::newRow("press below the head") << QPoint(7, 40) << 20;
    QTest::newRow("press beside the head") << QPoint(30, 5) << 20;
    QTest::newRow("release over the rows") << QPoint(7, 5) << 60;
}

void TstSyncPlayProgress::dragElsewhereLocatesNothing()
{
    QFETCH(QPoint, pressOffset);
    QFETCH(int, releaseY);
    auto pDlg = MakeDlg({Item(0, "/rec/a.mp4", Range("2026-05-17 08:00:00", "2026-05-17 20:00:00"))});
    QVERIFY(pDlg);
    QSignalSpy spy(pDlg.get(), &SyncPlayProgressDlg::Sig_SyncPlayLocate);
    // Offsets count from the label's corner, so the press follows the pointer wherever the
    // dialog's width has put it.
    const QPoint ptPress = pDlg->PointerLabel()->pos() + pressOffset;
    const QPoint ptTo(ptPress.x() + 100, releaseY);
    SendMouse(pDlg.get(), QEvent::MouseButtonPress, ptPress, Qt::LeftButton, Qt::LeftButton);
    SendMouse(pDlg.get(), QEvent::MouseMove, ptTo, Qt::NoButton, Qt::LeftButton);
    SendMouse(pDlg.get(), QEvent::MouseButtonRelease, ptTo, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(spy.count(), 0);
    // The hold has ended either way: play times move the pointer again.
    MOVIXA_SYSTEM_TIME st = ToRecord("2026-05-17 12:00:00");
    QVERIFY(pDlg->SetPlayTime(&st));
}

// Reads both ports and hands out the smaller time, or the only one there is. It returns false and
// leaves st alone when neither port has a time.
bool TstSyncPlayProgress::EarliestTime(CFixturePort& a, CFixturePort& b, MOVIXA_SYSTEM_TIME& st)
{
    MOVIXA_SYSTEM_TIME stA{};
    MOVIXA_SYSTEM_TIME stB{};
    const bool bA = a.RecordedTime(stA);
    const bool bB = b.RecordedTime(stB);
    if (!bA && !bB) {
        return false;
    }
    // The whole condition before the question mark selects stA: B has no time, or both have one
    // and A is not later. With A at 08:00:03 and B at 08:00:10 the difference is 7, so A is taken;
    // on a tie it is A too.
    st = !bB || (bA && SecondsBetween(stA, stB) >= 0) ? stA : stB;
    return true;
}

void TstSyncPlayProgress::followsPlayback()
{
    std::vector<SyncPlayItem> vecItems;
    QVERIFY(FixtureSet(vecItems));
    auto pDlg = MakeDlg(vecItems);
    QVERIFY(pDlg);
    pDlg->ScaleSlider()->setValue(50);
    CFixturePort a;
    CFixturePort b;
    QVERIFY(a.Open("sync_a.mp4") && b.Open("sync_b.mp4"));
    // Both ports join the same group before either of them starts to play.
    QVERIFY(Movixa_SetSycGroup(a.m_nPort, 0) && Movixa_SetSycGroup(b.m_nPort, 0));
    QVERIFY(Movixa_Play(a.m_nPort, nullptr) && Movixa_Play(b.m_nPort, nullptr));
    QStringList fed;
    QStringList shown;
    MOVIXA_SYSTEM_TIME stLast{};
    QTimer timer;
    timer.setInterval(500);
    connect(&timer, &QTimer::timeout, [&] {
        MOVIXA_SYSTEM_TIME st{};
        if (EarliestTime(a, b, st) && pDlg->SetPlayTime(&st)) {
            // Keeps the last time the dialog accepted, as the pointer is compared with it after
            // the timer has stopped.
            stLast = st;
            fed << FromRecord(st).replace('-', '/');
            shown << pDlg->TimeLabel()->text();
        }
    });
    timer.start();
    QVERIFY(CFixturePort::WaitFor([&] { return fed.size() >= 6; }, 8000));
    timer.stop();
    QCOMPARE(shown, fed);
    QVERIFY2(fed.front() < fed.back(), qPrintable(fed.join(" ")));
    // The earliest time cannot lie before the start of the first recording, whichever port
    // supplied it.
    QVERIFY(fed.front() >= QString("2026/05/17 08:00:00"));
    int nX = 0;
    QVERIFY(pDlg->Ruler().PointerX(stLast, nX));
    QCOMPARE(pDlg->PointerLabel()->x(), pDlg->RulerLeft() + nX - pDlg->GetHScrollValue() - 6);
}

void TstSyncPlayProgress::fullScreenShowsAndHides()
{
    QWidget playArea;
    playArea.resize(640, 360);
    playArea.show();
    QVERIFY(QTest::qWaitForWindowExposed(&playArea));
    SyncPlayProgressFullScreenDlg bar(nullptr);
    bar.SetMainDlg(&m_host);
    QVERIFY(bar.Init());
    QVERIFY(!bar.isVisible());
    QCOMPARE(bar.height(), 115);
    QScreen* pScreen = playArea.windowHandle()->screen();
    QVERIFY(pScreen);
    const QRect rcScreen = pScreen->geometry();
    QRect rcShown;
    QRect rcHidden;
    QVERIFY(bar.GetSlideGeometry(&playArea, &rcShown, &rcHidden));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. On a screen 1080 high
    // at the origin, bottom() is 1079 and the bar starts at 1080 - 115 = 965.
    QCOMPARE(rcShown, QRect(rcScreen.x(), rcScreen.bottom() + 1 - 115, rcScreen.width(), 115));
    // Moved down by its own height, the bar lies just below the screen's lower edge, at 1080 in
    // that example.
    QCOMPARE(rcHidden, rcShown.translated(0, 115));
    // The refused call must leave both rectangles as they are, because rcShown is compared with
    // the bar's real geometry further down.
    QVERIFY(!bar.GetSlideGeometry(nullptr, &rcShown, &rcHidden));
    QVERIFY(bar.ShowOnScreenOf(&playArea));
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.geometry(), rcShown);
    std::vector<SyncPlayItem> vecItems;
    QVERIFY(FixtureSet(vecItems));
    // The first recording starts earlier and the second later, so they are passed directly as the
    // begin and end records, without SetOf.
    FILE_INFO_SYNC stBegin = vecItems[0].stFileTime;
    FILE_INFO_SYNC stEnd = vecItems[1].stFileTime;
    QVERIFY(bar.SetSyncPlayInfo(vecItems, &stBegin, &stEnd));
    // Two 23-pixel rows, the whole view wide; the pointer reaches from the strip through the rows.
    QCOMPARE(bar.PlayTimesPixmap().size(), QSize(bar.GetRulerViewWidth(), 46));
    QCOMPARE(bar.RulerPixmap().height(), 25);
    QCOMPARE(bar.PointerLabel()->size(), QSize(12, 70));
    // The pointer starts at 45, under the button box, and its 70 pixels reach the lower edge: 45 +
    // 70 = 115. They are made up of the 25-pixel ruler strip and the 45-pixel rows area.
    QCOMPARE(bar.PointerLabel()->y(), 45);
    QVERIFY(bar.PointerLabel()->isVisible());
    // The top strip beside the centred button box lets the picture through.
    const QRegion mask = bar.mask();
    QVERIFY(mask.contains(QPoint(bar.width() / 2, 20)));
    QVERIFY(!mask.contains(QPoint(10, 20)));
    QVERIFY(!mask.contains(QPoint(bar.width() - 10, 20)));
    QVERIFY(mask.contains(QPoint(10, 60)));
    // The button's geometry is relative to the box that holds it, so the box's x is added to get a
    // position in the bar.
    QVERIFY(bar.PlayPauseButton()->geometry().center().x() + bar.PlayPauseButton()->parentWidget()->x() > bar.width() / 2 - 71);
    bar.hide();
    QVERIFY(!bar.isVisible());
    QVERIFY(bar.ClearSyncPlayInfo());
    QVERIFY(!bar.PointerLabel()->isVisible());
}

void TstSyncPlayProgress::fullScreenButtons()
{
    CTestSyncHost host;
    // Set before Init, because the button takes its first tooltip from the host's state: a paused
    // playback offers "Play".
    host.m_nState = PLAY_STATE_PAUSED;
    SyncPlayProgressFullScreenDlg bar(nullptr);
    bar.SetMainDlg(&host);
    QVERIFY(bar.Init());
    QCOMPARE(bar.PlayPauseButton()->toolTip(), QString("Play"));
    QCOMPARE(bar.ExitButton()->toolTip(), QString("Cancel Synchronous Play"));
    // The main window toggles on the request; the button shows what it reports afterwards.
    connect(&bar, &SyncPlayProgressFullScreenDlg::Sig_PlayOrPause, [&] { host.m_nState = PLAY_STATE_PLAYING; });
    QTest::mouseClick(bar.PlayPauseButton(), Qt::LeftButton);
    QCOMPARE(bar.PlayPauseButton()->toolTip(), QString("Pause"));
    QSignalSpy spyCancel(&bar, &SyncPlayProgressFullScreenDlg::Sig_CancelSyncPlay);
    // Without a synchronised playback a click on the exit button must not send a request; the same
    // click has to send exactly one after the flag is set again.
    host.m_bSync = false;
    QTest::mouseClick(bar.ExitButton(), Qt::LeftButton);
    QCOMPARE(spyCancel.count(), 0);
    host.m_bSync = true;
    QTest::mouseClick(bar.ExitButton(), Qt::LeftButton);
    QCOMPARE(spyCancel.count(), 1);
    // Five files in the 45-pixel rows area: letting go of the handle rests on a whole row.
    std::vector<SyncPlayItem> vecItems;
    for (int i = 0; i < 5; ++i) {
        vecItems.push_back(Item(i, QString("/rec/f%1.mp4").arg(i), Range("2026-05-17 08:00:00", "2026-05-17 09:00:00")));
    }
    bar.resize(800, 115);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    FILE_INFO_SYNC f = vecItems[0].stFileTime;
    QVERIFY(bar.SetSyncPlayInfo(vecItems, &f, &f));
    QScrollBar* pVBar = bar.RowsArea()->verticalScrollBar();
    QCOMPARE(pVBar->singleStep(), 23);
    // Five rows are 115 pixels high and 45 of them are visible, so the scroll range ends at 70.
    QCOMPARE(pVBar->maximum(), 5 * 23 - 45);
    pVBar->setValue(50);
    QVERIFY(bar.On_VScrollBarSliderRelease());
    // 50 lies in the third row, which starts at 2 * 23 = 46.
    QCOMPARE(pVBar->value(), 46);
    // A value past the end of the range is refused and not clamped.
    QVERIFY(!bar.On_VScrollBarValueChange(pVBar->maximum() + 1));
}

void TstSyncPlayProgress::fullScreenLoadedWhileHidden()
{
    // The main window loads the bar when synchronised playback starts, before it ever slides in.
    QWidget playArea;
    playArea.resize(640, 360);
    playArea.show();
    QVERIFY(QTest::qWaitForWindowExposed(&playArea));
    SyncPlayProgressFullScreenDlg bar(nullptr);
    bar.SetMainDlg(&m_host);
    QVERIFY(bar.Init());
    std::vector<SyncPlayItem> vecItems;
    QVERIFY(FixtureSet(vecItems));
    FILE_INFO_SYNC stBegin = vecItems[0].stFileTime;
    FILE_INFO_SYNC stEnd = vecItems[1].stFileTime;
    QVERIFY(bar.SetSyncPlayInfo(vecItems, &stBegin, &stEnd));
    QVERIFY(bar.ShowOnScreenOf(&playArea));
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(bar.GetRulerViewWidth() > 500);
    // The ruler loaded while hidden has to take on the width of the view once the bar is laid out
    // on the screen, and the strip's picture has to be redrawn to match.
    QCOMPARE(bar.Ruler().m_nRulerWidth, bar.GetRulerViewWidth());
    QCOMPARE(bar.RulerPixmap().width(), bar.GetRulerViewWidth());
    // The pointer stands at the earliest start, kept from the load.
    int nX = 0;
    QVERIFY(bar.Ruler().PointerX(stBegin.stStartTime, nX));
    // The bar's label stands 4 pixels left of its pixel, against 6 in the dialog. No scroll value
    // is subtracted, since at scale 1 the ruler is as wide as the view.
    QCOMPARE(bar.PointerLabel()->x(), bar.RulerLeft() + nX - 4);
}

// Saves what the screen shows in the window's place, frame included, and so needs the window
// uncovered on the primary screen. The file name ends in the current language, as in
// "syncplayprogress_scale1_en.png". It returns false when the directory cannot be made, nothing
// was grabbed or saving failed.
bool TstSyncPlayProgress::Shoot(QWidget* pWnd, const QString& strName)
{
    const QString strDir = qEnvironmentVariable("ZEN_OUTPUT_DIR") + "/mainwindow";
    if (!QDir().mkpath(strDir)) {
        return false;
    }
    // Gives the window system and pending paint events time to put the window on the screen before
    // it is grabbed.
    QTest::qWait(300);
    const QRect rc = pWnd->frameGeometry();
    const QPixmap pix = QGuiApplication::primaryScreen()->grabWindow(0, rc.x(), rc.y(), rc.width(), rc.height());
    const QString strSuffix =
        CLanguageParser::CurrentLanguageType() == LANGUAGE_TYPE_CHINESE_SIMPLIFIED ? "_zh.png" : "_en.png";
    return !pix.isNull() && pix.save(strDir + "/" + strName + strSuffix);
}

void TstSyncPlayProgress::screenshots()
{
    // Grabbing from the screen is tried only on the xcb platform and only on request through the
    // environment; otherwise the test counts as skipped and not as failed.
    if (!qEnvironmentVariableIsSet("ZEN_DIALOG_SHOTS") || QGuiApplication::platformName() != "xcb") {
        QSKIP("screenshots are taken by the screenshots test under a virtual X server");
    }
    // One play area serves both languages and plays on throughout, so the two sets of pictures
    // show different times.
    auto pArea = SyncArea();
    QVERIFY(pArea);
    std::vector<SyncPlayItem> vecItems;
    FILE_INFO_SYNC stBegin{};
    FILE_INFO_SYNC stEnd{};
    QVERIFY(pArea->GetSyncPlayInfo(vecItems, &stBegin, &stEnd));
    auto fnNow = [&](MOVIXA_SYSTEM_TIME& st) {
        double dFraction = 0;
        return pArea->GetSyncPlayPrecent(&dFraction, &st);
    };
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        auto pDlg = MakeDlg(vecItems, 900);
        QVERIFY(pDlg);
        pDlg->move(40, 40);
        QVERIFY(Shoot(pDlg.get(), "syncplayprogress_scale1"));
        pDlg->ScaleSlider()->setValue(50);
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] {
            MOVIXA_SYSTEM_TIME st{};
            if (fnNow(st)) {
                pDlg->SetPlayTime(&st);
            }
        });
        timer.start(500);
        // Long enough for two ticks of the 500 ms timer, so the pointer has followed the playback
        // before the picture is taken. The timer also runs on during the wait inside Shoot.
        QTest::qWait(1200);
        QVERIFY(Shoot(pDlg.get(), "syncplayprogress_scale50"));
        timer.stop();

        SyncPlayProgressFullScreenDlg bar(nullptr);
        bar.SetMainDlg(&m_host);
        QVERIFY(bar.Init());
        // Here the bar is shown first and loaded afterwards, the other way round from
        // fullScreenLoadedWhileHidden.
        QVERIFY(bar.ShowOnScreenOf(pDlg.get()));
        QVERIFY(bar.SetSyncPlayInfo(vecItems, &stBegin, &stEnd));
        MOVIXA_SYSTEM_TIME st{};
        QVERIFY(fnNow(st));
        bar.SetPlayTime(&st);
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY(Shoot(&bar, "syncplayprogress_fullscreen"));
    }
    // The loop ends with Chinese loaded in the shared parser, so English is put back.
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

QTEST_MAIN(TstSyncPlayProgress)
#include "tst_syncplayprogress.moc"
