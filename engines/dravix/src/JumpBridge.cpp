/*
 * Adds a running offset to packet times so that they continue across a clock jump, and stores or
 * looks up that offset by byte position.
 */
#include "JumpBridge.h"

#include <algorithm>

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/avutil.h>
}

namespace Dravix {

static int64_t OffsetAt(const std::vector<JumpAt>& table, int64_t llPos)
{
    auto it = std::upper_bound(table.begin(), table.end(), llPos,
                               [](int64_t p, const JumpAt& j) { return p < j.llPos; });
    return it == table.begin() ? 0 : (it - 1)->llOffset;
}

void CJumpBridge::Apply(AVPacket* pPkt, const std::vector<JumpAt>& table, std::vector<JumpAt>* pLearn)
{
    const int64_t llTime = pPkt->dts != AV_NOPTS_VALUE ? pPkt->dts : pPkt->pts;
    if (llTime == AV_NOPTS_VALUE) {
        return;
    }
    if (m_bRestart && pPkt->pos >= 0) {
        m_llOffset = OffsetAt(table, pPkt->pos);
    }
    m_bRestart = false;
    int64_t llShifted = llTime + m_llOffset;
    // With a last time of 1000, a picture of 40 and a packet at 200, the offset becomes 840 and
    // the packet lands on 1040.
    if (m_bKnown && (llShifted < m_llLast || llShifted - m_llLast > m_llLimit)) {
        m_llOffset += m_llLast + m_llFrameDur - llShifted;
        llShifted = m_llLast + m_llFrameDur;
        m_bJumped = true;
        // Only positions past the last entry are added, which keeps the table sorted for
        // OffsetAt's binary search.
        if (pLearn != nullptr && pPkt->pos >= 0 && (pLearn->empty() || pLearn->back().llPos < pPkt->pos)) {
            pLearn->push_back(JumpAt{pPkt->pos, m_llOffset});
        }
    }
    m_llLast = llShifted;
    m_bKnown = true;
    if (m_llOffset != 0) {
        if (pPkt->pts != AV_NOPTS_VALUE) {
            pPkt->pts += m_llOffset;
        }
        if (pPkt->dts != AV_NOPTS_VALUE) {
            pPkt->dts += m_llOffset;
        }
    }
}

} // namespace Dravix
