// How a port's pictures are to look and be decoded, as the caller set it: one value, each field
// checked by its validator before it is stored.
#pragma once

#include "Adjust.h"
#include "Dravix.h"

namespace Dravix {

struct PictureSettings
{
    ColorSet aColor[2];            // per display region
    int anRotate[2] = {-1, -1};    // per display region, see Rotate()
    unsigned nThrowB = 0;          // 0 none, 1 non-reference B pictures, 2 all B pictures skipped
    unsigned nMotionFlow = 0;
    int nPrivateMask = 7;          // MOVIXA_RENDER_* shown
    int nVieFlags = 0;
    MOVIXA_VIE_PARA_CONFIG stVie{};

    static bool ValidColor(unsigned nRegion, const ColorSet& c);
    static bool ValidRotate(unsigned nRegion, int nAngle);
    static bool ValidThrowB(unsigned nNum) { return nNum <= 2; }
    static bool ValidMotionFlow(unsigned nMode) { return nMode <= 2; }
    static bool ValidPrivateData(int nType, int bOn);
    static bool ValidVieModu(int nFlags, int bEnable);
    static bool ValidViePara(const MOVIXA_VIE_PARA_CONFIG* pPara);
    static bool ValidVieDynamic(int nIndex) { return nIndex >= 1 && nIndex <= 17; }
};

} // namespace Dravix
