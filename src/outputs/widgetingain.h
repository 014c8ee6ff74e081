#pragma once

#include "shell/placeholderpage.h"

// Input gain control.
// For now only its place among the pages and its listener registration.
class CWidgetInGain : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit CWidgetInGain(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
