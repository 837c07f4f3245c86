// The locate dialog: a time in whole seconds or a frame index within the selected file.
#pragma once

#include "CustomDialog.h"

class QHBoxLayout;
class QIntValidator;
class QVBoxLayout;
class QLineEditEx;
class TextLabel;

enum LocateMode
{
    LOCATE_MODE_TIME_STAMP = 0,
    LOCATE_MODE_FRAME_INDEX = 1,
};

// Opener: Init(), resize(400, 130), connect Sig_PlayLocate, SetLocateMode(LOCATE_MODE_TIME_STAMP,
// file seconds) or SetLocateMode(LOCATE_MODE_FRAME_INDEX, total frames), exec(). The signal
// carries a number from 0 to the limit - 1 (0 for an empty file).
class CLocateDlg : public CustomDialog
{
    Q_OBJECT
    friend class TstLocateDlg;

public:
    explicit CLocateDlg(QWidget* parent);
    ~CLocateDlg() override;

    bool Init();
    bool SetupClientUI(QWidget* parent);
    bool InitBkgs() override;
    bool ConnectSignals() override;
    bool ReTranslateClientUI(QWidget* parent);
    bool SetLocateMode(int nMode, int nMaxValue);

    // The highest number accepted: the limit - 1, never below 0.
    int LastValue() const;

signals:
    void Sig_PlayLocate(int nMode, int nPos);

public slots:
    bool On_OK() override;

private:
    void ShowMessage(const char* pszKey, const char* pszFallback);

    int m_nLocateMode = LOCATE_MODE_TIME_STAMP;
    int m_nMaxValue = 1;
    QVBoxLayout* m_pVerticalLayout = nullptr;
    QWidget* m_pEditContainer = nullptr;
    QHBoxLayout* m_pRowLayout = nullptr;
    TextLabel* m_pLabelPleaseInput = nullptr;
    QLineEditEx* m_pEditLocate = nullptr;
    TextLabel* m_pLabelRange = nullptr;
    QIntValidator* m_pValidator = nullptr;
};
