#include "device/velmora.h"

#include "device/devicesearcher.h"
#include "device/programtransfer.h"
#include "device/protocol.h"
#include "device/remotedevice.h"
#include "device/setuprecords.h"
#include "device/winserialport.h"

CVELMORA* g_pTop = nullptr;

IDEVICE& device()
{
    return *g_pTop->m_device;
}

namespace {
constexpr int kDeviceAddress = 1;
} // namespace

CVELMORA::CVELMORA()
{
    m_remote = new CRemoteDevice;
    m_protocol = new CProtocol;
    m_port = new CWinSerialPort;
    // Scans COM1 to COM100 at once, so the present ports are known before
    // any window is built.
    m_searcher = new CDeviceSearcher;
    m_protocol->setSerialPort(m_port);
    m_remote->setProtocol(m_protocol);
    m_protocol->addEventHandler(m_remote);
    m_device = m_remote;
    m_device->setDeviceAddress(kDeviceAddress);
    m_replyMark = 0;
    m_programTransfer = std::make_unique<ProgramTransfer>(*m_remote);
    m_setupRecords = std::make_unique<SetupRecords>();
}

CVELMORA::~CVELMORA()
{
    // No packet may reach a handler that is gone: the engines stop first and
    // free what they still hold.
    m_protocol->shutdown();
    m_searcher->shutdown();
    m_protocol->removeEventHandler(m_remote);
    m_remote->setProtocol(nullptr);
    // It leaves the model's listener list.
    m_programTransfer.reset();

    delete m_searcher;
    m_protocol->closePort();
    delete m_protocol;
    delete m_port;
    delete m_remote;
    if (g_pTop == this)
        g_pTop = nullptr;
}
