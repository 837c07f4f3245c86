/*
 * Paints a button wholly from picture strips, in the order background, icon, caption, without the
 * style's own button drawing. The setters cut the strips and keep the text, the enter and leave
 * events switch the hover flag, and both ask for a repaint through update(). Both strip setters
 * share the flags for missing rows, so the last one to set them decides how CurrentIcon chooses.
 */
#include "SkinMergeButton.h"

#include <QPainter>

SkinMergeButton::SkinMergeButton(QWidget* parent)
    : QPushButton(parent)
{
    // A click leaves the keyboard focus where it was, and Tab passes the button by.
    setFocusPolicy(Qt::NoFocus);
}

// Gives 4 with both flags false and 2 with both true, so a strip's height can be divided by it.
int SkinMergeButton::RowCount(bool bNoDisabled, bool bNoHover)
{
    return 4 - (bNoDisabled ? 1 : 0) - (bNoHover ? 1 : 0);
}

bool SkinMergeButton::SetBkBitmap(QString strPath, bool bNoDisabled, bool bNoHover)
{
    const int nRows = RowCount(bNoDisabled, bNoHover);
    if (nRows <= 0)
        return false;

    // The old background goes before the load, so a failed load leaves none, while the button
    // keeps its size.
    m_pixBkg = QPixmap();
    m_bNoDisabledPic = bNoDisabled;
    m_bNoHoverPic = bNoHover;

    QPixmap pixStrip;
    if (!pixStrip.load(strPath))
        return false;

    const int nRowHeight = pixStrip.height() / nRows;
    m_pixBkg = pixStrip.copy(0, 0, pixStrip.width(), nRowHeight);
    setFixedSize(pixStrip.width(), nRowHeight);
    update();
    return true;
}

bool SkinMergeButton::SetBitmap(QString strPath, bool bNoDisabled, bool bNoHover)
{
    if (strPath == m_strBitmapPath)
        return true;
    const int nRows = RowCount(bNoDisabled, bNoHover);
    if (nRows <= 0)
        return false;

    m_pixNormal = QPixmap();
    m_pixHover = QPixmap();
    m_pixPressed = QPixmap();
    m_pixDisabled = QPixmap();
    m_bNoDisabledPic = bNoDisabled;
    m_bNoHoverPic = bNoHover;

    QPixmap pixStrip;
    if (!pixStrip.load(strPath))
        return false;

    const int nRowHeight = pixStrip.height() / nRows;
    const int nWidth = pixStrip.width();
    // nRow moves on only for rows the strip has. A strip 64 high with all four rows is cut at 0,
    // 16, 32 and 48; without a hover row, pressed is row 1 instead of 2.
    int nRow = 0;
    m_pixNormal = pixStrip.copy(0, nRow++ * nRowHeight, nWidth, nRowHeight);
    if (!bNoHover)
        m_pixHover = pixStrip.copy(0, nRow++ * nRowHeight, nWidth, nRowHeight);
    m_pixPressed = pixStrip.copy(0, nRow++ * nRowHeight, nWidth, nRowHeight);
    if (!bNoDisabled)
        m_pixDisabled = pixStrip.copy(0, nRow * nRowHeight, nWidth, nRowHeight);

    m_strBitmapPath = strPath;
    update();
    return true;
}

bool SkinMergeButton::SetBtnText(QString strText, QColor clrText, QFont font)
{
    m_strText = strText;
    m_clrText = clrText;
    m_fontText = font;
    update();
    return true;
}

// Disabled comes before hover, and a state without its own row falls through to the next test.
const QPixmap& SkinMergeButton::CurrentIcon() const
{
    if (!isEnabled() && !m_bNoDisabledPic)
        return m_pixDisabled;
    if (m_bHover && !m_bNoHoverPic)
        return m_pixHover;
    return m_pixNormal;
}

void SkinMergeButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (!m_pixBkg.isNull())
        painter.drawPixmap(rect(), m_pixBkg);

    const QPixmap& pixIcon = CurrentIcon();
    if (!pixIcon.isNull())
        painter.drawPixmap(QRect(4, 4, 16, 16), pixIcon);

    if (!m_strText.isEmpty())
    {
        painter.setPen(m_clrText);
        painter.setFont(m_fontText);
        // The point is the left end of the text's baseline, not its top corner; x = 25 clears the
        // icon, which ends at 20.
        painter.drawText(QPoint(25, 17), m_strText);
    }
}

void SkinMergeButton::enterEvent(QEvent* event)
{
    m_bHover = true;
    update();
    QPushButton::enterEvent(event);
}

void SkinMergeButton::leaveEvent(QEvent* event)
{
    m_bHover = false;
    update();
    QPushButton::leaveEvent(event);
}

void SkinMergeButton::mousePressEvent(QMouseEvent* event)
{
    // QAbstractButton keeps the pressed state and emits clicked(), so the event must reach it.
    QAbstractButton::mousePressEvent(event);
}

void SkinMergeButton::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractButton::mouseReleaseEvent(event);
}
