#pragma once

#include <QString>

// A text the application shows in English or in Chinese; the device model's
// language flag chooses. Both are UTF-8 literals.
struct BilingualText
{
    const char* english;
    const char* chinese;

    QString in(bool chinese) const { return QString::fromUtf8(chinese ? this->chinese : english); }
};
