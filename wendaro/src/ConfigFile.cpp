/*
 * Parses and prints the XML text of configuration files and replaces such a file without
 * overwriting content that could not be read. Files are read through CWholeFile under its size
 * limit. Replace first has KeepAsideIfBroken look at the file in place, which judges it with Parse
 * and renames a broken one, and writes only when that step returned true.
 */
#include "ConfigFile.h"
#include "WholeFile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <tinyxml2.h>

// The number the text starts with: "12abc" gives 12, a text without leading digits 0. pszText must
// not be null.
int CConfigFile::LeadingInt(const char* pszText)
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
        // Held at INT_MAX + 1, so a long run of digits cannot overflow, yet "-2147483648" still
        // gives INT_MIN and "2147483648" gives INT_MAX.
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

CConfigFile::ParseResult CConfigFile::Parse(const QByteArray& baData, tinyxml2::XMLDocument& doc, const char* pszOwner)
{
    // Blank content is told apart from broken content, which KeepAsideIfBroken moves away;
    // tinyxml2 would report both as errors.
    if (baData.trimmed().isEmpty()) {
        return PARSE_EMPTY;
    }
    const tinyxml2::XMLError eError = doc.Parse(baData.constData(), static_cast<size_t>(baData.size()));
    if (eError != tinyxml2::XML_SUCCESS) {
        qDebug() << pszOwner << "tinyxml2::XMLDocument::Parse Fail error=" << doc.ErrorName()
                 << "line=" << doc.ErrorLineNum();
        return PARSE_BROKEN;
    }
    // A text holding nothing but a comment parses without error, yet has no root and counts as
    // broken.
    return doc.RootElement() != nullptr ? PARSE_OK : PARSE_BROKEN;
}

tinyxml2::XMLElement* CConfigFile::NewDocument(tinyxml2::XMLDocument& doc, const char* pszRoot)
{
    // tinyxml2 prints a declaration's text between "<?" and "?>" as it stands: hence the blank.
    tinyxml2::XMLDeclaration* pDeclaration = doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\" ");
    tinyxml2::XMLElement* pRoot = doc.NewElement(pszRoot);
    if (pDeclaration == nullptr || pRoot == nullptr) {
        return nullptr;
    }
    doc.InsertEndChild(pDeclaration);
    doc.InsertEndChild(pRoot);
    return pRoot;
}

QByteArray CConfigFile::Print(const tinyxml2::XMLDocument& doc)
{
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // CStrSize() counts the closing null byte, which must not get into the file.
    QByteArray baText(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
    // Back to "\n" first, or an existing "\r\n" would turn into "\r\r\n".
    baText.replace("\r\n", "\n");
    baText.replace("\n", "\r\n");
    return baText;
}

bool CConfigFile::Read(const QString& strPath, QByteArray* pData)
{
    return CWholeFile::Read(strPath, CWholeFile::kMaxConfigBytes, pData) == CWholeFile::READ_OK;
}

// True when strPath may be written: it is missing, blank or well-formed, or its content now has
// another name.
bool CConfigFile::KeepAsideIfBroken(const QString& strPath, const char* pszOwner)
{
    QByteArray baData;
    switch (CWholeFile::Read(strPath, CWholeFile::kMaxConfigBytes, &baData)) {
    case CWholeFile::READ_MISSING:
        return true;
    case CWholeFile::READ_NOT_REGULAR:
        qDebug() << pszOwner << "not a regular file" << strPath;
        return false;
    case CWholeFile::READ_OK: {
        tinyxml2::XMLDocument doc;
        if (Parse(baData, doc, pszOwner) != PARSE_BROKEN) {
            return true;
        }
        break;
    }
    case CWholeFile::READ_TOO_LARGE:
    case CWholeFile::READ_FAILED:
        break; // unreadable: the content may still matter to the user
    }
    // Tries .bad, then .bad.1 to .bad.99, and takes the first free name; a failed rename ends the
    // search.
    for (int i = 0; i < 100; ++i) {
        const QString strAside = strPath + (i == 0 ? QStringLiteral(".bad") : QStringLiteral(".bad.%1").arg(i));
        if (QFileInfo::exists(strAside)) {
            continue;
        }
        if (QFile::rename(strPath, strAside)) {
            qDebug() << pszOwner << "unreadable configuration kept as" << strAside;
            return true;
        }
        qDebug() << pszOwner << "QFile::rename Fail" << strPath << "->" << strAside;
        return false;
    }
    qDebug() << pszOwner << "no free name beside" << strPath;
    return false;
}

bool CConfigFile::Replace(const QString& strPath, const QByteArray& baText, const char* pszOwner)
{
    return KeepAsideIfBroken(strPath, pszOwner) && CWholeFile::Write(strPath, baText, pszOwner);
}
