/*
 * Builds the program's message boxes on the CustomDialog frame. CustomMessageBox is modal: MsgBox
 * runs it and returns the result of exec. NonModalMessageBox is one shared window that stays alive
 * and shows the latest three texts; its MsgBox adds a text, and Sig_UpdateMsgsView makes the
 * labels follow the list. In both, Init sets up the frame first and then the client area inside
 * its container.
 */
#include "MessageBox.h"

#include "LanguageParser.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QLabel>
#include <QTime>
#include <QVBoxLayout>
#include <new>

namespace {

// The client area both boxes share: a column of word-wrapped texts with wide side margins.
bool CreateMsgLayout(QVBoxLayout*& pLayout, QWidget* pClient)
{
    // The pointer is a reference to the caller's member, so a second call finds the layout there
    // and keeps it.
    if (pLayout != nullptr) {
        return true;
    }
    pLayout = new (std::nothrow) QVBoxLayout(pClient);
    if (pLayout == nullptr) {
        return false;
    }
    pLayout->setObjectName(QStringLiteral("verticalLayout"));
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(25, 10, 25, 10);
    return true;
}

bool CreateMsgLabel(TextLabel*& pLabel, QWidget* pClient, QVBoxLayout* pLayout)
{
    if (pLabel != nullptr) {
        return true;
    }
    // The client widget owns the label as its parent, so no destructor here has to delete one.
    pLabel = new (std::nothrow) TextLabel(pClient);
    if (pLabel == nullptr) {
        return false;
    }
    pLabel->setWordWrap(true);
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pLayout->addWidget(pLabel);
    return true;
}

void SetMsgFont(TextLabel* pLabel, const QString& strFamily)
{
    if (pLabel != nullptr) {
        pLabel->SetFontCfg(QColor(152, 158, 160), strFamily, 13, false);
    }
}

// A message box has neither minimise nor maximise, nor an Apply button.
void HideUnusedFrameButtons(QWidget* pMinimize, QWidget* pMaximize, QWidget* pApply)
{
    // A frame that is partly missing passes null pointers here, which are skipped.
    for (QWidget* pWidget : {pMinimize, pMaximize, pApply}) {
        if (pWidget != nullptr) {
            pWidget->hide();
        }
    }
}

// A box has no title icon: its empty place (and the spacing after it) would indent the title.
void HideEmptyIcon(QLabel* pIcon)
{
    if (pIcon != nullptr && pIcon->pixmap(Qt::ReturnByValue).isNull()) {
        pIcon->hide();
    }
}

} // namespace

int CustomMessageBox::MsgBox(QWidget* parent, QString title, QString text, int nType)
{
    // The box lives on the stack and is gone when the answer is returned, so no caller has to
    // delete it.
    CustomMessageBox box(title, text, parent, nType);
    return box.exec();
}

CustomMessageBox::CustomMessageBox(QString title, QString text, QWidget* parent, int nType)
    : CustomDialog(parent)
    , m_strTitle(title)
    , m_strText(text)
    , m_nType(nType)
    , m_pClientLayout(nullptr)
    , m_pLabelText(nullptr)
{
    Init();
}

CustomMessageBox::~CustomMessageBox()
{
    UnInit();
}

bool CustomMessageBox::Init()
{
    // A box whose frame is partly missing still runs; its caller only wants the answer.
    CustomDialog::SetupUI(this);
    SetupClientUI(m_pClientContainer);
    InitBkgs();
    ConnectSignals();
    ReTranslateClientUI(m_pClientContainer);
    if (m_pLabelTitle != nullptr) {
        // Set after ReTranslateClientUI, so the caller's title stands whatever that step puts into
        // the label.
        m_pLabelTitle->setText(m_strTitle);
    }
    if (m_pLabelText != nullptr) {
        m_pLabelText->setText(m_strText);
    }
    resize(300, 150);
    return true;
}

bool CustomMessageBox::UnInit()
{
    return true;
}

bool CustomMessageBox::SetupClientUI(QWidget* pClient)
{
    if (pClient == nullptr) {
        return false;
    }
    // The layout comes first because CreateMsgLabel adds the label to it.
    if (!CreateMsgLayout(m_pClientLayout, pClient)) {
        return false;
    }
    return CreateMsgLabel(m_pLabelText, pClient, m_pClientLayout);
}

bool CustomMessageBox::ReTranslateClientUI(QWidget* pClient)
{
    Q_UNUSED(pClient);
    CustomDialog::ReTranslateUI(this);
    SetMsgFont(m_pLabelText, CLanguageParser::CurrentLanguageTypeStr());
    return true;
}

bool CustomMessageBox::InitBkgs()
{
    const bool bOK = CustomDialog::InitBkgs();
    HideUnusedFrameButtons(m_pBtnMinimize, m_pBtnMaximize, m_pBtnApply);
    HideEmptyIcon(m_pLabelIcon);
    // With MSGBOX_TYPE_OK the Cancel button goes, with MSGBOX_TYPE_CANCEL the OK button, and
    // another type hides neither of them.
    if (m_nType == MSGBOX_TYPE_OK && m_pBtnCancel != nullptr) {
        m_pBtnCancel->hide();
    } else if (m_nType == MSGBOX_TYPE_CANCEL && m_pBtnOK != nullptr) {
        m_pBtnOK->hide();
    }
    return bOK;
}

bool CustomMessageBox::ConnectSignals()
{
    return CustomDialog::ConnectSignals();
}

// ---------------------------------------------------------------------------------------------

NonModalMessageBox* NonModalMessageBox::m_pCustomMessageBox = nullptr;

NonModalMessageBox::NonModalMessageBox(QWidget* parent)
    : CustomDialog(parent)
    , m_pClientLayout(nullptr)
    , m_pLabelMsgs{nullptr, nullptr, nullptr}
{
    // Parentless and never destroyed: it must not hold the program open once the last other
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    Init();
}

NonModalMessageBox::~NonModalMessageBox()
{
    UnInit();
}

NonModalMessageBox* NonModalMessageBox::Instance()
{
    if (m_pCustomMessageBox == nullptr) {
        // The result is null when the allocation fails, which MsgBox reports as 0.
        m_pCustomMessageBox = new (std::nothrow) NonModalMessageBox(nullptr);
    }
    return m_pCustomMessageBox;
}

int NonModalMessageBox::MsgBox(QWidget* parent, QString title, QString text)
{
    Q_UNUSED(parent);
    Q_UNUSED(title);
    NonModalMessageBox* pBox = Instance();
    if (pBox == nullptr) {
        return 0;
    }
    const QTime now = QTime::currentTime();
    const QString strStamp = QString::asprintf("%02d:%02d:%02d", now.hour(), now.minute(), now.second());
    if (pBox->isVisible()) {
        // A visible box keeps its earlier texts, up to the limit of three, and just gains one
        // without being shown or raised again.
        pBox->InsertMsgInfo(strStamp, text);
    } else {
        // A box the user closed starts afresh with the new message.
        pBox->ClearMsgInfo();
        pBox->InsertMsgInfo(strStamp, text);
        pBox->setWindowTitle(QStringLiteral("Zentravo"));
        pBox->setWindowFlags(pBox->windowFlags() | Qt::WindowStaysOnTopHint);
        // setWindowFlags hides a widget, so show has to follow it.
        pBox->show();
    }
    return 1;
}

bool NonModalMessageBox::Init()
{
    CustomDialog::SetupUI(this);
    SetupClientUI(m_pClientContainer);
    InitBkgs();
    ConnectSignals();
    ReTranslateClientUI(m_pClientContainer);
    if (m_pLabelTitle != nullptr) {
        QString strTitle;
        CLanguageParser::FindString("IDS_Global_Information", strTitle, QStringLiteral("Information"));
        m_pLabelTitle->setText(strTitle);
    }
    resize(300, 150);
    return true;
}

bool NonModalMessageBox::UnInit()
{
    return true;
}

bool NonModalMessageBox::SetupClientUI(QWidget* pClient)
{
    if (pClient == nullptr) {
        return false;
    }
    if (!CreateMsgLayout(m_pClientLayout, pClient)) {
        return false;
    }
    // Bound by reference, so each new label lands in the array. After a failure the later slots
    // stay null, which On_UpdateMsgsView skips.
    for (TextLabel*& pLabel : m_pLabelMsgs) {
        if (!CreateMsgLabel(pLabel, pClient, m_pClientLayout)) {
            return false;
        }
    }
    return true;
}

bool NonModalMessageBox::ReTranslateClientUI(QWidget* pClient)
{
    Q_UNUSED(pClient);
    CustomDialog::ReTranslateUI(this);
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    for (TextLabel* pLabel : m_pLabelMsgs) {
        SetMsgFont(pLabel, strFamily);
    }
    return true;
}

bool NonModalMessageBox::InitBkgs()
{
    const bool bOK = CustomDialog::InitBkgs();
    HideUnusedFrameButtons(m_pBtnMinimize, m_pBtnMaximize, m_pBtnApply);
    HideEmptyIcon(m_pLabelIcon);
    return bOK;
}

bool NonModalMessageBox::ConnectSignals()
{
    CustomDialog::ConnectSignals();
    // Both ends are this object, so an emit from its own thread has updated the labels by the time
    // it returns.
    connect(this, &NonModalMessageBox::Sig_UpdateMsgsView, this, &NonModalMessageBox::On_UpdateMsgsView);
    return true;
}

bool NonModalMessageBox::InsertMsgInfo(QString strTime, QString strText)
{
    // Room is made before the append, so the list holds at most three: A, B, C and then D gives B,
    // C, D.
    while (m_listMsgInfo.size() >= 3) {
        m_listMsgInfo.removeFirst();
    }
    m_listMsgInfo.append(MsgInfo{strTime, strText});
    emit Sig_UpdateMsgsView();
    return true;
}

bool NonModalMessageBox::ClearMsgInfo()
{
    // No signal is sent here, so the labels keep their old texts until the next InsertMsgInfo,
    // which MsgBox calls right after.
    m_listMsgInfo.clear();
    return true;
}

bool NonModalMessageBox::On_UpdateMsgsView()
{
    for (int i = 0; i < 3; ++i) {
        if (m_pLabelMsgs[i] != nullptr) {
            // Labels beyond the end of the list are blanked: with one message, labels 1 and 2 lose
            // what they showed before.
            m_pLabelMsgs[i]->setText(i < m_listMsgInfo.size() ? m_listMsgInfo.at(i).strText : QString());
        }
    }
    return true;
}
