/*
 * Checks the look and the tool tip of TextLabel, and the names and images of the styled controls.
 * SetFontCfg is tested twice over: by the exact text of the style sheet it builds, and by the font
 * and palette that Qt derives from that sheet. The elision test needs a shown window and repaints
 * after each change, because it reads the results of painting.
 */
#include "StyledWidgets.h"
#include "TextLabel.h"

#include <QtTest>

class TstTextLabel : public QObject
{
    Q_OBJECT
private slots:
    void fontSheet_data();
    void fontSheet();
    void newLabelIsWhiteArial();
    void laterCallReplacesLook();
    void styledWidgetsCarryTheirName();
    void elidedToolTip();
};

// The sheets are compared character by character, so a changed tab or blank in the generated text
// fails here. An empty family must give Arial, and a colour with alpha 0 must still come out as
// plain rgb(152,158,160).
void TstTextLabel::fontSheet_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("title: empty family, bold")
        << QColor(206, 207, 208) << QString() << 14 << true
        << "#TextLabel {\n\tfont-family: \"Arial\";\n\tfont-size: 14px; \n   font-weight: bold; \n\tcolor: rgb(206,207,208); \n}";
    QTest::newRow("caption: alpha not used")
        << QColor(152, 158, 160, 0) << "Microsoft YaHei" << 12 << false
        << "#TextLabel {\n\tfont-family: \"Microsoft YaHei\";\n\tfont-size: 12px; \n   font-weight: normal; \n\tcolor: rgb(152,158,160); \n}";
}

void TstTextLabel::fontSheet()
{
    QFETCH(QColor, colour);
    QFETCH(QString, family);
    QFETCH(int, size);
    QFETCH(bool, bold);
    QFETCH(QString, sheet);
    TextLabel label(nullptr);
    QVERIFY(label.SetFontCfg(colour, family, size, bold));
    QCOMPARE(label.objectName(), QStringLiteral("TextLabel"));
    QCOMPARE(label.styleSheet(), sheet);
}

void TstTextLabel::newLabelIsWhiteArial()
{
    QWidget parent;
    TextLabel* pLabel = new TextLabel(&parent);
    QCOMPARE(pLabel->parentWidget(), &parent);
    QCOMPARE(pLabel->styleSheet(),
             QStringLiteral("#TextLabel {\n\tfont-family: \"Arial\";\n\tfont-size: 10px; \n   font-weight: normal; "
                            "\n\tcolor: rgb(255,255,255); \n}"));
    // The sheet reaches font() and palette() only when the widget is polished, which would
    // otherwise wait until it is first shown.
    pLabel->ensurePolished();
    QCOMPARE(pLabel->font().pixelSize(), 10);
    QCOMPARE(pLabel->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

// The second call must leave nothing of the first: 20 bold followed by 11 normal gives 11 and not
// bold.
void TstTextLabel::laterCallReplacesLook()
{
    TextLabel label(nullptr);
    label.SetFontCfg(QColor(1, 2, 3), QStringLiteral("Arial"), 20, true);
    label.SetFontCfg(QColor(4, 5, 6), QStringLiteral("Arial"), 11, false);
    label.ensurePolished();
    QCOMPARE(label.font().pixelSize(), 11);
    QVERIFY(!label.font().bold());
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(4, 5, 6));
}

void TstTextLabel::styledWidgetsCarryTheirName()
{
    QWidget parent;
    const QList<QWidget*> widgets = {new QCheckBoxEx(&parent),      new QComboBoxEx(&parent),
                                     new QDoubleSpinBoxEx(&parent), new QLineEditEx(&parent),
                                     new QMenuEx(&parent),          new QRadioButtonEx(&parent)};
    for (QWidget* pWidget : widgets) {
        // className() names the nearest class with its own Q_OBJECT, so this also fails for a
        // widget class that lacks the macro.
        QCOMPARE(pWidget->objectName(), QString::fromLatin1(pWidget->metaObject()->className()));
        QCOMPARE(pWidget->parentWidget(), &parent);
        // Every image the sheet names is compiled into the library.
        const QRegularExpression re(QStringLiteral("url\\((:/Resources/[^)]+)\\)"));
        auto it = re.globalMatch(pWidget->styleSheet());
        int nImages = 0;
        while (it.hasNext()) {
            const QString strPath = it.next().captured(1);
            QVERIFY2(!QImage(strPath).isNull(), qPrintable(strPath));
            ++nImages;
        }
        // Without this count, a sheet in which the pattern finds nothing would pass unchecked.
        QVERIFY2(nImages > 0, pWidget->metaObject()->className());
    }
}

// An elided text is shown whole in the tool tip while it is cut; a tool tip the caller set stays.
void TstTextLabel::elidedToolTip()
{
    QWidget top;
    TextLabel label(&top);
    label.SetElideMode(Qt::ElideMiddle);
    // 60 pixels are too few for the long name but enough for "a.mp4".
    label.setGeometry(0, 0, 60, 20);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    const QString strLong = "camera_1_with_a_long_name_2026-05-17.mp4";
    label.setText(strLong);
    // repaint() paints at once, while update() would only queue it, and the next lines read what
    // the painting left behind.
    label.repaint();
    QVERIFY(label.PaintedText() != strLong);
    QCOMPARE(label.toolTip(), strLong);
    label.setText("a.mp4");   // fits again: its own tool tip goes
    label.repaint();
    QCOMPARE(label.toolTip(), QString());
    label.setToolTip("the caller's");
    label.setText(strLong);
    label.repaint();
    QCOMPARE(label.toolTip(), QString("the caller's"));
    label.setText("a.mp4");
    label.repaint();
    QCOMPARE(label.toolTip(), QString("the caller's"));
}

QTEST_MAIN(TstTextLabel)
#include "tst_textlabel.moc"
