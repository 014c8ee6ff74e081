#include "common/processortext.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace ProcessorText {

namespace {

constexpr char kCodePage[] = "GBK";
constexpr char kBlank = ' ';

// The number of UTF-16 units of the character that starts at index.
int characterLength(const QString& text, int index)
{
    const bool pair
        = index + 1 < text.size() && text.at(index).isHighSurrogate() && text.at(index + 1).isLowSurrogate();
    return pair ? 2 : 1;
}

} // namespace

QByteArray encodeField(const QString& text, int size)
{
    QByteArray field;
    field.reserve(size);
    QStringEncoder encoder(kCodePage);
    // Character by character, so that a character that no longer fits is
    // left out whole instead of leaving half of its bytes behind.
    for (int i = 0; i < text.size();) {
        const int length = characterLength(text, i);
        const QByteArray encoded = encoder.encode(QStringView(text).mid(i, length));
        if (field.size() + encoded.size() > size)
            break;
        field += encoded;
        i += length;
    }
    return field.leftJustified(size, kBlank, true);
}

QString decodeField(const char* bytes, int size)
{
    const void* zero = std::memchr(bytes, 0, std::size_t(size));
    const int length = zero ? int(static_cast<const char*>(zero) - bytes) : size;
    QStringDecoder decoder(kCodePage);
    return decoder.decode(QByteArrayView(bytes, length));
}

} // namespace ProcessorText
