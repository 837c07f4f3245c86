// What the merge window's two source files share: column numbers, status pictures, texts.
#pragma once

#include "LanguageParser.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace {

const char* const PIC_WAITING = ":/Resources/combine_waiting.png";
const char* const PIC_ERROR = ":/Resources/combine_error.png";
const char* const PIC_WORKING = ":/Resources/combine_working.png";
const char* const PIC_COMPLETE = ":/Resources/combine_complete.png";

const int COLUMN_STATUS = 0;
const int COLUMN_NAME = 1;
const int COLUMN_TIME = 2;
const int COLUMN_SIZE = 3;

// The skin's accent (the normal state of tools/skin's accent), for what Qt paints itself: the
// table's selected rows.
const QColor SKIN_ACCENT(0, 112, 140);

inline QString Text(const char* pszKey, const QString& strDefault)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, strDefault);
    return strText;
}

inline QFont CaptionFont()
{
    return QFont(CLanguageParser::CurrentLanguageTypeStr(), 10);
}

} // namespace
