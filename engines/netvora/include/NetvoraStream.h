// The byte format Netvora hands to its data callback, and that Dravix's stream mode reads.
// Writer and parser need only the standard library, so either side can include this alone.
//
// All integers are little-endian, written byte by byte (no struct is copied as it lies).
//
// Header (data type 0), version 1:
//   off size
//   0   4    magic "NVSH"
//   4   2    version (1)
//   6   2    stream count n, 1..NVS_MAX_STREAMS
//   8   ...  n stream records, each:
//        0  1   media type: 1 video, 2 audio
//        1  1   reserved, 0
//        2  2   reserved, 0
//        4  4   codec: FFmpeg's AVCodecID as an int (27 H.264, 173 HEVC, 86018 AAC, 65542 G.711
//               u-law, 65543 G.711 a-law, ...)
//        8  4   width        (video; 0 for audio or unknown)
//       12  4   height       (video; 0 for audio or unknown)
//       16  4   sample rate  (audio; 0 for video or unknown)
//       20  4   channels     (audio; 0 for video or unknown)
//       24  4   time base numerator   (> 0)
//       28  4   time base denominator (> 0); timestamps of the stream's packets count in it
//       32  4   bits per coded sample (0 unknown)
//       36  4   block align           (0 unknown)
//       40  4   extra data length e, 0..NVS_MAX_EXTRADATA
//       44  e   extra data (codec configuration as FFmpeg's demuxer gives it: for H.264/H.265
//               the parameter sets in Annex B form, for AAC the AudioSpecificConfig)
//   The header's length is exactly the sum of the above; anything else is refused.
//
// Packet (data type 1 video, 2 audio), version 1:
//   off size
//   0   4    magic "NVSP"
//   4   2    version (1)
//   6   1    stream: index into the header's stream records
//   7   1    flags: bit 0 key frame (a decoder may start here); other bits 0
//   8   8    pts, signed, in the stream's time base; NVS_NO_TS when unknown
//   16  8    dts, signed, in the stream's time base; NVS_NO_TS when unknown
//   24  8    receive time: microseconds since 1970-01-01 UTC when the client received it
//   32  4    payload length p, 1..NVS_MAX_PAYLOAD
//   36  p    payload: one packet as FFmpeg's demuxer gives it (H.264/H.265: Annex B access unit)
//   The packet's length is exactly 36 + p.
//
// A reader refuses a higher version than it knows; a later version only appends fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace NetvoraStream {

constexpr uint16_t NVS_VERSION = 1;
constexpr int NVS_MAX_STREAMS = 16;
constexpr uint32_t NVS_MAX_EXTRADATA = 1u << 20;
constexpr uint32_t NVS_MAX_PAYLOAD = 32u << 20;
constexpr int64_t NVS_NO_TS = INT64_MIN;   // the same value as FFmpeg's AV_NOPTS_VALUE
constexpr size_t NVS_STREAM_RECORD_SIZE = 44;
constexpr size_t NVS_HEADER_FIXED_SIZE = 8;
constexpr size_t NVS_PACKET_FIXED_SIZE = 36;

constexpr uint8_t NVS_MEDIA_VIDEO = 1;
constexpr uint8_t NVS_MEDIA_AUDIO = 2;
constexpr uint8_t NVS_FLAG_KEY = 0x01;

struct StreamInfo
{
    uint8_t nMediaType = 0;      // NVS_MEDIA_VIDEO or NVS_MEDIA_AUDIO
    int32_t nCodecId = 0;        // AVCodecID
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    int32_t nSampleRate = 0;
    int32_t nChannels = 0;
    int32_t nTimeBaseNum = 1;
    int32_t nTimeBaseDen = 90000;
    int32_t nBitsPerCodedSample = 0;
    int32_t nBlockAlign = 0;
    std::vector<uint8_t> vecExtraData;
};

struct StreamHeader
{
    uint16_t nVersion = NVS_VERSION;
    std::vector<StreamInfo> vecStreams;
};

// A parsed packet. pPayload points into the buffer that was parsed (no copy).
struct PacketView
{
    uint8_t nStream = 0;
    uint8_t nFlags = 0;
    int64_t llPts = NVS_NO_TS;
    int64_t llDts = NVS_NO_TS;
    int64_t llRecvTimeUs = 0;
    const uint8_t* pPayload = nullptr;
    uint32_t nPayloadLen = 0;
    bool IsKey() const { return (nFlags & NVS_FLAG_KEY) != 0; }
};

namespace detail {
inline void Put16(std::vector<uint8_t>& v, uint16_t x)
{
    v.push_back(uint8_t(x)); v.push_back(uint8_t(x >> 8));
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
inline void Put64(std::vector<uint8_t>& v, uint64_t x)
{
    for (int i = 0; i < 8; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
inline uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t Get64(const uint8_t* p)
{
    return uint64_t(Get32(p)) | (uint64_t(Get32(p + 4)) << 32);
}
} // namespace detail

// Writes a header. False (out left empty) for no streams, too many, a bad media type or time
// base, or extra data over the limit.
inline bool WriteHeader(const StreamHeader& head, std::vector<uint8_t>& out)
{
    using namespace detail;
    out.clear();
    const size_t n = head.vecStreams.size();
    if (n == 0 || n > size_t(NVS_MAX_STREAMS))
        return false;
    for (const StreamInfo& s : head.vecStreams) {
        if ((s.nMediaType != NVS_MEDIA_VIDEO && s.nMediaType != NVS_MEDIA_AUDIO)
            || s.nTimeBaseNum <= 0 || s.nTimeBaseDen <= 0 || s.vecExtraData.size() > NVS_MAX_EXTRADATA)
            return false;
    }
    out.insert(out.end(), {'N', 'V', 'S', 'H'});
    Put16(out, NVS_VERSION);
    Put16(out, uint16_t(n));
    for (const StreamInfo& s : head.vecStreams) {
        out.push_back(s.nMediaType);
        out.push_back(0);
        Put16(out, 0);
        Put32(out, uint32_t(s.nCodecId));
        Put32(out, uint32_t(s.nWidth));
        Put32(out, uint32_t(s.nHeight));
        Put32(out, uint32_t(s.nSampleRate));
        Put32(out, uint32_t(s.nChannels));
        Put32(out, uint32_t(s.nTimeBaseNum));
        Put32(out, uint32_t(s.nTimeBaseDen));
        Put32(out, uint32_t(s.nBitsPerCodedSample));
        Put32(out, uint32_t(s.nBlockAlign));
        Put32(out, uint32_t(s.vecExtraData.size()));
        out.insert(out.end(), s.vecExtraData.begin(), s.vecExtraData.end());
    }
    return true;
}

// Parses a header. False for anything not exactly a valid version-1 header of nLen bytes; head is
// then left empty.
inline bool ParseHeader(const void* pBuf, size_t nLen, StreamHeader& out)
{
    using namespace detail;
    out = StreamHeader();
    StreamHeader head;
    const uint8_t* p = static_cast<const uint8_t*>(pBuf);
    if (!p || nLen < NVS_HEADER_FIXED_SIZE || std::memcmp(p, "NVSH", 4) != 0)
        return false;
    const uint16_t nVersion = Get16(p + 4);
    const uint16_t n = Get16(p + 6);
    if (nVersion != NVS_VERSION || n == 0 || n > NVS_MAX_STREAMS)
        return false;
    size_t off = NVS_HEADER_FIXED_SIZE;
    for (uint16_t i = 0; i < n; ++i) {
        if (nLen - off < NVS_STREAM_RECORD_SIZE)
            return false;
        const uint8_t* r = p + off;
        StreamInfo s;
        s.nMediaType = r[0];
        s.nCodecId = int32_t(Get32(r + 4));
        s.nWidth = int32_t(Get32(r + 8));
        s.nHeight = int32_t(Get32(r + 12));
        s.nSampleRate = int32_t(Get32(r + 16));
        s.nChannels = int32_t(Get32(r + 20));
        s.nTimeBaseNum = int32_t(Get32(r + 24));
        s.nTimeBaseDen = int32_t(Get32(r + 28));
        s.nBitsPerCodedSample = int32_t(Get32(r + 32));
        s.nBlockAlign = int32_t(Get32(r + 36));
        const uint32_t e = Get32(r + 40);
        off += NVS_STREAM_RECORD_SIZE;
        if ((s.nMediaType != NVS_MEDIA_VIDEO && s.nMediaType != NVS_MEDIA_AUDIO)
            || s.nTimeBaseNum <= 0 || s.nTimeBaseDen <= 0 || s.nWidth < 0 || s.nHeight < 0
            || s.nSampleRate < 0 || s.nChannels < 0 || e > NVS_MAX_EXTRADATA || nLen - off < e)
            return false;
        s.vecExtraData.assign(p + off, p + off + e);
        off += e;
        head.vecStreams.push_back(std::move(s));
    }
    if (off != nLen) {
        return false;
    }
    head.nVersion = nVersion;
    out = std::move(head);
    return true;
}

// Writes a packet. False for an empty or too large payload.
inline bool WritePacket(uint8_t nStream, uint8_t nFlags, int64_t llPts, int64_t llDts,
                        int64_t llRecvTimeUs, const void* pPayload, size_t nPayloadLen,
                        std::vector<uint8_t>& out)
{
    using namespace detail;
    out.clear();
    if (!pPayload || nPayloadLen == 0 || nPayloadLen > NVS_MAX_PAYLOAD)
        return false;
    out.reserve(NVS_PACKET_FIXED_SIZE + nPayloadLen);
    out.insert(out.end(), {'N', 'V', 'S', 'P'});
    Put16(out, NVS_VERSION);
    out.push_back(nStream);
    out.push_back(uint8_t(nFlags & NVS_FLAG_KEY));
    Put64(out, uint64_t(llPts));
    Put64(out, uint64_t(llDts));
    Put64(out, uint64_t(llRecvTimeUs));
    Put32(out, uint32_t(nPayloadLen));
    const uint8_t* q = static_cast<const uint8_t*>(pPayload);
    out.insert(out.end(), q, q + nPayloadLen);
    return true;
}

// Parses a packet. False for anything not exactly a valid version-1 packet of nLen bytes.
// nStreamCount (from the header) bounds the stream index; pass 0 to skip that check.
inline bool ParsePacket(const void* pBuf, size_t nLen, PacketView& pkt, size_t nStreamCount = 0)
{
    using namespace detail;
    pkt = PacketView();
    const uint8_t* p = static_cast<const uint8_t*>(pBuf);
    if (!p || nLen < NVS_PACKET_FIXED_SIZE || std::memcmp(p, "NVSP", 4) != 0
        || Get16(p + 4) != NVS_VERSION)
        return false;
    const uint32_t nPayload = Get32(p + 32);
    if (nPayload == 0 || nPayload > NVS_MAX_PAYLOAD || nLen - NVS_PACKET_FIXED_SIZE != nPayload)
        return false;
    if (nStreamCount != 0 && p[6] >= nStreamCount)
        return false;
    pkt.nStream = p[6];
    pkt.nFlags = p[7];
    pkt.llPts = int64_t(Get64(p + 8));
    pkt.llDts = int64_t(Get64(p + 16));
    pkt.llRecvTimeUs = int64_t(Get64(p + 24));
    pkt.pPayload = p + NVS_PACKET_FIXED_SIZE;
    pkt.nPayloadLen = nPayload;
    return true;
}

} // namespace NetvoraStream
