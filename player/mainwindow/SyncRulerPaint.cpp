/*
 * Turns the state of a CSyncTimeRuler into two pictures, the strip with labels and ticks and the
 * rows with one bar per file. Both are as wide as the ruler, so an x means the same time in each
 * and they can scroll together. Nothing in the ruler is changed.
 */
#include "SyncRulerPaint.h"

#include "SyncRulerSizes.h"
#include "SyncTimeRuler.h"

#include <QPainter>

#include <algorithm>

namespace SyncRulerPaint
{

QPixmap RulerStrip(const CSyncTimeRuler& ruler, const CSyncRulerSizes& sizes, const QFont& font)
{
    // At least 1 px wide, because a painter cannot work on an empty pixmap.
    QPixmap pix(qMax(1, ruler.m_nRulerWidth), sizes.nRulerHeight);
    pix.fill(SyncRulerColours::RulerBackground());
    QPainter painter(&pix);
    painter.setFont(font);
    const int nBottom = sizes.nRulerHeight;
    for (const CRulerMark& mark : ruler.Marks(sizes.nLabelTop, sizes.nLabelHeight)) {
        painter.setPen(QPen(SyncRulerColours::LabelText(), 1));
        painter.drawText(mark.rcLabel, Qt::AlignCenter, mark.strText);
        // A negative x marks a label without ticks, such as the closing "24".
        if (mark.dX < 0) {
            continue;
        }
        painter.setPen(QPen(SyncRulerColours::Tick(), 1));
        painter.drawLine(QPointF(mark.dX, sizes.nMajorTickTop), QPointF(mark.dX, nBottom));
        for (double dMinorX : mark.vecMinorX) {
            painter.drawLine(QPointF(dMinorX, sizes.nMinorTickTop), QPointF(dMinorX, nBottom));
        }
    }
    return pix;
}

QPixmap BarRows(const CSyncTimeRuler& ruler, const CSyncRulerSizes& sizes, int nSelWndIndex)
{
    const size_t nItems = ruler.m_vecSyncPlayItems.size();
    // Short sets are filled up with empty rows: two files with a minimum of three rows and a pitch
    // of 33 give a picture 99 px high.
    const int nRows = std::max<int>(int(nItems), sizes.nMinRows);
    QPixmap pix(qMax(1, ruler.m_nRulerWidth), nRows * sizes.nRowPitch);
    pix.fill(SyncRulerColours::RowBackground());
    QPainter painter(&pix);
    for (int r = 0; r < nRows; ++r) {
        const int nLineY = r * sizes.nRowPitch + sizes.nSeparatorY;
        painter.setPen(QPen(SyncRulerColours::Separator(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(0, nLineY, pix.width() - 1, nLineY);
        // The index test comes first because filler rows have no item to look at.
        const bool bSelected = size_t(r) < nItems && ruler.m_vecSyncPlayItems[size_t(r)].nWndIndex == nSelWndIndex;
        const QColor clr = bSelected ? SyncRulerColours::SelectedBar() : SyncRulerColours::Bar();
        const QRect rcBar = ruler.BarRect(size_t(r), sizes);
        if (rcBar.isNull()) {
            continue;
        }
        // Corners of radius 2 use up 4 px of width, so narrower bars are filled as plain
        // rectangles. Widths of 5 to 12 get radius 2, wider ones radius 4.
        if (rcBar.width() <= 4) {
            painter.fillRect(rcBar, clr);
            continue;
        }
        const int nRadius = rcBar.width() <= 12 ? 2 : 4;
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(clr, 1));
        painter.setBrush(clr);
        painter.drawRoundedRect(rcBar, nRadius, nRadius);
        // Switched off again so that the next row's separator stays a sharp line.
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    return pix;
}

}
