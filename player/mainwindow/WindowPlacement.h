// Where the main window stands: the available area of the screen it is on (panels left out, any
// monitor of several), and the geometry a wanted size gets inside such an area.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

class CWindowPlacement
{
public:
    // The available geometry of the screen the window stands on (ScreenOfWidget), in global
    // coordinates; empty without any screen.
    static QRect AvailableArea(QWidget* pWnd);

    // True when the size reaches the area's width and height: the window takes the whole area.
    static bool NeedsWholeArea(QSize sizeWanted, const QRect& rcArea);

    // Centred in the area when the size fits; else shrunk in its own proportion to the area's height
    // (centred across) or to its width (centred down). Counted from the area's own top-left corner.
    static QRect PlaceInArea(QSize sizeWanted, const QRect& rcArea);
};
