// The non-modal window that shows the watermark of the selected play window's recording.
#pragma once

#include "CustomDialog.h"

class QGridLayout;
class QTimer;
class TextLabel;
struct WatermarkInfo;

// Its own one-second timer asks the owner for a fresh record (Sig_WatermarkTimer) while it is
// visible; the owner answers with ShowWatermarkInfo.
class CWatermarkDlg : public CustomDialog
{
    Q_OBJECT
    friend class TstWatermarkDlg;

public:
    explicit CWatermarkDlg(QWidget* parent);
    ~CWatermarkDlg() override;

    bool Init();
    bool InitBkgs() override;
    bool ConnectSignals() override;
    bool SetupClientUI(QWidget* parent);
    bool ReTranslateClientUI(QWidget* parent);

    // A packed time of 0 (no watermark) empties the six values. False for a null record.
    bool ShowWatermarkInfo(const WatermarkInfo* pInfo);

signals:
    void Sig_WatermarkTimer();

public slots:
    bool On_WatermarkTimer();

private:
    enum
    {
        ROW_MAC,
        ROW_DEVICE_SN,
        ROW_CHAN,
        ROW_GTIME,
        ROW_DEVICE_INFO,
        ROW_DEVICE_TYPE,
        ROW_COUNT
    };

    QGridLayout* gridLayout = nullptr;
    TextLabel* m_pLabelMacName = nullptr;
    TextLabel* m_pLabelMac = nullptr;
    TextLabel* m_pLabelDeviceSNName = nullptr;
    TextLabel* m_pLabelDeviceSN = nullptr;
    TextLabel* m_pLabelChanName = nullptr;
    TextLabel* m_pLabelChan = nullptr;
    TextLabel* m_pLabelGTimeName = nullptr;
    TextLabel* m_pLabelGTime = nullptr;
    TextLabel* m_pLabelDeviceInfoName = nullptr;
    TextLabel* m_pLabelDeviceInfo = nullptr;
    TextLabel* m_pLabelDeviceTypeName = nullptr;
    TextLabel* m_pLabelDeviceType = nullptr;
    QTimer* m_pWatermarkTimer = nullptr;
};
