/*
 * Turns one program image into the tab-separated text of an effect parameter export. ExportWriter
 * reads raw bytes, words and band records from the image and formats them into the device's units:
 * dB, ms, Hz, percent and table texts. It then appends one "label TAB value" line per parameter,
 * each ending in CRLF. The section methods run in a fixed order, and that order is the order of
 * the lines in the file. ParameterExport's static functions return the file dialog filter in
 * either language and the finished UTF-8 text, and choose a file suffix from the filter the user
 * selected.
 */
#include "programs/parameterexport.h"

#include "common/bilingualtext.h"
#include "common/rawbytefile.h"
#include "controls/valuetables.h"
#include "device/programimage.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace {

// Two filters separated by ";;". suffixOfFilter later takes the suffix from the first "*.ext" it
// finds in whichever filter was selected.
constexpr BilingualText kFileFilter{"Effect txt File (*.txt);;Effect Excel File(*.xls)",
                                    "效果文本文件 (*.txt);;效果Excel文件(*.xls)"};

// Music band types from this value up get a blank gain column. Only type 3 is labelled LPF; higher
// types keep the PEQ label.
constexpr int kMusicHighCut = 3;
// Balance bytes: below 20 lean right, 20 is both sides, 21 to 40 lean left, and anything above 40
// is shown raw.
constexpr int kBalanceCentre = 20;
constexpr int kBalanceMax = 40;

// Output channels as the device model numbers them.
enum Channel { Mic = 0, Music = 1, Sub = 2, Center = 3, Effect = 4, Main = 5 };

QString fixed(float value, int decimals)
{
    return QString::number(double(value), 'f', decimals);
}

QString integer(int value)
{
    return QString::number(value);
}

// Table entry at index; the bare number where the table has none, since a
// device or a file may hold bytes no page ever produces.
QString entryOrRaw(const QStringList& table, int index, const QString& unit = QString())
{
    // Indexes come from unsigned bytes, so only the upper bound needs checking.
    if (index >= table.size())
        return integer(index);
    return table.at(index) + unit;
}

// Frequency of a band or crossover index, beyond-range indexes as the last one.
QString frequency(int index)
{
    // Clamps to the last table entry, so a stray byte still gives a real frequency.
    const int f = std::min(index, FREQ_TABLE_SIZE - 1);
    float hz = float(g_freqTableText[f]);
    // Entries below FREQ_TABLE_FIRST_HZ_INDEX are divided by ten. The 'g' format then drops
    // trailing zeros, so 1000 prints as "1000".
    if (f < FREQ_TABLE_FIRST_HZ_INDEX)
        hz /= 10.0f;
    return QString::number(double(hz), 'g', 6);
}

QString level(quint8 v, float offsetDb, const char* muteText = "Mute")
{
    // Zero is always mute. Otherwise each step is 0.5 dB less the offset: with offset 30.5, v=61
    // gives "0.0dB" and v=1 gives "-30.0dB".
    if (v == 0)
        return QString::fromLatin1(muteText);
    return fixed(float(v) * 0.5f - offsetDb, 1) + QStringLiteral("dB");
}

QString micLevel(quint8 v)
{
    if (v == 0)
        return QStringLiteral("Mute");
    // Values above 60 are treated as 60, so the top reading is 4.5 dB. v=1 gives -25.0 dB.
    return fixed(float(std::min<int>(v, 60)) * 0.5f - 25.5f, 1) + QStringLiteral("dB");
}

QString delay(quint8 v)
{
    // The byte counts tenths of a millisecond: 25 gives "2.5ms".
    return fixed(float(v) / 10.0f, 1) + QStringLiteral("ms");
}

QString phase(quint8 v)
{
    // Any nonzero byte reads as 180 degrees.
    return v == 0 ? QStringLiteral("0 degree") : QStringLiteral("180 degree");
}

QString onOff(bool on)
{
    return on ? QStringLiteral("On") : QStringLiteral("Off");
}

QString threshold(quint8 v)
{
    // Half-dB steps from -20 dBu: v=40 gives "0.0dBu".
    return fixed(float(v) * 0.5f - 20.0f, 1) + QStringLiteral("dBu");
}

QString percent(quint8 v)
{
    return integer(v) + QLatin1Char('%');
}

QString echoTime(quint8 v)
{
    // Steps of 5 ms starting at 100 ms: v=0 gives "100ms" and v=10 gives "150ms".
    return integer((v + 20) * 5) + QStringLiteral("ms");
}

QString balance(quint8 v)
{
    // Each step away from centre is 5 percent: v=10 gives "R 50%", v=30 gives "L 50%", v=40 gives
    // "L 0%".
    if (v < kBalanceCentre)
        return QStringLiteral("R ") + integer(5 * v) + QLatin1Char('%');
    if (v == kBalanceCentre)
        return QStringLiteral("L&R100%");
    if (v <= kBalanceMax)
        return QStringLiteral("L ") + integer(5 * (kBalanceMax - v)) + QLatin1Char('%');
    return integer(v);
}

// Texts chosen by a code; codes past the list take the fallback entry.
QString pick(std::initializer_list<const char*> texts, int code, int fallback = 0)
{
    // Negative codes and codes past the list both take the fallback index, so fallback must lie
    // inside the list. For example, ratio(9) gives "2:1".
    const int index = code >= 0 && code < int(texts.size()) ? code : fallback;
    return QString::fromLatin1(texts.begin()[index]);
}

QString ratio(quint8 v)
{
    return pick({"2:1", "4:1", "8:1", "16:1", "32:1", "64:1", "128:1"}, v);
}

// Builds the file's lines from one image.
class ExportWriter
{
public:
    // Keeps only a reference, so the image must outlive the writer. text() builds and uses the
    // writer in one expression.
    explicit ExportWriter(const ProgramImage& image)
        : m_image(image)
    { }

    QByteArray write();

private:
    quint8 at(int offset) const { return m_image.byte(offset); }

    void line(const QString& label, const QString& value, bool trailingTab);
    // Whether a line carries a trailing TAB differs from parameter to parameter. The lineTab and
    // lineNoTab choice at each call keeps that layout.
    void lineTab(const char* label, const QString& value) { line(QString::fromUtf8(label), value, true); }
    void lineNoTab(const char* label, const QString& value) { line(QString::fromUtf8(label), value, false); }
    void emptyLine() { m_text += QStringLiteral("\r\n"); }
    void equaliser(Channel channel, const char* name);
    void band(Channel channel, const char* label, int band);
    void slopeLine(const char* label, const QString& slopeText, int freqOffset);

    void microphone();
    void effectAndEcho();
    void reverb();
    void music();
    void mainOutput();
    void subwoofer();
    void center();

    const ProgramImage& m_image;
    QString m_text;
};

QByteArray ExportWriter::write()
{
    // The header row comes first. The conversion to UTF-8 happens once at the end, so the
    // full-width colons in the center labels become multi-byte sequences.
    line(QStringLiteral("Parameter"), QStringLiteral("Value"), true);
    microphone();
    effectAndEcho();
    reverb();
    music();
    mainOutput();
    subwoofer();
    center();
    return m_text.toUtf8();
}

void ExportWriter::line(const QString& label, const QString& value, bool trailingTab)
{
    m_text += label + QLatin1Char('\t') + value;
    if (trailingTab)
        m_text += QLatin1Char('\t');
    m_text += QStringLiteral("\r\n");
}

// The "... filter type:" and "... filter:" lines, then one line a band.
void ExportWriter::equaliser(Channel channel, const char* name)
{
    const QString label = QString::fromLatin1(name);
    // Neither the filter type line nor the filter line carries a trailing TAB.
    line(label + QStringLiteral(" filter type:"),
         m_image.isGraphicEq(channel) ? QStringLiteral("GEQ") : QStringLiteral("PEQ"), false);
    line(label + QStringLiteral(" filter:"),
         m_image.isEqBypassed(channel) ? QStringLiteral("All bypass") : QStringLiteral("Active"), false);
    // The number of bands depends on the channel, as ProgramImage::bandCount reports.
    for (int i = 0; i < ProgramImage::bandCount(channel); ++i)
        band(channel, name, i);
}

void ExportWriter::band(Channel channel, const char* name, int index)
{
    const BandRecord rec = m_image.band(channel, index);
    const bool geq = m_image.isGraphicEq(channel);
    // The low nibble holds the filter type. The bypass flag sits in the upper bits and is tested
    // separately below.
    const int type = rec.type & 0x0F;
    const bool musicHighCut = channel == Music && type >= kMusicHighCut;

    QString freq = QStringLiteral("FREQ.=");
    // A graphic EQ takes its frequency label from the band's position. An index beyond geqTexts
    // yields an empty string through QStringList::value. A parametric band formats its own
    // frequency index instead.
    freq += geq ? geqTexts(channel).value(index) : frequency(rec.freq) + QStringLiteral("Hz");

    // 150 is 0 dB and each step is 0.1 dB: 120 gives "-3.0dB" and 180 gives "3.0dB".
    const int gainIndex = geq ? m_image.geqGain(channel, index) : rec.gain;
    const QString gain = musicHighCut
        ? QString(6, QLatin1Char(' '))
        : QStringLiteral("gain=") + fixed((float(gainIndex) - 150.0f) / 10.0f, 1) + QStringLiteral("dB");

    QString q = QStringLiteral("--");
    // Q is shown only for parametric bell bands (type 0). An index past the bandwidth table prints
    // as the bare number.
    if (!geq && type == 0) {
        q = QStringLiteral("Q=")
            + (rec.q < Q_TABLE_SIZE ? fixed(float(g_bandwidthTable[rec.q]), 3) : integer(rec.q));
    }

    QString typeText;
    // The graphic EQ check comes first, so graphic bands ignore their type nibble altogether.
    if (geq)
        typeText = QStringLiteral("  ");
    else if (type == 1)
        typeText = QStringLiteral("Low-shelf");
    else if (type == 2)
        typeText = QStringLiteral("High-shelf");
    else if (channel == Music && type == kMusicHighCut)
        typeText = QStringLiteral("LPF    ");
    else
        typeText = QStringLiteral("PEQ");

    const QString bypass
        = (rec.type & BandRecord::kBypassFlag) ? QStringLiteral("Bypass") : QString(5, QLatin1Char(' '));

    const QString label
        = QString::fromLatin1(name) + QStringLiteral(" filter ") + integer(index + 1) + QLatin1Char(':');
    // Frequency, gain, Q, type and bypass go out as five TAB-separated fields on one line.
    line(label, QStringList{freq, gain, q, typeText, bypass}.join(QLatin1Char('\t')), true);
}

// Label and slope run together; the frequency follows after a TAB.
void ExportWriter::slopeLine(const char* label, const QString& slopeText, int freqOffset)
{
    // Written straight into m_text, so no TAB separates the label from the slope. The frequency
    // index is a word read from freqOffset.
    m_text += QString::fromLatin1(label) + slopeText + QStringLiteral("\tFREQ:")
        + frequency(m_image.word(freqOffset)) + QStringLiteral("Hz\r\n");
}

void ExportWriter::microphone()
{
    lineTab("MIC gain:", micLevel(at(ProgramImage::micGain)));
    // Steps of 5 Hz starting at 20 Hz: v=0 gives "20Hz" and v=16 gives "100Hz".
    lineTab("MIC HPF:", integer((at(ProgramImage::micHpf) + 4) * 5) + QStringLiteral("Hz"));
    lineTab("MIC LPF:", entryOrRaw(g_micLpfTexts, at(ProgramImage::micLpf), QStringLiteral("KHz")));
    lineNoTab("MIC noise gate:", onOff(at(ProgramImage::micNoiseGate) != 0));
    const quint8 fbx = at(ProgramImage::fbx);
    // A nonzero FBX value is printed followed by a space.
    lineNoTab("FBX:", fbx == 0 ? QStringLiteral("Off") : integer(fbx) + QLatin1Char(' '));
    const quint8 optimize = at(ProgramImage::micOptimize);
    static const QStringList optimizeTexts{QStringLiteral("Off"), QStringLiteral("Classical"),
                                           QStringLiteral("Professional")};
    lineNoTab("MIC optimize:", entryOrRaw(optimizeTexts, optimize));
    // Capped at 100 before it indexes g_percentTexts. Zero also gets "(Off)".
    const int enhance = std::min<int>(at(ProgramImage::micEnhance), 100);
    lineNoTab("MIC enhance:",
              g_percentTexts.at(enhance) + (enhance == 0 ? QStringLiteral("(Off)") : QString()));
    equaliser(Mic, "MIC");
    lineTab("MIC effect gain:", level(at(ProgramImage::micEffectGain), 30.5f));
    lineTab("MIC direct gain:", percent(at(ProgramImage::micDirectGain)));
    lineTab("MIC direct phase:", phase(at(ProgramImage::micDirectPhase)));
    emptyLine();
}

void ExportWriter::effectAndEcho()
{
    const quint8 hpf = at(ProgramImage::effectHpf);
    lineTab("Effect HPF:", hpf == 0 ? QStringLiteral("Off") : entryOrRaw(g_effectHpfTexts, hpf));
    // The low-pass line carries the high-pass label, as files already in use do.
    lineTab("Effect HPF:", entryOrRaw(g_effectLpfTexts, at(ProgramImage::effectLpf)));
    equaliser(Effect, "Effect");

    // Every byte above 2 is clamped to 2, so it reads as "Dual echo".
    const int type = std::min<int>(at(ProgramImage::echoType), 2);
    const bool dual = type == 2;
    lineTab("Echo type:", pick({"Mono", "Stereo", "Dual echo"}, type, 2));
    lineTab("Echo gain:", level(at(ProgramImage::echoGain), 30.5f, "mute"));
    lineTab("Echo phase:", phase(at(ProgramImage::echoPhase)));
    // Dual echo renames the first pair of lines "Echo 1" and adds the lines for the second echo.
    lineTab(dual ? "Echo 1 time:" : "Echo time:", echoTime(at(ProgramImage::echoTime)));
    lineTab(dual ? "Echo 1 depth:" : "Echo depth:", percent(at(ProgramImage::echoDepth)));
    if (dual) {
        lineTab("Echo 2 time:", echoTime(at(ProgramImage::echo2Time)));
        lineTab("Echo 2 depth:", percent(at(ProgramImage::echo2Depth)));
    }
    lineTab("Echo to reverb:", onOff(at(ProgramImage::echoToReverb) != 0));
    emptyLine();
}

void ExportWriter::reverb()
{
    // An unknown reverb type falls back to "Off".
    lineTab("Reverb type:",
            pick({"Off", "Room", "small hall", "Large hall", "Church", "Cathedral", "Vocal"},
                 at(ProgramImage::reverbType), 0));
    lineTab("Reverb gain:", level(at(ProgramImage::reverbGain), 30.5f));
    lineTab("Reverb phase:", phase(at(ProgramImage::reverbPhase)));
    // Pre-delay counts in 10 ms steps: 5 gives "50ms".
    lineTab("Reverb pre-delay:", integer(at(ProgramImage::reverbPreDelay) * 10) + QStringLiteral("ms"));
    // Time is (v + 5) / 10 seconds: v=0 gives "0.5s" and v=15 gives "2.0s".
    lineTab("Reverb time:",
            fixed((float(at(ProgramImage::reverbTime)) + 5.0f) / 10.0f, 1) + QStringLiteral("s"));
    emptyLine();
}

void ExportWriter::music()
{
    const quint8 gain = at(ProgramImage::musicInputGain);
    // The label text differs between a zero and a nonzero gain.
    lineTab(gain == 0 ? "Music input gain:" : "Music input gai:", level(gain, 30.5f));
    const quint8 hpf = at(ProgramImage::musicHpf);
    lineTab("Music HPF:", hpf == 0 ? QStringLiteral("Off") : entryOrRaw(g_musicHpfTexts, hpf));
    // Only exactly 1 reads as On here, whereas the mic gate takes any nonzero value.
    lineTab("Music noise gate:", onOff(at(ProgramImage::musicNoiseGate) == 1));
    lineNoTab("Music pitch:",
              pick({"b7", "b6", "b5", "b4", "b3", "b2", "b1", "#", "#1", "#2", "#3", "#4", "#5", "#6", "#7"},
                   at(ProgramImage::musicPitch), 0));
    equaliser(Music, "Music");
    emptyLine();
}

void ExportWriter::mainOutput()
{
    lineNoTab("Main music balance:", balance(at(ProgramImage::mainMusicBalance)));
    lineTab("Main gain:", level(at(ProgramImage::mainGain), 30.5f));
    lineTab("Main music gain:", level(at(ProgramImage::mainMusicGain), 30.5f));
    lineTab("Main direct gain:", level(at(ProgramImage::mainDirectGain), 30.5f));
    lineTab("Main effect gain:", level(at(ProgramImage::mainEffectGain), 30.5f));
    lineTab("Main left delay:", delay(at(ProgramImage::mainLeftDelay)));
    lineTab("Main right delay:", delay(at(ProgramImage::mainRightDelay)));
    lineNoTab("Main music compressor:", onOff(at(ProgramImage::mainCompressor) != 0));
    lineNoTab("Main music comressor threshold:", threshold(at(ProgramImage::mainCompThreshold)));
    lineNoTab("Main music compressor ratio:", ratio(at(ProgramImage::mainCompRatio)));
    equaliser(Main, "Main");
    emptyLine();
}

void ExportWriter::subwoofer()
{
    // The sub uses a 20.5 dB offset: v=41 gives "0.0dB".
    lineTab("Sub gain:", level(at(ProgramImage::subGain), 20.5f));
    lineTab("Sub phase:", phase(at(ProgramImage::subPhase)));
    lineTab("Sub MIC direct gain:", level(at(ProgramImage::subMicDirectGain), 30.5f));
    lineTab("Sub music gain:", level(at(ProgramImage::subMusicGain), 30.5f));
    lineTab("Sub music delay:", delay(at(ProgramImage::subMusicDelay)));
    // The HPF list starts at "Off". The LPF list below has no Off entry, so its index 0 is "-6dB
    // Butterworth". Codes past either list show entry 0.
    slopeLine("Sub HPF slope:",
              pick({"Off", "-6dB Butterworth", "-12dB Bessel", "-12dB Butterworth", "-18dB Bessel",
                    "-18dB Butterworth", "-24dB Bessel", "-24dB Butterworth", "-24dB Link-Riley"},
                   at(ProgramImage::subHpfSlope)),
              ProgramImage::subHpfFreq);
    slopeLine("Sub LPF slope:",
              pick({"-6dB Butterworth", "-12dB Bessel", "-12dB Butterworth", "-18dB Bessel",
                    "-18dB Butterworth", "-24dB Bessel", "-24dB Butterworth", "-24dB Link-Riley",
                    "-48dB Bessel", "-48dB Butterworth", "-48dB Link-Riley"},
                   at(ProgramImage::subLpfSlope)),
              ProgramImage::subLpfFreq);
    lineNoTab("Sub compressor:", onOff(at(ProgramImage::subCompressor) != 0));
    lineNoTab("Sub compressor threshold:", threshold(at(ProgramImage::subCompThreshold)));
    lineNoTab("Sub compressor ratio:", ratio(at(ProgramImage::subCompRatio)));
    equaliser(Sub, "Sub");
    emptyLine();
}

void ExportWriter::center()
{
    // The mute branches end their labels in a full-width colon, as files
    // already in use do.
    const quint8 gain = at(ProgramImage::centerGain);
    lineTab(gain == 0 ? "Center gain：" : "Center gain:", level(gain, 30.5f));
    lineTab("Center MIC direct gain:", level(at(ProgramImage::centerMicDirectGain), 30.5f));
    const quint8 effect = at(ProgramImage::centerEffectGain);
    lineTab(effect == 0 ? "Center effect gain：" : "Center effect gain:", level(effect, 30.5f));
    lineTab("Center music gain:", level(at(ProgramImage::centerMusicGain), 30.5f));
    lineTab("Center delay:", delay(at(ProgramImage::centerDelay)));
    const quint8 hpf = at(ProgramImage::centerHpf);
    lineTab("Center HPF:", hpf == 0 ? QStringLiteral("Off") : entryOrRaw(g_centerHpfTexts, hpf));
    const quint8 lpf = at(ProgramImage::centerLpf);
    // The center HPF reads Off at zero, but the LPF reads Off at its last index, CENTER_LPF_COUNT
    // - 1.
    lineTab("Center LPF:",
            lpf == CENTER_LPF_COUNT - 1 ? QStringLiteral("Off") : entryOrRaw(g_centerLpfTexts, lpf));
    equaliser(Center, "Center");
    emptyLine();
}

} // namespace

QString ParameterExport::fileFilter(bool chinese)
{
    return kFileFilter.in(chinese);
}

QByteArray ParameterExport::text(const ProgramImage& image)
{
    return ExportWriter(image).write();
}

QString ParameterExport::suffixOfFilter(const QString& selectedFilter)
{
    // Captures the word characters after the first "*.": "Effect Excel File(*.xls)" gives "xls".
    // With no match the suffix is "txt". The pattern is static, so it is built only once.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(selectedFilter);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("txt");
}

QString ParameterExport::filePath(const QString& path, const QString& selectedFilter)
{
    // The chosen path gets the suffix through RawByteFile::withSuffix.
    return RawByteFile::withSuffix(path, suffixOfFilter(selectedFilter));
}
