/*
 * Holds the processor's fixed lookup tables as internal constexpr arrays and publishes each one
 * through a global reference of the size the header declares. The tables cover the equaliser
 * frequency axis, bandwidth and Q pairs, compressor times, band counts and reset defaults per
 * channel, and crossover option frequencies. The Hz axis is not stored but computed at compile
 * time from the raw frequency table. crossoverHz picks one crossover table by channel and filter
 * kind and wraps it with hzTable as a pointer plus an entry count.
 */
#include "device/numerictables.h"

// ---- Numeric tables ----------------------------------------------------------

namespace {

// The device's own points (about 1/36 octave), not a computed series: keep the
// irregular steps at 90.1..99.0 Hz, 5440..5660 Hz and 12100..12200 Hz.
constexpr quint32 kFreqTable[] = {
    100,   102,   104,   106,   108,   110,   113,   115,   117,   119,   122,   124,   126,   129,   131,
    134,   137,   139,   142,   145,   147,   150,   153,   156,   159,   162,   166,   169,   172,   175,
    179,   182,   186,   189,   193,   197,   201,   205,   209,   213,   217,   221,   225,   230,   234,
    239,   243,   248,   253,   258,   263,   268,   273,   278,   284,   289,   295,   301,   307,   313,
    319,   325,   331,   338,   344,   351,   358,   365,   372,   379,   386,   394,   401,   409,   417,
    425,   434,   442,   451,   459,   468,   477,   487,   496,   506,   516,   526,   536,   546,   557,
    568,   579,   590,   601,   613,   625,   637,   650,   662,   675,   688,   702,   715,   729,   743,
    758,   772,   787,   803,   818,   834,   850,   867,   884,   901,   940,   950,   970,   990,   101,
    103,   105,   107,   109,   111,   114,   116,   118,   120,   123,   125,   127,   130,   132,   135,
    138,   140,   143,   146,   149,   152,   154,   157,   161,   164,   167,   170,   173,   177,   180,
    184,   187,   191,   195,   198,   202,   206,   210,   214,   218,   223,   227,   231,   236,   241,
    245,   250,   255,   260,   265,   270,   275,   281,   286,   292,   297,   303,   309,   315,   321,
    327,   334,   340,   347,   354,   360,   367,   375,   382,   389,   397,   405,   412,   420,   429,
    437,   445,   454,   463,   472,   481,   490,   500,   510,   520,   530,   540,   551,   561,   572,
    583,   595,   606,   618,   630,   642,   655,   667,   680,   694,   707,   721,   735,   749,   764,
    779,   794,   809,   825,   841,   857,   874,   891,   908,   926,   944,   962,   981,   1000,  1020,
    1040,  1060,  1080,  1100,  1120,  1140,  1170,  1190,  1210,  1240,  1260,  1280,  1310,  1330,  1360,
    1390,  1410,  1440,  1470,  1500,  1530,  1560,  1590,  1620,  1650,  1680,  1710,  1750,  1780,  1820,
    1850,  1890,  1920,  1960,  2000,  2040,  2080,  2120,  2160,  2200,  2240,  2290,  2330,  2380,  2420,
    2470,  2520,  2570,  2620,  2670,  2720,  2770,  2830,  2880,  2940,  3000,  3050,  3110,  3170,  3240,
    3300,  3360,  3430,  3500,  3560,  3630,  3700,  3780,  3850,  3920,  4000,  4080,  4160,  4240,  4320,
    4400,  4490,  4580,  4670,  4760,  4850,  4940,  5040,  5140,  5240,  5340,  5440,  5500,  5660,  5770,
    5880,  5990,  6110,  6230,  6350,  6470,  6600,  6730,  6860,  6990,  7130,  7270,  7410,  7550,  7700,
    7850,  8000,  8160,  8310,  8480,  8640,  8810,  8980,  9150,  9330,  9510,  9700,  9890,  10100, 10300,
    10500, 10700, 10900, 11100, 11300, 11500, 11800, 12100, 12200, 12500, 12700, 12900, 13200, 13500, 13700,
    14000, 14300, 14500, 14800, 15100, 15400, 15700, 16000, 16300, 16600, 17000, 17300, 17600, 18000, 18300,
    18700, 19000, 19400, 19800, 20200,
};

// The same axis in Hz, derived rather than copied so the two cannot drift
// apart; two points past 20.2 kHz close the response graph's axis.
struct FreqAxisHz
{
    // 397 entries, two more than the raw table. The array is wrapped in a struct so that a
    // constexpr function can build it and return it by value.
    double values[FREQ_TABLE_HZ_SIZE];
};

// Converts the table entry by entry. Raw index 0 (100) becomes 10.0 Hz and index 118 (990) becomes
// 99.0 Hz. From index 119 on, the raw value is already in Hz, so 101 stays 101.0 Hz.
constexpr FreqAxisHz makeFreqAxisHz()
{
    // Starts zeroed. The loop fills indexes 0..394, and the two writes after it fill 395 and 396,
    // so every slot holds a value.
    FreqAxisHz axis{};
    // FREQ_TABLE_SIZE bounds the loop by the raw table's length, so it never reads past
    // kFreqTable.
    for (int i = 0; i < FREQ_TABLE_SIZE; ++i)
        axis.values[i] = i < FREQ_TABLE_FIRST_HZ_INDEX ? kFreqTable[i] / 10.0 : double(kFreqTable[i]);
    // Index FREQ_TABLE_SIZE (395) and the next one are the two points beyond the last device
    // frequency.
    axis.values[FREQ_TABLE_SIZE] = 21200;
    axis.values[FREQ_TABLE_SIZE + 1] = 21500;
    return axis;
}

// Computed during compilation, so an out-of-range write in makeFreqAxisHz would stop the build
// instead of corrupting memory.
constexpr FreqAxisHz kFreqTableHz = makeFreqAxisHz();

// The 40 bandwidths in octaves, ascending from 0.011 to 3.595. The same Q index selects the entry
// in kQTable, which falls as the bandwidth grows.
constexpr double kBandwidthTable[] = {
    0.011, 0.015, 0.022, 0.031, 0.037, 0.044, 0.052, 0.062, 0.074, 0.089, 0.106, 0.126, 0.152, 0.182,
    0.196, 0.211, 0.228, 0.246, 0.266, 0.288, 0.312, 0.339, 0.37,  0.404, 0.442, 0.486, 0.537, 0.596,
    0.666, 0.751, 0.857, 0.991, 1.168, 1.414, 1.577, 1.78,  2.04,  2.387, 2.87,  3.595,
};

// sqrt(2^N) / (2^N - 1) for N = g_bandwidthTable[i], rounded to four decimals.
constexpr double kQTable[] = {
    131.1538, 96.1792, 65.5764, 46.5377, 38.9907, 32.7873, 27.7426, 23.2675, 19.4937, 16.2075,
    13.6073,  11.4463, 9.4870,  7.9216,  7.3550,  6.8313,  6.3210,  5.8575,  5.4160,  5.0010,
    4.6150,   4.2460,  3.8885,  3.5594,  3.2513,  2.9545,  2.6711,  2.4035,  2.1471,  1.8995,
    1.6589,   1.4276,  1.2021,  0.9806,  0.8708,  0.7613,  0.6515,  0.5406,  0.4285,  0.3136,
};

// Attack times in ms. Indexes 0..60 run from 0.1 to 1 in uneven steps of about 0.02. Indexes
// 61..100 then reach 10 in steps of about 0.225, and indexes 101..127 reach 100 in steps of about
// 3.3.
constexpr double kAttackTimes[] = {
    0.1,  0.12, 0.13, 0.14, 0.16, 0.18, 0.19, 0.2,  0.22, 0.24, 0.25, 0.26, 0.28, 0.3,  0.31, 0.32,
    0.34, 0.36, 0.37, 0.38, 0.4,  0.42, 0.43, 0.44, 0.46, 0.48, 0.49, 0.5,  0.52, 0.54, 0.55, 0.56,
    0.58, 0.6,  0.61, 0.62, 0.64, 0.66, 0.67, 0.68, 0.7,  0.72, 0.73, 0.74, 0.76, 0.78, 0.79, 0.8,
    0.82, 0.84, 0.85, 0.86, 0.88, 0.9,  0.91, 0.92, 0.94, 0.96, 0.97, 0.98, 1,    1.23, 1.45, 1.68,
    1.9,  2.12, 2.35, 2.58, 2.8,  3.02, 3.25, 3.48, 3.7,  3.92, 4.15, 4.38, 4.6,  4.82, 5.05, 5.28,
    5.5,  5.72, 5.95, 6.18, 6.4,  6.62, 6.85, 7.08, 7.3,  7.52, 7.75, 7.98, 8.2,  8.43, 8.65, 8.88,
    9.1,  9.32, 9.55, 9.78, 10,   13,   16,   20,   23,   26,   30,   33,   36,   40,   43,   46,
    50,   53,   56,   60,   63,   66,   70,   73,   76,   80,   83,   86,   90,   93,   96,   100,
};

// Release times in s, with the same breakpoints as the attack table. Index 60 is 0.1, index 100 is
// 1, and index 127 is 5. Up to index 60 the entries follow the attack steps at one tenth of their
// size.
constexpr double kReleaseTimes[] = {
    0.01,  0.012, 0.013, 0.014, 0.016, 0.018, 0.019, 0.02,  0.022, 0.024, 0.025, 0.026, 0.028, 0.03,  0.031,
    0.032, 0.034, 0.036, 0.037, 0.038, 0.04,  0.042, 0.043, 0.044, 0.046, 0.048, 0.049, 0.05,  0.052, 0.054,
    0.055, 0.056, 0.058, 0.06,  0.061, 0.062, 0.064, 0.066, 0.067, 0.068, 0.07,  0.072, 0.073, 0.074, 0.076,
    0.078, 0.079, 0.08,  0.082, 0.084, 0.085, 0.086, 0.088, 0.09,  0.091, 0.092, 0.094, 0.096, 0.097, 0.098,
    0.1,   0.12,  0.14,  0.16,  0.19,  0.21,  0.23,  0.25,  0.28,  0.3,   0.32,  0.34,  0.37,  0.39,  0.41,
    0.43,  0.46,  0.48,  0.5,   0.52,  0.55,  0.57,  0.59,  0.61,  0.64,  0.66,  0.68,  0.7,   0.73,  0.75,
    0.77,  0.79,  0.82,  0.84,  0.86,  0.88,  0.91,  0.93,  0.95,  0.97,  1,     1.1,   1.3,   1.4,   1.6,
    1.7,   1.8,   2,     2.1,   2.3,   2.4,   2.6,   2.7,   2.9,   3,     3.2,   3.3,   3.5,   3.6,   3.8,
    3.9,   4.1,   4.2,   4.4,   4.5,   4.7,   4.8,   5,
};

// Band counts in channel order. Channels 0..5 add up to 10+7+3+3+3+5 = 31 bands.
// PresetStore::channelOffset reads this table to find where each channel's bytes start.
constexpr quint8 kBandsPerChannel[] = {10, 7, 3, 3, 3, 5, 5};

// The subwoofer's first two points are single-precision values widened to
// double; a reset looks them up in g_freqTableHz and lands on 55.7 and 80.3 Hz
// only because of that rounding.
constexpr double kDefaultBandFreqHz[][EQ_TABLE_BANDS] = {
    {25, 50, 100, 200, 400, 800, 1600, 3200, 6400, 12100, 12100, 12100, 0, 0, 0},
    {100, 250, 643, 1500, 4000, 10100, 16000, 16000, 16000, 16000, 16000, 0, 0, 0, 0},
    {static_cast<double>(55.7f), static_cast<double>(80.3f), 120, 120, 120, 120, 120, 120, 120, 120, 120, 120,
     120, 120, 0},
    {101, 1000, 10100, 10100, 10100, 10100, 10100, 10100, 10100, 10100, 0, 0, 0, 0, 0},
    {101, 1000, 10100, 10100, 10100, 10100, 10100, 10100, 10100, 10100, 0, 0, 0, 0, 0},
    {101, 334, 1000, 3300, 10100, 10100, 10100, 10100, 10100, 0, 0, 0, 0, 0, 0},
};

// One curve Q per output channel, all 3.0.
constexpr double kDefaultCurveQ[] = {3.0, 3.0, 3.0, 3.0, 3.0, 3.0};

// Q index 21 for every channel. It selects 0.339 octave in kBandwidthTable and 4.2460 in kQTable.
constexpr quint8 kDefaultBandQ[] = {21, 21, 21, 21, 21, 21};

// Indexes into the frequency axis. Index 72 is raw 401, which is 40.1 Hz, and index 394 is 20200
// Hz. Row 3 starts higher, at index 166 (1060 Hz), and repeats 394 from its seventh column on.
constexpr qint32 kDefaultBandFreqIndex[][EQ_TABLE_BANDS] = {
    {72, 96, 119, 143, 166, 191, 214, 238, 263, 286, 310, 334, 358, 382, 394},
    {72, 96, 119, 143, 166, 191, 214, 238, 263, 286, 310, 334, 358, 382, 394},
    {72, 96, 119, 143, 166, 191, 214, 238, 263, 286, 310, 334, 358, 382, 394},
    {166, 214, 263, 310, 358, 382, 394, 394, 394, 394, 394, 394, 394, 394, 394},
    {72, 96, 119, 143, 166, 191, 214, 238, 263, 286, 310, 334, 358, 382, 394},
    {72, 96, 119, 143, 166, 191, 214, 238, 263, 286, 310, 334, 358, 382, 394},
};

// Crossover curve frequencies. The processor's 8 kHz and 12 kHz options are
// drawn at 8010 and 12010 Hz; the "off" options keep a frequency at the edge
// of the band (18 or 19 Hz, 20500 Hz).
constexpr double kMicHpfHz[] = {
    20,  25,  30,  35,  40,  45,  50,  55,  60,  65,  70,  75,  80,  85,  90,  95,  100, 105, 110,
    115, 120, 125, 130, 135, 140, 145, 150, 155, 160, 165, 170, 175, 180, 185, 190, 195, 200,
};

// 17 options from 12010 Hz, then 12500 to 20000 Hz in 500 Hz steps. Option n is entry n.
constexpr double kMicLpfHz[] = {
    12010, 12500, 13000, 13500, 14000, 14500, 15000, 15500, 16000,
    16500, 17000, 17500, 18000, 18500, 19000, 19500, 20000,
};

// 38 options: 18 Hz first, then 20 Hz, then 25 to 200 Hz in 5 Hz steps.
constexpr double kMusicHpfHz[] = {
    18,  20,  25,  30,  35,  40,  45,  50,  55,  60,  65,  70,  75,  80,  85,  90,  95,  100, 105,
    110, 115, 120, 125, 130, 135, 140, 145, 150, 155, 160, 165, 170, 175, 180, 185, 190, 195, 200,
};

// 26 options: 8010 Hz, 8500 to 20000 Hz in 500 Hz steps with 12010 in place of 12000, and 21000 Hz
// last.
constexpr double kMusicLpfHz[] = {
    8010,  8500,  9000,  9500,  10000, 10500, 11000, 11500, 12010, 12500, 13000, 13500, 14000,
    14500, 15000, 15500, 16000, 16500, 17000, 17500, 18000, 18500, 19000, 19500, 20000, 21000,
};

// Option 39 is 200 Hz, between 205 and 215 Hz, as the processor has it.
constexpr double kCenterHpfHz[] = {
    18,  20,  25,  30,  35,  40,  45,  50,  55,  60,  65,  70,  75,  80,  85,  90,  95,  100, 105, 110,
    115, 120, 125, 130, 135, 140, 145, 150, 155, 160, 165, 170, 175, 180, 185, 190, 195, 200, 205, 200,
    215, 220, 225, 230, 235, 240, 245, 250, 255, 260, 265, 270, 275, 280, 285, 290, 295, 300,
};

// 37 options from 2500 to 20000 Hz in 500 Hz steps, with 8010 and 12010 Hz, and 20500 Hz last.
constexpr double kCenterLpfHz[] = {
    2500,  3000,  3500,  4000,  4500,  5000,  5500,  6000,  6500,  7000,  7500,  8010,  8500,
    9000,  9500,  10000, 10500, 11000, 11500, 12010, 12500, 13000, 13500, 14000, 14500, 15000,
    15500, 16000, 16500, 17000, 17500, 18000, 18500, 19000, 19500, 20000, 20500,
};

// 192 options: 19 Hz first, then 50 to 1000 Hz in 5 Hz steps (191 values).
constexpr double kEffectHpfHz[] = {
    19,  50,  55,  60,  65,  70,  75,  80,  85,  90,  95,  100,  105, 110, 115, 120, 125, 130, 135, 140,
    145, 150, 155, 160, 165, 170, 175, 180, 185, 190, 195, 200,  205, 210, 215, 220, 225, 230, 235, 240,
    245, 250, 255, 260, 265, 270, 275, 280, 285, 290, 295, 300,  305, 310, 315, 320, 325, 330, 335, 340,
    345, 350, 355, 360, 365, 370, 375, 380, 385, 390, 395, 400,  405, 410, 415, 420, 425, 430, 435, 440,
    445, 450, 455, 460, 465, 470, 475, 480, 485, 490, 495, 500,  505, 510, 515, 520, 525, 530, 535, 540,
    545, 550, 555, 560, 565, 570, 575, 580, 585, 590, 595, 600,  605, 610, 615, 620, 625, 630, 635, 640,
    645, 650, 655, 660, 665, 670, 675, 680, 685, 690, 695, 700,  705, 710, 715, 720, 725, 730, 735, 740,
    745, 750, 755, 760, 765, 770, 775, 780, 785, 790, 795, 800,  805, 810, 815, 820, 825, 830, 835, 840,
    845, 850, 855, 860, 865, 870, 875, 880, 885, 890, 895, 900,  905, 910, 915, 920, 925, 930, 935, 940,
    945, 950, 955, 960, 965, 970, 975, 980, 985, 990, 995, 1000,
};

// 18 options: 8010 to 16000 Hz in 500 Hz steps with 12010 Hz, then 20500 Hz last.
constexpr double kEffectLpfHz[] = {
    8010,  8500,  9000,  9500,  10000, 10500, 11000, 11500, 12010,
    12500, 13000, 13500, 14000, 14500, 15000, 15500, 16000, 20500,
};

} // namespace

// Binding a reference of the declared size fails to compile when a table
// above holds too few or too many entries.
const quint32 (&g_freqTable)[FREQ_TABLE_SIZE] = kFreqTable;
// Binds to the same array as g_freqTable, so the two names always read identical values.
const quint32 (&g_freqTableText)[FREQ_TABLE_SIZE] = kFreqTable;
// Refers into the compile-time constant kFreqTableHz, so no copy of the axis is made at start-up.
const double (&g_freqTableHz)[FREQ_TABLE_HZ_SIZE] = kFreqTableHz.values;
const double (&g_bandwidthTable)[Q_TABLE_SIZE] = kBandwidthTable;
const double (&g_qTable)[Q_TABLE_SIZE] = kQTable;
const double (&g_attackTimes)[COMP_TIME_TABLE_SIZE] = kAttackTimes;
const double (&g_releaseTimes)[COMP_TIME_TABLE_SIZE] = kReleaseTimes;
const quint8 (&g_bandsPerChannel)[BANDS_PER_CHANNEL_SIZE] = kBandsPerChannel;
// The number of rows must match exactly. A row with fewer than EQ_TABLE_BANDS values is
// zero-filled, though, so only a row that is too long fails to compile.
const double (&g_defaultBandFreqHz)[OUTPUT_CHANNEL_COUNT][EQ_TABLE_BANDS] = kDefaultBandFreqHz;
const double (&g_defaultCurveQ)[OUTPUT_CHANNEL_COUNT] = kDefaultCurveQ;
const quint8 (&g_defaultBandQ)[OUTPUT_CHANNEL_COUNT] = kDefaultBandQ;
// Same rule as the Hz defaults: six rows exactly, and short rows are padded with index 0.
const qint32 (&g_defaultBandFreqIndex)[OUTPUT_CHANNEL_COUNT][EQ_TABLE_BANDS] = kDefaultBandFreqIndex;
const double (&g_micHpfHz)[MIC_HPF_COUNT] = kMicHpfHz;
const double (&g_micLpfHz)[MIC_LPF_COUNT] = kMicLpfHz;
const double (&g_musicHpfHz)[MUSIC_HPF_COUNT] = kMusicHpfHz;
const double (&g_musicLpfHz)[MUSIC_LPF_COUNT] = kMusicLpfHz;
const double (&g_centerHpfHz)[CENTER_HPF_COUNT] = kCenterHpfHz;
const double (&g_centerLpfHz)[CENTER_LPF_COUNT] = kCenterLpfHz;
const double (&g_effectHpfHz)[EFFECT_HPF_COUNT] = kEffectHpfHz;
const double (&g_effectLpfHz)[EFFECT_LPF_COUNT] = kEffectLpfHz;

namespace {

// N is deduced from the array type, so the count stored in the HzTable always equals the table's
// real length.
template <std::size_t N> HzTable hzTable(const double (&table)[N])
{
    return HzTable{table, static_cast<int>(N)};
}

} // namespace

// Channels 0, 1, 3 and 4 choose between their high-pass and low-pass option tables. Channel 2
// returns the frequency axis for both kinds, and any other channel, including 5 and negative
// values, returns an empty table.
HzTable crossoverHz(int channel, CrossoverKind kind)
{
    // Any kind other than HighPass selects the low-pass table.
    const bool highPass = kind == CrossoverKind::HighPass;
    switch (channel) {
    case 0:
        return highPass ? hzTable(g_micHpfHz) : hzTable(g_micLpfHz);
    case 1:
        return highPass ? hzTable(g_musicHpfHz) : hzTable(g_musicLpfHz);
    case 2:
        // The count is FREQ_TABLE_SIZE, not FREQ_TABLE_HZ_SIZE, so the 21200 and 21500 Hz points
        // stay out of the option list.
        return HzTable{g_freqTableHz, FREQ_TABLE_SIZE};
    case 3:
        return highPass ? hzTable(g_centerHpfHz) : hzTable(g_centerLpfHz);
    case 4:
        return highPass ? hzTable(g_effectHpfHz) : hzTable(g_effectLpfHz);
    default:
        // A default HzTable has a null pointer and a count of 0, so at() returns 0.0 and begin()
        // equals end().
        return HzTable{};
    }
}
