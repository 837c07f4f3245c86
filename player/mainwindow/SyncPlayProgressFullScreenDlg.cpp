/*
 * Runs the full-screen bar: placing it on the right screen, cutting its window shape and passing
 * button clicks on as signals. The bar changes no playback itself; it asks the host for the state,
 * emits a request and then reads the state again to choose the button's picture. The shape depends
 * on the window's size, so it is rebuilt on resize as well as in Init and when a set is taken.
 */
#include "SyncPlayProgressFullScreenDlg.h"

#include "ScreenOfWidget.h"

#include "LanguageParser.h"
#include "SkinButton.h"
#include "SyncPlayHost.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

namespace
{
const char* const BUTTON_BOX = ":/Resources/tongbubofang_btn_bg_fullscreen.png";
}

SyncPlayProgressFullScreenDlg::SyncPlayProgressFullScreenDlg(QWidget* pParent)
    : CSyncRulerDlg(pParent, CSyncRulerSizes::FullScreen())
{
}

SyncPlayProgressFullScreenDlg::~SyncPlayProgressFullScreenDlg() = default;

// Null is accepted here and detaches the host: the buttons then do nothing and the state reads as
// closed.
bool SyncPlayProgressFullScreenDlg::SetMainDlg(CSyncPlayHost* pMainDlg)
{
    m_pMainDlg = pMainDlg;
    return true;
}

bool SyncPlayProgressFullScreenDlg::Init()
{
    SetupUI(this);
    ConnectSignals();
    ReTranslate();
    InitStyles();
    m_pScrollAreaTimes->verticalScrollBar()->setValue(0);
    ApplyRowSteps();
    // A failure leaves early, before the buttons have their pictures and tips and before the
    // window is shaped.
    if (!MakePointerLabel()) {
        return false;
    }
    ShowPlayState();
    QString strTip;
    CLanguageParser::FindString("IDS_MainWnd_SyncPlayCancel", strTip, "Cancel Synchronous Play");
    m_pBtnExitSync->SetBitmap(":/Resources/zhugongjulan_play_sync_fullscreen_shutdown.png", false, false);
    m_pBtnExitSync->SetToolTipText(strTip);
    UpdateWindowMask();
    return true;
}

bool SyncPlayProgressFullScreenDlg::ConnectSignals()
{
    QScrollBar* pVBar = m_pScrollAreaTimes ? m_pScrollAreaTimes->verticalScrollBar() : nullptr;
    QScrollBar* pHBar = m_pScrollAreaTimes ? m_pScrollAreaTimes->horizontalScrollBar() : nullptr;
    if (!pVBar || !pHBar) {
        return false;
    }
    connect(pVBar, &QScrollBar::valueChanged, this, &SyncPlayProgressFullScreenDlg::On_VScrollBarValueChange);
    connect(pVBar, &QScrollBar::sliderReleased, this, &SyncPlayProgressFullScreenDlg::On_VScrollBarSliderRelease);
    connect(m_pBtnPlayPause, &QPushButton::clicked, this, &SyncPlayProgressFullScreenDlg::On_PlayOrPause);
    connect(m_pBtnExitSync, &QPushButton::clicked, this, &SyncPlayProgressFullScreenDlg::On_ExitSyncPlay);
    return true;
}

void SyncPlayProgressFullScreenDlg::ReTranslate()
{
}

void SyncPlayProgressFullScreenDlg::ShowPlayState()
{
    const int nState = m_pMainDlg ? m_pMainDlg->GetPlayState() : PLAY_STATE_CLOSED;
    QString strTip;
    // The button shows what a click will do: play when paused, pause in any other state, which
    // includes having no host.
    if (nState == PLAY_STATE_PAUSED) {
        m_pBtnPlayPause->SetBitmap(":/Resources/zhugongjulan_play_sync_fullscreen_play.png", false, false);
        CLanguageParser::FindString("IDS_Global_Play", strTip, "Play");
    } else {
        m_pBtnPlayPause->SetBitmap(":/Resources/zhugongjulan_play_sync_fullscreen_pause.png", false, false);
        CLanguageParser::FindString("IDS_Global_Pause", strTip, "Pause");
    }
    m_pBtnPlayPause->SetToolTipText(strTip);
}

// Builds the shape from opacity: pixels left transparent are cut out of the window, neither drawn
// nor clickable. At 1920 x 115 the filled part is 1920 x 70 from y 45 down, and a box 300 wide is
// added at x 810.
bool SyncPlayProgressFullScreenDlg::UpdateWindowMask()
{
    if (width() <= 0 || height() <= 0) {
        return false;
    }
    QPixmap pix(size());
    pix.fill(Qt::transparent);
    QPainter painter(&pix);
    // The colour is never seen; being opaque is what counts.
    painter.fillRect(QRect(0, TITLE_HEIGHT, width(), height() - TITLE_HEIGHT), Qt::black);
    const QPixmap pixBox(BUTTON_BOX);
    painter.drawPixmap(width() / 2 - pixBox.width() / 2, 0, pixBox);
    // Painting has to end before the mask is taken from the pixmap.
    painter.end();
    setMask(pix.mask());
    return true;
}

// Both rectangles have the bar's present height and the screen's full width. For a 1920 x 1080
// screen at x 1920 and a bar of 115, shown starts at 1920, 965 and hidden at 1920, 1080, just
// below the screen. On false the outputs are untouched.
bool SyncPlayProgressFullScreenDlg::GetSlideGeometry(QWidget* pPlayArea, QRect* pShown, QRect* pHidden) const
{
    // A null play area is refused here, since ScreenOfWidget would answer with the primary screen.
    QScreen* pScreen = pPlayArea ? ScreenOfWidget(pPlayArea) : nullptr;
    if (!pScreen || !pShown || !pHidden) {
        return false;
    }
    const QRect rcScreen = pScreen->geometry();
    const int h = height();
    *pShown = QRect(rcScreen.x(), rcScreen.y() + rcScreen.height() - h, rcScreen.width(), h);
    *pHidden = QRect(rcScreen.x(), rcScreen.y() + rcScreen.height(), rcScreen.width(), h);
    return true;
}

bool SyncPlayProgressFullScreenDlg::ShowOnScreenOf(QWidget* pPlayArea)
{
    QRect rcShown;
    QRect rcHidden;
    if (!GetSlideGeometry(pPlayArea, &rcShown, &rcHidden)) {
        return false;
    }
    // Placed before it is shown, so the bar does not appear elsewhere first.
    setGeometry(rcShown);
    show();
    return true;
}

void SyncPlayProgressFullScreenDlg::resizeEvent(QResizeEvent* pEvent)
{
    CSyncRulerDlg::resizeEvent(pEvent);
    UpdateWindowMask();
}

void SyncPlayProgressFullScreenDlg::OnSetTaken()
{
    UpdateWindowMask();
}

// There are no name rows to refill here, so the slot just reports whether the value is in range.
bool SyncPlayProgressFullScreenDlg::On_VScrollBarValueChange(int nValue)
{
    QScrollBar* pVBar = m_pScrollAreaTimes ? m_pScrollAreaTimes->verticalScrollBar() : nullptr;
    return pVBar && nValue >= pVBar->minimum() && nValue <= pVBar->maximum();
}

bool SyncPlayProgressFullScreenDlg::On_VScrollBarSliderRelease()
{
    QScrollBar* pVBar = m_pScrollAreaTimes ? m_pScrollAreaTimes->verticalScrollBar() : nullptr;
    if (!pVBar) {
        return false;
    }
    // Rounds down to the start of a row: 45 becomes 40 at a pitch of 20.
    pVBar->setValue(pVBar->value() / m_sizes.nRowPitch * m_sizes.nRowPitch);
    return true;
}

bool SyncPlayProgressFullScreenDlg::On_PlayOrPause()
{
    if (!m_pMainDlg || !m_pBtnPlayPause) {
        return false;
    }
    // The order matters: the directly connected host changes the state during the emit, and
    // ShowPlayState then reads the new one. A queued connection would leave the old picture on the
    // button.
    emit Sig_PlayOrPause();
    ShowPlayState();
    return true;
}

bool SyncPlayProgressFullScreenDlg::On_ExitSyncPlay()
{
    if (!m_pMainDlg) {
        return false;
    }
    // With no synchronised playback running there is nothing to cancel, and the call still returns
    // true.
    if (m_pMainDlg->IsSyncPlay()) {
        emit Sig_CancelSyncPlay();
    }
    return true;
}
