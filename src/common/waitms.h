#pragma once

#include <functional>

// Waits at least ms milliseconds while the GUI thread keeps processing its
// events: heartbeat ticks, queued refresh broadcasts, input and painting all
// go on during the wait. A wait of 0 or less returns at once without
// processing anything. Long operations on the GUI thread (connecting, block
// transfers) pace themselves with it.
void waitMs(int ms);

// Waits with the event loop running, in steps of pollMs, until done() holds
// or ms have passed; returns done().
bool waitUntil(int ms, const std::function<bool()>& done, int pollMs = 1);
