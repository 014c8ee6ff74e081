/*
 * Holds one code table's bytes, sized by its kind, and finds codes that several checked bytes
 * share: repeatedCodes counts each code's uses, then lists every code used at least twice with
 * namesOf.
 */
#include "device/codetablerecord.h"

#include <algorithm>
#include <array>

CodeTableRecord::CodeTableRecord(const CodeTableKind& kind, QByteArray defaults)
    : m_kind(kind)
    , m_bytes(std::move(defaults))
{
    Q_ASSERT(m_bytes.size() == m_kind.size);
}

void CodeTableRecord::overwrite(const QByteArray& bytes)
{
    // Copies only as many bytes as both hold, so a short input keeps the tail and a long one is
    // cut.
    const int n = std::min(bytes.size(), m_bytes.size());
    std::copy_n(bytes.constData(), n, m_bytes.data());
}

void CodeTableRecord::applyForcedByte()
{
    if (m_kind.forcedByte >= 0)
        m_bytes[m_kind.forcedByte] = char(m_kind.forcedValue);
}

QString CodeTableRecord::repeatedCodes(bool chinese) const
{
    // One counter per byte value; the quint8 cast keeps indices within 0..255.
    std::array<int, 256> uses{};
    for (const CodeName& name : m_kind.names)
        ++uses[quint8(m_bytes.at(name.byte))];

    QString lines;
    for (int code = 0; code < int(uses.size()); ++code) {
        if (uses[code] < 2)
            continue;
        // Code 10 prints as "0A".
        lines += QLatin1String("\n\r") + QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper()
            + QLatin1Char(':') + namesOf(quint8(code), chinese);
    }
    return lines;
}

QString CodeTableRecord::namesOf(quint8 code, bool chinese) const
{
    QString names;
    for (const CodeName& name : m_kind.names) {
        if (quint8(m_bytes.at(name.byte)) == code)
            names += name.name.in(chinese);
    }
    return names;
}
