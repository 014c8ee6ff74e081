#pragma once

#include <QByteArray>
#include <QString>

// Text that the operator types for the processor (program names, output
// preset names, the lock password) travels as fixed-length byte fields in
// the processor's code page, GBK, without a terminator; the processor sends
// names back the same way, zero-filled.
namespace ProcessorText {

// text in GBK, cut to at most size bytes without splitting a character, then
// padded with blanks (0x20) to exactly size bytes. A character that GBK
// cannot hold becomes '?'.
QByteArray encodeField(const QString& text, int size);

// The text of a field from the processor: the bytes up to the first zero
// byte (or all of them), decoded from GBK.
QString decodeField(const char* bytes, int size);
inline QString decodeField(const QByteArray& bytes)
{
    return decodeField(bytes.constData(), int(bytes.size()));
}

} // namespace ProcessorText
