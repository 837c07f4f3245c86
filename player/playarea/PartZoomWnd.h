// The digital zoom's overview: the whole picture in the play window's bottom-right corner, the
// zoom rectangle drawn on it, dragged to move the zoom, with a reset button.
#pragma once

#include <QPoint>
#include <QLabel>
#include <QWidget>

class CPlayWnd;
class CSkinButton;
class QHBoxLayout;
class QLabel;

class PartZoomWnd : public QWidget
{
    Q_OBJECT
public:
    explicit PartZoomWnd(QWidget* parent);
    virtual ~PartZoomWnd();

    bool Init();
    // The engine's window for region 1: the display label itself (a QWidget*), never a native id.
    void* GetDisplayWndId() { return static_cast<QWidget*>(m_pDisplayWnd); }
    QLabel* GetDisplayWnd() { return m_pDisplayWnd; }
    CSkinButton* GetResetButton() { return m_pBtnReset; }

signals:
    void Sig_PartZoomReset();
    void Sig_PartZoomRectMove(int nXOffset, int nYOffset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool InitUI();
    bool InitStyle();
    bool ReTranslate();
    bool ConnectSignals();
    bool UpdateLayout();
    bool UnInit();

    QHBoxLayout* m_pHorizontalLayout = nullptr;
    QLabel* m_pDisplayWnd = nullptr;
    CSkinButton* m_pBtnReset = nullptr;
    bool m_bDragging = false;
    QPoint m_ptDragPos;
    CPlayWnd* m_pPlayWnd = nullptr;
};
