/*
 * Types keys into a hot key field and checks the key it stores, the text it shows, the signal it
 * emits and the tip it raises. The events go to the line edit inside the field, and a combination
 * is committed when its key is released, not when it is pressed. During the signal the owner can
 * still reject the new key, which brings back the old one. A key is one int: the Qt key code plus
 * the modifier bits, so Ctrl+S is 0x04000000 + 0x53 = 0x04000053.
 */
#include "HotKeyEdit.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

// Lets the modifiers be used as a column type in the test data and be fetched again with QFETCH.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// X11 key codes (scan code + 8) of the digit row's "1" and of the "-" key beside "0".
const quint32 c_nXkbKey1 = 10;
// 20 - 8 = 12, one past the last scan code of the digit row (11), which is why the field refuses
// this key. The "1" key gives 10 - 8 = 2, the first one in the row.
const quint32 c_nXkbKeyMinus = 20;

// Returns the line edit that belongs to the field; it is valid only as long as the field lives.
QLineEdit* LineEditOf(CHotKeyEdit& field)
{
    return field.findChild<QLineEdit*>();
}

// Presses and releases one key with the modifiers held, as the keyboard delivers it.
void TypeKey(QWidget* pTarget, int nKey, Qt::KeyboardModifiers modifiers, quint32 nScanCode = 0, const QString& strText = QString())
{
    // The scan code travels as the event's native scan code. sendEvent returns after the event was
    // handled, so callers can check the field right away.
    QKeyEvent press(QEvent::KeyPress, nKey, modifiers, nScanCode, 0, 0, strText);
    QApplication::sendEvent(pTarget, &press);
    QKeyEvent release(QEvent::KeyRelease, nKey, modifiers, nScanCode, 0, 0, strText);
    QApplication::sendEvent(pTarget, &release);
}

} // namespace

class TstHotKeyEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedCombination_data();
    void typedCombination();
    void shiftedDigitByScanCode();
    void modifierAloneEmitsNothing();
    void realModifierSequence();
    void backspaceClears();
    void vetoKeepsOldKey();
    void unsupportedTipHidesAfterThreeSeconds();
    void setKeyUsesToolkitNames_data();
    void setKeyUsesToolkitNames();
    void shiftChar_data();
    void shiftChar();
    void keysDoNotReachTheLineEdit();
    void fontConfig();
};

// The tooltip is shared by the whole application. A tip left from an earlier test or data row
// could otherwise be taken for one raised by the next.
void TstHotKeyEdit::init()
{
    QToolTip::hideText();
}

void TstHotKeyEdit::cleanup()
{
    QToolTip::hideText();
}

void TstHotKeyEdit::typedCombination_data()
{
    QTest::addColumn<int>("oldKey");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<bool>("emitted");
    // The key expected in the field afterwards. In a row that emits nothing it repeats the old
    // key.
    QTest::addColumn<int>("newKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const int ctrlS = 0x04000053;
    QTest::newRow("ctrl+o over ctrl+s") << ctrlS << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::ControlModifier) << true
                                        << 0x0400004F << "Ctrl+O" << "";
    QTest::newRow("f5 alone") << ctrlS << int(Qt::Key_F5) << none << true << 0x01000034 << "F5" << "";
    QTest::newRow("shift+f5") << ctrlS << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true
                              << 0x03000034 << "Shift+F5" << "";
    QTest::newRow("f35") << ctrlS << int(Qt::Key_F35) << none << true << int(Qt::Key_F35) << "F35" << "";
    // Shift 0x02000000, Ctrl 0x04000000 and Alt 0x08000000 add up to 0x0E000000, plus 0x41 for A.
    // The text names them in a fixed order, however they are combined here.
    QTest::newRow("modifier order") << ctrlS << int(Qt::Key_A)
                                    << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier) << true
                                    << 0x0E000041 << "Ctrl+Alt+Shift+A" << "";
    // The Meta modifier is dropped from the text and from the stored key, so Meta+B is the same
    // hot key as plain B.
    QTest::newRow("meta not shown") << ctrlS << int(Qt::Key_B) << Qt::KeyboardModifiers(Qt::MetaModifier) << true
                                    << int(Qt::Key_B) << "B" << "";
    QTest::newRow("ctrl+5 accepted") << ctrlS << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::ControlModifier) << true
                                     << 0x04000035 << "Ctrl+5" << "";
    // A digit needs a modifier: the same key with Ctrl is accepted in the row above.
    QTest::newRow("single digit refused") << ctrlS << int(Qt::Key_5) << none << false << ctrlS << "Ctrl+S"
                                          << "Can't define a single number";
    // The keypad flag does not count as such a modifier, so a keypad digit alone is refused as
    // well.
    QTest::newRow("keypad digit refused") << ctrlS << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false
                                          << ctrlS << "Ctrl+S" << "Can't define a single number";
    // A typed key reads "PageUp" here, while SetKey shows the same code as "PgUp"; see
    // setKeyUsesToolkitNames_data.
    QTest::newRow("page up typed") << ctrlS << int(Qt::Key_PageUp) << none << true << int(Qt::Key_PageUp) << "PageUp" << "";
    QTest::newRow("page down typed") << ctrlS << int(Qt::Key_PageDown) << none << true << int(Qt::Key_PageDown)
                                     << "PageDown" << "";
    QTest::newRow("return") << 0 << int(Qt::Key_Return) << none << true << int(Qt::Key_Return) << "Return" << "";
    QTest::newRow("space") << 0 << int(Qt::Key_Space) << none << true << int(Qt::Key_Space) << "Space" << "";
    QTest::newRow("escape") << 0 << int(Qt::Key_Escape) << none << true << int(Qt::Key_Escape) << "Esc" << "";
    QTest::newRow("insert") << 0 << int(Qt::Key_Insert) << none << true << int(Qt::Key_Insert) << "Ins" << "";
    QTest::newRow("delete") << 0 << int(Qt::Key_Delete) << none << true << int(Qt::Key_Delete) << "Del" << "";
    QTest::newRow("home") << 0 << int(Qt::Key_Home) << none << true << int(Qt::Key_Home) << "Home" << "";
    QTest::newRow("end") << 0 << int(Qt::Key_End) << none << true << int(Qt::Key_End) << "End" << "";
    QTest::newRow("alt+left") << 0 << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier) << true
                              << (0x08000000 + int(Qt::Key_Left)) << "Alt+Left" << "";
    QTest::newRow("right") << 0 << int(Qt::Key_Right) << none << true << int(Qt::Key_Right) << "Right" << "";
    QTest::newRow("up") << 0 << int(Qt::Key_Up) << none << true << int(Qt::Key_Up) << "Up" << "";
    QTest::newRow("down") << 0 << int(Qt::Key_Down) << none << true << int(Qt::Key_Down) << "Down" << "";
    QTest::newRow("tab refused") << ctrlS << int(Qt::Key_Tab) << none << false << ctrlS << "Ctrl+S"
                                 << "Does not support hotkey";
    // Ctrl does not help here: the comma itself is not among the supported keys, and the tip
    // differs from the one for a lone digit.
    QTest::newRow("comma refused") << ctrlS << int(Qt::Key_Comma) << Qt::KeyboardModifiers(Qt::ControlModifier) << false
                                   << ctrlS << "Ctrl+S" << "Does not support hotkey";
    // Typing the key already held is neither a change nor an error: no signal and no tip.
    QTest::newRow("same key again") << 0x0400004F << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                    << false << 0x0400004F << "Ctrl+O" << "";
}

void TstHotKeyEdit::typedCombination()
{
    QFETCH(int, oldKey);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(bool, emitted);
    QFETCH(int, newKey);
    QFETCH(QString, text);
    QFETCH(QString, tip);

    QWidget wnd;
    CHotKeyEdit field(&wnd);
    wnd.show();
    QVERIFY(QTest::qWaitForWindowActive(&wnd));
    QVERIFY(field.SetKey(oldKey));
    const QString strOldText = LineEditOf(field)->text();
    // Created after SetKey, so only the typed key is counted.
    QSignalSpy spy(&field, &CHotKeyEdit::Sig_NewHotKey);

    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(LineEditOf(field), &press);
    // While the key is held the field still shows the committed key.
    QCOMPARE(LineEditOf(field)->text(), strOldText);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(LineEditOf(field), &release);

    QCOMPARE(spy.count(), emitted ? 1 : 0);
    if (emitted) {
        // The signal carries the field itself, then the new key, then the one it replaces. One
        // slot can therefore serve several fields.
        QCOMPARE(spy.at(0).at(0).value<CHotKeyEdit*>(), &field);
        QCOMPARE(spy.at(0).at(1).toInt(), newKey);
        QCOMPARE(spy.at(0).at(2).toInt(), oldKey);
    }
    QCOMPARE(LineEditOf(field)->text(), text);
    // After the release both getters must agree, whether the key was accepted or refused.
    QCOMPARE(field.GetKey(), newKey);
    QCOMPARE(field.GetCurKey(), newKey);
    if (tip.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        // The tip may appear with some delay, so its arrival is polled for.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
    }
}

void TstHotKeyEdit::shiftedDigitByScanCode()
{
    QWidget wnd;
    CHotKeyEdit field(&wnd);
    wnd.show();
    QVERIFY(QTest::qWaitForWindowActive(&wnd));
    QVERIFY(field.SetKey(0));
    QSignalSpy spy(&field, &CHotKeyEdit::Sig_NewHotKey);
    // Shift+1 on a US layout arrives as "!"; the digit row position names it, the code keeps "!".
    TypeKey(LineEditOf(field), Qt::Key_Exclam, Qt::ShiftModifier, c_nXkbKey1, "!");
    QCOMPARE(spy.count(), 1);
    // The stored key is Shift 0x02000000 plus 0x21 for "!", although the text shows the digit.
    // Code and text differ on purpose, because the digit is derived from the scan code alone.
    QCOMPARE(spy.at(0).at(1).toInt(), 0x02000021);
    QCOMPARE(LineEditOf(field)->text(), QString("Shift+1"));
    QCOMPARE(field.GetKey(), 0x02000021);

    // A symbol off the digit row is refused.
    TypeKey(LineEditOf(field), Qt::Key_Underscore, Qt::ShiftModifier, c_nXkbKeyMinus, "_");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(field.GetKey(), 0x02000021);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Does not support hotkey"));
}

void TstHotKeyEdit::modifierAloneEmitsNothing()
{
    QWidget wnd;
    CHotKeyEdit field(&wnd);
    wnd.show();
    QVERIFY(QTest::qWaitForWindowActive(&wnd));
    QVERIFY(field.SetKey(0x04000053));
    QSignalSpy spy(&field, &CHotKeyEdit::Sig_NewHotKey);
    // Neither the press nor the release of a bare modifier may commit it or wipe the stored key.
    // Each is checked inside the loop, before the next key could cover up a change.
    for (int nKey : {int(Qt::Key_Control), int(Qt::Key_Shift), int(Qt::Key_Alt)}) {
        TypeKey(LineEditOf(field), nKey, Qt::ControlModifier);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(LineEditOf(field)->text(), QString("Ctrl+S"));
        QCOMPARE(field.GetKey(), 0x04000053);
        QCOMPARE(field.GetCurKey(), 0x04000053);
    }
}

void TstHotKeyEdit::realModifierSequence()
{
    // QTest presses Ctrl, then O, releases O, then Ctrl: the key commits at O's release and the
    // release of Ctrl afterwards keeps it.
    QWidget wnd;
    CHotKeyEdit field(&wnd);
    wnd.show();
    QVERIFY(QTest::qWaitForWindowActive(&wnd));
    QVERIFY(field.SetKey(0x04000053));
    QSignalSpy spy(&field, &CHotKeyEdit::Sig_NewHotKey);
    // Unlike TypeKey, which sends one key with the modifier flag set, this also delivers Ctrl's
    // own press and release events.
    QTest::keyClick(LineEditOf(field), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(LineEditOf(field)->text(), QString("Ctrl+O"));
    QCOMPARE(field.GetKey(), 0x0400004F);
    QCOMPARE(field.GetCurKey(), 0x0400004F);
}

void TstHotKeyEdit::backspaceClears()
{
    QWidget wnd;
    CHotKeyEdit field(&wnd);
    wnd.show();
    QVERIFY(QTest::qWaitForWindowActive(&wnd));
    QVERIFY(field.SetKey(0x04000053));
    QSignalSpy spy(&field, &CHotKeyEdit::Sig_NewHotKey);
    // Backspace is a command, not a hot key. It clears the field without Sig_NewHotKey, so an
    // owner that relies on the signal alone does not learn of it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(LineEditOf(field), &press);
    // At once, not at the release.
    QCOMPARE(LineEditOf(field)->text(), QString());
    QCOMPARE(field.GetKey(), 0);
    // The release that follows must not commit Backspace as a new key.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(LineEditOf(field), &release);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(field.GetKey(), 0);
    QCOMPARE(field.GetCurKey(), 0);
    QCOMPARE(LineEditOf(field)->text(), QString());

    // A key typed after clearing is taken.
    TypeKey(LineEditOf(field), Qt::Key_F2, Qt::NoModifier);
    QCOMPARE(spy.count(), 1);
    // The old key reported is 0, which shows that clearing also reset the value used for the
    // signal.
    QCOMPARE(spy.at(0).at(2).toInt(), 0);
    QCOMPARE(field.GetKey(), int(Qt::Key_F2));
}

void TstHotKeyEdit::vetoKeepsOldKey()
{
    // The owner refuses a key another field already holds by calling SetSaveKey during the signal.
    QWidget wnd;
    CHotKeyEdit field(&wnd);
    CHotKeyEdit other(&wnd);
    // The fields are 20 high, so an offset of 30 keeps them from overlapping.
    other.move(0, 30);
    wnd.show();
    QVERIFY(QTest::qWaitForWindowActive(&wnd));
    QVERIFY(field.SetKey(0x04000053));
    QVERIFY(other.SetKey(0x0400004F));
    int nCalls = 0;
    // The slot runs inside the emit, so SetSaveKey takes effect before TypeKey returns. Ctrl+O
    // typed into the first field equals the key held by the other one and is rejected; Ctrl+P
    // later matches nothing and stays.
    connect(&field, &CHotKeyEdit::Sig_NewHotKey, &wnd, [&](CHotKeyEdit* pThis, int nNewKey, int nOldKey) {
        ++nCalls;
        QCOMPARE(nOldKey, 0x04000053);
        if (nNewKey == other.GetCurKey()) {
            pThis->SetSaveKey();
        }
    });

    // Started before the key is typed, so the time measured covers the whole life of the tip. The
    // bound of 2900 ms leaves a small margin below three seconds for timer tolerance.
    QElapsedTimer timer;
    timer.start();
    TypeKey(LineEditOf(field), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(nCalls, 1);
    QCOMPARE(field.GetKey(), 0x04000053);
    QCOMPARE(field.GetCurKey(), 0x04000053);
    QCOMPARE(LineEditOf(field)->text(), QString("Ctrl+S"));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Hotkey conflicted."));
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 6000);
    QVERIFY(timer.elapsed() >= 2900);

    // A key nobody holds goes through.
    TypeKey(LineEditOf(field), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(nCalls, 2);
    QCOMPARE(field.GetKey(), 0x04000050);
    QCOMPARE(LineEditOf(field)->text(), QString("Ctrl+P"));
}

void TstHotKeyEdit::unsupportedTipHidesAfterThreeSeconds()
{
    QWidget wnd;
    CHotKeyEdit field(&wnd);
    wnd.show();
    QVERIFY(QTest::qWaitForWindowActive(&wnd));
    QVERIFY(field.SetKey(0x04000053));
    QElapsedTimer timer;
    timer.start();
    TypeKey(LineEditOf(field), Qt::Key_Tab, Qt::NoModifier);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Does not support hotkey"));
    // The toolkit alone would keep a tip for about ten seconds; the field hides it after three.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 6000);
    QVERIFY(timer.elapsed() >= 2900);
    QCOMPARE(field.GetKey(), 0x04000053);
}

void TstHotKeyEdit::setKeyUsesToolkitNames_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("page up") << int(Qt::Key_PageUp) << "PgUp";
    QTest::newRow("page down") << int(Qt::Key_PageDown) << "PgDown";
    QTest::newRow("ctrl+o") << 0x0400004F << "Ctrl+O";
    // A stored code carries no scan code, so the digit cannot be recovered: the key that reads
    // "Shift+1" when typed shows its symbol when set.
    QTest::newRow("shift+1 reads as its symbol") << 0x02000021 << "Shift+!";
    // 0 means no hot key. It is a valid argument and leaves the text empty.
    QTest::newRow("none") << 0 << "";
}

void TstHotKeyEdit::setKeyUsesToolkitNames()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QWidget wnd;
    CHotKeyEdit field(&wnd);
    QVERIFY(field.SetKey(key));
    QCOMPARE(LineEditOf(field)->text(), text);
    QCOMPARE(field.GetKey(), key);
    QCOMPARE(field.GetCurKey(), key);
}

// The digit row covers the scan codes 2 to 11. Codes 2 to 10 give the digit one lower, and 11
// gives 0, because that key stands after the 9. The numbers here already have the X11 offset of 8
// taken off.
void TstHotKeyEdit::shiftChar_data()
{
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<bool>("known");
    QTest::addColumn<char>("digit");
    QTest::newRow("1 below the digit row") << 1 << false << '\0';
    QTest::newRow("2 is 1") << 2 << true << '1';
    QTest::newRow("6 is 5") << 6 << true << '5';
    QTest::newRow("10 is 9") << 10 << true << '9';
    QTest::newRow("11 is 0") << 11 << true << '0';
    QTest::newRow("12 past the row") << 12 << false << '\0';
    QTest::newRow("negative") << -1 << false << '\0';
}

void TstHotKeyEdit::shiftChar()
{
    QFETCH(int, scanCode);
    QFETCH(bool, known);
    QFETCH(char, digit);
    // The preset shows whether the output was touched: for an unknown code it must still be 'x',
    // and the digit column of that row is ignored.
    char ch = 'x';
    QCOMPARE(CHotKeyEdit::GetShiftChar(scanCode, ch), known);
    QCOMPARE(ch, known ? digit : 'x');
}

void TstHotKeyEdit::keysDoNotReachTheLineEdit()
{
    // The field consumes every key: nothing is typed into the line edit and nothing reaches the
    // dialog around it (Escape would close it).
    QDialog dlg;
    CHotKeyEdit field(&dlg);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QVERIFY(field.SetKey(0));
    // QDialog closes on an Escape that reaches it, so a dialog still visible proves that the field
    // kept the key.
    QTest::keyClick(LineEditOf(field), Qt::Key_Escape);
    QVERIFY(dlg.isVisible());
    QCOMPARE(field.GetKey(), int(Qt::Key_Escape));
    QCOMPARE(LineEditOf(field)->text(), QString("Esc"));
    QVERIFY(LineEditOf(field)->isReadOnly());
    QCOMPARE(LineEditOf(field)->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(field.size(), QSize(120, 20));
    QCOMPARE(LineEditOf(field)->geometry(), QRect(0, 0, 120, 20));
}

void TstHotKeyEdit::fontConfig()
{
    QWidget wnd;
    CHotKeyEdit field(&wnd);
    QVERIFY(field.SetFontCfg(QColor(255, 0, 0), "Arial", 11, true));
    // QFont returns the family that was asked for, so the test does not depend on Arial being
    // installed.
    QCOMPARE(LineEditOf(field)->font().family(), QString("Arial"));
    QCOMPARE(LineEditOf(field)->font().pointSize(), 11);
    // The bold flag maps to weight 75 and its absence to 50, the values checked here and below.
    QCOMPARE(LineEditOf(field)->font().weight(), 75);
    // An invalid colour is no reason to refuse the call; the font is still applied.
    QVERIFY(field.SetFontCfg(QColor(), "Arial", 9, false));
    QCOMPARE(LineEditOf(field)->font().weight(), 50);
}

// Creates a QApplication, which the widgets and tooltips in these tests need.
QTEST_MAIN(TstHotKeyEdit)
#include "tst_hotkeyedit.moc"
