// The player's glyph buttons: where each sits decides its plate and glyph colours; the pictures
// are in SkinPlayerPictures.cpp.
#include "SkinPlayer.h"

#include <QPainter>

using namespace SkinPlayer;

namespace {

// Where a glyph button sits, which decides its plate and its glyph colours.
enum ButtonLook
{
    LOOK_DARK_BAR,   // the main window's bars and the dialogs: no plate until hover
    LOOK_ROUND,      // the large play button: a filled accent disc
    LOOK_FILLED,     // a search button beside a light field: filled accent square
    LOOK_OVER_VIDEO, // on the zoom overview: always a dark plate, the picture shows around it
    LOOK_WHITE_PANEL // the layout pop-up's white panel
};

// Ties a glyph button's kind to its look and to the size and place of its glyph; the drawing
// itself comes from GlyphOf.
struct ButtonRow
{
    SkinKind eKind;
    ButtonLook eLook;
    qreal rGlyph;  // glyph box edge in pixels
    qreal rTop;    // glyph box top; negative: centred in the row
};

// The order of the rows has no meaning, as the search goes by kind. A kind without a row here is
// passed on to PaintPicture.
const ButtonRow c_aButtons[] = {
    {SKIN_KIND_PLAYER_LIST_ADD, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_LIST_DELETE, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_PLAY_MODE, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_SEARCH, LOOK_DARK_BAR, 18, -1},
    {SKIN_KIND_PLAYER_ZOOM, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_SNAPSHOT, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_SNAPSHOT_SERIES, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_TOP_NEVER, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_TOP_PLAYING, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_TOP_ALWAYS, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_FULL_SCREEN, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_FULL_SCREEN_BACK, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_PLAYLIST_SHOWN, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_PLAYLIST_HIDDEN, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_OPEN, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_TOOLS, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_REVERSE, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_SLOW, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_FRAME_BACK, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_STOP, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_FRAME_FORWARD, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_FAST, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_SYNC_PLAY, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_VOLUME, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_VOLUME_LOUD, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_MUTE, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_LAYOUT, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_SMALL_PLAY, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_SMALL_PAUSE, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_SYNC_EXIT, LOOK_DARK_BAR, 16, -1},
    {SKIN_KIND_PLAYER_ITEM_REMOVE, LOOK_DARK_BAR, 14, -1},
    {SKIN_KIND_PLAYER_SEARCH_GO, LOOK_FILLED, 15, -1},
    {SKIN_KIND_PLAYER_ZOOM_RESET, LOOK_OVER_VIDEO, 12, -1},
    {SKIN_KIND_PLAYER_PLAY, LOOK_ROUND, 22, -1},
    {SKIN_KIND_PLAYER_PAUSE, LOOK_ROUND, 20, -1},
    {SKIN_KIND_PLAYER_LAYOUT_1, LOOK_WHITE_PANEL, 16, -1},
    {SKIN_KIND_PLAYER_LAYOUT_4, LOOK_WHITE_PANEL, 16, -1},
    {SKIN_KIND_PLAYER_LAYOUT_9, LOOK_WHITE_PANEL, 16, -1},
    {SKIN_KIND_PLAYER_LAYOUT_16, LOOK_WHITE_PANEL, 16, -1},
    // The settings page buttons carry their caption below y = 36.
    {SKIN_KIND_PLAYER_SETTINGS_GENERAL, LOOK_DARK_BAR, 24, 6},
    {SKIN_KIND_PLAYER_SETTINGS_CAPTURE, LOOK_DARK_BAR, 24, 6},
    {SKIN_KIND_PLAYER_SETTINGS_HOTKEYS, LOOK_DARK_BAR, 24, 6},
};

// Takes the colours in the order n, h, p, d; a letter other than the last three gets the first
// colour.
QColor ByState(char cState, const QColor& n, const QColor& h, const QColor& p, const QColor& d)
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

QColor GlyphColour(ButtonLook eLook, char cState)
{
    switch (eLook) {
    case LOOK_ROUND:
    case LOOK_FILLED:
        // On a filled accent plate the glyph stays white through hover and pressed, because there
        // the plate changes colour instead.
        return cState == 'd' ? QColor(92, 108, 114) : QColor(255, 255, 255);
    case LOOK_OVER_VIDEO:
        return ByState(cState, QColor(220, 226, 228), QColor(255, 255, 255), c_clrAccentLight, QColor(110, 120, 124));
    case LOOK_WHITE_PANEL:
        return ByState(cState, QColor(62, 78, 86), c_clrAccent, QColor(0, 98, 124), QColor(170, 176, 180));
    case LOOK_DARK_BAR:
    default:
        return ByState(cState, c_clrGlyph, QColor(255, 255, 255), c_clrAccentLight, QColor(70, 82, 88));
    }
}

// Draws what lies behind the glyph, so it has to run before DrawGlyph. The looks that are filled
// at rest paint something in every state, the other two only on hover and pressed.
void PaintPlate(QPainter& painter, ButtonLook eLook, const QRectF& rc, char cState)
{
    // Shapes are filled without an outline by default; the branches that want an edge set their
    // own pen.
    painter.setPen(Qt::NoPen);
    const QRectF rcPlate = rc.adjusted(1, 1, -1, -1);
    switch (eLook) {
    case LOOK_ROUND:
        painter.setBrush(ByState(cState, c_clrAccent, QColor(0, 142, 176), QColor(0, 98, 124), QColor(34, 60, 70)));
        painter.drawEllipse(rcPlate);
        painter.setPen(QPen(QColor(255, 255, 255, cState == 'd' ? 20 : 60), 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel further in, so the 1 pixel ring lies wholly on the disc instead of
        // straddling its rim.
        painter.drawEllipse(rcPlate.adjusted(0.5, 0.5, -0.5, -0.5));
        return;
    case LOOK_FILLED:
        painter.setBrush(ByState(cState, c_clrAccent, QColor(0, 142, 176), QColor(0, 98, 124), QColor(34, 60, 70)));
        painter.drawRoundedRect(rc.adjusted(0, 0, 0, 0), 2, 2);
        return;
    case LOOK_OVER_VIDEO:
        // Only hover makes the plate denser, alpha 170 against 120; a pressed button shows through
        // its glyph colour instead.
        painter.setBrush(QColor(0, 0, 0, cState == 'h' ? 170 : 120));
        painter.drawRoundedRect(rc, 3, 3);
        return;
    case LOOK_WHITE_PANEL:
        if (cState == 'h' || cState == 'p') {
            painter.setPen(QPen(cState == 'h' ? QColor(0, 122, 153, 90) : QColor(0, 98, 124, 140), 1));
            painter.setBrush(cState == 'h' ? QColor(0, 122, 153, 18) : QColor(0, 98, 124, 36));
            painter.drawRoundedRect(rc.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        }
        return;
    case LOOK_DARK_BAR:
    default:
        if (cState == 'h') {
            painter.setBrush(QColor(255, 255, 255, 24));
        } else if (cState == 'p') {
            painter.setBrush(QColor(0, 122, 153, 70));
        } else {
            // Normal and disabled buttons get no plate on a dark bar.
            return;
        }
        painter.drawRoundedRect(rcPlate, 3, 3);
        return;
    }
}

bool PaintGlyphButton(QPainter& painter, SkinKind eKind, const QRectF& rc, char cState)
{
    const GlyphFn pfnGlyph = GlyphOf(eKind);
    for (const ButtonRow& row : c_aButtons) {
        // A kind with a row but no glyph function is skipped as well, so the function returns
        // false and PaintPlayerRow tries PaintPicture.
        if (row.eKind != eKind || pfnGlyph == nullptr) {
            continue;
        }
        PaintPlate(painter, row.eLook, rc, cState);
        const qreal rLeft = rc.x() + (rc.width() - row.rGlyph) / 2;
        // A negative rTop centres the glyph: 16 in a row 24 high starts 4 below its top. The
        // settings buttons give 6 with a 24 pixel glyph, which ends at 30 and so stays clear of
        // the caption area from 36 on.
        const qreal rTop = row.rTop < 0 ? rc.y() + (rc.height() - row.rGlyph) / 2 : rc.y() + row.rTop;
        QRectF box(rLeft, rTop, row.rGlyph, row.rGlyph);
        if (eKind == SKIN_KIND_PLAYER_PLAY) {
            // The shift grows with the glyph: a 22 pixel box moves 22 / 16 = 1.375 pixels to the
            // right.
            box.translate(row.rGlyph / 16.0, 0); // a triangle looks centred a little right of the middle
        }
        DrawGlyph(painter, pfnGlyph, box, GlyphColour(row.eLook, cState));
        return true;
    }
    return false;
}

// The main menu's title-bar glyph, in the frame's title-button look.
void PaintTitleMenu(QPainter& painter, const QRectF& rc, char cState)
{
    if (cState == 'h' || cState == 'p') {
        painter.setPen(Qt::NoPen);
        painter.setBrush(cState == 'h' ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 80));
        painter.drawRoundedRect(rc.adjusted(1, 1, -1, -1), 3, 3);
    }
    // Turned off so that the three 1 pixel lines stay sharp on whole coordinates, and turned on
    // again after them for the next drawing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ByState(cState, c_clrGlyph, QColor(255, 255, 255), QColor(214, 220, 223), c_clrGlyph), 1));
    for (int i = 0; i < 3; ++i) {
        // The lines lie 8, 12 and 16 below the row's top. With x from 7 to 16 they match the width
        // of the minimize glyph.
        const qreal y = rc.y() + 8 + i * 4;
        painter.drawLine(QPointF(rc.x() + 7, y), QPointF(rc.x() + 16, y));
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
}

// A link-like text button: nothing behind its caption until the pointer comes.
void PaintTextPlate(QPainter& painter, const QRectF& rc, char cState)
{
    // Returning early leaves the row transparent, so at rest only the caption is seen.
    if (cState != 'h' && cState != 'p') {
        return;
    }
    painter.setPen(QPen(cState == 'h' ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 60), 1));
    painter.setBrush(cState == 'h' ? QColor(255, 255, 255, 16) : QColor(0, 0, 0, 50));
    painter.drawRoundedRect(rc.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

} // namespace

// Returns true once something has taken care of the row. Three kinds are settled here, then the
// glyph buttons are tried, then the pictures. PaintPicture runs only if PaintGlyphButton returned
// false, so a row is not painted by both.
bool PaintPlayerRow(QPainter& painter, SkinKind eKind, const QRectF& rc, char cState, PaintKindFn pfnPaintKind)
{
    switch (eKind) {
    case SKIN_KIND_PLAYER_TRANSPARENT:
        // Nothing is drawn, yet the kind counts as handled: the row keeps the transparent
        // background it started with.
        return true;
    case SKIN_KIND_PLAYER_TEXT_PLATE:
        PaintTextPlate(painter, rc, cState);
        return true;
    case SKIN_KIND_PLAYER_TITLE_MENU:
        PaintTitleMenu(painter, rc, cState);
        return true;
    default:
        break;
    }
    return PaintGlyphButton(painter, eKind, rc, cState) || PaintPicture(painter, eKind, rc, cState, pfnPaintKind);
}
