/*
 * Turns scrolling, zooming and dragging in the dialog into changes of the shared ruler and a jump
 * request. The rows area's scroll bars lead: the vertical one picks the file names, the horizontal
 * one drags the ruler strip along. Zoom has one path, through the slider's value, whether the
 * slider or a button starts it. A drag begins on the pointer's head, moves the pointer while the
 * button is down and emits the jump on release. The base class supplies the ruler and calls the
 * overridden hooks when a set of files is taken or cleared.
 */
#include "SyncPlayProgressDlg.h"

#include "LanguageParser.h"
#include "PlayHelper.h"
#include "SkinButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

namespace
{
// Pads all but the year to two digits, so 2024, 3, 5, 7, 8, 9 gives "2024/03/05 07:08:09".
QString TimeText(const MOVIXA_SYSTEM_TIME& st)
{
    return QString("%1/%2/%3 %4:%5:%6")
        .arg(st.dwYear)
        .arg(st.dwMonth, 2, 10, QChar('0'))
        .arg(st.dwDay, 2, 10, QChar('0'))
        .arg(st.dwHour, 2, 10, QChar('0'))
        .arg(st.dwMin, 2, 10, QChar('0'))
        .arg(st.dwSec, 2, 10, QChar('0'));
}
}

SyncPlayProgressDlg::SyncPlayProgressDlg(QWidget* pParent)
    : CSyncRulerDlg(pParent, CSyncRulerSizes::ProgressDlg())
{
}

SyncPlayProgressDlg::~SyncPlayProgressDlg() = default;

bool SyncPlayProgressDlg::SetMainDlg(CSyncPlayHost* pMainDlg)
{
    // Null is refused and a host set earlier stays in place.
    if (!pMainDlg) {
        return false;
    }
    m_pMainDlg = pMainDlg;
    return true;
}

// SetupUI comes first because the later steps use its widgets. The overlay labels come last, so
// the valueChanged that setRange sends meanwhile ends in On_RulerScaleChange, where HasOverlays is
// still false.
bool SyncPlayProgressDlg::Init()
{
    SetupUI(this);
    ConnectSignals();
    ReTranslate();
    m_pSliderRulerScale->setRange(1, CSyncTimeRuler::MAX_SCALE);
    m_pSliderRulerScale->setValue(1);
    InitStyles();
    m_pScrollAreaTimes->verticalScrollBar()->setValue(0);
    ApplyRowSteps();
    if (!MakeTimeLabel() || !MakePointerLabel()) {
        return false;
    }
    return true;
}

// Meant to run once, from Init: a second call would connect the slots twice, and one click on plus
// would then step the zoom by two.
bool SyncPlayProgressDlg::ConnectSignals()
{
    QScrollBar* pVBar = m_pScrollAreaTimes ? m_pScrollAreaTimes->verticalScrollBar() : nullptr;
    QScrollBar* pHBar = m_pScrollAreaTimes ? m_pScrollAreaTimes->horizontalScrollBar() : nullptr;
    if (!pVBar || !pHBar) {
        return false;
    }
    connect(pVBar, &QScrollBar::valueChanged, this, &SyncPlayProgressDlg::On_VScrollBarValueChange);
    connect(pVBar, &QScrollBar::sliderReleased, this, &SyncPlayProgressDlg::On_VScrollBarSliderRelease);
    connect(pHBar, &QScrollBar::valueChanged, this, &SyncPlayProgressDlg::On_HScrollBarValueChange);
    connect(m_pSliderRulerScale, &QSlider::valueChanged, this, &SyncPlayProgressDlg::On_RulerScaleChange);
    connect(m_pBtnRulerPlus, &QPushButton::clicked, this, &SyncPlayProgressDlg::On_RulerScalePlus);
    connect(m_pBtnRulerMinus, &QPushButton::clicked, this, &SyncPlayProgressDlg::On_RulerScaleMinus);
    return true;
}

void SyncPlayProgressDlg::ReTranslate()
{
    // The title label stands for the whole of SetupUI; before that there is nothing to translate.
    if (!m_pLabelSyncPlayTitle) {
        return;
    }
    QFont font(CLanguageParser::CurrentLanguageTypeStr());
    font.setPointSize(10);
    font.setWeight(QFont::Normal);
    m_pLabelSyncPlayTitle->setFont(font);
    for (QLabel* pLabel : m_pLabelFileName) {
        pLabel->setFont(font);
    }
    // Still null when Init calls this; MakeTimeLabel sets the same font itself.
    if (m_pLabelPlayPosSysTime) {
        m_pLabelPlayPosSysTime->setFont(QFont(CLanguageParser::CurrentLanguageTypeStr()));
    }
    QString strTitle;
    CLanguageParser::FindString("IDS_MainWnd_SyncPlay", strTitle, "Synchronous Play");
    // The title carries the number of files, which is why OnSetTaken calls this method again.
    m_pLabelSyncPlayTitle->setText(QString("  %1(%2)").arg(strTitle).arg(m_ruler.m_vecSyncPlayItems.size()));
}

bool SyncPlayProgressDlg::SetRulerScale(int nScale)
{
    // The scale already in use counts as success, but skips the redraw and leaves m_bScaleChanged
    // as it was.
    if (nScale == m_ruler.m_nRulerScale && nScale >= 1 && nScale <= CSyncTimeRuler::MAX_SCALE) {
        return true;
    }
    if (!m_ruler.SetRulerScale(nScale)) {
        return false;
    }
    UpdateRuler();
    m_bScaleChanged = true;
    return true;
}

bool SyncPlayProgressDlg::HasOverlays() const
{
    return m_pLabelPointer && m_pLabelPlayPosSysTime;
}

void SyncPlayProgressDlg::ShowOverlays(bool bShow)
{
    CSyncRulerDlg::ShowOverlays(bShow);
    if (m_pLabelPlayPosSysTime) {
        m_pLabelPlayPosSysTime->setVisible(bShow);
    }
}

void SyncPlayProgressDlg::OnSetTaken()
{
    // A new set starts unzoomed. When the slider already stands at 1, setValue sends no signal and
    // the scale slot does not run.
    m_pSliderRulerScale->setValue(1);
    ReTranslate();
    FillNameRows(0);
}

void SyncPlayProgressDlg::OnSetCleared()
{
    m_pSliderRulerScale->setValue(1);
    // Ends a drag in progress, so the release that follows emits no jump for a set that is gone.
    m_bPointerPressed = false;
}

// Fills the three rows from nFirstItem on and blanks those past the end: with 4 files and
// nFirstItem 2, rows 0 and 1 show the third and fourth file and row 2 is empty. The text shows the
// window index counted from 1, the tip the bare file name.
void SyncPlayProgressDlg::FillNameRows(int nFirstItem)
{
    for (int k = 0; k < 3; ++k) {
        const size_t nItem = size_t(nFirstItem + k);
        QString strText;
        QString strTip;
        if (nItem < m_ruler.m_vecSyncPlayItems.size()) {
            const SyncPlayItem& item = m_ruler.m_vecSyncPlayItems[nItem];
            strTip = CPlayHelper::GetFileNameFormPath(item.strFilePath);
            strText = QString("  %1.  ").arg(item.nWndIndex + 1) + strTip;
        }
        m_pLabelFileName[k]->setText(strText);
        m_pLabelFileName[k]->setToolTip(strTip);
    }
}

void SyncPlayProgressDlg::OnPointerPlaced(int nDlgX, const MOVIXA_SYSTEM_TIME& stTime)
{
    m_pLabelPlayPosSysTime->setText(TimeText(stTime));
    // Half of the label's 98 pixels is 49, which centres it on the pointer.
    QRect rcBox(nDlgX - 49, 1, m_pLabelPlayPosSysTime->width(), m_pLabelPlayPosSysTime->height());
    // In a dialog 1000 wide, rect().right() is 999. A pointer at 980 would put the label at 931 to
    // 1028, so it moves to 900 and ends at 997.
    if (rcBox.right() > rect().right()) {
        rcBox.moveLeft(rect().right() - 99);
    }
    m_pLabelPlayPosSysTime->move(rcBox.topLeft());
    m_pLabelPlayPosSysTime->raise();
    m_pLabelPlayPosSysTime->update();
}

bool SyncPlayProgressDlg::On_VScrollBarValueChange(int nValue)
{
    QScrollBar* pVBar = m_pScrollAreaTimes ? m_pScrollAreaTimes->verticalScrollBar() : nullptr;
    if (!pVBar || nValue < pVBar->minimum() || nValue > pVBar->maximum()) {
        return false;
    }
    // Whole rows scrolled past give the first visible file: with a row pitch of 20, a value of 45
    // gives 2.
    FillNameRows(nValue / m_sizes.nRowPitch);
    return true;
}

bool SyncPlayProgressDlg::On_VScrollBarSliderRelease()
{
    QScrollBar* pVBar = m_pScrollAreaTimes ? m_pScrollAreaTimes->verticalScrollBar() : nullptr;
    if (!pVBar) {
        return false;
    }
    // Rounds down to a row start, 45 to 40 at a pitch of 20, so the bars line up with the three
    // names. If the value changes, setValue runs On_VScrollBarValueChange again.
    pVBar->setValue(pVBar->value() / m_sizes.nRowPitch * m_sizes.nRowPitch);
    return true;
}

bool SyncPlayProgressDlg::On_HScrollBarValueChange(int nValue)
{
    QScrollBar* pHBar = m_pScrollAreaTimes ? m_pScrollAreaTimes->horizontalScrollBar() : nullptr;
    QScrollBar* pRulerBar = m_pScrollAreaRuler ? m_pScrollAreaRuler->horizontalScrollBar() : nullptr;
    if (!pHBar || !pRulerBar || nValue < pHBar->minimum() || nValue > pHBar->maximum()) {
        return false;
    }
    // One way: the ruler strip follows the rows area, and nothing here moves the rows when the
    // strip scrolls.
    pRulerBar->setValue(nValue);
    return true;
}

bool SyncPlayProgressDlg::On_RulerScaleChange(int nValue)
{
    if (!m_pSliderRulerScale || !HasOverlays() || nValue < m_pSliderRulerScale->minimum()
        || nValue > m_pSliderRulerScale->maximum()) {
        return false;
    }
    SetRulerScale(nValue);
    m_pLabelPlayPosSysTime->update();
    m_pLabelPointer->update();
    return true;
}

// Moves the slider and leaves the work to On_RulerScaleChange, so slider and ruler cannot
// disagree. At the maximum it does nothing and returns false.
bool SyncPlayProgressDlg::On_RulerScalePlus()
{
    if (!m_pSliderRulerScale || m_pSliderRulerScale->value() + 1 > m_pSliderRulerScale->maximum()) {
        return false;
    }
    m_pSliderRulerScale->setValue(m_pSliderRulerScale->value() + 1);
    return true;
}

bool SyncPlayProgressDlg::On_RulerScaleMinus()
{
    if (!m_pSliderRulerScale || m_pSliderRulerScale->value() - 1 < m_pSliderRulerScale->minimum()) {
        return false;
    }
    m_pSliderRulerScale->setValue(m_pSliderRulerScale->value() - 1);
    return true;
}

// In dialog coordinates, to match the mouse events' pos(). Without the strip the rectangle is
// empty and contains no point, so a drag has no effect.
QRect SyncPlayProgressDlg::RulerStripRect() const
{
    if (!m_pScrollAreaRuler) {
        return QRect();
    }
    return QRect(m_pScrollAreaRuler->mapTo(this, QPoint(0, 0)), m_pScrollAreaRuler->size());
}

bool SyncPlayProgressDlg::TimeUnderCursor(const QPoint& ptDlg, double& dFraction, MOVIXA_SYSTEM_TIME& stTime) const
{
    // Adds the scrolled-off part to the cursor's distance from the ruler's left edge: scrolled by
    // 300, with the ruler at 181 and the cursor at 250, x is 369.
    const int nRulerX = GetHScrollValue() + (ptDlg.x() - RulerLeft());
    return m_ruler.TimeAtRulerX(nRulerX, dFraction, stTime);
}

void SyncPlayProgressDlg::mousePressEvent(QMouseEvent* pEvent)
{
    if ((pEvent->buttons() & Qt::LeftButton) && m_pLabelPointer && m_pLabelPointer->isVisible()) {
        // The top 20 pixels of the pointer are its grip; a press lower down starts no drag.
        const QRect rcHead(m_pLabelPointer->mapToGlobal(QPoint(0, 0)), QSize(m_pLabelPointer->width(), 20));
        if (rcHead.contains(pEvent->globalPos())) {
            m_bPointerPressed = true;
        }
    }
    QDialog::mousePressEvent(pEvent);
}

void SyncPlayProgressDlg::mouseMoveEvent(QMouseEvent* pEvent)
{
    // Moves the pointer without a jump. Outside the strip it stays at its last place, but the drag
    // goes on.
    if ((pEvent->buttons() & Qt::LeftButton) && m_bPointerPressed && RulerStripRect().contains(pEvent->pos())) {
        double dFraction = 0;
        MOVIXA_SYSTEM_TIME stTime{};
        if (TimeUnderCursor(pEvent->pos(), dFraction, stTime)) {
            MovePointer(&stTime);
        }
    }
    QDialog::mouseMoveEvent(pEvent);
}

void SyncPlayProgressDlg::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // A release outside the strip drops the drag without a jump.
    if (m_bPointerPressed && RulerStripRect().contains(pEvent->pos())) {
        double dFraction = 0;
        MOVIXA_SYSTEM_TIME stTime{};
        if (TimeUnderCursor(pEvent->pos(), dFraction, stTime)) {
            m_stLocateTime = stTime;
            MovePointer(&m_stLocateTime);
            emit Sig_SyncPlayLocate(dFraction, m_stLocateTime);
        }
    }
    // Cleared after the signal, so IsPointerHeld still answers true while MovePointer and directly
    // connected receivers run.
    m_bPointerPressed = false;
    QDialog::mouseReleaseEvent(pEvent);
}
