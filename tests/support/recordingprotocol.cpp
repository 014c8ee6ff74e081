/*
 * Keeps posted packets in a list in order and, through fakeframes, turns them into the request
 * frames a test compares. Later it completes them oldest first toward the one registered handler.
 * A packet leaves the list either when deliverNext hands it to the handler or when clear frees it,
 * and the destructor calls clear for any packet still waiting.
 */
#include "support/recordingprotocol.h"

#include "support/fakeframes.h"

#include <algorithm>

namespace {
constexpr int kStateComplete = 14;
}

RecordingProtocol::~RecordingProtocol()
{
    clear();
}

void RecordingProtocol::removeEventHandler(IProtocolEvent* handler)
{
    // There is a single handler slot: removing a handler that is not the registered one is
    // ignored, and addEventHandler simply overwrites the slot.
    if (m_handler == handler)
        m_handler = nullptr;
}

bool RecordingProtocol::postPacket(Packet* packet)
{
    if (!packet)
        return false;
    // onPost runs before the refusal check, so it also sees packets that are about to be freed.
    if (onPost)
        onPost(*packet);
    if (m_refusing) {
        // A refused packet is freed here, so the caller must not touch it after a false return.
        freePacketChain(packet);
        return false;
    }
    m_packets.append(packet);
    return true;
}

QByteArray RecordingProtocol::requestFrame(const Packet& packet)
{
    const QByteArray payload(reinterpret_cast<const char*>(packet.data), packet.length);
    return fakeframes::encodeRequest(packet.cmd, payload);
}

QByteArray RecordingProtocol::frames() const
{
    QByteArray all;
    for (const Packet* packet : m_packets)
        all += requestFrame(*packet);
    return all;
}

void RecordingProtocol::clear()
{
    for (Packet* packet : m_packets)
        freePacketChain(packet);
    m_packets.clear();
}

bool RecordingProtocol::answerNext(const QByteArray& replyData)
{
    return deliverNext(replyData, true);
}

bool RecordingProtocol::ignoreNext()
{
    return deliverNext(QByteArray(), false);
}

void RecordingProtocol::answerAll()
{
    while (answerNext()) { }
}

// Fills the packet as the engine leaves it: a written frame always ends at
// the complete state, the error mark tells whether a reply came.
bool RecordingProtocol::deliverNext(const QByteArray& replyData, bool answered)
{
    if (m_packets.isEmpty() || !m_handler)
        return false;
    Packet* packet = m_packets.takeFirst();
    // The reply is zeroed first, so an ignored packet or a short reply leaves no stale bytes. A
    // longer reply is cut to replyLength: 10 bytes into a replyLength of 4 copies 4.
    std::fill(std::begin(packet->reply), std::end(packet->reply), 0);
    if (answered) {
        const int n = std::min(int(replyData.size()), int(packet->replyLength));
        std::copy_n(reinterpret_cast<const quint8*>(replyData.constData()), n, packet->reply);
        packet->replyCmd = packet->cmd;
    }
    packet->error = answered ? 0 : 1;
    packet->state = kStateComplete;
    // The packet was removed from the list before the handler runs, so clear will not free it
    // again.
    m_handler->onEvent(packet);
    return true;
}
