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

void CPictureWindow::PushBack(const Pic& pic)
{
    m_dq.push_back(pic);
    Count(BytesOf(pic), 0);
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
