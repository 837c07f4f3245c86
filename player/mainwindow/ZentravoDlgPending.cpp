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
bool CZentravoDlg::On_FullScreen()
{
    return NotReady("On_FullScreen", "its commands over the play area");
}

bool CZentravoDlg::On_SwitchPlayWndPrecentMode(QAction*)
{
    return NotReady("On_SwitchPlayWndPrecentMode", "its commands over the play area");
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


// Waiting for the playlist's search bar.
bool CZentravoDlg::On_ShowSearchBar()
{
    return NotReady("On_ShowSearchBar", "the playlist's search bar");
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

