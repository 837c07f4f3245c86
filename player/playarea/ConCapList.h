// The queue of frames waiting to become picture files in continuous capture, shared by every play
// window (which append) and the one conversion worker (which takes).
#pragma once

#include "Dravix.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <memory>

class CConCapLease;

// One queued frame. stDisplayInfo is the whole display record of the frame; its pBuf points at the
// copy of the picture inside the window's ring, which spLease keeps lent to this job.
struct ConCapJob
{
    MOVIXA_DISPLAY_INFO stDisplayInfo{};
    QString strFilePath;
    int nSaveType = 1;
    int nSubWndIndex = 0;
    std::shared_ptr<CConCapLease> spLease;
};

// Owns the jobs it holds; a job taken out belongs to the taker. Every operation takes the list's
// mutex.
class CConCapList
{
public:
    ~CConCapList();

    // Appends; a null job is refused.
    bool AddNode(ConCapJob* pJob);
    // The first job into *ppJob; false when the list is empty.
    bool TakeFirstNode(ConCapJob** ppJob);
    // Like TakeFirstNode, but waits up to nWaitMs for a job while the list is empty and *pbStop
    // is not set.
    bool WaitFirstNode(ConCapJob** ppJob, int nWaitMs, const std::atomic<bool>* pbStop);
    // Ends a wait of WaitFirstNode at once.
    void WakeAll();
    // Removes one job by pointer (deleting it); false when it is not held.
    bool DelNode(ConCapJob* pJob);
    int GetCount();
    // Removes and deletes every job of the window.
    bool DelNodeByWndIndex(int nWndIndex);

private:
    QMutex m_mtx;
    QWaitCondition m_cond;
    QList<ConCapJob*> m_list;
};
