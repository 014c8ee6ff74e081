#include "device/serialdevice_posix.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace SerialDevice {

namespace {

constexpr int kWriteRoomTimeoutMs = 1000;
constexpr short kFailureEvents = POLLHUP | POLLERR | POLLNVAL;

int pollOnce(pollfd* pfd, int timeoutMs)
{
    int rc;
    do {
        rc = ::poll(pfd, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    return rc;
}

// Waits for room in the output buffer; false on time-out or hang-up.
bool waitUntilWritable(int fd, std::chrono::steady_clock::time_point deadline)
{
    const auto remaining
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (remaining.count() <= 0)
        return false;
    pollfd pfd{fd, POLLOUT, 0};
    return pollOnce(&pfd, int(remaining.count())) > 0 && (pfd.revents & POLLOUT)
        && !(pfd.revents & kFailureEvents);
}

// Milliseconds left until deadline, rounded down so that a wait never ends
// after it; 0 once it has passed.
int msUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

bool heldExclusivelyByOthers(int fd)
{
#ifdef TIOCGEXCL
    int exclusive = 0;
    return ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
#else
    (void)fd;
    return false;
#endif
}

} // namespace

int openDevice(const char* path)
{
    // Non-blocking so that a port waiting for a modem line cannot hang the open.
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    // TIOCEXCL alone does not stop a second opener with root rights; the
    // lock does (and also covers other programs that honour flock). A line
    // another program holds in exclusive mode is left alone as well: root
    // gets past that mode, and its settings and claim are not ours to touch.
    if (!::isatty(fd) || heldExclusivelyByOthers(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    ::ioctl(fd, TIOCEXCL);
    return fd;
}

void applyLineSettings(int fd)
{
    termios settings{};
    ::tcgetattr(fd, &settings);
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B38400);
    ::cfsetospeed(&settings, B38400);
    settings.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    // Reads are gated by the queued-byte count and the descriptor is
    // non-blocking; no minimum count or inter-byte timer either.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &settings);
}

void closeDevice(int fd)
{
    if (fd < 0)
        return;
    // The terminal may outlive this descriptor (e.g. a pseudo-terminal whose
    // other side stays open); do not leave it marked exclusive.
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

bool writeOne(int fd, unsigned char byte)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteRoomTimeoutMs);
    for (;;) {
        const ssize_t n = ::write(fd, &byte, 1);
        if (n == 1)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitUntilWritable(fd, deadline))
                continue;
        }
        return false;
    }
}

int queuedBytes(int fd)
{
    int count = 0;
    if (::ioctl(fd, FIONREAD, &count) != 0)
        return -1;
    if (count > 0)
        return count;
    // An unplugged adapter or a closed pseudo-terminal master can still report
    // an empty queue; only poll tells it apart from an idle line.
    pollfd pfd{fd, POLLIN, 0};
    if (pollOnce(&pfd, 0) > 0 && (pfd.revents & kFailureEvents))
        return -1;
    return 0;
}

bool waitReadable(int fd, int timeoutMs)
{
    const auto deadline
        = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    pollfd pfd{fd, POLLIN, 0};
    int waitMs = std::max(timeoutMs, 0);
    int rc;
    // After a signal only what is left of the time is waited.
    while ((rc = ::poll(&pfd, 1, waitMs)) < 0 && errno == EINTR)
        waitMs = msUntil(deadline);
    return rc > 0 && (pfd.revents & (POLLIN | kFailureEvents));
}

ReadResult readOne(int fd, unsigned char* out)
{
    for (;;) {
        const ssize_t n = ::read(fd, out, 1);
        if (n == 1)
            return ReadResult::Byte;
        if (n < 0 && errno == EINTR)
            continue;
        // With VMIN = VTIME = 0 an empty line reads 0, not EAGAIN: another
        // reader may have taken the byte the queue count promised. A vanished
        // device fails the queue count first, so 0 here is no loss of line.
        if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK)
            return ReadResult::Nothing;
        return ReadResult::Failed;
    }
}

} // namespace SerialDevice
