// The play window's snapshots and continuous capture. Until the capture work lands, every one of
// them refuses: a snapshot reports "failed" (0) and a series does not start, so no caller takes a
// refusal for a saved picture.
#include "PlayWnd.h"

int CPlayWnd::CapPicWithInfo(int nSaveType, QString strFolder)
{
    Q_UNUSED(nSaveType);
    Q_UNUSED(strFolder);
    return 0; // not built yet: nothing is saved and no text claims otherwise
}

int CPlayWnd::CapPic(int nSaveType, QString strFolder, QString* pstrSavedPath)
{
    Q_UNUSED(nSaveType);
    Q_UNUSED(strFolder);
    if (pstrSavedPath != nullptr) {
        pstrSavedPath->clear();
    }
    return 0; // not built yet: result "failed"
}

bool CPlayWnd::ConCapPic(bool bOn, int nMode, int nGap, int nMaxNum, QString strFolder, int nSaveType)
{
    Q_UNUSED(bOn);
    Q_UNUSED(nMode);
    Q_UNUSED(nGap);
    Q_UNUSED(nMaxNum);
    Q_UNUSED(strFolder);
    Q_UNUSED(nSaveType);
    return false; // not built yet: no series starts
}

bool CPlayWnd::PostConCapData(MOVIXA_DISPLAY_INFO* pstDisplayInfo)
{
    Q_UNUSED(pstDisplayInfo);
    return false; // not built yet: no frame is queued
}

bool CPlayWnd::ConCapPicFail()
{
    return false; // not built yet: there is no series to end
}

bool CPlayWnd::IsConCapPicRunning()
{
    return m_bConCapPic;
}
