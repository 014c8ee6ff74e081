/*
 * The value spin boxes share these helpers: pattern matching that prefers a whole-text match,
 * validator creation, and number formatting and parsing in the fixed C locale.
 */
#include "controls/spinboxparsing.h"

#include <QRegularExpressionValidator>
#include <QSpinBox>

#include <cmath>
#include <limits>

namespace SpinBoxText {

QRegularExpressionMatch matchValueText(const QRegularExpression& re, const QString& text)
{
    // anchoredPattern makes only a match of the entire text count. The original pattern options
    // are carried over unchanged.
    const QRegularExpression whole(QRegularExpression::anchoredPattern(re.pattern()), re.patternOptions());
    QRegularExpressionMatch match = whole.match(text);
    if (match.hasMatch())
        return match;
    // The fallback is an ordinary search, which returns the first match found anywhere in the
    // text.
    return re.match(text);
}

QString firstCapture(const QRegularExpression& re, const QString& text)
{
    const QRegularExpressionMatch match = matchValueText(re, text);
    if (!match.hasMatch())
        return QString();
    // An optional group that took part in nothing still counts as found, but empty.
    const QString captured = match.captured(1);
    return captured.isNull() ? QStringLiteral("") : captured;
}

QRegularExpressionValidator* makeValidator(const QString& pattern, QSpinBox* box)
{
    return new QRegularExpressionValidator(QRegularExpression(pattern), box);
}

void useNumberLocale(QSpinBox* box)
{
    box->setLocale(numberLocale());
}

QString fixed(double x, int decimals)
{
    return numberLocale().toString(x, 'f', decimals);
}

double toNumber(const QString& text)
{
    bool ok = false;
    const double x = text.toDouble(&ok);
    // Text that is not a number, such as "abc" or a null string, converts to 0.0.
    return ok ? x : 0.0;
}

int truncToInt(double x)
{
    if (std::isnan(x))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Limits are compared as doubles. 3e9 gives INT_MAX, and −2.7 truncates to −2.
    if (x <= lowest)
        return std::numeric_limits<int>::min();
    if (x >= highest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(x);
}

} // namespace SpinBoxText
