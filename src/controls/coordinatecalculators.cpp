/*
 * Maps frequencies and levels to graph pixels and computes the dB responses that the equaliser
 * graph draws. CCoordinateCalculator turns a frequency into a point of the shared frequency table
 * by binary search. It spreads the points of its x range evenly over the width and caches the
 * range's indexes until the range changes. The filter calculators precompute one dB value per
 * table point when their settings change and then answer by lookup. CChannelCalculator adds up its
 * members' dB values and revisions. Peaking and high-cut bands come from biquad designs evaluated
 * on phi tables that are built once per sampling rate.
 */
#include "controls/coordinatecalculators.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPeakingRate = 96000.0;
constexpr double kHighCutRate = 192000.0;

// Constants of the crossover shapes, kept as the processor's tables give them.
constexpr double kShapeTwoPi = 6.283185308;
constexpr double kShapeDegrees = 360.0;
constexpr double kShapePi = 3.141592654;

// Crossover tables are computed for n = -35 .. 359 into entry n + 35: the
// shape is laid out around the point of half the corner frequency.
constexpr int kShapeShift = 35;

// Truncation toward zero that stays defined for any double.
int truncToInt(double value)
{
    // NaN is the only value unequal to itself. A plain cast is undefined for NaN and for
    // out-of-range values, so NaN maps to 0 and the others saturate.
    if (!(value == value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// A biquad's magnitude in dB, evaluated through phi = 4 sin^2(w/2), which
// stays accurate at low frequencies.
struct Biquad
{
    double b0, b1, b2, a1, a2;

    double magnitudeDb(double phi) const
    {
        // num and den are |B|^2 and |A|^2 on the unit circle with a0 taken as 1, so 10 log10 of
        // their ratio is the magnitude in dB.
        const double num
            = (b0 + b1 + b2) * (b0 + b1 + b2) + phi * (b0 * b2 * phi - (4.0 * b0 * b2 + b1 * (b0 + b2)));
        const double den
            = (1.0 + a1 + a2) * (1.0 + a1 + a2) + phi * (a2 * phi - (a1 * (1.0 + a2) + 4.0 * a2));
        return 10.0 * std::log10(num / den);
    }
};

// phi of every table point at one sampling rate. The processor evaluates in
// single precision, so the point frequencies enter as floats.
struct PhiTable
{
    double values[RESPONSE_POINTS];

    explicit PhiTable(double rate)
    {
        // indexToFreq reads only the index and the shared table, so a default calculator is
        // enough.
        const CCoordinateCalculator axis;
        for (int i = 0; i < RESPONSE_POINTS; ++i) {
            const double hz = float(axis.indexToFreq(i));
            const double s = std::sin(0.5 * (kTwoPi * hz / rate));
            values[i] = 4.0 * s * s;
        }
    }
};

const PhiTable& peakingPhi()
{
    // Built on the first call and reused afterwards; a function-local static is initialised once,
    // even under concurrent first calls.
    static const PhiTable table(kPeakingRate);
    return table;
}

const PhiTable& highCutPhi()
{
    static const PhiTable table(kHighCutRate);
    return table;
}

// Peaking band design at 96 kHz, from single-precision band values.
Biquad peakingDesign(double f0, double gainDb, double q)
{
    const double f0s = float(f0);
    const double gs = float(gainDb);
    const double qs = float(q);
    // Coefficients are divided by a0, and b1 equals a1. At 0 dB, A is 1, b0 is 1 and b2 equals a2,
    // so num equals den and every point reads 0 dB.
    const double A = std::pow(10.0, gs / 40.0);
    const double w0 = kTwoPi * f0s / kPeakingRate;
    const double alpha = std::sin(w0) / (2.0 * qs);
    const double a0 = 1.0 + alpha / A;
    const double b1 = -2.0 * std::cos(w0) / a0;
    return {(1.0 + alpha * A) / a0, b1, (1.0 - alpha * A) / a0, b1, (1.0 - alpha / A) / a0};
}

// Second-order low-pass at 192 kHz (Q of 1/sqrt 2) for the high-cut band.
Biquad highCutDesign(double f0)
{
    const double f0s = float(f0);
    const double sqrt2 = double(float(std::sqrt(2.0)));
    const double w0 = kTwoPi * f0s / kHighCutRate;
    const double cosW0 = std::cos(w0);
    // Dividing by 2 / sqrt2 is dividing by 2Q with Q = 1 / sqrt 2.
    const double alpha = std::sin(w0) / (2.0 / sqrt2);
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 - cosW0) / (2.0 * a0);
    return {b0, (1.0 - cosW0) / a0, b0, -2.0 * cosW0 / a0, (1.0 - alpha) / a0};
}

struct Shape
{
    double slopeDb;
    double angle; // degrees, low-pass orientation
};

// Shapes by low-pass code; code 11 is "no filter".
bool lowPassShape(int code, Shape& shape)
{
    static constexpr Shape kShapes[17] = {
        {6, 108.6038},  {9, 73.0921}, {12, 73.0921}, {15, 59.4463}, {18, 59.4463}, {21, 50.5973},
        {24, 50.5973},  {18, 85.702}, {42, 35.4234}, {48, 35.4234}, {36, 59.4463}, {0, 0},
        {12, 108.6038}, {12, 95.113}, {12, 80.7976}, {12, 64.8074}, {12, 45.0736},
    };
    // Codes outside 0..16 and the off code give no shape, which the crossover draws as a flat
    // line.
    if (code < 0 || code > 16 || code == CXoverCalculator::kLowPassOff)
        return false;
    shape = kShapes[code];
    return true;
}

// High-pass codes 1..11 use the low-pass shapes 0..10; 12..16 match directly.
bool highPassShape(int code, Shape& shape)
{
    // Code 11 therefore takes low-pass shape 10; code 0 and codes above 16 return false.
    if (code >= 1 && code <= 11)
        return lowPassShape(code - 1, shape);
    if (code >= 12 && code <= 16)
        return lowPassShape(code, shape);
    return false;
}

bool isResonant(int code)
{
    // Resonant codes set the peak at 0.6 dB per step above 17, so 17..27 give 0 to 6 dB.
    return code >= 17 && code <= 27;
}

double sinc(double y)
{
    // A zero argument returns the limit 1 instead of computing 0 / 0.
    return y == 0.0 ? 1.0 : std::sin(y) / y;
}

} // namespace

// ---- CCoordinateCalculator -----------------------------------------------------

CCoordinateCalculator::~CCoordinateCalculator() = default;

void CCoordinateCalculator::updateXRangeIndexes() const
{
    // Refreshed from const mapping methods; setXRange clears the valid flag.
    m_xMinIndex = freqToIndex(m_xMin);
    m_xMaxIndex = freqToIndex(m_xMax);
    m_xIndexesValid = true;
}

int CCoordinateCalculator::freqToX(double hz) const
{
    if (!m_xIndexesValid)
        updateXRangeIndexes();
    const int first = m_xMinIndex;
    const int span = m_xMaxIndex - first;
    if (span == 0) // cannot happen through setXRange; keep the mapping defined
        return m_xOffset;
    // Pixels are spread per table point, not per hertz. With width 920 and a span of 460 points,
    // each point is 2 pixels, so the point 10 above the first lands at offset + 20.
    const double pixelsPerPoint = double(m_width) / double(span);
    return truncToInt(double(freqToIndex(hz) - first) * pixelsPerPoint + double(m_xOffset));
}

int CCoordinateCalculator::dbToY(double db) const
{
    // Height 200 and range -18..18 give 200 / 36 pixels per dB, so 0 dB maps to y = 200 - 100 =
    // 100; a positive y offset moves the curve up.
    const double pixelsPerDb = double(m_height) / (m_yMax - m_yMin);
    return truncToInt(double(m_height) - ((db - m_yMin) * pixelsPerDb + double(m_yOffset)));
}

int CCoordinateCalculator::indexToX(int index) const
{
    return freqToX(indexToFreq(index));
}

double CCoordinateCalculator::indexToFreq(int index) const
{
    const int i = clampIndex(index, FREQ_TABLE_SIZE);
    const double value = double(g_freqTable[i]);
    // Entries before FREQ_TABLE_FIRST_HZ_INDEX are divided by ten before use.
    return i < FREQ_TABLE_FIRST_HZ_INDEX ? value / 10.0 : value;
}

double CCoordinateCalculator::gainIndexToDb(int gainIndex) const
{
    // Index 150 is 0 dB in 0.1 dB steps: 180 gives 3.0 dB and 0 gives -15.0 dB.
    return double(gainIndex - 150) / 10.0;
}

int CCoordinateCalculator::freqToIndex(double hz) const
{
    // The table rises strictly, so a binary search finds the same first point
    // at or above hz as a walk from the start would.
    if (!(hz == hz))
        return FREQ_TABLE_SIZE - 1;
    int low = 0;
    int high = FREQ_TABLE_SIZE - 1;
    // Above the top point the result is the last index. The loop keeps indexToFreq(high) >= hz, so
    // anything at or below the first point ends at 0.
    if (indexToFreq(high) < hz)
        return high;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (indexToFreq(mid) >= hz)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

double CCoordinateCalculator::responseDb(double) const
{
    // The plain coordinate calculator draws a flat 0 dB line.
    return 0.0;
}

double CCoordinateCalculator::responseAtPoint(int index) const
{
    return responseDb(indexToFreq(index));
}

void CCoordinateCalculator::setXRange(double min, double max)
{
    // Rejecting ends that share a table point keeps span nonzero in freqToX; a NaN end fails min <
    // max.
    if (!(min < max) || freqToIndex(min) == freqToIndex(max))
        return;
    m_xMin = min;
    m_xMax = max;
    m_xIndexesValid = false;
    markChanged();
}

void CCoordinateCalculator::setYRange(double min, double max)
{
    // Unlike setSize and setOffset, an identical range still calls markChanged.
    if (!(min < max))
        return;
    m_yMin = min;
    m_yMax = max;
    markChanged();
}

void CCoordinateCalculator::setSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    markChanged();
}

void CCoordinateCalculator::setOffset(int x, int y)
{
    if (x == m_xOffset && y == m_yOffset)
        return;
    m_xOffset = x;
    m_yOffset = y;
    markChanged();
}

// ---- CChannelCalculator --------------------------------------------------------

CChannelCalculator::~CChannelCalculator() = default;

double CChannelCalculator::responseDb(double hz) const
{
    // Cascaded gains multiply, so their dB values add. An empty channel reads 0 dB, and a
    // calculator added twice counts twice.
    double sum = 0.0;
    for (const CCoordinateCalculator* member : m_members)
        sum += member->responseDb(hz);
    return sum;
}

double CChannelCalculator::responseAtPoint(int index) const
{
    double sum = 0.0;
    for (const CCoordinateCalculator* member : m_members)
        sum += member->responseAtPoint(index);
    return sum;
}

quint64 CChannelCalculator::revision() const
{
    // A change in any member's revision changes this sum as well, while the other terms stay put.
    quint64 sum = CCoordinateCalculator::revision();
    for (const CCoordinateCalculator* member : m_members)
        sum += member->revision();
    return sum;
}

void CChannelCalculator::addCalculator(CCoordinateCalculator* calculator)
{
    // The member is kept as a pointer and read on every query, so it must outlive its use here.
    m_members.append(calculator);
    markChanged();
}

// ---- CPEQCalculator --------------------------------------------------------------

CPEQCalculator::CPEQCalculator()
{
    // A new band draws flat until its first setBand made while not bypassed.
    std::fill(std::begin(m_table), std::end(m_table), 0.0);
}

double CPEQCalculator::responseDb(double hz) const
{
    if (m_bypass)
        return 0.0;
    // Takes the first table point at or above hz, with no interpolation.
    return m_table[freqToIndex(hz)];
}

double CPEQCalculator::responseAtPoint(int index) const
{
    // Table points are strictly increasing, so point i is its own first
    // point at or above its frequency.
    if (m_bypass)
        return 0.0;
    return m_table[clampIndex(index, RESPONSE_POINTS)];
}

void CPEQCalculator::setBypass(bool bypass)
{
    if (bypass == m_bypass)
        return;
    m_bypass = bypass;
    markChanged();
}

void CPEQCalculator::setBand(double frequency, double gainDb, double q)
{
    // Values are stored even while bypassed, but only setBand rebuilds the table, so after
    // setBypass(false) the older table stays until the next setBand.
    m_frequency = frequency;
    m_gainDb = gainDb;
    m_q = q;
    if (m_bypass)
        return;
    const Inputs inputs{frequency, gainDb, q, m_type};
    // The inputs include the type, so a changed type with the same band still rebuilds.
    if (m_tableValid && inputs == m_tableInputs)
        return;
    computeTable();
    m_tableInputs = inputs;
    m_tableValid = true;
    // Reached only after a rebuild, so repeating the same band reports no change.
    markChanged();
}

void CPEQCalculator::computeTable()
{
    // High-cut ignores gain and Q and draws a fixed-Q low-pass at the band frequency.
    if (m_type == HighCut) {
        const Biquad lowPass = highCutDesign(m_frequency);
        const PhiTable& phi = highCutPhi();
        for (int i = 0; i < RESPONSE_POINTS; ++i)
            m_table[i] = lowPass.magnitudeDb(phi.values[i]);
        return;
    }

    const Biquad peak = peakingDesign(m_frequency, m_gainDb, m_q);
    const PhiTable& phi = peakingPhi();
    for (int i = 0; i < RESPONSE_POINTS; ++i)
        m_table[i] = peak.magnitudeDb(phi.values[i]);

    // Shelves hold the value of the band's own table point on their flat side.
    const int bandIndex = freqToIndex(m_frequency);
    const double held = m_table[bandIndex];
    if (m_type == LowShelf)
        std::fill(m_table, m_table + bandIndex + 1, held);
    else if (m_type == HighShelf)
        std::fill(m_table + bandIndex, m_table + RESPONSE_POINTS, held);
}

// ---- CXoverCalculator ------------------------------------------------------------

CXoverCalculator::CXoverCalculator()
{
    std::fill(std::begin(m_table), std::end(m_table), 0.0);
}

double CXoverCalculator::responseDb(double hz) const
{
    return m_table[freqToIndex(hz)];
}

double CXoverCalculator::responseAtPoint(int index) const
{
    return m_table[clampIndex(index, RESPONSE_POINTS)];
}

void CXoverCalculator::setHighPass(double hz, int code)
{
    // Unchanged input skips both the rebuild and markChanged.
    if (hz == m_highPassHz && code == m_highPassCode)
        return;
    m_highPassHz = hz;
    m_highPassCode = code;
    buildHighPass();
    markChanged();
}

void CXoverCalculator::setLowPass(double hz, int code)
{
    if (hz == m_lowPassHz && code == m_lowPassCode)
        return;
    m_lowPassHz = hz;
    m_lowPassCode = code;
    buildLowPass();
    markChanged();
}

void CXoverCalculator::buildHighPass()
{
    // Each build zeroes and rewrites the whole table, so the table shows only whichever of the two
    // setters rebuilt it last.
    std::fill(std::begin(m_table), std::end(m_table), 0.0);
    const int code = m_highPassCode;
    const int iHalf = freqToIndex(m_highPassHz * 0.5);

    if (isResonant(code)) {
        // Code 22 gives a 3 dB peak at iHalf. Below that point a parabola falls to 2 * peak - 12
        // (here -6 dB) at low and keeps falling past it. Above iHalf the curve eases from the peak
        // down to 0 at mid.
        const double peak = 0.6 * (code - 17);
        const int iQuarter = freqToIndex(m_highPassHz * 0.25);
        // The quarter-corner point is used only if it lies at least 35 points lower; otherwise the
        // fall spans exactly 35 points.
        const int low = (iHalf - iQuarter >= 35) ? iQuarter : iHalf - 35; // never iHalf
        const int iLp = freqToIndex(m_lowPassHz);
        // mid uses the low-pass frequency stored at build time. If mid is not above iHalf, the
        // easing branch is empty and everything from iHalf up reads 0.
        const int mid = (iLp + iHalf) / 2;
        // Entry j gets the value computed for n = j - 35, so the shape's reference point lands at
        // entry iHalf + 35.
        for (int n = -kShapeShift; n < RESPONSE_POINTS - kShapeShift; ++n) {
            double value = 0.0;
            if (n < iHalf) {
                const double t = double(n - iHalf) / double(low - iHalf);
                value = peak - (12.0 - peak) * t * t;
            } else if (n < mid) {
                const double t = double(n - mid) / double(iHalf - mid);
                value = peak * t * t;
            }
            m_table[n + kShapeShift] = value;
        }
        return;
    }

    Shape shape;
    if (!highPassShape(code, shape))
        return; // no filter, or a code the processor does not have: flat
    // Example, code 3 (slope 12, angle 73.0921): at d = -36, x is 0 and the value is -12 dB; each
    // further 36 points down loses another 9 dB; x reaches 180 (flat 0 dB) about 25 points above
    // iHalf.
    const double angle = 180.0 - shape.angle;
    for (int n = -kShapeShift; n < RESPONSE_POINTS - kShapeShift; ++n) {
        const int d = n - iHalf;
        const double x = double(d + 36) * angle / 36.0;
        // sinc(-pi) is 0 at x = 0 and sinc(0) is 1 at x = 180, so the sinc piece meets -slope and
        // 0 where the other pieces begin.
        double value;
        if (x <= 0.0)
            value = double(d) * (shape.slopeDb - 3.0) / 36.0 - 3.0;
        else if (x >= 180.0)
            value = 0.0;
        else
            value = shape.slopeDb * (sinc(x * kShapeTwoPi / kShapeDegrees - kShapePi) - 1.0);
        m_table[n + kShapeShift] = value;
    }
}

void CXoverCalculator::buildLowPass()
{
    std::fill(std::begin(m_table), std::end(m_table), 0.0);
    const int code = m_lowPassCode;
    const int iLh = freqToIndex(m_lowPassHz * 0.5);

    if (isResonant(code)) {
        const int iLp = freqToIndex(m_lowPassHz);
        // With equal points the parabola's t would divide by zero, so the zeroed table is kept.
        if (iLp == iLh)
            return; // corner at the bottom of the axis: nothing to draw
        const double peak = 0.6 * (code - 17);
        // mid here uses the high-pass frequency stored at build time.
        const int iHh = freqToIndex(m_highPassHz * 0.5);
        const int mid = (iHh + iLh) / 2;
        for (int n = -kShapeShift; n < RESPONSE_POINTS - kShapeShift; ++n) {
            double value = 0.0;
            if (n > iLh) {
                // The curve falls from the peak at iLh to 2 * peak - 12 at iLp and keeps falling
                // beyond it.
                const double t = double(n - iLh) / double(iLp - iLh);
                value = peak - (12.0 - peak) * t * t;
            } else if (n > mid) { // so iLh > mid
                const double t = double(n - mid) / double(iLh - mid);
                value = peak * t * t;
            }
            m_table[n + kShapeShift] = value;
        }
        return;
    }

    Shape shape;
    if (!lowPassShape(code, shape))
        return;
    for (int n = -kShapeShift; n < RESPONSE_POINTS - kShapeShift; ++n) {
        const int d = n - iLh;
        // x equals the shape angle at d = 0 and reaches 180 at d = 36, where a 12 dB slope reads
        // -12 dB and then loses 9 dB per further 36 points. Wherever x <= 0, below the half-corner
        // point, the value is 0 dB.
        const double x = shape.angle + double(d) * (180.0 - shape.angle) / 36.0;
        double value;
        if (x <= 0.0)
            value = 0.0;
        else if (x >= 180.0)
            value = -double(d) * (shape.slopeDb - 3.0) / 36.0 - 3.0;
        else
            value = shape.slopeDb * (sinc(x * kShapeTwoPi / kShapeDegrees) - 1.0);
        m_table[n + kShapeShift] = value;
    }
}
