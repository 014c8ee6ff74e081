// Round trip of single exchanges over the real serial stack (CWinSerialPort
// and CProtocol) against the fake processor sending at wire speed.
//
// Prints, for a keep-alive and for one 66-byte program-chunk read, the median
// time from posting the packet to its handler running on the GUI thread, as a
// ratio to the pure wire time of the bytes exchanged (request and reply at
// 3840 bytes a second). On a pseudo-terminal the request arrives at once, so
// the ratio to the reply's wire time alone is printed too.

#include "device/commandset.h"
#include "device/iprotocol.h"
#include "device/packet.h"
#include "device/protocol.h"
#include "device/winserialport.h"
#include "support/fakeprocessor.h"
#include "support/ptypair.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFrameOverhead = 11; // 5 lead bytes, CMD, LEN, SUM, 3 trailer bytes
constexpr int kComNumber = 3;
constexpr int kRounds = 30;

class CompletionWaiter : public IProtocolEvent
{
public:
    void onEvent(Packet* packet) override
    {
        m_error = packet->error;
        freePacketChain(packet);
        m_loop.quit();
    }

    // Runs the event loop until the handler ran; false when it never did.
    bool wait(int timeoutMs)
    {
        QTimer::singleShot(timeoutMs, &m_loop, [this] { m_loop.exit(1); });
        return m_loop.exec() == 0;
    }

    int lastError() const { return m_error; }

private:
    QEventLoop m_loop;
    int m_error = -1;
};

struct Exchange
{
    const char* name;
    quint8 cmd;
    QByteArray payload;
    quint8 replyLength;
    quint32 timeoutMs;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool measure(CProtocol& engine, CompletionWaiter& waiter, const Exchange& exchange)
{
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        auto* packet = new Packet;
        packet->cmd = exchange.cmd;
        packet->address = BROADCAST_ADDRESS;
        packet->length = quint8(exchange.payload.size());
        std::copy(exchange.payload.begin(), exchange.payload.end(), packet->data);
        packet->replyLength = exchange.replyLength;
        packet->timeout = exchange.timeoutMs;
        packet->attempts = 1;

        QElapsedTimer clock;
        clock.start();
        if (!engine.postPacket(packet) || !waiter.wait(2000) || waiter.lastError() != 0) {
            std::fprintf(stderr, "%s: exchange %d failed\n", exchange.name, round);
            return false;
        }
        times.push_back(clock.nsecsElapsed() / 1e6);
    }

    const int requestBytes = kFrameOverhead + int(exchange.payload.size());
    const int replyBytes = kFrameOverhead + exchange.replyLength;
    const double toMs = 1000.0 / FakeProcessor::kBytesPerSecond;
    const double wireMs = (requestBytes + replyBytes) * toMs;
    const double replyWireMs = replyBytes * toMs;
    const double measured = median(times);
    std::printf("%-22s median %7.2f ms  wire %6.2f ms  ratio %.2f  (reply alone %6.2f ms, ratio %.2f)\n",
                exchange.name, measured, wireMs, measured / wireMs, replyWireMs, measured / replyWireMs);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    FakeProcessor fake;
    ComDir comDir;
    if (!fake.isValid() || !comDir.isValid() || !fake.linkAs(comDir, kComNumber)) {
        std::fprintf(stderr, "cannot create the fake processor's line\n");
        return 1;
    }
    fake.setPaced(true);
    fake.start();

    CWinSerialPort port;
    port.setPort(kComNumber);
    CProtocol engine;
    engine.setSerialPort(&port);
    CompletionWaiter waiter;
    engine.addEventHandler(&waiter);
    if (!engine.openPort()) {
        std::fprintf(stderr, "cannot open COM%d\n", kComNumber);
        return 1;
    }

    std::printf("%d exchanges each, fake processor paced at %d bytes/s\n", kRounds,
                FakeProcessor::kBytesPerSecond);
    const Exchange exchanges[] = {
        {"keep-alive", CMD_KEEPALIVE, QByteArray(), 0, 120},
        {"program chunk read", CMD_READ_PROGRAM_CHUNK, QByteArray("\x00\x03", 2), 66, 200},
    };
    bool ok = true;
    for (const Exchange& exchange : exchanges)
        ok = measure(engine, waiter, exchange) && ok;

    engine.shutdown();
    port.close();
    fake.stop();
    return ok ? 0 : 1;
}
