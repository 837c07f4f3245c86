// The maker's own recordings: a header that states the codes, or the raw stream of block groups.
#include "MediaProbe.h"
#include "MediaProbeBytes.h"

namespace {

using namespace MediaProbeBytes;

constexpr uint32_t kQenMinBytes = 2048;
constexpr uint32_t kGroupHeader = 48;
constexpr uint32_t kBlockHeader = 20;
constexpr uint32_t kVideoGroup = 0x1000;
constexpr uint32_t kAudioGroup = 0x1001;

struct QenGroup
{
    uint32_t dwKind;
    uint32_t dwBlocks; // may stand for more blocks than any data holds; the data ends the walk
    uint32_t dwWidth;
    uint32_t dwHeight;
};

bool IsGroupType(uint32_t t)
{
    return (t >= 0x1001 && t <= 0x1007) || t == 0x2001 || t == 0x3001 || t == 0x4001 || t == 0x5001 ||
           t == 0x6001;
}

bool IsBlockType(uint32_t t)
{
    return (t >= 0x1001 && t <= 0x1005) || (t >= 0x2001 && t <= 0x2002) || (t >= 0x3001 && t <= 0x3005) ||
           t == 0x4001 || (t >= 0x5001 && t <= 0x5003) || (t >= 0x6001 && t <= 0x6003);
}

// g holds at least kGroupHeader bytes.
bool ParseGroupHeader(const uint8_t* g, QenGroup* pGroup)
{
    if (Le32(g) != 1)
        return false;
    const uint32_t dwKind = Le32(g + 12);
    const uint32_t dwCount = Le32(g + 16);
    const uint32_t dwWidth = Le16(g + 20);
    const uint32_t dwHeight = Le16(g + 22);
    if (dwKind == kVideoGroup) {
        if (dwCount > 0x1003 || dwWidth < 96 || dwWidth > 2560 || dwHeight < 48 || dwHeight > 1920)
            return false;
    } else if (dwKind == kAudioGroup) {
        if (dwCount > 0x1006)
            return false;
    } else {
        return false;
    }
    if (!IsGroupType(Le32(g + 24)))
        return false;
    pGroup->dwKind = dwKind;
    pGroup->dwBlocks = dwCount - 0x1000;
    pGroup->dwWidth = dwWidth;
    pGroup->dwHeight = dwHeight;
    return true;
}

bool IsBlockValid(uint32_t dwType, uint32_t dwLen, const QenGroup& group)
{
    if (!IsBlockType(dwType) || dwLen < 4)
        return false;
    if (dwType == 0x1001 || dwType == 0x1002)
        return dwLen <= 1024;
    if (dwType >= 0x1003 && dwType <= 0x1005)
        return dwLen <= (uint64_t)group.dwWidth * group.dwHeight * 3 / 2; // audio groups leave the size unchecked
    return dwLen <= 4096;
}

uint16_t GuessVideo(const uint8_t* p)
{
    static const uint8_t kStart[3] = {0x00, 0x00, 0x01};
    if (std::memcmp(p, kStart, 3) == 0) {
        if (p[3] == 0xB6 || p[3] == 0xB0)
            return MEDIA_VIDEO_MPEG4;
        if (p[3] == 0x00 || p[3] == 0xB8)
            return MEDIA_VIDEO_MPEG2;
    }
    if (p[0] == 0x00 && p[1] == 0x00 && p[2] == 0x00 && p[3] == 0x01)
        return MEDIA_VIDEO_H264;
    if (p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF && p[3] == 0xFE)
        return MEDIA_VIDEO_MJPEG;
    return MEDIA_VIDEO_QEN264;
}

// Sets the audio codes from a frame's length; false for a length that names no codec.
bool GuessAudio(uint32_t dwLen, MEDIA_PROBE_INFO* pInfo)
{
    if (dwLen == 80) {
        pInfo->wAudioFormat = MEDIA_AUDIO_G722;
        pInfo->dwSampleRate = 16000;
    } else if (dwLen == 640) {
        pInfo->wAudioFormat = MEDIA_AUDIO_G711_U;
        pInfo->dwSampleRate = 8000;
    } else {
        return false;
    }
    pInfo->dwBitRate = 16000;
    pInfo->byBitsPerSample = 16;
    pInfo->byChannels = 1;
    return true;
}

void CopyQenHeader(const uint8_t* h, MEDIA_PROBE_INFO* pInfo)
{
    pInfo->wSystemFormat = Le16(h + 8);
    pInfo->wVideoFormat = Le16(h + 10);
    pInfo->wAudioFormat = Le16(h + 12);
    pInfo->byChannels = h[14];
    pInfo->byBitsPerSample = h[15];
    pInfo->dwSampleRate = Le32(h + 16);
    pInfo->dwBitRate = Le32(h + 20);
}

void ApplyOldHeader(const uint8_t* h, MEDIA_PROBE_INFO* pInfo)
{
    pInfo->wSystemFormat = MEDIA_SYSTEM_QEN;
    if (Is4(h, "4HNQ"))
        pInfo->wVideoFormat = MEDIA_VIDEO_QEN264;
    else if (Is4(h, "2MSH"))
        pInfo->wVideoFormat = MEDIA_VIDEO_MPEG2;
    else if (Is4(h, "4MSH"))
        pInfo->wVideoFormat = MEDIA_VIDEO_MPEG4;
    pInfo->byChannels = h[20];
    pInfo->byBitsPerSample = h[22];
    pInfo->dwSampleRate = Le32(h + 24);
    switch (Le32(h + 32)) {
    case 0x1011:
    case 0x1012:
    case 0x1013:
    case 0x7221: pInfo->wAudioFormat = MEDIA_AUDIO_G722; break;
    case 0x1014: pInfo->wAudioFormat = MEDIA_AUDIO_MPEG; break;
    case 0x7110: pInfo->wAudioFormat = MEDIA_AUDIO_G711_U; break;
    case 0x7111: pInfo->wAudioFormat = MEDIA_AUDIO_G711_A; break;
    default: break;
    }
}

} // namespace

int32_t ScanQenBlocks(const uint8_t* pData, uint32_t dwLen, MEDIA_PROBE_INFO* pInfo)
{
    if (pInfo == nullptr || (pData == nullptr && dwLen != 0))
        return MEDIA_TRY_NOT_RECOGNISED;
    pInfo->wSystemFormat = MEDIA_SYSTEM_QEN;

    // What this scan found itself; codes already in the record decide nothing.
    bool bVideo = false;
    bool bAudio = false;
    // A resynchronisation may land inside blocks already walked, and a crafted stream can chain
    // groups so that each one re-walks the rest of the data. No real stream walks a block header
    // more than about once (each takes 24 bytes or more), so a budget of one header per 4 bytes
    // keeps the scan linear without cutting a genuine one short.
    uint32_t dwBudget = dwLen / 4 + 16;
    uint32_t p = 0;
    for (;;) {
        if (dwLen - p < kGroupHeader)
            break;
        QenGroup group;
        bool bResync = !ParseGroupHeader(pData + p, &group);
        bool bEnd = false;
        if (!bResync) {
            uint32_t q = p + kGroupHeader;
            for (uint32_t i = 0; i < group.dwBlocks; ++i) {
                if (dwLen - q < kBlockHeader || dwBudget == 0) {
                    bEnd = true;
                    break;
                }
                --dwBudget;
                const uint8_t* b = pData + q;
                const uint32_t dwType = Le16(b);
                const uint32_t dwPayload = Le32(b + 16);
                if (!IsBlockValid(dwType, dwPayload, group)) {
                    bResync = true;
                    break;
                }
                if (dwPayload > dwLen - q - kBlockHeader) {
                    bEnd = true;
                    break;
                }
                const uint8_t* pPayload = b + kBlockHeader;
                if (group.dwKind == kVideoGroup && dwType >= 0x1003 && dwType <= 0x1005 && !bVideo) {
                    pInfo->wVideoFormat = GuessVideo(pPayload); // payloads hold at least 4 bytes
                    bVideo = true;
                } else if (group.dwKind == kAudioGroup && (dwType == 0x1001 || dwType == 0x1002) && !bAudio) {
                    bAudio = GuessAudio(dwPayload, pInfo);
                }
                q += kBlockHeader + dwPayload;
            }
            if (bEnd)
                break;
            if (!bResync) {
                if (bVideo && bAudio)
                    return MEDIA_TRY_OK;
                p = q;
                continue;
            }
        }
        // Resynchronise on the next 01 00 00 00 after the start of this group.
        uint32_t s = p + 1;
        while (s + 4 <= dwLen && !(pData[s] == 1 && pData[s + 1] == 0 && pData[s + 2] == 0 && pData[s + 3] == 0))
            ++s;
        if (s + 4 > dwLen)
            break;
        p = s;
    }
    return (bVideo || bAudio) ? MEDIA_TRY_OK : MEDIA_TRY_NOT_RECOGNISED;
}

int32_t ProbeQenHeader(FILE* fp, MEDIA_PROBE_INFO* pInfo, uint8_t* pBuf, uint32_t dwBufSize)
{
    if (fp == nullptr || pInfo == nullptr || pBuf == nullptr || dwBufSize < MEDIA_PROBE_BLOCK_SIZE)
        return MEDIA_TRY_REFUSED;
    const uint32_t dwRead = ReadBlock(fp, pBuf, MEDIA_PROBE_BLOCK_SIZE);
    if (dwRead < kQenMinBytes)
        return MEDIA_TRY_ERR_READ;
    if (Is4(pBuf, "IMNQ")) {
        CopyQenHeader(pBuf, pInfo);
        return MEDIA_TRY_OK;
    }
    if (Is4(pBuf, "4HNQ") || Is4(pBuf, "4MNQ") || Is4(pBuf, "2MSH") || Is4(pBuf, "4MSH")) {
        ApplyOldHeader(pBuf, pInfo);
        return MEDIA_TRY_OK;
    }
    return ScanQenBlocks(pBuf, dwRead, pInfo);
}
