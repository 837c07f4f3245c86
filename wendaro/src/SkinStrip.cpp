/*
 * Loads an image of stacked button states and copies each row into its own pixmap; a row the
 * caller declares absent stays a null pixmap.
 */
#include "SkinStrip.h"

#include <QDebug>

bool CutSkinStrip(const char* pszWho, const QString& strPath, bool bNoDisabledRow, bool bNoHoverRow,
                  SkinStripRows& rows)
{
    rows = SkinStripRows();
    const int nRows = 4 - (bNoDisabledRow ? 1 : 0) - (bNoHoverRow ? 1 : 0);
    QPixmap pixStrip;
    if (!pixStrip.load(strPath)) {
        qDebug("%s QPixmap::load Fail path=%s", pszWho, qUtf8Printable(strPath));
        return false;
    }
    // Integer division: 43 pixels over 4 rows gives 10, and the 3 lines left at the bottom go
    // unused.
    const int nRowHeight = pixStrip.height() / nRows;
    if (nRowHeight <= 0) {
        qDebug("%s QPixmap::load Fail path=%s, height=%d below %d rows", pszWho,
               qUtf8Printable(strPath), pixStrip.height(), nRows);
        return false;
    }
    // -1 marks a row the strip lacks. The rows below it move up: without hover, pressed is row 1
    // and disabled row 2.
    const int nHover = bNoHoverRow ? -1 : 1;
    const int nPressed = bNoHoverRow ? 1 : 2;
    const int nDisabled = bNoDisabledRow ? -1 : nPressed + 1;
    const int nWidth = pixStrip.width();
    rows.pixNormal = pixStrip.copy(0, 0, nWidth, nRowHeight);
    if (nHover >= 0) {
        rows.pixHover = pixStrip.copy(0, nRowHeight * nHover, nWidth, nRowHeight);
    }
    rows.pixPressed = pixStrip.copy(0, nRowHeight * nPressed, nWidth, nRowHeight);
    if (nDisabled >= 0) {
        rows.pixDisabled = pixStrip.copy(0, nRowHeight * nDisabled, nWidth, nRowHeight);
    }
    rows.nWidth = nWidth;
    rows.nRowHeight = nRowHeight;
    return true;
}
