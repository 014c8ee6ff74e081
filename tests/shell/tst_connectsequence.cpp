// The connect button against the fake processor: a full connection with its
// frames, texts and keep-alives, going offline again, closing the window while
// online, and the warning after unanswered keep-alives.

#include "device/idevice.h"
#include "device/programimage.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "shell/formtoolbutton.h"
#include "shell/mainwindow.h"
#include "shell/widgetdevice.h"
#include "support/fakeprocessor.h"
#include "support/recordinglistener.h"
#include "support/shellfixture.h"
#include "support/testpace.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr int kCom = 3;
constexpr int kSearch = 0x01;
constexpr int kIdentity = 0x02;
constexpr int kDisconnect = 0x03;
constexpr int kKeepAlive = 0x05;
constexpr int kReadSetup = 0xd3;
constexpr int kReadIrTable = 0xd5;
constexpr int kReadRs232Table = 0xd7;
constexpr int kReadAux = 0xdb;
constexpr int kReadChunk = 0xf1;
constexpr int kReadName = 0xf6;

QList<int> healthyConnectFrames()
{
    QList<int> frames{kSearch, kIdentity, kReadSetup, kReadRs232Table, kReadIrTable};
    for (int chunk = 0; chunk < 8; ++chunk)
        frames.append(kReadChunk);
    return frames;
}

QList<int> withoutKeepAlives(const QList<FakeReceivedFrame>& frames)
{
    QList<int> commands = frameCommands(frames);
    commands.removeAll(kKeepAlive);
    return commands;
}

} // namespace

class TestConnectSequence : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void connectsReadsEverythingAndGoesOfflineAgain();
    void blockAnsweredAfterThePauseStillCounts_data();
    void blockAnsweredAfterThePauseStillCounts();
    void programButtonReadsTheNamesOncePerConnection();
    void closingWhileOnlineSendsOneDisconnect();
    void closingDuringTheConnectEndsItPromptly_data();
    void closingDuringTheConnectEndsItPromptly();
    void disconnectQueuedBehindSlowExchangesStillGoesOut();
    void fiveUnansweredKeepAlivesWarnOnce();

private:
    void connect();

    std::unique_ptr<ShellFixture> m_shell;
    std::unique_ptr<FakeProcessor> m_fake;
    std::optional<ScopedWaitPace> m_pace;
};

// The first test connects at the application's real pace, heartbeat
// included; the others run the same sequences with their pauses shortened.
void TestConnectSequence::init()
{
    const bool realPace
        = qstrcmp(QTest::currentTestFunction(), "connectsReadsEverythingAndGoesOfflineAgain") == 0;
    m_pace.emplace(realPace ? WaitPace{} : kQuickApplication);
    m_shell = std::make_unique<ShellFixture>();
    m_fake = std::make_unique<FakeProcessor>();
    QVERIFY(m_shell->startWith(*m_fake, kCom));
}

void TestConnectSequence::cleanup()
{
    m_shell.reset();
    m_fake.reset();
    m_pace.reset();
}

void TestConnectSequence::connect()
{
    const bool online = m_shell->clickConnect(*m_fake);
    QVERIFY2(m_shell->prompts().warnings().isEmpty(),
             qPrintable(m_shell->prompts().warningTexts().join(QLatin1Char('\n'))));
    QVERIFY(online);
    QCOMPARE(int(m_shell->device().getOnline()), 1);
}

void TestConnectSequence::connectsReadsEverythingAndGoesOfflineAgain()
{
    IDEVICE& device = m_shell->device();
    FormToolButton& toolBar = m_shell->toolBar();
    QVERIFY(toolBar.connectButton()->styleSheet().contains(QLatin1String("btn_online_1.png")));

    connect();

    // Exactly these frames, in this order.
    const QList<FakeReceivedFrame> frames = m_fake->takeFrames();
    QCOMPARE(frameCommands(frames), healthyConnectFrames());
    for (int chunk = 0; chunk < 8; ++chunk) {
        QByteArray programAndChunk(2, '\0');
        programAndChunk[1] = char(chunk);
        QCOMPARE(frames.at(5 + chunk).payload, programAndChunk);
    }

    QCOMPARE(m_shell->statusHistory(),
             (QStringList{QStringLiteral("Search Device on Port 3......"),
                          QStringLiteral("Searched on Port 3"), QStringLiteral("Connected"),
                          QStringLiteral("Send is OK.."), QStringLiteral("Send is OK..."),
                          QStringLiteral("Connected"), QStringLiteral("Send is OK....")}));

    // The current program arrived whole and the button offers to go offline.
    const QByteArray program0 = m_fake->state().programs.at(0);
    QVERIFY(std::memcmp(g_programImage.bytes.data(), program0.constData(), ProgramImage::kSize) == 0);
    QVERIFY(toolBar.connectButton()->isEnabled());
    QVERIFY(toolBar.connectButton()->styleSheet().contains(QLatin1String("btn_offline_1.png")));
    QCOMPARE(device.getBusy(), 0);
    auto* onlineIndicator = m_shell->pageHost().findChild<QWidget*>(QStringLiteral("widget_online_2"));
    QTRY_VERIFY(onlineIndicator->styleSheet().contains(QLatin1String("led02.png")));

    // Then only keep-alives, 1.5 s apart.
    QElapsedTimer clock;
    clock.start();
    QList<qint64> arrivals;
    while (arrivals.size() < 2 && clock.elapsed() < 8000) {
        QTest::qWait(10);
        while (arrivals.size() < m_fake->frameCount())
            arrivals.append(clock.elapsed());
    }
    QCOMPARE(frameCommands(m_fake->takeFrames()), (QList<int>{kKeepAlive, kKeepAlive}));
    const qint64 interval = arrivals.at(1) - arrivals.at(0);
    QVERIFY2(interval > 1200 && interval < 2500, qPrintable(QString::number(interval)));

    // While online the hidden keys open the boot-logo dialog, F12 the
    // auxiliary dialog, which asks for the auxiliary block.
    CWidgetDevice& host = m_shell->pageHost();
    for (Qt::Key key : CWidgetDevice::kHiddenSequence)
        QTest::keyClick(&host, key);
    QTest::keyClick(&host, Qt::Key_F12);
    QCOMPARE(m_shell->prompts().dialogs(),
             (QStringList{QStringLiteral("Dialogsec"), QStringLiteral("AuxDialog")}));
    QTRY_COMPARE(withoutKeepAlives(m_fake->frames()), QList<int>{kReadAux});
    QTRY_VERIFY(device.getReplyPending() != 100);
    m_fake->clearFrames();

    // The same button goes offline: one disconnect, the port closed.
    toolBar.connectButton()->click();
    QTRY_COMPARE(withoutKeepAlives(m_fake->frames()), QList<int>{kDisconnect});
    QVERIFY(m_shell->prompts().warnings().isEmpty());
    QCOMPARE(int(device.getOnline()), 0);
    QVERIFY(!m_shell->top().m_protocol->isPortOpen());
    QVERIFY(toolBar.connectButton()->isEnabled());
    QVERIFY(toolBar.connectButton()->styleSheet().contains(QLatin1String("btn_online_1.png")));
    QCOMPARE(m_shell->statusText(), QStringLiteral("Disconnect"));
    QTRY_VERIFY(onlineIndicator->styleSheet().contains(QLatin1String("led01.png")));
}

void TestConnectSequence::blockAnsweredAfterThePauseStillCounts_data()
{
    QTest::addColumn<int>("block");

    // A late first block must not pass for the second, which then goes unasked.
    QTest::newRow("setup block") << kReadSetup;
    QTest::newRow("remote-control table, the last") << kReadIrTable;
}

// Each block is asked for and then waited for 200 ms (50 ms at this pace);
// an answer that comes after that but within the request's time-out (a busy
// processor, or a busy machine) still counts for that block, and for no other.
void TestConnectSequence::blockAnsweredAfterThePauseStillCounts()
{
    QFETCH(int, block);
    FakeProcessor::Faults late;
    late.replyDelayMs = 150;
    m_fake->setFaultsFor(quint8(block), late);

    connect();

    QCOMPARE(frameCommands(m_fake->takeFrames()), healthyConnectFrames());
    QCOMPARE(std::memcmp(g_programImage.bytes.data(), m_fake->state().programs.at(0).constData(),
                         ProgramImage::kSize),
             0);
}

void TestConnectSequence::programButtonReadsTheNamesOncePerConnection()
{
    connect();
    QTRY_VERIFY(m_shell->device().getReplyPending() != 100);
    m_fake->clearFrames();
    auto* programButton = m_shell->toolBar().findChild<QPushButton*>(QStringLiteral("btnDevice"));
    auto* programPage = m_shell->pageHost().findChild<QWidget*>(QStringLiteral("formprog"));

    programButton->click();
    QVERIFY(!programPage->isHidden());
    // Every read was asked for during the click; "no reply pending" alone
    // also holds between two of them while the engine works through them.
    QVERIFY(m_fake->waitForCommand(kReadName, 45, 10000));
    QVERIFY(m_shell->waitForQuietLine());
    QList<FakeReceivedFrame> frames = m_fake->takeFrames();
    frames.erase(std::remove_if(frames.begin(), frames.end(),
                                [](const FakeReceivedFrame& frame) { return frame.cmd == kKeepAlive; }),
                 frames.end());
    QCOMPARE(frames.size(), 45);
    for (int program = 1; program <= 45; ++program) {
        QCOMPARE(int(frames.at(program - 1).cmd), kReadName);
        QCOMPARE(frames.at(program - 1).payload, QByteArray(1, char(program)));
    }
    // The program page confirmed the last name.
    QCOMPARE(int(m_shell->top().m_replyMark), 100);

    programButton->click();
    QVERIFY(programPage->isHidden());
    QTest::qWait(100);
    QCOMPARE(withoutKeepAlives(m_fake->frames()), QList<int>());
}

void TestConnectSequence::closingWhileOnlineSendsOneDisconnect()
{
    connect();
    QTRY_VERIFY(m_shell->device().getReplyPending() != 100);
    m_fake->clearFrames();

    QVERIFY(m_shell->window().close());
    QTRY_COMPARE(withoutKeepAlives(m_fake->frames()), QList<int>{kDisconnect});
    QCOMPARE(int(m_shell->device().getOnline()), 0);
}

void TestConnectSequence::closingDuringTheConnectEndsItPromptly_data()
{
    QTest::addColumn<int>("closeAfter"); // the command whose frame triggers the close
    QTest::addColumn<bool>("slowChunks");
    QTest::addColumn<QList<int>>("frames");

    // Nobody answered yet: nothing to leave.
    QTest::newRow("during the search") << kSearch << false << QList<int>{kSearch};
    // The identity was answered: the processor is left at once.
    QTest::newRow("after the identity") << kIdentity << false << QList<int>{kSearch, kIdentity, kDisconnect};
    // Inside the program read, whose wait would last seconds; the chunk
    // requests still queued are dropped.
    QTest::newRow("during the program read")
        << kReadChunk << true
        << QList<int>{kSearch, kIdentity, kReadSetup, kReadRs232Table, kReadIrTable, kReadChunk, kDisconnect};
}

// A close while the sequence runs in its waits ends it at the next wait: the
// disconnect goes out only when the identity was answered, nothing follows
// it, the port is closed, and the click returns well before the program
// read's wait of 5.5 s would have ended.
void TestConnectSequence::closingDuringTheConnectEndsItPromptly()
{
    QFETCH(int, closeAfter);
    QFETCH(bool, slowChunks);
    QFETCH(QList<int>, frames);
    constexpr qint64 kPromptMs = 2500;

    if (slowChunks) {
        // The last chunk never comes: the read would wait out its 5.5 s.
        FakeProcessor::Faults silent;
        silent.silent = true;
        m_fake->setFaultsFor(kReadChunk, silent);
    }
    QElapsedTimer sinceClose;
    qsizetype seenAtClose = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        const QList<int> seen = frameCommands(m_fake->frames());
        const bool answered = closeAfter != kIdentity || m_shell->device().getOnline() == 1;
        if (seen.contains(closeAfter) && answered) {
            watch.stop();
            seenAtClose = seen.count(closeAfter);
            sinceClose.start();
            QVERIFY(m_shell->window().close());
        }
    });
    watch.start(2);
    m_shell->toolBar().connectButton()->click();
    QVERIFY(sinceClose.isValid());
    QVERIFY2(sinceClose.elapsed() < kPromptMs, qPrintable(QString::number(sinceClose.elapsed())));

    QTest::qWait(400); // nothing more goes out
    QList<int> sent = frameCommands(m_fake->frames());
    // The watch may see the fake's record late (a busy machine): a frame of
    // the same kind that was already on its way by then still goes out,
    // right after the others, but no further one.
    const qsizetype repeats = sent.count(closeAfter);
    QVERIFY2(repeats <= seenAtClose + 1,
             qPrintable(QStringLiteral("%1 after %2").arg(repeats).arg(seenAtClose)));
    for (qsizetype i = 1; i < repeats; ++i)
        sent.removeOne(closeAfter);
    QCOMPARE(sent, frames);
    QVERIFY(!m_shell->top().m_protocol->isPortOpen());
    QCOMPARE(int(m_shell->device().getOnline()), 0);
    QVERIFY(m_shell->prompts().warnings().isEmpty());
    QVERIFY(!m_shell->window().isVisible());
}

// Any answered packet clears the pending mark; the port must still stay open
// until the disconnect queued behind five slow reads has gone out.
void TestConnectSequence::disconnectQueuedBehindSlowExchangesStillGoesOut()
{
    connect();
    QTRY_VERIFY(m_shell->device().getReplyPending() != 100);
    FakeProcessor::Faults slow;
    slow.replyDelayMs = 300;
    m_fake->setFaultsFor(0xdb, slow);
    m_fake->clearFrames();

    for (int i = 0; i < 5; ++i)
        m_shell->device().requestAuxBlock();
    m_shell->toolBar().connectButton()->click();

    QTRY_COMPARE(withoutKeepAlives(m_fake->frames()),
                 (QList<int>{0xdb, 0xdb, 0xdb, 0xdb, 0xdb, kDisconnect}));
    QCOMPARE(int(m_shell->device().getOnline()), 0);
    QVERIFY(!m_shell->top().m_protocol->isPortOpen());
}

void TestConnectSequence::fiveUnansweredKeepAlivesWarnOnce()
{
    connect();
    // Falls silent as a keep-alive's answer is taken, so that the count of
    // misses starts at 0 and no exchange is in flight as the record starts
    // (keep-alives are 1.5 s apart). An answer that came late counts as a miss.
    bool silent = false;
    RecordingListener answers(m_shell->device());
    answers.onRefresh = [&](int code, int, int) {
        if (code == RC_KEEPALIVE_OK && !silent) {
            m_fake->setSilent(true);
            m_fake->clearFrames();
            silent = true;
        }
    };
    QTRY_VERIFY_WITH_TIMEOUT(silent, 5000);

    QTRY_COMPARE_WITH_TIMEOUT(m_shell->prompts().warnings().size(), 1, 15000);
    const RecordingPrompts::Warning warning = m_shell->prompts().warnings().first();
    QCOMPARE(warning.title, QStringLiteral("Communication error"));
    QCOMPARE(warning.text, QStringLiteral("communication error."));
    // The warning comes with the fifth keep-alive, which is then on its way.
    QVERIFY(m_fake->waitForFrames(5, 5000));
    QCOMPARE(frameCommands(m_fake->frames()), QList<int>(5, kKeepAlive));

    // From then on nothing more goes out, and the warning is not repeated.
    QTest::qWait(2000);
    QCOMPARE(m_fake->frameCount(), 5);
    QCOMPARE(m_shell->prompts().warnings().size(), 1);
}

QTEST_MAIN(TestConnectSequence)
#include "tst_connectsequence.moc"
