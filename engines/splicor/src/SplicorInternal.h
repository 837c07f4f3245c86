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
    ~Input();
};

// Opens an input for a job: refuses a missing file, one that is not a recording, one without
// video. The handle's stop flag interrupts FFmpeg's reads.
int OpenInput(Handle* pHandle, const std::string& strPath, Input* pInput);

// Whether the destination names the same file as pInput (same device and inode).
bool IsSameFile(const std::string& strDst, const Input& input);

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
};

int InterruptCb(void* pOpaque);

} // namespace Splicor
