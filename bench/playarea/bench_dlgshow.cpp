// Sixteen play windows in a 4x4 grid of a 1920x1080 play area, each playing the 1080p25 bench
// recording at 1x through the play area, against Dravix's own sixteen ports playing into a 4x4 grid
// of plain widgets in the same run. Both sides are watched the same way: a thread reads every
// port's current picture number every 4 ms and notes when each picture was first reached.
// Prints "NAME: ours=X reference=Y ratio=Z" lines: CPU seconds, late pictures after the first
// second, start-up lateness, the GUI thread's share of the CPU. usage: bench_dlgshow [seconds]
#include "../BenchLoad.h"
#include "PlayAreaBench.h"

#include "DlgShow.h"
#include "PlayWnd.h"

#include "Dravix.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Now()
{
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double CpuThisThread()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// When each port first reached each picture.
class CPictureWatch
{
public:
    void Start(const std::vector<int>& vecPorts)
    {
        m_vecPorts = vecPorts;
        m_vecSeen.assign(vecPorts.size(), {});
        m_bQuit = false;
        m_thread = std::thread([this]() { Run(); });
    }
    void Stop()
    {
        m_bQuit = true;
        m_thread.join();
    }
    // Pictures reached more than one picture late after the first second, pictures never
    // reached, and each port's start: when its picture 0 was due on its best schedule.
    void Count(int* pnLate, int* pnMissed, std::vector<double>* pvecStart) const
    {
        *pnLate = 0;
        *pnMissed = 0;
        for (const auto& mapSeen : m_vecSeen) {
            // Picture 0 reads as current already while the port opens: the schedule is anchored
            // on the pictures after it.
            double dStart = 1e300;
            for (const auto& kv : mapSeen) {
                if (kv.first > 0) {
                    dStart = std::min(dStart, kv.second - kv.first / 25.0);
                }
            }
            pvecStart->push_back(dStart);
            unsigned int nPrev = 0;
            bool bFirst = true;
            for (const auto& kv : mapSeen) {
                if (!bFirst && kv.first > nPrev + 1) {
                    *pnMissed += int(kv.first - nPrev - 1);
                }
                bFirst = false;
                nPrev = kv.first;
                const double dDue = dStart + kv.first / 25.0;
                if (kv.first >= 25 && kv.second - dDue > 0.040 + 0.004) {
                    ++*pnLate;
                }
            }
        }
    }

private:
    void Run()
    {
        while (!m_bQuit) {
            const double t = Now();
            for (size_t i = 0; i < m_vecPorts.size(); ++i) {
                const unsigned int n = Movixa_GetCurrentFrameNum(m_vecPorts[i]);
                if (n < 1000000) {   // a port that cannot answer gives all bits set
                    m_vecSeen[i].emplace(n, t);   // the first time wins
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }
    std::vector<int> m_vecPorts;
    std::vector<std::map<unsigned int, double>> m_vecSeen;
    std::atomic<bool> m_bQuit{false};
    std::thread m_thread;
};

struct CRunResult
{
    double dCpu = 0;
    double dGuiCpu = 0;
    int nLate = 0;
    int nMissed = 0;
    double dStartMaxMs = 0;
    double dStartMeanMs = 0;
};

void Summarise(const CPictureWatch& watch, double dPlayCalled, CRunResult* pResult)
{
    std::vector<double> vecStart;
    watch.Count(&pResult->nLate, &pResult->nMissed, &vecStart);
    double dSum = 0;
    for (double d : vecStart) {
        const double dMs = (d - dPlayCalled) * 1000;
        pResult->dStartMaxMs = std::max(pResult->dStartMaxMs, dMs);
        dSum += dMs;
    }
    pResult->dStartMeanMs = vecStart.empty() ? 0 : dSum / vecStart.size();
}

// The play area as the player drives it: a 4x4 grid, every window opened and played through it.
CRunResult RunPlayArea(const QString& strFile, int nSeconds)
{
    CRunResult result;
    CDlgShow area(nullptr);
    area.resize(1920, 1080);
    area.ChangePlayWndNum(16);
    area.show();
    Spin(300);
    area.UpdateStartPage();
    const double dCpu0 = CpuSelf();
    const double dGui0 = CpuThisThread();
    const double dPlayCalled = Now();
    std::vector<int> vecPorts;
    for (int i = 0; i < 16; ++i) {
        OpenInfo info;
        info.nMediaType = MEDIA_TYPE_FILE;
        info.strFilePath = strFile;
        if (!area.OpenAndPlay(i, &info)) {
            printf("play area: window %d did not open\n", i);
            return result;
        }
    }
    for (CPlayWnd* pWnd : area.findChildren<CPlayWnd*>(QString(), Qt::FindDirectChildrenOnly)) {
        vecPorts.push_back(pWnd->GetPort());
    }
    CPictureWatch watch;
    watch.Start(vecPorts);
    Spin(nSeconds * 1000);
    watch.Stop();
    for (int i = 0; i < 16; ++i) {
        area.StopByWndIndex(i);
    }
    result.dCpu = CpuSelf() - dCpu0;
    result.dGuiCpu = CpuThisThread() - dGui0;
    Summarise(watch, dPlayCalled, &result);
    return result;
}

// Dravix alone: sixteen ports into a 4x4 grid of plain widgets of the same size.
CRunResult RunBarePorts(const QString& strFile, int nSeconds)
{
    CRunResult result;
    QWidget wnd;
    wnd.resize(1920, 1080);
    QGridLayout* pGrid = new QGridLayout(&wnd);
    pGrid->setSpacing(2);
    pGrid->setContentsMargins(2, 2, 2, 2);
    std::vector<QWidget*> vecCells;
    for (int i = 0; i < 16; ++i) {
        QWidget* pCell = new QWidget(&wnd);
        pGrid->addWidget(pCell, i / 4, i % 4);
        vecCells.push_back(pCell);
    }
    wnd.show();
    Spin(300);
    const double dCpu0 = CpuSelf();
    const double dGui0 = CpuThisThread();
    const double dPlayCalled = Now();
    std::vector<int> vecPorts(16, -1);
    for (int i = 0; i < 16; ++i) {
        Movixa_GetPort(&vecPorts[size_t(i)]);
        if (!Movixa_OpenFile(vecPorts[size_t(i)], strFile.toUtf8().constData()) ||
            !Movixa_Play(vecPorts[size_t(i)], vecCells[size_t(i)])) {
            printf("bare ports: port %d did not play\n", i);
            return result;
        }
    }
    CPictureWatch watch;
    watch.Start(vecPorts);
    Spin(nSeconds * 1000);
    watch.Stop();
    for (int nPort : vecPorts) {
        Movixa_Stop(nPort);
    }
    result.dCpu = CpuSelf() - dCpu0;
    result.dGuiCpu = CpuThisThread() - dGui0;
    Summarise(watch, dPlayCalled, &result);
    for (int nPort : vecPorts) {
        Movixa_FreePort(nPort);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 20;
    const QString strFile = MakeRecording(QDir::currentPath() + "/bench-recordings");
    const CRunResult ref = RunBarePorts(strFile, nSeconds);
    const CRunResult ours = RunPlayArea(strFile, nSeconds);
    char sz[200];
    snprintf(sz, sizeof(sz), " seconds=%d windows=16 missed=%d/%d", nSeconds, ours.nMissed, ref.nMissed);
    Line("dlgshow16_1080p25_cpu_seconds", ours.dCpu, ref.dCpu, sz + MachineLoad());
    snprintf(sz, sizeof(sz), " after_first_second more_than_one_picture_late");
    Line("dlgshow16_late_pictures", ours.nLate, ref.nLate, sz);
    snprintf(sz, sizeof(sz), " mean_ms=%.0f/%.0f (play call to the first picture's due time)", ours.dStartMeanMs,
             ref.dStartMeanMs);
    Line("dlgshow16_startup_worst_ms", ours.dStartMaxMs, ref.dStartMaxMs, sz);
    snprintf(sz, sizeof(sz), " gui_cpu_seconds=%.2f/%.2f", ours.dGuiCpu, ref.dGuiCpu);
    Line("dlgshow16_gui_thread_cpu_share", ours.dCpu > 0 ? ours.dGuiCpu / ours.dCpu : 0,
         ref.dCpu > 0 ? ref.dGuiCpu / ref.dCpu : 0, sz);
    return 0;
}
