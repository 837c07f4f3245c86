// Stream mode: live data fed in packets of the network client's format, shown as decoded.
#include "Port.h"

#include "Log.h"
#include "RenderSink.h"
#include "Sound.h"

namespace Dravix {

// Takes live packets into a bounded queue and decodes them on a worker loop that shows each
// picture as it comes. OpenStream must succeed first, because InputData needs its decoder to check
// packets. The queue, its byte count and the decoder are shared under m_mtxState, and each change
// wakes the worker through m_cv.
bool CPort::OpenStream(int nProtocol, const MOVIXA_STREAM_HEAD_INFO* pHead, unsigned nBufPoolSize)
{
    if (pHead == nullptr || pHead->pHeadBuf == nullptr || pHead->nHeadLen <= 0 || nProtocol != 1 ||
        pHead->nHeadType != 1 || nBufPoolSize == 0) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    if (!CheckStreamPort()) {
        return false;
    }
    // The decoder is built before the state lock is taken, so a bad header leaves a running stream
    // untouched.
    std::string strError;
    std::shared_ptr<CStreamDecoder> pDec = CStreamDecoder::Create(pHead->pHeadBuf, size_t(pHead->nHeadLen), &strError);
    if (!pDec) {
        LogLine("CPort::OpenStream() CStreamDecoder::Create Fail nPort=%d, %s", m_nPort, strError.c_str());
        SetError(m_nPort, MOVIXA_ERR_NOT_SUPPORT);
        return false;
    }
    std::shared_ptr<CStreamDecoder> pOld;
    std::lock_guard<std::mutex> lock(m_mtxState);
    // A new header (a reconnect) replaces the stream; data of the old one is dropped.
    pOld.swap(m_pStream);
    m_pStream = pDec;
    m_dqStream.clear();
    // The byte count must equal the sum of the queued packets, so it is reset together with the
    // queue.
    m_nStreamBytes = 0;
    m_nStreamBufMax = nBufPoolSize;
    m_dFpsInfo = pDec->Fps();
    // Only an idle port moves to Opened; a reconnect keeps the state it finds.
    if (m_eState == EState::Idle) {
        m_eState = EState::Opened;
    }
    m_cv.notify_all();
    return true;
}

bool CPort::InputData(const char* pBuf, unsigned nSize)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    if (!m_pStream) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    if (pBuf == nullptr || nSize == 0 || !m_pStream->IsValidPacket(pBuf, nSize)) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    // With a limit of 1000 and 900 bytes queued, a packet of 100 is taken and one of 101 is
    // refused.
    if (m_nStreamBytes + nSize > m_nStreamBufMax) {
        SetError(m_nPort, MOVIXA_ERR_BUF_OVER); // full: refused at once, never waits
        return false;
    }
    m_dqStream.emplace_back(reinterpret_cast<const uint8_t*>(pBuf), reinterpret_cast<const uint8_t*>(pBuf) + nSize);
    m_nStreamBytes += nSize;
    m_cv.notify_all();
    return true;
}

// The worker thread check comes before the lifecycle lock, so a refused call never waits for that
// lock.
bool CPort::CloseStream()
{
    if (RefusedOnWorkerThread()) {
        return false;
    }
    std::lock_guard<std::mutex> lifecycle(m_mtxLifecycle);
    if (!CheckStreamPort()) {
        return false;
    }
    CloseUnderLifecycle();
    return true;
}

void CPort::WorkerStreamMain()
{
    std::unique_lock<std::mutex> lk(m_mtxState);
    for (;;) {
        if (m_bQuit) {
            break;
        }
        // Redraws go before packets, so a full queue does not delay them. The lock was released
        // meanwhile, hence the new pass that looks at m_bQuit again.
        if (RenderRefreshes(lk)) {
            continue;
        }
        if (m_dqStream.empty() || !m_pStream) {
            // Wakes without a condition of its own; the loop tests everything again, so a spurious
            // wake does no harm.
            m_cv.wait(lk);
            continue;
        }
        std::vector<uint8_t> vecPacket = std::move(m_dqStream.front());
        m_dqStream.pop_front();
        // Counted out before decoding, so the packet in work no longer takes room in the pool.
        m_nStreamBytes -= vecPacket.size();
        // This reference keeps the decoder alive if OpenStream replaces it while the lock is
        // released.
        std::shared_ptr<CStreamDecoder> pDec = m_pStream;
        const bool bPaused = m_bPaused;
        bool bShown = m_bShown;
        // The callbacks below lock m_mtxState themselves, and a std::mutex locked twice by one
        // thread would deadlock.
        lk.unlock();
        // Pictures are shown as they are decoded; a paused port keeps decoding and holds its picture.
        pDec->Decode(
            vecPacket.data(), vecPacket.size(),
            [&](const Pic& p) {
                OnDecoded(p);
                // bPaused is read once for each packet, so a pause takes hold from the next one. A
                // paused port without a picture still shows its first.
                if (!bPaused || !bShown) {
                    Present(p, true);
                    bShown = true;
                }
            },
            [&](const int16_t* pSamples, int n) { OnAudio(pSamples, n); },
            [&](const uint8_t* p17) { OnWatermark(p17); });
        lk.lock();
    }
}

} // namespace Dravix
