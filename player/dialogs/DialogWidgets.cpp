/*
 * Looks up and styles the caption and value labels of a dialog's rows, in order.
 */
#include "DialogWidgets.h"

#include "LanguageParser.h"
#include "TextLabel.h"

bool CDialogWidgets::TranslateCaptionRows(const CaptionRow* pRows, size_t nRows, const QColor& clrText,
                                          const QString& strFamily)
{
    QString strText;
    for (size_t i = 0; i < nRows; ++i) {
        const CaptionRow& row = pRows[i];
        // Stops at the first row with a missing label; the rows before it stay translated, the
        // later ones are untouched.
        if (row.pCaption == nullptr || row.pValue == nullptr) {
            return false;
        }
        CLanguageParser::FindString(row.pszKey, strText, QLatin1String(row.pszFallback));
        row.pCaption->setText(strText);
        row.pCaption->SetFontCfg(clrText, strFamily, 12, false);
        row.pValue->SetFontCfg(clrText, strFamily, 12, false);
    }
    return true;
}
