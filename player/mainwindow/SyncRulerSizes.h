// The pixel sizes of the two variants of the synchronised-playback time ruler: the progress
// dialog under the main window and the full-screen bar. Everything else of the ruler is shared.
#pragma once

#include <QColor>
#include <QString>

struct CSyncRulerSizes
{
    int nRulerHeight = 32;       // ruler strip, picture and widget
    int nLabelTop = 5;
    int nLabelHeight = 17;
    int nMajorTickTop = 20;      // ticks run down to the strip's bottom
    int nMinorTickTop = 27;
    int nRowPitch = 33;          // row r starts at y = r x pitch
    int nMinRows = 3;
    int nBarTop = 4;             // within its row
    int nBarHeight = 24;
    int nSeparatorY = 32;        // within its row
    const char* pszPointer = ":/Resources/tongbubofang_pointer_1.png";
    int nPointerDx = -6;         // pointer label's left = ruler left + pointer x + dx
    int nPointerTop = 13;

    static const CSyncRulerSizes& ProgressDlg();
    static const CSyncRulerSizes& FullScreen();
};

namespace SyncRulerColours
{
inline QColor RulerBackground() { return QColor(13, 34, 42); }
inline QColor LabelText() { return QColor(105, 110, 113); }
inline QColor Tick() { return QColor(134, 145, 149); }
inline QColor RowBackground() { return QColor(10, 25, 31); }
inline QColor Separator() { return QColor(24, 37, 43); }
inline QColor Bar() { return QColor(78, 183, 205); }
inline QColor SelectedBar() { return QColor(140, 215, 245); }
}
