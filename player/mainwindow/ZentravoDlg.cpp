#include "ZentravoDlg.h"

#include "CustomPlayerSlider.h"
#include "CustomSlider.h"
#include "LanguageParser.h"
#include "PlayHelper.h"
#include "PlayListSearchBar.h"
#include "PlayerSetDlg.h"
#include "SliderTips.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>

#include <new>

namespace {

// Stops and deletes what exists; a null pointer is left alone.
template <class T>
void StopAndDelete(T*& pObject)
{
    if (!pObject)
        return;
    pObject->stop();
    delete pObject;
    pObject = nullptr;
}

}  // namespace

CZentravoDlg::CZentravoDlg(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
}

CZentravoDlg::~CZentravoDlg() = default;

bool CZentravoDlg::Init()
{
    LoadConfig();
    SetupUI(this);
    SetupPlaylist();
    if (m_pPlayProgressSlider) {
        m_pPlayProgressSlider->Init();
        m_pPlayProgressSlider->setFocusPolicy(Qt::NoFocus);
        m_pPlayProgressSlider->SetMinimum(0);
        m_pPlayProgressSlider->SetMaximum(0xFFFF);
    }
    if (!m_pSliderTips) {
        m_pSliderTips = new (std::nothrow) SliderTips(this);
        if (!m_pSliderTips)
            return false;
    }
    m_pSliderTips->Init();
    if (m_pPlayListSearchBar) {
        m_pPlayListSearchBar->Init();
        m_pPlayListSearchBar->hide();
    }
    if (m_pSliderSound) {
        m_pSliderSound->setValue(m_nVolume);
        ApplyVolumeTip();
    }
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    setMinimumSize(914, 565);
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    if (pScreen && pScreen->geometry().width() >= 1920 && pScreen->geometry().height() >= 1080)
        resize(1160, 660);
    setAcceptDrops(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setSizeGripEnabled(true);
    InitMenus();
    InitBkgs();
    ConnectSignals();
    ReTranslateAll();
    On_UpdateCtrlsState();
    return true;
}

// The saved entries go back into the playlist widget.
bool CZentravoDlg::RestorePlaylist()
{
    return CPlaylistCommands::RestoreEntries(m_pPlaylist, m_stPlayerConfig.vecPlaylistFiles);
}

bool CZentravoDlg::UnInit()
{
    // The saved list is rebuilt from the playlist and the play area's windows; without both the
    // list read at start-up is written back unchanged.
    SavePlaylistEntries();
    SaveConfig();
    // The play area and the bars go back into the window before it goes.
    if (m_bFullScreen)
        On_FullScreen();
    ClearSyncPlayDlgs();
    if (m_pPlayerTimer) {
        m_pPlayerTimer->stop();
        delete m_pPlayerTimer;
        m_pPlayerTimer = nullptr;
    }
    if (m_pPlayerSetDlg) {
        m_pPlayerSetDlg->UnInit();
        delete m_pPlayerSetDlg;
        m_pPlayerSetDlg = nullptr;
    }
    StopAndDelete(m_pStatusBarShowAnimation);
    StopAndDelete(m_pStatusBarHideAnimation);
    StopAndDelete(m_pCtrlBarShowAnimation);
    StopAndDelete(m_pCtrlBarHideAnimation);
    StopAndDelete(m_pSyncFullScreenShowAnimation);
    StopAndDelete(m_pSyncFullScreenHideAnimation);
    StopAndDelete(m_pFullScreenHideTimer);
    StopAndDelete(m_pFullScreenMouseDetectTimer);
    CLanguageParser::DeleteInstance();
    return true;
}

bool CZentravoDlg::SetDefaultConfig()
{
    return m_cfgHelper.SetDefaultConfig(&m_stPlayerConfig);
}

// Without a readable PlayerConfig.xml the defaults stand, with the language from GlobalConfig.xml
// or else from the system.
bool CZentravoDlg::LoadConfig()
{
    m_cfgHelper.LoadConfig(&m_stPlayerConfig);
    return true;
}

// GlobalConfig.xml (for the tools' language) and PlayerConfig.xml; the answer is the latter's.
bool CZentravoDlg::SaveConfig()
{
    return m_cfgHelper.SaveConfig(&m_stPlayerConfig);
}

// The flags change only when the hint must change (a change hides and re-shows the window). In
// full screen the mode is only kept: a window shown, raised or kept on top there would cover the
// full-screen play area; leaving full screen applies it.
bool CZentravoDlg::SetTopMode(int nTopMode)
{
    if (m_bFullScreen) {
        if (nTopMode >= TOP_MODE_NEVER && nTopMode <= TOP_MODE_ALWAYS)
            m_nTopMode = nTopMode;
        On_UpdateCtrlsState();
        return true;
    }
    bool bOnTop = false;
    switch (nTopMode) {
    case TOP_MODE_NEVER:
        bOnTop = false;
        break;
    case TOP_MODE_ALWAYS:
        bOnTop = true;
        break;
    case TOP_MODE_PLAYING: {
        CCtrlStateInput in;
        if (!GatherCtrlStateInput(in))
            return false;
        bOnTop = in.ActiveCount() > 0;
        break;
    }
    default:
        bOnTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        break;
    }
    if (nTopMode >= TOP_MODE_NEVER && nTopMode <= TOP_MODE_ALWAYS)
        m_nTopMode = nTopMode;
    const bool bWasVisible = isVisible();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != bOnTop) {
        setWindowFlags(bOnTop ? windowFlags() | Qt::WindowStaysOnTopHint
                              : windowFlags() & ~Qt::WindowStaysOnTopHint);
        if (bWasVisible)
            setVisible(true);
    }
    if (isVisible()) {
        raise();
        activateWindow();
    }
    On_UpdateCtrlsState();
    return true;
}

int CZentravoDlg::GetSelWndIndex() const
{
    CCtrlStateInput in;
    return GatherCtrlStateInput(in) ? in.nSelWndIndex : 0;
}

int CZentravoDlg::GetPlayState() const
{
    CCtrlStateInput in;
    return GatherCtrlStateInput(in) ? in.nPlayState : PLAY_STATE_CLOSED;
}

bool CZentravoDlg::IsSyncPlay() const
{
    CCtrlStateInput in;
    return GatherCtrlStateInput(in) && in.bSyncPlay;
}

// The play area asks for the volume-up key's name for its tip; the hot-key texts come with the
// keyboard handling.
void CZentravoDlg::timerEvent(QTimerEvent* event)
{
    if (m_nTipsTimerId != 0 && event->timerId() == m_nTipsTimerId)
        HideSliderTimeTip();
}
