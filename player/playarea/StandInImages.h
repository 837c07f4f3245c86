// Pictures of the play area that the skin does not hold yet: each loads its resource and, while
// that is missing, draws a stand-in in code so nothing is left without a picture.
#pragma once

#include <QPixmap>
#include <QString>

class CSkinButton;

// ":/Resources/PartZoom_MouseCursor.png", or a drawn magnifier.
QPixmap ZoomCursorPixmap();
// Gives the reset button ":/Resources/zoom_reset.png", or a drawn reset arrow as its caption.
bool SetZoomResetButtonImage(CSkinButton* pButton);
