#pragma once

#include "device/iserialport.h"

#include <atomic>

// The serial port the link talks through: a COM number (see ComPortMap for
// the device it names) opened as a raw 38400 8N1 line without flow control.
//
// A port whose device fails or hangs up (adapter unplugged, far end of a
// pseudo-terminal closed) closes itself the first time a read or write meets
// the failure: readByte() and writeByte() return false, isOpen() turns false,
// and a later open() fails while the device is gone. So a vanished device is
// never taken for an idle line, and the protocol engine's close-and-reopen
// recovery sees the failure.
//
// There is no lock: the protocol worker and the GUI thread both use the port
// (see ISerialPort). The handle is atomic so that close() from one thread and
// a failure close on the other release the descriptor only once.
class CWinSerialPort : public ISerialPort
{
public:
    CWinSerialPort() = default;
    // Leaves an open handle open: the owner lives for the whole run and the
    // operating system releases the device at exit.
    ~CWinSerialPort() override = default;

    CWinSerialPort(const CWinSerialPort&) = delete;
    CWinSerialPort& operator=(const CWinSerialPort&) = delete;

    void setPort(int portNumber) override;
    int getPort() override;
    bool open() override;
    void close() override;
    bool writeByte(unsigned char byte) override;
    bool readByte(unsigned char* out) override;
    bool spareOp(int) override;
    bool isOpen() override;
    void flushInput() override;
    bool waitReadable(int timeoutMs) override;

private:
    void closeAfterFailure(int fd);

    std::atomic<int> m_handle{-1}; // file descriptor, -1 while closed
    std::atomic<int> m_portNumber{0}; // COM number, 0 = no port
};
