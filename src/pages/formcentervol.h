#pragma once

#include "pages/volumepage.h"

// The centre volume page; it hides itself.
class FormCenterVol : public VolumePage
{
    Q_OBJECT

public:
    explicit FormCenterVol(QWidget* parent = nullptr);
};
