// GlobalConfig.xml: the read rules, the byte-exact write, keeping an unreadable file aside, and the
// folder the suite keeps its configuration in.
#include "ConfigLocation.h"
#include "GlobalCfgHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <climits>
#include <tinyxml2.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <future>

// Preset for the language before a read. No data row stores 7 in a file, so finding it afterwards
// proves that the read left the record alone.
static const int kUntouched = 7;

// The exact bytes a write must produce: six lines, each ended by CR LF, indented by four blanks
// per level. The text goes in unescaped, so a caller can also build files with odd contents. With
// a one-digit language the result is 137 bytes long.
static QByteArray SixLines(const char* pszLanguage)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                      "<Config>\r\n"
                      "    <GlobalSetting>\r\n"
                      "        <Language>")
           + pszLanguage
           + "</Language>\r\n"
             "    </GlobalSetting>\r\n"
             "</Config>\r\n";
}

// Creates the file or truncates an old one. The QFile closes when the function returns, so the
// bytes are in the file before the code under test opens it.
static bool WriteBytes(const QString& strPath, const QByteArray& baData)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(baData) == baData.size();
}

// A file that cannot be opened gives the same empty result as an empty file. Where that difference
// matters, the caller has to check for existence as well, as read() does.
static QByteArray ReadBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TstGlobalCfg : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other tests and turns QStandardPaths to separate test folders. Without it
    // configFolderFallsBack would write its GlobalConfig.xml into the real configuration folder of
    // whoever runs the suite.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void read_data();
    void read();
    void readRefusesBadArguments();
    void write_data();
    void write();
    void writeReadRoundTrip();
    void writeToMissingFolderFails();
    void writeRefusesBadArguments();
    void writeKeepsUnreadableFileAside();
    void writeKeepsUnreadableFileAsideWithoutReadAccess();
    void writeOnFullDiskKeepsOldFile_data();
    void oversizedFileKeptAside_data();
    void oversizedFileKeptAside();
    void namedPipeRefusedAtOnce();
    void writeOnFullDiskKeepsOldFile();
    void writeReplacesReadableFile_data();
    void writeReplacesReadableFile();
    void nonAsciiPath();
    void createTextNode();

    void configFolderIsProgramFolder();
    void configFolderFallsBack_data();
    void configFolderFallsBack();

private:
    // Scratch folder shared by the tests that need just a path of their own; it is deleted with
    // the test object. Tests that list the whole folder or change its permissions create their own
    // QTemporaryDir instead, so files left here by others cannot disturb them.
    QTemporaryDir m_dir;
};

// The result column is false when the file is missing, does not parse or has no root element. It
// is true for any well-formed document with a root, even if no language is found in it; the
// language column then stays at kUntouched.
void TstGlobalCfg::read_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("language");

    QTest::newRow("missing file") << false << QByteArray() << false << kUntouched;
    QTest::newRow("empty file") << true << QByteArray() << false << kUntouched;
    QTest::newRow("blanks only") << true << QByteArray(" \r\n\t\r\n") << false << kUntouched;
    QTest::newRow("not XML") << true << QByteArray("Language=1\r\n") << false << kUntouched;
    QTest::newRow("not well-formed") << true << QByteArray("<Config><GlobalSetting><Language>1</Language></Config>")
                                     << false << kUntouched;
    QTest::newRow("declaration only") << true << QByteArray("<?xml version=\"1.0\"?>\r\n") << false << kUntouched;
    QTest::newRow("as written, 1") << true << SixLines("1") << true << 1;
    QTest::newRow("as written, 2") << true << SixLines("2") << true << 2;
    QTest::newRow("LF line ends, BOM") << true
                                       << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Config>\n<GlobalSetting>\n"
                                                     "<Language>1</Language>\n</GlobalSetting>\n</Config>\n")
                                       << true << 1;
    // The name of the root element is not checked.
    QTest::newRow("other root name") << true
                                     << QByteArray("<Settings><GlobalSetting><Language>1</Language></GlobalSetting></Settings>")
                                     << true << 1;
    QTest::newRow("empty GlobalSetting") << true << QByteArray("<Config><GlobalSetting/></Config>") << true << kUntouched;
    QTest::newRow("no GlobalSetting") << true << QByteArray("<Config><Other><Language>1</Language></Other></Config>")
                                      << true << kUntouched;
    QTest::newRow("empty root") << true << QByteArray("<Config/>") << true << kUntouched;
    QTest::newRow("two GlobalSetting, last wins")
        << true
        << QByteArray("<Config><GlobalSetting><Language>1</Language></GlobalSetting>"
                      "<GlobalSetting><Language>2</Language></GlobalSetting></Config>")
        << true << 2;
    QTest::newRow("two Language, last wins")
        << true << QByteArray("<Config><GlobalSetting><Language>2</Language><Language>1</Language></GlobalSetting></Config>")
        << true << 1;
    // A later GlobalSetting overrides only what it contains, so the 1 from the first block
    // survives the empty second one.
    QTest::newRow("later GlobalSetting without Language")
        << true << QByteArray("<Config><GlobalSetting><Language>1</Language></GlobalSetting><GlobalSetting/></Config>")
        << true << 1;
    QTest::newRow("tag names compare with case")
        << true
        << QByteArray("<Config><globalsetting><Language>1</Language></globalsetting>"
                      "<GlobalSetting><language>2</language></GlobalSetting></Config>")
        << true << kUntouched;
    // GlobalSetting counts only as a direct child of the root; one level deeper it is passed over.
    QTest::newRow("GlobalSetting below another element")
        << true << QByteArray("<Config><Group><GlobalSetting><Language>1</Language></GlobalSetting></Group></Config>")
        << true << kUntouched;
    QTest::newRow("attributes and comments ignored")
        << true
        << QByteArray("<Config a=\"1\"><!-- c --><GlobalSetting b=\"2\"><!-- d --><Language c=\"3\">2</Language>"
                      "</GlobalSetting></Config>")
        << true << 2;
    // Leading digits are taken and the rest is dropped, so "2x" reads as 2. Text without a leading
    // number reads as 0 and does overwrite the record, unlike an empty element.
    QTest::newRow("text 2x") << true << SixLines("2x") << true << 2;
    QTest::newRow("text x") << true << SixLines("x") << true << 0;
    QTest::newRow("text -1") << true << SixLines("-1") << true << -1;
    QTest::newRow("text +3") << true << SixLines("+3") << true << 3;
    QTest::newRow("leading blank") << true << SixLines(" 2") << true << 2;
    // 99999999999 does not fit an int and ends at the largest int, not at a wrapped value.
    QTest::newRow("out of range") << true << SixLines("99999999999") << true << INT_MAX;
    // Without text directly inside Language there is nothing to convert, so the old value stays.
    // The next row is the same case: its 1 belongs to the inner element.
    QTest::newRow("empty Language") << true << SixLines("") << true << kUntouched;
    QTest::newRow("Language holding an element")
        << true << QByteArray("<Config><GlobalSetting><Language><b>1</b></Language></GlobalSetting></Config>")
        << true << kUntouched;
}

void TstGlobalCfg::read()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(bool, result);
    QFETCH(int, language);
    QVERIFY(m_dir.isValid());
    // The row's tag makes the file name unique, so the row for a missing file really finds none. A
    // tag must therefore not contain a slash, which would name a folder.
    const QString strPath = m_dir.filePath(QStringLiteral("read_%1.xml").arg(QTest::currentDataTag()));
    if (exists) {
        QVERIFY(WriteBytes(strPath, content));
    }
    AllGlobalConfig cfg{{kUntouched}};
    GlobalCfgHelper helper;
    QCOMPARE(helper.ReadConfigFile(strPath, &cfg), result);
    QCOMPARE(cfg.stGlobalCfg.nLanguage, language);
    // Reading never changes the file.
    QCOMPARE(QFile::exists(strPath), exists);
    if (exists) {
        QCOMPARE(ReadBytes(strPath), content);
    }
}

void TstGlobalCfg::readRefusesBadArguments()
{
    const QString strPath = m_dir.filePath(QStringLiteral("args.xml"));
    // The file is valid and holds 1, so the refusal of a null record below cannot be blamed on its
    // contents.
    QVERIFY(WriteBytes(strPath, SixLines("1")));
    GlobalCfgHelper helper;
    AllGlobalConfig cfg{{kUntouched}};
    QVERIFY(!helper.ReadConfigFile(QString(), &cfg));
    QCOMPARE(cfg.stGlobalCfg.nLanguage, kUntouched);
    QVERIFY(!helper.ReadConfigFile(strPath, nullptr));
    // A caller's own int stands in for the record.
    int nLanguage = kUntouched;
    QVERIFY(helper.ReadConfigFile(strPath, reinterpret_cast<AllGlobalConfig*>(&nLanguage)));
    QCOMPARE(nLanguage, 1);
}

void TstGlobalCfg::write_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("Chinese") << 1 << SixLines("1");
    QTest::newRow("English") << 2 << SixLines("2");
    // Numbers other than 1 and 2 are written as they are, without a range check or a replacement.
    QTest::newRow("none") << 0 << SixLines("0");
    QTest::newRow("negative") << -1 << SixLines("-1");
    QTest::newRow("large") << 2052 << SixLines("2052");
}

void TstGlobalCfg::write()
{
    QFETCH(int, language);
    QFETCH(QByteArray, expected);
    // Each row has its own language and so its own file name; these writes create a new file,
    // while writeReadRoundTrip covers replacing one.
    const QString strPath = m_dir.filePath(QStringLiteral("write_%1.xml").arg(language));
    AllGlobalConfig cfg{{language}};
    GlobalCfgHelper helper;
    QVERIFY(helper.WriteConfigFile(strPath, &cfg));
    QCOMPARE(ReadBytes(strPath), expected);
    QCOMPARE(cfg.stGlobalCfg.nLanguage, language);
}

void TstGlobalCfg::writeReadRoundTrip()
{
    const QString strPath = m_dir.filePath(QStringLiteral("roundtrip.xml"));
    GlobalCfgHelper helper;
    // From the second pass on, the write meets a file the helper wrote itself. The missing .bad
    // file at the end shows that it recognises its own output and replaces it without keeping a
    // copy.
    for (int nLanguage : {2, 1, 2}) {
        AllGlobalConfig cfgOut{{nLanguage}};
        QVERIFY(helper.WriteConfigFile(strPath, &cfgOut));
        AllGlobalConfig cfgIn{{kUntouched}};
        QVERIFY(helper.ReadConfigFile(strPath, &cfgIn));
        QCOMPARE(cfgIn.stGlobalCfg.nLanguage, nLanguage);
    }
    QVERIFY(!QFile::exists(strPath + QStringLiteral(".bad")));
}

void TstGlobalCfg::writeToMissingFolderFails()
{
    const QString strFolder = m_dir.filePath(QStringLiteral("no_such_folder"));
    const QString strPath = strFolder + QStringLiteral("/GlobalConfig.xml");
    AllGlobalConfig cfg{{1}};
    GlobalCfgHelper helper;
    QVERIFY(!helper.WriteConfigFile(strPath, &cfg));
    // A write must not create the folder on its own; the caller has to provide it.
    QVERIFY(!QFileInfo::exists(strFolder));
}

void TstGlobalCfg::writeRefusesBadArguments()
{
    AllGlobalConfig cfg{{1}};
    GlobalCfgHelper helper;
    QVERIFY(!helper.WriteConfigFile(QString(), &cfg));
    const QString strPath = m_dir.filePath(QStringLiteral("nullrecord.xml"));
    QVERIFY(!helper.WriteConfigFile(strPath, nullptr));
    QVERIFY(!QFile::exists(strPath));
}

// A file that does not parse is the user's: it is renamed, never overwritten.
void TstGlobalCfg::writeKeepsUnreadableFileAside()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("GlobalConfig.xml"));
    // GlobalSetting and Config are left open, so the parser rejects the text although it already
    // holds a complete Language element.
    const QByteArray baBroken("<Config><GlobalSetting><Language>1</Language>");
    QVERIFY(WriteBytes(strPath, baBroken));

    GlobalCfgHelper helper;
    AllGlobalConfig cfg{{2}};
    QVERIFY(helper.WriteConfigFile(strPath, &cfg));
    QCOMPARE(ReadBytes(strPath), SixLines("2"));
    QCOMPARE(ReadBytes(strPath + QStringLiteral(".bad")), baBroken);

    // A second broken file does not replace the first one kept aside.
    const QByteArray baGarbage("garbage");
    QVERIFY(WriteBytes(strPath, baGarbage));
    cfg.stGlobalCfg.nLanguage = 1;
    QVERIFY(helper.WriteConfigFile(strPath, &cfg));
    QCOMPARE(ReadBytes(strPath), SixLines("1"));
    QCOMPARE(ReadBytes(strPath + QStringLiteral(".bad")), baBroken);
    QCOMPARE(ReadBytes(strPath + QStringLiteral(".bad.1")), baGarbage);
    // The three files are the new configuration, .bad and .bad.1. Hidden files are counted too, so
    // a forgotten temporary file would fail the check.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TstGlobalCfg::writeKeepsUnreadableFileAsideWithoutReadAccess()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("GlobalConfig.xml"));
    QVERIFY(WriteBytes(strPath, SixLines("1")));
    // The owner may write but not read. Renaming the file needs rights on the folder, not on the
    // file, so the write can still move it aside.
    QVERIFY(QFile::setPermissions(strPath, QFileDevice::WriteOwner));
    // The superuser reads whatever the permissions: the calls then run as an ordinary user who
    // owns the file, in a folder that user may change.
    const bool bRoot = geteuid() == 0;
    if (bRoot) {
        QCOMPARE(chown(QFile::encodeName(strPath).constData(), 65534, 65534), 0);
        // The folder still belongs to root after the chown of the file, so the other user gets in
        // through the "other" permissions. QTemporaryDir grants access to its owner alone.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOther | QFileDevice::WriteOther |
                                                      QFileDevice::ExeOther | QFileDevice::ReadOwner |
                                                      QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // The group changes first, because a process whose effective user is no longer root may
        // not switch its group. The way back runs in the opposite order for the same reason.
        QCOMPARE(setegid(65534), 0);
        QCOMPARE(seteuid(65534), 0);
    }
    // Confirms the set-up: if the file could be read after all, the results below would say
    // nothing about missing read access.
    QFile probe(strPath);
    const bool bReadable = probe.open(QIODevice::ReadOnly);
    probe.close();
    AllGlobalConfig cfg{{kUntouched}};
    GlobalCfgHelper helper;
    const bool bRead = helper.ReadConfigFile(strPath, &cfg);
    cfg.stGlobalCfg.nLanguage = 2;
    const bool bWritten = helper.WriteConfigFile(strPath, &cfg);
    // Root is restored before the outcomes are checked. A failing QVERIFY returns from the
    // function at once and would otherwise leave the following tests running as the other user.
    if (bRoot) {
        QCOMPARE(seteuid(0), 0);
        QCOMPARE(setegid(0), 0);
    }
    QVERIFY(!bReadable);
    QVERIFY(!bRead);
    QVERIFY(bWritten);
    QCOMPARE(ReadBytes(strPath), SixLines("2"));
    // Only the existence is checked here, since the file set aside has no read permission for an
    // ordinary user.
    QVERIFY(QFile::exists(strPath + QStringLiteral(".bad")));
}

// A disk that fills up during the write: the process may write at most nRoom bytes into any file
// (the kernel then fails the write as a full disk would), so the new file cannot be completed.
void TstGlobalCfg::writeOnFullDiskKeepsOldFile_data()
{
    // The new file needs 137 bytes, so limits of 0, 64 and 136 stop it at the start, midway and
    // just before its last byte. The last case catches a writer that overlooks a short final
    // write.
    QTest::addColumn<int>("room");
    QTest::newRow("no byte fits")      << 0;
    QTest::newRow("half the file fits") << 64;
    QTest::newRow("all but one byte")  << SixLines("2").size() - 1;
}

void TstGlobalCfg::writeOnFullDiskKeepsOldFile()
{
    QFETCH(int, room);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("GlobalConfig.xml"));
    QVERIFY(WriteBytes(strPath, SixLines("1")));
    AllGlobalConfig cfg{{2}};
    GlobalCfgHelper helper;

    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit full = old;
    // Only the soft limit is lowered. The hard limit stays, so the process can raise the soft one
    // again without special rights.
    full.rlim_cur = rlim_t(room);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call reports an error instead, and that is the path under test.
    void (*pOldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    const bool bWritten = helper.WriteConfigFile(strPath, &cfg);
    // Undone before any check, because a failing check returns at once and the limit would then
    // hold for all later file output of the process.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, pOldHandler);

    QVERIFY(!bWritten);
    QCOMPARE(ReadBytes(strPath), SixLines("1"));
    // Neither a half-written temporary file nor a .bad copy may remain after the failure: the old
    // file was readable, so there was no reason to move it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("GlobalConfig.xml")});
    // With room again the same call succeeds.
    QVERIFY(helper.WriteConfigFile(strPath, &cfg));
    QCOMPARE(ReadBytes(strPath), SixLines("2"));
}

// A file too large to be a configuration (one over 2 GiB cannot even be held in memory) is not
// read, and a write keeps it aside like an unparsable one. The files are sparse: no disk is used.
void TstGlobalCfg::oversizedFileKeptAside_data()
{
    QTest::addColumn<qint64>("size");
    QTest::newRow("5 MiB")          << qint64(5) * 1024 * 1024;
    // The shift is done on a qint64 because 2 << 30 does not fit a 32-bit int. The size is
    // 2147483649 bytes.
    QTest::newRow("2 GiB and 1 byte") << (qint64(2) << 30) + 1;
}

void TstGlobalCfg::oversizedFileKeptAside()
{
    QFETCH(qint64, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("GlobalConfig.xml"));
    {
        // The block closes the file before the helper opens it. The file begins with a valid
        // configuration, and resize() extends it with zero bytes up to the wanted size.
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(SixLines("1")), qint64(SixLines("1").size()));
        QVERIFY(file.resize(size));
    }
    GlobalCfgHelper helper;
    AllGlobalConfig cfg{{kUntouched}};
    QVERIFY(!helper.ReadConfigFile(strPath, &cfg));
    QCOMPARE(cfg.stGlobalCfg.nLanguage, kUntouched);

    cfg.stGlobalCfg.nLanguage = 2;
    QVERIFY(helper.WriteConfigFile(strPath, &cfg));
    QCOMPARE(ReadBytes(strPath), SixLines("2"));
    // Comparing the size is enough to recognise the old file; loading it with ReadBytes would mean
    // holding more than 2 GiB.
    QCOMPARE(QFileInfo(strPath + QStringLiteral(".bad")).size(), size);
}

// A named pipe in the file's place would block a reader until someone writes to it: it is refused
// at once by both calls and left as it is. Should a call block after all, the pipe is opened for
// writing and closed, which releases it, so the test cannot hang.
void TstGlobalCfg::namedPipeRefusedAtOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("GlobalConfig.xml"));
    const QByteArray baName = QFile::encodeName(strPath);
    QCOMPARE(mkfifo(baName.constData(), 0600), 0);

    // The read runs in its own thread, so the test can stop waiting after five seconds. The path
    // is captured by value and the helper and record live inside the lambda, so the thread shares
    // no local variable with the test.
    std::future<bool> read = std::async(std::launch::async, [strPath]() {
        GlobalCfgHelper helper;
        AllGlobalConfig cfg{{kUntouched}};
        return helper.ReadConfigFile(strPath, &cfg);
    });
    const bool bAnswered = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!bAnswered) {
        // With O_NONBLOCK the open fails at once if no reader is waiting, instead of blocking the
        // test as well. If a reader is waiting, opening and closing gives it an end of file. This
        // must come before the checks: the future returned by std::async waits for its thread when
        // it is destroyed.
        const int nFd = ::open(baName.constData(), O_WRONLY | O_NONBLOCK);
        if (nFd >= 0) {
            ::close(nFd);
        }
    }
    QVERIFY2(bAnswered, "the read waited on the pipe");
    QVERIFY(!read.get());

    GlobalCfgHelper helper;
    AllGlobalConfig cfg{{2}};
    QVERIFY(!helper.WriteConfigFile(strPath, &cfg));
    QVERIFY(QFileInfo(strPath).exists());
    // The path exists but is no regular file, so the pipe was not replaced by a new configuration.
    QVERIFY(!QFileInfo(strPath).isFile());
    // QDir lists a pipe only when QDir::System is given. The single entry also shows that no .bad
    // file was made.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("GlobalConfig.xml")});
}

void TstGlobalCfg::writeReplacesReadableFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("previous write") << SixLines("1");
    // A well-formed file without any known setting counts as readable, so it is overwritten and
    // not kept aside.
    QTest::newRow("other layout") << QByteArray("<Settings><Something/></Settings>");
    // An empty file is replaced without a copy, although ReadConfigFile returns false for it. A
    // failed read is therefore not by itself the condition for a .bad file.
    QTest::newRow("empty file") << QByteArray();
}

void TstGlobalCfg::writeReplacesReadableFile()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("GlobalConfig.xml"));
    QVERIFY(WriteBytes(strPath, content));
    AllGlobalConfig cfg{{2}};
    GlobalCfgHelper helper;
    QVERIFY(helper.WriteConfigFile(strPath, &cfg));
    QCOMPARE(ReadBytes(strPath), SixLines("2"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("GlobalConfig.xml")});
}

void TstGlobalCfg::nonAsciiPath()
{
    const QString strFolder = m_dir.filePath(QString::fromUtf8("配置 文件夹"));
    // The folder has to be made here, since a write fails when it is missing.
    QVERIFY(QDir().mkpath(strFolder));
    const QString strPath = strFolder + QStringLiteral("/GlobalConfig.xml");
    AllGlobalConfig cfg{{1}};
    GlobalCfgHelper helper;
    QVERIFY(helper.WriteConfigFile(strPath, &cfg));
    QCOMPARE(ReadBytes(strPath), SixLines("1"));
    AllGlobalConfig cfgIn{{kUntouched}};
    QVERIFY(helper.ReadConfigFile(strPath, &cfgIn));
    QCOMPARE(cfgIn.stGlobalCfg.nLanguage, 1);
}

void TstGlobalCfg::createTextNode()
{
    GlobalCfgHelper helper;
    tinyxml2::XMLDocument doc;
    // An empty name or a null document gives a null element, both for the text and for the number
    // variant.
    QVERIFY(helper.CreateTextNode(&doc, QString(), QStringLiteral("x")) == nullptr);
    QVERIFY(helper.CreateTextNode(&doc, QString(), 1) == nullptr);
    QVERIFY(helper.CreateTextNode(nullptr, QStringLiteral("Language"), 1) == nullptr);

    tinyxml2::XMLElement* pNumber = helper.CreateTextNode(&doc, QStringLiteral("Language"), -12);
    QVERIFY(pNumber != nullptr);
    QCOMPARE(QByteArray(pNumber->Name()), QByteArray("Language"));
    QCOMPARE(QByteArray(pNumber->GetText()), QByteArray("-12"));
    doc.InsertEndChild(pNumber);

    // GetText returns the plain characters. Escaping & and < is left to tinyxml2 when it prints
    // the document, so the caller must not escape them beforehand.
    tinyxml2::XMLElement* pText = helper.CreateTextNode(&doc, QStringLiteral("Name"), QString::fromUtf8("简体 & <x>"));
    QVERIFY(pText != nullptr);
    QCOMPARE(QString::fromUtf8(pText->GetText()), QString::fromUtf8("简体 & <x>"));
    doc.InsertEndChild(pText);
}

void TstGlobalCfg::configFolderIsProgramFolder()
{
    // The test's own folder stands for the program's folder; whoever runs the test may not be
    // allowed to write there.
    const QString strProgramFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    // Finds out by creating a file whether the folder can be written to, independently of the
    // class under test. The expected folder then follows from the answer, so the test holds for an
    // installed, read-only location too.
    QFile probe(strProgramFolder + QStringLiteral("/tst_globalcfg.probe"));
    const bool bWritable = probe.open(QIODevice::WriteOnly);
    if (bWritable) {
        probe.remove();
    }
    QCOMPARE(CConfigLocation::ConfigFolder(), bWritable ? strProgramFolder : CConfigLocation::UserConfigFolder());
    QCOMPARE(CConfigLocation::ConfigFolderFor(m_dir.path()), QDir::toNativeSeparators(m_dir.path()));
    // The write probe leaves nothing behind.
    QVERIFY(QDir(m_dir.path()).entryList(QStringList{QStringLiteral(".zentravo*")}, QDir::Files | QDir::Hidden).isEmpty());
}

void TstGlobalCfg::configFolderFallsBack_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::newRow("empty") << QString();
    // Two levels are missing, and the test later checks that neither was created while the folder
    // was being tried out.
    QTest::newRow("missing folder") << m_dir.filePath(QStringLiteral("missing/deeper"));
    // The path exists but names the test program itself, so checking for existence alone would
    // accept it.
    QTest::newRow("a file") << QCoreApplication::applicationFilePath();
    // /proc is a folder, yet the kernel lets nobody create files in it, not even root.
    QTest::newRow("no files can be made there") << QStringLiteral("/proc");
}

void TstGlobalCfg::configFolderFallsBack()
{
    QFETCH(QString, programFolder);
    const QString strUserFolder = CConfigLocation::UserConfigFolder();
    QVERIFY(strUserFolder.endsWith(QStringLiteral("Zentravo")));
    QVERIFY(strUserFolder.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    QCOMPARE(CConfigLocation::ConfigFolderFor(programFolder), strUserFolder);
    // By the time the path is returned the folder exists, so a caller can write into it directly;
    // WriteConfigFile would not create it.
    QVERIFY(QFileInfo(strUserFolder).isDir());
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("missing"))));

    // The fallback is usable for the file itself.
    AllGlobalConfig cfg{{1}};
    GlobalCfgHelper helper;
    QVERIFY(helper.WriteConfigFile(strUserFolder + QStringLiteral("/GlobalConfig.xml"), &cfg));
}

// Needs no display: a QCoreApplication is enough, and applicationDirPath() depends on one.
QTEST_GUILESS_MAIN(TstGlobalCfg)
#include "tst_globalcfg.moc"
