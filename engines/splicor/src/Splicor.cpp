// The SPLICOR_ entry points: the merge list, the merge and clip jobs, percent and stop.
#include "SplicorInternal.h"
#include "EngineCommon.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <strings.h>

extern "C" {
#include <libavutil/mathematics.h>
}

using namespace Splicor;

namespace {

// End of an input's packets: a clean end, or a damaged tail (kept up to the damage).
bool IsEndOfInput(int nAvError)
{
    return nAvError == AVERROR_EOF || nAvError == AVERROR_INVALIDDATA;
}

int ReadError(Handle* pHandle, int nAvError, const char* pszFunc, const std::string& strPath)
{
    if (pHandle->bStop.load()) {
        return SPLICOR_ERR_STOPPED;
    }
    fprintf(stderr, "Splicor::%s() av_read_frame Fail path=%s, error=%s\n", pszFunc, strPath.c_str(),
            EngineCommon::AvErrorText(nAvError).c_str());
    return SPLICOR_ERR_READ;
}

// The next packet of an input, for both jobs: 0 with bEnd telling whether the input has ended,
// else the job's result (SPLICOR_ERR_STOPPED once a stop was asked). A packet cut off by the end
// of a truncated file is the input's end.
int ReadNextPacket(Handle* pHandle, Input& in, AVPacket* pPkt, const char* pszFunc, bool& bEnd)
{
    bEnd = false;
    if (pHandle->bStop.load(std::memory_order_relaxed)) {
        return SPLICOR_ERR_STOPPED;
    }
    const int nRead = av_read_frame(in.pCtx, pPkt);
    if (nRead >= 0) {
        if (IsCutOffByFileEnd(in, pPkt)) {
            fprintf(stderr, "Splicor::%s() path=%s, last packet cut off by the end of the file: left out\n",
                    pszFunc, in.strPath.c_str());
            av_packet_unref(pPkt);
            bEnd = true;
        }
        return 0;
    }
    if (IsEndOfInput(nRead) && !pHandle->bStop.load()) {
        bEnd = true;
        return 0;
    }
    return ReadError(pHandle, nRead, pszFunc, in.strPath);
}

int64_t StartOf(const AVStream* pSt)
{
    return pSt->start_time != AV_NOPTS_VALUE ? pSt->start_time : 0;
}

// Packets that cannot be copied into a playable MP4: encrypted ones (the key and the scheme would
// be lost), and pictures without a presentation time in a stream that reorders pictures (their
// order could not be kept without decoding).
int CheckPacket(const AVPacket* pPkt, const AVStream* pSt, const char* pszFunc, const std::string& strPath)
{
    if (av_packet_get_side_data(pPkt, AV_PKT_DATA_ENCRYPTION_INFO, nullptr) != nullptr) {
        fprintf(stderr, "Splicor::%s() av_read_frame Fail path=%s, encrypted packets\n", pszFunc, strPath.c_str());
        return SPLICOR_ERR_UNSUPPORTED;
    }
    if (pSt->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && pPkt->pts == AV_NOPTS_VALUE &&
        pSt->codecpar->video_delay > 0) {
        fprintf(stderr, "Splicor::%s() av_read_frame Fail path=%s, reordered pictures without time\n",
                pszFunc, strPath.c_str());
        return SPLICOR_ERR_UNSUPPORTED;
    }
    return SPLICOR_OK;
}

// Fills a missing timestamp from the other one; false when the packet carries neither.
bool FixTimestamps(AVPacket* pPkt)
{
    if (pPkt->pts == AV_NOPTS_VALUE) {
        pPkt->pts = pPkt->dts;
    }
    if (pPkt->dts == AV_NOPTS_VALUE) {
        pPkt->dts = pPkt->pts;
    }
    return pPkt->pts != AV_NOPTS_VALUE;
}

// A picture without times follows the previous one by a frame; false for one before any timed
// picture, which is dropped. llLastDts follows the pictures read.
bool TimeVideoPacket(AVPacket* pPkt, int64_t& llLastDts, int64_t llFrameDur)
{
    if (!FixTimestamps(pPkt)) {
        if (llLastDts == AV_NOPTS_VALUE) {
            return false;
        }
        pPkt->pts = pPkt->dts = llLastDts + llFrameDur;
    }
    llLastDts = pPkt->dts;
    return true;
}

int64_t FrameDuration(const AVStream* pSt)
{
    AVRational rate = pSt->avg_frame_rate.num > 0 ? pSt->avg_frame_rate : pSt->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) {
        rate = AVRational{25, 1};
    }
    const int64_t llDur = av_rescale_q(1, av_inv_q(rate), pSt->time_base);
    return llDur > 0 ? llDur : 1;
}

struct PacketGuard
{
    AVPacket* p = av_packet_alloc();
    ~PacketGuard() { av_packet_free(&p); }
};

// ---- merge --------------------------------------------------------------------------------------

int Merge(Handle* pHandle, const std::vector<MergeItem>& items, const std::string& strDst)
{
    const size_t nCount = items.size();
    std::vector<std::unique_ptr<Input>> inputs;
    inputs.reserve(nCount);
    // Every input is opened and checked before anything is written.
    for (const MergeItem& item : items) {
        std::unique_ptr<Input> pInput(new (std::nothrow) Input());
        if (!pInput) {
            return SPLICOR_ERR_MEMORY;
        }
        int nRet = OpenInput(pHandle, item.strPath, pInput.get());
        if (nRet != SPLICOR_OK) {
            return nRet;
        }
        if (IsSameFile(strDst, *pInput)) {
            return SPLICOR_ERR_SAME_FILE;
        }
        if (pInput->llDurationUs <= 0) {
            pInput->llDurationUs = int64_t(item.nLengthMs) * 1000;
        }
        inputs.push_back(std::move(pInput));
    }
    const AVStream* pRefVideo = inputs[0]->pCtx->streams[inputs[0]->nVideo];
    const AVStream* pRefAudio = nullptr;
    // Set up from Annex B when any input stores its video that way (a TS, a PS): the others'
    // pictures are brought into Annex B, and the MP4 muxer writes all of them in MP4 form.
    const AVStream* pAnnexBVideo = nullptr;
    for (const auto& pInput : inputs) {
        const AVStream* pV = pInput->pCtx->streams[pInput->nVideo];
        if (!SameVideoStream(pRefVideo->codecpar, pV->codecpar)) {
            return SPLICOR_ERR_MISMATCH;
        }
        if (pAnnexBVideo == nullptr && IsAnnexBSetup(pV->codecpar) && pV->codecpar->extradata_size > 0) {
            pAnnexBVideo = pV;
        }
        if (pInput->nAudio >= 0 && pRefAudio == nullptr) {
            pRefAudio = pInput->pCtx->streams[pInput->nAudio];
        }
    }
    if (pAnnexBVideo != nullptr) {
        pRefVideo = pAnnexBVideo;
    }
    AudioMode eAudio = pRefAudio != nullptr ? AudioModeFor(pRefAudio->codecpar) : AUDIO_NONE;
    for (const auto& pInput : inputs) {
        if (pRefAudio != nullptr && pInput->nAudio >= 0 &&
            !SameAudioStream(pRefAudio->codecpar, pInput->pCtx->streams[pInput->nAudio]->codecpar)) {
            return SPLICOR_ERR_MISMATCH;
        }
    }
    if (pHandle->bStop.load()) {
        return SPLICOR_ERR_STOPPED;
    }

    COutput output(pHandle, "SPLICOR_MergeFileInList");
    // The merge begins where its first input begins: it keeps that input's recorded time.
    output.SetCreationTime(inputs[0]->llCreationUs);
    int nRet = output.Open(strDst, "mp4", pRefVideo, pRefAudio, eAudio);
    if (nRet != SPLICOR_OK) {
        return nRet;
    }
    const AVRational outVtb = output.VideoTimeBase();
    const AVRational outAtb = output.AudioTimeBase();

    PacketGuard pkt;
    if (pkt.p == nullptr) {
        return SPLICOR_ERR_MEMORY;
    }
    int64_t llOffset = 0; // where the next input's first picture goes, in outVtb
    int64_t llAudioEnd = AV_NOPTS_VALUE; // end of the copied sound so far, in outAtb
    for (size_t i = 0; i < nCount; ++i) {
        Input& in = *inputs[i];
        const AVStream* pV = in.pCtx->streams[in.nVideo];
        const AVStream* pA = in.nAudio >= 0 ? in.pCtx->streams[in.nAudio] : nullptr;
        const int64_t llOrigin = StartOf(pV);
        const int64_t llOriginA = pA ? av_rescale_q(llOrigin, pV->time_base, pA->time_base) : 0;
        const int64_t llFrameDur = FrameDuration(pV);
        const double dDurSec = in.llDurationUs > 0 ? double(in.llDurationUs) / AV_TIME_BASE : 0.0;
        int64_t llEnd = llOffset;
        int64_t llLastInDts = AV_NOPTS_VALUE;
        int64_t llAudioShift = AV_NOPTS_VALUE;
        CPacketForm form;
        nRet = form.Open(pV, pAnnexBVideo != nullptr, eAudio == AUDIO_COPY ? pA : nullptr);
        if (nRet != SPLICOR_OK) {
            return nRet;
        }
        for (;;) {
            bool bEnd = false;
            const int nRead = ReadNextPacket(pHandle, in, pkt.p, "SPLICOR_MergeFileInList", bEnd);
            if (nRead != 0) {
                return nRead;
            }
            if (bEnd) {
                break;
            }
            if (pkt.p->stream_index == in.nVideo || pkt.p->stream_index == in.nAudio) {
                nRet = CheckPacket(pkt.p, in.pCtx->streams[pkt.p->stream_index], "SPLICOR_MergeFileInList",
                                   in.strPath);
                if (nRet != SPLICOR_OK) {
                    av_packet_unref(pkt.p);
                    return nRet;
                }
            }
            if (pkt.p->stream_index == in.nVideo || pkt.p->stream_index == in.nAudio) {
                nRet = pkt.p->stream_index == in.nVideo ? form.Video(pkt.p) : form.Audio(pkt.p);
                if (nRet != SPLICOR_OK) {
                    av_packet_unref(pkt.p);
                    if (nRet == 1) {
                        continue;
                    }
                    return nRet;
                }
            }
            if (pkt.p->stream_index == in.nVideo) {
                if (!TimeVideoPacket(pkt.p, llLastInDts, llFrameDur)) {
                    av_packet_unref(pkt.p);
                    continue;
                }
                if (pkt.p->duration <= 0) {
                    pkt.p->duration = llFrameDur;
                }
                const double dDone = double(pkt.p->pts - llOrigin) * av_q2d(pV->time_base);
                pkt.p->pts = av_rescale_q(pkt.p->pts - llOrigin, pV->time_base, outVtb) + llOffset;
                pkt.p->dts = av_rescale_q(pkt.p->dts - llOrigin, pV->time_base, outVtb) + llOffset;
                pkt.p->duration = av_rescale_q(pkt.p->duration, pV->time_base, outVtb);
                if (pkt.p->pts + pkt.p->duration > llEnd) {
                    llEnd = pkt.p->pts + pkt.p->duration;
                }
                nRet = output.WriteVideo(pkt.p);
                if (nRet != SPLICOR_OK) {
                    av_packet_unref(pkt.p);
                    return nRet;
                }
                if (dDurSec > 0) {
                    double dFrac = dDone / dDurSec;
                    dFrac = dFrac < 0 ? 0 : (dFrac > 1 ? 1 : dFrac);
                    RaisePercent(pHandle, (double(i) + dFrac) * 100.0 / double(nCount));
                }
            } else if (pA != nullptr && pkt.p->stream_index == in.nAudio && output.HasAudio() &&
                       FixTimestamps(pkt.p)) {
                if (eAudio == AUDIO_COPY) {
                    if (llAudioShift == AV_NOPTS_VALUE) {
                        // This input's sound starts where its pictures start; when its first
                        // packet (an encoder's priming frame, say) would reach back into the
                        // previous input's sound, the whole input's sound moves on just enough.
                        llAudioShift = av_rescale_q(llOffset, outVtb, outAtb);
                        const int64_t llFirst =
                            av_rescale_q(pkt.p->dts - llOriginA, pA->time_base, outAtb) + llAudioShift;
                        if (llAudioEnd != AV_NOPTS_VALUE && llFirst < llAudioEnd) {
                            llAudioShift += llAudioEnd - llFirst;
                        }
                    }
                    pkt.p->pts = av_rescale_q(pkt.p->pts - llOriginA, pA->time_base, outAtb) + llAudioShift;
                    pkt.p->dts = av_rescale_q(pkt.p->dts - llOriginA, pA->time_base, outAtb) + llAudioShift;
                    pkt.p->duration = av_rescale_q(pkt.p->duration, pA->time_base, outAtb);
                    if (llAudioEnd == AV_NOPTS_VALUE || pkt.p->pts + pkt.p->duration > llAudioEnd) {
                        llAudioEnd = pkt.p->pts + pkt.p->duration;
                    }
                    nRet = output.WriteAudioCopy(pkt.p);
                } else {
                    const AVRational samples = {1, pA->codecpar->sample_rate};
                    const int64_t llAt = av_rescale_q(pkt.p->pts - llOriginA, pA->time_base, samples) +
                                         av_rescale_q(llOffset, outVtb, samples);
                    nRet = llAt >= 0 ? output.WriteAudioConvert(pkt.p, llAt) : SPLICOR_OK;
                }
                if (nRet != SPLICOR_OK) {
                    av_packet_unref(pkt.p);
                    return nRet;
                }
            }
            av_packet_unref(pkt.p);
        }
        llOffset = llEnd > llOffset ? llEnd : llOffset + av_rescale_q(in.llDurationUs, AV_TIME_BASE_Q, outVtb);
        RaisePercent(pHandle, double(i + 1) * 100.0 / double(nCount));
        // Free this input's buffers as soon as it is done.
        avformat_close_input(&in.pCtx);
    }
    return output.Finish();
}

// ---- clip ---------------------------------------------------------------------------------------

// Seeks so that reading starts at or before llTs; the start of the file is reached by bytes (a
// container without an index may otherwise land a little after it).
bool SeekTo(AVFormatContext* pCtx, int nVideo, int64_t llTs, int64_t llStart)
{
    if (llTs <= llStart) {
        if (avformat_seek_file(pCtx, -1, INT64_MIN, 0, 0, AVSEEK_FLAG_BYTE) >= 0) {
            return true;
        }
        return av_seek_frame(pCtx, nVideo, llStart, AVSEEK_FLAG_BACKWARD) >= 0 ||
               av_seek_frame(pCtx, nVideo, llStart, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) >= 0;
    }
    return av_seek_frame(pCtx, nVideo, llTs, AVSEEK_FLAG_BACKWARD) >= 0;
}

// The presentation time of the last key picture at or before llBeginTs, and a position to seek to
// from which reading meets it (*pSeekTs). A seek without an index (MPEG-TS, PS) can land after the
// key picture, so the search steps back (1 s, 2 s, 4 s, ...) until one is met. AV_NOPTS_VALUE when
// the file has no key picture at or before the begin.
int64_t FindKeyAtOrBefore(Handle* pHandle, Input* pIn, int64_t llBeginTs, int64_t llStart, int64_t* pSeekTs)
{
    const AVStream* pV = pIn->pCtx->streams[pIn->nVideo];
    const int64_t llSecond = av_rescale_q(1, AVRational{1, 1}, pV->time_base);
    PacketGuard pkt;
    if (pkt.p == nullptr) {
        return AV_NOPTS_VALUE;
    }
    for (int64_t llBack = 0;; llBack = llBack == 0 ? llSecond : llBack * 2) {
        const int64_t llTs = llBeginTs - llBack > llStart ? llBeginTs - llBack : llStart;
        if (!SeekTo(pIn->pCtx, pIn->nVideo, llTs, llStart)) {
            return AV_NOPTS_VALUE;
        }
        int64_t llKey = AV_NOPTS_VALUE;
        for (int i = 0; i < 200000 && !pHandle->bStop.load(std::memory_order_relaxed); ++i) {
            if (av_read_frame(pIn->pCtx, pkt.p) < 0) {
                break;
            }
            const bool bVideo = pkt.p->stream_index == pIn->nVideo;
            const int64_t llPts = pkt.p->pts != AV_NOPTS_VALUE ? pkt.p->pts : pkt.p->dts;
            const bool bKey = (pkt.p->flags & AV_PKT_FLAG_KEY) != 0;
            av_packet_unref(pkt.p);
            if (!bVideo || llPts == AV_NOPTS_VALUE) {
                continue;
            }
            if (llPts > llBeginTs) {
                break;
            }
            if (bKey) {
                llKey = llPts;
            }
        }
        if (llKey != AV_NOPTS_VALUE || llTs == llStart) {
            *pSeekTs = llTs;
            return llKey;
        }
    }
}

bool EndsWith(const std::string& str, const char* pszSuffix)
{
    const size_t n = strlen(pszSuffix);
    return str.size() >= n && strcasecmp(str.c_str() + str.size() - n, pszSuffix) == 0;
}

// What a clip keeps and how it shows it, decided before anything is written.
struct ClipPlan
{
    bool bRawH264 = false;
    int64_t llStart = 0;    // the video's first time (input time base)
    int64_t llBeginTs = 0;  // the chosen begin
    int64_t llEndTs = 0;    // the chosen end, INT64_MAX for the file's end
    int64_t llStopTs = 0;   // the end, or the file's end when sooner (for the percent)
    int64_t llWantedKey = AV_NOPTS_VALUE; // the key picture the section starts from
    int64_t llSeekTs = AV_NOPTS_VALUE;
};

int PlanClip(Handle* pHandle, Input& in, unsigned int nBeginMs, unsigned int nEndMs, ClipPlan* pPlan)
{
    const AVStream* pV = in.pCtx->streams[in.nVideo];
    const int64_t llBeginUs = int64_t(nBeginMs) * 1000;
    if (in.llDurationUs > 0 && llBeginUs >= in.llDurationUs) {
        return SPLICOR_ERR_PARA;
    }
    const bool bToEnd = in.llDurationUs > 0 && int64_t(nEndMs) * 1000 >= in.llDurationUs;
    pPlan->llStart = StartOf(pV);
    pPlan->llBeginTs = pPlan->llStart + av_rescale_q(llBeginUs, AV_TIME_BASE_Q, pV->time_base);
    pPlan->llEndTs =
        bToEnd ? INT64_MAX : pPlan->llStart + av_rescale_q(int64_t(nEndMs) * 1000, AV_TIME_BASE_Q, pV->time_base);
    const int64_t llLastTs = in.llDurationUs > 0
                                 ? pPlan->llStart + av_rescale_q(in.llDurationUs, AV_TIME_BASE_Q, pV->time_base)
                                 : pPlan->llEndTs;
    pPlan->llStopTs = pPlan->llEndTs < llLastTs ? pPlan->llEndTs : llLastTs;
    if (nBeginMs > 0) {
        pPlan->llWantedKey = FindKeyAtOrBefore(pHandle, &in, pPlan->llBeginTs, pPlan->llStart, &pPlan->llSeekTs);
    }
    if (pHandle->bStop.load()) {
        return SPLICOR_ERR_STOPPED;
    }
    if (!SeekTo(in.pCtx, in.nVideo, pPlan->llSeekTs == AV_NOPTS_VALUE ? pPlan->llStart : pPlan->llSeekTs,
                pPlan->llStart)) {
        return SPLICOR_ERR_READ;
    }
    return SPLICOR_OK;
}

// The clip's recorded time: the source's creation time plus the source time that becomes the
// clip's 0 (its begin, or a later first key frame), so that each picture keeps its recorded time.
long long ClipCreationUs(const Input& in, const ClipPlan& plan)
{
    if (in.llCreationUs < 0) {
        return -1;
    }
    const AVStream* pV = in.pCtx->streams[in.nVideo];
    int64_t llZero = plan.llBeginTs;
    if (plan.llWantedKey != AV_NOPTS_VALUE && plan.llWantedKey > llZero) {
        llZero = plan.llWantedKey;
    }
    return in.llCreationUs + av_rescale_q(llZero - plan.llStart, pV->time_base, AV_TIME_BASE_Q);
}

int Clip(Handle* pHandle, const std::string& strSrc, unsigned int nBeginMs, unsigned int nEndMs,
         const std::string& strDst)
{
    Input in;
    int nRet = OpenInput(pHandle, strSrc, &in);
    if (nRet != SPLICOR_OK) {
        return nRet;
    }
    if (IsSameFile(strDst, in)) {
        return SPLICOR_ERR_SAME_FILE;
    }
    ClipPlan plan;
    plan.bRawH264 = EndsWith(strDst, ".264") || EndsWith(strDst, ".h264");
    AVStream* pV = in.pCtx->streams[in.nVideo];
    AVStream* pA = (!plan.bRawH264 && in.nAudio >= 0) ? in.pCtx->streams[in.nAudio] : nullptr;
    if (plan.bRawH264 && pV->codecpar->codec_id != AV_CODEC_ID_H264) {
        return SPLICOR_ERR_UNSUPPORTED;
    }
    nRet = PlanClip(pHandle, in, nBeginMs, nEndMs, &plan);
    if (nRet != SPLICOR_OK) {
        return nRet;
    }
    AudioMode eAudio = pA != nullptr ? AudioModeFor(pA->codecpar) : AUDIO_NONE;

    COutput output(pHandle, "SPLICOR_Clip");
    if (!plan.bRawH264) {
        output.SetCreationTime(ClipCreationUs(in, plan));
    }
    nRet = output.Open(strDst, plan.bRawH264 ? "h264" : "mp4", pV, pA, eAudio);
    if (nRet != SPLICOR_OK) {
        return nRet;
    }
    const AVRational outVtb = output.VideoTimeBase();
    const AVRational outAtb = output.AudioTimeBase();
    const int64_t llFrameDur = FrameDuration(pV);
    const int64_t llEndTs = plan.llEndTs;

    PacketGuard pkt;
    if (pkt.p == nullptr) {
        return SPLICOR_ERR_MEMORY;
    }
    std::vector<AVPacket*> pendingAudio; // sound read before the first key frame of the section
    struct PendingFree
    {
        std::vector<AVPacket*>* p;
        ~PendingFree()
        {
            for (AVPacket* q : *p) {
                av_packet_free(&q);
            }
        }
    } pendingFree{&pendingAudio};

    int64_t llKey = AV_NOPTS_VALUE;  // pts of the section's first picture (the key frame)
    int64_t llZero = 0;              // the input time that becomes 0 in the output
    int64_t llShownEnd = INT64_MIN;  // end of the last picture shown (input time base)
    int64_t llZeroA = 0;
    int64_t llEndA = INT64_MAX;
    bool bVideoDone = false;
    bool bAudioDone = (pA == nullptr || !output.HasAudio());
    int64_t llLastInDts = AV_NOPTS_VALUE;
    CPacketForm form;
    nRet = form.Open(pV, false, eAudio == AUDIO_COPY ? pA : nullptr);
    if (nRet != SPLICOR_OK) {
        return nRet;
    }

    auto writeAudio = [&](AVPacket* p) -> int {
        if (p->pts < llZeroA || p->pts >= llEndA) {
            return SPLICOR_OK;
        }
        if (eAudio == AUDIO_COPY) {
            const int nForm = form.Audio(p);
            if (nForm != SPLICOR_OK) {
                return nForm == 1 ? SPLICOR_OK : nForm;
            }
            p->pts = av_rescale_q(p->pts - llZeroA, pA->time_base, outAtb);
            p->dts = av_rescale_q(p->dts - llZeroA, pA->time_base, outAtb);
            p->duration = av_rescale_q(p->duration, pA->time_base, outAtb);
            return output.WriteAudioCopy(p);
        }
        const AVRational samples = {1, pA->codecpar->sample_rate};
        return output.WriteAudioConvert(p, av_rescale_q(p->pts - llZeroA, pA->time_base, samples));
    };

    while (!(bVideoDone && bAudioDone)) {
        bool bEnd = false;
        const int nRead = ReadNextPacket(pHandle, in, pkt.p, "SPLICOR_Clip", bEnd);
        if (nRead != 0) {
            return nRead;
        }
        if (bEnd) {
            break;
        }
        if (pkt.p->stream_index == in.nVideo || (pA != nullptr && pkt.p->stream_index == in.nAudio)) {
            nRet = CheckPacket(pkt.p, in.pCtx->streams[pkt.p->stream_index], "SPLICOR_Clip", in.strPath);
            if (nRet != SPLICOR_OK) {
                av_packet_unref(pkt.p);
                return nRet;
            }
        }
        if (pkt.p->stream_index == in.nVideo && !bVideoDone) {
            if (!TimeVideoPacket(pkt.p, llLastInDts, llFrameDur)) {
                av_packet_unref(pkt.p);
                continue;
            }
            if (llKey == AV_NOPTS_VALUE) {
                // The section starts at the key frame at or before its begin (found above); with
                // none there (a begin before the first key frame), at the first key frame.
                const bool bKey = (pkt.p->flags & AV_PKT_FLAG_KEY) != 0;
                if (!bKey || (plan.llWantedKey != AV_NOPTS_VALUE && pkt.p->pts != plan.llWantedKey)) {
                    av_packet_unref(pkt.p);
                    continue;
                }
                llKey = pkt.p->pts;
                if (llKey >= plan.llStopTs) {
                    av_packet_unref(pkt.p);
                    return SPLICOR_ERR_PARA;
                }
                // An MP4 shows from the chosen begin (its edit list hides the pictures from the key
                // frame on that are only needed to decode); a raw stream starts at the key frame.
                llZero = plan.bRawH264 || plan.llBeginTs < llKey ? llKey : plan.llBeginTs;
                if (pA != nullptr) {
                    llZeroA = av_rescale_q(llZero, pV->time_base, pA->time_base);
                    llEndA = llEndTs == INT64_MAX ? INT64_MAX : av_rescale_q(llEndTs, pV->time_base, pA->time_base);
                    for (AVPacket*& q : pendingAudio) {
                        nRet = writeAudio(q);
                        av_packet_free(&q);
                        if (nRet != SPLICOR_OK) {
                            av_packet_unref(pkt.p);
                            return nRet;
                        }
                    }
                    pendingAudio.clear();
                }
            }
            if (pkt.p->pts < llKey) {
                // A picture shown before the key frame needs the group before it: left out.
                av_packet_unref(pkt.p);
                continue;
            }
            // A raw stream ends before the first picture (in decoding order) shown at or after the
            // end: what follows it could need it as a reference. An MP4 keeps the pictures up to the
            // last one decoded before the end, also those shown after it (references of the last
            // shown ones): its edit list ends the showing at the end.
            const bool bPastEnd = plan.bRawH264 ? pkt.p->pts >= llEndTs : pkt.p->dts >= llEndTs;
            if (bPastEnd) {
                bVideoDone = true;
                av_packet_unref(pkt.p);
                continue;
            }
            if (pkt.p->duration <= 0) {
                pkt.p->duration = llFrameDur;
            }
            if (pkt.p->pts < llEndTs && pkt.p->pts + pkt.p->duration > llShownEnd) {
                llShownEnd = pkt.p->pts + pkt.p->duration;
            }
            const double dFrac = plan.llStopTs > llKey ? double(pkt.p->pts - llKey) / double(plan.llStopTs - llKey) : 0;
            pkt.p->pts = av_rescale_q(pkt.p->pts - llZero, pV->time_base, outVtb);
            pkt.p->dts = av_rescale_q(pkt.p->dts - llZero, pV->time_base, outVtb);
            pkt.p->duration = av_rescale_q(pkt.p->duration, pV->time_base, outVtb);
            nRet = output.WriteVideo(pkt.p);
            if (nRet != SPLICOR_OK) {
                av_packet_unref(pkt.p);
                return nRet;
            }
            RaisePercent(pHandle, dFrac * 100.0);
        } else if (pA != nullptr && pkt.p->stream_index == in.nAudio && !bAudioDone && FixTimestamps(pkt.p)) {
            if (llKey == AV_NOPTS_VALUE) {
                if (pendingAudio.size() < 4096) {
                    AVPacket* q = av_packet_clone(pkt.p);
                    if (q != nullptr) {
                        pendingAudio.push_back(q);
                    }
                }
            } else if (pkt.p->pts >= llEndA) {
                bAudioDone = true;
            } else {
                nRet = writeAudio(pkt.p);
                if (nRet != SPLICOR_OK) {
                    av_packet_unref(pkt.p);
                    return nRet;
                }
            }
        }
        av_packet_unref(pkt.p);
    }
    if (llKey == AV_NOPTS_VALUE || llShownEnd == INT64_MIN) {
        return SPLICOR_ERR_PARA; // no picture in the section
    }
    if (!plan.bRawH264) {
        const int64_t llShownTo = llEndTs < llShownEnd ? llEndTs : llShownEnd;
        output.SetVideoShownLength(av_rescale_q(llShownTo - llZero, pV->time_base, outVtb));
    }
    return output.Finish();
}

// Runs one job on the handle: busy check, percent from 0, 100 once complete.
template <typename Job>
int RunJob(Handle* pHandle, Job job)
{
    if (!BeginJob(pHandle)) {
        return SPLICOR_ERR_BUSY;
    }
    const int nRet = job();
    if (nRet == SPLICOR_OK) {
        pHandle->nPercent.store(100);
    }
    EndJob(pHandle);
    return nRet;
}

} // namespace

SPLICOR_HANDLE SPLICOR_CreateHandle(void)
{
    return new (std::nothrow) Handle();
}

int SPLICOR_ClearMergeList(SPLICOR_HANDLE hHandle)
{
    Handle* p = ToHandle(hHandle);
    if (p == nullptr) {
        return SPLICOR_ERR_PARA;
    }
    if (p->bRunning.load()) {
        return SPLICOR_ERR_BUSY;
    }
    std::lock_guard<std::mutex> lock(p->listMutex);
    p->listItems.clear();
    return SPLICOR_OK;
}

int SPLICOR_AddToMergeList(SPLICOR_HANDLE hHandle, const char* pszPath, int nReserved,
                           unsigned int nLengthMs)
{
    (void)nReserved;
    Handle* p = ToHandle(hHandle);
    if (p == nullptr || pszPath == nullptr || pszPath[0] == '\0') {
        return SPLICOR_ERR_PARA;
    }
    if (p->bRunning.load()) {
        return SPLICOR_ERR_BUSY;
    }
    MergeItem item;
    item.strPath = EngineCommon::Gb18030ToUtf8(pszPath);
    item.nLengthMs = nLengthMs;
    if (item.strPath.empty()) {
        return SPLICOR_ERR_PARA;
    }
    struct stat st;
    if (stat(item.strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return SPLICOR_ERR_OPEN_INPUT;
    }
    std::lock_guard<std::mutex> lock(p->listMutex);
    if (p->listItems.size() >= SPLICOR_MAX_MERGE_FILES) {
        return SPLICOR_ERR_LIST_FULL;
    }
    p->listItems.push_back(std::move(item));
    return SPLICOR_OK;
}

int SPLICOR_MergeFileInList(SPLICOR_HANDLE hHandle, const char* pszOutputPath)
{
    Handle* p = ToHandle(hHandle);
    if (p == nullptr || pszOutputPath == nullptr) {
        return SPLICOR_ERR_PARA;
    }
    const std::string strDst = EngineCommon::Gb18030ToUtf8(pszOutputPath);
    if (strDst.empty()) {
        return SPLICOR_ERR_PARA;
    }
    return RunJob(p, [&]() -> int {
        std::vector<MergeItem> items;
        {
            std::lock_guard<std::mutex> lock(p->listMutex);
            items = p->listItems;
        }
        if (items.empty()) {
            return SPLICOR_ERR_PARA;
        }
        return Merge(p, items, strDst);
    });
}

int SPLICOR_Clip(SPLICOR_HANDLE hHandle, const char* pszSrcPath, unsigned int nBeginMs,
                 unsigned int nEndMs, const char* pszDstPath)
{
    Handle* p = ToHandle(hHandle);
    if (p == nullptr || pszSrcPath == nullptr || pszDstPath == nullptr || nBeginMs >= nEndMs) {
        return SPLICOR_ERR_PARA;
    }
    const std::string strSrc = EngineCommon::Gb18030ToUtf8(pszSrcPath);
    const std::string strDst = EngineCommon::Gb18030ToUtf8(pszDstPath);
    if (strSrc.empty() || strDst.empty()) {
        return SPLICOR_ERR_PARA;
    }
    return RunJob(p, [&]() -> int { return Clip(p, strSrc, nBeginMs, nEndMs, strDst); });
}

int SPLICOR_GetPercent(SPLICOR_HANDLE hHandle, int* pnPercent)
{
    Handle* p = ToHandle(hHandle);
    if (p == nullptr || pnPercent == nullptr) {
        return SPLICOR_ERR_PARA;
    }
    *pnPercent = p->nPercent.load();
    return SPLICOR_OK;
}

int SPLICOR_Stop(SPLICOR_HANDLE hHandle)
{
    Handle* p = ToHandle(hHandle);
    if (p == nullptr) {
        return SPLICOR_ERR_PARA;
    }
    if (p->bRunning.load()) {
        p->bStop.store(true);
    }
    return SPLICOR_OK;
}
