/*
 * Builds the tools pop-up and turns clicks on its three buttons into signals for whoever owns it.
 * Init creates the widgets, skins them, connects the buttons and sets the texts, in that order,
 * because the later steps use the pointers the first one fills. A click runs a slot that only
 * emits the matching signal with false; no tool is started here. The window hides itself as soon
 * as it loses the keyboard focus, and stays alive to be shown again.
 */
#include "ToolsMenu.h"

#include "LanguageParser.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>
#include <new>

namespace {

// The lookup result is not tested: the fallback goes into the call as UTF-8 and the text comes
// back through strText.
QString Text(const char* pszKey, const char* pszFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, QString::fromUtf8(pszFallback));
    return strText;
}

// A member that already exists is kept, so a second InitUI makes no duplicates. A layout built
// with a widget as its parent becomes that widget's layout at once. The object name must equal the
// member's name, because the style sheets select by it.
template <class T, class P>
bool Make(T*& pMember, P* pParent, const char* pszName)
{
    if (!pMember)
        pMember = new (std::nothrow) T(pParent);
    if (!pMember)
        return false;
    pMember->setObjectName(pszName);
    return true;
}

}  // namespace

CToolsMenu::CToolsMenu(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
}

bool CToolsMenu::Init()
{
    if (!InitUI() || !InitBkgs() || !ConnectSignals() || !ReTranslate())
        return false;
    // By the margins alone each button gets about 80 by 72: 270 - 2 - 2 - 24 leaves 242 across,
    // less two gaps of 1 for three buttons, and 142 - 2 - 2 - 30 - 36 leaves 72 down.
    resize(270, 142);
    return true;
}

bool CToolsMenu::UnInit()
{
    return true;
}

bool CToolsMenu::InitUI()
{
    // Parents come before their children, and the chain stops at the first failed allocation.
    if (!Make(m_pMainVLayout, this, "m_pMainVLayout") || !Make(m_pClientContainer, this, "m_pClientContainer")
        || !Make(m_pClientVLayout, m_pClientContainer, "m_pClientVLayout")
        || !Make(m_pTitleContainer, m_pClientContainer, "m_pTitleContainer")
        || !Make(m_pTitleContainerHLayout, m_pTitleContainer, "m_pTitleContainerHLayout")
        || !Make(m_pLabelTitle, m_pTitleContainer, "m_pLabelTitle")
        || !Make(m_pBtnsContainer, m_pClientContainer, "m_pBtnsContainer")
        || !Make(m_pBtnsContainerHLayout, m_pBtnsContainer, "m_pBtnsContainerHLayout")
        || !Make(m_pBtnCut, m_pBtnsContainer, "m_pBtnCut") || !Make(m_pBtnConvert, m_pBtnsContainer, "m_pBtnConvert")
        || !Make(m_pBtnMerge, m_pBtnsContainer, "m_pBtnMerge"))
        return false;
    m_pMainVLayout->setSpacing(0);
    // The margin of 1 keeps the client container off the black border the dialog paints.
    m_pMainVLayout->setContentsMargins(1, 1, 1, 1);
    m_pClientVLayout->setSpacing(0);
    m_pClientVLayout->setContentsMargins(1, 1, 1, 1);
    m_pTitleContainer->setMinimumSize(0, 30);
    // 16777215 is Qt's largest widget size, so the width is free while the height stays 30.
    m_pTitleContainer->setMaximumSize(16777215, 30);
    m_pTitleContainerHLayout->setSpacing(0);
    m_pTitleContainerHLayout->setContentsMargins(0, 0, 0, 0);
    m_pLabelTitle->setAlignment(Qt::AlignCenter);
    m_pBtnsContainerHLayout->setContentsMargins(12, 20, 12, 16);
    m_pBtnsContainerHLayout->setSpacing(1);
    for (CSkinButton* pBtn : {m_pBtnConvert, m_pBtnMerge}) {
        pBtn->setMinimumSize(0, 0);
        pBtn->setMaximumSize(16777215, 16777215);
    }
    for (CSkinButton* pBtn : {m_pBtnCut, m_pBtnConvert, m_pBtnMerge}) {
        // Without focus of their own, the buttons do not take it from the menu when pressed, which
        // would hide it before the click is complete.
        pBtn->setFocusPolicy(Qt::NoFocus);
        m_pBtnsContainerHLayout->addWidget(pBtn);
    }
    m_pTitleContainerHLayout->addWidget(m_pLabelTitle);
    m_pClientVLayout->addWidget(m_pTitleContainer);
    m_pClientVLayout->addWidget(m_pBtnsContainer);
    m_pMainVLayout->addWidget(m_pClientContainer);
    setFocusPolicy(Qt::ClickFocus);
    return true;
}

bool CToolsMenu::InitBkgs()
{
    setObjectName("CToolsMenu");
    // The id selector keeps this border from being applied to the child widgets too.
    setStyleSheet("#CToolsMenu {border: 1px solid rgb(0, 0, 0);}");
    m_pClientContainer->setStyleSheet("#m_pClientContainer {border: 1px solid rgb(33, 58, 68);}");
    m_pTitleContainer->setStyleSheet(
        "#m_pTitleContainer{\nbackground-color: rgb(0, 45, 62);\nborder-bottom: 1px solid rgb(19, 22, 24); \n}");
    m_pBtnsContainer->setStyleSheet("#m_pBtnsContainer{\nbackground-color: rgb(255, 255, 255);\n}");
    m_pBtnConvert->SetBitmap(":/Resources/tools_transcoding.png", true, false);
    m_pBtnMerge->SetBitmap(":/Resources/tools_combine.png", true, false);
    m_pBtnCut->SetBitmap(":/Resources/tools_clip.png", true, false);
    return true;
}

bool CToolsMenu::ConnectSignals()
{
    connect(m_pBtnConvert, &QPushButton::clicked, this, &CToolsMenu::On_ShowFileConvertDlg);
    connect(m_pBtnMerge, &QPushButton::clicked, this, &CToolsMenu::On_ShowJointraDlg);
    connect(m_pBtnCut, &QPushButton::clicked, this, &CToolsMenu::On_ShowSnipvelDlg);
    return true;
}

bool CToolsMenu::ReTranslate()
{
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    m_pLabelTitle->SetFontCfg(QColor(255, 254, 254), strFamily, 12, true);
    m_pLabelTitle->setText(Text("IDS_Global_ToolBox", "Toolbox"));
    const QColor colour(97, 111, 116);
    const struct { CSkinButton* pBtn; const char* pszKey; const char* pszFallback; } texts[] = {
        {m_pBtnConvert, "IDS_Global_Convert", "Convert"},
        {m_pBtnMerge, "IDS_Global_Merge", "Merge"},
        {m_pBtnCut, "IDS_Global_Cut", "Clip"},
    };
    for (const auto& text : texts) {
        const QString strText = Text(text.pszKey, text.pszFallback);
        text.pBtn->SetToolTipText(strText);
        QRect rect = text.pBtn->rect();
        // Only the upper edge moves: in a button 72 high the caption gets rows 49 to 71, 23 in
        // all.
        rect.setTop(49);
        text.pBtn->SetBottomWndText(strText, rect, QFont(strFamily, 10), colour, colour, colour, colour,
                                    Qt::AlignCenter);
    }
    return true;
}

bool CToolsMenu::On_ShowSnipvelDlg()
{
    emit Sig_ShowSnipvelDlg(false);
    return true;
}

bool CToolsMenu::On_ShowFileConvertDlg()
{
    emit Sig_ShowFileConvertDlg(false);
    return true;
}

bool CToolsMenu::On_ShowJointraDlg()
{
    emit Sig_ShowJointraDlg(false);
    return true;
}

// A plain QDialog subclass paints no style sheet of its own.
void CToolsMenu::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Draws the border set in InitBkgs.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CToolsMenu::focusOutEvent(QFocusEvent*)
{
    hide();
}
