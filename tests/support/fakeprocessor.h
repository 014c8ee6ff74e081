#pragma once

// A stand-in for the audio processor at the far end of a pseudo-terminal.
// It answers every command of the processor's command set from its own state
// (FakeProcessorState), records each request frame it receives, and can be
// told to misbehave the ways a real line does: stay silent, answer late, send
// a bad checksum, put noise before a reply, lose the last trailer byte, hang
// up in the middle of a reply, send a short or empty data part, or send at
// the real wire speed.
//
//   FakeProcessor fake;                 // QVERIFY(fake.isValid())
//   ComDir comDir;
//   fake.linkAs(comDir, 3);             // COM3 now leads to the fake
//   fake.start();
//   ... drive the application ...
//   QVERIFY(fake.waitForFrames(2, 2000));
//   QCOMPARE(fake.frames().at(0).cmd, quint8(0x01));
//
// The pty survives the application closing and reopening the slave side: the
// pair keeps a raw-mode slave descriptor of its own (opened before anyone
// else, without a lock, so the application's exclusive open still works).
// All public calls are thread-safe and may be made while the fake runs.

#include "support/fakeframes.h"
#include "support/fakeprocessorstate.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

class ComDir;
class PtyPair;

class FakeProcessor
{
public:
    // How the fake answers; the defaults answer correctly and at once.
    struct Faults
    {
        bool silent = false; // record the request, send nothing
        int replyDelayMs = 0; // wait this long before answering
        bool corruptChecksum = false; // send SUM + 1
        bool noise = false; // a few non-frame bytes before the reply
        bool dropLastTrailerByte = false; // leave out the final 0x33
        int hangUpAfterBytes = -1; // >= 0: close the line after that many
                                   // bytes of the reply (noise included)
        int dataBytesKept = -1; // >= 0: cut the reply's data to that many
                                // bytes (0: an empty reply), LEN and
                                // SUM to match
    };

    // Bytes the noise fault puts before a reply: line control characters,
    // none of them a frame byte the application looks for first.
    static const QByteArray kNoise;

    // Wire speed of the processor's line: 38400 baud, 10 bits a byte.
    static constexpr int kBytesPerSecond = 3840;

    explicit FakeProcessor(const FakeProcessorState& initial = FakeProcessorState::withDefaults());
    ~FakeProcessor();
    FakeProcessor(const FakeProcessor&) = delete;
    FakeProcessor& operator=(const FakeProcessor&) = delete;

    bool isValid() const;
    QString slavePath() const;
    // Points COM<com> of comDir at this fake's line.
    bool linkAs(ComDir& comDir, int com) const;

    // Starts answering on a thread of its own; false when there is no line.
    bool start();
    void stop();
    bool isRunning() const;
    // True once a hang-up fault closed the line; the fake is gone for good.
    bool isHungUp() const;

    FakeProcessorState state() const;
    void setState(const FakeProcessorState& state);
    void updateState(const std::function<void(FakeProcessorState&)>& change);
    void setModelByte(quint8 model);

    // Faults for every command ...
    Faults faults() const;
    void setFaults(const Faults& faults);
    void setSilent(bool on);
    void setReplyDelayMs(int ms);
    void setCorruptChecksum(bool on);
    void setNoise(bool on);
    void setDropLastTrailerByte(bool on);
    void setHangUpAfterBytes(int bytes);
    void setDataBytesKept(int bytes);
    // ... or, overriding those, for one command only ...
    void setFaultsFor(quint8 cmd, const Faults& faults);
    // ... or, overriding those too, for the frames of a command whose data
    // starts with firstByte (one program's chunks, say).
    void setFaultsFor(quint8 cmd, quint8 firstByte, const Faults& faults);
    // Drops both kinds for cmd.
    void clearFaultsFor(quint8 cmd);

    // Sends reply bytes one by one at kBytesPerSecond instead of all at once.
    void setPaced(bool on);

    // Every request frame received, oldest first, also those with a bad
    // checksum (which are not answered).
    QList<FakeReceivedFrame> frames() const;
    QList<FakeReceivedFrame> takeFrames();
    int frameCount() const;
    void clearFrames();
    // Waits until at least count frames were received; false on time-out.
    bool waitForFrames(int count, int timeoutMs) const;
    // Waits until count frames of that command are in the record; false on time-out.
    bool waitForCommand(quint8 cmd, int count, int timeoutMs) const;
    // Waits until a frame of exactly these bytes is in the record, then takes
    // every frame up to and including the first such one off the record;
    // later frames stay. False on time-out, and the record stays as it is.
    // Frames reach the fake in the order they were sent, so a marker frame
    // sent last brings along every frame sent before it, also those whose
    // reply the sender no longer waited for.
    bool takeFramesThrough(const QByteArray& frameBytes, int timeoutMs, QList<FakeReceivedFrame>* taken);

private:
    void run();
    void handle(const FakeReceivedFrame& frame);
    Faults faultsFor(const FakeReceivedFrame& frame) const;
    QByteArray replyBytes(quint8 cmd, const QByteArray& data, const Faults& faults) const;
    bool send(const QByteArray& bytes, int hangUpAfter);
    bool writeAll(const char* bytes, int count);
    bool waitForOutputSpace();
    bool sleepMs(int ms);
    void hangUp();

    std::unique_ptr<PtyPair> m_pty;
    QString m_slavePath;
    int m_masterFd = -1; // the worker's own from start() on
    int m_wakeFd = -1;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_hungUp{false};
    std::atomic<bool> m_paced{false};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_framesArrived;
    FakeProcessorState m_state;
    Faults m_faults;
    std::map<quint8, Faults> m_commandFaults;
    std::map<std::pair<quint8, quint8>, Faults> m_frameFaults; // (cmd, first data byte)
    QList<FakeReceivedFrame> m_frames;
};
