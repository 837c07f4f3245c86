/*
 * Keeps asking an engine to stop until the job it runs has returned. Run marks the job as active,
 * and Stop starts a thread that repeats m_fnEngineStop about every 10 ms, so a request the engine
 * ignores at first is made again. The stop stays set until Arm clears it.
 */
#include "JobStop.h"

#include <chrono>

CJobStop::CJobStop(std::function<void()> fnEngineStop)
    : m_fnEngineStop(std::move(fnEngineStop))
{
}

CJobStop::~CJobStop()
{
    JoinRepeater();
}

void CJobStop::JoinRepeater()
{
    if (m_repeater.joinable())
        m_repeater.join();
}

void CJobStop::Arm()
{
    // Joined before the lock is taken, as Repeat needs the same mutex to finish.
    JoinRepeater();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = false;
    m_bInJob = false;
}

int CJobStop::Run(const std::function<int()>& fnJob, int nStoppedResult)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bStop)
            return nStoppedResult;
        m_bInJob = true;
    }
    const int nResult = fnJob();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bInJob = false;
    }
    m_cvDone.notify_all();
    return nResult;
}

void CJobStop::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bStop)
        return;
    m_bStop = true;
    if (m_bInJob && !m_repeater.joinable())
        m_repeater = std::thread([this]() { Repeat(); });
}

void CJobStop::Repeat()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_bInJob)
    {
        // Unlocked so that Run can record the end of the job while the callback works.
        lock.unlock();
        if (m_fnEngineStop)
            m_fnEngineStop();
        lock.lock();
        m_cvDone.wait_for(lock, std::chrono::milliseconds(10), [this]() { return !m_bInJob; });
    }
}

bool CJobStop::IsStopRequested() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bStop;
}
