// The communication test dialog against fake processors: the search, opening
// the main port where the search was answered, the requests the model ignores
// and the warning before any device answered.

#include "device/protocol.h"
#include "peripheryfixtures.h"
#include "shell/dialogcomm.h"
#include "support/recordingstatus.h"
#include "support/searchagain.h"

#include <QPushButton>
#include <QSlider>
#include <QTest>

using namespace periphery;

namespace {

QPushButton* button(const DialogComm& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

// Long enough for a frame the dialog should not have caused to reach the fake.
constexpr int kQuietMs = 300;

} // namespace

class TestDialogComm : public QObject
{
    Q_OBJECT

private slots:
    void searchProbesUntilTheProcessorAnswers();
    void onlineOpensTheMainPortWhereTheSearchWasAnswered();
    void offlineLeavesTheLinkAsItIs();
    void onlineWithoutFoundDeviceWarns_data();
    void onlineWithoutFoundDeviceWarns();
    void gainAndSliderSendTestValues();
    void okCloses();

private:
    // Searches from the dialog and waits for the end of the search. With
    // answering, searches again while it missed the answer of the fake on
    // that port (see searchagain.h), the records and status cleared first.
    static bool search(TopLevel& level, DialogComm& dialog, int answering = 0,
                       RecordingStatus* status = nullptr);
};

bool TestDialogComm::search(TopLevel& level, DialogComm& dialog, int answering, RecordingStatus* status)
{
    button(dialog, "BtnSearch")->click();
    if (!level.searcher().isSearching())
        return false;
    if (answering == 0)
        return level.waitForSearchEnd();
    return waitForSearchAnswered(level.searcher(), level.fake(answering), [&] {
        if (status)
            status->clear();
        level.clearFrames();
        button(dialog, "BtnSearch")->click();
        return level.searcher().isSearching();
    });
}

void TestDialogComm::searchProbesUntilTheProcessorAnswers()
{
    RecordingStatus status; // outlives the searcher that reports to it
    TopLevel level({{1, false}, {4, true}});
    QVERIFY(level.isValid());
    level.searcher().setStatusSink(&status);
    DialogComm dialog;

    QVERIFY(search(level, dialog, 4, &status));
    QCOMPARE(
        status.texts(),
        (QStringList{QStringLiteral("Search Device on Port 1......"),
                     QStringLiteral("Search Device on Port 4......"), QStringLiteral("Searched on Port 4")}));
    QCOMPARE(level.searcher().currentPort(), 4);
    QCOMPARE(level.top().m_replyMark, quint8(99));
    // Only the searcher's own link was used.
    QVERIFY(!level.top().m_protocol->isPortOpen());
}

// The model stays offline and the dialog sends nothing of its own: the
// processor sees the probe and nothing after it.
void TestDialogComm::onlineOpensTheMainPortWhereTheSearchWasAnswered()
{
    TopLevel level({{2, true}});
    QVERIFY(level.isValid());
    PeripheryPrompts prompts;
    DialogComm dialog;
    QVERIFY(search(level, dialog, 2));

    button(dialog, "BtnOnline")->click();
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(level.top().m_protocol->portNumber(), 2);
    QVERIFY(level.top().m_protocol->isPortOpen());
    QCOMPARE(level.device().journal(), QStringList{QStringLiteral("setCommOnline(1)")});

    QTest::qWait(kQuietMs);
    QCOMPARE(level.fake(2).frameCount(), 1);
    QCOMPARE(level.liveModel().getOnline(), uchar(0));
}

void TestDialogComm::offlineLeavesTheLinkAsItIs()
{
    TopLevel level({{2, true}});
    QVERIFY(level.isValid());
    PeripheryPrompts prompts;
    DialogComm dialog;
    QVERIFY(search(level, dialog, 2));
    button(dialog, "BtnOnline")->click();
    QVERIFY(prompts.messages.isEmpty());
    level.device().clearJournal();

    button(dialog, "BtnOffine")->click();
    QCOMPARE(level.device().journal(), QStringList{QStringLiteral("setCommOnline(0)")});
    QVERIFY(level.top().m_protocol->isPortOpen());
    QTest::qWait(kQuietMs);
    QCOMPARE(level.fake(2).frameCount(), 1);
    QCOMPARE(level.liveModel().getOnline(), uchar(0));
}

void TestDialogComm::onlineWithoutFoundDeviceWarns_data()
{
    QTest::addColumn<bool>("searchFirst");

    QTest::newRow("before any search") << false;
    QTest::newRow("after an unanswered search") << true;
}

void TestDialogComm::onlineWithoutFoundDeviceWarns()
{
    QFETCH(bool, searchFirst);

    TopLevel level({{3, false}});
    QVERIFY(level.isValid());
    PeripheryPrompts prompts;
    DialogComm dialog;
    if (searchFirst)
        QVERIFY(search(level, dialog));
    QCOMPARE(level.searcher().currentPort(), 0);

    button(dialog, "BtnOnline")->click();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.at(0).parent, &dialog);
    QCOMPARE(prompts.messages.at(0).kind, int(CDialogMessage::Warning));
    QCOMPARE(prompts.messages.at(0).text,
             QStringLiteral("NO device had been find.\nPlease Search device first."));
    QVERIFY(level.device().journal().isEmpty());
    QVERIFY(!level.top().m_protocol->isPortOpen());
    QCOMPARE(level.top().m_protocol->portNumber(), 0);
}

// Every value the slider passes, with no focus needed.
void TestDialogComm::gainAndSliderSendTestValues()
{
    TopLevel level;
    DialogComm dialog;
    auto* slider = dialog.findChild<QSlider*>(QStringLiteral("horizontalSlider"));
    QVERIFY(slider);
    QVERIFY(!slider->hasFocus());

    button(dialog, "BtnGain")->click();
    QStringList expected{QStringLiteral("setTestGain(30)")};
    while (slider->value() < slider->maximum())
        slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    for (int value = 1; value <= 72; ++value)
        expected.append(QStringLiteral("setTestGain(%1)").arg(value));
    slider->setValue(0);
    expected.append(QStringLiteral("setTestGain(0)"));
    QCOMPARE(level.device().journal(), expected);
}

void TestDialogComm::okCloses()
{
    TopLevel level;
    DialogComm dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Comm Test"));
    QVERIFY(!dialog.isModal());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    button(dialog, "BtnOk")->click();
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestDialogComm)
#include "tst_dialogcomm.moc"
