// Reading the current program (eight 64-byte chunks) through the live device
// model, the real engine and serial port, from the fake processor sending at
// wire speed.
//
// Prints the median time from requestProgram() to the eighth chunk's refresh
// broadcast on the GUI thread, as a ratio to the wire time of all the bytes
// exchanged (eight requests and eight replies at 3840 bytes a second). The
// target is a ratio of at most 1.3. On a pseudo-terminal the requests arrive
// at once, so the ratio to the replies' wire time alone is printed too.

#include "device/idevice.h"
#include "device/protocol.h"
#include "device/remotedevice.h"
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

constexpr int kComNumber = 2;
constexpr int kRounds = 15;
constexpr int kChunks = 8;
constexpr int kFrameOverhead = 11; // 5 lead bytes, CMD, LEN, SUM, 3 trailer bytes
constexpr int kRequestBytes = kFrameOverhead + 2;
constexpr int kReplyBytes = kFrameOverhead + 66;
constexpr int kTimeoutMs = 5000;

// Counts the refresh codes it waits for and leaves the event loop at the last.
class ChunkWaiter : public IDISPWIDGET
{
public:
    void refresh(int code, int, int) override
    {
        if (code == m_code && ++m_seen == m_wanted)
            m_loop.quit();
    }
    void timeOut() override { }

    void expect(int code, int count)
    {
        m_code = code;
        m_wanted = count;
        m_seen = 0;
    }

    bool wait()
    {
        if (m_seen >= m_wanted)
            return true;
        QTimer::singleShot(kTimeoutMs, &m_loop, [this] { m_loop.exit(1); });
        return m_loop.exec() == 0;
    }

private:
    QEventLoop m_loop;
    int m_code = -1;
    int m_wanted = 0;
    int m_seen = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    FakeProcessor fake;
    ComDir comDir;
    if (!fake.isValid() || !comDir.isValid() || !fake.linkAs(comDir, kComNumber) || !fake.start()) {
        std::fprintf(stderr, "cannot create the fake processor's line\n");
        return 1;
    }
    fake.setPaced(true);

    CWinSerialPort port;
    port.setPort(kComNumber);
    CRemoteDevice device;
    ChunkWaiter waiter;
    device.addDispWidget(&waiter);
    CProtocol engine;
    engine.setSerialPort(&port);
    engine.addEventHandler(&device);
    device.setProtocol(&engine);
    if (!engine.openPort()) {
        std::fprintf(stderr, "cannot open COM%d\n", kComNumber);
        return 1;
    }

    waiter.expect(RC_DEVICE_INFO, 1);
    device.requestDeviceInfo();
    if (!waiter.wait()) {
        std::fprintf(stderr, "the fake processor did not answer the identity request\n");
        return 1;
    }

    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        waiter.expect(RC_PROGRAM_CHUNK_READ, kChunks);
        QElapsedTimer clock;
        clock.start();
        device.requestProgram(0, 0);
        if (!waiter.wait()) {
            std::fprintf(stderr, "round %d: not all chunks arrived\n", round);
            return 1;
        }
        times.push_back(clock.nsecsElapsed() / 1e6);
    }

    const double toMs = 1000.0 / FakeProcessor::kBytesPerSecond;
    const double wireMs = kChunks * (kRequestBytes + kReplyBytes) * toMs;
    const double replyWireMs = kChunks * kReplyBytes * toMs;
    const double measured = median(times);
    std::printf("program read (%d chunks), %d rounds, fake processor paced at %d bytes/s\n", kChunks, kRounds,
                FakeProcessor::kBytesPerSecond);
    std::printf("median %7.2f ms  wire %6.2f ms  ratio %.2f  (replies alone %6.2f ms, ratio %.2f)\n",
                measured, wireMs, measured / wireMs, replyWireMs, measured / replyWireMs);

    engine.shutdown();
    engine.closePort();
    device.removeDispWidget(&waiter);
    fake.stop();
    return 0;
}
