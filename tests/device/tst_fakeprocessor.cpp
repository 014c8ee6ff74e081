// The fake processor seen from the application's side of the cable: the test
// opens the pty slave with a plain descriptor (once through the application's
// serial port), writes request frames built here by hand and decodes the
// replies with its own few lines of code, so the fake's framing is checked
// against an independent reading of the format.

#include "device/winserialport.h"
#include "support/fakeprocessor.h"
#include "support/ptypair.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The reply constant mirrors the request: its first three bytes and its last three bytes are
// swapped, and the five bytes in the middle are the same.
const QByteArray kKeepAliveRequest("\x11\x22\x33\x03\x01\x05\x00\x06\x44\x55\x66", 11);
const QByteArray kKeepAliveReply("\x44\x55\x66\x03\x01\x05\x00\x06\x11\x22\x33", 11);
// decodeReply searches for this prefix. It is the reply's five header bytes, and the reply's
// trailer is the request header's first three bytes.
const QByteArray kReplyHeader("\x44\x55\x66\x03\x01", 5);

// How long readReply and readBytes wait by default, and how long the tests wait for the fake to
// record frames.
constexpr int kReplyTimeoutMs = 3000;

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// Bytes counting up from first and wrapping at 0xff, so pattern(64, 0xc0) runs 0xc0 to 0xff. The
// wrap lets tests cover every byte value without writing tables.
QByteArray pattern(int size, int first)
{
    QByteArray result;
    for (int i = 0; i < size; ++i)
        result.append(char((first + i) & 0xff));
    return result;
}

// The test's own checksum: 1 plus the command, the payload length and every payload byte, kept to
// the low seven bits. For command 0x01 with no payload that is 1 + 1 + 0 = 2.
quint8 sumOf(quint8 cmd, const QByteArray& data)
{
    int sum = 1 + cmd + int(data.size());
    for (char byte : data)
        sum += quint8(byte);
    return quint8(sum & 0x7f);
}

// Builds a request as five header bytes, command, payload length, payload, checksum and three
// trailer bytes. That is 11 bytes plus the payload, and the length byte limits the payload to 255
// bytes.
QByteArray request(quint8 cmd, const QByteArray& payload = QByteArray())
{
    QByteArray frame("\x11\x22\x33\x03\x01", 5);
    frame.append(char(cmd)).append(char(payload.size())).append(payload);
    frame.append(char(sumOf(cmd, payload))).append("\x44\x55\x66", 3);
    return frame;
}

// One reply frame found in the bytes read from the line.
struct Reply
{
    // Set only when the whole frame, up to its trailer, was present in the bytes read.
    bool complete = false;
    // -1 when no reply header was found; 0 means nothing came before the frame.
    int offset = 0; // bytes before the frame
    quint8 cmd = 0;
    QByteArray data;
    quint8 sum = 0;
    QByteArray trailer;
};

Reply decodeReply(const QByteArray& received)
{
    Reply reply;
    // Seven bytes from the header on are needed before the length byte at index 6 can be read. A
    // shorter read leaves complete false.
    reply.offset = int(received.indexOf(kReplyHeader));
    if (reply.offset < 0 || received.size() < reply.offset + 7)
        return reply;
    const QByteArray frame = received.mid(reply.offset);
    const int length = quint8(frame.at(6));
    // A whole frame is 11 bytes plus the length: 5 header, command, length, checksum and 3
    // trailer. A length of 8 therefore needs 19 bytes from the offset.
    if (frame.size() < 11 + length)
        return reply;
    reply.complete = true;
    reply.cmd = quint8(frame.at(5));
    reply.data = frame.mid(7, length);
    reply.sum = quint8(frame.at(7 + length));
    reply.trailer = frame.mid(8 + length, 3);
    return reply;
}

// The application's end of the cable: a plain descriptor on the pty slave.
class Line
{
public:
    // Non-blocking, so a read never stalls. O_NOCTTY keeps the pty from becoming the test
    // process's controlling terminal, and a failed open leaves m_fd at -1, which isOpen reports.
    explicit Line(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC))
    { }
    ~Line()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    bool send(const QByteArray& frame)
    {
        // A short write counts as failure, since the whole frame has to reach the fake in one
        // piece.
        return ::write(m_fd, frame.constData(), size_t(frame.size())) == frame.size();
    }

    // Everything read until a whole reply frame is in, or until the time-out.
    QByteArray readReply(int timeoutMs = kReplyTimeoutMs)
    {
        QByteArray received;
        const QDeadlineTimer deadline(timeoutMs);
        // The whole buffer is decoded again after every read, so a frame split across reads is
        // still found. Bytes after a complete frame stay in the result, which lets tests check the
        // total size.
        while (!decodeReply(received).complete && readSome(&received, deadline)) { }
        return received;
    }

    // Everything read until count bytes are in, or until the time-out.
    QByteArray readBytes(int count, int timeoutMs = kReplyTimeoutMs)
    {
        QByteArray received;
        const QDeadlineTimer deadline(timeoutMs);
        while (received.size() < count && readSome(&received, deadline)) { }
        return received;
    }

    // Everything read until nothing came for quietMs.
    QByteArray readUntilQuiet(int quietMs)
    {
        QByteArray received;
        // Each chunk restarts the quiet period, so this returns only after quietMs with nothing
        // new, or on hang-up.
        while (readSome(&received, QDeadlineTimer(quietMs))) { }
        return received;
    }

    bool hungUp() const { return m_hungUp; }

private:
    // Appends what is waiting, after waiting for it up to the deadline;
    // false on time-out or when the far end hung up.
    bool readSome(QByteArray* received, const QDeadlineTimer& deadline)
    {
        pollfd pfd{m_fd, POLLIN, 0};
        // A poll that times out (0) or fails (-1) ends the reading without touching m_hungUp.
        if (::poll(&pfd, 1, int(deadline.remainingTime())) <= 0)
            return false;
        char buffer[512];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) {
            received->append(buffer, int(n));
            return true;
        }
        // On a pty whose far end has closed, read returns 0 or fails with EIO and poll may report
        // POLLHUP. Any of these marks the line hung up; a read with nothing waiting yet is not
        // treated as a hang-up.
        if (n == 0 || (n < 0 && errno == EIO) || (pfd.revents & POLLHUP))
            m_hungUp = true;
        return false;
    }

    int m_fd = -1;
    bool m_hungUp = false;
};

} // namespace

class TestFakeProcessor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void framingMatchesTheWireFormat();
    void scannerSkipsNoiseAndFalseHeaders();
    void keepAliveGetsMirroredAck();
    void replyLengthsFollowTheCommandSet_data();
    void replyLengthsFollowTheCommandSet();
    void identityCarriesModelByte_data();
    void identityCarriesModelByte();
    void programChunkCarriesProgramChunkAndSignature_data();
    void programChunkCarriesProgramChunkAndSignature();
    void writesAreReadBack_data();
    void writesAreReadBack();
    void storeRecallAndDeletePrograms();
    void recordsFramesAndIgnoresBadChecksum();
    void lineSurvivesCloseAndReopen();
    void stopKeepsTheLineAndStartAnswers();
    void serialPortReachesItThroughComDir();
    void silentIsRecordedAndSwitchable();
    void silentForOneCommandOnly();
    void lateReplyWaits();
    void corruptChecksum();
    void noiseBeforeReply();
    void droppedLastTrailerByte();
    void hangUpMidReply();
    void pacedReplyTakesWireTime();

private:
    std::unique_ptr<FakeProcessor> m_fake;
    std::unique_ptr<Line> m_line;
};

void TestFakeProcessor::init()
{
    // Each test gets a fresh fake, already started, and a descriptor on its pty slave, so no state
    // carries over between tests.
    m_fake = std::make_unique<FakeProcessor>();
    QVERIFY(m_fake->isValid());
    QVERIFY(m_fake->start());
    m_line = std::make_unique<Line>(m_fake->slavePath());
    QVERIFY(m_line->isOpen());
}

void TestFakeProcessor::cleanup()
{
    // The descriptor is closed before the fake goes away.
    m_line.reset();
    m_fake.reset();
}

void TestFakeProcessor::framingMatchesTheWireFormat()
{
    // Compares the fake's encoder with constants written out by hand, so a fault in the encoder
    // cannot hide behind the same fault in a decoder. The 0x01 request's checksum byte is the 2
    // worked out in sumOf.
    QCOMPARE(fakeframes::encodeRequest(0x05, {}), kKeepAliveRequest);
    QCOMPARE(fakeframes::encodeRequest(0x01, {}),
             bytes({0x11, 0x22, 0x33, 0x03, 0x01, 0x01, 0x00, 0x02, 0x44, 0x55, 0x66}));
    QCOMPARE(fakeframes::encodeReply(0x05, {}), kKeepAliveReply);
    // The sum is masked to seven bits: 1 + 0xf1 + 2 + 0x10 + 0x07 = 0x10b.
    QCOMPARE(fakeframes::checksum(0xf1, bytes({0x10, 0x07})), quint8(0x0b));
}

void TestFakeProcessor::scannerSkipsNoiseAndFalseHeaders()
{
    const QByteArray chunkRead = request(0xf1, bytes({3, 7}));
    QByteArray bad = request(0x05);
    // Byte 7 is the checksum in a frame with no payload; changing it leaves a frame that is well
    // formed but carries a wrong sum.
    bad[7] = 0x07;
    // Noise, a header whose trailer is not where its LEN says, then two frames,
    // the second split across feeds.
    QByteArray stream = bytes({0x00, 0x44, 0x11, 0x22});
    stream += bytes({0x11, 0x22, 0x33, 0x03, 0x01, 0x05, 0x02, 0x00});
    stream += chunkRead + bad.left(4);

    FakeRequestScanner scanner;
    scanner.feed(stream);
    FakeReceivedFrame frame;
    QVERIFY(scanner.next(&frame));
    QCOMPARE(frame.bytes, chunkRead);
    QCOMPARE(frame.cmd, quint8(0xf1));
    QCOMPARE(frame.payload, bytes({3, 7}));
    QVERIFY(frame.checksumOk);
    // The four bytes of the bad frame fed so far are not a frame yet and must be held back, not
    // discarded.
    QVERIFY(!scanner.next(&frame));

    scanner.feed(bad.mid(4));
    QVERIFY(scanner.next(&frame));
    QCOMPARE(frame.cmd, quint8(0x05));
    QVERIFY(!frame.checksumOk);
    // The frame with a wrong checksum is still returned, with its command, and flagged. Once it is
    // complete nothing stays buffered.
    QVERIFY(!scanner.hasPartialFrame());

    // A header that stalls with a long LEN hides a whole frame behind it
    // until the line has been quiet for a while.
    scanner.feed(bytes({0x11, 0x22, 0x33, 0x03, 0x01, 0x05, 0x40}) + kKeepAliveRequest);
    // A length byte of 0x40 makes the scanner wait for 64 payload bytes, which swallow the
    // keep-alive that follows.
    QVERIFY(!scanner.next(&frame));
    scanner.resyncAfterStall();
    QVERIFY(scanner.next(&frame));
    QCOMPARE(frame.bytes, kKeepAliveRequest);
}

void TestFakeProcessor::keepAliveGetsMirroredAck()
{
    QVERIFY(m_line->send(kKeepAliveRequest));
    // The reply must be byte for byte the hand-written mirror, with nothing before or after it.
    QCOMPARE(m_line->readReply(), kKeepAliveReply);
}

void TestFakeProcessor::replyLengthsFollowTheCommandSet_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("replyLength");

    const QByteArray pair = bytes({1, 2});
    // The third column is the number of data bytes the fake must answer with for each command, and
    // 0 means an empty reply. Payloads have the length each command expects, and an unknown
    // command still gets an empty reply.
    QTest::newRow("code 00") << 0x00 << QByteArray() << 15;
    QTest::newRow("search") << 0x01 << QByteArray() << 0;
    QTest::newRow("identity") << 0x02 << QByteArray() << 8;
    QTest::newRow("disconnect") << 0x03 << QByteArray() << 0;
    QTest::newRow("keep-alive") << 0x05 << QByteArray() << 0;
    QTest::newRow("lock") << 0x10 << QByteArray("\x00\x00    ", 6) << 0;
    QTest::newRow("logo chunk") << 0x12 << (bytes({4}) + pattern(64, 0)) << 1;
    QTest::newRow("code 13") << 0x13 << pattern(20, 0) << 0;
    QTest::newRow("status bytes") << 0x14 << QByteArray() << 8;
    QTest::newRow("eq band") << 0x20 << bytes({1, 2, 0xee, 0, 150, 0, 10, 0}) << 0;
    QTest::newRow("eq switch") << 0x21 << bytes({0, 1, 1}) << 1;
    QTest::newRow("geq gain") << 0x22 << bytes({1, 2, 150, 0, 0}) << 0;
    for (int cmd : {0x28, 0x29, 0x2a, 0x2b, 0x2c, 0x2d, 0x2e, 0x30, 0x31, 0x32, 0x33, 0x34, 0x40, 0x70, 0x80,
                    0x90, 0xb0, 0xc0, 0xd0})
        QTest::addRow("parameter 0x%02x", cmd) << cmd << pair << 0;
    QTest::newRow("device info extra") << 0x41 << QByteArray() << 39;
    QTest::newRow("setup item") << 0xd1 << pair << 0;
    QTest::newRow("setup block") << 0xd2 << pattern(33, 1) << 0;
    QTest::newRow("read setup block") << 0xd3 << QByteArray() << 33;
    QTest::newRow("ir table") << 0xd4 << pattern(58, 0) << 0;
    QTest::newRow("read ir table") << 0xd5 << QByteArray() << 58;
    QTest::newRow("rs232 table") << 0xd6 << pattern(82, 0) << 0;
    QTest::newRow("read rs232 table") << 0xd7 << QByteArray() << 82;
    QTest::newRow("aux param") << 0xd9 << pair << 1;
    QTest::newRow("read aux block") << 0xdb << QByteArray() << 64;
    QTest::newRow("write chunk") << 0xf0 << (bytes({9, 1}) + pattern(64, 0)) << 0;
    QTest::newRow("read chunk") << 0xf1 << bytes({1, 0}) << 66;
    QTest::newRow("store") << 0xf2 << (bytes({9}) + QByteArray("Name           ")) << 0;
    QTest::newRow("recall") << 0xf3 << bytes({1}) << 0;
    QTest::newRow("delete") << 0xf4 << bytes({9}) << 0;
    QTest::newRow("code f5") << 0xf5 << pattern(13, 0) << 0;
    QTest::newRow("read name") << 0xf6 << bytes({2}) << 17;
    QTest::newRow("unknown") << 0x77 << pair << 0;
}

void TestFakeProcessor::replyLengthsFollowTheCommandSet()
{
    QFETCH(int, cmd);
    QFETCH(QByteArray, payload);
    QFETCH(int, replyLength);

    QVERIFY(m_line->send(request(quint8(cmd), payload)));
    const QByteArray received = m_line->readReply();
    const Reply reply = decodeReply(received);
    QVERIFY2(reply.complete, received.toHex(' ').constData());
    // Offset 0 shows nothing came before the reply, and the size check shows nothing came after
    // it. The trailer must be the request header's first three bytes.
    QCOMPARE(reply.offset, 0);
    QCOMPARE(int(reply.cmd), cmd);
    QCOMPARE(reply.data.size(), replyLength);
    QCOMPARE(reply.sum, sumOf(quint8(cmd), reply.data));
    QCOMPARE(reply.trailer, bytes({0x11, 0x22, 0x33}));
    QCOMPARE(received.size(), 11 + replyLength);
}

void TestFakeProcessor::identityCarriesModelByte_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("default") << -1;
    QTest::newRow("another model") << 9;
}

void TestFakeProcessor::identityCarriesModelByte()
{
    QFETCH(int, model);
    // -1 leaves the fake's model byte at its default, which the comparison below expects to be 10.
    if (model >= 0)
        m_fake->setModelByte(quint8(model));

    QVERIFY(m_line->send(request(0x02)));
    const Reply reply = decodeReply(m_line->readReply());
    QVERIFY(reply.complete);
    QCOMPARE(reply.data.size(), 8);
    // Byte 6 of the identity reply is the model byte; byte 7 must equal byte 60 of the fake's
    // device information.
    QCOMPARE(int(quint8(reply.data.at(6))), model >= 0 ? model : 10);
    QCOMPARE(reply.data.at(7), m_fake->state().deviceInfo.at(60));
}

void TestFakeProcessor::programChunkCarriesProgramChunkAndSignature_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("chunk");
    QTest::newRow("current, first") << 0 << 0;
    QTest::newRow("current, last") << 0 << 7;
    QTest::newRow("stored, middle") << 5 << 3;
    QTest::newRow("start-up, last") << 46 << 7;
}

void TestFakeProcessor::programChunkCarriesProgramChunkAndSignature()
{
    QFETCH(int, program);
    QFETCH(int, chunk);

    // The payload names the program and the chunk, and the 66-byte reply echoes both, then carries
    // 64 bytes of that program starting at chunk × 64. Chunk 7 covers bytes 448 to 511 and must
    // end in the two bytes checked.
    QVERIFY(m_line->send(request(0xf1, bytes({program, chunk}))));
    const Reply reply = decodeReply(m_line->readReply());
    QVERIFY(reply.complete);
    QCOMPARE(reply.data.size(), 66);
    QCOMPARE(int(reply.data.at(0)), program);
    QCOMPARE(int(reply.data.at(1)), chunk);
    QCOMPARE(reply.data.mid(2), m_fake->state().programs.at(program).mid(chunk * 64, 64));
    if (chunk == 7)
        QCOMPARE(reply.data.right(2), bytes({0xa5, 0x5a}));
}

void TestFakeProcessor::writesAreReadBack_data()
{
    QTest::addColumn<int>("writeCmd");
    QTest::addColumn<QByteArray>("writePayload");
    QTest::addColumn<int>("readCmd");
    QTest::addColumn<QByteArray>("readPayload");
    // The position in the read-back reply where the written bytes must appear. The setup item and
    // aux rows write the value given in their payload's second byte at the index given in its
    // first.
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("setup item") << 0xd1 << bytes({5, 33}) << 0xd3 << QByteArray() << 5 << bytes({33});
    QTest::newRow("setup block") << 0xd2 << pattern(33, 100) << 0xd3 << QByteArray() << 0 << pattern(33, 100);
    QTest::newRow("ir table") << 0xd4 << pattern(58, 7) << 0xd5 << QByteArray() << 0 << pattern(58, 7);
    QTest::newRow("rs232 table") << 0xd6 << pattern(82, 9) << 0xd7 << QByteArray() << 0 << pattern(82, 9);
    QTest::newRow("aux param") << 0xd9 << bytes({7, 99}) << 0xdb << QByteArray() << 7 << bytes({99});
    // The lock payload's first two bytes must come back at the start of the identity reply.
    QTest::newRow("lock") << 0x10
                          << QByteArray("\x05\x30"
                                        "abcd",
                                        6)
                          << 0x02 << QByteArray() << 0 << bytes({0x05, 0x30});
    // Control characters of a cooked line (interrupt, end of file, CR, XON,
    // XOFF) must cross the pty untouched both ways.
    QTest::newRow("chunk, control bytes") << 0xf0 << (bytes({4, 2}) + pattern(64, 0)) << 0xf1 << bytes({4, 2})
                                          << 0 << (bytes({4, 2}) + pattern(64, 0));
    QTest::newRow("chunk, high bytes") << 0xf0 << (bytes({45, 7}) + pattern(64, 0xc0)) << 0xf1
                                       << bytes({45, 7}) << 0 << (bytes({45, 7}) + pattern(64, 0xc0));
}

void TestFakeProcessor::writesAreReadBack()
{
    QFETCH(int, writeCmd);
    QFETCH(QByteArray, writePayload);
    QFETCH(int, readCmd);
    QFETCH(QByteArray, readPayload);
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);

    QVERIFY(m_line->send(request(quint8(writeCmd), writePayload)));
    // The write's reply is awaited first, so the read request cannot arrive before the write has
    // been applied.
    QVERIFY(decodeReply(m_line->readReply()).complete);
    QVERIFY(m_line->send(request(quint8(readCmd), readPayload)));
    const Reply reply = decodeReply(m_line->readReply());
    QVERIFY(reply.complete);
    QCOMPARE(reply.data.mid(offset, expected.size()), expected);
}

void TestFakeProcessor::storeRecallAndDeletePrograms()
{
    auto exchange = [this](quint8 cmd, const QByteArray& payload) {
        m_line->send(request(cmd, payload));
        return decodeReply(m_line->readReply()).data;
    };
    const QByteArray marked = pattern(64, 0x40);

    // Writes a marked chunk 3 into program 0, the current one, then stores the current program as
    // program 12 under a name.
    exchange(0xf0, bytes({0, 3}) + marked);
    exchange(0xf2, bytes({12}) + QByteArray("Evening show   "));
    // The read-name reply holds the program number, a used flag (1 here, 0 after deletion) and the
    // 15-character name.
    QCOMPARE(exchange(0xf6, bytes({12})), bytes({12, 1}) + QByteArray("Evening show   "));
    QCOMPARE(exchange(0xf1, bytes({12, 3})), bytes({12, 3}) + marked);

    // Recalling another program replaces the current program's chunk. Recalling 12 afterwards
    // brings the marked chunk back, which shows the store copied the data.
    exchange(0xf3, bytes({2})); // another program becomes current
    QVERIFY(exchange(0xf1, bytes({0, 3})).mid(2) != marked);
    exchange(0xf3, bytes({12}));
    QCOMPARE(exchange(0xf1, bytes({0, 3})).mid(2), marked);

    exchange(0xf4, bytes({12}));
    // After deletion the name reads back as 15 spaces, and the fake's state no longer counts
    // program 12 as used.
    QCOMPARE(exchange(0xf6, bytes({12})), bytes({12, 0}) + QByteArray(15, ' '));
    QVERIFY(!m_fake->state().isProgramUsed(12));
}

void TestFakeProcessor::recordsFramesAndIgnoresBadChecksum()
{
    QByteArray badKeepAlive = kKeepAliveRequest;
    // Corrupts the checksum byte of the keep-alive. The stray bytes around it must be skipped
    // without being recorded as frames.
    badKeepAlive[7] = 0x16;
    const QByteArray search = request(0x01);
    QVERIFY(m_line->send(bytes({0x00, 0x13, 0x11}) + badKeepAlive + bytes({0x0d}) + search));

    // Waiting until both frames are recorded makes sure the fake has handled the keep-alive before
    // the reply is read.
    QVERIFY(m_fake->waitForFrames(2, kReplyTimeoutMs));
    // Only the search is answered: a reply to the keep-alive would come first.
    QCOMPARE(m_line->readReply(), fakeframes::encodeReply(0x01, {}));

    const QList<FakeReceivedFrame> frames = m_fake->frames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0).bytes, badKeepAlive);
    QCOMPARE(frames.at(0).cmd, quint8(0x05));
    QVERIFY(!frames.at(0).checksumOk);
    QCOMPARE(frames.at(1).bytes, search);
    QVERIFY(frames.at(1).checksumOk);

    m_fake->clearFrames();
    // Clearing the log brings frameCount back to 0.
    QCOMPARE(m_fake->frameCount(), 0);
}

void TestFakeProcessor::lineSurvivesCloseAndReopen()
{
    for (int round = 0; round < 3; ++round) {
        // Each round opens and closes a new descriptor, so the fake must keep answering after the
        // application's end of the pty has been closed.
        m_line = std::make_unique<Line>(m_fake->slavePath());
        QVERIFY(m_line->isOpen());
        QVERIFY(m_line->send(kKeepAliveRequest));
        QCOMPARE(m_line->readReply(), kKeepAliveReply);
        m_line.reset();
    }
}

void TestFakeProcessor::stopKeepsTheLineAndStartAnswers()
{
    m_fake->stop();
    QVERIFY(!m_fake->isRunning());
    QVERIFY(m_line->send(kKeepAliveRequest));
    // While stopped the fake sends nothing, and the request stays queued in the pty.
    QVERIFY(m_line->readUntilQuiet(100).isEmpty());

    QVERIFY(m_fake->start());
    QCOMPARE(m_line->readReply(), kKeepAliveReply); // the request waited in the pty
}

void TestFakeProcessor::serialPortReachesItThroughComDir()
{
    ComDir comDir;
    QVERIFY(comDir.isValid());
    QVERIFY(m_fake->linkAs(comDir, 7));
    // The test's own descriptor is closed so that it does not hold the slave while the
    // application's port opens it.
    m_line.reset();

    // The application's port opens the line exclusively and closes it again;
    // the fake must stay reachable across such reopenings.
    CWinSerialPort port;
    port.setPort(7);
    for (int round = 0; round < 2; ++round) {
        QVERIFY(port.open());
        // The request is written one byte at a time through the serial port. Reads are retried
        // with a short sleep until the 11 reply bytes have arrived or the deadline passes.
        for (char byte : kKeepAliveRequest)
            QVERIFY(port.writeByte(quint8(byte)));
        QByteArray received;
        const QDeadlineTimer deadline(kReplyTimeoutMs);
        while (received.size() < kKeepAliveReply.size() && !deadline.hasExpired()) {
            unsigned char byte = 0;
            if (port.readByte(&byte))
                received.append(char(byte));
            else
                QThread::usleep(500);
        }
        QCOMPARE(received, kKeepAliveReply);
        port.close();
    }
}

void TestFakeProcessor::silentIsRecordedAndSwitchable()
{
    m_fake->setSilent(true);
    QVERIFY(m_line->send(kKeepAliveRequest));
    // Waiting for the frame first shows the request arrived, so the quiet period that follows
    // shows silence, not a slow reply.
    QVERIFY(m_fake->waitForFrames(1, kReplyTimeoutMs));
    QVERIFY(m_line->readUntilQuiet(300).isEmpty());

    m_fake->setSilent(false);
    QVERIFY(m_line->send(kKeepAliveRequest));
    QCOMPARE(m_line->readReply(), kKeepAliveReply);
}

void TestFakeProcessor::silentForOneCommandOnly()
{
    FakeProcessor::Faults silent;
    silent.silent = true;
    m_fake->setFaultsFor(0x05, silent);

    QVERIFY(m_line->send(kKeepAliveRequest));
    QVERIFY(m_line->send(request(0x01)));
    // Only the search's reply comes back. A reply to the keep-alive sent before it would have
    // arrived first.
    QCOMPARE(m_line->readReply(), fakeframes::encodeReply(0x01, {}));

    m_fake->clearFaultsFor(0x05);
    QVERIFY(m_line->send(kKeepAliveRequest));
    QCOMPARE(m_line->readReply(), kKeepAliveReply);
}

void TestFakeProcessor::lateReplyWaits()
{
    m_fake->setReplyDelayMs(400);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(m_line->send(kKeepAliveRequest));
    QCOMPARE(m_line->readReply(), kKeepAliveReply);
    // The bound sits a little under the 400 ms delay so that timer granularity cannot fail the
    // test.
    QVERIFY2(clock.elapsed() >= 380, QByteArray::number(clock.elapsed()).constData());
}

void TestFakeProcessor::corruptChecksum()
{
    m_fake->setCorruptChecksum(true);
    QVERIFY(m_line->send(kKeepAliveRequest));
    const QByteArray received = m_line->readReply();
    QCOMPARE(received.size(), kKeepAliveReply.size());
    // In a frame with no payload, byte 7 is the checksum: it must differ while every other byte is
    // unchanged.
    QVERIFY(received.at(7) != kKeepAliveReply.at(7));
    QCOMPARE(received.left(7), kKeepAliveReply.left(7));
    QCOMPARE(received.mid(8), kKeepAliveReply.mid(8));
}

void TestFakeProcessor::noiseBeforeReply()
{
    m_fake->setNoise(true);
    QVERIFY(m_line->send(kKeepAliveRequest));
    const QByteArray received = m_line->readReply();
    QVERIFY(received.size() > kKeepAliveReply.size());
    QVERIFY(received.endsWith(kKeepAliveReply));
    // The noise must not contain the first byte of the reply header, so it cannot be taken for the
    // start of a reply.
    QVERIFY(!received.left(received.size() - kKeepAliveReply.size()).contains('\x44'));
}

void TestFakeProcessor::droppedLastTrailerByte()
{
    m_fake->setDropLastTrailerByte(true);
    QVERIFY(m_line->send(kKeepAliveRequest));
    // readBytes is used because readReply would wait for a complete frame until the time-out. The
    // quiet read afterwards shows the last byte never comes.
    QCOMPARE(m_line->readBytes(kKeepAliveReply.size() - 1), kKeepAliveReply.chopped(1));
    QVERIFY(m_line->readUntilQuiet(300).isEmpty());
}

void TestFakeProcessor::hangUpMidReply()
{
    // The chunk-read reply is 11 + 66 = 77 bytes, so hanging up after 20 cuts it well short of
    // complete.
    m_fake->setHangUpAfterBytes(20);
    QVERIFY(m_line->send(request(0xf1, bytes({0, 7}))));
    const QByteArray received = m_line->readReply();
    QVERIFY(!decodeReply(received).complete);
    QVERIFY(received.size() <= 20);
    QVERIFY(m_line->hungUp());
    // After the hang-up the fake reports it, has recorded the single request, stops running and
    // cannot be started again.
    QTRY_VERIFY(m_fake->isHungUp());
    QCOMPARE(m_fake->frameCount(), 1);
    QTRY_VERIFY(!m_fake->isRunning());
    QVERIFY(!m_fake->start());
}

void TestFakeProcessor::pacedReplyTakesWireTime()
{
    m_fake->setPaced(true);
    QElapsedTimer clock;
    clock.start();
    // Command 0xd7 is chosen because its 82-byte reply is long enough for pacing to take
    // measurable time.
    QVERIFY(m_line->send(request(0xd7)));
    const QByteArray received = m_line->readReply();
    const qint64 elapsedMs = clock.elapsed();
    QCOMPARE(received.size(), 11 + 82);

    // 93 bytes at 3840 a second take 24 ms. Only the lower bound is checked:
    // a loaded machine makes replies later, never earlier.
    const double wireMs = received.size() * 1000.0 / FakeProcessor::kBytesPerSecond;
    // The 0.9 factor leaves room for clock granularity below the computed wire time.
    QVERIFY2(elapsedMs >= qint64(0.9 * wireMs), QByteArray::number(elapsedMs).constData());
}

QTEST_GUILESS_MAIN(TestFakeProcessor)
#include "tst_fakeprocessor.moc"
