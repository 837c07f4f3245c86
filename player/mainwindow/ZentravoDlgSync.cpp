// The synchronised-playback dialogs of the main window: made on first use, filled when
// synchronised playback starts, cleared and hidden when it stops, and kept under the window.
#include "ZentravoDlg.h"

#include "DlgShow.h"
#include "SyncPlayProgressDlg.h"
#include "SyncPlayProgressFullScreenDlg.h"

#include <cmath>
#include <new>
#include <vector>

bool CZentravoDlg::EnsureSyncPlayDlgs()
{
    if (m_pSyncPlayProgressDlg && m_pSyncPlayProgressFullScreenDlg)
        return true;
    if (!m_pSyncPlayProgressDlg) {
        m_pSyncPlayProgressDlg = new (std::nothrow) SyncPlayProgressDlg(this);
        if (!m_pSyncPlayProgressDlg)
            return false;
        m_pSyncPlayProgressDlg->hide();
        m_pSyncPlayProgressDlg->SetMainDlg(this);
        m_pSyncPlayProgressDlg->Init();
        connect(m_pSyncPlayProgressDlg, &SyncPlayProgressDlg::Sig_SyncPlayLocate, this, &CZentravoDlg::On_SyncPlayLocate);
    }
    m_pSyncPlayProgressFullScreenDlg = new (std::nothrow) SyncPlayProgressFullScreenDlg(this);
    if (!m_pSyncPlayProgressFullScreenDlg)
        return false;
    SyncPlayProgressFullScreenDlg* pFull = m_pSyncPlayProgressFullScreenDlg;
    pFull->hide();
    pFull->SetMainDlg(this);
    pFull->Init();
    connect(pFull, &SyncPlayProgressFullScreenDlg::Sig_CancelSyncPlay, this, &CZentravoDlg::On_SyncPlay);
    connect(pFull, &SyncPlayProgressFullScreenDlg::Sig_PlayOrPause, this, &CZentravoDlg::On_PlayOrPause);
    return true;
}

// Outside full screen the dialog under the window is shown; in full screen nothing is shown here,
// the bar slides in with the cursor, and its slides are made the first time.
bool CZentravoDlg::ShowSyncPlayProgress(bool bShow)
{
    if (!m_pCtrlBarContainer || !EnsureSyncPlayDlgs())
        return false;
    if (m_bFullScreen)
        EnsureSyncSlideAnimations();
    if (!bShow) {
        m_pSyncPlayProgressDlg->hide();
        m_pSyncPlayProgressFullScreenDlg->hide();
        return true;
    }
    if (m_bFullScreen)
        return true;
    m_pSyncPlayProgressFullScreenDlg->hide();
    m_pSyncPlayProgressDlg->show();
    PlaceSyncPlayProgress();
    return true;
}

// Both dialogs take the group's files and its span, also the one not shown.
bool CZentravoDlg::FillSyncPlayDlgs()
{
    if (!m_pDlgShow || !m_pSyncPlayProgressDlg || !m_pSyncPlayProgressFullScreenDlg)
        return false;
    std::vector<SyncPlayItem> vecItems;
    FILE_INFO_SYNC stBegin = {};
    FILE_INFO_SYNC stEnd = {};
    if (!m_pDlgShow->GetSyncPlayInfo(vecItems, &stBegin, &stEnd))
        return false;
    m_pSyncPlayProgressDlg->SetSyncPlayInfo(vecItems, &stBegin, &stEnd);
    m_pSyncPlayProgressFullScreenDlg->SetSyncPlayInfo(vecItems, &stBegin, &stEnd);
    return true;
}

// The progress dialog spans the window's width right under its bottom edge.
bool CZentravoDlg::PlaceSyncPlayProgress()
{
    if (!m_pSyncPlayProgressDlg || m_bFullScreen || !IsSyncPlay())
        return false;
    m_pSyncPlayProgressDlg->resize(width(), SyncPlayProgressDlg::DIALOG_HEIGHT);
    m_pSyncPlayProgressDlg->move(mapToGlobal(QPoint(0, height())));
    return true;
}

bool CZentravoDlg::UpdateSyncPlayTime()
{
    if (!m_pDlgShow || !IsSyncPlay())
        return false;
    double dFraction = 0.0;
    MOVIXA_SYSTEM_TIME stTime = {};
    if (!m_pDlgShow->GetSyncPlayPrecent(&dFraction, &stTime))
        return false;
    if (m_pSyncPlayProgressDlg && m_pSyncPlayProgressDlg->isVisible())
        m_pSyncPlayProgressDlg->SetPlayTime(&stTime);
    if (m_pSyncPlayProgressFullScreenDlg && m_pSyncPlayProgressFullScreenDlg->isVisible())
        m_pSyncPlayProgressFullScreenDlg->SetPlayTime(&stTime);
    return true;
}

// The rows show which window is selected.
bool CZentravoDlg::UpdateSyncPlayRulers()
{
    if (m_pSyncPlayProgressDlg && m_pSyncPlayProgressDlg->isVisible())
        m_pSyncPlayProgressDlg->UpdateRuler();
    if (m_pSyncPlayProgressFullScreenDlg && m_pSyncPlayProgressFullScreenDlg->isVisible())
        m_pSyncPlayProgressFullScreenDlg->UpdateRuler();
    return true;
}

void CZentravoDlg::ReTranslateSyncPlayDlgs()
{
    if (m_pSyncPlayProgressDlg)
        m_pSyncPlayProgressDlg->ReTranslate();
    if (m_pSyncPlayProgressFullScreenDlg)
        m_pSyncPlayProgressFullScreenDlg->ReTranslate();
}

bool CZentravoDlg::ClearSyncPlayDlgs()
{
    if (m_pSyncPlayProgressDlg)
        m_pSyncPlayProgressDlg->ClearSyncPlayInfo();
    if (m_pSyncPlayProgressFullScreenDlg)
        m_pSyncPlayProgressFullScreenDlg->ClearSyncPlayInfo();
    return true;
}

// A fraction outside 0..1, NaN included, never reaches a seek.
bool CZentravoDlg::On_SyncPlayLocate(double dFraction, MOVIXA_SYSTEM_TIME /*stTime*/)
{
    if (!(dFraction >= 0.0 && dFraction <= 1.0) || !m_pDlgShow)
        return false;
    return m_pDlgShow->SetSyncPlayPrecent(dFraction);
}
