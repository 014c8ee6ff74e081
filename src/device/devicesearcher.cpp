/*
 * Keeps the global list of ports that opened and walks it to find the processor. scanPorts opens
 * every number through the searcher's own engine and rebuilds g_presentPorts; startSearch opens
 * the first listed port and posts a broadcast probe. onEvent gets each packet back, frees it, and
 * then reports success, probes the next listed port, or reports no device once the list runs out.
 * m_searching guards the chain, so scans and outside opens or closes are refused while a probe is
 * out.
 */
#include "device/devicesearcher.h"

#include "device/commandset.h"
#include "device/comportmap.h"
#include "device/idevice.h"
#include "device/linkstates.h"
#include "device/packet.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "device/winserialport.h"

#include <algorithm>

QList<int> g_presentPorts;

int findPresentPort(int n)
{
    // The distance to the first match, so an absent n yields the list size; e.g. list {3, 7} with
    // n 9 gives 2.
    return int(std::find(g_presentPorts.cbegin(), g_presentPorts.cend(), n) - g_presentPorts.cbegin());
}

void addPresentPort(int n)
{
    if (findPresentPort(n) == g_presentPorts.size())
        g_presentPorts.append(n);
}

int nextPresentPort(int n)
{
    const int position = findPresentPort(n);
    // An absent n gives position equal to size, so position + 1 is out of range and the result is
    // 0, as for the last entry.
    return position + 1 < g_presentPorts.size() ? g_presentPorts.at(position + 1) : 0;
}

void removePresentPort(int n)
{
    g_presentPorts.removeAll(n);
}

namespace {

// The probe: search command, no payload, a bare acknowledgement expected.
constexpr CommandSpec kProbe{CMD_SEARCH, 0, 120, 2};

constexpr BilingualText kSearchingOnPort{"Search Device on Port %1......", "查找设备在COM%1"};
constexpr BilingualText kSearchedOnPort{"Searched on Port %1", "发现设备在COM%1."};
constexpr BilingualText kNoDevice{"No Device.", "没有发现设备."};
constexpr int kSearchDone = 1;

} // namespace

CDeviceSearcher::CDeviceSearcher()
    : m_protocol(new CProtocol)
    , m_port(new CWinSerialPort)
{
    m_protocol->addEventHandler(this);
    m_protocol->setSerialPort(m_port);
    // The scan runs while m_searching is still false, so g_presentPorts is filled before any
    // search can start.
    scanPorts();
}

CDeviceSearcher::~CDeviceSearcher()
{
    shutdown();
    closePort();
    delete m_protocol;
    delete m_port;
}

void CDeviceSearcher::shutdown()
{
    m_protocol->shutdown();
    m_searching = false;
}

void CDeviceSearcher::setStatusSink(ICommStatus* sink)
{
    m_statusSink = sink;
}

// A port held by another program, or by the main link, does not open and so
// drops out of the list.
void CDeviceSearcher::scanPorts()
{
    if (m_searching)
        return;
    for (int n = ComPortMap::kFirstPort; n <= ComPortMap::kLastPort; ++n) {
        if (switchToPort(n)) {
            addPresentPort(n);
            // Closed again at once; the scan only tests that the port opens.
            m_protocol->closePort();
        } else {
            removePresentPort(n);
        }
    }
}

bool CDeviceSearcher::startSearch()
{
    if (m_searching)
        return false;
    scanPorts();
    if (g_presentPorts.isEmpty())
        return false;
    m_currentPort = g_presentPorts.first();
    if (!openPort(m_currentPort))
        return false;
    return searchOnPort();
}

bool CDeviceSearcher::searchOnPort()
{
    if (!m_protocol || m_searching || !isPortOpen())
        return false;
    m_searching = true;
    if (!probeCurrentPort()) {
        endSearch();
        return false;
    }
    return true;
}

bool CDeviceSearcher::probeCurrentPort()
{
    showStatus(text(kSearchingOnPort).arg(portNumber()));

    auto* packet = new Packet;
    packet->cmd = kProbe.cmd;
    packet->address = BROADCAST_ADDRESS;
    packet->replyLength = kProbe.replyLength;
    packet->timeout = kProbe.timeoutMs;
    packet->attempts = kProbe.attempts;
    return m_protocol->postPacket(packet);
}

void CDeviceSearcher::onEvent(Packet* packet)
{
    if (!packet)
        return;
    const bool isProbe = packet->cmd == CMD_SEARCH;
    const bool answered = packet->error == 0;
    // Freed before any early return; only the command and error read above are used after this.
    freePacketChain(packet);
    if (!isProbe || !m_searching)
        return;

    // Closed either way: the main link opens the port that answered.
    m_protocol->closePort();

    if (answered) {
        m_searching = false;
        if (g_pTop) {
            if (g_pTop->m_device)
                g_pTop->m_device->notifySearchDone(kSearchDone);
            g_pTop->m_replyMark = ReplyMark::kSearchAnswered;
        }
        showStatus(text(kSearchedOnPort).arg(portNumber()));
        return;
    }

    // Moves on from the port just probed; 0 means it was the last entry.
    m_currentPort = nextPresentPort(m_currentPort);
    if (m_currentPort > 0) {
        // A listed port that no longer opens ends the search without a word.
        if (!switchToPort(m_currentPort) || !probeCurrentPort())
            endSearch();
        return;
    }

    // List exhausted with no answer: the device model is told the search finished, but the reply
    // mark is left as it was.
    m_searching = false;
    if (g_pTop && g_pTop->m_device)
        g_pTop->m_device->notifySearchDone(kSearchDone);
    showStatus(text(kNoDevice));
}

void CDeviceSearcher::endSearch()
{
    m_protocol->closePort();
    m_searching = false;
}

bool CDeviceSearcher::openPort(int portNumber)
{
    return !m_searching && switchToPort(portNumber);
}

void CDeviceSearcher::closePort()
{
    if (!m_searching)
        m_protocol->closePort();
}

bool CDeviceSearcher::switchToPort(int portNumber)
{
    m_protocol->setPortNumber(portNumber);
    return m_protocol->openPort();
}

int CDeviceSearcher::portNumber() const
{
    return m_protocol->portNumber();
}

bool CDeviceSearcher::isPortOpen() const
{
    return m_protocol->isPortOpen();
}

QString CDeviceSearcher::text(const BilingualText& text) const
{
    // Chinese only when the top-level object and its device model both exist and the model says
    // so; English otherwise.
    const bool chineseTexts = g_pTop && g_pTop->m_device && g_pTop->m_device->isChinese();
    return text.in(chineseTexts);
}

void CDeviceSearcher::showStatus(const QString& text)
{
    if (m_statusSink)
        m_statusSink->showStatus(text);
}
