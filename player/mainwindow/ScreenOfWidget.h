// The screen a widget stands on: of the screens of its window's desktop, the one under its centre,
// else its window's, else the primary one; the primary screen's origin is not the origin of every
// screen. Screens of another desktop (another X screen) may share coordinates, so only the window's
// own desktop is searched.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

inline QScreen* ScreenOfWidget(QWidget* pWnd)
{
    if (!pWnd)
        return QGuiApplication::primaryScreen();
    const QPoint ptCentre = pWnd->mapToGlobal(pWnd->rect().center());
    QScreen* pOwn = pWnd->window()->windowHandle() ? pWnd->window()->windowHandle()->screen() : nullptr;
    if (!pOwn) {
        QScreen* pScreen = QGuiApplication::screenAt(ptCentre);
        return pScreen ? pScreen : QGuiApplication::primaryScreen();
    }
    for (QScreen* pSibling : pOwn->virtualSiblings())
        if (pSibling->geometry().contains(ptCentre))
            return pSibling;
    return pOwn;
}
