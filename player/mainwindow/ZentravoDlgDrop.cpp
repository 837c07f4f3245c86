// Files, folders and playlist entries dropped on the window, and the overlay that offers a larger
// grid for them.
#include "ZentravoDlg.h"

#include "AutoExpandWnd.h"
#include "DlgShow.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "PlayHelper.h"
#include "Playlist.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <new>

namespace {

// The fallback is decoded as UTF-8 and handed to the lookup together with the key.
QString Text(const char* pszKey, const char* pszFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, QString::fromUtf8(pszFallback));
    return strText;
}

// The grid for n items: 16 above 9, 9 from 5, else 4.
int GridFor(int nItems)
{
    return nItems > 9 ? 16 : nItems >= 5 ? 9 : 4;
}

// Compares in screen coordinates, so the widget may be a window of its own. A null widget gives
// false.
bool InRectOf(const QWidget* pWidget, const QPoint& ptGlobal)
{
    return pWidget && QRect(pWidget->mapToGlobal(QPoint(0, 0)), pWidget->size()).contains(ptGlobal);
}

}  // namespace

// Counts regular files on disk and addresses already in the playlist. Two files and a folder give
// 2. The count only serves the overlay; the drop builds its own list in DropRequests.
int CZentravoDlg::CountDragged(const QList<QUrl>& listUrls)
{
    int nCount = 0;
    for (const QUrl& url : listUrls) {
        // For an address that is not a local file toLocalFile is empty and isFile is false, so
        // only the playlist lookup can count it.
        if (QFileInfo(url.toLocalFile()).isFile()
            || (m_pPlaylist && m_pPlaylist->GetIndexByFilePath(url.toString()) >= 0))
            ++nCount;
    }
    return nCount;
}

void CZentravoDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // Leaving before acceptProposedAction keeps the drag unaccepted, and Qt then sends this window
    // no move or drop for it.
    if (IsSyncPlay())
        return;
    if (m_pPlaylist
        && QRect(m_pPlaylist->mapTo(this, QPoint(0, 0)), m_pPlaylist->size()).contains(event->pos()))
        return;
    if (!event->mimeData()->hasUrls())
        return;
    const int nCount = CountDragged(event->mimeData()->urls());
    // The overlay is offered only when the items outnumber the panes and the grid is not yet the
    // largest. Six files over 4 panes bring it up, offering 9; over 9 or 16 panes they do not.
    if (m_pDlgShow && m_pDlgShow->isVisible() && m_pDlgShow->GetPlayWndNum() < nCount
        && m_pDlgShow->GetPlayWndNum() != 16)
        emit Sig_ShowAutoExpandWnd(nCount, false);
    event->acceptProposedAction();
}

void CZentravoDlg::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    const int nCount = CountDragged(event->mimeData()->urls());
    // Only updates an overlay that is already showing, mainly its hover look; a move does not
    // bring it up.
    if (m_pAutoExpandWnd && m_pAutoExpandWnd->isVisible())
        emit Sig_ShowAutoExpandWnd(nCount, InRectOf(m_pAutoExpandWnd, mapToGlobal(event->pos())));
}

void CZentravoDlg::dragLeaveEvent(QDragLeaveEvent*)
{
    if (m_pAutoExpandWnd)
        m_pAutoExpandWnd->hide();
}

// The overlay is created on first use with this window as its parent, then kept and moved to the
// play area's present place on each call.
bool CZentravoDlg::On_ShowAutoExpandWnd(int nFileNum, bool bIsHoverWnd)
{
    if (!m_pDlgShow)
        return false;
    if (!m_pAutoExpandWnd) {
        AutoExpandWnd* pWnd = new (std::nothrow) AutoExpandWnd(this);
        if (!pWnd)
            return false;
        pWnd->Init();
        m_pAutoExpandWnd = pWnd;
    }
    // Centred, 2 pixels above the bottom edge: an 800 by 600 area and a 200 by 100 overlay give
    // the point (300, 498) before it is mapped to the screen.
    m_pAutoExpandWnd->move(m_pDlgShow->mapToGlobal(
        QPoint((m_pDlgShow->width() - m_pAutoExpandWnd->width()) / 2,
               m_pDlgShow->height() - m_pAutoExpandWnd->height() - 2)));
    m_pAutoExpandWnd->show();
    m_pAutoExpandWnd->SetExpandType(GridFor(nFileNum), bIsHoverWnd);
    return true;
}

// One request per dropped item, in the drag's order. Listed entries keep their settings; other
// network addresses are taken only as RTSP streams; folders and links are skipped. A new local
// file is left unanalysed here: only the files about to be opened are checked, by OpenDropped.
QList<OpenInfo> CZentravoDlg::DropRequests(const QList<QUrl>& listUrls, bool* pbNew)
{
    QList<OpenInfo> listRequests;
    *pbNew = false;
    for (const QUrl& url : listUrls) {
        const QString strLocal = url.toLocalFile();
        const QString strPath = strLocal.isEmpty() ? url.toString() : strLocal;
        OpenInfo info;
        const int nIndex = m_pPlaylist->GetIndexByFilePath(strPath);
        // The playlist is asked first, so a listed address of any scheme is taken with its stored
        // settings. Only unlisted items go on to the scheme and folder tests.
        if (nIndex >= 0 && m_pPlaylist->GetOpenInfoByIndex(nIndex, &info)) {
            info.strFilePath = strPath;
        } else if (strLocal.isEmpty()) {
            if (url.scheme().compare(QLatin1String("rtsp"), Qt::CaseInsensitive) != 0)
                continue;
            info.nMediaType = MEDIA_TYPE_URL;
            info.strFilePath = strPath;
            *pbNew = true;
        } else {
            const QFileInfo fi(strLocal);
            if (fi.isDir() || fi.isSymLink())
                continue;
            info.nMediaType = MEDIA_TYPE_NONE;
            info.strFilePath = strLocal;
            *pbNew = true;
        }
        listRequests << info;
    }
    return listRequests;
}

// Into the playlist in order; a full playlist stops the adding when the drop brings new items.
bool CZentravoDlg::AddDropped(QList<OpenInfo>* pListRequests, bool bNew)
{
    for (int i = 0; i < pListRequests->size(); ++i) {
        // bNew covers the whole drop, so at the limit the current request and all after it are
        // cut, listed or not. OpenDropped then sees only what was kept: five new files with room
        // for two leave two.
        if (bNew && m_pPlaylist->count() >= CPlaylist::c_nMaxItems) {
            CustomMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                                     Text("IDS_MainWnd_PlaylistIsMax", "Playlist is Maximum, can not add!"),
                                     MSGBOX_TYPE_OK);
            pListRequests->erase(pListRequests->begin() + i, pListRequests->end());
            break;
        }
        // A reference into the list, so anything the playlist writes to the request also reaches
        // the opening.
        OpenInfo& info = (*pListRequests)[i];
        if (info.nMediaType == MEDIA_TYPE_URL)
            m_pPlaylist->AddURL(&info);
        else
            m_pPlaylist->AddFile(&info);
    }
    return true;
}

// A single item opens in the pane under the cursor, several in panes 0, 1, ... as far as the grid
// goes; each through the same opening as every other route, keys included.
bool CZentravoDlg::OpenDropped(QList<OpenInfo>* pListOpen, const QPoint& ptDrop)
{
    // Six requests on 4 panes open the first four; the other two are only in the playlist.
    const int nOpen = pListOpen->size() == 1 ? 1 : qMin(pListOpen->size(), m_pDlgShow->GetPlayWndNum());
    for (int j = 0; j < nOpen; ++j) {
        OpenInfo& info = (*pListOpen)[j];
        // MEDIA_TYPE_NONE marks a file not yet checked. One that fails the check keeps that type
        // and is still passed to OpenFileInWnd.
        if (info.nMediaType == MEDIA_TYPE_NONE && CPlayHelper::CheckFile(info.strFilePath))
            info.nMediaType = MEDIA_TYPE_FILE;
    }
    if (pListOpen->size() == 1) {
        // A drop outside the play area, such as on the control bar, uses the pane that is already
        // selected.
        if (QRect(m_pDlgShow->mapTo(this, QPoint(0, 0)), m_pDlgShow->size()).contains(ptDrop))
            m_pDlgShow->ChangeSelWndByPos(mapToGlobal(ptDrop));
        return OpenFileInWnd(m_pDlgShow->GetSelWndIndex(), &(*pListOpen)[0]);
    }
    for (int j = 0; j < nOpen; ++j) {
        // Selecting each pane in turn leaves the last one opened as the selected pane.
        m_pDlgShow->On_ChangeSelWnd(j);
        OpenFileInWnd(j, &(*pListOpen)[j]);
    }
    return true;
}

void CZentravoDlg::dropEvent(QDropEvent* event)
{
    if (!m_pPlaylist || !m_pDlgShow || !event->mimeData()->hasUrls())
        return;
    bool bNew = false;
    QList<OpenInfo> listRequests = DropRequests(event->mimeData()->urls(), &bNew);
    const int nWndNum = m_pDlgShow->GetPlayWndNum();
    // The grid grows only for a drop on the overlay itself. This comes before OpenDropped, which
    // limits itself to the panes then present: six files dropped there over 4 panes switch to 9,
    // and all six can open.
    if (m_pAutoExpandWnd && m_pAutoExpandWnd->isVisible() && listRequests.size() > nWndNum && nWndNum != 16
        && InRectOf(m_pAutoExpandWnd, mapToGlobal(event->pos())) && listRequests.size() > 1)
        m_pDlgShow->ChangePlayWndNum(GridFor(listRequests.size()));
    AddDropped(&listRequests, bNew);
    if (!listRequests.isEmpty())
        OpenDropped(&listRequests, event->pos());
    // Qt sends no drag-leave event after a drop, so the overlay has to be hidden here.
    if (m_pAutoExpandWnd)
        m_pAutoExpandWnd->hide();
    event->acceptProposedAction();
}
