#pragma once

#include "device/iserialport.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <functional>

// An in-memory serial port for deterministic protocol tests. Its input is a
// byte queue the test fills, either at once (also from another thread, which
// wakes a waitReadable) or released after a given number of further read
// attempts; every byte written is recorded, and each complete request frame
// can be answered by a responder. Switches make writes fail, make opening
// fail (a vanished device) or hold writes until the test lets them through.
// Opening, closing, flushing and failed writes are logged with their time.
// Thread-safe: the engine's worker and the test use it at once.
class ScriptedSerialPort : public ISerialPort
{
public:
    struct Event
    {
        QString what; // "open", "open-failed", "close", "flush", "write-failed"
        qint64 atNs; // since the port was created
    };

    ScriptedSerialPort();

    // ISerialPort
    void setPort(int portNumber) override;
    int getPort() override;
    bool open() override;
    void close() override;
    bool writeByte(unsigned char byte) override;
    bool readByte(unsigned char* out) override;
    bool spareOp(int) override { return false; }
    bool isOpen() override;
    void flushInput() override;
    // Waits on the input queue only: bytes held back for later read attempts
    // are not readable yet, so only reads release them.
    bool waitReadable(int timeoutMs) override;

    // Input
    void feed(const QByteArray& bytes);
    // The bytes become readable once readByte has been called readAttempts
    // more times (counting from now).
    void feedAfterReads(int readAttempts, const QByteArray& bytes);
    // Called with each request frame once its last byte (0x66 of 44 55 66)
    // has been written; what it returns becomes readable at once.
    void setResponder(std::function<QByteArray(const QByteArray& frame)> responder);

    // Switches
    void setOpenable(bool openable); // open() fails while false
    void setFailingWrites(int count); // the next count writes fail; -1: all
    void setWriteBudget(int bytes); // writes past the budget block; -1: no limit
    // True once a write is blocked by the budget (since the budget was last raised).
    bool waitForBlockedWriter(int timeoutMs);

    // Observation
    QByteArray written();
    int readAttempts();
    QList<Event> events();
    QStringList eventNames();

private:
    void releaseDueInput();
    void logEvent(const QString& what);

    struct PendingInput
    {
        int releaseAtRead;
        QByteArray bytes;
    };

    QMutex m_mutex;
    QWaitCondition m_changed;
    QElapsedTimer m_clock;
    int m_portNumber = 0;
    bool m_open = false;
    bool m_openable = true;
    int m_failingWrites = 0;
    int m_writeBudget = -1;
    bool m_writerBlocked = false;
    QByteArray m_input;
    QList<PendingInput> m_pending;
    int m_readAttempts = 0;
    QByteArray m_written;
    QByteArray m_frame;
    std::function<QByteArray(const QByteArray&)> m_responder;
    QList<Event> m_events;
};
