// Picture settings applied on the way to the screen and to snapshots: colour and rotation.
#pragma once

#include <QImage>

struct AVFrame;

namespace Dravix {

// Values 0..128, 64 neutral.
//  brightness: Y + (b - 64) x 2               (-128..+128 on the 8-bit scale)
//  contrast:   (Y - 16) x c / 64 + 16         (0 flat .. x2)
//  saturation: U, V around 128 scaled by s / 64 (0 grey .. x2)
//  hue:        U, V rotated by (h - 64) / 64 x 180 degrees
struct ColorSet
{
    int nBri = 64, nCon = 64, nSat = 64, nHue = 64;
    bool Neutral() const { return nBri == 64 && nCon == 64 && nSat == 64 && nHue == 64; }
};

// In place on a planar 8-bit YUV 4:2:0 frame.
void ApplyColor(AVFrame* pFrame, const ColorSet& c);

// Rotation codes: -1 none, 0 left 90 degrees, 1 right 90 degrees, 2 180 degrees.
inline bool RotationSwapsSides(int nAngle) { return nAngle == 0 || nAngle == 1; }
QImage Rotate(const QImage& img, int nAngle);

// A rectangle given on the rotated picture, mapped back onto the decoded picture (w x h).
void UnrotateRect(int nAngle, int w, int h, int* pLeft, int* pTop, int* pRight, int* pBottom);

} // namespace Dravix
