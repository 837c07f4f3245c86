// The analyser and the playback engine agree, to the millisecond, on a recording's first and last
// recorded time: Probexa's times against Movixa_GetSystemTime on the first and the last picture.
#include "GbBytes.h"
#include "Dravix.h"
#include "Probexa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextCodec>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

QString Fixture(const QString& strName)
{
    return QDir(QString::fromLocal8Bit(qgetenv("ZEN_FIXTURES"))).filePath(strName);
}

QByteArray Gb(const QString& str)
{
    return ToGb18030(str);
}

// Tells the waiting test that the engine's file index is ready. The flag is atomic because
// sameTimes polls it while the engine may call from another thread.
void OnFileRef(int, void* pUser)
{
    static_cast<std::atomic<int>*>(pUser)->store(1);
}

// Comparing as text covers the date, the time and the milliseconds at once, and a mismatch prints
// as two readable times.
QString Text(const MOVIXA_SYSTEM_TIME& st)
{
    return QString::asprintf("%04u-%02u-%02u %02u:%02u:%02u.%03u", st.dwYear, st.dwMonth, st.dwDay, st.dwHour,
                             st.dwMin, st.dwSec, st.dwMillisecond);
}

// The playback engine's recorded time of picture nFrame.
bool EngineTimeAt(int nPort, unsigned nFrame, MOVIXA_SYSTEM_TIME* pTime)
{
    // Accepting the jump does not mean that the picture is already current, so the time is read
    // after waiting for the frame number. The loop can also end at its 10 s limit, which is why
    // the number is checked again at the end.
    if (!Movixa_SetCurrentFrameNum(nPort, nFrame)) {
        return false;
    }
    QElapsedTimer t;
    t.start();
    while (Movixa_GetCurrentFrameNum(nPort) != nFrame && t.elapsed() < 10000) {
        QThread::msleep(2);
    }
    memset(pTime, 0, sizeof(*pTime));
    return Movixa_GetCurrentFrameNum(nPort) == nFrame && Movixa_GetSystemTime(nPort, pTime);
}

} // namespace

class TstProbexaDravix : public QObject
{
    Q_OBJECT

private slots:
    void sameTimes_data();
    void sameTimes();
};

void TstProbexaDravix::sameTimes_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("h264, B-pictures") << "h264_aac_ct.mp4";
    QTest::newRow("h265")             << "h265_aac_ct.mp4";
    QTest::newRow("gop 50")           << "h264_gop50.mp4";
    QTest::newRow("later start")      << "sync_b.mp4";
    QTest::newRow("over midnight")    << "span_midnight.mp4";
    QTest::newRow("truncated")        << "truncated.mp4";
    QTest::newRow("clip, edit list")  << "h264_gop50_clip_elst.mp4";
}

void TstProbexaDravix::sameTimes()
{
    QFETCH(QString, file);
    const QString strPath = Fixture(file);
    if (!QFile::exists(strPath)) {
        QSKIP("fixture not made by this fixture script");
    }
    PROBEXA_HANDLE h = PROBEXA_CreateHandle();
    PROBEXA_FILE_INFO info;
    const int r = PROBEXA_AnalyzeFileEX(h, Gb(strPath).constData(), &info);
    PROBEXA_DestroyHandle(h);
    QCOMPARE(r, 0);

    int nPort = -1;
    QVERIFY(Movixa_GetPort(&nPort));
    std::atomic<int> nRef{0};
    // Set before the file is opened, so the call cannot come and go unnoticed.
    QVERIFY(Movixa_SetFileRefCallBack(nPort, OnFileRef, &nRef));
    QVERIFY(Movixa_OpenFile(nPort, Gb(strPath).constData()));
    QVERIFY(Movixa_Play(nPort, nullptr));
    // Paused, so that playback does not move on from a picture between the jump and reading its
    // time.
    QVERIFY(Movixa_Pause(nPort, 1));
    QElapsedTimer t;
    t.start();
    while (nRef.load() == 0 && t.elapsed() < 10000) {
        QThread::msleep(5);
    }
    QCOMPARE(nRef.load(), 1);
    // Read after the wait above, once the engine has reported its index. Pictures count from 0, so
    // the last is nFrames - 1.
    const unsigned nFrames = Movixa_GetFileTotalFrames(nPort);
    QVERIFY(nFrames > 1);
    MOVIXA_SYSTEM_TIME first, last;
    const bool bFirst = EngineTimeAt(nPort, 0, &first);
    const bool bLast = EngineTimeAt(nPort, nFrames - 1, &last);
    // The engine is shut down before the results are checked, because a failing QVERIFY returns at
    // once and would leave the port open.
    Movixa_Stop(nPort);
    Movixa_CloseFile(nPort);
    Movixa_FreePort(nPort);
    QVERIFY(bFirst);
    QVERIFY(bLast);
    QCOMPARE(Text(info.stStartTime), Text(first));
    QCOMPARE(Text(info.stEndTime), Text(last));
}

// Unlike the analyser's own test, this one creates a GUI application object, so it needs a Qt
// platform plugin that can start.
QTEST_MAIN(TstProbexaDravix)
#include "tst_probexa_dravix.moc"
