// Drags and drops on the main window with QMimeData events: what is counted, the overlay that
// offers a larger grid, what a drop adds to the real playlist and which panes it opens, the
// addresses left out, the full playlist, and a 200-file drop that stays quick.
#include "MainWndTestSupport.h"
#include "PlayAreaTestSupport.h"

#include "AutoExpandWnd.h"
#include "DlgShow.h"
#include "LanguageParser.h"
#include "ModalHelpers.h"
#include "Playlist.h"
#include "TextLabel.h"
#include "ZentravoDlg.h"

#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QUrl>
#include <QtTest>

#include <unistd.h>

#include <memory>

class TstZentravoDrop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void overlayOffer_data();
    void overlayOffer();
    void hoverPicture();
    void dropOpens_data();
    void dropOpens();
    void addressesKept_data();
    void addressesKept();
    void refusedDrags();
    void fullPlaylist();
    void manyFilesStayQuick();
    void screenshotsUnderX();

private:
    QList<QUrl> Files(int nCount);
    bool Enter(const QList<QUrl>& listUrls, QPoint pt);
    void Move(const QList<QUrl>& listUrls, QPoint pt);
    void Drop(const QList<QUrl>& listUrls, QPoint pt);
    QPoint OnOverlay() const;
    QPoint InArea(double dX, double dY) const;
    // The panes holding a file, and whether pane n holds this one.
    int OpenedPanes() const;

    std::unique_ptr<CZentravoDlg> m_pDlg;
    QTemporaryDir m_home;
    QTemporaryDir m_dirFiles;
    QMimeData m_mime;
};

int TstZentravoDrop::OpenedPanes() const
{
    int nCount = 0;
    for (int i = 0; i < CDlgShow::kMaxPlayWnd; ++i)
        nCount += m_pDlg->m_pDlgShow->GetFilePathByWndIndex(i).isEmpty() ? 0 : 1;
    return nCount;
}

void TstZentravoDrop::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_dirFiles.isValid());
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    QVERIFY2(OwnConfigFolder(), "the test program's folder must be its own and writable");
    // 201 distinct files of one real recording (hard links: a symbolic link is skipped by a drop).
    const QString strSource = m_dirFiles.filePath("clip_000.mp4");
    QVERIFY(QFile::copy(Fixture("h264_gop50.mp4"), strSource));
    for (int i = 1; i <= 200; ++i) {
        const QString strLink = m_dirFiles.filePath(QString("clip_%1.mp4").arg(i, 3, 10, QChar('0')));
        QCOMPARE(::link(QFile::encodeName(strSource).constData(), QFile::encodeName(strLink).constData()), 0);
    }
    QVERIFY(QDir().mkpath(m_dirFiles.filePath("folder")));
}

void TstZentravoDrop::init()
{
    QFile::remove(PlayerConfigPath());
    QVERIFY(WriteGlobalLanguage(LANGUAGE_TYPE_ENGLISH));
    m_pDlg.reset(new CZentravoDlg(nullptr));
    QVERIFY(m_pDlg->Init());
    m_pDlg->resize(1160, 660);
    m_pDlg->move(0, 0);
    m_pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg.get()));
    // The window that places its playlist itself is used as it is; otherwise the real playlist is
    // put in its column here.
    if (!m_pDlg->m_pPlaylist) {
        m_pDlg->m_pPlaylist = new CPlaylist(m_pDlg->m_pPlaylistCtrlContainer);
        m_pDlg->verticalLayout->addWidget(m_pDlg->m_pPlaylist);
        m_pDlg->m_pPlaylist->show();
        QTest::qWait(50);
    }
    m_pDlg->m_pPlaylist->ClearAllFiles();
}

void TstZentravoDrop::cleanup()
{
    m_pDlg.reset();
    CLanguageParser::DeleteInstance();
    QFile::remove(GlobalConfigPath());
    QFile::remove(PlayerConfigPath());
}

QList<QUrl> TstZentravoDrop::Files(int nCount)
{
    QList<QUrl> list;
    for (int i = 0; i < nCount; ++i)
        list << QUrl::fromLocalFile(m_dirFiles.filePath(QString("clip_%1.mp4").arg(i, 3, 10, QChar('0'))));
    return list;
}

bool TstZentravoDrop::Enter(const QList<QUrl>& listUrls, QPoint pt)
{
    m_mime.setUrls(listUrls);
    QDragEnterEvent event(pt, Qt::CopyAction, &m_mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_pDlg.get(), &event);
    return event.isAccepted();
}

void TstZentravoDrop::Move(const QList<QUrl>& listUrls, QPoint pt)
{
    m_mime.setUrls(listUrls);
    QDragMoveEvent event(pt, Qt::CopyAction, &m_mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_pDlg.get(), &event);
}

// As a real drag does, the drop follows an entry at the same point.
void TstZentravoDrop::Drop(const QList<QUrl>& listUrls, QPoint pt)
{
    Enter(listUrls, pt);
    m_mime.setUrls(listUrls);
    QDropEvent event(pt, Qt::CopyAction, &m_mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_pDlg.get(), &event);
}

QPoint TstZentravoDrop::OnOverlay() const
{
    AutoExpandWnd* pWnd = m_pDlg->m_pAutoExpandWnd;
    return m_pDlg->mapFromGlobal(pWnd->mapToGlobal(pWnd->rect().center()));
}

QPoint TstZentravoDrop::InArea(double dX, double dY) const
{
    CDlgShow* pArea = m_pDlg->m_pDlgShow;
    return pArea->mapTo(m_pDlg.get(), QPoint(int(pArea->width() * dX), int(pArea->height() * dY)));
}

// More items than panes bring the overlay, offering the grid for them; folders and unknown
// addresses are not counted; with 16 panes it never shows.
void TstZentravoDrop::overlayOffer_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("grid");
    QTest::addColumn<bool>("extra");  // a folder and an http address besides the files
    QTest::addColumn<int>("offer");   // 0: no overlay
    QTest::newRow("3 files, 1 pane") << 3 << 1 << false << 4;
    QTest::newRow("5 files, 1 pane") << 5 << 1 << false << 9;
    QTest::newRow("12 files, 4 panes") << 12 << 4 << false << 16;
    QTest::newRow("4 files, 4 panes") << 4 << 4 << false << 0;
    QTest::newRow("1 file and a folder and an address") << 1 << 1 << true << 0;
    QTest::newRow("20 files, 16 panes") << 20 << 16 << false << 0;
}

void TstZentravoDrop::overlayOffer()
{
    QFETCH(int, files);
    QFETCH(int, grid);
    QFETCH(bool, extra);
    QFETCH(int, offer);
    CDlgShow* pArea = m_pDlg->m_pDlgShow;
    QVERIFY(pArea->GetPlayWndNum() == grid || pArea->ChangePlayWndNum(grid));
    QList<QUrl> list = Files(files);
    if (extra)
        list << QUrl::fromLocalFile(m_dirFiles.filePath("folder")) << QUrl("http://127.0.0.1/a.mp4");
    QVERIFY(Enter(list, InArea(0.5, 0.3)));
    AutoExpandWnd* pWnd = m_pDlg->m_pAutoExpandWnd;
    QCOMPARE(pWnd && pWnd->isVisible(), offer != 0);
    if (!offer)
        return;
    QCOMPARE(pWnd->m_nExpandType, offer);
    QCOMPARE(pWnd->size(), QSize(494, 56));
    // Centred, 2 pixels above the play area's bottom edge.
    const QPoint ptExpected = pArea->mapToGlobal(QPoint((pArea->width() - 494) / 2, pArea->height() - 56 - 2));
    QCOMPARE(pWnd->pos(), ptExpected);
    const QString strKey = QString("IDS_PlayWnd_%1PlayWnd").arg(offer);
    QCOMPARE(pWnd->m_pLabelTextInfo2->text(), ReadLanguageTable().value(strKey).first);
    QCOMPARE(pWnd->m_pLabelTextInfo1->text(), ReadLanguageTable().value("IDS_AutoExpandWnd_Info1").first);
    QDragLeaveEvent leave;
    QApplication::sendEvent(m_pDlg.get(), &leave);
    QVERIFY(!pWnd->isVisible());
}

// Over the overlay the hover picture shows; off it, the plain one.
void TstZentravoDrop::hoverPicture()
{
    const QList<QUrl> list = Files(3);
    QVERIFY(Enter(list, InArea(0.5, 0.3)));
    AutoExpandWnd* pWnd = m_pDlg->m_pAutoExpandWnd;
    QVERIFY(pWnd && pWnd->isVisible());
    const QImage imgPlain = pWnd->m_pLabelBkg->pixmap(Qt::ReturnByValue).toImage();
    Move(list, OnOverlay());
    const QImage imgHover = pWnd->m_pLabelBkg->pixmap(Qt::ReturnByValue).toImage();
    QVERIFY(imgHover != imgPlain);
    QCOMPARE(imgHover, QImage(":/Resources/tuozhaipingmu_bg_f.png").convertToFormat(imgHover.format()));
    Move(list, InArea(0.5, 0.3));
    QCOMPARE(pWnd->m_pLabelBkg->pixmap(Qt::ReturnByValue).toImage(), imgPlain);
}

// Dropped on the overlay the grid grows and the items open in panes 0, 1, ...; beside it the grid
// stays and only the first opens; a single item opens in the pane under the cursor.
void TstZentravoDrop::dropOpens_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("where");  // "overlay", "beside", "pane 3", "outside"
    QTest::addColumn<int>("newGrid");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("selected");
    QTest::newRow("3 on the overlay") << 3 << 1 << "overlay" << 4 << 3 << 2;
    QTest::newRow("3 beside the overlay") << 3 << 1 << "beside" << 1 << 1 << 0;
    QTest::newRow("12 on the overlay") << 12 << 1 << "overlay" << 16 << 12 << 11;
    QTest::newRow("5 on the overlay") << 5 << 1 << "overlay" << 9 << 5 << 4;
    QTest::newRow("1 on pane 3 of 4") << 1 << 4 << "pane 3" << 4 << 1 << 3;
    QTest::newRow("1 outside the play area") << 1 << 4 << "outside" << 4 << 1 << 1;
}

void TstZentravoDrop::dropOpens()
{
    QFETCH(int, files);
    QFETCH(int, grid);
    QFETCH(QString, where);
    QFETCH(int, newGrid);
    QFETCH(int, opened);
    QFETCH(int, selected);
    CDlgShow* pArea = m_pDlg->m_pDlgShow;
    QVERIFY(pArea->GetPlayWndNum() == grid || pArea->ChangePlayWndNum(grid));
    if (where == "outside")
        QVERIFY(pArea->On_ChangeSelWnd(1));
    const QList<QUrl> list = Files(files);
    QVERIFY(Enter(list, InArea(0.5, 0.3)));
    QPoint ptDrop = InArea(0.5, 0.3);
    if (where == "overlay")
        ptDrop = OnOverlay();
    else if (where == "pane 3")
        ptDrop = InArea(0.75, 0.75);
    else if (where == "outside")
        ptDrop = m_pDlg->m_pCtrlBarContainer->mapTo(m_pDlg.get(), QPoint(5, 5));
    CDebugLines lines;
    Drop(list, ptDrop);
    QCOMPARE(pArea->GetPlayWndNum(), newGrid);
    QCOMPARE(m_pDlg->m_pPlaylist->count(), files);
    QCOMPARE(OpenedPanes(), opened);
    const int nFirst = opened == 1 ? selected : 0;
    for (int j = 0; j < opened; ++j)
        QCOMPARE(pArea->GetFilePathByWndIndex(nFirst + j), list[j].toLocalFile());
    QCOMPARE(pArea->GetSelWndIndex(), selected);
    QVERIFY(!m_pDlg->m_pAutoExpandWnd || !m_pDlg->m_pAutoExpandWnd->isVisible());
}

// RTSP addresses become stream entries; other addresses are left out; a listed address keeps its
// entry's settings.
void TstZentravoDrop::addressesKept_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("kept");
    QTest::newRow("rtsp") << "rtsp://127.0.0.1:8554/test" << true;
    QTest::newRow("RTSP upper case") << "RTSP://127.0.0.1:8554/cam" << true;
    QTest::newRow("http") << "http://127.0.0.1/a.mp4" << false;
    QTest::newRow("ftp") << "ftp://127.0.0.1/a.mp4" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
}

void TstZentravoDrop::addressesKept()
{
    QFETCH(QString, address);
    QFETCH(bool, kept);
    CDebugLines lines;
    Enter({QUrl(address)}, InArea(0.5, 0.3));
    Drop({QUrl(address)}, InArea(0.5, 0.3));
    CPlaylist* pList = m_pDlg->m_pPlaylist;
    QCOMPARE(pList->count(), kept ? 1 : 0);
    if (!kept)
        return;
    OpenInfo info;
    QVERIFY(pList->GetOpenInfoByIndex(0, &info));
    QCOMPARE(info.nMediaType, int(MEDIA_TYPE_URL));
    // Listed now: dropped again it is the same entry, with its settings.
    Drop({QUrl(address)}, InArea(0.5, 0.3));
    QCOMPARE(pList->count(), 1);
}

// In synchronised playback and over the playlist the window takes no drag.
void TstZentravoDrop::refusedDrags()
{
    CPlaylist* pList = m_pDlg->m_pPlaylist;
    QVERIFY(!Enter(Files(1), pList->mapTo(m_pDlg.get(), pList->rect().center())));
    QVERIFY(Enter(Files(1), InArea(0.5, 0.3)));
    // Nothing but text: no URLs, no drag.
    QMimeData text;
    text.setText("not a file");
    QDragEnterEvent event(InArea(0.5, 0.3), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_pDlg.get(), &event);
    QVERIFY(!event.isAccepted());
}

// A full playlist refuses new items with its message and opens nothing; items already listed open.
void TstZentravoDrop::fullPlaylist()
{
    CPlaylist* pList = m_pDlg->m_pPlaylist;
    Drop(Files(200), InArea(0.5, 0.3));
    QCOMPARE(pList->count(), 200);
    CBoxAnswerer answerer;
    CDebugLines lines;
    const QUrl urlNew = QUrl::fromLocalFile(m_dirFiles.filePath("clip_200.mp4"));
    Drop({urlNew}, InArea(0.5, 0.3));
    QCOMPARE(answerer.m_listSeen.size(), 1);
    QVERIFY2(answerer.m_listSeen.first().contains("Playlist is Maximum, can not add!"),
             qPrintable(answerer.m_listSeen.first()));
    QCOMPARE(pList->count(), 200);
    QVERIFY(m_pDlg->m_pDlgShow->GetFilePathByWndIndex(0) != urlNew.toLocalFile());
    const QUrl urlListed = Files(2)[1];
    Drop({urlListed}, InArea(0.5, 0.3));
    QCOMPARE(answerer.m_listSeen.size(), 1);
    QCOMPARE(m_pDlg->m_pDlgShow->GetFilePathByWndIndex(0), urlListed.toLocalFile());
}

// 200 files dropped on one pane: only the one about to open is analysed here, the rest wait for
// the playlist's worker; the window answers at once after the drop.
void TstZentravoDrop::manyFilesStayQuick()
{
    QElapsedTimer timer;
    timer.start();
    CDebugLines lines;
    Drop(Files(200), InArea(0.5, 0.3));
    const qint64 nMs = timer.elapsed();
    QCOMPARE(m_pDlg->m_pPlaylist->count(), 200);
    QCOMPARE(OpenedPanes(), 1);
    QVERIFY2(nMs < 3000, qPrintable(QString::number(nMs)));
    bool bAnswered = false;
    QTimer::singleShot(0, [&]() { bAnswered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(bAnswered, 1000);
}

// The overlay over the window, plain and hovered, in both languages, for a person to look at.
void TstZentravoDrop::screenshotsUnderX()
{
    const QString strDir = qEnvironmentVariable("ZEN_DROP_SCREENSHOT_DIR");
    if (strDir.isEmpty())
        QSKIP("only under drop_screenshots.sh");
    QScreen* pScreen = QGuiApplication::primaryScreen();
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        if (nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED)
            QVERIFY(m_pDlg->On_ChangeLanguageCN_EN());
        const QString strLang = nLanguage == LANGUAGE_TYPE_ENGLISH ? "en" : "zh";
        const QList<QUrl> list = Files(6);
        QVERIFY(Enter(list, InArea(0.5, 0.3)));
        for (bool bHover : {false, true}) {
            Move(list, bHover ? OnOverlay() : InArea(0.5, 0.3));
            QTest::qWait(400);
            const QRect rc = m_pDlg->frameGeometry();
            QVERIFY(pScreen->grabWindow(0, rc.x(), rc.y(), rc.width(), rc.height())
                        .save(strDir + QString("/drop_overlay_%1%2.png").arg(strLang, bHover ? "_hover" : "")));
        }
        QDragLeaveEvent leave;
        QApplication::sendEvent(m_pDlg.get(), &leave);
    }
}

QTEST_MAIN(TstZentravoDrop)
#include "tst_zentravodrop.moc"
