/*
 * Serves interface texts by key from a table read out of an XML file in the program's Qt
 * resources. One shared parser is made on first use; LoadStringFile fills it, and FindString
 * searches it and falls back to the caller's default text. A lookup before the first load
 * therefore still gives a usable text, with false as the result.
 */
#include "LanguageParser.h"

#include "GbText.h"
#include "QtTranslations.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <new>

CLanguageParser* CLanguageParser::m_pInstance = nullptr;

CLanguageParser::CLanguageParser()
    : m_nLanguageType(LANGUAGE_TYPE_NONE)
{
}

CLanguageParser::~CLanguageParser() = default;

CLanguageParser* CLanguageParser::GetInstance()
{
    if (m_pInstance == nullptr) {
        m_pInstance = new (std::nothrow) CLanguageParser();
    }
    return m_pInstance;
}

// The next GetInstance makes an empty parser of type LANGUAGE_TYPE_NONE, so the texts have to be
// loaded again.
bool CLanguageParser::DeleteInstance()
{
    delete m_pInstance;
    m_pInstance = nullptr;
    return true;
}

bool CLanguageParser::LoadStringFile(int nLanguageType)
{
    if (nLanguageType == m_nLanguageType) {
        return true;
    }
    // A type other than simplified Chinese gets the English texts.
    const QString strPath = (nLanguageType == LANGUAGE_TYPE_CHINESE_SIMPLIFIED)
                                ? QStringLiteral(":/LanguageXML/Language_zh_chs.xml")
                                : QStringLiteral(":/LanguageXML/Language_en.xml");
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        qDebug() << "CLanguageParser::LoadStringFile() QFile::open Fail" << strPath << file.errorString();
        return false;
    }
    QDomDocument doc;
    QString strError;
    int nLine = 0;
    if (!doc.setContent(&file, false, &strError, &nLine)) {
        qDebug() << "CLanguageParser::LoadStringFile() QDomDocument::setContent Fail" << strPath
                 << "line" << nLine << strError;
        file.close();
        return false;
    }
    file.close();

    // The old items and type are replaced only after the new file has parsed, so a failed load
    // keeps the previous language working.
    m_vecStringItems.clear();
    for (QDomNode node = doc.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement()) {
            continue;
        }
        const QDomElement elem = node.toElement();
        m_vecStringItems.push_back(LanguageStringItem{elem.attribute(QStringLiteral("Key")), elem.text()});
    }
    m_nLanguageType = nLanguageType;
    // Qt's own dialogs and buttons speak the same language as ours.
    LoadQtTranslations(nLanguageType);
    return true;
}

bool CLanguageParser::FindString(const char* pszKey, QString& strOut, const QString& strDefaultText)
{
    CLanguageParser* pInstance = GetInstance();
    if (pInstance == nullptr) {
        return false;
    }
    return pInstance->FindSingleString(pszKey, strOut, strDefaultText);
}

bool CLanguageParser::FindSingleString(const char* pszKey, QString& strOut, const QString& strDefaultText)
{
    if (pszKey == nullptr || m_vecStringItems.empty()) {
        strOut = strDefaultText;
        return false;
    }
    // Keys arrive as 8-bit literals in the suite's 8-bit codec.
    const QString strKey = CGbText::FromBytes(pszKey);
    // The first match wins when a key occurs twice, and an empty text counts as found.
    for (const LanguageStringItem& item : m_vecStringItems) {
        if (item.strKey == strKey) {
            strOut = item.strText;
            return true;
        }
    }
    strOut = strDefaultText;
    return false;
}

int CLanguageParser::CurrentLanguageType()
{
    CLanguageParser* pInstance = GetInstance();
    return pInstance != nullptr ? pInstance->GetCurrentLanguageType() : LANGUAGE_TYPE_NONE;
}

int CLanguageParser::GetCurrentLanguageType()
{
    return m_nLanguageType;
}

// What comes back is a font family, not a language name; the message boxes pass it to their
// labels. It is the same with or without a parser.
QString CLanguageParser::CurrentLanguageTypeStr()
{
    CLanguageParser* pInstance = GetInstance();
    return pInstance != nullptr ? pInstance->GetCurrentLanguageTypeStr() : QStringLiteral("Arial");
}

QString CLanguageParser::GetCurrentLanguageTypeStr()
{
    return QStringLiteral("Arial");
}
