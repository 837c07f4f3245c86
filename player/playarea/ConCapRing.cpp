/*
 * Allocates one byte buffer and records which ranges of it are lent, so that a writer can tell
 * which bytes are still in use. Lend records a range and wraps it in a lease, whose destructor
 * takes the range out again through GiveBack. Each lease also shares ownership of the ring, which
 * keeps the buffer alive for it.
 */
#include "ConCapRing.h"

#include <QMutexLocker>

#include <algorithm>
#include <new>

CConCapLease::CConCapLease(std::shared_ptr<CConCapRing> spRing, int nOffset, int nLen)
    : m_spRing(std::move(spRing)), m_nOffset(nOffset), m_nLen(nLen)
{
}

CConCapLease::~CConCapLease()
{
    // The ring pointer is released only after this body, so the ring still exists here even when
    // this lease is its last holder.
    m_spRing->GiveBack(m_nOffset);
}

unsigned char* CConCapLease::Data()
{
    return m_spRing->Data() + m_nOffset;
}

CConCapRing::CConCapRing(int nSize) : m_nSize(nSize)
{
}

std::shared_ptr<CConCapRing> CConCapRing::Create(int nSize)
{
    if (nSize <= 0) {
        return nullptr;
    }
    std::shared_ptr<CConCapRing> spRing(new (std::nothrow) CConCapRing(nSize));
    if (!spRing) {
        return nullptr;
    }
    spRing->m_pBuf.reset(new (std::nothrow) unsigned char[size_t(nSize)]);
    if (!spRing->m_pBuf) {
        return nullptr;
    }
    return spRing;
}

std::shared_ptr<CConCapLease> CConCapRing::Lend(int nOffset, int nLen)
{
    // Subtracting avoids an overflowing sum: in a ring of 1000 bytes at offset 900, length 100
    // fits and 101 does not.
    if (nOffset < 0 || nLen <= 0 || nOffset >= m_nSize || nLen > m_nSize - nOffset) {
        return nullptr;
    }
    {
        QMutexLocker lock(&m_mtx);
        // Ranges are half-open: with [0, 100) lent, [100, 150) only touches it (100 < 100 is
        // false), while [99, 149) overlaps.
        const bool bOverlaps = std::any_of(m_vecLent.begin(), m_vecLent.end(), [&](const std::pair<int, int>& r) {
            return nOffset < r.first + r.second && r.first < nOffset + nLen;
        });
        if (bOverlaps) {
            return nullptr;
        }
        m_vecLent.emplace_back(nOffset, nLen);
    }
    std::shared_ptr<CConCapLease> spLease(new (std::nothrow) CConCapLease(shared_from_this(), nOffset, nLen));
    if (!spLease) {
        // GiveBack locks the same non-recursive mutex, so the locked scope above has to end first.
        GiveBack(nOffset);
    }
    return spLease;
}

int CConCapRing::LeaseCount()
{
    QMutexLocker lock(&m_mtx);
    return int(m_vecLent.size());
}

void CConCapRing::GiveBack(int nOffset)
{
    QMutexLocker lock(&m_mtx);
    // Lent ranges are non-empty and disjoint, so the start offset alone identifies one.
    auto it = std::find_if(m_vecLent.begin(), m_vecLent.end(),
                           [&](const std::pair<int, int>& r) { return r.first == nOffset; });
    if (it != m_vecLent.end()) {
        m_vecLent.erase(it);
    }
}
