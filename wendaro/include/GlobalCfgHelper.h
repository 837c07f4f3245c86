// GlobalConfig.xml: the one settings file the player and the tools share (the interface language).
#pragma once

#include "WendaroGlobal.h"

#include <QString>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

// The GlobalSetting section.
struct GlobalCfg
{
    int nLanguage; // a LanguageType: 1 Simplified Chinese, 2 English
};

// The whole file; laid out as one int, so a caller may pass the address of its own language number.
struct AllGlobalConfig
{
    GlobalCfg stGlobalCfg;
};

class WENDARO_EXPORT GlobalCfgHelper
{
public:
    GlobalCfgHelper();
    ~GlobalCfgHelper();

    // Every Language element under every root child named GlobalSetting sets nLanguage, the last
    // one winning; a file without one leaves the record as it was. False, with the record
    // untouched, for an empty path, a null record, a file that cannot be read or parsed, one over
    // CWholeFile::kMaxConfigBytes, a document without a root element, or a path that is no
    // regular file (a named pipe is refused at once, never waited on).
    bool ReadConfigFile(QString strPath, AllGlobalConfig* pCfg);

    // Replaces the file, whole or not at all (CConfigFile::Replace: on a full disk the old file
    // stays and the result is false). An existing file that cannot be read or parsed, or is over the
    // size limit, is renamed to "<name>.bad" (or "<name>.bad.N") first rather than overwritten;
    // when that fails, so does the write. A path that is no regular file is refused.
    bool WriteConfigFile(QString strPath, AllGlobalConfig* pCfg);

    // A new element of pDoc named strName holding one text child; null for an empty name or a
    // null document. The caller links it into the document.
    tinyxml2::XMLElement* CreateTextNode(tinyxml2::XMLDocument* pDoc, QString strName, QString strText);
    tinyxml2::XMLElement* CreateTextNode(tinyxml2::XMLDocument* pDoc, QString strName, int nValue);

private:
    bool ReadNode_GlobalSetting(const tinyxml2::XMLElement* pElement, GlobalCfg* pCfg);
    bool WriteNode_GlobalSetting(tinyxml2::XMLElement* pElement, GlobalCfg* pCfg);
};
