/*
 * Shows four sliders with captions and value labels, and reports their combined state through
 * Sig_AdjustColor when one moves. SetupClientUI makes the widgets in a grid, InitBkgs gives them
 * their pictures, ConnectSignals binds them to the slots, and ReTranslateClientUI sets texts and
 * fonts; Init keeps that order because the later steps need the widgets. The sliders themselves
 * hold the state: each change slot takes its own value from the signal and reads the other three
 * from their sliders. SetColorValues and On_Reset work by moving the sliders, so the same slots
 * run.
 */
#include "ColorAdjustDlg.h"

#include "DialogWidgets.h"
#include "LanguageParser.h"
#include "SkinButton.h"
#include "DialogSkin.h"
#include "TextLabel.h"

#include <QGridLayout>
#include <QSlider>
#include <QSpacerItem>

#include <iterator>
#include <new>

namespace {

const int c_nColorMin = 0;
const int c_nColorMax = 128;
const int c_nColorNeutral = 64;
const QColor c_clrCaption(152, 158, 160, 255);

const char* const c_pszResetImage = ":/Resources/BtnTransBkg_3.png";
const char* const c_pszHandleNormal = ":/Resources/color_adjustment_poine_n.png";
const char* const c_pszHandleActive = ":/Resources/color_adjustment_poine_p.png";

// Groove picture per slider, handle pictures shared; the handle stands 20 pixels above the groove.
QString SliderSheet(const QString& strGroove)
{
    // The -20 top margin lets the handle reach above the groove: 6 + 20 = 26 pixels, its height.
    // One arg() call takes all three paths at once, so a percent sign inside a path would not be
    // read as a marker.
    return QStringLiteral(
               "QSlider::groove:horizontal{\n\theight: 6px;\n\tmargin: 0px 6px 0px 6px;\n\tborder: 0px;\n"
               "\tborder-image: url(%1);\n}\n"
               "QSlider::handle:horizontal{\n\twidth: 13px;\n\theight: 26px;\n"
               "\tmargin: -20px -6px 0px -6px;\n\tborder-image: url(%2);\n}\n"
               "QSlider::handle:horizontal:hover, QSlider::handle:horizontal:pressed{\n"
               "\tborder-image: url(%3);\n}\n")
        .arg(strGroove, QLatin1String(c_pszHandleNormal), QLatin1String(c_pszHandleActive));
}

} // namespace

ColorAdjustDlg::ColorAdjustDlg(QWidget* parent)
    : CustomDialog(parent)
{
}

ColorAdjustDlg::~ColorAdjustDlg() = default;

// A failed step does not stop the later ones, as each call stands before && bOK; the result only
// stays true when all of them succeed.
bool ColorAdjustDlg::Init()
{
    bool bOK = CustomDialog::SetupUI(this);
    bOK = SetupClientUI(m_pClientContainer) && bOK;
    bOK = InitBkgs() && bOK;
    bOK = ConnectSignals() && bOK;
    CustomDialog::ReTranslateUI(this);
    bOK = ReTranslateClientUI(m_pClientContainer) && bOK;
    return bOK;
}

// Fills columns 0 to 2 of grid row nRow with caption, slider and value label. The pointers are
// references to the members, so whatever was made before a failure is kept and a repeated call
// makes only the rest. m_pGridLayout must already be installed on a widget, since that widget
// becomes the parent.
bool ColorAdjustDlg::CreateRow(int nRow, TextLabel*& pCaption, QSlider*& pSlider, TextLabel*& pValue,
                               const char* pszName)
{
    QWidget* pParent = m_pGridLayout->parentWidget();
    if (pCaption == nullptr) {
        pCaption = new (std::nothrow) TextLabel(pParent);
        if (pCaption == nullptr) {
            return false;
        }
        m_pGridLayout->addWidget(pCaption, nRow, 0);
    }
    if (pSlider == nullptr) {
        pSlider = new (std::nothrow) QSlider(Qt::Horizontal, pParent);
        if (pSlider == nullptr) {
            return false;
        }
        pSlider->setObjectName(QLatin1String(pszName));
        pSlider->setRange(c_nColorMin, c_nColorMax);
        // In Init this runs before ConnectSignals, so the first value emits no Sig_AdjustColor;
        // the value label gets the same number by hand below.
        pSlider->setValue(c_nColorNeutral);
        pSlider->setFocusPolicy(Qt::NoFocus);
        pSlider->setFixedHeight(46);
        m_pGridLayout->addWidget(pSlider, nRow, 1);
    }
    if (pValue == nullptr) {
        pValue = new (std::nothrow) TextLabel(pParent);
        if (pValue == nullptr) {
            return false;
        }
        pValue->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        pValue->setText(QString::number(c_nColorNeutral));
        m_pGridLayout->addWidget(pValue, nRow, 2);
    }
    return true;
}

bool ColorAdjustDlg::SetupClientUI(QWidget* parent)
{
    if (parent == nullptr) {
        return false;
    }
    if (m_pGridLayout == nullptr) {
        m_pGridLayout = new (std::nothrow) QGridLayout(parent);
        if (m_pGridLayout == nullptr) {
            return false;
        }
        m_pGridLayout->setObjectName(QStringLiteral("gridLayout"));
        m_pGridLayout->setHorizontalSpacing(10);
        // The top margin is read back and kept; the other three are replaced.
        int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
        m_pGridLayout->getContentsMargins(&nLeft, &nTop, &nRight, &nBottom);
        m_pGridLayout->setContentsMargins(20, nTop, 0, 3);
    }
    if (!CreateRow(0, m_pLabelHue, m_pSlider_Hue, m_pLabelHueValue, "m_pSlider_Hue")
        || !CreateRow(1, m_pLabelContrast, m_pSlider_Contrast, m_pLabelContrastValue, "m_pSlider_Contrast")
        || !CreateRow(2, m_pLabelSaturation, m_pSlider_Saturation, m_pLabelSaturationValue, "m_pSlider_Saturation")
        || !CreateRow(3, m_pLabelBrightness, m_pSlider_Brightness, m_pLabelBrightnessValue, "m_pSlider_Brightness")) {
        return false;
    }
    if (m_pSpacer == nullptr) {
        m_pSpacer = new (std::nothrow) QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        if (m_pSpacer == nullptr) {
            return false;
        }
        // The spacer takes columns 0 and 1 of row 4, which leaves the reset button under the value
        // labels in column 2.
        m_pGridLayout->addItem(m_pSpacer, 4, 0, 1, 2);
    }
    if (m_pBtnReset == nullptr) {
        m_pBtnReset = new (std::nothrow) CSkinButton(parent);
        if (m_pBtnReset == nullptr) {
            return false;
        }
        m_pBtnReset->setObjectName(QStringLiteral("m_pBtnReset"));
        m_pBtnReset->setFocusPolicy(Qt::NoFocus);
        m_pGridLayout->addWidget(m_pBtnReset, 4, 2);
    }
    return true;
}

bool ColorAdjustDlg::InitBkgs()
{
    // Checked before anything is changed, so on failure no button is hidden and no picture is set.
    if (m_pBtnMinimize == nullptr || m_pBtnMaximize == nullptr || m_pModalBtnsContainer == nullptr
        || m_pLabelSpaceLine_2 == nullptr || m_pBtnReset == nullptr || !AllSlidersExist()) {
        return false;
    }
    bool bOK = CustomDialog::InitBkgs();
    m_pBtnMinimize->hide();
    m_pBtnMaximize->hide();
    m_pModalBtnsContainer->hide();
    m_pLabelSpaceLine_2->hide();
    bOK = CDialogSkin::SetButtonBitmap(m_pBtnReset, c_pszResetImage, true, false, "ColorAdjustDlg::InitBkgs()") && bOK;

    const struct
    {
        QSlider* pSlider;
        const char* pszGroove;
    } aSliders[] = {
        {m_pSlider_Hue, ":/Resources/color_adjustment_line_1.png"},
        {m_pSlider_Contrast, ":/Resources/color_adjustment_line_2.png"},
        {m_pSlider_Saturation, ":/Resources/color_adjustment_line_3.png"},
        {m_pSlider_Brightness, ":/Resources/color_adjustment_line_4.png"},
    };
    for (const auto& slider : aSliders) {
        slider.pSlider->setStyleSheet(SliderSheet(QLatin1String(slider.pszGroove)));
        // The sheet is set whether or not its picture exists; this check only logs and lowers the
        // result. It stands before && bOK so that each missing picture is reported, not just the
        // first.
        bOK = CDialogSkin::Exists(slider.pszGroove, "ColorAdjustDlg::InitBkgs()") && bOK;
    }
    bOK = CDialogSkin::Exists(c_pszHandleNormal, "ColorAdjustDlg::InitBkgs()") && bOK;
    bOK = CDialogSkin::Exists(c_pszHandleActive, "ColorAdjustDlg::InitBkgs()") && bOK;
    return bOK;
}

bool ColorAdjustDlg::ConnectSignals()
{
    CustomDialog::ConnectSignals();
    if (m_pBtnReset == nullptr || !AllSlidersExist()) {
        return false;
    }
    // The chain stops at the first failed connection. Run this once per dialog: a second call
    // would connect the slots again, and one move would then emit twice.
    return connect(m_pBtnReset, &QAbstractButton::clicked, this, &ColorAdjustDlg::On_Reset)
           && connect(m_pSlider_Brightness, &QSlider::valueChanged, this, &ColorAdjustDlg::On_ChangeBrightness)
           && connect(m_pSlider_Hue, &QSlider::valueChanged, this, &ColorAdjustDlg::On_ChangeHue)
           && connect(m_pSlider_Contrast, &QSlider::valueChanged, this, &ColorAdjustDlg::On_ChangeConstract)
           && connect(m_pSlider_Saturation, &QSlider::valueChanged, this, &ColorAdjustDlg::On_ChangeSaturation);
}

bool ColorAdjustDlg::ReTranslateClientUI(QWidget* parent)
{
    Q_UNUSED(parent);
    CustomDialog::ReTranslateUI(this);
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    QString strText;
    if (m_pLabelTitle != nullptr) {
        CLanguageParser::FindString("IDS_PlaySetDlg_ColorAdjust", strText, QStringLiteral("Color Adjust"));
        m_pLabelTitle->setText(strText);
    }
    // The value labels are listed only for their font; their text comes from ShowValues. The key
    // names do not follow the member names: the saturation row uses IDS_PlaySetDlg_Hue, the hue
    // row IDS_PlaySetDlg_Chromaticity.
    const CDialogWidgets::CaptionRow aRows[] = {
        {m_pLabelHue, m_pLabelHueValue, "IDS_PlaySetDlg_Chromaticity", "Hue"},
        {m_pLabelContrast, m_pLabelContrastValue, "IDS_PlaySetDlg_Constrast", "Constrast"},
        {m_pLabelSaturation, m_pLabelSaturationValue, "IDS_PlaySetDlg_Hue", "Saturation"},
        {m_pLabelBrightness, m_pLabelBrightnessValue, "IDS_PlaySetDlg_Lightness", "Brightness"},
    };
    if (!CDialogWidgets::TranslateCaptionRows(aRows, std::size(aRows), c_clrCaption, strFamily)) {
        return false;
    }
    if (m_pBtnReset == nullptr) {
        return false;
    }
    CLanguageParser::FindString("IDS_PlaySetDlg_ResetDefaultSetting", strText, QStringLiteral("Restore"));
    m_pBtnReset->SetCenterWndText(strText, QFont(strFamily, 8), QColor(203, 182, 81), QColor(234, 226, 130),
                                  QColor(187, 160, 57), QColor(203, 182, 81));
    ShowValues();
    return true;
}

// QSlider limits a value to its range and emits valueChanged only on a real change. With all at
// 64, a call for brightness 70 and saturation 80 emits (70, 64, 64, 64) and then (70, 64, 80, 64),
// so a receiver also sees the state in between. False means that no slider was moved.
bool ColorAdjustDlg::SetColorValues(int nBrightness, int nContrast, int nSaturation, int nHue)
{
    if (!AllSlidersExist()) {
        return false;
    }
    m_pSlider_Brightness->setValue(nBrightness);
    m_pSlider_Contrast->setValue(nContrast);
    m_pSlider_Saturation->setValue(nSaturation);
    m_pSlider_Hue->setValue(nHue);
    // Reads the sliders back, so a request for 200 shows as 128.
    ShowValues();
    return true;
}

// The slider already holds nValue here. The other three values come from their sliders, in the
// signal's order of brightness, contrast, saturation, hue; the next three slots do the same with
// nValue in their own place.
bool ColorAdjustDlg::On_ChangeBrightness(int nValue)
{
    if (!AllSlidersExist()) {
        return false;
    }
    m_pLabelBrightnessValue->setText(QString::number(nValue));
    emit Sig_AdjustColor(nValue, m_pSlider_Contrast->value(), m_pSlider_Saturation->value(), m_pSlider_Hue->value());
    return true;
}

bool ColorAdjustDlg::On_ChangeHue(int nValue)
{
    if (!AllSlidersExist()) {
        return false;
    }
    m_pLabelHueValue->setText(QString::number(nValue));
    emit Sig_AdjustColor(m_pSlider_Brightness->value(), m_pSlider_Contrast->value(), m_pSlider_Saturation->value(), nValue);
    return true;
}

bool ColorAdjustDlg::On_ChangeConstract(int nValue)
{
    if (!AllSlidersExist()) {
        return false;
    }
    m_pLabelContrastValue->setText(QString::number(nValue));
    emit Sig_AdjustColor(m_pSlider_Brightness->value(), nValue, m_pSlider_Saturation->value(), m_pSlider_Hue->value());
    return true;
}

bool ColorAdjustDlg::On_ChangeSaturation(int nValue)
{
    if (!AllSlidersExist()) {
        return false;
    }
    m_pLabelSaturationValue->setText(QString::number(nValue));
    emit Sig_AdjustColor(m_pSlider_Brightness->value(), m_pSlider_Contrast->value(), nValue, m_pSlider_Hue->value());
    return true;
}

bool ColorAdjustDlg::On_Reset()
{
    if (!SetColorValues(c_nColorNeutral, c_nColorNeutral, c_nColorNeutral, c_nColorNeutral)) {
        return false;
    }
    // With all sliders already at 64 the call above emits nothing, so this line makes the reset
    // heard in that case too. After real moves it repeats the final values once more.
    emit Sig_AdjustColor(c_nColorNeutral, c_nColorNeutral, c_nColorNeutral, c_nColorNeutral);
    return true;
}

// Covers the four value labels as well as the sliders, since the slots use both. The captions and
// the reset button are not included and need their own checks.
bool ColorAdjustDlg::AllSlidersExist() const
{
    return m_pSlider_Brightness != nullptr && m_pSlider_Contrast != nullptr && m_pSlider_Saturation != nullptr
           && m_pSlider_Hue != nullptr && m_pLabelBrightnessValue != nullptr && m_pLabelContrastValue != nullptr
           && m_pLabelSaturationValue != nullptr && m_pLabelHueValue != nullptr;
}

// Brings the labels in line with the sliders without emitting anything.
void ColorAdjustDlg::ShowValues()
{
    if (!AllSlidersExist()) {
        return;
    }
    m_pLabelBrightnessValue->setText(QString::number(m_pSlider_Brightness->value()));
    m_pLabelContrastValue->setText(QString::number(m_pSlider_Contrast->value()));
    m_pLabelSaturationValue->setText(QString::number(m_pSlider_Saturation->value()));
    m_pLabelHueValue->setText(QString::number(m_pSlider_Hue->value()));
}
