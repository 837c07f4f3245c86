// The play window: play, pause, stop, steps, seeking, speed, direction, sound, the
// synchronisation group and the A-B repeat loop.
#include "PlayWnd.h"

#include "PlayAreaHost.h"

#include "LanguageParser.h"

#include <QDebug>
#include <QLabel>
#include <QTimer>

#include <climits>

namespace {

QString Text(const char* pszKey, const QString& strFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, strFallback);
    return strText;
}

// A looked-up text with one "%d" place for a number.
QString WithNumber(const QString& strFormat, int nValue)
{
    // QString::arg fills places written %1, not %d, so the place is rewritten first: "Speed * %d"
    // with 4 gives "Speed * 4".
    return QString(strFormat).replace(QStringLiteral("%d"), QStringLiteral("%1")).arg(nValue);
}

} // namespace

// Paused counts as active, stopped and closed do not. The length and position queries below return
// 0 while this is false.
bool CPlayWnd::IsActive()
{
    return m_nPlayState == PLAY_STATE_PLAYING || m_nPlayState == PLAY_STATE_PAUSED;
}

void CPlayWnd::RestartRefreshTimer()
{
    // The old timer has to go first, or each restart would leave one more running with its id
    // lost. An id of 0 means that there is no timer.
    if (m_nRefreshTimerId != 0) {
        killTimer(m_nRefreshTimerId);
    }
    m_nRefreshTimerId = startTimer(100);
}

// Starts or resumes this window alone. bForce lets a window that is already playing start the
// engine again. The state changes to playing after the engine has accepted, so a failed start
// leaves it as it was.
bool CPlayWnd::PlayNotSync(bool bForce)
{
    if ((m_nPlayState == PLAY_STATE_PLAYING && !bForce) || m_lPort < 0) {
        return false;
    }
    const int nPort = m_lPort;
    // Stop drops the network connection, so a stopped stream has to connect again before the
    // engine can play it.
    if (m_nMediaType == MEDIA_TYPE_URL && m_spNetConv == nullptr && m_nPlayState == PLAY_STATE_STOPPED) {
        if (!ConnectNetStream(m_strFilePath, m_nTransmitMode, m_nNetPort)) {
            return false;
        }
    }
    // Resting on the last picture, resuming is the end of the file: the window reports it once
    // itself and does not start the engine into a second end of its own.
    if (m_nPlayState == PLAY_STATE_PAUSED && !m_bBackPlay && GetFileTotalFrames() > 0 &&
        GetCurrentFrameNum() == GetFileTotalFrames() - 1) {
        // Taken at frame 499 of 500, for example. The total was tested against 0 first because 0 -
        // 1 would wrap to the largest unsigned number. The state is set before the message goes
        // out, so a receiver already sees the window playing.
        m_nPlayState = PLAY_STATE_PLAYING;
        NotifyPlayMsg(102);
        return true;
    }
    if (m_bBackPlay) {
        if (!Movixa_ReversePlay(nPort)) {
            qDebug().nospace() << "CPlayWnd::PlayNotSync() Movixa_ReversePlay Fail m_lPort=" << nPort
                     << ", dwErrorCode=" << Movixa_GetLastError(nPort);
            return false;
        }
    } else if (!Movixa_Play(nPort, m_pDisplayWnd)) {
        qDebug().nospace() << "CPlayWnd::PlayNotSync() Movixa_Play Fail m_lPort=" << nPort
                 << ", dwErrorCode=" << Movixa_GetLastError(nPort);
        return false;
    }
    // Fast and Slow change just the stored level while paused, so the engine is brought to that
    // level here, one call per step: level 3 calls Movixa_Fast three times, level -2 calls
    // Movixa_Slow twice.
    const int nLevel = m_nSpeedLevel;
    if (nLevel > 0) {
        SetThrowBFrameNum(2);
        for (int i = 0; i < nLevel; ++i) {
            Movixa_Fast(nPort);
        }
    } else if (nLevel < 0) {
        SetThrowBFrameNum(0);
        for (int i = 0; i < -nLevel; ++i) {
            Movixa_Slow(nPort);
        }
    }
    RestartRefreshTimer();
    m_nPlayState = PLAY_STATE_PLAYING;
    return true;
}

// Accepted from the playing state alone, so a second call in a row returns false. Resuming goes
// through PlayNotSync.
bool CPlayWnd::Pause()
{
    if (m_lPort < 0 || m_nPlayState != PLAY_STATE_PLAYING) {
        return false;
    }
    const int nPort = m_lPort;
    if (!Movixa_Pause(nPort, 1)) {
        qDebug().nospace() << "CPlayWnd::Pause() Movixa_Pause Fail m_lPort=" << nPort
                 << ", dwErrorCode=" << Movixa_GetLastError(nPort);
    }
    m_nPlayState = PLAY_STATE_PAUSED;
    return true;
}

// Puts the values that belong to one playback back to their starting state. It also clears
// m_bFileRefCreated, which Stop has to save and restore around the call.
void CPlayWnd::ResetPlayParam()
{
    m_nSpeedLevel = 0;
    m_bFileRefCreated = false;
    // The key stays until Close: the engine keeps it for the open file, so play after stop needs
    // nothing new.
    PartZoom(false);
    m_bConCapPic = false;
    m_bBackPlay = false;
    SetDisplayInfo(QString());
    // Neither on (1) nor off (0), which makes the next SetVolume on an active window switch the
    // engine's sound explicitly.
    m_nSoundState = -1;
    // With a size of 0 the fitting code treats the picture as unknown and uses the whole pane.
    m_nPicWidth = 0;
    m_nPicHeight = 0;
    m_nRenderPrivateData = 7;
    m_nThrowBFrameNum = 0;
    m_nMotionFlow = 0;
    m_nRotateAngle = ROTATE_ANGLE_NONE;
    // Also stops the repeat timer, so it cannot seek after the playback has ended.
    CancelRepeatAB();
    // The lock covers the watermark data and is taken last, so the calls above run without holding
    // it.
    QMutexLocker lock(&m_mtxShared);
    m_stWatermarkInfo = WatermarkInfo();
}

bool CPlayWnd::Stop()
{
    if (m_nPlayState == PLAY_STATE_CLOSED || m_nPlayState == PLAY_STATE_STOPPED) {
        return true;
    }
    // The file stays open after a stop and its frame index remains usable, so the flag survives
    // the reset. Without it BackPlay would refuse after the next start.
    const bool bFileRef = m_bFileRefCreated;
    ResetPlayParam();
    if (bFileRef) {
        m_bFileRefCreated = true;
    }
    if (m_lPort < 0) {
        return false;
    }
    const int nPort = m_lPort;
    DisconnectNetStream();
    if (!Movixa_Stop(nPort)) {
        qDebug().nospace() << "Movixa_Stop() Fail deError=" << Movixa_GetLastError(nPort);
    }
    // The engine calls nothing more for what played before.
    NextGeneration();
    update();
    // Set at the end, so IsActive is still true while ResetPlayParam and the engine stop run.
    m_nPlayState = PLAY_STATE_STOPPED;
    return true;
}

// Shows the next picture and leaves the window paused, even if it was playing. Refused in a
// synchronisation group, where a step would move this window apart from the others.
bool CPlayWnd::FrameForward()
{
    if (m_lPort < 0 || m_bSyncGroup) {
        return false;
    }
    const int nPort = m_lPort;
    if (!Movixa_OneByOne(nPort)) {
        qDebug().nospace() << "CPlayWnd::FrameForward() Movixa_OneByOne() Fail GetLastError()=" << Movixa_GetLastError(nPort);
        return false;
    }
    m_nPlayState = PLAY_STATE_PAUSED;
    return true;
}

// The counterpart of FrameForward, with the same refusal in a group and the same paused state
// afterwards.
bool CPlayWnd::FrameBackward()
{
    if (m_lPort < 0 || m_bSyncGroup) {
        return false;
    }
    const int nPort = m_lPort;
    if (!Movixa_OneByOneBack(nPort)) {
        qDebug().nospace() << "CPlayWnd::FrameBackward() Movixa_OneByOneBack() Fail GetLastError()="
                 << Movixa_GetLastError(nPort);
        return false;
    }
    m_nPlayState = PLAY_STATE_PAUSED;
    return true;
}

// Seeks without changing the play state, so a playing window stays playing and a paused one stays
// paused.
bool CPlayWnd::GoToStart()
{
    if (m_lPort < 0) {
        return false;
    }
    const int nPort = m_lPort;
    if (!Movixa_SetCurrentFrameNum(nPort, 0)) {
        qDebug().nospace() << "CPlayWnd::GoToStart() Movixa_SetCurrentFrameNum Fail m_lPort=" << nPort
                 << ", dwErrorCode=" << Movixa_GetLastError(nPort);
        return false;
    }
    return true;
}

bool CPlayWnd::GoToEnd()
{
    if (m_lPort < 0) {
        return false;
    }
    const int nPort = m_lPort;
    // The total is 0 for network streams and inactive windows as well, so going to the end fails
    // for those too.
    const unsigned int nTotal = GetFileTotalFrames();
    if (nTotal == 0) {
        return false; // no last picture to go to
    }
    // Frames count from 0, so a file of 500 frames ends at frame 499.
    if (!Movixa_SetCurrentFrameNum(nPort, nTotal - 1)) {
        qDebug().nospace() << "CPlayWnd::GoToEnd() Movixa_SetCurrentFrameNum Fail lTotalFrames=" << nTotal
                 << " dwError=" << Movixa_GetLastError(nPort);
        return false;
    }
    return true;
}

// Leaves the range check to the engine. The repeat timer uses this call to jump back to the start
// of its loop.
bool CPlayWnd::SetFramePos(unsigned int nFrame)
{
    if (m_lPort < 0) {
        return false;
    }
    const int nPort = m_lPort;
    if (!Movixa_SetCurrentFrameNum(nPort, nFrame)) {
        qDebug().nospace() << "CPlayWnd::SetFramePos() Movixa_SetCurrentFrameNum Fail dwErr=" << Movixa_GetLastError(nPort);
        return false;
    }
    return true;
}

bool CPlayWnd::SetTimePos(int nSeconds)
{
    if (m_lPort < 0) {
        return false;
    }
    // Computed in 64 bits because the product can exceed an int: 3,000,000 seconds are
    // 3,000,000,000 ms, which still fits the engine's unsigned value. The largest accepted input
    // is 4,294,967 seconds.
    const qint64 llMs = qint64(nSeconds) * 1000;
    if (llMs < 0 || llMs > qint64(UINT_MAX)) {
        return false;
    }
    const int nPort = m_lPort;
    if (!Movixa_SetPlayedTimeEx(nPort, static_cast<unsigned int>(llMs))) {
        qDebug().nospace() << "CPlayWnd::SetTimePos() Fail dwErr=" << Movixa_GetLastError(nPort);
        return false;
    }
    return true;
}

bool CPlayWnd::SetPlayedTimeEx(int nMilliseconds)
{
    if (m_lPort < 0 || nMilliseconds < 0) {
        return false;
    }
    return Movixa_SetPlayedTimeEx(m_lPort, static_cast<unsigned int>(nMilliseconds)) != 0;
}

// Reports whether the engine's lookup succeeds; the position itself is not handed back to the
// caller.
bool CPlayWnd::CheckKeyFramePos(int nValue, int nType, int nReserved)
{
    if (m_lPort < 0) {
        return false;
    }
    const int nPort = m_lPort;
    if (!Movixa_GetKeyFramePos(nPort, unsigned(nValue), unsigned(nType), unsigned(nReserved))) {
        qDebug().nospace() << "CPlayWnd::CheckKeyFramePos() Movixa_GetKeyFramePos Fail dwErr=" << Movixa_GetLastError(nPort)
                 << ", nSubWndIndex=" << m_nSubWndIndex << ", m_lPort=" << nPort;
        return false;
    }
    return true;
}

// Asks the same yes or no question as CheckKeyFramePos, but of the lookup for the next key frame.
bool CPlayWnd::CheckNextKeyFramePos(int nValue, int nType, int nReserved)
{
    if (m_lPort < 0) {
        return false;
    }
    const int nPort = m_lPort;
    if (!Movixa_GetNextKeyFramePos(nPort, unsigned(nValue), unsigned(nType), unsigned(nReserved))) {
        qDebug().nospace() << "CPlayWnd::CheckNextKeyFramePos() Movixa_GetNextKeyFramePos Fail dwErr="
                 << Movixa_GetLastError(nPort) << ", nSubWndIndex=" << m_nSubWndIndex << ", m_lPort=" << nPort;
        return false;
    }
    return true;
}

unsigned int CPlayWnd::GetFileTime()
{
    const int nPort = m_lPort;
    return nPort >= 0 && IsActive() && m_nMediaType != MEDIA_TYPE_URL ? Movixa_GetFileTime(nPort) : 0;
}

// A result of 0 means an inactive window, a missing port or a network stream as well as an empty
// file. GoToEnd and both repeat points rely on this to refuse when there is no usable length.
unsigned int CPlayWnd::GetFileTotalFrames()
{
    const int nPort = m_lPort;
    return nPort >= 0 && IsActive() && m_nMediaType != MEDIA_TYPE_URL ? Movixa_GetFileTotalFrames(nPort) : 0;
}

unsigned int CPlayWnd::GetPlayedTime()
{
    const int nPort = m_lPort;
    return nPort >= 0 && IsActive() && m_nMediaType != MEDIA_TYPE_URL ? Movixa_GetPlayedTime(nPort) : 0;
}

// Here 0 is also the number of the first frame, so the result alone does not show whether anything
// is playing.
unsigned int CPlayWnd::GetCurrentFrameNum()
{
    const int nPort = m_lPort;
    return nPort >= 0 && IsActive() && m_nMediaType != MEDIA_TYPE_URL ? Movixa_GetCurrentFrameNum(nPort) : 0;
}

bool CPlayWnd::GetCurGlobalTime(MOVIXA_SYSTEM_TIME* pGlobalTime)
{
    const int nPort = m_lPort;
    if (nPort < 0 || pGlobalTime == nullptr) {
        qDebug().nospace() << "CPlayWnd::GetCurGlobalTime (m_lPort < 0) || (pGlobalTime == NULL)";
        return false;
    }
    // Filled locally first, so the caller's structure keeps its old content if the engine fails.
    MOVIXA_SYSTEM_TIME st{};
    if (!Movixa_GetSystemTime(nPort, &st)) {
        qDebug().nospace() << "Movixa_GetSystemTime dwErr=" << Movixa_GetLastError(nPort);
        return false;
    }
    *pGlobalTime = st;
    return true;
}

int CPlayWnd::GetSpeedLevel()
{
    return m_nSpeedLevel;
}

// The speed level on the window: "Speed * 2" and so on, or "Playing" at normal speed.
void CPlayWnd::ShowSpeedText()
{
    const int nLevel = m_nSpeedLevel;
    if (nLevel > 0) {
        // Each level doubles the speed, so level 3 shows 1 << 3 = 8 as "Speed * 8".
        ShowDisplayInfo(WithNumber(Text("IDS_MainWnd_SpeedUp", "Speed * %d"), 1 << nLevel));
    } else if (nLevel < 0) {
        // The level is negated before the shift: -2 gives 1 << 2 = 4 and shows "Speed / 4".
        ShowDisplayInfo(WithNumber(Text("IDS_MainWnd_SpeedDown", "Speed / %d"), 1 << -nLevel));
    } else {
        ShowDisplayInfo(Text("IDS_Global_Play", "Playing"));
    }
}

// Raises the speed by one level, up to 4. At the limit the engine is not called, but the text is
// shown again and the call succeeds.
bool CPlayWnd::Fast()
{
    if (!IsActive() || m_lPort < 0) {
        return false;
    }
    const int nPort = m_lPort;
    if (m_nSpeedLevel >= 4) {
        m_nSpeedLevel = 4;
    } else {
        // While paused the engine is left alone and just the level changes; PlayNotSync applies it
        // on resuming. While playing, a refusal by the engine leaves the level as it was.
        if (m_nPlayState == PLAY_STATE_PLAYING && !Movixa_Fast(nPort)) {
            return false;
        }
        ++m_nSpeedLevel;
        // Stepping up from -1 to 0 is normal speed and leaves the B-frame setting alone; from
        // level 1 on it becomes 2.
        if (m_nSpeedLevel > 0) {
            SetThrowBFrameNum(2);
        }
    }
    ShowSpeedText();
    return true;
}

bool CPlayWnd::Slow()
{
    if (!IsActive() || m_lPort < 0) {
        return false;
    }
    const int nPort = m_lPort;
    if (m_nSpeedLevel <= -4) {
        m_nSpeedLevel = -4;
    } else {
        if (m_nPlayState == PLAY_STATE_PLAYING && !Movixa_Slow(nPort)) {
            return false;
        }
        --m_nSpeedLevel;
        // Going from 2 to 1 is still faster than normal and keeps the setting. Reaching 0 or less
        // sets it back to 0, so that no B-frames are dropped.
        if (m_nSpeedLevel < 1) {
            SetThrowBFrameNum(0);
        }
    }
    ShowSpeedText();
    return true;
}

bool CPlayWnd::SetSpeedLevel(int nLevel)
{
    // Asking for the current level also returns false, so false does not have to mean an engine
    // failure.
    if (nLevel < -4 || nLevel > 4 || nLevel == m_nSpeedLevel) {
        return false;
    }
    // Each step keeps the level the engine reached; a failed step ends the change there.
    const int nDiff = nLevel - m_nSpeedLevel;
    // At most one of the two loops runs. From -1 to 2 the difference is 3 and Fast runs three
    // times, while the bound of the second loop is -3. From 2 to 0 it is -2 and Slow runs twice.
    for (int i = 0; i < nDiff; ++i) {
        if (!Fast()) {
            return false;
        }
    }
    for (int i = 0; i < -nDiff; ++i) {
        if (!Slow()) {
            return false;
        }
    }
    return m_nSpeedLevel == nLevel;
}

// Changes the direction. In a stopped window this just stores it, and PlayNotSync picks the engine
// call from m_bBackPlay later. It needs the file's frame index and is refused in a synchronisation
// group.
bool CPlayWnd::BackPlay(bool bBack)
{
    if (m_lPort < 0 || m_bSyncGroup || !m_bFileRefCreated) {
        return false;
    }
    const int nPort = m_lPort;
    if (m_nPlayState == PLAY_STATE_PAUSED || m_nPlayState == PLAY_STATE_PLAYING) {
        const bool bOk = bBack ? Movixa_ReversePlay(nPort) : Movixa_Play(nPort, m_pDisplayWnd);
        if (!bOk) {
            qDebug().nospace() << (bBack ? "CPlayWnd::BackPlay() Movixa_ReversePlay Fail m_lPort="
                               : "CPlayWnd::BackPlay() Movixa_Play Fail m_lPort=")
                     << nPort << ", dwErrorCode=" << Movixa_GetLastError(nPort);
            return false;
        }
        // Changing direction starts the engine, so a paused window has to be paused again to stay
        // on its picture.
        if (m_nPlayState == PLAY_STATE_PAUSED && !Movixa_Pause(nPort, 1)) {
            qDebug().nospace() << "CPlayWnd::BackPlay() Movixa_Pause Fail m_lPort=" << nPort
                     << ", dwErrorCode=" << Movixa_GetLastError(nPort);
        }
    }
    // A new direction begins at normal speed, so both the B-frame setting and the level go back to
    // 0.
    SetThrowBFrameNum(0);
    m_bBackPlay = bBack;
    m_nSpeedLevel = 0;
    return true;
}

bool CPlayWnd::IsBackPlay()
{
    return m_bBackPlay;
}

bool CPlayWnd::EnableSound(bool bOn)
{
    if (m_lPort < 0) {
        return false;
    }
    const int nPort = m_lPort;
    if (!(bOn ? Movixa_PlaySoundShare(nPort) : Movixa_StopSoundShare(nPort))) {
        return false;
    }
    // Changed after the engine agreed, so after a failure SetVolume still sees a difference and
    // tries again.
    m_nSoundState = bOn ? 1 : 0;
    return true;
}

bool CPlayWnd::SetVolume(bool bSound, int nVolume, bool bShowText)
{
    if (m_lPort < 0) {
        return false;
    }
    nVolume = qBound(0, nVolume, 200);
    if (!IsActive()) {
        return false;
    }
    const int nPort = m_lPort;
    // Switches the sound when its state is unknown (-1) or differs from the request, which avoids
    // an engine call on each volume change.
    if (m_nSoundState == -1 || m_nSoundState != (bSound ? 1 : 0)) {
        EnableSound(bSound);
    }
    if (bSound) {
        const float f = float(nVolume) / 100.0f;
        // Maps 0 to 100 percent onto 0 to 65535: 50 gives 32767. From 100 upwards the engine
        // volume stays at its maximum.
        const unsigned short nEngineVolume = f < 1.0f ? static_cast<unsigned short>(f * 65535.0f) : 65535;
        if (!Movixa_SetVolume(nPort, nEngineVolume)) {
            qDebug().nospace() << "CPlayWnd::SetVolume() Movixa_SetVolume Fail dwErr=" << Movixa_GetLastError(nPort);
            return false;
        }
        // The part above 100 goes in as amplification, so 150 passes 50. At 100 or below 0 is
        // passed, which removes the amplification left by an earlier louder setting.
        Movixa_AdjustWaveAudio(nPort, f > 1.0f ? nVolume - 100 : 0);
    }
    if (bShowText) {
        QString strText = QStringLiteral("%1: %2%").arg(Text("IDS_Global_SoundVolume", "Volume"),
                                                         QString::number(nVolume));
        // The hint appears at exactly 100, where any further increase is amplification. Without a
        // host the key name is empty.
        if (nVolume == 100) {
            const QString strKey = m_pDlgShow != nullptr ? m_pDlgShow->GetVolumeUpHotKeyText() : QString();
            strText += QLatin1Char(' ') + Text("IDS_Global_PressHotKeyToIncreaseVolume", "Press %s to increase volume")
                                              .replace(QStringLiteral("%s"), strKey);
        }
        ShowDisplayInfo(strText);
    }
    return true;
}

bool CPlayWnd::SetSyncGroup(bool bJoin)
{
    if (m_lPort < 0) {
        return false;
    }
    const int nPort = m_lPort;
    // Group 0 joins and -1 leaves. While m_bSyncGroup is set, single steps and BackPlay are
    // refused.
    if (!Movixa_SetSycGroup(nPort, bJoin ? 0 : -1)) {
        qDebug().nospace() << (bJoin ? "CPlayWnd::SetSyncGroup() Movixa_SetSycGroup(m_lPort, 0) Fail GetLastError()="
                           : "CPlayWnd::SetSyncGroup() Movixa_SetSycGroup(m_lPort, -1) Fail GetLastError()=")
                 << Movixa_GetLastError(nPort);
        return false;
    }
    m_bSyncGroup = bJoin;
    return true;
}

bool CPlayWnd::IsSyncGroup()
{
    return m_bSyncGroup;
}

bool CPlayWnd::IsFileRefCreated()
{
    return m_bFileRefCreated;
}

// Stores the start of the loop but does not start the timer; SetRepeatB does that. The frame must
// lie below the total, which also rules out streams because their total is 0.
bool CPlayWnd::SetRepeatA(unsigned int nFrame)
{
    if (nFrame >= GetFileTotalFrames() || (m_pDlgShow != nullptr && m_pDlgShow->IsSyncPlay()) || !IsActive()) {
        return false;
    }
    m_bRepeatASet = true;
    m_nRepeatAFrame = nFrame;
    return true;
}

// B may equal the total, meaning up to the end of the file: with 500 frames, 1 to 500 are
// accepted. Frame 0 is refused because no start could lie before it.
bool CPlayWnd::SetRepeatB(unsigned int nFrame)
{
    if (nFrame == 0 || nFrame > GetFileTotalFrames() || (m_pDlgShow != nullptr && m_pDlgShow->IsSyncPlay()) ||
        !IsActive()) {
        return false;
    }
    m_bRepeatBSet = true;
    m_nRepeatBFrame = nFrame;
    // A missing A, or one at or after B, is replaced by frame 0, so the loop has a length of at
    // least one frame.
    if (!m_bRepeatASet || m_nRepeatAFrame >= m_nRepeatBFrame) {
        m_bRepeatASet = true;
        m_nRepeatAFrame = 0;
    }
    // Created on first use and reused afterwards; the window is its parent and deletes it.
    if (m_pRepeatABTimer == nullptr) {
        m_pRepeatABTimer = new (std::nothrow) QTimer(this);
        if (m_pRepeatABTimer == nullptr) {
            return false;
        }
        if (!connect(m_pRepeatABTimer, &QTimer::timeout, this, &CPlayWnd::On_RepeatABTimer)) {
            return false;
        }
    }
    // The position is checked twice a second, so playback can run somewhat past B before it jumps.
    // Setting B again restarts the interval.
    m_pRepeatABTimer->start(500);
    return true;
}

// Either pointer may be null if the caller wants just the other value.
bool CPlayWnd::GetRepeatA(bool* pbSet, unsigned int* pnFrame)
{
    if (pbSet != nullptr) {
        *pbSet = m_bRepeatASet;
    }
    if (pnFrame != nullptr) {
        *pnFrame = m_nRepeatAFrame;
    }
    return true;
}

bool CPlayWnd::GetRepeatB(bool* pbSet, unsigned int* pnFrame)
{
    if (pbSet != nullptr) {
        *pbSet = m_bRepeatBSet;
    }
    if (pnFrame != nullptr) {
        *pnFrame = m_nRepeatBFrame;
    }
    return true;
}

bool CPlayWnd::CancelRepeatAB()
{
    m_bRepeatASet = false;
    m_bRepeatBSet = false;
    m_nRepeatAFrame = 0;
    m_nRepeatBFrame = 0;
    // The timer is stopped but kept, so the next SetRepeatB can start it again.
    if (m_pRepeatABTimer != nullptr) {
        m_pRepeatABTimer->stop();
    }
    return true;
}

void CPlayWnd::On_RepeatABTimer()
{
    if (!m_bRepeatASet || !m_bRepeatBSet || (m_pDlgShow != nullptr && m_pDlgShow->IsSyncPlay())) {
        return;
    }
    const unsigned int nTotal = GetFileTotalFrames();
    const unsigned int nLast = nTotal - 1;
    const unsigned int nCur = GetCurrentFrameNum();
    const unsigned int nA = m_nRepeatAFrame;
    const unsigned int nB = m_nRepeatBFrame;
    if (!m_bBackPlay) {
        // Forward, A belongs to the loop and B does not. The last frame is tested separately
        // because playback never reaches a B equal to the total: with A = 100 and B = 500 of 500
        // frames, it is frame 499 that leads back to 100.
        if (nA <= nCur && nCur < nB && nCur < nLast) {
            return;
        }
        SetFramePos(nA);
    } else {
        // Backward the ends swap roles: B belongs to the loop and reaching A ends the pass. With A
        // = 100 and B = 200, frame 100 leads back to 200.
        if (nA < nCur && nCur <= nB) {
            return;
        }
        // A B equal to the total is one past the last frame, so 500 of 500 frames becomes frame
        // 499.
        SetFramePos(nB == nTotal ? nLast : nB);
    }
}
