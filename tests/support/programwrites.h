#pragma once

// The block writes (command 0xF0) of one program as the fake processor
// received them, checked against the block the application was to write.
//
// The application writes a block chunk by chunk, each chunk only after the
// previous one was acknowledged, and writes the whole block once more from
// chunk 0 when an acknowledgement did not come in time: a reply that came
// late (the fake's, on a busy machine) is no fault of the application. So the
// frames form runs, each counting up from chunk 0 with the block's own bytes:
// one whole run, or runs cut short by a missing acknowledgement and, when the
// block was written, a whole one at the end. A retry is therefore the same
// frames again; nothing else is accepted.
//
//   const QString fault = programWriteFault(frames, 5, block, ProgramWrite::Written);
//   QVERIFY2(fault.isEmpty(), qPrintable(fault));

#include "support/fakeframes.h"

#include <QByteArray>
#include <QList>
#include <QString>

enum class ProgramWrite {
    Written, // the last run is whole
    NotWritten, // every run was cut short, and there were two
};

// What is wrong with program's writes among frames, or an empty string.
QString programWriteFault(const QList<FakeReceivedFrame>& frames, int program, const QByteArray& block,
                          ProgramWrite outcome = ProgramWrite::Written);

// The frames without the block writes, in their order: what the block
// writes' retries cannot change.
QList<FakeReceivedFrame> withoutProgramWrites(const QList<FakeReceivedFrame>& frames);
