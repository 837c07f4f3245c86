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

Pic CPictureWindow::Find(uint32_t nNum) const
{
    for (const Pic& p : m_dq) {
        if (p.nNum == nNum) {
            return p;
        }
    }
    return Pic();
}

void CPictureWindow::Count(size_t nAdd, size_t nRemove)
{
    m_nBytes = m_nBytes + nAdd - nRemove;
    if (m_pAllBytes != nullptr) {
        *m_pAllBytes += nAdd;
        *m_pAllBytes -= nRemove;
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

void CPictureWindow::PushBack(const Pic& pic)
{
    m_dq.push_back(OwnCopy(pic));
    Count(BytesOf(m_dq.back()), 0);
}

void CPictureWindow::PopFront()
{
    Count(0, BytesOf(m_dq.front()));
    m_dq.pop_front();
}

void CPictureWindow::PopBack()
{
    Count(0, BytesOf(m_dq.back()));
    m_dq.pop_back();
}

void CPictureWindow::Clear()
{
    m_dq.clear();
    Count(0, m_nBytes);
}

void CPictureWindow::Swap(CPictureWindow& other)
{
    m_dq.swap(other.m_dq);
    std::swap(m_nBytes, other.m_nBytes);
}

} // namespace Dravix
