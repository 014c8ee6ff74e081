/*
 * Turns a type code into a row of settings (display kind, suffix, validation pattern and maximum
 * raw value) and converts between the raw integer and the text of that display. setType applies
 * the row and records the display. textFromValue and valueFromText switch on the display, not on
 * the code, so codes that share a row behave alike.
 */
#include "controls/multspinbox.h"

#include "controls/spinboxparsing.h"
#include "controls/valuetables.h"

using namespace SpinBoxText;

namespace {

// Raw n of the low-cut list stands for n × 50 Hz and raw 0 for OFF, so 7 is 350Hz.
constexpr int kLowCutSteps = 20; // 50 Hz .. 1000 Hz in 50 Hz steps
// Raw n of the high-cut list stands for n + 8 kHz, giving raw values 0..8.
constexpr int kHighCutFirstKhz = 8; // 8 kHz .. 16 kHz
constexpr int kHighCutLastKhz = 16;
// Raw value of 0 dB on level displays, with half a dB per step: raw 41 is -9.5 dB and the maximum,
// 60, is 0 dB.
constexpr int kDbZeroRaw = 60;
// Raw value of 0 dBu, with one dBu per step: raw 15 is -5 and the maximum, 40, is +20.
constexpr int kDbuZeroRaw = 20;

// Suffix set by code 89; kHalfMsPattern also accepts it.
const QString kMilliseconds = QStringLiteral("毫秒");

// What setType() applies for a code. A null suffix leaves the box's own.
struct TypeRow
{
    CMultSpinBox::Display display;
    QString suffix;
    QString pattern;
    int maximum;
};

QString lowCutPattern()
{
    // Covers the three spellings valueFromText accepts: OFF or off, the 20 frequencies with Hz or
    // hz, and bare numbers.
    return QStringLiteral("(OFF)?(off)?")
        + QStringLiteral("(50Hz)?(100Hz)?(150Hz)?(200Hz)?(250Hz)?(300Hz)?(350Hz)?")
        + QStringLiteral("(400Hz)?(450Hz)?(500Hz)?(550Hz)?(600Hz)?(650Hz)?(700Hz)?(750Hz)?"
                         "(800Hz)?(850Hz)?(900Hz)?(950Hz)?(1000Hz)?")
        + QStringLiteral("(50hz)?(100hz)?(150hz)?(200hz)?(250hz)?(300hz)?(350hz)?")
        + QStringLiteral("(400hz)?(450hz)?(500hz)?(550hz)?(600hz)?(650hz)?(700hz)?(750hz)?"
                         "(800hz)?(850hz)?(900hz)?(950hz)?(1000hz)?")
        + QStringLiteral("(50)?(100)?(150)?(200)?(250)?(300)?(350)?")
        + QStringLiteral("(400)?(450)?(500)?(550)?(600)?(650)?(700)?(750)?(800)?(850)?"
                         "(900)?(950)?(1000)?");
}

// Each name as an optional group, so a partly typed name stays pending.
QString reverbTypePattern()
{
    QString pattern;
    for (const QString& name : g_reverbTypeTexts)
        pattern += QLatin1Char('(') + QRegularExpression::escape(name) + QStringLiteral(")?");
    return pattern;
}

// Half-ms and dBu texts end in the box's own suffix, which the framework
// appends before validating; the unit group accepts it.
const QString kHalfMsPattern = QStringLiteral(R"((([0-9]+\.)?[0-9]*)(\s*)(毫秒|ms)?)");
const QString kDbuPattern = QStringLiteral(R"((-?[0-9]{0,2})(\s*)(dBu)?)");
// Unlike the half-ms and dBu patterns, the dB group here is not optional.
const QString kLevelDbPattern = QStringLiteral(R"(((\-)?([0-9]+(\.))?[0-9]*)(\s*)(dB))");
// At most two digits of tens of ms; the suffix supplies the last zero, so a typed 12 reads as 120
// ms.
const QString kTensOfMsPattern = QStringLiteral(R"((\d{0,2})(\s*)(0ms)?)");

TypeRow rowOf(int code)
{
    using D = CMultSpinBox::Display;
    // Codes that share a display share its row; any other code returns None with null strings,
    // which setType does not apply.
    switch (code) {
    case 0:
    case 40:
        return TypeRow{D::OnOff, QStringLiteral(""), QStringLiteral("(off)?(OFF)?(ON)?(on)?"), 1};
    case 1:
    case 54:
    case 57:
    case 58:
    case 59:
    case 60:
    case 61:
    case 87:
        return TypeRow{D::LevelDb, QStringLiteral("dB"), kLevelDbPattern, 60};
    case 2:
    case 55:
    case 88:
        return TypeRow{D::Polarity, QStringLiteral(""), QStringLiteral("([+-])?"), 1};
    case 41:
    case 42:
    case 45:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51:
    case 52:
    case 53:
    case 62:
    case 84:
    case 85:
    case 86:
        return TypeRow{D::Percent, QStringLiteral("%"), QStringLiteral(R"((\d{0,3})(\s*)(%)?)"), 100};
    case 43:
    case 83:
        return TypeRow{D::LowCutList, QStringLiteral(""), lowCutPattern(), kLowCutSteps};
    case 44:
        return TypeRow{D::HighCutList, QStringLiteral(""),
                       QStringLiteral("(8)?(9)?(10)?(11)?(12)?(13)?(14)?(15)?(16)?(KHz)?(khz)?"),
                       kHighCutLastKhz - kHighCutFirstKhz};
    case 46:
        // Maximum 64 is 640 ms; code 81 below stops at 25, which is 250 ms.
        return TypeRow{D::TensOfMs, QStringLiteral("0ms"), kTensOfMsPattern, 64};
    case 56:
        return TypeRow{D::FilterCount, QStringLiteral(""),
                       QStringLiteral("(4 FILTERS)?(2 FILTERS)?(4 filters)?(2 filters)?"), 1};
    case 80:
        return TypeRow{D::ReverbType, QStringLiteral(""), reverbTypePattern(), REVERB_TYPE_COUNT - 1};
    case 81:
        return TypeRow{D::TensOfMs, QStringLiteral("0ms"), kTensOfMsPattern, 25};
    case 82:
        // Maximum 60 is 6.0 s; the s is part of the text, because the suffix is empty.
        return TypeRow{D::TenthsOfSecond, QStringLiteral(""),
                       QStringLiteral(R"(((\d)|(\d\.)|(\d\.\d)|(\ ))(s)?)"), 60};
    case 89:
        // Code 89 reaches 5 ms and sets its own unit; code 90 reaches 30 ms and leaves the suffix
        // as it was.
        return TypeRow{D::HalfMs, kMilliseconds, kHalfMsPattern, 10};
    case 90:
        return TypeRow{D::HalfMs, QString(), kHalfMsPattern, 60};
    case 160:
        return TypeRow{D::LevelDbu, QStringLiteral("dBu"), kDbuPattern, 40};
    default:
        return TypeRow{D::None, QString(), QString(), 0};
    }
}

// One decimal, with a plain "0" for zero.
QString halfStepText(double x)
{
    const QString text = fixed(x, 1);
    return text == QLatin1String("0.0") ? QStringLiteral("0") : text;
}

} // namespace

CMultSpinBox::CMultSpinBox(QWidget* parent)
    : CValueSpinBox(parent, QString())
{
    // The qualified call applies the on/off row, so a new box starts with that row's pattern and
    // maximum.
    CMultSpinBox::setType(OnOff);
}

void CMultSpinBox::setType(int code)
{
    m_type = code;
    const TypeRow row = rowOf(code);
    m_display = row.display;
    // A None display keeps the previous pattern, suffix and maximum, but m_type and m_display
    // still change.
    if (row.display != Display::None) {
        setPattern(row.pattern);
        if (!row.suffix.isNull())
            setSuffix(row.suffix);
        setMaximum(row.maximum);
    }
    // The text depends on the type even when nothing else changed.
    refreshText();
}

QString CMultSpinBox::textFromValue(int value) const
{
    switch (m_display) {
    case Display::OnOff:
        return value == 0 ? QStringLiteral("OFF") : QStringLiteral("ON");
    case Display::LevelDb:
        return halfStepText((value - kDbZeroRaw) * 0.5);
    case Display::Polarity:
        return value == 0 ? QStringLiteral("+") : QStringLiteral("-");
    case Display::Percent:
        return QString::number(value);
    case Display::LowCutList:
        if (value == 0)
            return QStringLiteral("OFF");
        if (value >= 1 && value <= kLowCutSteps)
            return QString::number(value * 50) + QStringLiteral("Hz");
        return QString();
    case Display::HighCutList:
        // Raw 4 shows as 12KHz; outside 0..8 the text is empty.
        if (value >= 0 && value <= kHighCutLastKhz - kHighCutFirstKhz)
            return QString::number(value + kHighCutFirstKhz) + QStringLiteral("KHz");
        return QString();
    case Display::TensOfMs:
        // The suffix "0ms" supplies the last digit, so zero shows as "0ms".
        return value == 0 ? QString() : QString::number(value);
    case Display::FilterCount:
        return value == 0 ? QStringLiteral("4 FILTERS") : QStringLiteral("2 FILTERS");
    case Display::ReverbType:
        // Both the count and the size of the text list bound the index; any other value shows off.
        if (value >= 0 && value < REVERB_TYPE_COUNT && value < g_reverbTypeTexts.size())
            return g_reverbTypeTexts.at(value);
        return QStringLiteral("off");
    case Display::TenthsOfSecond:
        return fixed(value / 10.0, 1) + QStringLiteral("s");
    case Display::HalfMs:
        return halfStepText(value * 0.5);
    case Display::LevelDbu:
        return QString::number(value - kDbuZeroRaw);
    case Display::None:
        break;
    }
    return QString();
}

int CMultSpinBox::valueFromText(const QString& text) const
{
    switch (m_display) {
    case Display::OnOff:
        // Only an exact ON or on gives 1; any other text, including a partly typed one, gives off.
        return (text == QLatin1String("ON") || text == QLatin1String("on")) ? 1 : 0;
    case Display::LevelDb: {
        const QString number = capturedNumber(text);
        // A null capture or a lone minus, as while a sign is being typed, keeps the current value.
        if (number.isNull() || number == QLatin1String("-"))
            return value();
        // For example, -9.5 becomes 2 × -9.5 + 60 = 41.
        return truncToInt(2.0 * toNumber(number) + kDbZeroRaw);
    }
    case Display::Polarity:
        // Only an exact + gives 0; any other text gives 1, which shows as -.
        return text == QLatin1String("+") ? 0 : 1;
    case Display::Percent:
    case Display::TensOfMs: {
        const QString number = capturedNumber(text);
        if (number.isNull())
            return value();
        return number.toInt(); // 0 for an empty capture
    }
    case Display::LowCutList:
        if (text == QLatin1String("OFF") || text == QLatin1String("off"))
            return 0;
        // Tries each step's three spellings, so 350Hz, 350hz and 350 all give 7; text that matches
        // none falls back to 0, which is OFF.
        for (int step = 1; step <= kLowCutSteps; ++step) {
            const QString hz = QString::number(step * 50);
            if (text == hz + QLatin1String("Hz") || text == hz + QLatin1String("hz") || text == hz)
                return step;
        }
        return 0;
    case Display::HighCutList:
        // 12, 12KHz and 12khz all give 4; unmatched text gives 0, the 8 kHz entry.
        for (int khz = kHighCutFirstKhz; khz <= kHighCutLastKhz; ++khz) {
            const QString number = QString::number(khz);
            if (text == number || text == number + QLatin1String("KHz")
                || text == number + QLatin1String("khz"))
                return khz - kHighCutFirstKhz;
        }
        return 0;
    case Display::FilterCount:
        return (text == QLatin1String("2 FILTERS") || text == QLatin1String("2 filters")) ? 1 : 0;
    case Display::ReverbType:
        // indexOf gives -1 for an unknown name, which qMax turns into entry 0.
        return qMax(0, int(g_reverbTypeTexts.indexOf(text)));
    case Display::TenthsOfSecond: {
        const QString number = capturedNumber(text);
        // This test is isEmpty, so an empty capture also keeps the value; 2.5 gives 25.
        if (number.isEmpty())
            return value();
        return truncToInt(toNumber(number) * 10.0);
    }
    case Display::HalfMs: {
        const QString number = capturedNumber(text);
        if (number.isNull() || number == QLatin1String("-"))
            return value();
        return truncToInt(2.0 * toNumber(number));
    }
    case Display::LevelDbu: {
        const QString number = capturedNumber(text);
        if (number.isEmpty() || number == QLatin1String("-"))
            return value();
        return number.toInt() + kDbuZeroRaw;
    }
    case Display::None:
        break;
    }
    return 0;
}
