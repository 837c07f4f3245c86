// The widgets both synchronised-playback windows are built from: the ruler strip over the rows,
// the rows' scroll area, and their looks.
#pragma once

#include <QString>
#include <Qt>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QWidget;

class CSyncRulerWidgets
{
public:
    // The strip above the rows, nHeight high: the ruler's scroll area (no bars of its own, the rows'
    // bars move it) and a gap as wide as the rows' vertical bar.
    static QWidget* MakeRulerStrip(QWidget* pParent, int nHeight, QHBoxLayout*& pLayout, QScrollArea*& pArea,
                                   QWidget*& pRuler, QLabel*& pSpace);
    // The rows' scroll area holding pRows; its vertical bar always shows.
    static QScrollArea* MakeRowsArea(QWidget* pParent, Qt::ScrollBarPolicy eHorizontal, QWidget*& pRows);
    // The dark bar with image arrows (pszFirst/pszSecond: "up"/"down" or "left"/"right").
    static QString ScrollBarSheet(const char* pszFirst, const char* pszSecond, bool bVertical);
    // The backgrounds of the ruler strip and the rows' area.
    static void StyleAreas(QScrollArea* pRulerArea, QScrollArea* pRowsArea, QLabel* pSpace);
};
