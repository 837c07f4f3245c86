/*
 * Shows a small frameless pop-up of layout buttons and reports the window count of the one
 * clicked. The table kButtons drives it: creating, styling, captioning, marking and recognising a
 * button are all loops over its rows. Init has to succeed before the other methods are used,
 * because they follow the pointers that InitUI sets. A click travels from the button group to
 * On_ChangePlayWndNum, which finds the row and emits its count; the mark moves only when
 * SetCurPlayWndNum is called.
 */
#include "PlayWndLayoutMenu.h"

#include "LanguageParser.h"
#include "SkinButton.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <new>

namespace {

struct LayoutButton
{
    // A pointer to the member, not to a button, so the table can be constant and shared while each
    // menu object fills in its own buttons.
    CSkinButton* CPlayWndLayoutMenu::*pMember;
    const char* pszName;
    int nWndNum;
    const char* pszStrip;
    const char* pszTipKey;
    const char* pszTipFallback;
    const char* pszCaption;
};

// Row order is the order on screen from left to right. A further layout needs a new member in the
// class and a row here; the loops pick it up.
const LayoutButton kButtons[] = {
    {&CPlayWndLayoutMenu::m_pBtn1Wnd, "m_pBtn1Wnd", 1, ":/Resources/multiple_screen_1.png", "IDS_PlayWnd_1PlayWnd",
     "1 window", "1x1"},
    {&CPlayWndLayoutMenu::m_pBtn4Wnd, "m_pBtn4Wnd", 4, ":/Resources/multiple_screen_4.png", "IDS_PlayWnd_4PlayWnd",
     "4 window", "2x2"},
    {&CPlayWndLayoutMenu::m_pBtn9Wnd, "m_pBtn9Wnd", 9, ":/Resources/multiple_screen_9.png", "IDS_PlayWnd_9PlayWnd",
     "9 window", "3x3"},
    {&CPlayWndLayoutMenu::m_pBtn16Wnd, "m_pBtn16Wnd", 16, ":/Resources/multiple_screen_16.png",
     "IDS_PlayWnd_16PlayWnd", "16 window", "4x4"},
};

QString Text(const char* pszKey, const char* pszFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, QString::fromUtf8(pszFallback));
    return strText;
}

}  // namespace

CPlayWndLayoutMenu::CPlayWndLayoutMenu(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
}

bool CPlayWndLayoutMenu::Init()
{
    if (!InitUI() || !InitBkgs() || !ConnectSignals() || !ReTranslate())
        return false;
    // After the margins (1+1 and 15+16 across, 1+1 and 15+12 down) and three gaps of 24, this
    // leaves 105 by 33 pixels for the four buttons together.
    resize(210, 62);
    return true;
}

// Nothing to release: the widgets have Qt parents and go with the dialog.
bool CPlayWndLayoutMenu::UnInit()
{
    return true;
}

// Creates only what is still null, so a call after a partial failure carries on with the objects
// already made.
bool CPlayWndLayoutMenu::InitUI()
{
    if (!m_pBtnGroup)
        m_pBtnGroup = new (std::nothrow) QButtonGroup(this);
    if (!m_pMainHLayout)
        m_pMainHLayout = new (std::nothrow) QHBoxLayout(this);
    if (!m_pClientContainer)
        m_pClientContainer = new (std::nothrow) QWidget(this);
    // The container has to be checked before the next step, which uses it as the parent of the
    // inner layout.
    if (!m_pBtnGroup || !m_pMainHLayout || !m_pClientContainer)
        return false;
    if (!m_pClientHLayout)
        m_pClientHLayout = new (std::nothrow) QHBoxLayout(m_pClientContainer);
    if (!m_pClientHLayout)
        return false;
    m_pMainHLayout->setObjectName("m_pMainHLayout");
    m_pMainHLayout->setSpacing(0);
    m_pMainHLayout->setContentsMargins(1, 1, 1, 1);
    m_pClientContainer->setObjectName("m_pClientContainer");
    m_pClientHLayout->setObjectName("m_pClientHLayout");
    m_pClientHLayout->setSpacing(24);
    m_pClientHLayout->setContentsMargins(15, 15, 16, 12);
    for (const LayoutButton& button : kButtons) {
        // A reference to the member itself, so the assignment below stores the new button in the
        // object.
        CSkinButton*& pBtn = this->*button.pMember;
        if (!pBtn)
            pBtn = new (std::nothrow) CSkinButton(m_pClientContainer);
        if (!pBtn)
            return false;
        pBtn->setObjectName(button.pszName);
        pBtn->setMinimumSize(0, 0);
        pBtn->setMaximumSize(16777215, 16777215);
        pBtn->setFocusPolicy(Qt::NoFocus);
        m_pClientHLayout->addWidget(pBtn);
        m_pBtnGroup->addButton(pBtn);
    }
    m_pMainHLayout->addWidget(m_pClientContainer);
    setFocusPolicy(Qt::ClickFocus);
    return true;
}

bool CPlayWndLayoutMenu::InitBkgs()
{
    setObjectName("CPlayWndLayoutMenu");
    setStyleSheet("#CPlayWndLayoutMenu {border: 1px solid rgb(117, 117, 117);}");
    m_pClientContainer->setObjectName("m_pClientContainer");
    m_pClientContainer->setStyleSheet("#m_pClientContainer{\nbackground-color: rgb(255, 255, 255);\n}");
    for (const LayoutButton& button : kButtons)
        (this->*button.pMember)->SetBitmap(button.pszStrip, true, false);
    return true;
}

bool CPlayWndLayoutMenu::ConnectSignals()
{
    // QOverload picks the version of buttonClicked that passes the button, since the signal also
    // exists with an id.
    connect(m_pBtnGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &CPlayWndLayoutMenu::On_ChangePlayWndNum);
    return true;
}

bool CPlayWndLayoutMenu::ReTranslate()
{
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    const QColor normal(88, 88, 88);
    const QColor active(215, 148, 25);
    for (const LayoutButton& button : kButtons) {
        CSkinButton* pBtn = this->*button.pMember;
        pBtn->SetToolTipText(Text(button.pszTipKey, button.pszTipFallback));
        QRect rect = pBtn->rect();
        // Moves the top edge only, so the caption is centred in what is left below: in a button 33
        // pixels high, rows 25 to 32.
        rect.setTop(25);
        pBtn->SetBottomWndText(QString::fromLatin1(button.pszCaption), rect, QFont(strFamily, 8), normal, active,
                               active, normal, Qt::AlignCenter);
    }
    return true;
}

// Visits each button, so the old mark is cleared in the same pass. A count without a row, such as
// 6, leaves no button marked.
bool CPlayWndLayoutMenu::SetCurPlayWndNum(int nWndNum)
{
    for (const LayoutButton& button : kButtons)
        (this->*button.pMember)->SetSelected(button.nWndNum == nWndNum);
    return true;
}

bool CPlayWndLayoutMenu::On_ChangePlayWndNum(QAbstractButton* pBtn)
{
    for (const LayoutButton& button : kButtons)
        if (pBtn == this->*button.pMember)
            emit Sig_ChangePlayWndNum(button.nWndNum);
    return true;
}

// Closes the pop-up when the user clicks elsewhere. This works because InitUI lets the dialog take
// focus but not its buttons, so a click on a button does not hide the menu first.
void CPlayWndLayoutMenu::focusOutEvent(QFocusEvent*)
{
    hide();
}
