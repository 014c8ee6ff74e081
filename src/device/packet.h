#pragma once

#include <cstdint>

// One request to the processor and its reply. The requester allocates it with
// new, fills the request fields and posts it; the protocol engine fills the
// reply fields and hands it to the reply handlers, which free it.
//
// Every field starts zeroed so that a requester that forgets one sends a
// well-defined frame.
struct Packet
{
    static constexpr int kDataSize = 256;
    static constexpr int kReplySize = 256;

    // Request, filled by the requester.
    std::uint8_t cmd{};
    std::uint8_t address{}; // kept with the packet; the frame carries 0x01
    std::uint8_t length{}; // payload bytes sent
    std::uint8_t data[kDataSize]{};

    // Running sum while the frame is written or the reply parsed.
    std::uint32_t checksum{};

    // CMD byte of the reply frame as received.
    std::uint8_t replyCmd{};

    std::uint8_t attempts{}; // how often the engine tries to write the frame
    std::uint8_t index{}; // payload / reply data counter
    std::uint8_t replyLength{}; // reply data bytes the parser stores
    std::uint8_t reply[kReplySize]{};

    std::int32_t state{}; // reply-parser state, see CProtocol::parseByte
    std::uint32_t timeout{}; // reply time-out in ms
    std::uint8_t error{}; // 1 when no complete reply arrived

    // Further packets freed together with this one.
    Packet* next{};
};

// Frees a packet together with the packets chained through next.
inline void freePacketChain(Packet* packet)
{
    while (packet) {
        Packet* following = packet->next;
        delete packet;
        packet = following;
    }
}
