// The process's only handle of the clip and merge engine; every engine result becomes a bool.
#pragma once

#include "Splicor.h"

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
    // Asks a running merge to end (a stop before the merge has begun is held by CJobStop).
    bool Stop();
    bool GetPercent(int* pnPercent);

private:
    CMergeEngine();
    CMergeEngine(const CMergeEngine&) = delete;
    CMergeEngine& operator=(const CMergeEngine&) = delete;

    SPLICOR_HANDLE m_hHandle = nullptr;
};
