#pragma once

#include "device/iprotocol.h"
#include "device/packet.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>

// The protocol engine of one serial port. A persistent worker thread takes the
// posted packets one at a time, writes each request frame, collects the reply
// and queues the finished packet to the thread that created the engine (the
// GUI thread), where the reply handlers are called in registration order. So
// handlers, and everything they touch, stay on the GUI thread.
//
// While the worker runs an attempt it holds m_mutex. Other threads reach the
// port only through openPort(), closePort() and setPortNumber(), which take
// the same lock, so the port never changes under a frame in flight; the
// port's state is published in atomics for readers that must not wait.
class CProtocol : public QThread, public IPROTOCOL
{
public:
    // Reply-parser states (see parseByte); 1 and 2 are not used.
    enum ParserState : std::int32_t {
        StateIdle = 0,
        StateLead2 = 3,
        StateLead3 = 4,
        StateLead4 = 5,
        StateLead5 = 6,
        StateCommand = 7,
        StateLength = 8,
        StateData = 9,
        StateChecksum = 10,
        StateTrail1 = 11,
        StateTrail2 = 12,
        StateTrail3 = 13,
        StateComplete = 14,
    };

    explicit CProtocol(QObject* parent = nullptr);
    // Stops and joins the worker (see shutdown).
    ~CProtocol() override;

    void setSerialPort(ISerialPort* port) override;
    ISerialPort* getSerialPort() override;
    void addEventHandler(IProtocolEvent* handler) override;
    void removeEventHandler(IProtocolEvent* handler) override;
    bool postPacket(Packet* packet) override;

    // Packets waiting to be sent (not counting the one in flight).
    int queueCount() override;
    // Frees the packets still waiting to be sent; the one in flight goes on.
    // They reach no handler. For an operator who is leaving.
    void discardQueued();
    // Nothing queued, nothing in flight and nothing waiting to be handed to
    // the handlers: every posted packet has been dealt with.
    bool isIdle();

    // Port operations for threads other than the worker; each waits until no
    // attempt is in flight.
    bool openPort();
    void closePort();
    void setPortNumber(int portNumber);
    // The port's state as last seen by the engine or by the calls above;
    // never waits for an exchange.
    bool isPortOpen() const;
    int portNumber() const;

    // Stops the worker (an exchange in flight is cut short and ends with
    // error 1), joins it and frees every packet still queued or finished but
    // not yet handed over. Later posts are refused. Safe to call twice.
    void shutdown();

    // Feeds one received byte to the reply parser of packet. Only a frame
    // whose command byte equals packet.cmd, and whose LEN equals
    // packet.replyLength when that is not 0, can complete it; any other
    // frame is skipped like noise.
    static void parseByte(Packet& packet, std::uint8_t byte);

protected:
    void run() override;

private:
    Packet* takeNextPacket();
    // Publishes the port's state; called with m_mutex held after anything
    // that may open, close or renumber it.
    void notePortState();
    void processPacket(Packet* packet);
    bool sendFrame(Packet* packet);
    bool writeFrameBytes(Packet* packet);
    void receiveReply(Packet* packet);
    void readAfterSleep(Packet* packet);
    void pollForReply(Packet* packet);
    bool pollRound(Packet* packet, const QDeadlineTimer& roundEnd);
    int readAvailable(Packet* packet, int maxAttempts);
    void readAttempts(Packet* packet, int attempts);
    void reopenPort(int pauseMs);
    bool pause(qint64 ms);
    bool pauseUntil(const QDeadlineTimer& deadline);
    void handOver(Packet* packet);
    void deliverFinished();

    QMutex m_mutex; // the port, for one whole attempt
    QList<Packet*> m_queue; // waiting, oldest first
    ISerialPort* m_port = nullptr;
    QList<IProtocolEvent*> m_handlers; // registration order

    QMutex m_queueMutex; // m_queue, m_finished, m_handlers, m_stopping
    QWaitCondition m_workAvailable;
    QWaitCondition m_stopRequested;
    std::atomic<bool> m_stopping{false};
    QList<Packet*> m_finished; // done, not yet handed to the handlers
    bool m_inFlight = false; // the worker holds a packet

    // Read without m_mutex, so the GUI thread never waits on an exchange.
    std::atomic<bool> m_portOpen{false};
    std::atomic<int> m_portNumber{0};
};
