// Decoded pictures of a port kept in order of their numbers, counted in bytes: the pictures kept
// for stepping back and playing backwards.
#pragma once

#include "Media.h"

#include <deque>

namespace Dravix {

class CPictureWindow
{
public:
    bool Empty() const { return m_dq.empty(); }
    size_t Size() const { return m_dq.size(); }
    size_t Bytes() const { return m_nBytes; }
    const Pic& Front() const { return m_dq.front(); }
    const Pic& Back() const { return m_dq.back(); }
    // The picture numbered nNum, or an empty one.
    Pic Find(uint32_t nNum) const;
    bool Holds(uint32_t nNum) const { return !m_dq.empty() && m_dq.front().nNum <= nNum && m_dq.back().nNum >= nNum; }
    void PushBack(const Pic& pic);
    void PopFront();
    void PopBack();
    void Clear();
    void Swap(CPictureWindow& other);
    // Renumbers every picture by fn (when the frame index arrives).
    template <typename F>
    void Renumber(F fn)
    {
        for (Pic& p : m_dq) {
            p.nNum = fn(p.llPts);
        }
    }

    // What one picture holds in memory.
    static size_t BytesOf(const Pic& pic);

private:
    std::deque<Pic> m_dq;
    size_t m_nBytes = 0;
};

} // namespace Dravix
