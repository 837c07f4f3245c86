// The port as a member of the synchronisation group.
#include "Port.h"

#include "SyncGroup.h"

#include <algorithm>

namespace Dravix {

bool CPort::SetSyncGroup(int nGroup)
{
    if (nGroup != 0 && nGroup != -1) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        if (!CheckUnderState(ENeed::Port)) {
            return false;
        }
        if (nGroup == 0 && !m_pMedia) {
            SetError(m_nPort, m_eState == EState::Idle ? MOVIXA_ERR_ORDER : MOVIXA_ERR_NOT_SUPPORT);
            return false;
        }
        m_bInGroup = nGroup == 0;
        m_bClockReset = true;
        if (m_bInGroup && m_eState == EState::Playing && !m_bPaused && !m_bEnded) {
            m_llGroupNextUs = INT64_MIN;
        }
        m_cv.notify_all();
    }
    if (nGroup == 0) {
        m_shared.pGroup->Join(&m_llGroupNextUs);
    } else {
        m_shared.pGroup->Leave(&m_llGroupNextUs);
    }
    return true;
}

void CPort::LeaveGroup()
{
    m_shared.pGroup->Leave(&m_llGroupNextUs);
    std::lock_guard<std::mutex> lock(m_mtxState);
    m_bInGroup = false;
}

void CPort::PublishPendingUnderState()
{
    if (!m_bInGroup || !m_pending) {
        return;
    }
    // Known as soon as the picture is decoded, long before it is due: a member that publishes only
    // when due would hold the others until then, and each would lose time at every picture.
    m_llGroupNextUs = m_pMedia->m_llCreationUs < 0 ? INT64_MAX // no recorded time: holds nobody
                                                   : m_pMedia->m_llCreationUs + int64_t(m_pending.nStampMs) * 1000;
}

bool CPort::GroupAllowsPendingUnderState(std::unique_lock<std::mutex>& lk)
{
    if (!m_bInGroup || !m_bShown) {
        return true; // a member shows its first picture at once, and holds it until the clock is there
    }
    PublishPendingUnderState();
    const int64_t llNextUs = m_llGroupNextUs.load();
    if (llNextUs == INT64_MAX) {
        return true;
    }
    // Not ahead of the clock (half a picture of slack for rounding), so members stay within a picture.
    const int64_t llHalfFrameUs = int64_t(0.5e6 / std::max(1.0, m_dFpsInfo));
    lk.unlock();
    const bool bAllowed = m_shared.pGroup->Allows(llNextUs, llHalfFrameUs);
    lk.lock();
    return bAllowed;
}

} // namespace Dravix
