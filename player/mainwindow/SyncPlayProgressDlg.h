// The synchronised-playback progress dialog under the main window: title with the number of
// files, three file-name rows beside the bar rows, the zoom strip, the time ruler and a pointer
// that the user drags to move every synchronised play window to the time under it.
#pragma once

#include "SyncRulerDlg.h"

class CSkinButton;
class QGridLayout;
class QHBoxLayout;
class QSlider;

class SyncPlayProgressDlg : public CSyncRulerDlg
{
    Q_OBJECT
public:
    static constexpr int DIALOG_HEIGHT = 147;

    explicit SyncPlayProgressDlg(QWidget* pParent);
    ~SyncPlayProgressDlg() override;

    bool SetMainDlg(CSyncPlayHost* pMainDlg);
    bool Init();
    bool ConnectSignals();
    void ReTranslate();
    bool SetRulerScale(int nScale);

    QSlider* ScaleSlider() const { return m_pSliderRulerScale; }
    QLabel* TimeLabel() const { return m_pLabelPlayPosSysTime; }
    QLabel* TitleLabel() const { return m_pLabelSyncPlayTitle; }
    QLabel* FileNameLabel(int k) const { return k >= 0 && k < 3 ? m_pLabelFileName[k] : nullptr; }
    QScrollArea* RowsArea() const { return m_pScrollAreaTimes; }
    QScrollArea* RulerArea() const { return m_pScrollAreaRuler; }

signals:
    // A jump of every synchronised window to the fraction of the ruler span and the recorded time
    // at the released pointer. Both are values: the receiver may keep or queue them.
    void Sig_SyncPlayLocate(double dPrecent, MOVIXA_SYSTEM_TIME stTime);

public slots:
    bool On_VScrollBarValueChange(int nValue);
    bool On_VScrollBarSliderRelease();
    bool On_HScrollBarValueChange(int nValue);
    bool On_RulerScaleChange(int nValue);
    bool On_RulerScalePlus();
    bool On_RulerScaleMinus();

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;

    bool HasOverlays() const override;
    void ShowOverlays(bool bShow) override;
    void OnSetTaken() override;
    void OnSetCleared() override;
    bool IsPointerHeld() const override { return m_bPointerPressed; }
    void OnPointerPlaced(int nDlgX, const MOVIXA_SYSTEM_TIME& stTime) override;

private:
    bool SetupUI(QDialog* pDlg);
    void InitStyles();
    bool MakeTimeLabel();
    void FillNameRows(int nFirstItem);
    // The ruler strip's rectangle in the dialog.
    QRect RulerStripRect() const;
    bool TimeUnderCursor(const QPoint& ptDlg, double& dFraction, MOVIXA_SYSTEM_TIME& stTime) const;

    bool m_bPointerPressed = false;
    MOVIXA_SYSTEM_TIME m_stLocateTime{};

    QGridLayout* m_pGridLayout = nullptr;
    QHBoxLayout* m_pRulerLayout = nullptr;
    QHBoxLayout* m_pSliderLayout = nullptr;
    QLabel* m_pLabelSyncPlayTitle = nullptr;
    QWidget* m_pScrollAreaRulerContainer = nullptr;
    QLabel* m_pLabelSpace = nullptr;
    QLabel* m_pLabelFileName[3] = {nullptr, nullptr, nullptr};
    QWidget* m_pSliderRulerContainer = nullptr;
    CSkinButton* m_pBtnRulerMinus = nullptr;
    QSlider* m_pSliderRulerScale = nullptr;
    CSkinButton* m_pBtnRulerPlus = nullptr;
    QLabel* m_pLabelPlayPosSysTime = nullptr;
};
