#pragma once

#include <functional>

// Waits at least ms milliseconds while the GUI thread keeps processing its
// events: heartbeat ticks, queued refresh broadcasts, input and painting all
// go on during the wait. A wait of 0 or less returns at once without
// processing anything. Long operations on the GUI thread (connecting, block
// transfers) pace themselves with it.
void waitMs(int ms);

// Waits with the event loop running, in steps of pollMs, until done() holds
// or ms have passed; returns done(). Events already queued when the time is
// up are handled before it gives up.
bool waitUntil(int ms, const std::function<bool()>& done, int pollMs = 1);

// The pace of the application's own waits and of the heartbeat. Real time
// unless a test sets another: the same sequences then run with every pause
// (waitMs) and every time-out (waitUntil's ms) scaled, and the heartbeat on
// a shorter interval. A positive wait stays at least 1 ms, so it still lets
// the events through.
struct WaitPace
{
    double pauseScale = 1.0;
    double timeoutScale = 1.0;
    int heartbeatMs = 0; // 0: the main window's own interval

    int pause(int ms) const;
    int timeout(int ms) const;
    int heartbeat(int realMs) const;
};

const WaitPace& waitPace();
void setWaitPace(const WaitPace& pace);
