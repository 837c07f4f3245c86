// AVI try: the RIFF "AVI " header list with its stream lists.
#include "MediaProbe.h"
#include "MediaProbeBytes.h"

#include <cstring>

namespace {

using namespace MediaProbeBytes;

constexpr uint32_t kAviMinBytes = 1024;
constexpr uint32_t kHeaderChunk = 64;    // "avih" or "strh": 8-byte chunk header and 56 bytes
constexpr uint32_t kFormatKept = 40;     // of a stream format body, at most this much is kept
constexpr int32_t kShort = MEDIA_TRY_SHORT_DATA;
constexpr int32_t kBad = MEDIA_TRY_REFUSED;

struct AviStream
{
    uint8_t header[kHeaderChunk];  // "strh" chunk with its header
    uint8_t format[kFormatKept];   // start of the "strf" body, zero beyond its size
};

struct AviWork
{
    uint32_t dwVideo, dwAudio, dwChannels, dwBits, dwSampleRate, dwAvgBytes;
    float fFrameRate;
    uint32_t dwStreams;
};

// The stream list at offset s of the n bytes read: 0, kShort or kBad; *pNext the next list.
int32_t ReadStream(const uint8_t* d, uint64_t n, uint64_t s, AviStream* pStream, uint64_t* pNext)
{
    if (s > n || n - s < 12)
        return kShort;
    if (!Is4(d + s, "LIST") || !Is4(d + s + 8, "strl"))
        return kBad;
    *pNext = s + 8 + Le32(d + s + 4);
    const uint64_t h = s + 12;
    if (n - h < 8)
        return kShort;
    if (!Is4(d + h, "strh") || Le32(d + h + 4) != 56)
        return kBad;
    if (n - h < kHeaderChunk)
        return kShort;
    const uint64_t f = h + kHeaderChunk;
    if (n - f < 8)
        return kShort;
    if (!Is4(d + f, "strf"))
        return kBad;
    const uint32_t dwFormat = Le32(d + f + 4);
    const uint8_t* pType = d + h + 8;
    if (Is4(pType, "vids")) {
        if (dwFormat != 40)
            return kBad;
    } else if (!Is4(pType, "auds")) {
        return kBad;
    }
    if (dwFormat > n - f - 8)
        return kShort;
    std::memset(pStream, 0, sizeof(*pStream));
    std::memcpy(pStream->header, d + h, kHeaderChunk);
    std::memcpy(pStream->format, d + f + 8, dwFormat < kFormatKept ? dwFormat : kFormatKept);
    return MEDIA_TRY_OK;
}

void TakeStream(const AviStream& st, AviWork* w)
{
    if (Is4(st.header + 8, "vids")) {
        w->dwVideo = MapAviFourCC(Le32(st.header + 12));
        const uint32_t dwScale = Le32(st.header + 28);
        const uint32_t dwRate = Le32(st.header + 32);
        w->fFrameRate = dwScale == 0 ? 25.0f : (float)(dwRate / dwScale);
        return;
    }
    w->dwAudio = MapAviFourCC(Le16(st.format));
    if (w->dwAudio == MEDIA_AUDIO_ADPCM || w->dwAudio == MEDIA_AUDIO_MPEG || w->dwAudio == MEDIA_AUDIO_G711_U ||
        w->dwAudio == MEDIA_AUDIO_G711_A) {
        w->dwChannels = Le16(st.format + 2);
        w->dwSampleRate = Le32(st.format + 4);
        w->dwAvgBytes = Le32(st.format + 8);
        w->dwBits = Le16(st.format + 14);
    } else {
        w->dwChannels = w->dwSampleRate = w->dwAvgBytes = w->dwBits = 0;
    }
}

} // namespace

int32_t ProbeAvi(FILE* fp, MEDIA_PROBE_INFO* pInfo, uint8_t* pBuf, uint32_t dwBufSize)
{
    if (fp == nullptr || pInfo == nullptr || pBuf == nullptr || dwBufSize < MEDIA_PROBE_BLOCK_SIZE)
        return kBad;
    const uint32_t dwRead = ReadBlock(fp, pBuf, MEDIA_PROBE_BLOCK_SIZE);
    if (dwRead < kAviMinBytes)
        return MEDIA_TRY_ERR_READ;
    const uint8_t* d = pBuf;
    const uint64_t n = dwRead;

    uint64_t r = 0;
    while (r + 12 <= n && !Is4(d + r, "RIFF"))
        ++r;
    if (r + 12 > n || !Is4(d + r + 8, "AVI "))
        return kBad;

    const uint64_t l = r + 12;
    if (n - l < 12)
        return kShort;
    if (!Is4(d + l, "LIST") || !Is4(d + l + 8, "hdrl"))
        return kBad;
    if ((uint64_t)Le32(d + l + 4) + 8 > n - l)
        return kShort;
    const uint64_t m = l + 12;
    if (n - m < 8)
        return kShort;
    if (!Is4(d + m, "avih") || Le32(d + m + 4) != 56)
        return kBad;
    if (n - m < kHeaderChunk)
        return kShort;

    AviWork w;
    std::memset(&w, 0, sizeof(w));
    w.dwStreams = Le32(d + m + 32);
    // Each stream needs its own bytes and the next list starts at least 8 bytes on, so a stream
    // count beyond the data ends the walk with the data.
    uint64_t s = m + kHeaderChunk;
    for (uint32_t i = 0; i < w.dwStreams; ++i) {
        AviStream st;
        uint64_t nNext = 0;
        const int32_t nRet = ReadStream(d, n, s, &st, &nNext);
        if (nRet != MEDIA_TRY_OK)
            return nRet;
        TakeStream(st, &w);
        s = nNext;
    }

    pInfo->wSystemFormat = MEDIA_SYSTEM_AVI;
    pInfo->wVideoFormat = (uint16_t)w.dwVideo;
    pInfo->wAudioFormat = (uint16_t)w.dwAudio;
    pInfo->byChannels = (uint8_t)w.dwChannels;
    pInfo->byBitsPerSample = (uint8_t)w.dwBits;
    pInfo->dwSampleRate = w.dwSampleRate;
    pInfo->dwBitRate = w.dwAvgBytes;
    // A 16-bit field: an absurd rate shows as the largest one rather than wrapping to a small one.
    pInfo->wFrameRate = w.fFrameRate >= 65535.0f ? 65535 : (uint16_t)w.fFrameRate;
    return MEDIA_TRY_OK;
}
