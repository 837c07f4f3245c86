// The one worker that turns the queued frames of continuous capture into picture files, shared by
// every play window. The play area owns it: starts it (start()), and at tear-down calls Stop and
// then wait() before the windows go. Jobs still queued then are dropped.
#pragma once

#include "ConCapList.h"

#include <QThread>

#include <atomic>
#include <memory>

class CConCapThread : public QThread
{
    Q_OBJECT
public:
    explicit CConCapThread(QObject* parent = nullptr);
    ~CConCapThread() override;

    // Sets the stop request and wakes the loop; does not wait.
    bool Stop();
    // Queues a job with a copy of the whole record; false for a null record or when the job cannot
    // be made. spLease keeps the record's picture bytes lent to the job until it is done.
    bool AddConCapData(MOVIXA_DISPLAY_INFO* pstDisplayInfo, QString strFilePath, int nSaveType, int nSubWndIndex,
                       std::shared_ptr<CConCapLease> spLease = {});
    bool DelNodeByWndIndex(int nWndIndex);
    int GetQueuedCount() { return m_ConCapList.GetCount(); }
    // Checks one job and writes its picture file; the path written, or "" when it failed.
    static QString ConvertJob(ConCapJob* pJob);

    // An idle loop looks for new jobs at least this often.
    static constexpr int c_nIdleWaitMs = 1000;

signals:
    void Sig_ConCapPicFail(int nSubWndIndex);

protected:
    void run() override;

private:
    static bool IsJobValid(const ConCapJob* pJob);

    std::atomic<bool> m_bStop{false};
    CConCapList m_ConCapList;
};
