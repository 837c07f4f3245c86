// The play window's widget events: painting, resizing, the wheel, clicks, hovering, the zoom
// selection drag and the timers.
#include "PlayWnd.h"

#include "PartZoomWnd.h"
#include "PlayAreaHost.h"

#include "PlayHelper.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimerEvent>
#include <QWheelEvent>

// Turns widget events into picture refreshes, zoom changes and signals for the rest of the player.
// A selection drag runs from press through move to release: StartZoomDrag sets the start point and
// the drag flag, moves update the end point, and EndZoomDrag converts the selection into a new
// zoom rectangle. The drag points, zoom rectangle and saved path are shared with the engine's draw
// thread, so they are touched only in short m_mtxShared blocks that end before other window
// methods are called.
void CPlayWnd::paintEvent(QPaintEvent*)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
    if (m_nImageScaleMode != IMAGE_SCALE_MODE_FILL || m_nPlayState == PLAY_STATE_STOPPED) {
        painter.fillRect(rect(), QColor(15, 15, 15));
    }
    if (IsActive()) {
        RefreshPlayEx(0);
    }
}

void CPlayWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SetImageScaleMode(m_nImageScaleMode);
    RestartRefreshTimer();
}

void CPlayWnd::wheelEvent(QWheelEvent* event)
{
    if (m_pDlgShow == nullptr || m_pDlgShow->GetSelWndIndex() != m_nSubWndIndex || !m_bPartZoom) {
        return;
    }
    // angleDelta counts eighths of a degree and a usual wheel notch is 15 degrees, so 120 gives 1
    // step while 100 gives 0 and is ignored. Only the sign is used: 240 still zooms once.
    const int nSteps = event->angleDelta().y() / 8 / 15;
    if (nSteps > 0) {
        On_PartZoomScalePlus();
    } else if (nSteps < 0) {
        On_PartZoomScaleMinus();
    }
}

void CPlayWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (m_pPartZoomWnd != nullptr && m_pPartZoomWnd->isVisible()) {
        m_pPartZoomWnd->hide();
    }
    emit Sig_DbClickPlayWnd(m_nSubWndIndex);
}

void CPlayWnd::mousePressEvent(QMouseEvent* event)
{
    emit Sig_LButtonClickPlayWnd(m_nSubWndIndex);
    if (event->button() == Qt::LeftButton) {
        StartZoomDrag(event->pos());
        ClickSavedPath(event->pos());
    }
    emit Sig_MousePressEvent(event);
}

void CPlayWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragZoomRect && IsActive()) {
        QPoint pt;
        if (MapToDisplayWnd(event->pos(), &pt)) {
            {
                QMutexLocker lock(&m_mtxShared);
                m_ptDragEnd = pt;
            }
            UpdatePartZoomWnd();
        }
    }
    emit Sig_MouseMoveEvent(event);
}

void CPlayWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bDragZoomRect) {
        EndZoomDrag(event->pos());
    }
}

void CPlayWnd::enterEvent(QEvent*)
{
    if (m_bPartZoom) {
        SetZoomCursor(true);
    }
}

void CPlayWnd::leaveEvent(QEvent*)
{
    if (m_bPartZoom) {
        SetZoomCursor(false);
    }
}

void CPlayWnd::timerEvent(QTimerEvent* event)
{
    const int nId = event->timerId();
    // Timer ids are 0 when no timer runs, hence the test against 0. The overview and refresh
    // timers are one-shot and are killed here; the part-zoom timer keeps running and acts only
    // while playback is paused.
    if (nId == m_nPartZoomWndTimerId && nId != 0) {
        if (m_pPartZoomWnd != nullptr) {
            m_pPartZoomWnd->hide();
        }
        killTimer(m_nPartZoomWndTimerId);
        m_nPartZoomWndTimerId = 0;
    } else if (nId == m_nPartZoomTimerId && nId != 0) {
        if (m_nPlayState == PLAY_STATE_PAUSED) {
            RefreshPlayEx(1);
        }
    } else if (nId == m_nDisplayInfoTimerId && nId != 0) {
        ExpireDisplayInfo();
    } else if (nId == m_nRefreshTimerId && nId != 0) {
        killTimer(m_nRefreshTimerId);
        m_nRefreshTimerId = 0;
        RefreshPlayEx(0);
    }
}

// A press on the band of a shown saved path opens its folder with the picture selected.
bool CPlayWnd::ClickSavedPath(const QPoint& pos)
{
    QString strPath;
    {
        QMutexLocker lock(&m_mtxShared);
        strPath = m_strSavedPath;
    }
    const int nHeight = m_nDisplayInfoHeight;
    if (!m_bShowSavedPath || nHeight == 0 || strPath.isEmpty()) {
        return false;
    }
    // DrawInfoText starts the text 5 pixels down, so the band is the text height plus 5: a
    // 30-pixel text reacts to presses at y 0 to 34.
    if (!QRect(0, 0, width(), nHeight + 5).contains(pos)) {
        return false;
    }
    bool bExist = false;
    if (!CPlayHelper::IsFileExist(strPath, &bExist) || !bExist) {
        return false;
    }
    return m_fnShowInFolder && m_fnShowInFolder(strPath);
}

void CPlayWnd::StartZoomDrag(const QPoint& pos)
{
    if (!m_bPartZoom || m_pDisplayWnd == nullptr || !m_pDisplayWnd->geometry().contains(pos)) {
        return;
    }
    if (m_pPartZoomWnd == nullptr || (m_pPartZoomWnd->isVisible() && m_pPartZoomWnd->geometry().contains(pos))) {
        return;
    }
    const QPoint pt = m_pDisplayWnd->mapFrom(this, pos);
    {
        QMutexLocker lock(&m_mtxShared);
        m_ptDragStart = pt;
        m_ptDragEnd = pt;
    }
    // Set after both points, since DrawDragRect tests this flag before reading them and would
    // otherwise draw the previous selection.
    m_bDragZoomRect = true;
}

void CPlayWnd::EndZoomDrag(const QPoint& pos)
{
    QPoint pt;
    if (!MapToDisplayWnd(pos, &pt)) {
        return;
    }
    m_bDragZoomRect = false;
    QRect rcSel;
    ZoomRect rcZoom;
    {
        QMutexLocker lock(&m_mtxShared);
        m_ptDragEnd = pt;
        rcSel = QRect(QPoint(qMin(m_ptDragStart.x(), pt.x()), qMin(m_ptDragStart.y(), pt.y())),
                      QPoint(qMax(m_ptDragStart.x(), pt.x()), qMax(m_ptDragStart.y(), pt.y())));
        rcZoom = m_stPartZoomState.stZoomRect;
    }
    const int W = m_pDisplayWnd->width(), H = m_pDisplayWnd->height();
    if (W == 0 || H == 0) {
        return;
    }
    // The selection is in display pixels and is scaled into the current zoom rectangle, so
    // repeated drags zoom in further. With a zoom rectangle from 100 to 500 on a display 800 wide,
    // a selection from 200 to 600 becomes 100 + 200 * 400 / 800 = 200 to 100 + 600 * 400 / 800 =
    // 400.
    const double w = rcZoom.Width(), h = rcZoom.Height();
    ZoomRect rcNew;
    rcNew.left = rcZoom.left + int(rcSel.left() * w / W);
    rcNew.right = rcZoom.left + int(rcSel.right() * w / W);
    rcNew.top = rcZoom.top + int(rcSel.top() * h / H);
    rcNew.bottom = rcZoom.top + int(rcSel.bottom() * h / H);
    // Drops tiny selections, including a plain click, whose start and end coincide; the zoom stays
    // as it was.
    if (rcNew.Width() < 16 || rcNew.Height() < 16) {
        return;
    }
    {
        QMutexLocker lock(&m_mtxShared);
        m_stPartZoomState.stZoomRect = rcNew;
    }
    UpdateMainWndRegion();
    UpdatePartZoomWnd();
}
