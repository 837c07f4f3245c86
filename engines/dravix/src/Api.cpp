// The exported Movixa_ functions: argument checks and dispatch to the ports.
#include "Dravix.h"
#include "Media.h"
#include "Picture.h"
#include "Port.h"

#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

#include "EngineCommon.h"

using namespace Dravix;

namespace {

CPort* Get(int nPort)
{
    CPort* p = PortAt(nPort);
    if (p == nullptr) {
        SetError(nPort, MOVIXA_ERR_PORT);
    }
    return p;
}

bool WriteFile(const char* pszGbPath, const std::vector<uint8_t>& vecData)
{
    std::string strPath = EngineCommon::Gb18030ToUtf8(pszGbPath);
    if (strPath.empty()) {
        SetError(-1, MOVIXA_ERR_PARA);
        return false;
    }
    FILE* pFile = fopen(strPath.c_str(), "wb");
    if (pFile == nullptr) {
        SetError(-1, MOVIXA_ERR_IO);
        return false;
    }
    const size_t n = fwrite(vecData.data(), 1, vecData.size(), pFile);
    const bool bOk = fclose(pFile) == 0 && n == vecData.size();
    if (!bOk) {
        SetError(-1, MOVIXA_ERR_IO);
    }
    return bOk;
}

bool EncodeI420(const char* pBuf, int nSize, int nWidth, int nHeight, int nType, bool bJpeg,
                std::vector<uint8_t>* pOut)
{
    if (nType != MOVIXA_T_YV12) {
        SetError(-1, MOVIXA_ERR_NOT_SUPPORT);
        return false;
    }
    FramePtr f = NewFrame();
    if (!f || !WrapI420(pBuf, nSize, nWidth, nHeight, f.get())) {
        SetError(-1, MOVIXA_ERR_PARA);
        return false;
    }
    const bool bOk = bJpeg ? EncodeJpeg(f.get(), pOut) : EncodeBmp(f.get(), pOut);
    // The wrapped planes belong to the caller.
    for (auto& p : f->data) {
        p = nullptr;
    }
    if (!bOk) {
        SetError(-1, MOVIXA_ERR_ALLOC_MEMORY);
    }
    return bOk;
}

} // namespace

extern "C" {

MOVIXA_API BOOL Movixa_GetPort(int* pPort)
{
    if (pPort == nullptr) {
        SetError(-1, MOVIXA_ERR_PARA);
        return 0;
    }
    for (int i = 0; i < MOVIXA_MAX_PORTS; ++i) {
        if (PortAt(i)->Acquire()) {
            *pPort = i;
            return 1;
        }
    }
    *pPort = -1;
    SetError(-1, MOVIXA_ERR_PORT);
    return 0;
}

MOVIXA_API BOOL Movixa_FreePort(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Free();
}

MOVIXA_API unsigned int Movixa_GetSdkVersion(void)
{
    return (1u << 24) | (0u << 16) | (0u << 8) | 1u;
}

MOVIXA_API BOOL Movixa_SetStreamOpenMode(int nPort, unsigned int nMode)
{
    CPort* p = Get(nPort);
    return (p != nullptr && p->SetStreamOpenMode(nMode)) ? 1 : 0;
}

MOVIXA_API BOOL Movixa_SetSecretKey(int nPort, int nKeyType, const char* pSecretKey, int nKeyLen)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetSecretKey(nKeyType, pSecretKey, nKeyLen);
}

MOVIXA_API BOOL Movixa_OpenFile(int nPort, const char* szFileName)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->OpenFile(szFileName);
}

MOVIXA_API BOOL Movixa_CloseFile(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->CloseFile();
}

MOVIXA_API BOOL Movixa_SkipErrorData(int nPort, int bSkip)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetSkipErrorData(bSkip);
}

MOVIXA_API BOOL Movixa_Play(int nPort, MOVIXA_HWND hWnd)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Play(hWnd);
}

MOVIXA_API BOOL Movixa_Pause(int nPort, unsigned int nPause)
{
    CPort* p = Get(nPort);
    if (p != nullptr && nPause > 1) {
        SetError(nPort, MOVIXA_ERR_PARA);
        return 0;
    }
    return p != nullptr && p->Pause(nPause == 1);
}

MOVIXA_API BOOL Movixa_Stop(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Stop();
}

MOVIXA_API BOOL Movixa_Fast(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Speed(1);
}

MOVIXA_API BOOL Movixa_Slow(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Speed(-1);
}

MOVIXA_API BOOL Movixa_OneByOne(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Step(1);
}

MOVIXA_API BOOL Movixa_OneByOneBack(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Step(-1);
}

MOVIXA_API BOOL Movixa_SetCurrentFrameNum(int nPort, unsigned int nFrameNum)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SeekFrame(nFrameNum);
}

MOVIXA_API BOOL Movixa_SetPlayedTimeEx(int nPort, unsigned int nTime)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SeekMs(nTime);
}

MOVIXA_API unsigned int Movixa_GetFileTime(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr ? p->FileTimeSec() : 0;
}

MOVIXA_API unsigned int Movixa_GetFileTotalFrames(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr ? p->TotalFrames() : 0;
}

MOVIXA_API unsigned int Movixa_GetPlayedTime(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr ? p->PlayedTimeSec() : 0;
}

MOVIXA_API unsigned int Movixa_GetCurrentFrameNum(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr ? p->CurrentFrame() : 0xFFFFFFFFu;
}

MOVIXA_API BOOL Movixa_GetSystemTime(int nPort, MOVIXA_SYSTEM_TIME* pstSystemTime)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SystemTime(pstSystemTime);
}

MOVIXA_API BOOL Movixa_GetPictureSize(int nPort, int* pWidth, int* pHeight)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->PictureSize(pWidth, pHeight);
}

MOVIXA_API BOOL Movixa_PlaySoundShare(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SoundShare(true);
}

MOVIXA_API BOOL Movixa_StopSoundShare(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SoundShare(false);
}

MOVIXA_API BOOL Movixa_SetVolume(int nPort, unsigned short nVolume)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetVolume(nVolume);
}

MOVIXA_API BOOL Movixa_AdjustWaveAudio(int nPort, int nCoefficient)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetWaveGain(nCoefficient);
}

MOVIXA_API BOOL Movixa_GetBMP(int nPort, unsigned char* pBitmap, unsigned int nBufSize, unsigned int* pBmpSize)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Snapshot(false, pBitmap, nBufSize, pBmpSize);
}

MOVIXA_API BOOL Movixa_GetJPEG(int nPort, unsigned char* pJpeg, unsigned int nBufSize, unsigned int* pJpegSize)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Snapshot(true, pJpeg, nBufSize, pJpegSize);
}

MOVIXA_API BOOL Movixa_ConvertToBmp(const char* pBuf, int nSize, int nWidth, int nHeight, int nType,
                                    unsigned char* pBmpBuf, int nBmpBufSize, int* pBmpSize)
{
    if (pBmpBuf == nullptr || pBmpSize == nullptr || nBmpBufSize < 0) {
        SetError(-1, MOVIXA_ERR_PARA);
        return 0;
    }
    std::vector<uint8_t> vecOut;
    if (!EncodeI420(pBuf, nSize, nWidth, nHeight, nType, false, &vecOut)) {
        return 0;
    }
    if (vecOut.size() > size_t(nBmpBufSize)) {
        SetError(-1, MOVIXA_ERR_BUF_OVER);
        return 0;
    }
    memcpy(pBmpBuf, vecOut.data(), vecOut.size());
    *pBmpSize = int(vecOut.size());
    return 1;
}

MOVIXA_API BOOL Movixa_ConvertToBmpFile(const char* pBuf, int nSize, int nWidth, int nHeight, int nType,
                                        const char* sFileName)
{
    std::vector<uint8_t> vecOut;
    if (sFileName == nullptr) {
        SetError(-1, MOVIXA_ERR_PARA);
        return 0;
    }
    return EncodeI420(pBuf, nSize, nWidth, nHeight, nType, false, &vecOut) && WriteFile(sFileName, vecOut);
}

MOVIXA_API BOOL Movixa_ConvertToJpegFile(const char* pBuf, int nSize, int nWidth, int nHeight, int nType,
                                         const char* sFileName)
{
    std::vector<uint8_t> vecOut;
    if (sFileName == nullptr) {
        SetError(-1, MOVIXA_ERR_PARA);
        return 0;
    }
    return EncodeI420(pBuf, nSize, nWidth, nHeight, nType, true, &vecOut) && WriteFile(sFileName, vecOut);
}

MOVIXA_API BOOL Movixa_SetDisplayRegion(int nPort, unsigned int nRegionNum, MOVIXA_RECT* pSrcRect,
                                        MOVIXA_HWND hDestWnd, int bEnable)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetDisplayRegion(nRegionNum, pSrcRect, hDestWnd, bEnable != 0);
}

MOVIXA_API BOOL Movixa_RefreshPlay(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Refresh(0);
}

MOVIXA_API BOOL Movixa_RefreshPlayEx(int nPort, unsigned int nRegionNum)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Refresh(int(nRegionNum > 1 ? 2 : nRegionNum));
}

MOVIXA_API BOOL Movixa_SetDisplayCallBackEx(int nPort, MOVIXA_DISPLAY_CB DisplayCBFun, void* nUser)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Register([&](Callbacks& cb) {
        cb.pfnDisplay = DisplayCBFun;
        cb.pDisplayUser = DisplayCBFun ? nUser : nullptr;
    });
}

MOVIXA_API BOOL Movixa_RegisterDrawFun(int nPort, MOVIXA_DRAW_CB DrawFun, void* nUser)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Register([&](Callbacks& cb) {
        cb.apfnDraw[0] = DrawFun;
        cb.apDrawUser[0] = DrawFun ? nUser : nullptr;
    });
}

MOVIXA_API BOOL Movixa_RegisterDrawFunEx(int nPort, int nRegionNum, MOVIXA_DRAW_CB DrawFunEx, void* nUser)
{
    CPort* p = Get(nPort);
    if (p != nullptr && (nRegionNum < 0 || nRegionNum > 1)) {
        SetError(nPort, MOVIXA_ERR_PARA);
        return 0;
    }
    return p != nullptr && p->Register([&](Callbacks& cb) {
        cb.apfnDraw[nRegionNum] = DrawFunEx;
        cb.apDrawUser[nRegionNum] = DrawFunEx ? nUser : nullptr;
    });
}

MOVIXA_API BOOL Movixa_SetDecCallBackExMend(int nPort, MOVIXA_DEC_CB DecCBFun, char* pDest, int nDestSize,
                                            void* nUser)
{
    (void)pDest;
    (void)nDestSize;
    CPort* p = Get(nPort);
    return p != nullptr && p->Register([&](Callbacks& cb) {
        cb.pfnDec = DecCBFun;
        cb.pDecUser = DecCBFun ? nUser : nullptr;
    });
}

MOVIXA_API BOOL Movixa_SetFileEndCallback(int nPort, MOVIXA_FILE_END_CB FileEndCallback, void* pUser)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Register([&](Callbacks& cb) {
        cb.pfnFileEnd = FileEndCallback;
        cb.pFileEndUser = FileEndCallback ? pUser : nullptr;
    });
}

MOVIXA_API BOOL Movixa_SetFileRefCallBack(int nPort, MOVIXA_FILE_REF_CB pFileRefDone, void* nUser)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Register([&](Callbacks& cb) {
        cb.pfnFileRef = pFileRefDone;
        cb.pFileRefUser = pFileRefDone ? nUser : nullptr;
    });
}

MOVIXA_API BOOL Movixa_SetCheckWatermarkCallBack(int nPort, MOVIXA_WATERMARK_CB funCheckWatermark, void* nUser)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Register([&](Callbacks& cb) {
        cb.pfnWatermark = funCheckWatermark;
        cb.pWatermarkUser = funCheckWatermark ? nUser : nullptr;
    });
}

MOVIXA_API BOOL Movixa_SetEncTypeChangeCallBack(int nPort, MOVIXA_ENC_CHANGE_CB funEncChange, void* nUser)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Register([&](Callbacks& cb) {
        cb.pfnEncChange = funEncChange;
        cb.pEncChangeUser = funEncChange ? nUser : nullptr;
    });
}

MOVIXA_API BOOL Movixa_RegisterIVSDrawFunCB(int nPort, MOVIXA_IVS_DRAW_CB IVSDrawFun, void* pUser)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->Register([&](Callbacks& cb) {
        cb.pfnIvsDraw = IVSDrawFun;
        cb.pIvsDrawUser = IVSDrawFun ? pUser : nullptr;
    });
}

MOVIXA_API BOOL Movixa_GetKeyFramePos(int nPort, unsigned int nValue, unsigned int nType, unsigned int nReserved)
{
    CPort* p = Get(nPort);
    if (p != nullptr && nReserved != 0) {
        SetError(nPort, MOVIXA_ERR_PARA);
        return 0;
    }
    return p != nullptr && p->KeyFramePos(nValue, nType, false);
}

MOVIXA_API BOOL Movixa_GetNextKeyFramePos(int nPort, unsigned int nValue, unsigned int nType, unsigned int nReserved)
{
    CPort* p = Get(nPort);
    if (p != nullptr && nReserved != 0) {
        SetError(nPort, MOVIXA_ERR_PARA);
        return 0;
    }
    return p != nullptr && p->KeyFramePos(nValue, nType, true);
}

MOVIXA_API BOOL Movixa_SetColor(int nPort, unsigned int nRegionNum, int nBrightness, int nContrast, int nSaturation,
                                int nHue)
{
    CPort* p = Get(nPort);
    ColorSet c;
    c.nBri = nBrightness;
    c.nCon = nContrast;
    c.nSat = nSaturation;
    c.nHue = nHue;
    return p != nullptr && p->SetColor(nRegionNum, c);
}

MOVIXA_API BOOL Movixa_GetColor(int nPort, unsigned int nRegionNum, int* pBrightness, int* pContrast,
                                int* pSaturation, int* pHue)
{
    CPort* p = Get(nPort);
    ColorSet c;
    if (p == nullptr || pBrightness == nullptr || pContrast == nullptr || pSaturation == nullptr || pHue == nullptr) {
        SetError(nPort, p == nullptr ? MOVIXA_ERR_PORT : MOVIXA_ERR_PARA);
        return 0;
    }
    if (!p->GetColor(nRegionNum, &c)) {
        return 0;
    }
    *pBrightness = c.nBri;
    *pContrast = c.nCon;
    *pSaturation = c.nSat;
    *pHue = c.nHue;
    return 1;
}

MOVIXA_API BOOL Movixa_SetRotateAngle(int nPort, unsigned int nRegionNum, int nAngle)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetRotate(nRegionNum, nAngle);
}

MOVIXA_API BOOL Movixa_ThrowBFrameNum(int nPort, unsigned int nNum)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetThrowB(nNum);
}

MOVIXA_API BOOL Movixa_MotionFlow(int nPort, unsigned int nMode)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetMotionFlow(nMode);
}

MOVIXA_API BOOL Movixa_RenderPrivateData(int nPort, int nIntelType, int bTrue)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetPrivateData(nIntelType, bTrue);
}

MOVIXA_API BOOL Movixa_VIE_SetModuConfig(int nPort, int nModuFlag, int bEnable)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetVieModu(nModuFlag, bEnable);
}

MOVIXA_API BOOL Movixa_VIE_SetRegion(int nPort, int nRegNum, MOVIXA_RECT* pRect)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetVieRegion(nRegNum, pRect);
}

MOVIXA_API BOOL Movixa_VIE_SetParaConfig(int nPort, const MOVIXA_VIE_PARA_CONFIG* pParaConfig)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetViePara(pParaConfig);
}

MOVIXA_API BOOL Movixa_SetVIEDynamicParam(int nPort, int nParaIndex, int nValue)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetVieDynamic(nParaIndex, nValue);
}

MOVIXA_API BOOL Movixa_OpenStreamAdvanced(int nPort, int nProtocolType, MOVIXA_STREAM_HEAD_INFO* pstStreamHeadInfo,
                                          unsigned int nBufPoolSize)
{
    CPort* p = Get(nPort);
    return (p != nullptr && p->OpenStream(nProtocolType, pstStreamHeadInfo, nBufPoolSize)) ? 1 : 0;
}

MOVIXA_API BOOL Movixa_InputData(int nPort, const char* pBuf, unsigned int nSize)
{
    CPort* p = Get(nPort);
    return (p != nullptr && p->InputData(pBuf, nSize)) ? 1 : 0;
}

MOVIXA_API BOOL Movixa_CloseStream(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->CloseStream();
}

MOVIXA_API BOOL Movixa_ReversePlay(int nPort)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->ReversePlay();
}

MOVIXA_API BOOL Movixa_SetSycGroup(int nPort, int nGroup)
{
    CPort* p = Get(nPort);
    return p != nullptr && p->SetSyncGroup(nGroup);
}

} // extern "C"
