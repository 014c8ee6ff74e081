#pragma once

#include "controls/widgetgraph.h"
#include "device/velmora.h"
#include "pagebase/channelpage_listener.h"

// The response graph as the page host's form creates it: with the parent
// only, on the one device model of the top-level object, and listening to
// it like the pages: broadcasts and ticks reach the graph as its
// notifyRefresh and notifyTimeOut. Without Q_OBJECT on purpose, so that the
// widget still reports itself as a CWidgetGraph.
class HostedWidgetGraph : public CWidgetGraph, public PageListener
{
public:
    explicit HostedWidgetGraph(QWidget* parent = nullptr)
        : HostedWidgetGraph(g_pTop->m_device, parent)
    { }

    // On device, which must outlive the graph.
    explicit HostedWidgetGraph(IDEVICE* device, QWidget* parent = nullptr)
        : CWidgetGraph(device, parent)
        , PageListener(*device, kLanguageMemoStart)
    {
        attach();
        selectStartChannel();
    }

    ~HostedWidgetGraph() override { detach(); }

protected:
    void forwardRefresh(int code, int a, int b) override { emit notifyRefresh(code, a, b); }
    void tick() override { emit notifyTimeOut(); }

private:
    // The graph shows no texts that follow the language flag.
    static constexpr quint8 kLanguageMemoStart = 237;
};
