/*
 * Asks for a whole number, either a second or a frame index, and announces it through
 * Sig_PlayLocate once it lies in the permitted range. Both uses share the same widgets; the mode
 * and the limit stored by SetLocateMode decide the texts, the validator and the check made on OK.
 * SetLocateMode belongs after Init, because it relabels and restricts widgets that Init creates.
 * LastValue turns the limit into the highest accepted number for label, validator and check, so
 * the three agree.
 */
#include "LocateDlg.h"

#include "DialogWidgets.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "SkinButton.h"
#include "StyledWidgets.h"
#include "TextLabel.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QVBoxLayout>

#include <new>

namespace {

const QColor c_clrCaption(152, 158, 160, 255);

} // namespace

CLocateDlg::CLocateDlg(QWidget* parent)
    : CustomDialog(parent)
{
}

CLocateDlg::~CLocateDlg() = default;

// Runs before a mode is chosen, so the labels first show the defaults, seconds with a range of
// 0~0, until SetLocateMode rewrites them.
bool CLocateDlg::Init()
{
    CustomDialog::SetupUI(this);
    SetupClientUI(m_pClientContainer);
    InitBkgs();
    ConnectSignals();
    ReTranslateClientUI(m_pClientContainer);
    return true;
}

bool CLocateDlg::SetupClientUI(QWidget* parent)
{
    if (parent == nullptr) {
        return false;
    }
    if (!CDialogWidgets::CreateClientColumn(m_pVerticalLayout, parent)) {
        return false;
    }
    if (m_pEditContainer == nullptr) {
        if (!CDialogWidgets::Create(m_pEditContainer, parent, "m_pEditContainer")) {
            return false;
        }
        m_pVerticalLayout->addWidget(m_pEditContainer);
    }
    // The layout places widgets in the order they are added, so prompt, edit box and range text
    // follow each other in the row.
    if (m_pRowLayout == nullptr) {
        m_pRowLayout = new (std::nothrow) QHBoxLayout(m_pEditContainer);
        if (m_pRowLayout == nullptr) {
            return false;
        }
        m_pRowLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    }
    if (m_pLabelPleaseInput == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelPleaseInput, m_pEditContainer, "m_pLabelPleaseInput")) {
            return false;
        }
        m_pRowLayout->addWidget(m_pLabelPleaseInput);
    }
    if (m_pEditLocate == nullptr) {
        if (!CDialogWidgets::Create(m_pEditLocate, m_pEditContainer, "m_pEditLocate")) {
            return false;
        }
        // Removes the right-click menu and its paste entry; the keyboard can still paste, so On_OK
        // checks the number again.
        m_pEditLocate->setContextMenuPolicy(Qt::NoContextMenu);
        m_pRowLayout->addWidget(m_pEditLocate);
    }
    if (m_pLabelRange == nullptr) {
        if (!CDialogWidgets::Create(m_pLabelRange, m_pEditContainer, "m_pLabelRange")) {
            return false;
        }
        m_pRowLayout->addWidget(m_pLabelRange);
    }
    return true;
}

bool CLocateDlg::InitBkgs()
{
    const bool bOK = CustomDialog::InitBkgs();
    // The braces form one initializer list, whose elements need a common type; the label and the
    // buttons are cast to QWidget for that.
    for (QWidget* pWidget : {static_cast<QWidget*>(m_pLabelIcon), static_cast<QWidget*>(m_pBtnMinimize),
                             static_cast<QWidget*>(m_pBtnMaximize), static_cast<QWidget*>(m_pBtnApply)}) {
        if (pWidget != nullptr) {
            pWidget->hide();
        }
    }
    return bOK;
}

bool CLocateDlg::ConnectSignals()
{
    CustomDialog::ConnectSignals();
    return true;
}

// Positions count from 0, so a limit of 100 gives 99, and a limit of 0 or less gives 0.
int CLocateDlg::LastValue() const
{
    // A file of 0 seconds or 0 frames still offers its start.
    return m_nMaxValue > 0 ? m_nMaxValue - 1 : 0;
}

bool CLocateDlg::ReTranslateClientUI(QWidget* parent)
{
    Q_UNUSED(parent);
    CustomDialog::ReTranslateUI(this);
    if (m_pLabelTitle == nullptr || m_pLabelPleaseInput == nullptr || m_pEditLocate == nullptr || m_pLabelRange == nullptr) {
        return false;
    }
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    m_pEditLocate->setFont(QFont(strFamily, 10, QFont::Normal, false));
    m_pLabelPleaseInput->SetFontCfg(c_clrCaption, strFamily, 12, false);
    m_pLabelRange->SetFontCfg(c_clrCaption, strFamily, 12, false);
    const bool bTime = m_nLocateMode == LOCATE_MODE_TIME_STAMP;
    QString strTitle, strPrompt, strUnit;
    if (bTime) {
        CLanguageParser::FindString("IDS_PlaySetDlg_TimeStampLocate", strTitle, QStringLiteral("Locate Time Stamp"));
        CLanguageParser::FindString("IDS_PlaySetDlg_Warn_InputTime", strPrompt, QStringLiteral("Please set input time:"));
        CLanguageParser::FindString("IDS_MainWnd_Locate_UnitSecond", strUnit, QStringLiteral("Unit:Second"));
    } else {
        CLanguageParser::FindString("IDS_PlaySetDlg_FrameLocate", strTitle, QStringLiteral("Locate Frame"));
        CLanguageParser::FindString("IDS_PlaySetDlg_Warn_InputFrameIndex", strPrompt,
                                    QStringLiteral("Please enter a frame number:"));
        CLanguageParser::FindString("IDS_MainWnd_Locate_UnitFrameIndex", strUnit, QStringLiteral("Unit:Frame index"));
    }
    m_pLabelTitle->setText(strTitle);
    m_pLabelPleaseInput->setText(strPrompt);
    // With the fallback text, a limit of 120 seconds shows as (Unit:Second 0~119).
    m_pLabelRange->setText(QStringLiteral("(%1 0~%2)").arg(strUnit).arg(LastValue()));
    return true;
}

bool CLocateDlg::SetLocateMode(int nMode, int nMaxValue)
{
    // A value other than LOCATE_MODE_TIME_STAMP counts as a frame index.
    m_nLocateMode = nMode == LOCATE_MODE_TIME_STAMP ? LOCATE_MODE_TIME_STAMP : LOCATE_MODE_FRAME_INDEX;
    m_nMaxValue = nMaxValue;
    // Reads the two fields just set, so it must follow them.
    ReTranslateClientUI(m_pClientContainer);
    QIntValidator* pValidator = new (std::nothrow) QIntValidator(0, LastValue(), this);
    if (pValidator == nullptr) {
        return false;
    }
    if (m_pEditLocate != nullptr) {
        m_pEditLocate->setValidator(pValidator);
    }
    // The edit box has switched to the new validator by now, so the old one can go without leaving
    // it a dangling pointer. On the first call m_pValidator is null and the delete does nothing.
    delete m_pValidator;
    m_pValidator = pValidator;
    return true;
}

bool CLocateDlg::On_OK()
{
    if (m_pEditLocate == nullptr) {
        return false;
    }
    const bool bTime = m_nLocateMode == LOCATE_MODE_TIME_STAMP;
    const QString strText = m_pEditLocate->text();
    if (strText.isEmpty()) {
        if (bTime) {
            ShowMessage("IDS_PlaySetDlg_Warn_InputTime", "Please set the time.");
        } else {
            ShowMessage("IDS_PlaySetDlg_Warn_InputFrameIndex", "Please enter a frame number!");
        }
        return false;
    }
    // The validator holds typing to the range, but not a text set or pasted past it.
    bool bNumber = false;
    const int nPos = strText.toInt(&bNumber, 10);
    // toInt also fails on a number too large for int, and bNumber catches that. With a limit of
    // 100, 99 passes and 100 is refused; the dialog stays open for another try.
    if (!bNumber || nPos < 0 || nPos > LastValue()) {
        if (bTime) {
            ShowMessage("IDS_PlaySetDlg_Warn_InputValidTime", "Please enter the time during the valid range.");
        } else {
            ShowMessage("IDS_PlaySetDlg_Warn_InputValidFrameIndex", "Please enter a valid frame number.");
        }
        return false;
    }
    // Directly connected receivers act on the position before the base class's On_OK runs.
    emit Sig_PlayLocate(m_nLocateMode, nPos);
    return CustomDialog::On_OK();
}

void CLocateDlg::ShowMessage(const char* pszKey, const char* pszFallback)
{
    QString strTitle, strText;
    CLanguageParser::FindString("IDS_Global_Information", strTitle, QStringLiteral("Information"));
    CLanguageParser::FindString(pszKey, strText, QLatin1String(pszFallback));
    CustomMessageBox::MsgBox(this, strTitle, strText, MSGBOX_TYPE_OK);
}
