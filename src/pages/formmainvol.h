#pragma once

#include "pages/volumepage.h"

// The main volume page: music input and the main left and right outputs.
class FormMainVol : public VolumePage
{
    Q_OBJECT

public:
    explicit FormMainVol(QWidget* parent = nullptr);
};
