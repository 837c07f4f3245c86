// The locate commands: a position in the selected window by seconds, by frame number or by
// recorded date and time, each asked for in its own modal dialog.
#include "ZentravoDlg.h"

#include "DlgShow.h"
#include "LanguageParser.h"
#include "LocateDlg.h"
#include "LocateGlobalTimeDlg.h"
#include "MessageBox.h"
#include "PlayHelper.h"

namespace {

void ShowInformation(QWidget* pParent, const char* pszKey, const char* pszFallback)
{
    QString strTitle, strText;
    CLanguageParser::FindString("IDS_Global_Information", strTitle, QStringLiteral("Information"));
    CLanguageParser::FindString(pszKey, strText, QLatin1String(pszFallback));
    CustomMessageBox::MsgBox(pParent, strTitle, strText, MSGBOX_TYPE_OK);
}

bool IsActiveState(int nState)
{
    return nState == PLAY_STATE_PLAYING || nState == PLAY_STATE_PAUSED;
}

// Whether a locate dialog may open for the selected window: a network stream cannot be located
// (said to the user), and nothing is located while the area neither plays nor pauses.
bool CanLocate(QWidget* pParent, CDlgShow* pDlgShow)
{
    if (!pDlgShow)
        return false;
    const int nSel = pDlgShow->GetSelWndIndex();
    if (IsActiveState(pDlgShow->GetPlayStateByWndIndex(nSel)) && pDlgShow->GetMediaTypeByWndIndex(nSel) == MEDIA_TYPE_URL) {
        ShowInformation(pParent, "IDS_MainWnd_UnSupportInOpenNetStream",
                        "The operation is not supported in open net stream.");
        return false;
    }
    return IsActiveState(pDlgShow->GetPlayState());
}

// The first and last recorded time of the selected window's file, read from its header. Once the
// window holds the playlist, its cached range (CPlaylist::GetFileTimeRange, which also queues a
// file not yet analysed) takes this place.
bool SelFileTimeRange(CDlgShow* pDlgShow, FILE_INFO_SYNC* pRange)
{
    const QString strPath = pDlgShow->GetFilePath();
    return !strPath.isEmpty() && CPlayHelper::GetTimeInfo(strPath, pRange);
}

}  // namespace

// The locate dialog by time or by frame, limited to the selected file's range.
bool CZentravoDlg::ShowLocateDlg(int nMode)
{
    if (!CanLocate(this, m_pDlgShow))
        return false;
    CLocateDlg dlg(this);
    dlg.Init();
    dlg.resize(400, 130);
    connect(&dlg, &CLocateDlg::Sig_PlayLocate, this, &CZentravoDlg::On_PlayLocate);
    const int nRange = nMode == LOCATE_MODE_TIME_STAMP ? int(m_pDlgShow->GetFileTime())
                                                       : int(m_pDlgShow->GetFileTotalFrames());
    dlg.SetLocateMode(nMode, nRange);
    dlg.exec();
    return true;
}

bool CZentravoDlg::On_ShowTimeStampLocateDlg()
{
    return ShowLocateDlg(LOCATE_MODE_TIME_STAMP);
}

bool CZentravoDlg::On_ShowFrameLocateDlg()
{
    return ShowLocateDlg(LOCATE_MODE_FRAME_INDEX);
}

bool CZentravoDlg::On_ShowGlobalTimeLocateDlg()
{
    if (!CanLocate(this, m_pDlgShow))
        return false;
    FILE_INFO_SYNC stRange{};
    if (!SelFileTimeRange(m_pDlgShow, &stRange)) {
        ShowInformation(this, "IDS_MainWnd_FileRefNotDone", "Generate file index,please wait...");
        return false;
    }
    LocateGlobalTimeDlg dlg(this);
    dlg.Init();
    dlg.resize(440, 160);
    // Direct: the time the dialog sends lives on its own stack.
    connect(&dlg, &LocateGlobalTimeDlg::Sig_PlayLocateByGlobalTime, this, &CZentravoDlg::On_PlayLocateByGlobalTime,
            Qt::DirectConnection);
    dlg.SetTimeRange(&stRange.stStartTime, &stRange.stEndTime);
    dlg.exec();
    return true;
}

namespace {

// A stopped area plays again before it is located, with the window's sound setting.
void PlayIfIdle(CDlgShow* pDlgShow, bool bMute, int nVolume)
{
    if (IsActiveState(pDlgShow->GetPlayState()))
        return;
    pDlgShow->PlayOrPause();
    pDlgShow->SetVolume(pDlgShow->GetSelWndIndex(), !bMute, bMute ? 0 : nVolume, false);
}

}  // namespace

bool CZentravoDlg::On_PlayLocate(int nMode, int nPos)
{
    if (!m_pDlgShow)
        return false;
    PlayIfIdle(m_pDlgShow, m_bMute, m_nVolume);
    if (nMode == LOCATE_MODE_TIME_STAMP)
        return m_pDlgShow->SetTimePos(nPos);
    if (nMode == LOCATE_MODE_FRAME_INDEX)
        return m_pDlgShow->SetFramePos(nPos);
    return false;
}

// The time's place in the file's recorded range, as a fraction of its pictures. The range's end
// counts to its last millisecond, so the whole last second is inside.
bool CZentravoDlg::On_PlayLocateByGlobalTime(MOVIXA_SYSTEM_TIME* pstGlobalTime)
{
    if (!pstGlobalTime || !m_pDlgShow)
        return false;
    const unsigned int nTotalFrames = m_pDlgShow->GetFileTotalFrames();
    if (nTotalFrames == 0)
        return false;
    PlayIfIdle(m_pDlgShow, m_bMute, m_nVolume);
    FILE_INFO_SYNC stRange{};
    if (!SelFileTimeRange(m_pDlgShow, &stRange))
        return false;
    stRange.stStartTime.dwMillisecond = 0;
    stRange.stEndTime.dwMillisecond = 999;
    double dFraction = 0.0;
    if (!CPlayHelper::GetPrecentByGlobalTime(pstGlobalTime, dFraction, &stRange.stStartTime, &stRange.stEndTime))
        return false;
    m_pDlgShow->SetFramePos(int((nTotalFrames - 1) * dFraction));
    return true;
}
