// The port's state machine: taking and freeing it, open, close, play, pause, stop, the worker's
// start and end, and the queries.
#include "Port.h"

#include "EngineCommon.h"
#include "Log.h"
#include "Picture.h"
#include "RenderSink.h"
#include "Sound.h"
#include "SyncGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mathematics.h>
#include <libswscale/swscale.h>
}

namespace Dravix {

// Hands out ports from a fixed table and moves each one between idle, opened, playing, paused and
// stopped. Callers' requests change fields under m_mtxState and wake the worker through m_cv,
// while the worker thread does the decoding. Paths that start or join a thread take m_mtxLifecycle
// first and m_mtxState inside it. Joins happen with m_mtxState released, because the worker and
// the index thread take that lock themselves. Closing always stops first, and opening always
// closes first, so a new file meets no thread of the old one.
CPort* PortAt(int nPort)
{
    // Live for the whole process, as the ports and their group.
    static CSyncGroup* s_pGroup = new CSyncGroup();
    static PortsShared* s_pShared = new PortsShared();
    static CPort* s_apPorts[MOVIXA_MAX_PORTS] = {nullptr};
    static std::once_flag s_once;
    // The first caller builds the whole table while other callers wait here, so nobody sees it
    // half filled. The group goes into the shared block before the first port is constructed with
    // it.
    std::call_once(s_once, [] {
        InstallFfmpegLog();
        s_pShared->pGroup = s_pGroup;
        for (int i = 0; i < MOVIXA_MAX_PORTS; ++i) {
            s_apPorts[i] = new CPort(i, *s_pShared);
        }
    });
    if (nPort < 0 || nPort >= MOVIXA_MAX_PORTS) {
        return nullptr;
    }
    return s_apPorts[nPort];
}

CPort::~CPort()
{
    // sws_freeContext does nothing for null, so slots that were never used need no check.
    for (SwsContext*& p : m_apSws) {
        sws_freeContext(p);
        p = nullptr;
    }
    for (SwsContext*& p : m_apSwsYuv) {
        sws_freeContext(p);
        p = nullptr;
    }
    sws_freeContext(m_pSwsKeep);
}

// Reads an atomic, so it can be asked with or without m_mtxState held. With no worker the stored
// id is the default one, which equals no running thread's id.
bool CPort::OnWorkerThread() const
{
    return m_idWorkerAtomic.load() == std::this_thread::get_id();
}

// Takes m_mtxState itself, so it must be called without that lock. It looks at the mode only: a
// live port that is still idle passes.
bool CPort::CheckStreamPort()
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    if (m_nStreamMode != STREAME_REALTIME) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    return true;
}

// Guards the calls that would join the worker: a thread cannot wait for its own end, so a callback
// making such a call gets an order error instead.
bool CPort::RefusedOnWorkerThread()
{
    if (!OnWorkerThread()) {
        return false;
    }
    SetError(m_nPort, MOVIXA_ERR_ORDER);
    return true;
}

// The needs are ordered, and a higher one includes the lower ones. For example, ENeed::File on a
// playing live port passes the first two tests and fails the third, because such a port has no
// m_pMedia. The caller holds m_mtxState.
bool CPort::CheckUnderState(ENeed eNeed)
{
    if (!m_bInUse) {
        SetError(m_nPort, MOVIXA_ERR_PORT);
        return false;
    }
    if (eNeed >= ENeed::Open && m_eState == EState::Idle) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    if (eNeed >= ENeed::File && !m_pMedia) {
        SetError(m_nPort, MOVIXA_ERR_NOT_SUPPORT); // a live stream has no positions
        return false;
    }
    return true;
}

// For queries that found nothing to answer from: a port that is taken reports a wrong order of
// calls, a free one reports a wrong port.
void CPort::SetNothingOpenErrorUnderState()
{
    SetError(m_nPort, m_bInUse ? MOVIXA_ERR_ORDER : MOVIXA_ERR_PORT);
}

bool CPort::InUse()
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    return m_bInUse;
}

// The test and the taking happen under one lock, so two callers cannot both get the port. What the
// previous user set is put back to its defaults here.
bool CPort::Acquire()
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (m_bInUse) {
        return false;
    }
    m_bInUse = true;
    m_nStreamMode = STREAME_FILE;
    m_bHasKey = false;
    memset(m_aKey, 0, sizeof(m_aKey));
    m_nSkipErrorData = 0;
    m_cb = Callbacks();
    m_nSpeed = 0;
    m_bSoundOn = false;
    // The highest value the unsigned short of SetVolume can hold.
    m_nVolume = 65535;
    m_nWaveGain = 0;
    m_bRegion0Rect = false;
    m_settings = PictureSettings();
    SetError(m_nPort, MOVIXA_NOERROR);
    return true;
}

bool CPort::Free()
{
    if (RefusedOnWorkerThread()) {
        return false;
    }
    std::lock_guard<std::mutex> lifecycle(m_mtxLifecycle);
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        if (!CheckUnderState(ENeed::Port)) {
            return false;
        }
    }
    // Called with m_mtxState released, since closing takes it several times. The lifecycle lock
    // stays held from the check to the end, so no open can slip in between.
    CloseUnderLifecycle();
    // Declared outside the block so that the sound output is let go after m_mtxState is released.
    std::shared_ptr<CSoundOut> pSound;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        m_bInUse = false;
        m_cb = Callbacks();
        m_bHasKey = false;
        memset(m_aKey, 0, sizeof(m_aKey));
        m_apSink[0].reset();
        m_apSink[1].reset();
        m_bSoundOn = false;
        pSound.swap(m_pSound);
    }
    return true;
}

bool CPort::SetStreamOpenMode(unsigned nMode)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    if (nMode != STREAME_FILE && nMode != STREAME_REALTIME) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    // The mode selects the worker's main function and decides whether OpenFile is allowed, so it
    // may change only while nothing is open.
    if (m_eState != EState::Idle) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    m_nStreamMode = nMode;
    return true;
}

// Exactly 16 bytes are read from pKey, whatever they contain; it is not treated as a terminated
// string. OpenFile takes its copy when it starts, so the key has to be set before.
bool CPort::SetSecretKey(int nType, const char* pKey, int nBits)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    if (nType != MOVIXA_SECRET_KEY_AES || nBits != 128 || pKey == nullptr) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    memcpy(m_aKey, pKey, 16);
    m_bHasKey = true;
    return true;
}

bool CPort::SetSkipErrorData(int bSkip)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    if (bSkip != 0 && bSkip != 1) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    m_nSkipErrorData = bSkip;
    return true;
}

// The file being opened is not counted yet: with two files open the third still gets 0, with three
// open the fourth gets 1.
int CPort::DesiredThreads() const
{
    // Many ports decoding at once run best with one thread each; one port alone gets them all.
    return m_shared.nOpenFiles.load() >= 3 ? 1 : 0;
}

bool CPort::OpenFile(const char* pszPath)
{
    if (RefusedOnWorkerThread()) {
        return false;
    }
    std::lock_guard<std::mutex> lifecycle(m_mtxLifecycle);
    uint8_t aKey[16];
    bool bHasKey = false;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        if (!CheckUnderState(ENeed::Port)) {
            return false;
        }
        if (m_nStreamMode != STREAME_FILE) {
            SetError(m_nPort, MOVIXA_ERR_ORDER);
            return false;
        }
        bHasKey = m_bHasKey;
        memcpy(aKey, m_aKey, sizeof(aKey));
    }
    if (pszPath == nullptr || pszPath[0] == '\0') {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    // A null or empty path was refused above and leaves the current file untouched. From here on
    // the old file is gone, so a path that cannot be converted or opened leaves the port idle.
    CloseUnderLifecycle();
    std::string strPath = EngineCommon::Gb18030ToUtf8(pszPath);
    if (strPath.empty()) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    m_bAbort = false;
    OpenResult res;
    std::unique_ptr<CMedia> pMedia =
        CMedia::Open(strPath, bHasKey ? aKey : nullptr, DesiredThreads(), &m_bAbort, &res);
    memset(aKey, 0, sizeof(aKey));
    if (!pMedia) {
        LogLine("CPort::OpenFile() CMedia::Open Fail nPort=%d, dwErrorCode=%d, %s", m_nPort,
                res.nError, res.strDetail.c_str());
        SetError(m_nPort, unsigned(res.nError));
        return false;
    }
    // The unique_ptr is moved into m_pMedia below, but the object itself stays where it is, so
    // this pointer remains good for the index thread.
    const CMedia* pIndexSource = pMedia.get();
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        m_pMedia = std::move(pMedia);
        m_dFpsInfo = m_pMedia->m_dFps;
        m_strPath = strPath;
        m_eState = EState::Opened;
        m_pIndex.reset();
        m_bIndexDone = false;
        m_bFileRefFired = false;
        m_bEnded = false;
        m_bFileEndFired = false;
        m_bSeekPending = false;
        m_lastPic = Pic();
        m_bShown = false;
        m_nReportFrame = 0xFFFFFFFFu;
        m_nSpeed = 0;
        m_bRegion0Rect = false;
        m_settings = PictureSettings();
    }
    // These belong to the worker while it runs and are not guarded by m_mtxState. They may be
    // touched here because the close above has joined the worker.
    m_pending = Pic();
    m_ahead.clear();
    m_cache.Clear();
    m_nDecNext = 0;
    m_bDecNextKnown = true; // the decoder holds picture 0, decoded during the open
    ++m_shared.nOpenFiles;
    // The close above left this flag true; without clearing it the new index pass would be told to
    // stop at once.
    m_bIndexAbort = false;
    m_thIndex = std::thread([this, pIndexSource] {
        // Reads only the fixed facts of the media, which outlive this thread (joined at close).
        std::shared_ptr<FrameIndex> pIndex = std::make_shared<FrameIndex>();
        const CFfmpegCancelScope quiet(&m_bIndexAbort); // a closed port's index pass reports nothing
        if (pIndexSource->BuildIndex(&m_bIndexAbort, pIndex.get())) {
            std::lock_guard<std::mutex> lock(m_mtxState);
            // An empty index counts as done but is not published: TotalUnderState stays with the
            // estimate and ReversePlay keeps refusing. When BuildIndex returns false, m_bIndexDone
            // stays false and stepping back is refused too.
            if (!pIndex->vecPts.empty()) {
                m_pIndex = pIndex;
            }
            m_bIndexDone = true;
            m_cv.notify_all();
        }
    });
    SetError(m_nPort, MOVIXA_NOERROR);
    return true;
}

bool CPort::CloseFile()
{
    if (RefusedOnWorkerThread()) {
        return false;
    }
    std::lock_guard<std::mutex> lifecycle(m_mtxLifecycle);
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        if (!CheckUnderState(ENeed::Port)) {
            return false;
        }
        // The key lasts until the file is closed.
        m_bHasKey = false;
        memset(m_aKey, 0, sizeof(m_aKey));
        // The key has been dropped by now even if nothing is open, so after this error it must be
        // set again before an open.
        if (m_eState == EState::Idle) {
            SetError(m_nPort, MOVIXA_ERR_ORDER);
            return false;
        }
    }
    CloseUnderLifecycle();
    return true;
}

// Must be called without m_mtxState, which the worker needs to finish. The id is cleared because
// the system may give it to a later thread, which would then be taken for the worker.
void CPort::JoinWorker()
{
    if (m_thWorker.joinable()) {
        m_thWorker.join();
    }
    m_idWorkerAtomic = std::thread::id();
}

// Needs m_mtxLifecycle held and m_mtxState free. It also serves ports that have no worker; then
// the join does nothing.
void CPort::StopUnderLifecycle()
{
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        // A worker stopped from its own callback has the state Stopped and m_bQuit set already, so
        // it needs only the join.
        if (m_eState == EState::Playing || m_eState == EState::Paused) {
            m_bQuit = true;
            m_bAbort = true;
            m_cv.notify_all();
        }
    }
    JoinWorker();
    std::shared_ptr<CRenderSink> apSink[2];
    bool bStopped = false;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        if (m_eState == EState::Playing || m_eState == EState::Paused) {
            m_eState = EState::Stopped;
        }
        // A port that was opened but never started stays Opened and keeps its decoder position, so
        // its first start can use picture 0 without a seek.
        bStopped = m_eState == EState::Stopped;
        m_bQuit = false;
        m_bAbort = false;
        apSink[0].swap(m_apSink[0]);
        apSink[1].swap(m_apSink[1]);
        m_lastPic = Pic();
        m_bShown = false;
        m_nReportFrame = 0xFFFFFFFFu;
        m_bSeekPending = false;
        m_abRefresh[0] = m_abRefresh[1] = false;
        m_dqStream.clear(); // live data is stale once stopped
        m_nStreamBytes = 0;
        if (m_pSound) {
            m_pSound->Flush();
        }
    }
    // The decoder's position is unknown after an interrupted run: the next start seeks.
    if (bStopped) {
        m_pending = Pic();
        m_ahead.clear();
        m_cache.Clear();
        m_bDecNextKnown = false;
    }
    // Sinks detach when released: the widgets paint their own background again.
}

// The order matters: the worker and the index thread both read the media, so both are joined
// before m_pMedia is taken away. Also called on idle ports, where the count of open files stays as
// it is.
void CPort::CloseUnderLifecycle()
{
    StopUnderLifecycle();
    LeaveGroup();
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        m_bReverse = false;
    }
    // Set before the join so that a long index pass ends early. The join runs without m_mtxState
    // because that thread takes it to publish its result.
    m_bIndexAbort = true;
    if (m_thIndex.joinable()) {
        m_thIndex.join();
    }
    // Holds the media until the function returns, so it is destroyed outside m_mtxState.
    std::unique_ptr<CMedia> pMedia;
    bool bWasOpen = false;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        // Read before the state is overwritten; it decides below whether the shared count goes
        // down.
        bWasOpen = m_eState != EState::Idle;
        pMedia.swap(m_pMedia);
        m_pStream.reset();
        m_dqStream.clear();
        m_nStreamBytes = 0;
        m_eState = EState::Idle;
        m_pIndex.reset();
        m_bIndexDone = false;
        m_lastPic = Pic();
        m_bShown = false;
        m_nReportFrame = 0xFFFFFFFFu;
        m_bRegion0Rect = false;
    }
    m_pending = Pic();
    m_ahead.clear();
    m_cache.Clear();
    if (bWasOpen) {
        --m_shared.nOpenFiles;
    }
}

bool CPort::Stop()
{
    if (OnWorkerThread()) {
        // From a callback of this port: the worker ends when the callback returns.
        std::lock_guard<std::mutex> lock(m_mtxState);
        // Neither the lifecycle lock nor a join is possible here: another thread may hold that
        // lock while waiting for this very worker. The thread object stays joinable until the next
        // start, stop or close joins it.
        if (m_eState == EState::Playing || m_eState == EState::Paused) {
            m_bQuit = true;
            m_bSelfStop = true;
            m_eState = EState::Stopped;
        }
        return true;
    }
    std::lock_guard<std::mutex> lifecycle(m_mtxLifecycle);
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        if (!CheckUnderState(ENeed::Open)) {
            return false;
        }
    }
    StopUnderLifecycle();
    return true;
}

// Needs m_mtxLifecycle held and m_mtxState free. bFromStart asks for picture 0, which a stopped
// file needs because its decoder position is unknown.
void CPort::StartWorkerUnderLifecycle(bool bPaused, bool bFromStart)
{
    // Must come before the new thread is assigned below: assigning to a std::thread that is still
    // joinable ends the process.
    JoinWorker(); // a run that ended itself from inside a callback
    std::lock_guard<std::mutex> lock(m_mtxState);
    m_bQuit = false;
    m_bSelfStop = false;
    m_bAbort = false;
    m_bPaused = bPaused;
    m_eState = bPaused ? EState::Paused : EState::Playing;
    // A member that starts playing holds the group until it has said where it is.
    m_llGroupNextUs = bPaused ? INT64_MAX : INT64_MIN;
    m_bEnded = false;
    m_bFileEndFired = false;
    m_bClockReset = true;
    // A seek already in place wins over the return to picture 0.
    if (bFromStart && !m_bSeekPending) {
        m_bSeekPending = true;
        m_nSeekTarget = 0;
    }
    // The state lock is still held, so a worker that takes it finds all fields above set and its
    // id stored.
    m_thWorker = std::thread(m_nStreamMode == STREAME_REALTIME ? &CPort::WorkerStreamMain : &CPort::WorkerMain, this);
    m_idWorkerAtomic = m_thWorker.get_id();
}

bool CPort::Play(void* pWnd)
{
    // From a callback the port can only be resumed or set back to normal speed and direction; pWnd
    // is ignored, and a stopped port is refused because starting it needs a join.
    if (OnWorkerThread()) {
        std::lock_guard<std::mutex> lock(m_mtxState);
        if (m_eState == EState::Paused || m_eState == EState::Playing) {
            m_nSpeed = 0;
            m_bReverse = false;
            m_bPaused = false;
            m_bClockReset = true;
            m_eState = EState::Playing;
            m_cv.notify_all();
            return true;
        }
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    std::lock_guard<std::mutex> lifecycle(m_mtxLifecycle);
    std::shared_ptr<CRenderSink> pOld;
    bool bStart = false, bFromStart = false;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        if (!CheckUnderState(ENeed::Port)) {
            return false;
        }
        // A file must have been opened first, while a live port may be started from idle.
        if (m_eState == EState::Idle && m_nStreamMode != STREAME_REALTIME) {
            SetError(m_nPort, MOVIXA_ERR_ORDER);
            return false;
        }
        m_nSpeed = 0;
        m_bClockReset = true;
        m_bReverse = false;
        if (pWnd == nullptr) {
            // No window means playing on without a sink for region 0. The old sink moves to pOld,
            // which lets go of it after m_mtxState is released.
            pOld.swap(m_apSink[0]);
        } else if (!m_apSink[0] || m_apSink[0]->Widget() != pWnd) {
            pOld = m_apSink[0];
            m_apSink[0] = MakeSink(pWnd, 0);
            // A new window is asked to repaint only if there is a picture to paint, which matters
            // most while paused.
            m_abRefresh[0] = m_bShown;
        }
        switch (m_eState) {
        case EState::Playing:
            m_cv.notify_all();
            break;
        case EState::Paused:
            m_bPaused = false;
            m_eState = EState::Playing;
            m_llGroupNextUs = INT64_MIN;
            m_cv.notify_all();
            break;
        default:
            bStart = true;
            // An opened file goes on from where the decoder stands; only a stopped one is sent
            // back to picture 0.
            bFromStart = m_eState == EState::Stopped && m_nStreamMode == STREAME_FILE;
            break;
        }
    }
    // Done after the block because the start takes m_mtxState itself.
    if (bStart) {
        StartWorkerUnderLifecycle(false, bFromStart);
    }
    return true;
}

bool CPort::Pause(bool bPause)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    if (m_eState != EState::Playing && m_eState != EState::Paused) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    // m_bPaused and m_eState change together. No thread is started or joined, so a callback may
    // call this as well.
    m_bPaused = bPause;
    m_eState = bPause ? EState::Paused : EState::Playing;
    m_bClockReset = true;
    // A paused member does not hold the group; a resumed one does until it has said where it is.
    m_llGroupNextUs = bPause ? INT64_MAX : INT64_MIN;
    if (bPause && m_pSound) {
        m_pSound->Flush();
    }
    m_cv.notify_all();
    return true;
}

bool CPort::Speed(int nDelta)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Open)) {
        return false;
    }
    // The speed is an exponent, as PrefetchStep uses it: 1 is double, -1 is half, 4 is sixteen
    // times. At 3 a delta of 2 gives 4, not 5.
    m_nSpeed = std::max(-4, std::min(4, m_nSpeed + nDelta));
    m_bClockReset = true;
    if (m_nSpeed != 0 && m_pSound) {
        m_pSound->Flush();
    }
    m_cv.notify_all();
    return true;
}

// An estimate until the index is published, so the total, and with it the range SeekFrame accepts,
// can change while a file is open.
uint32_t CPort::TotalUnderState() const
{
    if (m_pIndex) {
        return uint32_t(m_pIndex->vecPts.size());
    }
    return m_pMedia ? m_pMedia->m_nEstimatedFrames : 0;
}

// The caller makes sure that m_pMedia is set.
int64_t CPort::DurationUsUnderState() const
{
    // Where time-stamp jumps were bridged, the container's duration spans the jumps.
    if (m_pIndex && m_pIndex->bBridged && !m_pIndex->vecPts.empty()) {
        // The last picture's own duration is added. With a time base of 1/90000 and 3600 per
        // picture, 250 pictures run from 0 to 896400; adding 3600 gives 900000, which is 10
        // seconds rather than 9.96.
        const int64_t llSpan = m_pIndex->vecPts.back() - m_pIndex->vecPts.front() + m_pMedia->m_llFrameDur;
        return av_rescale_q(llSpan, m_pMedia->m_tb, AVRational{1, 1000000});
    }
    return m_pMedia->m_llDurationUs;
}

// Starts the worker of an opened or stopped port, paused or playing, on the seek put in place.
// The lifecycle lock comes before the state lock: the state lock is let go and the state looked at
// again under both.
void CPort::StartFromRest(std::unique_lock<std::mutex>& lk, bool bPaused)
{
    // The lock is still released on return: RequestSeek takes it again, ReversePlay just returns.
    lk.unlock();
    std::lock_guard<std::mutex> lifecycle(m_mtxLifecycle);
    bool bStart = false;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        // Between the two locks another thread may have started or closed the port. A worker
        // already running finds the pending seek by itself, and a closed port must not be started.
        bStart = m_eState == EState::Opened || m_eState == EState::Stopped;
    }
    if (bStart) {
        StartWorkerUnderLifecycle(bPaused, false);
    }
}

uint32_t CPort::FileTimeSec()
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!m_pMedia) {
        SetNothingOpenErrorUnderState();
        return 0;
    }
    return uint32_t(DurationUsUnderState() / 1000000);
}

uint32_t CPort::TotalFrames()
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!m_pMedia) {
        SetNothingOpenErrorUnderState();
        return 0;
    }
    return TotalUnderState();
}

// The picture on show has its exact time stamp. While a seek is pending the reported picture is
// the target and m_lastPic is still the old one, so the time is worked out from the number
// instead.
int64_t CPort::MsOfFrameUnderState(uint32_t nFrame) const
{
    if (m_bShown && !m_bSeekPending && nFrame == m_lastPic.nNum) {
        return m_pMedia->MsOfPts(m_lastPic.llPts);
    }
    return m_pMedia->MsOfPts(m_pMedia->PtsOfFrame(nFrame, m_pIndex.get()));
}

uint32_t CPort::PlayedTimeSec()
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!m_pMedia || m_nReportFrame == 0xFFFFFFFFu) {
        SetNothingOpenErrorUnderState();
        return 0;
    }
    // A time before the start is raised to 0, since a negative value would turn into a huge
    // unsigned one. Parts of a second are dropped: 1999 ms gives 1.
    return uint32_t(std::max<int64_t>(0, MsOfFrameUnderState(m_nReportFrame)) / 1000);
}

uint32_t CPort::CurrentFrame()
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!m_pMedia) {
        SetNothingOpenErrorUnderState();
        return 0xFFFFFFFFu;
    }
    // After a seek request this is the target at once, before it is decoded. 0xFFFFFFFF without an
    // error set means that nothing has been reported yet.
    return m_nReportFrame;
}

bool CPort::SystemTime(MOVIXA_SYSTEM_TIME* pTime)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (pTime == nullptr) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    int64_t llUs = 0;
    if (!m_pMedia && m_bShown && m_lastPic.llRecvUs >= 0) {
        llUs = m_lastPic.llRecvUs; // a live picture was recorded when it arrived
    } else {
        if (!m_pMedia || m_nReportFrame == 0xFFFFFFFFu) {
            SetNothingOpenErrorUnderState();
            return false;
        }
        // A negative creation time means the file carries none, so no clock time can be given.
        if (m_pMedia->m_llCreationUs < 0) {
            SetError(m_nPort, MOVIXA_ERR_NOT_SUPPORT);
            return false;
        }
        // Milliseconds are brought to microseconds: a picture at 1500 ms adds 1500000 to the
        // creation time.
        llUs = m_pMedia->m_llCreationUs + std::max<int64_t>(0, MsOfFrameUnderState(m_nReportFrame)) * 1000;
    }
    EngineCommon::LocalTimeParts st;
    if (!EngineCommon::ToLocalParts(llUs, &st)) {
        SetError(m_nPort, MOVIXA_ERR_NOT_SUPPORT);
        return false;
    }
    *pTime = MOVIXA_SYSTEM_TIME{st.nYear, st.nMonth, st.nDay, st.nHour, st.nMin, st.nSec, st.nMillisecond};
    return true;
}

bool CPort::PictureSize(int* pW, int* pH)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (pW == nullptr || pH == nullptr) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    if (!m_pMedia && !m_bShown) {
        SetNothingOpenErrorUnderState();
        return false;
    }
    // A picture reduced by ShownSize would give its small size, so for those the media's size is
    // reported.
    if (m_bShown && !m_lastPic.bShownSize) {
        *pW = m_lastPic.f->width;
        *pH = m_lastPic.f->height;
    } else {
        *pW = m_pMedia->m_nWidth;
        *pH = m_pMedia->m_nHeight;
    }
    return true;
}

bool CPort::Snapshot(bool bJpeg, unsigned char* pBuf, unsigned nBufSize, unsigned* pWritten)
{
    Pic pic;
    ColorSet color;
    int nAngle = -1;
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        if (pBuf == nullptr || pWritten == nullptr) {
            SetError(m_nPort, MOVIXA_ERR_PARA);
            return false;
        }
        if (!m_bShown) {
            SetNothingOpenErrorUnderState();
            return false;
        }
        // Picture and settings are copied under the lock and encoded after it, so a slow encode
        // does not hold up the worker.
        pic = m_lastPic;
        color = m_settings.aColor[0];
        nAngle = m_settings.anRotate[0];
    }
    std::vector<uint8_t> vecOut;
    if (!EncodeSnapshot(pic.f.get(), color, nAngle, bJpeg, &vecOut)) {
        LogLine("CPort::Snapshot() %s Fail nPort=%d", bJpeg ? "EncodeJpeg" : "EncodeBmp", m_nPort);
        SetError(m_nPort, MOVIXA_ERR_ALLOC_MEMORY);
        return false;
    }
    // With too small a buffer neither pBuf nor pWritten is written, so the caller does not learn
    // the size needed.
    if (vecOut.size() > nBufSize) {
        SetError(m_nPort, MOVIXA_ERR_BUF_OVER);
        return false;
    }
    memcpy(pBuf, vecOut.data(), vecOut.size());
    *pWritten = unsigned(vecOut.size());
    return true;
}

bool CPort::SoundShare(bool bOn)
{
    // Declared before the lock guard and so destroyed after it: the sound output is let go with
    // m_mtxState already free.
    std::shared_ptr<CSoundOut> pOld;
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    if (!bOn) {
        m_bSoundOn = false;
        pOld.swap(m_pSound);
        return true;
    }
    // An output that exists is kept, so switching on twice is harmless. If none can be created,
    // m_bSoundOn stays as it was.
    if (!m_pSound) {
        std::unique_ptr<CSoundOut> p = CSoundOut::Create();
        if (!p) {
            SetError(m_nPort, MOVIXA_ERR_NO_AUDIO_DEVICE);
            return false;
        }
        m_pSound = std::move(p);
    }
    m_bSoundOn = true;
    return true;
}

bool CPort::SetVolume(unsigned short nVolume)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    // Every value of the type is a valid volume, so there is no range to check.
    m_nVolume = nVolume;
    return true;
}

bool CPort::SetWaveGain(int nGain)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    if (nGain < 0 || nGain > 100) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    m_nWaveGain = nGain;
    return true;
}

} // namespace Dravix
