// The settings dialog's widgets: the page head, the three pages, their skin, texts and signals.
#include "PlayerSetDlg.h"

#include "DialogSkin.h"
#include "HotKeyEdit.h"
#include "LanguageParser.h"
#include "SkinButton.h"
#include "StyledWidgets.h"
#include "TextLabel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <new>

namespace {

// All three pages get this same height, so changing the page does not change the height of the
// body.
const int c_nPageHeight = 320;
const QColor c_clrCaption(150, 157, 163);
// Handed to the CDialogSkin calls in InitBkgs as the name of their caller.
const char* const c_pszCaller = "CPlayerSetDlg::InitBkgs()";
const char* const c_pszRestoreImage = ":/Resources/BtnTransBkg_3.png";

// Creates the widget while its pointer is null; a null name keeps the name its class gives it.
template <class TWidget>
bool Create(TWidget*& pWidget, QWidget* pParent, const char* pszName, const QRect& rcGeometry = QRect())
{
    // An existing widget is left exactly as it is, without a new name or place. This lets a set-up
    // step that failed halfway be run again without making a widget twice.
    if (pWidget != nullptr) {
        return true;
    }
    // The nothrow form gives null when memory runs out, so the failure travels up as false instead
    // of as an exception.
    pWidget = new (std::nothrow) TWidget(pParent);
    if (pWidget == nullptr) {
        return false;
    }
    if (pszName != nullptr) {
        pWidget->setObjectName(QLatin1String(pszName));
    }
    // The default QRect() is not valid, so a widget created without a rectangle keeps its geometry
    // for a layout to decide.
    if (rcGeometry.isValid()) {
        pWidget->setGeometry(rcGeometry);
    }
    return true;
}

// A field caption: right-aligned beside its field, vertically centred.
void InitFieldCaption(TextLabel* pLabel)
{
    pLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// ---- SetupClientUI ---------------------------------------------------------------------------

bool CPlayerSetDlg::SetupClientUI(QWidget* pClient)
{
    // Builds from the outside in: client layout, page head, body, then the three pages inside the
    // body. Each level needs the one before it as parent or layout, so the first failure ends the
    // set-up with false and leaves m_pBtnResetHotKeys null unless it already existed.
    if (pClient == nullptr) {
        return false;
    }
    pClient->setAutoFillBackground(false);
    pClient->setStyleSheet(QString());
    if (m_pClientLayout == nullptr) {
        m_pClientLayout = new (std::nothrow) QVBoxLayout(pClient);
        if (m_pClientLayout == nullptr) {
            return false;
        }
        m_pClientLayout->setObjectName(QStringLiteral("verticalLayout"));
        m_pClientLayout->setContentsMargins(0, 0, 0, 0);
    }
    // SetupPageHead adds the head to m_pClientLayout, so the layout must exist by now. The head
    // also has to go in before the body, as a vertical layout stacks in the order of adding.
    if (!SetupPageHead(pClient)) {
        return false;
    }
    if (!Create(m_pConfigPageBody, pClient, "m_pConfigPageBody")) {
        return false;
    }
    if (m_pBodyLayout == nullptr) {
        m_pBodyLayout = new (std::nothrow) QVBoxLayout(m_pConfigPageBody);
        if (m_pBodyLayout == nullptr) {
            return false;
        }
        m_pBodyLayout->setObjectName(QStringLiteral("verticalLayout_3"));
        m_pBodyLayout->setSpacing(3);
        m_pBodyLayout->setContentsMargins(0, 0, 0, 0);
    }
    // The HotKey page must stay last: IsBuilt() looks only at its Restore button and takes that as
    // proof that the controls of all pages exist.
    if (!SetupCommonPage() || !SetupCapPicPage() || !SetupHotKeysPage()) {
        return false;
    }
    m_pClientLayout->addWidget(m_pConfigPageBody);
    return true;
}

// Makes the strip with the three page buttons. Its height is fixed, so extra height in the dialog
// does not go to the head.
bool CPlayerSetDlg::SetupPageHead(QWidget* pClient)
{
    if (!Create(m_pConfigPageHead, pClient, "m_pConfigPageHead")) {
        return false;
    }
    m_pConfigPageHead->setFixedHeight(85);
    if (m_pHeadLayout == nullptr) {
        m_pHeadLayout = new (std::nothrow) QHBoxLayout(m_pConfigPageHead);
        if (m_pHeadLayout == nullptr) {
            return false;
        }
        m_pHeadLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
        m_pHeadLayout->setContentsMargins(0, 0, 0, 0);
    }
    // Addresses of the members, not copies of their values, so that Create can store each new
    // button in the dialog itself. The names below must keep the same order.
    CSkinButton** const apButtons[] = {&m_pBtnCommonConfig, &m_pBtnCapPic, &m_pBtnHotKeys};
    const char* const apszNames[] = {"m_pBtnCommonConfig", "m_pBtnCapPic", "m_pBtnHotKeys"};
    for (int i = 0; i < 3; ++i) {
        CSkinButton*& pButton = *apButtons[i];
        // A button that already exists is also in the layout already, so it is not added again.
        if (pButton != nullptr) {
            continue;
        }
        if (!Create(pButton, m_pConfigPageHead, apszNames[i])) {
            return false;
        }
        pButton->setFixedSize(64, 64);
        pButton->setFocusPolicy(Qt::NoFocus);
        m_pHeadLayout->addWidget(pButton);
    }
    m_pClientLayout->addWidget(m_pConfigPageHead);
    return true;
}

// Places its controls by fixed coordinates, without a layout. The choices stand 30 pixels apart,
// from y 40 to y 220; the last three rows belong to the boxes that ShowPage hides, which leaves
// that stretch above the Restore button empty.
bool CPlayerSetDlg::SetupCommonPage()
{
    if (!Create(m_pCommonConfigPage, m_pConfigPageBody, "m_pCommonConfigPage")) {
        return false;
    }
    m_pCommonConfigPage->setFixedHeight(c_nPageHeight);
    QWidget* const pPage = m_pCommonConfigPage;
    // The chain stops at the first widget that cannot be created. m_pBtnResetCommon has to remain
    // at its end, because On_ResetCommon takes that pointer as proof that the others exist; a new
    // control goes in before it.
    if (!Create(m_pLabelTopMode, pPage, "m_pLabelTopMode", QRect(80, 20, 80, 12))
        || !Create(m_pRadioPlayTop, pPage, nullptr, QRect(100, 40, 200, 16))
        || !Create(m_pRadioNeverTop, pPage, nullptr, QRect(100, 70, 200, 16))
        || !Create(m_pRadioAlwaysTop, pPage, nullptr, QRect(100, 100, 200, 16))
        || !Create(m_pCheckExitSavePlaylistFiles, pPage, nullptr, QRect(80, 130, 200, 16))
        || !Create(m_pCheckExitSavePlayProgress, pPage, nullptr, QRect(80, 160, 250, 16))
        || !Create(m_pCheckAutoShowGuide, pPage, nullptr, QRect(80, 190, 200, 16))
        || !Create(m_pCheckAutoAddSimilarFiles, pPage, nullptr, QRect(80, 220, 200, 16))
        || !Create(m_pBtnResetCommon, pPage, "m_pBtnResetCommon", QRect(380, 260, 75, 23))) {
        return false;
    }
    // Only direct children are changed, so parts inside a control keep their own policy.
    // Afterwards neither Tab nor a click gives focus to a control on this page.
    for (QWidget* pWidget : pPage->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        pWidget->setFocusPolicy(Qt::NoFocus);
    }
    m_pBodyLayout->addWidget(pPage);
    return true;
}

// Also laid out by fixed coordinates: captions end at x 165 and fields begin at x 190. The Restore
// button comes last in the chain for the same reason as on the General page, here for
// On_ResetCapPic.
bool CPlayerSetDlg::SetupCapPicPage()
{
    if (!Create(m_pCapPicPage, m_pConfigPageBody, "m_pCapPicPage")) {
        return false;
    }
    m_pCapPicPage->setFixedHeight(c_nPageHeight);
    QWidget* const pPage = m_pCapPicPage;
    if (!Create(m_pLabelOutputType, pPage, "m_pLabelOutputType", QRect(90, 20, 150, 12))
        || !Create(m_pLabelSaveType, pPage, "m_pLabelSaveType", QRect(85, 40, 80, 20))
        || !Create(m_pComboCapSaveType, pPage, nullptr, QRect(190, 40, 101, 22))
        || !Create(m_pLabelSaveFolder, pPage, "m_pLabelSaveFolder", QRect(85, 80, 80, 20))
        || !Create(m_pEditCapSaveFolder, pPage, nullptr, QRect(190, 80, 161, 24))
        || !Create(m_pBtnCapSaveFolder, pPage, "m_pBtnCapSaveFolder", QRect(350, 80, 61, 24))
        || !Create(m_pLabelConCapSet, pPage, "m_pLabelConCapSet", QRect(90, 120, 200, 12))
        || !Create(m_pLabelConCapMode, pPage, "m_pLabelConCapMode", QRect(65, 150, 100, 20))
        || !Create(m_pComboConCapMode, pPage, nullptr, QRect(190, 150, 101, 22))
        || !Create(m_pLabelConCapSpace, pPage, "m_pLabelConCapSpace", QRect(85, 190, 80, 20))
        || !Create(m_pSpinConCapGap, pPage, nullptr, QRect(190, 190, 101, 22))
        || !Create(m_pLabelConCapUnit, pPage, "m_pLabelConCapUnit", QRect(300, 192, 100, 20))
        || !Create(m_pLabelConCapMaxNum, pPage, "m_pLabelConCapMaxNum", QRect(15, 230, 150, 20))
        || !Create(m_pSpinConCapMaxNum, pPage, nullptr, QRect(190, 230, 101, 22))
        || !Create(m_pBtnResetCapPic, pPage, "m_pBtnResetCapPic", QRect(380, 260, 75, 23))) {
        return false;
    }
    for (TextLabel* pCaption : {m_pLabelSaveType, m_pLabelSaveFolder, m_pLabelConCapMode, m_pLabelConCapSpace,
                                m_pLabelConCapMaxNum}) {
        InitFieldCaption(pCaption);
        pCaption->setLayoutDirection(Qt::RightToLeft);
    }
    // The unit follows its field instead of preceding it, so it is aligned to the left, 9 pixels
    // past the spin box that ends at x 291.
    m_pLabelConCapUnit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pComboCapSaveType->setFocusPolicy(Qt::StrongFocus);
    // The folder cannot be typed. It changes through On_BrowserCapPicFolder, On_ResetCapPic or a
    // new record, and On_Apply stores the text without checking it.
    m_pEditCapSaveFolder->setReadOnly(true);
    m_pEditCapSaveFolder->setFocusPolicy(Qt::StrongFocus);
    m_pEditCapSaveFolder->setContextMenuPolicy(Qt::NoContextMenu);
    m_pEditCapSaveFolder->setFixedHeight(24);
    m_pBtnCapSaveFolder->setFocusPolicy(Qt::NoFocus);
    m_pComboConCapMode->setFocusPolicy(Qt::StrongFocus);
    // At no decimals the spin box's own maximum of 99.99 becomes 100.
    m_pSpinConCapGap->setFocusPolicy(Qt::StrongFocus);
    m_pSpinConCapGap->setContextMenuPolicy(Qt::NoContextMenu);
    m_pSpinConCapGap->setDecimals(0);
    // A gap of 0 cannot be entered, and a record that holds 0 is shown as 1.
    m_pSpinConCapGap->setMinimum(1);
    m_pSpinConCapMaxNum->setFocusPolicy(Qt::StrongFocus);
    m_pSpinConCapMaxNum->setContextMenuPolicy(Qt::NoContextMenu);
    m_pSpinConCapMaxNum->setDecimals(0);
    // setValue holds a number to this range, so a record with 500 shows 200. The start value set
    // next equals the default in On_ResetCapPic.
    m_pSpinConCapMaxNum->setRange(1, 200);
    m_pSpinConCapMaxNum->setValue(100);
    m_pBtnResetCapPic->setFocusPolicy(Qt::NoFocus);
    m_pBodyLayout->addWidget(pPage);
    return true;
}

// Builds a scroll area with one fixed-size container inside and fills it from s_aHotKeyRows. A new
// hot key needs a row in that table, with a free place, rather than code here.
bool CPlayerSetDlg::SetupHotKeysPage()
{
    if (!Create(m_pHotKeysPage, m_pConfigPageBody, "m_pHotKeysPage")) {
        return false;
    }
    m_pHotKeysPage->setFixedHeight(c_nPageHeight);
    m_pHotKeysPage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pHotKeysPage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pHotKeysPage->setFrameShape(QFrame::NoFrame);
    // The selector names the object, so the colours stay on the page itself and are not handed
    // down to the captions and fields inside it.
    m_pHotKeysPage->setStyleSheet(QStringLiteral("#m_pHotKeysPage{\n\tbackground-color: rgb(0, 28, 39);\n\tborder: none;\n}\n"));
    m_pHotKeysPage->verticalScrollBar()->setStyleSheet(CDialogSkin::ScrollBarSheet());
    m_pHotKeysPage->horizontalScrollBar()->setStyleSheet(CDialogSkin::ScrollBarSheet());
    if (!Create(m_pHotKeysContainer, m_pHotKeysPage, "m_pHotKeysContainer")) {
        return false;
    }
    // At 350 the container is 30 pixels taller than the page's 320, which is the distance it
    // scrolls. The lowest row begins at y 260 and the Restore button ends at y 313, so both fit.
    m_pHotKeysContainer->setFixedSize(540, 350);
    m_pHotKeysContainer->setStyleSheet(
        QStringLiteral("#m_pHotKeysContainer{\n\tbackground-color: rgb(0, 28, 39);\n\tborder: none;\n}\n"));
    // From here the scroll area owns the container and moves it inside its viewport.
    m_pHotKeysPage->setWidget(m_pHotKeysContainer);

    for (const HotKeyRow& row : s_aHotKeyRows) {
        // Compares pointers to members, which identifies the row without relying on its position
        // in the table. This one caption gets 20 pixels more, added on the left: 260 + 140 and 280
        // + 120 both end at x 400, 10 pixels before the field.
        const bool bWideCaption = row.pCaption == &CPlayerSetDlg::m_pLabelRestoreSpeed;
        const QRect rcCaption = !row.bRightColumn ? QRect(10, row.nY, 110, 20)
                                : bWideCaption    ? QRect(260, row.nY, 140, 20)
                                                  : QRect(280, row.nY, 120, 20);
        // Column and nY alone decide the place, whatever the order of the table. Volume Up is the
        // eleventh row but stands on the left at y 230, so its field is at x 130, y 230.
        const QRect rcField(row.bRightColumn ? 410 : 130, row.nY, 131, 21);
        // References to the dialog's members, so that Create sets the members and not local
        // copies.
        TextLabel*& pCaption = this->*row.pCaption;
        CHotKeyEdit*& pField = this->*row.pField;
        if (!Create(pCaption, m_pHotKeysContainer, row.pszCaptionName, rcCaption)
            || !Create(pField, m_pHotKeysContainer, row.pszFieldName, rcField)) {
            return false;
        }
        InitFieldCaption(pCaption);
        pField->setStyleSheet(QStringLiteral("background-color: rgb(168, 168, 168);"));
    }
    // Keep this the last control created in the whole set-up. Anything made after it would not be
    // covered by IsBuilt(), and methods that rely on that test could meet a null pointer.
    if (!Create(m_pBtnResetHotKeys, m_pHotKeysContainer, "m_pBtnResetHotKeys", QRect(380, 290, 75, 23))) {
        return false;
    }
    m_pBtnResetHotKeys->setFocusPolicy(Qt::NoFocus);
    m_pBodyLayout->addWidget(m_pHotKeysPage);
    return true;
}

// ---- InitCtrls, InitBkgs, ConnectSignals -----------------------------------------------------

bool CPlayerSetDlg::InitCtrls()
{
    // The two title bar buttons are inherited, so CustomDialog::SetupUI has to run before this
    // step.
    if (!IsBuilt() || m_pBtnMinimize == nullptr || m_pBtnMaximize == nullptr) {
        return false;
    }
    m_pBtnMinimize->hide();
    m_pBtnMaximize->hide();
    // The group is created without a parent, so the destructor deletes it. The null test keeps a
    // second run from replacing it and losing the first one.
    if (m_pBtnGroupPages == nullptr) {
        m_pBtnGroupPages = new (std::nothrow) QButtonGroup();
        if (m_pBtnGroupPages == nullptr) {
            return false;
        }
        m_pBtnGroupPages->addButton(m_pBtnCommonConfig);
        m_pBtnGroupPages->addButton(m_pBtnCapPic);
        m_pBtnGroupPages->addButton(m_pBtnHotKeys);
    }
    // Makes the three top modes exclude each other. ShowCommonSetting depends on it when it checks
    // one button and leaves the other two alone.
    if (m_pBtnGroupTopMode == nullptr) {
        m_pBtnGroupTopMode = new (std::nothrow) QButtonGroup();
        if (m_pBtnGroupTopMode == nullptr) {
            return false;
        }
        m_pBtnGroupTopMode->addButton(m_pRadioPlayTop);
        m_pBtnGroupTopMode->addButton(m_pRadioNeverTop);
        m_pBtnGroupTopMode->addButton(m_pRadioAlwaysTop);
    }
    // Picture formats are never translated.
    m_pComboCapSaveType->clear();
    // The order is a contract: ShowCapPicSetting and On_Apply take position 0 as BMP and position
    // 1 as JPEG. The list is cleared first so that a second run does not double it.
    m_pComboCapSaveType->addItem(QStringLiteral("BMP"));
    m_pComboCapSaveType->addItem(QStringLiteral("JPEG"));
    FillConCapModes();
    return true;
}

// Gives the dialog its colours and button images. False can mean an unbuilt dialog, where nothing
// past the base class's part is done, or just a missing image, where the remaining buttons still
// get theirs.
bool CPlayerSetDlg::InitBkgs()
{
    bool bOK = CustomDialog::InitBkgs();
    if (!IsBuilt() || m_pLabelSpaceLine_1 == nullptr || m_pTitleBarContainer == nullptr) {
        return false;
    }
    m_pLabelSpaceLine_1->hide();
    // Title bar and page head form one band.
    m_pTitleBarContainer->setObjectName(QStringLiteral("m_pTitleBarContainer"));
    // The rule selects by object name, so it would match nothing without the name set just before.
    // It also keeps the colour from spreading to the buttons in the bar.
    m_pTitleBarContainer->setStyleSheet(QStringLiteral("#m_pTitleBarContainer{\n\tbackground-color: rgb(5, 33, 43);\n}"));
    m_pConfigPageHead->setStyleSheet(QStringLiteral("#m_pConfigPageHead{\n\tbackground-color: rgb(5, 33, 43);\n}"));

    const struct
    {
        // One row for each button with an image. The flag goes unchanged to SetButtonBitmap, and
        // only the Browse button passes false.
        CSkinButton* pButton;
        const char* pszImage;
        bool bNoDisabledRow;
    } aButtons[] = {
        {m_pBtnCommonConfig, ":/Resources/settings_general.png", true},
        {m_pBtnCapPic, ":/Resources/settings_snapshot.png", true},
        {m_pBtnHotKeys, ":/Resources/settings_hotkey.png", true},
        {m_pBtnResetCommon, c_pszRestoreImage, true},
        {m_pBtnResetCapPic, c_pszRestoreImage, true},
        {m_pBtnResetHotKeys, c_pszRestoreImage, true},
        {m_pBtnCapSaveFolder, ":/Resources/btns_5_select.png", false},
    };
    for (const auto& button : aButtons) {
        // The call stands before &&, so a failed image does not stop the ones after it.
        bOK = CDialogSkin::SetButtonBitmap(button.pButton, button.pszImage, button.bNoDisabledRow, false, c_pszCaller)
              && bOK;
    }
    bOK = CDialogSkin::ScrollArrowImagesExist(c_pszCaller) && bOK;
    return bOK;
}

// Needs the widgets and the page group, so it comes after InitCtrls. The connections are not made
// unique: a second call would run each slot twice per signal. The base class's own result is not
// looked at.
bool CPlayerSetDlg::ConnectSignals()
{
    CustomDialog::ConnectSignals();
    if (!IsBuilt() || m_pBtnGroupPages == nullptr) {
        return false;
    }
    // buttonClicked has overloads in Qt 5, so the one that carries the button must be picked by
    // type; On_ShowPage needs that pointer.
    connect(m_pBtnGroupPages, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &CPlayerSetDlg::On_ShowPage);
    connect(m_pBtnCapSaveFolder, &QAbstractButton::clicked, this, &CPlayerSetDlg::On_BrowserCapPicFolder);
    connect(m_pBtnResetCommon, &QAbstractButton::clicked, this, &CPlayerSetDlg::On_ResetCommon);
    connect(m_pBtnResetCapPic, &QAbstractButton::clicked, this, &CPlayerSetDlg::On_ResetCapPic);
    connect(m_pBtnResetHotKeys, &QAbstractButton::clicked, this, &CPlayerSetDlg::On_ResetHotKeys);
    connect(m_pComboConCapMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CPlayerSetDlg::On_ConCapModeChanged);
    for (const HotKeyRow& row : s_aHotKeyRows) {
        // All fields share one slot, which knows the sender by its first argument.
        connect(this->*row.pField, &CHotKeyEdit::Sig_NewHotKey, this, &CPlayerSetDlg::On_NewHotKey);
    }
    return true;
}

// ---- ReTranslateClientUI ---------------------------------------------------------------------

bool CPlayerSetDlg::ReTranslateClientUI(QWidget* pUnused)
{
    Q_UNUSED(pUnused);
    // The base class goes first; the dialog's own title is then written over whatever stands in
    // the title label.
    CustomDialog::ReTranslateUI(this);
    if (!IsBuilt() || m_pLabelTitle == nullptr) {
        return false;
    }
    // The same string serves as the font family for the captions, buttons and inputs below, so a
    // change of language changes their font too.
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    QString strText;
    CLanguageParser::FindString("IDS_PlaySetDlg_PlayerSetting", strText, QStringLiteral("Player Setting"));
    m_pLabelTitle->setText(strText);
    ReTranslatePageButtons(strFamily);
    ReTranslateCaptions(strFamily);
    ReTranslateInputs(strFamily);

    // The mode names are language texts, so the list is built anew, and that returns the choice to
    // the first entry. The unit word is then set from the position the list has now.
    FillConCapModes();
    On_ConCapModeChanged(m_pComboConCapMode->currentIndex() == 0 ? CON_CAP_BY_TIME : CON_CAP_BY_FRAME);
    // Key names are the toolkit's, in Arial whatever the language.
    for (const HotKeyRow& row : s_aHotKeyRows) {
        (this->*row.pField)->SetFontCfg(c_clrCaption, QStringLiteral("Arial"), 10, false);
    }
    return true;
}

// Page buttons carry their text below the image, the Restore and Browse buttons in the middle. The
// fonts and colours are passed in again together with each text.
void CPlayerSetDlg::ReTranslatePageButtons(const QString& strFamily)
{
    const struct
    {
        CSkinButton* pButton;
        const char* pszKey;
        const char* pszFallback;
    } aPages[] = {
        {m_pBtnCommonConfig, "IDS_PlaySetDlg_Basic", "General"},
        {m_pBtnCapPic, "IDS_Global_Capture", "Capture"},
        {m_pBtnHotKeys, "IDS_PlaySetDlg_HotKeys", "HotKey"},
    };
    const QColor clrNormal(88, 88, 88);
    const QColor clrActive(215, 148, 25);
    QString strText;
    for (const auto& page : aPages) {
        CLanguageParser::FindString(page.pszKey, strText, QLatin1String(page.pszFallback));
        page.pButton->SetToolTipText(strText);
        // Leaves the upper 36 pixels to the image. With the 64 by 64 button from SetupPageHead the
        // text gets a strip 64 wide and 28 high.
        const QRect rcText(0, 36, page.pButton->width(), page.pButton->height() - 36);
        page.pButton->SetBottomWndText(strText, rcText, QFont(strFamily, 10), clrNormal, clrActive, clrActive, clrNormal,
                                       Qt::AlignHCenter | Qt::AlignVCenter);
    }

    CLanguageParser::FindString("IDS_PlaySetDlg_ResetDefaultSetting", strText, QStringLiteral("Restore"));
    for (CSkinButton* pButton : {m_pBtnResetCommon, m_pBtnResetCapPic, m_pBtnResetHotKeys}) {
        // The three Restore buttons share one text, so it is looked up once before the loop.
        pButton->SetCenterWndText(strText, QFont(strFamily, 9), QColor(203, 182, 81), QColor(234, 226, 130),
                                  QColor(187, 160, 57), QColor(203, 182, 81));
    }
    const QColor clrBrowse(193, 196, 200);
    CLanguageParser::FindString("IDS_Global_Browse", strText, QStringLiteral("Browse"));
    // The same colour fills all four places, so the Browse text keeps its colour whatever state
    // the button is in.
    m_pBtnCapSaveFolder->SetCenterWndText(strText, QFont(strFamily, 8), clrBrowse, clrBrowse, clrBrowse, clrBrowse);
}

// Sets the fixed captions from the local table and the hot key captions from s_aHotKeyRows.
// bSection goes to SetFontCfg as its last argument and is true for the three group headings.
void CPlayerSetDlg::ReTranslateCaptions(const QString& strFamily)
{
    const struct
    {
        TextLabel* pLabel;
        const char* pszKey;
        const char* pszFallback;
        bool bSection;
    } aCaptions[] = {
        {m_pLabelTopMode, "IDS_MainWnd_TopDiaplay", "Top Display", true},
        {m_pLabelOutputType, "IDS_PlaySetDlg_OutputConfig_2", "Output Config", true},
        {m_pLabelSaveType, "IDS_PlaySetDlg_Format_2", "Format", false},
        {m_pLabelSaveFolder, "IDS_PlaySetDlg_SavePath", "Save Path", false},
        {m_pLabelConCapSet, "IDS_PlaySetDlg_ConCapConfig_2", "Continuous Capture Config", true},
        {m_pLabelConCapMode, "IDS_MainWnd_ConCapPicMode_2", "Mode", false},
        {m_pLabelConCapSpace, "IDS_PlaySetDlg_ConCapGap_2", "Gap", false},
        {m_pLabelConCapMaxNum, "IDS_PlaySetDlg_ConCapMaxNum_2", "Max Frame Number", false},
    };
    QString strText;
    for (const auto& caption : aCaptions) {
        caption.pLabel->SetFontCfg(c_clrCaption, strFamily, 12, caption.bSection);
        CLanguageParser::FindString(caption.pszKey, strText, QLatin1String(caption.pszFallback));
        caption.pLabel->setText(strText);
    }
    // The loop has just replaced the label's text, so the colon does not pile up: each run turns
    // "Top Display" into "Top Display :" once.
    m_pLabelTopMode->setText(m_pLabelTopMode->text() + QStringLiteral(" :"));
    // Only the font is set here; the word itself depends on the capture mode and comes from
    // On_ConCapModeChanged.
    m_pLabelConCapUnit->SetFontCfg(c_clrCaption, strFamily, 12, false);
    for (const HotKeyRow& row : s_aHotKeyRows) {
        TextLabel* pCaption = this->*row.pCaption;
        pCaption->SetFontCfg(c_clrCaption, strFamily, 12, false);
        CLanguageParser::FindString(row.pszKey, strText, QLatin1String(row.pszFallback));
        pCaption->setText(strText);
    }
}

// Radio buttons and check boxes share a table through their common base QAbstractButton. The
// second loop sets only fonts, as the contents of those controls come from the record, InitCtrls
// or FillConCapModes.
void CPlayerSetDlg::ReTranslateInputs(const QString& strFamily)
{
    const struct
    {
        QAbstractButton* pButton;
        const char* pszKey;
        const char* pszFallback;
    } aChoices[] = {
        {m_pRadioPlayTop, "IDS_MainWnd_PlayTop", "Play Top"},
        {m_pRadioNeverTop, "IDS_MainWnd_NeverTop", "Never Top"},
        {m_pRadioAlwaysTop, "IDS_MainWnd_AlwaysTop", "Always Top"},
        {m_pCheckExitSavePlaylistFiles, "IDS_PlaySetDlg_ExitSavePlaylistFiles", "Exit Save Playlist Files"},
        {m_pCheckExitSavePlayProgress, "IDS_PlaySetDlg_ExitSavePlayProgress", "Exit Save Play Progress"},
        {m_pCheckAutoShowGuide, "IDS_PlaySetDlg_AutoShowGuide", "Auto Show Guide"},
        {m_pCheckAutoAddSimilarFiles, "IDS_PlaySetDlg_AutoAddSimilarFiles", "Auto Add Similar Files"},
    };
    const QFont fontInput(strFamily, 10, QFont::Normal);
    QString strText;
    for (const auto& choice : aChoices) {
        CLanguageParser::FindString(choice.pszKey, strText, QLatin1String(choice.pszFallback));
        choice.pButton->setText(strText);
        choice.pButton->setFont(fontInput);
    }
    // The list type is spelled out because the pointers are of different classes, from which the
    // compiler could not deduce a common one.
    for (QWidget* pInput : std::initializer_list<QWidget*>{m_pEditCapSaveFolder, m_pBtnCapSaveFolder, m_pComboCapSaveType,
                                                            m_pComboConCapMode, m_pSpinConCapGap, m_pSpinConCapMaxNum}) {
        pInput->setFont(fontInput);
    }
}

// Called by InitCtrls for the first fill and by ReTranslateClientUI for a new language. By time
// must stay at position 0 and by frame at 1, as ShowCapPicSetting and On_Apply translate between
// position and mode by these numbers.
void CPlayerSetDlg::FillConCapModes()
{
    // Refilling shows the first item; the next SetPlayerSetting chooses again.
    m_pComboConCapMode->clear();
    QString strText;
    CLanguageParser::FindString("IDS_MainWnd_ConCapPicMode_ByTime", strText, QStringLiteral("By time"));
    m_pComboConCapMode->addItem(strText);
    CLanguageParser::FindString("IDS_MainWnd_ConCapPicMode_ByFrame", strText, QStringLiteral("By frame index"));
    m_pComboConCapMode->addItem(strText);
}
