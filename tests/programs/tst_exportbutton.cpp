// The program page's "Save to doc" button: offline it only says so; online
// it re-reads the selected program and writes the current program's text,
// and a re-read that fails or comes back unsigned writes nothing.

#include "device/programimage.h"
#include "device/programtransfer.h"
#include "device/velmora.h"
#include "programs/formprog.h"
#include "programs/parameterexport.h"
#include "support/bytefiles.h"
#include "support/pagetestrig.h"
#include "support/recordingprompts.h"
#include "support/testpace.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The command byte of a chunk-read frame. The first byte of its payload is the program number
// being read.
constexpr quint8 kReadChunk = 0xF1;
// The program the export re-reads. The export test expects it in the first read frame, and the
// failing test breaks this program's signature.
constexpr int kPreset = 31;

void clickExport(FormProg& page)
{
    page.findChild<QPushButton*>(QStringLiteral("btn_outtext"))->click();
}

// The page online, with the processor's current program read.
struct OnlineExport
{
    // The page is made only after the rig is up. Block 0, the current program, is then read
    // through the program transfer, so g_programImage already holds it before any click. A false
    // return means the link or the read failed.
    bool start()
    {
        if (!rig.start())
            return false;
        page = std::make_unique<FormProg>();
        return g_pTop->programTransfer().requestProgramBlock(0);
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    OnlinePageRig rig;
    std::unique_ptr<FormProg> page;
    RecordingPrompts prompts;
    QTemporaryDir dir;
};

} // namespace

class TestExportButton : public QObject
{
    Q_OBJECT

private slots:
    void offlineOnlySaysSo();
    void exportWritesTheCurrentProgram();
    void failedRereadWritesNothing_data();
    void failedRereadWritesNothing();

private:
    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickPauses};
};

void TestExportButton::offlineOnlySaysSo()
{
    PageTestRig rig;
    FormProg page;
    RecordingPrompts prompts;
    QTemporaryDir dir;
    prompts.answerFile(dir.filePath(QStringLiteral("out.txt")));

    clickExport(page);

    QCOMPARE(prompts.warnings().size(), 1);
    QCOMPARE(prompts.warnings().at(0).title, QStringLiteral("Save"));
    QCOMPARE(prompts.warnings().at(0).text, QStringLiteral("Please use this function in online mode."));
    QVERIFY(prompts.fileQuestions().isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.txt"))));

    // After the language is switched and the rig has ticked, the same offline warning must come in
    // Chinese, as the second recorded warning.
    rig.device().setChinese(true);
    rig.tick();
    clickExport(page);
    QCOMPARE(prompts.warnings().at(1).title, QStringLiteral("保存"));
    QCOMPARE(prompts.warnings().at(1).text, QStringLiteral("在连机状态下，才能使用此功能."));
}

// A preset is re-read; the text is that of the current program.
void TestExportButton::exportWritesTheCurrentProgram()
{
    OnlineExport online;
    QVERIFY(online.start());
    // The current image is copied before the click, so the comparison is against the program read
    // in start and not against anything the re-read of the preset leaves behind.
    const ProgramImage current = g_programImage;
    QVERIFY(current.hasValidSignature());
    // Cleared so the frame count below covers only the export's re-read.
    online.rig.fake().clearFrames();

    // The answer has no suffix and the Excel filter is selected, so the file must appear as
    // "out.xls", with its suffix completed from the filter.
    online.prompts.answerFile(online.path(QStringLiteral("out")), QStringLiteral("Effect Excel File(*.xls)"));
    clickExport(*online.page);

    QVERIFY(online.prompts.warnings().isEmpty());
    QCOMPARE(online.prompts.fileQuestions().at(0).filter, ParameterExport::fileFilter(false));
    QCOMPARE(fileBytes(online.path(QStringLiteral("out.xls"))), ParameterExport::text(current));
    const QList<FakeReceivedFrame> frames = online.rig.fake().frames();
    // Eight frames, one per 64-byte chunk of the 512-byte block. The first frame reads a chunk of
    // kPreset, while the written text is that of the current program.
    QCOMPARE(frames.size(), 8);
    QCOMPARE(frames.at(0).cmd, kReadChunk);
    QCOMPARE(quint8(frames.at(0).payload.at(0)), quint8(kPreset));
}

void TestExportButton::failedRereadWritesNothing_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("no answer") << true;
    QTest::newRow("unsigned block") << false;
}

void TestExportButton::failedRereadWritesNothing()
{
    QFETCH(bool, silent);

    OnlineExport online;
    QVERIFY(online.start());
    // Zeroing byte 511 breaks the second signature byte (offsets 510 and 511), so the re-read
    // completes but comes back unsigned.
    if (silent)
        online.rig.fake().setSilent(true);
    else
        online.rig.fake().updateState([](FakeProcessorState& state) { state.programs[kPreset][511] = 0; });

    online.prompts.answerFile(online.path(QStringLiteral("out.txt")));
    // Nothing answers, so the time-outs all run out whatever their length.
    const ScopedWaitPace quickTimeouts(silent ? withQuickTimeouts(waitPace()) : waitPace());
    clickExport(*online.page);

    // Both failures end the same way: one "Read error." warning and no file written.
    QCOMPARE(online.prompts.warnings().size(), 1);
    QCOMPARE(online.prompts.warnings().at(0).title, QStringLiteral("Read"));
    QCOMPARE(online.prompts.warnings().at(0).text, QStringLiteral("Read error."));
    QVERIFY(!QFile::exists(online.path(QStringLiteral("out.txt"))));
}

QTEST_MAIN(TestExportButton)
#include "tst_exportbutton.moc"
