// The merge tool's worker: makes the engine's blocking merge call off the GUI thread.
#pragma once

#include <QString>
#include <QThread>

class CSplicorProThread : public QThread
{
    Q_OBJECT

public:
    CSplicorProThread();
    // Waits for a running merge to return before the thread object goes.
    ~CSplicorProThread() override;

    void SetOutputPath(QString strPath);
    bool WaitForFinish();

signals:
    // Emitted on the worker thread once per merge: true when the engine's merge succeeded.
    void SigMergeFinish(bool bState);

protected:
    void run() override;

private:
    void DoMerge();

    QString m_strOutputPath;
};
