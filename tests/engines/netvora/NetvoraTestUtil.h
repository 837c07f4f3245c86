// What the client's tests share: a recorder of what one conversation delivered, decoders of the
// delivered pictures and sound set up from the header alone, the log capture, and the RTSP server.
#pragma once

#include "Barcode.h"
#include "Netvora.h"
#include "NetvoraStream.h"
#include "RtspPeer.h"

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

namespace NetvoraTest {

using namespace NetvoraStream;

// What one conversation delivered, recorded from the client's thread.
struct Collector
{
    // Guards the plain fields below, which the callbacks fill on the client's thread while a test
    // polls them; the two atomics are read and counted without it.
    std::mutex mtx;
    std::vector<uint8_t> vecHeader;
    int nHeaders = 0;
    int nDataBeforeHeader = 0;
    int nBadPackets = 0;
    std::vector<std::vector<uint8_t>> vecVideo;   // whole packets as delivered
    // Holds at most the first 50 sound packets, while nAudio goes on counting, so the two can
    // differ.
    std::vector<std::vector<uint8_t>> vecAudio;
    int nAudio = 0;
    std::vector<int> vecMsgs;
    // Set by the test once Wtc_Close has returned. A callback that still arrives then raises
    // nAfterClose, so a clean shutdown leaves that at zero.
    std::atomic<bool> bClosed{false};
    std::atomic<int> nAfterClose{0};

    // Takes the lock itself, so a test that already holds mtx must read vecVideo directly:
    // std::mutex is not recursive.
    size_t VideoCount() { std::lock_guard<std::mutex> l(mtx); return vecVideo.size(); }
    size_t MsgCount() { std::lock_guard<std::mutex> l(mtx); return vecMsgs.size(); }
};

// Files each delivery by its type: a header is stored as raw bytes, anything else must first pass
// ParsePacket. pUser must point to a Collector that outlives the conversation.
inline void OnData(int, int nType, const char* pBuf, int nLen, void* pUser)
{
    Collector* c = static_cast<Collector*>(pUser);
    if (c->bClosed.load()) {
        c->nAfterClose++;
    }
    std::lock_guard<std::mutex> l(c->mtx);
    if (nType == WTC_DATA_HEADER) {
        c->nHeaders++;
        // A later header replaces the bytes of the earlier one, but the packet lists are kept, so
        // after a second opening they hold the packets of both.
        c->vecHeader.assign(pBuf, pBuf + nLen);
        return;
    }
    if (c->nHeaders == 0) {
        c->nDataBeforeHeader++;
    }
    PacketView pkt;
    if (!ParsePacket(pBuf, size_t(nLen), pkt)) {
        c->nBadPackets++;
        return;
    }
    if (nType == WTC_DATA_VIDEO) {
        c->vecVideo.emplace_back(pBuf, pBuf + nLen);
    } else if (nType == WTC_DATA_AUDIO) {
        c->nAudio++;
        // The cap bounds the memory of a long run; 50 packets are plenty for DecodeAudio.
        if (c->vecAudio.size() < 50) {
            c->vecAudio.emplace_back(pBuf, pBuf + nLen);
        }
    }
}

inline void OnMsg(int, int nType, const char*, int, void* pUser)
{
    Collector* c = static_cast<Collector*>(pUser);
    if (c->bClosed.load()) {
        c->nAfterClose++;
    }
    std::lock_guard<std::mutex> l(c->mtx);
    c->vecMsgs.push_back(nType);
}

// The frame index drawn as a barcode into the picture (tests/support/Barcode.h).
inline int ReadBarcode(const AVFrame* pFrame)
{
    // Plane 0 is the luma plane, and its line size is passed along because rows may be padded
    // beyond the picture's width.
    return BarcodeOfLuma(pFrame->data[0], pFrame->linesize[0], pFrame->width, pFrame->height);
}

// Decodes the delivered video with libavcodec, set up only from our header; returns the drawn
// frame indices in the order shown.
inline std::vector<int> DecodeIndices(const StreamHeader& head, const std::vector<std::vector<uint8_t>>& packets)
{
    std::vector<int> out;
    const StreamInfo* pVideo = nullptr;
    size_t nVideo = 0;
    // Takes the first video stream and keeps its index too, since a packet names its stream by its
    // place in the header.
    for (size_t i = 0; i < head.vecStreams.size(); ++i) {
        if (head.vecStreams[i].nMediaType == NVS_MEDIA_VIDEO) {
            pVideo = &head.vecStreams[i];
            nVideo = i;
            break;
        }
    }
    if (pVideo == nullptr) {
        return out;
    }
    const AVCodec* pCodec = avcodec_find_decoder(AVCodecID(pVideo->nCodecId));
    AVCodecContext* pDec = pCodec ? avcodec_alloc_context3(pCodec) : nullptr;
    if (pDec == nullptr) {
        return out;
    }
    if (!pVideo->vecExtraData.empty()) {
        // The codec context owns this buffer and avcodec_free_context frees it, so it must come
        // from FFmpeg's allocator. The zeroed padding is required because bitstream readers may
        // read past the end.
        pDec->extradata = static_cast<uint8_t*>(av_mallocz(pVideo->vecExtraData.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        memcpy(pDec->extradata, pVideo->vecExtraData.data(), pVideo->vecExtraData.size());
        pDec->extradata_size = int(pVideo->vecExtraData.size());
    }
    pDec->pkt_timebase = AVRational{pVideo->nTimeBaseNum, pVideo->nTimeBaseDen};
    AVPacket* pPkt = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    if (avcodec_open2(pDec, pCodec, nullptr) == 0) {
        // Takes out the pictures that are ready. It runs after each packet, so the decoder's
        // output does not fill up and make it refuse the next packet.
        auto drain = [&]() {
            while (avcodec_receive_frame(pDec, pFrame) == 0) {
                out.push_back(ReadBarcode(pFrame));
                av_frame_unref(pFrame);
            }
        };
        for (const auto& bytes : packets) {
            PacketView v;
            // Passing the stream count lets the parser check the packet's index against this
            // header; sound packets are then skipped by the comparison.
            if (!ParsePacket(bytes.data(), bytes.size(), v, head.vecStreams.size()) || v.nStream != nVideo) {
                continue;
            }
            if (av_new_packet(pPkt, int(v.nPayloadLen)) < 0) {
                break;
            }
            memcpy(pPkt->data, v.pPayload, v.nPayloadLen);
            // The stream format has its own mark for a missing timestamp, which must become
            // FFmpeg's; otherwise it would be taken for a real time.
            pPkt->pts = v.llPts == NVS_NO_TS ? AV_NOPTS_VALUE : v.llPts;
            pPkt->dts = v.llDts == NVS_NO_TS ? AV_NOPTS_VALUE : v.llDts;
            if (v.IsKey()) {
                pPkt->flags |= AV_PKT_FLAG_KEY;
            }
            avcodec_send_packet(pDec, pPkt);
            av_packet_unref(pPkt);
            drain();
        }
        // A null packet tells the decoder that the input has ended, so it releases the pictures it
        // held back for reordering. Without it the last indices would be missing.
        avcodec_send_packet(pDec, nullptr);
        drain();
    }
    av_frame_free(&pFrame);
    av_packet_free(&pPkt);
    avcodec_free_context(&pDec);
    return out;
}

// Decodes the delivered sound, set up only from our header; returns the samples decoded and the
// sample rate and channels the decoder reports.
inline int DecodeAudio(const StreamInfo& info, size_t nStream, const std::vector<std::vector<uint8_t>>& packets,
                int& nRate, int& nChannels)
{
    int nSamples = 0;
    nRate = nChannels = 0;
    const AVCodec* pCodec = avcodec_find_decoder(AVCodecID(info.nCodecId));
    AVCodecContext* pDec = pCodec ? avcodec_alloc_context3(pCodec) : nullptr;
    if (pDec == nullptr) {
        return 0;
    }
    if (!info.vecExtraData.empty()) {
        pDec->extradata = static_cast<uint8_t*>(av_mallocz(info.vecExtraData.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        memcpy(pDec->extradata, info.vecExtraData.data(), info.vecExtraData.size());
        pDec->extradata_size = int(info.vecExtraData.size());
    }
    // Rate and channel count are given before opening as a starting point; the values returned are
    // read from decoded frames, so they show what the sound really is.
    pDec->sample_rate = info.nSampleRate;
    av_channel_layout_default(&pDec->ch_layout, info.nChannels);
    AVPacket* pPkt = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    if (avcodec_open2(pDec, pCodec, nullptr) == 0) {
        for (const auto& bytes : packets) {
            PacketView v;
            // The allocation stands last so that it happens just for packets of the wanted stream;
            // a skipped packet leaves nothing to release.
            if (!ParsePacket(bytes.data(), bytes.size(), v) || v.nStream != nStream || av_new_packet(pPkt, int(v.nPayloadLen)) < 0) {
                continue;
            }
            memcpy(pPkt->data, v.pPayload, v.nPayloadLen);
            if (avcodec_send_packet(pDec, pPkt) == 0) {
                while (avcodec_receive_frame(pDec, pFrame) == 0) {
                    // Counts samples per channel, so a stereo frame of 1024 samples adds 1024, not
                    // 2048.
                    nSamples += pFrame->nb_samples;
                    nRate = pFrame->sample_rate;
                    nChannels = pFrame->ch_layout.nb_channels;
                    av_frame_unref(pFrame);
                }
            }
            av_packet_unref(pPkt);
        }
    }
    av_frame_free(&pFrame);
    av_packet_free(&pPkt);
    avcodec_free_context(&pDec);
    return nSamples;
}

// Every FFmpeg log line at the levels a user sees, and ours, while a case runs.
inline std::mutex g_mtxLog;
// Shared by the logging threads and the test, so both must hold g_mtxLog to touch it.
inline QStringList g_logLines;
// Installed with av_log_set_callback. FFmpeg's level numbers grow as messages get less important,
// so the test below drops verbose and debug lines.
inline void LogCapture(void* pAvcl, int nLevel, const char* pszFmt, va_list vl)
{
    if (nLevel > AV_LOG_INFO) {
        return;
    }
    char szLine[2048];
    // FFmpeg reads and updates this flag; starting at 1 for each call puts the component's name
    // before the text.
    int nPrefix = 1;
    av_log_format_line(pAvcl, nLevel, pszFmt, vl, szLine, sizeof(szLine), &nPrefix);
    std::lock_guard<std::mutex> l(g_mtxLog);
    g_logLines << QString::fromUtf8(szLine);
}

// Closes and destroys a conversation on every way out of a test, so a failed check leaves no
// reader running.
struct HandleGuard
{
    int nHandle;
    explicit HandleGuard(int h) : nHandle(h) {}
    // Declare the guard after the Collector that the callbacks write to: locals are destroyed in
    // reverse order, so the conversation ends before its recorder goes. A negative handle is left
    // alone.
    ~HandleGuard() { if (nHandle >= 0) { Wtc_Close(nHandle); Wtc_Destroy(nHandle); } }
};

inline QString Fixture(const char* pszName)
{
    return qEnvironmentVariable("ZEN_FIXTURES") + QLatin1Char('/') + QLatin1String(pszName);
}

// Starts the RTSP server of the fixtures with the given arguments.
inline bool StartPeer(CRtspPeer& peer, const QStringList& args)
{
    if (!peer.Start(args, qEnvironmentVariable("ZEN_SOURCE_DIR"))) {
        qWarning("RTSP server did not start: %s", qPrintable(peer.Error()));
        return false;
    }
    return true;
}

// Builds the address piece by piece: user info, when given, goes in front of the host with an @
// after it. Nothing is percent-encoded, so the caller passes text that is already fit for a URL.
inline QByteArray Url(int nPort, const char* pszPath = "/test", const char* pszUserInfo = nullptr)
{
    QByteArray url("rtsp://");
    if (pszUserInfo != nullptr) {
        url += pszUserInfo;
        url += '@';
    }
    return url + "127.0.0.1:" + QByteArray::number(nPort) + pszPath;
}

} // namespace NetvoraTest
