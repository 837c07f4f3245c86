// The cut ruler: its value rules, mouse presses and drags on the cursors, and its painting.
#include "CutAdjustBar.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Drives a CutAdjustBar with set values and synthetic mouse events, then compares its values, its
// signal and the positions of its labels. init() builds a new bar for each test function and each
// data row, so no row sees the selection or drag of another. Its geometry gives every second 2
// pixels, and XOf() and the literal pixel positions all rest on that. Mouse() delivers events at
// once, so results can be read on the next line. Each QSignalSpy is created after the set-up
// steps, so that its count covers just the actions under test.
class TstCutAdjustBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialState();
    void setValueRules_data();
    void setValueRules();
    void setRange();
    void setDisabledHidesCursors();
    void dragBegin();
    void dragEndOntoBegin();
    void pressLeftOfBar();
    void pressRightOfBar();
    void pressOtherButton();
    void pressOverlap_data();
    void pressOverlap();
    void pressHiddenCursor();
    void paintsOutsideDark_data();
    void paintsOutsideDark();

private:
    // Ruler x (its own coordinates) of the middle of second v: the bar starts 7 pixels in and
    // each second is 2 pixels wide.
    static int XOf(int v) { return 7 + 2 * v + 1; }
    void Mouse(QEvent::Type eType, int x, Qt::MouseButton eButton = Qt::LeftButton);

    // Created first and used as the parent of the ruler, so resetting it is all the clean-up that
    // is done for both.
    std::unique_ptr<QWidget> m_pHost;
    // Not owned here; it is cleared together with the host so that no stale pointer outlives a
    // test.
    CutAdjustBar* m_pBar = nullptr;
};

void TstCutAdjustBar::init()
{
    m_pHost.reset(new QWidget);
    m_pBar = new CutAdjustBar(m_pHost.get());
    QVERIFY(m_pBar->Init());
    // Bar width 200: two pixels per second over the default range of 100.
    m_pBar->setGeometry(0, 0, 214, 30);
    // The host takes the same size as the ruler, so the ruler is not cut off by its parent.
    m_pHost->resize(214, 30);
    m_pHost->show();
    // isVisible() is true only when all the parents are visible too, so the host has to be on
    // screen before the cursor checks mean anything.
    QVERIFY(QTest::qWaitForWindowExposed(m_pHost.get()));
    // Guards all the pixel arithmetic: 214 minus 7 pixels at each side leaves 200. With another
    // margin the expected positions below would all be off.
    QCOMPARE(m_pBar->m_pLabelProgress->width(), 200);
}

void TstCutAdjustBar::cleanup()
{
    m_pHost.reset();
    m_pBar = nullptr;
}

// Sends the event straight to the ruler and returns when it has been handled. No real pointer is
// involved, so x may lie outside the widget, as with 230 or -20.
void TstCutAdjustBar::Mouse(QEvent::Type eType, int x, Qt::MouseButton eButton)
{
    // Height 15 lies inside the cursors, which cover rows 6 to 25 of the 30-pixel ruler.
    const QPoint pt(x, 15);
    // This follows Qt's own convention: a release no longer lists its button as held, while a move
    // names no button but still lists the held one.
    const Qt::MouseButtons buttons = eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(eButton);
    QMouseEvent event(eType, pt, m_pBar->mapToGlobal(pt), eType == QEvent::MouseMove ? Qt::NoButton : eButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(m_pBar, &event);
}

void TstCutAdjustBar::initialState()
{
    QCOMPARE(m_pBar->GetRange(), 100u);
    QCOMPARE(m_pBar->GetValue(true), 0u);
    QCOMPARE(m_pBar->GetValue(false), 100u);
    QVERIFY(m_pBar->IsBeginSelected());
    QVERIFY(m_pBar->m_bDisabled);
    QCOMPARE(m_pBar->height(), 30);
    QCOMPARE(m_pBar->m_pLabelProgress->height(), 4);
    QCOMPARE(m_pBar->m_pLabelProgress->geometry().top(), 22);
    QCOMPARE(m_pBar->m_pLabelCursorBegin->size(), QSize(14, 20));
    // The host is shown, so it is the ruler itself that keeps the cursor hidden.
    QVERIFY(!m_pBar->m_pLabelCursorBegin->isVisible());
}

// Each row starts from begin 10 and end 50. The rows pin a strict order with at least one second
// between the cursors, and an upper limit at the range: with the end at 50, begin 49 passes and
// begin 50 does not.
void TstCutAdjustBar::setValueRules_data()
{
    QTest::addColumn<bool>("begin");
    QTest::addColumn<uint>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("begin onto end") << true << 50u << false;
    QTest::newRow("begin past end") << true << 60u << false;
    QTest::newRow("begin just below end") << true << 49u << true;
    QTest::newRow("begin to 0") << true << 0u << true;
    QTest::newRow("end onto begin") << false << 10u << false;
    QTest::newRow("end below begin") << false << 5u << false;
    QTest::newRow("end just above begin") << false << 11u << true;
    QTest::newRow("end past range") << false << 101u << false;
    QTest::newRow("end to range") << false << 100u << true;
}

void TstCutAdjustBar::setValueRules()
{
    QFETCH(bool, begin);
    QFETCH(uint, value);
    QFETCH(bool, accepted);
    QVERIFY(m_pBar->SetValue(true, 10));
    QVERIFY(m_pBar->SetValue(false, 50));
    QSignalSpy spy(m_pBar, &CutAdjustBar::Sig_ChangeValue);
    QCOMPARE(m_pBar->SetValue(begin, value), accepted);
    // A refused call leaves the old value standing; it is not clamped to the nearest allowed one.
    QCOMPARE(m_pBar->GetValue(begin), accepted ? value : (begin ? 10u : 50u));
    QCOMPARE(m_pBar->GetValue(!begin), begin ? 50u : 10u);
    // Values set by code emit nothing, so a caller that wants its own state to follow has to
    // update it itself.
    QCOMPARE(spy.count(), 0);
}

void TstCutAdjustBar::setRange()
{
    // A zero length is refused and the previous range stays in force.
    QVERIFY(!m_pBar->SetRange(0));
    QCOMPARE(m_pBar->GetRange(), 100u);
    QVERIFY(m_pBar->SetValue(true, 20));
    QVERIFY(m_pBar->SetValue(false, 40));
    // The same length again puts the cursors back at both ends.
    QVERIFY(m_pBar->SetRange(100));
    QCOMPARE(m_pBar->GetValue(true), 0u);
    QCOMPARE(m_pBar->GetValue(false), 100u);
    QVERIFY(m_pBar->SetRange(10));
    // Shrinking from 100 to 10 moves the end cursor to the new length, so it never stands beyond
    // the range.
    QCOMPARE(m_pBar->GetValue(false), 10u);
    QVERIFY(!m_pBar->SetValue(false, 11));
}

void TstCutAdjustBar::setDisabledHidesCursors()
{
    QVERIFY(m_pBar->SetDisabled(false));
    QVERIFY(m_pBar->m_pLabelCursorBegin->isVisible());
    QVERIFY(m_pBar->m_pLabelCursorEnd->isVisible());
    // A cursor is 14 pixels wide and its middle stands over the bar, which starts at 7. Its left
    // edge is therefore twice the value: 0 for second 0, 50 for second 25, 200 for second 100.
    QCOMPARE(m_pBar->m_pLabelCursorBegin->pos(), QPoint(0, 6));
    QCOMPARE(m_pBar->m_pLabelCursorEnd->pos(), QPoint(200, 6));
    QVERIFY(m_pBar->SetValue(true, 25));
    QCOMPARE(m_pBar->m_pLabelCursorBegin->pos(), QPoint(50, 6));
    QVERIFY(m_pBar->SetDisabled(true));
    QVERIFY(!m_pBar->m_pLabelCursorBegin->isVisible());
    QVERIFY(!m_pBar->m_pLabelCursorEnd->isVisible());
    // Hidden cursors keep their place.
    QCOMPARE(m_pBar->m_pLabelCursorBegin->pos(), QPoint(50, 6));
}

void TstCutAdjustBar::dragBegin()
{
    m_pBar->SetDisabled(false);
    // Brings the end cursor inside the bar, so that the begin cursor can later be dragged onto it
    // and past it.
    QVERIFY(m_pBar->SetValue(false, 60));
    QSignalSpy spy(m_pBar, &CutAdjustBar::Sig_ChangeValue);
    // A press on the cursor at its own value emits that value again.
    Mouse(QEvent::MouseButtonPress, XOf(0));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(0).at(1).toInt(), 0);
    QVERIFY(m_pBar->m_bBeginDragging);

    // XOf(30) is 68, and (68 - 7) / 2 gives 30 again in whole numbers.
    Mouse(QEvent::MouseMove, XOf(30));
    QCOMPARE(m_pBar->GetValue(true), 30u);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(1).toInt(), 30);
    QCOMPARE(m_pBar->m_pLabelCursorBegin->pos(), QPoint(60, 6));
    // The same second again emits nothing.
    Mouse(QEvent::MouseMove, XOf(30) - 1 + 1);
    QCOMPARE(spy.count(), 2);
    // Onto, past the end cursor and beyond either end of the bar: it stays at the last value.
    for (int x : {XOf(60), XOf(80), 230, -20, 3}) {
        // In seconds these positions are 60, 80, 111, -13 and -2. Each is either not below the end
        // cursor at 60 or outside the bar.
        Mouse(QEvent::MouseMove, x);
        QCOMPARE(m_pBar->GetValue(true), 30u);
    }
    QCOMPARE(spy.count(), 2);
    // The refused moves did not end the drag: second 59, one below the end cursor, is taken at
    // once.
    Mouse(QEvent::MouseMove, XOf(59));
    QCOMPARE(m_pBar->GetValue(true), 59u);
    QCOMPARE(spy.count(), 3);

    Mouse(QEvent::MouseButtonRelease, XOf(59));
    QVERIFY(!m_pBar->m_bBeginDragging && !m_pBar->m_bEndDragging);
    // This move still reports the left button as held, so it is the earlier release that ends the
    // drag and not the button state of the event.
    Mouse(QEvent::MouseMove, XOf(10));
    QCOMPARE(m_pBar->GetValue(true), 59u);
    QCOMPARE(spy.count(), 3);
}

void TstCutAdjustBar::dragEndOntoBegin()
{
    m_pBar->SetDisabled(false);
    QVERIFY(m_pBar->SetValue(true, 30));
    QSignalSpy spy(m_pBar, &CutAdjustBar::Sig_ChangeValue);
    // The end cursor at 100 sits at ruler columns 200..213; its point stands over bar column 200.
    Mouse(QEvent::MouseButtonPress, 207);
    QVERIFY(!m_pBar->IsBeginSelected());
    QVERIFY(m_pBar->m_bEndDragging);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QCOMPARE(spy.at(0).at(1).toInt(), 100);
    // Onto the begin cursor at 30 and before it: the end cursor stays where it was and does not
    // stop at the nearest free second.
    for (int v : {30, 29, 0}) {
        Mouse(QEvent::MouseMove, XOf(v));
        QCOMPARE(m_pBar->GetValue(false), 100u);
    }
    Mouse(QEvent::MouseMove, XOf(31));
    QCOMPARE(m_pBar->GetValue(false), 31u);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(m_pBar->m_pLabelCursorEnd->pos(), QPoint(62, 6));
    Mouse(QEvent::MouseMove, 240);
    QCOMPARE(m_pBar->GetValue(false), 31u);
    Mouse(QEvent::MouseButtonRelease, 240);
}

void TstCutAdjustBar::pressLeftOfBar()
{
    m_pBar->SetDisabled(false);
    QVERIFY(m_pBar->SetValue(true, 0));
    Mouse(QEvent::MouseButtonPress, 207); // selects the end cursor first
    Mouse(QEvent::MouseButtonRelease, 207);
    QVERIFY(!m_pBar->IsBeginSelected());
    // Created after the two set-up events, so the value that the first press emitted again is not
    // counted.
    QSignalSpy spy(m_pBar, &CutAdjustBar::Sig_ChangeValue);
    // Columns 0..2 of the begin cursor lie 3 seconds' worth left of the bar.
    Mouse(QEvent::MouseButtonPress, 1);
    // The cursor under the press becomes the selected one even though the value at that place is
    // refused: (1 - 7) / 2 is -3.
    QVERIFY(m_pBar->IsBeginSelected());
    QCOMPARE(m_pBar->GetValue(true), 0u);
    QCOMPARE(spy.count(), 0);
    // Less than a second left of the bar truncates to 0 and passes.
    Mouse(QEvent::MouseButtonPress, 6);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toInt(), 0);
}

void TstCutAdjustBar::pressRightOfBar()
{
    m_pBar->SetDisabled(false);
    QSignalSpy spy(m_pBar, &CutAdjustBar::Sig_ChangeValue);
    // Column 212 still belongs to the end cursor, but (212 - 7) / 2 is 102, beyond the range of
    // 100. The cursor is selected and its value stays.
    Mouse(QEvent::MouseButtonPress, 212);
    QVERIFY(!m_pBar->IsBeginSelected());
    QCOMPARE(m_pBar->GetValue(false), 100u);
    QCOMPARE(spy.count(), 0);
}

void TstCutAdjustBar::pressOtherButton()
{
    m_pBar->SetDisabled(false);
    QSignalSpy spy(m_pBar, &CutAdjustBar::Sig_ChangeValue);
    Mouse(QEvent::MouseButtonPress, 207, Qt::RightButton);
    // Begin is the selection a new ruler starts with. A left press at the same place would have
    // selected the end cursor.
    QVERIFY(m_pBar->IsBeginSelected());
    QVERIFY(!m_pBar->m_bEndDragging);
    Mouse(QEvent::MouseButtonPress, XOf(0), Qt::MiddleButton);
    QVERIFY(!m_pBar->m_bBeginDragging);
    QCOMPARE(spy.count(), 0);
}

void TstCutAdjustBar::pressOverlap_data()
{
    QTest::addColumn<int>("pressValue");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("emitted"); // 1 begin, 2 end, 3 both
    // Begin 50 covers ruler columns 100..113, end 51 covers 102..115.
    QTest::newRow("press on the begin's second") << 50 << 50 << 51 << 1;
    // Second 51 lies at ruler x 110, under both cursors. Begin may not take 51 because the end
    // stands there, while the end takes its own value again and emits it.
    QTest::newRow("press on the end's second") << 51 << 50 << 51 << 2;
    // Begin refuses 52 as it is past the end at 51; the end then moves to 52.
    QTest::newRow("press one later") << 52 << 50 << 52 << 2;
    // Begin moves to 49 first, after which the end refuses 49 because it may not stand on begin.
    QTest::newRow("press one earlier") << 49 << 49 << 51 << 1;
}

void TstCutAdjustBar::pressOverlap()
{
    QFETCH(int, pressValue);
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(int, emitted);
    m_pBar->SetDisabled(false);
    QVERIFY(m_pBar->SetValue(true, 50));
    QVERIFY(m_pBar->SetValue(false, 51));
    QSignalSpy spy(m_pBar, &CutAdjustBar::Sig_ChangeValue);
    Mouse(QEvent::MouseButtonPress, XOf(pressValue));
    QCOMPARE(int(m_pBar->GetValue(true)), begin);
    QCOMPARE(int(m_pBar->GetValue(false)), end);
    // Both steps ran: the end cursor ends up selected and dragged.
    QVERIFY(!m_pBar->IsBeginSelected());
    QVERIFY(m_pBar->m_bEndDragging && !m_pBar->m_bBeginDragging);
    // Collects which cursors emitted as bits, 1 for begin and 2 for end. How often each one did so
    // is not checked.
    int nEmitted = 0;
    for (const QList<QVariant>& args : spy)
        nEmitted |= args.at(0).toBool() ? 1 : 2;
    QCOMPARE(nEmitted, emitted);
}

// SetDisabled(true) hides the cursors but does not stop presses: a press where the hidden end
// cursor stands still selects it and emits its value.
void TstCutAdjustBar::pressHiddenCursor()
{
    QVERIFY(m_pBar->SetDisabled(false));
    QVERIFY(m_pBar->SetValue(true, 20));
    QVERIFY(m_pBar->SetDisabled(true));
    QSignalSpy spy(m_pBar, &CutAdjustBar::Sig_ChangeValue);
    Mouse(QEvent::MouseButtonPress, 207);
    QVERIFY(!m_pBar->IsBeginSelected());
    QCOMPARE(spy.count(), 1);
}

void TstCutAdjustBar::paintsOutsideDark_data()
{
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::newRow("whole range") << 0 << 100;
    QTest::newRow("middle") << 25 << 75;
}

void TstCutAdjustBar::paintsOutsideDark()
{
    QFETCH(int, begin);
    QFETCH(int, end);
    QVERIFY(m_pBar->SetDisabled(false));
    QVERIFY(m_pBar->SetValue(false, uint(end)));
    QVERIFY(m_pBar->SetValue(true, uint(begin)));
    const QImage img = m_pBar->m_pLabelProgress->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(img.width(), 200);
    const QRgb rgbDark = qRgb(40, 58, 65);
    // For 25 to 75 this gives columns 50 and 150: 0 to 50 and 150 to 199 are dark, 51 to 149 are
    // not. For the whole range it gives 0 and 200, so column 0 alone is dark.
    const int xb = 2 * begin, xe = 2 * end;
    for (int x = 0; x < 200; ++x) {
        const bool bDark = x <= xb || x >= xe;
        QVERIFY2((img.pixel(x, 2) == rgbDark) == bDark, qPrintable(QString("column %1").arg(x)));
    }
    QVERIFY(m_pBar->SetDisabled(true));
    const QImage imgOff = m_pBar->m_pLabelProgress->pixmap(Qt::ReturnByValue).toImage();
    // A disabled ruler is painted in a third colour, unlike both the dark outside and the section.
    // Column 100 lies inside the section in both rows.
    QVERIFY(imgOff.pixel(0, 2) != rgbDark && imgOff.pixel(0, 2) != img.pixel(100, 2));
}

QTEST_MAIN(TstCutAdjustBar)
#include "tst_cutadjustbar.moc"
