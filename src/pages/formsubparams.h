#pragma once

#include "shell/placeholderpage.h"

// Subwoofer parameter page.
// For now only its place among the pages and its listener registration.
class FormSubParams : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormSubParams(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
