/*
 * Checks the skin buttons against image strips made on the spot: WriteStrip stacks solid bands of
 * c_aRowColours into a PNG in a temporary folder, a button loads it, and one pixel of a grab tells
 * which band was painted. Data tables fix the row chosen for mixes of pressed, hovered, selected
 * and disabled, and the button size taken from one row. Further tests cover failed loads, repeated
 * loads, tool tips, text areas and the stretched and caption-sized buttons. The last test makes no
 * strip and looks at the images compiled into the resources instead.
 */
#include "SkinButton.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

// A strip whose rows are solid, distinct colours, so a grab tells which row was painted.
static const QColor c_aRowColours[4] = {QColor(200, 30, 30), QColor(30, 200, 30), QColor(30, 30, 200),
                                        QColor(200, 200, 30)};

// QtTest runs the private slots as tests, initTestCase first, and a slot ending in _data fills the
// table for the slot it is named after. m_dir is shared by the tests and is removed with the
// object, so a strip stays on disk for the whole run and tests that need different images must use
// different file names.
class TstSkinButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void paintedRow_data();
    void paintedRow();
    void sizeIsOneRow_data();
    void sizeIsOneRow();
    void failedLoadReportsFalse();
    void samePathKeepsSelection();
    void tooltipNeverCleared();
    void bottomTextNeedsArea();
    void stretchButtonKeepsWidth();
    void qenButtonSizedByCaption();
    void frameStripsHaveDistinctRows_data();
    void frameStripsHaveDistinctRows();

private:
    QString WriteStrip(const QString& strName, int nWidth, int nHeight, int nRows);
    QTemporaryDir m_dir;
};

// Writes nRows equal bands, top to bottom in the order of c_aRowColours, and returns the path of
// the PNG. nRows must be 1 to 4, because it divides the height and indexes the four colours.
QString TstSkinButton::WriteStrip(const QString& strName, int nWidth, int nHeight, int nRows)
{
    QImage img(nWidth, nHeight, QImage::Format_ARGB32);
    img.fill(Qt::black);
    const int nRowHeight = nHeight / nRows;
    for (int r = 0; r < nRows; ++r) {
        for (int y = r * nRowHeight; y < (r + 1) * nRowHeight; ++y) {
            for (int x = 0; x < nWidth; ++x) {
                img.setPixelColor(x, y, c_aRowColours[r]);
            }
        }
    }
    const QString strPath = m_dir.filePath(strName);
    img.save(strPath, "PNG");
    return strPath;
}

void TstSkinButton::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Renders the widget through grab, which works without showing it, and reads one pixel at half
// height. A negative x picks the middle column, so a 60x24 button is read at (30, 12).
static QColor PaintedColour(QWidget* pWidget, int x = -1)
{
    const QImage img = pWidget->grab().toImage();
    return img.pixelColor(x < 0 ? img.width() / 2 : x, img.height() / 2);
}

// The full strip runs normal, hover, pressed, disabled, and a row left out moves the later ones
// up. The cases fix the priority: disabled beats selected, and pressed or selected beats hover.
// Without a disabled row, a disabled button keeps the look it would have anyway, row 0 when plain
// and row 1 when hovered.
void TstSkinButton::paintedRow_data()
{
    QTest::addColumn<bool>("noDisabledRow");
    QTest::addColumn<bool>("noHoverRow");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<int>("row");
    // noDis, noHover, pressed, hover, selected, disabled -> row in the strip
    QTest::newRow("normal") << false << false << false << false << false << false << 0;
    QTest::newRow("hover") << false << false << false << true << false << false << 1;
    QTest::newRow("pressed") << false << false << true << false << false << false << 2;
    QTest::newRow("pressed while hovered") << false << false << true << true << false << false << 2;
    QTest::newRow("selected") << false << false << false << false << true << false << 2;
    QTest::newRow("selected while hovered") << false << false << false << true << true << false << 2;
    QTest::newRow("disabled") << false << false << false << false << false << true << 3;
    QTest::newRow("disabled while selected") << false << false << false << true << true << true << 3;
    QTest::newRow("no disabled row: disabled") << true << false << false << false << false << true << 0;
    QTest::newRow("no disabled row: disabled hovered") << true << false << false << true << false << true << 1;
    QTest::newRow("no disabled row: pressed") << true << false << true << false << false << false << 2;
    // Without a hover row the strip is normal, pressed, disabled: hovering stays on row 0, pressed
    // moves from 2 to 1 and disabled from 3 to 2.
    QTest::newRow("no hover row: hovered") << false << true << false << true << false << false << 0;
    QTest::newRow("no hover row: pressed") << false << true << true << false << false << false << 1;
    QTest::newRow("no hover row: disabled") << false << true << false << false << false << true << 2;
    QTest::newRow("two rows: hovered") << true << true << false << true << false << false << 0;
    QTest::newRow("two rows: selected") << true << true << false << false << true << false << 1;
    QTest::newRow("two rows: disabled") << true << true << false << false << false << true << 0;
}

void TstSkinButton::paintedRow()
{
    QFETCH(bool, noDisabledRow);
    QFETCH(bool, noHoverRow);
    QFETCH(bool, pressed);
    QFETCH(bool, hover);
    QFETCH(bool, selected);
    QFETCH(bool, disabled);
    QFETCH(int, row);

    // Each flag takes one row off the four. With both set there are 2 rows in a 48 high image, so
    // a row is 24 high in every layout.
    const int nRows = 4 - int(noDisabledRow) - int(noHoverRow);
    const QString strPath = WriteStrip(QStringLiteral("strip%1%2.png").arg(int(noDisabledRow)).arg(int(noHoverRow)),
                                       60, 24 * nRows, nRows);
    CSkinButton button(nullptr);
    QVERIFY(button.SetBitmap(strPath, noDisabledRow, noHoverRow));
    if (pressed) {
        // A press without a release, so the button is still held down when it is grabbed.
        QTest::mousePress(&button, Qt::LeftButton);
    }
    if (hover) {
        // The event is sent by hand, so the case does not depend on where the real pointer is.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&button, &enter);
    }
    button.SetSelected(selected);
    // Disabling comes last, because a disabled widget does not take the mouse press sent above.
    button.setEnabled(!disabled);
    QCOMPARE(PaintedColour(&button), c_aRowColours[row]);
}

// The expected size is the image width by the height of one row, rounded down: 72 / 3, 96 / 4, 48
// / 2 and 99 / 4 all give 24.
void TstSkinButton::sizeIsOneRow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("noDisabledRow");
    QTest::addColumn<bool>("noHoverRow");
    QTest::addColumn<QSize>("size");
    QTest::newRow("title strip 24x72, 3 rows") << 24 << 72 << true << false << QSize(24, 24);
    QTest::newRow("text strip 60x96, 4 rows") << 60 << 96 << false << false << QSize(60, 24);
    QTest::newRow("two rows") << 60 << 48 << true << true << QSize(60, 24);
    QTest::newRow("height not a multiple") << 60 << 99 << false << false << QSize(60, 24);
}

void TstSkinButton::sizeIsOneRow()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, noDisabledRow);
    QFETCH(bool, noHoverRow);
    QFETCH(QSize, size);
    const int nRows = 4 - int(noDisabledRow) - int(noHoverRow);
    const QString strPath = WriteStrip(QStringLiteral("size%1x%2.png").arg(width).arg(height), width, height, nRows);
    CSkinButton button(nullptr);
    QVERIFY(button.SetBitmap(strPath, noDisabledRow, noHoverRow));
    QCOMPARE(button.size(), size);
    // Equal minimum and maximum sizes mean the button has fixed itself to one row, so a layout can
    // neither stretch nor squeeze it.
    QCOMPARE(button.minimumSize(), size);
    QCOMPARE(button.maximumSize(), size);
    QCOMPARE(button.grab().size(), size);
}

void TstSkinButton::failedLoadReportsFalse()
{
    const QString strGood = WriteStrip(QStringLiteral("good.png"), 60, 96, 4);
    CSkinButton button(nullptr);
    QVERIFY(!button.SetBitmap(m_dir.filePath(QStringLiteral("missing.png")), false, false));
    QVERIFY(!button.SetBitmap(QStringLiteral(":/Resources/no_such_image.png"), false, false));
    // An image lower than its row count holds no row.
    const QString strFlat = WriteStrip(QStringLiteral("flat.png"), 60, 3, 1);
    // The file was written as one band, but with both flags false it is read as four rows, and 3 /
    // 4 leaves 0 lines for each.
    QVERIFY(!button.SetBitmap(strFlat, false, false));

    QVERIFY(button.SetBitmap(strGood, false, false));
    // This failure follows a good load, and the button must keep the 60x24 it took from that
    // strip.
    QVERIFY(!button.SetBitmap(m_dir.filePath(QStringLiteral("missing.png")), false, false));
    QCOMPARE(button.size(), QSize(60, 24));
}

// Loading the path already in use leaves the selection alone; loading another path clears it.
void TstSkinButton::samePathKeepsSelection()
{
    const QString strA = WriteStrip(QStringLiteral("a.png"), 60, 96, 4);
    // Half as wide as a.png, so the size check at the end proves that the second image was really
    // taken.
    const QString strB = WriteStrip(QStringLiteral("b.png"), 30, 96, 4);
    CSkinButton button(nullptr);
    QVERIFY(button.SetBitmap(strA, false, false));
    button.SetSelected(true);
    QVERIFY(button.SetBitmap(strA, false, false));
    QVERIFY(button.IsSelected());
    QVERIFY(button.SetBitmap(strB, false, false));
    QVERIFY(!button.IsSelected());
    QCOMPARE(button.size(), QSize(30, 24));
}

// An empty text given to SetToolTipText does not replace the earlier one. After Qt's own
// setToolTip has emptied the tip, the same call brings "Exit" back, so the button must remember
// the text apart from Qt's property.
void TstSkinButton::tooltipNeverCleared()
{
    CSkinButton button(nullptr);
    button.SetToolTipText(QStringLiteral("Exit"));
    button.SetToolTipText(QString());
    QCOMPARE(button.toolTip(), QStringLiteral("Exit"));
    button.setToolTip(QString());
    button.SetToolTipText(QString());
    QCOMPARE(button.toolTip(), QStringLiteral("Exit"));
    // Nothing in this test sets the focus policy or the object name, so both come from the button
    // itself.
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    QCOMPARE(button.objectName(), QStringLiteral("CSkinButton"));
}

// The last two numbers of each rectangle are width and height. A width of 0 or a height of -1 is
// refused, while 10 by 10 is taken.
void TstSkinButton::bottomTextNeedsArea()
{
    CSkinButton button(nullptr);
    const QColor white(255, 255, 255);
    QVERIFY(!button.SetBottomWndText(QStringLiteral("x"), QRect(0, 0, 0, 10), QFont(), white, white, white, white,
                                     Qt::AlignCenter));
    QVERIFY(!button.SetBottomWndText(QStringLiteral("x"), QRect(0, 0, 10, -1), QFont(), white, white, white, white,
                                     Qt::AlignCenter));
    QVERIFY(button.SetBottomWndText(QStringLiteral("x"), QRect(0, 0, 10, 10), QFont(), white, white, white, white,
                                    Qt::AlignCenter));
}

// Only the height comes from the image here: a button of 200x40 given a 60x96 strip ends up
// 200x24.
void TstSkinButton::stretchButtonKeepsWidth()
{
    const QString strPath = WriteStrip(QStringLiteral("stretch.png"), 60, 96, 4);
    StretchSkinButton button(nullptr);
    button.resize(200, 40);
    QVERIFY(button.SetBitmap(strPath, false, false));
    QCOMPARE(button.size(), QSize(200, 24));
    // Column 195 lies far beyond the 60 columns of the image, so a row colour there shows that the
    // row was painted across the whole button.
    QCOMPARE(PaintedColour(&button, 195), c_aRowColours[0]);
    button.SetSelected(true);
    QCOMPARE(PaintedColour(&button, 195), c_aRowColours[2]);
    QVERIFY(!button.SetBitmap(m_dir.filePath(QStringLiteral("missing.png")), false, false));
}

void TstSkinButton::qenButtonSizedByCaption()
{
    const QString strIcon = WriteStrip(QStringLiteral("icon.png"), 16, 48, 3);
    const QString strBk = WriteStrip(QStringLiteral("bk.png"), 60, 96, 4);
    CQenSkinButton button(nullptr);
    QVERIFY(!button.SetBkBitmap(m_dir.filePath(QStringLiteral("missing.png"))));
    QVERIFY(button.SetBitmap(strIcon, true, false));
    QVERIFY(button.SetBkBitmap(strBk));
    const QFont font(QStringLiteral("Arial"), 10);
    QVERIFY(button.SetCenterWndText(QStringLiteral("Open file"), QColor(255, 255, 255), font));
    // The width is the caption's advance plus twice 16, and the height is one background row, 96 /
    // 4 = 24. The advance is measured with the same font, since it varies with the fonts
    // installed.
    const QSize size(QFontMetrics(font).horizontalAdvance(QStringLiteral("Open file")) + 2 * 16, 24);
    QCOMPARE(button.size(), size);
    // A click leaves it selected: the icon shows its pressed row; leaving clears the selection.
    QCOMPARE(button.grab().toImage().pixelColor(8, 8), c_aRowColours[0]);
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.IsSelected());
    // The icon strip was loaded without a disabled row, which drops only the last one, so pressed
    // is still index 2 of its three rows.
    QCOMPARE(button.grab().toImage().pixelColor(8, 8), c_aRowColours[2]);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QVERIFY(!button.IsSelected());
}

// The title bar strips hold three rows and the text button strips four, so 72 / 3 and 96 / 4 both
// give rows 24 high.
void TstSkinButton::frameStripsHaveDistinctRows_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rows");
    QTest::newRow("minimise") << ":/Resources/top_minimize.png" << QSize(24, 72) << 3;
    QTest::newRow("maximise") << ":/Resources/top_max.png" << QSize(24, 72) << 3;
    QTest::newRow("restore") << ":/Resources/top_restore.png" << QSize(24, 72) << 3;
    QTest::newRow("close") << ":/Resources/top_close.png" << QSize(24, 72) << 3;
    QTest::newRow("btns_1") << ":/Resources/btns_1.png" << QSize(60, 96) << 4;
    QTest::newRow("btns_2") << ":/Resources/btns_2.png" << QSize(60, 96) << 4;
}

// The compiled-in skin: the stated sizes, and each state row looks different from the others.
void TstSkinButton::frameStripsHaveDistinctRows()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, rows);
    const QImage img(path);
    QVERIFY2(!img.isNull(), qPrintable(path));
    QCOMPARE(img.size(), size);
    const int nRowHeight = img.height() / rows;
    for (int a = 0; a < rows; ++a) {
        // Starting at a + 1 compares each pair once and no row with itself: 3 pairs for three
        // rows, 6 for four.
        for (int b = a + 1; b < rows; ++b) {
            QVERIFY2(img.copy(0, a * nRowHeight, img.width(), nRowHeight)
                         != img.copy(0, b * nRowHeight, img.width(), nRowHeight),
                     qPrintable(QStringLiteral("rows %1 and %2 equal").arg(a).arg(b)));
        }
    }
}

QTEST_MAIN(TstSkinButton)
#include "tst_skinbutton.moc"
