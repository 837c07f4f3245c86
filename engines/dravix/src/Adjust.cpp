/*
 * Changes decoded pictures on the CPU for display and snapshots: ApplyColor rewrites the Y, U and
 * V samples of a frame in place, while Rotate returns a turned QImage. UnrotateRect is the inverse
 * of Rotate for coordinates and must use the same angle codes. No state is kept between calls.
 */
#include "Adjust.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>

extern "C" {
#include <libavutil/frame.h>
}

namespace Dravix {

void ApplyColor(AVFrame* f, const ColorSet& c)
{
    if (c.Neutral()) {
        return;
    }
    // Luma needs one table lookup a pixel. With brightness 74 and contrast 96, Y 100 becomes 84 x
    // 96 / 64 + 16 + 20 = 162.
    uint8_t lut[256];
    const int nBri = (c.nBri - 64) * 2;
    for (int i = 0; i < 256; ++i) {
        const int v = (i - 16) * c.nCon / 64 + 16 + nBri;
        lut[i] = uint8_t(std::max(0, std::min(255, v)));
    }
    for (int y = 0; y < f->height; ++y) {
        uint8_t* p = f->data[0] + size_t(y) * f->linesize[0];
        for (int x = 0; x < f->width; ++x) {
            p[x] = lut[p[x]];
        }
    }
    if (c.nSat == 64 && c.nHue == 64) {
        return;
    }
    const double dAngle = (c.nHue - 64) / 64.0 * M_PI;
    const double dSat = c.nSat / 64.0;
    // Fixed point with 1024 as 1.0; hue 96 at saturation 64 gives cosine 0, sine 1024, so (u, v) =
    // (10, 0) turns into (0, 10).
    const int nCos = int(lround(std::cos(dAngle) * dSat * 1024)), nSin = int(lround(std::sin(dAngle) * dSat * 1024));
    const int cw = (f->width + 1) / 2, ch = (f->height + 1) / 2;
    for (int y = 0; y < ch; ++y) {
        uint8_t* pu = f->data[1] + size_t(y) * f->linesize[1];
        uint8_t* pv = f->data[2] + size_t(y) * f->linesize[2];
        for (int x = 0; x < cw; ++x) {
            const int u = pu[x] - 128, v = pv[x] - 128;
            const int u2 = (u * nCos - v * nSin) / 1024 + 128, v2 = (u * nSin + v * nCos) / 1024 + 128;
            pu[x] = uint8_t(std::max(0, std::min(255, u2)));
            pv[x] = uint8_t(std::max(0, std::min(255, v2)));
        }
    }
}

QImage Rotate(const QImage& img, int nAngle)
{
    switch (nAngle) {
    case 0:
        return img.transformed(QTransform().rotate(-90));
    case 1:
        return img.transformed(QTransform().rotate(90));
    case 2:
        return img.mirrored(true, true);
    default:
        return img;
    }
}

void UnrotateRect(int nAngle, int w, int h, int* l, int* t, int* r, int* b)
{
    // Copies are needed because the results overwrite the inputs. Code 1 with h 1080 maps (0, 0,
    // 100, 200) to (0, 980, 200, 1080).
    const int L = *l, T = *t, R = *r, B = *b;
    switch (nAngle) {
    case 1: // turned right: rotated (x, y) shows decoded (y, h - 1 - x)
        *l = T; *r = B; *t = h - R; *b = h - L;
        break;
    case 0: // turned left: rotated (x, y) shows decoded (w - 1 - y, x)
        *l = w - B; *r = w - T; *t = L; *b = R;
        break;
    case 2:
        *l = w - R; *r = w - L; *t = h - B; *b = h - T;
        break;
    default:
        break;
    }
}

} // namespace Dravix
