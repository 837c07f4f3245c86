// Building a dialog's client widgets: each made once, named for its style sheet, failures reported.
#pragma once

#include <QColor>
#include <QLatin1String>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <cstddef>
#include <new>

class TextLabel;

class CDialogWidgets
{
public:
    // Makes pWidget under pParent unless it already exists; false only when it cannot be made.
    template <class TWidget>
    static bool Create(TWidget*& pWidget, QWidget* pParent, const char* pszName)
    {
        if (pWidget != nullptr) {
            return true;
        }
        pWidget = new (std::nothrow) TWidget(pParent);
        if (pWidget == nullptr) {
            return false;
        }
        pWidget->setObjectName(QLatin1String(pszName));
        return true;
    }

    // The client area's outer column: no spacing and no margins, so the skin's edges meet the frame.
    static bool CreateClientColumn(QVBoxLayout*& pLayout, QWidget* pParent)
    {
        if (pLayout != nullptr) {
            return true;
        }
        pLayout = new (std::nothrow) QVBoxLayout(pParent);
        if (pLayout == nullptr) {
            return false;
        }
        pLayout->setObjectName(QStringLiteral("verticalLayout"));
        pLayout->setSpacing(0);
        pLayout->setContentsMargins(0, 0, 0, 0);
        return true;
    }

    // A caption looked up by its key, beside the label showing its value.
    struct CaptionRow
    {
        TextLabel* pCaption;
        TextLabel* pValue;
        const char* pszKey;
        const char* pszFallback;
    };
    // Sets each row's caption text, and caption and value in clrText at 12 px in strFamily; false
    // when a label is missing.
    static bool TranslateCaptionRows(const CaptionRow* pRows, size_t nRows, const QColor& clrText,
                                     const QString& strFamily);
};
