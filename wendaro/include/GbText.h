// The outside libraries take 8-bit text in GB18030; every string handed to them goes through here.
#pragma once

#include "WendaroGlobal.h"

#include <QByteArray>
#include <QString>

class WENDARO_EXPORT CGbText
{
public:
    // The GB18030 bytes of a text (no terminator counted; QByteArray::constData is terminated).
    static QByteArray ToBytes(const QString& strText);
    // A text from GB18030 bytes; nLen -1 reads up to the terminator.
    static QString FromBytes(const char* pszBytes, int nLen = -1);
    static QString FromBytes(const QByteArray& baBytes);
};
