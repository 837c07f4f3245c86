/*
 * Keeps every row as a pair: a QListWidgetItem for the place in the list and a CPlaylistItem
 * widget that holds the file's data. AddFile and AddURL check the request and AddListItem builds
 * the pair; DelFileByItem closes the file and frees both halves. Local files are also queued to
 * m_GetThumbThread, and On_FileInfoUpdate collects a result and looks for its row again by path.
 * Since the path links worker, play windows and rows, AddFile and AddURL refuse to list one twice.
 */
#include "Playlist.h"

#include <memory>

CPlaylist::CPlaylist(QWidget* parent)
    : QListWidget(parent)
    , m_DragItemWidget(this)
{
    // As a child of the list it would otherwise appear on top of the rows when the list is shown.
    m_DragItemWidget.hide();
    setAcceptDrops(true);
    setDragEnabled(true);
    setMouseTracking(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(false);
    // Rows keep the order in which they were added, which is also the order in which they are
    // saved.
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &CPlaylist::On_ItemDoubleClick);
    // With the default connection type, a signal emitted in the worker thread is delivered in the
    // list's own thread, where widgets may be touched.
    connect(&m_GetThumbThread, &GetThumbThread::Sig_FileInfoReady, this, &CPlaylist::On_FileInfoUpdate);
    setMinimumWidth(250);
    setMaximumWidth(250);
    setObjectName(QStringLiteral("CPlaylist"));
    InitStyle();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CPlaylist::~CPlaylist()
{
    m_GetThumbThread.ClearFiles();
    // No Sig_CloseFile here: the main window is going too.
    while (count() > 0) {
        QListWidgetItem* pItem = item(count() - 1);
        // Fetched before the removal, because itemWidget no longer finds it afterwards.
        QWidget* pWidget = itemWidget(pItem);
        removeItemWidget(pItem);
        delete pItem;
        delete pWidget;
    }
}

bool CPlaylist::ReTranslate()
{
    for (int i = 0; i < count(); ++i) {
        if (CPlaylistItem* pWidget = ItemWidget(item(i))) {
            pWidget->ReTranslate();
        }
    }
    return true;
}

// Null in gives null out, so the result of FindItemByFilePath can be passed in unchecked and
// callers test only once.
CPlaylistItem* CPlaylist::ItemWidget(QListWidgetItem* pItem) const
{
    return pItem == nullptr ? nullptr : qobject_cast<CPlaylistItem*>(itemWidget(pItem));
}

bool CPlaylist::AddFile(OpenInfo* pInfo)
{
    // The limit is tested before the duplicate: in a full list of 200, even a path already listed
    // gives false.
    if (count() >= c_nMaxItems || pInfo == nullptr || pInfo->nMediaType == MEDIA_TYPE_URL) {
        return false;
    }
    // Refused here, before the worker is started or asked.
    if (pInfo->strFilePath.isEmpty()) {
        return false;
    }
    // Already listed counts as success, but the row keeps its old key; pInfo's key is not taken
    // over.
    if (FindItemByFilePath(pInfo->strFilePath) != nullptr) {
        return true;
    }
    Item_FileInfo st;
    st.strFilePath = pInfo->strFilePath;
    st.strDecryptKey = pInfo->strDecryptKey;
    // The worker starts with the first local file, so a list of addresses alone never starts it
    // from here.
    if (!m_GetThumbThread.isRunning()) {
        m_GetThumbThread.start();
    }
    m_GetThumbThread.AppendFile(st.strFilePath, st.strDecryptKey);
    return AddListItem(&st);
}

// Addresses are not queued to the worker. An empty one is refused later, by AddListItem.
bool CPlaylist::AddURL(OpenInfo* pInfo)
{
    if (count() >= c_nMaxItems || pInfo == nullptr || pInfo->nMediaType != MEDIA_TYPE_URL) {
        return false;
    }
    // A listed address keeps its stored transmit mode and port, even if pInfo brings others.
    if (FindItemByFilePath(pInfo->strFilePath) != nullptr) {
        return true;
    }
    Item_FileInfo st;
    st.nMediaType = MEDIA_TYPE_URL;
    st.strFilePath = pInfo->strFilePath;
    st.nTransmitMode = pInfo->nTransmitMode;
    st.nPort = pInfo->nPort;
    return AddListItem(&st);
}

// Repeats the limit and empty-path checks because it can be called directly, but does not look for
// duplicates; that is up to the caller.
bool CPlaylist::AddListItem(Item_FileInfo* pInfo)
{
    if (count() >= c_nMaxItems || pInfo == nullptr || pInfo->strFilePath.isEmpty()) {
        return false;
    }
    QListWidgetItem* pItem = new QListWidgetItem();
    // The item must be in the list before setItemWidget, which needs its row to attach the widget
    // to.
    addItem(pItem);
    CPlaylistItem* pWidget = new CPlaylistItem(this);
    pWidget->SetListItem(pItem);
    pWidget->setAcceptDrops(true);
    setItemWidget(pItem, pWidget);
    pWidget->SetFileInfo(pInfo);
    connect(pWidget, &CPlaylistItem::Sig_DeleteHoverItem, this, &CPlaylist::On_DeleteHoverItem);
    // The constructor fixes the width, so the hint is 250 by 70.
    pItem->setSizeHint(QSize(width(), c_nItemHeight));
    return true;
}

bool CPlaylist::DelFileByItem(QListWidgetItem* pItem)
{
    CPlaylistItem* pWidget = ItemWidget(pItem);
    if (pWidget == nullptr) {
        return false;
    }
    // A copy, since the path is needed while the row is being taken down. The close signal goes
    // out first, so a directly connected receiver still finds the row.
    const QString strPath = pWidget->GetFilePath();
    emit Sig_CloseFile(strPath);
    m_GetThumbThread.RemoveFile(strPath);
    setItemWidget(pItem, nullptr);
    removeItemWidget(pItem);
    delete pItem;
    delete pWidget;
    return true;
}

bool CPlaylist::DelFileByIndex(int nIndex)
{
    if (nIndex < 0 || nIndex >= count()) {
        return false;
    }
    DelFileByItem(item(nIndex));
    return true;
}

// An item may appear only once in the list: DelFileByItem deletes it, and a second turn would use
// a dead pointer.
bool CPlaylist::DelFiles(QList<QListWidgetItem*> items)
{
    if (items.isEmpty()) {
        return false;
    }
    for (QListWidgetItem* pItem : items) {
        DelFileByItem(pItem);
    }
    return true;
}

bool CPlaylist::ClearAllFiles()
{
    m_GetThumbThread.ClearFiles();
    // Backwards, so that a deletion does not move the rows still to come. With three rows the
    // indices are 2, 1, 0; counting up would skip every second row.
    for (int i = count() - 1; i >= 0; --i) {
        DelFileByIndex(i);
    }
    return true;
}

bool CPlaylist::On_DeleteHoverItem(CPlaylistItem* pItem)
{
    for (int i = 0; i < count(); ++i) {
        if (pItem != nullptr && itemWidget(item(i)) == pItem) {
            // Returns at once, because the deletion has changed the count and the rows behind it.
            return DelFileByItem(item(i));
        }
    }
    return false;
}

QListWidgetItem* CPlaylist::FindItemByFilePath(QString strFilePath)
{
    if (strFilePath.isEmpty()) {
        return nullptr;
    }
    for (int i = 0; i < count(); ++i) {
        CPlaylistItem* pWidget = ItemWidget(item(i));
        if (pWidget != nullptr && pWidget->GetFilePath().compare(strFilePath) == 0) {
            return item(i);
        }
    }
    return nullptr;
}

// Gives -1 for an unknown path, which GetOpenInfoByIndex rejects, so the two can be chained.
int CPlaylist::GetIndexByFilePath(QString strFilePath)
{
    QListWidgetItem* pItem = FindItemByFilePath(strFilePath);
    return pItem == nullptr ? -1 : row(pItem);
}

void CPlaylist::FillOpenInfo(const Item_FileInfo& st, OpenInfo* pInfo)
{
    pInfo->nMediaType = st.nMediaType;
    pInfo->strFilePath = st.strFilePath;
    pInfo->strDecryptKey = st.strDecryptKey;
    pInfo->bIsEncrypt = st.bIsEncrypt;
    pInfo->bFileInfoReady = st.bFileInfoReady;
    pInfo->nTransmitMode = st.nTransmitMode;
    pInfo->nPort = st.nPort;
}

bool CPlaylist::GetOpenInfoByIndex(int nIndex, OpenInfo* pInfo)
{
    if (nIndex < 0 || nIndex > count() - 1 || pInfo == nullptr) {
        return false;
    }
    return GetOpenInfoByItem(item(nIndex), pInfo);
}

bool CPlaylist::GetOpenInfoByItem(QListWidgetItem* pItem, OpenInfo* pInfo)
{
    CPlaylistItem* pWidget = ItemWidget(pItem);
    if (pWidget == nullptr || pInfo == nullptr) {
        return false;
    }
    Item_FileInfo st;
    pWidget->GetFileInfo(&st);
    FillOpenInfo(st, pInfo);
    return true;
}

QPixmap* CPlaylist::GetThumbnailByFilePath(QString strFilePath)
{
    CPlaylistItem* pWidget = ItemWidget(FindItemByFilePath(strFilePath));
    return pWidget == nullptr ? nullptr : pWidget->GetThumbnailPixmap();
}

// False can mean "not yet": the request moves a waiting file to the front of the queue, and a
// later call may succeed.
bool CPlaylist::GetFileTimeRange(QString strFilePath, FILE_INFO_SYNC* pFileTime)
{
    CPlaylistItem* pWidget = ItemWidget(FindItemByFilePath(strFilePath));
    if (pWidget == nullptr) {
        return false;
    }
    if (pWidget->GetFileTimeRange(pFileTime)) {
        return true;
    }
    Item_FileInfo st;
    pWidget->GetFileInfo(&st);
    // Only an entry still waiting for its analysis is moved up: a recording without creation time
    // that has been analysed has no range however often it is asked.
    if (st.nMediaType != MEDIA_TYPE_URL && !st.bFileInfoReady) {
        m_GetThumbThread.PrependFile(st.strFilePath, st.strDecryptKey);
    }
    return false;
}

// Call it before SetOpenResult, which hands the worker the key it reads from the row at that
// moment.
bool CPlaylist::SetDecryptKeyByFilePath(QString strFilePath, QString strKey)
{
    CPlaylistItem* pWidget = ItemWidget(FindItemByFilePath(strFilePath));
    if (pWidget == nullptr) {
        return false;
    }
    return pWidget->SetDecryptKey(strKey);
}

bool CPlaylist::SetOpenResult(QString strFilePath, bool bOpenFail)
{
    CPlaylistItem* pWidget = ItemWidget(FindItemByFilePath(strFilePath));
    if (pWidget == nullptr) {
        return false;
    }
    Item_FileInfo st;
    pWidget->GetFileInfo(&st);
    if (!bOpenFail && !strFilePath.contains(QStringLiteral("rtsp:"), Qt::CaseInsensitive)) {
        m_GetThumbThread.PrependFile(strFilePath, st.strDecryptKey);
    }
    // The record was read whole and goes back with one flag changed, so the other fields keep
    // their values.
    st.bFailed = bOpenFail;
    pWidget->SetFileInfo(&st);
    return true;
}

bool CPlaylist::UpdatePlayProgress(QMap<QString, PlayProgress>* pMap)
{
    if (pMap == nullptr || pMap->isEmpty()) {
        return false;
    }
    bool bAll = true;
    for (auto it = pMap->begin(); it != pMap->end(); ++it) {
        CPlaylistItem* pWidget = ItemWidget(FindItemByFilePath(it.key()));
        if (pWidget == nullptr) {
            // A window may show a file that is no longer listed; the others still get theirs.
            bAll = false;
            continue;
        }
        pWidget->SetPlayProgress(&it.value());
    }
    return bAll;
}

bool CPlaylist::On_FileInfoUpdate()
{
    Item_FileInfo st;
    QImage img;
    // The signal carries no data; the result is fetched here. If its row was deleted meanwhile, no
    // path matches and the result is dropped.
    if (!m_GetThumbThread.TakeFileInfo(&st, &img)) {
        return false;
    }
    for (int i = 0; i < count(); ++i) {
        CPlaylistItem* pWidget = ItemWidget(item(i));
        if (pWidget != nullptr && pWidget->GetFilePath().compare(st.strFilePath) == 0) {
            pWidget->SetFileInfo(&st);
            pWidget->SetThumbnail(&img);
        }
    }
    return true;
}

void CPlaylist::On_UpdateThumbnail(QString strFilePath, QImage* pimgThumbnail, Item_FileInfo* pFileInfo)
{
    // The image was made for this call alone: it goes with the slot on every path.
    std::unique_ptr<QImage> pImage(pimgThumbnail);
    if (strFilePath.isEmpty()) {
        return;
    }
    QMutexLocker lock(&m_mutexUpdate);
    for (int i = 0; i < count(); ++i) {
        CPlaylistItem* pWidget = ItemWidget(item(i));
        if (pWidget != nullptr && pWidget->GetFilePath().compare(strFilePath) == 0) {
            pWidget->SetFileInfo(pFileInfo);
            // The widget only borrows the image. A pointer kept beyond the call would dangle once
            // the slot returns.
            pWidget->SetThumbnail(pImage.get());
        }
    }
}

bool CPlaylist::On_ItemDoubleClick(QListWidgetItem* pCurItem)
{
    OpenInfo info;
    if (!GetOpenInfoByItem(pCurItem, &info)) {
        return false;
    }
    // info lives on the stack, so receivers must be connected directly and copy what they want to
    // keep.
    emit Sig_OpenFileInSelectedWnd(&info);
    return true;
}
