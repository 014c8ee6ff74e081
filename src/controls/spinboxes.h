#pragma once

// Spin boxes that keep a raw parameter number as their value and show it in
// its physical unit (dB, Hz, ms, s, Q, hexadecimal).

#include <QSpinBox>

class QRegularExpressionValidator;

// Common part of the family: the pattern validator and the fixed number locale.
//
// value() is always the raw number the page stores and sends; only the text
// is converted. Each class validates typed text with its own pattern; the
// framework appends the box's suffix before validating, which is why most
// patterns end in an optional or required unit. Number texts always use a
// point as decimal separator, whatever the desktop's locale.
//
// Pages that send a box's value to the processor must switch keyboard
// tracking off (setKeyboardTracking(false)): the box then emits valueChanged
// only when editing finishes (Enter, focus out) or on an arrow or wheel step,
// so typing "-25" does not send -2 first.
class CValueSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    QValidator::State validate(QString& text, int& pos) const override;

protected:
    CValueSpinBox(QWidget* parent, const QString& pattern);

    // Replaces the pattern typed text is checked against.
    void setPattern(const QString& pattern);
    QRegularExpression pattern() const;

    // Capture group 1 of the pattern in text; null when it matches nowhere.
    QString capturedNumber(const QString& text) const;

    // Shows the current value again, checked against the current pattern.
    // Each class calls it once its conversion is in place (the base
    // constructors cannot reach the overrides) and after a rule change.
    void refreshText();

private:
    QRegularExpressionValidator* m_validator = nullptr;
};

// Gain in half-dB steps; zeroDbRaw is the raw value shown as 0.0.
class CHalfDbSpinBox : public CValueSpinBox
{
    Q_OBJECT

protected:
    CHalfDbSpinBox(QWidget* parent, int zeroDbRaw);

    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;

private:
    const int m_zeroDbRaw;
};

// Output channel gain: raw 80 is 0 dB.
class COutGainSpinBox : public CHalfDbSpinBox
{
    Q_OBJECT

public:
    explicit COutGainSpinBox(QWidget* parent = nullptr);
};

// Music volume: raw 60 is 0 dB.
class COKGainSpinBox : public CHalfDbSpinBox
{
    Q_OBJECT

public:
    explicit COKGainSpinBox(QWidget* parent = nullptr);
};

// Microphone volume: raw 48 is 0 dB.
class CMICGainSpinBox : public CHalfDbSpinBox
{
    Q_OBJECT

public:
    explicit CMICGainSpinBox(QWidget* parent = nullptr);
};

// Subwoofer volume: raw 40 is 0 dB.
class CSUBGainSpinBox : public CHalfDbSpinBox
{
    Q_OBJECT

public:
    explicit CSUBGainSpinBox(QWidget* parent = nullptr);
};

// Input level of a knee of the multi-knee compressor: raw 0..192 is
// -90 dB..+6 dB, raw 180 is 0 dB. No unit group: the page sets no suffix.
class CMULTX : public CValueSpinBox
{
    Q_OBJECT

public:
    explicit CMULTX(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
};

// Output level of a knee, counted downward like the curve's y: raw 0 is
// +6 dB, raw 12 is 0 dB, raw 192 is -90 dB.
class CMULTY : public CValueSpinBox
{
    Q_OBJECT

public:
    explicit CMULTY(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
};

// A byte in two upper-case hexadecimal digits (0A, FF).
class CHEXSpinBox : public CValueSpinBox
{
    Q_OBJECT

public:
    explicit CHEXSpinBox(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
};

// Frequency index into g_freqTableText, shown in Hz without a unit (the page
// may set the suffix). Typed text selects the first frequency not below it.
class CFreqSpinBox : public CValueSpinBox
{
    Q_OBJECT

public:
    explicit CFreqSpinBox(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
};

// Q index 0..39 into g_bandwidthTable, shown with three decimals.
class CEQQSpinBox : public CValueSpinBox
{
    Q_OBJECT

public:
    explicit CEQQSpinBox(QWidget* parent = nullptr);

    // The box has one display only: any code selects it (type 0, maximum 39).
    virtual void setType(int code);
    int type() const { return m_type; }

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;

private:
    qint32 m_type = 0;
};

// Compressor attack index 0..127 into g_attackTimes, shown in ms ("%.2f").
class CCOMP_ATTACKSpinBox : public CValueSpinBox
{
    Q_OBJECT

public:
    explicit CCOMP_ATTACKSpinBox(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
};

// Compressor release index 0..127 into g_releaseTimes, shown in s ("%.3f").
class CCOMP_RELEASESpinBox : public CValueSpinBox
{
    Q_OBJECT

public:
    explicit CCOMP_RELEASESpinBox(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
};
