#pragma once

#include "pages/channelpage_param.h"

#include <functional>
#include <vector>

class LockCover;

// The page's parameters in the fixed order in which its tick sends them.
// Each tick sends every parameter whose counter is above zero, once, with
// its current byte. A parameter whose lock cover is shown counts down
// without sending, as edits made offline do.
class SendOrder
{
public:
    using Send = std::function<void(quint8 value)>;

    void add(PageParam& param, Send send, const LockCover* cover = nullptr);
    void run();

private:
    struct Step
    {
        PageParam* param;
        Send send;
        const LockCover* cover;
    };

    std::vector<Step> m_steps;
};
