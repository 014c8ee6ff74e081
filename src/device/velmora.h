#pragma once

#include <QtGlobal>

#include <memory>

class CDeviceSearcher;
class CProtocol;
class CRemoteDevice;
class IDEVICE;
class ISerialPort;
class ProgramTransfer;
struct SetupRecords;

// The root of the device link: the live device model, the main protocol
// engine, the main serial port and the device searcher, wired together.
// Start-up creates one before anything else and keeps it in g_pTop.
//
// Beside the model it keeps what several pages share without knowing each
// other: the program transfer, which reads the current program for the
// connect sequence, the setup page and the program page, and the setup
// records, which the setup pages show and the all-data file saves and loads.
//
// m_protocol is the concrete engine so that callers can open and close the
// main port through it (CProtocol::openPort), which waits for an exchange in
// flight; opening m_port directly would not.
class CVELMORA
{
public:
    CVELMORA();
    // Stops both engines before the model they report to goes, then frees
    // everything. The program itself never destroys the object; tests do.
    virtual ~CVELMORA();

    CVELMORA(const CVELMORA&) = delete;
    CVELMORA& operator=(const CVELMORA&) = delete;

    // Set by reply handlers, polled by the connect sequence (ReplyMark in
    // device/linkstates.h).
    quint8 m_replyMark = 0;
    IDEVICE* m_device = nullptr;
    ISerialPort* m_port = nullptr;
    CProtocol* m_protocol = nullptr;
    CDeviceSearcher* m_searcher = nullptr;

    ProgramTransfer& programTransfer() { return *m_programTransfer; }
    SetupRecords& setupRecords() { return *m_setupRecords; }

private:
    CRemoteDevice* m_remote = nullptr;
    std::unique_ptr<ProgramTransfer> m_programTransfer;
    std::unique_ptr<SetupRecords> m_setupRecords;
};

// The one top-level object; set by start-up right after construction.
extern CVELMORA* g_pTop;

// The device model of the top-level object: what pages, dialogs and tool bars
// read and edit.
IDEVICE& device();
