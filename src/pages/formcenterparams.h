#pragma once

#include "shell/placeholderpage.h"

// Centre parameter page.
// For now only its place among the pages and its listener registration.
class FormCenterParams : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormCenterParams(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
