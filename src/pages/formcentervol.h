#pragma once

#include "shell/placeholderpage.h"

// Centre volume page.
// For now only its place among the pages and its listener registration.
class FormCenterVol : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormCenterVol(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
