// The colour adjustment dialog, opened as the main window opens it, driving a real Dravix port.
#include "ColorAdjustDlg.h"

#include "DialogShots.h"
#include "LanguageParser.h"
#include "ModalHelpers.h"
#include "PausedPort.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

#include <memory>

using ColorSet = QVector<int>;   // brightness, contrast, saturation, hue
Q_DECLARE_METATYPE(QVector<ColorSet>)

class TstColorAdjustDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void setUpLoadsSkin();
    void layout();
    void openingEmits_data();
    void openingEmits();
    void mouseDragEmitsEachValue();
    void restoreEmits_data();
    void restoreEmits();
    void slidersChangePortPicture_data();
    void slidersChangePortPicture();
    void closingKeepsLastValues();
    void screenshots();

private:
    // As the main window opens it: Init, 410 x 260, connected before SetColorValues.
    std::unique_ptr<ColorAdjustDlg> Open(QVector<ColorSet>* pEmitted, const ColorSet& values = {64, 64, 64, 64});
    static QSlider* Slider(ColorAdjustDlg* pDlg, const QString& strName);
    static QStringList ValueTexts(ColorAdjustDlg* pDlg);
};

void TstColorAdjustDlg::initTestCase()
{
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

std::unique_ptr<ColorAdjustDlg> TstColorAdjustDlg::Open(QVector<ColorSet>* pEmitted, const ColorSet& values)
{
    std::unique_ptr<ColorAdjustDlg> pDlg(new ColorAdjustDlg(nullptr));
    pDlg->Init();
    pDlg->resize(410, 260);
    connect(pDlg.get(), &ColorAdjustDlg::Sig_AdjustColor, [pEmitted](int b, int c, int s, int h) {
        pEmitted->append({b, c, s, h});
    });
    pDlg->SetColorValues(values[0], values[1], values[2], values[3]);
    return pDlg;
}

QSlider* TstColorAdjustDlg::Slider(ColorAdjustDlg* pDlg, const QString& strName)
{
    return pDlg->findChild<QSlider*>(strName);
}

QStringList TstColorAdjustDlg::ValueTexts(ColorAdjustDlg* pDlg)
{
    return {pDlg->m_pLabelBrightnessValue->text(), pDlg->m_pLabelContrastValue->text(),
            pDlg->m_pLabelSaturationValue->text(), pDlg->m_pLabelHueValue->text()};
}

// Passes once the player's skin holds the dialog's images.
void TstColorAdjustDlg::setUpLoadsSkin()
{
    ColorAdjustDlg dlg(nullptr);
    QVERIFY(dlg.Init());
    QCOMPARE(dlg.m_pBtnReset->size(), QSize(130, 30));
    for (const char* pszImage : {":/Resources/color_adjustment_line_1.png", ":/Resources/color_adjustment_line_2.png",
                                 ":/Resources/color_adjustment_line_3.png", ":/Resources/color_adjustment_line_4.png"}) {
        QCOMPARE(QImage(QString::fromLatin1(pszImage)).size(), QSize(212, 6));
    }
    QCOMPARE(QImage(":/Resources/color_adjustment_poine_n.png").size(), QSize(13, 26));
    QCOMPARE(QImage(":/Resources/color_adjustment_poine_p.png").size(), QSize(13, 26));
}

void TstColorAdjustDlg::layout()
{
    QVector<ColorSet> vecEmitted;
    auto pDlg = Open(&vecEmitted);
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    QCOMPARE(pDlg->m_pLabelTitle->text(), QString("Color Adjustment"));
    QCOMPARE(pDlg->m_pLabelHue->text(), QString("Hue"));
    QCOMPARE(pDlg->m_pLabelSaturation->text(), QString("Saturation"));
    QCOMPARE(pDlg->m_pLabelBrightness->text(), QString("Brightness"));
    // No OK, Cancel or Apply: the strip and its line are hidden, only the exit button shows.
    QVERIFY(!pDlg->m_pModalBtnsContainer->isVisible());
    QVERIFY(!pDlg->m_pLabelSpaceLine_2->isVisible());
    QVERIFY(!pDlg->m_pBtnMinimize->isVisible());
    QVERIFY(!pDlg->m_pBtnMaximize->isVisible());
    QVERIFY(pDlg->m_pBtnExit->isVisible());
    // Rows top to bottom: hue, contrast, saturation, brightness.
    const QStringList listOrder = {"m_pSlider_Hue", "m_pSlider_Contrast", "m_pSlider_Saturation", "m_pSlider_Brightness"};
    int nLastY = -1;
    for (const QString& strName : listOrder) {
        QSlider* pSlider = Slider(pDlg.get(), strName);
        QVERIFY2(pSlider != nullptr, qPrintable(strName));
        QCOMPARE(pSlider->minimum(), 0);
        QCOMPARE(pSlider->maximum(), 128);
        QCOMPARE(pSlider->value(), 64);
        QCOMPARE(pSlider->focusPolicy(), Qt::NoFocus);
        QCOMPARE(pSlider->height(), 46);
        QVERIFY(pSlider->hasTracking());
        QVERIFY(pSlider->y() > nLastY);
        nLastY = pSlider->y();
    }
    QCOMPARE(pDlg->m_pBtnReset->focusPolicy(), Qt::NoFocus);
    QVERIFY(pDlg->m_pBtnReset->y() > nLastY);
    QCOMPARE(vecEmitted.size(), 0);
}

void TstColorAdjustDlg::openingEmits_data()
{
    QTest::addColumn<ColorSet>("values");
    QTest::addColumn<QVector<ColorSet>>("emitted");
    QTest::newRow("all neutral") << ColorSet{64, 64, 64, 64} << QVector<ColorSet>{};
    QTest::newRow("brightness") << ColorSet{100, 64, 64, 64} << QVector<ColorSet>{{100, 64, 64, 64}};
    QTest::newRow("brightness then contrast")
        << ColorSet{100, 70, 64, 64} << QVector<ColorSet>{{100, 64, 64, 64}, {100, 70, 64, 64}};
    QTest::newRow("all four in set order")
        << ColorSet{1, 2, 3, 4}
        << QVector<ColorSet>{{1, 64, 64, 64}, {1, 2, 64, 64}, {1, 2, 3, 64}, {1, 2, 3, 4}};
    QTest::newRow("out of range held to the slider")
        << ColorSet{200, -5, 64, 64} << QVector<ColorSet>{{128, 64, 64, 64}, {128, 0, 64, 64}};
}

void TstColorAdjustDlg::openingEmits()
{
    QFETCH(ColorSet, values);
    QFETCH(QVector<ColorSet>, emitted);
    QVector<ColorSet> vecEmitted;
    auto pDlg = Open(&vecEmitted, values);
    QCOMPARE(vecEmitted, emitted);
    const ColorSet shown = emitted.isEmpty() ? ColorSet{64, 64, 64, 64} : emitted.last();
    QCOMPARE(ValueTexts(pDlg.get()), QStringList({QString::number(shown[0]), QString::number(shown[1]),
                                                  QString::number(shown[2]), QString::number(shown[3])}));
}

// A real drag: press on the contrast handle and move right pixel by pixel.
void TstColorAdjustDlg::mouseDragEmitsEachValue()
{
    QVector<ColorSet> vecEmitted;
    auto pDlg = Open(&vecEmitted, {90, 64, 30, 70});
    vecEmitted.clear();
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    QSlider* pSlider = Slider(pDlg.get(), "m_pSlider_Contrast");
    QStyleOptionSlider opt;
    opt.initFrom(pSlider);
    opt.orientation = Qt::Horizontal;
    opt.minimum = pSlider->minimum();
    opt.maximum = pSlider->maximum();
    opt.sliderPosition = pSlider->sliderPosition();
    opt.sliderValue = pSlider->value();
    const QRect rcHandle = pSlider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, pSlider);
    QPoint pt = rcHandle.center();
    QTest::mousePress(pSlider, Qt::LeftButton, Qt::NoModifier, pt);
    for (int i = 0; i < 40; ++i) {
        pt.rx() += 1;
        QMouseEvent move(QEvent::MouseMove, pt, pSlider->mapToGlobal(pt), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pSlider, &move);
    }
    QTest::mouseRelease(pSlider, Qt::LeftButton, Qt::NoModifier, pt);
    QVERIFY(vecEmitted.size() >= 10);
    int nLast = 64;
    for (const ColorSet& set : vecEmitted) {
        QCOMPARE(set[0], 90);
        QCOMPARE(set[2], 30);
        QCOMPARE(set[3], 70);
        QVERIFY(set[1] > nLast);   // each value on the way, rising
        nLast = set[1];
    }
    QCOMPARE(pSlider->value(), nLast);
    QCOMPARE(pDlg->m_pLabelContrastValue->text(), QString::number(nLast));
}

void TstColorAdjustDlg::restoreEmits_data()
{
    QTest::addColumn<ColorSet>("values");
    QTest::addColumn<QVector<ColorSet>>("emitted");
    QTest::newRow("already neutral") << ColorSet{64, 64, 64, 64} << QVector<ColorSet>{{64, 64, 64, 64}};
    QTest::newRow("hue moved") << ColorSet{64, 64, 64, 10}
                               << QVector<ColorSet>{{64, 64, 64, 64}, {64, 64, 64, 64}};
    QTest::newRow("brightness and saturation moved")
        << ColorSet{100, 64, 0, 64} << QVector<ColorSet>{{64, 64, 0, 64}, {64, 64, 64, 64}, {64, 64, 64, 64}};
}

void TstColorAdjustDlg::restoreEmits()
{
    QFETCH(ColorSet, values);
    QFETCH(QVector<ColorSet>, emitted);
    QVector<ColorSet> vecEmitted;
    auto pDlg = Open(&vecEmitted, values);
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    vecEmitted.clear();
    QTest::mouseClick(pDlg->m_pBtnReset, Qt::LeftButton);
    QCOMPARE(vecEmitted, emitted);
    QCOMPARE(ValueTexts(pDlg.get()), QStringList({"64", "64", "64", "64"}));
}

void TstColorAdjustDlg::slidersChangePortPicture_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("effect");
    QTest::newRow("brighter") << "m_pSlider_Brightness" << 100 << "brighter";
    QTest::newRow("darker") << "m_pSlider_Brightness" << 20 << "darker";
    QTest::newRow("less contrast") << "m_pSlider_Contrast" << 16 << "flatter";
    QTest::newRow("no saturation") << "m_pSlider_Saturation" << 0 << "grey";
    QTest::newRow("hue half a turn") << "m_pSlider_Hue" << 128 << "opposite hue";
}

// Opened modally on a port paused on a picture of a recording, the sliders reach the port
// through the signal exactly as the main window passes them on; Restore gives the picture back.
void TstColorAdjustDlg::slidersChangePortPicture()
{
    QFETCH(QString, slider);
    QFETCH(int, value);
    QFETCH(QString, effect);
    CPausedPort port;
    QVERIFY(port.PausedAt("h264_gop50.mp4", 60));

    ColorAdjustDlg dlg(nullptr);
    dlg.Init();
    dlg.resize(410, 260);
    int nApplied = 0;
    connect(&dlg, &ColorAdjustDlg::Sig_AdjustColor, [&](int b, int c, int s, int h) {
        if (Movixa_SetColor(port.m_nPort, 0, b, c, s, h)) {
            ++nApplied;
        }
    });
    dlg.SetColorValues(64, 64, 64, 64);

    QImage imgBefore, imgAfter, imgRestored;
    bool bRan = false;
    WhenModal([&](QWidget* pModal) {
        bRan = pModal == &dlg;
        imgBefore = port.Snapshot();
        Slider(&dlg, slider)->setSliderPosition(value);
        imgAfter = port.Snapshot();
        QTest::mouseClick(dlg.m_pBtnReset, Qt::LeftButton);
        imgRestored = port.Snapshot();
        QTest::mouseClick(dlg.m_pBtnExit, Qt::LeftButton);
    });
    QCOMPARE(dlg.exec(), 0);   // closed by the exit button
    QVERIFY(bRan);
    QCOMPARE(nApplied, 3);     // the slider, Restore's move back, Restore's final set
    QVERIFY(!imgBefore.isNull());
    QCOMPARE(imgAfter.size(), imgBefore.size());

    const CPictureStats before = CPictureStats::Of(imgBefore);
    const CPictureStats after = CPictureStats::Of(imgAfter);
    if (effect == "brighter") {
        QVERIFY2(after.dMeanGrey > before.dMeanGrey + 20, qPrintable(QString::number(after.dMeanGrey - before.dMeanGrey)));
    } else if (effect == "darker") {
        QVERIFY(after.dMeanGrey < before.dMeanGrey - 20);
    } else if (effect == "flatter") {
        QVERIFY(after.dGreySpread < before.dGreySpread * 0.5);
    } else if (effect == "grey") {
        QVERIFY(before.dMeanChroma > 30);
        QVERIFY(after.dMeanChroma < 6);
    } else {
        // Half a turn sends every colour to its opposite: red-minus-blue changes sign.
        QVERIFY(CPictureStats::RedBlueAgreement(imgBefore, imgAfter) < -0.5);
    }
    // Restore puts back exactly the neutral picture.
    QCOMPARE(imgRestored, imgBefore);
}

// No undo: Esc closes the dialog and the port keeps the values last emitted; the next opening
// starts from them and emits nothing for them.
void TstColorAdjustDlg::closingKeepsLastValues()
{
    CPausedPort port;
    QVERIFY(port.PausedAt("h264_gop50.mp4", 30));
    const QImage imgNeutral = port.Snapshot();
    ColorSet remembered = {64, 64, 64, 64};
    auto fnApply = [&](int b, int c, int s, int h) {
        if (Movixa_SetColor(port.m_nPort, 0, b, c, s, h)) {
            remembered = {b, c, s, h};
        }
    };
    {
        ColorAdjustDlg dlg(nullptr);
        dlg.Init();
        connect(&dlg, &ColorAdjustDlg::Sig_AdjustColor, fnApply);
        dlg.SetColorValues(remembered[0], remembered[1], remembered[2], remembered[3]);
        WhenModal([&](QWidget* pModal) {
            Slider(&dlg, "m_pSlider_Brightness")->setSliderPosition(90);
            Slider(&dlg, "m_pSlider_Saturation")->setSliderPosition(20);
            QTest::keyClick(pModal, Qt::Key_Escape);
        });
        QCOMPARE(dlg.exec(), 0);
    }
    QCOMPARE(remembered, ColorSet({90, 64, 20, 64}));
    int b = 0, c = 0, s = 0, h = 0;
    QVERIFY(Movixa_GetColor(port.m_nPort, 0, &b, &c, &s, &h));
    QCOMPARE(ColorSet({b, c, s, h}), remembered);
    QVERIFY(port.Snapshot() != imgNeutral);

    QVector<ColorSet> vecEmitted;
    auto pDlg = Open(&vecEmitted, remembered);
    QCOMPARE(vecEmitted, QVector<ColorSet>({{90, 64, 64, 64}, {90, 64, 20, 64}}));
    QCOMPARE(ValueTexts(pDlg.get()), QStringList({"90", "64", "20", "64"}));
}

void TstColorAdjustDlg::screenshots()
{
    CDialogShots shots("dialogs");
    if (!shots.Active()) {
        QSKIP("only under a display server (screenshots test)");
    }
    for (int nLanguage : {LANGUAGE_TYPE_ENGLISH, LANGUAGE_TYPE_CHINESE_SIMPLIFIED}) {
        QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(nLanguage));
        QVector<ColorSet> vecEmitted;
        auto pDlg = Open(&vecEmitted, {80, 64, 40, 100});
        QVERIFY(shots.Shoot(pDlg.get(), "color_adjust", nLanguage));
    }
    QVERIFY(CLanguageParser::GetInstance()->LoadStringFile(LANGUAGE_TYPE_ENGLISH));
}

QTEST_MAIN(TstColorAdjustDlg)
#include "tst_coloradjustdlg.moc"
