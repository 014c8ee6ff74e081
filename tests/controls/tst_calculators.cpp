/*
 * Tests the frequency response calculators behind the drawn curves. The base CCoordinateCalculator
 * maps frequencies to table points, gain steps to decibels and both to pixel positions;
 * CPEQCalculator fills a band's response, CXoverCalculator a high- or low-pass chosen by code, and
 * CChannelCalculator sums the responses of the calculators added to it. The band, the crossover
 * and the channel expose a revision that the tests expect to change when a table is rebuilt and to
 * stay when the same settings are given again. No application object is made, as none of the
 * calculators needs one.
 */
#include "controls/coordinatecalculators.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Tolerance for values a calculator should hit exactly, such as a band's gain at its centre;
// looser bounds are written at their checks.
constexpr double kExact = 1e-6;

// Response of a calculator at table point i.
double at(const CCoordinateCalculator& calc, int index)
{
    return calc.responseDb(calc.indexToFreq(index));
}

// A constant response, to check sums without a filter design behind them.
class ConstantCalculator : public CCoordinateCalculator
{
public:
    explicit ConstantCalculator(double db)
        : m_db(db)
    { }
    double responseDb(double) const override { return m_db; }

private:
    double m_db;
};

} // namespace

class TestCalculators : public QObject
{
    Q_OBJECT

private slots:
    void freqToIndex_data();
    void freqToIndex();
    void indexToFreq_data();
    void indexToFreq();
    void gainIndexToDb_data();
    void gainIndexToDb();
    void defaultMappingSpansTheArea();
    void rejectedRangesKeepThePreviousOne_data();
    void rejectedRangesKeepThePreviousOne();

    void peakingBand();
    void zeroGainBandIsFlat();
    void shelvesHoldTheirGain_data();
    void shelvesHoldTheirGain();
    void highCutIgnoresGainAndQ_data();
    void highCutIgnoresGainAndQ();
    void bypassAnswersZeroAndKeepsTheTable();
    void repeatedBandKeepsItsTableUntilSomethingChanges();

    void channelSumsItsMembers();

    void crossoverRebuildsOnlyOnChange();
    void crossoverOffCodesAreFlat_data();
    void crossoverOffCodesAreFlat();
    void lowPassSamples();
    void highPassSamples();
    void highAndLowPassMirrorEachOther_data();
    void highAndLowPassMirrorEachOther();
    void resonantShapes();
    void resonantLowPassAtTheBottomIsFlat();
};

void TestCalculators::freqToIndex_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("index");
    // 1000 Hz is point 238 and 500 Hz point 202, 36 points lower.
    QTest::newRow("1 kHz") << 1000.0 << 238;
    QTest::newRow("500 Hz") << 500.0 << 202;
    // 100 Hz lies between point 118 (99 Hz) and point 119 (101 Hz) and maps to the upper one.
    QTest::newRow("100 Hz is not a point") << 100.0 << 119;
    QTest::newRow("99 Hz, last tenths entry") << 99.0 << 118;
    // Frequencies below 10 Hz clamp to point 0 and those above 20200 Hz to point 394.
    QTest::newRow("below the axis") << 5.0 << 0;
    QTest::newRow("bottom") << 10.0 << 0;
    QTest::newRow("top") << 20200.0 << 394;
    QTest::newRow("above the axis") << 30000.0 << 394;
    // NaN maps to the top point, 394, not to the bottom.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 394;
}

void TestCalculators::freqToIndex()
{
    QFETCH(double, hz);
    QFETCH(int, index);
    QCOMPARE(CCoordinateCalculator().freqToIndex(hz), index);
}

void TestCalculators::indexToFreq_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("hz");
    QTest::newRow("0") << 0 << 10.0;
    QTest::newRow("118 in tenths") << 118 << 99.0;
    QTest::newRow("119 in Hz") << 119 << 101.0;
    QTest::newRow("238") << 238 << 1000.0;
    // Indices outside the table clamp: 400 gives the top frequency and -7 the bottom one.
    QTest::newRow("past the end") << 400 << 20200.0;
    QTest::newRow("negative") << -7 << 10.0;
}

void TestCalculators::indexToFreq()
{
    QFETCH(int, index);
    QFETCH(double, hz);
    QCOMPARE(CCoordinateCalculator().indexToFreq(index), hz);
}

void TestCalculators::gainIndexToDb_data()
{
    QTest::addColumn<int>("gainIndex");
    QTest::addColumn<double>("db");
    // Steps are 0.1 dB with 0 dB at step 150, so dB = (index - 150) / 10: step 0 is -15, step 151
    // is 0.1 and step 270 is 12.
    QTest::newRow("bottom") << 0 << -15.0;
    QTest::newRow("0 dB") << 150 << 0.0;
    QTest::newRow("top") << 270 << 12.0;
    QTest::newRow("one step") << 151 << 0.1;
}

void TestCalculators::gainIndexToDb()
{
    QFETCH(int, gainIndex);
    QFETCH(double, db);
    QCOMPARE(CCoordinateCalculator().gainIndexToDb(gainIndex), db);
}

// The default area is 10 to 20200 Hz across x 0 to 394 and +18 to -18 dB down y 0 to 160, so 0 dB
// falls halfway at y 80 and each table point i sits at x = i.
void TestCalculators::defaultMappingSpansTheArea()
{
    const CCoordinateCalculator calc;
    QCOMPARE(calc.freqToX(10.0), 0);
    QCOMPARE(calc.freqToX(20200.0), 394);
    for (int i = 0; i < RESPONSE_POINTS; ++i)
        QCOMPARE(calc.indexToX(i), i);
    QCOMPARE(calc.dbToY(18.0), 0);
    QCOMPARE(calc.dbToY(-18.0), 160);
    QCOMPARE(calc.dbToY(0.0), 80);
}

void TestCalculators::rejectedRangesKeepThePreviousOne_data()
{
    QTest::addColumn<bool>("xAxis");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("accepted");
    // A y range is refused when max is not above min.
    QTest::newRow("empty y") << false << 6.0 << 6.0 << false;
    QTest::newRow("reversed y") << false << 6.0 << -6.0 << false;
    QTest::newRow("valid y") << false << -12.0 << 12.0 << true;
    QTest::newRow("reversed x") << true << 500.0 << 20.0 << false;
    // An x range is refused when both ends land on the same table point: 2 and 9 Hz both clamp to
    // point 0, 21000 and 30000 Hz both to 394, and 999.5 and 1000 Hz both fall on 238.
    QTest::newRow("x ends on one point below the axis") << true << 2.0 << 9.0 << false;
    QTest::newRow("x ends on one point above the axis") << true << 21000.0 << 30000.0 << false;
    QTest::newRow("x ends on one point inside") << true << 999.5 << 1000.0 << false;
    QTest::newRow("valid x") << true << 100.0 << 1000.0 << true;
}

void TestCalculators::rejectedRangesKeepThePreviousOne()
{
    QFETCH(bool, xAxis);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, accepted);

    CCoordinateCalculator calc;
    if (xAxis)
        calc.setXRange(min, max);
    else
        calc.setYRange(min, max);
    const double gotMin = xAxis ? calc.xMin() : calc.yMin();
    const double gotMax = xAxis ? calc.xMax() : calc.yMax();
    // A refused range leaves the defaults, 10 to 20200 Hz or -18 to 18 dB.
    QCOMPARE(gotMin, accepted ? min : (xAxis ? 10.0 : -18.0));
    QCOMPARE(gotMax, accepted ? max : (xAxis ? 20200.0 : 18.0));
    // Whatever was asked, the mapping stays finite and in range.
    QVERIFY(calc.freqToX(1000.0) >= 0 && calc.freqToX(1000.0) <= calc.width());
}

void TestCalculators::peakingBand()
{
    CPEQCalculator band;
    // A 6 dB boost at 1000 Hz with Q 1.4 reaches 6 dB at its centre and about 1.15 dB an octave
    // either side, the same both ways.
    band.setBand(1000.0, 6.0, 1.4);
    QVERIFY(std::abs(band.responseDb(1000.0) - 6.0) < kExact);
    QVERIFY(std::abs(band.responseDb(500.0) - 1.15) < 0.01);
    QVERIFY(std::abs(band.responseDb(2000.0) - 1.15) < 0.01);
    // A cut mirrors the boost.
    band.setBand(1000.0, -6.0, 1.4);
    QVERIFY(std::abs(band.responseDb(1000.0) + 6.0) < kExact);
}

void TestCalculators::zeroGainBandIsFlat()
{
    CPEQCalculator band;
    band.setBand(250.0, 0.0, 3.0);
    // A band of 0 dB gives 0 dB at every table point, whatever its frequency and Q.
    for (int i = 0; i < RESPONSE_POINTS; ++i)
        QCOMPARE(at(band, i), 0.0);
}

void TestCalculators::shelvesHoldTheirGain_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bandIndex");
    QTest::addColumn<double>("gain");
    // Band indices are table points, so 166, 238, 310 and 65 each put a corner exactly on a point;
    // 65 lies below 100 Hz.
    QTest::newRow("low shelf, boost") << int(CPEQCalculator::LowShelf) << 166 << 9.0;
    QTest::newRow("low shelf, cut") << int(CPEQCalculator::LowShelf) << 238 << -12.0;
    QTest::newRow("high shelf, boost") << int(CPEQCalculator::HighShelf) << 310 << 6.0;
    QTest::newRow("high shelf in tenths") << int(CPEQCalculator::HighShelf) << 65 << -4.5;
}

void TestCalculators::shelvesHoldTheirGain()
{
    QFETCH(int, type);
    QFETCH(int, bandIndex);
    QFETCH(double, gain);

    CPEQCalculator band;
    band.setType(type);
    // The frequency comes from indexToFreq so the corner is exactly table point bandIndex.
    band.setBand(band.indexToFreq(bandIndex), gain, 0.9806);
    const bool low = type == CPEQCalculator::LowShelf;
    for (int i = 0; i < RESPONSE_POINTS; ++i) {
        // A low shelf holds its gain at and below its corner point, a high shelf at and above it,
        // each within kExact.
        const bool onShelf = low ? i <= bandIndex : i >= bandIndex;
        if (onShelf)
            QVERIFY2(std::abs(at(band, i) - gain) < kExact, qPrintable(QString::number(i)));
    }
    // Away from the shelf the response heads back toward 0 dB.
    const int away = low ? RESPONSE_POINTS - 1 : 0;
    // At the far end of the axis from the shelf, the response must be under half the gain in size.
    QVERIFY(std::abs(at(band, away)) < std::abs(gain) / 2);
}

void TestCalculators::highCutIgnoresGainAndQ_data()
{
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("q");
    // Gain and Q differ widely across rows, yet every row must give the same shape: -3 dB at 1000
    // Hz, about -12.3 dB an octave up at 2000 Hz and 0 dB at 10 Hz.
    QTest::newRow("0 dB") << 0.0 << 1.0;
    QTest::newRow("boost, narrow") << 12.0 << 131.1538;
    QTest::newRow("cut, wide") << -15.0 << 0.3136;
}

void TestCalculators::highCutIgnoresGainAndQ()
{
    QFETCH(double, gain);
    QFETCH(double, q);
    CPEQCalculator band;
    band.setType(CPEQCalculator::HighCut);
    band.setBand(1000.0, gain, q);
    QVERIFY(std::abs(band.responseDb(1000.0) + 3.0) < 0.05);
    QVERIFY(std::abs(band.responseDb(2000.0) + 12.3) < 0.05);
    QVERIFY(std::abs(band.responseDb(10.0)) < 0.001);
}

void TestCalculators::bypassAnswersZeroAndKeepsTheTable()
{
    CPEQCalculator band;
    band.setBand(1000.0, 6.0, 1.4);
    // While bypassed every point answers 0 dB.
    band.setBypass(true);
    for (int i = 0; i < RESPONSE_POINTS; ++i)
        QCOMPARE(at(band, i), 0.0);
    // New values while bypassed are stored but not drawn...
    band.setBand(1000.0, -9.0, 1.4);
    QCOMPARE(band.gainDb(), -9.0);
    // ...until a setBand after the bypass is cleared.
    band.setBypass(false);
    // Clearing the bypass alone brings back the 6 dB table built before it, not the -9 dB stored
    // meanwhile; only the next setBand rebuilds.
    QVERIFY(std::abs(band.responseDb(1000.0) - 6.0) < kExact);
    band.setBand(1000.0, -9.0, 1.4);
    QVERIFY(std::abs(band.responseDb(1000.0) + 9.0) < kExact);
}

void TestCalculators::repeatedBandKeepsItsTableUntilSomethingChanges()
{
    CPEQCalculator band;
    band.setBand(1000.0, 6.0, 1.4);
    // Giving the same frequency, gain and Q again keeps the revision, so the table was not
    // rebuilt.
    const quint64 revision = band.revision();
    band.setBand(1000.0, 6.0, 1.4);
    QCOMPARE(band.revision(), revision);

    // Only the type changes: the table must follow.
    band.setType(CPEQCalculator::HighCut);
    band.setBand(1000.0, 6.0, 1.4);
    // After setType, the same setBand must rebuild, and the new table is the high cut's -3 dB at
    // 1000 Hz.
    QVERIFY(band.revision() != revision);
    QVERIFY(std::abs(band.responseDb(1000.0) + 3.0) < 0.05);
}

void TestCalculators::channelSumsItsMembers()
{
    CChannelCalculator channel;
    // A channel with no members answers 0 dB.
    QCOMPARE(channel.responseDb(1000.0), 0.0);

    ConstantCalculator first(1.25);
    CPEQCalculator band;
    band.setBand(1000.0, 6.0, 1.4);
    CXoverCalculator lowPass;
    lowPass.setLowPass(1000.0, 0);
    // Members are added by address, in the order first, band, lowPass.
    channel.addCalculator(&first);
    channel.addCalculator(&band);
    channel.addCalculator(&lowPass);
    for (double hz : {10.0, 500.0, 1000.0, 5000.0, 20200.0}) {
        // The expected value adds the members in the order they were added to the channel,
        // starting from the empty channel's 0.
        const double expected = 0.0 + first.responseDb(hz) + band.responseDb(hz) + lowPass.responseDb(hz);
        QCOMPARE(channel.responseDb(hz), expected);
    }

    // Sampling by table point agrees with asking by frequency.
    for (int i = 0; i < RESPONSE_POINTS; ++i)
        QCOMPARE(channel.responseAtPoint(i), channel.responseDb(channel.indexToFreq(i)));

    // A member's change shows in the channel's revision.
    const quint64 before = channel.revision();
    // Changing a member's band, with no call on the channel, must still change the channel's
    // revision.
    band.setBand(2000.0, 6.0, 1.4);
    QVERIFY(channel.revision() != before);
}

void TestCalculators::crossoverRebuildsOnlyOnChange()
{
    CXoverCalculator xover;
    // The first call builds even with the default frequency.
    quint64 revision = xover.revision();
    xover.setHighPass(10.1, 3);
    QVERIFY(xover.revision() != revision);

    revision = xover.revision();
    xover.setHighPass(10.1, 3);
    // The same frequency and code again leave the revision as it was.
    QCOMPARE(xover.revision(), revision);

    xover.setHighPass(1000.0, 3);
    const double withCode3 = xover.responseDb(500.0);
    revision = xover.revision();
    // A new code at the same frequency rebuilds the table and changes the response at 500 Hz.
    xover.setHighPass(1000.0, 5);
    QVERIFY(xover.revision() != revision);
    QVERIFY(xover.responseDb(500.0) != withCode3);

    CXoverCalculator fresh;
    revision = fresh.revision();
    // On a fresh calculator even a low-pass that is off changes the revision on its first call.
    fresh.setLowPass(20200.0, CXoverCalculator::kLowPassOff);
    QVERIFY(fresh.revision() != revision);
}

void TestCalculators::crossoverOffCodesAreFlat_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("code");
    // High-pass code 0 and low-pass code 11 are off; codes the calculator does not know, negative
    // ones included, must give the same flat table.
    QTest::newRow("high-pass off") << true << 0;
    QTest::newRow("low-pass off") << false << 11;
    QTest::newRow("high-pass, unknown code") << true << 28;
    QTest::newRow("high-pass, negative code") << true << -3;
    QTest::newRow("low-pass, unknown code") << false << 99;
}

void TestCalculators::crossoverOffCodesAreFlat()
{
    QFETCH(bool, highPass);
    QFETCH(int, code);
    CXoverCalculator xover;
    // Leave a shape in the table first: switching off must clear it.
    if (highPass) {
        xover.setHighPass(1000.0, 3);
        xover.setHighPass(1000.0, code);
    } else {
        xover.setLowPass(1000.0, 0);
        xover.setLowPass(1000.0, code);
    }
    // Every table point must be back at 0 dB after a shape was built first.
    for (int i = 0; i < RESPONSE_POINTS; ++i)
        QCOMPARE(xover.tableValue(i), 0.0);
}

void TestCalculators::lowPassSamples()
{
    CXoverCalculator xover;
    xover.setLowPass(1000.0, 0);
    // Code 0 at 1000 Hz is -3 dB at 981 Hz and -3.09 dB at the corner itself.
    QVERIFY(std::abs(xover.responseDb(981.0) + 3.0) < 0.005);
    QVERIFY(std::abs(xover.responseDb(1000.0) + 3.09) < 0.005);
    const int last340 = xover.freqToIndex(340.0);
    // 340 Hz is a table point; every point up to it is flat and the next one is already below 0
    // dB.
    QCOMPARE(xover.indexToFreq(last340), 340.0);
    for (int i = 0; i <= last340; ++i)
        QCOMPARE(xover.tableValue(i), 0.0);
    QVERIFY(xover.tableValue(last340 + 1) < 0.0);
}

void TestCalculators::highPassSamples()
{
    CXoverCalculator xover;
    xover.setHighPass(1000.0, 3);
    // Code 3 at 1000 Hz crosses -3 dB at 981 Hz, as low-pass code 0 does.
    QVERIFY(std::abs(xover.responseDb(981.0) + 3.0) < 0.005);
    const int from1590 = xover.freqToIndex(1590.0);
    QCOMPARE(xover.indexToFreq(from1590), 1590.0);
    for (int i = from1590; i < RESPONSE_POINTS; ++i)
        QCOMPARE(xover.tableValue(i), 0.0);
    // Flat from the 1590 Hz point up; the point below it is already negative, and from there down
    // each point is lower than the one above.
    QVERIFY(xover.tableValue(from1590 - 1) < 0.0);
    // Falling all the way down toward the bottom of the axis.
    for (int i = 1; i < from1590; ++i)
        QVERIFY2(xover.tableValue(i - 1) < xover.tableValue(i), qPrintable(QString::number(i)));
}

void TestCalculators::highAndLowPassMirrorEachOther_data()
{
    QTest::addColumn<int>("lowPassCode");
    QTest::addColumn<double>("hz");
    for (int code : {0, 1, 7, 8, 10, 12, 16})
        QTest::addRow("low-pass code %d", code) << code << 1000.0;
    QTest::newRow("low corner") << 2 << 200.0;
}

void TestCalculators::highAndLowPassMirrorEachOther()
{
    QFETCH(int, lowPassCode);
    QFETCH(double, hz);
    // Low-pass codes up to 10 pair with the high-pass code one higher, so 0 with 1 and 10 with 11;
    // codes 12 and 16 pair with themselves.
    const int highPassCode = lowPassCode <= 10 ? lowPassCode + 1 : lowPassCode;
    CXoverCalculator highPass;
    CXoverCalculator lowPass;
    highPass.setHighPass(hz, highPassCode);
    lowPass.setLowPass(hz, lowPassCode);
    // The mirror point is 35 points above half the corner: for 1000 Hz, freqToIndex(500) is 202,
    // so the centre is 237 and the high-pass at 237 + k must equal the low-pass at 237 - k to 1e-9
    // until either end of the table.
    const int centre = highPass.freqToIndex(hz * 0.5) + 35;
    for (int k = 0; centre + k < RESPONSE_POINTS && centre - k >= 0; ++k)
        QVERIFY2(std::abs(highPass.tableValue(centre + k) - lowPass.tableValue(centre - k)) < 1e-9,
                 qPrintable(QString::number(k)));
}

void TestCalculators::resonantShapes()
{
    // Code 22: a peak of 3 dB at half the corner, 12 - 2P below it at the corner.
    CXoverCalculator lowPass;
    lowPass.setLowPass(1000.0, 22);
    const int iLh = lowPass.freqToIndex(500.0);
    const int iLp = lowPass.freqToIndex(1000.0);
    // With 500 Hz at point 202 and 1000 Hz at point 238, these read points 237 and 273.
    QVERIFY(std::abs(lowPass.tableValue(iLh + 35) - 3.0) < kExact);
    QVERIFY(std::abs(lowPass.tableValue(iLp + 35) + 6.0) < kExact);
    // Flat at the bottom, below the midpoint between the two halves.
    QCOMPARE(lowPass.tableValue(0), 0.0);

    // The high-pass: peak at half its corner, flat from the midpoint to the low-pass.
    CXoverCalculator highPass;
    highPass.setHighPass(200.0, 27);
    const int iHalf = highPass.freqToIndex(100.0);
    // 100 Hz is point 119, so the 6 dB peak is read at point 154; the top point must be flat and
    // the bottom one below 0 dB.
    QVERIFY(std::abs(highPass.tableValue(iHalf + 35) - 6.0) < kExact);
    QCOMPARE(highPass.tableValue(RESPONSE_POINTS - 1), 0.0);
    QVERIFY(highPass.tableValue(0) < 0.0);
}

void TestCalculators::resonantLowPassAtTheBottomIsFlat()
{
    CXoverCalculator xover;
    // Corners at and below the bottom of the axis, down to 0 Hz, must leave every point finite and
    // at 0 dB.
    for (double hz : {10.0, 5.0, 0.0}) {
        xover.setLowPass(hz, 20);
        for (int i = 0; i < RESPONSE_POINTS; ++i) {
            QVERIFY(std::isfinite(xover.tableValue(i)));
            QCOMPARE(xover.tableValue(i), 0.0);
        }
    }
}

// No QApplication is made; the calculators need none.
QTEST_APPLESS_MAIN(TestCalculators)
#include "tst_calculators.moc"
