#pragma once

#include "shell/placeholderpage.h"

// Device setup page. For now it only confirms the arrival of the setup block
// to the connect sequence, which waits for that mark.
class FormDeviceSetup : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormDeviceSetup(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }

    void refresh(int code, int, int) override
    {
        if (code == RC_SETUP_BLOCK)
            g_pTop->m_replyMark = 100;
    }
};
