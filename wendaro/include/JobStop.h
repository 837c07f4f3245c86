// The one way the tools stop a long engine job (a clip, a merge) that runs on a worker thread.
//
// The clip and merge engine ignores a stop that arrives while no job runs, so a stop asked for
// between the worker's start and the engine's own start of the job would be lost and the job would
// run to its end. CJobStop holds the stop for the whole life of one job instead:
//   - the GUI thread calls Arm() before it starts the worker;
//   - the worker makes the engine call through Run(); a stop held by then skips the call;
//   - Stop() (any thread, returns at once) holds the stop and asks the engine to stop, again every
//     10 ms until Run() has returned, so the engine hears it once its job has begun.
#pragma once

#include "WendaroGlobal.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class WENDARO_EXPORT CJobStop
{
public:
    // fnEngineStop asks the engine to end its running job (SPLICOR_Stop on the job's handle).
    explicit CJobStop(std::function<void()> fnEngineStop);
    // Waits for the repeater; call only once Run() has returned (the worker has been joined).
    ~CJobStop();

    CJobStop(const CJobStop&) = delete;
    CJobStop& operator=(const CJobStop&) = delete;

    // A new job, nothing held. Not while a job runs.
    void Arm();
    // Runs fnJob unless a stop is already held; nStoppedResult is returned in that case.
    int Run(const std::function<int()>& fnJob, int nStoppedResult);
    void Stop();
    bool IsStopRequested() const;

private:
    void Repeat();
    void JoinRepeater();

    std::function<void()> m_fnEngineStop;
    mutable std::mutex m_mutex;
    std::condition_variable m_cvDone;
    bool m_bStop = false;
    bool m_bInJob = false;
    std::thread m_repeater;
};
