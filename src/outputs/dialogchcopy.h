#pragma once

#include "shell/placeholderpage.h"

// Channel-copy dialog, opened from the older button bar.
// For now an empty dialog that is a display listener.
class CDialogChCopy : public PlaceholderDialog
{
    Q_OBJECT

public:
    explicit CDialogChCopy(QWidget* parent = nullptr)
        : PlaceholderDialog(parent)
    {
    }
};
