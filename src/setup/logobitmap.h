#pragma once

#include <QByteArray>

class QImage;

// The processor's boot logo: 132 x 32 one-bit pixels, set for dark. Rows
// form four bands of eight; pixel (x, y) is bit 1 << (y mod 8) of byte
// 132 (y div 8) + x.
namespace LogoBitmap {

constexpr int kWidth = 132;
constexpr int kHeight = 32;
constexpr int kBytes = kWidth * kHeight / 8;

// The top-left 132 x 32 pixels of image, unscaled: a pixel is dark when its
// grey (11 R + 16 G + 5 B) / 32 is 252 or less; a pixel the image does not
// have counts as dark.
QByteArray fromImage(const QImage& image);

} // namespace LogoBitmap
