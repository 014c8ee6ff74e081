#pragma once

#include <QtGlobal>

// One parameter of a channel page: the byte the processor gets, in its own
// encoding, and how many more ticks still send it.
//
// An edit stores the byte and raises the counter; the page's tick sends the
// byte while the counter is above zero. However many edits arrive between
// two ticks, the byte goes out on at most kMaxRepeats ticks, always with the
// newest value, so a slider drag cannot flood the serial line.
struct PageParam
{
    static constexpr quint8 kMaxRepeats = 6;

    constexpr PageParam(quint8 initial = 0)
        : value(initial)
    { }

    quint8 value = 0;
    quint8 pending = 0;

    void raise()
    {
        if (pending < 0xff)
            ++pending;
    }

    // One tick: true when the value goes out now (the counter is then one lower).
    bool takeSend()
    {
        if (pending == 0)
            return false;
        pending = quint8((pending > kMaxRepeats ? kMaxRepeats : pending) - 1);
        return true;
    }
};
