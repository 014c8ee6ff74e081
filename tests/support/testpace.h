#pragma once

#include "common/waitms.h"

// Runs the application's waits at another pace for as long as it lives, and
// puts back the pace it found. Tests use it to run the same sequences in a
// fraction of the real time; nothing on the line changes, only the pauses
// between what is sent, the time-outs and the heartbeat.
class ScopedWaitPace
{
public:
    explicit ScopedWaitPace(const WaitPace& pace)
        : m_previous(waitPace())
    {
        setWaitPace(pace);
    }
    ~ScopedWaitPace() { setWaitPace(m_previous); }
    ScopedWaitPace(const ScopedWaitPace&) = delete;
    ScopedWaitPace& operator=(const ScopedWaitPace&) = delete;

private:
    WaitPace m_previous;
};

// Pauses at a twentieth, time-outs as they are: for sequences the processor
// answers, where a time-out only bounds a wait that ends on the answer.
inline const WaitPace kQuickPauses{0.05, 1.0, 0};

// Pauses at a quarter and a 10 ms heartbeat: for the whole application. Its
// connect waits for each request's own exchange after the pause, so a short
// pause costs the processor's answers no room.
inline const WaitPace kQuickApplication{0.25, 1.0, 10};

// The same pace with its time-outs at 0.4: for waits that nothing answers. A program
// read then still waits longer than the engine takes to give up its eight
// requests, so the line sees what follows in the same order.
inline WaitPace withQuickTimeouts(WaitPace pace)
{
    pace.timeoutScale = 0.4;
    return pace;
}
