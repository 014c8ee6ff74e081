#pragma once

// Fixed tables behind the processor's index encodings (frequency, Q,
// compressor times, crossover options): constant data, reached through
// references that carry their sizes (std::size works on them). The texts
// shown for them are the controls' (controls/valuetables.h).

#include <QtGlobal>

#include <cstddef>

// ---- Sizes -----------------------------------------------------------------

inline constexpr int FREQ_TABLE_SIZE = 395; // frequency indexes 0..394
inline constexpr int FREQ_TABLE_HZ_SIZE = 397; // plus two points past 20.2 kHz
inline constexpr int FREQ_TABLE_FIRST_HZ_INDEX = 119; // below it g_freqTable is in 0.1 Hz
inline constexpr int Q_TABLE_SIZE = 40; // Q indexes 0..39
inline constexpr int COMP_TIME_TABLE_SIZE = 128; // attack / release indexes 0..127
inline constexpr int BANDS_PER_CHANNEL_SIZE = 7;
inline constexpr int OUTPUT_CHANNEL_COUNT = 6; // 0 mic, 1 music, 2 sub, 3 centre, 4 surround/effect, 5 main
inline constexpr int EQ_TABLE_BANDS = 15; // columns of the per-channel band tables

inline constexpr int MIC_HPF_COUNT = 37;
inline constexpr int MIC_LPF_COUNT = 17;
inline constexpr int MUSIC_HPF_COUNT = 38;
inline constexpr int MUSIC_LPF_COUNT = 26;
inline constexpr int CENTER_HPF_COUNT = 58;
inline constexpr int CENTER_LPF_COUNT = 37;
inline constexpr int EFFECT_HPF_COUNT = 192;
inline constexpr int EFFECT_LPF_COUNT = 18;

// ---- Numeric tables ----------------------------------------------------------

// Equaliser frequency axis: entries below FREQ_TABLE_FIRST_HZ_INDEX are in
// tenths of Hz (100 = 10.0 Hz .. 990 = 99.0 Hz), the rest in Hz (101 .. 20200).
extern const quint32 (&g_freqTable)[FREQ_TABLE_SIZE];
// The same values, under the name the frequency spin box and the export read.
extern const quint32 (&g_freqTableText)[FREQ_TABLE_SIZE];
// g_freqTable in Hz, then 21200 and 21500 at 395 and 396.
extern const double (&g_freqTableHz)[FREQ_TABLE_HZ_SIZE];

// Bandwidth in octaves per Q index (what the pages show as Q) and the
// matching filter quality factor used for the curves.
extern const double (&g_bandwidthTable)[Q_TABLE_SIZE];
extern const double (&g_qTable)[Q_TABLE_SIZE];

// Compressor attack times in ms and release times in s per index.
extern const double (&g_attackTimes)[COMP_TIME_TABLE_SIZE];
extern const double (&g_releaseTimes)[COMP_TIME_TABLE_SIZE];

// Parametric bands per output channel; the seventh entry belongs to no channel.
extern const quint8 (&g_bandsPerChannel)[BANDS_PER_CHANNEL_SIZE];

// Equaliser reset defaults per output channel and band.
extern const double (&g_defaultBandFreqHz)[OUTPUT_CHANNEL_COUNT][EQ_TABLE_BANDS];
extern const double (&g_defaultCurveQ)[OUTPUT_CHANNEL_COUNT];
extern const quint8 (&g_defaultBandQ)[OUTPUT_CHANNEL_COUNT];
extern const qint32 (&g_defaultBandFreqIndex)[OUTPUT_CHANNEL_COUNT][EQ_TABLE_BANDS];

// Curve frequency in Hz of each crossover option, parallel to the option texts.
extern const double (&g_micHpfHz)[MIC_HPF_COUNT];
extern const double (&g_micLpfHz)[MIC_LPF_COUNT];
extern const double (&g_musicHpfHz)[MUSIC_HPF_COUNT];
extern const double (&g_musicLpfHz)[MUSIC_LPF_COUNT];
extern const double (&g_centerHpfHz)[CENTER_HPF_COUNT];
extern const double (&g_centerLpfHz)[CENTER_LPF_COUNT];
extern const double (&g_effectHpfHz)[EFFECT_HPF_COUNT];
extern const double (&g_effectLpfHz)[EFFECT_LPF_COUNT];

// ---- Bounded access ------------------------------------------------------------

// Index limited to 0..count-1 (0 when count is not positive).
constexpr int clampIndex(int index, int count)
{
    if (count <= 0 || index < 0)
        return 0;
    return index < count ? index : count - 1;
}

// Entry of a fixed table at an index that may come from the device or a file.
template <typename T, std::size_t N> constexpr const T& clampedAt(const T (&table)[N], int index)
{
    return table[clampIndex(index, static_cast<int>(N))];
}

// A read-only run of Hz values; empty when default constructed.
struct HzTable
{
    const double* values = nullptr;
    int count = 0;

    bool isEmpty() const { return count <= 0; }
    // Clamped lookup; 0.0 for an empty table.
    double at(int index) const { return isEmpty() ? 0.0 : values[clampIndex(index, count)]; }
    const double* begin() const { return values; }
    const double* end() const { return values + (isEmpty() ? 0 : count); }
};

enum class CrossoverKind { HighPass, LowPass };

// Curve frequencies of a channel's crossover options, parallel to their
// texts (crossoverTexts). Channel 2 gets the frequency axis
// (g_freqTableHz, FREQ_TABLE_SIZE entries); channels outside 0..4 get an
// empty table.
HzTable crossoverHz(int channel, CrossoverKind kind);
