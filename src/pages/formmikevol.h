#pragma once

#include "shell/placeholderpage.h"

// Microphone volume page.
// For now only its place among the pages and its listener registration.
class FormMikeVol : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormMikeVol(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
