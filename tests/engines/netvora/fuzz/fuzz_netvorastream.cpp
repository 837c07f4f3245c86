// libFuzzer target for the stream format reader (ParseHeader, ParsePacket), as the playback
// engine's stream mode meets it: each input is read as a header, as a packet, and as a header
// whose length its first two bytes give followed by one packet of its streams. Whatever the bytes,
// the reader answers, and what it accepts writes back to the same bytes.
#include "NetvoraStream.h"

#include <cstdlib>
#include <cstring>

using namespace NetvoraStream;

namespace {

void CheckHeader(const uint8_t* p, size_t n, size_t* pStreams)
{
    StreamHeader head;
    *pStreams = 0;
    if (!ParseHeader(p, n, head)) {
        if (!head.vecStreams.empty()) {
            abort(); // a refused header leaves nothing behind
        }
        return;
    }
    std::vector<uint8_t> again;
    // The written form zeroes the reserved bytes of each stream record; compare it with them zeroed.
    std::vector<uint8_t> expected(p, p + n);
    for (size_t off = NVS_HEADER_FIXED_SIZE, i = 0; i < head.vecStreams.size(); ++i) {
        memset(expected.data() + off + 1, 0, 3);
        off += NVS_STREAM_RECORD_SIZE + head.vecStreams[i].vecExtraData.size();
    }
    if (!WriteHeader(head, again) || again != expected) {
        abort();
    }
    *pStreams = head.vecStreams.size();
}

void CheckPacket(const uint8_t* p, size_t n, size_t nStreams)
{
    PacketView pkt;
    if (!ParsePacket(p, n, pkt, nStreams)) {
        return;
    }
    if (pkt.pPayload < p || pkt.pPayload + pkt.nPayloadLen != p + n || (nStreams != 0 && pkt.nStream >= nStreams)) {
        abort();
    }
    std::vector<uint8_t> again;
    std::vector<uint8_t> expected(p, p + n);
    expected[7] &= NVS_FLAG_KEY; // only the key flag is written
    if (!WritePacket(pkt.nStream, pkt.nFlags, pkt.llPts, pkt.llDts, pkt.llRecvTimeUs, pkt.pPayload, pkt.nPayloadLen,
                     again) || again != expected) {
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    size_t nStreams = 0;
    CheckHeader(pData, nSize, &nStreams);
    CheckPacket(pData, nSize, 0);
    if (nSize >= 2) {
        const size_t nHead = size_t(pData[0]) | (size_t(pData[1]) << 8);
        if (nHead <= nSize - 2) {
            CheckHeader(pData + 2, nHead, &nStreams);
            CheckPacket(pData + 2 + nHead, nSize - 2 - nHead, nStreams);
        }
    }
    return 0;
}
