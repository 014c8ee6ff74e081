#pragma once

#include "device/devicerecords.h"
#include "device/idevice.h"

// Value rules of the output equaliser and crossover: clamps, band-type
// defaults, band record conversion, gain caps, band resets and the channel
// link. They work on one ChannelBlock and know nothing of listeners; the
// device model decides what to broadcast.
namespace EqRules {

enum BandType { Peak = 0, LowShelf = 1, HighShelf = 2, HighCut = 3 };

inline constexpr int kUnityGain = 150; // 0 dB
inline constexpr int kMaxGain = 270; // +12 dB
inline constexpr int kGainCapBase = 210; // cap = setup limit item + this
inline constexpr int kMaxRecordFreq = 395;
inline constexpr int kMaxQ = 39;
inline constexpr int kFreq35Hz = 65;
inline constexpr int kFreq1kHz = 238;
inline constexpr int kFreq12k1Hz = 367;
inline constexpr int kFreq16kHz = 382;
inline constexpr int kPeakQ = 10;
inline constexpr int kShelfQ = 35;
inline constexpr int kSubwooferChannel = 2;
inline constexpr int kSubwooferMaxHpf = 238;

// Band frequency index limited by the band's type (shelves and the high cut
// keep to their useful range; the subwoofer's shelves pivot on 1 kHz).
int clampFreqForType(int channel, int type, int index);

// Gain index limited to the stored maximum; lower values pass.
inline int clampGain(int gain)
{
    return gain > kMaxGain ? kMaxGain : gain;
}

// New band type: the type's frequency and Q at 0 dB. Types above 3 only get
// 0 dB.
void applyBandType(ChannelBlock& block, int band, int type);

// Stores a band record as the program image or processor carries it:
// frequency, gain and Q clamped, bypass taken from the type byte.
void storeRecord(ChannelBlock& block, int band, const BandRecord& rec);
// The same for a record an edit commits: a type byte above 3 (every bypassed
// record among them) stores a plain peak band.
void storeEditedRecord(ChannelBlock& block, int band, BandRecord rec);
// The band as a record, bypass folded into the type byte.
BandRecord packRecord(const ChannelBlock& block, int band);

// Limits the parametric and graphic gains of the first bandCount bands.
void capGains(ChannelBlock& block, int bandCount, int cap);

// Equaliser defaults of the channel's parametric bands: 0 dB, default
// frequency and Q, peak, not bypassed; graphic gains at 0 dB. Other bands,
// the graphic-equaliser mode and the channel bypass stay.
void resetBandDefaults(ChannelBlock& block, int channel);

// Largest frequency index whose frequency is at or below hz; 0 below the axis.
int freqIndexAtOrBelow(double hz);

// Partner of a channel under the link mode, or -1.
int linkedChannel(int linkMode, int channel);

} // namespace EqRules
