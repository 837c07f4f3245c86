// The window frame: title-bar dragging, minimise, maximise, close, language, stay on top, play mode
// and the pop-up menus of the title bar, the playlist column and the Open button.
#include "ZentravoDlg.h"

#include "DlgShow.h"
#include "LanguageParser.h"
#include "SkinButton.h"
#include "SyncPlayProgressDlg.h"
#include "SyncPlayProgressFullScreenDlg.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

namespace {

// The result is in screen coordinates, as QMenu::popup expects. nExtra leaves a gap under the
// button.
QPoint BelowButton(QWidget* pButton, int nExtra = 0)
{
    return pButton->mapToGlobal(QPoint(0, pButton->height() + nExtra));
}

}  // namespace

void CZentravoDlg::mousePressEvent(QMouseEvent* event)
{
    // A maximised window cannot be dragged, so the geometry saved for restoring stays valid.
    if (event->button() == Qt::LeftButton && !m_bMaximized && !m_bDragging && m_pTitleBarContainer) {
        const QRect rcTitle(m_pTitleBarContainer->mapToGlobal(QPoint(0, 0)), m_pTitleBarContainer->size());
        if (rcTitle.contains(event->globalPos())) {
            // The offset from the window's corner to the cursor stays fixed during the drag. A
            // press at (500, 120) on a window at (400, 100) gives (100, 20); a cursor moved to
            // (550, 170) then puts the window at (450, 150).
            m_ptDragOffset = event->globalPos() - normalGeometry().topLeft();
            m_bDragging = true;
        }
    }
    // Runs for every press, as the play-window menu depends on it; the handler itself picks out
    // right presses over the play area.
    On_DlgShowMousePressEvent(event);
}

void CZentravoDlg::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && !m_bMaximized && m_bDragging)
        move(event->globalPos() - m_ptDragOffset);
    On_DlgShowMouseMoveEvent(event);
}

void CZentravoDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bDragging) {
        m_bDragging = false;
        // A window let go with its top above the screen's zero line is set back to y = 1 with x
        // unchanged, which keeps the title bar within reach of the mouse.
        if (normalGeometry().top() < 0)
            move(normalGeometry().x(), 1);
    }
    setCursor(Qt::ArrowCursor);
    QDialog::mouseReleaseEvent(event);
}

void CZentravoDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pTitleBarContainer)
        return;
    const QRect rcTitle(m_pTitleBarContainer->mapToGlobal(QPoint(0, 0)), m_pTitleBarContainer->size());
    // On_ShowMaximized toggles, so a double click on the title bar restores a maximised window as
    // well.
    if (rcTitle.contains(event->globalPos()))
        On_ShowMaximized();
}

// The synchronised-playback dialog, once it exists, follows the window from here.
void CZentravoDlg::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    PlaceSyncPlayProgress();
}

void CZentravoDlg::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, as QDialog repositions its size grip in this handler.
    QDialog::resizeEvent(event);
    PlaceSyncPlayProgress();
}

bool CZentravoDlg::On_ShowMinimized()
{
    showMinimized();
    On_UpdateCtrlsState();
    return true;
}

// Maximising is done by setting the geometry, not through Qt's window state, so m_bMaximized is
// what tells the two apart. The size grip is off while maximised, as resizing by hand would no
// longer match that state.
bool CZentravoDlg::On_ShowMaximized()
{
    if (m_bMaximized) {
        setGeometry(m_rcNormalGeometry);
        m_bMaximized = false;
        setSizeGripEnabled(true);
    } else {
        // Must be saved before setGeometry below, or restoring would return to the maximised size.
        m_rcNormalGeometry = geometry();
        QRect rcArea = CWindowPlacement::AvailableArea(this);
        // The synchronised-playback progress hangs below the window: the area leaves it room.
        if (IsSyncPlay() && m_pSyncPlayProgressDlg)
            rcArea.setHeight(rcArea.height() - m_pSyncPlayProgressDlg->height());
        if (!rcArea.isEmpty())
            setGeometry(rcArea);
        m_bMaximized = true;
        setSizeGripEnabled(false);
    }
    On_UpdateCtrlsState();
    return true;
}

bool CZentravoDlg::On_Exit()
{
    close();
    return true;
}

bool CZentravoDlg::On_ChangeLanguageCN_EN()
{
    // A reference into the configuration, so the choice is stored there before ReTranslateAll
    // runs. A language other than these two is left unchanged.
    int& nLanguage = m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage;
    if (nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED)
        nLanguage = LANGUAGE_TYPE_ENGLISH;
    else if (nLanguage == LANGUAGE_TYPE_ENGLISH)
        nLanguage = LANGUAGE_TYPE_CHINESE_SIMPLIFIED;
    ReTranslateAll();
    return true;
}

bool CZentravoDlg::On_SwitchLanguage(QAction* pAction)
{
    int& nLanguage = m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage;
    if (pAction == m_pActionLangChinese) {
        // Picking the language already in use ends here and saves retranslating every text.
        if (nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED)
            return true;
        nLanguage = LANGUAGE_TYPE_CHINESE_SIMPLIFIED;
    } else if (pAction == m_pActionLangEnglish) {
        if (nLanguage == LANGUAGE_TYPE_ENGLISH)
            return true;
        nLanguage = LANGUAGE_TYPE_ENGLISH;
    }
    ReTranslateAll();
    return true;
}

bool CZentravoDlg::On_ShowMainMenu()
{
    if (!m_pBtnMainMenu || !m_pMenuMain)
        return false;
    // Set at each opening, because synchronised playback may have started or ended since the last
    // one.
    m_pMenuOpen->setEnabled(!IsSyncPlay());
    // The mark is set from the configuration at each opening, since On_ChangeLanguageCN_EN changes
    // the language without touching these actions.
    const bool bChinese = m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED;
    (bChinese ? m_pActionLangChinese : m_pActionLangEnglish)->setChecked(true);
    m_pMenuMain->popup(BelowButton(m_pBtnMainMenu));
    return true;
}

bool CZentravoDlg::On_ShowOpenMenu_OpenBtn()
{
    if (!m_pBtnOpenFiles)
        return false;
    return On_PopOpenMenu(BelowButton(m_pBtnOpenFiles, 1));
}

// A disabled menu still pops up, showing why nothing can be opened now.
bool CZentravoDlg::On_PopOpenMenu(QPoint pt)
{
    if (!m_pMenuOpen)
        return false;
    m_pMenuOpen->setEnabled(!IsSyncPlay());
    m_pMenuOpen->popup(pt);
    return true;
}

// Cycles always, while playing, never and back to always. Another value is passed on unchanged.
bool CZentravoDlg::On_TopDisplay()
{
    int nMode = m_nTopMode;
    if (nMode == TOP_MODE_ALWAYS)
        nMode = TOP_MODE_PLAYING;
    else if (nMode == TOP_MODE_PLAYING)
        nMode = TOP_MODE_NEVER;
    else if (nMode == TOP_MODE_NEVER)
        nMode = TOP_MODE_ALWAYS;
    return SetTopMode(nMode);
}

bool CZentravoDlg::On_SwitchTopMode(QAction* pAction)
{
    if (pAction == m_pActionAlwaysTop)
        SetTopMode(TOP_MODE_ALWAYS);
    else if (pAction == m_pActionNeverTop)
        SetTopMode(TOP_MODE_NEVER);
    else if (pAction == m_pActionPlayTop)
        SetTopMode(TOP_MODE_PLAYING);
    return true;
}

// Only stores the mode. The marks follow when a menu opens, here through On_ShowPlayModeMenu or in
// the play-window menu through its computed look.
bool CZentravoDlg::On_SwitchPlayMode(QAction* pAction)
{
    if (pAction == m_pActionSinglePlay)
        m_nPlayMode = PLAY_MODE_SINGLE_PLAY;
    else if (pAction == m_pActionListPlay)
        m_nPlayMode = PLAY_MODE_LIST_PLAY;
    else if (pAction == m_pActionSingleRepeat)
        m_nPlayMode = PLAY_MODE_SINGLE_REPEAT;
    else if (pAction == m_pActionListRepeat)
        m_nPlayMode = PLAY_MODE_LIST_REPEAT;
    return true;
}

bool CZentravoDlg::On_ShowPlayModeMenu()
{
    if (!m_pBtnPlayMode || !m_pMenuPlayMode)
        return false;
    // Single play is the mark for any mode not matched below.
    QAction* pChecked = m_pActionSinglePlay;
    if (m_nPlayMode == PLAY_MODE_LIST_PLAY)
        pChecked = m_pActionListPlay;
    else if (m_nPlayMode == PLAY_MODE_SINGLE_REPEAT)
        pChecked = m_pActionSingleRepeat;
    else if (m_nPlayMode == PLAY_MODE_LIST_REPEAT)
        pChecked = m_pActionListRepeat;
    pChecked->setChecked(true);
    m_pMenuPlayMode->setEnabled(!IsSyncPlay());
    m_pMenuPlayMode->popup(BelowButton(m_pBtnPlayMode));
    return true;
}

bool CZentravoDlg::On_ShowHidePlaylist()
{
    if (!m_pPlaylistCtrlContainer)
        return false;
    // The container decides, not the old flag. isVisibleTo ignores whether the window itself is
    // shown, so the toggle is also right while it is hidden.
    m_bShowPlaylist = !m_pPlaylistCtrlContainer->isVisibleTo(this);
    m_pPlaylistCtrlContainer->setVisible(m_bShowPlaylist);
    On_UpdateCtrlsState();
    return true;
}

bool CZentravoDlg::On_TopLevelChanged()
{
    if (!m_pStatusBarContainer || !m_pCtrlBarContainer)
        return false;
    if (!m_bFullScreen)
        return true;
    // The last one raised ends up on top: the progress dialog over the control bar, and that over
    // the status bar.
    m_pStatusBarContainer->raise();
    m_pCtrlBarContainer->raise();
    if (m_pSyncPlayProgressFullScreenDlg)
        m_pSyncPlayProgressFullScreenDlg->raise();
    return true;
}

// A right press inside the visible play area, from the area itself or from the window, pops up
// the play-window menu; any other press is left alone.
bool CZentravoDlg::On_DlgShowMousePressEvent(QMouseEvent* pEvent)
{
    if (!pEvent || pEvent->button() != Qt::RightButton || !m_pDlgShow || !m_pDlgShow->isVisible())
        return true;
    // Screen coordinates are needed because the event may come from two different widgets, whose
    // local positions do not compare.
    const QRect rcArea(m_pDlgShow->mapToGlobal(QPoint(0, 0)), m_pDlgShow->size());
    if (rcArea.contains(pEvent->globalPos()))
        ShowPlayWndMenu();
    return true;
}

// Every window mouse move is passed on to here, but none is acted on.
bool CZentravoDlg::On_DlgShowMouseMoveEvent(QMouseEvent* /*pEvent*/)
{
    return true;
}
