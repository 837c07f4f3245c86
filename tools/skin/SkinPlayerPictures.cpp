// The player's pictures other than glyph buttons: handles and marks, the start page, drag and drop,
// playlist thumbnails, the search bar, pop-ups, scroll arrows, synchronised playback, colour
// sliders and the program's mark.
#include "SkinPlayer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace SkinPlayer {

namespace {

// Paints the player's pictures that need more than a one-colour glyph. PaintPicture picks a
// painter by kind and passes it the rectangle and, where the look depends on it, the state letter;
// ByState turns that letter into one of three colours and treats anything but 'h' and 'p' as
// normal. Most painters work with fixed pixel offsets from rc, so they fit one picture size, while
// the program's mark and the padlock scale. Pen and brush are left as last set, so a painter
// chooses its own before drawing. Painters that switch antialiasing off for sharp lines switch it
// on again at the end.
QColor ByState(char cState, const QColor& n, const QColor& h, const QColor& p)
{
    return cState == 'h' ? h : cState == 'p' ? p : n;
}

// Sliders and the progress bar.

void PaintVolumeHandle(QPainter& painter, const QRectF& rc, char cState)
{
    const QPointF ptCentre = rc.center();
    // Only hovering adds the halo, painted first so that the knob covers its middle. The pressed
    // state looks like the normal one. The halo needs a box of 15 pixels.
    if (cState == 'h') {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 160, 200, 70));
        painter.drawEllipse(ptCentre, 7.5, 7.5);
    }
    painter.setPen(QPen(QColor(0, 20, 29), 1));
    painter.setBrush(cState == 'h' ? QColor(255, 255, 255) : QColor(210, 218, 222));
    painter.drawEllipse(ptCentre, 4.5, 4.5);
}

void PaintProgressHandle(QPainter& painter, const QRectF& rc)
{
    const QPointF ptCentre = rc.center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 50));
    // Three discs from back to front: a translucent ring, the white knob and the dark dot. A
    // different order would hide the smaller ones.
    painter.drawEllipse(ptCentre, 7.6, 7.6);
    painter.setPen(QPen(QColor(0, 20, 29), 1));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(ptCentre, 5.5, 5.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 28, 39));
    painter.drawEllipse(ptCentre, 1.8, 1.8);
}

// A repeat mark: a tag with its letter whose point stands on the bar below.
void PaintRepeatMark(QPainter& painter, const QRectF& rc, bool bA)
{
    const qreal x = rc.x();
    const qreal y = rc.y();
    QPainterPath pathTag;
    // The half-pixel offset puts the middle of the 1-pixel pen on pixel centres, which keeps
    // straight edges sharp.
    pathTag.addRoundedRect(QRectF(x + 0.5, y + 0.5, 16, 15.5), 3, 3);
    QPainterPath pathPoint;
    // The base of the point lies at y + 15, inside the tag that ends at y + 16, so uniting the two
    // leaves one outline with no line across. The tip at x + 8.5 is the middle of the tag.
    pathPoint.moveTo(x + 4.5, y + 15);
    pathPoint.lineTo(x + 8.5, y + 22.5);
    pathPoint.lineTo(x + 12.5, y + 15);
    pathPoint.closeSubpath();
    painter.setPen(QPen(QColor(0, 20, 29), 1));
    painter.setBrush(QColor(0, 142, 176));
    painter.drawPath(pathTag.united(pathPoint));
    painter.setPen(GlyphPen(QColor(255, 255, 255), 1.6));
    painter.setBrush(Qt::NoBrush);
    QPainterPath pathLetter;
    if (bA) {
        pathLetter.moveTo(x + 5.2, y + 12.5);
        pathLetter.lineTo(x + 8.5, y + 3.6);
        pathLetter.lineTo(x + 11.8, y + 12.5);
        // A second moveTo starts the crossbar as a line of its own, not joined to the legs.
        pathLetter.moveTo(x + 6.4, y + 9.6);
        pathLetter.lineTo(x + 10.6, y + 9.6);
    } else {
        pathLetter.moveTo(x + 6, y + 8);
        pathLetter.lineTo(x + 6, y + 3.6);
        pathLetter.lineTo(x + 8.8, y + 3.6);
        // Starting at 90 degrees with a span of -180, the arc runs clockwise from the top over the
        // right side to the bottom and forms the bowl of the letter. The lower bowl does the same
        // with a slightly larger circle.
        pathLetter.arcTo(QRectF(x + 6.6, y + 3.6, 4.4, 4.4), 90, -180);
        pathLetter.lineTo(x + 6, y + 8);
        pathLetter.lineTo(x + 9.2, y + 8);
        pathLetter.arcTo(QRectF(x + 7.0, y + 8, 4.5, 4.5), 90, -180);
        pathLetter.lineTo(x + 6, y + 12.5);
        pathLetter.closeSubpath();
    }
    painter.drawPath(pathLetter);
}

// A bubble over the progress bar: 132 x 20 of text at (3, 3), its point 13 pixels below.
void PaintTimeTip(QPainter& painter, const QRectF& rc)
{
    const qreal x = rc.x();
    const qreal y = rc.y();
    QPainterPath pathBody;
    // Only the width follows rc; the height of the body is fixed at 25.
    pathBody.addRoundedRect(QRectF(x + 0.5, y + 0.5, rc.width() - 1, 25), 4, 4);
    QPainterPath pathPoint;
    // The point stays 70 pixels from the left whatever the width, so it is in the middle only when
    // the picture is 140 wide. Its base is just inside the body, which lets the union swallow the
    // line between them.
    pathPoint.moveTo(x + 63, y + 25);
    pathPoint.lineTo(x + 70, y + 33);
    pathPoint.lineTo(x + 77, y + 25);
    pathPoint.closeSubpath();
    painter.setPen(QPen(QColor(0, 122, 153), 1));
    painter.setBrush(QColor(0, 45, 62, 240));
    painter.drawPath(pathBody.united(pathPoint));
}

// The zoom cursor: a magnifier whose lens is centred on the hot spot, light with a dark rim so it
// shows on any picture.
void PaintZoomCursor(QPainter& painter, const QRectF& rc)
{
    const QPointF ptCentre = rc.center();
    // The whole sign is drawn dark first and then light on top. Doing both colours part by part
    // would lay the dark rim of the handle over the finished light lens.
    for (int nPass = 0; nPass < 2; ++nPass) {
        const QColor clr = nPass == 0 ? QColor(0, 0, 0, 200) : QColor(255, 255, 255);
        // Two extra units of width show as a rim of one pixel on either side: the lens is a
        // 4-pixel dark ring under a 2-pixel white one.
        const qreal rExtra = nPass == 0 ? 2 : 0;
        painter.setPen(GlyphPen(clr, 2 + rExtra));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ptCentre, 7, 7);
        painter.setPen(GlyphPen(clr, 3.2 + rExtra));
        painter.drawLine(ptCentre + QPointF(5.6, 5.6), ptCentre + QPointF(11.5, 11.5));
        painter.setPen(GlyphPen(clr, 1.4 + rExtra));
        painter.drawLine(ptCentre + QPointF(-3.2, 0), ptCentre + QPointF(3.2, 0));
        painter.drawLine(ptCentre + QPointF(0, -3.2), ptCentre + QPointF(0, 3.2));
    }
}

// Start page.

void PaintStartPicture(QPainter& painter, const QRectF& rc)
{
    painter.fillRect(rc, QColor(0, 12, 17));
    // The middle of both the glow and the mark. Across, it is also the middle of the dashed frame:
    // 30.5 + 459 / 2 = 260.
    const QPointF ptMark(rc.x() + 260, rc.y() + 118);
    QRadialGradient glow(ptMark, 190);
    glow.setColorAt(0, QColor(0, 122, 153, 60));
    // The glow ends fully transparent at its radius of 190, and Qt carries the last colour on
    // beyond it, so filling the whole of rc leaves no visible edge.
    glow.setColorAt(1, QColor(0, 122, 153, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawRect(rc);
    // A quiet frame for the place where files can be dropped.
    QPen penDash(QColor(33, 58, 68), 1.5, Qt::DashLine);
    // Dash lengths count in pen widths: at 1.5 pixels the dashes are 9 pixels long and the gaps 6.
    penDash.setDashPattern({6, 4});
    painter.setPen(penDash);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rc.x() + 30.5, rc.y() + 14.5, 459, 230), 10, 10);
    // 126 is 7 times 18, so each unit of the mark's grid covers exactly 7 pixels.
    DrawPlayerMark(painter, QRectF(ptMark.x() - 63, ptMark.y() - 63, 126, 126));
}

void PaintStartCornerLeft(QPainter& painter, const QRectF& rc)
{
    DrawPlayerMark(painter, QRectF(rc.x() + 12, rc.y() + 9, 26, 26));
    // Both ends have the same y, so the colour changes only from left to right, wherever the line
    // itself is drawn.
    QLinearGradient line(rc.x() + 46, 0, rc.right(), 0);
    line.setColorAt(0, QColor(0, 122, 153, 200));
    line.setColorAt(1, QColor(0, 122, 153, 0));
    painter.fillRect(QRectF(rc.x() + 46, rc.y() + 21, rc.width() - 46, 1), line);
    // PaintStartCornerRight ends with the same line in the same colour, so the two corners match
    // along the bottom edge.
    painter.fillRect(QRectF(rc.x(), rc.bottom() - 1, rc.width(), 1), QColor(33, 58, 68, 120));
}

void PaintStartCornerRight(QPainter& painter, const QRectF& rc)
{
    // A row of small panes fading towards the middle of the page.
    painter.setPen(Qt::NoPen);
    // The panes go from right to left in steps of 14 pixels, each 9 wide with a gap of 5.
    for (int i = 0; i < 8; ++i) {
        // Falls from 200 to 32 over the eight panes. With ten panes it would drop below zero,
        // which is no valid alpha.
        const int nAlpha = 200 - i * 24;
        painter.setBrush(i == 0 ? QColor(0, 142, 176, nAlpha) : QColor(44, 82, 97, nAlpha));
        painter.drawRoundedRect(QRectF(rc.right() - 22 - i * 14, rc.y() + 17, 9, 9), 1.5, 1.5);
    }
    painter.fillRect(QRectF(rc.x(), rc.bottom() - 1, rc.width(), 1), QColor(33, 58, 68, 120));
}

// Used by the button and by its arrow, so both halves have the same colour when they are in the
// same state.
QColor StartFill(char cState)
{
    return ByState(cState, QColor(0, 122, 153), QColor(0, 142, 176), QColor(0, 98, 124));
}

void PaintStartOpen(QPainter& painter, const QRectF& rc, char cState)
{
    // Rounded on the left only: the arrow joins it on the right.
    painter.setPen(Qt::NoPen);
    painter.setBrush(StartFill(cState));
    // Six more pixels on the right push the rounded corners, with a radius of 4, out of rc and
    // leave a straight edge there. What is painted past rc has to fall outside the image or be
    // covered.
    painter.drawRoundedRect(rc.adjusted(0, 0, 6, 0), 4, 4);
    // The light line starts 3 pixels in so that it does not stick out of the rounded corner.
    painter.fillRect(QRectF(rc.x() + 3, rc.y(), rc.width() - 3, 1), QColor(255, 255, 255, 45));
}

void PaintStartOpenArrow(QPainter& painter, const QRectF& rc, char cState)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(StartFill(cState));
    // The mirror image of PaintStartOpen: here the extra 6 pixels on the left hide the rounded
    // corners.
    painter.drawRoundedRect(rc.adjusted(-6, 0, 0, 0), 4, 4);
    painter.fillRect(QRectF(rc.x(), rc.y(), rc.width() - 3, 1), QColor(255, 255, 255, 45));
    // The dividing line between the two halves, kept 7 pixels away from the top and bottom.
    painter.fillRect(QRectF(rc.x(), rc.y() + 7, 1, rc.height() - 14), QColor(0, 40, 52, 160));
    const QPointF pt = rc.center();
    painter.setPen(GlyphPen(QColor(255, 255, 255), 1.6));
    painter.setBrush(Qt::NoBrush);
    const QPointF aPoints[] = {pt + QPointF(-4, -2), pt + QPointF(0, 2), pt + QPointF(4, -2)};
    painter.drawPolyline(aPoints, 3);
}

void PaintStartMenuItem(QPainter& painter, const QRectF& rc, char cState)
{
    // With antialiasing a 1-pixel line on whole coordinates would be smeared over two pixel rows.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rc, ByState(cState, QColor(8, 30, 40), QColor(0, 72, 92), QColor(0, 56, 72)));
    painter.setPen(QPen(QColor(33, 58, 68), 1));
    // Left, right and bottom edges only. Items stacked on each other so get a single line between
    // them instead of a double one.
    painter.drawLine(QPointF(rc.x(), rc.y()), QPointF(rc.x(), rc.bottom() - 1));
    painter.drawLine(QPointF(rc.right() - 1, rc.y()), QPointF(rc.right() - 1, rc.bottom() - 1));
    painter.drawLine(QPointF(rc.x(), rc.bottom() - 1), QPointF(rc.right() - 1, rc.bottom() - 1));
    if (cState == 'h' || cState == 'p') {
        // Lies just inside the left border and ends a pixel early to keep the bottom line whole.
        painter.fillRect(QRectF(rc.x() + 1, rc.y(), 3, rc.height() - 1), QColor(0, 160, 200));
    }
    // Switched on whatever it was before, so the caller gets the painter back with antialiasing
    // on.
    painter.setRenderHint(QPainter::Antialiasing, true);
}

// Drag and drop.

void PaintDropPanel(QPainter& painter, const QRectF& rc, char cState)
{
    // The pressed state gets no look of its own here; it is drawn as normal.
    const bool bHover = cState == 'h';
    painter.setPen(QPen(bHover ? QColor(0, 160, 200) : QColor(44, 82, 97), bHover ? 1.5 : 1));
    painter.setBrush(QColor(0, 28, 39, 235));
    // The inset of 1 keeps the 1.5-pixel hover outline within rc.
    painter.drawRoundedRect(rc.adjusted(1, 1, -1, -1), 6, 6);
    // Left of the texts: an arrow going down into a tray.
    const QColor clr = bHover ? QColor(0, 170, 210) : QColor(176, 186, 191);
    // x is the axis of the arrow and y its upper end; head and tray are placed from these two, so
    // moving the sign means changing only them.
    const qreal x = rc.x() + 40;
    const qreal y = rc.y() + 14;
    painter.setPen(GlyphPen(clr, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(x, y), QPointF(x, y + 16));
    // The middle point is the lower end of the shaft, so the head sits right on it.
    const QPointF aHead[] = {{x - 6, y + 10}, {x, y + 16}, {x + 6, y + 10}};
    painter.drawPolyline(aHead, 3);
    const QPointF aTray[] = {{x - 12, y + 18}, {x - 12, y + 26}, {x + 12, y + 26}, {x + 12, y + 18}};
    painter.drawPolyline(aTray, 4);
}

void PaintDropGrid(QPainter& painter, SkinKind eKind, const QRectF& rc)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 122, 153, 60));
    painter.drawRoundedRect(rc.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // The glyph is used without a test for null. The three kinds that PaintPicture sends here have
    // rows in the glyph table, and a further grid kind needs one as well. The inset of 5 leaves 32
    // pixels of a 42-pixel box, which makes a glyph unit 2 pixels.
    DrawGlyph(painter, GlyphOf(eKind), rc.adjusted(5, 5, -5, -5), QColor(226, 232, 234));
}

void PaintCard(QPainter& painter, const QRectF& rc)
{
    painter.setPen(QPen(QColor(70, 90, 98), 1));
    painter.setBrush(QColor(38, 48, 53));
    // The half-pixel inset lets the 1-pixel outline fall on the outermost pixels of rc rather than
    // half outside it.
    painter.drawRect(rc.adjusted(0.5, 0.5, -0.5, -0.5));
}

void PaintShadow(QPainter& painter, const QRectF& rc)
{
    painter.setPen(Qt::NoPen);
    // Each layer is shifted by one more pixel and is one pixel larger than rc. Where all three
    // overlap, the alphas of 50 add up to about 48 percent black; towards the right and bottom,
    // where fewer layers lie, the shadow thins out. It reaches 3 pixels past rc.
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(QColor(0, 0, 0, 50));
        painter.drawRoundedRect(rc.adjusted(i, i, i + 1, i + 1), 2 + i, 2 + i);
    }
}

// The entry's picture covers (0, 0, 242, 69); what shows beyond it is a shadow, or for several
// entries the cards behind.
void PaintDrag(QPainter& painter, const QRectF& rc, bool bMany)
{
    // The card has a fixed size and takes only its corner from rc; the rest of rc is the room for
    // what lies behind.
    const QRectF rcCard(rc.x(), rc.y(), 242, 69);
    if (bMany) {
        // Painted from back to front: shadow, far card, near card, and the entry's own card last.
        // The shadow ends at 10 + 242 + 3 = 255 across and 11 + 69 + 3 = 83 down, so the picture
        // has to be at least that large.
        PaintShadow(painter, rcCard.translated(10, 11));
        PaintCard(painter, rcCard.translated(12, 13).adjusted(0, 0, -0.001, -0.001));
        PaintCard(painter, rcCard.translated(6, 6.5));
    } else {
        // A single entry needs less room: its shadow ends at 246 across and 74 down.
        PaintShadow(painter, rcCard.translated(1, 2));
    }
    PaintCard(painter, rcCard);
}

// Playlist entries.

void PaintThumbDefault(QPainter& painter, const QRectF& rc)
{
    painter.setPen(QPen(QColor(53, 72, 80), 1));
    painter.setBrush(QColor(26, 36, 41));
    painter.drawRoundedRect(rc.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    // Film holes along both edges and a faint play sign: a recording without a picture yet.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(44, 58, 64));
    // The step is fixed at 9.4, so the last hole ends at 65.9 and the row does not stretch with
    // rc. The lower holes start 7 pixels above the edge, which leaves the same margin of 4 as at
    // the top.
    for (int i = 0; i < 7; ++i) {
        painter.drawRect(QRectF(rc.x() + 5 + i * 9.4, rc.y() + 4, 4.5, 3));
        painter.drawRect(QRectF(rc.x() + 5 + i * 9.4, rc.bottom() - 7, 4.5, 3));
    }
    painter.setBrush(QColor(60, 78, 86));
    const QPointF pt = rc.center();
    // The points lie 5 to the left and 8 to the right of the centre. A triangle has its weight
    // near its base, so this places it close to the middle of the picture.
    const QPointF aPlay[] = {pt + QPointF(-5, -7), pt + QPointF(8, 0), pt + QPointF(-5, 7)};
    painter.drawPolygon(aPlay, 3);
}

void PaintThumbFrame(QPainter& painter, const QRectF& rc)
{
    // The thumbnail covers (2, 2, 64, 48): a 2-pixel frame with a shadow to the right and below.
    const QRectF rcFrame(rc.x(), rc.y(), 68, 52);
    // The shadow comes first and the frame covers most of it. It reaches 71.5 pixels across and
    // 55.5 down, which rc has to hold.
    PaintShadow(painter, rcFrame.translated(0.5, 0.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(96, 114, 122));
    painter.drawRoundedRect(rcFrame, 2, 2);
    painter.setBrush(QColor(0, 0, 0));
    // The black area of 64 x 48 is the place of the thumbnail.
    painter.drawRect(rcFrame.adjusted(2, 2, -2, -2));
}

// A padlock, open when the key is known.
void PaintPadlock(QPainter& painter, const QPointF& ptCentre, qreal s, bool bOpen, const QColor& clrBody)
{
    // All lengths are multiples of s. The body is 10 wide and 8 high and begins one unit above the
    // given centre, so the centre lies in the upper part of the body and not in the middle of the
    // whole lock.
    const QRectF rcBody(ptCentre.x() - 5 * s, ptCentre.y() - 1 * s, 10 * s, 8 * s);
    painter.setPen(GlyphPen(QColor(226, 232, 234), 1.6 * s));
    painter.setBrush(Qt::NoBrush);
    // Opening moves the shackle 2 units up and 3 to the right.
    const qreal rLift = bOpen ? 2 * s : 0;
    const qreal rShift = bOpen ? 3 * s : 0;
    QPainterPath pathShackle;
    // When open, the foot of the left leg rises with the shackle and hangs free, while the right
    // leg below still comes down to the height of the body's top edge.
    pathShackle.moveTo(ptCentre.x() - 3 * s + rShift, ptCentre.y() - 1 * s - (bOpen ? rLift : 0));
    pathShackle.lineTo(ptCentre.x() - 3 * s + rShift, ptCentre.y() - 4 * s - rLift);
    // From 180 degrees with a span of -180 the arc passes over the top to the right leg. The
    // middle of its box is at the height where the left leg ends, so the line runs on without a
    // step.
    pathShackle.arcTo(QRectF(ptCentre.x() - 3 * s + rShift, ptCentre.y() - 7 * s - rLift, 6 * s, 6 * s), 180, -180);
    pathShackle.lineTo(ptCentre.x() + 3 * s + rShift, ptCentre.y() - 1 * s);
    painter.drawPath(pathShackle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(clrBody);
    // Painted after the shackle to cover the round ends of its legs.
    painter.drawRoundedRect(rcBody, 1.5 * s, 1.5 * s);
    // The keyhole is painted in the client colour, not cut out, so it stays dark on any
    // background.
    painter.setBrush(QColor(0, 28, 39));
    painter.drawEllipse(QPointF(ptCentre.x(), ptCentre.y() + 2.4 * s), 1.2 * s, 1.2 * s);
    painter.drawRect(QRectF(ptCentre.x() - 0.5 * s, ptCentre.y() + 2.6 * s, 1 * s, 2.4 * s));
}

void PaintLockBadge(QPainter& painter, const QRectF& rc, bool bOpen)
{
    const QPointF pt = rc.center();
    painter.setPen(QPen(bOpen ? QColor(0, 142, 176, 220) : QColor(120, 132, 138, 200), 1));
    painter.setBrush(QColor(0, 14, 20, 190));
    // With its outline the disc is 31 pixels across, which is the least rc has to offer.
    painter.drawEllipse(pt, 15, 15);
    // The open shackle stands higher and to the right: the badge's lock sits a little lower and left.
    PaintPadlock(painter, pt + (bOpen ? QPointF(-1.5, 1.5) : QPointF(0, 0.5)), 1.3, bOpen,
                 bOpen ? QColor(0, 160, 200) : QColor(226, 232, 234));
}

// Search bar and its light fields.

void PaintSearchTab(QPainter& painter, const QRectF& rc, char cState)
{
    // Only 'p' gives a filled tab; hovering looks like the normal state and shows just the faint
    // line.
    if (cState != 'p') {
        painter.fillRect(QRectF(rc.x() + 6, rc.bottom() - 1, rc.width() - 12, 1), QColor(255, 255, 255, 40));
        return;
    }
    QPainterPath path;
    // The shape goes 4 pixels below rc, more than its corner radius of 3, so the lower corners
    // come out square against the bottom edge.
    path.addRoundedRect(rc.adjusted(0.5, 0.5, -0.5, 4), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(54, 70, 78));
    painter.drawPath(path);
    painter.fillRect(QRectF(rc.x(), rc.bottom() - 2, rc.width(), 2), QColor(0, 160, 200));
}

void PaintSearchDropdown(QPainter& painter, const QRectF& rc, char cState)
{
    const QPointF pt = rc.center();
    // Drawn with the same three points as the arrow of the start button, but in darker colours.
    painter.setPen(GlyphPen(ByState(cState, QColor(84, 98, 106), QColor(0, 122, 153), QColor(0, 98, 124)), 1.6));
    painter.setBrush(Qt::NoBrush);
    const QPointF aPoints[] = {pt + QPointF(-4, -2), pt + QPointF(0, 2), pt + QPointF(4, -2)};
    painter.drawPolyline(aPoints, 3);
}

// Tools pop-up: each tool's own icon on a dark tile, the caption below y = 49.
void PaintTool(QPainter& painter, SkinKind eKind, const QRectF& rc, char cState, PaintKindFn pfnPaintKind)
{
    // The plate is very faint, with an alpha of 18 or 36, and is painted before the tile so that
    // the tile covers it.
    if (cState == 'h' || cState == 'p') {
        painter.setPen(QPen(cState == 'h' ? QColor(0, 122, 153, 90) : QColor(0, 98, 124, 140), 1));
        painter.setBrush(cState == 'h' ? QColor(0, 122, 153, 18) : QColor(0, 98, 124, 36));
        painter.drawRoundedRect(rc.adjusted(2.5, 2.5, -2.5, -2.5), 4, 4);
    }
    // The tile ends at y = 45, which keeps it clear of the caption.
    const QRectF rcTile(rc.x() + 20, rc.y() + 5, 40, 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cState == 'p' ? QColor(0, 34, 46) : c_clrTitle);
    painter.drawRoundedRect(rcTile, 7, 7);
    painter.save();
    // The icon measures 18 x 1.6 = 28.8 pixels, so a margin of (40 - 28.8) / 2 = 5.6 centres it in
    // the tile.
    painter.translate(rcTile.x() + 5.6, rcTile.y() + 5.6);
    painter.scale(1.6, 1.6);
    const QRectF rcIcon(0, 0, 18, 18);
    if (eKind == SKIN_KIND_PLAYER_TOOL_MERGE) {
        // The tool's icon is always asked for in its normal state, because plate and tile already
        // show hovering and pressing. The callback is called without a test, so it has to be set
        // for the merge and clip kinds.
        pfnPaintKind(painter, SKIN_KIND_MERGE_TITLE_ICON, rcIcon, 'n');
    } else if (eKind == SKIN_KIND_PLAYER_TOOL_CLIP) {
        pfnPaintKind(painter, SKIN_KIND_CLIP_TITLE_ICON, rcIcon, 'n');
    } else {
        // The conversion tool, outside the suite: one picture turned into another.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 142, 176));
        painter.drawRoundedRect(QRectF(1, 2.5, 8, 6), 1, 1);
        painter.setBrush(c_clrMarkLight);
        painter.drawRoundedRect(QRectF(9, 9.5, 8, 6), 1, 1);
        painter.setPen(GlyphPen(c_clrGlyph, 1.4));
        painter.setBrush(Qt::NoBrush);
        // Two separate curves: one leaves the upper picture and turns down to the lower, the other
        // leaves the lower and turns up. The heads below are drawn as lines of their own at their
        // ends.
        QPainterPath path;
        path.moveTo(11, 4.5);
        path.cubicTo(14, 4.5, 15, 5.5, 15, 8);
        path.moveTo(7, 13.5);
        path.cubicTo(4, 13.5, 3, 12.5, 3, 10);
        painter.drawPath(path);
        const QPointF aHead1[] = {{13.2, 6.6}, {15, 8.6}, {16.8, 6.6}};
        const QPointF aHead2[] = {{1.2, 11.4}, {3, 9.4}, {4.8, 11.4}};
        painter.drawPolyline(aHead1, 3);
        painter.drawPolyline(aHead2, 3);
    }
    // Takes back the scale and also any pen or brush that the callback has left set.
    painter.restore();
}

// Dark scroll bars: a chevron pointing the way the arrow scrolls.
void PaintScrollArrow(QPainter& painter, SkinKind eKind, const QRectF& rc, char cState)
{
    const QPointF pt = rc.center();
    // The chevron for scrolling up; b is its tip. For the other directions the points are turned
    // before use.
    QPointF a(-3, 1.5), b(0, -1.5), c(3, 1.5);
    // Down flips y, left swaps x and y, and right swaps them and flips the new x. The tip (0,
    // -1.5) becomes (0, 1.5), (-1.5, 0) or (1.5, 0). The kind for up matches no branch and keeps
    // the points as they are.
    auto turn = [&](QPointF& p) {
        if (eKind == SKIN_KIND_PLAYER_SCROLL_DOWN) {
            p = QPointF(p.x(), -p.y());
        } else if (eKind == SKIN_KIND_PLAYER_SCROLL_LEFT) {
            p = QPointF(p.y(), p.x());
        } else if (eKind == SKIN_KIND_PLAYER_SCROLL_RIGHT) {
            p = QPointF(-p.y(), p.x());
        }
    };
    turn(a);
    turn(b);
    turn(c);
    painter.setPen(GlyphPen(ByState(cState, QColor(134, 145, 149), QColor(230, 236, 238), QColor(0, 170, 210)), 1.5));
    painter.setBrush(Qt::NoBrush);
    const QPointF aPoints[] = {pt + a, pt + b, pt + c};
    painter.drawPolyline(aPoints, 3);
}

// Synchronised playback.

// The ruler's pointer: a head over a line at column nLine.
void PaintSyncPointer(QPainter& painter, const QRectF& rc, int nLine, qreal rHead)
{
    const QColor clr(230, 192, 19);
    // The middle of the pixel column nLine, so that the head is centred on the 1-pixel line.
    const qreal xLine = rc.x() + nLine + 0.5;
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Filled without antialiasing so that exactly one column is coloured. The line starts where
    // the head ends.
    painter.fillRect(QRectF(rc.x() + nLine, rc.y() + rHead, 1, rc.height() - rHead), clr);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    // The head is 1.2 times rHead wide: with rHead 9 and column 6 it runs from 1.1 to 11.9. nLine
    // has to be large enough for the left half to fit into rc.
    path.moveTo(xLine - rHead * 0.6, rc.y() + 0.5);
    path.lineTo(xLine + rHead * 0.6, rc.y() + 0.5);
    path.lineTo(xLine + rHead * 0.6, rc.y() + rHead * 0.55);
    path.lineTo(xLine, rc.y() + rHead + 0.5);
    path.lineTo(xLine - rHead * 0.6, rc.y() + rHead * 0.55);
    path.closeSubpath();
    painter.setPen(QPen(QColor(0, 14, 20, 160), 1));
    painter.setBrush(clr);
    painter.drawPath(path);
}

void PaintScaleButton(QPainter& painter, const QRectF& rc, char cState, bool bPlus)
{
    // Only pressing changes the colour; hovering has no look of its own.
    const QColor clr = cState == 'p' ? QColor(255, 255, 255) : QColor(134, 145, 149);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (bPlus) {
        // Two bars, 8 long and 2 thick, cross in an 8 x 8 box. The minus below fills rc
        // completely, so there rc is the bar itself.
        painter.fillRect(QRectF(rc.x(), rc.y() + 3, 8, 2), clr);
        painter.fillRect(QRectF(rc.x() + 3, rc.y(), 2, 8), clr);
    } else {
        painter.fillRect(rc, clr);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
}

void PaintScaleHandle(QPainter& painter, const QRectF& rc)
{
    painter.setPen(QPen(QColor(0, 160, 200), 1.2));
    painter.setBrush(QColor(230, 236, 238));
    // The inset of 0.8 is a little more than half the 1.2-pixel pen, so the circle is not cut off
    // at the edge.
    painter.drawEllipse(rc.adjusted(0.8, 0.8, -0.8, -0.8));
}

// The full-screen bar's button box: the only part above the ruler that the window's mask keeps.
void PaintSyncButtonBox(QPainter& painter, const QRectF& rc)
{
    const qreal x = rc.x();
    const qreal y = rc.y();
    QPainterPath path;
    // The sides lean inwards by 10 pixels from the bottom corners to y + 5, and the curves then
    // lead into the flat top 16 pixels in. The right side repeats the same distances from the
    // other edge.
    path.moveTo(x, y + rc.height());
    path.lineTo(x + 10, y + 5);
    path.quadTo(x + 11.5, y + 0.5, x + 16, y + 0.5);
    path.lineTo(x + rc.width() - 16, y + 0.5);
    path.quadTo(x + rc.width() - 11.5, y + 0.5, x + rc.width() - 10, y + 5);
    path.lineTo(x + rc.width(), y + rc.height());
    path.closeSubpath();
    painter.setPen(QPen(QColor(44, 82, 97), 1));
    painter.setBrush(QColor(0, 28, 39, 245));
    painter.drawPath(path);
}

// Colour adjustment.

void PaintColourLine(QPainter& painter, SkinKind eKind, const QRectF& rc)
{
    QLinearGradient gradient(rc.topLeft(), rc.topRight());
    switch (eKind) {
    case SKIN_KIND_PLAYER_COLOUR_HUE:
        // Seven stops 60 degrees apart make the whole circle. The last, at 360, is taken back to
        // 0, since Qt's hue runs from 0 to 359, and so both ends have the same red.
        for (int i = 0; i <= 6; ++i) {
            gradient.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 200, 220));
        }
        break;
    case SKIN_KIND_PLAYER_COLOUR_SATURATION:
        gradient.setColorAt(0, QColor(128, 128, 128));
        gradient.setColorAt(1, QColor(0, 170, 220));
        break;
    case SKIN_KIND_PLAYER_COLOUR_BRIGHTNESS:
        gradient.setColorAt(0, QColor(0, 0, 0));
        gradient.setColorAt(1, QColor(255, 255, 255));
        break;
    // Contrast comes through here without stops; it is painted further down with two gradients of
    // its own.
    default:
        break;
    }
    QPainterPath path;
    path.addRoundedRect(rc, 3, 3);
    painter.setPen(Qt::NoPen);
    if (eKind != SKIN_KIND_PLAYER_COLOUR_CONTRAST) {
        painter.setBrush(gradient);
        painter.drawPath(path);
        return;
    }
    // Contrast: grey at the left opening into white above and black below.
    painter.save();
    // The clip gives the two square fills the rounded ends of the line. Intersecting keeps to any
    // clip the caller has set.
    painter.setClipPath(path, Qt::IntersectClip);
    QLinearGradient upper(rc.topLeft(), rc.topRight());
    upper.setColorAt(0, QColor(128, 128, 128));
    upper.setColorAt(1, QColor(255, 255, 255));
    QLinearGradient lower(rc.topLeft(), rc.topRight());
    lower.setColorAt(0, QColor(128, 128, 128));
    lower.setColorAt(1, QColor(0, 0, 0));
    // Each fill takes half the height. Both start with the same grey on the left, so the border
    // between them shows only towards the right.
    painter.fillRect(QRectF(rc.x(), rc.y(), rc.width(), rc.height() / 2), upper);
    painter.fillRect(QRectF(rc.x(), rc.y() + rc.height() / 2, rc.width(), rc.height() / 2), lower);
    // Takes the clip away again, which would otherwise cut off whatever is painted next.
    painter.restore();
}

// A pointer standing on the 6-pixel groove at the bottom of its 13 x 26 box.
void PaintColourHandle(QPainter& painter, const QRectF& rc, char cState)
{
    // Hovering and pressing look the same.
    const bool bActive = cState == 'p' || cState == 'h';
    const qreal x = rc.x();
    const qreal y = rc.y();
    QPainterPath pathHead;
    pathHead.addRoundedRect(QRectF(x + 1, y + 1, 11, 12), 3, 3);
    QPainterPath pathPoint;
    // The base starts one pixel above the lower edge of the head, so the union has a single
    // outline.
    pathPoint.moveTo(x + 2.5, y + 12);
    pathPoint.lineTo(x + 6.5, y + 19);
    pathPoint.lineTo(x + 10.5, y + 12);
    pathPoint.closeSubpath();
    painter.setPen(QPen(bActive ? QColor(0, 160, 200) : QColor(0, 20, 29), 1));
    painter.setBrush(bActive ? QColor(255, 255, 255) : QColor(176, 186, 191));
    painter.drawPath(pathHead.united(pathPoint));
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Column 6 is the middle of the 13 pixels, and its centre at 6.5 is where the tip points. The
    // line covers the 7 rows from 19 to the bottom of the box and so crosses the whole groove.
    painter.fillRect(QRectF(x + 6, y + 19, 1, 7), bActive ? QColor(255, 255, 255) : QColor(176, 186, 191));
    painter.setRenderHint(QPainter::Antialiasing, true);
}

} // namespace

void DrawPlayerMark(QPainter& painter, const QRectF& box)
{
    // A screen of four panes, one lit, with a play sign: the player among the tools' marks.
    painter.save();
    // Works like DrawGlyph but on a grid of 18 units, so a box of 36 pixels doubles every length.
    painter.translate(box.topLeft());
    painter.scale(box.width() / 18.0, box.height() / 18.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c_clrMarkBody);
    painter.drawRoundedRect(QRectF(1, 2, 16, 11.6), 1.6, 1.6);
    // Two panes with a gap of 0.8 end at 2.2 + 6.5 + 0.8 + 6.5 = 16 across and at 12.6 down, one
    // unit inside the edge of the screen. Changing a pane means checking both sums.
    const qreal rPaneW = 6.5;
    const qreal rPaneH = 4.3;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            painter.setBrush(r == 0 && c == 0 ? QColor(0, 142, 176) : c_clrClient);
            painter.drawRoundedRect(QRectF(2.2 + c * (rPaneW + 0.8), 3.2 + r * (rPaneH + 0.8), rPaneW, rPaneH), 0.6, 0.6);
        }
    }
    // An outline in the colour of the body sets the light play sign off from the panes it
    // overlaps.
    painter.setPen(QPen(c_clrMarkBody, 0.45, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(c_clrMarkLight);
    const QPointF aPlay[] = {{7.3, 5.4}, {12.1, 7.8}, {7.3, 10.2}};
    painter.drawPolygon(aPlay, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c_clrMarkBody);
    // The neck starts a little above the lower edge of the screen and ends a little below the top
    // of the foot, so no gap shows at either joint.
    painter.drawRect(QRectF(8.1, 13.4, 1.8, 1.8));
    painter.setBrush(c_clrGlyph);
    painter.drawRoundedRect(QRectF(5, 15, 8, 1.5), 0.75, 0.75);
    painter.restore();
}

// Returns true once a painter has run and false, with nothing drawn, for a kind that has no case.
// A new picture needs its case here. The callback goes only to PaintTool; the other painters do
// without it.
bool PaintPicture(QPainter& painter, SkinKind eKind, const QRectF& rc, char cState, PaintKindFn pfnPaintKind)
{
    switch (eKind) {
    case SKIN_KIND_PLAYER_VOLUME_HANDLE:
        PaintVolumeHandle(painter, rc, cState);
        return true;
    case SKIN_KIND_PLAYER_PROGRESS_HANDLE:
        PaintProgressHandle(painter, rc);
        return true;
    case SKIN_KIND_PLAYER_MARK_A:
    case SKIN_KIND_PLAYER_MARK_B:
        // Kinds that come in pairs share one painter, and comparing the kind gives the flag that
        // tells them apart.
        PaintRepeatMark(painter, rc, eKind == SKIN_KIND_PLAYER_MARK_A);
        return true;
    case SKIN_KIND_PLAYER_TIME_TIP:
        PaintTimeTip(painter, rc);
        return true;
    case SKIN_KIND_PLAYER_ZOOM_CURSOR:
        PaintZoomCursor(painter, rc);
        return true;
    case SKIN_KIND_PLAYER_START_PICTURE:
        PaintStartPicture(painter, rc);
        return true;
    case SKIN_KIND_PLAYER_START_CORNER_LEFT:
        PaintStartCornerLeft(painter, rc);
        return true;
    case SKIN_KIND_PLAYER_START_CORNER_RIGHT:
        PaintStartCornerRight(painter, rc);
        return true;
    case SKIN_KIND_PLAYER_START_OPEN:
        PaintStartOpen(painter, rc, cState);
        return true;
    case SKIN_KIND_PLAYER_START_OPEN_ARROW:
        PaintStartOpenArrow(painter, rc, cState);
        return true;
    case SKIN_KIND_PLAYER_START_MENU_ITEM:
        PaintStartMenuItem(painter, rc, cState);
        return true;
    case SKIN_KIND_PLAYER_DROP_PANEL:
        PaintDropPanel(painter, rc, cState);
        return true;
    case SKIN_KIND_PLAYER_DROP_GRID_4:
    case SKIN_KIND_PLAYER_DROP_GRID_9:
    case SKIN_KIND_PLAYER_DROP_GRID_16:
        // These kinds also have a plain glyph in the table; this is where they get their tinted
        // tile behind it.
        PaintDropGrid(painter, eKind, rc);
        return true;
    case SKIN_KIND_PLAYER_DRAG_ONE:
    case SKIN_KIND_PLAYER_DRAG_MANY:
        PaintDrag(painter, rc, eKind == SKIN_KIND_PLAYER_DRAG_MANY);
        return true;
    case SKIN_KIND_PLAYER_THUMB_DEFAULT:
        PaintThumbDefault(painter, rc);
        return true;
    case SKIN_KIND_PLAYER_THUMB_FRAME:
        PaintThumbFrame(painter, rc);
        return true;
    case SKIN_KIND_PLAYER_LOCK_CLOSED:
    case SKIN_KIND_PLAYER_LOCK_OPEN:
        PaintLockBadge(painter, rc, eKind == SKIN_KIND_PLAYER_LOCK_OPEN);
        return true;
    case SKIN_KIND_PLAYER_LOCK_SMALL:
        // The small lock is always drawn closed and without a disc. Moving it one pixel down makes
        // up for the shackle, which reaches higher above the given point than the body does below
        // it.
        PaintPadlock(painter, rc.center() + QPointF(0, 1), 1.0, false, QColor(226, 232, 234));
        return true;
    case SKIN_KIND_PLAYER_SEARCH_TAB:
        PaintSearchTab(painter, rc, cState);
        return true;
    case SKIN_KIND_PLAYER_SEARCH_DROPDOWN:
        PaintSearchDropdown(painter, rc, cState);
        return true;
    case SKIN_KIND_PLAYER_TOOL_CONVERT:
    case SKIN_KIND_PLAYER_TOOL_MERGE:
    case SKIN_KIND_PLAYER_TOOL_CLIP:
        PaintTool(painter, eKind, rc, cState, pfnPaintKind);
        return true;
    case SKIN_KIND_PLAYER_SCROLL_UP:
    case SKIN_KIND_PLAYER_SCROLL_DOWN:
    case SKIN_KIND_PLAYER_SCROLL_LEFT:
    case SKIN_KIND_PLAYER_SCROLL_RIGHT:
        PaintScrollArrow(painter, eKind, rc, cState);
        return true;
    case SKIN_KIND_PLAYER_SYNC_POINTER:
        // The numbers are the line's column and the height of the head; the small pointer uses
        // column 4 and height 7.
        PaintSyncPointer(painter, rc, 6, 9);
        return true;
    case SKIN_KIND_PLAYER_SYNC_POINTER_SMALL:
        PaintSyncPointer(painter, rc, 4, 7);
        return true;
    case SKIN_KIND_PLAYER_SCALE_MINUS:
    case SKIN_KIND_PLAYER_SCALE_PLUS:
        PaintScaleButton(painter, rc, cState, eKind == SKIN_KIND_PLAYER_SCALE_PLUS);
        return true;
    case SKIN_KIND_PLAYER_SCALE_HANDLE:
        PaintScaleHandle(painter, rc);
        return true;
    case SKIN_KIND_PLAYER_SYNC_BUTTON_BOX:
        PaintSyncButtonBox(painter, rc);
        return true;
    case SKIN_KIND_PLAYER_COLOUR_HUE:
    case SKIN_KIND_PLAYER_COLOUR_CONTRAST:
    case SKIN_KIND_PLAYER_COLOUR_SATURATION:
    case SKIN_KIND_PLAYER_COLOUR_BRIGHTNESS:
        PaintColourLine(painter, eKind, rc);
        return true;
    case SKIN_KIND_PLAYER_COLOUR_HANDLE:
        PaintColourHandle(painter, rc, cState);
        return true;
    case SKIN_KIND_PLAYER_ICON:
        // The mark is fitted to the whole of rc, so an icon of any size can be painted,
        // undistorted as long as rc is square.
        DrawPlayerMark(painter, rc);
        return true;
    default:
        return false;
    }
}

} // namespace SkinPlayer
