// Sound output of one port through Qt Multimedia.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class QAudioOutput;

namespace Dravix {

class CSoundRing;

// Samples are pushed from the port's decode thread as 16-bit interleaved stereo at the output
// rate; the audio device pulls them on its own thread. A full buffer drops the oldest samples so
// the decode thread never waits for the device.
class CSoundOut
{
public:
    ~CSoundOut();
    // Opens the default output device at 48 kHz stereo 16-bit; null when there is none.
    static std::unique_ptr<CSoundOut> Create();
    static bool HasDevice();

    int SampleRate() const { return 48000; }
    void Push(const int16_t* pSamples, int nFrames);
    void Flush();

private:
    CSoundOut() = default;
    QAudioOutput* m_pOutput = nullptr;
    CSoundRing* m_pRing = nullptr;
};

} // namespace Dravix
