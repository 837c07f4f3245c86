// The zoom's pictures: each loads its skin resource and, should that be missing, draws a stand-in
// in code, so the zoom is never left without a cursor or a reset button.
#pragma once

#include <QPixmap>
#include <QString>

class CSkinButton;

// ":/Resources/PartZoom_MouseCursor.png", or a drawn magnifier.
QPixmap ZoomCursorPixmap();
// Gives the reset button ":/Resources/zoom_reset.png", or a drawn reset arrow as its caption.
bool SetZoomResetButtonImage(CSkinButton* pButton);
