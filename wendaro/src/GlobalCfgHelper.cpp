#include "GlobalCfgHelper.h"
#include "WholeFile.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <tinyxml2.h>

namespace {

const char* const kRootName = "Config";
const char* const kGlobalSettingName = "GlobalSetting";
const char* const kLanguageName = "Language";

// The leading decimal integer of a text, as atoi reads it: blanks, an optional sign, then digits up
// to the first other character; no digits give 0. Out-of-range values stop at the int limits.
int LeadingInt(const char* pszText)
{
    const char* p = pszText;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f') {
        ++p;
    }
    bool bNegative = false;
    if (*p == '+' || *p == '-') {
        bNegative = (*p == '-');
        ++p;
    }
    long long llValue = 0;
    while (*p >= '0' && *p <= '9') {
        llValue = llValue * 10 + (*p - '0');
        if (llValue > static_cast<long long>(INT_MAX) + 1) {
            llValue = static_cast<long long>(INT_MAX) + 1;
        }
        ++p;
    }
    if (bNegative) {
        llValue = -llValue;
    }
    if (llValue > INT_MAX) {
        return INT_MAX;
    }
    if (llValue < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(llValue);
}

enum ParseResult { PARSE_OK, PARSE_EMPTY, PARSE_BROKEN };

// Parses the bytes of a configuration file; a document without a root element is broken too.
ParseResult ParseConfig(const QByteArray& baData, tinyxml2::XMLDocument& doc)
{
    if (baData.trimmed().isEmpty()) {
        return PARSE_EMPTY;
    }
    const tinyxml2::XMLError eError = doc.Parse(baData.constData(), static_cast<size_t>(baData.size()));
    if (eError != tinyxml2::XML_SUCCESS) {
        qDebug() << "GlobalCfgHelper ParseConfig() tinyxml2::XMLDocument::Parse Fail error=" << doc.ErrorName()
                 << "line=" << doc.ErrorLineNum();
        return PARSE_BROKEN;
    }
    return doc.RootElement() != nullptr ? PARSE_OK : PARSE_BROKEN;
}

// Moves a configuration file that cannot be read or parsed out of the way, so the user's content
// survives. False when the path must not be written (not a regular file) or the move fails.
bool KeepAsideIfBroken(const QString& strPath)
{
    QByteArray baData;
    switch (CWholeFile::Read(strPath, CWholeFile::kMaxConfigBytes, &baData)) {
    case CWholeFile::READ_MISSING:
        return true;
    case CWholeFile::READ_NOT_REGULAR:
        qDebug() << "GlobalCfgHelper KeepAsideIfBroken() not a regular file" << strPath;
        return false;
    case CWholeFile::READ_OK: {
        tinyxml2::XMLDocument doc;
        if (ParseConfig(baData, doc) != PARSE_BROKEN) {
            return true;
        }
        break;
    }
    case CWholeFile::READ_TOO_LARGE:
    case CWholeFile::READ_FAILED:
        break; // the content may still matter to the user
    }
    for (int i = 0; i < 100; ++i) {
        const QString strAside = strPath + (i == 0 ? QStringLiteral(".bad") : QStringLiteral(".bad.%1").arg(i));
        if (QFileInfo::exists(strAside)) {
            continue;
        }
        if (QFile::rename(strPath, strAside)) {
            qDebug() << "GlobalCfgHelper KeepAsideIfBroken() unreadable configuration kept as" << strAside;
            return true;
        }
        qDebug() << "GlobalCfgHelper KeepAsideIfBroken() QFile::rename Fail" << strPath << "->" << strAside;
        return false;
    }
    qDebug() << "GlobalCfgHelper KeepAsideIfBroken() no free name beside" << strPath;
    return false;
}

} // namespace

GlobalCfgHelper::GlobalCfgHelper() = default;

GlobalCfgHelper::~GlobalCfgHelper() = default;

bool GlobalCfgHelper::ReadConfigFile(QString strPath, AllGlobalConfig* pCfg)
{
    if (strPath.isEmpty() || pCfg == nullptr) {
        return false;
    }
    strPath = QDir::toNativeSeparators(strPath);

    // Opened by its local 8-bit name, so non-ASCII paths work whatever the locale.
    QByteArray baData;
    if (CWholeFile::Read(strPath, CWholeFile::kMaxConfigBytes, &baData) != CWholeFile::READ_OK) {
        return false;
    }

    tinyxml2::XMLDocument doc;
    if (ParseConfig(baData, doc) != PARSE_OK) {
        return false;
    }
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
    // tinyxml2 prints a declaration's text between "<?" and "?>" as it stands: hence the blank.
    tinyxml2::XMLDeclaration* pDeclaration = doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\" ");
    tinyxml2::XMLElement* pRoot = doc.NewElement(kRootName);
    tinyxml2::XMLElement* pSetting = doc.NewElement(kGlobalSettingName);
    if (pDeclaration == nullptr || pRoot == nullptr || pSetting == nullptr) {
        return false;
    }
    doc.InsertEndChild(pDeclaration);
    doc.InsertEndChild(pRoot);
    pRoot->InsertEndChild(pSetting);
    if (!WriteNode_GlobalSetting(pSetting, &pCfg->stGlobalCfg)) {
        return false;
    }

    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    QByteArray baText(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
    baText.replace("\r\n", "\n");
    baText.replace("\n", "\r\n");

    if (!KeepAsideIfBroken(strPath)) {
        return false;
    }
    return CWholeFile::Write(strPath, baText, "GlobalCfgHelper::WriteConfigFile()");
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
    for (const tinyxml2::XMLElement* pLanguage = pElement->FirstChildElement(kLanguageName); pLanguage != nullptr;
         pLanguage = pLanguage->NextSiblingElement(kLanguageName)) {
        // An element without text leaves the number as it was.
        const char* pszText = pLanguage->GetText();
        if (pszText != nullptr) {
            pCfg->nLanguage = LeadingInt(pszText);
        }
    }
    return true;
}

bool GlobalCfgHelper::WriteNode_GlobalSetting(tinyxml2::XMLElement* pElement, GlobalCfg* pCfg)
{
    if (pElement == nullptr || pCfg == nullptr) {
        return false;
    }
    tinyxml2::XMLElement* pLanguage = CreateTextNode(pElement->GetDocument(), QStringLiteral("Language"), pCfg->nLanguage);
    if (pLanguage == nullptr) {
        return false;
    }
    pElement->InsertEndChild(pLanguage);
    return true;
}
