// Stream mode: decoders set up from the network client's header, fed with its packets.
#pragma once

#include "Media.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct SwrContext;

namespace Dravix {

class CStreamDecoder
{
public:
    ~CStreamDecoder();
    // From a header in the client's format; null (with a reason) when it is not one or holds no
    // video this engine decodes.
    static std::shared_ptr<CStreamDecoder> Create(const char* pHead, size_t nLen, std::string* pError);

    // Checks a packet of the client's format against this stream's header.
    bool IsValidPacket(const char* pBuf, size_t nLen) const;
    // Decodes one packet. Pictures go to fnPicture, sound (48 kHz stereo S16) to fnAudio, the
    // watermark of a picture to fnWatermark.
    void Decode(const uint8_t* pBuf, size_t nLen, const std::function<void(const Pic&)>& fnPicture,
                const std::function<void(const int16_t*, int)>& fnAudio,
                const std::function<void(const uint8_t*)>& fnWatermark);
    double Fps() const { return m_dFps; }

private:
    CStreamDecoder() = default;
    int64_t FrameDuration() const; // one picture in the video time base, from the frame rate
    int m_nStreams = 0;
    int m_nVideo = -1, m_nAudio = -1;
    int m_nVideoCodec = 0;
    AVCodecContext* m_pVdec = nullptr;
    AVCodecContext* m_pAdec = nullptr;
    SwrContext* m_pSwr = nullptr;
    AVRational m_vtb{1, 90000};
    double m_dFps = 25.0;
    int64_t m_llFirstPts = INT64_MIN;
    int64_t m_llLastPts = INT64_MIN;   // time of the last timed picture; INT64_MIN none yet
    uint32_t m_nUntimedLead = 0;       // pictures without a time before the first timed one
    uint32_t m_nCount = 0;
    std::vector<std::pair<int64_t, int64_t>> m_vecRecv; // pts -> arrival, the last few
    std::vector<int16_t> m_vecAudio;
};

} // namespace Dravix
