// Time-stamp jumps in a transport or program stream (two recordings joined byte-wise, a camera
// clock reset): a step of the decode times backwards, or forwards by more than a few seconds,
// is bridged as one picture's distance, so positions, length and seeks follow the pictures.
#pragma once

#include <cstdint>
#include <vector>

struct AVPacket;

namespace Dravix {

// From byte position llPos on, llOffset is added to the packets' times.
struct JumpAt
{
    int64_t llPos = 0;
    int64_t llOffset = 0;
};

class CJumpBridge
{
public:
    // llFrameDur one picture and llLimitForward the largest forward step that is no jump, both
    // in the stream's time base.
    CJumpBridge(int64_t llFrameDur, int64_t llLimitForward) : m_llFrameDur(llFrameDur), m_llLimit(llLimitForward) {}

    // Shifts one video packet's times. pTable (sorted by position) gives the offset after a
    // restart; jumps met that it lacks are added to it when pLearn is set.
    void Apply(AVPacket* pPkt, const std::vector<JumpAt>& table, std::vector<JumpAt>* pLearn);
    // After a seek: the next packet takes its offset from the table by its position.
    void Restart() { m_bKnown = false; m_bRestart = true; }
    bool Jumped() const { return m_bJumped; }

private:
    int64_t m_llFrameDur;
    int64_t m_llLimit;
    int64_t m_llOffset = 0;
    int64_t m_llLast = 0;        // the last packet's decode time, shifted
    bool m_bKnown = false;
    bool m_bRestart = false;
    bool m_bJumped = false;
};

} // namespace Dravix
