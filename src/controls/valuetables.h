#pragma once

// The option texts and colours shown for the processor's index encodings;
// the numeric tables behind them are the device model's
// (device/numerictables.h).
//
// Text tables and colours are built during static initialisation of this
// library, before main() runs, and need no QApplication; do not read them
// from another file's static initialiser.

#include "device/numerictables.h"

#include <QColor>
#include <QStringList>

inline constexpr int PERCENT_TEXT_COUNT = 105;
inline constexpr int REVERB_TYPE_COUNT = 19;
inline constexpr int CHANNEL_COLOR_COUNT = 7;

// ---- Text tables ---------------------------------------------------------------

// "-50%" .. "0%" .. "+50%", then "+50%" four more times.
extern const QStringList g_percentTexts;

// Crossover option texts, one per option index the output page stores.
extern const QStringList g_micHpfTexts;
extern const QStringList g_micLpfTexts;
extern const QStringList g_musicHpfTexts;
extern const QStringList g_musicLpfTexts;
extern const QStringList g_centerHpfTexts;
extern const QStringList g_centerLpfTexts;
extern const QStringList g_effectHpfTexts;
extern const QStringList g_effectLpfTexts;

// Graphic-equaliser band labels, EQ_TABLE_BANDS each (unused bands empty).
extern const QStringList g_micGeqTexts;
extern const QStringList g_musicGeqTexts;
extern const QStringList g_subGeqTexts;
extern const QStringList g_centerGeqTexts;
extern const QStringList g_effectGeqTexts;
extern const QStringList g_mainGeqTexts;

extern const QStringList g_reverbTypeTexts;

// Curve colours of output channels 0..5 (the seventh is spare).
extern const QColor g_channelColors[CHANNEL_COLOR_COUNT];

// Option texts of a channel's crossover list for channels 0, 1, 3 and 4.
// Channel 2 sets its filters by frequency index (see crossoverHz), so it and
// any channel outside 0..4 get an empty list.
const QStringList& crossoverTexts(int channel, CrossoverKind kind);

// Graphic-equaliser labels of output channel 0..5; empty list otherwise.
const QStringList& geqTexts(int channel);
