// The clip tool's worker: runs one blocking clip of the engine off the GUI thread. It owns the job
// it was given before it started and only signals; it never touches the dialog.
#pragma once

#include "Splicor.h"

#include <QByteArray>
#include <QThread>

class CJobStop;

// One clip: paths as the engine takes them (GB18030), the section in milliseconds, the handle.
struct CClipJob
{
    QByteArray baSrc;
    QByteArray baDst;
    unsigned int nBeginMs = 0;
    unsigned int nEndMs = 0;
    SPLICOR_HANDLE hEngine = nullptr;
};

class CCutFileThread : public QThread
{
    Q_OBJECT
public:
    // pStop holds a stop for the job (it outlives the thread); see JobStop.h.
    explicit CCutFileThread(CJobStop* pStop);
    // The dialog stops and waits for the clip before it goes; this is the last guard against
    // destroying a running thread, which ends the process.
    ~CCutFileThread() override;

    // Only while the thread is not running.
    void SetJob(const CClipJob& job) { m_job = job; }

signals:
    // Once per job, from the worker thread: the engine's result (SPLICOR_OK, SPLICOR_ERR_*).
    void Sig_CutDone(int nSplicorResult);

protected:
    void run() override;

private:
    CClipJob m_job;
    CJobStop* m_pStop = nullptr;
};
