/*
 * Runs the media header probe off the caller's thread: Prepare() must have made the buffer, then
 * Start() moves the job to a new thread, whose started signal runs On_Run() there.
 */
#include "FileProbeJob.h"

#include "MediaProbe.h"

#include <QThread>

#include <new>

CFileProbeJob::CFileProbeJob(const QByteArray& baPath)
    : m_baPath(baPath)
{
}

bool CFileProbeJob::Prepare()
{
    m_pBuffer.reset(new (std::nothrow) unsigned char[c_nBufferSize]);
    if (!m_pBuffer) {
        qDebug("CFileProbeJob::Prepare() new Fail size=%u", c_nBufferSize);
        return false;
    }
    return true;
}

bool CFileProbeJob::Start(QObject* pReceiver, const char* pszSlot)
{
    QThread* pThread = new (std::nothrow) QThread();
    if (pThread == nullptr || !m_pBuffer) {
        delete pThread;
        return false;
    }
    moveToThread(pThread);
    // Queued to the receiver: a receiver deleted meanwhile simply never hears of it.
    connect(this, SIGNAL(Sig_Probed(unsigned, int, int, int)), pReceiver, pszSlot, Qt::QueuedConnection);
    connect(pThread, &QThread::started, this, &CFileProbeJob::On_Run);
    connect(this, &CFileProbeJob::Sig_Probed, pThread, &QThread::quit);
    // Emitting Sig_Probed quits the thread's event loop; finished then deletes the job and the
    // thread object, so neither needs an owner.
    connect(pThread, &QThread::finished, this, &QObject::deleteLater);
    connect(pThread, &QThread::finished, pThread, &QObject::deleteLater);
    pThread->start();
    return true;
}

void CFileProbeJob::On_Run()
{
    // Zeroed, so a code the probe leaves unset goes out as 0.
    MEDIA_PROBE_INFO stInfo{};
    const unsigned nResult = ProbeMediaHeader(m_baPath.constData(), &stInfo, m_pBuffer.get(), c_nBufferSize);
    m_pBuffer.reset();
    emit Sig_Probed(nResult, stInfo.wSystemFormat, stInfo.wVideoFormat, stInfo.wAudioFormat);
}
