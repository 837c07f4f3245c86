/*
 * Plays 16-bit stereo samples through a byte queue: Push appends on the caller's thread and the
 * audio output pulls through readData, both under the queue's mutex. The output and the queue live
 * on one shared audio thread. Create waits until the device has been opened there, while the
 * destructor only queues the teardown and returns.
 */
#include "Sound.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QIODevice>
#include <QThread>

#include <cstring>
#include <deque>

namespace Dravix {

// One thread with an event loop owns every audio output, so that the device's timers run no
// matter which thread the caller plays from.
static QThread* AudioThread()
{
    // C++ initialises a function's static once even when several threads arrive together, so they
    // all get the same thread.
    static QThread* s_pThread = [] {
        QThread* p = new QThread();
        p->setObjectName("DravixAudio");
        p->start();
        return p;
    }();
    return s_pThread;
}

class CSoundRing : public QIODevice
{
public:
    explicit CSoundRing(size_t nMaxBytes) : m_nMaxBytes(nMaxBytes) { open(QIODevice::ReadOnly); }
    void Push(const char* p, size_t n)
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        m_buf.insert(m_buf.end(), p, p + n);
        if (m_buf.size() > m_nMaxBytes) {
            // Rounded up to whole stereo frames of 4 bytes, since a partial cut would shift the
            // channels: 6 bytes too many drop 8.
            size_t nDrop = (m_buf.size() - m_nMaxBytes + 3) & ~size_t(3);
            m_buf.erase(m_buf.begin(), m_buf.begin() + std::min(nDrop, m_buf.size()));
        }
    }
    void Flush()
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        m_buf.clear();
    }
    bool isSequential() const override { return true; }
    // A constant rather than the real fill: the output finds something to read even when the queue
    // is empty, and readData makes up the difference with silence.
    qint64 bytesAvailable() const override { return 1 << 16; }

protected:
    qint64 readData(char* pData, qint64 nMax) override
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        size_t n = std::min(size_t(nMax), m_buf.size());
        std::copy(m_buf.begin(), m_buf.begin() + n, pData);
        m_buf.erase(m_buf.begin(), m_buf.begin() + n);
        // Underrun: silence keeps the device running.
        std::memset(pData + n, 0, size_t(nMax) - n);
        return nMax;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::mutex m_mtx;
    std::deque<char> m_buf;
    size_t m_nMaxBytes;
};

bool CSoundOut::HasDevice()
{
    return !QAudioDeviceInfo::defaultOutputDevice().isNull();
}

std::unique_ptr<CSoundOut> CSoundOut::Create()
{
    if (QCoreApplication::instance() == nullptr || !HasDevice()) {
        return nullptr;
    }
    QAudioFormat fmt;
    fmt.setSampleRate(48000);
    fmt.setChannelCount(2);
    fmt.setSampleSize(16);
    fmt.setCodec("audio/pcm");
    fmt.setByteOrder(QAudioFormat::LittleEndian);
    fmt.setSampleType(QAudioFormat::SignedInt);
    if (!QAudioDeviceInfo::defaultOutputDevice().isFormatSupported(fmt)) {
        return nullptr;
    }
    std::unique_ptr<CSoundOut> pOut(new CSoundOut());
    CSoundRing* pRing = new CSoundRing(48000 * 4 / 2); // half a second at most
    QAudioOutput* pOutput = nullptr;
    QThread* pThread = AudioThread();
    pRing->moveToThread(pThread);
    // Blocking keeps the captured reference to pOutput valid while the lambda runs. Called from
    // the audio thread itself this would deadlock.
    QMetaObject::invokeMethod(
        pRing,
        [&pOutput, pRing, fmt] {
            pOutput = new QAudioOutput(fmt);
            // 19200 bytes, a tenth of a second at 192000 bytes per second.
            pOutput->setBufferSize(48000 * 4 / 10);
            pOutput->start(pRing);
            if (pOutput->error() != QAudio::NoError) {
                delete pOutput;
                pOutput = nullptr;
            }
        },
        Qt::BlockingQueuedConnection);
    if (pOutput == nullptr) {
        // The queue belongs to the audio thread by now, so it is deleted there.
        pRing->deleteLater();
        return nullptr;
    }
    pOut->m_pOutput = pOutput;
    pOut->m_pRing = pRing;
    return pOut;
}

CSoundOut::~CSoundOut()
{
    // The lambda may run after this object is gone, so it works on copies of the pointers. The
    // output is stopped and deleted before the queue it reads from.
    QAudioOutput* pOutput = m_pOutput;
    CSoundRing* pRing = m_pRing;
    if (pRing != nullptr) {
        QMetaObject::invokeMethod(
            pRing,
            [pOutput, pRing] {
                if (pOutput != nullptr) {
                    pOutput->stop();
                    delete pOutput;
                }
                delete pRing;
            },
            Qt::QueuedConnection);
    }
}

void CSoundOut::Push(const int16_t* pSamples, int nFrames)
{
    if (m_pRing != nullptr && nFrames > 0) {
        // A frame is one left and one right sample, 4 bytes: 480 frames are 1920 bytes, or 10 ms.
        m_pRing->Push(reinterpret_cast<const char*>(pSamples), size_t(nFrames) * 4);
    }
}

void CSoundOut::Flush()
{
    if (m_pRing != nullptr) {
        m_pRing->Flush();
    }
}

} // namespace Dravix
