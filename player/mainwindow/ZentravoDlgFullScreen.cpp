// Full-screen mode: the play area becomes a full-screen window of its own on the screen it stood
// on, and the status bar and the control bar (in synchronised playback the synchronised-playback
// bar) slide in from that screen's edges while the cursor is near them.
#include "ZentravoDlg.h"

#include "DlgShow.h"
#include "ScreenOfWidget.h"
#include "SyncPlayProgressFullScreenDlg.h"

#include <QCursor>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWindow>

#include <new>

namespace {

constexpr int c_nSlideMs = 250;
constexpr int c_nPollMs = 500;
constexpr int c_nHideDelayMs = 1500;
constexpr double c_dBarOpacity = 0.8;

// Made without a Qt parent: the window's shutdown deletes it. A bar slid out is hidden once it is
// off the screen, so that it never shows on a neighbouring screen.
QPropertyAnimation* NewSlide(QWidget* pBar, bool bOut)
{
    auto* pAnimation = new (std::nothrow) QPropertyAnimation(pBar, "geometry");
    if (!pAnimation)
        return nullptr;
    pAnimation->setDuration(c_nSlideMs);
    if (bOut)
        QObject::connect(pAnimation, &QAbstractAnimation::finished, pBar, &QWidget::hide);
    return pAnimation;
}

// The bar stands where the cursor is and can be seen there; a hidden bar does not count.
bool ShownUnder(const QWidget* pBar, const QPoint& ptGlobal)
{
    return pBar && pBar->isVisible() && pBar->isWindow() && pBar->geometry().contains(ptGlobal);
}

// A widget that has just become a window is made on the primary screen; it belongs on the screen
// of the play area (with several X screens the coordinates alone do not say which).
void PutOnScreen(QWidget* pWnd, QScreen* pScreen)
{
    if (!pScreen || !pWnd->isWindow())
        return;
    pWnd->createWinId();
    if (QWindow* pHandle = pWnd->windowHandle())
        if (pHandle->screen() != pScreen)
            pHandle->setScreen(pScreen);
}

void SetSlide(QPropertyAnimation* pAnimation, const QRect& rcFrom, const QRect& rcTo)
{
    if (!pAnimation)
        return;
    pAnimation->setStartValue(rcFrom);
    pAnimation->setEndValue(rcTo);
}

}  // namespace

QRect CZentravoDlg::SlideRect(const QRect& rcScreen, int nHeight, bool bTop, bool bIn)
{
    const int nScreenEnd = rcScreen.y() + rcScreen.height();
    int y = 0;
    if (bTop)
        y = bIn ? rcScreen.y() : rcScreen.y() - nHeight;
    else
        y = bIn ? nScreenEnd - nHeight : nScreenEnd;
    return QRect(rcScreen.x(), y, rcScreen.width(), nHeight);
}

bool CZentravoDlg::On_FullScreen()
{
    if (!m_pDlgShow || !m_pDlgShow->isVisible() || !m_pStatusBarContainer || !m_pCtrlBarContainer)
        return false;
    if (!m_bFullScreen && ActiveWndCount(nullptr) == 0)
        return false;
    m_bFullScreen = !m_bFullScreen;
    InitFullScreenAnimations();
    if (m_bFullScreen)
        EnterFullScreen();
    else
        LeaveFullScreen();
    On_UpdateCtrlsState();
    return true;
}

bool CZentravoDlg::InitFullScreenAnimations()
{
    QWidget* pTop = m_pStatusBarContainer;
    QWidget* pBottom = m_pCtrlBarContainer;
    if (!m_pStatusBarShowAnimation)
        m_pStatusBarShowAnimation = NewSlide(pTop, false);
    if (!m_pStatusBarHideAnimation)
        m_pStatusBarHideAnimation = NewSlide(pTop, true);
    if (!m_pCtrlBarShowAnimation)
        m_pCtrlBarShowAnimation = NewSlide(pBottom, false);
    if (!m_pCtrlBarHideAnimation)
        m_pCtrlBarHideAnimation = NewSlide(pBottom, true);
    if (!m_pFullScreenHideTimer && (m_pFullScreenHideTimer = new (std::nothrow) QTimer()))
        connect(m_pFullScreenHideTimer, &QTimer::timeout, this, &CZentravoDlg::On_FullScreenHideTimer);
    if (!m_pFullScreenMouseDetectTimer && (m_pFullScreenMouseDetectTimer = new (std::nothrow) QTimer()))
        connect(m_pFullScreenMouseDetectTimer, &QTimer::timeout, this, &CZentravoDlg::On_FullScreenMouseDetectTimer);
    return m_pStatusBarShowAnimation && m_pStatusBarHideAnimation && m_pCtrlBarShowAnimation
           && m_pCtrlBarHideAnimation && m_pFullScreenHideTimer && m_pFullScreenMouseDetectTimer;
}

// Made once, in full screen, the first time synchronised playback needs its bar there.
bool CZentravoDlg::EnsureSyncSlideAnimations()
{
    if (!m_pSyncPlayProgressFullScreenDlg)
        return false;
    if (!m_pSyncFullScreenShowAnimation)
        m_pSyncFullScreenShowAnimation = NewSlide(m_pSyncPlayProgressFullScreenDlg, false);
    if (!m_pSyncFullScreenHideAnimation)
        m_pSyncFullScreenHideAnimation = NewSlide(m_pSyncPlayProgressFullScreenDlg, true);
    UpdateSlideRects();
    return m_pSyncFullScreenShowAnimation && m_pSyncFullScreenHideAnimation;
}

// From the screen taken at the last entry and each bar's height now: a change of screen or of
// its resolution between two entries is followed.
bool CZentravoDlg::UpdateSlideRects()
{
    const QRect& rc = m_rcFullScreen;
    if (m_pStatusBarContainer) {
        const int h = m_pStatusBarContainer->height();
        SetSlide(m_pStatusBarShowAnimation, SlideRect(rc, h, true, false), SlideRect(rc, h, true, true));
        SetSlide(m_pStatusBarHideAnimation, SlideRect(rc, h, true, true), SlideRect(rc, h, true, false));
    }
    if (m_pCtrlBarContainer) {
        const int h = m_pCtrlBarContainer->height();
        SetSlide(m_pCtrlBarShowAnimation, SlideRect(rc, h, false, false), SlideRect(rc, h, false, true));
        SetSlide(m_pCtrlBarHideAnimation, SlideRect(rc, h, false, true), SlideRect(rc, h, false, false));
    }
    if (m_pSyncPlayProgressFullScreenDlg) {
        const int h = m_pSyncPlayProgressFullScreenDlg->height();
        SetSlide(m_pSyncFullScreenShowAnimation, SlideRect(rc, h, false, false), SlideRect(rc, h, false, true));
        SetSlide(m_pSyncFullScreenHideAnimation, SlideRect(rc, h, false, true), SlideRect(rc, h, false, false));
    }
    return true;
}

// The bars become hidden windows as wide as the screen; they stay hidden until the cursor
// reaches an edge.
bool CZentravoDlg::EnterFullScreen()
{
    m_pFullScreenScreen = ScreenOfWidget(m_pDlgShow);
    m_rcFullScreen = m_pFullScreenScreen->geometry();
    const int nWidth = m_rcFullScreen.width();
    for (QWidget* pBar : {m_pStatusBarContainer, m_pCtrlBarContainer}) {
        pBar->setWindowFlags(Qt::Window);
        PutOnScreen(pBar, m_pFullScreenScreen);
        pBar->resize(nWidth, pBar->height());
    }
    if (IsSyncPlay()) {
        ShowSyncPlayProgress(false);
        if (m_pSyncPlayProgressFullScreenDlg) {
            m_pSyncPlayProgressFullScreenDlg->setWindowFlags(Qt::Window);
            PutOnScreen(m_pSyncPlayProgressFullScreenDlg, m_pFullScreenScreen);
            m_pSyncPlayProgressFullScreenDlg->resize(nWidth, m_pSyncPlayProgressFullScreenDlg->height());
        }
    }
    UpdateSlideRects();
    m_bMouseOnFullScreenBar = false;
    m_pDlgShow->setWindowFlags(Qt::Window);
    PutOnScreen(m_pDlgShow, m_pFullScreenScreen);
    // The whole screen also where no window manager applies the full-screen state.
    m_pDlgShow->setGeometry(m_rcFullScreen);
    m_pDlgShow->showFullScreen();
    m_pDlgShow->update();
    if (m_pFullScreenMouseDetectTimer)
        m_pFullScreenMouseDetectTimer->start(c_nPollMs);
    return true;
}

// A slide still running would move a bar that is back in the layout.
bool CZentravoDlg::LeaveFullScreen()
{
    for (QTimer* pTimer : {m_pFullScreenHideTimer, m_pFullScreenMouseDetectTimer})
        if (pTimer)
            pTimer->stop();
    for (QPropertyAnimation* pSlide : {m_pStatusBarShowAnimation, m_pStatusBarHideAnimation, m_pCtrlBarShowAnimation,
                                       m_pCtrlBarHideAnimation, m_pSyncFullScreenShowAnimation, m_pSyncFullScreenHideAnimation})
        if (pSlide)
            pSlide->stop();
    m_pDlgShow->setWindowFlags(Qt::SubWindow);
    m_pDlgShow->showNormal();
    for (QWidget* pBar : {m_pStatusBarContainer, m_pCtrlBarContainer}) {
        pBar->setWindowFlags(Qt::SubWindow);
        pBar->setWindowOpacity(1.0);
        pBar->showNormal();
    }
    if (IsSyncPlay())
        ShowSyncPlayProgress(true);
    if (m_pSyncPlayProgressFullScreenDlg) {
        m_pSyncPlayProgressFullScreenDlg->setWindowFlags(Qt::SubWindow);
        m_pSyncPlayProgressFullScreenDlg->hide();
    }
    m_bMouseOnFullScreenBar = false;
    // The stay-on-top mode chosen in full screen was only kept.
    return SetTopMode(m_nTopMode);
}

// In: a frameless window at 80 % that shows up just off the screen and slides in. Out: the slide
// only; the bar hides when it is off the screen.
bool CZentravoDlg::SlideBar(QWidget* pBar, QPropertyAnimation* pIn, QPropertyAnimation* pOut, bool bShow)
{
    if (!pBar)
        return true;
    QPropertyAnimation* pStart = bShow ? pIn : pOut;
    QPropertyAnimation* pOther = bShow ? pOut : pIn;
    if (pOther)
        pOther->stop();
    if (!bShow) {
        if (pStart && pBar->isVisible())
            pStart->start(QAbstractAnimation::KeepWhenStopped);
        return true;
    }
    const Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (pBar->windowFlags() != flags)
        pBar->setWindowFlags(flags);
    PutOnScreen(pBar, m_pFullScreenScreen);
    pBar->setWindowOpacity(c_dBarOpacity);
    if (pStart)
        pStart->start(QAbstractAnimation::KeepWhenStopped);
    pBar->showNormal();
    pBar->raise();
    return true;
}

bool CZentravoDlg::ShowStatusBar(bool bShow)
{
    return SlideBar(m_pStatusBarContainer, m_pStatusBarShowAnimation, m_pStatusBarHideAnimation, bShow);
}

bool CZentravoDlg::ShowCtrlBar(bool bShow)
{
    return SlideBar(m_pCtrlBarContainer, m_pCtrlBarShowAnimation, m_pCtrlBarHideAnimation, bShow);
}

bool CZentravoDlg::ShowSyncPlayProgressFullScreenBar(bool bShow)
{
    return SlideBar(m_pSyncPlayProgressFullScreenDlg, m_pSyncFullScreenShowAnimation, m_pSyncFullScreenHideAnimation,
                    bShow);
}

// In synchronised playback its bar takes the control bar's place, once it can slide.
bool CZentravoDlg::SyncBarSlides(const QPropertyAnimation* pAnimation) const
{
    return IsSyncPlay() && m_pSyncPlayProgressFullScreenDlg && pAnimation;
}

QWidget* CZentravoDlg::FullScreenBottomPanel() const
{
    if (IsSyncPlay() && m_pSyncPlayProgressFullScreenDlg)
        return m_pSyncPlayProgressFullScreenDlg;
    return m_pCtrlBarContainer;
}

// Near an edge the bars slide in; seen over a bar, they stay (a pending slide-out is called off);
// once the cursor has left both edges, they slide out 1.5 s later.
bool CZentravoDlg::On_FullScreenMouseDetectTimer()
{
    if (!m_bFullScreen || !m_pStatusBarContainer || !m_pCtrlBarContainer)
        return true;
    QWidget* pBottom = FullScreenBottomPanel();
    const QRect& rc = m_rcFullScreen;
    const QRect rcTopStrip = SlideRect(rc, m_pStatusBarContainer->height(), true, true);
    const QRect rcBottomStrip = SlideRect(rc, pBottom->height(), false, true);
    const QPoint ptCursor = m_pFullScreenScreen ? QCursor::pos(m_pFullScreenScreen) : QCursor::pos();
    if (rcTopStrip.contains(ptCursor) || rcBottomStrip.contains(ptCursor)) {
        if (ShownUnder(m_pStatusBarContainer, ptCursor) || ShownUnder(pBottom, ptCursor)) {
            m_bMouseOnFullScreenBar = true;
            if (m_pFullScreenHideTimer)
                m_pFullScreenHideTimer->stop();
            return true;
        }
        ShowStatusBar(true);
        if (SyncBarSlides(m_pSyncFullScreenShowAnimation))
            ShowSyncPlayProgressFullScreenBar(true);
        else
            ShowCtrlBar(true);
    } else if (m_bMouseOnFullScreenBar && m_pFullScreenHideTimer) {
        m_pFullScreenHideTimer->stop();
        m_pFullScreenHideTimer->start(c_nHideDelayMs);
        m_bMouseOnFullScreenBar = false;
    }
    return true;
}

bool CZentravoDlg::On_FullScreenHideTimer()
{
    if (!m_pStatusBarHideAnimation || !m_pCtrlBarHideAnimation || !m_pFullScreenHideTimer)
        return false;
    ShowStatusBar(false);
    if (SyncBarSlides(m_pSyncFullScreenHideAnimation))
        ShowSyncPlayProgressFullScreenBar(false);
    else
        ShowCtrlBar(false);
    m_pFullScreenHideTimer->stop();
    return true;
}
