// One port of the engine: the state of one player and its threads.
//
// Two locks, always taken in this order:
//  - the lifecycle lock (m_mtxLifecycle) serialises what starts and ends threads and media: open,
//    close, play from rest, stop, free. Functions named ...UnderLifecycle need it held.
//  - the state lock (m_mtxState) guards the fields shared with the worker, taken briefly by every
//    call and by the worker between its steps; never held while decoding or calling back.
//    Functions named ...UnderState need it held.
// The files split the class by role: PortApi (state machine, queries), PortWorker (the worker
// loop's steps), PortNavigation (seek, step, reverse window), PortPresent (regions, drawing,
// callbacks), PortSync (synchronisation group), PortStream (stream mode), PortSettings (picture
// settings), Picture (snapshots beside the BMP/JPEG code).
#pragma once

#include "Dravix.h"
#include "Adjust.h"
#include "Media.h"
#include "PictureSettings.h"
#include "PictureWindow.h"
#include "PlayClock.h"
#include "Stream.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SwsContext;

namespace Dravix {

class CRenderSink;
class CSoundOut;
class CSyncGroup;

void SetError(int nPort, unsigned int nError);

struct Callbacks
{
    MOVIXA_DISPLAY_CB pfnDisplay = nullptr;
    void* pDisplayUser = nullptr;
    MOVIXA_DRAW_CB apfnDraw[2] = {nullptr, nullptr};
    void* apDrawUser[2] = {nullptr, nullptr};
    MOVIXA_DEC_CB pfnDec = nullptr;
    void* pDecUser = nullptr;
    MOVIXA_FILE_END_CB pfnFileEnd = nullptr;
    void* pFileEndUser = nullptr;
    MOVIXA_FILE_REF_CB pfnFileRef = nullptr;
    void* pFileRefUser = nullptr;
    MOVIXA_WATERMARK_CB pfnWatermark = nullptr;
    void* pWatermarkUser = nullptr;
    MOVIXA_ENC_CHANGE_CB pfnEncChange = nullptr;
    void* pEncChangeUser = nullptr;
    MOVIXA_IVS_DRAW_CB pfnIvsDraw = nullptr;
    void* pIvsDrawUser = nullptr;
};

enum class EState { Idle, Opened, Playing, Paused, Stopped };

// What the ports share: the synchronisation group and how many files are open (for the decoder
// threads each gets).
struct PortsShared
{
    CSyncGroup* pGroup = nullptr;
    std::atomic<int> nOpenFiles{0};
    std::atomic<size_t> nWindowBytes{0}; // decoded pictures kept for stepping back, all ports
};

class CPort
{
public:
    CPort(int nPort, PortsShared& shared) : m_nPort(nPort), m_shared(shared) {}
    ~CPort();

    // Lifecycle (take the lifecycle lock).
    bool Acquire();
    bool Free();
    bool OpenFile(const char* pszPath);
    bool CloseFile();
    bool Play(void* pWnd);
    bool Stop();
    bool Pause(bool bPause);
    bool SetStreamOpenMode(unsigned nMode);
    bool SetSecretKey(int nType, const char* pKey, int nBits);
    bool OpenStream(int nProtocol, const MOVIXA_STREAM_HEAD_INFO* pHead, unsigned nBufPoolSize);
    bool InputData(const char* pBuf, unsigned nSize);
    bool CloseStream();
    bool ReversePlay();
    bool SetSyncGroup(int nGroup);

    // Control (any thread, also from callbacks).
    bool Speed(int nDelta);
    bool Step(int nDir);
    bool SeekFrame(uint32_t nFrame);
    bool SeekMs(uint32_t nMs);
    bool Refresh(int nRegion);
    bool SetDisplayRegion(unsigned nRegion, const MOVIXA_RECT* pRect, void* pWnd, bool bEnable);

    // Queries.
    bool InUse();
    uint32_t FileTimeSec();
    uint32_t TotalFrames();
    uint32_t PlayedTimeSec();
    uint32_t CurrentFrame();
    bool SystemTime(MOVIXA_SYSTEM_TIME* pTime);
    bool PictureSize(int* pW, int* pH);
    bool Snapshot(bool bJpeg, unsigned char* pBuf, unsigned nBufSize, unsigned* pWritten);

    // Sound.
    bool SoundShare(bool bOn);
    bool SetVolume(unsigned short nVolume);
    bool SetWaveGain(int nGain);

    // Picture settings.
    bool SetColor(unsigned nRegion, const ColorSet& c);
    bool GetColor(unsigned nRegion, ColorSet* pColor);
    bool SetRotate(unsigned nRegion, int nAngle);
    bool SetThrowB(unsigned nNum);
    bool SetMotionFlow(unsigned nMode);
    bool SetPrivateData(int nType, int bOn);
    bool SetVieModu(int nFlags, int bEnable);
    bool SetVieRegion(int nRegion, const MOVIXA_RECT* pRect);
    bool SetViePara(const MOVIXA_VIE_PARA_CONFIG* pPara);
    bool SetVieDynamic(int nIndex, int nValue);
    bool KeyFramePos(unsigned nValue, unsigned nType, bool bNext);

    // Registrations.
    template <typename F>
    bool Register(F fn)
    {
        std::lock_guard<std::mutex> lock(m_mtxState);
        if (!CheckUnderState(ENeed::Port)) {
            return false;
        }
        fn(m_cb);
        return true;
    }
    bool SetSkipErrorData(int bSkip);

    int m_nPort;

private:
    // ---- state machine (PortApi.cpp) ----
    // What a call needs of the port; each level includes the ones before it.
    enum class ENeed { Port, Open, File };
    // False, with the error set, unless the port is taken (else MOVIXA_ERR_PORT), has something
    // open (else MOVIXA_ERR_ORDER) and that is a file, not a live stream (else
    // MOVIXA_ERR_NOT_SUPPORT), as far as eNeed asks.
    bool CheckUnderState(ENeed eNeed);
    // The error of a call that finds nothing open: MOVIXA_ERR_ORDER on a taken port,
    // MOVIXA_ERR_PORT on a free one.
    void SetNothingOpenErrorUnderState();
    bool OnWorkerThread() const;
    // True, with MOVIXA_ERR_ORDER set, on this port's own worker (from a callback): the call would
    // have to wait for, or restart, the thread it runs on.
    bool RefusedOnWorkerThread();
    // Takes the state lock: false, with the error set, unless the port is taken (MOVIXA_ERR_PORT)
    // and set to live stream mode (MOVIXA_ERR_ORDER).
    bool CheckStreamPort();
    void CloseUnderLifecycle();
    void StopUnderLifecycle();
    // Starts the worker, paused or playing; from the start when bFromStart and no seek is pending.
    void StartWorkerUnderLifecycle(bool bPaused, bool bFromStart);
    // Called with lk holding the state lock, not on the worker thread: takes the lifecycle lock
    // (the state lock let go first, for the order), starts an opened or stopped port; returns with
    // lk unlocked.
    void StartFromRest(std::unique_lock<std::mutex>& lk, bool bPaused);
    void JoinWorker();
    int DesiredThreads() const;
    uint32_t TotalUnderState() const;
    int64_t DurationUsUnderState() const;
    int64_t MsOfFrameUnderState(uint32_t nFrame) const;
    // Stores a setting that validator bValid allowed; redraws region nRedraw (-1 none) when a
    // picture is shown.
    template <typename F>
    bool ChangeSettings(bool bValid, int nRedraw, F fnChange);

    // ---- worker loop (PortWorker.cpp), one named step each ----
    void WorkerMain();
    void AttachMediaHooks();
    void DetachMediaHooks(std::unique_lock<std::mutex>& lk);
    void PickDecoderThreads(std::unique_lock<std::mutex>& lk);
    void AdoptNewIndex();
    bool FireFileRefOnce(std::unique_lock<std::mutex>& lk);
    bool ServePendingSeek(std::unique_lock<std::mutex>& lk);
    bool WaitWhilePausedOrEnded(std::unique_lock<std::mutex>& lk);
    bool TakeNextPicture(std::unique_lock<std::mutex>& lk);
    bool WaitUntilDue(std::unique_lock<std::mutex>& lk);
    void PresentPending(std::unique_lock<std::mutex>& lk);
    void FireFileEndOnce(std::unique_lock<std::mutex>& lk);
    // While waiting for a picture: decodes the ones after it (forwards) or the part of the
    // reverse window before it (backwards) until tDue or until something asks for attention.
    void UseTimeUntil(std::unique_lock<std::mutex>& lk, CPlayClock::Clock::time_point tDue);
    bool SomethingAskedUnderState() const;

    // ---- frame navigation (PortNavigation.cpp), worker thread ----
    bool RequestSeek(std::unique_lock<std::mutex>& lk, uint32_t nTarget, bool bPause);
    // The picture nTarget, decoded forward from the decoder's position or from the key picture
    // before it; pictures decoded after a seek are kept for stepping back, within the window's
    // bytes, the size they are shown when bShownSize (playing backwards).
    Pic DecodeTo(uint32_t nTarget, bool bShownSize = false);
    // Whether the window is over its bytes: this port's, or all ports' together.
    bool WindowOverBudget() const;
    // After a picture joined grown: packs or lets go of pictures until the windows fit their bytes.
    void FitWindows(CPictureWindow& grown);
    // Whether pic would take the pictures not packed beyond what they may hold.
    bool RawOverAllowance(const Pic& pic) const;
    // The picture as it is kept for playing backwards: at the size the regions show it, when
    // that is smaller and nothing needs the decoded size (display callback, zoomed region).
    Pic ShownSize(const Pic& pic);
    // Paused on a picture kept at the size shown: the decoded one takes its place (snapshots).
    bool RestoreDecodedSize(std::unique_lock<std::mutex>& lk);
    Pic NextForward(uint32_t nWant);
    Pic NextBackward(int nSpeed);
    bool PrefetchStep(int nSpeed);
    Pic TakeAheadFor(uint32_t nTarget);

    // ---- presentation (PortPresent.cpp) ----
    std::shared_ptr<CRenderSink> MakeSink(void* pWnd, int nRegion);
    void Present(const Pic& pic, bool bNew);
    void Render(const Pic& pic, int nRegion, const Callbacks& cb);
    // Redraws the regions asked for from the picture shown, the state lock let go meanwhile.
    // False when none was asked for.
    bool RenderRefreshes(std::unique_lock<std::mutex>& lk);
    void OnDecoded(const Pic& pic);
    void OnAudio(const int16_t* pSamples, int nFrames);
    void OnWatermark(const uint8_t* p17);

    // ---- synchronisation group (PortSync.cpp) ----
    // Whether the group lets the pending picture be shown now; publishes its recorded time.
    bool GroupAllowsPendingUnderState(std::unique_lock<std::mutex>& lk);
    // Publishes the recorded time of the pending picture to the group.
    void PublishPendingUnderState();
    void LeaveGroup();

    // ---- stream mode (PortStream.cpp) ----
    void WorkerStreamMain();

    std::mutex m_mtxLifecycle;
    std::mutex m_mtxState;
    std::condition_variable m_cv;
    PortsShared& m_shared;

    // Under the state lock.
    bool m_bInUse = false;
    unsigned m_nStreamMode = STREAME_FILE;
    bool m_bHasKey = false;
    uint8_t m_aKey[16] = {0};
    int m_nSkipErrorData = 0;
    Callbacks m_cb;
    EState m_eState = EState::Idle;
    bool m_bQuit = false;
    bool m_bPaused = false;
    int m_nSpeed = 0;
    bool m_bClockReset = false;
    bool m_bSeekPending = false;
    uint32_t m_nSeekTarget = 0;
    bool m_abRefresh[2] = {false, false};
    bool m_bEnded = false;
    bool m_bFileEndFired = false;
    bool m_bIndexDone = false;
    bool m_bFileRefFired = false;
    std::shared_ptr<const FrameIndex> m_pIndex;
    Pic m_lastPic;                   // the picture shown
    bool m_bShown = false;
    std::shared_ptr<CRenderSink> m_apSink[2];
    bool m_bRegion0Rect = false;
    MOVIXA_RECT m_rcRegion0{0, 0, 0, 0};
    bool m_bSoundOn = false;
    std::shared_ptr<CSoundOut> m_pSound;
    unsigned m_nVolume = 65535;
    int m_nWaveGain = 0;
    double m_dFpsInfo = 25.0;
    bool m_bReverse = false;
    bool m_bInGroup = false;
    std::atomic<int64_t> m_llGroupNextUs{INT64_MAX}; // published to the group, see CSyncGroup
    std::shared_ptr<CStreamDecoder> m_pStream;
    std::deque<std::vector<uint8_t>> m_dqStream;
    size_t m_nStreamBytes = 0;
    size_t m_nStreamBufMax = 0;
    PictureSettings m_settings;

    // Facts of the open file (fixed while open).
    std::unique_ptr<CMedia> m_pMedia;
    std::string m_strPath;

    std::thread m_thWorker;
    std::atomic<std::thread::id> m_idWorkerAtomic{std::thread::id()};
    bool m_bSelfStop = false;        // Stop was called from a callback of this port
    uint32_t m_nReportFrame = 0xFFFFFFFFu; // what the queries report: shown, or the seek target
    std::thread m_thIndex;
    std::atomic<bool> m_bAbort{false};      // ends the worker's reads at once
    std::atomic<bool> m_bIndexAbort{false};

    // Worker-only (and the lifecycle calls while no worker runs).
    CPlayClock m_clock;
    std::shared_ptr<const FrameIndex> m_pIndexHeld; // the index the media numbers by
    CPictureWindow m_cache{&m_shared.nWindowBytes};    // decoded after a seek, for stepping back and reverse play
    CPictureWindow m_prefetch{&m_shared.nWindowBytes}; // backwards: the part before m_cache, decoded while waiting
    SwsContext* m_pSwsKeep = nullptr; // makes the pictures kept for playing backwards the size they are shown
    bool m_bPrefetching = false;
    double m_dDecodeMsPerPicture = 20.0; // measured while decoding the part before the window
    uint32_t m_nPrefetchUntil = 0;   // the cache's first picture: where the part before ends
    SwsContext* m_apSws[2] = {nullptr, nullptr};
    SwsContext* m_apSwsYuv[2] = {nullptr, nullptr};
    FramePtr m_apTmp[2];
    std::vector<uint8_t> m_vecI420;
    std::vector<uint8_t> m_vecDecI420;
    std::vector<int16_t> m_vecGain;
    uint32_t m_nDecNext = 0;         // number of the picture the decoder gives next
    bool m_bDecNextKnown = false;
    Pic m_pending;                   // decoded ahead, not shown yet
    bool m_bPendingReverse = false;
    bool m_bRebaseAfterFirst = false; // the first picture: time the next ones from when it was shown
    std::deque<Pic> m_ahead;         // playing forwards: up to 3 pictures after m_pending, decoded
                                     // while waiting, so one slow picture does not make it late
};

CPort* PortAt(int nPort);

} // namespace Dravix
