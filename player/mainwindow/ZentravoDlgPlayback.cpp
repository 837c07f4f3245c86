// The playback commands over the play area, what follows the end of a file, and the player timer
// that keeps the times, the frame counter, the name and the progress slider in step.
#include "ZentravoDlg.h"

#include "AddressText.h"
#include "CustomPlayerSlider.h"
#include "DlgShow.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "PlayHelper.h"
#include "Playlist.h"
#include "TextLabel.h"
#include "WatermarkDlg.h"
#include "SkinButton.h"

#include <QDebug>
#include <QFontMetrics>

namespace {

// Button commands pass a guard, act on the play area and then refresh the controls where their
// state may have changed. When a file ends, the play mode decides whether its window stops,
// replays or goes on to the next playlist entry through OpenFileInWnd. The timer reads the play
// area, turns the raw numbers into display values with TimerValues, and writes them to the labels,
// slider and playlist. Sound follows one rule built from the selected window, m_bMute and
// m_nVolume. The helpers RefuseOnNetStream, ActiveWndCount and ResetProgressUnlessShown use
// m_pDlgShow unchecked, so callers test it first.
QString LangText(const char* pszKey, const char* pszFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, QString::fromUtf8(pszFallback));
    return strText;
}

// The loops below visit all these indexes, whatever number of windows is on screen.
const int c_nWndCount = 16;
// In pixels, measured with the label's own font.
const int c_nMaxNameWidth = 300;

// A paused file counts as active because it still holds its window; a stopped or closed one does
// not.
bool IsActiveState(int nState)
{
    return nState == PLAY_STATE_PLAYING || nState == PLAY_STATE_PAUSED;
}

// 3725 seconds give 01:02:05. Two digits are a minimum, so 360000 seconds give 100:00:00 and the
// hours do not wrap.
QString ClockText(unsigned int nSeconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(nSeconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(nSeconds % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(nSeconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The result is false in every case, which lets a command show its reason and refuse in a single
// return.
bool CZentravoDlg::InfoBox(const char* pszKey, const char* pszDefault)
{
    CustomMessageBox::MsgBox(this, LangText("IDS_Global_Information", "Information"),
                             LangText(pszKey, pszDefault), MSGBOX_TYPE_OK);
    return false;
}

// A live stream has no frames to step over, no end and no speed.
bool CZentravoDlg::RefuseOnNetStream()
{
    // True means refused, with the message already shown. A stream that is neither playing nor
    // paused is let through here, and PassCommandGuard then judges its state.
    const int nSel = m_pDlgShow->GetSelWndIndex();
    if (IsActiveState(m_pDlgShow->GetPlayStateByWndIndex(nSel))
        && m_pDlgShow->GetMediaTypeByWndIndex(nSel) == MEDIA_TYPE_URL) {
        InfoBox("IDS_MainWnd_UnSupportInOpenNetStream", "The operation is not supported in open net stream.");
        return true;
    }
    return false;
}

// The steps, jumps and speeds need an open file; a pane only opened (not started) is taken.
bool CZentravoDlg::PassCommandGuard()
{
    if (!m_pDlgShow || RefuseOnNetStream())
        return false;
    const int nState = m_pDlgShow->GetPlayState();
    return nState != PLAY_STATE_CLOSED && nState != PLAY_STATE_STOPPED;
}

int CZentravoDlg::ActiveWndCount(bool* pbNetStream) const
{
    int nCount = 0;
    // Cleared before the loop so the answer is valid with no active window too. Callers that need
    // just the count pass null.
    if (pbNetStream)
        *pbNetStream = false;
    for (int i = 0; i < c_nWndCount; ++i) {
        if (!IsActiveState(m_pDlgShow->GetPlayStateByWndIndex(i)))
            continue;
        ++nCount;
        if (pbNetStream && m_pDlgShow->GetMediaTypeByWndIndex(i) == MEDIA_TYPE_URL)
            *pbNetStream = true;
    }
    return nCount;
}

bool CZentravoDlg::On_GoToBegin()
{
    if (!PassCommandGuard())
        return false;
    m_pDlgShow->GoToStart();
    return true;
}

bool CZentravoDlg::On_GoToEnd()
{
    if (!PassCommandGuard())
        return false;
    m_pDlgShow->GoToEnd();
    return true;
}

bool CZentravoDlg::On_FrameForward()
{
    return PassCommandGuard() && m_pDlgShow->FrameForward();
}

bool CZentravoDlg::On_FrameBackward()
{
    if (!PassCommandGuard())
        return false;
    // Stepping back relies on the frame index, which may still be in the making after a file is
    // opened, so the user is asked to wait.
    if (!m_pDlgShow->IsFileRefCreated())
        return InfoBox("IDS_MainWnd_FileRefNotDone", "Generate file index,please wait...");
    return m_pDlgShow->FrameBackward();
}

bool CZentravoDlg::On_Fast()
{
    return PassCommandGuard() && m_pDlgShow->Fast();
}

bool CZentravoDlg::On_Slow()
{
    return PassCommandGuard() && m_pDlgShow->Slow();
}

bool CZentravoDlg::On_ReversePlay()
{
    if (!m_pDlgShow || RefuseOnNetStream())
        return false;
    // Stricter than PassCommandGuard: the file must be playing or paused, and synchronised
    // playback is refused without a message.
    if (m_pDlgShow->IsSyncPlay() || !IsActiveState(m_pDlgShow->GetPlayState()))
        return false;
    if (!m_pDlgShow->IsFileRefCreated())
        return InfoBox("IDS_MainWnd_FileRefNotDone", "Generate file index,please wait...");
    m_pDlgShow->BackPlay(!m_pDlgShow->IsBackPlay());
    On_UpdateCtrlsState();
    return true;
}

bool CZentravoDlg::On_RestoreCommonSpeed()
{
    if (!m_pDlgShow)
        return false;
    // Read once before the loop, because each Fast or Slow may change the level and would shift
    // the loop's end.
    const int nLevel = m_pDlgShow->GetSpeedLevel();
    if (nLevel == 0)
        return false;
    // Walks back to level 0 one step at a time in the opposite direction: level -2 takes two Fast
    // calls, level 3 takes three Slow calls.
    for (int i = 0; i < (nLevel < 0 ? -nLevel : nLevel); ++i) {
        if (nLevel < 0)
            m_pDlgShow->Fast();
        else
            m_pDlgShow->Slow();
    }
    return true;
}

bool CZentravoDlg::On_PlayOrPause()
{
    if (!m_pDlgShow)
        return false;
    if (IsActiveState(m_pDlgShow->GetPlayState())) {
        // A running stream is not paused, yet the command counts as handled, so the playlist
        // selection below is not opened over it.
        if (m_pDlgShow->GetMediaTypeByWndIndex(m_pDlgShow->GetSelWndIndex()) != MEDIA_TYPE_URL)
            m_pDlgShow->PlayOrPause();
        return true;
    }
    if (!m_pPlaylist || m_pDlgShow->IsSyncPlay())
        return false;
    const QList<QListWidgetItem*> listSel = m_pPlaylist->selectedItems();
    // A playlist selection comes before replaying a stopped file, which happens only when nothing
    // is selected.
    if (!listSel.isEmpty()) {
        OpenInfo info;
        bool bDescribed = false;
        // Takes the first selected entry whose file exists. If A is missing and B exists, B is
        // opened. If neither exists, the last readable entry is kept, so the open is still tried
        // and its failure reported.
        for (QListWidgetItem* pItem : listSel) {
            OpenInfo one;
            if (!m_pPlaylist->GetOpenInfoByItem(pItem, &one))
                continue;
            info = one;
            bDescribed = true;
            bool bExist = false;
            if (CPlayHelper::IsFileExist(one.strFilePath, &bExist) && bExist)
                break;
        }
        return bDescribed && On_OpenFileInSelWnd(&info);
    }
    if (m_pDlgShow->GetPlayState() == PLAY_STATE_STOPPED)
        return ReplayWnd(m_pDlgShow->GetSelWndIndex());
    return false;
}

bool CZentravoDlg::On_Stop()
{
    if (!m_pDlgShow || m_pDlgShow->GetPlayState() == PLAY_STATE_STOPPED)
        return false;
    m_pDlgShow->SyncStop();
    // On_SyncPlay is a toggle, so it may be called here only while synchronised playback is on.
    if (m_pDlgShow->IsSyncPlay())
        On_SyncPlay();
    // Counted after the stop: full screen is left only when no other window is still playing or
    // paused.
    if (ActiveWndCount(nullptr) == 0) {
        if (m_bFullScreen)
            On_FullScreen();
        if (m_nTopMode == TOP_MODE_PLAYING)
            SetTopMode(TOP_MODE_PLAYING);
    }
    On_UpdateCtrlsState();
    return true;
}

// Synchronised playback is switched on and off through the play area; its progress stands under
// the window, or in full screen on the bar that takes the control bar's place.
bool CZentravoDlg::On_SyncPlay()
{
    if (!m_pDlgShow)
        return false;
    bool bNet = false;
    const int nActive = ActiveWndCount(&bNet);
    // One active stream in any window is enough to refuse, since the windows cannot be kept in
    // step with it.
    if (bNet)
        return InfoBox("IDS_MainWnd_UnSupportInOpenNetStream", "The operation is not supported in open net stream.");
    if (m_pDlgShow->IsSyncPlay()) {
        m_pDlgShow->SyncPlay();
        if (m_bFullScreen) {
            // The two bars share one place, so the progress bar goes before the control bar
            // returns. Switching on runs the same exchange in reverse.
            ShowSyncPlayProgressFullScreenBar(false);
            ShowCtrlBar(true);
        } else {
            ShowSyncPlayProgress(false);
        }
        ClearSyncPlayDlgs();
    } else {
        // The count is tested first, so the play area is not asked to synchronise fewer than two
        // active windows.
        if (nActive < 2 || !m_pDlgShow->SyncPlay())
            return false;
        const int nSel = m_pDlgShow->GetSelWndIndex();
        m_pDlgShow->SetVolume(nSel, !m_bMute, m_bMute ? 0 : m_nVolume, false);
        ShowSyncPlayProgress(!m_bFullScreen);
        if (m_bFullScreen) {
            ShowCtrlBar(false);
            ShowSyncPlayProgressFullScreenBar(true);
        }
        FillSyncPlayDlgs();
    }
    // A maximised window takes the area again, with or without room for the progress below.
    if (m_bMaximized) {
        On_ShowMaximized();
        On_ShowMaximized();
    }
    On_UpdateCtrlsState();
    return true;
}

bool CZentravoDlg::On_Mute()
{
    if (!m_pDlgShow)
        return false;
    // m_nVolume is left alone and 0 is sent while muted, so unmuting brings back the former
    // volume.
    m_bMute = !m_bMute;
    const int nSel = m_pDlgShow->GetSelWndIndex();
    m_pDlgShow->SetVolume(nSel, !m_bMute, m_bMute ? 0 : m_nVolume, false);
    On_UpdateCtrlsState();
    return true;
}

// A stream whose sound starts late takes the selected window's sound rule.
bool CZentravoDlg::On_NetStreamStartSound(int nWndIndex)
{
    if (!m_pDlgShow || nWndIndex < 0 || nWndIndex >= c_nWndCount)
        return false;
    const bool bSound = nWndIndex == m_pDlgShow->GetSelWndIndex() && !m_bMute;
    return m_pDlgShow->SetVolume(nWndIndex, bSound, bSound ? m_nVolume : 0, false);
}

bool CZentravoDlg::ReplayWnd(int nWndIndex)
{
    if (!m_pDlgShow || nWndIndex < 0 || nWndIndex >= c_nWndCount || m_pDlgShow->IsSyncPlay())
        return false;
    // Playback starts first, and the sound and picture settings are then applied again to the
    // running window.
    m_pDlgShow->PlayByWndIndex(nWndIndex);
    const int nSel = m_pDlgShow->GetSelWndIndex();
    const bool bSound = nWndIndex == nSel && !m_bMute;
    m_pDlgShow->SetVolume(nWndIndex, bSound, bSound ? m_nVolume : 0, false);
    m_pDlgShow->SetRotateAngle(m_pDlgShow->GetRotateAngle());
    const int nMask = m_pDlgShow->GetRenderPrivateData(nSel);
    for (int nBit : {1, 2, 4})
        m_pDlgShow->SetRenderPrivateData(nWndIndex, nBit, (nMask & nBit) != 0);
    if (nWndIndex == nSel)
        On_UpdateCtrlsState();
    return true;
}

bool CZentravoDlg::StopWnd(int nWndIndex)
{
    // Synchronised windows are not stopped singly; On_Stop handles them together.
    if (!m_pDlgShow || nWndIndex < 0 || nWndIndex >= c_nWndCount || m_pDlgShow->IsSyncPlay())
        return false;
    m_pDlgShow->StopByWndIndex(nWndIndex);
    if (nWndIndex == m_pDlgShow->GetSelWndIndex())
        On_UpdateCtrlsState();
    return true;
}

bool CZentravoDlg::ResetProgressUnlessShown(int nWndIndex, const QString& strPath)
{
    // The same file may be open in several windows. If another one is still playing or paused on
    // it, its progress must survive, so nothing is reset and the result is false.
    for (int i = 0; i < c_nWndCount; ++i) {
        if (i != nWndIndex && IsActiveState(m_pDlgShow->GetPlayStateByWndIndex(i))
            && m_pDlgShow->GetFilePathByWndIndex(i) == strPath)
            return false;
    }
    QMap<QString, PlayProgress> map;
    map.insert(strPath, PlayProgress());
    return m_pPlaylist->UpdatePlayProgress(&map);
}

// The list modes try the entries after the ended one, wrapping in the repeat mode; the ended
// entry may come round twice before the search gives up.
bool CZentravoDlg::OpenNextInList(int nWndIndex, int nCurrent)
{
    int nVisitsOfCurrent = 0;
    // The returns inside end this loop. With three entries and entry 1 ended, repeat mode tries 2,
    // 0, 1, 2, 0 and gives up on reaching 1 again. List mode tries 2 and then stops the window. A
    // single entry in repeat mode is simply opened again.
    for (int k = nCurrent + 1;; ++k) {
        if (k >= m_pPlaylist->count()) {
            if (m_nPlayMode == PLAY_MODE_LIST_PLAY)
                return StopWnd(nWndIndex);
            k = 0;
        }
        if (k == nCurrent) {
            qDebug() << "On_FilePlayEnd nDstPlayIndex == nCurPlayIndex";
            if (++nVisitsOfCurrent == 2)
                return false;
        }
        OpenInfo info;
        // Addresses are passed over, and an entry that fails to open sends the search on to the
        // next.
        if (m_pPlaylist->GetOpenInfoByIndex(k, &info) && info.nMediaType != MEDIA_TYPE_URL
            && OpenFileInWnd(nWndIndex, &info))
            return true;
    }
}

bool CZentravoDlg::On_FilePlayEnd(int nPlayWndIndex)
{
    if (!m_pDlgShow || !m_pPlaylist)
        return false;
    // Read before anything else, because stopping the window or opening the next file may change
    // what it reports.
    const QString strPath = m_pDlgShow->GetFilePathByWndIndex(nPlayWndIndex);
    ResetProgressUnlessShown(nPlayWndIndex, strPath);
    const bool bSync = m_pDlgShow->IsSyncPlay();
    // In synchronised playback a single window's end starts neither a replay nor a next file.
    if (!bSync) {
        if (m_nPlayMode == PLAY_MODE_LIST_PLAY || m_nPlayMode == PLAY_MODE_LIST_REPEAT) {
            const int nCurrent = m_pPlaylist->GetIndexByFilePath(strPath);
            if (nCurrent < 0)
                return false;
            OpenNextInList(nPlayWndIndex, nCurrent);
        } else {
            // The window is stopped in either case; single repeat then starts it again from that
            // stopped state.
            StopWnd(nPlayWndIndex);
            if (m_nPlayMode == PLAY_MODE_SINGLE_REPEAT)
                ReplayWnd(nPlayWndIndex);
        }
    }
    if (!m_bFullScreen && m_nTopMode == TOP_MODE_PLAYING)
        SetTopMode(TOP_MODE_PLAYING);
    bool bNet = false;
    // Counted after the next file had its chance to open, so a playlist that carries on stays in
    // full screen.
    const int nActive = ActiveWndCount(&bNet);
    // Mirrors the conditions On_SyncPlay checks: at least two active windows and no stream among
    // them.
    if (!bSync && m_pBtnSyncPlay)
        m_pBtnSyncPlay->setEnabled(nActive >= 2 && !bNet);
    if (nActive == 0 && m_bFullScreen)
        On_FullScreen();
    return true;
}

// The slider's right end is the last frame, never one past it.
bool CZentravoDlg::On_SetPlayProgress(int nPos)
{
    if (!m_pDlgShow)
        return false;
    const int nState = m_pDlgShow->GetPlayState();
    if (nState == PLAY_STATE_CLOSED || nState == PLAY_STATE_STOPPED)
        return false;
    const unsigned int nFrame = SliderFrame(m_pDlgShow->GetFileTotalFrames(), nPos);
    // Small slider moves can land on the frame already shown; skipping them avoids a needless
    // seek.
    if (nFrame == m_pDlgShow->GetCurrentFrameNum())
        return false;
    m_pDlgShow->SetFramePos(static_cast<int>(nFrame));
    return true;
}

unsigned int CZentravoDlg::SliderFrame(unsigned int nTotalFrames, int nPos)
{
    if (nTotalFrames == 0 || nPos <= 0)
        return 0;
    // Slider positions run from 0 to 65535. With 1000 frames, 32768 gives frame 500, while 65535
    // gives 1000 and is cut to 999. The double keeps the product from overflowing 32 bits, as
    // 100000 frames would.
    const unsigned int nFrame = static_cast<unsigned int>(double(nTotalFrames) * nPos / 65535.0);
    return nFrame >= nTotalFrames ? nTotalFrames - 1 : nFrame;
}

CPlayerTimerValues CZentravoDlg::TimerValues(unsigned int nFileTime, unsigned int nPlayedTime,
                                             unsigned int nTotalFrames, unsigned int nCurrentFrame)
{
    CPlayerTimerValues v;
    // Without frames the default values are returned, which also keeps the divisions below away
    // from an empty file.
    if (nTotalFrames == 0)
        return v;
    v.nFileTime = nFileTime;
    // A played time beyond the file's length is treated as unusable and becomes 0, not the
    // maximum.
    v.nPlayedTime = nPlayedTime > nFileTime ? 0 : nPlayedTime;
    v.nShownPlayedTime = v.nPlayedTime;
    v.nTotalFrames = nTotalFrames;
    v.nCurrentFrame = nCurrentFrame;
    // The all-ones frame number stands for no current frame. Counter and clock then show 0, while
    // the slider still follows nPlayedTime if the file has a length.
    if (nCurrentFrame == static_cast<unsigned int>(-1)) {
        v.nCurrentFrame = 0;
        v.nShownPlayedTime = 0;
    }
    const unsigned long long nFull = 65535ULL;
    // The slider goes by time where a length is known: 50 of 200 seconds gives 16383. Otherwise it
    // goes by frame, where 50 of 101 frames gives 32767 and the last frame, 100, reaches 65535. A
    // one-frame file divides by 1 instead of 0. The 64-bit factor prevents overflow.
    if (v.nFileTime != 0)
        v.nSliderValue = static_cast<unsigned int>(v.nPlayedTime * nFull / v.nFileTime);
    else
        v.nSliderValue = static_cast<unsigned int>(v.nCurrentFrame * nFull / (nTotalFrames == 1 ? 1 : nTotalFrames - 1));
    return v;
}

QString CZentravoDlg::ShownFileName() const
{
    const int nType = m_pDlgShow->GetMediaTypeByWndIndex(m_pDlgShow->GetSelWndIndex());
    if (nType == MEDIA_TYPE_URL)
        return CAddressText::Display(m_pDlgShow->GetFilePath());
    if (nType == MEDIA_TYPE_FILE || nType == MEDIA_TYPE_NONE)
        return CPlayHelper::GetFileNameFormPath(m_pDlgShow->GetFilePath());
    return QString();
}

// The labels and slider are used unchecked; On_PlayerTimer tests them before calling.
bool CZentravoDlg::ShowTimerTexts(const CPlayerTimerValues& v)
{
    m_pLabelFrameNum->setText(QStringLiteral("%1/%2").arg(v.nCurrentFrame).arg(v.nTotalFrames));
    m_pLabelPlayedTime->setText(ClockText(v.nShownPlayedTime));
    m_pLabelTotalTime->setText(ClockText(v.nFileTime));
    const QString strName = ShownFileName();
    // A name wider than the limit loses its middle, which keeps the beginning and the extension
    // readable. The tooltip holds it in full.
    const QFontMetrics fm(m_pLabelFileName->font());
    m_pLabelFileName->setText(fm.boundingRect(strName).width() <= c_nMaxNameWidth
                                  ? strName
                                  : fm.elidedText(strName, Qt::ElideMiddle, c_nMaxNameWidth));
    m_pLabelFileName->setToolTip(strName);
    // While the user holds the slider, the timer must not pull it back to the playing position.
    if (!m_bProgressSliderPressed)
        m_pPlayProgressSlider->SetValue(static_cast<int>(v.nSliderValue));
    return true;
}

bool CZentravoDlg::ShowIdleTimerTexts()
{
    m_pLabelFrameNum->setText(QString());
    m_pLabelFileName->setText(QString());
    m_pLabelPlayedTime->setText(ClockText(0));
    m_pLabelTotalTime->setText(ClockText(0));
    m_pPlayProgressSlider->SetValue(0);
    return true;
}

bool CZentravoDlg::UpdatePlaylistProgress()
{
    if (!m_pPlaylist)
        return false;
    QMap<QString, PlayProgress> map;
    for (int i = 0; i < c_nWndCount; ++i) {
        const QString strPath = m_pDlgShow->GetFilePathByWndIndex(i);
        // If two active windows show one file, the lower window index supplies its progress.
        if (!IsActiveState(m_pDlgShow->GetPlayStateByWndIndex(i)) || map.contains(strPath))
            continue;
        PlayProgress p;
        p.nTotalTime = m_pDlgShow->GetFileTimeByWndIndex(i);
        p.nPlayedTime = m_pDlgShow->GetPlayedTimeByWndIndex(i);
        if (p.nPlayedTime > p.nTotalTime)
            p.nPlayedTime = 0;
        map.insert(strPath, p);
    }
    // Runs second on purpose: a stopped window resets a file only if no active window has reported
    // it. With the file stopped in window 0 and playing in window 3, the progress of window 3
    // stays.
    for (int i = 0; i < c_nWndCount; ++i) {
        const QString strPath = m_pDlgShow->GetFilePathByWndIndex(i);
        if (m_pDlgShow->GetPlayStateByWndIndex(i) == PLAY_STATE_STOPPED && !map.contains(strPath))
            map.insert(strPath, PlayProgress());
    }
    return m_pPlaylist->UpdatePlayProgress(&map);
}

bool CZentravoDlg::On_PlayerTimer()
{
    if (!m_pDlgShow || !m_pLabelFrameNum || !m_pLabelFileName || !m_pLabelPlayedTime || !m_pLabelTotalTime
        || !m_pPlayProgressSlider)
        return false;
    CPlayerTimerValues v;
    // With no frames, v keeps its default values.
    if (m_pDlgShow->GetFileTotalFrames() != 0)
        v = TimerValues(m_pDlgShow->GetFileTime(), m_pDlgShow->GetPlayedTime(), m_pDlgShow->GetFileTotalFrames(),
                        m_pDlgShow->GetCurrentFrameNum());
    if (IsActiveState(m_pDlgShow->GetPlayState()))
        ShowTimerTexts(v);
    else
        ShowIdleTimerTexts();
    // Done even when the selected window is idle, because other windows may be playing.
    UpdatePlaylistProgress();
    UpdateSyncPlayTime();
    return true;
}

// The watermark dialog shows what the selected window's last picture carried.
bool CZentravoDlg::On_WatermarkTimer()
{
    // A missing or hidden dialog is no failure, so the picture's data is simply not fetched.
    if (!m_pDlgShow || !m_pWatermarkDlg || !m_pWatermarkDlg->isVisible())
        return true;
    WatermarkInfo stInfo = {};
    m_pDlgShow->GetWatermarkInfo(&stInfo);
    m_pWatermarkDlg->ShowWatermarkInfo(&stInfo);
    return true;
}
