#pragma once

#include "shell/placeholderpage.h"

// Output channel page: equaliser and crossover of the current output channel.
// For now only its place among the pages and its listener registration.
class CWidgetOutChannel : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit CWidgetOutChannel(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
