// The file information dialog on every fixture container, a non-ASCII name, a network address and
// sparse files of several GiB; the probe runs off the GUI thread.
#include "FileInfoDlg.h"

#include "DialogShots.h"
#include "GbText.h"
#include "LanguageParser.h"
#include "ModalHelpers.h"
#include "PausedPort.h"
#include "PlayingWnd.h"
#include "PlayAreaRecords.h"
#include "ProbeBytes.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include "Dravix.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using namespace ProbeBytes;

class TstFileInfoDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeText_data();
    void sizeText();
    void lengthText_data();
    void lengthText();
    void everyContainer_data();
    void everyContainer();
    void fieldsFromThePlayWindow();
    void fromPlayWindow();
    void networkStreamIsNotProbed();
    void missingFile();
    void resultAfterCloseDropped();
    void sparseMultiGiB_data();
    void sparseMultiGiB();
    void screenshots();

private:
    static std::unique_ptr<CFileInfoDlg> Open();
    // Waits (bounded) for the probe's texts.
    static bool WaitProbe(CFileInfoDlg* pDlg);
    static QStringList ProbeTexts(CFileInfoDlg* pDlg);

    QTemporaryDir m_dir;
};

void TstFileInfoDlg::initTestCase()
{
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
    QVERIFY(m_dir.isValid());
}

std::unique_ptr<CFileInfoDlg> TstFileInfoDlg::Open()
{
    std::unique_ptr<CFileInfoDlg> pDlg(new CFileInfoDlg(nullptr));
    pDlg->Init();
    pDlg->resize(400, 320);
    return pDlg;
}

bool TstFileInfoDlg::WaitProbe(CFileInfoDlg* pDlg)
{
    QSignalSpy spy(pDlg, &CFileInfoDlg::Sig_ProbeShown);
    return !pDlg->IsProbing() || spy.wait(10000);
}

QStringList TstFileInfoDlg::ProbeTexts(CFileInfoDlg* pDlg)
{
    return {pDlg->m_pLabelFileType->text(), pDlg->m_pLabelVideoFormat->text(), pDlg->m_pLabelAudioFormat->text()};
}

void TstFileInfoDlg::sizeText_data()
{
    QTest::addColumn<bool>("known");
    QTest::addColumn<qulonglong>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << true << 0ULL << "0 B";
    QTest::newRow("1023") << true << 1023ULL << "1023 B";
    QTest::newRow("1024") << true << 1024ULL << "1.00 KB";
    QTest::newRow("1048575") << true << 1048575ULL << "1024.00 KB";
    QTest::newRow("1048576") << true << 1048576ULL << "1.00 MB";
    QTest::newRow("5 GiB") << true << (5ULL << 30) << "5120.00 MB";
    QTest::newRow("above 2^32 bytes, odd") << true << ((1ULL << 32) + 5ULL * 1048576) << "4101.00 MB";
    QTest::newRow("unknown") << false << 0ULL << "--";
}

void TstFileInfoDlg::sizeText()
{
    QFETCH(bool, known);
    QFETCH(qulonglong, size);
    QFETCH(QString, text);
    QCOMPARE(CFileInfoDlg::SizeText(known, size), text);
}

void TstFileInfoDlg::lengthText_data()
{
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0u << "00:00:00";
    QTest::newRow("3725") << 3725u << "01:02:05";
    QTest::newRow("100 h") << 360000u << "100:00:00";
    QTest::newRow("largest") << 4294967295u << "1193046:28:15";
}

void TstFileInfoDlg::lengthText()
{
    QFETCH(uint, seconds);
    QFETCH(QString, text);
    QCOMPARE(CFileInfoDlg::LengthText(seconds), text);
}

void TstFileInfoDlg::everyContainer_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("texts");   // file type, video format, audio format
    QTest::newRow("MP4 H.264 AAC") << "h264_aac_ct.mp4" << QStringList{"MP4", "qen264/avc264", "AAC"};
    QTest::newRow("non-ASCII name") << "中文录像.mp4" << QStringList{"MP4", "qen264/avc264", "AAC"};
    QTest::newRow("MP4 H.265 AAC") << "h265_aac_ct.mp4" << QStringList{"MP4", "no", "AAC"};
    QTest::newRow("MP4 no sound") << "h264_noaudio.mp4" << QStringList{"MP4", "qen264/avc264", "no"};
    QTest::newRow("MOV G.711 A-law") << "g711_part1.mov" << QStringList{"MP4", "qen264/avc264", "G711_A"};
    QTest::newRow("TS H.264 AAC") << "h264_aac.ts" << QStringList{"TS", "qen264/avc264", "AAC"};
    QTest::newRow("TS H.265") << "h265.ts" << QStringList{"TS", "no", "no"};
    QTest::newRow("PS with stream map") << "h264_mp2_psm.mpg" << QStringList{"PS", "qen264/avc264", "MPEG"};
    QTest::newRow("PS without map: block scan") << "h264_mp2.mpg" << QStringList{"qen", "no", "no"};
    QTest::newRow("AVI G.711 u-law") << "h264_ulaw.avi" << QStringList{"AVI", "qen264/avc264", "G711_U"};
    QTest::newRow("not media") << "notmedia.txt" << QStringList{"qen", "no", "no"};
}

void TstFileInfoDlg::everyContainer()
{
    QFETCH(QString, file);
    QFETCH(QStringList, texts);
    const QString strPath = FixturePath(file);
    QVERIFY(QFile::exists(strPath));
    auto pDlg = Open();
    PlayWndFileInfo info;
    info.strFilePath = strPath;
    info.nFrameRate = 25;
    info.nPicWidth = 320;
    info.nPicHeight = 240;
    QVERIFY(pDlg->ShowFileInfo(&info, 10, nullptr));
    // What needs no probe is there at once; the probe's texts are not.
    QCOMPARE(pDlg->m_pLabelFileName->toolTip(), file);
    QCOMPARE(pDlg->m_pLabelFilePath->toolTip(), strPath);
    QCOMPARE(pDlg->m_pLabelFileSize->text(), CFileInfoDlg::SizeText(true, qulonglong(QFileInfo(strPath).size())));
    QVERIFY(pDlg->IsProbing());
    QCOMPARE(ProbeTexts(pDlg.get()), QStringList({"", "", ""}));
    QVERIFY(WaitProbe(pDlg.get()));
    QCOMPARE(ProbeTexts(pDlg.get()), texts);
}

// As the main window fills it: from a real port playing the file, and shown in a modal run.
void TstFileInfoDlg::fieldsFromThePlayWindow()
{
    CPausedPort port;
    QVERIFY(port.PausedAt("h264_aac_ct.mp4", 10));
    PlayWndFileInfo info;
    info.strFilePath = FixturePath("h264_aac_ct.mp4");
    QVERIFY(Movixa_GetPictureSize(port.m_nPort, &info.nPicWidth, &info.nPicHeight));
    info.nFrameRate = int(Movixa_GetFileTotalFrames(port.m_nPort) / qMax(1u, Movixa_GetFileTime(port.m_nPort)));
    const QPixmap pixThumb = QPixmap::fromImage(port.Snapshot().scaled(70, 54));
    auto pDlg = Open();
    QVERIFY(pDlg->ShowFileInfo(&info, Movixa_GetFileTime(port.m_nPort), &pixThumb));
    QCOMPARE(pDlg->m_pLabelFileTime->text(), QString("00:00:10"));
    QCOMPARE(pDlg->m_pLabelResolution->text(), QString("320 * 240"));
    QCOMPARE(pDlg->m_pLabelFrameRate->text(), QString("25"));
    QCOMPARE(pDlg->m_pLabelThumb->pixmap(Qt::ReturnByValue).size(), QSize(70, 54));
    QCOMPARE(pDlg->m_pLabelTitle->text(), QString("File Information"));
    QVERIFY(pDlg->m_pBtnCancel->isHidden());
    QVERIFY(pDlg->m_pLabelSpaceLine_1->isHidden());

    // The window answers while the probe runs and after: OK closes it.
    QStringList listShown;
    WhenModal([&](QWidget*) {
        if (WaitProbe(pDlg.get())) {
            listShown = ProbeTexts(pDlg.get());
        }
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
    });
    QCOMPARE(pDlg->exec(), 1);
    QCOMPARE(listShown, QStringList({"MP4", "qen264/avc264", "AAC"}));

    info.nFrameRate = 0;
    auto pSlow = Open();
    QVERIFY(pSlow->ShowFileInfo(&info, 3725, nullptr));
    QCOMPARE(pSlow->m_pLabelFrameRate->text(), QString("Frame rate is less than 1 fps."));
    QCOMPARE(pSlow->m_pLabelFileTime->text(), QString("01:02:05"));
    QVERIFY(!pSlow->ShowFileInfo(nullptr, 0, nullptr));
}

// What a real play window reports of a file with a non-ASCII name.
void TstFileInfoDlg::fromPlayWindow()
{
    CPlayingWnd wnd;
    QVERIFY(wnd.PausedOn("中文录像.mp4"));
    PlayWndFileInfo info;
    QVERIFY(wnd.m_pWnd->GetFileInfo(&info));
    auto pDlg = Open();
    QVERIFY(pDlg->ShowFileInfo(&info, wnd.m_pWnd->GetFileTime(), nullptr));
    QCOMPARE(pDlg->m_pLabelFileName->toolTip(), QString("中文录像.mp4"));
    QCOMPARE(pDlg->m_pLabelFileTime->text(), QString("00:00:10"));
    QCOMPARE(pDlg->m_pLabelResolution->text(), QString("320 * 240"));
    QCOMPARE(pDlg->m_pLabelFrameRate->text(), QString("25"));
    QVERIFY(WaitProbe(pDlg.get()));
    QCOMPARE(ProbeTexts(pDlg.get()), QStringList({"MP4", "qen264/avc264", "AAC"}));
}

// An address is neither probed nor sized as a path, and never shows its credentials.
void TstFileInfoDlg::networkStreamIsNotProbed()
{
    auto pDlg = Open();
    PlayWndFileInfo info;
    info.strFilePath = "rtsp://alice:s3cret-Pw@127.0.0.1:8554/cam/test";
    info.nFrameRate = 25;
    info.nPicWidth = 704;
    info.nPicHeight = 576;
    QVERIFY(pDlg->ShowFileInfo(&info, 0, nullptr));
    QVERIFY(!pDlg->IsProbing());
    QCOMPARE(pDlg->m_pLabelFileSize->text(), QString("--"));
    QCOMPARE(pDlg->m_pLabelFilePath->toolTip(), QString("rtsp://127.0.0.1:8554/cam/test"));
    QCOMPARE(pDlg->m_pLabelFileName->toolTip(), QString("test"));
    QCOMPARE(ProbeTexts(pDlg.get()), QStringList({"", "", ""}));
    for (TextLabel* pLabel : pDlg->findChildren<TextLabel*>()) {
        QVERIFY(!pLabel->text().contains("s3cret"));
        QVERIFY(!pLabel->toolTip().contains("s3cret"));
    }
    QCOMPARE(pDlg->m_pLabelResolution->text(), QString("704 * 576"));
    // Local paths stay local, also a drive letter.
    QVERIFY(!CFileInfoDlg::IsNetworkAddress("C:/rec/a.mp4"));
    QVERIFY(!CFileInfoDlg::IsNetworkAddress("/rec/rtsp://a.mp4"));
    QVERIFY(CFileInfoDlg::IsNetworkAddress("http://192.0.2.1/a"));
}

void TstFileInfoDlg::missingFile()
{
    auto pDlg = Open();
    PlayWndFileInfo info;
    info.strFilePath = m_dir.filePath("gone.mp4");
    QVERIFY(pDlg->ShowFileInfo(&info, 0, nullptr));
    QCOMPARE(pDlg->m_pLabelFileSize->text(), QString("--"));
    QVERIFY(WaitProbe(pDlg.get()));
    QCOMPARE(ProbeTexts(pDlg.get()), QStringList({"no", "no", "no"}));
}

// Closed before the probe answered: the answer is dropped, nothing is written into the dialog.
void TstFileInfoDlg::resultAfterCloseDropped()
{
    auto pDlg = Open();
    QSignalSpy spyShown(pDlg.get(), &CFileInfoDlg::Sig_ProbeShown);
    PlayWndFileInfo info;
    info.strFilePath = FixturePath("h264_aac_ct.mp4");
    WhenModal([&](QWidget*) {
        QVERIFY(pDlg->ShowFileInfo(&info, 10, nullptr));
        QTest::mouseClick(pDlg->m_pBtnExit, Qt::LeftButton);
    });
    QCOMPARE(pDlg->exec(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!pDlg->IsProbing(), 10000);
    QCOMPARE(spyShown.size(), 0);
    QCOMPARE(ProbeTexts(pDlg.get()), QStringList({"", "", ""}));

    // Destroyed before the answer: the worker's queued answer finds no dialog and does no harm.
    auto pGone = Open();
    QVERIFY(pGone->ShowFileInfo(&info, 10, nullptr));
    pGone.reset();
    QTest::qWait(300);
}

void TstFileInfoDlg::sparseMultiGiB_data()
{
    QTest::addColumn<qint64>("moovAt");
    QTest::addColumn<QString>("size");
    QTest::newRow("3 GiB") << (3LL << 30) << "3072.00 MB";
    QTest::newRow("beyond 4 GiB") << (4LL << 30) + (512LL << 20) << "4608.00 MB";
}

// A multi-GiB recording: the dialog shows its size at once and keeps answering while the probe
// walks the file on its thread.
void TstFileInfoDlg::sparseMultiGiB()
{
    QFETCH(qint64, moovAt);
    QFETCH(QString, size);
    const QString strPath = m_dir.filePath("大文件.mp4");
    const QByteArray ftyp = Ftyp();
    const QByteArray traks = Box("mvhd", QByteArray(100, 0)) + Trak("avc1") + Trak("mp4a");
    const QByteArray moov = Box("moov", traks);
    {
        QFile f(strPath);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(f.write(ftyp + Be32(1) + "mdat" + Be64(quint64(moovAt - ftyp.size()))) > 0);
        QVERIFY(f.seek(moovAt));
        QCOMPARE(f.write(moov), qint64(moov.size()));
        // The size of the row: the moov box ends the file, padded to whole MiB by the hole.
        QVERIFY(f.resize(moovAt + moov.size()));
    }
    struct stat st;
    QCOMPARE(stat(QFile::encodeName(strPath).constData(), &st), 0);
    QVERIFY2(qint64(st.st_blocks) * 512 < 16 * 1024 * 1024, "the file system made no hole");
    auto pDlg = Open();
    PlayWndFileInfo info;
    info.strFilePath = strPath;
    int nTicks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&]() { ++nTicks; });
    ticker.start(0);
    QVERIFY(pDlg->ShowFileInfo(&info, 3600, nullptr));
    QVERIFY(pDlg->m_pLabelFileSize->text().startsWith(size.left(4)));
    QCOMPARE(pDlg->m_pLabelFileType->text(), QString());
    QVERIFY(WaitProbe(pDlg.get()));
    QVERIFY(nTicks > 0);
    QCOMPARE(ProbeTexts(pDlg.get()), QStringList({"MP4", "qen264/avc264", "AAC"}));
    QCOMPARE(pDlg->m_pLabelFileSize->text(), CFileInfoDlg::SizeText(true, qulonglong(moovAt + moov.size())));
    QVERIFY(QFile::remove(strPath));
}

void TstFileInfoDlg::screenshots()
{
    CDialogShots shots("dialogs");
    if (!shots.Active()) {
        QSKIP("only under a display server (screenshots test)");
    }
    CPausedPort port;
    QVERIFY(port.PausedAt("中文录像.mp4", 100));
    const QPixmap pixThumb = QPixmap::fromImage(port.Snapshot().scaled(70, 54));
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        auto pDlg = Open();
        PlayWndFileInfo info;
        info.strFilePath = FixturePath("中文录像.mp4");
        info.nFrameRate = 25;
        info.nPicWidth = 320;
        info.nPicHeight = 240;
        QVERIFY(pDlg->ShowFileInfo(&info, 10, &pixThumb));
        QVERIFY(WaitProbe(pDlg.get()));
        QVERIFY(shots.Shoot(pDlg.get(), "file_info", nLanguage));
        pDlg->hide();
        auto pNet = Open();
        info.strFilePath = "rtsp://admin:pw@192.0.2.10:554/Streaming/Channels/101";
        QVERIFY(pNet->ShowFileInfo(&info, 0, nullptr));
        QVERIFY(shots.Shoot(pNet.get(), "file_info_stream", nLanguage));
        pNet->hide();
    }
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

QTEST_MAIN(TstFileInfoDlg)
#include "tst_fileinfodlg.moc"
