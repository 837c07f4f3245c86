// Clips and merges read back by the suite's own player and analyser: the recorded time of the
// first and last picture shown and the pictures shown, against the source read the same way.
#include "GbBytes.h"
#include "Splicor.h"

#include "Dravix.h"
#include "Probexa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

QString Fixture(const QString& strName)
{
    return QDir(QString::fromLocal8Bit(qgetenv("ZEN_FIXTURES"))).filePath(strName);
}

QString Text(const MOVIXA_SYSTEM_TIME& st)
{
    return QString::asprintf("%04u-%02u-%02u %02u:%02u:%02u.%03u", st.dwYear, st.dwMonth, st.dwDay, st.dwHour,
                             st.dwMin, st.dwSec, st.dwMillisecond);
}

void OnFileRef(int, void* pUser)
{
    static_cast<std::atomic<int>*>(pUser)->store(1);
}

// What the player makes of a file: its pictures and the recorded time of two of them.
struct CPlayerView
{
    unsigned nFrames = 0;
    QString strFirst; // recorded time of picture 0
    QString strAt;    // recorded time of picture nAt
    QString strLast;  // recorded time of the last picture
};

bool TimeAt(int nPort, unsigned nFrame, QString* pText)
{
    if (!Movixa_SetCurrentFrameNum(nPort, nFrame))
        return false;
    QElapsedTimer t;
    t.start();
    while (Movixa_GetCurrentFrameNum(nPort) != nFrame && t.elapsed() < 10000)
        QThread::msleep(2);
    MOVIXA_SYSTEM_TIME st = {};
    if (Movixa_GetCurrentFrameNum(nPort) != nFrame || !Movixa_GetSystemTime(nPort, &st))
        return false;
    *pText = Text(st);
    return true;
}

bool ViewInPlayer(const QString& strPath, unsigned nAt, CPlayerView* pView)
{
    int nPort = -1;
    if (!Movixa_GetPort(&nPort))
        return false;
    std::atomic<int> nRef{0};
    bool bOk = Movixa_SetFileRefCallBack(nPort, OnFileRef, &nRef) && Movixa_OpenFile(nPort, ToGb18030(strPath).constData())
               && Movixa_Play(nPort, nullptr) && Movixa_Pause(nPort, 1);
    QElapsedTimer t;
    t.start();
    while (bOk && nRef.load() == 0 && t.elapsed() < 10000)
        QThread::msleep(5);
    bOk = bOk && nRef.load() == 1;
    pView->nFrames = bOk ? Movixa_GetFileTotalFrames(nPort) : 0;
    bOk = bOk && pView->nFrames > nAt && TimeAt(nPort, 0, &pView->strFirst) && TimeAt(nPort, nAt, &pView->strAt)
          && TimeAt(nPort, pView->nFrames - 1, &pView->strLast);
    Movixa_Stop(nPort);
    Movixa_CloseFile(nPort);
    Movixa_FreePort(nPort);
    return bOk;
}

bool Analyse(const QString& strPath, PROBEXA_FILE_INFO* pInfo)
{
    PROBEXA_HANDLE h = PROBEXA_CreateHandle();
    const int r = PROBEXA_AnalyzeFileEX(h, ToGb18030(strPath).constData(), pInfo);
    PROBEXA_DestroyHandle(h);
    return r == 0;
}

} // namespace

class TstSplicorReadback : public QObject
{
    Q_OBJECT

private slots:
    void clipShown_data();
    void clipShown();
    void mergeTime();
};

void TstSplicorReadback::clipShown_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<uint>("beginS");
    QTest::addColumn<uint>("endS");
    QTest::newRow("groups of 50, key a second before") << "h264_gop50.mp4" << 3u << 7u;
    QTest::newRow("groups of 25, on a key frame") << "h264_aac_ct.mp4" << 3u << 7u;
    QTest::newRow("h265") << "h265_aac_ct.mp4" << 1u << 3u;
    QTest::newRow("a later recording") << "sync_b.mp4" << 12u << 14u;
}

void TstSplicorReadback::clipShown()
{
    QFETCH(QString, file);
    QFETCH(uint, beginS);
    QFETCH(uint, endS);
    QTemporaryDir out;
    const QString strOut = out.filePath("clip.mp4");
    SPLICOR_HANDLE h = SPLICOR_CreateHandle();
    QCOMPARE(SPLICOR_Clip(h, ToGb18030(Fixture(file)).constData(), beginS * 1000, endS * 1000,
                          ToGb18030(strOut).constData()),
             0);
    const unsigned nFirst = beginS * 25, nCount = (endS - beginS) * 25;
    CPlayerView source, clip;
    QVERIFY(ViewInPlayer(Fixture(file), nFirst + nCount - 1, &source));
    CPlayerView sourceAtBegin;
    QVERIFY(ViewInPlayer(Fixture(file), nFirst, &sourceAtBegin));

    PROBEXA_FILE_INFO info = {};
    QVERIFY(Analyse(strOut, &info));
    // The analyser: the clip's first and last recorded time are those of the section's first and
    // last picture in the source.
    QCOMPARE(Text(info.stStartTime), sourceAtBegin.strAt);
    // (The pictures kept only as references after the end are not counted.)
    QCOMPARE(Text(info.stEndTime), source.strAt);

    // The player: the section's pictures alone, each at its recorded time.
    QVERIFY(ViewInPlayer(strOut, nCount - 1, &clip));
    QCOMPARE(clip.nFrames, nCount);
    QCOMPARE(clip.strFirst, sourceAtBegin.strAt);
    QCOMPARE(clip.strAt, source.strAt);
}

void TstSplicorReadback::mergeTime()
{
    QTemporaryDir out;
    const QString strOut = out.filePath("joined.mp4");
    SPLICOR_HANDLE h = SPLICOR_CreateHandle();
    for (const char* pszName : {"part2.mp4", "part3.mp4"})
        QCOMPARE(SPLICOR_AddToMergeList(h, ToGb18030(Fixture(pszName)).constData(), 0, 0), 0);
    QCOMPARE(SPLICOR_MergeFileInList(h, ToGb18030(strOut).constData()), 0);
    PROBEXA_FILE_INFO first = {}, joined = {};
    QVERIFY(Analyse(Fixture("part2.mp4"), &first));
    QVERIFY(Analyse(strOut, &joined));
    QCOMPARE(Text(joined.stStartTime), Text(first.stStartTime));
    QCOMPARE(Text(joined.stStartTime), QString("2026-05-17 09:00:03.000"));
    // Six seconds of pictures from there: the last one 40 ms before 09:00:09.
    QCOMPARE(Text(joined.stEndTime), QString("2026-05-17 09:00:08.960"));
    CPlayerView view;
    QVERIFY(ViewInPlayer(strOut, 75, &view));
    QCOMPARE(view.strFirst, QString("2026-05-17 09:00:03.000"));
    QCOMPARE(view.strAt, QString("2026-05-17 09:00:06.000"));
    QCOMPARE(view.strLast, Text(joined.stEndTime));
}

QTEST_MAIN(TstSplicorReadback)
#include "tst_splicor_readback.moc"
