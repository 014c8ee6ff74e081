// Drives the reply parser with arbitrary bytes. The first byte is the
// request's command, the second its reply length; the rest is the line.
// Aborts when an invariant of the parser breaks.

#include "device/packet.h"
#include "device/protocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::uint8_t kUntouched = 0xA5;

void require(bool condition, const char* what, std::size_t at)
{
    if (!condition) {
        std::fprintf(stderr, "reply parser invariant broken at input byte %zu: %s\n", at, what);
        std::abort();
    }
}

bool isKnownState(std::int32_t state)
{
    return state == CProtocol::StateIdle
        || (state >= CProtocol::StateLead2 && state <= CProtocol::StateComplete);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;

    Packet packet;
    packet.cmd = data[0];
    packet.replyLength = data[1];
    for (std::uint8_t& byte : packet.reply)
        byte = kUntouched;
    // The parser stores at most replyLength bytes, and at least one when a
    // non-empty frame meets replyLength 0.
    const int storable = packet.replyLength > 0 ? packet.replyLength : 1;

    for (std::size_t at = 2; at < size; ++at) {
        const std::int32_t before = packet.state;
        const std::uint8_t byte = data[at];
        CProtocol::parseByte(packet, byte);

        require(isKnownState(packet.state), "state out of range", at);
        require(packet.index <= storable, "index past the stored bytes", at);
        if (packet.state == CProtocol::StateData)
            require(packet.index < storable, "data state past replyLength", at);
        if (packet.state >= CProtocol::StateLength)
            require(packet.replyCmd == packet.cmd, "frame of another command accepted", at);
        if (packet.state == CProtocol::StateComplete)
            require(before == CProtocol::StateTrail3 && byte == 0x33, "completed without the trailer", at);
        if (before == CProtocol::StateComplete)
            require(packet.state == CProtocol::StateIdle, "no restart after a complete frame", at);
    }

    for (int i = storable; i < Packet::kReplySize; ++i)
        require(packet.reply[i] == kUntouched, "reply written out of bounds", std::size_t(i));
    return 0;
}
