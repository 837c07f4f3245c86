/*
 * Plays one recorded file or one live stream per port: calls change state under m_mtx and wake
 * m_cv, and a worker thread does the decoding, pacing, drawing and most callbacks. In file mode
 * pictures go through m_pending and m_ahead to Present, while m_cache and m_prefetch serve steps
 * back and reverse play; in stream mode queued packets are decoded and shown at once. Calls that
 * start or join the worker take m_mtxApi before m_mtx. The worker lets m_mtx go around decoding,
 * drawing and user callbacks, so a callback may call the port again.
 */
#include "Port.h"

#include "EngineCommon.h"
#include "Adjust.h"
#include "Picture.h"
#include "RenderSink.h"
#include "Sound.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace Dravix {

// Shared by all ports; DesiredThreads reads it to choose between one decoder thread and the
// decoder's own choice.
static std::atomic<int> g_nOpenFiles{0};
// Synchronisation group 0: its members are paced by recorded time.
static std::mutex g_mtxGroup;
// Guarded by g_mtxGroup, which is taken here only while m_mtx is not held, so the two locks have
// no order to keep. CloseLocked takes a port out before its media goes.
static std::vector<CPort*> g_vecGroup;
// Bounds m_cache, and m_cache plus m_prefetch while playing backwards. A 1920x1080 4:2:0 picture
// takes about 3.1 MB, so 64 of them come to roughly 200 MB per port.
static const size_t kMaxCachedPictures = 64;

// The ports are made together on the first call, whichever thread makes it, and are not deleted. A
// pointer given out here therefore stays good, also for the callbacks and sinks that hold it. A
// number out of range gives null, which the caller has to test.
CPort* PortAt(int nPort)
{
    static CPort* s_apPorts[MOVIXA_MAX_PORTS] = {nullptr};
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        for (int i = 0; i < MOVIXA_MAX_PORTS; ++i) {
            s_apPorts[i] = new CPort(i); // live for the whole process
        }
    });
    if (nPort < 0 || nPort >= MOVIXA_MAX_PORTS) {
        return nullptr;
    }
    return s_apPorts[nPort];
}

// sws_freeContext accepts null, so the slots that Render has not filled need no test.
CPort::~CPort()
{
    for (SwsContext*& p : m_apSws) {
        sws_freeContext(p);
        p = nullptr;
    }
    for (SwsContext*& p : m_apSwsYuv) {
        sws_freeContext(p);
        p = nullptr;
    }
}

// Expects m_mtx to be held. OpenFile runs this as well as Acquire, so settings made before a file
// is opened do not carry over into it. A rotation of -1 stands for no turning.
void CPort::ResetPictureSettingsLocked()
{
    m_aColor[0] = m_aColor[1] = ColorSet();
    m_anRotate[0] = m_anRotate[1] = -1;
    m_nThrowB = 0;
    m_nMotionFlow = 0;
    m_nPrivateMask = 7;
    m_nVieFlags = 0;
    m_bVieEnable = false;
    m_stVie = MOVIXA_VIE_PARA_CONFIG{};
}

// Tells a call made from inside a callback from one made by another thread. The id is atomic
// because this is asked both with and without m_mtx held. Calls that would join the worker must
// refuse or take another path here, since a thread cannot join itself.
bool CPort::OnWorkerThread() const
{
    return m_idWorkerAtomic.load() == std::this_thread::get_id();
}

// The needs build on each other: Open includes Port, and File includes Open. The tests therefore
// run from the weakest to the strongest, and the first that fails sets the error the caller sees.
// Expects m_mtx to be held; the answer holds only as long as the lock does.
bool CPort::CheckLocked(ENeed eNeed)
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

void CPort::SetNothingOpenErrorLocked()
{
    SetError(m_nPort, m_bInUse ? MOVIXA_ERR_ORDER : MOVIXA_ERR_PORT);
}

bool CPort::InUse()
{
    std::lock_guard<std::mutex> lock(m_mtx);
    return m_bInUse;
}

// Claims the port and resets it under one lock, so of two callers at the same time only one gets
// it and neither sees settings left by an earlier user.
bool CPort::Acquire()
{
    std::lock_guard<std::mutex> lock(m_mtx);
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
    m_nVolume = 65535;
    m_nWaveGain = 0;
    m_bRegion0Rect = false;
    ResetPictureSettingsLocked();
    SetError(m_nPort, MOVIXA_NOERROR);
    return true;
}

bool CPort::Free()
{
    // CloseLocked joins the worker, which the worker cannot do to itself.
    if (OnWorkerThread()) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    std::lock_guard<std::mutex> api(m_mtxApi);
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (!CheckLocked(ENeed::Port)) {
            return false;
        }
    }
    CloseLocked();
    // Takes the sound output out of the port under the lock and releases it after the lock has
    // been let go.
    std::shared_ptr<CSoundOut> pSound;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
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
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (nMode != STREAME_FILE && nMode != STREAME_REALTIME) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    // Play and StartWorkerLocked read the mode to choose the worker, so it may change only while
    // nothing is open.
    if (m_eState != EState::Idle) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    m_nStreamMode = nMode;
    return true;
}

// Keeps its own copy of the 16 bytes (128 bits), so the caller's buffer may go after the call.
// OpenFile hands the key over when it opens the media; a key set later does not reach a file
// already open.
bool CPort::SetSecretKey(int nType, const char* pKey, int nBits)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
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
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (bSkip != 0 && bSkip != 1) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    m_nSkipErrorData = bSkip;
    return true;
}

int CPort::DesiredThreads() const
{
    // Many ports decoding at once run best with one thread each; one port alone gets them all.
    return g_nOpenFiles.load() >= 3 ? 1 : 0;
}

// Closes what was open, opens the media without m_mtx, then puts it in place under m_mtx with all
// playback state reset. The index is built on a thread of its own; until it is there, totals and
// positions come from estimates. No worker runs yet: Play or a seek starts it.
bool CPort::OpenFile(const char* pszPath)
{
    if (OnWorkerThread()) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    std::lock_guard<std::mutex> api(m_mtxApi);
    uint8_t aKey[16];
    bool bHasKey = false;
    {
        // Mode and key are read under m_mtx and copied out, because the open below can take long
        // and must not hold up calls that only ask for state.
        std::lock_guard<std::mutex> lock(m_mtx);
        if (!CheckLocked(ENeed::Port)) {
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
    // The old file is closed before the new one is tried, so when the open fails the port is left
    // with nothing open. An empty path is refused before this point and leaves the old file alone.
    CloseLocked();
    std::string strPath = EngineCommon::Gb18030ToUtf8(pszPath);
    if (strPath.empty()) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    // Must follow CloseLocked. The media keeps a pointer to this flag as its way of being
    // interrupted, so a value left set would concern the new open as well.
    m_bAbort = false;
    OpenResult res;
    std::unique_ptr<CMedia> pMedia =
        CMedia::Open(strPath, bHasKey ? aKey : nullptr, DesiredThreads(), &m_bAbort, &res);
    memset(aKey, 0, sizeof(aKey));
    if (!pMedia) {
        fprintf(stderr, "CPort::OpenFile() CMedia::Open Fail nPort=%d, dwErrorCode=%d, %s\n", m_nPort,
                res.nError, res.strDetail.c_str());
        SetError(m_nPort, unsigned(res.nError));
        return false;
    }
    // Moving the unique_ptr into m_pMedia leaves the media at the same address, so the index
    // thread can go on using this pointer until CloseLocked has joined it.
    const CMedia* pIndexSource = pMedia.get();
    {
        std::lock_guard<std::mutex> lock(m_mtx);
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
        // 0xFFFFFFFF stands for no picture yet. Step, PlayedTimeSec and SystemTime test for it
        // before they use the number.
        m_nReportFrame = 0xFFFFFFFFu;
        m_nSpeed = 0;
        m_bRegion0Rect = false;
        ResetPictureSettingsLocked();
    }
    // These belong to the worker and are not guarded by m_mtx. They can be set here because
    // CloseLocked has joined the old worker and a new one needs m_mtxApi, which this call holds.
    m_pending = Pic();
    m_ahead.clear();
    m_cache.clear();
    m_nDecNext = 0;
    m_bDecNextKnown = true; // the decoder holds picture 0, decoded during the open
    ++g_nOpenFiles;
    m_bIndexAbort = false;
    m_thIndex = std::thread([this, pIndexSource] {
        // Reads only the fixed facts of the media, which outlive this thread (joined at close).
        std::shared_ptr<FrameIndex> pIndex = std::make_shared<FrameIndex>();
        if (pIndexSource->BuildIndex(&m_bIndexAbort, pIndex.get())) {
            std::lock_guard<std::mutex> lock(m_mtx);
            if (!pIndex->vecPts.empty()) {
                m_pIndex = pIndex;
            }
            // Set for an empty index as well. The file-ref callback then still fires and Step may
            // go back, while ReversePlay and KeyFramePos also ask for m_pIndex and refuse. An
            // interrupted build sets nothing.
            m_bIndexDone = true;
            m_cv.notify_all();
        }
    });
    SetError(m_nPort, MOVIXA_NOERROR);
    return true;
}

bool CPort::CloseFile()
{
    if (OnWorkerThread()) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    std::lock_guard<std::mutex> api(m_mtxApi);
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (!CheckLocked(ENeed::Port)) {
            return false;
        }
        // The key lasts until the file is closed.
        m_bHasKey = false;
        memset(m_aKey, 0, sizeof(m_aKey));
        if (m_eState == EState::Idle) {
            SetError(m_nPort, MOVIXA_ERR_ORDER);
            return false;
        }
    }
    CloseLocked();
    return true;
}

// Must be called without m_mtx, which the worker needs in order to leave its loop. Clearing the id
// keeps a later thread that is given the same id from being taken for the worker.
void CPort::JoinWorker()
{
    if (m_thWorker.joinable()) {
        m_thWorker.join();
    }
    m_idWorkerAtomic = std::thread::id();
}

// Called with m_mtxApi held and m_mtx free. It asks the worker to end, joins it, and only then
// clears what the two shared. On a port that is open but was not started it keeps the state and
// the decoder's position, so a first Play still begins at the picture decoded during the open.
void CPort::StopLocked()
{
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (m_eState == EState::Playing || m_eState == EState::Paused) {
            // Quit ends the worker's loop and abort breaks off a read in progress. Without the
            // notify a worker asleep on a paused or ended file would not look at either.
            m_bQuit = true;
            m_bAbort = true;
            m_cv.notify_all();
        }
    }
    JoinWorker();
    std::shared_ptr<CRenderSink> apSink[2];
    bool bStopped = false;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (m_eState == EState::Playing || m_eState == EState::Paused) {
            m_eState = EState::Stopped;
        }
        bStopped = m_eState == EState::Stopped;
        // Cleared only now that the worker is joined; earlier, the run being stopped could miss
        // them and go on.
        m_bQuit = false;
        m_bAbort = false;
        // The sinks are taken out under the lock and released when this function returns, with
        // m_mtx free: a sink's callback runs Refresh, which takes that lock.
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
        // Worker-owned state, touched without m_mtx because no worker is left.
        m_pending = Pic();
        m_ahead.clear();
        m_cache.clear();
        m_bDecNextKnown = false;
    }
    // Sinks detach when released: the widgets paint their own background again.
}

// The order matters: first the worker ends, then the port leaves the group so that it cannot hold
// the others, then the index thread is joined, and last the media goes. Works on an idle port too,
// where it finds nothing to end. Expects m_mtxApi held and m_mtx free.
void CPort::CloseLocked()
{
    StopLocked();
    {
        std::lock_guard<std::mutex> group(g_mtxGroup);
        g_vecGroup.erase(std::remove(g_vecGroup.begin(), g_vecGroup.end(), this), g_vecGroup.end());
    }
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        m_bInGroup = false;
        m_bReverse = false;
    }
    // The index thread reads the media, so it is joined before the media is given up. m_mtx must
    // be free here, as that thread takes it to hand over its result.
    m_bIndexAbort = true;
    if (m_thIndex.joinable()) {
        m_thIndex.join();
    }
    // Receives the media under the lock and destroys it at the end of the function, after the lock
    // is released, so closing the decoder does not block other calls.
    std::unique_ptr<CMedia> pMedia;
    bool bWasOpen = false;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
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
    m_cache.clear();
    if (bWasOpen) {
        --g_nOpenFiles;
    }
}

bool CPort::Stop()
{
    if (OnWorkerThread()) {
        // From a callback of this port: the worker ends when the callback returns.
        std::lock_guard<std::mutex> lock(m_mtx);
        // The state changes at once, so later calls in the same callback see a stopped port.
        // m_bSelfStop tells WorkerMain to clean up for itself, because no StopLocked waits for it.
        // The thread is joined by the next start, stop or close.
        if (m_eState == EState::Playing || m_eState == EState::Paused) {
            m_bQuit = true;
            m_bSelfStop = true;
            m_eState = EState::Stopped;
        }
        return true;
    }
    std::lock_guard<std::mutex> api(m_mtxApi);
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (!CheckLocked(ENeed::Open)) {
            return false;
        }
    }
    StopLocked();
    return true;
}

// The sink asks for a redraw through Refresh and keeps the port's address for that. The deleter
// detaches the sink when the last reference goes, which may be one that Render holds for the
// picture it is drawing.
std::shared_ptr<CRenderSink> CPort::MakeSink(void* pWnd, int nRegion)
{
    QWidget* pWidget = static_cast<QWidget*>(pWnd);
    std::shared_ptr<CRenderSink> pSink(new CRenderSink(pWidget, [this, nRegion] { Refresh(nRegion); }),
                                       [](CRenderSink* p) { p->DetachAndDelete(); });
    pSink->Attach();
    return pSink;
}

// Expects m_mtxApi held and m_mtx free. All flags of the last run are reset before the thread
// starts, so the worker begins with a known state. bFromStart asks for picture 0, but a seek
// already in place wins over it.
void CPort::StartWorkerLocked(bool bPaused, bool bFromStart)
{
    JoinWorker(); // a run that ended itself from inside a callback
    // Held until the end on purpose. Both worker functions begin by taking m_mtx, so the new
    // thread cannot reach a callback before m_idWorkerAtomic holds its id, and OnWorkerThread
    // answers rightly from the first callback on.
    std::lock_guard<std::mutex> lock(m_mtx);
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
    if (bFromStart && !m_bSeekPending) {
        m_bSeekPending = true;
        m_nSeekTarget = 0;
    }
    m_thWorker = std::thread(m_nStreamMode == STREAME_REALTIME ? &CPort::WorkerStreamMain : &CPort::WorkerMain, this);
    m_idWorkerAtomic = m_thWorker.get_id();
}

// Starts an opened or stopped port, resumes a paused one, and brings a playing one back to normal
// speed forwards. A null window takes the sink of region 0 away and plays on without a picture. A
// live port may be played before its header arrives: the worker then waits for m_pStream.
bool CPort::Play(void* pWnd)
{
    // From a callback the call only changes flags. Taking m_mtxApi here could block for good,
    // since another thread may hold it while it joins this very worker.
    if (OnWorkerThread()) {
        std::lock_guard<std::mutex> lock(m_mtx);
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
    std::lock_guard<std::mutex> api(m_mtxApi);
    // Declared outside the locked block, so the old sink is released with m_mtx free.
    std::shared_ptr<CRenderSink> pOld;
    bool bStart = false, bFromStart = false;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (!CheckLocked(ENeed::Port)) {
            return false;
        }
        if (m_eState == EState::Idle && m_nStreamMode != STREAME_REALTIME) {
            SetError(m_nPort, MOVIXA_ERR_ORDER);
            return false;
        }
        m_nSpeed = 0;
        m_bClockReset = true;
        m_bReverse = false;
        if (pWnd == nullptr) {
            pOld.swap(m_apSink[0]);
        } else if (!m_apSink[0] || m_apSink[0]->Widget() != pWnd) {
            pOld = m_apSink[0];
            m_apSink[0] = MakeSink(pWnd, 0);
            // A new window has nothing on it: the picture already shown is drawn there without
            // waiting for the next one.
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
            // Only a stopped file starts over. An opened one already stands at picture 0, and a
            // live stream has no beginning to go to.
            bFromStart = m_eState == EState::Stopped && m_nStreamMode == STREAME_FILE;
            break;
        }
    }
    if (bStart) {
        StartWorkerLocked(false, bFromStart);
    }
    return true;
}

// Only flags change here; the worker acts on them when it next holds m_mtx. Playing and Paused are
// the states with a worker, so pausing an opened or stopped port is an order error.
bool CPort::Pause(bool bPause)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (m_eState != EState::Playing && m_eState != EState::Paused) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    m_bPaused = bPause;
    m_eState = bPause ? EState::Paused : EState::Playing;
    // The time spent paused must not count, so the worker takes a new base for its clock and does
    // not rush through the pictures it missed.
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
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Open)) {
        return false;
    }
    // The speed is a power of two, applied in WorkerMain as 2^m_nSpeed. The ends are 1/16 and 16
    // times normal, and a step past an end is taken without error and leaves the speed there: 4 +
    // 1 stays 4.
    m_nSpeed = std::max(-4, std::min(4, m_nSpeed + nDelta));
    m_bClockReset = true;
    // OnAudio passes sound on at normal speed only, so what is still queued from before the change
    // is flushed.
    if (m_nSpeed != 0 && m_pSound) {
        m_pSound->Flush();
    }
    m_cv.notify_all();
    return true;
}

// The exact count once the index is there, before that the media's estimate. The total can
// therefore change during playback. Expects m_mtx to be held.
uint32_t CPort::TotalLocked() const
{
    if (m_pIndex) {
        return uint32_t(m_pIndex->vecPts.size());
    }
    return m_pMedia ? m_pMedia->m_nEstimatedFrames : 0;
}

// Starts the worker of an opened or stopped port, paused or playing, on the seek put in place.
// Called with lk holding m_mtx, not on the worker thread. Starts take m_mtxApi before m_mtx, so
// m_mtx is let go and the state looked at again under both; returns with lk unlocked.
void CPort::StartFromRest(std::unique_lock<std::mutex>& lk, bool bPaused)
{
    lk.unlock();
    std::lock_guard<std::mutex> api(m_mtxApi);
    bool bStart = false;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        bStart = m_eState == EState::Opened || m_eState == EState::Stopped;
    }
    if (bStart) {
        StartWorkerLocked(bPaused, false);
    }
}

// Puts a seek to nTarget in place and makes sure a worker will apply it. With m_mtxApi held when
// a worker may have to be started (not on the worker thread).
bool CPort::RequestSeek(std::unique_lock<std::mutex>& lk, uint32_t nTarget, bool bPause)
{
    // A later seek simply replaces one not applied yet: the worker looks at the newest target
    // only.
    m_bSeekPending = true;
    m_nSeekTarget = nTarget;
    // Reported at once, before the picture is decoded. CurrentFrame and Step then count from the
    // target and not from the picture still on the screen.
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
        // Reached when a callback stopped the port and then seeks. No worker is left to apply the
        // target, and starting one from here would mean joining itself, so the request is taken
        // back.
        m_bSeekPending = false;
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    // lk is let go inside, because starting needs m_mtxApi before m_mtx. It is taken again below,
    // so the caller gets lk back locked on either path.
    StartFromRest(lk, true);
    lk.lock();
    return true;
}

bool CPort::SeekFrame(uint32_t nFrame)
{
    std::unique_lock<std::mutex> lk(m_mtx);
    if (!CheckLocked(ENeed::File)) {
        return false;
    }
    if (nFrame >= TotalLocked()) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    return RequestSeek(lk, nFrame, false);
}

// Turns a time into a picture number and seeks to it. The picture chosen is the one on the screen
// at that time, which is the last that starts at or before it.
bool CPort::SeekMs(uint32_t nMs)
{
    std::unique_lock<std::mutex> lk(m_mtx);
    if (!CheckLocked(ENeed::File)) {
        return false;
    }
    const CMedia* m = m_pMedia.get();
    const uint32_t nTotal = TotalLocked();
    uint32_t nFrame = 0;
    if (m_pIndex) {
        // With pictures at 0, 40 and 80 ms, a time of 50 ms makes upper_bound point at 80, entry
        // 2, and one less gives picture 1. A time before the first picture gives picture 0.
        const int64_t llPts = m->m_llStartPts + av_rescale_q(nMs, AVRational{1, 1000}, m->m_tb);
        const std::vector<int64_t>& v = m_pIndex->vecPts;
        auto it = std::upper_bound(v.begin(), v.end(), llPts);
        nFrame = it == v.begin() ? 0 : uint32_t(it - v.begin()) - 1;
    } else {
        // At 25 pictures a second 50 ms gives 1.25 and so picture 1. The small addition keeps a
        // product that rounding left just under a whole number from falling one picture short.
        nFrame = uint32_t(floor(nMs * m->m_dFps / 1000.0 + 1e-6));
    }
    // Only a number worked out from the frame rate can pass the total, as the index search ends at
    // the last picture. A time within the duration then goes to the last picture and a later one
    // is refused: with 10040000 us, 10040 ms is taken and 10041 is not.
    if (nFrame >= nTotal) {
        if (int64_t(nMs) * 1000 > m->m_llDurationUs) {
            SetError(m_nPort, MOVIXA_ERR_PARA);
            return false;
        }
        nFrame = nTotal - 1;
    }
    return RequestSeek(lk, nFrame, false);
}

bool CPort::Step(int nDir)
{
    std::unique_lock<std::mutex> lk(m_mtx);
    if (!CheckLocked(ENeed::File)) {
        return false;
    }
    // Going back needs the exact picture numbers, which exist once the index is done. Going
    // forward works with the estimates.
    if (nDir < 0 && !m_bIndexDone) {
        SetError(m_nPort, MOVIXA_ERR_INDEX_NOT_READY);
        return false;
    }
    const bool bActive = m_eState == EState::Playing || m_eState == EState::Paused;
    // Steps count from m_nReportFrame, which RequestSeek sets at once. Two quick steps from
    // picture 10 therefore ask for 11 and 12, even when 11 has not been shown yet. With no picture
    // so far a step forward shows picture 0 and a step back is an order error.
    const bool bHave = bActive && m_nReportFrame != 0xFFFFFFFFu;
    uint32_t nTarget = 0;
    if (nDir > 0) {
        nTarget = bHave ? m_nReportFrame + 1 : 0;
        if (nTarget >= TotalLocked()) {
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
    // The last argument pauses the port, so a step taken during playback stops on the picture
    // stepped to.
    return RequestSeek(lk, nTarget, true);
}

// Draws nothing itself. It leaves a flag that the worker takes up in RenderRefreshes, so the call
// is quick and may come from the widget's thread or from a callback.
bool CPort::Refresh(int nRegion)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (nRegion < 0 || nRegion > 1) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    if (m_eState != EState::Playing && m_eState != EState::Paused) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    m_abRefresh[nRegion] = true;
    m_cv.notify_all();
    return true;
}

bool CPort::SetDisplayRegion(unsigned nRegion, const MOVIXA_RECT* pRect, void* pWnd, bool bEnable)
{
    // Declared before the lock and therefore destroyed after it, so the old sink goes with m_mtx
    // free.
    std::shared_ptr<CRenderSink> pOld;
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (nRegion > 1) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    if (nRegion == 0) {
        if (bEnable && pRect != nullptr) {
            // The rectangle must have an area and must not begin left of or above the picture. Its
            // right and bottom are not compared with the picture's size here; Render limits them.
            if (pRect->right <= pRect->left || pRect->bottom <= pRect->top || pRect->left < 0 || pRect->top < 0) {
                SetError(m_nPort, MOVIXA_ERR_PARA);
                return false;
            }
            m_rcRegion0 = *pRect;
            m_bRegion0Rect = true;
        } else {
            m_bRegion0Rect = false;
        }
        if (bEnable && pWnd != nullptr && (!m_apSink[0] || m_apSink[0]->Widget() != pWnd)) {
            pOld = m_apSink[0];
            m_apSink[0] = MakeSink(pWnd, 0);
        }
    } else {
        if (bEnable) {
            if (pWnd == nullptr) {
                SetError(m_nPort, MOVIXA_ERR_PARA);
                return false;
            }
            if (!m_apSink[1] || m_apSink[1]->Widget() != pWnd) {
                pOld = m_apSink[1];
                m_apSink[1] = MakeSink(pWnd, 1);
            }
        } else {
            pOld.swap(m_apSink[1]);
        }
    }
    // With a picture on the screen the change shows at once, on a paused port too.
    if (m_bShown) {
        m_abRefresh[nRegion] = true;
        m_cv.notify_all();
    }
    return true;
}

uint32_t CPort::FileTimeSec()
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!m_pMedia) {
        SetNothingOpenErrorLocked();
        return 0;
    }
    return uint32_t(m_pMedia->m_llDurationUs / 1000000);
}

uint32_t CPort::TotalFrames()
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!m_pMedia) {
        SetNothingOpenErrorLocked();
        return 0;
    }
    return TotalLocked();
}

// For the picture on the screen its own time stamp is used, which holds before the index is ready.
// While a seek is pending, or for another number, the time is looked up or estimated from the
// number.
int64_t CPort::MsOfFrameLocked(uint32_t nFrame) const
{
    if (m_bShown && !m_bSeekPending && nFrame == m_lastPic.nNum) {
        return m_pMedia->MsOfPts(m_lastPic.llPts);
    }
    return m_pMedia->MsOfPts(m_pMedia->PtsOfFrame(nFrame, m_pIndex.get()));
}

uint32_t CPort::PlayedTimeSec()
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!m_pMedia || m_nReportFrame == 0xFFFFFFFFu) {
        SetNothingOpenErrorLocked();
        return 0;
    }
    return uint32_t(std::max<int64_t>(0, MsOfFrameLocked(m_nReportFrame)) / 1000);
}

uint32_t CPort::CurrentFrame()
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!m_pMedia) {
        SetNothingOpenErrorLocked();
        return 0xFFFFFFFFu;
    }
    return m_nReportFrame;
}

// A live picture carries the time it was received. For a file the time is the file's creation time
// plus the position, so a file without one gives a not-supported error. The result is split into
// local time parts.
bool CPort::SystemTime(MOVIXA_SYSTEM_TIME* pTime)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (pTime == nullptr) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    int64_t llUs = 0;
    if (!m_pMedia && m_bShown && m_lastPic.llRecvUs >= 0) {
        llUs = m_lastPic.llRecvUs; // a live picture was recorded when it arrived
    } else {
        if (!m_pMedia || m_nReportFrame == 0xFFFFFFFFu) {
            SetNothingOpenErrorLocked();
            return false;
        }
        if (m_pMedia->m_llCreationUs < 0) {
            SetError(m_nPort, MOVIXA_ERR_NOT_SUPPORT);
            return false;
        }
        llUs = m_pMedia->m_llCreationUs + std::max<int64_t>(0, MsOfFrameLocked(m_nReportFrame)) * 1000;
    }
    EngineCommon::LocalTimeParts st;
    if (!EngineCommon::ToLocalParts(llUs, &st)) {
        SetError(m_nPort, MOVIXA_ERR_NOT_SUPPORT);
        return false;
    }
    *pTime = MOVIXA_SYSTEM_TIME{st.nYear, st.nMonth, st.nDay, st.nHour, st.nMin, st.nSec, st.nMillisecond};
    return true;
}

// Gives the size of the picture shown, and before the first one the size the media states. A live
// port has no media, so it can answer only after its first picture.
bool CPort::PictureSize(int* pW, int* pH)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (pW == nullptr || pH == nullptr) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    if (!m_pMedia && !m_bShown) {
        SetNothingOpenErrorLocked();
        return false;
    }
    if (m_bShown) {
        *pW = m_lastPic.f->width;
        *pH = m_lastPic.f->height;
    } else {
        *pW = m_pMedia->m_nWidth;
        *pH = m_pMedia->m_nHeight;
    }
    return true;
}

// Takes the picture and the settings under m_mtx and does the slow work on those copies without
// it, so playback goes on meanwhile. Colour comes first, on YUV, then the rotation, on BGRA, and
// the encoder last; a step that is not needed is left out. The caller's buffer is written only
// when the whole image fits.
bool CPort::Snapshot(bool bJpeg, unsigned char* pBuf, unsigned nBufSize, unsigned* pWritten)
{
    Pic pic;
    ColorSet color;
    int nAngle = -1;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (pBuf == nullptr || pWritten == nullptr) {
            SetError(m_nPort, MOVIXA_ERR_PARA);
            return false;
        }
        if (!m_bShown) {
            SetNothingOpenErrorLocked();
            return false;
        }
        pic = m_lastPic;
        color = m_aColor[0];
        nAngle = m_anRotate[0];
    }
    // The picture as region 0 shows it (colour, rotation), without the zoom.
    FramePtr src = pic.f;
    FramePtr adjusted;
    // Declared out here because src may come to point into its pixels: it has to outlive the
    // encoding below.
    QImage turned;
    // ApplyColor changes the frame it is given, and the decoded picture is also in use by the
    // worker. The colours are therefore set on a copy, converted to YUV 4:2:0 on the way.
    if (!color.Neutral()) {
        adjusted = NewFrame();
        adjusted->format = AV_PIX_FMT_YUV420P;
        adjusted->width = src->width;
        adjusted->height = src->height;
        std::vector<uint8_t> vecTmp;
        if (av_frame_get_buffer(adjusted.get(), 0) < 0 || !ToPackedI420(src.get(), &vecTmp)) {
            SetError(m_nPort, MOVIXA_ERR_ALLOC_MEMORY);
            return false;
        }
        FramePtr wrap = NewFrame();
        WrapI420(reinterpret_cast<const char*>(vecTmp.data()), int(vecTmp.size()), src->width, src->height, wrap.get());
        av_image_copy(adjusted->data, adjusted->linesize, const_cast<const uint8_t**>(wrap->data), wrap->linesize,
                      AV_PIX_FMT_YUV420P, src->width, src->height);
        for (auto& d : wrap->data) {
            d = nullptr;
        }
        ApplyColor(adjusted.get(), color);
        src = adjusted;
    }
    if (nAngle >= 0) {
        QImage img(src->width, src->height, QImage::Format_RGB32);
        SwsContext* pSws = sws_getContext(src->width, src->height, AVPixelFormat(src->format), src->width, src->height,
                                          AV_PIX_FMT_BGRA, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        if (pSws == nullptr || img.isNull()) {
            sws_freeContext(pSws);
            SetError(m_nPort, MOVIXA_ERR_ALLOC_MEMORY);
            return false;
        }
        uint8_t* apDst[4] = {img.bits(), nullptr, nullptr, nullptr};
        int anDst[4] = {int(img.bytesPerLine()), 0, 0, 0};
        sws_scale(pSws, src->data, src->linesize, 0, src->height, apDst, anDst);
        sws_freeContext(pSws);
        turned = Rotate(img, nAngle);
        FramePtr rgb = NewFrame();
        rgb->format = AV_PIX_FMT_BGRA;
        // Taken from the turned image, since a turn by 90 degrees swaps the sides.
        rgb->width = turned.width();
        rgb->height = turned.height();
        rgb->data[0] = turned.bits();
        rgb->linesize[0] = int(turned.bytesPerLine());
        src = rgb; // no buffer reference: freeing the frame leaves the QImage's pixels alone
    }
    std::vector<uint8_t> vecOut;
    const bool bOk = bJpeg ? EncodeJpeg(src.get(), &vecOut) : EncodeBmp(src.get(), &vecOut);
    if (!bOk) {
        fprintf(stderr, "CPort::Snapshot() %s Fail nPort=%d\n", bJpeg ? "EncodeJpeg" : "EncodeBmp", m_nPort);
        SetError(m_nPort, MOVIXA_ERR_ALLOC_MEMORY);
        return false;
    }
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
    // Outlives the lock below, so the old output is released with m_mtx free.
    std::shared_ptr<CSoundOut> pOld;
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (!bOn) {
        m_bSoundOn = false;
        pOld.swap(m_pSound);
        return true;
    }
    // Sound that is on already keeps its output, so switching it on twice does not open a second
    // one.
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
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    m_nVolume = nVolume;
    return true;
}

bool CPort::SetWaveGain(int nGain)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (nGain < 0 || nGain > 100) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    m_nWaveGain = nGain;
    return true;
}

// ---- stream mode -------------------------------------------------------------------------------

bool CPort::OpenStream(int nProtocol, const MOVIXA_STREAM_HEAD_INFO* pHead, unsigned nBufPoolSize)
{
    if (pHead == nullptr || pHead->pHeadBuf == nullptr || pHead->nHeadLen <= 0 || nProtocol != 1 ||
        pHead->nHeadType != 1 || nBufPoolSize == 0) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (!CheckLocked(ENeed::Port)) {
            return false;
        }
        if (m_nStreamMode != STREAME_REALTIME) {
            SetError(m_nPort, MOVIXA_ERR_ORDER);
            return false;
        }
    }
    std::string strError;
    // The decoder is made before m_mtx is taken, so a bad or slow header does not disturb a stream
    // that is running. It replaces the old one only when it is complete.
    std::shared_ptr<CStreamDecoder> pDec = CStreamDecoder::Create(pHead->pHeadBuf, size_t(pHead->nHeadLen), &strError);
    if (!pDec) {
        fprintf(stderr, "CPort::OpenStream() CStreamDecoder::Create Fail nPort=%d, %s\n", m_nPort, strError.c_str());
        SetError(m_nPort, MOVIXA_ERR_NOT_SUPPORT);
        return false;
    }
    std::shared_ptr<CStreamDecoder> pOld;
    std::lock_guard<std::mutex> lock(m_mtx);
    // A new header (a reconnect) replaces the stream; data of the old one is dropped.
    pOld.swap(m_pStream);
    // The worker holds a reference of its own while it decodes, so a packet in progress finishes
    // on the old decoder and the next one goes to the new.
    m_pStream = pDec;
    m_dqStream.clear();
    m_nStreamBytes = 0;
    m_nStreamBufMax = nBufPoolSize;
    m_dFpsInfo = pDec->Fps();
    if (m_eState == EState::Idle) {
        m_eState = EState::Opened;
    }
    m_cv.notify_all();
    return true;
}

// Copies the packet into the queue and wakes the worker; the caller may use its buffer again at
// once. Packets can be put in before Play, and they wait in the queue up to its limit.
bool CPort::InputData(const char* pBuf, unsigned nSize)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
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
    // With a pool of 1000000 bytes and 990000 queued, a packet of 20000 is refused. After the
    // worker has taken one of 15000, the sum is 995000 and the same packet fits, so the caller can
    // try again later.
    if (m_nStreamBytes + nSize > m_nStreamBufMax) {
        SetError(m_nPort, MOVIXA_ERR_BUF_OVER); // full: refused at once, never waits
        return false;
    }
    m_dqStream.emplace_back(reinterpret_cast<const uint8_t*>(pBuf), reinterpret_cast<const uint8_t*>(pBuf) + nSize);
    m_nStreamBytes += nSize;
    m_cv.notify_all();
    return true;
}

bool CPort::CloseStream()
{
    if (OnWorkerThread()) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    std::lock_guard<std::mutex> api(m_mtxApi);
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (!CheckLocked(ENeed::Port)) {
            return false;
        }
        if (m_nStreamMode != STREAME_REALTIME) {
            SetError(m_nPort, MOVIXA_ERR_ORDER);
            return false;
        }
    }
    CloseLocked();
    return true;
}

// Draws the last picture again where a redraw was asked for. lk is held on entry and on return but
// let go in between, so after a result of true the caller must look at the state afresh.
bool CPort::RenderRefreshes(std::unique_lock<std::mutex>& lk)
{
    if (!m_abRefresh[0] && !m_abRefresh[1]) {
        return false;
    }
    const bool ab[2] = {m_abRefresh[0], m_abRefresh[1]};
    // Cleared before the lock is let go. A request that arrives during the drawing sets its flag
    // again and gets a pass of its own.
    m_abRefresh[0] = m_abRefresh[1] = false;
    Callbacks cb = m_cb;
    Pic last = m_lastPic;
    lk.unlock();
    for (int r = 0; r < 2; ++r) {
        if (ab[r] && last) {
            Render(last, r, cb);
        }
    }
    lk.lock();
    return true;
}

// The loop puts quitting first, redraws second and packets last, so a stop or a resized window
// does not wait for the queue to empty. It sleeps when there is no packet or no decoder yet.
// Nothing is paced: the sender sets the speed.
void CPort::WorkerStreamMain()
{
    std::unique_lock<std::mutex> lk(m_mtx);
    for (;;) {
        if (m_bQuit) {
            break;
        }
        if (RenderRefreshes(lk)) {
            continue;
        }
        if (m_dqStream.empty() || !m_pStream) {
            m_cv.wait(lk);
            continue;
        }
        // Moved out of the queue and taken off the count before decoding, so InputData can use the
        // room while the packet is being decoded.
        std::vector<uint8_t> vecPacket = std::move(m_dqStream.front());
        m_dqStream.pop_front();
        m_nStreamBytes -= vecPacket.size();
        std::shared_ptr<CStreamDecoder> pDec = m_pStream;
        const bool bPaused = m_bPaused;
        // A paused port with nothing on the screen shows one picture and then holds it. The local
        // copy is set after that first Present, as one packet may give several pictures.
        bool bShown = m_bShown;
        lk.unlock();
        // Pictures are shown as they are decoded; a paused port keeps decoding and holds its picture.
        pDec->Decode(
            vecPacket.data(), vecPacket.size(),
            [&](const Pic& p) {
                OnDecoded(p);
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

// ---- reverse play and the synchronisation group ------------------------------------------------

bool CPort::ReversePlay()
{
    std::unique_lock<std::mutex> lk(m_mtx);
    if (!CheckLocked(ENeed::File)) {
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
    if (OnWorkerThread()) {
        SetError(m_nPort, MOVIXA_ERR_ORDER);
        return false;
    }
    // For 100 pictures the target is 99. RequestSeek is not used here because it would start the
    // worker paused.
    m_bSeekPending = true;
    m_nSeekTarget = TotalLocked() - 1;
    m_nReportFrame = m_nSeekTarget;
    StartFromRest(lk, false);
    return true;
}

// The picture before the one shown (above 2x only key pictures), from the group of pictures kept
// (at most 64, decoded forward from their key picture). Empty at the first picture.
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
        // Finds the last key picture strictly before the one shown. With keys at 0, 50 and 100,
        // both 100 and 70 lead to 50. At or before the first key there is nothing earlier, and the
        // result is empty.
        auto it = std::lower_bound(v.begin(), v.end(), m_lastPic.llPts);
        if (it == v.begin()) {
            return Pic();
        }
        nWant = m->FrameNumOf(*(it - 1), m->m_pIndex);
    } else {
        nWant = m_lastPic.nNum - 1;
    }
    // The deque is in rising order, so the wanted picture is at the back once the later ones are
    // gone. It is copied and stays there until the next call asks for an earlier one.
    auto take = [&](std::deque<Pic>& d) {
        // Pictures after the one wanted were shown already: drop them, the memory goes to the group before.
        while (!d.empty() && d.back().nNum > nWant) {
            d.pop_back();
        }
        return (!d.empty() && d.back().nNum == nWant) ? d.back() : Pic();
    };
    for (const Pic& c : m_cache) {
        if (c.nNum == nWant) {
            return take(m_cache);
        }
    }
    // The cached group is used up and the one before it has been decoded in the meantime: it
    // becomes the cache, and PrefetchStep can begin on the next group back.
    if (!m_prefetch.empty() && m_prefetch.front().nNum <= nWant && m_prefetch.back().nNum >= nWant) {
        m_cache.swap(m_prefetch);
        m_prefetch.clear();
        m_bPrefetching = false;
        return take(m_cache);
    }
    // Neither group has the picture, so what was decoded in advance is of no use and DecodeTo
    // seeks anew.
    m_prefetch.clear();
    m_bPrefetching = false;
    return DecodeTo(nWant);
}

// One step of decoding the group before the cached one while playing backwards. False when there
// is nothing to do now (done, at the start, or the 64-picture bound is reached).
bool CPort::PrefetchStep()
{
    // Called by the worker without m_mtx, again and again while the next picture is not due. The
    // first call of a group only seeks, and each later one decodes one picture, so the caller can
    // look at the clock and at new requests in between.
    CMedia* m = m_pMedia.get();
    if (m_cache.empty() || m_cache.front().nNum == 0 || m->m_pIndex == nullptr) {
        return false;
    }
    if (!m_bPrefetching) {
        if (!m_prefetch.empty()) {
            return false; // complete
        }
        const std::vector<int64_t>& v = m->m_pIndex->vecKeyPts;
        auto it = std::lower_bound(v.begin(), v.end(), m_cache.front().llPts);
        if (it == v.begin()) {
            return false;
        }
        // Skipping set for forward play must not leave holes in the group. After the seek the
        // decoder's place is unknown until the first picture comes out.
        m->SetSkipFrames(0);
        m->SeekToKeyBefore(*(it - 1), m->m_pIndex);
        m_bDecNextKnown = false;
        m_bPrefetching = true;
        m_nPrefetchUntil = m_cache.front().nNum;
        return true;
    }
    // With 50 pictures cached, 14 can be decoded in advance. Each picture played then leaves the
    // cache and makes room for one more, and decoding goes on from where it stopped.
    if (m_cache.size() + m_prefetch.size() >= kMaxCachedPictures) {
        return false;
    }
    const bool bWantAudio = m->m_bWantAudio;
    // Sound belonging to pictures decoded in advance is not wanted. The setting is put back right
    // after the one picture.
    m->m_bWantAudio = false;
    Pic p = m->DecodeNext();
    m->m_bWantAudio = bWantAudio;
    if (!p) {
        m_bPrefetching = false;
        return false;
    }
    m_nDecNext = p.nNum + 1;
    m_bDecNextKnown = true;
    // This picture is in the cache already, so it is dropped and the group before it is complete.
    if (p.nNum >= m_nPrefetchUntil) {
        m_bPrefetching = false;
        return false;
    }
    m_prefetch.push_back(p);
    if (p.nNum + 1 >= m_nPrefetchUntil) {
        m_bPrefetching = false;
    }
    return true;
}

bool CPort::SetSyncGroup(int nGroup)
{
    if (nGroup != 0 && nGroup != -1) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (!CheckLocked(ENeed::Port)) {
            return false;
        }
        if (nGroup == 0 && !m_pMedia) {
            SetError(m_nPort, m_eState == EState::Idle ? MOVIXA_ERR_ORDER : MOVIXA_ERR_NOT_SUPPORT);
            return false;
        }
        m_bInGroup = nGroup == 0;
        m_bClockReset = true;
        // A member that is playing holds the whole group until its worker has said which picture
        // comes next. Without this the others could run ahead in the moment between joining and
        // its first picture.
        if (m_bInGroup && m_eState == EState::Playing && !m_bPaused && !m_bEnded) {
            m_llGroupNextUs = INT64_MIN;
        }
        m_cv.notify_all();
    }
    // Taken after m_mtx has been let go at the end of the block above.
    std::lock_guard<std::mutex> group(g_mtxGroup);
    auto it = std::find(g_vecGroup.begin(), g_vecGroup.end(), this);
    if (nGroup == 0 && it == g_vecGroup.end()) {
        g_vecGroup.push_back(this);
    } else if (nGroup == -1 && it != g_vecGroup.end()) {
        g_vecGroup.erase(it);
    }
    return true;
}

// The group's clock is the earliest next picture of its members. The caller has stored its own
// time first, so the slowest member finds itself allowed and the group cannot stall on it. Members
// at INT64_MAX, paused or ended, drop out of the minimum, and one at INT64_MIN makes all wait.
bool CPort::GroupAllows(int64_t llNextUs)
{
    std::lock_guard<std::mutex> group(g_mtxGroup);
    int64_t llClock = INT64_MAX;
    for (CPort* p : g_vecGroup) {
        llClock = std::min(llClock, p->m_llGroupNextUs.load());
    }
    // Not ahead of the clock (half a picture of slack for rounding), so members stay within a picture.
    const int64_t llHalfFrameUs = int64_t(0.5e6 / std::max(1.0, m_dFpsInfo));
    return llClock == INT64_MAX || llNextUs <= llClock + llHalfFrameUs;
}

// ---- picture settings ------------------------------------------------------------------------

bool CPort::SetColor(unsigned nRegion, const ColorSet& c)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    // 0 to 128 on each scale. One value out of range refuses the whole set, so region colours do
    // not change by halves.
    auto bad = [](int v) { return v < 0 || v > 128; };
    if (nRegion > 1 || bad(c.nBri) || bad(c.nCon) || bad(c.nSat) || bad(c.nHue)) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    m_aColor[nRegion] = c;
    if (m_bShown) {
        m_abRefresh[nRegion] = true; // a paused picture shows the change at once
        m_cv.notify_all();
    }
    return true;
}

bool CPort::GetColor(unsigned nRegion, ColorSet* pColor)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (nRegion > 1 || pColor == nullptr) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    *pColor = m_aColor[nRegion];
    return true;
}

bool CPort::SetRotate(unsigned nRegion, int nAngle)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (nRegion > 1 || nAngle < -1 || nAngle > 2) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    // Render reads the angle for each picture it draws, so the flag below is needed only for the
    // picture already on the screen.
    m_anRotate[nRegion] = nAngle;
    if (m_bShown) {
        m_abRefresh[nRegion] = true;
        m_cv.notify_all();
    }
    return true;
}

bool CPort::SetThrowB(unsigned nNum)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (nNum > 2) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    // NextForward reads this before each picture. Seeks and reverse play set the skipping to 0
    // themselves, since their target may be one of the pictures left out.
    m_nThrowB = nNum;
    return true;
}

bool CPort::SetMotionFlow(unsigned nMode)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (nMode > 2) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    m_nMotionFlow = nMode;
    return true;
}

bool CPort::SetPrivateData(int nType, int bOn)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if ((nType != MOVIXA_RENDER_ANA_INTEL_DATA && nType != MOVIXA_RENDER_MD && nType != MOVIXA_RENDER_ADD_POS) ||
        (bOn != 0 && bOn != 1)) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    // Each type is a bit of the mask, so switching one on or off leaves the others as they were.
    m_nPrivateMask = bOn ? (m_nPrivateMask | nType) : (m_nPrivateMask & ~nType);
    return true;
}

bool CPort::SetVieModu(int nFlags, int bEnable)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (nFlags < 0 || nFlags > 0xFF || (bEnable != 0 && bEnable != 1)) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    // Flags add up over several calls. With 0x03 set, switching off 0x01 leaves 0x02, and
    // m_bVieEnable stays true until the last flag is gone.
    m_nVieFlags = bEnable ? (m_nVieFlags | nFlags) : (m_nVieFlags & ~nFlags);
    m_bVieEnable = m_nVieFlags != 0;
    return true;
}

bool CPort::SetVieRegion(int nRegion, const MOVIXA_RECT* pRect)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    // Only the whole picture (null) is a region the enhancement knows.
    if (nRegion != 0 || pRect != nullptr) {
        SetError(m_nPort, MOVIXA_ERR_NOT_SUPPORT);
        return false;
    }
    return true;
}

bool CPort::SetViePara(const MOVIXA_VIE_PARA_CONFIG* pPara)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (pPara == nullptr || pPara->nModuFlag < 0 || pPara->nModuFlag > 0xFF) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    m_stVie = *pPara;
    return true;
}

bool CPort::SetVieDynamic(int nIndex, int nValue)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!CheckLocked(ENeed::Port)) {
        return false;
    }
    if (nIndex < 1 || nIndex > 17) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    // The caller counts the parameters from 1 to 17, so 17 is stored in entry 16.
    m_stVie.anPara[nIndex - 1] = nValue;
    return true;
}

// Only tells whether a key picture exists on the asked side of a position; it neither moves nor
// returns one. Type 1 gives the position as a picture number, type 2 in milliseconds.
bool CPort::KeyFramePos(unsigned nValue, unsigned nType, bool bNext)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (!m_bInUse || !m_pMedia) {
        SetNothingOpenErrorLocked();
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
    // A key picture exactly at the position counts as the one before, not as the next. With keys
    // at 0 and 100 and the position at 100, the search forward fails and the search back succeeds.
    const bool bFound = bNext ? std::upper_bound(v.begin(), v.end(), llPts) != v.end()
                              : (!v.empty() && v.front() <= llPts);
    if (!bFound) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
    }
    return bFound;
}

// The callback and its user pointer are read together under m_mtx and called after it is let go,
// so the callback can call the port. It gets a copy of the 17 bytes on the stack, which it must
// not keep after it returns.
void CPort::OnWatermark(const uint8_t* p17)
{
    MOVIXA_WATERMARK_CB pfn = nullptr;
    void* pUser = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        pfn = m_cb.pfnWatermark;
        pUser = m_cb.pWatermarkUser;
    }
    if (pfn != nullptr) {
        unsigned char aData[17];
        memcpy(aData, p17, sizeof(aData));
        MOVIXA_WATERMARK_INFO st;
        st.pDataBuf = aData;
        st.nSize = sizeof(aData);
        st.nReserved = 0;
        pfn(m_nPort, &st, pUser);
    }
}

// ---- worker thread ------------------------------------------------------------------------------

void CPort::OnAudio(const int16_t* pSamples, int nFrames)
{
    std::shared_ptr<CSoundOut> pSound;
    float fGain = 1.0f;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        // Checked for each block, so a change of speed, a pause or switching the sound off takes
        // effect with the next block decoded.
        if (!m_bSoundOn || m_nSpeed != 0 || m_bPaused || !m_pSound) {
            return;
        }
        pSound = m_pSound;
        // Volume runs from 0 to 65535 and the extra gain from 0 to 100 percent. Full volume with a
        // gain of 100 gives a factor of 2.
        fGain = float(m_nVolume) / 65535.0f * (1.0f + float(m_nWaveGain) / 100.0f);
    }
    // A frame is a pair of samples, left and right, hence the 2. The buffer is kept from block to
    // block.
    m_vecGain.resize(size_t(nFrames) * 2);
    for (size_t i = 0; i < m_vecGain.size(); ++i) {
        const float f = float(pSamples[i]) * fGain;
        // Limited before the cast: 20000 times 2 would be 40000, which does not fit 16 bits, and
        // becomes 32767.
        m_vecGain[i] = int16_t(std::max(-32768.0f, std::min(32767.0f, f)));
    }
    pSound->Push(m_vecGain.data(), nFrames);
}

void CPort::OnDecoded(const Pic& pic)
{
    MOVIXA_DEC_CB pfn = nullptr;
    void* pUser = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        pfn = m_cb.pfnDec;
        pUser = m_cb.pDecUser;
    }
    // The conversion is made only when someone listens. Its buffer is used again for the next
    // picture, so the callback has to copy what it wants to keep.
    if (pfn == nullptr || !ToPackedI420(pic.f.get(), &m_vecDecI420)) {
        return;
    }
    MOVIXA_FRAME_INFO st;
    st.nWidth = pic.f->width;
    st.nHeight = pic.f->height;
    st.nStamp = pic.nStampMs;
    st.nType = MOVIXA_T_YV12;
    // The callback's field is a whole number, so 29.97 is given as 30.
    st.nFrameRate = int(lround(m_dFpsInfo));
    st.dwFrameNum = pic.nNum;
    pfn(m_nPort, reinterpret_cast<const char*>(m_vecDecI420.data()), int(m_vecDecI420.size()), &st, pUser, 0);
}

// Draws one picture for one region at the widget's size: crop, scale, colour, turn, the user's
// drawing, then the sink. Called without m_mtx; the settings are copied under it once, so one
// picture is drawn with one set. Each region has its own scaler contexts and work frame, and all
// are used by the worker alone.
void CPort::Render(const Pic& pic, int nRegion, const Callbacks& cb)
{
    std::shared_ptr<CRenderSink> pSink;
    bool bRect = false;
    MOVIXA_RECT rc{0, 0, 0, 0};
    ColorSet color;
    int nAngle = -1;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        pSink = m_apSink[nRegion];
        bRect = nRegion == 0 && m_bRegion0Rect;
        rc = m_rcRegion0;
        color = m_aColor[nRegion];
        nAngle = m_anRotate[nRegion];
    }
    if (!pSink || !pic || !pSink->IsVisible()) {
        return; // hidden widgets cost nothing
    }
    const int w = pSink->Width(), h = pSink->Height();
    if (w <= 0 || h <= 0) {
        return;
    }
    const AVFrame* f = pic.f.get();
    const AVPixFmtDescriptor* pDesc = av_pix_fmt_desc_get(AVPixelFormat(f->format));
    if (pDesc == nullptr || (pDesc->flags & AV_PIX_FMT_FLAG_HWACCEL)) {
        return;
    }
    int l = 0, t = 0, cw = f->width, ch = f->height;
    if (bRect) {
        // The region is given on the picture as turned; crop the decoded picture accordingly.
        int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
        UnrotateRect(nAngle, f->width, f->height, &L, &T, &R, &B);
        const int mx = (1 << pDesc->log2_chroma_w) - 1, my = (1 << pDesc->log2_chroma_h) - 1;
        // The corner moves back to a whole chroma sample, or the colours would shift against the
        // brightness. At 4:2:0 a left edge of 101 becomes 100, and with a right edge of 301 the
        // width is 201. The limits keep at least one column and one row inside the picture.
        l = std::max(0, std::min(L, f->width - 1)) & ~mx;
        t = std::max(0, std::min(T, f->height - 1)) & ~my;
        cw = std::max(1, std::min(R, f->width) - l);
        ch = std::max(1, std::min(B, f->height) - t);
    }
    const uint8_t* apSrc[4] = {nullptr, nullptr, nullptr, nullptr};
    int anSrcStride[4] = {0, 0, 0, 0};
    // Moves each plane's pointer to the cropped corner. At left 100 and top 50 in 4:2:0 the luma
    // starts 50 rows down and 100 bytes in. Separate chroma planes start 25 rows down and 50 bytes
    // in; in NV12, where one plane holds both and the step is 2, it is 25 rows and 100 bytes.
    for (int i = 0; i < 4 && f->data[i] != nullptr; ++i) {
        int nStep = 1, bChroma = 0;
        for (int c = 0; c < pDesc->nb_components; ++c) {
            if (pDesc->comp[c].plane == i) {
                nStep = pDesc->comp[c].step;
                bChroma = (c == 1 || c == 2) && !(pDesc->flags & AV_PIX_FMT_FLAG_RGB);
                break;
            }
        }
        const int sx = bChroma ? pDesc->log2_chroma_w : 0, sy = bChroma ? pDesc->log2_chroma_h : 0;
        apSrc[i] = f->data[i] + (t >> sy) * f->linesize[i] + (l >> sx) * nStep;
        anSrcStride[i] = f->linesize[i];
    }
    // Turned by 90 degrees: scale to the widget's sides swapped, then turn the small picture.
    const int tw = RotationSwapsSides(nAngle) ? h : w, th = RotationSwapsSides(nAngle) ? w : h;
    QImage img(tw, th, QImage::Format_RGB32);
    if (img.isNull()) {
        return;
    }
    uint8_t* apDst[4] = {img.bits(), nullptr, nullptr, nullptr};
    int anDstStride[4] = {int(img.bytesPerLine()), 0, 0, 0};
    if (color.Neutral()) {
        // The call gives back the same context while sizes and formats stay the same, and
        // otherwise frees it and makes a new one. The result must therefore be stored even when it
        // is null.
        m_apSws[nRegion] = sws_getCachedContext(m_apSws[nRegion], cw, ch, AVPixelFormat(f->format), tw, th,
                                                AV_PIX_FMT_BGRA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        if (m_apSws[nRegion] == nullptr) {
            return;
        }
        sws_scale(m_apSws[nRegion], apSrc, anSrcStride, 0, ch, apDst, anDstStride);
    } else {
        // Colour works on YUV at the widget's size, so it costs what the widget is, not the picture.
        FramePtr& tmp = m_apTmp[nRegion];
        // The work frame lasts from picture to picture and is made anew only when the widget's
        // size changes. When that fails the slot is emptied, so the next picture tries again.
        if (!tmp || tmp->width != tw || tmp->height != th) {
            tmp = NewFrame();
            tmp->format = AV_PIX_FMT_YUV420P;
            tmp->width = tw;
            tmp->height = th;
            if (av_frame_get_buffer(tmp.get(), 0) < 0) {
                tmp.reset();
                return;
            }
        }
        m_apSwsYuv[nRegion] = sws_getCachedContext(m_apSwsYuv[nRegion], cw, ch, AVPixelFormat(f->format), tw, th,
                                                   AV_PIX_FMT_YUV420P, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        // The second step only changes the format, from YUV to BGRA at the same size. The slot is
        // shared with the path without colour, so switching the colour on or off can make the
        // context anew once.
        m_apSws[nRegion] = sws_getCachedContext(m_apSws[nRegion], tw, th, AV_PIX_FMT_YUV420P, tw, th,
                                                AV_PIX_FMT_BGRA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        if (m_apSwsYuv[nRegion] == nullptr || m_apSws[nRegion] == nullptr) {
            return;
        }
        sws_scale(m_apSwsYuv[nRegion], apSrc, anSrcStride, 0, ch, tmp->data, tmp->linesize);
        ApplyColor(tmp.get(), color);
        sws_scale(m_apSws[nRegion], tmp->data, tmp->linesize, 0, th, apDst, anDstStride);
    }
    if (nAngle >= 0) {
        img = Rotate(img, nAngle);
    }
    // The user draws last, on the turned image at the widget's size, so the drawing is neither
    // scaled nor rotated. The painter ends with this block, before the image is handed on.
    if (cb.apfnDraw[nRegion] != nullptr) {
        QPainter painter(&img);
        cb.apfnDraw[nRegion](m_nPort, &painter, cb.apDrawUser[nRegion]);
    }
    pSink->SetImage(std::move(img));
}

// Makes pic the picture on the screen, then draws it in both regions and gives it to the display
// callback. The state is set before the drawing, so a call made from inside a callback already
// finds this picture. Must be called without m_mtx.
void CPort::Present(const Pic& pic, bool bNew)
{
    Callbacks cb;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        m_lastPic = pic;
        m_bShown = true;
        // With a seek waiting the reported number is its target, and an older picture shown in the
        // meantime must not overwrite it.
        if (!m_bSeekPending) {
            m_nReportFrame = pic.nNum;
        }
        cb = m_cb;
    }
    Render(pic, 0, cb);
    Render(pic, 1, cb);
    if (bNew && cb.pfnDisplay != nullptr && ToPackedI420(pic.f.get(), &m_vecI420)) {
        MOVIXA_DISPLAY_INFO st;
        st.nPort = m_nPort;
        st.pBuf = reinterpret_cast<char*>(m_vecI420.data());
        st.nBufLen = int(m_vecI420.size());
        st.nWidth = pic.f->width;
        st.nHeight = pic.f->height;
        st.nStamp = pic.nStampMs;
        st.nType = MOVIXA_T_YV12;
        st.nUser = cb.pDisplayUser;
        st.nReserved = 0;
        cb.pfnDisplay(&st);
    }
}

// The picture nTarget, decoded forward from the decoder's position or from the key picture before
// it. Pictures decoded after a seek are kept (up to 64) for stepping back.
Pic CPort::DecodeTo(uint32_t nTarget)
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
    // A picture kept from an earlier seek is given back without moving the decoder, which makes
    // stepping back within a group quick.
    for (const Pic& c : m_cache) {
        if (c.nNum == nTarget) {
            return c;
        }
    }
    // The decoder only goes forwards, so a target before its place needs a seek in any case, as
    // does an unknown place.
    bool bForward = m_bDecNextKnown && m_nDecNext <= nTarget;
    if (bForward) {
        if (pIndex != nullptr) {
            // A key picture between the decoder's position and the target: seeking is cheaper.
            const int64_t llFrom = m->PtsOfFrame(m_nDecNext, pIndex);
            // With keys at 0, 50 and 100 and the decoder at 30, target 40 is decoded forwards. For
            // target 60 the key at 50 lies between, and starting there takes 11 pictures where
            // going on takes 31. A key exactly at the decoder's place gains nothing and is not
            // counted.
            auto it = std::upper_bound(pIndex->vecKeyPts.begin(), pIndex->vecKeyPts.end(), llFrom);
            bForward = it == pIndex->vecKeyPts.end() || *it > llTargetPts;
        } else {
            // Without an index up to two seconds are decoded forwards, which is 50 pictures at 25
            // a second; beyond that a seek is tried.
            bForward = nTarget - m_nDecNext <= uint32_t(2 * m->m_dFps);
        }
    }
    bool bFill = false;
    int nRetries = 0;
    int64_t llSeekPts = llTargetPts;
    if (!bForward) {
        // All pictures held so far belong to the old position. The cache has to be one unbroken
        // run, so it is started anew from the key picture.
        m_cache.clear();
        m_prefetch.clear();
        m_bPrefetching = false;
        m_pending = Pic();
        m_ahead.clear();
        m->SeekToKeyBefore(llSeekPts, pIndex);
        m_bDecNextKnown = false;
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
        // The container may land on a picture after the target. Two more attempts are made, unless
        // the search is already at the start of the file; after that the picture reached is taken
        // as it is.
        if (bFirstAfterSeek && p.llPts > llTargetPts && nRetries < 2 && llSeekPts > m->m_llStartPts) {
            // Landed after the target: go further back.
            ++nRetries;
            // Back by the overshoot and about one second more. In units of 1 ms at 25 pictures a
            // second, with the target at 10000 and a first picture at 10400, the next search
            // starts from 10000 - 400 - 1000 = 8600.
            llSeekPts -= (p.llPts - llTargetPts) + int64_t(m->m_dFps) * m->m_llFrameDur;
            m->SeekToKeyBefore(llSeekPts, pIndex);
            m_bDecNextKnown = false;
            continue;
        }
        bFirstAfterSeek = false;
        // Only a run that began with a seek fills the cache, and the oldest picture goes when it
        // is full. Pictures decoded by plain playback are not added, so a cache ending at 80 still
        // joins on to picture 81 and is dropped at 82.
        if (bFill) {
            m_cache.push_back(p);
            if (m_cache.size() > kMaxCachedPictures) {
                m_cache.pop_front();
            }
        } else if (!m_cache.empty() && p.nNum > m_cache.back().nNum + 1) {
            m_cache.clear(); // playback moved on
        }
        // Time and number are both tested: when pictures are missing the exact number may not
        // come, and the first one past it is taken.
        if (p.llPts >= llTargetPts || p.nNum >= nTarget) {
            return p;
        }
        last = p;
        {
            // Looked at after each picture, so a stop does not have to wait for a long group to be
            // decoded.
            std::lock_guard<std::mutex> lock(m_mtx);
            if (m_bQuit) {
                return Pic();
            }
        }
    }
}

// The next picture for playing forwards: from the cache if a seek or a step back left it there,
// otherwise from the decoder, otherwise by a seek. Empty at the end of the file. Must be called
// without m_mtx, which it takes itself.
Pic CPort::NextForward(uint32_t nWant)
{
    unsigned nThrowB = 0;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        nThrowB = m_nThrowB;
    }
    // Set for each picture, because DecodeTo and PrefetchStep set the skipping back to 0.
    m_pMedia->SetSkipFrames(int(nThrowB));
    // Whatever was decoded in advance for reverse play is given up once the port goes forwards.
    m_prefetch.clear();
    m_bPrefetching = false;
    for (const Pic& c : m_cache) {
        if (c.nNum == nWant) {
            return c;
        }
    }
    if (m_bDecNextKnown && m_nDecNext <= nWant) {
        for (;;) {
            Pic p = m_pMedia->DecodeNext();
            if (!p) {
                return p;
            }
            m_nDecNext = p.nNum + 1;
            if (!m_cache.empty() && p.nNum > m_cache.back().nNum + 1) {
                m_cache.clear();
            }
            // Not a test for equality: with B pictures skipped the numbers have gaps, and the next
            // one there is will do.
            if (p.nNum >= nWant) {
                return p;
            }
        }
    }
    // Reached when the decoder's place is unknown or already past nWant.
    if (nWant >= TotalFrames()) {
        // Past the last picture of the index: the end.
        return Pic();
    }
    return DecodeTo(nWant);
}

// One pass of the loop does one thing, in this order: quit, take over the index, announce it,
// apply a seek, redraw, sleep when paused or ended, fetch a picture, wait until it is due, show
// it. Whenever m_mtx was let go the loop mostly starts again, because the state may have changed.
// m_pending holds the next picture through such passes, so an interruption does not lose it.
void CPort::WorkerMain()
{
    CMedia* m = m_pMedia.get();
    m->m_pfnDecoded = [](void* pCtx, const Pic& pic) { static_cast<CPort*>(pCtx)->OnDecoded(pic); };
    m->m_pDecodedCtx = this;
    m->m_pfnAudio = [](void* pCtx, const int16_t* p, int n) { static_cast<CPort*>(pCtx)->OnAudio(p, n); };
    m->m_pAudioCtx = this;
    m->m_pfnWatermark = [](void* pCtx, const uint8_t* p17) { static_cast<CPort*>(pCtx)->OnWatermark(p17); };
    m->m_pWatermarkCtx = this;

    using Clock = std::chrono::steady_clock;
    Clock::time_point tBase;
    int64_t llBasePts = 0;
    bool bClock = false;
    // The media gets a plain pointer to the index; this reference keeps the index alive while the
    // worker uses it.
    std::shared_ptr<const FrameIndex> pIndexHeld;

    std::unique_lock<std::mutex> lk(m_mtx);
    {
        // A port that starts from the beginning picks the decoder threads for the current load.
        const int nWant = DesiredThreads();
        // A file is opened before it is counted. The third one therefore asks for 0 threads at its
        // open, while its worker finds a count of 3 and asks for 1. With a picture already shown
        // the threads stay as they are.
        if (m->Threads() != nWant && !m_bShown) {
            lk.unlock();
            if (m->SetThreads(nWant)) {
                // A change of threads resets the decoder, so pictures and position are forgotten
                // and the run goes through a seek to picture 0, unless another target is waiting.
                m_pending = Pic();
                m_cache.clear();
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
    }
    for (;;) {
        if (m_bQuit) {
            break;
        }
        // Until now the numbers were estimates. Each picture at hand gets its exact number from
        // its time stamp, before any further comparison mixes old and new numbers.
        if (m_bIndexDone && m_pIndex && pIndexHeld != m_pIndex) {
            pIndexHeld = m_pIndex;
            m->m_pIndex = pIndexHeld.get();
            for (Pic& c : m_cache) {
                c.nNum = m->FrameNumOf(c.llPts, m->m_pIndex);
            }
            // Worked out with the old numbers, before they are replaced: is the decoder right
            // behind the last picture it gave? That picture is the last one in m_ahead, else
            // m_pending, else the one shown.
            const bool bSequential =
                m_bDecNextKnown && ((!m_ahead.empty() && m_nDecNext == m_ahead.back().nNum + 1) ||
                                    (m_ahead.empty() && m_pending && m_nDecNext == m_pending.nNum + 1) ||
                                    (!m_pending && m_bShown && m_nDecNext == m_lastPic.nNum + 1) ||
                                    (!m_pending && !m_bShown && m_ahead.empty() && m_nDecNext == 0));
            if (m_pending) {
                m_pending.nNum = m->FrameNumOf(m_pending.llPts, m->m_pIndex);
            }
            for (Pic& a : m_ahead) {
                a.nNum = m->FrameNumOf(a.llPts, m->m_pIndex);
            }
            if (m_bShown) {
                m_lastPic.nNum = m->FrameNumOf(m_lastPic.llPts, m->m_pIndex);
                if (!m_bSeekPending) {
                    m_nReportFrame = m_lastPic.nNum;
                }
            }
            if (bSequential && !m_pending && !m_bShown && m_ahead.empty()) {
                // Nothing shown yet: the decoder still holds picture 0.
            } else if (bSequential) {
                // The decoder's place follows the corrected number of that picture: if the index
                // makes it 15 where the estimate said 12, the next one is 16.
                m_nDecNext = (!m_ahead.empty() ? m_ahead.back().nNum : m_pending ? m_pending.nNum : m_lastPic.nNum) + 1;
            } else {
                m_bDecNextKnown = false; // find the position again by time
            }
        }
        // Once per opened file. The flag is set before the lock is let go, so the callback cannot
        // be called twice.
        if (m_bIndexDone && !m_bFileRefFired) {
            m_bFileRefFired = true;
            MOVIXA_FILE_REF_CB pfn = m_cb.pfnFileRef;
            void* pUser = m_cb.pFileRefUser;
            lk.unlock();
            if (pfn != nullptr) {
                pfn(m_nPort, pUser);
            }
            lk.lock();
            continue;
        }
        // Sound is decoded only when it would be heard: normal speed, forwards, not paused, with
        // an output there.
        m->m_bWantAudio = m_bSoundOn && m_pSound && m_nSpeed == 0 && !m_bPaused && !m_bReverse;
        if (m_bSeekPending) {
            // The target is taken and the flag cleared before the lock is let go. A newer seek
            // that arrives during the decoding sets the flag again and is applied in the next
            // pass.
            const uint32_t nTarget = m_nSeekTarget;
            m_bSeekPending = false;
            m_bEnded = false;
            m_bFileEndFired = false;
            lk.unlock();
            Pic p;
            // A short step forward often finds its picture among those decoded in advance.
            // Otherwise these are dropped, as they no longer follow the picture that will be
            // shown.
            if (m_pending && m_pending.nNum == nTarget) {
                p = m_pending;
            } else {
                for (const Pic& a : m_ahead) {
                    if (a.nNum == nTarget) {
                        p = a;
                    }
                }
                if (p) {
                    // The pictures decoded ahead up to the target are passed over.
                    while (!m_ahead.empty() && m_ahead.front().nNum <= nTarget) {
                        m_ahead.pop_front();
                    }
                } else {
                    m_ahead.clear();
                    p = DecodeTo(nTarget);
                }
            }
            m_pending = Pic();
            lk.lock();
            // DecodeTo also comes back empty when a stop breaks it off, so this is asked before
            // the result is looked at.
            if (m_bQuit) {
                break;
            }
            bClock = false;
            if (p) {
                lk.unlock();
                Present(p, true);
                lk.lock();
                // Playing on: the next picture is due one picture after this one was shown, not
                // after the next one has been decoded.
                tBase = Clock::now();
                llBasePts = p.llPts;
                bClock = true;
                m_bClockReset = false;
            } else if (!m_bSeekPending && m_bShown) {
                m_nReportFrame = m_lastPic.nNum; // the target lies beyond the readable part
            }
            continue;
        }
        if (RenderRefreshes(lk)) {
            continue;
        }
        // A paused port without a picture passes by here and shows its first one below. After
        // sleeping the clock base is taken anew, so the time asleep is not caught up. At INT64_MAX
        // the port does not hold its group.
        if ((m_bPaused && m_bShown) || m_bEnded) {
            m_llGroupNextUs = INT64_MAX;
            m_cv.wait(lk);
            bClock = false;
            continue;
        }
        if (m_bClockReset) {
            m_bClockReset = false;
            bClock = false;
        }
        // The waiting picture follows the shown one in the old direction; shown now, it would be a
        // step the wrong way.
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
        if (!m_pending) {
            // Kept in locals, because a call can change the direction while the picture is
            // decoded. m_bPendingReverse then records the direction it was fetched for, and the
            // test above drops it in the next pass.
            const bool bRev = m_bReverse;
            const int nSpeed = m_nSpeed;
            lk.unlock();
            const uint32_t nWant = m_bShown ? m_lastPic.nNum + 1 : 0;
            Pic p = bRev ? NextBackward(nSpeed) : NextForward(nWant);
            lk.lock();
            if (m_bQuit) {
                break;
            }
            if (!p && bRev) {
                if (!m_bSeekPending && m_bReverse) {
                    // At the first picture backwards: pause there (no file end).
                    m_bPaused = true;
                    m_eState = EState::Paused;
                }
                continue;
            }
            m_bPendingReverse = bRev;
            // No picture forwards is the end of the file. The callback fires once until a seek or
            // a new start clears the flag, and the worker then sleeps with the last picture on the
            // screen.
            if (!p) {
                if (m_bSeekPending) {
                    continue;
                }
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
                continue;
            }
            m_pending = p;
        }
        // m_nSpeed 2 gives 4 and plays four times as fast; -1 gives 0.5 and half as fast.
        const double dFactor = std::ldexp(1.0, m_nSpeed);
        const Clock::time_point tNow = Clock::now();
        bool bRebase = false;
        if (!bClock) {
            tBase = tNow;
            // The base is the picture on the screen, taken to have been shown now. After a pause
            // or a change of speed the next one comes one full interval later, not at once.
            llBasePts = m_bShown ? m_lastPic.llPts : m_pending.llPts;
            bClock = true;
            bRebase = !m_bShown; // the first picture: time the next ones from when it was shown
        }
        // Makes the distance positive in the direction of play. Backwards from 2000 to 1960 in
        // units of 1 ms gives 40 ms, and at double speed the picture is due after 20 ms.
        const int64_t llDir = m_bPendingReverse ? -1 : 1;
        double dSec = double(llDir * (m_pending.llPts - llBasePts)) * av_q2d(m->m_tb) / dFactor;
        const double dGap = m_bShown ? double(llDir * (m_pending.llPts - m_lastPic.llPts)) * av_q2d(m->m_tb) : 0.0;
        // dSec has the speed in it and dGap has not, so the limit of 5 s is recorded time and the
        // same at each speed.
        if (dSec < 0 || dGap < 0 || dGap > 5.0) {
            // A time stamp jump: show it one picture after the last.
            tBase = tNow;
            llBasePts = m_pending.llPts;
            dSec = 1.0 / (m->m_dFps * dFactor);
        }
        const Clock::time_point tDue =
            tBase + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dSec));
        if (m_bPaused) {
            // Paused before the first picture: show it now and hold it.
            Pic p = m_pending;
            m_pending = Pic();
            lk.unlock();
            Present(p, true);
            lk.lock();
            continue;
        }
        // Pictures that take long to decode are evened out by those decoded in advance. Up to
        // three wait behind m_pending, and the 2 ms kept free before the due time leave room to
        // show it.
        if (!m_bPendingReverse) {
            // Forwards: the time until the next picture decodes the ones after it.
            while (m_ahead.size() < 3 && Clock::now() + std::chrono::milliseconds(2) < tDue && !m_bQuit &&
                   !m_bSeekPending && !m_bPaused && !m_bClockReset && !m_abRefresh[0] && !m_abRefresh[1]) {
                // Counts on from the last picture decoded in advance, so the queue stays in order.
                // The conditions are looked at again for each picture, since calls can change them
                // while the lock is open.
                const uint32_t nNext = (m_ahead.empty() ? m_pending.nNum : m_ahead.back().nNum) + 1;
                lk.unlock();
                Pic q = NextForward(nNext);
                lk.lock();
                if (!q) {
                    break; // the end: nothing more to decode ahead
                }
                m_ahead.push_back(q);
            }
        } else {
            // Backwards: the time until the next picture decodes the group before this one.
            while (Clock::now() < tDue && !m_bQuit && !m_bSeekPending && !m_bPaused && !m_bClockReset &&
                   !m_abRefresh[0] && !m_abRefresh[1]) {
                lk.unlock();
                const bool bMore = PrefetchStep();
                lk.lock();
                if (!bMore) {
                    break;
                }
            }
        }
        // True means that something else has to be done first; the picture stays in m_pending and
        // the loop decides afresh. False means that the time is up and the picture is to be shown.
        const bool bWake = m_cv.wait_until(lk, tDue, [this] {
            return m_bQuit || m_bSeekPending || m_bPaused || m_abRefresh[0] || m_abRefresh[1] ||
                   m_bClockReset || (m_bIndexDone && !m_bFileRefFired);
        });
        if (bWake) {
            continue;
        }
        if (m_bInGroup && m->m_llCreationUs < 0) {
            m_llGroupNextUs = INT64_MAX; // no recorded time: it cannot be paced and holds nobody
        } else if (m_bInGroup) {
            // In the group a picture waits until the group's clock (its slowest member) is there.
            const int64_t llNextUs = m->m_llCreationUs + int64_t(m_pending.nStampMs) * 1000;
            // Stored before GroupAllows is asked, because that function takes the minimum over all
            // members, this one included.
            m_llGroupNextUs = llNextUs;
            lk.unlock();
            const bool bAllowed = GroupAllows(llNextUs);
            lk.lock();
            if (!bAllowed) {
                // The other members do not notify this port's m_cv when they move on, so the
                // group's clock is asked again after 5 ms at most.
                m_cv.wait_for(lk, std::chrono::milliseconds(5));
                bClock = false;
                continue;
            }
        }
        Pic p = m_pending;
        m_pending = Pic();
        lk.unlock();
        Present(p, true);
        lk.lock();
        // Drawing the first picture can take a while. Counting from after it keeps the second one
        // from being due too early.
        if (bRebase) {
            tBase = Clock::now();
            llBasePts = p.llPts;
        }
    }
    // Read while the lock is still held; StartWorkerLocked clears the flag for the next run only
    // after it has joined this one.
    const bool bSelf = m_bSelfStop;
    m_llGroupNextUs = INT64_MAX;
    lk.unlock();
    // The media stays open after the worker ends, so the hooks are taken off and skipping and
    // sound are set back for whoever uses it next.
    m->m_pfnDecoded = nullptr;
    m->m_pfnAudio = nullptr;
    m->m_pfnWatermark = nullptr;
    m->SetSkipFrames(0);
    m->m_bWantAudio = false;
    if (bSelf) {
        // Nobody ran StopLocked for this end, so the worker clears the same state itself. The
        // sinks are declared before the lock and are released after it.
        std::shared_ptr<CRenderSink> apSink[2];
        std::lock_guard<std::mutex> lock(m_mtx);
        apSink[0].swap(m_apSink[0]);
        apSink[1].swap(m_apSink[1]);
        m_lastPic = Pic();
        m_bShown = false;
        m_nReportFrame = 0xFFFFFFFFu;
        m_pending = Pic();
        m_ahead.clear();
        m_cache.clear();
        m_bDecNextKnown = false;
    }
}

} // namespace Dravix
