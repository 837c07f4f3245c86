// Entry points answer "unsupported" until the jobs are in place.
#include "Splicor.h"

#include <new>

namespace {
struct SplicorHandle
{
    int nPercent = 0;
};
}

SPLICOR_HANDLE SPLICOR_CreateHandle(void)
{
    return new (std::nothrow) SplicorHandle();
}

int SPLICOR_ClearMergeList(SPLICOR_HANDLE hHandle)
{
    return hHandle ? SPLICOR_OK : SPLICOR_ERR_PARA;
}

int SPLICOR_AddToMergeList(SPLICOR_HANDLE, const char*, int, unsigned int)
{
    return SPLICOR_ERR_UNSUPPORTED;
}

int SPLICOR_MergeFileInList(SPLICOR_HANDLE, const char*)
{
    return SPLICOR_ERR_UNSUPPORTED;
}

int SPLICOR_Clip(SPLICOR_HANDLE, const char*, unsigned int, unsigned int, const char*)
{
    return SPLICOR_ERR_UNSUPPORTED;
}

int SPLICOR_GetPercent(SPLICOR_HANDLE hHandle, int* pnPercent)
{
    if (!hHandle || !pnPercent)
        return SPLICOR_ERR_PARA;
    *pnPercent = 0;
    return SPLICOR_OK;
}

int SPLICOR_Stop(SPLICOR_HANDLE hHandle)
{
    return hHandle ? SPLICOR_OK : SPLICOR_ERR_PARA;
}
