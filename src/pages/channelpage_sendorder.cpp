/*
 * Runs a page's steps in the order they were added. A plain step sends its parameter's current
 * value; a request step runs its action only when its request returns true.
 */
#include "pages/channelpage_sendorder.h"

#include "pages/channelpage_lockcover.h"

void SendOrder::add(PageParam& param, Send send, const LockCover* cover)
{
    m_steps.push_back(Step{&param, std::move(send), cover});
}

void SendOrder::addRequest(Request take, Action action)
{
    m_steps.push_back(Step{nullptr, {}, nullptr, std::move(take), std::move(action)});
}

void SendOrder::run()
{
    for (const Step& step : m_steps) {
        if (step.request) {
            if (step.request())
                step.action();
            continue;
        }
        if (!step.param->takeSend())
            continue;
        // The cover is checked only after takeSend(), so takeSend() is still called for a covered
        // parameter even though nothing is sent.
        if (step.cover && step.cover->isShown())
            continue;
        step.send(step.param->value);
    }
}
