#pragma once

#include "shell/placeholderpage.h"

// Parameter-lock dialog, opened from the older button bar.
// For now an empty dialog that is a display listener.
class CDialogLock : public PlaceholderDialog
{
    Q_OBJECT

public:
    explicit CDialogLock(QWidget* parent = nullptr)
        : PlaceholderDialog(parent)
    {
    }
};
