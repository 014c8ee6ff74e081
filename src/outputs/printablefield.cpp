/*
 * Lets ProcessorText size and encode the field, then rewrites out-of-range bytes in place, keeping
 * whatever length the encoder returned.
 */
#include "outputs/printablefield.h"

#include "common/processortext.h"

QByteArray printableField(const QString& text, int size)
{
    QByteArray field = ProcessorText::encodeField(text, size);
    for (char& byte : field) {
        const auto value = static_cast<uchar>(byte);
        if (value < 0x20 || value > 0x7f)
            byte = ' ';
    }
    return field;
}
