#pragma once

// The fake processor's own framing, written apart from the application's
// protocol engine so that a fault in one shows up against the other.
//
//   request: 11 22 33 03 01 CMD LEN data SUM 44 55 66
//   reply:   44 55 66 03 01 CMD LEN data SUM 11 22 33
//   SUM = (1 + CMD + LEN + data bytes) & 0x7F

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace fakeframes {

quint8 checksum(quint8 cmd, const QByteArray& data);
QByteArray encodeRequest(quint8 cmd, const QByteArray& payload);
QByteArray encodeReply(quint8 cmd, const QByteArray& data);

// Byte positions inside a reply frame of n data bytes.
constexpr int kReplyOverhead = 11;
constexpr int checksumIndex(int dataLength)
{
    return 7 + dataLength;
}

} // namespace fakeframes

// One request frame as the fake received it.
struct FakeReceivedFrame
{
    QByteArray bytes; // the whole frame, header to trailer
    quint8 cmd = 0;
    QByteArray payload;
    bool checksumOk = true;
};

// Command bytes of frames, for comparing frame orders.
QList<int> frameCommands(const QList<FakeReceivedFrame>& frames);
// The whole bytes of each frame.
QList<QByteArray> frameBytes(const QList<FakeReceivedFrame>& frames);

// Cuts request frames out of a byte stream. Bytes outside frames are skipped;
// a header whose trailer is not where LEN puts it is taken for noise too.
class FakeRequestScanner
{
public:
    void feed(const QByteArray& bytes);

    // Takes the next complete frame off the stream; false when none is whole yet.
    bool next(FakeReceivedFrame* frame);

    // The line went quiet in the middle of a frame: when a later header is
    // buffered, the stalled start was noise and is dropped up to that header.
    void resyncAfterStall();

    bool hasPartialFrame() const { return !m_buffer.isEmpty(); }

private:
    QByteArray m_buffer;
};
