/*
 * A label whose font and colour come from a generated style sheet and which can shorten its text
 * to the width it has. Once an elide mode is set, the size policy and minimum size let a layout
 * narrow the label, painting cuts the text to fit, and the same paint step keeps the tool tip in
 * line with what was cut.
 */
#include "TextLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

TextLabel::TextLabel(QWidget* parent)
    : QLabel(parent)
{
    // The alpha of 0 has no effect: SetFontCfg writes only red, green and blue, so the text starts
    // as opaque white.
    SetFontCfg(QColor(255, 255, 255, 0), QStringLiteral("Arial"), 10, false);
}

TextLabel::~TextLabel() = default;

bool TextLabel::SetFontCfg(QColor colour, QString family, int pixelSize, bool bold)
{
    const QString strWeight = bold ? QStringLiteral("bold") : QStringLiteral("normal");
    if (family.isEmpty()) {
        family = QStringLiteral("Arial");
    }
    setObjectName(QStringLiteral("TextLabel"));
    const QString strSheet = QStringLiteral("#TextLabel {\n\tfont-family: \"") + family
                             + QStringLiteral("\";\n\tfont-size: ") + QString::number(pixelSize)
                             + QStringLiteral("px; \n   font-weight: ") + strWeight
                             + QStringLiteral("; \n\tcolor: rgb(") + QString::number(colour.red())
                             + QStringLiteral(",") + QString::number(colour.green())
                             + QStringLiteral(",") + QString::number(colour.blue())
                             + QStringLiteral("); \n}");
    setStyleSheet(strSheet);
    return true;
}

void TextLabel::SetElideMode(Qt::TextElideMode eMode)
{
    m_eElideMode = eMode;
    // Ignored stops the text's width from driving the layout; the vertical policy is carried over.
    setSizePolicy(eMode == Qt::ElideNone ? QSizePolicy::Preferred : QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    updateGeometry();
    update();
}

QString TextLabel::PaintedText() const
{
    if (m_eElideMode == Qt::ElideNone)
        return text();
    return fontMetrics().elidedText(text(), m_eElideMode, contentsRect().width());
}

QSize TextLabel::minimumSizeHint() const
{
    const QSize size = QLabel::minimumSizeHint();
    // Zero width lets the label shrink below its text, while the height still keeps a line
    // visible.
    return m_eElideMode == Qt::ElideNone ? size : QSize(0, size.height());
}

void TextLabel::paintEvent(QPaintEvent* event)
{
    // Rich text stays with QLabel, as eliding would cut through its markup.
    if (m_eElideMode == Qt::ElideNone || textFormat() == Qt::RichText) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QString strPainted = PaintedText();
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), strPainted,
                          foregroundRole());
    UpdateElidedToolTip(strPainted != text());
}

// An elided text shows whole in the tool tip, unless the caller gave the label a tool tip of its
// own, which is kept.
void TextLabel::UpdateElidedToolTip(bool bElided)
{
    // The tip counts as the label's own only while it still equals the text stored here. That way
    // a changed label text refreshes it, and a tip set by the caller is left alone.
    const bool bOurs = !m_strAutoToolTip.isEmpty() && toolTip() == m_strAutoToolTip;
    if (!bOurs)
        m_strAutoToolTip.clear();
    if (bElided && (bOurs || toolTip().isEmpty())) {
        m_strAutoToolTip = text();
        setToolTip(m_strAutoToolTip);
    } else if (!bElided && bOurs) {
        m_strAutoToolTip.clear();
        setToolTip(QString());
    }
}
