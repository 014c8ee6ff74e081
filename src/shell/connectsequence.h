#pragma once

#include "shell/linktexts.h"

#include <QtGlobal>

#include <memory>

class CVELMORA;
class FormToolButton;
class IDEVICE;
class ProgressWindow;

// One run of the connect button. Offline it finds the processor's port, opens
// the main link, checks the processor's identity and model, reads the setup
// block, the serial command table, the remote-control table and the current
// program, and ends online; online it goes offline. It runs on the GUI thread
// and paces itself with waitMs, so the heartbeat and the replies are handled
// meanwhile. Failures end with a message; the connect button is given back in
// every case. A close of the main window ends the sequence at its next wait.
class ConnectSequence
{
public:
    // How many times the main port is tried again when it will not open.
    static constexpr int kPortOpenRetries = 10;
    static constexpr quint8 kExpectedModel = 10;

    explicit ConnectSequence(FormToolButton& toolBar);
    ~ConnectSequence();

    ConnectSequence(const ConnectSequence&) = delete;
    ConnectSequence& operator=(const ConnectSequence&) = delete;

    void run();

private:
    enum class Outcome { Connected, OnlineAtStart, WrongModel };

    bool search(quint8* mark);
    bool connectTo(int port, Outcome* outcome);
    bool readBlocks();
    bool readBlock(bool ask, void (IDEVICE::*request)());
    void goOffline(int port);
    void finish(Outcome outcome, int port);

    void disconnectFrom(int port);
    void endForClose(int port);
    void pause(int ms);
    void clearLockFlags();
    void waitForExchangeEnd(int boundMs);
    void endWithMessage(const LinkText& title, const LinkText& text);
    void warn(const LinkText& title, const LinkText& text);
    void restoreCursor();
    void giveButtonBack();

    FormToolButton& m_toolBar;
    IDEVICE& m_device;
    CVELMORA& m_top;
    bool m_chinese;
    bool m_cursorSet = false;
    std::unique_ptr<ProgressWindow> m_progress;
};
