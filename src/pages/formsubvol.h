#pragma once

#include "shell/placeholderpage.h"

// Subwoofer volume page.
// For now only its place among the pages and its listener registration.
class FormSubVol : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormSubVol(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
