#include "DialogSkin.h"

#include "SkinButton.h"

#include <QDebug>
#include <QFile>

bool CDialogSkin::Exists(const char* pszPath, const char* pszCaller)
{
    if (QFile::exists(QLatin1String(pszPath))) {
        return true;
    }
    qDebug("%s QFile::exists Fail path=%s", pszCaller, pszPath);
    return false;
}

bool CDialogSkin::SetButtonBitmap(CSkinButton* pButton, const char* pszPath, bool bNoDisabledRow, bool bNoHoverRow,
                                  const char* pszCaller)
{
    if (pButton == nullptr) {
        return false;
    }
    if (pButton->SetBitmap(QLatin1String(pszPath), bNoDisabledRow, bNoHoverRow)) {
        return true;
    }
    qDebug("%s CSkinButton::SetBitmap Fail path=%s", pszCaller, pszPath);
    return false;
}
