#pragma once

// Text helpers shared by the value spin boxes.
//
// The boxes' patterns were written for a leftmost-longest regular-expression
// engine: in "50ms" against "(\d{0,2})(\s*)(0ms)?" the unit group takes the
// "0" and the number is 5, and "2.5" against "((\d)|(\d\.)|(\d\.\d))" is the
// whole "2.5". PCRE stops at the first alternative that works, so
// matchValueText() tries a match of the whole text first and searches only
// when the whole text does not match.
//
// Numbers are always written and read with a point as decimal separator,
// whatever the desktop's locale, so that the texts never depend on the
// machine the program runs on.

#include <QLocale>
#include <QRegularExpression>
#include <QString>

class QRegularExpressionValidator;
class QSpinBox;

namespace SpinBoxText {

// The captures of the first match of re in text (see above); hasMatch()
// is false when re matches nowhere.
QRegularExpressionMatch matchValueText(const QRegularExpression& re, const QString& text);

// Capture group 1 of matchValueText(); null when nothing matches.
QString firstCapture(const QRegularExpression& re, const QString& text);

// A validator for pattern, owned by box. Case-sensitive, like every
// pattern of the family.
QRegularExpressionValidator* makeValidator(const QString& pattern, QSpinBox* box);

// The fixed locale the boxes write numbers with (C: point, no grouping).
// Also installed on each box so that QSpinBox::fixup() agrees with it.
inline QLocale numberLocale()
{
    return QLocale::c();
}
void useNumberLocale(QSpinBox* box);

// x in fixed notation with `decimals` decimals, point as separator.
QString fixed(double x, int decimals);

// Plain number conversion: a point as separator, 0 for a text that is no number.
double toNumber(const QString& text);

// Truncation toward zero of a computed raw value, kept inside int.
int truncToInt(double x);

} // namespace SpinBoxText
