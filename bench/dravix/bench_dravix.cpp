// Dravix against reference runs of FFmpeg on the same 1080p25 recording, side by side:
//   grid16: 16 ports at 1x into a 4x4 grid of widgets vs 16 single-threaded ffmpeg decodes
//   seek:   frame-exact seek vs a warm libav decoder (opened once) seeking to the preceding key
//           picture and decoding to the target, in this process
//   open:   open to first picture vs the same libav work in this process (open, stream
//           information, decoder, first picture)
//   reverse: reverse play at 1x vs forward play (CPU), late pictures
//   sync:   four ports in the synchronisation group: spread of their recorded times
// Prints "NAME: ours=X reference=Y ratio=Z" lines. The recording is made on first use.
#include "Dravix.h"
#include "../BenchLoad.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QEventLoop>
#include <QWidget>

#include <sys/resource.h>
#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

using Clock = std::chrono::steady_clock;

static double Now()
{
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

static double CpuSelf()
{
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec + ru.ru_stime.tv_sec + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

static double CpuChildren()
{
    rusage ru;
    getrusage(RUSAGE_CHILDREN, &ru);
    return ru.ru_utime.tv_sec + ru.ru_stime.tv_sec + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

static double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

static void Line(const char* pszName, double dOurs, double dRef, const char* pszExtra = "")
{
    printf("%s: ours=%.4f reference=%.4f ratio=%.3f%s%s\n", pszName, dOurs, dRef, dRef > 0 ? dOurs / dRef : 0.0,
           pszExtra, MachineLoad().c_str());
    fflush(stdout);
}

static QString MakeRecording(const QString& strDir)
{
    QDir().mkpath(strDir);
    const QString strFile = strDir + "/bench_1080p25_gop50_ct.mp4";
    if (QFile::exists(strFile)) {
        return strFile;
    }
    QProcess p;
    p.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                       "testsrc2=size=1920x1080:rate=25:duration=30", "-c:v", "libx264", "-preset", "veryfast",
                       "-pix_fmt", "yuv420p", "-g", "50", "-keyint_min", "50", "-sc_threshold", "0", "-bf", "2",
                       "-b:v", "6M", "-metadata", "creation_time=2026-05-17T08:00:00Z", strFile + ".part.mp4"});
    p.waitForFinished(-1);
    QFile::rename(strFile + ".part.mp4", strFile);
    return strFile;
}

static QByteArray Path8(const QString& s) { return s.toLocal8Bit(); } // ASCII path

// ---- grid of 16 -----------------------------------------------------------------------------------

struct CPortTimes
{
    std::mutex mtx;
    std::vector<double> vecT;
    std::vector<int> vecStamp;
};

static void OnDisplay(MOVIXA_DISPLAY_INFO* p)
{
    CPortTimes* t = static_cast<CPortTimes*>(p->nUser);
    std::lock_guard<std::mutex> lock(t->mtx);
    t->vecT.push_back(Now());
    t->vecStamp.push_back(p->nStamp);
}

static void BenchGrid(const QString& strFile, int nSeconds)
{
    QWidget wnd;
    wnd.resize(1920, 1080);
    QGridLayout* pGrid = new QGridLayout(&wnd);
    pGrid->setSpacing(0);
    pGrid->setContentsMargins(0, 0, 0, 0);
    std::vector<QWidget*> vecCells;
    for (int i = 0; i < 16; ++i) {
        QWidget* c = new QWidget(&wnd);
        pGrid->addWidget(c, i / 4, i % 4);
        vecCells.push_back(c);
    }
    if (qgetenv("BENCH_HIDDEN").isEmpty()) {
        wnd.show(); // BENCH_HIDDEN=1 measures decoding alone: hidden widgets cost nothing
    }
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
    }
    std::vector<int> vecPorts(16, -1);
    std::vector<CPortTimes> vecTimes(16);
    for (int i = 0; i < 16; ++i) {
        Movixa_GetPort(&vecPorts[i]);
        Movixa_SetDisplayCallBackEx(vecPorts[i], OnDisplay, &vecTimes[i]);
        if (!Movixa_OpenFile(vecPorts[i], Path8(strFile).constData())) {
            printf("grid16: open failed\n");
            return;
        }
    }
    const double dCpu0 = CpuSelf();
    const int nPlaying = qgetenv("BENCH_PORTS").isEmpty() ? 16 : qgetenv("BENCH_PORTS").toInt();
    for (int i = 0; i < nPlaying; ++i) {
        Movixa_Play(vecPorts[i], vecCells[i]);
    }
    // The GUI thread sleeps in its event loop, as in the player (painting the widgets).
    QEventLoop loop;
    QTimer::singleShot(nSeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    for (int i = 0; i < 16; ++i) {
        Movixa_Stop(vecPorts[i]);
    }
    const double dCpuOurs = CpuSelf() - dCpu0;
    int nFrames = 0, nLate = 0, nDropped = 0;
    double dWorst = 0;
    for (auto& t : vecTimes) {
        std::lock_guard<std::mutex> lock(t.mtx);
        nFrames += int(t.vecT.size());
        // The schedule starts from the earliest of the first pictures (a port's start-up cost
        // is not lateness), each picture due at that time plus its stamp.
        double dStart = 1e300;
        for (size_t k = 0; k < t.vecT.size(); ++k) {
            dStart = std::min(dStart, t.vecT[k] - t.vecStamp[k] / 1000.0);
        }
        for (size_t k = 1; k < t.vecT.size(); ++k) {
            const double dDue = dStart + t.vecStamp[k] / 1000.0;
            dWorst = std::max(dWorst, t.vecT[k] - dDue);
            if (!qgetenv("BENCH_VERBOSE").isEmpty() && t.vecT[k] - dDue > 0.040) {
                printf("  port %d picture %d stamp %d late %.0f ms\n", int(&t - &vecTimes[0]), int(k), t.vecStamp[k],
                       (t.vecT[k] - dDue) * 1000);
            }
            if (t.vecT[k] - dDue > 0.040) {
                ++nLate;
            }
            if (t.vecStamp[k] - t.vecStamp[k - 1] > 40) {
                nDropped += (t.vecStamp[k] - t.vecStamp[k - 1]) / 40 - 1;
            }
        }
    }
    for (int p : vecPorts) {
        Movixa_FreePort(p);
    }
    const int nPerPort = nFrames / 16;
    // Reference: 16 single-threaded decodes of the same pictures, side by side.
    const double dRef0 = CpuChildren();
    std::vector<QProcess*> vecProc;
    for (int i = 0; i < 16; ++i) {
        QProcess* p = new QProcess();
        p->start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-nostdin", "-threads", "1", "-i", strFile,
                            "-frames:v", QString::number(nPerPort), "-an", "-f", "null", "-"});
        vecProc.push_back(p);
    }
    for (QProcess* p : vecProc) {
        p->waitForFinished(-1);
        delete p;
    }
    const double dCpuRef = CpuChildren() - dRef0;
    char szExtra[128];
    snprintf(szExtra, sizeof(szExtra), " frames=%d late=%d dropped=%d worst_late_ms=%.0f", nFrames, nLate, nDropped,
             dWorst * 1000);
    Line("grid16_cpu_seconds", dCpuOurs, dCpuRef, szExtra);
}

// ---- seek -------------------------------------------------------------------------------------------

struct CSeekState
{
    std::atomic<int> nShown{-1};
    std::atomic<double> dShownAt{0};
    std::atomic<int> nRef{0};
};

static void OnSeekDisplay(MOVIXA_DISPLAY_INFO* p)
{
    CSeekState* s = static_cast<CSeekState*>(p->nUser);
    s->dShownAt = Now();
    s->nShown = p->nStamp / 40;
}

static void OnRef(int, void* pUser)
{
    ++static_cast<CSeekState*>(pUser)->nRef;
}

// Opens the file paused on its first picture and waits until the frame index is complete.
static void OpenIndexed(int nPort, const QString& strFile, CSeekState* pState)
{
    Movixa_SetFileRefCallBack(nPort, OnRef, pState);
    Movixa_OpenFile(nPort, Path8(strFile).constData());
    Movixa_Play(nPort, nullptr);
    Movixa_Pause(nPort, 1);
    while (pState->nRef == 0) {
        QThread::msleep(5);
    }
}

// A libav demuxer and decoder opened once and kept warm, as the port's are: the reference for a
// seek (key picture before, decode forward) and, opened afresh, for open-to-first-picture.
struct CReferenceDecoder
{
    AVFormatContext* pFmt = nullptr;
    AVCodecContext* pDec = nullptr;
    AVPacket* pPkt = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    int nVideo = -1;

    bool Open(const QString& strFile)
    {
        if (avformat_open_input(&pFmt, Path8(strFile).constData(), nullptr, nullptr) < 0 ||
            avformat_find_stream_info(pFmt, nullptr) < 0) {
            return false;
        }
        nVideo = av_find_best_stream(pFmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (nVideo < 0) {
            return false;
        }
        const AVCodec* c = avcodec_find_decoder(pFmt->streams[nVideo]->codecpar->codec_id);
        pDec = avcodec_alloc_context3(c);
        avcodec_parameters_to_context(pDec, pFmt->streams[nVideo]->codecpar);
        pDec->thread_count = int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
        pDec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        return avcodec_open2(pDec, c, nullptr) == 0;
    }

    // Decodes until a picture at or after llTarget; its time, or AV_NOPTS_VALUE.
    int64_t DecodeTo(int64_t llTarget)
    {
        while (av_read_frame(pFmt, pPkt) >= 0) {
            if (pPkt->stream_index == nVideo) {
                avcodec_send_packet(pDec, pPkt);
                while (avcodec_receive_frame(pDec, pFrame) == 0) {
                    const int64_t llPts = pFrame->best_effort_timestamp;
                    av_frame_unref(pFrame);
                    if (llPts >= llTarget) {
                        av_packet_unref(pPkt);
                        return llPts;
                    }
                }
            }
            av_packet_unref(pPkt);
        }
        // The end of the file: the pictures the decoder's threads still hold come out on a drain.
        avcodec_send_packet(pDec, nullptr);
        while (avcodec_receive_frame(pDec, pFrame) == 0) {
            const int64_t llPts = pFrame->best_effort_timestamp;
            av_frame_unref(pFrame);
            if (llPts >= llTarget) {
                return llPts;
            }
        }
        return AV_NOPTS_VALUE;
    }

    // Frame-exact seek to picture n of a 25 fps stream; the picture reached.
    int Seek(int n)
    {
        AVStream* st = pFmt->streams[nVideo];
        const int64_t llTarget = av_rescale_q(n, AVRational{1, 25}, st->time_base);
        av_seek_frame(pFmt, nVideo, llTarget, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(pDec);
        const int64_t llGot = DecodeTo(llTarget);
        return llGot == AV_NOPTS_VALUE ? -1 : int(av_rescale_q(llGot, st->time_base, AVRational{1, 25}));
    }

    ~CReferenceDecoder()
    {
        av_frame_free(&pFrame);
        av_packet_free(&pPkt);
        avcodec_free_context(&pDec);
        avformat_close_input(&pFmt);
    }
};

static void BenchSeek(const QString& strFile)
{
    int nPort = -1;
    Movixa_GetPort(&nPort);
    CSeekState s;
    Movixa_SetDisplayCallBackEx(nPort, OnSeekDisplay, &s);
    OpenIndexed(nPort, strFile, &s);
    const int nTotal = int(Movixa_GetFileTotalFrames(nPort));
    CReferenceDecoder ref;
    if (!ref.Open(strFile) || ref.Seek(0) != 0) {
        printf("seek: reference decoder did not open\n");
        return;
    }
    std::mt19937 rnd(20260517);
    std::vector<double> vecOurs, vecRef;
    int nDifferent = 0;
    for (int i = 0; i < 25; ++i) {
        const int n = int(rnd() % unsigned(nTotal));
        s.nShown = -1;
        const double t0 = Now();
        Movixa_SetCurrentFrameNum(nPort, unsigned(n));
        while (s.nShown != n) {
            std::this_thread::yield();
        }
        vecOurs.push_back(s.dShownAt - t0);
        const double r0 = Now();
        const int nRefShown = ref.Seek(n);
        vecRef.push_back(Now() - r0);
        nDifferent += nRefShown != n ? 1 : 0; // both must reach the same picture
    }
    char szExtra[96];
    snprintf(szExtra, sizeof(szExtra), " seeks=%zu same_picture=%zu", vecOurs.size(), vecOurs.size() - size_t(nDifferent));
    Line("seek_median_seconds", Median(vecOurs), Median(vecRef), szExtra);
    // Stepping back inside one group: the first step decodes the group, the rest come from the cache.
    // From a key picture, so the first step back has to decode the group before it.
    Movixa_SetCurrentFrameNum(nPort, 150);
    while (s.nShown != 150) {
        std::this_thread::yield();
    }
    std::vector<double> vecSteps;
    for (int n = 149; n >= 110; --n) {
        const double t0 = Now();
        Movixa_OneByOneBack(nPort);
        while (s.nShown != n) {
            std::this_thread::yield();
        }
        vecSteps.push_back(Now() - t0);
    }
    const double dFirst = vecSteps.front();
    vecSteps.erase(vecSteps.begin());
    Line("step_back_cached_median_seconds", Median(vecSteps), dFirst, " (reference = the first step, which decodes the group)");
    Movixa_FreePort(nPort);
}

// ---- open to first picture ----------------------------------------------------------------------------

static void BenchOpen(const QString& strFile)
{
    std::vector<double> vecOurs, vecRef;
    int nSame = 0;
    for (int i = 0; i < 7; ++i) {
        int nPort = -1;
        Movixa_GetPort(&nPort);
        CSeekState s;
        Movixa_SetDisplayCallBackEx(nPort, OnSeekDisplay, &s);
        const double t0 = Now();
        Movixa_OpenFile(nPort, Path8(strFile).constData());
        Movixa_Play(nPort, nullptr);
        while (s.nShown < 0) {
            std::this_thread::yield();
        }
        vecOurs.push_back(s.dShownAt - t0);
        const int nOursFirst = s.nShown;
        Movixa_FreePort(nPort);
        const double r0 = Now();
        int nRefFirst = -1;
        {
            CReferenceDecoder ref;
            if (ref.Open(strFile)) {
                nRefFirst = ref.DecodeTo(INT64_MIN) == AV_NOPTS_VALUE ? -1 : 0;
            }
        }
        vecRef.push_back(Now() - r0);
        nSame += nOursFirst == 0 && nRefFirst == 0 ? 1 : 0;
    }
    char szExtra[96];
    snprintf(szExtra, sizeof(szExtra), " runs=%zu both_first_picture=%d", vecOurs.size(), nSame);
    Line("open_first_picture_seconds", Median(vecOurs), Median(vecRef), szExtra);
}


// ---- reverse play and the synchronisation group ------------------------------------------------------

static void BenchReverse(const QString& strFile, int nSeconds)
{
    int nPort = -1;
    Movixa_GetPort(&nPort);
    CPortTimes times;
    CSeekState s;
    Movixa_SetDisplayCallBackEx(nPort, OnDisplay, &times);
    OpenIndexed(nPort, strFile, &s);
    Movixa_SetCurrentFrameNum(nPort, Movixa_GetFileTotalFrames(nPort) - 1);
    QThread::msleep(500);
    {
        std::lock_guard<std::mutex> lock(times.mtx);
        times.vecT.clear();
        times.vecStamp.clear();
    }
    double dCpu0 = CpuSelf();
    Movixa_ReversePlay(nPort);
    QThread::msleep(unsigned(nSeconds * 1000));
    Movixa_Pause(nPort, 1);
    const double dCpuReverse = CpuSelf() - dCpu0;
    int nLate = 0, nFrames = 0;
    {
        std::lock_guard<std::mutex> lock(times.mtx);
        nFrames = int(times.vecT.size());
        for (size_t k = 1; k < times.vecT.size(); ++k) {
            const double dDue = times.vecT[0] + (times.vecStamp[0] - times.vecStamp[k]) / 1000.0;
            if (times.vecT[k] - dDue > 0.040) {
                ++nLate;
            }
        }
    }
    Movixa_SetCurrentFrameNum(nPort, 0);
    QThread::msleep(300);
    dCpu0 = CpuSelf();
    Movixa_Play(nPort, nullptr);
    QThread::msleep(unsigned(nSeconds * 1000));
    Movixa_Stop(nPort);
    const double dCpuForward = CpuSelf() - dCpu0;
    Movixa_FreePort(nPort);
    char szExtra[160];
    snprintf(szExtra, sizeof(szExtra), " frames=%d late=%d held_at_most=64 (reference = forward play)", nFrames, nLate);
    Line("reverse_cpu_seconds", dCpuReverse, dCpuForward, szExtra);
}

static qint64 RecordedMs(int nPort)
{
    MOVIXA_SYSTEM_TIME st;
    if (!Movixa_GetSystemTime(nPort, &st)) {
        return -1;
    }
    return ((qint64(st.dwHour) * 60 + st.dwMin) * 60 + st.dwSec) * 1000 + st.dwMillisecond;
}

static void BenchSync(const QString& strFile, int nSeconds)
{
    std::vector<int> vecPorts(4, -1);
    for (int& p : vecPorts) {
        Movixa_GetPort(&p);
        Movixa_OpenFile(p, Path8(strFile).constData());
        Movixa_SetSycGroup(p, 0);
    }
    // Start them a little apart, as a user's clicks would.
    for (int p : vecPorts) {
        Movixa_Play(p, nullptr);
        QThread::msleep(150);
    }
    qint64 llWorst = 0;
    int nSamples = 0;
    const double dEnd = Now() + nSeconds;
    QThread::msleep(500);
    while (Now() < dEnd) {
        qint64 llMin = INT64_MAX, llMax = INT64_MIN;
        for (int p : vecPorts) {
            const qint64 t = RecordedMs(p);
            llMin = std::min(llMin, t);
            llMax = std::max(llMax, t);
        }
        llWorst = std::max(llWorst, llMax - llMin);
        ++nSamples;
        QThread::msleep(20);
    }
    for (int p : vecPorts) {
        Movixa_FreePort(p);
    }
    char szExtra[96];
    snprintf(szExtra, sizeof(szExtra), " samples=%d (reference = one picture, 40 ms)", nSamples);
    Line("sync4_worst_spread_ms", double(llWorst), 40.0, szExtra);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    av_log_set_level(AV_LOG_ERROR);
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 20;
    const QString strFile = MakeRecording(QDir::currentPath() + "/bench-recordings");
    const QString strOnly = argc > 2 ? QString(argv[2]) : QString();
    if (strOnly.isEmpty() || strOnly == "open") {
        BenchOpen(strFile);
    }
    if (strOnly.isEmpty() || strOnly == "seek") {
        BenchSeek(strFile);
    }
    if (strOnly.isEmpty() || strOnly == "grid") {
        BenchGrid(strFile, nSeconds);
    }
    if (strOnly.isEmpty() || strOnly == "reverse") {
        BenchReverse(strFile, std::min(nSeconds, 10));
    }
    if (strOnly.isEmpty() || strOnly == "sync") {
        BenchSync(strFile, std::min(nSeconds, 25));
    }
    return 0;
}
