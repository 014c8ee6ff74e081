#pragma once

#include "shell/placeholderpage.h"

// Main volume page.
// For now only its place among the pages and its listener registration.
class FormMainVol : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormMainVol(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
