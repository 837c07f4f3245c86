// Inputs and the output file of a job: opening with the stop flag wired in, the temporary file,
// and the sound conversion for what MP4 cannot hold.
#include "SplicorInternal.h"
#include "EngineCommon.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <ctime>
#include <thread>

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace Splicor {

// Takes a job from its input files to one finished output file. OpenInput opens a source, picks
// its video and sound streams and refuses encrypted MP4 data. COutput then creates a hidden file
// beside the destination in Open, takes packets through the Write methods, and gives the file its
// real name only at the end of Finish. A job that ends earlier is cleaned up by the destructor
// through Abort, so the destination name never shows a half-written file. Both sides share the
// Handle, whose stop flag also interrupts blocking library calls, and a raised flag turns a
// failure into SPLICOR_ERR_STOPPED.
std::string CreationTimeText(long long llUs)
{
    const time_t tSec = time_t(llUs / 1000000);
    struct tm stTm;
    if (gmtime_r(&tSec, &stTm) == nullptr) {
        return std::string();
    }
    char szText[64];
    snprintf(szText, sizeof(szText), "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", stTm.tm_year + 1900, stTm.tm_mon + 1,
             stTm.tm_mday, stTm.tm_hour, stTm.tm_min, stTm.tm_sec, int(llUs % 1000000));
    return szText;
}

// The magic number is compared before a caller's pointer is used as a Handle. Null and a wrong
// magic both give nullptr, which the entry points answer with SPLICOR_ERR_PARA.
Handle* ToHandle(SPLICOR_HANDLE hHandle)
{
    Handle* p = static_cast<Handle*>(hHandle);
    return (p != nullptr && p->nMagic == kHandleMagic) ? p : nullptr;
}

// Claims the handle for one job. The compare-exchange lets a single caller turn bRunning from
// false to true; a second one gets false and must not call EndJob. Stop flag and percent are reset
// only after the claim, so a refused call cannot disturb the job already running.
bool BeginJob(Handle* pHandle)
{
    bool bExpected = false;
    if (!pHandle->bRunning.compare_exchange_strong(bExpected, true)) {
        return false;
    }
    pHandle->bStop.store(false);
    pHandle->nPercent.store(0);
    return true;
}

void EndJob(Handle* pHandle)
{
    pHandle->bRunning.store(false);
}

// Progress only moves up: pictures arrive in decoding order, so their times can step back, and a
// lower value is ignored. The cap of 99 leaves 100 to RunJob, which stores it once the job has
// succeeded. For example 42.9 gives 42, and 100.0 gives 99.
void RaisePercent(Handle* pHandle, double dPercent)
{
    int n = int(dPercent);
    if (n > 99) {
        n = 99;
    }
    if (n > pHandle->nPercent.load(std::memory_order_relaxed)) {
        pHandle->nPercent.store(n);
    }
}

// Libavformat polls this during blocking I/O, and a return of 1 makes the pending call fail.
// Callers therefore look at bStop before they report such an error as a real one.
int InterruptCb(void* pOpaque)
{
    return static_cast<Handle*>(pOpaque)->bStop.load(std::memory_order_relaxed) ? 1 : 0;
}

Input::~Input()
{
    // Merge closes each input as soon as it is copied, which sets pCtx to null, so the destructor
    // has to accept an input that is already closed.
    if (pCtx != nullptr) {
        avformat_close_input(&pCtx);
    }
}

// Reads the first packets of an MP4 for encryption side data, then goes back to the start.
// False when the input cannot be put back at its start (reading on would lose packets).
static bool CheckEncryptedMp4(AVFormatContext* pCtx, int nVideo, bool* pbEncrypted)
{
    *pbEncrypted = false;
    // The demuxer's name is a list of short names that includes mp4, hence the substring search.
    // Other containers return here before any packet is read, so their read position stays
    // untouched and needs no seek back.
    if (pCtx->iformat == nullptr || strstr(pCtx->iformat->name, "mp4") == nullptr) {
        return true;
    }
    AVPacket* pPkt = av_packet_alloc();
    if (pPkt == nullptr) {
        return false;
    }
    bool bEncrypted = false;
    // Up to 8 packets are looked at, from the video or the chosen sound, since OpenInput has
    // already discarded the other streams. The loop ends early at the first encrypted packet, at a
    // read error or at the end of a short file.
    for (int i = 0; i < 8 && !bEncrypted && av_read_frame(pCtx, pPkt) >= 0; ++i) {
        bEncrypted = av_packet_get_side_data(pPkt, AV_PKT_DATA_ENCRYPTION_INFO, nullptr) != nullptr;
        av_packet_unref(pPkt);
    }
    av_packet_free(&pPkt);
    const AVStream* pSt = pCtx->streams[nVideo];
    // The stream's own first time is the seek target, as a stream need not begin at 0; without a
    // known one, 0 is used.
    const int64_t llStart = pSt->start_time != AV_NOPTS_VALUE ? pSt->start_time : 0;
    *pbEncrypted = bEncrypted;
    return av_seek_frame(pCtx, nVideo, llStart, AVSEEK_FLAG_BACKWARD) >= 0;
}

// Fills pInput step by step and returns at the first failure. What was opened by then stays in
// pInput and is closed by its destructor, so the caller has nothing to undo.
int OpenInput(Handle* pHandle, const std::string& strPath, Input* pInput)
{
    pInput->strPath = strPath;
    // The stat result is kept, not only tested: IsSameFile compares its device and inode, and
    // IsCutOffByFileEnd uses its size. Directories, pipes and devices are refused here.
    if (stat(strPath.c_str(), &pInput->stFile) != 0 || !S_ISREG(pInput->stFile.st_mode)) {
        return SPLICOR_ERR_OPEN_INPUT;
    }
    const AVIOInterruptCB interrupt = {InterruptCb, pHandle};
    const int nRet = EngineCommon::OpenLocalInput(&pInput->pCtx, strPath.c_str(), &interrupt, nullptr);
    // The stop flag is looked at before nRet, because a stop makes the open fail through
    // InterruptCb and would otherwise be reported as a bad input.
    if (pHandle->bStop.load()) {
        return SPLICOR_ERR_STOPPED;
    }
    if (nRet < 0) {
        fprintf(stderr, "Splicor::OpenInput() OpenLocalInput Fail path=%s, error=%s\n",
                strPath.c_str(), EngineCommon::AvErrorText(nRet).c_str());
        return SPLICOR_ERR_OPEN_INPUT;
    }
    pInput->nVideo = av_find_best_stream(pInput->pCtx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (pInput->nVideo < 0) {
        return SPLICOR_ERR_NO_VIDEO;
    }
    // The video stream is passed as the related one, so sound belonging to the same programme is
    // preferred where a file holds several.
    pInput->nAudio = av_find_best_stream(pInput->pCtx, AVMEDIA_TYPE_AUDIO, -1, pInput->nVideo,
                                         nullptr, 0);
    // The library reports a missing stream with various negative codes. They are all folded into
    // -1; an input without sound is still valid.
    if (pInput->nAudio < 0) {
        pInput->nAudio = -1;
    }
    // Discarded streams are dropped by the demuxer, so the read loops do not have to handle
    // subtitles, data or further sound tracks.
    for (unsigned i = 0; i < pInput->pCtx->nb_streams; ++i) {
        if (int(i) != pInput->nVideo && int(i) != pInput->nAudio) {
            pInput->pCtx->streams[i]->discard = AVDISCARD_ALL;
        }
    }
    // An encrypted MP4 is told by its packets alone; deciding here, before any comparison of
    // inputs, keeps the answer from depending on what the stream probe made of ciphered data.
    bool bEncrypted = false;
    if (!CheckEncryptedMp4(pInput->pCtx, pInput->nVideo, &bEncrypted)) {
        fprintf(stderr, "Splicor::OpenInput() av_seek_frame Fail path=%s, back to the start\n", strPath.c_str());
        return SPLICOR_ERR_READ;
    }
    if (bEncrypted) {
        fprintf(stderr, "Splicor::OpenInput() av_read_frame Fail path=%s, encrypted packets\n", strPath.c_str());
        return SPLICOR_ERR_UNSUPPORTED;
    }
    pInput->llCreationUs = EngineCommon::CreationTimeUs(pInput->pCtx);
    const AVStream* pSt = pInput->pCtx->streams[pInput->nVideo];
    // The video stream's own length is preferred, since the container's can be longer when the
    // sound outlasts the pictures. With neither known the field keeps its earlier value; Merge
    // then falls back on the length given with the list entry.
    if (pSt->duration > 0) {
        pInput->llDurationUs = av_rescale_q(pSt->duration, pSt->time_base, AV_TIME_BASE_Q);
    } else if (pInput->pCtx->duration > 0) {
        pInput->llDurationUs = pInput->pCtx->duration;
    }
    return SPLICOR_OK;
}

// Device and inode are compared instead of the path text, so a hard link, a symbolic link or
// another spelling of the path is recognised as well. A destination that does not exist yet cannot
// be an input and gives false. Without this check the final rename would replace a source file.
bool IsSameFile(const std::string& strDst, const Input& input)
{
    struct stat st;
    if (stat(strDst.c_str(), &st) != 0) {
        return false;
    }
    return st.st_dev == input.stFile.st_dev && st.st_ino == input.stFile.st_ino;
}

// Tells a packet shortened by a truncated file from a whole one that merely ends the file.
// Example: in a file of 1000 bytes a packet at 900 with 100 bytes reaches the end; if the MP4
// index lists 150 bytes for that position the packet is cut off, if it lists 100 it is complete.
bool IsCutOffByFileEnd(const Input& input, const AVPacket* pPkt)
{
    if (pPkt->pos < 0 || pPkt->pos + pPkt->size < int64_t(input.stFile.st_size) ||
        input.pCtx->iformat == nullptr || strstr(input.pCtx->iformat->name, "mp4") == nullptr) {
        return false;
    }
    AVStream* pSt = input.pCtx->streams[pPkt->stream_index];
    const int nEntries = avformat_index_get_entries_count(pSt);
    // The search runs from the back because a packet that touches the end of the file is usually
    // among the last index entries. Entries are matched by byte position, so timestamps play no
    // part.
    for (int i = nEntries - 1; i >= 0; --i) {
        const AVIndexEntry* pEntry = avformat_index_get_entry(pSt, i);
        if (pEntry != nullptr && pEntry->pos == pPkt->pos) {
            return pEntry->size > pPkt->size;
        }
    }
    return false;
}

// Decides how sound reaches the output: copied as it is, decoded and encoded again as AAC, or left
// out when no decoder exists for it.
AudioMode AudioModeFor(const AVCodecParameters* pPar)
{
    switch (pPar->codec_id) {
    case AV_CODEC_ID_AAC:
    case AV_CODEC_ID_MP3:
    case AV_CODEC_ID_MP2:
    case AV_CODEC_ID_AC3:
    case AV_CODEC_ID_EAC3:
    case AV_CODEC_ID_OPUS:
    case AV_CODEC_ID_ALAC:
    case AV_CODEC_ID_FLAC:
        return AUDIO_COPY;
    default:
        // G.711 and the other sound MP4 cannot carry is converted when it can be decoded.
        return avcodec_find_decoder(pPar->codec_id) != nullptr ? AUDIO_TO_AAC : AUDIO_NONE;
    }
}

// ---- G.711 (and alike) to AAC -----------------------------------------------------------------

struct COutput::Converter
{
    // The conversion chain: packets go through pDec, the decoded samples through pSwr into the
    // encoder's sample format, then into pFifo, which regroups them into the frame size pEnc
    // wants. The two frames and the packet are reused from call to call.
    AVCodecContext* pDec = nullptr;
    AVCodecContext* pEnc = nullptr;
    SwrContext* pSwr = nullptr;
    AVAudioFifo* pFifo = nullptr;
    AVFrame* pInFrame = nullptr;
    AVFrame* pOutFrame = nullptr;
    AVPacket* pOutPkt = nullptr;
    int64_t llNextPts = 0;    // output samples handed to the encoder so far (its time line)
    // Set with the first sound packet that reaches WriteAudioConvert. Finish drains the encoder
    // only when this is set, so a job whose sound never started skips that step.
    bool bStarted = false;

    ~Converter()
    {
        // OpenConverter can fail halfway and leave later members null. The library's free
        // functions used here accept a pointer to null, so a partly built converter is released
        // the same way as a full one.
        avcodec_free_context(&pDec);
        avcodec_free_context(&pEnc);
        swr_free(&pSwr);
        if (pFifo != nullptr) {
            av_audio_fifo_free(pFifo);
        }
        av_frame_free(&pInFrame);
        av_frame_free(&pOutFrame);
        av_packet_free(&pOutPkt);
    }
};

// Only the pointer pszFunc is kept, for the log lines, so the text must outlive the object; the
// callers pass string literals.
COutput::COutput(Handle* pHandle, const char* pszFunc) : m_pHandle(pHandle), m_pszFunc(pszFunc)
{
}

// Abort also runs after a successful Finish. By then the descriptor is -1 and the temporary name
// is empty, so it only frees the muxer and its buffer and leaves the published file alone.
COutput::~COutput()
{
    Abort();
    delete m_pConv;
}

// Maps a failed library call to the job's result. A requested stop wins and is not logged, because
// the failure is then most likely just the interrupted call.
int COutput::ErrorFor(int nAvError, const char* pszCall)
{
    if (m_pHandle->bStop.load()) {
        return SPLICOR_ERR_STOPPED;
    }
    fprintf(stderr, "Splicor::%s() %s Fail error=%s\n", m_pszFunc, pszCall,
            EngineCommon::AvErrorText(nAvError).c_str());
    return SPLICOR_ERR_WRITE;
}

int COutput::Open(const std::string& strDst, const char* pszFormat, const AVStream* pVideo,
                  const AVStream* pAudio, AudioMode eAudio)
{
    m_strDst = strDst;
    // The file is made first: the header written at the end of this method already goes through
    // WriteCb, which needs m_nFd.
    const int nRet0 = CreateTempFile(strDst);
    if (nRet0 != SPLICOR_OK) {
        return nRet0;
    }

    if (avformat_alloc_output_context2(&m_pCtx, nullptr, pszFormat, nullptr) < 0 || m_pCtx == nullptr) {
        return SPLICOR_ERR_MEMORY;
    }
    m_pCtx->interrupt_callback = {InterruptCb, m_pHandle};
    // Whole buffers to the file, not one write per packet.
    m_pCtx->flush_packets = 0;
    // A negative value means the recording time is unknown, and no tag is written. The tag has to
    // be in the metadata before avformat_write_header.
    if (m_llCreationUs >= 0) {
        const std::string strTime = CreationTimeText(m_llCreationUs);
        if (av_dict_set(&m_pCtx->metadata, "creation_time", strTime.c_str(), 0) < 0) {
            return SPLICOR_ERR_MEMORY;
        }
    }

    AVStream* pOutV = avformat_new_stream(m_pCtx, nullptr);
    if (pOutV == nullptr || avcodec_parameters_copy(pOutV->codecpar, pVideo->codecpar) < 0) {
        return SPLICOR_ERR_MEMORY;
    }
    // The tag says how the samples are packed in an MP4, so it is kept only for the four H.264 and
    // HEVC tags that belong there. With 0 the muxer chooses a tag itself, which is needed for a
    // source such as MPEG-TS or for a raw stream output.
    const uint32_t nTag = pVideo->codecpar->codec_tag;
    const bool bKnownTag = nTag == MKTAG('a', 'v', 'c', '1') || nTag == MKTAG('h', 'v', 'c', '1') ||
                           nTag == MKTAG('h', 'e', 'v', '1') || nTag == MKTAG('a', 'v', 'c', '3');
    if (!bKnownTag || strcmp(pszFormat, "mp4") != 0) {
        pOutV->codecpar->codec_tag = 0;
    }
    // This is only a wish: the muxer may choose another time base while writing the header.
    // Callers must therefore ask VideoTimeBase and AudioTimeBase after Open and convert their
    // timestamps to those.
    pOutV->time_base = pVideo->time_base;
    pOutV->avg_frame_rate = pVideo->avg_frame_rate;
    m_nVideoOut = pOutV->index;

    if (pAudio != nullptr && eAudio != AUDIO_NONE) {
        AVStream* pOutA = avformat_new_stream(m_pCtx, nullptr);
        if (pOutA == nullptr) {
            return SPLICOR_ERR_MEMORY;
        }
        if (eAudio == AUDIO_COPY) {
            if (avcodec_parameters_copy(pOutA->codecpar, pAudio->codecpar) < 0) {
                return SPLICOR_ERR_MEMORY;
            }
            pOutA->codecpar->codec_tag = 0;
            pOutA->time_base = pAudio->time_base;
        } else {
            const int nRet = OpenConverter(pAudio->codecpar, pOutA);
            if (nRet != SPLICOR_OK) {
                return nRet;
            }
        }
        m_nAudioOut = pOutA->index;
        m_eAudio = eAudio;
    }

    // Our own I/O on the file made above: the muxer gets no path and no protocol at all. The
    // buffer is written out whole (4 MiB per write).
    const int nBufSize = 4 << 20;
    uint8_t* pBuf = static_cast<uint8_t*>(av_malloc(nBufSize));
    // Until the context exists the buffer belongs to this method, so it is freed here on failure.
    // Afterwards it belongs to m_pIo and is released in Abort.
    m_pIo = pBuf ? avio_alloc_context(pBuf, nBufSize, 1, this, nullptr, WriteCb, SeekCb) : nullptr;
    if (m_pIo == nullptr) {
        av_free(pBuf);
        return SPLICOR_ERR_MEMORY;
    }
    m_pCtx->pb = m_pIo;
    m_pCtx->flags |= AVFMT_FLAG_CUSTOM_IO;
    const int nRet = avformat_write_header(m_pCtx, nullptr);
    if (nRet < 0) {
        if (m_pHandle->bStop.load()) {
            return SPLICOR_ERR_STOPPED;
        }
        fprintf(stderr, "Splicor::%s() avformat_write_header Fail error=%s\n", m_pszFunc,
                EngineCommon::AvErrorText(nRet).c_str());
        return SPLICOR_ERR_UNSUPPORTED;
    }
    m_bHeaderWritten = true;
    return SPLICOR_OK;
}

int COutput::OpenConverter(const AVCodecParameters* pInPar, AVStream* pOutA)
{
    m_pConv = new (std::nothrow) Converter();
    if (m_pConv == nullptr) {
        return SPLICOR_ERR_MEMORY;
    }
    const AVCodec* pDecoder = avcodec_find_decoder(pInPar->codec_id);
    const AVCodec* pEncoder = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (pDecoder == nullptr || pEncoder == nullptr) {
        return SPLICOR_ERR_UNSUPPORTED;
    }
    m_pConv->pDec = avcodec_alloc_context3(pDecoder);
    m_pConv->pEnc = avcodec_alloc_context3(pEncoder);
    if (m_pConv->pDec == nullptr || m_pConv->pEnc == nullptr ||
        avcodec_parameters_to_context(m_pConv->pDec, pInPar) < 0 ||
        avcodec_open2(m_pConv->pDec, pDecoder, nullptr) < 0) {
        return SPLICOR_ERR_UNSUPPORTED;
    }
    AVCodecContext* pEnc = m_pConv->pEnc;
    pEnc->sample_fmt = AV_SAMPLE_FMT_FLTP;
    // The encoder runs at the decoder's sample rate, so the resampler only has to change the
    // sample format, and sample counts mean the same on both sides.
    pEnc->sample_rate = m_pConv->pDec->sample_rate;
    if (av_channel_layout_copy(&pEnc->ch_layout, &m_pConv->pDec->ch_layout) < 0) {
        return SPLICOR_ERR_MEMORY;
    }
    // Some decoders report only a channel count. The default layout for that count is put in its
    // place, for example mono for one channel, because the encoder needs a definite layout.
    if (pEnc->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&pEnc->ch_layout, pEnc->ch_layout.nb_channels);
    }
    // The rate grows with the channels: 32000 bit/s for mono, 64000 for stereo.
    pEnc->bit_rate = 32000 * pEnc->ch_layout.nb_channels;
    pEnc->time_base = AVRational{1, pEnc->sample_rate};
    // MP4 keeps the AAC configuration in its header and not in the packets. The flag makes the
    // encoder supply it as extradata and must be set before avcodec_open2.
    if (m_pCtx->oformat->flags & AVFMT_GLOBALHEADER) {
        pEnc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    int nRet = avcodec_open2(pEnc, pEncoder, nullptr);
    if (nRet < 0) {
        fprintf(stderr, "Splicor::%s() avcodec_open2 Fail aac error=%s\n", m_pszFunc,
                EngineCommon::AvErrorText(nRet).c_str());
        return SPLICOR_ERR_UNSUPPORTED;
    }
    AVChannelLayout inLayout = {};
    av_channel_layout_copy(&inLayout, &m_pConv->pDec->ch_layout);
    if (inLayout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&inLayout, inLayout.nb_channels);
    }
    nRet = swr_alloc_set_opts2(&m_pConv->pSwr, &pEnc->ch_layout, pEnc->sample_fmt, pEnc->sample_rate,
                               &inLayout, m_pConv->pDec->sample_fmt, m_pConv->pDec->sample_rate, 0,
                               nullptr);
    av_channel_layout_uninit(&inLayout);
    if (nRet < 0 || swr_init(m_pConv->pSwr) < 0) {
        return SPLICOR_ERR_UNSUPPORTED;
    }
    // 4096 samples is only the starting size; the queue grows when more is written to it.
    m_pConv->pFifo = av_audio_fifo_alloc(pEnc->sample_fmt, pEnc->ch_layout.nb_channels, 4096);
    m_pConv->pInFrame = av_frame_alloc();
    m_pConv->pOutFrame = av_frame_alloc();
    m_pConv->pOutPkt = av_packet_alloc();
    if (m_pConv->pFifo == nullptr || m_pConv->pInFrame == nullptr || m_pConv->pOutFrame == nullptr ||
        m_pConv->pOutPkt == nullptr) {
        return SPLICOR_ERR_MEMORY;
    }
    // Must follow avcodec_open2, which is what fills in the extradata copied here.
    if (avcodec_parameters_from_context(pOutA->codecpar, pEnc) < 0) {
        return SPLICOR_ERR_MEMORY;
    }
    pOutA->time_base = pEnc->time_base;
    return SPLICOR_OK;
}

AVRational COutput::VideoTimeBase() const
{
    return m_pCtx->streams[m_nVideoOut]->time_base;
}

// Without a sound stream a harmless 1/1 is returned, so callers may ask without testing first.
AVRational COutput::AudioTimeBase() const
{
    return m_nAudioOut >= 0 ? m_pCtx->streams[m_nAudioOut]->time_base : AVRational{1, 1};
}

// The library takes over the packet's data and leaves pPkt blank, so a caller must not read its
// fields afterwards; unreferencing it again does no harm.
int COutput::WriteInterleaved(AVPacket* pPkt)
{
    const int nRet = av_interleaved_write_frame(m_pCtx, pPkt);
    if (nRet < 0) {
        return ErrorFor(nRet, "av_interleaved_write_frame");
    }
    return SPLICOR_OK;
}

// Expects timestamps already in VideoTimeBase and keeps decoding times strictly rising, as the
// muxer demands, also across the joint between two inputs. Example: after a dts of 100, a packet
// with dts 100 and pts 100 goes out with both at 101, since a picture cannot be shown before it is
// decoded.
int COutput::WriteVideo(AVPacket* pPkt)
{
    if (pPkt->dts != AV_NOPTS_VALUE && m_llLastVideoDts != INT64_MIN && pPkt->dts <= m_llLastVideoDts) {
        pPkt->dts = m_llLastVideoDts + 1;
    }
    if (pPkt->pts != AV_NOPTS_VALUE && pPkt->dts != AV_NOPTS_VALUE && pPkt->pts < pPkt->dts) {
        pPkt->pts = pPkt->dts;
    }
    if (pPkt->dts != AV_NOPTS_VALUE) {
        m_llLastVideoDts = pPkt->dts;
    }
    pPkt->stream_index = m_nVideoOut;
    // The byte position refers to the input file and means nothing in the output.
    pPkt->pos = -1;
    return WriteInterleaved(pPkt);
}

int COutput::WriteAudioCopy(AVPacket* pPkt)
{
    if (m_eAudio != AUDIO_COPY) {
        return SPLICOR_OK;
    }
    const int64_t llDts = pPkt->dts != AV_NOPTS_VALUE ? pPkt->dts : pPkt->pts;
    if (llDts == AV_NOPTS_VALUE || (m_llLastAudioDts != INT64_MIN && llDts <= m_llLastAudioDts)) {
        return SPLICOR_OK; // overlaps what the previous input already gave
    }
    m_llLastAudioDts = llDts;
    if (m_pCtx->streams[m_nAudioOut]->codecpar->extradata_size > 0) {
        // The configuration is known: a later input's copy of it (from its ADTS headers) is not
        // a change of set-up.
        av_packet_free_side_data(pPkt);
    }
    pPkt->stream_index = m_nAudioOut;
    pPkt->pos = -1;
    return WriteInterleaved(pPkt);
}

// Cuts the queue into encoder frames and writes the resulting packets. With 2500 samples queued
// and a frame of 1024, two frames go out and 452 samples stay for the next call; with bFinal they
// leave as a shorter last frame. After a final call the encoder takes no more input.
int COutput::FlushEncoder(bool bFinal)
{
    Converter* c = m_pConv;
    const int nFrame = c->pEnc->frame_size > 0 ? c->pEnc->frame_size : 1024;
    while (av_audio_fifo_size(c->pFifo) >= nFrame || (bFinal && av_audio_fifo_size(c->pFifo) > 0)) {
        const int nSamples = FFMIN(nFrame, av_audio_fifo_size(c->pFifo));
        av_frame_unref(c->pOutFrame);
        c->pOutFrame->nb_samples = nSamples;
        c->pOutFrame->format = c->pEnc->sample_fmt;
        c->pOutFrame->sample_rate = c->pEnc->sample_rate;
        if (av_channel_layout_copy(&c->pOutFrame->ch_layout, &c->pEnc->ch_layout) < 0 ||
            av_frame_get_buffer(c->pOutFrame, 0) < 0) {
            return SPLICOR_ERR_MEMORY;
        }
        if (av_audio_fifo_read(c->pFifo, reinterpret_cast<void**>(c->pOutFrame->data), nSamples) < nSamples) {
            return SPLICOR_ERR_MEMORY;
        }
        // The encoder's time base is one sample, so the running sample count is the timestamp
        // itself.
        c->pOutFrame->pts = c->llNextPts;
        c->llNextPts += nSamples;
        int nRet = avcodec_send_frame(c->pEnc, c->pOutFrame);
        if (nRet < 0) {
            return ErrorFor(nRet, "avcodec_send_frame");
        }
        // One frame can yield no packet or several, as the encoder holds samples back. Emptying it
        // after every frame keeps the next send from being refused.
        while ((nRet = avcodec_receive_packet(c->pEnc, c->pOutPkt)) == 0) {
            c->pOutPkt->stream_index = m_nAudioOut;
            av_packet_rescale_ts(c->pOutPkt, c->pEnc->time_base, AudioTimeBase());
            nRet = WriteInterleaved(c->pOutPkt);
            if (nRet != SPLICOR_OK) {
                return nRet;
            }
        }
    }
    if (bFinal) {
        // A null frame tells the encoder that the input is over, so that it releases the packets
        // it still holds.
        avcodec_send_frame(c->pEnc, nullptr);
        while (avcodec_receive_packet(c->pEnc, c->pOutPkt) == 0) {
            c->pOutPkt->stream_index = m_nAudioOut;
            av_packet_rescale_ts(c->pOutPkt, c->pEnc->time_base, AudioTimeBase());
            const int nRet = WriteInterleaved(c->pOutPkt);
            if (nRet != SPLICOR_OK) {
                return nRet;
            }
        }
    }
    return SPLICOR_OK;
}

// llOutPts is the packet's place in the output, counted in samples. It is used only to detect a
// start or a gap; otherwise the sound runs on without a break, and small timestamp jitter of up to
// about a frame is ignored.
int COutput::WriteAudioConvert(AVPacket* pPkt, int64_t llOutPts)
{
    if (m_eAudio != AUDIO_TO_AAC || m_pConv == nullptr) {
        return SPLICOR_OK;
    }
    Converter* c = m_pConv;
    // The encoder's time line runs on; a later start (a gap between inputs, or sound that starts
    // late) is kept by moving the time line forward once the queued samples are out.
    if (!c->bStarted || llOutPts > c->llNextPts + av_audio_fifo_size(c->pFifo) + c->pEnc->frame_size) {
        const int nRet = FlushEncoderQueue(llOutPts);
        if (nRet != SPLICOR_OK) {
            return nRet;
        }
        c->bStarted = true;
    }
    int nRet = avcodec_send_packet(c->pDec, pPkt);
    if (nRet < 0) {
        return SPLICOR_OK; // a damaged sound packet is left out
    }
    while (avcodec_receive_frame(c->pDec, c->pInFrame) == 0) {
        // This is an upper bound that includes samples the resampler still holds; nGot below is
        // the real number.
        const int nOut = swr_get_out_samples(c->pSwr, c->pInFrame->nb_samples);
        if (nOut > 0) {
            uint8_t** ppOut = nullptr;
            if (av_samples_alloc_array_and_samples(&ppOut, nullptr, c->pEnc->ch_layout.nb_channels, nOut,
                                                   c->pEnc->sample_fmt, 0) < 0) {
                av_frame_unref(c->pInFrame);
                return SPLICOR_ERR_MEMORY;
            }
            const int nGot = swr_convert(c->pSwr, ppOut, nOut, const_cast<const uint8_t**>(c->pInFrame->extended_data),
                                         c->pInFrame->nb_samples);
            if (nGot > 0) {
                av_audio_fifo_write(c->pFifo, reinterpret_cast<void**>(ppOut), nGot);
            }
            // The samples of all channels lie in one block that starts at ppOut[0], so two frees
            // are enough: the block, then the pointer array.
            av_freep(&ppOut[0]);
            av_freep(&ppOut);
        }
        av_frame_unref(c->pInFrame);
    }
    return FlushEncoder(false);
}

// Empties the queue and moves the time line to llNewStart. Example with a frame of 1024: llNextPts
// is 8192, 100 samples are queued and sound arrives for 16000. 924 samples of silence fill the
// frame, it is encoded, llNextPts becomes 9216 and then jumps to 16000.
int COutput::FlushEncoderQueue(int64_t llNewStart)
{
    Converter* c = m_pConv;
    if (c->bStarted) {
        // Pad the queued samples to a whole frame with silence so the time line can jump.
        const int nFrame = c->pEnc->frame_size > 0 ? c->pEnc->frame_size : 1024;
        const int nQueued = av_audio_fifo_size(c->pFifo);
        if (nQueued % nFrame != 0) {
            const int nPad = nFrame - nQueued % nFrame;
            uint8_t** ppSilence = nullptr;
            if (av_samples_alloc_array_and_samples(&ppSilence, nullptr, c->pEnc->ch_layout.nb_channels,
                                                   nPad, c->pEnc->sample_fmt, 0) < 0) {
                return SPLICOR_ERR_MEMORY;
            }
            av_samples_set_silence(ppSilence, 0, nPad, c->pEnc->ch_layout.nb_channels,
                                   c->pEnc->sample_fmt);
            av_audio_fifo_write(c->pFifo, reinterpret_cast<void**>(ppSilence), nPad);
            av_freep(&ppSilence[0]);
            av_freep(&ppSilence);
        }
        const int nRet = FlushEncoder(false);
        if (nRet != SPLICOR_OK) {
            return nRet;
        }
    }
    // The time line is never set back, since that would give the encoder falling timestamps.
    if (llNewStart > c->llNextPts) {
        c->llNextPts = llNewStart;
    }
    return SPLICOR_OK;
}

// The order matters: the sound still queued, the trailer, the buffered bytes, the sync, and only
// then the name. After any error return the file is still unpublished, and Abort removes it.
int COutput::Finish()
{
    if (m_pCtx == nullptr || !m_bHeaderWritten) {
        return SPLICOR_ERR_WRITE;
    }
    if (m_eAudio == AUDIO_TO_AAC && m_pConv != nullptr && m_pConv->bStarted) {
        const int nRet = FlushEncoder(true);
        if (nRet != SPLICOR_OK) {
            return nRet;
        }
    }
    if (m_pHandle->bStop.load()) {
        return SPLICOR_ERR_STOPPED;
    }
    int nRet = av_write_trailer(m_pCtx);
    if (nRet < 0) {
        return ErrorFor(nRet, "av_write_trailer");
    }
    avio_flush(m_pIo);
    // avio_flush returns nothing; a failed write is only remembered in the context's error field.
    if (m_pIo->error < 0) {
        return ErrorFor(m_pIo->error, "avio_flush");
    }
    nRet = SetEditedLength();
    if (nRet != SPLICOR_OK) {
        return nRet;
    }
    // On the disk before it has the user's name: a completed job survives a crash.
    if (fsync(m_nFd) != 0) {
        fprintf(stderr, "Splicor::%s() fsync Fail errno=%d\n", m_pszFunc, errno);
        return SPLICOR_ERR_WRITE;
    }
    // The last point at which a stop still counts. Once the file is published the job is reported
    // as complete.
    if (m_pHandle->bStop.load()) {
        return SPLICOR_ERR_STOPPED;
    }
    nRet = PublishTempFile();
    if (nRet != SPLICOR_OK) {
        return nRet;
    }
    m_bFinished = true;
    return SPLICOR_OK;
}

void COutput::Abort()
{
    if (m_pCtx != nullptr) {
        // The I/O context is not the muxer's property, so it is detached first and freed
        // separately below. Bytes still in its buffer are dropped, not written.
        m_pCtx->pb = nullptr;
        avformat_free_context(m_pCtx);
        m_pCtx = nullptr;
    }
    if (m_pIo != nullptr) {
        // The buffer is freed through the context and not through the pointer from Open, because
        // the library may have replaced it meanwhile.
        av_freep(&m_pIo->buffer);
        avio_context_free(&m_pIo);
    }
    if (m_nFd >= 0) {
        if (!m_bFinished && m_strTemp.empty()) {
            // An unnamed file: nothing is left under any name already. Freeing the blocks of a
            // large file takes time (in the final close), which a stopped job must not wait for.
            const int fd = m_nFd;
            std::thread([fd]() { close(fd); }).detach();
        } else {
            close(m_nFd);
        }
        m_nFd = -1;
    }
    if (!m_strTemp.empty() && !m_bFinished) {
        unlink(m_strTemp.c_str());
    }
    m_strTemp.clear();
}

int COutput::WriteCb(void* pOpaque, uint8_t* pBuf, int nSize)
{
    COutput* pThis = static_cast<COutput*>(pOpaque);
    // The disk starts on each buffer at once (without waiting for it), so the sync of the
    // finished file has little left to do.
    const off_t llAt = lseek(pThis->m_nFd, 0, SEEK_CUR);
    if (llAt >= 0) {
        // The range is the 4 MiB before the current position, so it covers what earlier calls
        // wrote: at offset 8 MiB it is 4 to 8 MiB. The result is ignored because this only spreads
        // the disk work; the fsync in Finish is what counts.
        sync_file_range(pThis->m_nFd, llAt > (4 << 20) ? llAt - (4 << 20) : 0, 4 << 20, SYNC_FILE_RANGE_WRITE);
    }
    int nDone = 0;
    while (nDone < nSize) {
        // A write may take fewer bytes than asked, so the rest is offered again, and a signal only
        // repeats the call.
        const ssize_t n = write(pThis->m_nFd, pBuf + nDone, size_t(nSize - nDone));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return AVERROR(errno);
        }
        nDone += int(n);
    }
    return nDone;
}

int64_t COutput::SeekCb(void* pOpaque, int64_t llOffset, int nWhence)
{
    COutput* pThis = static_cast<COutput*>(pOpaque);
    // With AVSEEK_SIZE the library asks for the file's size and expects the position to stay where
    // it is. AVSEEK_FORCE is removed further down because lseek does not know that flag.
    if (nWhence & AVSEEK_SIZE) {
        struct stat st;
        return fstat(pThis->m_nFd, &st) == 0 ? int64_t(st.st_size) : AVERROR(errno);
    }
    const off_t r = lseek(pThis->m_nFd, off_t(llOffset), nWhence & ~AVSEEK_FORCE);
    return r < 0 ? AVERROR(errno) : int64_t(r);
}

// The output goes into a file beside the destination (same volume, so the final rename is
// atomic): an unnamed one where the file system offers it (O_TMPFILE), else one under a
// temporary name. Both are created with the usual permissions (the umask applies).
int COutput::CreateTempFile(const std::string& strDst)
{
    const size_t nSlash = strDst.rfind('/');
    const std::string strDir = nSlash == std::string::npos ? "." : (nSlash == 0 ? "/" : strDst.substr(0, nSlash));
    m_nFd = open(strDir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (m_nFd >= 0) {
        return SPLICOR_OK;
    }
    std::random_device rd;
    for (int nTry = 0; nTry < 100 && m_nFd < 0; ++nTry) {
        char szSuffix[32];
        snprintf(szSuffix, sizeof(szSuffix), ".part-%08x", unsigned(rd()));
        m_strTemp = strDst + szSuffix;
        // O_EXCL makes the open fail when the name exists, so a foreign file is never overwritten.
        // Only that case is worth another random suffix; any other error would come back for each
        // name.
        m_nFd = open(m_strTemp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_nFd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (m_nFd < 0) {
        fprintf(stderr, "Splicor::%s() open Fail errno=%d\n", m_pszFunc, errno);
        m_strTemp.clear();
        return SPLICOR_ERR_CREATE_OUTPUT;
    }
    return SPLICOR_OK;
}

// The complete file takes the destination's name in one step.
int COutput::PublishTempFile()
{
    if (m_strTemp.empty()) {
        // Give the unnamed file a temporary name first: rename then replaces the destination
        // atomically (a link cannot replace an existing file).
        char szProc[64];
        // An O_TMPFILE file has no path, but its /proc entry is a link to it. AT_SYMLINK_FOLLOW is
        // needed so that linkat links the file itself and not that entry.
        snprintf(szProc, sizeof(szProc), "/proc/self/fd/%d", m_nFd);
        std::random_device rd;
        for (int nTry = 0; nTry < 100; ++nTry) {
            char szSuffix[32];
            snprintf(szSuffix, sizeof(szSuffix), ".part-%08x", unsigned(rd()));
            const std::string strTemp = m_strDst + szSuffix;
            if (linkat(AT_FDCWD, szProc, AT_FDCWD, strTemp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                // From here Abort knows the name, so if the rename fails the temporary file is
                // removed.
                m_strTemp = strTemp;
                break;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        if (m_strTemp.empty()) {
            fprintf(stderr, "Splicor::%s() linkat Fail errno=%d\n", m_pszFunc, errno);
            return SPLICOR_ERR_WRITE;
        }
    }
    if (rename(m_strTemp.c_str(), m_strDst.c_str()) != 0) {
        fprintf(stderr, "Splicor::%s() rename Fail errno=%d\n", m_pszFunc, errno);
        return SPLICOR_ERR_WRITE;
    }
    // The new name itself on the disk too.
    const size_t nSlash = m_strDst.rfind('/');
    const std::string strDir = nSlash == std::string::npos ? "." : (nSlash == 0 ? "/" : m_strDst.substr(0, nSlash));
    const int nDirFd = open(strDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already happened, so a failure to open or sync the directory does not turn
    // the job into an error.
    if (nDirFd >= 0) {
        fsync(nDirFd);
        close(nDirFd);
    }
    // Forgetting the name and the descriptor leaves Abort nothing to unlink or close.
    m_strTemp.clear();
    close(m_nFd);
    m_nFd = -1;
    return SPLICOR_OK;
}

} // namespace Splicor
