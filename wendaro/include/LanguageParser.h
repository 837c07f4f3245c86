// The process-wide table of user-interface texts, loaded from the host program's language file.
#pragma once

#include "WendaroGlobal.h"

#include <QString>
#include <vector>

enum LanguageType
{
    LANGUAGE_TYPE_NONE = 0,
    LANGUAGE_TYPE_CHINESE_SIMPLIFIED = 1,
    LANGUAGE_TYPE_ENGLISH = 2
};

struct LanguageStringItem
{
    QString strKey;
    QString strText;
};

class WENDARO_EXPORT CLanguageParser
{
public:
    // The single instance, created empty (type 0) on first use; null only when it cannot be made.
    static CLanguageParser* GetInstance();
    static bool DeleteInstance();

    // Loads ":/LanguageXML/Language_zh_chs.xml" for 1, ":/LanguageXML/Language_en.xml" for any
    // other number, from the running program's resources. The same type again reads nothing.
    // On failure the table loaded before stays in use.
    bool LoadStringFile(int nLanguageType);

    // out = the text of the first entry whose key matches exactly; else out = defaultText.
    static bool FindString(const char* pszKey, QString& strOut, const QString& strDefaultText);
    bool FindSingleString(const char* pszKey, QString& strOut, const QString& strDefaultText);

    static int CurrentLanguageType();
    int GetCurrentLanguageType();

    // The interface font family for the current language.
    static QString CurrentLanguageTypeStr();
    QString GetCurrentLanguageTypeStr();

private:
    CLanguageParser();
    ~CLanguageParser();
    CLanguageParser(const CLanguageParser&) = delete;
    CLanguageParser& operator=(const CLanguageParser&) = delete;

    int m_nLanguageType;
    std::vector<LanguageStringItem> m_vecStringItems;
    static CLanguageParser* m_pInstance;
};
