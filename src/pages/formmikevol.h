#pragma once

#include "pages/volumepage.h"

// The microphone volume page: microphone input and microphone effect.
class FormMikeVol : public VolumePage
{
    Q_OBJECT

public:
    explicit FormMikeVol(QWidget* parent = nullptr);
};
