#pragma once

#include "shell/placeholderpage.h"

// Surround volume page.
// For now only its place among the pages and its listener registration.
class FormSurroundVol : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormSurroundVol(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
