// The main window's playlist commands and synchronised-playback dialogs over the real play area:
// removing entries closes the windows playing them; two recordings 10 s apart played in step show
// the progress dialog under the window, fed by the timer and locating both windows.
#include "MainWndTestSupport.h"
#include "PlayAreaTestSupport.h"
#include "ModalHelpers.h"

#include "DlgShow.h"
#include "LanguageParser.h"
#include "PlayWnd.h"
#include "PlayerCfgHelper.h"
#include "Playlist.h"
#include "PlaylistItem.h"
#include "SyncPlayProgressDlg.h"
#include "SyncPlayProgressFullScreenDlg.h"
#include "ZentravoDlg.h"

#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

bool AddToList(CPlaylist* pList, const QString& strPath)
{
    OpenInfo info;
    info.nMediaType = MEDIA_TYPE_FILE;
    info.strFilePath = strPath;
    return pList->AddFile(&info);
}

bool InfoReady(CPlaylist* pList, const QString& strPath)
{
    CPlaylistItem* pWidget = pList->ItemWidget(pList->FindItemByFilePath(strPath));
    Item_FileInfo st;
    return pWidget && pWidget->GetFileInfo(&st) && st.bFileInfoReady;
}

}  // namespace

class TstMainWndWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void removingClosesWindows_data();
    void removingClosesWindows();
    void syncProgressUnderWindow();
    void exitSavesWhereWindowsStood();
    void playlistMenusFitSelection();

private:
    CZentravoDlg* Dlg() { return m_pDlg.get(); }
    CDlgShow* Area() { return m_pDlg->m_pDlgShow; }
    CPlaylist* List() { return m_pDlg->m_pPlaylist; }

    std::unique_ptr<CZentravoDlg> m_pDlg;
    QTemporaryDir m_home;
};

void TstMainWndWiring::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY2(UsePrivateHome(m_home.path()), "the test program's folder must be its own and writable");
    QVERIFY(QFile::exists(Fixture("sync_a.mp4")));
    QVERIFY(QFile::exists(Fixture("sync_b.mp4")));
}

void TstMainWndWiring::init()
{
    m_pDlg = NewEnglishWindow<CZentravoDlg>();
    QVERIFY(m_pDlg);
    QVERIFY(Area());
    QVERIFY(List());
}

void TstMainWndWiring::cleanup()
{
    m_pDlg.reset();
    CLanguageParser::DeleteInstance();
    QFile::remove(GlobalConfigPath());
    QFile::remove(PlayerConfigPath());
}

// Window 0 plays a copy of sync_a that the command removes; window 1 plays sync_b, which stays
// in the list (or, for Clear with OK, goes too).
void TstMainWndWiring::removingClosesWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("firstClosed");
    QTest::addColumn<bool>("secondClosed");
    QTest::addColumn<int>("entriesLeft");
    QTest::newRow("delete selected") << "delete" << true << false << 1;
    QTest::newRow("clear, OK") << "clear ok" << true << true << 0;
    QTest::newRow("clear, Cancel") << "clear cancel" << false << false << 2;
    QTest::newRow("clear invalid") << "invalid" << true << false << 1;
}

void TstMainWndWiring::removingClosesWindows()
{
    QFETCH(QString, command);
    QFETCH(bool, firstClosed);
    QFETCH(bool, secondClosed);
    QFETCH(int, entriesLeft);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strFirst = dir.path() + "/first.mp4";
    const QString strSecond = Fixture("sync_b.mp4");
    QVERIFY(QFile::copy(Fixture("sync_a.mp4"), strFirst));
    QVERIFY(AddToList(List(), strFirst));
    QVERIFY(AddToList(List(), strSecond));
    QCOMPARE(List()->count(), 2);
    QVERIFY(OpenAndPlay(Area(), 0, strFirst));
    QVERIFY(OpenAndPlay(Area(), 1, strSecond));
    QTRY_VERIFY_WITH_TIMEOUT(InfoReady(List(), strFirst) && InfoReady(List(), strSecond), 10000);

    CBoxAnswerer answerer;
    if (command == "delete") {
        List()->clearSelection();
        List()->FindItemByFilePath(strFirst)->setSelected(true);
        QVERIFY(Dlg()->On_DelSelFiles());
    } else if (command == "clear ok") {
        QVERIFY(Dlg()->On_ClearPlaylist());
        QVERIFY(answerer.Saw("List of files will be cleared"));
    } else if (command == "clear cancel") {
        answerer.m_listCancelTexts << "List of files will be cleared";
        QVERIFY(!Dlg()->On_ClearPlaylist());
        QVERIFY(answerer.Saw("List of files will be cleared"));
    } else {
        QVERIFY(QFile::remove(strFirst));
        QVERIFY(Dlg()->On_ClearInvalidFiles());
    }
    QCOMPARE(List()->count(), entriesLeft);
    QCOMPARE(Area()->GetFilePathByWndIndex(0).isEmpty(), firstClosed);
    QCOMPARE(Area()->GetFilePathByWndIndex(1).isEmpty(), secondClosed);
    if (!secondClosed)
        QCOMPARE(Area()->GetFilePathByWndIndex(1), strSecond);
}

void TstMainWndWiring::syncProgressUnderWindow()
{
    Dlg()->resize(1160, 660);
    Dlg()->move(40, 10);
    Dlg()->show();
    QVERIFY(QTest::qWaitForWindowExposed(Dlg()));
    QVERIFY(OpenAndPlay(Area(), 0, Fixture("sync_a.mp4")));
    QVERIFY(OpenAndPlay(Area(), 1, Fixture("sync_b.mp4")));
    QVERIFY(Dlg()->On_SyncPlay());
    QVERIFY(Dlg()->IsSyncPlay());

    SyncPlayProgressDlg* pDlg = Dlg()->m_pSyncPlayProgressDlg;
    QVERIFY(pDlg);
    QVERIFY(Dlg()->m_pSyncPlayProgressFullScreenDlg);
    QVERIFY(!Dlg()->m_pSyncPlayProgressFullScreenDlg->isVisible());
    QTRY_VERIFY(pDlg->isVisible());
    QCOMPARE(pDlg->size(), QSize(Dlg()->width(), SyncPlayProgressDlg::DIALOG_HEIGHT));
    QCOMPARE(pDlg->pos(), Dlg()->mapToGlobal(QPoint(0, Dlg()->height())));
    QVERIFY(pDlg->FileNameLabel(0)->text().contains("sync_a"));
    QVERIFY(pDlg->FileNameLabel(1)->text().contains("sync_b"));
    QVERIFY(pDlg->FileNameLabel(2)->text().isEmpty() || !pDlg->FileNameLabel(2)->isVisible());

    // The timer carries the group's recorded time to the dialog.
    const QString strTimeBefore = pDlg->TimeLabel()->text();
    QTRY_VERIFY_WITH_TIMEOUT(Dlg()->On_PlayerTimer() && pDlg->TimeLabel()->text() != strTimeBefore, 8000);

    // A picture of the dialog as it stands under the window, for a look.
    const QString strOut = qEnvironmentVariable("ZEN_OUTPUT_DIR") + "/mainwindow";
    if (QDir().mkpath(strOut))
        QVERIFY(pDlg->grab().save(strOut + "/sync_progress_under_window.png"));

    // Following the window.
    Dlg()->move(80, 30);
    QTRY_COMPARE(pDlg->pos(), Dlg()->mapToGlobal(QPoint(0, Dlg()->height())));

    // A locate from the dialog moves both windows to the same recorded time.
    QVERIFY(Dlg()->On_PlayOrPause());
    MOVIXA_SYSTEM_TIME stAny{};
    // The fraction is of the ruler's scale, the whole day at its first zoom: 08:00:12.5 puts
    // sync_a 12 s in and sync_b 2 s in.
    const double dTarget = (8 * 3600 + 12.5) / 86399.0;
    emit pDlg->Sig_SyncPlayLocate(dTarget, stAny);
    QTRY_VERIFY_WITH_TIMEOUT(Area()->GetPlayedTimeByWndIndex(0) >= 11 && Area()->GetPlayedTimeByWndIndex(0) <= 13, 8000);
    QTRY_VERIFY_WITH_TIMEOUT(Area()->GetPlayedTimeByWndIndex(1) >= 1 && Area()->GetPlayedTimeByWndIndex(1) <= 3, 8000);
    double dFraction = 0.0;
    MOVIXA_SYSTEM_TIME stNow{};
    QVERIFY(Area()->GetSyncPlayPrecent(&dFraction, &stNow));
    const int nNow = int(stNow.dwHour * 3600 + stNow.dwMin * 60 + stNow.dwSec) - 8 * 3600;
    QVERIFY2(nNow >= 11 && nNow <= 14, qPrintable(QString::number(nNow)));
    // NaN never reaches a seek.
    QVERIFY(!Dlg()->On_SyncPlayLocate(std::nan(""), stAny));

    QVERIFY(Dlg()->On_SyncPlay());
    QVERIFY(!Dlg()->IsSyncPlay());
    QVERIFY(!pDlg->isVisible());
}

// The saved list holds the playing window's position first, then every entry once restored.
void TstMainWndWiring::exitSavesWhereWindowsStood()
{
    const QString strPlaying = Fixture("sync_a.mp4");
    const QString strListed = Fixture("sync_b.mp4");
    QVERIFY(AddToList(List(), strPlaying));
    QVERIFY(AddToList(List(), strListed));
    QVERIFY(OpenAndPlay(Area(), 0, strPlaying));
    QVERIFY(Area()->SetTimePosByWndIndex(0, 6));
    QTRY_VERIFY_WITH_TIMEOUT(Area()->GetPlayedTimeByWndIndex(0) >= 6, 8000);
    QVERIFY(Dlg()->UnInit());
    AllPlayerConfig saved;
    PlayerCfgHelper helper;
    QVERIFY(helper.ReadConfigFile(PlayerConfigPath(), &saved));
    QVERIFY(saved.vecPlaylistFiles.size() >= 2);
    QCOMPARE(saved.vecPlaylistFiles[0].strFilePath, strPlaying);
    QVERIFY2(saved.vecPlaylistFiles[0].nFilePlayProgress >= 6 && saved.vecPlaylistFiles[0].nFilePlayProgress <= 9,
             qPrintable(QString::number(saved.vecPlaylistFiles[0].nFilePlayProgress)));
    // Started again, the list comes back with each path once.
    m_pDlg.reset();
    CLanguageParser::DeleteInstance();
    m_pDlg.reset(new CZentravoDlg(nullptr));
    QVERIFY(m_pDlg->Init());
    QVERIFY(Dlg()->RestorePlaylist());
    QCOMPARE(List()->count(), 2);
    QVERIFY(List()->FindItemByFilePath(strPlaying));
    QVERIFY(List()->FindItemByFilePath(strListed));
}

// The entry menu shows folder and play only for one local file, delete for any selection, the key
// only when an encrypted entry is selected.
void TstMainWndWiring::playlistMenusFitSelection()
{
    CZentravoDlg* d = Dlg();
    CPlaylist* pList = List();
    QVERIFY(pList);
    QVERIFY(AddToList(pList, Fixture("h264_gop50.mp4")));
    QVERIFY(AddToList(pList, Fixture("h264_aac_cenc.mp4")));
    QTRY_VERIFY_WITH_TIMEOUT(InfoReady(pList, Fixture("h264_aac_cenc.mp4")), 8000);
    struct Case { QStringList listSel; bool bOneLocal, bDelete, bKey; };
    const Case cases[] = {
        {{}, false, false, false},
        {{"h264_gop50.mp4"}, true, true, false},
        {{"h264_aac_cenc.mp4"}, true, true, true},
        {{"h264_gop50.mp4", "h264_aac_cenc.mp4"}, false, true, true},
    };
    for (const Case& c : cases) {
        pList->clearSelection();
        for (const QString& strName : c.listSel)
            pList->FindItemByFilePath(Fixture(qPrintable(strName)))->setSelected(true);
        QVERIFY(d->On_ShowPlaylistRightMenu(pList->mapToGlobal(QPoint(10, 10))));
        const QString strRow = c.listSel.join(",");
        QVERIFY2(d->m_pActionOpenCurFileFolder->isVisible() == c.bOneLocal, qPrintable(strRow));
        QVERIFY2(d->m_pActionPlayOrPause->isVisible() == c.bOneLocal, qPrintable(strRow));
        QVERIFY2(d->m_pActionDelSelFiles->isVisible() == c.bDelete, qPrintable(strRow));
        QVERIFY2(d->m_pActionInputKey->isVisible() == c.bKey, qPrintable(strRow));
        d->m_pMenuPlaylist->hide();
    }
    pList->clearSelection();
    QVERIFY(d->On_ShowPlaylistDelMenu());
    QVERIFY(!d->m_pActionDelSelFiles->isVisible());
    d->m_pMenuPlaylistDel->hide();
}

QTEST_MAIN(TstMainWndWiring)
#include "tst_mainwnd_wiring.moc"
