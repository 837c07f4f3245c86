// Decoded pictures of a port kept in order of their numbers, counted in bytes: the pictures kept
// for stepping back and playing backwards. Where the bytes run short the pictures shown last are
// packed (lossless, a fraction of the bytes) before any is let go, so a long group of pictures at
// the decoded size is decoded about once when played backwards.
#pragma once

#include "Media.h"
#include "PicturePack.h"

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
    size_t RawBytes() const { return m_nRawBytes; } // of the pictures not packed
    uint32_t FrontNum() const { return m_dq.front().pic.nNum; }
    int64_t FrontPts() const { return m_dq.front().pic.llPts; }
    uint32_t BackNum() const { return m_dq.back().pic.nNum; }
    // The last picture, unpacked when it was packed (empty when memory runs out).
    Pic Back();
    // The picture numbered nNum, unpacked, or an empty one.
    Pic Find(uint32_t nNum);
    bool Contains(uint32_t nNum) const;
    bool Holds(uint32_t nNum) const { return !m_dq.empty() && FrontNum() <= nNum && BackNum() >= nNum; }
    // Keeps pic, packed when bPack and packing pays for these pictures.
    void PushBack(const Pic& pic, bool bPack = false);
    void PopFront();
    void PopBack();
    void Clear();
    // Packs the earliest picture not packed yet. False when none is left, or packing does not
    // pay for these pictures (then it is not tried again until the window is cleared).
    bool PackEarliest();
    // Whether packing these pictures has paid so far.
    bool PacksWell() const { return m_bPackPays; }
    // Both windows must count into the same total.
    void Swap(CPictureWindow& other);
    // Moves every picture of before (the ones just before this window's first) to the front of
    // this window. Both must count into the same total.
    void TakeFrontOf(CPictureWindow& before);
    // Renumbers every picture by fn (when the frame index arrives).
    template <typename F>
    void Renumber(F fn)
    {
        for (Kept& k : m_dq) {
            k.pic.nNum = fn(k.pic.llPts);
        }
    }

    // What one picture holds in memory.
    static size_t BytesOf(const Pic& pic);

private:
    struct Kept
    {
        Pic pic;               // its pixels are null while packed
        CPackedPicture packed;
        size_t nBytes = 0;
    };
    void Count(size_t nAdd, size_t nRemove);
    void CountRaw(const Kept& k, bool bAdd);
    Pic Unpacked(const Kept& k);

    std::deque<Kept> m_dq;
    size_t m_nBytes = 0;
    size_t m_nRawBytes = 0;
    bool m_bPackPays = true;
    PackScratch m_scratch;
    std::atomic<size_t>* m_pAllBytes;
};

} // namespace Dravix
