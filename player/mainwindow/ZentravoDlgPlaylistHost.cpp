// The playlist of the left column, fed by the play area's thumbnails; a double
// click opens its entry in the selected window.
#include "ZentravoDlg.h"

#include "DlgShow.h"
#include "Playlist.h"

bool CZentravoDlg::SetupPlaylist()
{
    if (!m_pPlaylist)
        return false;
    connect(m_pPlaylist, &CPlaylist::Sig_OpenFileInSelectedWnd, this, &CZentravoDlg::On_OpenFileInSelWnd);
    ConnectPlaylistCmds();
    if (m_pDlgShow)
        m_pPlaylist->ConnectThumbnailSource(m_pDlgShow);
    return true;
}
