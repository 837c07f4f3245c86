/*
 * Asks for a stream address, a transmit mode and, for HTTP, a port, and accepts them after a trial
 * connection works. Init builds the widgets and has to run before the other methods have anything
 * to read. OK hands the values to a worker thread; the answer comes back as a queued call to
 * On_TestDone on the dialog's own thread, which either accepts or shows an error text. While
 * m_pTestThread is set a test counts as running, and both On_TestDone and the destructor wait for
 * the thread before deleting it.
 */
#include "InputURLDlg.h"

#include "DialogWidgets.h"
#include "GbText.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "PlayAreaRecords.h"
#include "SkinButton.h"
#include "StyledWidgets.h"
#include "TextLabel.h"

#include "Netvora.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QThread>
#include <QVBoxLayout>

#include <new>

namespace {

const QColor c_clrCaption(152, 158, 160, 255);
// Highest port that fits in 16 bits, shared by the port box's validator and the range test in
// TestConnection.
const int c_nMaxPort = 65535;

} // namespace

InputURLDlg::InputURLDlg(QWidget* parent)
    : CustomDialog(parent)
{
}

InputURLDlg::~InputURLDlg()
{
    // The worker uses this dialog to post its answer; the client bounds it by the time-out.
    if (m_pTestThread != nullptr) {
        // Deleting a QThread that is still running aborts the program, so the wait comes first. An
        // On_TestDone call already queued is dropped by Qt when the dialog is destroyed.
        m_pTestThread->wait();
        delete m_pTestThread;
        m_pTestThread = nullptr;
    }
    if (m_pGridLayout != nullptr) {
        for (QWidget* pWidget : {static_cast<QWidget*>(m_pLabelURL), static_cast<QWidget*>(m_pEditURL),
                                 static_cast<QWidget*>(m_pLabelTransmitMode), static_cast<QWidget*>(m_pComboTransmitMode),
                                 static_cast<QWidget*>(m_pLabelPort), static_cast<QWidget*>(m_pEditPort)}) {
            m_pGridLayout->removeWidget(pWidget);
        }
    }
    if (m_pMainLayout != nullptr) {
        m_pMainLayout->removeWidget(m_pClientWnd);
    }
    delete m_pClientWnd;   // takes the grid and its six widgets
    delete m_pMainLayout;
}

// The order matters: SetupClientUI builds inside m_pClientContainer, so SetupUI goes first, and
// the captions can be filled in once their labels exist.
bool InputURLDlg::Init()
{
    CustomDialog::SetupUI(this);
    SetupClientUI(m_pClientContainer);
    InitBkgs();
    ConnectSignals();
    ReTranslateClientUI(m_pClientContainer);
    if (m_pComboTransmitMode == nullptr || m_pLabelPort == nullptr || m_pEditPort == nullptr) {
        return false;
    }
    // The position in this list is used as the mode value: GetURLInfo returns currentIndex and
    // compares it with TRANSMIT_MODE_HTTP, so the order has to match those constants.
    m_pComboTransmitMode->addItems({QStringLiteral("TCP"), QStringLiteral("UDP"), QStringLiteral("HTTP")});
    // Connected after the items are added, because adding the first item to an empty combo box
    // moves its index from -1 to 0 and would call the slot during set-up. QOverload selects the
    // int form of the signal.
    connect(m_pComboTransmitMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &InputURLDlg::On_TransmitModeChanged);
    m_pLabelPort->hide();
    m_pEditPort->hide();
    return true;
}

// Creates each widget while its pointer is still null, so a repeated call keeps those already
// there. The first failure returns false and leaves the earlier pieces to the destructor.
bool InputURLDlg::SetupClientUI(QWidget* parent)
{
    if (parent == nullptr) {
        return false;
    }
    if (!CDialogWidgets::CreateClientColumn(m_pMainLayout, parent)) {
        return false;
    }
    if (m_pClientWnd == nullptr) {
        if (!CDialogWidgets::Create(m_pClientWnd, parent, "m_pClientWnd")) {
            return false;
        }
        m_pMainLayout->addWidget(m_pClientWnd);
    }
    if (m_pGridLayout == nullptr) {
        m_pGridLayout = new (std::nothrow) QGridLayout(m_pClientWnd);
        if (m_pGridLayout == nullptr) {
            return false;
        }
        m_pGridLayout->setObjectName(QStringLiteral("gridLayout"));
        m_pGridLayout->setHorizontalSpacing(10);
        m_pGridLayout->setVerticalSpacing(5);
        int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
        m_pGridLayout->getContentsMargins(&nLeft, &nTop, &nRight, &nBottom);
        m_pGridLayout->setContentsMargins(nLeft, 15, 30, 15);
    }
    const Qt::Alignment eCaption = Qt::AlignRight | Qt::AlignVCenter;
    if (m_pLabelURL == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelURL, m_pClientWnd, "m_pLabelURL")) {
            return false;
        }
        m_pLabelURL->setFixedWidth(80);
        m_pLabelURL->setAlignment(eCaption);
        m_pGridLayout->addWidget(m_pLabelURL, 0, 0);
    }
    if (m_pEditURL == nullptr) {
        if (!CDialogWidgets::Create(m_pEditURL, m_pClientWnd, "m_pEditURL")) {
            return false;
        }
        m_pEditURL->setMinimumWidth(180);
        m_pEditURL->setFocus();
        m_pGridLayout->addWidget(m_pEditURL, 0, 1);
    }
    if (m_pLabelTransmitMode == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelTransmitMode, m_pClientWnd, "m_pLabelTransmitMode")) {
            return false;
        }
        m_pLabelTransmitMode->setAlignment(eCaption);
        m_pGridLayout->addWidget(m_pLabelTransmitMode, 1, 0);
    }
    if (m_pComboTransmitMode == nullptr) {
        if (!CDialogWidgets::Create(m_pComboTransmitMode, m_pClientWnd, "m_pComboTransmitMode")) {
            return false;
        }
        m_pComboTransmitMode->setFixedHeight(24);
        m_pGridLayout->addWidget(m_pComboTransmitMode, 1, 1);
    }
    if (m_pLabelPort == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelPort, m_pClientWnd, "m_pLabelPort")) {
            return false;
        }
        m_pLabelPort->setAlignment(eCaption);
        m_pGridLayout->addWidget(m_pLabelPort, 2, 0);
    }
    if (m_pEditPort == nullptr) {
        if (!CDialogWidgets::Create(m_pEditPort, m_pClientWnd, "m_pEditPort")) {
            return false;
        }
        // QLineEdit does not take ownership of a validator, so the dialog is made its parent and
        // deletes it.
        m_pPortValidator = new (std::nothrow) QIntValidator(0, c_nMaxPort, this);
        if (m_pPortValidator == nullptr) {
            return false;
        }
        m_pEditPort->setValidator(m_pPortValidator);
        m_pGridLayout->addWidget(m_pEditPort, 2, 1);
    }
    return true;
}

bool InputURLDlg::InitBkgs()
{
    const bool bOK = CustomDialog::InitBkgs();
    for (QWidget* pWidget : {m_pBtnMinimize, m_pBtnMaximize, m_pBtnApply}) {
        if (pWidget != nullptr) {
            pWidget->hide();
        }
    }
    return bOK;
}

bool InputURLDlg::ConnectSignals()
{
    CustomDialog::ConnectSignals();
    return true;
}

bool InputURLDlg::ReTranslateClientUI(QWidget* parent)
{
    Q_UNUSED(parent);
    CustomDialog::ReTranslateUI(this);
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    QString strText;
    if (m_pLabelTitle != nullptr) {
        CLanguageParser::FindString("IDS_Global_OpenURL", strText, QStringLiteral("Open URL"));
        m_pLabelTitle->setText(strText);
    }
    const struct
    {
        TextLabel* pLabel;
        const char* pszKey;
        const char* pszFallback;
    } aCaptions[] = {
        {m_pLabelURL, "IDS_Global_URL", "URL"},
        {m_pLabelTransmitMode, "IDS_Global_TransmitMode", "Transmit Mode"},
        {m_pLabelPort, "IDS_Global_Port", "Port"},
    };
    for (const auto& caption : aCaptions) {
        if (caption.pLabel == nullptr) {
            return false;
        }
        caption.pLabel->SetFontCfg(c_clrCaption, strFamily, 12, false);
        CLanguageParser::FindString(caption.pszKey, strText, QLatin1String(caption.pszFallback));
        // The colon is appended here, so the looked-up text should come without one: "Port" is
        // shown as "Port:".
        caption.pLabel->setText(strText + QLatin1Char(':'));
    }
    if (m_pEditURL == nullptr || m_pEditPort == nullptr || m_pComboTransmitMode == nullptr) {
        return false;
    }
    m_pEditURL->setFont(QFont(strFamily, 10, 50));
    m_pEditPort->setFont(QFont(strFamily, 10, 50));
    m_pComboTransmitMode->setFont(QFont(strFamily, 9, 50));
    return true;
}

bool InputURLDlg::GetURLInfo(QString& strURL, int& nTransmitMode, int& nPort)
{
    if (m_pEditURL == nullptr || m_pComboTransmitMode == nullptr || m_pEditPort == nullptr) {
        return false;
    }
    strURL = m_pEditURL->text();
    nTransmitMode = m_pComboTransmitMode->currentIndex();
    bool bNumber = false;
    nPort = m_pEditPort->text().toInt(&bNumber, 10);
    // The port box keeps its text while hidden, so the mode has to be tested too: after a switch
    // from HTTP to TCP it may still hold 80, yet 0 is returned. In HTTP mode 8080 gives 8080, and
    // an empty box gives 0.
    if (!bNumber || nTransmitMode != TRANSMIT_MODE_HTTP) {
        nPort = 0;
    }
    return true;
}

bool InputURLDlg::On_TransmitModeChanged(int nMode)
{
    if (m_pLabelPort == nullptr || m_pEditPort == nullptr || m_pEditURL == nullptr) {
        return false;
    }
    if (nMode == TRANSMIT_MODE_HTTP) {
        m_pLabelPort->show();
        m_pEditPort->show();
        // Each switch to HTTP starts again from 80; a port typed earlier, say 8080, is replaced
        // when the user goes to TCP and back.
        m_pEditPort->setText(QStringLiteral("80"));
    } else {
        m_pLabelPort->hide();
        m_pEditPort->hide();
    }
    m_pEditURL->setFocus();
    return true;
}

bool InputURLDlg::On_OK()
{
    // As a public slot this can be called even while the button is disabled. A second StartTest
    // would overwrite m_pTestThread and lose the running thread.
    if (IsTesting()) {
        return false;
    }
    QString strURL;
    int nMode = 0, nPort = 0;
    if (!GetURLInfo(strURL, nMode, nPort)) {
        return false;
    }
    if (strURL.isEmpty()) {
        QString strText;
        CLanguageParser::FindString("IDS_NetStream_URLIsEmpty", strText, QStringLiteral("URL is empty!"));
        ShowMessage(strText);
        return false;
    }
    // Accepted (or refused) when the test answers, in On_TestDone.
    StartTest(strURL, nMode, nPort);
    return false;
}

bool InputURLDlg::StartTest(const QString& strURL, int nTransmitMode, int nPort)
{
    // The lambda holds its own copies of the values, since it can run after StartTest has
    // returned. It uses the dialog for nothing but posting the result; TestConnection is static
    // and reads no widget, which matters because Qt widgets belong to the GUI thread.
    QThread* pThread = QThread::create([this, strURL, nTransmitMode, nPort]() {
        const int nResult = TestConnection(strURL, nTransmitMode, nPort);
        // The queued connection makes On_TestDone run in the dialog's thread, from its event loop,
        // and not in the worker.
        QMetaObject::invokeMethod(this, [this, nResult]() { On_TestDone(nResult); }, Qt::QueuedConnection);
    });
    if (pThread == nullptr) {
        return false;
    }
    m_pTestThread = pThread;
    if (m_pBtnOK != nullptr) {
        m_pBtnOK->setEnabled(false);
    }
    m_pTestThread->start();
    return true;
}

void InputURLDlg::On_TestDone(int nResult)
{
    // The thread is cleared away before the signal goes out, so a receiver sees IsTesting return
    // false.
    if (m_pTestThread != nullptr) {
        m_pTestThread->wait();   // the worker has only its return left
        delete m_pTestThread;
        m_pTestThread = nullptr;
    }
    if (m_pBtnOK != nullptr) {
        m_pBtnOK->setEnabled(true);
    }
    emit Sig_TestFinished(nResult);
    if (!isVisible()) {
        return;   // closed while the test ran: nothing to accept
    }
    if (nResult == 0) {
        // The base version is needed here: this class's own On_OK would start another test.
        CustomDialog::On_OK();
        return;
    }
    ShowMessage(ResultText(nResult));
}

void InputURLDlg::ShowMessage(const QString& strText)
{
    QString strTitle;
    CLanguageParser::FindString("IDS_Global_Information", strTitle, QStringLiteral("Information"));
    CustomMessageBox::MsgBox(this, strTitle, strText, MSGBOX_TYPE_OK);
}

// Turns the value from TestConnection into a sentence. Codes from Wtc_Open arrive here unchanged,
// while the -1 of a rejected argument or a failed set-up falls to the default text.
QString InputURLDlg::ResultText(int nResult)
{
    QString strText;
    switch (nResult) {
    case WTC_ERR_PROTOCOL_UNSUPPORT:
        CLanguageParser::FindString("IDS_NetStream_ProtocolTypeUnSupport", strText, QStringLiteral("Protocol Type UnSupport"));
        break;
    case WTC_ERR_TIMEOUT:
        CLanguageParser::FindString("IDS_NetStream_ConnectTimeOut", strText, QStringLiteral("Connect Time Out"));
        break;
    case WTC_ERR_AUTH:
        CLanguageParser::FindString("IDS_NetStream_AuthInfoError", strText, QStringLiteral("Auth Info Error"));
        break;
    case WTC_ERR_COMPONENT:
        CLanguageParser::FindString("IDS_NetStream_PlugInLoadFail", strText, QStringLiteral("Plug-in Load Fail"));
        break;
    default:   // -1 and the client's further codes (refused, no stream, ...)
        CLanguageParser::FindString("IDS_NetStream_ConnectFail", strText, QStringLiteral("Connect Fail"));
        break;
    }
    return strText;
}

int InputURLDlg::TestConnection(QString strURL, int nTransmitMode, int nPort)
{
    // Bad input is turned away before a handle exists, so there is nothing to release. The
    // validator treats some values as unfinished input: 70000 has five digits like 65535, can be
    // typed, and ends here as -1.
    if (strURL.isEmpty() || nTransmitMode < TRANSMIT_MODE_TCP || nTransmitMode > TRANSMIT_MODE_HTTP || nPort < 0
        || nPort > c_nMaxPort) {
        return -1;
    }
    const int nHandle = Wtc_Create(CGbText::ToBytes(strURL).constData(), 0);
    if (nHandle == -1) {
        return -1;
    }
    // Set before Wtc_Open, the call it is meant to bound. The destructor's wait depends on that
    // bound, since it blocks the GUI thread until the worker returns.
    Wtc_SetTimeout(nHandle, c_nTestTimeoutMs);
    if (Wtc_SetTransmitMode(nHandle, nTransmitMode, nPort) == -1) {
        Wtc_Close(nHandle);
        Wtc_Destroy(nHandle);
        return -1;
    }
    // The result is stored so that the handle can be released first; a failed open goes through
    // the same two calls.
    const int nResult = Wtc_Open(nHandle, &InputURLDlg::TestDataCallBack, nullptr);
    Wtc_Close(nHandle);
    Wtc_Destroy(nHandle);
    return nResult;
}

// Handed to Wtc_Open as a plain function pointer, so it has to be static.
void InputURLDlg::TestDataCallBack(int nHandle, int nDataType, const char* pBuf, int nLen, void* pUser)
{
    // The test only connects; what arrives meanwhile is not looked at.
    Q_UNUSED(nHandle);
    Q_UNUSED(nDataType);
    Q_UNUSED(pBuf);
    Q_UNUSED(nLen);
    Q_UNUSED(pUser);
}
