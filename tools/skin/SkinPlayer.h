// The player's painters: skingen hands every player kind of the table to PaintPlayerRow.
// Colours are the suite's: frame title bar rgb(0,45,62), client rgb(0,28,39), lines rgb(33,58,68),
// the teal accent rgb(0,122,153) and light grey glyphs.
#pragma once

#include "SkinTable.h"

#include <QColor>
#include <QPen>
#include <QRectF>

class QPainter;

// Draws a row of another kind of the table: the tools' own icons appear on the player's tools pop-up.
using PaintKindFn = void (*)(QPainter& painter, SkinKind eKind, const QRectF& rc, char cState);

// Draws one row of a player image; false for a kind that is not the player's.
bool PaintPlayerRow(QPainter& painter, SkinKind eKind, const QRectF& rc, char cState, PaintKindFn pfnPaintKind);

// Shared by the player's painter files.
namespace SkinPlayer {

// The suite's palette.
const QColor c_clrTitle(0, 45, 62);
const QColor c_clrClient(0, 28, 39);
const QColor c_clrLine(33, 58, 68);
const QColor c_clrAccent(0, 122, 153);
const QColor c_clrAccentLight(0, 160, 200);
const QColor c_clrMarkBody(44, 82, 97);  // the dark teal body of the suite's icons
const QColor c_clrMarkLight(230, 236, 238);
const QColor c_clrGlyph(176, 186, 191);

// A glyph drawn in a box of 16 x 16 units; the painter is already scaled to the box.
using GlyphFn = void (*)(QPainter& painter, const QColor& clr);

QPen GlyphPen(const QColor& clr, qreal rWidth);
// Runs fn with the painter moved and scaled so that (0,0)-(16,16) covers box.
void DrawGlyph(QPainter& painter, GlyphFn fn, const QRectF& box, const QColor& clr);
// The glyph of a glyph-button kind, or null.
GlyphFn GlyphOf(SkinKind eKind);

// The suite's mark in 18 x 18 units (the tools' title icons share that grid), into box.
void DrawPlayerMark(QPainter& painter, const QRectF& box);

// Pictures other than glyph buttons; false for a kind they do not draw.
bool PaintPicture(QPainter& painter, SkinKind eKind, const QRectF& rc, char cState, PaintKindFn pfnPaintKind);

} // namespace SkinPlayer
