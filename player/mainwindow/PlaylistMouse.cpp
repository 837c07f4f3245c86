// The playlist's mouse: selection on the right button, dragging rows out, taking dropped files.
#include "Playlist.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

// A right click on a selected row keeps the whole selection, so that an action can apply to
// several entries. On an unselected row it selects just that one, and on empty space it changes
// nothing. The signal is sent in all three cases, after the selection is settled.
void CPlaylist::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_ptDragStart = event->pos();
        QListWidget::mousePressEvent(event);
    } else if (event->button() == Qt::RightButton) {
        QListWidgetItem* pItem = itemAt(event->pos());
        if (pItem != nullptr && !pItem->isSelected()) {
            setCurrentItem(pItem, QItemSelectionModel::ClearAndSelect);
        }
        emit Sig_ListRButtonDown(event->globalPos());
    }
}

// Small movements during a click do not start a drag. The distance is the sum of both axes: with a
// limit of 10, a move by 6 and 4 starts one.
void CPlaylist::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) &&
        (event->pos() - m_ptDragStart).manhattanLength() >= QApplication::startDragDistance()) {
        StartDragFiles();
    }
    QListWidget::mouseMoveEvent(event);
}

// The source is null when the drag comes from another application, and the cast then gives null,
// so such a drag counts as foreign.
bool CPlaylist::IsOwnDrag(QDropEvent* event) const
{
    return qobject_cast<CPlaylist*>(event->source()) == this;
}

void CPlaylist::dragEnterEvent(QDragEnterEvent* event)
{
    if (IsOwnDrag(event)) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
}

// Has to answer as dragEnterEvent does; the base view would judge the move by its own drop rules
// instead.
void CPlaylist::dragMoveEvent(QDragMoveEvent* event)
{
    if (IsOwnDrag(event)) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
}

void CPlaylist::dropEvent(QDropEvent* event)
{
    if (IsOwnDrag(event) || event->mimeData() == nullptr) {
        return;
    }
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString strPath = url.toLocalFile();
        // A folder is not a recording; it would only ever show as a failed entry.
        if (QFileInfo(strPath).isDir()) {
            continue;
        }
        OpenInfo info;
        info.nMediaType = MEDIA_TYPE_NONE;
        info.strFilePath = strPath;
        // The result is not looked at, so a refused file does not keep the rest from being added.
        AddFile(&info);
    }
}

QList<QUrl> CPlaylist::DragUrls(QPixmap* pPixDrag)
{
    QList<QUrl> listUrls;
    const QList<QListWidgetItem*> listSelected = selectedItems();
    if (listSelected.isEmpty()) {
        return listUrls;
    }
    // selectedItems promises no row order, so the topmost row is searched for; count() is above
    // every valid row.
    int nTopRow = count();
    for (QListWidgetItem* pItem : listSelected) {
        nTopRow = qMin(nTopRow, row(pItem));
    }
    QPixmap pixWork;
    for (QListWidgetItem* pItem : listSelected) {
        OpenInfo info;
        if (pItem == nullptr || !GetOpenInfoByItem(pItem, &info)) {
            continue;
        }
        CPlaylistItem* pWidget = ItemWidget(pItem);
        if (row(pItem) == nTopRow && pWidget != nullptr) {
            m_DragItemWidget.resize(242, 69);
            Item_FileInfo st;
            pWidget->GetFileInfo(&st);
            // GetFileInfo and SetFileInfo leave the image out, so the row's picture is painted in
            // separately, at the 10 pixel margins of the row layout.
            m_DragItemWidget.SetFileInfo(&st);
            pixWork = m_DragItemWidget.grab(QRect(0, 0, pWidget->width(), pWidget->height()));
            if (QPixmap* pPix = pWidget->GetThumbnailPixmap()) {
                QPainter(&pixWork).drawPixmap(10, 10, *pPix);
                delete pPix;
            }
        }
        if (info.nMediaType == MEDIA_TYPE_URL) {
            QUrl url;
            url.setUrl(info.strFilePath);
            listUrls << url;
        } else {
            listUrls << QUrl::fromLocalFile(info.strFilePath);
        }
    }
    if (pPixDrag != nullptr) {
        // Loaded anew for each drag, since the row is painted into it below. The choice follows
        // the number of selected rows, even if some gave no address.
        pPixDrag->load(listSelected.size() == 1 ? QStringLiteral(":/Resources/tuozhanpingmu_single_file.png")
                                                : QStringLiteral(":/Resources/tuozhanpingmu_m_file.png"));
        if (!pPixDrag->isNull() && !pixWork.isNull()) {
            QPainter(pPixDrag).drawPixmap(QRect(0, 0, 242, 69), pixWork);
        }
    }
    return listUrls;
}

bool CPlaylist::StartDragFiles()
{
    const QList<QUrl> listUrls = DragUrls(&m_pixDrag);
    if (listUrls.isEmpty()) {
        return false;
    }
    QMimeData* pData = new QMimeData;
    pData->setUrls(listUrls);
    QDrag* pDrag = new QDrag(this);
    pDrag->setMimeData(pData);
    pDrag->setPixmap(m_pixDrag);
    // Blocks until the drop or a cancel, and true is returned for both. Only linking is offered,
    // not moving or copying. The drag object owns the mime data.
    pDrag->exec(Qt::LinkAction);
    return true;
}
