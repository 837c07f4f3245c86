/*
 * Lets the user drag the digital zoom's rectangle over a small picture of the whole frame and
 * reset the zoom with a button. The window keeps no zoom state: each press or move asks the play
 * window for the current picture size and rectangle. A press inside the rectangle starts a drag,
 * moves are emitted as distances in picture pixels, and a release ends it. Init has to succeed
 * before use, since it creates the child widgets.
 */
#include "PartZoomWnd.h"

#include "PlayWnd.h"
#include "StandInImages.h"

#include "LanguageParser.h"
#include "SkinButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

// With a parent that is not a CPlayWnd the cast gives null, and the mouse handlers then ignore
// presses and moves.
PartZoomWnd::PartZoomWnd(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), m_pPlayWnd(qobject_cast<CPlayWnd*>(parent))
{
}

PartZoomWnd::~PartZoomWnd()
{
    UnInit();
}

bool PartZoomWnd::Init()
{
    // The order matters: the later steps use the button InitUI creates, and the chain stops at the
    // first failure.
    if (!InitUI() || !InitStyle() || !ReTranslate() || !ConnectSignals() || !UpdateLayout()) {
        return false;
    }
    // Qt no longer erases the background with this attribute, so paintEvent has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    return true;
}

bool PartZoomWnd::InitUI()
{
    m_pHorizontalLayout = new (std::nothrow) QHBoxLayout(this);
    m_pDisplayWnd = new (std::nothrow) QLabel(this);
    m_pBtnReset = new (std::nothrow) CSkinButton(this);
    if (m_pHorizontalLayout == nullptr || m_pDisplayWnd == nullptr || m_pBtnReset == nullptr) {
        return false;
    }
    m_pHorizontalLayout->setObjectName("horizontalLayout");
    // The margin of 2 leaves room for the border and is the same 2 that mousePressEvent adds to
    // its coordinates.
    m_pHorizontalLayout->setSpacing(0);
    m_pHorizontalLayout->setContentsMargins(2, 2, 2, 2);
    m_pDisplayWnd->setObjectName("m_pDisplayWnd");
    // The overview's own mouse handling sees presses on the picture.
    m_pDisplayWnd->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pHorizontalLayout->addWidget(m_pDisplayWnd);
    m_pBtnReset->setFocusPolicy(Qt::NoFocus);
    return true;
}

bool PartZoomWnd::InitStyle()
{
    setObjectName("PartZoomWnd");
    setStyleSheet("#PartZoomWnd{\nborder: 2px solid rgb(33, 54, 62); \n}\n");
    SetZoomResetButtonImage(m_pBtnReset);
    return true;
}

bool PartZoomWnd::ReTranslate()
{
    QString strTip;
    CLanguageParser::FindString("IDS_Global_Reset", strTip, "Reset");
    m_pBtnReset->SetToolTipText(strTip);
    return true;
}

bool PartZoomWnd::ConnectSignals()
{
    return connect(m_pBtnReset, &QPushButton::clicked, this, &PartZoomWnd::Sig_PartZoomReset);
}

bool PartZoomWnd::UpdateLayout()
{
    // Resize events call this too, and one may come while there is no button.
    if (m_pBtnReset == nullptr) {
        return false;
    }
    // The button is not in the layout: it floats in the top right corner and is raised above the
    // picture.
    m_pBtnReset->move(width() - m_pBtnReset->width() - 2, 2);
    m_pBtnReset->raise();
    return true;
}

bool PartZoomWnd::UnInit()
{
    if (m_pHorizontalLayout != nullptr && m_pDisplayWnd != nullptr) {
        // Deleting a layout does not delete its widgets, so each is deleted separately. The nulled
        // pointers make a second call harmless.
        m_pHorizontalLayout->removeWidget(m_pDisplayWnd);
    }
    delete m_pHorizontalLayout;
    m_pHorizontalLayout = nullptr;
    delete m_pDisplayWnd;
    m_pDisplayWnd = nullptr;
    delete m_pBtnReset;
    m_pBtnReset = nullptr;
    return true;
}

void PartZoomWnd::paintEvent(QPaintEvent*)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(15, 15, 15));
    // A QWidget subclass with its own paintEvent has to draw this primitive for its style sheet
    // border to appear; it comes after the fill, which would cover it.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
}

void PartZoomWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateLayout();
}

void PartZoomWnd::mousePressEvent(QMouseEvent* event)
{
    if (m_pPlayWnd == nullptr || m_pDisplayWnd == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    PartZoomState st;
    m_pPlayWnd->GetPartZoomState(&st);
    // Without a picture the sizes are 0 and would be divisors below.
    if (st.nPicWidth == 0 || st.nPicHeight == 0) {
        return;
    }
    const int lw = m_pDisplayWnd->width(), lh = m_pDisplayWnd->height();
    // Maps the rectangle from picture to window pixels: for a 1920-wide picture shown 192 wide,
    // 480 to 960 becomes 50 to 98. The right and bottom edges are exclusive.
    const int l = int(qint64(st.stZoomRect.left) * lw / st.nPicWidth) + 2;
    const int r = int(qint64(st.stZoomRect.right) * lw / st.nPicWidth) + 2;
    const int t = int(qint64(st.stZoomRect.top) * lh / st.nPicHeight) + 2;
    const int b = int(qint64(st.stZoomRect.bottom) * lh / st.nPicHeight) + 2;
    const QPoint pos = event->pos();
    if (pos.x() >= l && pos.x() < r && pos.y() >= t && pos.y() < b) {
        m_bDragging = true;
        m_ptDragPos = pos;
    }
}

void PartZoomWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pPlayWnd == nullptr || !(event->buttons() & Qt::LeftButton) || !m_bDragging) {
        return;
    }
    PartZoomState st;
    m_pPlayWnd->GetPartZoomState(&st);
    if (st.nPicWidth == 0 || st.nPicHeight == 0) {
        return;
    }
    const QPoint pos = event->pos();
    // A move outside the window leaves m_ptDragPos unchanged, so the distance is made up when the
    // pointer comes back inside.
    if (pos.x() < 0 || pos.y() < 0 || pos.x() > width() || pos.y() > height() || m_pDisplayWnd == nullptr ||
        m_pDisplayWnd->width() == 0 || m_pDisplayWnd->height() == 0) {
        return;
    }
    const float sx = float(st.nPicWidth) / float(m_pDisplayWnd->width());
    const float sy = float(st.nPicHeight) / float(m_pDisplayWnd->height());
    // Sends the distance since the last accepted move: at 1920 over 192, 3 window pixels become 30
    // picture pixels. It is not limited to the picture here.
    emit Sig_PartZoomRectMove(int(float(pos.x() - m_ptDragPos.x()) * sx), int(float(pos.y() - m_ptDragPos.y()) * sy));
    m_ptDragPos = pos;
}

void PartZoomWnd::mouseReleaseEvent(QMouseEvent*)
{
    // The release of any button ends the drag.
    m_bDragging = false;
}
