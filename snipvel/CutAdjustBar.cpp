/*
 * Lets the user pick a begin and an end on a bar by dragging two cursors. SetRange sets the scale
 * and selects all of it; after that SetValue and the mouse handlers move the two values, keeping
 * begin below end and end within the range. UpdateView turns the values into pixels, and ValueAt
 * turns a mouse position back into a value. Only mouse input emits Sig_ChangeValue, so a receiver
 * may call SetValue without causing a loop. Init must run before anything can be seen.
 */
#include "CutAdjustBar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
const char* const c_pszBarOff = ":/Resources/progress_volume_bg.png";
const char* const c_pszBarOn = ":/Resources/progress_volume_bg_sel.png";
const char* const c_pszCursorSel = ":/Resources/SnipvelCursor_sel.png";
const char* const c_pszCursorNor = ":/Resources/SnipvelCursor_nor.png";
// Qt's own upper limit for a widget's size, so the width is left free.
const int c_nMaxSize = 16777215;
}

CutAdjustBar::CutAdjustBar(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
}

CutAdjustBar::~CutAdjustBar()
{
    UnInit();
}

bool CutAdjustBar::Init()
{
    return InitUI(this);
}

bool CutAdjustBar::InitUI(QWidget* pThis)
{
    if (!pThis)
        return false;
    pThis->setObjectName(QStringLiteral("pThis"));
    pThis->setMinimumSize(0, 30);
    pThis->setMaximumSize(c_nMaxSize, 30);

    if (!m_pVLayout)
        m_pVLayout = new QVBoxLayout(pThis);
    m_pVLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pVLayout->setSpacing(0);
    // The height of 30 is 22 above, 4 for the bar and 4 below. The side margins of 7 are half a
    // cursor's width: a cursor moved to x in this widget has its centre exactly x pixels along the
    // bar.
    m_pVLayout->setContentsMargins(7, 22, 7, 4);

    if (!m_pLabelProgress)
    {
        m_pLabelProgress = new QLabel(pThis);
        m_pLabelProgress->setObjectName(QStringLiteral("m_pLabelProgress"));
        m_pLabelProgress->setMinimumSize(0, 4);
        m_pLabelProgress->setMaximumSize(c_nMaxSize, 4);
        m_pVLayout->addWidget(m_pLabelProgress);
    }
    if (!m_pLabelCursorEnd)
    {
        m_pLabelCursorEnd = new QLabel(pThis);
        m_pLabelCursorEnd->setObjectName(QStringLiteral("m_pLabelCursorEnd"));
        m_pLabelCursorEnd->setFixedSize(14, 20);
        // A starting place only; UpdateView moves the cursors to their values. The begin cursor is
        // created later and so lies on top where the two overlap.
        m_pLabelCursorEnd->setGeometry(110, 0, 14, 20);
    }
    if (!m_pLabelCursorBegin)
    {
        m_pLabelCursorBegin = new QLabel(pThis);
        m_pLabelCursorBegin->setObjectName(QStringLiteral("m_pLabelCursorBegin"));
        m_pLabelCursorBegin->setFixedSize(14, 20);
        m_pLabelCursorBegin->setGeometry(30, 0, 14, 20);
    }
    return true;
}

// Clears each pointer after its delete, so the destructor can run after an explicit call.
bool CutAdjustBar::UnInit()
{
    if (m_pVLayout && m_pLabelProgress)
        m_pVLayout->removeWidget(m_pLabelProgress);
    delete m_pVLayout;
    m_pVLayout = nullptr;
    delete m_pLabelProgress;
    m_pLabelProgress = nullptr;
    delete m_pLabelCursorBegin;
    m_pLabelCursorBegin = nullptr;
    delete m_pLabelCursorEnd;
    m_pLabelCursorEnd = nullptr;
    return true;
}

// Zero is refused because the values are divided by the range. The old selection is dropped in
// favour of the whole range.
bool CutAdjustBar::SetRange(quint32 nRange)
{
    if (nRange == 0)
        return false;
    m_nRange = nRange;
    m_nBeginValue = 0;
    m_nEndValue = nRange;
    UpdateView();
    return true;
}

quint32 CutAdjustBar::GetRange() const
{
    return m_nRange;
}

// Each value is checked against the other's present one, so order matters when both move. To go
// from 10..20 to 50..60, set the end first: a begin of 50 is refused while the end is 20.
bool CutAdjustBar::SetValue(bool bBegin, quint32 nValue)
{
    if (nValue > m_nRange)
        return false;
    if (bBegin)
    {
        if (nValue >= m_nEndValue)
            return false;
        m_nBeginValue = nValue;
    }
    else
    {
        if (nValue <= m_nBeginValue)
            return false;
        m_nEndValue = nValue;
    }
    UpdateView();
    return true;
}

quint32 CutAdjustBar::GetValue(bool bBegin) const
{
    return bBegin ? m_nBeginValue : m_nEndValue;
}

bool CutAdjustBar::IsBeginSelected() const
{
    return m_bBeginSelected;
}

bool CutAdjustBar::SetDisabled(bool bDisabled)
{
    if (bDisabled == m_bDisabled)
        return true;
    m_bDisabled = bDisabled;
    UpdateView();
    return true;
}

// Redraws the bar from the values. With a range of 1000, values 250 and 750 and a bar 400 wide,
// the cursors go to 100 and 300 and the parts outside them are painted dark. It returns false
// before Init or SetRange, and the values are kept for the next call.
bool CutAdjustBar::UpdateView()
{
    if (!m_pLabelProgress || !m_pLabelCursorBegin || !m_pLabelCursorEnd || m_nRange == 0)
        return false;
    const int w = m_pLabelProgress->width();
    const int h = m_pLabelProgress->height();
    QPixmap pix;
    if (m_bDisabled)
    {
        pix = QPixmap(QString::fromLatin1(c_pszBarOff)).scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        m_pLabelCursorBegin->hide();
        m_pLabelCursorEnd->hide();
    }
    else
    {
        pix = QPixmap(QString::fromLatin1(c_pszBarOn)).scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // The factor 1.0 forces a floating-point division; whole numbers would give 0 for every
        // value below the range.
        const float fb = float(m_nBeginValue * 1.0 / m_nRange);
        const float fe = float(m_nEndValue * 1.0 / m_nRange);
        const int xb = int(w * fb);
        const int xe = int(w * fe);
        // A painter can't work on a null pixmap, which is what a missing picture or a bar without
        // width gives.
        if (!pix.isNull())
        {
            QPainter painter(&pix);
            QRect rcLeft(0, 0, w, h);
            rcLeft.setRight(xb);
            QRect rcRight(0, 0, w, h);
            // With the end at the full range xe equals w, the rectangle is empty and nothing is
            // darkened on the right.
            rcRight.setLeft(xe);
            painter.fillRect(rcLeft, QColor(40, 58, 65, 255));
            painter.fillRect(rcRight, QColor(40, 58, 65, 255));
        }
        ShowSelection(m_bBeginSelected);
        m_pLabelCursorBegin->show();
        m_pLabelCursorEnd->show();
        // At row 6 a cursor 20 high reaches down to row 25, the bar's last row.
        m_pLabelCursorBegin->move(xb, 6);
        m_pLabelCursorEnd->move(xe, 6);
    }
    m_pLabelProgress->setPixmap(pix);
    return true;
}

void CutAdjustBar::ShowSelection(bool bBegin)
{
    m_pLabelCursorBegin->setPixmap(QPixmap(QString::fromLatin1(bBegin ? c_pszCursorSel : c_pszCursorNor)));
    m_pLabelCursorEnd->setPixmap(QPixmap(QString::fromLatin1(bBegin ? c_pszCursorNor : c_pszCursorSel)));
}

// The reverse of UpdateView: 100 pixels along a bar 400 wide is 250 of 1000. The result is not
// limited to the range, negative to the left and too large to the right, so callers must check it.
// A bar without width gives -1, which their checks refuse.
qint64 CutAdjustBar::ValueAt(const QPoint& ptGlobal) const
{
    const int x = ptGlobal.x() - m_pLabelProgress->mapToGlobal(QPoint(0, 0)).x();
    const int nWidth = m_pLabelProgress->width();
    if (nWidth <= 0)
        return -1;
    const float fFraction = float(x * 1.0 / nWidth);
    return qint64(m_nRange * fFraction);
}

// Starts a drag only when the press hits a cursor; elsewhere on the bar it changes nothing. Where
// the cursors overlap both blocks run, and the end cursor, coming second, keeps the drag.
void CutAdjustBar::mousePressEvent(QMouseEvent* event)
{
    if (!m_pLabelProgress || !m_pLabelCursorBegin || !m_pLabelCursorEnd)
        return;
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint ptGlobal = event->globalPos();
    const QRect rcBegin(m_pLabelCursorBegin->mapToGlobal(QPoint(0, 0)), m_pLabelCursorBegin->size());
    const QRect rcEnd(m_pLabelCursorEnd->mapToGlobal(QPoint(0, 0)), m_pLabelCursorEnd->size());

    if (rcBegin.contains(ptGlobal))
    {
        m_bBeginDragging = true;
        m_bEndDragging = false;
        m_bBeginSelected = true;
        ShowSelection(true);
        const qint64 nValue = ValueAt(ptGlobal);
        // A press on the outer half of a cursor at the bar's end lies beyond the bar. The value
        // then stays, but the drag has begun.
        if (nValue >= 0 && nValue < qint64(m_nEndValue))
        {
            m_nBeginValue = quint32(nValue);
            emit Sig_ChangeValue(true, int(m_nBeginValue));
        }
    }
    if (rcEnd.contains(ptGlobal))
    {
        m_bEndDragging = true;
        m_bBeginDragging = false;
        m_bBeginSelected = false;
        ShowSelection(false);
        const qint64 nValue = ValueAt(ptGlobal);
        if (nValue > qint64(m_nBeginValue) && nValue <= qint64(m_nRange))
        {
            m_nEndValue = quint32(nValue);
            emit Sig_ChangeValue(false, int(m_nEndValue));
        }
    }
}

void CutAdjustBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pLabelProgress || !m_pLabelCursorBegin || !m_pLabelCursorEnd)
        return;
    QWidget::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const qint64 nValue = ValueAt(event->globalPos());
    if (m_bBeginDragging)
    {
        // Positions out of bounds are ignored, not clamped, so the cursor stays at the last
        // accepted value. Skipping an unchanged value avoids repeated signals.
        if (nValue != qint64(m_nBeginValue) && nValue >= 0 && nValue < qint64(m_nEndValue))
        {
            m_nBeginValue = quint32(nValue);
            // Set before UpdateView, which reads it to choose the cursor pictures.
            m_bBeginSelected = true;
            UpdateView();
            emit Sig_ChangeValue(true, int(m_nBeginValue));
        }
        m_bBeginSelected = true;
    }
    else if (m_bEndDragging)
    {
        if (nValue != qint64(m_nEndValue) && nValue > qint64(m_nBeginValue) && nValue <= qint64(m_nRange))
        {
            m_nEndValue = quint32(nValue);
            m_bBeginSelected = false;
            UpdateView();
            emit Sig_ChangeValue(false, int(m_nEndValue));
        }
        m_bBeginSelected = false;
    }
}

// The release of any button ends the drag, not just that of the left one.
void CutAdjustBar::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    m_bBeginDragging = false;
    m_bEndDragging = false;
}

void CutAdjustBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The values stay, but their pixel positions depend on the bar's width.
    UpdateView();
}
