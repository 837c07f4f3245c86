/*
 * Paints progress as two pictures, the upper one cropped to the share m_nValue / m_nMaximum; the
 * setters keep that share between 0 and 1.
 */
#include "QProgressBarEx.h"

#include <QPainter>

QProgressBarEx::QProgressBarEx(QWidget* parent)
    : QWidget(parent)
{
}

QProgressBarEx::~QProgressBarEx()
{
}

// A picture that fails to load is left null, and paintEvent() then draws nothing.
bool QProgressBarEx::SetPixmaps(QString strBkg, QString strFore)
{
    if (strBkg.isEmpty() || strFore.isEmpty())
        return false;
    if (!m_pixBkg.load(strBkg))
        return false;
    if (!m_pixFore.load(strFore))
        return false;
    return true;
}

bool QProgressBarEx::SetMaximum(quint32 nMaximum)
{
    if (nMaximum == 0)
        return false;
    m_nMaximum = nMaximum;
    // The value never stands above the maximum.
    if (m_nValue > m_nMaximum)
        m_nValue = m_nMaximum;
    update();
    return true;
}

bool QProgressBarEx::SetValue(quint32 nValue)
{
    if (nValue > m_nMaximum)
        return false;
    m_nValue = nValue;
    update();
    return true;
}

void QProgressBarEx::paintEvent(QPaintEvent*)
{
    if (m_pixBkg.isNull() || m_pixFore.isNull() || m_nMaximum == 0)
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_pixBkg);
    if (m_nValue == 0)
        return;
    // At 25 of 100, f is 0.25: a background 400 pixels wide gives a source edge of 100, and the
    // target edge is a quarter of the widget's width.
    const float f = float(m_nValue * 1.0 / m_nMaximum);
    QRect rcTarget = rect();
    rcTarget.setRight(int(width() * f));
    QRect rcSource = m_pixBkg.rect();
    rcSource.setRight(int(m_pixBkg.width() * f));
    painter.drawPixmap(rcTarget, m_pixFore, rcSource);
}
