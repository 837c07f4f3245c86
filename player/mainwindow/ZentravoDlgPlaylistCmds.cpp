// The playlist's commands in the main window: every entry removed from the list first closes
// the play windows that show it.
#include "ZentravoDlg.h"

#include "DlgShow.h"
#include "Playlist.h"
#include "PlaylistCommands.h"
#include "SkinButton.h"

#include <QAction>
#include <QMenu>

CPlaylistCommands::CloseFn CZentravoDlg::PlaylistCloseFn()
{
    return [this](const QString& strPath) { return m_pDlgShow && m_pDlgShow->CloseByFilePath(strPath); };
}

bool CZentravoDlg::On_CloseByFilePath(QString strFilePath)
{
    if (!m_pDlgShow)
        return false;
    return CPlaylistCommands::CloseByFilePath(
        strFilePath, IsSyncPlay(), [this](int i) { return m_pDlgShow->GetFilePathByWndIndex(i); },
        [this] { On_SyncPlay(); }, PlaylistCloseFn());
}

bool CZentravoDlg::On_DelSelFiles()
{
    return CPlaylistCommands::DelSelFiles(m_pPlaylist, PlaylistCloseFn()) && On_UpdateCtrlsState();
}

bool CZentravoDlg::On_ClearPlaylist()
{
    return CPlaylistCommands::ClearPlaylist(m_pPlaylist, this, PlaylistCloseFn()) && On_UpdateCtrlsState();
}

bool CZentravoDlg::On_ClearInvalidFiles()
{
    return CPlaylistCommands::ClearInvalidFiles(m_pPlaylist);
}

bool CZentravoDlg::On_OpenCurFileFolder()
{
    return CPlaylistCommands::OpenCurFileFolder(m_pPlaylist);
}

// The playlist's own requests to close a file, once, when it is placed.
bool CZentravoDlg::ConnectPlaylistCmds()
{
    if (!m_pPlaylist)
        return false;
    const bool bClose = connect(m_pPlaylist, &CPlaylist::Sig_CloseFile, this, &CZentravoDlg::On_CloseByFilePath);
    const bool bMenu = connect(m_pPlaylist, &CPlaylist::Sig_ListRButtonDown, this,
                               &CZentravoDlg::On_ShowPlaylistRightMenu);
    return bClose && bMenu;
}

// The entry menu offers what fits the selection: folder and play for one local file, delete for
// any, the key for an encrypted one.
bool CZentravoDlg::On_ShowPlaylistRightMenu(QPoint ptMouseGlobalPos)
{
    if (!m_pMenuPlaylist || !m_pPlaylist)
        return false;
    const QList<QListWidgetItem*> listSel = m_pPlaylist->selectedItems();
    bool bOneLocal = false;
    if (listSel.size() == 1) {
        OpenInfo info;
        bOneLocal = m_pPlaylist->GetOpenInfoByItem(listSel.first(), &info) && info.nMediaType != MEDIA_TYPE_URL;
    }
    bool bEncrypted = false;
    for (QListWidgetItem* pItem : listSel) {
        OpenInfo info;
        if (m_pPlaylist->GetOpenInfoByItem(pItem, &info) && info.bIsEncrypt) {
            bEncrypted = true;
            break;
        }
    }
    if (m_pActionOpenCurFileFolder)
        m_pActionOpenCurFileFolder->setVisible(bOneLocal);
    if (m_pActionPlayOrPause)
        m_pActionPlayOrPause->setVisible(bOneLocal);
    if (m_pActionDelSelFiles)
        m_pActionDelSelFiles->setVisible(!listSel.isEmpty());
    if (m_pActionInputKey)
        m_pActionInputKey->setVisible(bEncrypted);
    m_pMenuPlaylist->popup(ptMouseGlobalPos);
    return true;
}

bool CZentravoDlg::On_ShowPlaylistDelMenu()
{
    if (!m_pBtnListDelete || !m_pMenuPlaylistDel)
        return false;
    if (m_pActionDelSelFiles)
        m_pActionDelSelFiles->setVisible(m_pPlaylist && !m_pPlaylist->selectedItems().isEmpty());
    m_pMenuPlaylistDel->popup(m_pBtnListDelete->mapToGlobal(QPoint(0, m_pBtnListDelete->height())));
    return true;
}

// At exit the saved list is rebuilt: where each playing or paused window stood, then every entry.
bool CZentravoDlg::SavePlaylistEntries()
{
    if (!m_pPlaylist || !m_pDlgShow)
        return false;
    std::vector<PlaylistItemCfg> vec;
    for (int i = 0; i < CPlaylistCommands::c_nWndCount; ++i) {
        const int nState = m_pDlgShow->GetPlayStateByWndIndex(i);
        if (nState != PLAY_STATE_PLAYING && nState != PLAY_STATE_PAUSED)
            continue;
        PlaylistItemCfg record;
        if (CPlaylistCommands::ProgressRecord(m_pPlaylist, m_pDlgShow->GetFilePathByWndIndex(i),
                                              int(m_pDlgShow->GetPlayedTimeByWndIndex(i)), &record))
            vec.push_back(record);
    }
    CPlaylistCommands::AppendEntries(m_pPlaylist, &vec);
    m_stPlayerConfig.vecPlaylistFiles = vec;
    return true;
}
