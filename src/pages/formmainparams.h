#pragma once

#include "shell/placeholderpage.h"

// Music parameter page (compressor, noise gate, enhance, balance, key).
// For now only its place among the pages and its listener registration.
class FormMainParams : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormMainParams(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
