// The play window: fitting the display label, the picture settings handed to the engine, the
// picture queries and the redraw of display regions.
#include "PlayWnd.h"

#include <QDebug>
#include <QLabel>

#include <cstring>

// Computes the largest size with the mode's aspect ratio that fits in the box, keeping one side at
// the full box length and deriving the other. A mode that is none of the three below gets the
// whole box. When the result is false the outputs are not written, so the caller has to supply its
// own size.
bool CPlayWnd::TargetForScaleMode(int nMode, int nBoxW, int nBoxH, int* pnW, int* pnH)
{
    if (nBoxW <= 0 || nBoxH <= 0) {
        return false;
    }
    const float fBox = float(nBoxW) / float(nBoxH);
    if (nMode == IMAGE_SCALE_MODE_PICTURE) {
        // The local copies keep the check against zero and the divisions below on the same two
        // values.
        const int nPicW = m_nPicWidth, nPicH = m_nPicHeight;
        if (nPicW <= 0 || nPicH <= 0) {
            return false;
        }
        // A picture relatively narrower than the box is limited by the height, otherwise by the
        // width. A 1920x1080 picture in an 800x600 box has 1.78 against 1.33, so it gets width 800
        // and height 800 * 1080 / 1920 = 450. The product is taken in 64 bits so that large sizes
        // cannot overflow an int.
        if (float(nPicW) / float(nPicH) <= fBox) {
            *pnH = nBoxH;
            *pnW = int(qint64(nBoxH) * nPicW / nPicH);
        } else {
            *pnW = nBoxW;
            *pnH = int(qint64(nBoxW) * nPicH / nPicW);
        }
        return true;
    }
    if (nMode == IMAGE_SCALE_MODE_4_3 || nMode == IMAGE_SCALE_MODE_16_9) {
        const int nNum = nMode == IMAGE_SCALE_MODE_4_3 ? 4 : 16;
        const int nDen = nMode == IMAGE_SCALE_MODE_4_3 ? 3 : 9;
        // A box wider than the wanted ratio is limited by its height: 4:3 in 800x450 gives 450 * 4
        // / 3 = 600 by 450. Otherwise the width limits it: 16:9 in 800x600 gives 800 by 450.
        if (fBox >= float(nNum) / float(nDen)) {
            *pnH = nBoxH;
            *pnW = nBoxH * nNum / nDen;
        } else {
            *pnW = nBoxW;
            *pnH = nBoxW * nDen / nNum;
        }
        return true;
    }
    *pnW = nBoxW;
    *pnH = nBoxH;
    return true;
}

// The box counts the pane inclusively: width + 1 by height + 1.
void CPlayWnd::FitDisplayWnd(int nWidth, int nHeight)
{
    const int nBoxW = width() + 1, nBoxH = height() + 1;
    // Half of the space left over goes to each side. For a pane of 800x600 the box is 801x601, so
    // a 600x450 label lands at 100, 75, the odd pixel being dropped by the integer division.
    m_pDisplayWnd->setGeometry((nBoxW - nWidth) / 2, (nBoxH - nHeight) / 2, nWidth, nHeight);
}

// Keeps the mode even when nothing is active or the picture size is unknown, because
// GetScaledPictureSize reads it later. This and SetPlayWndPrecentMode both place the same label,
// so the later call decides the geometry.
bool CPlayWnd::SetImageScaleMode(int nMode)
{
    if (m_pDisplayWnd == nullptr) {
        return false;
    }
    const int nBoxW = width() + 1, nBoxH = height() + 1;
    int w = nBoxW, h = nBoxH;
    // An inactive window skips the calculation and keeps the full box set above; a failed
    // calculation falls back to the same box.
    if (IsActive() && !TargetForScaleMode(nMode, nBoxW, nBoxH, &w, &h)) {
        w = nBoxW;
        h = nBoxH;
    }
    FitDisplayWnd(w, h);
    m_nImageScaleMode = nMode;
    return true;
}

int CPlayWnd::GetImageScaleMode()
{
    return m_nImageScaleMode;
}

// Sizes the label relative to the picture instead of the pane. The mode is stored before the label
// is looked at, so it is kept, and the call succeeds, even while there is no label.
bool CPlayWnd::SetPlayWndPrecentMode(int nMode)
{
    if (nMode < 0 || nMode > 4) {
        return false;
    }
    m_nPlayWndPrecentMode = nMode;
    if (m_pDisplayWnd == nullptr) {
        return true;
    }
    const int nBoxW = width() + 1, nBoxH = height() + 1;
    int sw = 0, sh = 0;
    // The base size comes from GetScaledPictureSize, so a 4:3 or 16:9 scale mode is already
    // applied before doubling or halving. With no known picture size the label fills the pane.
    if (!IsActive() || !GetScaledPictureSize(&sw, &sh) || nMode == PLAY_WND_PRECENT_NONE) {
        FitDisplayWnd(nBoxW, nBoxH);
        return true;
    }
    // An accepted mode not handled below keeps this one to one size.
    int w = sw, h = sh;
    if (nMode == PLAY_WND_PRECENT_DOUBLE) {
        w = 2 * sw;
        h = 2 * sh;
    } else if (nMode == PLAY_WND_PRECENT_HALF) {
        w = sw / 2;
        h = sh / 2;
    } else if (nMode == PLAY_WND_PRECENT_QUARTER) {
        w = sw / 4;
        h = sh / 4;
    }
    // A result too large in either direction is shrunk to the largest fit. 640x480 doubled is
    // 1280x960; in an 801x601 box it becomes 801 wide and 801 * 480 / 640 = 600 high. The ratio is
    // taken from the undivided size, which has no rounding from the halving steps.
    if (w > nBoxW || h > nBoxH) {
        if (float(nBoxW) / float(nBoxH) <= float(sw) / float(sh)) {
            w = nBoxW;
            h = int(qint64(nBoxW) * sh / sw);
        } else {
            h = nBoxH;
            w = int(qint64(nBoxH) * sw / sh);
        }
    }
    FitDisplayWnd(w, h);
    return true;
}

int CPlayWnd::GetPlayWndPrecentMode()
{
    return m_nPlayWndPrecentMode;
}

// Keeps the picture width and recomputes the height for a fixed ratio: 704x576 becomes 704x528 in
// 4:3 mode and 704x396 in 16:9 mode. Fails without touching the outputs while the picture size is
// still 0.
bool CPlayWnd::GetScaledPictureSize(int* pnWidth, int* pnHeight)
{
    const int nPicW = m_nPicWidth, nPicH = m_nPicHeight;
    if (pnWidth == nullptr || pnHeight == nullptr || nPicW <= 0 || nPicH <= 0) {
        return false;
    }
    *pnWidth = nPicW;
    if (m_nImageScaleMode == IMAGE_SCALE_MODE_4_3) {
        *pnHeight = int(double(nPicW) * 3.0 / 4.0);
    } else if (m_nImageScaleMode == IMAGE_SCALE_MODE_16_9) {
        *pnHeight = int(double(nPicW) * 9.0 / 16.0);
    } else {
        *pnHeight = nPicH;
    }
    return true;
}

void CPlayWnd::SetColor(int nBrightness, int nContrast, int nSaturation, int nHue)
{
    const int nPort = m_lPort;
    if (nPort >= 0 && !Movixa_SetColor(nPort, 0, nBrightness, nContrast, nSaturation, nHue)) {
        qDebug().nospace() << "Movixa_SetColor dwErr=" << Movixa_GetLastError(nPort);
    }
}

// Without a port nothing is written to the four outputs, so the caller should give them values
// beforehand.
void CPlayWnd::GetColor(int* pnBrightness, int* pnContrast, int* pnSaturation, int* pnHue)
{
    const int nPort = m_lPort;
    if (nPort >= 0 && !Movixa_GetColor(nPort, 0, pnBrightness, pnContrast, pnSaturation, pnHue)) {
        qDebug().nospace() << "Movixa_GetColor dwErr=" << Movixa_GetLastError(nPort);
    }
}

bool CPlayWnd::SetRotateAngle(int nAngle)
{
    const int nPort = m_lPort;
    if (nPort < 0) {
        return false;
    }
    if (!Movixa_SetRotateAngle(nPort, 0, nAngle)) {
        qDebug().nospace() << "CPlayWnd::SetRotateAngle() Movixa_SetRotateAngle Fail nRegion=" << 0
                 << " GetLastError()=" << Movixa_GetLastError(nPort);
        return false;
    }
    // Stored after the engine has accepted the angle, so GetRotateAngle never reports a refused
    // one, and before the part zoom is reset, so the reset runs with the new angle in place.
    m_nRotateAngle = nAngle;
    if (m_bPartZoom) {
        On_PartZoomReset();
    }
    return true;
}

int CPlayWnd::GetRotateAngle()
{
    return m_nRotateAngle;
}

// The playback code calls this too: starting at a changed speed, Fast, Slow and BackPlay can
// replace a number set here.
bool CPlayWnd::SetThrowBFrameNum(int nNum)
{
    const int nPort = m_lPort;
    if (nPort < 0) {
        return false;
    }
    if (!Movixa_ThrowBFrameNum(nPort, unsigned(nNum))) {
        qDebug().nospace() << "Movixa_ThrowBFrameNum dwErr=" << Movixa_GetLastError(nPort);
        return false;
    }
    m_nThrowBFrameNum = nNum;
    return true;
}

int CPlayWnd::GetThrowBFrameNum()
{
    return m_nThrowBFrameNum;
}

bool CPlayWnd::SetMotionFlow(int nMode)
{
    const int nPort = m_lPort;
    if (nPort < 0) {
        return false;
    }
    if (!Movixa_MotionFlow(nPort, unsigned(nMode))) {
        qDebug().nospace() << "Movixa_MotionFlow dwErr=" << Movixa_GetLastError(nPort);
        return false;
    }
    m_nMotionFlow = nMode;
    return true;
}

int CPlayWnd::GetMotionFlow()
{
    return m_nMotionFlow;
}

bool CPlayWnd::SetRenderPrivateData(int nType, bool bOn)
{
    const int nPort = m_lPort;
    if (nPort < 0 || (nType != RENDER_PRIVATE_ANA_INTEL_DATA && nType != RENDER_PRIVATE_MD &&
                      nType != RENDER_PRIVATE_ADD_POS)) {
        return false;
    }
    if (!Movixa_RenderPrivateData(nPort, nType, bOn ? 1 : 0)) {
        const char* pszName = nType == RENDER_PRIVATE_ANA_INTEL_DATA ? "MOVIXA_RENDER_ANA_INTEL_DATA"
                              : nType == RENDER_PRIVATE_MD           ? "MOVIXA_RENDER_MD"
                                                                     : "MOVIXA_RENDER_ADD_POS";
        qDebug().nospace() << "Movixa_RenderPrivateData " << pszName << " dwErr=" << Movixa_GetLastError(nPort);
        return false;
    }
    // The types serve as bits of one mask, changed once the engine agrees. With a mask of 7,
    // switching off a type of value 2 would leave 5, and switching it on again would restore 7.
    m_nRenderPrivateData = bOn ? (m_nRenderPrivateData | nType) : (m_nRenderPrivateData & ~nType);
    return true;
}

int CPlayWnd::GetRenderPrivateData()
{
    return m_nRenderPrivateData;
}

bool CPlayWnd::SetVIEModuConfig(int nFlags, bool bEnable)
{
    const int nPort = m_lPort;
    if (nPort < 0) {
        return false;
    }
    if (!Movixa_VIE_SetModuConfig(nPort, nFlags, bEnable ? 1 : 0)) {
        qDebug().nospace() << "Movixa_VIE_SetModuConfig Fail m_lPort=" << nPort << ", dwErrorCode=" << Movixa_GetLastError(nPort);
    }
    if (!Movixa_VIE_SetRegion(nPort, 0, nullptr)) {
        qDebug().nospace() << "Movixa_VIE_SetRegion Fail m_lPort=" << nPort << ", dwErrorCode=" << Movixa_GetLastError(nPort);
        return false;
    }
    return true;
}

bool CPlayWnd::SetVIEParaConfig(const MOVIXA_VIE_PARA_CONFIG* pConfig)
{
    if (pConfig == nullptr) {
        return false;
    }
    // Copied before the port is checked, so GetVIEParaConfig returns these values even if this
    // call then fails for want of a port.
    memcpy(&m_stVIEParaConfig, pConfig, sizeof(m_stVIEParaConfig));
    const int nPort = m_lPort;
    if (nPort < 0) {
        return false;
    }
    if (!Movixa_VIE_SetParaConfig(nPort, &m_stVIEParaConfig)) {
        qDebug().nospace() << "Movixa_SetVIEDynamicParam() Fail m_lPort=" << nPort
                 << ", dwErrorCode=" << Movixa_GetLastError(nPort);
        return false;
    }
    return true;
}

bool CPlayWnd::GetVIEParaConfig(MOVIXA_VIE_PARA_CONFIG* pConfig)
{
    if (pConfig == nullptr) {
        return false;
    }
    memcpy(pConfig, &m_stVIEParaConfig, sizeof(m_stVIEParaConfig));
    return true;
}

void CPlayWnd::InitVIEParaConfig(MOVIXA_VIE_PARA_CONFIG* pConfig)
{
    static const int anDefaults[18] = {0, 0, 0, 0, 25, 0, 0, 0, 220, 26, 0, 60, 80, 2, 5, 50, 0, 0};
    // The table is copied over the structure as raw memory, so the sizes must match. A field added
    // to the structure stops the build here until the table is extended.
    static_assert(sizeof(MOVIXA_VIE_PARA_CONFIG) == sizeof(anDefaults), "18 ints");
    memcpy(pConfig, anDefaults, sizeof(anDefaults));
}

// Asks the engine for the size and remembers it in m_nImageWidth and m_nImageHeight. Those are
// separate from m_nPicWidth and m_nPicHeight, which the fitting code above uses.
bool CPlayWnd::GetImageSize(int* pnWidth, int* pnHeight)
{
    if (pnWidth == nullptr || pnHeight == nullptr) {
        qDebug().nospace() << "GetImageSize fail 1";
        return false;
    }
    const int nPort = m_lPort;
    if (nPort < 0 || !Movixa_GetPictureSize(nPort, pnWidth, pnHeight)) {
        qDebug().nospace() << "GetImageSize fail 2";
        return false;
    }
    m_nImageWidth = *pnWidth;
    m_nImageHeight = *pnHeight;
    return true;
}

// Copies what the window holds without asking the engine, so it needs no port. After a stop the
// picture size reads 0, because ResetPlayParam clears it.
bool CPlayWnd::GetFileInfo(PlayWndFileInfo* pInfo)
{
    if (pInfo == nullptr) {
        return false;
    }
    pInfo->strFilePath = m_strFilePath;
    pInfo->nFrameRate = m_nFrameRate;
    pInfo->nPicWidth = m_nPicWidth;
    pInfo->nPicHeight = m_nPicHeight;
    return true;
}

void CPlayWnd::RefreshPlayEx(int nRegion)
{
    const int nPort = m_lPort;
    if (nPort >= 0 && IsActive()) {
        Movixa_RefreshPlayEx(nPort, unsigned(nRegion));
    }
}

// Converts a position in this window to label coordinates and pulls points outside the label back
// inside. For a label 600 wide, x = -5 becomes 1 and x = 700 becomes 599.
bool CPlayWnd::MapToDisplayWnd(QPoint pos, QPoint* pOut)
{
    if (m_pDisplayWnd == nullptr || pOut == nullptr) {
        return false;
    }
    QPoint pt = m_pDisplayWnd->mapFrom(this, pos);
    const int w = m_pDisplayWnd->width(), h = m_pDisplayWnd->height();
    if (pt.x() < 0) {
        pt.setX(1);
    } else if (pt.x() > w) {
        pt.setX(w - 1);
    }
    if (pt.y() < 0) {
        pt.setY(1);
    } else if (pt.y() > h) {
        pt.setY(h - 1);
    }
    *pOut = pt;
    return true;
}
