// The references the Splicor and Probexa benchmarks measure against: the same jobs done with
// libav directly, in this process, the way `ffmpeg -c copy` and ffprobe do them. A stream copy
// writes under a temporary name, syncs and renames, as a completed job of ours does, so both
// sides deliver the same thing: a finished file under its name.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
#include <libavutil/parseutils.h>
}

namespace LibavReference {

struct Piece
{
    std::string strPath;
    int64_t llBeginMs = 0; // the section shown: from the key picture before it, earlier pictures hidden
    int64_t llEndMs = -1;  // -1: to the end
};

namespace detail {

struct Input
{
    AVFormatContext* pFmt = nullptr;
    int nVideo = -1;
    int nAudio = -1;
    ~Input() { avformat_close_input(&pFmt); }
    bool Open(const std::string& strPath)
    {
        if (avformat_open_input(&pFmt, strPath.c_str(), nullptr, nullptr) < 0) {
            return false;
        }
        nVideo = av_find_best_stream(pFmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        nAudio = av_find_best_stream(pFmt, AVMEDIA_TYPE_AUDIO, -1, nVideo, nullptr, 0);
        return nVideo >= 0;
    }
};

} // namespace detail

// Joins the pieces by stream copy into one MP4 (the first video and audio stream of each),
// each piece's times following the one before. 0 on success.
inline int Remux(const std::vector<Piece>& pieces, const std::string& strOut)
{
    const std::string strTemp = strOut + ".reference-part";
    AVFormatContext* pOut = nullptr;
    if (pieces.empty() || avformat_alloc_output_context2(&pOut, nullptr, "mp4", strTemp.c_str()) < 0) {
        return -1;
    }
    int nResult = 0;
    int nOutVideo = -1, nOutAudio = -1;
    int64_t llOffsetUs = 0;
    int64_t llLastDts[2] = {INT64_MIN, INT64_MIN}; // per output stream, in its time base
    AVPacket* pPkt = av_packet_alloc();
    for (size_t k = 0; k < pieces.size() && nResult == 0; ++k) {
        detail::Input in;
        if (!in.Open(pieces[k].strPath)) {
            nResult = -2;
            break;
        }
        if (k == 0) {
            for (int nIn : {in.nVideo, in.nAudio}) {
                if (nIn < 0) {
                    continue;
                }
                AVStream* pSt = avformat_new_stream(pOut, nullptr);
                avcodec_parameters_copy(pSt->codecpar, in.pFmt->streams[nIn]->codecpar);
                pSt->codecpar->codec_tag = 0;
                pSt->time_base = in.pFmt->streams[nIn]->time_base;
                (nIn == in.nVideo ? nOutVideo : nOutAudio) = pSt->index;
            }
            if (avio_open(&pOut->pb, strTemp.c_str(), AVIO_FLAG_WRITE) < 0 ||
                avformat_write_header(pOut, nullptr) < 0) {
                nResult = -3;
                break;
            }
        }
        // Time 0 of a piece: the section's begin, or for a whole file its first time of any
        // stream (sound often starts a little before the pictures), so the pieces follow each
        // other without overlap.
        const int64_t llBeginUs = pieces[k].llBeginMs > 0 ? pieces[k].llBeginMs * 1000
                                  : (in.pFmt->start_time != AV_NOPTS_VALUE ? in.pFmt->start_time : 0);
        const int64_t llEndUs = pieces[k].llEndMs < 0 ? INT64_MAX : pieces[k].llEndMs * 1000;
        if (pieces[k].llBeginMs > 0) {
            av_seek_frame(in.pFmt, in.nVideo,
                          av_rescale_q(llBeginUs, AV_TIME_BASE_Q, in.pFmt->streams[in.nVideo]->time_base),
                          AVSEEK_FLAG_BACKWARD);
        }
        int64_t llPieceEndUs = 0;
        bool bSeen[2] = {false, false};
        int64_t llExtra[2] = {0, 0};
        while (av_read_frame(in.pFmt, pPkt) >= 0) {
            const int nOut = pPkt->stream_index == in.nVideo ? nOutVideo
                           : pPkt->stream_index == in.nAudio ? nOutAudio : -1;
            const AVRational tbIn = in.pFmt->streams[pPkt->stream_index]->time_base;
            const int64_t llPtsUs = pPkt->pts == AV_NOPTS_VALUE ? 0 : av_rescale_q(pPkt->pts, tbIn, AV_TIME_BASE_Q);
            if (nOut < 0 || llPtsUs >= llEndUs) {
                av_packet_unref(pPkt);
                if (nOut == nOutVideo && llPtsUs >= llEndUs + 1000000) {
                    break; // a second past the end: the pictures still to come are all later
                }
                continue;
            }
            // The section's begin becomes time 0; the key picture before it gets a negative time,
            // which the muxer hides with an edit list.
            const int64_t llShiftUs = llOffsetUs - llBeginUs;
            const int64_t llEndPkt = llPtsUs + av_rescale_q(pPkt->duration, tbIn, AV_TIME_BASE_Q) - llBeginUs;
            llPieceEndUs = llEndPkt > llPieceEndUs ? llEndPkt : llPieceEndUs;
            const AVRational tbOut = pOut->streams[nOut]->time_base;
            av_packet_rescale_ts(pPkt, tbIn, tbOut);
            int64_t llShift = av_rescale_q(llShiftUs, AV_TIME_BASE_Q, tbOut);
            // A stream whose first packet of this piece would still overlap its last one is moved
            // on by the difference, so every stream's times keep rising across a join.
            if (!bSeen[size_t(nOut)] && pPkt->dts != AV_NOPTS_VALUE && llLastDts[size_t(nOut)] != INT64_MIN &&
                pPkt->dts + llShift <= llLastDts[size_t(nOut)]) {
                llExtra[size_t(nOut)] = llLastDts[size_t(nOut)] + 1 - (pPkt->dts + llShift);
            }
            bSeen[size_t(nOut)] = true;
            llShift += llExtra[size_t(nOut)];
            if (pPkt->pts != AV_NOPTS_VALUE) {
                pPkt->pts += llShift;
            }
            if (pPkt->dts != AV_NOPTS_VALUE) {
                pPkt->dts += llShift;
            }
            if (pPkt->dts != AV_NOPTS_VALUE) {
                llLastDts[size_t(nOut)] = pPkt->dts;
            }
            pPkt->stream_index = nOut;
            pPkt->pos = -1;
            if (av_interleaved_write_frame(pOut, pPkt) < 0) {
                nResult = -4;
                break;
            }
        }
        llOffsetUs += llPieceEndUs;
    }
    av_packet_free(&pPkt);
    if (nResult == 0 && av_write_trailer(pOut) < 0) {
        nResult = -5;
    }
    if (pOut->pb != nullptr) {
        avio_closep(&pOut->pb);
    }
    avformat_free_context(pOut);
    if (nResult == 0) {
        const int nFd = open(strTemp.c_str(), O_RDONLY | O_CLOEXEC);
        if (nFd < 0 || fsync(nFd) != 0 || rename(strTemp.c_str(), strOut.c_str()) != 0) {
            nResult = -6;
        }
        if (nFd >= 0) {
            close(nFd);
        }
    }
    if (nResult != 0) {
        remove(strTemp.c_str());
    }
    return nResult;
}

// What a written file holds, to compare two outputs of the same job.
struct FileSummary
{
    int64_t llVideoPackets = -1, llAudioPackets = -1;
    int64_t llVideoBytes = 0, llAudioBytes = 0;
    int64_t llShownFirstMs = 0, llShownLastMs = 0; // video pictures not hidden by an edit list
    bool operator==(const FileSummary& o) const
    {
        return llVideoPackets == o.llVideoPackets && llAudioPackets == o.llAudioPackets &&
               llVideoBytes == o.llVideoBytes && llAudioBytes == o.llAudioBytes &&
               llShownFirstMs == o.llShownFirstMs && llShownLastMs == o.llShownLastMs;
    }
    std::string Text() const
    {
        char sz[160];
        snprintf(sz, sizeof(sz), "video %lld/%lld B, audio %lld/%lld B, shown %lld-%lld ms", (long long)llVideoPackets,
                 (long long)llVideoBytes, (long long)llAudioPackets, (long long)llAudioBytes,
                 (long long)llShownFirstMs, (long long)llShownLastMs);
        return sz;
    }
};

inline FileSummary Summarize(const std::string& strPath)
{
    FileSummary sum;
    detail::Input in;
    if (!in.Open(strPath)) {
        return sum;
    }
    sum.llVideoPackets = 0;
    sum.llAudioPackets = in.nAudio >= 0 ? 0 : -1;
    int64_t llMin = INT64_MAX, llMax = INT64_MIN;
    AVPacket* pPkt = av_packet_alloc();
    const AVRational tb = in.pFmt->streams[in.nVideo]->time_base;
    while (av_read_frame(in.pFmt, pPkt) >= 0) {
        if (pPkt->stream_index == in.nVideo) {
            ++sum.llVideoPackets;
            sum.llVideoBytes += pPkt->size;
            if (!(pPkt->flags & AV_PKT_FLAG_DISCARD) && pPkt->pts != AV_NOPTS_VALUE) {
                llMin = pPkt->pts < llMin ? pPkt->pts : llMin;
                llMax = pPkt->pts > llMax ? pPkt->pts : llMax;
            }
        } else if (pPkt->stream_index == in.nAudio) {
            ++sum.llAudioPackets;
            sum.llAudioBytes += pPkt->size;
        }
        av_packet_unref(pPkt);
    }
    av_packet_free(&pPkt);
    if (llMax != INT64_MIN) {
        sum.llShownFirstMs = av_rescale_q(llMin, tb, AVRational{1, 1000});
        sum.llShownLastMs = av_rescale_q(llMax, tb, AVRational{1, 1000});
    }
    return sum;
}

// The analyser's question answered by libav as ffprobe would: the creation time from the header,
// and the last video picture's time, read after a seek to the end. 0 on success.
inline int LastPicture(const std::string& strPath, int64_t* pCreationUs, int64_t* pLastMs)
{
    detail::Input in;
    if (!in.Open(strPath)) {
        return -1;
    }
    const AVDictionaryEntry* pCt = av_dict_get(in.pFmt->metadata, "creation_time", nullptr, 0);
    *pCreationUs = -1;
    if (pCt != nullptr) {
        av_parse_time(pCreationUs, pCt->value, 0);
    }
    const AVStream* pSt = in.pFmt->streams[in.nVideo];
    const int64_t llStart = pSt->start_time == AV_NOPTS_VALUE ? 0 : pSt->start_time;
    av_seek_frame(in.pFmt, in.nVideo, llStart + pSt->duration, AVSEEK_FLAG_BACKWARD);
    int64_t llMax = AV_NOPTS_VALUE;
    AVPacket* pPkt = av_packet_alloc();
    while (av_read_frame(in.pFmt, pPkt) >= 0) {
        if (pPkt->stream_index == in.nVideo && pPkt->pts != AV_NOPTS_VALUE && (llMax == AV_NOPTS_VALUE || pPkt->pts > llMax)) {
            llMax = pPkt->pts;
        }
        av_packet_unref(pPkt);
    }
    av_packet_free(&pPkt);
    if (llMax == AV_NOPTS_VALUE) {
        return -2;
    }
    *pLastMs = av_rescale_q(llMax - llStart, pSt->time_base, AVRational{1, 1000});
    return 0;
}

} // namespace LibavReference
