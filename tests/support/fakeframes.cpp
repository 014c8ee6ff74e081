/*
 * Builds the fake processor's request and reply frames and cuts request frames out of a byte
 * stream. encode() wraps a command and its data between a header and a trailer, adding a length
 * byte and a 7-bit checksum. FakeRequestScanner keeps the bytes fed to it, and each next() call
 * returns at most one whole frame, skipping bytes before a header. resyncAfterStall() drops a
 * stalled partial frame once a later header is buffered.
 */
#include "support/fakeframes.h"

#include <algorithm>

namespace {

const QByteArray kRequestHeader("\x11\x22\x33\x03\x01", 5);
const QByteArray kRequestTrailer("\x44\x55\x66", 3);
const QByteArray kReplyHeader("\x44\x55\x66\x03\x01", 5);
const QByteArray kReplyTrailer("\x11\x22\x33", 3);

// Header (5), CMD, LEN, SUM, trailer (3).
constexpr int kFrameOverhead = 11;
constexpr int kLengthIndex = 6;

QByteArray encode(const QByteArray& header, quint8 cmd, const QByteArray& data, const QByteArray& trailer)
{
    QByteArray frame = header;
    frame.append(char(cmd));
    frame.append(char(quint8(data.size())));
    frame.append(data);
    frame.append(char(fakeframes::checksum(cmd, data)));
    frame.append(trailer);
    return frame;
}

// Length of the longest tail of buffer that could still grow into a header.
int headerPrefixAtEnd(const QByteArray& buffer)
{
    // A whole header would already have been found by indexOf, so at most size-1 bytes are tried,
    // longest first; a buffer ending in the header's first two bytes returns 2.
    for (int n = std::min<int>(kRequestHeader.size() - 1, int(buffer.size())); n > 0; --n) {
        if (buffer.endsWith(kRequestHeader.left(n)))
            return n;
    }
    return 0;
}

} // namespace

namespace fakeframes {

quint8 checksum(quint8 cmd, const QByteArray& data)
{
    // Example: cmd 0x01 with no data gives 1 + 1 + 0 = 2, so SUM is 0x02.
    unsigned sum = 1u + cmd + quint8(data.size());
    for (char byte : data)
        sum += quint8(byte);
    return quint8(sum & 0x7Fu);
}

QByteArray encodeRequest(quint8 cmd, const QByteArray& payload)
{
    return encode(kRequestHeader, cmd, payload, kRequestTrailer);
}

QByteArray encodeReply(quint8 cmd, const QByteArray& data)
{
    return encode(kReplyHeader, cmd, data, kReplyTrailer);
}

} // namespace fakeframes

void FakeRequestScanner::feed(const QByteArray& bytes)
{
    m_buffer.append(bytes);
}

bool FakeRequestScanner::next(FakeReceivedFrame* frame)
{
    for (;;) {
        const int start = int(m_buffer.indexOf(kRequestHeader));
        if (start < 0) {
            // Everything before a possible split header is noise; only that tail is kept for the
            // next feed.
            m_buffer = m_buffer.right(headerPrefixAtEnd(m_buffer));
            return false;
        }
        m_buffer.remove(0, start);
        // LEN is the seventh byte, so at least seven bytes must be buffered before the frame size
        // is known.
        if (m_buffer.size() <= kLengthIndex)
            return false;
        const int length = quint8(m_buffer.at(kLengthIndex));
        // Example: LEN 3 gives 11 + 3 = 14 bytes, trailer at 11..13 and SUM at 10.
        const int total = kFrameOverhead + length;
        if (m_buffer.size() < total)
            return false;
        if (m_buffer.mid(total - 3, 3) != kRequestTrailer) {
            m_buffer.remove(0, 1); // not a frame after all: look for the next header
            continue;
        }
        frame->bytes = m_buffer.left(total);
        frame->cmd = quint8(m_buffer.at(5));
        frame->payload = m_buffer.mid(kLengthIndex + 1, length);
        // A bad checksum still yields the frame, only flagged, so callers can record it.
        frame->checksumOk
            = quint8(m_buffer.at(total - 4)) == fakeframes::checksum(frame->cmd, frame->payload);
        m_buffer.remove(0, total);
        return true;
    }
}

void FakeRequestScanner::resyncAfterStall()
{
    // The search starts at 1 so the stalled header itself is not found again; without a later
    // header the partial frame stays buffered.
    const int later = int(m_buffer.indexOf(kRequestHeader, 1));
    if (later > 0)
        m_buffer.remove(0, later);
}

QList<int> frameCommands(const QList<FakeReceivedFrame>& frames)
{
    QList<int> commands;
    for (const FakeReceivedFrame& frame : frames)
        commands.append(frame.cmd);
    return commands;
}

QList<QByteArray> frameBytes(const QList<FakeReceivedFrame>& frames)
{
    QList<QByteArray> bytes;
    for (const FakeReceivedFrame& frame : frames)
        bytes.append(frame.bytes);
    return bytes;
}
