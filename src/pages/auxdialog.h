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
        requestBlockWhenOnline();
    }

    // Asks the processor for the auxiliary block; the host calls it again
    // each time it reopens the dialog.
    void requestBlockWhenOnline()
    {
        if (device().getOnline() > 0)
            device().requestAuxBlock();
    }
};
