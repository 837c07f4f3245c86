// The render sink: paints the engine's latest picture into a QWidget.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <mutex>

namespace Dravix {

// Lives on the widget's (GUI) thread. The engine thread composes the picture at the widget's size
// (picture, then the draw callback) and hands it over with SetImage; the sink only blits it, so no
// full-size picture ever crosses into the GUI thread. Paint events of the widget are taken over
// while a picture is held, so the widget's own painting never fights it.
class CRenderSink : public QObject
{
    Q_OBJECT
public:
    // fnResized runs on the GUI thread when the widget's size or visibility changes (the engine
    // then re-renders the last picture at the new size).
    CRenderSink(QWidget* pWidget, std::function<void()> fnResized);
    ~CRenderSink() override;

    // Any thread. Installs the filter on the widget's thread.
    void Attach();
    // Any thread: removes the filter and deletes the sink later on its own thread. The sink must
    // not be used afterwards. The widget paints itself again.
    void DetachAndDelete();

    QWidget* Widget() const { return m_pRawWidget; }
    bool IsVisible() const { return m_bVisible.load(); }
    int Width() const { return m_nWidth.load(); }
    int Height() const { return m_nHeight.load(); }

    // Any thread: the next picture to show (already at the widget's size).
    void SetImage(QImage img);
    // Any thread: drop the picture; the widget shows its own background again.
    void Clear();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private slots:
    void On_Install();
    void On_Update();
    void On_Remove();

private:
    void ReadGeometry();

    QWidget* m_pRawWidget;
    QPointer<QWidget> m_pWidget;
    std::function<void()> m_fnResized;
    std::atomic<bool> m_bVisible{false};
    std::atomic<int> m_nWidth{0};
    std::atomic<int> m_nHeight{0};
    std::atomic<bool> m_bUpdatePending{false};
    std::atomic<bool> m_bDetached{false};
    std::mutex m_mtxImage;
    QImage m_img;
    bool m_bHasImage = false;
    bool m_bInstalled = false;
    bool m_bHadOpaque = false;
};

} // namespace Dravix
