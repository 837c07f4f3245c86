// Starting a program beside the player: a small recorder program writes the arguments it got, so
// the test sees exactly what arrived; a failed start is reported, and logged.
#include "ProgramLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#ifndef ZEN_ARG_RECORDER
#error "ZEN_ARG_RECORDER names the recorder program"
#endif

// Checks CProgramLauncher with a real child process. StartAndRecord passes the child an output
// path through the environment, starts it, polls for the JSON array it writes and hands the
// strings back for comparison. Each _data function supplies the rows of the test it is named
// after. The temporary folder is also the current directory, so a file named pwned there shows
// that some text was run as a command.
class TstProgramLauncher : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void argumentsArriveOneByOne_data();
    void argumentsArriveOneByOne();
    void toolBesideThePlayerStarts();
    void failedStartReported_data();
    void failedStartReported();
    void besidePlayer_data();
    void besidePlayer();

private:
    // Starts the program and waits (bounded) for what it recorded.
    bool StartAndRecord(const QString& strProgram, const QStringList& listArgs, QStringList* plistGot);

    QTemporaryDir m_dirTemp;
    // Numbers the recordings args_1.json, args_2.json and so on. With a reused name, the wait
    // would end at once on the file of an earlier start.
    int m_nRun = 0;
};

void TstProgramLauncher::initTestCase()
{
    QVERIFY(m_dirTemp.isValid());
    // A shell, were one used, would run its commands here.
    QVERIFY(QDir::setCurrent(m_dirTemp.path()));
}

bool TstProgramLauncher::StartAndRecord(const QString& strProgram, const QStringList& listArgs, QStringList* plistGot)
{
    const QString strOut = m_dirTemp.filePath(QStringLiteral("args_%1.json").arg(++m_nRun));
    // Must come before Start: the child inherits this process's environment as it stands at that
    // moment.
    qputenv("ZEN_ARG_RECORD", QFile::encodeName(strOut));
    if (!CProgramLauncher::Start(strProgram, listArgs)) {
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    // A successful start says nothing about how far the child has got, so the file's appearance is
    // the signal. If none appears in 10 seconds, the open below fails and the result is false.
    while (!QFile::exists(strOut) && timer.elapsed() < 10000) {
        QTest::qWait(20);
    }
    QFile file(strOut);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    plistGot->clear();
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
        *plistGot << value.toString();
    }
    return true;
}

void TstProgramLauncher::argumentsArriveOneByOne_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("language number only") << QStringList{"2"};
    QTest::newRow("file with blank, quote and non-ASCII")
        << QStringList{"1", QString::fromUtf8("/home/user/录像 files/a \"quoted\" clip é.mp4")};
    // A shell would run the touch commands, split at the semicolon, pipe and ampersand, and
    // replace the star with the names in the folder.
    QTest::newRow("shell characters stay text") << QStringList{"2", "$(touch pwned)", "`touch pwned`", "; touch pwned",
                                                               "a|b&c>pwned", "*"};
    // A launcher that dropped empty arguments would deliver one string here instead of two.
    QTest::newRow("empty argument kept") << QStringList{"2", ""};
    QTest::newRow("none") << QStringList{};
}

void TstProgramLauncher::argumentsArriveOneByOne()
{
    QFETCH(QStringList, args);
    QStringList listGot;
    QVERIFY(StartAndRecord(QStringLiteral(ZEN_ARG_RECORDER), args, &listGot));
    QCOMPARE(listGot, args);
    QVERIFY(!QFile::exists(m_dirTemp.filePath(QStringLiteral("pwned"))));
}

// The tool's Windows name, found beside the program that starts it.
void TstProgramLauncher::toolBesideThePlayerStarts()
{
    const QString strTool = CProgramLauncher::BesidePlayer(QFileInfo(QStringLiteral(ZEN_ARG_RECORDER)).fileName()
                                                           + QStringLiteral(".exe"));
    // Canonical paths resolve links and dot segments, so the comparison is about the file itself
    // and not how its path is spelled.
    QCOMPARE(QFileInfo(strTool).canonicalFilePath(), QFileInfo(QStringLiteral(ZEN_ARG_RECORDER)).canonicalFilePath());
    QStringList listGot;
    QVERIFY(StartAndRecord(strTool, {"2", "/tmp/a b.mp4"}, &listGot));
    QCOMPARE(listGot, (QStringList{"2", "/tmp/a b.mp4"}));
}

void TstProgramLauncher::failedStartReported_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("logsError");
    QTest::newRow("missing program") << QStringLiteral("/nonexistent/zentravo/Snipvel") << true;
    // This name and "folder" are markers: failedStartReported creates the item in the temporary
    // folder and swaps in its full path.
    QTest::newRow("not executable") << QStringLiteral("plain.txt") << true;
    QTest::newRow("a folder") << QStringLiteral("folder") << true;
    QTest::newRow("no name") << QString() << false;
}

void TstProgramLauncher::failedStartReported()
{
    QFETCH(QString, program);
    QFETCH(bool, logsError);
    if (program == QLatin1String("plain.txt")) {
        QFile file(m_dirTemp.filePath(program));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("#!/bin/sh\ntouch pwned\n") > 0);
        file.close();
        // The content is a working script, so only the lacking execute permission stands between a
        // start and a pwned file.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        program = file.fileName();
    } else if (program == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(m_dirTemp.filePath(program)));
        program = m_dirTemp.filePath(program);
    }
    // The expectation has to be set before Start. Qt Test also fails the row if the message never
    // comes, so this checks the logging as well as silencing it.
    if (logsError) {
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("^CProgramLauncher::Start QProcess::startDetached Fail program=.+, error=.+")));
    } else {
        QTest::ignoreMessage(QtDebugMsg, "CProgramLauncher::Start Fail: no program");
    }
    QVERIFY(!CProgramLauncher::Start(program, {"2"}));
    // Gives a child that was started after all time to create pwned before the check.
    QTest::qWait(100);
    QVERIFY(!QFile::exists(m_dirTemp.filePath(QStringLiteral("pwned"))));
}

void TstProgramLauncher::besidePlayer_data()
{
    const QString strDir = QCoreApplication::applicationDirPath();
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("path");
    QTest::newRow("merge tool") << "Jointra.exe" << strDir + "/Jointra";
    QTest::newRow("converter in its folder") << "Transmuda\\Transmuda.exe" << strDir + "/Transmuda/Transmuda";
    QTest::newRow("capital extension") << "Snipvel.EXE" << strDir + "/Snipvel";
    QTest::newRow("Linux form") << "Transmuda/Transmuda" << strDir + "/Transmuda/Transmuda";
    QTest::newRow("leaves the folder") << "..\\Other.exe" << QString();
    // The path begins inside the folder but reduces to ../Other, so looking only at its first
    // segment would not catch it.
    QTest::newRow("leaves the folder inside") << "Transmuda/../../Other" << QString();
    QTest::newRow("absolute") << "/usr/bin/Other" << QString();
    QTest::newRow("extension only") << ".exe" << QString();
    QTest::newRow("empty") << "" << QString();
}

void TstProgramLauncher::besidePlayer()
{
    QFETCH(QString, relative);
    QFETCH(QString, path);
    // A null and an empty QString compare equal, so either counts as a refusal.
    QCOMPARE(CProgramLauncher::BesidePlayer(relative), path);
}

// Supplies the QCoreApplication that applicationDirPath and qWait rely on, without needing a
// display.
QTEST_GUILESS_MAIN(TstProgramLauncher)
#include "tst_programlauncher.moc"
