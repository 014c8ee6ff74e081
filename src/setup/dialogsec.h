#pragma once

#include "shell/placeholderpage.h"

// Dialog that holds the boot-logo upload, opened by the hidden key sequence.
// For now an empty dialog that is a display listener.
class Dialogsec : public PlaceholderDialog
{
    Q_OBJECT

public:
    explicit Dialogsec(QWidget* parent = nullptr)
        : PlaceholderDialog(parent)
    {
    }
};
