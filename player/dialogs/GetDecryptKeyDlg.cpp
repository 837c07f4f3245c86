/*
 * Asks for the key of each file in a map from path to key, with one row of name, password field
 * and "apply to all" button per path. SetFileKeyMap() stores the map and RebuildItems() makes the
 * rows from it; On_OK() checks the fields and writes them back to the map, and GetFileKeyMap()
 * hands that to the caller. The rows and the map are separate stores: typed text reaches the map
 * only through On_OK(). On closing, done() empties the fields but leaves the map, so the caller
 * can fetch it after exec().
 */
#include "GetDecryptKeyDlg.h"

#include "DialogSkin.h"
#include "GbText.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "PlayHelper.h"
#include "SkinButton.h"
#include "StyledWidgets.h"
#include "TextLabel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <new>

namespace {

const char* const c_pszCaller = "CGetDecryptKeyDlg";
const char* const c_pszLockImage = ":/Resources/playlist_clip_lock_3.png";
const char* const c_pszApplyAllImage = ":/Resources/btns_2.png";
const QColor c_clrRowText(122, 130, 136, 255);
const QColor c_clrButtonText(192, 196, 200, 255);
// Rows start at y = 25 and follow every 30 pixels: 25, 55, 85. The height the header gives for the
// opener, 30 n + 185, counts on the same 30, so the two must change together.
const int c_nRowPitch = 30;
const int c_nFirstRowY = 25;

// Overwrites the characters before the text lets go of them, so no copy of a key stays behind
// in memory this dialog owned.
void WipeText(QString& strText)
{
    // Writing to a shared QString detaches it first, so a fill would only blank a fresh copy and
    // leave the shared characters as they were. Such a string is therefore just released.
    if (!strText.isEmpty() && !strText.isDetached()) {
        strText.clear();   // another holder owns the shared characters
        return;
    }
    strText.fill(QChar(0));
    strText.clear();
}

void WipeField(QLineEdit* pEdit)
{
    if (pEdit == nullptr) {
        return;
    }
    // The text is taken before the field is cleared, as afterwards there would be nothing left to
    // overwrite. Clearing first also makes the field let go of characters it shares with strText.
    QString strText = pEdit->text();
    pEdit->clear();   // also drops the field's undo history
    WipeText(strText);
}

} // namespace

CGetDecryptKeyDlg::CGetDecryptKeyDlg(QWidget* parent)
    : CustomDialog(parent)
{
}

// The rows go first: RemoveItems() still needs the button group and the fields, and the scroll
// area would otherwise delete the row widgets while m_listItems points at them.
CGetDecryptKeyDlg::~CGetDecryptKeyDlg()
{
    RemoveItems();
    for (auto it = m_mapFileKey.begin(); it != m_mapFileKey.end(); ++it) {
        WipeText(it.value());
    }
    if (m_pMainLayout != nullptr) {
        m_pMainLayout->removeWidget(m_pScrollArea);
        m_pMainLayout->removeWidget(m_pWarningContainer);
    }
    delete m_pBtnGroupApplyAll;   // made without a parent
    delete m_pScrollArea;         // takes the items container and its rows
    delete m_pWarningContainer;   // takes the lock, the warning text and their layout
    delete m_pMainLayout;
}

// The widgets must exist before they are skinned, connected and given texts. With the map still
// empty, RebuildItems() returns at once and the rows come with SetFileKeyMap(); if the map was set
// earlier, they are made here.
bool CGetDecryptKeyDlg::Init()
{
    CustomDialog::SetupUI(this);
    SetupClientUI(m_pClientContainer);
    InitBkgs();
    ConnectSignals();
    CustomDialog::ReTranslateUI(this);
    ReTranslateClientUI(m_pClientContainer);
    if (m_pBtnApply != nullptr) {
        m_pBtnApply->hide();
    }
    RebuildItems();
    return true;
}

// Each part is made only while its member is null, so a repeated call adds nothing twice and
// continues after a failed allocation. The scroll area with the rows comes first and the fixed
// warning strip below it, in the order they are added to the main layout.
bool CGetDecryptKeyDlg::SetupClientUI(QWidget* parent)
{
    if (parent == nullptr) {
        return false;
    }
    if (m_pMainLayout == nullptr) {
        m_pMainLayout = new (std::nothrow) QVBoxLayout(parent);
        if (m_pMainLayout == nullptr) {
            return false;
        }
        m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    }
    if (m_pScrollArea == nullptr) {
        m_pScrollArea = new (std::nothrow) QScrollArea(parent);
        if (m_pScrollArea == nullptr) {
            return false;
        }
        // The style sheet below selects by this object name, so the two must stay the same.
        m_pScrollArea->setObjectName(QStringLiteral("m_pScrollArea"));
        m_pScrollArea->setStyleSheet(
            QStringLiteral("#m_pScrollArea{\n\tbackground: rgb(0, 28, 39);\n\tborder: 0px solid rgb(13, 34, 42);\n}"));
        m_pScrollArea->verticalScrollBar()->setStyleSheet(CDialogSkin::ScrollBarSheet());
        m_pScrollArea->horizontalScrollBar()->setStyleSheet(CDialogSkin::ScrollBarSheet());
        m_pMainLayout->addWidget(m_pScrollArea);
    }
    if (m_pItemsContainer == nullptr) {
        m_pItemsContainer = new (std::nothrow) QWidget(m_pScrollArea);
        if (m_pItemsContainer == nullptr) {
            return false;
        }
        m_pItemsContainer->setObjectName(QStringLiteral("m_pItemsContainer"));
        m_pItemsContainer->setStyleSheet(QStringLiteral("#m_pItemsContainer{background-color: rgb(0, 28, 39);}"));
        // The scroll area takes ownership of the container. It does not resize it, as
        // widgetResizable is off by default, so the size set in PlaceItems() decides when scroll
        // bars appear.
        m_pScrollArea->setWidget(m_pItemsContainer);
    }
    if (m_pWarningContainer == nullptr) {
        m_pWarningContainer = new (std::nothrow) QWidget(parent);
        if (m_pWarningContainer == nullptr) {
            return false;
        }
        m_pWarningContainer->setObjectName(QStringLiteral("m_pWarningContainer"));
        m_pWarningContainer->setStyleSheet(QStringLiteral(
            "#m_pWarningContainer{\n\tbackground: rgb(0, 28, 39);\n\tborder: 0px solid rgb(13, 34, 42);\n}"));
        m_pWarningContainer->setFixedHeight(55);
        m_pMainLayout->addWidget(m_pWarningContainer);
    }
    if (m_pWarningLayout == nullptr) {
        m_pWarningLayout = new (std::nothrow) QHBoxLayout(m_pWarningContainer);
        if (m_pWarningLayout == nullptr) {
            return false;
        }
        m_pWarningLayout->setContentsMargins(20, 3, 20, 3);
        m_pWarningLayout->setSpacing(20);
    }
    if (m_pLabelLock == nullptr) {
        m_pLabelLock = new (std::nothrow) QLabel(m_pWarningContainer);
        if (m_pLabelLock == nullptr) {
            return false;
        }
        const QPixmap pixLock(QString::fromLatin1(c_pszLockImage));
        // A missing image is only logged. A null pixmap measures 0 x 0, so the label then takes no
        // room and the setup goes on.
        if (pixLock.isNull()) {
            qDebug("%s::SetupClientUI() QPixmap load Fail path=%s", c_pszCaller, c_pszLockImage);
        }
        m_pLabelLock->setPixmap(pixLock);
        m_pLabelLock->setFixedSize(pixLock.size());
        m_pWarningLayout->addWidget(m_pLabelLock);
    }
    if (m_pLabelWarning == nullptr) {
        m_pLabelWarning = new (std::nothrow) TextLabel(m_pWarningContainer);
        if (m_pLabelWarning == nullptr) {
            return false;
        }
        m_pWarningLayout->addWidget(m_pLabelWarning);
    }
    if (m_pBtnGroupApplyAll == nullptr) {
        m_pBtnGroupApplyAll = new (std::nothrow) QButtonGroup();
        if (m_pBtnGroupApplyAll == nullptr) {
            return false;
        }
    }
    return true;
}

bool CGetDecryptKeyDlg::InitBkgs()
{
    const bool bOK = CustomDialog::InitBkgs();
    if (m_pBtnMinimize != nullptr) {
        m_pBtnMinimize->hide();
    }
    if (m_pBtnMaximize != nullptr) {
        m_pBtnMaximize->hide();
    }
    return bOK;
}

bool CGetDecryptKeyDlg::ConnectSignals()
{
    CustomDialog::ConnectSignals();
    if (m_pBtnGroupApplyAll == nullptr) {
        return false;
    }
    // Connected to the group and not to single buttons, so rows can be deleted and remade without
    // new connections. A second call would connect again and run the slot twice per click.
    connect(m_pBtnGroupApplyAll, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &CGetDecryptKeyDlg::On_BtnApplyAllPressed);
    return true;
}

bool CGetDecryptKeyDlg::ReTranslateClientUI(QWidget* parent)
{
    Q_UNUSED(parent);
    CustomDialog::ReTranslateUI(this);
    if (m_pLabelTitle != nullptr) {
        QString strTitle;
        CLanguageParser::FindString("IDS_MainWnd_SetSecret", strTitle, QStringLiteral("Set Secret"));
        m_pLabelTitle->setText(strTitle);
    }
    // The rows carry the font and the button text of the language, so they are made again with the
    // new ones.
    RebuildItems();
    return true;
}

// The paths decide which rows appear. Keys already in the map are not shown in the fields.
void CGetDecryptKeyDlg::SetFileKeyMap(const QMap<QString, QString>& map)
{
    m_mapFileKey = map;
    RebuildItems();
}

void CGetDecryptKeyDlg::GetFileKeyMap(QMap<QString, QString>& map)
{
    map = m_mapFileKey;
    // The caller holds the keys now; this copy is not kept.
    for (auto it = m_mapFileKey.begin(); it != m_mapFileKey.end(); ++it) {
        it.value().clear();
    }
}

void CGetDecryptKeyDlg::RemoveItems()
{
    // Fields are wiped before they are deleted, and buttons leave the group first. Deleting a
    // widget also takes it off the items container, which then does not free it again. The list
    // must be emptied afterwards, as its pointers are dead.
    for (DecryptKeyItem& item : m_listItems) {
        WipeField(item.pEditKey);
        if (m_pBtnGroupApplyAll != nullptr && item.pBtnApplyAll != nullptr) {
            m_pBtnGroupApplyAll->removeButton(item.pBtnApplyAll);
        }
        delete item.pLabelFileName;
        delete item.pEditKey;
        delete item.pBtnApplyAll;
    }
    m_listItems.clear();
}

// Rows are made anew (a language switch runs this too); what was typed stays with its path.
void CGetDecryptKeyDlg::RebuildItems()
{
    if (m_pItemsContainer == nullptr || m_pBtnGroupApplyAll == nullptr || m_mapFileKey.isEmpty()) {
        return;
    }
    // The typed text is collected before RemoveItems() wipes the fields. It is stored by path and
    // not by row number, so it finds its file again even when the map has changed.
    QMap<QString, QString> mapTyped;
    for (const DecryptKeyItem& item : m_listItems) {
        if (item.pEditKey != nullptr && !item.pEditKey->text().isEmpty()) {
            mapTyped.insert(item.strFilePath, item.pEditKey->text());
        }
    }
    RemoveItems();
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    for (auto it = m_mapFileKey.constBegin(); it != m_mapFileKey.constEnd(); ++it) {
        DecryptKeyItem item;
        item.strFilePath = it.key();
        item.pLabelFileName = new (std::nothrow) TextLabel(m_pItemsContainer);
        item.pEditKey = new (std::nothrow) QLineEditEx(m_pItemsContainer);
        item.pBtnApplyAll = new (std::nothrow) CSkinButton(m_pItemsContainer);
        if (item.pLabelFileName == nullptr || item.pEditKey == nullptr || item.pBtnApplyAll == nullptr) {
            m_listItems.append(item);   // freed with the rest by RemoveItems
            break;
        }
        item.pLabelFileName->SetFontCfg(c_clrRowText, strFamily, 12, false);
        item.pLabelFileName->SetElideMode(Qt::ElideMiddle);   // long names: "camera_…5-17.mp4"
        item.pEditKey->setEchoMode(QLineEdit::Password);
        item.pEditKey->setFont(QFont(strFamily, 12, 50, false));
        // For a path with nothing typed, value() gives an empty string and the field starts blank.
        item.pEditKey->setText(mapTyped.value(item.strFilePath));
        CDialogSkin::SetButtonBitmap(item.pBtnApplyAll, c_pszApplyAllImage, false, false, "CGetDecryptKeyDlg::RebuildItems()");
        m_pBtnGroupApplyAll->addButton(item.pBtnApplyAll);
        m_listItems.append(item);
    }
    for (auto it = mapTyped.begin(); it != mapTyped.end(); ++it) {
        WipeText(it.value());
    }
    PlaceItems(strFamily);
    ShowWarning(strFamily);
}

// Gives the rows their texts and places, with no layout involved. Returns false at a row that
// lacks a widget; the rows before it are already placed and shown.
bool CGetDecryptKeyDlg::PlaceItems(const QString& strFamily)
{
    QString strApplyAll;
    CLanguageParser::FindString("IDS_MainWnd_ApplyToAll", strApplyAll, QStringLiteral("Apply to all"));
    // Three rows make the container 130 high: the last starts at 85 and ends at 107, which leaves
    // 23 below it.
    m_pItemsContainer->resize(370, c_nRowPitch * m_listItems.size() + 40);
    for (int i = 0; i < m_listItems.size(); ++i) {
        const DecryptKeyItem& item = m_listItems.at(i);
        if (item.pLabelFileName == nullptr || item.pEditKey == nullptr || item.pBtnApplyAll == nullptr) {
            return false;
        }
        const int y = c_nRowPitch * i + c_nFirstRowY;
        const QString strName = CPlayHelper::GetFileNameFormPath(item.strFilePath);
        item.pLabelFileName->setText(strName);
        item.pLabelFileName->setToolTip(strName);
        item.pLabelFileName->setGeometry(20, y, 140, 22);
        item.pEditKey->setFocusPolicy(Qt::StrongFocus);
        item.pEditKey->setContextMenuPolicy(Qt::NoContextMenu);
        item.pEditKey->setGeometry(165, y, 130, 22);
        // Buttons take no focus, so Tab passes from one key field to the next.
        item.pBtnApplyAll->setFocusPolicy(Qt::NoFocus);
        item.pBtnApplyAll->SetCenterWndText(strApplyAll, QFont(strFamily, 8), c_clrButtonText, c_clrButtonText,
                                            c_clrButtonText, c_clrButtonText);
        item.pBtnApplyAll->move(305, y);
        // Children added to a parent that is already visible stay hidden until they are shown
        // explicitly.
        item.pLabelFileName->show();
        item.pEditKey->show();
        item.pBtnApplyAll->show();
    }
    // With one file there is nothing to apply the key to, so the button goes and the field takes
    // its place: from 165 to 365, still inside the container's 370.
    if (m_listItems.size() == 1) {
        m_listItems.first().pBtnApplyAll->hide();
        m_listItems.first().pEditKey->resize(200, 22);
    }
    if (!m_listItems.isEmpty()) {
        m_listItems.first().pEditKey->setFocus();
    }
    return true;
}

void CGetDecryptKeyDlg::ShowWarning(const QString& strFamily)
{
    if (m_pLabelWarning == nullptr) {
        return;
    }
    QString strWarning;
    CLanguageParser::FindString("IDS_MainWnd_GetDecryptKeyWarning", strWarning,
                                QStringLiteral("Please enter the correct key of the file. If the file failed to play, "
                                               "contact the provider of the video to get the correct key and try again."));
    m_pLabelWarning->SetFontCfg(c_clrRowText, strFamily, 12, false);
    m_pLabelWarning->setWordWrap(true);
    m_pLabelWarning->setText(strWarning);
}

int CGetDecryptKeyDlg::CheckKey(const QString& strKey)
{
    if (strKey.isEmpty()) {
        return 1;
    }
    // The engine receives the GB18030 bytes: a non-ASCII character takes two or four of them.
    QByteArray baKey = CGbText::ToBytes(strKey);
    // The limit counts bytes, not characters: 16 ASCII characters pass and 17 give 2, while nine
    // Chinese characters of two bytes each make 18 and give 2 as well.
    const int nBytes = baKey.size();
    // The converted bytes are a further copy of the key, so they are overwritten before the array
    // is freed.
    baKey.fill('\0');
    return nBytes > c_nMaxKeyBytes ? 2 : 0;
}

// Finds the row by its button and copies that row's text to every field, its own included. The key
// is not checked here; an empty or overlong one is copied too and found by On_OK().
bool CGetDecryptKeyDlg::On_BtnApplyAllPressed(QAbstractButton* pBtn)
{
    QString strKey;
    bool bFound = false;
    for (const DecryptKeyItem& item : m_listItems) {
        if (item.pBtnApplyAll == pBtn && item.pEditKey != nullptr) {
            strKey = item.pEditKey->text();
            bFound = true;
            break;
        }
    }
    if (!bFound) {
        return false;
    }
    for (const DecryptKeyItem& item : m_listItems) {
        if (item.pEditKey != nullptr) {
            item.pEditKey->setText(strKey);
        }
    }
    WipeText(strKey);
    return true;
}

bool CGetDecryptKeyDlg::On_OK()
{
    // Keys gather in a local map, so a row that fails leaves m_mapFileKey as it was. The check
    // stops at the first bad row, tells the user which rule it broke and returns without calling
    // the base handler.
    QMap<QString, QString> mapKeys;
    for (const DecryptKeyItem& item : m_listItems) {
        if (item.pEditKey == nullptr) {
            continue;
        }
        const QString strKey = item.pEditKey->text();
        const int nCheck = CheckKey(strKey);
        if (nCheck != 0) {
            QString strTitle, strText;
            CLanguageParser::FindString("IDS_Global_Information", strTitle, QStringLiteral("Information"));
            if (nCheck == 1) {
                CLanguageParser::FindString("IDS_MainWnd_KeyCannotBlank", strText, QStringLiteral("The key cannot be empty!"));
            } else {
                CLanguageParser::FindString("IDS_MainWnd_KeyTooLong", strText, QStringLiteral("The key length exceeds the limit!"));
            }
            for (auto it = mapKeys.begin(); it != mapKeys.end(); ++it) {
                WipeText(it.value());
            }
            CustomMessageBox::MsgBox(this, strTitle, strText, MSGBOX_TYPE_OK);
            return false;
        }
        mapKeys.insert(item.strFilePath, strKey);
    }
    // The old values are dropped before the new map replaces them. This has to happen before the
    // base On_OK(), since closing the dialog empties the fields.
    for (auto it = m_mapFileKey.begin(); it != m_mapFileKey.end(); ++it) {
        WipeText(it.value());
    }
    m_mapFileKey = mapKeys;
    return CustomDialog::On_OK();
}

bool CGetDecryptKeyDlg::On_Cancel()
{
    return CustomDialog::On_Cancel();
}

// Every way of closing (OK, Cancel, the exit button, Escape) comes through here.
void CGetDecryptKeyDlg::done(int nResult)
{
    // Only the text goes; the rows stay until they are rebuilt or the dialog is destroyed.
    for (DecryptKeyItem& item : m_listItems) {
        WipeField(item.pEditKey);
    }
    CustomDialog::done(nResult);
}
