// What the suite's XML configuration files share: how a number is read, how a document is printed,
// and how a file is replaced: whole or not at all, with a file that cannot be parsed kept aside for
// its owner rather than overwritten.
#pragma once

#include "WendaroGlobal.h"

#include <QByteArray>
#include <QString>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

class WENDARO_EXPORT CConfigFile
{
public:
    enum ParseResult { PARSE_OK, PARSE_EMPTY, PARSE_BROKEN };

    // The leading decimal integer of a text, as atoi reads it: blanks, an optional sign, then digits
    // up to the first other character; no digits give 0. Out-of-range values stop at the int limits.
    static int LeadingInt(const char* pszText);

    // Parses the bytes of a configuration file; blanks only are empty, a document without a root
    // element is broken. pszOwner names the caller in the log line.
    static ParseResult Parse(const QByteArray& baData, tinyxml2::XMLDocument& doc, const char* pszOwner);

    // Starts an empty document: the UTF-8 declaration, then the root element pszRoot, which is
    // returned; nullptr when tinyxml2 could not make them.
    static tinyxml2::XMLElement* NewDocument(tinyxml2::XMLDocument& doc, const char* pszRoot);

    // The document as tinyxml2 prints it, with CR LF line ends.
    static QByteArray Print(const tinyxml2::XMLDocument& doc);

    // The whole file, if it is a regular file of at most CWholeFile::kMaxConfigBytes that can be
    // read; a named pipe or other special file is refused at once, never waited on.
    static bool Read(const QString& strPath, QByteArray* pData);

    // An existing file that cannot be read (a read error, over the size limit) or parsed is renamed
    // to "<name>.bad" (or "<name>.bad.N", the first free one). False when such a file could not be
    // moved, or when the path is no regular file (a named pipe, a folder), which is never replaced.
    static bool KeepAsideIfBroken(const QString& strPath, const char* pszOwner);

    // Replaces the file with baText through a temporary file that takes the name only when every
    // write, the flush and the sync to disk succeeded (CWholeFile::Write): on a full disk the old
    // file stays and the result is false. A broken file in the way is kept aside first, and when
    // that fails nothing is written.
    static bool Replace(const QString& strPath, const QByteArray& baText, const char* pszOwner);
};
