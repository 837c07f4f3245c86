// A decoded picture held packed: its planes compressed losslessly (LZ4), its format, size and
// properties apart. Unpacking gives the same pixels back, several times faster than decoding the
// picture again from its key picture.
#pragma once

#include "Media.h"

#include <cstdint>
#include <vector>

namespace Dravix {

// Buffers reused from one picture to the next.
struct PackScratch
{
    std::vector<uint8_t> vecOut;
    std::vector<uint8_t> vecRows;
};

class CPackedPicture
{
public:
    // Packs the pixels of f; false when that does not save at least a third of the bytes (noise,
    // or a format it cannot pack), leaving this empty.
    bool Pack(const AVFrame* f, PackScratch* pScratch);
    // The picture again, in a buffer of its own; empty when memory runs out.
    FramePtr Unpack(PackScratch* pScratch) const;
    bool Empty() const { return m_vecData.empty(); }
    size_t Bytes() const { return m_vecData.capacity() + sizeof(*this); }
    void Clear();

private:
    FramePtr m_pHeader; // format, size and properties, no pixels
    std::vector<uint8_t> m_vecData; // per plane: 4 bytes of packed length, then the packed rows
};

} // namespace Dravix
