// The locate dialog, typed into by timers, its signal driving a real Dravix port on a fixture.
#include "LocateDlg.h"

#include "DialogShots.h"
#include "LanguageParser.h"
#include "ModalHelpers.h"
#include "PausedPort.h"
#include "PlayingWnd.h"
#include "SkinButton.h"
#include "StyledWidgets.h"
#include "TextLabel.h"

#include <QIntValidator>
#include <QtTest>

#include <memory>

class TstLocateDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void texts_data();
    void texts();
    void okAcceptsOrRefuses_data();
    void okAcceptsOrRefuses();
    void cancelEmitsNothing();
    void locatesRealRecording_data();
    void locatesRealRecording();
    void locatesPlayWindow_data();
    void locatesPlayWindow();
    void screenshots();

private:
    // As the main window opens it: Init, 400 x 130, connected, SetLocateMode.
    static std::unique_ptr<CLocateDlg> Open(int nMode, int nMax, QList<QPair<int, int>>* pEmitted);
    // Once the dialog runs modally: types strTyped and presses OK; a dialog still open then is
    // closed, so that exec returns either way.
    static void TypeAndPressOk(CLocateDlg* pDlg, const QString& strTyped);
};

void TstLocateDlg::initTestCase()
{
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

std::unique_ptr<CLocateDlg> TstLocateDlg::Open(int nMode, int nMax, QList<QPair<int, int>>* pEmitted)
{
    std::unique_ptr<CLocateDlg> pDlg(new CLocateDlg(nullptr));
    pDlg->Init();
    pDlg->resize(400, 130);
    connect(pDlg.get(), &CLocateDlg::Sig_PlayLocate, [pEmitted](int nMode, int nPos) { pEmitted->append({nMode, nPos}); });
    pDlg->SetLocateMode(nMode, nMax);
    return pDlg;
}

void TstLocateDlg::TypeAndPressOk(CLocateDlg* pDlg, const QString& strTyped)
{
    WhenModal([pDlg, strTyped](QWidget*) {
        QTest::keyClicks(pDlg->m_pEditLocate, strTyped);
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
        if (pDlg->isVisible()) {
            pDlg->reject();
        }
    });
}

void TstLocateDlg::texts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("max");       // -1: SetLocateMode not called
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("top");       // the validator's top
    QTest::newRow("before SetLocateMode") << 0 << -1 << "Locate by Timestamp" << "Please set input time:"
                                          << "(Second 0~0)" << -1;
    QTest::newRow("3600 s") << 0 << 3600 << "Locate by Timestamp" << "Please set input time:" << "(Second 0~3599)" << 3599;
    QTest::newRow("0 s file") << 0 << 0 << "Locate by Timestamp" << "Please set input time:" << "(Second 0~0)" << 0;
    QTest::newRow("1 frame") << 1 << 1 << "Locate by Frame" << "Please enter a frame number:" << "(Frame 0~0)" << 0;
    QTest::newRow("0 frames") << 1 << 0 << "Locate by Frame" << "Please enter a frame number:" << "(Frame 0~0)" << 0;
    QTest::newRow("200 frames") << 1 << 200 << "Locate by Frame" << "Please enter a frame number:" << "(Frame 0~199)" << 199;
    QTest::newRow("other mode acts as frames") << 7 << 10 << "Locate by Frame" << "Please enter a frame number:"
                                               << "(Frame 0~9)" << 9;
}

void TstLocateDlg::texts()
{
    QFETCH(int, mode);
    QFETCH(int, max);
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    QFETCH(QString, range);
    QFETCH(int, top);
    CLocateDlg dlg(nullptr);
    QVERIFY(dlg.Init());
    if (max >= 0) {
        QVERIFY(dlg.SetLocateMode(mode, max));
        auto pValidator = qobject_cast<const QIntValidator*>(dlg.m_pEditLocate->validator());
        QVERIFY(pValidator != nullptr);
        QCOMPARE(pValidator->bottom(), 0);
        QCOMPARE(pValidator->top(), top);
    }
    QCOMPARE(dlg.m_pLabelTitle->text(), title);
    QCOMPARE(dlg.m_pLabelPleaseInput->text(), prompt);
    QCOMPARE(dlg.m_pLabelRange->text(), range);
    QVERIFY(dlg.m_pLabelIcon->isHidden());
    QVERIFY(dlg.m_pBtnApply->isHidden());
    QCOMPARE(dlg.m_pEditLocate->contextMenuPolicy(), Qt::NoContextMenu);
}

void TstLocateDlg::okAcceptsOrRefuses_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("typed");    // keystrokes, through the validator
    QTest::addColumn<QString>("set");      // set as a whole (as a program would), past the validator
    QTest::addColumn<int>("emitted");      // -1: refused
    QTest::addColumn<QString>("message");
    QTest::newRow("empty time") << 0 << 3600 << "" << "" << -1 << "Please set input time:";
    QTest::newRow("empty frame") << 1 << 200 << "" << "" << -1 << "Please enter a frame number:";
    QTest::newRow("frame 0") << 1 << 200 << "0" << "" << 0 << "";
    QTest::newRow("last second") << 0 << 3600 << "3599" << "" << 3599 << "";
    // The field lets a number as long as the limit through while typing; OK refuses it.
    QTest::newRow("typed past the end") << 0 << 3600 << "5000" << "" << -1 << "Please enter the time during the valid range.";
    QTest::newRow("longer keystroke dropped") << 0 << 3600 << "35990" << "" << 3599 << "";
    QTest::newRow("last frame") << 1 << 200 << "199" << "" << 199 << "";
    QTest::newRow("0 s file, 0") << 0 << 0 << "0" << "" << 0 << "";
    QTest::newRow("0 s file, 1") << 0 << 0 << "1" << "" << -1 << "Please enter the time during the valid range.";
    QTest::newRow("time at the end") << 0 << 3600 << "" << "3600" << -1 << "Please enter the time during the valid range.";
    QTest::newRow("frame 2000 typed, held to 200") << 1 << 200 << "2000" << "" << -1 << "Please enter a valid frame number.";
    QTest::newRow("frame past the end") << 1 << 200 << "" << "200" << -1 << "Please enter a valid frame number.";
    QTest::newRow("not a number") << 1 << 200 << "" << "12a" << -1 << "Please enter a valid frame number.";
    QTest::newRow("negative") << 1 << 200 << "" << "-1" << -1 << "Please enter a valid frame number.";
}

void TstLocateDlg::okAcceptsOrRefuses()
{
    QFETCH(int, mode);
    QFETCH(int, max);
    QFETCH(QString, typed);
    QFETCH(QString, set);
    QFETCH(int, emitted);
    QFETCH(QString, message);
    QList<QPair<int, int>> listEmitted;
    auto pDlg = Open(mode, max, &listEmitted);
    CBoxAnswerer answerer;
    bool bStayedOpen = false;
    WhenModal([&](QWidget* pModal) {
        QTest::keyClicks(pDlg->m_pEditLocate, typed);
        if (!set.isEmpty()) {
            pDlg->m_pEditLocate->setText(set);
        }
        QTest::mouseClick(pDlg->m_pBtnOK, Qt::LeftButton);
        bStayedOpen = pDlg->isVisible();
        if (bStayedOpen) {
            QTest::keyClick(pModal, Qt::Key_Escape);
        }
    });
    const int nResult = pDlg->exec();
    if (emitted >= 0) {
        QCOMPARE(nResult, 1);
        QCOMPARE(listEmitted, (QList<QPair<int, int>>{{mode == 0 ? 0 : 1, emitted}}));
        QVERIFY(answerer.m_listSeen.isEmpty());
    } else {
        QVERIFY(bStayedOpen);
        QCOMPARE(nResult, 0);
        QVERIFY(listEmitted.isEmpty());
        QCOMPARE(answerer.m_listSeen.size(), 1);
        QVERIFY2(answerer.Saw(message), qPrintable(answerer.m_listSeen.join("; ")));
    }
}

void TstLocateDlg::cancelEmitsNothing()
{
    QList<QPair<int, int>> listEmitted;
    auto pDlg = Open(1, 200, &listEmitted);
    WhenModal([&](QWidget*) {
        QTest::keyClicks(pDlg->m_pEditLocate, "12");
        QTest::mouseClick(pDlg->m_pBtnCancel, Qt::LeftButton);
    });
    QCOMPARE(pDlg->exec(), 0);
    QVERIFY(listEmitted.isEmpty());
}

void TstLocateDlg::locatesRealRecording_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("frame");   // the barcode then shown
    // 8 s at 25 fps, a key picture every 50: most targets need decoding from the group's start.
    QTest::newRow("second 3") << 0 << "3" << 75;
    QTest::newRow("second 7 (last)") << 0 << "7" << 175;
    QTest::newRow("second 0") << 0 << "0" << 0;
    QTest::newRow("frame 0") << 1 << "0" << 0;
    QTest::newRow("frame 123") << 1 << "123" << 123;
    QTest::newRow("frame 199 (last)") << 1 << "199" << 199;
}

// What the main window's locate slot does with the signal: seek the play window's port.
void TstLocateDlg::locatesRealRecording()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(int, frame);
    CPausedPort port;
    QVERIFY(port.PausedAt("h264_gop50.mp4", 60));
    const int nMax = mode == 0 ? int(Movixa_GetFileTime(port.m_nPort)) : int(Movixa_GetFileTotalFrames(port.m_nPort));
    QCOMPARE(nMax, mode == 0 ? 8 : 200);
    CLocateDlg dlg(nullptr);
    dlg.Init();
    dlg.resize(400, 130);
    bool bSeek = false;
    connect(&dlg, &CLocateDlg::Sig_PlayLocate, [&](int nMode, int nPos) {
        bSeek = nMode == LOCATE_MODE_TIME_STAMP ? Movixa_SetPlayedTimeEx(port.m_nPort, unsigned(nPos) * 1000u)
                                                : Movixa_SetCurrentFrameNum(port.m_nPort, unsigned(nPos));
    });
    dlg.SetLocateMode(mode, nMax);
    CBoxAnswerer answerer;
    TypeAndPressOk(&dlg, typed);
    QCOMPARE(dlg.exec(), 1);
    QVERIFY(answerer.m_listSeen.isEmpty());
    QVERIFY(bSeek);
    QVERIFY2(port.WaitShown(frame), qPrintable(QString("shown %1").arg(port.LastShown())));
}

void TstLocateDlg::locatesPlayWindow_data()
{
    locatesRealRecording_data();
}

// The same through a real play window, as the main window's locate slot seeks it.
void TstLocateDlg::locatesPlayWindow()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(int, frame);
    CPlayingWnd wnd;
    QVERIFY(wnd.PausedOn("h264_gop50.mp4"));
    CLocateDlg dlg(nullptr);
    dlg.Init();
    dlg.resize(400, 130);
    connect(&dlg, &CLocateDlg::Sig_PlayLocate, [&](int nMode, int nPos) {
        if (nMode == LOCATE_MODE_TIME_STAMP) {
            wnd.m_pWnd->SetTimePos(nPos);
        } else {
            wnd.m_pWnd->SetFramePos(unsigned(nPos));
        }
    });
    dlg.SetLocateMode(mode, mode == 0 ? int(wnd.m_pWnd->GetFileTime()) : int(wnd.m_pWnd->GetFileTotalFrames()));
    CBoxAnswerer answerer;
    TypeAndPressOk(&dlg, typed);
    QCOMPARE(dlg.exec(), 1);
    QVERIFY(answerer.m_listSeen.isEmpty());
    QVERIFY2(wnd.Shows(frame), qPrintable(QString("shown %1").arg(wnd.Shown())));
}

void TstLocateDlg::screenshots()
{
    CDialogShots shots("dialogs");
    if (!shots.Active()) {
        QSKIP("only under a display server (screenshots test)");
    }
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        QList<QPair<int, int>> listEmitted;
        auto pTime = Open(0, 3600, &listEmitted);
        pTime->m_pEditLocate->setText("1800");
        QVERIFY(shots.Shoot(pTime.get(), "locate_time", nLanguage));
        pTime->hide();
        auto pFrame = Open(1, 90000, &listEmitted);
        QVERIFY(shots.Shoot(pFrame.get(), "locate_frame", nLanguage));
        pFrame->hide();
    }
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

QTEST_MAIN(TstLocateDlg)
#include "tst_locatedlg.moc"
