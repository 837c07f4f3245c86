// Opening media: files, folders and addresses go into the playlist and open through one gate,
// OpenFileInWnd, which also asks the key of an encrypted file and resumes a saved position.
#include "ZentravoDlg.h"

#include "DlgShow.h"
#include "GetDecryptKeyDlg.h"
#include "InputURLDlg.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "PlayHelper.h"
#include "Playlist.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QTimer>

namespace {

// Local paths from the file and folder choosers run through AddFilesAndOpen, which stores each in
// the playlist, reads the entry back and opens it in the window with the same position in the
// list. An address skips that path and goes from its dialog straight to the playlist and
// OpenFileInWnd. OpenChosenInWnd wraps the opening step to report failures, and it relies on
// m_bKeyCancelled, which AskKeyIfEncrypted sets. Inside OpenFileInWnd the order matters: the key
// comes first, then the old file's progress, the open itself, and last the sound, overlays and
// saved position that need an open file.
QString LangText(const char* pszKey, const char* pszFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, QString::fromUtf8(pszFallback));
    return strText;
}

// Caps one choice of files or one folder scan; paths beyond it are dropped without a message.
const int c_nMaxSelection = 201;
const int c_nWndCount = 16;

}  // namespace

// Paths are appended to listOut, which is not cleared, so nMaxNum counts what the caller already
// put there. False means the list is still empty, and the remembered folder then stays as it was.
bool CZentravoDlg::SelectOpenFiles(QStringList& listOut, int nMaxNum)
{
    if (m_strLastOpenFolder.isEmpty())
        m_strLastOpenFolder = QDir::currentPath();
    CFileChoice choice;
    choice.pParent = this;
    choice.strCaption = LangText("IDS_Global_OpenFile", "Open File");
    choice.strFolder = m_strLastOpenFolder;
    choice.strFilter = tr("ALL File (*.*);;Media File (*.mp4 *.264)");
    // A chooser set in m_fnChooseFiles takes the place of the standard dialog and gets the same
    // settings.
    const QStringList listChosen = m_fnChooseFiles ? m_fnChooseFiles(choice) : CFileChooser::OpenFiles(choice);
    for (const QString& strPath : listChosen) {
        if (listOut.size() >= nMaxNum)
            break;
        listOut << strPath;
    }
    if (listOut.isEmpty())
        return false;
    m_strLastOpenFolder = CPlayHelper::GetFolderFromPath(listOut.first());
    return true;
}

// Every file under the folder, hidden ones too, links left out.
bool CZentravoDlg::SelectOpenFolderFiles(QStringList& listOut, int nMaxNum)
{
    const QString strCaption = LangText("IDS_Global_OpenFolder", "Open Folder");
    const QString strFolder = m_fnChooseFolder ? m_fnChooseFolder(this, strCaption)
                                               : CPlayHelper::BrowseDirectory(this, strCaption, QDir::currentPath());
    // This check stands before the clear, so a cancelled choice or a missing folder leaves the
    // caller's list untouched.
    if (strFolder.isEmpty() || !QDir(QDir::toNativeSeparators(strFolder)).exists())
        return false;
    listOut.clear();
    QDirIterator it(strFolder, QStringList() << "*.*", QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The size is tested before the iterator moves on, so the list never passes nMaxNum. A folder
    // without matches still returns true with an empty list, which AddFilesAndOpen then refuses.
    while (it.hasNext() && listOut.size() < nMaxNum) {
        it.next();
        listOut << it.fileInfo().absoluteFilePath();
    }
    return true;
}

bool CZentravoDlg::On_OpenFiles()
{
    // InfoBox returns false, so this one statement both shows the message and reports the refusal.
    if (m_pDlgShow && m_pDlgShow->IsSyncPlay())
        return InfoBox("IDS_PlaySetDlg_UnSupportInSyncMode", "The operation is not supported in sychronization mode.");
    QStringList list;
    return SelectOpenFiles(list, c_nMaxSelection) && AddFilesAndOpen(list);
}

bool CZentravoDlg::On_OpenFolder()
{
    if (m_pDlgShow && m_pDlgShow->IsSyncPlay())
        return InfoBox("IDS_PlaySetDlg_UnSupportInSyncMode", "The operation is not supported in sychronization mode.");
    QStringList list;
    return SelectOpenFolderFiles(list, c_nMaxSelection) && AddFilesAndOpen(list);
}

// Nothing is opened here, so synchronised playback is no obstacle, unlike in On_OpenFiles.
bool CZentravoDlg::On_AddFiles()
{
    QStringList list;
    if (!m_pPlaylist || !SelectOpenFiles(list, c_nMaxSelection))
        return false;
    for (const QString& strPath : list) {
        // Room is tested before each add because the playlist can fill up midway. Entries added
        // until then stay, and the result is still true.
        if (m_pPlaylist->count() >= CPlaylist::c_nMaxItems) {
            InfoBox("IDS_MainWnd_PlaylistIsMax", "Playlist is Maximum, can not add!");
            break;
        }
        OpenInfo info;
        info.strFilePath = strPath;
        m_pPlaylist->AddFile(&info);
    }
    return true;
}

// File i belongs to window i. With six files and four play windows, files 0 to 3 are opened and
// files 4 and 5 are only added. True means the list was worked through, not that each file opened.
bool CZentravoDlg::AddFilesAndOpen(const QStringList& listFiles)
{
    if (listFiles.isEmpty() || !m_pPlaylist || !m_pDlgShow)
        return false;
    for (int i = 0; i < listFiles.size(); ++i) {
        if (m_pPlaylist->count() >= CPlaylist::c_nMaxItems) {
            InfoBox("IDS_MainWnd_PlaylistIsMax", "Playlist is Maximum, can not add!");
            break;
        }
        OpenInfo fresh;
        fresh.strFilePath = listFiles[i];
        m_pPlaylist->AddFile(&fresh);
        // The fresh record holds just a path. Reading the entry back brings in what the playlist
        // knows, such as the encryption flag and key that AskKeyIfEncrypted decides on.
        const int nRow = m_pPlaylist->GetIndexByFilePath(listFiles[i]);
        OpenInfo entry;
        if (nRow < 0 || !m_pPlaylist->GetOpenInfoByIndex(nRow, &entry) || i >= m_pDlgShow->GetPlayWndNum())
            continue;
        // Selection comes before opening, because OpenFileInWnd gives sound and refreshes the
        // controls only for the selected window.
        m_pDlgShow->On_ChangeSelWnd(i);
        OpenChosenInWnd(i, &entry);
    }
    return true;
}

// An address goes into the playlist before it is opened, so a failed stream is marked there.
bool CZentravoDlg::On_OpenURL()
{
    if (!m_pDlgShow || !m_pPlaylist)
        return false;
    if (m_pDlgShow->IsSyncPlay())
        return InfoBox("IDS_PlaySetDlg_UnSupportInSyncMode", "The operation is not supported in sychronization mode.");
    // Checked before the dialog, so nobody types an address that cannot be stored.
    if (m_pPlaylist->count() >= CPlaylist::c_nMaxItems)
        return InfoBox("IDS_MainWnd_PlaylistIsMax", "Playlist is Maximum, can not add!");
    InputURLDlg dlg(this);
    dlg.Init();
    dlg.resize(380, 180);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    OpenInfo info;
    // This type is what later keeps the key question and the resume step away from the address.
    info.nMediaType = MEDIA_TYPE_URL;
    dlg.GetURLInfo(info.strFilePath, info.nTransmitMode, info.nPort);
    m_pPlaylist->AddURL(&info);
    // The result is not passed on: true from this method means the address was accepted, even if
    // the stream failed to open.
    OpenFileInWnd(m_pDlgShow->GetSelWndIndex(), &info);
    On_UpdateCtrlsState();
    return true;
}

// The map works both ways: file paths go in as keys, and the entered decrypt keys come back as
// values. A cancelled dialog leaves it unchanged.
bool CZentravoDlg::GetDecryptKeys(QMap<QString, QString>& mapFileKeys)
{
    if (mapFileKeys.isEmpty())
        return false;
    CGetDecryptKeyDlg dlg(this);
    dlg.Init();
    dlg.SetFileKeyMap(mapFileKeys);
    // The height grows by 30 per file up to six, then stays fixed: three files give 275, six give
    // 365, seven or more give 375.
    dlg.resize(400, mapFileKeys.size() > 6 ? 375 : 30 * mapFileKeys.size() + 185);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.GetFileKeyMap(mapFileKeys);
    return true;
}

bool CZentravoDlg::On_ShowInputKeyDlg()
{
    if (!m_pPlaylist || !m_pDlgShow)
        return false;
    QMap<QString, QString> map;
    for (QListWidgetItem* pItem : m_pPlaylist->selectedItems()) {
        OpenInfo info;
        // Entries not marked as encrypted are passed over. If none remain, GetDecryptKeys returns
        // false on the empty map and no dialog appears.
        if (m_pPlaylist->GetOpenInfoByItem(pItem, &info) && info.bIsEncrypt)
            map.insert(info.strFilePath, QString());
    }
    if (!GetDecryptKeys(map))
        return false;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        m_pPlaylist->SetDecryptKeyByFilePath(it.key(), it.value());
    return true;
}

bool CZentravoDlg::On_OpenFileInSelWnd(OpenInfo* pOpenInfo)
{
    if (!m_pDlgShow || !pOpenInfo)
        return false;
    if (m_pDlgShow->IsSyncPlay())
        return InfoBox("IDS_PlaySetDlg_UnSupportInSyncMode", "The operation is not supported in sychronization mode.");
    return OpenChosenInWnd(m_pDlgShow->GetSelWndIndex(), pOpenInfo);
}

// What the user chose says so when it cannot be opened; a key dialog cancelled is no failure.
bool CZentravoDlg::OpenChosenInWnd(int nWndIndex, OpenInfo* pOpenInfo)
{
    // The flag outlives a call, so it is cleared first; otherwise an earlier cancel would silence
    // the message for a real failure now.
    m_bKeyCancelled = false;
    if (OpenFileInWnd(nWndIndex, pOpenInfo))
        return true;
    if (!m_bKeyCancelled && pOpenInfo->nMediaType != MEDIA_TYPE_URL)
        NonModalMessageBox::MsgBox(this, LangText("IDS_Global_Information", "Information"),
                                   LangText("IDS_Global_OpenFail", "Failed to open the file."));
    return false;
}

// The one gate for keys: a listed local file not analysed yet is probed (the flag counts even
// when the probe fails, as for files without a recorded time); an analysed one asks only when it
// has no key. False when the dialog was cancelled.
bool CZentravoDlg::AskKeyIfEncrypted(OpenInfo* pInfo)
{
    if (pInfo->nMediaType == MEDIA_TYPE_URL || !m_pPlaylist || m_pPlaylist->GetIndexByFilePath(pInfo->strFilePath) < 0)
        return true;
    bool bAsk = false;
    if (!pInfo->bFileInfoReady) {
        bool bEncrypted = false;
        CPlayHelper::IsEncryption(pInfo->strFilePath, &bEncrypted);
        bAsk = bEncrypted;
    } else {
        bAsk = pInfo->bIsEncrypt && pInfo->strDecryptKey.isEmpty();
    }
    if (!bAsk)
        return true;
    QMap<QString, QString> map;
    map.insert(pInfo->strFilePath, QString());
    if (!GetDecryptKeys(map)) {
        // The map holds one entry, so false can only mean a cancelled dialog. The flag lets
        // OpenChosenInWnd tell that from a failed open.
        m_bKeyCancelled = true;
        return false;
    }
    // The key goes into the caller's record, which OpenFileInWnd hands to the player next, and
    // into the playlist for later opens.
    pInfo->strDecryptKey = map.value(pInfo->strFilePath);
    m_pPlaylist->SetDecryptKeyByFilePath(pInfo->strFilePath, pInfo->strDecryptKey);
    return true;
}

bool CZentravoDlg::EnsurePlayerTimer()
{
    // The timer is created and connected once and then reused, so repeated opens do not add
    // further calls per tick.
    if (!m_pPlayerTimer) {
        m_pPlayerTimer = new QTimer();
        if (!connect(m_pPlayerTimer, &QTimer::timeout, this, &CZentravoDlg::On_PlayerTimer))
            return false;
    }
    if (!m_pPlayerTimer->isActive())
        m_pPlayerTimer->start(500);
    return true;
}

bool CZentravoDlg::OpenFileInWnd(int nWndIndex, OpenInfo* pOpenInfo)
{
    if (!m_pDlgShow || nWndIndex < 0 || nWndIndex >= c_nWndCount || !m_pPlaylist || !pOpenInfo
        || m_pDlgShow->IsSyncPlay())
        return false;
    if (!AskKeyIfEncrypted(pOpenInfo))
        return false;
    // The path has to be read before OpenAndPlay replaces it. The outgoing file's progress is
    // reset even if the new file then fails to open.
    const QString strShown = m_pDlgShow->GetFilePathByWndIndex(nWndIndex);
    if (!strShown.isEmpty())
        ResetProgressUnlessShown(nWndIndex, strShown);
    const bool bSelected = nWndIndex == m_pDlgShow->GetSelWndIndex();
    if (!m_pDlgShow->OpenAndPlay(nWndIndex, pOpenInfo)) {
        // The second argument is true for a failure, so the success path below clears an earlier
        // mark with false.
        m_pPlaylist->SetOpenResult(pOpenInfo->strFilePath, true);
        if (bSelected)
            On_UpdateCtrlsState();
        return false;
    }
    m_pPlaylist->SetOpenResult(pOpenInfo->strFilePath, false);
    const bool bSound = bSelected && !m_bMute;
    m_pDlgShow->SetVolume(nWndIndex, bSound, bSound ? m_nVolume : 0, false);
    const int nMask = m_pDlgShow->GetRenderPrivateData(nWndIndex);
    // Writes the window's own overlay switches back bit by bit after the open. A mask of 5 turns
    // bits 1 and 4 on and bit 2 off.
    for (int nBit : {1, 2, 4})
        m_pDlgShow->SetRenderPrivateData(nWndIndex, nBit, (nMask & nBit) != 0);
    ResumeSavedPosition(nWndIndex, *pOpenInfo);
    if (bSelected) {
        On_UpdateCtrlsState();
        // Called directly so the times and the name change at once instead of at the next tick, up
        // to 500 ms later.
        On_PlayerTimer();
    }
    m_pDlgShow->SetColor(m_nBrightness, m_nContrast, m_nSaturation, m_nHue);
    if (m_nTopMode == TOP_MODE_PLAYING)
        SetTopMode(TOP_MODE_PLAYING);
    return EnsurePlayerTimer();
}

// Every local entry resumes, analysed or not; an address never seeks.
bool CZentravoDlg::ResumeSavedPosition(int nWndIndex, const OpenInfo& info)
{
    if (info.nMediaType == MEDIA_TYPE_URL || !m_stPlayerConfig.stPlayerCfg.stCommonCfg.bKeepPlayProgress)
        return false;
    // Stays at -1 when no entry matches, while a saved 0 is a valid position and is still sought.
    // The loop does not stop at a match, so with 40 and then 95 saved for the same path, 95 wins.
    int nSeconds = -1;
    for (const PlaylistItemCfg& item : m_stPlayerConfig.vecPlaylistFiles) {
        if (item.strFilePath == info.strFilePath)
            nSeconds = item.nFilePlayProgress;
    }
    return nSeconds >= 0 && m_pDlgShow->SetTimePosByWndIndex(nWndIndex, nSeconds);
}
