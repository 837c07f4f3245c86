// The exported Movixa_ functions: argument checks and dispatch to the ports.
#include "Dravix.h"
#include "Media.h"
#include "Picture.h"
#include "Port.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" {
#include <libavutil/frame.h>
}

#include "EngineCommon.h"

using namespace Dravix;

namespace {

// Looks the port up and records the error on failure, so callers that get null only have to return
// their failure value.
CPort* Get(int nPort)
{
    CPort* p = PortAt(nPort);
    if (p == nullptr) {
        SetError(nPort, MOVIXA_ERR_PORT);
    }
    return p;
}

// The call on the port; fails with MOVIXA_ERR_PORT when there is no such port. 1 or 0.
template <typename... Params, typename... Args>
BOOL CallPort(int nPort, bool (CPort::*pfnCall)(Params...), Args&&... args)
{
    // Params comes from the member function and Args from the call, deduced separately, so a
    // literal such as 1 or false converts to the declared parameter type at the call. The bool
    // result becomes exactly 1 or 0 as a BOOL, which the functions documented as returning exactly
    // 1 depend on.
    CPort* p = Get(nPort);
    return p != nullptr && (p->*pfnCall)(std::forward<Args>(args)...);
}

// A query of the port; nNone when there is no such port.
unsigned int QueryPort(int nPort, uint32_t (CPort::*pfnQuery)(), unsigned int nNone)
{
    // The fallback is chosen by the caller because 0 can be a real answer: for the current picture
    // number it means the first picture.
    CPort* p = Get(nPort);
    return p != nullptr ? (p->*pfnQuery)() : nNone;
}

// Stores a callback function and its user value in the two slots that slotsOf ties; a null
// function keeps no user value.
template <typename Fn, typename Slots>
BOOL SetCallback(int nPort, Fn pfn, void* pUser, Slots slotsOf)
{
    // slotsOf returns a std::tie of references into the Callbacks it is given, so assigning the
    // tuple writes the function and its user value into the port's own fields. The lambda passed
    // to Register captures this function's locals by reference and therefore must have run before
    // Register returns.
    CPort* p = Get(nPort);
    return p != nullptr &&
           p->Register([&](Callbacks& cb) { slotsOf(cb) = std::make_tuple(pfn, pfn ? pUser : nullptr); });
}

// Movixa_GetKeyFramePos (bNext false) and Movixa_GetNextKeyFramePos (bNext true).
BOOL FindKeyFrame(int nPort, unsigned int nValue, unsigned int nType, unsigned int nReserved, bool bNext)
{
    CPort* p = Get(nPort);
    // The reserved argument is judged only when the port exists; for a bad port the
    // MOVIXA_ERR_PORT set by Get stays the reported error.
    if (p != nullptr && nReserved != 0) {
        SetError(nPort, MOVIXA_ERR_PARA);
        return 0;
    }
    return p != nullptr && p->KeyFramePos(nValue, nType, bNext);
}

// A file of its own beside the target, made with O_EXCL so that nothing else is written to.
int OpenSibling(const std::string& strPath, std::string* pstrTemp)
{
    // The process id separates processes and the atomic serial separates threads within one, so
    // parallel writers to the same target get different names, for example shot.bmp.part4711_0 and
    // shot.bmp.part4711_1.
    static std::atomic<unsigned> s_nSerial{0};
    // A name left over from an earlier process with the same id gives EEXIST and the next serial
    // is tried, at most 16 times. Other errors, such as a missing directory, would not change with
    // another name and end the search at once with -1.
    for (int nTry = 0; nTry < 16; ++nTry) {
        *pstrTemp = strPath + ".part" + std::to_string(getpid()) + "_" + std::to_string(s_nSerial++);
        // The file lies in the target's directory, which keeps the later rename within one
        // directory. Mode 0666 is reduced by the process umask, like that of an ordinarily created
        // file.
        const int fd = open(pstrTemp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// One write may take only part of the data, so the loop continues from the bytes already accepted:
// if 600 of 1000 go through, the next call starts at offset 600 and asks for 400. An empty vector
// succeeds without a write.
bool WriteAll(int fd, const std::vector<uint8_t>& vecData)
{
    size_t nDone = 0;
    while (nDone < vecData.size()) {
        const ssize_t n = write(fd, vecData.data() + nDone, vecData.size() - nDone);
        // A signal that interrupts the call before anything was written is no failure; the same
        // range is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 also counts as failure, since retrying without progress could loop
        // forever.
        if (n <= 0) {
            return false;
        }
        nDone += size_t(n);
    }
    return true;
}

// Whole or not at all: the picture takes the target's name only once every byte is written, so a
// full disk leaves neither a cut picture nor a damaged earlier file of that name.
bool WriteFile(const char* pszGbPath, const std::vector<uint8_t>& vecData)
{
    const std::string strPath = EngineCommon::Gb18030ToUtf8(pszGbPath);
    // An empty path is refused here, because the suffix added later would otherwise turn it into a
    // valid file name in the working directory.
    if (strPath.empty()) {
        SetError(-1, MOVIXA_ERR_PARA);
        return false;
    }
    std::string strTemp;
    const int fd = OpenSibling(strPath, &strTemp);
    if (fd < 0) {
        SetError(-1, MOVIXA_ERR_IO);
        return false;
    }
    bool bOk = WriteAll(fd, vecData);
    // close stands first in the expression so that the descriptor is released even after a failed
    // write. Its result counts too, as some file systems report a write error only at close.
    bOk = close(fd) == 0 && bOk;
    // The rename runs only if writing and closing both succeeded; it replaces an existing target
    // in one step, so a reader finds either the old file or the complete new one.
    bOk = bOk && rename(strTemp.c_str(), strPath.c_str()) == 0;
    if (!bOk) {
        // Removes the partial file on every failure after its creation, including a failed rename;
        // the target itself has not been touched by then.
        unlink(strTemp.c_str());
        SetError(-1, MOVIXA_ERR_IO);
    }
    return bOk;
}

// Shared by the buffer and file conversions. It needs no port, so errors are stored under -1, and
// a false result means the error is already set.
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
        // The frame drops its pointers before f goes out of scope, so releasing it cannot involve
        // the caller's buffer. This comes after encoding, which still reads the planes, and runs
        // whether or not encoding succeeded.
        p = nullptr;
    }
    if (!bOk) {
        SetError(-1, MOVIXA_ERR_ALLOC_MEMORY);
    }
    return bOk;
}

// Movixa_ConvertToBmpFile (bJpeg false) and Movixa_ConvertToJpegFile (bJpeg true).
BOOL ConvertToFile(const char* pBuf, int nSize, int nWidth, int nHeight, int nType, bool bJpeg,
                   const char* sFileName)
{
    std::vector<uint8_t> vecOut;
    // A null name is refused before any encoding work is spent on it, and before WriteFile
    // converts it.
    if (sFileName == nullptr) {
        SetError(-1, MOVIXA_ERR_PARA);
        return 0;
    }
    // If encoding fails, WriteFile is not called and no file is created. Both helpers set their
    // own error, so nothing is added here.
    return EncodeI420(pBuf, nSize, nWidth, nHeight, nType, bJpeg, &vecOut) && WriteFile(sFileName, vecOut);
}

} // namespace

extern "C" {

// Claims the first port that accepts, in ascending order: with 0 and 1 in use the caller gets 2.
// When none is left, the output becomes -1, which later calls treat as no port.
MOVIXA_API BOOL Movixa_GetPort(int* pPort)
{
    if (pPort == nullptr) {
        SetError(-1, MOVIXA_ERR_PARA);
        return 0;
    }
    for (int i = 0; i < MOVIXA_MAX_PORTS; ++i) {
        // Acquire both tests and claims the port. Looking for a free port first and claiming it in
        // a second call would let two threads choose the same one.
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
    return CallPort(nPort, &CPort::Free);
}

MOVIXA_API unsigned int Movixa_GetSdkVersion(void)
{
    return (1u << 24) | (0u << 16) | (0u << 8) | 1u;
}

MOVIXA_API BOOL Movixa_SetStreamOpenMode(int nPort, unsigned int nMode)
{
    return CallPort(nPort, &CPort::SetStreamOpenMode, nMode);
}

MOVIXA_API BOOL Movixa_SetSecretKey(int nPort, int nKeyType, const char* pSecretKey, int nKeyLen)
{
    return CallPort(nPort, &CPort::SetSecretKey, nKeyType, pSecretKey, nKeyLen);
}

MOVIXA_API BOOL Movixa_OpenFile(int nPort, const char* szFileName)
{
    return CallPort(nPort, &CPort::OpenFile, szFileName);
}

MOVIXA_API BOOL Movixa_CloseFile(int nPort)
{
    return CallPort(nPort, &CPort::CloseFile);
}

MOVIXA_API BOOL Movixa_SkipErrorData(int nPort, int bSkip)
{
    return CallPort(nPort, &CPort::SetSkipErrorData, bSkip);
}

MOVIXA_API BOOL Movixa_Play(int nPort, MOVIXA_HWND hWnd)
{
    return CallPort(nPort, &CPort::Play, hWnd);
}

MOVIXA_API BOOL Movixa_Pause(int nPort, unsigned int nPause)
{
    // PortAt is used instead of Get so that this test sets no error for a bad port; such a call
    // falls through to CallPort, which reports MOVIXA_ERR_PORT. On a valid port, values above 1
    // are refused rather than taken as true.
    if (PortAt(nPort) != nullptr && nPause > 1) {
        SetError(nPort, MOVIXA_ERR_PARA);
        return 0;
    }
    return CallPort(nPort, &CPort::Pause, nPause == 1);
}

MOVIXA_API BOOL Movixa_Stop(int nPort)
{
    return CallPort(nPort, &CPort::Stop);
}

// Fast and Slow share one method, with the sign giving the direction of a single step; limits are
// left to the port, which knows the current level.
MOVIXA_API BOOL Movixa_Fast(int nPort)
{
    return CallPort(nPort, &CPort::Speed, 1);
}

MOVIXA_API BOOL Movixa_Slow(int nPort)
{
    return CallPort(nPort, &CPort::Speed, -1);
}

// The step functions likewise share a method: 1 moves to the following picture, -1 to the
// preceding one.
MOVIXA_API BOOL Movixa_OneByOne(int nPort)
{
    return CallPort(nPort, &CPort::Step, 1);
}

MOVIXA_API BOOL Movixa_OneByOneBack(int nPort)
{
    return CallPort(nPort, &CPort::Step, -1);
}

MOVIXA_API BOOL Movixa_SetCurrentFrameNum(int nPort, unsigned int nFrameNum)
{
    return CallPort(nPort, &CPort::SeekFrame, nFrameNum);
}

MOVIXA_API BOOL Movixa_SetPlayedTimeEx(int nPort, unsigned int nTime)
{
    return CallPort(nPort, &CPort::SeekMs, nTime);
}

// A bad port gives 0, which alone does not tell it from a file shorter than a second;
// Movixa_GetLastError does.
MOVIXA_API unsigned int Movixa_GetFileTime(int nPort)
{
    return QueryPort(nPort, &CPort::FileTimeSec, 0);
}

MOVIXA_API unsigned int Movixa_GetFileTotalFrames(int nPort)
{
    return QueryPort(nPort, &CPort::TotalFrames, 0);
}

MOVIXA_API unsigned int Movixa_GetPlayedTime(int nPort)
{
    return QueryPort(nPort, &CPort::PlayedTimeSec, 0);
}

// The fallback has to lie outside the picture numbers, and it equals the value documented for a
// port that has shown nothing yet.
MOVIXA_API unsigned int Movixa_GetCurrentFrameNum(int nPort)
{
    return QueryPort(nPort, &CPort::CurrentFrame, 0xFFFFFFFFu);
}

MOVIXA_API BOOL Movixa_GetSystemTime(int nPort, MOVIXA_SYSTEM_TIME* pstSystemTime)
{
    return CallPort(nPort, &CPort::SystemTime, pstSystemTime);
}

MOVIXA_API BOOL Movixa_GetPictureSize(int nPort, int* pWidth, int* pHeight)
{
    return CallPort(nPort, &CPort::PictureSize, pWidth, pHeight);
}

MOVIXA_API BOOL Movixa_PlaySoundShare(int nPort)
{
    return CallPort(nPort, &CPort::SoundShare, true);
}

MOVIXA_API BOOL Movixa_StopSoundShare(int nPort)
{
    return CallPort(nPort, &CPort::SoundShare, false);
}

MOVIXA_API BOOL Movixa_SetVolume(int nPort, unsigned short nVolume)
{
    return CallPort(nPort, &CPort::SetVolume, nVolume);
}

MOVIXA_API BOOL Movixa_AdjustWaveAudio(int nPort, int nCoefficient)
{
    return CallPort(nPort, &CPort::SetWaveGain, nCoefficient);
}

// The first argument selects the format, false for BMP and true for JPEG. The buffer size travels
// with the pointer, because only the port knows the encoded size to compare it with.
MOVIXA_API BOOL Movixa_GetBMP(int nPort, unsigned char* pBitmap, unsigned int nBufSize, unsigned int* pBmpSize)
{
    return CallPort(nPort, &CPort::Snapshot, false, pBitmap, nBufSize, pBmpSize);
}

MOVIXA_API BOOL Movixa_GetJPEG(int nPort, unsigned char* pJpeg, unsigned int nBufSize, unsigned int* pJpegSize)
{
    return CallPort(nPort, &CPort::Snapshot, true, pJpeg, nBufSize, pJpegSize);
}

MOVIXA_API BOOL Movixa_ConvertToBmp(const char* pBuf, int nSize, int nWidth, int nHeight, int nType,
                                    unsigned char* pBmpBuf, int nBmpBufSize, int* pBmpSize)
{
    // Negative sizes must be refused before the comparison below: converted to size_t, -1 would
    // become a huge number and each picture would seem to fit.
    if (pBmpBuf == nullptr || pBmpSize == nullptr || nBmpBufSize < 0) {
        SetError(-1, MOVIXA_ERR_PARA);
        return 0;
    }
    std::vector<uint8_t> vecOut;
    if (!EncodeI420(pBuf, nSize, nWidth, nHeight, nType, false, &vecOut)) {
        return 0;
    }
    // The needed size is known only after encoding. A 1920 x 1080 picture at 24 bits takes 6220800
    // bytes for its pixels alone, plus the headers. When it does not fit, neither the buffer nor
    // *pBmpSize is changed.
    if (vecOut.size() > size_t(nBmpBufSize)) {
        SetError(-1, MOVIXA_ERR_BUF_OVER);
        return 0;
    }
    // The conversion to int after the copy cannot overflow, as the size was just checked against
    // an int.
    memcpy(pBmpBuf, vecOut.data(), vecOut.size());
    *pBmpSize = int(vecOut.size());
    return 1;
}

MOVIXA_API BOOL Movixa_ConvertToBmpFile(const char* pBuf, int nSize, int nWidth, int nHeight, int nType,
                                        const char* sFileName)
{
    return ConvertToFile(pBuf, nSize, nWidth, nHeight, nType, false, sFileName);
}

MOVIXA_API BOOL Movixa_ConvertToJpegFile(const char* pBuf, int nSize, int nWidth, int nHeight, int nType,
                                         const char* sFileName)
{
    return ConvertToFile(pBuf, nSize, nWidth, nHeight, nType, true, sFileName);
}

MOVIXA_API BOOL Movixa_SetDisplayRegion(int nPort, unsigned int nRegionNum, MOVIXA_RECT* pSrcRect,
                                        MOVIXA_HWND hDestWnd, int bEnable)
{
    // Any non-zero bEnable counts as on; the comparison turns it into the bool that the port
    // expects.
    return CallPort(nPort, &CPort::SetDisplayRegion, nRegionNum, pSrcRect, hDestWnd, bEnable != 0);
}

MOVIXA_API BOOL Movixa_RefreshPlay(int nPort)
{
    return CallPort(nPort, &CPort::Refresh, 0);
}

MOVIXA_API BOOL Movixa_RefreshPlayEx(int nPort, unsigned int nRegionNum)
{
    // Numbers above 1 are folded to 2 before the conversion to int; otherwise 0xFFFFFFFF would
    // arrive as -1. The port thus sees 0, 1 or one single value beyond the two regions.
    return CallPort(nPort, &CPort::Refresh, int(nRegionNum > 1 ? 2 : nRegionNum));
}

MOVIXA_API BOOL Movixa_SetDisplayCallBackEx(int nPort, MOVIXA_DISPLAY_CB DisplayCBFun, void* nUser)
{
    // The tied order, function first and user value second, must match the tuple built in
    // SetCallback; the other registrations follow the same pattern.
    return SetCallback(nPort, DisplayCBFun, nUser,
                       [](Callbacks& cb) { return std::tie(cb.pfnDisplay, cb.pDisplayUser); });
}

MOVIXA_API BOOL Movixa_RegisterDrawFun(int nPort, MOVIXA_DRAW_CB DrawFun, void* nUser)
{
    return SetCallback(nPort, DrawFun, nUser,
                       [](Callbacks& cb) { return std::tie(cb.apfnDraw[0], cb.apDrawUser[0]); });
}

MOVIXA_API BOOL Movixa_RegisterDrawFunEx(int nPort, int nRegionNum, MOVIXA_DRAW_CB DrawFunEx, void* nUser)
{
    // This check has to come before SetCallback, since the lambda below uses the number directly
    // as an index into two arrays. As in Movixa_Pause, a bad port is left for the later call to
    // report.
    if (PortAt(nPort) != nullptr && (nRegionNum < 0 || nRegionNum > 1)) {
        SetError(nPort, MOVIXA_ERR_PARA);
        return 0;
    }
    return SetCallback(nPort, DrawFunEx, nUser, [nRegionNum](Callbacks& cb) {
        return std::tie(cb.apfnDraw[nRegionNum], cb.apDrawUser[nRegionNum]);
    });
}

MOVIXA_API BOOL Movixa_SetDecCallBackExMend(int nPort, MOVIXA_DEC_CB DecCBFun, char* pDest, int nDestSize,
                                            void* nUser)
{
    (void)pDest;
    (void)nDestSize;
    return SetCallback(nPort, DecCBFun, nUser,
                       [](Callbacks& cb) { return std::tie(cb.pfnDec, cb.pDecUser); });
}

MOVIXA_API BOOL Movixa_SetFileEndCallback(int nPort, MOVIXA_FILE_END_CB FileEndCallback, void* pUser)
{
    return SetCallback(nPort, FileEndCallback, pUser,
                       [](Callbacks& cb) { return std::tie(cb.pfnFileEnd, cb.pFileEndUser); });
}

MOVIXA_API BOOL Movixa_SetFileRefCallBack(int nPort, MOVIXA_FILE_REF_CB pFileRefDone, void* nUser)
{
    return SetCallback(nPort, pFileRefDone, nUser,
                       [](Callbacks& cb) { return std::tie(cb.pfnFileRef, cb.pFileRefUser); });
}

MOVIXA_API BOOL Movixa_SetCheckWatermarkCallBack(int nPort, MOVIXA_WATERMARK_CB funCheckWatermark, void* nUser)
{
    return SetCallback(nPort, funCheckWatermark, nUser,
                       [](Callbacks& cb) { return std::tie(cb.pfnWatermark, cb.pWatermarkUser); });
}

MOVIXA_API BOOL Movixa_SetEncTypeChangeCallBack(int nPort, MOVIXA_ENC_CHANGE_CB funEncChange, void* nUser)
{
    return SetCallback(nPort, funEncChange, nUser,
                       [](Callbacks& cb) { return std::tie(cb.pfnEncChange, cb.pEncChangeUser); });
}

MOVIXA_API BOOL Movixa_RegisterIVSDrawFunCB(int nPort, MOVIXA_IVS_DRAW_CB IVSDrawFun, void* pUser)
{
    return SetCallback(nPort, IVSDrawFun, pUser,
                       [](Callbacks& cb) { return std::tie(cb.pfnIvsDraw, cb.pIvsDrawUser); });
}

MOVIXA_API BOOL Movixa_GetKeyFramePos(int nPort, unsigned int nValue, unsigned int nType, unsigned int nReserved)
{
    // The final flag chooses the direction: false looks at or before the position, true in the
    // next function strictly after it.
    return FindKeyFrame(nPort, nValue, nType, nReserved, false);
}

MOVIXA_API BOOL Movixa_GetNextKeyFramePos(int nPort, unsigned int nValue, unsigned int nType, unsigned int nReserved)
{
    return FindKeyFrame(nPort, nValue, nType, nReserved, true);
}

MOVIXA_API BOOL Movixa_SetColor(int nPort, unsigned int nRegionNum, int nBrightness, int nContrast, int nSaturation,
                                int nHue)
{
    // The four values travel as one ColorSet, so the port receives them in a single call rather
    // than as four separate changes. They are not range-checked here.
    ColorSet c;
    c.nBri = nBrightness;
    c.nCon = nContrast;
    c.nSat = nSaturation;
    c.nHue = nHue;
    return CallPort(nPort, &CPort::SetColor, nRegionNum, c);
}

MOVIXA_API BOOL Movixa_GetColor(int nPort, unsigned int nRegionNum, int* pBrightness, int* pContrast,
                                int* pSaturation, int* pHue)
{
    CPort* p = Get(nPort);
    ColorSet c;
    // All four outputs are required. If the port is bad as well, the port error takes precedence
    // over the null pointer.
    if (p == nullptr || pBrightness == nullptr || pContrast == nullptr || pSaturation == nullptr || pHue == nullptr) {
        SetError(nPort, p == nullptr ? MOVIXA_ERR_PORT : MOVIXA_ERR_PARA);
        return 0;
    }
    // Reading into the local set first keeps the caller's variables unchanged when the port
    // refuses the region.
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
    return CallPort(nPort, &CPort::SetRotate, nRegionNum, nAngle);
}

MOVIXA_API BOOL Movixa_ThrowBFrameNum(int nPort, unsigned int nNum)
{
    return CallPort(nPort, &CPort::SetThrowB, nNum);
}

MOVIXA_API BOOL Movixa_MotionFlow(int nPort, unsigned int nMode)
{
    return CallPort(nPort, &CPort::SetMotionFlow, nMode);
}

MOVIXA_API BOOL Movixa_RenderPrivateData(int nPort, int nIntelType, int bTrue)
{
    return CallPort(nPort, &CPort::SetPrivateData, nIntelType, bTrue);
}

MOVIXA_API BOOL Movixa_VIE_SetModuConfig(int nPort, int nModuFlag, int bEnable)
{
    return CallPort(nPort, &CPort::SetVieModu, nModuFlag, bEnable);
}

MOVIXA_API BOOL Movixa_VIE_SetRegion(int nPort, int nRegNum, MOVIXA_RECT* pRect)
{
    return CallPort(nPort, &CPort::SetVieRegion, nRegNum, pRect);
}

MOVIXA_API BOOL Movixa_VIE_SetParaConfig(int nPort, const MOVIXA_VIE_PARA_CONFIG* pParaConfig)
{
    return CallPort(nPort, &CPort::SetViePara, pParaConfig);
}

MOVIXA_API BOOL Movixa_SetVIEDynamicParam(int nPort, int nParaIndex, int nValue)
{
    return CallPort(nPort, &CPort::SetVieDynamic, nParaIndex, nValue);
}

MOVIXA_API BOOL Movixa_OpenStreamAdvanced(int nPort, int nProtocolType, MOVIXA_STREAM_HEAD_INFO* pstStreamHeadInfo,
                                          unsigned int nBufPoolSize)
{
    return CallPort(nPort, &CPort::OpenStream, nProtocolType, pstStreamHeadInfo, nBufPoolSize);
}

MOVIXA_API BOOL Movixa_InputData(int nPort, const char* pBuf, unsigned int nSize)
{
    // The port's bool arrives as exactly 1 or 0, so a network client can compare the result with 1
    // to learn whether the packet was taken.
    return CallPort(nPort, &CPort::InputData, pBuf, nSize);
}

MOVIXA_API BOOL Movixa_CloseStream(int nPort)
{
    return CallPort(nPort, &CPort::CloseStream);
}

MOVIXA_API BOOL Movixa_ReversePlay(int nPort)
{
    return CallPort(nPort, &CPort::ReversePlay);
}

MOVIXA_API BOOL Movixa_SetSycGroup(int nPort, int nGroup)
{
    // The group number is passed on unchanged, including -1, which means leaving the group and is
    // not an error value here.
    return CallPort(nPort, &CPort::SetSyncGroup, nGroup);
}

} // extern "C"
