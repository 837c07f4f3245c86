/*
 * Hands out one constant size table per ruler variant, built on first use and kept until the
 * program ends, so CSyncRulerDlg can hold a reference to it.
 */
#include "SyncRulerSizes.h"

const CSyncRulerSizes& CSyncRulerSizes::ProgressDlg()
{
    static const CSyncRulerSizes sizes;
    return sizes;
}

const CSyncRulerSizes& CSyncRulerSizes::FullScreen()
{
    static const CSyncRulerSizes sizes = [] {
        // Starts from the progress dialog's values, which any field not set below would keep.
        CSyncRulerSizes s;
        s.nRulerHeight = 25;
        s.nLabelTop = 5;
        s.nLabelHeight = 10;
        s.nMajorTickTop = 13;
        s.nMinorTickTop = 20;
        s.nRowPitch = 23;
        s.nMinRows = 2;
        s.nBarTop = 3;
        s.nBarHeight = 16;
        s.nSeparatorY = 23;   // the last row's line falls just below the picture
        s.pszPointer = ":/Resources/tongbubofang_pointer_fullscreen.png";
        s.nPointerDx = -4;
        s.nPointerTop = 45;
        return s;
    }();
    return sizes;
}
