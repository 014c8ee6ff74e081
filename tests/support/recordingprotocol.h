#pragma once

#include "device/iprotocol.h"
#include "device/packet.h"

#include <QByteArray>
#include <QList>

#include <functional>

// A protocol engine for tests that sends nothing: it keeps every packet
// posted to it, in order, so that a test can check the request frames and
// then hand the packets back to the requester as replies (answer / ignore).
// Like the real engine it can refuse a post, and then frees the packet.
class RecordingProtocol : public IPROTOCOL
{
public:
    RecordingProtocol() = default;
    ~RecordingProtocol() override;

    RecordingProtocol(const RecordingProtocol&) = delete;
    RecordingProtocol& operator=(const RecordingProtocol&) = delete;

    void setSerialPort(ISerialPort* port) override { m_port = port; }
    ISerialPort* getSerialPort() override { return m_port; }
    void addEventHandler(IProtocolEvent* handler) override { m_handler = handler; }
    void removeEventHandler(IProtocolEvent* handler) override;
    bool postPacket(Packet* packet) override;
    // Every kept packet counts as waiting.
    int queueCount() override { return int(m_packets.size()); }

    // While set, every post is refused (as by a full queue).
    void setRefusing(bool refusing) { m_refusing = refusing; }
    // Called with each packet as it is posted, refused or not.
    std::function<void(const Packet&)> onPost;

    const QList<Packet*>& packets() const { return m_packets; }
    int postCount() const { return int(m_packets.size()); }
    // The request frames of the kept packets, back to back, as the engine
    // would write them.
    QByteArray frames() const;
    void clear();

    // Hands the oldest kept packet to the handler as the engine would after
    // a complete reply carrying replyData / after no reply at all. False when
    // no packet is kept or no handler is registered.
    bool answerNext(const QByteArray& replyData = QByteArray());
    bool ignoreNext();
    // Answers every kept packet with a reply that carries no data.
    void answerAll();

    // The request frame of one packet: 11 22 33 03 01 CMD LEN data SUM 44 55 66.
    static QByteArray requestFrame(const Packet& packet);

private:
    bool deliverNext(const QByteArray& replyData, bool answered);

    ISerialPort* m_port = nullptr;
    IProtocolEvent* m_handler = nullptr;
    bool m_refusing = false;
    QList<Packet*> m_packets;
};
