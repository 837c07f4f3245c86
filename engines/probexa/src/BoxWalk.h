// The one walk over MP4 boxes that looks for common encryption, for a movie box held in memory and
// for a file read box by box. It keeps its own small stack instead of recursing, so a file of
// nested boxes (a sample description inside a sample description, a hundred thousand deep) costs
// one bounded loop, never the thread's stack; boxes deeper than the movie box's real nesting are
// skipped. The work is bounded by the boxes present and by the caller's deadline.
#pragma once

#include "Deadline.h"

#include <cstddef>
#include <cstdint>

namespace Probexa {

constexpr uint32_t Tag(const char (&s)[5])
{
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
           (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3]));
}

inline uint32_t Be32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline uint64_t Be64(const uint8_t* p)
{
    return (uint64_t(Be32(p)) << 32) | Be32(p + 4);
}

// moov > trak > mdia > minf > stbl > stsd > sample entry: the deepest place a protection box sits.
constexpr int kMaxBoxDepth = 8;
// Boxes looked at in one walk; a real movie box holds a few dozen.
constexpr int kMaxBoxesWalked = 100000;

// Reader: bool ReadAt(uint64_t llPos, uint8_t* pBuf, size_t nLen) over the bytes [0, llEnd).
// Whether a box in [llBegin, llEnd) is a protection box or a protected sample entry, looking into
// the containers that can hold one.
template <class Reader>
bool HasProtectionBox(Reader& reader, uint64_t llBegin, uint64_t llEnd, const Deadline& deadline)
{
    struct Level
    {
        uint64_t llPos;
        uint64_t llEnd;
    };
    Level stack[kMaxBoxDepth];
    int nTop = 0;
    stack[0] = Level{llBegin, llEnd};
    for (int nBoxes = 0; nBoxes < kMaxBoxesWalked; ++nBoxes) {
        if ((nBoxes & 255) == 0 && deadline.Expired()) {
            return false;
        }
        Level& cur = stack[nTop];
        uint8_t hdr[16];
        if (cur.llPos + 8 > cur.llEnd || !reader.ReadAt(cur.llPos, hdr, 8)) {
            if (nTop == 0) {
                return false;
            }
            --nTop; // this level is done: back to the box that held it
            continue;
        }
        uint64_t llSize = Be32(hdr), llHeader = 8;
        const uint32_t nType = Be32(hdr + 4);
        if (llSize == 1) {
            if (cur.llPos + 16 > cur.llEnd || !reader.ReadAt(cur.llPos + 8, hdr + 8, 8)) {
                cur.llPos = cur.llEnd;
                continue;
            }
            llSize = Be64(hdr + 8);
            llHeader = 16;
        } else if (llSize == 0) {
            llSize = cur.llEnd - cur.llPos; // to the end of the enclosing box
        }
        if (llSize < llHeader || llSize > cur.llEnd - cur.llPos) {
            llSize = cur.llEnd - cur.llPos; // a damaged size: look into what is there, then stop
            if (llSize < llHeader) {
                cur.llPos = cur.llEnd;
                continue;
            }
        }
        const uint64_t llBody = cur.llPos + llHeader;
        const uint64_t llBoxEnd = cur.llPos + llSize;
        cur.llPos = llBoxEnd;
        switch (nType) {
        case Tag("pssh"):
        case Tag("sinf"):
        case Tag("encv"):
        case Tag("enca"):
            return true;
        case Tag("moov"):
        case Tag("trak"):
        case Tag("mdia"):
        case Tag("minf"):
        case Tag("stbl"):
        case Tag("stsd"):
            if (nTop + 1 < kMaxBoxDepth) {
                // A sample description's entries follow its version, flags and entry count.
                const uint64_t llFirst = nType == Tag("stsd") ? llBody + 8 : llBody;
                if (llFirst < llBoxEnd) {
                    stack[++nTop] = Level{llFirst, llBoxEnd};
                }
            }
            break;
        default:
            break;
        }
    }
    return false;
}

// The reader over bytes held in memory.
struct MemoryReader
{
    const uint8_t* p;
    uint64_t nSize;

    bool ReadAt(uint64_t llPos, uint8_t* pBuf, size_t nLen) const
    {
        if (llPos > nSize || nLen > nSize - llPos) {
            return false;
        }
        for (size_t i = 0; i < nLen; ++i) {
            pBuf[i] = p[llPos + i];
        }
        return true;
    }
};

} // namespace Probexa
