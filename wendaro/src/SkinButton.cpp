/*
 * Draws push buttons from strip images cut into one row per state, with a centre and a bottom
 * caption on top. CSkinButton and StretchSkinButton forward their work to the static functions of
 * SkinButtonBody, which act on the button's own members. Setters and mouse events change those
 * members and ask for a repaint, and painting derives the state from the flags each time.
 * CQenSkinButton shares the strip cutting, tooltip and selection but paints by itself over a
 * second, background strip; both its strips must be set before its centre text, which fixes its
 * size.
 */
#include "SkinButton.h"

#include "SkinStrip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The row painted: disabled (when the strip has it), else pressed while pressed or selected,
// else hover (when the strip has it), else normal.
SkinButtonState PaintedState(bool bEnabled, bool bHasDisabledRow, bool bSelected, bool bPressed,
                             bool bHasHoverRow, bool bHover)
{
    // Without a disabled row the test falls through, and a disabled button is drawn by its other
    // flags.
    if (!bEnabled && bHasDisabledRow) {
        return SKIN_STATE_DISABLED;
    }
    // Tested ahead of hover, so a selected button keeps its pressed look while the mouse is over
    // it.
    if (bSelected || bPressed) {
        return SKIN_STATE_PRESSED;
    }
    if (bHasHoverRow && bHover) {
        return SKIN_STATE_HOVER;
    }
    return SKIN_STATE_NORMAL;
}

// Picks the value for a state, used for both pixmaps and colours. It returns a reference to one of
// its arguments, so these must outlive the result; the callers pass members of the button.
template <typename T>
const T& ByState(SkinButtonState eState, const T& normal, const T& hover, const T& pressed,
                 const T& disabled)
{
    switch (eState) {
    case SKIN_STATE_HOVER:
        return hover;
    case SKIN_STATE_PRESSED:
        return pressed;
    case SKIN_STATE_DISABLED:
        return disabled;
    default:
        return normal;
    }
}

// Draws the centre text across the whole button and the bottom text inside its own rectangle. The
// bottom text comes second and lies on top where the two overlap. The caller has already chosen
// the colours for the state.
void PaintCaptions(QPainter& painter, const QRect& rcButton,
                   const QString& strCenter, const QFont& fontCenter, const QColor& clrCenter,
                   const QString& strBottom, const QRect& rcBottom, Qt::Alignment align,
                   const QFont& fontBottom, const QColor& clrBottom)
{
    if (!strCenter.isEmpty()) {
        painter.setPen(clrCenter);
        painter.setFont(fontCenter);
        painter.drawText(rcButton, Qt::AlignHCenter | Qt::AlignVCenter, strCenter);
    }
    if (!strBottom.isEmpty()) {
        painter.setPen(clrBottom);
        painter.setFont(fontBottom);
        painter.drawText(rcBottom, int(align), strBottom);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

// CSkinButton and StretchSkinButton have the same members and behave alike but for the width
// SetBitmap fixes; one body serves both, and CQenSkinButton for what it has in common with them.
template <class TButton>
struct SkinButtonBody
{
    // Starting values for CSkinButton and StretchSkinButton, called from their constructors: white
    // captions, no flags set, and a strip assumed to have all its rows.
    static void Init(TButton& btn)
    {
        const QColor clrWhite(255, 255, 255, 255);
        btn.m_bSelected = false;
        btn.m_bNoDisabledRow = false;
        btn.m_bNoHoverRow = false;
        btn.m_clrCenterNormal = btn.m_clrCenterHover = btn.m_clrCenterPressed = btn.m_clrCenterDisabled = clrWhite;
        btn.m_alignBottom = Qt::AlignHCenter | Qt::AlignVCenter;
        btn.m_clrBottomNormal = btn.m_clrBottomHover = btn.m_clrBottomPressed = btn.m_clrBottomDisabled = clrWhite;
        btn.m_bHover = false;
        btn.m_bPressed = false;
        // Clicking or tabbing does not move the keyboard focus to the button.
        btn.setFocusPolicy(Qt::NoFocus);
        // Both classes get this object name, so a style sheet selector or a findChild() by name
        // matches either of them.
        btn.setObjectName(QStringLiteral("CSkinButton"));
    }

    // The state images from a strip not loaded yet; on failure the button is left without images
    // and repainted.
    static bool CutStateImages(TButton& btn, const char* pszWho, const QString& path, bool bNoDisabledRow,
                               bool bNoHoverRow, SkinStripRows& rows)
    {
        // Emptied before the cut so that a failure does not leave the images of the earlier strip
        // on show.
        btn.m_pixNormal = btn.m_pixHover = btn.m_pixPressed = btn.m_pixDisabled = QPixmap();
        btn.m_bNoDisabledRow = bNoDisabledRow;
        btn.m_bNoHoverRow = bNoHoverRow;
        if (!CutSkinStrip(pszWho, path, bNoDisabledRow, bNoHoverRow, rows)) {
            btn.update();
            return false;
        }
        btn.m_pixNormal = rows.pixNormal;
        btn.m_pixHover = rows.pixHover;
        btn.m_pixPressed = rows.pixPressed;
        btn.m_pixDisabled = rows.pixDisabled;
        // Stored after a successful cut, so a path that failed is tried again the next time it is
        // set.
        btn.m_strBitmapPath = path;
        return true;
    }

    // nFixedWidth < 0: the strip's width.
    static bool SetBitmap(TButton& btn, const char* pszWho, const QString& path, bool bNoDisabledRow,
                          bool bNoHoverRow, int nFixedWidth)
    {
        // The path alone decides: setting the same strip again with other row flags changes
        // nothing, and the selection is kept.
        if (path == btn.m_strBitmapPath) {
            return true;
        }
        SkinStripRows rows;
        if (!CutStateImages(btn, pszWho, path, bNoDisabledRow, bNoHoverRow, rows)) {
            return false;
        }
        // The height always comes from one row of the strip; just the width can be set by the
        // caller.
        btn.setFixedSize(nFixedWidth < 0 ? rows.nWidth : nFixedWidth, rows.nRowHeight);
        // A new skin starts unselected, so an owner that wants the selection kept has to set it
        // again.
        btn.m_bSelected = false;
        btn.update();
        return true;
    }

    // Widens the button to hold its centre text plus nMargin on each side, and does not make a
    // fixed width smaller. A caption of 50 with margin 10 needs 70: a button fixed at 60 becomes
    // 70, one fixed at 90 stays at 90. It measures the stored text and font, so it goes after
    // SetCenterWndText.
    static void FitToCaption(TButton& btn, int nMargin)
    {
        const int nWidth = QFontMetrics(btn.m_fontCenter).horizontalAdvance(btn.m_strCenterText) + 2 * nMargin;
        // The width fixed so far (by its strip or its owner); none counts as nothing.
        const int nFixed = btn.minimumWidth() == btn.maximumWidth() ? btn.minimumWidth() : 0;
        // The result is itself a fixed width, so a later call with a shorter caption keeps the
        // wider button.
        btn.setFixedWidth(nWidth > nFixed ? nWidth : nFixed);
    }

    // Stores the text, font and a colour for each state. The button's size stays as it is, and a
    // longer text needs FitToCaption afterwards.
    static bool SetCenterWndText(TButton& btn, const QString& text, const QFont& font, const QColor& normal,
                                 const QColor& hover, const QColor& pressed, const QColor& disabled)
    {
        btn.m_strCenterText = text;
        btn.m_fontCenter = font;
        btn.m_clrCenterNormal = normal;
        btn.m_clrCenterHover = hover;
        btn.m_clrCenterPressed = pressed;
        btn.m_clrCenterDisabled = disabled;
        btn.update();
        return true;
    }

    static bool SetBottomWndText(TButton& btn, const QString& text, const QRect& rect, const QFont& font,
                                 const QColor& normal, const QColor& hover, const QColor& pressed,
                                 const QColor& disabled, Qt::Alignment align)
    {
        // Refused before anything is stored, so the earlier bottom text remains in full.
        if (rect.width() <= 0 || rect.height() <= 0) {
            return false;
        }
        btn.m_strBottomText = text;
        btn.m_rcBottom = rect;
        btn.m_alignBottom = align;
        btn.m_fontBottom = font;
        btn.m_clrBottomNormal = normal;
        btn.m_clrBottomHover = hover;
        btn.m_clrBottomPressed = pressed;
        btn.m_clrBottomDisabled = disabled;
        btn.update();
        return true;
    }

    // An empty text puts back the last non-empty tooltip, so this call cannot be used to remove
    // one.
    static void SetToolTipText(TButton& btn, const QString& text)
    {
        if (!text.isEmpty()) {
            btn.m_strToolTip = text;
            btn.setToolTip(text);
        } else if (!btn.m_strToolTip.isEmpty()) {
            btn.setToolTip(btn.m_strToolTip);
        }
    }

    static bool SetSelected(TButton& btn, bool bSelected)
    {
        // Repaints on a real change alone, which makes repeated calls with the same value cheap.
        if (btn.m_bSelected != bSelected) {
            btn.m_bSelected = bSelected;
            btn.update();
        }
        return true;
    }

    static void Paint(TButton& btn)
    {
        // The members record that a row is absent while PaintedState asks whether it is there,
        // hence the negations.
        const SkinButtonState eState = PaintedState(btn.isEnabled(), !btn.m_bNoDisabledRow, btn.m_bSelected,
                                                    btn.m_bPressed, !btn.m_bNoHoverRow, btn.m_bHover);
        QPainter painter(&btn);
        const QPixmap& pix = ByState(eState, btn.m_pixNormal, btn.m_pixHover, btn.m_pixPressed, btn.m_pixDisabled);
        if (!pix.isNull()) {
            // The image is scaled to the button's rectangle, which is how a strip fills a button
            // wider than itself.
            painter.drawPixmap(btn.rect(), pix);
        }
        PaintCaptions(painter, btn.rect(), btn.m_strCenterText, btn.m_fontCenter,
                      ByState(eState, btn.m_clrCenterNormal, btn.m_clrCenterHover, btn.m_clrCenterPressed,
                              btn.m_clrCenterDisabled),
                      btn.m_strBottomText, btn.m_rcBottom, btn.m_alignBottom, btn.m_fontBottom,
                      ByState(eState, btn.m_clrBottomNormal, btn.m_clrBottomHover, btn.m_clrBottomPressed,
                              btn.m_clrBottomDisabled));
    }

    static void Enter(TButton& btn)
    {
        btn.m_bHover = true;
        btn.update();
    }

    // The pressed flag goes together with hover, so the button is not left drawn as pressed if the
    // release does not reach it.
    static void Leave(TButton& btn)
    {
        btn.m_bHover = false;
        btn.m_bPressed = false;
        btn.update();
    }
};

// ---------------------------------------------------------------------------------------------

CSkinButton::CSkinButton(QWidget* parent)
    : QPushButton(parent)
{
    SkinButtonBody<CSkinButton>::Init(*this);
}

CSkinButton::~CSkinButton() = default;

bool CSkinButton::SetBitmap(QString path, bool bNoDisabledRow, bool bNoHoverRow)
{
    // The -1 makes the button as wide as its strip.
    return SkinButtonBody<CSkinButton>::SetBitmap(*this, "CSkinButton::SetBitmap()", path, bNoDisabledRow, bNoHoverRow,
                                             -1);
}

void CSkinButton::FitToCaption(int nMargin)
{
    SkinButtonBody<CSkinButton>::FitToCaption(*this, nMargin);
}

bool CSkinButton::SetCenterWndText(QString text, QFont font, QColor normal, QColor hover,
                              QColor pressed, QColor disabled)
{
    return SkinButtonBody<CSkinButton>::SetCenterWndText(*this, text, font, normal, hover, pressed, disabled);
}

bool CSkinButton::SetBottomWndText(QString text, QRect rect, QFont font, QColor normal, QColor hover,
                              QColor pressed, QColor disabled, Qt::Alignment align)
{
    return SkinButtonBody<CSkinButton>::SetBottomWndText(*this, text, rect, font, normal, hover, pressed, disabled,
                                                    align);
}

void CSkinButton::SetToolTipText(QString text)
{
    SkinButtonBody<CSkinButton>::SetToolTipText(*this, text);
}

bool CSkinButton::SetSelected(bool bSelected)
{
    return SkinButtonBody<CSkinButton>::SetSelected(*this, bSelected);
}

bool CSkinButton::IsSelected() const
{
    return m_bSelected;
}

void CSkinButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    SkinButtonBody<CSkinButton>::Paint(*this);
}

void CSkinButton::enterEvent(QEvent* event)
{
    SkinButtonBody<CSkinButton>::Enter(*this);
    QPushButton::enterEvent(event);
}

void CSkinButton::leaveEvent(QEvent* event)
{
    SkinButtonBody<CSkinButton>::Leave(*this);
    QPushButton::leaveEvent(event);
}

void CSkinButton::mousePressEvent(QMouseEvent* event)
{
    // Set before the base handler runs, so the repaint it causes for a left press already finds
    // the flag and draws the pressed row.
    m_bPressed = true;
    QAbstractButton::mousePressEvent(event);
}

void CSkinButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared first because the base handler may emit clicked(), and the slots and repaints it
    // sets off should find the button released.
    m_bPressed = false;
    QAbstractButton::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------

StretchSkinButton::StretchSkinButton(QWidget* parent)
    : QPushButton(parent)
{
    SkinButtonBody<StretchSkinButton>::Init(*this);
}

StretchSkinButton::~StretchSkinButton() = default;

bool StretchSkinButton::SetBitmap(QString path, bool bNoDisabledRow, bool bNoHoverRow)
{
    // Passes the width at the moment of the call, which then becomes fixed while the strip is
    // stretched to it. The owner therefore has to size the button before setting the strip.
    return SkinButtonBody<StretchSkinButton>::SetBitmap(*this, "StretchSkinButton::SetBitmap()", path, bNoDisabledRow, bNoHoverRow,
                                             width());
}

void StretchSkinButton::FitToCaption(int nMargin)
{
    // Afterwards the strip is stretched over the new width at the next paint.
    SkinButtonBody<StretchSkinButton>::FitToCaption(*this, nMargin);
}

bool StretchSkinButton::SetCenterWndText(QString text, QFont font, QColor normal, QColor hover,
                                    QColor pressed, QColor disabled)
{
    return SkinButtonBody<StretchSkinButton>::SetCenterWndText(*this, text, font, normal, hover, pressed, disabled);
}

bool StretchSkinButton::SetBottomWndText(QString text, QRect rect, QFont font, QColor normal, QColor hover,
                                    QColor pressed, QColor disabled, Qt::Alignment align)
{
    return SkinButtonBody<StretchSkinButton>::SetBottomWndText(*this, text, rect, font, normal, hover, pressed, disabled,
                                                    align);
}

void StretchSkinButton::SetToolTipText(QString text)
{
    SkinButtonBody<StretchSkinButton>::SetToolTipText(*this, text);
}

bool StretchSkinButton::SetSelected(bool bSelected)
{
    return SkinButtonBody<StretchSkinButton>::SetSelected(*this, bSelected);
}

bool StretchSkinButton::IsSelected() const
{
    return m_bSelected;
}

void StretchSkinButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    SkinButtonBody<StretchSkinButton>::Paint(*this);
}

void StretchSkinButton::enterEvent(QEvent* event)
{
    // The base handler still runs after the shared one, so Qt's own hover handling is kept.
    SkinButtonBody<StretchSkinButton>::Enter(*this);
    QPushButton::enterEvent(event);
}

void StretchSkinButton::leaveEvent(QEvent* event)
{
    SkinButtonBody<StretchSkinButton>::Leave(*this);
    QPushButton::leaveEvent(event);
}

void StretchSkinButton::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = true;
    QAbstractButton::mousePressEvent(event);
}

void StretchSkinButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is cleared before clicked() can be emitted, as in CSkinButton.
    m_bPressed = false;
    QAbstractButton::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------

CQenSkinButton::CQenSkinButton(QWidget* parent)
    : QPushButton(parent)
    , m_bSelected(false)
    , m_bNoDisabledRow(false)
    , m_bNoHoverRow(false)
    , m_clrCenter(255, 255, 255, 255)
    , m_clrBottomNormal(255, 255, 255, 255)
    , m_clrBottomHover(255, 255, 255, 255)
    , m_clrBottomPressed(255, 255, 255, 255)
    , m_clrBottomDisabled(255, 255, 255, 255)
    , m_bHover(false)
    , m_nBkWidth(0)
    , m_nBkRowHeight(0)
    , m_nIconWidth(0)
    , m_nIconRowHeight(0)
{
    // Set up here and not by SkinButtonBody::Init, which writes four centre colours where this
    // class holds one for all states.
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("CQenSkinButton"));
}

CQenSkinButton::~CQenSkinButton() = default;

bool CQenSkinButton::SetBitmap(QString path, bool bNoDisabledRow, bool bNoHoverRow)
{
    if (path == m_strBitmapPath) {
        return true;
    }
    SkinStripRows rows;
    if (!SkinButtonBody<CQenSkinButton>::CutStateImages(*this, "CQenSkinButton::SetBitmap()", path, bNoDisabledRow,
                                                        bNoHoverRow, rows)) {
        return false;
    }
    // The strip's size is remembered and not applied to the button, since here the strip is an
    // icon. SetCenterWndText uses the width later.
    m_nIconWidth = rows.nWidth;
    m_nIconRowHeight = rows.nRowHeight;
    m_bSelected = false;
    update();
    return true;
}

// Loads the background, of which the normal and hover rows are used. Unlike SetBitmap it cuts the
// strip again on every call, and a failure leaves the earlier background in place.
bool CQenSkinButton::SetBkBitmap(QString path)
{
    SkinStripRows rows;
    // Both flags are false, so the strip is cut as one having a disabled and a hover row.
    if (!CutSkinStrip("CQenSkinButton::SetBkBitmap()", path, false, false, rows)) {
        return false;
    }
    m_pixBkNormal = rows.pixNormal;
    m_pixBkHover = rows.pixHover;
    m_nBkWidth = rows.nWidth;
    m_nBkRowHeight = rows.nRowHeight;
    update();
    return true;
}

bool CQenSkinButton::SetCenterWndText(QString text, QColor colour, QFont font)
{
    m_strCenterText = text;
    m_clrCenter = colour;
    m_fontCenter = font;
    const int nTextWidth = QFontMetrics(font).horizontalAdvance(text);
    // The width is the text plus two icon widths, the height one background row: text of 40 with
    // an icon strip 16 wide gives 72. Sizes not loaded yet count as 0, so without a background the
    // height would be 0, and strips set later do not resize the button.
    setFixedSize(nTextWidth + 2 * m_nIconWidth, m_nBkRowHeight);
    update();
    return true;
}

bool CQenSkinButton::SetBottomWndText(QString text, QRect rect, QFont font, QColor normal,
                                      QColor hover, QColor pressed, QColor disabled)
{
    // As in the shared version, an empty rectangle leaves the earlier bottom text unchanged.
    if (rect.width() <= 0 || rect.height() <= 0) {
        return false;
    }
    m_strBottomText = text;
    m_rcBottom = rect;
    m_fontBottom = font;
    m_clrBottomNormal = normal;
    m_clrBottomHover = hover;
    m_clrBottomPressed = pressed;
    m_clrBottomDisabled = disabled;
    update();
    return true;
}

void CQenSkinButton::SetToolTipText(QString text)
{
    SkinButtonBody<CQenSkinButton>::SetToolTipText(*this, text);
}

bool CQenSkinButton::SetSelected(bool bSelected)
{
    return SkinButtonBody<CQenSkinButton>::SetSelected(*this, bSelected);
}

bool CQenSkinButton::IsSelected() const
{
    return m_bSelected;
}

void CQenSkinButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // The background has two looks. Its hover row is used when there is one, and a null hover
    // image falls back to the normal row.
    const QPixmap& pixBk = (m_bHover && !m_pixBkHover.isNull()) ? m_pixBkHover : m_pixBkNormal;
    if (!pixBk.isNull()) {
        painter.drawPixmap(rect(), pixBk);
    }

    SkinButtonState eState = SKIN_STATE_NORMAL;
    // The order differs from PaintedState: hover is tested before selection, so a selected button
    // under the mouse shows its hover icon unless the strip has no hover row.
    if (!isEnabled() && !m_bNoDisabledRow) {
        eState = SKIN_STATE_DISABLED;
    } else if (m_bHover && !m_bNoHoverRow) {
        eState = SKIN_STATE_HOVER;
    } else if (m_bSelected) {
        eState = SKIN_STATE_PRESSED;
    }
    const QPixmap& pixIcon = ByState(eState, m_pixNormal, m_pixHover, m_pixPressed, m_pixDisabled);
    if (!pixIcon.isNull()) {
        // The icon is scaled to 16 by 16 at a fixed place, whatever the size of a strip row.
        painter.drawPixmap(QRect(1, 1, 16, 16), pixIcon);
    }
    if (!m_strCenterText.isEmpty()) {
        painter.setPen(m_clrCenter);
        painter.setFont(m_fontCenter);
        // The point is the left end of the text's baseline, not the top of a box. Starting at 20
        // keeps the text clear of the icon, which ends at 16.
        painter.drawText(QPoint(20, 13), m_strCenterText);
    }
    if (!m_strBottomText.isEmpty()) {
        painter.setPen(ByState(eState, m_clrBottomNormal, m_clrBottomHover, m_clrBottomPressed,
                               m_clrBottomDisabled));
        painter.setFont(m_fontBottom);
        painter.drawText(m_rcBottom, Qt::AlignCenter, m_strBottomText);
    }
}

void CQenSkinButton::enterEvent(QEvent* event)
{
    m_bHover = true;
    update();
    QPushButton::enterEvent(event);
}

void CQenSkinButton::leaveEvent(QEvent* event)
{
    m_bHover = false;
    // Leaving the button also ends its selection, so a selection set by a click or by SetSelected
    // lasts until the mouse goes away.
    m_bSelected = false;
    update();
    QPushButton::leaveEvent(event);
}

void CQenSkinButton::mousePressEvent(QMouseEvent* event)
{
    // No pressed flag is set here, so holding the button down does not change which icon row is
    // chosen.
    QAbstractButton::mousePressEvent(event);
    update();
}

void CQenSkinButton::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractButton::mouseReleaseEvent(event);
    // Runs after the base handler and so after any clicked() slots, which means a
    // SetSelected(false) made in such a slot is overridden.
    m_bSelected = true;
    // Hover would win over selection in paintEvent, so it is dropped to let the pressed row show
    // until the mouse leaves or enters again.
    m_bHover = false;
    update();
}
