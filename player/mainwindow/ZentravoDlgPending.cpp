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
