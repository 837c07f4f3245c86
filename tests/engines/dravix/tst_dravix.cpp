// Dravix on the real fixtures: opening every container, frame-exact seeks and steps, file end,
// recorded time, encrypted recordings, snapshots, broken files and the render sink.
#include "DravixTestUtil.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <QtTest>

#include <cstring>
#include <thread>
#include <vector>

// Runs the Dravix playback interface against recorded fixtures and compares what arrives through
// its callbacks with expected pictures, times and error codes. A test opens a file on a
// CPortGuard, whose CRecorder is filled by the display and decode callbacks below, then waits on
// the recorder's counters or its last barcode. Pictures are identified by the barcode painted into
// them, so a seek is judged by the pixels shown and not by the number the engine reports. Recorder
// lists are shared with the callbacks and are read under the recorder's mutex, while the counters
// are atomic.
void RecDisplay(MOVIXA_DISPLAY_INFO* p)
{
    CRecorder* r = static_cast<CRecorder*>(p->nUser);
    if (r == nullptr) {
        return;
    }
    RecordShownPicture(*r, *p);
    // The counter goes up after RecordShownPicture has stored the picture and released the mutex.
    // A test that sees nDisplayed above 0 can therefore lock and call vecShown.first() without
    // meeting an empty list.
    ++r->nDisplayed;
    // The delay runs without the mutex, so a slow callback does not hold up a test that reads the
    // recorder.
    if (r->nSleepMs > 0) {
        QThread::msleep(unsigned(r->nSleepMs.load()));
    }
}

// Counts a decode report that carries frame info, but reads a barcode only from a buffer that has
// the size of a whole I420 picture.
void RecDecode(int, const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pInfo, void* pUser, int)
{
    CRecorder* r = static_cast<CRecorder*>(pUser);
    if (r == nullptr || pInfo == nullptr) {
        return;
    }
    {
        QMutexLocker lock(&r->mtx);
        // At 320x240 the size must be 76800 * 3 / 2 = 115200 bytes. A report of another size still
        // counts and still updates the rate and type, but leaves no barcode.
        if (nSize == pInfo->nWidth * pInfo->nHeight * 3 / 2) {
            r->vecDecoded.append(BarcodeOfI420(pBuf, pInfo->nWidth, pInfo->nHeight));
        }
        r->nLastFrameRate = pInfo->nFrameRate;
        // RecordShownPicture writes nLastType too, so the field holds the type from whichever of
        // the two callbacks ran last. nLastFrameRate is set only here.
        r->nLastType = pInfo->nType;
    }
    ++r->nDecodedCount;
}

// The device handle is used as a QPainter, and pUser must be the CRecorder given at registration,
// since neither is checked here.
static void RecDraw(int, MOVIXA_HDC hDc, void* pUser)
{
    QPainter* pPainter = static_cast<QPainter*>(hDc);
    // A red square in the lower right corner, in widget coordinates.
    const QRect rc = pPainter->viewport();
    // With a 240x180 viewport the square covers x 220 to 229 and y 160 to 169. That includes pixel
    // (225, 165), which renderSink reads back.
    pPainter->fillRect(rc.width() - 20, rc.height() - 20, 10, 10, Qt::red);
    ++static_cast<CRecorder*>(pUser)->nDraw;
}

// Qt Test runs initTestCase first and then the other slots in the order declared here, skipping
// the _data slots as tests of their own. A slot with a _data partner runs once for each row that
// partner adds, and QFETCH reads the row by column name.
class TstDravix : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ports();
    void idlePortCalls();
    void containers_data();
    void containers();
    void seekExact_data();
    void seekExact();
    void seekByTime_data();
    void seekByTime();
    void stepsBackAndForward();
    void stepBackNeedsPicture();
    void seekRightAfterPlay();
    void seekOutOfRange();
    void fileEndOnce();
    void stopKeepsFileAndRestarts();
    void silenceAfterStop();
    void recordedTime();
    void noCreationTime();
    void encrypted_data();
    void encrypted();
    void snapshots();
    void snapshotBufferTooSmall();
    void conversions();
    void brokenFiles_data();
    void brokenFiles();
    void truncatedPlaysReadablePart();
    void nonAsciiPath();
    void renderSink();
    void displayRegion();
    void soundWithoutDevice();
    void replaceOpenFile();
    void colourIntoOddCellsThenStop_data();
    void colourIntoOddCellsThenStop();
    void colourChangesSnapshot_data();
    void colourChangesSnapshot();
    void rotationTurnsSnapshot();
    void watermark();
    void keyFramePositions();
    void storedSettings();
    void bFrameSkipping();
    void reversePlay();
    void reverseFastShowsKeyPictures();
    void forwardAfterReverse();
    void syncGroupPacesByRecordedTime();
};

void TstDravix::initTestCase()
{
    // A failure in initTestCase keeps Qt Test from running the remaining slots, so a missing
    // fixture folder gives one clear message and not a long list of failures.
    QVERIFY2(QFile::exists(FixturePath("h264_aac_ct.mp4")), "run the fixture script first");
}

// Takes 32 ports at once to show that the numbers are distinct, then checks reuse of a freed
// number and the refusal of invalid ones.
void TstDravix::ports()
{
    std::vector<int> vec;
    for (int i = 0; i < 32; ++i) {
        int n = -1;
        QVERIFY(Movixa_GetPort(&n));
        QVERIFY(n >= 0);
        vec.push_back(n);
    }
    // adjacent_find compares neighbours only, so the numbers have to be sorted before it can find
    // a duplicate.
    std::sort(vec.begin(), vec.end());
    QVERIFY(std::adjacent_find(vec.begin(), vec.end()) == vec.end());
    // Just one number is given back, so the next request is expected to return exactly that one.
    // The list then again holds precisely the ports in use, and the loop below can free them all.
    const int nFreed = vec[5];
    QVERIFY(Movixa_FreePort(nFreed));
    int nAgain = -1;
    QVERIFY(Movixa_GetPort(&nAgain));
    QCOMPARE(nAgain, nFreed);
    for (int n : vec) {
        QVERIFY(Movixa_FreePort(n));
    }
    QVERIFY(!Movixa_FreePort(-1));
    // The error is asked for with the same invalid number, so the engine must keep a last error
    // for calls that have no valid port.
    QCOMPARE(Movixa_GetLastError(-1), unsigned(MOVIXA_ERR_PORT));
    QVERIFY(!Movixa_FreePort(vec[0])); // already free
}

// Calls a port that has no file. Actions must fail, queries must return their empty values, and a
// few settings must still be accepted.
void TstDravix::idlePortCalls()
{
    CPortGuard g;
    QVERIFY(!Movixa_Play(g.nPort, nullptr));
    QCOMPARE(Movixa_GetLastError(g.nPort), unsigned(MOVIXA_ERR_ORDER));
    QVERIFY(!Movixa_Stop(g.nPort));
    QVERIFY(!Movixa_Pause(g.nPort, 1));
    QCOMPARE(Movixa_GetFileTime(g.nPort), 0u);
    // 0xFFFFFFFF stands for "no current picture" and keeps that state apart from picture 0. The
    // same value is expected after Stop in stopKeepsFileAndRestarts.
    QCOMPARE(Movixa_GetCurrentFrameNum(g.nPort), 0xFFFFFFFFu);
    int w = 0, h = 0;
    QVERIFY(!Movixa_GetPictureSize(g.nPort, &w, &h));
    QVERIFY(Movixa_SkipErrorData(g.nPort, 0)); // accepted on an idle port
    QCOMPARE(Movixa_SetStreamOpenMode(g.nPort, STREAME_FILE), 1);
    QVERIFY(!Movixa_OpenFile(g.nPort, nullptr));
    // A null path is a parameter error, unlike a path that cannot be opened, for which brokenFiles
    // expects MOVIXA_ERR_OPEN_FILE.
    QCOMPARE(Movixa_GetLastError(g.nPort), unsigned(MOVIXA_ERR_PARA));
}

void TstDravix::containers_data()
{
    // The last two columns belong together at 25 pictures a second: 10 s gives 250 and 2 s gives
    // 50. A new fixture needs both values, and the test also expects it to be 320x240.
    QTest::addColumn<QString>("file");
    QTest::addColumn<unsigned>("seconds");
    QTest::addColumn<unsigned>("frames");
    QTest::newRow("h264 aac mp4") << "h264_aac_ct.mp4" << 10u << 250u;
    QTest::newRow("h264 mp4 no sound") << "h264_noaudio.mp4" << 4u << 100u;
    QTest::newRow("h265 aac mp4") << "h265_aac_ct.mp4" << 4u << 100u;
    QTest::newRow("h264 aac ts") << "h264_aac.ts" << 4u << 100u;
    QTest::newRow("h265 ts") << "h265.ts" << 4u << 100u;
    QTest::newRow("h264 mp2 ps") << "h264_mp2.mpg" << 4u << 100u;
    QTest::newRow("h264 ulaw avi") << "h264_ulaw.avi" << 4u << 100u;
    QTest::newRow("g711 mov") << "g711_part1.mov" << 2u << 50u;
}

void TstDravix::containers()
{
    QFETCH(QString, file);
    QFETCH(unsigned, seconds);
    QFETCH(unsigned, frames);
    CPortGuard g;
    QVERIFY(g.Open(file));
    QCOMPARE(Movixa_GetFileTime(g.nPort), seconds);
    // The index may still be incomplete right after opening, so the total only has to be positive
    // here. The exact count is compared once nFileRef has been reported.
    QVERIFY(Movixa_GetFileTotalFrames(g.nPort) > 0);
    int w = 0, h = 0;
    QVERIFY(Movixa_GetPictureSize(g.nPort, &w, &h));
    QCOMPARE(w, 320);
    QCOMPARE(h, 240);
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    // The QTRY macros keep the event loop running while they poll, and they fail when the time
    // limit passes.
    QTRY_VERIFY_WITH_TIMEOUT(g.rec.nDisplayed > 0, 10000);
    {
        QMutexLocker lock(&g.rec.mtx);
        QCOMPARE(g.rec.vecShown.first(), 0); // playing starts at picture 0
    }
    QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileRef.load(), 1, 10000);
    // Playback has to be paused before the seek, or it would run on past the target and WaitShown
    // could miss it.
    QVERIFY(Movixa_Pause(g.nPort, 1));
    QCOMPARE(Movixa_GetFileTotalFrames(g.nPort), frames);
    // A picture deep in the file, frame-exact on every container.
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, frames - 7));
    // The target is picture 243 in the 250-picture file and 43 in the 50-picture one, so it lies
    // near the end whatever the length.
    QVERIFY(WaitShown(g.rec, int(frames) - 7));
    // Stopping first keeps the last type, rate and picture from changing while they are compared.
    QVERIFY(Movixa_Stop(g.nPort));
    {
        QMutexLocker lock(&g.rec.mtx);
        QCOMPARE(g.rec.nLastType, MOVIXA_T_YV12);
        QCOMPARE(g.rec.nLastFrameRate, 25);
        QCOMPARE(g.rec.baLastI420.size(), 320 * 240 * 3 / 2);
    }
}

// h264_gop50.mp4 has 200 pictures with a key picture every 50. The rows 49, 50 and 51 lie on both
// sides of a key picture and on it, and 0 and 199 are the two ends.
void TstDravix::seekExact_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<unsigned>("frame");
    QTest::newRow("gop50 first") << "h264_gop50.mp4" << 0u;
    QTest::newRow("gop50 key") << "h264_gop50.mp4" << 50u;
    QTest::newRow("gop50 before key") << "h264_gop50.mp4" << 49u;
    QTest::newRow("gop50 after key") << "h264_gop50.mp4" << 51u;
    QTest::newRow("gop50 middle") << "h264_gop50.mp4" << 123u;
    QTest::newRow("gop50 last") << "h264_gop50.mp4" << 199u;
    QTest::newRow("h265 mp4") << "h265_aac_ct.mp4" << 61u;
    QTest::newRow("ts") << "h264_aac.ts" << 37u;
    QTest::newRow("ps") << "h264_mp2.mpg" << 88u;
    QTest::newRow("avi") << "h264_ulaw.avi" << 26u;
}

// Seeks on a paused port and checks that the target alone is shown and that number, played time
// and time stamp all agree with it.
void TstDravix::seekExact()
{
    QFETCH(QString, file);
    QFETCH(unsigned, frame);
    CPortGuard g;
    QVERIFY(g.Ready(file));
    // Away first, so the seek really moves.
    const unsigned nAway = frame >= 40 ? frame - 40 : frame + 40;
    // The detour is 40 pictures from the target: 123 goes to 83 first, and 0 goes to 40. WaitShown
    // for the target can then not succeed on a picture that was already there.
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, nAway));
    QVERIFY(WaitShown(g.rec, int(nAway)));
    // Cleared only after the detour picture has arrived, otherwise that picture could land in the
    // list which must hold the target alone.
    g.rec.Clear();
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, frame));
    QCOMPARE(Movixa_GetCurrentFrameNum(g.nPort), frame); // at once
    QVERIFY(WaitShown(g.rec, int(frame)));
    // Gives surplus pictures time to arrive, so that the exact comparison of the list below can
    // catch them.
    QTest::qWait(100);
    {
        QMutexLocker lock(&g.rec.mtx);
        QCOMPARE(g.rec.vecShown, QVector<int>({int(frame)})); // paused: exactly the target, once
    }
    QCOMPARE(Movixa_GetCurrentFrameNum(g.nPort), frame);
    // The played time is in whole seconds and the division drops the rest: picture 123 gives 123 /
    // 25 = 4.
    QCOMPARE(Movixa_GetPlayedTime(g.nPort), frame / 25);
    {
        QMutexLocker lock(&g.rec.mtx);
        // Time stamps are in milliseconds at 40 ms a picture, so picture 123 must carry 4920.
        QCOMPARE(g.rec.vecStamps.last(), int(frame * 40));
    }
}

void TstDravix::seekByTime_data()
{
    QTest::addColumn<unsigned>("ms");
    QTest::addColumn<int>("frame");
    // A picture covers 40 ms, and a time inside that span selects the picture that began it. Both
    // 2000 and 2039 give 50, while 7961 / 40 gives 199, the last picture.
    QTest::newRow("0") << 0u << 0;
    QTest::newRow("exact picture time") << 2000u << 50;
    QTest::newRow("inside a picture") << 2039u << 50;
    QTest::newRow("late") << 7961u << 199;
}

void TstDravix::seekByTime()
{
    QFETCH(unsigned, ms);
    QFETCH(int, frame);
    CPortGuard g;
    // Starting at picture 100, which is no row's target, makes the seek move in every row,
    // including the one to time 0.
    QVERIFY(g.ReadyAt("h264_gop50.mp4", 100));
    QVERIFY(Movixa_SetPlayedTimeEx(g.nPort, ms));
    QVERIFY(WaitShown(g.rec, frame));
    QCOMPARE(Movixa_GetCurrentFrameNum(g.nPort), unsigned(frame));
}

void TstDravix::stepsBackAndForward()
{
    CPortGuard g;
    QVERIFY(g.ReadyAt("h264_gop50.mp4", 53));
    // Back over a key picture into the previous group, then forward again.
    for (int n = 52; n >= 45; --n) {
        QVERIFY(Movixa_OneByOneBack(g.nPort));
        // The reported number changes as soon as the step is accepted, while the picture itself
        // arrives later through the callback. That is why the number is compared first and
        // WaitShown follows.
        QCOMPARE(Movixa_GetCurrentFrameNum(g.nPort), unsigned(n));
        QVERIFY2(WaitShown(g.rec, n), qPrintable(QString("step back to %1").arg(n)));
    }
    // The way back ended at 45, so the first step forward must show 46. Going on to 56 passes key
    // picture 50 again and also the starting point 53.
    for (int n = 46; n <= 56; ++n) {
        QVERIFY(Movixa_OneByOne(g.nPort));
        QVERIFY2(WaitShown(g.rec, n), qPrintable(QString("step to %1").arg(n)));
    }
    // Steps pause a playing port.
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    QTest::qWait(100);
    QVERIFY(Movixa_OneByOne(g.nPort));
    // Playback has moved an unknown distance by now, so the expected number is read after the
    // step, when the port is paused.
    const unsigned nAt = Movixa_GetCurrentFrameNum(g.nPort);
    QVERIFY(WaitShown(g.rec, int(nAt)));
    // At normal speed 150 ms would bring three more pictures, so an unchanged last picture shows
    // that the step really paused the port.
    QTest::qWait(150);
    QCOMPARE(g.rec.LastShown(), int(nAt));
    QVERIFY(Movixa_OneByOneBack(g.nPort));
    QVERIFY(WaitShown(g.rec, int(nAt) - 1));
    QVERIFY(Movixa_OneByOne(g.nPort));
    QVERIFY(WaitShown(g.rec, int(nAt)));
}

void TstDravix::stepBackNeedsPicture()
{
    CPortGuard g;
    QVERIFY(g.Ready("h264_noaudio.mp4"));
    // Waits until picture 0 is on show, so that the refusal comes from having no earlier picture
    // and not from having no picture yet.
    QVERIFY(WaitShown(g.rec, 0));
    QVERIFY(!Movixa_OneByOneBack(g.nPort)); // nothing before picture 0
    QCOMPARE(Movixa_GetLastError(g.nPort), unsigned(MOVIXA_ERR_ORDER));
}

void TstDravix::seekRightAfterPlay()
{
    CPortGuard g;
    QVERIFY(g.Open("h264_gop50.mp4"));
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    // This seek follows Play directly, without waiting for a first picture or for the index. The
    // engine has to keep the request and carry it out even though Pause comes right after it.
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, 77));
    QVERIFY(Movixa_Pause(g.nPort, 1));
    QVERIFY(WaitShown(g.rec, 77));
    // A picture from the start of the file that was already under way could still arrive after 77.
    // The wait and the second comparison would catch it.
    QTest::qWait(100);
    QCOMPARE(g.rec.LastShown(), 77);
}

void TstDravix::seekOutOfRange()
{
    CPortGuard g;
    QVERIFY(g.Ready("h264_noaudio.mp4"));
    // This is the value that GetCurrentFrameNum returns when there is no picture, so passing it
    // straight back must be refused as a bad parameter.
    QVERIFY(!Movixa_SetCurrentFrameNum(g.nPort, 0xFFFFFFFFu));
    QCOMPARE(Movixa_GetLastError(g.nPort), unsigned(MOVIXA_ERR_PARA));
    // The file has 100 pictures, so 99 is the last valid number and the total itself is already
    // out of range.
    QVERIFY(!Movixa_SetCurrentFrameNum(g.nPort, 100));
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, 99));
    QVERIFY(WaitShown(g.rec, 99));
}

void TstDravix::fileEndOnce()
{
    CPortGuard g;
    QVERIFY(g.Open("h264_noaudio.mp4"));
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    // Each call doubles the speed, so four calls reach 16x. The last two must still return success
    // although they change nothing.
    for (int i = 0; i < 6; ++i) {
        QVERIFY(Movixa_Fast(g.nPort)); // clamps at 16x
    }
    QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileEnd.load(), 1, 10000);
    // The wait leaves room for a second, unwanted end report before the count is compared again.
    QTest::qWait(200);
    QCOMPARE(g.rec.nFileEnd.load(), 1);
    QCOMPARE(g.rec.LastShown(), 99);
    QCOMPARE(Movixa_GetCurrentFrameNum(g.nPort), 99u);
    QCOMPARE(Movixa_GetFileTotalFrames(g.nPort), 100u);
    {
        // The callback takes this mutex for each picture, so the lock is kept to the block that
        // reads the list and is gone before playback resumes.
        QMutexLocker lock(&g.rec.mtx);
        // Every picture once, in order.
        QCOMPARE(g.rec.vecShown.size(), 100);
        for (int i = 0; i < 100; ++i) {
            QCOMPARE(g.rec.vecShown[i], i);
        }
    }
    QVERIFY(Movixa_Play(g.nPort, nullptr)); // harmless at the end
    // A seek back and playing to the end again reports the end again, once.
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, 90));
    for (int i = 0; i < 4; ++i) {
        Movixa_Fast(g.nPort);
    }
    // nFileEnd is never reset, so the second end brings it to 2. Only pictures 90 to 99 are left
    // to play after the seek.
    QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileEnd.load(), 2, 10000);
}

void TstDravix::stopKeepsFileAndRestarts()
{
    CPortGuard g;
    QVERIFY(g.ReadyAt("h264_gop50.mp4", 120));
    QVERIFY(Movixa_Stop(g.nPort));
    QCOMPARE(Movixa_GetCurrentFrameNum(g.nPort), 0xFFFFFFFFu);
    QCOMPARE(Movixa_GetFileTime(g.nPort), 8u); // still open
    // Clear empties the picture lists and their counters but leaves nFileRef alone, so the check
    // at the end counts index reports over both runs.
    g.rec.Clear();
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    QVERIFY(Movixa_Pause(g.nPort, 1));
    QVERIFY(WaitShown(g.rec, 0)); // from the start again
    QCOMPARE(g.rec.nFileRef.load(), 1); // the index callback came once for this file
}

void TstDravix::silenceAfterStop()
{
    // Several ports playing fast with slow callbacks; after Stop returns nothing more arrives.
    const int kPorts = 6;
    // The guards are held by pointer because the engine keeps the address of each recorder. The
    // recorder's mutex and atomics also cannot be moved when the vector grows.
    std::vector<std::unique_ptr<CPortGuard>> vec;
    for (int i = 0; i < kPorts; ++i) {
        vec.emplace_back(new CPortGuard());
        CPortGuard& g = *vec.back();
        g.rec.nSleepMs = 3;
        QVERIFY(g.Open("h264_aac_ct.mp4"));
        QVERIFY(Movixa_Play(g.nPort, nullptr));
        for (int k = 0; k < 4; ++k) {
            Movixa_Fast(g.nPort);
        }
    }
    QTest::qWait(300);
    for (auto& p : vec) {
        QVERIFY(p->rec.nDisplayed > 0);
        // Stop has to wait for a callback that is still running, which is likely here because each
        // display callback sleeps for 3 ms.
        QVERIFY(Movixa_Stop(p->nPort));
    }
    std::vector<int> vecCounts;
    for (auto& p : vec) {
        // None of the three counters ever goes down during this test, so an unchanged sum proves
        // that no display, decode or end report came in.
        vecCounts.push_back(p->rec.nDisplayed + p->rec.nDecodedCount + p->rec.nFileEnd);
    }
    QTest::qWait(300);
    for (int i = 0; i < kPorts; ++i) {
        QCOMPARE(vec[i]->rec.nDisplayed + vec[i]->rec.nDecodedCount + vec[i]->rec.nFileEnd, vecCounts[i]);
    }
    // The same for CloseFile and FreePort while playing.
    for (auto& p : vec) {
        // The ports were stopped but not closed, so Play works again without opening the file.
        QVERIFY(Movixa_Play(p->nPort, nullptr));
    }
    QTest::qWait(100);
    for (int i = 0; i < kPorts; ++i) {
        // Even entries are closed and odd entries are freed, so both ways of ending are tried
        // while other ports are still playing.
        if (i % 2 == 0) {
            QVERIFY(Movixa_CloseFile(vec[i]->nPort));
        } else {
            QVERIFY(Movixa_FreePort(vec[i]->nPort));
            // Marks the port as given back, so that the guard's destructor does not free the
            // number a second time.
            vec[i]->nPort = -1;
        }
        // Counted directly after each call and not after the loop, because that port must be
        // silent from the moment its own call returns.
        vecCounts[i] = vec[i]->rec.nDisplayed + vec[i]->rec.nDecodedCount + vec[i]->rec.nFileEnd;
    }
    QTest::qWait(300);
    for (int i = 0; i < kPorts; ++i) {
        QCOMPARE(vec[i]->rec.nDisplayed + vec[i]->rec.nDecodedCount + vec[i]->rec.nFileEnd, vecCounts[i]);
    }
}

void TstDravix::recordedTime()
{
    CPortGuard g;
    QVERIFY(g.ReadyAt("h264_aac_ct.mp4", 77)); // 3.080 s from the start
    MOVIXA_SYSTEM_TIME st;
    memset(&st, 0, sizeof(st));
    // Picture 77 lies 77 * 40 = 3080 ms after the creation time stored in the file, hence 3
    // seconds and 80 milliseconds below.
    QVERIFY(Movixa_GetSystemTime(g.nPort, &st));
    QCOMPARE(st.dwYear, 2026u);
    QCOMPARE(st.dwMonth, 5u);
    QCOMPARE(st.dwDay, 17u);
    QCOMPARE(st.dwHour, 8u); // TZ=UTC in the tests
    QCOMPARE(st.dwMin, 0u);
    QCOMPARE(st.dwSec, 3u);
    QCOMPARE(st.dwMillisecond, 80u);
    QVERIFY(!Movixa_GetSystemTime(g.nPort, nullptr));
}

void TstDravix::noCreationTime()
{
    CPortGuard g;
    QVERIFY(g.Ready("h264_noaudio.mp4"));
    // With a picture on show, the failure below can only come from the file having no creation
    // time.
    QVERIFY(WaitShown(g.rec, 0));
    MOVIXA_SYSTEM_TIME st;
    QVERIFY(!Movixa_GetSystemTime(g.nPort, &st));
}

void TstDravix::encrypted_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right 16-character key") << "h264_aac_cenc.mp4" << QByteArray("zentravo-key-001") << true;
    QTest::newRow("right short key") << "h264_cenc_shortkey.mp4" << QByteArray("1234") << true;
    QTest::newRow("wrong key") << "h264_aac_cenc.mp4" << QByteArray("zentravo-key-002") << false;
    QTest::newRow("short key on the other file") << "h264_aac_cenc.mp4" << QByteArray("1234") << false;
    // An empty key makes the test leave out SetSecretKey altogether, so this row opens the
    // encrypted file with no key set.
    QTest::newRow("no key") << "h264_aac_cenc.mp4" << QByteArray() << false;
}

void TstDravix::encrypted()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, key);
    QFETCH(bool, opens);
    CPortGuard g;
    if (!key.isEmpty()) {
        // The engine is given 128 bits, so the buffer is always 16 bytes. A key of four characters
        // is followed by twelve zero bytes, and a longer key would be cut at 16.
        char aKey[16] = {0};
        memcpy(aKey, key.constData(), size_t(qMin(16, key.size())));
        QVERIFY(Movixa_SetSecretKey(g.nPort, 1, aKey, 128));
    }
    // The key has to be set before opening, because opening itself rejects a wrong one. The result
    // is compared with the row, since a failure is the right outcome for some rows.
    const bool bOpened = g.Open(file);
    QCOMPARE(bOpened, opens);
    if (!opens) {
        QCOMPARE(Movixa_GetLastError(g.nPort), unsigned(MOVIXA_ERR_WRONG_KEY));
        return;
    }
    if (file != "h264_aac_cenc.mp4") {
        QVERIFY(Movixa_Play(g.nPort, nullptr));
        QVERIFY(Movixa_Pause(g.nPort, 1)); // holds the first picture
        QVERIFY(WaitShown(g.rec, 0));
        return;
    }
    // Bit-exact: the same pictures as the clear recording it was made from.
    CPortGuard clear;
    QVERIFY(clear.Ready("h264_aac_ct.mp4"));
    // Ready() would open the file a second time, so its remaining steps are repeated here for the
    // port that is already open.
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    QVERIFY(Movixa_Pause(g.nPort, 1));
    QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileRef.load(), 1, 10000);
    for (unsigned n : {0u, 31u, 149u}) {
        QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, n));
        QVERIFY(Movixa_SetCurrentFrameNum(clear.nPort, n));
        QVERIFY(WaitShown(g.rec, int(n)));
        QVERIFY(WaitShown(clear.rec, int(n)));
        // Both locks end with the loop body. If they were held into the next round, the display
        // callbacks and LastShown would block on them and WaitShown could not finish.
        QMutexLocker l1(&g.rec.mtx);
        QMutexLocker l2(&clear.rec.mtx);
        QVERIFY(g.rec.baLastI420 == clear.rec.baLastI420);
    }
}

void TstDravix::snapshots()
{
    CPortGuard g;
    // 1234 % 250 is 234, a picture well away from the start.
    QVERIFY(g.ReadyAt("h264_aac_ct.mp4", 1234 % 250));
    std::vector<unsigned char> vec(320 * 240 * 5);
    unsigned nLen = 0;
    QVERIFY(Movixa_GetBMP(g.nPort, vec.data(), unsigned(vec.size()), &nLen));
    // A BMP has 54 header bytes, followed by 240 rows of 960 bytes. As 960 is divisible by four
    // the rows need no padding, and the total is 230454.
    QCOMPARE(nLen, 54u + 320u * 3u * 240u);
    QImage bmp;
    QVERIFY(bmp.loadFromData(vec.data(), int(nLen), "BMP"));
    QCOMPARE(bmp.size(), QSize(320, 240));
    QCOMPARE(BarcodeOfImage(bmp), 1234 % 250);
    QVERIFY(Movixa_GetJPEG(g.nPort, vec.data(), unsigned(vec.size()), &nLen));
    QImage jpg;
    QVERIFY(jpg.loadFromData(vec.data(), int(nLen), "JPG"));
    QCOMPARE(jpg.size(), QSize(320, 240));
    QCOMPARE(BarcodeOfImage(jpg), 1234 % 250);
    // The snapshot is the decoded picture: compare a pixel of the body with the BMP.
    const QRgb a = bmp.pixel(200, 150), b = jpg.pixel(200, 150);
    // JPEG is lossy, so each colour channel may differ from the BMP by up to 23.
    QVERIFY(qAbs(qRed(a) - qRed(b)) < 24 && qAbs(qGreen(a) - qGreen(b)) < 24 && qAbs(qBlue(a) - qBlue(b)) < 24);
}

void TstDravix::snapshotBufferTooSmall()
{
    CPortGuard g;
    QVERIFY(g.Ready("h264_noaudio.mp4"));
    QVERIFY(WaitShown(g.rec, 0));
    // The buffer really holds 1000 bytes while the calls are told 100. The fill pattern then
    // reveals a write beyond the stated size as well as a partly written picture.
    std::vector<unsigned char> vec(1000, 0xAB);
    unsigned nLen = 0;
    QVERIFY(!Movixa_GetBMP(g.nPort, vec.data(), 100, &nLen));
    QCOMPARE(Movixa_GetLastError(g.nPort), unsigned(MOVIXA_ERR_BUF_OVER));
    QVERIFY(!Movixa_GetJPEG(g.nPort, vec.data(), 100, &nLen));
    QVERIFY(std::all_of(vec.begin(), vec.end(), [](unsigned char c) { return c == 0xAB; }));
    CPortGuard idle;
    QVERIFY(!Movixa_GetBMP(idle.nPort, vec.data(), 1000, &nLen));
}

void TstDravix::conversions()
{
    CPortGuard g;
    QVERIFY(g.ReadyAt("h264_noaudio.mp4", 42));
    QByteArray yuv;
    {
        // Copied under the lock, because the display callback replaces baLastI420 with every
        // picture it records.
        QMutexLocker lock(&g.rec.mtx);
        yuv = g.rec.baLastI420;
    }
    std::vector<unsigned char> vec(320 * 240 * 5);
    int nLen = 0;
    QVERIFY(Movixa_ConvertToBmp(yuv.constData(), yuv.size(), 320, 240, 3, vec.data(), int(vec.size()), &nLen));
    QImage bmp;
    QVERIFY(bmp.loadFromData(vec.data(), nLen, "BMP"));
    QCOMPARE(BarcodeOfImage(bmp), 42);
    // Three refusals follow: an output buffer too small for the BMP, 100 input bytes where 320x240
    // needs 115200, and a picture type that is not supported.
    QVERIFY(!Movixa_ConvertToBmp(yuv.constData(), yuv.size(), 320, 240, 3, vec.data(), 1000, &nLen));
    QVERIFY(!Movixa_ConvertToBmp(yuv.constData(), 100, 320, 240, 3, vec.data(), int(vec.size()), &nLen));
    QVERIFY(!Movixa_ConvertToBmp(yuv.constData(), yuv.size(), 320, 240, 7, vec.data(), int(vec.size()), &nLen));
    const QString strDir = qEnvironmentVariable("ZEN_OUTPUT_DIR") + "/dravix";
    QDir().mkpath(strDir);
    const QString strBmp = strDir + "/转换.bmp", strJpg = strDir + "/转换.jpeg";
    // Files left by an earlier run would let the barcode checks below pass even if nothing were
    // written.
    QFile::remove(strBmp);
    QFile::remove(strJpg);
    // The path goes in as GB18030 bytes but is read back through a QString, so the Chinese file
    // name must have been decoded correctly for QImage to find the file.
    QVERIFY(Movixa_ConvertToBmpFile(yuv.constData(), yuv.size(), 320, 240, 3, Gb(strBmp).constData()));
    QVERIFY(Movixa_ConvertToJpegFile(yuv.constData(), yuv.size(), 320, 240, 3, Gb(strJpg).constData()));
    QCOMPARE(BarcodeOfImage(QImage(strBmp)), 42);
    QCOMPARE(BarcodeOfImage(QImage(strJpg)), 42);
    QVERIFY(!Movixa_ConvertToJpegFile(yuv.constData(), yuv.size(), 320, 240, 3,
                                      Gb(strDir + "/no/such/folder/x.jpeg").constData()));
    // Thread-safe: many at once.
    std::vector<std::thread> vecThreads;
    std::atomic<int> nOk{0};
    for (int i = 0; i < 8; ++i) {
        // The threads share the source picture for reading only, and each has its own output
        // buffer and length. Successes are counted in an atomic and checked after the joins,
        // because the Qt Test macros belong in the test's own thread.
        vecThreads.emplace_back([&] {
            std::vector<unsigned char> out(320 * 240 * 5);
            int n = 0;
            for (int k = 0; k < 10; ++k) {
                if (Movixa_ConvertToBmp(yuv.constData(), yuv.size(), 320, 240, 3, out.data(), int(out.size()), &n)) {
                    ++nOk;
                }
            }
        });
    }
    for (auto& t : vecThreads) {
        t.join();
    }
    // Eight threads with ten conversions each.
    QCOMPARE(nOk.load(), 80);
}

void TstDravix::brokenFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("truncated without index") << "truncated_nomoov.mp4";
    QTest::newRow("garbage") << "garbage.mp4";
    QTest::newRow("text") << "notmedia.txt";
    QTest::newRow("missing") << "no_such_file.mp4";
}

void TstDravix::brokenFiles()
{
    QFETCH(QString, file);
    CPortGuard g;
    QElapsedTimer t;
    t.start();
    QVERIFY(!g.Open(file));
    QVERIFY(t.elapsed() < 10000);
    // A missing file and an unreadable one must give the same error, and the port must be left
    // without a file, so Play is refused as well.
    QCOMPARE(Movixa_GetLastError(g.nPort), unsigned(MOVIXA_ERR_OPEN_FILE));
    QVERIFY(!Movixa_Play(g.nPort, nullptr));
}

void TstDravix::truncatedPlaysReadablePart()
{
    for (const char* pszFile : {"truncated.mp4", "corrupted.mp4"}) {
        CPortGuard g;
        // A damaged file must still open as long as part of it can be read, unlike the files in
        // brokenFiles.
        QVERIFY(g.Open(pszFile));
        QVERIFY(Movixa_Play(g.nPort, nullptr));
        for (int k = 0; k < 4; ++k) {
            Movixa_Fast(g.nPort);
        }
        // The end of playback and the completed index are separate reports. Both are awaited,
        // because the total is final only once the index is done.
        QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileEnd.load(), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileRef.load(), 1, 10000);
        const unsigned nTotal = Movixa_GetFileTotalFrames(g.nPort);
        if (QByteArray(pszFile) == "truncated.mp4") {
            // Only the readable half counts; a seek beyond it is refused.
            QVERIFY(nTotal > 50 && nTotal < 200);
            QVERIFY(!Movixa_SetCurrentFrameNum(g.nPort, 240));
            QVERIFY(Movixa_Pause(g.nPort, 1)); // else it plays on at 16x to the end again
            // The target is taken from the total that was found: 120 readable pictures would give
            // picture 60, which always lies inside the readable part.
            QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, nTotal / 2));
            QVERIFY2(WaitShown(g.rec, int(nTotal / 2)),
                     qPrintable(QString("total %1 shown %2 current %3").arg(nTotal).arg(g.rec.LastShown())
                                    .arg(Movixa_GetCurrentFrameNum(g.nPort))));
        } else {
            QVERIFY(nTotal > 200);
        }
    }
}

void TstDravix::nonAsciiPath()
{
    CPortGuard g;
    // Open converts the name to GB18030, so this covers a path whose bytes are neither ASCII nor
    // UTF-8.
    QVERIFY(g.Open(QString::fromUtf8("中文录像.mp4")));
    QCOMPARE(Movixa_GetFileTime(g.nPort), 10u);
}

void TstDravix::renderSink()
{
    QWidget w;
    w.resize(240, 180);
    w.show();
    // The widget must be on screen before its painting can be checked.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    CPortGuard g;
    QVERIFY(Movixa_RegisterDrawFunEx(g.nPort, 0, RecDraw, &g.rec));
    QVERIFY(g.Ready("h264_gop50.mp4"));
    // Ready() has started the port with no window. This second Play attaches the widget to the
    // same open file, and the pause then holds the picture again for the seek.
    QVERIFY(Movixa_Play(g.nPort, &w));
    QVERIFY(Movixa_Pause(g.nPort, 1));
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, 1500 % 200));
    QVERIFY(WaitShown(g.rec, 1500 % 200));
    // The display callback and the widget's painting happen at different moments, so the grabbed
    // image is polled although WaitShown has already succeeded.
    QTRY_VERIFY_WITH_TIMEOUT(BarcodeOfImage(w.grab().toImage()) == 1500 % 200, 5000);
    const QImage img = w.grab().toImage();
    QCOMPARE(img.size(), QSize(240, 180)); // scaled to the widget
    QCOMPARE(img.pixel(240 - 15, 180 - 15), qRgb(255, 0, 0)); // the draw callback, widget pixels
    // A redraw calls the draw callback again but shows no new picture.
    const int nDraw = g.rec.nDraw, nShown = g.rec.nDisplayed;
    QVERIFY(Movixa_RefreshPlay(g.nPort));
    QTRY_VERIFY_WITH_TIMEOUT(g.rec.nDraw > nDraw, 5000);
    QCOMPARE(g.rec.nDisplayed.load(), nShown);
    // Resizing renders again at the new size.
    w.resize(120, 90);
    // nDraw was read before the refresh, which accounts for one draw. Asking for more than one
    // beyond it requires a further draw after the resize.
    QTRY_VERIFY_WITH_TIMEOUT(g.rec.nDraw > nDraw + 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(BarcodeOfImage(w.grab().toImage()), 1500 % 200, 5000);
    // Stop clears the picture: the widget paints its own background again.
    QVERIFY(Movixa_Stop(g.nPort));
    QTRY_VERIFY_WITH_TIMEOUT(w.grab().toImage().pixel(115, 85) != qRgb(255, 0, 0), 5000);
}

void TstDravix::displayRegion()
{
    QWidget w, overview;
    w.resize(240, 180);
    overview.resize(96, 72);
    w.show();
    overview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    CPortGuard g;
    QVERIFY(g.Ready("h264_gop50.mp4"));
    QVERIFY(Movixa_Play(g.nPort, &w));
    QVERIFY(Movixa_Pause(g.nPort, 1));
    // The remainder is taken before the mask is applied: 2047 % 200 is 47, and 0xFFF leaves it as
    // it is. The seek therefore goes to the same number as n below.
    QVERIFY(Movixa_SetCurrentFrameNum(g.nPort, 0xFFF & 2047 % 200));
    const int n = 2047 % 200;
    QVERIFY(WaitShown(g.rec, n));
    // The right half of the picture's top: only cells 6..11 of the barcode, stretched.
    MOVIXA_RECT rc{160, 0, 320, 120};
    QVERIFY(Movixa_SetDisplayRegion(g.nPort, 0, &rc, &w, 1));
    // Region 1 with a null rectangle shows the whole picture in the second widget, while region 0
    // zooms the main one. The two must not affect each other.
    QVERIFY(Movixa_SetDisplayRegion(g.nPort, 1, nullptr, &overview, 1));
    QTRY_VERIFY_WITH_TIMEOUT(BarcodeOfImage(overview.grab().toImage(), 240) == n, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(BarcodeOfImage(w.grab().toImage(), 120) == ((n >> 6) | ((n >> 6) << 6)) ||
                                 BarcodeOfImage(w.grab().toImage(), 120) != n,
                             5000);
    // In the zoomed picture, the half-width cells: cell j of 6 shows bit 6 + j.
    const QImage img = w.grab().toImage();
    int nHigh = 0;
    for (int j = 0; j < 6; ++j) {
        // Samples the middle of each cell: in a 240x180 widget, cell 0 is read at x 20 and y 12.
        // For picture 47 the bits from 6 upwards are all 0, so all six cells must be dark.
        if (qGray(img.pixel(int((j + 0.5) * img.width() / 6.0), int(8.0 * img.height() / 120))) > 128) {
            nHigh |= 1 << j;
        }
    }
    QCOMPARE(nHigh, n >> 6);
    // Only regions 0 and 1 are expected to exist, and a rectangle whose right and bottom edges
    // come before its left and top ones is refused.
    QVERIFY(!Movixa_SetDisplayRegion(g.nPort, 2, &rc, &w, 1));
    MOVIXA_RECT bad{10, 10, 5, 5};
    QVERIFY(!Movixa_SetDisplayRegion(g.nPort, 0, &bad, &w, 1));
}

void TstDravix::soundWithoutDevice()
{
    CPortGuard g;
    QVERIFY(g.Open("h264_aac_ct.mp4"));
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    const bool bSound = Movixa_PlaySoundShare(g.nPort);
    // Both outcomes are valid, since the machine may or may not have a sound device. Only the
    // reason for a failure is fixed.
    if (!bSound) {
        QCOMPARE(Movixa_GetLastError(g.nPort), unsigned(MOVIXA_ERR_NO_AUDIO_DEVICE));
    }
    QVERIFY(Movixa_SetVolume(g.nPort, 32767));
    QVERIFY(Movixa_AdjustWaveAudio(g.nPort, 50));
    QVERIFY(!Movixa_AdjustWaveAudio(g.nPort, 101));
    // Playback may already have shown pictures, so progress is measured from this count and not
    // from zero.
    const int nBefore = g.rec.nDisplayed;
    QTRY_VERIFY_WITH_TIMEOUT(g.rec.nDisplayed > nBefore + 3, 5000); // playback goes on
    // Must succeed even when no sound could be started above.
    QVERIFY(Movixa_StopSoundShare(g.nPort));
}

void TstDravix::replaceOpenFile()
{
    // The merge tool probes several files on one port without closing in between.
    CPortGuard g;
    QVERIFY(g.Open("h264_aac_ct.mp4"));
    QCOMPARE(Movixa_GetFileTime(g.nPort), 10u);
    QVERIFY(g.Open("sync_a.mp4"));
    QCOMPARE(Movixa_GetFileTime(g.nPort), 15u);
    // A failed open must leave the port usable, so the next good file opens without a CloseFile in
    // between.
    QVERIFY(!g.Open("garbage.mp4"));
    QVERIFY(g.Open("part1.mp4"));
    QCOMPARE(Movixa_GetFileTime(g.nPort), 3u);
    QVERIFY(Movixa_CloseFile(g.nPort));
    QVERIFY(!Movixa_CloseFile(g.nPort));
}

// Returns the port's current picture as an image, or a null image if the snapshot fails. The
// buffer has room for a rotated 240x320 picture as well as the normal one.
static QImage SnapshotBmp(int nPort)
{
    std::vector<unsigned char> vec(640 * 480 * 5);
    unsigned nLen = 0;
    QImage img;
    if (Movixa_GetBMP(nPort, vec.data(), unsigned(vec.size()), &nLen)) {
        img.loadFromData(vec.data(), int(nLen), "BMP");
    }
    return img;
}

void TstDravix::colourChangesSnapshot_data()
{
    // 64 is the neutral value in all four columns, so each row moves one setting only. The upper
    // limit is 128, as the test finally checks that 129 is refused.
    QTest::addColumn<int>("bri");
    QTest::addColumn<int>("con");
    QTest::addColumn<int>("sat");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("expect"); // 1 brighter, -1 darker, 0 greyer, 2 other hue
    QTest::newRow("brighter") << 100 << 64 << 64 << 64 << 1;
    QTest::newRow("darker") << 20 << 64 << 64 << 64 << -1;
    QTest::newRow("no saturation") << 64 << 64 << 0 << 64 << 0;
    QTest::newRow("hue turned") << 64 << 64 << 64 << 96 << 2;
}

void TstDravix::colourIntoOddCellsThenStop_data()
{
    // The sizes mix odd and even widths and heights, and 320x180 is the even case for comparison.
    QTest::addColumn<QSize>("cell");
    QTest::newRow("317x178") << QSize(317, 178);
    QTest::newRow("317x177") << QSize(317, 177);
    QTest::newRow("319x239") << QSize(319, 239);
    QTest::newRow("320x180") << QSize(320, 180);
}

// The picture handed to the widget, as the draw callback sees it.
static void KeepCellPicture(int, MOVIXA_HDC hDc, void* pUser)
{
    auto* pKeep = static_cast<QPair<QMutex*, QImage*>*>(pUser);
    // If the painter does not draw on a QImage the cast gives null, and the picture kept before
    // stays.
    const QImage* pImg = dynamic_cast<QImage*>(static_cast<QPainter*>(hDc)->device());
    QMutexLocker lock(pKeep->first);
    // copy() makes a deep copy, so the kept picture does not change when the source is painted
    // again.
    if (pImg != nullptr) {
        *pKeep->second = pImg->copy();
    }
}

void TstDravix::colourIntoOddCellsThenStop()
{
    // Colour is applied at the cell's size; playing into odd cell sizes and stopping again and
    // again must leave the pictures handed to the widget, and the memory around them, intact,
    // with every column converted up to the right edge.
    QFETCH(QSize, cell);
    QWidget w;
    w.resize(cell);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    CPortGuard g;
    QMutex mtx;
    QImage imgLast;
    QPair<QMutex*, QImage*> keep(&mtx, &imgLast);
    QVERIFY(Movixa_RegisterDrawFunEx(g.nPort, 0, KeepCellPicture, &keep));
    QVERIFY(g.Open("h264_gop50.mp4"));
    // Set once before the first Play. All four values differ from the neutral 64, so colour
    // adjustment is active in each of the twelve rounds.
    QVERIFY(Movixa_SetColor(g.nPort, 0, 90, 70, 40, 80));
    for (int i = 0; i < 12; ++i) {
        g.rec.Clear();
        QVERIFY(Movixa_Play(g.nPort, &w));
        // Waits for 2, 3 or 4 pictures in turn, so that Stop does not always come at the same
        // point of playback. Clear has reset the counter for this round.
        QTRY_VERIFY_WITH_TIMEOUT(g.rec.nDisplayed >= 2 + i % 3, 10000);
        QCoreApplication::processEvents();
        w.repaint();
        QVERIFY(Movixa_Stop(g.nPort));
        QCoreApplication::processEvents();
    }
    QMutexLocker lock(&mtx);
    QCOMPARE(imgLast.size(), cell);
    // The right-most column follows the one before it (the picture is smooth there, brightened).
    int nDiff = 0, nSum = 0;
    for (int y = 20; y < cell.height(); ++y) {
        const QRgb a = imgLast.pixel(cell.width() - 1, y), b = imgLast.pixel(cell.width() - 2, y);
        nDiff += qAbs(qGray(a) - qGray(b));
        nSum += qGray(a);
    }
    // Rows 20 to the bottom were added up, 158 of them for a cell 178 high. The average step to
    // the last column must stay below 24, and its mean above 40 rules out a column left dark.
    const int nRows = cell.height() - 20;
    QVERIFY2(nDiff / nRows < 24 && nSum / nRows > 40, qPrintable(QString("%1 %2").arg(nDiff / nRows).arg(nSum / nRows)));
}

void TstDravix::colourChangesSnapshot()
{
    QFETCH(int, bri);
    QFETCH(int, con);
    QFETCH(int, sat);
    QFETCH(int, hue);
    QFETCH(int, expect);
    CPortGuard g;
    QVERIFY(g.Ready("h264_noaudio.mp4"));
    QVERIFY(WaitShown(g.rec, 0));
    const QImage before = SnapshotBmp(g.nPort);
    QVERIFY(!before.isNull());
    QVERIFY(Movixa_SetColor(g.nPort, 0, bri, con, sat, hue));
    int b = 0, c = 0, s = 0, h = 0;
    QVERIFY(Movixa_GetColor(g.nPort, 0, &b, &c, &s, &h));
    // The values must be read back unchanged, not rounded or clamped.
    QCOMPARE(QVector<int>({b, c, s, h}), QVector<int>({bri, con, sat, hue}));
    const QImage after = SnapshotBmp(g.nPort);
    // Mean over the coloured body of the test picture (below the barcode and the text).
    auto mean = [](const QImage& img, int k) {
        // k selects what is averaged: 0 is the grey value, 1 is |R-G| + |G-B|, which is zero for a
        // grey pixel, and anything else is red. Every third pixel in both directions is enough for
        // a mean.
        double d = 0;
        int n = 0;
        for (int y = 120; y < 230; y += 3) {
            for (int x = 0; x < img.width(); x += 3) {
                const QRgb p = img.pixel(x, y);
                d += k == 0 ? qGray(p) : k == 1 ? qAbs(qRed(p) - qGreen(p)) + qAbs(qGreen(p) - qBlue(p)) : qRed(p);
                ++n;
            }
        }
        return d / n;
    };
    switch (expect) {
    case 1:
        QVERIFY(mean(after, 0) > mean(before, 0) + 20);
        break;
    case -1:
        QVERIFY(mean(after, 0) < mean(before, 0) - 20);
        break;
    case 0:
        // Without saturation the channels should be equal, with a little room for rounding. The
        // next check makes sure that the picture had colour to lose.
        QVERIFY(mean(after, 1) < 6);
        QVERIFY(mean(before, 1) > 30);
        break;
    default: {
        // The difference is taken pixel by pixel, because turning the hue raises red in some
        // places and lowers it in others, and two means could come out alike.
        double dDiff = 0;
        int n = 0;
        for (int y = 120; y < 230; y += 3) {
            for (int x = 0; x < after.width(); x += 3) {
                dDiff += qAbs(qRed(after.pixel(x, y)) - qRed(before.pixel(x, y)));
                ++n;
            }
        }
        QVERIFY(dDiff / n > 10);
        QVERIFY(qAbs(mean(after, 0) - mean(before, 0)) < 12); // brightness kept
        break;
    }
    }
    QVERIFY(!Movixa_SetColor(g.nPort, 0, 129, 64, 64, 64));
}

// Angle 1 turns right, 2 is a half turn, 0 turns left and -1 is no rotation, so 0 does not mean
// upright. Each snapshot is turned back by the opposite amount, and its barcode must then read 137
// again.
void TstDravix::rotationTurnsSnapshot()
{
    CPortGuard g;
    QVERIFY(g.ReadyAt("h264_gop50.mp4", 137));
    const QImage plain = SnapshotBmp(g.nPort);
    QVERIFY(Movixa_SetRotateAngle(g.nPort, 0, 1)); // right 90
    QImage right = SnapshotBmp(g.nPort);
    QCOMPARE(right.size(), QSize(240, 320));
    // Turning it back to the left gives the picture again: its barcode reads right.
    QCOMPARE(BarcodeOfImage(right.transformed(QTransform().rotate(-90))), 137);
    QVERIFY(Movixa_SetRotateAngle(g.nPort, 0, 2));
    // Mirroring in both directions equals a half turn, so it undoes angle 2.
    QCOMPARE(BarcodeOfImage(SnapshotBmp(g.nPort).mirrored(true, true)), 137);
    QVERIFY(Movixa_SetRotateAngle(g.nPort, 0, 0));
    QCOMPARE(BarcodeOfImage(SnapshotBmp(g.nPort).transformed(QTransform().rotate(90))), 137);
    int w = 0, h = 0;
    QVERIFY(Movixa_GetPictureSize(g.nPort, &w, &h));
    QCOMPARE(QSize(w, h), QSize(320, 240)); // the decoded size stays
    QVERIFY(Movixa_SetRotateAngle(g.nPort, 0, -1));
    QCOMPARE(SnapshotBmp(g.nPort).size(), plain.size());
    // 3 is past the last angle, and 2 is no valid region, as in displayRegion.
    QVERIFY(!Movixa_SetRotateAngle(g.nPort, 0, 3));
    QVERIFY(!Movixa_SetRotateAngle(g.nPort, 2, 0));
}

// Receives one port's watermark reports. nCount can be polled without the lock, while baData is
// guarded by mtx.
struct CWatermarkRec
{
    QMutex mtx;
    QByteArray baData;
    std::atomic<int> nCount{0};
};

static void OnWatermark(int, MOVIXA_WATERMARK_INFO* pInfo, void* pUser)
{
    CWatermarkRec* r = static_cast<CWatermarkRec*>(pUser);
    QMutexLocker lock(&r->mtx);
    // The bytes are copied, so nothing points into the engine's buffer after the callback returns.
    r->baData = QByteArray(reinterpret_cast<const char*>(pInfo->pDataBuf), int(pInfo->nSize));
    ++r->nCount;
}

void TstDravix::watermark()
{
    // The fixture writes the record as hexadecimal digits after the suite's UUID.
    CWatermarkRec wm;
    CPortGuard g;
    // Registered before the file is opened, so that no report can come before the callback is in
    // place.
    QVERIFY(Movixa_SetCheckWatermarkCallBack(g.nPort, OnWatermark, &wm));
    QVERIFY(g.Open("h264_watermark.mp4"));
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(wm.nCount > 0, 5000);
    QMutexLocker lock(&wm.mtx);
    QCOMPARE(wm.baData.toHex(), QByteArray("b2a4c6650001e240001122334455660102"));
    // The first port is still playing, so another report would block in OnWatermark for as long as
    // this lock is held.
    lock.unlock();
    // A recording without one never calls it.
    CWatermarkRec none;
    CPortGuard g2;
    QVERIFY(Movixa_SetCheckWatermarkCallBack(g2.nPort, OnWatermark, &none));
    QVERIFY(g2.Open("h264_noaudio.mp4"));
    QVERIFY(Movixa_Play(g2.nPort, nullptr));
    for (int i = 0; i < 4; ++i) {
        Movixa_Fast(g2.nPort);
    }
    // Playing to the end first means that the whole recording has been read before the absence of
    // reports is checked.
    QTRY_COMPARE_WITH_TIMEOUT(g2.rec.nFileEnd.load(), 1, 10000);
    QCOMPARE(none.nCount.load(), 0);
}

void TstDravix::keyFramePositions()
{
    CPortGuard g;
    QVERIFY(g.Open("h264_gop50.mp4"));
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    // Key positions come from the index, so the queries wait until it is complete.
    QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileRef.load(), 1, 10000);
    QVERIFY(Movixa_GetKeyFramePos(g.nPort, 0, 1, 0));
    QVERIFY(Movixa_GetKeyFramePos(g.nPort, 199, 1, 0));
    QVERIFY(Movixa_GetNextKeyFramePos(g.nPort, 120, 1, 0)); // key at 150
    QVERIFY(!Movixa_GetNextKeyFramePos(g.nPort, 150, 1, 0)); // the last key
    // Mode 1 takes a picture number and mode 2 a time in milliseconds. Key picture 150 lies at 150
    // * 40 = 6000 ms, and asking from exactly there finds nothing because the search looks
    // strictly beyond the given position.
    QVERIFY(Movixa_GetNextKeyFramePos(g.nPort, 5900, 2, 0)); // 5.9 s: key at 6 s
    QVERIFY(!Movixa_GetNextKeyFramePos(g.nPort, 6000, 2, 0));
    QVERIFY(!Movixa_GetKeyFramePos(g.nPort, 0, 3, 0));
    QCOMPARE(Movixa_GetLastError(g.nPort), unsigned(MOVIXA_ERR_PARA));
}

// Checks only which values are accepted or refused on a port without a file, not what the settings
// do to a picture.
void TstDravix::storedSettings()
{
    CPortGuard g;
    QVERIFY(Movixa_MotionFlow(g.nPort, 2));
    QVERIFY(!Movixa_MotionFlow(g.nPort, 3));
    QVERIFY(Movixa_RenderPrivateData(g.nPort, MOVIXA_RENDER_MD, 0));
    QVERIFY(!Movixa_RenderPrivateData(g.nPort, 3, 1));
    QVERIFY(Movixa_VIE_SetModuConfig(g.nPort, 0, 1));
    // A null region is accepted, whereas a real rectangle is refused.
    QVERIFY(Movixa_VIE_SetRegion(g.nPort, 0, nullptr));
    MOVIXA_RECT rc{0, 0, 10, 10};
    QVERIFY(!Movixa_VIE_SetRegion(g.nPort, 0, &rc));
    const MOVIXA_VIE_PARA_CONFIG st = {0, {0, 0, 0, 25, 0, 0, 0, 220, 26, 0, 60, 80, 2, 5, 50, 0, 0}};
    QVERIFY(Movixa_VIE_SetParaConfig(g.nPort, &st));
    QVERIFY(!Movixa_VIE_SetParaConfig(g.nPort, nullptr));
    QVERIFY(Movixa_SetVIEDynamicParam(g.nPort, 4, 30));
    QVERIFY(!Movixa_SetVIEDynamicParam(g.nPort, 18, 30));
    QVERIFY(Movixa_RegisterIVSDrawFunCB(g.nPort, nullptr, nullptr));
    // 2 is the highest accepted value, used by bFrameSkipping below.
    QVERIFY(!Movixa_ThrowBFrameNum(g.nPort, 3));
    QVERIFY(!Movixa_MotionFlow(-1, 0));
}

void TstDravix::bFrameSkipping()
{
    // Skipping every B picture leaves the reference pictures, in order and with their numbers.
    CPortGuard g;
    QVERIFY(g.Open("h264_noaudio.mp4"));
    // Set before Play, so that skipping applies from the first picture on.
    QVERIFY(Movixa_ThrowBFrameNum(g.nPort, 2));
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    for (int i = 0; i < 4; ++i) {
        Movixa_Fast(g.nPort);
    }
    QTRY_COMPARE_WITH_TIMEOUT(g.rec.nFileEnd.load(), 1, 10000);
    QMutexLocker lock(&g.rec.mtx);
    QVERIFY(g.rec.vecShown.size() < 70); // two B pictures of every three are skipped
    // The lower limit makes sure that the reference pictures are still shown, as about a third of
    // the 100 should remain.
    QVERIFY(g.rec.vecShown.size() > 20);
    for (int i = 1; i < g.rec.vecShown.size(); ++i) {
        QVERIFY(g.rec.vecShown[i] > g.rec.vecShown[i - 1]);
    }
    QCOMPARE(g.rec.vecShown.first(), 0);
}

void TstDravix::reversePlay()
{
    CPortGuard g;
    QVERIFY(g.ReadyAt("h264_gop50.mp4", 120));
    // Removes picture 120, which is already on show. Reverse play must begin with 119.
    g.rec.Clear();
    QVERIFY(Movixa_ReversePlay(g.nPort));
    QVERIFY(Movixa_Fast(g.nPort)); // 2x backwards: still every picture
    QTRY_COMPARE_WITH_TIMEOUT(Movixa_GetCurrentFrameNum(g.nPort), 0u, 15000);
    // The position can reach 0 before that picture has passed through the display callback, so the
    // list is read a little later.
    QTest::qWait(150);
    QMutexLocker lock(&g.rec.mtx);
    QCOMPARE(g.rec.vecShown.size(), 120);
    for (int i = 0; i < 120; ++i) {
        QCOMPARE(g.rec.vecShown[i], 119 - i); // exactly the pictures, in reverse order
    }
    // Reaching the start backwards does not count as the end of the file.
    QCOMPARE(g.rec.nFileEnd.load(), 0);
}

void TstDravix::reverseFastShowsKeyPictures()
{
    CPortGuard g;
    QVERIFY(g.ReadyAt("h264_gop50.mp4", 199));
    g.rec.Clear();
    QVERIFY(Movixa_ReversePlay(g.nPort));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(Movixa_Fast(g.nPort)); // 8x
    }
    // LastShown locks the mutex itself, so this wait has to finish before the test takes the lock
    // on the next line.
    QTRY_COMPARE_WITH_TIMEOUT(g.rec.LastShown(), 0, 15000);
    QMutexLocker lock(&g.rec.mtx);
    // Some pictures at 1x right after the start, then key pictures only.
    QVERIFY(g.rec.vecShown.contains(150));
    QVERIFY(g.rec.vecShown.contains(100));
    QVERIFY(g.rec.vecShown.contains(50));
    // How many pictures appear before the speed has built up depends on timing, so the exact order
    // is compared only from key picture 100 on.
    const int nAt100 = int(g.rec.vecShown.indexOf(100));
    QCOMPARE(g.rec.vecShown.mid(nAt100), QVector<int>({100, 50, 0}));
}

void TstDravix::forwardAfterReverse()
{
    CPortGuard g;
    QVERIFY(g.ReadyAt("h264_gop50.mp4", 60));
    QVERIFY(Movixa_ReversePlay(g.nPort));
    QVERIFY(WaitShown(g.rec, 53));
    QVERIFY(Movixa_Pause(g.nPort, 1));
    // Playback went on between the match at 53 and the pause, so the picture that was actually
    // reached is read here, once the port is paused.
    const int nAt = g.rec.LastShown();
    QTest::qWait(100);
    QCOMPARE(g.rec.LastShown(), nAt);
    g.rec.Clear();
    QVERIFY(Movixa_Play(g.nPort, nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(g.rec.nDisplayed >= 3, 5000);
    QMutexLocker lock(&g.rec.mtx);
    // If reverse play stopped at 52, forward play must show 53, 54 and 55.
    QCOMPARE(g.rec.vecShown.mid(0, 3), QVector<int>({nAt + 1, nAt + 2, nAt + 3})); // no jump
    // The steps below wait for new pictures, which the callback can only record once this lock is
    // released.
    lock.unlock();
    // Stepping back and forth over the same picture.
    QVERIFY(Movixa_Pause(g.nPort, 1));
    const unsigned nCur = Movixa_GetCurrentFrameNum(g.nPort);
    QVERIFY(Movixa_OneByOneBack(g.nPort));
    QVERIFY(WaitShown(g.rec, int(nCur) - 1));
    QVERIFY(Movixa_OneByOne(g.nPort));
    QVERIFY(WaitShown(g.rec, int(nCur)));
}

// Turns the recorded time of the port's current picture into milliseconds since the epoch, so that
// two ports can be subtracted. Returns -1 when there is no recorded time.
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

void TstDravix::syncGroupPacesByRecordedTime()
{
    // Two recordings whose creation times are 10 s apart, 15 s each, in group 0 at 4x.
    CPortGuard a, b;
    QVERIFY(a.Open("sync_a.mp4"));
    QVERIFY(b.Open("sync_b.mp4"));
    // Both ports join the group before either plays, so that the later recording is held from its
    // first picture.
    QVERIFY(Movixa_SetSycGroup(a.nPort, 0));
    QVERIFY(Movixa_SetSycGroup(b.nPort, 0));
    QVERIFY(Movixa_Play(a.nPort, nullptr));
    QVERIFY(Movixa_Play(b.nPort, nullptr));
    for (int i = 0; i < 2; ++i) {
        Movixa_Fast(a.nPort);
        Movixa_Fast(b.nPort);
    }
    const qint64 llStartB = QDateTime(QDate(2026, 5, 17), QTime(8, 0, 10), Qt::UTC).toMSecsSinceEpoch();
    int nCompared = 0;
    qint64 llWorst = 0;
    QElapsedTimer t;
    t.start();
    // At 4x the first recording's 15 s take just under 4 s, so the 20 s limit only ends a run that
    // has got stuck.
    while (a.rec.nFileEnd == 0 && t.elapsed() < 20000) {
        const qint64 ta = RecordedMs(a.nPort), tb = RecordedMs(b.nPort);
        if (ta >= 0 && tb >= 0) {
            // The margin of one picture is needed because the two times are read one after the
            // other, and the second port may already have started by then.
            if (ta < llStartB - 40) {
                QCOMPARE(tb, llStartB); // the later recording holds its first picture
            } else if (tb > llStartB) {
                llWorst = qMax(llWorst, qAbs(ta - tb));
                ++nCompared;
            }
        }
        QThread::msleep(7);
    }
    QVERIFY(a.rec.nFileEnd == 1);
    // Guards against a pass with hardly any samples. The recordings overlap for 5 s, which is
    // about 1.25 s at 4x, with a reading roughly every 7 ms.
    QVERIFY(nCompared > 20);
    // Within one picture (40 ms), plus one picture for reading the two ports one after the other.
    QVERIFY2(llWorst <= 80, qPrintable(QString::number(llWorst)));
    // The other plays on to its end after the first has ended; leaving lets it play by itself.
    QVERIFY(Movixa_SetSycGroup(b.nPort, -1));
    // The first recording ends when the second is 5 s in, so about 10 s of it are left to play
    // alone.
    QTRY_COMPARE_WITH_TIMEOUT(b.rec.nFileEnd.load(), 1, 20000);
    // Group 0 and -1 for "no group" are accepted, while group 1 is refused.
    QVERIFY(!Movixa_SetSycGroup(b.nPort, 1));
}

// Creates the application object that the widgets and the event loop need, then runs the slots.
// The moc include after it is required because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TstDravix)
#include "tst_dravix.moc"
