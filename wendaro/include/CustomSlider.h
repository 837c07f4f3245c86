// A slider that jumps to the position clicked or dragged (the volume slider).
#pragma once

#include "WendaroGlobal.h"

#include <QSlider>

class QMouseEvent;

class WENDARO_EXPORT CCustomSlider : public QSlider
{
    Q_OBJECT
public:
    explicit CCustomSlider(QWidget* parent);
    virtual ~CCustomSlider();

signals:
    // The value the mouse chose; beyond the maximum when dragged past the right end.
    void Sig_ChangeValue(int nPos);
    void Sig_MousePress();
    void Sig_MouseRelease();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool ChangeValue(int nValue);
};
