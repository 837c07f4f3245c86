// The network address dialog: address, transmit mode and HTTP port, accepted only after a
// connection test succeeds.
#pragma once

#include "CustomDialog.h"

#include <QString>

class QGridLayout;
class QIntValidator;
class QThread;
class QVBoxLayout;
class QComboBoxEx;
class QLineEditEx;
class TextLabel;

// Opener: Init(), resize(380, 180), exec(); on 1, GetURLInfo(url, mode, port). The test runs on a
// worker thread: the dialog stays responsive, with OK disabled until the answer comes.
class InputURLDlg : public CustomDialog
{
    Q_OBJECT
    friend class TstInputURLDlg;

public:
    // What the stream client is given to connect within.
    static const int c_nTestTimeoutMs = 1500;

    explicit InputURLDlg(QWidget* parent);
    ~InputURLDlg() override;

    bool Init();
    // The address as typed, the mode (TransmitMode) and the port: 0 unless HTTP, where 0 means
    // the address's own port. False, nothing written, while the fields are missing.
    bool GetURLInfo(QString& strURL, int& nTransmitMode, int& nPort);

    bool InitBkgs() override;
    bool ConnectSignals() override;
    bool SetupClientUI(QWidget* parent);
    bool ReTranslateClientUI(QWidget* parent);

    // Connects once and closes again; 0 connected, else the client's code or -1. Blocks for up to
    // the time-out, so the dialog calls it off the GUI thread.
    static int TestConnection(QString strURL, int nTransmitMode, int nPort);
    static void TestDataCallBack(int nHandle, int nDataType, const char* pBuf, int nLen, void* pUser);
    // The text the user is shown for a test result.
    static QString ResultText(int nResult);

    bool IsTesting() const { return m_pTestThread != nullptr; }

signals:
    // The test's answer, as the dialog received it (also when it was closed meanwhile).
    void Sig_TestFinished(int nResult);

public slots:
    bool On_OK() override;
    bool On_TransmitModeChanged(int nMode);

private slots:
    void On_TestDone(int nResult);

private:
    bool StartTest(const QString& strURL, int nTransmitMode, int nPort);
    void ShowMessage(const QString& strText);

    QVBoxLayout* m_pMainLayout = nullptr;
    QWidget* m_pClientWnd = nullptr;
    QGridLayout* m_pGridLayout = nullptr;
    TextLabel* m_pLabelURL = nullptr;
    QLineEditEx* m_pEditURL = nullptr;
    TextLabel* m_pLabelTransmitMode = nullptr;
    QComboBoxEx* m_pComboTransmitMode = nullptr;
    TextLabel* m_pLabelPort = nullptr;
    QLineEditEx* m_pEditPort = nullptr;
    QIntValidator* m_pPortValidator = nullptr;
    QThread* m_pTestThread = nullptr;
};
