// The port's picture settings: checked by the validators of PictureSettings, stored as one value.
#include "Port.h"

namespace Dravix {

// Checks the picture settings and stores them in m_settings, which is shared with the render code
// and guarded by m_mtxState. Each setter passes a validator's result and a small lambda to
// ChangeSettings, which applies the lambda only if the port and the values are accepted. Colour
// and rotation also ask for a redraw of their region, and Render picks the new values up from
// there.
bool PictureSettings::ValidColor(unsigned nRegion, const ColorSet& c)
{
    auto ok = [](int v) { return v >= 0 && v <= 128; };
    return nRegion <= 1 && ok(c.nBri) && ok(c.nCon) && ok(c.nSat) && ok(c.nHue);
}

// Angle -1 means no turn, as Render calls Rotate only from 0 upwards.
bool PictureSettings::ValidRotate(unsigned nRegion, int nAngle)
{
    return nRegion <= 1 && nAngle >= -1 && nAngle <= 2;
}

// The type is compared whole with each constant, so it is not a general mask, and bOn must be
// exactly 0 or 1.
bool PictureSettings::ValidPrivateData(int nType, int bOn)
{
    return (nType == MOVIXA_RENDER_ANA_INTEL_DATA || nType == MOVIXA_RENDER_MD || nType == MOVIXA_RENDER_ADD_POS) &&
           (bOn == 0 || bOn == 1);
}

// Flags may be combined within the low 8 bits. A mask of 0 is accepted and changes nothing.
bool PictureSettings::ValidVieModu(int nFlags, int bEnable)
{
    return nFlags >= 0 && nFlags <= 0xFF && (bEnable == 0 || bEnable == 1);
}

bool PictureSettings::ValidViePara(const MOVIXA_VIE_PARA_CONFIG* pPara)
{
    return pPara != nullptr && pPara->nModuFlag >= 0 && pPara->nModuFlag <= 0xFF;
}

// bValid is worked out by the caller before the lock, but a port failure is reported ahead of a
// bad value. fnChange runs only after both checks, so the lambdas may index by region or follow a
// pointer without testing again.
template <typename F>
bool CPort::ChangeSettings(bool bValid, int nRedraw, F fnChange)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    if (!bValid) {
        SetError(m_nPort, MOVIXA_ERR_PARA);
        return false;
    }
    fnChange(m_settings);
    // A negative nRedraw means no redraw. Before the first picture there is nothing to draw again,
    // and that picture will use the new value anyway.
    if (nRedraw >= 0 && m_bShown) {
        m_abRefresh[nRedraw] = true; // a paused picture shows the change at once
        m_cv.notify_all();
    }
    return true;
}

bool CPort::SetColor(unsigned nRegion, const ColorSet& c)
{
    return ChangeSettings(PictureSettings::ValidColor(nRegion, c), int(nRegion),
                          [&](PictureSettings& s) { s.aColor[nRegion] = c; });
}

// Reads through the same path as the setters, so the four values come from one moment and not from
// half of a SetColor.
bool CPort::GetColor(unsigned nRegion, ColorSet* pColor)
{
    return ChangeSettings(nRegion <= 1 && pColor != nullptr, -1,
                          [&](PictureSettings& s) { *pColor = s.aColor[nRegion]; });
}

bool CPort::SetRotate(unsigned nRegion, int nAngle)
{
    return ChangeSettings(PictureSettings::ValidRotate(nRegion, nAngle), int(nRegion),
                          [&](PictureSettings& s) { s.anRotate[nRegion] = nAngle; });
}

bool CPort::SetThrowB(unsigned nNum)
{
    return ChangeSettings(PictureSettings::ValidThrowB(nNum), -1, [&](PictureSettings& s) { s.nThrowB = nNum; });
}

bool CPort::SetMotionFlow(unsigned nMode)
{
    return ChangeSettings(PictureSettings::ValidMotionFlow(nMode), -1,
                          [&](PictureSettings& s) { s.nMotionFlow = nMode; });
}

bool CPort::SetPrivateData(int nType, int bOn)
{
    return ChangeSettings(PictureSettings::ValidPrivateData(nType, bOn), -1, [&](PictureSettings& s) {
        s.nPrivateMask = bOn ? (s.nPrivateMask | nType) : (s.nPrivateMask & ~nType);
    });
}

// Only the named bits change: with flags 0x05, disabling 0x04 leaves 0x01, and enabling 0x02 gives
// 0x07.
bool CPort::SetVieModu(int nFlags, int bEnable)
{
    return ChangeSettings(PictureSettings::ValidVieModu(nFlags, bEnable), -1, [&](PictureSettings& s) {
        s.nVieFlags = bEnable ? (s.nVieFlags | nFlags) : (s.nVieFlags & ~nFlags);
    });
}

// Stores nothing. Region 0 with a null rectangle succeeds without effect.
bool CPort::SetVieRegion(int nRegion, const MOVIXA_RECT* pRect)
{
    std::lock_guard<std::mutex> lock(m_mtxState);
    if (!CheckUnderState(ENeed::Port)) {
        return false;
    }
    // Only the whole picture (null) is a region the enhancement knows.
    if (nRegion != 0 || pRect != nullptr) {
        SetError(m_nPort, MOVIXA_ERR_NOT_SUPPORT);
        return false;
    }
    return true;
}

// Replaces the whole structure, including values set earlier through SetVieDynamic. It is copied,
// so the caller's structure need not outlive the call.
bool CPort::SetViePara(const MOVIXA_VIE_PARA_CONFIG* pPara)
{
    return ChangeSettings(PictureSettings::ValidViePara(pPara), -1, [&](PictureSettings& s) { s.stVie = *pPara; });
}

bool CPort::SetVieDynamic(int nIndex, int nValue)
{
    // The index counts from 1, so index 1 writes anPara[0].
    return ChangeSettings(PictureSettings::ValidVieDynamic(nIndex), -1,
                          [&](PictureSettings& s) { s.stVie.anPara[nIndex - 1] = nValue; });
}

} // namespace Dravix
