// Synchronised playback: the play area builds the engine's synchronisation group from the playing
// windows, keeps track of which members still have recorded time ahead, and converts between a
// position on the common time scale and each recording's own position. The engine paces the group.
#include "DlgShow.h"

#include "PlayWnd.h"

#include "LanguageParser.h"
#include "MessageBox.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

QString Text(const char* pszKey, const QString& strFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, strFallback);
    return strText;
}

// The copy keeps the date and clears just the time of day: 14:35:20.500 becomes 00:00:00.000 on
// the same day.
MOVIXA_SYSTEM_TIME DayStart(const MOVIXA_SYSTEM_TIME& st)
{
    MOVIXA_SYSTEM_TIME stDay = st;
    stDay.dwHour = 0;
    stDay.dwMin = 0;
    stDay.dwSec = 0;
    stDay.dwMillisecond = 0;
    return stDay;
}

// The last whole second of the day, with the milliseconds at zero: 14:35:20.500 becomes
// 23:59:59.000.
MOVIXA_SYSTEM_TIME DayEnd(const MOVIXA_SYSTEM_TIME& st)
{
    MOVIXA_SYSTEM_TIME stDay = st;
    stDay.dwHour = 23;
    stDay.dwMin = 59;
    stDay.dwSec = 59;
    stDay.dwMillisecond = 0;
    return stDay;
}

} // namespace

bool CDlgShow::IsSyncPlay()
{
    return m_bSyncPlay;
}

void CDlgShow::ShowNoSyncTimeMessage()
{
    CustomMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                             Text("IDS_PlayWnd_FilesHasNoSyncTime", "Files has no synchronous time, can not play!"),
                             MSGBOX_TYPE_OK);
}

// The paths of the playing and paused windows; false (with the message) when one shows no local file.
bool CDlgShow::CollectSyncFiles(std::vector<QString>* pvecPaths)
{
    // Paths are appended in array order, and JoinSyncMembers relies on that order to match each
    // window with its time range. When false is returned the list may already hold some paths.
    for (CPlayWnd* pWnd : m_pPlayWnd) {
        if (pWnd == nullptr || !IsActiveState(pWnd->GetPlayState())) {
            continue;
        }
        if (pWnd->GetMediaType() != MEDIA_TYPE_FILE) {
            ShowNoSyncTimeMessage();
            return false;
        }
        pvecPaths->push_back(pWnd->GetFilePath());
    }
    return true;
}

// Re-opens each playing or paused window into the engine's group; entry k of the list belongs to
// the k-th of them, whether or not an earlier one could join.
void CDlgShow::JoinSyncMembers(const std::vector<FILE_INFO_SYNC>& vecInfos)
{
    size_t k = 0;
    // The window filter must stay the same as in CollectSyncFiles, or the ranges would go to the
    // wrong files. With window 0 playing, 1 closed and 2 paused, entry 0 goes to window 0 and
    // entry 1 to window 2.
    for (int i = 0; i < kMaxPlayWnd && k < vecInfos.size(); ++i) {
        CPlayWnd* pWnd = m_pPlayWnd[i];
        if (pWnd == nullptr || !IsActiveState(pWnd->GetPlayState())) {
            continue;
        }
        // The entry is used up before anything can fail, so a window that does not re-open cannot
        // shift the ranges of those after it.
        FILE_INFO_SYNC stInfo = vecInfos[k++];
        // Path and key are read before Close, because the re-open below needs them.
        const QString strPath = pWnd->GetFilePath();
        const QString strKey = pWnd->GetDecryptKey();
        pWnd->Close();
        if (!pWnd->OpenFile(strPath, strKey)) {
            qDebug().nospace() << "CDlgShow::SyncPlay() OpenFile Fail nSubIndex=" << i;
            continue;
        }
        // A window that cannot join stays open but gets neither a flag nor a list entry, so
        // SyncPlay will not start it.
        if (!pWnd->SetSyncGroup(true)) {
            continue;
        }
        m_bSyncRunning[i] = true;
        SyncPlayItem item;
        item.nWndIndex = i;
        // The port is taken after the re-open, so it belongs to the file as it is open now.
        item.lPort = pWnd->GetPort();
        item.strFilePath = strPath;
        item.stFileTime = stInfo;
        item.ullStartTimeStamp = CPlayHelper::GetGlobalTimeStamp(&stInfo.stStartTime);
        item.ullEndTimeStamp = CPlayHelper::GetGlobalTimeStamp(&stInfo.stEndTime);
        m_vecSyncPlayItem.push_back(item);
    }
}

// Acts as a toggle: a call while synchronised playback is on switches it off. Switching on goes
// through checking the files, closing stopped windows, re-opening the active ones into the group,
// and only then starting them, so that no member plays before all have joined.
bool CDlgShow::SyncPlay()
{
    if (m_bSyncPlay) {
        SetSyncPlay(false);
        emit Sig_UpdateCtrlStatus();
        return true;
    }
    std::vector<QString> vecPaths;
    if (!CollectSyncFiles(&vecPaths)) {
        return false;
    }
    // Checked into copies: a refusal changes nothing, not even the scale.
    FILE_INFO_SYNC stBegin = m_stSyncBegin;
    FILE_INFO_SYNC stEnd = m_stSyncEnd;
    std::vector<FILE_INFO_SYNC> vecInfos;
    if (vecPaths.empty() || !CPlayHelper::IsSynchronizeFiles(vecPaths, &stBegin, &stEnd, vecInfos)) {
        ShowNoSyncTimeMessage();
        return false;
    }
    m_stSyncBegin = stBegin;
    m_stSyncEnd = stEnd;
    SetSyncPlay(true);
    // Flags start out cleared, so afterwards just the windows that JoinSyncMembers accepted are
    // marked.
    std::fill(std::begin(m_bSyncRunning), std::end(m_bSyncRunning), false);
    for (CPlayWnd* pWnd : m_pPlayWnd) {
        if (pWnd != nullptr && pWnd->GetPlayState() == PLAY_STATE_STOPPED) {
            pWnd->Close();
        }
    }
    // Switching off leaves the old entries in place, so they must go before new ones are appended.
    m_vecSyncPlayItem.clear();
    JoinSyncMembers(vecInfos);
    // Only the members start: a window that failed to re-open or to join, or was only opened,
    // stays as it is.
    for (const SyncPlayItem& item : m_vecSyncPlayItem) {
        m_pPlayWnd[item.nWndIndex]->PlayNotSync(false);
    }
    emit Sig_UpdateCtrlStatus();
    return true;
}

// Asking for the present mode does nothing and sends no signal. Switching on merely sets the flag,
// as SyncPlay builds the group itself; switching off takes each window out of the group and clears
// its flag.
bool CDlgShow::SetSyncPlay(bool bOn)
{
    if (bOn == m_bSyncPlay) {
        return true;
    }
    m_bSyncPlay = bOn;
    if (!bOn) {
        for (int i = 0; i < kMaxPlayWnd; ++i) {
            CPlayWnd* pWnd = m_pPlayWnd[i];
            if (pWnd == nullptr) {
                continue;
            }
            pWnd->SetSyncGroup(false);
            m_bSyncRunning[i] = false;
            if (IsActiveState(pWnd->GetPlayState())) {
                // Every playing or paused window goes on playing by itself.
                pWnd->Pause();
                pWnd->PlayNotSync(false);
            }
        }
    }
    emit Sig_UpdateCtrlStatus();
    return true;
}

// The scale covers whole days, not just the recorded time. Recordings from 09:15 to 17:40 on one
// day give a scale from 00:00:00 to 23:59:59.
bool CDlgShow::SyncScale(MOVIXA_SYSTEM_TIME* pStart, MOVIXA_SYSTEM_TIME* pEnd)
{
    *pStart = DayStart(m_stSyncBegin.stStartTime);
    *pEnd = DayEnd(m_stSyncEnd.stEndTime);
    return true;
}

// Compares the members on the day scale and keeps the smallest fraction with its time: at 0.40 and
// 0.42 the result is 0.40. pTime is required, while pdPrecent may be null.
bool CDlgShow::GetSyncPlayPrecent(double* pdPrecent, MOVIXA_SYSTEM_TIME* pTime)
{
    if (!m_bSyncPlay || pTime == nullptr) {
        return false;
    }
    MOVIXA_SYSTEM_TIME stScaleStart{};
    MOVIXA_SYSTEM_TIME stScaleEnd{};
    SyncScale(&stScaleStart, &stScaleEnd);
    // 1.0 doubles as the mark for no member found, since a member replaces it only with a smaller
    // value.
    double dResult = 1.0;
    MOVIXA_SYSTEM_TIME stResult{};
    // The common position is the member that lags furthest behind.
    for (const SyncPlayItem& item : m_vecSyncPlayItem) {
        const int i = item.nWndIndex;
        CPlayWnd* pWnd = WndByIndex(i);
        if (pWnd == nullptr) {
            qDebug().nospace() << "CDlgShow::GetSyncPlayPrecent() m_pPlayWnd[i] == NULL";
            continue;
        }
        // A member past its recording has its flag off and is left out; otherwise its fixed end
        // position would hold the common position back.
        if (!IsActiveState(pWnd->GetPlayState()) || !m_bSyncRunning[i]) {
            continue;
        }
        MOVIXA_SYSTEM_TIME stCur{};
        if (!pWnd->GetCurGlobalTime(&stCur)) {
            qDebug().nospace() << "!m_pPlayWnd[i]->GetCurGlobalTime()";
            continue;
        }
        double dPrecent = 0;
        if (!CPlayHelper::GetPrecentByGlobalTime(&stCur, dPrecent, &stScaleStart, &stScaleEnd)) {
            qDebug().nospace() << "!CPlayHelper::GetPrecentByGlobalTime";
            continue;
        }
        if (dPrecent < dResult) {
            dResult = dPrecent;
            stResult = stCur;
        }
    }
    // With no member to go by, the position is the end of the recorded range. An end at 18:00 lies
    // before the scale's 23:59:59, so its fraction is worked out anew instead of staying at 1.0.
    if (dResult == 1.0) {
        stResult = m_stSyncEnd.stEndTime;
        if (!CPlayHelper::GetPrecentByGlobalTime(&stResult, dResult, &stScaleStart, &stScaleEnd)) {
            dResult = 1.0;
        }
    }
    *pTime = stResult;
    if (pdPrecent != nullptr) {
        *pdPrecent = dResult;
    }
    return true;
}

// Turns a fraction of the recording into a frame number from 0 to total minus 1. Of 1000 frames,
// 0.5 gives 500 and 1.0 gives 999. On false the output is not written.
bool CDlgShow::FrameAtFraction(unsigned int nTotalFrames, double dPrecent, unsigned int* pnFrame)
{
    // The range test is written as a negation so that NaN, for which both comparisons are false,
    // is refused too.
    if (nTotalFrames == 0 || pnFrame == nullptr || !(dPrecent >= 0.0 && dPrecent <= 1.0)) {
        return false;
    }
    // The engine refuses a frame number equal to the total: the end is the last picture.
    const double dFrame = std::floor(double(nTotalFrames) * dPrecent);
    *pnFrame = dFrame >= double(nTotalFrames) ? nTotalFrames - 1 : unsigned(dFrame);
    return true;
}

// Moves one member to the common time and updates its flag. For a recording from 10:00 to 11:00,
// 10:30 seeks to a frame, 09:00 goes to the start and 12:00 goes to the end. The window is used
// without a null check, so the caller must have tested it.
void CDlgShow::LocateSyncMember(const SyncPlayItem& item, MOVIXA_SYSTEM_TIME* pTime)
{
    const int i = item.nWndIndex;
    CPlayWnd* pWnd = m_pPlayWnd[i];
    FILE_INFO_SYNC stRange = item.stFileTime;
    if (CPlayHelper::IsOneTimeEarly(&stRange.stStartTime, pTime) &&
        CPlayHelper::IsOneTimeEarly(pTime, &stRange.stEndTime)) {
        double dPrecent = 0;
        unsigned int nFrame = 0;
        // If the time or the frame cannot be worked out, the member keeps its position and its
        // flag.
        if (!CPlayHelper::GetPrecentByGlobalTime(pTime, dPrecent, &stRange.stStartTime, &stRange.stEndTime) ||
            !FrameAtFraction(pWnd->GetFileTotalFrames(), dPrecent, &nFrame)) {
            qDebug().nospace() << "CDlgShow::SetSyncPlayPrecent() CPlayHelper::GetPrecentByGlobalTime() fail";
            return;
        }
        pWnd->SetFramePos(nFrame);
        m_bSyncRunning[i] = true;
        qDebug().nospace() << "CDlgShow::SetSyncPlayPrecent() SetFramePos() nSubIndex=" << i
                           << ", lPort=" << pWnd->GetPort() << ", stPosTime.dwHour=" << pTime->dwHour
                           << ", stPosTime.dwMin=" << pTime->dwMin << ", stPosTime.dwSec=" << pTime->dwSec;
    } else if (CPlayHelper::IsOneTimeEarly(pTime, &stRange.stStartTime)) {
        pWnd->GoToStart();
        // Its recorded time is still ahead, so it stays among the running members.
        m_bSyncRunning[i] = true;
        qDebug().nospace() << "CDlgShow::SetSyncPlayPrecent() GoToStart() nSubIndex=" << i
                           << ", lPort=" << pWnd->GetPort();
    } else if (CPlayHelper::IsOneTimeEarly(&stRange.stEndTime, pTime)) {
        pWnd->GoToEnd();
        // Nothing is left to play, so neither the resume in SetSyncPlayPrecent nor Play will start
        // it until a later seek sets the flag again.
        m_bSyncRunning[i] = false;
        qDebug().nospace() << "CDlgShow::SetSyncPlayPrecent() GoToEnd() nSubIndex=" << i
                           << ", lPort=" << pWnd->GetPort();
    }
}

// Seeks the group to a fraction of the day scale: convert it to a time, pause the members, move
// each, then resume if the group was playing.
bool CDlgShow::SetSyncPlayPrecent(double dPrecent)
{
    if (!m_bSyncPlay) {
        return false;
    }
    MOVIXA_SYSTEM_TIME stScaleStart{};
    MOVIXA_SYSTEM_TIME stScaleEnd{};
    SyncScale(&stScaleStart, &stScaleEnd);
    MOVIXA_SYSTEM_TIME stTime{};
    if (!CPlayHelper::GetGlobalTimeByPrecent(dPrecent, &stTime, &stScaleStart, &stScaleEnd)) {
        return false;
    }
    // The day scale is wider than the recordings, so a time outside them is refused here, before
    // any window is touched. With recordings from 09:15 to 17:40, 03:00 returns false.
    if (!CPlayHelper::IsOneTimeEarly(&m_stSyncBegin.stStartTime, &stTime) ||
        !CPlayHelper::IsOneTimeEarly(&stTime, &m_stSyncEnd.stEndTime)) {
        return false;
    }
    // Must be read before the pause loop, after which the group would no longer report playing.
    const bool bWasPlaying = GetPlayState() == PLAY_STATE_PLAYING;
    for (const SyncPlayItem& item : m_vecSyncPlayItem) {
        CPlayWnd* pWnd = WndByIndex(item.nWndIndex);
        if (pWnd != nullptr && pWnd->GetPlayState() == PLAY_STATE_PLAYING) {
            pWnd->Pause();
        }
    }
    for (const SyncPlayItem& item : m_vecSyncPlayItem) {
        CPlayWnd* pWnd = WndByIndex(item.nWndIndex);
        // Only paused members are moved, which is why the playing ones were paused first. Stopped
        // and closed members stay where they are.
        if (pWnd != nullptr && pWnd->GetPlayState() == PLAY_STATE_PAUSED) {
            LocateSyncMember(item, &stTime);
        }
    }
    // A group that was paused stays paused at the new position. Otherwise the flags just updated
    // decide who plays on.
    if (bWasPlaying) {
        for (const SyncPlayItem& item : m_vecSyncPlayItem) {
            CPlayWnd* pWnd = WndByIndex(item.nWndIndex);
            if (pWnd != nullptr && m_bSyncRunning[item.nWndIndex]) {
                pWnd->PlayNotSync(false);
            }
        }
    }
    return true;
}

// Members are appended, so the caller should pass an empty vector to get just the group. The mode
// is not checked, and after switching off the last group is still returned.
bool CDlgShow::GetSyncPlayInfo(std::vector<SyncPlayItem>& vecOut, FILE_INFO_SYNC* pBegin, FILE_INFO_SYNC* pEnd)
{
    if (pBegin == nullptr || pEnd == nullptr) {
        return false;
    }
    vecOut.insert(vecOut.end(), m_vecSyncPlayItem.begin(), m_vecSyncPlayItem.end());
    *pBegin = m_stSyncBegin;
    *pEnd = m_stSyncEnd;
    return true;
}

// Synchronised mode stays on after a stop, with list and flags kept, so Play can start the marked
// windows again.
bool CDlgShow::SyncStop()
{
    if (!m_bSyncPlay) {
        // StopByWndIndex refuses in synchronised mode, so it serves just this branch and the loop
        // below calls the windows directly.
        StopByWndIndex(m_nSelWndIndex);
        emit Sig_UpdateCtrlStatus();
        return true;
    }
    for (CPlayWnd* pWnd : m_pPlayWnd) {
        if (pWnd == nullptr) {
            qDebug().nospace() << "CDlgShow::SyncStop() return 1";
            continue;
        }
        const int nState = pWnd->GetPlayState();
        if (nState == PLAY_STATE_CLOSED || nState == PLAY_STATE_STOPPED) {
            qDebug().nospace() << "CDlgShow::SyncStop() return 3";
            continue;
        }
        pWnd->Stop();
    }
    emit Sig_UpdateCtrlStatus();
    return true;
}
