/*
 * Each box keeps the raw parameter number as its QSpinBox value and converts only the text:
 * textFromValue turns the raw number into dB, Hz, a table entry or hexadecimal, and valueFromText
 * maps typed text back, mostly through capturedNumber, which reads capture group 1 of the class's
 * pattern. CValueSpinBox owns the QRegularExpressionValidator that validate() defers to, and
 * installs the C locale. Each subclass constructor sets its range and then calls refreshText(),
 * because the overrides only take part once the subclass exists. Several conversions return the
 * current value() for text that holds no number yet, so a half-typed entry does not move the box.
 */
#include "controls/spinboxes.h"

#include "controls/spinboxparsing.h"
#include "controls/valuetables.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

using namespace SpinBoxText;

namespace {

// Group 1 is the optionally signed number: a "-", digits with a point, then more digits. The unit
// "dB" is required, and QSpinBox validates the text with its suffix attached.
const QString kGainPattern = QStringLiteral(R"(((\-)?([0-9]+(\.))?[0-9]*)(\s*)(dB))");
// The same number group as the gain pattern but with no unit at all, so a knee box only validates
// when it has no suffix.
const QString kKneeLevelPattern = QStringLiteral(R"(((\-)?([0-9]+(\.))?[0-9]*))");
// One or two hex digits and nothing else; no prefix, no suffix and no sign are accepted.
const QString kHexPattern = QStringLiteral("[0-9A-Fa-f]{1,2}");
// An unsigned number with an optional "Hz", so the text validates with or without a Hz suffix.
const QString kFreqPattern = QStringLiteral(R"((([0-9]+(\.))?[0-9]*)(\s*)(Hz)?)");
// An unsigned number with an optional decimal part and no unit.
const QString kQPattern = QStringLiteral(R"(([0-9]+\.)?[0-9]?[0-9]?[0-9]*)");
// "ms" is optional, so the attack box validates with or without its suffix.
const QString kAttackPattern = QStringLiteral(R"(([0-9]+\.)?[0-9]*(ms)?)");
// The release unit "s" is optional in the same way.
const QString kReleasePattern = QStringLiteral(R"(([0-9]+\.)?[0-9]*[0-9]*[0-9]*(s)?)");

// 192 is the top raw knee level and 180 is 0 dB. Raw 192 shows (192 − 180) × 0.5 = 6.0, and raw 0
// shows −90.0.
constexpr int kKneeLevelMaximum = 192;
constexpr int kKneeZeroDbRaw = 180;
constexpr int kHexMaximum = 255;
// The last valid index into the Q tables.
constexpr int kQMaximum = Q_TABLE_SIZE - 1;

// Frequency of a table index in Hz: the first entries are in tenths of Hz.
double freqHz(int index)
{
    // Entries before FREQ_TABLE_FIRST_HZ_INDEX are divided by ten. A stored 197 would read 19.7 Hz
    // there, but the same number at a later index reads 197 Hz.
    const double entry = g_freqTableText[index];
    return index < FREQ_TABLE_FIRST_HZ_INDEX ? entry / 10.0 : entry;
}

// First index whose table value is not below x; the table size when x is
// above them all (the box's range then bounds it).
template <std::size_t N> int firstIndexNotBelow(const double (&table)[N], double x)
{
    // A linear scan. For an ascending table it yields the smallest entry at or above x: {1, 2, 4}
    // with x = 3 gives index 2.
    for (std::size_t i = 0; i < N; ++i) {
        if (x <= table[i])
            return static_cast<int>(i);
    }
    return static_cast<int>(N);
}

} // namespace

// ---- CValueSpinBox -------------------------------------------------------------

CValueSpinBox::CValueSpinBox(QWidget* parent, const QString& pattern)
    : QSpinBox(parent)
    , m_validator(makeValidator(pattern, this))
{
    useNumberLocale(this);
}

// Replaces QSpinBox's own numeric check completely, so the pattern alone decides what may be
// typed, suffix included.
QValidator::State CValueSpinBox::validate(QString& text, int& pos) const
{
    return m_validator->validate(text, pos);
}

// Only the expression changes. The text already shown is not checked again until refreshText()
// runs.
void CValueSpinBox::setPattern(const QString& pattern)
{
    m_validator->setRegularExpression(QRegularExpression(pattern));
}

QRegularExpression CValueSpinBox::pattern() const
{
    return m_validator->regularExpression();
}

// Returns null when the pattern matches nowhere, and an empty string when it matches but group 1
// took no part. The callers treat only null as "no number".
QString CValueSpinBox::capturedNumber(const QString& text) const
{
    return firstCapture(pattern(), text);
}

void CValueSpinBox::refreshText()
{
    // QLineEdit validates only text that changes, and it lets an invalid
    // keystroke through when the text before it was invalid. Empty the editor
    // first so that the current text is checked against the current pattern.
    {
        // With the editor's signals blocked, the brief empty text does not reach the spin box's
        // own text handling and cannot change the value.
        const QSignalBlocker blocker(lineEdit());
        lineEdit()->setText(QString());
    }
    // Setting the suffix again has QSpinBox rewrite the text from the value.
    setSuffix(suffix());
}

// ---- Half-dB gains ----------------------------------------------------------------

CHalfDbSpinBox::CHalfDbSpinBox(QWidget* parent, int zeroDbRaw)
    : CValueSpinBox(parent, kGainPattern)
    , m_zeroDbRaw(zeroDbRaw)
{
    refreshText();
}

// Each half-dB step is 0.5 dB from the zero point. On the output box (zero at 80), raw 70 shows
// (70 − 80) × 0.5 = −5.0.
QString CHalfDbSpinBox::textFromValue(int value) const
{
    return fixed((value - m_zeroDbRaw) * 0.5, 1);
}

int CHalfDbSpinBox::valueFromText(const QString& text) const
{
    const QString number = capturedNumber(text);
    // A lone "-" is a minus sign typed before any digit. Keeping value() stops the box from
    // jumping to the zero point.
    if (number.isNull() || number == QLatin1String("-"))
        return value();
    // The inverse of textFromValue. On the output box, "-5.0 dB" gives 2 × −5 + 80 = 70. "-5.3 dB"
    // gives 69.4, which truncates toward zero to 69.
    return truncToInt(2.0 * toNumber(number) + m_zeroDbRaw);
}

COutGainSpinBox::COutGainSpinBox(QWidget* parent)
    : CHalfDbSpinBox(parent, 80)
{ }
COKGainSpinBox::COKGainSpinBox(QWidget* parent)
    : CHalfDbSpinBox(parent, 60)
{ }
CMICGainSpinBox::CMICGainSpinBox(QWidget* parent)
    : CHalfDbSpinBox(parent, 48)
{ }
CSUBGainSpinBox::CSUBGainSpinBox(QWidget* parent)
    : CHalfDbSpinBox(parent, 40)
{ }

// ---- Knee levels ---------------------------------------------------------------------

CMULTX::CMULTX(QWidget* parent)
    : CValueSpinBox(parent, kKneeLevelPattern)
{
    // Only the maximum is set; the minimum stays at QSpinBox's default of 0, which covers the
    // 0..192 range.
    setMaximum(kKneeLevelMaximum);
    refreshText();
}

QString CMULTX::textFromValue(int value) const
{
    // Raw 170 shows (170 − 180) × 0.5 = −5.0.
    return fixed((value - kKneeZeroDbRaw) * 0.5, 1);
}

int CMULTX::valueFromText(const QString& text) const
{
    const QString number = capturedNumber(text);
    if (number.isNull() || number == QLatin1String("-"))
        return value();
    return truncToInt(2.0 * toNumber(number) + kKneeZeroDbRaw);
}

CMULTY::CMULTY(QWidget* parent)
    : CValueSpinBox(parent, kKneeLevelPattern)
{
    setMaximum(kKneeLevelMaximum);
    refreshText();
}

QString CMULTY::textFromValue(int value) const
{
    // The raw value counts downward. Raw 12 shows (192 − 12 − 180) × 0.5 = 0.0, raw 0 shows 6.0
    // and raw 192 shows −90.0.
    return fixed((kKneeLevelMaximum - value - kKneeZeroDbRaw) * 0.5, 1);
}

int CMULTY::valueFromText(const QString& text) const
{
    const QString number = capturedNumber(text);
    if (number.isNull() || number == QLatin1String("-"))
        return value();
    // The mirror of textFromValue: "0.0" gives 192 − 180 = 12, and "-90" gives 192 − 0 = 192.
    return truncToInt(kKneeLevelMaximum - (2.0 * toNumber(number) + kKneeZeroDbRaw));
}

// ---- Hexadecimal byte -------------------------------------------------------------------

CHEXSpinBox::CHEXSpinBox(QWidget* parent)
    : CValueSpinBox(parent, kHexPattern)
{
    setRange(0, kHexMaximum);
    refreshText();
}

QString CHEXSpinBox::textFromValue(int value) const
{
    // Raw 10 becomes "a", then "A", then "0A" after padding to two digits.
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

int CHEXSpinBox::valueFromText(const QString& text) const
{
    bool ok = false;
    // Base 16. A text that does not parse, such as an empty one, gives 0 rather than keeping the
    // current value.
    const int value = text.toInt(&ok, 16);
    return ok ? value : 0;
}

// ---- Frequency -----------------------------------------------------------------------

CFreqSpinBox::CFreqSpinBox(QWidget* parent)
    : CValueSpinBox(parent, kFreqPattern)
{
    refreshText();
}

QString CFreqSpinBox::textFromValue(int value) const
{
    // The value is clamped into the table before it is read. Frequencies below the first whole-Hz
    // index get one decimal, the rest none.
    const int index = clampIndex(value, FREQ_TABLE_SIZE);
    return fixed(freqHz(index), index < FREQ_TABLE_FIRST_HZ_INDEX ? 1 : 0);
}

int CFreqSpinBox::valueFromText(const QString& text) const
{
    const QString number = capturedNumber(text);
    const double hz = toNumber(number);
    // The first table frequency at or above the typed one. Text that matches nothing converts to 0
    // and selects index 0. A number above every entry gives FREQ_TABLE_SIZE, and the box's range
    // then decides what it becomes.
    for (int i = 0; i < FREQ_TABLE_SIZE; ++i) {
        if (freqHz(i) >= hz)
            return i;
    }
    return FREQ_TABLE_SIZE;
}

// ---- Q ---------------------------------------------------------------------------------

CEQQSpinBox::CEQQSpinBox(QWidget* parent)
    : CValueSpinBox(parent, kQPattern)
{
    // The explicit qualification calls this class's setType. That sets the pattern, the maximum
    // and the first text.
    CEQQSpinBox::setType(0);
}

// The code argument is ignored: every call resets type 0, the Q pattern and the maximum, then
// redraws the text.
void CEQQSpinBox::setType(int /*code*/)
{
    m_type = 0;
    setPattern(kQPattern);
    setMaximum(kQMaximum);
    refreshText();
}

QString CEQQSpinBox::textFromValue(int value) const
{
    if (m_type < 0 || m_type > 3)
        return QString();
    // clampedAt keeps the index inside g_bandwidthTable. The entry is shown with three decimals.
    return fixed(clampedAt(g_bandwidthTable, value), 3);
}

int CEQQSpinBox::valueFromText(const QString& text) const
{
    // The whole text is converted, since the Q pattern has no unit. The result is the first
    // bandwidth entry not below the typed number.
    return firstIndexNotBelow(g_bandwidthTable, toNumber(text));
}

// ---- Compressor times ---------------------------------------------------------------

CCOMP_ATTACKSpinBox::CCOMP_ATTACKSpinBox(QWidget* parent)
    : CValueSpinBox(parent, kAttackPattern)
{
    refreshText();
}

QString CCOMP_ATTACKSpinBox::textFromValue(int value) const
{
    return fixed(clampedAt(g_attackTimes, value), 2);
}

int CCOMP_ATTACKSpinBox::valueFromText(const QString& text) const
{
    // "12.5ms" -> "12.5": an m or s together with the character after it goes.
    QString number = text;
    number.remove(QRegularExpression(QStringLiteral("[ms].")));
    // The capture is taken from the unedited text. Only when the pattern matches nowhere does the
    // box keep its value.
    if (capturedNumber(text).isNull())
        return value();
    // Selects the first attack time not below the typed number, so a time between two entries
    // rounds up to the next one.
    return firstIndexNotBelow(g_attackTimes, toNumber(number));
}

CCOMP_RELEASESpinBox::CCOMP_RELEASESpinBox(QWidget* parent)
    : CValueSpinBox(parent, kReleasePattern)
{
    refreshText();
}

QString CCOMP_RELEASESpinBox::textFromValue(int value) const
{
    return fixed(clampedAt(g_releaseTimes, value), 3);
}

int CCOMP_RELEASESpinBox::valueFromText(const QString& text) const
{
    QString number = text;
    // Every "s" is removed before conversion, so "0.250s" becomes "0.250".
    number.remove(QLatin1Char('s'));
    if (capturedNumber(text).isNull())
        return value();
    return firstIndexNotBelow(g_releaseTimes, toNumber(number));
}
