// The colour adjustment dialog: four sliders (0..128, 64 neutral) that apply at once.
#pragma once

#include "CustomDialog.h"

class QGridLayout;
class QSlider;
class QSpacerItem;
class CSkinButton;
class TextLabel;

// Every slider move emits Sig_AdjustColor with all four values; there is no OK or Cancel, so the
// values last emitted stay in force when the dialog closes.
class ColorAdjustDlg : public CustomDialog
{
    Q_OBJECT
    friend class TstColorAdjustDlg;

public:
    explicit ColorAdjustDlg(QWidget* parent);
    ~ColorAdjustDlg() override;

    // All set-up steps; false when one of them failed (a missing skin image leaves the dialog
    // usable but plain).
    bool Init();
    // Sets the sliders in the order brightness, contrast, saturation, hue; each slider that really
    // moves emits, so an opener connected before this call hears every value that differs from 64.
    bool SetColorValues(int nBrightness, int nContrast, int nSaturation, int nHue);

    bool InitBkgs() override;
    bool ConnectSignals() override;
    bool SetupClientUI(QWidget* parent);
    bool ReTranslateClientUI(QWidget* parent);

signals:
    void Sig_AdjustColor(int nBrightness, int nContrast, int nSaturation, int nHue);

public slots:
    bool On_ChangeBrightness(int nValue);
    bool On_ChangeHue(int nValue);
    bool On_ChangeConstract(int nValue);
    bool On_ChangeSaturation(int nValue);
    bool On_Reset();

private:
    bool AllSlidersExist() const;
    bool CreateRow(int nRow, TextLabel*& pCaption, QSlider*& pSlider, TextLabel*& pValue, const char* pszName);
    void ShowValues();

    QGridLayout* m_pGridLayout = nullptr;
    TextLabel* m_pLabelHue = nullptr;
    TextLabel* m_pLabelContrast = nullptr;
    TextLabel* m_pLabelSaturation = nullptr;
    TextLabel* m_pLabelBrightness = nullptr;
    QSlider* m_pSlider_Hue = nullptr;
    QSlider* m_pSlider_Contrast = nullptr;
    QSlider* m_pSlider_Saturation = nullptr;
    QSlider* m_pSlider_Brightness = nullptr;
    TextLabel* m_pLabelHueValue = nullptr;
    TextLabel* m_pLabelContrastValue = nullptr;
    TextLabel* m_pLabelSaturationValue = nullptr;
    TextLabel* m_pLabelBrightnessValue = nullptr;
    QSpacerItem* m_pSpacer = nullptr;
    CSkinButton* m_pBtnReset = nullptr;
};
