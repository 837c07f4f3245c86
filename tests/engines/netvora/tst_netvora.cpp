// Netvora against a real RTSP server (GStreamer's, on 127.0.0.1) serving the fixture recordings.
#include "Barcode.h"
#include "Netvora.h"
#include "NetvoraStream.h"
#include "RtspPeer.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

#include <atomic>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

using namespace NetvoraStream;

namespace {

// What one conversation delivered, recorded from the client's thread.
struct Collector
{
    // Held by the callbacks while they record and by the tests while they read the plain fields;
    // bClosed and nAfterClose are atomic and need no lock.
    std::mutex mtx;
    std::vector<uint8_t> vecHeader;
    int nHeaders = 0;
    // Counts packets that arrive before a header has been seen; a reader could not interpret
    // those.
    int nDataBeforeHeader = 0;
    int nBadPackets = 0;
    std::vector<std::vector<uint8_t>> vecVideo;   // whole packets as delivered
    // Stops growing at 50 packets, unlike the counter below it.
    std::vector<std::vector<uint8_t>> vecAudio;
    int nAudio = 0;
    std::vector<int> vecMsgs;
    // The tests set this after Wtc_Close returns, never before, because callbacks may rightly run
    // until then.
    std::atomic<bool> bClosed{false};
    std::atomic<int> nAfterClose{0};

    // For polling while the conversation runs. Calling it with mtx already held would lock the
    // same mutex twice.
    size_t VideoCount() { std::lock_guard<std::mutex> l(mtx); return vecVideo.size(); }
    size_t MsgCount() { std::lock_guard<std::mutex> l(mtx); return vecMsgs.size(); }
};

// Runs on the client's thread. It records and counts but checks nothing with Qt Test, leaving the
// verdict to the test function, which looks at the totals later.
void OnData(int, int nType, const char* pBuf, int nLen, void* pUser)
{
    Collector* c = static_cast<Collector*>(pUser);
    // A late callback is counted and then still recorded, so it shows in nAfterClose as well as in
    // the lists.
    if (c->bClosed.load()) {
        c->nAfterClose++;
    }
    std::lock_guard<std::mutex> l(c->mtx);
    if (nType == WTC_DATA_HEADER) {
        c->nHeaders++;
        // Copied, so the test can parse the header after the callback has returned.
        c->vecHeader.assign(pBuf, pBuf + nLen);
        return;
    }
    if (c->nHeaders == 0) {
        c->nDataBeforeHeader++;
    }
    PacketView pkt;
    // Parsed without a stream count, as the header is kept here as bytes only; the stream index is
    // checked against the header later, in DecodeIndices.
    if (!ParsePacket(pBuf, size_t(nLen), pkt)) {
        c->nBadPackets++;
        return;
    }
    if (nType == WTC_DATA_VIDEO) {
        c->vecVideo.emplace_back(pBuf, pBuf + nLen);
    } else if (nType == WTC_DATA_AUDIO) {
        c->nAudio++;
        if (c->vecAudio.size() < 50) {
            c->vecAudio.emplace_back(pBuf, pBuf + nLen);
        }
    }
}

// Keeps the message types in order of arrival, so a test can check both which report came and that
// it came once.
void OnMsg(int, int nType, const char*, int, void* pUser)
{
    Collector* c = static_cast<Collector*>(pUser);
    if (c->bClosed.load()) {
        c->nAfterClose++;
    }
    std::lock_guard<std::mutex> l(c->mtx);
    c->vecMsgs.push_back(nType);
}

// Decodes the delivered video with libavcodec, set up only from our header; returns the drawn
// frame indices in the order shown.
std::vector<int> DecodeIndices(const StreamHeader& head, const std::vector<std::vector<uint8_t>>& packets)
{
    std::vector<int> out;
    const StreamInfo* pVideo = nullptr;
    size_t nVideo = 0;
    for (size_t i = 0; i < head.vecStreams.size(); ++i) {
        // The index is kept beside the pointer because packets refer to streams by position.
        if (head.vecStreams[i].nMediaType == NVS_MEDIA_VIDEO) {
            pVideo = &head.vecStreams[i];
            nVideo = i;
            break;
        }
    }
    if (pVideo == nullptr) {
        return out;
    }
    const AVCodec* pCodec = avcodec_find_decoder(AVCodecID(pVideo->nCodecId));
    AVCodecContext* pDec = pCodec ? avcodec_alloc_context3(pCodec) : nullptr;
    if (pDec == nullptr) {
        return out;
    }
    if (!pVideo->vecExtraData.empty()) {
        // Allocated with FFmpeg's allocator because avcodec_free_context releases it, and with
        // zeroed padding because decoders may read beyond the data.
        pDec->extradata = static_cast<uint8_t*>(av_mallocz(pVideo->vecExtraData.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        memcpy(pDec->extradata, pVideo->vecExtraData.data(), pVideo->vecExtraData.size());
        pDec->extradata_size = int(pVideo->vecExtraData.size());
    }
    pDec->pkt_timebase = AVRational{pVideo->nTimeBaseNum, pVideo->nTimeBaseDen};
    AVPacket* pPkt = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    if (avcodec_open2(pDec, pCodec, nullptr) == 0) {
        // Empties the decoder after each packet; one packet may yield no picture yet, or several
        // at once, since pictures come out in the order shown and not in the order sent.
        auto drain = [&]() {
            while (avcodec_receive_frame(pDec, pFrame) == 0) {
                out.push_back(BarcodeOfLuma(pFrame->data[0], pFrame->linesize[0], pFrame->width, pFrame->height));
                av_frame_unref(pFrame);
            }
        };
        for (const auto& bytes : packets) {
            PacketView v;
            if (!ParsePacket(bytes.data(), bytes.size(), v, head.vecStreams.size()) || v.nStream != nVideo) {
                continue;
            }
            if (av_new_packet(pPkt, int(v.nPayloadLen)) < 0) {
                break;
            }
            memcpy(pPkt->data, v.pPayload, v.nPayloadLen);
            // A missing time must be translated, as the two formats mark it with different
            // constants.
            pPkt->pts = v.llPts == NVS_NO_TS ? AV_NOPTS_VALUE : v.llPts;
            pPkt->dts = v.llDts == NVS_NO_TS ? AV_NOPTS_VALUE : v.llDts;
            if (v.IsKey()) {
                pPkt->flags |= AV_PKT_FLAG_KEY;
            }
            avcodec_send_packet(pDec, pPkt);
            av_packet_unref(pPkt);
            drain();
        }
        // Signals the end of input so that pictures still held for reordering come out; the drain
        // after it collects them.
        avcodec_send_packet(pDec, nullptr);
        drain();
    }
    av_frame_free(&pFrame);
    av_packet_free(&pPkt);
    avcodec_free_context(&pDec);
    return out;
}

// Decodes the delivered sound, set up only from our header; returns the samples decoded and the
// sample rate and channels the decoder reports.
int DecodeAudio(const StreamInfo& info, size_t nStream, const std::vector<std::vector<uint8_t>>& packets,
                int& nRate, int& nChannels)
{
    int nSamples = 0;
    // Zeroed first, so a caller that gets no sound sees 0 for both and not stale values.
    nRate = nChannels = 0;
    const AVCodec* pCodec = avcodec_find_decoder(AVCodecID(info.nCodecId));
    AVCodecContext* pDec = pCodec ? avcodec_alloc_context3(pCodec) : nullptr;
    if (pDec == nullptr) {
        return 0;
    }
    if (!info.vecExtraData.empty()) {
        pDec->extradata = static_cast<uint8_t*>(av_mallocz(info.vecExtraData.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        memcpy(pDec->extradata, info.vecExtraData.data(), info.vecExtraData.size());
        pDec->extradata_size = int(info.vecExtraData.size());
    }
    pDec->sample_rate = info.nSampleRate;
    av_channel_layout_default(&pDec->ch_layout, info.nChannels);
    AVPacket* pPkt = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    if (avcodec_open2(pDec, pCodec, nullptr) == 0) {
        for (const auto& bytes : packets) {
            PacketView v;
            // The conditions run from left to right, so a packet buffer is allocated only after
            // the bytes have parsed and the stream matches.
            if (!ParsePacket(bytes.data(), bytes.size(), v) || v.nStream != nStream || av_new_packet(pPkt, int(v.nPayloadLen)) < 0) {
                continue;
            }
            memcpy(pPkt->data, v.pPayload, v.nPayloadLen);
            // A packet the decoder refuses is passed over and the next one tried; its samples are
            // simply missing from the total.
            if (avcodec_send_packet(pDec, pPkt) == 0) {
                while (avcodec_receive_frame(pDec, pFrame) == 0) {
                    nSamples += pFrame->nb_samples;
                    nRate = pFrame->sample_rate;
                    nChannels = pFrame->ch_layout.nb_channels;
                    av_frame_unref(pFrame);
                }
            }
            av_packet_unref(pPkt);
        }
    }
    av_frame_free(&pFrame);
    av_packet_free(&pPkt);
    avcodec_free_context(&pDec);
    return nSamples;
}

// Every FFmpeg log line at the levels a user sees, and ours, while a case runs.
std::mutex g_mtxLog;
// Filled from whichever thread logs, under g_mtxLog; openFailure empties it before each data row.
QStringList g_logLines;
void LogCapture(void* pAvcl, int nLevel, const char* pszFmt, va_list vl)
{
    // Higher numbers mean less important messages, so this keeps info, warnings and errors.
    if (nLevel > AV_LOG_INFO) {
        return;
    }
    char szLine[2048];
    // Has to be 1 at the start of each call to get the component's name in front; FFmpeg changes
    // it to track line ends.
    int nPrefix = 1;
    av_log_format_line(pAvcl, nLevel, pszFmt, vl, szLine, sizeof(szLine), &nPrefix);
    std::lock_guard<std::mutex> l(g_mtxLog);
    g_logLines << QString::fromUtf8(szLine);
}

// Closes and destroys a conversation on every way out of a test, so a failed check leaves no
// reader running.
struct HandleGuard
{
    int nHandle;
    explicit HandleGuard(int h) : nHandle(h) {}
    // Close comes before Destroy. Tests that have already destroyed the handle still pass through
    // here; the client answers such calls with -1, as arguments() checks.
    ~HandleGuard() { if (nHandle >= 0) { Wtc_Close(nHandle); Wtc_Destroy(nHandle); } }
};

// Reads the folder from the environment on each call; with the variable unset the path would begin
// at the root, and the check in initTestCase would fail.
QString Fixture(const char* pszName)
{
    return qEnvironmentVariable("ZEN_FIXTURES") + QLatin1Char('/') + QLatin1String(pszName);
}

} // namespace

// What both halves share: the source folder and the RTSP server.
class TstNetvoraBase : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function of whichever half is running, as the
    // slot is inherited by both.
    void initTestCase();

protected:
    // Set by initTestCase and handed to the server by StartPeer.
    QString m_strSource;
    // Prints the server's own error before returning false, since the caller's QVERIFY would show
    // nothing but the failed expression.
    bool StartPeer(CRtspPeer& peer, const QStringList& args)
    {
        if (!peer.Start(args, m_strSource)) {
            qWarning("RTSP server did not start: %s", qPrintable(peer.Error()));
            return false;
        }
        return true;
    }
    // Without user info the address goes straight from the scheme to the host; the path must bring
    // its own leading slash.
    QByteArray Url(int nPort, const char* pszPath = "/test", const char* pszUserInfo = nullptr)
    {
        QByteArray url("rtsp://");
        if (pszUserInfo != nullptr) {
            url += pszUserInfo;
            url += '@';
        }
        return url + "127.0.0.1:" + QByteArray::number(nPort) + pszPath;
    }
};

// Connecting: arguments, the ways of receiving, and failures to open.
class TstNetvoraConnect : public TstNetvoraBase
{
    Q_OBJECT

private slots:
    void arguments();
    void receive_data();
    void receive();
    void openFailure_data();
    void openFailure();
};

// The life of a conversation: a lost server, the end, closing from and right after callbacks.
class TstNetvoraLifecycle : public TstNetvoraBase
{
    Q_OBJECT

private slots:
    void serverGone_data();
    void serverGone();
    void reopenAfterEnd();
    void closeInsideCallback();
    void closeRightAfterOpen();
};

// Checks the surroundings up front: a failure here makes Qt Test skip the test functions, so a
// missing fixture shows as one clear message instead of many time-outs.
void TstNetvoraBase::initTestCase()
{
    m_strSource = qEnvironmentVariable("ZEN_SOURCE_DIR");
    QVERIFY2(!m_strSource.isEmpty(), "ZEN_SOURCE_DIR not set");
    QVERIFY(QFile::exists(Fixture("h264_aac_ct.mp4")));
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/python3")), "GStreamer's RTSP server needs /usr/bin/python3");
}

// Needs no server, because no conversation is ever opened here: it checks which values the calls
// accept and what they answer once a handle is gone.
void TstNetvoraConnect::arguments()
{
    QCOMPARE(Wtc_Create(nullptr, 0), -1);
    QCOMPARE(Wtc_Create("", 0), -1);
    QCOMPARE(Wtc_Create(QByteArray(5000, 'a').constData(), 0), -1);
    // A line break inside the address could add a header line of its own to a request, so control
    // characters, like the tab below, must be refused at creation.
    QCOMPARE(Wtc_Create("rtsp://127.0.0.1:1/a\r\nX-Injected: 1", 0), -1);
    QCOMPARE(Wtc_Create("rtsp://127.0.0.1:1/a\tb", 0), -1);
    const int h = Wtc_Create("rtsp://127.0.0.1:1/x", 0);
    QVERIFY(h >= 0);
    const int h2 = Wtc_Create("rtsp://127.0.0.1:1/y", 0);
    // Two living conversations must not share a handle.
    QVERIFY(h2 >= 0 && h2 != h);
    // Modes 0 to 2 exist, so 3 and -1 are the nearest values outside on either side.
    QCOMPARE(Wtc_SetTransmitMode(h, 3, 0), -1);
    QCOMPARE(Wtc_SetTransmitMode(h, -1, 0), -1);
    // Above 65535, the largest port number; the next line shows that the same mode passes with a
    // valid one.
    QCOMPARE(Wtc_SetTransmitMode(h, 2, 70000), -1);
    QCOMPARE(Wtc_SetTransmitMode(h, 2, 8080), 0);
    QCOMPARE(Wtc_SetTimeout(h, 1500), 0);
    QCOMPARE(Wtc_SetMsgCallBack(h, OnMsg, nullptr), 0);
    QCOMPARE(Wtc_Close(h), 0);            // closing what never opened is harmless
    QCOMPARE(Wtc_Destroy(h), 0);
    QCOMPARE(Wtc_Destroy(h), -1);         // the handle is gone
    // From here on every call on the destroyed handle must be refused, while h2 is still alive and
    // is destroyed normally at the end.
    QCOMPARE(Wtc_SetTransmitMode(h, 0, 0), -1);
    QCOMPARE(Wtc_SetTimeout(h, 1500), -1);
    QVERIFY(Wtc_Open(h, OnData, nullptr) < 0);
    QCOMPARE(Wtc_Close(h), -1);
    QCOMPARE(Wtc_Destroy(h2), 0);
}

// Each row is one run of receive(): a way of transport, a recording, and the codec the header must
// then announce.
void TstNetvoraConnect::receive_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("tunnelPortOnly");   // the address names a wrong port; the mode's port is right
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("video");
    QTest::addColumn<int>("codec");
    QTest::newRow("tcp")         << int(WTC_TRANSMIT_TCP) << false << "h264_aac_ct.mp4" << "h264" << int(AV_CODEC_ID_H264);
    QTest::newRow("udp")         << int(WTC_TRANSMIT_UDP) << false << "h264_aac_ct.mp4" << "h264" << int(AV_CODEC_ID_H264);
    // The address is given port 1, so this row can pass only if the client connects to the port
    // set together with the mode.
    QTest::newRow("http tunnel") << int(WTC_TRANSMIT_HTTP) << true << "h264_aac_ct.mp4" << "h264" << int(AV_CODEC_ID_H264);
    QTest::newRow("tcp h265")    << int(WTC_TRANSMIT_TCP) << false << "h265_aac_ct.mp4" << "h265" << int(AV_CODEC_ID_HEVC);
}

// Follows one conversation from opening to closing, then judges what was recorded: first the
// counts, then the header's fields, and last the sound and pictures decoded from the delivered
// bytes alone.
void TstNetvoraConnect::receive()
{
    QFETCH(int, mode);
    QFETCH(bool, tunnelPortOnly);
    QFETCH(QString, fixture);
    QFETCH(QString, video);
    QFETCH(int, codec);
    // Declared before the Collector and the guard, so it is destroyed after them and the server
    // outlives the conversation on an early return too.
    CRtspPeer peer;
    QVERIFY(StartPeer(peer, {"--file", Fixture(qPrintable(fixture)), "--video", video, "--audio"}));

    Collector c;
    // Port 1 stands in the address as the wrong port; the right one is passed with the mode below.
    const QByteArray url = Url(tunnelPortOnly ? 1 : peer.Port());
    const int h = Wtc_Create(url.constData(), 0);
    QVERIFY(h >= 0);
    HandleGuard guard(h);
    QCOMPARE(Wtc_SetTimeout(h, 5000), 0);
    QCOMPARE(Wtc_SetTransmitMode(h, mode, tunnelPortOnly ? peer.Port() : 0), 0);
    QCOMPARE(Wtc_SetMsgCallBack(h, OnMsg, &c), 0);
    QCOMPARE(Wtc_Open(h, OnData, &c), 0);
    // This and the second Wtc_Open must be refused without disturbing the running conversation,
    // which the wait for 50 packets then confirms.
    QCOMPARE(Wtc_SetTransmitMode(h, 0, 0), -1);   // not while open
    QCOMPARE(Wtc_Open(h, OnData, &c), int(WTC_ERR_STATE));
    QTRY_VERIFY_WITH_TIMEOUT(c.VideoCount() >= 50, 15000);

    QCOMPARE(Wtc_Close(h), 0);
    c.bClosed = true;
    // Gives a callback that escaped the close 300 ms to show itself before the counter is read.
    QTest::qWait(300);
    QCOMPARE(c.nAfterClose.load(), 0);
    QCOMPARE(Wtc_Destroy(h), 0);

    // Held to the end of the function, so the fields are read directly from here on; VideoCount
    // and MsgCount would block on the same mutex.
    std::lock_guard<std::mutex> l(c.mtx);
    QCOMPARE(c.nHeaders, 1);
    QCOMPARE(c.nDataBeforeHeader, 0);
    QCOMPARE(c.nBadPackets, 0);
    QVERIFY(c.vecMsgs.empty());   // a stream closed by the caller reports nothing
    QVERIFY(c.nAudio > 0);

    StreamHeader head;
    QVERIFY(ParseHeader(c.vecHeader.data(), c.vecHeader.size(), head));
    // Video must be stream 0 and sound stream 1; the call to DecodeAudio below relies on that
    // order.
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
    // An AAC frame usually holds 1024 samples per channel, so this asks for 20 frames, 20480
    // samples or about 0.46 seconds at 44100 Hz.
    QVERIFY(DecodeAudio(a, 1, c.vecAudio, nRate, nChannels) >= 1024 * 20);
    QCOMPARE(nRate, 44100);
    QCOMPARE(nChannels, 1);

    PacketView first;
    QVERIFY(ParsePacket(c.vecVideo.front().data(), c.vecVideo.front().size(), first, head.vecStreams.size()));
    // A decoder can start only at a key picture, so delivery must begin with one.
    QVERIFY(first.IsKey());

    // The pictures decode and are the recording's own, in order, none missing.
    const std::vector<int> idx = DecodeIndices(head, c.vecVideo);
    // At least 45 pictures must come out of the 50 or more packets; without this minimum the loop
    // below could pass on a nearly empty list.
    QVERIFY2(idx.size() >= 45, qPrintable(QString("decoded %1 pictures").arg(idx.size())));
    // Index 0 is the recording's first picture, so nothing was dropped before the first delivery.
    QCOMPARE(idx.front(), 0);
    for (size_t i = 1; i < idx.size(); ++i) {
        // Each index must be exactly one above the last: 6 then 8 means a lost picture, 6 then 6 a
        // repeated one.
        QVERIFY2(idx[i] == idx[i - 1] + 1, qPrintable(QString("picture %1 follows %2").arg(idx[i]).arg(idx[i - 1])));
    }
}

// The first column picks the branch of openFailure() that prepares the address and server; rows
// that share it differ in the mode, 1 for those named udp and 2 for those named http.
void TstNetvoraConnect::openFailure_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    QTest::newRow("not rtsp")              << "http"       << 0 << WTC_ERR_PROTOCOL_UNSUPPORT;
    QTest::newRow("no host")               << "nohost"     << 0 << WTC_ERR_FAIL;
    QTest::newRow("only blanks")           << "blanks"     << 0 << WTC_ERR_PROTOCOL_UNSUPPORT;
    QTest::newRow("blank inside")          << "blankin"    << 0 << WTC_ERR_FAIL;
    QTest::newRow("closed port")           << "closed"     << 0 << WTC_ERR_REFUSED;
    QTest::newRow("closed port udp")       << "closed"     << 1 << WTC_ERR_REFUSED;
    // Here the credentials travel in the query part of the address and not before the host, a
    // second place from which they could reach the log.
    QTest::newRow("credentials in query")  << "closedq"    << 0 << WTC_ERR_REFUSED;
    QTest::newRow("silent peer")           << "silent"     << 0 << WTC_ERR_TIMEOUT;
    QTest::newRow("silent peer http")      << "silent"     << 2 << WTC_ERR_TIMEOUT;
    QTest::newRow("wrong path")            << "path"       << 0 << WTC_ERR_FAIL;
    QTest::newRow("no credentials")        << "nocred"     << 0 << WTC_ERR_AUTH;
    QTest::newRow("wrong credentials")     << "wrongcred"  << 0 << WTC_ERR_AUTH;
    QTest::newRow("wrong credentials udp") << "wrongcred"  << 1 << WTC_ERR_AUTH;
    QTest::newRow("wrong credentials http")<< "wrongcred"  << 2 << WTC_ERR_AUTH;
    // The two rows that succeed show that the refusals above come from the credentials and not
    // from the server, and they put the log of a working login through the same check.
    QTest::newRow("right credentials")     << "rightcred"  << 0 << WTC_OK;
    QTest::newRow("right credentials http")<< "rightcred"  << 2 << WTC_OK;
}

// Prepares an address that fails in the way the row names, times Wtc_Open, shuts everything down
// and only then checks the result, the time taken, the silence of the callbacks and the captured
// log.
void TstNetvoraConnect::openFailure()
{
    QFETCH(QString, what);
    QFETCH(int, mode);
    QFETCH(int, expected);
    const int nTimeoutMs = 1500;   // what the address dialog's connection test sets

    CRtspPeer peer;
    // Lives at function level because it has to go on listening until the conversation is over.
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
        // Listening on port 0 yields a free port, and closing again leaves it with no listener, so
        // a connection there is refused at once.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const int nPort = probe.serverPort();
        probe.close();
        url = what == "closed" ? Url(nPort, "/test", "alice:s3cret-Pw") : Url(nPort, "/test?user=alice&password=s3cret-Pw");
    } else if (what == "silent") {
        // The system completes the TCP connection for a listening socket by itself, so the client
        // connects and then waits in vain for an answer.
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));   // accepts, never answers
        url = Url(silent.serverPort());
    } else {
        // The wrong path is tried on a server without a login; otherwise the refusal could be
        // about the missing credentials and not the path.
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
        // The inner block frees the lock before the client runs, since LogCapture takes the same
        // mutex on each line it keeps.
        std::lock_guard<std::mutex> l(g_mtxLog);
        g_logLines.clear();
    }
    // Installed before Wtc_Create and taken out after Wtc_Destroy, so the whole life of the
    // conversation is captured.
    av_log_set_callback(LogCapture);
    Collector c;
    const int h = Wtc_Create(url.constData(), 0);
    QVERIFY(h >= 0);
    HandleGuard guard(h);
    Wtc_SetTimeout(h, nTimeoutMs);
    // The tunnel gets the port of whichever server this row uses; the other modes take theirs from
    // the address and pass 0.
    QCOMPARE(Wtc_SetTransmitMode(h, mode, mode == WTC_TRANSMIT_HTTP ? (what == "silent" ? silent.serverPort() : peer.Port()) : 0), 0);
    Wtc_SetMsgCallBack(h, OnMsg, &c);
    QElapsedTimer timer;
    timer.start();
    // The timer encloses this call alone, so starting the server does not count towards the limits
    // below.
    const int r = Wtc_Open(h, OnData, &c);
    const qint64 llElapsed = timer.elapsed();
    if (r == WTC_OK) {
        // A result of OK is not enough: a video packet must arrive to show that the stream really
        // plays.
        QTRY_VERIFY_WITH_TIMEOUT(c.VideoCount() > 0, 10000);
    }
    // Closed here and not left to the guard, because the checks below need the callbacks and the
    // log to be finished.
    Wtc_Close(h);
    c.bClosed = true;
    Wtc_Destroy(h);
    av_log_set_callback(av_log_default_callback);

    // Compared as hexadecimal text so that a mismatch prints the codes in that form; -1, for
    // example, would read ffffffff.
    QCOMPARE(QString::number(unsigned(r), 16), QString::number(unsigned(expected), 16));
    // With a time-out of 1500 ms the call must return in less than 2500 ms, whatever the outcome.
    QVERIFY2(llElapsed < nTimeoutMs + 1000, qPrintable(QString("Wtc_Open took %1 ms").arg(llElapsed)));
    if (expected == WTC_ERR_TIMEOUT) {
        // Giving up before 1400 ms would mean that something other than the time-out ended the
        // attempt.
        QVERIFY2(llElapsed >= nTimeoutMs - 100, qPrintable(QString("gave up after %1 ms").arg(llElapsed)));
    }
    if (r != WTC_OK) {
        // A failed opening reports through its return value alone: no header and no message may
        // have been delivered.
        QCOMPARE(c.nHeaders, 0);
        QVERIFY(c.vecMsgs.empty());
    }
    QCOMPARE(c.nAfterClose.load(), 0);
    std::lock_guard<std::mutex> l(g_mtxLog);
    // In both rows the connection is refused, so exactly one line of the client's own must name
    // the failure.
    if (what == "closed" || what == "closedq") {
        // The failure is logged, naming the address without its credentials.
        QVERIFY2(g_logLines.filter("Netvora::Wtc_Open avformat_open_input Fail").filter("rtsp://127.0.0.1:").size() == 1,
                 qPrintable(g_logLines.join("|")));
    }
    // Runs for each row, successful ones included, over the lines LogCapture kept, which are those
    // at info level and above in importance.
    for (const QString& line : qAsConst(g_logLines)) {
        QVERIFY2(!line.contains("s3cret") && !line.contains("wrong-Pw") && !line.contains("YWxpY2U6"),
                 qPrintable("credentials logged: " + line));
    }
}

// Crosses the three ways of transport with the two ways of losing a server.
void TstNetvoraLifecycle::serverGone_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("freeze");
    // Stopped: the server process ends, its sockets close. Frozen: it stops answering with its
    // sockets open, which only the time-out can tell.
    QTest::newRow("tcp stopped")  << int(WTC_TRANSMIT_TCP) << false;
    QTest::newRow("udp stopped")  << int(WTC_TRANSMIT_UDP) << false;
    QTest::newRow("http stopped") << int(WTC_TRANSMIT_HTTP) << false;
    QTest::newRow("tcp frozen")   << int(WTC_TRANSMIT_TCP) << true;
    QTest::newRow("udp frozen")   << int(WTC_TRANSMIT_UDP) << true;
    QTest::newRow("http frozen")  << int(WTC_TRANSMIT_HTTP) << true;
}

// Lets the stream run, takes the server away and expects exactly one report of the loss, with no
// data after it.
void TstNetvoraLifecycle::serverGone()
{
    QFETCH(int, mode);
    QFETCH(bool, freeze);
    const int nTimeoutMs = 1000;
    CRtspPeer peer;
    QVERIFY(StartPeer(peer, {"--file", Fixture("h264_aac_ct.mp4")}));
    Collector c;
    const int h = Wtc_Create(Url(peer.Port()).constData(), 0);
    QVERIFY(h >= 0);
    HandleGuard guard(h);
    Wtc_SetTimeout(h, nTimeoutMs);
    Wtc_SetTransmitMode(h, mode, mode == WTC_TRANSMIT_HTTP ? peer.Port() : 0);
    Wtc_SetMsgCallBack(h, OnMsg, &c);
    QCOMPARE(Wtc_Open(h, OnData, &c), 0);
    // Ten packets show that the stream is flowing, so the loss hits a running conversation and not
    // its opening.
    QTRY_VERIFY_WITH_TIMEOUT(c.VideoCount() >= 10, 10000);

    QElapsedTimer timer;
    // Started before the server is touched, so the measured time includes the stopping or freezing
    // itself.
    timer.start();
    if (freeze) {
        peer.Freeze();
    } else {
        peer.Stop();
    }
    QTRY_VERIFY_WITH_TIMEOUT(c.MsgCount() >= 1, nTimeoutMs + 4000);
    const qint64 llElapsed = timer.elapsed();
    // Remembered at the moment of the report and compared at the end, to prove that no picture
    // followed it.
    const size_t nVideoAtMsg = c.VideoCount();
    QTest::qWait(nTimeoutMs / 2);   // a second report or late data would show up here
    // Closing must still succeed although the stream has already ended by itself.
    QCOMPARE(Wtc_Close(h), 0);
    c.bClosed = true;
    QTest::qWait(200);
    Wtc_Destroy(h);
    peer.Stop();

    std::lock_guard<std::mutex> l(c.mtx);
    QCOMPARE(c.vecMsgs.size(), size_t(1));
    QCOMPARE(c.vecMsgs[0], int(WTC_MSG_STREAM_LOST));
    if (freeze) {
        // A frozen server is noticed only through its silence, so a report before 700 ms would be
        // too early. A stopped one closes its sockets and may be noticed at once, hence no lower
        // limit there.
        QVERIFY2(llElapsed >= nTimeoutMs - 300, qPrintable(QString("reported after %1 ms").arg(llElapsed)));
    }
    QCOMPARE(c.vecVideo.size(), nVideoAtMsg);   // nothing after the report
    QCOMPARE(c.nAfterClose.load(), 0);
}

// Checks that a handle whose stream has ended can be opened again without a Wtc_Close in between.
void TstNetvoraLifecycle::reopenAfterEnd()
{
    // A short recording played to its end: the server ends the stream; the same handle then opens
    // a new conversation that starts with a new header.
    CRtspPeer peer;
    QVERIFY(StartPeer(peer, {"--file", Fixture("h264_noaudio.mp4")}));
    Collector c;
    const int h = Wtc_Create(Url(peer.Port()).constData(), 0);
    QVERIFY(h >= 0);
    HandleGuard guard(h);
    Wtc_SetTimeout(h, 3000);
    Wtc_SetMsgCallBack(h, OnMsg, &c);
    QCOMPARE(Wtc_Open(h, OnData, &c), 0);
    QTRY_VERIFY_WITH_TIMEOUT(c.MsgCount() >= 1, 12000);
    {
        // The block releases the lock before the second opening, whose callbacks need it, and
        // before VideoCount takes it again.
        std::lock_guard<std::mutex> l(c.mtx);
        QCOMPARE(c.vecMsgs.size(), size_t(1));
        // The end of a recording must be told apart from a lost server, which serverGone expects
        // as WTC_MSG_STREAM_LOST.
        QCOMPARE(c.vecMsgs[0], int(WTC_MSG_STREAM_END));
        QVERIFY2(c.vecVideo.size() >= 100, qPrintable(QString("%1 pictures").arg(c.vecVideo.size())));
    }
    QCOMPARE(Wtc_Open(h, OnData, &c), 0);
    // The Collector is not emptied between the two openings, so this count includes the pictures
    // of the first.
    QTRY_VERIFY_WITH_TIMEOUT(c.VideoCount() >= 110, 10000);
    QCOMPARE(Wtc_Close(h), 0);
    c.bClosed = true;
    QTest::qWait(200);
    QCOMPARE(Wtc_Destroy(h), 0);
    std::lock_guard<std::mutex> l(c.mtx);
    QCOMPARE(c.nHeaders, 2);
    // Still one message, the one from the first run: the second conversation was closed by the
    // caller and reports nothing.
    QCOMPARE(c.vecMsgs.size(), size_t(1));
    QCOMPARE(c.nAfterClose.load(), 0);
}

namespace {
// Closes its own conversation from inside the data callback after the fifth picture.
struct SelfCloser
{
    // OnDataSelfClose passes this on to OnData, while the message callback receives it directly.
    Collector c;
    int nHandle = -1;
    // The four results start at 1, so a call that was never made cannot be mistaken for one that
    // returned 0 or -1.
    std::atomic<int> nCloseResult{1};
    std::atomic<int> nModeResult{1};
    std::atomic<int> nOpenResult{1};
    std::atomic<int> nTimeoutResult{1};
    std::atomic<int> nAfterSelfClose{0};
    // Set just before the calls into the client, so it also marks that they have been tried and
    // keeps them from being made twice.
    std::atomic<bool> bSelfClosed{false};
};
// Records the delivery as usual and, once five pictures are there, calls the client from within
// its own callback. The results are only stored; the test function judges them on its own thread.
void OnDataSelfClose(int h, int nType, const char* pBuf, int nLen, void* pUser)
{
    SelfCloser* s = static_cast<SelfCloser*>(pUser);
    if (s->bSelfClosed) {
        s->nAfterSelfClose++;
    }
    // The user pointer here is the SelfCloser, so the Collector inside it must be handed over
    // explicitly.
    OnData(h, nType, pBuf, nLen, &s->c);
    // OnData has released the mutex by now, so VideoCount can take it.
    if (!s->bSelfClosed && s->c.VideoCount() >= 5) {
        s->bSelfClosed = true;
        s->nTimeoutResult = Wtc_SetTimeout(s->nHandle, 2000);
        s->nModeResult = Wtc_SetTransmitMode(s->nHandle, WTC_TRANSMIT_UDP, 0);
        // Tried before the close, so the conversation is still open and the refusal is the one for
        // a second opening.
        s->nOpenResult = Wtc_Open(s->nHandle, OnDataSelfClose, s);
        s->nCloseResult = Wtc_Close(s->nHandle);
    }
}
} // namespace

// Covers a caller that closes from the data callback: the client's thread cannot wait for its own
// end, yet delivery has to stop.
void TstNetvoraLifecycle::closeInsideCallback()
{
    CRtspPeer peer;
    QVERIFY(StartPeer(peer, {"--file", Fixture("h264_aac_ct.mp4")}));
    SelfCloser s;
    s.nHandle = Wtc_Create(Url(peer.Port()).constData(), 0);
    QVERIFY(s.nHandle >= 0);
    HandleGuard guard(s.nHandle);
    Wtc_SetMsgCallBack(s.nHandle, OnMsg, &s.c);
    QCOMPARE(Wtc_Open(s.nHandle, OnDataSelfClose, &s), 0);
    QTRY_VERIFY_WITH_TIMEOUT(s.bSelfClosed.load(), 10000);
    // The flag turns true before the four calls are made, so this pause lets them finish and also
    // gives unwanted further deliveries time to be counted.
    QTest::qWait(500);
    QCOMPARE(s.nCloseResult.load(), int(WTC_ERR_STATE));   // cannot wait for itself
    QCOMPARE(s.nTimeoutResult.load(), 0);
    // The mode is fixed while the conversation is open, whereas the time-out above may still be
    // changed.
    QCOMPARE(s.nModeResult.load(), -1);
    QCOMPARE(s.nOpenResult.load(), int(WTC_ERR_STATE));
    QCOMPARE(s.nAfterSelfClose.load(), 0);                 // but delivery stopped at once
    QCOMPARE(s.c.MsgCount(), size_t(0));
    // From the test's thread the close can wait for the reader, so now it must succeed.
    QCOMPARE(Wtc_Close(s.nHandle), 0);
    QCOMPARE(Wtc_Destroy(s.nHandle), 0);
}

// Repeats a short conversation with a slightly longer pause each time, so that the close meets the
// reader at different points of its start.
void TstNetvoraLifecycle::closeRightAfterOpen()
{
    // Closing while the reader is still busy with its first packets: nothing may run afterwards.
    CRtspPeer peer;
    QVERIFY(StartPeer(peer, {"--file", Fixture("h264_aac_ct.mp4"), "--audio"}));
    for (int i = 0; i < 5; ++i) {
        // A new Collector for each round, declared before the guard so that the conversation is
        // gone before its recorder is.
        Collector c;
        const int h = Wtc_Create(Url(peer.Port()).constData(), 0);
        QVERIFY(h >= 0);
        HandleGuard guard(h);
        // Rounds 0 to 4 use the modes 0, 1, 2, 0, 1 and, further down, wait 0, 20, 40, 60 and 80
        // ms before closing.
        Wtc_SetTransmitMode(h, i % 3, i % 3 == WTC_TRANSMIT_HTTP ? peer.Port() : 0);
        Wtc_SetMsgCallBack(h, OnMsg, &c);
        QCOMPARE(Wtc_Open(h, OnData, &c), 0);
        QTest::qWait(i * 20);
        QCOMPARE(Wtc_Close(h), 0);
        c.bClosed = true;
        // Time for a stray callback to arrive while the Collector still exists and can count it.
        QTest::qWait(100);
        QCOMPARE(c.nAfterClose.load(), 0);
        QCOMPARE(c.MsgCount(), size_t(0));
        QCOMPARE(Wtc_Destroy(h), 0);
    }
}

// The two halves are two test executables built from this file, so that ctest -j runs them side
// by side; every test function of a half's class runs in its executable.
int main(int argc, char** argv)
{
    // The event loop behind qWait and the QTRY macros needs an application object; no window is
    // opened, so the core one is enough.
    QCoreApplication app(argc, argv);
#if defined(ZEN_NETVORA_LIFECYCLE)
    TstNetvoraLifecycle tc;
#else
    TstNetvoraConnect tc;
#endif
    // Returns the number of failed tests, so the process exits with 0 only when none failed.
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_netvora.moc"
