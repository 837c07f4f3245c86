// The main window's layout commands: the pane count from its menu, the window sized to the picture
// of a pane showing a real recording (on the available area of the window's own screen), and the
// playlist's search bar shown, hidden and filtering the real playlist.
#include "MainWndTestSupport.h"
#include "PlayAreaTestSupport.h"

#include "DlgShow.h"
#include "LanguageParser.h"
#include "PlayListSearchBar.h"
#include "Playlist.h"
#include "SkinButton.h"
#include "SyncPlayProgressDlg.h"
#include "WindowPlacement.h"
#include "ZentravoDlg.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// The screen the window-size table is written for: no panels, 1920 x 1040 available.
const QRect kTableArea(0, 0, 1920, 1040);

}  // namespace

class TstZentravoLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void placeInArea_data();
    void placeInArea();
    void layoutActions_data();
    void layoutActions();
    void windowSizeRefusals();
    void windowSizeByPicture_data();
    void windowSizeByPicture();
    void windowSizeOnOwnScreen();
    void maximisedLeavesRoomForSyncProgress();
    void searchBarToggle();
    void searchBarFiltersPlaylist();
    void searchByReturnKey();
    void searchBarFollowsLanguage();
    void screenshotsUnderX();

private:
    CZentravoDlg* Dlg() const { return m_pDlg.get(); }
    CDlgShow* Area() const { return m_pDlg->m_pDlgShow; }
    bool SetCount(int nCount) { return Area()->GetPlayWndNum() == nCount || Area()->ChangePlayWndNum(nCount); }
    bool ActiveInSelected(const char* pszFixture, bool bPause);
    QAction* SizeAction(const QString& strName) const;
    template <class T>
    T* BarChild(const char* pszName) const
    {
        return Dlg()->m_pPlayListSearchBar->findChild<T*>(QString::fromLatin1(pszName));
    }
    bool AddEntries(const QStringList& listNames);
    int ShownEntries() const;

    std::unique_ptr<CZentravoDlg> m_pDlg;
    QTemporaryDir m_home;
};

void TstZentravoLayout::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY2(UsePrivateHome(m_home.path()), "the test program's folder must be its own and writable");
    QVERIFY(QFile::exists(Fixture("h264_704x576.mp4")));
}

void TstZentravoLayout::init()
{
    m_pDlg = NewEnglishWindow<CZentravoDlg>();
    QVERIFY(m_pDlg);
    m_pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg.get()));
}

void TstZentravoLayout::cleanup()
{
    m_pDlg.reset();
    CLanguageParser::DeleteInstance();
    QFile::remove(GlobalConfigPath());
    QFile::remove(PlayerConfigPath());
}

// The recording playing in the selected pane, or paused, once its picture size is known.
bool TstZentravoLayout::ActiveInSelected(const char* pszFixture, bool bPause)
{
    const int nSel = Area()->GetSelWndIndex();
    return OpenAndPlay(Area(), nSel, Fixture(pszFixture)) && (!bPause || Area()->Pause())
           && Area()->GetPlayStateByWndIndex(nSel) == (bPause ? PLAY_STATE_PAUSED : PLAY_STATE_PLAYING);
}

QAction* TstZentravoLayout::SizeAction(const QString& strName) const
{
    if (strName == "double")
        return Dlg()->m_pActionDoubleSize;
    if (strName == "normal")
        return Dlg()->m_pActionNormalSize;
    if (strName == "half")
        return Dlg()->m_pActionHalfSize;
    return Dlg()->m_pActionQuarterSize;
}

bool TstZentravoLayout::AddEntries(const QStringList& listNames)
{
    for (const QString& strName : listNames) {
        OpenInfo info;
        info.nMediaType = MEDIA_TYPE_FILE;
        info.strFilePath = Fixture(strName.toUtf8().constData());
        if (!Dlg()->m_pPlaylist->AddFile(&info))
            return false;
    }
    return Dlg()->m_pPlaylist->count() == listNames.size();
}

int TstZentravoLayout::ShownEntries() const
{
    int n = 0;
    for (int i = 0; i < Dlg()->m_pPlaylist->count(); ++i)
        n += Dlg()->m_pPlaylist->item(i)->isHidden() ? 0 : 1;
    return n;
}

// The placement rule on a given available area: centred when the size fits, the whole area when
// it reaches both edges, else shrunk in proportion; counted from the area's own corner, so a
// second screen beside or left of the primary and a panel at the top keep the window on them.
void TstZentravoLayout::placeInArea_data()
{
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QRect>("expected");
    // 2x of 704 x 576 with dw 16, dh 170: taller than the area, W' = 1040 * 1424 / 1322 = 1120 (cut).
    QTest::newRow("2x 704x576, taller") << QSize(1424, 1322) << kTableArea << false << QRect(400, 0, 1120, 1040);
    // 1/4 of 352 x 288 is raised to the minimum size and centred.
    QTest::newRow("1/4 352x288, minimum") << QSize(914, 565) << kTableArea << false << QRect(503, 237, 914, 565);
    QTest::newRow("wider: H' = 1920 * 800 / 2000") << QSize(2000, 800) << kTableArea << false
                                                   << QRect(0, 136, 1920, 768);
    QTest::newRow("as wide as the area") << QSize(1920, 800) << kTableArea << false << QRect(0, 120, 1920, 800);
    QTest::newRow("as high as the area") << QSize(1000, 1040) << kTableArea << false << QRect(460, 0, 1000, 1040);
    QTest::newRow("reaches both edges") << QSize(1920, 1040) << kTableArea << true << kTableArea;
    QTest::newRow("beyond both edges") << QSize(2815, 1592) << kTableArea << true << kTableArea;
    const QRect rcRight(1920, 0, 1280, 1024);
    QTest::newRow("second screen, fits") << QSize(914, 565) << rcRight << false << QRect(2103, 229, 914, 565);
    QTest::newRow("second screen, taller") << QSize(1000, 1300) << rcRight << false << QRect(2166, 0, 787, 1024);
    QTest::newRow("second screen, whole") << QSize(1424, 1322) << rcRight << true << rcRight;
    const QRect rcLeft(-1280, -200, 1280, 1024);
    QTest::newRow("screen left of and above the primary") << QSize(1000, 1300) << rcLeft << false
                                                          << QRect(-1034, -200, 787, 1024);
    const QRect rcPanel(0, 40, 1920, 1040);
    QTest::newRow("panel at the top") << QSize(1424, 1322) << rcPanel << false << QRect(400, 40, 1120, 1040);
    QTest::newRow("panel at the top, centred") << QSize(914, 565) << rcPanel << false << QRect(503, 277, 914, 565);
}

void TstZentravoLayout::placeInArea()
{
    QFETCH(QSize, wanted);
    QFETCH(QRect, area);
    QFETCH(bool, whole);
    QFETCH(QRect, expected);
    QCOMPARE(CWindowPlacement::NeedsWholeArea(wanted, area), whole);
    const QRect rc = CWindowPlacement::PlaceInArea(wanted, area);
    QCOMPARE(rc, expected);
    QVERIFY(area.contains(rc));
}

// The layout menu's four actions reach the pane count through the action group; single-window
// mode is left first, also when the count stays.
void TstZentravoLayout::layoutActions_data()
{
    QTest::addColumn<int>("startCount");
    QTest::addColumn<bool>("startSingle");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("count");
    QTest::newRow("1 from 4") << 4 << false << 1 << 1;
    QTest::newRow("4 from 1") << 1 << false << 4 << 4;
    QTest::newRow("9 from single-window mode") << 4 << true << 9 << 9;
    QTest::newRow("16 from 9") << 9 << false << 16 << 16;
    QTest::newRow("4 again in single-window mode") << 4 << true << 4 << 4;
    QTest::newRow("1 again") << 1 << false << 1 << 1;
}

void TstZentravoLayout::layoutActions()
{
    QFETCH(int, startCount);
    QFETCH(bool, startSingle);
    QFETCH(int, action);
    QFETCH(int, count);
    CZentravoDlg* d = Dlg();
    QVERIFY(SetCount(startCount));
    if (startSingle)
        QVERIFY(Area()->SwitchSingleWndMode());
    QCOMPARE(Area()->IsSingleWndMode(), startSingle);
    const QMap<int, QAction*> actions{{1, d->m_pActionLayout1}, {4, d->m_pActionLayout4}, {9, d->m_pActionLayout9},
                                      {16, d->m_pActionLayout16}};
    CDebugLines lines;
    actions[action]->trigger();
    QCOMPARE(Area()->GetPlayWndNum(), count);
    QVERIFY(!Area()->IsSingleWndMode());
    QCOMPARE(lines.CountContaining("CZentravoDlg::"), 0);
    // An action of another group changes nothing.
    QVERIFY(!d->On_SwitchLayoutMode(d->m_pActionDoubleSize));
    QVERIFY(!d->On_SwitchLayoutMode(nullptr));
    QCOMPARE(Area()->GetPlayWndNum(), count);
}

// Idle, with four panes laid out, in full screen and for an action of another group the window
// keeps its size and the pane its mode; single-window mode over four panes sizes as one pane does.
void TstZentravoLayout::windowSizeRefusals()
{
    CZentravoDlg* d = Dlg();
    const QRect rcBefore = d->geometry();
    int nMode = -1;
    for (const QString strAction : {"double", "normal", "half", "quarter"})
        QVERIFY2(!d->On_SwitchPlayWndPrecentMode(SizeAction(strAction)), qPrintable(strAction));
    QVERIFY(SetCount(4));
    QVERIFY(ActiveInSelected("h264_704x576.mp4", true));
    for (const QString strAction : {"double", "normal", "half", "quarter"}) {
        SizeAction(strAction)->trigger();   // through the action group
        QVERIFY2(!d->On_SwitchPlayWndPrecentMode(SizeAction(strAction)), qPrintable(strAction));
    }
    QCOMPARE(d->geometry(), rcBefore);
    QVERIFY(Area()->GetPlayWndPrecentMode(0, &nMode));
    QCOMPARE(nMode, int(PLAY_WND_PRECENT_NONE));
    QVERIFY(Area()->SwitchSingleWndMode());
    // In full screen the play area is no part of the window's frame; the actions stay reachable
    // from the play-window menu there.
    d->m_bFullScreen = true;
    QVERIFY(!d->On_SwitchPlayWndPrecentMode(d->m_pActionHalfSize));
    d->m_bFullScreen = false;
    QCOMPARE(d->geometry(), rcBefore);
    QVERIFY(Area()->GetPlayWndPrecentMode(0, &nMode));
    QCOMPARE(nMode, int(PLAY_WND_PRECENT_NONE));
    QVERIFY(!d->On_SwitchPlayWndPrecentMode(d->m_pActionLayout1));
    QVERIFY(!d->On_SwitchPlayWndPrecentMode(nullptr));
    QVERIFY(d->On_SwitchPlayWndPrecentMode(d->m_pActionHalfSize));
    QVERIFY(Area()->GetPlayWndPrecentMode(0, &nMode));
    QCOMPARE(nMode, int(PLAY_WND_PRECENT_HALF));
    // A stopped pane is not active.
    QVERIFY(Area()->StopByWndIndex(0));
    QVERIFY(!d->On_SwitchPlayWndPrecentMode(d->m_pActionDoubleSize));
    QVERIFY(Area()->GetPlayWndPrecentMode(0, &nMode));
    QCOMPARE(nMode, int(PLAY_WND_PRECENT_HALF));
}

// The 704 x 576 recording paused in the only pane. The window's frame around the play area is
// dw = 250 + 1 + 4 = 255 and dh = 35 + 1 + 35 + 1 + 1 + 75 + 4 = 152 with the playlist shown,
// dw = 4 without it. Needs the 1920 x 1040 screen of layout_screens.sh.
void TstZentravoLayout::windowSizeByPicture_data()
{
    QTest::addColumn<bool>("playlist");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<QSize>("display");
    // 255 + 1408 = 1663 x 152 + 1152 = 1304: taller, W' = 1040 * 1663 / 1304 = 1326 (cut). The
    // pane of 1075 x 892 then shows the picture as large as it fits.
    QTest::newRow("2x") << true << "double" << int(PLAY_WND_PRECENT_DOUBLE) << QRect(297, 0, 1326, 1040)
                        << QSize(1076, 880);
    // 4 + 1408 = 1412 x 1304: W' = 1040 * 1412 / 1304 = 1126.
    QTest::newRow("2x, playlist hidden") << false << "double" << int(PLAY_WND_PRECENT_DOUBLE)
                                         << QRect(397, 0, 1126, 1040) << QSize(1091, 893);
    // The picture at its own size, in a pane just large enough.
    QTest::newRow("1x") << true << "normal" << int(PLAY_WND_PRECENT_ORIGINAL) << QRect(480, 156, 959, 728)
                        << QSize(704, 576);
    // 4 + 704 = 708 is raised to 914.
    QTest::newRow("1x, playlist hidden") << false << "normal" << int(PLAY_WND_PRECENT_ORIGINAL)
                                         << QRect(503, 156, 914, 728) << QSize(704, 576);
    // 607 x 440 and 431 x 296 are raised to 914 x 565.
    QTest::newRow("1/2") << true << "half" << int(PLAY_WND_PRECENT_HALF) << QRect(503, 237, 914, 565)
                         << QSize(352, 288);
    QTest::newRow("1/4") << true << "quarter" << int(PLAY_WND_PRECENT_QUARTER) << QRect(503, 237, 914, 565)
                         << QSize(176, 144);
}

void TstZentravoLayout::windowSizeByPicture()
{
    QFETCH(bool, playlist);
    QFETCH(QString, action);
    QFETCH(int, mode);
    QFETCH(QRect, expected);
    QFETCH(QSize, display);
    CZentravoDlg* d = Dlg();
    if (CWindowPlacement::AvailableArea(d) != kTableArea)
        QSKIP("needs a screen of 1920 x 1040: run by layout_screens.sh");
    if (!playlist)
        QVERIFY(d->On_ShowHidePlaylist());
    QVERIFY(ActiveInSelected("h264_704x576.mp4", true));
    QTRY_COMPARE(d->width() - Area()->width() + 4, playlist ? 255 : 4);
    QCOMPARE(d->height() - Area()->height() + 4, 152);
    SizeAction(action)->trigger();
    QTRY_COMPARE(d->geometry(), expected);
    QVERIFY(!d->m_bMaximized);
    int nMode = -1;
    QVERIFY(Area()->GetPlayWndPrecentMode(0, &nMode));
    QCOMPARE(nMode, mode);
    CPlayWnd* pPane = Wnd(Area(), 0);
    QVERIFY(pPane && pPane->GetDisplayWnd());
    QCOMPARE(pPane->size(), Area()->size());
    QCOMPARE(pPane->GetDisplayWnd()->size(), display);
}

// A picture that needs more than the whole area maximises the window; the next size restores it
// first; a playing pane sizes as a paused one does. The window on a second screen is placed and maximised on that screen's area.
void TstZentravoLayout::windowSizeOnOwnScreen()
{
    CZentravoDlg* d = Dlg();
    if (CWindowPlacement::AvailableArea(d) != kTableArea)
        QSKIP("needs a screen of 1920 x 1040: run by layout_screens.sh");
    QVERIFY(ActiveInSelected("long_gop250_720p.mp4", false));
    // 255 + 2560 x 152 + 1440 reaches both edges.
    QVERIFY(d->On_SwitchPlayWndPrecentMode(d->m_pActionDoubleSize));
    QVERIFY(d->m_bMaximized);
    QTRY_COMPARE(d->geometry(), kTableArea);
    QVERIFY(d->On_SwitchPlayWndPrecentMode(d->m_pActionNormalSize));
    QVERIFY(!d->m_bMaximized);
    QTRY_COMPARE(d->geometry(), QRect(192, 84, 1535, 872));
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("one screen only");
    QScreen* pSecond = screens[1];
    QCOMPARE(pSecond->availableGeometry().size(), QSize(1280, 1024));
    d->windowHandle()->setScreen(pSecond);
    QTRY_COMPARE(d->screen(), pSecond);
    // Another X screen takes a new native window, shown anew.
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QPoint ptOrigin = pSecond->availableGeometry().topLeft();
    QVERIFY(d->On_SwitchPlayWndPrecentMode(d->m_pActionHalfSize));
    // 255 + 640 x 152 + 360 is raised to 914 x 565 and centred on 1280 x 1024.
    QTRY_COMPARE(d->geometry(), QRect(ptOrigin + QPoint(183, 229), QSize(914, 565)));
    QVERIFY(d->On_SwitchPlayWndPrecentMode(d->m_pActionNormalSize));
    // 1535 x 872 is wider than 1280: H' = 1280 * 872 / 1535 = 727, centred down.
    QTRY_COMPARE(d->geometry(), QRect(ptOrigin + QPoint(0, 148), QSize(1280, 727)));
    QVERIFY(d->On_ShowMaximized());
    QTRY_COMPARE(d->geometry(), pSecond->availableGeometry());
}

// Synchronised playback's progress hangs below the window: maximising during it leaves that room,
// starting it while maximised maximises again with the room, and ending it gives the room back.
void TstZentravoLayout::maximisedLeavesRoomForSyncProgress()
{
    CZentravoDlg* d = Dlg();
    if (CWindowPlacement::AvailableArea(d) != kTableArea)
        QSKIP("needs a screen of 1920 x 1040: run by layout_screens.sh");
    QVERIFY(OpenAndPlay(Area(), 0, Fixture("sync_a.mp4")));
    QVERIFY(OpenAndPlay(Area(), 1, Fixture("sync_b.mp4")));
    const QRect rcRoomy(kTableArea.topLeft(), QSize(kTableArea.width(), kTableArea.height() - SyncPlayProgressDlg::DIALOG_HEIGHT));
    QVERIFY(d->On_ShowMaximized());
    QTRY_COMPARE(d->geometry(), kTableArea);
    QVERIFY(d->On_SyncPlay());
    QVERIFY(d->m_bMaximized);
    QTRY_COMPARE(d->geometry(), rcRoomy);
    QTRY_COMPARE(d->m_pSyncPlayProgressDlg->geometry(),
                 QRect(QPoint(0, rcRoomy.bottom() + 1), QSize(kTableArea.width(), SyncPlayProgressDlg::DIALOG_HEIGHT)));
    // Restored and maximised again during synchronised playback: the same room.
    QVERIFY(d->On_ShowMaximized());
    QVERIFY(!d->m_bMaximized);
    QVERIFY(d->On_ShowMaximized());
    QTRY_COMPARE(d->geometry(), rcRoomy);
    QVERIFY(d->On_SyncPlay());
    QVERIFY(!d->IsSyncPlay());
    QTRY_COMPARE(d->geometry(), kTableArea);
    QVERIFY(!d->m_pSyncPlayProgressDlg->isVisible());
}

// The button shows the bar and marks itself; the line under the tool bar is dark with the part
// under the button in the bar's colour, and all dark again once the bar is hidden.
void TstZentravoLayout::searchBarToggle()
{
    CZentravoDlg* d = Dlg();
    QVERIFY(d->m_pPlayListSearchBar->isHidden());
    QCOMPARE(d->m_pPlayListSearchBar->objectName(), QString("PlayListSearchBar"));
    QCOMPARE(d->m_pPlayListSearchBar->parentWidget(), d->m_pPlaylistCtrlContainer);
    QVERIFY(!d->m_pBtnSearch->IsSelected());
    const QColor dark(19, 22, 24), bar(82, 99, 107);
    for (int nPress = 1; nPress <= 4; ++nPress) {
        CDebugLines lines;
        d->m_pBtnSearch->click();
        const bool bShown = nPress % 2 == 1;
        QCOMPARE(d->m_pPlayListSearchBar->isVisible(), bShown);
        QCOMPARE(d->m_pBtnSearch->IsSelected(), bShown);
        QCOMPARE(lines.CountContaining("CZentravoDlg::"), 0);
        const QImage img = d->m_pLabelListBottomBorder->pixmap(Qt::ReturnByValue).toImage();
        const int nWidth = d->m_pLabelListBottomBorder->width();
        QCOMPARE(nWidth, 250);
        QCOMPARE(img.size(), QSize(nWidth, 1));
        // The bar lies under the line, the playlist under the bar, all 250 wide.
        if (bShown) {
            QTRY_COMPARE(d->m_pPlayListSearchBar->geometry(), QRect(0, 37, 250, 71));
            QCOMPARE(d->m_pPlaylist->y(), 37 + 71);
        } else {
            QTRY_COMPARE(d->m_pPlaylist->y(), 37);
        }
        const int nSplit = nWidth - d->m_pBtnSearch->width() + 1;
        QCOMPARE(d->m_pBtnSearch->width(), 48);
        for (int x : {0, nSplit - 1, nSplit, nWidth - 1}) {
            const QColor expected = bShown && x >= nSplit ? bar : dark;
            QVERIFY2(img.pixelColor(x, 0) == expected, qPrintable(QString("press %1, x %2").arg(nPress).arg(x)));
        }
    }
}

// The bar's searches reach the real playlist; switching tabs and hiding the bar show every entry.
void TstZentravoLayout::searchBarFiltersPlaylist()
{
    CZentravoDlg* d = Dlg();
    QVERIFY(AddEntries({"h264_704x576.mp4", "h264_aac_ct.mp4", "sync_a.mp4", "sync_b.mp4"}));
    QVERIFY(d->On_ShowSearchBar());
    QLineEdit* pEdit = BarChild<QLineEdit>("m_pEditSearchName");
    CSkinButton* pSearchName = BarChild<CSkinButton>("m_pBtnSearchName");
    QVERIFY(pEdit && pSearchName);
    pEdit->setText("sync");
    pSearchName->click();
    QCOMPARE(ShownEntries(), 2);
    QVERIFY(d->m_pPlaylist->item(2)->isHidden() == false && d->m_pPlaylist->item(0)->isHidden());
    // Hiding the bar with the filter active shows every entry again.
    QVERIFY(d->On_ShowSearchBar());
    QVERIFY(d->m_pPlayListSearchBar->isHidden());
    QCOMPARE(ShownEntries(), 4);
    // Shown again, the filter of the last search is gone; the time tab shows all entries again.
    QVERIFY(d->On_ShowSearchBar());
    QCOMPARE(ShownEntries(), 4);
    pEdit->setText("704");
    pSearchName->click();
    QCOMPARE(ShownEntries(), 1);
    BarChild<CSkinButton>("m_pBtnShowTimeBar")->click();
    QCOMPARE(ShownEntries(), 4);
    // No recording covers a time in 1999.
    QDateTimeEdit* pTime = BarChild<QDateTimeEdit>("m_pSearchTimeEdit");
    QVERIFY(pTime);
    pTime->setDateTime(QDateTime(QDate(1999, 1, 1), QTime(0, 0, 0)));
    BarChild<CSkinButton>("m_pBtnSearchTime")->click();
    QCOMPARE(ShownEntries(), 0);
    QVERIFY(d->On_ShowSearchBar());
    QCOMPARE(ShownEntries(), 4);
}

// Return in the window runs the search of the bar shown, and nothing while the bar is hidden.
void TstZentravoLayout::searchByReturnKey()
{
    CZentravoDlg* d = Dlg();
    QVERIFY(AddEntries({"h264_704x576.mp4", "h264_aac_ct.mp4", "sync_a.mp4"}));
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    QVERIFY(d->On_ShowSearchBar());
    BarChild<QLineEdit>("m_pEditSearchName")->setText("aac");
    // A shortcut clicks its button a moment later.
    QTest::keyClick(d, Qt::Key_Return);
    QTRY_COMPARE(ShownEntries(), 1);
    QVERIFY(d->On_ShowSearchBar());
    QCOMPARE(ShownEntries(), 3);
    QVERIFY(d->On_ShowSearchBar());
    BarChild<QLineEdit>("m_pEditSearchName")->setText("sync");
    QVERIFY(d->On_ShowSearchBar());
    QTest::keyClick(d, Qt::Key_Return);
    QTest::qWait(300);
    QCOMPARE(ShownEntries(), 3);
}

// A language switch reaches the bar too.
void TstZentravoLayout::searchBarFollowsLanguage()
{
    const auto texts = ReadLanguageTable().value("IDS_Global_Search");
    QVERIFY(!texts.first.isEmpty() && !texts.second.isEmpty() && texts.first != texts.second);
    CSkinButton* pSearchName = BarChild<CSkinButton>("m_pBtnSearchName");
    QVERIFY(pSearchName);
    QCOMPARE(pSearchName->toolTip(), texts.first);
    QVERIFY(Dlg()->On_ChangeLanguageCN_EN());
    QCOMPARE(pSearchName->toolTip(), texts.second);
}

// The window with the search bar shown over a playlist of four, in English and in Chinese, for a
// person to look at; only under layout_screens.sh.
void TstZentravoLayout::screenshotsUnderX()
{
    const QString strDir = qEnvironmentVariable("ZEN_LAYOUT_SCREENSHOT_DIR");
    if (strDir.isEmpty())
        QSKIP("only under layout_screens.sh");
    CZentravoDlg* d = Dlg();
    d->setGeometry(QRect(0, 0, 1160, 660));
    QVERIFY(AddEntries({"h264_704x576.mp4", "h264_aac_ct.mp4", "sync_a.mp4", "sync_b.mp4"}));
    QVERIFY(d->On_ShowSearchBar());
    QScreen* pScreen = QGuiApplication::primaryScreen();
    for (int nLanguage : {2, 1}) {
        if (nLanguage == 1) {
            d->On_ChangeLanguageCN_EN();
            BarChild<CSkinButton>("m_pBtnShowTimeBar")->click();
        }
        QTest::qWait(1500);   // the thumbnails come from the worker
        const QPixmap pix = pScreen->grabWindow(0, 0, 0, d->width(), d->height());
        QVERIFY(pix.save(strDir + "/search_bar_" + (nLanguage == 2 ? "en" : "zh") + ".png"));
    }
}

QTEST_MAIN(TstZentravoLayout)
#include "tst_zentravolayout.moc"
