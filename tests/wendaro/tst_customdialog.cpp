/*
 * Checks a frameless dialog and a self-building widget from the outside: by object names, sizes,
 * tooltips and visibility, and by what exec returns. Each dialog test makes its own CTestDialog
 * and calls Init before touching any button. Modal cases queue their clicks with WhenModal and
 * then enter exec, while drag cases send mouse events straight to the dialog and read its position
 * after each step. The images are the one thing shared between tests, and the test that unloads
 * them loads them again.
 */
#include "CustomDialog.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include "ModalHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

// A dialog built by the frame's calling protocol; OK is refused until m_bAccept is set.
class CTestDialog : public CustomDialog
{
    Q_OBJECT
public:
    explicit CTestDialog(QWidget* parent = nullptr)
        : CustomDialog(parent)
    {
    }
    // The order matters: SetupUI must succeed before m_pClientContainer can take a layout. The
    // result of InitBkgs is kept and returned at the end, so a dialog without images still gets
    // its signals and texts. The title is set after ReTranslateUI, so that call cannot replace it.
    bool Init()
    {
        if (!CustomDialog::SetupUI(this)) {
            return false;
        }
        QVBoxLayout* pLayout = new QVBoxLayout(m_pClientContainer);
        pLayout->addWidget(new QLabel(QStringLiteral("client"), m_pClientContainer));
        const bool bBkgs = InitBkgs();
        ConnectSignals();
        CustomDialog::ReTranslateUI(this);
        m_pLabelTitle->setText(QStringLiteral("Test"));
        return bBkgs;
    }
    bool On_OK() override
    {
        // Counted before the decision, so refused calls show up in the count too.
        ++m_nOKCalls;
        return m_bAccept ? CustomDialog::On_OK() : false;
    }
    bool On_Apply() override
    {
        ++m_nApplyCalls;
        return CustomDialog::On_Apply();
    }
    // Finds a frame button by its object name; null when there is none, as before Init.
    CSkinButton* Button(const char* pszName) { return findChild<CSkinButton*>(QString::fromLatin1(pszName)); }
    QWidget* TitleBar() { return m_pTitleBarContainer; }

    bool m_bAccept = true;
    int m_nOKCalls = 0;
    int m_nApplyCalls = 0;
};

// Qt Test runs these slots in the order declared here, and calls execResult once for each row that
// execResult_data adds.
class TstCustomDialog : public QObject
{
    Q_OBJECT
private slots:
    void frameIsBuilt();
    void missingImagesFailSetUp();
    void execResult_data();
    void execResult();
    void refusedOKKeepsDialogOpen();
    void maximizeTooltipFollowsState();
    void dragByTitleBar();
    void releaseAboveScreenMovesDown();
    void noDragFromRightButtonOrTitleButton();
    void customWidgetBuildsItself();
};

// Delivers one mouse event at a global point, synchronously, so a test can check the outcome on
// the next line. The local position is worked out from where the target is now, which matters once
// a drag has moved the dialog. eButton is the button that changed (none for a move), and buttons
// are those held after the event.
static void SendMouse(QWidget* pTarget, QEvent::Type eType, QPoint ptGlobal, Qt::MouseButton eButton,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(eType, pTarget->mapFromGlobal(ptGlobal), ptGlobal, eButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &event);
}

void TstCustomDialog::frameIsBuilt()
{
    CTestDialog dlg;
    // The constructor alone builds no frame; the client container appears only with Init.
    QVERIFY(dlg.findChild<QWidget*>(QStringLiteral("m_pClientContainer")) == nullptr);
    QVERIFY(dlg.Init());
    QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dlg.objectName(), QStringLiteral("CustomDialog"));
    for (const char* pszName : {"m_pBtnMinimize", "m_pBtnMaximize", "m_pBtnExit"}) {
        QVERIFY2(dlg.Button(pszName) != nullptr, pszName);
        QCOMPARE(dlg.Button(pszName)->size(), QSize(24, 24));
        QCOMPARE(dlg.Button(pszName)->focusPolicy(), Qt::NoFocus);
    }
    for (const char* pszName : {"m_pBtnOK", "m_pBtnCancel", "m_pBtnApply"}) {
        QVERIFY2(dlg.Button(pszName) != nullptr, pszName);
        QCOMPARE(dlg.Button(pszName)->size(), QSize(60, 24));
    }
    dlg.resize(400, 300);
    dlg.show();
    QCOMPARE(dlg.TitleBar()->height(), 30);
    QCOMPARE(dlg.findChild<QWidget*>(QStringLiteral("m_pModalBtnsContainer"))->height(), 35);
    QCOMPARE(dlg.Button("m_pBtnExit")->toolTip(), QStringLiteral("Exit"));
    QCOMPARE(dlg.Button("m_pBtnMinimize")->toolTip(), QStringLiteral("Minimize"));
}

// Without the library's images every frame button is left without a look, and the set-up says so.
void TstCustomDialog::missingImagesFailSetUp()
{
    // Results are stored and the images registered again before the first QVERIFY. A failing
    // QVERIFY returns at once, and would leave the later tests without images.
    Q_CLEANUP_RESOURCE(wendaro_skin);
    const bool bGone = QImage(QStringLiteral(":/Resources/btns_1.png")).isNull();
    CTestDialog dlg;
    const bool bInit = dlg.Init();
    Q_INIT_RESOURCE(wendaro_skin);
    QVERIFY(bGone);
    QVERIFY(!bInit);
    QVERIFY(!QImage(QStringLiteral(":/Resources/btns_1.png")).isNull());
    // The same dialog built again with the images back is complete.
    QVERIFY(dlg.InitBkgs());
    QCOMPARE(dlg.Button("m_pBtnOK")->size(), QSize(60, 24));
}

void TstCustomDialog::execResult_data()
{
    // An action is a button's object name, or one of the two words execResult handles itself:
    // "esc" and "apply+ok".
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "m_pBtnOK" << 1;
    QTest::newRow("Cancel") << "m_pBtnCancel" << 0;
    QTest::newRow("title-bar close") << "m_pBtnExit" << 0;
    QTest::newRow("Escape") << "esc" << 0;
    QTest::newRow("Apply, then OK") << "apply+ok" << 1;
}

void TstCustomDialog::execResult()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    CTestDialog dlg;
    QVERIFY(dlg.Init());
    bool bApplyKeptOpen = true;
    // Queued before exec, because exec blocks: the 10 ms timer fires inside the dialog's own event
    // loop.
    WhenModal([&](QWidget* pModal) {
        if (action == QLatin1String("esc")) {
            QTest::keyClick(pModal, Qt::Key_Escape);
        } else if (action == QLatin1String("apply+ok")) {
            QTest::mouseClick(dlg.Button("m_pBtnApply"), Qt::LeftButton);
            // Only recorded here and verified after exec, since a failing QVERIFY inside the
            // lambda would leave the lambda, not the test. In the other rows it stays true.
            bApplyKeptOpen = dlg.isVisible();
            QTest::mouseClick(dlg.Button("m_pBtnOK"), Qt::LeftButton);
        } else {
            QTest::mouseClick(dlg.Button(qPrintable(action)), Qt::LeftButton);
        }
    });
    QCOMPARE(dlg.exec(), result);
    QVERIFY(!dlg.isVisible());
    QVERIFY(bApplyKeptOpen);
    QCOMPARE(dlg.m_nApplyCalls, action == QLatin1String("apply+ok") ? 1 : 0);
}

void TstCustomDialog::refusedOKKeepsDialogOpen()
{
    CTestDialog dlg;
    QVERIFY(dlg.Init());
    dlg.m_bAccept = false;
    bool bOpenAfterOK = false;
    WhenModal([&](QWidget*) {
        QTest::mouseClick(dlg.Button("m_pBtnOK"), Qt::LeftButton);
        bOpenAfterOK = dlg.isVisible();
        // The refused OK leaves exec running, so Cancel is what ends it and gives the result 0.
        QTest::mouseClick(dlg.Button("m_pBtnCancel"), Qt::LeftButton);
    });
    QCOMPARE(dlg.exec(), 0);
    // One call, from the OK click: Cancel does not go through On_OK.
    QCOMPARE(dlg.m_nOKCalls, 1);
    QVERIFY(bOpenAfterOK);
}

void TstCustomDialog::maximizeTooltipFollowsState()
{
    CTestDialog dlg;
    QVERIFY(dlg.Init());
    dlg.show();
    QCOMPARE(dlg.Button("m_pBtnMaximize")->toolTip(), QStringLiteral("Maximize"));
    QTest::mouseClick(dlg.Button("m_pBtnMaximize"), Qt::LeftButton);
    QVERIFY(dlg.isMaximized());
    // Toggling changes the image only; the next ReTranslateUI picks the restore text.
    QCOMPARE(dlg.Button("m_pBtnMaximize")->toolTip(), QStringLiteral("Maximize"));
    dlg.ReTranslateUI(&dlg);
    QCOMPARE(dlg.Button("m_pBtnMaximize")->toolTip(), QStringLiteral("Restore window"));
    QTest::mouseClick(dlg.Button("m_pBtnMaximize"), Qt::LeftButton);
    QVERIFY(!dlg.isMaximized());
}

void TstCustomDialog::dragByTitleBar()
{
    CTestDialog dlg;
    QVERIFY(dlg.Init());
    dlg.resize(300, 200);
    dlg.move(100, 100);
    dlg.show();
    // 15 is half the title bar's height of 30, so the press lands well inside it.
    const QPoint ptStart = dlg.TitleBar()->mapToGlobal(QPoint(150, 15));
    SendMouse(&dlg, QEvent::MouseButtonPress, ptStart, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&dlg, QEvent::MouseMove, ptStart + QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    // The dialog moves by as much as the mouse: 100 + 40 = 140 and 100 + 25 = 125.
    QCOMPARE(dlg.pos(), QPoint(140, 125));
    SendMouse(&dlg, QEvent::MouseButtonRelease, ptStart + QPoint(40, 25), Qt::LeftButton, Qt::NoButton);
    // The drag has ended: a later move with the button held does nothing.
    SendMouse(&dlg, QEvent::MouseMove, ptStart + QPoint(90, 90), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dlg.pos(), QPoint(140, 125));
}

void TstCustomDialog::releaseAboveScreenMovesDown()
{
    CTestDialog dlg;
    QVERIFY(dlg.Init());
    dlg.resize(300, 200);
    dlg.move(100, 100);
    dlg.show();
    const QPoint ptStart = dlg.TitleBar()->mapToGlobal(QPoint(150, 15));
    SendMouse(&dlg, QEvent::MouseButtonPress, ptStart, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&dlg, QEvent::MouseMove, ptStart + QPoint(-30, -160), Qt::NoButton, Qt::LeftButton);
    // While the button is held the dialog may go above the screen: 100 - 30 = 70 and 100 - 160 =
    // -60.
    QCOMPARE(dlg.pos(), QPoint(70, -60));
    SendMouse(&dlg, QEvent::MouseButtonRelease, ptStart + QPoint(-30, -160), Qt::LeftButton, Qt::NoButton);
    // The release changes only y, from -60 to 1, which brings the title bar back within reach; x
    // stays 70.
    QCOMPARE(dlg.pos(), QPoint(70, 1));
}

void TstCustomDialog::noDragFromRightButtonOrTitleButton()
{
    CTestDialog dlg;
    QVERIFY(dlg.Init());
    dlg.resize(300, 200);
    dlg.move(100, 100);
    dlg.show();
    const QPoint ptTitle = dlg.TitleBar()->mapToGlobal(QPoint(150, 15));
    SendMouse(&dlg, QEvent::MouseButtonPress, ptTitle, Qt::RightButton, Qt::RightButton);
    // The move reports the left button as held, so it is the right-button press that keeps a drag
    // from starting.
    SendMouse(&dlg, QEvent::MouseMove, ptTitle + QPoint(30, 30), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dlg.pos(), QPoint(100, 100));
    SendMouse(&dlg, QEvent::MouseButtonRelease, ptTitle, Qt::RightButton, Qt::NoButton);

    // A press on a title-bar button is taken by the button and never reaches the dialog.
    CSkinButton* pMin = dlg.Button("m_pBtnMinimize");
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(5, 5), pMin->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Sent to the button itself. Qt hands a mouse press that a widget ignores on to its parent, so
    // the dialog would see this one if the button did not accept it.
    QApplication::sendEvent(pMin, &press);
    SendMouse(&dlg, QEvent::MouseMove, pMin->mapToGlobal(QPoint(5, 5)) + QPoint(30, 30), Qt::NoButton,
              Qt::LeftButton);
    QCOMPARE(dlg.pos(), QPoint(100, 100));
    // A press outside the title bar does not start a drag either.
    const QPoint ptClient = dlg.mapToGlobal(QPoint(150, 100));
    SendMouse(&dlg, QEvent::MouseButtonPress, ptClient, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&dlg, QEvent::MouseMove, ptClient + QPoint(30, 30), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dlg.pos(), QPoint(100, 100));
}

void TstCustomDialog::customWidgetBuildsItself()
{
    // Unlike the dialog, this widget needs no Init: its name, size and exit button are there after
    // construction.
    CustomWidget widget(nullptr);
    QCOMPARE(widget.objectName(), QStringLiteral("pThis"));
    QCOMPARE(widget.size(), QSize(614, 460));
    QPushButton* pExit = widget.findChild<QPushButton*>(QStringLiteral("m_pBtnExit"));
    QVERIFY(pExit != nullptr);
    QCOMPARE(pExit->text(), QStringLiteral("X"));
    QCOMPARE(pExit->minimumSize(), QSize(30, 30));
    // Equal minimum and maximum sizes pin the button at 30 x 30, whatever a layout would give it.
    QCOMPARE(pExit->maximumSize(), QSize(30, 30));
    widget.show();
    QTest::mouseClick(pExit, Qt::LeftButton);
    QVERIFY(!widget.isVisible());
}

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(TstCustomDialog)
#include "tst_customdialog.moc"
