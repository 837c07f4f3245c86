// MP4 try: finds the top-level "moov" box and reads the first sample entry of every track.
#include "MediaProbe.h"
#include "MediaProbeBytes.h"

#include <cstdint>
#include <sys/types.h>

static_assert(sizeof(off_t) == 8, "the MP4 walk needs 64-bit file offsets");

namespace {

using namespace MediaProbeBytes;

constexpr uint32_t Fcc(const char (&s)[5])
{
    return ((uint32_t)(uint8_t)s[0] << 24) | ((uint32_t)(uint8_t)s[1] << 16) |
           ((uint32_t)(uint8_t)s[2] << 8) | (uint32_t)(uint8_t)s[3];
}

// The stream and where the walk stands in it, relative to where the try started. Reading on from
// the current place needs no seek, so a stream that cannot seek (a pipe, with the length given by
// the buffer's marker) can still be walked forward.
struct Mp4Reader
{
    FILE* fp;
    int64_t nBase; // absolute offset of the try's start; -1 when the stream cannot tell
    int64_t nPos;  // current position, relative to nBase
};

struct Mp4Box
{
    uint64_t nSize;   // whole box, header included
    uint32_t dwType;
    uint32_t dwHeader; // 8, or 16 for the 64-bit size form
};

bool SeekTo(Mp4Reader& r, int64_t nTarget)
{
    if (nTarget == r.nPos)
        return true;
    if (r.nBase >= 0) {
        if (nTarget > INT64_MAX - r.nBase || fseeko(r.fp, (off_t)(r.nBase + nTarget), SEEK_SET) != 0)
            return false;
        r.nPos = nTarget;
        return true;
    }
    if (nTarget < r.nPos)
        return false;
    uint8_t scratch[4096];
    while (r.nPos < nTarget) {
        const int64_t nLeft = nTarget - r.nPos;
        const size_t nWant = nLeft < (int64_t)sizeof(scratch) ? (size_t)nLeft : sizeof(scratch);
        const size_t nGot = std::fread(scratch, 1, nWant, r.fp);
        r.nPos += (int64_t)nGot;
        if (nGot < nWant)
            return false;
    }
    return true;
}

bool ReadExact(Mp4Reader& r, uint8_t* p, size_t n)
{
    const size_t nGot = std::fread(p, 1, n, r.fp);
    r.nPos += (int64_t)nGot;
    return nGot == n;
}

// Reads the box header at nPos. Fails on a short read and on a size that cannot be a box (0, or
// smaller than its own header), so every walk moves forward by at least one header.
bool ReadBox(Mp4Reader& r, int64_t nPos, Mp4Box* pBox)
{
    uint8_t h[8];
    if (!SeekTo(r, nPos) || !ReadExact(r, h, 8))
        return false;
    pBox->nSize = Be32(h);
    pBox->dwType = Be32(h + 4);
    pBox->dwHeader = 8;
    if (pBox->nSize == 1) {
        if (!ReadExact(r, h, 8))
            return false;
        pBox->nSize = Be64(h);
        pBox->dwHeader = 16;
    }
    return pBox->nSize != 0 && pBox->nSize >= pBox->dwHeader;
}

int64_t BoxEnd(int64_t nPos, const Mp4Box& box)
{
    return box.nSize > (uint64_t)(INT64_MAX - nPos) ? INT64_MAX : nPos + (int64_t)box.nSize;
}

// "stsd": version and flags, entry count, then the first entry's size and type.
int32_t ReadSampleDescription(Mp4Reader& r, int64_t nPos, const Mp4Box& box, MEDIA_PROBE_INFO& work)
{
    // Too short to hold the first entry's header: the reads would run into the next box.
    if (box.nSize < box.dwHeader + 16u)
        return MEDIA_TRY_ERR_READ;
    uint8_t d[8];
    if (!SeekTo(r, nPos + box.dwHeader) || !ReadExact(r, d, 8))
        return MEDIA_TRY_ERR_READ;
    if (Be32(d + 4) != 1)
        return MEDIA_TRY_ERR_ENTRIES;
    if (!ReadExact(r, d, 8))
        return MEDIA_TRY_ERR_READ;
    switch (Be32(d + 4)) {
    case Fcc("avc1"): work.wVideoFormat = MEDIA_VIDEO_H264; break;
    case Fcc("mp4v"): work.wVideoFormat = MEDIA_VIDEO_MPEG4; break;
    case Fcc("jpeg"): work.wVideoFormat = MEDIA_VIDEO_MJPEG; break;
    case Fcc("mp4a"): work.wAudioFormat = MEDIA_AUDIO_AAC; break;
    case Fcc("samr"):
        work.wAudioFormat = MEDIA_AUDIO_AMR_NB;
        work.byChannels = 1;
        work.byBitsPerSample = 16;
        work.dwSampleRate = 8000;
        break;
    case Fcc("alaw"): work.wAudioFormat = MEDIA_AUDIO_G711_A; break;
    case Fcc("ulaw"): work.wAudioFormat = MEDIA_AUDIO_G711_U; break;
    default: break;
    }
    return MEDIA_TRY_OK;
}

// The path walked down from "moov"; every other box is skipped by its size.
constexpr uint32_t kPath[] = {Fcc("trak"), Fcc("mdia"), Fcc("minf"), Fcc("stbl"), Fcc("stsd")};
constexpr int kStsdLevel = 4;

// Walks the children of a box lying in [nStart, nEnd) looking for kPath[nLevel]; walks every
// match. The depth is fixed by the path, and each step moves on by a whole box of at least 8 bytes.
int32_t WalkChildren(Mp4Reader& r, int64_t nStart, int64_t nEnd, int nLevel, MEDIA_PROBE_INFO& work)
{
    int64_t nPos = nStart;
    while (nPos < nEnd) {
        Mp4Box box;
        if (!ReadBox(r, nPos, &box))
            return MEDIA_TRY_ERR_READ;
        const int64_t nBoxEnd = BoxEnd(nPos, box);
        if (box.dwType == kPath[nLevel]) {
            const int32_t nRet = nLevel == kStsdLevel
                                     ? ReadSampleDescription(r, nPos, box, work)
                                     : WalkChildren(r, nPos + box.dwHeader, nBoxEnd, nLevel + 1, work);
            if (nRet != MEDIA_TRY_OK)
                return nRet;
        }
        nPos = nBoxEnd;
    }
    return MEDIA_TRY_OK;
}

} // namespace

int32_t ProbeMp4(FILE* fp, MEDIA_PROBE_INFO* pInfo, uint8_t* pBuf, uint32_t dwBufSize)
{
    if (fp == nullptr || pInfo == nullptr)
        return MEDIA_TRY_ERR_READ;

    // The walk limit S: the file's length + 1, or the length the buffer's marker gives for a
    // stream that cannot tell its own.
    const int64_t nStart = ftello(fp);
    int64_t nLength = -1;
    if (fseeko(fp, 0, SEEK_END) == 0)
        nLength = ftello(fp);
    int64_t nLimit;
    if (nLength >= 0) {
        nLimit = nLength + 1;
    } else if (pBuf != nullptr && dwBufSize >= 12 && Is4(pBuf, "IIII") && Le64(pBuf + 4) <= (uint64_t)INT64_MAX) {
        nLimit = (int64_t)Le64(pBuf + 4);
    } else {
        return MEDIA_TRY_ERR_READ;
    }
    if (nLimit <= 8)
        return MEDIA_TRY_ERR_READ;

    Mp4Reader r{fp, nStart, 0};
    if (nStart >= 0 && fseeko(fp, (off_t)nStart, SEEK_SET) != 0)
        return MEDIA_TRY_ERR_READ;

    // The codes go into a copy that reaches the caller's record only when the file is recognised,
    // so a walk that fails halfway leaves nothing for a later try to mistake for its own finding.
    MEDIA_PROBE_INFO work = *pInfo;
    int64_t nPos = 0;
    while (nPos < nLimit - 8) {
        Mp4Box box;
        if (!ReadBox(r, nPos, &box))
            return MEDIA_TRY_ERR_READ;
        if (box.dwType == Fcc("moov")) {
            if (WalkChildren(r, nPos + box.dwHeader, BoxEnd(nPos, box), 0, work) != MEDIA_TRY_OK)
                return MEDIA_TRY_ERR_READ;
            work.wSystemFormat = MEDIA_SYSTEM_MP4;
            *pInfo = work;
            return MEDIA_TRY_OK;
        }
        if (box.nSize >= (uint64_t)(nLimit - 8 - nPos))
            return MEDIA_TRY_ERR_READ;
        nPos += (int64_t)box.nSize;
    }
    return MEDIA_TRY_ERR_READ;
}
