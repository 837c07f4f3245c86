// The preview player as the clip dialog sees it: one file on one engine port.
#pragma once

#include "Dravix.h"

// States a player reports (the values of PlayState).
enum PreviewPlayState
{
    // The numbers are written out because a player hands them out as plain int through GetState().
    PREVIEW_STATE_CLOSED = 0,
    PREVIEW_STATE_PLAYING = 1,
    PREVIEW_STATE_PAUSED = 2,
    PREVIEW_STATE_STOPPED = 3,
    PREVIEW_STATE_OPENED = 4
};

// Operations that return bool report whether the engine accepted them; GetState() tells the state
// reached.
class CDravixBase
{
public:
    // Virtual, so deleting a player through this interface also runs the derived destructor.
    virtual ~CDravixBase() {}

    virtual bool OpenFile(const char* szPath) = 0;
    virtual bool CloseFile() = 0;
    virtual int GetState() = 0;
    // hWnd is the QWidget* the engine paints into.
    virtual bool Play(HWND hWnd) = 0;
    virtual bool ReversePlay() = 0;
    virtual bool Pause() = 0;
    virtual bool Stop() = 0;
    virtual bool Fast() = 0;
    virtual bool Slow() = 0;
    virtual bool GotoStart() = 0;
    virtual bool GotoEnd() = 0;
    virtual bool OneByOne() = 0;
    virtual bool OneByOneBack() = 0;
    // nVolume matters only when bOn is true.
    virtual bool PlaySound(bool bOn, unsigned short nVolume) = 0;
    virtual unsigned int GetPlayedTime() = 0;
    virtual unsigned int GetCurrentFrameNum() = 0;
    virtual unsigned int GetFileTime() = 0;
    virtual unsigned int GetFileTotalFrames() = 0;
    // Frame 0 is the first picture, so the last one is GetFileTotalFrames() - 1.
    virtual bool SetCurrentFrameNum(unsigned int nFrame) = 0;
    // Takes seconds, the unit GetPlayedTime() and GetFileTime() are compared in.
    virtual bool SetTimePos(int nSeconds) = 0;
    virtual bool SetDisplayRegion(int nRegion, RECT rcRegion, HWND hWnd, int bEnable) = 0;
    virtual void RefreshPlay() = 0;
    virtual bool RefreshPlayEx(int nRegion) = 0;
    virtual bool GetPictureSize(int* pWidth, int* pHeight) = 0;
    // Each Enable call registers its engine callback when true and removes it when false.
    virtual bool EnableDisplayCallBack(bool bEnable) = 0;
    virtual bool EnableDrawCallBack(bool bEnable) = 0;
    virtual bool EnableIVSDrawCallBack(bool bEnable) = 0;
    virtual bool EnableFileRefCallBack(bool bEnable) = 0;
    virtual bool EnableWatermarkCallBack(bool bEnable) = 0;
    virtual bool EnableDecCallBack(bool bEnable) = 0;
    virtual bool EnableFileEndCallBack(bool bEnable) = 0;
    virtual bool EnableEncTypeChangeCallBack(bool bEnable) = 0;
};
