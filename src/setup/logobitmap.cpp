/*
 * Turns an image into the logo's one-bit layout: each dark pixel ORs its bit into a zeroed byte of
 * its eight-row band.
 */
#include "setup/logobitmap.h"

#include <QImage>

namespace LogoBitmap {

namespace {

constexpr int kLightestDark = 252;

bool isDark(const QImage& image, int x, int y)
{
    if (!image.valid(x, y))
        return true;
    const QRgb pixel = image.pixel(x, y);
    const int grey = (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) / 32;
    return grey <= kLightestDark;
}

} // namespace

QByteArray fromImage(const QImage& image)
{
    QByteArray bitmap(kBytes, '\0');
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Pixel (5, 10) sets bit 1 << 2 of byte 132 x 1 + 5 = 137.
            if (isDark(image, x, y))
                bitmap[kWidth * (y / 8) + x] = char(quint8(bitmap[kWidth * (y / 8) + x]) | (1 << (y % 8)));
        }
    }
    return bitmap;
}

} // namespace LogoBitmap
