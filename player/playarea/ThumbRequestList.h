// The thumbnail worker's queue of (path, key) requests. Every operation takes the list's mutex.
#pragma once

#include <QList>
#include <QMutex>
#include <QString>

struct ThumbRequest
{
    QString strFilePath;
    QString strDecryptKey;
};

class ThumbRequestList
{
public:
    // Both drop a queued request of the same path (exact, case-sensitive) first.
    bool AddToBack(const ThumbRequest& request);
    bool AddToFront(const ThumbRequest& request);
    // False when empty.
    bool TakeFirst(ThumbRequest* pRequest);
    // False for an empty path; removes the first request of that path.
    bool RemoveByFilePath(const QString& strFilePath);
    bool Clear();
    int GetCount();
    // A copy of the queue, first request first.
private:
    void RemoveFirstOf(const QString& strFilePath);

    QMutex m_mtx;
    QList<ThumbRequest> m_list;
};
