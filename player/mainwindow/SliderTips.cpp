/*
 * Shows one line of text on a picture that also gives the dialog its size. Init must run first: it
 * builds the label that the text methods use and loads the pixmap that paintEvent draws behind it.
 */
#include "SliderTips.h"

#include "LanguageParser.h"
#include "TextLabel.h"

#include <QPainter>
#include <QVBoxLayout>

#include <new>

SliderTips::SliderTips(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
}

// ReTranslate follows InitUI because it styles the label made there, and resize follows load
// because the size comes from the pixmap.
bool SliderTips::Init()
{
    InitUI(this);
    ReTranslate();
    // Lets the transparent parts of the picture show what lies behind the dialog.
    setAttribute(Qt::WA_TranslucentBackground);
    m_pixmapBkg.load(QStringLiteral(":/Resources/tips_time.png"));
    resize(m_pixmapBkg.size());
    setObjectName(QStringLiteral("SliderTips"));
    return true;
}

// The text area is what the picture leaves inside 3, 3, 5 and 13 pixels: 132 x 20 on 140 x 36.
bool SliderTips::InitUI(QWidget* parent)
{
    // The null checks let a second call keep the existing layout and label.
    if (!m_pVLayout) {
        m_pVLayout = new (std::nothrow) QVBoxLayout(parent);
        if (!m_pVLayout)
            return false;
        m_pVLayout->setObjectName(QStringLiteral("verticalLayout"));
        m_pVLayout->setSpacing(0);
        m_pVLayout->setContentsMargins(3, 3, 5, 13);
    }
    if (!m_pLabelTips) {
        m_pLabelTips = new (std::nothrow) TextLabel(parent);
        if (!m_pLabelTips)
            return false;
        m_pLabelTips->setAlignment(Qt::AlignCenter);
        m_pVLayout->addWidget(m_pLabelTips);
    }
    return true;
}

void SliderTips::ReTranslate()
{
    if (m_pLabelTips)
        m_pLabelTips->SetFontCfg(QColor(255, 255, 255, 255), CLanguageParser::CurrentLanguageTypeStr(), 12, false);
}

bool SliderTips::SetTipText(QString strText)
{
    if (m_pLabelTips)
        m_pLabelTips->setText(strText);
    return true;
}

QString SliderTips::GetTipText() const
{
    // Without a label the answer is a null string.
    return m_pLabelTips ? m_pLabelTips->text() : QString();
}

void SliderTips::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmapBkg);
}
