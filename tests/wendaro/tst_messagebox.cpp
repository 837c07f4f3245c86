/*
 * Runs the modal and the non-modal message box through real key presses and mouse clicks and
 * compares what they show and return. A modal call blocks until it is answered, so those tests
 * hand WhenModal a callback first, which records what it sees and then closes the box; the checks
 * follow once MsgBox has returned. The non-modal tests all work on the one object that Instance
 * returns, so messages can carry over from one test to the next unless the box is hidden or closed
 * first.
 */
#include "MessageBox.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include "ModalHelpers.h"

#include <QApplication>
#include <QTimer>
#include <QLayout>
#include <QtTest>
#include <functional>

class TstMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void modalResult_data();
    void modalResult();
    void modalShowsTitleAndText();
    void nonModalKeepsLastThree();
    void nonModalStartsAfreshAfterClose_data();
    void nonModalStartsAfreshAfterClose();
    void nonModalKeepsEqualTexts();
    void nonModalDoesNotHoldProgramOpen();
};

// Searches the whole widget tree below the box by object name, so the names in these tests must
// match those the box gives its buttons. The result is null if no skin button has that name.
static CSkinButton* Button(QWidget* pBox, const char* pszName)
{
    return pBox->findChild<CSkinButton*>(QString::fromLatin1(pszName));
}

// The message labels, top to bottom.
static QStringList MessageTexts(QWidget* pBox)
{
    QStringList texts;
    QWidget* pClient = pBox->findChild<QWidget*>(QStringLiteral("m_pClientContainer"));
    if (pClient != nullptr) {
        // The empty name matches labels whatever they are called, and the direct-children option
        // keeps out labels nested deeper. The order is that of the container's child list.
        for (TextLabel* pLabel : pClient->findChildren<TextLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            texts << pLabel->text();
        }
    }
    return texts;
}

// Type 0 offers OK alone, type 1 Cancel alone, and 2 both; 7 stands for values outside that range
// and must act like 2. An action is either "esc" or the object name of the button to click. Only
// OK gives 1.
void TstMessageBox::modalResult_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("okShown");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<int>("result");
    QTest::newRow("OK only: OK") << 0 << "m_pBtnOK" << true << false << 1;
    QTest::newRow("OK only: close") << 0 << "m_pBtnExit" << true << false << 0;
    QTest::newRow("OK only: Escape") << 0 << "esc" << true << false << 0;
    QTest::newRow("Cancel only: Cancel") << 1 << "m_pBtnCancel" << false << true << 0;
    QTest::newRow("Cancel only: Escape") << 1 << "esc" << false << true << 0;
    QTest::newRow("Cancel only: close") << 1 << "m_pBtnExit" << false << true << 0;
    QTest::newRow("question: OK") << 2 << "m_pBtnOK" << true << true << 1;
    QTest::newRow("question: Cancel") << 2 << "m_pBtnCancel" << true << true << 0;
    QTest::newRow("question: close") << 2 << "m_pBtnExit" << true << true << 0;
    QTest::newRow("question: Escape") << 2 << "esc" << true << true << 0;
    QTest::newRow("type 7 like 2: OK") << 7 << "m_pBtnOK" << true << true << 1;
    QTest::newRow("type 7 like 2: Cancel") << 7 << "m_pBtnCancel" << true << true << 0;
}

void TstMessageBox::modalResult()
{
    QFETCH(int, type);
    QFETCH(QString, action);
    QFETCH(bool, okShown);
    QFETCH(bool, cancelShown);
    QFETCH(int, result);
    bool bSeen = false;
    bool bOK = false, bCancel = false, bOthersHidden = false;
    // The findings are stored and checked later because a failing QVERIFY in here would leave just
    // the lambda, with the box still open and MsgBox still waiting.
    WhenModal([&](QWidget* pBox) {
        bSeen = true;
        // Visibility has to be read before the click: once the box closes, its child buttons no
        // longer count as visible.
        bOK = Button(pBox, "m_pBtnOK")->isVisible();
        bCancel = Button(pBox, "m_pBtnCancel")->isVisible();
        bOthersHidden = !Button(pBox, "m_pBtnApply")->isVisible() && !Button(pBox, "m_pBtnMinimize")->isVisible()
                        && !Button(pBox, "m_pBtnMaximize")->isVisible() && Button(pBox, "m_pBtnExit")->isVisible();
        if (action == QLatin1String("esc")) {
            QTest::keyClick(pBox, Qt::Key_Escape);
        } else {
            QTest::mouseClick(Button(pBox, qPrintable(action)), Qt::LeftButton);
        }
    });
    QCOMPARE(CustomMessageBox::MsgBox(nullptr, QStringLiteral("Information"), QStringLiteral("text"), type), result);
    QVERIFY(bSeen);
    QCOMPARE(bOK, okShown);
    QCOMPARE(bCancel, cancelShown);
    QVERIFY(bOthersHidden);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TstMessageBox::modalShowsTitleAndText()
{
    QString strTitle, strText;
    QSize size;
    // The two start values differ, so the final comparison fails if the callback never ran.
    int nTitleLeft = -1, nMarginLeft = -2;
    WhenModal([&](QWidget* pBox) {
        TextLabel* pTitle = pBox->findChild<TextLabel*>();
        for (TextLabel* pLabel : pBox->findChildren<TextLabel*>()) {
            if (pLabel->parentWidget()->objectName() == QLatin1String("m_pTitleBarContainer")) {
                pTitle = pLabel;
            }
        }
        strTitle = pTitle->text();
        // value(0) gives an empty string when there is no label, where operator[] would be out of
        // range.
        strText = MessageTexts(pBox).value(0);
        size = pBox->size();
        // No icon: the title starts at the title bar's margin, not after an empty icon's place.
        nTitleLeft = pTitle->geometry().left();
        nMarginLeft = pTitle->parentWidget()->layout()->contentsMargins().left();
        QTest::mouseClick(Button(pBox, "m_pBtnOK"), Qt::LeftButton);
    });
    QCOMPARE(CustomMessageBox::MsgBox(nullptr, QStringLiteral("Title text"), QStringLiteral("Message text"), 0), 1);
    QCOMPARE(strTitle, QStringLiteral("Title text"));
    QCOMPARE(strText, QStringLiteral("Message text"));
    QCOMPARE(size, QSize(300, 150));
    QCOMPARE(nTitleLeft, nMarginLeft);
}

void TstMessageBox::nonModalKeepsLastThree()
{
    NonModalMessageBox* pBox = NonModalMessageBox::Instance();
    QVERIFY(pBox != nullptr);
    // Hiding drops the messages an earlier test may have left in the shared box.
    pBox->hide();
    for (const char* pszText : {"first", "second", "third", "fourth"}) {
        // The call returns 1 at once, without waiting for an answer; the box is still open after
        // the loop.
        QCOMPARE(NonModalMessageBox::MsgBox(nullptr, QStringLiteral("ignored title"), QString::fromLatin1(pszText)), 1);
    }
    QVERIFY(pBox->isVisible());
    QVERIFY(!pBox->isModal());
    // Three places for four messages: "fourth" pushes out "first" and the others move up. The
    // extra parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(MessageTexts(pBox), (QStringList{"second", "third", "fourth"}));
    // The caption is always the "Information" text, never the title passed in.
    QStringList titles;
    for (TextLabel* pLabel : pBox->findChildren<TextLabel*>()) {
        if (pLabel->parentWidget()->objectName() == QLatin1String("m_pTitleBarContainer")) {
            titles << pLabel->text();
        }
    }
    QCOMPARE(titles, QStringList{QStringLiteral("Information")});
    QCOMPARE(pBox->windowTitle(), QStringLiteral("Zentravo"));
    QVERIFY(pBox->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(pBox->size(), QSize(300, 150));
    QCOMPARE(NonModalMessageBox::Instance(), pBox);
}

void TstMessageBox::nonModalStartsAfreshAfterClose_data()
{
    QTest::addColumn<QString>("closer");
    QTest::newRow("close button") << "m_pBtnExit";
    QTest::newRow("OK") << "m_pBtnOK";
    QTest::newRow("Cancel") << "m_pBtnCancel";
    QTest::newRow("Escape") << "esc";
}

void TstMessageBox::nonModalStartsAfreshAfterClose()
{
    // Each way of closing must clear the box, not merely hide it.
    QFETCH(QString, closer);
    NonModalMessageBox* pBox = NonModalMessageBox::Instance();
    QVERIFY(pBox != nullptr);
    NonModalMessageBox::MsgBox(nullptr, QString(), QStringLiteral("one"));
    NonModalMessageBox::MsgBox(nullptr, QString(), QStringLiteral("two"));
    QVERIFY(pBox->isVisible());
    if (closer == QLatin1String("esc")) {
        QTest::keyClick(pBox, Qt::Key_Escape);
    } else {
        QTest::mouseClick(Button(pBox, qPrintable(closer)), Qt::LeftButton);
    }
    QVERIFY(!pBox->isVisible());
    QCOMPARE(NonModalMessageBox::MsgBox(nullptr, QString(), QStringLiteral("after close")), 1);
    QVERIFY(pBox->isVisible());
    // Unfilled places stay as empty labels, so the list still has three entries. Had the old
    // messages survived, it would read one, two, after close.
    QCOMPARE(MessageTexts(pBox), (QStringList{"after close", "", ""}));
}

void TstMessageBox::nonModalKeepsEqualTexts()
{
    NonModalMessageBox* pBox = NonModalMessageBox::Instance();
    QVERIFY(pBox != nullptr);
    pBox->hide();
    NonModalMessageBox::MsgBox(nullptr, QString(), QStringLiteral("same"));
    NonModalMessageBox::MsgBox(nullptr, QString(), QStringLiteral("same"));
    // A repeated message takes a place of its own and is not merged with the one before.
    QCOMPARE(MessageTexts(pBox), (QStringList{"same", "same", ""}));
}

// The box is parentless and lives on; closing the main window must still end the program.
void TstMessageBox::nonModalDoesNotHoldProgramOpen()
{
    QWidget mainWindow;
    mainWindow.show();
    NonModalMessageBox::MsgBox(&mainWindow, QString(), QStringLiteral("port failed"));
    // Without a visible box at this point the test would prove nothing about what keeps the
    // program running.
    QVERIFY(NonModalMessageBox::Instance()->isVisible());
    QSignalSpy spyLast(qApp, &QGuiApplication::lastWindowClosed);
    // The zero timer fires only once exec is running. Closing the window earlier would ask for the
    // quit before there is a loop to end.
    QTimer::singleShot(0, &mainWindow, &QWidget::close);
    // Should the box hold the program open, exec would not return by itself.
    QTimer guard;
    guard.setSingleShot(true);
    // Code 7 tells this forced exit from the normal one, which gives 0.
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
    guard.start(5000);
    const int nExit = QApplication::exec();
    guard.stop();
    QCOMPARE(nExit, 0);
    QCOMPARE(spyLast.count(), 1);
}

// Creates the QApplication and runs the slots in the order they are declared.
QTEST_MAIN(TstMessageBox)
#include "tst_messagebox.moc"
