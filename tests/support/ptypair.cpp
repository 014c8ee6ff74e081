/*
 * Builds the pseudo-terminal line and the COM folder that tests put between the application and a
 * fake processor. PtyPair's constructor opens the master non-blocking, unlocks it, and keeps a raw
 * slave descriptor open. The write and read helpers work on the master with poll deadlines through
 * waitFor. hangUp closes only the master, and the destructor also closes the kept slave. ComDir
 * sets VELMORA_COM_DIR for its lifetime and links COMn names inside its temporary folder.
 */
#include "support/ptypair.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

const char* const kComDirVariable = "VELMORA_COM_DIR";

// Waits until fd is ready for events or the deadline passes; false on time-out
// or when the descriptor reports an error or hang-up without the event.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd pfd{fd, events, 0};
        // For a forever deadline remainingTime is -1, which poll also takes as waiting without
        // limit; an interrupted poll is retried with whatever time is left.
        const int rc = ::poll(&pfd, 1, int(deadline.remainingTime()));
        if (rc < 0 && errno == EINTR)
            continue;
        // rc 0 is a time-out; a hang-up or error reported without the wanted event also gives
        // false.
        return rc > 0 && (pfd.revents & events);
    }
}

} // namespace

PtyPair::PtyPair()
{
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
    m_masterFd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_masterFd < 0) {
        m_error = QStringLiteral("posix_openpt: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    char name[128] = {};
    // grantpt and unlockpt must succeed before the slave can be opened; ptsname_r gives its path.
    if (::grantpt(m_masterFd) != 0 || ::unlockpt(m_masterFd) != 0
        || ::ptsname_r(m_masterFd, name, sizeof name) != 0) {
        m_error
            = QStringLiteral("pseudo-terminal set-up: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        hangUp();
        return;
    }
    m_slavePath = QString::fromLocal8Bit(name);
    ::fcntl(m_masterFd, F_SETFL, ::fcntl(m_masterFd, F_GETFL) | O_NONBLOCK);

    m_slaveKeepAliveFd = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (m_slaveKeepAliveFd < 0) {
        m_error
            = QStringLiteral("open %1: %2").arg(m_slavePath, QString::fromLocal8Bit(std::strerror(errno)));
        hangUp();
        return;
    }
    // Raw mode is set through the kept slave descriptor; when tcgetattr fails, the line keeps the
    // kernel's defaults.
    termios settings{};
    if (::tcgetattr(m_slaveKeepAliveFd, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(m_slaveKeepAliveFd, TCSANOW, &settings);
    }
}

bool PtyPair::writeToSlaveSide(const QByteArray& bytes)
{
    if (m_masterFd < 0)
        return false;
    // One deadline covers the whole write, so a slow reader gets one second in total rather than
    // one second per chunk.
    const QDeadlineTimer deadline(1000);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_masterFd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            // EAGAIN means the master's buffer is full, so the call waits for room until the
            // deadline passes.
            if (!waitFor(m_masterFd, POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

QByteArray PtyPair::readFromSlaveSide(int timeoutMs)
{
    QByteArray result;
    if (m_masterFd < 0 || !waitFor(m_masterFd, POLLIN, QDeadlineTimer(timeoutMs)))
        return result;
    char buffer[4096];
    for (;;) {
        // After the first wait, reading continues without further waits until a read fails with
        // anything but EINTR, or returns 0.
        const ssize_t n = ::read(m_masterFd, buffer, sizeof buffer);
        if (n > 0)
            result.append(buffer, n);
        else if (!(n < 0 && errno == EINTR))
            return result; // EAGAIN: drained
    }
}

QByteArray PtyPair::readBytesFromSlaveSide(int count, int timeoutMs)
{
    QByteArray result;
    const QDeadlineTimer deadline(timeoutMs);
    while (m_masterFd >= 0 && result.size() < count) {
        if (!waitFor(m_masterFd, POLLIN, deadline))
            break;
        char buffer[4096];
        // Never reads past count, so later bytes stay for the next call: with count 10 and 4 bytes
        // already read, at most 6 are asked for.
        const size_t wanted = std::min(sizeof buffer, size_t(count - result.size()));
        const ssize_t n = ::read(m_masterFd, buffer, wanted);
        if (n > 0)
            result.append(buffer, n);
        else if (!(n < 0 && (errno == EINTR || errno == EAGAIN)))
            break;
    }
    return result;
}

void PtyPair::hangUp()
{
    if (m_masterFd >= 0) {
        ::close(m_masterFd);
        // Set to -1 so that a second hangUp, or the destructor, does not close the descriptor
        // again.
        m_masterFd = -1;
    }
}

PtyPair::~PtyPair()
{
    hangUp();
    // Only now: while a slave descriptor is open the kernel keeps the
    // pseudo-terminal's number, so a hung-up line cannot be handed to another
    // process's new pair (at once, on a busy machine) and reached again
    // through a link to the old slave path.
    if (m_slaveKeepAliveFd >= 0)
        ::close(m_slaveKeepAliveFd);
}

ComDir::ComDir()
    : m_hadOldValue(qEnvironmentVariableIsSet(kComDirVariable))
    , m_oldValue(qgetenv(kComDirVariable))
{
    // The variable is set only when the folder was created.
    if (m_dir.isValid())
        qputenv(kComDirVariable, QFile::encodeName(m_dir.path()));
}

ComDir::~ComDir()
{
    // Restored even when the constructor did not set the variable.
    if (m_hadOldValue)
        qputenv(kComDirVariable, m_oldValue);
    else
        qunsetenv(kComDirVariable);
}

bool ComDir::link(int com, const QString& target)
{
    const QString name = m_dir.filePath(QStringLiteral("COM%1").arg(com));
    // An existing COMn is removed first, because QFile::link fails when the name already exists.
    QFile::remove(name);
    return QFile::link(target, name);
}

bool ComDir::unlink(int com)
{
    return QFile::remove(m_dir.filePath(QStringLiteral("COM%1").arg(com)));
}
