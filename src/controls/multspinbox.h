#pragma once

#include "controls/spinboxes.h"

// A value spin box whose display is chosen at run time by a type code, so
// that one box can edit parameters of different kinds in turn (the effect
// page switches it with the selected tree parameter, whose index is the code).
//
// setType() sets the suffix, the pattern and the maximum of the code's
// display and keeps the value (bounded by the new maximum): set the value
// after the type. Codes without a display of their own keep the previous
// suffix, pattern and maximum and show only the suffix.
//
// As for the whole family: a page that sends the value to the processor must
// switch keyboard tracking off, so that a typed value arrives once, when
// editing finishes.
class CMultSpinBox : public CValueSpinBox
{
    Q_OBJECT

public:
    // Codes the pages select by name; the effect page passes its tree
    // indexes (group * 40 + position) as codes.
    enum TypeCode : int {
        OnOff = 0,
        LevelDb = 1,
        Polarity = 2,
        Percent = 41,
        LowCutList = 43,
        HighCutList = 44,
        TensOfMs = 46,
        FilterCount = 56,
        ReverbType = 80,
        ShortTensOfMs = 81,
        TenthsOfSecond = 82,
        HalfMsWithUnit = 89, // sets its own unit; 90 keeps the page's suffix
        HalfMs = 90,
        LevelDbu = 160,
    };

    // How a code shows its value; codes without a display of their own
    // are None.
    enum class Display {
        None,
        OnOff,
        LevelDb,
        Polarity,
        Percent,
        LowCutList,
        HighCutList,
        TensOfMs,
        FilterCount,
        ReverbType,
        TenthsOfSecond,
        HalfMs,
        LevelDbu,
    };

    explicit CMultSpinBox(QWidget* parent = nullptr);

    virtual void setType(int code);
    int type() const { return m_type; }

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;

private:
    qint32 m_type = 0;
    Display m_display = Display::None;
};
