/*
 * Runs the page's send steps in the order they were added. A parameter goes out when takeSend
 * allows it, and a request's action runs when its take returns true.
 */
#include "pagebase/channelpage_sendorder.h"

#include "device/velmora.h"

void SendOrder::add(PageParam& param, Send send)
{
    m_steps.push_back(Step{&param, std::move(send)});
}

void SendOrder::add(PageParam& param, Setter setter, quint8 id)
{
    // device() is looked up at each send, not when the step is added.
    add(param, [setter, id](quint8 value) { (device().*setter)(id, value); });
}

void SendOrder::addRequest(Request take, Action action)
{
    m_steps.push_back(Step{nullptr, {}, std::move(take), std::move(action)});
}

void SendOrder::run()
{
    for (const Step& step : m_steps) {
        if (step.request) {
            if (step.request())
                step.action();
            continue;
        }
        if (step.param->takeSend())
            step.send(step.param->value);
    }
}
