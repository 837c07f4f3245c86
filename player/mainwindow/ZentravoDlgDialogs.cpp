// The dialogs the main window opens over the selected window and for itself: colour, watermark,
// file information, about and the settings, with the settings taken back from their dialog.
#include "ZentravoDlg.h"

#include "AboutDlg.h"
#include "ColorAdjustDlg.h"
#include "DlgShow.h"
#include "FileInfoDlg.h"
#include "PlayerSetDlg.h"
#include "WatermarkDlg.h"

#include <new>

namespace {

bool IsActiveState(int nState)
{
    return nState == PLAY_STATE_PLAYING || nState == PLAY_STATE_PAUSED;
}

// The selected window's watermark record into the dialog.
void ShowSelWndWatermark(CDlgShow* pDlgShow, CWatermarkDlg* pDlg)
{
    WatermarkInfo stInfo;
    if (pDlgShow && pDlgShow->GetWatermarkInfo(&stInfo))
        pDlg->ShowWatermarkInfo(&stInfo);
}

}  // namespace

bool CZentravoDlg::On_ShowColorAdjustDlg()
{
    if (!m_pDlgShow || !IsActiveState(m_pDlgShow->GetPlayState()))
        return false;
    ColorAdjustDlg dlg(this);
    dlg.Init();
    // Connected before the sliders are set, so what they emit while being set is applied too.
    connect(&dlg, &ColorAdjustDlg::Sig_AdjustColor, this, &CZentravoDlg::On_AdjustSelWndColor);
    dlg.SetColorValues(m_nBrightness, m_nContrast, m_nSaturation, m_nHue);
    dlg.resize(410, 260);
    dlg.exec();
    return true;
}

// Every window that is not stopped takes the values; the members keep them for later openings
// (they are not saved).
bool CZentravoDlg::On_AdjustSelWndColor(int nBrightness, int nContrast, int nSaturation, int nHue)
{
    if (!m_pDlgShow || !IsActiveState(m_pDlgShow->GetPlayState()))
        return false;
    m_pDlgShow->SetColor(nBrightness, nContrast, nSaturation, nHue);
    m_nBrightness = nBrightness;
    m_nContrast = nContrast;
    m_nSaturation = nSaturation;
    m_nHue = nHue;
    return true;
}

// One non-modal dialog, kept; each call puts its bottom-left corner on the play area's.
bool CZentravoDlg::On_ShowWatermarkDlg()
{
    if (!m_pWatermarkDlg) {
        m_pWatermarkDlg = new (std::nothrow) CWatermarkDlg(this);
        if (!m_pWatermarkDlg)
            return false;
        m_pWatermarkDlg->Init();
        m_pWatermarkDlg->resize(320, 260);
        connect(m_pWatermarkDlg, &CWatermarkDlg::Sig_WatermarkTimer, this, &CZentravoDlg::On_WatermarkTimer);
    }
    if (m_pDlgShow) {
        const QPoint ptBottomLeft = m_pDlgShow->mapToGlobal(QPoint(0, m_pDlgShow->height()));
        m_pWatermarkDlg->move(ptBottomLeft.x(), ptBottomLeft.y() - m_pWatermarkDlg->height());
    }
    m_pWatermarkDlg->show();
    // The record shows at once rather than a second later, whatever the timer's answer does.
    ShowSelWndWatermark(m_pDlgShow, m_pWatermarkDlg);
    On_WatermarkTimer();
    return true;
}

bool CZentravoDlg::On_ShowAboutDlg()
{
    AboutDlg dlg(this);
    dlg.Init();
    dlg.resize(350, 200);
    dlg.exec();
    return true;
}

bool CZentravoDlg::On_ShowFileInfoDlg()
{
    if (!m_pDlgShow)
        return false;
    const int nPlayState = m_pDlgShow->GetPlayState();
    if (nPlayState == PLAY_STATE_CLOSED || nPlayState == PLAY_STATE_STOPPED)
        return false;
    if (!IsActiveState(m_pDlgShow->GetPlayStateByWndIndex(m_pDlgShow->GetSelWndIndex())))
        return true;
    CFileInfoDlg dlg(this);
    dlg.Init();
    dlg.resize(400, 320);
    PlayWndFileInfo stInfo;
    m_pDlgShow->GetFileInfo(&stInfo);
    // The thumbnail is the playlist's picture of the file (CPlaylist::GetThumbnailByFilePath, a
    // copy deleted after exec); until the window holds the playlist there is none.
    dlg.ShowFileInfo(&stInfo, m_pDlgShow->GetFileTime(), nullptr);
    dlg.exec();
    return true;
}

// One dialog, kept until UnInit; it hands its values back only through ApplyPlayerSetting.
bool CZentravoDlg::On_ShowPlaySettingDlg()
{
    if (!m_pPlayerSetDlg) {
        m_pPlayerSetDlg = new (std::nothrow) CPlayerSetDlg(this);
        if (!m_pPlayerSetDlg)
            return false;
        connect(m_pPlayerSetDlg, &CPlayerSetDlg::ApplyPlayerSetting, this, &CZentravoDlg::On_ApplyPlayerSetting);
        m_pPlayerSetDlg->resize(560, 470);
        m_pPlayerSetDlg->Init();
    }
    if (m_pPlayerSetDlg->isVisible())
        return true;
    const PlayerSetDlgCfg stCfg = CPlayerSetDlg::FromPlayerCfg(m_stPlayerConfig.stPlayerCfg, m_nTopMode);
    m_pPlayerSetDlg->SetPlayerSetting(&stCfg);
    m_pPlayerSetDlg->exec();
    return true;
}

// The new hot keys act on the next key press; the file is written at shutdown.
bool CZentravoDlg::On_ApplyPlayerSetting()
{
    if (!m_pPlayerSetDlg)
        return false;
    PlayerSetDlgCfg stCfg;
    m_pPlayerSetDlg->GetPlayerSetting(&stCfg);
    CPlayerSetDlg::ToPlayerCfg(stCfg, &m_stPlayerConfig.stPlayerCfg);
    SetTopMode(stCfg.nTopMode);
    On_UpdateCtrlsState();
    return true;
}
