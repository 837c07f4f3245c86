/*
 * Keeps pointers to the members' times, not copies, and rescans them under one mutex at each
 * query.
 */
#include "SyncGroup.h"

#include <algorithm>

namespace Dravix {

void CSyncGroup::Join(const std::atomic<int64_t>* pNextUs)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    if (std::find(m_vecMembers.begin(), m_vecMembers.end(), pNextUs) == m_vecMembers.end()) {
        m_vecMembers.push_back(pNextUs);
    }
}

// Once this returns, Allows no longer reads the pointer, so its atomic may then be destroyed.
void CSyncGroup::Leave(const std::atomic<int64_t>* pNextUs)
{
    std::lock_guard<std::mutex> lock(m_mtx);
    m_vecMembers.erase(std::remove(m_vecMembers.begin(), m_vecMembers.end(), pNextUs), m_vecMembers.end());
}

bool CSyncGroup::Allows(int64_t llNextUs, int64_t llSlackUs) const
{
    std::lock_guard<std::mutex> lock(m_mtx);
    int64_t llClock = INT64_MAX;
    for (const std::atomic<int64_t>* p : m_vecMembers) {
        llClock = std::min(llClock, p->load());
    }
    // Times 1000 and 1500 give clock 1000: slack 200 admits 1200, not 1201. An empty group admits
    // everything.
    return llClock == INT64_MAX || (llClock != INT64_MIN && llNextUs - llSlackUs <= llClock);
}

} // namespace Dravix
