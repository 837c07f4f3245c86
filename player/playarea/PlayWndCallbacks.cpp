// The play window: the engine's callbacks, the events they queue, the stream thumbnail and the
// on-screen text's life.
#include "PlayWnd.h"

#include "DownSample.h"

#include <QDebug>
#include <QImage>
#include <QMetaMethod>

#include <cstring>

namespace {

// The thumbnail is 96 by 64 pixels, and the buffer sizes in MakeStreamThumbnail are worked out
// from these two values.
constexpr int kThumbWidth = 96;
constexpr int kThumbHeight = 64;

// The pointer must be the CPlayWnd* that the Enable methods registered; a void* made from a base
// class pointer could not be cast back this way.
CPlayWnd* Wnd(void* pUser)
{
    return static_cast<CPlayWnd*>(pUser);
}

// Makes sure a buffer holds nSize bytes; false when it cannot be had.
bool EnsureBuffer(unsigned char** ppBuf, int* pnSize, int nSize)
{
    // The buffer only grows: a large enough one is reused as it is. A larger request discards the
    // old contents, and if allocation fails the pointer is null and the size 0, so the next call
    // simply tries again.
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

// The Enable methods share one pattern: switching on registers the static function with this
// window as its user pointer, switching off passes null for both, and without a port they return
// false without calling the engine.
bool CPlayWnd::EnableDisplayCallBack(bool bOn)
{
    return m_lPort >= 0 && Movixa_SetDisplayCallBackEx(m_lPort, bOn ? DisplayCallBack : nullptr, bOn ? this : nullptr);
}

bool CPlayWnd::EnableDrawCallBack(bool bOn)
{
    if (m_lPort < 0) {
        return false;
    }
    // Region 0 is the main picture and region 1 the digital zoom's overview. Each has its own draw
    // function, and the result is true only when both registrations succeed.
    if (!Movixa_RegisterDrawFunEx(m_lPort, 0, bOn ? DrawCallBack : nullptr, bOn ? this : nullptr)) {
        return false;
    }
    return Movixa_RegisterDrawFunEx(m_lPort, 1, bOn ? ZoomWndDrawCallBack : nullptr, bOn ? this : nullptr);
}

bool CPlayWnd::EnableFileRefCallBack(bool bOn)
{
    return m_lPort >= 0 && Movixa_SetFileRefCallBack(m_lPort, bOn ? FileRefCallBack : nullptr, bOn ? this : nullptr);
}

bool CPlayWnd::EnableWatermarkCallBack(bool bOn)
{
    return m_lPort >= 0 &&
           Movixa_SetCheckWatermarkCallBack(m_lPort, bOn ? CheckWatermarkCallBack : nullptr, bOn ? this : nullptr);
}

bool CPlayWnd::EnableDecCallBack(bool bOn)
{
    return m_lPort >= 0 &&
           Movixa_SetDecCallBackExMend(m_lPort, bOn ? DecCallBack : nullptr, nullptr, 0, bOn ? this : nullptr);
}

bool CPlayWnd::EnableFileEndCallBack(bool bOn)
{
    return m_lPort >= 0 && Movixa_SetFileEndCallback(m_lPort, bOn ? FileEndCallback : nullptr, bOn ? this : nullptr);
}

bool CPlayWnd::EnableEncTypeChangeCallBack(bool bOn)
{
    return m_lPort >= 0 &&
           Movixa_SetEncTypeChangeCallBack(m_lPort, bOn ? EncTypeChangeCallBack : nullptr, bOn ? this : nullptr);
}

void CPlayWnd::DisplayCallBack(MOVIXA_DISPLAY_INFO* pstDisplayInfo)
{
    if (pstDisplayInfo == nullptr || pstDisplayInfo->nUser == nullptr) {
        return;
    }
    CPlayWnd* pWnd = Wnd(pstDisplayInfo->nUser);
    // The size is compared with the last one seen, so a change from 1920x1080 to 1280x720 posts
    // one event and not one per picture. The new size is stored before the event is queued.
    if (pstDisplayInfo->nWidth != pWnd->m_nPicWidth || pstDisplayInfo->nHeight != pWnd->m_nPicHeight) {
        pWnd->m_nPicWidth = pstDisplayInfo->nWidth;
        pWnd->m_nPicHeight = pstDisplayInfo->nHeight;
        pWnd->NotifyPlayMsg(103);
    }
    // Runs for each displayed picture, so a window that is not capturing pays only for this check.
    if (pWnd->IsConCapPicRunning()) {
        pWnd->PostConCapData(pstDisplayInfo);
    }
}

void CPlayWnd::DrawCallBack(int, HDC hDC, void* pUser)
{
    if (pUser == nullptr) {
        return;
    }
    CPlayWnd* pWnd = Wnd(pUser);
    QString strText;
    {
        // The text is copied under the lock and drawn after its release, so the GUI thread is not
        // held up by drawing.
        QMutexLocker lock(&pWnd->m_mtxShared);
        strText = pWnd->m_strDisplayInfo;
    }
    if (!strText.isEmpty()) {
        pWnd->DrawInfoText(hDC, strText);
    }
    pWnd->DrawDragRect(hDC);
}

void CPlayWnd::ZoomWndDrawCallBack(int, HDC hDC, void* pUser)
{
    if (pUser != nullptr) {
        Wnd(pUser)->DrawZoomWndRect(hDC);
    }
}

void CPlayWnd::FileRefCallBack(int, void* pUser)
{
    if (pUser != nullptr) {
        Wnd(pUser)->SetFileRefCreated(true);
    }
}

void CPlayWnd::CheckWatermarkCallBack(int, MOVIXA_WATERMARK_INFO* pInfo, void* pUser)
{
    if (pUser != nullptr) {
        Wnd(pUser)->SetWatermarkInfo(pInfo);
    }
}

void CPlayWnd::DecCallBack(int, const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pFrameInfo, void* pUser, int)
{
    if (pUser == nullptr || pFrameInfo == nullptr) {
        return;
    }
    // Frames of other types carry no picture that is used here, so they change neither the frame
    // rate nor the thumbnail.
    if (pFrameInfo->nType != 1 && pFrameInfo->nType != 3 && pFrameInfo->nType != 7) {
        return;
    }
    CPlayWnd* pWnd = Wnd(pUser);
    pWnd->m_nFrameRate = pFrameInfo->nFrameRate;
    pWnd->MakeStreamThumbnail(pBuf, nSize, pFrameInfo);
}

void CPlayWnd::FileEndCallback(int, void* pUser)
{
    // An end reported while the window is not playing is ignored. The state is atomic, so it can
    // be read on the engine's thread.
    if (pUser != nullptr && Wnd(pUser)->m_nPlayState == PLAY_STATE_PLAYING) {
        Wnd(pUser)->NotifyPlayMsg(102);
    }
}

void CPlayWnd::EncTypeChangeCallBack(int, void*)
{
}

// Message 102 is the end of the file and 103 a new picture size; other numbers do nothing. The
// generation is taken on the calling thread, so an event belongs to the open during which it was
// raised.
void CPlayWnd::NotifyPlayMsg(int nMsg)
{
    const unsigned int nGeneration = m_nGeneration;
    if (nMsg == 102) {
        // The repeat flags are plain members of the GUI thread, so they are tested inside the
        // queued function and not on the engine's thread.
        PostToGui(nGeneration, [this]() {
            // The repeat loop keeps the file playing: its end is not the file's end.
            if (!(m_bRepeatASet && m_bRepeatBSet)) {
                emit Sig_FileEnd(m_nSubWndIndex);
            }
        });
    } else if (nMsg == 103) {
        PostToGui(nGeneration, [this]() { emit Sig_WidthHeightChange(); });
    }
}

bool CPlayWnd::SetFileRefCreated(bool bOn)
{
    // The flag changes at once on the calling thread, while the signal follows queued. Switching
    // it off sends no signal.
    m_bFileRefCreated = bOn;
    if (bOn) {
        PostToGui(m_nGeneration, [this]() { emit Sig_FileRefCreated(m_nSubWndIndex); });
    }
    return true;
}

bool CPlayWnd::On_WidthHeightChange()
{
    // Setting the current mode again fits the display to the new picture size. A zoom rectangle
    // chosen on the old picture is reset afterwards.
    SetImageScaleMode(m_nImageScaleMode);
    if (m_bPartZoom) {
        On_PartZoomReset();
    }
    return true;
}

// Stops a running timer before starting another, so the latest text gets its full 3 seconds: texts
// at 0 s and 2 s leave the screen at about 5 s, not 3 s. Must run on the GUI thread, because a Qt
// timer is started and killed in its object's own thread.
bool CPlayWnd::On_DelayDisplayInfoTimer(bool bEnable)
{
    if (m_nDisplayInfoTimerId != 0) {
        killTimer(m_nDisplayInfoTimerId);
        m_nDisplayInfoTimerId = 0;
    }
    if (bEnable) {
        m_nDisplayInfoTimerId = startTimer(3000);
        return m_nDisplayInfoTimerId != 0;
    }
    return true;
}

void CPlayWnd::SetDisplayInfo(const QString& strText)
{
    QMutexLocker lock(&m_mtxShared);
    m_strDisplayInfo = strText;
}

QString CPlayWnd::GetDisplayInfo()
{
    QMutexLocker lock(&m_mtxShared);
    return m_strDisplayInfo;
}

// Every on-screen text setter on the GUI thread: the text, a redraw when paused, the timer.
void CPlayWnd::ShowDisplayInfo(const QString& strText)
{
    // The text has to be stored before the redraw, because DrawCallBack reads it from there.
    // SetDisplayInfo has released the lock by then, which matters as DrawCallBack takes the same
    // non-recursive mutex.
    SetDisplayInfo(strText);
    // While playing, the next picture shows the text anyway; a paused window gets no new picture
    // and must be redrawn.
    if (m_nPlayState == PLAY_STATE_PAUSED) {
        RefreshPlayEx(0);
    }
    On_DelayDisplayInfoTimer(true);
}

void CPlayWnd::ExpireDisplayInfo()
{
    // A Qt timer repeats until it is killed, so it is stopped here to make the expiry happen once.
    killTimer(m_nDisplayInfoTimerId);
    m_nDisplayInfoTimerId = 0;
    {
        QMutexLocker lock(&m_mtxShared);
        // The saved path goes together with the text, so a click can no longer open a file whose
        // name has left the screen.
        m_strDisplayInfo.clear();
        m_strSavedPath.clear();
    }
    m_bShowSavedPath = false;
    if (m_nPlayState == PLAY_STATE_PAUSED) {
        RefreshPlayEx(0);
    }
}

// Unpacks bytes 0 to 16 of the engine's buffer: time in 0-3, serial number in 4-7, MAC in 8-13,
// then one byte each for type, info and channel. The buffer must hold at least 17 bytes. memcpy is
// used because the fields need not be aligned, and it keeps the byte order as delivered.
void CPlayWnd::SetWatermarkInfo(MOVIXA_WATERMARK_INFO* pInfo)
{
    if (pInfo == nullptr || pInfo->pDataBuf == nullptr) {
        return;
    }
    const unsigned char* p = pInfo->pDataBuf;
    QMutexLocker lock(&m_mtxShared);
    memcpy(&m_stWatermarkInfo.dwGlobalTime, p, 4);
    memcpy(&m_stWatermarkInfo.dwDeviceSN, p + 4, 4);
    memcpy(m_stWatermarkInfo.byMac, p + 8, 6);
    m_stWatermarkInfo.byDeviceType = p[14];
    m_stWatermarkInfo.byDeviceInfo = p[15];
    m_stWatermarkInfo.byChannel = p[16];
}

// Copies the whole WatermarkInfo record, so pBuffer needs room for sizeof(WatermarkInfo) bytes.
bool CPlayWnd::GetWatermarkInfo(void* pBuffer)
{
    if (pBuffer == nullptr) {
        return false;
    }
    QMutexLocker lock(&m_mtxShared);
    memcpy(pBuffer, &m_stWatermarkInfo, sizeof(m_stWatermarkInfo));
    return true;
}

// Runs on the decode thread and makes one thumbnail per stream: the frame is scaled to YV12,
// converted to BMP in memory, loaded as a QImage and queued to the GUI thread. Files are skipped.
void CPlayWnd::MakeStreamThumbnail(const char* pBuf, int nSize, MOVIXA_FRAME_INFO* pFrameInfo)
{
    if (m_nMediaType != MEDIA_TYPE_URL || m_bStreamThumbnailMade || pBuf == nullptr || pFrameInfo == nullptr) {
        return;
    }
    const int w = pFrameInfo->nWidth, h = pFrameInfo->nHeight;
    // A 4:2:0 frame takes one and a half bytes per pixel, so 1920x1080 needs 3110400 bytes; a
    // shorter buffer would be read past its end.
    if (w <= 0 || h <= 0 || nSize < w * h * 3 / 2) {
        return;
    }
    // Taken before the work starts, so a picture finished after the window moved on is dropped
    // instead of being shown for the next stream.
    const unsigned int nGeneration = m_nGeneration;
    // 96 * 64 * 2 is 12288 bytes, more than the 9216 a YV12 picture of this size fills.
    if (!EnsureBuffer(&m_pThumbYuvBuf, &m_nThumbYuvBufSize, kThumbWidth * kThumbHeight * 2)) {
        return;
    }
    QENDS_DOWNSMP_PARAM stParam;
    stParam.pSrc = reinterpret_cast<const unsigned char*>(pBuf);
    stParam.nSrcWidth = w;
    stParam.nSrcHeight = h;
    stParam.pDst = m_pThumbYuvBuf;
    stParam.nDstWidth = kThumbWidth;
    stParam.nDstHeight = kThumbHeight;
    // Sizes that are not multiples of 4 go through the scaler, letterboxed the same way.
    const int nResult = QENDS_ScaleOneFrameAnySize(&stParam);
    if (nResult != QENDS_OK) {
        qDebug().nospace() << "CPlayWnd::MakeStreamThumbnail() QENDS_DownSmpOneFrame Fail nResult=" << nResult << w << h;
        return;
    }
    // 96 * 64 * 5 is 30720 bytes: even at 4 bytes per pixel the picture takes 24576, which leaves
    // 6144 for the BMP headers.
    if (!EnsureBuffer(&m_pThumbBmpBuf, &m_nThumbBmpBufSize, kThumbWidth * kThumbHeight * 5)) {
        return;
    }
    int nBmpLen = 0;
    if (!Movixa_ConvertToBmp(reinterpret_cast<const char*>(m_pThumbYuvBuf), kThumbWidth * kThumbHeight * 3 / 2,
                             kThumbWidth, kThumbHeight, MOVIXA_T_YV12, m_pThumbBmpBuf, m_nThumbBmpBufSize,
                             &nBmpLen)) {
        qDebug().nospace() << "CPlayWnd::MakeStreamThumbnail() Movixa_ConvertToBmp Fail dwErr=" << Movixa_GetLastError(-1);
        return;
    }
    QImage* pImage = new (std::nothrow) QImage();
    if (pImage == nullptr) {
        return;
    }
    // Only the nBmpLen bytes written by the conversion are parsed, not the whole buffer.
    if (!pImage->loadFromData(m_pThumbBmpBuf, nBmpLen, "BMP")) {
        qDebug().nospace() << "CPlayWnd::MakeStreamThumbnail() QImage::loadFromData Fail";
        delete pImage;
        return;
    }
    QString strPath;
    {
        QMutexLocker lock(&m_mtxShared);
        strPath = m_strThreadFilePath;
    }
    // Set only once a picture exists, so after a failure in any step above the next suitable frame
    // tries again.
    m_bStreamThumbnailMade = true;
    // Ownership of the picture passes to the queued event: the first function hands it on or
    // deletes it, the second deletes it when the generation no longer matches.
    PostToGui(
        nGeneration,
        [this, strPath, pImage]() {
            // The receiver owns the picture; with nobody to take it, it goes here.
            if (isSignalConnected(QMetaMethod::fromSignal(&CPlayWnd::Sig_UpdateThumbnail))) {
                // A stream has no file information, so receivers must accept null as the third
                // argument.
                emit Sig_UpdateThumbnail(strPath, pImage, nullptr);
            } else {
                delete pImage;
            }
        },
        [pImage]() { delete pImage; });
}
