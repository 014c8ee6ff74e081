#pragma once

#include "shell/placeholderpage.h"

// Auxiliary-parameter dialog (F12). For now it only asks the processor for the
// auxiliary block when it is opened online; its controls come later.
class AuxDialog : public PlaceholderDialog
{
    Q_OBJECT

public:
    explicit AuxDialog(QWidget* parent = nullptr)
        : PlaceholderDialog(parent)
    {
        setWindowTitle(QStringLiteral("Aux"));
        if (device().getOnline() > 0)
            device().requestAuxBlock();
    }
};
