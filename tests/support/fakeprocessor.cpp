#include "support/fakeprocessor.h"

#include "support/ptypair.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// A request frame that stops arriving for this long is given up in favour of
// a later header (the application writes its frames without pauses).
constexpr int kStallMs = 500;

// Time the reader gets to take the bytes sent before a hang-up: closing the
// master discards what the slave side has not read yet.
constexpr int kHangUpGraceMs = 50;

constexpr long kNanosPerByte = 1000000000L / FakeProcessor::kBytesPerSecond;

// A processor is a machine of its own and answers within milliseconds however
// busy the PC is; the fake shares the PC with the application and everything
// else that runs. So its thread asks for real-time scheduling where the system
// grants it (root, CAP_SYS_NICE); elsewhere it runs like any other thread.
void answerLikeHardwareOfItsOwn()
{
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

void addNanos(timespec& time, long nanos)
{
    time.tv_nsec += nanos;
    while (time.tv_nsec >= 1000000000L) {
        time.tv_nsec -= 1000000000L;
        ++time.tv_sec;
    }
}

} // namespace

const QByteArray FakeProcessor::kNoise("\x13\x00\x0d\xff\x11", 5);

FakeProcessor::FakeProcessor(const FakeProcessorState& initial)
    : m_pty(std::make_unique<PtyPair>())
    , m_state(initial)
{
    m_masterFd = m_pty->masterFd();
    m_slavePath = m_pty->slavePath();
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

FakeProcessor::~FakeProcessor()
{
    stop();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

bool FakeProcessor::isValid() const
{
    return !m_slavePath.isEmpty() && m_wakeFd >= 0;
}

QString FakeProcessor::slavePath() const
{
    return m_slavePath;
}

bool FakeProcessor::linkAs(ComDir& comDir, int com) const
{
    return isValid() && comDir.link(com, m_slavePath);
}

bool FakeProcessor::start()
{
    if (m_thread.joinable()) {
        if (m_running)
            return true;
        m_thread.join(); // the worker ended after a hang-up
    }
    if (!isValid() || m_hungUp)
        return false;
    eventfd_t drained = 0;
    ::eventfd_read(m_wakeFd, &drained);
    m_stopping = false;
    m_running = true;
    m_thread = std::thread([this] { run(); });
    return true;
}

void FakeProcessor::stop()
{
    if (!m_thread.joinable())
        return;
    m_stopping = true;
    ::eventfd_write(m_wakeFd, 1);
    m_thread.join();
}

bool FakeProcessor::isRunning() const
{
    return m_running;
}

bool FakeProcessor::isHungUp() const
{
    return m_hungUp;
}

FakeProcessorState FakeProcessor::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

void FakeProcessor::setState(const FakeProcessorState& state)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = state;
}

void FakeProcessor::updateState(const std::function<void(FakeProcessorState&)>& change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    change(m_state);
}

void FakeProcessor::setModelByte(quint8 model)
{
    updateState([model](FakeProcessorState& state) { state.setModelByte(model); });
}

FakeProcessor::Faults FakeProcessor::faults() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_faults;
}

void FakeProcessor::setFaults(const Faults& faults)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults = faults;
}

void FakeProcessor::setSilent(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.silent = on;
}

void FakeProcessor::setReplyDelayMs(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.replyDelayMs = ms;
}

void FakeProcessor::setCorruptChecksum(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.corruptChecksum = on;
}

void FakeProcessor::setNoise(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.noise = on;
}

void FakeProcessor::setDropLastTrailerByte(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.dropLastTrailerByte = on;
}

void FakeProcessor::setHangUpAfterBytes(int bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.hangUpAfterBytes = bytes;
}

void FakeProcessor::setDataBytesKept(int bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.dataBytesKept = bytes;
}

void FakeProcessor::setFaultsFor(quint8 cmd, const Faults& faults)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commandFaults[cmd] = faults;
}

void FakeProcessor::setFaultsFor(quint8 cmd, quint8 firstByte, const Faults& faults)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frameFaults[{cmd, firstByte}] = faults;
}

void FakeProcessor::clearFaultsFor(quint8 cmd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commandFaults.erase(cmd);
    for (auto it = m_frameFaults.begin(); it != m_frameFaults.end();)
        it = it->first.first == cmd ? m_frameFaults.erase(it) : std::next(it);
}

void FakeProcessor::setPaced(bool on)
{
    m_paced = on;
}

QList<FakeReceivedFrame> FakeProcessor::frames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

QList<FakeReceivedFrame> FakeProcessor::takeFrames()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<FakeReceivedFrame> taken;
    taken.swap(m_frames);
    return taken;
}

int FakeProcessor::frameCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_frames.size());
}

void FakeProcessor::clearFrames()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frames.clear();
}

bool FakeProcessor::waitForFrames(int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_framesArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return m_frames.size() >= count; });
}

bool FakeProcessor::waitForCommand(quint8 cmd, int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_framesArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::count_if(m_frames.cbegin(), m_frames.cend(),
                             [cmd](const FakeReceivedFrame& frame) { return frame.cmd == cmd; })
            >= count;
    });
}

bool FakeProcessor::takeFramesThrough(const QByteArray& frameBytes, int timeoutMs,
                                      QList<FakeReceivedFrame>* taken)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    qsizetype end = -1;
    const auto markerIn = [&] {
        const auto found
            = std::find_if(m_frames.cbegin(), m_frames.cend(),
                           [&](const FakeReceivedFrame& frame) { return frame.bytes == frameBytes; });
        end = found == m_frames.cend() ? -1 : qsizetype(found - m_frames.cbegin()) + 1;
        return end > 0;
    };
    if (!m_framesArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), markerIn))
        return false;
    *taken = m_frames.mid(0, end);
    m_frames.remove(0, end);
    return true;
}

void FakeProcessor::run()
{
    answerLikeHardwareOfItsOwn();
    FakeRequestScanner scanner;
    char buffer[4096];
    while (!m_stopping && !m_hungUp) {
        pollfd fds[2] = {{m_masterFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        const int rc = ::poll(fds, 2, scanner.hasPartialFrame() ? kStallMs : -1);
        if (rc < 0 && errno != EINTR)
            break;
        if (m_stopping)
            break;
        if (rc == 0)
            scanner.resyncAfterStall();
        if (rc > 0 && (fds[0].revents & POLLIN)) {
            const ssize_t n = ::read(m_masterFd, buffer, sizeof buffer);
            if (n > 0)
                scanner.feed(QByteArray(buffer, int(n)));
        } else if (rc > 0 && (fds[0].revents & (POLLHUP | POLLERR))) {
            // Only while no slave is open at all, which the pair's own slave
            // descriptor prevents; do not spin should it happen anyway.
            sleepMs(10);
        }
        FakeReceivedFrame frame;
        while (!m_stopping && !m_hungUp && scanner.next(&frame))
            handle(frame);
    }
    m_running = false;
}

void FakeProcessor::handle(const FakeReceivedFrame& frame)
{
    // The command is carried out under the same lock that records its frame,
    // so whoever sees the frame also sees what it did to the state.
    Faults faults;
    QByteArray data;
    bool answer = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.append(frame);
        faults = faultsFor(frame);
        // A deaf device does not carry the command out either; a request
        // with a bad checksum is recorded only.
        answer = frame.checksumOk && !faults.silent;
        if (answer)
            data = m_state.respond(frame.cmd, frame.payload);
    }
    m_framesArrived.notify_all();
    if (!answer)
        return;
    if (faults.replyDelayMs > 0 && !sleepMs(faults.replyDelayMs))
        return;
    send(replyBytes(frame.cmd, data, faults), faults.hangUpAfterBytes);
}

FakeProcessor::Faults FakeProcessor::faultsFor(const FakeReceivedFrame& frame) const
{
    if (!frame.payload.isEmpty()) {
        const auto ofFrame = m_frameFaults.find({frame.cmd, quint8(frame.payload.at(0))});
        if (ofFrame != m_frameFaults.end())
            return ofFrame->second;
    }
    const auto ofCommand = m_commandFaults.find(frame.cmd);
    return ofCommand != m_commandFaults.end() ? ofCommand->second : m_faults;
}

QByteArray FakeProcessor::replyBytes(quint8 cmd, const QByteArray& data, const Faults& faults) const
{
    const QByteArray sent = faults.dataBytesKept >= 0 ? data.left(faults.dataBytesKept) : data;
    QByteArray bytes = fakeframes::encodeReply(cmd, sent);
    if (faults.corruptChecksum) {
        const int index = fakeframes::checksumIndex(int(sent.size()));
        bytes[index] = char((quint8(bytes.at(index)) + 1) & 0x7F);
    }
    if (faults.dropLastTrailerByte)
        bytes.chop(1);
    if (faults.noise)
        bytes.prepend(kNoise);
    return bytes;
}

bool FakeProcessor::send(const QByteArray& bytes, int hangUpAfter)
{
    const int count = hangUpAfter >= 0 ? std::min(hangUpAfter, int(bytes.size())) : int(bytes.size());
    if (m_paced) {
        // Against an absolute schedule, so that sleeping late on a busy machine
        // does not add up: the whole reply takes count bytes of wire time.
        timespec due{};
        ::clock_gettime(CLOCK_MONOTONIC, &due);
        for (int i = 0; i < count; ++i) {
            addNanos(due, kNanosPerByte);
            while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) { }
            if (m_stopping || !writeAll(bytes.constData() + i, 1))
                return false;
        }
    } else if (!writeAll(bytes.constData(), count)) {
        return false;
    }
    if (hangUpAfter >= 0) {
        sleepMs(kHangUpGraceMs);
        hangUp();
        return false;
    }
    return true;
}

bool FakeProcessor::writeAll(const char* bytes, int count)
{
    while (count > 0) {
        const ssize_t n = ::write(m_masterFd, bytes, size_t(count));
        if (n > 0) {
            bytes += n;
            count -= int(n);
        } else if (n < 0 && errno == EAGAIN) {
            if (!waitForOutputSpace())
                return false;
        } else if (!(n < 0 && errno == EINTR)) {
            return false;
        }
    }
    return true;
}

bool FakeProcessor::waitForOutputSpace()
{
    // Nobody reads the slave side: the pty buffer is full. Wait for room or stop.
    for (;;) {
        pollfd fds[2] = {{m_masterFd, POLLOUT, 0}, {m_wakeFd, POLLIN, 0}};
        const int rc = ::poll(fds, 2, -1);
        if (m_stopping)
            return false;
        if (rc > 0 && (fds[0].revents & POLLOUT))
            return true;
        if (rc < 0 && errno != EINTR)
            return false;
        if (rc > 0 && (fds[0].revents & (POLLERR | POLLHUP)))
            return false;
    }
}

bool FakeProcessor::sleepMs(int ms)
{
    // Sleeps on the wake descriptor, so stop() cuts the sleep short.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (m_stopping)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return true;
        pollfd wake{m_wakeFd, POLLIN, 0};
        ::poll(&wake, 1, int(left.count()) + 1);
    }
}

void FakeProcessor::hangUp()
{
    m_hungUp = true; // before the slave side can see the hang-up
    m_pty->hangUp();
    m_masterFd = -1;
}
