// The program files against the fake processor: what a save writes, what a
// load sends, which variant a name gets, and that bad files and failed reads
// change nothing.

#include "device/programimage.h"
#include "device/velmora.h"
#include "programs/formprog.h"
#include "programs/programfile.h"
#include "support/bytefiles.h"
#include "support/fakeframes.h"
#include "support/pagetestrig.h"
#include "support/programwrites.h"
#include "support/recordingprompts.h"
#include "support/testpace.h"

#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Command byte of the frames that write one chunk of a program block. It is used to pick out the
// written frames and to make the fake ignore writes only.
constexpr quint8 kWriteChunk = 0xF0;
// Command byte of chunk reads. Silencing it makes every block read of a save run out of time.
constexpr quint8 kReadChunk = 0xF1;
// Size of one block, both on the processor and in files. A single-program file is one block, an
// all-user file 30 blocks (15,360 bytes) and an all-preset file 15 blocks.
constexpr int kBlock = 512;

// Passed as the filter chosen in the file prompt. It decides the variant only when the name's
// suffix does not.
const QString kSingleUser = QStringLiteral("single program File (*.sgd)");
const QString kAllUser = QStringLiteral("All program Files (*.agd)");
const QString kAllPreset = QStringLiteral("All effect Files (*.aed)");

// Joins the blocks the fake holds for programs first to first + count − 1, in that order, giving
// the bytes a file of those programs must hold. For example, first 31 and count 15 joins programs
// 31 to 45 into 7,680 bytes.
QByteArray programs(const FakeProcessorState& state, int first, int count)
{
    QByteArray bytes;
    for (int program = first; program < first + count; ++program)
        bytes += state.programs.at(program);
    return bytes;
}

// A signed block with recognisable contents.
QByteArray signedBlock(char fill, char used = 1)
{
    QByteArray block(kBlock, fill);
    // Byte 0 is the used flag. Bytes 510 and 511 carry the A5 5A mark that loads check, so a block
    // from here passes unless a test clears one of them.
    block[0] = used;
    block[510] = char(0xA5);
    block[511] = char(0x5A);
    return block;
}

} // namespace

// Each test drives the program page against the fake processor by clicking its buttons. It answers
// the file prompt with a path in a fresh temporary folder, then checks the frames the fake
// received, the bytes on disk and the warnings shown.
class TestProgramFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedFilesLoadBackByteForByte_data();
    void savedFilesLoadBackByteForByte();
    void unusedUserBlockDeletesTheProgram();
    void singleFileLoadsIntoTheSelectedProgram();
    void saveVariantFollowsSuffixThenFilter_data();
    void saveVariantFollowsSuffixThenFilter();
    void loadVariantFollowsSuffixThenFilter_data();
    void loadVariantFollowsSuffixThenFilter();
    void badFilesSendNothing_data();
    void badFilesSendNothing();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void unwritableTargetSendsNothing_data();
    void unwritableTargetSendsNothing();
    void unacknowledgedWriteIsReported();

private:
    void selectRow(int tab, int row);
    void clickSave() { button("btn_savefile")->click(); }
    void clickLoad() { button("btn_openfile")->click(); }
    QPushButton* button(const char* name) { return m_page->findChild<QPushButton*>(QLatin1String(name)); }
    // Every file of a test lives in the folder made by init, so the rows of a data-driven test
    // never see each other's files.
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // All four are rebuilt by init for each test function and each data row, and released by
    // cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OnlinePageRig> m_rig;
    std::unique_ptr<FormProg> m_page;
    std::unique_ptr<RecordingPrompts> m_prompts;

    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickPauses};
};

void TestProgramFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_rig = std::make_unique<OnlinePageRig>();
    // If the rig cannot start, init stops here and no page is built.
    QVERIFY(m_rig->start());
    m_page = std::make_unique<FormProg>();
    m_prompts = std::make_unique<RecordingPrompts>();
}

void TestProgramFiles::cleanup()
{
    // Released in the reverse order of init: prompts, page, rig, and last the folder with its
    // files.
    m_prompts.reset();
    m_page.reset();
    m_rig.reset();
    m_dir.reset();
}

void TestProgramFiles::selectRow(int tab, int row)
{
    // Switches the tab and then sets the current cell, at column 0, of that tab's table. Tab 0
    // picks the user table and any other index the preset table.
    m_page->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(tab);
    const char* table = tab == 0 ? "progwidget" : "effectwidget";
    m_page->findChild<QTableWidget*>(QLatin1String(table))->setCurrentCell(row, 0);
}

// ---- Round trips ---------------------------------------------------------------------------

void TestProgramFiles::savedFilesLoadBackByteForByte_data()
{
    // User row r is program r + 1 and preset row r is program r + 31. So ".sgd" at row 2 covers
    // program 3, ".sed" at row 1 covers program 32, and the all-files cover 30 user or 15 preset
    // programs.
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");

    QTest::newRow(".sgd") << 0 << 2 << QStringLiteral("one.sgd") << 3 << 1;
    QTest::newRow(".agd") << 0 << 0 << QStringLiteral("all.agd") << 1 << 30;
    QTest::newRow(".sed") << 1 << 1 << QStringLiteral("one.sed") << 32 << 1;
    QTest::newRow(".aed") << 1 << 0 << QStringLiteral("all.aed") << 31 << 15;
}

void TestProgramFiles::savedFilesLoadBackByteForByte()
{
    QFETCH(int, tab);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(int, first);
    QFETCH(int, count);

    selectRow(tab, row);
    m_prompts->answerFile(path(name));
    clickSave();
    const QByteArray saved = fileBytes(path(name));
    // The file must be exactly count blocks long, so ".agd" is 15,360 bytes.
    QCOMPARE(saved.size(), count * kBlock);
    QCOMPARE(saved, programs(m_rig->fake().state(), first, count));

    // Change what the processor holds, then load the file back.
    m_rig->fake().updateState([&](FakeProcessorState& state) {
        for (int program = first; program < first + count; ++program)
            state.programs[program][100] = char(~state.programs[program][100]);
    });
    // Drops the frames recorded during the save before the load starts.
    m_rig->fake().clearFrames();
    selectRow(tab, row);
    m_prompts->answerFile(path(name));
    clickLoad();

    QCOMPARE(m_prompts->warnings().size(), 0);
    QByteArray held = programs(m_rig->fake().state(), first, count);
    // For user files, a block whose flag is not 1 is deleted rather than written. Its bytes after
    // the flag are copied from the file into the expected data, so only byte 0 of such blocks is
    // compared.
    if (tab == 0) {
        // Unused user programs are deleted, not written: only their flag counts.
        for (int index = 0; index < count; ++index) {
            if (saved.at(index * kBlock) != 1)
                held.replace(index * kBlock + 1, kBlock - 1, saved.mid(index * kBlock + 1, kBlock - 1));
        }
    }
    QCOMPARE(held, saved);
}

// An ".agd" block with used flag 0 deletes its program and reads its name twice.
void TestProgramFiles::unusedUserBlockDeletesTheProgram()
{
    // Thirty signed blocks, each filled with its own program number, with only program 12 marked
    // unused.
    QByteArray file;
    for (int program = 1; program <= 30; ++program)
        file += signedBlock(char(program), program == 12 ? 0 : 1);
    QVERIFY(writeFileBytes(path(QStringLiteral("twelve.agd")), file));
    selectRow(0, 0);
    m_prompts->answerFile(path(QStringLiteral("twelve.agd")));

    clickLoad();

    const QList<FakeReceivedFrame> frames = m_rig->fake().frames();
    QList<QByteArray> ofTwelve;
    for (const FakeReceivedFrame& frame : frames) {
        // The first payload byte is the program number. The whole frames kept must be one delete
        // followed by the same name read sent twice.
        if (frame.payload.startsWith(char(12)))
            ofTwelve.append(frame.bytes);
    }
    const QByteArray names = frameFromHex("11 22 33 03 01 F6 01 0C 04 44 55 66");
    QCOMPARE(ofTwelve,
             (QList<QByteArray>{frameFromHex("11 22 33 03 01 F4 01 0C 02 44 55 66"), names, names}));
    const FakeProcessorState state = m_rig->fake().state();
    QVERIFY(!state.isProgramUsed(12));
    // Program 13, next to the deleted one, holds exactly its block from the file, so the load went
    // on past program 12.
    QCOMPARE(state.programs.at(13), signedBlock(13));
    // After the 30-block load the selection ends on row 29, the last user row.
    QCOMPARE(m_page->findChild<QTableWidget*>(QStringLiteral("progwidget"))->currentRow(), 29);
}

// A single file does not say where it came from: it goes where the selection is.
void TestProgramFiles::singleFileLoadsIntoTheSelectedProgram()
{
    // The block is loaded with user row 16 selected, so it must land in program 17.
    QVERIFY(writeFileBytes(path(QStringLiteral("p.sgd")), signedBlock('p')));
    selectRow(0, 16);
    m_prompts->answerFile(path(QStringLiteral("p.sgd")));

    clickLoad();

    QCOMPARE(m_rig->fake().state().programs.at(17), signedBlock('p'));
    // programWriteFault compares the frames written for program 17 with the block. It returns an
    // empty string when they match, and otherwise a text shown on failure.
    const QString fault = programWriteFault(m_rig->fake().frames(), 17, signedBlock('p'));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// ---- Names and variants -------------------------------------------------------------------

void TestProgramFiles::saveVariantFollowsSuffixThenFilter_data()
{
    // name is what the prompt returns and filter the one chosen in it. written is the path that
    // must then exist, and size its length in bytes.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("size");

    // A last suffix of .sgd or .agd, in any case, decides the variant. Otherwise the filter
    // decides and its suffix is appended: "x.txt" with the single filter becomes "x.txt.sgd" of
    // 512 bytes, and "a.sgd.agd" goes by ".agd" to 30 blocks.
    QTest::newRow("no suffix, single filter") << "p1" << kSingleUser << "p1.sgd" << kBlock;
    QTest::newRow("no suffix, all filter") << "p1" << kAllUser << "p1.agd" << 30 * kBlock;
    QTest::newRow("capital suffix") << "b.SGD" << kAllUser << "b.SGD" << kBlock;
    QTest::newRow("two suffixes") << "a.sgd.agd" << kSingleUser << "a.sgd.agd" << 30 * kBlock;
    QTest::newRow("other suffix") << "x.txt" << kSingleUser << "x.txt.sgd" << kBlock;
}

void TestProgramFiles::saveVariantFollowsSuffixThenFilter()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(int, size);

    selectRow(0, 0);
    m_prompts->answerFile(path(name), filter);
    clickSave();

    QCOMPARE(fileBytes(path(written)).size(), size);
    // The save prompt offers both user filters joined by ";;", single first.
    QCOMPARE(m_prompts->fileQuestions().first().filter,
             QStringLiteral("single program File (*.sgd);;All program Files (*.agd)"));
    QCOMPARE(m_prompts->warnings().size(), 0);
}

// Loading follows the same rule, under the name as given.
void TestProgramFiles::loadVariantFollowsSuffixThenFilter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("variant");

    // Variants are kept as ints so the data column can hold them.
    const int single = int(ProgramFile::Variant::Single);
    const int all = int(ProgramFile::Variant::All);
    QTest::newRow("no suffix, single filter") << "p1" << kSingleUser << single;
    QTest::newRow("no suffix, all filter") << "p1" << kAllUser << all;
    // Case does not matter, and only the suffix of the file name counts, never a folder's:
    // "x.sgd/p.agd" is All. A name with neither suffix takes the filter's variant, so "x.txt"
    // under the all filter is All.
    QTest::newRow("capital suffix") << "backup.SGD" << kAllUser << single;
    QTest::newRow("capital all suffix") << "backup.AGD" << kSingleUser << all;
    QTest::newRow("two suffixes") << "a.sgd.agd" << kSingleUser << all;
    QTest::newRow("folder named .sgd") << "x.sgd/p.agd" << kSingleUser << all;
    QTest::newRow("other suffix") << "x.txt" << kAllUser << all;
}

void TestProgramFiles::loadVariantFollowsSuffixThenFilter()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(int, variant);
    // Calls variantOf directly with the user programs' description, so no page, rig or file is
    // involved.
    QCOMPARE(int(ProgramFile::variantOf(ProgramFile::userPrograms(), name, filter)), variant);
}

void TestProgramFiles::badFilesSendNothing_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");

    // A bad file must bring exactly this warning. The empty warning of the last row stands for a
    // failed read, which is checked only by the start of its text.
    const QString fileError = QStringLiteral("Read File: file error.");
    QByteArray unsignedUsed;
    for (int program = 1; program <= 30; ++program)
        unsignedUsed += signedBlock('u', 1);
    unsignedUsed[20 * kBlock + 511] = 0;
    QByteArray unsignedUnusedPreset;
    // Fifteen unused preset blocks, the last (program 45) with byte 510 cleared. The load refuses
    // it although the block is unused.
    for (int program = 31; program <= 45; ++program)
        unsignedUnusedPreset += signedBlock('e', 0);
    unsignedUnusedPreset[14 * kBlock + 510] = 0;

    // A .sgd file must be exactly one block and a .agd file exactly 30. So 0, 511, 513 and 15,359
    // bytes are all refused, as is a block of ones without the mark.
    QTest::newRow("empty") << 0 << "e.sgd" << QByteArray() << fileError;
    QTest::newRow("511 bytes") << 0 << "s.sgd" << signedBlock('s').left(511) << fileError;
    QTest::newRow("513 bytes") << 0 << "s.sgd" << signedBlock('s') + 'x' << fileError;
    QTest::newRow("15,359 bytes") << 0 << "a.agd" << unsignedUsed.left(15359) << fileError;
    QTest::newRow("single block without A5 5A") << 0 << "s.sgd" << QByteArray(kBlock, '\1') << fileError;
    QTest::newRow("used user block without A5 5A") << 0 << "a.agd" << unsignedUsed << fileError;
    QTest::newRow("unused preset block without A5 5A") << 1 << "a.aed" << unsignedUnusedPreset << fileError;
    // No file is written for this row, so the load cannot open it.
    QTest::newRow("unreadable") << 0 << "missing.sgd" << QByteArray() << QString();
}

void TestProgramFiles::badFilesSendNothing()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);

    // Rows whose name starts with "missing" leave the file absent.
    if (!name.startsWith(QLatin1String("missing")))
        QVERIFY(writeFileBytes(path(name), content));
    selectRow(tab, 0);
    m_prompts->answerFile(path(name));

    clickLoad();
    // Gives any send that was queued time to reach the fake before the frames are counted.
    QTest::qWait(100);

    // The file is refused before the first frame, so nothing reaches the processor.
    QCOMPARE(m_rig->fake().frameCount(), 0);
    QCOMPARE(m_prompts->warnings().size(), 1);
    if (warning.isEmpty())
        QVERIFY(m_prompts->warningTexts().first().startsWith(QLatin1String("Read File: Cannot read file")));
    else
        QCOMPARE(m_prompts->warningTexts().first(), warning);
}

void TestProgramFiles::failedSaveKeepsTheOldFile_data()
{
    // silent makes the fake ignore chunk reads. name is the save target, either the existing file
    // or a path below the plain file notafolder.
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    QTest::newRow("processor silent") << true << "old.sgd"
                                      << "Read: Read error.";
    QTest::newRow("folder not writable") << false << "notafolder/old.sgd"
                                         << "Write File: Cannot write file";
}

void TestProgramFiles::failedSaveKeepsTheOldFile()
{
    QFETCH(bool, silent);
    QFETCH(QString, name);
    QFETCH(QString, warning);

    const QByteArray old("the old file");
    QVERIFY(writeFileBytes(path(QStringLiteral("old.sgd")), old));
    // A plain file named notafolder cannot be created as a folder, so "notafolder/old.sgd" cannot
    // be written.
    QVERIFY(writeFileBytes(path(QStringLiteral("notafolder")), old));
    if (silent) {
        FakeProcessor::Faults faults;
        faults.silent = true;
        // Only chunk reads go unanswered, so the save fails while reading the blocks.
        m_rig->fake().setFaultsFor(kReadChunk, faults);
    }
    selectRow(0, 0);
    m_prompts->answerFile(path(name));
    // Nothing answers, so the time-outs all run out whatever their length.
    const ScopedWaitPace quickTimeouts(silent ? withQuickTimeouts(waitPace()) : waitPace());

    clickSave();

    // Exactly one warning: "Read: Read error." for the silent processor, or one starting "Write
    // File: Cannot write file" for the bad folder.
    QCOMPARE(m_prompts->warnings().size(), 1);
    QVERIFY2(m_prompts->warningTexts().first().startsWith(warning),
             qPrintable(m_prompts->warningTexts().first()));
    // Both files keep their old bytes, so a failed save neither truncates nor replaces what was
    // there.
    QCOMPARE(fileBytes(path(QStringLiteral("old.sgd"))), old);
    QCOMPARE(fileBytes(path(QStringLiteral("notafolder"))), old);
}

// The file is opened before the first block is asked for: a folder that is
// not there costs no transfer.
void TestProgramFiles::unwritableTargetSendsNothing_data()
{
    // button is the object name to click: the four saves and the text export, each aimed into a
    // folder "missing" that does not exist.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");

    QTest::newRow(".sgd") << 0 << "btn_savefile"
                          << "missing/one.sgd";
    QTest::newRow(".agd") << 0 << "btn_savefile"
                          << "missing/all.agd";
    QTest::newRow(".sed") << 1 << "btn_savefile"
                          << "missing/one.sed";
    QTest::newRow(".aed") << 1 << "btn_savefile"
                          << "missing/all.aed";
    QTest::newRow("export") << 1 << "btn_outtext"
                            << "missing/program.txt";
}

void TestProgramFiles::unwritableTargetSendsNothing()
{
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(QString, name);

    selectRow(tab, 0);
    // Starts the count from zero so that only frames sent after the click are counted.
    m_rig->fake().clearFrames();
    m_prompts->answerFile(path(name));

    // The data column shadows the member function, hence this->.
    this->button(qPrintable(button))->click();
    QTest::qWait(100);

    QCOMPARE(m_rig->fake().frameCount(), 0);
    QCOMPARE(m_prompts->warnings().size(), 1);
    const QString text = m_prompts->warnings().first().text;
    QCOMPARE(m_prompts->warnings().first().title, QStringLiteral("Write File"));
    // With the 18-character prefix, ": " and the final period, the fixed parts take path length +
    // 21. A size above path length + 22 therefore asks for a reason of at least two characters.
    QVERIFY2(text.startsWith(QStringLiteral("Cannot write file %1: ").arg(path(name))) && text.endsWith('.')
                 && text.size() > path(name).size() + 22,
             qPrintable(text));
    // The failed attempt leaves no file behind.
    QVERIFY(!QFile::exists(path(name)));
}

void TestProgramFiles::unacknowledgedWriteIsReported()
{
    FakeProcessor::Faults faults;
    faults.silent = true;
    // Only write-chunk frames go unanswered; the rest of the load's traffic is still answered.
    m_rig->fake().setFaultsFor(kWriteChunk, faults);
    QByteArray file;
    // A valid preset file of 15 signed blocks for programs 31 to 45.
    for (int program = 31; program <= 45; ++program)
        file += signedBlock('e');
    QVERIFY(writeFileBytes(path(QStringLiteral("p.aed")), file));
    selectRow(1, 0);
    m_prompts->answerFile(path(QStringLiteral("p.aed")));

    clickLoad();

    // The load stops at the first unacknowledged block, with one warning that names program 31.
    QCOMPARE(m_prompts->warningTexts(), QStringList{QStringLiteral("Download: Program 31 was not written.")});
    // Chunk 0 of program 31 only: the block was tried twice, the load ended.
    QList<QByteArray> written;
    for (const FakeReceivedFrame& frame : m_rig->fake().frames()) {
        if (frame.cmd == kWriteChunk)
            written.append(frame.payload.left(2));
    }
    QVERIFY(written.size() >= 2);
    // Every write was of program 31 (0x1F), chunk 0, and there were at least two.
    QCOMPARE(written.count(QByteArray::fromHex("1F00")), written.size());
    // The device is no longer busy after the failed load.
    QCOMPARE(m_rig->device().getBusy(), 0);
}

QTEST_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
