#include "SplicorProThread.h"

#include "GbText.h"
#include "MergeEngine.h"

CSplicorProThread::CSplicorProThread()
    : QThread(nullptr)
{
}

CSplicorProThread::~CSplicorProThread()
{
    WaitForFinish();
}

void CSplicorProThread::SetOutputPath(QString strPath)
{
    m_strOutputPath = strPath;
}

bool CSplicorProThread::WaitForFinish()
{
    return wait();
}

void CSplicorProThread::run()
{
    DoMerge();
}

void CSplicorProThread::DoMerge()
{
    CMergeEngine* pEngine = CMergeEngine::GetInstance();
    if (!pEngine)
    {
        emit SigMergeFinish(false);
        return;
    }
    const QByteArray baOutput = CGbText::ToBytes(m_strOutputPath);
    const bool bState = pEngine->MergeFileInList(baOutput.constData());
    emit SigMergeFinish(bState);
}
