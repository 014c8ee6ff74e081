#pragma once

#include "shell/placeholderpage.h"

// System setup page (remote-control code table, serial command table). For now
// it only confirms the arrival of either table to the connect sequence, which
// waits for that mark.
class FormSystemSetup : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FormSystemSetup(QWidget* parent = nullptr)
        : PlaceholderPage(parent)
    {
    }

    void refresh(int code, int, int) override
    {
        if (code == RC_IR_TABLE || code == RC_RS232_TABLE)
            g_pTop->m_replyMark = 100;
    }
};
