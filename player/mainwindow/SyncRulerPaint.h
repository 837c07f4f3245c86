// Paints the ruler strip and the bar rows of the synchronised-playback time ruler.
#pragma once

#include <QFont>
#include <QPixmap>

class CSyncTimeRuler;
struct CSyncRulerSizes;

namespace SyncRulerPaint
{
QPixmap RulerStrip(const CSyncTimeRuler& ruler, const CSyncRulerSizes& sizes, const QFont& font);
// The bar of the file in the play window nSelWndIndex gets the lighter colour.
QPixmap BarRows(const CSyncTimeRuler& ruler, const CSyncRulerSizes& sizes, int nSelWndIndex);
}
