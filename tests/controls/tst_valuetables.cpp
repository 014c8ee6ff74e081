/*
 * Checks the lookup tables from controls/valuetables.h against literal expectations and against
 * rules that relate the tables to one another. Numeric and text tables are reached by name through
 * two static hashes, so data-driven rows can be plain strings. The numeric tables are wrapped in
 * bounds-checked readers. The crossover tests parse each option's text back to hertz and compare
 * it with the frequency the option is drawn at. The reset tests map default band frequencies onto
 * axis indexes with the same last-point-at-or-below rule the tests describe. Every test only reads
 * the globals, so the tests can run in any order.
 */
#include "controls/valuetables.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using Reader = std::function<double(int)>;

// Reads a numeric table as doubles; NaN outside it so a bad case fails loudly.
template <typename T, std::size_t N> Reader reader(const T (&table)[N])
{
    // The lambda captures the array by reference. That holds only because every table passed in is
    // a global with static storage.
    return [&table](int index) {
        // Both bounds are checked, so a row whose index is past the table's end yields NaN. NaN
        // never compares equal, so QCOMPARE fails instead of reading past the array.
        if (index < 0 || index >= static_cast<int>(N))
            return std::numeric_limits<double>::quiet_NaN();
        return static_cast<double>(table[index]);
    };
}

// Maps a name to a reader over that table. Unknown names get an empty std::function, which
// numericEntries detects through its bool conversion.
Reader numericTable(const QString& name)
{
    // The hash is built once, on the first call, and reused by every data row. The indexed keys
    // wrap one row of the two-dimensional g_defaultBandFreqIndex each.
    static const QHash<QString, Reader> tables = {
        {"g_freqTable", reader(g_freqTable)},
        {"g_freqTableHz", reader(g_freqTableHz)},
        {"g_bandwidthTable", reader(g_bandwidthTable)},
        {"g_qTable", reader(g_qTable)},
        {"g_attackTimes", reader(g_attackTimes)},
        {"g_releaseTimes", reader(g_releaseTimes)},
        {"g_bandsPerChannel", reader(g_bandsPerChannel)},
        {"g_defaultCurveQ", reader(g_defaultCurveQ)},
        {"g_defaultBandQ", reader(g_defaultBandQ)},
        {"g_defaultBandFreqIndex[0]", reader(g_defaultBandFreqIndex[0])},
        {"g_defaultBandFreqIndex[3]", reader(g_defaultBandFreqIndex[3])},
        {"g_defaultBandFreqIndex[5]", reader(g_defaultBandFreqIndex[5])},
        {"g_micHpfHz", reader(g_micHpfHz)},
        {"g_micLpfHz", reader(g_micLpfHz)},
        {"g_musicHpfHz", reader(g_musicHpfHz)},
        {"g_musicLpfHz", reader(g_musicLpfHz)},
        {"g_centerHpfHz", reader(g_centerHpfHz)},
        {"g_centerLpfHz", reader(g_centerLpfHz)},
        {"g_effectHpfHz", reader(g_effectHpfHz)},
        {"g_effectLpfHz", reader(g_effectLpfHz)},
    };
    // QHash::value returns a default-constructed Reader when the key is missing.
    return tables.value(name);
}

// Returns a pointer to the global list itself, or nullptr for an unknown name, so callers must
// check before dereferencing.
const QStringList* textTable(const QString& name)
{
    static const QHash<QString, const QStringList*> tables = {
        {"g_percentTexts", &g_percentTexts},     {"g_micHpfTexts", &g_micHpfTexts},
        {"g_micLpfTexts", &g_micLpfTexts},       {"g_musicHpfTexts", &g_musicHpfTexts},
        {"g_musicLpfTexts", &g_musicLpfTexts},   {"g_centerHpfTexts", &g_centerHpfTexts},
        {"g_centerLpfTexts", &g_centerLpfTexts}, {"g_effectHpfTexts", &g_effectHpfTexts},
        {"g_effectLpfTexts", &g_effectLpfTexts}, {"g_micGeqTexts", &g_micGeqTexts},
        {"g_musicGeqTexts", &g_musicGeqTexts},   {"g_subGeqTexts", &g_subGeqTexts},
        {"g_centerGeqTexts", &g_centerGeqTexts}, {"g_effectGeqTexts", &g_effectGeqTexts},
        {"g_mainGeqTexts", &g_mainGeqTexts},     {"g_reverbTypeTexts", &g_reverbTypeTexts},
    };
    return tables.value(name, nullptr);
}

// Makes the UTF-8 decoding of source literals explicit, so the non-ASCII option and reverb names
// compare against the tables code point for code point.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Frequency in Hz written in an option text ("65HZ", "12.5KHz", "200");
// NaN for the "off" entries.
double optionTextHz(QString text, bool kiloHertzList)
{
    // Option lists flagged as kilohertz carry bare numbers such as "20.0". Otherwise only a "KHz"
    // suffix scales the value, so "65HZ" and "70Hz" stay in hertz.
    const bool kilo = kiloHertzList || text.endsWith("KHz");
    // The parameter is taken by value, so stripping the suffix does not touch the caller's string.
    // The regex alternatives are anchored at the end, so "12.5KHz" becomes "12.5" and "200" is
    // left unchanged.
    text.remove(QRegularExpression("(KHz|Hz|HZ)$"));
    bool ok = false;
    // The "off" text does not parse, so ok stays false and NaN is returned. This is how
    // crossoverOptionsPairUp tells "off" options from frequencies.
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::numeric_limits<double>::quiet_NaN();
    // Example: "12.5KHz" gives kilo true and parses as 12.5, which returns 12500.
    return kilo ? value * 1000.0 : value;
}

// The reset rule: the last axis point at or below f, or 0 below the axis.
int lastIndexAtOrBelow(double hz)
{
    // Starts at 0, so a frequency below the first axis point and one equal to it both resolve to
    // index 0.
    int found = 0;
    // Scans the whole axis and does not stop early. Because freqTableHzRisesStrictly proves the
    // axis rises, the last match is the highest point not above hz. For example, 1000 Hz resolves
    // to 238. Only the first FREQ_TABLE_SIZE points are searched, not the extra trailing entries
    // of g_freqTableHz.
    for (int k = 0; k < FREQ_TABLE_SIZE; ++k) {
        if (g_freqTableHz[k] <= hz)
            found = k;
    }
    return found;
}

} // namespace

// Registers CrossoverKind with the meta-type system. QTest::addColumn and QFETCH need this to
// store it in a data row.
Q_DECLARE_METATYPE(CrossoverKind)

class TestValueTables : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls each name_data slot first to build its rows, then runs the matching slot once
    // per row with QFETCH reading that row.
    void numericEntries_data();
    void numericEntries();
    void textEntries_data();
    void textEntries();
    void textTableSizes_data();
    void textTableSizes();

    void freqTableHzFollowsFreqTable();
    void freqTableHzRisesStrictly();
    void qTableFollowsBandwidth();
    void compressorTimesRise();
    void subwooferDefaultsAreWidenedFloats();
    void defaultBandsResolveToResetIndexes_data();
    void defaultBandsResolveToResetIndexes();
    void defaultBandFreqIndexesStayOnAxis();
    void crossoverOptionsPairUp_data();
    void crossoverOptionsPairUp();
    void crossoverLookupOutsideOptionChannels();
    void geqTextsPerChannel();
    void boundedAccessClamps();
    void channelColors();
};

void TestValueTables::numericEntries_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("expected");

    // Each row is named like "g_freqTable[119]", so a failure report names the table and index
    // directly.
    auto row = [](const char* table, int index, double expected) {
        QTest::addRow("%s[%d]", table, index) << QString(table) << index << expected;
    };

    // Axis ends, the unit change at 119 and the irregular steps.
    row("g_freqTable", 0, 100);
    // Index 6 holds 113, which breaks the even step of the points around it. The row pins that
    // irregular value.
    row("g_freqTable", 6, 113);
    row("g_freqTable", 114, 901);
    row("g_freqTable", 115, 940);
    row("g_freqTable", 118, 990);
    // Entries before index 119 are stored in tenths of a hertz and later ones in whole hertz. So
    // 990 at 118 is followed by 101, which g_freqTableHz reads as 99.0 and then 101.
    row("g_freqTable", 119, 101);
    row("g_freqTable", 238, 1000);
    row("g_freqTable", 326, 5440);
    row("g_freqTable", 327, 5500);
    row("g_freqTable", 328, 5660);
    row("g_freqTable", 367, 12100);
    row("g_freqTable", 368, 12200);
    row("g_freqTable", 382, 16000);
    row("g_freqTable", 394, 20200);

    row("g_freqTableHz", 0, 10.0);
    row("g_freqTableHz", 35, 19.7);
    row("g_freqTableHz", 65, 35.1);
    row("g_freqTableHz", 118, 99.0);
    row("g_freqTableHz", 119, 101);
    row("g_freqTableHz", 238, 1000);
    row("g_freqTableHz", 394, 20200);
    // g_freqTableHz runs two entries past g_freqTable's last index 394. These extra points reach
    // 21200 and 21500 Hz.
    row("g_freqTableHz", 395, 21200);
    row("g_freqTableHz", 396, 21500);

    row("g_bandwidthTable", 0, 0.011);
    row("g_bandwidthTable", 33, 1.414);
    row("g_bandwidthTable", 39, 3.595);
    row("g_qTable", 0, 131.1538);
    // Q at index 33 follows from bandwidth 1.414 by the rule checked in qTableFollowsBandwidth:
    // 2^1.414 ≈ 2.6648, whose square root 1.6324 divided by 1.6648 gives 0.98057, which rounds to
    // 0.9806.
    row("g_qTable", 33, 0.9806);
    row("g_qTable", 39, 0.3136);

    row("g_attackTimes", 0, 0.1);
    row("g_attackTimes", 60, 1);
    row("g_attackTimes", 61, 1.23);
    row("g_attackTimes", 127, 100);
    row("g_releaseTimes", 0, 0.01);
    row("g_releaseTimes", 60, 0.1);
    row("g_releaseTimes", 100, 1);
    row("g_releaseTimes", 127, 5);

    row("g_bandsPerChannel", 0, 10);
    row("g_bandsPerChannel", 1, 7);
    row("g_bandsPerChannel", 2, 3);
    // Channels 5 and 6 both use five bands.
    row("g_bandsPerChannel", 5, 5);
    row("g_bandsPerChannel", 6, 5);
    row("g_defaultCurveQ", 0, 3.0);
    row("g_defaultCurveQ", 5, 3.0);
    row("g_defaultBandQ", 0, 21);
    row("g_defaultBandQ", 5, 21);
    row("g_defaultBandFreqIndex[0]", 0, 72);
    row("g_defaultBandFreqIndex[0]", 14, 394);
    row("g_defaultBandFreqIndex[3]", 0, 166);
    row("g_defaultBandFreqIndex[3]", 5, 382);
    // From band 6 on, the centre row repeats index 394 up to band 14.
    row("g_defaultBandFreqIndex[3]", 6, 394);
    row("g_defaultBandFreqIndex[3]", 14, 394);
    row("g_defaultBandFreqIndex[5]", 7, 238);

    // Crossover curve frequencies: ends, the "off" points and the 8010/12010 entries.
    row("g_micHpfHz", 0, 20);
    row("g_micHpfHz", 36, 200);
    row("g_micLpfHz", 0, 12010);
    row("g_micLpfHz", 1, 12500);
    row("g_micLpfHz", 16, 20000);
    row("g_musicHpfHz", 0, 18);
    row("g_musicHpfHz", 1, 20);
    row("g_musicHpfHz", 37, 200);
    row("g_musicLpfHz", 0, 8010);
    row("g_musicLpfHz", 8, 12010);
    row("g_musicLpfHz", 24, 20000);
    row("g_musicLpfHz", 25, 21000);
    row("g_centerHpfHz", 0, 18);
    // The centre high-pass list is not monotonic here: 205 at index 38 comes before 200 at index
    // 39.
    row("g_centerHpfHz", 38, 205);
    row("g_centerHpfHz", 39, 200);
    row("g_centerHpfHz", 40, 215);
    row("g_centerHpfHz", 57, 300);
    row("g_centerLpfHz", 0, 2500);
    row("g_centerLpfHz", 11, 8010);
    row("g_centerLpfHz", 19, 12010);
    row("g_centerLpfHz", 35, 20000);
    row("g_centerLpfHz", 36, 20500);
    row("g_effectHpfHz", 0, 19);
    row("g_effectHpfHz", 1, 50);
    row("g_effectHpfHz", 191, 1000);
    row("g_effectLpfHz", 0, 8010);
    row("g_effectLpfHz", 8, 12010);
    row("g_effectLpfHz", 16, 16000);
    row("g_effectLpfHz", 17, 20500);
}

void TestValueTables::numericEntries()
{
    QFETCH(QString, table);
    QFETCH(int, index);
    QFETCH(double, expected);

    const Reader read = numericTable(table);
    // qPrintable's buffer lives only for this full expression, which is enough for QVERIFY2's
    // message.
    QVERIFY2(read, qPrintable("unknown table " + table));
    QCOMPARE(read(index), expected);
}

void TestValueTables::textEntries_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    auto row = [](const char* table, int index, const char* expected) {
        QTest::addRow("%s[%d]", table, index) << QString(table) << index << utf8(expected);
    };

    row("g_percentTexts", 0, "-50%");
    row("g_percentTexts", 49, "-1%");
    row("g_percentTexts", 50, "0%");
    row("g_percentTexts", 51, "+1%");
    row("g_percentTexts", 100, "+50%");
    // Entries past +50% up to PERCENT_TEXT_COUNT repeat "+50%" instead of going higher.
    for (int i = 101; i < PERCENT_TEXT_COUNT; ++i)
        row("g_percentTexts", i, "+50%");

    row("g_micHpfTexts", 0, "20");
    row("g_micHpfTexts", 36, "200");
    row("g_micLpfTexts", 0, "12.0");
    row("g_micLpfTexts", 1, "12.5");
    row("g_micLpfTexts", 16, "20.0");
    row("g_musicHpfTexts", 0, "18");
    row("g_musicHpfTexts", 1, "20");
    row("g_musicHpfTexts", 37, "200");
    row("g_musicLpfTexts", 0, "8.0");
    row("g_musicLpfTexts", 24, "20.0");
    row("g_musicLpfTexts", 25, "20.0");
    // The "off" entry sits at the start of high-pass lists and at the end of low-pass lists.
    row("g_centerHpfTexts", 0, "关闭");
    row("g_centerHpfTexts", 1, "20Hz");
    row("g_centerHpfTexts", 9, "60Hz");
    row("g_centerHpfTexts", 10, "65HZ");
    row("g_centerHpfTexts", 11, "70Hz");
    row("g_centerHpfTexts", 38, "205Hz");
    row("g_centerHpfTexts", 39, "200Hz");
    row("g_centerHpfTexts", 40, "215Hz");
    row("g_centerHpfTexts", 57, "300Hz");
    row("g_centerLpfTexts", 0, "2.5KHz");
    row("g_centerLpfTexts", 35, "20.0KHz");
    row("g_centerLpfTexts", 36, "关闭");
    row("g_effectHpfTexts", 0, "关闭");
    row("g_effectHpfTexts", 1, "50Hz");
    row("g_effectHpfTexts", 3, "60Hz");
    row("g_effectHpfTexts", 4, "65HZ");
    row("g_effectHpfTexts", 5, "70Hz");
    row("g_effectHpfTexts", 191, "1000Hz");
    row("g_effectLpfTexts", 0, "8.0KHz");
    row("g_effectLpfTexts", 16, "16.0KHz");
    row("g_effectLpfTexts", 17, "关闭");

    row("g_micGeqTexts", 0, "25");
    row("g_micGeqTexts", 6, "1.6K");
    row("g_micGeqTexts", 9, "12K");
    row("g_micGeqTexts", 11, "12K");
    // GEQ lists are padded with empty strings after their last band. Mic repeats "12K" at index 11
    // before the padding starts.
    row("g_micGeqTexts", 12, "");
    row("g_musicGeqTexts", 2, "640");
    row("g_musicGeqTexts", 3, "1.5K");
    row("g_musicGeqTexts", 10, "16K");
    row("g_musicGeqTexts", 11, "");
    row("g_subGeqTexts", 0, "55");
    row("g_subGeqTexts", 1, "80");
    row("g_subGeqTexts", 10, "120");
    row("g_subGeqTexts", 11, "");
    row("g_centerGeqTexts", 0, "101");
    row("g_centerGeqTexts", 1, "1K");
    row("g_centerGeqTexts", 9, "10K");
    row("g_centerGeqTexts", 10, "");
    row("g_effectGeqTexts", 1, "1K");
    row("g_effectGeqTexts", 9, "10K");
    row("g_effectGeqTexts", 10, "");
    row("g_mainGeqTexts", 1, "330");
    row("g_mainGeqTexts", 3, "3.3K");
    row("g_mainGeqTexts", 13, "10K");
    row("g_mainGeqTexts", 14, "");

    row("g_reverbTypeTexts", 0, "关");
    row("g_reverbTypeTexts", 1, "小房间A");
    row("g_reverbTypeTexts", 7, "小厅 B");
    row("g_reverbTypeTexts", 9, "大厅B");
    row("g_reverbTypeTexts", 14, "Cathedral");
    row("g_reverbTypeTexts", 18, "Gated Plate B");
}

void TestValueTables::textEntries()
{
    QFETCH(QString, table);
    QFETCH(int, index);
    QFETCH(QString, expected);

    const QStringList* texts = textTable(table);
    QVERIFY2(texts, qPrintable("unknown table " + table));
    // Checked before at(), which does not bound-check in release builds.
    QVERIFY(index < texts->size());
    QCOMPARE(texts->at(index), expected);
}

void TestValueTables::textTableSizes_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("size");

    // newRow takes the const char* here and converts it to QString through the column type.
    QTest::newRow("percent") << "g_percentTexts" << 105;
    QTest::newRow("reverb") << "g_reverbTypeTexts" << 19;
    // All six GEQ lists have 15 entries, matching the padded rows checked in textEntries.
    for (const char* geq : {"g_micGeqTexts", "g_musicGeqTexts", "g_subGeqTexts", "g_centerGeqTexts",
                            "g_effectGeqTexts", "g_mainGeqTexts"})
        QTest::newRow(geq) << QString(geq) << 15;
}

void TestValueTables::textTableSizes()
{
    QFETCH(QString, table);
    QFETCH(int, size);

    const QStringList* texts = textTable(table);
    QVERIFY(texts);
    QCOMPARE(texts->size(), size);
}

void TestValueTables::freqTableHzFollowsFreqTable()
{
    // g_freqTableHz has two entries more than g_freqTable, namely the trailing 21200 and 21500
    // points.
    QCOMPARE(std::size(g_freqTable), std::size_t(395));
    QCOMPARE(std::size(g_freqTableHz), std::size_t(397));
    for (int i = 0; i < FREQ_TABLE_SIZE; ++i) {
        // g_freqTableText mirrors g_freqTable entry for entry over the shared range.
        QCOMPARE(g_freqTableText[i], g_freqTable[i]);
        // Below FREQ_TABLE_FIRST_HZ_INDEX the stored value is in tenths. For example, 990 at index
        // 118 must equal 99.0 Hz.
        const double divisor = i < FREQ_TABLE_FIRST_HZ_INDEX ? 10.0 : 1.0;
        QCOMPARE(g_freqTableHz[i], g_freqTable[i] / divisor);
    }
}

void TestValueTables::freqTableHzRisesStrictly()
{
    // Strict rise is what lastIndexAtOrBelow relies on. It also rules out duplicate axis points,
    // so every index resolves to a distinct frequency.
    for (int i = 1; i < FREQ_TABLE_HZ_SIZE; ++i)
        QVERIFY2(g_freqTableHz[i] > g_freqTableHz[i - 1], qPrintable(QString::number(i)));
}

void TestValueTables::qTableFollowsBandwidth()
{
    for (int i = 0; i < Q_TABLE_SIZE; ++i) {
        // Converts a bandwidth in octaves to a frequency ratio p. The Q is then sqrt(p)/(p-1).
        const double p = std::pow(2.0, g_bandwidthTable[i]);
        const double q = std::sqrt(p) / (p - 1.0);
        // Rounded to four decimals, so never more than half a step away.
        QVERIFY2(std::fabs(g_qTable[i] - q) <= 0.00005 + 1e-12, qPrintable(QString::number(i)));
    }
}

// Both compressor time tables share one size and must rise strictly, from 0.1 to 100 for attack
// and from 0.01 to 5 for release.
void TestValueTables::compressorTimesRise()
{
    for (int i = 1; i < COMP_TIME_TABLE_SIZE; ++i) {
        QVERIFY2(g_attackTimes[i] > g_attackTimes[i - 1], qPrintable(QString::number(i)));
        QVERIFY2(g_releaseTimes[i] > g_releaseTimes[i - 1], qPrintable(QString::number(i)));
    }
}

void TestValueTables::subwooferDefaultsAreWidenedFloats()
{
    // The subwoofer's first two default frequencies are float literals widened to double. The
    // exact widened value is what lastIndexAtOrBelow sees.
    QCOMPARE(g_defaultBandFreqHz[2][0], static_cast<double>(55.7f));
    QCOMPARE(g_defaultBandFreqHz[2][1], static_cast<double>(80.3f));
    // These lines prove the values are not the nearest doubles, so a change to plain double
    // literals would be caught.
    QVERIFY(g_defaultBandFreqHz[2][0] != 55.7);
    QVERIFY(g_defaultBandFreqHz[2][1] != 80.3);
}

void TestValueTables::defaultBandsResolveToResetIndexes_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QList<int>>("indexes");

    // The band frequency indexes an equaliser reset gives each channel.
    QTest::newRow("mic") << 0 << QList<int>{47, 83, 118, 154, 190, 226, 262, 298, 334, 367};
    // Each list has g_bandsPerChannel[channel] entries. For example, music has 7 bands.
    QTest::newRow("music") << 1 << QList<int>{118, 166, 215, 259, 310, 358, 382};
    QTest::newRow("sub") << 2 << QList<int>{89, 108, 128};
    QTest::newRow("centre") << 3 << QList<int>{119, 238, 358};
    QTest::newRow("surround") << 4 << QList<int>{119, 238, 358};
    QTest::newRow("main") << 5 << QList<int>{119, 181, 238, 300, 358};
}

void TestValueTables::defaultBandsResolveToResetIndexes()
{
    QFETCH(int, channel);
    QFETCH(QList<int>, indexes);

    // The row's list length must match the channel's band count, so a row cannot silently test too
    // few bands.
    QCOMPARE(indexes.size(), int(g_bandsPerChannel[channel]));
    for (int band = 0; band < indexes.size(); ++band)
        QCOMPARE(lastIndexAtOrBelow(g_defaultBandFreqHz[channel][band]), indexes[band]);
    // Bands past the channel's count are either repeats or unused (0 Hz).
    for (int band = indexes.size(); band < EQ_TABLE_BANDS; ++band) {
        const double hz = g_defaultBandFreqHz[channel][band];
        // band is at least the channel's band count, which is never below 3, so band - 1 stays
        // inside the row.
        QVERIFY(hz == 0.0 || hz == g_defaultBandFreqHz[channel][band - 1]);
    }
}

void TestValueTables::defaultBandFreqIndexesStayOnAxis()
{
    // Named points of the single-band reset row shared by channels 0-2, 4, 5;
    // the centre row uses a subset of them.
    const double namedHz[EQ_TABLE_BANDS]
        = {40.1, 63.7, 101, 161, 250, 405, 630, 1000, 1620, 2520, 4000, 6350, 10100, 16000, 20200};
    // Every stored index must be on the axis proper, which excludes the two trailing points of
    // g_freqTableHz.
    for (int channel = 0; channel < OUTPUT_CHANNEL_COUNT; ++channel) {
        for (int band = 0; band < EQ_TABLE_BANDS; ++band) {
            const int index = g_defaultBandFreqIndex[channel][band];
            QVERIFY(index >= 0 && index < FREQ_TABLE_SIZE);
            const double hz = g_freqTableHz[index];
            // Apart from channel 3, each row's index must land exactly on the named point for its
            // band.
            if (channel != 3)
                QCOMPARE(hz, namedHz[band]);
            else // the centre row picks from the same points
                QVERIFY2(std::find(std::begin(namedHz), std::end(namedHz), hz) != std::end(namedHz),
                         qPrintable(QString::number(band)));
        }
    }
}

void TestValueTables::crossoverOptionsPairUp_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<CrossoverKind>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("kiloHertz");
    // Holds the index of an option whose text says 20.0 kHz but is drawn at 21 kHz, or -1 when no
    // such option exists. Only music LPF uses this, at index 25.
    QTest::addColumn<int>("textAt20kHzDrawnAt21kHz");

    const auto hp = CrossoverKind::HighPass;
    const auto lp = CrossoverKind::LowPass;
    QTest::newRow("mic HPF") << 0 << hp << 37 << false << -1;
    QTest::newRow("mic LPF") << 0 << lp << 17 << true << -1;
    QTest::newRow("music HPF") << 1 << hp << 38 << false << -1;
    QTest::newRow("music LPF") << 1 << lp << 26 << true << 25;
    QTest::newRow("centre HPF") << 3 << hp << 58 << false << -1;
    QTest::newRow("centre LPF") << 3 << lp << 37 << true << -1;
    QTest::newRow("effect HPF") << 4 << hp << 192 << false << -1;
    QTest::newRow("effect LPF") << 4 << lp << 18 << true << -1;
}

void TestValueTables::crossoverOptionsPairUp()
{
    QFETCH(int, channel);
    QFETCH(CrossoverKind, kind);
    QFETCH(int, size);
    QFETCH(bool, kiloHertz);
    QFETCH(int, textAt20kHzDrawnAt21kHz);

    // Texts and hertz values come from separate lookups, so the size checks confirm that the two
    // are paired index for index.
    const QStringList& texts = crossoverTexts(channel, kind);
    const HzTable hz = crossoverHz(channel, kind);
    QCOMPARE(texts.size(), size);
    QCOMPARE(hz.count, size);

    // Every option that names a frequency is drawn there (8010 and 12010
    // stand for 8 and 12 kHz); "off" options are drawn outside 20 Hz..20 kHz.
    for (int i = 0; i < size; ++i) {
        const double named = optionTextHz(texts.at(i), kiloHertz);
        const QString where = QString("%1: %2").arg(i).arg(texts.at(i));
        // Example: centre HPF index 0 is "off" and must be drawn outside 20 Hz to 20 kHz, as its
        // 18 Hz value is.
        if (std::isnan(named)) {
            QCOMPARE(texts.at(i), utf8("关闭"));
            QVERIFY2(hz.values[i] < 20.0 || hz.values[i] > 20000.0, qPrintable(where));
        } else if (i == textAt20kHzDrawnAt21kHz) {
            QCOMPARE(named, 20000.0);
            QCOMPARE(hz.values[i], 21000.0);
        } else {
            // Example: music LPF index 0 reads "8.0", which is 8000, and is drawn at 8010. That is
            // accepted as a nudge of exactly 10 Hz.
            const bool nudged = (named == 8000.0 || named == 12000.0) && hz.values[i] == named + 10.0;
            QVERIFY2(hz.values[i] == named || nudged, qPrintable(where));
        }
    }
}

void TestValueTables::crossoverLookupOutsideOptionChannels()
{
    for (const auto kind : {CrossoverKind::HighPass, CrossoverKind::LowPass}) {
        // The subwoofer sets its filters by axis index.
        QVERIFY(crossoverTexts(2, kind).isEmpty());
        const HzTable sub = crossoverHz(2, kind);
        QCOMPARE(sub.values, &g_freqTableHz[0]);
        QCOMPARE(sub.count, FREQ_TABLE_SIZE);

        // Covers negative, just-past-the-end and far-out channels. Channel 5 is included, so the
        // main channel has no crossover options.
        for (const int channel : {-1, 5, 6, 1000}) {
            QVERIFY(crossoverTexts(channel, kind).isEmpty());
            const HzTable none = crossoverHz(channel, kind);
            QVERIFY(none.isEmpty());
            // An empty table still answers at(0) with 0.0 instead of reading memory. Its begin and
            // end are equal, so range loops do nothing.
            QCOMPARE(none.at(0), 0.0);
            QCOMPARE(none.begin(), none.end());
        }
    }
}

void TestValueTables::geqTextsPerChannel()
{
    const QStringList* byChannel[OUTPUT_CHANNEL_COUNT]
        = {&g_micGeqTexts,    &g_musicGeqTexts,  &g_subGeqTexts,
           &g_centerGeqTexts, &g_effectGeqTexts, &g_mainGeqTexts};
    for (int channel = 0; channel < OUTPUT_CHANNEL_COUNT; ++channel)
        QCOMPARE(&geqTexts(channel), byChannel[channel]);
    QVERIFY(geqTexts(-1).isEmpty());
    QVERIFY(geqTexts(6).isEmpty());
}

void TestValueTables::boundedAccessClamps()
{
    // clampIndex pins the index into 0..size-1. With size 0 it returns 0.
    QCOMPARE(clampIndex(-5, 10), 0);
    QCOMPARE(clampIndex(9, 10), 9);
    QCOMPARE(clampIndex(10, 10), 9);
    QCOMPARE(clampIndex(3, 0), 0);

    // clampedAt takes the bound from the array type. Index 40 on g_bandwidthTable clamps to its
    // last element, 39.
    QCOMPARE(clampedAt(g_freqTableHz, -1), g_freqTableHz[0]);
    QCOMPARE(clampedAt(g_freqTableHz, 1000), g_freqTableHz[FREQ_TABLE_HZ_SIZE - 1]);
    QCOMPARE(clampedAt(g_bandwidthTable, 40), g_bandwidthTable[39]);

    const HzTable mic = crossoverHz(0, CrossoverKind::HighPass);
    QCOMPARE(mic.at(-3), g_micHpfHz[0]);
    // One past the end clamps to the last element, the same as at() on HzTable.
    QCOMPARE(mic.at(MIC_HPF_COUNT), g_micHpfHz[MIC_HPF_COUNT - 1]);
    // The begin/end span covers exactly MIC_HPF_COUNT values.
    QCOMPARE(int(mic.end() - mic.begin()), MIC_HPF_COUNT);
}

void TestValueTables::channelColors()
{
    // Seven colors in index order. Entries 4 and 6 are both magenta.
    const QColor expected[CHANNEL_COLOR_COUNT]
        = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan, Qt::magenta};
    for (int i = 0; i < CHANNEL_COLOR_COUNT; ++i)
        QCOMPARE(g_channelColors[i], expected[i]);
}

// No application object: the tables must be ready without one.
QTEST_APPLESS_MAIN(TestValueTables)
#include "tst_valuetables.moc"
