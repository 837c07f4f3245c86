// The clip tool's dialog on the real engines and the real test recordings, headless.
#include "CutAdjustBar.h"
#include "QProgressBarEx.h"
#include "ToolStartup.h"
#include "SnipvelDlg.h"

#include "ConfigLocation.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include "Barcode.h"
#include "ModalHelpers.h"

#include "Splicor.h"

#include <QApplication>
#include "FileChooser.h"
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QProcess>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QString Fixture(const QString& strName)
{
    return qEnvironmentVariable("ZEN_FIXTURES") + "/" + strName;
}

// The frame index of every picture of a recording, decoded by the ffmpeg command.
QVector<int> FrameIndexes(const QString& strPath)
{
    // The top 16 rows of each picture carry its index as a barcode. ffmpeg cuts out 320 by 16
    // pixels of grey and writes them one after another to its output, so the list holds one number
    // for each picture in the file, in playing order.
    QProcess proc;
    proc.start("ffmpeg", {"-v", "error", "-nostdin", "-i", strPath, "-map", "0:v:0", "-vf", "crop=320:16:0:0",
                          "-pix_fmt", "gray", "-f", "rawvideo", "-"});
    QVector<int> vecIndexes;
    // A time-out or an error code gives an empty list, which fails the comparisons of the callers.
    if (!proc.waitForFinished(60000) || proc.exitCode() != 0)
        return vecIndexes;
    const QByteArray baRaw = proc.readAllStandardOutput();
    // One grey byte for each pixel, so a picture is 5120 bytes. The loop drops an incomplete piece
    // at the end.
    const int nFrameSize = 320 * 16;
    for (int nOffset = 0; nOffset + nFrameSize <= baRaw.size(); nOffset += nFrameSize)
        vecIndexes.append(BarcodeOfI420(baRaw.constData() + nOffset, 320, 16));
    return vecIndexes;
}

QImage Argb(const QImage& img)
{
    // QImage treats images of different formats as unequal, so both sides of a comparison are
    // brought to one format.
    return img.convertToFormat(QImage::Format_ARGB32);
}

QImage IconOf(QLabel* pLabel)
{
    return Argb(pLabel->pixmap(Qt::ReturnByValue).toImage());
}

// Reads the caption a skinned button paints.
struct CSkinButtonPeek : public CSkinButton
{
    // Deriving from CSkinButton opens its protected members to these functions. The struct has no
    // data of its own and is never created; it only lends its access.
    static QString Caption(CSkinButton* pButton) { return static_cast<CSkinButtonPeek*>(pButton)->m_strCenterText; }
    static QFont Font(CSkinButton* pButton) { return static_cast<CSkinButtonPeek*>(pButton)->m_fontCenter; }
    static QColor Colour(CSkinButton* pButton) { return static_cast<CSkinButtonPeek*>(pButton)->m_clrCenterNormal; }
};

// Contrast ratio of two colours (relative luminance, as for readable text).
double Contrast(const QColor& a, const QColor& b)
{
    // Each sRGB channel is made linear before the weights are applied, since the stored values are
    // not proportional to light.
    auto lum = [](const QColor& c) {
        auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    // The lighter colour goes on top whichever argument it is, so the order does not matter. Equal
    // colours give 1, black on white gives 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Operates the clip dialog as a user would and checks what it shows, what its player does and
// which files it writes. A test calls NewDialog(), then usually OpenAndWait() and SetSection(),
// before it clicks buttons or calls the handlers directly. Previewing and clipping go on after the
// handler returns, so results are awaited with the event loop running. The pictures of the
// recordings carry their index, which lets ShownIndex() and FrameIndexes() tell exactly which ones
// were painted or written. cleanup() removes the dialog and the output folder after each row.
class TstSnipvelDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formatTime_data();
    void formatTime();
    void languageFiles_data();
    void languageFiles();
    void estimateOutputSize_data();
    void estimateOutputSize();
    void spaceEnough_data();
    void spaceEnough();

    void globalConfig_data();
    void globalConfig();
    void layout();
    void chineseTexts();
    void captionsFit_data();
    void captionsFit();
    void openFileReadable();
    void longNameElided();
    void switchCtrlBar_data();
    void switchCtrlBar();

    void openShowsFirstPicture();
    void openRefused_data();
    void openRefused();
    void openTwoSeconds();
    void openEmptyPath();
    void openSecondFileWhilePreviewing();

    void trimButtons_data();
    void trimButtons();
    void trimShowsThePicture();
    void rulerDragMovesSection();
    void previewPlaysSection();
    void previewToFileEnd();
    void previewWithoutFile();
    void previewStoppedByTrimAndRuler();
    void browseOutput_data();
    void browseOutput();
    void browseSource();
    void openOutputFolderRefusals();

    void clipSection_data();
    void clipSection();
    void clipTwiceOneHandle();
    void clipFailureShowsFailBar();
    void cutFinishTexts_data();
    void cutFinishTexts();
    void clipRefused_data();
    void clipRefused();
    void clipRefusedSilentlyWithoutPlayer();
    void stopMidClip();
    void stopRightAfterStart();
    void busyWorkerStartsNothing();
    void exitDuringClip_data();
    void exitDuringClip();

    void screenshotsUnderX();

private:
    // Language 2 is English, which is what most expected texts below are written in.
    bool NewDialog(int nLanguage = 2);
    bool OpenAndWait(const QString& strPath);
    QString Text(const char* pszKey);
    void SetSection(quint32 nBegin, quint32 nEnd);
    // Sets the flag directly; no cursor moves and no signal is sent.
    void SelectEnd(bool bEnd) { m_pDlg->m_pRulerContainer->m_bBeginSelected = !bEnd; }
    // Reads the barcode from what the display window has painted, which may lag behind the frame
    // number that the engine reports.
    int ShownIndex() { return BarcodeOfImage(m_pDlg->m_pDisplayWnd->grab().toImage()); }
    int Percent();
    bool WaitClipUnderWay();
    QString TempPath(const QString& strName) { return m_pTemp->filePath(strName); }
    QStringList TempEntries() { return QDir(m_pTemp->path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }
    int VisibleBar();

    // Holds the inputs that are made once and used by several tests; it goes away with the test
    // object.
    QTemporaryDir m_dirInputs;
    QString m_strLong;
    QString m_strCopy;
    // The output folder of one test row, so that TempEntries() lists just what that row has
    // written.
    std::unique_ptr<QTemporaryDir> m_pTemp;
    // Deleted by cleanup(). A test that deletes it earlier has to set it to null, so that
    // cleanup() does not delete it twice.
    CSnipvelDlg* m_pDlg = nullptr;
};

void TstSnipvelDlg::initTestCase()
{
    QVERIFY2(QFile::exists(Fixture("h264_aac_ct.mp4")), "fixtures missing: run make_fixtures.sh");
    QVERIFY(m_dirInputs.isValid());
    // Tests close the dialog, often as the last window; by default that would quit the application
    // in the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    // 25 minutes by stream copy: a clip of it runs long enough to be stopped.
    m_strLong = m_dirInputs.filePath("long.mp4");
    // Looping 99 times plays the input 100 times in all. Copying the streams avoids encoding them
    // again, so the long file is made quickly.
    QCOMPARE(QProcess::execute("ffmpeg", {"-v", "error", "-nostdin", "-y", "-stream_loop", "99", "-i",
                                          Fixture("sync_a.mp4"), "-c", "copy", m_strLong}),
             0);
    // Refusal cases work on a copy, so that a fault could never touch the fixture.
    m_strCopy = m_dirInputs.filePath("source.mp4");
    QVERIFY(QFile::copy(Fixture("h264_aac_ct.mp4"), m_strCopy));
}

void TstSnipvelDlg::init()
{
    // The dialog is not created here, because tests choose its language and some need to prepare
    // files first.
    m_pTemp.reset(new QTemporaryDir);
    QVERIFY(m_pTemp->isValid());
}

void TstSnipvelDlg::cleanup()
{
    // The dialog goes first, as it may still have a recording open or a clip running into the
    // folder that is removed next.
    delete m_pDlg;
    m_pDlg = nullptr;
    m_pTemp.reset();
}

bool TstSnipvelDlg::NewDialog(int nLanguage)
{
    m_pDlg = new CSnipvelDlg(nullptr);
    // With true, Init takes the given language; globalConfig() passes false to have it read from
    // GlobalConfig.xml.
    if (!m_pDlg->Init(true, nLanguage))
        return false;
    m_pDlg->show();
    return QTest::qWaitForWindowExposed(m_pDlg);
}

bool TstSnipvelDlg::OpenAndWait(const QString& strPath)
{
    // A refused file returns at once, so the waits below never run for a file that was not opened.
    if (!m_pDlg->OpenSrcFile(strPath))
        return false;
    // Paused on the first picture once the first decoded frame has been handled.
    return QTest::qWaitFor([this]() { return m_pDlg->m_bFirstFrameShown; }, 10000)
           && QTest::qWaitFor([this]() { return m_pDlg->m_PreviewPlayer.GetState() == PREVIEW_STATE_PAUSED; }, 5000)
           && QTest::qWaitFor([this]() { return m_pDlg->m_PreviewPlayer.GetCurrentFrameNum() == 0; }, 5000);
}

QString TstSnipvelDlg::Text(const char* pszKey)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, QString());
    return strText;
}

void TstSnipvelDlg::SetSection(quint32 nBegin, quint32 nEnd)
{
    CutAdjustBar* pRuler = m_pDlg->m_pRulerContainer;
    // Setting the same range again puts the cursors at both ends, from where any valid section can
    // be reached. Without it, going from 6..8 to 2..4 would fail, because an end of 4 lies below
    // the old begin of 6.
    QVERIFY(pRuler->SetRange(pRuler->GetRange()));
    QVERIFY(pRuler->SetValue(false, nEnd));
    // After the reset the begin cursor already stands at 0.
    if (nBegin > 0)
        QVERIFY(pRuler->SetValue(true, nBegin));
    // The ruler sends no signal for values set by code, so the dialog's own copies are set here.
    // Labels and player stay as they were.
    m_pDlg->m_nBeginTime = nBegin;
    m_pDlg->m_nEndTime = nEnd;
}

// Gives -1 while no clip engine exists, which the loops that wait for progress treat as not
// started.
int TstSnipvelDlg::Percent()
{
    int nPercent = -1;
    if (m_pDlg->m_hClipEngine)
        SPLICOR_GetPercent(m_pDlg->m_hClipEngine, &nPercent);
    return nPercent;
}

bool TstSnipvelDlg::WaitClipUnderWay()
{
    // Waits up to 4 seconds, 20000 times 200 microseconds, without running the event loop. The
    // dialog therefore cannot handle a progress tick or a result in the meantime, and the caller
    // acts on a clip that is truly under way.
    for (int i = 0; i < 20000 && Percent() < 2; ++i) {
        // A worker that has already ended can make no more progress, so waiting on would be
        // pointless.
        if (!m_pDlg->m_CutFileThread.isRunning())
            return false;
        QThread::usleep(200);
    }
    // Checked again after the loop, since it also ends when its time is used up or when the clip
    // has gone right through to 100.
    return Percent() >= 2 && Percent() < 100 && m_pDlg->m_CutFileThread.isRunning();
}

int TstSnipvelDlg::VisibleBar()
{
    const bool b0 = m_pDlg->m_pCtrlBarContainer_Brfore->isVisible();
    const bool b1 = m_pDlg->m_pCtrlBarContainer_Cutting->isVisible();
    const bool b2 = m_pDlg->m_pCtrlBarContainer_After->isVisible();
    // Exactly one bar has to be visible; none or several give -1, which matches no bar.
    if (int(b0) + int(b1) + int(b2) != 1)
        return -1;
    return b0 ? CTRL_BAR_BEFORE : b1 ? CTRL_BAR_CUTTING : CTRL_BAR_AFTER;
}

// ---- plain functions ----------------------------------------------------------------------------

void TstSnipvelDlg::formatTime_data()
{
    // The last row has more than 99 hours: 360000 / 3600 is 100, and the hours simply grow to
    // three digits. 3661 is one hour, one minute and one second.
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0u << "00:00:00";
    QTest::newRow("59") << 59u << "00:00:59";
    QTest::newRow("3599") << 3599u << "00:59:59";
    QTest::newRow("3661") << 3661u << "01:01:01";
    QTest::newRow("hours not limited") << 360000u << "100:00:00";
}

void TstSnipvelDlg::formatTime()
{
    QFETCH(uint, seconds);
    QFETCH(QString, text);
    QCOMPARE(CSnipvelDlg::FormatTime(seconds), text);
}

void TstSnipvelDlg::languageFiles_data()
{
    QTest::addColumn<QString>("resource");
    QTest::newRow("English") << ":/LanguageXML/Language_en.xml";
    QTest::newRow("Simplified Chinese") << ":/LanguageXML/Language_zh_chs.xml";
}

void TstSnipvelDlg::languageFiles()
{
    QFETCH(QString, resource);
    // Gathers the keys in the order of the document. Comparing two such lists finds missing, extra
    // and reordered keys in one step.
    auto keysOf = [](const QString& strResource) {
        QStringList listKeys;
        QFile file(strResource);
        if (!file.open(QIODevice::ReadOnly))
            return listKeys;
        QXmlStreamReader reader(&file);
        // The reader also reports its end after a syntax error, so a broken file gives a shorter
        // list and fails the count below.
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("String"))
                listKeys << reader.attributes().value("Key").toString();
        return listKeys;
    };
    const QStringList listKeys = keysOf(resource);
    // The tools' pair: the player's keys without the two of its user manual, in one order.
    QCOMPARE(listKeys.size(), 393);
    QCOMPARE(listKeys, keysOf(":/LanguageXML/Language_en.xml"));
    QVERIFY(!listKeys.contains("IDS_Global_UserManual"));
    QVERIFY(!listKeys.contains("IDS_Global_NotFindUserManual"));
    for (const char* pszKey : {"IDS_Global_Cut", "IDS_SnipvelDlg_Preview", "IDS_SnipvelDlg_CutSucc",
                               "IDS_MainWnd_FileTimeLess1Second", "IDS_SnipvelDlg_FileAlreadyExist"})
        QVERIFY2(listKeys.contains(pszKey), pszKey);
}

// The estimate is the file size times the share of the section. The share alone is in single
// precision and the result is cut off: 3000000000 * 0.3333333432674408 is 1000000029.8, giving
// 1000000029. For the whole file the share is exactly 1 and 123456789 comes back unchanged; in
// single precision that size would have been rounded to 123456792.
void TstSnipvelDlg::estimateOutputSize_data()
{
    QTest::addColumn<quint64>("size");
    QTest::addColumn<uint>("section");
    QTest::addColumn<uint>("length");
    QTest::addColumn<quint64>("estimate");
    // One third in single precision is 0.3333333432674408.
    QTest::newRow("a third of 3 GB") << quint64(3000000000ull) << 1u << 3u << quint64(1000000029ull);
    QTest::newRow("whole file") << quint64(123456789ull) << 10u << 10u << quint64(123456789ull);
    QTest::newRow("4 of 10 s") << quint64(1000000ull) << 4u << 10u << quint64(400000ull);
    QTest::newRow("unknown size") << quint64(0) << 4u << 10u << quint64(0);
}

void TstSnipvelDlg::estimateOutputSize()
{
    QFETCH(quint64, size);
    QFETCH(uint, section);
    QFETCH(uint, length);
    QFETCH(quint64, estimate);
    QCOMPARE(CSnipvelDlg::EstimateOutputSize(size, section, length), estimate);
}

// The free space has to be greater than the estimate, not equal to it. An estimate of 0 with 0
// bytes free is therefore refused as well, which covers a volume whose free space could not be
// found out.
void TstSnipvelDlg::spaceEnough_data()
{
    QTest::addColumn<quint64>("size");
    QTest::addColumn<uint>("section");
    QTest::addColumn<uint>("length");
    QTest::addColumn<quint64>("free");
    QTest::addColumn<bool>("enough");
    QTest::newRow("a third of 3 GB, free = estimate") << quint64(3000000000ull) << 1u << 3u << quint64(1000000029ull) << false;
    QTest::newRow("a third of 3 GB, one byte more") << quint64(3000000000ull) << 1u << 3u << quint64(1000000030ull) << true;
    QTest::newRow("whole file, free = size") << quint64(5000000ull) << 10u << 10u << quint64(5000000ull) << false;
    QTest::newRow("free space unknown") << quint64(0) << 1u << 10u << quint64(0) << false;
}

void TstSnipvelDlg::spaceEnough()
{
    QFETCH(quint64, size);
    QFETCH(uint, section);
    QFETCH(uint, length);
    QFETCH(quint64, free);
    QFETCH(bool, enough);
    QCOMPARE(CSnipvelDlg::IsSpaceEnough(free, CSnipvelDlg::EstimateOutputSize(size, section, length)), enough);
}

// ---- start-up and layout ------------------------------------------------------------------------

void TstSnipvelDlg::globalConfig_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("language"); // -1: the system language
    QTest::addColumn<QString>("title");
    const QString strHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config>";
    // What the dialog falls back to depends on the machine, so the expected title is worked out
    // from the system locale by the same rule: Chinese or else English.
    const QString strSystemTitle = QLocale::system().language() == QLocale::Chinese ? QString::fromUtf8("剪辑") : "Clip";
    QTest::newRow("Chinese") << strHead + "<GlobalSetting><Language>1</Language></GlobalSetting></Config>" << 1
                             << QString::fromUtf8("剪辑");
    QTest::newRow("English") << strHead + "<GlobalSetting><Language>2</Language></GlobalSetting></Config>" << 2
                             << "Clip";
    QTest::newRow("other number: English file")
        << strHead + "<GlobalSetting><Language>7</Language></GlobalSetting></Config>" << 7 << "Clip";
    QTest::newRow("no language element: English") << strHead + "<GlobalSetting/></Config>" << 2 << "Clip";
    // Type 0 is the empty table's own: nothing is loaded and the title is its call site's fallback.
    QTest::newRow("language 0") << strHead + "<GlobalSetting><Language>0</Language></GlobalSetting></Config>" << 0
                                << "Cut";
    QTest::newRow("not XML: system language") << "this is no xml <" << -1 << strSystemTitle;
    // A null string stands for no file at all, unlike an empty one.
    QTest::newRow("absent: system language") << QString() << -1 << strSystemTitle;
}

void TstSnipvelDlg::globalConfig()
{
    QFETCH(QString, content);
    QFETCH(int, language);
    QFETCH(QString, title);
    const QString strFolder = CConfigLocation::ConfigFolder();
    // The config file is read from the folder that ConfigLocation picks. If that is not the test's
    // own folder, writing there could disturb other programs, so the row is skipped.
    if (QDir(strFolder) != QDir(QCoreApplication::applicationDirPath()))
        QSKIP("the test program's folder is not writable; GlobalConfig.xml would be shared");
    const QString strPath = strFolder + "/GlobalConfig.xml";
    // A file left by an interrupted run would decide the language of the row that expects none.
    QFile::remove(strPath);
    if (!content.isNull()) {
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
    }
    // Drops the strings that an earlier row loaded. Otherwise the row with language 0, which loads
    // nothing, would still find a title in the old table instead of using the fallback.
    CLanguageParser::DeleteInstance();
    m_pDlg = new CSnipvelDlg(nullptr);
    const bool bInit = m_pDlg->Init(false, 0);
    // Removed before the first check that can leave the function, so a failing row does not hand
    // its file to the next one.
    QFile::remove(strPath);
    // Also takes away copies of the config file whose names have .bad added.
    for (const QString& strAside : QDir(strFolder).entryList({"GlobalConfig.xml.bad*"}))
        QFile::remove(strFolder + "/" + strAside);
    QVERIFY(bInit);
    const int nSystem = QLocale::system().language() == QLocale::Chinese ? 1 : 2;
    // -1 in the table means that the number is to follow the system language, 1 for Chinese and 2
    // for English.
    QCOMPARE(m_pDlg->m_nLanguage, language < 0 ? nSystem : language);
    QCOMPARE(m_pDlg->windowTitle(), title);
    delete m_pDlg;
    m_pDlg = nullptr;
    // The string table is shared by the whole process, so English is loaded again for the tests
    // that follow.
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(2));
}

void TstSnipvelDlg::layout()
{
    QVERIFY(NewDialog());
    QCOMPARE(m_pDlg->size(), QSize(657, 627));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(m_pDlg->minimumSize(), m_pDlg->maximumSize());
    QCOMPARE(m_pDlg->windowTitle(), QString("Clip"));
    QCOMPARE(m_pDlg->m_pLabelTitle->text(), QString("Clip"));
    QVERIFY(!m_pDlg->m_pBtnMaximize->isVisible());
    QVERIFY(!m_pDlg->m_pModalBtnsContainer->isVisible());
    QVERIFY(!m_pDlg->m_pLabelSpaceLine_2->isVisible());
    QCOMPARE(VisibleBar(), int(CTRL_BAR_BEFORE));
    QVERIFY(!m_pDlg->m_pLabelCutting->isVisible());
    // Until a file is open, the start page with its own open button is shown and the ruler stays
    // disabled.
    QVERIFY(m_pDlg->m_pStartPageContainer->isVisible());
    QVERIFY(m_pDlg->m_pRulerContainer->m_bDisabled);
    // All four times start at zero; opening a file fills in the first three, starting a clip the
    // last one.
    for (QLabel* pLabel : {static_cast<QLabel*>(m_pDlg->m_pLabelBeginTime), static_cast<QLabel*>(m_pDlg->m_pLabelEndTime),
                           static_cast<QLabel*>(m_pDlg->m_pLabelBeforeFileTime),
                           static_cast<QLabel*>(m_pDlg->m_pLabelCuttingFileTime)})
        QCOMPARE(pLabel->text(), QString("00:00:00"));
    QCOMPARE(m_pDlg->m_pCtrlBarContainer_Brfore->height(), 140);
    QCOMPARE(m_pDlg->m_pRulerContainer->height(), 30);
    QVERIFY(m_pDlg->m_pDisplayWnd->height() >= 150);
    QCOMPARE(CSkinButtonPeek::Caption(m_pDlg->m_pBtnPreview), QString("Preview"));
    QCOMPARE(CSkinButtonPeek::Caption(m_pDlg->m_pBtnSave), QString("Clip"));
    QCOMPARE(CSkinButtonPeek::Caption(m_pDlg->m_pBtnStartOpenFile), QString("Open File"));
    QCOMPARE(m_pDlg->m_pLabelTrim->text(), QString("Adjust"));
    QCOMPARE(m_pDlg->m_pLabelBeforeTime->text(), QString("Video Length:"));
    QCOMPARE(m_pDlg->m_pLabelDst->text(), QString("Saving Path:"));
    QVERIFY(m_pDlg->m_pEditDstFilePath->text().isEmpty());
    // Every button got its image strip: the button took one row's height, and at least its width
    // (wider where its caption needs the room).
    QCOMPARE(m_pDlg->m_pBtnPreview->height(), 24);
    QVERIFY(m_pDlg->m_pBtnPreview->width() >= 60);
    QCOMPARE(m_pDlg->m_pBtnTrimLastSecond->size(), QSize(20, 20));
    QCOMPARE(m_pDlg->m_pBtnStopCutting->width(), 120);
    QVERIFY(!m_pDlg->m_pStartIcon->pixmap(Qt::ReturnByValue).isNull());
    // A picture that failed to load would leave the pixmap null, and the progress bar would then
    // paint nothing without any error.
    QVERIFY(!m_pDlg->m_pProgressCutting->m_pixBkg.isNull());
    QVERIFY(!m_pDlg->m_pProgressCutting->m_pixFore.isNull());
}

void TstSnipvelDlg::captionsFit_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 2;
    QTest::newRow("Chinese") << 1;
}

void TstSnipvelDlg::captionsFit()
{
    QFETCH(int, language);
    QVERIFY(NewDialog(language));
    for (CSkinButton* pButton : {m_pDlg->m_pBtnPreview, m_pDlg->m_pBtnSave, m_pDlg->m_pBtnDstPathBrowse,
                                 m_pDlg->m_pBtnStopCutting, m_pDlg->m_pBtnOpenDstFolder, m_pDlg->m_pBtnCutOK,
                                 m_pDlg->m_pBtnStartOpenFile}) {
        const QString strCaption = CSkinButtonPeek::Caption(pButton);
        // An empty caption would pass the width check for every button, so a missing text is
        // caught here.
        QVERIFY(!strCaption.isEmpty());
        // Measured in the button's own font, as the window's default font could be narrower. 10
        // pixels are kept free on each side.
        const int nText = QFontMetrics(CSkinButtonPeek::Font(pButton)).horizontalAdvance(strCaption);
        QVERIFY2(nText + 2 * 10 <= pButton->width(),
                 qPrintable(QString("%1: %2 + margins in %3").arg(strCaption).arg(nText).arg(pButton->width())));
    }
}

void TstSnipvelDlg::openFileReadable()
{
    QVERIFY(NewDialog());
    // The caption against the button's fill in its normal, hover and pressed rows.
    const QImage img(":/Resources/btns_5_extra_2.png");
    QVERIFY(!img.isNull());
    // The strip holds four rows of equal height, one for each button state; the first three are
    // compared.
    const int nRow = img.height() / 4;
    const QColor clrCaption = CSkinButtonPeek::Colour(m_pDlg->m_pBtnStartOpenFile);
    for (int nState = 0; nState < 3; ++nState) {
        // Takes the middle of the row, away from border and corners. With rows of 24 pixels, state
        // 1 would be read at height 36.
        const QColor clrFill = img.pixelColor(img.width() / 2, nState * nRow + nRow / 2);
        // 4.5 is the usual minimum contrast for text of normal size.
        QVERIFY2(Contrast(clrCaption, clrFill) >= 4.5,
                 qPrintable(QString("state %1: %2").arg(nState).arg(Contrast(clrCaption, clrFill))));
    }
}

void TstSnipvelDlg::longNameElided()
{
    QVERIFY(NewDialog());
    m_pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg));
    // The 120 extra letters make the name far wider than the labels.
    const QString strName = QString("camera_front_door_") + QString(120, QChar('x')) + "_2026-05-17.mp4";
    m_pDlg->m_pLabelBeforeFileName->setText(strName);
    m_pDlg->m_pLabelCuttingFileName->setText(strName);
    // Lets the pending layout and paint events run, so that the widths read below are final.
    QCoreApplication::processEvents();
    for (TextLabel* pLabel : {m_pDlg->m_pLabelBeforeFileName, m_pDlg->m_pLabelCuttingFileName}) {
        // The whole name stays the label's text; what is painted fits, with an ellipsis, and
        // keeps the extension.
        QCOMPARE(pLabel->text(), strName);
        const QString strPainted = pLabel->PaintedText();
        QVERIFY2(strPainted.contains(QChar(0x2026)), qPrintable(strPainted));
        QVERIFY(strPainted.endsWith(".mp4"));
        QVERIFY(pLabel->fontMetrics().horizontalAdvance(strPainted) <= pLabel->contentsRect().width());
        // The label must not have grown with its text either; shortening would be of no use if the
        // label ran out of the bar.
        QVERIFY(pLabel->geometry().right() < pLabel->parentWidget()->width());
    }
    m_pDlg->hide();
}

void TstSnipvelDlg::chineseTexts()
{
    QVERIFY(NewDialog(1));
    // Qt's own texts, as used in its file dialog, have to be translated too and not just those of
    // the tool.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QString::fromUtf8("打开"));
    QCOMPARE(m_pDlg->windowTitle(), QString::fromUtf8("剪辑"));
    QCOMPARE(CSkinButtonPeek::Caption(m_pDlg->m_pBtnPreview), QString::fromUtf8("预览"));
    QCOMPARE(m_pDlg->m_pLabelDst->text(), QString::fromUtf8("保存路径："));
    delete m_pDlg;
    m_pDlg = nullptr;
    // Back to English for the other tests.
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(2));
}

// The last row passes a number that stands for no bar; the call still succeeds and hides all
// three.
void TstSnipvelDlg::switchCtrlBar_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("editing") << int(CTRL_BAR_BEFORE);
    QTest::newRow("cutting") << int(CTRL_BAR_CUTTING);
    QTest::newRow("result") << int(CTRL_BAR_AFTER);
    QTest::newRow("none") << 3;
}

void TstSnipvelDlg::switchCtrlBar()
{
    QFETCH(int, type);
    QVERIFY(NewDialog());
    // A value left by an earlier clip. Switching to the cutting bar has to reset it, so that a new
    // clip does not start at 70.
    m_pDlg->m_pProgressCutting->SetValue(70);
    QVERIFY(m_pDlg->SwitchCtrlBar(type));
    // VisibleBar() gives -1 when nothing is visible, which is what type 3 should lead to.
    QCOMPARE(VisibleBar(), type == 3 ? -1 : type);
    if (type == 3)
        QVERIFY(!m_pDlg->m_pCtrlBarContainer_Brfore->isVisible() && !m_pDlg->m_pCtrlBarContainer_Cutting->isVisible()
                && !m_pDlg->m_pCtrlBarContainer_After->isVisible());
    if (type == CTRL_BAR_CUTTING)
        QCOMPARE(m_pDlg->m_pProgressCutting->GetValue(), 0u);
}

// ---- opening ------------------------------------------------------------------------------------

void TstSnipvelDlg::openShowsFirstPicture()
{
    QVERIFY(NewDialog());
    // Records each message box and answers it, so a box that appears shows up in the list and does
    // not block the test.
    CBoxAnswerer answerer;
    QVERIFY(OpenAndWait(Fixture("h264_aac_ct.mp4")));
    QVERIFY(answerer.m_listSeen.isEmpty());
    QVERIFY(!m_pDlg->m_pStartPageContainer->isVisible());
    // The picture fills the display and is frame 0 (a shown picture, not the empty background).
    QTRY_COMPARE(ShownIndex(), 0);
    const QImage img = m_pDlg->m_pDisplayWnd->grab().toImage();
    // A point close to the left edge, at half height. It is bright only if the picture really
    // reaches that far and no dark border is left.
    QVERIFY(qGray(img.pixel(img.width() / 24, img.height() / 2)) > 40);
    // The ruler counts whole seconds, so its range is the length of the file, 10.
    QCOMPARE(m_pDlg->m_pRulerContainer->GetRange(), 10u);
    QCOMPARE(m_pDlg->m_pRulerContainer->GetValue(true), 0u);
    QCOMPARE(m_pDlg->m_pRulerContainer->GetValue(false), 10u);
    QVERIFY(!m_pDlg->m_pRulerContainer->m_bDisabled);
    QCOMPARE(m_pDlg->m_nBeginTime, 0u);
    QCOMPARE(m_pDlg->m_nEndTime, 10u);
    QCOMPARE(m_pDlg->m_pLabelBeginTime->text(), QString("00:00:00"));
    QCOMPARE(m_pDlg->m_pLabelEndTime->text(), QString("00:00:10"));
    QCOMPARE(m_pDlg->m_pLabelBeforeFileTime->text(), QString("00:00:10"));
    QCOMPARE(m_pDlg->m_pLabelBeforeFileName->text(), QString("h264_aac_ct.mp4"));
    QCOMPARE(m_pDlg->m_strSrcFilePath, Fixture("h264_aac_ct.mp4"));
    // The folder is kept with its closing separator and in the platform's own notation.
    QCOMPARE(m_pDlg->m_strLastSrcFolder, QDir::toNativeSeparators(qEnvironmentVariable("ZEN_FIXTURES") + "/"));
    // Further decoded pictures change nothing: it stays paused on frame 0.
    QTest::qWait(300);
    QCOMPARE(m_pDlg->m_PreviewPlayer.GetCurrentFrameNum(), 0u);
    QCOMPARE(m_pDlg->m_PreviewPlayer.GetState(), int(PREVIEW_STATE_PAUSED));
}

// The column opened separates the two kinds of refusal: files that the engine rejects, and one
// that it opens but that is too short to clip. They leave the dialog in different states.
void TstSnipvelDlg::openRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("opened");
    QTest::newRow("text file") << "notmedia.txt" << "Invalid file." << false;
    QTest::newRow("random bytes") << "garbage.mp4" << "Invalid file." << false;
    QTest::newRow("missing") << "no_such_file.mp4" << "Invalid file." << false;
    QTest::newRow("exactly one second")
        << "one_second.mp4" << "Failed to clip the file. The video length is less than 1 second." << true;
}

void TstSnipvelDlg::openRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, opened);
    QVERIFY(NewDialog());
    // A good file first, to see what a refused one leaves of it.
    QVERIFY(OpenAndWait(Fixture("h264_gop50.mp4")));
    CBoxAnswerer answerer;
    QVERIFY(!m_pDlg->OpenSrcFile(Fixture(name)));
    // One box and no more: the caller is told once, whichever step refused the file.
    QCOMPARE(answerer.m_listSeen.size(), 1);
    QVERIFY2(answerer.m_listSeen.first().contains(message), qPrintable(answerer.m_listSeen.first()));
    QVERIFY(answerer.m_listSeen.first().contains("Hint"));
    if (opened) {
        // Too short: the start page again, the ruler off, no source.
        QVERIFY(m_pDlg->m_pStartPageContainer->isVisible());
        QVERIFY(m_pDlg->m_pRulerContainer->m_bDisabled);
        QVERIFY(m_pDlg->m_strSrcFilePath.isEmpty());
        QVERIFY(m_pDlg->m_pLabelBeforeFileName->text().isEmpty());
        QCOMPARE(m_pDlg->m_pLabelEndTime->text(), QString("00:00:00"));
        // The short file replaced the first one in the player and stays open there, although the
        // dialog no longer names a source.
        QCOMPARE(m_pDlg->m_PreviewPlayer.GetState(), int(PREVIEW_STATE_OPENED));
    } else {
        // Nothing changed: the first file stays open and shown.
        QCOMPARE(m_pDlg->m_strSrcFilePath, Fixture("h264_gop50.mp4"));
        QCOMPARE(m_pDlg->m_pRulerContainer->GetRange(), 8u);
        QVERIFY(!m_pDlg->m_pStartPageContainer->isVisible());
        QCOMPARE(m_pDlg->m_PreviewPlayer.GetState(), int(PREVIEW_STATE_PAUSED));
    }
}

void TstSnipvelDlg::openTwoSeconds()
{
    QVERIFY(NewDialog());
    // Two seconds is the shortest length in whole seconds that leaves room to clip, as one second
    // is refused above.
    QVERIFY(OpenAndWait(Fixture("g711_part1.mov")));
    QCOMPARE(m_pDlg->m_pRulerContainer->GetRange(), 2u);
    QCOMPARE(m_pDlg->m_nEndTime, 2u);
    QCOMPARE(m_pDlg->m_pLabelEndTime->text(), QString("00:00:02"));
}

void TstSnipvelDlg::openEmptyPath()
{
    QVERIFY(NewDialog());
    CBoxAnswerer answerer;
    QVERIFY(!m_pDlg->OpenSrcFile(QString()));
    // Gives a message box that is opened late the time to appear before the list is checked.
    QTest::qWait(50);
    QVERIFY(answerer.m_listSeen.isEmpty());
    QVERIFY(m_pDlg->m_pStartPageContainer->isVisible());
    QCOMPARE(m_pDlg->m_PreviewPlayer.GetState(), int(PREVIEW_STATE_CLOSED));
}

void TstSnipvelDlg::openSecondFileWhilePreviewing()
{
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(Fixture("h264_aac_ct.mp4")));
    // Leaves a running preview behind, with its timer, its pressed button and its changed caption.
    // Opening the next file has to undo all three.
    QVERIFY(m_pDlg->On_Preview());
    QCOMPARE(m_pDlg->m_PreviewPlayer.GetState(), int(PREVIEW_STATE_PLAYING));
    QVERIFY(OpenAndWait(Fixture("h264_gop50.mp4")));
    QCOMPARE(m_pDlg->m_nPreviewTimerId, 0);
    QVERIFY(!m_pDlg->m_pBtnPreview->IsSelected());
    QCOMPARE(CSkinButtonPeek::Caption(m_pDlg->m_pBtnPreview), QString("Preview"));
    QCOMPARE(m_pDlg->m_pRulerContainer->GetRange(), 8u);
    QCOMPARE(m_pDlg->m_pRulerContainer->GetValue(true), 0u);
    QCOMPARE(m_pDlg->m_pRulerContainer->GetValue(false), 8u);
    QCOMPARE(m_pDlg->m_pLabelBeforeFileName->text(), QString("h264_gop50.mp4"));
    QTRY_COMPARE(ShownIndex(), 0);
}

// ---- choosing the section -----------------------------------------------------------------------

void TstSnipvelDlg::trimButtons_data()
{
    // Each row gives a section, the selected cursor and a direction. The cursor moves by one
    // second unless it would pass 0 or the length, or land on the other cursor: begin 9 with end
    // 10 cannot go on.
    QTest::addColumn<bool>("endSelected");
    QTest::addColumn<bool>("next");
    QTest::addColumn<uint>("begin");
    QTest::addColumn<uint>("end");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<uint>("newValue");
    QTest::newRow("begin back at 0") << false << false << 0u << 10u << false << 0u;
    QTest::newRow("begin back") << false << false << 4u << 10u << true << 3u;
    QTest::newRow("begin on to 9") << false << true << 8u << 10u << true << 9u;
    QTest::newRow("begin on onto end") << false << true << 9u << 10u << false << 9u;
    QTest::newRow("end on at length") << true << true << 0u << 10u << false << 10u;
    QTest::newRow("end on") << true << true << 0u << 7u << true << 8u;
    QTest::newRow("end back onto begin") << true << false << 3u << 4u << false << 4u;
    QTest::newRow("end back") << true << false << 3u << 5u << true << 4u;
}

void TstSnipvelDlg::trimButtons()
{
    QFETCH(bool, endSelected);
    QFETCH(bool, next);
    QFETCH(uint, begin);
    QFETCH(uint, end);
    QFETCH(bool, moved);
    QFETCH(uint, newValue);
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(Fixture("h264_aac_ct.mp4")));
    // Changes the cursors without moving the player, which therefore still shows frame 0 before
    // the click.
    SetSection(begin, end);
    SelectEnd(endSelected);
    (next ? m_pDlg->m_pBtnTrimNextSecond : m_pDlg->m_pBtnTrimLastSecond)->click();
    // The cursor that is not selected has to keep its value, so one side of the section is taken
    // unchanged from the table.
    const uint nBegin = endSelected ? begin : newValue;
    const uint nEnd = endSelected ? newValue : end;
    QCOMPARE(m_pDlg->m_pRulerContainer->GetValue(true), nBegin);
    QCOMPARE(m_pDlg->m_pRulerContainer->GetValue(false), nEnd);
    // The ruler and the dialog each hold the section. Both are checked, because a clip uses one
    // and the user sees the other.
    QCOMPARE(m_pDlg->m_nBeginTime, nBegin);
    QCOMPARE(m_pDlg->m_nEndTime, nEnd);
    QLabel* pLabel = endSelected ? m_pDlg->m_pLabelEndTime : m_pDlg->m_pLabelBeginTime;
    if (moved) {
        QCOMPARE(pLabel->text(), CSnipvelDlg::FormatTime(newValue));
        // The player went to the new second.
        QTRY_COMPARE(m_pDlg->m_PreviewPlayer.GetCurrentFrameNum(), newValue * 25u);
    } else {
        // A refused step does not seek: the picture stays at frame 0 even when begin is 4 or 9.
        QCOMPARE(m_pDlg->m_PreviewPlayer.GetCurrentFrameNum(), 0u);
    }
    // Without a file the buttons do nothing.
    m_pDlg->m_strSrcFilePath.clear();
    QVERIFY(!m_pDlg->On_TrimNextSecond());
    QVERIFY(!m_pDlg->On_TrimLastSecond());
}

void TstSnipvelDlg::trimShowsThePicture()
{
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(Fixture("h264_aac_ct.mp4")));
    // Begin is the selected cursor after opening, so each step shows the first picture of the new
    // begin second: 25, then 50, then 25 again.
    QVERIFY(m_pDlg->On_TrimNextSecond());
    QTRY_COMPARE(ShownIndex(), 25);
    QVERIFY(m_pDlg->On_TrimNextSecond());
    QTRY_COMPARE(ShownIndex(), 50);
    QVERIFY(m_pDlg->On_TrimLastSecond());
    QTRY_COMPARE(ShownIndex(), 25);
}

void TstSnipvelDlg::rulerDragMovesSection()
{
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(Fixture("h264_aac_ct.mp4")));
    CutAdjustBar* pRuler = m_pDlg->m_pRulerContainer;
    QLabel* pBar = pRuler->m_pLabelProgress;
    const int nWidth = pBar->width();
    // Gives each of the 10 seconds more than 10 pixels, so the rounding in xOf cannot reach a
    // neighbouring second.
    QVERIFY(nWidth > 100);
    // Ruler x of the middle of second v.
    auto xOf = [&](double v) { return pBar->geometry().left() + int(nWidth * (v + 0.5) / 10.0); };
    // Sends press, move and release straight to the ruler, so its signal has to reach the dialog
    // on the normal way.
    auto send = [&](QEvent::Type eType, int x) {
        const QPoint pt(x, 15);
        QMouseEvent event(eType, pt, pRuler->mapToGlobal(pt), eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pRuler, &event);
    };
    send(QEvent::MouseButtonPress, pBar->geometry().left() + 1);
    send(QEvent::MouseMove, xOf(3));
    send(QEvent::MouseButtonRelease, xOf(3));
    QCOMPARE(m_pDlg->m_nBeginTime, 3u);
    QCOMPARE(m_pDlg->m_pLabelBeginTime->text(), QString("00:00:03"));
    QTRY_COMPARE(m_pDlg->m_PreviewPlayer.GetCurrentFrameNum(), 75u);

    // The end cursor stands over the right end of the bar, at second 10.
    send(QEvent::MouseButtonPress, pBar->geometry().left() + nWidth);
    QVERIFY(!pRuler->IsBeginSelected());
    send(QEvent::MouseMove, xOf(7));
    send(QEvent::MouseMove, xOf(2)); // before the begin: refused
    send(QEvent::MouseButtonRelease, xOf(2));
    QCOMPARE(m_pDlg->m_nEndTime, 7u);
    QCOMPARE(m_pDlg->m_pLabelEndTime->text(), QString("00:00:07"));
    // The refused move did not reach the dialog either: ruler, label and player all stay at second
    // 7, which is frame 175.
    QCOMPARE(pRuler->GetValue(false), 7u);
    QTRY_COMPARE(m_pDlg->m_PreviewPlayer.GetCurrentFrameNum(), 175u);
    // The trim buttons now move the end cursor.
    QVERIFY(m_pDlg->On_TrimLastSecond());
    QCOMPARE(m_pDlg->m_nEndTime, 6u);
    QCOMPARE(m_pDlg->m_nBeginTime, 3u);
}

void TstSnipvelDlg::previewPlaysSection()
{
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(Fixture("h264_aac_ct.mp4")));
    SetSection(2, 5);
    QVector<uint> vecFrames;
    QTimer sampler;
    // Samples the frame number every 10 milliseconds while playing. The samples are taken by the
    // event loop of the wait below, next to the dialog's own timer.
    QObject::connect(&sampler, &QTimer::timeout, [&]() {
        if (m_pDlg->m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING)
            vecFrames.append(m_pDlg->m_PreviewPlayer.GetCurrentFrameNum());
    });
    sampler.start(10);
    m_pDlg->m_pBtnPreview->click();
    QCOMPARE(m_pDlg->m_PreviewPlayer.GetState(), int(PREVIEW_STATE_PLAYING));
    QVERIFY(m_pDlg->m_pBtnPreview->IsSelected());
    QCOMPARE(CSkinButtonPeek::Caption(m_pDlg->m_pBtnPreview), QString("Stop"));
    QVERIFY(m_pDlg->m_nPreviewTimerId != 0);
    // The section lasts 3 seconds in real time; the limit leaves plenty for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(m_pDlg->m_PreviewPlayer.GetState() != PREVIEW_STATE_PLAYING, 15000);
    sampler.stop();
    // It played from the begin second to the end second, and stopped there.
    QVERIFY(!vecFrames.isEmpty());
    const uint nMin = *std::min_element(vecFrames.begin(), vecFrames.end());
    const uint nMax = *std::max_element(vecFrames.begin(), vecFrames.end());
    // 2 seconds at 25 pictures each is frame 50. A smaller number would mean that it started
    // before the section.
    QVERIFY2(nMin >= 50, qPrintable(QString::number(nMin)));
    // Frame 125 is the first of second 5; the samples may just miss the last pictures shown.
    QVERIFY2(nMax >= 120, qPrintable(QString::number(nMax)));
    // A timer watches for the end second, so a few pictures beyond 125 can still be shown. Staying
    // below 200 proves that it stopped long before the last picture, 249.
    QVERIFY2(nMax < 200, qPrintable(QString::number(nMax)));
    // Back to the begin, paused, idle button.
    QCOMPARE(m_pDlg->m_PreviewPlayer.GetState(), int(PREVIEW_STATE_PAUSED));
    QCOMPARE(m_pDlg->m_nPreviewTimerId, 0);
    QVERIFY(!m_pDlg->m_pBtnPreview->IsSelected());
    QCOMPARE(CSkinButtonPeek::Caption(m_pDlg->m_pBtnPreview), QString("Preview"));
    QTRY_COMPARE(m_pDlg->m_PreviewPlayer.GetCurrentFrameNum(), 50u);
    // The number alone is not enough: the picture of the begin second has to be painted as well.
    QTRY_COMPARE(ShownIndex(), 50);
}

void TstSnipvelDlg::previewToFileEnd()
{
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(Fixture("h264_aac_ct.mp4")));
    // The last picture starts at 9.96 s: the end second 10 is never reported, the end of the file is.
    SetSection(8, 10);
    QVERIFY(m_pDlg->On_Preview());
    QTRY_VERIFY_WITH_TIMEOUT(m_pDlg->m_PreviewPlayer.GetState() != PREVIEW_STATE_PLAYING, 10000);
    QCOMPARE(m_pDlg->m_nPreviewTimerId, 0);
    QVERIFY(!m_pDlg->m_pBtnPreview->IsSelected());
    // The player returns to the begin second, 8 * 25, also when the end of the file and not the
    // end second stopped it.
    QTRY_COMPARE(m_pDlg->m_PreviewPlayer.GetCurrentFrameNum(), 200u);
    // And it plays again from the begin.
    QVERIFY(m_pDlg->On_Preview());
    // The frame number has to pass 205 to show real playback and not just the seek to 200.
    // 0xFFFFFFFF is excluded because it would pass that comparison too.
    QTRY_VERIFY_WITH_TIMEOUT(m_pDlg->m_PreviewPlayer.GetCurrentFrameNum() != 0xFFFFFFFFu
                             && m_pDlg->m_PreviewPlayer.GetCurrentFrameNum() > 205, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(m_pDlg->m_PreviewPlayer.GetState() != PREVIEW_STATE_PLAYING, 10000);
}

void TstSnipvelDlg::previewWithoutFile()
{
    QVERIFY(NewDialog());
    CBoxAnswerer answerer;
    QVERIFY(!m_pDlg->On_Preview());
    // The list holds title and text in one string, so this also fixes that the message is shown
    // exactly once.
    QCOMPARE(answerer.m_listSeen, QStringList{"Hint | Please select a file first."});
    QCOMPARE(m_pDlg->m_nPreviewTimerId, 0);
}

void TstSnipvelDlg::previewStoppedByTrimAndRuler()
{
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(Fixture("h264_aac_ct.mp4")));
    QVERIFY(m_pDlg->On_Preview());
    // Moving a cursor ends the preview before it seeks; otherwise playback would run on from the
    // new position.
    QVERIFY(m_pDlg->On_TrimNextSecond());
    QCOMPARE(m_pDlg->m_nPreviewTimerId, 0);
    QCOMPARE(m_pDlg->m_PreviewPlayer.GetState(), int(PREVIEW_STATE_PAUSED));
    QVERIFY(!m_pDlg->m_pBtnPreview->IsSelected());
    QCOMPARE(m_pDlg->m_nBeginTime, 1u);
    QTRY_COMPARE(m_pDlg->m_PreviewPlayer.GetCurrentFrameNum(), 25u);

    QVERIFY(m_pDlg->On_Preview());
    // Calls the handler of the ruler's signal directly, as if the end cursor had been dragged to
    // second 6. It stops the preview in the same way.
    QVERIFY(m_pDlg->On_CutProgressChangeValue(false, 6));
    QCOMPARE(m_pDlg->m_nPreviewTimerId, 0);
    QCOMPARE(m_pDlg->m_PreviewPlayer.GetState(), int(PREVIEW_STATE_PAUSED));
    QCOMPARE(m_pDlg->m_nEndTime, 6u);
    QTRY_COMPARE(m_pDlg->m_PreviewPlayer.GetCurrentFrameNum(), 150u);
    // A value beyond the file's length changes nothing.
    QVERIFY(!m_pDlg->On_CutProgressChangeValue(false, 11));
    QCOMPARE(m_pDlg->m_nEndTime, 6u);
    QCOMPARE(m_pDlg->m_pLabelEndTime->text(), QString("00:00:06"));
}

// An extension is added only where none was typed; one that is there is kept, even for a raw
// stream.
void TstSnipvelDlg::browseOutput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("mp4") << "chosen.mp4" << "chosen.mp4";
    QTest::newRow("no extension") << "chosen" << "chosen.mp4";
    QTest::newRow("raw stream") << "chosen.264" << "chosen.264";
}

void TstSnipvelDlg::browseOutput()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QVERIFY(NewDialog());
    QStringList listCaptions;
    QString strAnswer = TempPath(typed);
    // Takes the place of the file dialog, which would wait for a user. The answer is captured by
    // reference, so the test can change it for the second call.
    m_pDlg->m_fnChooseSaveFile = [&](const CFileChoice& choice) {
        listCaptions << choice.strCaption;
        return strAnswer;
    };
    QVERIFY(m_pDlg->On_BrowseDstFilePath());
    QCOMPARE(m_pDlg->m_pEditDstFilePath->text(), TempPath(shown));
    // The cutting bar gets the name at once, before a clip is started.
    QCOMPARE(m_pDlg->m_pLabelCuttingFileName->text(), TempPath(shown));
    QCOMPARE(m_pDlg->m_strLastDstFolder, QDir::currentPath());
    strAnswer.clear(); // cancelled
    QVERIFY(!m_pDlg->On_BrowseDstFilePath());
    // An empty answer counts as cancelled: the path chosen before stays.
    QCOMPARE(m_pDlg->m_pEditDstFilePath->text(), TempPath(shown));
    // Two entries prove that the dialog was asked both times, also for the cancelled call.
    QCOMPARE(listCaptions, (QStringList{"Save File", "Save File"}));
}

void TstSnipvelDlg::browseSource()
{
    QVERIFY(NewDialog());
    CFileChoice asked;
    // Keeps what the dialog asked for, so that its caption can be checked after the call.
    m_pDlg->m_fnChooseOpenFile = [&](const CFileChoice& choice) {
        asked = choice;
        return QStringList{Fixture("h264_aac_ct.mp4")};
    };
    QVERIFY(m_pDlg->On_BrowseSrcFilePath());
    QCOMPARE(asked.strCaption, QString("Open File"));
    QCOMPARE(m_pDlg->m_strSrcFilePath, Fixture("h264_aac_ct.mp4"));
    // Cancelled: the open file stays.
    m_pDlg->m_fnChooseOpenFile = [](const CFileChoice&) { return QStringList(); };
    m_pDlg->On_BrowseSrcFilePath();
    QCOMPARE(m_pDlg->m_strSrcFilePath, Fixture("h264_aac_ct.mp4"));
}

void TstSnipvelDlg::openOutputFolderRefusals()
{
    QVERIFY(NewDialog());
    // No clip yet, and a path without a folder: nothing to open.
    QVERIFY(!m_pDlg->On_OpenDstFileFolder());
    // A bare file name has no folder part that could be opened.
    m_pDlg->m_strDstFilePath = "clip.mp4";
    QVERIFY(!m_pDlg->On_OpenDstFileFolder());
}

// ---- clipping -----------------------------------------------------------------------------------

void TstSnipvelDlg::clipSection_data()
{
    // The frames follow from 25 pictures a second: 3 * 25 is 75, and the last one before second 7
    // is 7 * 25 - 1, 174. The end second itself is not part of the clip.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("output");
    QTest::addColumn<uint>("begin");
    QTest::addColumn<uint>("end");
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("lastFrame");
    // Key frames every second: from the one at 3 s up to the last picture before 7 s.
    QTest::newRow("seconds 3 to 7") << "h264_aac_ct.mp4" << "clip.mp4" << 3u << 7u << 75 << 174;
    // Both names go through the path conversion of the engines, so a loss there would show as a
    // file that cannot be opened or has another name.
    QTest::newRow("non-ASCII names") << QString::fromUtf8("中文录像.mp4") << QString::fromUtf8("剪辑片段.mp4") << 3u << 7u
                                     << 75 << 174;
    QTest::newRow("whole file") << "h264_aac_ct.mp4" << "whole.mp4" << 0u << 10u << 0 << 249;
}

void TstSnipvelDlg::clipSection()
{
    QFETCH(QString, source);
    QFETCH(QString, output);
    QFETCH(uint, begin);
    QFETCH(uint, end);
    QFETCH(int, firstFrame);
    QFETCH(int, lastFrame);
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(Fixture(source)));
    SetSection(begin, end);
    const QString strOut = TempPath(output);
    m_pDlg->m_pEditDstFilePath->setText(strOut);
    CBoxAnswerer answerer;
    // The switch to the cutting bar and the start of the timer happen within the click, so they
    // can be checked before any event is handled.
    m_pDlg->m_pBtnSave->click();
    QCOMPARE(VisibleBar(), int(CTRL_BAR_CUTTING));
    QVERIFY(m_pDlg->m_nProgressTimerId != 0);
    // The cutting bar shows the length of the section, 4 seconds for 3 to 7, and not that of the
    // file.
    QCOMPARE(m_pDlg->m_pLabelCuttingFileTime->text(), CSnipvelDlg::FormatTime(end - begin));
    QCOMPARE(m_pDlg->m_strDstFilePath, strOut);
    QTRY_COMPARE_WITH_TIMEOUT(VisibleBar(), int(CTRL_BAR_AFTER), 30000);
    QVERIFY(answerer.m_listSeen.isEmpty());
    QCOMPARE(m_pDlg->m_nProgressTimerId, 0);
    QCOMPARE(m_pDlg->m_pLabelCutSuccessText->text(), QString("Clipping completed."));
    QCOMPARE(IconOf(m_pDlg->m_pLabelCutSuccessIcon), Argb(QImage(":/Resources/CutSucc.png")));
    // Exactly one file: the output under its final name and no temporary one next to it.
    QCOMPARE(TempEntries(), QStringList{output});
    // A playable file of the section, every picture of it in order.
    QVector<int> vecExpected;
    for (int i = firstFrame; i <= lastFrame; ++i)
        vecExpected.append(i);
    // Comparing the whole list finds a missing, doubled or misplaced picture, which a check of
    // first and last would not.
    QCOMPARE(FrameIndexes(strOut), vecExpected);

    // Confirming the result leads back to editing with section and path kept, so the next clip can
    // start from them.
    m_pDlg->m_pBtnCutOK->click();
    QCOMPARE(VisibleBar(), int(CTRL_BAR_BEFORE));
    QCOMPARE(m_pDlg->m_nBeginTime, begin);
    QCOMPARE(m_pDlg->m_nEndTime, end);
    QCOMPARE(m_pDlg->m_pEditDstFilePath->text(), strOut);
}

void TstSnipvelDlg::clipTwiceOneHandle()
{
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(Fixture("h264_gop50.mp4")));
    // Key frames every 2 s here: a clip from 3 s is decoded from the one at 2 s and shows from 3 s.
    SetSection(3, 5);
    m_pDlg->m_pEditDstFilePath->setText(TempPath("first.mp4"));
    QVERIFY(m_pDlg->On_CutBtnClick());
    QTRY_COMPARE_WITH_TIMEOUT(VisibleBar(), int(CTRL_BAR_AFTER), 30000);
    void* hFirst = m_pDlg->m_hClipEngine;
    // A null handle here would make the comparison after the second clip meaningless.
    QVERIFY(hFirst);
    QVERIFY(m_pDlg->On_CutSuccOK());
    SetSection(0, 8);
    m_pDlg->m_pEditDstFilePath->setText(TempPath("second.mp4"));
    QVERIFY(m_pDlg->On_CutBtnClick());
    QTRY_COMPARE_WITH_TIMEOUT(VisibleBar(), int(CTRL_BAR_AFTER), 30000);
    // The engine handle is made once and used again, so a second clip must not carry over anything
    // from the first.
    QCOMPARE(m_pDlg->m_hClipEngine, hFirst);
    QCOMPARE(m_pDlg->m_pLabelCutSuccessText->text(), QString("Clipping completed."));
    const QVector<int> vecFirst = FrameIndexes(TempPath("first.mp4"));
    QVERIFY(!vecFirst.isEmpty());
    QCOMPARE(vecFirst.first(), 75);
    // 5 * 25 - 1. From 75 to 124 there are 50 pictures, so nothing from the key frame at 2 s up to
    // 3 s is shown.
    QCOMPARE(vecFirst.last(), 124);
    QCOMPARE(vecFirst.size(), 50);
    QCOMPARE(FrameIndexes(TempPath("second.mp4")).size(), 200);
}

void TstSnipvelDlg::clipFailureShowsFailBar()
{
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(Fixture("h264_aac_ct.mp4")));
    // A folder that does not exist: the engine cannot create the output.
    const QString strOut = TempPath("no_such_folder/clip.mp4");
    m_pDlg->m_pEditDstFilePath->setText(strOut);
    CBoxAnswerer answerer;
    // The start itself succeeds, since the worker meets the missing folder later. The failure
    // therefore arrives as a result on the last bar and not as a message box.
    QVERIFY(m_pDlg->On_CutBtnClick());
    QTRY_COMPARE_WITH_TIMEOUT(VisibleBar(), int(CTRL_BAR_AFTER), 30000);
    QVERIFY(answerer.m_listSeen.isEmpty());
    QCOMPARE(m_pDlg->m_pLabelCutSuccessText->text(), QString("Clipping failed."));
    QCOMPARE(IconOf(m_pDlg->m_pLabelCutSuccessIcon), Argb(QImage(":/Resources/CutFail.png")));
    QVERIFY(!QFile::exists(strOut));
}

// One row for each result number. The number after the known ones leaves the text empty but still
// shows the failure icon.
void TstSnipvelDlg::cutFinishTexts_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Failed to clip the file.";
    QTest::newRow("1") << 1 << "Failed to request the memory.";
    QTest::newRow("2") << 2 << "Failed to read the file.";
    QTest::newRow("3") << 3 << "Failed to write the file.";
    QTest::newRow("4") << 4 << "Clipping completed.";
    QTest::newRow("5") << 5 << "Clipping failed.";
    QTest::newRow("6") << 6 << "";
}

void TstSnipvelDlg::cutFinishTexts()
{
    QFETCH(int, result);
    QFETCH(QString, text);
    QVERIFY(NewDialog());
    // Hands the result straight to the handler, so that every text can be checked without making a
    // clip fail in each of these ways.
    QVERIFY(m_pDlg->On_CutFinish(result));
    QCOMPARE(VisibleBar(), int(CTRL_BAR_AFTER));
    QCOMPARE(m_pDlg->m_pLabelCutSuccessText->text(), text);
    const QImage imgIcon(result == CUT_RESULT_SUCC ? ":/Resources/CutSucc.png" : ":/Resources/CutFail.png");
    QCOMPARE(IconOf(m_pDlg->m_pLabelCutSuccessIcon), Argb(imgIcon));
    // The layout leaves room for the whole picture.
    QVERIFY(m_pDlg->m_pLabelCutSuccessIcon->width() >= imgIcon.width());
    QVERIFY(m_pDlg->m_pLabelCutSuccessIcon->height() >= imgIcon.height());
}

void TstSnipvelDlg::clipRefused_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("output"); // "@source" the source's own path, "@link" a link to it
    QTest::addColumn<QString>("message");
    QTest::newRow("no source") << false << "out.mp4" << "Please select a file first.";
    QTest::newRow("no output") << true << "" << "Please select the saving path.";
    QTest::newRow("output is the source") << true << "@source" << "The file already exists.";
    QTest::newRow("output is the source by another path") << true << "@other" << "The file already exists.";
    QTest::newRow("output is a link to the source") << true << "@link" << "The file already exists.";
    // The output's own volume is asked: nothing can be written there.
    QTest::newRow("no space on the output's volume") << true << "/proc/clip.mp4" << "No enough space.";
}

void TstSnipvelDlg::clipRefused()
{
    QFETCH(bool, open);
    QFETCH(QString, output);
    QFETCH(QString, message);
    QVERIFY(NewDialog());
    // The bytes of the source before the attempt, to compare with those after it.
    const QByteArray baBefore = [&]() {
        QFile file(m_strCopy);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(!baBefore.isEmpty());
    if (open)
        QVERIFY(OpenAndWait(m_strCopy));
    QString strOut = output;
    if (output == "@source")
        strOut = m_strCopy;
    else if (output == "@other")
        strOut = QFileInfo(m_strCopy).path() + "/./" + QFileInfo(m_strCopy).fileName();
    else if (output == "@link") {
        // The link has a name and folder of its own; only following it shows that it leads to the
        // source.
        strOut = TempPath("link.mp4");
        QVERIFY(QFile::link(m_strCopy, strOut));
    } else if (output == "out.mp4")
        strOut = TempPath(output);
    m_pDlg->m_pEditDstFilePath->setText(strOut);
    CBoxAnswerer answerer;
    QVERIFY(!m_pDlg->On_CutBtnClick());
    // Exactly one message with the exact text, so a row cannot pass because an earlier check
    // refused it for another reason.
    QCOMPARE(answerer.m_listSeen, QStringList{"Hint | " + message});
    QCOMPARE(VisibleBar(), int(CTRL_BAR_BEFORE));
    QVERIFY(!m_pDlg->m_CutFileThread.isRunning());
    QCOMPARE(m_pDlg->m_nProgressTimerId, 0);
    // Gives a worker that was started by mistake the time to write something before the source is
    // read again.
    QTest::qWait(100);
    QFile file(m_strCopy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == baBefore);
    QVERIFY(!QFile::exists(TempPath("out.mp4")));
}

void TstSnipvelDlg::clipRefusedSilentlyWithoutPlayer()
{
    QVERIFY(NewDialog());
    // A source path without an open player: refused without a message.
    m_pDlg->m_strSrcFilePath = m_strCopy;
    m_pDlg->m_pEditDstFilePath->setText(TempPath("out.mp4"));
    CBoxAnswerer answerer;
    QVERIFY(!m_pDlg->On_CutBtnClick());
    QTest::qWait(50);
    QVERIFY(answerer.m_listSeen.isEmpty());
    QCOMPARE(VisibleBar(), int(CTRL_BAR_BEFORE));
    // The refusal comes before the clip engine is created.
    QVERIFY(!m_pDlg->m_hClipEngine);
}

void TstSnipvelDlg::stopMidClip()
{
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(m_strLong));
    // The end starts at the full length, 25 * 60 seconds, so the clip covers the whole long file.
    QCOMPARE(m_pDlg->m_nEndTime, 1500u);
    const QString strOut = TempPath("stopped.mp4");
    m_pDlg->m_pEditDstFilePath->setText(strOut);
    CBoxAnswerer answerer;
    QVERIFY(m_pDlg->On_CutBtnClick());
    // Makes sure that the stop meets a worker in the middle of its work, with a part of the output
    // already written.
    QVERIFY(WaitClipUnderWay());
    m_pDlg->m_pBtnStopCutting->click();
    // The click returns only after the worker has ended, so there is no need to wait here.
    QVERIFY(!m_pDlg->m_CutFileThread.isRunning());
    QCOMPARE(VisibleBar(), int(CTRL_BAR_BEFORE));
    QCOMPARE(m_pDlg->m_nProgressTimerId, 0);
    // Lets events that the worker queued before it ended arrive; none of them may bring up the
    // result bar.
    QTest::qWait(200);
    // No result for a stopped clip, no message, no file (nor a temporary one).
    QCOMPARE(VisibleBar(), int(CTRL_BAR_BEFORE));
    QVERIFY(answerer.m_listSeen.isEmpty());
    QCOMPARE(TempEntries(), QStringList());
    QCOMPARE(m_pDlg->m_nEndTime, 1500u);
    // The next clip starts from 0 on the bar.
    m_pDlg->m_pProgressCutting->SetValue(40);
    SetSection(0, 2);
    QVERIFY(m_pDlg->On_CutBtnClick());
    QCOMPARE(m_pDlg->m_pProgressCutting->GetValue(), 0u);
    QTRY_COMPARE_WITH_TIMEOUT(VisibleBar(), int(CTRL_BAR_AFTER), 30000);
    QCOMPARE(m_pDlg->m_pLabelCutSuccessText->text(), QString("Clipping completed."));
}

void TstSnipvelDlg::stopRightAfterStart()
{
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(m_strLong));
    m_pDlg->m_pEditDstFilePath->setText(TempPath("stopped.mp4"));
    // Repeated because the moment at which the worker gets going differs from run to run. The
    // later rounds also start right after a stop.
    for (int i = 0; i < 5; ++i) {
        // Stop before the worker has reached the engine: the stop is not lost.
        QVERIFY(m_pDlg->On_CutBtnClick());
        QVERIFY(m_pDlg->On_Stop());
        QVERIFY(!m_pDlg->m_CutFileThread.isRunning());
        QCOMPARE(VisibleBar(), int(CTRL_BAR_BEFORE));
    }
    QTest::qWait(100);
    QCOMPARE(VisibleBar(), int(CTRL_BAR_BEFORE));
    QCOMPARE(TempEntries(), QStringList());
}

void TstSnipvelDlg::busyWorkerStartsNothing()
{
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(m_strLong));
    m_pDlg->m_pEditDstFilePath->setText(TempPath("first.mp4"));
    QVERIFY(m_pDlg->On_CutBtnClick());
    QVERIFY(WaitClipUnderWay());
    // The editing bar while the worker still runs (as when a result comes the instant Stop is
    // pressed): a new request fails and shows no cutting bar.
    QVERIFY(m_pDlg->SwitchCtrlBar(CTRL_BAR_BEFORE));
    // Switching the bar does not stop the timer, and a tick could change the state before the
    // request below is made.
    m_pDlg->KillTimerId(m_pDlg->m_nProgressTimerId);
    // Refused because the one worker thread is still busy; starting it again would have to wait
    // for the first clip.
    QVERIFY(!m_pDlg->On_CutBtnClick());
    QCOMPARE(VisibleBar(), int(CTRL_BAR_BEFORE));
    QCOMPARE(m_pDlg->m_nProgressTimerId, 0);
    // Ends the clip that is really running, and its unfinished output has to disappear as well.
    QVERIFY(m_pDlg->On_Stop());
    QCOMPARE(TempEntries(), QStringList());
}

void TstSnipvelDlg::exitDuringClip_data()
{
    // The three ways lead through different handlers, a button, a key and the close event, but
    // have to end in the same state.
    QTest::addColumn<int>("way");
    QTest::newRow("exit button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("window manager's close") << 2;
}

void TstSnipvelDlg::exitDuringClip()
{
    QFETCH(int, way);
    QVERIFY(NewDialog());
    QVERIFY(OpenAndWait(m_strLong));
    m_pDlg->m_pEditDstFilePath->setText(TempPath("exit.mp4"));
    CBoxAnswerer answerer;
    QVERIFY(m_pDlg->On_CutBtnClick());
    QVERIFY(WaitClipUnderWay());
    if (way == 0)
        m_pDlg->m_pBtnExit->click();
    else if (way == 1)
        QTest::keyClick(m_pDlg, Qt::Key_Escape);
    else
        QVERIFY(m_pDlg->close());
    // Stopped and waited for before the window went.
    QVERIFY(!m_pDlg->m_CutFileThread.isRunning());
    QVERIFY(!m_pDlg->isVisible());
    QCOMPARE(m_pDlg->m_nProgressTimerId, 0);
    QCOMPARE(m_pDlg->m_nPreviewTimerId, 0);
    // Anything still queued for the hidden dialog is handled now; no message and no file may
    // follow.
    QTest::qWait(100);
    QVERIFY(answerer.m_listSeen.isEmpty());
    QCOMPARE(TempEntries(), QStringList());
    // Deleted inside the test, so that its destructor also runs with all events of the stopped
    // clip behind it.
    delete m_pDlg;
    m_pDlg = nullptr;
}

// ---- screenshots for a person, under a real X server ----------------------------------------------

void TstSnipvelDlg::screenshotsUnderX()
{
    // Without this folder there is nowhere to put the pictures, so the normal headless run skips
    // the test.
    const QString strDir = qEnvironmentVariable("SNIPVEL_SCREENSHOT_DIR");
    if (strDir.isEmpty())
        QSKIP("run by screenshots.sh under xvfb-run");
    QVERIFY(NewDialog());
    m_pDlg->move(20, 20);
    QVERIFY(OpenAndWait(m_strLong));
    QTest::qWait(300);
    const QString strOut = TempPath("screenshot_clip.mp4");
    m_pDlg->m_pEditDstFilePath->setText(strOut);
    m_pDlg->m_pLabelCuttingFileName->setText(strOut);
    // The editing bar with a section chosen and the output path typed.
    QVERIFY(m_pDlg->On_CutProgressChangeValue(true, 307));
    // The handler called above seeks the player but does not move the ruler. This puts both
    // cursors in place, after which the two time labels are set to match.
    SetSection(307, 1200);
    m_pDlg->m_pLabelBeginTime->setText(CSnipvelDlg::FormatTime(307));
    m_pDlg->m_pLabelEndTime->setText(CSnipvelDlg::FormatTime(1200));
    QTest::qWait(300);
    // Window 0 stands for the whole screen, so the picture shows the dialog as the X server
    // displays it.
    QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(strDir + "/xvfb_editing_section.png"));
    SetSection(0, 1500);
    QVERIFY(m_pDlg->On_CutBtnClick());
    QTest::qWait(30);
    // The clip is quick: the bar is given the engine's percent at once (as the 500 ms poll would)
    // and painted while the worker still runs.
    for (int i = 0; i < 200000 && Percent() < 25 && m_pDlg->m_CutFileThread.isRunning(); ++i)
        QThread::usleep(20);
    QVERIFY(m_pDlg->m_CutFileThread.isRunning());
    // The event loop is not running here, so the dialog's own timer cannot bring the bar up to
    // date.
    m_pDlg->m_pProgressCutting->SetValue(quint32(Percent()));
    // Paints at once; update() would wait for the event loop, and by then the clip could be over.
    m_pDlg->repaint();
    QScreen* pScreen = QGuiApplication::primaryScreen();
    const QPixmap pixRunning = pScreen->grabWindow(0);
    // Checked after the picture was taken: the worker still runs, so the picture does show a clip
    // in progress.
    QVERIFY(m_pDlg->m_CutFileThread.isRunning());
    QCOMPARE(VisibleBar(), int(CTRL_BAR_CUTTING));
    QVERIFY(pixRunning.save(strDir + "/xvfb_clip_running.png"));
    QTRY_COMPARE_WITH_TIMEOUT(VisibleBar(), int(CTRL_BAR_AFTER), 60000);
    QTest::qWait(300);
    QVERIFY(pScreen->grabWindow(0).save(strDir + "/xvfb_clip_done.png"));
    QCOMPARE(m_pDlg->m_pLabelCutSuccessText->text(), QString("Clipping completed."));
}

QTEST_MAIN(TstSnipvelDlg)
#include "tst_snipveldlg.moc"
