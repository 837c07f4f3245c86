/*
 * Builds a two-tab search bar in code, shows one input row at a time and turns a search request
 * into a signal. Init runs the set-up in a fixed order: create the widgets, style them, set their
 * texts, connect the clicks, then open the name tab. After that a click on a tab goes through
 * SwitchSearchBar, which swaps the rows, resets the input it reveals and announces that the full
 * list should show again. A click on a search button reads its own row's input and emits the name
 * or the time. The steps share the member pointers, which UnInit frees and clears.
 */
#include "PlayListSearchBar.h"

#include "LanguageParser.h"
#include "MessageBox.h"
#include "SkinButton.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

// Hands the key and a built-in English text, read as UTF-8, to the language lookup.
QString Text(const char* pszKey, const char* pszFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, QString::fromUtf8(pszFallback));
    return strText;
}

// A bar of an edit and its search button.
QWidget* MakeInputBar(QWidget* pParent, QHBoxLayout** ppLayout)
{
    // The bar is the layout's parent, so deleting the bar frees the layout as well; the caller
    // gets the layout only to add widgets to it.
    QWidget* pBar = new QWidget(pParent);
    pBar->setFocusPolicy(Qt::NoFocus);
    *ppLayout = new QHBoxLayout(pBar);
    (*ppLayout)->setSpacing(0);
    (*ppLayout)->setContentsMargins(3, 7, 3, 4);
    return pBar;
}

} // namespace

PlayListSearchBar::PlayListSearchBar(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
}

PlayListSearchBar::~PlayListSearchBar()
{
    // Also covers a bar whose Init failed halfway or never ran, because deleting a null pointer
    // does nothing.
    UnInit();
}

// Each step relies on the earlier ones: styles, texts and connections need the widgets from
// InitUI, and the first SwitchSearchBar needs both rows. The chain stops at the first step that
// returns false, and the widgets made so far stay until UnInit. Call it once, since InitUI creates
// a new set of widgets each time.
bool PlayListSearchBar::Init()
{
    if (!InitUI(this) || !InitStyle() || !ReTranslate() || !ConnectSignals() || !SwitchSearchBar(SEARCH_BAR_NAME) ||
        m_pEditSearchName == nullptr) {
        return false;
    }
    // The characters a file name cannot hold.
    m_pEditSearchName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\\\/:\"<>|]*")), this));
    if (m_pBtnSearchName == nullptr || m_pBtnSearchTime == nullptr) {
        return false;
    }
    // Both buttons can share the Return key because Qt ignores the shortcut of a hidden widget,
    // and SwitchSearchBar keeps one of the two rows hidden. With both rows visible the key would
    // be ambiguous and click neither button.
    m_pBtnSearchName->setShortcut(Qt::Key_Return);
    m_pBtnSearchTime->setShortcut(Qt::Key_Return);
    return true;
}

bool PlayListSearchBar::InitUI(QWidget* pWnd)
{
    // The fixed height is the sum of the visible parts: 33 for the tabs, 35 for one input row (a
    // 24-pixel edit plus margins of 7 and 4) and 3 for the bottom line make 71. Change one of
    // these and this number has to follow; the width stays free.
    pWnd->setMinimumSize(0, 71);
    pWnd->setMaximumSize(16777215, 71);
    verticalLayout = new QVBoxLayout(pWnd);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_pSearchTitleBar = new QWidget(pWnd);
    m_pSearchTitleBar->setFixedHeight(33);
    m_pSearchTitleBar->setFocusPolicy(Qt::NoFocus);
    horizontalLayout = new QHBoxLayout(m_pSearchTitleBar);
    horizontalLayout->setContentsMargins(20, 9, 20, 0);
    // The buttons here take no focus, so clicking one leaves the keyboard focus where it was, for
    // instance in the edit.
    m_pBtnShowNameBar = new CSkinButton(m_pSearchTitleBar);
    m_pBtnShowNameBar->setObjectName(QStringLiteral("m_pBtnShowNameBar"));
    m_pBtnShowNameBar->setFocusPolicy(Qt::NoFocus);
    m_pBtnShowTimeBar = new CSkinButton(m_pSearchTitleBar);
    m_pBtnShowTimeBar->setObjectName(QStringLiteral("m_pBtnShowTimeBar"));
    m_pBtnShowTimeBar->setFocusPolicy(Qt::NoFocus);
    horizontalLayout->addWidget(m_pBtnShowNameBar);
    horizontalLayout->addWidget(m_pBtnShowTimeBar);

    m_pSearchNameBar = MakeInputBar(pWnd, &horizontalLayout_2);
    m_pSearchNameBar->setObjectName(QStringLiteral("m_pSearchNameBar"));
    m_pEditSearchName = new QLineEdit(m_pSearchNameBar);
    m_pEditSearchName->setObjectName(QStringLiteral("m_pEditSearchName"));
    m_pEditSearchName->setFixedHeight(24);
    m_pEditSearchName->setFocusPolicy(Qt::ClickFocus);
    m_pBtnSearchName = new CSkinButton(m_pSearchNameBar);
    m_pBtnSearchName->setObjectName(QStringLiteral("m_pBtnSearchName"));
    m_pBtnSearchName->setFocusPolicy(Qt::NoFocus);
    horizontalLayout_2->addWidget(m_pEditSearchName);
    horizontalLayout_2->addWidget(m_pBtnSearchName);

    m_pSearchTimeBar = MakeInputBar(pWnd, &horizontalLayout_3);
    m_pSearchTimeBar->setObjectName(QStringLiteral("m_pSearchTimeBar"));
    m_pSearchTimeEdit = new QDateTimeEdit(m_pSearchTimeBar);
    m_pSearchTimeEdit->setObjectName(QStringLiteral("m_pSearchTimeEdit"));
    m_pSearchTimeEdit->setFixedHeight(24);
    m_pSearchTimeEdit->setFocusPolicy(Qt::ClickFocus);
    m_pSearchTimeEdit->setCalendarPopup(true);
    m_pSearchTimeEdit->setDisplayFormat(QStringLiteral("yyyy/M/d HH:mm:ss"));
    m_pBtnSearchTime = new CSkinButton(m_pSearchTimeBar);
    m_pBtnSearchTime->setObjectName(QStringLiteral("m_pBtnSearchTime"));
    m_pBtnSearchTime->setFocusPolicy(Qt::NoFocus);
    horizontalLayout_3->addWidget(m_pSearchTimeEdit);
    horizontalLayout_3->addWidget(m_pBtnSearchTime);

    m_pLabelBottomShadows = new QLabel(pWnd);
    m_pLabelBottomShadows->setObjectName(QStringLiteral("m_pLabelBottomShadows"));
    m_pLabelBottomShadows->setFixedHeight(3);

    // Both input rows go into the layout, but a hidden widget takes no space there, so the row on
    // show fills the gap between the tabs and the bottom line.
    verticalLayout->addWidget(m_pSearchTitleBar);
    verticalLayout->addWidget(m_pSearchNameBar);
    verticalLayout->addWidget(m_pSearchTimeBar);
    verticalLayout->addWidget(m_pLabelBottomShadows);
    return true;
}

// Checks the widgets it is about to use first, so a call before InitUI or after UnInit returns
// false instead of following a null pointer.
bool PlayListSearchBar::InitStyle()
{
    if (m_pSearchTitleBar == nullptr || m_pBtnShowNameBar == nullptr || m_pBtnShowTimeBar == nullptr ||
        m_pSearchNameBar == nullptr || m_pEditSearchName == nullptr || m_pBtnSearchName == nullptr ||
        m_pSearchTimeBar == nullptr || m_pSearchTimeEdit == nullptr || m_pBtnSearchTime == nullptr ||
        m_pLabelBottomShadows == nullptr) {
        return false;
    }
    // The style sheet selects by object name, so this name must match the one after the "#". It
    // also keeps the background from spreading to the child widgets.
    setObjectName(QStringLiteral("PlayListSearchBar"));
    setStyleSheet(QStringLiteral("#PlayListSearchBar{background:rgb(82,99,107);border-left:1px solid rgb(19,22,24);}"));
    m_pLabelBottomShadows->setStyleSheet(QStringLiteral(
        "#m_pLabelBottomShadows{border-top:1px solid rgb(19,22,24);background:rgb(28,36,40);"
        "border-bottom:1px solid rgb(35,44,49);}"));
    m_pBtnShowNameBar->SetBitmap(QStringLiteral(":/Resources/filter_selected.png"), true, true);
    m_pBtnShowTimeBar->SetBitmap(QStringLiteral(":/Resources/filter_selected.png"), true, true);
    m_pBtnSearchName->SetBitmap(QStringLiteral(":/Resources/filter_search.png"), false, false);
    m_pBtnSearchTime->SetBitmap(QStringLiteral(":/Resources/filter_search.png"), false, false);
    // The hover rule stands after the focus rule on purpose of effect: both are equally specific,
    // so the later one wins and a focused edit under the mouse shows the hover image.
    m_pEditSearchName->setStyleSheet(QStringLiteral(
        "#m_pEditSearchName{border-image:url(:/Resources/filter_input_n.png);color:black;}"
        "#m_pEditSearchName:focus{border-image:url(:/Resources/filter_input_p.png);}"
        "#m_pEditSearchName:hover{border-image:url(:/Resources/filter_input_h.png);}"));
    m_pSearchTimeEdit->setStyleSheet(QStringLiteral(
        "#m_pSearchTimeEdit{border-image:url(:/Resources/filter_input_n.png);color:black;}"
        "#m_pSearchTimeEdit:hover{border-image:url(:/Resources/filter_input_h.png);}"
        "#m_pSearchTimeEdit::drop-down{width:20px;border:none;}"
        "#m_pSearchTimeEdit::down-arrow{image:url(:/Resources/search_dropdown_n.png);}"
        "#m_pSearchTimeEdit::down-arrow:hover{image:url(:/Resources/search_dropdown_h.png);}"
        "#m_pSearchTimeEdit::down-arrow:pressed{image:url(:/Resources/search_dropdown_p.png);}"));
    return true;
}

// Sets fonts and texts only and creates nothing, so it can be called again after the language
// changes. The four buttons are required, while a missing edit is merely skipped.
bool PlayListSearchBar::ReTranslate()
{
    if (m_pBtnShowNameBar == nullptr || m_pBtnShowTimeBar == nullptr || m_pBtnSearchName == nullptr ||
        m_pBtnSearchTime == nullptr) {
        return false;
    }
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    QFont fontEdit(strFamily);
    fontEdit.setPointSize(10);
    fontEdit.setWeight(QFont::Normal);
    if (m_pEditSearchName != nullptr) {
        m_pEditSearchName->setFont(fontEdit);
    }
    if (m_pSearchTimeEdit != nullptr) {
        m_pSearchTimeEdit->setFont(fontEdit);
    }
    QFont fontTab(strFamily);
    fontTab.setPointSize(9);
    fontTab.setWeight(QFont::Normal);
    const QColor clrText(227, 229, 230), clrPressed(255, 255, 255);
    m_pBtnShowNameBar->SetCenterWndText(Text("IDS_FileInfoDlg_FileName", "File Name"), fontTab, clrText, clrText,
                                        clrPressed, clrText);
    m_pBtnShowTimeBar->SetCenterWndText(Text("IDS_Global_GlobalTime", "Global Time"), fontTab, clrText, clrText,
                                        clrPressed, clrText);
    const QString strSearch = Text("IDS_Global_Search", "Search");
    m_pBtnSearchName->SetToolTipText(strSearch);
    m_pBtnSearchTime->SetToolTipText(strSearch);
    return true;
}

// A failed connect converts to false, which ends the chain and makes Init fail.
bool PlayListSearchBar::ConnectSignals()
{
    return connect(m_pBtnShowNameBar, &QPushButton::clicked, this, &PlayListSearchBar::On_ShowSearchNameBar) &&
           connect(m_pBtnShowTimeBar, &QPushButton::clicked, this, &PlayListSearchBar::On_ShowSearchTimeBar) &&
           connect(m_pBtnSearchName, &QPushButton::clicked, this, &PlayListSearchBar::On_SearchByFileName) &&
           connect(m_pBtnSearchTime, &QPushButton::clicked, this, &PlayListSearchBar::On_SearchByGlobalTime);
}

// Returns false only when a widget is missing; asking for the tab that is already open counts as
// success.
bool PlayListSearchBar::SwitchSearchBar(int nBarType)
{
    if (m_pSearchNameBar == nullptr || m_pSearchTimeBar == nullptr || m_pBtnShowNameBar == nullptr ||
        m_pBtnShowTimeBar == nullptr || m_pEditSearchName == nullptr || m_pSearchTimeEdit == nullptr) {
        return false;
    }
    // Clicking the open tab again keeps what the user typed and emits nothing. The member starts
    // at -1, which matches neither tab, so the first call from Init gets past this test and sets
    // up the rows.
    if (nBarType == m_nCurSearchBar) {
        return true;
    }
    if (nBarType == SEARCH_BAR_NAME) {
        m_pSearchNameBar->show();
        m_pSearchTimeBar->hide();
        m_pBtnShowNameBar->SetSelected(true);
        m_pBtnShowTimeBar->SetSelected(false);
        m_pEditSearchName->clear();
    } else if (nBarType == SEARCH_BAR_TIME) {
        m_pSearchNameBar->hide();
        m_pSearchTimeBar->show();
        m_pBtnShowTimeBar->SetSelected(true);
        m_pBtnShowNameBar->SetSelected(false);
        // The time row starts at the current moment each time it is opened, just as the name row
        // starts empty.
        m_pSearchTimeEdit->setDateTime(QDateTime::currentDateTime());
    }
    // Lifts the filter a search on the other tab may have left. It is emitted before
    // m_nCurSearchBar changes, so a directly connected slot that asks GetCurSearchBar still gets
    // the previous tab, or -1 during Init.
    emit Sig_SearchShowAllFiles();
    m_nCurSearchBar = nBarType;
    return true;
}

void PlayListSearchBar::UnInit()
{
    // This must come before the title bar is deleted, because the title bar owns this layout.
    if (horizontalLayout != nullptr) {
        horizontalLayout->removeWidget(m_pBtnShowNameBar);
        horizontalLayout->removeWidget(m_pBtnShowTimeBar);
    }
    // Children go before their parents. Deleting a row first would delete its edit and button too,
    // and the later deletes would then free them a second time.
    delete m_pBtnShowNameBar;
    delete m_pBtnShowTimeBar;
    delete m_pEditSearchName;
    delete m_pBtnSearchName;
    delete m_pSearchTimeEdit;
    delete m_pBtnSearchTime;
    delete m_pSearchTitleBar;
    delete m_pSearchNameBar;
    delete m_pSearchTimeBar;
    delete m_pLabelBottomShadows;
    delete verticalLayout;
    // Cleared so that a second UnInit, such as the one from the destructor, finds nothing to
    // delete, and so that the null checks in the other methods hold.
    m_pBtnShowNameBar = m_pBtnShowTimeBar = m_pBtnSearchName = m_pBtnSearchTime = nullptr;
    m_pEditSearchName = nullptr;
    m_pSearchTimeEdit = nullptr;
    m_pSearchTitleBar = m_pSearchNameBar = m_pSearchTimeBar = nullptr;
    m_pLabelBottomShadows = nullptr;
    verticalLayout = nullptr;
    horizontalLayout = horizontalLayout_2 = horizontalLayout_3 = nullptr;
}

bool PlayListSearchBar::On_ShowSearchNameBar()
{
    return SwitchSearchBar(SEARCH_BAR_NAME);
}

bool PlayListSearchBar::On_ShowSearchTimeBar()
{
    return SwitchSearchBar(SEARCH_BAR_TIME);
}

bool PlayListSearchBar::On_SearchByFileName()
{
    if (m_pEditSearchName == nullptr) {
        return false;
    }
    // Only a text of length zero is refused; a single space passes and is searched for as it
    // stands.
    if (m_pEditSearchName->text().isEmpty()) {
        CustomMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                                 Text("IDS_MainWnd_PleaseEnterSearchKeywords", "Please enter search keywords!"),
                                 MSGBOX_TYPE_OK);
        return false;
    }
    // The validator from Init lets "*" and "?" through, so wildcards reach the receiver unchanged.
    emit Sig_SearchByFileName(m_pEditSearchName->text());
    return true;
}

bool PlayListSearchBar::On_SearchByGlobalTime()
{
    if (m_pSearchTimeEdit == nullptr) {
        return false;
    }
    const QDateTime dt = m_pSearchTimeEdit->dateTime();
    MOVIXA_SYSTEM_TIME st{};
    st.dwYear = dt.date().year();
    st.dwMonth = dt.date().month();
    st.dwDay = dt.date().day();
    st.dwHour = dt.time().hour();
    st.dwMin = dt.time().minute();
    st.dwSec = dt.time().second();
    // The edit shows whole seconds, so fractions are dropped: 07:08:09.750 is sent as hour 7,
    // minute 8, second 9, millisecond 0.
    st.dwMillisecond = 0;
    // The signal carries the address of a local variable. A receiver has to be connected directly
    // and copy what it needs before it returns; a queued call would find the variable gone.
    emit Sig_SearchByGlobalTime(&st);
    return true;
}

// A plain QWidget subclass does not paint its style sheet background by itself. Drawing PE_Widget
// through the style makes the rules from InitStyle visible.
void PlayListSearchBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
