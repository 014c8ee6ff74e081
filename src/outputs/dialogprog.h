#pragma once

#include "shell/placeholderpage.h"

// Program-manager dialog, opened from the older button bar.
// For now an empty dialog that is a display listener.
class CDialogProg : public PlaceholderDialog
{
    Q_OBJECT

public:
    explicit CDialogProg(QWidget* parent = nullptr)
        : PlaceholderDialog(parent)
    {
    }
};
