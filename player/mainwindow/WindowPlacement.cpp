/*
 * Finds a window's usable screen area and fits a wanted size into it, computing first from (0, 0)
 * and then shifting to the area's corner.
 */
#include "WindowPlacement.h"

#include "ScreenOfWidget.h"

QRect CWindowPlacement::AvailableArea(QWidget* pWnd)
{
    const QScreen* pScreen = ScreenOfWidget(pWnd);
    return pScreen ? pScreen->availableGeometry() : QRect();
}

bool CWindowPlacement::NeedsWholeArea(QSize sizeWanted, const QRect& rcArea)
{
    return sizeWanted.width() >= rcArea.width() && sizeWanted.height() >= rcArea.height();
}

QRect CWindowPlacement::PlaceInArea(QSize sizeWanted, const QRect& rcArea)
{
    const int W = sizeWanted.width(), H = sizeWanted.height();
    const int nAreaW = rcArea.width(), nAreaH = rcArea.height();
    // Also keeps zero out of the divisions below.
    if (W <= 0 || H <= 0 || NeedsWholeArea(sizeWanted, rcArea))
        return rcArea;
    QRect rc;
    if (W < nAreaW && H < nAreaH) {
        rc = QRect((nAreaW - W) / 2, (nAreaH - H) / 2, W, H);
    } else if (W < nAreaW) {
        // Taller than the area: the full height, the width in the wanted proportion (cut).
        const int nWidth = int(double(nAreaH) * W / H);
        // 1000 by 1200 in an area of 1920 by 1040 gives width 866 and left edge 527.
        rc = QRect((nAreaW - nWidth) / 2, 0, nWidth, nAreaH);
    } else {
        const int nHeight = int(double(nAreaW) * H / W);
        rc = QRect(0, (nAreaH - nHeight) / 2, nAreaW, nHeight);
    }
    // The corner is not (0, 0) on a second monitor or beside a panel.
    return rc.translated(rcArea.topLeft());
}
