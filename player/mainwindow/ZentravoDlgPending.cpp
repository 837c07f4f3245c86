// The commands whose work is not built yet (the commands over the play area, the playlist, the
// dialogs, the pop-ups, full screen): each refuses, and says what it waits for, so that every
// button, action and signal already reaches the slot it will keep.
#include "ZentravoDlg.h"

#include <QDebug>

bool CZentravoDlg::NotReady(const char* pszSlot, const char* pszNeeds) const
{
    qDebug().noquote() << QStringLiteral("CZentravoDlg::%1() needs %2").arg(QLatin1String(pszSlot), QLatin1String(pszNeeds));
    return false;
}

// Waiting for their commands over the play area.
bool CZentravoDlg::On_PartZoom()
{
    return NotReady("On_PartZoom", "its commands over the play area");
}

bool CZentravoDlg::On_CapPic()
{
    return NotReady("On_CapPic", "its commands over the play area");
}

bool CZentravoDlg::On_ConCapPic()
{
    return NotReady("On_ConCapPic", "its commands over the play area");
}

bool CZentravoDlg::On_FullScreen()
{
    return NotReady("On_FullScreen", "its commands over the play area");
}

bool CZentravoDlg::On_PlayOrPause()
{
    return NotReady("On_PlayOrPause", "its commands over the play area");
}

bool CZentravoDlg::On_Stop()
{
    return NotReady("On_Stop", "its commands over the play area");
}

bool CZentravoDlg::On_ReversePlay()
{
    return NotReady("On_ReversePlay", "its commands over the play area");
}

bool CZentravoDlg::On_SyncPlay()
{
    return NotReady("On_SyncPlay", "its commands over the play area");
}

bool CZentravoDlg::On_Fast()
{
    return NotReady("On_Fast", "its commands over the play area");
}

bool CZentravoDlg::On_Slow()
{
    return NotReady("On_Slow", "its commands over the play area");
}

bool CZentravoDlg::On_RestoreCommonSpeed()
{
    return NotReady("On_RestoreCommonSpeed", "its commands over the play area");
}

bool CZentravoDlg::On_FrameForward()
{
    return NotReady("On_FrameForward", "its commands over the play area");
}

bool CZentravoDlg::On_FrameBackward()
{
    return NotReady("On_FrameBackward", "its commands over the play area");
}

bool CZentravoDlg::On_GoToBegin()
{
    return NotReady("On_GoToBegin", "its commands over the play area");
}

bool CZentravoDlg::On_GoToEnd()
{
    return NotReady("On_GoToEnd", "its commands over the play area");
}

bool CZentravoDlg::On_Mute()
{
    return NotReady("On_Mute", "its commands over the play area");
}

bool CZentravoDlg::On_FilePlayEnd(int)
{
    return NotReady("On_FilePlayEnd", "its commands over the play area");
}

bool CZentravoDlg::On_NetStreamStartSound(int)
{
    return NotReady("On_NetStreamStartSound", "its commands over the play area");
}

bool CZentravoDlg::On_PlayerTimer()
{
    return NotReady("On_PlayerTimer", "its commands over the play area");
}

bool CZentravoDlg::On_SetPlayProgress(int)
{
    return NotReady("On_SetPlayProgress", "its commands over the play area");
}

bool CZentravoDlg::On_ChangeRepeatPointValue(bool, unsigned int)
{
    return NotReady("On_ChangeRepeatPointValue", "its commands over the play area");
}

bool CZentravoDlg::On_ABRepeat()
{
    return NotReady("On_ABRepeat", "its commands over the play area");
}

bool CZentravoDlg::On_SwitchPlayWndPrecentMode(QAction*)
{
    return NotReady("On_SwitchPlayWndPrecentMode", "its commands over the play area");
}

bool CZentravoDlg::On_SwitchImageScaleMode(QAction*)
{
    return NotReady("On_SwitchImageScaleMode", "its commands over the play area");
}

bool CZentravoDlg::On_SwitchLayoutMode(QAction*)
{
    return NotReady("On_SwitchLayoutMode", "its commands over the play area");
}

bool CZentravoDlg::On_ChangePlayWndNum(int)
{
    return NotReady("On_ChangePlayWndNum", "its commands over the play area");
}

bool CZentravoDlg::On_ChangeSelectWnd(int)
{
    return NotReady("On_ChangeSelectWnd", "its commands over the play area");
}

bool CZentravoDlg::On_FileRefCreated(int)
{
    return NotReady("On_FileRefCreated", "its commands over the play area");
}

bool CZentravoDlg::On_ShowFileInfoDlg()
{
    return NotReady("On_ShowFileInfoDlg", "its commands over the play area");
}

bool CZentravoDlg::On_OpenFileInSelWnd(OpenInfo*)
{
    return NotReady("On_OpenFileInSelWnd", "its commands over the play area");
}

bool CZentravoDlg::On_ShowTimeStampLocateDlg()
{
    return NotReady("On_ShowTimeStampLocateDlg", "its commands over the play area");
}

bool CZentravoDlg::On_ShowFrameLocateDlg()
{
    return NotReady("On_ShowFrameLocateDlg", "its commands over the play area");
}

bool CZentravoDlg::On_ShowGlobalTimeLocateDlg()
{
    return NotReady("On_ShowGlobalTimeLocateDlg", "its commands over the play area");
}

bool CZentravoDlg::On_PlayLocate(int, int)
{
    return NotReady("On_PlayLocate", "its commands over the play area");
}

bool CZentravoDlg::On_PlayLocateByGlobalTime(MOVIXA_SYSTEM_TIME*)
{
    return NotReady("On_PlayLocateByGlobalTime", "its commands over the play area");
}

bool CZentravoDlg::On_ShowColorAdjustDlg()
{
    return NotReady("On_ShowColorAdjustDlg", "its commands over the play area");
}

bool CZentravoDlg::On_AdjustSelWndColor(int, int, int, int)
{
    return NotReady("On_AdjustSelWndColor", "its commands over the play area");
}

bool CZentravoDlg::On_ShowIVSInfo(QAction*)
{
    return NotReady("On_ShowIVSInfo", "its commands over the play area");
}

bool CZentravoDlg::On_SwitchThrowFrame(QAction*)
{
    return NotReady("On_SwitchThrowFrame", "its commands over the play area");
}

bool CZentravoDlg::On_SwitchMotionFlow(QAction*)
{
    return NotReady("On_SwitchMotionFlow", "its commands over the play area");
}

bool CZentravoDlg::On_SwitchImgRotate(QAction*)
{
    return NotReady("On_SwitchImgRotate", "its commands over the play area");
}

bool CZentravoDlg::On_DbClickPlayWnd(int)
{
    return NotReady("On_DbClickPlayWnd", "its commands over the play area");
}

bool CZentravoDlg::SetRepeatPointA(unsigned int)
{
    return NotReady("SetRepeatPointA", "its commands over the play area");
}

bool CZentravoDlg::SetRepeatPointB(unsigned int)
{
    return NotReady("SetRepeatPointB", "its commands over the play area");
}


// Waiting for the playlist.
bool CZentravoDlg::On_AddFiles()
{
    return NotReady("On_AddFiles", "the playlist");
}

bool CZentravoDlg::On_OpenFiles()
{
    return NotReady("On_OpenFiles", "the playlist");
}

bool CZentravoDlg::On_OpenFolder()
{
    return NotReady("On_OpenFolder", "the playlist");
}

bool CZentravoDlg::On_OpenURL()
{
    return NotReady("On_OpenURL", "the playlist");
}

bool CZentravoDlg::On_ShowInputKeyDlg()
{
    return NotReady("On_ShowInputKeyDlg", "the playlist");
}

bool CZentravoDlg::On_DelSelFiles()
{
    return NotReady("On_DelSelFiles", "the playlist");
}

bool CZentravoDlg::On_ClearPlaylist()
{
    return NotReady("On_ClearPlaylist", "the playlist");
}

bool CZentravoDlg::On_ClearInvalidFiles()
{
    return NotReady("On_ClearInvalidFiles", "the playlist");
}

bool CZentravoDlg::On_OpenCurFileFolder()
{
    return NotReady("On_OpenCurFileFolder", "the playlist");
}

bool CZentravoDlg::On_CloseByFilePath(QString)
{
    return NotReady("On_CloseByFilePath", "the playlist");
}

bool CZentravoDlg::On_ShowPlaylistRightMenu(QPoint)
{
    return NotReady("On_ShowPlaylistRightMenu", "the playlist");
}

bool CZentravoDlg::On_ShowPlaylistDelMenu()
{
    return NotReady("On_ShowPlaylistDelMenu", "the playlist");
}

bool CZentravoDlg::AddFilesAndOpen(const QStringList&)
{
    return NotReady("AddFilesAndOpen", "the playlist");
}


// Waiting for the playlist's search bar.
bool CZentravoDlg::On_ShowSearchBar()
{
    return NotReady("On_ShowSearchBar", "the playlist's search bar");
}


// Waiting for the settings dialog's opener.
bool CZentravoDlg::On_ShowPlaySettingDlg()
{
    return NotReady("On_ShowPlaySettingDlg", "the settings dialog's opener");
}


// Waiting for the about dialog's opener.
bool CZentravoDlg::On_ShowAboutDlg()
{
    return NotReady("On_ShowAboutDlg", "the about dialog's opener");
}


// Waiting for the watermark dialog's opener.
bool CZentravoDlg::On_ShowWatermarkDlg()
{
    return NotReady("On_ShowWatermarkDlg", "the watermark dialog's opener");
}


// Waiting for the decryption-key dialog.
bool CZentravoDlg::GetDecryptKeys(QMap<QString, QString>&)
{
    return NotReady("GetDecryptKeys", "the decryption-key dialog");
}


// Waiting for full-screen mode.
bool CZentravoDlg::On_FullScreenMouseDetectTimer()
{
    return NotReady("On_FullScreenMouseDetectTimer", "full-screen mode");
}

bool CZentravoDlg::On_FullScreenHideTimer()
{
    return NotReady("On_FullScreenHideTimer", "full-screen mode");
}

bool CZentravoDlg::InitFullScreenAnimations()
{
    return NotReady("InitFullScreenAnimations", "full-screen mode");
}

bool CZentravoDlg::ShowStatusBar(bool)
{
    return NotReady("ShowStatusBar", "full-screen mode");
}

bool CZentravoDlg::ShowCtrlBar(bool)
{
    return NotReady("ShowCtrlBar", "full-screen mode");
}

bool CZentravoDlg::ShowSyncPlayProgressFullScreenBar(bool)
{
    return NotReady("ShowSyncPlayProgressFullScreenBar", "full-screen mode");
}

bool CZentravoDlg::On_SliderSetVolume(int nVolume)
{
    if (nVolume < 0 || nVolume > 100)
        return false;
    return NotReady("On_SliderSetVolume", "its commands over the play area");
}

// A fraction outside 0..1, NaN included, never reaches a seek.
bool CZentravoDlg::On_SyncPlayLocate(double dFraction, MOVIXA_SYSTEM_TIME* pstTime)
{
    if (!pstTime || !(dFraction >= 0.0 && dFraction <= 1.0))
        return false;
    return NotReady("On_SyncPlayLocate", "its commands over the play area");
}

bool CZentravoDlg::ShowSyncPlayProgress(bool /*bShow*/)
{
    if (!m_pCtrlBarContainer)
        return false;
    return NotReady("ShowSyncPlayProgress", "the synchronised-playback dialogs");
}

// The settings come back only from a settings dialog that exists.
bool CZentravoDlg::On_ApplyPlayerSetting()
{
    return m_pPlayerSetDlg != nullptr && NotReady("On_ApplyPlayerSetting", "the settings dialog's opener");
}

// Nothing to fill while no watermark dialog is shown.
bool CZentravoDlg::On_WatermarkTimer()
{
    return true;
}

// The marks follow the selected window's repeat points; they come with the repeat commands.
bool CZentravoDlg::UpdateRepeatPointMarks()
{
    return false;
}
