#include "TextLabel.h"

TextLabel::TextLabel(QWidget* parent)
    : QLabel(parent)
{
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
