/*
 * Times pictures against a steady clock from one base, a wall time paired with a time stamp: Due
 * adds the recorded distance from that base divided by the speed, and Start sets a new base when
 * the clock was stopped or the time stamps jump.
 */
#include "PlayClock.h"

#include <cmath>

namespace Dravix {

void CPlayClock::Start(Clock::time_point tNow, int64_t llPts)
{
    m_tBase = tNow;
    m_llBasePts = llPts;
    m_bRunning = true;
}

CPlayClock::Clock::time_point CPlayClock::Due(const Pic& next, const Pic* pShown, bool bReverse, int nSpeed,
                                              const CMedia& media)
{
    const double dFactor = std::ldexp(1.0, nSpeed);
    const Clock::time_point tNow = Clock::now();
    if (!m_bRunning) {
        Start(tNow, pShown != nullptr ? pShown->llPts : next.llPts);
    }
    const double dTb = av_q2d(media.m_tb);
    const int64_t llDir = bReverse ? -1 : 1;
    double dSec = double(llDir * (next.llPts - m_llBasePts)) * dTb / dFactor;
    bool bJump = dSec < 0;
    if (pShown != nullptr) {
        const double dGap = double(llDir * (next.llPts - pShown->llPts)) * dTb;
        const bool bNeighbours = next.nNum + 1 == pShown->nNum || pShown->nNum + 1 == next.nNum;
        bJump = bJump || dGap < 0 || (bNeighbours && dGap > 5.0);
    }
    if (bJump) {
        Start(tNow, next.llPts);
        // At 25 pictures a second and nSpeed 1 the wait is 1 / (25 * 2) s, which is 20 ms.
        dSec = 1.0 / (media.m_dFps * dFactor);
    }
    return m_tBase + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dSec));
}

} // namespace Dravix
