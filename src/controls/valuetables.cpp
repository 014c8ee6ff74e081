/*
 * These are the option text lists, graphic-equaliser labels, reverb names and channel colours.
 * They are built as namespace-scope constants, mostly from small generators that count in fixed
 * steps. crossoverTexts and geqTexts hand the lists out per channel and return a shared empty list
 * for channels they do not cover. Each list is sized by a count constant so that every option
 * index the page stores has a text.
 */
#include "controls/valuetables.h"

#include <array>
#include <initializer_list>

// ---- Text tables ---------------------------------------------------------------

namespace {

// "关闭" (switched off) heads or ends several option lists.
constexpr char kOffText[] = "关闭";

// Whole numbers from first in steps of step, each followed by suffix.
QStringList wholeSteps(int first, int step, int count, const QString& suffix)
{
    // wholeSteps(20, 5, 3, "Hz") gives "20Hz", "25Hz", "30Hz".
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
        texts << QString::number(first + step * i) + suffix;
    return texts;
}

// kHz values with one decimal from first (in Hz) in 500 Hz steps.
QStringList halfKiloSteps(int firstHz, int count, const QString& suffix)
{
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
        texts << QString::number((firstHz + 500 * i) / 1000.0, 'f', 1) + suffix;
    return texts;
}

QStringList percentTexts()
{
    QStringList texts;
    texts.reserve(PERCENT_TEXT_COUNT);
    // −50..50 makes 101 texts. Only positive values get a "+", so zero reads "0%".
    for (int percent = -50; percent <= 50; ++percent)
        texts << (percent > 0 ? QStringLiteral("+") : QString()) + QString::number(percent)
                + QLatin1Char('%');
    // Pads the list to PERCENT_TEXT_COUNT, here with four more "+50%".
    while (texts.size() < PERCENT_TEXT_COUNT)
        texts << QStringLiteral("+50%");
    return texts;
}

QStringList micHpfTexts()
{
    return wholeSteps(20, 5, MIC_HPF_COUNT, QString());
}

QStringList micLpfTexts()
{
    return halfKiloSteps(12000, MIC_LPF_COUNT, QString());
}

QStringList musicHpfTexts()
{
    // "18" is option 0, then 20, 25, … fill the remaining MUSIC_HPF_COUNT − 1 options.
    return QStringList{QStringLiteral("18")} + wholeSteps(20, 5, MUSIC_HPF_COUNT - 1, QString());
}

QStringList musicLpfTexts()
{
    QStringList texts = halfKiloSteps(8000, MUSIC_LPF_COUNT - 1, QString());
    // The last kHz text is repeated so the list reaches MUSIC_LPF_COUNT.
    texts << texts.last();
    return texts;
}

QStringList centerHpfTexts()
{
    // Option 0 is the off text. Option k ≥ 1 holds 20 + 5(k − 1) Hz.
    QStringList texts = QStringList{QString::fromUtf8(kOffText)}
        + wholeSteps(20, 5, CENTER_HPF_COUNT - 1, QStringLiteral("Hz"));
    // These assignments need at least 40 entries. Option 10 is 65 Hz and takes the text "65HZ".
    // Option 39 would count to 210 Hz and is set to "200Hz".
    texts[10] = QStringLiteral("65HZ");
    texts[39] = QStringLiteral("200Hz");
    return texts;
}

QStringList centerLpfTexts()
{
    // The list runs from 2.5 kHz in 0.5 kHz steps with a "KHz" unit, and the off text is appended
    // as the last option.
    return halfKiloSteps(2500, CENTER_LPF_COUNT - 1, QStringLiteral("KHz")) << QString::fromUtf8(kOffText);
}

QStringList effectHpfTexts()
{
    QStringList texts = QStringList{QString::fromUtf8(kOffText)}
        + wholeSteps(50, 5, EFFECT_HPF_COUNT - 1, QStringLiteral("Hz"));
    // Here option k ≥ 1 is 50 + 5(k − 1) Hz, so option 4 is 65 Hz and takes the text "65HZ".
    texts[4] = QStringLiteral("65HZ");
    return texts;
}

QStringList effectLpfTexts()
{
    // Built like the centre low-pass list but starting at 8 kHz; the off text is again the last
    // option.
    return halfKiloSteps(8000, EFFECT_LPF_COUNT - 1, QStringLiteral("KHz")) << QString::fromUtf8(kOffText);
}

// Labels padded with empty texts to one per graphic-equaliser band.
QStringList geqLabels(std::initializer_list<const char*> labels)
{
    QStringList texts;
    texts.reserve(EQ_TABLE_BANDS);
    for (const char* label : labels)
        texts << QString::fromUtf8(label);
    // Only pads: a label list longer than EQ_TABLE_BANDS keeps all its entries.
    while (texts.size() < EQ_TABLE_BANDS)
        texts << QString();
    return texts;
}

QStringList reverbTypeTexts()
{
    static constexpr std::array<const char*, REVERB_TYPE_COUNT> names = {
        "关",
        "小房间A",
        "小房间B",
        "小房间C",
        "房间A",
        "房间B",
        "小厅A",
        "小厅 B",
        "大厅A",
        "大厅B",
        "Short Plate",
        "Vocal Plate",
        "Church A",
        "Church B",
        "Cathedral",
        "Gated Reverb A",
        "Gated Reverb B",
        "Gated Plate A",
        "Gated Plate B",
    };
    QStringList texts;
    texts.reserve(REVERB_TYPE_COUNT);
    for (const char* name : names)
        texts << QString::fromUtf8(name);
    return texts;
}

} // namespace

const QStringList g_percentTexts = percentTexts();

const QStringList g_micHpfTexts = micHpfTexts();
const QStringList g_micLpfTexts = micLpfTexts();
const QStringList g_musicHpfTexts = musicHpfTexts();
const QStringList g_musicLpfTexts = musicLpfTexts();
const QStringList g_centerHpfTexts = centerHpfTexts();
const QStringList g_centerLpfTexts = centerLpfTexts();
const QStringList g_effectHpfTexts = effectHpfTexts();
const QStringList g_effectLpfTexts = effectLpfTexts();

const QStringList g_micGeqTexts
    = geqLabels({"25", "50", "100", "200", "400", "800", "1.6K", "3.2K", "6.4K", "12K", "12K", "12K"});
const QStringList g_musicGeqTexts
    = geqLabels({"100", "250", "640", "1.5K", "4K", "10K", "16K", "16K", "16K", "16K", "16K"});
const QStringList g_subGeqTexts
    = geqLabels({"55", "80", "120", "120", "120", "120", "120", "120", "120", "120", "120"});
const QStringList g_centerGeqTexts
    = geqLabels({"101", "1K", "10K", "10K", "10K", "10K", "10K", "10K", "10K", "10K"});
const QStringList g_effectGeqTexts
    = geqLabels({"101", "1K", "10K", "10K", "10K", "10K", "10K", "10K", "10K", "10K"});
const QStringList g_mainGeqTexts = geqLabels(
    {"101", "330", "1K", "3.3K", "10K", "10K", "10K", "10K", "10K", "10K", "10K", "10K", "10K", "10K"});

const QStringList g_reverbTypeTexts = reverbTypeTexts();

// One colour per output channel index, read by the graph for both the curve's line and its fill.
const QColor g_channelColors[] = {
    QColor(Qt::red),     QColor(Qt::green), QColor(Qt::blue),    QColor(Qt::yellow),
    QColor(Qt::magenta), QColor(Qt::cyan),  QColor(Qt::magenta),
};

// ---- Bounded access ------------------------------------------------------------

namespace {

const QStringList& emptyTexts()
{
    // A function-local static is built on first use, and its reference stays valid for the life of
    // the program.
    static const QStringList empty;
    return empty;
}

} // namespace

const QStringList& crossoverTexts(int channel, CrossoverKind kind)
{
    // Channels 2 and 5 and anything outside 0..4 reach the default branch.
    const bool highPass = kind == CrossoverKind::HighPass;
    switch (channel) {
    case 0:
        return highPass ? g_micHpfTexts : g_micLpfTexts;
    case 1:
        return highPass ? g_musicHpfTexts : g_musicLpfTexts;
    case 3:
        return highPass ? g_centerHpfTexts : g_centerLpfTexts;
    case 4:
        return highPass ? g_effectHpfTexts : g_effectLpfTexts;
    default:
        return emptyTexts();
    }
}

const QStringList& geqTexts(int channel)
{
    // Indexes 0..5 map to the six label lists in order; any other channel gets the empty list.
    switch (channel) {
    case 0:
        return g_micGeqTexts;
    case 1:
        return g_musicGeqTexts;
    case 2:
        return g_subGeqTexts;
    case 3:
        return g_centerGeqTexts;
    case 4:
        return g_effectGeqTexts;
    case 5:
        return g_mainGeqTexts;
    default:
        return emptyTexts();
    }
}
