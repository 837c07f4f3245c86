/*
 * Packs the planes of a picture into one byte block and turns the block back into a frame. Pack
 * and Unpack both ask PlanesOf for the plane sizes, so the block itself carries just a length
 * before each plane's packed rows, while format, size and properties travel in m_pHeader. Rows are
 * handled without the frame's line padding. The caller's PackScratch keeps its buffers between
 * calls and must not serve two calls at once.
 */
#include "PicturePack.h"

#include "Log.h"

#include <lz4.h>

#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace Dravix {

namespace {

// The planes of a picture: how many, and the bytes of one row and the rows of each.
struct Planes
{
    int n = 0;
    int anRowBytes[4] = {0, 0, 0, 0};
    int anRows[4] = {0, 0, 0, 0};
};

// False for hardware pictures, whose pixels are not in ordinary memory, and for palette formats.
bool PlanesOf(int nFormat, int w, int h, Planes* pOut)
{
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(nFormat));
    if (d == nullptr || (d->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_PAL)) != 0) {
        return false;
    }
    Planes p;
    p.n = av_pix_fmt_count_planes(AVPixelFormat(nFormat));
    if (p.n <= 0 || p.n > 4) {
        return false;
    }
    for (int i = 0; i < p.n; ++i) {
        p.anRowBytes[i] = av_image_get_linesize(AVPixelFormat(nFormat), w, i);
        const bool bChroma = (i == 1 || i == 2) && (d->flags & AV_PIX_FMT_FLAG_RGB) == 0;
        // Rounded up, so an odd height keeps its last chroma row: 1081 rows at 4:2:0 have 541
        // chroma rows.
        p.anRows[i] = bChroma ? AV_CEIL_RSHIFT(h, d->log2_chroma_h) : h;
        if (p.anRowBytes[i] <= 0) {
            return false;
        }
    }
    *pOut = p;
    return true;
}

// The plane's rows one after the other: the frame's own memory when it has no padding, else
// copied into the scratch buffer.
const uint8_t* ContiguousRows(const AVFrame* f, const Planes& p, int i, std::vector<uint8_t>* pScratch)
{
    if (f->linesize[i] == p.anRowBytes[i]) {
        return f->data[i];
    }
    pScratch->resize(size_t(p.anRowBytes[i]) * size_t(p.anRows[i]));
    av_image_copy_plane(pScratch->data(), p.anRowBytes[i], f->data[i], f->linesize[i], p.anRowBytes[i],
                        p.anRows[i]);
    return pScratch->data();
}

} // namespace

void CPackedPicture::Clear()
{
    m_pHeader.reset();
    // Swapping with a new vector gives the memory back; clear() would keep the capacity that
    // Bytes() counts.
    std::vector<uint8_t>().swap(m_vecData);
}

bool CPackedPicture::Pack(const AVFrame* f, PackScratch* pScratch)
{
    Clear();
    Planes p;
    if (f == nullptr || !PlanesOf(f->format, f->width, f->height, &p)) {
        return false;
    }
    // A 1920x1080 4:2:0 picture has 3110400 raw bytes, so it is kept packed at up to 2073600
    // bytes, length fields included.
    size_t nRaw = 0, nBound = 0;
    for (int i = 0; i < p.n; ++i) {
        const size_t nPlane = size_t(p.anRowBytes[i]) * size_t(p.anRows[i]);
        // LZ4 takes an int size and has a largest input; the check also keeps the casts to int
        // below in range.
        if (nPlane > size_t(LZ4_MAX_INPUT_SIZE)) {
            return false;
        }
        nRaw += nPlane;
        // Room for the worst case of each plane plus its length field.
        nBound += 4 + size_t(LZ4_compressBound(int(nPlane)));
    }
    std::vector<uint8_t>& vecOut = pScratch->vecOut;
    if (vecOut.size() < nBound) {
        vecOut.resize(nBound);
    }
    size_t nAt = 0;
    for (int i = 0; i < p.n; ++i) {
        const int nPlane = p.anRowBytes[i] * p.anRows[i];
        const uint8_t* pRows = ContiguousRows(f, p, i, &pScratch->vecRows);
        const int nPacked = LZ4_compress_default(reinterpret_cast<const char*>(pRows),
                                                 reinterpret_cast<char*>(vecOut.data() + nAt + 4), nPlane,
                                                 int(vecOut.size() - nAt - 4));
        if (nPacked <= 0) {
            return false;
        }
        const uint32_t nLen = uint32_t(nPacked);
        memcpy(vecOut.data() + nAt, &nLen, 4);
        nAt += 4 + size_t(nPacked);
    }
    // Packing that saves little costs more time than it gives memory.
    if (nAt * 3 > nRaw * 2) {
        return false;
    }
    m_pHeader = NewFrame();
    m_pHeader->format = f->format;
    m_pHeader->width = f->width;
    m_pHeader->height = f->height;
    if (av_frame_copy_props(m_pHeader.get(), f) < 0) {
        m_pHeader.reset();
        return false;
    }
    // Filled last, because Empty() looks at this block: each failure above leaves the object
    // empty. Just the nAt bytes written are taken, not the whole scratch buffer.
    m_vecData.assign(vecOut.begin(), vecOut.begin() + long(nAt));
    return true;
}

FramePtr CPackedPicture::Unpack(PackScratch* pScratch) const
{
    Planes p;
    if (Empty() || !PlanesOf(m_pHeader->format, m_pHeader->width, m_pHeader->height, &p)) {
        return FramePtr();
    }
    FramePtr f = NewFrame();
    f->format = m_pHeader->format;
    f->width = m_pHeader->width;
    f->height = m_pHeader->height;
    if (av_frame_get_buffer(f.get(), 0) < 0 || av_frame_copy_props(f.get(), m_pHeader.get()) < 0) {
        LogLine("CPackedPicture::Unpack() av_frame_get_buffer Fail %dx%d", f->width, f->height);
        return FramePtr();
    }
    size_t nAt = 0;
    for (int i = 0; i < p.n; ++i) {
        uint32_t nLen = 0;
        if (nAt + 4 > m_vecData.size()) {
            return FramePtr();
        }
        memcpy(&nLen, m_vecData.data() + nAt, 4);
        nAt += 4;
        // Compared with what is left after the length field, so a length near the top of uint32_t
        // cannot wrap the sum.
        if (nLen > m_vecData.size() - nAt) {
            return FramePtr();
        }
        const int nPlane = p.anRowBytes[i] * p.anRows[i];
        const bool bDirect = f->linesize[i] == p.anRowBytes[i];
        if (!bDirect) {
            pScratch->vecRows.resize(size_t(nPlane));
        }
        uint8_t* pDst = bDirect ? f->data[i] : pScratch->vecRows.data();
        // A plane that unpacks to fewer bytes than its rows need is a failure too, not only an LZ4
        // error.
        if (LZ4_decompress_safe(reinterpret_cast<const char*>(m_vecData.data() + nAt), reinterpret_cast<char*>(pDst),
                                int(nLen), nPlane) != nPlane) {
            return FramePtr();
        }
        if (!bDirect) {
            av_image_copy_plane(f->data[i], f->linesize[i], pScratch->vecRows.data(), p.anRowBytes[i], p.anRowBytes[i],
                                p.anRows[i]);
        }
        nAt += nLen;
    }
    return f;
}

} // namespace Dravix
