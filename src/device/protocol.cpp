#include "device/protocol.h"

#include "device/commandset.h"
#include "device/iserialport.h"

#include <QDeadlineTimer>
#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint8_t kRequestLead[] = {0x11, 0x22, 0x33, 0x03, 0x01};
constexpr std::uint8_t kRequestTrail[] = {0x44, 0x55, 0x66};

constexpr int kWriteFailurePauseMs = 5;
constexpr int kLineResetPauseMs = 3;
constexpr int kSleepModeReadAttempts = 31;
constexpr int kPollRoundMs = 2;
constexpr int kPollRoundReadAttempts = 101;
constexpr int kPollRoundsReserve = 5;
constexpr int kReplyBytesCleared = 100;

// The search and disconnect replies are read once after sleeping the whole
// time-out; every other command waits for its reply in short rounds.
bool readsAfterSleep(std::uint8_t cmd)
{
    return cmd == CMD_SEARCH || cmd == CMD_DISCONNECT;
}

} // namespace

CProtocol::CProtocol(QObject* parent)
    : QThread(parent)
{ }

CProtocol::~CProtocol()
{
    shutdown();
}

void CProtocol::setSerialPort(ISerialPort* port)
{
    QMutexLocker portLock(&m_mutex);
    m_port = port;
    notePortState();
}

ISerialPort* CProtocol::getSerialPort()
{
    QMutexLocker portLock(&m_mutex);
    return m_port;
}

void CProtocol::addEventHandler(IProtocolEvent* handler)
{
    QMutexLocker lock(&m_queueMutex);
    m_handlers.append(handler);
}

void CProtocol::removeEventHandler(IProtocolEvent* handler)
{
    QMutexLocker lock(&m_queueMutex);
    m_handlers.removeAll(handler);
}

bool CProtocol::postPacket(Packet* packet)
{
    if (!packet)
        return false;
    {
        QMutexLocker lock(&m_queueMutex);
        if (!m_stopping && m_queue.size() < PACKET_QUEUE_LIMIT) {
            m_queue.append(packet);
            m_workAvailable.wakeOne();
            // Under the lock, so that shutdown() cannot slip in between and
            // leave a worker started after it joined.
            start();
            return true;
        }
    }
    freePacketChain(packet);
    return false;
}

int CProtocol::queueCount()
{
    QMutexLocker lock(&m_queueMutex);
    return int(m_queue.size());
}

void CProtocol::discardQueued()
{
    QList<Packet*> waiting;
    {
        QMutexLocker lock(&m_queueMutex);
        waiting.swap(m_queue);
    }
    for (Packet* packet : waiting)
        freePacketChain(packet);
}

bool CProtocol::isIdle()
{
    QMutexLocker lock(&m_queueMutex);
    return m_queue.isEmpty() && !m_inFlight && m_finished.isEmpty();
}

bool CProtocol::openPort()
{
    QMutexLocker portLock(&m_mutex);
    const bool opened = m_port && m_port->open();
    notePortState();
    return opened;
}

void CProtocol::closePort()
{
    QMutexLocker portLock(&m_mutex);
    if (m_port)
        m_port->close();
    notePortState();
}

void CProtocol::setPortNumber(int portNumber)
{
    QMutexLocker portLock(&m_mutex);
    if (m_port)
        m_port->setPort(portNumber);
    notePortState();
}

bool CProtocol::isPortOpen() const
{
    return m_portOpen;
}

int CProtocol::portNumber() const
{
    return m_portNumber;
}

void CProtocol::notePortState()
{
    m_portOpen = m_port && m_port->isOpen();
    m_portNumber = m_port ? m_port->getPort() : 0;
}

void CProtocol::shutdown()
{
    {
        QMutexLocker lock(&m_queueMutex);
        m_stopping = true;
        m_workAvailable.wakeAll();
        m_stopRequested.wakeAll();
    }
    if (QThread::currentThread() != this)
        wait();

    QList<Packet*> undelivered;
    {
        QMutexLocker lock(&m_queueMutex);
        undelivered = m_queue + m_finished;
        m_queue.clear();
        m_finished.clear();
    }
    for (Packet* packet : undelivered)
        freePacketChain(packet);
}

void CProtocol::run()
{
    while (Packet* packet = takeNextPacket()) {
        processPacket(packet);
        handOver(packet);
    }
}

Packet* CProtocol::takeNextPacket()
{
    QMutexLocker lock(&m_queueMutex);
    m_inFlight = false;
    while (m_queue.isEmpty() && !m_stopping)
        m_workAvailable.wait(&m_queueMutex);
    if (m_stopping)
        return nullptr;
    m_inFlight = true;
    return m_queue.takeFirst();
}

void CProtocol::processPacket(Packet* packet)
{
    // Only an answered reply clears this: a frame that never went out must
    // not read as answered.
    packet->error = 1;
    for (int attempt = 0; attempt < packet->attempts && !m_stopping; ++attempt) {
        QMutexLocker portLock(&m_mutex);
        // A port its owner has closed stays closed: the engine does not reopen it.
        if (!m_port || !m_port->isOpen())
            continue;
        const bool sent = sendFrame(packet);
        if (sent)
            receiveReply(packet);
        else
            reopenPort(kWriteFailurePauseMs);
        // A reopen may have failed, or the line gone away.
        notePortState();
        if (sent) {
            packet->state = StateComplete;
            break;
        }
    }
}

bool CProtocol::sendFrame(Packet* packet)
{
    if (!m_port->isOpen())
        return false;
    if (writeFrameBytes(packet))
        return true;
    reopenPort(kWriteFailurePauseMs);
    return false;
}

bool CProtocol::writeFrameBytes(Packet* packet)
{
    packet->checksum = 0;
    for (std::uint8_t byte : kRequestLead) {
        if (!m_port->writeByte(byte))
            return false;
    }

    // The constant 0x01 before CMD counts as 1; the 0x03 does not count.
    packet->checksum = 1;
    packet->state = StateIdle;
    if (!m_port->writeByte(packet->cmd))
        return false;
    packet->checksum += packet->cmd;

    if (!m_port->writeByte(packet->length))
        return false;
    packet->checksum += packet->length;

    for (packet->index = 0; packet->index < packet->length; ++packet->index) {
        const std::uint8_t byte = packet->data[packet->index];
        if (!m_port->writeByte(byte))
            return false;
        packet->checksum += byte;
    }

    packet->checksum &= 0x7F;
    if (!m_port->writeByte(std::uint8_t(packet->checksum)))
        return false;

    for (std::uint8_t byte : kRequestTrail) {
        if (!m_port->writeByte(byte))
            return false;
    }
    return true;
}

void CProtocol::receiveReply(Packet* packet)
{
    std::memset(packet->reply, 0, kReplyBytesCleared);
    if (readsAfterSleep(packet->cmd))
        readAfterSleep(packet);
    else
        pollForReply(packet);

    if (packet->state != StateComplete) {
        packet->error = 1;
        packet->state = StateIdle;
    }
}

void CProtocol::readAfterSleep(Packet* packet)
{
    const bool slept = pause(qint64(packet->timeout));
    packet->state = StateIdle;
    packet->error = 0;
    if (!slept)
        return;
    // Only what arrived during the sleep counts: a late reply is not waited for.
    readAttempts(packet, kSleepModeReadAttempts);
}

// The reply window is a row of 2 ms rounds: floor(2T / 3) - 5 of them for a
// time-out of T ms, and at least one. Each round keeps its fixed end, so the
// window never closes sooner, however many bytes arrive early.
void CProtocol::pollForReply(Packet* packet)
{
    const qint64 rounds = std::max<qint64>(2 * qint64(packet->timeout) / 3 - kPollRoundsReserve, 1);
    packet->state = StateIdle;
    packet->error = 0;
    const QDeadlineTimer windowStart(0, Qt::PreciseTimer);
    for (qint64 round = 1; round <= rounds && packet->state != StateComplete; ++round) {
        if (!pollRound(packet, windowStart + round * kPollRoundMs))
            break;
    }

    // The processor sometimes drops the last trailer byte; the reply counts,
    // and closing and reopening the port resets the line.
    if (packet->state == StateTrail3) {
        packet->state = StateComplete;
        reopenPort(kLineResetPauseMs);
    }
    m_port->flushInput();
}

// Takes each byte as soon as the port reports it, so a reply is acted on when
// its last byte arrives. A round still makes at most 101 read attempts, and
// those it has left are made at its end, as rounds always did: input the port
// did not report is taken no later than before. False when the engine stops.
bool CProtocol::pollRound(Packet* packet, const QDeadlineTimer& roundEnd)
{
    int attemptsLeft = kPollRoundReadAttempts;
    while (attemptsLeft > 0 && !roundEnd.hasExpired()) {
        // Rounded up: the round is waited out on the port, not beside it.
        const int waitMs = int(std::ceil(double(roundEnd.remainingTimeNSecs()) / 1e6));
        if (!m_port->waitReadable(waitMs))
            break;
        attemptsLeft -= readAvailable(packet, attemptsLeft);
        if (packet->state == StateComplete)
            return true;
    }
    // A closed port returns from its wait at once; the round is slept out.
    if (!pauseUntil(roundEnd))
        return false;
    readAttempts(packet, attemptsLeft);
    return true;
}

// Reads until the input runs dry, the reply is complete or maxAttempts reads
// were made; returns the number of reads made.
int CProtocol::readAvailable(Packet* packet, int maxAttempts)
{
    int attempts = 0;
    while (attempts < maxAttempts) {
        ++attempts;
        std::uint8_t byte = 0;
        if (!m_port->readByte(&byte))
            break;
        parseByte(*packet, byte);
        if (packet->state == StateComplete)
            break;
    }
    return attempts;
}

// Makes the given number of read attempts, stopping at a complete reply.
void CProtocol::readAttempts(Packet* packet, int attempts)
{
    for (int attempt = 0; attempt < attempts && packet->state != StateComplete; ++attempt) {
        std::uint8_t byte = 0;
        if (m_port->readByte(&byte))
            parseByte(*packet, byte);
    }
}

void CProtocol::reopenPort(int pauseMs)
{
    m_port->close();
    pause(pauseMs);
    m_port->open();
}

bool CProtocol::pause(qint64 ms)
{
    return pauseUntil(QDeadlineTimer(ms, Qt::PreciseTimer));
}

// Sleeps until deadline; false when shutdown() cut the sleep short.
bool CProtocol::pauseUntil(const QDeadlineTimer& deadline)
{
    QMutexLocker lock(&m_queueMutex);
    while (!m_stopping) {
        if (!m_stopRequested.wait(&m_queueMutex, deadline))
            return true;
    }
    return false;
}

void CProtocol::handOver(Packet* packet)
{
    {
        QMutexLocker lock(&m_queueMutex);
        m_finished.append(packet);
    }
    // `this` lives on the thread that created the engine, so the handlers run
    // there. The call carries no packet: one destroyed with the engine before
    // it ran leaves the packet in m_finished, where shutdown() frees it.
    QMetaObject::invokeMethod(
        this, [this] { deliverFinished(); }, Qt::QueuedConnection);
}

void CProtocol::deliverFinished()
{
    for (;;) {
        Packet* packet = nullptr;
        QList<IProtocolEvent*> handlers;
        {
            QMutexLocker lock(&m_queueMutex);
            if (m_finished.isEmpty())
                return;
            packet = m_finished.takeFirst();
            handlers = m_handlers;
        }
        if (handlers.isEmpty()) {
            freePacketChain(packet);
            continue;
        }
        for (IProtocolEvent* handler : handlers) {
            bool stillRegistered = false;
            {
                QMutexLocker lock(&m_queueMutex);
                stillRegistered = m_handlers.contains(handler);
            }
            if (stillRegistered)
                handler->onEvent(packet);
        }
    }
}

void CProtocol::parseByte(Packet& packet, std::uint8_t byte)
{
    switch (packet.state) {
    case StateIdle:
        if (byte == 0x44) {
            packet.index = 0;
            packet.checksum = 0;
            packet.state = StateLead2;
        }
        break;
    case StateLead2:
        if (byte == 0x55) {
            packet.index = 0;
            packet.checksum = 0;
            packet.state = StateLead3;
        }
        break;
    case StateLead3:
        if (byte == 0x66) {
            packet.index = 0;
            packet.checksum = 0;
            packet.state = StateLead4;
        }
        break;
    case StateLead4:
        if (byte == 0x03)
            packet.state = StateLead5;
        break;
    case StateLead5:
        if (byte == 0x01) {
            packet.checksum += 1;
            packet.state = StateCommand;
        }
        break;
    case StateCommand:
        packet.replyCmd = byte;
        if (byte != packet.cmd) {
            // Some other command's reply: not ours, look for the next frame.
            packet.state = StateIdle;
            break;
        }
        packet.checksum += byte;
        packet.state = StateLength;
        break;
    case StateLength:
        // A data reply must carry exactly the bytes asked for: a short or
        // empty one would leave part of the image unwritten yet announced.
        if (packet.replyLength != 0 && byte != packet.replyLength) {
            packet.state = StateIdle;
            break;
        }
        packet.checksum += byte;
        packet.index = 0;
        packet.state = byte != 0 ? StateData : StateChecksum;
        break;
    case StateData:
        // The requester's replyLength says how many bytes are kept (for a
        // data reply LEN equals it); index stays below 256 since replyLength
        // is a byte.
        packet.checksum += byte;
        packet.reply[packet.index] = byte;
        ++packet.index;
        if (packet.index >= packet.replyLength)
            packet.state = StateChecksum;
        break;
    case StateChecksum:
        packet.checksum &= 0x7F;
        if (byte == packet.checksum)
            packet.state = StateTrail1;
        break;
    case StateTrail1:
        if (byte == 0x11)
            packet.state = StateTrail2;
        break;
    case StateTrail2:
        if (byte == 0x22)
            packet.state = StateTrail3;
        break;
    case StateTrail3:
        if (byte == 0x33)
            packet.state = StateComplete;
        break;
    case StateComplete:
    default:
        packet.state = StateIdle;
        break;
    }
}
