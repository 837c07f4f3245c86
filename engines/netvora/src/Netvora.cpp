// Netvora: RTSP client on libavformat. One conversation per handle; Wtc_Open connects on the
// caller's thread, then a reader thread of the conversation delivers the header and the packets.
#include "Netvora.h"
#include "NetvoraStream.h"
#include "EngineCommon.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/time.h>
}

namespace {

constexpr int kMaxConversations = 256;
constexpr size_t kMaxUrlLen = 4096;
constexpr int kDefaultTimeoutMs = 5000;
constexpr int kTeardownMs = 300;   // politeness bound for TEARDOWN when closing
constexpr int kMaxSetupStreams = 4; // media of a description that are set up at most

struct Conversation
{
    std::string strUrl;              // as given (UTF-8); holds credentials, never logged
    int nMode = WTC_TRANSMIT_TCP;
    int nPort = 0;
    std::atomic<int> nTimeoutMs{kDefaultTimeoutMs};   // may change while the reader runs
    WTC_MSG_CALLBACK pfnMsg = nullptr;
    void* pMsgUser = nullptr;
    WTC_DATA_CALLBACK pfnData = nullptr;
    void* pDataUser = nullptr;
    int nHandle = -1;

    std::mutex mtxCalls;             // serialises Open/Close/Destroy of this handle
    AVFormatContext* pCtx = nullptr;
    std::thread reader;
    bool bOpen = false;
    std::atomic<bool> bAbort{false};
    std::atomic<bool> bReaderDone{false};
    std::atomic<std::thread::id> readerId{std::thread::id()};
    std::atomic<bool> bDeadlineHit{false};
    std::atomic<int64_t> llDeadlineUs{0};   // av_gettime_relative() bound; 0 = none
    std::vector<uint8_t> vecHeader;
    std::vector<int> vecStreamMap;          // AVStream index -> header stream index, or -1
    std::vector<uint8_t> vecStreamType;     // header stream index -> data type (1 video, 2 audio)

    // Only reached when a handle is still held at process exit.
    ~Conversation()
    {
        bAbort.store(true);
        if (reader.joinable()) {
            if (reader.get_id() == std::this_thread::get_id()) {
                reader.detach();
            } else {
                reader.join();
            }
        }
        avformat_close_input(&pCtx);
    }
};

std::mutex g_mtxTable;
std::map<int, std::shared_ptr<Conversation>> g_table;
int g_nNextHandle = 0;

std::shared_ptr<Conversation> Find(int nHandle)
{
    std::lock_guard<std::mutex> lock(g_mtxTable);
    auto it = g_table.find(nHandle);
    return it == g_table.end() ? nullptr : it->second;
}

int InterruptCb(void* pOpaque)
{
    Conversation* pConv = static_cast<Conversation*>(pOpaque);
    if (pConv->bAbort.load()) {
        return 1;
    }
    const int64_t llDeadline = pConv->llDeadlineUs.load();
    if (llDeadline != 0 && av_gettime_relative() > llDeadline) {
        pConv->bDeadlineHit.store(true);
        return 1;
    }
    return 0;
}

void ArmDeadline(Conversation* pConv, int nMs)
{
    pConv->llDeadlineUs.store(av_gettime_relative() + int64_t(nMs) * 1000);
}

bool StartsWithNoCase(const std::string& str, const char* pszPrefix)
{
    size_t n = strlen(pszPrefix);
    if (str.size() < n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (tolower(static_cast<unsigned char>(str[i])) != pszPrefix[i]) {
            return false;
        }
    }
    return true;
}

// Splits rtsp://[userinfo@]host[:port]/rest into its parts. False when there is no host.
struct UrlParts
{
    std::string strUserInfo, strHost, strPort, strRest;
};
bool SplitUrl(const std::string& strUrl, UrlParts& parts)
{
    const size_t nStart = strlen("rtsp://");
    size_t nEnd = strUrl.find_first_of("/?#", nStart);
    if (nEnd == std::string::npos) {
        nEnd = strUrl.size();
    }
    std::string strAuth = strUrl.substr(nStart, nEnd - nStart);
    parts.strRest = strUrl.substr(nEnd);
    size_t nAt = strAuth.rfind('@');
    if (nAt != std::string::npos) {
        parts.strUserInfo = strAuth.substr(0, nAt);
        strAuth = strAuth.substr(nAt + 1);
    }
    size_t nColon = std::string::npos;
    if (!strAuth.empty() && strAuth[0] == '[') {
        size_t nClose = strAuth.find(']');
        if (nClose == std::string::npos) {
            return false;
        }
        if (nClose + 1 < strAuth.size() && strAuth[nClose + 1] == ':') {
            nColon = nClose + 1;
        }
    } else {
        nColon = strAuth.rfind(':');
    }
    if (nColon != std::string::npos) {
        parts.strHost = strAuth.substr(0, nColon);
        parts.strPort = strAuth.substr(nColon + 1);
    } else {
        parts.strHost = strAuth;
    }
    return !parts.strHost.empty();
}

// The address as it may appear in a log line: no user information, even when a password holds a
// '/' typed as it is, and no query, where some cameras take their credentials.
std::string LogUrl(const std::string& strUrl)
{
    if (!StartsWithNoCase(strUrl, "rtsp://")) {
        return "(not an rtsp address)";
    }
    std::string strRest = strUrl.substr(strlen("rtsp://"));
    strRest = strRest.substr(0, strRest.find_first_of("?#"));
    const size_t nAt = strRest.rfind('@');
    if (nAt != std::string::npos) {
        strRest = strRest.substr(nAt + 1);
    }
    return "rtsp://" + strRest;
}

// The address FFmpeg is given: for the HTTP tunnel the port chosen with the mode replaces the
// address's own, since the tunnel is made to that port.
// An address without a port tunnels to the HTTP port 80, not to RTSP's 554.
std::string EffectiveUrl(const Conversation& conv)
{
    UrlParts parts;
    if (conv.nMode != WTC_TRANSMIT_HTTP || !SplitUrl(conv.strUrl, parts)
        || (conv.nPort == 0 && !parts.strPort.empty())) {
        return conv.strUrl;
    }
    const int nPort = conv.nPort != 0 ? conv.nPort : 80;
    return "rtsp://" + (parts.strUserInfo.empty() ? "" : parts.strUserInfo + "@") + parts.strHost
           + ":" + std::to_string(nPort) + parts.strRest;
}

int MapOpenError(int nAvErr, bool bDeadlineHit)
{
    if (bDeadlineHit || nAvErr == AVERROR(ETIMEDOUT)) {
        return WTC_ERR_TIMEOUT;
    }
    switch (nAvErr) {
    case AVERROR_HTTP_UNAUTHORIZED:
    case AVERROR_HTTP_FORBIDDEN:
        return WTC_ERR_AUTH;
    case AVERROR_PROTOCOL_NOT_FOUND:
    case AVERROR_DEMUXER_NOT_FOUND:
        return WTC_ERR_PROTOCOL_UNSUPPORT;
    case AVERROR(ECONNREFUSED):
    case AVERROR(EHOSTUNREACH):
    case AVERROR(ENETUNREACH):
        return WTC_ERR_REFUSED;
    default:
        return WTC_ERR_FAIL;
    }
}

void ReaderLoop(Conversation* pConv);

// The demuxer says end of stream both when the server ended it and when the connection closed
// under it. Only a server that still answers on the session ended it.
bool SessionAlive(Conversation* pConv)
{
    const int nMs = pConv->nTimeoutMs.load();
    ArmDeadline(pConv, nMs < 1000 ? nMs : 1000);
    const int r = av_read_pause(pConv->pCtx);
    pConv->llDeadlineUs.store(0);
    return r >= 0 && !pConv->bDeadlineHit.load();
}

void SendMsg(Conversation* pConv, int nType, const char* pszWhy)
{
    if (pConv->pfnMsg != nullptr && !pConv->bAbort.load()) {
        pConv->pfnMsg(pConv->nHandle, nType, pszWhy, pszWhy ? int(strlen(pszWhy)) : 0, pConv->pMsgUser);
    }
}

void ReaderMain(Conversation* pConv)
{
    pConv->readerId.store(std::this_thread::get_id());
    ReaderLoop(pConv);
    pConv->bReaderDone.store(true);
}

bool OnReader(const Conversation* pConv)
{
    return pConv->readerId.load() == std::this_thread::get_id();
}

void ReaderLoop(Conversation* pConv)
{
    if (pConv->pfnData != nullptr && !pConv->bAbort.load()) {
        pConv->pfnData(pConv->nHandle, WTC_DATA_HEADER, reinterpret_cast<const char*>(pConv->vecHeader.data()),
                       int(pConv->vecHeader.size()), pConv->pDataUser);
    }
    AVPacket* pPkt = av_packet_alloc();
    if (pPkt == nullptr) {
        av_log(nullptr, AV_LOG_ERROR, "Netvora::ReaderLoop av_packet_alloc Fail handle=%d\n", pConv->nHandle);
        SendMsg(pConv, WTC_MSG_STREAM_LOST, "out of memory");
        return;
    }
    std::vector<uint8_t> vecOut;
    while (!pConv->bAbort.load()) {
        pConv->bDeadlineHit.store(false);
        ArmDeadline(pConv, pConv->nTimeoutMs);
        int r = av_read_frame(pConv->pCtx, pPkt);
        if (r < 0) {
            if (pConv->bAbort.load()) {
                break;   // closed by the caller: no message
            }
            if (r == AVERROR_EOF && !pConv->bDeadlineHit.load() && SessionAlive(pConv)) {
                SendMsg(pConv, WTC_MSG_STREAM_END, "stream ended");
            } else {
                const bool bStalled = pConv->bDeadlineHit.load();
                const std::string strWhy = bStalled ? "stalled"
                                           : (r == AVERROR_EOF ? "connection closed" : EngineCommon::AvErrorText(r));
                av_log(nullptr, AV_LOG_WARNING, "Netvora::ReaderLoop av_read_frame Fail handle=%d, error=%s\n",
                       pConv->nHandle, strWhy.c_str());
                SendMsg(pConv, WTC_MSG_STREAM_LOST, strWhy.c_str());
            }
            break;
        }
        const int64_t llNow = av_gettime();
        int nIdx = (pPkt->stream_index >= 0 && size_t(pPkt->stream_index) < pConv->vecStreamMap.size())
                       ? pConv->vecStreamMap[pPkt->stream_index] : -1;
        if (nIdx >= 0 && pPkt->size > 0 && pConv->pfnData != nullptr
            && NetvoraStream::WritePacket(uint8_t(nIdx), (pPkt->flags & AV_PKT_FLAG_KEY) ? NetvoraStream::NVS_FLAG_KEY : 0,
                                          pPkt->pts, pPkt->dts, llNow, pPkt->data, size_t(pPkt->size), vecOut)) {
            if (!pConv->bAbort.load()) {
                pConv->pfnData(pConv->nHandle, pConv->vecStreamType[nIdx], reinterpret_cast<const char*>(vecOut.data()),
                               int(vecOut.size()), pConv->pDataUser);
            }
        }
        av_packet_unref(pPkt);
        // The demuxer hands out the picture it held back when a read is cut off by the time-out;
        // waiting a second time-out for the one after it would report a frozen stream twice as late.
        if (pConv->bDeadlineHit.load() && !pConv->bAbort.load()) {
            av_log(nullptr, AV_LOG_WARNING, "Netvora::ReaderLoop av_read_frame Fail handle=%d, error=stalled\n",
                   pConv->nHandle);
            SendMsg(pConv, WTC_MSG_STREAM_LOST, "stalled");
            break;
        }
    }
    av_packet_free(&pPkt);
}

// Ends the reader and the FFmpeg context. Called with mtxCalls held, never on the reader.
void CloseLocked(Conversation* pConv)
{
    if (!pConv->bOpen) {
        return;
    }
    pConv->bAbort.store(true);
    if (pConv->reader.joinable()) {
        pConv->reader.join();
    }
    // Let the TEARDOWN go out, briefly bounded.
    pConv->bAbort.store(false);
    ArmDeadline(pConv, kTeardownMs);
    avformat_close_input(&pConv->pCtx);
    pConv->llDeadlineUs.store(0);
    pConv->readerId.store(std::thread::id());
    pConv->bOpen = false;
}

bool BuildHeader(Conversation* pConv)
{
    NetvoraStream::StreamHeader head;
    AVFormatContext* pCtx = pConv->pCtx;
    pConv->vecStreamMap.assign(pCtx->nb_streams, -1);
    pConv->vecStreamType.clear();
    bool bHaveVideo = false, bHaveAudio = false;
    for (unsigned i = 0; i < pCtx->nb_streams; ++i) {
        AVStream* pSt = pCtx->streams[i];
        const AVCodecParameters* pPar = pSt->codecpar;
        const bool bVideo = pPar->codec_type == AVMEDIA_TYPE_VIDEO && !bHaveVideo;
        const bool bAudio = pPar->codec_type == AVMEDIA_TYPE_AUDIO && !bHaveAudio;
        if ((!bVideo && !bAudio) || pPar->codec_id == AV_CODEC_ID_NONE
            || head.vecStreams.size() >= size_t(NetvoraStream::NVS_MAX_STREAMS)
            || size_t(pPar->extradata_size) > NetvoraStream::NVS_MAX_EXTRADATA) {
            pSt->discard = AVDISCARD_ALL;
            continue;
        }
        NetvoraStream::StreamInfo s;
        s.nMediaType = bVideo ? NetvoraStream::NVS_MEDIA_VIDEO : NetvoraStream::NVS_MEDIA_AUDIO;
        s.nCodecId = int32_t(pPar->codec_id);
        if (bVideo) {
            s.nWidth = pPar->width > 0 ? pPar->width : 0;
            s.nHeight = pPar->height > 0 ? pPar->height : 0;
        } else {
            s.nSampleRate = pPar->sample_rate > 0 ? pPar->sample_rate : 0;
            s.nChannels = pPar->ch_layout.nb_channels > 0 ? pPar->ch_layout.nb_channels : 0;
        }
        s.nTimeBaseNum = pSt->time_base.num > 0 ? pSt->time_base.num : 1;
        s.nTimeBaseDen = pSt->time_base.den > 0 ? pSt->time_base.den : 90000;
        s.nBitsPerCodedSample = pPar->bits_per_coded_sample;
        s.nBlockAlign = pPar->block_align;
        if (pPar->extradata != nullptr && pPar->extradata_size > 0) {
            s.vecExtraData.assign(pPar->extradata, pPar->extradata + pPar->extradata_size);
        }
        bHaveVideo = bHaveVideo || bVideo;
        bHaveAudio = bHaveAudio || bAudio;
        pConv->vecStreamMap[i] = int(head.vecStreams.size());
        pConv->vecStreamType.push_back(bVideo ? WTC_DATA_VIDEO : WTC_DATA_AUDIO);
        head.vecStreams.push_back(std::move(s));
    }
    return NetvoraStream::WriteHeader(head, pConv->vecHeader);
}

int OpenLocked(Conversation* pConv)
{
    if (!StartsWithNoCase(pConv->strUrl, "rtsp://")) {
        return WTC_ERR_PROTOCOL_UNSUPPORT;
    }
    // The address goes into request lines as it stands: no blanks in it.
    for (unsigned char ch : pConv->strUrl) {
        if (ch == ' ' || ch == '\t') {
            return WTC_ERR_FAIL;
        }
    }
    UrlParts parts;
    if (!SplitUrl(pConv->strUrl, parts)) {
        return WTC_ERR_FAIL;
    }
    const AVInputFormat* pRtsp = av_find_input_format("rtsp");
    if (pRtsp == nullptr) {
        av_log(nullptr, AV_LOG_ERROR, "Netvora::Wtc_Open av_find_input_format Fail handle=%d, error=no rtsp demuxer\n",
               pConv->nHandle);
        return WTC_ERR_COMPONENT;
    }
    pConv->pCtx = avformat_alloc_context();
    if (pConv->pCtx == nullptr) {
        return WTC_ERR_COMPONENT;
    }
    pConv->bAbort.store(false);
    pConv->bDeadlineHit.store(false);
    pConv->pCtx->interrupt_callback.callback = InterruptCb;
    pConv->pCtx->interrupt_callback.opaque = pConv;

    AVDictionary* pOpts = nullptr;
    static const char* const kTransport[] = {"tcp", "udp", "http"};
    av_dict_set(&pOpts, "rtsp_transport", kTransport[pConv->nMode], 0);
    av_dict_set(&pOpts, "protocol_whitelist",
                pConv->nMode == WTC_TRANSMIT_HTTP ? "rtsp,rtp,udp,tcp,http" : "rtsp,rtp,udp,tcp", 0);
    // Our own deadline (the interrupt callback) decides every time-out. The demuxer's socket
    // time-out lies beyond it: over UDP it would otherwise end a read first with a time-out of its
    // own, which hands out the held-back picture as a success and starts the wait anew.
    av_dict_set(&pOpts, "timeout", std::to_string((int64_t(pConv->nTimeoutMs) + 1000) * 1000).c_str(), 0);
    // A description may list any number of media; each one set up costs a SETUP and the buffers
    // of a stream. Only audio and video are set up, and only the first kMaxSetupStreams of them,
    // of which the first video and the first audio are delivered.
    av_dict_set(&pOpts, "allowed_media_types", "video+audio", 0);
    av_dict_set(&pOpts, "max_streams", std::to_string(kMaxSetupStreams).c_str(), 0);
    av_dict_set(&pOpts, "analyzeduration", "1000000", 0);
    av_dict_set(&pOpts, "probesize", "500000", 0);
    // The frame rate is not needed: stream information is complete with the first picture.
    av_dict_set(&pOpts, "fpsprobesize", "0", 0);

    ArmDeadline(pConv, pConv->nTimeoutMs);
    const std::string strUrl = EffectiveUrl(*pConv);
    int r = avformat_open_input(&pConv->pCtx, strUrl.c_str(), pRtsp, &pOpts);
    av_dict_free(&pOpts);
    if (r < 0) {
        const int nCode = MapOpenError(r, pConv->bDeadlineHit.load());
        av_log(nullptr, AV_LOG_WARNING, "Netvora::Wtc_Open avformat_open_input Fail handle=%d, url=%s, error=%s, code=0x%08x\n",
               pConv->nHandle, LogUrl(strUrl).c_str(),
               pConv->bDeadlineHit.load() ? "timed out" : EngineCommon::AvErrorText(r).c_str(), unsigned(nCode));
        pConv->llDeadlineUs.store(0);
        return nCode;   // avformat_open_input frees the context on failure
    }
    // Sizes of the pictures come from the first packets; a stream description that already says
    // enough is not held up by this, and a slow one is bounded by the same time-out.
    r = avformat_find_stream_info(pConv->pCtx, nullptr);
    if (r < 0 && !pConv->bDeadlineHit.load()) {
        av_log(nullptr, AV_LOG_WARNING, "Netvora::Wtc_Open avformat_find_stream_info Fail handle=%d, error=%s\n",
               pConv->nHandle, EngineCommon::AvErrorText(r).c_str());
    }
    pConv->llDeadlineUs.store(0);
    if (!BuildHeader(pConv)) {
        av_log(nullptr, AV_LOG_WARNING, "Netvora::Wtc_Open BuildHeader Fail handle=%d, url=%s, error=no audio or video stream\n",
               pConv->nHandle, LogUrl(strUrl).c_str());
        ArmDeadline(pConv, kTeardownMs);
        avformat_close_input(&pConv->pCtx);
        pConv->llDeadlineUs.store(0);
        return pConv->bDeadlineHit.load() ? WTC_ERR_TIMEOUT : WTC_ERR_NO_STREAM;
    }
    pConv->bOpen = true;
    pConv->bReaderDone.store(false);
    pConv->readerId.store(std::thread::id());
    try {
        pConv->reader = std::thread(ReaderMain, pConv);
    } catch (const std::system_error& e) {
        av_log(nullptr, AV_LOG_ERROR, "Netvora::Wtc_Open std::thread Fail handle=%d, error=%s\n", pConv->nHandle, e.what());
        pConv->bOpen = false;
        avformat_close_input(&pConv->pCtx);
        return WTC_ERR_COMPONENT;
    }
    return WTC_OK;
}

} // namespace

WTC_API int Wtc_Create(const char* pszUrl, int /*nReserved*/)
{
    if (pszUrl == nullptr || pszUrl[0] == '\0' || strlen(pszUrl) > kMaxUrlLen) {
        return -1;
    }
    // Control characters would end the request line and let the address add its own headers.
    for (const char* p = pszUrl; *p != '\0'; ++p) {
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7f) {
            return -1;
        }
    }
    std::string strUrl = EngineCommon::Gb18030ToUtf8(pszUrl);
    if (strUrl.empty()) {
        return -1;
    }
    static std::once_flag s_netInit;
    std::call_once(s_netInit, [] { avformat_network_init(); });
    auto pConv = std::make_shared<Conversation>();
    pConv->strUrl = std::move(strUrl);
    std::lock_guard<std::mutex> lock(g_mtxTable);
    if (g_table.size() >= size_t(kMaxConversations)) {
        return -1;
    }
    while (g_table.count(g_nNextHandle) != 0) {
        g_nNextHandle = (g_nNextHandle == INT32_MAX) ? 0 : g_nNextHandle + 1;
    }
    const int nHandle = g_nNextHandle;
    g_nNextHandle = (g_nNextHandle == INT32_MAX) ? 0 : g_nNextHandle + 1;
    pConv->nHandle = nHandle;
    g_table[nHandle] = pConv;
    return nHandle;
}

WTC_API int Wtc_SetTransmitMode(int nHandle, int nMode, int nPort)
{
    auto pConv = Find(nHandle);
    if (!pConv || nMode < WTC_TRANSMIT_TCP || nMode > WTC_TRANSMIT_HTTP || nPort < 0 || nPort > 65535
        || OnReader(pConv.get())) {
        return -1;   // on the reader the conversation is open; Close may hold the lock joining it
    }
    std::lock_guard<std::mutex> lock(pConv->mtxCalls);
    if (pConv->bOpen) {
        return -1;
    }
    pConv->nMode = nMode;
    pConv->nPort = nPort;
    return 0;
}

WTC_API int Wtc_SetTimeout(int nHandle, int nTimeoutMs)
{
    auto pConv = Find(nHandle);
    if (!pConv) {
        return -1;
    }
    pConv->nTimeoutMs = nTimeoutMs < 100 ? 100 : (nTimeoutMs > 60000 ? 60000 : nTimeoutMs);
    return 0;
}

WTC_API int Wtc_SetMsgCallBack(int nHandle, WTC_MSG_CALLBACK pfnMsg, void* pUser)
{
    auto pConv = Find(nHandle);
    if (!pConv || OnReader(pConv.get())) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(pConv->mtxCalls);
    if (pConv->bOpen) {
        return -1;
    }
    pConv->pfnMsg = pfnMsg;
    pConv->pMsgUser = pUser;
    return 0;
}

WTC_API int Wtc_Open(int nHandle, WTC_DATA_CALLBACK pfnData, void* pUser)
{
    auto pConv = Find(nHandle);
    if (!pConv) {
        return WTC_ERR_HANDLE;
    }
    if (OnReader(pConv.get())) {
        return WTC_ERR_STATE;
    }
    std::lock_guard<std::mutex> lock(pConv->mtxCalls);
    if (pConv->bOpen) {
        // A running stream is refused; one that ended by itself (message 1 or 2) is cleaned up
        // and opened afresh.
        if (!pConv->bReaderDone.load()) {
            return WTC_ERR_STATE;
        }
        CloseLocked(pConv.get());
    }
    pConv->pfnData = pfnData;
    pConv->pDataUser = pUser;
    return OpenLocked(pConv.get());
}

WTC_API int Wtc_Close(int nHandle)
{
    auto pConv = Find(nHandle);
    if (!pConv) {
        return -1;
    }
    if (OnReader(pConv.get())) {
        pConv->bAbort.store(true);   // inside a callback: the reader stops after it returns
        return WTC_ERR_STATE;
    }
    std::lock_guard<std::mutex> lock(pConv->mtxCalls);
    CloseLocked(pConv.get());
    return 0;
}

WTC_API int Wtc_Destroy(int nHandle)
{
    std::shared_ptr<Conversation> pConv = Find(nHandle);
    if (!pConv) {
        return -1;
    }
    if (OnReader(pConv.get())) {
        pConv->bAbort.store(true);
        return WTC_ERR_STATE;
    }
    {
        std::lock_guard<std::mutex> lock(g_mtxTable);
        g_table.erase(nHandle);
    }
    std::lock_guard<std::mutex> lock(pConv->mtxCalls);
    CloseLocked(pConv.get());
    return 0;
}
