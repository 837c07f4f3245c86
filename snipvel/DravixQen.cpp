/*
 * Drives one port of the playback engine through its Movixa_ functions and turns their integer
 * results into bool. The constructor takes the port, OpenFile() and Play() bring a file to the
 * screen, and the destructor closes the file before it gives the port back. Operations that change
 * the state record it in m_nPlayState once the engine has accepted them, and GetState() reads
 * nothing else. Two of the static engine callbacks recover the object from the user pointer and
 * emit a Qt signal.
 */
#include "DravixQen.h"

#include <QDebug>

CDravixQen::CDravixQen()
    : QObject(nullptr)
{
    // A failure leaves -1: every guarded operation then refuses.
    if (m_lPort < 0)
        Movixa_GetPort(&m_lPort);
}

CDravixQen::~CDravixQen()
{
    CloseFile();
    if (m_lPort >= 0)
    {
        Movixa_FreePort(m_lPort);
        m_lPort = -1;
    }
}

// Call it directly after the failed call: the error is read from the port here, and a later engine
// call could replace it.
void CDravixQen::LogFail(const char* pszWhere)
{
    char szText[256];
    snprintf(szText, sizeof(szText), "%s dwErr=%d", pszWhere, int(Movixa_GetLastError(m_lPort)));
    qDebug("%s", szText);
}

// The bytes go to the engine as they are, so the caller must already have encoded the path for it.
bool CDravixQen::OpenFile(const char* szPath)
{
    if (m_lPort < 0 || !szPath)
        return false;
    if (!Movixa_OpenFile(m_lPort, szPath))
        return false;
    m_nPlayState = PREVIEW_STATE_OPENED;
    return true;
}

// When the engine refuses, the recorded state stays as it was.
bool CDravixQen::CloseFile()
{
    if (!Movixa_CloseFile(m_lPort))
        return false;
    m_nPlayState = PREVIEW_STATE_CLOSED;
    return true;
}

// This is the recorded state, not a query: a file that has played to its end still reports PLAYING
// until Pause(), Stop() or CloseFile() succeeds.
int CDravixQen::GetState()
{
    return m_nPlayState;
}

bool CDravixQen::Play(HWND hWnd)
{
    if (m_lPort < 0)
        return false;
    if (!Movixa_Play(m_lPort, hWnd))
    {
        LogFail("CDravixQen::Play() Movixa_Play");
        return false;
    }
    m_nPlayState = PREVIEW_STATE_PLAYING;
    return true;
}

// Records the same state as Play(), so GetState() does not tell the direction.
bool CDravixQen::ReversePlay()
{
    if (!Movixa_ReversePlay(m_lPort))
        return false;
    m_nPlayState = PREVIEW_STATE_PLAYING;
    return true;
}

bool CDravixQen::Pause()
{
    if (!Movixa_Pause(m_lPort, 1))
    {
        LogFail("CDravixQen::Pause() Movixa_Pause");
        return false;
    }
    m_nPlayState = PREVIEW_STATE_PAUSED;
    return true;
}

// STOPPED is recorded only after both the playback and the sound have been stopped.
bool CDravixQen::Stop()
{
    if (!Movixa_Stop(m_lPort))
        return false;
    if (!PlaySound(false, 0))
        return false;
    m_nPlayState = PREVIEW_STATE_STOPPED;
    return true;
}

bool CDravixQen::Fast()
{
    return Movixa_Fast(m_lPort) != 0;
}

bool CDravixQen::Slow()
{
    return Movixa_Slow(m_lPort) != 0;
}

bool CDravixQen::GotoStart()
{
    if (!Movixa_SetCurrentFrameNum(m_lPort, 0))
    {
        LogFail("CDravixQen::GotoStart() Movixa_SetCurrentFrameNum");
        return false;
    }
    return true;
}

// Frames count from 0: a file of 250 frames ends at frame 249.
bool CDravixQen::GotoEnd()
{
    const unsigned int nCount = Movixa_GetFileTotalFrames(m_lPort);
    return Movixa_SetCurrentFrameNum(m_lPort, nCount - 1) != 0;
}

bool CDravixQen::OneByOne()
{
    return Movixa_OneByOne(m_lPort) != 0;
}

bool CDravixQen::OneByOneBack()
{
    return Movixa_OneByOneBack(m_lPort) != 0;
}

// Switching off ignores nVolume. Switching on starts the sound first and then sets the volume, and
// both must succeed for true.
bool CDravixQen::PlaySound(bool bOn, unsigned short nVolume)
{
    if (!bOn)
        return Movixa_StopSoundShare(m_lPort) != 0;
    if (!Movixa_PlaySoundShare(m_lPort))
        return false;
    return Movixa_SetVolume(m_lPort, nVolume) != 0;
}

// Without a port the answer is 0, as in the three getters below; the dialog takes a file time of 0
// as nothing to work on.
unsigned int CDravixQen::GetPlayedTime()
{
    if (m_lPort < 0)
        return 0;
    return Movixa_GetPlayedTime(m_lPort);
}

unsigned int CDravixQen::GetCurrentFrameNum()
{
    if (m_lPort < 0)
        return 0;
    return Movixa_GetCurrentFrameNum(m_lPort);
}

unsigned int CDravixQen::GetFileTime()
{
    if (m_lPort < 0)
        return 0;
    return Movixa_GetFileTime(m_lPort);
}

unsigned int CDravixQen::GetFileTotalFrames()
{
    if (m_lPort < 0)
        return 0;
    return Movixa_GetFileTotalFrames(m_lPort);
}

bool CDravixQen::SetCurrentFrameNum(unsigned int nFrame)
{
    return Movixa_SetCurrentFrameNum(m_lPort, nFrame) != 0;
}

// Second 12 becomes 12000. The product is formed in unsigned arithmetic, where an overflow wraps
// instead of being undefined; up to 4294967 seconds fit.
bool CDravixQen::SetTimePos(int nSeconds)
{
    // The engine takes milliseconds.
    const int nMs = int(unsigned(nSeconds) * 1000u);
    if (!Movixa_SetPlayedTimeEx(m_lPort, unsigned(nMs)))
    {
        LogFail("CDravixQen::SetTimePos() Movixa_SetPlayedTimeEx");
        return false;
    }
    return true;
}

bool CDravixQen::SetDisplayRegion(int nRegion, RECT rcRegion, HWND hWnd, int bEnable)
{
    return Movixa_SetDisplayRegion(m_lPort, unsigned(nRegion), &rcRegion, hWnd, bEnable) != 0;
}

// There is no result to return, so a refusal shows only in the log.
void CDravixQen::RefreshPlay()
{
    if (!Movixa_RefreshPlay(m_lPort))
        LogFail("CDravixQen::RefreshPlay() Movixa_RefreshPlay");
}

bool CDravixQen::RefreshPlayEx(int nRegion)
{
    return Movixa_RefreshPlayEx(m_lPort, unsigned(nRegion)) != 0;
}

bool CDravixQen::GetPictureSize(int* pWidth, int* pHeight)
{
    return Movixa_GetPictureSize(m_lPort, pWidth, pHeight) != 0;
}

// The user pointer is passed as QObject* because the callbacks cast it back through QObject*. The
// class has two bases at different addresses, so both casts must name the same one. The other
// Enable methods follow this pattern; disabling passes null for function and pointer.
bool CDravixQen::EnableDisplayCallBack(bool bEnable)
{
    if (m_lPort < 0)
        return false;
    return Movixa_SetDisplayCallBackEx(m_lPort, bEnable ? &CDravixQen::DisplayCallBack : nullptr,
                                       bEnable ? static_cast<QObject*>(this) : nullptr) != 0;
}

bool CDravixQen::EnableDrawCallBack(bool bEnable)
{
    if (m_lPort < 0)
        return false;
    return Movixa_RegisterDrawFun(m_lPort, bEnable ? &CDravixQen::DrawCallBack : nullptr,
                                  bEnable ? static_cast<QObject*>(this) : nullptr) != 0;
}

bool CDravixQen::EnableIVSDrawCallBack(bool bEnable)
{
    if (m_lPort < 0)
        return false;
    return Movixa_RegisterIVSDrawFunCB(m_lPort, bEnable ? &CDravixQen::IVSDrawCallBack : nullptr,
                                       bEnable ? static_cast<QObject*>(this) : nullptr) != 0;
}

bool CDravixQen::EnableFileRefCallBack(bool bEnable)
{
    if (m_lPort < 0)
        return false;
    return Movixa_SetFileRefCallBack(m_lPort, bEnable ? &CDravixQen::FileRefCallBack : nullptr,
                                     bEnable ? static_cast<QObject*>(this) : nullptr) != 0;
}

bool CDravixQen::EnableWatermarkCallBack(bool bEnable)
{
    if (m_lPort < 0)
        return false;
    return Movixa_SetCheckWatermarkCallBack(m_lPort, bEnable ? &CDravixQen::CheckWatermarkCallBack : nullptr,
                                            bEnable ? static_cast<QObject*>(this) : nullptr) != 0;
}

bool CDravixQen::EnableDecCallBack(bool bEnable)
{
    if (m_lPort < 0)
        return false;
    return Movixa_SetDecCallBackExMend(m_lPort, bEnable ? &CDravixQen::DecCallBack : nullptr, nullptr, 0,
                                       bEnable ? static_cast<QObject*>(this) : nullptr) != 0;
}

bool CDravixQen::EnableFileEndCallBack(bool bEnable)
{
    if (m_lPort < 0)
        return false;
    return Movixa_SetFileEndCallback(m_lPort, bEnable ? &CDravixQen::FileEndCallback : nullptr,
                                     bEnable ? static_cast<QObject*>(this) : nullptr) != 0;
}

bool CDravixQen::EnableEncTypeChangeCallBack(bool bEnable)
{
    if (m_lPort < 0)
        return false;
    return Movixa_SetEncTypeChangeCallBack(m_lPort, bEnable ? &CDravixQen::EncTypeChangeCallBack : nullptr,
                                           bEnable ? static_cast<QObject*>(this) : nullptr) != 0;
}

void CDravixQen::DisplayCallBack(MOVIXA_DISPLAY_INFO* pInfo)
{
    if (pInfo)
        (void)pInfo->nUser;
}

void CDravixQen::DrawCallBack(int, MOVIXA_HDC, void*)
{
}

void CDravixQen::IVSDrawCallBack(int, MOVIXA_HDC, const char*, int, void*)
{
}

// Runs on an engine thread, so it only emits; a null user pointer means there is no object to emit
// from.
void CDravixQen::FileRefCallBack(int, void* pUser)
{
    if (pUser)
        emit static_cast<CDravixQen*>(static_cast<QObject*>(pUser))->Sig_FileRefDone();
}

void CDravixQen::CheckWatermarkCallBack(int, MOVIXA_WATERMARK_INFO*, void*)
{
}

// Only frame types 1, 3 and 7 raise the signal; other types, and calls without frame data or
// object, are dropped.
void CDravixQen::DecCallBack(int, const char*, int, MOVIXA_FRAME_INFO* pFrameInfo, void* pUser, int)
{
    if (!pUser || !pFrameInfo)
        return;
    const int nType = pFrameInfo->nType;
    if (nType == 1 || nType == 3 || nType == 7)
        emit static_cast<CDravixQen*>(static_cast<QObject*>(pUser))->Sig_DecCallBack();
}

// Does nothing, so reaching the end of the file leaves m_nPlayState unchanged even with this
// callback enabled.
void CDravixQen::FileEndCallback(int, void*)
{
}

void CDravixQen::EncTypeChangeCallBack(int, void*)
{
}
