// The playback clock of one port: when the next picture is due on the wall clock.
#pragma once

#include "Media.h"

#include <chrono>

namespace Dravix {

class CPlayClock
{
public:
    using Clock = std::chrono::steady_clock;

    bool Running() const { return m_bRunning; }
    void Stop() { m_bRunning = false; }
    // Times the pictures after llPts from tNow.
    void Start(Clock::time_point tNow, int64_t llPts);
    // When next is due: the base plus its recorded distance from the base at the speed (2^nSpeed).
    // A neighbour more than 5 s away or backwards in the direction of play is a time-stamp jump:
    // due one picture after now, and the clock starts again from it. Pictures further apart than
    // neighbours (key pictures only, fast backwards) are paced by their recorded distance.
    Clock::time_point Due(const Pic& next, const Pic* pShown, bool bReverse, int nSpeed, const CMedia& media);

private:
    bool m_bRunning = false;
    Clock::time_point m_tBase;
    int64_t m_llBasePts = 0;
};

} // namespace Dravix
