// The play window showing a live stream from the real RTSP server on 127.0.0.1: opened, playing,
// its thumbnail, stop and replay, and the server going away or freezing.
#include "PlayWndHarness.h"
#include "RtspPeer.h"

#include "LanguageParser.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Runs a play window against a local RTSP server and checks what the window shows, signals and
// reports. A test that needs a stream calls Serve, then NewWnd, then OpenStream, in that order,
// because the address is built from the port of the running server. Signal spies are set up before
// the stream is opened, so that no early signal is missed. The area owns the window, and cleanup
// deletes the area and stops the server after each test, also after a failed one.
class TstPlayWndStream : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dirHome;
    CTestPlayArea* m_pArea = nullptr;
    CPlayWnd* m_pWnd = nullptr;
    CRtspPeer m_peer;

    CPlayWnd* NewWnd()
    {
        // Deleting the area destroys the earlier window with it, so a pointer from an earlier call
        // must not be used after this. On the first call the pointer is null and nothing happens.
        delete m_pArea;
        m_pArea = new CTestPlayArea();
        m_pArea->resize(320, 240);
        m_pWnd = new CPlayWnd(0, m_pArea);
        m_pWnd->setGeometry(0, 0, 320, 240);
        m_pArea->show();
        if (!QTest::qWaitForWindowExposed(m_pArea))
            qWarning("NewWnd: the play area was never shown");
        return m_pWnd;
    }

    bool Serve(const char* pszFixture)
    {
        // The one peer object is reused, so a server still running from before is ended before the
        // next fixture is served.
        m_peer.Stop();
        return m_peer.Start({"--file", Fixture(pszFixture)}, qEnvironmentVariable("ZEN_SOURCE_DIR"));
    }

    // The port is read at each call, so the result is only meaningful after Serve, and it is the
    // same text only as long as that server stays up.
    QString Url() const { return QString("rtsp://127.0.0.1:%1/test").arg(m_peer.Port()); }

    bool OpenStream(CPlayWnd* pWnd, int nMediaType = MEDIA_TYPE_URL)
    {
        OpenInfo info;
        info.nMediaType = nMediaType;
        info.strFilePath = Url();
        // The order matters: the opened state can only be seen between Open and PlayNotSync. True
        // means that the calls were accepted, not that a picture has arrived;
        // stopWhileConnectingStaysStopped depends on that gap.
        return pWnd->Open(&info) && pWnd->GetPlayState() == PLAY_STATE_OPENED && pWnd->PlayNotSync(false);
    }

    // The stream's pictures move on: two different barcodes seen on the label.
    bool PicturesMove(CPlayWnd* pWnd)
    {
        // Stays at -1 until a barcode can be read. With readings of 0, 12, 12 and 15 the 0 is
        // skipped, 12 becomes the first, the second 12 is not greater, and 15 ends the wait.
        int nFirst = -1;
        return QTest::qWaitFor(
            [&]() {
                const int n = ShownFrame(pWnd, 240);
                if (n <= 0) {
                    return false;
                }
                if (nFirst < 0) {
                    nFirst = n;
                }
                return n > nFirst;
            },
            8000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(UsePrivateHomeInEnglish(m_dirHome.path()));
    }

    void cleanup()
    {
        // The window goes while its server is still running. The pointers are then cleared,
        // because NewWnd deletes m_pArea again in the next test.
        delete m_pArea;
        m_pArea = nullptr;
        m_pWnd = nullptr;
        m_peer.Stop();
        HideNonModal();
    }

    void livePlaysAndReconnects()
    {
        QVERIFY2(Serve("h264_aac_ct.mp4"), qPrintable(m_peer.Error()));
        CPlayWnd* pWnd = NewWnd();
        QSignalSpy spySound(pWnd, &CPlayWnd::Sig_NetStreamStartSound);
        QSignalSpy spyThumb(pWnd, &CPlayWnd::Sig_UpdateThumbnail);
        QVERIFY(OpenStream(pWnd));
        QCOMPARE(pWnd->GetMediaType(), int(MEDIA_TYPE_URL));
        QCOMPARE(pWnd->GetFilePath(), Url());
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_PLAYING));
        QTRY_COMPARE_WITH_TIMEOUT(spySound.count(), 1, 8000);
        QCOMPARE(spySound.at(0).at(0).toInt(), 0);
        QVERIFY(PicturesMove(pWnd));
        // A stream has no length or position.
        QCOMPARE(pWnd->GetFileTotalFrames(), 0u);
        QCOMPARE(pWnd->GetCurrentFrameNum(), 0u);
        QVERIFY(!pWnd->SetRepeatA(0));
        // One thumbnail for the playlist, 96x64, carrying the address.
        QTRY_COMPARE_WITH_TIMEOUT(spyThumb.count(), 1, 5000);
        // The signal carries the address, a raw image pointer and a file information pointer,
        // which is null for a stream. The test takes the image over and deletes it below.
        QImage* pImage = spyThumb.at(0).at(1).value<QImage*>();
        QVERIFY(pImage != nullptr);
        QCOMPARE(pImage->size(), QSize(96, 64));
        QCOMPARE(spyThumb.at(0).at(0).toString(), Url());
        QVERIFY(spyThumb.at(0).at(2).value<Item_FileInfo*>() == nullptr);
        delete pImage;
        // Stop ends the conversation; play connects again with the same address.
        QVERIFY(pWnd->Stop());
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_STOPPED));
        // A start signal arriving late from the stopped conversation would show up in this pause
        // and raise the count above 1.
        QTest::qWait(300);
        QCOMPARE(spySound.count(), 1);
        QVERIFY(pWnd->PlayNotSync(false));
        QTRY_COMPARE_WITH_TIMEOUT(spySound.count(), 2, 8000);
        QVERIFY(PicturesMove(pWnd));
        // The replay has shown moving pictures by now, and still no second thumbnail was sent.
        QCOMPARE(spyThumb.count(), 1);
        QVERIFY(pWnd->Close());
        QCOMPARE(pWnd->GetMediaType(), int(MEDIA_TYPE_NONE));
    }

    // A stop while the client is still connecting: the queued start of that conversation is
    // dropped and the window stays stopped.
    void stopWhileConnectingStaysStopped()
    {
        QVERIFY2(Serve("h264_aac_ct.mp4"), qPrintable(m_peer.Error()));
        CPlayWnd* pWnd = NewWnd();
        QSignalSpy spySound(pWnd, &CPlayWnd::Sig_NetStreamStartSound);
        QVERIFY(OpenStream(pWnd));
        QVERIFY(pWnd->Stop());
        // A fixed wait, since the test looks for something that must not happen and there is no
        // event to poll for.
        QTest::qWait(2500);
        QCOMPARE(spySound.count(), 0);
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_STOPPED));
        QVERIFY(!NonModalShows("Open Conversation Fail!"));
    }

    void serverGoneClosesWindow_data()
    {
        QTest::addColumn<bool>("bFreeze");
        QTest::newRow("stopped server") << false;
        QTest::newRow("frozen server, after the time-out") << true;
    }
    void serverGoneClosesWindow()
    {
        QFETCH(bool, bFreeze);
        QVERIFY2(Serve("h264_aac_ct.mp4"), qPrintable(m_peer.Error()));
        CPlayWnd* pWnd = NewWnd();
        QSignalSpy spyCtrls(pWnd, &CPlayWnd::Sig_UpdateCtrlStatus);
        QSignalSpy spySound(pWnd, &CPlayWnd::Sig_NetStreamStartSound);
        // The address is opened with MEDIA_TYPE_NONE, so this test also needs Open to accept a
        // stream whose type the caller did not give.
        QVERIFY(OpenStream(pWnd, MEDIA_TYPE_NONE));
        QTRY_COMPARE_WITH_TIMEOUT(spySound.count(), 1, 8000);
        if (bFreeze) {
            m_peer.Freeze();
        } else {
            m_peer.Stop();
        }
        // A frozen server keeps quiet without closing anything, so the window notices only when
        // its own time-out has run out. The limit is that time-out plus 5 seconds, and both rows
        // share it.
        QTRY_COMPARE_WITH_TIMEOUT(pWnd->GetPlayState(), int(PLAY_STATE_CLOSED), CPlayWnd::kNetTimeoutMs + 5000);
        QVERIFY(NonModalShows("Net Stream Disconnect!"));
        QVERIFY(spyCtrls.count() >= 1);
        QCOMPARE(pWnd->GetMediaType(), int(MEDIA_TYPE_NONE));
        QVERIFY(pWnd->GetFilePath().isEmpty());
        // Closing the stream does not give up the window's port.
        QVERIFY(pWnd->GetPort() >= 0);
    }

    // Nothing listens: Open returns before the client has answered, and the answer closes the
    // window with its message.
    void refusedConnection()
    {
        CPlayWnd* pWnd = NewWnd();
        QSignalSpy spyCtrls(pWnd, &CPlayWnd::Sig_UpdateCtrlStatus);
        OpenInfo info;
        info.nMediaType = MEDIA_TYPE_URL;
        info.strFilePath = QStringLiteral("rtsp://127.0.0.1:9/none");
        QVERIFY(pWnd->Open(&info));
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_OPENED));
        // Checked before the event loop runs again, so the message found by the next line came
        // after Open had returned.
        QVERIFY(!NonModalShows("Open Conversation Fail!"));
        QTRY_VERIFY_WITH_TIMEOUT(NonModalShows("Open Conversation Fail!"), CPlayWnd::kNetTimeoutMs + 3000);
        QCOMPARE(pWnd->GetPlayState(), int(PLAY_STATE_CLOSED));
        QCOMPARE(spyCtrls.count(), 1);
    }

    // Packets the engine refuses are logged once, then at most once a second.
    void refusedDataLoggedSparingly()
    {
        QVERIFY2(Serve("h264_aac_ct.mp4"), qPrintable(m_peer.Error()));
        CPlayWnd* pWnd = NewWnd();
        QSignalSpy spySound(pWnd, &CPlayWnd::Sig_NetStreamStartSound);
        QVERIFY(OpenStream(pWnd));
        QTRY_COMPARE_WITH_TIMEOUT(spySound.count(), 1, 8000);
        // Created only once the stream is running, so that lines logged during the connection are
        // not counted.
        CDebugLines log;
        QElapsedTimer timer;
        timer.start();
        int nRefused = 0;
        for (int i = 0; i < 200; ++i) {
            // Each call that returns false adds one, so 200 means that not a single packet was
            // accepted.
            nRefused += pWnd->InputNetStreamData(1, "not a packet", 12) ? 0 : 1;
        }
        const qint64 llMs = timer.elapsed();
        QCOMPARE(nRefused, 200);
        const int nLines = log.Count("Movixa_InputData videoData Fail");
        // The limit grows with the time the loop really took: 200 calls in 2300 ms may log 1 + 2 =
        // 3 lines, and calls finished within a second just 1.
        QVERIFY2(nLines >= 1 && nLines <= 1 + int(llMs / 1000), qPrintable(log.Lines().join('\n')));
    }

    // A picture whose size is not a multiple of 4 still gives a letterboxed thumbnail.
    void oddSizeThumbnail()
    {
        QVERIFY2(Serve("h264_702x578.mp4"), qPrintable(m_peer.Error()));
        CPlayWnd* pWnd = NewWnd();
        QSignalSpy spyThumb(pWnd, &CPlayWnd::Sig_UpdateThumbnail);
        QVERIFY(OpenStream(pWnd));
        QTRY_COMPARE_WITH_TIMEOUT(spyThumb.count(), 1, 8000);
        QImage* pImage = spyThumb.at(0).at(1).value<QImage*>();
        QVERIFY(pImage != nullptr);
        QCOMPARE(pImage->size(), QSize(96, 64));
        // Bars of 8 and 12 columns left and right, the picture between.
        for (int y = 20; y < 60; y += 10) {
            QVERIFY(qGray(pImage->pixel(3, y)) < 30);
            QVERIFY(qGray(pImage->pixel(90, y)) < 30);
        }
        // Counts the bright pixels in row 40 over the 76 picture columns, 8 to 83. More than 38
        // means that over half of them are not black, so a blank thumbnail fails.
        int nBright = 0;
        for (int x = 8; x < 84; ++x) {
            nBright += qGray(pImage->pixel(x, 40)) > 40 ? 1 : 0;
        }
        QVERIFY2(nBright > 38, qPrintable(QString::number(nBright)));
        delete pImage;
    }
};

QTEST_MAIN(TstPlayWndStream)
#include "tst_playwnd_stream.moc"
