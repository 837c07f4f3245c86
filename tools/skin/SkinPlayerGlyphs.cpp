// The player's button glyphs, each drawn in a box of 16 x 16 units (the painter is scaled to it).
#include "SkinPlayer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace SkinPlayer {

// Draws the one-colour signs of the player's buttons as vector shapes and finds the sign that
// belongs to a kind. GlyphOf looks a kind up in c_aGlyphs and gives back a function; DrawGlyph
// runs that function with the painter moved and scaled so that a 16 x 16 grid covers the target
// box. The glyph functions put a sign together from small shared helpers, and pen widths are in
// grid units too, so lines grow with the box. They start with no brush, and helpers that fill put
// that state back. The pen is left as last used, so a glyph sets its own before it draws an
// outline.
QPen GlyphPen(const QColor& clr, qreal rWidth)
{
    QPen pen(clr, rWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The box offset is applied before the scale, so it stays in the caller's units: for a 32 x 32 box
// at (5, 5) the factor is 2 and the grid point (8, 8) lands on (21, 21). The function is called
// without a test, so a null from GlyphOf has to be sorted out before it gets here.
void DrawGlyph(QPainter& painter, GlyphFn fn, const QRectF& box, const QColor& clr)
{
    painter.save();
    painter.translate(box.topLeft());
    // The two axes scale on their own, so a box that is not square stretches the shapes and the
    // pen strokes with them.
    painter.scale(box.width() / 16.0, box.height() / 16.0);
    // Outline glyphs such as GlyphSearch draw ellipses without choosing a brush; one left over
    // from the caller would fill the lens.
    painter.setBrush(Qt::NoBrush);
    fn(painter, clr);
    // Undoes the move and scale as well as every pen and brush the glyph has set.
    painter.restore();
}

namespace {

// The pen is centred on the outline, so the shape grows by half a unit all round: the tip of
// GlyphPlay at x = 13 reaches 13.5. The last point is joined to the first by drawPolygon.
void FillPolygon(QPainter& painter, const QColor& clr, std::initializer_list<QPointF> points)
{
    // A thin outline of the same colour rounds the corners of the filled shape.
    painter.setPen(GlyphPen(clr, 1.0));
    painter.setBrush(clr);
    painter.drawPolygon(QPolygonF(QVector<QPointF>(points)));
    painter.setBrush(Qt::NoBrush);
}

// The line stays open, and its round caps reach half the pen width past both end points. The pen
// remains set afterwards, and Camera draws its lens with it.
void Stroke(QPainter& painter, const QColor& clr, qreal rWidth, std::initializer_list<QPointF> points)
{
    painter.setPen(GlyphPen(clr, rWidth));
    painter.drawPolyline(QPolygonF(QVector<QPointF>(points)));
}

// With no pen the shape has exactly the size of rc, unlike FillPolygon. The painter is left
// without a pen, so an outline drawn next needs a new one.
void FillRoundRect(QPainter& painter, const QColor& clr, const QRectF& rc, qreal rRadius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(clr);
    painter.drawRoundedRect(rc, rRadius, rRadius);
    painter.setBrush(Qt::NoBrush);
}

// An arc around (cx, cy) from a to b degrees (counter-clockwise, 0 = east) with an arrow head at b.
void ArrowArc(QPainter& painter, const QColor& clr, qreal cx, qreal cy, qreal r, qreal a, qreal b)
{
    painter.setPen(GlyphPen(clr, 1.5));
    const QRectF rc(cx - r, cy - r, 2 * r, 2 * r);
    // Qt counts arcs in sixteenths of a degree and takes a start and a span, not an end. An end
    // beyond 360 is therefore fine as long as b is greater than a: 110 to 390 is a span of 280.
    painter.drawArc(rc, int(a * 16), int((b - a) * 16));
    const qreal rEnd = qDegreesToRadians(b);
    // The sine is subtracted because y grows downwards while the angle runs counter-clockwise: at
    // b = 90 the end is (cx, cy - r), the top of the circle.
    const QPointF ptEnd(cx + r * qCos(rEnd), cy - r * qSin(rEnd));
    // The tangent at the end, in the direction of travel.
    const QPointF ptDir(-qSin(rEnd), -qCos(rEnd));
    // Points outwards along the radius, at a right angle to the direction of travel, and so
    // carries the base of the arrow head.
    const QPointF ptNormal(qCos(rEnd), -qSin(rEnd));
    const qreal rLen = 2.6;
    // The tip lies 2.6 units ahead of the arc's end and the base is 3.9 units wide, centred on
    // that end. The head points the right way only for an arc drawn with b greater than a.
    FillPolygon(painter, clr,
                {ptEnd + ptDir * rLen, ptEnd + ptNormal * (rLen * 0.75), ptEnd - ptNormal * (rLen * 0.75)});
}

void Magnifier(QPainter& painter, const QColor& clr)
{
    painter.setPen(GlyphPen(clr, 1.5));
    painter.drawEllipse(QPointF(7, 7), 4.6, 4.6);
    painter.setPen(GlyphPen(clr, 2.2));
    // The ring's outer edge crosses the diagonal at about 10.8, so a handle starting at 10.6 joins
    // it without a gap.
    painter.drawLine(QPointF(10.6, 10.6), QPointF(14, 14));
}

void Speaker(QPainter& painter, const QColor& clr)
{
    // The wide end of the cone lies at x = 8.4, which is also the centre of the arcs in
    // SpeakerWave; move them together.
    FillPolygon(painter, clr, {{1.8, 6.2}, {4.6, 6.2}, {8.4, 2.8}, {8.4, 13.2}, {4.6, 9.8}, {1.8, 9.8}});
}

// The arc opens 50 degrees above and below the horizontal. Radius 3.4 takes it to x = 11.8 and
// radius 6.2 to 14.6, still inside the 16 units.
void SpeakerWave(QPainter& painter, const QColor& clr, qreal r)
{
    painter.setPen(GlyphPen(clr, 1.4));
    painter.drawArc(QRectF(8.4 - r, 8 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
}

// The hump and lens are fractions of the body, so both camera glyphs keep the same proportions.
// The hump rises a fifth of the height above rcBody: a body with top 4.6 and height 9 reaches up
// to 2.8, and that room has to be left free.
void Camera(QPainter& painter, const QColor& clr, const QRectF& rcBody)
{
    const qreal w = rcBody.width();
    const qreal h = rcBody.height();
    QPainterPath path;
    path.addRoundedRect(rcBody, 1.6, 1.6);
    painter.setPen(GlyphPen(clr, 1.4));
    painter.drawPath(path);
    // The viewfinder hump and the lens.
    Stroke(painter, clr, 1.4, {{rcBody.left() + w * 0.3, rcBody.top()}, {rcBody.left() + w * 0.38, rcBody.top() - h * 0.2},
                               {rcBody.left() + w * 0.62, rcBody.top() - h * 0.2}, {rcBody.left() + w * 0.7, rcBody.top()}});
    // Drawn with the pen Stroke has just set, and hollow because no brush is active.
    painter.drawEllipse(QPointF(rcBody.center().x(), rcBody.center().y() + h * 0.04), h * 0.27, h * 0.27);
}

// A push pin standing upright; filled marks the mode that keeps the window on top always.
void Pin(QPainter& painter, const QColor& clr, bool bFilled)
{
    QPainterPath path;
    // The outline is symmetrical about x = 8, where the needle is drawn below it.
    path.moveTo(5.2, 1.8);
    path.lineTo(10.8, 1.8);
    path.lineTo(10.8, 2.8);
    path.lineTo(9.8, 3.4);
    path.lineTo(9.8, 6.6);
    path.lineTo(12, 9.4);
    path.lineTo(4, 9.4);
    path.lineTo(6.2, 6.6);
    path.lineTo(6.2, 3.4);
    path.lineTo(5.2, 2.8);
    path.closeSubpath();
    painter.setPen(GlyphPen(clr, 1.3));
    painter.setBrush(bFilled ? QBrush(clr) : QBrush(Qt::NoBrush));
    painter.drawPath(path);
    // Puts back the no-brush state that the glyphs count on.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(GlyphPen(clr, 1.5));
    painter.drawLine(QPointF(8, 9.6), QPointF(8, 14.5));
}

void Grid(QPainter& painter, const QColor& clr, int nCells, qreal rLeft, qreal rTop, qreal rSize, qreal rGap)
{
    // The gaps are taken off before the rest is shared out: size 12 with two cells and a gap of
    // 1.4 gives cells of 5.3 at 2 and 8.7, ending at 14. nCells has to be at least 1.
    const qreal rCell = (rSize - rGap * (nCells - 1)) / nCells;
    for (int r = 0; r < nCells; ++r) {
        for (int c = 0; c < nCells; ++c) {
            // Four cells in a row are only 2.25 units wide, so they get the smaller corner radius.
            FillRoundRect(painter, clr, QRectF(rLeft + c * (rCell + rGap), rTop + r * (rCell + rGap), rCell, rCell),
                          nCells > 3 ? 0.4 : 0.8);
        }
    }
}

// Callers pass a left edge of 7 to keep the space before it for their arrow.
void ListLines(QPainter& painter, const QColor& clr, qreal rLeft)
{
    painter.setPen(GlyphPen(clr, 1.5));
    for (qreal y : {4.0, 8.0, 12.0}) {
        painter.drawLine(QPointF(rLeft, y), QPointF(14.5, y));
    }
}

// The glyphs.

void GlyphListAdd(QPainter& painter, const QColor& clr)
{
    painter.setPen(GlyphPen(clr, 1.8));
    painter.drawLine(QPointF(3, 8), QPointF(13, 8));
    painter.drawLine(QPointF(8, 3), QPointF(8, 13));
}

void GlyphListDelete(QPainter& painter, const QColor& clr)
{
    // A waste bin: lid with its grip, the tapered body with two ribs.
    Stroke(painter, clr, 1.4, {{2.8, 4.4}, {13.2, 4.4}});
    Stroke(painter, clr, 1.3, {{6.2, 4.2}, {6.6, 2.6}, {9.4, 2.6}, {9.8, 4.2}});
    Stroke(painter, clr, 1.4, {{4.3, 5.8}, {5.1, 13.6}, {10.9, 13.6}, {11.7, 5.8}});
    Stroke(painter, clr, 1.1, {{7, 7.4}, {7, 11.8}});
    Stroke(painter, clr, 1.1, {{9, 7.4}, {9, 11.8}});
}

void GlyphPlayMode(QPainter& painter, const QColor& clr)
{
    // Two arrows chasing each other round: play the list in a loop.
    ArrowArc(painter, clr, 8, 8, 5.2, 200, 340);
    // This is the first arc turned by half a circle. The first runs along the bottom and this one
    // along the top, with 40 degrees free between them for each arrow head.
    ArrowArc(painter, clr, 8, 8, 5.2, 20, 160);
}

void GlyphSearch(QPainter& painter, const QColor& clr)
{
    Magnifier(painter, clr);
}

void GlyphZoom(QPainter& painter, const QColor& clr)
{
    Magnifier(painter, clr);
    painter.setPen(GlyphPen(clr, 1.3));
    // The plus is centred on (7, 7), the centre of the lens in Magnifier.
    painter.drawLine(QPointF(5, 7), QPointF(9, 7));
    painter.drawLine(QPointF(7, 5), QPointF(7, 9));
}

void GlyphSnapshot(QPainter& painter, const QColor& clr)
{
    Camera(painter, clr, QRectF(1.6, 4.6, 12.8, 9));
}

void GlyphSnapshotSeries(QPainter& painter, const QColor& clr)
{
    // A camera in front of the frames it has taken already.
    Camera(painter, clr, QRectF(1, 6.2, 11, 7.8));
    // Only the top and right edges of the frames are drawn, since the camera stands where the
    // others would be.
    Stroke(painter, clr, 1.2, {{4.6, 3.6}, {14.6, 3.6}, {14.6, 11}});
    Stroke(painter, clr, 1.0, {{7.6, 1.6}, {15.6, 1.6}});
}

void GlyphTopNever(QPainter& painter, const QColor& clr)
{
    Pin(painter, clr, false);
}

void GlyphTopPlaying(QPainter& painter, const QColor& clr)
{
    painter.save();
    // Two units to the left make room for the play sign. The triangle is drawn after the restore,
    // so it is not moved along.
    painter.translate(-2, 0);
    Pin(painter, clr, false);
    painter.restore();
    FillPolygon(painter, clr, {{10.6, 10}, {15, 12.5}, {10.6, 15}});
}

void GlyphTopAlways(QPainter& painter, const QColor& clr)
{
    Pin(painter, clr, true);
}

void GlyphFullScreen(QPainter& painter, const QColor& clr)
{
    // Each bracket has its corner on the outside, at 2 or 14; GlyphFullScreenBack puts the corners
    // at 6 and 10, so they point inwards.
    Stroke(painter, clr, 1.5, {{2, 6}, {2, 2}, {6, 2}});
    Stroke(painter, clr, 1.5, {{10, 2}, {14, 2}, {14, 6}});
    Stroke(painter, clr, 1.5, {{14, 10}, {14, 14}, {10, 14}});
    Stroke(painter, clr, 1.5, {{6, 14}, {2, 14}, {2, 10}});
}

void GlyphFullScreenBack(QPainter& painter, const QColor& clr)
{
    Stroke(painter, clr, 1.5, {{6, 2}, {6, 6}, {2, 6}});
    Stroke(painter, clr, 1.5, {{14, 6}, {10, 6}, {10, 2}});
    Stroke(painter, clr, 1.5, {{10, 14}, {10, 10}, {14, 10}});
    Stroke(painter, clr, 1.5, {{2, 10}, {6, 10}, {6, 14}});
}

void GlyphPlaylistShown(QPainter& painter, const QColor& clr)
{
    // The list with an arrow that folds it away to the left.
    ListLines(painter, clr, 7);
    Stroke(painter, clr, 1.5, {{4.2, 5.2}, {1.6, 8}, {4.2, 10.8}});
}

void GlyphPlaylistHidden(QPainter& painter, const QColor& clr)
{
    ListLines(painter, clr, 7);
    Stroke(painter, clr, 1.5, {{1.6, 5.2}, {4.2, 8}, {1.6, 10.8}});
}

void GlyphOpen(QPainter& painter, const QColor& clr)
{
    // An opened folder.
    Stroke(painter, clr, 1.3, {{2, 12.6}, {2, 3.4}, {6, 3.4}, {7.4, 5}, {12.6, 5}, {12.6, 7}});
    painter.setPen(GlyphPen(clr, 1.3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF({{4.2, 7.4}, {15, 7.4}, {12.6, 12.8}, {2, 12.8}}));
}

void GlyphTools(QPainter& painter, const QColor& clr)
{
    // A tool box.
    painter.setPen(GlyphPen(clr, 1.3));
    painter.drawRoundedRect(QRectF(1.8, 5.4, 12.4, 8.4), 1.2, 1.2);
    Stroke(painter, clr, 1.3, {{5.8, 5.2}, {5.8, 3}, {10.2, 3}, {10.2, 5.2}});
    // The seam stops at 6.6 and goes on at 9.4, exactly the edges of the latch filled in between.
    Stroke(painter, clr, 1.1, {{1.8, 9.2}, {6.6, 9.2}});
    Stroke(painter, clr, 1.1, {{9.4, 9.2}, {14.2, 9.2}});
    FillRoundRect(painter, clr, QRectF(6.6, 8, 2.8, 2.6), 0.5);
}

void GlyphReverse(QPainter& painter, const QColor& clr)
{
    FillPolygon(painter, clr, {{11.5, 3.2}, {3.5, 8}, {11.5, 12.8}});
}

void GlyphSlow(QPainter& painter, const QColor& clr)
{
    FillPolygon(painter, clr, {{8, 4}, {2.2, 8}, {8, 12}});
    FillPolygon(painter, clr, {{14, 4}, {8.2, 8}, {14, 12}});
}

void GlyphFast(QPainter& painter, const QColor& clr)
{
    // Both triangles are those of GlyphSlow mirrored about x = 8: 2.2 becomes 13.8 and 14 becomes
    // 2.
    FillPolygon(painter, clr, {{2, 4}, {7.8, 8}, {2, 12}});
    FillPolygon(painter, clr, {{8, 4}, {13.8, 8}, {8, 12}});
}

void GlyphFrameBack(QPainter& painter, const QColor& clr)
{
    FillRoundRect(painter, clr, QRectF(2.6, 3.6, 2, 8.8), 0.6);
    FillPolygon(painter, clr, {{13, 3.8}, {6.4, 8}, {13, 12.2}});
}

void GlyphFrameForward(QPainter& painter, const QColor& clr)
{
    // Triangle and bar mirror GlyphFrameBack about x = 8, so a change to one belongs in the other.
    FillPolygon(painter, clr, {{3, 3.8}, {9.6, 8}, {3, 12.2}});
    FillRoundRect(painter, clr, QRectF(11.4, 3.6, 2, 8.8), 0.6);
}

void GlyphStop(QPainter& painter, const QColor& clr)
{
    FillRoundRect(painter, clr, QRectF(3.6, 3.6, 8.8, 8.8), 1.2);
}

void GlyphPlay(QPainter& painter, const QColor& clr)
{
    FillPolygon(painter, clr, {{5, 3}, {13, 8}, {5, 13}});
}

void GlyphPause(QPainter& painter, const QColor& clr)
{
    FillRoundRect(painter, clr, QRectF(4, 3, 2.8, 10), 0.8);
    FillRoundRect(painter, clr, QRectF(9.2, 3, 2.8, 10), 0.8);
}

void GlyphSyncPlay(QPainter& painter, const QColor& clr)
{
    // Two recordings played in step: two play signs held together by one bracket.
    FillPolygon(painter, clr, {{2, 2.2}, {7.2, 5}, {2, 7.8}});
    FillPolygon(painter, clr, {{2, 8.2}, {7.2, 11}, {2, 13.8}});
    Stroke(painter, clr, 1.4, {{9.6, 3.4}, {12, 3.4}, {12, 12.6}, {9.6, 12.6}});
    Stroke(painter, clr, 1.4, {{12, 8}, {14.6, 8}});
}

void GlyphVolume(QPainter& painter, const QColor& clr)
{
    Speaker(painter, clr);
    SpeakerWave(painter, clr, 3.4);
}

void GlyphVolumeLoud(QPainter& painter, const QColor& clr)
{
    Speaker(painter, clr);
    SpeakerWave(painter, clr, 3.4);
    SpeakerWave(painter, clr, 6.2);
}

void GlyphMute(QPainter& painter, const QColor& clr)
{
    Speaker(painter, clr);
    painter.setPen(GlyphPen(clr, 1.4));
    // The cross takes the place of the waves, to the right of the cone.
    painter.drawLine(QPointF(10.6, 5.8), QPointF(14.8, 10.2));
    painter.drawLine(QPointF(14.8, 5.8), QPointF(10.6, 10.2));
}

void GlyphLayout(QPainter& painter, const QColor& clr)
{
    Grid(painter, clr, 2, 2.2, 2.2, 11.6, 1.6);
}

void GlyphSyncExit(QPainter& painter, const QColor& clr)
{
    // The sign for switching off.
    painter.setPen(GlyphPen(clr, 1.6));
    // From 125 degrees over a span of 290 the arc ends at 55, leaving 70 degrees open at the top
    // for the bar at x = 8.
    painter.drawArc(QRectF(2.6, 3.2, 10.8, 10.8), 125 * 16, 290 * 16);
    painter.drawLine(QPointF(8, 1.8), QPointF(8, 7.6));
}

void GlyphZoomReset(QPainter& painter, const QColor& clr)
{
    // The arc ends at 390, that is 30 degrees, and leaves 80 degrees open at the upper right.
    ArrowArc(painter, clr, 8, 8.4, 4.8, 110, 390);
}

void GlyphItemRemove(QPainter& painter, const QColor& clr)
{
    painter.setPen(GlyphPen(clr, 1.6));
    painter.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    painter.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
}

void GlyphLayout1(QPainter& painter, const QColor& clr)
{
    Grid(painter, clr, 1, 2, 2, 12, 0);
}

void GlyphLayout4(QPainter& painter, const QColor& clr)
{
    Grid(painter, clr, 2, 2, 2, 12, 1.4);
}

void GlyphLayout9(QPainter& painter, const QColor& clr)
{
    Grid(painter, clr, 3, 2, 2, 12, 1.2);
}

void GlyphLayout16(QPainter& painter, const QColor& clr)
{
    Grid(painter, clr, 4, 2, 2, 12, 1.0);
}

void GlyphGear(QPainter& painter, const QColor& clr)
{
    QPainterPath pathGear;
    // Each tooth reaches 1.3 units into the disc; with the odd-even rule such overlaps would count
    // as outside and show as holes.
    pathGear.setFillRule(Qt::WindingFill);
    pathGear.addEllipse(QPointF(8, 8), 5, 5);
    for (int i = 0; i < 8; ++i) {
        QPainterPath pathTooth;
        pathTooth.addRoundedRect(QRectF(6.7, 0.9, 2.6, 3.4), 0.5, 0.5);
        QTransform transform;
        // Qt applies the last call first: the tooth moves to the origin, turns by a multiple of 45
        // degrees and moves back, so it circles the gear's centre.
        transform.translate(8, 8);
        transform.rotate(i * 45);
        transform.translate(-8, -8);
        pathGear.addPath(transform.map(pathTooth));
    }
    QPainterPath pathHole;
    pathHole.addEllipse(QPointF(8, 8), 2.2, 2.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(clr);
    // The hole is cut out of the shape rather than painted over, so whatever lies behind shows
    // through at any background.
    painter.drawPath(pathGear.simplified().subtracted(pathHole));
    painter.setBrush(Qt::NoBrush);
}

void GlyphKeyboard(QPainter& painter, const QColor& clr)
{
    painter.setPen(GlyphPen(clr, 1.3));
    painter.drawRoundedRect(QRectF(0.8, 3.6, 14.4, 9), 1.4, 1.4);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Five keys at steps of 2.4 run from 2.6 to 13.7, inside the frame that ends at 15.2.
            FillRoundRect(painter, clr, QRectF(2.6 + c * 2.4, 5.4 + r * 2.3, 1.5, 1.4), 0.3);
        }
    }
    Stroke(painter, clr, 1.3, {{5, 10.6}, {11, 10.6}});
}

struct GlyphRow
{
    SkinKind eKind;
    GlyphFn pfn;
};

// Several kinds may share a glyph, but a kind has one row only. The drop grid kinds are listed
// because PaintDropGrid fetches their signs here, so a result from GlyphOf does not by itself mean
// a plain glyph button.
const GlyphRow c_aGlyphs[] = {
    {SKIN_KIND_PLAYER_LIST_ADD, GlyphListAdd},
    {SKIN_KIND_PLAYER_LIST_DELETE, GlyphListDelete},
    {SKIN_KIND_PLAYER_PLAY_MODE, GlyphPlayMode},
    {SKIN_KIND_PLAYER_SEARCH, GlyphSearch},
    {SKIN_KIND_PLAYER_SEARCH_GO, GlyphSearch},
    {SKIN_KIND_PLAYER_ZOOM, GlyphZoom},
    {SKIN_KIND_PLAYER_SNAPSHOT, GlyphSnapshot},
    {SKIN_KIND_PLAYER_SNAPSHOT_SERIES, GlyphSnapshotSeries},
    {SKIN_KIND_PLAYER_TOP_NEVER, GlyphTopNever},
    {SKIN_KIND_PLAYER_TOP_PLAYING, GlyphTopPlaying},
    {SKIN_KIND_PLAYER_TOP_ALWAYS, GlyphTopAlways},
    {SKIN_KIND_PLAYER_FULL_SCREEN, GlyphFullScreen},
    {SKIN_KIND_PLAYER_FULL_SCREEN_BACK, GlyphFullScreenBack},
    {SKIN_KIND_PLAYER_PLAYLIST_SHOWN, GlyphPlaylistShown},
    {SKIN_KIND_PLAYER_PLAYLIST_HIDDEN, GlyphPlaylistHidden},
    {SKIN_KIND_PLAYER_OPEN, GlyphOpen},
    {SKIN_KIND_PLAYER_TOOLS, GlyphTools},
    {SKIN_KIND_PLAYER_REVERSE, GlyphReverse},
    {SKIN_KIND_PLAYER_SLOW, GlyphSlow},
    {SKIN_KIND_PLAYER_FRAME_BACK, GlyphFrameBack},
    {SKIN_KIND_PLAYER_STOP, GlyphStop},
    {SKIN_KIND_PLAYER_FRAME_FORWARD, GlyphFrameForward},
    {SKIN_KIND_PLAYER_FAST, GlyphFast},
    {SKIN_KIND_PLAYER_SYNC_PLAY, GlyphSyncPlay},
    {SKIN_KIND_PLAYER_VOLUME, GlyphVolume},
    {SKIN_KIND_PLAYER_VOLUME_LOUD, GlyphVolumeLoud},
    {SKIN_KIND_PLAYER_MUTE, GlyphMute},
    {SKIN_KIND_PLAYER_LAYOUT, GlyphLayout},
    {SKIN_KIND_PLAYER_SMALL_PLAY, GlyphPlay},
    {SKIN_KIND_PLAYER_SMALL_PAUSE, GlyphPause},
    {SKIN_KIND_PLAYER_SYNC_EXIT, GlyphSyncExit},
    {SKIN_KIND_PLAYER_ZOOM_RESET, GlyphZoomReset},
    {SKIN_KIND_PLAYER_ITEM_REMOVE, GlyphItemRemove},
    {SKIN_KIND_PLAYER_PLAY, GlyphPlay},
    {SKIN_KIND_PLAYER_PAUSE, GlyphPause},
    {SKIN_KIND_PLAYER_LAYOUT_1, GlyphLayout1},
    {SKIN_KIND_PLAYER_LAYOUT_4, GlyphLayout4},
    {SKIN_KIND_PLAYER_LAYOUT_9, GlyphLayout9},
    {SKIN_KIND_PLAYER_LAYOUT_16, GlyphLayout16},
    {SKIN_KIND_PLAYER_DROP_GRID_4, GlyphLayout4},
    {SKIN_KIND_PLAYER_DROP_GRID_9, GlyphLayout9},
    {SKIN_KIND_PLAYER_DROP_GRID_16, GlyphLayout16},
    {SKIN_KIND_PLAYER_SETTINGS_GENERAL, GlyphGear},
    {SKIN_KIND_PLAYER_SETTINGS_CAPTURE, GlyphSnapshot},
    {SKIN_KIND_PLAYER_SETTINGS_HOTKEYS, GlyphKeyboard},
};

} // namespace

// A linear search, with null for a kind that has no row. A new glyph button needs its row in
// c_aGlyphs to be found.
GlyphFn GlyphOf(SkinKind eKind)
{
    for (const GlyphRow& row : c_aGlyphs) {
        if (row.eKind == eKind) {
            return row.pfn;
        }
    }
    return nullptr;
}

} // namespace SkinPlayer
