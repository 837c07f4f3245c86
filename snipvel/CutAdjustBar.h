// The clip tool's ruler: a thin bar for the whole recording in whole seconds, with a begin and an
// end cursor dragged by the mouse. Every change keeps 0 <= begin < end <= range.
#pragma once

#include <QWidget>

class QLabel;
class QMouseEvent;
class QResizeEvent;
class QVBoxLayout;

class CutAdjustBar : public QWidget
{
    Q_OBJECT
    friend class TstCutAdjustBar;
    friend class TstSnipvelDlg;

public:
    explicit CutAdjustBar(QWidget* parent);
    ~CutAdjustBar() override;

    bool Init();
    bool InitUI(QWidget* pThis);
    bool UnInit();

    // 0 is refused; any other length puts the cursors at 0 and the length.
    bool SetRange(quint32 nRange);
    quint32 GetRange() const;
    // Refused beyond the range or onto or past the other cursor; emits nothing.
    bool SetValue(bool bBegin, quint32 nValue);
    quint32 GetValue(bool bBegin) const;
    bool IsBeginSelected() const;
    bool SetDisabled(bool bDisabled);
    bool UpdateView();

signals:
    // A cursor was pressed or dragged to a value; true for the begin cursor.
    void Sig_ChangeValue(bool bBeginOrEnd, int nValue);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Seconds under the pointer's global x; negative left of the bar, beyond the range right of it.
    qint64 ValueAt(const QPoint& ptGlobal) const;
    void ShowSelection(bool bBegin);

    quint32 m_nRange = 100;
    quint32 m_nBeginValue = 0;
    quint32 m_nEndValue = 100;
    bool m_bBeginSelected = true;
    bool m_bBeginDragging = false;
    bool m_bEndDragging = false;
    bool m_bDisabled = true;
    QVBoxLayout* m_pVLayout = nullptr;
    QLabel* m_pLabelProgress = nullptr;
    QLabel* m_pLabelCursorBegin = nullptr;
    QLabel* m_pLabelCursorEnd = nullptr;
};
