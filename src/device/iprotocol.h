#pragma once

struct Packet;
class ISerialPort;

// Receives every finished packet of a protocol engine: the reply is in it, or
// its error mark is 1. The handler owns the packet from then on and frees it.
// Engines call handlers on the thread that created the engine (the GUI thread).
class IProtocolEvent
{
public:
    virtual void onEvent(Packet* packet) = 0;

protected:
    ~IProtocolEvent() = default;
};

// Packets that may wait in an engine's queue; a further post is refused.
constexpr int PACKET_QUEUE_LIMIT = 12;

// A protocol engine: sends posted packets over its serial port one at a time
// and hands each one back to the registered handlers.
class IPROTOCOL
{
public:
    virtual void setSerialPort(ISerialPort* port) = 0;
    virtual ISerialPort* getSerialPort() = 0;
    virtual void addEventHandler(IProtocolEvent* handler) = 0;
    virtual void removeEventHandler(IProtocolEvent* handler) = 0;
    // Takes ownership of packet. False when the queue is full: the packet has
    // then been freed already and no handler will see it.
    virtual bool postPacket(Packet* packet) = 0;
    // The packets waiting to be sent.
    virtual int queueCount() = 0;

    // Virtual so that an owner holding only the interface can delete its
    // engine, which stops the worker first.
    virtual ~IPROTOCOL() = default;
};
