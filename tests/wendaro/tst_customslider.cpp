/*
 * Sends hand-made mouse events to a slider that is never shown and checks the value it takes and
 * the signals it emits. Each data row gives a range, a width and a pointer position; where a value
 * is emitted, it is x * (maximum - minimum) / width + minimum in whole numbers. A separate case
 * checks that a button press by itself leaves the value alone.
 */
#include "CustomSlider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

class TstCustomSlider : public QObject
{
    Q_OBJECT
private slots:
    void mouseSetsValue_data();
    void mouseSetsValue();
    void pressAloneChangesNothing();
};

static void SendMouse(QWidget* pWidget, QEvent::Type eType, int x)
{
    // Mid-height keeps the point inside the widget vertically, so only x decides the result.
    const QPoint pt(x, pWidget->height() / 2);
    // A move lists the left button only among the held buttons, while a release names it as the
    // button that changed and holds none.
    QMouseEvent event(eType, pt, pWidget->mapToGlobal(pt),
                      eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

void TstCustomSlider::mouseSetsValue_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("release"); // else a drag (move with the button held)
    QTest::addColumn<int>("x");
    QTest::addColumn<QList<int>>("emitted");
    QTest::addColumn<int>("value");
    // The slider starts at value 30 (or its minimum when that is higher).
    QTest::newRow("release in the middle") << 0 << 100 << 70 << true << 35 << QList<int>{50} << 50;
    // 84 * 100 / 70 = 120 is emitted unclamped, while the slider's own value stops at the maximum
    // of 100.
    QTest::newRow("drag past the end") << 0 << 100 << 70 << false << 84 << QList<int>{120} << 100;
    QTest::newRow("drag left of the start") << 0 << 100 << 70 << false << -5 << QList<int>{} << 30;
    QTest::newRow("release with an offset range") << 10 << 20 << 100 << true << 50 << QList<int>{15} << 15;
    QTest::newRow("quotient cut towards zero") << 0 << 100 << 70 << true << 1 << QList<int>{1} << 1;
    // 639 * 65535 / 640 is about 65432.6, cut to 65432.
    QTest::newRow("full progress range") << 0 << 0xFFFF << 640 << true << 639 << QList<int>{65432} << 65432;
    // A width of 0 cannot serve as divisor: no value is emitted, yet a release is still signalled.
    QTest::newRow("width 0: release") << 0 << 100 << 0 << true << 0 << QList<int>{} << 30;
    QTest::newRow("width 0: drag") << 0 << 100 << 0 << false << 10 << QList<int>{} << 30;
    QTest::newRow("width 0: drag left") << 0 << 100 << 0 << false << -3 << QList<int>{} << 30;
}

void TstCustomSlider::mouseSetsValue()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, width);
    QFETCH(bool, release);
    QFETCH(int, x);
    QFETCH(QList<int>, emitted);
    QFETCH(int, value);

    QWidget parent;
    parent.resize(800, 100);
    // Declared after its parent, so it is destroyed first and the parent does not delete a stack
    // object.
    CCustomSlider slider(&parent);
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(minimum, maximum);
    slider.setValue(30);
    slider.setGeometry(0, 0, width, 20);
    QCOMPARE(slider.width(), width);
    QCOMPARE(slider.focusPolicy(), Qt::NoFocus);

    // Both signals append to one list, which shows that the value is sent before the release.
    // Connecting after setValue keeps the set-up out of the record.
    QList<QString> order;
    QList<int> values;
    connect(&slider, &CCustomSlider::Sig_ChangeValue, this, [&](int nPos) {
        values.append(nPos);
        order.append(QStringLiteral("value"));
    });
    connect(&slider, &CCustomSlider::Sig_MouseRelease, this, [&] { order.append(QStringLiteral("release")); });

    SendMouse(&slider, release ? QEvent::MouseButtonRelease : QEvent::MouseMove, x);

    QCOMPARE(values, emitted);
    QCOMPARE(slider.value(), value);
    QList<QString> expectedOrder;
    if (!emitted.isEmpty()) {
        expectedOrder.append(QStringLiteral("value"));
    }
    if (release) {
        expectedOrder.append(QStringLiteral("release"));
    }
    QCOMPARE(order, expectedOrder);
}

void TstCustomSlider::pressAloneChangesNothing()
{
    QWidget parent;
    CCustomSlider slider(&parent);
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setValue(30);
    slider.setGeometry(0, 0, 70, 20);
    QSignalSpy spyPress(&slider, &CCustomSlider::Sig_MousePress);
    QSignalSpy spyValue(&slider, &CCustomSlider::Sig_ChangeValue);
    // Position 60 of 70 would give 85 if a press moved the slider, well away from 30.
    SendMouse(&slider, QEvent::MouseButtonPress, 60);
    QCOMPARE(spyPress.count(), 1);
    QCOMPARE(spyValue.count(), 0);
    QCOMPARE(slider.value(), 30);
}

QTEST_MAIN(TstCustomSlider)
#include "tst_customslider.moc"
