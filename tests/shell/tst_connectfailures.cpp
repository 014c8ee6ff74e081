// The ways a connection attempt fails, each against a fake processor that
// misbehaves in one way: the frames that reach it, the message the operator
// sees, and that the application ends offline with the button given back.

#include "device/idevice.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "shell/formtoolbutton.h"
#include "shell/mainwindow.h"
#include "support/fakeprocessor.h"
#include "support/ptypair.h"
#include "support/shellfixture.h"
#include "support/testpace.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kCom = 3;
constexpr int kSearch = 0x01;
constexpr int kIdentity = 0x02;
constexpr int kDisconnect = 0x03;
constexpr int kReadSetup = 0xd3;
constexpr int kReadIrTable = 0xd5;
constexpr int kReadRs232Table = 0xd7;
constexpr int kReadChunk = 0xf1;

// Makes the fake misbehave; runs once the application is up.
using FakeSetup = std::function<void(FakeProcessor&, ShellFixture&)>;

FakeProcessor::Faults silent()
{
    FakeProcessor::Faults faults;
    faults.silent = true;
    return faults;
}

// Replies carry only the first `kept` bytes of their data.
FakeProcessor::Faults cutData(int kept)
{
    FakeProcessor::Faults faults;
    faults.dataBytesKept = kept;
    return faults;
}

} // namespace

Q_DECLARE_METATYPE(FakeSetup)

class TestConnectFailures : public QObject
{
    Q_OBJECT

private slots:
    void noSerialPortAtAll();
    void failingProcessor_data();
    void failingProcessor();
    void secondClickWaitsForTheEarlierSearch();

private:
    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickApplication};
};

void TestConnectFailures::noSerialPortAtAll()
{
    ShellFixture shell;
    QVERIFY(shell.start());

    shell.toolBar().connectButton()->click();

    QCOMPARE(shell.prompts().warningTexts(),
             QStringList{QStringLiteral("Search Device: No communication port had been find.")});
    QVERIFY(shell.toolBar().connectButton()->isEnabled());
    QCOMPARE(int(shell.device().getOnline()), 0);
    QCOMPARE(shell.device().getBusy(), 0);
}

void TestConnectFailures::failingProcessor_data()
{
    QTest::addColumn<FakeSetup>("setUp");
    QTest::addColumn<QList<int>>("frames");
    QTest::addColumn<QString>("message");

    const QList<int> upToTheTables{kSearch, kIdentity, kReadSetup, kReadRs232Table, kReadIrTable};
    QList<int> upToTheProgram = upToTheTables;
    for (int chunk = 0; chunk < 8; ++chunk)
        upToTheProgram.append(kReadChunk);

    QTest::newRow("no answer at all")
        << FakeSetup([](FakeProcessor& fake, ShellFixture&) { fake.setSilent(true); }) << QList<int>{kSearch}
        << QStringLiteral("Search Device: No device had been find.");

    // Answers the probe, then its line is gone before the main link opens it
    // (an adapter unplugged at the wrong moment).
    QTest::newRow("port vanishes after the search") << FakeSetup([](FakeProcessor&, ShellFixture& shell) {
        auto* watch = new QTimer(&shell.window());
        QObject::connect(watch, &QTimer::timeout, watch, [watch, &shell] {
            if (shell.top().m_replyMark == 99 && shell.comDir().unlink(kCom))
                watch->stop();
        });
        watch->start(2);
    }) << QList<int>{kSearch} << QStringLiteral("Search Device: No communication port had been find.");

    // Nobody to disconnect from.
    QTest::newRow("identity unanswered")
        << FakeSetup([](FakeProcessor& fake, ShellFixture&) { fake.setFaultsFor(kIdentity, silent()); })
        << QList<int>{kSearch, kIdentity} << QStringLiteral("Search Device: No device had been find.");

    // Disconnected twice, as the model is online after the identity reply.
    QTest::newRow("wrong model") << FakeSetup([](FakeProcessor& fake, ShellFixture&) {
        fake.setModelByte(9);
    }) << QList<int>{kSearch, kIdentity, kDisconnect, kDisconnect}
                                 << QStringLiteral("Search Device: Software version is error.");

    // No table and no program is asked for; offline without a message.
    QTest::newRow("setup block unanswered")
        << FakeSetup([](FakeProcessor& fake, ShellFixture&) { fake.setFaultsFor(kReadSetup, silent()); })
        << QList<int>{kSearch, kIdentity, kReadSetup, kDisconnect} << QString();

    // A reply without the data asked for ends the connect as no reply does.
    QTest::newRow("setup block answered empty")
        << FakeSetup([](FakeProcessor& fake, ShellFixture&) { fake.setFaultsFor(kReadSetup, cutData(0)); })
        << QList<int>{kSearch, kIdentity, kReadSetup, kDisconnect} << QString();
    QTest::newRow("remote-control table answered short")
        << FakeSetup([](FakeProcessor& fake, ShellFixture&) { fake.setFaultsFor(kReadIrTable, cutData(10)); })
        << (upToTheTables + QList<int>{kDisconnect}) << QString();
    QTest::newRow("program chunk answered short")
        << FakeSetup([](FakeProcessor& fake, ShellFixture&) { fake.setFaultsFor(kReadChunk, cutData(2)); })
        << (upToTheProgram + QList<int>{kDisconnect}) << QString();

    QTest::newRow("bad program signature") << FakeSetup([](FakeProcessor& fake, ShellFixture&) {
        fake.updateState([](FakeProcessorState& state) { state.programs[0][511] = 0x00; });
    }) << (upToTheProgram + QList<int>{kDisconnect})
                                           << QStringLiteral("Online: Data is error.");
}

void TestConnectFailures::failingProcessor()
{
    QFETCH(FakeSetup, setUp);
    QFETCH(QList<int>, frames);
    QFETCH(QString, message);
    // Some waits here run out: a read of short chunks, a silent identity.
    const ScopedWaitPace quickTimeouts{withQuickTimeouts(waitPace())};

    // The line outlives the application, which may still hold it.
    FakeProcessor fake;
    ShellFixture shell;
    QVERIFY(shell.startWith(fake, kCom));
    setUp(fake, shell);

    shell.toolBar().connectButton()->click();

    QCOMPARE(shell.prompts().warningTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Late frames (a retry, a disconnect) would show up here.
    QTest::qWait(400);
    QCOMPARE(frameCommands(fake.frames()), frames);
    QCOMPARE(int(shell.device().getOnline()), 0);
    QVERIFY(!shell.top().m_protocol->isPortOpen());
    QVERIFY(shell.toolBar().connectButton()->isEnabled());
    QVERIFY(shell.toolBar().connectButton()->styleSheet().contains(QLatin1String("btn_online_1.png")));
    QCOMPARE(shell.device().getBusy(), 0);
    QVERIFY(!QApplication::overrideCursor());
}

// Thirty ports that never answer ahead of the processor (about 120 ms each):
// the first click's search wait ends while the searcher is still probing. The
// next click waits for that chain to end and searches again, instead of
// taking the running chain's refusal for "no port".
void TestConnectFailures::secondClickWaitsForTheEarlierSearch()
{
    constexpr int kDeafPorts = 30;
    // The lines outlive the application: its probe chain may still run at
    // the end and must not reach a line whose number another program took.
    std::vector<std::unique_ptr<PtyPair>> deafPorts;
    FakeProcessor fake;
    ShellFixture shell;
    for (int com = 1; com <= kDeafPorts; ++com) {
        deafPorts.push_back(std::make_unique<PtyPair>());
        QVERIFY(deafPorts.back()->isValid());
        QVERIFY(shell.comDir().link(com, deafPorts.back()->slavePath()));
    }
    QVERIFY(shell.startWith(fake, kDeafPorts + 1));

    const QStringList noDevice{QStringLiteral("Search Device: No device had been find.")};
    shell.toolBar().connectButton()->click();
    QCOMPARE(shell.prompts().warningTexts(), noDevice);
    shell.prompts().clear();

    shell.toolBar().connectButton()->click();
    QCOMPARE(shell.prompts().warningTexts(), noDevice);
    QCOMPARE(int(shell.device().getOnline()), 0);
    // The second search probed from the first port again, and the earlier
    // chain's answer from the processor's port did not count for that probe:
    // the first port saw one probe of each click and nothing else.
    FakeRequestScanner firstPort;
    firstPort.feed(deafPorts.front()->readFromSlaveSide(0));
    QList<int> toFirstPort;
    for (FakeReceivedFrame frame; firstPort.next(&frame);)
        toFirstPort.append(frame.cmd);
    QCOMPARE(toFirstPort, (QList<int>{kSearch, kSearch}));
}

QTEST_MAIN(TestConnectFailures)
#include "tst_connectfailures.moc"
