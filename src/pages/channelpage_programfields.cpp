/*
 * Copies program bytes into the registered page parameters, one field at a time in the order they
 * were added, bounding each byte by its field's rule.
 */
#include "pages/channelpage_programfields.h"

#include "device/programimage.h"

void ProgramFields::add(PageParam& param, int offset, quint8 limit)
{
    m_fields.push_back(Field{&param, offset, limit});
}

void ProgramFields::addZeroAbove(PageParam& param, int offset, quint8 bound)
{
    m_fields.push_back(Field{&param, offset, bound, true});
}

void ProgramFields::load(const ProgramImage& image) const
{
    for (const Field& field : m_fields) {
        const quint8 byte = image.byte(field.offset);
        // Example with limit 5: a byte of 7 loads as 0 under addZeroAbove and as 5 under add; the
        // default limit 0xff keeps every byte.
        if (field.zeroAbove)
            field.param->value = byte > field.limit ? 0 : byte;
        else
            field.param->value = qMin(byte, field.limit);
    }
}
