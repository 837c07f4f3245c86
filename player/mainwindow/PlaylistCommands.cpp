/*
 * Removes rows on command, shows a file in its folder, and carries rows to and from saved
 * PlaylistItemCfg records. The functions work on the list and callbacks passed in and keep nothing
 * between calls. DelSelFiles and ClearPlaylist run the close callback for the paths first and
 * delete the rows afterwards, while the paths can still be read. Saving goes from row through
 * OpenInfo to record, and RestoreEntries goes the other way through AddFile and AddURL, so the
 * list's own checks apply.
 */
#include "PlaylistCommands.h"

#include "FolderView.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "Playlist.h"

#include <QFile>

bool CPlaylistCommands::CloseByFilePath(const QString& strFilePath, bool bSyncPlay,
                                        const std::function<QString(int)>& fnWndPath,
                                        const std::function<void()>& fnEndSyncPlay, const CloseFn& fnCloseByPath)
{
    if (!fnCloseByPath) {
        return false;
    }
    // Synchronous play ends only if one of its windows shows this file, and before the file is
    // closed. Without either callback this step is skipped and the close still happens.
    if (bSyncPlay && fnWndPath && fnEndSyncPlay) {
        for (int i = 0; i < c_nWndCount; ++i) {
            if (fnWndPath(i) == strFilePath) {
                fnEndSyncPlay();
                // Ending it once is enough, even if a second window shows the same path.
                break;
            }
        }
    }
    return fnCloseByPath(strFilePath);
}

bool CPlaylistCommands::DelSelFiles(CPlaylist* pPlaylist, const CloseFn& fnCloseByPath)
{
    if (pPlaylist == nullptr || !fnCloseByPath) {
        return false;
    }
    // A copy of the selection, so it stays the same while the callbacks run and until DelFiles has
    // used it.
    const QList<QListWidgetItem*> listSelected = pPlaylist->selectedItems();
    for (QListWidgetItem* pItem : listSelected) {
        OpenInfo info;
        if (pPlaylist->GetOpenInfoByItem(pItem, &info)) {
            fnCloseByPath(info.strFilePath);
        }
    }
    // An empty selection deletes nothing and still returns true.
    pPlaylist->DelFiles(listSelected);
    return true;
}

bool CPlaylistCommands::ClearPlaylist(CPlaylist* pPlaylist, QWidget* pParent, const CloseFn& fnCloseByPath)
{
    // An empty list returns false without asking the user.
    if (pPlaylist == nullptr || !fnCloseByPath || pPlaylist->count() == 0) {
        return false;
    }
    QString strTitle, strText;
    CLanguageParser::FindString("IDS_Global_Information", strTitle, QStringLiteral("Information"));
    CLanguageParser::FindString("IDS_MainWnd_ConfirmClearPlaylist", strText,
                                QStringLiteral("List of files will be cleared, please confirm whether this operation?"));
    // 0 is taken as a refusal; nothing has been closed or removed at this point.
    if (CustomMessageBox::MsgBox(pParent, strTitle, strText, MSGBOX_TYPE_OK_CANCEL) == 0) {
        return false;
    }
    for (int i = 0; i < pPlaylist->count(); ++i) {
        OpenInfo info;
        if (pPlaylist->GetOpenInfoByIndex(i, &info)) {
            fnCloseByPath(info.strFilePath);
        }
    }
    pPlaylist->ClearAllFiles();
    return true;
}

bool CPlaylistCommands::ClearInvalidFiles(CPlaylist* pPlaylist)
{
    if (pPlaylist == nullptr) {
        return false;
    }
    // Rows are collected first and deleted after the loop. If rows 1 and 2 were both invalid,
    // deleting row 1 at once would move the other to 1 while the loop went on to 2, and it would
    // be missed.
    QList<QListWidgetItem*> listInvalid;
    for (int i = 0; i < pPlaylist->count(); ++i) {
        CPlaylistItem* pWidget = pPlaylist->ItemWidget(pPlaylist->item(i));
        Item_FileInfo st;
        // Media type 0 also means "not analysed yet": an entry the worker has not seen stays.
        if (pWidget == nullptr || !pWidget->GetFileInfo(&st) || st.nMediaType == MEDIA_TYPE_URL ||
            !st.bFileInfoReady) {
            continue;
        }
        // Either reason is enough: the last open or analysis was marked as failed, or the file is
        // gone from the disk.
        if (st.bFailed || !QFile::exists(st.strFilePath)) {
            listInvalid << pPlaylist->item(i);
        }
    }
    if (!listInvalid.isEmpty()) {
        pPlaylist->DelFiles(listInvalid);
    }
    return true;
}

bool CPlaylistCommands::OpenCurFileFolder(CPlaylist* pPlaylist)
{
    if (pPlaylist == nullptr) {
        return false;
    }
    const QList<QListWidgetItem*> listSelected = pPlaylist->selectedItems();
    OpenInfo info;
    // Exactly one row must be selected; none or several give false, as does a network address,
    // which has no folder.
    if (listSelected.size() != 1 || !pPlaylist->GetOpenInfoByItem(listSelected.first(), &info)) {
        return false;
    }
    if (info.nMediaType == MEDIA_TYPE_URL) {
        return false;
    }
    return CFolderView::ShowItem(info.strFilePath);
}

namespace {

// Leaves nFilePlayProgress alone, so ProgressRecord can set it beforehand and AppendEntries keeps
// the record's default.
void FillRecord(const OpenInfo& info, PlaylistItemCfg* pRecord)
{
    pRecord->nMediaType = info.nMediaType;
    pRecord->strFilePath = info.strFilePath;
    pRecord->bIsEncrypt = info.bIsEncrypt;
    pRecord->strDecryptKey = info.strDecryptKey;
    pRecord->nTransmitMode = info.nTransmitMode;
    pRecord->nPort = info.nPort;
}

} // namespace

bool CPlaylistCommands::ProgressRecord(CPlaylist* pPlaylist, const QString& strWndPath, int nPlayedSeconds,
                                       PlaylistItemCfg* pRecord)
{
    if (pPlaylist == nullptr || pRecord == nullptr) {
        return false;
    }
    *pRecord = PlaylistItemCfg();
    pRecord->strFilePath = strWndPath;
    // A window without a file is a valid case: the record stays empty and the result is true.
    if (strWndPath.isEmpty()) {
        return true;
    }
    pRecord->nFilePlayProgress = nPlayedSeconds;
    OpenInfo info;
    // For a path no longer listed the index is -1 and the call fails; the record then holds just
    // the path and the progress.
    if (pPlaylist->GetOpenInfoByIndex(pPlaylist->GetIndexByFilePath(strWndPath), &info)) {
        FillRecord(info, pRecord);
    }
    return true;
}

// Adds to the end of pVec without clearing it, so records placed there earlier stay in front.
bool CPlaylistCommands::AppendEntries(CPlaylist* pPlaylist, std::vector<PlaylistItemCfg>* pVec)
{
    if (pPlaylist == nullptr || pVec == nullptr) {
        return false;
    }
    for (int i = 0; i < pPlaylist->count(); ++i) {
        OpenInfo info;
        if (pPlaylist->GetOpenInfoByIndex(i, &info) && !info.strFilePath.isEmpty()) {
            PlaylistItemCfg record;
            FillRecord(info, &record);
            pVec->push_back(record);
        }
    }
    return true;
}

bool CPlaylistCommands::RestoreEntries(CPlaylist* pPlaylist, const std::vector<PlaylistItemCfg>& vec)
{
    if (pPlaylist == nullptr) {
        return false;
    }
    for (const PlaylistItemCfg& record : vec) {
        // Once the list is full, AddFile and AddURL would refuse the rest, so the loop ends.
        if (pPlaylist->count() >= CPlaylist::c_nMaxItems) {
            break;
        }
        OpenInfo info;
        info.nMediaType = record.nMediaType;
        info.strFilePath = record.strFilePath;
        // The type picks the way in, as AddURL takes only MEDIA_TYPE_URL and AddFile everything
        // else. Both results are ignored: a refused or repeated record does not stop the ones
        // after it.
        if (record.nMediaType == MEDIA_TYPE_URL) {
            info.nTransmitMode = record.nTransmitMode;
            info.nPort = record.nPort;
            pPlaylist->AddURL(&info);
        } else {
            info.strDecryptKey = record.strDecryptKey;
            info.bIsEncrypt = record.bIsEncrypt;
            pPlaylist->AddFile(&info);
        }
    }
    return true;
}
