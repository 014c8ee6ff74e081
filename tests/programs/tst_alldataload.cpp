// An all-data load at the application's real pace. The other tests run the
// same sequence with shortened pauses; this one keeps the processor's time to
// store each program and table, and checks that the load takes it.

#include "device/setuprecords.h"
#include "device/velmora.h"
#include "programs/alldatafile.h"
#include "programs/formprog.h"
#include "setup/formdevicesetup.h"
#include "setup/formsystemsetup.h"
#include "support/bytefiles.h"
#include "support/pagetestrig.h"
#include "support/programwrites.h"
#include "support/recordingprompts.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

constexpr quint8 kProgramName = 0xF6;
constexpr quint8 kSetupBlock = 0xD2;
constexpr quint8 kIrTable = 0xD4;
constexpr quint8 kRs232Table = 0xD6;
// 600 ms after each of the 45 programs, 500 ms after the setup block and
// twice 500 ms after each table.
constexpr qint64 kLoadPausesMs = 45 * 600 + 500 + 2 * 500 + 2 * 500;

} // namespace

class TestAllDataLoad : public QObject
{
    Q_OBJECT

private slots:
    void loadTakesTheProcessorsTime();
};

void TestAllDataLoad::loadTakesTheProcessorsTime()
{
    QTemporaryDir dir;
    OnlinePageRig rig;
    QVERIFY(rig.start());
    rig.fake().updateState([](FakeProcessorState& state) {
        for (int program = 1; program <= 30; ++program)
            state.programs[program][0] = 1;
    });
    FormDeviceSetup deviceSetup;
    FormSystemSetup systemSetup;
    FormProg page;
    RecordingPrompts prompts;

    const SetupRecords& records = g_pTop->setupRecords();
    AllDataFile file;
    file.setupArray = records.deviceSetup().bytes();
    file.irTable = records.irTable.bytes();
    file.rs232Table = records.rs232Table.bytes().left(AllDataFile::kTableSize);
    for (int program = AllDataFile::kFirstProgram; program <= AllDataFile::kLastProgram; ++program) {
        QByteArray block = rig.fake().state().programs.at(program);
        block[100] = char(~block[100]);
        file.programs += block;
    }
    const QString path = dir.filePath(QStringLiteral("all.adf"));
    QVERIFY(writeFileBytes(path, file.bytes()));
    rig.fake().clearFrames();

    prompts.answerFile(path);
    QElapsedTimer clock;
    clock.start();
    page.findChild<QPushButton*>(QStringLiteral("btn_allopenfile"))->click();
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(prompts.warningTexts(), QStringList());
    QVERIFY2(elapsed >= kLoadPausesMs, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    QList<FakeReceivedFrame> frames;
    QVERIFY(rig.takeFramesSentSoFar(&frames));
    // Every program written, where an acknowledgement came late written again
    // from its first chunk, as the application does.
    for (int program = AllDataFile::kFirstProgram; program <= AllDataFile::kLastProgram; ++program) {
        const QString fault = programWriteFault(frames, program, file.program(program));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    const QList<FakeReceivedFrame> rest = withoutProgramWrites(frames);
    const int names = int(std::count_if(rest.cbegin(), rest.cend(), [](const FakeReceivedFrame& frame) {
        return frame.cmd == kProgramName;
    }));
    QCOMPARE(names, 45 * 2);
    QCOMPARE(rest.size(), 45 * 2 + 3);
    QCOMPARE(rest.at(rest.size() - 3).cmd, kSetupBlock);
    QCOMPARE(rest.at(rest.size() - 2).cmd, kIrTable);
    QCOMPARE(rest.last().cmd, kRs232Table);
    const FakeProcessorState state = rig.fake().state();
    for (int program = AllDataFile::kFirstProgram; program <= AllDataFile::kLastProgram; ++program)
        QCOMPARE(state.programs.at(program), file.program(program));
}

QTEST_MAIN(TestAllDataLoad)
#include "tst_alldataload.moc"
