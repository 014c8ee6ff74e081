// The serial port against real pseudo-terminals: COM numbers are linked to
// pseudo-terminal slaves through a temporary VELMORA_COM_DIR, and the test
// plays the far end of the cable on the master side.

#include "device/comportmap.h"
#include "device/winserialport.h"
#include "support/ptypair.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kComDirVariable = "VELMORA_COM_DIR";

QByteArray allByteValues()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    return bytes;
}

// Reads up to count bytes through the port, waiting for them to arrive.
QByteArray readThroughPort(CWinSerialPort& port, int count, int timeoutMs = 5000)
{
    QByteArray received;
    const QDeadlineTimer deadline(timeoutMs);
    while (received.size() < count && !deadline.hasExpired()) {
        unsigned char byte = 0;
        if (port.readByte(&byte))
            received.append(char(byte));
        else
            QThread::usleep(200);
    }
    return received;
}

// Puts the slave side into a cooked, slow, flow-controlled state, so that a
// test sees whether opening the port really sets up the line.
void cookLine(int masterFd)
{
    termios settings{};
    QCOMPARE(::tcgetattr(masterFd, &settings), 0);
    ::cfsetispeed(&settings, B9600);
    ::cfsetospeed(&settings, B9600);
    settings.c_cflag |= CSTOPB | CRTSCTS;
    settings.c_iflag |= IXON | IXOFF | IXANY | ICRNL | INLCR | ISTRIP;
    settings.c_oflag |= OPOST | ONLCR;
    settings.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    QCOMPARE(::tcsetattr(masterFd, TCSANOW, &settings), 0);
}

speed_t lineSpeed(int masterFd)
{
    termios settings{};
    ::tcgetattr(masterFd, &settings);
    return ::cfgetospeed(&settings);
}

void setLineSpeed(int masterFd, speed_t speed)
{
    termios settings{};
    ::tcgetattr(masterFd, &settings);
    ::cfsetispeed(&settings, speed);
    ::cfsetospeed(&settings, speed);
    ::tcsetattr(masterFd, TCSANOW, &settings);
}

// True while thread tid of this process sleeps in poll(): the kernel names the
// system call a blocked thread waits in, and "running" otherwise.
bool blockedInPoll(pid_t tid)
{
    std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    if (!(file >> number))
        return false;
#ifdef SYS_poll
    if (number == SYS_poll)
        return true;
#endif
    return number == SYS_ppoll;
}

// Waits up to timeoutMs until thread tid sleeps in poll(); false if it never did.
bool waitUntilBlockedInPoll(pid_t tid, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!blockedInPoll(tid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

// Hides VELMORA_COM_DIR for the lifetime of the object.
class ScopedNoComDir
{
public:
    ScopedNoComDir()
        : m_wasSet(qEnvironmentVariableIsSet(kComDirVariable))
        , m_old(qgetenv(kComDirVariable))
    {
        qunsetenv(kComDirVariable);
    }
    ~ScopedNoComDir()
    {
        if (m_wasSet)
            qputenv(kComDirVariable, m_old);
    }

private:
    bool m_wasSet;
    QByteArray m_old;
};

// A pseudo-terminal reachable as COM<comNumber>, and a port set to that number.
// The port's destructor leaves the device open by design; the rig closes it.
struct PortRig
{
    explicit PortRig(int comNumber = 5)
    {
        linked = pty.isValid() && comDir.isValid() && comDir.link(comNumber, pty.slavePath());
        port.setPort(comNumber);
    }
    ~PortRig() { port.close(); }

    PtyPair pty;
    ComDir comDir;
    CWinSerialPort port;
    bool linked = false;
};

// What happens on the line before or during a wait for input.
enum class WaitSituation {
    NothingSent,
    ByteWaiting,
    ByteSentDuringTheWait,
    FarEndHungUp,
    PortClosed,
    ClosedDuringTheWait,
    ClosedThenByteSentDuringTheWait,
};

} // namespace

Q_DECLARE_METATYPE(WaitSituation)

class TestSerialPort : public QObject
{
    Q_OBJECT

private slots:
    void fixedTable_data();
    void fixedTable();
    void comDirOverridesTable_data();
    void comDirOverridesTable();
    void comDirRestoresPreviousValue();

    void newPortIsClosedWithNumberZero();
    void openFails_data();
    void openFails();
    void comDirIsReadAtEachOpen();
    void openOnOpenPortKeepsLineUntouched();
    void setPortWithSameNumberKeepsOpenPortUntouched();
    void setPortWithNewNumberReopensUnderIt();
    void setPortZeroClosesOpenPort();
    void closeOnClosedPortIsHarmless();

    void openSetsRawLine();
    void allByteValuesPassUntouched();
    void readOnEmptyInputReturnsAtOnce();
    void waitReadable_data();
    void waitReadable();
    void flushInputDiscardsReceivedBytes();
    void writeWaitsOutFullOutputBuffer();

    void secondOpenerFailsWhileFirstHoldsDevice();
    void lineHeldExclusivelyByAnotherProgramIsLeftAlone();
    void hangUpIsNotTakenForIdleLine_data();
    void hangUpIsNotTakenForIdleLine();
    void competingReadersKeepHealthyLineOpen();
};

void TestSerialPort::fixedTable_data()
{
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<QString>("device");

    QTest::newRow("COM-1") << -1 << QString();
    QTest::newRow("COM0") << 0 << QString();
    QTest::newRow("COM1") << 1 << "/dev/ttyS0";
    QTest::newRow("COM4") << 4 << "/dev/ttyS3";
    QTest::newRow("COM5") << 5 << "/dev/ttyUSB0";
    QTest::newRow("COM36") << 36 << "/dev/ttyUSB31";
    QTest::newRow("COM37") << 37 << "/dev/ttyACM0";
    QTest::newRow("COM68") << 68 << "/dev/ttyACM31";
    QTest::newRow("COM69") << 69 << "/dev/ttyS4";
    QTest::newRow("COM100") << 100 << "/dev/ttyS35";
    QTest::newRow("COM101") << 101 << QString();
}

void TestSerialPort::fixedTable()
{
    QFETCH(int, comNumber);
    QFETCH(QString, device);

    ScopedNoComDir noComDir;
    QCOMPARE(ComPortMap::fixedDevicePath(comNumber), device);
    QCOMPARE(ComPortMap::devicePath(comNumber), device);

    qputenv(kComDirVariable, QByteArray()); // set but empty: the table still applies
    QCOMPARE(ComPortMap::devicePath(comNumber), device);
}

void TestSerialPort::comDirOverridesTable_data()
{
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<QString>("entry");

    QTest::newRow("COM0") << 0 << QString();
    QTest::newRow("COM1") << 1 << "COM1";
    QTest::newRow("COM5") << 5 << "COM5";
    QTest::newRow("COM100") << 100 << "COM100";
    QTest::newRow("COM101") << 101 << QString();
}

void TestSerialPort::comDirOverridesTable()
{
    QFETCH(int, comNumber);
    QFETCH(QString, entry);

    ComDir comDir;
    QVERIFY(comDir.isValid());
    const QString expected = entry.isEmpty() ? QString() : comDir.path() + '/' + entry;
    QCOMPARE(ComPortMap::devicePath(comNumber), expected);
}

void TestSerialPort::comDirRestoresPreviousValue()
{
    ScopedNoComDir noComDir;
    {
        ComDir outer;
        {
            ComDir inner;
            QCOMPARE(qEnvironmentVariable(kComDirVariable), inner.path());
        }
        QCOMPARE(qEnvironmentVariable(kComDirVariable), outer.path());
    }
    QVERIFY(!qEnvironmentVariableIsSet(kComDirVariable));
}

void TestSerialPort::newPortIsClosedWithNumberZero()
{
    CWinSerialPort port;
    QCOMPARE(port.getPort(), 0);
    QVERIFY(!port.isOpen());
    QVERIFY(!port.open());
    unsigned char byte = 0x5a;
    QVERIFY(!port.readByte(&byte));
    QCOMPARE(byte, 0x5a);
    QVERIFY(!port.writeByte(0x11));
    QVERIFY(!port.spareOp(1));

    port.setPort(7); // a closed port only takes the number
    QCOMPARE(port.getPort(), 7);
    QVERIFY(!port.isOpen());
}

void TestSerialPort::openFails_data()
{
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<QString>("linkTarget"); // empty: no link at all

    QTest::newRow("number 0") << 0 << QString();
    QTest::newRow("negative number") << -3 << QString();
    QTest::newRow("number 101") << 101 << QString();
    QTest::newRow("no entry for the number") << 7 << QString();
    QTest::newRow("dangling link") << 7 << "/nonexistent/ttyX";
    QTest::newRow("not a terminal") << 7 << "REGULAR_FILE";
}

void TestSerialPort::openFails()
{
    QFETCH(int, comNumber);
    QFETCH(QString, linkTarget);

    ComDir comDir;
    QVERIFY(comDir.isValid());
    if (linkTarget == "REGULAR_FILE") {
        linkTarget = comDir.path() + "/plain.bin";
        QFile file(linkTarget);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (!linkTarget.isEmpty())
        QVERIFY(comDir.link(comNumber, linkTarget));

    CWinSerialPort port;
    port.setPort(comNumber);
    QVERIFY(!port.open());
    QVERIFY(!port.isOpen());
    QCOMPARE(port.getPort(), comNumber);
}

void TestSerialPort::comDirIsReadAtEachOpen()
{
    PtyPair first;
    PtyPair second;
    QVERIFY(first.isValid() && second.isValid());
    CWinSerialPort port;
    port.setPort(5);

    ComDir firstDir;
    QVERIFY(firstDir.link(5, first.slavePath()));
    QVERIFY(port.open());
    QVERIFY(port.writeByte('a'));
    port.close();
    QCOMPARE(first.readFromSlaveSide(5000), QByteArray("a"));

    ComDir secondDir;
    QVERIFY(secondDir.link(5, second.slavePath()));
    QVERIFY(port.open());
    QVERIFY(port.writeByte('b'));
    port.close();
    QCOMPARE(second.readFromSlaveSide(5000), QByteArray("b"));
    QCOMPARE(first.readFromSlaveSide(0), QByteArray());
}

void TestSerialPort::openOnOpenPortKeepsLineUntouched()
{
    PortRig rig;
    QVERIFY(rig.linked);
    QVERIFY(rig.port.open());
    QCOMPARE(lineSpeed(rig.pty.masterFd()), speed_t(B38400));

    // A reconfiguration would put the speed back to 38400.
    setLineSpeed(rig.pty.masterFd(), B4800);
    QVERIFY(rig.port.open());
    QVERIFY(rig.port.isOpen());
    QCOMPARE(lineSpeed(rig.pty.masterFd()), speed_t(B4800));
}

void TestSerialPort::setPortWithSameNumberKeepsOpenPortUntouched()
{
    PortRig rig(5);
    QVERIFY(rig.linked);
    QVERIFY(rig.port.open());
    setLineSpeed(rig.pty.masterFd(), B4800);
    QVERIFY(rig.pty.writeToSlaveSide("xy"));
    QCOMPARE(readThroughPort(rig.port, 1), QByteArray("x"));

    rig.port.setPort(5);

    QVERIFY(rig.port.isOpen());
    QCOMPARE(rig.port.getPort(), 5);
    QCOMPARE(lineSpeed(rig.pty.masterFd()), speed_t(B4800)); // not reopened
    QCOMPARE(readThroughPort(rig.port, 1), QByteArray("y"));
}

void TestSerialPort::setPortWithNewNumberReopensUnderIt()
{
    PortRig rig(5);
    PtyPair other;
    QVERIFY(rig.linked && other.isValid());
    QVERIFY(rig.comDir.link(6, other.slavePath()));
    QVERIFY(rig.port.open());

    rig.port.setPort(6);

    QVERIFY(rig.port.isOpen());
    QCOMPARE(rig.port.getPort(), 6);
    QVERIFY(rig.port.writeByte(0x42));
    QCOMPARE(other.readFromSlaveSide(5000), QByteArray("\x42"));
    QCOMPARE(rig.pty.readFromSlaveSide(0), QByteArray());

    // COM5 was released on the way.
    CWinSerialPort second;
    second.setPort(5);
    QVERIFY(second.open());
    second.close();
}

void TestSerialPort::setPortZeroClosesOpenPort()
{
    PortRig rig(5);
    QVERIFY(rig.linked);
    QVERIFY(rig.port.open());

    rig.port.setPort(0);

    QVERIFY(!rig.port.isOpen());
    QCOMPARE(rig.port.getPort(), 0);
    QVERIFY(!rig.port.open());

    rig.port.setPort(5);
    QVERIFY(!rig.port.isOpen()); // a closed port stays closed
    QVERIFY(rig.port.open());
}

void TestSerialPort::closeOnClosedPortIsHarmless()
{
    PortRig rig;
    QVERIFY(rig.linked);
    rig.port.close();
    QVERIFY(!rig.port.isOpen());

    QVERIFY(rig.port.open());
    rig.port.close();
    rig.port.close();
    QVERIFY(!rig.port.isOpen());
    QCOMPARE(rig.port.getPort(), 5);

    // The device was released once and can be taken again.
    QVERIFY(rig.port.open());
    QVERIFY(rig.port.writeByte(0x11));
    QCOMPARE(rig.pty.readFromSlaveSide(5000), QByteArray("\x11"));
}

void TestSerialPort::openSetsRawLine()
{
    PortRig rig;
    QVERIFY(rig.linked);
    cookLine(rig.pty.masterFd());

    QVERIFY(rig.port.open());

    termios line{};
    QCOMPARE(::tcgetattr(rig.pty.masterFd(), &line), 0);
    QCOMPARE(::cfgetispeed(&line), speed_t(B38400));
    QCOMPARE(::cfgetospeed(&line), speed_t(B38400));
    QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QCOMPARE(line.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    QCOMPARE(line.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), tcflag_t(0));
    QCOMPARE(line.c_oflag & OPOST, tcflag_t(0));
    QCOMPARE(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), tcflag_t(0));
}

void TestSerialPort::allByteValuesPassUntouched()
{
    PortRig rig;
    QVERIFY(rig.linked);
    cookLine(rig.pty.masterFd()); // the port has to undo every translation
    QVERIFY(rig.port.open());
    const QByteArray bytes = allByteValues();

    for (const char byte : bytes)
        QVERIFY(rig.port.writeByte(static_cast<unsigned char>(byte)));
    QCOMPARE(rig.pty.readBytesFromSlaveSide(bytes.size(), 10000), bytes);

    QVERIFY(rig.pty.writeToSlaveSide(bytes));
    QCOMPARE(readThroughPort(rig.port, bytes.size(), 10000), bytes);
    // Nothing was echoed back to the far end.
    QCOMPARE(rig.pty.readFromSlaveSide(0), QByteArray());
}

void TestSerialPort::readOnEmptyInputReturnsAtOnce()
{
    PortRig rig;
    QVERIFY(rig.linked);
    QVERIFY(rig.port.open());

    // A blocking read would hang here for ever, as nothing is ever sent.
    QElapsedTimer elapsed;
    elapsed.start();
    unsigned char byte = 0x5a;
    for (int i = 0; i < 1000; ++i)
        QVERIFY(!rig.port.readByte(&byte));
    rig.port.flushInput();
    QVERIFY2(elapsed.elapsed() < 3000, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(byte, 0x5a);
    QVERIFY(rig.port.isOpen()); // an idle line is not a failure
}

void TestSerialPort::waitReadable_data()
{
    QTest::addColumn<WaitSituation>("situation");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("endsEarly"); // well before its time is up

    QTest::newRow("nothing sent") << WaitSituation::NothingSent << 100 << false << false;
    QTest::newRow("byte waiting") << WaitSituation::ByteWaiting << 5000 << true << true;
    QTest::newRow("byte sent during the wait")
        << WaitSituation::ByteSentDuringTheWait << 5000 << true << true;
    // Readable so that the next read meets the failure and closes the port.
    QTest::newRow("far end hung up") << WaitSituation::FarEndHungUp << 5000 << true << true;
    QTest::newRow("port closed") << WaitSituation::PortClosed << 5000 << false << true;
    QTest::newRow("closed by another thread during the wait")
        << WaitSituation::ClosedDuringTheWait << 300 << false << false;
    // Linux does not wake a poll whose descriptor another thread closed; the far
    // end's byte does, and poll then reports the stale descriptor as ready.
    QTest::newRow("closed by another thread during the wait, then a byte sent")
        << WaitSituation::ClosedThenByteSentDuringTheWait << 5000 << false << true;
}

void TestSerialPort::waitReadable()
{
    QFETCH(WaitSituation, situation);
    QFETCH(int, timeoutMs);
    QFETCH(bool, readable);
    QFETCH(bool, endsEarly);

    PortRig rig;
    QVERIFY(rig.linked);
    QVERIFY(rig.port.open());
    std::thread other;
    std::atomic<bool> closedDuringPoll{false};
    switch (situation) {
    case WaitSituation::NothingSent:
        break;
    case WaitSituation::ByteWaiting:
        QVERIFY(rig.pty.writeToSlaveSide("Z"));
        break;
    case WaitSituation::ByteSentDuringTheWait:
        other = std::thread([&] {
            QThread::msleep(50);
            rig.pty.writeToSlaveSide("Z");
        });
        break;
    case WaitSituation::FarEndHungUp:
        rig.pty.hangUp();
        break;
    case WaitSituation::PortClosed:
        rig.port.close();
        break;
    case WaitSituation::ClosedDuringTheWait:
    case WaitSituation::ClosedThenByteSentDuringTheWait: {
        // Closed only once the wait sits in poll on the port's descriptor.
        const pid_t waiter = pid_t(::syscall(SYS_gettid));
        const bool byteFollows = situation == WaitSituation::ClosedThenByteSentDuringTheWait;
        other = std::thread([&, waiter, byteFollows] {
            closedDuringPoll = waitUntilBlockedInPoll(waiter, 5000);
            rig.port.close();
            if (byteFollows)
                rig.pty.writeToSlaveSide("Z");
        });
        break;
    }
    }

    QElapsedTimer clock;
    clock.start();
    const bool result = rig.port.waitReadable(timeoutMs);
    const qint64 elapsed = clock.elapsed();
    if (other.joinable())
        other.join();

    if (situation == WaitSituation::ClosedDuringTheWait
        || situation == WaitSituation::ClosedThenByteSentDuringTheWait)
        QVERIFY2(closedDuringPoll, "the port was not closed during the wait");
    QCOMPARE(result, readable);
    if (endsEarly)
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
    else
        QVERIFY2(elapsed >= timeoutMs, qPrintable(QString::number(elapsed)));

    unsigned char byte = 0;
    if (situation == WaitSituation::ByteWaiting || situation == WaitSituation::ByteSentDuringTheWait) {
        QVERIFY(rig.port.readByte(&byte));
        QCOMPARE(byte, 'Z');
    } else if (situation == WaitSituation::FarEndHungUp) {
        QVERIFY(!rig.port.readByte(&byte));
        QVERIFY(!rig.port.isOpen());
    }
}

void TestSerialPort::flushInputDiscardsReceivedBytes()
{
    PortRig rig;
    QVERIFY(rig.linked);
    QVERIFY(rig.port.open());

    // Once the first byte of a write is readable, the whole write has arrived.
    QVERIFY(rig.pty.writeToSlaveSide("stale reply"));
    QCOMPARE(readThroughPort(rig.port, 1), QByteArray("s"));
    rig.port.flushInput();
    unsigned char byte = 0;
    QVERIFY(!rig.port.readByte(&byte));

    QVERIFY(rig.pty.writeToSlaveSide("Z"));
    QCOMPARE(readThroughPort(rig.port, 1), QByteArray("Z"));
    QVERIFY(rig.port.isOpen());
}

void TestSerialPort::writeWaitsOutFullOutputBuffer()
{
    PortRig rig;
    QVERIFY(rig.linked);
    QVERIFY(rig.port.open());

    // Far more than a pseudo-terminal buffers, so the writer meets a full buffer.
    const int total = 256 * 1024;
    std::atomic<int> written{0};
    std::atomic<bool> failed{false};
    std::thread writer([&] {
        for (int i = 0; i < total; ++i) {
            if (!rig.port.writeByte(static_cast<unsigned char>(i))) {
                failed = true;
                return;
            }
            ++written;
        }
    });

    // Start draining only once the writer has stalled on the full buffer.
    int lastSeen = -1;
    while (written != lastSeen && written < total && !failed) {
        lastSeen = written;
        QThread::msleep(50);
    }
    const bool stalledBeforeEnd = written < total;
    QByteArray received;
    const QDeadlineTimer deadline(60000);
    while (received.size() < total && !failed && !deadline.hasExpired())
        received += rig.pty.readBytesFromSlaveSide(total - int(received.size()), 500);
    writer.join();

    QVERIFY(!failed);
    QVERIFY(stalledBeforeEnd);
    QCOMPARE(received.size(), total);
    for (int i = 0; i < total; ++i) {
        if (static_cast<unsigned char>(received.at(i)) != static_cast<unsigned char>(i))
            QFAIL(qPrintable(QStringLiteral("byte %1 differs").arg(i)));
    }
}

void TestSerialPort::secondOpenerFailsWhileFirstHoldsDevice()
{
    PortRig rig(5);
    QVERIFY(rig.linked);
    QVERIFY(rig.comDir.link(9, rig.pty.slavePath())); // the same device under another number
    QVERIFY(rig.port.open());

    CWinSerialPort sameNumber;
    sameNumber.setPort(5);
    CWinSerialPort otherNumber;
    otherNumber.setPort(9);
    QVERIFY(!sameNumber.open());
    QVERIFY(!otherNumber.open());
    QVERIFY(rig.port.isOpen());

    rig.port.close();
    QVERIFY(sameNumber.open());
    QVERIFY(!rig.port.open());
    sameNumber.close();
    QVERIFY(otherNumber.open());
    otherNumber.close();
}

void TestSerialPort::hangUpIsNotTakenForIdleLine_data()
{
    QTest::addColumn<bool>("writeFirst");
    QTest::addColumn<QByteArray>("pendingInput");

    QTest::newRow("read notices") << false << QByteArray();
    QTest::newRow("read notices, input pending") << false << QByteArray("\x44\x55");
    QTest::newRow("write notices") << true << QByteArray();
}

void TestSerialPort::hangUpIsNotTakenForIdleLine()
{
    QFETCH(bool, writeFirst);
    QFETCH(QByteArray, pendingInput);

    PortRig rig;
    QVERIFY(rig.linked);
    QVERIFY(rig.port.open());
    if (!pendingInput.isEmpty())
        QVERIFY(rig.pty.writeToSlaveSide(pendingInput));

    rig.pty.hangUp();

    unsigned char byte = 0;
    if (writeFirst)
        QVERIFY(!rig.port.writeByte(0x11));
    // Bytes that were still in flight may be read; then the failure shows.
    const QDeadlineTimer deadline(5000);
    int bytesRead = 0;
    while (rig.port.isOpen() && !deadline.hasExpired() && bytesRead <= pendingInput.size())
        bytesRead += rig.port.readByte(&byte) ? 1 : 0;

    QVERIFY(!rig.port.isOpen());
    QVERIFY(bytesRead <= pendingInput.size());
    QVERIFY(!rig.port.readByte(&byte));
    QVERIFY(!rig.port.writeByte(0x11));
    QVERIFY(!rig.port.open()); // the device is gone
}

// Two threads reading one port (the searcher does this) can race for the byte
// that the queue count promised; the loser must not take the line for dead.
void TestSerialPort::competingReadersKeepHealthyLineOpen()
{
    PortRig rig;
    QVERIFY(rig.linked);
    QVERIFY(rig.port.open());

    std::atomic<bool> stop{false};
    std::atomic<int> received{0};
    auto reader = [&] {
        unsigned char byte = 0;
        while (!stop)
            received += rig.port.readByte(&byte) ? 1 : 0;
    };
    std::thread first(reader);
    std::thread second(reader);

    const QByteArray chunk(64, 'x');
    const int chunks = 200;
    for (int i = 0; i < chunks && rig.port.isOpen(); ++i) {
        QVERIFY(rig.pty.writeToSlaveSide(chunk));
        QThread::usleep(200);
    }
    const QDeadlineTimer deadline(5000);
    while (received < chunks * chunk.size() && rig.port.isOpen() && !deadline.hasExpired())
        QThread::usleep(500);
    stop = true;
    first.join();
    second.join();

    QVERIFY(rig.port.isOpen());
    QCOMPARE(int(received), chunks * int(chunk.size()));
}

// Another program that took the line in exclusive mode (without our lock):
// even with root rights the port neither opens it nor lifts that claim, and
// its line settings stay as that program set them.
void TestSerialPort::lineHeldExclusivelyByAnotherProgramIsLeftAlone()
{
    PortRig rig;
    QVERIFY(rig.linked);
    const int other = ::open(rig.pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    QVERIFY(other >= 0);
    setLineSpeed(rig.pty.masterFd(), B9600);
    QCOMPARE(::ioctl(other, TIOCEXCL), 0);

    QVERIFY(!rig.port.open());
    QVERIFY(!rig.port.isOpen());
    int exclusive = 0;
    QCOMPARE(::ioctl(other, TIOCGEXCL, &exclusive), 0);
    QCOMPARE(exclusive, 1);
    QCOMPARE(lineSpeed(rig.pty.masterFd()), speed_t(B9600));

    ::ioctl(other, TIOCNXCL);
    ::close(other);
    QVERIFY(rig.port.open());
}

QTEST_GUILESS_MAIN(TestSerialPort)
#include "tst_serialport.moc"
