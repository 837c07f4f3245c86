/*
 * Hands jobs from the windows that queue them to the worker that converts them, in arrival order,
 * with one mutex over the list. Ownership comes in with AddNode and leaves with either take call;
 * jobs left over are deleted with the list. WaitFirstNode sleeps until an append or WakeAll
 * signals the condition, so whoever sets its stop flag must call WakeAll afterwards.
 */
#include "ConCapList.h"

#include "ConCapRing.h"

#include <QDebug>
#include <QMutexLocker>

CConCapList::~CConCapList()
{
    QMutexLocker lock(&m_mtx);
    qDeleteAll(m_list);
    m_list.clear();
}

bool CConCapList::AddNode(ConCapJob* pJob)
{
    if (pJob == nullptr) {
        return false;
    }
    QMutexLocker lock(&m_mtx);
    m_list.append(pJob);
    m_cond.wakeAll();
    return true;
}

bool CConCapList::TakeFirstNode(ConCapJob** ppJob)
{
    if (ppJob == nullptr) {
        return false;
    }
    QMutexLocker lock(&m_mtx);
    if (m_list.isEmpty()) {
        return false;
    }
    *ppJob = m_list.takeFirst();
    return true;
}

bool CConCapList::WaitFirstNode(ConCapJob** ppJob, int nWaitMs, const std::atomic<bool>* pbStop)
{
    if (ppJob == nullptr) {
        return false;
    }
    QMutexLocker lock(&m_mtx);
    // The flag is tested under the mutex WakeAll also takes, so a stop is either seen here or
    // wakes the wait; it cannot slip in between.
    if (m_list.isEmpty() && !(pbStop != nullptr && *pbStop)) {
        m_cond.wait(&m_mtx, (unsigned long)nWaitMs);
    }
    // The wait is not repeated: a timeout or stray wake gives false, so callers loop. A set stop
    // flag wins even over queued jobs.
    if (m_list.isEmpty() || (pbStop != nullptr && *pbStop)) {
        return false;
    }
    *ppJob = m_list.takeFirst();
    return true;
}

void CConCapList::WakeAll()
{
    QMutexLocker lock(&m_mtx);
    m_cond.wakeAll();
}

bool CConCapList::DelNode(ConCapJob* pJob)
{
    QMutexLocker lock(&m_mtx);
    if (pJob == nullptr || !m_list.removeOne(pJob)) {
        return false;
    }
    delete pJob;
    return true;
}

int CConCapList::GetCount()
{
    QMutexLocker lock(&m_mtx);
    return m_list.size();
}

bool CConCapList::DelNodeByWndIndex(int nWndIndex)
{
    QList<ConCapJob*> listGone;
    {
        QMutexLocker lock(&m_mtx);
        for (auto it = m_list.begin(); it != m_list.end();) {
            if ((*it)->nSubWndIndex == nWndIndex) {
                listGone.append(*it);
                it = m_list.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Deleting a job can release its ring lease, which locks the ring, so it happens once the
    // list's mutex is free.
    for (ConCapJob* pJob : listGone) {
        qDebug().nospace() << "CConCapList::DelNodeByWndIndex nWndIndex=" << nWndIndex;
        delete pJob;
    }
    return true;
}
