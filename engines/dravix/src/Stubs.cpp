// Entry points not built yet fail honestly with MOVIXA_ERR_NOT_YET.
#include "Dravix.h"
#include "Port.h"

extern "C" {

MOVIXA_API BOOL Movixa_ReversePlay(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetSycGroup(int nPort, int nGroup)
{
    (void)nPort;
    (void)nGroup;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_OpenStreamAdvanced(int nPort, int nProtocolType, MOVIXA_STREAM_HEAD_INFO* pstStreamHeadInfo, unsigned int nBufPoolSize)
{
    (void)nPort;
    (void)nProtocolType;
    (void)pstStreamHeadInfo;
    (void)nBufPoolSize;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_InputData(int nPort, const char* pBuf, unsigned int nSize)
{
    (void)nPort;
    (void)pBuf;
    (void)nSize;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_CloseStream(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

} // extern "C"
