// Reads the frame index that the fixture script draws into every test picture as a 12-bit
// barcode: 12 equal cells across the top 16 rows, a light cell a set bit.
#pragma once

#include <QImage>

// Frame index from the barcode of an I420 picture: 12 equal cells in the top 16 rows.
inline int BarcodeOfI420(const char* pBuf, int nWidth, int nHeight)
{
    if (pBuf == nullptr || nWidth < 12 || nHeight < 16) {
        return -1;
    }
    const int nCell = nWidth / 12;
    int n = 0;
    for (int k = 0; k < 12; ++k) {
        const unsigned char y = static_cast<unsigned char>(pBuf[8 * nWidth + k * nCell + nCell / 2]);
        if (y > 128) {
            n |= 1 << k;
        }
    }
    return n;
}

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
