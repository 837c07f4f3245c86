/*
 * Keeps the painted ruler, the scroll position and the pointer label in step with one synchronised
 * set. A new set goes into m_ruler, UpdateRuler paints both pictures from it, and MovePointer
 * turns a play time into a label position. The horizontal bar of the rows' area holds the scroll
 * position, and that area also gives the view width. Resizing and showing both pass through
 * FollowViewWidth, which may run before the widgets exist, hence the null checks in the helpers.
 */
#include "SyncRulerDlg.h"

#include "LanguageParser.h"
#include "SyncPlayHost.h"
#include "SyncRulerPaint.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <new>

namespace
{
// Puts a painted picture into its widget as the widget's own background.
void InstallPicture(QWidget* pWnd, const QPixmap& pix)
{
    // A child widget does not paint its Window brush without this flag. The resize matters as
    // well: the scroll areas do not resize their widgets, so the picture's size sets the scrolling
    // range.
    pWnd->setAutoFillBackground(true);
    pWnd->resize(pix.size());
    QPalette pal = pWnd->palette();
    pal.setBrush(QPalette::Window, QBrush(pix));
    pWnd->setPalette(pal);
}
}

CSyncRulerDlg::CSyncRulerDlg(QWidget* pParent, const CSyncRulerSizes& sizes)
    : QDialog(pParent, Qt::FramelessWindowHint), m_sizes(sizes)
{
}

CSyncRulerDlg::~CSyncRulerDlg() = default;

bool CSyncRulerDlg::SetSyncPlayInfo(std::vector<SyncPlayItem>& vecItems, FILE_INFO_SYNC* pBegin, FILE_INFO_SYNC* pEnd)
{
    if (!pBegin || !pEnd || !HasOverlays()) {
        return false;
    }
    if (!m_ruler.TakeSet(vecItems, *pBegin, *pEnd)) {
        return false;
    }
    // Width, label set and scale go back to their unzoomed values together. The labels must be
    // built before UpdateRuler, which draws them.
    m_ruler.SetBaseWidth(GetRulerViewWidth());
    m_ruler.m_nLabelSet = RULER_LABELS_HOURS;
    m_ruler.m_nRulerScale = 1;
    BuildRulerLabels(m_ruler.m_nDays);
    UpdateRuler();
    OnSetTaken();
    ShowOverlays(true);
    SetPlayTime(&m_ruler.m_stBeginInfo.stStartTime);
    return true;
}

bool CSyncRulerDlg::ClearSyncPlayInfo()
{
    if (!HasOverlays()) {
        return false;
    }
    m_ruler.Clear(GetRulerViewWidth());
    OnSetCleared();
    UpdateRuler();
    ShowOverlays(false);
    return true;
}

bool CSyncRulerDlg::SetPlayTime(MOVIXA_SYSTEM_TIME* pTime)
{
    if (!pTime) {
        return false;
    }
    // The time is stored before the held check, so FollowViewWidth has the latest one even when
    // the pointer was not moved for it.
    m_stCurTime = *pTime;
    if (IsPointerHeld()) {
        return false;
    }
    MovePointer(&m_stCurTime);
    return true;
}

bool CSyncRulerDlg::UpdateRuler()
{
    if (m_ruler.m_vecSyncPlayItems.empty() || !m_pWndTimeRuler || !m_pWndPlayTimes) {
        return false;
    }
    QFont font(CLanguageParser::CurrentLanguageTypeStr());
    font.setPointSize(8);
    m_pixRuler = SyncRulerPaint::RulerStrip(m_ruler, m_sizes, font);
    InstallPicture(m_pWndTimeRuler, m_pixRuler);
    // Without a main window, -1 stands for no selected play window.
    const int nSel = m_pMainDlg ? m_pMainDlg->GetSelWndIndex() : -1;
    m_pixPlayTimes = SyncRulerPaint::BarRows(m_ruler, m_sizes, nSel);
    InstallPicture(m_pWndPlayTimes, m_pixPlayTimes);
    ApplyRowSteps();
    return true;
}

bool CSyncRulerDlg::MovePointer(MOVIXA_SYSTEM_TIME* pTime)
{
    if (!pTime || !m_pWndTimeRuler || !HasOverlays() || !m_pScrollAreaTimes) {
        return false;
    }
    QScrollBar* pHBar = m_pScrollAreaTimes->horizontalScrollBar();
    int nX = 0;
    if (!pHBar || !m_ruler.PointerX(*pTime, nX)) {
        return false;
    }
    if (m_bScaleChanged) {
        // After a scale change the pointer is centred once: at x 1000 in a view of 800 the scroll
        // becomes 1000 - 400 = 600. If that lies outside the bar's range the scroll stays, and
        // KeepInView below brings the pointer into view.
        const int nCentred = nX - GetRulerViewWidth() / 2;
        if (nCentred >= pHBar->minimum() && nCentred <= pHBar->maximum()) {
            pHBar->setValue(nCentred);
        }
        m_bScaleChanged = false;
    }
    const int nScroll = CSyncTimeRuler::KeepInView(nX, GetHScrollValue(), GetRulerViewWidth(), pHBar->minimum(),
                                                   pHBar->maximum());
    if (nScroll != GetHScrollValue()) {
        pHBar->setValue(nScroll);
    }
    // Converts from ruler to dialog coordinates. With the ruler's left edge at 0, x 1000 and
    // scroll 600 give 400, and the full-screen offset of -4 puts the label's left at 396.
    const int nDlgX = RulerLeft() + nX - nScroll;
    m_pLabelPointer->move(nDlgX + m_sizes.nPointerDx, m_sizes.nPointerTop);
    // The label is a child of the dialog, not of a scroll area, so it must be stacked above them
    // to stay visible.
    m_pLabelPointer->raise();
    m_pLabelPointer->update();
    OnPointerPlaced(nDlgX, *pTime);
    return true;
}

bool CSyncRulerDlg::BuildRulerLabels(int nDays)
{
    return m_ruler.BuildRulerLabels(nDays);
}

int CSyncRulerDlg::GetRulerViewWidth() const
{
    // This size does not depend on whether the bars have anything to scroll, but an always-shown
    // vertical bar is already taken off. It is 0 until the rows' area exists.
    return m_pScrollAreaTimes ? qMax(0, m_pScrollAreaTimes->maximumViewportSize().width()) : 0;
}

int CSyncRulerDlg::GetHScrollValue() const
{
    const QScrollBar* pHBar = m_pScrollAreaTimes ? m_pScrollAreaTimes->horizontalScrollBar() : nullptr;
    return pHBar ? pHBar->value() : 0;
}

int CSyncRulerDlg::RulerLeft() const
{
    return m_pScrollAreaRuler ? m_pScrollAreaRuler->mapTo(this, QPoint(0, 0)).x() : 0;
}

void CSyncRulerDlg::resizeEvent(QResizeEvent* pEvent)
{
    QDialog::resizeEvent(pEvent);
    FollowViewWidth();
}

// A dialog resized while hidden has its layout, and so the ruler's view width, only once shown.
void CSyncRulerDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    FollowViewWidth();
}

void CSyncRulerDlg::FollowViewWidth()
{
    // The order matters: the repaint resizes the rows widget and with it the bar's range, which
    // placing the pointer then reads.
    m_ruler.WidenTo(GetRulerViewWidth());
    UpdateRuler();
    SetPlayTime(&m_stCurTime);
}

bool CSyncRulerDlg::HasOverlays() const
{
    return m_pLabelPointer != nullptr;
}

void CSyncRulerDlg::ShowOverlays(bool bShow)
{
    if (m_pLabelPointer) {
        m_pLabelPointer->setVisible(bShow);
    }
}

void CSyncRulerDlg::OnPointerPlaced(int nDlgX, const MOVIXA_SYSTEM_TIME& stTime)
{
    Q_UNUSED(nDlgX);
    Q_UNUSED(stTime);
}

bool CSyncRulerDlg::MakePointerLabel()
{
    if (m_pLabelPointer) {
        return true;
    }
    m_pLabelPointer = new (std::nothrow) QLabel(this);
    if (!m_pLabelPointer) {
        return false;
    }
    m_pLabelPointer->setObjectName("m_pLabelPointer");
    const QPixmap pix(m_sizes.pszPointer);
    m_pLabelPointer->setPixmap(pix);
    m_pLabelPointer->resize(pix.size());
    // Mouse events pass through the label to whatever lies beneath it.
    m_pLabelPointer->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pLabelPointer->show();
    return true;
}

void CSyncRulerDlg::ApplyRowSteps()
{
    // QScrollArea sets the page step to the viewport's height when it updates its bars, so
    // UpdateRuler calls this after each repaint.
    QScrollBar* pVBar = m_pScrollAreaTimes ? m_pScrollAreaTimes->verticalScrollBar() : nullptr;
    if (pVBar) {
        pVBar->setSingleStep(m_sizes.nRowPitch);
        pVBar->setPageStep(m_sizes.nRowPitch);
    }
}
