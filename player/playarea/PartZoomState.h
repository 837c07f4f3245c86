// The digital zoom's rectangle and the picture it lies in, in picture pixels.
#pragma once

// right and bottom are exclusive: width = right - left.
struct ZoomRect
{
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    ZoomRect() = default;
    ZoomRect(int x, int y, int nWidth, int nHeight) : left(x), top(y), right(x + nWidth), bottom(y + nHeight) {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Moves keeping the width / the height.
    void MoveLeft(int x) { right = x + Width(); left = x; }
    void MoveTop(int y) { bottom = y + Height(); top = y; }
};

struct PartZoomState
{
    int nPicHeight = 0;
    int nPicWidth = 0;
    ZoomRect stZoomRect{0, 0, 0, 0};

    // The whole picture becomes the zoom rectangle.
    void SetPicSize(int nWidth, int nHeight)
    {
        nPicWidth = nWidth;
        nPicHeight = nHeight;
        stZoomRect = ZoomRect(0, 0, nWidth, nHeight);
    }
};
