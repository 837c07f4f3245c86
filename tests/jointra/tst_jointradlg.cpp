// The merge tool on the real engines and the real test recordings, headless.
#include "ConfigLocation.h"
#include "FileChooser.h"
#include "GbText.h"
#include "JointraDlg.h"
#include "MergeEngine.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "PlayHelper.h"
#include "QMergeLineEditEx.h"
#include "SkinButton.h"
#include "SkinMergeButton.h"
#include "SplicorProThread.h"
#include "TextLabel.h"

#include "ModalHelpers.h"
#include "ToolStartup.h"

#include "Dravix.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The folder of test recordings comes from the environment. An unset variable gives an empty
// string, so Fixture("part1.mp4") would become "/part1.mp4"; initTestCase looks for three of the
// recordings first and fails the run when they are not there.
QString FixturesDir()
{
    return QString::fromLocal8Bit(qgetenv("ZEN_FIXTURES"));
}

QString Fixture(const QString& strName)
{
    return FixturesDir() + "/" + strName;
}

// Makes the folder on the way, missing parents included, because saving an image does not create
// folders. mkpath also succeeds when the folder exists, so calling this repeatedly is harmless.
QString OutputDir()
{
    const QString strDir = QString::fromLocal8Bit(qgetenv("ZEN_OUTPUT_DIR")) + "/jointra";
    QDir().mkpath(strDir);
    return strDir;
}

// The fallback handed to the parser is an empty string, so an empty result means the loaded table
// has no text for the key. globalConfig relies on this to tell whether a table was loaded at all.
QString Text(const char* pszKey)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, QString());
    return strText;
}

} // namespace

// The tests drive the dialog through its own slots and read its members directly. QtTest runs the
// slots in the order declared and gives each data row its own init and cleanup, so a row starts
// with an empty temporary folder and no dialog. Most tests then follow one path: NewDialog,
// AddMergeFiles, SetSavePath, a CBoxAnswerer for the message boxes, a click on Merge, and
// WaitIdle.
class TstJointraDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandLineFilesListed();
    void emptyFileListEnablesButtons();
    void languageArgument_data();
    void languageArgument();
    void globalConfig_data();
    void globalConfig();
    void systemLanguage();
    void systemLanguageChinese();
    void formatFileSize_data();
    void formatFileSize();
    void completedRowCount_data();
    void completedRowCount();

    void layout();
    void addFiles_data();
    void addFiles();
    void addSameFileTwice();
    void closeWhileProbing();
    void deleteSelectedRows();
    void deleteAllDisablesButtons();
    void deleteWithoutSelection();
    void moveRows_data();
    void moveRows();
    void moveSeveralSelected();

    void refusals_data();
    void refusals();
    void tooManyRows();
    void invalidFileQuestion();
    void mergeThree();
    void progressMarksRowsInOrder();
    void stopMidMerge();
    void closeDuringMerge_data();
    void closeDuringMerge();
    void closeAfterStop();
    void resultWaitsForQuestion_data();
    void resultWaitsForQuestion();
    void failedMergeRowsWait();
    void lookInBothLanguages_data();
    void lookInBothLanguages();
    void escapeWhenIdleCloses();
    void fourGigabytes();
    void nonAsciiPaths();
    void addFileDialog();
    void saveDialogAddsSuffix_data();
    void saveDialogAddsSuffix();
    void openDirMissing();

    void screenshotsUnderX();

    void skinMergeButtonRows_data();
    void skinMergeButtonRows();
    void skinMergeButtonStates();
    void mergeLineEditSkin();

private:
    // The returned pointer is a view only: m_pDlg owns the dialog, and the next NewDialog or
    // cleanup deletes it.
    CJointraDlg* NewDialog(int nLanguage = LANGUAGE_TYPE_ENGLISH);
    QStringList RowPaths() const;
    QStringList ValidPaths() const;
    QString StatusTip(int nRow) const;
    QImage StatusImage(int nRow) const;
    void SetSavePath(const QString& strPath);
    bool MergeButtonEnabled() const;
    bool WaitIdle(int nMs = 30000);
    // Gives an empty list when a copy fails. QVERIFY cannot be used in a function that returns a
    // value, so callers compare the count they get with the count they asked for.
    QStringList LongInputs(int nCount);

    std::unique_ptr<CJointraDlg> m_pDlg;
    std::unique_ptr<QTemporaryDir> m_pTempDir;
};

void TstJointraDlg::initTestCase()
{
    // Qt's own file dialogs do not depend on a desktop's dialog service, which a headless run may
    // not have.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The tests close the dialog again and again. Without this, Qt would ask the application to
    // quit when its last window closes, and that request could end event loops in later tests.
    qApp->setQuitOnLastWindowClosed(false);
    QVERIFY2(QFile::exists(Fixture("part1.mp4")), "test recordings missing (ZEN_FIXTURES)");
    QVERIFY(QFile::exists(Fixture("mismatch_640x480.mp4")));
    QVERIFY(QFile::exists(Fixture("notmedia.txt")));
}

// Called before each data row as well as before each plain test, so files written by one row
// cannot be found by the next. It runs after the _data function, which therefore cannot use
// m_pTempDir; refusals_data puts @TMP@ in its paths for this reason.
void TstJointraDlg::init()
{
    m_pTempDir.reset(new QTemporaryDir());
    QVERIFY(m_pTempDir->isValid());
}

// Runs after a failed check too, since QVERIFY and QCOMPARE merely return from the test. m_pDlg is
// still null in tests that open no dialog. The dialog goes before the folder, because its rows and
// its output path can point into it.
void TstJointraDlg::cleanup()
{
    if (m_pDlg)
        m_pDlg->hide();
    m_pDlg.reset();
    m_pTempDir.reset();
}

// Passes the number on as an explicit language argument, so neither GlobalConfig.xml nor the
// system language is meant to decide. When Init fails the caller gets null, but m_pDlg keeps the
// dialog and cleanup still deletes it.
CJointraDlg* TstJointraDlg::NewDialog(int nLanguage)
{
    // The new dialog is built before reset deletes the old one, so a test that calls this twice
    // has two dialogs for a moment.
    m_pDlg.reset(new CJointraDlg(nullptr));
    if (!m_pDlg->Init(true, nLanguage))
        return nullptr;
    m_pDlg->show();
    return m_pDlg.get();
}

// The paths in the order shown. A row's JOINTRA_INFO lies in the user data of its column 1 item,
// the one with the file name; column 0 carries the status label as a cell widget.
QStringList TstJointraDlg::RowPaths() const
{
    QStringList list;
    QTableWidget* pTable = m_pDlg->m_pFileTable;
    for (int i = 0; i < pTable->rowCount(); ++i)
        list << pTable->item(i, 1)->data(Qt::UserRole).value<JOINTRA_INFO>().strFilePath;
    return list;
}

// The files handed to the merge engine at the last refresh, in the engine's order.
QStringList TstJointraDlg::ValidPaths() const
{
    // Read together with RowPaths: a row that could not be opened appears there but not here, and
    // the remaining rows must keep the same relative order in both.
    QStringList list;
    for (QTableWidgetItem* pItem : m_pDlg->m_listValidItems)
        list << pItem->data(Qt::UserRole).value<JOINTRA_INFO>().strFilePath;
    return list;
}

// The tool tip is the tests' way to read a row's state: "Available", "Waiting", "Completed" or
// "Disable" in an English dialog. The texts are translated, so comparing with these words needs
// NewDialog's default language. A row without a label gives an empty string.
QString TstJointraDlg::StatusTip(int nRow) const
{
    const JOINTRA_INFO info = m_pDlg->m_pFileTable->item(nRow, 1)->data(Qt::UserRole).value<JOINTRA_INFO>();
    return info.pStatusLabel ? info.pStatusLabel->toolTip() : QString();
}

QImage TstJointraDlg::StatusImage(int nRow) const
{
    const JOINTRA_INFO info = m_pDlg->m_pFileTable->item(nRow, 1)->data(Qt::UserRole).value<JOINTRA_INFO>();
    if (!info.pStatusLabel)
        return QImage();
    // ReturnByValue picks the QLabel::pixmap overload that returns a pixmap instead of a pointer,
    // so a label without a picture gives a null image rather than a null pointer to follow.
    return info.pStatusLabel->pixmap(Qt::ReturnByValue).toImage();
}

// The field is read-only for the user, as layout checks, but setText still works. This stands in
// for the save dialog and skips its handling of the suffix and the last folder.
void TstJointraDlg::SetSavePath(const QString& strPath)
{
    m_pDlg->m_pEditSavePath->setText(strPath);
}

bool TstJointraDlg::MergeButtonEnabled() const
{
    return m_pDlg->m_pBtnMerge->isEnabled();
}

// nCount copies of a 15-second recording in a folder of the temporary directory, so that a merge
// runs long enough to be stopped or closed while it writes.
QStringList TstJointraDlg::LongInputs(int nCount)
{
    QStringList listFiles;
    // The copies go into a folder below the temporary one, so the top level holds nothing but what
    // the merge writes. stopMidMerge depends on this when it expects no files there after a stop.
    QDir().mkpath(m_pTempDir->filePath("in"));
    for (int i = 0; i < nCount; ++i)
    {
        // Numbers are padded to two digits, long00.mp4, long01.mp4 and so on. The names must
        // differ because the dialog ignores a path that is already listed.
        const QString strCopy = m_pTempDir->filePath(QString("in/long%1.mp4").arg(i, 2, 10, QChar('0')));
        if (!QFile::copy(Fixture("sync_a.mp4"), strCopy))
            return QStringList();
        listFiles << strCopy;
    }
    return listFiles;
}

// Both conditions are needed: the worker thread can have ended while the dialog still has to
// handle its report, and m_bMerging covers that gap. qWaitFor keeps the event loop turning, so
// timers and the worker's queued report are delivered meanwhile. False means that nMs ran out.
bool TstJointraDlg::WaitIdle(int nMs)
{
    return QTest::qWaitFor([this]() { return !m_pDlg->m_bMerging && !m_pDlg->m_pProThread->isRunning(); }, nMs);
}

// ---- command line --------------------------------------------------------------------------

void TstJointraDlg::commandLineFilesListed()
{
    // A language number that also names a file in the working folder is listed too.
    const QString strOldDir = QDir::currentPath();
    // The argument "2" is a relative path, so it names the copied recording only while the
    // temporary folder is the working folder. The old folder is restored after AddMergeFiles has
    // opened the files.
    QVERIFY(QDir::setCurrent(m_pTempDir->path()));
    QVERIFY(QFile::copy(Fixture("part2.mp4"), m_pTempDir->filePath("2")));
    const QString p1 = Fixture("part1.mp4"), p3 = Fixture("part3.mp4");
    const ToolCommandLine cmd = ParseToolCommandLine(
        {"jointra", "2", p3, Fixture("missing.mp4"), p1, p3, Fixture("garbage.mp4")});
    // One argument plays two parts: "2" sets the language to 2 and also heads the file list.
    QVERIFY(cmd.bHasLanguage);
    QCOMPARE(cmd.nLanguage, 2);

    QVERIFY(NewDialog(cmd.nLanguage));
    m_pDlg->AddMergeFiles(cmd.listFiles);
    QDir::setCurrent(strOldDir);

    // Of the seven arguments four become rows: the file "2", part3, part1 and garbage. The missing
    // file is dropped, the second part3 is a duplicate, and the order is that of the command line
    // rather than of the names. Garbage is listed but not handed to the engine.
    QCOMPARE(RowPaths(), (QStringList{"2", p3, p1, Fixture("garbage.mp4")}));
    QCOMPARE(ValidPaths(), (QStringList{"2", p3, p1}));
}

// AddMergeFiles switches the buttons on even when it is given nothing, so enabled buttons do not
// prove that there are rows. OnBtnMergeClicked must still count the files itself, which the "no
// file at all" row of refusals checks.
void TstJointraDlg::emptyFileListEnablesButtons()
{
    QVERIFY(NewDialog());
    QVERIFY(!m_pDlg->m_pBtnDelFile->isEnabled());
    QVERIFY(!MergeButtonEnabled());
    m_pDlg->AddMergeFiles(QStringList());
    QCOMPARE(m_pDlg->m_pFileTable->rowCount(), 0);
    QVERIFY(m_pDlg->m_pBtnDelFile->isEnabled());
    QVERIFY(m_pDlg->m_pBtnUp->isEnabled());
    QVERIFY(m_pDlg->m_pBtnDown->isEnabled());
    QVERIFY(MergeButtonEnabled());
}

void TstJointraDlg::languageArgument_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("start");
    QTest::newRow("chinese") << 1 << QString::fromUtf8("合并") << QString::fromUtf8("开始");
    QTest::newRow("english") << 2 << "Merge" << "Start";
    // An unknown number is kept as it is in m_nLanguage, while the texts shown are the English
    // ones.
    QTest::newRow("unknown number reads english") << 5 << "Merge" << "Start";
}

void TstJointraDlg::languageArgument()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, start);
    QVERIFY(NewDialog(language));
    QCOMPARE(m_pDlg->m_nLanguage, language);
    QCOMPARE(m_pDlg->windowTitle(), title);
    QCOMPARE(m_pDlg->m_pLabelTitle->text(), title);
    QCOMPARE(Text("IDS_JointraDlg_Start"), start);
    QVERIFY(m_pDlg->m_pBtnImportList->isHidden());
}

namespace {

// GlobalConfig.xml as the tool finds it; the test program lies in a folder of its own, so the file
// written here is nobody else's.
QString GlobalConfigPath()
{
    return CConfigLocation::ConfigFolder() + "/GlobalConfig.xml";
}

// Both paths are made canonical first, so a link or a dot segment does not make one folder look
// like two. The tests that write or delete GlobalConfig.xml skip themselves when this is false, so
// that they never touch a file other programs read.
bool OwnConfigFolder()
{
    return QDir(CConfigLocation::ConfigFolder()).canonicalPath()
           == QDir(QCoreApplication::applicationDirPath()).canonicalPath();
}

// The language expected when nothing but the system decides. It is 2 unless
// JOINTRA_EXPECT_LANGUAGE holds a number; bOk is false both for an unset variable and for text
// that is no number.
int SystemLanguage()
{
    bool bOk = false;
    const int nExpected = qEnvironmentVariableIntValue("JOINTRA_EXPECT_LANGUAGE", &bOk);
    return bOk ? nExpected : 2;
}

} // namespace

// A language of -1 is a mark, not an expected value: the test then compares with SystemLanguage()
// and ignores the title column.
void TstJointraDlg::globalConfig_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    const QString strHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config>";
    QTest::newRow("chinese") << strHead + "<GlobalSetting><Language>1</Language></GlobalSetting></Config>" << 1
                             << QString::fromUtf8("合并");
    QTest::newRow("english") << strHead + "<GlobalSetting><Language>2</Language></GlobalSetting></Config>" << 2
                             << "Merge";
    QTest::newRow("other number kept") << strHead + "<GlobalSetting><Language>7</Language></GlobalSetting></Config>"
                                       << 7 << "Merge";
    QTest::newRow("no language element: english") << strHead + "<GlobalSetting/></Config>" << 2 << "Merge";
    // Type 0 is the table's empty start: nothing is loaded and every text is its fallback.
    QTest::newRow("language 0") << strHead + "<GlobalSetting><Language>0</Language></GlobalSetting></Config>" << 0
                                << "Merge";
    QTest::newRow("not xml: system language") << "this is no xml <" << -1 << QString();
    // A null string means that no file is written. The test asks isNull, not isEmpty, so an empty
    // but non-null content would still create a file.
    QTest::newRow("absent: system language") << QString() << -1 << QString();
}

void TstJointraDlg::globalConfig()
{
    QFETCH(QString, content);
    QFETCH(int, language);
    QFETCH(QString, title);
    if (!OwnConfigFolder())
        QSKIP("the test program's folder is not writable; GlobalConfig.xml would be shared");

    // A run that was broken off may have left its file behind, and the "absent" row would then
    // read it.
    QFile::remove(GlobalConfigPath());
    if (!content.isNull())
    {
        QFile file(GlobalConfigPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
    }
    // The parser outlives the dialogs, and a table loaded by an earlier test would still answer
    // lookups. The language 0 row expects an empty lookup, so it has to start without one.
    CLanguageParser::DeleteInstance();
    m_pDlg.reset(new CJointraDlg(nullptr));
    // False means that no language came from the command line, so the 0 is not a choice and
    // GlobalConfig.xml decides.
    const bool bInit = m_pDlg->Init(false, 0);
    // Removed before the result is checked, because a failing QVERIFY returns at once and would
    // leave the file for later tests.
    QFile::remove(GlobalConfigPath());
    QVERIFY(bInit);

    if (language < 0)
    {
        QCOMPARE(m_pDlg->m_nLanguage, SystemLanguage());
        return;
    }
    QCOMPARE(m_pDlg->m_nLanguage, language);
    QCOMPARE(m_pDlg->windowTitle(), title);
    // With no table loaded a lookup gives the caller's fallback.
    QCOMPARE(Text("IDS_Global_Information").isEmpty(), language == 0);
}

// Without GlobalConfig.xml the system language decides: here the test's own locale, and in
// systemLanguageChinese a child run with a Chinese one (JOINTRA_EXPECT_LANGUAGE=1).
void TstJointraDlg::systemLanguage()
{
    if (!OwnConfigFolder())
        QSKIP("the test program's folder is not writable; GlobalConfig.xml would be shared");
    QFile::remove(GlobalConfigPath());
    m_pDlg.reset(new CJointraDlg(nullptr));
    QVERIFY(m_pDlg->Init(false, 0));
    QCOMPARE(m_pDlg->m_nLanguage, SystemLanguage());
    // Arguments 0 or text are no language number either.
    const ToolCommandLine cmd = ParseToolCommandLine({"jointra", "0"});
    m_pDlg.reset(new CJointraDlg(nullptr));
    // The parser's answer is passed on unchecked: whatever it makes of "0", Init has to end up
    // with the system language.
    QVERIFY(m_pDlg->Init(cmd.bHasLanguage, cmd.nLanguage));
    QCOMPARE(m_pDlg->m_nLanguage, SystemLanguage());
}

// A process takes its locale from the environment at start, so the Chinese case needs a process of
// its own. The test starts this same program again with a Chinese locale and has it run
// systemLanguage alone.
void TstJointraDlg::systemLanguageChinese()
{
    // Set in the child's environment below. It also keeps the test from starting a further child
    // when the whole suite is run with the variable set.
    if (qEnvironmentVariableIsSet("JOINTRA_EXPECT_LANGUAGE"))
        QSKIP("already the child run");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables, so a value inherited from the caller's
    // shell cannot win over the Chinese one.
    env.insert("LC_ALL", "zh_CN.UTF-8");
    env.insert("LANG", "zh_CN.UTF-8");
    env.insert("JOINTRA_EXPECT_LANGUAGE", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"systemLanguage"});
    QVERIFY(child.waitForFinished(30000));
    const QByteArray baOutput = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, baOutput.constData());
    // The exit code is 0 for a skipped test too. Looking for the PASS line makes sure the child
    // really compared the language and did not skip because of the config folder.
    QVERIFY2(baOutput.contains("PASS   : TstJointraDlg::systemLanguage()"), baOutput.constData());
}

// ---- small rules -----------------------------------------------------------------------------

void TstJointraDlg::formatFileSize_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("negative") << qint64(-5) << "-5 B";
    QTest::newRow("zero") << qint64(0) << "0 B";
    QTest::newRow("1023 bytes") << qint64(1023) << "1023 B";
    QTest::newRow("1024 bytes") << qint64(1024) << "1.00 KB";
    // The unit is chosen before rounding. 1048575 is below 1048576, so it stays in KB: 1048575 /
    // 1024 = 1023.999, which two decimals show as 1024.00.
    QTest::newRow("just under 1 MB") << qint64(1048575) << "1024.00 KB";
    QTest::newRow("1 MB") << qint64(1048576) << "1.00 MB";
    QTest::newRow("1.5 MB") << qint64(1572864) << "1.50 MB";
    QTest::newRow("1 GB") << qint64(1073741824) << "1.00 GB";
    // The size does not fit in 32 bits: cut down to them it would read as 1024 bytes, or "1.00
    // KB". In full it is 4294968320 / 1073741824 = 4.000001, shown as 4.00.
    QTest::newRow("4 GB and 1 KB") << qint64(4294968320LL) << "4.00 GB";
}

void TstJointraDlg::formatFileSize()
{
    QFETCH(qint64, size);
    QFETCH(QString, text);
    QCOMPARE(CJointraDlg::FormatFileSize(size), text);
}

// The expected numbers follow from a whole-number share per row, 100 / rows. Three rows have 33
// each, so 65 / 33 = 1 and 66 / 33 = 2. When the division reaches the number of rows, as 99 / 33 =
// 3 does, the answer is 0, since the last row is left to the worker's report.
void TstJointraDlg::completedRowCount_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("done");
    QTest::newRow("3 rows at 0") << 3 << 0 << 0;
    QTest::newRow("3 rows at 32") << 3 << 32 << 0;
    QTest::newRow("3 rows at 33") << 3 << 33 << 1;
    QTest::newRow("3 rows at 65") << 3 << 65 << 1;
    QTest::newRow("3 rows at 66") << 3 << 66 << 2;
    QTest::newRow("3 rows at 98") << 3 << 98 << 2;
    QTest::newRow("3 rows at 99: only the report marks the last") << 3 << 99 << 0;
    QTest::newRow("2 rows at 49") << 2 << 49 << 0;
    QTest::newRow("2 rows at 50") << 2 << 50 << 1;
    QTest::newRow("2 rows at 100") << 2 << 100 << 0;
    QTest::newRow("100 rows at 57") << 100 << 57 << 57;
    // With no rows a share of 100 / rows would divide by zero; the answer must be 0.
    QTest::newRow("no rows") << 0 << 50 << 0;
}

void TstJointraDlg::completedRowCount()
{
    QFETCH(int, rows);
    QFETCH(int, percent);
    QFETCH(int, done);
    QCOMPARE(CJointraDlg::CompletedRowCount(percent, rows), done);
}

// ---- the table ---------------------------------------------------------------------------------

void TstJointraDlg::layout()
{
    QVERIFY(NewDialog());
    QCOMPARE(m_pDlg->size(), QSize(540, 540));
    QTableWidget* pTable = m_pDlg->m_pFileTable;
    QCOMPARE(pTable->columnCount(), 4);
    QCOMPARE(pTable->horizontalHeaderItem(0)->text(), QString("Status"));
    QCOMPARE(pTable->horizontalHeaderItem(2)->text(), QString("Video Length"));
    QCOMPARE(pTable->columnWidth(1), 270);
    QVERIFY(pTable->verticalHeader()->isHidden());
    QVERIFY(m_pDlg->m_pEditSavePath->isReadOnly());
    QCOMPARE(m_pDlg->m_pLabelFormat->text(), QString("Format:      MP4"));
    QCOMPARE(m_pDlg->m_pBtnAddFile->size(), QSize(60, 24));
    // isHidden tells whether a widget itself was hidden, whereas isVisible would also be false
    // just because a parent is not shown.
    QVERIFY(m_pDlg->m_pModalBtnsContainer->isHidden());
    QVERIFY(m_pDlg->m_pBtnMaximize->isHidden());
    QVERIFY(!m_pDlg->m_pBtnMinimize->isHidden());
    // A fresh dialog has its row buttons and Merge off; the first AddMergeFiles call switches them
    // on.
    QVERIFY(!m_pDlg->m_pBtnUp->isEnabled());
    QVERIFY(!m_pDlg->m_pBtnDown->isEnabled());
    QVERIFY(!MergeButtonEnabled());
}

// Three files that cannot be played for different reasons. Each must end as the same kind of row:
// listed, marked unavailable and left out of the merge.
void TstJointraDlg::addFiles_data()
{
    QTest::addColumn<QString>("invalid");
    QTest::newRow("garbage") << "garbage.mp4";
    QTest::newRow("no index") << "truncated_nomoov.mp4";
    QTest::newRow("text") << "notmedia.txt";
}

void TstJointraDlg::addFiles()
{
    QFETCH(QString, invalid);
    QVERIFY(NewDialog());
    // The bad file stands in the middle, so the valid list has to close a gap: table rows 0 and 2
    // become the engine's files 0 and 1.
    const QStringList listFiles{Fixture("part1.mp4"), Fixture(invalid), Fixture("part2.mp4")};
    m_pDlg->AddMergeFiles(listFiles);

    QTableWidget* pTable = m_pDlg->m_pFileTable;
    QCOMPARE(pTable->rowCount(), 3);
    QCOMPARE(RowPaths(), listFiles);
    QCOMPARE(pTable->item(0, 1)->text(), QString("part1.mp4"));
    QCOMPARE(pTable->item(0, 2)->text(), QString("3s"));
    QCOMPARE(pTable->item(0, 3)->text(), CJointraDlg::FormatFileSize(QFileInfo(listFiles[0]).size()));
    QCOMPARE(pTable->item(2, 2)->text(), QString("3s"));

    // The unavailable row: listed, marked, never handed to the merge engine.
    const JOINTRA_INFO bad = pTable->item(1, 1)->data(Qt::UserRole).value<JOINTRA_INFO>();
    QVERIFY(!bad.bValid);
    QCOMPARE(pTable->item(1, 1)->text(), invalid);
    QCOMPARE(pTable->item(1, 2)->text(), QString("0s"));
    // An unavailable row still shows its real size on disk, although its length is given as 0s.
    QCOMPARE(pTable->item(1, 3)->text(), CJointraDlg::FormatFileSize(QFileInfo(listFiles[1]).size()));
    QCOMPARE(StatusTip(1), Text("IDS_JointraDlg_Disable"));
    // QImage's comparison fails when the pixel formats differ, even if the pictures look the same.
    // The file's image is therefore brought to the format that came out of the label's pixmap.
    QCOMPARE(StatusImage(1), QImage(":/Resources/combine_error.png").convertToFormat(StatusImage(1).format()));
    QCOMPARE(StatusTip(0), QString("Available"));
    QCOMPARE(StatusImage(0), QImage(":/Resources/combine_waiting.png").convertToFormat(StatusImage(0).format()));

    QCOMPARE(ValidPaths(), (QStringList{listFiles[0], listFiles[2]}));
    QCOMPARE(m_pDlg->m_nValidFileCount, 2);
    QVERIFY(m_pDlg->m_bHasInvalidFile);
    // This total leaves the unavailable row out. The 4 GB check at the start of a merge counts
    // differently: fourGigabytes shows that an unavailable file can trigger it.
    QCOMPARE(m_pDlg->m_nTotalFileSize,
             quint64(QFileInfo(listFiles[0]).size() + QFileInfo(listFiles[2]).size()));
    QVERIFY(m_pDlg->m_pBtnDelFile->isEnabled());
    QVERIFY(MergeButtonEnabled());
}

void TstJointraDlg::addSameFileTwice()
{
    QVERIFY(NewDialog());
    const QString p1 = Fixture("part1.mp4");
    // The duplicate is dropped within one call here and across two calls in the next line; a
    // duplicate does not stop the files after it from being added.
    m_pDlg->AddMergeFiles({p1, p1});
    m_pDlg->AddMergeFiles({p1, Fixture("part2.mp4")});
    QCOMPARE(RowPaths(), (QStringList{p1, Fixture("part2.mp4")}));
    // Paths compare as texts: the same file written another way is another row.
    m_pDlg->AddMergeFiles({FixturesDir() + "/./part1.mp4"});
    QCOMPARE(m_pDlg->m_pFileTable->rowCount(), 3);
}

void TstJointraDlg::closeWhileProbing()
{
    QVERIFY(NewDialog());
    // The GUI thread stays free while the files are opened: a timer runs meanwhile, and a close
    // from the window manager then waits for the rows and closes afterwards.
    bool bTimerRanWhileProbing = false;
    bool bStayedOpen = false;
    // The timer can fire only when events are handled, and the next thing that does so is
    // AddMergeFiles. If that call blocked the GUI thread, the timer would still be waiting at the
    // checks below and both flags would be false.
    QTimer::singleShot(0, [&]() {
        bTimerRanWhileProbing = m_pDlg->m_bProbing;
        m_pDlg->close();
        // Read straight after close(): the window must still be there, because the close is put
        // off until the probing is done.
        bStayedOpen = m_pDlg->isVisible();
    });
    m_pDlg->AddMergeFiles(LongInputs(8));
    QVERIFY(bTimerRanWhileProbing);
    QVERIFY(bStayedOpen);
    QVERIFY(!m_pDlg->isVisible());
    // The rows added before the postponed close are cleared by it, and so is the list of known
    // paths.
    QCOMPARE(m_pDlg->m_pFileTable->rowCount(), 0);
    QVERIFY(m_pDlg->m_listAddedPaths.isEmpty());
}

void TstJointraDlg::deleteSelectedRows()
{
    QVERIFY(NewDialog());
    const QString p1 = Fixture("part1.mp4"), p2 = Fixture("part2.mp4"), p3 = Fixture("part3.mp4");
    m_pDlg->AddMergeFiles({p1, p2, p3});
    QTableWidget* pTable = m_pDlg->m_pFileTable;
    // Adding files may leave a selection behind, so the test starts from none and then selects
    // rows 0 and 2 across their four columns, leaving row 1 between them.
    pTable->clearSelection();
    pTable->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 3), true);
    pTable->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 3), true);
    m_pDlg->OnBtnDelFileClicked();
    QCOMPARE(RowPaths(), QStringList{p2});
    QCOMPARE(ValidPaths(), QStringList{p2});
    // The path list that detects duplicates must shrink with the table. Otherwise part1 could not
    // be added again below.
    QCOMPARE(m_pDlg->m_listAddedPaths, QStringList{p2});
    QCOMPARE(m_pDlg->m_nValidFileCount, 1);
    // Items of removed rows serve the next rows.
    QCOMPARE(m_pDlg->m_listRecycledItems.count(), 6);
    m_pDlg->AddMergeFiles({p1});
    // A row uses three items, for columns 1 to 3. Two deleted rows gave six, and the new row took
    // three of them back.
    QCOMPARE(m_pDlg->m_listRecycledItems.count(), 3);
    QCOMPARE(RowPaths(), (QStringList{p2, p1}));
    // A reused item still carries the text and data of its old row until they are overwritten, so
    // the new row's name and status are checked as well.
    QCOMPARE(pTable->item(1, 1)->text(), QString("part1.mp4"));
    QCOMPARE(StatusTip(1), QString("Available"));
}

void TstJointraDlg::deleteAllDisablesButtons()
{
    QVERIFY(NewDialog());
    m_pDlg->AddMergeFiles({Fixture("part1.mp4"), Fixture("part2.mp4")});
    m_pDlg->m_pFileTable->selectAll();
    m_pDlg->OnBtnDelFileClicked();
    QCOMPARE(m_pDlg->m_pFileTable->rowCount(), 0);
    QVERIFY(m_pDlg->m_listValidItems.isEmpty());
    QVERIFY(!m_pDlg->m_pBtnDelFile->isEnabled());
    QVERIFY(!m_pDlg->m_pBtnUp->isEnabled());
    QVERIFY(!m_pDlg->m_pBtnDown->isEnabled());
    QVERIFY(!MergeButtonEnabled());
}

void TstJointraDlg::deleteWithoutSelection()
{
    QVERIFY(NewDialog());
    m_pDlg->AddMergeFiles({Fixture("part1.mp4"), Fixture("part2.mp4")});
    m_pDlg->m_pFileTable->clearSelection();
    // Made before the click, so that it is in place when the message box comes up inside the call.
    CBoxAnswerer answerer;
    m_pDlg->OnBtnDelFileClicked();
    QCOMPARE(answerer.m_listSeen.count(), 1);
    QVERIFY(answerer.Saw("Please select a file to delete."));
    QCOMPARE(m_pDlg->m_pFileTable->rowCount(), 2);
}

// The order column gives, for each new row, the row its file came from: {1, 0, 2} means that the
// second file is now first. Moving the top row up or the bottom row down changes nothing and keeps
// the selection.
void TstJointraDlg::moveRows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("selected");
    QTest::newRow("second up") << "up" << 1 << QList<int>{1, 0, 2} << 0;
    QTest::newRow("third up") << "up" << 2 << QList<int>{0, 2, 1} << 1;
    QTest::newRow("top up") << "up" << 0 << QList<int>{0, 1, 2} << 0;
    QTest::newRow("first down") << "down" << 0 << QList<int>{1, 0, 2} << 1;
    QTest::newRow("second down") << "down" << 1 << QList<int>{0, 2, 1} << 2;
    QTest::newRow("bottom down") << "down" << 2 << QList<int>{0, 1, 2} << 2;
}

void TstJointraDlg::moveRows()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(QList<int>, order);
    QFETCH(int, selected);

    QVERIFY(NewDialog());
    const QStringList listFiles{Fixture("part1.mp4"), Fixture("part2.mp4"), Fixture("part3.mp4")};
    m_pDlg->AddMergeFiles(listFiles);
    QTableWidget* pTable = m_pDlg->m_pFileTable;
    // The labels are noted before the move, to check afterwards that each went along with its file
    // instead of staying in its old row.
    QList<QLabel*> listLabels;
    for (int i = 0; i < 3; ++i)
        listLabels << pTable->item(i, 1)->data(Qt::UserRole).value<JOINTRA_INFO>().pStatusLabel;

    pTable->selectRow(row);
    if (button == "up")
        m_pDlg->OnBtnUpClicked();
    else
        m_pDlg->OnBtnDownClicked();

    QStringList listExpected;
    for (int i : order)
        listExpected << listFiles[i];
    QCOMPARE(RowPaths(), listExpected);
    QCOMPARE(ValidPaths(), listExpected);
    QCOMPARE(pTable->currentRow(), selected);
    // Exactly one row is selected: three items, as column 0 holds a widget and no item. A second
    // selected row would make the next press ask for a single file.
    QCOMPARE(pTable->selectedItems().count(), 3);
    QCOMPARE(pTable->selectedItems().first()->row(), selected);
    for (int i = 0; i < 3; ++i)
    {
        const JOINTRA_INFO info = pTable->item(i, 1)->data(Qt::UserRole).value<JOINTRA_INFO>();
        // JOINTRA_INFO holds its own row number, which a move has to renew in both rows that
        // change places.
        QCOMPARE(info.nRow, i);
        // The status label travels with its file and sits in that row's cell.
        QCOMPARE(info.pStatusLabel, listLabels[order[i]]);
        QVERIFY(pTable->cellWidget(i, 0)->isAncestorOf(info.pStatusLabel));
        QCOMPARE(pTable->item(i, 1)->text(), QFileInfo(listExpected[i]).fileName());
        QCOMPARE(pTable->item(i, 2)->text(), QString("3s"));
    }
    // The list of status labels is rebuilt for the new order, not added to; leftovers from before
    // the move would make it longer than three.
    QCOMPARE(m_pDlg->m_listValidStatusLabels.count(), 3);
}

void TstJointraDlg::moveSeveralSelected()
{
    QVERIFY(NewDialog());
    const QStringList listFiles{Fixture("part1.mp4"), Fixture("part2.mp4"), Fixture("part3.mp4")};
    m_pDlg->AddMergeFiles(listFiles);
    m_pDlg->m_pFileTable->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 3), true);
    CBoxAnswerer answerer;
    m_pDlg->OnBtnUpClicked();
    QVERIFY(answerer.Saw("Please select one file to move."));
    QCOMPARE(RowPaths(), listFiles);
}

// ---- starting a merge ------------------------------------------------------------------------

void TstJointraDlg::refusals_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("message");

    const QString p1 = Fixture("part1.mp4"), p2 = Fixture("part2.mp4");
    QTest::newRow("no output") << QStringList{p1, p2} << "" << "The saving path cannot be empty.";
    // The field keeps a path that names an input: the user corrects it rather than types it again.
    const QString strIsInput = "The output file cannot be one of the files to merge.";
    QTest::newRow("output is an input") << QStringList{p1, p2} << p2 << strIsInput;
    // Goes up from the recordings' folder, back into it by name and through a dot segment. The
    // text differs from the listed path though the file is the same, so comparing strings would
    // miss it.
    QTest::newRow("output is an input written another way")
        << QStringList{p1, p2} << FixturesDir() + "/../" + QFileInfo(FixturesDir()).fileName() + "/./part1.mp4"
        << strIsInput;
    QTest::newRow("output is a link to an input") << QStringList{p1, p2} << "@LINK@" << strIsInput;
    // Two of the three files are unavailable, so one is left. The count is checked before the
    // question about invalid files, which would otherwise be the first box seen.
    QTest::newRow("one valid file, before the invalid-file question")
        << QStringList{p1, Fixture("truncated_nomoov.mp4"), Fixture("garbage.mp4")} << "@TMP@/out.mp4"
        << "At least 2 available files should be added.";
    QTest::newRow("no file at all") << QStringList{} << "@TMP@/out.mp4" << "At least 2 available files should be added.";
    // On Linux, /proc reports no free blocks, so the space check refuses there without a full disk
    // having to be arranged.
    QTest::newRow("no free space") << QStringList{p1, p2} << "/proc/jointra_out.mp4" << "No enough space.";
}

void TstJointraDlg::refusals()
{
    QFETCH(QStringList, files);
    QFETCH(QString, save);
    QFETCH(QString, message);
    // @TMP@ and @LINK@ are filled in here, because the temporary folder does not exist yet when
    // the data rows are made.
    save.replace("@TMP@", m_pTempDir->path());
    if (save == "@LINK@")
    {
        // The link points to part2, one of the files to merge. Writing through it would overwrite
        // that recording, so the size of the link's target is compared again at the end.
        save = m_pTempDir->filePath("link.mp4");
        QVERIFY(QFile::link(Fixture("part2.mp4"), save));
    }

    QVERIFY(NewDialog());
    m_pDlg->AddMergeFiles(files);
    SetSavePath(save);
    const QStringList listRows = RowPaths();

    CBoxAnswerer answerer;
    m_pDlg->OnBtnMergeClicked();
    // One box and no more: the first reason found ends the attempt, and no later check adds its
    // own message.
    QCOMPARE(answerer.m_listSeen.count(), 1);
    QVERIFY2(answerer.Saw(message), qPrintable(answerer.m_listSeen.join("; ")));
    QVERIFY(answerer.Saw("Hint"));
    QVERIFY(!m_pDlg->m_bMerging);
    QVERIFY(!m_pDlg->m_pProThread->isRunning());
    // A refusal changes nothing the user entered: the path, the rows and the buttons stay, so the
    // attempt can be corrected and repeated.
    QCOMPARE(m_pDlg->m_pEditSavePath->text(), save);
    QCOMPARE(RowPaths(), listRows);
    QVERIFY(m_pDlg->m_pBtnAddFile->isEnabled());
    // Nothing was written: no output, and an input named as the output is left as it was.
    if (message.startsWith("The output file cannot"))
        QCOMPARE(QFileInfo(save).size(), QFileInfo(Fixture(QFileInfo(save).fileName() == "link.mp4" ? "part2.mp4" : QFileInfo(save).fileName())).size());
    else if (!save.isEmpty())
        QVERIFY(!QFile::exists(save));
}

void TstJointraDlg::tooManyRows()
{
    QVERIFY(NewDialog());
    // 101 rows, valid or not, are one too many; 100 pass this check.
    QStringList listFiles{Fixture("part1.mp4"), Fixture("part2.mp4")};
    // 98 copies under different names, as a repeated path would be ignored. With the two
    // recordings they make exactly 100 rows.
    for (int i = 0; i < 98; ++i)
    {
        const QString strCopy = m_pTempDir->filePath(QString("bad_%1.txt").arg(i));
        QVERIFY(QFile::copy(Fixture("notmedia.txt"), strCopy));
        listFiles << strCopy;
    }
    m_pDlg->AddMergeFiles(listFiles);
    QCOMPARE(m_pDlg->m_pFileTable->rowCount(), 100);
    // The lack of space in /proc ends the attempt after the row check has been passed, so no real
    // merge has to run.
    SetSavePath("/proc/jointra_out.mp4");

    CBoxAnswerer answerer;
    m_pDlg->OnBtnMergeClicked();
    // 100 rows: on to the invalid-file question (OK), then the free-space refusal.
    QVERIFY2(answerer.Saw("There is invalid file. Continue to merge?"), qPrintable(answerer.m_listSeen.join("; ")));
    QVERIFY(answerer.Saw("No enough space."));
    QVERIFY(!answerer.Saw("No more file can be merged."));

    answerer.m_listSeen.clear();
    const QString strLast = m_pTempDir->filePath("bad_last.txt");
    QVERIFY(QFile::copy(Fixture("notmedia.txt"), strLast));
    m_pDlg->AddMergeFiles({strLast});
    QCOMPARE(m_pDlg->m_pFileTable->rowCount(), 101);
    m_pDlg->OnBtnMergeClicked();
    // The row limit is checked before the invalid files are asked about: 99 of the 101 rows are
    // unavailable, yet the limit is the one box shown.
    QCOMPARE(answerer.m_listSeen.count(), 1);
    QVERIFY(answerer.Saw("No more file can be merged."));
    QVERIFY(!m_pDlg->m_bMerging);
}

void TstJointraDlg::invalidFileQuestion()
{
    QVERIFY(NewDialog());
    const QString p1 = Fixture("part1.mp4"), p2 = Fixture("part2.mp4");
    m_pDlg->AddMergeFiles({p1, Fixture("garbage.mp4"), p2});
    const QString strOut = m_pTempDir->filePath("two.mp4");
    SetSavePath(strOut);

    CBoxAnswerer answerer;
    // Boxes with this text are answered with Cancel, others with OK. Cancel must leave the dialog
    // idle, with no output file.
    answerer.m_listCancelTexts << "There is invalid file. Continue to merge?";
    m_pDlg->OnBtnMergeClicked();
    QCOMPARE(answerer.m_listSeen.count(), 1);
    QVERIFY(!m_pDlg->m_bMerging);
    QVERIFY(!m_pDlg->m_pProThread->isRunning());
    QVERIFY(!QFile::exists(strOut));

    // The same attempt again, now with OK: after a Cancel the dialog must be ready to start
    // without being set up anew.
    answerer.m_listCancelTexts.clear();
    answerer.m_listSeen.clear();
    m_pDlg->OnBtnMergeClicked();
    QVERIFY(m_pDlg->m_bMerging);
    QVERIFY(WaitIdle());
    QVERIFY2(answerer.Saw("Merging completed."), qPrintable(answerer.m_listSeen.join("; ")));
    QVERIFY(QFile::exists(strOut));
    // Only the two accepted rows took part.
    QCOMPARE(StatusTip(0), QString("Completed"));
    QCOMPARE(StatusTip(1), QString("Disable"));
    QCOMPARE(StatusTip(2), QString("Completed"));

    int nPort = -1;
    QVERIFY(Movixa_GetPort(&nPort));
    QVERIFY(Movixa_OpenFile(nPort, QFile::encodeName(strOut).constData()));
    // Two parts of three seconds: the unavailable file in the middle adds nothing to the length.
    QCOMPARE(Movixa_GetFileTime(nPort), 6u);
    Movixa_FreePort(nPort);
}

void TstJointraDlg::mergeThree()
{
    QVERIFY(NewDialog());
    const QStringList listFiles{Fixture("part1.mp4"), Fixture("part2.mp4"), Fixture("part3.mp4")};
    m_pDlg->AddMergeFiles(listFiles);
    const QString strOut = m_pTempDir->filePath("merged.mp4");
    SetSavePath(strOut);

    // While the merge runs the rows read complete only from the top down.
    QStringList listOrderFaults;
    // The timer runs in the GUI thread, so it samples whenever WaitIdle lets events through and
    // always sees the labels between two updates, not during one.
    QTimer sampler;
    sampler.setInterval(2);
    connect(&sampler, &QTimer::timeout, [&]() {
        if (!m_pDlg->m_bMerging)
            return;
        bool bGap = false;
        for (int i = 0; i < 3; ++i)
        {
            const bool bDone = StatusTip(i) == "Completed";
            // A row that is complete after one that is not is a fault. Completed, Waiting,
            // Completed, for example, sets bGap at row 1 and reports row 2.
            if (bDone && bGap)
                listOrderFaults << QString("row %1 complete before an earlier row").arg(i);
            if (!bDone)
                bGap = true;
        }
    });
    sampler.start();

    CBoxAnswerer answerer;
    QImage imgDuring;
    answerer.m_fnOnBox = [&](const QString&) {
        if (imgDuring.isNull())
            imgDuring = m_pDlg->grab().toImage();
    };
    m_pDlg->OnBtnMergeClicked();
    QVERIFY(m_pDlg->m_bMerging);
    QVERIFY(!m_pDlg->m_pBtnAddFile->isEnabled());
    QVERIFY(!m_pDlg->m_pBtnDelFile->isEnabled());
    QVERIFY(!m_pDlg->m_pBtnDirSelect->isEnabled());
    // Merge stays enabled while the other buttons are off, because a second press during a merge
    // is the request to stop.
    QVERIFY(MergeButtonEnabled());
    QVERIFY(m_pDlg->m_nTimerId > 0);
    // The rows may already be complete this early with such short parts, so both states are
    // accepted.
    for (int i = 0; i < 3; ++i)
        QVERIFY(StatusTip(i) == "Waiting" || StatusTip(i) == "Completed");
    m_pDlg->grab().save(OutputDir() + "/merge_running.png");

    QVERIFY(WaitIdle());
    sampler.stop();
    QVERIFY2(listOrderFaults.isEmpty(), qPrintable(listOrderFaults.join("; ")));
    QCOMPARE(answerer.m_listSeen.count(), 1);
    QVERIFY2(answerer.Saw("Merging completed."), qPrintable(answerer.m_listSeen.join("; ")));
    if (!imgDuring.isNull())
        imgDuring.save(OutputDir() + "/merge_complete_message.png");
    for (int i = 0; i < 3; ++i)
    {
        QCOMPARE(StatusTip(i), QString("Completed"));
        QCOMPARE(StatusImage(i), QImage(":/Resources/combine_complete.png").convertToFormat(StatusImage(i).format()));
    }
    // The poll timer must be stopped at the end; 0 means that none is running.
    QCOMPARE(m_pDlg->m_nTimerId, 0);
    QVERIFY(m_pDlg->m_pBtnAddFile->isEnabled());
    QVERIFY(MergeButtonEnabled());

    // A playable MP4 of the three parts' length.
    QVERIFY(QFile::exists(strOut));
    int nPort = -1;
    QVERIFY(Movixa_GetPort(&nPort));
    QVERIFY(Movixa_OpenFile(nPort, QFile::encodeName(strOut).constData()));
    QCOMPARE(Movixa_GetFileTime(nPort), 9u);
    Movixa_FreePort(nPort);
    QDir dir(m_pTempDir->path());
    // The finished file is alone in the folder, so the merge has left no temporary file beside it.
    QCOMPARE(dir.entryList(QDir::Files), QStringList{"merged.mp4"});
}

void TstJointraDlg::progressMarksRowsInOrder()
{
    QVERIFY(NewDialog());
    // 24 rows have a share of 100 / 24 = 4 percent each, which gives the poll many steps to show
    // while the engine is writing.
    const int nParts = 24;
    const QStringList listFiles = LongInputs(nParts);
    QCOMPARE(listFiles.count(), nParts);
    m_pDlg->AddMergeFiles(listFiles);
    SetSavePath(m_pTempDir->filePath("progress.mp4"));

    CBoxAnswerer answerer;
    m_pDlg->OnBtnMergeClicked();
    QVERIFY(m_pDlg->m_nTimerId > 0);
    // The poll's own timer event, sent far more often than every 500 ms, against the real engine.
    QList<int> listCounts;
    QStringList listFaults;
    // The loop does not handle events, so the worker's final report has to wait until WaitIdle.
    // What the rows show in here comes from the timer events sent below, not from that report.
    while (m_pDlg->m_pProThread->isRunning())
    {
        QTimerEvent event(m_pDlg->m_nTimerId);
        // sendEvent calls the dialog's handler directly and returns when it is done, so the labels
        // can be read in the next lines.
        QApplication::sendEvent(m_pDlg.get(), &event);
        int nDone = 0;
        bool bGap = false;
        for (int i = 0; i < nParts; ++i)
        {
            const bool bComplete = StatusTip(i) == "Completed";
            if (bComplete && bGap)
                listFaults << QString("row %1 before an earlier row").arg(i);
            bGap = bGap || !bComplete;
            nDone += bComplete ? 1 : 0;
        }
        // CompletedRowCount gives 0 again once the percent covers the last row. The dialog must
        // take that as nothing new to mark and leave completed rows alone.
        if (!listCounts.isEmpty() && nDone < listCounts.last())
            listFaults << QString("complete rows went back from %1 to %2").arg(listCounts.last()).arg(nDone);
        if (listCounts.isEmpty() || listCounts.last() != nDone)
            listCounts << nDone;
        QThread::msleep(2);
    }
    QVERIFY(WaitIdle());
    QVERIFY2(listFaults.isEmpty(), qPrintable(listFaults.join("; ")));
    // Rows were marked one after another while the merge ran, never all of them by the poll.
    QVERIFY2(listCounts.count() >= 3, qPrintable(QString("counts seen: %1").arg(listCounts.count())));
    // The poll may mark at most 23 of the 24 rows. The last one turns complete with the worker's
    // report, when the file is really finished.
    for (int nCount : listCounts)
        QVERIFY(nCount < nParts);
    QVERIFY2(answerer.Saw("Merging completed."), qPrintable(answerer.m_listSeen.join("; ")));
    for (int i = 0; i < nParts; ++i)
        QCOMPARE(StatusTip(i), QString("Completed"));
}

void TstJointraDlg::stopMidMerge()
{
    QVERIFY(NewDialog());
    // Enough input that the merge is still writing when Stop is pressed.
    const int nParts = 24;
    const QStringList listFiles = LongInputs(nParts);
    QCOMPARE(listFiles.count(), nParts);
    m_pDlg->AddMergeFiles(listFiles);
    QCOMPARE(m_pDlg->m_nValidFileCount, nParts);
    const QString strOut = m_pTempDir->filePath("stopped.mp4");
    SetSavePath(strOut);

    // The engine forgets a stop that comes before its job has begun, and until then it reports the
    // last job's percent: wait until this job is writing (a new value between 0 and 100).
    int nLastPercent = 0;
    QVERIFY(CMergeEngine::GetInstance()->GetPercent(&nLastPercent));
    int nPercent = nLastPercent;
    CBoxAnswerer answerer;
    m_pDlg->OnBtnMergeClicked();
    QVERIFY(m_pDlg->m_bMerging);
    // Ends either when the engine is writing or when the thread has stopped, so a merge that is
    // over too soon does not wait for the full 30 seconds. The check after it tells the two apart.
    QVERIFY(QTest::qWaitFor([&]() {
        return !m_pDlg->m_pProThread->isRunning()
               || (CMergeEngine::GetInstance()->GetPercent(&nPercent) && nPercent != nLastPercent && nPercent > 0
                   && nPercent < 100);
    }, 30000));
    QVERIFY2(m_pDlg->m_pProThread->isRunning(), "the merge ended before it could be stopped");
    QVERIFY(nPercent < 100);
    // The second press on the same button asks for the stop. The button is then off until the
    // worker has reported, so the request cannot be repeated.
    m_pDlg->OnBtnMergeClicked();
    QVERIFY(m_pDlg->m_bStopRequested);
    QVERIFY(!MergeButtonEnabled());
    QCOMPARE(m_pDlg->m_pLabelStatus->text(), QString("Stopping merging, please wait."));
    QVERIFY(WaitIdle());

    // A stop the user asked for ends without a message box, and the partly written file is gone.
    QVERIFY2(answerer.m_listSeen.isEmpty(), qPrintable(answerer.m_listSeen.join("; ")));
    QVERIFY(!QFile::exists(strOut));
    QCOMPARE(QDir(m_pTempDir->path()).entryList(QDir::Files), QStringList());
    for (int i = 0; i < nParts; ++i)
        QCOMPARE(StatusTip(i), QString("Available"));
    QVERIFY(m_pDlg->m_pLabelStatus->text().isEmpty());
    QVERIFY(MergeButtonEnabled());
    QVERIFY(m_pDlg->m_pBtnAddFile->isEnabled());
    QCOMPARE(m_pDlg->m_nTimerId, 0);

    // Usable again: the same worker merges once more.
    m_pDlg->m_pFileTable->clearSelection();
    // Rows 3 to 23 are selected and deleted, leaving three files, which makes the second merge
    // short.
    m_pDlg->m_pFileTable->setRangeSelected(QTableWidgetSelectionRange(3, 0, nParts - 1, 3), true);
    m_pDlg->OnBtnDelFileClicked();
    QCOMPARE(m_pDlg->m_nValidFileCount, 3);
    QCOMPARE(m_pDlg->m_pFileTable->rowCount(), 3);
    m_pDlg->OnBtnMergeClicked();
    QVERIFY(m_pDlg->m_bMerging);
    QVERIFY(WaitIdle());
    QVERIFY2(answerer.Saw("Merging completed."), qPrintable(answerer.m_listSeen.join("; ")));
    QVERIFY(QFile::exists(strOut));
}

// Three ways to close the window, each with both answers. They must all lead to the same question
// and the same result.
void TstJointraDlg::closeDuringMerge_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("exit button, cancelled") << "exit" << false;
    QTest::newRow("exit button, confirmed") << "exit" << true;
    QTest::newRow("window manager, cancelled") << "close" << false;
    QTest::newRow("window manager, confirmed") << "close" << true;
    QTest::newRow("escape, cancelled") << "escape" << false;
    QTest::newRow("escape, confirmed") << "escape" << true;
}

void TstJointraDlg::closeDuringMerge()
{
    QFETCH(QString, how);
    QFETCH(bool, confirm);

    QVERIFY(NewDialog());
    const QStringList listFiles = LongInputs(10);
    QCOMPARE(listFiles.count(), 10);
    m_pDlg->AddMergeFiles(listFiles);
    const QString strOut = m_pTempDir->filePath("closing.mp4");
    SetSavePath(strOut);

    CBoxAnswerer answerer;
    const QString strQuestion = "Quitting will stop the process of file merging. Continue?";
    if (!confirm)
        answerer.m_listCancelTexts << strQuestion;

    m_pDlg->OnBtnMergeClicked();
    QVERIFY(m_pDlg->m_pProThread->isRunning());
    if (how == "exit")
        QTest::mouseClick(m_pDlg->m_pBtnExit, Qt::LeftButton);
    else if (how == "close")
        m_pDlg->close();
    else
        QTest::keyClick(m_pDlg.get(), Qt::Key_Escape);

    // The question may come up only after the close request has returned, so the test waits for it
    // instead of looking at once.
    QVERIFY2(QTest::qWaitFor([&]() { return answerer.Saw(strQuestion); }, 5000),
             qPrintable(answerer.m_listSeen.join("; ")));
    if (confirm)
    {
        // The window stays until the worker has reported, then closes.
        QVERIFY(QTest::qWaitFor([this]() { return !m_pDlg->isVisible(); }, 30000));
        QVERIFY(!m_pDlg->m_pProThread->isRunning());
        QVERIFY(m_pDlg->m_bExitRequested);
        QCOMPARE(m_pDlg->m_pFileTable->rowCount(), 0);
        // The merge may finish before the stop takes effect. An output file is then right,
        // provided that its completion was reported.
        QVERIFY(!QFile::exists(strOut) || answerer.Saw("Merging completed."));
    }
    else
    {
        // After Cancel the merge goes on undisturbed: the file is complete, its message appears
        // and the ten rows are still listed.
        QVERIFY(WaitIdle());
        QVERIFY(m_pDlg->isVisible());
        QVERIFY2(answerer.Saw("Merging completed."), qPrintable(answerer.m_listSeen.join("; ")));
        QVERIFY(QFile::exists(strOut));
        QCOMPARE(m_pDlg->m_pFileTable->rowCount(), 10);
    }
}

void TstJointraDlg::resultWaitsForQuestion_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("window manager, OK") << "close" << true;
    QTest::newRow("window manager, Cancel") << "close" << false;
    QTest::newRow("exit button, OK") << "exit" << true;
    QTest::newRow("exit button, Cancel") << "exit" << false;
    QTest::newRow("escape, OK") << "escape" << true;
}

void TstJointraDlg::resultWaitsForQuestion()
{
    // The merge ends while the quit question is still up: its result waits for the answer, and
    // OK closes the window whatever way the question was asked.
    QFETCH(QString, how);
    QFETCH(bool, confirm);
    QVERIFY(NewDialog());
    const QStringList listFiles = LongInputs(4);
    QCOMPARE(listFiles.count(), 4);
    m_pDlg->AddMergeFiles(listFiles);
    SetSavePath(m_pTempDir->filePath("joined.mp4"));

    const QString strQuestion = "Quitting will stop the process of file merging. Continue?";
    CBoxAnswerer answerer;
    // Holds the question open until the thread has ended and m_bMerging is false, so the merge is
    // sure to finish under the open box.
    answerer.m_strHoldText = strQuestion;
    answerer.m_fnHoldUntil = [this]() { return !m_pDlg->m_pProThread->isRunning() && !m_pDlg->m_bMerging; };
    if (!confirm)
        answerer.m_listCancelTexts << strQuestion;

    m_pDlg->OnBtnMergeClicked();
    QVERIFY(m_pDlg->m_pProThread->isRunning());
    if (how == "exit")
        QTest::mouseClick(m_pDlg->m_pBtnExit, Qt::LeftButton);
    else if (how == "close")
        m_pDlg->close();
    else
        QTest::keyClick(m_pDlg.get(), Qt::Key_Escape);

    // m_listSeen gets a box when it appears, m_listAnswered when it is closed. The wait is for the
    // answer and is long, since the whole merge runs while the question is held.
    QVERIFY2(QTest::qWaitFor([&]() { return !answerer.m_listAnswered.filter(strQuestion).isEmpty(); }, 70000),
             qPrintable(answerer.m_listSeen.join("; ")));
    // The merge had ended before the question was answered.
    QVERIFY(!m_pDlg->m_bMerging);
    if (confirm) {
        QVERIFY(QTest::qWaitFor([this]() { return !m_pDlg->isVisible(); }, 10000));
        // Closed without a result box stacked on the question.
        QCOMPARE(answerer.m_listAnswered.size(), 1);
        QCOMPARE(answerer.m_listSeen.size(), 1);
    } else {
        // With Cancel the delayed result follows as a second box, after the question and not on
        // top of it.
        QVERIFY(QTest::qWaitFor([&]() { return answerer.m_listAnswered.size() == 2; }, 10000));
        QVERIFY(m_pDlg->isVisible());
        QVERIFY(answerer.m_listAnswered.first().contains(strQuestion));
        QVERIFY(answerer.m_listAnswered.last().contains("Merging completed."));
    }
}

void TstJointraDlg::failedMergeRowsWait()
{
    // Both play, but their pictures cannot share one track: the merge fails, and no row keeps
    // the "working" picture.
    QVERIFY(NewDialog());
    // Both rows are available, since each file plays by itself. The mismatch shows only when the
    // engine tries to join them, so this failure comes from the worker and not from a check before
    // the start.
    m_pDlg->AddMergeFiles({Fixture("part1.mp4"), Fixture("mismatch_640x480.mp4")});
    SetSavePath(m_pTempDir->filePath("joined.mp4"));
    CBoxAnswerer answerer;
    m_pDlg->OnBtnMergeClicked();
    QVERIFY(WaitIdle());
    // The dialog can be idle a moment before the message box is up, so the box gets a wait of its
    // own.
    QVERIFY(QTest::qWaitFor([&]() { return answerer.Saw("Merging failed."); }, 5000));
    const QImage imgWaiting = QImage(":/Resources/combine_waiting.png");
    for (int i = 0; i < 2; ++i) {
        // After a failure the rows go back to their state before the merge, Available and not
        // Disable, and the same files can be tried again.
        QCOMPARE(StatusTip(i), QString("Available"));
        QCOMPARE(StatusImage(i), imgWaiting.convertToFormat(StatusImage(i).format()));
    }
    QVERIFY(MergeButtonEnabled());
    QVERIFY(m_pDlg->m_pBtnAddFile->isEnabled());
    QVERIFY(!QFile::exists(m_pTempDir->filePath("joined.mp4")));
}

void TstJointraDlg::lookInBothLanguages_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 2;
    QTest::newRow("Chinese") << 1;
}

void TstJointraDlg::lookInBothLanguages()
{
    QFETCH(int, language);
    QVERIFY(NewDialog(language));
    // Browse and Open Dir keep a margin around their captions.
    const QFont font(CLanguageParser::CurrentLanguageTypeStr(), 10);
    const QString strBrowse = language == 1 ? QString::fromUtf8("浏览") : QString("Browse");
    const QString strOpenDir = language == 1 ? QString::fromUtf8("打开目录") : QString("Open Dir");
    // The caption's width in the dialog's font plus 8 pixels on either side must fit in the
    // button; the longer caption of the two languages decides how wide the button has to be.
    QVERIFY(QFontMetrics(font).horizontalAdvance(strBrowse) + 2 * 8 <= m_pDlg->m_pBtnDirSelect->width());
    QVERIFY(QFontMetrics(font).horizontalAdvance(strOpenDir) + 2 * 8 <= m_pDlg->m_pBtnDirOpen->width());
    // QRect::right is the last pixel inside the button, so it has to be less than the width of the
    // widget around it.
    QVERIFY(m_pDlg->m_pBtnDirOpen->geometry().right() < m_pDlg->m_pMainWidget->width());
    // Selected rows in the skin's accent (the fill of a primary button), focused or not.
    const QImage imgPrimary(":/Resources/btns_1.png");
    const QColor clrAccent = imgPrimary.pixelColor(imgPrimary.width() / 2, imgPrimary.height() / 8);
    // Qt paints with the Inactive colours when the window loses the focus. Setting Active alone
    // would let selected rows change colour then.
    for (QPalette::ColorGroup eGroup : {QPalette::Active, QPalette::Inactive})
        QCOMPARE(m_pDlg->m_pFileTable->palette().color(eGroup, QPalette::Highlight).rgb(), clrAccent.rgb());
    // Qt's own dialogs (the file choosers) speak the window's language.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"),
             language == 1 ? QString::fromUtf8("另存为") : QString("Save As"));
}

void TstJointraDlg::closeAfterStop()
{
    QVERIFY(NewDialog());
    const QStringList listFiles = LongInputs(10);
    QCOMPARE(listFiles.count(), 10);
    m_pDlg->AddMergeFiles(listFiles);
    const QString strOut = m_pTempDir->filePath("closed.mp4");
    SetSavePath(strOut);

    CBoxAnswerer answerer;
    m_pDlg->OnBtnMergeClicked();
    // The second press, directly after the first, asks for the stop, so closing has no merge left
    // to ask about.
    m_pDlg->OnBtnMergeClicked();
    QVERIFY(m_pDlg->m_bStopRequested);
    // Stop already asked: no question; the window closes once the worker has reported, and a
    // second close meanwhile changes nothing.
    QVERIFY(m_pDlg->On_Exit());
    QVERIFY(m_pDlg->m_bExitRequested);
    // The first call takes the request and gives true; while it is pending a further call gives
    // false.
    QVERIFY(!m_pDlg->On_Exit());
    m_pDlg->close();
    QVERIFY(QTest::qWaitFor([this]() { return !m_pDlg->isVisible(); }, 30000));
    QVERIFY(!m_pDlg->m_pProThread->isRunning());
    QVERIFY2(answerer.m_listSeen.isEmpty(), qPrintable(answerer.m_listSeen.join("; ")));
}

void TstJointraDlg::escapeWhenIdleCloses()
{
    QVERIFY(NewDialog());
    m_pDlg->AddMergeFiles({Fixture("part1.mp4"), Fixture("part2.mp4")});
    CBoxAnswerer answerer;
    QTest::keyClick(m_pDlg.get(), Qt::Key_Escape);
    QVERIFY(!m_pDlg->isVisible());
    // With no merge running there is nothing to lose, so Escape closes without a question.
    QVERIFY(answerer.m_listSeen.isEmpty());
    // Closing empties the table.
    QCOMPARE(m_pDlg->m_pFileTable->rowCount(), 0);
}

void TstJointraDlg::fourGigabytes()
{
    // A sparse file of 4 GiB and 1 KiB that is no recording: listed with its real size, counted
    // by the size check although the merge would leave it out.
    const QString strBig = m_pTempDir->filePath("huge.mp4");
    QFile file(strBig);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 4 x 1073741824 + 1024 = 4294968320. Enlarging an empty file leaves a hole, so on a file
    // system with sparse files it takes hardly any space.
    QVERIFY(file.resize(Q_INT64_C(4294968320)));
    file.close();

    QVERIFY(NewDialog());
    m_pDlg->AddMergeFiles({Fixture("part1.mp4"), strBig, Fixture("part2.mp4")});
    QCOMPARE(m_pDlg->m_pFileTable->item(1, 3)->text(), QString("4.00 GB"));
    QCOMPARE(StatusTip(1), QString("Disable"));
    SetSavePath(m_pTempDir->filePath("out.mp4"));

    CBoxAnswerer answerer;
    m_pDlg->OnBtnMergeClicked();
    // The order matters: first the question about the invalid file, answered with OK, then the
    // size refusal. No merge starts after it.
    QCOMPARE(answerer.m_listSeen.count(), 2);
    QVERIFY(answerer.m_listSeen[0].contains("There is invalid file. Continue to merge?"));
    QVERIFY(answerer.m_listSeen[1].contains("Merging failed: Target file is larger than 4 GB."));
    QVERIFY(!m_pDlg->m_bMerging);
    QVERIFY(!m_pDlg->m_pProThread->isRunning());
}

void TstJointraDlg::nonAsciiPaths()
{
    // Paths reach both engines as GB18030 bytes.
    QVERIFY(NewDialog());
    const QString strPart = m_pTempDir->filePath(QString::fromUtf8("第二段.mp4"));
    QVERIFY(QFile::copy(Fixture("part2.mp4"), strPart));
    m_pDlg->AddMergeFiles({Fixture(QString::fromUtf8("中文录像.mp4")), Fixture("part1.mp4"), strPart});
    QCOMPARE(m_pDlg->m_pFileTable->item(0, 1)->text(), QString::fromUtf8("中文录像.mp4"));
    QCOMPARE(m_pDlg->m_pFileTable->item(0, 2)->text(), QString("10s"));
    QCOMPARE(m_pDlg->m_nValidFileCount, 3);

    // The first row out: the two three-second parts join under a Chinese name.
    m_pDlg->m_pFileTable->selectRow(0);
    m_pDlg->OnBtnDelFileClicked();
    // The output name is Chinese as well, so the encoding is tested for writing and not just for
    // reading.
    const QString strOut = m_pTempDir->filePath(QString::fromUtf8("合并结果.mp4"));
    SetSavePath(strOut);
    CBoxAnswerer answerer;
    m_pDlg->OnBtnMergeClicked();
    QVERIFY(WaitIdle());
    QVERIFY2(answerer.Saw("Merging completed."), qPrintable(answerer.m_listSeen.join("; ")));
    QVERIFY(QFile::exists(strOut));
    int nPort = -1;
    QVERIFY(Movixa_GetPort(&nPort));
    // The player is given the path in the same encoding as the dialog uses; with the locale's own
    // encoding it would look for a different name.
    QVERIFY(Movixa_OpenFile(nPort, CGbText::ToBytes(strOut).constData()));
    QCOMPARE(Movixa_GetFileTime(nPort), 6u);
    Movixa_FreePort(nPort);
}

void TstJointraDlg::addFileDialog()
{
    QVERIFY(NewDialog());
    const QStringList listFiles{Fixture("part3.mp4"), Fixture("part1.mp4")};
    CFileChoice asked;
    // The hook takes the place of the file chooser: it keeps what the dialog asked for and returns
    // the files at once, so no window has to be operated.
    m_pDlg->m_fnChooseOpenFiles = [&](const CFileChoice& choice) {
        asked = choice;
        return listFiles;
    };
    m_pDlg->OnBtnAddFileClicked();
    QCOMPARE(asked.pParent, static_cast<QWidget*>(m_pDlg.get()));
    QCOMPARE(asked.strCaption, QString("Open File"));
    // Nothing has been opened yet, so the chooser starts in the working folder; after this call it
    // is to start in the folder of the chosen files.
    QCOMPARE(asked.strFolder, QDir::currentPath());
    QCOMPARE(RowPaths(), listFiles);
    QCOMPARE(ValidPaths(), listFiles);
    QCOMPARE(m_pDlg->m_strLastOpenDir, FixturesDir() + "/");
    // Cancelled: nothing changes, and the next chooser opens where the last files were.
    m_pDlg->m_fnChooseOpenFiles = [&](const CFileChoice& choice) {
        asked = choice;
        return QStringList();
    };
    m_pDlg->OnBtnAddFileClicked();
    QCOMPARE(asked.strFolder, FixturesDir() + "/");
    QCOMPARE(RowPaths(), listFiles);
}

void TstJointraDlg::saveDialogAddsSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no extension") << "joined" << "joined.mp4";
    QTest::newRow("mp4") << "joined.mp4" << "joined.mp4";
    // A suffix the user typed is kept, even one outside the *.mp4 filter; .mp4 is added only to a
    // name without any.
    QTest::newRow("other extension") << "joined.mov" << "joined.mov";
}

void TstJointraDlg::saveDialogAddsSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QVERIFY(NewDialog());
    CFileChoice asked;
    // The hook returns the name as typed, without a suffix, so the .mp4 in the field must have
    // been added by the dialog.
    m_pDlg->m_fnChooseSaveFile = [&](const CFileChoice& choice) {
        asked = choice;
        return m_pTempDir->filePath(typed);
    };
    m_pDlg->OnBtnDirSelectClicked();
    QCOMPARE(asked.strCaption, QString("Save File"));
    QCOMPARE(asked.strFilter, QString("Media File (*.mp4)"));
    QCOMPARE(m_pDlg->m_pEditSavePath->text(), m_pTempDir->filePath(shown));
    QCOMPARE(m_pDlg->m_strLastSaveDir, m_pTempDir->path() + "/");
    // Cancelled: the field keeps the path chosen before.
    m_pDlg->m_fnChooseSaveFile = [](const CFileChoice&) { return QString(); };
    m_pDlg->OnBtnDirSelectClicked();
    QCOMPARE(m_pDlg->m_pEditSavePath->text(), m_pTempDir->filePath(shown));
}

void TstJointraDlg::openDirMissing()
{
    QVERIFY(NewDialog());
    // The file's folder does not exist, so the button must say so instead of handing the path to a
    // file manager.
    SetSavePath(m_pTempDir->filePath("no_such_folder/out.mp4"));
    CBoxAnswerer answerer;
    m_pDlg->OnBtnDirOpenClicked();
    QVERIFY(answerer.Saw("The directory does not exist."));
}

// Run by screenshots.sh on a virtual X server: the window while a merge runs and with its result.
void TstJointraDlg::screenshotsUnderX()
{
    const QString strDir = QString::fromLocal8Bit(qgetenv("JOINTRA_SCREENSHOT_DIR"));
    if (strDir.isEmpty())
        QSKIP("only under screenshots.sh");
    QVERIFY(NewDialog());
    m_pDlg->move(40, 40);
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg.get()));
    m_pDlg->AddMergeFiles({Fixture("part1.mp4"), Fixture("part2.mp4"), Fixture("part3.mp4")});
    SetSavePath(m_pTempDir->filePath("merged.mp4"));
    QTest::qWait(300);

    // A QCOMPARE inside a lambda returns from the lambda alone. The failure is still recorded, but
    // the test goes on after it.
    auto shoot = [&](const QString& strName) {
        QCOMPARE(QProcess::execute("import", {"-window", "root", strDir + "/" + strName}), 0);
    };
    CBoxAnswerer answerer;
    bool bShotDone = false;
    answerer.m_fnOnBox = [&](const QString&) {
        // Called while the message box is up; the wait lets the box be painted before the screen
        // is copied.
        QTest::qWait(300);
        shoot("xvfb_merge_done.png");
        bShotDone = true;
    };
    m_pDlg->OnBtnMergeClicked();
    QVERIFY(m_pDlg->m_bMerging);
    // Painted now, before the worker's report is handled.
    m_pDlg->repaint();
    shoot("xvfb_merge_running.png");
    m_pDlg->grab().save(strDir + "/grab_merge_running.png");
    QVERIFY(WaitIdle());
    QVERIFY(bShotDone);
    QVERIFY(answerer.Saw("Merging completed."));
    QTest::qWait(100);
    m_pDlg->grab().save(strDir + "/grab_merge_done.png");
}

// ---- the tool's own widgets ------------------------------------------------------------------

namespace {

// A strip of n rows, row k filled with the k-th colour.
QString MakeStrip(const QString& strPath, const QList<QColor>& listColours, int nWidth, int nHeight)
{
    QImage img(nWidth, nHeight, QImage::Format_ARGB32);
    img.fill(Qt::black);
    // Whole-number division: 66 / 4 = 16, and the two lines left at the bottom keep the black
    // fill. A button that measured its rows wrongly could then show black.
    const int nRow = nHeight / listColours.count();
    for (int k = 0; k < listColours.count(); ++k)
        for (int y = k * nRow; y < (k + 1) * nRow; ++y)
            for (int x = 0; x < nWidth; ++x)
                img.setPixelColor(x, y, listColours[k]);
    img.save(strPath);
    return strPath;
}

// A null pixmap gives an invalid colour, which is unequal to the colours the tests expect, so a
// missing icon fails the comparison instead of being read out of bounds.
QColor TopLeft(const QPixmap& pix)
{
    return pix.isNull() ? QColor() : pix.toImage().pixelColor(0, 0);
}

} // namespace

// A full strip has four rows, and each flag takes one away. That gives 64 / 4, 32 / 2, 48 / 3 and
// 66 / 4, which are all 16 in whole numbers.
void TstJointraDlg::skinMergeButtonRows_data()
{
    QTest::addColumn<bool>("noDisabled");
    QTest::addColumn<bool>("noHover");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rowHeight");
    QTest::newRow("four rows") << false << false << 64 << 16;
    QTest::newRow("two rows") << true << true << 32 << 16;
    QTest::newRow("no hover row") << false << true << 48 << 16;
    QTest::newRow("height not a multiple") << false << false << 66 << 16;
}

void TstJointraDlg::skinMergeButtonRows()
{
    QFETCH(bool, noDisabled);
    QFETCH(bool, noHover);
    QFETCH(int, height);
    QFETCH(int, rowHeight);
    // The strip has four colours whatever its height. At height 32 each band is 8 pixels, so one
    // 16-pixel row of the button covers two bands; its top left pixel is still red.
    const QString strBk = MakeStrip(m_pTempDir->filePath("bk.png"), {Qt::red, Qt::green, Qt::blue, Qt::white}, 60,
                                    height);
    SkinMergeButton button(nullptr);
    QVERIFY(button.SetBkBitmap(strBk, noDisabled, noHover));
    QCOMPARE(button.size(), QSize(60, rowHeight));
    QVERIFY(button.SetBitmap(strBk, noDisabled, noHover));
    QCOMPARE(TopLeft(button.CurrentIcon()), QColor(Qt::red));
    QCOMPARE(button.CurrentIcon().height(), rowHeight);
}

void TstJointraDlg::skinMergeButtonStates()
{
    const QList<QColor> listColours{Qt::red, Qt::green, Qt::blue, Qt::white};
    const QString strIcons = MakeStrip(m_pTempDir->filePath("icons.png"), listColours, 16, 64);
    SkinMergeButton button(nullptr);
    QVERIFY(!button.SetBitmap(m_pTempDir->filePath("missing.png"), false, false));
    QVERIFY(button.CurrentIcon().isNull());
    QVERIFY(button.SetBitmap(strIcons, false, false));
    QCOMPARE(TopLeft(button.CurrentIcon()), QColor(Qt::red));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(TopLeft(button.CurrentIcon()), QColor(Qt::green));
    button.setEnabled(false);
    // Disabled wins over hover: the pointer is still on the button, yet the fourth row is shown.
    QCOMPARE(TopLeft(button.CurrentIcon()), QColor(Qt::white));
    button.setEnabled(true);
    // The button is enabled again but still counts as hovered, so a Leave event is needed to bring
    // back the first row.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QCOMPARE(TopLeft(button.CurrentIcon()), QColor(Qt::red));

    // The same path again changes nothing, whatever flags come with it.
    QVERIFY(button.SetBitmap(strIcons, true, true));
    QApplication::sendEvent(&button, &enter);
    // Had the strip been read again with both flags set, there would be no hover row and the icon
    // would not turn green.
    QCOMPARE(TopLeft(button.CurrentIcon()), QColor(Qt::green));

    // A two-row strip: normal and pressed; a disabled button looks like an enabled one.
    const QString strTwo = MakeStrip(m_pTempDir->filePath("two.png"), {Qt::yellow, Qt::cyan}, 16, 32);
    QVERIFY(button.SetBitmap(strTwo, true, true));
    QCOMPARE(TopLeft(button.CurrentIcon()), QColor(Qt::yellow));
    button.setEnabled(false);
    QCOMPARE(TopLeft(button.CurrentIcon()), QColor(Qt::yellow));

    // The button clicks like any push button.
    button.setEnabled(true);
    button.resize(60, 24);
    QSignalSpy spy(&button, SIGNAL(clicked()));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);

    // A failed load empties the icons.
    QVERIFY(!button.SetBitmap(m_pTempDir->filePath("gone.png"), false, false));
    // The icons of the strip loaded before must not stay behind: a false return goes with an empty
    // icon, as it did for the first missing file.
    QVERIFY(button.CurrentIcon().isNull());
}

void TstJointraDlg::mergeLineEditSkin()
{
    QMergeLineEditEx edit(nullptr);
    QCOMPARE(edit.objectName(), QString("QMergeLineEditEx"));
    const QString strSheet = edit.styleSheet();
    QVERIFY(strSheet.contains("QLineEdit:focus{border-image:url(:/Resources/merge_input_bg_p.png);}"));
    QVERIFY(strSheet.contains("QLineEdit:hover{border-image:url(:/Resources/merge_input_bg_h.png);}"));
    QVERIFY(strSheet.contains("QLineEdit:disabled{border-image:url(:/Resources/merge_input_bg_d.png);}"));
    // Qt ignores a style sheet picture it cannot find, and the field would merely look wrong. The
    // four pictures are therefore loaded here directly, with the path as the message on failure.
    for (const char* pszPicture : {":/Resources/merge_input_bg_n.png", ":/Resources/merge_input_bg_p.png",
                                   ":/Resources/merge_input_bg_h.png", ":/Resources/merge_input_bg_d.png"})
        QVERIFY2(!QPixmap(pszPicture).isNull(), pszPicture);
}

QTEST_MAIN(TstJointraDlg)
#include "tst_jointradlg.moc"
