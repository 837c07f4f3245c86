#include "SplicorProThread.h"

#include "JobStop.h"
#include "MergeEngine.h"

CSplicorProThread::CSplicorProThread(CJobStop* pStop)
    : QThread(nullptr)
    , m_pStop(pStop)
{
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
    const int nOk = m_pStop->Run(
        [pEngine, &baOutput]() { return pEngine && pEngine->MergeFileInList(baOutput.constData()) ? 1 : 0; }, 0);
    emit SigMergeFinish(nOk == 1);
}
