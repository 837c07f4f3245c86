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

MOVIXA_API BOOL Movixa_GetKeyFramePos(int nPort, unsigned int nValue, unsigned int nType, unsigned int nReserved)
{
    (void)nPort;
    (void)nValue;
    (void)nType;
    (void)nReserved;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_GetNextKeyFramePos(int nPort, unsigned int nValue, unsigned int nType, unsigned int nReserved)
{
    (void)nPort;
    (void)nValue;
    (void)nType;
    (void)nReserved;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetColor(int nPort, unsigned int nRegionNum, int nBrightness, int nContrast, int nSaturation, int nHue)
{
    (void)nPort;
    (void)nRegionNum;
    (void)nBrightness;
    (void)nContrast;
    (void)nSaturation;
    (void)nHue;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_GetColor(int nPort, unsigned int nRegionNum, int* pBrightness, int* pContrast, int* pSaturation, int* pHue)
{
    (void)nPort;
    (void)nRegionNum;
    (void)pBrightness;
    (void)pContrast;
    (void)pSaturation;
    (void)pHue;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetRotateAngle(int nPort, unsigned int nRegionNum, int nAngle)
{
    (void)nPort;
    (void)nRegionNum;
    (void)nAngle;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_ThrowBFrameNum(int nPort, unsigned int nNum)
{
    (void)nPort;
    (void)nNum;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_MotionFlow(int nPort, unsigned int nMode)
{
    (void)nPort;
    (void)nMode;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_RenderPrivateData(int nPort, int nIntelType, int bTrue)
{
    (void)nPort;
    (void)nIntelType;
    (void)bTrue;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_VIE_SetModuConfig(int nPort, int nModuFlag, int bEnable)
{
    (void)nPort;
    (void)nModuFlag;
    (void)bEnable;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_VIE_SetRegion(int nPort, int nRegNum, MOVIXA_RECT* pRect)
{
    (void)nPort;
    (void)nRegNum;
    (void)pRect;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_VIE_SetParaConfig(int nPort, const MOVIXA_VIE_PARA_CONFIG* pParaConfig)
{
    (void)nPort;
    (void)pParaConfig;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetVIEDynamicParam(int nPort, int nParaIndex, int nValue)
{
    (void)nPort;
    (void)nParaIndex;
    (void)nValue;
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
