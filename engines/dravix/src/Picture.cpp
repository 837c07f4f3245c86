/*
 * Turns decoded frames into byte buffers: a BMP file, a JPEG file or tightly packed I420. It can
 * also present a caller's I420 buffer as a frame. Pixel conversions go through a swscale context
 * made and freed within the call, so no state is kept between calls. Each one replaces full-range
 * "J" formats by their plain twins and passes the range separately. A snapshot runs through colour
 * adjustment, then rotation, then one of the two encoders, and either of the first two steps can
 * be left out. An output vector counts only when the function returned true.
 */
#include "Picture.h"

#include "Adjust.h"
#include "Media.h"

#include <QImage>

#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Dravix {

// Writes byte by byte, low byte first, so BMP fields come out little-endian on every host: Put32
// of 54 gives 36 00 00 00 in hex.
static void Put16(uint8_t* p, uint32_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
static void Put32(uint8_t* p, uint32_t v) { Put16(p, v & 0xFFFF); Put16(p + 2, v >> 16); }

// The plain twin has the same plane layout, but the full-range meaning is lost in the mapping.
// Callers therefore ask IsFullRange about the original frame and hand the answer to
// SetScalerRange.
int ScalerFormat(int nFormat)
{
    switch (nFormat) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: return AV_PIX_FMT_YUV411P;
    default: return nFormat;
    }
}

// ScalerFormat changes only the J formats, so an unequal result means full range even when
// color_range was left unspecified.
bool IsFullRange(const AVFrame* pFrame)
{
    return pFrame->color_range == AVCOL_RANGE_JPEG || ScalerFormat(pFrame->format) != pFrame->format;
}

// Source and destination share the BT.601 coefficients, so a YUV to YUV conversion changes only
// the range, not the matrix. Brightness 0 and contrast and saturation 1 << 16 (1.0 in 16.16 fixed
// point) leave the picture as it is.
void SetScalerRange(SwsContext* pSws, bool bSrcFull, bool bDstFull)
{
    const int* pCoef = sws_getCoefficients(SWS_CS_ITU601);
    sws_setColorspaceDetails(pSws, pCoef, bSrcFull ? 1 : 0, pCoef, bDstFull ? 1 : 0, 0, 1 << 16, 1 << 16);
}

static bool ConvertTo(const AVFrame* pSrc, AVPixelFormat eDst, uint8_t* const apDst[4],
                      const int anDstStride[4])
{
    SwsContext* pSws = sws_getContext(pSrc->width, pSrc->height, AVPixelFormat(ScalerFormat(pSrc->format)),
                                      pSrc->width, pSrc->height, eDst, SWS_BICUBIC | SWS_ACCURATE_RND,
                                      nullptr, nullptr, nullptr);
    if (pSws == nullptr) {
        return false;
    }
    // BT.601 from the picture's range; full range output for RGB.
    SetScalerRange(pSws, IsFullRange(pSrc), true);
    int nRet = sws_scale(pSws, pSrc->data, pSrc->linesize, 0, pSrc->height, apDst, anDstStride);
    sws_freeContext(pSws);
    // sws_scale returns the height of the output slice, so anything but the full height counts as
    // failure.
    return nRet == pSrc->height;
}

// The header is written before the conversion, so a failure there returns false with pOut already
// resized and partly filled.
bool EncodeBmp(const AVFrame* pFrame, std::vector<uint8_t>* pOut)
{
    if (pFrame == nullptr || pOut == nullptr || pFrame->width <= 0 || pFrame->height <= 0) {
        return false;
    }
    const int w = pFrame->width, h = pFrame->height;
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets 16, a
    // width of 4 needs exactly 12.
    const int nRow = (w * 3 + 3) & ~3;
    const uint32_t nImage = uint32_t(nRow) * uint32_t(h);
    // 14 bytes of file header and 40 of info header precede the pixels. Zero filling also covers
    // the header fields not set below and the padding at the end of each row.
    pOut->assign(54 + size_t(nImage), 0);
    uint8_t* p = pOut->data();
    p[0] = 'B'; p[1] = 'M';
    Put32(p + 2, 54 + nImage);
    Put32(p + 10, 54);
    Put32(p + 14, 40);
    Put32(p + 18, uint32_t(w));
    Put32(p + 22, uint32_t(h)); // positive: bottom-up rows
    Put16(p + 26, 1);
    Put16(p + 28, 24);
    Put32(p + 34, nImage);
    // Horizontal and vertical resolution in pixels per metre.
    Put32(p + 38, 2835);
    Put32(p + 42, 2835);
    // The scaler writes whole 8- or 16-byte units per row, past a row of 3 x width bytes: it
    // converts into a frame with padded rows, and the rows are copied into the 4-byte BMP stride.
    FramePtr bgr = NewFrame();
    bgr->format = AV_PIX_FMT_BGR24;
    bgr->width = w;
    bgr->height = h;
    if (!bgr || av_frame_get_buffer(bgr.get(), 0) < 0 || !ConvertTo(pFrame, AV_PIX_FMT_BGR24, bgr->data, bgr->linesize)) {
        return false;
    }
    // The two strides differ, so only the w * 3 pixel bytes of a row are copied. With h = 2, row 0
    // lands at 54 + nRow and row 1 at 54.
    for (int y = 0; y < h; ++y) {
        // Bottom-up rows.
        memcpy(p + 54 + size_t(nRow) * size_t(h - 1 - y), bgr->data[0] + size_t(y) * size_t(bgr->linesize[0]),
               size_t(w) * 3);
    }
    return true;
}

// Encodes a single picture with a short-lived MJPEG encoder. pOut is written only once a packet
// has been received, so on failure it keeps its old content.
bool EncodeJpeg(const AVFrame* pFrame, std::vector<uint8_t>* pOut)
{
    if (pFrame == nullptr || pOut == nullptr || pFrame->width <= 0 || pFrame->height <= 0) {
        return false;
    }
    const AVCodec* pCodec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (pCodec == nullptr) {
        return false;
    }
    AVCodecContext* pEnc = avcodec_alloc_context3(pCodec);
    AVFrame* pYuv = av_frame_alloc();
    AVPacket* pPkt = av_packet_alloc();
    bool bOk = false;
    if (pEnc != nullptr && pYuv != nullptr && pPkt != nullptr) {
        pEnc->width = pFrame->width;
        pEnc->height = pFrame->height;
        pEnc->pix_fmt = AV_PIX_FMT_YUVJ420P;
        pEnc->time_base = AVRational{1, 25};
        // Selects constant quality instead of a bit rate. The value is a quantiser of 3 in lambda
        // units, and it is copied to the frame below as well, since quality is also a per-frame
        // setting.
        pEnc->flags |= AV_CODEC_FLAG_QSCALE;
        pEnc->global_quality = FF_QP2LAMBDA * 3;
        pEnc->thread_count = 1;
        pYuv->format = AV_PIX_FMT_YUVJ420P;
        pYuv->width = pFrame->width;
        pYuv->height = pFrame->height;
        if (avcodec_open2(pEnc, pCodec, nullptr) >= 0 && av_frame_get_buffer(pYuv, 0) >= 0) {
            // Full-range YUV for JPEG, from whatever the decoder gave.
            SwsContext* pSws = sws_getContext(pFrame->width, pFrame->height, AVPixelFormat(ScalerFormat(pFrame->format)),
                                              pFrame->width, pFrame->height, AV_PIX_FMT_YUV420P,
                                              SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
            if (pSws != nullptr) {
                SetScalerRange(pSws, IsFullRange(pFrame), true);
                sws_scale(pSws, pFrame->data, pFrame->linesize, 0, pFrame->height, pYuv->data, pYuv->linesize);
                sws_freeContext(pSws);
                pYuv->quality = pEnc->global_quality;
                pYuv->pts = 0;
                // The null frame marks the end of input, so the encoder gives out the picture's
                // packet instead of waiting for more frames.
                if (avcodec_send_frame(pEnc, pYuv) >= 0 && avcodec_send_frame(pEnc, nullptr) >= 0 &&
                    avcodec_receive_packet(pEnc, pPkt) >= 0) {
                    pOut->assign(pPkt->data, pPkt->data + pPkt->size);
                    bOk = true;
                }
            }
        }
    }
    // These free functions accept null pointers, so this one exit serves every failure above,
    // including a partly failed allocation.
    av_packet_free(&pPkt);
    av_frame_free(&pYuv);
    avcodec_free_context(&pEnc);
    return bOk;
}

// Copies nothing: the frame's planes point into pBuf, which must outlive their use, and writing to
// the frame writes to pBuf. No buffer reference is set, so freeing the frame does not free pBuf.
bool WrapI420(const char* pBuf, int nSize, int nWidth, int nHeight, AVFrame* pFrame)
{
    if (pBuf == nullptr || pFrame == nullptr || nWidth <= 0 || nHeight <= 0 || nWidth > 16384 ||
        nHeight > 16384) {
        return false;
    }
    // Chroma sizes round up for odd dimensions: 5 x 3 needs 15 + 2 * (3 * 2) = 27 bytes, with the
    // chroma planes at offsets 15 and 21. A larger buffer is accepted.
    const int64_t llNeed = int64_t(nWidth) * nHeight + 2 * int64_t((nWidth + 1) / 2) * ((nHeight + 1) / 2);
    if (int64_t(nSize) < llNeed) {
        return false;
    }
    pFrame->format = AV_PIX_FMT_YUV420P;
    pFrame->width = nWidth;
    pFrame->height = nHeight;
    pFrame->color_range = AVCOL_RANGE_MPEG;
    uint8_t* p = reinterpret_cast<uint8_t*>(const_cast<char*>(pBuf));
    pFrame->data[0] = p;
    pFrame->linesize[0] = nWidth;
    pFrame->data[1] = p + size_t(nWidth) * nHeight;
    pFrame->linesize[1] = (nWidth + 1) / 2;
    pFrame->data[2] = pFrame->data[1] + size_t((nWidth + 1) / 2) * ((nHeight + 1) / 2);
    pFrame->linesize[2] = (nWidth + 1) / 2;
    return true;
}

bool ToPackedI420(const AVFrame* pFrame, std::vector<uint8_t>* pOut)
{
    const int w = pFrame->width, h = pFrame->height;
    // Alignment 1 means rows without padding, the same layout WrapI420 expects.
    const int nSize = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, w, h, 1);
    if (nSize <= 0) {
        return false;
    }
    pOut->resize(size_t(nSize));
    // Both formats share one plane layout, so dropping the row padding is enough and no scaler is
    // needed.
    if (pFrame->format == AV_PIX_FMT_YUV420P || pFrame->format == AV_PIX_FMT_YUVJ420P) {
        return av_image_copy_to_buffer(pOut->data(), nSize, pFrame->data, pFrame->linesize,
                                       AV_PIX_FMT_YUV420P, w, h, 1) >= 0;
    }
    uint8_t* apDst[4] = {nullptr, nullptr, nullptr, nullptr};
    int anStride[4] = {0, 0, 0, 0};
    av_image_fill_arrays(apDst, anStride, pOut->data(), AV_PIX_FMT_YUV420P, w, h, 1);
    SwsContext* pSws = sws_getContext(w, h, AVPixelFormat(ScalerFormat(pFrame->format)), w, h, AV_PIX_FMT_YUV420P,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (pSws == nullptr) {
        return false;
    }
    // The J format has been replaced by its plain twin, so without this call the scaler would take
    // the samples as limited range.
    if (IsFullRange(pFrame)) {
        SetScalerRange(pSws, true, false);
    }
    sws_scale(pSws, pFrame->data, pFrame->linesize, 0, h, apDst, anStride);
    sws_freeContext(pSws);
    return true;
}

bool EncodeSnapshot(const AVFrame* pFrame, const ColorSet& color, int nAngle, bool bJpeg, std::vector<uint8_t>* pOut)
{
    // The picture as region 0 shows it (colour, rotation), without the zoom.
    FramePtr src = RefFrame(pFrame);
    FramePtr adjusted;
    // Declared out here because src may end up pointing at its pixels, which must stay alive until
    // the encoder on the last line is done.
    QImage turned;
    if (!color.Neutral()) {
        // The adjustment works on a frame with a buffer of its own, so the caller's picture is not
        // altered.
        adjusted = NewFrame();
        adjusted->format = AV_PIX_FMT_YUV420P;
        adjusted->width = src->width;
        adjusted->height = src->height;
        std::vector<uint8_t> vecTmp;
        if (av_frame_get_buffer(adjusted.get(), 0) < 0 || !ToPackedI420(src.get(), &vecTmp)) {
            return false;
        }
        // Gives the packed bytes plane pointers and strides, so that av_image_copy can spread them
        // over the padded rows of the adjusted frame.
        FramePtr wrap = NewFrame();
        WrapI420(reinterpret_cast<const char*>(vecTmp.data()), int(vecTmp.size()), src->width, src->height, wrap.get());
        av_image_copy(adjusted->data, adjusted->linesize, const_cast<const uint8_t**>(wrap->data), wrap->linesize,
                      AV_PIX_FMT_YUV420P, src->width, src->height);
        // The planes belong to vecTmp, so the borrowed pointers are dropped before the frame goes.
        for (auto& d : wrap->data) {
            d = nullptr;
        }
        ApplyColor(adjusted.get(), color);
        src = adjusted;
    }
    // A negative angle skips this step and the encoder gets the YUV frame; angle 0 still goes
    // through the RGB image.
    if (nAngle >= 0) {
        // Format_RGB32 lies in memory as B, G, R and a fourth byte on little-endian machines,
        // which matches the scaler's BGRA output.
        QImage img(src->width, src->height, QImage::Format_RGB32);
        SwsContext* pSws = sws_getContext(src->width, src->height, AVPixelFormat(ScalerFormat(src->format)), src->width,
                                          src->height, AV_PIX_FMT_BGRA, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr,
                                          nullptr);
        if (pSws != nullptr && IsFullRange(src.get())) {
            SetScalerRange(pSws, true, true);
        }
        if (pSws == nullptr || img.isNull()) {
            sws_freeContext(pSws);
            return false;
        }
        uint8_t* apDst[4] = {img.bits(), nullptr, nullptr, nullptr};
        int anDst[4] = {int(img.bytesPerLine()), 0, 0, 0};
        sws_scale(pSws, src->data, src->linesize, 0, src->height, apDst, anDst);
        sws_freeContext(pSws);
        turned = Rotate(img, nAngle);
        FramePtr rgb = NewFrame();
        rgb->format = AV_PIX_FMT_BGRA;
        rgb->width = turned.width();
        rgb->height = turned.height();
        rgb->data[0] = turned.bits();
        rgb->linesize[0] = int(turned.bytesPerLine());
        src = rgb; // no buffer reference: freeing the frame leaves the QImage's pixels alone
    }
    return bJpeg ? EncodeJpeg(src.get(), pOut) : EncodeBmp(src.get(), pOut);
}

} // namespace Dravix
