/*
 * Maps each of the six output channels to the equaliser section of the 512-byte image, and moves
 * the raw bytes in and out. Channel and band numbers are clamped, so every offset returned stays
 * inside the section's table entry.
 */
#include "device/programimage.h"

#include <cstring>

ProgramImage g_programImage;

namespace {

// Byte offsets of a channel's flags byte, first band record and first gain word, plus its number
// of parametric bands.
struct EqSection
{
    int flags;
    int bands;
    int geqGains;
    int bandCount;
};

// By output channel: 0 microphone, 1 music, 2 subwoofer, 3 centre, 4 effect, 5 main.
constexpr EqSection kEqSections[ProgramImage::kChannels] = {
    {ProgramImage::micEqFlags, ProgramImage::micBands, ProgramImage::micGeqGains, 10},
    {ProgramImage::musicEqFlags, ProgramImage::musicBands, ProgramImage::musicGeqGains, 7},
    {ProgramImage::subEqFlags, ProgramImage::subBands, ProgramImage::subGeqGains, 3},
    {ProgramImage::centerEqFlags, ProgramImage::centerBands, ProgramImage::centerGeqGains, 3},
    {ProgramImage::effectEqFlags, ProgramImage::effectBands, ProgramImage::effectGeqGains, 3},
    {ProgramImage::mainEqFlags, ProgramImage::mainBands, ProgramImage::mainGeqGains, 5},
};

const EqSection& section(int channel)
{
    // Out-of-range channels clamp, e.g. 9 reads as main (5) and -1 as microphone.
    return kEqSections[qBound(0, channel, ProgramImage::kChannels - 1)];
}

int boundBand(int channel, int band)
{
    return qBound(0, band, section(channel).bandCount - 1);
}

} // namespace

int ProgramImage::bandCount(int channel)
{
    return section(channel).bandCount;
}

int ProgramImage::eqFlagsOffset(int channel)
{
    return section(channel).flags;
}

int ProgramImage::bandOffset(int channel, int band)
{
    return section(channel).bands + boundBand(channel, band) * BandRecord::kSize;
}

int ProgramImage::geqGainOffset(int channel, int band)
{
    // Gains are 2-byte words; music band 9 clamps to band 6, giving 0x0DD + 12.
    return section(channel).geqGains + boundBand(channel, band) * 2;
}

void ProgramImage::assign(const quint8* data512)
{
    // data512 must supply at least kSize readable bytes.
    std::memcpy(bytes.data(), data512, kSize);
}

void ProgramImage::copyTo(quint8* out512) const
{
    std::memcpy(out512, bytes.data(), kSize);
}
