#include "PictureWindow.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace Dravix {

size_t CPictureWindow::BytesOf(const Pic& pic)
{
    size_t n = 0;
    if (pic.f) {
        for (const AVBufferRef* pBuf : pic.f->buf) {
            if (pBuf != nullptr) {
                n += pBuf->size;
            }
        }
    }
    return n;
}

Pic CPictureWindow::Unpacked(const Kept& k)
{
    if (k.packed.Empty()) {
        return k.pic;
    }
    Pic out = k.pic;
    out.f = k.packed.Unpack(&m_scratch);
    return out;
}

Pic CPictureWindow::Back()
{
    return Unpacked(m_dq.back());
}

Pic CPictureWindow::Find(uint32_t nNum)
{
    for (const Kept& k : m_dq) {
        if (k.pic.nNum == nNum) {
            return Unpacked(k);
        }
    }
    return Pic();
}

bool CPictureWindow::Contains(uint32_t nNum) const
{
    for (const Kept& k : m_dq) {
        if (k.pic.nNum == nNum) {
            return true;
        }
    }
    return false;
}

void CPictureWindow::Count(size_t nAdd, size_t nRemove)
{
    m_nBytes = m_nBytes + nAdd - nRemove;
    if (m_pAllBytes != nullptr) {
        *m_pAllBytes += nAdd;
        *m_pAllBytes -= nRemove;
    }
}

void CPictureWindow::CountRaw(const Kept& k, bool bAdd)
{
    if (k.packed.Empty()) {
        m_nRawBytes = bAdd ? m_nRawBytes + k.nBytes : m_nRawBytes - k.nBytes;
    }
}

// A decoded picture refers to a buffer of the decoder's pool, which grows to the most pictures
// ever held and keeps them: a window of such pictures would leave the memory with the decoder
// after it is let go. The window holds pictures in buffers of their own.
static Pic OwnCopy(const Pic& pic)
{
    if (pic.bShownSize || !pic.f) {
        return pic; // scaled: its own buffer already
    }
    FramePtr f = NewFrame();
    f->format = pic.f->format;
    f->width = pic.f->width;
    f->height = pic.f->height;
    if (av_frame_get_buffer(f.get(), 0) < 0 || av_frame_copy(f.get(), pic.f.get()) < 0 ||
        av_frame_copy_props(f.get(), pic.f.get()) < 0) {
        return pic;
    }
    Pic out = pic;
    out.f = f;
    return out;
}

void CPictureWindow::PushBack(const Pic& pic, bool bPack)
{
    Kept k;
    if (bPack && m_bPackPays && pic.f) {
        // Packed straight from the decoder's picture: no copy of its own first.
        if (k.packed.Pack(pic.f.get(), &m_scratch)) {
            k.pic = pic;
            k.pic.f.reset();
            k.nBytes = k.packed.Bytes();
        } else {
            m_bPackPays = false;
        }
    }
    if (k.packed.Empty()) {
        k.pic = OwnCopy(pic);
        k.nBytes = BytesOf(k.pic);
    }
    CountRaw(k, true);
    m_dq.push_back(std::move(k));
    Count(m_dq.back().nBytes, 0);
}

void CPictureWindow::PopFront()
{
    CountRaw(m_dq.front(), false);
    Count(0, m_dq.front().nBytes);
    m_dq.pop_front();
}

void CPictureWindow::PopBack()
{
    CountRaw(m_dq.back(), false);
    Count(0, m_dq.back().nBytes);
    m_dq.pop_back();
}

void CPictureWindow::Clear()
{
    m_dq.clear();
    Count(0, m_nBytes);
    m_nRawBytes = 0;
    m_bPackPays = true;
    m_scratch = PackScratch(); // a picture's worth of bytes: not kept by a window that holds nothing
}

bool CPictureWindow::PackEarliest()
{
    if (!m_bPackPays) {
        return false;
    }
    for (Kept& k : m_dq) {
        if (!k.packed.Empty() || !k.pic.f) {
            continue;
        }
        if (!k.packed.Pack(k.pic.f.get(), &m_scratch)) {
            m_bPackPays = false; // these pictures do not pack well: let the earliest go instead
            return false;
        }
        const size_t nBefore = k.nBytes;
        k.pic.f.reset();
        k.nBytes = k.packed.Bytes();
        m_nRawBytes -= nBefore;
        Count(k.nBytes, nBefore);
        return true;
    }
    return false;
}

void CPictureWindow::TakeFrontOf(CPictureWindow& before)
{
    while (!before.m_dq.empty()) {
        const size_t n = before.m_dq.back().nBytes;
        m_dq.push_front(std::move(before.m_dq.back()));
        before.m_dq.pop_back();
        before.m_nBytes -= n;
        m_nBytes += n;
        if (m_dq.front().packed.Empty()) {
            before.m_nRawBytes -= n;
            m_nRawBytes += n;
        }
    }
    m_bPackPays = m_bPackPays && before.m_bPackPays;
    before.Clear();
}

void CPictureWindow::Swap(CPictureWindow& other)
{
    m_dq.swap(other.m_dq);
    std::swap(m_nBytes, other.m_nBytes);
    std::swap(m_nRawBytes, other.m_nRawBytes);
    std::swap(m_bPackPays, other.m_bPackPays);
}

} // namespace Dravix
