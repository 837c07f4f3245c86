/*
 * Keeps pending thumbnail requests in order under one mutex. Both ways of adding first remove a
 * queued request for the same path, so a path is queued at most once and the latest request
 * decides its key and place.
 */
#include "ThumbRequestList.h"

#include <QMutexLocker>

// The caller must already hold m_mtx. Locking here would deadlock, as the mutex is not recursive.
void ThumbRequestList::RemoveFirstOf(const QString& strFilePath)
{
    for (int i = 0; i < m_list.size(); ++i) {
        if (m_list.at(i).strFilePath.compare(strFilePath, Qt::CaseSensitive) == 0) {
            m_list.removeAt(i);
            return;
        }
    }
}

bool ThumbRequestList::AddToBack(const ThumbRequest& request)
{
    QMutexLocker lock(&m_mtx);
    RemoveFirstOf(request.strFilePath);
    m_list.append(request);
    return true;
}

bool ThumbRequestList::AddToFront(const ThumbRequest& request)
{
    QMutexLocker lock(&m_mtx);
    RemoveFirstOf(request.strFilePath);
    m_list.prepend(request);
    return true;
}

bool ThumbRequestList::TakeFirst(ThumbRequest* pRequest)
{
    QMutexLocker lock(&m_mtx);
    if (pRequest == nullptr || m_list.isEmpty()) {
        return false;
    }
    *pRequest = m_list.takeFirst();
    return true;
}

bool ThumbRequestList::RemoveByFilePath(const QString& strFilePath)
{
    if (strFilePath.isEmpty()) {
        return false;
    }
    QMutexLocker lock(&m_mtx);
    RemoveFirstOf(strFilePath);
    return true;
}

bool ThumbRequestList::Clear()
{
    QMutexLocker lock(&m_mtx);
    m_list.clear();
    return true;
}

// The count can be out of date as soon as the lock is released; rely on TakeFirst's result
// instead.
int ThumbRequestList::GetCount()
{
    QMutexLocker lock(&m_mtx);
    return m_list.size();
}
