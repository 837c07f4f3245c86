// The process's only handle of the clip and merge engine; every engine result becomes a bool.
#pragma once

#include "Splicor.h"

#include <atomic>

class CMergeEngine
{
public:
    // Created on first use with a fresh engine handle; a refused handle is never asked for again,
    // and every call then returns false.
    static CMergeEngine* GetInstance();

    void CreateHandle();
    bool ClearMergeList();
    bool AddToMergeList(const char* pszPath, int nReserved, unsigned int nLengthMs);
    // Blocks until the merge has ended or been stopped.
    bool MergeFileInList(const char* pszOutputPath);
    // The engine forgets a stop that arrives before its job has begun, so the request is also
    // kept here: a merge asked for after it returns at once, and the dialog repeats it.
    bool Stop();
    void ResetStop();
    bool GetPercent(int* pnPercent);

private:
    CMergeEngine();
    CMergeEngine(const CMergeEngine&) = delete;
    CMergeEngine& operator=(const CMergeEngine&) = delete;

    SPLICOR_HANDLE m_hHandle;
    std::atomic<bool> m_bStopPending;
};
