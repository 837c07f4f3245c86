// The two-image progress bar of the clip tool's cutting bar.
#include "QProgressBarEx.h"

#include <QPalette>
#include <QtTest>

#include <memory>

// Paints QProgressBarEx into an image and compares single pixels with the two pictures it is built
// from. init() gives the bar the size of those pictures, so column x of the bar can be compared
// with column x of a picture. The remaining tests cover the limits on value and maximum and what
// is kept when a picture fails to load.
class TstProgressBarEx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void paintsNothingWithoutPictures();
    void setPixmapsFailures();
    void valueRules();
    void paintsDonePart_data();
    void paintsDonePart();

private:
    // Renders the widget without showing it. RGB32 makes the pixels comparable with those of the
    // pictures and with qRgb().
    QImage Grab() { return m_pBar->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    bool LoadPictures()
    {
        // The background comes first and the foreground, the done part, second.
        return m_pBar->SetPixmaps(":/Resources/cut_progress2.png", ":/Resources/cut_progress1.png");
    }

    std::unique_ptr<QProgressBarEx> m_pBar;
    QImage m_imgBkg, m_imgFore;
};

void TstProgressBarEx::init()
{
    m_pBar.reset(new QProgressBarEx(nullptr));
    QPalette palette = m_pBar->palette();
    // Magenta marks the pixels that the bar has left unpainted.
    palette.setColor(QPalette::Window, QColor(255, 0, 255));
    m_pBar->setPalette(palette);
    m_pBar->resize(450, 19);
    m_imgBkg = QImage(":/Resources/cut_progress2.png").convertToFormat(QImage::Format_RGB32);
    m_imgFore = QImage(":/Resources/cut_progress1.png").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(m_imgBkg.size(), QSize(450, 19));
    QCOMPARE(m_imgFore.size(), QSize(450, 19));
}

void TstProgressBarEx::cleanup()
{
    m_pBar.reset();
}

void TstProgressBarEx::paintsNothingWithoutPictures()
{
    QVERIFY(m_pBar->SetValue(50));
    const QImage img = Grab();
    for (int x = 0; x < img.width(); x += 7)
        QCOMPARE(img.pixel(x, 9), qRgb(255, 0, 255));
}

void TstProgressBarEx::setPixmapsFailures()
{
    QVERIFY(!m_pBar->SetPixmaps(QString(), ":/Resources/cut_progress1.png"));
    QVERIFY(!m_pBar->SetPixmaps(":/Resources/cut_progress2.png", QString()));
    QVERIFY(!m_pBar->SetPixmaps(":/Resources/none.png", ":/Resources/cut_progress1.png"));
    QVERIFY(m_pBar->m_pixBkg.isNull());
    // A foreground that fails leaves the new background; the bar still paints nothing.
    QVERIFY(!m_pBar->SetPixmaps(":/Resources/cut_progress2.png", ":/Resources/none.png"));
    QVERIFY(!m_pBar->m_pixBkg.isNull());
    QCOMPARE(Grab().pixel(200, 9), qRgb(255, 0, 255));
    QVERIFY(LoadPictures());
}

void TstProgressBarEx::valueRules()
{
    QCOMPARE(m_pBar->GetMaximum(), 100u);
    QVERIFY(m_pBar->SetValue(100));
    QVERIFY(!m_pBar->SetValue(101));
    QCOMPARE(m_pBar->GetValue(), 100u);
    QVERIFY(!m_pBar->SetMaximum(0));
    QCOMPARE(m_pBar->GetMaximum(), 100u);
    QVERIFY(m_pBar->SetMaximum(200));
    QVERIFY(m_pBar->SetValue(150));
    QVERIFY(m_pBar->SetMaximum(100));
    // The value was 150 when the maximum dropped to 100. It must not stay above it; which value it
    // takes is left open.
    QVERIFY(m_pBar->GetValue() <= 100u);
}

void TstProgressBarEx::paintsDonePart_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("lastDoneColumn"); // -1: none
    QTest::newRow("0") << 0u << -1;
    // 1 * 450 / 100 is 4 in whole numbers, and that column still counts as done. Value 0 would
    // give column 0 by the same rule but paints none, and 100 gives 450, so the last column is
    // 449.
    QTest::newRow("1 of 100 on 450 pixels") << 1u << 4;
    QTest::newRow("half") << 50u << 225;
    QTest::newRow("full") << 100u << 449;
}

void TstProgressBarEx::paintsDonePart()
{
    QFETCH(uint, value);
    QFETCH(int, lastDoneColumn);
    QVERIFY(LoadPictures());
    QVERIFY(m_pBar->SetValue(value));
    const QImage img = Grab();
    for (int x = 0; x < 450; ++x) {
        const QRgb rgbExpected = x <= lastDoneColumn ? m_imgFore.pixel(x, 9) : m_imgBkg.pixel(x, 9);
        QVERIFY2(img.pixel(x, 9) == rgbExpected, qPrintable(QString("column %1").arg(x)));
    }
}

QTEST_MAIN(TstProgressBarEx)
#include "tst_progressbarex.moc"
