/*
 * Places a pop-up beside its anchor widget and toggles it on request. The event filter watches
 * both widgets: a hide of the pop-up starts a timer, and a press on the anchor decides, from
 * visibility and that timer, whether the coming Toggle has to close. The press must therefore be
 * filtered before Toggle runs, as it is when Toggle is called on the anchor's click.
 */
#include "PopupAnchor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// A press on the anchor takes the focus from the pop-up, which hides itself just before or just
// after the press arrives; a hide this recent is taken as caused by the press.
const int kPressHideMs = 300;

}  // namespace

// Parented to the pop-up, so the object and its filters go with it. The anchor may die earlier,
// which the QPointer members reveal as null.
CPopupAnchor::CPopupAnchor(QWidget* pAnchor, QWidget* pPopup)
    : QObject(pPopup), m_pAnchor(pAnchor), m_pPopup(pPopup)
{
    pAnchor->installEventFilter(this);
    pPopup->installEventFilter(this);
}

QPoint CPopupAnchor::PopupPosition(QPoint ptBottomCentre, int nAnchorHeight, QSize sizePopup, const QRect& rcAvailable)
{
    QPoint ptTopLeft(ptBottomCentre.x() - sizePopup.width() / 2, ptBottomCentre.y());
    const int nRight = ptBottomCentre.x() + sizePopup.width() / 2;
    const int nBottom = ptBottomCentre.y() + sizePopup.height();
    if (ptTopLeft.x() < rcAvailable.left())
        ptTopLeft.setX(rcAvailable.left());
    // The edge is left + width because QRect::right() is one less. With the area ending at 1920,
    // centre 1900 and width 200, the right side would be 2000, so x becomes 1720.
    if (nRight > rcAvailable.left() + rcAvailable.width())
        ptTopLeft.setX(rcAvailable.left() + rcAvailable.width() - sizePopup.width());
    // With the area ending at 1080, a bottom edge at 1060, an anchor 30 high and a pop-up 300
    // high, 1360 passes the end and y becomes 730.
    if (nBottom > rcAvailable.top() + rcAvailable.height())
        ptTopLeft.setY(ptBottomCentre.y() - nAnchorHeight - sizePopup.height());
    return ptTopLeft;
}

QPoint CPopupAnchor::PositionOnScreen() const
{
    const QPoint ptBottomCentre = m_pAnchor->mapToGlobal(QPoint(m_pAnchor->width() / 2, m_pAnchor->height()));
    const QPoint ptTopCentre = m_pAnchor->mapToGlobal(QPoint(m_pAnchor->width() / 2, 0));
    // The top point picks the screen: the bottom point lies one pixel below the anchor and may
    // already belong to a screen underneath.
    QScreen* pScreen = QGuiApplication::screenAt(ptTopCentre);
    if (!pScreen)
        pScreen = m_pAnchor->screen();
    return PopupPosition(ptBottomCentre, ptBottomCentre.y() - ptTopCentre.y(), m_pPopup->size(),
                         pScreen->availableGeometry());
}

bool CPopupAnchor::Toggle()
{
    if (!m_pAnchor || !m_pPopup)
        return false;
    if (m_bPressCloses || m_pPopup->isVisible()) {
        // Cleared so that the next call without a new press can open the pop-up.
        m_bPressCloses = false;
        m_pPopup->hide();
        return true;
    }
    m_pPopup->move(PositionOnScreen());
    m_pPopup->show();
    m_pPopup->activateWindow();
    m_pPopup->setFocus(Qt::PopupFocusReason);
    return true;
}

bool CPopupAnchor::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pPopup && pEvent->type() == QEvent::Hide) {
        m_timerHidden.start();
    } else if (pWatched == m_pAnchor && pEvent->type() == QEvent::MouseButtonPress) {
        // Until a first hide the timer is invalid, so the press counts as an opening one.
        m_bPressCloses = m_pPopup->isVisible() || (m_timerHidden.isValid() && m_timerHidden.elapsed() < kPressHideMs);
    }
    return QObject::eventFilter(pWatched, pEvent);
}
