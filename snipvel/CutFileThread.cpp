/*
 * Runs one engine clip on its own thread: SetJob() stores the job, run() clips it through the stop
 * guard and signals the result.
 */
#include "CutFileThread.h"

#include <QtDebug>

CCutFileThread::CCutFileThread()
    : QThread(nullptr)
{
}

void CCutFileThread::SetJob(const CClipJob& job)
{
    m_job = job;
    m_jobStop.Arm();
}

CCutFileThread::~CCutFileThread()
{
    wait();
}

void CCutFileThread::run()
{
    // The copy keeps both path buffers alive while the engine reads them.
    const CClipJob job = m_job;
    const int nResult = m_jobStop.Run(
        [&job]() {
            return SPLICOR_Clip(job.hEngine, job.baSrc.constData(), job.nBeginMs, job.nEndMs, job.baDst.constData());
        },
        SPLICOR_ERR_STOPPED);
    if (nResult != SPLICOR_OK && nResult != SPLICOR_ERR_STOPPED)
        qDebug("CCutFileThread::run() SPLICOR_Clip Fail nBegin=%u, nEnd=%u, nErr=%d", job.nBeginMs, job.nEndMs,
               nResult);
    emit Sig_CutDone(nResult);
}
