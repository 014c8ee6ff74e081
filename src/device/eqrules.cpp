/*
 * Applies equaliser value rules to one ChannelBlock: type-dependent frequency clamps, type
 * defaults, conversion between band records and the block's parallel arrays, gain caps, default
 * resets and link partners. The functions keep no state of their own and read only the shared band
 * and frequency tables.
 */
#include "device/eqrules.h"

#include "device/numerictables.h"

#include <algorithm>

namespace EqRules {

int clampFreqForType(int channel, int type, int index)
{
    const bool sub = channel == kSubwooferChannel;
    switch (type) {
    case LowShelf: {
        // A low shelf caps the index from above, at 238 on the subwoofer channel and 382
        // elsewhere; e.g. index 300 on channel 2 becomes 238.
        const int top = sub ? kFreq1kHz : kFreq16kHz;
        return std::min(index, top);
    }
    case HighShelf: {
        const int bottom = sub ? kFreq1kHz : kFreq35Hz;
        return std::max(index, bottom);
    }
    case HighCut:
        // A high cut only raises the index, e.g. 100 becomes 367; peak and unknown types pass
        // unchanged.
        return std::max(index, kFreq12k1Hz);
    default:
        return index;
    }
}

void applyBandType(ChannelBlock& block, int band, int type)
{
    block.bandType[band] = quint8(type);
    block.bandGain[band] = kUnityGain;
    switch (type) {
    case Peak:
        block.bandFreq[band] = kFreq1kHz;
        block.bandQ[band] = kPeakQ;
        break;
    case LowShelf:
    case HighShelf:
        block.bandFreq[band] = kFreq1kHz;
        block.bandQ[band] = kShelfQ;
        break;
    case HighCut:
        block.bandFreq[band] = kFreq16kHz;
        break;
    default:
        break;
    }
}

void storeRecord(ChannelBlock& block, int band, const BandRecord& rec)
{
    block.bandFreq[band] = std::min<quint32>(rec.freq, kMaxRecordFreq);
    block.bandGain[band] = std::min<quint32>(rec.gain, kMaxGain);
    block.bandQ[band] = quint8(std::min<int>(rec.q, kMaxQ));
    block.bandBypass[band] = (rec.type & BandRecord::kBypassFlag) ? 1 : 0;
    // Only the low four bits of the type byte are kept as the type.
    block.bandType[band] = rec.type & 0x0F;
}

void storeEditedRecord(ChannelBlock& block, int band, BandRecord rec)
{
    if (rec.type > HighCut)
        rec.type = Peak;
    storeRecord(block, band, rec);
}

BandRecord packRecord(const ChannelBlock& block, int band)
{
    BandRecord rec;
    rec.freq = quint16(block.bandFreq[band]);
    rec.gain = quint16(block.bandGain[band]);
    rec.q = block.bandQ[band];
    rec.type = block.bandType[band];
    if (block.bandBypass[band] == 1)
        rec.type = quint8(rec.type + BandRecord::kBypassFlag);
    return rec;
}

// Bands past the 30 slots are never touched, whatever bandCount is; e.g. with cap 230 a stored
// gain 250 becomes 230, while 140 stays.
void capGains(ChannelBlock& block, int bandCount, int cap)
{
    // Signed comparison: a gain index below 0 is left alone.
    for (int k = 0; k < std::min(bandCount, int(ChannelBlock::kBandSlots)); ++k) {
        if (qint32(block.geqGain[k]) > cap)
            block.geqGain[k] = quint32(cap);
        if (qint32(block.bandGain[k]) > cap)
            block.bandGain[k] = quint32(cap);
    }
}

void resetBandDefaults(ChannelBlock& block, int channel)
{
    if (channel < 0 || channel >= OUTPUT_CHANNEL_COUNT)
        return;
    // Never more bands than the default tables hold, even if the channel's band count is larger.
    const int bands = std::min<int>(g_bandsPerChannel[channel], EQ_TABLE_BANDS);
    for (int band = 0; band < bands; ++band) {
        block.geqGain[band] = kUnityGain;
        block.bandGain[band] = kUnityGain;
        block.bandBypass[band] = 0;
        block.bandFreq[band] = quint32(freqIndexAtOrBelow(g_defaultBandFreqHz[channel][band]));
        block.bandQ[band] = g_defaultBandQ[channel];
        block.bandType[band] = Peak;
    }
}

int freqIndexAtOrBelow(double hz)
{
    // Scans down from the top, so the first hit is the largest qualifying index; index 0 is
    // returned without a test when no higher entry qualifies.
    for (int k = FREQ_TABLE_SIZE - 1; k > 0; --k) {
        if (g_freqTableHz[k] <= hz)
            return k;
    }
    return 0;
}

int linkedChannel(int linkMode, int channel)
{
    // Mode 0 pairs channel 0 with 2 and 1 with 3 and leaves 4 and 5 unlinked; mode 1 pairs each
    // channel with the one three places away.
    static constexpr int kPartnersMode0[OUTPUT_CHANNEL_COUNT] = {2, 3, 0, 1, -1, -1};
    static constexpr int kPartnersMode1[OUTPUT_CHANNEL_COUNT] = {3, 4, 5, 0, 1, 2};
    if (channel < 0 || channel >= OUTPUT_CHANNEL_COUNT)
        return -1;
    switch (linkMode) {
    case 0:
        return kPartnersMode0[channel];
    case 1:
        return kPartnersMode1[channel];
    default:
        return -1;
    }
}

} // namespace EqRules
