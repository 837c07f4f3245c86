#include "CustomSlider.h"

#include <QMouseEvent>
#include <limits>

namespace {

// minimum + x * (maximum - minimum) / width, cut towards zero. A slider without width has no
// position under the pointer: false.
bool ValueAt(const QSlider* pSlider, int nX, int& nValue)
{
    const int nWidth = pSlider->width();
    if (nWidth <= 0) {
        return false;
    }
    const qint64 llSpan = qint64(pSlider->maximum()) - qint64(pSlider->minimum());
    const qint64 llValue = qint64(pSlider->minimum()) + qint64(nX) * llSpan / nWidth;
    if (llValue > std::numeric_limits<int>::max() || llValue < std::numeric_limits<int>::min()) {
        return false;
    }
    nValue = int(llValue);
    return true;
}

} // namespace

CCustomSlider::CCustomSlider(QWidget* parent)
    : QSlider(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

CCustomSlider::~CCustomSlider() = default;

void CCustomSlider::mousePressEvent(QMouseEvent* event)
{
    // The value follows the release and the drag, never the slider's own page steps.
    emit Sig_MousePress();
    event->accept();
}

void CCustomSlider::mouseMoveEvent(QMouseEvent* event)
{
    int nValue = 0;
    if (ValueAt(this, event->pos().x(), nValue)) {
        ChangeValue(nValue);
    }
    event->accept();
}

void CCustomSlider::mouseReleaseEvent(QMouseEvent* event)
{
    int nValue = 0;
    if (ValueAt(this, event->pos().x(), nValue)) {
        ChangeValue(nValue);
    }
    event->accept();
    emit Sig_MouseRelease();
}

bool CCustomSlider::ChangeValue(int nValue)
{
    if (nValue < 0) {
        return false;
    }
    setValue(nValue);
    emit Sig_ChangeValue(nValue);
    return true;
}
