/*
 * Supplies the zoom's cursor and the look of its reset button. Both functions try the skin
 * resource anew on each call and keep no result, so they can be called in any order.
 */
#include "StandInImages.h"

#include "SkinButton.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

const char* const kZoomCursor = ":/Resources/PartZoom_MouseCursor.png";
const char* const kZoomReset = ":/Resources/zoom_reset.png";

// A magnifier with a plus, light with a dark edge so it shows on any picture.
QPixmap DrawMagnifier()
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    for (int nPass = 0; nPass < 2; ++nPass) {
        QPen pen(nPass == 0 ? QColor(0, 0, 0, 200) : QColor(240, 240, 240));
        pen.setWidthF(nPass == 0 ? 5.0 : 2.5);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 9, 9);
        p.drawLine(QPointF(12, 16), QPointF(20, 16));
        p.drawLine(QPointF(16, 12), QPointF(16, 20));
        p.drawLine(QPointF(23, 23), QPointF(29, 29));
    }
    return pix;
}

} // namespace

QPixmap ZoomCursorPixmap()
{
    QPixmap pix(QString::fromLatin1(kZoomCursor));
    return pix.isNull() ? DrawMagnifier() : pix;
}

bool SetZoomResetButtonImage(CSkinButton* pButton)
{
    if (pButton == nullptr) {
        return false;
    }
    // The drawn caption also serves when the file exists but SetBitmap reports failure.
    if (QFile::exists(QString::fromLatin1(kZoomReset)) && pButton->SetBitmap(QString::fromLatin1(kZoomReset), false, false)) {
        return true;
    }
    // Stand-in: a reset arrow drawn as the button's caption on a fixed square.
    QFont font;
    font.setPixelSize(13);
    font.setBold(true);
    pButton->setFixedSize(18, 18);
    return pButton->SetCenterWndText(QString::fromUtf8("\u21BA"), font, QColor(200, 210, 215), QColor(255, 255, 255),
                                     QColor(255, 209, 0), QColor(110, 110, 110));
}
