// The all-data file against the fake processor: what a save holds, what a
// load sends and leaves on the processor and the setup pages, and that bad
// files, failed saves and failed writes are told and change nothing.

#include "device/codetablerecord.h"
#include "device/idevice.h"
#include "device/velmora.h"
#include "programs/alldatafile.h"
#include "programs/formprog.h"
#include "setup/formdevicesetup.h"
#include "setup/formsystemsetup.h"
#include "support/bytefiles.h"
#include "support/fakeframes.h"
#include "support/pagetestrig.h"
#include "support/programwrites.h"
#include "support/recordingprompts.h"
#include "support/testpace.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr quint8 kWriteChunk = 0xF0;
constexpr quint8 kDeleteProgram = 0xF4;
constexpr quint8 kProgramName = 0xF6;
constexpr quint8 kSetupBlock = 0xD2;
constexpr quint8 kIrTable = 0xD4;
constexpr quint8 kRs232Table = 0xD6;
constexpr int kBlock = 512;
constexpr int kUnusedUserProgram = 12;
constexpr int kUnusedPreset = 33;

QByteArray blockAt(const QByteArray& file, int program)
{
    return file.mid(int(AllDataFile::programOffset(program)), kBlock);
}

QList<FakeReceivedFrame> framesOf(const QList<FakeReceivedFrame>& frames, quint8 cmd)
{
    QList<FakeReceivedFrame> found;
    for (const FakeReceivedFrame& frame : frames) {
        if (frame.cmd == cmd)
            found.append(frame);
    }
    return found;
}

int countFor(const QList<FakeReceivedFrame>& frames, quint8 cmd, int program)
{
    int count = 0;
    for (const FakeReceivedFrame& frame : frames)
        count += frame.cmd == cmd && quint8(frame.payload.at(0)) == program;
    return count;
}

quint8 checksumOf(const FakeReceivedFrame& frame)
{
    return quint8(frame.bytes.at(frame.bytes.size() - 4));
}

// Records the subwoofer announcements of a loaded setup record; they are
// made on the GUI thread, unlike the reply broadcasts that pass by.
class LoadedSubwooferListener : public IDISPWIDGET
{
public:
    LoadedSubwooferListener() { device().addDispWidget(this); }
    ~LoadedSubwooferListener() { device().removeDispWidget(this); }
    void refresh(int code, int a, int b) override
    {
        if (code == RC_SETUP_VALUE && b >= FormDeviceSetup::kLoadedSingIndex
            && b <= FormDeviceSetup::kLoadedModeIndex)
            announced.append({b, a});
    }
    void timeOut() override { }

    QList<QPair<int, int>> announced;
};

} // namespace

class TestAllDataFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveHoldsThePagesTablesAndEveryProgram();
    void loadSendsProgramsThenTables();
    void badFilesSendNothing_data();
    void badFilesSendNothing();
    void tableWithARepeatedCodeIsNamedAndNotSent_data();
    void tableWithARepeatedCodeIsNamedAndNotSent();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void failedWritesAreNamedOnceAtTheEnd();

private:
    void clickSave() { button("btn_allsavefile")->click(); }
    void clickLoad() { button("btn_allopenfile")->click(); }
    QPushButton* button(const char* name) { return m_page->findChild<QPushButton*>(QLatin1String(name)); }
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // A good file of what the pages and the fake hold now.
    QByteArray currentData() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OnlinePageRig> m_rig;
    std::unique_ptr<FormDeviceSetup> m_deviceSetup;
    std::unique_ptr<FormSystemSetup> m_systemSetup;
    std::unique_ptr<FormProg> m_page;
    std::unique_ptr<RecordingPrompts> m_prompts;
    // The loads pause 600 ms after every program; here they run the same
    // sequence with a twentieth of it (tst_alldataload keeps the real pace).
    const ScopedWaitPace m_pace{kQuickPauses};
};

void TestAllDataFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_rig = std::make_unique<OnlinePageRig>();
    QVERIFY(m_rig->start());
    // Every user block in use, so that each one is written unless a test says otherwise.
    m_rig->fake().updateState([](FakeProcessorState& state) {
        for (int program = 1; program <= 30; ++program)
            state.programs[program][0] = 1;
    });
    m_deviceSetup = std::make_unique<FormDeviceSetup>();
    m_systemSetup = std::make_unique<FormSystemSetup>();
    m_page = std::make_unique<FormProg>();
    m_prompts = std::make_unique<RecordingPrompts>();
}

void TestAllDataFile::cleanup()
{
    m_prompts.reset();
    m_page.reset();
    m_systemSetup.reset();
    m_deviceSetup.reset();
    m_rig.reset();
    m_dir.reset();
}

QByteArray TestAllDataFile::currentData() const
{
    AllDataFile file;
    file.setupArray = m_deviceSetup->setupArray();
    file.irTable = m_systemSetup->irTable().bytes();
    file.rs232Table = m_systemSetup->rs232Table().bytes().left(AllDataFile::kTableSize);
    const FakeProcessorState state = m_rig->fake().state();
    for (int program = AllDataFile::kFirstProgram; program <= AllDataFile::kLastProgram; ++program)
        file.programs += state.programs.at(program);
    return file.bytes();
}

// ---- Save -----------------------------------------------------------------------------------

void TestAllDataFile::saveHoldsThePagesTablesAndEveryProgram()
{
    m_prompts->answerFile(path(QStringLiteral("all.adf")));
    clickSave();

    QVERIFY(m_prompts->warnings().isEmpty());
    const QByteArray saved = fileBytes(path(QStringLiteral("all.adf")));
    QCOMPARE(saved.size(), 23232);
    QCOMPARE(saved.left(64), m_deviceSetup->setupArray());
    QCOMPARE(saved.mid(64, 64), m_systemSetup->irTable().bytes());
    QCOMPARE(saved.mid(128, 64), m_systemSetup->rs232Table().bytes().left(64));
    const FakeProcessorState state = m_rig->fake().state();
    QCOMPARE(saved.mid(22720), state.programs.at(45));
    for (int program = 1; program <= 45; ++program)
        QCOMPARE(blockAt(saved, program), state.programs.at(program));
    QCOMPARE(m_prompts->fileQuestions().at(0).filter, QStringLiteral("All data File (*.adf)"));
}

// ---- Load -----------------------------------------------------------------------------------

void TestAllDataFile::loadSendsProgramsThenTables()
{
    QByteArray file = currentData();
    file[int(AllDataFile::programOffset(kUnusedUserProgram))] = 0;
    file[int(AllDataFile::programOffset(kUnusedPreset))] = 0;
    QVERIFY(writeFileBytes(path(QStringLiteral("all.adf")), file));

    // Other data on the processor, and serial bytes the file does not hold.
    m_rig->fake().updateState([](FakeProcessorState& state) {
        for (int program = 1; program <= 45; ++program)
            state.programs[program][100] = char(~state.programs[program][100]);
        state.setupBlock.fill('\x07');
        state.irTable.fill('\x09');
        state.rs232Table.fill('\x0B');
    });
    QByteArray pageSerial = m_systemSetup->rs232Table().bytes();
    for (int i = 64; i < 82; ++i)
        pageSerial[i] = char(0xC0 + i - 64);
    m_systemSetup->rs232Table().overwrite(pageSerial);
    // Controls that show other values than the tables until the load shows them.
    QDoubleSpinBox* musicMax = m_deviceSetup->findChild<QDoubleSpinBox*>(QStringLiteral("spinbox_music_max"));
    QSpinBox* remoteKey2 = m_systemSetup->findChild<QSpinBox*>(QStringLiteral("spinbox_IR3"));
    QSpinBox* firstFunction = m_systemSetup->findChild<QSpinBox*>(QStringLiteral("spinbox_music_a_2"));
    musicMax->setValue(-10.5);
    remoteKey2->setValue(0x77);
    firstFunction->setValue(0x77);
    m_rig->fake().clearFrames();
    LoadedSubwooferListener listener;

    m_prompts->answerFile(path(QStringLiteral("all.adf")));
    clickLoad();

    QCOMPARE(m_prompts->warningTexts(), QStringList());
    QList<FakeReceivedFrame> frames;
    QVERIFY(m_rig->takeFramesSentSoFar(&frames));
    for (int program = 1; program <= 45; ++program) {
        const bool deleted = program == kUnusedUserProgram;
        if (deleted) {
            QCOMPARE(countFor(frames, kWriteChunk, program), 0);
        } else {
            const QString fault = programWriteFault(frames, program, blockAt(file, program));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        QCOMPARE(countFor(frames, kDeleteProgram, program), deleted ? 1 : 0);
        QCOMPARE(countFor(frames, kProgramName, program), 2);
    }

    // The tables after the programs, in this order, each once.
    QList<quint8> tail;
    for (qsizetype i = frames.size() - 3; i < frames.size(); ++i)
        tail.append(frames.at(i).cmd);
    QCOMPARE(tail, (QList<quint8>{kSetupBlock, kIrTable, kRs232Table}));
    const FakeReceivedFrame setup = framesOf(frames, kSetupBlock).at(0);
    QCOMPARE(setup.bytes.left(7), frameFromHex("11 22 33 03 01 D2 21"));
    QCOMPARE(setup.payload, file.left(33));
    QCOMPARE(checksumOf(setup), quint8(0x2B));
    const FakeReceivedFrame ir = framesOf(frames, kIrTable).at(0);
    QCOMPARE(ir.bytes.left(7), frameFromHex("11 22 33 03 01 D4 3A"));
    QCOMPARE(ir.payload, file.mid(64, 53) + QByteArray(5, char(0xFF)));
    QCOMPARE(checksumOf(ir), quint8(0x04));
    const FakeReceivedFrame serial = framesOf(frames, kRs232Table).at(0);
    QCOMPARE(serial.bytes.left(7), frameFromHex("11 22 33 03 01 D6 52"));
    QByteArray expectedSerial = file.mid(128, 64) + pageSerial.mid(64);
    expectedSerial[63] = char(0x80);
    QCOMPARE(serial.payload, expectedSerial);

    const FakeProcessorState state = m_rig->fake().state();
    for (int program = 1; program <= 45; ++program) {
        if (program == kUnusedUserProgram)
            QVERIFY(!state.isProgramUsed(program));
        else
            QCOMPARE(state.programs.at(program), blockAt(file, program));
    }
    QCOMPARE(state.setupBlock, file.left(33));
    QCOMPARE(m_deviceSetup->setupArray(), file.left(64));
    QCOMPARE(m_systemSetup->irTable().bytes(), file.mid(64, 64));
    QCOMPARE(m_systemSetup->rs232Table().bytes(), expectedSerial);
    QCOMPARE(musicMax->value(), DeviceSetupRecord::kMusicDb.shown(quint8(file.at(0))));
    QCOMPARE(remoteKey2->value(), int(quint8(file.at(64 + 2))));
    QCOMPARE(firstFunction->value(), int(quint8(file.at(128 + 7))));
    QCOMPARE(listener.announced,
             (QList<QPair<int, int>>{
                 {0x20, quint8(file.at(13))}, {0x21, quint8(file.at(14))}, {0x22, quint8(file.at(15))}}));
}

void TestAllDataFile::badFilesSendNothing_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("spoiledOffset"); // -1: none; the spoiled byte becomes 0
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("warningTitle");

    const int userSignature = int(AllDataFile::programOffset(5)) + 510;
    const int presetSignature = int(AllDataFile::programOffset(40)) + 511;
    QTest::newRow("one byte short") << 23231 << -1 << false << "Read File";
    QTest::newRow("one byte long") << 23233 << -1 << false << "Read File";
    // A preset block is written whatever its used flag, so it must be signed too.
    QTest::newRow("user block without signature") << 23232 << userSignature << false << "Read File";
    QTest::newRow("preset block without signature") << 23232 << presetSignature << false << "Read File";
    QTest::newRow("unreadable file") << 23232 << -1 << true << "Read File";
}

void TestAllDataFile::badFilesSendNothing()
{
    QFETCH(int, size);
    QFETCH(int, spoiledOffset);
    QFETCH(bool, missing);
    QFETCH(QString, warningTitle);

    QByteArray file = currentData();
    file.resize(size, '\0');
    if (spoiledOffset >= 0)
        file[spoiledOffset] = '\0';
    const QString name = path(QStringLiteral("bad.adf"));
    if (!missing)
        QVERIFY(writeFileBytes(name, file));
    const QByteArray irBefore = m_systemSetup->irTable().bytes();
    const QByteArray setupBefore = m_deviceSetup->setupArray();
    m_rig->fake().clearFrames();

    m_prompts->answerFile(name);
    clickLoad();

    QCOMPARE(m_prompts->warnings().size(), 1);
    QCOMPARE(m_prompts->warnings().at(0).title, warningTitle);
    QTest::qWait(50);
    QCOMPARE(m_rig->fake().frameCount(), 0);
    QCOMPARE(m_systemSetup->irTable().bytes(), irBefore);
    QCOMPARE(m_deviceSetup->setupArray(), setupBefore);
}

// A table read from a processor may hold a code twice. Such a file saves as
// it is and loads back its programs and the tables that pass their check;
// the other table is shown on its page, not sent, and named at the end.
void TestAllDataFile::tableWithARepeatedCodeIsNamedAndNotSent_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("copiedByte");
    QTest::addColumn<QString>("warning");

    // Key 2 given the code of key 1; the first function given the code of the second.
    QTest::newRow("remote table") << true << 2 << 1
                                  << "The remote-control code table was not sent. Data is wrong."
                                     "\n\r01: Music Vol Inc Music Vol Dec";
    QTest::newRow("serial table") << false << 7 << 8
                                  << "The RS232 command table was not sent. Data is wrong."
                                     "\n\r02: Music Vol Inc Music Vol Dec";
}

void TestAllDataFile::tableWithARepeatedCodeIsNamedAndNotSent()
{
    QFETCH(bool, remote);
    QFETCH(int, byte);
    QFETCH(int, copiedByte);
    QFETCH(QString, warning);

    CodeTableRecord& table = remote ? m_systemSetup->irTable() : m_systemSetup->rs232Table();
    QByteArray repeated = table.bytes();
    repeated[byte] = repeated.at(copiedByte);
    table.overwrite(repeated);
    m_prompts->answerFile(path(QStringLiteral("all.adf")));
    clickSave();
    QVERIFY(m_prompts->warnings().isEmpty());
    const QByteArray saved = fileBytes(path(QStringLiteral("all.adf")));
    QCOMPARE(saved, currentData());

    m_rig->fake().updateState([](FakeProcessorState& state) {
        for (int program = 1; program <= 45; ++program)
            state.programs[program][100] = char(~state.programs[program][100]);
    });
    m_rig->fake().clearFrames();
    m_prompts->answerFile(path(QStringLiteral("all.adf")));
    clickLoad();

    QCOMPARE(m_prompts->warningTexts(), QStringList{QStringLiteral("Download: ") + warning});
    QList<FakeReceivedFrame> frames;
    QVERIFY(m_rig->takeFramesSentSoFar(&frames));
    const FakeProcessorState state = m_rig->fake().state();
    for (int program = 1; program <= 45; ++program)
        QCOMPARE(state.programs.at(program), blockAt(saved, program));
    QCOMPARE(framesOf(frames, kSetupBlock).size(), 1);
    QCOMPARE(framesOf(frames, kIrTable).size(), remote ? 0 : 1);
    QCOMPARE(framesOf(frames, kRs232Table).size(), remote ? 1 : 0);
    // Shown on its page (byte 63 of the serial table is set on every download).
    QCOMPARE(table.bytes().left(63), saved.mid(remote ? 64 : 128, 63));
}

// ---- Failed saves and writes -------------------------------------------------------------------

void TestAllDataFile::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("warningTitle");

    QTest::newRow("folder is a file") << false << "Write File";
    QTest::newRow("silent processor") << true << "Read";
}

void TestAllDataFile::failedSaveKeepsTheOldFile()
{
    QFETCH(bool, silent);
    QFETCH(QString, warningTitle);

    const QString old = path(QStringLiteral("old.adf"));
    QVERIFY(writeFileBytes(old, "old contents"));
    // A path whose folder is a regular file cannot be written, even by root.
    const QString target = silent ? old : old + QStringLiteral("/all.adf");
    m_rig->fake().setSilent(silent);
    m_rig->fake().clearFrames();
    // Nothing answers, so the time-outs all run out whatever their length.
    const ScopedWaitPace quickTimeouts(silent ? withQuickTimeouts(waitPace()) : waitPace());

    m_prompts->answerFile(target);
    clickSave();

    QCOMPARE(m_prompts->warnings().size(), 1);
    // A place that cannot be written costs no transfer.
    if (!silent)
        QCOMPARE(m_rig->fake().frameCount(), 0);
    QCOMPARE(m_prompts->warnings().at(0).title, warningTitle);
    if (silent)
        QCOMPARE(m_prompts->warnings().at(0).text, QStringLiteral("Read error."));
    QCOMPARE(fileBytes(old), QByteArray("old contents"));
}

// Program 1's writes go unanswered; the load goes on with the others and
// names program 1 once, at the end.
void TestAllDataFile::failedWritesAreNamedOnceAtTheEnd()
{
    const QByteArray file = currentData();
    QVERIFY(writeFileBytes(path(QStringLiteral("all.adf")), file));
    FakeProcessor::Faults silent;
    silent.silent = true;
    m_rig->fake().setFaultsFor(kWriteChunk, 1, silent);
    m_rig->fake().clearFrames();
    QList<FakeReceivedFrame> framesBeforeTheWarning;
    bool takenAtTheWarning = false;
    m_prompts->onWarning = [&](const RecordingPrompts::Warning&) {
        if (framesBeforeTheWarning.isEmpty())
            takenAtTheWarning = m_rig->takeFramesSentSoFar(&framesBeforeTheWarning);
    };

    m_prompts->answerFile(path(QStringLiteral("all.adf")));
    clickLoad();

    QCOMPARE(m_prompts->warnings().size(), 1);
    QCOMPARE(m_prompts->warnings().at(0).text, QStringLiteral("Program 1 was not written."));
    // The warning comes after the last table: nothing is sent after it.
    QVERIFY(takenAtTheWarning);
    QList<FakeReceivedFrame> framesAfterTheWarning;
    QVERIFY(m_rig->takeFramesSentSoFar(&framesAfterTheWarning));
    QCOMPARE(frameCommands(framesAfterTheWarning), QList<int>());
    const QList<FakeReceivedFrame>& frames = framesBeforeTheWarning;
    QCOMPARE(frames.last().cmd, kRs232Table);
    // Chunk 0 of program 1, twice; the others written as ever.
    QCOMPARE(countFor(frames, kWriteChunk, 1), 2);
    for (int program = 1; program <= 45; ++program) {
        const QString fault
            = programWriteFault(frames, program, blockAt(file, program),
                                program == 1 ? ProgramWrite::NotWritten : ProgramWrite::Written);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

QTEST_MAIN(TestAllDataFile)
#include "tst_alldatafile.moc"
