// The playback commands, the play modes and the player timer of the main window, and opening
// files, folders and encrypted recordings, on the real window, play area and fixtures.
#include "MainWndTestSupport.h"
#include "PlayAreaTestSupport.h"
#include "ModalHelpers.h"
#include "RtspPeer.h"

#include "CustomPlayerSlider.h"
#include "DlgShow.h"
#include "GetDecryptKeyDlg.h"
#include "InputURLDlg.h"
#include "LanguageParser.h"
#include "PlayWnd.h"
#include "Playlist.h"
#include "PlaylistItem.h"
#include "SkinButton.h"
#include "SliderTips.h"
#include "StyledWidgets.h"
#include "TextLabel.h"
#include "ZentravoDlg.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TstPlayCmds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void timerValues_data();
    void timerValues();
    void sliderFrame_data();
    void sliderFrame();
    void timerShowsSelectedWindow();
    void timeTipFromPlaylistRange();
    void playModes_data();
    void playModes();
    void controlBarCommands();
    void abRepeat();
    void openFilesThroughChooser();
    void openFolderTakesFilesOnly();
    void openFailures_data();
    void openFailures();
    void encryptedKey_data();
    void encryptedKey();
    void resumeSavedPosition();
    void openAddress();
    void enterKeyForSelection();
    void filesGoToTheirWindows();

private:
    CZentravoDlg* Dlg() { return m_pDlg.get(); }
    CDlgShow* Area() { return m_pDlg->m_pDlgShow; }
    bool WaitPicture(int nIndex = 0);
    Item_FileInfo Entry(const QString& strPath);

    std::unique_ptr<CZentravoDlg> m_pDlg;
    QTemporaryDir m_home;
    QTemporaryDir m_media;
};

void TstPlayCmds::initTestCase()
{
    QVERIFY(m_home.isValid() && m_media.isValid());
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    QVERIFY2(OwnConfigFolder(), "the test program's folder must be its own and writable");
    for (const char* psz : {"one_second.mp4", "h264_gop50.mp4", "garbage.mp4", "h264_aac_cenc.mp4"})
        QVERIFY2(QFile::exists(Fixture(psz)), psz);
    // Two distinct one-second recordings and a folder with a sub-folder, a hidden file and a link.
    QVERIFY(QFile::copy(Fixture("one_second.mp4"), m_media.path() + "/a.mp4"));
    QVERIFY(QFile::copy(Fixture("one_second.mp4"), m_media.path() + "/b.mp4"));
    QVERIFY(QDir(m_media.path()).mkpath("tree/sub"));
    QVERIFY(QFile::copy(Fixture("one_second.mp4"), m_media.path() + "/tree/top.mp4"));
    QVERIFY(QFile::copy(Fixture("one_second.mp4"), m_media.path() + "/tree/sub/.hidden.mp4"));
    QVERIFY(QFile::link(Fixture("one_second.mp4"), m_media.path() + "/tree/link.mp4"));
}

void TstPlayCmds::init()
{
    QFile::remove(PlayerConfigPath());
    QVERIFY(WriteGlobalLanguage(LANGUAGE_TYPE_ENGLISH));
    m_pDlg.reset(new CZentravoDlg(nullptr));
    QVERIFY(m_pDlg->Init());
    QVERIFY(m_pDlg->m_pPlaylist);
    m_pDlg->m_fnChooseFiles = [](const CFileChoice&) { return QStringList(); };
    m_pDlg->m_fnChooseFolder = [](QWidget*, const QString&) { return QString(); };
    m_pDlg->resize(1160, 660);
    m_pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg.get()));
}

void TstPlayCmds::cleanup()
{
    m_pDlg.reset();
    CLanguageParser::DeleteInstance();
    QFile::remove(GlobalConfigPath());
    QFile::remove(PlayerConfigPath());
}

bool TstPlayCmds::WaitPicture(int nIndex)
{
    return QTest::qWaitFor(
        [&]() { return Area()->GetPlayStateByWndIndex(nIndex) == PLAY_STATE_PLAYING && Area()->GetFileTotalFrames() > 0; },
        8000);
}

Item_FileInfo TstPlayCmds::Entry(const QString& strPath)
{
    Item_FileInfo st;
    CPlaylist* pList = Dlg()->m_pPlaylist;
    if (CPlaylistItem* pWidget = pList->ItemWidget(pList->FindItemByFilePath(strPath)))
        pWidget->GetFileInfo(&st);
    return st;
}

void TstPlayCmds::timerValues_data()
{
    QTest::addColumn<uint>("fileTime");
    QTest::addColumn<uint>("played");
    QTest::addColumn<uint>("frames");
    QTest::addColumn<uint>("current");
    QTest::addColumn<uint>("shownPlayed");
    QTest::addColumn<uint>("shownFrame");
    QTest::addColumn<uint>("slider");
    QTest::newRow("two hours, half played") << 7200u << 3600u << 180000u << 90000u << 3600u << 90000u << 32767u;
    QTest::newRow("no length, last frame") << 0u << 0u << 1000u << 999u << 0u << 999u << 65535u;
    QTest::newRow("no length, one frame") << 0u << 0u << 1u << 0u << 0u << 0u << 0u;
    QTest::newRow("frame unknown") << 100u << 50u << 2500u << uint(-1) << 0u << 0u << 32767u;
    QTest::newRow("played past the end") << 10u << 11u << 250u << 249u << 0u << 249u << 0u;
    QTest::newRow("no frames") << 10u << 5u << 0u << 3u << 0u << 0u << 0u;
    QTest::newRow("no overflow") << 4000000000u << 3000000000u << 5u << 1u << 3000000000u << 1u << 49151u;
}

void TstPlayCmds::timerValues()
{
    QFETCH(uint, fileTime);
    QFETCH(uint, played);
    QFETCH(uint, frames);
    QFETCH(uint, current);
    const CPlayerTimerValues v = CZentravoDlg::TimerValues(fileTime, played, frames, current);
    QTEST(v.nShownPlayedTime, "shownPlayed");
    QTEST(v.nCurrentFrame, "shownFrame");
    QTEST(v.nSliderValue, "slider");
}

void TstPlayCmds::sliderFrame_data()
{
    QTest::addColumn<uint>("frames");
    QTest::addColumn<int>("pos");
    QTest::addColumn<uint>("frame");
    QTest::newRow("left end") << 100u << 0 << 0u;
    QTest::newRow("middle") << 100u << 32768 << 50u;
    QTest::newRow("right end is the last frame") << 100u << 65535 << 99u;
    QTest::newRow("one frame") << 1u << 65535 << 0u;
    QTest::newRow("no frames") << 0u << 65535 << 0u;
}

void TstPlayCmds::sliderFrame()
{
    QFETCH(uint, frames);
    QFETCH(int, pos);
    QTEST(CZentravoDlg::SliderFrame(frames, pos), "frame");
}

// The timer's labels and slider follow the real window; idle they are reset.
void TstPlayCmds::timerShowsSelectedWindow()
{
    CZentravoDlg* d = Dlg();
    QVERIFY(d->On_PlayerTimer());
    QCOMPARE(d->m_pLabelPlayedTime->text(), QString("00:00:00"));
    QCOMPARE(d->m_pLabelFrameNum->text(), QString());
    QVERIFY(d->AddFilesAndOpen({Fixture("h264_gop50.mp4")}));
    QVERIFY(WaitPicture());
    QVERIFY(d->m_pPlayerTimer && d->m_pPlayerTimer->isActive());
    QCOMPARE(d->m_pPlayerTimer->interval(), 500);
    QVERIFY(Area()->PlayOrPause());
    QTRY_COMPARE(Area()->GetPlayState(), int(PLAY_STATE_PAUSED));
    QVERIFY(d->m_pLabelFrameNum->text().endsWith(QStringLiteral("/%1").arg(Area()->GetFileTotalFrames())));
    QCOMPARE(d->m_pLabelFileName->text(), QString("h264_gop50.mp4"));
    QCOMPARE(d->m_pLabelFileName->toolTip(), QString("h264_gop50.mp4"));
    QCOMPARE(d->m_pLabelTotalTime->text(), QStringLiteral("00:00:%1").arg(Area()->GetFileTime(), 2, 10, QLatin1Char('0')));
    // Seeking from the slider's right end lands on the last frame.
    QVERIFY(d->On_SetPlayProgress(65535));
    QTRY_COMPARE(Area()->GetCurrentFrameNum(), Area()->GetFileTotalFrames() - 1);
    QVERIFY(d->On_PlayerTimer());
    QCOMPARE(d->m_pLabelFrameNum->text(),
             QStringLiteral("%1/%2").arg(Area()->GetFileTotalFrames() - 1).arg(Area()->GetFileTotalFrames()));
    const CPlayerTimerValues v = CZentravoDlg::TimerValues(Area()->GetFileTime(), Area()->GetPlayedTime(),
                                                           Area()->GetFileTotalFrames(), Area()->GetCurrentFrameNum());
    QCOMPARE(d->m_pPlayProgressSlider->GetValue(), int(v.nSliderValue));
    QVERIFY(v.nSliderValue > 50000);
    // Stopped: idle texts.
    QVERIFY(d->On_Stop());
    QCOMPARE(Area()->GetPlayState(), int(PLAY_STATE_STOPPED));
    QVERIFY(d->On_PlayerTimer());
    QCOMPARE(d->m_pLabelFileName->text(), QString());
    QCOMPARE(d->m_pPlayProgressSlider->GetValue(), 0);
    QVERIFY(!d->On_SetPlayProgress(100));
}

// Hovering the progress bar of a recording with a creation time shows the recorded date and time
// at that point of the range the playlist analysed; a plain move hides the tip; without a range
// (no creation time) nothing shows.
void TstPlayCmds::timeTipFromPlaylistRange()
{
    CZentravoDlg* d = Dlg();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    CustomPlayerSlider* pSlider = d->m_pPlayProgressSlider;
    SliderTips* pTip = d->m_pSliderTips;
    QVERIFY(d->AddFilesAndOpen({Fixture("sync_a.mp4")}));
    QVERIFY(WaitPicture());
    FILE_INFO_SYNC stRange{};
    QTRY_VERIFY_WITH_TIMEOUT(d->m_pPlaylist->GetFileTimeRange(Fixture("sync_a.mp4"), &stRange), 8000);
    const QPoint ptMouse = pSlider->mapToGlobal(QPoint(pSlider->width() / 2, 2));
    emit pSlider->Sig_MouseMoveValue(true, ptMouse, 0);
    QVERIFY(pTip->isVisible());
    QCOMPARE(pTip->GetTipText(), QString("2026/05/17 08:00:00"));
    QCOMPARE(pTip->x(), ptMouse.x() - pTip->width() / 2);
    emit pSlider->Sig_MouseMoveValue(true, ptMouse, 65535);
    const QString strEnd = pTip->GetTipText();
    QVERIFY2(strEnd.startsWith("2026/05/17 08:00:1"), qPrintable(strEnd));
    emit pSlider->Sig_MouseMoveValue(false, ptMouse, 100);
    QVERIFY(!pTip->isVisible());

    QVERIFY(d->AddFilesAndOpen({Fixture("h264_noaudio.mp4")}));
    QVERIFY(WaitPicture());
    QTest::qWait(300);   // the analysis of the new entry finds no creation time
    QVERIFY(!d->m_pPlaylist->GetFileTimeRange(Fixture("h264_noaudio.mp4"), &stRange));
    emit pSlider->Sig_MouseMoveValue(true, ptMouse, 30000);
    QVERIFY(!pTip->isVisible());
}

// Two one-second recordings in the list, the first played to its end in each mode.
void TstPlayCmds::playModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("endState");
    QTest::addColumn<QString>("endPath");
    QTest::newRow("single") << int(PLAY_MODE_SINGLE_PLAY) << "a.mp4" << int(PLAY_STATE_STOPPED) << "a.mp4";
    QTest::newRow("repeat one") << int(PLAY_MODE_SINGLE_REPEAT) << "a.mp4" << int(PLAY_STATE_PLAYING) << "a.mp4";
    QTest::newRow("list, next") << int(PLAY_MODE_LIST_PLAY) << "a.mp4" << int(PLAY_STATE_PLAYING) << "b.mp4";
    QTest::newRow("list, last") << int(PLAY_MODE_LIST_PLAY) << "b.mp4" << int(PLAY_STATE_STOPPED) << "b.mp4";
    QTest::newRow("list repeat, wraps") << int(PLAY_MODE_LIST_REPEAT) << "b.mp4" << int(PLAY_STATE_PLAYING) << "a.mp4";
}

void TstPlayCmds::playModes()
{
    QFETCH(int, mode);
    QFETCH(QString, start);
    QFETCH(int, endState);
    QFETCH(QString, endPath);
    CZentravoDlg* d = Dlg();
    const QString strA = m_media.path() + "/a.mp4", strB = m_media.path() + "/b.mp4";
    for (const QString& strPath : {strA, strB}) {
        OpenInfo info;
        info.strFilePath = strPath;
        QVERIFY(d->m_pPlaylist->AddFile(&info));
    }
    d->m_nPlayMode = mode;
    QSignalSpy spyEnd(Area(), SIGNAL(Sig_FileEnd(int)));
    QVERIFY(d->AddFilesAndOpen({m_media.path() + "/" + start}));
    QVERIFY(WaitPicture());
    QVERIFY(spyEnd.wait(6000));
    const QString strEnd = m_media.path() + "/" + endPath;
    QTRY_COMPARE(Area()->GetFilePathByWndIndex(0), strEnd);
    QTRY_COMPARE(Area()->GetPlayStateByWndIndex(0), endState);
    if (endState == PLAY_STATE_PLAYING)
        QVERIFY(WaitPicture());
}

// The commands act on the selected window: steps, speeds, reverse, jumps, sound and stop.
void TstPlayCmds::controlBarCommands()
{
    CZentravoDlg* d = Dlg();
    QVERIFY(d->AddFilesAndOpen({Fixture("h264_gop50.mp4")}));
    QVERIFY(WaitPicture());
    d->m_pBtnPlayOrPause->click();
    QTRY_COMPARE(Area()->GetPlayState(), int(PLAY_STATE_PAUSED));
    QVERIFY(d->On_GoToBegin());
    QTRY_COMPARE(Area()->GetCurrentFrameNum(), 0u);
    QVERIFY(d->On_FrameForward());
    QTRY_COMPARE(Area()->GetCurrentFrameNum(), 1u);
    QVERIFY(d->On_FrameForward());
    QTRY_COMPARE(Area()->GetCurrentFrameNum(), 2u);
    QTRY_VERIFY(Area()->IsFileRefCreated());
    QVERIFY(d->On_FrameBackward());
    QTRY_COMPARE(Area()->GetCurrentFrameNum(), 1u);
    QVERIFY(d->On_Fast());
    QVERIFY(d->On_Fast());
    QCOMPARE(Area()->GetSpeedLevel(), 2);
    QVERIFY(d->On_RestoreCommonSpeed());
    QCOMPARE(Area()->GetSpeedLevel(), 0);
    QVERIFY(!d->On_RestoreCommonSpeed());
    QVERIFY(d->On_Slow());
    QCOMPARE(Area()->GetSpeedLevel(), -1);
    QVERIFY(d->On_RestoreCommonSpeed());
    QCOMPARE(Area()->GetSpeedLevel(), 0);
    QVERIFY(d->On_ReversePlay());
    QVERIFY(Area()->IsBackPlay());
    QVERIFY(d->On_ReversePlay());
    QVERIFY(!Area()->IsBackPlay());
    const bool bMute = d->m_bMute;
    QVERIFY(d->On_Mute());
    QCOMPARE(d->m_bMute, !bMute);
    QVERIFY(d->On_GoToEnd());
    QTRY_COMPARE(Area()->GetCurrentFrameNum(), Area()->GetFileTotalFrames() - 1);
    QVERIFY(d->On_PlayOrPause());
    QTRY_COMPARE(Area()->GetPlayState(), int(PLAY_STATE_PLAYING));
    d->m_pBtnStop->click();
    QTRY_COMPARE(Area()->GetPlayState(), int(PLAY_STATE_STOPPED));
    // Stopped: the jumps refuse; play starts the stopped window again.
    QVERIFY(!d->On_GoToBegin());
    QVERIFY(!d->On_FrameForward());
    QVERIFY(!d->On_Stop());
    d->m_pPlaylist->clearSelection();
    QVERIFY(d->On_PlayOrPause());
    QVERIFY(WaitPicture());
}

// The repeat command sets A at the current frame and B at the last; again it clears both.
void TstPlayCmds::abRepeat()
{
    CZentravoDlg* d = Dlg();
    QVERIFY(!d->On_SetPlayProgress(100));
    QVERIFY(d->AddFilesAndOpen({Fixture("h264_gop50.mp4")}));
    QVERIFY(WaitPicture());
    QVERIFY(Area()->PlayOrPause());
    QTRY_COMPARE(Area()->GetPlayState(), int(PLAY_STATE_PAUSED));
    QVERIFY(Area()->SetFramePos(25));
    QTRY_COMPARE(Area()->GetCurrentFrameNum(), 25u);
    const unsigned int nTotal = Area()->GetFileTotalFrames();
    QVERIFY(d->On_ABRepeat());
    bool bA = false, bB = false;
    unsigned int nA = 0, nB = 0;
    QVERIFY(Area()->GetRepeatA(&bA, &nA) && Area()->GetRepeatB(&bB, &nB));
    QVERIFY(bA && bB);
    QCOMPARE(nA, 25u);
    QCOMPARE(nB, nTotal - 1);
    CustomPlayerSlider* pSlider = d->m_pPlayProgressSlider;
    QVERIFY(pSlider->IsPointASet() && pSlider->IsPointBSet());
    QCOMPARE(pSlider->GetPointA(), unsigned(65535 * (25.0f / float(nTotal))));
    // A mark dragged past the other is not taken; one dragged inside is.
    QVERIFY(d->On_ChangeRepeatPointValue(true, 65535));
    QVERIFY(Area()->GetRepeatA(&bA, &nA));
    QCOMPARE(nA, 25u);
    QVERIFY(d->On_ChangeRepeatPointValue(true, 65535 / 10 * 2));
    QVERIFY(Area()->GetRepeatA(&bA, &nA));
    QCOMPARE(nA, unsigned(double(nTotal) * (65535 / 10 * 2) / 65535));
    QVERIFY(d->On_ABRepeat());
    bA = bB = true;
    Area()->GetRepeatA(&bA, &nA);
    Area()->GetRepeatB(&bB, &nB);
    QVERIFY(!bA && !bB);
    QVERIFY(!pSlider->IsPointASet() && !pSlider->IsPointBSet());
}

// Several files chosen: all listed, the first in the single window; the open button's folder
// follows the choice.
void TstPlayCmds::openFilesThroughChooser()
{
    CZentravoDlg* d = Dlg();
    const QStringList list{m_media.path() + "/a.mp4", m_media.path() + "/b.mp4", Fixture("h264_gop50.mp4")};
    QString strCaption;
    d->m_fnChooseFiles = [&](const CFileChoice& c) {
        strCaption = c.strCaption;
        return list;
    };
    d->m_pActionOpenFiles->trigger();
    QCOMPARE(strCaption, QString("Open File"));
    QCOMPARE(d->m_pPlaylist->count(), 3);
    QVERIFY(WaitPicture());
    QCOMPARE(Area()->GetFilePathByWndIndex(0), list[0]);
    QCOMPARE(QDir(d->m_strLastOpenFolder).canonicalPath(), QDir(m_media.path()).canonicalPath());
    // Add lists without opening; a path already listed is not added twice.
    d->m_fnChooseFiles = [&](const CFileChoice&) { return QStringList{list[1], m_media.path() + "/tree/top.mp4"}; };
    QVERIFY(d->On_AddFiles());
    QCOMPARE(d->m_pPlaylist->count(), 4);
    QCOMPARE(Area()->GetFilePathByWndIndex(0), list[0]);
    // Cancelled: nothing.
    d->m_fnChooseFiles = [](const CFileChoice&) { return QStringList(); };
    QVERIFY(!d->On_OpenFiles());
}

void TstPlayCmds::openFolderTakesFilesOnly()
{
    CZentravoDlg* d = Dlg();
    d->m_fnChooseFolder = [&](QWidget*, const QString&) { return m_media.path() + "/tree"; };
    QVERIFY(d->On_OpenFolder());
    QCOMPARE(d->m_pPlaylist->count(), 2);
    QVERIFY(d->m_pPlaylist->GetIndexByFilePath(m_media.path() + "/tree/top.mp4") >= 0);
    QVERIFY(d->m_pPlaylist->GetIndexByFilePath(m_media.path() + "/tree/sub/.hidden.mp4") >= 0);
    QVERIFY(d->m_pPlaylist->GetIndexByFilePath(m_media.path() + "/tree/link.mp4") < 0);
    d->m_fnChooseFolder = [&](QWidget*, const QString&) { return m_media.path() + "/nowhere"; };
    QVERIFY(!d->On_OpenFolder());
}

// A path that does not exist and a file that is no recording: listed, marked failed, nothing
// plays and the window says why.
void TstPlayCmds::openFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << m_media.path() + "/missing.mp4";
    QTest::newRow("garbage") << Fixture("garbage.mp4");
}

void TstPlayCmds::openFailures()
{
    QFETCH(QString, path);
    CZentravoDlg* d = Dlg();
    CBoxAnswerer answerer;
    QVERIFY(d->AddFilesAndOpen({path}));
    QCOMPARE(d->m_pPlaylist->count(), 1);
    QVERIFY(Entry(path).bFailed);
    QVERIFY(Area()->GetPlayStateByWndIndex(0) != PLAY_STATE_PLAYING);
    NonModalMessageBox* pBox = NonModalMessageBox::Instance();
    QVERIFY(pBox && pBox->isVisible());
    bool bSaid = false;
    for (QLabel* pLabel : pBox->findChildren<QLabel*>())
        bSaid = bSaid || pLabel->text().contains(QLatin1String("Failed to open the file."));
    QVERIFY(bSaid);
    pBox->hide();
}

// The encrypted fixture asks its key: the right key plays, a cancelled dialog lists the entry and
// opens nothing, a wrong key does not play a picture.
void TstPlayCmds::encryptedKey_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");   // empty: cancelled
    QTest::addColumn<bool>("plays");
    QTest::newRow("right key") << "h264_aac_cenc.mp4" << "zentravo-key-001" << true;
    QTest::newRow("wrong key") << "h264_aac_cenc.mp4" << "wrong-key" << false;
    QTest::newRow("no key") << "h264_aac_cenc.mp4" << "" << false;
    // Its analysis fails for want of a recorded time; the encryption it found still counts.
    QTest::newRow("no recorded time, right key") << "h264_cenc_shortkey.mp4" << "1234" << true;
    QTest::newRow("no recorded time, no key") << "h264_cenc_shortkey.mp4" << "" << false;
}

void TstPlayCmds::encryptedKey()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(bool, plays);
    CZentravoDlg* d = Dlg();
    CBoxAnswerer answerer;
    bool bAsked = false;
    WhenModal([&](QWidget* pModal) {
        auto* pDlg = qobject_cast<CGetDecryptKeyDlg*>(pModal);
        if (!pDlg) {
            QApplication::closeAllWindows();
            return;
        }
        bAsked = true;
        const QList<QLineEditEx*> fields = pDlg->findChildren<QLineEditEx*>();
        if (key.isEmpty() || fields.isEmpty()) {
            pDlg->reject();
            return;
        }
        fields.first()->setText(key);
        pDlg->On_OK();
    });
    const QString strPath = Fixture(file.toUtf8().constData());
    d->AddFilesAndOpen({strPath});
    QVERIFY(bAsked);
    QCOMPARE(d->m_pPlaylist->count(), 1);
    if (key.isEmpty()) {
        QCOMPARE(Area()->GetPlayStateByWndIndex(0), int(PLAY_STATE_CLOSED));
        return;
    }
    OpenInfo info;
    QVERIFY(d->m_pPlaylist->GetOpenInfoByIndex(0, &info));
    QCOMPARE(info.strDecryptKey, key);
    if (plays) {
        QVERIFY(WaitPicture());
        QCOMPARE(Area()->GetFilePathByWndIndex(0), strPath);
    } else {
        QTest::qWait(1500);
        PlayWndFileInfo fi;
        CPlayWnd* pWnd = Area()->findChild<CPlayWnd*>();
        QVERIFY(!(Area()->GetPlayStateByWndIndex(0) == PLAY_STATE_PLAYING && pWnd && pWnd->GetFileInfo(&fi)
                  && fi.nPicWidth > 0 && ShownPast(Area(), 5)));
    }
}

// A saved position resumes also for an entry the worker has not analysed yet.
void TstPlayCmds::resumeSavedPosition()
{
    CZentravoDlg* d = Dlg();
    d->m_stPlayerConfig.stPlayerCfg.stCommonCfg.bKeepPlayProgress = true;
    PlaylistItemCfg item;
    item.strFilePath = Fixture("h264_gop50.mp4");
    item.nFilePlayProgress = 6;
    d->m_stPlayerConfig.vecPlaylistFiles.push_back(item);
    QVERIFY(d->AddFilesAndOpen({item.strFilePath}));
    QVERIFY(WaitPicture());
    QTRY_VERIFY(Area()->GetPlayedTime() >= 6);
}

// An address typed into the dialog is listed and plays from the real RTSP server; its name and
// tool tip never show the user information.
void TstPlayCmds::openAddress()
{
    CRtspPeer peer;
    QVERIFY2(peer.Start({"--file", Fixture("h264_gop50.mp4")}, qEnvironmentVariable("ZEN_SOURCE_DIR")),
             qPrintable(peer.Error()));
    const QString strShown = QString("rtsp://127.0.0.1:%1/test").arg(peer.Port());
    const QString strTyped = QString("rtsp://viewer:s3cret@127.0.0.1:%1/test").arg(peer.Port());
    CZentravoDlg* d = Dlg();
    bool bAsked = false;
    WhenModal([&](QWidget* pModal) {
        auto* pDlg = qobject_cast<InputURLDlg*>(pModal);
        if (!pDlg) {
            QApplication::closeAllWindows();
            return;
        }
        bAsked = true;
        const QList<QLineEditEx*> fields = pDlg->findChildren<QLineEditEx*>();
        if (fields.isEmpty()) {
            pDlg->reject();
            return;
        }
        fields.first()->setText(strTyped);
        QPointer<InputURLDlg> pGuard(pDlg);
        QTimer::singleShot(8000, [pGuard]() {
            if (pGuard && pGuard->isVisible())
                pGuard->reject();
        });
        pDlg->On_OK();
    });
    QVERIFY(d->On_OpenURL());
    QVERIFY(bAsked);
    QCOMPARE(d->m_pPlaylist->count(), 1);
    OpenInfo info;
    QVERIFY(d->m_pPlaylist->GetOpenInfoByIndex(0, &info));
    QCOMPARE(info.nMediaType, int(MEDIA_TYPE_URL));
    QVERIFY(QTest::qWaitFor([&]() { return Area()->GetPlayStateByWndIndex(0) == PLAY_STATE_PLAYING; }, 8000));
    QVERIFY(d->On_PlayerTimer());
    QCOMPARE(d->m_pLabelFileName->toolTip(), strShown);
    QVERIFY(!d->m_pLabelFileName->text().contains("s3cret"));
    // A stream has no frames to step over: the command says so.
    CBoxAnswerer answerer;
    QVERIFY(!d->On_FrameForward());
    QVERIFY(answerer.Saw("The operation is not supported in open net stream."));
    peer.Stop();
}

// Enter Key asks only for the selected encrypted entries and stores the key without opening.
void TstPlayCmds::enterKeyForSelection()
{
    CZentravoDlg* d = Dlg();
    CPlaylist* pList = d->m_pPlaylist;
    for (const char* psz : {"h264_aac_cenc.mp4", "h264_gop50.mp4"}) {
        OpenInfo info;
        info.strFilePath = Fixture(psz);
        QVERIFY(pList->AddFile(&info));
    }
    // The worker's analysis marks the encrypted one.
    QTRY_VERIFY_WITH_TIMEOUT(Entry(Fixture("h264_aac_cenc.mp4")).bIsEncrypt, 8000);
    QVERIFY(!d->On_ShowInputKeyDlg());   // nothing selected: no dialog
    pList->selectAll();
    int nRows = -1;
    WhenModal([&](QWidget* pModal) {
        auto* pDlg = qobject_cast<CGetDecryptKeyDlg*>(pModal);
        if (!pDlg) {
            QApplication::closeAllWindows();
            return;
        }
        const QList<QLineEditEx*> fields = pDlg->findChildren<QLineEditEx*>();
        nRows = fields.size();
        for (QLineEditEx* pField : fields)
            pField->setText("zentravo-key-001");
        pDlg->On_OK();
    });
    QVERIFY(d->On_ShowInputKeyDlg());
    QCOMPARE(nRows, 1);
    OpenInfo info;
    QVERIFY(pList->GetOpenInfoByIndex(pList->GetIndexByFilePath(Fixture("h264_aac_cenc.mp4")), &info));
    QCOMPARE(info.strDecryptKey, QString("zentravo-key-001"));
    QCOMPARE(Area()->GetPlayStateByWndIndex(0), int(PLAY_STATE_CLOSED));
}

// Four windows laid out, six files: all listed, files 1-4 in windows 0-3, window 3 selected. The
// playlist sits in its column under its own name, which its style sheet uses.
void TstPlayCmds::filesGoToTheirWindows()
{
    CZentravoDlg* d = Dlg();
    QCOMPARE(d->m_pPlaylist->objectName(), QString("CPlaylist"));
    QCOMPARE(d->m_pPlaylist->parentWidget(), d->m_pPlaylistCtrlContainer);
    QVERIFY(Area()->ChangePlayWndNum(4));
    QStringList list;
    for (const char* psz : {"h264_gop50.mp4", "one_second.mp4", "h264_aac_ct.mp4", "h264_noaudio.mp4", "sync_a.mp4",
                            "sync_b.mp4"})
        list << Fixture(psz);
    QVERIFY(d->AddFilesAndOpen(list));
    QCOMPARE(d->m_pPlaylist->count(), 6);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(Area()->GetFilePathByWndIndex(i), list[i]);
    QCOMPARE(Area()->GetPlayStateByWndIndex(4), int(PLAY_STATE_CLOSED));
    QCOMPARE(Area()->GetSelWndIndex(), 3);
}

QTEST_MAIN(TstPlayCmds)
#include "tst_playcmds.moc"
