// The media file analyser: recorded start and end time and the encryption flag of a recording.
//
// Only the container is read. An MP4 is answered from its movie box (Mp4Facts); anything else,
// and an MP4 whose tables do not give a sure answer, through libavformat's header reading and the
// packets of the last group of pictures (reached by a seek). No picture is ever decoded.
#include "Probexa.h"
#include "EngineCommon.h"
#include "BoxWalk.h"
#include "Mp4Facts.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
}

namespace {

const uint32_t kHandleMagic = 0x50524258; // "PRBX"

// Longest time one analysis may spend, armed before the first byte is read; a slow mount or a
// hostile file is cut off here. The work on the bytes read is bounded by their number, so only
// reading can come near it.
const int kDeadlineMs = 3000;
// Packets read while looking for the last picture, per attempt.
const int kMaxTailPackets = 20000;

struct ProbexaHandle
{
    uint32_t nMagic = kHandleMagic;
};

ProbexaHandle* ToHandle(PROBEXA_HANDLE hHandle)
{
    ProbexaHandle* p = static_cast<ProbexaHandle*>(hHandle);
    return (p != nullptr && p->nMagic == kHandleMagic) ? p : nullptr;
}

using Probexa::Deadline;

int InterruptCb(void* pOpaque)
{
    return static_cast<const Deadline*>(pOpaque)->Expired() ? 1 : 0;
}

// ---- MP4 box walk for common encryption ---------------------------------------------------------

// Reads a file's bytes for the box walk, 8 or 16 at a time.
class CFileReader
{
public:
    CFileReader(FILE* pFile, uint64_t llFileSize) : m_pFile(pFile), m_llFileSize(llFileSize) {}

    bool ReadAt(uint64_t llPos, uint8_t* pBuf, size_t nLen)
    {
        if (llPos > m_llFileSize || nLen > m_llFileSize - llPos) {
            return false;
        }
        return fseeko(m_pFile, off_t(llPos), SEEK_SET) == 0 && fread(pBuf, 1, nLen, m_pFile) == nLen;
    }

private:
    FILE* m_pFile;
    uint64_t m_llFileSize;
};

bool IsCommonEncryptedMp4(const std::string& strPath, long long llFileSize, const Deadline& deadline)
{
    FILE* pFile = fopen(strPath.c_str(), "rb");
    if (pFile == nullptr) {
        return false;
    }
    CFileReader reader(pFile, uint64_t(llFileSize));
    const bool bProtected = Probexa::HasProtectionBox(reader, 0, uint64_t(llFileSize), deadline);
    fclose(pFile);
    return bProtected;
}

bool IsMp4Family(const AVFormatContext* pCtx)
{
    return pCtx->iformat != nullptr && pCtx->iformat->name != nullptr &&
           strstr(pCtx->iformat->name, "mp4") != nullptr;
}

// ---- opening -------------------------------------------------------------------------------

// Opens a local recording under the engines' rules (file protocol only, no demuxer that pulls in
// other files, bounded probing) but reads only the container's header: what the analyser needs
// is there, and skipping the stream-info pass keeps a picture from ever being decoded.
int OpenHeaderOnly(AVFormatContext** ppCtx, const std::string& strPath, const AVIOInterruptCB* pInterrupt)
{
    AVFormatContext* pCtx = avformat_alloc_context();
    if (pCtx == nullptr) {
        return AVERROR(ENOMEM);
    }
    pCtx->interrupt_callback = *pInterrupt;
    pCtx->probesize = 1024 * 1024;
    pCtx->format_probesize = 1024 * 1024;
    AVDictionary* pOpts = nullptr;
    av_dict_set(&pOpts, "protocol_whitelist", "file", 0);
    const std::string strUrl = "file:" + strPath; // a colon in the name is not a protocol
    int nRet = avformat_open_input(&pCtx, strUrl.c_str(), nullptr, &pOpts);
    av_dict_free(&pOpts);
    if (nRet < 0) {
        return nRet;
    }
    if (!EngineCommon::IsAllowedLocalDemuxer(pCtx->iformat ? pCtx->iformat->name : nullptr)) {
        avformat_close_input(&pCtx);
        return AVERROR_INVALIDDATA;
    }
    *ppCtx = pCtx;
    return 0;
}

// Presentation time of the first video picture: the smallest among the first pictures read
// (pictures may be stored out of order).
int64_t FirstPicturePts(AVFormatContext* pCtx, int nVideo)
{
    const AVStream* pSt = pCtx->streams[nVideo];
    if (pSt->start_time != AV_NOPTS_VALUE) {
        return pSt->start_time;
    }
    AVPacket* pPkt = av_packet_alloc();
    if (pPkt == nullptr) {
        return AV_NOPTS_VALUE;
    }
    int64_t llMin = AV_NOPTS_VALUE;
    int nVideoPackets = 0;
    for (int i = 0; i < 512 && nVideoPackets < 16; ++i) {
        if (av_read_frame(pCtx, pPkt) < 0) {
            break;
        }
        if (pPkt->stream_index == nVideo) {
            ++nVideoPackets;
            const int64_t llTs = pPkt->pts != AV_NOPTS_VALUE ? pPkt->pts : pPkt->dts;
            if (llTs != AV_NOPTS_VALUE && (llMin == AV_NOPTS_VALUE || llTs < llMin)) {
                llMin = llTs;
            }
        }
        av_packet_unref(pPkt);
    }
    av_packet_free(&pPkt);
    return llMin;
}

// ---- last picture -------------------------------------------------------------------------------

// Greatest presentation time among the video packets from the key frame at or before llSeekTs
// to the end of what can be read. Returns AV_NOPTS_VALUE when none was read.
int64_t MaxPtsFrom(AVFormatContext* pCtx, int nVideo, int64_t llSeekTs, AVPacket* pPkt, const Deadline& deadline)
{
    if (av_seek_frame(pCtx, nVideo, llSeekTs, AVSEEK_FLAG_BACKWARD) < 0) {
        if (av_seek_frame(pCtx, nVideo, llSeekTs, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0) {
            return AV_NOPTS_VALUE;
        }
    }
    int64_t llMax = AV_NOPTS_VALUE;
    for (int i = 0; i < kMaxTailPackets && !deadline.Expired(); ++i) {
        if (av_read_frame(pCtx, pPkt) < 0) {
            break;
        }
        // A packet cut short by the end of the file still counts: the playback engine shows it.
        if (pPkt->stream_index == nVideo) {
            const int64_t llTs = pPkt->pts != AV_NOPTS_VALUE ? pPkt->pts : pPkt->dts;
            if (llTs != AV_NOPTS_VALUE && (llMax == AV_NOPTS_VALUE || llTs > llMax)) {
                llMax = llTs;
            }
        }
        av_packet_unref(pPkt);
    }
    return llMax;
}

// Presentation time of the last readable video picture, in stream time base. The index promises
// pictures up to the duration; a truncated file keeps fewer, so the search steps back from the end
// (1 s, 2 s, 4 s, ...) until pictures are read.
int64_t LastPicturePts(AVFormatContext* pCtx, int nVideo, int64_t llStart, const Deadline& deadline)
{
    AVStream* pSt = pCtx->streams[nVideo];
    AVPacket* pPkt = av_packet_alloc();
    if (pPkt == nullptr) {
        return AV_NOPTS_VALUE;
    }
    int64_t llEnd = llStart;
    if (pSt->duration != AV_NOPTS_VALUE && pSt->duration > 0) {
        llEnd = llStart + pSt->duration;
    } else if (pCtx->duration != AV_NOPTS_VALUE && pCtx->duration > 0) {
        llEnd = llStart + av_rescale_q(pCtx->duration, AV_TIME_BASE_Q, pSt->time_base);
    }
    int64_t llMax = AV_NOPTS_VALUE;
    const int64_t llSecond = av_rescale_q(1, AVRational{1, 1}, pSt->time_base);
    for (int64_t llBack = 0; !deadline.Expired(); llBack = llBack == 0 ? llSecond : llBack * 2) {
        const int64_t llTs = llEnd - llBack > llStart ? llEnd - llBack : llStart;
        llMax = MaxPtsFrom(pCtx, nVideo, llTs, pPkt, deadline);
        if (llMax != AV_NOPTS_VALUE || llTs == llStart) {
            break;
        }
    }
    av_packet_free(&pPkt);
    return llMax;
}

unsigned int CodecCode(enum AVCodecID eId)
{
    switch (eId) {
    case AV_CODEC_ID_NONE:
        return PROBEXA_CODEC_NONE;
    case AV_CODEC_ID_H264:
        return PROBEXA_CODEC_H264;
    case AV_CODEC_ID_HEVC:
        return PROBEXA_CODEC_H265;
    default:
        return PROBEXA_CODEC_OTHER;
    }
}

void ToSystemTime(const EngineCommon::LocalTimeParts& parts, MOVIXA_SYSTEM_TIME* pTime)
{
    pTime->dwYear = parts.nYear;
    pTime->dwMonth = parts.nMonth;
    pTime->dwDay = parts.nDay;
    pTime->dwHour = parts.nHour;
    pTime->dwMin = parts.nMin;
    pTime->dwSec = parts.nSec;
    pTime->dwMillisecond = parts.nMillisecond;
}

int Analyze(PROBEXA_HANDLE hHandle, const char* pszPath, PROBEXA_FILE_INFO* pInfo, bool bEncryption,
            const char* pszFunc)
{
    if (pInfo != nullptr) {
        memset(pInfo, 0, sizeof(*pInfo));
    }
    if (ToHandle(hHandle) == nullptr || pszPath == nullptr || pInfo == nullptr) {
        return PROBEXA_ERR_PARA;
    }
    const std::string strPath = EngineCommon::Gb18030ToUtf8(pszPath);
    if (strPath.empty()) {
        return PROBEXA_ERR_PARA;
    }
    struct stat st;
    if (stat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return PROBEXA_ERR_OPEN;
    }
    const uint64_t ullSize = uint64_t(st.st_size);
    pInfo->dwFileSizeLow = unsigned(ullSize & 0xFFFFFFFFu);
    pInfo->dwFileSizeHigh = unsigned(ullSize >> 32);

    const Deadline deadline(kDeadlineMs);
    // An MP4 is answered from its movie box alone where that gives a sure answer.
    Probexa::Mp4Facts facts;
    const bool bMp4Read = Probexa::ReadMp4Facts(strPath, (long long)ullSize, deadline, &facts);
    if (bMp4Read && bEncryption) {
        pInfo->nEncryptFlag = facts.bProtected ? 1 : 0;
    }
    if (bMp4Read && facts.bTimesKnown) {
        pInfo->dwWidth = facts.nWidth;
        pInfo->dwHeight = facts.nHeight;
        pInfo->dwVideoCodec = facts.nCodec;
        if (facts.llCreationUs < 0) {
            return PROBEXA_ERR_NO_TIME;
        }
        EngineCommon::LocalTimeParts startParts{}, endParts{};
        if (!EngineCommon::ToLocalParts(facts.llCreationUs, &startParts) ||
            !EngineCommon::ToLocalParts(facts.llCreationUs + facts.llLastPictureMs * 1000, &endParts)) {
            return PROBEXA_ERR_NO_TIME;
        }
        pInfo->dwLastPictureMs = unsigned(facts.llLastPictureMs);
        ToSystemTime(startParts, &pInfo->stStartTime);
        ToSystemTime(endParts, &pInfo->stEndTime);
        return PROBEXA_OK;
    }

    if (deadline.Expired()) {
        fprintf(stderr, "Probexa::%s() ReadMp4Facts Fail timeout\n", pszFunc);
        return PROBEXA_ERR_TIMEOUT;
    }
    const AVIOInterruptCB interrupt = {InterruptCb, const_cast<Deadline*>(&deadline)};

    AVFormatContext* pCtx = nullptr;
    int nRet = OpenHeaderOnly(&pCtx, strPath, &interrupt);
    if (nRet < 0) {
        if (deadline.WasExpired()) {
            fprintf(stderr, "Probexa::%s() avformat_open_input Fail timeout\n", pszFunc);
            return PROBEXA_ERR_TIMEOUT;
        }
        return PROBEXA_ERR_OPEN;
    }

    int nResult = PROBEXA_OK;
    const int nVideo = av_find_best_stream(pCtx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (nVideo >= 0) {
        const AVCodecParameters* pPar = pCtx->streams[nVideo]->codecpar;
        pInfo->dwWidth = unsigned(pPar->width > 0 ? pPar->width : 0);
        pInfo->dwHeight = unsigned(pPar->height > 0 ? pPar->height : 0);
        pInfo->dwVideoCodec = CodecCode(pPar->codec_id);
    }
    if (bEncryption && !bMp4Read && IsMp4Family(pCtx) &&
        IsCommonEncryptedMp4(strPath, (long long)ullSize, deadline)) {
        pInfo->nEncryptFlag = 1; // a movie box too large to read whole: walk its boxes
    }

    const long long llCreationUs = EngineCommon::CreationTimeUs(pCtx);
    EngineCommon::LocalTimeParts startParts{}, endParts{};
    if (llCreationUs < 0) {
        nResult = PROBEXA_ERR_NO_TIME;
    } else if (nVideo < 0) {
        nResult = PROBEXA_ERR_NO_VIDEO;
    } else {
        AVStream* pSt = pCtx->streams[nVideo];
        const int64_t llFirst = FirstPicturePts(pCtx, nVideo);
        const int64_t llLast = llFirst == AV_NOPTS_VALUE ? AV_NOPTS_VALUE
                                                         : LastPicturePts(pCtx, nVideo, llFirst, deadline);
        if (deadline.WasExpired()) {
            nResult = PROBEXA_ERR_TIMEOUT;
        } else if (llLast == AV_NOPTS_VALUE) {
            nResult = PROBEXA_ERR_NO_VIDEO;
        } else {
            // Whole milliseconds, rounded the way the playback engine counts a picture's time.
            int64_t llSpan = 0;
            if (__builtin_sub_overflow(llLast, llFirst, &llSpan)) {
                llSpan = -1; // damaged time stamps
            }
            int64_t llLastMs = av_rescale_q(llSpan, pSt->time_base, AVRational{1, 1000});
            if (llLastMs < 0) {
                llLastMs = 0;
            }
            if (llLastMs > 366LL * 24 * 3600 * 1000) {
                llLastMs = 0; // damaged time stamps, not a year of pictures
                nResult = PROBEXA_ERR_NO_VIDEO;
            }
            const int64_t llLastUs = llLastMs * 1000;
            pInfo->dwLastPictureMs = unsigned(llLastMs);
            if (nResult == PROBEXA_OK && (!EngineCommon::ToLocalParts(llCreationUs, &startParts) ||
                                          !EngineCommon::ToLocalParts(llCreationUs + llLastUs, &endParts))) {
                nResult = PROBEXA_ERR_NO_TIME;
            }
        }
    }
    avformat_close_input(&pCtx);

    if (nResult == PROBEXA_OK) {
        ToSystemTime(startParts, &pInfo->stStartTime);
        ToSystemTime(endParts, &pInfo->stEndTime);
    } else if (nResult == PROBEXA_ERR_TIMEOUT) {
        fprintf(stderr, "Probexa::%s() av_read_frame Fail timeout after %d ms\n", pszFunc,
                kDeadlineMs);
    }
    return nResult;
}

} // namespace

PROBEXA_HANDLE PROBEXA_CreateHandle(void)
{
    return new (std::nothrow) ProbexaHandle();
}

int PROBEXA_AnalyzeFile(PROBEXA_HANDLE hHandle, const char* pszPath, PROBEXA_FILE_INFO* pInfo)
{
    return Analyze(hHandle, pszPath, pInfo, false, "PROBEXA_AnalyzeFile");
}

int PROBEXA_AnalyzeFileEX(PROBEXA_HANDLE hHandle, const char* pszPath, PROBEXA_FILE_INFO* pInfo)
{
    return Analyze(hHandle, pszPath, pInfo, true, "PROBEXA_AnalyzeFileEX");
}

void PROBEXA_DestroyHandle(PROBEXA_HANDLE hHandle)
{
    ProbexaHandle* p = ToHandle(hHandle);
    if (p != nullptr) {
        p->nMagic = 0;
        delete p;
    }
}
