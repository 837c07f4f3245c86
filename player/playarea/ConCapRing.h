// The ring a play window copies displayed frames into for continuous capture. A queued job holds
// a lease on the bytes of its frame; the ring lends no byte twice and lives until the window and
// every lease have let go of it, so a window may replace or drop its ring while the worker still
// converts one of its frames.
#pragma once

#include <QMutex>

#include <memory>
#include <vector>

class CConCapRing;

// The bytes [nOffset, nOffset + nLen) of a ring, lent to one job; given back when it goes.
class CConCapLease
{
public:
    CConCapLease(std::shared_ptr<CConCapRing> spRing, int nOffset, int nLen);
    ~CConCapLease();
    CConCapLease(const CConCapLease&) = delete;
    CConCapLease& operator=(const CConCapLease&) = delete;

    unsigned char* Data();

private:
    std::shared_ptr<CConCapRing> m_spRing;
    int m_nOffset = 0;
    int m_nLen = 0;
};

class CConCapRing : public std::enable_shared_from_this<CConCapRing>
{
public:
    // Null when the memory cannot be had.
    static std::shared_ptr<CConCapRing> Create(int nSize);

    int Size() const { return m_nSize; }
    unsigned char* Data() { return m_pBuf.get(); }
    // A lease on [nOffset, nOffset + nLen) when that lies inside the ring and no lease holds any
    // byte of it; null otherwise.
    std::shared_ptr<CConCapLease> Lend(int nOffset, int nLen);
    int LeaseCount();

private:
    friend class CConCapLease;
    explicit CConCapRing(int nSize);
    void GiveBack(int nOffset);

    QMutex m_mtx;
    std::unique_ptr<unsigned char[]> m_pBuf;
    int m_nSize = 0;
    std::vector<std::pair<int, int>> m_vecLent;   // offset, length; under m_mtx
};
