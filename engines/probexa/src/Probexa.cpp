// Entry points fail until the analysis is in place.
#include "Probexa.h"

#include <cstring>
#include <new>

namespace {
struct ProbexaHandle
{
    int nUnused = 0;
};
}

PROBEXA_HANDLE PROBEXA_CreateHandle(void)
{
    return new (std::nothrow) ProbexaHandle();
}

int PROBEXA_AnalyzeFile(PROBEXA_HANDLE, const char*, PROBEXA_FILE_INFO* pInfo)
{
    if (pInfo)
        memset(pInfo, 0, sizeof(*pInfo));
    return PROBEXA_ERR_OPEN;
}

int PROBEXA_AnalyzeFileEX(PROBEXA_HANDLE h, const char* p, PROBEXA_FILE_INFO* pInfo)
{
    return PROBEXA_AnalyzeFile(h, p, pInfo);
}

void PROBEXA_DestroyHandle(PROBEXA_HANDLE hHandle)
{
    delete static_cast<ProbexaHandle*>(hHandle);
}
