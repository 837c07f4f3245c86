// The playlist on the fixtures with the real thumbnail worker: adding files and addresses, the
// worker's information and thumbnails in the rows, progress saved and restored through
// PlayerConfig.xml, removing, dragging and dropping, searching, and the main window's commands.
#include "PlaylistHarness.h"

#include "DlgShow.h"
#include "LanguageParser.h"
#include "PlayWnd.h"
#include "ModalHelpers.h"
#include "PlayListSearchBar.h"
#include "PlayerCfgHelper.h"
#include "PlaylistCommands.h"

#include <QDateTimeEdit>
#include <QMetaMethod>
#include <QDir>
#include <QPushButton>
#include <QDragEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// An image that counts its own deletion, to see that a handed-over picture is freed.
class CCountedImage : public QImage
{
public:
    explicit CCountedImage(int* pDeleted)
        : QImage(8, 8, QImage::Format_RGB32)
        , m_pDeleted(pDeleted)
    {
        fill(Qt::red);
    }
    ~CCountedImage() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

// Counts the drag events a widget receives.
class CEventCounter : public QObject
{
public:
    int m_nDragEnter = 0;
    int m_nDrop = 0;
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        m_nDragEnter += pEvent->type() == QEvent::DragEnter ? 1 : 0;
        m_nDrop += pEvent->type() == QEvent::Drop ? 1 : 0;
        return QObject::eventFilter(pObject, pEvent);
    }
};

// Sends stream pictures as a play window does: on the GUI thread, freeing the picture itself when
// nobody takes it.
class CPictureSender : public QObject
{
    Q_OBJECT
public:
    void Send(const QString& strPath, QImage* pImage)
    {
        if (isSignalConnected(QMetaMethod::fromSignal(&CPictureSender::Sig_UpdateThumbnail))) {
            emit Sig_UpdateThumbnail(strPath, pImage, nullptr);
        } else {
            delete pImage;
        }
    }
signals:
    void Sig_UpdateThumbnail(QString strFilePath, QImage* pimgThumbnail, Item_FileInfo* pFileInfo);
};

bool SameImage(const QPixmap& a, const QPixmap& b)
{
    return a.toImage().convertToFormat(QImage::Format_RGB32) == b.toImage().convertToFormat(QImage::Format_RGB32);
}

QPixmap DefaultPicture()
{
    return QPixmap(QStringLiteral(":/Resources/playlist_clip_default.png"));
}

} // namespace

class TstPlaylist : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void adding_data();
    void adding();
    void limitOf200();
    void workerResults_data();
    void workerResults();
    void sizeAndTimeTexts_data();
    void sizeAndTimeTexts();
    void progressShownAndRestored();
    void timeRangeAsksTheWorkerOnlyWhenNeeded();
    void openResultAndKey();
    void streamThumbnailFreed_data();
    void streamThumbnailFreed();
    void removing();
    void clearWithItsQuestion_data();
    void clearWithItsQuestion();
    void clearInvalid();
    void dropFilesAndFolder();
    void dragOntoItself();
    void rightClickAndDoubleClick();
    void searchByName_data();
    void searchByName();
    void searchByTime_data();
    void searchByTime();
    void searchBar();
    void screenshots_data();
    void screenshots();

private:
    QTemporaryDir m_dir;
};

void TstPlaylist::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("HOME", m_dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
    QVERIFY(QFile::exists(Fixture("h264_aac_ct.mp4")));
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

// What one request does to a playlist that holds one file and one address already.
void TstPlaylist::adding_data()
{
    QTest::addColumn<bool>("bUrl");
    QTest::addColumn<int>("nMediaType");
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<int>("nCount");
    QTest::newRow("new file") << false << 0 << Fixture("h264_aac.ts") << true << 3;
    QTest::newRow("same file") << false << 0 << Fixture("h264_aac_ct.mp4") << true << 2;
    QTest::newRow("other letter case") << false << 0 << Fixture("H264_aac_ct.mp4") << true << 3;
    QTest::newRow("backslash names another file") << false << 0 << Fixture("h264_aac_ct.mp4").replace('/', '\\') << true
                                                  << 3;
    QTest::newRow("empty path") << false << 0 << QString() << false << 2;
    QTest::newRow("address through AddFile") << false << 2 << "rtsp://127.0.0.1:8554/b" << false << 2;
    QTest::newRow("new address") << true << 2 << "rtsp://127.0.0.1:8554/b" << true << 3;
    QTest::newRow("same address") << true << 2 << "rtsp://127.0.0.1:8554/a" << true << 2;
    QTest::newRow("file through AddURL") << true << 0 << Fixture("h264_aac.ts") << false << 2;
    QTest::newRow("analysed file through AddURL") << true << 1 << Fixture("h264_aac.ts") << false << 2;
}

void TstPlaylist::adding()
{
    QFETCH(bool, bUrl);
    QFETCH(int, nMediaType);
    QFETCH(QString, strPath);
    QFETCH(bool, bResult);
    QFETCH(int, nCount);
    CPlaylist list(nullptr);
    OpenInfo file = FileRequest(Fixture("h264_aac_ct.mp4"), QStringLiteral("first-key"));
    OpenInfo url = UrlRequest(QStringLiteral("rtsp://127.0.0.1:8554/a"), TRANSMIT_MODE_HTTP, 8080);
    QVERIFY(list.AddFile(&file));
    QVERIFY(list.AddURL(&url));
    OpenInfo info = bUrl ? UrlRequest(strPath, TRANSMIT_MODE_UDP, 9) : FileRequest(strPath, QStringLiteral("other-key"));
    info.nMediaType = nMediaType;
    QCOMPARE(bUrl ? list.AddURL(&info) : list.AddFile(&info), bResult);
    QCOMPARE(list.count(), nCount);
    // A path listed already keeps what it had.
    QCOMPARE(EntryInfo(&list, file.strFilePath).strDecryptKey, QStringLiteral("first-key"));
    const Item_FileInfo stUrl = EntryInfo(&list, url.strFilePath);
    QCOMPARE(stUrl.nTransmitMode, int(TRANSMIT_MODE_HTTP));
    QCOMPARE(stUrl.nPort, 8080);
    QCOMPARE(stUrl.nMediaType, int(MEDIA_TYPE_URL));
    QVERIFY(!list.AddFile(nullptr));
    QVERIFY(!list.AddURL(nullptr));
    Item_FileInfo stEmpty;
    QVERIFY(!list.AddListItem(&stEmpty));
    QVERIFY(!list.AddListItem(nullptr));
    QCOMPARE(list.count(), nCount);
}

void TstPlaylist::limitOf200()
{
    CPlaylist list(nullptr);
    // An empty path never reaches the worker, nor starts it.
    OpenInfo empty = FileRequest(QString());
    QVERIFY(!list.AddFile(&empty));
    QVERIFY(!list.GetWorker()->isRunning());
    QCOMPARE(list.GetWorker()->GetQueuedCount(), 0);
    for (int i = 0; i < 199; ++i) {
        OpenInfo info = FileRequest(m_dir.path() + QStringLiteral("/missing_%1.mp4").arg(i));
        QVERIFY(list.AddFile(&info));
    }
    OpenInfo url = UrlRequest(QStringLiteral("rtsp://127.0.0.1:8554/last"));
    QVERIFY(list.AddURL(&url));
    QCOMPARE(list.count(), 200);
    QVERIFY(list.GetWorker()->isRunning());
    // Hidden entries count too.
    QVERIFY(list.On_SearchByFileName(QStringLiteral("missing_1")));
    QVERIFY(VisiblePaths(&list).size() < 200);
    const int nQueued = list.GetWorker()->GetQueuedCount();
    OpenInfo more = FileRequest(Fixture("h264_aac.ts"));
    OpenInfo moreUrl = UrlRequest(QStringLiteral("rtsp://127.0.0.1:8554/more"));
    QVERIFY(!list.AddFile(&more));
    QVERIFY(!list.AddURL(&moreUrl));
    QCOMPARE(list.count(), 200);
    QVERIFY(list.GetWorker()->GetQueuedCount() <= nQueued);
    QVERIFY(list.FindItemByFilePath(more.strFilePath) == nullptr);
    // Every missing file is answered as failed and shows "Invalid".
    QVERIFY(WaitAllReady(&list, 60000));
    QVERIFY(EntryInfo(&list, m_dir.path() + "/missing_7.mp4").bFailed);
}

// Each container as the row shows it once the worker has answered.
void TstPlaylist::workerResults_data()
{
    QTest::addColumn<QString>("strFixture");
    QTest::addColumn<QString>("strKey");
    QTest::addColumn<bool>("bFailed");
    QTest::addColumn<bool>("bEncrypt");
    QTest::addColumn<bool>("bRange");
    QTest::addColumn<QString>("strTime");
    QTest::addColumn<bool>("bThumbnail");
    QTest::newRow("mp4") << "h264_aac_ct.mp4" << "" << false << false << true << "00:00:10" << true;
    QTest::newRow("mp4 h265") << "h265_aac_ct.mp4" << "" << false << false << true << "00:00:04" << true;
    QTest::newRow("ts") << "h264_aac.ts" << "" << false << false << false << "00:00:04" << true;
    QTest::newRow("ps") << "h264_mp2.mpg" << "" << false << false << false << "00:00:04" << true;
    QTest::newRow("avi") << "h264_ulaw.avi" << "" << false << false << false << "00:00:04" << true;
    QTest::newRow("mov") << "g711_part1.mov" << "" << false << false << false << "00:00:02" << true;
    QTest::newRow("no creation time") << "h264_noaudio.mp4" << "" << false << false << false << "00:00:04" << true;
    QTest::newRow("non-ASCII name") << "中文录像.mp4" << "" << false << false << true << "" << true;
    QTest::newRow("encrypted with key") << "h264_aac_cenc.mp4" << "zentravo-key-001" << false << true << true
                                        << "00:00:10" << true;
    QTest::newRow("encrypted without key") << "h264_aac_cenc.mp4" << "" << false << true << true << "00:00:00" << false;
    QTest::newRow("garbage") << "garbage.mp4" << "" << true << false << false << "00:00:00" << false;
    QTest::newRow("text") << "notmedia.txt" << "" << true << false << false << "00:00:00" << false;
}

void TstPlaylist::workerResults()
{
    QFETCH(QString, strFixture);
    QFETCH(QString, strKey);
    QFETCH(bool, bFailed);
    QFETCH(bool, bEncrypt);
    QFETCH(bool, bRange);
    QFETCH(QString, strTime);
    QFETCH(bool, bThumbnail);
    CPlaylist list(nullptr);
    const QString strPath = Fixture(strFixture);
    OpenInfo info = FileRequest(strPath, strKey);
    QVERIFY(list.AddFile(&info));
    QVERIFY(list.GetWorker()->isRunning());
    std::unique_ptr<QPixmap> pBefore(list.GetThumbnailByFilePath(strPath));
    QVERIFY(pBefore != nullptr);
    QVERIFY(SameImage(*pBefore, DefaultPicture()));
    QCOMPARE(EntryInfo(&list, strPath).nMediaType, int(MEDIA_TYPE_NONE));
    QVERIFY(WaitAllReady(&list));

    const Item_FileInfo st = EntryInfo(&list, strPath);
    QCOMPARE(st.bFailed, bFailed);
    QCOMPARE(st.nMediaType, bFailed ? int(MEDIA_TYPE_NONE) : int(MEDIA_TYPE_FILE));
    QCOMPARE(st.bIsEncrypt, bEncrypt);
    QCOMPARE(st.strDecryptKey, strKey);
    QCOMPARE(st.ullFileSize, (unsigned long long)QFileInfo(strPath).size());
    FILE_INFO_SYNC range{};
    QCOMPARE(list.GetFileTimeRange(strPath, &range), bRange);
    if (bRange) {
        QCOMPARE(ToDateTime(range.stStartTime), QDateTime(QDate(2026, 5, 17), QTime(8, 0), Qt::UTC));
    }
    const QStringList texts = RowTexts(&list, strPath);
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.at(0), QFileInfo(strPath).fileName());
    if (!strTime.isEmpty()) {
        QCOMPARE(texts.at(1), strTime);
    }
    QCOMPARE(texts.at(2), CPlaylistItem::SizeText(st.ullFileSize));
    QVERIFY(texts.at(2).endsWith(" KB") || texts.at(2).endsWith(" MB") || texts.at(2).endsWith(" B"));

    std::unique_ptr<QPixmap> pShown(list.GetThumbnailByFilePath(strPath));
    QVERIFY(pShown != nullptr);
    QCOMPARE(pShown->size(), QSize(70, 54));
    // The default picture stands only where there is nothing else to show.
    QCOMPARE(SameImage(*pShown, DefaultPicture()), !bThumbnail && !bEncrypt && !bFailed);
    if (bThumbnail) {
        // The frame's inside carries the recording's picture, not the frame's own colour.
        const QImage img = pShown->toImage();
        const QImage frame = QImage(QStringLiteral(":/Resources/playlist_clip_bg.png")).convertToFormat(img.format());
        int nDiffer = 0;
        for (int y = 4; y < 48; y += 4)
            for (int x = 4; x < 64; x += 4)
                nDiffer += img.pixel(x, y) != frame.pixel(x, y) ? 1 : 0;
        QVERIFY2(nDiffer > 100, qPrintable(QString::number(nDiffer)));
    }
    QVERIFY(list.GetThumbnailByFilePath(QString()) == nullptr);
    QVERIFY(list.GetThumbnailByFilePath(strPath + "x") == nullptr);
}

void TstPlaylist::sizeAndTimeTexts_data()
{
    QTest::addColumn<qulonglong>("ullBytes");
    QTest::addColumn<QString>("strSize");
    QTest::newRow("0") << 0ULL << "";
    QTest::newRow("1023") << 1023ULL << "1023 B";
    QTest::newRow("1024") << 1024ULL << "1.00 KB";
    QTest::newRow("1048575") << 1048575ULL << "1024.00 KB";
    QTest::newRow("1048576") << 1048576ULL << "1.00 MB";
    QTest::newRow("1073741824") << 1073741824ULL << "1.00 GB";
    QTest::newRow("above 4 GiB") << 5ULL * 1073741824ULL + 536870912ULL << "5.50 GB";
    QTest::newRow("far above 4 GiB") << 1099511627776ULL << "1024.00 GB";
}

void TstPlaylist::sizeAndTimeTexts()
{
    QFETCH(qulonglong, ullBytes);
    QFETCH(QString, strSize);
    QCOMPARE(CPlaylistItem::SizeText(ullBytes), strSize);
    // The row shows the same, from the record it holds.
    CPlaylist list(nullptr);
    Item_FileInfo st;
    st.strFilePath = QStringLiteral("/recordings/a.mp4");
    st.ullFileSize = ullBytes;
    st.nFileTime = 3725;
    QVERIFY(list.AddListItem(&st));
    QCOMPARE(RowTexts(&list, st.strFilePath), QStringList({"a.mp4", "01:02:05", strSize}));
    QCOMPARE(CPlaylistItem::TimeText(360000), QStringLiteral("100:00:00"));
}

// Progress in the rows, and the playlist saved at exit and read back at the next start.
void TstPlaylist::progressShownAndRestored()
{
    const QString strCfgFolder = m_dir.path() + "/cfg";
    QVERIFY(QDir().mkpath(strCfgFolder));
    const QString strA = Fixture("h264_aac_ct.mp4"), strB = Fixture("h264_aac_cenc.mp4"), strC = Fixture("h264_aac.ts");
    const QString strUrl = QStringLiteral("rtsp://viewer:s3cret@127.0.0.1:8554/cam");
    {
        CPlaylist list(nullptr);
        list.resize(250, 400);
        OpenInfo a = FileRequest(strA), b = FileRequest(strB, QStringLiteral("zentravo-key-001")), c = FileRequest(strC);
        OpenInfo url = UrlRequest(strUrl, TRANSMIT_MODE_HTTP, 8554);
        QVERIFY(list.AddFile(&a) && list.AddFile(&b) && list.AddFile(&c) && list.AddURL(&url));
        QVERIFY(WaitAllReady(&list));
        // A path no longer listed is skipped; the rest is still shown.
        QMap<QString, PlayProgress> map;
        map.insert(strA, {3, 10, false});
        map.insert(m_dir.path() + "/gone.mp4", {1, 5, false});
        map.insert(strB, {0, 10, false});
        map.insert(strC, {9, 4, false});
        QVERIFY(!list.UpdatePlayProgress(&map));
        QCOMPARE(RowTexts(&list, strA).at(1), QStringLiteral("00:00:03/00:00:10"));
        QCOMPARE(RowTexts(&list, strB).at(1), QStringLiteral("00:00:10"));
        QCOMPARE(RowTexts(&list, strC).at(1), QStringLiteral("00:00:09/00:00:04"));
        QVERIFY(!list.UpdatePlayProgress(nullptr));
        QMap<QString, PlayProgress> mapEmpty;
        QVERIFY(!list.UpdatePlayProgress(&mapEmpty));
        // The bar: three tenths of the row filled, the rest the background; none when over.
        list.show();
        CPlaylistItem* pRowA = list.ItemWidget(list.FindItemByFilePath(strA));
        const QImage imgA = pRowA->grab().toImage();
        QCOMPARE(QColor(imgA.pixel(2, 4)), QColor(74, 93, 103));
        QCOMPARE(QColor(imgA.pixel(pRowA->width() * 3 / 10 + 3, 4)), QColor(49, 62, 69));
        const QImage imgB = list.ItemWidget(list.FindItemByFilePath(strB))->grab().toImage();
        QCOMPARE(QColor(imgB.pixel(2, 4)), QColor(49, 62, 69));
        const QImage imgC = list.ItemWidget(list.FindItemByFilePath(strC))->grab().toImage();
        QVERIFY(QColor(imgC.pixel(2, 4)) != QColor(49, 62, 69) && QColor(imgC.pixel(2, 4)) != QColor(74, 93, 103));
        // A selected row paints the lighter pair.
        list.FindItemByFilePath(strA)->setSelected(true);
        QCOMPARE(QColor(pRowA->grab().toImage().pixel(2, 4)), QColor(125, 150, 162));
        // The address shows without user name and password.
        QCOMPARE(RowTexts(&list, strUrl).at(0), QStringLiteral("rtsp://127.0.0.1:8554/cam"));
        QVERIFY(!list.ItemWidget(list.FindItemByFilePath(strUrl))->toolTip().contains("s3cret"));
        QVERIFY(!list.ItemWidget(list.FindItemByFilePath(strUrl))->toolTip().contains("viewer"));

        AllPlayerConfig cfg;
        PlayerCfgHelper helper(m_dir.path() + "/keys");
        QVERIFY(helper.SetDefaultConfig(&cfg, strCfgFolder));
        PlaylistItemCfg progress;
        QVERIFY(CPlaylistCommands::ProgressRecord(&list, strA, 3, &progress));
        cfg.vecPlaylistFiles.push_back(progress);
        QVERIFY(CPlaylistCommands::AppendEntries(&list, &cfg.vecPlaylistFiles));
        QCOMPARE(int(cfg.vecPlaylistFiles.size()), 5);
        QVERIFY(helper.SaveConfig(&cfg, strCfgFolder));
    }
    QFile file(PlayerCfgHelper::ConfigFilePath(strCfgFolder));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray baFile = file.readAll();
    QVERIFY(!baFile.contains("zentravo-key-001"));
    QVERIFY(!baFile.contains("s3cret"));

    AllPlayerConfig cfg;
    PlayerCfgHelper helper(m_dir.path() + "/keys");
    QVERIFY(helper.LoadConfig(&cfg, strCfgFolder));
    QCOMPARE(int(cfg.vecPlaylistFiles.size()), 5);
    CPlaylist list(nullptr);
    QVERIFY(CPlaylistCommands::RestoreEntries(&list, cfg.vecPlaylistFiles));
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.ItemWidget(list.item(0))->GetFilePath(), strA);
    QCOMPARE(list.ItemWidget(list.item(3))->GetFilePath(), strUrl);
    QCOMPARE(EntryInfo(&list, strB).strDecryptKey, QStringLiteral("zentravo-key-001"));
    QCOMPARE(EntryInfo(&list, strUrl).nTransmitMode, int(TRANSMIT_MODE_HTTP));
    QCOMPARE(EntryInfo(&list, strUrl).nPort, 8554);
    QVERIFY(WaitAllReady(&list));
    // The encrypted file is analysed with the key that came back, so it has its picture again.
    std::unique_ptr<QPixmap> pB(list.GetThumbnailByFilePath(strB));
    QVERIFY(!SameImage(*pB, DefaultPicture()));
    QMap<QString, PlayProgress> map;
    for (const PlaylistItemCfg& record : cfg.vecPlaylistFiles) {
        if (record.nFilePlayProgress > 0) {
            map.insert(record.strFilePath, {unsigned(record.nFilePlayProgress), 10, false});
        }
    }
    QVERIFY(list.UpdatePlayProgress(&map));
    QCOMPARE(RowTexts(&list, strA), QStringList({"h264_aac_ct.mp4", "00:00:03/00:00:10",
                                                 CPlaylistItem::SizeText(QFileInfo(strA).size())}));
    // Played back to 0: the length again.
    map[strA] = {0, 10, false};
    QVERIFY(list.UpdatePlayProgress(&map));
    QCOMPARE(RowTexts(&list, strA).at(1), QStringLiteral("00:00:10"));
}

// A file analysed without a range is not queued again on every ask; one still waiting is
// moved to the front.
void TstPlaylist::timeRangeAsksTheWorkerOnlyWhenNeeded()
{
    CPlaylist list(nullptr);
    const QString strNoRange = Fixture("h264_noaudio.mp4");
    OpenInfo info = FileRequest(strNoRange);
    QVERIFY(list.AddFile(&info));
    QVERIFY(WaitAllReady(&list));
    QSignalSpy spy(list.GetWorker(), &GetThumbThread::Sig_FileInfoReady);
    FILE_INFO_SYNC range{};
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!list.GetFileTimeRange(strNoRange, &range));
    }
    QTest::qWait(1500);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(list.GetWorker()->GetQueuedCount(), 0);
    QVERIFY(!list.GetFileTimeRange(m_dir.path() + "/unknown.mp4", &range));
    OpenInfo url = UrlRequest(QStringLiteral("rtsp://127.0.0.1:8554/x"));
    QVERIFY(list.AddURL(&url));
    QVERIFY(!list.GetFileTimeRange(url.strFilePath, &range));
    QCOMPARE(list.GetWorker()->GetQueuedCount(), 0);

    const QStringList listFiles{Fixture("h264_aac_ct.mp4"), Fixture("h264_gop50.mp4"), Fixture("h264_mp2.mpg"),
                                Fixture("h264_ulaw.avi"), Fixture("h265_aac_ct.mp4")};
    for (const QString& strPath : listFiles) {
        OpenInfo f = FileRequest(strPath);
        QVERIFY(list.AddFile(&f));
    }
    QVERIFY(QTest::qWaitFor([&]() { return IsReady(&list, listFiles.at(0)); }, 10000));
    QVERIFY(!list.GetFileTimeRange(listFiles.at(4), &range));
    QVERIFY(QTest::qWaitFor([&]() { return IsReady(&list, listFiles.at(4)); }, 10000));
    QVERIFY(!IsReady(&list, listFiles.at(3)));
    QVERIFY(!IsReady(&list, listFiles.at(2)));
    QVERIFY(list.GetFileTimeRange(listFiles.at(4), &range));
}

void TstPlaylist::openResultAndKey()
{
    CPlaylist list(nullptr);
    const QString strPath = Fixture("h264_aac_cenc.mp4");
    OpenInfo info = FileRequest(strPath);
    QVERIFY(list.AddFile(&info));
    QVERIFY(WaitAllReady(&list));
    // Encrypted without key: lock 1 on the default picture; a key turns it to lock 2.
    std::unique_ptr<QPixmap> pLock1(list.GetThumbnailByFilePath(strPath));
    QVERIFY(list.SetDecryptKeyByFilePath(strPath, QStringLiteral("zentravo-key-001")));
    std::unique_ptr<QPixmap> pLock2(list.GetThumbnailByFilePath(strPath));
    QVERIFY(!SameImage(*pLock1, *pLock2));
    QVERIFY(!SameImage(*pLock1, DefaultPicture()));
    QVERIFY(!list.SetDecryptKeyByFilePath(QString(), QStringLiteral("k")));
    QVERIFY(!list.SetDecryptKeyByFilePath(strPath + "x", QStringLiteral("k")));
    // A failed open shows "Invalid"; a good one asks the worker again, with the key now known.
    QVERIFY(list.SetOpenResult(strPath, true));
    QVERIFY(EntryInfo(&list, strPath).bFailed);
    QCOMPARE(RowTexts(&list, strPath).at(0), QStringLiteral("h264_aac_cenc.mp4"));
    QSignalSpy spy(list.GetWorker(), &GetThumbThread::Sig_FileInfoReady);
    QVERIFY(list.SetOpenResult(strPath, false));
    QVERIFY(!EntryInfo(&list, strPath).bFailed);
    QVERIFY(spy.wait(10000));
    QVERIFY(QTest::qWaitFor([&]() { return !EntryInfo(&list, strPath).imgThumbnail.isNull() ||
                                           list.GetWorker()->GetQueuedCount() == 0; }, 2000));
    QTest::qWait(100);
    std::unique_ptr<QPixmap> pPicture(list.GetThumbnailByFilePath(strPath));
    QVERIFY(!SameImage(*pPicture, *pLock2));
    QVERIFY(!list.SetOpenResult(QString(), true));
    // An address never goes to the worker.
    OpenInfo url = UrlRequest(QStringLiteral("RTSP://127.0.0.1:8554/x"));
    QVERIFY(list.AddURL(&url));
    QVERIFY(list.SetOpenResult(url.strFilePath, true));
    QVERIFY(list.SetOpenResult(url.strFilePath, false));
    QCOMPARE(list.GetWorker()->GetQueuedCount(), 0);
    QVERIFY(!EntryInfo(&list, url.strFilePath).bFailed);
}

void TstPlaylist::streamThumbnailFreed_data()
{
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<bool>("bShown");
    QTest::newRow("listed address") << "rtsp://127.0.0.1:8554/cam" << true;
    QTest::newRow("unknown address") << "rtsp://127.0.0.1:8554/other" << false;
    QTest::newRow("empty path") << "" << false;
}

void TstPlaylist::streamThumbnailFreed()
{
    QFETCH(QString, strPath);
    QFETCH(bool, bShown);
    CPlaylist list(nullptr);
    OpenInfo url = UrlRequest(QStringLiteral("rtsp://127.0.0.1:8554/cam"));
    QVERIFY(list.AddURL(&url));
    std::unique_ptr<QPixmap> pBefore(list.GetThumbnailByFilePath(url.strFilePath));
    int nDeleted = 0;
    list.On_UpdateThumbnail(strPath, new CCountedImage(&nDeleted), nullptr);
    QCOMPARE(nDeleted, 1);
    std::unique_ptr<QPixmap> pAfter(list.GetThumbnailByFilePath(url.strFilePath));
    QCOMPARE(!SameImage(*pBefore, *pAfter), bShown);
    QCOMPARE(EntryInfo(&list, url.strFilePath).nMediaType, int(MEDIA_TYPE_URL));
    list.On_UpdateThumbnail(strPath, nullptr, nullptr);

    // Through the connection the main window makes, and once the playlist has gone.
    CPictureSender sender;
    auto pList = std::make_unique<CPlaylist>(nullptr);
    QVERIFY(pList->AddURL(&url));
    QVERIFY(pList->ConnectThumbnailSource(&sender));
    sender.Send(strPath, new CCountedImage(&nDeleted));
    QCOMPARE(nDeleted, 2);
    pList.reset();
    sender.Send(strPath, new CCountedImage(&nDeleted));
    QCoreApplication::processEvents();
    QCOMPARE(nDeleted, 3);

    // The same through the play area, which passes its windows' pictures on.
    CDlgShow area(nullptr);
    area.ChangePlayWndNum(4);
    const QList<CPlayWnd*> listWnds = area.findChildren<CPlayWnd*>();
    QVERIFY(!listWnds.isEmpty());
    pList = std::make_unique<CPlaylist>(nullptr);
    QVERIFY(pList->AddURL(&url));
    QVERIFY(pList->ConnectThumbnailSource(&area));
    emit listWnds.first()->Sig_UpdateThumbnail(strPath, new CCountedImage(&nDeleted), nullptr);
    QCOMPARE(nDeleted, 4);
    pList.reset();
    emit listWnds.first()->Sig_UpdateThumbnail(strPath, new CCountedImage(&nDeleted), nullptr);
    QCOMPARE(nDeleted, 5);
}

void TstPlaylist::removing()
{
    CPlaylist list(nullptr);
    const QStringList listPaths{Fixture("h264_aac_ct.mp4"), Fixture("h264_aac.ts"), Fixture("h264_mp2.mpg"),
                                Fixture("h264_ulaw.avi")};
    for (const QString& strPath : listPaths) {
        OpenInfo info = FileRequest(strPath);
        QVERIFY(list.AddFile(&info));
    }
    QSignalSpy spyClose(&list, &CPlaylist::Sig_CloseFile);
    // Removing queued requests: the removed files are never answered.
    QVERIFY(list.DelFileByIndex(3));
    QVERIFY(!list.DelFileByIndex(3));
    QVERIFY(!list.DelFileByIndex(-1));
    QVERIFY(!list.DelFileByItem(nullptr));
    QVERIFY(!list.DelFiles({}));
    QCOMPARE(spyClose.count(), 1);
    QCOMPARE(spyClose.at(0).at(0).toString(), listPaths.at(3));
    // The remove button of a row.
    CPlaylistItem* pRow = list.ItemWidget(list.item(2));
    QPushButton* pRemove = pRow->findChild<QPushButton*>(QStringLiteral("m_pBtnRemoveItem"));
    QVERIFY(pRemove != nullptr);
    QVERIFY(pRemove->isHidden());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(pRow, &enter);
    QVERIFY(!pRemove->isHidden());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pRow, &leave);
    QVERIFY(pRemove->isHidden());
    pRemove->click();
    QCOMPARE(list.count(), 2);
    QCOMPARE(spyClose.at(1).at(0).toString(), listPaths.at(2));
    QVERIFY(!list.On_DeleteHoverItem(nullptr));

    // The selected rows through the main window's command.
    QStringList listClosed;
    auto fnClose = [&listClosed](const QString& strPath) { listClosed << strPath; return true; };
    list.item(1)->setSelected(true);
    QVERIFY(CPlaylistCommands::DelSelFiles(&list, fnClose));
    QCOMPARE(listClosed, QStringList{listPaths.at(1)});
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.GetIndexByFilePath(listPaths.at(0)), 0);
    QCOMPARE(list.GetIndexByFilePath(listPaths.at(1)), -1);
    QCOMPARE(list.GetIndexByFilePath(QString()), -1);
    QVERIFY(WaitAllReady(&list));
    QTest::qWait(500);
    QCOMPARE(list.count(), 1);
    QVERIFY(IsReady(&list, listPaths.at(0)));

    // Closing a file everywhere ends synchronised playback first when a window shows it.
    int nEnded = 0;
    auto fnWndPath = [&listPaths](int i) { return i == 5 ? listPaths.at(0) : QString(); };
    QVERIFY(CPlaylistCommands::CloseByFilePath(listPaths.at(0), true, fnWndPath, [&nEnded]() { ++nEnded; }, fnClose));
    QCOMPARE(nEnded, 1);
    QVERIFY(CPlaylistCommands::CloseByFilePath(listPaths.at(1), true, fnWndPath, [&nEnded]() { ++nEnded; }, fnClose));
    QVERIFY(CPlaylistCommands::CloseByFilePath(listPaths.at(0), false, fnWndPath, [&nEnded]() { ++nEnded; }, fnClose));
    QCOMPARE(nEnded, 1);
}

void TstPlaylist::clearWithItsQuestion_data()
{
    QTest::addColumn<bool>("bConfirm");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TstPlaylist::clearWithItsQuestion()
{
    QFETCH(bool, bConfirm);
    QWidget wndMain;
    CPlaylist list(&wndMain);
    const QStringList listPaths{Fixture("h264_aac_ct.mp4"), Fixture("h264_aac.ts"), QStringLiteral("rtsp://127.0.0.1:8554/a")};
    OpenInfo a = FileRequest(listPaths.at(0)), b = FileRequest(listPaths.at(1)), c = UrlRequest(listPaths.at(2));
    QVERIFY(list.AddFile(&a) && list.AddFile(&b) && list.AddURL(&c));
    QStringList listClosed;
    auto fnClose = [&listClosed](const QString& strPath) { listClosed << strPath; return true; };
    QSignalSpy spyClose(&list, &CPlaylist::Sig_CloseFile);
    CBoxAnswerer answerer;
    QStringList listButtons;
    answerer.m_fnOnBox = [&listButtons](const QString&) {
        for (QPushButton* pBtn : QApplication::activeModalWidget()->findChildren<QPushButton*>())
            if (pBtn->isVisible() && pBtn->objectName().startsWith("m_pBtn"))
                listButtons << pBtn->objectName();
    };
    if (!bConfirm)
        answerer.m_listCancelTexts << QStringLiteral("cleared");
    QCOMPARE(CPlaylistCommands::ClearPlaylist(&list, &wndMain, fnClose), bConfirm);
    QCOMPARE(answerer.m_listSeen.size(), 1);
    QVERIFY(answerer.Saw(QStringLiteral("List of files will be cleared, please confirm whether this operation?")));
    QVERIFY2(listButtons.contains("m_pBtnOK") && listButtons.contains("m_pBtnCancel"), qPrintable(listButtons.join(",")));
    if (bConfirm) {
        QCOMPARE(list.count(), 0);
        QCOMPARE(listClosed, listPaths);
        // Last row first.
        QCOMPARE(spyClose.count(), 3);
        QCOMPARE(spyClose.at(0).at(0).toString(), listPaths.at(2));
        QCOMPARE(spyClose.at(2).at(0).toString(), listPaths.at(0));
        QCOMPARE(list.GetWorker()->GetQueuedCount(), 0);
        // An empty list asks nothing.
        QVERIFY(!CPlaylistCommands::ClearPlaylist(&list, &wndMain, fnClose));
        QCOMPARE(answerer.m_listSeen.size(), 1);
        QVERIFY(list.ClearAllFiles());
    } else {
        QCOMPARE(list.count(), 3);
        QVERIFY(listClosed.isEmpty());
        QCOMPARE(spyClose.count(), 0);
    }
}

// Failed files and local files gone since go; addresses and files not analysed yet stay.
void TstPlaylist::clearInvalid()
{
    const QString strGone = m_dir.path() + "/gone.mp4";
    QVERIFY(QFile::copy(Fixture("h264_aac.ts"), strGone));
    CPlaylist list(nullptr);
    const QString strGood = Fixture("h264_aac_ct.mp4"), strGarbage = Fixture("garbage.mp4");
    const QString strUrl = QStringLiteral("rtsp://127.0.0.1:8554/a");
    OpenInfo good = FileRequest(strGood), garbage = FileRequest(strGarbage), gone = FileRequest(strGone);
    OpenInfo url = UrlRequest(strUrl);
    QVERIFY(list.AddFile(&good) && list.AddFile(&garbage) && list.AddFile(&gone) && list.AddURL(&url));
    QVERIFY(WaitAllReady(&list));
    QVERIFY(QFile::remove(strGone));
    // An entry the worker has not seen: media type 0, file missing too.
    Item_FileInfo stWaiting;
    stWaiting.strFilePath = m_dir.path() + "/waiting.mp4";
    QVERIFY(list.AddListItem(&stWaiting));
    QSignalSpy spyClose(&list, &CPlaylist::Sig_CloseFile);
    QVERIFY(CPlaylistCommands::ClearInvalidFiles(&list));
    QCOMPARE(VisiblePaths(&list), QStringList({strGood, strUrl, stWaiting.strFilePath}));
    QCOMPARE(spyClose.count(), 2);
    QCOMPARE(spyClose.at(0).at(0).toString(), strGarbage);
    QCOMPARE(spyClose.at(1).at(0).toString(), strGone);
    QVERIFY(CPlaylistCommands::ClearInvalidFiles(&list));
    QCOMPARE(list.count(), 3);
    QVERIFY(!CPlaylistCommands::ClearInvalidFiles(nullptr));
}

void TstPlaylist::dropFilesAndFolder()
{
    CPlaylist list(nullptr);
    list.resize(250, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy spyOpen(&list, &CPlaylist::Sig_OpenFileInSelectedWnd);
    OpenInfo first = FileRequest(Fixture("h264_gop50.mp4"));
    QVERIFY(list.AddFile(&first));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Fixture("h264_aac_ct.mp4")), QUrl::fromLocalFile(m_dir.path()),
                  QUrl::fromLocalFile(Fixture("h264_aac.ts")), QUrl(QStringLiteral("http://127.0.0.1/x.mp4")),
                  QUrl::fromLocalFile(Fixture("h264_mp2.mpg")), QUrl::fromLocalFile(Fixture("h264_gop50.mp4"))});
    const QPoint pt(40, 40);
    QDragEnterEvent enter(pt, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(pt, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
    QCOMPARE(VisiblePaths(&list), QStringList({Fixture("h264_gop50.mp4"), Fixture("h264_aac_ct.mp4"),
                                               Fixture("h264_aac.ts"), Fixture("h264_mp2.mpg")}));
    QCOMPARE(spyOpen.count(), 0);
    QVERIFY(WaitAllReady(&list));
}

// Rows dragged out carry their files and addresses; dropped on the playlist itself, nothing
// is added.
void TstPlaylist::dragOntoItself()
{
    CPlaylist list(nullptr);
    list.resize(250, 400);
    list.move(0, 0);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QString strA = Fixture("h264_aac_ct.mp4"), strUrl = QStringLiteral("rtsp://127.0.0.1:8554/a");
    OpenInfo a = FileRequest(strA), url = UrlRequest(strUrl), b = FileRequest(Fixture("h264_aac.ts"));
    QVERIFY(list.AddFile(&a) && list.AddURL(&url) && list.AddFile(&b));
    QVERIFY(WaitAllReady(&list));
    QPixmap pix;
    QVERIFY(list.DragUrls(&pix).isEmpty());
    list.item(0)->setSelected(true);
    QCOMPARE(list.DragUrls(&pix), QList<QUrl>({QUrl::fromLocalFile(strA)}));
    QCOMPARE(pix.size(), QSize(246, 74));
    list.item(1)->setSelected(true);
    QCOMPARE(list.DragUrls(&pix), QList<QUrl>({QUrl::fromLocalFile(strA), QUrl(strUrl)}));
    QCOMPARE(pix.size(), QSize(254, 82));

    // A real drag from row 0 released over row 2 of the same list, through the window system's
    // mouse; should the release not end it, Escape does. Only a display server has drags.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("dragging needs a display server: run under xvfb by player_playlist_xvfb");
    }
    list.clearSelection();
    CEventCounter counter;
    list.viewport()->installEventFilter(&counter);
    QWindow* pWindow = list.windowHandle();
    QVERIFY(pWindow != nullptr);
    auto toWindow = [&](const QPoint& pt) { return list.viewport()->mapTo(&list, pt); };
    const QPoint ptFrom = toWindow(list.visualItemRect(list.item(0)).center());
    const QPoint ptTo = toWindow(list.visualItemRect(list.item(2)).center());
    bool bReleased = false;
    QTimer::singleShot(300, &list, [&]() {
        QTest::mouseMove(pWindow, ptTo);
        QTest::mouseRelease(pWindow, Qt::LeftButton, Qt::NoModifier, ptTo);
        bReleased = true;
    });
    QTimer::singleShot(4000, &list, [&]() { QTest::keyClick(pWindow, Qt::Key_Escape); });
    QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, ptFrom);
    QElapsedTimer timer;
    timer.start();
    QTest::mouseMove(pWindow, ptFrom + QPoint(0, 30));
    QVERIFY(bReleased);
    QVERIFY(timer.elapsed() < 4000);
    // The drag reached the list, which refused it: no drop was delivered.
    QVERIFY(counter.m_nDragEnter > 0);
    QCOMPARE(counter.m_nDrop, 0);
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.ItemWidget(list.item(0))->GetFilePath(), strA);
    QCOMPARE(list.ItemWidget(list.item(2))->GetFilePath(), b.strFilePath);
}

void TstPlaylist::rightClickAndDoubleClick()
{
    CPlaylist list(nullptr);
    list.resize(250, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (const char* psz : {"h264_aac_ct.mp4", "h264_aac.ts", "h264_mp2.mpg"}) {
        OpenInfo info = FileRequest(Fixture(psz), QStringLiteral("key-%1").arg(psz));
        QVERIFY(list.AddFile(&info));
    }
    QSignalSpy spyRight(&list, &CPlaylist::Sig_ListRButtonDown);
    list.item(0)->setSelected(true);
    list.item(1)->setSelected(true);
    // On a selected row the selection stays; on another only that row is selected.
    QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::NoModifier, list.visualItemRect(list.item(1)).center());
    QCOMPARE(list.selectedItems().size(), 2);
    QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::NoModifier, list.visualItemRect(list.item(2)).center());
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem*>({list.item(2)}));
    QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(100, 380));
    QCOMPARE(list.selectedItems(), QList<QListWidgetItem*>({list.item(2)}));
    QCOMPARE(spyRight.count(), 3);
    QCOMPARE(spyRight.at(2).at(0).toPoint(), list.viewport()->mapToGlobal(QPoint(100, 380)));

    OpenInfo opened;
    connect(&list, &CPlaylist::Sig_OpenFileInSelectedWnd, this, [&opened](OpenInfo* p) { opened = *p; return true; });
    emit list.itemDoubleClicked(list.item(1));
    QCOMPARE(opened.strFilePath, Fixture("h264_aac.ts"));
    QCOMPARE(opened.strDecryptKey, QStringLiteral("key-h264_aac.ts"));
    QVERIFY(!list.On_ItemDoubleClick(nullptr));
    OpenInfo byIndex;
    QVERIFY(!list.GetOpenInfoByIndex(3, &byIndex));
    QVERIFY(!list.GetOpenInfoByIndex(0, nullptr));
    QVERIFY(list.GetOpenInfoByIndex(2, &byIndex));
    QCOMPARE(byIndex.strFilePath, Fixture("h264_mp2.mpg"));
}

void TstPlaylist::searchByName_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QStringList>("listShown");
    const QString a = "/r/ABC_2026.mp4", b = "/r/abc.ts", c = "/r/aXc.avi", d = "/r/12_34.mp4", e = "/r/34_12.mp4";
    const QString u = "rtsp://viewer:secret@127.0.0.1:8554/cam1";
    const QStringList all{a, b, c, d, e, u};
    QTest::newRow("a?c any case") << "a?c" << true << QStringList({a, b, c});
    QTest::newRow("groups in order") << "12*34" << true << QStringList({d});
    QTest::newRow("two keywords") << "abc  2026" << true << QStringList({a});
    QTest::newRow("stars alone") << "***" << true << all;
    QTest::newRow("star between words") << "abc * 2026" << true << QStringList({a});
    QTest::newRow("stars around") << "**12**34*" << true << QStringList({d});
    QTest::newRow("blanks only") << "   " << false << QStringList({b});
    QTest::newRow("empty") << "" << false << QStringList({b});
    QTest::newRow("backslash is no slash") << "rtsp:\\\\127" << true << QStringList();
    QTest::newRow("address by host") << "8554" << true << QStringList({u});
    QTest::newRow("password not searched") << "secret" << true << QStringList();
    QTest::newRow("extension") << ".AVI" << true << QStringList({c});
    QTest::newRow("nothing") << "zzz" << true << QStringList();
}

void TstPlaylist::searchByName()
{
    QFETCH(QString, strText);
    QFETCH(bool, bResult);
    QFETCH(QStringList, listShown);
    CPlaylist list(nullptr);
    for (const char* psz : {"/r/ABC_2026.mp4", "/r/abc.ts", "/r/aXc.avi", "/r/12_34.mp4", "/r/34_12.mp4"}) {
        OpenInfo info = FileRequest(QString::fromUtf8(psz));
        QVERIFY(list.AddFile(&info));
    }
    OpenInfo url = UrlRequest(QStringLiteral("rtsp://viewer:secret@127.0.0.1:8554/cam1"));
    QVERIFY(list.AddURL(&url));
    // A filter in place before: only abc.ts shown.
    QVERIFY(list.On_SearchByFileName(QStringLiteral("abc.ts")));
    QCOMPARE(VisiblePaths(&list), QStringList{"/r/abc.ts"});
    QCOMPARE(list.On_SearchByFileName(strText), bResult);
    QCOMPARE(VisiblePaths(&list), listShown);
    for (int i = 0; i < list.count(); ++i) {
        QCOMPARE(list.itemWidget(list.item(i))->isVisibleTo(&list), !list.item(i)->isHidden());
    }
    QVERIFY(list.On_SearchShowAllFiles());
    QCOMPARE(VisiblePaths(&list).size(), 6);
}

void TstPlaylist::searchByTime_data()
{
    QTest::addColumn<int>("nSecondsFromStart");   // -100: an invalid date
    QTest::addColumn<int>("nMs");
    QTest::addColumn<bool>("bCtShown");
    QTest::addColumn<bool>("bShortShown");
    QTest::newRow("first second") << 0 << 0 << true << true;
    QTest::newRow("one second before") << -1 << 999 << false << false;
    QTest::newRow("last second of the short one") << 1 << 999 << true << true;
    QTest::newRow("after the short one") << 2 << 0 << true << false;
    QTest::newRow("last second of the long one") << 9 << 500 << true << false;
    QTest::newRow("after both") << 10 << 0 << false << false;
    QTest::newRow("invalid date") << -100 << 0 << true << true;
}

void TstPlaylist::searchByTime()
{
    QFETCH(int, nSecondsFromStart);
    QFETCH(int, nMs);
    QFETCH(bool, bCtShown);
    QFETCH(bool, bShortShown);
    CPlaylist list(nullptr);
    const QString strCt = Fixture("h264_aac_ct.mp4"), strShort = Fixture("h264_702x578.mp4");
    const QString strNoRange = Fixture("h264_noaudio.mp4"), strGarbage = Fixture("garbage.mp4");
    for (const QString& strPath : {strCt, strShort, strNoRange, strGarbage}) {
        OpenInfo info = FileRequest(strPath);
        QVERIFY(list.AddFile(&info));
    }
    OpenInfo url = UrlRequest(QStringLiteral("rtsp://127.0.0.1:8554/a"));
    QVERIFY(list.AddURL(&url));
    QVERIFY(WaitAllReady(&list));
    FILE_INFO_SYNC range{};
    QVERIFY(list.GetFileTimeRange(strCt, &range));
    QCOMPARE(ToDateTime(range.stEndTime), QDateTime(QDate(2026, 5, 17), QTime(8, 0, 9), Qt::UTC));
    QVERIFY(list.GetFileTimeRange(strShort, &range));
    QCOMPARE(ToDateTime(range.stEndTime), QDateTime(QDate(2026, 5, 17), QTime(8, 0, 1), Qt::UTC));
    MOVIXA_SYSTEM_TIME st{};
    if (nSecondsFromStart == -100) {
        st = ToRecord(QDateTime(QDate(2026, 5, 17), QTime(8, 0), Qt::UTC));
        st.dwMonth = 13;
    } else {
        st = ToRecord(QDateTime(QDate(2026, 5, 17), QTime(8, 0), Qt::UTC).addSecs(nSecondsFromStart).addMSecs(nMs));
    }
    QVERIFY(list.On_SearchByGlobalTime(&st));
    QStringList listWant;
    if (bCtShown)
        listWant << strCt;
    if (bShortShown)
        listWant << strShort;
    QCOMPARE(VisiblePaths(&list), listWant);
}

void TstPlaylist::searchBar()
{
    PlayListSearchBar bar(nullptr);
    QSignalSpy spyAll(&bar, &PlayListSearchBar::Sig_SearchShowAllFiles);
    QSignalSpy spyName(&bar, &PlayListSearchBar::Sig_SearchByFileName);
    QCOMPARE(bar.GetCurSearchBar(), -1);
    QVERIFY(bar.Init());
    bar.resize(250, 71);
    bar.show();
    QCOMPARE(bar.height(), 71);
    QCOMPARE(bar.GetCurSearchBar(), int(SEARCH_BAR_NAME));
    QCOMPARE(spyAll.count(), 1);
    QLineEdit* pEdit = bar.findChild<QLineEdit*>(QStringLiteral("m_pEditSearchName"));
    QVERIFY(pEdit != nullptr && pEdit->isVisible() && pEdit->text().isEmpty());
    // Characters a file name cannot hold are refused.
    QTest::keyClicks(pEdit, QStringLiteral("a:b/c\"d*e? f|<>\\g"));
    QCOMPARE(pEdit->text(), QStringLiteral("abcd*e? fg"));
    QVERIFY(bar.On_SearchByFileName());
    QCOMPARE(spyName.count(), 1);
    QCOMPARE(spyName.at(0).at(0).toString(), QStringLiteral("abcd*e? fg"));
    // Empty keywords: a message and no search.
    pEdit->clear();
    CBoxAnswerer answerer;
    QVERIFY(!bar.On_SearchByFileName());
    QVERIFY(answerer.Saw(QStringLiteral("Please enter search keywords!")));
    QCOMPARE(spyName.count(), 1);

    // The time bar: once set, a second press changes nothing.
    QVERIFY(bar.On_ShowSearchTimeBar());
    QCOMPARE(spyAll.count(), 2);
    QDateTimeEdit* pTime = bar.findChild<QDateTimeEdit*>(QStringLiteral("m_pSearchTimeEdit"));
    QVERIFY(pTime != nullptr && pTime->isVisible() && !pEdit->isVisible());
    QCOMPARE(pTime->displayFormat(), QStringLiteral("yyyy/M/d HH:mm:ss"));
    pTime->setDateTime(QDateTime(QDate(2026, 5, 7), QTime(8, 0, 9, 0)));
    QVERIFY(bar.On_ShowSearchTimeBar());
    QCOMPARE(spyAll.count(), 2);
    QCOMPARE(pTime->text(), QStringLiteral("2026/5/7 08:00:09"));
    MOVIXA_SYSTEM_TIME stGot{};
    connect(&bar, &PlayListSearchBar::Sig_SearchByGlobalTime, this,
            [&stGot](MOVIXA_SYSTEM_TIME* p) { stGot = *p; return true; });
    QVERIFY(bar.On_SearchByGlobalTime());
    QCOMPARE(ToDateTime(stGot), QDateTime(QDate(2026, 5, 7), QTime(8, 0, 9), Qt::UTC));
    QCOMPARE(stGot.dwMillisecond, 0u);
    QVERIFY(bar.On_ShowSearchNameBar());
    QCOMPARE(spyAll.count(), 3);
    QVERIFY(pEdit->isVisible() && pEdit->text().isEmpty());
}

void TstPlaylist::screenshots_data()
{
    QTest::addColumn<int>("nLanguage");
    QTest::newRow("English") << int(LANGUAGE_TYPE_ENGLISH);
    QTest::newRow("Chinese") << int(LANGUAGE_TYPE_CHINESE_SIMPLIFIED);
}

// The search bar over a playlist of several fixtures, for a person to look at; only under the
// virtual X server of player_playlist_screenshots.
void TstPlaylist::screenshots()
{
    QFETCH(int, nLanguage);
    if (!qEnvironmentVariableIsSet("ZEN_PLAYLIST_SHOTS") || QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("pictures are taken by player_playlist_screenshots");
    }
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
    QWidget wnd;
    wnd.setObjectName(QStringLiteral("PlaylistColumn"));
    wnd.setStyleSheet(QStringLiteral("#PlaylistColumn{background:rgb(38,48,53);}"));
    QVBoxLayout* pLayout = new QVBoxLayout(&wnd);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    PlayListSearchBar* pBar = new PlayListSearchBar(&wnd);
    QVERIFY(pBar->Init());
    CPlaylist* pList = new CPlaylist(&wnd);
    pLayout->addWidget(pBar);
    pLayout->addWidget(pList);
    wnd.resize(250, 71 + 9 * 70 + 4);
    wnd.move(20, 20);
    wnd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wnd));
    const QStringList listFiles{"h264_aac_ct.mp4", "h265_aac_ct.mp4", "h264_aac.ts", "h264_mp2.mpg", "h264_ulaw.avi",
                                "中文录像.mp4", "h264_aac_cenc.mp4", "garbage.mp4"};
    for (const QString& strName : listFiles) {
        OpenInfo info = FileRequest(Fixture(strName));
        QVERIFY(pList->AddFile(&info));
    }
    OpenInfo url = UrlRequest(QStringLiteral("rtsp://admin:secret@127.0.0.1:8554/camera-entrance"));
    QVERIFY(pList->AddURL(&url));
    QVERIFY(WaitAllReady(pList));
    QMap<QString, PlayProgress> map;
    map.insert(Fixture("h264_aac_ct.mp4"), {4, 10, false});
    map.insert(Fixture("h264_aac.ts"), {1, 4, false});
    QVERIFY(pList->UpdatePlayProgress(&map));
    pList->item(2)->setSelected(true);
    pBar->findChild<QLineEdit*>(QStringLiteral("m_pEditSearchName"))->setText(QStringLiteral("h264*mp4"));
    QTest::qWait(300);
    const QString strDir = qEnvironmentVariable("ZEN_OUTPUT_DIR") + QStringLiteral("/mainwindow");
    QVERIFY(QDir().mkpath(strDir));
    const QString strSuffix = nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED ? QStringLiteral("_zh.png") : QStringLiteral("_en.png");
    QVERIFY(wnd.grab().save(strDir + QStringLiteral("/playlist") + strSuffix));
    QVERIFY(pBar->On_ShowSearchTimeBar());
    QTest::qWait(200);
    QVERIFY(pBar->grab().save(strDir + QStringLiteral("/playlist_searchtime") + strSuffix));
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

QTEST_MAIN(TstPlaylist)
#include "tst_playlist.moc"
