// Synchronised playback on the real playback engine: recordings of one incident whose recorded
// times are 10 s apart play in step (read back by the pictures' barcodes), the common position is
// the lagging member's, locating moves every member, an ended member holds its last picture, and
// files that cannot be played in step are refused with the message.
#include "DlgShowHarness.h"
#include "ModalHelpers.h"
#include "RtspPeer.h"

#include "LanguageParser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

const QString c_strNoSyncTime = QStringLiteral("Files has no synchronous time, can not play!");

// A position on the common scale of recordings of 2026-05-17: the day from 00:00:00 to 23:59:59,
// half a second in so that the whole second is hit.
double Fraction(int h, int m, int s)
{
    return (h * 3600 + m * 60 + s + 0.5) / 86399.0;
}

// Milliseconds of a recorded time after 2026-05-17 08:00:00.
qint64 MsAfter8(const MOVIXA_SYSTEM_TIME& st)
{
    return ((qint64(st.dwHour) - 8) * 3600 + qint64(st.dwMin) * 60 + st.dwSec) * 1000 + st.dwMillisecond;
}

bool IsTime(const MOVIXA_SYSTEM_TIME& st, int h, int m, int s)
{
    return st.dwYear == 2026 && st.dwMonth == 5 && st.dwDay == 17 && int(st.dwHour) == h && int(st.dwMin) == m &&
           int(st.dwSec) == s;
}

} // namespace

class TstDlgShowSync : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dirHome;
    QTemporaryDir m_dirWork;
    CDlgShow* m_pArea = nullptr;

    CDlgShow* NewArea(int nNum)
    {
        delete m_pArea;
        m_pArea = new CDlgShow(nullptr);
        m_pArea->resize(640, 480);
        m_pArea->ChangePlayWndNum(nNum);
        m_pArea->show();
        if (!QTest::qWaitForWindowExposed(m_pArea))
            qWarning("NewArea: the play area was never shown");
        return m_pArea;
    }

    // The pictures two windows show at one moment: the first window is read before and after the
    // second, and the reading is taken again when it moved on in between.
    static bool ShownTogether(CPlayWnd* pA, CPlayWnd* pB, int* pnA, int* pnB, double* pdPrecent = nullptr,
                              MOVIXA_SYSTEM_TIME* pTime = nullptr, CDlgShow* pArea = nullptr)
    {
        for (int nTry = 0; nTry < 10; ++nTry) {
            const int nA1 = ShownFrame(pA, 240);
            if (pArea != nullptr && !pArea->GetSyncPlayPrecent(pdPrecent, pTime)) {
                return false;
            }
            const int nB = ShownFrame(pB, 240);
            const int nA2 = ShownFrame(pA, 240);
            if (nA1 == nA2) {
                *pnA = nA1;
                *pnB = nB;
                return true;
            }
        }
        return false;
    }

    // sync_a in window 0 and sync_b in window 1, playing in step.
    bool TwoInStep(CDlgShow* pArea)
    {
        return AreaOpenAndPlay(pArea, 0, Fixture("sync_a.mp4")) && AreaOpenAndPlay(pArea, 1, Fixture("sync_b.mp4")) &&
               pArea->SyncPlay() && pArea->IsSyncPlay();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(UsePrivateHomeInEnglish(m_dirHome.path()));
    }

    void cleanup()
    {
        delete m_pArea;
        m_pArea = nullptr;
        HideNonModal();
    }

    void frameAtFraction_data()
    {
        QTest::addColumn<unsigned int>("nTotal");
        QTest::addColumn<double>("dPrecent");
        QTest::addColumn<bool>("bResult");
        QTest::addColumn<unsigned int>("nFrame");
        QTest::newRow("start") << 375u << 0.0 << true << 0u;
        QTest::newRow("middle, cut towards zero") << 375u << 0.5 << true << 187u;
        QTest::newRow("just before the end") << 375u << 0.9999 << true << 374u;
        QTest::newRow("the end is the last picture") << 375u << 1.0 << true << 374u;
        QTest::newRow("one picture at the end") << 1u << 1.0 << true << 0u;
        QTest::newRow("no pictures") << 0u << 0.5 << false << 0u;
        QTest::newRow("past the end") << 375u << 1.5 << false << 0u;
    }
    void frameAtFraction()
    {
        QFETCH(unsigned int, nTotal);
        QFETCH(double, dPrecent);
        QFETCH(bool, bResult);
        QFETCH(unsigned int, nFrame);
        unsigned int nGot = 0;
        QCOMPARE(CDlgShow::FrameAtFraction(nTotal, dPrecent, &nGot), bResult);
        QCOMPARE(nGot, nFrame);
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("listFiles");
        QTest::newRow("no recorded time") << QStringList{"sync_a.mp4", "h264_noaudio.mp4"};
        QTest::newRow("no overlap") << QStringList{"sync_a.mp4", "part1.mp4"};
        QTest::newRow("ranges only touch") << QStringList{"touch_a.mp4", "touch_b.mp4"};
    }
    void refused()
    {
        QFETCH(QStringList, listFiles);
        CDlgShow* pArea = NewArea(4);
        std::vector<int> vecPorts;
        for (int i = 0; i < listFiles.size(); ++i) {
            QVERIFY(AreaOpenAndPlay(pArea, i, Fixture(listFiles[i].toUtf8().constData())));
            vecPorts.push_back(AreaWnd(pArea, i)->GetPort());
        }
        CBoxAnswerer answerer;
        QSignalSpy spy(pArea, &CDlgShow::Sig_UpdateCtrlStatus);
        QVERIFY(!pArea->SyncPlay());
        QVERIFY(answerer.Saw(c_strNoSyncTime));
        QCOMPARE(answerer.m_listSeen.size(), 1);
        // Nothing changed: no mode, no group, the same ports still playing.
        QVERIFY(!pArea->IsSyncPlay());
        QCOMPARE(spy.size(), 0);
        for (int i = 0; i < listFiles.size(); ++i) {
            CPlayWnd* pWnd = AreaWnd(pArea, i);
            QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_PLAYING));
            QCOMPARE(pWnd->GetPort(), vecPorts[size_t(i)]);
            QVERIFY(!pWnd->IsSyncGroup());
        }
        std::vector<SyncPlayItem> vec;
        FILE_INFO_SYNC stBegin{}, stEnd{};
        QVERIFY(pArea->GetSyncPlayInfo(vec, &stBegin, &stEnd));
        QVERIFY(vec.empty());
        QCOMPARE(stBegin.stStartTime.dwYear, 1998u);
        QCOMPARE(stEnd.stEndTime.dwYear, 1998u);
    }

    void refusedWithANetworkStream()
    {
        CRtspPeer peer;
        QVERIFY(peer.Start({"--file", Fixture("sync_b.mp4")}, qEnvironmentVariable("ZEN_SOURCE_DIR")));
        CDlgShow* pArea = NewArea(4);
        QVERIFY(AreaOpenAndPlay(pArea, 0, Fixture("sync_a.mp4")));
        OpenInfo info;
        info.nMediaType = MEDIA_TYPE_URL;
        info.strFilePath = QString("rtsp://127.0.0.1:%1/test").arg(peer.Port());
        QVERIFY(pArea->OpenAndPlay(1, &info));
        QTRY_VERIFY_WITH_TIMEOUT(ShownFrame(AreaWnd(pArea, 1), 240) > 0, 8000);
        const int nPort0 = AreaWnd(pArea, 0)->GetPort();
        CBoxAnswerer answerer;
        QVERIFY(!pArea->SyncPlay());
        QVERIFY(answerer.Saw(c_strNoSyncTime));
        QVERIFY(!pArea->IsSyncPlay());
        QCOMPARE(AreaWnd(pArea, 0)->GetPort(), nPort0);
        QCOMPARE(AreaWnd(pArea, 0)->GetPlayState(), int(PLAY_STATE_PLAYING));
        QCOMPARE(AreaWnd(pArea, 1)->GetPlayState(), int(PLAY_STATE_PLAYING));
    }

    void startJoinsOnlyThePlayingWindows()
    {
        CDlgShow* pArea = NewArea(9);
        // Window 1 plays a copy of the earliest recording, which turns into an encrypted file on
        // disk before the start: its re-open fails.
        const QString strSwapped = m_dirWork.filePath("early.mp4");
        QFile::remove(strSwapped);
        QVERIFY(QFile::copy(Fixture("sync_early.mp4"), strSwapped));
        QVERIFY(AreaOpenAndPlay(pArea, 0, Fixture("sync_a.mp4")));
        QVERIFY(AreaOpenAndPlay(pArea, 1, strSwapped));
        QVERIFY(AreaOpenAndPlay(pArea, 2, Fixture("sync_b.mp4")));
        QVERIFY(AreaWnd(pArea, 3)->OpenFile(Fixture("h264_gop50.mp4"), QString()));
        QVERIFY(AreaOpenAndPlay(pArea, 5, Fixture("h264_aac_ct.mp4")));
        QVERIFY(AreaWnd(pArea, 5)->Stop());
        QVERIFY(QFile::remove(strSwapped));
        QVERIFY(QFile::copy(Fixture("sync_early_cenc.mp4"), strSwapped));
        QSignalSpy spy(pArea, &CDlgShow::Sig_UpdateCtrlStatus);

        QVERIFY(pArea->SyncPlay());
        QVERIFY(pArea->IsSyncPlay());
        QVERIFY(spy.size() >= 1);
        std::vector<SyncPlayItem> vec(1);   // appended to, not replaced
        vec[0].nWndIndex = 15;
        FILE_INFO_SYNC stBegin{}, stEnd{};
        QVERIFY(!pArea->GetSyncPlayInfo(vec, nullptr, &stEnd));
        QVERIFY(pArea->GetSyncPlayInfo(vec, &stBegin, &stEnd));
        QCOMPARE(int(vec.size()), 3);
        QCOMPARE(vec[0].nWndIndex, 15);
        QCOMPARE(vec[1].nWndIndex, 0);
        QCOMPARE(vec[2].nWndIndex, 2);
        QCOMPARE(vec[1].strFilePath, Fixture("sync_a.mp4"));
        QCOMPARE(vec[2].strFilePath, Fixture("sync_b.mp4"));
        QCOMPARE(vec[2].lPort, AreaWnd(pArea, 2)->GetPort());
        // The member after the failed window carries its own recording's times.
        QVERIFY(IsTime(vec[1].stFileTime.stStartTime, 8, 0, 0));
        QVERIFY(IsTime(vec[2].stFileTime.stStartTime, 8, 0, 10));
        QCOMPARE(vec[2].ullStartTimeStamp, CPlayHelper::GetGlobalTimeStamp(&vec[2].stFileTime.stStartTime));
        QCOMPARE(vec[2].ullEndTimeStamp - vec[2].ullStartTimeStamp, vec[1].ullEndTimeStamp - vec[1].ullStartTimeStamp);
        // The scale spans every collected recording, the one that could not join too.
        QVERIFY(IsTime(stBegin.stStartTime, 7, 59, 55));
        QCOMPARE(stEnd.stEndTime.dwSec, vec[2].stFileTime.stEndTime.dwSec);

        // Only the members play: the failed window is closed, the only-opened one stays opened,
        // the closed one stays closed, the stopped one is closed.
        QCOMPARE(AreaWnd(pArea, 0)->GetPlayState(), int(PLAY_STATE_PLAYING));
        QCOMPARE(AreaWnd(pArea, 2)->GetPlayState(), int(PLAY_STATE_PLAYING));
        QVERIFY(AreaWnd(pArea, 0)->IsSyncGroup() && AreaWnd(pArea, 2)->IsSyncGroup());
        QCOMPARE(AreaWnd(pArea, 1)->GetPlayState(), int(PLAY_STATE_CLOSED));
        QCOMPARE(AreaWnd(pArea, 3)->GetPlayState(), int(PLAY_STATE_OPENED));
        QCOMPARE(AreaWnd(pArea, 4)->GetPlayState(), int(PLAY_STATE_CLOSED));
        QCOMPARE(AreaWnd(pArea, 5)->GetPlayState(), int(PLAY_STATE_CLOSED));
        QCOMPARE(pArea->GetPlayState(), int(PLAY_STATE_PLAYING));

        // A locate before every member's start sends each to its start, and both play on: the
        // later one holds its first picture while the earlier one moves.
        QTRY_VERIFY_WITH_TIMEOUT(ShownFrame(AreaWnd(pArea, 0), 240) > 40, 4000);
        QVERIFY(pArea->SetSyncPlayPrecent(Fraction(7, 59, 58)));
        QTRY_VERIFY_WITH_TIMEOUT(ShownFrame(AreaWnd(pArea, 0), 240) < 20, 1000);
        QVERIFY(WaitShows(AreaWnd(pArea, 2), 0));
        QCOMPARE(pArea->GetPlayState(), int(PLAY_STATE_PLAYING));
        QTRY_VERIFY_WITH_TIMEOUT(ShownFrame(AreaWnd(pArea, 0), 240) > 20, 4000);
        QCOMPARE(ShownFrame(AreaWnd(pArea, 2), 240), 0);

        // A locate past the first member's end: it goes to its last picture and stays there, the
        // other goes to the time and plays.
        QVERIFY(pArea->SetSyncPlayPrecent(Fraction(8, 0, 20)));
        QVERIFY(WaitShows(AreaWnd(pArea, 0), 374));
        QCOMPARE(AreaWnd(pArea, 0)->GetPlayState(), int(PLAY_STATE_PAUSED));
        int nA = -1, nB = -1;
        QVERIFY(ShownTogether(AreaWnd(pArea, 0), AreaWnd(pArea, 2), &nA, &nB));
        QVERIFY2(std::abs(10000 + nB * 40 - 20000) <= 1000, qPrintable(QString("b shows %1").arg(nB)));
        QCOMPARE(AreaWnd(pArea, 2)->GetPlayState(), int(PLAY_STATE_PLAYING));
        QTest::qWait(600);
        QCOMPARE(ShownFrame(AreaWnd(pArea, 0), 240), 374);

        // The group's state counts the members only: a window playing outside it does not count.
        QVERIFY(pArea->Pause());
        QCOMPARE(pArea->GetPlayState(), int(PLAY_STATE_PAUSED));
        QVERIFY(AreaWnd(pArea, 3)->PlayNotSync(false));
        QCOMPARE(pArea->GetPlayState(), int(PLAY_STATE_PAUSED));
        QVERIFY(pArea->PlayOrPause());
        QCOMPARE(AreaWnd(pArea, 2)->GetPlayState(), int(PLAY_STATE_PLAYING));
        QCOMPARE(pArea->GetPlayState(), int(PLAY_STATE_PLAYING));

        // Switching off: the members leave the group and go on by themselves.
        QVERIFY(pArea->SyncPlay());
        QVERIFY(!pArea->IsSyncPlay());
        QVERIFY(!AreaWnd(pArea, 0)->IsSyncGroup() && !AreaWnd(pArea, 2)->IsSyncGroup());
        QCOMPARE(AreaWnd(pArea, 2)->GetPlayState(), int(PLAY_STATE_PLAYING));
        // The members and the scale are kept until the next start.
        vec.clear();
        QVERIFY(pArea->GetSyncPlayInfo(vec, &stBegin, &stEnd));
        QCOMPARE(int(vec.size()), 2);
    }

    void inStep()
    {
        CDlgShow* pArea = NewArea(4);
        QVERIFY(TwoInStep(pArea));
        CPlayWnd* pA = AreaWnd(pArea, 0);
        CPlayWnd* pB = AreaWnd(pArea, 1);
        QSignalSpy spyEnd(pArea, &CDlgShow::Sig_FileEnd);
        // 08:00:04: the first recording 4 s in, the second (from 08:00:10) at its start.
        QVERIFY(pArea->SetSyncPlayPrecent(Fraction(8, 0, 4)));
        QTRY_VERIFY(std::abs(ShownFrame(pA, 240) - 100) <= 25);
        QVERIFY(WaitShows(pB, 0));

        QElapsedTimer timer;
        timer.start();
        qint64 llFirstA = -1, llLastA = -1;
        int nHeld = 0, nTogether = 0;
        QString strFaults;
        for (int k = 0; k <= 20; ++k) {
            QTest::qWait(int(qMax<qint64>(0, k * 500 - timer.elapsed())));
            int nA = -1, nB = -1;
            double dPrecent = -1;
            MOVIXA_SYSTEM_TIME stCommon{};
            QVERIFY(ShownTogether(pA, pB, &nA, &nB, &dPrecent, &stCommon, pArea));
            const qint64 llA = qint64(nA) * 40;
            const qint64 llB = 10000 + qint64(nB) * 40;
            if (llFirstA < 0) {
                llFirstA = llA;
            }
            llLastA = llA;
            if (llA < 10000 - 40) {
                // The later recording holds its first picture until the clock reaches it.
                ++nHeld;
                if (nB != 0) {
                    strFaults += QString(" [%1 ms: second shows %2 while the first is at %3]").arg(timer.elapsed()).arg(nB).arg(nA);
                }
            } else {
                ++nTogether;
                if (std::abs(llA - llB) > 40) {
                    strFaults += QString(" [%1 ms: %2 against %3 ms]").arg(timer.elapsed()).arg(llA).arg(llB);
                }
            }
            // The common position is the lagging member's: the first recording's.
            if (std::abs(MsAfter8(stCommon) - llA) > 40) {
                strFaults += QString(" [%1 ms: common %2 ms, first at %3 ms]").arg(timer.elapsed()).arg(MsAfter8(stCommon)).arg(llA);
            }
        }
        const qint64 llWall = timer.elapsed();
        QVERIFY(nHeld >= 8);
        QVERIFY(nTogether >= 4);
        QVERIFY2(strFaults.isEmpty(), qPrintable(strFaults));
        // Real time: ten seconds of recorded time in ten seconds.
        const double dRate = double(llLastA - llFirstA) / double(llWall);
        QVERIFY2(dRate > 0.93 && dRate < 1.07, qPrintable(QString("rate %1").arg(dRate)));

        // The first recording ends at 08:00:15 and holds its last picture; the second goes on,
        // and is the common position now. The end stays inside the group.
        QVERIFY(WaitShows(pA, 374, 240, 4000));
        int nB0 = -1, nA0 = -1;
        QVERIFY(ShownTogether(pA, pB, &nA0, &nB0));
        QTest::qWait(1000);
        int nA1 = -1, nB1 = -1;
        double dPrecent = -1;
        MOVIXA_SYSTEM_TIME stCommon{};
        QVERIFY(ShownTogether(pB, pA, &nB1, &nA1, &dPrecent, &stCommon, pArea));
        QCOMPARE(nA1, 374);
        QVERIFY2(nB1 - nB0 >= 20, qPrintable(QString("%1 -> %2").arg(nB0).arg(nB1)));
        QVERIFY(std::abs(MsAfter8(stCommon) - (10000 + qint64(nB1) * 40)) <= 40);
        QCOMPARE(spyEnd.size(), 0);
    }

    void refusedWhileInStep_data()
    {
        QTest::addColumn<QString>("strCommand");
        QTest::addColumn<bool>("bResult");
        for (const char* psz : {"FrameForward", "FrameBackward", "SetFramePos", "SetTimePos", "SetPlayedTimeEx",
                                "SetTimePosByWndIndex", "OpenAndPlay", "PlayByWndIndex", "StopByWndIndex",
                                "SetSpeedLevel", "BackPlay"}) {
            QTest::newRow(psz) << QString(psz) << false;
        }
        QTest::newRow("GoToStart") << "GoToStart" << true;
        QTest::newRow("GoToEnd") << "GoToEnd" << true;
    }
    void refusedWhileInStep()
    {
        QFETCH(QString, strCommand);
        QFETCH(bool, bResult);
        // One group for all rows: nothing here moves it.
        static CDlgShow* s_pArea = nullptr;
        if (s_pArea == nullptr) {
            s_pArea = new CDlgShow(nullptr);
            s_pArea->resize(640, 480);
            s_pArea->ChangePlayWndNum(4);
            s_pArea->show();
            QVERIFY(QTest::qWaitForWindowExposed(s_pArea));
            QVERIFY(TwoInStep(s_pArea));
            QVERIFY(s_pArea->SetSyncPlayPrecent(Fraction(8, 0, 12)));
            QVERIFY(s_pArea->Pause());
            QTest::qWait(300);
        }
        CDlgShow* pArea = s_pArea;
        const int nA = ShownFrame(AreaWnd(pArea, 0), 240);
        const int nB = ShownFrame(AreaWnd(pArea, 1), 240);
        OpenInfo info = FileOpenInfo(Fixture("h264_gop50.mp4"));
        QSignalSpy spy(pArea, &CDlgShow::Sig_UpdateCtrlStatus);
        bool bGot = !bResult;
        if (strCommand == "FrameForward") bGot = pArea->FrameForward();
        else if (strCommand == "FrameBackward") bGot = pArea->FrameBackward();
        else if (strCommand == "SetFramePos") bGot = pArea->SetFramePos(3);
        else if (strCommand == "SetTimePos") bGot = pArea->SetTimePos(1);
        else if (strCommand == "SetPlayedTimeEx") bGot = pArea->SetPlayedTimeEx(500);
        else if (strCommand == "SetTimePosByWndIndex") bGot = pArea->SetTimePosByWndIndex(0, 1);
        else if (strCommand == "OpenAndPlay") bGot = pArea->OpenAndPlay(2, &info);
        else if (strCommand == "PlayByWndIndex") bGot = pArea->PlayByWndIndex(0);
        else if (strCommand == "StopByWndIndex") bGot = pArea->StopByWndIndex(0);
        else if (strCommand == "SetSpeedLevel") bGot = pArea->SetSpeedLevel(1);
        else if (strCommand == "BackPlay") bGot = pArea->BackPlay(true);
        else if (strCommand == "GoToStart") bGot = pArea->GoToStart();
        else if (strCommand == "GoToEnd") bGot = pArea->GoToEnd();
        QCOMPARE(bGot, bResult);
        QCOMPARE(spy.size(), bResult ? 1 : 0);
        QTest::qWait(150);
        QCOMPARE(ShownFrame(AreaWnd(pArea, 0), 240), nA);
        QCOMPARE(ShownFrame(AreaWnd(pArea, 1), 240), nB);
        QCOMPARE(AreaWnd(pArea, 0)->GetPlayState(), int(PLAY_STATE_PAUSED));
        QCOMPARE(AreaWnd(pArea, 2)->GetPlayState(), int(PLAY_STATE_CLOSED));
        QCOMPARE(AreaWnd(pArea, 0)->GetSpeedLevel(), 0);
        if (strCommand == "GoToEnd") {
            delete s_pArea;
            s_pArea = nullptr;
        }
    }

    void positionAndLocateLimits()
    {
        CDlgShow* pArea = NewArea(4);
        MOVIXA_SYSTEM_TIME st{};
        double d = -1;
        QVERIFY(!pArea->GetSyncPlayPrecent(&d, &st));
        QVERIFY(!pArea->SetSyncPlayPrecent(0.5));
        QVERIFY(TwoInStep(pArea));
        QVERIFY(!pArea->GetSyncPlayPrecent(&d, nullptr));
        // Only strictly between the earliest start and the latest end.
        QVERIFY(!pArea->SetSyncPlayPrecent(Fraction(7, 0, 0)));
        QVERIFY(!pArea->SetSyncPlayPrecent(Fraction(8, 0, 0)));
        QVERIFY(!pArea->SetSyncPlayPrecent(Fraction(9, 0, 0)));
        QVERIFY(!pArea->SetSyncPlayPrecent(1.0));
        QVERIFY(!pArea->SetSyncPlayPrecent(-0.1));
        QVERIFY(pArea->SetSyncPlayPrecent(Fraction(8, 0, 1)));
        // Stopped: no member contributes, so the position is the latest end and its fraction.
        QVERIFY(pArea->SyncStop());
        QCOMPARE(pArea->GetPlayState(), int(PLAY_STATE_STOPPED));
        QCOMPARE(pArea->GetSpeedLevel(), 0);
        std::vector<SyncPlayItem> vec;
        FILE_INFO_SYNC stBegin{}, stEnd{};
        QVERIFY(pArea->GetSyncPlayInfo(vec, &stBegin, &stEnd));
        QVERIFY(pArea->GetSyncPlayPrecent(&d, &st));
        QCOMPARE(MsAfter8(st), MsAfter8(stEnd.stEndTime));
        QCOMPARE(d, double(8 * 3600 + stEnd.stEndTime.dwSec) / 86399.0);
        // Fast and Slow act on every member that plays or is paused; with none, nothing moves.
        QVERIFY(pArea->Fast());
        QCOMPARE(AreaWnd(pArea, 0)->GetSpeedLevel(), 0);
    }

    void speedReachesEveryMember()
    {
        CDlgShow* pArea = NewArea(4);
        QVERIFY(TwoInStep(pArea));
        QVERIFY(pArea->Fast());
        QCOMPARE(AreaWnd(pArea, 0)->GetSpeedLevel(), 1);
        QCOMPARE(AreaWnd(pArea, 1)->GetSpeedLevel(), 1);
        QCOMPARE(pArea->GetSpeedLevel(), 1);
        QVERIFY(pArea->Slow());
        QVERIFY(pArea->Slow());
        QCOMPARE(AreaWnd(pArea, 1)->GetSpeedLevel(), -1);
        // A member whose file was closed by path leaves the group.
        QVERIFY(pArea->CloseByFilePath(Fixture("sync_b.mp4")));
        QCOMPARE(AreaWnd(pArea, 1)->GetPlayState(), int(PLAY_STATE_CLOSED));
        QVERIFY(!AreaWnd(pArea, 1)->IsSyncGroup());
        QCOMPARE(pArea->GetPlayState(), int(PLAY_STATE_PLAYING));
        QVERIFY(pArea->Close());
        QCOMPARE(AreaWnd(pArea, 0)->GetPlayState(), int(PLAY_STATE_CLOSED));
        QCOMPARE(pArea->GetPlayState(), int(PLAY_STATE_STOPPED));
    }
};

QTEST_MAIN(TstDlgShowSync)
#include "tst_dlgshow_sync.moc"
