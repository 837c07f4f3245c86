// The play window's drawing on the engine's painter, on the engine's draw thread. Sizes come from
// the painter's device (the picture being drawn is the widget's size), never from a widget.
#include "PlayWnd.h"

#include "LanguageParser.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

namespace {

const QColor kDragColor(255, 209, 0);

QPainter* Painter(HDC hDC)
{
    QPainter* p = static_cast<QPainter*>(hDC);
    return p != nullptr && p->isActive() && p->device() != nullptr ? p : nullptr;
}

// A rectangle given by its edges (right and bottom inclusive of the pen's line), drawn as an
// outline 2 pixels wide.
void DrawOutline(QPainter* p, int l, int t, int r, int b)
{
    p->save();
    QPen pen(kDragColor);
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    p->restore();
}

} // namespace

QRect CPlayWnd::FitInfoText(const QString& strText, const QRect& rcArea, QFont* pFont, int* pnFlags)
{
    int nFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    QRect rcText;
    for (int nPx = 14; nPx >= 8; --nPx) {
        pFont->setPixelSize(nPx);
        const QFontMetrics fm(*pFont);
        nFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        rcText = fm.boundingRect(rcArea, nFlags, strText);
        if (rcText.width() > rcArea.width()) {
            // A word (a long path) wider than the window: break it anywhere.
            nFlags |= Qt::TextWrapAnywhere;
            rcText = fm.boundingRect(rcArea, nFlags, strText);
        }
        if (rcText.height() <= rcArea.height() && rcText.width() <= rcArea.width()) {
            break;
        }
    }
    if (pnFlags != nullptr) {
        *pnFlags = nFlags;
    }
    return rcText.intersected(rcArea);
}

void CPlayWnd::DrawInfoText(HDC hDC, QString strText)
{
    QPainter* p = Painter(hDC);
    if (p == nullptr) {
        return;
    }
    const QRect rcArea(5, 5, p->device()->width() - 5, p->device()->height() - 5);
    if (rcArea.width() <= 0 || rcArea.height() <= 0) {
        return;
    }
    QFont font(CLanguageParser::CurrentLanguageType() == LANGUAGE_TYPE_CHINESE_SIMPLIFIED
                   ? QString::fromUtf8("宋体")
                   : QStringLiteral("Arial"));
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    int nFlags = 0;
    const QRect rcText = FitInfoText(strText, rcArea, &font, &nFlags);
    m_nDisplayInfoHeight = m_bShowSavedPath ? rcText.height() : 0;
    p->save();
    p->setClipRect(rcArea);
    p->setFont(font);
    p->setBackgroundMode(Qt::TransparentMode);
    // A dark edge under the yellow keeps the text readable on light and yellow pictures.
    p->setPen(QColor(0, 0, 0, 200));
    p->drawText(rcArea.translated(1, 1), nFlags, strText);
    p->setPen(QColor(255, 255, 0));
    p->drawText(rcArea, nFlags, strText);
    p->restore();
}

void CPlayWnd::DrawDragRect(HDC hDC)
{
    QPainter* p = Painter(hDC);
    if (p == nullptr || m_pDisplayWnd == nullptr || !m_bPartZoom || !m_bDragZoomRect) {
        return;
    }
    QPoint ptStart, ptEnd;
    {
        QMutexLocker lock(&m_mtxShared);
        ptStart = m_ptDragStart;
        ptEnd = m_ptDragEnd;
    }
    const int w = p->device()->width(), h = p->device()->height();
    int l = qMin(ptStart.x(), ptEnd.x()), r = qMax(ptStart.x(), ptEnd.x());
    int t = qMin(ptStart.y(), ptEnd.y()), b = qMax(ptStart.y(), ptEnd.y());
    l = l <= 0 ? 1 : l;
    t = t <= 0 ? 1 : t;
    r = r >= w ? w : r;
    b = b >= h ? h : b;
    DrawOutline(p, l, t, r, b);
}

void CPlayWnd::DrawZoomWndRect(HDC hDC)
{
    QPainter* p = Painter(hDC);
    if (p == nullptr || !m_bPartZoom || m_bDragZoomRect) {
        return;
    }
    PartZoomState st;
    {
        QMutexLocker lock(&m_mtxShared);
        st = m_stPartZoomState;
    }
    if (st.nPicWidth == 0 || st.nPicHeight == 0) {
        return;
    }
    // The overview's display label is its window less the 2-pixel margins.
    const int w = p->device()->width(), h = p->device()->height();
    int l = int(double(st.stZoomRect.left) * w / st.nPicWidth);
    int r = int(double(st.stZoomRect.right) * w / st.nPicWidth);
    int t = int(double(st.stZoomRect.top) * h / st.nPicHeight);
    int b = int(double(st.stZoomRect.bottom) * h / st.nPicHeight);
    l = l < 1 ? 1 : l;
    t = t < 1 ? 1 : t;
    r = r >= w ? w : r;
    b = b >= h ? h : b;
    DrawOutline(p, l, t, r, b);
}
