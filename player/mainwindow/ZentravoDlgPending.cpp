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
    UpdateSyncPlayRulers();
    return NotReady("On_ChangeSelectWnd", "its commands over the play area");
}

bool CZentravoDlg::On_FileRefCreated(int)
{
    return NotReady("On_FileRefCreated", "its commands over the play area");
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

bool CZentravoDlg::On_RightMenuSnipvelClick()
{
    return NotReady("On_RightMenuSnipvelClick", "its commands over the play area");
}

bool CZentravoDlg::On_RightMenuFileConvertClick()
{
    return NotReady("On_RightMenuFileConvertClick", "its commands over the play area");
}

bool CZentravoDlg::On_RightMenuJointraClick()
{
    return NotReady("On_RightMenuJointraClick", "its commands over the play area");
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



// Waiting for the layout pop-up.
bool CZentravoDlg::On_ShowSelectMultiWndsDlg()
{
    return NotReady("On_ShowSelectMultiWndsDlg", "the layout pop-up");
}


// Waiting for the tools pop-up.
bool CZentravoDlg::On_ShowToolsDlg()
{
    return NotReady("On_ShowToolsDlg", "the tools pop-up");
}


// Waiting for the tool launcher.
bool CZentravoDlg::On_ShowUserManual()
{
    return NotReady("On_ShowUserManual", "the tool launcher");
}

bool CZentravoDlg::On_ShowSnipvelDlg(bool)
{
    return NotReady("On_ShowSnipvelDlg", "the tool launcher");
}

bool CZentravoDlg::On_ShowFileConvertDlg(bool)
{
    return NotReady("On_ShowFileConvertDlg", "the tool launcher");
}

bool CZentravoDlg::On_ShowJointraDlg(bool)
{
    return NotReady("On_ShowJointraDlg", "the tool launcher");
}


// Waiting for the drop overlay.
bool CZentravoDlg::On_ShowAutoExpandWnd(int, bool)
{
    return NotReady("On_ShowAutoExpandWnd", "the drop overlay");
}


// Waiting for the keyboard handling.
bool CZentravoDlg::On_KeyPressEvent(QKeyEvent*)
{
    return NotReady("On_KeyPressEvent", "the keyboard handling");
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

// Every key goes to the hot-key handling; the dialog's own Escape (which would close the window)
// is never reached.
void CZentravoDlg::keyPressEvent(QKeyEvent* event)
{
    On_KeyPressEvent(event);
}

// Drops are taken by the drop overlay, which this window does not build yet.
void CZentravoDlg::dragEnterEvent(QDragEnterEvent* event)
{
    QDialog::dragEnterEvent(event);
}

void CZentravoDlg::dragMoveEvent(QDragMoveEvent* event)
{
    QDialog::dragMoveEvent(event);
}

void CZentravoDlg::dragLeaveEvent(QDragLeaveEvent* event)
{
    QDialog::dragLeaveEvent(event);
}

void CZentravoDlg::dropEvent(QDropEvent* event)
{
    QDialog::dropEvent(event);
}
