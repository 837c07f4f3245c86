// Decoded pictures of a port kept in order of their numbers, counted in bytes: the pictures kept
// for stepping back and playing backwards.
#pragma once

#include "Media.h"

#include <atomic>
#include <deque>

namespace Dravix {

class CPictureWindow
{
public:
    // pAllBytes (may be null) counts the bytes of every window of the process together.
    explicit CPictureWindow(std::atomic<size_t>* pAllBytes = nullptr) : m_pAllBytes(pAllBytes) {}
    ~CPictureWindow() { Clear(); }
    CPictureWindow(const CPictureWindow&) = delete;
    CPictureWindow& operator=(const CPictureWindow&) = delete;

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
    // Both windows must count into the same total.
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
    void Count(size_t nAdd, size_t nRemove);

    std::deque<Pic> m_dq;
    size_t m_nBytes = 0;
    std::atomic<size_t>* m_pAllBytes;
};

} // namespace Dravix
