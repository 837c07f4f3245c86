// Dravix against reference runs of FFmpeg on the same 1080p25 recording, side by side:
//   grid16: 16 ports at 1x into a 4x4 grid of widgets vs 16 single-threaded ffmpeg decodes
//   seek:   frame-exact seek vs a warm libav decoder (opened once) seeking to the preceding key
//           picture and decoding to the target, in this process
//   open:   open to first picture vs the same libav work in this process (open, stream
//           information, decoder, first picture)
//   reverse: reverse play at 1x and 2x on groups of 50 and 250, at the decoded size and in a grid
//            cell: CPU against forward play, late pictures, memory (a third argument, e.g.
//            gop250_full, runs that case alone)
//   gridmem: 16 ports' memory after one seek each against before it
//   sync:   four ports in the synchronisation group: spread of their recorded times
//   syncrate: two members' recorded time per wall time over a minute, against two ports apart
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

#include <malloc.h>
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

// A 1080p25 recording of 30 s with key pictures every nGop pictures; B pictures unless bNoB (the
// way cameras write long groups). Made on first use.
static QString MakeRecording(const QString& strDir, int nGop = 50, bool bNoB = false)
{
    QDir().mkpath(strDir);
    const QString strFile = strDir + QString("/bench_1080p25_gop%1%2_ct.mp4").arg(nGop).arg(bNoB ? "_p" : "");
    if (QFile::exists(strFile)) {
        return strFile;
    }
    QProcess p;
    p.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                       "testsrc2=size=1920x1080:rate=25:duration=30", "-c:v", "libx264", "-preset", "veryfast",
                       "-pix_fmt", "yuv420p", "-g", QString::number(nGop), "-keyint_min", QString::number(nGop),
                       "-sc_threshold", "0", "-bf", bNoB ? "0" : "2", "-b:v", "6M", "-metadata",
                       "creation_time=2026-05-17T08:00:00Z", strFile + ".part.mp4"});
    p.waitForFinished(-1);
    QFile::rename(strFile + ".part.mp4", strFile);
    return strFile;
}

// The process's resident memory now, in MB.
static double RssMb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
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

// Plays nSeconds from the picture shown, forwards or backwards at 2^nFast, while the GUI thread
// runs its event loop: the CPU seconds, the pictures late (more than one picture after their time
// at the speed) and the largest memory above dBaseMb.
struct CRunFigures
{
    double dCpu = 0;
    int nFrames = 0, nLate = 0;
    double dWorstLateMs = 0, dPeakMb = 0;
};

static CRunFigures TimedRun(int nPort, QWidget* pWnd, CPortTimes* pTimes, bool bReverse, int nFast, int nSeconds,
                           double dBaseMb)
{
    {
        std::lock_guard<std::mutex> lock(pTimes->mtx);
        pTimes->vecT.clear();
        pTimes->vecStamp.clear();
    }
    CRunFigures r;
    const double dCpu0 = CpuSelf();
    if (bReverse) {
        Movixa_ReversePlay(nPort);
    } else {
        Movixa_Play(nPort, pWnd);
    }
    for (int i = 0; i < nFast; ++i) {
        Movixa_Fast(nPort);
    }
    const double dEnd = Now() + nSeconds;
    while (Now() < dEnd) {
        QApplication::processEvents();
        r.dPeakMb = std::max(r.dPeakMb, RssMb() - dBaseMb);
        QThread::msleep(50);
    }
    Movixa_Pause(nPort, 1);
    r.dCpu = CpuSelf() - dCpu0;
    const double dSpeed = double(1 << nFast);
    std::lock_guard<std::mutex> lock(pTimes->mtx);
    r.nFrames = int(pTimes->vecT.size());
    // Each picture is due at the first one's time plus its recorded distance at the speed; a
    // start-up cost is no lateness, so the schedule starts at the earliest it allows.
    double dStart = 1e300;
    for (size_t k = 0; k < pTimes->vecT.size(); ++k) {
        const double dDist = std::abs(pTimes->vecStamp[k] - pTimes->vecStamp[0]) / 1000.0 / dSpeed;
        dStart = std::min(dStart, pTimes->vecT[k] - dDist);
    }
    for (size_t k = 1; k < pTimes->vecT.size(); ++k) {
        const double dDist = std::abs(pTimes->vecStamp[k] - pTimes->vecStamp[0]) / 1000.0 / dSpeed;
        const double dLate = pTimes->vecT[k] - (dStart + dDist);
        r.dWorstLateMs = std::max(r.dWorstLateMs, dLate * 1000);
        if (dLate > 0.040) {
            ++r.nLate;
        }
    }
    return r;
}

static void OnDrawShown(int nPort, MOVIXA_HDC, void* pUser)
{
    // Drawn into the window: the picture shown is the port's current one.
    CPortTimes* t = static_cast<CPortTimes*>(pUser);
    const unsigned n = Movixa_GetCurrentFrameNum(nPort);
    std::lock_guard<std::mutex> lock(t->mtx);
    t->vecT.push_back(Now());
    t->vecStamp.push_back(int(n) * 40);
}

// Reverse play at 1x and 2x against forward play of the same recording, on one port: at the
// decoded size through the display callback, or into a grid cell (a sixteenth of 1080p).
static void BenchReverse(const QString& strFile, const char* pszName, bool bGridCell, int nSeconds)
{
    QWidget wnd;
    wnd.resize(480, 270);
    if (bGridCell) {
        wnd.show();
    }
    // What the runs before left freed but held by the allocator would hide this run's memory.
    malloc_trim(0);
    const double dBaseMb = RssMb();
    int nPort = -1;
    Movixa_GetPort(&nPort);
    CPortTimes times;
    CSeekState s;
    if (bGridCell) {
        Movixa_RegisterDrawFun(nPort, OnDrawShown, &times);
    } else {
        Movixa_SetDisplayCallBackEx(nPort, OnDisplay, &times);
    }
    Movixa_SetFileRefCallBack(nPort, OnRef, &s);
    Movixa_OpenFile(nPort, Path8(strFile).constData());
    Movixa_Play(nPort, bGridCell ? &wnd : nullptr);
    Movixa_Pause(nPort, 1);
    while (s.nRef == 0) {
        QThread::msleep(5);
    }
    // Forwards first, so its memory is not what the backward runs left behind.
    const unsigned nLast = Movixa_GetFileTotalFrames(nPort) - 1;
    Movixa_SetCurrentFrameNum(nPort, 0);
    QThread::msleep(500);
    const CRunFigures fwd = TimedRun(nPort, bGridCell ? &wnd : nullptr, &times, false, 0, nSeconds, dBaseMb);
    Movixa_SetCurrentFrameNum(nPort, nLast);
    QThread::msleep(500);
    const CRunFigures rev1 = TimedRun(nPort, bGridCell ? &wnd : nullptr, &times, true, 0, nSeconds, dBaseMb);
    Movixa_SetCurrentFrameNum(nPort, nLast);
    QThread::msleep(500);
    const CRunFigures rev2 = TimedRun(nPort, bGridCell ? &wnd : nullptr, &times, true, 1, std::min(nSeconds, 12), dBaseMb);
    Movixa_FreePort(nPort);
    char szName[96], szExtra[200];
    snprintf(szName, sizeof(szName), "reverse_%s_1x_cpu_seconds", pszName);
    snprintf(szExtra, sizeof(szExtra), " frames=%d late=%d worst_late_ms=%.0f forward_late=%d (reference = forward play)",
             rev1.nFrames, rev1.nLate, rev1.dWorstLateMs, fwd.nLate);
    Line(szName, rev1.dCpu, fwd.dCpu, szExtra);
    snprintf(szName, sizeof(szName), "reverse_%s_2x_late_pictures", pszName);
    snprintf(szExtra, sizeof(szExtra), " frames=%d worst_late_ms=%.0f (reference = forward 1x late pictures)",
             rev2.nFrames, rev2.dWorstLateMs);
    Line(szName, rev2.nLate, fwd.nLate, szExtra);
    snprintf(szName, sizeof(szName), "reverse_%s_peak_mb", pszName);
    Line(szName, std::max(rev1.dPeakMb, rev2.dPeakMb), fwd.dPeakMb, " (reference = forward play's peak; goal 400)");
}

// ---- memory of a grid after one seek per port ----------------------------------------------------

// 16 ports of 1080p play forward; each is sought once, then plays on: the memory after the seeks
// against the memory before them, in the same run.
static void BenchGridMemory(const QString& strFile, int nSeconds)
{
    const double dBaseMb = RssMb();
    std::vector<int> vecPorts(16, -1);
    std::vector<CSeekState> vecState(16);
    for (int i = 0; i < 16; ++i) {
        Movixa_GetPort(&vecPorts[i]);
        Movixa_SetFileRefCallBack(vecPorts[i], OnRef, &vecState[i]);
        Movixa_OpenFile(vecPorts[i], Path8(strFile).constData());
        Movixa_Play(vecPorts[i], nullptr);
    }
    for (CSeekState& s : vecState) {
        while (s.nRef == 0) {
            QThread::msleep(5);
        }
    }
    QThread::msleep(unsigned(nSeconds * 500));
    const double dBeforeMb = RssMb() - dBaseMb;
    std::mt19937 rnd(20260517);
    for (int p : vecPorts) {
        Movixa_SetCurrentFrameNum(p, 200 + rnd() % 400);
    }
    double dPeakMb = 0;
    const double dEnd = Now() + nSeconds;
    while (Now() < dEnd) {
        dPeakMb = std::max(dPeakMb, RssMb() - dBaseMb);
        QThread::msleep(100);
    }
    const double dAfterMb = RssMb() - dBaseMb;
    for (int p : vecPorts) {
        Movixa_FreePort(p);
    }
    char szExtra[128];
    snprintf(szExtra, sizeof(szExtra), " peak_after_seek_mb=%.0f (reference = before the seeks; goal 1200)", dPeakMb);
    Line("grid16_mb_after_one_seek_each", dAfterMb, dBeforeMb, szExtra);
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

// Recorded milliseconds per wall millisecond of the first port over nSeconds.
static double RecordedRate(const std::vector<int>& vecPorts, int nSeconds)
{
    QThread::msleep(1000);
    const double t0 = Now();
    const qint64 ll0 = RecordedMs(vecPorts[0]);
    QThread::msleep(unsigned(nSeconds * 1000));
    return double(RecordedMs(vecPorts[0]) - ll0) / ((Now() - t0) * 1000.0);
}

// Two ports playing at 1x for nSeconds, in the group or not: recorded time per wall time.
static double TwoPortsRate(const QString& strFile, bool bGroup, int nSeconds)
{
    std::vector<int> vecPorts(2, -1);
    for (int& p : vecPorts) {
        Movixa_GetPort(&p);
        Movixa_OpenFile(p, Path8(strFile).constData());
        if (bGroup) {
            Movixa_SetSycGroup(p, 0);
        }
    }
    // The recording is 30 s: every 20 s both start again from the beginning.
    double dSum = 0;
    int nParts = 0;
    for (int nLeft = nSeconds; nLeft > 0; nLeft -= 20) {
        for (int p : vecPorts) {
            Movixa_SetCurrentFrameNum(p, 0);
            Movixa_Play(p, nullptr);
        }
        dSum += RecordedRate(vecPorts, std::min(nLeft, 20));
        ++nParts;
    }
    for (int p : vecPorts) {
        Movixa_FreePort(p);
    }
    return dSum / nParts;
}

// Two members of the group over a minute, against two ports outside it.
static void BenchSyncRate(const QString& strFile, int nSeconds)
{
    const double dGroup = TwoPortsRate(strFile, true, nSeconds);
    const double dApart = TwoPortsRate(strFile, false, nSeconds);
    char szExtra[112];
    snprintf(szExtra, sizeof(szExtra), " seconds=%d (reference = two ports outside the group; goal 0.99..1.01)",
             nSeconds);
    Line("sync2_recorded_ms_per_wall_ms", dGroup, dApart, szExtra);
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
        const QString strGop250 = MakeRecording(QDir::currentPath() + "/bench-recordings", 250, true);
        const int n = std::min(nSeconds, 25); // the recording is 30 s
        // One case alone (its name as third argument) has the process's memory to itself.
        const QString strCase = argc > 3 ? QString(argv[3]) : QString();
        auto run = [&](const QString& strRec, const char* pszName, bool bGridCell) {
            if (strCase.isEmpty() || strCase == pszName) {
                BenchReverse(strRec, pszName, bGridCell, n);
            }
        };
        run(strFile, "gop50_full", false);
        run(strGop250, "gop250_full", false);
        run(strFile, "gop50_cell", true);
        run(strGop250, "gop250_cell", true);
    }
    if (strOnly.isEmpty() || strOnly == "gridmem") {
        BenchGridMemory(strFile, std::min(nSeconds, 10));
    }
    if (strOnly.isEmpty() || strOnly == "sync") {
        BenchSync(strFile, std::min(nSeconds, 25));
    }
    if (strOnly.isEmpty() || strOnly == "syncrate") {
        BenchSyncRate(strFile, 60);
    }
    return 0;
}
