// The merge tool's worker: makes the engine's blocking merge call off the GUI thread. It owns the
// job it was given before it started and only signals.
#pragma once

#include <QByteArray>
#include <QThread>

class CJobStop;

class CSplicorProThread : public QThread
{
    Q_OBJECT

public:
    // pStop holds a stop for the job (it outlives the thread); see JobStop.h.
    explicit CSplicorProThread(CJobStop* pStop);
    // Waits for a running merge to return before the thread object goes.
    ~CSplicorProThread() override;

    // The output path as the engine takes it (GB18030); only while the thread is not running.
    void SetOutputPath(const QByteArray& baOutputPath) { m_baOutputPath = baOutputPath; }
    bool WaitForFinish();

signals:
    // Emitted on the worker thread once per merge: true when the engine's merge succeeded.
    void SigMergeFinish(bool bState);

protected:
    void run() override;

private:
    QByteArray m_baOutputPath;
    CJobStop* m_pStop = nullptr;
};
