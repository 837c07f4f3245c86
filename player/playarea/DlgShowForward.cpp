// The play area's forwarders: each reaches the selected window, a window by index, or every
// window, under the rules of synchronised playback (refused, all members, or the group's state).
#include "DlgShow.h"

#include "PlayWnd.h"

#include <QDir>

// The current selection index goes to GetFilePathByWndIndex, which supplies the null check, so
// with no window behind that index the result is an empty QString.
QString CDlgShow::GetFilePath()
{
    return GetFilePathByWndIndex(m_nSelWndIndex);
}

QString CDlgShow::GetFilePathByWndIndex(int nIndex)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return pWnd != nullptr ? pWnd->GetFilePath() : QString();
}

// Returns -1 when the selection has no window.
int CDlgShow::GetPort()
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr ? pWnd->GetPort() : -1;
}

// The window and the buffer are both tested before the call, and && stops at the first failure, so
// the window never receives a null buffer from here.
bool CDlgShow::GetWatermarkInfo(void* pBuffer)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pBuffer != nullptr && pWnd->GetWatermarkInfo(pBuffer);
}

// Outside synchronised playback this is the selected window's own state. In it, one playing member
// is enough to make the group playing. Failing that, one paused member makes it paused, and
// otherwise the group counts as stopped. For example, members that are stopped, paused and closed
// give paused. PlayOrPause and SetSyncPlayPrecent both decide by this result.
int CDlgShow::GetPlayState()
{
    if (!m_bSyncPlay) {
        CPlayWnd* pWnd = SelWnd();
        return pWnd != nullptr ? pWnd->GetPlayState() : PLAY_STATE_CLOSED;
    }
    // The group's state: only the member windows count.
    if (m_vecSyncPlayItem.empty()) {
        // An empty group reads as closed, and PlayOrPause then refuses instead of calling Play.
        return PLAY_STATE_CLOSED;
    }
    bool bPaused = false;
    for (const SyncPlayItem& item : m_vecSyncPlayItem) {
        CPlayWnd* pWnd = WndByIndex(item.nWndIndex);
        // A member whose window is gone counts as closed, so it can neither make the group playing
        // nor paused.
        const int nState = pWnd != nullptr ? pWnd->GetPlayState() : PLAY_STATE_CLOSED;
        if (nState == PLAY_STATE_PLAYING) {
            return PLAY_STATE_PLAYING;
        }
        bPaused = bPaused || nState == PLAY_STATE_PAUSED;
    }
    // Once the group has entries the answer is never closed: members that are all closed still
    // give stopped here.
    return bPaused ? PLAY_STATE_PAUSED : PLAY_STATE_STOPPED;
}

int CDlgShow::GetPlayStateByWndIndex(int nIndex)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return pWnd != nullptr ? pWnd->GetPlayState() : PLAY_STATE_CLOSED;
}

int CDlgShow::GetMediaTypeByWndIndex(int nIndex)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return pWnd != nullptr ? pWnd->GetMediaType() : MEDIA_TYPE_NONE;
}

unsigned int CDlgShow::GetFileTotalFrames()
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr ? pWnd->GetFileTotalFrames() : 0;
}

unsigned int CDlgShow::GetFileTime()
{
    return GetFileTimeByWndIndex(m_nSelWndIndex);
}

unsigned int CDlgShow::GetPlayedTime()
{
    return GetPlayedTimeByWndIndex(m_nSelWndIndex);
}

unsigned int CDlgShow::GetPlayedTimeByWndIndex(int nIndex)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return pWnd != nullptr ? pWnd->GetPlayedTime() : 0;
}

unsigned int CDlgShow::GetFileTimeByWndIndex(int nIndex)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return pWnd != nullptr ? pWnd->GetFileTime() : 0;
}

unsigned int CDlgShow::GetCurrentFrameNum()
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr ? pWnd->GetCurrentFrameNum() : 0;
}

// False covers two cases the caller cannot tell apart: no selected window, or a value the window
// itself turned down.
bool CDlgShow::SetThrowBFrameNum(int nNum)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->SetThrowBFrameNum(nNum);
}

int CDlgShow::GetThrowBFrameNum()
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr ? pWnd->GetThrowBFrameNum() : -1;
}

bool CDlgShow::SetMotionFlow(int nMode)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->SetMotionFlow(nMode);
}

int CDlgShow::GetMotionFlow()
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr ? pWnd->GetMotionFlow() : 0;
}

// True says only that the window was found. The outcome of the window's own call is not reported.
bool CDlgShow::SetRenderPrivateData(int nIndex, int nType, bool bOn)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    if (pWnd == nullptr) {
        return false;
    }
    pWnd->SetRenderPrivateData(nType, bOn);
    return true;
}

int CDlgShow::GetRenderPrivateData(int nIndex)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return pWnd != nullptr ? pWnd->GetRenderPrivateData() : 0;
}

bool CDlgShow::SetRotateAngle(int nAngle)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->SetRotateAngle(nAngle);
}

int CDlgShow::GetRotateAngle()
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr ? pWnd->GetRotateAngle() : -1;
}

// Works on the whole window array, whatever the selection or the synchronised mode. The states are
// compared one by one instead of through IsActiveState, so a window in PLAY_STATE_OPENED gets the
// colours too, while closed and stopped ones are passed over.
void CDlgShow::SetColor(int nBrightness, int nContrast, int nSaturation, int nHue)
{
    for (CPlayWnd* pWnd : m_pPlayWnd) {
        if (pWnd == nullptr) {
            continue;
        }
        const int nState = pWnd->GetPlayState();
        if (nState != PLAY_STATE_CLOSED && nState != PLAY_STATE_STOPPED) {
            pWnd->SetColor(nBrightness, nContrast, nSaturation, nHue);
        }
    }
}

// Reads the first active window in array order, which need not be the selected one. If no window
// is active the four outputs are not written, so the caller has to give them values beforehand.
void CDlgShow::GetColor(int* pnBrightness, int* pnContrast, int* pnSaturation, int* pnHue)
{
    for (CPlayWnd* pWnd : m_pPlayWnd) {
        if (pWnd != nullptr && IsActiveState(pWnd->GetPlayState())) {
            pWnd->GetColor(pnBrightness, pnContrast, pnSaturation, pnHue);
            return;
        }
    }
}

// Both output pointers are tested before the window is asked. On false from these tests neither
// output has been touched.
bool CDlgShow::GetImageSize(int* pnWidth, int* pnHeight)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pnWidth != nullptr && pnHeight != nullptr && pWnd->GetImageSize(pnWidth, pnHeight);
}

int CDlgShow::CapPic(int nSaveType, QString strFolder)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr ? pWnd->CapPicWithInfo(nSaveType, strFolder) : 0;
}

// Makes sure the capture thread runs and the target folder exists before the selected window is
// told to switch. Both steps happen for bOn false as well, since the flag is only passed along.
// The result is the window's answer alone.
bool CDlgShow::ConCapPic(bool bOn, int nMode, int nGap, int nMaxNum, QString strFolder, int nSaveType)
{
    CPlayWnd* pWnd = SelWnd();
    if (pWnd == nullptr) {
        return false;
    }
    // The thread is shared by the whole play area, so it is started on the first request and later
    // calls find it running.
    if (!m_ConCapThread.isRunning()) {
        m_ConCapThread.start();
    }
    const QString strNative = QDir::toNativeSeparators(strFolder);
    // An empty folder goes to the window as it is, because QDir would read an empty path as the
    // working directory. For other paths mkpath also creates missing parent folders, which mkdir
    // would not.
    if (!strNative.isEmpty() && !QDir(strNative).exists()) {
        QDir().mkpath(strNative);
    }
    return pWnd->ConCapPic(bOn, nMode, nGap, nMaxNum, strNative, nSaveType);
}

bool CDlgShow::IsConCapPicRunning()
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->IsConCapPicRunning();
}

void CDlgShow::RefreshPlayEx(int nRegion)
{
    if (CPlayWnd* pWnd = SelWnd()) {
        pWnd->RefreshPlayEx(nRegion);
    }
}

// Stepping is refused during synchronised playback. A refusal returns before the signal, but once
// the window has been asked the signal goes out whether the step worked or not, so the controls
// show the state that resulted.
bool CDlgShow::FrameForward()
{
    CPlayWnd* pWnd = SelWnd();
    if (m_bSyncPlay || pWnd == nullptr) {
        return false;
    }
    const bool bResult = pWnd->FrameForward();
    emit Sig_UpdateCtrlStatus();
    return bResult;
}

bool CDlgShow::FrameBackward()
{
    CPlayWnd* pWnd = SelWnd();
    if (m_bSyncPlay || pWnd == nullptr) {
        return false;
    }
    const bool bResult = pWnd->FrameBackward();
    emit Sig_UpdateCtrlStatus();
    return bResult;
}

// True means the request was accepted, not that a speed changed: a selected window that is not
// active is left alone and still gives true and the signal. In synchronised mode the selection
// plays no part, and the loop takes active windows from the array without consulting the member
// list. False is left for a missing selection outside that mode.
bool CDlgShow::Fast()
{
    CPlayWnd* pSel = SelWnd();
    if (m_bSyncPlay) {
        for (CPlayWnd* pWnd : m_pPlayWnd) {
            if (pWnd != nullptr && IsActiveState(pWnd->GetPlayState())) {
                pWnd->Fast();
            }
        }
    } else if (pSel == nullptr) {
        return false;
    } else if (IsActiveState(pSel->GetPlayState())) {
        pSel->Fast();
    }
    emit Sig_UpdateCtrlStatus();
    return true;
}

// Follows the same rules as Fast, including true for an inactive selection, and both must stay
// alike so that synchronised windows keep a common speed level for GetSpeedLevel.
bool CDlgShow::Slow()
{
    CPlayWnd* pSel = SelWnd();
    if (m_bSyncPlay) {
        for (CPlayWnd* pWnd : m_pPlayWnd) {
            if (pWnd != nullptr && IsActiveState(pWnd->GetPlayState())) {
                pWnd->Slow();
            }
        }
    } else if (pSel == nullptr) {
        return false;
    } else if (IsActiveState(pSel->GetPlayState())) {
        pSel->Slow();
    }
    emit Sig_UpdateCtrlStatus();
    return true;
}

bool CDlgShow::SetFramePos(int nFrame)
{
    CPlayWnd* pWnd = SelWnd();
    // The negative test has to come before the cast below. With a 32-bit unsigned, -1 would turn
    // into frame 4294967295.
    if (m_bSyncPlay || pWnd == nullptr || nFrame < 0) {
        return false;
    }
    const bool bResult = pWnd->SetFramePos(unsigned(nFrame));
    emit Sig_UpdateCtrlStatus();
    return bResult;
}

bool CDlgShow::SetTimePos(int nSeconds)
{
    CPlayWnd* pWnd = SelWnd();
    if (m_bSyncPlay || pWnd == nullptr) {
        return false;
    }
    const bool bResult = pWnd->SetTimePos(nSeconds);
    emit Sig_UpdateCtrlStatus();
    return bResult;
}

bool CDlgShow::SetPlayedTimeEx(int nMilliseconds)
{
    CPlayWnd* pWnd = SelWnd();
    if (m_bSyncPlay || pWnd == nullptr) {
        return false;
    }
    const bool bResult = pWnd->SetPlayedTimeEx(nMilliseconds);
    emit Sig_UpdateCtrlStatus();
    return bResult;
}

// Unlike SetTimePos, this sends no Sig_UpdateCtrlStatus, so a caller that needs the controls
// refreshed must see to it.
bool CDlgShow::SetTimePosByWndIndex(int nIndex, int nSeconds)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return !m_bSyncPlay && pWnd != nullptr && pWnd->SetTimePos(nSeconds);
}

// PlayNotSync runs only if Open succeeded. False can therefore also mean that the file was opened
// but did not start. No status signal is sent from here.
bool CDlgShow::OpenAndPlay(int nIndex, OpenInfo* pInfo)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    if (m_bSyncPlay || pWnd == nullptr || pInfo == nullptr) {
        return false;
    }
    return pWnd->Open(pInfo) && pWnd->PlayNotSync(false);
}

// Chooses by GetPlayState, so in synchronised mode the group's state decides, not the selected
// window's. Paused and stopped lead to Play, playing leads to Pause, and a closed or merely opened
// window is refused without a signal. The results of Play and Pause are not passed on.
bool CDlgShow::PlayOrPause()
{
    const int nState = GetPlayState();
    if (nState == PLAY_STATE_PAUSED || nState == PLAY_STATE_STOPPED) {
        Play();
    } else if (nState == PLAY_STATE_PLAYING) {
        Pause();
    } else {
        return false;
    }
    // Play has already sent this signal by now, and so has Pause unless the selection had no
    // window, so receivers must cope with getting it twice for one click.
    emit Sig_UpdateCtrlStatus();
    return true;
}

// Returns true in every case and always sends the signal. Callers who need to know whether a given
// window started should use PlayByWndIndex.
bool CDlgShow::Play()
{
    if (m_bSyncPlay) {
        for (int i = 0; i < kMaxPlayWnd; ++i) {
            CPlayWnd* pWnd = m_pPlayWnd[i];
            // The running flag keeps out windows that did not join the group and members that
            // LocateSyncMember has parked at their end, which would otherwise be started with no
            // recorded time left.
            if (pWnd == nullptr || !m_bSyncRunning[i]) {
                continue;
            }
            const int nState = pWnd->GetPlayState();
            if (nState != PLAY_STATE_CLOSED && nState != PLAY_STATE_PLAYING) {
                pWnd->PlayNotSync(false);
            }
        }
    } else {
        // The result is dropped: a selection that is closed or already playing is refused there,
        // but Play still returns true.
        PlayByWndIndex(m_nSelWndIndex);
    }
    emit Sig_UpdateCtrlStatus();
    return true;
}

// Starts a window that is opened, paused or stopped. A closed window has nothing to play and a
// playing one needs no start, so both return false, and no signal is sent.
bool CDlgShow::PlayByWndIndex(int nIndex)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    if (m_bSyncPlay || pWnd == nullptr) {
        return false;
    }
    const int nState = pWnd->GetPlayState();
    if (nState == PLAY_STATE_CLOSED || nState == PLAY_STATE_PLAYING) {
        return false;
    }
    return pWnd->PlayNotSync(false);
}

// In synchronised mode each playing window is paused and the result is true even if none was. The
// running flags are not touched, so a later Play resumes the same members.
bool CDlgShow::Pause()
{
    bool bResult = true;
    if (m_bSyncPlay) {
        for (CPlayWnd* pWnd : m_pPlayWnd) {
            if (pWnd != nullptr && pWnd->GetPlayState() == PLAY_STATE_PLAYING) {
                pWnd->Pause();
            }
        }
    } else {
        CPlayWnd* pWnd = SelWnd();
        if (pWnd == nullptr) {
            return false;
        }
        bResult = pWnd->Pause();
    }
    emit Sig_UpdateCtrlStatus();
    return bResult;
}

// Sends no status signal; SyncStop, which calls this outside synchronised mode, sends it
// afterwards.
bool CDlgShow::StopByWndIndex(int nIndex)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return !m_bSyncPlay && pWnd != nullptr && pWnd->Stop();
}

// In synchronised mode this closes each window that is not yet closed, member or not, and returns
// true. Otherwise only the selected window is closed and its answer is returned.
bool CDlgShow::Close()
{
    bool bResult = true;
    if (m_bSyncPlay) {
        for (CPlayWnd* pWnd : m_pPlayWnd) {
            if (pWnd != nullptr && pWnd->GetPlayState() != PLAY_STATE_CLOSED) {
                pWnd->Close();
            }
        }
    } else {
        CPlayWnd* pWnd = SelWnd();
        if (pWnd == nullptr) {
            return false;
        }
        bResult = pWnd->Close();
    }
    emit Sig_UpdateCtrlStatus();
    return bResult;
}

// In synchronised mode no window is moved, yet the signal is sent and true returned, which differs
// from FrameForward and SetTimePos, where that mode means false.
bool CDlgShow::GoToStart()
{
    bool bResult = true;
    if (!m_bSyncPlay) {
        CPlayWnd* pWnd = SelWnd();
        if (pWnd == nullptr) {
            return false;
        }
        bResult = pWnd->GoToStart();
    }
    emit Sig_UpdateCtrlStatus();
    return bResult;
}

// Treats synchronised mode as GoToStart does: nothing moves and the result is true.
bool CDlgShow::GoToEnd()
{
    bool bResult = true;
    if (!m_bSyncPlay) {
        CPlayWnd* pWnd = SelWnd();
        if (pWnd == nullptr) {
            return false;
        }
        bResult = pWnd->GoToEnd();
    }
    emit Sig_UpdateCtrlStatus();
    return bResult;
}

// Finds the window by its port, so it works without an index. It is not refused in synchronised
// mode, stops only the first match in array order, and sends no signal. False means no window has
// the port or the window failed to stop.
bool CDlgShow::StopByPort(int nPort)
{
    for (CPlayWnd* pWnd : m_pPlayWnd) {
        if (pWnd != nullptr && pWnd->GetPort() == nPort) {
            return pWnd->Stop();
        }
    }
    return false;
}

// Fast and Slow step all active windows together in synchronised mode, so the first active one can
// speak for the rest. With none active the level is 0, as it is for a missing selection.
int CDlgShow::GetSpeedLevel()
{
    if (m_bSyncPlay) {
        for (CPlayWnd* pWnd : m_pPlayWnd) {
            if (pWnd != nullptr && IsActiveState(pWnd->GetPlayState())) {
                return pWnd->GetSpeedLevel();
            }
        }
        return 0;
    }
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr ? pWnd->GetSpeedLevel() : 0;
}

// Sets an absolute level and is refused in synchronised mode, where the speed changes through Fast
// and Slow instead. No signal is sent.
bool CDlgShow::SetSpeedLevel(int nLevel)
{
    CPlayWnd* pWnd = SelWnd();
    return !m_bSyncPlay && pWnd != nullptr && pWnd->SetSpeedLevel(nLevel);
}

// Closes each window that shows the file, in two passes: the first collects indexes, the second
// closes. It returns true even when nothing matched.
bool CDlgShow::CloseByFilePath(QString strFilePath)
{
    // The path is compared both as given and with native separators. On Windows, C:/rec/a.mp4 also
    // matches a window that holds C:\rec\a.mp4.
    const QString strNative = QDir::toNativeSeparators(strFilePath);
    std::vector<int> vecIndexes;
    for (int i = 0; i < kMaxPlayWnd; ++i) {
        CPlayWnd* pWnd = m_pPlayWnd[i];
        if (pWnd == nullptr) {
            continue;
        }
        const int nState = pWnd->GetPlayState();
        const QString strPath = pWnd->GetFilePath();
        // A closed window may still report a path, so the state is checked as well; windows that
        // are only opened are left alone too.
        if (nState != PLAY_STATE_CLOSED && nState != PLAY_STATE_OPENED &&
            (strPath == strFilePath || strPath == strNative)) {
            vecIndexes.push_back(i);
        }
    }
    for (int i : vecIndexes) {
        if (m_bSyncPlay) {
            // The window leaves the group before it closes, and its flag is cleared so that Play
            // and GetSyncPlayPrecent pass over it. Its entry in the member list stays, where
            // GetPlayState counts it as closed.
            m_pPlayWnd[i]->SetSyncGroup(false);
            m_bSyncRunning[i] = false;
        }
        m_pPlayWnd[i]->Close();
    }
    // The controls are refreshed once after all closes, and not at all if nothing was closed.
    if (!vecIndexes.empty()) {
        emit Sig_UpdateCtrlStatus();
    }
    return true;
}

bool CDlgShow::CheckKeyFramePos(int nValue, int nType, int nReserved)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->CheckKeyFramePos(nValue, nType, nReserved);
}

bool CDlgShow::CheckNextKeyFramePos(int nValue, int nType, int nReserved)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->CheckNextKeyFramePos(nValue, nType, nReserved);
}

bool CDlgShow::BackPlay(bool bBack)
{
    CPlayWnd* pWnd = SelWnd();
    if (m_bSyncPlay || pWnd == nullptr) {
        return false;
    }
    const bool bResult = pWnd->BackPlay(bBack);
    emit Sig_UpdateCtrlStatus();
    return bResult;
}

bool CDlgShow::IsBackPlay()
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->IsBackPlay();
}

bool CDlgShow::GetFileInfo(PlayWndFileInfo* pInfo)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pInfo != nullptr && pWnd->GetFileInfo(pInfo);
}

// Addressed by index and open to synchronised mode as well, so the sound of one member can be
// changed while the group plays.
bool CDlgShow::SetVolume(int nIndex, bool bSound, int nVolume, bool bShowText)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return pWnd != nullptr && pWnd->SetVolume(bSound, nVolume, bShowText);
}

bool CDlgShow::PartZoom(bool bOn)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->PartZoom(bOn);
}

bool CDlgShow::IsPartZoom()
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->IsPartZoom();
}

// True zooms in by one step and false zooms out, and the window's answer is returned.
bool CDlgShow::PartZoomScale(bool bIn)
{
    CPlayWnd* pWnd = SelWnd();
    if (pWnd == nullptr) {
        return false;
    }
    return bIn ? pWnd->On_PartZoomScalePlus() : pWnd->On_PartZoomScaleMinus();
}

bool CDlgShow::SetVIEModuConfig(int nFlags, bool bEnable)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->SetVIEModuConfig(nFlags, bEnable);
}

bool CDlgShow::SetVIEParaConfig(MOVIXA_VIE_PARA_CONFIG* pConfig)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pConfig != nullptr && pWnd->SetVIEParaConfig(pConfig);
}

bool CDlgShow::GetVIEParaConfig(MOVIXA_VIE_PARA_CONFIG* pConfig)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pConfig != nullptr && pWnd->GetVIEParaConfig(pConfig);
}

bool CDlgShow::SetImageScaleMode(int nIndex, int nMode)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return pWnd != nullptr && pWnd->SetImageScaleMode(nMode);
}

bool CDlgShow::GetImageScaleMode(int nIndex, int* pnMode)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    // On false the output keeps its old value, since it is written only after both checks.
    if (pWnd == nullptr || pnMode == nullptr) {
        return false;
    }
    *pnMode = pWnd->GetImageScaleMode();
    return true;
}

bool CDlgShow::GetScaledPictureSize(int nIndex, int* pnWidth, int* pnHeight)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return pWnd != nullptr && pWnd->GetScaledPictureSize(pnWidth, pnHeight);
}

bool CDlgShow::SetPlayWndPrecentMode(int nIndex, int nMode)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return pWnd != nullptr && pWnd->SetPlayWndPrecentMode(nMode);
}

// Answers 1 or 0 as an int, unlike GetImageScaleMode with its bool. The mode itself comes back
// through pnMode, which is written only for 1.
int CDlgShow::GetPlayWndPrecentMode(int nIndex, int* pnMode)
{
    CPlayWnd* pWnd = WndByIndex(nIndex);
    if (pWnd == nullptr || pnMode == nullptr) {
        return 0;
    }
    *pnMode = pWnd->GetPlayWndPrecentMode();
    return 1;
}

bool CDlgShow::IsFileRefCreated()
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->IsFileRefCreated();
}

// A repeat point can be set only while the selected window is active. Reading or cancelling the
// points has no such condition, so that still works after playback has stopped.
bool CDlgShow::SetRepeatA(unsigned int nFrame)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && IsActiveState(pWnd->GetPlayState()) && pWnd->SetRepeatA(nFrame);
}

bool CDlgShow::SetRepeatB(unsigned int nFrame)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && IsActiveState(pWnd->GetPlayState()) && pWnd->SetRepeatB(nFrame);
}

bool CDlgShow::GetRepeatA(bool* pbSet, unsigned int* pnFrame)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->GetRepeatA(pbSet, pnFrame);
}

bool CDlgShow::GetRepeatB(bool* pbSet, unsigned int* pnFrame)
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->GetRepeatB(pbSet, pnFrame);
}

bool CDlgShow::CancelRepeatAB()
{
    CPlayWnd* pWnd = SelWnd();
    return pWnd != nullptr && pWnd->CancelRepeatAB();
}
