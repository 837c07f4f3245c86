/*
 * Turns a packetised live stream into numbered pictures and 48 kHz stereo sound. Create parses the
 * stream header and opens the first video and the first audio stream that decode; Decode then
 * takes one packet at a time, feeds the decoder of its stream and hands the results to the
 * callbacks before it returns. The origin of time, the last time stamp, the picture count and the
 * arrival times carry over from call to call without a lock, so calls must not overlap and packets
 * belong in stream order.
 */
#include "Stream.h"

#include "NetvoraStream.h"

#include <algorithm>
#include <climits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
}

namespace Dravix {

// Time stamps come from the network: sums and differences saturate instead of overflowing.
static int64_t SatAdd(int64_t a, int64_t b)
{
    int64_t r = 0;
    // A sum overflows only when both terms have the same sign, so the sign of b tells the
    // direction. The lower limit is INT64_MIN + 1 because INT64_MIN itself is AV_NOPTS_VALUE and
    // also marks an unset m_llFirstPts.
    return __builtin_add_overflow(a, b, &r) ? (b > 0 ? INT64_MAX : INT64_MIN + 1) : r;
}

static int64_t SatMul(int64_t a, int64_t b)
{
    int64_t r = 0;
    // Neither factor can be zero on overflow, so equal signs mean a result too large and different
    // signs one too small.
    return __builtin_mul_overflow(a, b, &r) ? ((a > 0) == (b > 0) ? INT64_MAX : INT64_MIN + 1) : r;
}

static int64_t SatSub(int64_t a, int64_t b)
{
    int64_t r = 0;
    // Subtracting a negative b can only overflow upwards, hence the test opposite to SatAdd's.
    return __builtin_sub_overflow(a, b, &r) ? (b < 0 ? INT64_MAX : INT64_MIN + 1) : r;
}

// Milliseconds of llDelta in tb, within what the callbacks' int holds.
static int StampMs(int64_t llDelta, AVRational tb)
{
    // A negative distance counts as 0. PASS_MINMAX leaves a saturated INT64_MAX as it is, and the
    // next line cuts it to INT32_MAX. 3600 ticks of 1/90000 s give 40 ms.
    const int64_t llMs = av_rescale_q_rnd(std::max<int64_t>(0, llDelta), tb, AVRational{1, 1000},
                                          AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
    return int(std::min<int64_t>(llMs, INT32_MAX));
}

CStreamDecoder::~CStreamDecoder()
{
    swr_free(&m_pSwr);
    avcodec_free_context(&m_pVdec);
    avcodec_free_context(&m_pAdec);
}

static AVCodecContext* OpenDecoder(const NetvoraStream::StreamInfo& s, bool bVideo)
{
    const AVCodec* pCodec = avcodec_find_decoder(AVCodecID(s.nCodecId));
    // The codec id comes from the header and may contradict the stream's declared kind, so the
    // decoder's type is checked too.
    if (pCodec == nullptr || (bVideo ? pCodec->type != AVMEDIA_TYPE_VIDEO : pCodec->type != AVMEDIA_TYPE_AUDIO)) {
        return nullptr;
    }
    AVCodecContext* c = avcodec_alloc_context3(pCodec);
    if (c == nullptr) {
        return nullptr;
    }
    c->pkt_timebase = AVRational{s.nTimeBaseNum, s.nTimeBaseDen};
    if (!s.vecExtraData.empty()) {
        // FFmpeg wants this block from its own allocator, as avcodec_free_context frees it, and
        // with zeroed padding, as bit readers may read past the end. If the allocation fails the
        // size stays 0.
        c->extradata = static_cast<uint8_t*>(av_mallocz(s.vecExtraData.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (c->extradata != nullptr) {
            std::copy(s.vecExtraData.begin(), s.vecExtraData.end(), c->extradata);
            c->extradata_size = int(s.vecExtraData.size());
        }
    }
    if (bVideo) {
        c->width = s.nWidth;
        c->height = s.nHeight;
        // Live pictures are shown as they arrive: no frame threads, no reordering delay beyond the codec's.
        c->thread_count = 1;
        c->flags |= AV_CODEC_FLAG_LOW_DELAY;
    } else {
        c->sample_rate = s.nSampleRate;
        av_channel_layout_default(&c->ch_layout, std::max(1, s.nChannels));
        c->bits_per_coded_sample = s.nBitsPerCodedSample;
        c->block_align = s.nBlockAlign;
    }
    if (avcodec_open2(c, pCodec, nullptr) < 0) {
        avcodec_free_context(&c);
        return nullptr;
    }
    return c;
}

std::shared_ptr<CStreamDecoder> CStreamDecoder::Create(const char* pHead, size_t nLen, std::string* pError)
{
    NetvoraStream::StreamHeader head;
    if (!NetvoraStream::ParseHeader(pHead, nLen, head)) {
        *pError = "not a stream header";
        return nullptr;
    }
    std::shared_ptr<CStreamDecoder> d(new CStreamDecoder());
    d->m_nStreams = int(head.vecStreams.size());
    for (int i = 0; i < d->m_nStreams; ++i) {
        const NetvoraStream::StreamInfo& s = head.vecStreams[size_t(i)];
        if (s.nMediaType == NetvoraStream::NVS_MEDIA_VIDEO && d->m_nVideo < 0) {
            d->m_pVdec = OpenDecoder(s, true);
            if (d->m_pVdec != nullptr) {
                // The index is set only once the decoder is open, so after a failure the next
                // stream of the same kind gets its turn. The audio branch does the same, but a
                // missing audio decoder is no error.
                d->m_nVideo = i;
                d->m_nVideoCodec = s.nCodecId;
                d->m_vtb = AVRational{s.nTimeBaseNum, s.nTimeBaseDen};
            }
        } else if (s.nMediaType == NetvoraStream::NVS_MEDIA_AUDIO && d->m_nAudio < 0) {
            d->m_pAdec = OpenDecoder(s, false);
            if (d->m_pAdec != nullptr) {
                d->m_nAudio = i;
            }
        }
    }
    if (d->m_nVideo < 0) {
        *pError = "no video stream that decodes";
        return nullptr;
    }
    return d;
}

int64_t CStreamDecoder::FrameDuration() const
{
    // At 25 fps in 1/90000 s this is 3600 ticks. In a coarse time base such as 1/10 s the result
    // would round to 0; the floor of 1 keeps times moving forward.
    return std::max<int64_t>(1, av_rescale_q(1, av_d2q(1.0 / m_dFps, 1 << 20), m_vtb));
}

bool CStreamDecoder::IsValidPacket(const char* pBuf, size_t nLen) const
{
    NetvoraStream::PacketView pkt;
    return NetvoraStream::ParsePacket(pBuf, nLen, pkt, size_t(m_nStreams));
}

void CStreamDecoder::Decode(const uint8_t* pBuf, size_t nLen, const std::function<void(const Pic&)>& fnPicture,
                            const std::function<void(const int16_t*, int)>& fnAudio,
                            const std::function<void(const uint8_t*)>& fnWatermark)
{
    NetvoraStream::PacketView v;
    if (!NetvoraStream::ParsePacket(pBuf, nLen, v, size_t(m_nStreams))) {
        return;
    }
    AVPacket* pkt = av_packet_alloc();
    AVFrame* f = av_frame_alloc();
    if (pkt == nullptr || f == nullptr || av_new_packet(pkt, int(v.nPayloadLen)) < 0) {
        // Both free functions accept a null pointer, so this covers a failure of any of the three
        // allocations.
        av_frame_free(&f);
        av_packet_free(&pkt);
        return;
    }
    // av_new_packet adds the padding decoders need behind the data, which the caller's buffer need
    // not have.
    std::copy(v.pPayload, v.pPayload + v.nPayloadLen, pkt->data);
    pkt->pts = v.llPts == NetvoraStream::NVS_NO_TS ? AV_NOPTS_VALUE : v.llPts;
    pkt->dts = v.llDts == NetvoraStream::NVS_NO_TS ? AV_NOPTS_VALUE : v.llDts;
    if (v.IsKey()) {
        pkt->flags |= AV_PKT_FLAG_KEY;
    }
    if (int(v.nStream) == m_nVideo) {
        uint8_t a[17];
        // The search runs on the undecoded payload, so a watermark is reported before the pictures
        // of its packet. The 17 bytes live on the stack: the callback must copy what it keeps.
        if (fnWatermark && FindWatermark(m_nVideoCodec, nullptr, 0, pkt->data, size_t(pkt->size), a)) {
            fnWatermark(a);
        }
        const int64_t llKey = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
        // Decoders may return pictures later and in another order than their packets, so arrival
        // times are kept by time stamp. The list holds the newest 64 entries.
        m_vecRecv.emplace_back(llKey, v.llRecvTimeUs);
        if (m_vecRecv.size() > 64) {
            m_vecRecv.erase(m_vecRecv.begin());
        }
        if (avcodec_send_packet(m_pVdec, pkt) >= 0) {
            // One packet can yield no picture, one or several, so the decoder is emptied each
            // time.
            while (avcodec_receive_frame(m_pVdec, f) == 0) {
                Pic p;
                p.f = RefFrame(f);
                // A picture without a time (an RTSP stream's first one has none) follows the one
                // before it. The newest packet's time would be another picture's under reordering.
                const int64_t llTimeKey = f->best_effort_timestamp;
                const int64_t llDur = f->pkt_duration > 0 ? f->pkt_duration : FrameDuration();
                int64_t llPts = llTimeKey;
                if (llPts == AV_NOPTS_VALUE && m_llLastPts != AV_NOPTS_VALUE) {
                    // For example, a last picture at 7200 and a duration of 3600 put this one at
                    // 10800.
                    llPts = SatAdd(m_llLastPts, llDur);
                }
                if (llPts == AV_NOPTS_VALUE) {
                    // Before the first timed picture: counted; that one then fixes the origin.
                    p.llPts = SatMul(int64_t(m_nUntimedLead), llDur);
                    p.nStampMs = StampMs(p.llPts, m_vtb);
                    ++m_nUntimedLead;
                } else {
                    if (m_llFirstPts == INT64_MIN) {
                        // The origin is moved back by the untimed pictures already counted. With
                        // 3600 ticks of 1/90000 s each, two of them were stamped 0 and 40 ms; a
                        // first time of 90000 then sets the origin to 82800, and this picture gets
                        // 80 ms.
                        m_llFirstPts = SatSub(llPts, SatMul(int64_t(m_nUntimedLead), llDur));
                    }
                    m_llLastPts = llPts;
                    p.llPts = llPts;
                    p.nStampMs = StampMs(SatSub(llPts, m_llFirstPts), m_vtb);
                }
                p.nNum = m_nCount++;
                // The newest packet's arrival is the fallback when no entry matches. The loop runs
                // to the end, so among equal time stamps the latest arrival wins.
                p.llRecvUs = m_vecRecv.back().second;
                for (const auto& r : m_vecRecv) {
                    if (r.first == llTimeKey) {
                        p.llRecvUs = r.second;
                    }
                }
                if (f->pkt_duration > 0) {
                    // Remembered for later pictures that carry no duration: 3600 ticks of 1/90000
                    // s make 25 fps.
                    m_dFps = 1.0 / (av_q2d(m_vtb) * double(f->pkt_duration));
                }
                av_frame_unref(f);
                // A picture without a frame is not delivered, yet it has used up its number, so
                // the receiver sees a gap.
                if (p.f) {
                    fnPicture(p);
                }
            }
        }
    } else if (int(v.nStream) == m_nAudio && fnAudio) {
        if (avcodec_send_packet(m_pAdec, pkt) >= 0) {
            while (avcodec_receive_frame(m_pAdec, f) == 0) {
                if (m_pSwr == nullptr) {
                    AVChannelLayout stOut = AV_CHANNEL_LAYOUT_STEREO;
                    if (swr_alloc_set_opts2(&m_pSwr, &stOut, AV_SAMPLE_FMT_S16, 48000, &f->ch_layout,
                                            AVSampleFormat(f->format), f->sample_rate, 0, nullptr) < 0 ||
                        swr_init(m_pSwr) < 0) {
                        // swr_free also nulls the pointer, so the next audio frame tries again.
                        swr_free(&m_pSwr);
                    }
                }
                if (m_pSwr != nullptr) {
                    // An upper bound that includes samples still held inside the resampler. It
                    // counts samples per channel, hence twice as many values for stereo;
                    // swr_convert returns how many it really wrote.
                    const int nOut = swr_get_out_samples(m_pSwr, f->nb_samples);
                    if (nOut > 0) {
                        m_vecAudio.resize(size_t(nOut) * 2);
                        uint8_t* pOut = reinterpret_cast<uint8_t*>(m_vecAudio.data());
                        const int n = swr_convert(m_pSwr, &pOut, nOut, const_cast<const uint8_t**>(f->extended_data),
                                                  f->nb_samples);
                        if (n > 0) {
                            // The buffer is reused for the next frame, so the samples are valid
                            // only during the callback.
                            fnAudio(m_vecAudio.data(), n);
                        }
                    }
                }
                av_frame_unref(f);
            }
        }
    }
    av_frame_free(&f);
    av_packet_free(&pkt);
}

} // namespace Dravix
