/*
 * Opens a recording with FFmpeg, decodes its pictures and sound, seeks to key pictures and indexes
 * the time stamps. Open fixes the time origin and the frame duration and keeps the first decoded
 * picture, which DecodeNext hands out before it reads on. BuildIndex reads the file through a
 * context of its own, and its sorted times then turn stamps into exact picture numbers and give
 * the seek places. Containers in count mode are numbered by counting decoded pictures instead, so
 * the count must be set again at each seek.
 */
#include "Media.h"

#include "Dravix.h"
#include "EngineCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/encryption_info.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace Dravix {

// FFmpeg polls this during blocking reads and gives up the read when it returns 1. A null flag
// means the read is not interrupted.
static int InterruptCb(void* pCtx)
{
    const std::atomic<bool>* pAbort = static_cast<const std::atomic<bool>*>(pCtx);
    return (pAbort != nullptr && pAbort->load()) ? 1 : 0;
}

// Reads exactly 16 bytes and hands them to the demuxer as 32 hexadecimal digits. Each snprintf
// writes two digits and a terminator that the next one overwrites, hence the 33rd byte. A null key
// leaves the options as they are.
static void KeyOption(const uint8_t* pKey, AVDictionary** ppOpts)
{
    if (pKey == nullptr) {
        return;
    }
    char szHex[33];
    for (int i = 0; i < 16; ++i) {
        snprintf(szHex + 2 * i, 3, "%02x", pKey[i]);
    }
    av_dict_set(ppOpts, "decryption_key", szHex, 0);
    memset(szHex, 0, sizeof(szHex));
}

// The containers recordings come in; anything else FFmpeg can read (text shown as pictures,
// image sequences, playlists) is no recording.
static bool IsRecordingFormat(const char* pszName)
{
    // FFmpeg names a demuxer by a comma-separated list such as "matroska,webm", so the name is cut
    // at the commas and one matching part is enough. Whole parts are compared, not prefixes. A
    // null name becomes one empty part, which matches nothing.
    static const char* const kAllowed[] = {"mov", "mp4", "mpegts", "mpeg", "avi", "matroska", "webm", "flv",
                                           "h264", "hevc", "asf", "mpegvideo", "m4v", nullptr};
    std::string strName = pszName ? pszName : "";
    size_t nStart = 0;
    while (nStart <= strName.size()) {
        size_t nEnd = strName.find(',', nStart);
        std::string strPart = strName.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
        for (int i = 0; kAllowed[i] != nullptr; ++i) {
            if (strPart == kAllowed[i]) {
                return true;
            }
        }
        if (nEnd == std::string::npos) {
            break;
        }
        nStart = nEnd + 1;
    }
    return false;
}

// Whether the first video packet carries encryption information, read without a key.
static bool IsEncrypted(const std::string& strUtf8Path)
{
    AVFormatContext* pFmt = nullptr;
    if (EngineCommon::OpenLocalInput(&pFmt, strUtf8Path.c_str(), nullptr, nullptr) < 0) {
        return false;
    }
    const int nVideo = av_find_best_stream(pFmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    AVPacket* pPkt = av_packet_alloc();
    bool bEncrypted = false;
    // Only the first video packet decides; the limit of 64 packets keeps a file that starts with a
    // long run of other streams from being read far. If no video packet turns up, the file counts
    // as not encrypted.
    for (int i = 0; pPkt != nullptr && nVideo >= 0 && i < 64 && av_read_frame(pFmt, pPkt) >= 0; ++i) {
        const bool bVideo = pPkt->stream_index == nVideo;
        bEncrypted = bVideo && av_packet_get_side_data(pPkt, AV_PKT_DATA_ENCRYPTION_INFO, nullptr) != nullptr;
        av_packet_unref(pPkt);
        if (bVideo) {
            break;
        }
    }
    av_packet_free(&pPkt);
    avformat_close_input(&pFmt);
    return bEncrypted;
}

// hardware_concurrency may return 0 when the number is unknown, so the result is held between 1
// and 8: 0 gives 1, 4 gives 4 and 32 gives 8.
static int AutoThreads()
{
    unsigned n = std::thread::hardware_concurrency();
    return int(std::max(1u, std::min(n, 8u)));
}

// Open's early returns destroy a half-built object through here. The FFmpeg free functions take
// the address of the pointer, do nothing for one that is null and set it to null afterwards.
CMedia::~CMedia()
{
    av_frame_free(&m_pAudioFrame);
    av_packet_free(&m_pPkt);
    swr_free(&m_pSwr);
    avcodec_free_context(&m_pVdec);
    avcodec_free_context(&m_pAdec);
    avformat_close_input(&m_pFmt);
}

// Replaces the current decoder, so its queued and reference pictures are lost. m_nThreads keeps
// the number asked for, not the one AutoThreads resolves, because SetThreads compares requests
// with it.
bool CMedia::OpenVideoDecoder(int nThreads)
{
    avcodec_free_context(&m_pVdec);
    const AVCodecParameters* pPar = m_pFmt->streams[m_nVideo]->codecpar;
    const AVCodec* pCodec = avcodec_find_decoder(pPar->codec_id);
    if (pCodec == nullptr) {
        return false;
    }
    m_pVdec = avcodec_alloc_context3(pCodec);
    if (m_pVdec == nullptr || avcodec_parameters_to_context(m_pVdec, pPar) < 0) {
        return false;
    }
    m_pVdec->pkt_timebase = m_tb;
    m_nThreads = nThreads;
    m_pVdec->thread_count = nThreads <= 0 ? AutoThreads() : nThreads;
    // Frame threading makes the decoder hold back several pictures before it gives out the first,
    // which is why the decode loops must drain it at the end of the input.
    m_pVdec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    if (avcodec_open2(m_pVdec, pCodec, nullptr) < 0) {
        avcodec_free_context(&m_pVdec);
        return false;
    }
    return true;
}

// An unchanged request keeps the running decoder. After a real change the new decoder knows no
// earlier pictures, so decoding has to go on from a key picture.
bool CMedia::SetThreads(int nThreads)
{
    if (nThreads == m_nThreads && m_pVdec != nullptr) {
        return true;
    }
    return OpenVideoDecoder(nThreads);
}

// Returns null on failure with the reason in pResult, which is not written on success. pAbort is
// stored and read again by DecodeNext, so the flag has to outlive the object. The key is needed
// only during this call.
std::unique_ptr<CMedia> CMedia::Open(const std::string& strUtf8Path, const uint8_t* pKey, int nThreads,
                                     const std::atomic<bool>* pAbort, OpenResult* pResult)
{
    std::unique_ptr<CMedia> m(new CMedia());
    m->m_strPath = strUtf8Path;
    m->m_pAbort = pAbort;
    AVDictionary* pOpts = nullptr;
    KeyOption(pKey, &pOpts);
    // pAbort only ends the decode loops: an interrupted read would leave the context unusable.
    int nRet = EngineCommon::OpenLocalInput(&m->m_pFmt, strUtf8Path.c_str(), nullptr, &pOpts);
    if (nRet < 0) {
        pResult->nError = MOVIXA_ERR_OPEN_FILE;
        pResult->strDetail = "OpenLocalInput " + EngineCommon::AvErrorText(nRet);
        return nullptr;
    }
    AVFormatContext* pFmt = m->m_pFmt;
    // Lets the demuxer work out missing presentation times. BuildIndex sets the same flag, so that
    // the times of both contexts agree.
    pFmt->flags |= AVFMT_FLAG_GENPTS;
    m->m_nVideo = av_find_best_stream(pFmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m->m_nVideo < 0) {
        pResult->nError = MOVIXA_ERR_OPEN_FILE;
        pResult->strDetail = "no video stream";
        return nullptr;
    }
    AVStream* pSt = pFmt->streams[m->m_nVideo];
    m->m_tb = pSt->time_base;
    AVRational fps = av_guess_frame_rate(pFmt, pSt, nullptr);
    // An unknown rate, or one above 300, is replaced by 25 pictures a second. At 25 and a time
    // base of 1/90000 the frame duration is 3600. It is kept at 1 or more because FrameNumOf and
    // SeekToKeyBefore divide by it.
    if (fps.num <= 0 || fps.den <= 0 || av_q2d(fps) > 300.0) {
        fps = AVRational{25, 1};
    }
    m->m_dFps = av_q2d(fps);
    m->m_llFrameDur = std::max<int64_t>(1, av_rescale_q(1, av_inv_q(fps), m->m_tb));
    if (pFmt->duration > 0) {
        m->m_llDurationUs = pFmt->duration;
    } else if (pSt->duration > 0) {
        m->m_llDurationUs = av_rescale_q(pSt->duration, m->m_tb, AVRational{1, AV_TIME_BASE});
    }
    // The container's own count is preferred; otherwise it is estimated from length and rate, so
    // 10 seconds at 25 pictures a second give 250. An unknown length still gives at least 1.
    if (pSt->nb_frames > 0) {
        m->m_nEstimatedFrames = uint32_t(pSt->nb_frames);
    } else {
        m->m_nEstimatedFrames = uint32_t(std::max<int64_t>(1, llround(m->m_llDurationUs / 1e6 * m->m_dFps)));
    }
    m->m_llCreationUs = EngineCommon::CreationTimeUs(pFmt);
    const char* pszFormat = pFmt->iformat ? pFmt->iformat->name : "";
    if (!IsRecordingFormat(pszFormat)) {
        pResult->nError = MOVIXA_ERR_OPEN_FILE;
        pResult->strDetail = std::string("not a recording container: ") + pszFormat;
        return nullptr;
    }
    // Transport and program streams are sought by byte position, and their clocks may jump, so the
    // same flag also turns the bridge on.
    m->m_bByteSeek = strstr(pszFormat, "mpegts") != nullptr || strcmp(pszFormat, "mpeg") == 0;
    m->m_bMovFamily = strncmp(pszFormat, "mov,", 4) == 0;
    m->m_bBridgeJumps = m->m_bByteSeek;
    // A forward step of more than five seconds counts as a jump; in a 1/90000 time base that is
    // 450000 units.
    m->m_bridge = CJumpBridge(m->m_llFrameDur, av_rescale_q(5, AVRational{1, 1}, m->m_tb));
    // In these containers the picture's number comes from counting, and its time is the start plus
    // number times frame duration. The packets' own times serve only for seeking. A program stream
    // is both in this mode and sought by bytes.
    m->m_bCountMode = strcmp(pszFormat, "avi") == 0 || strcmp(pszFormat, "mpeg") == 0 ||
                      strcmp(pszFormat, "h264") == 0 || strcmp(pszFormat, "hevc") == 0 ||
                      strcmp(pszFormat, "mpegvideo") == 0;

    m->m_nAudio = av_find_best_stream(pFmt, AVMEDIA_TYPE_AUDIO, -1, m->m_nVideo, nullptr, 0);
    // Only the chosen video and audio streams are wanted, so the demuxer may drop the packets of
    // the others before they reach the decode loops.
    for (unsigned i = 0; i < pFmt->nb_streams; ++i) {
        if (int(i) != m->m_nVideo && int(i) != m->m_nAudio) {
            pFmt->streams[i]->discard = AVDISCARD_ALL;
        }
    }
    // Sound is optional: when its decoder is missing or does not open, the file goes on as one
    // without sound instead of failing.
    if (m->m_nAudio >= 0) {
        const AVCodecParameters* pPar = pFmt->streams[m->m_nAudio]->codecpar;
        const AVCodec* pCodec = avcodec_find_decoder(pPar->codec_id);
        m->m_pAdec = pCodec ? avcodec_alloc_context3(pCodec) : nullptr;
        if (m->m_pAdec == nullptr || avcodec_parameters_to_context(m->m_pAdec, pPar) < 0 ||
            avcodec_open2(m->m_pAdec, pCodec, nullptr) < 0) {
            avcodec_free_context(&m->m_pAdec);
            m->m_nAudio = -1;
        }
    }
    m->m_pPkt = av_packet_alloc();
    m->m_pAudioFrame = av_frame_alloc();
    if (m->m_pPkt == nullptr || m->m_pAudioFrame == nullptr || !m->OpenVideoDecoder(nThreads)) {
        pResult->nError = MOVIXA_ERR_DEC_VIDEO;
        pResult->strDetail = "video decoder";
        return nullptr;
    }

    // The first picture. Under a key it is decoded strictly: common encryption under a wrong key
    // still demuxes, and only the decoder can tell that the bytes are not what the encoder wrote.
    // Without a key nothing can be wrong but damage, which is no reason to refuse the file: the
    // first picture that decodes at all is taken (what FFmpeg shows), whatever the threads' timing.
    const bool bStrict = pKey != nullptr;
    if (bStrict) {
        m->m_pVdec->err_recognition = AV_EF_EXPLODE | AV_EF_CRCCHECK | AV_EF_BITSTREAM | AV_EF_BUFFER;
    }
    bool bEncryptedInClear = false;
    bool bError = false;
    FramePtr f = NewFrame();
    int nPackets = 0;
    for (;;) {
        if (pAbort != nullptr && pAbort->load()) {
            pResult->nError = MOVIXA_ERR_OPEN_FILE;
            pResult->strDetail = "aborted";
            return nullptr;
        }
        int r = avcodec_receive_frame(m->m_pVdec, f.get());
        if (r == 0) {
            if (bStrict && ((f->flags & AV_FRAME_FLAG_CORRUPT) || f->decode_error_flags != 0)) {
                bError = true;
            }
            break;
        }
        // Under a key each decoder error ends the search, and so does the end of the stream in
        // either case. Without a key other errors fall through to the next attempt.
        if (r != AVERROR(EAGAIN) && (bStrict || r == AVERROR_EOF)) {
            bError = true;
            break;
        }
        if (r != AVERROR(EAGAIN)) {
            continue; // a damaged picture: the next one
        }
        // The limit counts packets of all streams read here, so a file in which nothing decodes is
        // given up after 2000 instead of being read to its end. A decoder that wants more after
        // the input has ended has no picture left to give.
        if (m->m_bInputEof || ++nPackets > 2000) {
            bError = true;
            break;
        }
        r = av_read_frame(pFmt, m->m_pPkt);
        if (r < 0) {
            // A null packet starts draining: the decoder then gives out the pictures it still
            // holds and reports the end after them.
            avcodec_send_packet(m->m_pVdec, nullptr);
            m->m_bInputEof = true;
            continue;
        }
        if (m->m_pPkt->stream_index == m->m_nVideo) {
            m->BridgeJump(m->m_pPkt);
            if (av_packet_get_side_data(m->m_pPkt, AV_PKT_DATA_ENCRYPTION_INFO, nullptr) != nullptr) {
                bEncryptedInClear = true; // the demuxer had no key for it
            }
            if (avcodec_send_packet(m->m_pVdec, m->m_pPkt) < 0 && bStrict) {
                bError = true;
            }
        }
        av_packet_unref(m->m_pPkt);
        if (bError || bEncryptedInClear) {
            break;
        }
    }
    // Decoding errors alone do not tell a wrong key from a damaged file that was never encrypted,
    // so the file is looked at again without a key. The second call passes a null key, which makes
    // it non-strict, so this branch cannot be taken twice.
    if (bError && bStrict && !IsEncrypted(strUtf8Path)) {
        // A key given for a file that is not encrypted: it is opened as one without a key.
        m.reset();
        return Open(strUtf8Path, nullptr, nThreads, pAbort, pResult);
    }
    if (bError || bEncryptedInClear) {
        if (bEncryptedInClear || pKey != nullptr) {
            pResult->nError = MOVIXA_ERR_WRONG_KEY;
            pResult->strDetail = "the first picture does not decode under the key given";
        } else {
            pResult->nError = MOVIXA_ERR_DEC_VIDEO;
            pResult->strDetail = "no picture decodes";
        }
        return nullptr;
    }
    // The strict flags served only to judge the key. From here on damage is tolerated, so one bad
    // picture does not end the playback.
    m->m_pVdec->err_recognition = AV_EF_CRCCHECK;
    m->m_nWidth = f->width;
    m->m_nHeight = f->height;
    // This time becomes the origin for picture numbers and milliseconds: the first picture's own
    // time, else the stream's start, else 0.
    int64_t llPts = f->best_effort_timestamp;
    if (llPts == AV_NOPTS_VALUE) {
        llPts = pSt->start_time != AV_NOPTS_VALUE ? pSt->start_time : 0;
    }
    m->m_llStartPts = llPts;
    m->m_llLastPts = llPts;
    // The picture is already out of the decoder, so it is kept for the first DecodeNext as number
    // 0, and counting goes on at 1.
    m->m_first.f = f;
    m->m_first.llPts = llPts;
    m->m_first.nNum = 0;
    m->m_nCountNext = 1;
    return m;
}

// Fills pIndex from the packets alone, without decoding pictures. The vectors are appended to, so
// pIndex must come in empty. After an abort it returns false and leaves pIndex partly filled and
// unsorted, to be discarded. A read error merely ends the index at that point.
bool CMedia::BuildIndex(const std::atomic<bool>* pAbort, FrameIndex* pIndex) const
{
    // Time stamps and key flags are readable without decrypting: no key here.
    // A background pass: it must not take the processor from the pictures being shown.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
    AVFormatContext* pFmt = nullptr;
    AVIOInterruptCB stCb{InterruptCb, const_cast<std::atomic<bool>*>(pAbort)};
    if (m_bMovFamily) {
        // MP4/MOV know their streams from the movie box: no probing (which would decode pictures).
        pFmt = avformat_alloc_context();
        if (pFmt == nullptr) {
            return false;
        }
        pFmt->interrupt_callback = stCb;
        AVDictionary* pOpts = nullptr;
        // Only the file protocol is allowed, and the "file:" prefix keeps a path with a colon in
        // it from being read as the name of another protocol.
        av_dict_set(&pOpts, "protocol_whitelist", "file", 0);
        const std::string strUrl = "file:" + m_strPath;
        const int r = avformat_open_input(&pFmt, strUrl.c_str(), av_find_input_format("mov"), &pOpts);
        av_dict_free(&pOpts);
        if (r < 0) {
            return false; // the context is freed on failure
        }
        if (unsigned(m_nVideo) >= pFmt->nb_streams) {
            avformat_close_input(&pFmt);
            return false;
        }
    } else if (EngineCommon::OpenLocalInput(&pFmt, m_strPath.c_str(), &stCb, nullptr) < 0) {
        return false;
    }
    pFmt->flags |= AVFMT_FLAG_GENPTS;
    const int nVideoStream = m_nVideo;
    // The stream number was found by Open in another context, so it is checked against this one
    // before it is used as an index.
    if (nVideoStream < 0 || unsigned(nVideoStream) >= pFmt->nb_streams) {
        avformat_close_input(&pFmt);
        return false;
    }
    for (unsigned i = 0; i < pFmt->nb_streams; ++i) {
        pFmt->streams[i]->discard = int(i) == nVideoStream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    // The three values stay together while the keys are sorted by time and are split into parallel
    // vectors afterwards, so entry i of each vector describes the same key picture.
    struct Key { int64_t pts, dts, pos; };
    std::vector<Key> vecKeys;
    // It starts at the file's beginning with the same limits as the bridge in Open. Without a
    // restart the table is never looked up, so passing the same vector for reading and learning is
    // no conflict.
    CJumpBridge bridge(m_llFrameDur, av_rescale_q(5, AVRational{1, 1}, m_tb));
    AVPacket* pPkt = av_packet_alloc();
    bool bAborted = false;
    int64_t nCount = 0;
    while (pPkt != nullptr) {
        if (pAbort != nullptr && pAbort->load()) {
            bAborted = true;
            break;
        }
        int r = av_read_frame(pFmt, pPkt);
        if (r < 0) {
            break; // the end, or the end of the readable part
        }
        if (pPkt->stream_index == nVideoStream && !(pPkt->flags & AV_PKT_FLAG_DISCARD)) {
            if (m_bBridgeJumps) {
                bridge.Apply(pPkt, pIndex->vecJumps, &pIndex->vecJumps);
            }
            if (m_bCountMode) {
                // Decode order equals presentation order at each key picture (closed groups).
                const int64_t pts = m_llStartPts + nCount * m_llFrameDur;
                pIndex->vecPts.push_back(pts);
                if (pPkt->flags & AV_PKT_FLAG_KEY) {
                    vecKeys.push_back(Key{pts, pPkt->dts, pPkt->pos});
                }
                ++nCount;
            } else {
                // The decode time stands in for a missing presentation time. A packet with neither
                // gets no entry, since it could not be found by time.
                int64_t pts = pPkt->pts != AV_NOPTS_VALUE ? pPkt->pts : pPkt->dts;
                if (pts != AV_NOPTS_VALUE) {
                    pIndex->vecPts.push_back(pts);
                    if (pPkt->flags & AV_PKT_FLAG_KEY) {
                        vecKeys.push_back(Key{pts, pPkt->dts != AV_NOPTS_VALUE ? pPkt->dts : pts, pPkt->pos});
                    }
                }
            }
        } else if (pPkt->stream_index == nVideoStream && (pPkt->flags & AV_PKT_FLAG_KEY) && !m_bCountMode &&
                   pPkt->pts != AV_NOPTS_VALUE) {
            // A key picture an edit list hides: no picture of the file, but where decoding the
            // first shown ones starts.
            vecKeys.push_back(Key{pPkt->pts, pPkt->dts != AV_NOPTS_VALUE ? pPkt->dts : pPkt->pts, pPkt->pos});
        }
        av_packet_unref(pPkt);
    }
    av_packet_free(&pPkt);
    avformat_close_input(&pFmt);
    if (bAborted) {
        return false;
    }
    pIndex->bBridged = bridge.Jumped();
    // Packets come in decode order, for example 0, 120, 40, 80. Sorted, they are 0, 40, 80, 120,
    // so a picture's place in the vector is its number: the one at 40 is number 1. A time that
    // occurs twice counts once.
    std::sort(pIndex->vecPts.begin(), pIndex->vecPts.end());
    pIndex->vecPts.erase(std::unique(pIndex->vecPts.begin(), pIndex->vecPts.end()), pIndex->vecPts.end());
    // Pictures before the first one the decoder shows (leading pictures of an open group) do not count.
    pIndex->vecPts.erase(pIndex->vecPts.begin(),
                         std::lower_bound(pIndex->vecPts.begin(), pIndex->vecPts.end(), m_llStartPts));
    // Keys before the first shown picture are kept, unlike the times above, because decoding may
    // have to start at one of them.
    std::sort(vecKeys.begin(), vecKeys.end(), [](const Key& a, const Key& b) { return a.pts < b.pts; });
    for (const Key& k : vecKeys) {
        pIndex->vecKeyPts.push_back(k.pts);
        pIndex->vecKeyDts.push_back(k.dts);
        pIndex->vecKeyPos.push_back(k.pos);
    }
    return true;
}

// Mode 1 leaves out pictures that no other refers to, mode 2 bidirectional ones, and other values
// decode everything. In count mode nothing is skipped, since each picture left out would shift the
// numbers of those after it.
void CMedia::SetSkipFrames(int nMode)
{
    if (m_pVdec == nullptr) {
        return;
    }
    AVDiscard e = AVDISCARD_DEFAULT;
    if (!m_bCountMode) {
        e = nMode == 1 ? AVDISCARD_NONREF : nMode == 2 ? AVDISCARD_BIDIR : AVDISCARD_DEFAULT;
    }
    m_pVdec->skip_frame = e;
}

// The suite's watermark: an unregistered-user-data SEI with this UUID whose payload is the
// 17-byte watermark record, either as the bytes themselves or written as hexadecimal digits.
static const uint8_t kWatermarkUuid[16] = {0x5a, 0x45, 0x4e, 0x54, 0x52, 0x41, 0x56, 0x4f,
                                           0x57, 0x4d, 0x41, 0x52, 0x4b, 0x30, 0x30, 0x31};

static int HexValue(uint8_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Removes the emulation prevention bytes (00 00 03) of a NAL unit's payload.
static void Unescape(const uint8_t* p, size_t n, std::vector<uint8_t>* pOut)
{
    pOut->clear();
    // Counts the zeros in a row. 00 00 03 01 becomes 00 00 01, and the count starts again after a
    // removed byte, so a 03 is dropped only when two new zeros precede it.
    int nZeros = 0;
    for (size_t i = 0; i < n; ++i) {
        if (nZeros >= 2 && p[i] == 3) {
            nZeros = 0;
            continue;
        }
        nZeros = p[i] == 0 ? nZeros + 1 : 0;
        pOut->push_back(p[i]);
    }
}

// Writes 17 bytes to a, and only when it returns true. The shortest accepted input is 33 bytes,
// the UUID and a raw record.
static bool DecodeWatermark(const uint8_t* sd, size_t nSize, uint8_t* a)
{
    if (nSize < 16 + 17 || memcmp(sd, kWatermarkUuid, 16) != 0) {
        return false;
    }
    const uint8_t* p = sd + 16;
    const size_t n = nSize - 16;
    // The digit form needs 34 characters, all of them hexadecimal; a single other byte makes the
    // payload count as raw. The digits "4f" give 4 * 16 + 15 = 79.
    bool bHex = n >= 34;
    for (size_t k = 0; bHex && k < 34; ++k) {
        bHex = HexValue(p[k]) >= 0;
    }
    if (bHex) {
        for (int k = 0; k < 17; ++k) {
            a[k] = uint8_t(HexValue(p[2 * k]) * 16 + HexValue(p[2 * k + 1]));
        }
    } else {
        memcpy(a, p, 17);
    }
    return true;
}

// Looks for the watermark in one SEI NAL unit (without its NAL header).
static bool ScanSei(const uint8_t* p, size_t n, uint8_t* a)
{
    std::vector<uint8_t> v;
    Unescape(p, n, &v);
    size_t i = 0;
    while (i + 2 <= v.size()) {
        // Type and size are each written as a run of FF bytes worth 255 plus one last byte, so FF
        // 05 means 260. One unit may hold several messages, so those that do not match are stepped
        // over by their size, and a message cut short ends the scan.
        int nType = 0, nSize = 0;
        while (i < v.size() && v[i] == 0xFF) { nType += 255; ++i; }
        if (i >= v.size()) break;
        nType += v[i++];
        while (i < v.size() && v[i] == 0xFF) { nSize += 255; ++i; }
        if (i >= v.size()) break;
        nSize += v[i++];
        if (i + size_t(nSize) > v.size()) break;
        if (nType == 5 && DecodeWatermark(v.data() + i, size_t(nSize), a)) {
            return true;
        }
        i += size_t(nSize);
        if (i < v.size() && v[i] == 0x80) break; // trailing bits
    }
    return false;
}

// Searches one packet (p, n) and stops at the first watermark. The codec's extradata (e) tells how
// the packet is divided into units. The array a needs room for 17 bytes and holds a result only
// when true is returned.
bool FindWatermark(int nCodecId, const uint8_t* e, int nExtraSize, const uint8_t* p, size_t n, uint8_t* a)
{
    const bool bHevc = nCodecId == AV_CODEC_ID_HEVC;
    if (nCodecId != AV_CODEC_ID_H264 && !bHevc) {
        return false;
    }
    // In HEVC the type sits in bits 1 to 6 of a two-byte header, so a first byte of 0x4E gives 39;
    // 39 and 40 are SEI before and after the slices. In H.264 it is the low five bits of a
    // one-byte header, and SEI is 6.
    auto nal = [&](const uint8_t* q, size_t len) {
        if (len < 2) return false;
        if (bHevc) {
            const int t = (q[0] >> 1) & 0x3F;
            return (t == 39 || t == 40) && len > 2 && ScanSei(q + 2, len - 2, a);
        }
        return (q[0] & 0x1F) == 6 && ScanSei(q + 1, len - 1, a);
    };
    // MP4 and Matroska carry length-prefixed units (the configuration record starts with 1).
    if (e != nullptr && nExtraSize > 22 && e[0] == 1) {
        // The low two bits of this byte hold the size of the length field less one: 0xFF gives 3 +
        // 1 = 4 bytes. The lengths are big-endian.
        const int nLen = bHevc ? (e[21] & 3) + 1 : (e[4] & 3) + 1;
        size_t i = 0;
        while (i + size_t(nLen) <= n) {
            size_t len = 0;
            for (int k = 0; k < nLen; ++k) len = (len << 8) | p[i + size_t(k)];
            i += size_t(nLen);
            // A length that runs past the packet ends the search. Comparing with what is left,
            // instead of adding to i, cannot overflow.
            if (len > n - i) break;
            if (nal(p + i, len)) return true;
            i += len;
        }
        return false;
    }
    // Annex B: units between start codes.
    size_t i = 0, nStart = SIZE_MAX;
    while (i + 3 <= n) {
        if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1) {
            if (nStart != SIZE_MAX) {
                // Zeros at the end are not part of the unit: they are padding or the first byte of
                // a four-byte start code that follows.
                size_t nEnd = i;
                while (nEnd > nStart && p[nEnd - 1] == 0) --nEnd;
                if (nal(p + nStart, nEnd - nStart)) return true;
            }
            i += 3;
            nStart = i;
        } else {
            ++i;
        }
    }
    // The last unit has no start code after it and runs to the end of the packet. Without a start
    // code nStart still has its initial value and the result is false.
    return nStart != SIZE_MAX && nStart < n && nal(p + nStart, n - nStart);
}

// Turns one packet into 16-bit stereo at 48000 Hz and passes it to the callback, whose count is in
// samples per channel. The buffer is used again for the next frame, so the callback must copy what
// it wants to keep.
void CMedia::DecodeAudio(AVPacket* pPkt)
{
    if (m_pAdec == nullptr || avcodec_send_packet(m_pAdec, pPkt) < 0) {
        return;
    }
    while (avcodec_receive_frame(m_pAdec, m_pAudioFrame) == 0) {
        if (m_pSwr == nullptr) {
            AVChannelLayout stOut = AV_CHANNEL_LAYOUT_STEREO;
            AVChannelLayout stIn;
            // The resampler is set up from the first decoded frame, because only then are the real
            // format and rate known. A frame that names no channels is taken as mono.
            if (m_pAudioFrame->ch_layout.nb_channels > 0) {
                av_channel_layout_copy(&stIn, &m_pAudioFrame->ch_layout);
            } else {
                av_channel_layout_default(&stIn, 1);
            }
            if (swr_alloc_set_opts2(&m_pSwr, &stOut, AV_SAMPLE_FMT_S16, 48000, &stIn,
                                    AVSampleFormat(m_pAudioFrame->format), m_pAudioFrame->sample_rate, 0,
                                    nullptr) < 0 ||
                swr_init(m_pSwr) < 0) {
                swr_free(&m_pSwr);
                av_channel_layout_uninit(&stIn);
                av_frame_unref(m_pAudioFrame);
                return;
            }
            av_channel_layout_uninit(&stIn);
        }
        int nOut = swr_get_out_samples(m_pSwr, m_pAudioFrame->nb_samples);
        if (nOut > 0) {
            // swr_get_out_samples gives an upper limit that includes samples held back earlier. It
            // counts per channel, hence the factor 2 for interleaved stereo.
            m_vecAudio.resize(size_t(nOut) * 2);
            uint8_t* pOut = reinterpret_cast<uint8_t*>(m_vecAudio.data());
            int n = swr_convert(m_pSwr, &pOut, nOut, const_cast<const uint8_t**>(m_pAudioFrame->extended_data),
                                m_pAudioFrame->nb_samples);
            if (n > 0 && m_pfnAudio != nullptr) {
                m_pfnAudio(m_pAudioCtx, m_vecAudio.data(), n);
            }
        }
        av_frame_unref(m_pAudioFrame);
    }
}

// Returns the next picture in presentation order, or an empty Pic at the end or after an abort.
// Sound met on the way goes to its callback, so both come out of this one reading loop.
Pic CMedia::DecodeNext()
{
    if (m_first) {
        Pic p = m_first;
        m_first = Pic();
        if (m_pfnDecoded != nullptr) {
            m_pfnDecoded(m_pDecodedCtx, p);
        }
        return p;
    }
    // Each call allocates a new frame, so a picture returned earlier keeps its contents while
    // decoding goes on.
    FramePtr f = NewFrame();
    // Bounds the draining, so that a decoder which keeps reporting errors cannot hold the loop for
    // ever.
    const int kMaxDrainErrors = 64;
    int nDrainErrors = 0;
    for (;;) {
        if (m_pAbort != nullptr && m_pAbort->load()) {
            return Pic();
        }
        int r = avcodec_receive_frame(m_pVdec, f.get());
        if (r == 0) {
            int64_t llPts = f->best_effort_timestamp;
            // A picture without a time follows the last one by one frame duration. INT64_MIN, set
            // by a seek, means there is no last one, and the start time is used.
            if (llPts == AV_NOPTS_VALUE) {
                llPts = m_llLastPts == INT64_MIN ? m_llStartPts : m_llLastPts + m_llFrameDur;
            }
            m_llLastPts = llPts;
            Pic p;
            p.f = f;
            // With a start of 0, a frame duration of 3600 and a count of 10, the picture gets
            // number 10 and time 36000, whatever its own stamp says. BuildIndex makes the times in
            // the same way, so the two match.
            if (m_bCountMode) {
                p.nNum = m_nCountNext++;
                p.llPts = m_llStartPts + int64_t(p.nNum) * m_llFrameDur;
            } else {
                p.llPts = llPts;
                p.nNum = FrameNumOf(llPts, m_pIndex);
            }
            p.nStampMs = int(MsOfPts(p.llPts));
            if (m_pfnDecoded != nullptr) {
                m_pfnDecoded(m_pDecodedCtx, p);
            }
            return p;
        }
        if (r == AVERROR_EOF) {
            return Pic();
        }
        if (m_bInputEof) {
            // Draining: a damaged picture at the end (the cut packet of a truncated file) reports
            // its error here, and the pictures still held come after it.
            if (r != AVERROR(EAGAIN) && ++nDrainErrors <= kMaxDrainErrors) {
                continue;
            }
            return Pic();
        }
        r = av_read_frame(m_pFmt, m_pPkt);
        // Every read failure is treated as the end of the input, and the pictures still in the
        // decoder are fetched by the next rounds.
        if (r < 0) {
            avcodec_send_packet(m_pVdec, nullptr);
            m_bInputEof = true;
            continue;
        }
        if (m_pPkt->stream_index == m_nVideo) {
            BridgeJump(m_pPkt);
            // The decoder drops SEI that follows the picture's slices; the watermark may sit there.
            if (m_pfnWatermark != nullptr) {
                const AVCodecParameters* pPar = m_pFmt->streams[m_nVideo]->codecpar;
                uint8_t a[17];
                if (FindWatermark(pPar->codec_id, pPar->extradata, pPar->extradata_size, m_pPkt->data,
                                  size_t(m_pPkt->size), a)) {
                    m_pfnWatermark(m_pWatermarkCtx, a);
                }
            }
            avcodec_send_packet(m_pVdec, m_pPkt); // a damaged packet is skipped
        } else if (m_pPkt->stream_index == m_nAudio && m_bWantAudio) {
            DecodeAudio(m_pPkt);
        }
        av_packet_unref(m_pPkt);
    }
}

// With an index its table is only read, so the offsets are those the indexed times were built
// with. Before that, jumps are learned while reading, so a later seek back can find their offsets.
void CMedia::BridgeJump(AVPacket* pPkt)
{
    if (!m_bBridgeJumps) {
        return;
    }
    if (m_pIndex != nullptr) {
        m_bridge.Apply(pPkt, m_pIndex->vecJumps, nullptr);
    } else {
        m_bridge.Apply(pPkt, m_vecLearnedJumps, &m_vecLearnedJumps);
    }
}

// Goes to a key picture at or before the target; the caller then decodes forward to the picture it
// wants. The decoders are flushed even when false is returned, and the first picture kept by Open
// is dropped, as it belongs to the old place.
bool CMedia::SeekToKeyBefore(int64_t llTargetPts, const FrameIndex* pIndex)
{
    m_first = Pic();
    m_bridge.Restart();
    int r = -1;
    if (m_bCountMode && (pIndex == nullptr || pIndex->vecKeyPts.empty())) {
        // Without the index the only known place is the start: decode forward from there.
        llTargetPts = m_llStartPts;
        pIndex = nullptr;
        r = avformat_seek_file(m_pFmt, -1, INT64_MIN, m_pFmt->start_time != AV_NOPTS_VALUE ? m_pFmt->start_time : 0,
                               INT64_MAX, 0);
        if (r < 0) {
            r = av_seek_frame(m_pFmt, -1, 0, AVSEEK_FLAG_BYTE);
        }
        m_nCountNext = 0;
    }
    if (pIndex != nullptr && !pIndex->vecKeyPts.empty()) {
        // Takes the last key at or before the target: with keys at 0, 100 and 200, a target of 150
        // gives 100 and 200 gives 200. A target before the first key gives the first.
        auto it = std::upper_bound(pIndex->vecKeyPts.begin(), pIndex->vecKeyPts.end(), llTargetPts);
        size_t i = it == pIndex->vecKeyPts.begin() ? 0 : size_t(it - pIndex->vecKeyPts.begin()) - 1;
        // A key picture whose place the demuxer did not report cannot be sought: take an earlier one.
        while (i > 0 && (m_bByteSeek ? pIndex->vecKeyPos[i] < 0 : pIndex->vecKeyDts[i] == AV_NOPTS_VALUE)) {
            --i;
        }
        // Used in count mode only, where the key times are whole multiples of the frame duration:
        // 36000 at 3600 a picture sets the count to 10.
        m_nCountNext = uint32_t((pIndex->vecKeyPts[i] - m_llStartPts) / m_llFrameDur);
        if (m_bByteSeek && pIndex->vecKeyPos[i] >= 0) {
            r = av_seek_frame(m_pFmt, -1, pIndex->vecKeyPos[i], AVSEEK_FLAG_BYTE);
        } else if (m_bCountMode) {
            // The indexed presentation times are made up by counting here, so the demuxer is given
            // the packet's own decode time.
            r = av_seek_frame(m_pFmt, m_nVideo, pIndex->vecKeyDts[i], AVSEEK_FLAG_BACKWARD);
        } else {
            // The key picture's presentation time, backwards: demuxers index by a time at or
            // before it, and the next key picture lies after it.
            r = av_seek_frame(m_pFmt, m_nVideo, pIndex->vecKeyPts[i], AVSEEK_FLAG_BACKWARD);
        }
    }
    // r starts at -1, so this is the normal way when there is no index, and the second try when
    // the place from the index could not be reached.
    if (r < 0 && !m_bCountMode) {
        r = av_seek_frame(m_pFmt, m_nVideo, llTargetPts, AVSEEK_FLAG_BACKWARD);
    }
    if (r < 0) {
        r = avformat_seek_file(m_pFmt, m_nVideo, INT64_MIN, llTargetPts, llTargetPts, 0);
    }
    // Besides dropping pictures from the old place, this ends the draining state; without it a
    // decoder that had reached the end would take no more packets.
    avcodec_flush_buffers(m_pVdec);
    if (m_pAdec != nullptr) {
        avcodec_flush_buffers(m_pAdec);
    }
    m_bInputEof = false;
    m_llLastPts = INT64_MIN;
    return r >= 0;
}

// Picks the nearest indexed time: with 0, 40 and 80, a time of 50 gives number 1, and 60, halfway,
// gives the later number 2. Times past the end give the last picture. Without an index the
// distance from the start is divided by the frame duration and rounded, and times before the start
// give 0.
uint32_t CMedia::FrameNumOf(int64_t llPts, const FrameIndex* pIndex) const
{
    if (pIndex != nullptr && !pIndex->vecPts.empty() && !m_bCountMode) {
        const std::vector<int64_t>& v = pIndex->vecPts;
        auto it = std::lower_bound(v.begin(), v.end(), llPts);
        if (it == v.end()) {
            return uint32_t(v.size() - 1);
        }
        if (*it != llPts && it != v.begin() && (llPts - *(it - 1)) < (*it - llPts)) {
            --it;
        }
        return uint32_t(it - v.begin());
    }
    int64_t n = llround(double(llPts - m_llStartPts) / double(m_llFrameDur));
    return uint32_t(std::max<int64_t>(0, n));
}

// The counterpart of FrameNumOf. A number beyond the index, or one asked for without an index,
// gets a time calculated at a constant rate.
int64_t CMedia::PtsOfFrame(uint32_t nNum, const FrameIndex* pIndex) const
{
    if (pIndex != nullptr && nNum < pIndex->vecPts.size()) {
        return pIndex->vecPts[nNum];
    }
    return m_llStartPts + int64_t(nNum) * m_llFrameDur;
}

// Milliseconds since the first picture: 90000 units past the start in a 1/90000 time base give
// 1000. Times before the start give a negative result.
int64_t CMedia::MsOfPts(int64_t llPts) const
{
    return av_rescale_q(llPts - m_llStartPts, m_tb, AVRational{1, 1000});
}

} // namespace Dravix
