// Continuous capture benchmark (not run by ctest): bin/bench_capture [pictures]
// Prints "NAME: ours=X reference=Y ratio=Z" lines. Ours: the shared worker converting a queue of
// 704 x 576 frames into JPEG and BMP files; reference: the same conversions called one after the
// other on one thread, in the same run, into the same kind of folder.
#include "ConCapRing.h"
#include "ConCapThread.h"
#include "PictureFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <vector>

namespace {

// Builds one synthetic YV12 frame: w * h luma bytes plus half as many for chroma, 608256 bytes at
// 704 x 576. The seed shifts every value, so neighbouring pictures differ, yet each run converts
// the same data.
std::vector<char> Picture(int w, int h, int nSeed)
{
    std::vector<char> vec(size_t(w) * h * 3 / 2);
    for (size_t i = 0; i < vec.size(); ++i) {
        // The byte index, seed and row number are mixed and wrapped to 8 bits: with w = 704, seed
        // 1 and i = 704 (row 1), 4928 + 13 + 3 = 4944, which gives 80.
        vec[i] = char((i * 7 + size_t(nSeed) * 13 + (i / size_t(w)) * 3) & 0xff);
    }
    return vec;
}

int Files(const QString& strFolder)
{
    return int(QDir(strFolder).entryList(QDir::Files).size());
}

// strFolder must exist and start empty, because finished work is recognised by the number of files
// in it; leftovers would end the wait early.
double WorkerMs(const std::vector<std::vector<char>>& vecPics, int w, int h, int nSaveType, const QString& strFolder)
{
    CConCapThread thread;
    thread.start();
    QThread::msleep(100);   // the worker idles, waiting for work
    QElapsedTimer timer;
    timer.start();
    for (size_t i = 0; i < vecPics.size(); ++i) {
        MOVIXA_DISPLAY_INFO st{};
        // The cast only satisfies the non-const field. The pixels belong to the caller's vecPics,
        // which outlives the worker thread.
        st.pBuf = const_cast<char*>(vecPics[i].data());
        st.nBufLen = int(vecPics[i].size());
        st.nWidth = w;
        st.nHeight = h;
        st.nType = MOVIXA_T_YV12;
        thread.AddConCapData(&st, CPictureFile::MakePath(strFolder, QDateTime::currentDateTime(), nSaveType), nSaveType, 0);
    }
    // Polls for both a full file count and an empty queue, so the figure can include up to about
    // one 200 us sleep plus the directory listing.
    while (Files(strFolder) < int(vecPics.size()) || thread.GetQueuedCount() > 0) {
        QThread::usleep(200);
    }
    // Read before Stop() and wait(), which keeps thread shutdown out of the figure.
    const double d = double(timer.nsecsElapsed()) / 1e6;
    thread.Stop();
    thread.wait();
    return d;
}

// Runs on the calling thread, so each conversion ends before the next begins. Save type 0 writes
// BMP, any other value JPEG.
double DirectMs(const std::vector<std::vector<char>>& vecPics, int w, int h, int nSaveType, const QString& strFolder)
{
    QElapsedTimer timer;
    timer.start();
    for (size_t i = 0; i < vecPics.size(); ++i) {
        const QByteArray ba = QDir(strFolder).filePath(QStringLiteral("p%1").arg(i)).toUtf8();
        if (nSaveType == 0) {
            Movixa_ConvertToBmpFile(vecPics[i].data(), int(vecPics[i].size()), w, h, MOVIXA_T_YV12, ba.constData());
        } else {
            Movixa_ConvertToJpegFile(vecPics[i].data(), int(vecPics[i].size()), w, h, MOVIXA_T_YV12, ba.constData());
        }
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

void Print(const char* pszName, double dOurs, double dRef)
{
    // A ratio below 1 means the worker was faster: 100 ms against 200 ms prints 0.500. A zero
    // reference prints 0 instead of dividing.
    printf("%s: ours=%.1f reference=%.1f ratio=%.3f\n", pszName, dOurs, dRef, dRef > 0 ? dOurs / dRef : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Zero, negative or non-numeric arguments become 1 picture.
    const int nCount = argc > 1 ? qMax(1, atoi(argv[1])) : 50;
    const int w = 704, h = 576;
    std::vector<std::vector<char>> vecPics;
    for (int i = 0; i < nCount; ++i) {
        vecPics.push_back(Picture(w, h, i));
    }
    QTemporaryDir dir;
    for (int nType = 1; nType >= 0; --nType) {
        const QString strOurs = dir.filePath(QStringLiteral("ours%1").arg(nType));
        const QString strRef = dir.filePath(QStringLiteral("ref%1").arg(nType));
        QDir().mkpath(strOurs);
        QDir().mkpath(strRef);
        const QString strWarm = dir.filePath(QStringLiteral("warm%1").arg(nType));
        QDir().mkpath(strWarm);
        // An untimed pass over at most five pictures, in its own folder, keeps first-use costs
        // from falling on the reference, which is measured first.
        DirectMs(std::vector<std::vector<char>>(vecPics.begin(), vecPics.begin() + qMin(5, nCount)), w, h, nType, strWarm);
        const double dRef = DirectMs(vecPics, w, h, nType, strRef);
        const double dOurs = WorkerMs(vecPics, w, h, nType, strOurs);
        Print(nType == 1 ? "concap_worker_jpeg_704x576_ms" : "concap_worker_bmp_704x576_ms", dOurs, dRef);
    }
    printf("pictures: %d\n", nCount);
    return 0;
}
