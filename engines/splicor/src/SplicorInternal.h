// Inner parts of the clip and merge engine shared by its source files.
#pragma once

#include "Splicor.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
}

namespace Splicor {

const uint32_t kHandleMagic = 0x53504c43; // "SPLC"

struct MergeItem
{
    std::string strPath; // UTF-8
    unsigned int nLengthMs = 0;
};

struct Handle
{
    uint32_t nMagic = kHandleMagic;
    std::atomic<bool> bRunning{false};
    std::atomic<bool> bStop{false};
    std::atomic<int> nPercent{0};
    // Guards only the list, which the owner's thread edits and a starting merge copies.
    std::mutex listMutex;
    std::vector<MergeItem> listItems;
};

Handle* ToHandle(SPLICOR_HANDLE hHandle);

// A creation time (us since 1970, UTC) as MP4 metadata writes it: "2026-05-17T08:00:03.000000Z".
std::string CreationTimeText(long long llUs);

// Marks the handle busy for one job; false when a job already runs.
bool BeginJob(Handle* pHandle);
void EndJob(Handle* pHandle);
// Raises the percent (it never goes down within a job); capped at 99 until the file is complete.
void RaisePercent(Handle* pHandle, double dPercent);

// One opened input recording.
struct Input
{
    std::string strPath;
    struct stat stFile {};
    AVFormatContext* pCtx = nullptr;
    int nVideo = -1;
    int nAudio = -1;
    int64_t llDurationUs = 0; // 0 when unknown
    long long llCreationUs = -1; // the container's creation time (us since 1970, UTC), -1 for none
    ~Input();
};

// ---- what a stream is (StreamForm.cpp) -----------------------------------------------------------

// Whether H.264/H.265 set-up bytes are Annex B (as a TS or PS carries them) rather than avcC/hvcC.
bool IsAnnexBSetup(const AVCodecParameters* pPar);
// The parameter sets (sorted, without duplicates) of H.264/H.265 set-up bytes in either form.
std::vector<std::string> ParameterSets(const AVCodecParameters* pPar);
// Whether two inputs' video can share one track without re-encoding: codec, size, chroma format,
// profile and level where known, and the parameter sets themselves.
bool SameVideoStream(const AVCodecParameters* a, const AVCodecParameters* b);
// Whether two inputs carry the same kind of sound: codec, rate, channels, profile where known.
bool SameAudioStream(const AVCodecParameters* a, const AVCodecParameters* b);

// Brings one input's packets into the form the output takes: avcC/hvcC video into Annex B when the
// output's video is set up from Annex B (the MP4 muxer then writes every picture in MP4 form), and
// ADTS sound into raw AAC with its configuration.
class CPacketForm
{
public:
    CPacketForm() = default;
    ~CPacketForm();
    CPacketForm(const CPacketForm&) = delete;
    CPacketForm& operator=(const CPacketForm&) = delete;

    int Open(const AVStream* pVideo, bool bToAnnexB, const AVStream* pAudio);
    // 0 with the packet converted in place, 1 when it gave nothing out, else a SPLICOR_ERR_*.
    int Video(AVPacket* pPkt);
    int Audio(AVPacket* pPkt);

private:
    static int OpenBsf(const char* pszName, const AVStream* pSt, AVBSFContext** ppBsf);
    static int Filter(AVBSFContext* pBsf, AVPacket* pPkt);

    AVBSFContext* m_pVideoBsf = nullptr;
    AVBSFContext* m_pAudioBsf = nullptr;
    const AVStream* m_pAudio = nullptr;
};

// Opens an input for a job: refuses a missing file, one that is not a recording, one without
// video. The handle's stop flag interrupts FFmpeg's reads.
int OpenInput(Handle* pHandle, const std::string& strPath, Input* pInput);

// Whether the destination names the same file as pInput (same device and inode).
bool IsSameFile(const std::string& strDst, const Input& input);

// Whether a packet read from an MP4 was cut off by the end of the file (a truncated recording):
// it ends at the file's end and is shorter than the sample table says.
bool IsCutOffByFileEnd(const Input& input, const AVPacket* pPkt);

// How the output carries sound.
enum AudioMode
{
    AUDIO_NONE,
    AUDIO_COPY,
    AUDIO_TO_AAC
};

// Copy when MP4 holds the sound as it is, else convert to AAC when it can be decoded.
AudioMode AudioModeFor(const AVCodecParameters* pPar);

// Writes the output under a temporary name beside the destination and renames it at the end.
class COutput
{
public:
    COutput(Handle* pHandle, const char* pszFunc);
    ~COutput();

    // Before Open: the output's creation time (us since 1970, UTC); -1 (the default) writes none.
    void SetCreationTime(long long llUs) { m_llCreationUs = llUs; }
    // MP4 only, before Finish: how long the video is shown (in the output's video time base).
    // Pictures kept only as references after the end are then not shown.
    void SetVideoShownLength(int64_t llTicks) { m_llShownTicks = llTicks; }

    // pszFormat: "mp4" or "h264". pAudio may be null (no sound). Returns 0 or a SPLICOR_ERR_*.
    int Open(const std::string& strDst, const char* pszFormat, const AVStream* pVideo,
             const AVStream* pAudio, AudioMode eAudio);

    AVRational VideoTimeBase() const;
    AVRational AudioTimeBase() const;

    // pPkt's timestamps are already in the output's time bases. Returns 0 or a SPLICOR_ERR_*.
    int WriteVideo(AVPacket* pPkt);
    // Copied sound: pPkt in the output's audio time base. Packets that would go back in time (an
    // overlap between inputs) are dropped.
    int WriteAudioCopy(AVPacket* pPkt);
    // Sound to convert (G.711 to AAC): llOutPts is the packet's start in the output's audio time
    // base (samples). Returns 0 or a SPLICOR_ERR_*.
    int WriteAudioConvert(AVPacket* pPkt, int64_t llOutPts);

    bool HasAudio() const { return m_eAudio != AUDIO_NONE; }

    // Trailer, close, rename. Returns 0 or a SPLICOR_ERR_*.
    int Finish();
    // Removes the temporary file (also done by the destructor when not finished).
    void Abort();

private:
    int WriteInterleaved(AVPacket* pPkt);
    int SetEditedLength();
    int CreateTempFile(const std::string& strDst);
    int PublishTempFile();
    static int WriteCb(void* pOpaque, uint8_t* pBuf, int nSize);
    static int64_t SeekCb(void* pOpaque, int64_t llOffset, int nWhence);
    int OpenConverter(const AVCodecParameters* pInPar, AVStream* pOutA);
    int FlushEncoder(bool bFinal);
    int FlushEncoderQueue(int64_t llNewStart);
    int ErrorFor(int nAvError, const char* pszCall);

    struct Converter;

    Handle* m_pHandle;
    const char* m_pszFunc;
    std::string m_strDst;
    std::string m_strTemp; // empty while the file has no name (O_TMPFILE)
    int m_nFd = -1;
    AVIOContext* m_pIo = nullptr;
    AVFormatContext* m_pCtx = nullptr;
    bool m_bHeaderWritten = false;
    bool m_bFinished = false;
    int m_nVideoOut = -1;
    int m_nAudioOut = -1;
    AudioMode m_eAudio = AUDIO_NONE;
    int64_t m_llLastVideoDts = INT64_MIN;
    int64_t m_llLastAudioDts = INT64_MIN;
    Converter* m_pConv = nullptr;
    long long m_llCreationUs = -1;
    int64_t m_llShownTicks = -1;
};

int InterruptCb(void* pOpaque);

} // namespace Splicor
