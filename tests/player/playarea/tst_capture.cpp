// Snapshots and continuous capture on real recordings through the real playback engine: the
// pictures written are read back by their barcodes; names never replace a file; failing writes
// leave nothing behind; the pacing of a series over frames of known index and stamp.
#include "PlayWndHarness.h"

#include "ChildRun.h"
#include "ConCapList.h"
#include "ConCapThread.h"
#include "PictureFile.h"

#include "LanguageParser.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// An I420 picture whose barcode reads nIndex: black top band with white cells, grey below.
std::vector<char> BarcodeI420(int nIndex, int w, int h)
{
    // One luma plane and two quarter-size chroma planes give w * h * 3 / 2 bytes, 115200 for 320 x
    // 240. Filling all of them with 128 makes the picture mid grey without colour, so only the top
    // band needs drawing.
    std::vector<char> vec(size_t(w) * h * 3 / 2, char(128));
    // The division rounds down: 320 / 12 is 26, twelve cells cover 312 columns, and the last 8
    // columns give k = 12. The test k < 12 below keeps those black. Index 5 has bits 0 and 2 set,
    // so columns 0 to 25 and 52 to 77 are white. Twelve cells carry indices up to 4095.
    const int nCell = w / 12;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < w; ++x) {
            const int k = x / nCell;
            vec[size_t(y) * w + x] = (k < 12 && (nIndex >> k) & 1) ? char(235) : char(16);
        }
    }
    return vec;
}

// Wraps a picture in the engine's record without copying it: pBuf points into vecPic, which must
// stay alive and keep its size while the record is in use. The type is YV12 although the buffer is
// laid out as I420; the two differ only in the order of the chroma planes, and here both planes
// hold the same value.
MOVIXA_DISPLAY_INFO Record(std::vector<char>& vecPic, int w, int h, int nStamp)
{
    MOVIXA_DISPLAY_INFO st{};
    st.pBuf = vecPic.data();
    st.nBufLen = int(vecPic.size());
    st.nWidth = w;
    st.nHeight = h;
    st.nStamp = nStamp;
    st.nType = MOVIXA_T_YV12;
    return st;
}

// Picks up regular files whose names start with "picture", so the helper file "plain" and
// subfolders don't count. A folder that doesn't exist gives an empty list.
QStringList Pictures(const QString& strFolder)
{
    return QDir(strFolder).entryList(QStringList{QStringLiteral("picture*")}, QDir::Files, QDir::Name);
}

// The barcodes of every picture in the folder, lowest first.
QList<int> FolderBarcodes(const QString& strFolder)
{
    QList<int> list;
    for (const QString& strName : Pictures(strFolder)) {
        const QImage img(QDir(strFolder).filePath(strName));
        // A file that is no readable image counts as -1 instead of being skipped, so a damaged or
        // foreign file shows up in the comparisons.
        list << (img.isNull() ? -1 : BarcodeOfImage(img, img.height()));
    }
    // Sorting drops the order of writing. The comparisons therefore say which frames were taken,
    // not when each was written, and any -1 comes first.
    std::sort(list.begin(), list.end());
    return list;
}

// Anchored at both ends, so extra text around the name fails the match. The optional "_n" before
// the suffix is the number added when the plain name is already taken.
const QRegularExpression c_rePictureName(QStringLiteral("^picture\\d{8}_\\d{9}(_\\d+)?\\.(bmp|jpeg)$"));

} // namespace

// Each test gets a fresh worker thread from init() and builds its own windows with NewWnd(). The
// worker starts idle, which lets a test fill the queue and count it before Converted() sets the
// worker going.
class TstCapture : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dirHome;
    QTemporaryDir m_dirOut;
    // Parent of the windows below and so their owner; deleting it deletes them.
    CTestPlayArea* m_pArea = nullptr;
    CPlayWnd* m_pWnd = nullptr;
    CPlayWnd* m_pWnd2 = nullptr;
    CConCapThread* m_pThread = nullptr;
    // Never reset between tests, so a folder name isn't used twice and no test finds another's
    // pictures.
    int m_nFolder = 0;

    QString NewFolder()
    {
        const QString str = m_dirOut.filePath(QStringLiteral("f%1").arg(++m_nFolder));
        QDir().mkpath(str);
        return str;
    }

    // The first call makes the area, later calls add to it. Its 660 pixels take two windows of 320
    // side by side, at x = 0 and x = 330. The window gets the current worker here, so the worker
    // has to exist first and has to outlive the window.
    CPlayWnd* NewWnd(int nIndex, int x)
    {
        if (m_pArea == nullptr) {
            m_pArea = new CTestPlayArea();
            m_pArea->resize(660, 250);
        }
        CPlayWnd* pWnd = new CPlayWnd(nIndex, m_pArea);
        pWnd->setGeometry(x, 0, 320, 240);
        pWnd->SetConCapThread(m_pThread);
        m_pArea->show();
        return pWnd;
    }

    // Starting playback is not enough for a test to go on: the picture width stays unknown until
    // the engine has information on the file, so this waits up to 5 s for a width above zero.
    bool OpenAndPlay(CPlayWnd* pWnd, const char* pszFixture)
    {
        OpenInfo info;
        info.nMediaType = MEDIA_TYPE_FILE;
        info.strFilePath = Fixture(pszFixture);
        if (!pWnd->Open(&info) || !pWnd->PlayNotSync(false)) {
            return false;
        }
        PlayWndFileInfo fi;
        return QTest::qWaitFor([&]() { return pWnd->GetFileInfo(&fi) && fi.nPicWidth > 0; }, 5000);
    }

    // Brings the window to a known still picture. The steps depend on their order: pausing stops
    // the picture from moving on, the seek by frame number waits until the file's index is built,
    // and the barcode on screen then proves that the seek has arrived. The first step that fails
    // ends the chain with false.
    bool PausedOnFrame(CPlayWnd* pWnd, const char* pszFixture, unsigned int nFrame, int nPictureHeight = 240)
    {
        return OpenAndPlay(pWnd, pszFixture) && pWnd->Pause() &&
               QTest::qWaitFor([&]() { return pWnd->IsFileRefCreated(); }, 10000) && pWnd->SetFramePos(nFrame) &&
               QTest::qWaitFor([&]() { return ShownFrame(pWnd, nPictureHeight) == int(nFrame); }, 5000);
    }

    // Every queued job converted and the folder holding nCount pictures.
    bool Converted(const QString& strFolder, int nCount)
    {
        // Tests that queue by hand leave the worker stopped until here, so their queue counts
        // don't depend on timing.
        if (!m_pThread->isRunning()) {
            m_pThread->start();
        }
        // Both conditions are needed: an empty queue alone doesn't show that the last picture has
        // reached the disk. More than nCount pictures also pass, so callers that need an exact
        // number compare the folder's contents afterwards.
        return QTest::qWaitFor(
            [&]() { return m_pThread->GetQueuedCount() == 0 && Pictures(strFolder).size() >= nCount; }, 10000);
    }

private slots:
    void initTestCase()
    {
        // The tests compare the window's texts word for word, so the language has to be fixed
        // before the first of them runs.
        QVERIFY(UsePrivateHomeInEnglish(m_dirHome.path()));
        // The parent of the folders must let an unprivileged child reach them.
        QVERIFY(QFile::setPermissions(m_dirOut.path(), QFile::permissions(m_dirOut.path()) | QFileDevice::ExeOther |
                                                           QFileDevice::ReadOther));
    }

    void init()
    {
        m_pThread = new CConCapThread();
    }

    void cleanup()
    {
        // The order matters. The worker has to end before the windows and the thread object go,
        // because a QThread must not be destroyed while running, and the windows hold a pointer to
        // the worker, so they go before it. For a worker that was never started, wait() returns at
        // once.
        m_pThread->Stop();
        m_pThread->wait();
        delete m_pArea;
        m_pArea = nullptr;
        // The area has just deleted both windows, so these pointers would dangle.
        m_pWnd = m_pWnd2 = nullptr;
        delete m_pThread;
        m_pThread = nullptr;
    }

    // A snapshot decodes back to the picture shown, under the picture's name, with the saved path
    // on screen.
    void snapshotIsThePictureShown_data()
    {
        // Save type 0 writes bmp and 1 writes jpeg. The subfolders don't exist beforehand, so the
        // snapshot has to make them, two levels deep for "not/yet". 702 x 578 has no side
        // divisible by 16, which shows up mistakes in handling row lengths.
        QTest::addColumn<QString>("strFixture");
        QTest::addColumn<int>("nSaveType");
        QTest::addColumn<int>("nFrame");
        QTest::addColumn<int>("nHeight");
        QTest::addColumn<QString>("strSuffix");
        QTest::addColumn<QString>("strSub");
        QTest::newRow("bmp 320x240") << "h264_gop50.mp4" << 0 << 37 << 240 << ".bmp" << "not/yet";
        QTest::newRow("jpeg 320x240") << "h264_gop50.mp4" << 1 << 123 << 240 << ".jpeg" << "not/yet";
        QTest::newRow("bmp 704x576") << "h264_704x576.mp4" << 0 << 41 << 576 << ".bmp" << "not/yet";
        QTest::newRow("jpeg 704x576") << "h264_704x576.mp4" << 1 << 66 << 576 << ".jpeg" << "not/yet";
        QTest::newRow("bmp 702x578") << "h264_702x578.mp4" << 0 << 17 << 578 << ".bmp" << "odd";
        QTest::newRow("jpeg, Chinese folder") << "h264_gop50.mp4" << 1 << 88 << 240 << ".jpeg" << "抓图 2";
    }
    void snapshotIsThePictureShown()
    {
        QFETCH(QString, strFixture);
        QFETCH(int, nSaveType);
        QFETCH(int, nFrame);
        QFETCH(int, nHeight);
        QFETCH(QString, strSuffix);
        QFETCH(QString, strSub);
        m_pWnd = NewWnd(0, 0);
        QVERIFY(PausedOnFrame(m_pWnd, strFixture.toUtf8().constData(), unsigned(nFrame), nHeight));
        const QString strFolder = NewFolder() + QLatin1Char('/') + strSub;
        // CapPicWithInfo() and CapPic() return 1 for a picture written, 0 when there is no picture
        // to take and 3 when writing fails, as the tests below check.
        QCOMPARE(m_pWnd->CapPicWithInfo(nSaveType, strFolder), 1);
        const QStringList list = Pictures(strFolder);
        QCOMPARE(list.size(), 1);
        QVERIFY2(c_rePictureName.match(list.first()).hasMatch(), qPrintable(list.first()));
        QVERIFY(list.first().endsWith(strSuffix));
        const QString strPath = QDir(strFolder).filePath(list.first());
        const QImage img(strPath);
        QVERIFY(!img.isNull());
        // The table carries only the height, and the width follows from it: 240 means 320, 576
        // means 704, and the remaining case is 702.
        QCOMPARE(img.size(), QSize(nHeight == 240 ? 320 : (nHeight == 576 ? 704 : 702), nHeight));
        QCOMPARE(BarcodeOfImage(img, img.height()), nFrame);
        QCOMPARE(m_pWnd->GetDisplayInfo(), QStringLiteral("Capture succeeded. : ") + strPath);
        // The result as the user sees it, on the still picture: yellow text over the red bar.
        QTRY_VERIFY(YellowPixels(ShownPicture(m_pWnd), QRect(0, 16, 40, 40)) > 10);
        // Keeps a grab of the window for looking at later. The variable has to be set: when it is
        // empty the path becomes "/playarea" at the root of the file system.
        const QString strDir = qEnvironmentVariable("ZEN_OUTPUT_DIR") + QStringLiteral("/playarea");
        QVERIFY(QDir().mkpath(strDir));
        // The height is raised by one for subfolders that don't start with "n", so that rows of
        // equal format and height don't overwrite each other: the Chinese folder row saves
        // snapshot_jpeg_241.png beside snapshot_jpeg_240.png.
        QVERIFY(m_pWnd->grab().save(
            strDir + QStringLiteral("/snapshot_%1_%2.png").arg(strSuffix.mid(1)).arg(nHeight + (strSub.startsWith(QLatin1Char('n')) ? 0 : 1))));
    }

    // A press on the saved path's text shows that picture in its folder; after a failed snapshot
    // the text leads nowhere.
    void savedPathOpensFolder()
    {
        m_pWnd = NewWnd(0, 0);
        QStringList listShown;
        // Replaces the step that would open a file manager; the test records the path it is given
        // and reports success.
        m_pWnd->m_fnShowInFolder = [&](const QString& strPath) {
            listShown << strPath;
            return true;
        };
        QVERIFY(PausedOnFrame(m_pWnd, "h264_gop50.mp4", 5));
        QString strFolder = NewFolder();
        QCOMPARE(m_pWnd->CapPicWithInfo(1, strFolder), 1);
        const QString strSaved = QDir(strFolder).filePath(Pictures(strFolder).value(0));
        // The click below lands at y = 4, so the text must have been given its height first.
        QTRY_VERIFY(m_pWnd->GetDisplayInfoHeight() > 0);
        QTest::mouseClick(m_pWnd, Qt::LeftButton, Qt::NoModifier, QPoint(20, 4));
        QCOMPARE(listShown, QStringList{strSaved});
        // Opening the file for writing creates it. A regular file can't contain a folder, so the
        // path below it can't be made, whatever rights the user has.
        QFile f(QDir(strFolder).filePath(QStringLiteral("plain")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(m_pWnd->CapPicWithInfo(1, f.fileName() + QStringLiteral("/x")), 3);
        QTest::mouseClick(m_pWnd, Qt::LeftButton, Qt::NoModifier, QPoint(20, 4));
        // Still one entry: the second click added nothing, so the path of the earlier success is
        // no longer linked to the text.
        QCOMPARE(listShown.size(), 1);
    }

    // The results in Chinese, as the user sees them.
    void textsInChinese()
    {
        // The parser is one object for the whole process. The texts are therefore collected first
        // and compared only after English is loaded again, because a failing QCOMPARE leaves the
        // function at once and would leave later tests in Chinese.
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_CHINESE_SIMPLIFIED));
        m_pWnd = NewWnd(0, 0);
        QVERIFY(PausedOnFrame(m_pWnd, "h264_704x576.mp4", 30, 576));
        const QString strFolder = NewFolder();
        const int nResult = m_pWnd->CapPicWithInfo(1, strFolder);
        const QString strSaved = QDir(strFolder).filePath(Pictures(strFolder).value(0));
        const QString strText = m_pWnd->GetDisplayInfo();
        QTRY_VERIFY(YellowPixels(ShownPicture(m_pWnd), QRect(0, 16, 40, 40)) > 10);
        const QString strDir = qEnvironmentVariable("ZEN_OUTPUT_DIR") + QStringLiteral("/playarea");
        QVERIFY(QDir().mkpath(strDir));
        QVERIFY(m_pWnd->grab().save(strDir + QStringLiteral("/snapshot_zh.png")));
        QVERIFY(m_pWnd->ConCapPic(true, 1, 1, 5, strFolder, 1));
        const QString strOn = m_pWnd->GetDisplayInfo();
        QVERIFY(m_pWnd->ConCapPic(false, 1, 1, 5, strFolder, 1));
        const QString strOff = m_pWnd->GetDisplayInfo();
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
        QCOMPARE(nResult, 1);
        QCOMPARE(strText, QStringLiteral("抓图成功。 : ") + strSaved);
        QCOMPARE(strOn, QStringLiteral("正在连续抓图，请注意磁盘空间！"));
        QCOMPARE(strOff, QStringLiteral("连续抓图完成。"));
    }

    // A window neither playing nor paused takes no snapshot and shows nothing.
    void snapshotNeedsAPicture()
    {
        m_pWnd = NewWnd(0, 0);
        const QString strFolder = NewFolder();
        // Checked twice, before a file was ever opened and after playback was stopped. Neither
        // attempt may leave a text or a file.
        QCOMPARE(m_pWnd->CapPicWithInfo(1, strFolder), 0);
        QVERIFY(OpenAndPlay(m_pWnd, "h264_gop50.mp4"));
        QVERIFY(m_pWnd->Stop());
        QCOMPARE(m_pWnd->CapPicWithInfo(1, strFolder), 0);
        QCOMPARE(m_pWnd->GetDisplayInfo(), QString());
        QVERIFY(Pictures(strFolder).isEmpty());
    }

    // Pictures under every name the next seconds can give: the snapshot gets a name of its own and
    // each of them stays as it was.
    void snapshotNeverReplacesAFile()
    {
        m_pWnd = NewWnd(0, 0);
        QVERIFY(PausedOnFrame(m_pWnd, "h264_gop50.mp4", 12));
        const QString strFolder = NewFolder();
        const QDateTime dtStart = QDateTime::currentDateTime();
        // Takes one name for each millisecond of the next four seconds, with the millisecond as
        // the content, so that any file replaced later can be told by what it holds.
        for (int ms = 0; ms < 4000; ++ms) {
            QFile f(CPictureFile::MakePath(strFolder, dtStart.addMSecs(ms), 1));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::number(ms));
        }
        QString strSaved;
        QCOMPARE(m_pWnd->CapPic(1, strFolder, &strSaved), 1);
        // Checks the test's own premise: past the four seconds the snapshot could have found a
        // free name, and the "_1" expected below would prove nothing.
        QVERIFY(QDateTime::currentDateTime() < dtStart.addMSecs(4000));
        QVERIFY2(strSaved.endsWith(QStringLiteral("_1.jpeg")), qPrintable(strSaved));
        QCOMPARE(BarcodeOfImage(QImage(strSaved), 240), 12);
        // The 4000 files made above and the one snapshot.
        QCOMPARE(Pictures(strFolder).size(), 4001);
        for (int ms = 0; ms < 4000; ++ms) {
            QFile f(CPictureFile::MakePath(strFolder, dtStart.addMSecs(ms), 1));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray::number(ms));
        }
    }

    // Jobs that all ask for one name become that many files; the file that had the name stays.
    void seriesNeverReplacesAFile()
    {
        const QString strFolder = NewFolder() + QStringLiteral("/连续抓图");
        QVERIFY(QDir().mkpath(strFolder));
        const QString strPath = CPictureFile::MakePath(strFolder, QDateTime::currentDateTime(), 1);
        QFile f(strPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("an earlier picture");
        f.close();
        std::vector<char> vecPic = BarcodeI420(5, 320, 240);
        MOVIXA_DISPLAY_INFO st = Record(vecPic, 320, 240, 0);
        // The worker isn't running yet, so all six jobs are queued with the same path before the
        // first of them is written. None can get a different name from the clock.
        for (int i = 0; i < 6; ++i) {
            QVERIFY(m_pThread->AddConCapData(&st, strPath, 1, 0));
        }
        QVERIFY(Converted(strFolder, 7));
        QCOMPARE(Pictures(strFolder).size(), 7);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("an earlier picture"));
        // The -1 is the earlier file, which holds text and no image; the six pictures all show
        // index 5.
        QCOMPARE(FolderBarcodes(strFolder), (QList<int>{-1, 5, 5, 5, 5, 5, 5}));
    }

    // A write that fails reports it and leaves no picture: a folder that cannot be made, one the
    // user may not write, a disk that fills up during the write (a file-size limit).
    void failingSnapshotLeavesNoFile_data()
    {
        // bChild runs the snapshot in a process of its own, which bDropRoot and llMaxFileBytes
        // then restrict; -1 stands in the rows that don't test the size. 320 x 240 at 24 bits a
        // pixel is 230400 bytes, well past the bmp row's limit of 100000.
        QTest::addColumn<int>("nSaveType");
        QTest::addColumn<bool>("bChild");
        QTest::addColumn<bool>("bDropRoot");
        QTest::addColumn<long long>("llMaxFileBytes");
        QTest::newRow("folder under a regular file") << 1 << false << false << -1LL;
        QTest::newRow("folder not writable") << 1 << true << true << -1LL;
        QTest::newRow("jpeg beyond the size limit") << 1 << true << false << 4000LL;
        QTest::newRow("bmp beyond the size limit") << 0 << true << false << 100000LL;
    }
    void failingSnapshotLeavesNoFile()
    {
        QFETCH(int, nSaveType);
        QFETCH(bool, bChild);
        QFETCH(bool, bDropRoot);
        QFETCH(long long, llMaxFileBytes);
        m_pWnd = NewWnd(0, 0);
        QVERIFY(PausedOnFrame(m_pWnd, "h264_gop50.mp4", 20));
        QString strFolder = NewFolder();
        // Remembers the real folder, because strFolder may be moved below a regular file, where
        // nothing could be listed.
        QString strLook = strFolder;
        if (!bChild) {
            QFile f(QDir(strFolder).filePath(QStringLiteral("plain")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            strFolder = f.fileName() + QStringLiteral("/pictures");
        }
        int nResult = -1;
        // A file-size limit and the loss of root rights hold for a whole process, so they are
        // applied in a child and the test keeps its own rights. CapPic() is used because its
        // result comes back as the child's result, while a text set there would not reach this
        // window.
        if (bChild) {
            ChildLimits limits;
            limits.bDropRoot = bDropRoot;
            limits.llMaxFileBytes = llMaxFileBytes;
            CPlayWnd* pWnd = m_pWnd;
            nResult = RunInChild([pWnd, nSaveType, strFolder]() { return pWnd->CapPic(nSaveType, strFolder, nullptr); },
                                 limits);
        } else {
            nResult = m_pWnd->CapPicWithInfo(nSaveType, strFolder);
            QCOMPARE(m_pWnd->GetDisplayInfo(), QStringLiteral("Failed to write the file."));
        }
        QCOMPARE(nResult, 3);
        QVERIFY(Pictures(strLook).isEmpty());
        // The same window writes there when nothing stands in the way.
        if (bChild) {
            // The same call without the limits has to succeed. That ties the failure above to the
            // limits and not to the window, the folder or the picture.
            QCOMPARE(m_pWnd->CapPic(nSaveType, strFolder, nullptr), 1);
            QCOMPARE(Pictures(strLook).size(), 1);
        }
    }

    // The worker's conversion that fails on a full disk leaves no file and ends the series.
    void failingConversionLeavesNoFile()
    {
        const QString strFolder = NewFolder();
        // Code 7 comes back only when ConvertJob() returned an empty path, its sign of failure. A
        // child that ended in another way is thus not mistaken for the expected result. The limit
        // of 50000 bytes is below the bmp's size.
        const int nCode = RunInChild(
            [strFolder]() {
                std::vector<char> vecPic = BarcodeI420(9, 320, 240);
                ConCapJob job;
                job.stDisplayInfo = Record(vecPic, 320, 240, 0);
                job.strFilePath = CPictureFile::MakePath(strFolder, QDateTime::currentDateTime(), 0);
                job.nSaveType = 0;
                return CConCapThread::ConvertJob(&job).isEmpty() ? 7 : 0;
            },
            ChildLimits{false, 50000});
        QCOMPARE(nCode, 7);
        QVERIFY(Pictures(strFolder).isEmpty());
    }

    // The pacing of a series over frames of known index and stamp, queued while the worker waits:
    // the pictures then written carry exactly the indices taken.
    void seriesPacing_data()
    {
        // Mode 1 counts the gap in frames, mode 0 in seconds. Stamps are in milliseconds, and
        // listTaken holds positions in listStamps, which are also the barcodes of the pictures.
        QTest::addColumn<int>("nMode");
        QTest::addColumn<int>("nGap");
        QTest::addColumn<int>("nMax");
        QTest::addColumn<QList<int>>("listStamps");
        QTest::addColumn<QList<int>>("listTaken");
        QTest::addColumn<bool>("bRunningAfter");
        // Evenly spaced stamps: stamps(0, 4, 40) gives 0, 40, 80, 120, which is 25 frames a
        // second. A negative step stands for reverse play.
        auto stamps = [](int nFirst, int nCount, int nStep) {
            QList<int> l;
            for (int i = 0; i < nCount; ++i) {
                l << nFirst + i * nStep;
            }
            return l;
        };
        // By frames, the first one is taken and then each third: 0, 3, up to 18 of the frames 0 to
        // 19. Gaps 0 and 1 both take every frame, as the next two rows show.
        QTest::newRow("frame gap 3") << 1 << 3 << 100 << stamps(0, 20, 40) << QList<int>{0, 3, 6, 9, 12, 15, 18} << true;
        QTest::newRow("frame gap 0") << 1 << 0 << 100 << stamps(0, 6, 40) << QList<int>{0, 1, 2, 3, 4, 5} << true;
        QTest::newRow("frame gap 1") << 1 << 1 << 100 << stamps(0, 4, 40) << QList<int>{0, 1, 2, 3} << true;
        // Frame 6 is the third picture, which reaches the maximum. The series ends there and the
        // other 13 frames are refused.
        QTest::newRow("frame gap 3 up to 3") << 1 << 3 << 3 << stamps(0, 20, 40) << QList<int>{0, 3, 6} << false;
        QTest::newRow("frame gap 0 up to 5") << 1 << 0 << 5 << stamps(0, 10, 40) << QList<int>{0, 1, 2, 3, 4} << false;
        // By time, a frame is due once its stamp is the full gap away from the last one taken,
        // counting from 0 at the start. Two seconds are 50 steps of 40 ms, so frame 0 is not taken
        // and frame 50 at 2000 ms is.
        QTest::newRow("time gap 2") << 0 << 2 << 100 << stamps(0, 151, 40) << QList<int>{50, 100, 150} << true;
        // The distance counts in both directions. Stamp 8000 is already more than a second from 0,
        // so frame 0 is taken, then each 25th frame down to stamp 0 at position 200.
        QTest::newRow("time gap 1 reverse") << 0 << 1 << 100 << stamps(8000, 201, -40)
                                            << QList<int>{0, 25, 50, 75, 100, 125, 150, 175, 200} << true;
        // Frame 75 is taken at 3000 ms. The jump to 1500 is 1500 ms away, so 76 is taken; 1540 is
        // only 40 ms on, so 77 is not; 500 lies 1000 ms before 1500, so 78 is.
        QTest::newRow("time gap 1 seek back") << 0 << 1 << 100 << (stamps(0, 76, 40) << 1500 << 1540 << 500)
                                              << QList<int>{25, 50, 75, 76, 78} << true;
    }
    void seriesPacing()
    {
        QFETCH(int, nMode);
        QFETCH(int, nGap);
        QFETCH(int, nMax);
        QFETCH(QList<int>, listStamps);
        QFETCH(QList<int>, listTaken);
        QFETCH(bool, bRunningAfter);
        m_pWnd = NewWnd(0, 0);
        // Paused, the window shows no new frames of its own, so the series sees just the ones
        // posted below.
        QVERIFY(PausedOnFrame(m_pWnd, "h264_gop50.mp4", 199));
        const QString strFolder = NewFolder();
        // After the switch come the mode, the gap, the maximum number of pictures, the folder and
        // the save type.
        QVERIFY(m_pWnd->ConCapPic(true, nMode, nGap, nMax, strFolder, 1));
        QVERIFY(m_pWnd->IsConCapPicRunning());
        QCOMPARE(m_pWnd->GetDisplayInfo(), QStringLiteral("Continuous capturing,please note the disk space!"));
        QList<int> listQueued;
        for (int i = 0; i < listStamps.size(); ++i) {
            // The buffer is gone at the end of each round, long before the worker starts. The
            // right barcodes at the end therefore also show that posting copies the picture.
            std::vector<char> vecPic = BarcodeI420(i, 320, 240);
            MOVIXA_DISPLAY_INFO st = Record(vecPic, 320, 240, listStamps.at(i));
            if (m_pWnd->PostConCapData(&st)) {
                listQueued << i;
            }
        }
        QCOMPARE(listQueued, listTaken);
        // Has to be checked before Converted() starts the worker and empties the queue.
        QCOMPARE(m_pThread->GetQueuedCount(), listTaken.size());
        QCOMPARE(m_pWnd->IsConCapPicRunning(), bRunningAfter);
        if (!bRunningAfter) {
            QCOMPARE(m_pWnd->GetDisplayInfo(), QStringLiteral("Continuous shooting completed."));
        }
        QVERIFY(Converted(strFolder, listTaken.size()));
        QCOMPARE(FolderBarcodes(strFolder), listTaken);
    }

    // Settings a series refuses, leaving the window as it was.
    void seriesRefusals_data()
    {
        QTest::addColumn<int>("nMode");
        QTest::addColumn<int>("nGap");
        QTest::addColumn<int>("nMax");
        QTest::addColumn<QString>("strFolder");
        QTest::addColumn<int>("nSaveType");
        // Each row spoils one setting and keeps the others valid, so a refusal can come only from
        // the setting named.
        QTest::newRow("mode 2") << 2 << 1 << 10 << "x" << 1;
        QTest::newRow("save type 2") << 1 << 1 << 10 << "x" << 2;
        QTest::newRow("gap -1") << 1 << -1 << 10 << "x" << 1;
        QTest::newRow("maximum 0") << 1 << 1 << 0 << "x" << 1;
        QTest::newRow("empty folder") << 1 << 1 << 10 << "" << 1;
    }
    void seriesRefusals()
    {
        QFETCH(int, nMode);
        QFETCH(int, nGap);
        QFETCH(int, nMax);
        QFETCH(QString, strFolder);
        QFETCH(int, nSaveType);
        m_pWnd = NewWnd(0, 0);
        QVERIFY(!m_pWnd->ConCapPic(true, 1, 1, 10, NewFolder(), 1));   // closed
        QVERIFY(PausedOnFrame(m_pWnd, "h264_gop50.mp4", 3));
        const QString strShown = m_pWnd->GetDisplayInfo();
        // The "x" only marks a row with a usable folder and is replaced by a real one; just the
        // empty name is passed on as it is.
        QVERIFY(!m_pWnd->ConCapPic(true, nMode, nGap, nMax, strFolder.isEmpty() ? strFolder : NewFolder(), nSaveType));
        QVERIFY(!m_pWnd->IsConCapPicRunning());
        QCOMPARE(m_pWnd->GetDisplayInfo(), strShown);
    }

    // Pictures larger than the ring end the series with the failure text; a ring full of frames
    // the worker has not converted yet drops the next frame and takes frames again once it has.
    void seriesRingLimits()
    {
        m_pWnd = NewWnd(0, 0);
        QVERIFY(PausedOnFrame(m_pWnd, "h264_gop50.mp4", 199));
        const QString strFolder = NewFolder();
        QVERIFY(m_pWnd->ConCapPic(true, 1, 0, 1000, strFolder, 1));
        // 10 MiB hold 91 frames of 320 x 240.
        int nQueued = 0;
        // A frame takes 115200 bytes, and 10485760 / 115200 is 91.02. With the worker stopped
        // nothing is freed, so the 92nd frame finds no room. It is dropped, but the series goes
        // on.
        for (int i = 0; i < 92; ++i) {
            std::vector<char> vecPic = BarcodeI420(i, 320, 240);
            MOVIXA_DISPLAY_INFO st = Record(vecPic, 320, 240, i * 40);
            nQueued += m_pWnd->PostConCapData(&st) ? 1 : 0;
        }
        QCOMPARE(nQueued, 91);
        QVERIFY(m_pWnd->IsConCapPicRunning());
        QVERIFY(Converted(strFolder, 91));
        std::vector<char> vecPic = BarcodeI420(200, 320, 240);
        MOVIXA_DISPLAY_INFO st = Record(vecPic, 320, 240, 0);
        QVERIFY(m_pWnd->PostConCapData(&st));
        QVERIFY(Converted(strFolder, 92));
        // The list is sorted, so the frame taken after the ring was emptied comes last: 200 is
        // above all the earlier indices.
        QCOMPARE(FolderBarcodes(strFolder).last(), 200);
        // 3840 x 2176 is 12533760 bytes: beyond the ring.
        std::vector<char> vecBig = BarcodeI420(201, 3840, 2176);
        // A full ring is a passing state, but this picture would not fit even into an empty one.
        // Waiting can't help, so the series ends instead of dropping frame after frame.
        MOVIXA_DISPLAY_INFO stBig = Record(vecBig, 3840, 2176, 40);
        QVERIFY(!m_pWnd->PostConCapData(&stBig));
        QVERIFY(!m_pWnd->IsConCapPicRunning());
        QCOMPARE(m_pWnd->GetDisplayInfo(), QStringLiteral("Capture failed."));
    }

    // Pictures that grow during a series start again at the front of the ring when they no longer
    // fit behind the last one, rather than being dropped from then on.
    void seriesPicturesGrow()
    {
        m_pWnd = NewWnd(0, 0);
        QVERIFY(PausedOnFrame(m_pWnd, "h264_gop50.mp4", 199));
        const QString strFolder = NewFolder();
        QVERIFY(m_pWnd->ConCapPic(true, 1, 0, 1000, strFolder, 1));
        // 88 frames fill 10137600 of the 10485760 bytes and leave 348160 at the end. A 640 x 480
        // picture needs 460800, so the next one can't go behind them.
        for (int i = 0; i < 88; ++i) {
            std::vector<char> vecPic = BarcodeI420(i, 320, 240);
            MOVIXA_DISPLAY_INFO st = Record(vecPic, 320, 240, i * 40);
            QVERIFY(m_pWnd->PostConCapData(&st));
        }
        // The front of the ring is free again only when the worker has converted the frames lying
        // there, so this wait has to come before the larger pictures.
        QVERIFY(Converted(strFolder, 88));
        for (int i = 0; i < 3; ++i) {
            std::vector<char> vecPic = BarcodeI420(300 + i, 640, 480);
            MOVIXA_DISPLAY_INFO st = Record(vecPic, 640, 480, 4000 + i * 40);
            QVERIFY(m_pWnd->PostConCapData(&st));
        }
        QVERIFY(Converted(strFolder, 91));
        // Skips the 88 small pictures, whose indices 0 to 87 sort first.
        QCOMPARE(FolderBarcodes(strFolder).mid(88), (QList<int>{300, 301, 302}));
        QVERIFY(m_pWnd->IsConCapPicRunning());
    }

    // Records the worker will not convert, and the list's own rules.
    void jobListRules()
    {
        CConCapList list;
        QVERIFY(!list.AddNode(nullptr));
        ConCapJob* pTaken = nullptr;
        QVERIFY(!list.TakeFirstNode(&pTaken));
        // Jobs 0, 2 and 4 belong to window 0, jobs 1 and 3 to window 1.
        for (int i = 0; i < 5; ++i) {
            ConCapJob* pJob = new ConCapJob;
            pJob->nSubWndIndex = i % 2;
            pJob->strFilePath = QString::number(i);
            QVERIFY(list.AddNode(pJob));
        }
        CDebugLines lines;
        QVERIFY(list.DelNodeByWndIndex(1));
        // Deleting by window logs one line for each job it removes, here jobs 1 and 3. The three
        // others stay in their order.
        QCOMPARE(lines.Count(QStringLiteral("CConCapList::DelNodeByWndIndex nWndIndex=1")), 2);
        QCOMPARE(list.GetCount(), 3);
        QVERIFY(list.TakeFirstNode(&pTaken));
        QCOMPARE(pTaken->strFilePath, QStringLiteral("0"));
        // Taking a job removes it from the list and hands it to the caller, who deletes it.
        // DelNode() can't find it any more, and the check has to come before the delete while the
        // pointer is still valid.
        QVERIFY(!list.DelNode(pTaken));
        delete pTaken;
        QVERIFY(list.TakeFirstNode(&pTaken));
        QCOMPARE(pTaken->strFilePath, QStringLiteral("2"));
        delete pTaken;
        QCOMPARE(list.GetCount(), 1);

        QVERIFY(!m_pThread->AddConCapData(nullptr, QStringLiteral("x"), 1, 0));
        std::vector<char> vecPic = BarcodeI420(1, 320, 240);
        ConCapJob job;
        job.strFilePath = QDir(NewFolder()).filePath(QStringLiteral("p.jpeg"));
        job.stDisplayInfo = Record(vecPic, 320, 240, 0);
        // From here one value at a time is wrong, and the record is renewed before the next case.
        // ConvertJob() answers each with an empty path.
        job.stDisplayInfo.nType = 4;
        QVERIFY(CConCapThread::ConvertJob(&job).isEmpty());
        job.stDisplayInfo = Record(vecPic, 320, 240, 0);
        // 115199 bytes for a picture that needs 115200: converting it would read past the end of
        // the buffer.
        job.stDisplayInfo.nBufLen -= 1;
        QVERIFY(CConCapThread::ConvertJob(&job).isEmpty());
        job.stDisplayInfo = Record(vecPic, 320, 240, 0);
        job.nSaveType = 2;
        QVERIFY(CConCapThread::ConvertJob(&job).isEmpty());
        job.nSaveType = 1;
        // The same job with all values right is written under exactly the name asked for, so the
        // refusals before it left no file in the way.
        QCOMPARE(CConCapThread::ConvertJob(&job), job.strFilePath);
    }

    // A real series by frame gap 3 while playing: pictures 1, 4, 7, ... of the shown sequence,
    // up to the maximum, then the completion text.
    void playingSeriesByFrame()
    {
        m_pWnd = NewWnd(0, 0);
        m_pThread->start();
        QVERIFY(PausedOnFrame(m_pWnd, "h264_gop50.mp4", 10));
        const QString strFolder = NewFolder();
        QSignalSpy spyCtrl(m_pWnd, &CPlayWnd::Sig_UpdateCtrlStatus);
        // Started while the picture still stands on frame 10, so that the series begins at a known
        // place once playback runs.
        QVERIFY(m_pWnd->ConCapPic(true, 1, 3, 5, strFolder, 1));
        QVERIFY(m_pWnd->PlayNotSync(false));
        QVERIFY(QTest::qWaitFor([&]() { return !m_pWnd->IsConCapPicRunning(); }, 10000));
        QVERIFY(Converted(strFolder, 5));
        // Gives surplus pictures time to appear; without the pause, a series running past its
        // maximum could still be counted as 5.
        QTest::qWait(300);
        const QList<int> list = FolderBarcodes(strFolder);
        QCOMPARE(list.size(), 5);
        // The first picture can be the standing frame or one shown just after it, so a small range
        // is allowed. The distances between the pictures are exact.
        QVERIFY2(list.first() >= 10 && list.first() <= 12, qPrintable(QString::number(list.first())));
        for (int i = 1; i < list.size(); ++i) {
            QCOMPARE(list.at(i) - list.at(i - 1), 3);
        }
        QCOMPARE(m_pWnd->GetDisplayInfo(), QStringLiteral("Continuous shooting completed."));
        QVERIFY(spyCtrl.count() >= 1);
    }

    // A real series by time in reverse play: one picture a second going back.
    void playingSeriesByTimeInReverse()
    {
        m_pWnd = NewWnd(0, 0);
        m_pThread->start();
        QVERIFY(PausedOnFrame(m_pWnd, "h264_gop50.mp4", 150));
        const QString strFolder = NewFolder();
        QVERIFY(m_pWnd->BackPlay(true));
        QVERIFY(m_pWnd->ConCapPic(true, 0, 1, 3, strFolder, 0));
        QVERIFY(m_pWnd->PlayNotSync(false));
        QVERIFY(QTest::qWaitFor([&]() { return !m_pWnd->IsConCapPicRunning(); }, 10000));
        QVERIFY(Converted(strFolder, 3));
        const QList<int> list = FolderBarcodes(strFolder);
        QCOMPARE(list.size(), 3);
        // In reverse the first picture taken has the highest index and so comes last in the sorted
        // list. One second is 25 frames, for example 150, 125 and 100.
        QVERIFY2(list.last() >= 145 && list.last() <= 150, qPrintable(QString::number(list.last())));
        QCOMPARE(list.at(2) - list.at(1), 25);
        QCOMPARE(list.at(1) - list.at(0), 25);
    }

    // Two windows share the worker; a failure in one ends only its own series.
    void failureEndsOnlyItsWindow()
    {
        m_pWnd = NewWnd(0, 0);
        m_pWnd2 = NewWnd(1, 330);
        // The area is the receiver, so the call reaches the window in the test's thread and not in
        // the worker's, and the connection ends when cleanup() deletes the area.
        connect(m_pThread, &CConCapThread::Sig_ConCapPicFail, m_pArea, [&](int nIndex) {
            (nIndex == 0 ? m_pWnd : m_pWnd2)->ConCapPicFail();
        });
        m_pThread->start();
        QVERIFY(PausedOnFrame(m_pWnd, "h264_gop50.mp4", 0));
        QVERIFY(PausedOnFrame(m_pWnd2, "h264_gop50.mp4", 0));
        const QString strGood = NewFolder();
        QFile f(QDir(NewFolder()).filePath(QStringLiteral("plain")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The folder lies below a regular file, so the worker fails on this window's first
        // picture. The series itself still starts, because only the worker finds that out.
        QVERIFY(m_pWnd->ConCapPic(true, 1, 2, 50, f.fileName() + QStringLiteral("/sub"), 1));
        QVERIFY(m_pWnd2->ConCapPic(true, 1, 2, 8, strGood, 1));
        QSignalSpy spyCtrl(m_pWnd, &CPlayWnd::Sig_UpdateCtrlStatus);
        QVERIFY(m_pWnd->PlayNotSync(false));
        QVERIFY(m_pWnd2->PlayNotSync(false));
        // Waiting this way keeps the event loop running, which the worker's failure signal needs
        // to be delivered.
        QVERIFY(QTest::qWaitFor([&]() { return !m_pWnd->IsConCapPicRunning(); }, 10000));
        QCOMPARE(m_pWnd->GetDisplayInfo(), QStringLiteral("Capture failed."));
        QVERIFY(spyCtrl.count() >= 1);
        QVERIFY(QTest::qWaitFor([&]() { return !m_pWnd2->IsConCapPicRunning(); }, 10000));
        QVERIFY(Converted(strGood, 8));
        // Exactly 8: the other window's failure neither took jobs from this series nor added any.
        QCOMPARE(Pictures(strGood).size(), 8);
        QCOMPARE(m_pWnd2->GetDisplayInfo(), QStringLiteral("Continuous shooting completed."));
    }

    // Switching off: the completion text; the jobs queued before are still written.
    void switchingOffKeepsQueuedJobs()
    {
        m_pWnd = NewWnd(0, 0);
        QVERIFY(PausedOnFrame(m_pWnd, "h264_gop50.mp4", 199));
        const QString strFolder = NewFolder();
        QVERIFY(m_pWnd->ConCapPic(true, 1, 0, 100, strFolder, 0));
        for (int i = 0; i < 4; ++i) {
            std::vector<char> vecPic = BarcodeI420(i + 40, 320, 240);
            MOVIXA_DISPLAY_INFO st = Record(vecPic, 320, 240, i * 40);
            QVERIFY(m_pWnd->PostConCapData(&st));
        }
        // The worker hasn't run yet, so all four jobs are still queued at this point. Switching
        // off only stops new frames from being taken.
        QVERIFY(m_pWnd->ConCapPic(false, 1, 0, 100, strFolder, 0));
        QVERIFY(!m_pWnd->IsConCapPicRunning());
        QCOMPARE(m_pWnd->GetDisplayInfo(), QStringLiteral("Continuous shooting completed."));
        std::vector<char> vecPic = BarcodeI420(99, 320, 240);
        MOVIXA_DISPLAY_INFO st = Record(vecPic, 320, 240, 400);
        // Index 99 is refused now that the series is off, and it has to be missing from the folder
        // below.
        QVERIFY(!m_pWnd->PostConCapData(&st));
        QVERIFY(Converted(strFolder, 4));
        QCOMPARE(FolderBarcodes(strFolder), (QList<int>{40, 41, 42, 43}));
    }
};

QTEST_MAIN(TstCapture)
#include "tst_capture.moc"
