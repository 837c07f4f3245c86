// What the tools share from the kit: their command line, the save path completion, the same-file
// check, the held stop of a long job and Qt's own translations.
#include "FileChooser.h"
#include "JobStop.h"
#include "LanguageParser.h"
#include "PlayHelper.h"
#include "QtTranslations.h"
#include "ToolStartup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Builds a path in the folder named by ZEN_FIXTURES. It does not check that the file exists, so
// commandLine_data can also use it for a path that must be missing.
QString Fixture(const QString& strName)
{
    return qEnvironmentVariable("ZEN_FIXTURES") + "/" + strName;
}

} // namespace

// The stop tests share one order of calls: Arm opens a round, Run carries the job and returns its
// result, and Stop may come before, during or after the job. m_dir takes the scratch files of the
// command line and same-file tests.
class TstToolStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void commandLineNumberNamesFile();
    void completeSavePath_data();
    void completeSavePath();
    void sameFile_data();
    void sameFile();
    void stopBeforeJobSkipsIt();
    void stopDuringJobIsRepeatedUntilItEnds();
    void stopAfterJobAndArmStartAfresh();
    void qtTranslations_data();
    void qtTranslations();

private:
    QTemporaryDir m_dir;
};

void TstToolStartup::initTestCase()
{
    // The command line cases need real files, since paths that do not exist are left out of the
    // result. One file is checked as a sample of the set.
    QVERIFY2(QFile::exists(Fixture("part1.mp4")), "fixtures missing: run make_fixtures.sh");
    QVERIFY(m_dir.isValid());
}

// The first argument is a language when it reads as a whole number from 1 to 2147483647. Otherwise
// the language stays 0 and the argument is treated like any other path, so a word such as
// "english" vanishes because no such file exists, while a real file in first place is kept.
void TstToolStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("hasLanguage");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("files");

    const QString p1 = Fixture("part1.mp4"), p2 = Fixture("part2.mp4"), p3 = Fixture("part3.mp4");
    const QString a = Fixture("h264_aac_ct.mp4"), b = Fixture("h264_gop50.mp4");
    const QString missing = Fixture("no_such_recording.mp4");
    QTest::newRow("no arguments") << QStringList() << false << 0 << QStringList();
    QTest::newRow("chinese and a file") << QStringList{"1", p1} << true << 1 << QStringList{p1};
    QTest::newRow("english alone") << QStringList{"2"} << true << 2 << QStringList();
    QTest::newRow("language and two files") << QStringList{"2", a, b} << true << 2 << QStringList{a, b};
    QTest::newRow("language 5") << QStringList{"5", p2} << true << 5 << QStringList{p2};
    QTest::newRow("other number alone") << QStringList{"5"} << true << 5 << QStringList();
    QTest::newRow("largest number") << QStringList{"2147483647"} << true << 2147483647 << QStringList();
    // One more than the largest 32-bit int. It must be refused, not wrapped round to a negative
    // number.
    QTest::newRow("above int") << QStringList{"2147483648"} << false << 0 << QStringList();
    QTest::newRow("above int with a file") << QStringList{"2147483648", a} << false << 0 << QStringList{a};
    // This is 2 to the power of 32, which would become 0 if it were cut to 32 bits.
    QTest::newRow("above unsigned") << QStringList{"4294967296"} << false << 0 << QStringList();
    QTest::newRow("zero") << QStringList{"0", p1} << false << 0 << QStringList{p1};
    QTest::newRow("negative") << QStringList{"-1", p1} << false << 0 << QStringList{p1};
    QTest::newRow("negative alone") << QStringList{"-1"} << false << 0 << QStringList();
    QTest::newRow("word") << QStringList{"english", p1} << false << 0 << QStringList{p1};
    QTest::newRow("number word") << QStringList{"two", a} << false << 0 << QStringList{a};
    QTest::newRow("file first") << QStringList{p3, p1} << false << 0 << QStringList{p3, p1};
    // The files keep the order in which they were given, part3 before part1, and a missing one is
    // dropped without ending the list.
    QTest::newRow("order kept, missing skipped") << QStringList{"2", p3, missing, p1, p2} << true << 2
                                                 << QStringList{p3, p1, p2};
    QTest::newRow("chinese and another file") << QStringList{"1", a} << true << 1 << QStringList{a};
    QTest::newRow("zero and another file") << QStringList{"0", a} << false << 0 << QStringList{a};
    QTest::newRow("file first, two others") << QStringList{a, b} << false << 0 << QStringList{a, b};
    QTest::newRow("only missing paths") << QStringList{"2", "/no/such/file.mp4"} << true << 2 << QStringList();
}

void TstToolStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, hasLanguage);
    QFETCH(int, language);
    QFETCH(QStringList, files);
    // The leading "tool" takes the place of the program name, which does not count as an argument:
    // on its own it must leave bHasArguments false.
    const ToolCommandLine cmd = ParseToolCommandLine(QStringList{"tool"} + arguments);
    QCOMPARE(cmd.bHasArguments, !arguments.isEmpty());
    QCOMPARE(cmd.bHasLanguage, hasLanguage);
    QCOMPARE(cmd.nLanguage, language);
    QCOMPARE(cmd.listFiles, files);
}

void TstToolStartup::commandLineNumberNamesFile()
{
    // A language number that also names a file in the working folder is both.
    const QString strOld = QDir::currentPath();
    // The bare name "2" is looked up in the current folder, so the test has to move to where that
    // file is made.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QFile file("2");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const ToolCommandLine cmd = ParseToolCommandLine({"tool", "2", Fixture("part1.mp4")});
    // The current folder belongs to the whole process. It is put back before the checks, because a
    // failed check returns at once and would leave later tests in the temporary folder.
    QDir::setCurrent(strOld);
    QVERIFY(cmd.bHasLanguage);
    QCOMPARE(cmd.nLanguage, 2);
    QCOMPARE(cmd.listFiles, (QStringList{"2", Fixture("part1.mp4")}));
}

// ".mp4" is added only when the file name has no extension, and a dot in a folder name does not
// count, so /tmp/a.b/out still gets one. A trailing dot counts as no extension and is not doubled:
// "out." becomes "out.mp4". An empty path stays empty.
void TstToolStartup::completeSavePath_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("path");
    QTest::newRow("no extension") << "/tmp/out" << "/tmp/out.mp4";
    QTest::newRow("mp4") << "/tmp/out.mp4" << "/tmp/out.mp4";
    QTest::newRow("raw stream kept") << "/tmp/out.264" << "/tmp/out.264";
    QTest::newRow("other extension kept") << "/tmp/out.mov" << "/tmp/out.mov";
    QTest::newRow("trailing dot") << "/tmp/out." << "/tmp/out.mp4";
    QTest::newRow("dotted folder") << "/tmp/a.b/out" << "/tmp/a.b/out.mp4";
    QTest::newRow("non-ASCII") << QString::fromUtf8("/tmp/剪辑") << QString::fromUtf8("/tmp/剪辑.mp4");
    QTest::newRow("empty") << "" << "";
}

void TstToolStartup::completeSavePath()
{
    QFETCH(QString, typed);
    QFETCH(QString, path);
    QCOMPARE(CFileChooser::CompleteSavePath(typed), path);
}

// Same means one file on disk, not equal text or equal content: a link to the file matches, a copy
// with the same byte does not. A file that does not exist matches nothing, not even its own path.
void TstToolStartup::sameFile_data()
{
    const QString strFile = m_dir.filePath("one.mp4");
    QFile file(strFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QVERIFY(QFile::link(strFile, m_dir.filePath("link.mp4")));
    QVERIFY(QFile::copy(strFile, m_dir.filePath("copy.mp4")));
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");
    QTest::newRow("same text") << strFile << strFile << true;
    QTest::newRow("through a dot folder") << strFile << m_dir.path() + "/./one.mp4" << true;
    QTest::newRow("through a link") << strFile << m_dir.filePath("link.mp4") << true;
    QTest::newRow("a copy") << strFile << m_dir.filePath("copy.mp4") << false;
    QTest::newRow("one missing") << strFile << m_dir.filePath("none.mp4") << false;
    QTest::newRow("both missing") << m_dir.filePath("none.mp4") << m_dir.filePath("none.mp4") << false;
    QTest::newRow("empty") << QString() << strFile << false;
}

void TstToolStartup::sameFile()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    QCOMPARE(CPlayHelper::IsSameFile(first, second), same);
    // Asked again with the paths swapped, as the answer must not depend on their order. This also
    // puts the missing and the empty path on the other side.
    QCOMPARE(CPlayHelper::IsSameFile(second, first), same);
}

// A stop that arrives between Arm and Run must not be lost. Run then skips the job and returns its
// second argument, 77, instead of the job's 0, and the request can still be read afterwards.
void TstToolStartup::stopBeforeJobSkipsIt()
{
    std::atomic<int> nEngineStops{0};
    CJobStop stop([&nEngineStops]() { ++nEngineStops; });
    stop.Arm();
    stop.Stop();
    bool bRan = false;
    QCOMPARE(stop.Run([&bRan]() { bRan = true; return 0; }, 77), 77);
    QVERIFY(!bRan);
    QVERIFY(stop.IsStopRequested());
}

void TstToolStartup::stopDuringJobIsRepeatedUntilItEnds()
{
    // The job, like the engine, hears only the stops that come after its third look: a single
    // stop would be lost, the repeated one ends it.
    std::atomic<int> nLooks{0};
    // Atomic, like the other shared values here, because the job on the worker thread reads it
    // while the stop callback may set it from another thread.
    std::atomic<bool> bEngineStop{false};
    CJobStop stop([&]() {
        if (nLooks.load() >= 3)
            bEngineStop = true;
    });
    stop.Arm();
    std::atomic<bool> bInJob{false};
    std::thread worker([&]() {
        QCOMPARE(stop.Run(
                     [&]() {
                         bInJob = true;
                         // The limit ends the job by itself after 500 looks of at least 5 ms,
                         // about 2.5 seconds, so a lost stop fails the test instead of hanging it.
                         for (int i = 0; i < 500 && !bEngineStop.load(); ++i) {
                             ++nLooks;
                             std::this_thread::sleep_for(std::chrono::milliseconds(5));
                         }
                         // The result tells the outcomes apart: 10 for a job that was stopped, 0
                         // for one that ran to its limit and 99 for one that was never started.
                         return bEngineStop.load() ? 10 : 0;
                     },
                     99),
                 10);
    });
    // Waits until the job is really running. An earlier stop would make Run skip the job, which is
    // the case of the test before.
    QVERIFY(QTest::qWaitFor([&]() { return bInJob.load(); }, 5000));
    stop.Stop();
    // The worker uses the locals of this function by reference, so it must be finished before they
    // are checked and go out of scope.
    worker.join();
    QVERIFY(bEngineStop.load());
    QVERIFY(nLooks.load() < 500);
}

// A stop after the job has ended must not reach the engine, so the count stays 0. The next Arm
// clears the request, and the second job runs and returns its own 6 rather than 99.
void TstToolStartup::stopAfterJobAndArmStartAfresh()
{
    std::atomic<int> nEngineStops{0};
    CJobStop stop([&nEngineStops]() { ++nEngineStops; });
    stop.Arm();
    QCOMPARE(stop.Run([]() { return 5; }, 99), 5);
    stop.Stop();
    QCOMPARE(nEngineStops.load(), 0);
    stop.Arm();
    QVERIFY(!stop.IsStopRequested());
    QCOMPARE(stop.Run([]() { return 6; }, 99), 6);
}

// Chinese comes again after English, so the rows also check that one language replaces another in
// both directions. Their order matters for that.
void TstToolStartup::qtTranslations_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<QString>("cancel");
    // The cast is needed because QtTest compares the type of each value with its column, which is
    // int.
    QTest::newRow("Chinese") << int(LANGUAGE_TYPE_CHINESE_SIMPLIFIED) << QString::fromUtf8("另存为")
                             << QString::fromUtf8("取消");
    QTest::newRow("English") << int(LANGUAGE_TYPE_ENGLISH) << "Save As" << "Cancel";
    QTest::newRow("Chinese again") << int(LANGUAGE_TYPE_CHINESE_SIMPLIFIED) << QString::fromUtf8("另存为")
                                   << QString::fromUtf8("取消");
}

void TstToolStartup::qtTranslations()
{
    QFETCH(int, language);
    QFETCH(QString, saveAs);
    QFETCH(QString, cancel);
    QVERIFY(LoadQtTranslations(language));
    // The lookup goes by context and source text together. With no entry translate returns the
    // source text itself, which is also what the English row expects.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), saveAs);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
}

QTEST_MAIN(TstToolStartup)
#include "tst_toolstartup.moc"
