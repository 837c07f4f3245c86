// The play window's snapshots and continuous capture. A snapshot is written on the GUI thread; a
// series copies displayed frames on the engine's display thread into the window's ring and
// queues them for the shared conversion worker.
#include "PlayWnd.h"

#include "ConCapRing.h"
#include "ConCapThread.h"
#include "PictureFile.h"

#include "LanguageParser.h"
#include "PlayHelper.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>

#include <climits>
#include <cstring>

namespace {

QString Text(const char* pszKey, const QString& strFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, strFallback);
    return strText;
}

// Bytes a snapshot of the picture may need: a BMP of the picture with room to spare.
qint64 CapPicBufSize(int nWidth, int nHeight)
{
    const bool bHalfHeight = nWidth == 704 && (nHeight == 288 || nHeight == 240);
    return qint64(nWidth) * nHeight * (bHalfHeight ? 10 : 5);
}

QString NativeFolder(const QString& strFolder)
{
    const QString strNative = QDir::toNativeSeparators(strFolder);
    if (!QDir(strNative).exists()) {
        QDir().mkpath(strNative);
    }
    return strNative;
}

bool IsRecordUsable(const MOVIXA_DISPLAY_INFO* p)
{
    return p->pBuf != nullptr && p->nBufLen > 0 && p->nWidth > 0 && p->nHeight > 0 && p->nType == MOVIXA_T_YV12 &&
           qint64(p->nBufLen) == qint64(p->nWidth) * p->nHeight * 3 / 2;
}

constexpr int kMinConCapRingSize = 10485760;

} // namespace

int CPlayWnd::CapPicWithInfo(int nSaveType, QString strFolder)
{
    if (!IsActive()) {
        return CAP_PIC_FAIL;
    }
    QString strSavedPath;
    const int nResult = CapPic(nSaveType, strFolder, &strSavedPath);
    QString strText;
    switch (nResult) {
    case CAP_PIC_OK:
        strText = Text("IDS_MainWnd_CaptureSuccess", "Capture succeeded.") + QStringLiteral(" : ") + strSavedPath;
        break;
    case CAP_PIC_DISK_FULL:
        strText = Text("IDS_Global_DiskNotEnough", "No enough space.");
        break;
    case CAP_PIC_WRITE_FAIL:
        strText = Text("IDS_SnipvelDlg_WriteFileFail", "Failed to write the file.");
        break;
    default:
        strText = Text("IDS_MainWnd_CaptureFail", "Capture failed.");
        break;
    }
    {
        QMutexLocker lock(&m_mtxShared);
        m_strSavedPath = nResult == CAP_PIC_OK ? strSavedPath : QString();
    }
    m_bShowSavedPath = nResult == CAP_PIC_OK;
    ShowDisplayInfo(strText);
    return nResult;
}

int CPlayWnd::CapPic(int nSaveType, QString strFolder, QString* pstrSavedPath)
{
    if (pstrSavedPath != nullptr) {
        pstrSavedPath->clear();
    }
    // The size is read for every snapshot: a size kept from an earlier, smaller picture would give
    // a buffer the engine cannot fill.
    int nWidth = 0, nHeight = 0;
    if (!GetImageSize(&nWidth, &nHeight) || nWidth <= 0 || nHeight <= 0) {
        qDebug() << "CapOnePic fail 1";
        return CAP_PIC_FAIL;
    }
    const qint64 llBufSize = CapPicBufSize(nWidth, nHeight);
    if (llBufSize > INT_MAX) {
        qDebug() << "CapOnePic fail 1";
        return CAP_PIC_FAIL;
    }
    const int nBufSize = int(llBufSize);
    unsigned long long ullFree = 0;
    if (!CPlayHelper::GetDiskFreeSpaceW(strFolder, ullFree)) {
        qDebug() << "CapOnePic fail 1";
        return CAP_PIC_FAIL;
    }
    if (ullFree <= (unsigned long long)nBufSize) {
        qDebug() << "CapOnePic fail 1";
        return CAP_PIC_DISK_FULL;
    }
    if (m_pCapPicBuf != nullptr && m_nCapPicBufSize < nBufSize) {
        delete[] m_pCapPicBuf;
        m_pCapPicBuf = nullptr;
        m_nCapPicBufSize = 0;
    }
    if (m_pCapPicBuf == nullptr) {
        m_pCapPicBuf = new (std::nothrow) unsigned char[size_t(nBufSize)];
        if (m_pCapPicBuf == nullptr) {
            qDebug() << "CapOnePic fail 4";
            return CAP_PIC_FAIL;
        }
        m_nCapPicBufSize = nBufSize;
    }
    const QString strNative = NativeFolder(strFolder);
    const QDateTime dtNow = QDateTime::currentDateTime();
    unsigned int nLen = 0;
    const int nPort = m_lPort;
    if (nSaveType != 0) {
        if (!Movixa_GetJPEG(nPort, m_pCapPicBuf, unsigned(m_nCapPicBufSize), &nLen)) {
            qDebug().nospace() << "CPlayWnd::CapPic() Movixa_GetJPEG() FAIL dwErr=" << Movixa_GetLastError(nPort);
            return CAP_PIC_FAIL;
        }
    } else if (!Movixa_GetBMP(nPort, m_pCapPicBuf, unsigned(m_nCapPicBufSize), &nLen)) {
        qDebug().nospace() << "CPlayWnd::CapPic() Movixa_GetBMP() FAIL dwErr=" << Movixa_GetLastError(nPort);
        return CAP_PIC_FAIL;
    }
    if (nLen == 0 || nLen > unsigned(m_nCapPicBufSize)) {
        qDebug() << "CapOnePic fail 5";
        return CAP_PIC_FAIL;
    }
    // A new name when the picture's name is taken; a short write leaves no file behind.
    const QString strPath = CPictureFile::WriteNew(CPictureFile::MakePath(strNative, dtNow, nSaveType), m_pCapPicBuf, nLen);
    if (strPath.isEmpty()) {
        qDebug() << "CapOnePic fail 5";
        return CAP_PIC_WRITE_FAIL;
    }
    if (pstrSavedPath != nullptr) {
        *pstrSavedPath = strPath;
    }
    return CAP_PIC_OK;
}

bool CPlayWnd::ConCapPic(bool bOn, int nMode, int nGap, int nMaxNum, QString strFolder, int nSaveType)
{
    if ((nMode != 0 && nMode != 1) || (nSaveType != 0 && nSaveType != 1) || nGap < 0 || nMaxNum <= 0 ||
        strFolder.isEmpty() || !IsActive()) {
        return false;
    }
    if (!bOn) {
        {
            QMutexLocker lock(&m_mtxConCap);
            m_bConCapPic = false;
        }
        ShowDisplayInfo(Text("IDS_MainWnd_ConCapCompleted", "Continuous shooting completed."));
        return true;
    }
    const qint64 llNeeded = qint64(m_nPicWidth) * m_nPicHeight * 3 / 2 * 15;
    if (llNeeded > INT_MAX) {
        return false;
    }
    const QString strNative = NativeFolder(strFolder);
    {
        QMutexLocker lock(&m_mtxConCap);
        // A ring too small is let go; jobs still holding it keep it until they are converted.
        if (m_spConCapRing && m_spConCapRing->Size() < llNeeded) {
            m_spConCapRing.reset();
            m_pConCapRingBuf = nullptr;
            m_nConCapRingSize = 0;
        }
        if (!m_spConCapRing) {
            m_spConCapRing = CConCapRing::Create(int(qMax<qint64>(kMinConCapRingSize, llNeeded)));
            if (!m_spConCapRing) {
                return false;
            }
            m_pConCapRingBuf = m_spConCapRing->Data();
            m_nConCapRingSize = m_spConCapRing->Size();
            m_nConCapRingOffset = 0;
        }
        m_nConCapPicMode = nMode;
        m_nConCapPicGap = nGap;
        m_nMaxConCapPicNum = nMaxNum;
        m_strConCapPicFolder = strNative;
        m_nConCapPicSaveType = nSaveType;
        m_nConCapPicCount = 0;
        m_nConCapFrameCount = -1;
        m_nConCapLastStamp = 0;
        m_bConCapFreeKnown = false;
        m_tmConCapFreeCheck.invalidate();
        m_bConCapPic = true;
    }
    ShowDisplayInfo(Text("IDS_MainWnd_ConCapWarningDiskSpace", "Continuous capturing,please note the disk space!"));
    return true;
}

bool CPlayWnd::PostConCapData(MOVIXA_DISPLAY_INFO* pstDisplayInfo)
{
    CConCapThread* pThread = m_pConCapThread;
    if (pThread == nullptr || pstDisplayInfo == nullptr || !IsRecordUsable(pstDisplayInfo)) {
        return false;
    }
    const int nLen = pstDisplayInfo->nBufLen;
    QString strEndText;
    bool bQueued = false;
    {
        QMutexLocker lock(&m_mtxConCap);
        if (!m_bConCapPic || !m_spConCapRing) {
            return false;
        }
        if (m_nConCapPicCount >= m_nMaxConCapPicNum) {
            m_bConCapPic = false;
            strEndText = Text("IDS_MainWnd_ConCapCompleted", "Continuous shooting completed.");
        } else if (!ConCapFreeSpaceKnown()) {
            qDebug() << "CPlayWnd::PostConCapData GetDiskFreeSpace fail";
            return false;
        } else if (m_llConCapFreeBytes <= qint64(pstDisplayInfo->nWidth) * pstDisplayInfo->nHeight * 4) {
            m_bConCapPic = false;
            strEndText = Text("IDS_Global_DiskNotEnough", "No enough space.");
        } else if (nLen >= m_spConCapRing->Size()) {
            // The pictures grew beyond the ring: the series cannot go on without losing them.
            m_bConCapPic = false;
            strEndText = Text("IDS_MainWnd_CaptureFail", "Capture failed.");
        } else if (!IsConCapFrameDue(pstDisplayInfo->nStamp)) {
            return false;
        } else {
            bQueued = QueueConCapFrame(pThread, pstDisplayInfo);
        }
    }
    if (strEndText.isEmpty()) {
        return bQueued;
    }
    SetDisplayInfo(strEndText);
    if (m_nPlayState == PLAY_STATE_PAUSED) {
        RefreshPlayEx(0);
    }
    emit Sig_DelayDisplayInfoTimer(true);
    emit Sig_UpdateCtrlStatus();
    return false;
}

// Under m_mtxConCap: the free bytes of the series' volume, asked again after a second at most.
bool CPlayWnd::ConCapFreeSpaceKnown()
{
    if (!m_tmConCapFreeCheck.isValid() || m_tmConCapFreeCheck.elapsed() >= c_nConCapFreeSpaceMs) {
        unsigned long long ullFree = 0;
        m_bConCapFreeKnown = CPlayHelper::GetDiskFreeSpaceW(m_strConCapPicFolder, ullFree);
        m_llConCapFreeBytes = ullFree > (unsigned long long)LLONG_MAX ? LLONG_MAX : (long long)ullFree;
        m_tmConCapFreeCheck.start();
    }
    return m_bConCapFreeKnown;
}

// Under m_mtxConCap: the pacing of the series. By time the distance to the last picture counts in
// either direction, so reverse play and backward seeks go on taking pictures.
bool CPlayWnd::IsConCapFrameDue(int nStamp)
{
    if (m_nConCapPicMode == 0) {
        const qint64 llDistance = qAbs(qint64(nStamp) - qint64(m_nConCapLastStamp));
        return llDistance >= qint64(m_nConCapPicGap) * 1000;
    }
    if (m_nConCapFrameCount != -1 && m_nConCapFrameCount < m_nConCapPicGap) {
        ++m_nConCapFrameCount;
        return false;
    }
    return true;
}

// Under m_mtxConCap: copies the frame into the ring and queues it. A frame that finds its place
// still held by a job waiting for the worker is dropped.
bool CPlayWnd::QueueConCapFrame(CConCapThread* pThread, MOVIXA_DISPLAY_INFO* pstDisplayInfo)
{
    const int nLen = pstDisplayInfo->nBufLen;
    const int nSize = m_spConCapRing->Size();
    int nOffset = m_nConCapRingOffset;
    if (nOffset < 0 || nOffset >= nSize || nLen >= nSize - nOffset) {
        nOffset = 0;   // a larger picture than before: start again at the front
    }
    std::shared_ptr<CConCapLease> spLease = m_spConCapRing->Lend(nOffset, nLen);
    if (!spLease) {
        return false;
    }
    memcpy(spLease->Data(), pstDisplayInfo->pBuf, size_t(nLen));
    MOVIXA_DISPLAY_INFO stCopy = *pstDisplayInfo;
    stCopy.pBuf = reinterpret_cast<char*>(spLease->Data());
    const QString strPath =
        CPictureFile::MakePath(m_strConCapPicFolder, QDateTime::currentDateTime(), m_nConCapPicSaveType);
    if (!pThread->AddConCapData(&stCopy, strPath, m_nConCapPicSaveType, m_nSubWndIndex, std::move(spLease))) {
        return false;
    }
    ++m_nConCapPicCount;
    m_nConCapFrameCount = 1;
    m_nConCapLastStamp = pstDisplayInfo->nStamp;
    nOffset += nLen;
    if (nLen >= nSize - nOffset) {
        nOffset = 0;
    }
    m_nConCapRingOffset = nOffset;
    return true;
}

bool CPlayWnd::ConCapPicFail()
{
    if (m_pConCapThread == nullptr) {
        return false;
    }
    {
        QMutexLocker lock(&m_mtxConCap);
        m_bConCapPic = false;
    }
    m_pConCapThread->DelNodeByWndIndex(m_nSubWndIndex);
    {
        QMutexLocker lock(&m_mtxShared);
        m_strSavedPath.clear();
    }
    m_bShowSavedPath = false;
    ShowDisplayInfo(Text("IDS_MainWnd_CaptureFail", "Capture failed."));
    emit Sig_UpdateCtrlStatus();
    return true;
}

bool CPlayWnd::IsConCapPicRunning()
{
    return m_bConCapPic;
}
