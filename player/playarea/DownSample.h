// The frame down-scaler: fits a whole planar YUV 4:2:0 picture into a smaller one, keeping its
// proportion, with black bars around it.
#pragma once

#include <cstdint>

#define QENDS_OK 1
#define QENDS_ERR_PARAM ((int)0x80000000u)
#define QENDS_ERR_NULL_RECORD ((int)0x80000001u)

struct QENDS_DOWNSMP_PARAM
{
    const unsigned char* pSrc = nullptr;   // Y plane, then U, then V, tightly packed
    int nSrcWidth = 0;
    int nSrcHeight = 0;
    unsigned char* pDst = nullptr;         // nDstWidth x nDstHeight x 3 / 2 bytes, same layout
    int nDstWidth = 0;
    int nDstHeight = 0;
};

// Where the picture lands in the destination: bars before and after along one direction.
struct QendsLetterbox
{
    bool bBarsTopBottom = true;   // the width limits: bars above and below
    int nLeadBar = 0;             // rows above (or columns left), even
    int nContent = 0;             // content rows (or columns), even
    int nTrailBar = 0;            // the rest
    float fStep = 1.0f;           // source samples per destination sample
};

// The bars for a source and destination size (sizes above 0).
QendsLetterbox QENDS_Letterbox(int nSrcWidth, int nSrcHeight, int nDstWidth, int nDstHeight);

// 1 done; 0x80000001 for a null record; 0x80000000 for a null picture, a destination larger than
// the source, or a size that is not a multiple of 4.
int QENDS_DownSmpOneFrame(QENDS_DOWNSMP_PARAM* pParam);

// The same result for any source size (odd sizes included): the content is scaled with swscale
// into the bars the down-scaler leaves. Sizes of the destination must be even. 1 done, else the
// down-scaler's codes.
int QENDS_ScaleOneFrameAnySize(QENDS_DOWNSMP_PARAM* pParam);
