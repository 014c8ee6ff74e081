#pragma once

#include <QByteArray>
#include <QString>

// A fixed-size text field for the output presets and the output lock: the
// typed text as a processor field (ProcessorText), with every byte outside
// 0x20..0x7F turned into a blank. No terminator.
QByteArray printableField(const QString& text, int size);
