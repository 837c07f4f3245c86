// The screen a widget stands on: the one under its centre, else its window's, else the primary
// one; the primary screen's origin is not the origin of every screen.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

inline QScreen* ScreenOfWidget(QWidget* pWnd)
{
    if (!pWnd)
        return QGuiApplication::primaryScreen();
    QScreen* pScreen = QGuiApplication::screenAt(pWnd->mapToGlobal(pWnd->rect().center()));
    if (!pScreen && pWnd->window()->windowHandle())
        pScreen = pWnd->window()->windowHandle()->screen();
    return pScreen ? pScreen : QGuiApplication::primaryScreen();
}
