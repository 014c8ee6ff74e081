#pragma once

#include "shell/placeholderpage.h"

// Microphone effect page.
// For now only its place among the pages and its listener registration.
class FormMikeEffect : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormMikeEffect(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
