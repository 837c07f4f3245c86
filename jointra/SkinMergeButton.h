// The Add button of the merge dialog: a background strip's first row, a 16 x 16 state icon on the
// left and a caption beside it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <QString>

class SkinMergeButton : public QPushButton
{
    Q_OBJECT

public:
    explicit SkinMergeButton(QWidget* parent = nullptr);

    // Strips hold normal, hover (unless bNoHover), pressed and disabled (unless bNoDisabled) rows
    // of equal height, stacked from the top.
    bool SetBkBitmap(QString strPath, bool bNoDisabled, bool bNoHover);
    bool SetBitmap(QString strPath, bool bNoDisabled, bool bNoHover);
    bool SetBtnText(QString strText, QColor clrText, QFont font);

    // The icon row that the next paint draws (for the widget's own checks).
    const QPixmap& CurrentIcon() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static int RowCount(bool bNoDisabled, bool bNoHover);

    QPixmap m_pixBkg;
    QPixmap m_pixNormal;
    QPixmap m_pixHover;
    QPixmap m_pixPressed;
    QPixmap m_pixDisabled;
    QString m_strBitmapPath;
    QString m_strText;
    QColor m_clrText;
    QFont m_fontText;
    bool m_bNoDisabledPic = false;
    bool m_bNoHoverPic = false;
    bool m_bHover = false;
};
