// skingen <group> <output folder> <qrc file>: draws every image of that group of the skin table as
// PNG into <output folder>/Resources/ and writes a .qrc listing them as ":/Resources/<name>".
// One flat dark look: the frame's colours (title bar rgb(0,45,62), client rgb(0,28,39)), one
// teal accent, light grey glyphs.
#include "SkinPlayer.h"
#include "SkinTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <cstring>

namespace {

// Paints skin images row by row and then lists them in a resource file. main walks the skin table
// twice: the first pass hands each image of the group to DrawImage, the second writes the qrc once
// all the images are on disk. DrawImage cuts an image into equal rows, one for each state letter,
// and PaintRow picks the drawing by kind and the colours by letter. Kinds that PaintRow has no
// case for go to PaintPlayerRow, which gets PaintRow itself as a callback. The helpers share one
// painter, so each sets the pen and brush it needs before it draws.
struct StateColours
{
    // The constants below are filled by position, so this order decides which colour belongs to
    // which state letter.
    QColor n, h, p, d;
    // The letter 'n' has no case of its own: it takes the default branch, as would a letter
    // outside the four.
    QColor Of(char cState) const
    {
        switch (cState) {
        case 'h':
            return h;
        case 'p':
            return p;
        case 'd':
            return d;
        default:
            return n;
        }
    }
};

// White captions stay at 4.5:1 or more against every state but the disabled one.
const StateColours c_accent{QColor(0, 112, 140), QColor(0, 124, 155), QColor(0, 96, 120), QColor(34, 60, 70)};
// Used together with c_quietEdge for buttons that are not primary; the pressed fill is darker than
// the normal one and the hover fill lighter.
const StateColours c_quietFill{QColor(18, 52, 66), QColor(26, 68, 85), QColor(10, 38, 50), QColor(12, 34, 44)};
// Normal and pressed share one edge colour, so a pressed button differs from a resting one by its
// fill alone.
const StateColours c_quietEdge{QColor(44, 82, 97), QColor(62, 106, 122), QColor(44, 82, 97), QColor(26, 48, 58)};
const StateColours c_glyph{QColor(176, 186, 191), QColor(255, 255, 255), QColor(214, 220, 223), QColor(70, 82, 88)};
// Outlines both the empty check box and the empty radio button; the checked ones take their
// outline from c_accent.
const StateColours c_boxEdge{QColor(84, 108, 118), QColor(0, 160, 200), QColor(0, 130, 165), QColor(40, 56, 63)};
const StateColours c_boxFill{QColor(0, 20, 29), QColor(0, 28, 39), QColor(0, 14, 20), QColor(6, 24, 32)};
const StateColours c_inputEdge{QColor(52, 76, 86), QColor(0, 120, 150), QColor(0, 150, 190), QColor(32, 46, 52)};
// The first three fills are equal, so hover and pressed show only through c_inputEdge.
const StateColours c_inputFill{QColor(0, 20, 29), QColor(0, 20, 29), QColor(0, 20, 29), QColor(6, 22, 30)};
const StateColours c_arrow{QColor(150, 157, 163), QColor(220, 225, 228), QColor(0, 160, 200), QColor(70, 82, 88)};
// Glyphs on the merge tool's light table panel.
const StateColours c_panelGlyph{QColor(62, 78, 86), QColor(0, 122, 153), QColor(0, 98, 124), QColor(160, 168, 172)};
const StateColours c_lightInputEdge{QColor(160, 170, 176), QColor(0, 122, 153), QColor(0, 142, 176), QColor(190, 196, 200)};
// As with the dark input, only the disabled state changes the fill; the other states differ by
// edge.
const StateColours c_lightInputFill{QColor(255, 255, 255), QColor(255, 255, 255), QColor(255, 255, 255), QColor(236, 239, 241)};

// Round caps reach half the pen width past each end point, so a 10 pixel line with a width of 2
// covers 12 pixels. Leave room for that when placing glyph points near a row's edge.
QPen GlyphPen(const QColor& colour, qreal rWidth)
{
    QPen pen(colour, rWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A hover or pressed plate behind a title-bar glyph; the close button turns red.
void PaintTitlePlate(QPainter& painter, const QRectF& rc, char cState, bool bClose)
{
    QColor clr;
    if (cState == 'h') {
        // The last value is alpha: 30 of 255 lays about 12 percent white over whatever is behind
        // the button, so the plate suits any bar colour.
        clr = bClose ? QColor(196, 43, 28) : QColor(255, 255, 255, 30);
    } else if (cState == 'p') {
        clr = bClose ? QColor(150, 30, 20) : QColor(0, 0, 0, 80);
    } else {
        // Normal and disabled rows get no plate, so only the glyph is drawn and the rest of the
        // row stays transparent.
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(clr);
    painter.drawRoundedRect(rc.adjusted(1, 1, -1, -1), 3, 3);
}

void PaintTextButton(QPainter& painter, const QRectF& rc, char cState, bool bPrimary)
{
    // Half a pixel inwards puts a 1 pixel outline on pixel centres: a row from 0 to 24 gives a
    // line centred on 0.5 and 23.5, which covers exactly the outer pixels and stays inside the
    // row's clip.
    const QRectF rcBody = rc.adjusted(0.5, 0.5, -0.5, -0.5);
    if (bPrimary) {
        // The factor is a percentage: 112 makes the edge 1.12 times as bright as the fill, while
        // 100 leaves it equal, so a disabled button shows no separate edge.
        painter.setPen(QPen(c_accent.Of(cState).lighter(cState == 'd' ? 100 : 112), 1));
        painter.setBrush(c_accent.Of(cState));
    } else {
        painter.setPen(QPen(c_quietEdge.Of(cState), 1));
        painter.setBrush(c_quietFill.Of(cState));
    }
    painter.drawRoundedRect(rcBody, 3, 3);
}

// Joins three points with one open line in the order given. Chevrons and arrow heads are drawn
// with it too, so the middle point is the corner or the tip.
void PaintCheckMark(QPainter& painter, const QColor& clr, qreal rWidth, QPointF a, QPointF b, QPointF c)
{
    painter.setPen(GlyphPen(clr, rWidth));
    painter.setBrush(Qt::NoBrush);
    const QPointF aPoints[] = {a, b, c};
    painter.drawPolyline(aPoints, 3);
}

void PaintChevron(QPainter& painter, const QRectF& rc, char cState, bool bUp, qreal rHalfWidth, qreal rWidth)
{
    const QPointF ptCentre = rc.center();
    // The tip and the arm ends lie this far on either side of the centre, which makes the arms 45
    // degrees steep: a half width of 3.5 gives 1.75, so each arm runs 3.5 across and 3.5 down.
    const qreal rHalfHeight = rHalfWidth / 2;
    // y grows downwards, so with +1 the middle point lies below the arm ends and the chevron
    // points down; -1 mirrors it.
    const qreal rSign = bUp ? -1 : 1;
    PaintCheckMark(painter, c_arrow.Of(cState), rWidth,
                   QPointF(ptCentre.x() - rHalfWidth, ptCentre.y() - rSign * rHalfHeight),
                   QPointF(ptCentre.x(), ptCentre.y() + rSign * rHalfHeight),
                   QPointF(ptCentre.x() + rHalfWidth, ptCentre.y() - rSign * rHalfHeight));
}

// A hover or pressed plate behind a glyph on a light panel.
void PaintPanelPlate(QPainter& painter, const QRectF& rc, char cState)
{
    // Leaves before touching the painter, so in the normal and disabled states the glyph stands
    // directly on the panel.
    if (cState != 'h' && cState != 'p') {
        return;
    }
    painter.setPen(QPen(cState == 'h' ? QColor(0, 122, 153, 90) : QColor(0, 98, 124, 120), 1));
    painter.setBrush(cState == 'h' ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 28));
    // An inset of 1.5 centres the 1 pixel edge on the second pixel, leaving one clear pixel around
    // the plate.
    painter.drawRoundedRect(rc.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
}

// An arrow pointing up or down through the middle of the row.
void PaintMoveArrow(QPainter& painter, const QRectF& rc, char cState, bool bUp)
{
    // The plate has to come first, because the arrow is painted over it.
    PaintPanelPlate(painter, rc, cState);
    const QPointF ptCentre = rc.center();
    // The sign turns the whole arrow over. For up it is -1: the shaft runs from 6 below the centre
    // to the tip 6 above it, and the head's arms end 1 above the centre, 5 to each side.
    const qreal rSign = bUp ? -1 : 1;
    painter.setPen(GlyphPen(c_panelGlyph.Of(cState), 1.8));
    painter.drawLine(QPointF(ptCentre.x(), ptCentre.y() - rSign * 6), QPointF(ptCentre.x(), ptCentre.y() + rSign * 6));
    PaintCheckMark(painter, c_panelGlyph.Of(cState), 1.8, QPointF(ptCentre.x() - 5, ptCentre.y() + rSign * 1),
                   QPointF(ptCentre.x(), ptCentre.y() + rSign * 6), QPointF(ptCentre.x() + 5, ptCentre.y() + rSign * 1));
}

// A filled disc filling the 16 x 16 status icon.
void PaintStatusDisc(QPainter& painter, const QRectF& rc, const QColor& clr)
{
    // The rim is the disc's own colour with its brightness divided by 1.15, so callers pass just
    // one colour.
    painter.setPen(QPen(clr.darker(115), 1));
    painter.setBrush(clr);
    // In a 16 pixel row the ellipse spans 1 to 15, and half the pen width on each side brings it
    // to 0.5 and 15.5, still inside the row.
    painter.drawEllipse(rc.adjusted(1, 1, -1, -1));
}

// Draws one row; rc is the row's rectangle in the image.
void PaintRow(QPainter& painter, SkinKind eKind, const QRectF& rc, char cState)
{
    // Glyph points are offsets from the row's corner. Adding x and y is what moves the same
    // drawing into the second, third or fourth row of the image.
    const qreal x = rc.x();
    const qreal y = rc.y();
    switch (eKind) {
    case SKIN_KIND_BUTTON_PRIMARY:
        PaintTextButton(painter, rc, cState, true);
        break;
    case SKIN_KIND_BUTTON_SECONDARY:
        PaintTextButton(painter, rc, cState, false);
        break;
    case SKIN_KIND_TITLE_MINIMIZE:
        PaintTitlePlate(painter, rc, cState, false);
        // A 1 pixel line on a whole coordinate would be spread over two pixel rows by
        // antialiasing, so it is off for this line.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(c_glyph.Of(cState), 1));
        painter.drawLine(QPointF(x + 7, y + 12), QPointF(x + 16, y + 12));
        // DrawImage turns antialiasing on for its painter, and PaintRow can also be called back
        // from PaintPlayerRow, so the hint is put back for whatever is drawn next.
        painter.setRenderHint(QPainter::Antialiasing, true);
        break;
    case SKIN_KIND_TITLE_MAXIMIZE:
        PaintTitlePlate(painter, rc, cState, false);
        painter.setPen(QPen(c_glyph.Of(cState), 1));
        painter.setBrush(Qt::NoBrush);
        // Half coordinates keep the square sharp with antialiasing on: the outline is centred on
        // 7.5 and 16.5 and so covers whole pixels from 7 to 17.
        painter.drawRect(QRectF(x + 7.5, y + 7.5, 9, 9));
        break;
    case SKIN_KIND_TITLE_RESTORE: {
        PaintTitlePlate(painter, rc, cState, false);
        painter.setPen(QPen(c_glyph.Of(cState), 1));
        painter.setBrush(Qt::NoBrush);
        QPainterPath pathBack;
        // Only the part of the rear window that shows is drawn. The path starts on the front
        // window's top edge at (9.5, 9.5) and ends on its right edge at (14.5, 14.5), so nothing
        // hidden has to be erased.
        pathBack.moveTo(x + 9.5, y + 9.5);
        pathBack.lineTo(x + 9.5, y + 6.5);
        pathBack.lineTo(x + 17.5, y + 6.5);
        pathBack.lineTo(x + 17.5, y + 14.5);
        pathBack.lineTo(x + 14.5, y + 14.5);
        painter.drawPath(pathBack);
        painter.drawRect(QRectF(x + 6.5, y + 9.5, 8, 8));
        break;
    }
    case SKIN_KIND_TITLE_CLOSE:
        PaintTitlePlate(painter, rc, cState, true);
        // A slanted line cannot lie on whole pixels, so the cross keeps antialiasing and uses a
        // slightly wider pen than the square glyphs.
        painter.setPen(GlyphPen(c_glyph.Of(cState), 1.3));
        painter.drawLine(QPointF(x + 7.5, y + 7.5), QPointF(x + 16.5, y + 16.5));
        painter.drawLine(QPointF(x + 16.5, y + 7.5), QPointF(x + 7.5, y + 16.5));
        break;
    case SKIN_KIND_CHECK_BOX:
        painter.setPen(QPen(c_boxEdge.Of(cState), 1));
        painter.setBrush(c_boxFill.Of(cState));
        painter.drawRoundedRect(rc.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        break;
    case SKIN_KIND_CHECK_BOX_CHECKED: {
        painter.setPen(QPen(c_accent.Of(cState).lighter(115), 1));
        painter.setBrush(c_accent.Of(cState));
        painter.drawRoundedRect(rc.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        const QColor clrMark = cState == 'd' ? QColor(120, 135, 140) : QColor(255, 255, 255);
        // The mark was laid out on a 16 unit box and scales with the row's width: a 20 pixel box
        // gives 1.25 and a stroke 2 pixels wide. The box outline stays 1 pixel.
        const qreal s = rc.width() / 16.0;
        PaintCheckMark(painter, clrMark, 1.6 * s, QPointF(x + 4 * s, y + 8.2 * s), QPointF(x + 6.8 * s, y + 11 * s),
                       QPointF(x + 12 * s, y + 5.2 * s));
        break;
    }
    case SKIN_KIND_RADIO:
        painter.setPen(QPen(c_boxEdge.Of(cState), 1));
        painter.setBrush(c_boxFill.Of(cState));
        painter.drawEllipse(rc.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case SKIN_KIND_RADIO_CHECKED: {
        // The accent is brightened for the thin ring and the small dot, but the disabled colour is
        // used as it is.
        const QColor clrAccent = cState == 'd' ? c_accent.d : c_accent.Of(cState).lighter(125);
        painter.setPen(QPen(clrAccent, 1));
        painter.setBrush(c_boxFill.Of(cState));
        painter.drawEllipse(rc.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(clrAccent);
        // A quarter on each side leaves a dot half as wide as the row: 16 pixels give an inset of
        // 4 and a dot of 8. The height gets the same inset, so the dot is round only in a square
        // row.
        const qreal rInset = rc.width() / 4.0;
        painter.drawEllipse(rc.adjusted(rInset, rInset, -rInset, -rInset));
        break;
    }
    case SKIN_KIND_INPUT_FRAME:
        // Crisp edges: the frame is sliced as a border image, its middle stretched.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(rc, c_inputFill.Of(cState));
        painter.setPen(QPen(c_inputEdge.Of(cState), 1));
        painter.setBrush(Qt::NoBrush);
        // Without antialiasing a 1 pixel outline covers one pixel more than the rectangle's size,
        // hence the minus one: a row 20 wide is outlined on columns 0 to 19 instead of losing its
        // right edge to the clip.
        painter.drawRect(QRectF(x, y, rc.width() - 1, rc.height() - 1));
        painter.setRenderHint(QPainter::Antialiasing, true);
        break;
    case SKIN_KIND_ARROW_DOWN:
        PaintChevron(painter, rc, cState, false, 3.5, 1.5);
        break;
    case SKIN_KIND_SPIN_UP:
    case SKIN_KIND_SPIN_DOWN:
        // The plate fills the row to its edges with square corners, unlike the title plates;
        // normal and disabled rows show just the chevron.
        if (cState == 'h' || cState == 'p') {
            painter.setPen(Qt::NoPen);
            painter.setBrush(cState == 'h' ? QColor(255, 255, 255, 24) : QColor(0, 0, 0, 70));
            painter.drawRect(rc);
        }
        PaintChevron(painter, rc, cState, eKind == SKIN_KIND_SPIN_UP, 3, 1.3);
        break;
    case SKIN_KIND_MENU_CHECK:
        // The colour and the offsets are fixed, so the state letter and the row's size make no
        // difference here.
        PaintCheckMark(painter, QColor(0, 170, 210), 1.8, QPointF(x + 10, y + 14), QPointF(x + 13, y + 17),
                       QPointF(x + 19, y + 10.5));
        break;
    case SKIN_KIND_ICON_ADD: {
        const QPointF ptCentre = rc.center();
        // Placed from the centre, so it fits any row size that holds the 12 pixels the plus covers
        // with its round caps. It gets no plate, unlike the remove glyph.
        painter.setPen(GlyphPen(c_glyph.Of(cState), 2));
        painter.drawLine(QPointF(ptCentre.x() - 5, ptCentre.y()), QPointF(ptCentre.x() + 5, ptCentre.y()));
        painter.drawLine(QPointF(ptCentre.x(), ptCentre.y() - 5), QPointF(ptCentre.x(), ptCentre.y() + 5));
        break;
    }
    case SKIN_KIND_ICON_REMOVE: {
        // This glyph stands on a light panel, so it takes the panel plate and the darker panel
        // colours instead of c_glyph.
        PaintPanelPlate(painter, rc, cState);
        const QPointF ptCentre = rc.center();
        painter.setPen(GlyphPen(c_panelGlyph.Of(cState), 1.8));
        painter.drawLine(QPointF(ptCentre.x() - 5, ptCentre.y() - 5), QPointF(ptCentre.x() + 5, ptCentre.y() + 5));
        painter.drawLine(QPointF(ptCentre.x() + 5, ptCentre.y() - 5), QPointF(ptCentre.x() - 5, ptCentre.y() + 5));
        break;
    }
    case SKIN_KIND_ICON_MOVE_UP:
    case SKIN_KIND_ICON_MOVE_DOWN:
        PaintMoveArrow(painter, rc, cState, eKind == SKIN_KIND_ICON_MOVE_UP);
        break;
    case SKIN_KIND_LIST_HEADER: {
        // The gradient runs between the row's own corners, so every row of a taller image gets the
        // full light to dark range.
        QLinearGradient gradient(rc.topLeft(), rc.bottomLeft());
        gradient.setColorAt(0, QColor(248, 249, 250));
        gradient.setColorAt(1, QColor(226, 231, 234));
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(rc, gradient);
        painter.setPen(QPen(QColor(0, 122, 153), 1));
        // The rule lies on the row's last pixel line: with a height of 24 that is 23 below the
        // top. One further down would be clipped away.
        painter.drawLine(QPointF(x, y + rc.height() - 1), QPointF(x + rc.width(), y + rc.height() - 1));
        painter.setRenderHint(QPainter::Antialiasing, true);
        break;
    }
    case SKIN_KIND_STATUS_WAITING:
        painter.setPen(QPen(QColor(0, 122, 153), 1.5));
        painter.setBrush(QColor(255, 255, 255));
        // Ring first, dot second. In a 16 pixel row the ring's path runs from 1.5 to 14.5 and the
        // dot from 5 to 11, which leaves a white band between them.
        painter.drawEllipse(rc.adjusted(1.5, 1.5, -1.5, -1.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 122, 153));
        painter.drawEllipse(rc.adjusted(5, 5, -5, -5));
        break;
    case SKIN_KIND_STATUS_WORKING: {
        PaintStatusDisc(painter, rc, QColor(0, 122, 153));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255));
        // Three dots at -3.8, 0 and +3.8 from the centre. With a radius of 1.3 they are 1.2 pixels
        // apart and reach 5.1 to each side, well within the disc.
        for (int i = -1; i <= 1; ++i) {
            painter.drawEllipse(QPointF(rc.center().x() + i * 3.8, rc.center().y()), 1.3, 1.3);
        }
        break;
    }
    case SKIN_KIND_STATUS_COMPLETE:
        PaintStatusDisc(painter, rc, QColor(46, 160, 90));
        // These points are fixed for a 16 pixel icon and do not scale, in contrast to the result
        // icons further down.
        PaintCheckMark(painter, QColor(255, 255, 255), 1.8, QPointF(x + 4.5, y + 8.3), QPointF(x + 7, y + 10.8),
                       QPointF(x + 11.5, y + 5.5));
        break;
    case SKIN_KIND_STATUS_ERROR: {
        PaintStatusDisc(painter, rc, QColor(204, 62, 48));
        painter.setPen(GlyphPen(QColor(255, 255, 255), 1.8));
        painter.drawLine(QPointF(x + 5.5, y + 5.5), QPointF(x + 10.5, y + 10.5));
        painter.drawLine(QPointF(x + 10.5, y + 5.5), QPointF(x + 5.5, y + 10.5));
        break;
    }
    case SKIN_KIND_LIGHT_INPUT_FRAME:
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Same construction as the dark input frame: the fill covers the whole row, then the
        // outline is drawn over its outer pixels.
        painter.fillRect(rc, c_lightInputFill.Of(cState));
        painter.setPen(QPen(c_lightInputEdge.Of(cState), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(x, y, rc.width() - 1, rc.height() - 1));
        painter.setRenderHint(QPainter::Antialiasing, true);
        break;
    case SKIN_KIND_MERGE_TITLE_ICON: {
        // Two clips running into one.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 142, 176));
        painter.drawRoundedRect(QRectF(x + 1, y + 3, 7, 4), 1, 1);
        painter.drawRoundedRect(QRectF(x + 1, y + 11, 7, 4), 1, 1);
        painter.setBrush(QColor(230, 236, 238));
        painter.drawRoundedRect(QRectF(x + 11, y + 6, 6, 6), 1, 1);
        painter.setPen(GlyphPen(QColor(176, 186, 191), 1.4));
        painter.setBrush(Qt::NoBrush);
        QPainterPath path;
        // Each curve leaves the middle of a left block's right edge, at y 5 and y 13, and both end
        // at (11, 9), the middle of the right block's left edge. Moving a block means moving these
        // points too.
        path.moveTo(x + 8, y + 5);
        path.cubicTo(x + 10, y + 5, x + 9, y + 9, x + 11, y + 9);
        path.moveTo(x + 8, y + 13);
        path.cubicTo(x + 10, y + 13, x + 9, y + 9, x + 11, y + 9);
        painter.drawPath(path);
        break;
    }
    case SKIN_KIND_CLIP_TITLE_ICON:
    case SKIN_KIND_CLIP_START_ICON: {
        // A strip of film with a bright section between two marks.
        const qreal s = rc.width() / 18.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(44, 82, 97));
        // One unit is an eighteenth of the row's width, so both kinds share this drawing at any
        // size: 18 pixels give a unit of 1, 36 pixels a unit of 2.
        painter.drawRoundedRect(QRectF(x + 1 * s, y + 4 * s, 16 * s, 10 * s), 1.5 * s, 1.5 * s);
        painter.setBrush(QColor(0, 142, 176));
        // Painted over the strip at its full height, so units 6 to 12 replace the darker colour
        // there.
        painter.drawRect(QRectF(x + 6 * s, y + 4 * s, 6 * s, 10 * s));
        painter.setBrush(QColor(0, 28, 39));
        // The holes start at units 2, 6, 10 and 14, each 2 wide. The rows at 5 and 11.8 leave one
        // unit to the strip's upper and lower edges. They come after the bright section so that
        // they show on it as well.
        for (int i = 0; i < 4; ++i) {
            painter.drawRect(QRectF(x + (2 + i * 4) * s, y + 5 * s, 2 * s, 1.2 * s));
            painter.drawRect(QRectF(x + (2 + i * 4) * s, y + 11.8 * s, 2 * s, 1.2 * s));
        }
        painter.setPen(GlyphPen(QColor(230, 236, 238), 1.2 * s));
        // The two marks stand on the borders of the bright section, units 6 and 12, and reach 2
        // units beyond the strip above and below.
        painter.drawLine(QPointF(x + 6 * s, y + 2 * s), QPointF(x + 6 * s, y + 16 * s));
        painter.drawLine(QPointF(x + 12 * s, y + 2 * s), QPointF(x + 12 * s, y + 16 * s));
        break;
    }
    case SKIN_KIND_CLIP_RULER_OFF:
        painter.fillRect(rc, QColor(52, 68, 75));
        break;
    case SKIN_KIND_CLIP_RULER_ON:
        painter.fillRect(rc, QColor(0, 160, 200));
        break;
    case SKIN_KIND_CLIP_CURSOR_SEL:
    case SKIN_KIND_CLIP_CURSOR_NOR: {
        // A pin whose point stands on the ruler's bar below it.
        const bool bSel = eKind == SKIN_KIND_CLIP_CURSOR_SEL;
        QPainterPath path;
        // The point lies at x 7, halfway between the sides at 1.5 and 12.5. The inner line below
        // uses the same x, so the two have to move together.
        path.moveTo(x + 1.5, y + 1.5);
        path.lineTo(x + 12.5, y + 1.5);
        path.lineTo(x + 12.5, y + 12);
        path.lineTo(x + 7, y + 18.5);
        path.lineTo(x + 1.5, y + 12);
        path.closeSubpath();
        painter.setPen(QPen(bSel ? QColor(255, 255, 255) : QColor(120, 138, 146), 1));
        painter.setBrush(bSel ? QColor(0, 160, 200) : QColor(30, 52, 62));
        painter.drawPath(path);
        painter.setPen(GlyphPen(bSel ? QColor(255, 255, 255) : QColor(150, 166, 172), 1.2));
        painter.drawLine(QPointF(x + 7, y + 4.5), QPointF(x + 7, y + 11));
        break;
    }
    case SKIN_KIND_CLIP_PROGRESS_DONE:
    case SKIN_KIND_CLIP_PROGRESS_TODO: {
        // A plain fill of whole pixels needs no smoothing; without it the row's edges stay hard.
        painter.setRenderHint(QPainter::Antialiasing, false);
        const bool bDone = eKind == SKIN_KIND_CLIP_PROGRESS_DONE;
        QLinearGradient gradient(rc.topLeft(), rc.bottomLeft());
        // Both parts of the bar use the same top to bottom gradient and differ only in colour.
        gradient.setColorAt(0, bDone ? QColor(86, 196, 120) : QColor(216, 222, 225));
        gradient.setColorAt(1, bDone ? QColor(46, 160, 90) : QColor(190, 198, 202));
        painter.fillRect(rc, gradient);
        painter.setRenderHint(QPainter::Antialiasing, true);
        break;
    }
    case SKIN_KIND_CLIP_RESULT_SUCC:
    case SKIN_KIND_CLIP_RESULT_FAIL: {
        const bool bSucc = eKind == SKIN_KIND_CLIP_RESULT_SUCC;
        // Points are given for a 16 pixel icon and multiplied up: 48 pixels wide gives 3, so the
        // stroke becomes 5.4. PaintStatusDisc keeps its rim at 1 pixel whatever the size.
        const qreal s = rc.width() / 16.0;
        PaintStatusDisc(painter, rc, bSucc ? QColor(46, 160, 90) : QColor(204, 62, 48));
        if (bSucc) {
            PaintCheckMark(painter, QColor(255, 255, 255), 1.8 * s, QPointF(x + 4.5 * s, y + 8.3 * s),
                           QPointF(x + 7 * s, y + 10.8 * s), QPointF(x + 11.5 * s, y + 5.5 * s));
        } else {
            painter.setPen(GlyphPen(QColor(255, 255, 255), 1.8 * s));
            painter.drawLine(QPointF(x + 5.5 * s, y + 5.5 * s), QPointF(x + 10.5 * s, y + 10.5 * s));
            painter.drawLine(QPointF(x + 10.5 * s, y + 5.5 * s), QPointF(x + 5.5 * s, y + 10.5 * s));
        }
        break;
    }
    case SKIN_KIND_CLIP_TRIM_LAST:
    case SKIN_KIND_CLIP_TRIM_NEXT: {
        PaintTextButton(painter, rc, cState, false);
        const QPointF ptCentre = rc.center();
        // The sign puts the arm ends right of the centre and the tip left of it for
        // SKIN_KIND_CLIP_TRIM_LAST, so it points left; -1 mirrors it to point right.
        const qreal rSign = eKind == SKIN_KIND_CLIP_TRIM_LAST ? 1 : -1;
        PaintCheckMark(painter, c_glyph.Of(cState), 1.6, QPointF(ptCentre.x() + rSign * 2.5, ptCentre.y() - 5),
                       QPointF(ptCentre.x() - rSign * 2.5, ptCentre.y()),
                       QPointF(ptCentre.x() + rSign * 2.5, ptCentre.y() + 5));
        break;
    }
    case SKIN_KIND_CLIP_FOLDER: {
        PaintTitlePlate(painter, rc, cState, false);
        painter.setPen(QPen(c_glyph.Of(cState), 1.2));
        painter.setBrush(Qt::NoBrush);
        QPainterPath path;
        // One closed outline, clockwise from the top left: the short upper edge is the tab, and
        // the slope from (8, 6.5) to (9.5, 8) leads down to the folder's body.
        path.moveTo(x + 3.5, y + 6.5);
        path.lineTo(x + 8, y + 6.5);
        path.lineTo(x + 9.5, y + 8);
        path.lineTo(x + 16.5, y + 8);
        path.lineTo(x + 16.5, y + 15.5);
        path.lineTo(x + 3.5, y + 15.5);
        path.closeSubpath();
        painter.drawPath(path);
        break;
    }
    case SKIN_KIND_CLIP_LIGHT_INPUT:
        // Crisp edges: sliced as a border image with the middle stretched.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(rc, QColor(232, 236, 238));
        // Only hover changes the edge, so pressed and disabled rows come out the same as the
        // normal one.
        painter.setPen(QPen(cState == 'h' ? QColor(0, 150, 190) : QColor(120, 136, 143), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(x, y, rc.width() - 1, rc.height() - 1));
        painter.setRenderHint(QPainter::Antialiasing, true);
        break;
    default:
        // Passing PaintRow along lets the player's code have a kind from this switch painted
        // without depending on this file.
        PaintPlayerRow(painter, eKind, rc, cState, PaintRow);
        break;
    }
}

// Accepts one to four letters out of n, h, p and d, in any order; repeats are not checked. "nhp"
// passes, "" and "nx" do not.
bool ValidStates(const char* pszStates)
{
    const size_t nLen = std::strlen(pszStates);
    if (nLen < 1 || nLen > 4) {
        return false;
    }
    for (size_t i = 0; i < nLen; ++i) {
        // strchr would also find the terminating zero, but the loop stops before it, so only real
        // letters are tested.
        if (std::strchr("nhpd", pszStates[i]) == nullptr) {
            return false;
        }
    }
    return true;
}

bool DrawImage(const SkinImage& image, const QString& strPath)
{
    const int nRows = int(std::strlen(image.pszStates));
    // The order matters: ValidStates turns down an empty string first, so nRows is at least 1 when
    // the remainder is taken. A height of 96 with "nhpd" gives rows of 24, while 50 with "nhp"
    // leaves 2 over and fails.
    if (!ValidStates(image.pszStates) || image.nWidth <= 0 || image.nHeight <= 0 || image.nHeight % nRows != 0) {
        std::fprintf(stderr, "skingen DrawImage %s Fail: size %dx%d does not hold rows \"%s\"\n", image.pszName,
                     image.nWidth, image.nHeight, image.pszStates);
        return false;
    }
    const int nRowHeight = image.nHeight / nRows;
    QImage img(image.nWidth, image.nHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing it gives the parts that no row paints a
    // transparent background.
    img.fill(Qt::transparent);
    {
        // The painter lives in its own block because it has to be finished with the image before
        // the image is saved.
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (int nRow = 0; nRow < nRows; ++nRow) {
            // Rows are stacked in the order of the letters: for "nhpd" and a row height of 24, 'p'
            // has index 2 and starts at y 48.
            const QRectF rcRow(0, nRow * nRowHeight, image.nWidth, nRowHeight);
            painter.save();
            // Keeps strokes that reach over the edge out of the neighbouring state's row. The save
            // and restore around it drop the clip, pen, brush and hints again, so each row starts
            // from the same settings.
            painter.setClipRect(rcRow);
            PaintRow(painter, image.eKind, rcRow, image.pszStates[nRow]);
            painter.restore();
        }
    }
    if (!img.save(strPath, "PNG")) {
        std::fprintf(stderr, "skingen DrawImage QImage::save Fail path=%s\n", qUtf8Printable(strPath));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: skingen <group> <output folder> <qrc file>\n");
        return 2;
    }
    const QString strGroup = QString::fromUtf8(argv[1]);
    const QString strOutDir = QString::fromLocal8Bit(argv[2]);
    const QString strQrc = QString::fromLocal8Bit(argv[3]);
    const QDir dirOut(strOutDir);
    // mkpath also succeeds when the folder is already there, so repeated runs into the same folder
    // work.
    if (!dirOut.mkpath(QStringLiteral("Resources"))) {
        std::fprintf(stderr, "skingen main QDir::mkpath Fail path=%s/Resources\n", qUtf8Printable(strOutDir));
        return 1;
    }

    int nCount = 0;
    for (int i = 0; i < g_nSkinImageCount; ++i) {
        const SkinImage& image = g_aSkinImages[i];
        if (strGroup != QLatin1String(image.pszGroup)) {
            continue;
        }
        const QString strName = QStringLiteral("Resources/") + QString::fromLatin1(image.pszName);
        // The first failure ends the run before the qrc is touched; images already written stay in
        // the folder.
        if (!DrawImage(image, dirOut.filePath(strName))) {
            return 1;
        }
        ++nCount;
    }
    // A group name that matches nothing is an error, so a mistyped name does not produce an empty
    // resource file.
    if (nCount == 0) {
        std::fprintf(stderr, "skingen main Fail: no image in group %s\n", argv[1]);
        return 1;
    }

    // Files are named relative to the qrc, under their resource path as alias.
    QSaveFile fileQrc(strQrc);
    // QSaveFile collects the text in a temporary file, so an existing qrc stays as it was until
    // commit() succeeds.
    if (!fileQrc.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "skingen main QSaveFile::open Fail path=%s\n", qUtf8Printable(strQrc));
        return 1;
    }
    // With the qrc at build/skin.qrc and the output folder build/gen this is "gen", and the
    // entries read "gen/Resources/" plus the name.
    const QString strRelDir = QFileInfo(strQrc).absoluteDir().relativeFilePath(dirOut.absolutePath());
    QString strQrcText = QStringLiteral("<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n");
    for (int i = 0; i < g_nSkinImageCount; ++i) {
        const SkinImage& image = g_aSkinImages[i];
        if (strGroup != QLatin1String(image.pszGroup)) {
            continue;
        }
        // When both folders are the same the relative path is empty or ".", and either way no
        // prefix is added.
        const QString strFile = (strRelDir.isEmpty() || strRelDir == QLatin1String(".") ? QString() : strRelDir + QLatin1Char('/'))
                                + QStringLiteral("Resources/") + QString::fromLatin1(image.pszName);
        // The two-argument arg() fills both places in one pass, so a percent sign in the name is
        // not taken for a marker. The alias keeps the resource path free of the output folder.
        strQrcText += QStringLiteral("    <file alias=\"Resources/%1\">%2</file>\n")
                          .arg(QString::fromLatin1(image.pszName), strFile);
    }
    strQrcText += QStringLiteral("</qresource>\n</RCC>\n");
    fileQrc.write(strQrcText.toUtf8());
    // commit() also fails if an earlier write did, so this one check covers the write above as
    // well.
    if (!fileQrc.commit()) {
        std::fprintf(stderr, "skingen main QSaveFile::commit Fail path=%s\n", qUtf8Printable(strQrc));
        return 1;
    }
    return 0;
}
