// The probe's entry: runs the four tries in their fixed order over one open stream.
#include "MediaProbe.h"

#include <cstring>
#include <sys/types.h>

uint32_t ProbeMediaHeader(const char* pszPath, MEDIA_PROBE_INFO* pInfo, uint8_t* pBuf, uint32_t dwBufSize)
{
    if (pszPath == nullptr || pInfo == nullptr || pBuf == nullptr || dwBufSize == 0)
        return MEDIA_PROBE_ERR_PARAM;
    std::memset(pInfo, 0, sizeof(*pInfo));

    FILE* fp = std::fopen(pszPath, "rb");
    if (fp == nullptr)
        return MEDIA_PROBE_ERR_READ;

    // MP4 goes first: its box walk is the only exact test, and an MP4's media data may well hold
    // bytes that the looser block scans would take for their own.
    int32_t (*const tries[])(FILE*, MEDIA_PROBE_INFO*, uint8_t*, uint32_t) = {
        ProbeMp4, ProbeQenHeader, ProbePsTs, ProbeAvi};
    for (auto tryOne : tries) {
        fseeko(fp, 0, SEEK_SET);
        if (tryOne(fp, pInfo, pBuf, dwBufSize) == MEDIA_TRY_OK) {
            std::fclose(fp);
            return MEDIA_PROBE_OK;
        }
    }
    fseeko(fp, 0, SEEK_SET);
    std::fclose(fp);
    return MEDIA_PROBE_NOT_RECOGNISED;
}

uint32_t MapAviFourCC(uint32_t dwFourCC)
{
    auto cc = [](const char* p) {
        return (uint32_t)(uint8_t)p[0] | ((uint32_t)(uint8_t)p[1] << 8) |
               ((uint32_t)(uint8_t)p[2] << 16) | ((uint32_t)(uint8_t)p[3] << 24);
    };
    static const struct
    {
        const char* pszFourCC;
        uint32_t dwCode;
    } fourCCs[] = {
        {"MJPG", MEDIA_VIDEO_MJPEG}, {"MP4V", MEDIA_VIDEO_MPEG4}, {"XVID", MEDIA_VIDEO_MPEG4},
        {"DIVX", MEDIA_VIDEO_MPEG4}, {"FMP4", MEDIA_VIDEO_MPEG4}, {"h264", MEDIA_VIDEO_H264},
        {"H264", MEDIA_VIDEO_H264},  {"s264", MEDIA_VIDEO_H264},  {"S264", MEDIA_VIDEO_H264},
        {"avc1", MEDIA_VIDEO_H264},
    };
    for (const auto& f : fourCCs) {
        if (cc(f.pszFourCC) == dwFourCC)
            return f.dwCode;
    }
    switch (dwFourCC) {
    case 1: return MEDIA_AUDIO_ADPCM;
    case 6: return MEDIA_AUDIO_G711_A;
    case 7: return MEDIA_AUDIO_G711_U;
    case 0x50:
    case 0x55: return MEDIA_AUDIO_MPEG;
    default: return 0;
    }
}
