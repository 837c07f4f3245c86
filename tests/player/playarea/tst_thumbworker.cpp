// The thumbnail and file-information worker on the fixtures through the real analyser and
// playback engine: the information and thumbnail of every container, encrypted files with and
// without their key, files that fail, and the rules of its queue and its one-slot mailbox.
#include "PlayWndHarness.h"

#include "GetThumbThread.h"
#include "ThumbRequestList.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The fields are read as UTC, so comparisons do not depend on the time zone of the machine. A
// structure of zeros gives an invalid date, which is why IsZero looks at the raw fields instead.
QDateTime ToDateTime(const MOVIXA_SYSTEM_TIME& st)
{
    return QDateTime(QDate(int(st.dwYear), int(st.dwMonth), int(st.dwDay)),
                     QTime(int(st.dwHour), int(st.dwMin), int(st.dwSec), int(st.dwMillisecond)), Qt::UTC);
}

// All seven fields must be zero, which is how the worker is expected to report a file without
// recorded time.
bool IsZero(const MOVIXA_SYSTEM_TIME& st)
{
    return st.dwYear == 0 && st.dwMonth == 0 && st.dwDay == 0 && st.dwHour == 0 && st.dwMin == 0 && st.dwSec == 0 &&
           st.dwMillisecond == 0;
}

// The first picture the engine decodes from the recording, or a null image.
struct FirstFrame
{
    // Guards the picture while the decoder callback writes it and the test polls for it.
    QMutex mtx;
    // Doubles as the flag for a picture having arrived: empty means none yet.
    std::vector<char> vecPic;
    int nWidth = 0;
    int nHeight = 0;
};

// Copies the first YV12 picture into the FirstFrame behind pUser. Once the buffer is filled later
// pictures are ignored, and so are calls without frame information or with another type.
void KeepFirstFrame(int, const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pInfo, void* pUser, int)
{
    FirstFrame* p = static_cast<FirstFrame*>(pUser);
    QMutexLocker lock(&p->mtx);
    if (p->vecPic.empty() && pInfo != nullptr && pInfo->nType == MOVIXA_T_YV12) {
        p->vecPic.assign(pBuf, pBuf + nSize);
        p->nWidth = pInfo->nWidth;
        p->nHeight = pInfo->nHeight;
    }
}

// Decodes the file directly on a port of its own, without the worker, to get an independent
// picture to compare a thumbnail with. The key and the callback are set before the file is opened,
// so that even the first picture is decoded with the key and caught. Every failure after the port
// was obtained still frees it and ends in a null image.
QImage FirstPicture(const QString& strPath, const QString& strKey)
{
    int nPort = -1;
    if (!Movixa_GetPort(&nPort)) {
        return QImage();
    }
    if (!strKey.isEmpty()) {
        // The buffer holds the 16 bytes of a 128-bit key. A short key such as "1234" fills four
        // bytes and leaves the other twelve zero, and a longer one is cut at 16.
        char szKey[16] = {};
        const QByteArray ba = strKey.toUtf8();
        memcpy(szKey, ba.constData(), size_t(qMin(16, ba.size())));
        Movixa_SetSecretKey(nPort, MOVIXA_SECRET_KEY_AES, szKey, 128);
    }
    FirstFrame first;
    Movixa_SetDecCallBackExMend(nPort, KeepFirstFrame, nullptr, 0, &first);
    if (Movixa_OpenFile(nPort, strPath.toUtf8().constData()) && Movixa_Play(nPort, nullptr)) {
        // No picture in time leaves the list empty, which the caller sees as a null image.
        (void)QTest::qWaitFor([&]() { QMutexLocker lock(&first.mtx); return !first.vecPic.empty(); }, 3000);
    }
    // The callback holds a pointer to the local FirstFrame, so the port has to be freed before
    // that goes out of scope. From here on the picture is read without the lock.
    Movixa_FreePort(nPort);
    QImage img;
    if (!first.vecPic.empty()) {
        // Four bytes per pixel and 4096 more for the headers: a 704x576 picture gets 1622016 +
        // 4096 = 1626112 bytes. The cast makes the product a size_t instead of an int.
        std::vector<unsigned char> vecBmp(size_t(first.nWidth) * first.nHeight * 4 + 4096);
        int nLen = 0;
        if (Movixa_ConvertToBmp(first.vecPic.data(), int(first.vecPic.size()), first.nWidth, first.nHeight,
                                MOVIXA_T_YV12, vecBmp.data(), int(vecBmp.size()), &nLen)) {
            img.loadFromData(vecBmp.data(), nLen, "BMP");
        }
    }
    return img.convertToFormat(QImage::Format_RGB32);
}

// Mean difference per channel of two pictures of one size.
double MeanDifference(const QImage& a, const QImage& b)
{
    // Adds up the absolute differences in red, green and blue and divides by three times the pixel
    // count, so one pixel that differs by 30 in red alone gives 10. The loops follow the size of
    // the first picture, so the second must be as large, and neither may be empty.
    double d = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            d += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return d / (3.0 * a.width() * a.height());
}

// A gray value of up to 24 still counts as black, which leaves room for inexact black after
// decoding and scaling. One brighter pixel is enough to make the column count as picture.
bool IsBlackColumn(const QImage& img, int x)
{
    for (int y = 0; y < img.height(); ++y) {
        if (qGray(img.pixel(x, y)) > 24) {
            return false;
        }
    }
    return true;
}

} // namespace

// Tests the worker through its queue and its mailbox: a path and key go in, a signal tells that an
// answer is ready, and TakeFileInfo fetches it. Ask wraps that round trip for tests that want one
// answer at a time, while the queue and removal tests call the worker directly. The worker does
// not go on to the next request until the last answer has been taken, so a test that leaves an
// answer lying stops the queue.
class TstThumbWorker : public QObject
{
    Q_OBJECT

private:
    // The worker's answer to one request.
    struct Answer
    {
        // Stays false when the request was refused, when no signal came within 8 seconds, or when
        // the mailbox had nothing to give.
        bool bAnswered = false;
        Item_FileInfo stInfo;
        QImage img;
        qint64 llMs = 0;
    };

    // Queues one file and waits for its answer. It takes the next signal for its own, so no other
    // request may be queued or in hand when it is called. The time measured runs from just before
    // queueing to the signal.
    Answer Ask(GetThumbThread* pWorker, const QString& strPath, const QString& strKey)
    {
        Answer answer;
        // Must exist before the file is queued, because a worker that is already running could
        // answer before a later spy was listening.
        QSignalSpy spy(pWorker, &GetThumbThread::Sig_FileInfoReady);
        QElapsedTimer timer;
        timer.start();
        if (!pWorker->AppendFile(strPath, strKey)) {
            return answer;
        }
        // A worker used for several requests is started only by the first one and keeps running
        // for the others.
        if (!pWorker->isRunning()) {
            pWorker->start();
        }
        if (!spy.wait(8000)) {
            return answer;
        }
        answer.llMs = timer.elapsed();
        // Taking the answer also empties the mailbox, without which the next Ask on this worker
        // would get no answer.
        answer.bAnswered = pWorker->TakeFileInfo(&answer.stInfo, &answer.img);
        return answer;
    }

private slots:
    // The information and thumbnail of each container, encrypted or not, with or without
    // recorded time; and the files that fail.
    void fileInfo_data()
    {
        QTest::addColumn<QString>("strFixture");
        QTest::addColumn<QString>("strKey");
        // Failed means that the file could not be analysed. An encrypted file without a fitting
        // key is not failed: it still reports its encryption and time range, but a length of 0 and
        // no thumbnail.
        QTest::addColumn<bool>("bFailed");
        QTest::addColumn<bool>("bEncrypt");
        QTest::addColumn<bool>("bTimeRange");
        QTest::addColumn<int>("nLength");
        QTest::addColumn<bool>("bThumbnail");
        QTest::addColumn<int>("nBar");       // black columns left of the picture
        QTest::addColumn<int>("nContent");   // its columns
        // The picture starts at column 4 and is 84 wide, which leaves 96 - 4 - 84 = 8 black
        // columns on the right, so the two bars are not equally wide.
        QTest::newRow("mp4") << "h264_aac_ct.mp4" << "" << false << false << true << 10 << true << 4 << 84;
        QTest::newRow("mp4 h265") << "h265_aac_ct.mp4" << "" << false << false << true << 4 << true << 4 << 84;
        QTest::newRow("ts") << "h264_aac.ts" << "" << false << false << false << 4 << true << 4 << 84;
        QTest::newRow("ps") << "h264_mp2.mpg" << "" << false << false << false << 4 << true << 4 << 84;
        QTest::newRow("avi") << "h264_ulaw.avi" << "" << false << false << false << 4 << true << 4 << 84;
        QTest::newRow("mov") << "g711_part1.mov" << "" << false << false << false << 2 << true << 4 << 84;
        QTest::newRow("mp4 without creation time") << "h264_noaudio.mp4" << "" << false << false << false << 4 << true << 4 << 84;
        QTest::newRow("702x578") << "h264_702x578.mp4" << "" << false << false << true << 2 << true << 8 << 76;
        QTest::newRow("encrypted with its key") << "h264_aac_cenc.mp4" << "zentravo-key-001" << false << true << true << 10
                                                << true << 4 << 84;
        QTest::newRow("encrypted with a short key") << "h264_cenc_shortkey.mp4" << "1234" << false << true << true << 4
                                                    << true << 4 << 84;
        QTest::newRow("encrypted without key") << "h264_aac_cenc.mp4" << "" << false << true << true << 0 << false << 0 << 0;
        // The first 16 bytes are the right key and only the seventeenth is extra. The expected
        // result is that of a wrong key, so the worker must not simply cut a long key to 16 bytes.
        QTest::newRow("encrypted, key one byte too long") << "h264_aac_cenc.mp4" << "zentravo-key-001X" << false << true
                                                          << true << 0 << false << 0 << 0;
        QTest::newRow("encrypted, wrong key") << "h264_aac_cenc.mp4" << "zentravo-key-002" << false << true << true << 0
                                              << false << 0 << 0;
        QTest::newRow("garbage") << "garbage.mp4" << "" << true << false << false << 0 << false << 0 << 0;
        QTest::newRow("text") << "notmedia.txt" << "" << true << false << false << 0 << false << 0 << 0;
        // The size is compared with QFileInfo, which gives 0 for a file that does not exist, so
        // this row needs no special case.
        QTest::newRow("missing") << "no_such_file.mp4" << "" << true << false << false << 0 << false << 0 << 0;
    }
    void fileInfo()
    {
        QFETCH(QString, strFixture);
        QFETCH(QString, strKey);
        QFETCH(bool, bFailed);
        QFETCH(bool, bEncrypt);
        QFETCH(bool, bTimeRange);
        QFETCH(int, nLength);
        QFETCH(bool, bThumbnail);
        QFETCH(int, nBar);
        QFETCH(int, nContent);
        const QString strPath = Fixture(strFixture.toUtf8().constData());
        GetThumbThread worker;
        // Set up before the request, so that a message about a missed first picture is caught for
        // the check further down.
        CDebugLines lines;
        const Answer a = Ask(&worker, strPath, strKey);
        QVERIFY(a.bAnswered);
        const Item_FileInfo& st = a.stInfo;
        QCOMPARE(st.strFilePath, strPath);
        QCOMPARE(st.strDecryptKey, strKey);
        QVERIFY(st.bFileInfoReady);
        QCOMPARE(st.bFailed, bFailed);
        QCOMPARE(st.nMediaType, bFailed ? int(MEDIA_TYPE_NONE) : int(MEDIA_TYPE_FILE));
        QCOMPARE(st.bIsEncrypt, bEncrypt);
        QCOMPARE(st.nFileTime, nLength);
        QCOMPARE(st.ullFileSize, (unsigned long long)QFileInfo(strPath).size());
        QCOMPARE(st.nTransmitMode, 0);
        QCOMPARE(st.nPort, 0);
        if (bTimeRange) {
            const QDateTime dtStart = ToDateTime(st.stFileTime.stStartTime);
            QCOMPARE(dtStart, QDateTime(QDate(2026, 5, 17), QTime(8, 0), Qt::UTC));
            const qint64 llSpan = dtStart.msecsTo(ToDateTime(st.stFileTime.stEndTime));
            // The expected span comes from the fixture's name and not from nLength, because
            // encrypted files without a fitting key have a length of 0 but keep their time range.
            // For 10 seconds anything from 9000 to 10000 ms passes, as the range may end up to a
            // second early.
            const int nSeconds = strFixture.contains(QStringLiteral("702")) ? 2 : (strFixture.contains(QStringLiteral("h265")) || strFixture.contains(QStringLiteral("short")) ? 4 : 10);
            QVERIFY2(llSpan >= (nSeconds - 1) * 1000 && llSpan <= nSeconds * 1000, qPrintable(QString::number(llSpan)));
        } else {
            QVERIFY(IsZero(st.stFileTime.stStartTime));
            QVERIFY(IsZero(st.stFileTime.stEndTime));
        }
        QCOMPARE(!a.img.isNull(), bThumbnail);
        if (bThumbnail) {
            // Within the worker's wait for the first picture, and that picture letterboxed.
            QCOMPARE(lines.Count(QStringLiteral("wait DecCallback")), 0);
            QVERIFY2(a.llMs < 4000, qPrintable(QString::number(a.llMs)));
            const QImage img = a.img.convertToFormat(QImage::Format_RGB32);
            QCOMPARE(img.size(), QSize(96, 64));
            // With a bar of 4 and a content of 84 this loop checks columns 0 to 3 and the next one
            // columns 88 to 95.
            for (int x = 0; x < nBar; ++x) {
                QVERIFY2(IsBlackColumn(img, x), qPrintable(QString::number(x)));
            }
            for (int x = nBar + nContent; x < 96; ++x) {
                QVERIFY2(IsBlackColumn(img, x), qPrintable(QString::number(x)));
            }
            // The columns just inside both edges, 5 and 86 for a content of 4 to 87, must hold
            // picture, so a thumbnail that came out too narrow fails.
            QVERIFY(!IsBlackColumn(img, nBar + 1));
            QVERIFY(!IsBlackColumn(img, nBar + nContent - 2));
            const QImage imgFirst = FirstPicture(strPath, strKey);
            QVERIFY(!imgFirst.isNull());
            // Leaves out two pixels on each side, where scaling mixes the picture with the bars
            // and small shifts weigh most.
            const QRect rcContent(nBar + 2, 2, nContent - 4, 60);
            // The ratio is ignored because the worker's content is expected to fill exactly
            // nContent by 64.
            const QImage imgExpected = imgFirst.scaled(nContent, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QImage imgCanvas(96, 64, QImage::Format_RGB32);
            imgCanvas.fill(Qt::black);
            // The painter is a temporary and ends with this statement, so the canvas is complete
            // before it is copied from.
            QPainter(&imgCanvas).drawImage(nBar, 0, imgExpected);
            const double d = MeanDifference(img.copy(rcContent), imgCanvas.copy(rcContent));
            // The two pictures are scaled by different code and never match exactly, so a mean
            // difference below 20 of 255 is accepted.
            QVERIFY2(d < 20.0, qPrintable(QString::number(d)));
        }
    }

    // One worker, one port: requests handled in turn each get their own answer; the thumbnail
    // of an earlier file does not stay for a later one that has none.
    void requestsInTurn()
    {
        GetThumbThread worker;
        const Answer a1 = Ask(&worker, Fixture("h264_aac.ts"), QString());
        // The failing file stands between two good ones: it must not inherit the thumbnail of the
        // first, and the worker must carry on to the third.
        const Answer a2 = Ask(&worker, Fixture("garbage.mp4"), QString());
        const Answer a3 = Ask(&worker, Fixture("h264_gop50.mp4"), QString());
        QVERIFY(a1.bAnswered && a2.bAnswered && a3.bAnswered);
        QVERIFY(!a1.stInfo.bFailed && !a1.img.isNull());
        QVERIFY(a2.stInfo.bFailed && a2.img.isNull());
        QVERIFY(!a3.stInfo.bFailed && !a3.img.isNull());
        QCOMPARE(a3.stInfo.nFileTime, 8);
    }

    // A sheet of the thumbnails of every playable fixture, for a person to look at; each one
    // queued on one worker, answered in turn.
    void thumbnailSheet()
    {
        const QStringList list{"h264_aac_ct.mp4", "h265_aac_ct.mp4", "h264_aac.ts",      "h265.ts",
                               "h264_mp2.mpg",    "h264_mp2_psm.mpg", "h264_ulaw.avi",   "g711_part1.mov",
                               "h264_noaudio.mp4", "h264_702x578.mp4", "h264_704x576.mp4", "mismatch_640x480.mp4",
                               "h264_watermark.mp4", "中文录像.mp4",   "h264_aac_cenc.mp4", "garbage.mp4"};
        GetThumbThread worker;
        const int nCols = 4, nCellW = 220, nCellH = 96;
        // The row count is rounded up: 16 names in 4 columns give (16 + 3) / 4 = 4 rows, so the
        // sheet is 880x384.
        QImage sheet(nCols * nCellW, int((list.size() + nCols - 1) / nCols) * nCellH, QImage::Format_RGB32);
        sheet.fill(QColor(40, 40, 44));
        QPainter p(&sheet);
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(11);
        p.setFont(font);
        for (int i = 0; i < list.size(); ++i) {
            // The key is chosen by the file name, so an encrypted fixture added to the list needs
            // "cenc" in its name and this same key.
            const bool bEncrypted = list.at(i).contains(QStringLiteral("cenc"));
            const Answer a = Ask(&worker, Fixture(list.at(i).toUtf8().constData()),
                                 bEncrypted ? QStringLiteral("zentravo-key-001") : QString());
            QVERIFY2(a.bAnswered, qPrintable(list.at(i)));
            const bool bGarbage = list.at(i) == QStringLiteral("garbage.mp4");
            QCOMPARE(a.img.isNull(), bGarbage);
            QCOMPARE(a.stInfo.bFailed, bGarbage);
            // Centres a 96 wide thumbnail in its cell: number 5 is in column 1 of row 1, so it
            // goes to x = 220 + 62 = 282 and y = 96 + 4 = 100. A failed file leaves this place
            // empty and gets only its caption.
            const QPoint pt((i % nCols) * nCellW + (nCellW - 96) / 2, (i / nCols) * nCellH + 4);
            if (!a.img.isNull()) {
                p.drawImage(pt, a.img);
            }
            // The caption starts 2 pixels below the 64 high thumbnail and ends at 4 + 66 + 24 =
            // 94, inside the cell's 96.
            p.drawText(QRect((i % nCols) * nCellW + 2, pt.y() + 66, nCellW - 4, 24), Qt::AlignCenter,
                       QStringLiteral("%1 %2s").arg(list.at(i)).arg(a.stInfo.nFileTime));
        }
        // The painter has to let go of the sheet before it is saved.
        p.end();
        const QString strDir = qEnvironmentVariable("ZEN_OUTPUT_DIR") + QStringLiteral("/playarea");
        QVERIFY(QDir().mkpath(strDir));
        QVERIFY(sheet.save(strDir + QStringLiteral("/thumbnails.png")));
    }

    // The queue: a path queued again replaces its earlier request, at the back or at the front.
    void queueRules()
    {
        ThumbRequestList list;
        // After the first three calls the queue is b with k2, then a with k3. Putting b in front
        // with k4 replaces its entry, and "A" is added as a third path because case counts.
        QVERIFY(list.AddToBack({QStringLiteral("a"), QStringLiteral("k1")}));
        QVERIFY(list.AddToBack({QStringLiteral("b"), QStringLiteral("k2")}));
        QVERIFY(list.AddToBack({QStringLiteral("a"), QStringLiteral("k3")}));
        QVERIFY(list.AddToFront({QStringLiteral("b"), QStringLiteral("k4")}));
        QVERIFY(list.AddToBack({QStringLiteral("A"), QStringLiteral("k5")}));   // another path
        QVERIFY(list.AddToFront({QStringLiteral("c"), QStringLiteral("k6")}));
        QVERIFY(!list.RemoveByFilePath(QString()));
        QVERIFY(list.RemoveByFilePath(QStringLiteral("c")));
        // Removing a path that is not queued succeeds as well: true says that the path is no
        // longer in the queue, while an empty path is refused.
        QVERIFY(list.RemoveByFilePath(QStringLiteral("gone")));
        QCOMPARE(list.GetCount(), 3);
        QList<QPair<QString, QString>> got;
        ThumbRequest r;
        while (list.TakeFirst(&r)) {
            got << qMakePair(r.strFilePath, r.strDecryptKey);
        }
        const QList<QPair<QString, QString>> want{{"b", "k4"}, {"a", "k3"}, {"A", "k5"}};
        QCOMPARE(got, want);
        QVERIFY(!list.TakeFirst(&r));
        QVERIFY(list.AddToBack({QStringLiteral("x"), QString()}));
        QVERIFY(list.Clear());
        QCOMPARE(list.GetCount(), 0);

        // This worker is never started, so the checks below see only how its methods treat their
        // arguments.
        GetThumbThread worker;
        QVERIFY(!worker.AppendFile(QString(), QStringLiteral("k")));
        QVERIFY(!worker.PrependFile(QString(), QStringLiteral("k")));
        QVERIFY(!worker.RemoveFile(QString()));
        QCOMPARE(worker.GetQueuedCount(), 0);
        Item_FileInfo st;
        QImage img;
        QVERIFY(!worker.TakeFileInfo(nullptr, &img));
        QVERIFY(!worker.TakeFileInfo(&st, nullptr));
        QVERIFY(!worker.TakeFileInfo(&st, &img));   // nothing answered yet
    }

    // The next request waits until the result has been taken, however long the queue; a file
    // put in front is handled next; removed and cleared requests are never answered, the one in
    // hand is.
    void mailboxAndRemoval()
    {
        GetThumbThread worker;
        QSignalSpy spy(&worker, &GetThumbThread::Sig_FileInfoReady);
        QVERIFY(worker.AppendFile(Fixture("h264_noaudio.mp4"), QString()));
        QVERIFY(worker.AppendFile(Fixture("h264_aac.ts"), QString()));
        QVERIFY(worker.AppendFile(Fixture("h264_mp2.mpg"), QString()));
        QVERIFY(worker.AppendFile(Fixture("h264_ulaw.avi"), QString()));
        // Started after all four files are queued, so the first in the list is certain to be the
        // one in hand.
        worker.start();
        QVERIFY(spy.wait(8000));
        // Time enough for a worker that ignored the full mailbox to give a second signal or take
        // another file. One answered leaves 4 - 1 = 3 queued.
        QTest::qWait(700);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(worker.GetQueuedCount(), 3);
        QVERIFY(worker.RemoveFile(Fixture("h264_aac.ts")));
        // The queue was mpg and avi after the removal. Prepending avi again replaces its entry, so
        // it becomes avi with the key "k", then mpg.
        QVERIFY(worker.PrependFile(Fixture("h264_ulaw.avi"), QStringLiteral("k")));
        Item_FileInfo st;
        QImage img;
        QVERIFY(worker.TakeFileInfo(&st, &img));
        QCOMPARE(st.strFilePath, Fixture("h264_noaudio.mp4"));
        QVERIFY(!worker.TakeFileInfo(&st, &img));   // taken once
        QVERIFY(QTest::qWaitFor([&]() { return spy.count() == 2; }, 8000));
        QVERIFY(worker.TakeFileInfo(&st, &img));
        QCOMPARE(st.strFilePath, Fixture("h264_ulaw.avi"));
        QCOMPARE(st.strDecryptKey, QStringLiteral("k"));
        // The last one in hand when the rest is cleared: only it is answered.
        QVERIFY(QTest::qWaitFor([&]() { return worker.GetQueuedCount() == 0; }, 2000));
        // The mpg file has left the queue but its answer has not been taken, so the worker cannot
        // pick up this file before it is cleared.
        QVERIFY(worker.AppendFile(Fixture("h264_gop50.mp4"), QString()));
        QVERIFY(worker.ClearFiles());
        QVERIFY(QTest::qWaitFor([&]() { return spy.count() == 3; }, 8000));
        QVERIFY(worker.TakeFileInfo(&st, &img));
        QCOMPARE(st.strFilePath, Fixture("h264_mp2.mpg"));
        // Another signal in this pause would mean that the cleared file was handled after all.
        QTest::qWait(500);
        QCOMPARE(spy.count(), 3);
    }

    // A playlist that closes while a request is in hand: the worker finishes that one, ends and
    // gives its port back.
    void closedPlaylist()
    {
        int nFreePort = -1;
        // Finds out which port number the engine hands out next and returns it at once, so that
        // the worker can get it. The check at the end relies on the engine giving out a freed
        // number again.
        QVERIFY(Movixa_GetPort(&nFreePort));
        Movixa_FreePort(nFreePort);
        auto pWorker = std::make_unique<GetThumbThread>();
        QVERIFY(pWorker->AppendFile(Fixture("h264_aac_ct.mp4"), QString()));
        QVERIFY(pWorker->AppendFile(Fixture("h264_gop50.mp4"), QString()));
        pWorker->start();
        // One left in the queue means that the first file is in hand and the second still waits,
        // which is the moment this test is about.
        QVERIFY(QTest::qWaitFor([&]() { return pWorker->GetQueuedCount() == 1; }, 3000));
        QElapsedTimer timer;
        timer.start();
        // Destroying the worker has to wait for the file in hand but not for the queued one, and
        // the time limit covers that wait.
        pWorker.reset();
        QVERIFY(timer.elapsed() < 6000);
        int nPort = -1;
        QVERIFY(Movixa_GetPort(&nPort));
        // Getting the same number again shows that the worker freed its port when it ended.
        QCOMPARE(nPort, nFreePort);
        Movixa_FreePort(nPort);
    }
};

QTEST_MAIN(TstThumbWorker)
#include "tst_thumbworker.moc"
