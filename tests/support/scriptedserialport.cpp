/*
 * An in-memory serial port shared by the engine's worker thread and the test. Every method takes
 * m_mutex, and m_changed is the one wait condition, woken when input arrives, the port closes, the
 * write budget changes or a writer blocks. Each written byte goes into m_written and m_frame, and
 * a complete marked frame is passed to the responder, whose reply is appended to the input. Input
 * from feed is readable at once, while feedAfterReads entries wait until enough readByte calls
 * have passed. Opens, closes, flushes and failed writes are logged with the time since
 * construction.
 */
#include "support/scriptedserialport.h"

#include <QDeadlineTimer>

ScriptedSerialPort::ScriptedSerialPort()
{
    // The clock starts here, so every event's atNs counts from construction.
    m_clock.start();
}

void ScriptedSerialPort::setPort(int portNumber)
{
    QMutexLocker lock(&m_mutex);
    // Setting the same number again logs nothing and leaves the port open or closed as it was.
    if (portNumber == m_portNumber)
        return;
    m_portNumber = portNumber;
    // On an open port a port change logs a close and then a reopen attempt, which fails while
    // openable is false. A closed port just takes the new number.
    if (m_open) {
        m_open = false;
        logEvent(QStringLiteral("close"));
        m_open = m_openable;
        logEvent(m_open ? QStringLiteral("open") : QStringLiteral("open-failed"));
    }
}

int ScriptedSerialPort::getPort()
{
    QMutexLocker lock(&m_mutex);
    return m_portNumber;
}

bool ScriptedSerialPort::open()
{
    QMutexLocker lock(&m_mutex);
    // A port that is already open reports success and logs nothing, even if openable has since
    // been cleared.
    if (m_open)
        return true;
    m_open = m_openable;
    logEvent(m_open ? QStringLiteral("open") : QStringLiteral("open-failed"));
    return m_open;
}

void ScriptedSerialPort::close()
{
    QMutexLocker lock(&m_mutex);
    m_open = false;
    logEvent(QStringLiteral("close"));
    // The wake lets waitReadable see the closed port and return false without waiting out its
    // timeout.
    m_changed.wakeAll();
}

bool ScriptedSerialPort::writeByte(unsigned char byte)
{
    QMutexLocker lock(&m_mutex);
    // At a budget of 0 the writer marks itself blocked, wakes waitForBlockedWriter and sleeps
    // until the budget changes. A budget of 3 lets three bytes through and blocks the fourth. A
    // budget of -1 never blocks and is never decremented.
    while (m_writeBudget == 0) {
        m_writerBlocked = true;
        m_changed.wakeAll();
        m_changed.wait(&m_mutex);
    }
    m_writerBlocked = false;
    if (m_writeBudget > 0)
        --m_writeBudget;

    // The budget is used up even by a failing write. A failure drops the partial frame, so the
    // responder only sees a frame sent again from its first byte. A failing count of -1 never
    // counts down.
    if (!m_open || m_failingWrites != 0) {
        if (m_failingWrites > 0)
            --m_failingWrites;
        m_frame.clear();
        logEvent(QStringLiteral("write-failed"));
        return false;
    }
    m_written.append(char(byte));
    m_frame.append(char(byte));
    // Checked after every byte, so the responder runs on the byte that completes the end marker.
    // Without a responder the frame is still cleared.
    if (m_frame.endsWith(QByteArray("\x44\x55\x66", 3))
        && m_frame.startsWith(QByteArray("\x11\x22\x33", 3))) {
        if (m_responder) {
            m_input.append(m_responder(m_frame));
            m_changed.wakeAll();
        }
        m_frame.clear();
    }
    return true;
}

bool ScriptedSerialPort::readByte(unsigned char* out)
{
    QMutexLocker lock(&m_mutex);
    // The attempt is counted before anything else, even on a closed port or empty input, so every
    // call moves the feedAfterReads schedule forward.
    ++m_readAttempts;
    releaseDueInput();
    if (!m_open || m_input.isEmpty())
        return false;
    *out = static_cast<unsigned char>(m_input.at(0));
    m_input.remove(0, 1);
    return true;
}

bool ScriptedSerialPort::isOpen()
{
    QMutexLocker lock(&m_mutex);
    return m_open;
}

void ScriptedSerialPort::flushInput()
{
    QMutexLocker lock(&m_mutex);
    m_input.clear();
    logEvent(QStringLiteral("flush"));
}

bool ScriptedSerialPort::waitReadable(int timeoutMs)
{
    // The deadline is fixed before the lock is taken, so time spent waiting for the mutex counts
    // against the timeout.
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    QMutexLocker lock(&m_mutex);
    while (m_open && m_input.isEmpty()) {
        if (!m_changed.wait(&m_mutex, deadline))
            break;
    }
    return m_open && !m_input.isEmpty();
}

void ScriptedSerialPort::feed(const QByteArray& bytes)
{
    QMutexLocker lock(&m_mutex);
    m_input.append(bytes);
    m_changed.wakeAll();
}

void ScriptedSerialPort::feedAfterReads(int readAttempts, const QByteArray& bytes)
{
    QMutexLocker lock(&m_mutex);
    // With 5 reads so far and readAttempts 2, the mark is 7. Reads six and seven find nothing from
    // it, and read eight, which lifts the count past 7, releases the bytes and can return the
    // first one.
    m_pending.append({m_readAttempts + readAttempts, bytes});
}

void ScriptedSerialPort::setResponder(std::function<QByteArray(const QByteArray&)> responder)
{
    QMutexLocker lock(&m_mutex);
    m_responder = std::move(responder);
}

void ScriptedSerialPort::setOpenable(bool openable)
{
    QMutexLocker lock(&m_mutex);
    m_openable = openable;
}

void ScriptedSerialPort::setFailingWrites(int count)
{
    QMutexLocker lock(&m_mutex);
    m_failingWrites = count;
}

void ScriptedSerialPort::setWriteBudget(int bytes)
{
    QMutexLocker lock(&m_mutex);
    m_writeBudget = bytes;
    // A writer blocked so far is about to move on; waitForBlockedWriter()
    // then waits for the next block.
    if (bytes != 0)
        m_writerBlocked = false;
    m_changed.wakeAll();
}

bool ScriptedSerialPort::waitForBlockedWriter(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    while (!m_writerBlocked) {
        // On timeout the flag is returned as it is, so a block that came just at the deadline
        // still counts.
        if (!m_changed.wait(&m_mutex, deadline))
            return m_writerBlocked;
    }
    return true;
}

QByteArray ScriptedSerialPort::written()
{
    QMutexLocker lock(&m_mutex);
    return m_written;
}

int ScriptedSerialPort::readAttempts()
{
    QMutexLocker lock(&m_mutex);
    return m_readAttempts;
}

QList<ScriptedSerialPort::Event> ScriptedSerialPort::events()
{
    QMutexLocker lock(&m_mutex);
    return m_events;
}

QStringList ScriptedSerialPort::eventNames()
{
    QMutexLocker lock(&m_mutex);
    QStringList names;
    for (const Event& event : m_events)
        names.append(event.what);
    return names;
}

void ScriptedSerialPort::releaseDueInput()
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (m_readAttempts > it->releaseAtRead) {
            // Due entries are appended in list order, so feeds released by the same read keep the
            // order they were given in.
            m_input.append(it->bytes);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
}

void ScriptedSerialPort::logEvent(const QString& what)
{
    m_events.append({what, m_clock.nsecsElapsed()});
}
