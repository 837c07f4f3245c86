// The worker of a port playing a file: a loop of named steps, each over the state it owns. Every
// step runs with the state lock held and lets it go while it decodes, presents or calls back.
// A step that returns true has done something that may change what the next steps find: the loop
// begins again.
#include "Port.h"

#include "RenderSink.h"
#include "Sound.h"

namespace Dravix {

void CPort::WorkerMain()
{
    AttachMediaHooks();
    std::unique_lock<std::mutex> lk(m_mtxState);
    PickDecoderThreads(lk);
    while (!m_bQuit) {
        AdoptNewIndex();
        if (FireFileRefOnce(lk) || ServePendingSeek(lk) || RenderRefreshes(lk) || WaitWhilePausedOrEnded(lk)) {
            continue;
        }
        if (!TakeNextPicture(lk)) {
            continue; // at an end, or something changed meanwhile
        }
        if (!WaitUntilDue(lk)) {
            continue; // pacing clock and synchronisation group
        }
        PresentPending(lk);
    }
    DetachMediaHooks(lk);
}

void CPort::AttachMediaHooks()
{
    CMedia* m = m_pMedia.get();
    m->m_pfnDecoded = [](void* pCtx, const Pic& pic) { static_cast<CPort*>(pCtx)->OnDecoded(pic); };
    m->m_pDecodedCtx = this;
    m->m_pfnAudio = [](void* pCtx, const int16_t* p, int n) { static_cast<CPort*>(pCtx)->OnAudio(p, n); };
    m->m_pAudioCtx = this;
    m->m_pfnWatermark = [](void* pCtx, const uint8_t* p17) { static_cast<CPort*>(pCtx)->OnWatermark(p17); };
    m->m_pWatermarkCtx = this;
    m_clock.Stop();
    m_pIndexHeld.reset();
}

void CPort::DetachMediaHooks(std::unique_lock<std::mutex>& lk)
{
    const bool bSelf = m_bSelfStop;
    m_llGroupNextUs = INT64_MAX;
    lk.unlock();
    CMedia* m = m_pMedia.get();
    m->m_pfnDecoded = nullptr;
    m->m_pfnAudio = nullptr;
    m->m_pfnWatermark = nullptr;
    m->SetSkipFrames(0);
    m->m_bWantAudio = false;
    if (bSelf) {
        // Stopped from a callback of this port: what StopUnderLifecycle would have let go.
        std::shared_ptr<CRenderSink> apSink[2];
        std::lock_guard<std::mutex> lock(m_mtxState);
        apSink[0].swap(m_apSink[0]);
        apSink[1].swap(m_apSink[1]);
        m_lastPic = Pic();
        m_bShown = false;
        m_nReportFrame = 0xFFFFFFFFu;
        m_pending = Pic();
        m_ahead.clear();
        m_cache.Clear();
        m_prefetch.Clear();
        m_bDecNextKnown = false;
    }
}

void CPort::PickDecoderThreads(std::unique_lock<std::mutex>& lk)
{
    // A port that starts from the beginning picks the decoder threads for the current load.
    CMedia* m = m_pMedia.get();
    const int nWant = DesiredThreads();
    if (m->Threads() == nWant || m_bShown) {
        return;
    }
    lk.unlock();
    if (m->SetThreads(nWant)) {
        m_pending = Pic();
        m_cache.Clear();
        m_bDecNextKnown = false;
        m->m_first = Pic();
    }
    lk.lock();
    if (!m_bSeekPending) {
        m_bSeekPending = true;
        m_nSeekTarget = 0;
        m_nReportFrame = 0;
    }
}

void CPort::AdoptNewIndex()
{
    if (!m_bIndexDone || !m_pIndex || m_pIndexHeld == m_pIndex) {
        return;
    }
    // Pictures decoded before the index were numbered by estimate: number them by the index.
    CMedia* m = m_pMedia.get();
    m_pIndexHeld = m_pIndex;
    m->m_pIndex = m_pIndexHeld.get();
    auto num = [m](int64_t llPts) { return m->FrameNumOf(llPts, m->m_pIndex); };
    m_cache.Renumber(num);
    m_prefetch.Renumber(num);
    const bool bSequential =
        m_bDecNextKnown && ((!m_ahead.empty() && m_nDecNext == m_ahead.back().nNum + 1) ||
                            (m_ahead.empty() && m_pending && m_nDecNext == m_pending.nNum + 1) ||
                            (!m_pending && m_bShown && m_nDecNext == m_lastPic.nNum + 1) ||
                            (!m_pending && !m_bShown && m_ahead.empty() && m_nDecNext == 0));
    if (m_pending) {
        m_pending.nNum = num(m_pending.llPts);
    }
    for (Pic& a : m_ahead) {
        a.nNum = num(a.llPts);
    }
    if (m_bShown) {
        m_lastPic.nNum = num(m_lastPic.llPts);
        if (!m_bSeekPending) {
            m_nReportFrame = m_lastPic.nNum;
        }
    }
    if (bSequential && !m_pending && !m_bShown && m_ahead.empty()) {
        // Nothing shown yet: the decoder still holds picture 0.
    } else if (bSequential) {
        m_nDecNext = (!m_ahead.empty() ? m_ahead.back().nNum : m_pending ? m_pending.nNum : m_lastPic.nNum) + 1;
    } else {
        m_bDecNextKnown = false; // find the position again by time
    }
}

bool CPort::FireFileRefOnce(std::unique_lock<std::mutex>& lk)
{
    if (!m_bIndexDone || m_bFileRefFired) {
        return false;
    }
    m_bFileRefFired = true;
    MOVIXA_FILE_REF_CB pfn = m_cb.pfnFileRef;
    void* pUser = m_cb.pFileRefUser;
    lk.unlock();
    if (pfn != nullptr) {
        pfn(m_nPort, pUser);
    }
    lk.lock();
    return true;
}

bool CPort::ServePendingSeek(std::unique_lock<std::mutex>& lk)
{
    m_pMedia->m_bWantAudio = m_bSoundOn && m_pSound && m_nSpeed == 0 && !m_bPaused && !m_bReverse;
    if (!m_bSeekPending) {
        return false;
    }
    const uint32_t nTarget = m_nSeekTarget;
    m_bSeekPending = false;
    m_bEnded = false;
    m_bFileEndFired = false;
    lk.unlock();
    Pic p = m_pending && m_pending.nNum == nTarget ? m_pending : TakeAheadFor(nTarget);
    if (!p) {
        p = DecodeTo(nTarget);
    }
    m_pending = Pic();
    lk.lock();
    if (m_bQuit) {
        return true;
    }
    m_clock.Stop();
    if (p) {
        lk.unlock();
        Present(p, true);
        lk.lock();
        // Playing on: the next picture is due one picture after this one was shown, not after the
        // next one has been decoded.
        m_clock.Start(CPlayClock::Clock::now(), p.llPts);
        m_bClockReset = false;
    } else if (!m_bSeekPending && m_bShown) {
        m_nReportFrame = m_lastPic.nNum; // the target lies beyond the readable part
    }
    return true;
}

bool CPort::WaitWhilePausedOrEnded(std::unique_lock<std::mutex>& lk)
{
    if (!(m_bPaused && m_bShown) && !m_bEnded) {
        return false;
    }
    m_llGroupNextUs = INT64_MAX; // a paused or ended member holds nobody
    if (RestoreDecodedSize(lk)) {
        return true; // the loop looks again at what came meanwhile
    }
    m_cv.wait(lk);
    m_clock.Stop();
    return true;
}

bool CPort::TakeNextPicture(std::unique_lock<std::mutex>& lk)
{
    if (m_bClockReset) {
        m_bClockReset = false;
        m_clock.Stop();
    }
    if (m_pending && m_bPendingReverse != m_bReverse) {
        m_pending = Pic(); // the direction changed
        m_ahead.clear();
    }
    if (m_bReverse) {
        m_ahead.clear();
    }
    if (!m_pending && !m_ahead.empty()) {
        m_pending = m_ahead.front();
        m_ahead.pop_front();
        m_bPendingReverse = false;
    }
    if (m_pending) {
        PublishPendingUnderState();
        return true;
    }
    const bool bRev = m_bReverse;
    const int nSpeed = m_nSpeed;
    lk.unlock();
    const uint32_t nWant = m_bShown ? m_lastPic.nNum + 1 : 0;
    Pic p = bRev ? NextBackward(nSpeed) : NextForward(nWant);
    lk.lock();
    if (m_bQuit) {
        return false;
    }
    if (!p && bRev) {
        if (!m_bSeekPending && m_bReverse) {
            // At the first picture backwards: pause there (no file end).
            m_bPaused = true;
            m_eState = EState::Paused;
        }
        return false;
    }
    m_bPendingReverse = bRev;
    if (!p) {
        if (!m_bSeekPending) {
            FireFileEndOnce(lk);
        }
        return false;
    }
    m_pending = p;
    PublishPendingUnderState();
    return true;
}

void CPort::FireFileEndOnce(std::unique_lock<std::mutex>& lk)
{
    m_llGroupNextUs = INT64_MAX; // an ended member holds its last picture
    m_bEnded = true;
    const bool bFire = !m_bFileEndFired;
    m_bFileEndFired = true;
    MOVIXA_FILE_END_CB pfn = m_cb.pfnFileEnd;
    void* pUser = m_cb.pFileEndUser;
    lk.unlock();
    if (bFire && pfn != nullptr) {
        pfn(m_nPort, pUser);
    }
    lk.lock();
}

bool CPort::SomethingAskedUnderState() const
{
    return m_bQuit || m_bSeekPending || m_bPaused || m_abRefresh[0] || m_abRefresh[1] || m_bClockReset ||
           (m_bIndexDone && !m_bFileRefFired);
}

bool CPort::WaitUntilDue(std::unique_lock<std::mutex>& lk)
{
    m_bRebaseAfterFirst = !m_clock.Running() && !m_bShown;
    const CPlayClock::Clock::time_point tDue =
        m_clock.Due(m_pending, m_bShown ? &m_lastPic : nullptr, m_bPendingReverse, m_nSpeed, *m_pMedia);
    if (m_bPaused) {
        // Paused before the first picture: show it now and hold it.
        return true;
    }
    UseTimeUntil(lk, tDue);
    if (m_cv.wait_until(lk, tDue, [this] { return SomethingAskedUnderState(); })) {
        return false;
    }
    if (!GroupAllowsPendingUnderState(lk)) {
        m_cv.wait_for(lk, std::chrono::milliseconds(5));
        m_clock.Stop();
        return false;
    }
    return true;
}

void CPort::UseTimeUntil(std::unique_lock<std::mutex>& lk, CPlayClock::Clock::time_point tDue)
{
    using Clock = CPlayClock::Clock;
    if (!m_bPendingReverse) {
        // Forwards: the time until the next picture decodes the ones after it.
        while (m_ahead.size() < 3 && Clock::now() + std::chrono::milliseconds(2) < tDue && !SomethingAskedUnderState()) {
            const uint32_t nNext = (m_ahead.empty() ? m_pending.nNum : m_ahead.back().nNum) + 1;
            lk.unlock();
            Pic q = NextForward(nNext);
            lk.lock();
            if (!q) {
                break; // the end: nothing more to decode ahead
            }
            m_ahead.push_back(q);
        }
        return;
    }
    // Backwards: the time until the next picture decodes the part before the window.
    const int nSpeed = m_nSpeed;
    while (Clock::now() < tDue && !SomethingAskedUnderState()) {
        lk.unlock();
        const bool bMore = PrefetchStep(nSpeed);
        lk.lock();
        if (!bMore) {
            break;
        }
    }
}

void CPort::PresentPending(std::unique_lock<std::mutex>& lk)
{
    Pic p = m_pending;
    m_pending = Pic();
    lk.unlock();
    Present(p, true);
    lk.lock();
    if (m_bRebaseAfterFirst) {
        m_clock.Start(CPlayClock::Clock::now(), p.llPts);
    }
}

} // namespace Dravix
