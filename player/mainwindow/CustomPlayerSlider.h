// The main window's play-progress bar: a 4-pixel bar 8 pixels in from each side of a 24-pixel
// widget, a round handle while the mouse is over it, and the two marks of an A-B repeat loop. It
// knows nothing of files: values are integers in its range.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QEvent;
class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QPaintEvent;
class QResizeEvent;

class CustomPlayerSlider : public QWidget
{
    Q_OBJECT
public:
    explicit CustomPlayerSlider(QWidget* parent);

    // Builds the bar and the handle and switches mouse tracking on; always true.
    bool Init();

    // Neither checks the other end; the callers keep the maximum above the minimum.
    void SetMinimum(int nMinimum);
    void SetMaximum(int nMaximum);
    int GetMinimum() const { return m_nMinimum; }
    int GetMaximum() const { return m_nMaximum; }
    int GetValue() const { return m_nValue; }

    // Values outside the range are ignored; the current value again still repaints.
    void SetValue(int nValue);
    // False outside the range; A is not compared with B.
    bool SetAPoint(unsigned int nValue);
    // False outside the range; sets A to 0 as well when A is not set (B never stands alone).
    bool SetBPoint(unsigned int nValue);
    // Hides both marks, keeping their values; true.
    bool ClearABPoint();
    // Off clears the marks and paints the whole bar dark; true.
    bool SetProgressEnabled(bool bEnabled);

    bool IsPointASet() const { return m_bPointA; }
    bool IsPointBSet() const { return m_bPointB; }
    unsigned int GetPointA() const { return m_nPointA; }
    unsigned int GetPointB() const { return m_nPointB; }
    bool IsProgressEnabled() const { return m_bProgressEnabled; }

    // The x offset over the bar of a value (its distance from the bar's left end).
    int OffsetOfValue(long long llFromMinimum) const;

    static QColor PlayedColour() { return QColor(237, 209, 24); }
    static QColor UnplayedColour() { return QColor(40, 58, 65); }
    static QColor BeforeAColour() { return QColor(106, 91, 10); }
    static QColor ToBColour() { return QColor(83, 108, 136); }

signals:
    void Sig_ChangeValue(int nPos);
    void Sig_MousePress();
    void Sig_MouseRelease();
    void Sig_ChangeRepeatValue(bool bPointAOrPointB, unsigned int nValue);
    void Sig_MouseMoveValue(bool bShowGlobalTimeTips, QPoint ptMouse, unsigned int nMouseMoveValue);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool InitUI(QWidget* parent);
    bool InitPointLabel();
    bool CreateMarkLabels();
    bool UpdateProgress();
    bool PaintBar(int nPosA, int nPosB, int nPosValue);
    bool UpdatePointPos(bool bShow);
    QRect GetProgressRect() const;
    bool SetValueByPos(QPoint pt);
    bool GetValueByPos(QPoint pt, unsigned int* pnValue) const;
    void DragMark(unsigned int nValue);

    QHBoxLayout* m_pHLayout = nullptr;
    QLabel* m_pLabelProgress = nullptr;
    QLabel* m_pLabelPoint = nullptr;
    QLabel* m_pLabelPointA = nullptr;
    QLabel* m_pLabelPointB = nullptr;
    unsigned int m_nPointA = 0;
    unsigned int m_nPointB = 0;
    bool m_bPointA = false;
    bool m_bPointB = false;
    bool m_bDragPointA = false;
    bool m_bDragPointB = false;
    int m_nMaximum = 100;
    int m_nMinimum = 0;
    int m_nValue = 0;
    bool m_bMousePress = false;
    bool m_bMouseHover = false;
    bool m_bProgressEnabled = true;
};
