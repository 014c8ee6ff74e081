#include "outputs/printablefield.h"

#include <QStringEncoder>

QByteArray printableField(const QString& text, int size)
{
    QStringEncoder encoder("GBK");
    const QByteArray encoded = encoder.encode(text);
    QByteArray field(size, ' ');
    for (int i = 0; i < size && i < encoded.size(); ++i) {
        const auto byte = static_cast<uchar>(encoded.at(i));
        if (byte >= 0x20 && byte <= 0x7f)
            field[i] = char(byte);
    }
    return field;
}

QString fieldText(const char* field, int size)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(QByteArrayView(field, size));
}
