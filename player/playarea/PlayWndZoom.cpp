// The play window's digital zoom: the zoom rectangle, the engine's display regions, the overview.
#include "PlayWnd.h"

#include "PartZoomWnd.h"
#include "StandInImages.h"

#include <QDebug>
#include <QLabel>

#include <cmath>

// Switches the digital zoom mode. False means that nothing changed: the window is inactive or
// already in the wanted mode. The flag is set before On_PartZoomReset because that call and
// UpdatePartZoomWnd read it to decide whether the overview is shown. The result of the reset is
// not passed on, so true says only that the mode was switched.
bool CPlayWnd::PartZoom(bool bOn)
{
    if (!IsActive() || bOn == m_bPartZoom) {
        return false;
    }
    m_bPartZoom = bOn;
    On_PartZoomReset();
    if (bOn) {
        // Drops an earlier timer first: overwriting its id would leave it running with no way to
        // stop it.
        if (m_nPartZoomTimerId != 0) {
            killTimer(m_nPartZoomTimerId);
        }
        m_nPartZoomTimerId = startTimer(40);
    } else if (m_nPartZoomTimerId != 0) {
        killTimer(m_nPartZoomTimerId);
        m_nPartZoomTimerId = 0;
    }
    SetZoomCursor(bOn);
    return true;
}

void CPlayWnd::SetZoomCursor(bool bZoom)
{
    if (bZoom) {
        const QPixmap pix = ZoomCursorPixmap();
        // The hot spot is the middle of the picture, (16, 16) for a 32 by 32 one, so the zoom acts
        // where the magnifier's centre points.
        setCursor(QCursor(pix, pix.width() / 2, pix.height() / 2));
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

bool CPlayWnd::IsPartZoom()
{
    return m_bPartZoom;
}

// Copies the whole state under the mutex, so picture size and rectangle belong together. A null
// pointer is ignored.
void CPlayWnd::GetPartZoomState(PartZoomState* pOut)
{
    if (pOut != nullptr) {
        QMutexLocker lock(&m_mtxShared);
        *pOut = m_stPartZoomState;
    }
}

// The picture size as the zoom sees it: turned by 90 degrees, width and height swap.
bool CPlayWnd::ReadZoomPicSize(int* pnWidth, int* pnHeight)
{
    if (!GetImageSize(pnWidth, pnHeight)) {
        return false;
    }
    if (m_nRotateAngle == ROTATE_ANGLE_LEFT_90 || m_nRotateAngle == ROTATE_ANGLE_RIGHT_90) {
        std::swap(*pnWidth, *pnHeight);
    }
    return true;
}

// Takes over the current picture size, clears the drag and hands the engine both regions: 0 for
// the main picture, 1 for the overview. It returns false when the picture size can't be read, and
// then leaves state and regions as they were.
bool CPlayWnd::On_PartZoomReset()
{
    int w = 0, h = 0;
    if (!ReadZoomPicSize(&w, &h)) {
        return false;
    }
    {
        // The lock ends with this block because UpdateMainWndRegion takes the same mutex; holding
        // it across that call would deadlock on a non-recursive mutex.
        QMutexLocker lock(&m_mtxShared);
        m_stPartZoomState.SetPicSize(w, h);
        m_ptDragStart = QPoint(0, 0);
        m_ptDragEnd = QPoint(0, 0);
    }
    m_bDragZoomRect = false;
    UpdateMainWndRegion();
    // Must come before the calls for region 1: it creates the overview window on first use, and
    // its display id is needed below.
    UpdatePartZoomWnd();
    const int nPort = m_lPort;
    if (!Movixa_SetRotateAngle(nPort, 1, m_nRotateAngle)) {
        qDebug().nospace() << "CPlayWnd::On_PartZoomReset() Movixa_SetRotateAngle Fail nRegion=1 dwErr="
                 << Movixa_GetLastError(nPort);
        return false;
    }
    if (m_pPartZoomWnd == nullptr) {
        return false;
    }
    // The overview shows the whole picture, whatever the zoom rectangle is. Width and height are
    // already swapped for a quarter turn, matching the angle set above.
    MOVIXA_RECT rc{0, 0, w, h};
    if (!Movixa_SetDisplayRegion(nPort, 1, &rc, m_pPartZoomWnd->GetDisplayWndId(), m_bPartZoom ? 1 : 0)) {
        qDebug().nospace() << "CPlayWnd::On_PartZoomReset() Movixa_SetDisplayRegion Fail nRegion=1 dwErr="
                 << Movixa_GetLastError(nPort);
        return false;
    }
    return true;
}

void CPlayWnd::UpdateMainWndRegion()
{
    const int nPort = m_lPort;
    if (m_pDisplayWnd == nullptr || nPort < 0 || !IsActive()) {
        return;
    }
    // The rectangle is copied under the lock and passed on after it, so the engine call doesn't
    // run while the mutex is held.
    ZoomRect rcZoom;
    {
        QMutexLocker lock(&m_mtxShared);
        rcZoom = m_stPartZoomState.stZoomRect;
    }
    MOVIXA_RECT rc{rcZoom.left, rcZoom.top, rcZoom.right, rcZoom.bottom};
    if (!Movixa_SetDisplayRegion(nPort, 0, &rc, m_pDisplayWnd, 1)) {
        qDebug().nospace() << "CPlayWnd::UpdateMainWndRegion() Movixa_SetDisplayRegion Fail nRegion=0 dwErr="
                 << Movixa_GetLastError(nPort);
    }
}

// Sets the rectangle to a zoom percentage while keeping its centre; 100 is the whole picture. For
// 1920 by 1080 at 130 percent, zooming in, it becomes 1476 by 830, and from the centre (960, 540)
// it runs from 222 to 1698 and from 125 to 955. False leaves the old rectangle in place.
bool CPlayWnd::ScalePartZoomRect(bool bIn, float fPercent)
{
    // Keeps the divisions below away from zero and negative values. So small a percentage gives a
    // huge size, which is then cut to the picture.
    if (fPercent <= 0.0f) {
        fPercent = 0.01f;
    }
    int W = 0, H = 0;
    if (!ReadZoomPicSize(&W, &H)) {
        return false;
    }
    // The cap follows the longer side: 12000 percent for 1920 by 1080. The shorter side reaches 16
    // pixels earlier, at 6750 percent, so for such a picture the size check below ends the zooming
    // in.
    const float fCap = qMax(float(W) * 100.0f / 16.0f, float(H) * 100.0f / 16.0f);
    fPercent = qMin(fPercent, fCap);
    const float fw = float(W) * 100.0f / fPercent;
    const float fh = float(H) * 100.0f / fPercent;
    // Rounds in the direction of the step, so that rounding can't work against it: 1476.9 becomes
    // 1476 going in and 1477 going out.
    int w = int(bIn ? std::floor(fw) : std::ceil(fw));
    int h = int(bIn ? std::floor(fh) : std::ceil(fh));
    w = qMin(w, W);
    h = qMin(h, H);
    if (w < 16 || h < 16) {
        return false;
    }
    QMutexLocker lock(&m_mtxShared);
    const ZoomRect& rcOld = m_stPartZoomState.stZoomRect;
    const int cx = (rcOld.left + rcOld.right) / 2, cy = (rcOld.top + rcOld.bottom) / 2;
    ZoomRect rc;
    rc.left = cx - w / 2;
    rc.right = rc.left + w;
    rc.top = cy - h / 2;
    rc.bottom = rc.top + h;
    // Near an edge the rectangle is shifted, not shrunk: 524 to 2000 in a picture 1920 wide
    // becomes 444 to 1920. As its size never exceeds the picture's, there is room for the shift.
    if (rc.bottom > H) {
        rc.top -= rc.bottom - H;
        rc.bottom = H;
    }
    if (rc.right > W) {
        rc.left -= rc.right - W;
        rc.right = W;
    }
    if (rc.top < 0) {
        rc.top = 0;
        rc.bottom = h;
    }
    if (rc.left < 0) {
        rc.left = 0;
        rc.right = w;
    }
    m_stPartZoomState.stZoomRect = rc;
    return true;
}

bool CPlayWnd::On_PartZoomScalePlus()
{
    PartZoomState st;
    GetPartZoomState(&st);
    if (!IsActive() || st.stZoomRect.Width() == 0 || st.stZoomRect.Height() == 0) {
        return false;
    }
    // Rounding makes the two ratios differ slightly; the smaller one counts. For 1476 by 830 in
    // 1920 by 1080 they are 130.08 and 130.12, so the next step aims at 160.08.
    const float fCur = qMin(float(st.nPicWidth) * 100.0f / float(st.stZoomRect.Width()),
                            float(st.nPicHeight) * 100.0f / float(st.stZoomRect.Height()));
    ScalePartZoomRect(true, fCur + 30.0f);
    UpdateMainWndRegion();
    UpdatePartZoomWnd();
    return true;
}

bool CPlayWnd::On_PartZoomScaleMinus()
{
    PartZoomState st;
    GetPartZoomState(&st);
    if (!IsActive() || st.stZoomRect.Width() == 0 || st.stZoomRect.Height() == 0) {
        return false;
    }
    const float fCur = qMin(float(st.nPicWidth) * 100.0f / float(st.stZoomRect.Width()),
                            float(st.nPicHeight) * 100.0f / float(st.stZoomRect.Height()));
    // Going out from 1476 by 830 gives 1919 by 1080, and one more step the full 1920 by 1080.
    // Below 100 percent the rectangle simply stays at the picture's size.
    ScalePartZoomRect(false, fCur - 30.0f);
    UpdateMainWndRegion();
    UpdatePartZoomWnd();
    return true;
}

// Moves the rectangle by an offset in picture pixels. A move that would cross an edge is refused
// as a whole, not shortened.
bool CPlayWnd::On_PartZoomRectMove(int nXOffset, int nYOffset)
{
    {
        QMutexLocker lock(&m_mtxShared);
        const PartZoomState& st = m_stPartZoomState;
        if (st.nPicWidth == 0 || st.nPicHeight == 0) {
            return false;
        }
        ZoomRect rc = st.stZoomRect;
        rc.MoveLeft(rc.left + nXOffset);
        rc.MoveTop(rc.top + nYOffset);
        // Right and bottom are exclusive: the rectangle may reach the picture's last column and row.
        if (rc.left < 0 || rc.top < 0 || rc.right > st.nPicWidth || rc.bottom > st.nPicHeight) {
            return false;
        }
        m_stPartZoomState.stZoomRect = rc;
    }
    UpdateMainWndRegion();
    RefreshPlayEx(1);
    UpdatePartZoomWnd();
    return true;
}

bool CPlayWnd::UpdatePartZoomWnd()
{
    if (m_pPartZoomWnd == nullptr) {
        m_pPartZoomWnd = new (std::nothrow) PartZoomWnd(this);
        if (m_pPartZoomWnd == nullptr) {
            return false;
        }
        m_pPartZoomWnd->Init();
        // Connected only on creation. Connecting on each update would run the slots several times
        // for one signal.
        connect(m_pPartZoomWnd, &PartZoomWnd::Sig_PartZoomReset, this, &CPlayWnd::On_PartZoomReset);
        connect(m_pPartZoomWnd, &PartZoomWnd::Sig_PartZoomRectMove, this, &CPlayWnd::On_PartZoomRectMove);
    }
    if (m_bPartZoom) {
        // About 29 percent of the window, within 80 by 60 and 226 by 170: a 640 by 480 window
        // gives 185 by 139, a 1920 wide one stops at 226. The overview sits 3 pixels from the
        // right and bottom edges.
        const float fFactor = (0.33203125f + 0.24835165f) / 2.0f;
        int w = int(float(width()) * fFactor);
        int h = int(float(height()) * fFactor);
        w = qMax(qMin(w, 226), 80);
        h = qMax(qMin(h, 170), 60);
        m_pPartZoomWnd->resize(w, h);
        m_pPartZoomWnd->move(width() - w - 3, height() - h - 3);
        m_pPartZoomWnd->show();
        m_pPartZoomWnd->raise();
        // Restarting the timer makes its 3 seconds count from the latest update.
        if (m_nPartZoomWndTimerId != 0) {
            killTimer(m_nPartZoomWndTimerId);
        }
        m_nPartZoomWndTimerId = startTimer(3000);
        RefreshPlayEx(0);
        RefreshPlayEx(1);
    } else {
        m_pPartZoomWnd->hide();
        if (m_nPartZoomWndTimerId != 0) {
            killTimer(m_nPartZoomWndTimerId);
            m_nPartZoomWndTimerId = 0;
        }
    }
    return true;
}
