// CPlayHelper's questions to the real playback engine and media analyser, on the test recordings.
// Run with TZ=UTC: the recordings' creation time 2026-05-17T08:00:00Z reads as 08:00 local.
#include "PlayHelper.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

// Runs CPlayHelper's file checks, time queries, encryption queries and synchronisation test on
// real recordings and compares the results with known answers. Table-driven tests take their rows
// from a twin with the suffix _data; the others build their own conditions, such as an engine with
// no port left. Time ranges are compared as text, and output arguments start with a marker value,
// so an untouched output differs from a written one. The tests share the engine's pool of ports,
// so whatever a test takes must be given back before free ports are counted again.
Q_DECLARE_METATYPE(FILE_INFO_SYNC)

namespace {

// The folder comes from the environment, so the same binary can run against recordings kept
// anywhere. The result is only a path: some rows name a file that must not exist.
QString Fixture(const QString& strName)
{
    return QDir(qEnvironmentVariable("ZEN_FIXTURES")).filePath(strName);
}

// Fixed widths and milliseconds make equal times give equal strings, and a failed comparison
// prints a readable range instead of raw fields.
QString Text(const MOVIXA_SYSTEM_TIME& st)
{
    return QString::asprintf("%04u-%02u-%02u %02u:%02u:%02u.%03u", st.dwYear, st.dwMonth, st.dwDay, st.dwHour, st.dwMin,
                             st.dwSec, st.dwMillisecond);
}

QString Text(const FILE_INFO_SYNC& st)
{
    return Text(st.stStartTime) + " .. " + Text(st.stEndTime);
}

// A valid date that none of the expected results contains. It tells "left alone" (1998) apart from
// "cleared" (all zeros), a difference the time tests depend on.
FILE_INFO_SYNC Sentinel()
{
    FILE_INFO_SYNC st;
    st.stStartTime = {1998, 1, 1, 0, 0, 0, 0};
    st.stEndTime = {1998, 1, 1, 0, 0, 0, 0};
    return st;
}

// Takes every port the engine hands out and gives them back; the number of ports free now.
int CountFreePorts()
{
    std::vector<int> vecPorts;
    int nPort = -1;
    // The cap of 4096 ends the loop even if the engine never refuses a port. All ports are held at
    // once while counting, so no other thread may need one during this call.
    while (vecPorts.size() < 4096 && Movixa_GetPort(&nPort)) {
        vecPorts.push_back(nPort);
    }
    for (int n : vecPorts) {
        Movixa_FreePort(n);
    }
    return int(vecPorts.size());
}

// The range of the ten-second recording: its end lies 40 ms before the full ten seconds. That gap
// decides the "one pair apart" row further down.
const char c_szCtRange[] = "2026-05-17 08:00:00.000 .. 2026-05-17 08:00:09.960";
const char c_szZeroRange[] = "0000-00-00 00:00:00.000 .. 0000-00-00 00:00:00.000";
const char c_szSentinelRange[] = "1998-01-01 00:00:00.000 .. 1998-01-01 00:00:00.000";

} // namespace

// Qt Test finds the private slots through the meta-object and pairs each _data slot with its test
// by name, so renaming one means renaming the other.
class TstPlayHelperMedia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void checkFile_data();
    void checkFile();
    void checkFileFreesItsPort();
    void checkFileWithoutFreePort();
    void checkFileFromThreads();
    void timeInfo_data();
    void timeInfo();
    void encryption_data();
    void encryption();
    void analyzeFileInfo_data();
    void analyzeFileInfo();
    void nullArguments();
    void synchronizeFiles_data();
    void synchronizeFiles();
    void synchronizeFilesRefusesMissingRecords();
};

void TstPlayHelperMedia::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests, so a wrong folder shows up as one
    // clear message instead of many misleading failures.
    QVERIFY2(QFile::exists(Fixture("h264_aac_ct.mp4")), "ZEN_FIXTURES holds the test recordings");
}

void TstPlayHelperMedia::checkFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("playable");
    QTest::newRow("h264 with sound") << "h264_aac_ct.mp4" << true;
    // Playable, although the time queries below fail for this same file: being playable does not
    // depend on a creation time.
    QTest::newRow("h264 without sound or time") << "h264_noaudio.mp4" << true;
    QTest::newRow("h265") << "h265_aac_ct.mp4" << true;
    QTest::newRow("mpeg-ts") << "h264_aac.ts" << true;
    // Covers the path conversion: a name that loses its non-Latin characters on the way to the
    // engine would no longer open.
    QTest::newRow("non-ascii name") << QString::fromUtf8("中文录像.mp4") << true;
    QTest::newRow("text file") << "notmedia.txt" << false;
    QTest::newRow("garbage") << "garbage.mp4" << false;
    QTest::newRow("missing") << "no_such_recording.mp4" << false;
}

void TstPlayHelperMedia::checkFile()
{
    QFETCH(QString, name);
    QFETCH(bool, playable);
    QCOMPARE(CPlayHelper::CheckFile(Fixture(name)), playable);
}

void TstPlayHelperMedia::checkFileFreesItsPort()
{
    const int nFreeBefore = CountFreePorts();
    QVERIFY(nFreeBefore >= MOVIXA_MAX_PORTS);

    // More checks than the engine has ports: a port kept by any of them would run out.
    const QStringList listFiles = {Fixture("h264_aac_ct.mp4"), Fixture("garbage.mp4"), Fixture("no_such_recording.mp4"),
                                   Fixture("h264_noaudio.mp4")};
    // The four files take turns, so opened and refused files both go through the loop. With 100
    // free ports there would be 108 checks, 27 for each file.
    for (int i = 0; i < nFreeBefore + 8; ++i) {
        const int nWhich = i % listFiles.size();
        // Indexes 0 and 3 are the two real recordings; 1 is garbage and 2 does not exist.
        QCOMPARE(CPlayHelper::CheckFile(listFiles.at(nWhich)), nWhich == 0 || nWhich == 3);
    }
    QVERIFY(!CPlayHelper::CheckFile(QString()));
    // The exact count also catches a leak in just one of the four cases, which would use up about
    // a quarter of the ports and so never exhaust them in the loop.
    QCOMPARE(CountFreePorts(), nFreeBefore);

    // The check leaves a port the caller holds alone.
    int nMine = -1;
    QVERIFY(Movixa_GetPort(&nMine));
    QVERIFY(Movixa_OpenFile(nMine, QFile::encodeName(Fixture("h264_aac_ct.mp4")).constData()));
    QVERIFY(CPlayHelper::CheckFile(Fixture("h264_noaudio.mp4")));
    QVERIFY(!CPlayHelper::CheckFile(Fixture("garbage.mp4")));
    // Still the caller's file: 10 s long, where h264_noaudio.mp4 lasts 4 s.
    QCOMPARE(Movixa_GetFileTime(nMine), 10u);
    // The test's own port has to go back before the last count, or the total would be one short
    // without any fault in CheckFile.
    Movixa_CloseFile(nMine);
    Movixa_FreePort(nMine);
    QCOMPARE(CountFreePorts(), nFreeBefore);
}

void TstPlayHelperMedia::checkFileWithoutFreePort()
{
    std::vector<int> vecPorts;
    int nPort = -1;
    while (vecPorts.size() < 4096 && Movixa_GetPort(&nPort)) {
        vecPorts.push_back(nPort);
    }
    // Without at least one port taken here, the refusal below would not show that CheckFile
    // depends on a free port.
    QVERIFY(!vecPorts.empty());
    QVERIFY(!CPlayHelper::CheckFile(Fixture("h264_aac_ct.mp4")));
    for (int n : vecPorts) {
        Movixa_FreePort(n);
    }
    // The same file passes once the ports are back, so the refusal above came from the lack of
    // ports and not from the recording.
    QVERIFY(CPlayHelper::CheckFile(Fixture("h264_aac_ct.mp4")));
}

void TstPlayHelperMedia::checkFileFromThreads()
{
    // The thumbnail worker checks files while the GUI thread does: each call has its own port.
    const int nFreeBefore = CountFreePorts();
    std::atomic<int> nWrong(0);
    std::vector<std::thread> vecThreads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop changes it; the counter is
        // captured by reference and outlives the threads because they are joined below.
        vecThreads.emplace_back([&nWrong, t]() {
            for (int i = 0; i < 6; ++i) {
                // Neighbouring threads start on opposite files: threads 0 and 2 with the
                // recording, 1 and 3 with garbage. Of the 24 checks, 12 expect true and 12 false,
                // so a result mixed up between calls can show.
                const bool bPlayable = (i + t) % 2 == 0;
                const QString strFile = Fixture(bPlayable ? "h264_aac_ct.mp4" : "garbage.mp4");
                if (CPlayHelper::CheckFile(strFile) != bPlayable) {
                    // Threads only count mismatches. A failing QCOMPARE returns from the function
                    // it stands in, which here would be the lambda and not the test.
                    ++nWrong;
                }
            }
        });
    }
    for (std::thread& th : vecThreads) {
        th.join();
    }
    // Read only after every join, so the count is final.
    QCOMPARE(nWrong.load(), 0);
    QCOMPARE(CountFreePorts(), nFreeBefore);
}

void TstPlayHelperMedia::timeInfo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("range");
    QTest::newRow("with creation time") << "h264_aac_ct.mp4" << true << c_szCtRange;
    QTest::newRow("encrypted, with creation time") << "h264_aac_cenc.mp4" << true << c_szCtRange;
    QTest::newRow("non-ascii name") << QString::fromUtf8("中文录像.mp4") << true << c_szCtRange;
    // The end falls on the next day, so the date has to carry over along with the time.
    QTest::newRow("over midnight") << "span_midnight.mp4" << true << "2026-05-17 23:59:58.000 .. 2026-05-18 00:00:02.000";
    // On failure GetTimeInfo must leave the caller's structure as it was, hence the 1998 range.
    // AnalyzeFileInfo differs: it writes zeros for the same files.
    QTest::newRow("without creation time") << "h264_noaudio.mp4" << false << c_szSentinelRange;
    QTest::newRow("garbage") << "garbage.mp4" << false << c_szSentinelRange;
    QTest::newRow("missing") << "no_such_recording.mp4" << false << c_szSentinelRange;
}

void TstPlayHelperMedia::timeInfo()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(QString, range);
    FILE_INFO_SYNC stInfo = Sentinel();
    QCOMPARE(CPlayHelper::GetTimeInfo(Fixture(name), &stInfo), ok);
    QCOMPARE(Text(stInfo), range);
}

void TstPlayHelperMedia::encryption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("plain") << "h264_aac_ct.mp4" << true << false;
    QTest::newRow("common encryption") << "h264_aac_cenc.mp4" << true << true;
    QTest::newRow("encrypted, short key") << "h264_cenc_shortkey.mp4" << true << true;
    // The analysis needs a recorded time; without one it fails and the flag reads false.
    QTest::newRow("without creation time") << "h264_noaudio.mp4" << false << false;
    QTest::newRow("garbage") << "garbage.mp4" << false << false;
    QTest::newRow("missing") << "no_such_recording.mp4" << false << false;
}

void TstPlayHelperMedia::encryption()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(bool, encrypted);
    // Starts as the opposite of the expected value, so the comparison fails if the call never
    // writes the flag. For the failing rows this means true must become false.
    bool bEncrypted = !encrypted;
    QCOMPARE(CPlayHelper::IsEncryption(Fixture(name), &bEncrypted), ok);
    QCOMPARE(bEncrypted, encrypted);
}

void TstPlayHelperMedia::analyzeFileInfo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<QString>("range");
    QTest::newRow("plain") << "h264_aac_ct.mp4" << true << false << c_szCtRange;
    QTest::newRow("common encryption") << "h264_aac_cenc.mp4" << true << true << c_szCtRange;
    QTest::newRow("without creation time") << "h264_noaudio.mp4" << false << false << c_szZeroRange;
    QTest::newRow("garbage") << "garbage.mp4" << false << false << c_szZeroRange;
    QTest::newRow("missing") << "no_such_recording.mp4" << false << false << c_szZeroRange;
}

void TstPlayHelperMedia::analyzeFileInfo()
{
    // The flag and the times are written after every analysis, also a failed one.
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(bool, encrypted);
    QFETCH(QString, range);
    bool bEncrypted = !encrypted;
    FILE_INFO_SYNC stInfo = Sentinel();
    QCOMPARE(CPlayHelper::AnalyzeFileInfo(Fixture(name), &bEncrypted, &stInfo), ok);
    QCOMPARE(bEncrypted, encrypted);
    QCOMPARE(Text(stInfo), range);
}

void TstPlayHelperMedia::nullArguments()
{
    // Starts true because the analysed recording is not encrypted: a refused call that still wrote
    // its result would turn this to false.
    bool bEncrypted = true;
    FILE_INFO_SYNC stInfo = Sentinel();
    QVERIFY(!CPlayHelper::GetTimeInfo(Fixture("h264_aac_ct.mp4"), nullptr));
    // An empty path counts as a bad argument and leaves the outputs alone, unlike a missing file,
    // for which AnalyzeFileInfo clears them.
    QVERIFY(!CPlayHelper::GetTimeInfo(QString(), &stInfo));
    QVERIFY(!CPlayHelper::IsEncryption(Fixture("h264_aac_cenc.mp4"), nullptr));
    QVERIFY(!CPlayHelper::IsEncryption(QString(), &bEncrypted));
    QVERIFY(!CPlayHelper::AnalyzeFileInfo(Fixture("h264_aac_ct.mp4"), nullptr, &stInfo));
    QVERIFY(!CPlayHelper::AnalyzeFileInfo(Fixture("h264_aac_ct.mp4"), &bEncrypted, nullptr));
    QVERIFY(!CPlayHelper::AnalyzeFileInfo(QString(), &bEncrypted, &stInfo));
    // Refused calls write nothing.
    QVERIFY(bEncrypted);
    QCOMPARE(Text(stInfo), QString(c_szSentinelRange));
}

void TstPlayHelperMedia::synchronizeFiles_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("ok");
    // The number of records expected in the list, which can be above zero even when the call
    // fails.
    QTest::addColumn<int>("infos");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    const QString strSyncA = "2026-05-17 08:00:00.000 .. 2026-05-17 08:00:14.960";
    const QString strSyncB = "2026-05-17 08:00:10.000 .. 2026-05-17 08:00:24.960";
    const QString strNone;
    QTest::newRow("overlapping pair") << QStringList{"sync_a.mp4", "sync_b.mp4"} << true << 2 << strSyncA << strSyncB;
    // First and last follow the times, not the list order: swapping the files gives the same
    // answer.
    QTest::newRow("overlapping pair, reversed") << QStringList{"sync_b.mp4", "sync_a.mp4"} << true << 2 << strSyncA
                                                << strSyncB;
    QTest::newRow("one file") << QStringList{"sync_a.mp4"} << true << 1 << strSyncA << strSyncA;
    QTest::newRow("over midnight") << QStringList{"span_midnight.mp4"} << true << 1
                                   << "2026-05-17 23:59:58.000 .. 2026-05-18 00:00:02.000"
                                   << "2026-05-17 23:59:58.000 .. 2026-05-18 00:00:02.000";
    // Equal starts: the later file in the list is the first.
    QTest::newRow("equal starts, longer one last") << QStringList{"h264_aac_ct.mp4", "sync_a.mp4"} << true << 2 << strSyncA
                                                   << strSyncA;
    // Last is the range that ends latest, wherever it stands in the list: sync_a ends at 14.960
    // and the shorter file at 9.960.
    QTest::newRow("equal starts, shorter one last") << QStringList{"sync_a.mp4", "h264_aac_ct.mp4"} << true << 2
                                                    << QString(c_szCtRange) << strSyncA;
    QTest::newRow("three, every pair overlapping") << QStringList{"h264_aac_ct.mp4", "sync_a.mp4", "h264_aac_cenc.mp4"}
                                                   << true << 3 << QString(c_szCtRange) << strSyncA;
    // Every pair has to overlap, not just neighbours. The first file ends at 08:00:09.960 and the
    // third starts at 08:00:10.000, so they miss by 40 ms although sync_a overlaps both. All three
    // records are still delivered.
    QTest::newRow("one pair apart") << QStringList{"h264_aac_ct.mp4", "sync_a.mp4", "sync_b.mp4"} << false << 3 << strNone
                                    << strNone;
    QTest::newRow("ranges only touch") << QStringList{"touch_a.mp4", "touch_b.mp4"} << false << 2 << strNone << strNone;
    QTest::newRow("disjoint") << QStringList{"part1.mp4", "part3.mp4"} << false << 2 << strNone << strNone;
    // A single file can be refused as well. Its record is present, so its times were read and the
    // refusal comes from the range itself.
    QTest::newRow("two calendar days apart") << QStringList{"span_25h.mp4"} << false << 1 << strNone << strNone;
    QStringList list16;
    QStringList list17;
    for (int i = 0; i < 17; ++i) {
        (i < 16 ? list16 : list17) << (i % 2 ? "sync_a.mp4" : "h264_aac_ct.mp4");
    }
    // Until here list17 holds only the file for i = 16; putting the sixteen others in front makes
    // seventeen.
    list17 = list16 + list17;
    QTest::newRow("sixteen files") << list16 << true << 16 << strSyncA << strSyncA;
    // All these ranges overlap, so the number of files is the only reason to refuse. The records
    // are still collected for all seventeen.
    QTest::newRow("seventeen files") << list17 << false << 17 << strNone << strNone;
    // Reading stops at the first file without a time: sync_a leaves one record, and sync_b is
    // never added.
    QTest::newRow("second without time") << QStringList{"sync_a.mp4", "h264_noaudio.mp4", "sync_b.mp4"} << false << 1
                                         << strNone << strNone;
    QTest::newRow("first unreadable") << QStringList{"garbage.mp4", "sync_a.mp4"} << false << 0 << strNone << strNone;
    QTest::newRow("no files") << QStringList{} << false << 0 << strNone << strNone;
}

void TstPlayHelperMedia::synchronizeFiles()
{
    QFETCH(QStringList, names);
    QFETCH(bool, ok);
    QFETCH(int, infos);
    QFETCH(QString, first);
    QFETCH(QString, last);

    std::vector<QString> vecPaths;
    for (const QString& strName : names) {
        vecPaths.push_back(Fixture(strName));
    }
    FILE_INFO_SYNC stFirst = Sentinel();
    FILE_INFO_SYNC stLast = Sentinel();
    std::vector<FILE_INFO_SYNC> vecInfos;
    QCOMPARE(CPlayHelper::IsSynchronizeFiles(vecPaths, &stFirst, &stLast, vecInfos), ok);
    QCOMPARE(int(vecInfos.size()), infos);
    if (ok) {
        QCOMPARE(Text(stFirst), first);
        QCOMPARE(Text(stLast), last);
    } else {
        // A refusal leaves first and last untouched, even where records were already added to the
        // list.
        QCOMPARE(Text(stFirst), QString(c_szSentinelRange));
        QCOMPARE(Text(stLast), QString(c_szSentinelRange));
    }
    // The records come in list order, each the file's own range.
    for (size_t i = 0; i < vecInfos.size(); ++i) {
        // Loops over the records and not the paths, since a failed call can deliver fewer. Record
        // i belongs to path i because reading stops at a failure instead of skipping the file.
        FILE_INFO_SYNC stOwn = Sentinel();
        QVERIFY(CPlayHelper::GetTimeInfo(vecPaths[i], &stOwn));
        QCOMPARE(Text(vecInfos[i]), Text(stOwn));
    }
}

void TstPlayHelperMedia::synchronizeFilesRefusesMissingRecords()
{
    std::vector<QString> vecPaths = {Fixture("sync_a.mp4"), Fixture("sync_b.mp4")};
    FILE_INFO_SYNC stFirst = Sentinel();
    std::vector<FILE_INFO_SYNC> vecInfos;
    QVERIFY(!CPlayHelper::IsSynchronizeFiles(vecPaths, &stFirst, nullptr, vecInfos));
    QVERIFY(!CPlayHelper::IsSynchronizeFiles(vecPaths, nullptr, &stFirst, vecInfos));
    // Both files are readable, so an empty list shows that a null output is refused before any
    // record is added.
    QVERIFY(vecInfos.empty());
    // The list of records is appended to, not cleared.
    vecInfos.push_back(Sentinel());
    FILE_INFO_SYNC stLast = Sentinel();
    QVERIFY(CPlayHelper::IsSynchronizeFiles(vecPaths, &stFirst, &stLast, vecInfos));
    // One record placed beforehand plus two new ones. A caller that reuses its list must clear it
    // first if it wants record i to match path i.
    QCOMPARE(int(vecInfos.size()), 3);
    QCOMPARE(Text(vecInfos[0]), QString(c_szSentinelRange));
}

// Supplies main() and runs the slots. The moc output is included below because a class with
// Q_OBJECT defined in a .cpp file needs its meta-object code in the same file.
QTEST_MAIN(TstPlayHelperMedia)
#include "tst_playhelpermedia.moc"
