#pragma once

#include "shell/placeholderpage.h"

// Surround parameter page.
// For now only its place among the pages and its listener registration.
class FormSurroundParams : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormSurroundParams(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
