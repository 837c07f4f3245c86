// The decoding side of one open recording: demuxer, decoders, timestamps and the frame index.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "JumpBridge.h"

extern "C" {
#include <libavutil/rational.h>
}

struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct SwrContext;

namespace Dravix {

using FramePtr = std::shared_ptr<AVFrame>;
FramePtr NewFrame();
FramePtr RefFrame(const AVFrame* pSrc);

// A decoded picture with its time stamp (stream time base) and 0-based number.
struct Pic
{
    FramePtr f;
    int64_t llPts = 0;
    uint32_t nNum = 0;
    int nStampMs = 0;       // milliseconds from the start of the file or stream
    int64_t llRecvUs = -1;  // live pictures: when the packet arrived (microseconds since 1970)
    bool bShownSize = false; // scaled to the size it is shown, not the decoded size
    explicit operator bool() const { return bool(f); }
};

// Every picture of the file, built by a pass over the packets without decoding.
struct FrameIndex
{
    std::vector<int64_t> vecPts;    // presentation order, ascending
    std::vector<int64_t> vecKeyPts; // key pictures, ascending
    std::vector<int64_t> vecKeyDts;
    std::vector<int64_t> vecKeyPos;
    std::vector<JumpAt> vecJumps;   // time-stamp jumps bridged (transport and program streams)
    bool bBridged = false;          // some were: the container's duration is no length
};

struct OpenResult
{
    int nError = 0;          // MOVIXA_ERR_* when the open failed
    std::string strDetail;   // for the log line
};

// Finds the suite's watermark in one H.264/H.265 packet (length-prefixed when the configuration
// record says so, else Annex B). True with the 17 bytes in p17.
bool FindWatermark(int nCodecId, const uint8_t* pExtra, int nExtraSize, const uint8_t* p, size_t n,
                   uint8_t* p17);

class CMedia
{
public:
    ~CMedia();

    // Opens the file, picks the video (and audio) stream, opens the decoders with nThreads
    // (0 = automatic) and decodes the first picture, keeping it as the next one to show.
    static std::unique_ptr<CMedia> Open(const std::string& strUtf8Path, const uint8_t* pKey,
                                        int nThreads, const std::atomic<bool>* pAbort,
                                        OpenResult* pResult);
    // Builds the frame index on a context of its own. False when aborted.
    bool BuildIndex(const std::atomic<bool>* pAbort, FrameIndex* pIndex) const;

    // The next decoded picture in presentation order; an empty Pic at the end of the readable data.
    // Audio packets met on the way go to fnAudio when it is set.
    Pic DecodeNext();
    // Repositions the demuxer at the key picture at or before llTargetPts and flushes the decoders.
    bool SeekToKeyBefore(int64_t llTargetPts, const FrameIndex* pIndex);
    bool SetThreads(int nThreads);
    int Threads() const { return m_nThreads; }

    uint32_t FrameNumOf(int64_t llPts, const FrameIndex* pIndex) const;
    int64_t PtsOfFrame(uint32_t nNum, const FrameIndex* pIndex) const;
    int64_t MsOfPts(int64_t llPts) const;

    // Fixed facts of the file.
    AVRational m_tb{1, 1};
    double m_dFps = 25.0;
    int64_t m_llFrameDur = 1;     // one picture in m_tb
    int64_t m_llStartPts = 0;     // the first picture's time stamp
    int64_t m_llDurationUs = 0;
    uint32_t m_nEstimatedFrames = 1;
    int64_t m_llCreationUs = -1;
    int m_nWidth = 0, m_nHeight = 0;
    int m_nVideo = -1, m_nAudio = -1;
    bool m_bByteSeek = false;
    // Containers whose packets lack reliable presentation times (AVI, MPEG-PS, raw streams):
    // pictures are numbered by counting them in presentation order from a key picture, and
    // their times are number x picture duration.
    bool m_bCountMode = false;
    bool m_bMovFamily = false;
    bool m_bBridgeJumps = false;  // transport and program streams: time-stamp jumps are bridged
    std::string m_strPath;

    Pic m_first;                  // the first picture, decoded at open

    // Audio: decoded packets resampled to 48 kHz stereo S16 are handed to this.
    void (*m_pfnAudio)(void* pCtx, const int16_t* pSamples, int nFrames) = nullptr;
    void* m_pAudioCtx = nullptr;
    bool m_bWantAudio = false;
    // Decode callback hook: every decoded picture.
    void (*m_pfnDecoded)(void* pCtx, const Pic& pic) = nullptr;
    void* m_pDecodedCtx = nullptr;
    const FrameIndex* m_pIndex = nullptr; // set by the owner once the index is complete
    // Watermark hook: the 17 bytes of a watermark SEI of a decoded picture.
    void (*m_pfnWatermark)(void* pCtx, const uint8_t* p17) = nullptr;
    void* m_pWatermarkCtx = nullptr;
    // 0 decode every picture, 1 skip non-reference B pictures, 2 skip all B pictures. Ignored where
    // pictures are numbered by counting (a skipped picture would shift the numbers).
    void SetSkipFrames(int nMode);

private:
    CMedia() = default;
    bool OpenVideoDecoder(int nThreads);
    void DecodeAudio(AVPacket* pPkt);


    AVFormatContext* m_pFmt = nullptr;
    AVCodecContext* m_pVdec = nullptr;
    AVCodecContext* m_pAdec = nullptr;
    SwrContext* m_pSwr = nullptr;
    AVPacket* m_pPkt = nullptr;
    AVFrame* m_pAudioFrame = nullptr;
    std::vector<int16_t> m_vecAudio;
    bool m_bInputEof = false;
    bool m_bDecoderDrained = false;
    int64_t m_llLastPts = INT64_MIN;
    uint32_t m_nCountNext = 0;
    int m_nThreads = 0;
    CJumpBridge m_bridge{1, 1};
    std::vector<JumpAt> m_vecLearnedJumps; // met before the index has them all
    void BridgeJump(AVPacket* pPkt);
    const std::atomic<bool>* m_pAbort = nullptr;
};

} // namespace Dravix
