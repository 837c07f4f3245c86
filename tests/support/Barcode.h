// Reads the frame index that the fixture script draws into every test picture as a 12-bit
// barcode: 12 equal cells across the top 16 rows, a light cell a set bit.
#pragma once

#include <cstdint>

// Frame index from a picture's luma plane (any width; nLinesize bytes from one row to the next).
inline int BarcodeOfLuma(const uint8_t* pPlane, int nLinesize, int nWidth, int nHeight)
{
    if (pPlane == nullptr || nWidth < 12 || nHeight < 16 || nLinesize < nWidth) {
        return -1;
    }
    const int nCell = nWidth / 12;
    const uint8_t* pRow = pPlane + 8 * nLinesize;
    int n = 0;
    for (int k = 0; k < 12; ++k) {
        if (pRow[k * nCell + nCell / 2] > 128) {
            n |= 1 << k;
        }
    }
    return n;
}

// The same, from a packed I420 (or grey) picture.
inline int BarcodeOfI420(const char* pBuf, int nWidth, int nHeight)
{
    return BarcodeOfLuma(reinterpret_cast<const uint8_t*>(pBuf), nWidth, nWidth, nHeight);
}

#if defined(QT_GUI_LIB)
#include <QImage>

// The same, read from an RGB picture of any width (the cells scale with it).
inline int BarcodeOfImage(const QImage& img, int nPictureHeight = 240)
{
    if (img.isNull() || img.width() < 12) {
        return -1;
    }
    const double dCell = img.width() / 12.0;
    const int y = int(8.0 * img.height() / nPictureHeight);
    int n = 0;
    for (int k = 0; k < 12; ++k) {
        if (qGray(img.pixel(int(k * dCell + dCell / 2), y)) > 128) {
            n |= 1 << k;
        }
    }
    return n;
}
#endif
