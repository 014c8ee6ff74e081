#pragma once

#include "shell/placeholderpage.h"

// Input gain control.
// For now only its place among the pages and its listener registration. It
// lies over parts of other pages, so it hides itself when made and lets the
// mouse through to what lies below should anything show it.
class CWidgetInGain : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit CWidgetInGain(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
};
