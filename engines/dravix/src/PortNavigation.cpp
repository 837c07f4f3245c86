// Frame navigation: seeks, steps, reverse play and the pictures kept for them.
#include "Port.h"

#include "Picture.h"
#include "RenderSink.h"

#include <algorithm>
#include <chrono>
#include <cmath>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mathematics.h>
#include <libswscale/swscale.h>
}

namespace Dravix {

// What the decoded pictures kept for stepping back and playing backwards may hold, packed ones
// counted by their packed bytes: one port (80 pictures of 1080p at the decoded size unpacked, a
// whole group of 250 and more packed), all ports together.
static const size_t kPortWindowBytes = size_t(256) << 20;
static const size_t kAllWindowsBytes = size_t(1024) << 20;
// Of a port's bytes, what the pictures not packed may hold (a group of 50 pictures of 720p, 40
// of 1080p): beyond it pictures are kept packed, unless packing does not pay for them. Packing
// one costs less than a copy and packing it later, and far less than decoding a long group again.
static const size_t kPortRawBytes = size_t(128) << 20;


// Puts a seek to nTarget in place and makes sure a worker will apply it. With m_mtxLifecycle held when
// a worker may have to be started (not on the worker thread).
bool CPort::RequestSeek(std::unique_lock<std::mutex>& lk, uint32_t nTarget, bool bPause)
{
    m_bSeekPending = true;
    m_nSeekTarget = nTarget;
    m_nReportFrame = nTarget;
    m_bEnded = false;
    if (bPause) {
        m_bPaused = true;
    }
    if (m_eState == EState::Playing || m_eState == EState::Paused) {
        if (bPause) {
            m_eState = EState::Paused;
        }
        m_cv.notify_all();
        return true;
    }
    // Opened or stopped: start the worker paused on the picture.
    if (OnWorkerThread()) {
        m_bSeekPending = false;
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    StartFromRest(lk, true);
    lk.lock();
    return true;
}

bool CPort::SeekFrame(uint32_t nFrame)
{
    std::unique_lock<std::mutex> lk(m_mtxState);
    if (!CheckUnderState(ENeed::File)) {
        return false;
    }
    if (nFrame >= TotalUnderState()) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    return RequestSeek(lk, nFrame, false);
}

bool CPort::SeekMs(uint32_t nMs)
{
    std::unique_lock<std::mutex> lk(m_mtxState);
    if (!CheckUnderState(ENeed::File)) {
        return false;
    }
    const CMedia* m = m_pMedia.get();
    const uint32_t nTotal = TotalUnderState();
    uint32_t nFrame = 0;
    if (m_pIndex) {
        const int64_t llPts = m->m_llStartPts + av_rescale_q(nMs, AVRational{1, 1000}, m->m_tb);
        const std::vector<int64_t>& v = m_pIndex->vecPts;
        auto it = std::upper_bound(v.begin(), v.end(), llPts);
        nFrame = it == v.begin() ? 0 : uint32_t(it - v.begin()) - 1;
    } else {
        nFrame = uint32_t(floor(nMs * m->m_dFps / 1000.0 + 1e-6));
    }
    if (nFrame >= nTotal) {
        if (int64_t(nMs) * 1000 > DurationUsUnderState()) {
            SetError(m_nPort, MOVIXA_ERR_PARA);
            return false;
        }
        nFrame = nTotal - 1;
    }
    return RequestSeek(lk, nFrame, false);
}

bool CPort::Step(int nDir)
{
    std::unique_lock<std::mutex> lk(m_mtxState);
    if (!CheckUnderState(ENeed::File)) {
        return false;
    }
    if (nDir < 0 && !m_bIndexDone) {
        SetError(m_nPort, MOVIXA_ERR_INDEX_NOT_READY);
        return false;
    }
    const bool bActive = m_eState == EState::Playing || m_eState == EState::Paused;
    const bool bHave = bActive && m_nReportFrame != 0xFFFFFFFFu;
    uint32_t nTarget = 0;
    if (nDir > 0) {
        nTarget = bHave ? m_nReportFrame + 1 : 0;
        if (nTarget >= TotalUnderState()) {
            SetError(m_nPort, MOVIXA_ERR_ORDER);
            return false;
        }
    } else {
        if (!bHave || m_nReportFrame == 0) {
            SetError(m_nPort, MOVIXA_ERR_ORDER);
            return false;
        }
        nTarget = m_nReportFrame - 1;
    }
    return RequestSeek(lk, nTarget, true);
}

bool CPort::ReversePlay()
{
    std::unique_lock<std::mutex> lk(m_mtxState);
    if (!CheckUnderState(ENeed::File)) {
        return false;
    }
    if (!m_bIndexDone || !m_pIndex) {
        SetError(m_nPort, MOVIXA_ERR_INDEX_NOT_READY);
        return false;
    }
    m_bReverse = true;
    m_nSpeed = 0;
    m_bClockReset = true;
    m_bEnded = false;
    if (m_eState == EState::Playing || m_eState == EState::Paused) {
        m_bPaused = false;
        m_eState = EState::Playing;
        m_cv.notify_all();
        return true;
    }
    // Opened or stopped: backwards from the last picture.
    if (RefusedOnWorkerThread()) {
        return false;
    }
    m_bSeekPending = true;
    m_nSeekTarget = TotalUnderState() - 1;
    m_nReportFrame = m_nSeekTarget;
    StartFromRest(lk, false);
    return true;
}

// The picture before the one shown (above 2x only key pictures), from the pictures kept (decoded
// forward from their key picture, within the window's bytes). Empty at the first picture.
Pic CPort::NextBackward(int nSpeed)
{
    if (!m_bShown) {
        return Pic();
    }
    const CMedia* m = m_pMedia.get();
    uint32_t nWant = 0;
    if (m_lastPic.nNum == 0) {
        return Pic();
    }
    if (nSpeed > 1 && m->m_pIndex != nullptr && !m->m_pIndex->vecKeyPts.empty()) {
        const std::vector<int64_t>& v = m->m_pIndex->vecKeyPts;
        auto it = std::lower_bound(v.begin(), v.end(), m_lastPic.llPts);
        if (it == v.begin()) {
            return Pic();
        }
        nWant = m->FrameNumOf(*(it - 1), m->m_pIndex);
    } else {
        nWant = m_lastPic.nNum - 1;
    }
    auto take = [&](CPictureWindow& d) {
        // Pictures after the one wanted were shown already: drop them, the memory goes to the group before.
        while (!d.Empty() && d.BackNum() > nWant) {
            d.PopBack();
        }
        Pic p = (!d.Empty() && d.BackNum() == nWant) ? d.Back() : Pic();
        return p ? p : DecodeTo(nWant, true); // not unpacked (out of memory): decoded again
    };
    if (m_cache.Contains(nWant)) {
        return take(m_cache);
    }
    if (m_prefetch.Holds(nWant)) {
        m_cache.Swap(m_prefetch);
        m_prefetch.Clear();
        m_bPrefetching = false;
        return take(m_cache);
    }
    m_prefetch.Clear();
    m_bPrefetching = false;
    return DecodeTo(nWant, true);
}

// One step of decoding the part before the window while playing backwards: from the key picture
// before the window's first picture up to it, the latest pictures kept within the bytes. False
// when there is nothing to do now (done, at the start, or the window still holds enough).
bool CPort::PrefetchStep(int nSpeed)
{
    CMedia* m = m_pMedia.get();
    if (m_cache.Empty() || m_cache.FrontNum() == 0 || m->m_pIndex == nullptr) {
        return false;
    }
    if (!m_bPrefetching) {
        if (!m_prefetch.Empty() && m_prefetch.BackNum() + 1 == m_cache.FrontNum()) {
            // Complete: one window again, so the part before it is planned from its first picture.
            m_cache.TakeFrontOf(m_prefetch);
        }
        if (!m_prefetch.Empty()) {
            return false; // complete
        }
        const std::vector<int64_t>& v = m->m_pIndex->vecKeyPts;
        auto it = std::lower_bound(v.begin(), v.end(), m_cache.FrontPts());
        if (it == v.begin()) {
            return false;
        }
        // Started when what is left to show is short against the pictures to decode at the rate
        // measured (a wide margin: other work may slow the decoding meanwhile). Pictures that do
        // not pack take room that only showing frees: then also once half the window is shown,
        // so the part before can take that half.
        const double dLeftMs = double(m_cache.Size()) * 1000.0 / (m->m_dFps * std::ldexp(1.0, nSpeed));
        const uint32_t nToDecode = m_cache.FrontNum() - m->FrameNumOf(*(it - 1), m->m_pIndex);
        const double dNeedMs = 3.0 * double(nToDecode) * m_dDecodeMsPerPicture + 1000.0;
        const bool bRoomNow = !m_cache.PacksWell() && m_cache.Bytes() <= kPortWindowBytes / 2;
        if (dLeftMs > dNeedMs && !bRoomNow) {
            return false;
        }
        m->SetSkipFrames(0);
        m->SeekToKeyBefore(*(it - 1), m->m_pIndex);
        m_bDecNextKnown = false;
        m_bPrefetching = true;
        m_nPrefetchUntil = m_cache.FrontNum();
        return true;
    }
    const bool bWantAudio = m->m_bWantAudio;
    m->m_bWantAudio = false;
    const auto t0 = std::chrono::steady_clock::now();
    Pic p = m->DecodeNext();
    m->m_bWantAudio = bWantAudio;
    if (!p) {
        m_bPrefetching = false;
        return false;
    }
    m_nDecNext = p.nNum + 1;
    m_bDecNextKnown = true;
    if (p.nNum >= m_nPrefetchUntil) {
        m_bPrefetching = false;
        return false;
    }
    const Pic kept = ShownSize(p);
    m_prefetch.PushBack(kept, RawOverAllowance(kept));
    FitWindows(m_prefetch);
    // What one picture costs: decoding, and scaling or packing it.
    const double dMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    m_dDecodeMsPerPicture = 0.9 * m_dDecodeMsPerPicture + 0.1 * dMs;
    if (p.nNum + 1 >= m_nPrefetchUntil) {
        m_bPrefetching = false;
    }
    return true;
}

bool CPort::WindowOverBudget() const
{
    return m_cache.Bytes() + m_prefetch.Bytes() > kPortWindowBytes || m_shared.nWindowBytes.load() > kAllWindowsBytes;
}

bool CPort::RawOverAllowance(const Pic& pic) const
{
    return m_cache.RawBytes() + m_prefetch.RawBytes() + CPictureWindow::BytesOf(pic) > kPortRawBytes;
}

void CPort::FitWindows(CPictureWindow& grown)
{
    // Packed first are the pictures shown last: the part before the window, then the window from
    // its earliest picture. Only when packing does not pay or does not suffice do the earliest
    // pictures go (and are decoded again when they are wanted).
    while (grown.Size() > 1 && WindowOverBudget()) {
        if (!m_prefetch.PackEarliest() && !m_cache.PackEarliest()) {
            grown.PopFront();
        }
    }
}

Pic CPort::ShownSize(const Pic& pic)
{
    int tw = 0, th = 0;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        if (m_cb.pfnDisplay != nullptr || m_bRegion0Rect) {
            return pic; // the display callback and a zoomed region need the decoded picture
        }
        for (int r = 0; r < 2; ++r) {
            if (m_apSink[r]) {
                const bool bSwap = RotationSwapsSides(m_settings.anRotate[r]);
                tw = std::max(tw, bSwap ? m_apSink[r]->Height() : m_apSink[r]->Width());
                th = std::max(th, bSwap ? m_apSink[r]->Width() : m_apSink[r]->Height());
            }
        }
    }
    const AVFrame* f = pic.f.get();
    const double dScale = std::max(double(tw) / f->width, double(th) / f->height);
    if (tw <= 0 || th <= 0 || dScale > 0.75) {
        return pic;
    }
    const int w = std::max(16, int(std::ceil(f->width * dScale)) & ~1);
    const int h = std::max(16, int(std::ceil(f->height * dScale)) & ~1);
    FramePtr small = NewFrame();
    small->format = AV_PIX_FMT_YUV420P;
    small->width = w;
    small->height = h;
    m_pSwsKeep = sws_getCachedContext(m_pSwsKeep, f->width, f->height, AVPixelFormat(ScalerFormat(f->format)), w, h,
                                      AV_PIX_FMT_YUV420P, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    if (m_pSwsKeep == nullptr || av_frame_get_buffer(small.get(), 0) < 0) {
        return pic;
    }
    if (IsFullRange(f)) {
        SetScalerRange(m_pSwsKeep, true, false);
    }
    sws_scale(m_pSwsKeep, f->data, f->linesize, 0, f->height, small->data, small->linesize);
    Pic out = pic;
    out.f = small;
    out.bShownSize = true;
    return out;
}

bool CPort::RestoreDecodedSize(std::unique_lock<std::mutex>& lk)
{
    if (!m_bPaused || !m_bShown || !m_lastPic.bShownSize || m_bSeekPending) {
        return false;
    }
    const uint32_t nNum = m_lastPic.nNum;
    lk.unlock();
    m_cache.Clear();
    m_prefetch.Clear();
    m_bPrefetching = false;
    m_bDecNextKnown = false; // from the key picture: the window holds only small pictures
    Pic p = DecodeTo(nNum);
    lk.lock();
    if (p && p.nNum == nNum && !m_bSeekPending && m_bShown && m_lastPic.nNum == nNum) {
        lk.unlock();
        Present(p, false);
        lk.lock();
    } else if (m_bShown && m_lastPic.nNum == nNum) {
        m_lastPic.bShownSize = false; // not again for this picture
    }
    return true;
}

// The picture nTarget, decoded forward from the decoder's position or from the key picture before
// it. Pictures decoded after a seek are kept, within the window's bytes, for stepping back.
Pic CPort::DecodeTo(uint32_t nTarget, bool bShownSize)
{
    CMedia* m = m_pMedia.get();
    m->SetSkipFrames(0); // every picture up to the target: it may be a B picture
    // Sound decoded on the way to the target would be heard as a burst: only playback sounds.
    struct CQuiet
    {
        CMedia* m;
        bool b;
        ~CQuiet() { m->m_bWantAudio = b; }
    } quiet{m, m->m_bWantAudio};
    m->m_bWantAudio = false;
    const FrameIndex* pIndex = m->m_pIndex;
    const int64_t llTargetPts = m->PtsOfFrame(nTarget, pIndex);
    if (Pic c = m_cache.Find(nTarget)) {
        return c;
    }
    bool bForward = m_bDecNextKnown && m_nDecNext <= nTarget;
    if (bForward) {
        if (pIndex != nullptr) {
            // A key picture between the decoder's position and the target: seeking is cheaper.
            const int64_t llFrom = m->PtsOfFrame(m_nDecNext, pIndex);
            auto it = std::upper_bound(pIndex->vecKeyPts.begin(), pIndex->vecKeyPts.end(), llFrom);
            bForward = it == pIndex->vecKeyPts.end() || *it > llTargetPts;
        } else {
            bForward = nTarget - m_nDecNext <= uint32_t(2 * m->m_dFps);
        }
    }
    bool bKeep = bShownSize;
    {
        // Playing forwards steps back over nothing: the pictures on the way are kept only for a
        // port that is paused (a step or a seek to look at) or plays backwards.
        std::lock_guard<std::mutex> lock(m_mtxState);
        bKeep = bKeep || m_bPaused || m_bReverse;
    }
    bool bFill = false;
    int nRetries = 0;
    int64_t llSeekPts = llTargetPts;
    if (!bForward) {
        m_cache.Clear();
        m_prefetch.Clear();
        m_bPrefetching = false;
        m_pending = Pic();
        m_ahead.clear();
        m->SeekToKeyBefore(llSeekPts, pIndex);
        m_bDecNextKnown = false;
        bFill = true;
    } else if (bKeep) {
        // Paused or backwards, the pictures on the way are kept as well: stepping back or playing
        // backwards from the target then decodes none of them again.
        if (!m_cache.Empty() && m_cache.BackNum() + 1 != m_nDecNext) {
            m_cache.Clear();
            m_prefetch.Clear();
            m_bPrefetching = false;
        }
        bFill = true;
    }
    bool bFirstAfterSeek = !bForward;
    Pic last;
    for (;;) {
        Pic p = m->DecodeNext();
        if (!p) {
            return last; // the readable part ends before the target
        }
        m_nDecNext = p.nNum + 1;
        m_bDecNextKnown = true;
        if (bFirstAfterSeek && p.llPts > llTargetPts && nRetries < 2 && llSeekPts > m->m_llStartPts) {
            // Landed after the target: go further back.
            ++nRetries;
            llSeekPts -= (p.llPts - llTargetPts) + int64_t(m->m_dFps) * m->m_llFrameDur;
            m->SeekToKeyBefore(llSeekPts, pIndex);
            m_bDecNextKnown = false;
            continue;
        }
        bFirstAfterSeek = false;
        if (bFill && bKeep) {
            if (bShownSize) {
                p = ShownSize(p);
            }
            m_cache.PushBack(p, RawOverAllowance(p));
            FitWindows(m_cache);
        } else if (!m_cache.Empty() && p.nNum > m_cache.BackNum() + 1) {
            m_cache.Clear(); // playback moved on
        }
        if (p.llPts >= llTargetPts || p.nNum >= nTarget) {
            return p;
        }
        last = p;
        {
            std::lock_guard<std::mutex> lock(m_mtxState);
            if (m_bQuit) {
                return Pic();
            }
        }
    }
}

Pic CPort::NextForward(uint32_t nWant)
{
    unsigned nThrowB = 0;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        nThrowB = m_settings.nThrowB;
    }
    m_pMedia->SetSkipFrames(int(nThrowB));
    m_prefetch.Clear();
    m_bPrefetching = false;
    // Playing forwards needs none of the pictures kept for stepping back: they go as play passes them.
    while (!m_cache.Empty() && m_cache.FrontNum() < nWant) {
        m_cache.PopFront();
    }
    if (Pic c = m_cache.Find(nWant)) {
        return c;
    }
    m_cache.Clear();
    if (m_bDecNextKnown && m_nDecNext <= nWant) {
        for (;;) {
            Pic p = m_pMedia->DecodeNext();
            if (!p) {
                return p;
            }
            m_nDecNext = p.nNum + 1;
            if (!m_cache.Empty() && p.nNum > m_cache.BackNum() + 1) {
                m_cache.Clear();
            }
            if (p.nNum >= nWant) {
                return p;
            }
        }
    }
    if (nWant >= TotalFrames()) {
        // Past the last picture of the index: the end.
        return Pic();
    }
    return DecodeTo(nWant);
}

bool CPort::KeyFramePos(unsigned nValue, unsigned nType, bool bNext)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!m_bInUse || !m_pMedia) {
        SetNothingOpenErrorUnderState();
        return false;
    }
    if (nType != 1 && nType != 2) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    if (!m_bIndexDone || !m_pIndex) {
        SetError(m_nPort, MOVIXA_ERR_INDEX_NOT_READY);
        return false;
    }
    const int64_t llPts = nType == 1 ? m_pMedia->PtsOfFrame(nValue, m_pIndex.get())
                                     : m_pMedia->m_llStartPts + av_rescale_q(nValue, AVRational{1, 1000}, m_pMedia->m_tb);
    const std::vector<int64_t>& v = m_pIndex->vecKeyPts;
    const bool bFound = bNext ? std::upper_bound(v.begin(), v.end(), llPts) != v.end()
                              : (!v.empty() && v.front() <= llPts);
    if (!bFound) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
    }
    return bFound;
}

Pic CPort::TakeAheadFor(uint32_t nTarget)
{
    Pic p;
    for (const Pic& a : m_ahead) {
        if (a.nNum == nTarget) {
            p = a;
        }
    }
    if (!p) {
        m_ahead.clear();
        return p;
    }
    // The pictures decoded ahead up to the target are passed over.
    while (!m_ahead.empty() && m_ahead.front().nNum <= nTarget) {
        m_ahead.pop_front();
    }
    return p;
}

} // namespace Dravix
