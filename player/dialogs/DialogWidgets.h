// Building a dialog's client widgets: each made once, named for its style sheet, failures reported.
#pragma once

#include <QLatin1String>
#include <QVBoxLayout>
#include <QWidget>

#include <new>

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
};
