// The locate-by-recorded-time dialog, driven by timers; on a real recording its answer goes through
// the main window's arithmetic to a real Dravix port.
#include "LocateGlobalTimeDlg.h"

#include "DialogShots.h"
#include "LanguageParser.h"
#include "ModalHelpers.h"
#include "PausedPort.h"
#include "PlayingWnd.h"
#include "PlayHelper.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QDateTimeEdit>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QDateTime)

namespace {

// The milliseconds come from nMs; any fraction of a second in dt is dropped. The struct is
// zero-initialised before its fields are set because okChecksRange compares whole structs with
// memcmp, where one stray byte would count as a difference.
MOVIXA_SYSTEM_TIME Time(const QDateTime& dt, unsigned nMs = 0)
{
    MOVIXA_SYSTEM_TIME st{};
    st.dwYear = unsigned(dt.date().year());
    st.dwMonth = unsigned(dt.date().month());
    st.dwDay = unsigned(dt.date().day());
    st.dwHour = unsigned(dt.time().hour());
    st.dwMin = unsigned(dt.time().minute());
    st.dwSec = unsigned(dt.time().second());
    st.dwMillisecond = nMs;
    return st;
}

// The format is strict, so literals need two-digit months, days and times. Text that does not
// match gives an invalid QDateTime and no error, and the row using it would then test a
// meaningless time.
QDateTime At(const char* pszText)
{
    return QDateTime::fromString(QLatin1String(pszText), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// The whole second a recording's range starts at.
QDateTime FirstSecond(const FILE_INFO_SYNC& stRange)
{
    // The milliseconds of the start are dropped, since the tests pick times in whole seconds: a
    // start of 08:00:00.400 gives 08:00:00, and row value 4 then picks 08:00:04.
    const MOVIXA_SYSTEM_TIME& st = stRange.stStartTime;
    return QDateTime(QDate(int(st.dwYear), int(st.dwMonth), int(st.dwDay)),
                     QTime(int(st.dwHour), int(st.dwMin), int(st.dwSec)));
}

// The picture of nTotal that a located time falls on, the range taken as whole seconds; -1 when the
// time cannot be placed in it.
int TargetFrame(const FILE_INFO_SYNC& stRange, unsigned nTotal, MOVIXA_SYSTEM_TIME* pTime)
{
    // Both ends are copied and widened to whole seconds. With a real start of 08:00:00.400, the
    // pick 08:00:00.000 would lie before the range; after widening it is exactly the start. The
    // 999 does the same for a pick in the last second.
    MOVIXA_SYSTEM_TIME stFirst = stRange.stStartTime, stLast = stRange.stEndTime;
    stFirst.dwMillisecond = 0;
    stLast.dwMillisecond = 999;
    double dFraction = 0;
    if (!CPlayHelper::GetPrecentByGlobalTime(pTime, dFraction, &stFirst, &stLast)) {
        return -1;
    }
    // Scaling by nTotal - 1 sends fraction 0 to picture 0 and fraction 1 to the last picture, and
    // the cast truncates: 250 pictures at fraction 0.5 give int(124.5) = 124. nTotal must be at
    // least 1, because the subtraction is unsigned.
    return int((nTotal - 1) * dFraction);
}

} // namespace

class TstLocateGlobalTimeDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void texts();
    void okChecksRange_data();
    void okChecksRange();
    void cancelEmitsNothing();
    void locatesRealRecording_data();
    void locatesRealRecording();
    void locatesPlayWindow_data();
    void locatesPlayWindow();
    void screenshots();

private:
    // Gives back a dialog that is initialised and has its range but is not yet shown; the caller
    // owns it and runs exec() or takes its picture. The results of Init and SetTimeRange are not
    // looked at here, texts() checks them.
    static std::unique_ptr<LocateGlobalTimeDlg> Open(const MOVIXA_SYSTEM_TIME& stBegin, const MOVIXA_SYSTEM_TIME& stEnd);
};

void TstLocateGlobalTimeDlg::initTestCase()
{
    // The expected label and message texts are in English, so this language has to be loaded
    // before a dialog is built.
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

std::unique_ptr<LocateGlobalTimeDlg> TstLocateGlobalTimeDlg::Open(const MOVIXA_SYSTEM_TIME& stBegin,
                                                                  const MOVIXA_SYSTEM_TIME& stEnd)
{
    std::unique_ptr<LocateGlobalTimeDlg> pDlg(new LocateGlobalTimeDlg(nullptr));
    pDlg->Init();
    pDlg->resize(440, 160);
    pDlg->SetTimeRange(&stBegin, &stEnd);
    return pDlg;
}

void TstLocateGlobalTimeDlg::texts()
{
    LocateGlobalTimeDlg dlg(nullptr);
    QVERIFY(dlg.Init());
    // Before a range is given, the label shows an all-zero time. The null range refused on the
    // next line must return false, and the valid range after it must still be taken.
    QCOMPARE(dlg.m_pLabelRangeBegin->text(), QString("Begin: 0000/00/00 00:00:00"));
    QVERIFY(!dlg.SetTimeRange(nullptr, nullptr));
    const MOVIXA_SYSTEM_TIME stBegin = Time(At("2021/03/05 08:00:00"));
    const MOVIXA_SYSTEM_TIME stEnd = Time(At("2021/03/05 09:30:00"));
    QVERIFY(dlg.SetTimeRange(&stBegin, &stEnd));
    QCOMPARE(dlg.m_pLabelTitle->text(), QString("Locate by Accurate Time"));
    QCOMPARE(dlg.m_pLabelPleaseInput->text(), QString("Please set input time:"));
    QCOMPARE(dlg.m_pLabelRangeBegin->text(), QString("Begin: 2021/03/05 08:00:00"));
    QCOMPARE(dlg.m_pLabelRangeEnd->text(), QString("End: 2021/03/05 09:30:00"));
    // The edit field starts at the beginning of the range. It writes month and day without a
    // leading zero, unlike the two labels, so the expected strings differ in form.
    QCOMPARE(dlg.m_pDateTimeEdit->text(), QString("2021/3/5 08:00:00"));
    QVERIFY(dlg.m_pDateTimeEdit->calendarPopup());
    QVERIFY(dlg.m_pLabelIcon->isHidden());
    QVERIFY(dlg.m_pBtnApply->isHidden());
}

void TstLocateGlobalTimeDlg::okChecksRange_data()
{
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QDateTime>("chosen");
    QTest::addColumn<bool>("accepted");
    // The range is 08:00:00 to 09:30:00 with both ends included. The rows one second outside it,
    // 07:59:59 and 09:30:01, pin the two limits.
    const QDateTime b = At("2021/03/05 08:00:00"), e = At("2021/03/05 09:30:00");
    QTest::newRow("first second") << b << e << b << true;
    QTest::newRow("last second") << b << e << e << true;
    QTest::newRow("inside") << b << e << At("2021/03/05 08:45:10") << true;
    QTest::newRow("a second early") << b << e << At("2021/03/05 07:59:59") << false;
    QTest::newRow("a second late") << b << e << At("2021/03/05 09:30:01") << false;
    // 08:30 lies inside the range by time of day alone, so this row passes only if the date is
    // compared too.
    QTest::newRow("same time, day before") << b << e << At("2021/03/04 08:30:00") << false;
    // Here the end has a smaller time of day than the beginning, 00:00:02 against 23:59:58. A
    // check of the time alone would refuse 00:00:01, although it lies inside the range.
    const QDateTime mb = At("2026/05/17 23:59:58"), me = At("2026/05/18 00:00:02");
    QTest::newRow("over midnight, after it") << mb << me << At("2026/05/18 00:00:01") << true;
    QTest::newRow("over midnight, next day too late") << mb << me << At("2026/05/18 00:00:03") << false;
    QTest::newRow("several days") << At("2026/05/17 23:50:00") << At("2026/05/19 00:50:00")
                                  << At("2026/05/18 12:00:00") << true;
}

void TstLocateGlobalTimeDlg::okChecksRange()
{
    QFETCH(QDateTime, begin);
    QFETCH(QDateTime, end);
    QFETCH(QDateTime, chosen);
    QFETCH(bool, accepted);
    // The end gets 999 milliseconds, as a recording may stop anywhere within its last second.
    auto pDlg = Open(Time(begin), Time(end, 999));
    QList<MOVIXA_SYSTEM_TIME> listEmitted;
    // The struct behind the pointer is copied during the signal, so the later checks do not depend
    // on how long the sender keeps it.
    connect(pDlg.get(), &LocateGlobalTimeDlg::Sig_PlayLocateByGlobalTime,
            [&](MOVIXA_SYSTEM_TIME* pTime) { listEmitted << *pTime; });
    CBoxAnswerer answerer;
    bool bStayedOpen = false;
    // This has to be arranged before exec(), which blocks until the dialog closes. The lambda then
    // runs inside the dialog's own event loop.
    WhenModal([&](QWidget* pModal) {
        pDlg->m_pDateTimeEdit->setDateTime(chosen);
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
        // The click is handled before mouseClick returns, so visibility already tells whether OK
        // was refused. It must be read here: once exec() has returned, the dialog is closed in
        // both cases.
        bStayedOpen = pDlg->isVisible();
        if (bStayedOpen) {
            // A refused time leaves the dialog open, and without this Escape exec() would not
            // return. Escape rejects the dialog, hence the expected result 0 below.
            QTest::keyClick(pModal, Qt::Key_Escape);
        }
    });
    const int nResult = pDlg->exec();
    if (accepted) {
        QCOMPARE(nResult, 1);
        QCOMPARE(listEmitted.size(), 1);
        const MOVIXA_SYSTEM_TIME st = Time(chosen);
        QCOMPARE(memcmp(&listEmitted.first(), &st, sizeof st), 0);   // milliseconds 0
        QVERIFY(answerer.m_listSeen.isEmpty());
    } else {
        QVERIFY(bStayedOpen);
        QCOMPARE(nResult, 0);
        QVERIFY(listEmitted.isEmpty());
        QCOMPARE(answerer.m_listSeen.size(), 1);
        QVERIFY(answerer.Saw("Please enter the time during the valid range."));
    }
}

void TstLocateGlobalTimeDlg::cancelEmitsNothing()
{
    auto pDlg = Open(Time(At("2021/03/05 08:00:00")), Time(At("2021/03/05 09:30:00")));
    int nEmitted = 0;
    connect(pDlg.get(), &LocateGlobalTimeDlg::Sig_PlayLocateByGlobalTime, [&](MOVIXA_SYSTEM_TIME*) { ++nEmitted; });
    WhenModal([&](QWidget*) { QTest::mouseClick(pDlg->m_pBtnCancel, Qt::LeftButton); });
    QCOMPARE(pDlg->exec(), 0);
    QCOMPARE(nEmitted, 0);
}

void TstLocateGlobalTimeDlg::locatesRealRecording_data()
{
    // The second is added to the first recorded whole second, so the rows hold for whatever date
    // the recording carries. The midnight row picks a time three seconds after the start of a
    // recording that runs into the next day.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("second");   // chosen: first recorded time + this
    QTest::newRow("start") << "h264_aac_ct.mp4" << 0;
    QTest::newRow("4 s in") << "h264_aac_ct.mp4" << 4;
    QTest::newRow("last second") << "h264_aac_ct.mp4" << 9;
    QTest::newRow("across midnight") << "span_midnight.mp4" << 3;
}

// The main window's receiver: the range again with milliseconds 0 and 999, the fraction of it,
// frame trunc((total - 1) x fraction) on the port; the barcode shows which picture came.
void TstLocateGlobalTimeDlg::locatesRealRecording()
{
    QFETCH(QString, file);
    QFETCH(int, second);
    FILE_INFO_SYNC stRange{};
    QVERIFY(CPlayHelper::GetTimeInfo(FixturePath(file), &stRange));
    CPausedPort port;
    QVERIFY(port.PausedAt(file, 1));
    const unsigned nTotal = Movixa_GetFileTotalFrames(port.m_nPort);
    QVERIFY(nTotal > 1);
    const QDateTime dtFirst = FirstSecond(stRange);

    auto pDlg = Open(stRange.stStartTime, stRange.stEndTime);
    int nTarget = -1;
    // The handler runs while OK is being clicked, so nTarget is set before exec() returns. It
    // stays -1 if the signal does not come or the time cannot be placed in the range.
    connect(pDlg.get(), &LocateGlobalTimeDlg::Sig_PlayLocateByGlobalTime, [&](MOVIXA_SYSTEM_TIME* pTime) {
        nTarget = TargetFrame(stRange, nTotal, pTime);
        if (nTarget >= 0) {
            Movixa_SetCurrentFrameNum(port.m_nPort, unsigned(nTarget));
        }
    });
    CBoxAnswerer answerer;
    WhenModal([&](QWidget*) {
        pDlg->m_pDateTimeEdit->setDateTime(dtFirst.addSecs(second));
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
        // A dialog still open means that OK refused the time. Rejecting it lets exec() return 0,
        // so the test fails at the comparison and does not hang.
        if (pDlg->isVisible()) {
            pDlg->reject();
        }
    });
    QCOMPARE(pDlg->exec(), 1);
    QVERIFY(answerer.m_listSeen.isEmpty());
    QVERIFY(nTarget >= 0);
    QVERIFY2(port.WaitShown(nTarget), qPrintable(QString("shown %1, wanted %2").arg(port.LastShown()).arg(nTarget)));
    // The picture recorded at that second, to within a second of pictures.
    const double dRate = double(nTotal) / qMax(1u, Movixa_GetFileTime(port.m_nPort));
    // The allowed error is one second of pictures. A recording of 250 pictures in 10 seconds has a
    // rate of 25, so second 4 accepts frames 75 to 125.
    QVERIFY2(qAbs(nTarget - second * dRate) <= dRate, qPrintable(QString("frame %1 for second %2").arg(nTarget).arg(second)));
}

void TstLocateGlobalTimeDlg::locatesPlayWindow_data()
{
    // Both paths use the same rows, so the bare port and the play window are held to the same
    // files and seconds.
    locatesRealRecording_data();
}

// Through a real play window: its file's range, its frame count, its seek.
void TstLocateGlobalTimeDlg::locatesPlayWindow()
{
    QFETCH(QString, file);
    QFETCH(int, second);
    FILE_INFO_SYNC stRange{};
    QVERIFY(CPlayHelper::GetTimeInfo(FixturePath(file), &stRange));
    CPlayingWnd wnd;
    QVERIFY(wnd.PausedOn(file.toUtf8().constData()));
    const unsigned nTotal = wnd.m_pWnd->GetFileTotalFrames();
    auto pDlg = Open(stRange.stStartTime, stRange.stEndTime);
    int nTarget = -1;
    connect(pDlg.get(), &LocateGlobalTimeDlg::Sig_PlayLocateByGlobalTime, [&](MOVIXA_SYSTEM_TIME* pTime) {
        nTarget = TargetFrame(stRange, nTotal, pTime);
        if (nTarget >= 0) {
            // The seek goes through the window here, where locatesRealRecording calls the port
            // directly. Shows() then checks that the wanted picture came up.
            wnd.m_pWnd->SetFramePos(unsigned(nTarget));
        }
    });
    const QDateTime dtFirst = FirstSecond(stRange);
    CBoxAnswerer answerer;
    WhenModal([&](QWidget*) {
        pDlg->m_pDateTimeEdit->setDateTime(dtFirst.addSecs(second));
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
        if (pDlg->isVisible()) {
            pDlg->reject();
        }
    });
    QCOMPARE(pDlg->exec(), 1);
    QVERIFY(nTarget >= 0);
    QVERIFY2(wnd.Shows(nTarget), qPrintable(QString("shown %1, wanted %2").arg(wnd.Shown()).arg(nTarget)));
}

void TstLocateGlobalTimeDlg::screenshots()
{
    CDialogShots shots("dialogs");
    if (!shots.Active()) {
        QSKIP("only under a display server (screenshots test)");
    }
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        // The language is loaded before Open builds the dialog, so that each picture is taken with
        // a dialog built under its own language.
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        auto pDlg = Open(Time(At("2026/05/17 08:00:00")), Time(At("2026/05/17 09:30:00")));
        QVERIFY(shots.Shoot(pDlg.get(), "locate_recorded_time", nLanguage));
        pDlg->hide();
    }
    // The parser is one shared instance and the loop leaves it on Chinese; English is restored for
    // whatever runs afterwards in this process.
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

QTEST_MAIN(TstLocateGlobalTimeDlg)
#include "tst_locateglobaltimedlg.moc"
