#pragma once

// A numbered serial port that moves single bytes. Framing, checksums and
// timing belong to the protocol engine; the port only opens, closes, writes
// one byte and reads one byte without ever blocking, and can wait a bounded
// time for input.
class ISerialPort
{
public:
    virtual void setPort(int portNumber) = 0;
    virtual int getPort() = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool writeByte(unsigned char byte) = 0;
    virtual bool readByte(unsigned char* out) = 0;
    virtual bool spareOp(int) = 0;
    virtual bool isOpen() = 0;
    virtual void flushInput() = 0;
    virtual ~ISerialPort() = default;
    // Waits up to timeoutMs, never longer, for a byte to read. True when one
    // is waiting or the line has failed (the next readByte then sees the
    // failure); false when nothing came in time, and at once when the port
    // is closed.
    virtual bool waitReadable(int timeoutMs) = 0;
};
