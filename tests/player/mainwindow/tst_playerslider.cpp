// The progress slider and its time tip: values, marks, colours and signals on a real widget with a
// 600-pixel bar (the slider 616 wide: 8-pixel margins on each side).
#include "CustomPlayerSlider.h"
#include "SliderTips.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const int kBarX = 8;       // the bar's left end in slider coordinates
const int kBarY = 15;      // its top
const int kBarWidth = 600;
const int kBarMiddle = 17;

bool HaveImage(const char* pszPath)
{
    return QFile::exists(QString::fromLatin1(pszPath));
}

void Send(QWidget* pWidget, QEvent::Type type, QPoint pt, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pt, pWidget->mapToGlobal(pt), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

void Press(QWidget* pWidget, QPoint pt, Qt::MouseButton button = Qt::LeftButton)
{
    Send(pWidget, QEvent::MouseButtonPress, pt, button, button);
}

void Release(QWidget* pWidget, QPoint pt, Qt::MouseButton button = Qt::LeftButton)
{
    Send(pWidget, QEvent::MouseButtonRelease, pt, button, Qt::NoButton);
}

void Move(QWidget* pWidget, QPoint pt, Qt::MouseButtons buttons = Qt::NoButton)
{
    Send(pWidget, QEvent::MouseMove, pt, Qt::NoButton, buttons);
}

QRgb BarColumn(CustomPlayerSlider* pSlider, int nColumn)
{
    const QLabel* pBar = pSlider->findChild<QLabel*>("m_pLabelProgress");
    return pBar->pixmap(Qt::ReturnByValue).toImage().pixel(nColumn, 1);
}

}  // namespace

class TstPlayerSlider : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layout();
    void clickValue_data();
    void clickValue();
    void pressHeight_data();
    void pressHeight();
    void dragOutsideKeepsValue();
    void hoverValue_data();
    void hoverValue();
    void valueOffset_data();
    void valueOffset();
    void handlePosition();
    void setValueRange();
    void markRange();
    void bColours_data();
    void bColours();
    void disabledClearsMarks();
    void pressOnMarkDrags_data();
    void pressOnMarkDrags();
    void releaseAnyButton();
    void zeroWidthBar();
    void tipLayout();

private:
    std::unique_ptr<CustomPlayerSlider> m_pSlider;
};

void TstPlayerSlider::init()
{
    m_pSlider.reset(new CustomPlayerSlider(nullptr));
    QVERIFY(m_pSlider->Init());
    m_pSlider->SetMinimum(0);
    m_pSlider->SetMaximum(65535);
    m_pSlider->resize(kBarX * 2 + kBarWidth, 24);
    m_pSlider->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pSlider.get()));
}

void TstPlayerSlider::cleanup()
{
    m_pSlider.reset();
}

void TstPlayerSlider::layout()
{
    QCOMPARE(m_pSlider->height(), 24);
    QCOMPARE(m_pSlider->minimumHeight(), 24);
    QCOMPARE(m_pSlider->maximumHeight(), 24);
    const QLabel* pBar = m_pSlider->findChild<QLabel*>("m_pLabelProgress");
    QVERIFY(pBar);
    QCOMPARE(pBar->geometry(), QRect(kBarX, kBarY, kBarWidth, 4));
    // Once painted, the bar's picture must not keep the slider from shrinking with the window.
    m_pSlider->resize(216, 24);
    QCOMPARE(pBar->width(), 200);
}

void TstPlayerSlider::clickValue_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("seeks");
    QTest::addColumn<int>("value");
    QTest::newRow("left end") << 0 << true << 0;
    QTest::newRow("middle") << 300 << true << 32767;
    QTest::newRow("last column") << 599 << true << 65425;
    QTest::newRow("one past the end") << 600 << false << 0;
    QTest::newRow("one left of the bar") << -1 << false << 0;
}

void TstPlayerSlider::clickValue()
{
    QFETCH(int, dx);
    QFETCH(bool, seeks);
    QFETCH(int, value);
    QSignalSpy spyValue(m_pSlider.get(), &CustomPlayerSlider::Sig_ChangeValue);
    QSignalSpy spyPress(m_pSlider.get(), &CustomPlayerSlider::Sig_MousePress);
    Press(m_pSlider.get(), QPoint(kBarX + dx, kBarMiddle));
    QCOMPARE(spyPress.count(), seeks ? 1 : 0);
    QCOMPARE(spyValue.count(), seeks ? 1 : 0);
    if (seeks) {
        QCOMPARE(spyValue.at(0).at(0).toInt(), value);
        QCOMPARE(m_pSlider->GetValue(), value);
    } else {
        QCOMPARE(m_pSlider->GetValue(), 0);
    }
}

void TstPlayerSlider::pressHeight_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("seeks");
    QTest::newRow("2 pixels above the bar") << kBarY - 2 << true;
    QTest::newRow("3 pixels above the bar") << kBarY - 3 << false;
    QTest::newRow("2 pixels below the bar") << kBarY + 3 + 2 << true;
    QTest::newRow("3 pixels below the bar") << kBarY + 3 + 3 << false;
}

void TstPlayerSlider::pressHeight()
{
    QFETCH(int, y);
    QFETCH(bool, seeks);
    QSignalSpy spyValue(m_pSlider.get(), &CustomPlayerSlider::Sig_ChangeValue);
    Press(m_pSlider.get(), QPoint(kBarX + 300, y));
    QCOMPARE(spyValue.count(), seeks ? 1 : 0);
}

// A drag past the bar's end leaves the value where the last position on the bar put it.
void TstPlayerSlider::dragOutsideKeepsValue()
{
    QSignalSpy spyValue(m_pSlider.get(), &CustomPlayerSlider::Sig_ChangeValue);
    Press(m_pSlider.get(), QPoint(kBarX + 100, kBarMiddle));
    Move(m_pSlider.get(), QPoint(kBarX + 300, kBarMiddle), Qt::LeftButton);
    Move(m_pSlider.get(), QPoint(kBarX + 650, kBarMiddle), Qt::LeftButton);
    QCOMPARE(spyValue.count(), 2);
    QCOMPARE(m_pSlider->GetValue(), 32767);
    // Without the left button a move only reports the value under the cursor.
    Move(m_pSlider.get(), QPoint(kBarX + 450, kBarMiddle));
    QCOMPARE(spyValue.count(), 2);
}

void TstPlayerSlider::hoverValue_data()
{
    QTest::addColumn<QPoint>("pt");
    QTest::addColumn<bool>("over");
    QTest::addColumn<uint>("value");
    QTest::newRow("bar's end (outside the press target)") << QPoint(kBarX + 600, kBarMiddle) << true << 65535u;
    QTest::newRow("middle at the widget's top") << QPoint(kBarX + 300, 0) << true << 32767u;
    QTest::newRow("middle at the widget's bottom") << QPoint(kBarX + 300, 23) << true << 32767u;
    QTest::newRow("left margin") << QPoint(3, kBarMiddle) << false << 0u;
    QTest::newRow("right margin") << QPoint(kBarX + 605, kBarMiddle) << false << 0u;
}

void TstPlayerSlider::hoverValue()
{
    QFETCH(QPoint, pt);
    QFETCH(bool, over);
    QFETCH(uint, value);
    QSignalSpy spy(m_pSlider.get(), &CustomPlayerSlider::Sig_MouseMoveValue);
    Move(m_pSlider.get(), pt);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), over);
    QCOMPARE(spy.at(0).at(1).toPoint(), over ? m_pSlider->mapToGlobal(pt) : QPoint(0, 0));
    QCOMPARE(spy.at(0).at(2).toUInt(), value);
}

void TstPlayerSlider::valueOffset_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("offset");
    QTest::newRow("minimum") << 0 << 0;
    QTest::newRow("half") << 32767 << 299;
    QTest::newRow("maximum") << 65535 << 600;
    QTest::newRow("a quarter") << 16383 << 149;
}

void TstPlayerSlider::valueOffset()
{
    QFETCH(int, value);
    QFETCH(int, offset);
    QCOMPARE(m_pSlider->OffsetOfValue(value), offset);
}

// The 16-pixel handle is centred on the value over the 4-pixel bar, and shows only while the
// mouse is over an enabled slider, from the next repaint on.
void TstPlayerSlider::handlePosition()
{
    if (!HaveImage(":/Resources/progress_point.png"))
        QSKIP("the player's images are not compiled in");
    QLabel* pHandle = m_pSlider->findChild<QLabel*>("m_pLabelPoint");
    QVERIFY(pHandle);
    QCOMPARE(pHandle->size(), QSize(16, 16));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(m_pSlider.get(), &enter);
    QVERIFY(!pHandle->isVisible());
    m_pSlider->SetValue(32767);
    QVERIFY(pHandle->isVisible());
    QCOMPARE(pHandle->pos(), QPoint(kBarX + 299 - 8, kBarY - 6));
    m_pSlider->SetProgressEnabled(false);
    m_pSlider->SetValue(32767);
    QVERIFY(!pHandle->isVisible());
}

void TstPlayerSlider::setValueRange()
{
    m_pSlider->SetValue(1000);
    m_pSlider->SetValue(-1);
    QCOMPARE(m_pSlider->GetValue(), 1000);
    m_pSlider->SetValue(65536);
    QCOMPARE(m_pSlider->GetValue(), 1000);
    m_pSlider->SetValue(65535);
    QCOMPARE(m_pSlider->GetValue(), 65535);
}

void TstPlayerSlider::markRange()
{
    QVERIFY(!m_pSlider->SetAPoint(65536));
    QVERIFY(!m_pSlider->SetBPoint(70000));
    QVERIFY(!m_pSlider->IsPointASet());
    QVERIFY(!m_pSlider->IsPointBSet());
    // B never stands alone: A goes to 0 with it.
    QVERIFY(m_pSlider->SetBPoint(40000));
    QVERIFY(m_pSlider->IsPointASet());
    QCOMPARE(m_pSlider->GetPointA(), 0u);
    QCOMPARE(m_pSlider->GetPointB(), 40000u);
    // A is not compared with B.
    QVERIFY(m_pSlider->SetAPoint(50000));
    QCOMPARE(m_pSlider->GetPointA(), 50000u);
    QVERIFY(m_pSlider->ClearABPoint());
    QVERIFY(!m_pSlider->IsPointASet());
    QVERIFY(!m_pSlider->IsPointBSet());
    QCOMPARE(m_pSlider->GetPointB(), 40000u);
    QVERIFY(m_pSlider->ClearABPoint());
}

void TstPlayerSlider::bColours_data()
{
    QTest::addColumn<int>("pointA");   // -1: no mark
    QTest::addColumn<int>("pointB");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<QColor>>("colours");
    const QColor y = CustomPlayerSlider::PlayedColour();
    const QColor d = CustomPlayerSlider::UnplayedColour();
    const QColor dim = CustomPlayerSlider::BeforeAColour();
    const QColor gb = CustomPlayerSlider::ToBColour();
    // Offsets: 10000 -> 91, 20000 -> 183, 30000 -> 274, 40000 -> 366, 50000 -> 457.
    QTest::newRow("no marks") << -1 << -1 << 20000 << QList<int>{0, 182, 183, 599} << QList<QColor>{y, y, d, d};
    QTest::newRow("value between the marks")
        << 10000 << 40000 << 20000 << QList<int>{50, 91, 182, 183, 365, 366, 599}
        << QList<QColor>{dim, y, y, gb, gb, d, d};
    QTest::newRow("value before A") << 30000 << 40000 << 10000 << QList<int>{50, 100, 300, 365, 400}
                                    << QList<QColor>{dim, gb, gb, gb, d};
    QTest::newRow("value after B") << 10000 << 40000 << 50000 << QList<int>{50, 200, 365, 366, 400}
                                   << QList<QColor>{dim, y, y, d, d};
    QTest::newRow("B alone sets A to 0") << -1 << 40000 << 20000 << QList<int>{0, 100, 183, 365, 366}
                                         << QList<QColor>{y, y, gb, gb, d};
}

void TstPlayerSlider::bColours()
{
    QFETCH(int, pointA);
    QFETCH(int, pointB);
    QFETCH(int, value);
    QFETCH(QList<int>, columns);
    QFETCH(QList<QColor>, colours);
    if (pointA >= 0)
        QVERIFY(m_pSlider->SetAPoint(uint(pointA)));
    if (pointB >= 0)
        QVERIFY(m_pSlider->SetBPoint(uint(pointB)));
    m_pSlider->SetValue(value);
    for (int i = 0; i < columns.size(); ++i)
        QCOMPARE(QColor(BarColumn(m_pSlider.get(), columns[i])), colours[i]);
}

void TstPlayerSlider::disabledClearsMarks()
{
    QVERIFY(m_pSlider->SetAPoint(10000));
    QVERIFY(m_pSlider->SetBPoint(40000));
    m_pSlider->SetValue(20000);
    QVERIFY(m_pSlider->SetProgressEnabled(false));
    QVERIFY(!m_pSlider->IsPointASet());
    QVERIFY(!m_pSlider->IsPointBSet());
    for (int nColumn : {0, 50, 100, 200, 599})
        QCOMPARE(QColor(BarColumn(m_pSlider.get(), nColumn)), CustomPlayerSlider::UnplayedColour());
    QVERIFY(!m_pSlider->findChild<QLabel*>("m_pLabelPointA")->isVisible());
    QVERIFY(!m_pSlider->findChild<QLabel*>("m_pLabelPointB")->isVisible());
    QVERIFY(m_pSlider->SetProgressEnabled(true));
    QCOMPARE(QColor(BarColumn(m_pSlider.get(), 100)), CustomPlayerSlider::PlayedColour());
}

// Marks at 16383 (offset 149) and 49151 (offset 449); a press on a mark starts its drag, and
// only a move to a new value on the right side of the other mark asks for it.
void TstPlayerSlider::pressOnMarkDrags_data()
{
    QTest::addColumn<bool>("markA");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("emitted");   // -1: nothing
    QTest::newRow("A to the middle") << true << 300 << 32767;
    QTest::newRow("A onto its own value") << true << 150 << -1;
    QTest::newRow("A onto B") << true << 450 << -1;
    QTest::newRow("A beyond B") << true << 500 << -1;
    QTest::newRow("B to the middle") << false << 300 << 32767;
    QTest::newRow("B onto A") << false << 150 << -1;
    QTest::newRow("B below A") << false << 100 << -1;
    QTest::newRow("B onto its own value") << false << 450 << -1;
}

void TstPlayerSlider::pressOnMarkDrags()
{
    QFETCH(bool, markA);
    QFETCH(int, dx);
    QFETCH(int, emitted);
    if (!HaveImage(":/Resources/progress_cycle_1.png"))
        QSKIP("the player's images are not compiled in");
    QVERIFY(m_pSlider->SetAPoint(16383));
    QVERIFY(m_pSlider->SetBPoint(49151));
    QCOMPARE(m_pSlider->findChild<QLabel*>("m_pLabelPointA")->geometry(), QRect(149, 0, 17, 23));
    QSignalSpy spyValue(m_pSlider.get(), &CustomPlayerSlider::Sig_ChangeValue);
    QSignalSpy spyPress(m_pSlider.get(), &CustomPlayerSlider::Sig_MousePress);
    QSignalSpy spyRepeat(m_pSlider.get(), &CustomPlayerSlider::Sig_ChangeRepeatValue);
    Press(m_pSlider.get(), QPoint(markA ? 149 + 8 : 449 + 8, kBarMiddle));
    Move(m_pSlider.get(), QPoint(kBarX + dx, kBarMiddle), Qt::LeftButton);
    QCOMPARE(spyPress.count(), 0);
    QCOMPARE(spyValue.count(), 0);
    QCOMPARE(spyRepeat.count(), emitted < 0 ? 0 : 1);
    if (emitted >= 0) {
        QCOMPARE(spyRepeat.at(0).at(0).toBool(), markA);
        QCOMPARE(spyRepeat.at(0).at(1).toUInt(), uint(emitted));
    }
    // The mark moves only when the receiver sets it.
    QCOMPARE(markA ? m_pSlider->GetPointA() : m_pSlider->GetPointB(), markA ? 16383u : 49151u);
}

void TstPlayerSlider::releaseAnyButton()
{
    QSignalSpy spy(m_pSlider.get(), &CustomPlayerSlider::Sig_MouseRelease);
    Release(m_pSlider.get(), QPoint(300, 2), Qt::RightButton);
    Release(m_pSlider.get(), QPoint(kBarX + 10, kBarMiddle), Qt::LeftButton);
    QCOMPARE(spy.count(), 2);
}

// A slider squeezed to its margins has a bar without width: no value, no signal, no division by 0.
void TstPlayerSlider::zeroWidthBar()
{
    m_pSlider->resize(16, 24);
    QCOMPARE(m_pSlider->findChild<QLabel*>("m_pLabelProgress")->width(), 0);
    QSignalSpy spyValue(m_pSlider.get(), &CustomPlayerSlider::Sig_ChangeValue);
    QSignalSpy spyMove(m_pSlider.get(), &CustomPlayerSlider::Sig_MouseMoveValue);
    Press(m_pSlider.get(), QPoint(kBarX, kBarMiddle));
    Move(m_pSlider.get(), QPoint(kBarX, kBarMiddle), Qt::LeftButton);
    QCOMPARE(spyValue.count(), 0);
    QCOMPARE(spyMove.count(), 1);
    QCOMPARE(spyMove.at(0).at(0).toBool(), false);
    m_pSlider->SetValue(30000);
    QCOMPARE(m_pSlider->OffsetOfValue(30000), 0);
}

void TstPlayerSlider::tipLayout()
{
    SliderTips tip(nullptr);
    QVERIFY(tip.Init());
    QCOMPARE(tip.objectName(), QString("SliderTips"));
    QVERIFY(tip.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(tip.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(tip.SetTipText("2021/03/05 08:15:00"));
    QCOMPARE(tip.GetTipText(), QString("2021/03/05 08:15:00"));
    if (!HaveImage(":/Resources/tips_time.png"))
        QSKIP("the player's images are not compiled in");
    QCOMPARE(tip.size(), QSize(140, 36));
    tip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    QLabel* pLabel = tip.findChild<QLabel*>();
    QVERIFY(pLabel);
    QCOMPARE(pLabel->geometry(), QRect(3, 3, 132, 20));
    QCOMPARE(pLabel->alignment(), Qt::AlignCenter);
}

QTEST_MAIN(TstPlayerSlider)
#include "tst_playerslider.moc"
