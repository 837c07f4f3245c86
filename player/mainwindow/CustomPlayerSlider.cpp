/*
 * Draws a play-progress bar as a picture on a label and turns mouse positions over it back into
 * values. Setters that accept a number store it and end in UpdateProgress, which works out the
 * offsets, places the marks, repaints the bar and moves the handle. The mouse handlers go the
 * other way: a press on the bar changes the value and reports it, while dragging a mark only asks
 * the receiver for a new position through a signal. Init has to run first, since without the bar
 * label every offset is 0 and no bar is painted.
 */
#include "CustomPlayerSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

#include <cmath>
#include <new>

namespace {

// The largest size Qt allows a widget, so the height is pinned to 24 while the width is free to
// grow.
const int kMaxWidgetSize = 16777215;

// A label showing a picture, sized to it.
QLabel* NewPictureLabel(QWidget* pParent, const char* pszName, const char* pszPicture)
{
    QLabel* pLabel = new (std::nothrow) QLabel(pParent);
    if (!pLabel)
        return nullptr;
    pLabel->setObjectName(QString::fromLatin1(pszName));
    const QPixmap pix(QString::fromLatin1(pszPicture));
    pLabel->setPixmap(pix);
    pLabel->resize(pix.size());
    return pLabel;
}

// Columns nLeft to nRight, both included; a range whose right end lies left of its left end
// paints nothing.
void FillColumns(QPainter& painter, int nLeft, int nRight, int nHeight, const QColor& colour)
{
    // Happens at the bar's end: with the value at the maximum of a 400-pixel bar, the unplayed
    // rest would run from column 400 to 399.
    if (nRight < nLeft)
        return;
    painter.fillRect(QRect(nLeft, 0, nRight - nLeft + 1, nHeight), colour);
}

}  // namespace

CustomPlayerSlider::CustomPlayerSlider(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
}

bool CustomPlayerSlider::Init()
{
    InitUI(this);
    InitPointLabel();
    // Without tracking, Qt sends moves only while a button is down, and plain hovering would
    // report no value.
    setMouseTracking(true);
    return true;
}

bool CustomPlayerSlider::InitUI(QWidget* parent)
{
    parent->setMinimumSize(0, 24);
    parent->setMaximumSize(kMaxWidgetSize, 24);
    if (!m_pHLayout) {
        m_pHLayout = new (std::nothrow) QHBoxLayout(parent);
        if (!m_pHLayout)
            return false;
        m_pHLayout->setObjectName(QStringLiteral("m_pHLayout"));
        m_pHLayout->setSpacing(0);
        // Leaves the bar 24 - 15 - 5 = 4 pixels of height, rows 15 to 18.
        m_pHLayout->setContentsMargins(8, 15, 8, 5);
    }
    if (!m_pLabelProgress) {
        m_pLabelProgress = new (std::nothrow) QLabel(parent);
        if (!m_pLabelProgress)
            return false;
        m_pLabelProgress->setObjectName(QStringLiteral("m_pLabelProgress"));
        // Its picture is painted to its size, so the picture must never widen the layout.
        m_pLabelProgress->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        m_pHLayout->addWidget(m_pLabelProgress);
    }
    return true;
}

bool CustomPlayerSlider::InitPointLabel()
{
    if (!m_pLabelPoint) {
        m_pLabelPoint = NewPictureLabel(this, "m_pLabelPoint", ":/Resources/progress_point.png");
        if (!m_pLabelPoint)
            return false;
    }
    m_pLabelPoint->hide();
    return true;
}

// B first, then A, so that A lies on top where they meet.
bool CustomPlayerSlider::CreateMarkLabels()
{
    // Each label is made once, but UpdateProgress calls this every time, so a creation that failed
    // is tried again.
    if (!m_pLabelPointB)
        m_pLabelPointB = NewPictureLabel(this, "m_pLabelPointB", ":/Resources/progress_cycle_2.png");
    if (!m_pLabelPointB)
        return false;
    if (!m_pLabelPointA)
        m_pLabelPointA = NewPictureLabel(this, "m_pLabelPointA", ":/Resources/progress_cycle_1.png");
    return m_pLabelPointA != nullptr;
}

void CustomPlayerSlider::SetMinimum(int nMinimum)
{
    // The value and the marks keep their numbers and are only drawn against the new range.
    m_nMinimum = nMinimum;
    UpdateProgress();
}

void CustomPlayerSlider::SetMaximum(int nMaximum)
{
    m_nMaximum = nMaximum;
    UpdateProgress();
}

void CustomPlayerSlider::SetValue(int nValue)
{
    if (nValue < m_nMinimum || nValue > m_nMaximum)
        return;
    m_nValue = nValue;
    UpdateProgress();
}

bool CustomPlayerSlider::SetAPoint(unsigned int nValue)
{
    if (nValue < unsigned(m_nMinimum) || nValue > unsigned(m_nMaximum))
        return false;
    m_nPointA = nValue;
    m_bPointA = true;
    UpdateProgress();
    return true;
}

bool CustomPlayerSlider::SetBPoint(unsigned int nValue)
{
    if (nValue < unsigned(m_nMinimum) || nValue > unsigned(m_nMaximum))
        return false;
    m_nPointB = nValue;
    m_bPointB = true;
    // B is not compared with A here either; only DragMark keeps the two in order, for marks moved
    // with the mouse.
    if (!m_bPointA) {
        m_nPointA = 0;
        m_bPointA = true;
    }
    UpdateProgress();
    return true;
}

bool CustomPlayerSlider::ClearABPoint()
{
    if (m_bPointA || m_bPointB) {
        m_bPointA = false;
        m_bPointB = false;
        UpdateProgress();
    }
    return true;
}

bool CustomPlayerSlider::SetProgressEnabled(bool bEnabled)
{
    if (bEnabled == m_bProgressEnabled)
        return true;
    m_bProgressEnabled = bEnabled;
    // The flag is already off here, so the repaint inside ClearABPoint comes out dark too.
    // Switching on again does not bring the marks back.
    if (!bEnabled)
        ClearABPoint();
    UpdateProgress();
    return true;
}

// trunc(W x f), f the fraction of the range rounded to single precision. A bar without width or a
// range without extent puts every value at the left end.
int CustomPlayerSlider::OffsetOfValue(long long llFromMinimum) const
{
    const double dRange = double(m_nMaximum - m_nMinimum);
    if (!m_pLabelProgress || dRange <= 0.0)
        return 0;
    const float fFraction = float(double(llFromMinimum) / dRange);
    // With a width of 400 and a range of 0 to 1000, value 250 gives 100. The maximum gives 400,
    // one past the last column, so callers must not use the result as a column index unchecked.
    return int(std::trunc(double(m_pLabelProgress->width()) * double(fFraction)));
}

bool CustomPlayerSlider::UpdateProgress()
{
    if (!CreateMarkLabels())
        return false;
    // Widened to 64 bits so that a mark below the minimum gives a negative distance instead of
    // wrapping round: A at 0 with a minimum of 10 gives -10.
    const int nPosA = OffsetOfValue((long long)m_nPointA - (long long)unsigned(m_nMinimum));
    const int nPosB = OffsetOfValue((long long)m_nPointB - (long long)unsigned(m_nMinimum));
    // Mark positions count from the widget's left edge while the bar starts 8 pixels in, so a
    // mark's picture begins 8 pixels left of its column.
    m_pLabelPointA->move(nPosA, 0);
    m_pLabelPointA->setVisible(m_bPointA);
    m_pLabelPointB->move(nPosB, 0);
    m_pLabelPointB->setVisible(m_bPointB);
    const int nPosValue = OffsetOfValue((long long)m_nValue - (long long)m_nMinimum);
    PaintBar(nPosA, nPosB, nPosValue);
    UpdatePointPos(m_bMouseHover);
    return true;
}

bool CustomPlayerSlider::PaintBar(int nPosA, int nPosB, int nPosValue)
{
    if (!m_pLabelProgress)
        return false;
    const int nWidth = m_pLabelProgress->width();
    const int nHeight = m_pLabelProgress->height();
    // Until the layout has given the bar a size there is nothing to paint on; a later resizeEvent
    // brings the painting.
    if (nWidth <= 0 || nHeight <= 0)
        return false;
    QPixmap pix(nWidth, nHeight);
    // A new QPixmap holds undefined pixels until it is filled.
    pix.fill(UnplayedColour());
    QPainter painter(&pix);
    const int nLast = nWidth - 1;
    if (!m_bProgressEnabled) {
        FillColumns(painter, 0, nLast, nHeight, UnplayedColour());
    } else if (m_bPointA && m_bPointB) {
        // Neighbouring ranges share a column and the later fill wins. On a 400-pixel bar with A at
        // 100, the value at 200 and B at 300, the colours change at 100, 200 and 300. With the
        // value at 50 the played range is empty and the colour towards B starts at 50, over the
        // part before A. With the value at 350 the last fill covers everything from 300 on, so the
        // played colour ends at B.
        FillColumns(painter, 0, nPosA, nHeight, BeforeAColour());
        FillColumns(painter, nPosA, nPosValue, nHeight, PlayedColour());
        FillColumns(painter, nPosValue, nPosB, nHeight, ToBColour());
        FillColumns(painter, nPosB, nLast, nHeight, UnplayedColour());
    } else {
        // One mark alone does not change the colours; the loop is painted only when both are set.
        FillColumns(painter, 0, nPosValue, nHeight, PlayedColour());
        FillColumns(painter, nPosValue, nLast, nHeight, UnplayedColour());
    }
    // The painter has to let go of the pixmap before the label shares it.
    painter.end();
    m_pLabelProgress->setPixmap(pix);
    return true;
}

bool CustomPlayerSlider::UpdatePointPos(bool bShow)
{
    if (!m_pLabelPoint || !m_pLabelProgress)
        return false;
    const QRect rcBar = m_pLabelProgress->geometry();
    const int nPosValue = OffsetOfValue((long long)m_nValue - (long long)m_nMinimum);
    // Centres the handle on the value's column and on the bar's height: a handle 12 pixels high
    // over the 4-pixel bar at row 15 starts at 15 - (12 - 4) / 2 = 11.
    const int nX = rcBar.x() + nPosValue - m_pLabelPoint->width() / 2;
    const int nY = rcBar.y() - (m_pLabelPoint->height() - rcBar.height()) / 2;
    m_pLabelPoint->move(nX, nY);
    m_pLabelPoint->setVisible(bShow && m_bProgressEnabled);
    return true;
}

// The bar with 2 pixels more above and below, so that a thin bar is easy to hit.
QRect CustomPlayerSlider::GetProgressRect() const
{
    if (!m_pLabelProgress)
        return QRect();
    return m_pLabelProgress->geometry().adjusted(0, -2, 0, 2);
}

bool CustomPlayerSlider::GetValueByPos(QPoint pt, unsigned int* pnValue) const
{
    if (!m_pLabelProgress || !pnValue)
        return false;
    const QRect rcBar = m_pLabelProgress->geometry();
    if (rcBar.width() <= 0)
        return false;
    // Only x counts, so the height of the mouse does not matter. With the bar at x 8 and 400 wide,
    // x 108 gives 0.25, which is 250 in a range of 0 to 1000; x 408 is still accepted and gives
    // the maximum, x 409 fails.
    const float fRatio = float(double(pt.x() - rcBar.x()) / double(rcBar.width()));
    // Written so that a NaN fails as well.
    if (!(fRatio >= 0.0f && fRatio <= 1.0f))
        return false;
    const double dValue = double(m_nMinimum) + double(m_nMaximum - m_nMinimum) * double(fRatio);
    const unsigned int nValue = unsigned(static_cast<long long>(std::trunc(dValue)));
    if (nValue < unsigned(m_nMinimum) || nValue > unsigned(m_nMaximum))
        return false;
    *pnValue = nValue;
    return true;
}

bool CustomPlayerSlider::SetValueByPos(QPoint pt)
{
    unsigned int nValue = 0;
    if (!GetValueByPos(pt, &nValue))
        return false;
    // Stores the value without painting or reporting it; both callers do that next.
    m_nValue = int(nValue);
    return true;
}

void CustomPlayerSlider::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pt = event->pos();
    // Marks are tested before the bar, and A before B to match their stacking, so the upper one is
    // taken where they overlap. Starting a mark drag sends no Sig_MousePress.
    if (m_bPointA && m_pLabelPointA && m_pLabelPointA->geometry().contains(pt)) {
        m_bDragPointA = true;
        return;
    }
    if (m_bPointB && m_pLabelPointB && m_pLabelPointB->geometry().contains(pt)) {
        m_bDragPointB = true;
        return;
    }
    if (GetProgressRect().contains(pt) && SetValueByPos(pt)) {
        m_bMousePress = true;
        // The press is announced before the first value, so a receiver knows that a drag has begun
        // when Sig_ChangeValue arrives. GetValue already returns the new value here.
        emit Sig_MousePress();
        UpdateProgress();
        emit Sig_ChangeValue(m_nValue);
    }
}

void CustomPlayerSlider::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint pt = event->pos();
    unsigned int nValue = 0;
    if (GetValueByPos(pt, &nValue))
        emit Sig_MouseMoveValue(true, event->globalPos(), nValue);
    else
        emit Sig_MouseMoveValue(false, QPoint(0, 0), 0);
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (m_bMousePress) {
        // Outside the bar's span the value stays where it was; it is not clamped to an end.
        if (SetValueByPos(pt)) {
            UpdateProgress();
            emit Sig_ChangeValue(m_nValue);
        }
    } else if (GetValueByPos(pt, &nValue)) {
        // Also reached when the press hit neither the bar nor a mark; DragMark then finds no drag
        // flag and does nothing.
        DragMark(nValue);
    }
}

// The mark itself moves only when the receiver sets it.
void CustomPlayerSlider::DragMark(unsigned int nValue)
{
    const bool bInRange = nValue >= unsigned(m_nMinimum) && nValue <= unsigned(m_nMaximum);
    if (!bInRange)
        return;
    if (m_bDragPointA) {
        // The strict comparisons keep A below B: with B at 300, A can be dragged to 299 but not to
        // 300. An unchanged value is not reported again.
        if (nValue != m_nPointA && (!m_bPointB || nValue < m_nPointB))
            emit Sig_ChangeRepeatValue(true, nValue);
    } else if (m_bDragPointB) {
        if (nValue != m_nPointB && (!m_bPointA || nValue > m_nPointA))
            emit Sig_ChangeRepeatValue(false, nValue);
    }
}

void CustomPlayerSlider::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // The release of any button ends every drag, and the signal goes out even if the press hit a
    // mark or nothing, so it is not always paired with Sig_MousePress.
    m_bDragPointA = false;
    m_bDragPointB = false;
    m_bMousePress = false;
    emit Sig_MouseRelease();
}

// The handle follows at the next repaint, which the player timer brings every 500 ms.
void CustomPlayerSlider::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    m_bMouseHover = true;
}

void CustomPlayerSlider::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_bMouseHover = false;
}

void CustomPlayerSlider::paintEvent(QPaintEvent* /*event*/)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own paintEvent shows style-sheet backgrounds and borders only if
    // it draws this primitive.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
}

void CustomPlayerSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The bar's picture has a fixed pixel size, so a new width needs new offsets and a new
    // picture.
    UpdateProgress();
}
