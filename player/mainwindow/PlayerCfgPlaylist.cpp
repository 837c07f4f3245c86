// The PlaylistFiles element: one Item per saved entry, its secrets sealed.
#include "PlayerCfgHelper.h"

#include "AddressPassword.h"
#include "AddressText.h"
#include "ConfigFile.h"
#include "KeyProtect.h"
#include "PlayAreaRecords.h"
#include "PlayerCfgFields.h"

#include <QDebug>

namespace {

// ReadItem matches these names and the New...Node functions write them, so a changed spelling
// makes the values of existing files unreadable.
const char* const kItemName = "Item";
const char* const kFilePathName = "FilePath";
const char* const kDecryptKeyName = "DecryptKey";
const char* const kProtectedAttr = "Protected";
const char* const kPasswordAttr = "Password";

// The plain fields; FilePath and DecryptKey carry secrets and have their own readers.
const CfgField<PlaylistItemCfg> kItemFields[] = {
    IntField("MediaType", &PlaylistItemCfg::nMediaType, MEDIA_TYPE_NONE, MEDIA_TYPE_URL),
    BoolField("IsEncrypt", &PlaylistItemCfg::bIsEncrypt),
    IntField("TransmitMode", &PlaylistItemCfg::nTransmitMode, TRANSMIT_MODE_TCP, TRANSMIT_MODE_HTTP),
    IntField("Port", &PlaylistItemCfg::nPort, 0, 65535),
    IntField("FilePlayProgress", &PlaylistItemCfg::nFilePlayProgress, 0, INT_MAX),
};

// An entry as a log line may name it: without its password, whatever the address looks like,
// and without its user name.
QString LogName(const QString& strPath)
{
    // Split's output is used only when it reports success; otherwise the whole path goes to
    // Display, so a path without a password is still named.
    QString strWithout;
    QString strPassword;
    return CAddressText::Display(CAddressPassword::Split(strPath, strWithout, strPassword) ? strWithout : strPath);
}

} // namespace

// Appends to pVec without clearing it. A bad entry is skipped and the result is still true; false
// means only that an argument was null.
bool PlayerCfgHelper::ReadNode_PlaylistFiles(const tinyxml2::XMLElement* pElement, std::vector<PlaylistItemCfg>* pVec)
{
    if (pElement == nullptr || pVec == nullptr) {
        return false;
    }
    // One protector serves the whole list and is passed down by reference.
    CKeyProtect protect(m_strKeyFolder);
    for (const tinyxml2::XMLElement* pChild = pElement->FirstChildElement(); pChild != nullptr;
         pChild = pChild->NextSiblingElement()) {
        // The limit counts what pVec held before the call too: with 3 entries already in it, at
        // most kMaxSavedItems - 3 are added.
        if (pVec->size() >= static_cast<size_t>(kMaxSavedItems)) {
            qDebug() << "PlayerCfgHelper::ReadNode_PlaylistFiles() entries after the first" << kMaxSavedItems
                     << "dropped";
            break;
        }
        // A fresh record for each child, so that a field missing in one entry does not inherit the
        // value of the entry before it.
        PlaylistItemCfg item;
        if (std::strcmp(pChild->Name(), kItemName) == 0) {
            ReadItem(pChild, protect, &item);
        }
        // The path decides whether an entry counts. This drops an Item without a FilePath and also
        // a child of another name, which was never parsed.
        if (!item.strFilePath.isEmpty()) {
            pVec->push_back(item);
        }
    }
    return true;
}

// Stops with false at the first item that cannot be built; items inserted before it stay under
// pElement, so the element may then be partly filled. A secret that cannot be sealed is no such
// failure: the item is written without it.
bool PlayerCfgHelper::WriteNode_PlaylistFiles(tinyxml2::XMLElement* pElement, std::vector<PlaylistItemCfg>* pVec)
{
    if (pElement == nullptr || pVec == nullptr) {
        return false;
    }
    CKeyProtect protect(m_strKeyFolder);
    for (const PlaylistItemCfg& item : *pVec) {
        tinyxml2::XMLElement* pItem = pElement->GetDocument()->NewElement(kItemName);
        // The item is linked in only once it is complete. Until then the document owns its memory,
        // so nothing is deleted here on failure.
        if (pItem == nullptr || !WriteItem(pItem, protect, item)) {
            return false;
        }
        pElement->InsertEndChild(pItem);
    }
    return true;
}

void PlayerCfgHelper::ReadItem(const tinyxml2::XMLElement* pItem, CKeyProtect& protect, PlaylistItemCfg* pItemCfg)
{
    CfgFields::ReadBlock(pItem, kItemFields, pItemCfg);
    // The key's log line names the entry, so the path is read first wherever it stands.
    const tinyxml2::XMLElement* pKey = nullptr;
    for (const tinyxml2::XMLElement* pChild = pItem->FirstChildElement(); pChild != nullptr;
         pChild = pChild->NextSiblingElement()) {
        if (std::strcmp(pChild->Name(), kFilePathName) == 0) {
            ReadFilePath(pChild, protect, pItemCfg);
        } else if (std::strcmp(pChild->Name(), kDecryptKeyName) == 0) {
            // Only remembered here; if DecryptKey occurs twice, the last one counts.
            pKey = pChild;
        }
    }
    if (pKey != nullptr) {
        ReadDecryptKey(pKey, protect, pItemCfg);
    }
}

void PlayerCfgHelper::ReadFilePath(const tinyxml2::XMLElement* pPath, CKeyProtect& protect, PlaylistItemCfg* pItemCfg)
{
    // GetText gives null for an empty element, which fromUtf8 turns into an empty string;
    // ReadNode_PlaylistFiles then drops the entry.
    QString strPath = QString::fromUtf8(pPath->GetText());
    // Without the attribute the text is taken as the complete path. A password still standing in
    // it is split off and sealed by NewFilePathNode at the next write.
    const char* pszPassword = pPath->Attribute(kPasswordAttr);
    if (pszPassword != nullptr) {
        QByteArray baPassword;
        QString strJoined;
        // Both unsealing and joining must succeed. The result goes to strJoined first, so after a
        // failure strPath still holds the address without its password and the entry is kept.
        if (protect.Unprotect(QString::fromUtf8(pszPassword), baPassword)
            && CAddressPassword::Join(strPath, QString::fromUtf8(baPassword), strJoined)) {
            strPath = strJoined;
        } else {
            qDebug() << "PlayerCfgHelper::ReadNode_PlaylistFiles() CKeyProtect::Unprotect Fail: password of"
                     << LogName(strPath) << "dropped";
        }
    }
    pItemCfg->strFilePath = strPath;
}

void PlayerCfgHelper::ReadDecryptKey(const tinyxml2::XMLElement* pKey, CKeyProtect& protect, PlaylistItemCfg* pItemCfg)
{
    const QString strText = QString::fromUtf8(pKey->GetText());
    const char* pszProtected = pKey->Attribute(kProtectedAttr);
    // Text is unsealed only if it is not empty and its Protected value is not 0. An empty element,
    // which NewDecryptKeyNode writes for an entry without a key, therefore never reaches
    // Unprotect.
    if (pszProtected == nullptr || CConfigFile::LeadingInt(pszProtected) == 0 || strText.isEmpty()) {
        // An older file's key in clear; it is sealed at the next write.
        pItemCfg->strDecryptKey = strText;
        return;
    }
    QByteArray baKey;
    if (protect.Unprotect(strText, baKey)) {
        pItemCfg->strDecryptKey = QString::fromUtf8(baKey);
        return;
    }
    // Another user's or a damaged key: the user is asked again when the file is opened.
    qDebug() << "PlayerCfgHelper::ReadNode_PlaylistFiles() CKeyProtect::Unprotect Fail: key of"
             << LogName(pItemCfg->strFilePath) << "dropped";
    // The sealed text must not stand in for the key: it would be tried as one, and sealed a second
    // time at the next write.
    pItemCfg->strDecryptKey.clear();
}

bool PlayerCfgHelper::WriteItem(tinyxml2::XMLElement* pItem, CKeyProtect& protect, const PlaylistItemCfg& item)
{
    tinyxml2::XMLDocument* pDoc = pItem->GetDocument();
    // The array order is the order in the file. The plain names are repeated from kItemFields, so
    // a field renamed or added there must be changed here too, or it is read but never written.
    tinyxml2::XMLElement* const leaves[] = {
        CfgFields::NewIntNode(pDoc, "MediaType", item.nMediaType),
        NewFilePathNode(pDoc, protect, item.strFilePath),
        CfgFields::NewIntNode(pDoc, "IsEncrypt", item.bIsEncrypt ? 1 : 0),
        NewDecryptKeyNode(pDoc, protect, item),
        CfgFields::NewIntNode(pDoc, "TransmitMode", item.nTransmitMode),
        CfgFields::NewIntNode(pDoc, "Port", item.nPort),
        CfgFields::NewIntNode(pDoc, "FilePlayProgress", item.nFilePlayProgress),
    };
    for (tinyxml2::XMLElement* pLeaf : leaves) {
        // One missing leaf fails the whole item, and the caller then leaves it out of the tree.
        if (pLeaf == nullptr) {
            return false;
        }
        pItem->InsertEndChild(pLeaf);
    }
    return true;
}

tinyxml2::XMLElement* PlayerCfgHelper::NewFilePathNode(tinyxml2::XMLDocument* pDoc, CKeyProtect& protect,
                                                        const QString& strPath)
{
    QString strWithout;
    QString strPassword;
    // When Split takes nothing out, the path is written whole and without a Password attribute,
    // which is the form ReadFilePath takes as it stands.
    if (!CAddressPassword::Split(strPath, strWithout, strPassword)) {
        return CfgFields::NewTextNode(pDoc, kFilePathName, strPath);
    }
    tinyxml2::XMLElement* pPath = CfgFields::NewTextNode(pDoc, kFilePathName, strWithout);
    QString strProtected;
    // If sealing fails, the address is saved without its password, never with it in clear. The
    // save itself goes on.
    if (!protect.Protect(strPassword.toUtf8(), strProtected)) {
        qDebug() << "PlayerCfgHelper::WriteNode_PlaylistFiles() CKeyProtect::Protect Fail: password of"
                 << LogName(strPath) << "not written";
        return pPath;
    }
    if (pPath != nullptr) {
        // Written as Latin-1 but read back as UTF-8. The two agree for ASCII characters, so the
        // sealed text has to stay within them.
        pPath->SetAttribute(kPasswordAttr, strProtected.toLatin1().constData());
    }
    return pPath;
}

tinyxml2::XMLElement* PlayerCfgHelper::NewDecryptKeyNode(tinyxml2::XMLDocument* pDoc, CKeyProtect& protect,
                                                          const PlaylistItemCfg& item)
{
    // No key gives an empty element without the Protected mark; sealing an empty string would make
    // it look like a stored key.
    if (item.strDecryptKey.isEmpty()) {
        return CfgFields::NewTextNode(pDoc, kDecryptKeyName, QString());
    }
    QString strProtected;
    // The key is left out rather than written in clear, so the saved entry looks like one without
    // a key.
    if (!protect.Protect(item.strDecryptKey.toUtf8(), strProtected)) {
        qDebug() << "PlayerCfgHelper::WriteNode_PlaylistFiles() CKeyProtect::Protect Fail: key of"
                 << LogName(item.strFilePath) << "not written";
        return CfgFields::NewTextNode(pDoc, kDecryptKeyName, QString());
    }
    tinyxml2::XMLElement* pKey = CfgFields::NewTextNode(pDoc, kDecryptKeyName, strProtected);
    if (pKey != nullptr) {
        // This mark is what makes ReadDecryptKey unseal the text; without it the sealed text would
        // be taken as the key itself.
        pKey->SetAttribute(kProtectedAttr, 1);
    }
    return pKey;
}
