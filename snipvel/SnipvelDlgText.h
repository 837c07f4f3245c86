// What the clip window's two source files share: colours, texts and layout helpers.
#pragma once

#include "LanguageParser.h"
#include "SkinButton.h"

#include <QColor>
#include <QFont>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QString>
#include <QWidget>

namespace {

// Gives the window's sources one way to look up texts, style button captions and size or space
// widgets. Text feeds SetButtonText, which takes its font from ButtonFont. The unnamed namespace
// gives each source file that includes this its own copy, so names don't clash at link time.
const int c_nMaxSize = 16777215;
const QColor c_clrGrey(193, 196, 200);
const QColor c_clrWhite(255, 255, 255);
const QColor c_clrCaption(152, 158, 160);

// strDefault is handed to the lookup as the fallback for pszKey.
inline QString Text(const char* pszKey, const QString& strDefault)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, strDefault);
    return strText;
}

// The family follows the current language at the time of the call, so captions must be set again
// after a language change.
inline QFont ButtonFont(int nSize)
{
    return QFont(CLanguageParser::CurrentLanguageTypeStr(), nSize, QFont::Normal, false);
}

// Passing one colour four times keeps the caption's colour the same in all four roles.
inline void SetButtonText(CSkinButton* pButton, const QString& strText, int nSize, const QColor& clr)
{
    pButton->SetCenterWndText(strText, ButtonFont(nSize), clr, clr, clr, clr);
}

// The layout that receives the spacer through addItem owns and deletes it.
inline QSpacerItem* HSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

inline QSpacerItem* VSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// Equal minimum and maximum stop a layout from stretching or shrinking the widget; its width stays
// free.
inline void FixHeight(QWidget* pWidget, int nHeight)
{
    pWidget->setMinimumHeight(nHeight);
    pWidget->setMaximumHeight(nHeight);
}

inline void FixWidth(QWidget* pWidget, int nWidth)
{
    pWidget->setMinimumWidth(nWidth);
    pWidget->setMaximumWidth(nWidth);
}

struct CutResultText
{
    const char* pszKey;
    const char* pszDefault;
};

// Rows stand in CutResult order: value 3, CUT_RESULT_WRITE_FILE_FAIL, matches "Fail to write
// file!". Keep both in step.
const CutResultText c_aCutResultTexts[] = {
    {"IDS_SnipvelDlg_CreateFileFail", "Fail to cut the file!"},
    {"IDS_SnipvelDlg_AllocMemFail", "Fail to request memory!"},
    {"IDS_SnipvelDlg_ReadFileFail", "Fail to read file!"},
    {"IDS_SnipvelDlg_WriteFileFail", "Fail to write file!"},
    {"IDS_SnipvelDlg_CutSucc", "Cutting succeeded!"},
    {"IDS_SnipvelDlg_CutFail", "Cutting failed!"},
};

} // namespace
