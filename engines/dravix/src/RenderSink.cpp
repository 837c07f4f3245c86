/*
 * Carries pictures from whichever thread calls SetImage to the widget's own thread. The image is
 * stored under a mutex and one On_Update is queued; its update() makes Qt send a paint event,
 * which eventFilter answers by drawing the stored image. Installing, removing and reading the
 * geometry happen on the widget's thread, so Attach and DetachAndDelete queue themselves there
 * when called from elsewhere.
 */
#include "RenderSink.h"

#include <QEvent>
#include <QPainter>
#include <QThread>

namespace Dravix {

CRenderSink::CRenderSink(QWidget* pWidget, std::function<void()> fnResized)
    : QObject(nullptr), m_pRawWidget(pWidget), m_pWidget(pWidget), m_fnResized(std::move(fnResized))
{
    if (pWidget != nullptr) {
        moveToThread(pWidget->thread());
    }
}

CRenderSink::~CRenderSink() = default;

void CRenderSink::Attach()
{
    if (QThread::currentThread() == thread()) {
        On_Install();
    } else {
        QMetaObject::invokeMethod(this, "On_Install", Qt::QueuedConnection);
    }
}

void CRenderSink::DetachAndDelete()
{
    // Set before anything is queued: an On_Install still waiting in the event queue then returns
    // at once, and On_Remove finds nothing to undo.
    m_bDetached = true;
    if (QThread::currentThread() == thread()) {
        On_Remove();
        delete this;
    } else {
        // Qt delivers events posted to one object in order, so the filter is gone before the
        // deferred delete runs.
        QMetaObject::invokeMethod(this, "On_Remove", Qt::QueuedConnection);
        deleteLater();
    }
}

void CRenderSink::ReadGeometry()
{
    // Once the widget is destroyed the QPointer is null: the last size stays and only the
    // visibility changes.
    if (m_pWidget) {
        m_nWidth = m_pWidget->width();
        m_nHeight = m_pWidget->height();
        m_bVisible = m_pWidget->isVisible();
    } else {
        m_bVisible = false;
    }
}

void CRenderSink::On_Install()
{
    // A second install would save the attribute this sink set itself as the widget's own, and
    // On_Remove would restore the wrong value.
    if (m_bDetached || !m_pWidget || m_bInstalled) {
        return;
    }
    m_bInstalled = true;
    m_bHadOpaque = m_pWidget->testAttribute(Qt::WA_OpaquePaintEvent);
    m_pWidget->setAttribute(Qt::WA_OpaquePaintEvent, true);
    m_pWidget->installEventFilter(this);
    ReadGeometry();
}

void CRenderSink::On_Remove()
{
    if (!m_bInstalled) {
        return;
    }
    m_bInstalled = false;
    if (m_pWidget) {
        m_pWidget->removeEventFilter(this);
        m_pWidget->setAttribute(Qt::WA_OpaquePaintEvent, m_bHadOpaque);
        m_pWidget->update();
    }
}

void CRenderSink::SetImage(QImage img)
{
    {
        std::lock_guard<std::mutex> lock(m_mtxImage);
        // The previous picture moves into the parameter and is released after the lock is.
        m_img.swap(img);
        m_bHasImage = true;
    }
    // Three pictures set before the widget's thread gets to run queue one update, and the paint
    // shows the third.
    if (!m_bUpdatePending.exchange(true)) {
        QMetaObject::invokeMethod(this, "On_Update", Qt::QueuedConnection);
    }
}

void CRenderSink::Clear()
{
    {
        std::lock_guard<std::mutex> lock(m_mtxImage);
        m_img = QImage();
        m_bHasImage = false;
    }
    if (!m_bUpdatePending.exchange(true)) {
        QMetaObject::invokeMethod(this, "On_Update", Qt::QueuedConnection);
    }
}

void CRenderSink::On_Update()
{
    // Cleared before update(), so a picture set from here on queues a new update.
    m_bUpdatePending = false;
    if (m_bInstalled && m_pWidget) {
        m_pWidget->update();
    }
}

bool CRenderSink::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched != m_pWidget.data()) {
        return false;
    }
    switch (pEvent->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide: {
        const int w = m_nWidth, h = m_nHeight;
        const bool v = m_bVisible;
        ReadGeometry();
        // The members already hold the new geometry here, so the callback can read it. Returning
        // false lets the widget handle the event too.
        if ((w != m_nWidth || h != m_nHeight || v != m_bVisible) && m_fnResized) {
            m_fnResized();
        }
        return false;
    }
    case QEvent::Paint: {
        QImage img;
        {
            std::lock_guard<std::mutex> lock(m_mtxImage);
            if (!m_bHasImage) {
                return false; // nothing to show: the widget paints its own background
            }
            img = m_img; // shared, no copy
        }
        QPainter painter(m_pWidget.data());
        const QRect rc = m_pWidget->rect();
        if (img.size() == rc.size()) {
            painter.drawImage(0, 0, img);
        } else {
            // Only until the engine re-renders at the new size.
            painter.drawImage(rc, img);
        }
        // True ends the event here: the widget's own paintEvent does not run over the picture.
        return true;
    }
    default:
        return false;
    }
}

} // namespace Dravix
