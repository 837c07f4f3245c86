/*
 * Loads and saves the global settings as a small XML tree: a Config root, GlobalSetting below it
 * and Language as a text element. CConfigFile does the file access, parsing and printing, while
 * this class maps elements to the fields of AllGlobalConfig. Reading changes just the fields found
 * in the file, so defaults set by the caller beforehand survive.
 */
#include "GlobalCfgHelper.h"

#include "ConfigFile.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>

#include <tinyxml2.h>

namespace {

const char* const kRootName = "Config";
const char* const kGlobalSettingName = "GlobalSetting";
const char* const kLanguageName = "Language";

} // namespace

GlobalCfgHelper::GlobalCfgHelper() = default;

GlobalCfgHelper::~GlobalCfgHelper() = default;

bool GlobalCfgHelper::ReadConfigFile(QString strPath, AllGlobalConfig* pCfg)
{
    if (strPath.isEmpty() || pCfg == nullptr) {
        return false;
    }
    strPath = QDir::toNativeSeparators(strPath);

    QByteArray baData;
    if (!CConfigFile::Read(strPath, &baData)) {
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (CConfigFile::Parse(baData, doc, "GlobalCfgHelper::ReadConfigFile()") != CConfigFile::PARSE_OK) {
        return false;
    }
    // PARSE_OK has to imply a root element, since pRoot is used at once. With no GlobalSetting
    // below it the loop does nothing, the config stays untouched and the result is still true.
    const tinyxml2::XMLElement* pRoot = doc.RootElement();
    for (const tinyxml2::XMLElement* pSetting = pRoot->FirstChildElement(kGlobalSettingName); pSetting != nullptr;
         pSetting = pSetting->NextSiblingElement(kGlobalSettingName)) {
        ReadNode_GlobalSetting(pSetting, &pCfg->stGlobalCfg);
    }
    return true;
}

bool GlobalCfgHelper::WriteConfigFile(QString strPath, AllGlobalConfig* pCfg)
{
    if (strPath.isEmpty() || pCfg == nullptr) {
        return false;
    }
    strPath = QDir::toNativeSeparators(strPath);

    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* pRoot = CConfigFile::NewDocument(doc, kRootName);
    // Nodes come from the document and are freed with it, so the early returns leave nothing to
    // delete.
    tinyxml2::XMLElement* pSetting = doc.NewElement(kGlobalSettingName);
    if (pRoot == nullptr || pSetting == nullptr) {
        return false;
    }
    pRoot->InsertEndChild(pSetting);
    if (!WriteNode_GlobalSetting(pSetting, &pCfg->stGlobalCfg)) {
        return false;
    }

    // Reached only with a complete tree, so a failure while building it leaves the file on disk
    // alone.
    return CConfigFile::Replace(strPath, CConfigFile::Print(doc), "GlobalCfgHelper::WriteConfigFile()");
}

tinyxml2::XMLElement* GlobalCfgHelper::CreateTextNode(tinyxml2::XMLDocument* pDoc, QString strName, QString strText)
{
    if (pDoc == nullptr || strName.isEmpty()) {
        return nullptr;
    }
    // The file is declared UTF-8, so names and texts go in as UTF-8.
    tinyxml2::XMLElement* pElement = pDoc->NewElement(strName.toUtf8().constData());
    tinyxml2::XMLText* pText = pDoc->NewText(strText.toUtf8().constData());
    if (pElement == nullptr || pText == nullptr) {
        return nullptr;
    }
    pElement->InsertEndChild(pText);
    return pElement;
}

tinyxml2::XMLElement* GlobalCfgHelper::CreateTextNode(tinyxml2::XMLDocument* pDoc, QString strName, int nValue)
{
    return CreateTextNode(pDoc, strName, QString::asprintf("%d", nValue));
}

bool GlobalCfgHelper::ReadNode_GlobalSetting(const tinyxml2::XMLElement* pElement, GlobalCfg* pCfg)
{
    if (pElement == nullptr || pCfg == nullptr) {
        return false;
    }
    // With several Language elements the last one that has text wins.
    for (const tinyxml2::XMLElement* pLanguage = pElement->FirstChildElement(kLanguageName); pLanguage != nullptr;
         pLanguage = pLanguage->NextSiblingElement(kLanguageName)) {
        // An element without text leaves the number as it was.
        const char* pszText = pLanguage->GetText();
        if (pszText != nullptr) {
            pCfg->nLanguage = CConfigFile::LeadingInt(pszText);
        }
    }
    return true;
}

bool GlobalCfgHelper::WriteNode_GlobalSetting(tinyxml2::XMLElement* pElement, GlobalCfg* pCfg)
{
    if (pElement == nullptr || pCfg == nullptr) {
        return false;
    }
    // The new element must come from the document that owns pElement, because tinyxml2 refuses to
    // insert a node of another document.
    tinyxml2::XMLElement* pLanguage = CreateTextNode(pElement->GetDocument(), QStringLiteral("Language"), pCfg->nLanguage);
    if (pLanguage == nullptr) {
        return false;
    }
    pElement->InsertEndChild(pLanguage);
    return true;
}
