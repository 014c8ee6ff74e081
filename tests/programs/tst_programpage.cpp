// The program memory page: names in the two tables, the tick's buttons, the
// lock cover, and Recall, Store, Delete and Refresh as frames on the line to
// the fake processor.

#include "common/processortext.h"
#include "device/programimage.h"
#include "device/velmora.h"
#include "programs/formprog.h"
#include "support/fakeframes.h"
#include "support/pagetestrig.h"
#include "support/recordinglistener.h"
#include "support/recordingprompts.h"
#include "support/testpace.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Command byte of chunk reads. It builds the expected read frames and is silenced in the recall
// test.
constexpr quint8 kReadChunk = 0xF1;

QPushButton* button(QWidget& page, const char* name)
{
    return childWidget<QPushButton>(page, name);
}

QTableWidget* userTable(QWidget& page)
{
    return childWidget<QTableWidget>(page, "progwidget");
}

QTableWidget* presetTable(QWidget& page)
{
    return childWidget<QTableWidget>(page, "effectwidget");
}

void showTab(QWidget& page, int tab)
{
    childWidget<QTabWidget>(page, "tabWidget")->setCurrentIndex(tab);
}

QString cellText(QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// Looks at column 1 of the row, where a used user program gets its icon.
bool hasIcon(QTableWidget* table, int row)
{
    const QTableWidgetItem* item = table->item(row, 1);
    return item && !item->icon().isNull();
}

// A name record as the device model keeps it after a reply.
void storeNameRecord(IDEVICE& device, int program, int used, const QByteArray& name)
{
    // Byte 0 holds the program number and byte 1 the used flag, and the name starts at byte 2. The
    // rest stays zero, so the name must fit in PROGRAM_NAME_RECORD_SIZE − 2 bytes.
    QByteArray record(PROGRAM_NAME_RECORD_SIZE, '\0');
    record[0] = char(program);
    record[1] = char(used);
    record.replace(2, name.size(), name);
    // The record goes into the device model one byte at a time, since the setter takes one
    // character.
    for (int i = 0; i < PROGRAM_NAME_RECORD_SIZE; ++i)
        device.setProgramNameChar(program, i, record.at(i));
}

QByteArray currentImage()
{
    // Copies kSize bytes of the global image, so a value taken here does not change when the image
    // changes later.
    return QByteArray(reinterpret_cast<const char*>(g_programImage.bytes.data()), ProgramImage::kSize);
}

QByteArray readChunkFrame(int program, int chunk)
{
    // A chunk read carries the program number and then the chunk index as its payload.
    return fakeframes::encodeRequest(kReadChunk, QByteArray(1, char(program)) + char(chunk));
}

} // namespace

// Each test builds its own rig, page and prompt recorder as locals. The only state carried between
// tests is the global program image, which init resets.
class TestProgramPage : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void nameReplyFillsTheRow_data();
    void nameReplyFillsTheRow();
    void namesOfOtherPrograms();
    void tickShowsTheButtonsOfTheCase_data();
    void tickShowsTheButtonsOfTheCase();
    void programLockCoversRecallAndStore();

    void storeSendsTheNameBlankPadded_data();
    void storeSendsTheNameBlankPadded();
    void storePrefillsTheKnownName();
    void recallReadsTheBlockThenRecalls();
    void recallWithoutItsBlockShowsWhatTheProcessorRuns();
    void deleteAllDeletesTheUserProgramsOnly();
    void deleteActsOnlyOnTheUserTab();
    void refreshReadsTheNamesOfTheTab_data();
    void refreshReadsTheNamesOfTheTab();
    void clickDuringAnOperationIsRefused();
    void offlineTheButtonsDoNothing();

private:
    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickPauses};
};

void TestProgramPage::init()
{
    // With the image reset, the recall test that expects an untouched image sees the default one.
    g_programImage = ProgramImage();
}

// ---- Names ---------------------------------------------------------------------------------

void TestProgramPage::nameReplyFillsTheRow_data()
{
    // used is the flag the fake keeps in byte 0 of program 7, and name is that program's name
    // bytes. shown is the text expected in row 6, and flag tells whether the row gets its icon.
    QTest::addColumn<int>("used");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("flag");

    // The reply is 44 55 66 03 01 F6 11 07 01 41 42 43 44 45, ten zeros, 5F 11 22 33.
    QTest::newRow("used") << 1 << QByteArray("ABCDE") << QStringLiteral("ABCDE") << true;
    // With flag 0, as with flag 2, the user row shows empty text and no icon: only flag 1 shows a
    // user name.
    QTest::newRow("unused") << 0 << QByteArray("ABCDE") << QString() << false;
    // GBK bytes in the reply are decoded for display.
    QTest::newRow("GBK") << 1 << QByteArray::fromHex("D6D0CEC4") << QString::fromUtf8("中文") << true;
    // Fifteen characters fill the whole field, with no terminating zero.
    QTest::newRow("fifteen characters")
        << 1 << QByteArray("ABCDEFGHIJKLMNO") << QStringLiteral("ABCDEFGHIJKLMNO") << true;
    QTest::newRow("used flag 2") << 2 << QByteArray("ABCDE") << QString() << false;
}

void TestProgramPage::nameReplyFillsTheRow()
{
    QFETCH(int, used);
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QFETCH(bool, flag);

    OnlinePageRig rig;
    rig.fake().updateState([&](FakeProcessorState& state) {
        state.programs[7][0] = char(used);
        // The fake keeps names padded with zeros to the 15 bytes of the field.
        state.programNames[7] = name.leftJustified(15, '\0');
    });
    QVERIFY(rig.start());
    FormProg page;
    // Cleared before the request, so the value checked below was set by this reply.
    g_pTop->m_replyMark = 0;

    rig.device().requestProgramName(7);
    // The name cell exists only once the reply is handled; up to five seconds are allowed.
    QVERIFY(QTest::qWaitFor([&] { return userTable(page)->item(6, 2) != nullptr; }, 5000));

    QCOMPARE(cellText(userTable(page), 6, 2), shown);
    QCOMPARE(hasIcon(userTable(page), 6), flag);
    QCOMPARE(g_pTop->m_replyMark, quint8(100));
}

// Program 0 and programs beyond the tables change no row; a preset shows its
// name whatever its used flag (a user row shows names of flag 1 only).
void TestProgramPage::namesOfOtherPrograms()
{
    PageTestRig rig;
    FormProg page;
    // Program 0 and programs 46 and 90 lie outside both tables. Their names, though marked used,
    // must reach no user cell.
    for (int program : {0, 46, 90}) {
        storeNameRecord(rig.device(), program, 1, "Hidden");
        rig.broadcast(RC_PROGRAM_NAME, program, 0);
    }
    // Program 33 is preset row 2. Its flag of 2 would hide the name in a user row, but not in the
    // preset table.
    storeNameRecord(rig.device(), 33, 2, "Jazz");
    rig.broadcast(RC_PROGRAM_NAME, 33, 0);

    for (int row = 0; row < 30; ++row)
        QCOMPARE(cellText(userTable(page), row, 2), QStringLiteral("<none>"));
    // The preset table shows names in column 1 and numbers its rows from 1 again, so program 33 is
    // "3". User row 29 is "30".
    QCOMPARE(cellText(presetTable(page), 2, 1), QStringLiteral("Jazz"));
    QCOMPARE(cellText(presetTable(page), 2, 0), QStringLiteral("3"));
    QCOMPARE(cellText(userTable(page), 29, 0), QStringLiteral("30"));
}

// ---- Tick ----------------------------------------------------------------------------------------

void TestProgramPage::tickShowsTheButtonsOfTheCase_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("used");
    // Recall, Store, Delete Single, Delete All, Download File, Save File, Refresh, export
    QTest::addColumn<QString>("shown");

    // For the buttons, flag 2 counts as used although it hides the name. An unused user program
    // shows only Store, Delete All, Download File and Refresh, and the preset tab has no Delete
    // buttons.
    QTest::newRow("user, used") << 0 << 1 << QStringLiteral("11111111");
    QTest::newRow("user, used flag 2") << 0 << 2 << QStringLiteral("11111111");
    QTest::newRow("user, not used") << 0 << 0 << QStringLiteral("01011010");
    QTest::newRow("preset") << 1 << 0 << QStringLiteral("11001111");
}

void TestProgramPage::tickShowsTheButtonsOfTheCase()
{
    QFETCH(int, tab);
    QFETCH(int, used);
    QFETCH(QString, shown);

    PageTestRig rig;
    FormProg page;
    // Program 5, which is user row 4, gets the case's used flag before any tick.
    storeNameRecord(rig.device(), 5, used, "Five");
    rig.broadcast(RC_PROGRAM_NAME, 5, 0);
    userTable(page)->setCurrentCell(4, 0);
    // Start from the opposite case, so that every button has to change.
    showTab(page, 1 - tab);
    // A first tick on the other tab sets up that other case's buttons.
    rig.tick();
    const char* const names[] = {"btn_reload",   "btn_save",     "btn_deleta_a", "btn_delete_all",
                                 "btn_openfile", "btn_savefile", "btn_ref",      "btn_outtext"};
    // Writes '1' for each visible button and '0' for each hidden one, in the order of names.
    auto visibility = [&] {
        QString result;
        for (const char* name : names)
            result += button(page, name)->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
        return result;
    };
    const QString before = visibility();

    showTab(page, tab);
    QCOMPARE(visibility(), before); // the tick follows the tab, not the switch
    rig.tick();
    QCOMPARE(visibility(), shown);
    // The Recall button and the Preset tab keep their captions.
    QCOMPARE(button(page, "btn_reload")->text(), QStringLiteral("Recall"));
    QCOMPARE(childWidget<QTabWidget>(page, "tabWidget")->tabText(1), QStringLiteral("Preset"));
}

void TestProgramPage::programLockCoversRecallAndStore()
{
    PageTestRig rig;
    FormProg page;
    QWidget* cover = childWidget<QWidget>(page, "THR_prog");
    QVERIFY(cover->isHidden());

    // Setting bit 0x0010 of the lock flags shows the cover and disables Recall and Store, while
    // loading from a file stays enabled.
    rig.setLockFlags(0x0010);
    QVERIFY(!cover->isHidden());
    QVERIFY(!button(page, "btn_reload")->isEnabled());
    QVERIFY(!button(page, "btn_save")->isEnabled());
    QVERIFY(button(page, "btn_openfile")->isEnabled());

    // With every other bit set but not 0x0010, the cover hides and both buttons are enabled again.
    rig.setLockFlags(0xFFEF);
    QVERIFY(cover->isHidden());
    QVERIFY(button(page, "btn_reload")->isEnabled());
    QVERIFY(button(page, "btn_save")->isEnabled());
}

// ---- Store ------------------------------------------------------------------------------------

void TestProgramPage::storeSendsTheNameBlankPadded_data()
{
    // ok picks the dialog's OK or Cancel, and typed goes into its line edit. storeFrame is the
    // whole frame the store must send.
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("storeFrame");

    // The name field is 15 bytes, padded with blanks. "Memory 1" takes 8 bytes and 7 blanks
    // follow; the two GBK characters take 4 bytes, followed by 11 blanks.
    QTest::newRow("Memory 1") << true << QStringLiteral("Memory 1")
                              << frameFromHex("11 22 33 03 01 F2 10 03 4D 65 6D 6F 72 79 20 31 "
                                              "20 20 20 20 20 20 20 30 44 55 66");
    QTest::newRow("GBK") << true << QString::fromUtf8("中文")
                         << frameFromHex(
                                "11 22 33 03 01 F2 10 03 D6 D0 CE C4 20 20 20 20 20 20 20 20 20 20 20 "
                                "1E 44 55 66");
    // Eight two-byte characters would need 16 bytes. Only seven fit (14 bytes), and one blank
    // completes the field.
    QTest::newRow("eight wide characters")
        << true << QString::fromUtf8("中").repeated(8)
        << frameFromHex("11 22 33 03 01 F2 10 03 D6 D0 D6 D0 D6 D0 D6 D0 D6 D0 "
                        "D6 D0 D6 D0 20 30 44 55 66");
    // An empty name is sent as 15 blanks.
    QTest::newRow("empty") << true << QString()
                           << frameFromHex(
                                  "11 22 33 03 01 F2 10 03 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 "
                                  "66 44 55 66");
    // Cancel sends no frame at all.
    QTest::newRow("Cancel") << false << QStringLiteral("Memory 1") << QByteArray();
}

void TestProgramPage::storeSendsTheNameBlankPadded()
{
    QFETCH(bool, ok);
    QFETCH(QString, typed);
    QFETCH(QByteArray, storeFrame);
    // The name is asked for after the real 300 ms.
    const ScopedWaitPace realPace{WaitPace{}};

    OnlinePageRig rig;
    QVERIFY(rig.start());
    FormProg page;
    RecordingPrompts prompts;
    // Answers the name dialog from inside its exec: it types the name and clicks OK or Cancel by
    // object name.
    prompts.onExec = [&](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(typed);
        dialog->findChild<QPushButton*>(ok ? "pushButton" : "pushButton_2")->click();
        return 0;
    };
    showTab(page, 0);
    userTable(page)->setCurrentCell(2, 0);

    QElapsedTimer clock;
    clock.start();
    button(page, "btn_save")->click();

    // The name dialog is asked for once, whether the answer is OK or Cancel.
    QCOMPARE(prompts.dialogs(), QStringList{QStringLiteral("DialogInputStr")});
    if (!ok) {
        // Waits past the 300 ms delay, so a store that still went out after Cancel would be
        // caught.
        QTest::qWait(400);
        QCOMPARE(rig.frames(), QList<QByteArray>());
        return;
    }
    // The store is not sent before 300 ms have passed since the click.
    QVERIFY(clock.elapsed() >= 300);
    QVERIFY(rig.waitForFrames(2));
    // The store of user row 2 (program 3) is followed by a name read of the same program.
    const QList<QByteArray> frames{storeFrame, frameFromHex("11 22 33 03 01 F6 01 03 7B 44 55 66")};
    QCOMPARE(rig.frames(), frames);
    // The name comes back from the processor into the row.
    const QString shown = ProcessorText::decodeField(storeFrame.mid(8, 15)).trimmed();
    QTRY_COMPARE(cellText(userTable(page), 2, 2).trimmed(), shown);
}

// A program whose name never arrived offers "Preset "; a known name is offered as it came.
void TestProgramPage::storePrefillsTheKnownName()
{
    OnlinePageRig rig;
    QVERIFY(rig.start());
    FormProg page;
    RecordingPrompts prompts;
    QStringList offered;
    // Each dialog records the text it offers and is cancelled, so nothing is stored.
    prompts.onExec = [&](QDialog* dialog) {
        offered.append(dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text());
        dialog->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
        return 0;
    };
    // The fake answers program 32, preset row 1, with "Rock".
    rig.device().requestProgramName(32);
    QTRY_COMPARE(cellText(presetTable(page), 1, 1).trimmed(), QStringLiteral("Rock"));

    showTab(page, 1);
    presetTable(page)->setCurrentCell(1, 0);
    button(page, "btn_save")->click();
    // Row 9, program 40, never received a name.
    presetTable(page)->setCurrentCell(9, 0);
    button(page, "btn_save")->click();

    // The known name is offered padded with blanks to 15 characters.
    QCOMPARE(offered, (QStringList{QStringLiteral("Rock").leftJustified(15), QStringLiteral("Preset ")}));
}

// ---- Recall ----------------------------------------------------------------------------------

void TestProgramPage::recallReadsTheBlockThenRecalls()
{
    OnlinePageRig rig;
    QVERIFY(rig.start());
    FormProg page;
    RecordingListener listener(rig.device());
    showTab(page, 0);
    userTable(page)->setCurrentCell(2, 0);

    // Recalls user row 2, program 3.
    button(page, "btn_reload")->click();

    QList<QByteArray> frames;
    // All eight chunks of program 3 are read in order, and then the recall frame is sent.
    for (int chunk = 0; chunk < 8; ++chunk)
        frames.append(readChunkFrame(3, chunk));
    frames.append(frameFromHex("11 22 33 03 01 F3 01 03 78 44 55 66"));
    QCOMPARE(rig.frames(), frames);
    // The current image then equals the fake's block for program 3, and one program-loaded notice
    // went out.
    QCOMPARE(currentImage(), rig.fake().state().programs.at(3));
    QCOMPARE(listener.codes().count(RC_PROGRAM_LOADED), 1);
    QCOMPARE(rig.device().getBusy(), 0);
}

// The recalled program's block does not come: the recall still goes out and
// the current program is then read from the processor. A later read of
// another program does not become the current program.
void TestProgramPage::recallWithoutItsBlockShowsWhatTheProcessorRuns()
{
    OnlinePageRig rig;
    QVERIFY(rig.start());
    FormProg page;
    FakeProcessor::Faults silent;
    silent.silent = true;
    // No chunk read is answered.
    rig.fake().setFaultsFor(kReadChunk, silent);
    showTab(page, 0);
    // User row 4, program 5.
    userTable(page)->setCurrentCell(4, 0);

    {
        // Nothing answers the reads, so their time-outs run out whatever their length.
        const ScopedWaitPace quickTimeouts{withQuickTimeouts(waitPace())};
        button(page, "btn_reload")->click();
    }

    const QList<QByteArray> frames = rig.frames();
    const QByteArray recall = frameFromHex("11 22 33 03 01 F3 01 05 7A 44 55 66");
    QVERIFY(frames.contains(recall));
    // The recall still goes out, and a read of program 0, chunk 0, comes after it.
    QVERIFY(frames.indexOf(readChunkFrame(0, 0)) > frames.indexOf(recall));
    // With every read unanswered, the image keeps its default of 512 zero bytes.
    QCOMPARE(currentImage(), QByteArray(512, '\0'));

    // Reads are answered again. Saving row 11 (program 12) to a file then reads that program
    // without a warning, and the image still stays at zeros.
    rig.fake().clearFaultsFor(kReadChunk);
    RecordingPrompts prompts;
    prompts.answerFile(QDir::temp().filePath(QStringLiteral("velmora-recall-test.sgd")));
    userTable(page)->setCurrentCell(11, 0);
    button(page, "btn_savefile")->click();
    QCOMPARE(prompts.warnings().size(), 0);
    QCOMPARE(currentImage(), QByteArray(512, '\0'));
    // Removes the file from the system's temporary folder.
    QFile::remove(QDir::temp().filePath(QStringLiteral("velmora-recall-test.sgd")));
}

// ---- Delete and Refresh ---------------------------------------------------------------------

void TestProgramPage::deleteAllDeletesTheUserProgramsOnly()
{
    // The engine queues at most 12 requests. At a twentieth of the 200 ms
    // pauses a late answer of the fake (120 ms) would fill the queue and have
    // requests refused; at a quarter that takes a stall of 600 ms.
    const ScopedWaitPace roomForReplies{WaitPace{0.25, 1.0, 0}};
    OnlinePageRig rig;
    QVERIFY(rig.start());
    FormProg page;
    RecordingPrompts prompts;
    showTab(page, 0);
    userTable(page)->setCurrentCell(5, 0);

    button(page, "btn_delete_all")->click();

    // A single question covers the whole deletion.
    QCOMPARE(prompts.questions().size(), 1);
    QCOMPARE(prompts.questions().first().text, QStringLiteral("Delete All program?"));
    QList<QByteArray> expected;
    // Each of the 30 user programs gets a delete frame followed by a name read; no preset program
    // gets either.
    for (int program = 1; program <= 30; ++program) {
        expected.append(fakeframes::encodeRequest(0xF4, QByteArray(1, char(program))));
        expected.append(fakeframes::encodeRequest(0xF6, QByteArray(1, char(program))));
    }
    QVERIFY(rig.waitForFrames(60));
    QCOMPARE(rig.frames(), expected);
    // The selection returns to row 0, whose name is emptied and icon removed. Preset program 31
    // stays used.
    QCOMPARE(userTable(page)->currentRow(), 0);
    QTRY_COMPARE(cellText(userTable(page), 0, 2), QString());
    QVERIFY(!hasIcon(userTable(page), 0));
    QVERIFY(rig.fake().state().isProgramUsed(31));
    QCOMPARE(rig.device().getBusy(), 0);
}

void TestProgramPage::deleteActsOnlyOnTheUserTab()
{
    OnlinePageRig rig;
    QVERIFY(rig.start());
    FormProg page;
    RecordingPrompts prompts;
    showTab(page, 1);
    button(page, "btn_deleta_a")->click();
    button(page, "btn_delete_all")->click();
    // On the preset tab, both delete buttons ask nothing.
    QCOMPARE(prompts.questions().size(), 0);

    showTab(page, 0);
    userTable(page)->setCurrentCell(1, 0);
    // The first question for user row 1 (program 2) is answered no, the second yes.
    prompts.questionAnswer = false;
    button(page, "btn_deleta_a")->click();
    prompts.questionAnswer = true;
    button(page, "btn_deleta_a")->click();

    QCOMPARE(prompts.questions().size(), 2);
    QCOMPARE(prompts.questions().first().title, QStringLiteral("Delete"));
    QCOMPARE(prompts.questions().first().text, QStringLiteral("Do you Delete this program?"));
    QVERIFY(rig.waitForFrames(2));
    // Extra wait, so any further frame would show up before the comparison.
    QTest::qWait(100);
    const QList<QByteArray> frames{frameFromHex("11 22 33 03 01 F4 01 02 78 44 55 66"),
                                   frameFromHex("11 22 33 03 01 F6 01 02 7A 44 55 66")};
    // Only the delete and name read of program 2 from the accepted question; the refused one sent
    // nothing.
    QCOMPARE(rig.frames(), frames);
    QVERIFY(!rig.fake().state().isProgramUsed(2));
}

void TestProgramPage::refreshReadsTheNamesOfTheTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("finalRow");
    // User refresh reads programs 1 to 30 and ends on row 0. Preset refresh reads 31 to 45 and
    // ends on row 14, its last row.
    QTest::newRow("user") << 0 << 1 << 30 << 0;
    QTest::newRow("preset") << 1 << 31 << 45 << 14;
}

void TestProgramPage::refreshReadsTheNamesOfTheTab()
{
    QFETCH(int, tab);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, finalRow);
    // The reads go out 65 ms apart, as they do for real: the engine queues at
    // most 12 requests, and at a twentieth of that a late answer of the fake
    // (40 ms) would fill the queue and have reads refused. At the real pace
    // even a silent fake (100 ms per read) cannot fill it.
    const ScopedWaitPace realPace{WaitPace{}};

    OnlinePageRig rig;
    QVERIFY(rig.start());
    FormProg page;
    showTab(page, tab);

    button(page, "btn_ref")->click();

    QList<QByteArray> expected;
    for (int program = first; program <= last; ++program)
        expected.append(fakeframes::encodeRequest(0xF6, QByteArray(1, char(program))));
    QVERIFY(rig.waitForFrames(int(expected.size())));
    QCOMPARE(rig.frames(), expected);
    QTableWidget* table = tab == 0 ? userTable(page) : presetTable(page);
    QCOMPARE(table->currentRow(), finalRow);
    // Only the refreshed table receives names; the first row of the other table still has no item.
    QTRY_COMPARE(cellText(userTable(page), 0, 2).trimmed(),
                 tab == 0 ? QStringLiteral("Karaoke") : QStringLiteral("<none>"));
    QTRY_COMPARE(cellText(presetTable(page), 0, 1).trimmed(),
                 tab == 1 ? QStringLiteral("Pop") : QStringLiteral("<none>"));
}

// A click that comes while Store waits for the processor starts nothing.
void TestProgramPage::clickDuringAnOperationIsRefused()
{
    // The clicks come 100 ms into Store's real 300 ms wait.
    const ScopedWaitPace realPace{WaitPace{}};
    OnlinePageRig rig;
    QVERIFY(rig.start());
    FormProg page;
    RecordingPrompts prompts;
    showTab(page, 0);
    // Accepts the name at once, then 100 ms later clicks Refresh, Delete All and Store again
    // during the wait.
    prompts.onExec = [&](QDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        QTimer::singleShot(100, &page, [&] {
            button(page, "btn_ref")->click();
            button(page, "btn_delete_all")->click();
            button(page, "btn_save")->click();
        });
        return 0;
    };

    button(page, "btn_save")->click();

    QVERIFY(rig.waitForFrames(2));
    // Waits long enough for any frame the late clicks might have sent.
    QTest::qWait(300);
    // Only the store and its name read went out. Delete All asked no question, and the second
    // Store opened no dialog.
    QCOMPARE(rig.frames().size(), 2);
    QCOMPARE(prompts.questions().size(), 0);
    QCOMPARE(prompts.dialogs().size(), 1);
}

void TestProgramPage::offlineTheButtonsDoNothing()
{
    OnlinePageRig rig;
    // The rig is started with false, the offline case of this test.
    QVERIFY(rig.start(false));
    FormProg page;
    RecordingPrompts prompts;
    showTab(page, 0);
    for (const char* name : {"btn_reload", "btn_save", "btn_deleta_a", "btn_delete_all", "btn_ref",
                             "btn_savefile", "btn_openfile"})
        button(page, name)->click();
    // No button sends a frame or asks anything, not even for a file.
    QCOMPARE(rig.fake().frameCount(), 0);
    QCOMPARE(prompts.questions().size() + prompts.fileQuestions().size() + prompts.dialogs().size(), 0);
}

QTEST_MAIN(TestProgramPage)
#include "tst_programpage.moc"
