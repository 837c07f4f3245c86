// Synchronisation group 0: ports paced by recorded time.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Dravix {

// Each member publishes the recorded time (microseconds since 1970) of the picture it shows next:
// INT64_MIN while it does not know it yet (it holds the group), INT64_MAX when it holds nobody
// (paused, ended, no recorded time). The group's clock is the smallest published time; a member
// shows a picture only when it is not ahead of the clock by more than the slack.
class CSyncGroup
{
public:
    void Join(const std::atomic<int64_t>* pNextUs);
    void Leave(const std::atomic<int64_t>* pNextUs);
    bool Allows(int64_t llNextUs, int64_t llSlackUs) const;

private:
    mutable std::mutex m_mtx;
    std::vector<const std::atomic<int64_t>*> m_vecMembers;
};

} // namespace Dravix
