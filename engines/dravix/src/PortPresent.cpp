// Presentation: display regions, rotation, colour and scaling into the render sinks, the draw,
// display, decode, sound and watermark callbacks.
#include "Port.h"

#include "Picture.h"
#include "RenderSink.h"
#include "Sound.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace Dravix {

// Turns decoded pictures into images for two display regions and hands pictures, sound and
// watermark data to the client's callbacks. Present keeps the newest picture and renders both
// regions, while a repaint request only sets a flag that RenderRefreshes later serves from that
// kept picture. Settings, sinks and callbacks are copied under m_mtxState, and the slow work then
// runs without it. The scaler contexts and conversion buffers are used outside that lock, so these
// methods must not overlap on two threads. Sinks are shared pointers, so one replaced during a
// render lives until that render ends.
std::shared_ptr<CRenderSink> CPort::MakeSink(void* pWnd, int nRegion)
{
    QWidget* pWidget = static_cast<QWidget*>(pWnd);
    std::shared_ptr<CRenderSink> pSink(new CRenderSink(pWidget, [this, nRegion] { Refresh(nRegion); }),
                                       [](CRenderSink* p) { p->DetachAndDelete(); });
    pSink->Attach();
    return pSink;
}

// Draws nothing itself: it marks the region and wakes the waiting thread, so a sink's repaint
// callback returns quickly. Several requests before the next RenderRefreshes merge into one
// drawing.
bool CPort::Refresh(int nRegion)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    if (nRegion < 0 || nRegion > 1) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    if (m_eState != EState::Playing && m_eState != EState::Paused) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    m_abRefresh[nRegion] = true;
    m_cv.notify_all();
    return true;
}

// Region 0 may be cropped by pRect and keeps its sink when disabled, losing only the crop. Region
// 1 ignores pRect, needs a window to be enabled, and gives up its sink when disabled.
bool CPort::SetDisplayRegion(unsigned nRegion, const MOVIXA_RECT* pRect, void* pWnd, bool bEnable)
{
    // Declared before the lock so that it is destroyed after it: the old sink's deleter then runs
    // with m_mtxState already released.
    std::shared_ptr<CRenderSink> pOld;
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    if (nRegion > 1) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    if (nRegion == 0) {
        if (bEnable && pRect != nullptr) {
            // The rectangle must be non-empty and start at 0 or above. Its right and bottom may
            // lie beyond the picture, since Render clamps them to the frame it gets.
            if (pRect->right <= pRect->left || pRect->bottom <= pRect->top || pRect->left < 0 || pRect->top < 0) {
                SetError(m_nPort, MOVIXA_ERR_PARA);
                return false;
            }
            m_rcRegion0 = *pRect;
            m_bRegion0Rect = true;
        } else {
            m_bRegion0Rect = false;
        }
        if (bEnable && pWnd != nullptr && (!m_apSink[0] || m_apSink[0]->Widget() != pWnd)) {
            pOld = m_apSink[0];
            m_apSink[0] = MakeSink(pWnd, 0);
        }
    } else {
        if (bEnable) {
            if (pWnd == nullptr) {
                SetError(m_nPort, MOVIXA_ERR_PARA);
                return false;
            }
            if (!m_apSink[1] || m_apSink[1]->Widget() != pWnd) {
                pOld = m_apSink[1];
                m_apSink[1] = MakeSink(pWnd, 1);
            }
        } else {
            pOld.swap(m_apSink[1]);
        }
    }
    if (m_bShown) {
        m_abRefresh[nRegion] = true;
        m_cv.notify_all();
    }
    return true;
}

// Expects lk to be held and holds it again on return, but drops it while drawing. A true result
// therefore tells the caller that the state may have changed and must be checked again.
bool CPort::RenderRefreshes(std::unique_lock<std::mutex>& lk)
{
    if (!m_abRefresh[0] && !m_abRefresh[1]) {
        return false;
    }
    const bool ab[2] = {m_abRefresh[0], m_abRefresh[1]};
    // Cleared before unlocking, so a request that arrives during the drawing sets its flag anew
    // and is served on the next call.
    m_abRefresh[0] = m_abRefresh[1] = false;
    Callbacks cb = m_cb;
    Pic last = m_lastPic;
    lk.unlock();
    for (int r = 0; r < 2; ++r) {
        if (ab[r] && last) {
            Render(last, r, cb);
        }
    }
    lk.lock();
    return true;
}

void CPort::Present(const Pic& pic, bool bNew)
{
    Callbacks cb;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        m_lastPic = pic;
        m_bShown = true;
        // While a seek is pending the reported frame number stays as it is, and is not overwritten
        // by the picture just shown.
        if (!m_bSeekPending) {
            m_nReportFrame = pic.nNum;
        }
        cb = m_cb;
    }
    Render(pic, 0, cb);
    Render(pic, 1, cb);
    // Only a new picture reaches the display callback. The buffer is a member that the next
    // picture overwrites, so the client must copy what it wants to keep.
    if (bNew && cb.pfnDisplay != nullptr && ToPackedI420(pic.f.get(), &m_vecI420)) {
        MOVIXA_DISPLAY_INFO st;
        st.nPort = m_nPort;
        st.pBuf = reinterpret_cast<char*>(m_vecI420.data());
        st.nBufLen = int(m_vecI420.size());
        st.nWidth = pic.f->width;
        st.nHeight = pic.f->height;
        st.nStamp = pic.nStampMs;
        st.nType = MOVIXA_T_YV12;
        st.nUser = cb.pDisplayUser;
        st.nReserved = 0;
        cb.pfnDisplay(&st);
    }
}

// An RGB32 picture the scaler may write into: its vector code converts whole units of 8 or more
// pixels, so for a width that is no multiple of them it writes past the row's end, and past the
// buffer on the last row. Rows padded to 32 pixels, and a tail, take those writes.
static QImage ScalerImage(int w, int h)
{
    // The stride is rounded up to 32 pixels of 4 bytes: a width of 100 gives (100 + 31) & ~31 =
    // 128 pixels, or 512 bytes a row.
    const qsizetype nStride = qsizetype((w + 31) & ~31) * 4;
    void* pData = malloc(size_t(nStride) * size_t(h) + 256);
    if (pData == nullptr) {
        return QImage();
    }
    // QImage does not own memory passed in this way, so free is given as its cleanup function and
    // runs when the last copy of the image is gone.
    return QImage(static_cast<uchar*>(pData), w, h, nStride, QImage::Format_RGB32, free, pData);
}

void CPort::Render(const Pic& pic, int nRegion, const Callbacks& cb)
{
    std::shared_ptr<CRenderSink> pSink;
    bool bRect = false;
    MOVIXA_RECT rc{0, 0, 0, 0};
    ColorSet color;
    int nAngle = -1;
    {
        // One locked copy gives the whole render a consistent set of sink, crop, colour and angle.
        // A setter called meanwhile does not wait for the scaling and takes effect with the next
        // render.
        std::lock_guard<std::mutex> lock(m_mtxState);
        pSink = m_apSink[nRegion];
        bRect = nRegion == 0 && m_bRegion0Rect;
        rc = m_rcRegion0;
        color = m_settings.aColor[nRegion];
        nAngle = m_settings.anRotate[nRegion];
    }
    if (!pSink || !pic || !pSink->IsVisible()) {
        return; // hidden widgets cost nothing
    }
    const int w = pSink->Width(), h = pSink->Height();
    if (w <= 0 || h <= 0) {
        return;
    }
    const AVFrame* f = pic.f.get();
    const AVPixFmtDescriptor* pDesc = av_pix_fmt_desc_get(AVPixelFormat(f->format));
    // Hardware frames carry surface handles instead of pixels in main memory, so the plane
    // arithmetic below cannot be applied to them.
    if (pDesc == nullptr || (pDesc->flags & AV_PIX_FMT_FLAG_HWACCEL)) {
        return;
    }
    int l = 0, t = 0, cw = f->width, ch = f->height;
    if (bRect) {
        // The region is given on the picture as turned; crop the decoded picture accordingly.
        int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
        UnrotateRect(nAngle, f->width, f->height, &L, &T, &R, &B);
        // Left and top are rounded down to a whole chroma sample, otherwise luma and chroma would
        // be cut at different places. With 4:2:0, mx is 1, so L = 101 becomes l = 100, and R = 301
        // gives cw = 201. The clamps keep at least one pixel when the rectangle lies outside the
        // picture.
        const int mx = (1 << pDesc->log2_chroma_w) - 1, my = (1 << pDesc->log2_chroma_h) - 1;
        l = std::max(0, std::min(L, f->width - 1)) & ~mx;
        t = std::max(0, std::min(T, f->height - 1)) & ~my;
        cw = std::max(1, std::min(R, f->width) - l);
        ch = std::max(1, std::min(B, f->height) - t);
    }
    const uint8_t* apSrc[4] = {nullptr, nullptr, nullptr, nullptr};
    int anSrcStride[4] = {0, 0, 0, 0};
    // Each plane pointer is moved to the crop's corner, so the scaler sees the crop as a whole
    // picture. For NV12 with l = 100 and t = 50, the chroma plane has a step of 2 and both shifts
    // are 1: the offset is 25 rows plus 50 * 2 = 100 bytes.
    for (int i = 0; i < 4 && f->data[i] != nullptr; ++i) {
        int nStep = 1, bChroma = 0;
        for (int c = 0; c < pDesc->nb_components; ++c) {
            if (pDesc->comp[c].plane == i) {
                nStep = pDesc->comp[c].step;
                bChroma = (c == 1 || c == 2) && !(pDesc->flags & AV_PIX_FMT_FLAG_RGB);
                break;
            }
        }
        const int sx = bChroma ? pDesc->log2_chroma_w : 0, sy = bChroma ? pDesc->log2_chroma_h : 0;
        apSrc[i] = f->data[i] + (t >> sy) * f->linesize[i] + (l >> sx) * nStep;
        anSrcStride[i] = f->linesize[i];
    }
    // Turned by 90 degrees: scale to the widget's sides swapped, then turn the small picture.
    const int tw = RotationSwapsSides(nAngle) ? h : w, th = RotationSwapsSides(nAngle) ? w : h;
    QImage img = ScalerImage(tw, th);
    if (img.isNull()) {
        return;
    }
    // Format_RGB32 lies in memory as B, G, R, A on a little-endian machine, which is why the
    // scaler's target is BGRA.
    uint8_t* apDst[4] = {img.bits(), nullptr, nullptr, nullptr};
    int anDstStride[4] = {int(img.bytesPerLine()), 0, 0, 0};
    const bool bFullRange = IsFullRange(f);
    // Neutral colour needs no YUV step, so one scaler goes straight from the decoded format to
    // BGRA.
    if (color.Neutral()) {
        m_apSws[nRegion] = sws_getCachedContext(m_apSws[nRegion], cw, ch, AVPixelFormat(ScalerFormat(f->format)), tw,
                                                th, AV_PIX_FMT_BGRA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        if (m_apSws[nRegion] == nullptr) {
            return;
        }
        if (bFullRange) {
            SetScalerRange(m_apSws[nRegion], true, true);
        }
        sws_scale(m_apSws[nRegion], apSrc, anSrcStride, 0, ch, apDst, anDstStride);
    } else {
        // Colour works on YUV at the widget's size, so it costs what the widget is, not the picture.
        FramePtr& tmp = m_apTmp[nRegion];
        if (!tmp || tmp->width != tw || tmp->height != th) {
            tmp = NewFrame();
            tmp->format = AV_PIX_FMT_YUV420P;
            tmp->width = tw;
            tmp->height = th;
            if (av_frame_get_buffer(tmp.get(), 0) < 0) {
                tmp.reset();
                return;
            }
        }
        m_apSwsYuv[nRegion] = sws_getCachedContext(m_apSwsYuv[nRegion], cw, ch, AVPixelFormat(ScalerFormat(f->format)),
                                                   tw, th, AV_PIX_FMT_YUV420P, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        if (m_apSwsYuv[nRegion] != nullptr && bFullRange) {
            SetScalerRange(m_apSwsYuv[nRegion], true, false);
        }
        // Converts the format only, as both sides are tw by th. It shares its slot with the
        // neutral path, and sws_getCachedContext replaces the context whenever size or format
        // differ.
        m_apSws[nRegion] = sws_getCachedContext(m_apSws[nRegion], tw, th, AV_PIX_FMT_YUV420P, tw, th,
                                                AV_PIX_FMT_BGRA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        if (m_apSwsYuv[nRegion] == nullptr || m_apSws[nRegion] == nullptr) {
            return;
        }
        sws_scale(m_apSwsYuv[nRegion], apSrc, anSrcStride, 0, ch, tmp->data, tmp->linesize);
        ApplyColor(tmp.get(), color);
        sws_scale(m_apSws[nRegion], tmp->data, tmp->linesize, 0, th, apDst, anDstStride);
    }
    if (nAngle >= 0) {
        img = Rotate(img, nAngle);
    }
    // Drawing comes after the turn, so the client paints in the widget's coordinates and its text
    // stays upright. The painter's scope ends before the image is moved to the sink, since a
    // QPainter must not outlive its hold on the image.
    if (cb.apfnDraw[nRegion] != nullptr) {
        QPainter painter(&img);
        cb.apfnDraw[nRegion](m_nPort, &painter, cb.apDrawUser[nRegion]);
    }
    pSink->SetImage(std::move(img));
}

// Uses its own buffer, apart from the one in Present, and rounds the frame rate to a whole number:
// 29.97 is reported as 30.
void CPort::OnDecoded(const Pic& pic)
{
    MOVIXA_DEC_CB pfn = nullptr;
    void* pUser = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        pfn = m_cb.pfnDec;
        pUser = m_cb.pDecUser;
    }
    if (pfn == nullptr || !ToPackedI420(pic.f.get(), &m_vecDecI420)) {
        return;
    }
    MOVIXA_FRAME_INFO st;
    st.nWidth = pic.f->width;
    st.nHeight = pic.f->height;
    st.nStamp = pic.nStampMs;
    st.nType = MOVIXA_T_YV12;
    st.nFrameRate = int(lround(m_dFpsInfo));
    st.dwFrameNum = pic.nNum;
    pfn(m_nPort, reinterpret_cast<const char*>(m_vecDecI420.data()), int(m_vecDecI420.size()), &st, pUser, 0);
}

// Samples are taken as interleaved stereo, so pSamples must hold nFrames * 2 values. Sound is
// dropped when it is off, paused or at any speed other than 0.
void CPort::OnAudio(const int16_t* pSamples, int nFrames)
{
    std::shared_ptr<CSoundOut> pSound;
    float fGain = 1.0f;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        if (!m_bSoundOn || m_nSpeed != 0 || m_bPaused || !m_pSound) {
            return;
        }
        pSound = m_pSound;
        // Volume 65535 with wave gain 0 gives a factor of 1.0, and a wave gain of 50 raises it to
        // 1.5. A sample of 30000 then becomes 45000 and is clamped to 32767, where a plain cast
        // would not fit int16_t.
        fGain = float(m_nVolume) / 65535.0f * (1.0f + float(m_nWaveGain) / 100.0f);
    }
    m_vecGain.resize(size_t(nFrames) * 2);
    for (size_t i = 0; i < m_vecGain.size(); ++i) {
        const float f = float(pSamples[i]) * fGain;
        m_vecGain[i] = int16_t(std::max(-32768.0f, std::min(32767.0f, f)));
    }
    pSound->Push(m_vecGain.data(), nFrames);
}

// p17 must point to 17 readable bytes. The client gets a copy on the stack, valid only until its
// callback returns.
void CPort::OnWatermark(const uint8_t* p17)
{
    MOVIXA_WATERMARK_CB pfn = nullptr;
    void* pUser = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        pfn = m_cb.pfnWatermark;
        pUser = m_cb.pWatermarkUser;
    }
    if (pfn != nullptr) {
        unsigned char aData[17];
        memcpy(aData, p17, sizeof(aData));
        MOVIXA_WATERMARK_INFO st;
        st.pDataBuf = aData;
        st.nSize = sizeof(aData);
        st.nReserved = 0;
        pfn(m_nPort, &st, pUser);
    }
}

} // namespace Dravix
