// One play window of the play area: its engine port, opening and closing, playback control,
// network streams, the engine's callbacks and on-screen text, picture settings, digital zoom.
//
// Threads: every operation runs on the GUI thread. The engine's callbacks and the network client's
// callbacks run on their own threads; they touch only atomics and the members guarded by
// m_mtxShared, and hand every event to the GUI thread queued. A queued event carries the
// generation of the open it belongs to (m_nGeneration, raised by every open, stop, close and
// connect once the engine has stopped calling), so an event that arrives after the window was
// stopped, closed or re-opened is dropped. The window's lock is never held across an engine call.
//
// Reverse play reaching picture 0: the engine pauses the port there without telling anyone, so the
// window still reads PLAY_STATE_PLAYING with the position at 0; Pause, a step or a change of
// direction goes on from there.
#pragma once

#include "PartZoomState.h"
#include "PlayAreaRecords.h"

#include "Dravix.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <list>
#include <memory>

class CConCapRing;
class CConCapThread;
class CPlayAreaHost;
class PartZoomWnd;
class QLabel;
class QTimer;
struct CNetConversation;

class CPlayWnd : public QWidget
{
    Q_OBJECT
public:
    CPlayWnd(int nSubWndIndex, QWidget* parent);
    virtual ~CPlayWnd();

    // ---- life cycle ----
    bool InitUI();
    bool UnInit();
    bool SetConCapThread(CConCapThread* pConCapThread);

    // ---- opening and closing ----
    bool Open(OpenInfo* pInfo);
    bool OpenFile(QString strFilePath, QString strDecryptKey);
    bool OpenNetStream(QString strUrl, int nTransmitMode, int nPort);
    bool Close();
    // False (with a message) for a key longer than 16 bytes in the engine's form, or without a port.
    bool SetDecryptKey(QString strKey);
    QString GetDecryptKey();

    int GetPort();
    int GetPlayState();
    int GetMediaType();
    QString GetFilePath();

    // ---- playback control ----
    bool PlayNotSync(bool bForce);
    bool Pause();
    bool Stop();
    bool FrameForward();
    bool FrameBackward();
    bool GoToStart();
    bool GoToEnd();
    bool SetFramePos(unsigned int nFrame);
    bool SetTimePos(int nSeconds);
    bool SetPlayedTimeEx(int nMilliseconds);
    bool CheckKeyFramePos(int nValue, int nType, int nReserved);
    bool CheckNextKeyFramePos(int nValue, int nType, int nReserved);
    unsigned int GetFileTime();
    unsigned int GetFileTotalFrames();
    unsigned int GetPlayedTime();
    unsigned int GetCurrentFrameNum();
    bool GetCurGlobalTime(MOVIXA_SYSTEM_TIME* pGlobalTime);
    int GetSpeedLevel();
    bool Fast();
    bool Slow();
    bool SetSpeedLevel(int nLevel);
    bool BackPlay(bool bBack);
    bool IsBackPlay();
    bool EnableSound(bool bOn);
    bool SetVolume(bool bSound, int nVolume, bool bShowText);
    bool SetSyncGroup(bool bJoin);
    bool IsSyncGroup();
    bool IsFileRefCreated();
    bool SetRepeatA(unsigned int nFrame);
    bool SetRepeatB(unsigned int nFrame);
    bool GetRepeatA(bool* pbSet, unsigned int* pnFrame);
    bool GetRepeatB(bool* pbSet, unsigned int* pnFrame);
    bool CancelRepeatAB();
    int GetSoundState() { return m_nSoundState; }

    // ---- network streams ----
    bool ConnectNetStream(QString strUrl, int nTransmitMode, int nPort);
    bool DisconnectNetStream();
    bool InputNetStreamData(int nDataType, const char* pBuf, int nLen);
    bool InputNetStreamMsg(int nMsgType, const char* pContent, int nContentLen);
    static void NetStreamDataCallBack(int nHandle, int nDataType, const char* pBuf, int nLen, void* pUser);
    static void NetStreamMsgCallBack(int nHandle, int nMsgType, const char* pContent, int nLen, void* pUser);
    // Connecting and a stalled stream give up after this long.
    static constexpr int kNetTimeoutMs = 5000;

    // ---- engine callbacks and on-screen text ----
    bool EnableDisplayCallBack(bool bOn);
    bool EnableDrawCallBack(bool bOn);
    bool EnableFileRefCallBack(bool bOn);
    bool EnableWatermarkCallBack(bool bOn);
    bool EnableDecCallBack(bool bOn);
    bool EnableFileEndCallBack(bool bOn);
    bool EnableEncTypeChangeCallBack(bool bOn);
    static void DisplayCallBack(MOVIXA_DISPLAY_INFO* pstDisplayInfo);
    static void DrawCallBack(int nPort, HDC hDC, void* pUser);
    static void ZoomWndDrawCallBack(int nPort, HDC hDC, void* pUser);
    static void FileRefCallBack(int nPort, void* pUser);
    static void CheckWatermarkCallBack(int nPort, MOVIXA_WATERMARK_INFO* pInfo, void* pUser);
    static void DecCallBack(int nPort, const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pFrameInfo, void* pUser,
                            int nReserved);
    static void FileEndCallback(int nPort, void* pUser);
    static void EncTypeChangeCallBack(int nPort, void* pUser);
    // Hands the event to the GUI thread queued; on any thread.
    void NotifyPlayMsg(int nMsg);
    bool SetFileRefCreated(bool bOn);
    void SetWatermarkInfo(MOVIXA_WATERMARK_INFO* pInfo);
    bool GetWatermarkInfo(void* pBuffer);
    void DrawInfoText(HDC hDC, QString strText);
    void DrawDragRect(HDC hDC);
    void DrawZoomWndRect(HDC hDC);
    void MakeStreamThumbnail(const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pFrameInfo);
    // The on-screen text as it is drawn: the font shrinks (to 8 pixels at least) until the text fits
    // the rectangle; a word wider than the rectangle breaks anywhere. Gives the text's rectangle.
    static QRect FitInfoText(const QString& strText, const QRect& rcArea, QFont* pFont, int* pnFlags);
    QString GetDisplayInfo();
    int GetDisplayInfoHeight() { return m_nDisplayInfoHeight; }

    // ---- picture settings ----
    bool SetImageScaleMode(int nMode);
    int GetImageScaleMode();
    bool SetPlayWndPrecentMode(int nMode);
    int GetPlayWndPrecentMode();
    bool GetScaledPictureSize(int* pnWidth, int* pnHeight);
    void SetColor(int nBrightness, int nContrast, int nSaturation, int nHue);
    void GetColor(int* pnBrightness, int* pnContrast, int* pnSaturation, int* pnHue);
    bool SetRotateAngle(int nAngle);
    int GetRotateAngle();
    bool SetThrowBFrameNum(int nNum);
    int GetThrowBFrameNum();
    bool SetMotionFlow(int nMode);
    int GetMotionFlow();
    bool SetRenderPrivateData(int nType, bool bOn);
    int GetRenderPrivateData();
    bool SetVIEModuConfig(int nFlags, bool bEnable);
    bool SetVIEParaConfig(const MOVIXA_VIE_PARA_CONFIG* pConfig);
    bool GetVIEParaConfig(MOVIXA_VIE_PARA_CONFIG* pConfig);
    static void InitVIEParaConfig(MOVIXA_VIE_PARA_CONFIG* pConfig);
    bool GetImageSize(int* pnWidth, int* pnHeight);
    bool GetFileInfo(PlayWndFileInfo* pInfo);
    void RefreshPlayEx(int nRegion);
    bool MapToDisplayWnd(QPoint pos, QPoint* pOut);
    QLabel* GetDisplayWnd() { return m_pDisplayWnd; }

    // ---- snapshots and continuous capture ----
    // Result codes of CapPic.
    enum { CAP_PIC_FAIL = 0, CAP_PIC_OK = 1, CAP_PIC_DISK_FULL = 2, CAP_PIC_WRITE_FAIL = 3 };
    // The free space a series needs is asked of the volume at most this often.
    static constexpr int c_nConCapFreeSpaceMs = 1000;
    int CapPicWithInfo(int nSaveType, QString strFolder);
    int CapPic(int nSaveType, QString strFolder, QString* pstrSavedPath);
    bool ConCapPic(bool bOn, int nMode, int nGap, int nMaxNum, QString strFolder, int nSaveType);
    bool PostConCapData(MOVIXA_DISPLAY_INFO* pstDisplayInfo);
    bool ConCapPicFail();
    bool IsConCapPicRunning();

    // ---- digital zoom ----
    bool PartZoom(bool bOn);
    bool IsPartZoom();
    void UpdateMainWndRegion();
    bool ScalePartZoomRect(bool bIn, float fPercent);
    void GetPartZoomState(PartZoomState* pOut);
    bool UpdatePartZoomWnd();
    PartZoomWnd* GetPartZoomWnd() { return m_pPartZoomWnd; }

    // Opens the folder of a saved picture with the file selected; a seam for tests.
    std::function<bool(const QString&)> m_fnShowInFolder;

signals:
    void Sig_DbClickPlayWnd(int nPlayWndIndex);
    void Sig_LButtonClickPlayWnd(int nPlayWndIndex);
    void Sig_FileEnd(int nPlayWndIndex);
    void Sig_FileRefCreated(int nPlayWndIndex);
    void Sig_WidthHeightChange();
    void Sig_MousePressEvent(QMouseEvent* ev);
    void Sig_MouseMoveEvent(QMouseEvent* ev);
    void Sig_UpdateCtrlStatus();
    void Sig_UpdateThumbnail(QString strFilePath, QImage* pimgThumbnail, Item_FileInfo* pFileInfo);
    void Sig_NetStreamDisconnect();
    void Sig_NetStreamStartSound(int nWndIndex);
    void Sig_DelayDisplayInfoTimer(bool bEnable);

public slots:
    bool On_WidthHeightChange();
    void On_RepeatABTimer();
    bool On_PartZoomScalePlus();
    bool On_PartZoomScaleMinus();
    bool On_PartZoomReset();
    bool On_PartZoomRectMove(int nXOffset, int nYOffset);
    bool On_NetStreamDisconnect();
    bool On_DelayDisplayInfoTimer(bool bEnable);

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectSignals();
    void ResetPlayParam();
    bool RegisterFileCallBacks();
    bool RegisterStreamCallBacks();
    bool ApplyVIEConfig();
    void ForgetDecryptKey();
    bool PrepareStreamPort();
    void SetDisplayInfo(const QString& strText);
    void ShowDisplayInfo(const QString& strText);
    void ShowSpeedText();
    void ExpireDisplayInfo();
    void RestartRefreshTimer();
    bool IsActive();
    void FitDisplayWnd(int nWidth, int nHeight);
    bool TargetForScaleMode(int nMode, int nBoxW, int nBoxH, int* pnW, int* pnH);
    bool ClickSavedPath(const QPoint& pos);
    void StartZoomDrag(const QPoint& pos);
    void EndZoomDrag(const QPoint& pos);
    bool ReadZoomPicSize(int* pnWidth, int* pnHeight);
    void SetZoomCursor(bool bZoom);
    bool ConCapFreeSpaceKnown();
    bool IsConCapFrameDue(int nStamp);
    bool QueueConCapFrame(CConCapThread* pThread, MOVIXA_DISPLAY_INFO* pstDisplayInfo);
    // Runs fnRun on the GUI thread unless the window moved on to another open first (then fnDrop).
    void PostToGui(unsigned int nGeneration, std::function<void()> fnRun, std::function<void()> fnDrop = {});
    void NextGeneration();
    // Network conversations.
    void On_NetConnectResult(std::shared_ptr<CNetConversation> spConv, int nResult);
    bool InputNetStreamData(CNetConversation* pConv, int nDataType, const char* pBuf, int nLen);
    void ReapNetWorkers(bool bWait);
    void LogRefused(CNetConversation* pConv, const char* pszWhat);

    // ---- the members, as the play window's table lists them ----
    std::atomic<int> m_nSoundState{-1};
    MOVIXA_VIE_PARA_CONFIG m_stVIEParaConfig{};
    unsigned int m_nRepeatAFrame = 0;
    bool m_bRepeatASet = false;
    unsigned int m_nRepeatBFrame = 0;
    bool m_bRepeatBSet = false;
    QTimer* m_pRepeatABTimer = nullptr;
    std::atomic<bool> m_bPartZoom{false};
    PartZoomState m_stPartZoomState;             // under m_mtxShared
    std::atomic<bool> m_bDragZoomRect{false};
    QPoint m_ptDragStart;                        // under m_mtxShared
    QPoint m_ptDragEnd;                          // under m_mtxShared
    PartZoomWnd* m_pPartZoomWnd = nullptr;
    int m_nPartZoomWndTimerId = 0;
    int m_nPartZoomTimerId = 0;
    CPlayAreaHost* m_pDlgShow = nullptr;
    CConCapThread* m_pConCapThread = nullptr;
    std::atomic<int> m_lPort{-1};
    int m_nNetClientHandle = -1;
    std::atomic<int> m_nMediaType{MEDIA_TYPE_NONE};
    QString m_strDecryptKey;
    QString m_strFilePath;
    int m_nTransmitMode = TRANSMIT_MODE_TCP;
    int m_nNetPort = 0;
    std::atomic<int> m_nPlayState{PLAY_STATE_CLOSED};
    int m_nSubWndIndex = 0;
    WatermarkInfo m_stWatermarkInfo;             // under m_mtxShared
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    unsigned char* m_pCapPicBuf = nullptr;
    int m_nCapPicBufSize = 0;
    int m_nThrowBFrameNum = 0;
    int m_nMotionFlow = 0;
    int m_nRenderPrivateData = 7;
    std::atomic<int> m_nSpeedLevel{0};
    bool m_bSyncGroup = false;
    std::atomic<bool> m_bConCapPic{false};
    int m_nConCapPicMode = 0;
    int m_nConCapPicGap = 0;
    int m_nMaxConCapPicNum = 100;
    QString m_strConCapPicFolder = QStringLiteral("C:");
    int m_nConCapPicSaveType = 1;
    unsigned char* m_pConCapRingBuf = nullptr;
    int m_nConCapRingSize = 0;
    int m_nConCapRingOffset = 0;
    int m_nConCapPicCount = 0;
    int m_nConCapFrameCount = -1;
    int m_nConCapLastStamp = 0;
    std::shared_ptr<CConCapRing> m_spConCapRing;  // owns m_pConCapRingBuf; queued jobs hold it too
    long long m_llConCapFreeBytes = 0;           // the last answer of the free-space query
    bool m_bConCapFreeKnown = false;             // that query succeeded
    QElapsedTimer m_tmConCapFreeCheck;           // since that query
    // The series' settings, ring, offset, counters and free-space answer, shared by the GUI thread
    // and the display thread.
    QMutex m_mtxConCap;
    bool m_bBackPlay = false;
    std::atomic<bool> m_bFileRefCreated{false};
    QString m_strDisplayInfo;                    // under m_mtxShared
    int m_nDisplayInfoTimerId = 0;
    std::atomic<int> m_nDisplayInfoHeight{0};
    std::atomic<bool> m_bShowSavedPath{false};
    QString m_strSavedPath;                      // under m_mtxShared
    QLabel* m_pDisplayWnd = nullptr;
    int m_nImageScaleMode = IMAGE_SCALE_MODE_PICTURE;
    int m_nRotateAngle = ROTATE_ANGLE_NONE;
    std::atomic<bool> m_bStreamThumbnailMade{false};
    unsigned char* m_pThumbBmpBuf = nullptr;     // decode thread only
    int m_nThumbBmpBufSize = 0;
    unsigned char* m_pThumbYuvBuf = nullptr;     // decode thread only
    int m_nThumbYuvBufSize = 0;
    int m_nPlayWndPrecentMode = PLAY_WND_PRECENT_NONE;
    int m_nRefreshTimerId = 0;
    std::atomic<int> m_nFrameRate{0};
    std::atomic<int> m_nPicWidth{0};
    std::atomic<int> m_nPicHeight{0};

    // ---- what the engine threads share beyond the table ----
    QMutex m_mtxShared;
    QString m_strThreadFilePath;                 // copy of m_strFilePath for the engine threads
    std::atomic<unsigned int> m_nGeneration{1};
    std::shared_ptr<CNetConversation> m_spNetConv;
    std::list<std::shared_ptr<CNetConversation>> m_listNetWorkers;   // connects still running
};
