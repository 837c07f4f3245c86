// The preview player on one port of the playback engine Dravix.
#pragma once

#include "DravixBase.h"

#include <QObject>

// Takes its port when constructed and keeps it for every file it opens; the destructor closes the
// file and frees the port (after which no callback of the port runs). The state records what the
// last successful operation reached; no operation checks it first.
class CDravixQen : public QObject, public CDravixBase
{
    Q_OBJECT
    friend class TstDravixQen;

public:
    CDravixQen();
    ~CDravixQen() override;

    bool OpenFile(const char* szPath) override;
    bool CloseFile() override;
    int GetState() override;
    bool Play(HWND hWnd) override;
    bool ReversePlay() override;
    bool Pause() override;
    bool Stop() override;
    bool Fast() override;
    bool Slow() override;
    bool GotoStart() override;
    bool GotoEnd() override;
    bool OneByOne() override;
    bool OneByOneBack() override;
    bool PlaySound(bool bOn, unsigned short nVolume) override;
    unsigned int GetPlayedTime() override;
    unsigned int GetCurrentFrameNum() override;
    unsigned int GetFileTime() override;
    unsigned int GetFileTotalFrames() override;
    bool SetCurrentFrameNum(unsigned int nFrame) override;
    bool SetTimePos(int nSeconds) override;
    bool SetDisplayRegion(int nRegion, RECT rcRegion, HWND hWnd, int bEnable) override;
    void RefreshPlay() override;
    bool RefreshPlayEx(int nRegion) override;
    bool GetPictureSize(int* pWidth, int* pHeight) override;
    bool EnableDisplayCallBack(bool bEnable) override;
    bool EnableDrawCallBack(bool bEnable) override;
    bool EnableIVSDrawCallBack(bool bEnable) override;
    bool EnableFileRefCallBack(bool bEnable) override;
    bool EnableWatermarkCallBack(bool bEnable) override;
    bool EnableDecCallBack(bool bEnable) override;
    bool EnableFileEndCallBack(bool bEnable) override;
    bool EnableEncTypeChangeCallBack(bool bEnable) override;

    int GetPort() const { return m_lPort; }

signals:
    // Emitted on the engine's decode thread for every decoded picture.
    void Sig_DecCallBack();
    // Emitted on an engine thread once the frame index of the open file is complete.
    void Sig_FileRefDone();

private:
    // Engine callbacks; they run on engine threads and touch no member.
    static void DisplayCallBack(MOVIXA_DISPLAY_INFO* pInfo);
    static void DrawCallBack(int nPort, MOVIXA_HDC hDc, void* pUser);
    static void IVSDrawCallBack(int nPort, MOVIXA_HDC hDc, const char* pData, int nDataLen, void* pUser);
    static void FileRefCallBack(int nPort, void* pUser);
    static void CheckWatermarkCallBack(int nPort, MOVIXA_WATERMARK_INFO* pInfo, void* pUser);
    static void DecCallBack(int nPort, const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pFrameInfo, void* pUser,
                            int nReserved);
    static void FileEndCallback(int nPort, void* pUser);
    static void EncTypeChangeCallBack(int nPort, void* pUser);

    void LogFail(const char* pszWhere);

    int m_lPort = -1;
    int m_nPlayState = PREVIEW_STATE_CLOSED;
};
