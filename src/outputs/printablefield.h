#pragma once

#include <QByteArray>
#include <QString>

// A fixed-size text field for the processor's output presets and output
// lock: the text in the processor's 8-bit encoding, byte by byte from the
// start; every byte outside 0x20..0x7F becomes a blank, and blanks fill the
// field. No terminator.
QByteArray printableField(const QString& text, int size);

// The text of such a field as the processor's 8-bit encoding reads it,
// trailing blanks included.
QString fieldText(const char* field, int size);
