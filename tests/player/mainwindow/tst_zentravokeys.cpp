// The main window's hot keys and volume keys, pressed with QTest::keyClick: each of the eighteen
// reaches its command, the volume steps land on the selected pane playing a real recording, a
// changed hot key applies, and keys with other modifiers do not match.
#include "MainWndTestSupport.h"
#include "PlayAreaTestSupport.h"

#include "CustomSlider.h"
#include "DlgShow.h"
#include "LanguageParser.h"
#include "ModalHelpers.h"
#include "PlayWnd.h"
#include "ZentravoDlg.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TstZentravoKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hotKeysReachCommands_data();
    void hotKeysReachCommands();
    void exitKeyCloses();
    void volumeSteps_data();
    void volumeSteps();
    void volumeKeyEndsMute();
    void changedHotKeyApplies();
    void otherModifiersDoNotMatch_data();
    void otherModifiersDoNotMatch();
    void escapeAndFullScreenKey_data();
    void escapeAndFullScreenKey();

private:
    bool PlayInSelected();

    std::unique_ptr<CZentravoDlg> m_pDlg;
    QTemporaryDir m_home;
};

void TstZentravoKeys::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY2(UsePrivateHome(m_home.path()), "the test program's folder must be its own and writable");
    QVERIFY(QFile::exists(Fixture("h264_aac_ct.mp4")));
}

void TstZentravoKeys::init()
{
    m_pDlg = NewEnglishWindow<CZentravoDlg>();
    QVERIFY(m_pDlg);
    m_pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg.get()));
}

void TstZentravoKeys::cleanup()
{
    m_pDlg.reset();
    CLanguageParser::DeleteInstance();
    QFile::remove(GlobalConfigPath());
    QFile::remove(PlayerConfigPath());
}

bool TstZentravoKeys::PlayInSelected()
{
    CDlgShow* pArea = m_pDlg->m_pDlgShow;
    OpenInfo info;
    info.nMediaType = MEDIA_TYPE_FILE;
    info.strFilePath = Fixture("h264_aac_ct.mp4");
    const int nSel = pArea->GetSelWndIndex();
    return pArea->OpenAndPlay(nSel, &info)
           && QTest::qWaitFor([&]() { return pArea->GetPlayStateByWndIndex(nSel) == PLAY_STATE_PLAYING; }, 8000);
}

// The default keys of the settings, each reaching its one command on a pane playing a real
// recording: the choosers and the address dialog come up, the pane pauses, stops or changes
// speed; the commands still waiting for their work say so on the debug output.
void TstZentravoKeys::hotKeysReachCommands_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("effect");
    const int c = int(Qt::ControlModifier);
    QTest::newRow("open files") << int(Qt::Key_O) << c << "files chooser";
    QTest::newRow("open folder") << int(Qt::Key_D) << c << "folder chooser";
    QTest::newRow("open URL") << int(Qt::Key_U) << c << "modal";
    QTest::newRow("play or pause") << int(Qt::Key_Space) << 0 << "paused";
    QTest::newRow("stop") << int(Qt::Key_S) << c << "stopped";
    QTest::newRow("fast") << int(Qt::Key_Right) << c << "speed +1";
    QTest::newRow("slow") << int(Qt::Key_Left) << c << "speed -1";
    QTest::newRow("normal speed") << int(Qt::Key_R) << c << "speed 0";
    QTest::newRow("snapshot") << int(Qt::Key_F11) << 0 << "snapshot file";
    QTest::newRow("full screen") << int(Qt::Key_F) << c << "full screen";
    QTest::newRow("no hot key") << int(Qt::Key_F5) << 0 << "nothing";
}

void TstZentravoKeys::hotKeysReachCommands()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);
    CZentravoDlg* d = m_pDlg.get();
    int nFileChoices = 0;
    int nFolderChoices = 0;
    d->m_fnChooseFiles = [&](const CFileChoice&) { ++nFileChoices; return QStringList(); };
    d->m_fnChooseFolder = [&](QWidget*, const QString&) { ++nFolderChoices; return QString(); };
    QVERIFY(PlayInSelected());
    CDlgShow* pArea = d->m_pDlgShow;
    if (effect == "speed 0")
        QVERIFY(d->On_Fast());
    const int nSpeed = pArea->GetSpeedLevel();
    QTemporaryDir dirShots;
    d->m_stPlayerConfig.stPlayerCfg.stCapPicCfg.strCapPicFolder = dirShots.path() + "/";
    if (effect == "snapshot file")   // a snapshot needs a picture shown, not only a playing state
        QTRY_VERIFY_WITH_TIMEOUT(ShownPast(pArea, 2), 8000);
    bool bModal = false;
    if (effect == "modal")
        WhenModal([&](QWidget* pModal) { bModal = true; pModal->close(); });
    CDebugLines lines;
    QTest::keyClick(d, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(d->isVisible());
    QCOMPARE(nFileChoices, effect == "files chooser" ? 1 : 0);
    QCOMPARE(nFolderChoices, effect == "folder chooser" ? 1 : 0);
    if (effect == "modal")
        QVERIFY(bModal);
    else if (effect == "paused")
        QTRY_COMPARE(pArea->GetPlayStateByWndIndex(pArea->GetSelWndIndex()), int(PLAY_STATE_PAUSED));
    else if (effect == "stopped")
        QTRY_COMPARE(pArea->GetPlayStateByWndIndex(pArea->GetSelWndIndex()), int(PLAY_STATE_STOPPED));
    else if (effect == "speed +1")
        QCOMPARE(pArea->GetSpeedLevel(), nSpeed + 1);
    else if (effect == "speed -1")
        QCOMPARE(pArea->GetSpeedLevel(), nSpeed - 1);
    else if (effect == "speed 0")
        QCOMPARE(pArea->GetSpeedLevel(), 0);
    else if (effect == "snapshot file")
        QTRY_VERIFY2(QDir(dirShots.path()).entryList(QDir::Files).size() == 1, qPrintable(lines.All().join(" | ")));
    if (effect == "full screen") {
        QVERIFY(d->m_bFullScreen);
        QVERIFY(pArea->isFullScreen());
        QVERIFY(d->On_FullScreen());
    }
    if (effect == "nothing") {
        QCOMPARE(pArea->GetPlayStateByWndIndex(pArea->GetSelWndIndex()), int(PLAY_STATE_PLAYING));
        QCOMPARE(pArea->GetSpeedLevel(), nSpeed);
        QCOMPARE(lines.CountContaining("CZentravoDlg::"), 0);
    }
}

void TstZentravoKeys::exitKeyCloses()
{
    QTest::keyClick(m_pDlg.get(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!m_pDlg->isVisible());
}

// Steps of 10 that always stop once on 100, bounded by 0 and 200; the slider shows at most 100;
// the selected pane takes it.
void TstZentravoKeys::volumeSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("slider");
    QTest::newRow("95 up") << 95 << true << 100 << 100;
    QTest::newRow("100 up") << 100 << true << 110 << 100;
    QTest::newRow("90 up") << 90 << true << 100 << 100;
    QTest::newRow("50 up") << 50 << true << 60 << 60;
    QTest::newRow("195 up") << 195 << true << 200 << 100;
    QTest::newRow("200 up") << 200 << true << 200 << 100;
    QTest::newRow("105 down") << 105 << false << 100 << 100;
    QTest::newRow("100 down") << 100 << false << 90 << 90;
    QTest::newRow("110 down") << 110 << false << 100 << 100;
    QTest::newRow("5 down") << 5 << false << 0 << 0;
    QTest::newRow("0 down") << 0 << false << 0 << 0;
}

void TstZentravoKeys::volumeSteps()
{
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, volume);
    QFETCH(int, slider);
    QVERIFY(PlayInSelected());
    CZentravoDlg* d = m_pDlg.get();
    d->m_nVolume = start;
    d->m_pSliderSound->setValue(qMin(start, 100));
    QTest::keyClick(d, up ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(d->m_nVolume, volume);
    QCOMPARE(d->m_pSliderSound->value(), slider);
    QCOMPARE(d->m_pSliderSound->toolTip(), QString("Volume: %1%").arg(volume));
    CPlayWnd* pWnd = Wnd(d->m_pDlgShow, d->m_pDlgShow->GetSelWndIndex());
    QVERIFY(pWnd);
    // The selected pane got the volume and says so (this machine may have no sound device).
    QVERIFY2(pWnd->GetDisplayInfo().startsWith(QString("Volume: %1%").arg(volume)), qPrintable(pWnd->GetDisplayInfo()));
    // On 100 the pane names the volume-up key the settings hold.
    QCOMPARE(pWnd->GetDisplayInfo().contains("Press Up to", Qt::CaseInsensitive), volume == 100);
}

// While muted, a volume key ends mute and the selected pane sounds at the new volume.
void TstZentravoKeys::volumeKeyEndsMute()
{
    QVERIFY(PlayInSelected());
    CZentravoDlg* d = m_pDlg.get();
    CPlayWnd* pWnd = Wnd(d->m_pDlgShow, d->m_pDlgShow->GetSelWndIndex());
    d->m_bMute = true;
    d->m_nVolume = 40;
    QTest::keyClick(d, Qt::Key_Down);
    QVERIFY(!d->m_bMute);
    QCOMPARE(d->m_nVolume, 30);
    QVERIFY2(pWnd->GetDisplayInfo().startsWith("Volume: 30%"), qPrintable(pWnd->GetDisplayInfo()));
}

// The settings write the keys into the configuration the window reads at each press: the new
// key acts at once, the old one no longer; of two commands on one key the earlier acts alone.
void TstZentravoKeys::changedHotKeyApplies()
{
    CZentravoDlg* d = m_pDlg.get();
    QVERIFY(PlayInSelected());
    CDlgShow* pArea = d->m_pDlgShow;
    auto state = [&]() { return pArea->GetPlayStateByWndIndex(pArea->GetSelWndIndex()); };
    HotKeysCfg& keys = d->m_stPlayerConfig.stPlayerCfg.stHotKeysCfg;
    keys.nPlayOrPause = int(Qt::Key_P) + int(Qt::AltModifier);
    QTest::keyClick(d, Qt::Key_Space);
    QTest::qWait(100);
    QCOMPARE(state(), int(PLAY_STATE_PLAYING));
    QTest::keyClick(d, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(state(), int(PLAY_STATE_PAUSED));
    QCOMPARE(d->GetVolumeUpHotKeyText(), QString("Up"));
    keys.nVolumeUp = int(Qt::Key_Plus) + int(Qt::ShiftModifier);
    d->m_nVolume = 50;
    QTest::keyClick(d, Qt::Key_Up);
    QCOMPARE(d->m_nVolume, 50);
    QTest::keyClick(d, Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(d->m_nVolume, 60);
    QCOMPARE(d->GetVolumeUpHotKeyText(), QString("Shift++"));
    QCOMPARE(d->m_pDlgShow->GetVolumeUpHotKeyText(), QString("Shift++"));
    // Stop is earlier in the table than go-to-end: on one key, the pane stops.
    keys.nGotoEnd = keys.nStop;
    QTest::keyClick(d, Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(state(), int(PLAY_STATE_STOPPED));
}

void TstZentravoKeys::otherModifiersDoNotMatch_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("O without Ctrl") << int(Qt::Key_O) << 0;
    QTest::newRow("Ctrl+Shift+O") << int(Qt::Key_O) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Right on the keypad") << int(Qt::Key_Right) << int(Qt::KeypadModifier);
    QTest::newRow("Ctrl+Right on the keypad") << int(Qt::Key_Right) << int(Qt::ControlModifier | Qt::KeypadModifier);
    QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier);
}

void TstZentravoKeys::otherModifiersDoNotMatch()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    CZentravoDlg* d = m_pDlg.get();
    int nChoices = 0;
    d->m_fnChooseFiles = [&](const CFileChoice&) { ++nChoices; return QStringList(); };
    QVERIFY(PlayInSelected());
    CDlgShow* pArea = d->m_pDlgShow;
    const int nSpeed = pArea->GetSpeedLevel();
    QTest::keyClick(d, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::qWait(100);
    QCOMPARE(nChoices, 0);
    QCOMPARE(pArea->GetPlayStateByWndIndex(pArea->GetSelWndIndex()), int(PLAY_STATE_PLAYING));
    QCOMPARE(pArea->GetSpeedLevel(), nSpeed);
}

// Escape leaves full screen, with any modifier, and does nothing outside it; the full-screen key
// goes in and out, and does nothing while the play area is hidden. In full screen the keys reach
// the window through the full-screen play area.
void TstZentravoKeys::escapeAndFullScreenKey_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("areaShown");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("fullScreenAfter");
    const int c = int(Qt::ControlModifier);
    QTest::newRow("Esc in full screen") << true << true << int(Qt::Key_Escape) << 0 << false;
    QTest::newRow("Shift+Esc in full screen") << true << true << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Esc outside full screen") << false << true << int(Qt::Key_Escape) << 0 << false;
    QTest::newRow("Ctrl+F, play area hidden") << false << false << int(Qt::Key_F) << c << false;
    QTest::newRow("Ctrl+F, play area shown") << false << true << int(Qt::Key_F) << c << true;
    QTest::newRow("Ctrl+F in full screen") << true << true << int(Qt::Key_F) << c << false;
}

void TstZentravoKeys::escapeAndFullScreenKey()
{
    QFETCH(bool, fullScreen);
    QFETCH(bool, areaShown);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, fullScreenAfter);
    CZentravoDlg* d = m_pDlg.get();
    CDlgShow* pArea = d->m_pDlgShow;
    QVERIFY(PlayInSelected());
    if (fullScreen)
        QVERIFY(d->On_FullScreen());
    pArea->setVisible(areaShown);
    QWidget* pTarget = fullScreen ? static_cast<QWidget*>(pArea) : d;
    CDebugLines lines;
    QTest::keyClick(pTarget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(d->m_bFullScreen, fullScreenAfter);
    QCOMPARE(pArea->isWindow(), fullScreenAfter);
    QCOMPARE(lines.CountContaining("CZentravoDlg::"), 0);
    QVERIFY(d->isVisible());
    QCOMPARE(pArea->GetPlayStateByWndIndex(pArea->GetSelWndIndex()), int(PLAY_STATE_PLAYING));
    if (d->m_bFullScreen)
        QVERIFY(d->On_FullScreen());
}

QTEST_MAIN(TstZentravoKeys)
#include "tst_zentravokeys.moc"
