/*
 * Checks one program's block writes among the frames the fake processor received.
 * programWriteFault walks that program's 0xF0 frames in order and groups them into runs that
 * restart at chunk 0. It compares each chunk with its 64-byte slice of the block, then judges the
 * run lengths against the expected outcome. withoutProgramWrites keeps the other frames in order.
 */
#include "support/programwrites.h"

namespace {

constexpr quint8 kWriteChunk = 0xF0;
constexpr int kChunks = 8;
constexpr int kChunkSize = 64;
// The application tries a block twice.
constexpr int kMostRuns = 2;

} // namespace

QString programWriteFault(const QList<FakeReceivedFrame>& frames, int program, const QByteArray& block,
                          ProgramWrite outcome)
{
    QList<int> runLengths;
    for (const FakeReceivedFrame& frame : frames) {
        if (frame.cmd != kWriteChunk || frame.payload.isEmpty() || quint8(frame.payload.at(0)) != program)
            continue;
        // A frame that carries only the program byte gets chunk -1, which matches no run and is
        // reported.
        const int chunk = frame.payload.size() > 1 ? quint8(frame.payload.at(1)) : -1;
        if (chunk == 0)
            runLengths.append(0);
        if (runLengths.isEmpty() || chunk != runLengths.last())
            return QStringLiteral("program %1: chunk %2 where chunk %3 was due")
                .arg(program)
                .arg(chunk)
                .arg(runLengths.isEmpty() ? 0 : runLengths.last());
        // Chunk n must carry block bytes 64n to 64n+63; chunk 2, for example, is compared with
        // bytes 128 to 191.
        if (frame.payload.mid(2) != block.mid(chunk * kChunkSize, kChunkSize))
            return QStringLiteral("program %1: chunk %2 carries other bytes than the block")
                .arg(program)
                .arg(chunk);
        ++runLengths.last();
    }

    const QString runs = QStringLiteral("program %1: runs of %2 chunks").arg(program).arg([&runLengths] {
        QStringList lengths;
        for (int length : runLengths)
            lengths.append(QString::number(length));
        return lengths.join(QStringLiteral(", "));
    }());
    if (runLengths.isEmpty() || runLengths.size() > kMostRuns)
        return runs;
    // A whole run of 8 before the last one means the block was written again after it was
    // complete.
    for (int run = 0; run + 1 < runLengths.size(); ++run) {
        if (runLengths.at(run) == kChunks)
            return runs + QStringLiteral(" (a whole block written again)");
    }
    const bool lastWhole = runLengths.last() == kChunks;
    if (outcome == ProgramWrite::Written && !lastWhole)
        return runs + QStringLiteral(" (never whole)");
    // NotWritten needs exactly two runs, both cut short: runs of 8, 3 fail, and so does a single
    // run of 5.
    if (outcome == ProgramWrite::NotWritten && (lastWhole || runLengths.size() != kMostRuns))
        return runs + QStringLiteral(" (not tried twice and given up)");
    return QString();
}

QList<FakeReceivedFrame> withoutProgramWrites(const QList<FakeReceivedFrame>& frames)
{
    QList<FakeReceivedFrame> rest;
    for (const FakeReceivedFrame& frame : frames) {
        if (frame.cmd != kWriteChunk)
            rest.append(frame);
    }
    return rest;
}
