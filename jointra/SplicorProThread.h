// The merge tool's worker: makes the engine's blocking merge call off the GUI thread. It owns the
// job it was given before it started and only signals.
#pragma once

#include "JobStop.h"
#include "MergeEngine.h"

#include <QByteArray>
#include <QThread>

class CSplicorProThread : public QThread
{
    Q_OBJECT

public:
    CSplicorProThread();
    // Waits for a running merge to return before the thread object goes.
    ~CSplicorProThread() override;

    // The next job: the output path as the engine takes it (GB18030), no stop held. Only while
    // the thread is not running.
    void SetOutputPath(const QByteArray& baOutputPath);
    // Any thread, returns at once: the merge ends (or does not begin) and reports failure.
    void Stop() { m_jobStop.Stop(); }
    bool WaitForFinish();

signals:
    // Emitted on the worker thread once per merge: true when the engine's merge succeeded.
    void SigMergeFinish(bool bState);

protected:
    void run() override;

private:
    QByteArray m_baOutputPath;
    // A stop that comes before the engine's job has begun is held (see JobStop.h).
    CJobStop m_jobStop{[]() {
        if (CMergeEngine* pEngine = CMergeEngine::GetInstance())
            pEngine->Stop();
    }};
};
