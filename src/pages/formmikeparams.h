#pragma once

#include "shell/placeholderpage.h"

// Microphone parameter page (noise gate, enhance, optimise).
// For now only its place among the pages and its listener registration.
class FormMikeParams : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormMikeParams(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
