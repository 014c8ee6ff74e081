#pragma once

#include "device/pageparam.h"

#include <vector>

struct ProgramImage;

// Where a page finds its parameters in a program image. Loading copies the
// bytes and counts no edit, so a loaded program is never sent back.
class ProgramFields
{
public:
    // A byte above limit is taken as limit (for lists whose last item stands
    // for every higher value).
    void add(PageParam& param, int offset, quint8 limit = 0xff);
    // A byte above bound is taken as 0 (for values that only a damaged
    // program holds there).
    void addZeroAbove(PageParam& param, int offset, quint8 bound);
    void load(const ProgramImage& image) const;

private:
    struct Field
    {
        PageParam* param;
        int offset;
        quint8 limit;
        bool zeroAbove = false;
    };

    std::vector<Field> m_fields;
};
