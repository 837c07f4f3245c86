#include "CutFileThread.h"

#include "SnipvelDlg.h"

CCutFileThread::CCutFileThread()
    : QThread(nullptr)
    , m_pDlg(nullptr)
{
}

CCutFileThread::~CCutFileThread()
{
    // The dialog stops and waits for the clip before it goes; this is the last guard against
    // destroying a running thread, which ends the process.
    wait();
    m_pDlg = nullptr;
}

bool CCutFileThread::SetDlg(CSnipvelDlg* pDlg)
{
    if (!pDlg)
        return false;
    m_pDlg = pDlg;
    return true;
}

void CCutFileThread::run()
{
    if (m_pDlg)
        m_pDlg->DoCut();
}
