#pragma once

#include "controls/widgetgraph.h"
#include "device/velmora.h"

// The response graph as the page host's form creates it: with the parent
// only, on the one device model of the top-level object. Without Q_OBJECT on
// purpose, so that the widget still reports itself as a CWidgetGraph.
class HostedWidgetGraph : public CWidgetGraph
{
public:
    explicit HostedWidgetGraph(QWidget* parent = nullptr)
        : CWidgetGraph(g_pTop->m_device, parent)
    { }
};
