// The play window on real recordings through the real playback engine, in an offscreen top-level
// widget: opening and closing, keys, playback control read back by the pictures' barcodes,
// fitting, rotation, zoom, on-screen text and the events the engine queues.
#include "PlayWndHarness.h"

#include "PartZoomWnd.h"

#include "LanguageParser.h"
#include "SkinButton.h"

#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <climits>
#include <cstring>
#include <thread>

// Each test builds its own play area and window with NewWnd, and cleanup() tears them down, so no
// test depends on another. Calls into the window are made from the GUI thread; what the engine
// reports back arrives later, which is why most checks poll with a time limit instead of comparing
// at once.
class TstPlayWnd : public QObject
{
    Q_OBJECT

private:
    // Home directory for the whole run, set up in initTestCase() and removed when the test object
    // goes.
    QTemporaryDir m_dirHome;
    CTestPlayArea* m_pArea = nullptr;
    // Not deleted on its own: it is created on m_pArea and goes with it, so the two pointers are
    // reset together.
    CPlayWnd* m_pWnd = nullptr;

    // A window of the given size in a shown play area.
    CPlayWnd* NewWnd(int w, int h)
    {
        // A second call within one test starts afresh; the first time the pointer is null and
        // delete does nothing.
        delete m_pArea;
        m_pArea = new CTestPlayArea();
        m_pArea->resize(w, h);
        // The window's index is 0. wheel() plays on this by selecting index 3 instead, and
        // Sig_FileEnd is expected to carry 0.
        m_pWnd = new CPlayWnd(0, m_pArea);
        m_pWnd->setGeometry(0, 0, w, h);
        m_pArea->show();
        // A timeout only warns and the window is still returned, so the test goes on to its own
        // checks.
        if (!QTest::qWaitForWindowExposed(m_pArea))
            qWarning("NewWnd: the play area was never shown");
        return m_pWnd;
    }

    // Opens a fixture and plays it until its first picture is shown.
    bool OpenAndPlay(CPlayWnd* pWnd, const char* pszFixture, const QString& strKey = QString())
    {
        OpenInfo info;
        info.nMediaType = MEDIA_TYPE_FILE;
        info.strFilePath = Fixture(pszFixture);
        info.strDecryptKey = strKey;
        // Open comes first and playing is tried only if it succeeded; either failure ends the
        // helper without the wait below.
        if (!pWnd->Open(&info) || !pWnd->PlayNotSync(false)) {
            return false;
        }
        PlayWndFileInfo fi;
        // Play returns before a picture is there. The picture width turns from 0 to its real value
        // with the first one, so that is what the wait looks for.
        return QTest::qWaitFor([&]() { return pWnd->GetFileInfo(&fi) && fi.nPicWidth > 0; }, 5000);
    }

    // Paused on a frame, with the frame index ready.
    bool PausedWithIndex(CPlayWnd* pWnd, const char* pszFixture)
    {
        // Paused before the wait for the index, so that the position does not run on through the
        // file while the index is being built. The order of the && chain is the order of the
        // calls.
        return OpenAndPlay(pWnd, pszFixture) && pWnd->Pause() &&
               QTest::qWaitFor([&]() { return pWnd->IsFileRefCreated(); }, 10000);
    }

    // Reads the frame number from the barcode in the picture on screen, not from the window's own
    // counter, so a seek counts only once its picture is drawn. nPictureHeight must be the height
    // of the fixture's picture; 240 fits the small ones.
    bool ShowsFrame(CPlayWnd* pWnd, int nFrame, int nPictureHeight = 240)
    {
        return QTest::qWaitFor([&]() { return ShownFrame(pWnd, nPictureHeight) == nFrame; }, 5000);
    }

private slots:
    void initTestCase()
    {
        // Runs once before the first test. The texts compared below, such as "Speed * 4", are the
        // English ones, so the language has to be fixed before any window is made.
        QVERIFY(UsePrivateHomeInEnglish(m_dirHome.path()));
    }

    // Runs after each test and each data row, also after a failed one. Message boxes are hidden
    // too, or a later NonModalShows could find a box left by an earlier row.
    void cleanup()
    {
        delete m_pArea;
        m_pArea = nullptr;
        m_pWnd = nullptr;
        HideNonModal();
    }

    void openDispatch_data()
    {
        QTest::addColumn<int>("nMediaType");
        QTest::addColumn<QString>("strPath");
        QTest::addColumn<bool>("bOpened");
        // Media type expected once Open has returned; it differs from nMediaType where type 0 lets
        // the path decide.
        QTest::addColumn<int>("nMediaAfter");
        const QString strFile = Fixture("h264_noaudio.mp4");
        QTest::newRow("file") << int(MEDIA_TYPE_FILE) << strFile << true << int(MEDIA_TYPE_FILE);
        QTest::newRow("type 0 file") << int(MEDIA_TYPE_NONE) << strFile << true << int(MEDIA_TYPE_FILE);
        // Nothing listens on port 9: the conversation fails later, off the GUI thread.
        QTest::newRow("type 0 RTSP: capitals") << int(MEDIA_TYPE_NONE) << "RTSP://127.0.0.1:9/x" << true
                                               << int(MEDIA_TYPE_URL);
        QTest::newRow("type 2 address") << int(MEDIA_TYPE_URL) << "rtsp://127.0.0.1:9/x" << true << int(MEDIA_TYPE_URL);
        // The address test needs the colon after rtsp. This path lacks it, is tried as a file,
        // does not exist and so fails at once.
        QTest::newRow("rtsp without colon is a file") << int(MEDIA_TYPE_NONE) << "/nonexistent/rtsp_cam.mp4" << false
                                                      << int(MEDIA_TYPE_NONE);
    }
    void openDispatch()
    {
        QFETCH(int, nMediaType);
        QFETCH(QString, strPath);
        QFETCH(bool, bOpened);
        QFETCH(int, nMediaAfter);
        CPlayWnd* pWnd = NewWnd(320, 240);
        OpenInfo info;
        info.nMediaType = nMediaType;
        info.strFilePath = strPath;
        // For an address true means only that the attempt has begun; the result of the connection
        // comes later.
        QCOMPARE(pWnd->Open(&info), bOpened);
        QCOMPARE(pWnd->GetMediaType(), nMediaAfter);
        QCOMPARE(pWnd->GetPlayState(), int(bOpened ? PLAY_STATE_OPENED : PLAY_STATE_CLOSED));
        // The path is kept exactly when the open succeeded.
        QCOMPARE(pWnd->GetFilePath().isEmpty(), !bOpened);
        // A failed open leaves the window holding a port as well.
        QVERIFY(pWnd->GetPort() >= 0);
        if (nMediaAfter == MEDIA_TYPE_URL) {
            // The refused connection comes back queued: the window closes and says so.
            QTRY_VERIFY_WITH_TIMEOUT(NonModalShows("Open Conversation Fail!"), 8000);
            QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_CLOSED));
            QCOMPARE(pWnd->GetMediaType(), int(MEDIA_TYPE_NONE));
        }
    }

    void openNullKeepsPlaying()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        QVERIFY(OpenAndPlay(pWnd, "h264_noaudio.mp4"));
        // The null check has to come before the running file is closed, or the state and path
        // below would be lost.
        QVERIFY(!pWnd->Open(nullptr));
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_PLAYING));
        QCOMPARE(pWnd->GetFilePath(), Fixture("h264_noaudio.mp4"));
    }

    void portLifeCycle()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        // A new window takes no port until something is opened, and with nothing open Close has
        // nothing to do and says false.
        QCOMPARE(pWnd->GetPort(), -1);
        QVERIFY(!pWnd->Close());
        int nProbe = -1;
        // Taking a port and giving it back tells which number is free before the window takes one;
        // the end of the test compares with it.
        QVERIFY(Movixa_GetPort(&nProbe));
        QVERIFY(Movixa_FreePort(nProbe));
        QVERIFY(OpenAndPlay(pWnd, "h264_noaudio.mp4"));
        const int nFirst = pWnd->GetPort();
        QVERIFY(nFirst >= 0);
        // Opening over a playing file closes it and takes a fresh port.
        QVERIFY(OpenAndPlay(pWnd, "h264_gop50.mp4"));
        QVERIFY(pWnd->GetPort() >= 0);
        QVERIFY(pWnd->Close());
        // Close gives up the file, not the idea of a port: the window still has a valid number
        // afterwards.
        QVERIFY(pWnd->GetPort() >= 0);
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_CLOSED));
        QVERIFY(pWnd->GetFilePath().isEmpty());
        // Many rounds make a port lost per open or close add up. Even rounds open the transport
        // stream, odd ones the other file.
        for (int i = 0; i < 100; ++i) {
            OpenInfo info;
            info.nMediaType = MEDIA_TYPE_FILE;
            info.strFilePath = Fixture(i % 2 ? "h264_noaudio.mp4" : "h264_aac.ts");
            QVERIFY2(pWnd->Open(&info), qPrintable(QString::number(i)));
            // Played in rounds 0, 10, 20 and so on, to cover closing both from playing and from
            // merely opened.
            if (i % 10 == 0) {
                QVERIFY(pWnd->PlayNotSync(false));
            }
            QVERIFY(pWnd->Close());
            QVERIFY(pWnd->GetPort() >= 0);
        }
        // The window holds one port and no more: the next free one is where it was.
        int nAfter = -1;
        QVERIFY(Movixa_GetPort(&nAfter));
        QVERIFY(Movixa_FreePort(nAfter));
        // If the probe found 0, the window now holds one port and the next free number may be at
        // most 1. One port lost per round would push it far beyond.
        QVERIFY2(nAfter <= nProbe + 1, qPrintable(QString("%1 %2").arg(nProbe).arg(nAfter)));
    }

    void keys_data()
    {
        QTest::addColumn<QString>("strFixture");
        QTest::addColumn<QString>("strKey");
        QTest::addColumn<bool>("bOpens");
        QTest::addColumn<QString>("strBoxText");
        // Rows without a log line skip the log count; the search for the key in the log runs for
        // them too.
        QTest::addColumn<QString>("strLogLine");
        QTest::newRow("exactly 16 bytes") << "h264_aac_cenc.mp4" << "zentravo-key-001" << true << "" << "";
        QTest::newRow("short key padded") << "h264_cenc_shortkey.mp4" << "1234" << true << "" << "";
        // Differs from the right key in its last character only, so the whole key has to take part
        // in the check.
        QTest::newRow("wrong key") << "h264_aac_cenc.mp4" << "zentravo-key-002" << false << ""
                                   << "Movixa_OpenFile() Fail GetLastError()=16";
        QTest::newRow("no key") << "h264_aac_cenc.mp4" << "" << false << ""
                                << "Movixa_OpenFile() Fail GetLastError()=16";
        // One byte over the limit of 16. The refusal comes as a message box, not as an engine
        // error.
        QTest::newRow("17 bytes refused") << "h264_aac_cenc.mp4" << "zentravo-key-0012" << false
                                          << "The key length exceeds the limit." << "";
        // Eight Chinese characters are 16 bytes in the engine's form, nine are 18.
        QTest::newRow("non-ASCII 16 bytes, wrong") << "h264_aac_cenc.mp4" << QString::fromUtf8("密钥密钥密钥密钥") << false
                                                   << "" << "Movixa_OpenFile() Fail GetLastError()=16";
        QTest::newRow("non-ASCII 18 bytes refused") << "h264_aac_cenc.mp4" << QString::fromUtf8("密钥密钥密钥密钥密")
                                                    << false << "The key length exceeds the limit." << "";
    }
    void keys()
    {
        QFETCH(QString, strFixture);
        QFETCH(QString, strKey);
        QFETCH(bool, bOpens);
        QFETCH(QString, strBoxText);
        QFETCH(QString, strLogLine);
        CPlayWnd* pWnd = NewWnd(320, 240);
        // Created before the open, so that the lines the open writes are collected.
        CDebugLines log;
        QCOMPARE(pWnd->OpenFile(Fixture(strFixture.toUtf8().constData()), strKey), bOpens);
        // A box has to be there for the rows that name a text and must be absent for the others.
        QCOMPARE(NonModalShows(strBoxText), !strBoxText.isEmpty());
        if (!strLogLine.isEmpty()) {
            // Exactly one line: a second attempt to open the file would log the error twice.
            QVERIFY2(log.Count(strLogLine) == 1, qPrintable(log.Lines().join('\n')));
        }
        for (const QString& s : log.Lines()) {
            // Rows without a key are let through first, since each string contains the empty one
            // and the check would fail for them.
            QVERIFY2(strKey.isEmpty() || !s.contains(strKey), "a key reached the log");
        }
        if (!bOpens) {
            // Nothing of the failed open is left: no path, no key.
            QVERIFY(pWnd->GetFilePath().isEmpty());
            QVERIFY(pWnd->GetDecryptKey().isEmpty());
            QCOMPARE(pWnd->GetMediaType(), int(MEDIA_TYPE_NONE));
            return;
        }
        QCOMPARE(pWnd->GetDecryptKey(), strKey);
        QVERIFY(pWnd->PlayNotSync(false));
        QVERIFY(pWnd->Pause());
        // A wrong decryption could still open and play; reading barcode 12 from the picture shows
        // that the data was really decoded.
        QVERIFY(pWnd->SetFramePos(12));
        QVERIFY(ShowsFrame(pWnd, 12));
        // The engine keeps the key until the file is closed: stop and play again need nothing.
        QVERIFY(pWnd->Stop());
        QCOMPARE(pWnd->GetDecryptKey(), strKey);
        QVERIFY(pWnd->PlayNotSync(false));
        // 0xFFFFFFFF stands for no frame number yet. It has to be excluded by hand, because as an
        // unsigned value it is also greater than 3.
        QVERIFY(QTest::qWaitFor([&]() { const unsigned n = pWnd->GetCurrentFrameNum(); return n != 0xFFFFFFFFu && n > 3; }, 5000));
        QVERIFY(pWnd->Close());
        // Stop keeps the key, Close drops it.
        QVERIFY(pWnd->GetDecryptKey().isEmpty());
    }

    void failedOpenLeavesNoPath()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        QVERIFY(!pWnd->OpenFile(Fixture("garbage.mp4"), QString()));
        QVERIFY(pWnd->GetFilePath().isEmpty());
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_CLOSED));
        PlayWndFileInfo fi;
        // With nothing open the call still succeeds and reports an empty path.
        QVERIFY(pWnd->GetFileInfo(&fi));
        QVERIFY(fi.strFilePath.isEmpty());
    }

    void speedLevels_data()
    {
        // Speed levels are powers of two around 0: level 2 plays at 4 times the speed, level -3 at
        // an eighth. The valid range is -4 to 4.
        QTest::addColumn<int>("nFrom");
        QTest::addColumn<int>("nTo");
        QTest::addColumn<bool>("bResult");
        QTest::addColumn<QString>("strText");
        // Number of B frames left out, as GetThrowBFrameNum reports it: 2 at level 2, 0 at normal
        // and slow speed.
        QTest::addColumn<int>("nThrowB");
        QTest::newRow("0 to 2") << 0 << 2 << true << "Speed * 4" << 2;
        QTest::newRow("0 to -3") << 0 << -3 << true << "Speed / 8" << 0;
        QTest::newRow("2 to 0") << 2 << 0 << true << "Play" << 0;
        QTest::newRow("same level") << 0 << 0 << false << "" << 0;
        QTest::newRow("above 4") << 0 << 5 << false << "" << 0;
        QTest::newRow("below -4") << 0 << -5 << false << "" << 0;
    }
    void speedLevels()
    {
        QFETCH(int, nFrom);
        QFETCH(int, nTo);
        QFETCH(bool, bResult);
        QFETCH(QString, strText);
        QFETCH(int, nThrowB);
        CPlayWnd* pWnd = NewWnd(320, 240);
        QVERIFY(OpenAndPlay(pWnd, "h264_gop50.mp4"));
        if (nFrom != 0) {
            // Skipped for 0, because a new window is already at 0 and setting the same level again
            // is refused.
            QVERIFY(pWnd->SetSpeedLevel(nFrom));
        }
        QCOMPARE(pWnd->SetSpeedLevel(nTo), bResult);
        // A refused change leaves the old level in force.
        QCOMPARE(pWnd->GetSpeedLevel(), bResult ? nTo : nFrom);
        if (bResult) {
            QCOMPARE(pWnd->GetDisplayInfo(), strText);
            QCOMPARE(pWnd->GetThrowBFrameNum(), nThrowB);
        }
    }

    void speedLimitsAndPause()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        QVERIFY(!pWnd->Fast()); // nothing open
        QVERIFY(OpenAndPlay(pWnd, "h264_gop50.mp4"));
        QVERIFY(pWnd->SetSpeedLevel(4));
        // At the limit Fast reports success and stays at 4, whereas SetSpeedLevel(5) is refused.
        // Slow does the same at -4.
        QVERIFY(pWnd->Fast());
        QCOMPARE(pWnd->GetSpeedLevel(), 4);
        QCOMPARE(pWnd->GetDisplayInfo(), QString("Speed * 16"));
        QVERIFY(pWnd->SetSpeedLevel(-4));
        QVERIFY(pWnd->Slow());
        QCOMPARE(pWnd->GetDisplayInfo(), QString("Speed / 16"));
        QVERIFY(pWnd->SetSpeedLevel(0));
        // Frames gone by in one second from frame 0, playing from a pause.
        auto fnFramesInASecond = [&]() {
            // The results are not checked: in the second call the window is already paused. What
            // counts is that frame 0 is on screen before the clock starts, or the two measurements
            // would start from different frames.
            pWnd->Pause();
            pWnd->SetFramePos(0);
            if (!ShowsFrame(pWnd, 0)) {
                // -1 makes both comparisons by the caller fail.
                return -1;
            }
            pWnd->PlayNotSync(false);
            QTest::qWait(1000);
            // The fixture holds 200 frames in 8 seconds, 25 a second, so normal speed gives about
            // 25 here and 4x about 100, well short of the end.
            return int(pWnd->GetCurrentFrameNum());
        };
        const int nAtNormal = fnFramesInASecond();
        // A low bound on purpose, so that a slow machine still passes; it only shows that pictures
        // advance.
        QVERIFY(nAtNormal > 5);
        // Raised while paused, applied on resume: 4x runs well ahead of 1x.
        QVERIFY(pWnd->Pause());
        QVERIFY(pWnd->Fast());
        QVERIFY(pWnd->Fast());
        QCOMPARE(pWnd->GetSpeedLevel(), 2);
        QCOMPARE(pWnd->GetThrowBFrameNum(), 2);
        const int nAtFast = fnFramesInASecond();
        QVERIFY2(nAtFast > 2 * nAtNormal, qPrintable(QString("%1 %2").arg(nAtNormal).arg(nAtFast)));
        // Neither the pause, the seek nor the resume in the helper may reset the level.
        QCOMPARE(pWnd->GetSpeedLevel(), 2);
        // The window is playing when the helper returns. Asking it to play again is refused with
        // false and accepted with true.
        QVERIFY(!pWnd->PlayNotSync(false));
        QVERIFY(pWnd->PlayNotSync(true));
    }

    void seekAndStep()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        // Backward steps and exact seeks are tried only once the index exists.
        QVERIFY(PausedWithIndex(pWnd, "h264_gop50.mp4"));
        QVERIFY(pWnd->SetFramePos(37));
        QVERIFY(ShowsFrame(pWnd, 37));
        QVERIFY(pWnd->FrameForward());
        QVERIFY(ShowsFrame(pWnd, 38));
        // A single step must not start playback.
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_PAUSED));
        // Two steps back from 38 give 36; only the final picture is checked.
        QVERIFY(pWnd->FrameBackward());
        QVERIFY(pWnd->FrameBackward());
        QVERIFY(ShowsFrame(pWnd, 36));
        QVERIFY(pWnd->SetTimePos(3));
        // 3 seconds at 25 frames a second is frame 75.
        QVERIFY(ShowsFrame(pWnd, 75));
        QVERIFY(pWnd->GoToEnd());
        // Frames count from 0, so the last of 200 is 199.
        QVERIFY(ShowsFrame(pWnd, 199));
        QVERIFY(pWnd->GoToStart());
        QVERIFY(ShowsFrame(pWnd, 0));
        QCOMPARE(pWnd->GetCurrentFrameNum(), 0u);
        QCOMPARE(pWnd->GetFileTotalFrames(), 200u);
        QCOMPARE(pWnd->GetFileTime(), 8u);
    }

    void setTimePos_data()
    {
        QTest::addColumn<int>("nSeconds");
        QTest::addColumn<bool>("bResult");
        QTest::newRow("negative") << -1 << false;
        // INT_MAX seconds times 1000 does not fit into 32 bits and has to be refused, not wrapped
        // into some valid position.
        QTest::newRow("beyond 32-bit milliseconds") << INT_MAX << false;
        QTest::newRow("zero") << 0 << true;
        QTest::newRow("two seconds") << 2 << true;
    }
    void setTimePos()
    {
        QFETCH(int, nSeconds);
        QFETCH(bool, bResult);
        CPlayWnd* pWnd = NewWnd(320, 240);
        QVERIFY(OpenAndPlay(pWnd, "h264_gop50.mp4"));
        QVERIFY(pWnd->Pause());
        QCOMPARE(pWnd->SetTimePos(nSeconds), bResult);
        if (bResult) {
            // 2 seconds is frame 50, and 0 is the first frame.
            QVERIFY(ShowsFrame(pWnd, nSeconds * 25));
        }
    }

    void goToEndWithoutFrames()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        // Nothing is open yet, so there is no last frame to go to.
        QVERIFY(!pWnd->GoToEnd());
        // Opened but not playing: the window counts no frames, so there is no last one.
        QVERIFY(pWnd->OpenFile(Fixture("h264_noaudio.mp4"), QString()));
        QCOMPARE(pWnd->GetFileTotalFrames(), 0u);
        QVERIFY(!pWnd->GoToEnd());
    }

    void reverseToPictureZero()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        QSignalSpy spyEnd(pWnd, &CPlayWnd::Sig_FileEnd);
        QVERIFY(PausedWithIndex(pWnd, "h264_gop50.mp4"));
        QVERIFY(pWnd->SetFramePos(30));
        QVERIFY(ShowsFrame(pWnd, 30));
        // Changing direction while paused only records it; the state stays paused and the move
        // back from 30 starts with PlayNotSync.
        QVERIFY(pWnd->BackPlay(true));
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_PAUSED));
        QVERIFY(pWnd->IsBackPlay());
        QVERIFY(pWnd->PlayNotSync(false));
        QVERIFY(ShowsFrame(pWnd, 0));
        // Leaves time for a late end event to be delivered, as a count of 0 taken at once would
        // prove little.
        QTest::qWait(300);
        // The engine rests on picture 0 without a word: the window still reads playing, no end.
        QCOMPARE(pWnd->GetCurrentFrameNum(), 0u);
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_PLAYING));
        QCOMPARE(spyEnd.count(), 0);
        // Forwards again from there.
        QVERIFY(pWnd->BackPlay(false));
        // Frame 10 is only reachable if playback really turned round at 0.
        QVERIFY(QTest::qWaitFor([&]() { return pWnd->GetCurrentFrameNum() >= 10; }, 5000));
    }

    void backPlayNeedsIndex()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        // Opened without playing, so no index can be there yet.
        QVERIFY(pWnd->OpenFile(Fixture("h264_gop50.mp4"), QString()));
        QVERIFY(!pWnd->BackPlay(true)); // the index is built once the port plays
    }

    void resumeOnLastFrameReportsEnd()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        QSignalSpy spyEnd(pWnd, &CPlayWnd::Sig_FileEnd);
        QVERIFY(PausedWithIndex(pWnd, "h264_noaudio.mp4"));
        QVERIFY(pWnd->GoToEnd());
        // The fixture has 100 frames, so 99 is the last and resuming has nothing more to show.
        QVERIFY(ShowsFrame(pWnd, 99));
        QVERIFY(pWnd->PlayNotSync(false));
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_PLAYING));
        // Queued, not from inside the call.
        QCOMPARE(spyEnd.count(), 0);
        // The macro runs the event loop while it waits, and only then can the queued signal
        // arrive.
        QTRY_COMPARE(spyEnd.count(), 1);
        QCOMPARE(spyEnd.at(0).at(0).toInt(), 0);
    }

    void fileEndWhilePlaying()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        QSignalSpy spyEnd(pWnd, &CPlayWnd::Sig_FileEnd);
        QVERIFY(PausedWithIndex(pWnd, "h264_noaudio.mp4"));
        // Starts ten frames before the end, so the test need not play the whole file.
        QVERIFY(pWnd->SetFramePos(90));
        QVERIFY(ShowsFrame(pWnd, 90));
        QVERIFY(pWnd->PlayNotSync(false));
        QTRY_COMPARE_WITH_TIMEOUT(spyEnd.count(), 1, 5000);
        // Reaching the end does not change the state.
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_PLAYING));
    }

    void repeatAB()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        QSignalSpy spyEnd(pWnd, &CPlayWnd::Sig_FileEnd);
        QVERIFY(OpenAndPlay(pWnd, "h264_noaudio.mp4"));
        QVERIFY(pWnd->SetRepeatA(60));
        QVERIFY(pWnd->SetRepeatB(80));
        // Put at A first, so that nLast = 60 below is a true starting value.
        QVERIFY(pWnd->SetFramePos(60));
        // Twice round the loop: the position wraps back to A and never reaches the end.
        int nWraps = 0;
        unsigned int nLast = 60, nMax = 0;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 3500) {
            QTest::qWait(40);
            // Sampled about every 40 ms for 3.5 seconds, which is long enough for the 20 frames
            // between A and B to pass more than twice.
            const unsigned int nCur = pWnd->GetCurrentFrameNum();
            nMax = qMax(nMax, nCur);
            // A fall of more than 5 frames is a jump back, 79 to 61 for example; a small step back
            // is not counted. Adding on the left avoids an unsigned subtraction that would wrap
            // when nLast is under 5.
            if (nCur + 5 < nLast) {
                ++nWraps;
            }
            nLast = nCur;
        }
        QVERIFY2(nWraps >= 2, qPrintable(QString::number(nWraps)));
        // Playback may overshoot B at 80 a little, but has to turn back before the end at 99.
        QVERIFY2(nMax < 95, qPrintable(QString::number(nMax)));
        QCOMPARE(spyEnd.count(), 0);
        QVERIFY(pWnd->CancelRepeatAB());
        // Both start with the opposite of what is expected, so the checks pass only if GetRepeatA
        // writes them.
        bool bSet = true;
        unsigned int nFrame = 1;
        QVERIFY(pWnd->GetRepeatA(&bSet, &nFrame));
        QVERIFY(!bSet);
        QCOMPARE(nFrame, 0u);
    }

    void repeatRules_data()
    {
        QTest::addColumn<int>("nA");      // -1: not set
        QTest::addColumn<unsigned>("nB");
        QTest::addColumn<bool>("bSync");
        QTest::addColumn<bool>("bResult");
        QTest::addColumn<unsigned>("nAAfter");
        // A at 7 would lie behind B at 5, so the range becomes 0 to 5 instead of being refused.
        QTest::newRow("B below A moves A to 0") << 7 << 5u << false << true << 0u;
        QTest::newRow("A unset becomes 0") << -1 << 5u << false << true << 0u;
        QTest::newRow("A below B stays") << 3 << 5u << false << true << 3u;
        QTest::newRow("B 0 refused") << 3 << 0u << false << false << 3u;
        // The fixture has 100 frames. B may equal the total, so 100 is accepted and 101 is not.
        QTest::newRow("B beyond the total refused") << 3 << 101u << false << false << 3u;
        QTest::newRow("B at the total") << 3 << 100u << false << true << 3u;
        QTest::newRow("in synchronised playback") << 3 << 5u << true << false << 3u;
    }
    void repeatRules()
    {
        QFETCH(int, nA);
        QFETCH(unsigned, nB);
        QFETCH(bool, bSync);
        QFETCH(bool, bResult);
        QFETCH(unsigned, nAAfter);
        CPlayWnd* pWnd = NewWnd(320, 240);
        QVERIFY(!pWnd->SetRepeatA(0)); // not playing
        QVERIFY(OpenAndPlay(pWnd, "h264_noaudio.mp4"));
        QVERIFY(pWnd->Pause());
        // The limit for B is the total number of frames, and this waits until the window knows it.
        QVERIFY(QTest::qWaitFor([&]() { return pWnd->GetFileTotalFrames() == 100; }, 10000));
        if (nA >= 0) {
            QVERIFY(pWnd->SetRepeatA(unsigned(nA)));
        }
        // Switched on only after A is set, so that A has a value whose survival can be checked.
        m_pArea->m_bSyncPlay = bSync;
        QCOMPARE(pWnd->SetRepeatB(nB), bResult);
        bool bASet = false;
        // 99 is none of the expected values, so a call that writes nothing is noticed.
        unsigned int nAFrame = 99;
        pWnd->GetRepeatA(&bASet, &nAFrame);
        if (bResult || nA >= 0) {
            QCOMPARE(nAFrame, nAAfter);
        }
        // A has to be a real frame, 0 to 99, unlike B, which may be 100.
        QVERIFY(!pWnd->SetRepeatA(100));
    }

    void volume_data()
    {
        QTest::addColumn<int>("nVolume");
        QTest::addColumn<QString>("strText");
        // Volume is held within 0 to 200: -5 is shown as 0 and 250 as 200. The hint appears at 100
        // but not at 99 or 200.
        QTest::newRow("50") << 50 << "Volume: 50%";
        QTest::newRow("below 0") << -5 << "Volume: 0%";
        QTest::newRow("99") << 99 << "Volume: 99%";
        QTest::newRow("100 with the hint") << 100 << "Volume: 100% Press Ctrl+Up to Increase Volume";
        QTest::newRow("250 as 200") << 250 << "Volume: 200%";
    }
    void volume()
    {
        QFETCH(int, nVolume);
        QFETCH(QString, strText);
        CPlayWnd* pWnd = NewWnd(320, 240);
        QVERIFY(!pWnd->SetVolume(true, nVolume, true)); // nothing open
        QVERIFY(OpenAndPlay(pWnd, "h264_aac_ct.mp4"));
        QVERIFY(pWnd->SetVolume(true, nVolume, true));
        QCOMPARE(pWnd->GetDisplayInfo(), strText);
        // Without an audio device the sound switch fails cleanly and is not recorded as on.
        const bool bSound = pWnd->EnableSound(true);
        // 1 is on and -1 is off. The expected state follows the result of the call, so the test
        // holds on machines with and without an audio device.
        QCOMPARE(pWnd->GetSoundState(), bSound ? 1 : -1);
        QVERIFY(pWnd->SetVolume(false, nVolume, false));
        QVERIFY(pWnd->Stop());
        // Stopping makes the volume unavailable again and also removes its text from the screen.
        QVERIFY(!pWnd->SetVolume(true, nVolume, true));
        QVERIFY(pWnd->GetDisplayInfo().isEmpty());
    }

    void fitLabel_data()
    {
        QTest::addColumn<int>("nScaleMode");
        QTest::addColumn<int>("nPrecentMode");   // -1: not set
        QTest::addColumn<QRect>("rcLabel");
        // The label box is 1001x501. At full height 501 * 704 / 576 gives a width of 612, and
        // (1001 - 612) / 2 gives x = 194; both divisions drop the fraction.
        QTest::newRow("picture proportion") << 1 << -1 << QRect(194, 0, 612, 501);
        // 501 * 16 / 9 = 890, which leaves (1001 - 890) / 2 = 55 on the left.
        QTest::newRow("16:9") << 3 << -1 << QRect(55, 0, 890, 501);
        QTest::newRow("4:3") << 2 << -1 << QRect(166, 0, 668, 501);
        QTest::newRow("fill") << 0 << -1 << QRect(0, 0, 1001, 501);
        QTest::newRow("double shrinks to the box") << 1 << 2 << QRect(194, 0, 612, 501);
        QTest::newRow("own size shrinks to the box") << 1 << 1 << QRect(194, 0, 612, 501);
        // 704x576 halved is 352x288 and fits, so it is only centred: (1001 - 352) / 2 = 324 and
        // (501 - 288) / 2 = 106.
        QTest::newRow("half") << 1 << 3 << QRect(324, 106, 352, 288);
        QTest::newRow("quarter") << 1 << 4 << QRect(412, 178, 176, 144);
    }
    void fitLabel()
    {
        QFETCH(int, nScaleMode);
        QFETCH(int, nPrecentMode);
        QFETCH(QRect, rcLabel);
        CPlayWnd* pWnd = NewWnd(1000, 500);
        QVERIFY(pWnd->GetDisplayWnd()->geometry() == QRect(0, 0, 1001, 501));
        QVERIFY(OpenAndPlay(pWnd, "h264_704x576.mp4"));
        // The label shrinks to the picture's proportion only after the first picture, so this
        // waits for the change before a mode is set.
        QTRY_COMPARE(pWnd->GetDisplayWnd()->geometry(), QRect(194, 0, 612, 501));
        QVERIFY(pWnd->SetImageScaleMode(nScaleMode));
        if (nPrecentMode >= 0) {
            QVERIFY(pWnd->SetPlayWndPrecentMode(nPrecentMode));
        }
        QCOMPARE(pWnd->GetDisplayWnd()->geometry(), rcLabel);
        QVERIFY(!pWnd->SetPlayWndPrecentMode(5));
        QVERIFY(!pWnd->SetPlayWndPrecentMode(-1));
        // Values outside the range change nothing. Rows with -1 never set the mode and expect it
        // to read 0.
        QCOMPARE(pWnd->GetPlayWndPrecentMode(), qMax(nPrecentMode, 0));
        // Stopped: the label takes the whole box whatever the mode.
        QVERIFY(pWnd->Stop());
        QVERIFY(pWnd->SetImageScaleMode(nScaleMode));
        QCOMPARE(pWnd->GetDisplayWnd()->geometry(), QRect(0, 0, 1001, 501));
        // Stopping does not forget the chosen scale mode, even though the label ignores it.
        QCOMPARE(pWnd->GetImageScaleMode(), nScaleMode);
    }

    void scaledPictureSize()
    {
        CPlayWnd* pWnd = NewWnd(1000, 500);
        int w = 0, h = 0;
        QVERIFY(!pWnd->GetScaledPictureSize(&w, &h));
        QVERIFY(OpenAndPlay(pWnd, "h264_704x576.mp4"));
        QVERIFY(pWnd->GetScaledPictureSize(&w, &h));
        // In the picture's own proportion the size is that of the picture, whatever the window
        // measures.
        QCOMPARE(QSize(w, h), QSize(704, 576));
        QVERIFY(pWnd->SetImageScaleMode(3));
        QVERIFY(pWnd->GetScaledPictureSize(&w, &h));
        // In 16:9 the width stays and the height follows: 704 * 9 / 16 = 396.
        QCOMPARE(QSize(w, h), QSize(704, 396));
        QVERIFY(!pWnd->SetRenderPrivateData(3, true));
        QVERIFY(pWnd->SetRenderPrivateData(2, false));
        // 3 was refused without effect and 2 was switched off; the 5 that remains is 1 + 4,
        // without the bit of value 2.
        QCOMPARE(pWnd->GetRenderPrivateData(), 5);
    }

    void rotation()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        QVERIFY(PausedWithIndex(pWnd, "h264_gop50.mp4"));
        QVERIFY(pWnd->SetFramePos(45));
        QVERIFY(ShowsFrame(pWnd, 45));
        QVERIFY(pWnd->SetRotateAngle(ROTATE_ANGLE_180));
        QCOMPARE(pWnd->GetRotateAngle(), int(ROTATE_ANGLE_180));
        // Playback is paused, so no next frame would bring the new angle to the screen.
        pWnd->RefreshPlayEx(0);
        // Turned upside down: the barcode reads back from the mirrored picture.
        QVERIFY(QTest::qWaitFor(
            [&]() { return BarcodeOfImage(ShownPicture(pWnd).mirrored(true, true), 240) == 45; }, 5000));
        // Stop forgets the rotation in the window.
        QVERIFY(pWnd->Stop());
        QCOMPARE(pWnd->GetRotateAngle(), int(ROTATE_ANGLE_NONE));
    }

    void zoomSteps()
    {
        CPlayWnd* pWnd = NewWnd(640, 480);
        QVERIFY(!pWnd->PartZoom(true)); // nothing plays
        QVERIFY(OpenAndPlay(pWnd, "h264_704x576.mp4"));
        QVERIFY(pWnd->PartZoom(true));
        // Switching on a zoom that is already on is refused.
        QVERIFY(!pWnd->PartZoom(true));
        PartZoomState st;
        pWnd->GetPartZoomState(&st);
        QCOMPARE(QRect(st.stZoomRect.left, st.stZoomRect.top, st.stZoomRect.Width(), st.stZoomRect.Height()),
                 QRect(0, 0, 704, 576));
        QVERIFY(pWnd->On_PartZoomScalePlus());
        pWnd->GetPartZoomState(&st);
        // The figures fit a step of 1.3: 704 / 1.3 = 541 and 576 / 1.3 = 443. Around the centre
        // (352, 288) the left edge is 352 - 270 = 82 and the top 288 - 221 = 67. Right and bottom
        // lie one past the rectangle: 82 + 541 = 623.
        QCOMPARE(st.stZoomRect.left, 82);
        QCOMPARE(st.stZoomRect.right, 623);
        QCOMPARE(st.stZoomRect.top, 67);
        QCOMPARE(st.stZoomRect.bottom, 510);
        // Zooming out re-centres and stays inside the picture.
        QVERIFY(pWnd->On_PartZoomScaleMinus());
        pWnd->GetPartZoomState(&st);
        QVERIFY(st.stZoomRect.left >= 0 && st.stZoomRect.right <= 704 && st.stZoomRect.Width() > 541);
        // In to the cap: the rectangle never gets under 16 pixels.
        for (int i = 0; i < 40; ++i) {
            // 40 steps are far more than it takes to reach the cap, and a step at the cap still
            // reports true.
            QVERIFY(pWnd->On_PartZoomScalePlus());
        }
        pWnd->GetPartZoomState(&st);
        QVERIFY2(st.stZoomRect.Width() >= 16 && st.stZoomRect.Height() >= 16,
                 qPrintable(QString("%1x%2").arg(st.stZoomRect.Width()).arg(st.stZoomRect.Height())));
        QVERIFY(pWnd->On_PartZoomReset());
        // Turned by 90 degrees, width and height swap.
        QVERIFY(pWnd->SetRotateAngle(ROTATE_ANGLE_RIGHT_90));
        pWnd->GetPartZoomState(&st);
        // The zoom then works in the coordinates of the turned picture.
        QCOMPARE(QSize(st.nPicWidth, st.nPicHeight), QSize(576, 704));
        QVERIFY(pWnd->PartZoom(false));
        QVERIFY(!pWnd->GetPartZoomWnd()->isVisible());
    }

    void zoomMoveToEdges()
    {
        CPlayWnd* pWnd = NewWnd(640, 480);
        QVERIFY(OpenAndPlay(pWnd, "h264_704x576.mp4"));
        QVERIFY(pWnd->PartZoom(true));
        // The whole picture cannot move.
        QVERIFY(!pWnd->On_PartZoomRectMove(1, 0));
        QVERIFY(!pWnd->On_PartZoomRectMove(0, -1));
        QVERIFY(pWnd->On_PartZoomScalePlus());   // (82, 67) - (623, 510)
        // Exactly the free space to the right and below: 704 - 623 = 81 and 576 - 510 = 66.
        QVERIFY(pWnd->On_PartZoomRectMove(81, 66));
        PartZoomState st;
        pWnd->GetPartZoomState(&st);
        QCOMPARE(st.stZoomRect.right, 704);
        QCOMPARE(st.stZoomRect.bottom, 576);
        // Moving must not change the size of the rectangle.
        QCOMPARE(st.stZoomRect.Width(), 541);
        QVERIFY(!pWnd->On_PartZoomRectMove(1, 0));
        QVERIFY(!pWnd->On_PartZoomRectMove(0, 1));
        // Back across the whole picture: the left edge is at 82 + 81 = 163 and the top at 67 + 66
        // = 133, so both land on 0.
        QVERIFY(pWnd->On_PartZoomRectMove(-163, -133));
        pWnd->GetPartZoomState(&st);
        QCOMPARE(st.stZoomRect.left, 0);
        QCOMPARE(st.stZoomRect.top, 0);
        QVERIFY(!pWnd->On_PartZoomRectMove(-1, 0));
    }

    void overviewGeometry_data()
    {
        QTest::addColumn<QSize>("szPane");
        QTest::addColumn<QRect>("rcOverview");
        // The overview sits 3 pixels from the right and bottom edges: 452 + 185 = 637 of 640 and
        // 338 + 139 = 477 of 480. The same margin holds in the rows below.
        QTest::newRow("640x480") << QSize(640, 480) << QRect(452, 338, 185, 139);
        QTest::newRow("1920x1080 at the upper limits") << QSize(1920, 1080) << QRect(1691, 907, 226, 170);
        QTest::newRow("200x150 at the lower limits") << QSize(200, 150) << QRect(117, 87, 80, 60);
    }
    void overviewGeometry()
    {
        QFETCH(QSize, szPane);
        QFETCH(QRect, rcOverview);
        CPlayWnd* pWnd = NewWnd(szPane.width(), szPane.height());
        QVERIFY(OpenAndPlay(pWnd, "h264_noaudio.mp4"));
        QVERIFY(pWnd->PartZoom(true));
        QVERIFY(pWnd->GetPartZoomWnd() != nullptr);
        QCOMPARE(pWnd->GetPartZoomWnd()->geometry(), rcOverview);
        QVERIFY(pWnd->GetPartZoomWnd()->isVisible());
        // The reset button sits in the overview's top-right corner.
        const QWidget* pBtn = pWnd->GetPartZoomWnd()->GetResetButton();
        // A gap of 2 pixels remains between the button and the right edge.
        QCOMPARE(pBtn->x() + pBtn->width() + 2, rcOverview.width());
        // It hides itself after 3 s.
        QTRY_VERIFY_WITH_TIMEOUT(!pWnd->GetPartZoomWnd()->isVisible(), 5000);
    }

    // The cursor and the reset button come from the skin, not from the drawn stand-ins.
    void zoomPicturesFromTheSkin()
    {
        // Checked first, so that a missing resource is told apart from a cursor that is set
        // wrongly.
        QVERIFY(!QPixmap(":/Resources/PartZoom_MouseCursor.png").isNull());
        CPlayWnd* pWnd = NewWnd(640, 480);
        QVERIFY(OpenAndPlay(pWnd, "h264_noaudio.mp4"));
        QVERIFY(pWnd->PartZoom(true));
        QCOMPARE(pWnd->cursor().pixmap().size(), QSize(32, 32));
        // The hot spot is the middle of the 32x32 picture.
        QCOMPARE(pWnd->cursor().hotSpot(), QPoint(16, 16));
        const QWidget* pBtn = pWnd->GetPartZoomWnd()->GetResetButton();
        QCOMPARE(pBtn->size(), QSize(16, 16));
        QCOMPARE(pBtn->toolTip(), QString("Reset"));
        QVERIFY(pWnd->PartZoom(false));
        QCOMPARE(pWnd->cursor().shape(), Qt::ArrowCursor);
    }

    void zoomDrag()
    {
        CPlayWnd* pWnd = NewWnd(1000, 500);
        QVERIFY(OpenAndPlay(pWnd, "h264_704x576.mp4"));
        // The mouse positions below are counted from the label's final place; before the first
        // picture it still fills the window.
        QTRY_COMPARE(pWnd->GetDisplayWnd()->geometry(), QRect(194, 0, 612, 501));
        QVERIFY(pWnd->PartZoom(true));
        // Mouse events go to the window, so the label's corner is added to each point.
        const QPoint ptOrigin(194, 0);
        // Too small a selection (11 picture pixels) leaves the zoom as it was.
        QTest::mousePress(pWnd, Qt::LeftButton, {}, ptOrigin + QPoint(100, 100));
        QTest::mouseMove(pWnd, ptOrigin + QPoint(110, 300));
        QTest::mouseRelease(pWnd, Qt::LeftButton, {}, ptOrigin + QPoint(110, 300));
        PartZoomState st;
        pWnd->GetPartZoomState(&st);
        // Still the whole width of the picture, so the short drag changed nothing.
        QCOMPARE(st.stZoomRect.Width(), 704);
        QTest::mousePress(pWnd, Qt::LeftButton, {}, ptOrigin + QPoint(100, 100));
        QTest::mouseMove(pWnd, ptOrigin + QPoint(400, 300));
        QTest::mouseRelease(pWnd, Qt::LeftButton, {}, ptOrigin + QPoint(400, 300));
        pWnd->GetPartZoomState(&st);
        // Label pixels become picture pixels with the fraction dropped: 100 * 704 / 612 = 115 and
        // 400 * 704 / 612 = 460 across, 100 * 576 / 501 = 114 and 300 * 576 / 501 = 344 down.
        QCOMPARE(st.stZoomRect.left, 115);
        QCOMPARE(st.stZoomRect.right, 460);
        QCOMPARE(st.stZoomRect.top, 114);
        QCOMPARE(st.stZoomRect.bottom, 344);
    }

    void wheel_data()
    {
        QTest::addColumn<int>("nSelected");
        QTest::addColumn<int>("nDelta");
        QTest::addColumn<int>("nWidthAfter");
        // Qt reports one wheel notch as 120. 541 is the width after one zoom step, as in
        // zoomSteps().
        QTest::newRow("one notch in") << 0 << 120 << 541;
        QTest::newRow("less than a notch") << 0 << 100 << 704;
        QTest::newRow("not the selected window") << 3 << 120 << 704;
    }
    void wheel()
    {
        QFETCH(int, nSelected);
        QFETCH(int, nDelta);
        QFETCH(int, nWidthAfter);
        CPlayWnd* pWnd = NewWnd(640, 480);
        m_pArea->m_nSelWndIndex = nSelected;
        QVERIFY(OpenAndPlay(pWnd, "h264_704x576.mp4"));
        QVERIFY(pWnd->PartZoom(true));
        QWheelEvent ev(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, nDelta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        // sendEvent delivers at once, so the state can be read without waiting.
        QApplication::sendEvent(pWnd, &ev);
        PartZoomState st;
        pWnd->GetPartZoomState(&st);
        QCOMPARE(st.stZoomRect.Width(), nWidthAfter);
    }

    void infoTextShowsAndClears()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        QVERIFY(PausedWithIndex(pWnd, "h264_gop50.mp4"));
        QVERIFY(pWnd->SetFramePos(0));
        // Frame 0 has only dark barcode cells, which gives the text a black background with no
        // yellow in it.
        QVERIFY(ShowsFrame(pWnd, 0));
        const QRect rcText(0, 2, 140, 13); // inside the black barcode band
        QCOMPARE(YellowPixels(ShownPicture(pWnd), rcText), 0);
        QVERIFY(pWnd->SetVolume(true, 50, true));
        const QRect rcBelow(0, 40, 320, 200);
        // Taken right after the text is requested, as the reference for the area the text must not
        // touch.
        const int nBelow = YellowPixels(ShownPicture(pWnd), rcBelow); // the test pattern has yellow
        // The text is drawn with a later repaint, hence the wait.
        QTRY_VERIFY(YellowPixels(ShownPicture(pWnd), rcText) > 30);
        // The one line of text stays in its band (a re-render of the picture moves a few pixels).
        QVERIFY(qAbs(YellowPixels(ShownPicture(pWnd), rcBelow) - nBelow) < 40);
        // Three seconds later it is gone, also from the still picture.
        QTRY_VERIFY_WITH_TIMEOUT(pWnd->GetDisplayInfo().isEmpty(), 4500);
        QTRY_COMPARE(YellowPixels(ShownPicture(pWnd), rcText), 0);
    }

    void infoTextFits_data()
    {
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QSize>("szLabel");
        QTest::newRow("volume hint in a small window")
            << "Volume: 100% Press Ctrl+Alt+Up to Increase Volume" << QSize(160, 90);
        QTest::newRow("long path") << "Capture succeeded. : /home/user/Screenshot/picture20260517_080000123.jpeg"
                                   << QSize(200, 120);
        QTest::newRow("speed in a tiny window") << "Speed * 16" << QSize(80, 60);
    }
    void infoTextFits()
    {
        QFETCH(QString, strText);
        QFETCH(QSize, szLabel);
        // 5 pixels are kept free at the left and top, and the area then runs to the right and
        // bottom edges: 5 + 155 = 160 for the first row.
        const QRect rcArea(5, 5, szLabel.width() - 5, szLabel.height() - 5);
        QFont font(QStringLiteral("Arial"));
        int nFlags = 0;
        // The font size and the layout flags come back through the pointers; the measurement below
        // needs both to repeat the same layout.
        const QRect rcText = CPlayWnd::FitInfoText(strText, rcArea, &font, &nFlags);
        QVERIFY(rcArea.contains(rcText));
        // The whole text is laid out inside: measured at the chosen size it needs no more room.
        const QRect rcNeeded = QFontMetrics(font).boundingRect(rcArea, nFlags, strText);
        QVERIFY2(rcNeeded.width() <= rcArea.width() && rcNeeded.height() <= rcArea.height(),
                 qPrintable(QString("%1x%2 px %3").arg(rcNeeded.width()).arg(rcNeeded.height()).arg(font.pixelSize())));
        // Drawn into a label of that size, no yellow lies outside the text area.
        QImage img(szLabel, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter painter(&img);
        // The window only provides DrawInfoText; the painting goes into img, not onto the screen.
        CPlayWnd* pWnd = NewWnd(szLabel.width(), szLabel.height());
        pWnd->DrawInfoText(&painter, strText);
        // The painter has to finish before the pixels of its image are read.
        painter.end();
        // Some text must be there, or the empty strip checked next would prove nothing.
        QVERIFY(YellowPixels(img, rcArea) > 10);
        QCOMPARE(YellowPixels(img, QRect(0, 0, szLabel.width(), 5)), 0);
    }

    void pausedWindowSettles_data()
    {
        QTest::addColumn<bool>("bZoom");
        QTest::addColumn<bool>("bCountLabel");
        QTest::newRow("plain: pane and label rest") << false << true;
        // The zoom's 40 ms redraw of the overview touches the label under it, never the pane.
        QTest::newRow("zoom: the pane rests") << true << false;
    }
    void pausedWindowSettles()
    {
        QFETCH(bool, bZoom);
        QFETCH(bool, bCountLabel);
        CPlayWnd* pWnd = NewWnd(320, 240);
        QVERIFY(OpenAndPlay(pWnd, "h264_gop50.mp4"));
        QVERIFY(pWnd->Pause());
        if (bZoom) {
            QVERIFY(pWnd->PartZoom(true));
        }
        QVERIFY(pWnd->SetVolume(true, 30, true));
        // Lets the repaints caused by the new text pass. With the 1000 ms counted below it stays
        // under the 3 seconds after which the text goes, as clearing it would cause repaints of
        // its own.
        QTest::qWait(600);
        class CPaintCounter : public QObject
        {
        public:
            QStringList m_listWho;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                // Only notes who is painted; returning false lets the event go on to its widget.
                // The names end up in the failure message.
                if (e->type() == QEvent::Paint) {
                    m_listWho << o->objectName() + "/" + o->metaObject()->className();
                }
                return false;
            }
        } counter;
        pWnd->installEventFilter(&counter);
        // With the zoom on, the label is redrawn steadily and would drown the count.
        if (bCountLabel) {
            pWnd->GetDisplayWnd()->installEventFilter(&counter);
        }
        QTest::qWait(1000);
        pWnd->removeEventFilter(&counter);
        pWnd->GetDisplayWnd()->removeEventFilter(&counter);
        // Up to two stray repaints are tolerated. A window that kept redrawing every 40 ms would
        // reach about 25 in this second.
        QVERIFY2(counter.m_listWho.size() <= 2, qPrintable(counter.m_listWho.join(' ')));
    }

    void staleEventsAfterClose()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        QSignalSpy spyEnd(pWnd, &CPlayWnd::Sig_FileEnd);
        QSignalSpy spySize(pWnd, &CPlayWnd::Sig_WidthHeightChange);
        QSignalSpy spyRef(pWnd, &CPlayWnd::Sig_FileRefCreated);
        QVERIFY(OpenAndPlay(pWnd, "h264_gop50.mp4"));
        // Both signals of this first open have to be in before the stale ones are made, or the
        // counts could not tell them apart.
        QTRY_VERIFY(spySize.count() >= 1);
        QTRY_VERIFY_WITH_TIMEOUT(spyRef.count() == 1, 10000);
        spySize.clear();
        // Events of the open queued by an engine thread, then the window closes before they arrive.
        std::thread engine([pWnd]() {
            CPlayWnd::FileEndCallback(pWnd->GetPort(), pWnd);
            pWnd->NotifyPlayMsg(103);
            CPlayWnd::FileRefCallBack(pWnd->GetPort(), pWnd);
        });
        // The thread has finished, so its events are queued, but the GUI thread has not run its
        // event loop since and none is delivered before Close.
        engine.join();
        QVERIFY(pWnd->Close());
        // Runs the event loop, which now delivers the stale events to the closed window.
        QTest::qWait(200);
        QCOMPARE(spyEnd.count(), 0);
        QCOMPARE(spySize.count(), 0);
        // Not cleared earlier, so 1 is the signal of the real open and nothing has been added.
        QCOMPARE(spyRef.count(), 1);
        QVERIFY(!pWnd->IsFileRefCreated());
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_CLOSED));
        // Callbacks without a window do nothing; a file end while paused is not reported.
        CPlayWnd::FileEndCallback(0, nullptr);
        CPlayWnd::DecCallBack(0, nullptr, 0, nullptr, nullptr, 0);
        CPlayWnd::DisplayCallBack(nullptr);
        // The window has to be usable again after dropping the stale events.
        QVERIFY(OpenAndPlay(pWnd, "h264_gop50.mp4"));
        QVERIFY(pWnd->Pause());
        CPlayWnd::FileEndCallback(pWnd->GetPort(), pWnd);
        QTest::qWait(100);
        QCOMPARE(spyEnd.count(), 0);
    }

    void watermark()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        unsigned char abyInfo[64];
        QVERIFY(!pWnd->GetWatermarkInfo(nullptr));
        QVERIFY(OpenAndPlay(pWnd, "h264_watermark.mp4"));
        QVERIFY(QTest::qWaitFor(
            [&]() { return pWnd->GetWatermarkInfo(abyInfo) && reinterpret_cast<WatermarkInfo*>(abyInfo)->dwGlobalTime != 0; },
            5000));
        const unsigned char abyExpected[17] = {0xb2, 0xa4, 0xc6, 0x65, 0x00, 0x01, 0xe2, 0x40, 0x00,
                                               0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x01, 0x02};
        QCOMPARE(QByteArray(reinterpret_cast<char*>(abyInfo), 17),
                 QByteArray(reinterpret_cast<const char*>(abyExpected), 17));
        // The mark fills 17 bytes, and the other 47 of the 64 have to be zero.
        QCOMPARE(QByteArray(reinterpret_cast<char*>(abyInfo) + 17, 47), QByteArray(47, '\0'));
        QVERIFY(pWnd->Stop());
        QVERIFY(pWnd->GetWatermarkInfo(abyInfo));
        // After Stop the call still succeeds, but with an emptied record instead of the last mark
        // read.
        QCOMPARE(reinterpret_cast<WatermarkInfo*>(abyInfo)->dwGlobalTime, 0u);
    }

    void vieDefaults()
    {
        CPlayWnd* pWnd = NewWnd(320, 240);
        MOVIXA_VIE_PARA_CONFIG st;
        QVERIFY(pWnd->GetVIEParaConfig(&st));
        const int anExpected[18] = {0, 0, 0, 0, 25, 0, 0, 0, 220, 26, 0, 60, 80, 2, 5, 50, 0, 0};
        // Compares the start of the structure as a run of 18 ints, so the order of its fields
        // counts as much as their values.
        QCOMPARE(memcmp(&st, anExpected, sizeof(anExpected)), 0);
        QVERIFY(!pWnd->SetVIEParaConfig(nullptr));
        QVERIFY(!pWnd->GetVIEParaConfig(nullptr));
    }
};

// Makes the application object and runs the private slots. The moc file is included below because
// the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TstPlayWnd)
#include "tst_playwnd.moc"
