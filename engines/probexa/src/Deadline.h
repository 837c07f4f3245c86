// The end of the time one analysis may take. Every loop over the file's data asks it, so neither a
// slow mount nor a crafted table keeps a caller waiting.
#pragma once

#include <chrono>

namespace Probexa {

class Deadline
{
public:
    using Clock = std::chrono::steady_clock;

    explicit Deadline(int nMs) : m_tEnd(Clock::now() + std::chrono::milliseconds(nMs)) {}

    bool Expired() const
    {
        if (!m_bExpired && Clock::now() >= m_tEnd) {
            m_bExpired = true;
        }
        return m_bExpired;
    }

    // Whether Expired() ever answered true.
    bool WasExpired() const { return m_bExpired; }

private:
    Clock::time_point m_tEnd;
    mutable bool m_bExpired = false;
};

} // namespace Probexa
