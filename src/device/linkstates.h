#pragma once

#include "device/idevice.h"

#include <QtGlobal>

// The values of the link's shared state bytes, named once for every reader
// and writer.

// IDEVICE::setBusy: how much of the operator's input a running operation
// holds off.
namespace BusyLevel {
inline constexpr int kIdle = 0;
// A long operation (connect, program transfer, uploads, EQ reset) runs.
inline constexpr int kOperation = 100;
// Above it the main window swallows mouse, wheel and key input.
inline constexpr int kBlocksInputAbove = 2;
// From it on the heartbeat sends no keep-alive.
inline constexpr int kStopsKeepAliveFrom = 5;
} // namespace BusyLevel

// IDEVICE::getReplyPending: the model waits for the reply to a request.
inline constexpr quint8 kReplyAwaited = 100;

// CVELMORA::m_replyMark, set by reply handlers and polled by the connect
// sequence.
namespace ReplyMark {
inline constexpr quint8 kNone = 0;
inline constexpr quint8 kSearchAnswered = 99;
// An awaited block reply (program chunk, setup block, code table) arrived.
inline constexpr quint8 kArrived = 100;
// A mark above it tells the connect sequence that its block arrived.
inline constexpr quint8 kBlockArrivedAbove = 20;
} // namespace ReplyMark

// Raises the busy level for the lifetime of the guard and drops it to idle
// when the guard goes, however the operation ends.
class BusyGuard
{
public:
    explicit BusyGuard(IDEVICE& device, int level = BusyLevel::kOperation)
        : m_device(device)
    {
        m_device.setBusy(level);
    }
    ~BusyGuard() { m_device.setBusy(BusyLevel::kIdle); }

    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    IDEVICE& m_device;
};
