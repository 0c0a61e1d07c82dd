#pragma once

#include <QColor>
#include <QRect>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace platform {

// Window and control places are kept in twips, 1440 to the inch, the one unit of every size and
// place in the program. Qt's high-DPI scaling turns logical pixels into device pixels, so one
// logical pixel is 15 twips at any scale.
inline constexpr int kTwipsPerPixel = 15;

// To the nearest pixel, halves up, also left of or above the screen (a window larger than it);
// held to the int range (a place worked out from an absurd screen), and 0 for no number.
inline int Px(double twips)
{
    const double pixels = std::floor(twips / kTwipsPerPixel + 0.5);
    if (std::isnan(pixels)) return 0;
    return static_cast<int>(std::clamp(pixels, double(INT_MIN), double(INT_MAX)));
}
inline double Tw(int pixels)
{
    return static_cast<double>(pixels) * kTwipsPerPixel;
}

// A place given in twips as the pixel rectangle Qt sets.
inline QRect PxRect(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}
inline QRect PxRect(QRect tw)
{
    return PxRect(tw.x(), tw.y(), tw.width(), tw.height());
}

// Colours are written as &H00BBGGRR&: blue, green, red bytes after the leading 00.
inline QColor Bgr(std::uint32_t value)
{
    const auto byte = [value](int shift) { return static_cast<int>((value >> shift) & 0xFF); };
    return QColor(byte(0), byte(8), byte(16));
}

}  // namespace platform
