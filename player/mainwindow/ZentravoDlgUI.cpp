// The main window's widget tree and its skin.
#include "ZentravoDlg.h"

#include "CustomPlayerSlider.h"
#include "DlgShow.h"
#include "PlayListSearchBar.h"
#include "Playlist.h"
#include "CustomSlider.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <new>

namespace {

// Builds the main window's widgets and layouts in code, then gives them their style sheets and
// button images. SetupUI runs the Setup methods from the outside in; each makes a container, fills
// it and hangs it into a layout that an earlier step must have made, so their order is also the
// order on screen. The helpers create a member only while it is null and report a failed
// allocation as false, which is handed up to SetupUI's caller. InitBkgs belongs after SetupUI,
// since it refuses to start while a widget it needs is missing. kMaxSize is the largest size Qt
// allows a widget, so as a maximum it means no limit.
const int kMaxSize = 16777215;

// Creates the member once; false when it does not exist afterwards.
template <class T, class TParent>
bool Make(T*& pMember, TParent* pParent)
{
    // A member that already exists is kept as it is, so a second call makes no second object. The
    // parent given here owns the new one, and nothrow turns a failed allocation into a null that
    // the return value reports.
    if (!pMember)
        pMember = new (std::nothrow) T(pParent);
    return pMember != nullptr;
}

// The object name is more than a label: the "#name" selectors in the style sheets find their
// widget by it, so a renamed widget loses its style without any error.
template <class T, class TParent>
bool MakeNamed(T*& pMember, TParent* pParent, const char* pszName)
{
    if (!Make(pMember, pParent))
        return false;
    pMember->setObjectName(QString::fromLatin1(pszName));
    return true;
}

// A spacer item has no parent and belongs to a layout only once addItem has taken it. Its
// horizontal policy is expanding, so 40 is just the preferred width: it takes the free space of
// the row and pushes what follows to the right.
bool MakeSpacer(QSpacerItem*& pSpacer)
{
    if (!pSpacer)
        pSpacer = new (std::nothrow) QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    return pSpacer != nullptr;
}

// Made with a widget as parent, the layout becomes that widget's own layout at once. A negative
// nSpacing leaves the spacing to the widget style, as SetupProgressRow asks for with -1; the
// margins are set in either case.
bool MakeBox(QHBoxLayout*& pLayout, QWidget* pParent, const char* pszName, int nSpacing, int l, int t, int r, int b)
{
    if (!MakeNamed(pLayout, pParent, pszName))
        return false;
    if (nSpacing >= 0)
        pLayout->setSpacing(nSpacing);
    pLayout->setContentsMargins(l, t, r, b);
    return true;
}

// The column form has no such exception: its spacing is always set and its margins are always
// zero, so stacked bars reach the edges of their container.
bool MakeBox(QVBoxLayout*& pLayout, QWidget* pParent, const char* pszName, int nSpacing)
{
    if (!MakeNamed(pLayout, pParent, pszName))
        return false;
    pLayout->setSpacing(nSpacing);
    pLayout->setContentsMargins(0, 0, 0, 0);
    return true;
}

// Pins only the height; with a minimum width of 0 and no real maximum, the layout stays free to
// stretch the widget sideways.
void FixHeight(QWidget* pWidget, int nHeight)
{
    pWidget->setMinimumSize(0, nHeight);
    pWidget->setMaximumSize(kMaxSize, nHeight);
}

// The counterpart for columns: the width is pinned and the height is left to the layout.
void FixWidth(QWidget* pWidget, int nWidth)
{
    pWidget->setMinimumSize(nWidth, 0);
    pWidget->setMaximumSize(nWidth, kMaxSize);
}

// Equal minimum and maximum in both directions leave the layout nothing to stretch or shrink.
void FixSize(QWidget* pWidget, int nWidth, int nHeight)
{
    pWidget->setMinimumSize(nWidth, nHeight);
    pWidget->setMaximumSize(nWidth, nHeight);
}

// A container of the tree: named, never focused.
bool MakeContainer(QWidget*& pWidget, QWidget* pParent, const char* pszName)
{
    if (!MakeNamed(pWidget, pParent, pszName))
        return false;
    pWidget->setFocusPolicy(Qt::NoFocus);
    return true;
}

// A skinned button of nSize x nSize until its strip fixes its size, added to its row.
bool MakeButton(CSkinButton*& pButton, QWidget* pParent, const char* pszName, int nSize, QHBoxLayout* pLayout)
{
    if (!MakeNamed(pButton, pParent, pszName))
        return false;
    FixSize(pButton, nSize, nSize);
    pButton->setFocusPolicy(Qt::NoFocus);
    // Each button goes to the end of its row, so the order of the MakeButton calls is the order
    // from left to right.
    pLayout->addWidget(pButton);
    return true;
}

// The played and total time: 50 pixels wide, centred at the bottom.
bool MakeTimeLabel(TextLabel*& pLabel, QWidget* pParent, QHBoxLayout* pLayout)
{
    if (!Make(pLabel, pParent))
        return false;
    FixWidth(pLabel, 50);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    // setSizePolicy replaces the whole policy, so the label's own height-for-width flag is read
    // first and carried over.
    policy.setHeightForWidth(pLabel->sizePolicy().hasHeightForWidth());
    pLabel->setSizePolicy(policy);
    pLabel->setFocusPolicy(Qt::NoFocus);
    pLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    pLayout->addWidget(pLabel);
    return true;
}

}  // namespace

// pDlg has to be this same window: the outer layout is set on pDlg, while the title bar and the
// playlist column are created as children of this.
bool CZentravoDlg::SetupUI(QDialog* pDlg)
{
    pDlg->resize(914, 565);
    if (!MakeBox(verticalLayout_4, pDlg, "verticalLayout_4", 1))
        return false;
    verticalLayout_4->setSpacing(1);
    // Both need verticalLayout_4 or prepare the end of this method: the title bar adds itself to
    // that layout, and the playlist column makes m_pHLayoutMainClient, which is used below.
    if (!SetupTitleBar() || !SetupPlaylistColumn())
        return false;
    if (!MakeContainer(m_pMainWndContainer, pDlg, "m_pMainWndContainer"))
        return false;
    if (!MakeBox(verticalLayout_3, m_pMainWndContainer, "verticalLayout_3", 1))
        return false;
    // Status bar, play area and control bar each add themselves to verticalLayout_3, so these
    // three calls must keep this order to stand from top to bottom.
    if (!SetupStatusBar())
        return false;
    if (!SetupPlayArea())
        return false;
    if (!SetupCtrlBar())
        return false;
    // The playlist column is already in this row, so the main area lands to its right.
    m_pHLayoutMainClient->addWidget(m_pMainWndContainer);
    // The row was made without a parent; this call gives it one and places it under the title bar.
    verticalLayout_4->addLayout(m_pHLayoutMainClient);
    return true;
}

bool CZentravoDlg::SetupTitleBar()
{
    if (!MakeContainer(m_pTitleBarContainer, this, "m_pTitleBarContainer"))
        return false;
    // With margins of 1 above and below, 33 of the 35 pixels remain for the row, enough for
    // buttons of 30.
    FixHeight(m_pTitleBarContainer, 35);
    if (!MakeBox(horizontalLayout, m_pTitleBarContainer, "horizontalLayout", 1, 10, 1, 1, 1))
        return false;
    if (!Make(m_pLabelTitle, m_pTitleBarContainer))
        return false;
    m_pLabelTitle->setFocusPolicy(Qt::NoFocus);
    horizontalLayout->addWidget(m_pLabelTitle);
    // The spacer stands between the title and the buttons, so the buttons stay at the right edge
    // at any window width.
    if (!MakeSpacer(m_pSpacerTitle))
        return false;
    horizontalLayout->addItem(m_pSpacerTitle);
    // The chain stops at the first button that cannot be made, and nothing after it is created.
    if (!MakeButton(m_pBtnLanguage, m_pTitleBarContainer, "m_pBtnLanguage", 30, horizontalLayout)
        || !MakeButton(m_pBtnMainMenu, m_pTitleBarContainer, "m_pBtnMainMenu", 30, horizontalLayout)
        || !MakeButton(m_pBtnMin, m_pTitleBarContainer, "m_pBtnMin", 30, horizontalLayout)
        || !MakeButton(m_pBtnMax, m_pTitleBarContainer, "m_pBtnMax", 30, horizontalLayout)
        || !MakeButton(m_pBtnExit, m_pTitleBarContainer, "m_pBtnExit", 30, horizontalLayout))
        return false;
    // verticalLayout_4 is still empty here, which is what puts the title bar at the top.
    verticalLayout_4->addWidget(m_pTitleBarContainer);
    return true;
}

// Stacks tool bar, border line, search bar and playlist without gaps. Of these only the tool bar
// and the line have a height fixed here.
bool CZentravoDlg::SetupPlaylistColumn()
{
    if (!MakeContainer(m_pPlaylistCtrlContainer, this, "m_pPlaylistCtrlContainer"))
        return false;
    FixWidth(m_pPlaylistCtrlContainer, 250);
    if (!MakeBox(verticalLayout, m_pPlaylistCtrlContainer, "verticalLayout", 0))
        return false;
    if (!MakeContainer(m_pListToolBarContainer, m_pPlaylistCtrlContainer, "m_pListToolBarContainer"))
        return false;
    FixHeight(m_pListToolBarContainer, 36);
    if (!MakeBox(horizontalLayout_8, m_pListToolBarContainer, "horizontalLayout_8", 1, 10, 0, 0, 0))
        return false;
    if (!Make(m_pLabelPlaylist, m_pListToolBarContainer))
        return false;
    m_pLabelPlaylist->setFocusPolicy(Qt::NoFocus);
    horizontalLayout_8->addWidget(m_pLabelPlaylist);
    if (!MakeSpacer(m_pSpacerListToolBar))
        return false;
    horizontalLayout_8->addItem(m_pSpacerListToolBar);
    if (!MakeButton(m_pBtnListAdd, m_pListToolBarContainer, "m_pBtnListAdd", 30, horizontalLayout_8)
        || !MakeButton(m_pBtnListDelete, m_pListToolBarContainer, "m_pBtnListDelete", 30, horizontalLayout_8)
        || !MakeButton(m_pBtnPlayMode, m_pListToolBarContainer, "m_pBtnPlayMode", 30, horizontalLayout_8)
        || !MakeButton(m_pBtnSearch, m_pListToolBarContainer, "m_pBtnSearch", 30, horizontalLayout_8))
        return false;
    // MakeButton has just fixed the button at 30 x 30. This lifts the lower limit of the height,
    // so the button may become flatter than 30 but never taller, and its width stays 30.
    m_pBtnSearch->setMinimumSize(30, 0);
    m_pBtnSearch->setMaximumSize(30, 30);
    verticalLayout->addWidget(m_pListToolBarContainer);
    if (!MakeNamed(m_pLabelListBottomBorder, m_pPlaylistCtrlContainer, "m_pLabelListBottomBorder"))
        return false;
    // The border is an ordinary label one pixel high, visible only through the background colour
    // that its style sheet sets.
    FixHeight(m_pLabelListBottomBorder, 1);
    m_pLabelListBottomBorder->setStyleSheet(
        QStringLiteral("#m_pLabelListBottomBorder{\n      background: rgb(0, 7, 16);\n}"));
    verticalLayout->addWidget(m_pLabelListBottomBorder);
    // The search bar and the playlist name themselves: their style sheets are written for those names.
    if (!Make(m_pPlayListSearchBar, m_pPlaylistCtrlContainer))
        return false;
    verticalLayout->addWidget(m_pPlayListSearchBar);
    if (!Make(m_pPlaylist, m_pPlaylistCtrlContainer))
        return false;
    m_pPlaylist->setFocusPolicy(Qt::NoFocus);
    verticalLayout->addWidget(m_pPlaylist);
    // Not made through Make, which always passes a parent: the window already has verticalLayout_4
    // as its layout and a widget can hold only one. SetupUI nests this row into that one at the
    // end.
    if (!m_pHLayoutMainClient) {
        m_pHLayoutMainClient = new (std::nothrow) QHBoxLayout();
        if (!m_pHLayoutMainClient)
            return false;
    }
    m_pHLayoutMainClient->setObjectName(QStringLiteral("m_pHLayoutMainClient"));
    m_pHLayoutMainClient->setSpacing(1);
    m_pHLayoutMainClient->setContentsMargins(0, 0, 0, 0);
    // Added first, so the playlist column is on the left.
    m_pHLayoutMainClient->addWidget(m_pPlaylistCtrlContainer);
    return true;
}

// The play area between the two bars takes all the height they leave. It knows the window only
// as a QObject and asks it for the volume key's text through the function handed over here.
bool CZentravoDlg::SetupPlayArea()
{
    if (!MakeNamed(m_pDlgShow, m_pMainWndContainer, "m_pDlgShow"))
        return false;
    m_pDlgShow->SetMainDlg(this);
    // The lambda asks the window at the time of each call, so a changed key needs no second
    // hand-over. It holds the bare this pointer and must not be called once the window is gone.
    m_pDlgShow->SetVolumeUpHotKeyTextFunc([this]() { return GetVolumeUpHotKeyText(); });
    m_pDlgShow->setFocusPolicy(Qt::NoFocus);
    verticalLayout_3->addWidget(m_pDlgShow);
    return true;
}

// Play state, file name and frame number stand to the left of the spacer and the five view buttons
// to the right of it, in the order they are added.
bool CZentravoDlg::SetupStatusBar()
{
    if (!MakeContainer(m_pStatusBarContainer, m_pMainWndContainer, "m_pStatusBarContainer"))
        return false;
    FixHeight(m_pStatusBarContainer, 35);
    if (!MakeBox(horizontalLayout_2, m_pStatusBarContainer, "horizontalLayout_2", 5, 10, 1, 1, 1))
        return false;
    if (!Make(m_pLabelPlayState, m_pStatusBarContainer))
        return false;
    m_pLabelPlayState->setFocusPolicy(Qt::NoFocus);
    horizontalLayout_2->addWidget(m_pLabelPlayState);
    if (!Make(m_pLabelFileName, m_pStatusBarContainer))
        return false;
    horizontalLayout_2->addWidget(m_pLabelFileName);
    if (!Make(m_pLabelFrameNum, m_pStatusBarContainer))
        return false;
    horizontalLayout_2->addWidget(m_pLabelFrameNum);
    if (!MakeSpacer(m_pSpacerStatusBar))
        return false;
    horizontalLayout_2->addItem(m_pSpacerStatusBar);
    if (!MakeButton(m_pBtnPartZoom, m_pStatusBarContainer, "m_pBtnPartZoom", 30, horizontalLayout_2)
        || !MakeButton(m_pBtnCapPic, m_pStatusBarContainer, "m_pBtnCapPic", 30, horizontalLayout_2)
        || !MakeButton(m_pBtnConCapPic, m_pStatusBarContainer, "m_pBtnConCapPic", 30, horizontalLayout_2)
        || !MakeButton(m_pBtnTopMode, m_pStatusBarContainer, "m_pBtnTopMode", 30, horizontalLayout_2)
        || !MakeButton(m_pBtnFullScreen, m_pStatusBarContainer, "m_pBtnFullScreen", 30, horizontalLayout_2))
        return false;
    verticalLayout_3->addWidget(m_pStatusBarContainer);
    return true;
}

bool CZentravoDlg::SetupCtrlBar()
{
    if (!MakeContainer(m_pCtrlBarContainer, m_pMainWndContainer, "m_pCtrlBarContainer"))
        return false;
    // The two rows take 24 and 50 of these 75 pixels, with no spacing or margins between them. A
    // change to either row's height has to be matched here.
    FixHeight(m_pCtrlBarContainer, 75);
    if (!MakeBox(verticalLayout_2, m_pCtrlBarContainer, "verticalLayout_2", 0))
        return false;
    if (!SetupProgressRow() || !SetupButtonRow())
        return false;
    // The progress row has added itself to verticalLayout_2 by now, but SetupButtonRow leaves its
    // container to this line. That order keeps the slider above the buttons.
    verticalLayout_2->addWidget(m_pCtrlBtnsContainer);
    verticalLayout_3->addWidget(m_pCtrlBarContainer);
    return true;
}

bool CZentravoDlg::SetupProgressRow()
{
    if (!MakeContainer(m_pProgressBarContainer, m_pCtrlBarContainer, "m_pProgressBarContainer"))
        return false;
    FixHeight(m_pProgressBarContainer, 24);
    if (!MakeBox(horizontalLayout_3, m_pProgressBarContainer, "horizontalLayout_3", -1, 5, 0, 5, 0))
        return false;
    // Both time labels are fixed at 50 pixels, so the slider made between them gets whatever width
    // is left and grows with the window.
    if (!MakeTimeLabel(m_pLabelPlayedTime, m_pProgressBarContainer, horizontalLayout_3))
        return false;
    if (!Make(m_pPlayProgressSlider, m_pProgressBarContainer))
        return false;
    horizontalLayout_3->addWidget(m_pPlayProgressSlider);
    if (!MakeTimeLabel(m_pLabelTotalTime, m_pProgressBarContainer, horizontalLayout_3))
        return false;
    verticalLayout_2->addWidget(m_pProgressBarContainer);
    return true;
}

// Three groups share the row: list and tools on the left, playback in the middle, sound and layout
// on the right. The container is not added to a layout here; SetupCtrlBar does that.
bool CZentravoDlg::SetupButtonRow()
{
    if (!MakeContainer(m_pCtrlBtnsContainer, m_pCtrlBarContainer, "m_pCtrlBtnsContainer"))
        return false;
    FixHeight(m_pCtrlBtnsContainer, 50);
    QWidget* pRow = m_pCtrlBtnsContainer;
    if (!MakeBox(horizontalLayout_4, pRow, "horizontalLayout_4", 5, 15, 0, 15, 0))
        return false;
    QHBoxLayout* pLayout = horizontalLayout_4;
    if (!MakeButton(m_pBtnPlaylist, pRow, "m_pBtnPlaylist", 35, pLayout)
        || !MakeButton(m_pBtnOpenFiles, pRow, "m_pBtnOpenFiles", 35, pLayout)
        || !MakeButton(m_pBtnTools, pRow, "m_pBtnTools", 35, pLayout))
        return false;
    // This spacer and the one after the playback buttons share the free width equally, which
    // centres the middle group between the outer two, not in the row itself. With the sizes set
    // here the left group is 3 * 35 + 2 * 5 = 115 wide and the right one 35 + 70 + 35 + 2 * 5 =
    // 150, so playback sits about 17 pixels left of the true centre.
    if (!MakeSpacer(m_pSpacerButtonsLeft))
        return false;
    pLayout->addItem(m_pSpacerButtonsLeft);
    if (!MakeButton(m_pBtnReversePlay, pRow, "m_pBtnReversePlay", 35, pLayout)
        || !MakeButton(m_pBtnSlow, pRow, "m_pBtnSlow", 35, pLayout)
        || !MakeButton(m_pBtnLastFrame, pRow, "m_pBtnLastFrame", 35, pLayout)
        || !MakeButton(m_pBtnPlayOrPause, pRow, "m_pBtnPlayOrPause", 35, pLayout)
        || !MakeButton(m_pBtnStop, pRow, "m_pBtnStop", 35, pLayout)
        || !MakeButton(m_pBtnNextFrame, pRow, "m_pBtnNextFrame", 35, pLayout)
        || !MakeButton(m_pBtnFast, pRow, "m_pBtnFast", 35, pLayout)
        || !MakeButton(m_pBtnSyncPlay, pRow, "m_pBtnSyncPlay", 35, pLayout))
        return false;
    if (!MakeSpacer(m_pSpacerButtonsRight))
        return false;
    pLayout->addItem(m_pSpacerButtonsRight);
    if (!MakeButton(m_pBtnMute, pRow, "m_pBtnMute", 35, pLayout))
        return false;
    if (!MakeNamed(m_pSliderSound, pRow, "m_pSliderSound"))
        return false;
    FixSize(m_pSliderSound, 70, 18);
    m_pSliderSound->setFocusPolicy(Qt::NoFocus);
    // A range of 0 to 100 lets the slider's value be read directly as a percentage.
    m_pSliderSound->setMinimum(0);
    m_pSliderSound->setMaximum(100);
    m_pSliderSound->setValue(50);
    // MakeNamed hands over nothing but the parent, so the direction has to be set afterwards.
    m_pSliderSound->setOrientation(Qt::Horizontal);
    pLayout->addWidget(m_pSliderSound);
    // Must stay the last button to be made: ApplyToolTips takes its existence as the sign that all
    // the others exist. A button created after it would not be covered by that test.
    return MakeButton(m_pBtnLayout, pRow, "m_pBtnLayout", 35, pLayout);
}

bool CZentravoDlg::InitBkgs()
{
    // Everything is tested before the first style is set, so a false result leaves the window
    // unstyled rather than half done. The list also holds every button that SkinButtons uses
    // untested, so a button added there has to be entered here as well.
    const QWidget* apNeeded[] = {
        m_pTitleBarContainer, m_pPlaylistCtrlContainer, m_pListToolBarContainer, m_pMainWndContainer,
        m_pStatusBarContainer, m_pCtrlBarContainer, m_pProgressBarContainer, m_pCtrlBtnsContainer,
        m_pDlgShow, m_pPlaylist, m_pPlayProgressSlider, m_pSliderSound, m_pLabelTitle,
        m_pLabelPlaylist, m_pLabelPlayState, m_pLabelPlayedTime, m_pLabelTotalTime, m_pBtnLanguage,
        m_pBtnMainMenu, m_pBtnMin, m_pBtnMax, m_pBtnExit, m_pBtnListAdd, m_pBtnListDelete,
        m_pBtnPlayMode, m_pBtnSearch, m_pBtnPartZoom, m_pBtnCapPic, m_pBtnConCapPic, m_pBtnTopMode,
        m_pBtnFullScreen, m_pBtnPlaylist, m_pBtnOpenFiles, m_pBtnTools, m_pBtnReversePlay, m_pBtnSlow,
        m_pBtnLastFrame, m_pBtnPlayOrPause, m_pBtnStop, m_pBtnNextFrame, m_pBtnFast, m_pBtnSyncPlay,
        m_pBtnMute, m_pBtnLayout};
    for (const QWidget* pWidget : apNeeded)
        if (!pWidget)
            return false;

    // Name and selector must be spelled alike. The "#" form ties the rule to this one widget, so
    // the background colour is not passed on to the children.
    setObjectName(QStringLiteral("Zentravo"));
    setStyleSheet(QStringLiteral("#Zentravo{background-color: rgb(0, 7, 10);}"));
    // The containers got these same names when they were made; setting them again changes nothing
    // but keeps each name beside the selector that depends on it.
    m_pMainWndContainer->setObjectName(QStringLiteral("m_pMainWndContainer"));
    m_pMainWndContainer->setStyleSheet(QStringLiteral("#m_pMainWndContainer{background-color: rgb(0, 0, 0);}"));
    m_pTitleBarContainer->setObjectName(QStringLiteral("m_pTitleBarContainer"));
    m_pTitleBarContainer->setStyleSheet(QStringLiteral("#m_pTitleBarContainer{background-color: rgb(0, 34, 46);}"));
    m_pStatusBarContainer->setObjectName(QStringLiteral("m_pStatusBarContainer"));
    m_pStatusBarContainer->setStyleSheet(QStringLiteral("#m_pStatusBarContainer{background-color: rgb(0, 28, 39);}"));
    m_pCtrlBarContainer->setObjectName(QStringLiteral("m_pCtrlBarContainer"));
    m_pCtrlBarContainer->setStyleSheet(QStringLiteral("#m_pCtrlBarContainer{background-color: rgb(0, 22, 30);}"));
    m_pListToolBarContainer->setObjectName(QStringLiteral("m_pListToolBarContainer"));
    m_pListToolBarContainer->setStyleSheet(QStringLiteral(
        "#m_pListToolBarContainer{\nbackground-color: rgb(27, 42, 49);\nborder-left: 1px solid #000710; \n}\n"));
    // The handle's side margins of -8 and -9 mirror the groove's insets of 8 and 9, so these pairs
    // must change together. In height the handle reaches 7 pixels past the 2-pixel groove on both
    // sides, 2 + 7 + 7 = 16, which fits the 18 pixels that SetupButtonRow gives the slider.
    m_pSliderSound->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal {\n     border: 0px solid #999999;\n     height: 2px;\n\t left: 8px; \n"
        "     right: 9px;\n }\nQSlider::handle:horizontal {\n\t background-image: "
        "url(:/Resources/progress_volume_point_normal.png);\n     margin-top: -7px;\n     margin-bottom: -7px;\n"
        "     margin-left: -8px;\n     margin-right: -9px;\n }\n QSlider::handle::horizontal:hover {\n"
        "     background-image: url(:/Resources/progress_volume_point.png);\n     margin-top: -7px;\n"
        "     margin-bottom: -7px;\n     margin-left: -8px;\n     margin-right: -9px;\n }\n"
        "QSlider::handle::horizontal:pressed {\n     background-image: url(:/Resources/progress_volume_point.png);\n"
        "     margin-top: -7px;\n     margin-bottom: -7px;\n     margin-left: -8px;\n     margin-right: -9px;\n}\n"
        " QSlider::add-page:horizontal {\n\tbackground-image: url(:/Resources/progress_volume_bg.png);\n }\n"
        " QSlider::sub-page:horizontal {\n    background-image: url(:/Resources/progress_volume_bg_sel.png);\n }"));
    // SkinButtons returns true in every case, so false from this method means only that a widget
    // was missing.
    return SkinButtons();
}

// A strip that cannot be loaded leaves its button as it is; the others go on.
bool CZentravoDlg::SkinButtons()
{
    struct Strip
    {
        CSkinButton* pButton;
        const char* pszPath;
        // Set for just the four title bar buttons from the main menu to exit, and handed to
        // SetBitmap as its second argument.
        bool bNoDisabledRow;
    };
    // One row for each button, with its image taken from the program's Qt resources. The language
    // button differs from the rest in that it also carries a text, which ApplyLanguageButton sets.
    const Strip aStrips[] = {
        {m_pBtnLanguage, ":/Resources/BtnTransBkg.png", false},
        {m_pBtnMainMenu, ":/Resources/top_more.png", true},
        {m_pBtnMin, ":/Resources/top_minimize.png", true},
        {m_pBtnMax, ":/Resources/top_max.png", true},
        {m_pBtnExit, ":/Resources/top_close.png", true},
        {m_pBtnListAdd, ":/Resources/playlist_add.png", false},
        {m_pBtnListDelete, ":/Resources/playlist_remove.png", false},
        {m_pBtnPlayMode, ":/Resources/playlist_cycle.png", false},
        {m_pBtnSearch, ":/Resources/filter.png", false},
        {m_pBtnPartZoom, ":/Resources/dingbugongjulan_zoom.png", false},
        {m_pBtnCapPic, ":/Resources/dingbugongjulan_snapshot.png", false},
        {m_pBtnConCapPic, ":/Resources/dingbugongjulan_snapshot_multiple.png", false},
        {m_pBtnTopMode, ":/Resources/dingbugongjulan_front.png", false},
        {m_pBtnFullScreen, ":/Resources/dingbugongjulan_fullscreen.png", false},
        {m_pBtnPlaylist, ":/Resources/zhugongjulan_left_playlist_folder.png", false},
        {m_pBtnOpenFiles, ":/Resources/zhugongjulan_left_open.png", false},
        {m_pBtnTools, ":/Resources/zhugongjulan_left_tools.png", false},
        {m_pBtnReversePlay, ":/Resources/zhugongjulan_middle_backwards.png", false},
        {m_pBtnSlow, ":/Resources/zhugongjulan_middle_slow_down.png", false},
        {m_pBtnLastFrame, ":/Resources/zhugongjulan_middle_butui.png", false},
        {m_pBtnPlayOrPause, ":/Resources/zhugongjulan_middle_play.png", false},
        {m_pBtnStop, ":/Resources/zhugongjulan_middle_stop.png", false},
        {m_pBtnNextFrame, ":/Resources/zhugongjulan_middle_bujin.png", false},
        {m_pBtnFast, ":/Resources/zhugongjulan_middle_speedup.png", false},
        {m_pBtnSyncPlay, ":/Resources/zhugongjulan_middle_play_sync.png", false},
        {m_pBtnMute, ":/Resources/zhugongjulan_right_volume.png", false},
        {m_pBtnLayout, ":/Resources/zhugongjulan_right_multiple_screen.png", false},
    };
    // The pointers are used without a test, which holds because InitBkgs has already checked each
    // of them before calling here.
    for (const Strip& strip : aStrips)
        strip.pButton->SetBitmap(QString::fromLatin1(strip.pszPath), strip.bNoDisabledRow, false);
    return true;
}
