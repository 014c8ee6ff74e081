// The program page's "Save to doc" button: offline it only says so; online
// it re-reads the selected program and writes the current program's text,
// and a re-read that fails or comes back unsigned writes nothing.

#include "programs/formprog.h"
#include "programs/parameterexport.h"
#include "programs/programimage.h"
#include "support/pagetestrig.h"
#include "support/recordingprompts.h"

#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr quint8 kReadChunk = 0xF1;
constexpr int kPreset = 31;

void clickExport(FormProg& page)
{
    page.findChild<QPushButton*>(QStringLiteral("btn_outtext"))->click();
}

} // namespace

class TestExportButton : public QObject
{
    Q_OBJECT

private slots:
    void offlineOnlySaysSo();
    void exportWritesTheCurrentProgram();
    void failedRereadWritesNothing_data();
    void failedRereadWritesNothing();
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

    rig.device().setChinese(true);
    rig.tick();
    clickExport(page);
    QCOMPARE(prompts.warnings().at(1).title, QStringLiteral("保存"));
    QCOMPARE(prompts.warnings().at(1).text, QStringLiteral("在连机状态下，才能使用此功能."));
}

// A preset is re-read; the text is that of the current program.
void TestExportButton::exportWritesTheCurrentProgram()
{
    OnlinePageRig rig;
    QVERIFY(rig.start());
    FormProg page;
    RecordingPrompts prompts;
    QTemporaryDir dir;
    QVERIFY(page.requestProgramBlock(0));
    const ProgramImage current = g_programImage;
    QVERIFY(current.hasValidSignature());
    rig.fake().clearFrames();

    prompts.answerFile(dir.filePath(QStringLiteral("out")), QStringLiteral("Effect Excel File(*.xls)"));
    clickExport(page);

    QVERIFY(prompts.warnings().isEmpty());
    QCOMPARE(prompts.fileQuestions().at(0).filter, ParameterExport::fileFilter(false));
    QFile file(dir.filePath(QStringLiteral("out.xls")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), ParameterExport::text(current));
    const QList<FakeReceivedFrame> frames = rig.fake().frames();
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

    OnlinePageRig rig;
    QVERIFY(rig.start());
    FormProg page;
    RecordingPrompts prompts;
    QTemporaryDir dir;
    QVERIFY(page.requestProgramBlock(0));
    if (silent)
        rig.fake().setSilent(true);
    else
        rig.fake().updateState([](FakeProcessorState& state) { state.programs[kPreset][511] = 0; });

    prompts.answerFile(dir.filePath(QStringLiteral("out.txt")));
    clickExport(page);

    QCOMPARE(prompts.warnings().size(), 1);
    QCOMPARE(prompts.warnings().at(0).title, QStringLiteral("Read"));
    QCOMPARE(prompts.warnings().at(0).text, QStringLiteral("Read error."));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.txt"))));
}

QTEST_MAIN(TestExportButton)
#include "tst_exportbutton.moc"
