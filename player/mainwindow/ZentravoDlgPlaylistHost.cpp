// The playlist in its place in the left column, fed by the play area's thumbnails; a double
// click opens its entry in the selected window.
#include "ZentravoDlg.h"

#include "DlgShow.h"
#include "Playlist.h"

#include <QVBoxLayout>

#include <new>

bool CZentravoDlg::SetupPlaylist()
{
    if (m_pPlaylist)
        return true;
    if (!m_pPlaylistPlace)
        return false;
    m_pPlaylist = new (std::nothrow) CPlaylist(m_pPlaylistPlace);
    if (!m_pPlaylist)
        return false;
    // The list keeps its own object name: its sheet is written for it.
    QVBoxLayout* pLayout = new QVBoxLayout(m_pPlaylistPlace);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pPlaylist);
    connect(m_pPlaylist, &CPlaylist::Sig_OpenFileInSelectedWnd, this, &CZentravoDlg::On_OpenFileInSelWnd);
    ConnectPlaylistCmds();
    if (m_pDlgShow)
        m_pPlaylist->ConnectThumbnailSource(m_pDlgShow);
    return true;
}
