// The main window's dialog commands over the real play area: locate by seconds, frame and recorded
// time, colour, watermark, file information, about and the settings, each opened from the window's
// own action and driven while modal; the effect is read back from the selected window.
#include "MainWndTestSupport.h"
#include "PlayAreaTestSupport.h"
#include "ModalHelpers.h"
#include "RtspPeer.h"

#include "AboutDlg.h"
#include "Barcode.h"
#include "ColorAdjustDlg.h"
#include "DlgShow.h"
#include "FileInfoDlg.h"
#include "LanguageParser.h"
#include "LocateDlg.h"
#include "LocateGlobalTimeDlg.h"
#include "PlayHelper.h"
#include "PlayWnd.h"
#include "PlayerSetDlg.h"
#include "StyledWidgets.h"
#include "TextLabel.h"
#include "WatermarkDlg.h"
#include "ZentravoDlg.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The barcode of the picture the window shows.
int ShownFrame(CPlayWnd* pWnd)
{
    // Grabs the label as it is painted, so this tells what the user sees, which can lag behind the
    // engine's own frame number. A window without a label gives -1.
    QLabel* pLabel = pWnd->GetDisplayWnd();
    return pLabel ? BarcodeOfImage(pLabel->grab().toImage(), 240) : -1;
}

bool Shows(CPlayWnd* pWnd, int nFrame)
{
    // Decoding and painting finish some time after a seek returns, hence the polling. A timeout
    // gives false, and the caller can then report the frame that was shown instead.
    return QTest::qWaitFor([&]() { return ShownFrame(pWnd) == nFrame; }, 5000);
}

// Searches the whole tree below the widget and keeps the order of its children.
// fileInfoOfSelectedWindow relies on that order to find a value right after its caption.
QStringList LabelTexts(QWidget* pWidget)
{
    QStringList list;
    for (TextLabel* pLabel : pWidget->findChildren<TextLabel*>())
        list << pLabel->text();
    return list;
}

// Rejects any modal window that stays up for a second: a command that should refuse and opens a
// dialog anyway fails instead of hanging.
class CModalCatcher
{
public:
    // The timer also fires inside a modal dialog's own event loop, which is what lets it act while
    // the command under test is still blocked. It has to be created before that command runs.
    CModalCatcher()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            QWidget* pModal = QApplication::activeModalWidget();
            // Message boxes are not counted; the tests look for those with CBoxAnswerer.
            if (!pModal || qobject_cast<CustomMessageBox*>(pModal))
                return;
            // One tick every 20 ms, so the 51st comes after about a second.
            if (++m_nTicks > 50) {
                // The class name is kept for the failure message. Rejecting the dialog only frees
                // the blocked call; the test fails only if it checks this list.
                m_listCaught << pModal->metaObject()->className();
                if (QDialog* pDlg = qobject_cast<QDialog*>(pModal))
                    pDlg->reject();
                m_nTicks = 0;
            }
        });
        m_timer.start();
    }
    QStringList m_listCaught;

private:
    QTimer m_timer;
    int m_nTicks = 0;
};

}  // namespace

// Every test gets a new main window from init and loses it in cleanup. A command that opens a
// modal dialog blocks until the dialog closes, so a test first hands WhenModal the code that
// drives the dialog and then triggers the action. That code must close the dialog on every path,
// or the trigger doesn't return. Results are collected in locals and checked after the action has
// come back.
class TstMainWndDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void locatesSelectedWindow_data();
    void locatesSelectedWindow();
    void locateRefusedOutOfRange_data();
    void locateRefusedOutOfRange();
    void locateRefusals_data();
    void locateRefusals();
    void locatesStoppedWindow();
    void recordedTimeEdges_data();
    void recordedTimeEdges();
    void colourReachesWindows_data();
    void colourReachesWindows();
    void watermarkShowsSelectedWindow();
    void fileInfoOfSelectedWindow_data();
    void fileInfoOfSelectedWindow();
    void aboutOpens();
    void settingsApplied_data();
    void settingsApplied();
    void settingsSurviveRestart();

private:
    // Both accessors go through m_pDlg, so they are valid only between init and cleanup, and they
    // follow the pointer when a test replaces the window.
    CZentravoDlg* Dlg() { return m_pDlg.get(); }
    CDlgShow* Area() { return m_pDlg->m_pDlgShow; }
    // Four windows: window 0 plays another recording, window 1 is selected and paused on the file.
    bool PausedInSelected(const QString& strPath);
    bool Open(int nIndex, const QString& strPath, int nMediaType = MEDIA_TYPE_FILE);
    QAction* Action(const QString& strName);

    std::unique_ptr<CZentravoDlg> m_pDlg;
    // Set only by the stream rows of locateRefusals; null otherwise.
    std::unique_ptr<CRtspPeer> m_pPeer;
    // HOME points into this folder for the whole run, so it lives as long as the test object and
    // is removed with it.
    QTemporaryDir m_home;
};

void TstMainWndDialogs::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Comes before the first window is built, so that the window already sees the private home. It
    // also insists that the configuration folder is the test program's own, because the tests
    // delete and rewrite the configuration files there.
    QVERIFY2(UsePrivateHome(m_home.path()), "the test program's folder must be its own and writable");
    QVERIFY(QFile::exists(Fixture("h264_gop50.mp4")));
}

void TstMainWndDialogs::init()
{
    // Removes PlayerConfig.xml and writes the language file first, so each test starts from
    // default settings and English texts.
    m_pDlg = NewEnglishWindow<CZentravoDlg>();
    QVERIFY(m_pDlg);
    m_pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg.get()));
}

void TstMainWndDialogs::cleanup()
{
    // The window goes first, while the peer it may be streaming from is still up. The files are
    // deleted last, so nothing a closing window leaves behind reaches the next test.
    m_pDlg.reset();
    if (m_pPeer)
        m_pPeer->Stop();
    m_pPeer.reset();
    // The language table is a singleton that would outlive the window; dropping it makes the next
    // window load its own.
    CLanguageParser::DeleteInstance();
    QFile::remove(GlobalConfigPath());
    QFile::remove(PlayerConfigPath());
}

bool TstMainWndDialogs::Open(int nIndex, const QString& strPath, int nMediaType)
{
    OpenInfo info;
    info.nMediaType = nMediaType;
    info.strFilePath = strPath;
    if (!Area()->OpenAndPlay(nIndex, &info))
        return false;
    CPlayWnd* pWnd = Wnd(Area(), nIndex);
    PlayWndFileInfo fi;
    // OpenAndPlay returns before there is a picture. A picture width above 0 is taken as the sign
    // that the window has one, with 8 s allowed.
    return QTest::qWaitFor([&]() { return pWnd->GetFileInfo(&fi) && fi.nPicWidth > 0; }, 8000);
}

bool TstMainWndDialogs::PausedInSelected(const QString& strPath)
{
    // The order matters: four windows must exist before window 1 can be selected, and Pause acts
    // on the selected window, so the selection is checked again after the second file has opened.
    // The first step that fails ends the chain.
    if (!Area()->ChangePlayWndNum(4) || !Open(0, Fixture("h264_aac_ct.mp4")) || !Area()->On_ChangeSelWnd(1)
        || !Open(1, strPath) || Area()->GetSelWndIndex() != 1 || !Area()->Pause())
        return false;
    CPlayWnd* pWnd = Wnd(Area(), 1);
    // Building the file reference goes on after the pause, so it is waited for here; the tests
    // then start from a file that can be located in.
    const bool bReady = QTest::qWaitFor([&]() { return pWnd->IsFileRefCreated(); }, 10000);
    // Brings the actions in line with the paused window, since the tests require them to be
    // enabled before they trigger them.
    Dlg()->On_UpdateCtrlsState();
    return bReady;
}

QAction* TstMainWndDialogs::Action(const QString& strName)
{
    // Built on each call, because the actions belong to the current test's window. A name that
    // isn't in the map gives null, which the callers don't check for.
    const QMap<QString, QAction*> map{
        {"time", Dlg()->m_pActionTimeStampLocate}, {"frame", Dlg()->m_pActionFrameLocate},
        {"recorded", Dlg()->m_pActionGlobalTimeLocate}, {"colour", Dlg()->m_pActionColorAdjust},
        {"watermark", Dlg()->m_pActionWatermark}, {"info", Dlg()->m_pActionFileInfo},
        {"about", Dlg()->m_pActionAbout}, {"settings", Dlg()->m_pActionSetting}};
    return map.value(strName);
}

// Seconds and frames through the locate dialog, recorded times through their own: 8 s at 25 fps,
// a key picture every 50, recorded from 08:00:00, so second s of the record is frame 25 s nearly.
void TstMainWndDialogs::locatesSelectedWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("typed");   // seconds or a frame; for a recorded time the seconds after the first
    QTest::addColumn<int>("frame");
    QTest::newRow("second 3") << "time" << "3" << 75;
    // Second 7 begins at frame 7 x 25 = 175. The 24 frames after it can't be reached by whole
    // seconds, only by frame number.
    QTest::newRow("second 7 (last)") << "time" << "7" << 175;
    QTest::newRow("frame 123") << "frame" << "123" << 123;
    // Frames count from 0, so the last of 200 is 199.
    QTest::newRow("frame 199 (last)") << "frame" << "199" << 199;
    QTest::newRow("frame 0") << "frame" << "0" << 0;
    // 200 pictures recorded 08:00:00-08:00:07, placed by whole seconds: trunc(199 x s / 7).
    QTest::newRow("recorded first second") << "recorded" << "0" << 0;
    // 199 x 4 / 7 is 113.7, cut to 113. By 25 frames a second it would be 100; the recorded time
    // is spread over the seven seconds between first and last.
    QTest::newRow("recorded 08:00:04") << "recorded" << "4" << 113;
    QTest::newRow("recorded last second") << "recorded" << "7" << 199;
}

void TstMainWndDialogs::locatesSelectedWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(int, frame);
    QVERIFY(PausedInSelected(Fixture("h264_gop50.mp4")));
    QAction* pAction = Action(command);
    QVERIFY(pAction->isEnabled());
    QString strDialog;
    // Runs while trigger() below is blocked in the dialog. The class name is stored so that the
    // check afterwards also fails when no dialog came up at all.
    WhenModal([&](QWidget* pModal) {
        strDialog = pModal->metaObject()->className();
        QVERIFY(pModal->parentWidget() == Dlg() || pModal->parentWidget()->window() == Dlg());
        if (CLocateDlg* pLocate = qobject_cast<CLocateDlg*>(pModal)) {
            QTest::keyClicks(pLocate->findChild<QLineEditEx*>(), typed);
            pLocate->On_OK();
        } else if (LocateGlobalTimeDlg* pTime = qobject_cast<LocateGlobalTimeDlg*>(pModal)) {
            QDateTimeEdit* pEdit = pTime->findChild<QDateTimeEdit*>();
            // 08:00:00 on this day is the fixture's first recorded second, so the typed number is
            // the offset from it.
            pEdit->setDateTime(QDateTime(QDate(2026, 5, 17), QTime(8, 0, 0)).addSecs(typed.toInt()));
            pTime->On_OK();
        }
        // Still visible means that OK was refused. Rejecting the dialog lets trigger() return, and
        // the test then fails on the frame instead of hanging.
        if (pModal->isVisible())
            qobject_cast<QDialog*>(pModal)->reject();
    });
    // Must be in place before the trigger, as a message box would block the command too. For a
    // valid position any box at all is a failure.
    CBoxAnswerer answerer;
    pAction->trigger();
    QCOMPARE(strDialog, QString(command == "recorded" ? "LocateGlobalTimeDlg" : "CLocateDlg"));
    QVERIFY2(answerer.m_listSeen.isEmpty(), qPrintable(answerer.m_listSeen.join(", ")));
    CPlayWnd* pWnd = Wnd(Area(), 1);
    QVERIFY2(Shows(pWnd, frame), qPrintable(QString("shown %1").arg(ShownFrame(pWnd))));
    // The picture alone isn't enough: the frame number the engine reports must agree with it.
    QCOMPARE(int(Area()->GetCurrentFrameNum()), frame);
}

// Beyond the file's end the dialog refuses with its message and nothing moves.
void TstMainWndDialogs::locateRefusedOutOfRange_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("beyond");   // seconds, frames, or seconds after the first recorded one
    QTest::addColumn<QString>("message");
    // Each row is the first value past the end. 200 frames at 25 a second last 8 s, so seconds run
    // from 0 to 7, frames from 0 to 199 and recorded times up to 08:00:07.
    QTest::newRow("second 8") << "time" << 8 << "Please enter the time during the valid range.";
    QTest::newRow("frame 200") << "frame" << 200 << "Please enter a valid frame number.";
    QTest::newRow("recorded 08:00:08") << "recorded" << 8 << "Please enter the time during the valid range.";
}

void TstMainWndDialogs::locateRefusedOutOfRange()
{
    QFETCH(QString, command);
    QFETCH(int, beyond);
    QFETCH(QString, message);
    QVERIFY(PausedInSelected(Fixture("h264_gop50.mp4")));
    CPlayWnd* pWnd = Wnd(Area(), 1);
    // Frame 40 is neither the start nor the end, so a jump to either of them, or a position cut to
    // the range, would be noticed.
    QVERIFY(Area()->SetFramePos(40));
    QVERIFY(Shows(pWnd, 40));
    CBoxAnswerer answerer;
    WhenModal([&](QWidget* pModal) {
        if (CLocateDlg* pLocate = qobject_cast<CLocateDlg*>(pModal)) {
            pLocate->findChild<QLineEditEx*>()->setText(QString::number(beyond));
            pLocate->On_OK();
        } else if (LocateGlobalTimeDlg* pTime = qobject_cast<LocateGlobalTimeDlg*>(pModal)) {
            pTime->findChild<QDateTimeEdit*>()->setDateTime(QDateTime(QDate(2026, 5, 17), QTime(8, 0, 0)).addSecs(beyond));
            pTime->On_OK();
        }
        // After a refusal the dialog may stay open for another try; closing it here ends the
        // blocked trigger().
        if (pModal->isVisible())
            qobject_cast<QDialog*>(pModal)->reject();
    });
    QVERIFY(Action(command)->isEnabled());
    Action(command)->trigger();
    QVERIFY2(answerer.Saw(message), qPrintable(answerer.m_listSeen.join(", ")));
    // Gives a seek that was started by mistake the time to show before the picture is compared.
    QTest::qWait(200);
    QCOMPARE(ShownFrame(pWnd), 40);
    QCOMPARE(Area()->GetCurrentFrameNum(), 40u);
}

// Nothing playing: no dialog, no message. A stream: the message, no dialog. A file without
// recorded time: the file-index message instead of the recorded-time dialog.
void TstMainWndDialogs::locateRefusals_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");   // empty: none
    const QString strNet = "The operation is not supported in open net stream.";
    // Three commands in two states give six rows; the file without recorded time adds a seventh.
    for (const char* pszCommand : {"time", "frame", "recorded"}) {
        QTest::newRow(qPrintable(QString("idle, %1").arg(pszCommand))) << "idle" << pszCommand << QString();
        QTest::newRow(qPrintable(QString("stream, %1").arg(pszCommand))) << "stream" << pszCommand << strNet;
    }
    QTest::newRow("no recorded time") << "untimed" << "recorded" << "Generate file index,please wait...";
}

void TstMainWndDialogs::locateRefusals()
{
    QFETCH(QString, scenario);
    QFETCH(QString, command);
    QFETCH(QString, message);
    // The idle scenario matches neither branch, and so nothing is opened for it.
    if (scenario == "stream") {
        m_pPeer.reset(new CRtspPeer);
        QVERIFY(m_pPeer->Start({"--file", Fixture("sync_b.mp4")}, qEnvironmentVariable("ZEN_SOURCE_DIR")));
        QVERIFY(Open(0, QString("rtsp://127.0.0.1:%1/test").arg(m_pPeer->Port()), MEDIA_TYPE_URL));
    } else if (scenario == "untimed") {
        QVERIFY(Open(0, Fixture("h264_noaudio.mp4")));
    }
    // Both helpers have to exist before the command runs: one frees a dialog that shouldn't open,
    // the other deals with the message box.
    CModalCatcher catcher;
    CBoxAnswerer answerer;
    // The handlers are called directly, because triggering a disabled action does nothing and the
    // refusal itself would go untested.
    const QMap<QString, std::function<bool()>> commands{
        {"time", [&]() { return Dlg()->On_ShowTimeStampLocateDlg(); }},
        {"frame", [&]() { return Dlg()->On_ShowFrameLocateDlg(); }},
        {"recorded", [&]() { return Dlg()->On_ShowGlobalTimeLocateDlg(); }}};
    QVERIFY(!commands[command]());
    QVERIFY2(catcher.m_listCaught.isEmpty(), qPrintable(catcher.m_listCaught.join(", ")));
    // Exactly one message or none; a command that reports the same refusal twice fails here.
    QCOMPARE(answerer.m_listSeen.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(answerer.Saw(message), qPrintable(answerer.m_listSeen.join(", ")));
}

// A locate that arrives for a stopped window plays it again, with sound unless muted, then seeks.
void TstMainWndDialogs::locatesStoppedWindow()
{
    QVERIFY(Open(0, Fixture("h264_gop50.mp4")));
    CPlayWnd* pWnd = Wnd(Area(), 0);
    // The file reference is completed before the stop, so the locate below doesn't depend on how
    // far it had got.
    QVERIFY(QTest::qWaitFor([&]() { return pWnd->IsFileRefCreated(); }, 10000));
    QVERIFY(Area()->StopByWndIndex(0));
    QCOMPARE(Area()->GetPlayState(), int(PLAY_STATE_STOPPED));
    QVERIFY(Dlg()->On_PlayLocate(LOCATE_MODE_FRAME_INDEX, 150));
    QCOMPARE(Area()->GetPlayState(), int(PLAY_STATE_PLAYING));
    // Playback runs on after the seek, so the picture is only bounded. At least 150 shows that the
    // seek took effect, and below 199 that the recording hasn't simply run to its end. A window
    // without a picture gives -1 and fails the lower bound.
    QVERIFY(QTest::qWaitFor([&]() { const int n = ShownFrame(pWnd); return n >= 150 && n < 199; }, 5000));
    // Mode 7 and a null time are refused even though the window is playing and could seek.
    QVERIFY(!Dlg()->On_PlayLocate(7, 10));
    QVERIFY(!Dlg()->On_PlayLocateByGlobalTime(nullptr));
}

// The range's last second counts to its last millisecond; outside the range nothing moves.
void TstMainWndDialogs::recordedTimeEdges_data()
{
    QTest::addColumn<QTime>("time");   // on 2026-05-17
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("frame");   // shown afterwards
    QTest::newRow("first second, ms 0") << QTime(8, 0, 0, 0) << true << 0;
    // Milliseconds past 08:00:07 don't put the time outside the range, and the position is worked
    // out from whole seconds, so the result is frame 199 as for 08:00:07 itself.
    QTest::newRow("last second, ms 500") << QTime(8, 0, 7, 500) << true << 199;
    QTest::newRow("last second, ms 999") << QTime(8, 0, 7, 999) << true << 199;
    // Refused rows expect frame 40, the position set before the call.
    QTest::newRow("a second after the end") << QTime(8, 0, 8, 0) << false << 40;
    QTest::newRow("a second before the start") << QTime(7, 59, 59, 0) << false << 40;
}

void TstMainWndDialogs::recordedTimeEdges()
{
    QFETCH(QTime, time);
    QFETCH(bool, taken);
    QFETCH(int, frame);
    QVERIFY(PausedInSelected(Fixture("h264_gop50.mp4")));
    CPlayWnd* pWnd = Wnd(Area(), 1);
    QVERIFY(Area()->SetFramePos(40));
    QVERIFY(Shows(pWnd, 40));
    MOVIXA_SYSTEM_TIME st{};
    st.dwYear = 2026;
    st.dwMonth = 5;
    st.dwDay = 17;
    st.dwHour = unsigned(time.hour());
    st.dwMin = unsigned(time.minute());
    st.dwSec = unsigned(time.second());
    st.dwMillisecond = unsigned(time.msec());
    // Goes straight to the window's handler without the dialog, so the time arrives with exactly
    // the milliseconds of the row.
    QCOMPARE(Dlg()->On_PlayLocateByGlobalTime(&st), taken);
    QVERIFY2(Shows(pWnd, frame), qPrintable(QString("shown %1").arg(ShownFrame(pWnd))));
}

// Each slider the user moves reaches every playing window at once; the values stay for the next
// opening of the dialog.
void TstMainWndDialogs::colourReachesWindows_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("value");
    QTest::addColumn<QVector<int>>("colour");   // brightness, contrast, saturation, hue
    // Each row moves one slider. The others are expected at 64, the value all four have in a new
    // window, so a slider wired to the wrong setting shows up in two places.
    QTest::newRow("brightness") << "m_pSlider_Brightness" << 100 << QVector<int>{100, 64, 64, 64};
    QTest::newRow("contrast") << "m_pSlider_Contrast" << 10 << QVector<int>{64, 10, 64, 64};
    QTest::newRow("saturation") << "m_pSlider_Saturation" << 0 << QVector<int>{64, 64, 0, 64};
    QTest::newRow("hue") << "m_pSlider_Hue" << 128 << QVector<int>{64, 64, 64, 128};
}

void TstMainWndDialogs::colourReachesWindows()
{
    QFETCH(QString, slider);
    QFETCH(int, value);
    QFETCH(QVector<int>, colour);
    QVERIFY(PausedInSelected(Fixture("h264_gop50.mp4")));
    QVector<int> seenInDialog;
    WhenModal([&](QWidget* pModal) {
        ColorAdjustDlg* pColour = qobject_cast<ColorAdjustDlg*>(pModal);
        if (pColour) {
            // Found by object name, which must therefore stay the same as in the rows.
            QSlider* pSlider = pColour->findChild<QSlider*>(slider);
            if (pSlider)
                pSlider->setValue(value);
        }
        // The dialog is rejected and the colour must stay all the same, because it was applied
        // while the slider moved and not on closing.
        qobject_cast<QDialog*>(pModal)->reject();
    });
    QVERIFY(Action("colour")->isEnabled());
    Action("colour")->trigger();
    // Window 1 is the selected one; window 0 must have taken the colour as well.
    for (int nIndex : {0, 1}) {
        // Starts at -1, which no row expects, so a GetColor that fills nothing in can't pass.
        int b = -1, c = -1, s = -1, h = -1;
        Wnd(Area(), nIndex)->GetColor(&b, &c, &s, &h);
        QCOMPARE(QVector<int>({b, c, s, h}), colour);
    }
    CZentravoDlg* d = Dlg();
    QCOMPARE(QVector<int>({d->m_nBrightness, d->m_nContrast, d->m_nSaturation, d->m_nHue}), colour);
    // Opened again, the sliders stand where they were left.
    WhenModal([&](QWidget* pModal) {
        // Read in the order brightness, contrast, saturation, hue, because the vectors are
        // compared position by position.
        for (const char* pszName : {"m_pSlider_Brightness", "m_pSlider_Contrast", "m_pSlider_Saturation", "m_pSlider_Hue"})
            if (QSlider* pSlider = pModal->findChild<QSlider*>(pszName))
                seenInDialog << pSlider->value();
        qobject_cast<QDialog*>(pModal)->reject();
    });
    QVERIFY(d->On_ShowColorAdjustDlg());
    QCOMPARE(seenInDialog, colour);
    // Nothing playing: refused, and the kept values stay.
    QVERIFY(Area()->StopByWndIndex(0) && Area()->StopByWndIndex(1));
    // All four values differ from the kept ones, so storing them in spite of the refusal would
    // show in the last check.
    QVERIFY(!d->On_AdjustSelWndColor(1, 2, 3, 4));
    QVERIFY(!d->On_ShowColorAdjustDlg());
    QCOMPARE(QVector<int>({d->m_nBrightness, d->m_nContrast, d->m_nSaturation, d->m_nHue}), colour);
}

// One non-modal dialog, its bottom-left corner on the play area's, the selected window's record.
void TstMainWndDialogs::watermarkShowsSelectedWindow()
{
    // Playing: the record comes with the pictures the engine decodes.
    QVERIFY(Area()->ChangePlayWndNum(4) && Open(0, Fixture("h264_gop50.mp4")) && Area()->On_ChangeSelWnd(1)
            && Open(1, Fixture("h264_watermark.mp4")));
    WatermarkInfo stInfo;
    // A record with time 0 carries no watermark, so it isn't enough that GetWatermarkInfo
    // succeeds. Window 0 plays a different file, and the texts below must come from window 1.
    QVERIFY(QTest::qWaitFor([&]() { return Area()->GetWatermarkInfo(&stInfo) && stInfo.dwGlobalTime != 0; }, 5000));
    Action("watermark")->trigger();
    CWatermarkDlg* pDlg = Dlg()->m_pWatermarkDlg;
    QVERIFY(pDlg);
    QVERIFY(pDlg->isVisible());
    QVERIFY(!pDlg->isModal());
    QCOMPARE(pDlg->parentWidget(), static_cast<QWidget*>(Dlg()));
    QCOMPARE(pDlg->size(), QSize(320, 260));
    // The point just below the play area's last row, at its left edge. QRect's bottom is top +
    // height - 1, hence the extra 1 in the comparison: a dialog at y 100 and 260 high has its
    // bottom at 359, and 360 is the value to match.
    const QPoint ptArea = Area()->mapToGlobal(QPoint(0, Area()->height()));
    QCOMPARE(pDlg->geometry().bottomLeft() + QPoint(0, 1), ptArea);
    const QStringList texts = LabelTexts(pDlg);
    // Serial, time and type as texts: the type byte 0x66 is shown as 102.
    for (const char* pszValue : {"00:11:22:33:44:55", "1088553216", "2025-07-03 10:18:50", "102"})
        QVERIFY2(texts.contains(pszValue), qPrintable(texts.join(", ")));
    // Moved away and opened again: the same dialog, back in its corner.
    pDlg->move(ptArea + QPoint(200, -400));
    Action("watermark")->trigger();
    QCOMPARE(Dlg()->m_pWatermarkDlg, pDlg);
    // Besides the pointer being the same, no second dialog may be left among the window's
    // children.
    QCOMPARE(Dlg()->findChildren<CWatermarkDlg*>().size(), 1);
    QCOMPARE(pDlg->geometry().bottomLeft() + QPoint(0, 1), ptArea);
}

// The selected window's file: its name, path and size, not those of the other window.
void TstMainWndDialogs::fileInfoOfSelectedWindow_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("gop50") << "h264_gop50.mp4";
    // The name has to survive the way from UTF-8 through opening the file to the dialog's label.
    QTest::newRow("non-ASCII name") << "中文录像.mp4";
}

void TstMainWndDialogs::fileInfoOfSelectedWindow()
{
    QFETCH(QString, file);
    const QString strPath = Fixture(file.toUtf8().constData());
    QVERIFY(PausedInSelected(strPath));
    const qint64 nSize = QFileInfo(strPath).size();
    // The expected text is built in KB, so a fixture outside 1 KB to 1 MB would call for another
    // unit; this check reports that case by itself.
    QVERIFY(nSize > 1024 && nSize < 1024 * 1024);
    // Two decimals: 300000 bytes would give 292.97 KB.
    const QString strSize = QString::number(nSize / 1024.0, 'f', 2) + " KB";
    QStringList texts;
    QString strPathText, strDialog;
    bool bProbed = false;
    WhenModal([&](QWidget* pModal) {
        strDialog = pModal->metaObject()->className();
        if (CFileInfoDlg* pInfo = qobject_cast<CFileInfoDlg*>(pModal)) {
            // The details are filled in after the dialog opens. Waiting inside the callback is
            // possible because qWaitFor processes events itself.
            bProbed = QTest::qWaitFor([&]() { return !pInfo->IsProbing(); }, 3000);
            texts = LabelTexts(pInfo);
            // The path's label follows its caption. If the caption is missing, indexOf gives -1
            // and the first label is taken, whose text then has to pass the path check below.
            const int nCaption = texts.indexOf("File Path");
            strPathText = texts.value(nCaption + 1);
        }
        qobject_cast<QDialog*>(pModal)->reject();
    });
    QVERIFY(Action("info")->isEnabled());
    Action("info")->trigger();
    QCOMPARE(strDialog, QString("CFileInfoDlg"));
    QVERIFY(bProbed);
    // The path, elided to its label, keeps its start and its end.
    QVERIFY2(strPathText.startsWith(strPath.left(8)) && strPathText.endsWith(strPath.right(6)), qPrintable(strPathText));
    QVERIFY2(texts.contains(strSize), qPrintable(texts.join(", ")));
    QVERIFY2(texts.contains(file), qPrintable(texts.join(", ")));
    // Both rows share this check, so either length is accepted; h264_gop50.mp4 lasts 8 s.
    QVERIFY2(texts.contains("00:00:08") || texts.contains("00:00:10"), qPrintable(texts.join(", ")));
    QVERIFY2(texts.contains("320 * 240"), qPrintable(texts.join(", ")));
    // The name of the recording in window 0, which must not appear.
    QVERIFY(!texts.contains("h264_aac_ct.mp4"));
}

void TstMainWndDialogs::aboutOpens()
{
    QStringList texts;
    QWidget* pParent = nullptr;
    QSize size;
    WhenModal([&](QWidget* pModal) {
        // For any other dialog the parent stays null and the size invalid, so the comparisons
        // below fail.
        if (qobject_cast<AboutDlg*>(pModal)) {
            texts = LabelTexts(pModal);
            pParent = pModal->parentWidget();
            size = pModal->size();
        }
        qobject_cast<QDialog*>(pModal)->reject();
    });
    Action("about")->trigger();
    QCOMPARE(pParent, static_cast<QWidget*>(Dlg()));
    QCOMPARE(size, QSize(350, 200));
    QVERIFY2(texts.join("\n").contains("Zentravo, V"), qPrintable(texts.join(", ")));
}

// OK and Apply take the dialog's values into the window at once; Cancel after changes takes
// nothing; Apply and then Cancel keeps what was applied.
void TstMainWndDialogs::settingsApplied_data()
{
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<bool>("taken");
    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("Apply, then Cancel") << "apply cancel" << true;
    QTest::newRow("Cancel") << "cancel" << false;
}

void TstMainWndDialogs::settingsApplied()
{
    QFETCH(QString, buttons);
    QFETCH(bool, taken);
    CZentravoDlg* d = Dlg();
    // A copy, since the window's own configuration changes when the settings are taken; stAfter
    // further down is a reference for the opposite reason.
    const PlayerCfg stBefore = d->m_stPlayerConfig.stPlayerCfg;
    // Always the opposite of the present value, so taking the setting makes a visible difference
    // whatever the default is. The gap below is picked in the same way: 3, or 4 if it is 3
    // already.
    const bool bKeep = !stBefore.stCommonCfg.bExitKeepPlaylistFiles;
    QCOMPARE(d->m_nTopMode, int(TOP_MODE_NEVER));
    const int nGap = stBefore.stCapPicCfg.nConCapPicGap == 3 ? 4 : 3;
    bool bSawOwnValues = false;
    WhenModal([&](QWidget* pModal) {
        CPlayerSetDlg* pSet = qobject_cast<CPlayerSetDlg*>(pModal);
        if (pSet) {
            // The controls are found by type and by their order in the dialog, so a new or moved
            // control there changes what these indexes mean.
            const QList<QRadioButtonEx*> radios = pSet->findChildren<QRadioButtonEx*>();
            const QList<QCheckBoxEx*> checks = pSet->findChildren<QCheckBoxEx*>();
            const QList<QDoubleSpinBoxEx*> spins = pSet->findChildren<QDoubleSpinBoxEx*>();
            // Play-top, never-top, always-top; the playlist option first; the gap first.
            if (radios.size() == 3 && !checks.isEmpty() && !spins.isEmpty()) {
                // Before anything is changed the dialog must show the window's values: never-top,
                // the playlist option not equal to bKeep, which means the present one, and the
                // present gap.
                bSawOwnValues = radios[1]->isChecked() && checks[0]->isChecked() != bKeep
                                && int(spins[0]->value()) == stBefore.stCapPicCfg.nConCapPicGap;
                radios[2]->setChecked(true);
                checks[0]->setChecked(bKeep);
                spins[0]->setValue(nGap);
            }
            // The row's text is read from both ends: "apply cancel" calls On_Apply and then
            // On_Cancel, "cancel" only On_Cancel, and "ok" falls through to On_OK.
            if (buttons.startsWith("apply"))
                pSet->On_Apply();
            if (buttons.endsWith("cancel"))
                pSet->On_Cancel();
            else
                pSet->On_OK();
        }
        if (pModal->isVisible())
            qobject_cast<QDialog*>(pModal)->reject();
    });
    Action("settings")->trigger();
    QVERIFY(bSawOwnValues);
    QVERIFY(d->m_pPlayerSetDlg);
    QVERIFY(!d->m_pPlayerSetDlg->isVisible());
    const PlayerCfg& stAfter = d->m_stPlayerConfig.stPlayerCfg;
    // !bKeep is the value from before, so a cancelled change has to leave exactly that.
    QCOMPARE(stAfter.stCommonCfg.bExitKeepPlaylistFiles, taken ? bKeep : !bKeep);
    QCOMPARE(stAfter.stCapPicCfg.nConCapPicGap, taken ? nGap : stBefore.stCapPicCfg.nConCapPicGap);
    QCOMPARE(d->m_nTopMode, int(taken ? TOP_MODE_ALWAYS : TOP_MODE_NEVER));
    // The mode must also have reached the real window flag, not just the member.
    QCOMPARE(bool(d->windowFlags() & Qt::WindowStaysOnTopHint), taken);
    // Settings the test didn't touch must come back unchanged, since the dialog hands over more
    // than the fields that were edited.
    QCOMPARE(stAfter.stCapPicCfg.strCapPicFolder, stBefore.stCapPicCfg.strCapPicFolder);
    QCOMPARE(stAfter.stCommonCfg.nLanguage, stBefore.stCommonCfg.nLanguage);
    // The same dialog again, showing what the window now holds.
    CPlayerSetDlg* pFirst = d->m_pPlayerSetDlg;
    bool bShowsWindowValues = false;
    WhenModal([&](QWidget* pModal) {
        if (CPlayerSetDlg* pSet = qobject_cast<CPlayerSetDlg*>(pModal)) {
            const QList<QRadioButtonEx*> radios = pSet->findChildren<QRadioButtonEx*>();
            const QList<QCheckBoxEx*> checks = pSet->findChildren<QCheckBoxEx*>();
            // Index 2 is always-top and 1 never-top. After a cancel this also shows that the
            // rejected edits were not left standing in the reused dialog.
            bShowsWindowValues = radios.size() == 3 && radios[taken ? 2 : 1]->isChecked()
                                 && checks[0]->isChecked() == (taken ? bKeep : !bKeep);
            pSet->On_Cancel();
        }
        if (pModal->isVisible())
            qobject_cast<QDialog*>(pModal)->reject();
    });
    QVERIFY(d->On_ShowPlaySettingDlg());
    QCOMPARE(d->m_pPlayerSetDlg, pFirst);
    QVERIFY(bShowsWindowValues);
    // Asked again while it is up, it stays as it is: no second run, no new values.
    CModalCatcher catcher;
    bool bAgainWhileUp = false;
    // The opposite of what the window holds, so if the second call loaded the values again the box
    // would flip back and be noticed.
    const bool bOther = !(taken ? bKeep : !bKeep);   // not what the window holds
    WhenModal([&](QWidget* pModal) {
        if (CPlayerSetDlg* pSet = qobject_cast<CPlayerSetDlg*>(pModal)) {
            pSet->findChildren<QCheckBoxEx*>().value(0)->setChecked(bOther);
            // Called from inside the dialog's own run. It must return true at once; a nested run
            // would block here until the catcher rejected it and listed it.
            bAgainWhileUp = d->On_ShowPlaySettingDlg() && pSet->isVisible()
                            && pSet->findChildren<QCheckBoxEx*>().value(0)->isChecked() == bOther;
            pSet->On_Cancel();
        }
    });
    QVERIFY(d->On_ShowPlaySettingDlg());
    QVERIFY(bAgainWhileUp);
    QVERIFY(catcher.m_listCaught.isEmpty());
    QCOMPARE(d->m_pPlayerSetDlg, pFirst);
}

// Taken settings reach PlayerConfig.xml at shutdown and the next window reads them; the top mode
// starts at never again.
void TstMainWndDialogs::settingsSurviveRestart()
{
    CZentravoDlg* d = Dlg();
    // 5, or 6 if it is 5 already, so that the value read back can't be mistaken for the default.
    const int nGap = d->m_stPlayerConfig.stPlayerCfg.stCapPicCfg.nConCapPicGap == 5 ? 6 : 5;
    const bool bKeep = !d->m_stPlayerConfig.stPlayerCfg.stCommonCfg.bExitKeepPlaylistFiles;
    WhenModal([&](QWidget* pModal) {
        if (CPlayerSetDlg* pSet = qobject_cast<CPlayerSetDlg*>(pModal)) {
            pSet->findChildren<QRadioButtonEx*>().value(0)->setChecked(true);
            pSet->findChildren<QCheckBoxEx*>().value(0)->setChecked(bKeep);
            pSet->findChildren<QDoubleSpinBoxEx*>().value(0)->setValue(nGap);
            pSet->On_OK();
        }
        if (pModal->isVisible())
            qobject_cast<QDialog*>(pModal)->reject();
    });
    QVERIFY(d->On_ShowPlaySettingDlg());
    QCOMPARE(d->m_nTopMode, int(TOP_MODE_PLAYING));
    // The settings are written during UnInit, which also gives up the settings dialog; the file is
    // therefore looked for only after it.
    QVERIFY(d->UnInit());
    QVERIFY(!d->m_pPlayerSetDlg);
    QVERIFY(QFile::exists(PlayerConfigPath()));
    // Built directly and not through NewEnglishWindow, which would delete the PlayerConfig.xml
    // this test is about. The new window is constructed before reset destroys the old one, which
    // has been shut down by then.
    m_pDlg.reset(new CZentravoDlg(nullptr));
    QVERIFY(m_pDlg->Init());
    QCOMPARE(m_pDlg->m_stPlayerConfig.stPlayerCfg.stCommonCfg.bExitKeepPlaylistFiles, bKeep);
    QCOMPARE(m_pDlg->m_stPlayerConfig.stPlayerCfg.stCapPicCfg.nConCapPicGap, nGap);
    // Play-top was set before the restart, so never-top here shows that the top mode isn't carried
    // over with the other settings.
    QCOMPARE(m_pDlg->m_nTopMode, int(TOP_MODE_NEVER));
}

QTEST_MAIN(TstMainWndDialogs)
#include "tst_mainwnd_dialogs.moc"
