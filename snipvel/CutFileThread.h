// The clip tool's worker: runs one blocking clip of the engine off the GUI thread. It owns the job
// it was given before it started and only signals; it never touches the dialog.
#pragma once

#include "JobStop.h"
#include "Splicor.h"

#include <QByteArray>
#include <QThread>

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
    CCutFileThread();
    // The dialog stops and waits for the clip before it goes; this is the last guard against
    // destroying a running thread, which ends the process.
    ~CCutFileThread() override;

    // Only while the thread is not running: the next job, with no stop held.
    void SetJob(const CClipJob& job);
    // Any thread, returns at once: the job ends (or does not begin) and reports SPLICOR_ERR_STOPPED.
    void Stop() { m_jobStop.Stop(); }
    bool IsStopRequested() const { return m_jobStop.IsStopRequested(); }

signals:
    // Once per job, from the worker thread: the engine's result (SPLICOR_OK, SPLICOR_ERR_*).
    void Sig_CutDone(int nSplicorResult);

protected:
    void run() override;

private:
    CClipJob m_job;
    // A stop that comes before the engine's job has begun is held (see JobStop.h).
    CJobStop m_jobStop{[this]() {
        if (m_job.hEngine)
            SPLICOR_Stop(m_job.hEngine);
    }};
};
