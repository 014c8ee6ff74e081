#pragma once

#include "shell/placeholderpage.h"

// Parameter lock page.
// For now only its place among the pages and its listener registration.
class FormSystemLockA : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormSystemLockA(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
