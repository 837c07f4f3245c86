// A label whose font and colour are set in one call; its look lives in its own style sheet.
#pragma once

#include "WendaroGlobal.h"

#include <QColor>
#include <QLabel>
#include <QString>

class WENDARO_EXPORT TextLabel : public QLabel
{
    Q_OBJECT
public:
    // White 10-pixel normal Arial text.
    explicit TextLabel(QWidget* parent);
    virtual ~TextLabel();

    // Object name "TextLabel" and a "#TextLabel" sheet replacing any earlier one; the size is in
    // pixels, an empty family means Arial, the colour's alpha is not used. Always true.
    bool SetFontCfg(QColor colour, QString family, int pixelSize, bool bold);

    // A text too long for the label is painted shortened with an ellipsis (text() keeps it whole,
    // the tool tip shows it whole unless the caller set one), and the label no longer widens its
    // layout for it.
    void SetElideMode(Qt::TextElideMode eMode);
    // The text as painted at the label's present width.
    QString PaintedText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateElidedToolTip(bool bElided);

    Qt::TextElideMode m_eElideMode = Qt::ElideNone;
    QString m_strAutoToolTip;   // the tool tip this label set itself for an elided text
};
