// Netvora connecting to a real RTSP server (GStreamer's, on 127.0.0.1) serving the fixture
// recordings, and to scripted peers: transports, what is delivered, and every way a connection fails.
#include "NetvoraTestUtil.h"
#include "ScriptedRtspPeer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QtTest>

using namespace NetvoraTest;

// Drives the Wtc_ calls through a handle's life (create, configure, open, close, destroy) and
// judges them by their return codes and by what the callbacks gathered in a Collector. The
// collector is filled while the stream runs, so the checks on its contents wait until Wtc_Close
// has returned and take its mutex where they read the delivered buffers. Qt Test runs a slot
// ending in _data first and then calls its partner once per row.
class TstNetvoraConnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void arguments();
    void receive_data();
    void receive();
    void openFailure_data();
    void openFailure();
    void manyMediaDescriptions();
};

void TstNetvoraConnect::initTestCase()
{
    // A check failing here makes Qt Test skip the test functions, so a missing fixture or
    // interpreter shows up once and not as a series of failed connections.
    QVERIFY2(!qEnvironmentVariableIsEmpty("ZEN_SOURCE_DIR"), "ZEN_SOURCE_DIR not set");
    QVERIFY(QFile::exists(Fixture("h264_aac_ct.mp4")));
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/python3")), "GStreamer's RTSP server needs /usr/bin/python3");
}

void TstNetvoraConnect::arguments()
{
    // Wtc_Create itself refuses these addresses: null, empty, 5,000 characters long, or holding
    // control characters. RTSP ends its lines with CR LF, so a line break in the address could
    // otherwise add a header to the request.
    QCOMPARE(Wtc_Create(nullptr, 0), -1);
    QCOMPARE(Wtc_Create("", 0), -1);
    QCOMPARE(Wtc_Create(QByteArray(5000, 'a').constData(), 0), -1);
    QCOMPARE(Wtc_Create("rtsp://127.0.0.1:1/a\r\nX-Injected: 1", 0), -1);
    QCOMPARE(Wtc_Create("rtsp://127.0.0.1:1/a\tb", 0), -1);
    // Nothing has to listen on port 1: creating a handle succeeds without a connection.
    const int h = Wtc_Create("rtsp://127.0.0.1:1/x", 0);
    QVERIFY(h >= 0);
    const int h2 = Wtc_Create("rtsp://127.0.0.1:1/y", 0);
    QVERIFY(h2 >= 0 && h2 != h);
    // Modes 0 to 2 are valid, so 3 and -1 fall just outside on either side. The port is checked
    // too: 70000 is above 65535, the highest TCP port.
    QCOMPARE(Wtc_SetTransmitMode(h, 3, 0), -1);
    QCOMPARE(Wtc_SetTransmitMode(h, -1, 0), -1);
    QCOMPARE(Wtc_SetTransmitMode(h, 2, 70000), -1);
    QCOMPARE(Wtc_SetTransmitMode(h, 2, 8080), 0);
    QCOMPARE(Wtc_SetTimeout(h, 1500), 0);
    QCOMPARE(Wtc_SetMsgCallBack(h, OnMsg, nullptr), 0);
    QCOMPARE(Wtc_Close(h), 0);            // closing what never opened is harmless
    QCOMPARE(Wtc_Destroy(h), 0);
    QCOMPARE(Wtc_Destroy(h), -1);         // the handle is gone
    QCOMPARE(Wtc_SetTransmitMode(h, 0, 0), -1);
    QCOMPARE(Wtc_SetTimeout(h, 1500), -1);
    QVERIFY(Wtc_Open(h, OnData, nullptr) < 0);
    QCOMPARE(Wtc_Close(h), -1);
    // The second handle still destroys normally, so destroying the first left it alone.
    QCOMPARE(Wtc_Destroy(h2), 0);
}

void TstNetvoraConnect::receive_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("tunnelPortOnly");   // the address names a wrong port; the mode's port is right
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("video");
    QTest::addColumn<int>("codec");
    QTest::newRow("tcp")         << int(WTC_TRANSMIT_TCP) << false << "h264_aac_ct.mp4" << "h264" << int(AV_CODEC_ID_H264);
    QTest::newRow("udp")         << int(WTC_TRANSMIT_UDP) << false << "h264_aac_ct.mp4" << "h264" << int(AV_CODEC_ID_H264);
    // This passes only if the tunnel uses the port given to Wtc_SetTransmitMode, since the address
    // carries port 1.
    QTest::newRow("http tunnel") << int(WTC_TRANSMIT_HTTP) << true << "h264_aac_ct.mp4" << "h264" << int(AV_CODEC_ID_H264);
    QTest::newRow("tcp h265")    << int(WTC_TRANSMIT_TCP) << false << "h265_aac_ct.mp4" << "h265" << int(AV_CODEC_ID_HEVC);
}

void TstNetvoraConnect::receive()
{
    QFETCH(int, mode);
    QFETCH(bool, tunnelPortOnly);
    QFETCH(QString, fixture);
    QFETCH(QString, video);
    QFETCH(int, codec);
    CRtspPeer peer;
    QVERIFY(StartPeer(peer, {"--file", Fixture(qPrintable(fixture)), "--video", video, "--audio"}));

    Collector c;
    const QByteArray url = Url(tunnelPortOnly ? 1 : peer.Port());
    const int h = Wtc_Create(url.constData(), 0);
    QVERIFY(h >= 0);
    // Declared after the collector and so destroyed before it: Wtc_Open is given a pointer to c,
    // which must outlive the guard.
    HandleGuard guard(h);
    QCOMPARE(Wtc_SetTimeout(h, 5000), 0);
    QCOMPARE(Wtc_SetTransmitMode(h, mode, tunnelPortOnly ? peer.Port() : 0), 0);
    QCOMPARE(Wtc_SetMsgCallBack(h, OnMsg, &c), 0);
    QCOMPARE(Wtc_Open(h, OnData, &c), 0);
    QCOMPARE(Wtc_SetTransmitMode(h, 0, 0), -1);   // not while open
    QCOMPARE(Wtc_Open(h, OnData, &c), int(WTC_ERR_STATE));
    QTRY_VERIFY_WITH_TIMEOUT(c.VideoCount() >= 50, 15000);

    QCOMPARE(Wtc_Close(h), 0);
    // Set only after Wtc_Close has returned, so that a packet delivered while it was still closing
    // is not counted as late. The server still has recording left to send, and the 300 ms give a
    // stray packet time to show up.
    c.bClosed = true;
    QTest::qWait(300);
    QCOMPARE(c.nAfterClose.load(), 0);
    QCOMPARE(Wtc_Destroy(h), 0);

    std::lock_guard<std::mutex> l(c.mtx);
    QCOMPARE(c.nHeaders, 1);
    QCOMPARE(c.nDataBeforeHeader, 0);
    QCOMPARE(c.nBadPackets, 0);
    QVERIFY(c.vecMsgs.empty());   // a stream closed by the caller reports nothing
    QVERIFY(c.nAudio > 0);

    StreamHeader head;
    QVERIFY(ParseHeader(c.vecHeader.data(), c.vecHeader.size(), head));
    // The header lists video first and audio second; the indices 0 and 1 below, and the stream
    // index 1 passed to DecodeAudio, rest on that order.
    QCOMPARE(head.vecStreams.size(), size_t(2));
    const StreamInfo& v = head.vecStreams[0];
    const StreamInfo& a = head.vecStreams[1];
    QCOMPARE(int(v.nMediaType), int(NVS_MEDIA_VIDEO));
    QCOMPARE(v.nCodecId, codec);
    QCOMPARE(v.nWidth, 320);
    QCOMPARE(v.nHeight, 240);
    QVERIFY(!v.vecExtraData.empty());
    QCOMPARE(int(a.nMediaType), int(NVS_MEDIA_AUDIO));
    QCOMPARE(a.nCodecId, int(AV_CODEC_ID_AAC));
    QCOMPARE(a.nSampleRate, 44100);
    QCOMPARE(a.nChannels, 1);
    QVERIFY(!a.vecExtraData.empty());

    int nRate = 0, nChannels = 0;
    // An AAC frame usually holds 1,024 samples, so this asks for 20 frames: 20,480 samples, about
    // 0.46 s at 44,100 Hz.
    QVERIFY(DecodeAudio(a, 1, c.vecAudio, nRate, nChannels) >= 1024 * 20);
    QCOMPARE(nRate, 44100);
    QCOMPARE(nChannels, 1);

    // Delivery has to begin with a key picture, as a decoder cannot build a picture from
    // differences alone.
    PacketView first;
    QVERIFY(ParsePacket(c.vecVideo.front().data(), c.vecVideo.front().size(), first, head.vecStreams.size()));
    QVERIFY(first.IsKey());

    // The pictures decode and are the recording's own, in order, none missing.
    const std::vector<int> idx = DecodeIndices(head, c.vecVideo);
    // At least 50 packets went in, so a few pictures may be absent. As the first must be 0 and the
    // rest must follow without a gap, they can be absent only at the end.
    QVERIFY2(idx.size() >= 45, qPrintable(QString("decoded %1 pictures").arg(idx.size())));
    QCOMPARE(idx.front(), 0);
    for (size_t i = 1; i < idx.size(); ++i) {
        QVERIFY2(idx[i] == idx[i - 1] + 1, qPrintable(QString("picture %1 follows %2").arg(idx[i]).arg(idx[i - 1])));
    }
}

void TstNetvoraConnect::openFailure_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    QTest::newRow("not rtsp")              << "http"       << 0 << WTC_ERR_PROTOCOL_UNSUPPORT;
    // The scheme is right but there is no host to connect to, hence the general failure; an
    // address without the rtsp scheme gets WTC_ERR_PROTOCOL_UNSUPPORT instead.
    QTest::newRow("no host")               << "nohost"     << 0 << WTC_ERR_FAIL;
    QTest::newRow("only blanks")           << "blanks"     << 0 << WTC_ERR_PROTOCOL_UNSUPPORT;
    // Unlike a tab, a blank gets past Wtc_Create, and the failure comes from Wtc_Open.
    QTest::newRow("blank inside")          << "blankin"    << 0 << WTC_ERR_FAIL;
    QTest::newRow("closed port")           << "closed"     << 0 << WTC_ERR_REFUSED;
    QTest::newRow("closed port udp")       << "closed"     << 1 << WTC_ERR_REFUSED;
    QTest::newRow("credentials in query")  << "closedq"    << 0 << WTC_ERR_REFUSED;
    QTest::newRow("silent peer")           << "silent"     << 0 << WTC_ERR_TIMEOUT;
    QTest::newRow("silent peer http")      << "silent"     << 2 << WTC_ERR_TIMEOUT;
    QTest::newRow("wrong path")            << "path"       << 0 << WTC_ERR_FAIL;
    QTest::newRow("no credentials")        << "nocred"     << 0 << WTC_ERR_AUTH;
    QTest::newRow("wrong credentials")     << "wrongcred"  << 0 << WTC_ERR_AUTH;
    QTest::newRow("wrong credentials udp") << "wrongcred"  << 1 << WTC_ERR_AUTH;
    QTest::newRow("wrong credentials http")<< "wrongcred"  << 2 << WTC_ERR_AUTH;
    // The counterpart of the rows above: the same server accepts the right password, so their
    // WTC_ERR_AUTH is due to the credentials.
    QTest::newRow("right credentials")     << "rightcred"  << 0 << WTC_OK;
    QTest::newRow("right credentials http")<< "rightcred"  << 2 << WTC_OK;
}

void TstNetvoraConnect::openFailure()
{
    QFETCH(QString, what);
    QFETCH(int, mode);
    QFETCH(int, expected);
    const int nTimeoutMs = 1500;   // what the address dialog's connection test sets

    CRtspPeer peer;
    // Both servers are declared outside the branches because they must still be running when
    // Wtc_Open is called further down.
    QTcpServer silent;
    QByteArray url;
    if (what == "http") {
        url = "http://127.0.0.1:1/test";
    } else if (what == "nohost") {
        url = "rtsp:///test";
    } else if (what == "blanks") {
        url = "   ";
    } else if (what == "blankin") {
        url = "rtsp://127.0.0.1:1/a b";
    } else if (what == "closed" || what == "closedq") {
        // Listening on port 0 makes the system pick a free port; once the probe is closed nothing
        // listens there and a connection is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const int nPort = probe.serverPort();
        probe.close();
        url = what == "closed" ? Url(nPort, "/test", "alice:s3cret-Pw") : Url(nPort, "/test?user=alice&password=s3cret-Pw");
    } else if (what == "silent") {
        // The system completes the connection from the listen queue even while Wtc_Open blocks
        // this thread, so the client gets connected and then waits in vain.
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));   // accepts, never answers
        url = Url(silent.serverPort());
    } else {
        // The wrong path is tried on a server without a password; otherwise the row could end in
        // WTC_ERR_AUTH before the path mattered.
        const bool bAuth = what != "path";
        QStringList args{"--file", Fixture("h264_noaudio.mp4")};
        if (bAuth) {
            args << "--user" << "alice" << "--password" << "s3cret-Pw";
        }
        QVERIFY(StartPeer(peer, args));
        if (what == "path") {
            url = Url(peer.Port(), "/nosuchstream");
        } else if (what == "nocred") {
            url = Url(peer.Port());
        } else if (what == "wrongcred") {
            url = Url(peer.Port(), "/test", "alice:wrong-Pw");
        } else {
            url = Url(peer.Port(), "/test", "alice:s3cret-Pw");
        }
    }

    {
        // Emptied for each row, because the check below expects exactly one matching line and two
        // rows produce it.
        std::lock_guard<std::mutex> l(g_mtxLog);
        g_logLines.clear();
    }
    av_log_set_callback(LogCapture);
    Collector c;
    const int h = Wtc_Create(url.constData(), 0);
    QVERIFY(h >= 0);
    HandleGuard guard(h);
    Wtc_SetTimeout(h, nTimeoutMs);
    // The tunnel needs the port of whichever server this row started; the other modes take it from
    // the address and pass 0.
    QCOMPARE(Wtc_SetTransmitMode(h, mode, mode == WTC_TRANSMIT_HTTP ? (what == "silent" ? silent.serverPort() : peer.Port()) : 0), 0);
    Wtc_SetMsgCallBack(h, OnMsg, &c);
    QElapsedTimer timer;
    timer.start();
    const int r = Wtc_Open(h, OnData, &c);
    // Read before the wait for a picture, so the time limits below apply to Wtc_Open alone.
    const qint64 llElapsed = timer.elapsed();
    if (r == WTC_OK) {
        QTRY_VERIFY_WITH_TIMEOUT(c.VideoCount() > 0, 10000);
    }
    Wtc_Close(h);
    c.bClosed = true;
    Wtc_Destroy(h);
    // FFmpeg has one log callback for the whole process, so the default is restored before the
    // checks below, which may leave the function early.
    av_log_set_callback(av_log_default_callback);

    // Compared as hexadecimal text so that a mismatch prints readable codes: -1 would show as
    // ffffffff.
    QCOMPARE(QString::number(unsigned(r), 16), QString::number(unsigned(expected), 16));
    // With a timeout of 1500 ms, no row may take 2500 ms or more, and a silent peer must be waited
    // for at least 1400 ms, which shows that the timeout itself ended the attempt.
    QVERIFY2(llElapsed < nTimeoutMs + 1000, qPrintable(QString("Wtc_Open took %1 ms").arg(llElapsed)));
    if (expected == WTC_ERR_TIMEOUT) {
        QVERIFY2(llElapsed >= nTimeoutMs - 100, qPrintable(QString("gave up after %1 ms").arg(llElapsed)));
    }
    // A failed open reports through its return value alone: no header and no message may reach the
    // callbacks.
    if (r != WTC_OK) {
        QCOMPARE(c.nHeaders, 0);
        QVERIFY(c.vecMsgs.empty());
    }
    QCOMPARE(c.nAfterClose.load(), 0);
    std::lock_guard<std::mutex> l(g_mtxLog);
    if (what == "closed" || what == "closedq") {
        // The failure is logged, naming the address without its credentials.
        QVERIFY2(g_logLines.filter("Netvora::Wtc_Open avformat_open_input Fail").filter("rtsp://127.0.0.1:").size() == 1,
                 qPrintable(g_logLines.join("|")));
    }
    // Checked for all rows and all captured lines, including those FFmpeg writes itself, not just
    // the failure line above.
    for (const QString& line : qAsConst(g_logLines)) {
        QVERIFY2(!line.contains("s3cret") && !line.contains("wrong-Pw") && !line.contains("YWxpY2U6"),
                 qPrintable("credentials logged: " + line));
    }
}

// A description of 2,000 media after a metadata track: only the first few audio and video media
// are set up, and the header holds the first video and the first audio, whatever comes after.
void TstNetvoraConnect::manyMediaDescriptions()
{
    // The metadata track comes first, so the client cannot simply take the first media as its
    // video.
    QByteArray sdp = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=many\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n"
                     "m=application 0 RTP/AVP 107\r\na=rtpmap:107 vnd.onvif.metadata/90000\r\na=control:meta\r\n";
    for (int i = 0; i < 2000; ++i) {
        // video, video, audio, video, video, audio, ...
        sdp += i % 3 == 2 ? "m=audio 0 RTP/AVP 0\r\na=rtpmap:0 PCMU/8000\r\n"
                          : "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n";
        // A control name of its own lets each media be set up separately, which is what Setups()
        // is checked against.
        sdp += "a=control:track" + QByteArray::number(i) + "\r\n";
    }
    CScriptedRtspPeer peer(sdp);
    QVERIFY(peer.Start());
    Collector c;
    const int h = Wtc_Create(Url(peer.Port()).constData(), 0);
    QVERIFY(h >= 0);
    HandleGuard guard(h);
    Wtc_SetTimeout(h, 1000);
    Wtc_SetMsgCallBack(h, OnMsg, &c);
    QCOMPARE(Wtc_Open(h, OnData, &c), 0); // no picture ever comes: the header has sizes 0
    QTRY_VERIFY_WITH_TIMEOUT(c.MsgCount() >= 1, 5000); // and the silent stream is reported lost
    QCOMPARE(Wtc_Close(h), 0);
    c.bClosed = true;

    // The description offers 2,001 media, yet at most four may be requested; setting up all of
    // them would cost a round trip each.
    QVERIFY2(peer.Setups() <= 4, qPrintable(QString("%1 SETUP requests").arg(peer.Setups())));
    std::lock_guard<std::mutex> l(c.mtx);
    StreamHeader head;
    QVERIFY(ParseHeader(c.vecHeader.data(), c.vecHeader.size(), head));
    // Two streams remain: video from an H264 media such as track0, and audio from a PCMU one such
    // as track2, which FFmpeg calls PCM_MULAW.
    QCOMPARE(head.vecStreams.size(), size_t(2));
    QCOMPARE(int(head.vecStreams[0].nMediaType), int(NVS_MEDIA_VIDEO));
    QCOMPARE(head.vecStreams[0].nCodecId, int(AV_CODEC_ID_H264));
    QCOMPARE(int(head.vecStreams[1].nMediaType), int(NVS_MEDIA_AUDIO));
    QCOMPARE(head.vecStreams[1].nCodecId, int(AV_CODEC_ID_PCM_MULAW));
    // The wait above ends at the first message; comparing the whole list also rules out a repeated
    // report and one caused by Wtc_Close.
    QCOMPARE(c.vecMsgs, std::vector<int>{int(WTC_MSG_STREAM_LOST)});
}

// No display is needed, but the application object is: the timed waits above run its event loop.
QTEST_GUILESS_MAIN(TstNetvoraConnect)
#include "tst_netvora_connect.moc"
