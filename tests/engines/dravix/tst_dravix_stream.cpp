// Dravix stream mode fed with the network client's format, made here from a fixture: header
// first, then the packets, as Netvora delivers them.
#include "DravixTestUtil.h"
#include "NetvoraStream.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

void RecDisplay(MOVIXA_DISPLAY_INFO* p)
{
    CRecorder* r = static_cast<CRecorder*>(p->nUser);
    {
        QMutexLocker lock(&r->mtx);
        r->vecShown.append(BarcodeOfI420(p->pBuf, p->nWidth, p->nHeight));
        r->vecStamps.append(p->nStamp);
    }
    ++r->nDisplayed;
}
void RecDecode(int, const char*, int, MOVIXA_FRAME_INFO*, void* pUser, int)
{
    ++static_cast<CRecorder*>(pUser)->nDecodedCount;
}

// A fixture's header and packets in the client's format.
struct CServed
{
    std::vector<uint8_t> vecHeader;
    std::vector<std::vector<uint8_t>> vecPackets;
    std::vector<int> vecTypes; // 1 video, 2 audio
};

static bool Serve(const QString& strFile, CServed* pOut)
{
    AVFormatContext* pFmt = nullptr;
    if (avformat_open_input(&pFmt, strFile.toUtf8().constData(), nullptr, nullptr) < 0) {
        return false;
    }
    avformat_find_stream_info(pFmt, nullptr);
    NetvoraStream::StreamHeader head;
    for (unsigned i = 0; i < pFmt->nb_streams; ++i) {
        const AVStream* st = pFmt->streams[i];
        NetvoraStream::StreamInfo s;
        s.nMediaType = st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO ? NetvoraStream::NVS_MEDIA_VIDEO
                                                                        : NetvoraStream::NVS_MEDIA_AUDIO;
        s.nCodecId = st->codecpar->codec_id;
        s.nWidth = st->codecpar->width;
        s.nHeight = st->codecpar->height;
        s.nSampleRate = st->codecpar->sample_rate;
        s.nChannels = st->codecpar->ch_layout.nb_channels;
        s.nTimeBaseNum = st->time_base.num;
        s.nTimeBaseDen = st->time_base.den;
        s.vecExtraData.assign(st->codecpar->extradata, st->codecpar->extradata + st->codecpar->extradata_size);
        head.vecStreams.push_back(s);
    }
    NetvoraStream::WriteHeader(head, pOut->vecHeader);
    AVPacket* pkt = av_packet_alloc();
    while (av_read_frame(pFmt, pkt) >= 0) {
        std::vector<uint8_t> v;
        const int64_t llNow = std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        NetvoraStream::WritePacket(uint8_t(pkt->stream_index), (pkt->flags & AV_PKT_FLAG_KEY) ? 1 : 0, pkt->pts,
                                   pkt->dts, llNow, pkt->data, size_t(pkt->size), v);
        pOut->vecPackets.push_back(v);
        pOut->vecTypes.push_back(pFmt->streams[pkt->stream_index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO ? 1 : 2);
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    avformat_close_input(&pFmt);
    return !pOut->vecHeader.empty() && !pOut->vecPackets.empty();
}

static bool Open(int nPort, const std::vector<uint8_t>& vecHeader, unsigned nPool = 6144000)
{
    MOVIXA_STREAM_HEAD_INFO st;
    memset(&st, 0, sizeof(st));
    st.nHeadType = 1;
    st.nHeadLen = int(vecHeader.size());
    st.pHeadBuf = const_cast<char*>(reinterpret_cast<const char*>(vecHeader.data()));
    return Movixa_OpenStreamAdvanced(nPort, 1, &st, nPool) == 1;
}

// Feeds every packet, waiting while the engine's buffer is full.
static bool Feed(int nPort, const CServed& s)
{
    for (const auto& v : s.vecPackets) {
        QElapsedTimer t;
        t.start();
        while (Movixa_InputData(nPort, reinterpret_cast<const char*>(v.data()), unsigned(v.size())) != 1) {
            if (t.elapsed() > 5000) {
                return false;
            }
            QThread::msleep(1);
        }
    }
    return true;
}

// A port in stream mode with every recorder callback on it.
static bool StreamPort(int* pPort, CRecorder* pRec)
{
    return Movixa_GetPort(pPort) && RegisterAll(*pPort, pRec) &&
           Movixa_SetStreamOpenMode(*pPort, STREAME_REALTIME) == 1;
}

// Plays the port before the header comes (it shows the stream once data comes), then delivers
// the header and every packet.
static bool PlayServed(int nPort, const CServed& s)
{
    return Movixa_Play(nPort, nullptr) && Open(nPort, s.vecHeader) && Feed(nPort, s);
}

class TstDravixStream : public QObject
{
    Q_OBJECT
private slots:
    void playsServedPictures_data();
    void playsServedPictures();
    void untimedFirstPicture();
    void timesNearTheLimits_data();
    void timesNearTheLimits();
    void fullBufferRefusesAtOnce();
    void reconnectHeader();
    void refusesWhatIsNotTheFormat();
    void silenceAfterCloseStream();
};

void TstDravixStream::playsServedPictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("h264 with sound") << "h264_aac.ts";
    QTest::newRow("h265") << "h265.ts";
}

void TstDravixStream::playsServedPictures()
{
    QFETCH(QString, file);
    CServed s;
    QVERIFY(Serve(FixturePath(file), &s));
    int nPort = -1;
    CRecorder rec;
    QVERIFY(StreamPort(&nPort, &rec));
    QVERIFY(PlayServed(nPort, s));
    // A live decoder keeps its reordering delay (two pictures here) until more data comes.
    QTRY_COMPARE_WITH_TIMEOUT(rec.nDisplayed.load(), 98, 10000);
    {
        QMutexLocker lock(&rec.mtx);
        for (int i = 0; i < 98; ++i) {
            QCOMPARE(rec.vecShown[i], i); // every served picture, in order
        }
        QCOMPARE(rec.vecStamps[50], 2000);
    }
    QCOMPARE(rec.nFileEnd.load(), 0);
    QCOMPARE(rec.nFileRef.load(), 0);
    MOVIXA_SYSTEM_TIME st;
    QVERIFY(Movixa_GetSystemTime(nPort, &st)); // the time the picture arrived
    QCOMPARE(st.dwYear, unsigned(QDate::currentDate().year()));
    int w = 0, h = 0;
    QVERIFY(Movixa_GetPictureSize(nPort, &w, &h));
    QCOMPARE(w, 320);
    QVERIFY(!Movixa_SetCurrentFrameNum(nPort, 3)); // a live stream has no positions
    QVERIFY(Movixa_Stop(nPort));
    QVERIFY(Movixa_CloseStream(nPort));
    QVERIFY(Movixa_FreePort(nPort));
}

void TstDravixStream::untimedFirstPicture()
{
    // As libavformat reads an RTSP stream: the first picture has no time and the first packets no
    // decoding time. With B pictures the packet fed last belongs to another picture, so neither
    // its time nor its decoding time may be taken for the untimed one.
    CServed s;
    QVERIFY(Serve(FixturePath("h264_aac.ts"), &s));
    int nVideo = 0;
    for (size_t i = 0; i < s.vecPackets.size() && nVideo < 3; ++i) {
        if (s.vecTypes[i] != 1) {
            continue;
        }
        NetvoraStream::PacketView v;
        QVERIFY(NetvoraStream::ParsePacket(s.vecPackets[i].data(), s.vecPackets[i].size(), v));
        std::vector<uint8_t> vecOut;
        QVERIFY(NetvoraStream::WritePacket(v.nStream, v.nFlags, nVideo == 0 ? NetvoraStream::NVS_NO_TS : v.llPts,
                                           NetvoraStream::NVS_NO_TS, v.llRecvTimeUs, v.pPayload, v.nPayloadLen,
                                           vecOut));
        s.vecPackets[i] = vecOut;
        ++nVideo;
    }
    int nPort = -1;
    CRecorder rec;
    QVERIFY(StreamPort(&nPort, &rec));
    QVERIFY(PlayServed(nPort, s));
    QTRY_COMPARE_WITH_TIMEOUT(rec.nDisplayed.load(), 98, 10000);
    {
        QMutexLocker lock(&rec.mtx);
        for (int i = 0; i < 98; ++i) {
            QCOMPARE(rec.vecShown[i], i);
            QCOMPARE(rec.vecStamps[i], 40 * i); // each picture at its own time, from the first
        }
    }
    QVERIFY(Movixa_FreePort(nPort));
}

void TstDravixStream::timesNearTheLimits_data()
{
    QTest::addColumn<bool>("top");
    QTest::newRow("untimed pictures after times just below the largest") << true;
    QTest::newRow("untimed pictures before times just above the smallest") << false;
}

void TstDravixStream::timesNearTheLimits()
{
    // A camera's times can be anything: the pictures still play in order, their stamps from the
    // first never negative and never going back.
    QFETCH(bool, top);
    CServed s;
    QVERIFY(Serve(FixturePath("h264_aac.ts"), &s));
    // The times kept run up to the limit, so the untimed pictures' times are computed beyond it.
    auto untimed = [top](int nVideo) { return top ? nVideo >= 20 : nVideo < 3; };
    int64_t llMin = INT64_MAX, llMax = INT64_MIN;
    std::vector<NetvoraStream::PacketView> vecViews(s.vecPackets.size());
    for (size_t i = 0, nVideo = 0; i < s.vecPackets.size(); ++i) {
        QVERIFY(NetvoraStream::ParsePacket(s.vecPackets[i].data(), s.vecPackets[i].size(), vecViews[i]));
        if (s.vecTypes[i] == 1 && !untimed(int(nVideo++))) {
            llMin = std::min({llMin, vecViews[i].llPts, vecViews[i].llDts});
            llMax = std::max({llMax, vecViews[i].llPts, vecViews[i].llDts});
        }
    }
    // Moved as a whole next to the limit, computed without overflowing.
    auto moved = [&](int64_t t) { return top ? (INT64_MAX - 7200) - (llMax - t) : (INT64_MIN + 1) + (t - llMin); };
    std::vector<std::vector<uint8_t>> vecOut(s.vecPackets.size());
    int nVideo = 0;
    for (size_t i = 0; i < s.vecPackets.size(); ++i) {
        const NetvoraStream::PacketView& v = vecViews[i];
        int64_t llPts = v.llPts, llDts = v.llDts;
        if (s.vecTypes[i] == 1) {
            const bool bUntimed = untimed(nVideo);
            llPts = bUntimed ? NetvoraStream::NVS_NO_TS : moved(llPts);
            llDts = bUntimed ? NetvoraStream::NVS_NO_TS : moved(llDts);
            ++nVideo;
        }
        QVERIFY(NetvoraStream::WritePacket(v.nStream, v.nFlags, llPts, llDts, v.llRecvTimeUs, v.pPayload,
                                           v.nPayloadLen, vecOut[i]));
    }
    s.vecPackets.swap(vecOut);
    int nPort = -1;
    CRecorder rec;
    QVERIFY(StreamPort(&nPort, &rec));
    QVERIFY(PlayServed(nPort, s));
    QTRY_VERIFY_WITH_TIMEOUT(rec.nDisplayed.load() >= 90, 10000);
    {
        QMutexLocker lock(&rec.mtx);
        for (int i = 0; i < rec.vecShown.size(); ++i) {
            QVERIFY(rec.vecStamps[i] >= 0);
            if (i > 0) {
                QVERIFY(rec.vecShown[i] > rec.vecShown[i - 1]);
                QVERIFY2(rec.vecStamps[i] >= rec.vecStamps[i - 1], qPrintable(QString::number(i)));
            }
        }
    }
    QVERIFY(Movixa_FreePort(nPort));
}

void TstDravixStream::fullBufferRefusesAtOnce()
{
    CServed s;
    QVERIFY(Serve(FixturePath("h264_aac.ts"), &s));
    int nPort = -1;
    QVERIFY(Movixa_GetPort(&nPort));
    QCOMPARE(Movixa_SetStreamOpenMode(nPort, STREAME_REALTIME), 1);
    QVERIFY(Open(nPort, s.vecHeader, 20000)); // nobody plays: nothing drains it
    int nTaken = 0, nRefused = 0;
    QElapsedTimer t;
    t.start();
    for (const auto& v : s.vecPackets) {
        if (Movixa_InputData(nPort, reinterpret_cast<const char*>(v.data()), unsigned(v.size())) == 1) {
            ++nTaken;
        } else {
            ++nRefused;
        }
    }
    QVERIFY(t.elapsed() < 2000);
    QVERIFY(nTaken > 0);
    QVERIFY(nRefused > 0);
    QCOMPARE(Movixa_GetLastError(nPort), unsigned(MOVIXA_ERR_BUF_OVER));
    QVERIFY(Movixa_FreePort(nPort));
}

void TstDravixStream::reconnectHeader()
{
    CServed s;
    QVERIFY(Serve(FixturePath("h264_aac.ts"), &s));
    int nPort = -1;
    CRecorder rec;
    QVERIFY(StreamPort(&nPort, &rec));
    QVERIFY(Open(nPort, s.vecHeader));
    QVERIFY(Movixa_Play(nPort, nullptr));
    QVERIFY(Feed(nPort, s));
    QTRY_COMPARE_WITH_TIMEOUT(rec.nDisplayed.load(), 98, 10000);
    QVERIFY(Open(nPort, s.vecHeader)); // a new header on the open stream
    QVERIFY(Feed(nPort, s));
    QTRY_COMPARE_WITH_TIMEOUT(rec.nDisplayed.load(), 196, 10000);
    QCOMPARE(rec.LastShown(), 97);
    QVERIFY(Movixa_FreePort(nPort));
}

void TstDravixStream::refusesWhatIsNotTheFormat()
{
    int nPort = -1;
    QVERIFY(Movixa_GetPort(&nPort));
    std::vector<uint8_t> vecJunk(300, 0x47);
    QVERIFY(!Open(nPort, vecJunk)); // still in file mode
    QCOMPARE(Movixa_SetStreamOpenMode(nPort, STREAME_REALTIME), 1);
    QVERIFY(!Open(nPort, vecJunk));
    QCOMPARE(Movixa_InputData(nPort, reinterpret_cast<const char*>(vecJunk.data()), 300), 0); // no header yet
    CServed s;
    QVERIFY(Serve(FixturePath("h264_aac.ts"), &s));
    QVERIFY(Open(nPort, s.vecHeader));
    QCOMPARE(Movixa_InputData(nPort, reinterpret_cast<const char*>(vecJunk.data()), 300), 0);
    QCOMPARE(Movixa_GetLastError(nPort), unsigned(MOVIXA_ERR_PARA));
    QVERIFY(!Movixa_OpenFile(nPort, Gb(FixturePath("h264_aac.ts")).constData())); // not in file mode
    QVERIFY(Movixa_FreePort(nPort));
}

void TstDravixStream::silenceAfterCloseStream()
{
    CServed s;
    QVERIFY(Serve(FixturePath("h264_aac.ts"), &s));
    int nPort = -1;
    CRecorder rec;
    QVERIFY(StreamPort(&nPort, &rec));
    QVERIFY(Open(nPort, s.vecHeader));
    QVERIFY(Movixa_Play(nPort, nullptr));
    // Feed from another thread while the stream is closed under it.
    std::atomic<bool> bRun{true};
    std::thread feeder([&] {
        while (bRun) {
            for (const auto& v : s.vecPackets) {
                if (!bRun) {
                    break;
                }
                Movixa_InputData(nPort, reinterpret_cast<const char*>(v.data()), unsigned(v.size()));
            }
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(rec.nDisplayed > 20, 10000);
    QVERIFY(Movixa_CloseStream(nPort));
    const int n = rec.nDisplayed + rec.nDecodedCount;
    QTest::qWait(200);
    QCOMPARE(rec.nDisplayed + rec.nDecodedCount, n);
    bRun = false;
    feeder.join();
    QVERIFY(Movixa_FreePort(nPort));
}

QTEST_MAIN(TstDravixStream)
#include "tst_dravix_stream.moc"
