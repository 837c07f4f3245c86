/*
 * Runs one merge per start: the path is set and the stop re-armed beforehand, run() makes the
 * engine call through the stop job, and one signal carries the result.
 */
#include "SplicorProThread.h"

#include "MergeEngine.h"

CSplicorProThread::CSplicorProThread()
    : QThread(nullptr)
{
}

void CSplicorProThread::SetOutputPath(const QByteArray& baOutputPath)
{
    m_baOutputPath = baOutputPath;
    m_jobStop.Arm();
}

CSplicorProThread::~CSplicorProThread()
{
    WaitForFinish();
}

bool CSplicorProThread::WaitForFinish()
{
    return wait();
}

void CSplicorProThread::run()
{
    const QByteArray baOutput = m_baOutputPath;
    CMergeEngine* pEngine = CMergeEngine::GetInstance();
    // A null engine gives 0, so it reports failure just as a failed merge does.
    const int nOk = m_jobStop.Run(
        [pEngine, &baOutput]() { return pEngine && pEngine->MergeFileInList(baOutput.constData()) ? 1 : 0; }, 0);
    emit SigMergeFinish(nOk == 1);
}
