/*
 * Converts text between encodings, opens local media files under fixed limits, and splits a
 * container's creation time into calendar fields. The functions keep no state between calls and
 * chain through their results: a converted path can go to OpenLocalInput, the context it yields to
 * CreationTimeUs, and those microseconds to ToLocalParts. A failed conversion gives an empty
 * string, which OpenLocalInput refuses with EINVAL. The caller owns a context only when the open
 * returns 0.
 */
#include "EngineCommon.h"

#include <iconv.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/dict.h>
#include <libavutil/parseutils.h>
}

namespace EngineCommon {

static std::string Convert(const char* pszFrom, const char* pszTo, const char* pData, size_t nLen)
{
    iconv_t cd = iconv_open(pszTo, pszFrom);
    if (cd == (iconv_t)-1) {
        return std::string();
    }
    // Sized for the worst growth in either direction, so a single iconv call is enough: 10 input
    // bytes get 56.
    std::vector<char> out(nLen * 4 + 16);
    char* pIn = const_cast<char*>(pData);
    size_t nInLeft = nLen;
    char* pOut = out.data();
    size_t nOutLeft = out.size();
    size_t r = iconv(cd, &pIn, &nInLeft, &pOut, &nOutLeft);
    iconv_close(cd);
    // An invalid or cut-off sequence discards the partial output too, so no shortened path gets
    // out.
    if (r == (size_t)-1) {
        return std::string();
    }
    return std::string(out.data(), out.size() - nOutLeft);
}

std::string Gb18030ToUtf8(const char* pszText)
{
    if (pszText == nullptr) {
        return std::string();
    }
    return Convert("GB18030", "UTF-8", pszText, strlen(pszText));
}

std::string Utf8ToGb18030(const std::string& strUtf8)
{
    return Convert("UTF-8", "GB18030", strUtf8.data(), strUtf8.size());
}

std::string AvErrorText(int nError)
{
    char szBuf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(nError, szBuf, sizeof(szBuf));
    return std::string(szBuf);
}

bool IsAllowedLocalDemuxer(const char* pszName)
{
    if (pszName == nullptr) {
        return false;
    }
    static const char* const kRefused[] = {
        "concat", "hls", "dash", "image2", "image2pipe", "ffmetadata", "tee", "lavfi",
        "mpjpeg", "webm_dash_manifest", "imf", "srt", "ass", "tty", nullptr};
    for (int i = 0; kRefused[i] != nullptr; ++i) {
        // Substring match, because FFmpeg may name a demuxer with a comma-separated list such as
        // "mov,mp4,m4a,3gp,3g2,mj2".
        if (strstr(pszName, kRefused[i]) != nullptr) {
            return false;
        }
    }
    return true;
}

int OpenLocalInput(AVFormatContext** ppCtx, const char* pszUtf8Path,
                   const AVIOInterruptCB* pInterrupt, AVDictionary** pOptions)
{
    if (ppCtx == nullptr || pszUtf8Path == nullptr || pszUtf8Path[0] == '\0') {
        return AVERROR(EINVAL);
    }
    AVFormatContext* pCtx = avformat_alloc_context();
    if (pCtx == nullptr) {
        return AVERROR(ENOMEM);
    }
    // Set before the open, so the callback can also interrupt the open itself and the stream
    // probing.
    if (pInterrupt != nullptr) {
        pCtx->interrupt_callback = *pInterrupt;
    }
    pCtx->probesize = 8 * 1024 * 1024;
    pCtx->max_analyze_duration = 5 * AV_TIME_BASE;
    pCtx->format_probesize = 1024 * 1024;

    AVDictionary* pOpts = nullptr;
    // Takes over the caller's dictionary and clears its pointer, since the open replaces the
    // dictionary and the rest is freed below.
    if (pOptions != nullptr) {
        pOpts = *pOptions;
        *pOptions = nullptr;
    }
    // Set after the caller's options are taken, so it overwrites any whitelist among them.
    av_dict_set(&pOpts, "protocol_whitelist", "file", 0);

    // "file:" keeps a name with a colon from being read as another protocol.
    std::string strUrl = std::string("file:") + pszUtf8Path;
    int nRet = avformat_open_input(&pCtx, strUrl.c_str(), nullptr, &pOpts);
    av_dict_free(&pOpts);
    if (nRet < 0) {
        return nRet; // avformat_open_input frees the context on failure
    }
    if (!IsAllowedLocalDemuxer(pCtx->iformat ? pCtx->iformat->name : nullptr)) {
        avformat_close_input(&pCtx);
        return AVERROR_INVALIDDATA;
    }
    nRet = avformat_find_stream_info(pCtx, nullptr);
    if (nRet < 0) {
        avformat_close_input(&pCtx);
        return nRet;
    }
    *ppCtx = pCtx;
    return 0;
}

long long CreationTimeUs(const AVFormatContext* pCtx)
{
    if (pCtx == nullptr) {
        return -1;
    }
    const AVDictionaryEntry* pEntry = av_dict_get(pCtx->metadata, "creation_time", nullptr, 0);
    if (pEntry == nullptr || pEntry->value == nullptr) {
        return -1;
    }
    int64_t llUs = 0;
    // A time at or before the epoch counts as none: 1970-01-01T00:00:00Z parses to 0 and returns
    // -1.
    if (av_parse_time(&llUs, pEntry->value, 0) < 0 || llUs <= 0) {
        return -1;
    }
    return llUs;
}

bool ToLocalParts(long long llUs, LocalTimeParts* pParts)
{
    if (pParts == nullptr || llUs < 0) {
        return false;
    }
    // Whole seconds go through the process's time zone and the milliseconds are cut from the rest:
    // 1234567 gives second 1 and millisecond 234.
    time_t tSec = time_t(llUs / 1000000);
    struct tm stTm;
    if (localtime_r(&tSec, &stTm) == nullptr) {
        return false;
    }
    pParts->nYear = unsigned(stTm.tm_year + 1900);
    pParts->nMonth = unsigned(stTm.tm_mon + 1);
    pParts->nDay = unsigned(stTm.tm_mday);
    pParts->nHour = unsigned(stTm.tm_hour);
    pParts->nMin = unsigned(stTm.tm_min);
    pParts->nSec = unsigned(stTm.tm_sec);
    pParts->nMillisecond = unsigned((llUs / 1000) % 1000);
    return true;
}

} // namespace EngineCommon
