// The playlist column: at most c_nMaxItems recording files and network addresses, one
// CPlaylistItem row each. Local files are queued to the thumbnail worker, whose results fill in
// the rows. The list filters itself by name or recorded time, opens a row on double click, drags
// rows out as URLs and takes dropped files. It shows no message: the main window decides what
// to tell the user from the results.
//
// Paths are compared exactly; a local path's "\" is not turned into "/", since on this system
// the two name different files.
#pragma once

#include "GetThumbThread.h"
#include "PlayAreaRecords.h"
#include "PlaylistItem.h"

#include <QList>
#include <QListWidget>
#include <QMap>
#include <QMutex>
#include <QPixmap>
#include <QPoint>
#include <QUrl>

// The working record of a name search.
struct PlaylistSearchItem
{
    QListWidgetItem* pListItem = nullptr;
    QString strName;
    FILE_INFO_SYNC stFileTime{};
};

class CPlaylist : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int c_nMaxItems = 200;
    static constexpr int c_nItemHeight = 70;

    explicit CPlaylist(QWidget* parent);
    ~CPlaylist() override;

    bool ReTranslate();

    bool AddFile(OpenInfo* pInfo);
    bool AddURL(OpenInfo* pInfo);
    bool AddListItem(Item_FileInfo* pInfo);

    bool DelFileByItem(QListWidgetItem* pItem);
    bool DelFileByIndex(int nIndex);
    bool DelFiles(QList<QListWidgetItem*> items);
    bool ClearAllFiles();

    QListWidgetItem* FindItemByFilePath(QString strFilePath);
    int GetIndexByFilePath(QString strFilePath);
    bool GetOpenInfoByIndex(int nIndex, OpenInfo* pInfo);
    bool GetOpenInfoByItem(QListWidgetItem* pItem, OpenInfo* pInfo);
    // A new pixmap the caller deletes; null for an unknown path.
    QPixmap* GetThumbnailByFilePath(QString strFilePath);
    bool GetFileTimeRange(QString strFilePath, FILE_INFO_SYNC* pFileTime);

    bool SetDecryptKeyByFilePath(QString strFilePath, QString strKey);
    bool SetOpenResult(QString strFilePath, bool bOpenFail);
    // Paths without an entry are skipped; false when one was skipped or the map is empty.
    bool UpdatePlayProgress(QMap<QString, PlayProgress>* pMap);

    // Takes a play window's (or the play area's) stream pictures. The play window emits on the GUI
    // thread, so the call is direct: a picture never waits in a queue that a playlist closing in
    // the meantime would drop with the picture in it, and with nobody connected any more the
    // sender frees the picture itself.
    template <class TSender>
    bool ConnectThumbnailSource(TSender* pSender)
    {
        return pSender != nullptr &&
               connect(pSender, &TSender::Sig_UpdateThumbnail, this, &CPlaylist::On_UpdateThumbnail);
    }

    CPlaylistItem* ItemWidget(QListWidgetItem* pItem) const;
    GetThumbThread* GetWorker() { return &m_GetThumbThread; }

    // What a drag of the selected rows carries, and its picture; public for the tests.
    QList<QUrl> DragUrls(QPixmap* pPixDrag);

    static QString NormalizeSearchText(QString s);
    static bool IsKeywordInName(QString strName, QString strKeyword);
    static int FindWithWildcard(QString strText, QString strPart, int nFrom);

signals:
    bool Sig_OpenFileInSelectedWnd(OpenInfo* pInfo);
    bool Sig_ListRButtonDown(QPoint pt);
    bool Sig_CloseFile(QString strFilePath);

public slots:
    bool On_ItemDoubleClick(QListWidgetItem* pCurItem);
    void On_UpdateThumbnail(QString strFilePath, QImage* pimgThumbnail, Item_FileInfo* pFileInfo);
    bool On_FileInfoUpdate();
    bool On_DeleteHoverItem(CPlaylistItem* pItem);
    bool On_SearchByFileName(QString strFileName);
    bool On_SearchByGlobalTime(MOVIXA_SYSTEM_TIME* pGlobalTime);
    bool On_SearchShowAllFiles();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void InitStyle();
    bool StartDragFiles();
    bool IsOwnDrag(QDropEvent* event) const;
    static void FillOpenInfo(const Item_FileInfo& st, OpenInfo* pInfo);
    void SetItemShown(QListWidgetItem* pItem, bool bShown);

    QPoint m_ptDragStart;
    QPixmap m_pixDrag;
    CPlaylistItem m_DragItemWidget;
    GetThumbThread m_GetThumbThread;
    QMutex m_mutexUpdate;
};
