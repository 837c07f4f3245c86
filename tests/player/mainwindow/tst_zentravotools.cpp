// The tool programs and the user manual started from the main window: recorder programs named
// like the tools lie beside this test as the tools lie beside the player, and write the arguments
// they got; the tools' own command-line parser reads them back. The manuals are the real PDFs of
// the build, read back with pdftotext.
#include "MainWndTestSupport.h"
#include "PlayAreaTestSupport.h"

#include "DlgShow.h"
#include "LanguageParser.h"
#include "ModalHelpers.h"
#include "PlayWnd.h"
#include "ToolStartup.h"
#include "ZentravoDlg.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

QString BesideTest(const QString& strName)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + strName;
}

// Takes the file name from the window's own naming rule, so the test follows it. ZEN_BIN_DIR must
// be set: without it the path starts at the root folder, and the checks and copies that use it
// fail.
QString BuiltManual(int nLanguage)
{
    return qEnvironmentVariable("ZEN_BIN_DIR") + QLatin1Char('/') + CZentravoDlg::UserManualName(nLanguage);
}

// What the desktop was asked to open.
class CUrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> m_listOpened;
public slots:
    // The desktop services call this by the name "Open" given in initTestCase, so it must stay a
    // slot with that name and a single QUrl argument.
    void Open(const QUrl& url) { m_listOpened << url; }
};

}  // namespace

// Qt Test runs init and cleanup around each data row, so each row gets a new window and a folder
// beside the test without manuals or converter. The temporary folders and the URL catcher live as
// long as the whole run.
class TstZentravoTools : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void toolArguments_data();
    void toolArguments();
    void missingOrBrokenTool_data();
    void missingOrBrokenTool();
    void manualByLanguage_data();
    void manualByLanguage();
    void missingManual();
    void manualPdfsRead_data();
    void manualPdfsRead();

private:
    // Runs fnStart with the recorder's output set; false when nothing was recorded within 10 s.
    bool Record(const std::function<bool()>& fnStart, bool* pbStarted, QStringList* plistGot);
    // Opens the file in the selected pane and returns true only once it plays, or once it has also
    // been paused if bPause is set.
    bool PlayInSelected(const QString& strPath, bool bPause);

    std::unique_ptr<CZentravoDlg> m_pDlg;
    QTemporaryDir m_home;
    QTemporaryDir m_dirMedia;
    CUrlCatcher m_catcher;
    // Numbers the recorder's output files, so an earlier run's file can't be taken for the current
    // one.
    int m_nRun = 0;
};

void TstZentravoTools::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_dirMedia.isValid());
    // The environment is changed before the first window is built, so settings go to the temporary
    // folder and not to the user's own.
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    QVERIFY2(OwnConfigFolder(), "the test program's folder must be its own and writable");
    QVERIFY(QFileInfo(BesideTest("snipvel")).isExecutable());
    QVERIFY(QFileInfo(BesideTest("jointra")).isExecutable());
    QVERIFY(QFile::exists(Fixture("h264_gop50.mp4")));
    // From here file URLs go to the catcher, so no real viewer starts and the test can read what
    // was asked for.
    QDesktopServices::setUrlHandler("file", &m_catcher, "Open");
}

// The player's settings are removed and the language is written before the window is built, so
// each row starts in English with no settings left from the row before.
void TstZentravoTools::init()
{
    QFile::remove(PlayerConfigPath());
    QVERIFY(WriteGlobalLanguage(LANGUAGE_TYPE_ENGLISH));
    m_pDlg.reset(new CZentravoDlg(nullptr));
    QVERIFY(m_pDlg->Init());
    m_catcher.m_listOpened.clear();
}

// The window goes before the language parser's shared instance, and the settings files go after
// both, so nothing written while they close down can reach the next row.
void TstZentravoTools::cleanup()
{
    m_pDlg.reset();
    CLanguageParser::DeleteInstance();
    QFile::remove(GlobalConfigPath());
    QFile::remove(PlayerConfigPath());
    // QFile::copy does not overwrite, so a manual left here would make the next row's copy fail.
    // It would also spoil missingManual, which needs the English one absent.
    for (int nLanguage : {1, 2})
        QFile::remove(BesideTest(CZentravoDlg::UserManualName(nLanguage)));
    QDir(BesideTest("Transmuda")).removeRecursively();
}

void TstZentravoTools::cleanupTestCase()
{
    // The catcher is a member of this object, so the handler is taken off before it is destroyed.
    QDesktopServices::unsetUrlHandler("file");
}

bool TstZentravoTools::Record(const std::function<bool()>& fnStart, bool* pbStarted, QStringList* plistGot)
{
    const QString strOut = m_home.filePath(QStringLiteral("args_%1.json").arg(++m_nRun));
    // A child process inherits the environment as it is at its start, so the output path must be
    // set before fnStart runs.
    qputenv("ZEN_ARG_RECORD", QFile::encodeName(strOut));
    *pbStarted = fnStart();
    // The tool runs as a separate process, so its file can appear after fnStart has returned. The
    // start's own result is already in pbStarted, even when this wait fails.
    if (!QTest::qWaitFor([&]() { return QFile::exists(strOut); }, 10000))
        return false;
    QFile file(strOut);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    plistGot->clear();
    // Output that is no JSON array gives an empty list, which fails the caller's comparison
    // because a language number is always expected.
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array())
        *plistGot << value.toString();
    return true;
}

bool TstZentravoTools::PlayInSelected(const QString& strPath, bool bPause)
{
    CDlgShow* pArea = m_pDlg->m_pDlgShow;
    OpenInfo info;
    info.nMediaType = MEDIA_TYPE_FILE;
    info.strFilePath = strPath;
    // The index is read once, so the opening and the wait concern the same pane.
    const int nSel = pArea->GetSelWndIndex();
    if (!pArea->OpenAndPlay(nSel, &info))
        return false;
    // A successful OpenAndPlay does not yet mean the pane is playing, so the state is awaited for
    // up to 8 s before any pause.
    if (!QTest::qWaitFor([&]() { return pArea->GetPlayStateByWndIndex(nSel) == PLAY_STATE_PLAYING; }, 8000))
        return false;
    return !bPause || pArea->Pause();
}

// Each tool gets the language number, and from the play window's menu the selected pane's path as
// one argument, however it is spelt; the tool's parser takes the number and finds the file.
void TstZentravoTools::toolArguments_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("pane");  // "" nothing open, "playing" or "paused"
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("passesFile");
    QTest::newRow("clip pop-up, Chinese") << "popup snipvel" << 1 << "" << "" << "snipvel" << false;
    QTest::newRow("clip pop-up, English") << "popup snipvel" << 2 << "" << "" << "snipvel" << false;
    QTest::newRow("merge pop-up ignores a playing pane")
        << "popup jointra" << 2 << "playing" << "plain.mp4" << "jointra" << false;
    QTest::newRow("merge menu, nothing open") << "menu jointra" << 2 << "" << "" << "jointra" << false;
    // Blanks and a quote would split or change the path if it were joined into one command text;
    // it must arrive as a single argument.
    QTest::newRow("merge menu, paused file with blanks, quote, non-ASCII")
        << "menu jointra" << 2 << "paused" << QString::fromUtf8("录像 \"front door\" é 1.mp4") << "jointra" << true;
    QTest::newRow("clip menu, playing file, Chinese")
        << "menu snipvel" << 1 << "playing" << QString::fromUtf8("a b'c.mp4") << "snipvel" << true;
}

void TstZentravoTools::toolArguments()
{
    QFETCH(QString, route);
    QFETCH(int, language);
    QFETCH(QString, pane);
    QFETCH(QString, fileName);
    QFETCH(QString, tool);
    QFETCH(bool, passesFile);
    CZentravoDlg* d = m_pDlg.get();
    d->m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage = language;
    QString strFile;
    if (!pane.isEmpty()) {
        strFile = m_dirMedia.filePath(fileName);
        // Clears the way for the copy, which fails if the target exists.
        QFile::remove(strFile);
        QVERIFY(QFile::copy(Fixture("h264_gop50.mp4"), strFile));
        QVERIFY(PlayInSelected(strFile, pane == "paused"));
    }
    // A row's route must match a key exactly: an unknown one gives an empty function, and calling
    // that throws.
    const QMap<QString, std::function<bool()>> routes{
        {"popup snipvel", [d]() { return d->On_ShowSnipvelDlg(false); }},
        {"popup jointra", [d]() { return d->On_ShowJointraDlg(false); }},
        {"menu snipvel", [d]() { return d->On_RightMenuSnipvelClick(); }},
        {"menu jointra", [d]() { return d->On_RightMenuJointraClick(); }},
    };
    // Made before the start, so that a message box raised during it is caught and its text can be
    // checked.
    CBoxAnswerer answerer;
    bool bStarted = false;
    QStringList listGot;
    QVERIFY(Record(routes.value(route), &bStarted, &listGot));
    QVERIFY(bStarted);
    QVERIFY2(answerer.m_listSeen.isEmpty(), qPrintable(answerer.m_listSeen.join("; ")));
    // For the last row this gives two entries, "1" and the full path of a b'c.mp4. Rows that pass
    // no file expect the number alone.
    QStringList listExpected{QString::number(language)};
    if (passesFile)
        listExpected << strFile;
    QCOMPARE(listGot, listExpected);

    // The parser expects the program's path first, as in a normal argument list, while the
    // recorded list begins with the language number.
    const ToolCommandLine cmd = ParseToolCommandLine(QStringList{BesideTest(tool)} + listGot);
    QVERIFY(cmd.bHasLanguage);
    QCOMPARE(cmd.nLanguage, language);
    QCOMPARE(cmd.listFiles, passesFile ? QStringList{strFile} : QStringList());
}

// The converter is not part of the suite: without it the need message names it and nothing
// starts; a file there that cannot run is a failed start, reported as one.
void TstZentravoTools::missingOrBrokenTool_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("box");
    QTest::newRow("missing") << false << "Need Transmuda/Transmuda";
    QTest::newRow("not a program") << true << "";
}

void TstZentravoTools::missingOrBrokenTool()
{
    QFETCH(bool, present);
    QFETCH(QString, box);
    if (present) {
        QVERIFY(QDir().mkpath(BesideTest("Transmuda")));
        QFile file(BesideTest("Transmuda/Transmuda"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a program\n");
        file.close();
        // Leaves the file without any execute permission, so it exists but cannot be started.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    CBoxAnswerer answerer;
    QVERIFY(!m_pDlg->On_ShowFileConvertDlg(false));
    // The menu route has done its part once it asked the tool's slot.
    QVERIFY(m_pDlg->On_RightMenuFileConvertClick());
    // With the file present no need message appears, and the failed start shows only in the slot's
    // false result. With it missing, the direct call and the menu route raise one box each, hence
    // two.
    if (box.isEmpty()) {
        QVERIFY2(answerer.m_listSeen.isEmpty(), qPrintable(answerer.m_listSeen.join("; ")));
    } else {
        QCOMPARE(answerer.m_listSeen.size(), 2);
        for (const QString& strSeen : answerer.m_listSeen) {
            QVERIFY2(strSeen.contains(box), qPrintable(strSeen));
            QVERIFY(strSeen.contains("Hint"));
        }
    }
}

// Chinese opens the Chinese manual; every other number the English one.
void TstZentravoTools::manualByLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("Chinese") << 1 << "Zentravo V7.1.0_CN.pdf";
    QTest::newRow("English") << 2 << "Zentravo V7.1.0_EN.pdf";
    QTest::newRow("no language") << 0 << "Zentravo V7.1.0_EN.pdf";
    QTest::newRow("unknown number") << 7 << "Zentravo V7.1.0_EN.pdf";
}

void TstZentravoTools::manualByLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    // Both manuals are put in place, so the language number alone decides which is opened, not
    // which file happens to exist.
    for (int nLanguage : {1, 2})
        QVERIFY(QFile::copy(BuiltManual(nLanguage), BesideTest(CZentravoDlg::UserManualName(nLanguage))));
    m_pDlg->m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage = language;
    CBoxAnswerer answerer;
    QVERIFY(m_pDlg->On_ShowUserManual());
    // Comparing the whole list also proves that the desktop was asked exactly once.
    QCOMPARE(m_catcher.m_listOpened, QList<QUrl>{QUrl::fromLocalFile(BesideTest(name))});
    QVERIFY(answerer.m_listSeen.isEmpty());
}

// Without its manual (the other language's being there does not help) the box says so and the
// desktop is asked for nothing.
void TstZentravoTools::missingManual()
{
    QVERIFY(QFile::copy(BuiltManual(1), BesideTest(CZentravoDlg::UserManualName(1))));
    m_pDlg->m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage = 2;
    CBoxAnswerer answerer;
    QVERIFY(!m_pDlg->On_ShowUserManual());
    QCOMPARE(answerer.m_listSeen.size(), 1);
    QVERIFY2(answerer.m_listSeen.first().contains("No user manual found."), qPrintable(answerer.m_listSeen.first()));
    QVERIFY(m_catcher.m_listOpened.isEmpty());
}

// Both manuals are built, open, and say what they should in their language over several pages.
void TstZentravoTools::manualPdfsRead_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("phrases");
    QTest::newRow("English") << 2
                             << QStringList{"Zentravo V7.1.0 User Manual", "Synchronised playback", "Snapshots",
                                            "Part zoom", "Locate", "Jointra, the merge tool",
                                            "Snipvel, the clip tool", "Ctrl+O", "RTSP"};
    QTest::newRow("Chinese") << 1
                             << QStringList{QString::fromUtf8("用户手册"), QString::fromUtf8("同步播放"),
                                            QString::fromUtf8("抓图"), QString::fromUtf8("局部放大"),
                                            QString::fromUtf8("定位"), QString::fromUtf8("合并工具"),
                                            QString::fromUtf8("剪辑工具"), "Ctrl+O", "RTSP"};
}

void TstZentravoTools::manualPdfsRead()
{
    QFETCH(int, language);
    QFETCH(QStringList, phrases);
    const QString strPdf = BuiltManual(language);
    QVERIFY2(QFile::exists(strPdf), qPrintable(strPdf));
    QProcess info;
    info.start("pdfinfo", {strPdf});
    // This also fails when pdfinfo cannot be started, so the tool must be on the search path, as
    // must pdftotext below.
    QVERIFY(info.waitForFinished(20000));
    QCOMPARE(info.exitCode(), 0);
    // A line such as "Pages:   12" yields 12.
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput()));
    QVERIFY(pages.hasMatch());
    QVERIFY2(pages.captured(1).toInt() >= 3, qPrintable(pages.captured(1)));

    QProcess text;
    // The final "-" sends the text to standard output, and the fixed encoding matches the UTF-8
    // decoding below.
    text.start("pdftotext", {"-enc", "UTF-8", strPdf, "-"});
    QVERIFY(text.waitForFinished(20000));
    QCOMPARE(text.exitCode(), 0);
    // Lines may wrap anywhere: compare without white space.
    QString strText = QString::fromUtf8(text.readAllStandardOutput());
    strText.remove(QRegularExpression("\\s+"));
    // Each phrase is taken by value because it is stripped like the text: "Part zoom" is looked
    // for as "Partzoom", which matches even if the PDF breaks the line between the words.
    for (QString strPhrase : phrases) {
        strPhrase.remove(QRegularExpression("\\s+"));
        QVERIFY2(strText.contains(strPhrase), qPrintable(strPhrase));
    }
}

QTEST_MAIN(TstZentravoTools)
#include "tst_zentravotools.moc"
