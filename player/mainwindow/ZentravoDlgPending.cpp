// The commands whose work is not built yet (the commands over the play area, the playlist's
// search bar): each refuses, and says what it waits for, so that every
// button, action and signal already reaches the slot it will keep.
#include "ZentravoDlg.h"

#include <QDebug>

bool CZentravoDlg::NotReady(const char* pszSlot, const char* pszNeeds) const
{
    qDebug().noquote() << QStringLiteral("CZentravoDlg::%1() needs %2").arg(QLatin1String(pszSlot), QLatin1String(pszNeeds));
    return false;
}

// Waiting for their commands over the play area.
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

// Waiting for the playlist's search bar.
bool CZentravoDlg::On_ShowSearchBar()
{
    return NotReady("On_ShowSearchBar", "the playlist's search bar");
}
