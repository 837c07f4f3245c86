/*
 * Turns queued file requests into file facts plus a small thumbnail, one at a time on a worker
 * thread. For each request the worker gathers size, encryption and time range, sets callbacks and
 * key on its engine port, then plays the file until a decoded frame has been converted or the wait
 * runs out. The engine's callbacks reach the object through the user pointer and signal back with
 * two atomic flags. The outcome goes into a single result slot guarded by m_bFileInfoTaken, and
 * the next request waits until that slot is emptied.
 */
#include "GetThumbThread.h"

#include "DownSample.h"

#include "GbText.h"
#include "PlayHelper.h"

#include <QDebug>

#include <cstring>
#include <new>

namespace {

// Makes sure a buffer holds nSize bytes; false when it cannot be had.
bool EnsureBuffer(unsigned char** ppBuf, int* pnSize, int nSize)
{
    // A buffer that is large enough is kept as it is, so repeated requests of one size allocate
    // once. Growing drops the old contents, and a failed allocation leaves a null pointer with
    // size 0.
    if (*ppBuf != nullptr && *pnSize >= nSize) {
        return true;
    }
    delete[] *ppBuf;
    *pnSize = 0;
    *ppBuf = new (std::nothrow) unsigned char[size_t(nSize)];
    if (*ppBuf == nullptr) {
        return false;
    }
    *pnSize = nSize;
    return true;
}

} // namespace

GetThumbThread::GetThumbThread()
{
    // Without a port m_lPort stays negative: run() then returns at once and requests remain
    // queued.
    if (!Movixa_GetPort(&m_lPort)) {
        qDebug().nospace() << "GetThumbThread::GetThumbThread() Movixa_GetPort Fail dwErr=" << Movixa_GetLastError(-1);
        m_lPort = -1;
    }
}

GetThumbThread::~GetThumbThread()
{
    // The worker uses the port and both buffers, so it has to end before any of them is released.
    Stop();
    if (m_lPort >= 0) {
        Movixa_CloseFile(m_lPort);
        Movixa_FreePort(m_lPort);
        m_lPort = -1;
    }
    delete[] m_pBmpBuf;
    m_pBmpBuf = nullptr;
    m_nBmpBufSize = 0;
    delete[] m_pDownSmpBuf;
    m_pDownSmpBuf = nullptr;
    m_nDownSmpBufSize = 0;
}

bool GetThumbThread::AppendFile(QString strFilePath, QString strDecryptKey)
{
    if (strFilePath.isEmpty()) {
        return false;
    }
    return m_ThumbRequestList.AddToBack(ThumbRequest{strFilePath, strDecryptKey});
}

bool GetThumbThread::PrependFile(QString strFilePath, QString strDecryptKey)
{
    if (strFilePath.isEmpty()) {
        return false;
    }
    return m_ThumbRequestList.AddToFront(ThumbRequest{strFilePath, strDecryptKey});
}

bool GetThumbThread::RemoveFile(QString strFilePath)
{
    if (strFilePath.isEmpty()) {
        return false;
    }
    // Reaches just the queue: a request already being handled still delivers its result. The
    // return value is true even when the path was not queued.
    m_ThumbRequestList.RemoveByFilePath(strFilePath);
    return true;
}

bool GetThumbThread::ClearFiles()
{
    return m_ThumbRequestList.Clear();
}

bool GetThumbThread::TakeFileInfo(Item_FileInfo* pFileInfo, QImage* pImage)
{
    // While the flag is set the worker may be filling the slot: there is nothing to take.
    if (pFileInfo == nullptr || pImage == nullptr || m_bFileInfoTaken.load(std::memory_order_acquire)) {
        return false;
    }
    pFileInfo->nMediaType = m_stFileInfo.nMediaType;
    pFileInfo->strFilePath = m_stFileInfo.strFilePath;
    pFileInfo->bIsEncrypt = m_stFileInfo.bIsEncrypt;
    pFileInfo->stFileTime = m_stFileInfo.stFileTime;
    pFileInfo->nFileTime = m_stFileInfo.nFileTime;
    pFileInfo->strDecryptKey = m_stFileInfo.strDecryptKey;
    pFileInfo->bFileInfoReady = m_stFileInfo.bFileInfoReady;
    pFileInfo->nTransmitMode = m_stFileInfo.nTransmitMode;
    pFileInfo->nPort = m_stFileInfo.nPort;
    pFileInfo->ullFileSize = m_stFileInfo.ullFileSize;
    pFileInfo->bFailed = m_stFileInfo.bFailed;
    // The swap leaves the caller's former image in the slot; HandleRequest clears it before the
    // next file.
    m_imgThumbnail.swap(*pImage);
    // Has to come last: once the flag is set the worker may start overwriting the slot. The
    // release store pairs with the acquire load in run().
    m_bFileInfoTaken.store(true, std::memory_order_release);
    return true;
}

bool GetThumbThread::Stop()
{
    // The loop notices the request at its next pass, so the wait can include a full decode wait of
    // up to 4 seconds. The flag is not set back, so a stopped object takes no further requests.
    m_bStop = true;
    wait();
    return true;
}

void GetThumbThread::DecCallBack(int, const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pFrameInfo, void* pUser, int)
{
    if (pUser != nullptr && pFrameInfo != nullptr && pFrameInfo->nType == MOVIXA_T_YV12) {
        static_cast<GetThumbThread*>(pUser)->SeveDecData(pBuf, nSize, pFrameInfo);
    }
}

void GetThumbThread::FileEndCallback(int, void* pUser)
{
    // Reaching the end of the file also ends the wait, so a file that yields no picture does not
    // have to use up the whole time.
    if (pUser != nullptr) {
        static_cast<GetThumbThread*>(pUser)->SetDecDataDone();
    }
}

bool GetThumbThread::SeveDecData(const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pFrameInfo)
{
    // The exchange lets one frame through per file; later frames return at once. That frame is the
    // only attempt: if a step below fails, the entry goes out without a thumbnail.
    if (!m_bNeedThumbnail.exchange(false)) {
        return true;
    }
    // The product is formed in 64 bits; a 1920x1080 frame has to bring at least 3110400 bytes.
    if (pBuf == nullptr || pFrameInfo == nullptr ||
        qint64(nSize) < qint64(pFrameInfo->nWidth) * pFrameInfo->nHeight * 3 / 2) {
        return false;
    }
    if (!EnsureBuffer(&m_pDownSmpBuf, &m_nDownSmpBufSize, c_nThumbWidth * c_nThumbHeight * 2)) {
        return false;
    }
    // Both chroma planes are scaled alike, so whichever comes first in the frame also comes first
    // in the result, which is then converted as the same YV12 type. A picture narrower than 96 or
    // lower than 64 is refused by the scaler, as it does not enlarge.
    QENDS_DOWNSMP_PARAM stParam;
    stParam.pSrc = reinterpret_cast<const unsigned char*>(pBuf);
    stParam.nSrcWidth = pFrameInfo->nWidth;
    stParam.nSrcHeight = pFrameInfo->nHeight;
    stParam.pDst = m_pDownSmpBuf;
    stParam.nDstWidth = c_nThumbWidth;
    stParam.nDstHeight = c_nThumbHeight;
    // Sizes that are not multiples of 4 go through the scaler, letterboxed the same way.
    if (QENDS_ScaleOneFrameAnySize(&stParam) != QENDS_OK) {
        qDebug() << "GetThumbThread::SeveDecData() QENDS_DownSmpOneFrame fail";
        return false;
    }
    if (!EnsureBuffer(&m_pBmpBuf, &m_nBmpBufSize, c_nThumbWidth * c_nThumbHeight * 5)) {
        return false;
    }
    int nBmpLen = 0;
    if (!Movixa_ConvertToBmp(reinterpret_cast<const char*>(m_pDownSmpBuf), c_nThumbWidth * c_nThumbHeight * 3 / 2,
                             c_nThumbWidth, c_nThumbHeight, MOVIXA_T_YV12, m_pBmpBuf, m_nBmpBufSize, &nBmpLen)) {
        qDebug().nospace() << "GetThumbThread::SeveDecData() Movixa_ConvertToBmp Fail dwErr=" << Movixa_GetLastError(-1);
        return false;
    }
    if (!m_imgThumbnail.loadFromData(m_pBmpBuf, nBmpLen, "BMP")) {
        qDebug() << "GetThumbThread::SeveDecData() QImage::loadFromData fail";
        return false;
    }
    // Set after the image is complete, because the worker stops waiting on this flag and goes on
    // to publish the image.
    m_bDecDataDone = true;
    return true;
}

void GetThumbThread::run()
{
    if (m_lPort < 0) {
        return;
    }
    while (!m_bStop) {
        // The pause comes at the start of every pass, busy or idle, so requests start at least 100
        // ms apart.
        QThread::msleep(c_nIdleStepMs);
        ThumbRequest request;
        // The slot is tested before the queue, so a request stays queued, and can still be removed
        // or replaced, while the previous result waits to be taken.
        if (!m_bFileInfoTaken.load(std::memory_order_acquire) || !m_ThumbRequestList.TakeFirst(&request)) {
            continue;
        }
        HandleRequest(request);
    }
    qDebug() << "GetThumbThread break";
    qDebug() << "GetThumbThread stop";
}

void GetThumbThread::HandleRequest(const ThumbRequest& request)
{
    Result result;
    m_strCurFilePath = request.strFilePath;
    // Drops the image swapped in by TakeFileInfo, so a file without a picture cannot go out with a
    // stale one.
    m_imgThumbnail = QImage();
    if (ReadFileFacts(request.strFilePath, &result)) {
        // One port serves all files, so it is closed before callbacks and key are set for the
        // next. The key goes in before DecodeFirstPicture opens the file.
        Movixa_CloseFile(m_lPort);
        if (RegisterCallBacks()) {
            if (result.bIsEncrypt && !request.strDecryptKey.isEmpty()) {
                SetKey(request.strDecryptKey);
            }
            DecodeFirstPicture(request.strFilePath, &result);
        }
    }
    // Runs on every path, failures included, so each request taken from the queue gets an answer.
    // If the callbacks could not be registered, the entry has its facts but no thumbnail and is
    // not marked failed.
    PublishResult(request, result);
    m_strCurFilePath.clear();
}

// Size, encryption and time range. A file without recorded time fails the analysis and is still a
// valid entry, without a time range; only a missing file fails the request here.
bool GetThumbThread::ReadFileFacts(const QString& strFilePath, Result* pResult)
{
    bool bExist = false;
    if (!CPlayHelper::IsFileExist(strFilePath, &bExist) || !bExist) {
        pResult->bFailed = true;
        return false;
    }
    CPlayHelper::GetFileDiskSize(strFilePath, pResult->ullFileSize);
    if (!CPlayHelper::AnalyzeFileInfo(strFilePath, &pResult->bIsEncrypt, &pResult->stFileTime)) {
        // Clears whatever the analysis may have written to the time range before it failed; the
        // encryption flag is left as it is.
        pResult->stFileTime = FILE_INFO_SYNC{};
    }
    return true;
}

bool GetThumbThread::RegisterCallBacks()
{
    if (!Movixa_SetDecCallBackExMend(m_lPort, DecCallBack, nullptr, 0, this)) {
        qDebug().nospace() << "GetThumbThread::run() Movixa_SetDecCallBackExMend Fail GetLastError()="
                           << Movixa_GetLastError(m_lPort);
        return false;
    }
    if (!Movixa_SetFileEndCallback(m_lPort, FileEndCallback, this)) {
        qDebug().nospace() << "GetThumbThread::run() Movixa_SetFileEndCallback Fail GetLastError()="
                           << Movixa_GetLastError(m_lPort);
        return false;
    }
    return true;
}

// The key's 8-bit text zero-padded to 16 bytes. A longer key is refused, never cut: a cut key
// would only be the wrong key.
void GetThumbThread::SetKey(const QString& strDecryptKey)
{
    QByteArray baKey = CGbText::ToBytes(strDecryptKey);
    // The key ends at its first zero byte, if it has one, and just the bytes before it count
    // towards the limit of 16.
    const int nZero = baKey.indexOf('\0');
    const int nLen = nZero >= 0 ? nZero : baKey.size();
    if (nLen > 16) {
        baKey.fill('\0');
        qDebug() << "GetThumbThread::run() the key is longer than 16 bytes, not used";
        return;
    }
    // A key of 5 bytes is followed by 11 zeros, making the 128 bits passed on. If the engine
    // refuses it, that is logged and the file is opened all the same, which then decides the
    // result.
    char szKey[16] = {};
    memcpy(szKey, baKey.constData(), size_t(nLen));
    baKey.fill('\0');
    if (!Movixa_SetSecretKey(m_lPort, MOVIXA_SECRET_KEY_AES, szKey, 128)) {
        qDebug().nospace() << "GetThumbThread::run() Movixa_SetSecretKey Fail GetLastError()=" << Movixa_GetLastError(m_lPort);
    }
    // A plain memset of a buffer that is not read again may be optimised away; explicit_bzero is
    // not.
    explicit_bzero(szKey, sizeof(szKey));
}

void GetThumbThread::DecodeFirstPicture(const QString& strFilePath, Result* pResult)
{
    if (!Movixa_OpenFile(m_lPort, CGbText::ToBytes(strFilePath).constData())) {
        const unsigned int nErr = Movixa_GetLastError(m_lPort);
        qDebug().nospace() << "GetThumbThread::run() Movixa_OpenFile Fail GetLastError()=" << nErr;
        if (nErr == MOVIXA_ERR_WRONG_KEY) {
            pResult->bIsEncrypt = true;   // playable with its key: an encrypted entry, not a failed one
        } else {
            pResult->bFailed = true;
        }
        return;
    }
    pResult->nFileTime = int(Movixa_GetFileTime(m_lPort));
    // Both flags are set before playing starts, since a callback may arrive at once: resetting
    // them afterwards could miss the first frame or erase the end-of-file signal.
    m_bDecDataDone = false;
    m_bNeedThumbnail = true;
    if (!Movixa_Play(m_lPort, nullptr)) {
        qDebug().nospace() << "GetThumbThread::run() Movixa_Play Fail GetLastError()=" << Movixa_GetLastError(m_lPort);
        pResult->bFailed = true;
        Movixa_CloseFile(m_lPort);
        return;
    }
    int nWaits = 0;
    while (!m_bDecDataDone) {
        // Gives up after 80 waits of 50 ms, about 4 seconds. That is not a failure: the entry is
        // published without a thumbnail.
        if (nWaits == c_nDecWaitSteps) {
            qDebug() << "GetThumbThread::run() wait DecCallback";
            break;
        }
        QThread::msleep(c_nDecWaitStepMs);
        ++nWaits;
    }
    Movixa_Stop(m_lPort);
    Movixa_CloseFile(m_lPort);
    // If no frame came the flag is still set; clearing it keeps a frame from being converted
    // between files.
    m_bNeedThumbnail = false;
}

void GetThumbThread::PublishResult(const ThumbRequest& request, const Result& result)
{
    m_stFileInfo.bFailed = result.bFailed;
    m_stFileInfo.nMediaType = result.bFailed ? MEDIA_TYPE_NONE : MEDIA_TYPE_FILE;
    m_stFileInfo.strFilePath = request.strFilePath;
    m_stFileInfo.ullFileSize = result.ullFileSize;
    m_stFileInfo.bIsEncrypt = result.bIsEncrypt;
    m_stFileInfo.stFileTime = result.stFileTime;
    m_stFileInfo.nFileTime = result.nFileTime;
    m_stFileInfo.strDecryptKey = request.strDecryptKey;
    m_stFileInfo.bFileInfoReady = true;
    // The fields are written before the release store, so a reader that sees the cleared flag sees
    // them complete. The signal follows it, because a receiver calling TakeFileInfo earlier would
    // be turned away.
    m_bFileInfoTaken.store(false, std::memory_order_release);
    emit Sig_FileInfoReady();
}
