// Live latency of Netvora on 127.0.0.1: from the server handing a picture to its encoder to the
// packet carrying it reaching the data callback. The server (tests/fixtures/rtsp_server.py
// --live-barcode) draws each picture's index as a barcode and logs when it sent it; we decode what
// arrives to learn which picture each packet carried.
//
// Reference: the same stream read by a plain libavformat loop (avformat_open_input,
// avformat_find_stream_info with the client's probing limits, av_read_frame) in this process.
// Prints `NAME: ours=X reference=Y ratio=Z` lines (ratio = ours / reference) with the machine's
// load; each delivery figure is the median of three runs taken alternately (ours, reference, ...).
#include "../BenchLoad.h"
#include "Barcode.h"
#include "Netvora.h"
#include "NetvoraStream.h"
#include "RtspPeer.h"

#ifdef ZEN_BENCH_WITH_DRAVIX
#include "Dravix.h"
#include <QApplication>
#endif
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/time.h>
}

namespace {

// A run stops collecting at kFrames + kWarmup = 225 pictures, about 9 s at 25 fps.
constexpr int kFrames = 200;        // pictures measured per run (8 s at 25 fps)
// Warm-up pictures are still decoded, because later pictures are predicted from earlier ones; just
// their latencies are left out.
constexpr int kWarmup = 25;         // the first second holds the burst read while connecting

// A video payload with the wall-clock microseconds (av_gettime) at which it came in. Wall clock,
// because it is later subtracted from times another process logged.
struct Arrival
{
    std::vector<uint8_t> payload;
    int64_t llUs;
};

// Shared between the client's callbacks and the waiting thread: mtx guards head and vecVideo,
// while bEnded is atomic so the wait loop can test it without the lock. It lives on RunOurs' stack
// and its address is the callbacks' user pointer, so the handle has to be closed and destroyed
// before RunOurs returns.
struct Run
{
    std::mutex mtx;
    NetvoraStream::StreamHeader head;
    std::vector<Arrival> vecVideo;
    std::atomic<bool> bEnded{false};
};

// Only stores what arrives. Decoding waits until the run is over, so its cost does not delay the
// delivery being measured.
void OnData(int, int nType, const char* pBuf, int nLen, void* pUser)
{
    // Taken before the lock and the copy, so that neither counts as latency.
    const int64_t llNow = av_gettime();
    Run* pRun = static_cast<Run*>(pUser);
    std::lock_guard<std::mutex> l(pRun->mtx);
    if (nType == WTC_DATA_HEADER) {
        NetvoraStream::ParseHeader(pBuf, size_t(nLen), pRun->head);
        return;
    }
    // A packet of another type, or one ParsePacket refuses, is dropped without a trace and does
    // not count towards the 225.
    NetvoraStream::PacketView v;
    if (nType == WTC_DATA_VIDEO && NetvoraStream::ParsePacket(pBuf, size_t(nLen), v)) {
        pRun->vecVideo.push_back({std::vector<uint8_t>(v.pPayload, v.pPayload + v.nPayloadLen), llNow});
    }
}

// Whatever the message code, the wait in RunOurs ends; the pictures stored until then are still
// measured.
void OnMsg(int, int, const char*, int, void* pUser)
{
    static_cast<Run*>(pUser)->bEnded = true;
}

// The server's send log: one "index send-time" line per picture.
std::map<int, int64_t> ReadSendLog(const QString& strPath)
{
    // Stays empty if the log cannot be opened; then no picture finds a send time and the run
    // reports a count of 0.
    std::map<int, int64_t> sent;
    QFile log(strPath);
    if (log.open(QIODevice::ReadOnly)) {
        while (!log.atEnd()) {
            const QList<QByteArray> f = log.readLine().trimmed().split(' ');
            // Skips a line without exactly two fields, such as an empty one. If an index occurs
            // twice, the later line wins.
            if (f.size() == 2) {
                sent[f[0].toInt()] = f[1].toLongLong();
            }
        }
    }
    return sent;
}

// Latencies in ms of the pictures after the warm-up: arrival of the packet minus the send time
// the server logged for the index drawn in it.
std::vector<double> Latencies(int nCodecId, const std::vector<uint8_t>& extra, const std::vector<Arrival>& video,
                              const QString& strSendLog)
{
    const std::map<int, int64_t> sent = ReadSendLog(strSendLog);
    // Empty on return means nothing was measured: no decoder, no send log, or too few pictures to
    // get past the warm-up.
    std::vector<double> out;
    const AVCodec* pCodec = avcodec_find_decoder(AVCodecID(nCodecId));
    AVCodecContext* pDec = pCodec ? avcodec_alloc_context3(pCodec) : nullptr;
    if (pDec == nullptr) {
        return out;
    }
    // The context owns its extradata and frees it with av_free, so the bytes are copied into an
    // av_mallocz block; the zeroed padding is there because libavcodec's bit readers may read past
    // the end.
    if (!extra.empty()) {
        pDec->extradata = static_cast<uint8_t*>(av_mallocz(extra.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        memcpy(pDec->extradata, extra.data(), extra.size());
        pDec->extradata_size = int(extra.size());
    }
    // The loop below does not drain the decoder after the last packet, so a picture still held
    // then would go uncounted; this flag asks the decoder to hold back as little as it can.
    pDec->flags |= AV_CODEC_FLAG_LOW_DELAY;
    AVPacket* pPkt = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    if (avcodec_open2(pDec, pCodec, nullptr) == 0) {
        for (size_t i = 0; i < video.size(); ++i) {
            // Allocates the payload plus the zeroed padding the decoder requires, which the stored
            // vector does not have.
            if (av_new_packet(pPkt, int(video[i].payload.size())) < 0) {
                break;
            }
            memcpy(pPkt->data, video[i].payload.data(), video[i].payload.size());
            pPkt->pts = int64_t(i);   // carries the arrival's position through the decoder
            avcodec_send_packet(pDec, pPkt);
            av_packet_unref(pPkt);
            while (avcodec_receive_frame(pDec, pFrame) == 0) {
                // Two different numbers: k is the position in the list of arrivals, nIndex the
                // server's own picture number. If arrival k = 40 came in at 5,012,000 us and shows
                // barcode 57, logged as sent at 5,000,000 us, its latency is 12.0 ms.
                const int64_t k = pFrame->pts;
                const int nIndex = BarcodeOfLuma(pFrame->data[0], pFrame->linesize[0], pFrame->width, pFrame->height);
                auto it = sent.find(nIndex);
                // A picture that comes out without a timestamp has AV_NOPTS_VALUE, a large
                // negative number, and fails the first test. A barcode the log does not hold is
                // skipped too.
                if (k >= kWarmup && k < int64_t(video.size()) && it != sent.end()) {
                    out.push_back(double(video[size_t(k)].llUs - it->second) / 1000.0);
                }
                av_frame_unref(pFrame);
            }
        }
    }
    av_frame_free(&pFrame);
    av_packet_free(&pPkt);
    avcodec_free_context(&pDec);
    return out;
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty()) {
        return -1;
    }
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// -1 stands for a figure not measured. nCount is what main tests to decide whether the figures can
// be used.
struct Figures
{
    double dConnectMs = -1, dMedian = -1, dP95 = -1;
    size_t nCount = 0;
};

// The server directory comes from ZEN_SOURCE_DIR in the environment, else from the default
// compiled in.
bool StartServer(CRtspPeer& peer, const QString& strLog)
{
    // All runs share one log path. A log left from the run before would pair this run's barcodes
    // with old send times.
    QFile::remove(strLog);
    return peer.Start({"--live-barcode", "--send-log", strLog}, qEnvironmentVariable("ZEN_SOURCE_DIR", QString::fromUtf8(ZEN_SOURCE_DIR_DEFAULT)));
}

// One complete run with a server of its own: connect, collect, close, then decode. A server or
// connection that fails leaves nCount at 0.
Figures RunOurs(int nMode, const QString& strLog)
{
    Figures fig;
    CRtspPeer peer;
    if (!StartServer(peer, strLog)) {
        fprintf(stderr, "bench_netvora: server did not start: %s\n", qPrintable(peer.Error()));
        return fig;
    }
    const QByteArray url = "rtsp://127.0.0.1:" + QByteArray::number(peer.Port()) + "/test";
    Run run;
    const int h = Wtc_Create(url.constData(), 0);
    // HTTP mode is given the port of the RTSP server itself; the other modes pass 0.
    Wtc_SetTransmitMode(h, nMode, nMode == WTC_TRANSMIT_HTTP ? peer.Port() : 0);
    Wtc_SetMsgCallBack(h, OnMsg, &run);
    // Durations use the relative clock, which a change of the system time does not disturb. The
    // arrival times cannot, as they are compared with the server's log.
    const int64_t llStart = av_gettime_relative();
    const int r = Wtc_Open(h, OnData, &run);
    fig.dConnectMs = double(av_gettime_relative() - llStart) / 1000.0;
    if (r != WTC_OK) {
        fprintf(stderr, "bench_netvora: Wtc_Open Fail code=0x%08x\n", unsigned(r));
        Wtc_Destroy(h);
        return fig;
    }
    // Well above the 9 s that 225 pictures take, so it matters only when the stream stalls.
    const int64_t llGiveUp = av_gettime_relative() + 30 * 1000000LL;
    while (!run.bEnded && av_gettime_relative() < llGiveUp) {
        {
            // The inner scope releases the lock before the sleep; held across it, OnData would be
            // blocked for 20 ms at a time.
            std::lock_guard<std::mutex> l(run.mtx);
            if (run.vecVideo.size() >= size_t(kFrames + kWarmup)) {
                break;
            }
        }
        QThread::msleep(20);
    }
    Wtc_Close(h);
    Wtc_Destroy(h);
    peer.Stop();
    std::lock_guard<std::mutex> l(run.mtx);
    // The header supplies the codec id and extradata the decoder needs. Only the first video
    // stream is measured.
    for (const auto& s : run.head.vecStreams) {
        if (s.nMediaType == NetvoraStream::NVS_MEDIA_VIDEO) {
            const std::vector<double> lat = Latencies(s.nCodecId, s.vecExtraData, run.vecVideo, strLog);
            fig.dMedian = Percentile(lat, 0.5);
            fig.dP95 = Percentile(lat, 0.95);
            fig.nCount = lat.size();
            break;
        }
    }
    return fig;
}

// Mirrors RunOurs step by step, with the same server, picture count and decoding in Latencies, so
// that the two differ in the reader alone.
Figures RunReference(int nMode, const QString& strLog)
{
    Figures fig;
    CRtspPeer peer;
    if (!StartServer(peer, strLog)) {
        return fig;
    }
    const std::string url = "rtsp://127.0.0.1:" + std::to_string(peer.Port()) + "/test";
    // Indexed by nMode, so the order of the names has to follow the values of the WTC_TRANSMIT
    // constants.
    static const char* const kTransport[] = {"tcp", "udp", "http"};
    AVDictionary* pOpts = nullptr;
    av_dict_set(&pOpts, "rtsp_transport", kTransport[nMode], 0);
    // The same job as the client's connect: stream information complete once the first picture's
    // size is known (FFmpeg's defaults would also wait to measure the frame rate).
    av_dict_set(&pOpts, "analyzeduration", "1000000", 0);
    // In bytes, whereas analyzeduration above is in microseconds: probing ends at 500,000 bytes or
    // one second, whichever comes first.
    av_dict_set(&pOpts, "probesize", "500000", 0);
    av_dict_set(&pOpts, "fpsprobesize", "0", 0);
    AVFormatContext* pCtx = nullptr;
    const int64_t llStart = av_gettime_relative();
    int r = avformat_open_input(&pCtx, url.c_str(), nullptr, &pOpts);
    // avformat_open_input leaves the options it did not use in the dictionary, so it has to be
    // freed on success and failure alike.
    av_dict_free(&pOpts);
    if (r < 0 || avformat_find_stream_info(pCtx, nullptr) < 0) {
        // Also right after a failed open, which has already freed the context and set pCtx to
        // null; closing null does nothing.
        avformat_close_input(&pCtx);
        return fig;
    }
    fig.dConnectMs = double(av_gettime_relative() - llStart) / 1000.0;
    const int nVideo = av_find_best_stream(pCtx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    std::vector<Arrival> video;
    AVPacket* pPkt = av_packet_alloc();
    while (nVideo >= 0 && video.size() < size_t(kFrames + kWarmup) && av_read_frame(pCtx, pPkt) >= 0) {
        // Taken as soon as the read returns, before the payload is copied, as OnData does.
        const int64_t llNow = av_gettime();
        if (pPkt->stream_index == nVideo) {
            video.push_back({std::vector<uint8_t>(pPkt->data, pPkt->data + pPkt->size), llNow});
        }
        av_packet_unref(pPkt);
    }
    av_packet_free(&pPkt);
    if (nVideo >= 0) {
        // Points into pCtx, so the decoding has to come before avformat_close_input.
        const AVCodecParameters* pPar = pCtx->streams[nVideo]->codecpar;
        const std::vector<uint8_t> extra(pPar->extradata, pPar->extradata + pPar->extradata_size);
        const std::vector<double> lat = Latencies(pPar->codec_id, extra, video, strLog);
        fig.dMedian = Percentile(lat, 0.5);
        fig.dP95 = Percentile(lat, 0.95);
        fig.nCount = lat.size();
    }
    avformat_close_input(&pCtx);
    peer.Stop();
    return fig;
}

#ifdef ZEN_BENCH_WITH_DRAVIX
// Through the playback engine's stream mode, fed as a play window feeds it: header to
// Movixa_OpenStreamAdvanced, packets to Movixa_InputData; the display callback marks a picture
// shown and reads its barcode.
struct ShownRun
{
    // Has to be valid before the client is opened, since OnShownData feeds this port.
    int nPort = -1;
    std::mutex mtx;
    std::vector<std::pair<int, int64_t>> vecShown;   // barcode, time shown
    // Set in the data callback and read by the waiting thread, which then calls Movixa_Play; until
    // it is set, packets are not passed on.
    std::atomic<bool> bHeaderOpened{false};
    // Any value but 0 ends the wait in RunShown at once.
    std::atomic<int> nHeaderError{0};
    std::atomic<int> nRefused{0};
};

void OnShownData(int, int nType, const char* pBuf, int nLen, void* pUser)
{
    ShownRun* pRun = static_cast<ShownRun*>(pUser);
    if (nType == WTC_DATA_HEADER) {
        MOVIXA_STREAM_HEAD_INFO head = {1, nLen, const_cast<char*>(pBuf)};
        if (Movixa_OpenStreamAdvanced(pRun->nPort, 1, &head, 6000 * 1024) == 1) {
            pRun->bHeaderOpened = true;
        } else {
            pRun->nHeaderError = int(Movixa_GetLastError(pRun->nPort));
        }
        return;
    }
    // Unlike OnData this hands on the packet whole, without parsing it. A refused packet is
    // counted and dropped, not tried again.
    if (pRun->bHeaderOpened && Movixa_InputData(pRun->nPort, pBuf, unsigned(nLen)) != 1) {
        pRun->nRefused++;
    }
}

void OnShown(MOVIXA_DISPLAY_INFO* pInfo)
{
    // Taken before the barcode is read, so that reading it does not count as latency.
    const int64_t llNow = av_gettime();
    ShownRun* pRun = static_cast<ShownRun*>(pInfo->nUser);
    const int n = BarcodeOfI420(pInfo->pBuf, pInfo->nWidth, pInfo->nHeight);
    // Pictures without a readable barcode are left out, and so do not count towards the 225 the
    // wait looks for.
    if (n < 0) {
        return;
    }
    std::lock_guard<std::mutex> l(pRun->mtx);
    pRun->vecShown.emplace_back(n, llNow);
}

// Median latency in ms from send to shown, or -1 with the reason on stderr.
double RunShown(const QString& strLog, size_t& nCount, double& dP95)
{
    // Cleared first so that each early return reports no pictures. dP95 is written only on
    // success; the caller presets it.
    nCount = 0;
    ShownRun run;
    if (!Movixa_GetPort(&run.nPort)) {
        fprintf(stderr, "bench_netvora: shown: Movixa_GetPort Fail\n");
        return -1;
    }
    CRtspPeer peer;
    // The mode and the callback are set before the port plays or gets data. The server is started
    // last, and only if both calls succeeded.
    if (Movixa_SetStreamOpenMode(run.nPort, 0) != 1 || !Movixa_SetDisplayCallBackEx(run.nPort, OnShown, &run)
        || !StartServer(peer, strLog)) {
        fprintf(stderr, "bench_netvora: shown: set-up Fail error=%u\n", Movixa_GetLastError(run.nPort));
        Movixa_FreePort(run.nPort);
        return -1;
    }
    Movixa_Play(run.nPort, nullptr);
    const QByteArray url = "rtsp://127.0.0.1:" + QByteArray::number(peer.Port()) + "/test";
    const int h = Wtc_Create(url.constData(), 0);
    if (Wtc_Open(h, OnShownData, &run) == WTC_OK) {
        const int64_t llGiveUp = av_gettime_relative() + 20 * 1000000LL;
        bool bPlayed = false;
        while (av_gettime_relative() < llGiveUp && run.nHeaderError == 0) {
            if (run.bHeaderOpened && !bPlayed) {
                Movixa_Play(run.nPort, nullptr);   // as the play window does once the header is in
                bPlayed = true;
            }
            {
                std::lock_guard<std::mutex> l(run.mtx);
                if (run.vecShown.size() >= size_t(kFrames + kWarmup)) {
                    break;
                }
            }
            // No event loop runs while this thread waits, so Qt's events have to be handled here.
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
    }
    // The client is closed before the port because its data callback feeds the port. These calls
    // also follow a failed Wtc_Open, so that each path releases the handle and the port.
    Wtc_Close(h);
    Wtc_Destroy(h);
    Movixa_Stop(run.nPort);
    Movixa_CloseStream(run.nPort);
    Movixa_FreePort(run.nPort);
    peer.Stop();
    if (run.nHeaderError != 0) {
        fprintf(stderr, "bench_netvora: shown: Movixa_OpenStreamAdvanced Fail error=%d\n", run.nHeaderError.load());
        return -1;
    }
    const std::map<int, int64_t> sent = ReadSendLog(strLog);
    std::vector<double> lat;
    std::lock_guard<std::mutex> l(run.mtx);
    // The warm-up is counted in pictures shown, not in barcode values: the first 25 entries are
    // skipped whatever their index. A picture displayed twice counts twice.
    for (size_t i = size_t(kWarmup); i < run.vecShown.size(); ++i) {
        auto it = sent.find(run.vecShown[i].first);
        if (it != sent.end()) {
            lat.push_back(double(run.vecShown[i].second - it->second) / 1000.0);
        }
    }
    nCount = lat.size();
    if (lat.empty()) {
        fprintf(stderr, "bench_netvora: shown: no picture shown (%zu display callbacks, %d refused inputs)\n",
                run.vecShown.size(), run.nRefused.load());
        return -1;
    }
    dP95 = Percentile(lat, 0.95);
    return Percentile(lat, 0.5);
}

// Reference for "shown": the plain reader decoding each picture as it arrives (low delay), which
// is the earliest a player built on it could show it.
double RunReferenceDecoded(const QString& strLog, size_t& nCount, double& dP95)
{
    nCount = 0;
    CRtspPeer peer;
    if (!StartServer(peer, strLog)) {
        return -1;
    }
    const std::string url = "rtsp://127.0.0.1:" + std::to_string(peer.Port()) + "/test";
    AVDictionary* pOpts = nullptr;
    // Only the transport is set and probing keeps FFmpeg's defaults, as no connect time is taken
    // in this run.
    av_dict_set(&pOpts, "rtsp_transport", "tcp", 0);
    AVFormatContext* pCtx = nullptr;
    int r = avformat_open_input(&pCtx, url.c_str(), nullptr, &pOpts);
    av_dict_free(&pOpts);
    if (r < 0 || avformat_find_stream_info(pCtx, nullptr) < 0) {
        avformat_close_input(&pCtx);
        return -1;
    }
    const int nVideo = av_find_best_stream(pCtx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // Without a video stream or a decoder the pointers stay null, the read loop is skipped and the
    // result is -1.
    const AVCodec* pCodec = nVideo >= 0 ? avcodec_find_decoder(pCtx->streams[nVideo]->codecpar->codec_id) : nullptr;
    AVCodecContext* pDec = pCodec ? avcodec_alloc_context3(pCodec) : nullptr;
    std::vector<std::pair<int, int64_t>> shown;
    if (pDec != nullptr && avcodec_parameters_to_context(pDec, pCtx->streams[nVideo]->codecpar) >= 0) {
        pDec->flags |= AV_CODEC_FLAG_LOW_DELAY;
        if (avcodec_open2(pDec, pCodec, nullptr) == 0) {
            AVPacket* pPkt = av_packet_alloc();
            AVFrame* pFrame = av_frame_alloc();
            while (shown.size() < size_t(kFrames + kWarmup) && av_read_frame(pCtx, pPkt) >= 0) {
                if (pPkt->stream_index == nVideo) {
                    avcodec_send_packet(pDec, pPkt);
                    while (avcodec_receive_frame(pDec, pFrame) == 0) {
                        // Stamped once the picture is decoded, not when its packet arrives, so
                        // here the decoding time is part of the latency, unlike in Latencies.
                        shown.emplace_back(BarcodeOfLuma(pFrame->data[0], pFrame->linesize[0], pFrame->width, pFrame->height), av_gettime());
                        av_frame_unref(pFrame);
                    }
                }
                av_packet_unref(pPkt);
            }
            av_frame_free(&pFrame);
            av_packet_free(&pPkt);
        }
    }
    avcodec_free_context(&pDec);
    avformat_close_input(&pCtx);
    peer.Stop();
    const std::map<int, int64_t> sent = ReadSendLog(strLog);
    std::vector<double> lat;
    for (size_t i = size_t(kWarmup); i < shown.size(); ++i) {
        auto it = sent.find(shown[i].first);
        if (it != sent.end()) {
            lat.push_back(double(shown[i].second - it->second) / 1000.0);
        }
    }
    nCount = lat.size();
    dP95 = Percentile(lat, 0.95);
    return lat.empty() ? -1 : Percentile(lat, 0.5);
}

#endif

// A reference of 0 or below, such as -1 for not measured, prints a ratio of 0.00 instead of
// dividing. The load is the one at the time of printing.
void Print(const char* pszName, double dOurs, double dRef)
{
    printf("%s: ours=%.1f reference=%.1f ratio=%.2f%s\n", pszName, dOurs, dRef, dRef > 0 ? dOurs / dRef : 0.0,
           MachineLoad().c_str());
    fflush(stdout);
}

// Takes the upper of the two middle values when the count is even; for three runs it is v[1].
double MedianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// The median, figure by figure, of several runs.
Figures MedianFigures(const std::vector<Figures>& runs)
{
    // Each figure is sorted by itself, so the result may combine different runs. A run without
    // pictures brings -1: medians of -1, 12 and 14 give 12. If two runs fail, the counts 0, 0 and
    // 200 give 0, and main reports the mode as failed.
    std::vector<double> connect, median, p95, count;
    for (const Figures& f : runs) {
        connect.push_back(f.dConnectMs);
        median.push_back(f.dMedian);
        p95.push_back(f.dP95);
        count.push_back(double(f.nCount));
    }
    Figures out;
    out.dConnectMs = MedianOf(connect);
    out.dMedian = MedianOf(median);
    out.dP95 = MedianOf(p95);
    // runs must not be empty: MedianOf would return -1, which a size_t cannot hold.
    out.nCount = size_t(MedianOf(count));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef ZEN_BENCH_WITH_DRAVIX
    // Has to happen before the QApplication is constructed, as that is when Qt picks its platform
    // plugin. A value already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);   // the engine's render sink needs a GUI application
#else
    QCoreApplication app(argc, argv);
#endif
    av_log_set_level(AV_LOG_ERROR);
    // Removed with the send log when main returns.
    QTemporaryDir dir;
    const QString strLog = dir.path() + QStringLiteral("/sent.log");
    static const struct { int nMode; const char* pszName; } kModes[] = {
        {WTC_TRANSMIT_TCP, "tcp"}, {WTC_TRANSMIT_UDP, "udp"}, {WTC_TRANSMIT_HTTP, "http"}};
    // --shown-only skips the delivery figures.
    const bool bShownOnly = app.arguments().contains(QStringLiteral("--shown-only"));
    int nFailed = 0;
    for (const auto& m : kModes) {
        if (bShownOnly) {
            break;
        }
        std::vector<Figures> oursRuns, refRuns;
        // Alternating the two spreads a change in the machine's load over both sides. At about 9 s
        // a run, a mode takes close to a minute.
        for (int r = 0; r < 3; ++r) {
            oursRuns.push_back(RunOurs(m.nMode, strLog));
            refRuns.push_back(RunReference(m.nMode, strLog));
        }
        const Figures ours = MedianFigures(oursRuns);
        const Figures ref = MedianFigures(refRuns);
        // Also protects the division by ref.nCount below. The remaining modes are still measured.
        if (ours.nCount == 0 || ref.nCount == 0) {
            fprintf(stderr, "bench_netvora: %s: no pictures measured (ours %zu, reference %zu)\n", m.pszName,
                    ours.nCount, ref.nCount);
            ++nFailed;
            continue;
        }
        const std::string strBase = std::string("netvora_live_latency_") + m.pszName;
        Print((strBase + "_median_ms").c_str(), ours.dMedian, ref.dMedian);
        Print((strBase + "_p95_ms").c_str(), ours.dP95, ref.dP95);
        Print((std::string("netvora_connect_") + m.pszName + "_ms").c_str(), ours.dConnectMs, ref.dConnectMs);
        printf("netvora_live_pictures_%s: ours=%zu reference=%zu ratio=%.2f%s\n", m.pszName, ours.nCount, ref.nCount,
               double(ours.nCount) / double(ref.nCount), MachineLoad().c_str());
    }
#ifdef ZEN_BENCH_WITH_DRAVIX
    size_t nRef = 0, nOurs = 0;
    double dRefP95 = -1, dOursP95 = -1;
    // One run each, not a median of three. Both write the same log, which works because each has
    // read its send times before it returns.
    const double dRef = RunReferenceDecoded(strLog, nRef, dRefP95);
    const double dOurs = RunShown(strLog, nOurs, dOursP95);
    // Both functions return -1 when they counted no picture, so past this test nRef is above 0 and
    // can be divided by.
    if (dOurs >= 0 && dRef >= 0) {
        Print("netvora_dravix_live_shown_tcp_median_ms", dOurs, dRef);
        Print("netvora_dravix_live_shown_tcp_p95_ms", dOursP95, dRefP95);
        printf("netvora_dravix_live_shown_pictures_tcp: ours=%zu reference=%zu ratio=%.2f%s\n", nOurs, nRef,
               double(nOurs) / double(nRef), MachineLoad().c_str());
    } else {
        // Reported on stderr only: nFailed is untouched, so the exit status reflects the delivery
        // figures alone.
        fprintf(stderr, "bench_netvora: send-to-shown not measured (ours %zu pictures, reference %zu)\n", nOurs, nRef);
    }
#endif
    return nFailed == 0 ? 0 : 1;
}
