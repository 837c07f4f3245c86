// Push buttons painted from a vertical strip of equal state rows instead of the widget style.
#pragma once

#include "WendaroGlobal.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QString>

class QEvent;
class QMouseEvent;
class QPaintEvent;

template <class TButton>
struct SkinButtonBody;

// Rows of a strip from the top: normal, hover (optional), pressed, disabled (optional).
enum SkinButtonState
{
    SKIN_STATE_NORMAL = 0,
    SKIN_STATE_HOVER = 1,
    SKIN_STATE_PRESSED = 2,
    SKIN_STATE_DISABLED = 3
};

// Fixes its size to one row of its strip.
class WENDARO_EXPORT CSkinButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CSkinButton(QWidget* parent);
    virtual ~CSkinButton();

    // Cuts the strip into 4 - bNoDisabledRow - bNoHoverRow rows. The path already loaded: true at
    // once. False when the image cannot be loaded or is lower than its row count; the button then
    // has no images and paints only its captions.
    bool SetBitmap(QString path, bool bNoDisabledRow, bool bNoHoverRow);
    bool SetCenterWndText(QString text, QFont font, QColor normal, QColor hover, QColor pressed,
                          QColor disabled);
    // Fixes the button's width to the width fixed so far, or wider where its centre caption needs
    // nMargin pixels free on each side; for captions whose length differs by language.
    void FitToCaption(int nMargin);
    // False, storing nothing, for a rectangle without width or height.
    bool SetBottomWndText(QString text, QRect rect, QFont font, QColor normal, QColor hover,
                          QColor pressed, QColor disabled, Qt::Alignment align);
    // An empty text re-applies the last tooltip; it never clears one.
    void SetToolTipText(QString text);
    bool SetSelected(bool bSelected);
    bool IsSelected() const;

signals:
    void SetTitleButtonStatus(bool bFlag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    friend struct SkinButtonBody<CSkinButton>;

    bool m_bSelected;
    bool m_bNoDisabledRow;
    bool m_bNoHoverRow;
    QPixmap m_pixNormal;
    QPixmap m_pixHover;
    QPixmap m_pixPressed;
    QPixmap m_pixDisabled;
    QString m_strBitmapPath;
    QString m_strCenterText;
    QFont m_fontCenter;
    QColor m_clrCenterNormal;
    QColor m_clrCenterHover;
    QColor m_clrCenterPressed;
    QColor m_clrCenterDisabled;
    QString m_strBottomText;
    QRect m_rcBottom;
    Qt::Alignment m_alignBottom;
    QFont m_fontBottom;
    QColor m_clrBottomNormal;
    QColor m_clrBottomHover;
    QColor m_clrBottomPressed;
    QColor m_clrBottomDisabled;
    bool m_bHover;
    bool m_bPressed;
    QString m_strToolTip;
};

// The same button for widths set by the layout: each state image is stretched over the current
// width, and SetBitmap fixes only the height.
class WENDARO_EXPORT StretchSkinButton : public QPushButton
{
    Q_OBJECT
public:
    explicit StretchSkinButton(QWidget* parent);
    virtual ~StretchSkinButton();

    bool SetBitmap(QString path, bool bNoDisabledRow, bool bNoHoverRow);
    bool SetCenterWndText(QString text, QFont font, QColor normal, QColor hover, QColor pressed,
                          QColor disabled);
    // Fixes the button's width to the width fixed so far, or wider where its centre caption needs
    // nMargin pixels free on each side; for captions whose length differs by language.
    void FitToCaption(int nMargin);
    bool SetBottomWndText(QString text, QRect rect, QFont font, QColor normal, QColor hover,
                          QColor pressed, QColor disabled, Qt::Alignment align);
    void SetToolTipText(QString text);
    bool SetSelected(bool bSelected);
    bool IsSelected() const;

signals:
    void SetTitleButtonStatus(bool bFlag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    friend struct SkinButtonBody<StretchSkinButton>;

    bool m_bSelected;
    bool m_bNoDisabledRow;
    bool m_bNoHoverRow;
    QPixmap m_pixNormal;
    QPixmap m_pixHover;
    QPixmap m_pixPressed;
    QPixmap m_pixDisabled;
    QString m_strBitmapPath;
    QString m_strCenterText;
    QFont m_fontCenter;
    QColor m_clrCenterNormal;
    QColor m_clrCenterHover;
    QColor m_clrCenterPressed;
    QColor m_clrCenterDisabled;
    QString m_strBottomText;
    QRect m_rcBottom;
    Qt::Alignment m_alignBottom;
    QFont m_fontBottom;
    QColor m_clrBottomNormal;
    QColor m_clrBottomHover;
    QColor m_clrBottomPressed;
    QColor m_clrBottomDisabled;
    bool m_bHover;
    bool m_bPressed;
    QString m_strToolTip;
};

// A 16 x 16 icon with a caption, sized by its caption; the background strip's first two rows are
// painted behind it (normal, and hover while the mouse is over it).
class WENDARO_EXPORT CQenSkinButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CQenSkinButton(QWidget* parent);
    virtual ~CQenSkinButton();

    // Cuts the icon strip like CSkinButton::SetBitmap but leaves the size alone.
    bool SetBitmap(QString path, bool bNoDisabledRow, bool bNoHoverRow);
    // A strip of four rows; keeps rows 0 and 1.
    bool SetBkBitmap(QString path);
    // Size = (text width + 2 x icon strip width) x background row height.
    bool SetCenterWndText(QString text, QColor colour, QFont font);
    bool SetBottomWndText(QString text, QRect rect, QFont font, QColor normal, QColor hover,
                          QColor pressed, QColor disabled);
    void SetToolTipText(QString text);
    bool SetSelected(bool bSelected);
    bool IsSelected() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    friend struct SkinButtonBody<CQenSkinButton>;

    bool m_bSelected;
    bool m_bNoDisabledRow;
    bool m_bNoHoverRow;
    QPixmap m_pixNormal;
    QPixmap m_pixHover;
    QPixmap m_pixPressed;
    QPixmap m_pixDisabled;
    QString m_strBitmapPath;
    QString m_strCenterText;
    QColor m_clrCenter;
    QFont m_fontCenter;
    QString m_strBottomText;
    QRect m_rcBottom;
    QFont m_fontBottom;
    QColor m_clrBottomNormal;
    QColor m_clrBottomHover;
    QColor m_clrBottomPressed;
    QColor m_clrBottomDisabled;
    bool m_bHover;
    QString m_strToolTip;
    QPixmap m_pixBkNormal;
    QPixmap m_pixBkHover;
    int m_nBkWidth;
    int m_nBkRowHeight;
    int m_nIconWidth;
    int m_nIconRowHeight;
};
