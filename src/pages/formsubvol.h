#pragma once

#include "pages/volumepage.h"

// The subwoofer volume page: subwoofer output and the microphone and music
// levels of the subwoofer group.
class FormSubVol : public VolumePage
{
    Q_OBJECT

public:
    explicit FormSubVol(QWidget* parent = nullptr);
};
