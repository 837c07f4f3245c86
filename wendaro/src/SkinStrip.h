// Cutting a vertical strip of state rows, shared by the skinned buttons.
#pragma once

#include <QPixmap>
#include <QString>

struct SkinStripRows
{
    QPixmap pixNormal;
    QPixmap pixHover;
    QPixmap pixPressed;
    QPixmap pixDisabled;
    int nWidth = 0;
    int nRowHeight = 0;
};

// Rows from the top: normal, hover unless bNoHoverRow, pressed, disabled unless bNoDisabledRow.
// False when the image cannot be loaded or is lower than its row count; pszWho names the caller
// in the log line.
bool CutSkinStrip(const char* pszWho, const QString& strPath, bool bNoDisabledRow, bool bNoHoverRow,
                  SkinStripRows& rows);
