#pragma once

// Response calculators of the equaliser graph.
//
// The frequency axis is the processor's 395-point table (g_freqTable); a
// response is one dB value per table point. CCoordinateCalculator holds the
// axis ranges and the pixel size and maps frequencies and levels to pixels;
// its subclasses add a response: one parametric band (CPEQCalculator), one
// crossover shape (CXoverCalculator) or the sum of several of them
// (CChannelCalculator). Band and crossover calculators compute their table
// once per parameter change, so asking for a response is a lookup.

#include "controls/valuetables.h"

#include <QList>
#include <QtGlobal>

inline constexpr int RESPONSE_POINTS = FREQ_TABLE_SIZE;

class CCoordinateCalculator
{
public:
    CCoordinateCalculator() = default;
    virtual ~CCoordinateCalculator();
    CCoordinateCalculator(const CCoordinateCalculator&) = delete;
    CCoordinateCalculator& operator=(const CCoordinateCalculator&) = delete;

    // Pixel column of a frequency; the axis is linear in table index.
    virtual int freqToX(double hz) const;
    // Pixel row of a level; larger levels give smaller rows.
    virtual int dbToY(double db) const;
    virtual int indexToX(int index) const;
    // Frequency in Hz of a table point; the index is limited to 0..394.
    virtual double indexToFreq(int index) const;
    // The processor's gain encoding: 150 is 0 dB, steps of 0.1 dB.
    virtual double gainIndexToDb(int gainIndex) const;
    // First table point at or above hz; 394 when there is none.
    virtual int freqToIndex(double hz) const;
    virtual double responseDb(double hz) const;
    // The response at table point index, which is responseDb of that
    // point's frequency; the curves sample the axis through it.
    virtual double responseAtPoint(int index) const;

    // Ignored unless min < max and, for x, the ends fall on different table
    // points (the x mapping divides by their distance).
    virtual void setXRange(double min, double max);
    virtual void setYRange(double min, double max);
    virtual void setSize(int width, int height);
    virtual void setOffset(int x, int y);

    double xMin() const { return m_xMin; }
    double xMax() const { return m_xMax; }
    double yMin() const { return m_yMin; }
    double yMax() const { return m_yMax; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int xOffset() const { return m_xOffset; }
    int yOffset() const { return m_yOffset; }

    // Grows whenever the response or the mapping may have changed, so that a
    // drawing made from this calculator can tell whether it is stale.
    virtual quint64 revision() const { return m_revision; }

protected:
    void markChanged() { ++m_revision; }

private:
    // Table points of the x range ends, looked up once per range.
    void updateXRangeIndexes() const;
    mutable bool m_xIndexesValid = false;
    mutable int m_xMinIndex = 0;
    mutable int m_xMaxIndex = 0;

    double m_xMin = 10.0;
    double m_xMax = 20200.0;
    double m_yMin = -18.0;
    double m_yMax = 18.0;
    int m_width = 394;
    int m_height = 160;
    int m_xOffset = 0;
    int m_yOffset = 0;
    quint64 m_revision = 0;
};

// Sum of member responses; the members are not owned.
class CChannelCalculator : public CCoordinateCalculator
{
public:
    ~CChannelCalculator() override;

    double responseDb(double hz) const override;
    double responseAtPoint(int index) const override;
    quint64 revision() const override;

    virtual void addCalculator(CCoordinateCalculator* calculator);

    const QList<CCoordinateCalculator*>& members() const { return m_members; }

private:
    QList<CCoordinateCalculator*> m_members;
};

// One parametric band. Set the type and bypass, then call setBand.
class CPEQCalculator : public CCoordinateCalculator
{
public:
    enum Type { Peaking = 0, LowShelf = 1, HighShelf = 2, HighCut = 3 };

    CPEQCalculator();

    double responseDb(double hz) const override;
    double responseAtPoint(int index) const override;

    // Stores the band and, unless bypassed, recomputes the response table.
    void setBand(double frequency, double gainDb, double q);

    void setType(int type) { m_type = type; }
    void setBypass(bool bypass);
    int type() const { return m_type; }
    bool isBypassed() const { return m_bypass; }
    double frequency() const { return m_frequency; }
    double gainDb() const { return m_gainDb; }
    double q() const { return m_q; }

private:
    void computeTable();

    double m_frequency = 0.0;
    double m_gainDb = 0.0;
    double m_q = 0.0;
    int m_type = Peaking;
    bool m_bypass = false;
    double m_table[RESPONSE_POINTS];

    // What the table was last computed from; a repeated setBand with the
    // same band skips the computation (the graph re-sends every band on
    // each refresh).
    struct Inputs
    {
        double frequency;
        double gainDb;
        double q;
        int type;
        bool operator==(const Inputs& o) const
        {
            return frequency == o.frequency && gainDb == o.gainDb && q == o.q && type == o.type;
        }
    };
    Inputs m_tableInputs{};
    bool m_tableValid = false;
};

// One crossover shape: the table holds the high-pass or the low-pass shape,
// whichever setter ran last with a change.
class CXoverCalculator : public CCoordinateCalculator
{
public:
    // Codes that mean "no filter".
    static constexpr int kHighPassOff = 0;
    static constexpr int kLowPassOff = 11;

    CXoverCalculator();

    double responseDb(double hz) const override;
    double responseAtPoint(int index) const override;

    virtual void setHighPass(double hz, int code);
    virtual void setLowPass(double hz, int code);

    double highPassFrequency() const { return m_highPassHz; }
    int highPassCode() const { return m_highPassCode; }
    double lowPassFrequency() const { return m_lowPassHz; }
    int lowPassCode() const { return m_lowPassCode; }
    double tableValue(int index) const { return m_table[clampIndex(index, RESPONSE_POINTS)]; }

private:
    void buildHighPass();
    void buildLowPass();

    // No real code matches it, so the first setter always builds.
    static constexpr int kNoCode = -1000;

    double m_highPassHz = 10.1;
    int m_highPassCode = kNoCode;
    double m_lowPassHz = 20200.0;
    int m_lowPassCode = kNoCode;
    double m_table[RESPONSE_POINTS];
};
