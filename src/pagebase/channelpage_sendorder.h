#pragma once

#include "device/idevice.h"
#include "device/pageparam.h"

#include <functional>
#include <vector>

// The page's parameters in the fixed order in which its tick sends them.
// Each tick sends every parameter whose counter is above zero, once, with
// its current byte. A lock cover over the parameter's controls changes
// nothing here: it stops new edits, while what was edited before the lock
// still goes out.
//
// A step may also be no counter but a request that something else raises
// (a curve widget's flag): on each tick on which take() finds it raised, and
// clears it, the step's action runs, in its place in the order.
class SendOrder
{
public:
    using Send = std::function<void(quint8 value)>;
    using Request = std::function<bool()>;
    using Action = std::function<void()>;
    // A device setter that takes a parameter id and the byte (setMicParam ...).
    using Setter = void (IDEVICE::*)(uchar id, uchar value);

    void add(PageParam& param, Send send);
    // Sends the byte with setter under id.
    void add(PageParam& param, Setter setter, quint8 id);
    void addRequest(Request take, Action action);
    void run();

private:
    struct Step
    {
        PageParam* param;
        Send send;
        Request request = {};
        Action action = {};
    };

    std::vector<Step> m_steps;
};
