#include "pages/channelpage_programfields.h"

#include "programs/programimage.h"

void ProgramFields::add(PageParam& param, int offset, quint8 limit)
{
    m_fields.push_back(Field{&param, offset, limit});
}

void ProgramFields::load(const ProgramImage& image) const
{
    for (const Field& field : m_fields)
        field.param->value = qMin(image.byte(field.offset), field.limit);
}
