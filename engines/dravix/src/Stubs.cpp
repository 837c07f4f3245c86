// Entry points not built yet fail honestly with MOVIXA_ERR_NOT_YET.
#include "Dravix.h"
#include "DravixInternal.h"

extern "C" {

MOVIXA_API BOOL Movixa_GetPort(int* pPort)
{
    (void)pPort;
    Dravix::SetError(-1, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_FreePort(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API unsigned int Movixa_GetSdkVersion(void)
{
    Dravix::SetError(-1, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetStreamOpenMode(int nPort, unsigned int nMode)
{
    (void)nPort;
    (void)nMode;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetSecretKey(int nPort, int nKeyType, const char* pSecretKey, int nKeyLen)
{
    (void)nPort;
    (void)nKeyType;
    (void)pSecretKey;
    (void)nKeyLen;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_OpenFile(int nPort, const char* szFileName)
{
    (void)nPort;
    (void)szFileName;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_CloseFile(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SkipErrorData(int nPort, int bSkip)
{
    (void)nPort;
    (void)bSkip;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_Play(int nPort, MOVIXA_HWND hWnd)
{
    (void)nPort;
    (void)hWnd;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_Pause(int nPort, unsigned int nPause)
{
    (void)nPort;
    (void)nPause;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_Stop(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_Fast(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_Slow(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_OneByOne(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_OneByOneBack(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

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

MOVIXA_API BOOL Movixa_SetCurrentFrameNum(int nPort, unsigned int nFrameNum)
{
    (void)nPort;
    (void)nFrameNum;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetPlayedTimeEx(int nPort, unsigned int nTime)
{
    (void)nPort;
    (void)nTime;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API unsigned int Movixa_GetFileTime(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API unsigned int Movixa_GetFileTotalFrames(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API unsigned int Movixa_GetPlayedTime(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API unsigned int Movixa_GetCurrentFrameNum(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_GetSystemTime(int nPort, MOVIXA_SYSTEM_TIME* pstSystemTime)
{
    (void)nPort;
    (void)pstSystemTime;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_GetPictureSize(int nPort, int* pWidth, int* pHeight)
{
    (void)nPort;
    (void)pWidth;
    (void)pHeight;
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

MOVIXA_API BOOL Movixa_PlaySoundShare(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_StopSoundShare(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetVolume(int nPort, unsigned short nVolume)
{
    (void)nPort;
    (void)nVolume;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_AdjustWaveAudio(int nPort, int nCoefficient)
{
    (void)nPort;
    (void)nCoefficient;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_GetBMP(int nPort, unsigned char* pBitmap, unsigned int nBufSize, unsigned int* pBmpSize)
{
    (void)nPort;
    (void)pBitmap;
    (void)nBufSize;
    (void)pBmpSize;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_GetJPEG(int nPort, unsigned char* pJpeg, unsigned int nBufSize, unsigned int* pJpegSize)
{
    (void)nPort;
    (void)pJpeg;
    (void)nBufSize;
    (void)pJpegSize;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_ConvertToBmp(const char* pBuf, int nSize, int nWidth, int nHeight, int nType, unsigned char* pBmpBuf, int nBmpBufSize, int* pBmpSize)
{
    (void)pBuf;
    (void)nSize;
    (void)nWidth;
    (void)nHeight;
    (void)nType;
    (void)pBmpBuf;
    (void)nBmpBufSize;
    (void)pBmpSize;
    Dravix::SetError(-1, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_ConvertToBmpFile(const char* pBuf, int nSize, int nWidth, int nHeight, int nType, const char* sFileName)
{
    (void)pBuf;
    (void)nSize;
    (void)nWidth;
    (void)nHeight;
    (void)nType;
    (void)sFileName;
    Dravix::SetError(-1, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_ConvertToJpegFile(const char* pBuf, int nSize, int nWidth, int nHeight, int nType, const char* sFileName)
{
    (void)pBuf;
    (void)nSize;
    (void)nWidth;
    (void)nHeight;
    (void)nType;
    (void)sFileName;
    Dravix::SetError(-1, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetDisplayRegion(int nPort, unsigned int nRegionNum, MOVIXA_RECT* pSrcRect, MOVIXA_HWND hDestWnd, int bEnable)
{
    (void)nPort;
    (void)nRegionNum;
    (void)pSrcRect;
    (void)hDestWnd;
    (void)bEnable;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_RefreshPlay(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_RefreshPlayEx(int nPort, unsigned int nRegionNum)
{
    (void)nPort;
    (void)nRegionNum;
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

MOVIXA_API BOOL Movixa_SetDisplayCallBackEx(int nPort, MOVIXA_DISPLAY_CB DisplayCBFun, void* nUser)
{
    (void)nPort;
    (void)DisplayCBFun;
    (void)nUser;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_RegisterDrawFun(int nPort, MOVIXA_DRAW_CB DrawFun, void* nUser)
{
    (void)nPort;
    (void)DrawFun;
    (void)nUser;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_RegisterDrawFunEx(int nPort, int nRegionNum, MOVIXA_DRAW_CB DrawFunEx, void* nUser)
{
    (void)nPort;
    (void)nRegionNum;
    (void)DrawFunEx;
    (void)nUser;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetDecCallBackExMend(int nPort, MOVIXA_DEC_CB DecCBFun, char* pDest, int nDestSize, void* nUser)
{
    (void)nPort;
    (void)DecCBFun;
    (void)pDest;
    (void)nDestSize;
    (void)nUser;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetFileEndCallback(int nPort, MOVIXA_FILE_END_CB FileEndCallback, void* pUser)
{
    (void)nPort;
    (void)FileEndCallback;
    (void)pUser;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetFileRefCallBack(int nPort, MOVIXA_FILE_REF_CB pFileRefDone, void* nUser)
{
    (void)nPort;
    (void)pFileRefDone;
    (void)nUser;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetCheckWatermarkCallBack(int nPort, MOVIXA_WATERMARK_CB funCheckWatermark, void* nUser)
{
    (void)nPort;
    (void)funCheckWatermark;
    (void)nUser;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetEncTypeChangeCallBack(int nPort, MOVIXA_ENC_CHANGE_CB funEncChange, void* nUser)
{
    (void)nPort;
    (void)funEncChange;
    (void)nUser;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_RegisterIVSDrawFunCB(int nPort, MOVIXA_IVS_DRAW_CB IVSDrawFun, void* pUser)
{
    (void)nPort;
    (void)IVSDrawFun;
    (void)pUser;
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
