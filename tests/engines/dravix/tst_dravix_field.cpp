// Dravix on recordings shaped like the ones cameras and recorders write: odd picture widths, long
// groups of pictures, time-stamp jumps, truncated and damaged files, edit lists, and the
// synchronisation group's rate. FFmpeg's command line is the oracle where one is needed.
#include "DravixTestUtil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QWidget>
#include <QtTest>

#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

void RecDisplay(MOVIXA_DISPLAY_INFO* p)
{
    CRecorder* r = static_cast<CRecorder*>(p->nUser);
    if (r == nullptr) {
        return;
    }
    RecordShownPicture(*r, *p);
    ++r->nDisplayed;
}

void RecDecode(int, const char*, int, MOVIXA_FRAME_INFO*, void* pUser, int)
{
    ++static_cast<CRecorder*>(pUser)->nDecodedCount;
}

// What FFmpeg's command line makes of a recording: the BGR24 pixels of picture n, or the number of
// pictures it shows. Bounded waits: a hung ffmpeg fails the test.
static QByteArray FfmpegBgr(const QString& strFile, int n)
{
    QProcess p;
    p.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-nostdin", "-i", strFile, "-vf",
                       QString("select=eq(n\\,%1)").arg(n), "-frames:v", "1", "-sws_flags", "bicubic+accurate_rnd",
                       "-pix_fmt", "bgr24", "-f", "rawvideo", "-"});
    return p.waitForFinished(30000) ? p.readAllStandardOutput() : QByteArray();
}

static int FfmpegPictureCount(const QString& strFile)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-select_streams", "v", "-count_frames", "-show_entries",
                        "stream=nb_read_frames", "-of", "csv=p=0", strFile});
    return p.waitForFinished(30000) ? p.readAllStandardOutput().trimmed().toInt() : -1;
}

// The times (milliseconds) of the pictures FFmpeg shows, in order.
static QVector<int> FfmpegPictureTimesMs(const QString& strFile)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-select_streams", "v", "-show_entries", "frame=pts_time", "-of", "csv=p=0",
                        strFile});
    QVector<int> vec;
    if (p.waitForFinished(30000)) {
        for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
            if (!line.trimmed().isEmpty()) {
                vec.append(qRound(line.trimmed().toDouble() * 1000));
            }
        }
    }
    return vec;
}

static qint64 RecordedMs(int nPort)
{
    MOVIXA_SYSTEM_TIME st;
    if (!Movixa_GetSystemTime(nPort, &st)) {
        return -1;
    }
    return QDateTime(QDate(int(st.dwYear), int(st.dwMonth), int(st.dwDay)),
                     QTime(int(st.dwHour), int(st.dwMin), int(st.dwSec), int(st.dwMillisecond)), Qt::UTC)
        .toMSecsSinceEpoch();
}

static qint64 Ms(const char* pszUtc)
{
    return QDateTime::fromString(pszUtc, Qt::ISODateWithMs).toMSecsSinceEpoch();
}

// The worst difference of one colour channel between a BMP file image and bottom-up-free BGR24 rows.
static int WorstBmpDifference(const unsigned char* pBmp, int w, int h, const QByteArray& baBgr)
{
    const int nRow = (w * 3 + 3) & ~3;
    int nWorst = 0;
    for (int y = 0; y < h; ++y) {
        const unsigned char* pRow = pBmp + 54 + size_t(nRow) * size_t(h - 1 - y);
        const unsigned char* pRef = reinterpret_cast<const unsigned char*>(baBgr.constData()) + size_t(y) * size_t(w) * 3;
        for (int x = 0; x < w * 3; ++x) {
            nWorst = std::max(nWorst, std::abs(int(pRow[x]) - int(pRef[x])));
        }
    }
    return nWorst;
}

// Everything the engine writes to the standard error while fn runs.
template <typename F>
static QByteArray CaptureStderr(F fn)
{
    QTemporaryFile file;
    if (!file.open()) {
        return QByteArray("cannot capture");
    }
    fflush(stderr);
    const int nSaved = dup(2);
    dup2(file.handle(), 2);
    fn();
    fflush(stderr);
    dup2(nSaved, 2);
    close(nSaved);
    file.seek(0);
    return file.readAll();
}

class TstDravixField : public QObject
{
    Q_OBJECT
private slots:
    void snapshotOddWidths_data();
    void snapshotOddWidths();
    void syncGroupRealTimeRate();
    void syncGroupLaterMemberShowsFirstPicture();
    void reverseLongGroup_data();
    void reverseLongGroup();
    void fastReversePacedByRecordedTime();
    void reverseIntoSmallWindowKeepsSnapshots();
    void stepBackAfterForwardPlay();
    void truncatedSeeksNearEnd_data();
    void truncatedSeeksNearEnd();
    void damagedFirstPicture();
    void timeStampJump_data();
    void timeStampJump();
    void ffmpegLinesOnlyWhenWorthIt();
    void editListHidesLeadingPictures();
};

void TstDravixField::snapshotOddWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("702 wide") << 702 << 576;
    QTest::newRow("706 wide") << 706 << 576;
    QTest::newRow("350 wide") << 350 << 288;
    QTest::newRow("1366 wide") << 1366 << 768;
}

void TstDravixField::snapshotOddWidths()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const QString strFile = QString("odd_%1x%2.mp4").arg(width).arg(height);
    CPortGuard g;
    QVERIFY(g.ReadyAt(strFile, 13));
    const int nRow = (width * 3 + 3) & ~3;
    const unsigned nExpected = 54u + unsigned(nRow * height);
    // Guard bytes after the image: nothing may be written past what the BMP needs.
    std::vector<unsigned char> vec(nExpected + 4096, 0xAB);
    unsigned nLen = 0;
    QVERIFY(Movixa_GetBMP(g.nPort, vec.data(), unsigned(vec.size()), &nLen));
    QCOMPARE(nLen, nExpected);
    QVERIFY(std::all_of(vec.begin() + nLen, vec.end(), [](unsigned char c) { return c == 0xAB; }));
    const QByteArray baRef = FfmpegBgr(FixturePath(strFile), 13);
    QCOMPARE(baRef.size(), width * height * 3);
    // FFmpeg's conversion with the same scaler settings: equal up to rounding, also in the two
    // left columns and at the end of the block.
    const int nWorst = WorstBmpDifference(vec.data(), width, height, baRef);
    QVERIFY2(nWorst <= 2, qPrintable(QString("worst channel difference %1").arg(nWorst)));

    // The same picture through the conversions that need no port.
    QByteArray baI420;
    {
        QMutexLocker lock(&g.rec.mtx);
        baI420 = g.rec.baLastI420;
        QCOMPARE(g.rec.nLastWidth, width);
    }
    std::vector<unsigned char> vecConv(nExpected + 4096, 0xCD);
    int nConv = 0;
    QVERIFY(Movixa_ConvertToBmp(baI420.constData(), baI420.size(), width, height, MOVIXA_T_YV12, vecConv.data(),
                                int(vecConv.size()), &nConv));
    QCOMPARE(unsigned(nConv), nExpected);
    QVERIFY(std::all_of(vecConv.begin() + nConv, vecConv.end(), [](unsigned char c) { return c == 0xCD; }));
    QVERIFY(WorstBmpDifference(vecConv.data(), width, height, baRef) <= 2);
    QDir().mkpath(qEnvironmentVariable("ZEN_OUTPUT_DIR"));
    const QString strOut = qEnvironmentVariable("ZEN_OUTPUT_DIR") + QString("/dravix_odd_%1.bmp").arg(width);
    QVERIFY(Movixa_ConvertToBmpFile(baI420.constData(), baI420.size(), width, height, MOVIXA_T_YV12,
                                    Gb(strOut).constData()));
    QFile out(strOut);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), QByteArray(reinterpret_cast<const char*>(vecConv.data()), nConv));
}

void TstDravixField::syncGroupRealTimeRate()
{
    // Two members that both play: the group runs at real time, not only close together.
    CPortGuard a, b;
    QVERIFY(a.Open("sync_a.mp4"));
    QVERIFY(b.Open("sync_a.mp4"));
    QVERIFY(Movixa_SetSycGroup(a.nPort, 0));
    QVERIFY(Movixa_SetSycGroup(b.nPort, 0));
    QVERIFY(Movixa_Play(a.nPort, nullptr));
    QVERIFY(Movixa_Play(b.nPort, nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(a.rec.nDisplayed > 5 && b.rec.nDisplayed > 5, 10000);
    QElapsedTimer t;
    t.start();
    const qint64 llStart = RecordedMs(a.nPort);
    qint64 llWorst = 0;
    while (t.elapsed() < 4000) {
        llWorst = qMax(llWorst, qAbs(RecordedMs(a.nPort) - RecordedMs(b.nPort)));
        QThread::msleep(10);
    }
    const double dRate = double(RecordedMs(a.nPort) - llStart) / double(t.elapsed());
    QVERIFY2(dRate > 0.93 && dRate < 1.07, qPrintable(QString("recorded ms per wall ms %1").arg(dRate)));
    QVERIFY2(llWorst <= 80, qPrintable(QString::number(llWorst)));
}

void TstDravixField::syncGroupLaterMemberShowsFirstPicture()
{
    // b's recording begins 10 s after a's: b shows its first picture at once and holds it.
    CPortGuard a, b;
    QVERIFY(a.Open("sync_a.mp4"));
    QVERIFY(b.Open("sync_b.mp4"));
    QVERIFY(Movixa_SetSycGroup(a.nPort, 0));
    QVERIFY(Movixa_SetSycGroup(b.nPort, 0));
    QVERIFY(Movixa_Play(a.nPort, nullptr));
    QVERIFY(Movixa_Play(b.nPort, nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(b.rec.nDisplayed >= 1, 3000);
    QVERIFY(RecordedMs(a.nPort) < Ms("2026-05-17T08:00:05.000Z"));
    QTest::qWait(500);
    QCOMPARE(b.rec.nDisplayed.load(), 1);
    QCOMPARE(b.rec.LastShown(), 0);
    QCOMPARE(RecordedMs(b.nPort), Ms("2026-05-17T08:00:10.000Z"));
}

// 720p with 250 pictures per group, backwards at the decoded size (the display callback needs it):
// more than the reverse window's bytes, so the group is shown in parts, yet every picture comes
// exactly once, in order and exact (its barcode) at the recording's size. From inside the group it
// is decoded about once (345 MB of pictures); from the next group on, that group is decoded too.
void TstDravixField::reverseLongGroup_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("mostDecodes");
    QTest::newRow("from the next group") << 299 << -1;
    QTest::newRow("within one group, decoded once") << 249 << 249 + 12;
}

void TstDravixField::reverseLongGroup()
{
    QFETCH(int, start);
    QFETCH(int, mostDecodes);
    CPortGuard g;
    QVERIFY(g.ReadyAt("long_gop250_720p.mp4", unsigned(start)));
    QCOMPARE(Movixa_GetFileTotalFrames(g.nPort), 300u);
    g.rec.Clear();
    QVERIFY(Movixa_ReversePlay(g.nPort));
    QVERIFY(Movixa_Fast(g.nPort));
    QTRY_COMPARE_WITH_TIMEOUT(Movixa_GetCurrentFrameNum(g.nPort), 0u, 60000);
    QTest::qWait(100);
    QMutexLocker lock(&g.rec.mtx);
    QCOMPARE(g.rec.vecShown.size(), start);
    for (int i = 0; i < start; ++i) {
        QCOMPARE(g.rec.vecShown[i], start - 1 - i);
    }
    QCOMPARE(QSize(g.rec.nLastWidth, g.rec.nLastHeight), QSize(1280, 720));
    if (mostDecodes >= 0) {
        QVERIFY2(g.rec.nDecodedCount <= mostDecodes, qPrintable(QString::number(g.rec.nDecodedCount)));
    }
}

static void RecShownAt(MOVIXA_DISPLAY_INFO* p)
{
    auto* pTimes = static_cast<QVector<QPair<int, qint64>>*>(p->nUser);
    static QElapsedTimer s_t;
    if (!s_t.isValid()) {
        s_t.start();
    }
    pTimes->append({BarcodeOfI420(p->pBuf, p->nWidth, p->nHeight), s_t.elapsed()});
}

void TstDravixField::fastReversePacedByRecordedTime()
{
    // At 4x backwards only key pictures show: 250 and 0 are 10 s of recording apart, 2.5 s at 4x.
    CPortGuard g;
    QVERIFY(g.ReadyAt("long_gop250_720p.mp4", 260));
    QVector<QPair<int, qint64>> vecTimes; // written by the worker only until the port pauses at 0
    QVERIFY(Movixa_SetDisplayCallBackEx(g.nPort, RecShownAt, &vecTimes));
    QVERIFY(Movixa_ReversePlay(g.nPort));
    for (int i = 0; i < 2; ++i) {
        QVERIFY(Movixa_Fast(g.nPort));
    }
    QTRY_COMPARE_WITH_TIMEOUT(Movixa_GetCurrentFrameNum(g.nPort), 0u, 20000);
    QTest::qWait(100);
    QVERIFY(Movixa_SetDisplayCallBackEx(g.nPort, nullptr, nullptr));
    qint64 llAt250 = -1, llAt0 = -1;
    for (const auto& r : vecTimes) {
        if (r.first == 250) {
            llAt250 = r.second;
        } else if (r.first == 0) {
            llAt0 = r.second;
        }
    }
    QVERIFY(llAt250 >= 0 && llAt0 >= 0);
    QVERIFY2(llAt0 - llAt250 >= 2000, qPrintable(QString::number(llAt0 - llAt250)));
}

void TstDravixField::reverseIntoSmallWindowKeepsSnapshots()
{
    // Played backwards into a small window the pictures are kept at the window's size; paused,
    // the port shows the decoded picture again, so size and snapshot are the recording's.
    QWidget w;
    w.resize(320, 180);
    w.show();
    CPortGuard g;
    QVERIFY(Movixa_SetDisplayCallBackEx(g.nPort, nullptr, nullptr));
    QVERIFY(g.Open("long_gop250_720p.mp4"));
    QVERIFY(Movixa_Play(g.nPort, &w));
    QVERIFY(Movixa_Pause(g.nPort, 1));
    QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileRef.load(), 1, 10000);
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, 240));
    QTRY_COMPARE_WITH_TIMEOUT(Movixa_GetCurrentFrameNum(g.nPort), 240u, 10000);
    QVERIFY(Movixa_ReversePlay(g.nPort));
    QVERIFY(Movixa_Fast(g.nPort));
    QTRY_VERIFY_WITH_TIMEOUT(Movixa_GetCurrentFrameNum(g.nPort) < 200u, 20000);
    QVERIFY(Movixa_Pause(g.nPort, 1));
    const unsigned nAt = Movixa_GetCurrentFrameNum(g.nPort);
    std::vector<unsigned char> vec(1280 * 720 * 3 + 4096);
    QImage img;
    QElapsedTimer t;
    t.start();
    // The decoded picture comes back once the group is decoded again.
    while (t.elapsed() < 10000 && img.width() != 1280) {
        unsigned nLen = 0;
        if (Movixa_GetBMP(g.nPort, vec.data(), unsigned(vec.size()), &nLen)) {
            img.loadFromData(vec.data(), int(nLen), "BMP");
        }
        QThread::msleep(10);
    }
    QCOMPARE(img.size(), QSize(1280, 720));
    int nW = 0, nH = 0;
    QVERIFY(Movixa_GetPictureSize(g.nPort, &nW, &nH));
    QCOMPARE(QSize(nW, nH), QSize(1280, 720));
    QCOMPARE(BarcodeOfImage(img, 720), int(nAt));
}

void TstDravixField::stepBackAfterForwardPlay()
{
    // Forward play lets go of the pictures kept for stepping back; stepping back still works.
    CPortGuard g;
    QVERIFY(g.ReadyAt("h264_gop50.mp4", 70));
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    QVERIFY(WaitShown(g.rec, 90));
    QVERIFY(Movixa_Pause(g.nPort, 1));
    const int nAt = int(Movixa_GetCurrentFrameNum(g.nPort));
    for (int k = 1; k <= 3; ++k) {
        QVERIFY(Movixa_OneByOneBack(g.nPort));
        QVERIFY(WaitShown(g.rec, nAt - k));
    }
}

void TstDravixField::truncatedSeeksNearEnd_data()
{
    QTest::addColumn<int>("fromEnd");
    QTest::newRow("two before the last readable") << 2;
    QTest::newRow("one before") << 1;
    QTest::newRow("the last readable") << 0;
}

void TstDravixField::truncatedSeeksNearEnd()
{
    // The GOP-50 recording with its index at the front, cut in half: the index lists 200
    // pictures, about 100 are readable. Seeks up to the last readable picture reach it exactly.
    QFETCH(int, fromEnd);
    CPortGuard g;
    QVERIFY(g.Open("truncated_gop50.mp4"));
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    for (int k = 0; k < 4; ++k) {
        Movixa_Fast(g.nPort);
    }
    QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileEnd.load(), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileRef.load(), 1, 10000);
    const int nLast = g.rec.LastShown();
    QVERIFY2(nLast > 80 && nLast < 120, qPrintable(QString::number(nLast)));
    QVERIFY(Movixa_Pause(g.nPort, 1));
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, 10));
    QVERIFY(WaitShown(g.rec, 10));
    const int nTarget = nLast - fromEnd;
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, unsigned(nTarget)));
    QVERIFY2(WaitShown(g.rec, nTarget), qPrintable(QString("shown %1").arg(g.rec.LastShown())));
    QCOMPARE(int(Movixa_GetCurrentFrameNum(g.nPort)), nTarget);
}

void TstDravixField::damagedFirstPicture()
{
    // Not encrypted, first picture damaged: every open succeeds, also with other ports busy, and
    // every picture FFmpeg decodes is shown.
    const int nFfmpeg = FfmpegPictureCount(FixturePath("damaged_first.mp4"));
    QCOMPARE(nFfmpeg, 100);
    std::atomic<int> nOk{0};
    std::vector<std::thread> vecThreads;
    for (int t = 0; t < 4; ++t) {
        vecThreads.emplace_back([&nOk] {
            for (int i = 0; i < 8; ++i) {
                CPortGuard g;
                if (g.Open("damaged_first.mp4")) {
                    ++nOk;
                }
            }
        });
    }
    for (std::thread& th : vecThreads) {
        th.join();
    }
    QCOMPARE(nOk.load(), 32);
    {
        // A key given for it changes nothing: there is nothing to decrypt.
        CPortGuard k;
        const char aKey[16] = {'z', 'e', 'n', 't', 'r', 'a', 'v', 'o', '-', 'k', 'e', 'y', '-', '0', '0', '1'};
        QVERIFY(Movixa_SetSecretKey(k.nPort, 1, aKey, 128));
        QVERIFY(k.Open("damaged_first.mp4"));
    }
    CPortGuard g;
    QVERIFY(g.Open("damaged_first.mp4"));
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    for (int k = 0; k < 4; ++k) {
        Movixa_Fast(g.nPort);
    }
    QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileEnd.load(), 1, 20000);
    QCOMPARE(g.rec.nDisplayed.load(), nFfmpeg);
    QCOMPARE(g.rec.LastShown(), 99);
}

void TstDravixField::timeStampJump_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("jump forwards") << "jump_forward.ts";
    QTest::newRow("jump backwards") << "jump_back.ts";
}

void TstDravixField::timeStampJump()
{
    // 8 s of pictures with a jump after 4 s: the jump counts as one picture's distance.
    QFETCH(QString, file);
    CPortGuard g;
    QVERIFY(g.Ready(file));
    QCOMPARE(Movixa_GetFileTotalFrames(g.nPort), 200u);
    QCOMPARE(Movixa_GetFileTime(g.nPort), 8u);
    QVERIFY(Movixa_SetPlayedTimeEx(g.nPort, 6000));
    QVERIFY(WaitShown(g.rec, 150));
    QCOMPARE(Movixa_GetPlayedTime(g.nPort), 6u);
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, 120));
    QVERIFY(WaitShown(g.rec, 120));
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, 98));
    QVERIFY(WaitShown(g.rec, 98));
    // Playing over the joint: the stamps run on by one picture.
    g.rec.Clear();
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    QVERIFY(Movixa_Fast(g.nPort));
    QVERIFY(WaitShown(g.rec, 104));
    QMutexLocker lock(&g.rec.mtx);
    const int nAt100 = int(g.rec.vecShown.indexOf(100));
    QVERIFY(nAt100 > 0);
    QCOMPARE(g.rec.vecShown[nAt100 - 1], 99);
    QCOMPARE(g.rec.vecStamps[nAt100] - g.rec.vecStamps[nAt100 - 1], 40);
    QCOMPARE(g.rec.vecStamps[nAt100], 4000);
}

void TstDravixField::ffmpegLinesOnlyWhenWorthIt()
{
    // Opening and closing at once cancels the index pass; an MJPEG recording plays and gives a
    // JPEG snapshot. Neither is worth a line.
    bool bMjpeg = false;
    QWidget w;
    w.resize(160, 120);
    w.show();
    const QByteArray baErr = CaptureStderr([&] {
        for (int i = 0; i < 5; ++i) {
            CPortGuard g;
            g.Open("h264_aac_ct.mp4");
        }
        CPortGuard g;
        std::vector<unsigned char> vec(320 * 240 * 4);
        unsigned nLen = 0;
        bMjpeg = g.ReadyAt("mjpeg.avi", 10) && Movixa_GetJPEG(g.nPort, vec.data(), unsigned(vec.size()), &nLen) &&
                 Movixa_GetBMP(g.nPort, vec.data(), unsigned(vec.size()), &nLen);
        g.rec.nDisplayed = 0;
        bMjpeg = bMjpeg && Movixa_Play(g.nPort, &w);
        QTest::qWait(300);
        bMjpeg = bMjpeg && g.rec.nDisplayed > 3;
    });
    QVERIFY(bMjpeg);
    QVERIFY2(baErr.isEmpty(), baErr.constData());
    // A real fault still gives one line, from the engine's logging, naming FFmpeg's source.
    const QByteArray baDamaged = CaptureStderr([] {
        CPortGuard g;
        if (g.Open("damaged_first.mp4") && Movixa_Play(g.nPort, nullptr)) {
            WaitShown(g.rec, 10);
        }
    });
    const QList<QByteArray> lines = baDamaged.trimmed().split('\n');
    QVERIFY(!baDamaged.isEmpty());
    for (const QByteArray& line : lines) {
        QVERIFY2(line.startsWith("Dravix FFmpeg "), line.constData());
    }
}

void TstDravixField::editListHidesLeadingPictures()
{
    // Cut from 3 s of a GOP-50 recording by a stream copy: the file starts at the key picture at
    // 2 s (picture 50), and its edit list hides pictures 50 to 74. What is shown starts at 75.
    const QString strFile = "h264_gop50_clip_elst.mp4";
    const QVector<int> vecTimes = FfmpegPictureTimesMs(FixturePath(strFile));
    const int nShown = vecTimes.size();
    QVERIFY(nShown > 95 && nShown < 110);
    QCOMPARE(vecTimes.first(), 0);
    CPortGuard g;
    QVERIFY(g.Ready(strFile));
    QVERIFY(WaitShown(g.rec, 75));
    QCOMPARE(int(Movixa_GetFileTotalFrames(g.nPort)), nShown);
    QCOMPARE(Movixa_GetFileTime(g.nPort), 4u);
    QCOMPARE(Movixa_GetCurrentFrameNum(g.nPort), 0u);
    QCOMPARE(RecordedMs(g.nPort), Ms("2026-05-17T08:00:03.000Z")); // the creation time is the first shown picture's
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, 25));
    QVERIFY(WaitShown(g.rec, 100));
    QCOMPARE(Movixa_GetPlayedTime(g.nPort), 1u);
    QCOMPARE(RecordedMs(g.nPort), Ms("2026-05-17T08:00:04.000Z"));
    QVERIFY(Movixa_SetPlayedTimeEx(g.nPort, 2000));
    QVERIFY(WaitShown(g.rec, 125));
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, 1));
    QVERIFY(WaitShown(g.rec, 76));
    QVERIFY(Movixa_OneByOneBack(g.nPort));
    QVERIFY(WaitShown(g.rec, 75));
    QVERIFY(!Movixa_OneByOneBack(g.nPort)); // nothing before the first shown picture
    // Played through, every shown picture once and no hidden one.
    g.rec.Clear();
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, 0));
    QVERIFY(WaitShown(g.rec, 75));
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    for (int k = 0; k < 4; ++k) {
        Movixa_Fast(g.nPort);
    }
    QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileEnd.load(), 1, 20000);
    QMutexLocker lock(&g.rec.mtx);
    QCOMPARE(g.rec.vecShown.size(), nShown);
    for (int i = 0; i < nShown; ++i) {
        QCOMPARE(g.rec.vecShown[i], 75 + vecTimes[i] / 40); // the stream copy's end leaves gaps as FFmpeg shows them
        QCOMPARE(g.rec.vecStamps[i], vecTimes[i]);
    }
}

QTEST_MAIN(TstDravixField)
#include "tst_dravix_field.moc"
