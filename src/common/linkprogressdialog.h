#pragma once

#include "common/progresswindow.h"

// The former name of ProgressWindow, for the users that still spell it so.
class LinkProgressDialog : public ProgressWindow
{
public:
    using ProgressWindow::ProgressWindow;
};
