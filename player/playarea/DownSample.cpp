/*
 * Fits a planar 4:2:0 picture into a smaller black frame by one of two routes that share the same
 * letterbox. The bars are computed first, then the three planes are located and filled with black,
 * and the picture is written over the middle. When all four sizes are multiples of 4 the picture
 * is sampled directly with fixed-point steps; otherwise swscale scales it into a temporary buffer
 * whose rows are copied in. Nothing is kept between calls.
 */
#include "DownSample.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

// The direction with the larger source-to-destination ratio fills the destination and the other
// one gets the bars: 1920x1080 into 96x64 compares 20 with 16.875, so the width fills. All sizes
// are divisors here and must be above 0.
QendsLetterbox QENDS_Letterbox(int nSrcWidth, int nSrcHeight, int nDstWidth, int nDstHeight)
{
    QendsLetterbox box;
    const float fRatioW = float(nSrcWidth) / float(nDstWidth);
    const float fRatioH = float(nSrcHeight) / float(nDstHeight);
    const float fAspect = float(nSrcWidth) / float(nSrcHeight);
    if (fRatioH <= fRatioW) {
        // The width limits. The content height divides in double by the single-precision
        // aspect: 1920x1080 into 96x64 gives 53 rows (bars 4, 52, 8), not 54.
        int nE = nDstHeight;
        int nT = 0;
        // Equal proportions, tested exactly in 64 bits, skip the division because its rounding can
        // lose a row: 1920x1080 into 320x180 would give 179, cut to 178, instead of the full 180.
        if (qint64(nSrcHeight) * nDstWidth != qint64(nSrcWidth) * nDstHeight) {
            nE = int(double(nDstWidth) / double(fAspect));
            nT = (nDstHeight - nE) / 2;
        }
        box.bBarsTopBottom = true;
        // Bar and content are rounded down to even numbers so that the half-size chroma planes can
        // use exactly half of each; the trailing bar takes up what the rounding leaves.
        box.nLeadBar = nT & ~1;
        box.nContent = nE & ~1;
        box.nTrailBar = nDstHeight - box.nLeadBar - box.nContent;
        box.fStep = fRatioW;
    } else {
        // The height limits: 640x480 into 96x64 gives 85 columns, so the bars are 4 and 8 around
        // 84 columns of content, with a step of 7.5.
        const int nE = int(double(nDstHeight) * double(fAspect));
        box.bBarsTopBottom = false;
        box.nLeadBar = ((nDstWidth - nE) / 2) & ~1;
        box.nContent = nE & ~1;
        box.nTrailBar = nDstWidth - box.nLeadBar - box.nContent;
        box.fStep = float(nSrcHeight) / float(nDstHeight);
    }
    return box;
}

namespace {

struct Plane
{
    const unsigned char* pSrc;
    int nSrcW, nSrcH;
    unsigned char* pDst;
    int nDstW, nDstH;
    unsigned char byBar;
};

void FillPlane(const Plane& p)
{
    // Covers the whole plane, content area included, so it has to run before the picture is
    // written.
    memset(p.pDst, p.byBar, size_t(p.nDstW) * size_t(p.nDstH));
}

// Samples the content window (x0, y0, w, h) of the destination plane from the whole source plane.
void SamplePlane(const Plane& p, int x0, int y0, int w, int h, int nStep, int nHalf)
{
    for (int i = 0; i < h; ++i) {
        // nStep counts in 1/1024 of a sample, and the product is taken in 64 bits before the
        // shift. The half-step offset can point below the picture, so the row is held at the last
        // one.
        const int nRow = std::min(nHalf + int((qint64(nStep) * i) >> 10), p.nSrcH - 1);
        const unsigned char* pRow = p.pSrc + size_t(nRow) * size_t(p.nSrcW);
        unsigned char* pOut = p.pDst + size_t(y0 + i) * size_t(p.nDstW) + x0;
        for (int j = 0; j < w; ++j) {
            // Each output sample is the rounded mean of two samples of one row, half a step apart.
            // With a step of 20, column 1 averages source columns 20 and 30.
            const int nA = std::min(int((qint64(nStep) * j) >> 10), p.nSrcW - 1);
            const int nB = std::min(nA + nHalf, p.nSrcW - 1);
            pOut[j] = static_cast<unsigned char>((pRow[nA] + pRow[nB] + 1) >> 1);
        }
    }
}

// Reads the record without a null test, so callers test the pointer first. The size limits also
// keep zero divisors away from QENDS_Letterbox.
bool CheckParam(const QENDS_DOWNSMP_PARAM* p)
{
    return p->pSrc != nullptr && p->pDst != nullptr && p->nDstWidth > 0 && p->nDstHeight > 0 &&
           p->nSrcWidth > 0 && p->nSrcHeight > 0 && p->nDstWidth <= p->nSrcWidth && p->nDstHeight <= p->nSrcHeight;
}

// The three planes of source and destination.
void Planes(const QENDS_DOWNSMP_PARAM* p, Plane* pY, Plane* pU, Plane* pV)
{
    const int sw = p->nSrcWidth, sh = p->nSrcHeight, dw = p->nDstWidth, dh = p->nDstHeight;
    // Source chroma rounds up, so a 1919-wide picture has 960 chroma columns; the destination is
    // even by the callers' checks and halves exactly. Luma bars are 0 and chroma bars 128, which
    // is black.
    const int scw = (sw + 1) / 2, sch = (sh + 1) / 2, dcw = dw / 2, dch = dh / 2;
    *pY = {p->pSrc, sw, sh, p->pDst, dw, dh, 0};
    *pU = {p->pSrc + size_t(sw) * sh, scw, sch, p->pDst + size_t(dw) * dh, dcw, dch, 128};
    *pV = {pU->pSrc + size_t(scw) * sch, scw, sch, pU->pDst + size_t(dcw) * dch, dcw, dch, 128};
}

} // namespace

int QENDS_DownSmpOneFrame(QENDS_DOWNSMP_PARAM* pParam)
{
    if (pParam == nullptr) {
        return QENDS_ERR_NULL_RECORD;
    }
    if (!CheckParam(pParam) || pParam->nSrcWidth % 4 != 0 || pParam->nSrcHeight % 4 != 0 ||
        pParam->nDstWidth % 4 != 0 || pParam->nDstHeight % 4 != 0) {
        return QENDS_ERR_PARAM;
    }
    const QendsLetterbox box =
        QENDS_Letterbox(pParam->nSrcWidth, pParam->nSrcHeight, pParam->nDstWidth, pParam->nDstHeight);
    // A step of 20 gives nHalf 10 and nStep 20480. Chroma uses the same values, since source and
    // destination are both halved there.
    const int nHalf = int(box.fStep / 2);
    const int nStep = int(box.fStep * 1024);
    Plane y, u, v;
    Planes(pParam, &y, &u, &v);
    for (const Plane* p : {&y, &u, &v}) {
        FillPlane(*p);
    }
    if (box.bBarsTopBottom) {
        SamplePlane(y, 0, box.nLeadBar, y.nDstW, box.nContent, nStep, nHalf);
        SamplePlane(u, 0, box.nLeadBar / 2, u.nDstW, box.nContent / 2, nStep, nHalf);
        SamplePlane(v, 0, box.nLeadBar / 2, v.nDstW, box.nContent / 2, nStep, nHalf);
    } else {
        SamplePlane(y, box.nLeadBar, 0, box.nContent, y.nDstH, nStep, nHalf);
        SamplePlane(u, box.nLeadBar / 2, 0, box.nContent / 2, u.nDstH, nStep, nHalf);
        SamplePlane(v, box.nLeadBar / 2, 0, box.nContent / 2, v.nDstH, nStep, nHalf);
    }
    return QENDS_OK;
}

int QENDS_ScaleOneFrameAnySize(QENDS_DOWNSMP_PARAM* pParam)
{
    if (pParam == nullptr) {
        return QENDS_ERR_NULL_RECORD;
    }
    if (!CheckParam(pParam) || pParam->nDstWidth % 2 != 0 || pParam->nDstHeight % 2 != 0) {
        return QENDS_ERR_PARAM;
    }
    // Sizes the direct sampler accepts go to it, so swscale sees just the remaining ones.
    if (pParam->nSrcWidth % 4 == 0 && pParam->nSrcHeight % 4 == 0 && pParam->nDstWidth % 4 == 0 &&
        pParam->nDstHeight % 4 == 0) {
        return QENDS_DownSmpOneFrame(pParam);
    }
    const QendsLetterbox box =
        QENDS_Letterbox(pParam->nSrcWidth, pParam->nSrcHeight, pParam->nDstWidth, pParam->nDstHeight);
    // A very flat picture can end with no even content row: 1000x2 into 96x2 gives 0. This is
    // refused before the destination is touched.
    if (box.nContent <= 0) {
        return QENDS_ERR_PARAM;
    }
    Plane y, u, v;
    Planes(pParam, &y, &u, &v);
    for (const Plane* p : {&y, &u, &v}) {
        FillPlane(*p);
    }
    const int nCw = box.bBarsTopBottom ? y.nDstW : box.nContent;
    const int nCh = box.bBarsTopBottom ? box.nContent : y.nDstH;
    const int nX = box.bBarsTopBottom ? 0 : box.nLeadBar;
    const int nY = box.bBarsTopBottom ? box.nLeadBar : 0;
    SwsContext* pSws = sws_getContext(y.nSrcW, y.nSrcH, AV_PIX_FMT_YUV420P, nCw, nCh, AV_PIX_FMT_YUV420P,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (pSws == nullptr) {
        qDebug().nospace() << "QENDS_ScaleOneFrameAnySize sws_getContext Fail" << y.nSrcW << y.nSrcH << nCw << nCh;
        return QENDS_ERR_PARAM;
    }
    // swscale may write past a row's end in whole vector widths: scale into padded planes of
    // their own, then copy the content rows into the bars.
    const uint8_t* apSrc[3] = {y.pSrc, u.pSrc, v.pSrc};
    const int anSrcStride[3] = {y.nSrcW, u.nSrcW, v.nSrcW};
    const int anW[3] = {nCw, nCw / 2, nCw / 2};
    const int anH[3] = {nCh, nCh / 2, nCh / 2};
    // Strides round up to multiples of 64: a 96-wide luma row takes 128 bytes and its 48-wide
    // chroma row 64. Each plane also gets two spare rows.
    const int anStride[3] = {(anW[0] + 63) & ~63, (anW[1] + 63) & ~63, (anW[2] + 63) & ~63};
    std::vector<uint8_t> vecTmp(size_t(anStride[0]) * (anH[0] + 2) + 2 * size_t(anStride[1]) * (anH[1] + 2) + 64);
    uint8_t* apTmp[3] = {vecTmp.data(), vecTmp.data() + size_t(anStride[0]) * (anH[0] + 2),
                         vecTmp.data() + size_t(anStride[0]) * (anH[0] + 2) + size_t(anStride[1]) * (anH[1] + 2)};
    sws_scale(pSws, apSrc, anSrcStride, 0, y.nSrcH, apTmp, anStride);
    const Plane* apPlane[3] = {&y, &u, &v};
    for (int k = 0; k < 3; ++k) {
        const int nX0 = k == 0 ? nX : nX / 2, nY0 = k == 0 ? nY : nY / 2;
        // The temporary rows are wider than the destination's, so they are copied one at a time,
        // and just the content width of each.
        for (int r = 0; r < anH[k]; ++r) {
            memcpy(apPlane[k]->pDst + size_t(nY0 + r) * apPlane[k]->nDstW + nX0, apTmp[k] + size_t(r) * anStride[k],
                   size_t(anW[k]));
        }
    }
    sws_freeContext(pSws);
    return QENDS_OK;
}
