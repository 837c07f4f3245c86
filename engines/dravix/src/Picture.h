// Picture conversions shared by the snapshots and the conversion functions.
#pragma once

#include <cstdint>
#include <vector>

struct AVFrame;
struct SwsContext;

namespace Dravix {

struct ColorSet;


// The scaler's name for a pixel format: the full-range J formats are deprecated there (a warning
// for every context) and are given as their plain twins, the range set by SetScalerRange.
int ScalerFormat(int nFormat);
bool IsFullRange(const AVFrame* pFrame);
// BT.601 both ways, with the ranges given.
void SetScalerRange(SwsContext* pSws, bool bSrcFull, bool bDstFull);
// A 24-bit bottom-up BMP file image of the picture (BT.601, limited range in). False on failure.
bool EncodeBmp(const AVFrame* pFrame, std::vector<uint8_t>* pOut);
// A baseline JPEG file image of the picture. False on failure.
bool EncodeJpeg(const AVFrame* pFrame, std::vector<uint8_t>* pOut);
// A snapshot of the picture as display region 0 shows it (colour, rotation), without the zoom:
// a BMP or a JPEG file image. False on failure.
bool EncodeSnapshot(const AVFrame* pFrame, const ColorSet& color, int nAngle, bool bJpeg, std::vector<uint8_t>* pOut);
// Wraps a tightly packed I420 buffer as a frame (no copy); false when sizes do not match.
bool WrapI420(const char* pBuf, int nSize, int nWidth, int nHeight, AVFrame* pFrame);
// Copies any decoded picture into a tightly packed I420 buffer of w x h x 3 / 2 bytes.
bool ToPackedI420(const AVFrame* pFrame, std::vector<uint8_t>* pOut);

} // namespace Dravix
