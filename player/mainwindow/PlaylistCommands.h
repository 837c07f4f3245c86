// The main window's playlist commands, as functions of what they need, so that its slots stay
// one line each. fnCloseByPath closes every play window that shows a path (the play area's
// CloseByFilePath) and returns its result.
#pragma once

#include "PlayerConfigRecords.h"

#include <QString>

#include <functional>
#include <vector>

class CPlaylist;
class QWidget;

class CPlaylistCommands
{
public:
    using CloseFn = std::function<bool(const QString&)>;

    // Ends synchronised playback first when one of the c_nWndCount windows (fnWndPath) shows
    // exactly this path, then closes it everywhere.
    static bool CloseByFilePath(const QString& strFilePath, bool bSyncPlay, const std::function<QString(int)>& fnWndPath,
                                const std::function<void()>& fnEndSyncPlay, const CloseFn& fnCloseByPath);
    // Closes and removes the selected entries.
    static bool DelSelFiles(CPlaylist* pPlaylist, const CloseFn& fnCloseByPath);
    // Asks with OK and Cancel (the box on pParent); false when empty or not confirmed.
    static bool ClearPlaylist(CPlaylist* pPlaylist, QWidget* pParent, const CloseFn& fnCloseByPath);
    // Removes the entries the worker found failed and local files that no longer exist; entries
    // not analysed yet and network addresses stay.
    static bool ClearInvalidFiles(CPlaylist* pPlaylist);
    // Shows the one selected local file in the file manager; false for a network address.
    static bool OpenCurFileFolder(CPlaylist* pPlaylist);

    // The saved playlist (PlayerConfig.xml through PlayerCfgHelper). At exit the main window
    // appends one ProgressRecord per playing or paused window, then AppendEntries; at start
    // RestoreEntries adds them back (a path saved twice stands once), stopping at a full list.
    static bool ProgressRecord(CPlaylist* pPlaylist, const QString& strWndPath, int nPlayedSeconds,
                               PlaylistItemCfg* pRecord);
    static bool AppendEntries(CPlaylist* pPlaylist, std::vector<PlaylistItemCfg>* pVec);
    static bool RestoreEntries(CPlaylist* pPlaylist, const std::vector<PlaylistItemCfg>& vec);

    static constexpr int c_nWndCount = 16;
};
