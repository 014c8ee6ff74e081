#pragma once

#include "pages/volumepage.h"

// The surround volume page.
class FormSurroundVol : public VolumePage
{
    Q_OBJECT

public:
    explicit FormSurroundVol(QWidget* parent = nullptr);
};
