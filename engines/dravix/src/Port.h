// One port of the engine: the state of one player and its threads.
#pragma once

#include "Dravix.h"
#include "Adjust.h"
#include "Media.h"
#include "Stream.h"

#include <atomic>
#include <chrono>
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

class CPort
{
public:
    explicit CPort(int nPort) : m_nPort(nPort) {}
    ~CPort();

    // Lifecycle (serialised by m_mtxApi).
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
        std::lock_guard<std::mutex> lock(m_mtx);
        if (!CheckLocked(ENeed::Port)) {
            return false;
        }
        fn(m_cb);
        return true;
    }
    bool SetSkipErrorData(int bSkip);

    int m_nPort;

private:
    // What a call needs of the port; each level includes the ones before it.
    enum class ENeed { Port, Open, File };
    // With m_mtx held: false, with the error set, unless the port is taken (else MOVIXA_ERR_PORT),
    // has something open (else MOVIXA_ERR_ORDER) and that is a file, not a live stream (else
    // MOVIXA_ERR_NOT_SUPPORT), as far as eNeed asks.
    bool CheckLocked(ENeed eNeed);
    // With m_mtx held: the error of a call that finds nothing open: MOVIXA_ERR_ORDER on a taken
    // port, MOVIXA_ERR_PORT on a free one.
    void SetNothingOpenErrorLocked();
    bool OnWorkerThread() const;
    void CloseLocked();              // with m_mtxApi held
    void StopLocked();               // with m_mtxApi held
    void StartWorkerLocked(bool bPaused, bool bFromStart); // with both locks... see cpp
    void JoinWorker();
    std::shared_ptr<CRenderSink> MakeSink(void* pWnd, int nRegion);
    void StartFromRest(std::unique_lock<std::mutex>& lk, bool bPaused);
    bool RequestSeek(std::unique_lock<std::mutex>& lk, uint32_t nTarget, bool bPause);
    Pic DecodeTo(uint32_t nTarget);
    Pic NextBackward(int nSpeed);
    bool PrefetchStep();
    bool GroupAllows(int64_t llNextUs);
    int DesiredThreads() const;

    // Worker thread.
    void WorkerMain();
    void WorkerStreamMain();
    bool DoSeek(uint32_t nTarget);
    void Present(const Pic& pic, bool bNew);
    void Render(const Pic& pic, int nRegion, const Callbacks& cb);
    // With lk holding m_mtx: redraws the regions asked for from the picture shown, m_mtx let go
    // meanwhile. False when none was asked for.
    bool RenderRefreshes(std::unique_lock<std::mutex>& lk);
    Pic NextForward(uint32_t nWant);
    void OnDecoded(const Pic& pic);
    void OnAudio(const int16_t* pSamples, int nFrames);
    uint32_t TotalLocked() const;
    int64_t MsOfFrameLocked(uint32_t nFrame) const;

    std::mutex m_mtxApi;
    std::mutex m_mtx;
    std::condition_variable m_cv;

    // Under m_mtx.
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
    std::atomic<int64_t> m_llGroupNextUs{INT64_MAX}; // recorded time of the next picture, or none
    std::shared_ptr<CStreamDecoder> m_pStream;
    std::deque<std::vector<uint8_t>> m_dqStream;
    size_t m_nStreamBytes = 0;
    size_t m_nStreamBufMax = 0;
    ColorSet m_aColor[2];
    int m_anRotate[2] = {-1, -1};
    unsigned m_nThrowB = 0;
    unsigned m_nMotionFlow = 0;
    int m_nPrivateMask = 7;
    int m_nVieFlags = 0;
    bool m_bVieEnable = false;
    MOVIXA_VIE_PARA_CONFIG m_stVie{};
    void ResetPictureSettingsLocked();

    // Facts of the open file (under m_mtx, fixed while open).
    std::unique_ptr<CMedia> m_pMedia;
    std::string m_strPath;

    std::thread m_thWorker;
    std::atomic<std::thread::id> m_idWorkerAtomic{std::thread::id()};
    bool m_bSelfStop = false;        // Stop was called from a callback of this port
    uint32_t m_nReportFrame = 0xFFFFFFFFu; // what the queries report: shown, or the seek target
    std::thread m_thIndex;
    std::atomic<bool> m_bAbort{false};      // ends the worker's reads at once
    std::atomic<bool> m_bIndexAbort{false};

    // Worker-only.
    std::deque<Pic> m_cache;         // pictures of one group, for stepping back
    std::deque<Pic> m_prefetch;      // playing backwards: the group before, decoded while waiting
    bool m_bPrefetching = false;
    uint32_t m_nPrefetchUntil = 0;   // the cache's first picture: where the group before ends
    SwsContext* m_apSws[2] = {nullptr, nullptr};
    SwsContext* m_apSwsYuv[2] = {nullptr, nullptr};
    FramePtr m_apTmp[2];
    void OnWatermark(const uint8_t* p17);
    std::vector<uint8_t> m_vecI420;
    std::vector<uint8_t> m_vecDecI420;
    std::vector<int16_t> m_vecGain;
    uint32_t m_nDecNext = 0;         // number of the picture the decoder gives next
    bool m_bDecNextKnown = false;
    Pic m_pending;                   // decoded ahead, not shown yet
    bool m_bPendingReverse = false;
    std::deque<Pic> m_ahead;         // playing forwards: up to 3 pictures after m_pending, decoded
                                     // while waiting, so one slow picture does not make it late
};

CPort* PortAt(int nPort);

} // namespace Dravix
