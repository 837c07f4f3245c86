// One play window playing the 1080p25 bench recording against Dravix's own one-port figure in the
// same run (a port playing into a plain widget of the same size), and the cost of the decode
// callback the window registers (Dravix packs a full-size I420 copy of every picture for it).
// Prints "NAME: ours=X reference=Y ratio=Z" lines. The recording is made on first use, in the same
// place as the Dravix benchmark's.
#include "PlayAreaBench.h"
#include "PlayAreaHost.h"
#include "PlayWnd.h"

#include "Dravix.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

std::atomic<int> g_nShown{0};
std::atomic<int> g_nDecoded{0};

void OnDisplay(MOVIXA_DISPLAY_INFO*)
{
    ++g_nShown;
}

void OnDecode(int, const char*, int, MOVIXA_FRAME_INFO*, void*, int)
{
    ++g_nDecoded;
}

std::atomic<int> g_nPanePaints{0};
std::atomic<int> g_nLabelPaints{0};

class CPaintCounter : public QObject
{
public:
    QObject* m_pPane = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++(o == m_pPane ? g_nPanePaints : g_nLabelPaints);
        }
        return false;
    }
};

class CBenchArea : public QWidget, public CPlayAreaHost
{
public:
    int GetSelWndIndex() override { return 0; }
    bool IsSyncPlay() override { return false; }
    QString GetVolumeUpHotKeyText() override { return QStringLiteral("Ctrl+Up"); }
};

// Dravix alone: one port into a plain widget; with bDecCb the decode callback is registered too.
double RunBarePort(const QString& strFile, int nSeconds, bool bDecCb, int* pnShown, int nWidth = 960)
{
    QWidget wnd;
    wnd.resize(nWidth, 540);
    wnd.show();
    Spin(200);
    int nPort = -1;
    Movixa_GetPort(&nPort);
    Movixa_SetDisplayCallBackEx(nPort, OnDisplay, nullptr);
    if (bDecCb) {
        Movixa_SetDecCallBackExMend(nPort, OnDecode, nullptr, 0, nullptr);
    }
    const QByteArray baCb = qgetenv("BENCH_CB");   // extra no-op callbacks on the bare port, to find a cost
    if (baCb.contains("draw")) {
        Movixa_RegisterDrawFunEx(nPort, 0, [](int, MOVIXA_HDC, void*) {}, nullptr);
        Movixa_RegisterDrawFunEx(nPort, 1, [](int, MOVIXA_HDC, void*) {}, nullptr);
    }
    if (baCb.contains("wm")) {
        Movixa_SetCheckWatermarkCallBack(nPort, [](int, MOVIXA_WATERMARK_INFO*, void*) {}, nullptr);
    }
    if (baCb.contains("ref")) {
        Movixa_SetFileRefCallBack(nPort, [](int, void*) {}, nullptr);
    }
    if (!Movixa_OpenFile(nPort, strFile.toUtf8().constData())) {
        printf("bare port: open failed\n");
        return 0;
    }
    g_nShown = 0;
    const double dCpu0 = CpuSelf();
    Movixa_Play(nPort, &wnd);
    Spin(nSeconds * 1000);
    Movixa_Stop(nPort);
    const double dCpu = CpuSelf() - dCpu0;
    Movixa_FreePort(nPort);
    *pnShown = g_nShown;
    return dCpu;
}

// The play window as the player drives it, with its on-screen text up the whole time.
double RunPlayWnd(const QString& strFile, int nSeconds, int* pnShown)
{
    CBenchArea area;
    area.resize(960, 540);
    CPlayWnd* pWnd = new CPlayWnd(0, &area);
    pWnd->setGeometry(0, 0, 959, 539);   // the label then is 960x540, the plain widget's size
    area.show();
    Spin(200);
    OpenInfo info;
    info.nMediaType = MEDIA_TYPE_FILE;
    info.strFilePath = strFile;
    if (!pWnd->Open(&info)) {
        printf("play window: open failed\n");
        return 0;
    }
    const double dCpu0 = CpuSelf();
    CPaintCounter counter;
    pWnd->installEventFilter(&counter);
    pWnd->GetDisplayWnd()->installEventFilter(&counter);
    counter.m_pPane = pWnd;
    pWnd->PlayNotSync(false);
    QTimer timer;
    const bool bText = qgetenv("BENCH_NO_TEXT").isEmpty();   // BENCH_NO_TEXT=1: the window without its text
    QObject::connect(&timer, &QTimer::timeout, [pWnd]() { pWnd->SetVolume(false, 50, true); });
    if (bText) {
        timer.start(2000);
        pWnd->SetVolume(false, 50, true);
    }
    const unsigned int nFirst = pWnd->GetCurrentFrameNum();
    Spin(nSeconds * 1000);
    const unsigned int nLast = pWnd->GetCurrentFrameNum();
    if (!qgetenv("BENCH_VERBOSE").isEmpty()) {
        printf("  pane paints=%d label paints=%d\n", g_nPanePaints.load(), g_nLabelPaints.load());
    }
    timer.stop();
    pWnd->Stop();
    const double dCpu = CpuSelf() - dCpu0;
    *pnShown = int(nLast - nFirst);
    return dCpu;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 10;
    const QString strFile = MakeRecording(QDir::currentPath() + "/bench-recordings");
    // Interleaved, twice, so a slow moment of the machine hits both sides; the lower of each.
    std::vector<double> vecBare, vecDec, vecWnd, vecOdd;
    int nShownBare = 0, nShownDec = 0, nShownWnd = 0, nShownOdd = 0;
    for (int i = 0; i < 2; ++i) {
        vecBare.push_back(RunBarePort(strFile, nSeconds, false, &nShownBare));
        vecDec.push_back(RunBarePort(strFile, nSeconds, true, &nShownDec));
        vecWnd.push_back(RunPlayWnd(strFile, nSeconds, &nShownWnd));
        // A widget one pixel wider (an odd width, as fitted labels often are) costs the engine more.
        vecOdd.push_back(RunBarePort(strFile, nSeconds, false, &nShownOdd, 961));
    }
    auto fnMin = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    char szExtra[160];
    snprintf(szExtra, sizeof(szExtra), " seconds=%d pictures_window=%d pictures_port=%d", nSeconds, nShownWnd,
             nShownBare);
    Line("playwnd_1080p25_cpu_seconds", fnMin(vecWnd), fnMin(vecBare), szExtra);
    snprintf(szExtra, sizeof(szExtra), " pictures_with=%d pictures_without=%d", nShownDec, nShownBare);
    Line("playwnd_decode_callback_cpu_seconds", fnMin(vecDec), fnMin(vecBare), szExtra);
    snprintf(szExtra, sizeof(szExtra), " widths=961/960 pictures=%d/%d", nShownOdd, nShownBare);
    Line("dravix_odd_widget_width_cpu_seconds", fnMin(vecOdd), fnMin(vecBare), szExtra);
    return 0;
}
