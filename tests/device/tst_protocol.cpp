/*
 * Tests CProtocol, which sends each posted packet as a request frame from its own worker thread,
 * feeds the reply bytes to parseByte, and hands the finished packet to its IProtocolEvent handlers
 * on the thread that created it. Most tests script the line with ScriptedSerialPort, which answers
 * through a responder, releases bytes after a number of reads, blocks or fails writes, and logs
 * opens, closes and flushes. The last three run on a CWinSerialPort over a pseudo-terminal to a
 * FakeProcessor. Packets built by makePacket pass to the engine on postPacket.
 */
#include "device/commandset.h"
#include "device/protocol.h"
#include "device/winserialport.h"
#include "support/fakeprocessor.h"
#include "support/ptypair.h"
#include "support/scriptedserialport.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <thread>

namespace {

// The search and disconnect replies are read after sleeping; the rest poll.
constexpr int kSearch = CMD_SEARCH;
// Search and disconnect use the mode that sleeps out the timeout and then reads; the others poll.
constexpr int kDeviceInfo = CMD_DEVICE_INFO;
constexpr int kDisconnect = CMD_DISCONNECT;
constexpr int kKeepAlive = CMD_KEEPALIVE;
constexpr int kRecallProgram = CMD_RECALL_PROGRAM;

// Poll mode reads the port this many times per round, so a 100 ms timeout's 61 rounds make 6161
// reads.
constexpr int kPollReadsPerRound = 101;
// The upper bound for every wait on deliveries, writes or frames.
constexpr int kWaitMs = 5000;

// Each int is cut to one byte, so values up to 0xff build raw frames.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// Sums 1, the command, the data length and every data byte, then keeps the low seven bits. For
// keep-alive, command byte 0x05 and no data, this gives 1 + 5 + 0 = 6, the 0x06 in its frame.
int frameSum(int cmd, const QByteArray& data)
{
    int sum = 1 + cmd + int(data.size());
    for (char byte : data)
        sum += static_cast<unsigned char>(byte);
    return sum & 0x7F;
}

// A well-formed reply frame of the processor.
QByteArray replyFrame(int cmd, const QByteArray& data = {})
{
    // A reply starts with 0x44 0x55 0x66 and ends with 0x11 0x22 0x33, the reverse of a request.
    // It is 11 bytes with no data and 14 bytes with three data bytes.
    return bytes({0x44, 0x55, 0x66, 0x03, 0x01, cmd, int(data.size())}) + data
        + bytes({frameSum(cmd, data), 0x11, 0x22, 0x33});
}

// Built on the heap because postPacket takes the packet over; the queue test shows a refused
// packet is freed by the engine. The address is always 1.
Packet* makePacket(int cmd, int timeoutMs, int attempts, int replyLength = 0, const QByteArray& payload = {})
{
    auto* packet = new Packet;
    packet->cmd = std::uint8_t(cmd);
    packet->address = 1;
    packet->length = std::uint8_t(payload.size());
    std::copy(payload.begin(), payload.end(), packet->data);
    packet->replyLength = std::uint8_t(replyLength);
    packet->timeout = std::uint32_t(timeoutMs);
    packet->attempts = std::uint8_t(attempts);
    return packet;
}

// Answers every request frame with an empty reply of the same command.
QByteArray mirrorReply(const QByteArray& frame)
{
    // Byte 5 of a request frame is its command, so the reply names the same command with no data.
    // It fully answers only requests that expect no reply data.
    return replyFrame(static_cast<unsigned char>(frame.at(5)));
}

// A by-value copy of the delivered packet, together with the handler that got it and the thread
// that handler ran on.
struct Delivery
{
    QString handler;
    Packet packet;
    QThread* thread;
};

class RecordingHandler : public IProtocolEvent
{
public:
    RecordingHandler(QString name, QList<Delivery>* log, bool freesPackets)
        : m_name(std::move(name))
        , m_log(log)
        , m_freesPackets(freesPackets)
    { }

    // The copy is made before the free, so the log stays readable after the handler releases the
    // packet.
    void onEvent(Packet* packet) override
    {
        m_log->append({m_name, *packet, QThread::currentThread()});
        if (m_freesPackets)
            freePacketChain(packet);
    }

private:
    QString m_name;
    QList<Delivery>* m_log;
    bool m_freesPackets;
};

// An engine on a scripted port with one handler that records and frees.
// The engine is declared last so that it stops before the rest goes.
struct Rig
{
    ScriptedSerialPort port;
    QList<Delivery> log;
    RecordingHandler handler{QStringLiteral("handler"), &log, true};
    CProtocol engine;

    // Opening the port here makes "open" the first logged event, which laterEvents skips.
    Rig()
    {
        port.open();
        engine.setSerialPort(&port);
        engine.addEventHandler(&handler);
    }

    // qWaitFor keeps processing events while it polls the log, for up to kWaitMs.
    bool waitForDeliveries(int count)
    {
        return QTest::qWaitFor([&] { return log.size() >= count; }, kWaitMs);
    }

    // Events after the port was opened by the rig.
    QStringList laterEvents() { return port.eventNames().mid(1); }
};

// Shortest gap between a close and the open that follows it, in ms.
double shortestReopenGapMs(const QList<ScriptedSerialPort::Event>& events)
{
    // Stays at 1e9 when no close is directly followed by an open, so a lower-bound check then
    // passes. Event times are in nanoseconds and are divided down to milliseconds.
    double shortest = 1e9;
    for (int i = 1; i < events.size(); ++i) {
        if (events[i - 1].what == QLatin1String("close") && events[i].what.startsWith(QLatin1String("open")))
            shortest = std::min(shortest, (events[i].atNs - events[i - 1].atNs) / 1e6);
    }
    return shortest;
}

} // namespace

class TestProtocol : public QObject
{
    Q_OBJECT

private slots:
    void requestFrame_data();
    void requestFrame();
    void parser_data();
    void parser();
    void searchModeWindow_data();
    void searchModeWindow();
    void pollModeRoundCount_data();
    void pollModeRoundCount();
    void pollModeReply_data();
    void pollModeReply();
    void pollModeMissingFinalByteResetsLine();
    void replyFedFromAnotherThread_data();
    void replyFedFromAnotherThread();
    void queueLimit();
    void idleOnlyWhenEverythingIsHandedOver();
    void writeFailure_data();
    void writeFailure();
    void unwrittenFrameIsUnanswered_data();
    void unwrittenFrameIsUnanswered();
    void handlersRunOnCreatingThreadInOrder();
    void removedHandlerIsNotCalled();
    void shutdownCutsExchangeShort();
    void portOperationsWaitForAttempt();
    void portStateReadsDoNotWaitForAttempt();
    void keepAliveOverPseudoTerminal();
    void hangUpMidReplyOverPseudoTerminal();
    void shutdownCutsLongWaitOverPseudoTerminal();
};

// A request frame is 0x11 0x22 0x33 0x03 0x01, then command, length, data, sum, and 0x44 0x55
// 0x66. For the parameter row the sum is 1 + 0x40 + 2 + 0x03 + 0x10 = 0x56.
void TestProtocol::requestFrame_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("frame");

    QTest::newRow("keep-alive") << kKeepAlive << QByteArray()
                                << bytes({0x11, 0x22, 0x33, 0x03, 0x01, 0x05, 0x00, 0x06, 0x44, 0x55, 0x66});
    QTest::newRow("search") << kSearch << QByteArray()
                            << bytes({0x11, 0x22, 0x33, 0x03, 0x01, 0x01, 0x00, 0x02, 0x44, 0x55, 0x66});
    QTest::newRow("parameter") << 0x40 << bytes({0x03, 0x10})
                               << bytes({0x11, 0x22, 0x33, 0x03, 0x01, 0x40, 0x02, 0x03, 0x10, 0x56, 0x44,
                                         0x55, 0x66});
    // 1 + 0xf0 + 2 + 0xff + 0xff = 0x2f1: only the low seven bits go out.
    QTest::newRow("sum above 0x7f") << 0xf0 << bytes({0xff, 0xff})
                                    << bytes({0x11, 0x22, 0x33, 0x03, 0x01, 0xf0, 0x02, 0xff, 0xff, 0x71,
                                              0x44, 0x55, 0x66});
}

void TestProtocol::requestFrame()
{
    QFETCH(int, cmd);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, frame);

    Rig rig;
    // The mirrored reply answers the first attempt, so exactly one frame is written although two
    // attempts are allowed.
    rig.port.setResponder(mirrorReply);
    QVERIFY(rig.engine.postPacket(makePacket(cmd, 100, 2, 0, payload)));
    QVERIFY(rig.waitForDeliveries(1));

    QCOMPARE(rig.port.written().toHex(' '), frame.toHex(' '));
    QCOMPARE(int(rig.log[0].packet.error), 0);
    QCOMPARE(int(rig.log[0].packet.state), int(CProtocol::StateComplete));
}

// Each row feeds raw bytes to parseByte for a packet with the given command and reply length, then
// checks the state the parser ends in and the reply bytes it stored. Rows that expect zero bytes
// rely on a fresh packet's reply starting zeroed.
void TestProtocol::parser_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<int>("replyLength");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("finalState");
    QTest::addColumn<QByteArray>("storedReply");

    const int complete = CProtocol::StateComplete;
    const QByteArray data = bytes({0x0a, 0x0b, 0x0c});
    const QByteArray info = replyFrame(kDeviceInfo, data);

    QTest::newRow("empty reply") << kKeepAlive << 0 << replyFrame(kKeepAlive) << complete << QByteArray();
    QTest::newRow("data reply") << kDeviceInfo << 3 << info << complete << data;
    // Bytes before 0x44 0x55 0x66 are skipped, including 0x11 and 0x55, which also occur inside
    // frames.
    QTest::newRow("noise before the start")
        << kDeviceInfo << 3 << bytes({0x00, 0xff, 0x11, 0x55}) + info << complete << data;
    // A noise byte after each of the first four frame bytes does not stop the frame from
    // completing.
    QTest::newRow("noise between the leading bytes")
        << kKeepAlive << 0
        << bytes({0x44, 0x00, 0x55, 0x13, 0x66, 0x99, 0x03, 0x77, 0x01, 0x05, 0x00, 0x06, 0x11, 0x22, 0x33})
        << complete << QByteArray();
    // A 0x44 inside the data is taken as data, not as the start of a new frame.
    QTest::newRow("stray 0x44 inside the data")
        << kDeviceInfo << 1 << replyFrame(kDeviceInfo, bytes({0x44})) << complete << bytes({0x44});
    // A sum of 0x07 where 0x06 is due leaves the parser in StateChecksum, and the trailer that
    // follows does not move it on.
    QTest::newRow("wrong sum, then trailer")
        << kKeepAlive << 0 << bytes({0x44, 0x55, 0x66, 0x03, 0x01, 0x05, 0x00, 0x07, 0x11, 0x22, 0x33})
        << int(CProtocol::StateChecksum) << QByteArray();
    // Without its final 0x33 the frame leaves the parser waiting in StateTrail3.
    QTest::newRow("final 0x33 missing") << kKeepAlive << 0 << replyFrame(kKeepAlive).chopped(1)
                                        << int(CProtocol::StateTrail3) << QByteArray();
    // A data reply counts only with the length asked for: a longer, shorter
    // or empty one is skipped whole, even with a sum that fits.
    QTest::newRow("longer than replyLength")
        << kDeviceInfo << 1 << info << int(CProtocol::StateIdle) << QByteArray(1, '\0');
    // The sum 1 + 0x02 + 0x03 + 0x0a = 0x10 covers only the first data byte, as if LEN were
    // replyLength, yet the frame is still dropped.
    QTest::newRow("longer than replyLength, sum over the first byte")
        << kDeviceInfo << 1
        << bytes({0x44, 0x55, 0x66, 0x03, 0x01, 0x02, 0x03, 0x0a, 0x0b, 0x10, 0x11, 0x22, 0x33})
        << int(CProtocol::StateIdle) << QByteArray(1, '\0');
    QTest::newRow("shorter than replyLength")
        << kDeviceInfo << 4 << info << int(CProtocol::StateIdle) << QByteArray(4, '\0');
    // A short frame does not block the whole frame that follows it.
    QTest::newRow("short reply, then a whole one")
        << kDeviceInfo << 3 << replyFrame(kDeviceInfo, bytes({0x0a})) + info << complete << data;
    // replyLength 0 with LEN 2: one data byte is taken, sum 1 + 5 + 2 + 7 = 0x0f.
    QTest::newRow("replyLength 0, LEN 2, stored sum arrives")
        << kKeepAlive << 0 << bytes({0x44, 0x55, 0x66, 0x03, 0x01, 0x05, 0x02, 0x07, 0x0f, 0x11, 0x22, 0x33})
        << complete << bytes({0x07});
    // Here 0x08 follows 0x07 where the sum 0x0f is due, so the parser stays in StateChecksum with
    // 0x07 stored.
    QTest::newRow("replyLength 0, LEN 2, full-frame sum")
        << kKeepAlive << 0 << replyFrame(kKeepAlive, bytes({0x07, 0x08})) << int(CProtocol::StateChecksum)
        << bytes({0x07});
    // A LEN of 0 where replyLength is 3 is dropped to StateIdle.
    QTest::newRow("LEN 0 for a data request")
        << kDeviceInfo << 3 << replyFrame(kDeviceInfo) << int(CProtocol::StateIdle) << QByteArray(3, '\0');
    // A reply naming another command returns the parser to StateIdle; the next row shows that the
    // right reply after it still completes.
    QTest::newRow("another command's reply")
        << kKeepAlive << 0 << replyFrame(kSearch) << int(CProtocol::StateIdle) << QByteArray();
    QTest::newRow("another command's reply, then ours")
        << kDeviceInfo << 3 << replyFrame(kKeepAlive) + info << complete << data;
}

// Drives the static parseByte directly on a local packet, with no engine or port.
void TestProtocol::parser()
{
    QFETCH(int, cmd);
    QFETCH(int, replyLength);
    QFETCH(QByteArray, input);
    QFETCH(int, finalState);
    QFETCH(QByteArray, storedReply);

    Packet packet;
    packet.cmd = std::uint8_t(cmd);
    packet.replyLength = std::uint8_t(replyLength);
    // Fed like the engine feeds it: it stops at a complete frame.
    for (char byte : input) {
        CProtocol::parseByte(packet, static_cast<std::uint8_t>(byte));
        if (packet.state == CProtocol::StateComplete)
            break;
    }

    QCOMPARE(int(packet.state), finalState);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(packet.reply), int(storedReply.size())).toHex(' '),
             storedReply.toHex(' '));
    // On completion, replyCmd must name the packet's own command.
    if (finalState == CProtocol::StateComplete)
        QCOMPARE(int(packet.replyCmd), cmd);
}

void TestProtocol::searchModeWindow_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("releaseAfterReads");
    QTest::addColumn<bool>("answered");

    // Both commands read only once the wait is over, with at most 31 reads, and each gets the same
    // five cases.
    for (int cmd : {kSearch, kDisconnect}) {
        const QByteArray reply = replyFrame(cmd);
        const char* name = cmd == kSearch ? "search" : "disconnect";
        QTest::addRow("%s, reply waiting", name) << cmd << reply << 0 << true;
        // 11 reply bytes fit into the 31 reads only when released after 20.
        QTest::addRow("%s, reply ends at the 31st read", name) << cmd << reply << 20 << true;
        // Released after 21 reads, the last reply byte would need read 32.
        QTest::addRow("%s, reply one read too late", name) << cmd << reply << 21 << false;
        // 21 noise bytes plus the 11-byte reply need 32 reads.
        QTest::addRow("%s, noise pushes the reply out", name)
            << cmd << QByteArray(21, '\x5a') + reply << 0 << false;
        QTest::addRow("%s, final 0x33 missing", name) << cmd << reply.chopped(1) << 0 << false;
    }
}

void TestProtocol::searchModeWindow()
{
    QFETCH(int, cmd);
    QFETCH(QByteArray, reply);
    QFETCH(int, releaseAfterReads);
    QFETCH(bool, answered);

    Rig rig;
    rig.port.feedAfterReads(releaseAfterReads, reply);
    QElapsedTimer clock;
    clock.start();
    // One attempt with a 100 ms timeout, so a missed reply is not retried.
    QVERIFY(rig.engine.postPacket(makePacket(cmd, 100, 1)));
    QVERIFY(rig.waitForDeliveries(1));

    QVERIFY2(clock.elapsed() >= 100, "the reply is read only after the time-out");
    // The packet completes either way; error 1 marks the unanswered cases.
    QCOMPARE(int(rig.log[0].packet.error), answered ? 0 : 1);
    QCOMPARE(int(rig.log[0].packet.state), int(CProtocol::StateComplete));
    QVERIFY(rig.port.readAttempts() <= 31);
    // This mode neither resets the line nor flushes.
    QCOMPARE(rig.laterEvents(), QStringList());
}

// Expected rounds for each timeout, each round 101 reads; even 7 ms gets one round.
void TestProtocol::pollModeRoundCount_data()
{
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("rounds");

    QTest::newRow("100 ms") << 100 << 61;
    QTest::newRow("120 ms") << 120 << 75;
    QTest::newRow("7 ms, a single round") << 7 << 1;
}

void TestProtocol::pollModeRoundCount()
{
    QFETCH(int, timeoutMs);
    QFETCH(int, rounds);

    Rig rig;
    QElapsedTimer clock;
    clock.start();
    // There is no responder, so nothing ever answers and every round runs.
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, timeoutMs, 1)));
    QVERIFY(rig.waitForDeliveries(1));

    QCOMPARE(rig.port.readAttempts(), rounds * kPollReadsPerRound);
    // Each round takes at least 2 ms.
    QVERIFY(clock.elapsed() >= 2 * rounds);
    QCOMPARE(int(rig.log[0].packet.error), 1);
    QCOMPARE(int(rig.log[0].packet.state), int(CProtocol::StateComplete));
    // A poll exchange that times out only flushes the port; it does not reset the line.
    QCOMPARE(rig.laterEvents(), QStringList{QStringLiteral("flush")});
}

void TestProtocol::pollModeReply_data()
{
    QTest::addColumn<QList<int>>("releaseAfterReads");
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<bool>("answered");

    const QByteArray info = replyFrame(kDeviceInfo, bytes({0x0a, 0x0b, 0x0c}));
    // Round 61 starts after 60 * 101 = 6060 reads, so bytes released there are still read. Bytes
    // released at 6161 come after the last round.
    const int lastRoundStart = 60 * kPollReadsPerRound; // 100 ms: 61 rounds

    QTest::newRow("reply in the first round") << QList<int>{0} << QByteArrayList{info} << true;
    // After a stray 0x77, the reply arrives in three pieces, in rounds 1, 4 and 11; the parser
    // keeps its place between rounds.
    QTest::newRow("reply split over three rounds")
        << QList<int>{0, 3 * kPollReadsPerRound, 10 * kPollReadsPerRound}
        << QByteArrayList{bytes({0x77}) + info.left(4), info.mid(4, 5), info.mid(9)} << true;
    QTest::newRow("reply in the last round") << QList<int>{lastRoundStart} << QByteArrayList{info} << true;
    QTest::newRow("reply after the last round")
        << QList<int>{lastRoundStart + kPollReadsPerRound} << QByteArrayList{info} << false;
    // Byte 10 of the 14-byte reply is its sum, and flipping its low bit makes the frame fail.
    QTest::newRow("wrong sum, then trailer")
        << QList<int>{0} << QByteArrayList{info.left(10) + char(info.at(10) ^ 0x01) + info.right(3)} << false;
    QTest::newRow("another command's reply")
        << QList<int>{0} << QByteArrayList{replyFrame(kKeepAlive)} << false;
    // The keep-alive reply carries the same three data bytes but names the wrong command, so only
    // the device-info reply in round 2 answers.
    QTest::newRow("another command's reply, then ours")
        << QList<int>{0, kPollReadsPerRound}
        << QByteArrayList{replyFrame(kKeepAlive, bytes({0x0a, 0x0b, 0x0c})), info} << true;
}

void TestProtocol::pollModeReply()
{
    QFETCH(QList<int>, releaseAfterReads);
    QFETCH(QByteArrayList, chunks);
    QFETCH(bool, answered);

    Rig rig;
    for (int i = 0; i < chunks.size(); ++i)
        rig.port.feedAfterReads(releaseAfterReads[i], chunks[i]);
    QVERIFY(rig.engine.postPacket(makePacket(kDeviceInfo, 100, 1, 3)));
    QVERIFY(rig.waitForDeliveries(1));

    const Packet& packet = rig.log[0].packet;
    QCOMPARE(int(packet.error), answered ? 0 : 1);
    // The fourth reply byte staying 0 shows that only the three data bytes were stored.
    if (answered) {
        QCOMPARE(int(packet.replyCmd), kDeviceInfo);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(packet.reply), 4).toHex(' '),
                 bytes({0x0a, 0x0b, 0x0c, 0x00}).toHex(' '));
    }
}

void TestProtocol::pollModeMissingFinalByteResetsLine()
{
    Rig rig;
    // Every reply arrives without its final 0x33.
    rig.port.setResponder([](const QByteArray& frame) { return mirrorReply(frame).chopped(1); });
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    QVERIFY(rig.waitForDeliveries(1));

    // The exchange still ends with error 0, but the line is closed, reopened at least 2.5 ms
    // later, and flushed.
    QCOMPARE(int(rig.log[0].packet.error), 0);
    QCOMPARE(int(rig.log[0].packet.state), int(CProtocol::StateComplete));
    QCOMPARE(rig.laterEvents(), (QStringList{"close", "open", "flush"}));
    QVERIFY(shortestReopenGapMs(rig.port.events()) >= 2.5);
    // It completed at the end of the window, not at once.
    QCOMPARE(rig.port.readAttempts(), 61 * kPollReadsPerRound);
}

void TestProtocol::replyFedFromAnotherThread_data()
{
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<bool>("answered");

    // 3500 ms gives 2328 rounds, a window of 4656 ms; 100 ms gives 122 ms.
    QTest::newRow("in pieces while the engine waits") << 3500 << 0 << 4 << true;
    // A reply 2500 ms in falls inside the 4656 ms window, while in the next row 1000 ms is well
    // past 122 ms.
    QTest::newRow("late in a long window") << 3500 << 2500 << 1 << true;
    QTest::newRow("after the window") << 100 << 1000 << 1 << false;
}

// The processor's reply arrives while the worker waits on the port, the way
// a line delivers it: from another thread, in pieces, at any time.
void TestProtocol::replyFedFromAnotherThread()
{
    QFETCH(int, timeoutMs);
    QFETCH(int, delayMs);
    QFETCH(int, pieces);
    QFETCH(bool, answered);

    Rig rig;
    const QByteArray reply = replyFrame(kDeviceInfo, bytes({0x0a, 0x0b, 0x0c}));
    QVERIFY(rig.engine.postPacket(makePacket(kDeviceInfo, timeoutMs, 1, 3)));
    // Waits until the 11-byte request is out, so the reply cannot arrive before it.
    QVERIFY(QTest::qWaitFor([&] { return rig.port.written().size() == 11; }, kWaitMs));

    std::thread processor([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        // Rounds the piece size up: the 14-byte reply in 4 pieces gives 4, 4, 4 and 2 bytes, 20 ms
        // apart.
        const int pieceSize = int(reply.size() + pieces - 1) / pieces;
        for (int at = 0; at < reply.size(); at += pieceSize) {
            if (at > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            rig.port.feed(reply.mid(at, pieceSize));
        }
    });
    const bool delivered = rig.waitForDeliveries(1);
    // Joined before any check, so the thread never outlives rig, which its lambda refers to.
    processor.join();

    QVERIFY(delivered);
    const Packet& packet = rig.log[0].packet;
    QCOMPARE(int(packet.error), answered ? 0 : 1);
    if (answered)
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(packet.reply), 3), bytes({0x0a, 0x0b, 0x0c}));
}

void TestProtocol::queueLimit()
{
    Rig rig;
    rig.port.setResponder(mirrorReply);
    // A write budget of 0 blocks the writer until the budget is raised.
    rig.port.setWriteBudget(0);

    // The first packet goes straight to the worker, which blocks writing it.
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    QVERIFY(rig.port.waitForBlockedWriter(kWaitMs));
    QCOMPARE(rig.engine.queueCount(), 0);

    for (int i = 0; i < PACKET_QUEUE_LIMIT; ++i)
        QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    QCOMPARE(rig.engine.queueCount(), PACKET_QUEUE_LIMIT);
    // Refused and freed by the engine (the leak checker would see it otherwise).
    QVERIFY(!rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    QCOMPARE(rig.engine.queueCount(), PACKET_QUEUE_LIMIT);

    // Let exactly the first frame (11 bytes) out: the worker takes the next packet.
    rig.port.setWriteBudget(11);
    QVERIFY(rig.port.waitForBlockedWriter(kWaitMs));
    // The worker took one more packet and is blocked on its frame. That leaves one free slot,
    // which the next post fills, and the post after it is refused.
    QCOMPARE(rig.engine.queueCount(), PACKET_QUEUE_LIMIT - 1);
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    QVERIFY(!rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));

    // -1 lifts the write limit.
    rig.port.setWriteBudget(-1);
    // Counts the first packet, the full queue and the one added when a slot freed; the two refused
    // packets are never written.
    const int accepted = 1 + PACKET_QUEUE_LIMIT + 1;
    QVERIFY(rig.waitForDeliveries(accepted));
    QCOMPARE(rig.port.written().size(), accepted * 11);
    for (const Delivery& delivery : std::as_const(rig.log))
        QCOMPARE(int(delivery.packet.error), 0);
}

// Idle only once a packet has left the queue, its exchange has ended and it
// has been handed to the handlers: what a caller waits for before it closes
// the port under the last command.
void TestProtocol::idleOnlyWhenEverythingIsHandedOver()
{
    Rig rig;
    rig.port.setResponder(mirrorReply);
    QVERIFY(rig.engine.isIdle());

    rig.port.setWriteBudget(0);
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    QVERIFY(rig.port.waitForBlockedWriter(kWaitMs));
    QCOMPARE(rig.engine.queueCount(), 0);
    QVERIFY(!rig.engine.isIdle()); // in flight

    // Queued behind the blocked packet, this second one also keeps the engine from being idle
    // until both are delivered.
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    rig.port.setWriteBudget(-1);
    QVERIFY(rig.waitForDeliveries(2));
    QTRY_VERIFY_WITH_TIMEOUT(rig.engine.isIdle(), kWaitMs);
}

// A failing-writes count of -1 makes every write fail, 1 fails only the first, and 0 fails none.
// In the last row a frame that was written but got no answer is not sent again, despite two
// attempts.
void TestProtocol::writeFailure_data()
{
    QTest::addColumn<int>("failingWrites");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("framesWritten");
    QTest::addColumn<int>("error");

    // sendFrame resets the port, then the attempt does so once more.
    const QStringList failedAttempt{"write-failed", "close", "open", "close", "open"};

    QTest::newRow("writes fail, one attempt") << -1 << 1 << failedAttempt << 0 << 1;
    QTest::newRow("writes fail, two attempts") << -1 << 2 << failedAttempt + failedAttempt << 0 << 1;
    QTest::newRow("first write fails, second attempt answered")
        << 1 << 2 << failedAttempt + QStringList{"flush"} << 1 << 0;
    QTest::newRow("written, no reply: no second attempt") << 0 << 2 << QStringList{"flush"} << 1 << 1;
}

void TestProtocol::writeFailure()
{
    QFETCH(int, failingWrites);
    QFETCH(int, attempts);
    QFETCH(QStringList, events);
    QFETCH(int, framesWritten);
    QFETCH(int, error);

    Rig rig;
    rig.port.setFailingWrites(failingWrites);
    // Only the row expected to be answered gets a responder.
    if (error == 0)
        rig.port.setResponder(mirrorReply);
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, attempts)));
    QVERIFY(rig.waitForDeliveries(1));

    QCOMPARE(rig.laterEvents(), events);
    QCOMPARE(rig.port.written().size(), framesWritten * 11);
    QCOMPARE(int(rig.log[0].packet.error), error);
    // The port ends open in every row.
    QVERIFY(rig.port.isOpen());
    // After a failed write the port is reopened at least 4.5 ms after it was closed.
    if (failingWrites != 0)
        QVERIFY(shortestReopenGapMs(rig.port.events()) >= 4.5);
}

// Cases where the frame never leaves: zero attempts, no port, a port closed by closePort, and a
// port that neither writes nor reopens.
void TestProtocol::unwrittenFrameIsUnanswered_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("no attempts") << "none" << 0 << QStringList();
    QTest::newRow("no port") << "no port" << 2 << QStringList();
    QTest::newRow("closed by its owner") << "owner closed" << 2 << QStringList{"close"};
    // Once the reopen fails, the second attempt leaves the port alone.
    QTest::newRow("device gone") << "device gone" << 2
                                 << QStringList{"write-failed", "close", "open-failed", "close",
                                                "open-failed"};
}

void TestProtocol::unwrittenFrameIsUnanswered()
{
    QFETCH(QString, setup);
    QFETCH(int, attempts);
    QFETCH(QStringList, events);

    Rig rig;
    // Whatever would answer must not count: nothing went out.
    rig.port.feed(replyFrame(kKeepAlive));
    if (setup == QLatin1String("no port")) {
        rig.engine.setSerialPort(nullptr);
    } else if (setup == QLatin1String("owner closed")) {
        rig.engine.closePort();
    } else if (setup == QLatin1String("device gone")) {
        rig.port.setOpenable(false);
        rig.port.setFailingWrites(-1);
    }
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, attempts)));
    QVERIFY(rig.waitForDeliveries(1));

    QCOMPARE(int(rig.log[0].packet.error), 1);
    QCOMPARE(rig.laterEvents(), events);
    QVERIFY(rig.port.written().isEmpty());
    // Except with no attempts or no port, the port ends closed.
    if (setup != QLatin1String("none") && setup != QLatin1String("no port"))
        QVERIFY(!rig.port.isOpen());
}

// Two handlers, the first keeping packets and the second freeing them. They are called in the
// order they were registered, so the freeing one comes last for each packet.
void TestProtocol::handlersRunOnCreatingThreadInOrder()
{
    ScriptedSerialPort port;
    QList<Delivery> log;
    RecordingHandler first(QStringLiteral("first"), &log, false);
    RecordingHandler second(QStringLiteral("second"), &log, true);
    CProtocol engine;
    port.open();
    port.setResponder(mirrorReply);
    engine.setSerialPort(&port);
    engine.addEventHandler(&first);
    engine.addEventHandler(&second);

    // Each keep-alive carries its index as its one data byte, so the log order shows the packet
    // order.
    for (int i = 0; i < 3; ++i)
        QVERIFY(engine.postPacket(makePacket(kKeepAlive, 100, 1, 0, bytes({i}))));
    QVERIFY(QTest::qWaitFor([&] { return log.size() >= 6; }, kWaitMs));

    QCOMPARE(log.size(), 6);
    for (int i = 0; i < log.size(); ++i) {
        QCOMPARE(log[i].handler, i % 2 == 0 ? QStringLiteral("first") : QStringLiteral("second"));
        QCOMPARE(int(log[i].packet.data[0]), i / 2);
        QCOMPARE(log[i].thread, QThread::currentThread());
        // The engine is compared as a thread, to show that no handler ran on it.
        QVERIFY(log[i].thread != &engine);
    }
}

void TestProtocol::removedHandlerIsNotCalled()
{
    Rig rig;
    QList<Delivery> otherLog;
    RecordingHandler other(QStringLiteral("other"), &otherLog, false);
    rig.engine.addEventHandler(&other);
    rig.engine.removeEventHandler(&other);
    rig.port.setResponder(mirrorReply);

    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    QVERIFY(rig.waitForDeliveries(1));
    QVERIFY(otherLog.isEmpty());

    // With no handler at all the engine frees the packet itself.
    rig.engine.removeEventHandler(&rig.handler);
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    // Two 11-byte frames mean the second packet went out and finished with no handler attached.
    QVERIFY(QTest::qWaitFor([&] { return rig.port.written().size() == 22; }, kWaitMs));
    // Gives any late delivery time to show before the test checks that nothing more was logged.
    QTest::qWait(50);
    QCOMPARE(rig.log.size(), 1);
}

void TestProtocol::shutdownCutsExchangeShort()
{
    Rig rig;
    // A recall waits up to 3.5 s for its reply; more packets wait behind it.
    QVERIFY(rig.engine.postPacket(makePacket(kRecallProgram, 3500, 2, 0, bytes({7}))));
    for (int i = 0; i < 4; ++i)
        QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    // The recall frame is 12 bytes with its one data byte, and its reply wait has begun.
    QVERIFY(QTest::qWaitFor([&] { return rig.port.written().size() == 12; }, kWaitMs));

    QElapsedTimer clock;
    clock.start();
    rig.engine.shutdown();
    // Well under one 3.5 s wait, let alone a second attempt.
    QVERIFY2(clock.elapsed() < 2000, "the reply wait is cut short");
    QVERIFY(!rig.engine.isRunning());

    QVERIFY(!rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    QTest::qWait(20);
    QVERIFY2(rig.log.isEmpty(), "packets not handed over are freed, not delivered");
    // The four keep-alives behind the recall were never written.
    QCOMPARE(rig.port.written().size(), 12);
}

void TestProtocol::portOperationsWaitForAttempt()
{
    Rig rig;
    rig.port.setWriteBudget(0);
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    QVERIFY(rig.port.waitForBlockedWriter(kWaitMs));

    // The worker is inside an attempt: closing from another thread must wait.
    std::atomic<bool> closed{false};
    // closePort runs from a second thread while the worker is blocked in its write.
    std::thread closer([&] {
        rig.engine.closePort();
        closed = true;
    });
    // Gives a close that did not wait 50 ms to finish.
    QTest::qWait(50);
    const bool closedDuringAttempt = closed;
    rig.port.setWriteBudget(-1);
    closer.join();

    QVERIFY(!closedDuringAttempt);
    QVERIFY(rig.waitForDeliveries(1));
    QCOMPARE(rig.port.written().size(), 11);
    // The close took effect once the attempt ended; after that, the port number can be set and the
    // port opened again.
    QVERIFY(!rig.engine.isPortOpen());

    rig.engine.setPortNumber(4);
    QCOMPARE(rig.engine.portNumber(), 4);
    QVERIFY(rig.engine.openPort());
    QVERIFY(rig.engine.isPortOpen());
}

// Another thread asks for the port's state while a slow exchange holds the
// port: the answers come while the exchange still holds it (the writer stays
// blocked until the reads are over) and are the state the exchange runs on.
void TestProtocol::portStateReadsDoNotWaitForAttempt()
{
    Rig rig;
    // Port number 6 is set before the exchange, so the reader can check that it gets that value.
    rig.engine.setPortNumber(6);
    rig.port.setWriteBudget(0);
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 100, 1)));
    QVERIFY(rig.port.waitForBlockedWriter(kWaitMs));

    std::atomic<bool> readsDone{false};
    int openAnswers = 0;
    int numberAnswers = 0;
    std::thread reader([&] {
        for (int i = 0; i < 100; ++i) {
            openAnswers += rig.engine.isPortOpen() ? 1 : 0;
            numberAnswers += rig.engine.portNumber() == 6 ? 1 : 0;
        }
        readsDone = true;
    });
    const QDeadlineTimer deadline(kWaitMs);
    while (!readsDone && !deadline.hasExpired())
        QThread::msleep(1);
    // The reads count as answered during the attempt only if all 100 pairs finished while no byte
    // had been written.
    const bool answeredDuringAttempt = readsDone && rig.port.written().isEmpty();
    rig.port.setWriteBudget(-1);
    reader.join();

    QVERIFY(answeredDuringAttempt);
    QCOMPARE(openAnswers, 100);
    QCOMPARE(numberAnswers, 100);
    QVERIFY(rig.waitForDeliveries(1));
}

namespace {

// The engine on a real port whose COM5 leads to a fake processor.
struct LineRig
{
    // The fake comes first and the engine last, so on destruction the engine stops before the
    // port, the port directory and the fake go.
    FakeProcessor fake;
    ComDir comDir;
    CWinSerialPort port;
    QList<Delivery> log;
    RecordingHandler handler{QStringLiteral("handler"), &log, true};
    CProtocol engine;

    bool setUp()
    {
        // Any failed step, including a fake or directory that could not be made, returns false
        // before the engine is set up.
        if (!fake.isValid() || !comDir.isValid() || !fake.linkAs(comDir, 5) || !fake.start())
            return false;
        engine.setSerialPort(&port);
        engine.addEventHandler(&handler);
        engine.setPortNumber(5);
        return engine.openPort();
    }

    bool waitForDeliveries(int count)
    {
        return QTest::qWaitFor([&] { return log.size() >= count; }, kWaitMs);
    }
};

} // namespace

void TestProtocol::keepAliveOverPseudoTerminal()
{
    LineRig rig;
    QVERIFY(rig.setUp());
    // A keep-alive with a 120 ms timeout over the real line.
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 120, 1)));
    QVERIFY(rig.waitForDeliveries(1));

    QCOMPARE(int(rig.log[0].packet.error), 0);
    QCOMPARE(int(rig.log[0].packet.replyCmd), kKeepAlive);
    QCOMPARE(rig.fake.frameCount(), 1);
    // The fake saw exactly one frame, byte for byte the keep-alive request.
    QCOMPARE(rig.fake.frames().at(0).bytes.toHex(' '),
             bytes({0x11, 0x22, 0x33, 0x03, 0x01, 0x05, 0x00, 0x06, 0x44, 0x55, 0x66}).toHex(' '));
    QVERIFY(rig.port.isOpen());
}

void TestProtocol::hangUpMidReplyOverPseudoTerminal()
{
    LineRig rig;
    QVERIFY(rig.setUp());
    // The fake hangs up after 6 bytes of the device-info reply, which expects 8 data bytes.
    rig.fake.setHangUpAfterBytes(6);
    QVERIFY(rig.engine.postPacket(makePacket(kDeviceInfo, 300, 2, 8)));
    QVERIFY(rig.waitForDeliveries(1));
    QCOMPARE(int(rig.log[0].packet.error), 1);
    QVERIFY(rig.fake.isHungUp());
    // The port noticed the hang-up and closed itself; the engine left it so.
    QVERIFY(!rig.port.isOpen());

    // The next request is never written and comes back unanswered.
    QVERIFY(rig.engine.postPacket(makePacket(kKeepAlive, 120, 2)));
    QVERIFY(rig.waitForDeliveries(2));
    // This packet is unanswered with error 1. The fake still counts one frame, so neither the
    // first packet's second attempt nor this packet reached it.
    QCOMPARE(int(rig.log[1].packet.error), 1);
    QCOMPARE(rig.fake.frameCount(), 1);
}

void TestProtocol::shutdownCutsLongWaitOverPseudoTerminal()
{
    LineRig rig;
    // The fake is set to stay silent, so the recall would wait out its 3.5 s unless shut down.
    FakeProcessor::Faults silent;
    silent.silent = true;
    rig.fake.setFaults(silent);
    QVERIFY(rig.setUp());
    QVERIFY(rig.engine.postPacket(makePacket(kRecallProgram, 3500, 1, 0, bytes({7}))));
    // The frame has reached the fake, so the engine is inside its reply wait.
    QVERIFY(rig.fake.waitForFrames(1, kWaitMs));

    QElapsedTimer clock;
    clock.start();
    rig.engine.shutdown();
    QVERIFY2(clock.elapsed() < 1000, "the wait on the port is cut short");
    QVERIFY(!rig.engine.isRunning());
    // The cut-short exchange is never delivered to the handler.
    QVERIFY(rig.log.isEmpty());
}

// No GUI application object is needed for the engine or the ports.
QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
