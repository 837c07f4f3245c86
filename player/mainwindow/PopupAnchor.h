// A pop-up opened from a button: where it stands on the button's screen, and a press on the
// button that closes the pop-up keeps it closed.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

class CPopupAnchor : public QObject
{
    Q_OBJECT
public:
    CPopupAnchor(QWidget* pAnchor, QWidget* pPopup);

    // Centred under the anchor's bottom edge, inside rcAvailable; above the anchor where it would
    // pass the bottom. ptBottomCentre and rcAvailable in global coordinates.
    static QPoint PopupPosition(QPoint ptBottomCentre, int nAnchorHeight, QSize sizePopup, const QRect& rcAvailable);

    // The position on the available area of the anchor's screen.
    QPoint PositionOnScreen() const;

    // Moves the pop-up there and shows it, or hides it when it is shown or the press that led here
    // closed it.
    bool Toggle();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QPointer<QWidget> m_pAnchor;
    QPointer<QWidget> m_pPopup;
    QElapsedTimer m_timerHidden;
    bool m_bPressCloses = false;
};
