// The play area: sixteen play windows in a grid of 1, 4, 9 or 16, the selected window that the
// main window's commands reach, single-window mode, the start page over an idle single window,
// and synchronised playback of several recordings by their recorded time.
//
// The main window never talks to a play window: it calls the forwarders here, which reach the
// selected window, a window by index or, in synchronised playback, every member window. The play
// area does not know the main window's class: it keeps the main window as a QObject and asks it
// for what it needs through functions the main window hands over.
//
// Threads: GUI thread only. The windows' signals raised on engine threads arrive queued.
#pragma once

#include "ConCapThread.h"
#include "PlayAreaHost.h"
#include "PlayAreaRecords.h"

#include "Dravix.h"
#include "PlayHelper.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class CPlayWnd;
class QGridLayout;
class QImage;
class QKeyEvent;
class QMouseEvent;
class StartPageWnd;

class CDlgShow : public QWidget, public CPlayAreaHost
{
    Q_OBJECT
public:
    static constexpr int kMaxPlayWnd = 16;

    explicit CDlgShow(QWidget* parent);
    virtual ~CDlgShow();

    // ---- life cycle ----
    bool InitUI();
    void ConnectSignals();
    void UnInit();
    bool SetMainDlg(QObject* pMainDlg);
    // How the main window answers GetVolumeUpHotKeyText; set by the main window with SetMainDlg.
    void SetVolumeUpHotKeyTextFunc(std::function<QString()> fnText);
    void ReTranslate();
    QString GetVolumeUpHotKeyText() override;

    // ---- layout and selection ----
    bool ChangePlayWndNum(int nNum);
    int GetPlayWndNum();
    bool UpdatePlayWndLayout();
    bool SwitchSingleWndMode();
    bool IsSingleWndMode();
    int GetSelWndIndex() override;
    void ChangeSelWnd(CPlayWnd* pPlayWnd);
    void ChangeSelWndByPos(QPoint ptGlobal);
    bool UpdateStartPage();

    // ---- forwarders: the selected window, a window by index, or every window ----
    QString GetFilePath();
    QString GetFilePathByWndIndex(int nIndex);
    int GetPort();
    bool GetWatermarkInfo(void* pBuffer);
    int GetPlayState();
    int GetPlayStateByWndIndex(int nIndex);
    int GetMediaTypeByWndIndex(int nIndex);
    unsigned int GetFileTotalFrames();
    unsigned int GetFileTime();
    unsigned int GetPlayedTime();
    unsigned int GetPlayedTimeByWndIndex(int nIndex);
    unsigned int GetFileTimeByWndIndex(int nIndex);
    unsigned int GetCurrentFrameNum();
    bool SetThrowBFrameNum(int nNum);
    int GetThrowBFrameNum();
    bool SetMotionFlow(int nMode);
    int GetMotionFlow();
    bool SetRenderPrivateData(int nIndex, int nType, bool bOn);
    int GetRenderPrivateData(int nIndex);
    bool SetRotateAngle(int nAngle);
    int GetRotateAngle();
    void SetColor(int nBrightness, int nContrast, int nSaturation, int nHue);
    void GetColor(int* pnBrightness, int* pnContrast, int* pnSaturation, int* pnHue);
    bool GetImageSize(int* pnWidth, int* pnHeight);
    int CapPic(int nSaveType, QString strFolder);
    bool ConCapPic(bool bOn, int nMode, int nGap, int nMaxNum, QString strFolder, int nSaveType);
    bool IsConCapPicRunning();
    void RefreshPlayEx(int nRegion);
    bool FrameForward();
    bool FrameBackward();
    bool Fast();
    bool Slow();
    bool SetFramePos(int nFrame);
    bool SetTimePos(int nSeconds);
    bool SetPlayedTimeEx(int nMilliseconds);
    bool SetTimePosByWndIndex(int nIndex, int nSeconds);
    bool OpenAndPlay(int nIndex, OpenInfo* pInfo);
    bool PlayOrPause();
    bool Play();
    bool PlayByWndIndex(int nIndex);
    bool Pause();
    bool SyncStop();
    bool StopByWndIndex(int nIndex);
    bool Close();
    bool GoToStart();
    bool GoToEnd();
    bool StopByPort(int nPort);
    int GetSpeedLevel();
    bool SetSpeedLevel(int nLevel);
    bool CloseByFilePath(QString strFilePath);
    bool CheckKeyFramePos(int nValue, int nType, int nReserved);
    bool CheckNextKeyFramePos(int nValue, int nType, int nReserved);
    bool BackPlay(bool bBack);
    bool IsBackPlay();
    bool GetFileInfo(PlayWndFileInfo* pInfo);
    bool SetVolume(int nIndex, bool bSound, int nVolume, bool bShowText);
    bool PartZoom(bool bOn);
    bool IsPartZoom();
    bool PartZoomScale(bool bIn);
    bool SetVIEModuConfig(int nFlags, bool bEnable);
    bool SetVIEParaConfig(MOVIXA_VIE_PARA_CONFIG* pConfig);
    bool GetVIEParaConfig(MOVIXA_VIE_PARA_CONFIG* pConfig);
    bool SetImageScaleMode(int nIndex, int nMode);
    bool GetImageScaleMode(int nIndex, int* pnMode);
    bool GetScaledPictureSize(int nIndex, int* pnWidth, int* pnHeight);
    bool SetPlayWndPrecentMode(int nIndex, int nMode);
    int GetPlayWndPrecentMode(int nIndex, int* pnMode);
    bool IsFileRefCreated();
    bool SetRepeatA(unsigned int nFrame);
    bool SetRepeatB(unsigned int nFrame);
    bool GetRepeatA(bool* pbSet, unsigned int* pnFrame);
    bool GetRepeatB(bool* pbSet, unsigned int* pnFrame);
    bool CancelRepeatAB();

    // ---- synchronised playback ----
    bool SyncPlay();
    bool IsSyncPlay() override;
    bool SetSyncPlay(bool bOn);
    bool GetSyncPlayPrecent(double* pdPrecent, MOVIXA_SYSTEM_TIME* pTime);
    bool SetSyncPlayPrecent(double dPrecent);
    bool GetSyncPlayInfo(std::vector<SyncPlayItem>& vecOut, FILE_INFO_SYNC* pBegin, FILE_INFO_SYNC* pEnd);
    // The picture a member shows for a fraction of its own recording: never past its last one.
    static bool FrameAtFraction(unsigned int nTotalFrames, double dPrecent, unsigned int* pnFrame);

signals:
    void Sig_FileEnd(int nPlayWndIndex);
    void Sig_ChangeSelWnd(int nPlayWndIndex);
    void Sig_UpdateCtrlStatus();
    void Sig_FileRefCreated(int nPlayWndIndex);
    void Sig_MousePressEvent(QMouseEvent* ev);
    void Sig_MouseMoveEvent(QMouseEvent* ev);
    void Sig_KeyPressEvent(QKeyEvent* ev);
    void Sig_DbClickPlayWnd(int nPlayWndIndex);
    void Sig_TopLevelChanged();
    void Sig_UpdateThumbnail(QString strFilePath, QImage* pimgThumbnail, Item_FileInfo* pFileInfo);
    void Sig_OpenFiles();
    void Sig_OpenFolder();
    void Sig_OpenURL();
    void Sig_NetStreamStartSound(int nWndIndex);
    void Sig_Update();

public slots:
    bool On_ChangeSelWnd(int nIndex);
    bool On_DbClickPlayWnd(int nIndex);
    bool On_FileEnd(int nIndex);
    bool On_MousePressEvent(QMouseEvent* ev);
    bool On_MouseMoveEvent(QMouseEvent* ev);
    bool On_ConCapPicFail(int nIndex);
    // Passes a window's stream picture on; with nobody taking it any more it is freed here.
    void On_UpdateThumbnail(QString strFilePath, QImage* pimgThumbnail, Item_FileInfo* pFileInfo);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CPlayWnd* SelWnd();
    CPlayWnd* WndByIndex(int nIndex);
    static bool IsActiveState(int nState);
    void ShowNoSyncTimeMessage();
    bool CollectSyncFiles(std::vector<QString>* pvecPaths);
    void JoinSyncMembers(const std::vector<FILE_INFO_SYNC>& vecInfos);
    bool SyncScale(MOVIXA_SYSTEM_TIME* pStart, MOVIXA_SYSTEM_TIME* pEnd);
    void LocateSyncMember(const SyncPlayItem& item, MOVIXA_SYSTEM_TIME* pTime);

    // Every window holds its address; UnInit stops and joins it before the windows go.
    CConCapThread m_ConCapThread;
    StartPageWnd* m_pStartPageWnd = nullptr;
    FILE_INFO_SYNC m_stSyncBegin{{1998, 1, 1, 0, 0, 0, 0}, {1998, 1, 1, 0, 0, 0, 0}};
    FILE_INFO_SYNC m_stSyncEnd{{1998, 1, 1, 0, 0, 0, 0}, {1998, 1, 1, 0, 0, 0, 0}};
    std::vector<SyncPlayItem> m_vecSyncPlayItem;
    bool m_bSyncRunning[kMaxPlayWnd] = {};
    CPlayWnd* m_pPlayWnd[kMaxPlayWnd] = {};
    int m_nPlayWndNum = 1;
    int m_nSelWndIndex = 0;
    bool m_bSingleWndMode = false;
    bool m_bSyncPlay = false;
    QObject* m_pMainDlg = nullptr;
    std::function<QString()> m_fnVolumeUpHotKeyText;
    QGridLayout* m_pGridLayout = nullptr;
};
