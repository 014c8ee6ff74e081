#pragma once

#include "shell/placeholderpage.h"

// Cinema volume page of the main channel.
// For now only its place among the pages and its listener registration.
class FormCinemaVol : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormCinemaVol(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }
};
