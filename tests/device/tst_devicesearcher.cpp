// The device search over pseudo-terminals mapped as COM ports: the list of
// present ports, the scan, and the probe chain with its status texts.

#include "device/devicesearcher.h"
#include "device/winserialport.h"
#include "support/fakeprocessor.h"
#include "support/ptypair.h"
#include "support/recordingstatus.h"
#include "support/searchagain.h"

#include <QTest>

#include <map>
#include <memory>

Q_DECLARE_METATYPE(FakeProcessor::Faults)

namespace {

// Upper bound in milliseconds for waitUntilIdle; QTest::qWaitFor returns false once it passes, so
// a search that never ends fails the test instead of hanging it.
constexpr int kWaitMs = 10000;

// The status texts are compared exactly against RecordingStatus::texts(), so the number and the
// six dots must match the searcher's own strings; searching(3) gives "Search Device on Port
// 3......".
QString searching(int port)
{
    return QStringLiteral("Search Device on Port %1......").arg(port);
}

QString found(int port)
{
    return QStringLiteral("Searched on Port %1").arg(port);
}

const QString kNoDevice = QStringLiteral("No Device.");

// Fake processors behind some COM numbers; all silent unless told otherwise.
struct Line
{
    // The directory in which COM numbers are mapped; every fake added to this Line is linked into
    // it under its number.
    ComDir comDir;
    // Keyed by COM number, so iteration runs in ascending port order. A second add for the same
    // number replaces the entry, and the unique_ptr destroys the fake it held.
    std::map<int, std::unique_ptr<FakeProcessor>> fakes;

    // Returns false, and stores nothing, if the directory, the fake, the link or the start fails.
    // Silence is set only after start, so a fake added with answers false records requests but
    // never replies.
    bool add(int com, bool answers)
    {
        auto fake = std::make_unique<FakeProcessor>();
        if (!comDir.isValid() || !fake->isValid() || !fake->linkAs(comDir, com) || !fake->start())
            return false;
        fake->setSilent(!answers);
        fakes[com] = std::move(fake);
        return true;
    }

    // std::map::at throws std::out_of_range for a number that was never added.
    FakeProcessor& at(int com) { return *fakes.at(com); }

    // Lists one entry per recorded frame with command 0x01, the search request. Entries are
    // grouped by ascending COM number, not by arrival time, so a comparison with {1, 3, 5} also
    // relies on the searcher probing in list order.
    QList<int> probedPorts()
    {
        QList<int> ports;
        for (auto& [com, fake] : fakes) {
            for (const FakeReceivedFrame& frame : fake->frames()) {
                if (frame.cmd == 0x01)
                    ports.append(com);
            }
        }
        return ports;
    }
};

// True as soon as the searcher reports it is no longer searching; false if kWaitMs passes first.
bool waitUntilIdle(CDeviceSearcher& searcher)
{
    return QTest::qWaitFor([&] { return !searcher.isSearching(); }, kWaitMs);
}

// Waits for the search under way to end, searching again while it missed the
// answer of the fake on answering (see searchagain.h).
bool waitForAnswer(CDeviceSearcher& searcher, RecordingStatus& status, Line& line, int answering)
{
    // The retry clears the recorded texts and every fake's frames first, so later comparisons see
    // only the last search. Its result is whether that new search was accepted.
    return waitForSearchAnswered(searcher, line.at(answering), [&] {
        status.clear();
        for (auto& [com, fake] : line.fakes)
            fake->clearFrames();
        return searcher.startSearch();
    });
}

} // namespace

class TestDeviceSearcher : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void presentPortList_data();
    void presentPortList();
    void scanListsPortsInOrderFirstFound();

    void probesFollowTheListUntilAnAnswer();
    void noAnswerAnywhereEndsInNoDevice();
    void damagedAnswerDoesNotCount_data();
    void damagedAnswerDoesNotCount();
    void portGoneAtItsTurnEndsSilently();
    void runningChainRefusesNewScanAndSearch();
    void probeNeedsAnOpenPort();
    void nothingToSearchWithoutPorts();
};

void TestDeviceSearcher::init()
{
    // g_presentPorts is global and outlives each test. Clearing it here means a test's list holds
    // only what its own CDeviceSearcher scans find.
    g_presentPorts.clear();
}

void TestDeviceSearcher::presentPortList_data()
{
    // "result" holds the value the operation returns. add and remove return nothing, so their rows
    // expect 0, the initial value of got. "after" is the whole list once the operation has run.
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("after");

    const QList<int> list{1, 3, 5};
    // find returns the index of the first match, so 3 in {1, 3, 5} gives 1. An absent port gives
    // the list size, 3 here. next returns the following port number, or 0 when the port is last,
    // absent, or the list is empty.
    QTest::newRow("find listed") << list << "find" << 3 << 1 << list;
    QTest::newRow("find first of twins") << QList<int>{2, 7, 7} << "find" << 7 << 1 << QList<int>{2, 7, 7};
    QTest::newRow("find absent gives the end") << list << "find" << 4 << 3 << list;
    QTest::newRow("add new appends") << list << "add" << 2 << 0 << QList<int>{1, 3, 5, 2};
    QTest::newRow("add listed keeps") << list << "add" << 3 << 0 << list;
    QTest::newRow("next") << list << "next" << 3 << 5 << list;
    QTest::newRow("next of last") << list << "next" << 5 << 0 << list;
    QTest::newRow("next of absent") << list << "next" << 4 << 0 << list;
    QTest::newRow("next in empty") << QList<int>{} << "next" << 1 << 0 << QList<int>{};
    QTest::newRow("remove every copy") << QList<int>{3, 1, 3} << "remove" << 3 << 0 << QList<int>{1};
    QTest::newRow("remove absent") << list << "remove" << 4 << 0 << list;
}

void TestDeviceSearcher::presentPortList()
{
    QFETCH(QList<int>, before);
    QFETCH(QString, operation);
    QFETCH(int, n);
    QFETCH(int, result);
    QFETCH(QList<int>, after);

    // The four free functions act on the global list directly, so it is seeded here instead of
    // being passed to them.
    g_presentPorts = before;
    int got = 0;
    if (operation == QLatin1String("find"))
        got = findPresentPort(n);
    else if (operation == QLatin1String("add"))
        addPresentPort(n);
    else if (operation == QLatin1String("next"))
        got = nextPresentPort(n);
    else
        removePresentPort(n);
    QCOMPARE(got, result);
    QCOMPARE(g_presentPorts, after);
}

// A port another program holds drops out; when it comes back it goes last.
void TestDeviceSearcher::scanListsPortsInOrderFirstFound()
{
    ComDir comDir;
    PtyPair com1, com3, com5;
    // The links are made in the order 5, 1, 3, yet the scan done at construction lists them
    // ascending. Only later scans append newly found ports at the end.
    QVERIFY(comDir.link(5, com5.slavePath()));
    QVERIFY(comDir.link(1, com1.slavePath()));
    QVERIFY(comDir.link(3, com3.slavePath()));

    CDeviceSearcher searcher;
    // No explicit scan is needed because constructing the searcher has already filled the list.
    // Scanning does not leave a port open.
    QCOMPARE(g_presentPorts, (QList<int>{1, 3, 5}));
    QVERIFY(!searcher.isPortOpen());

    // A second serial port holding COM 3 open makes that port fail to open for the scan, which is
    // what removes it from the list.
    CWinSerialPort holder;
    holder.setPort(3);
    QVERIFY(holder.open());
    searcher.scanPorts();
    QCOMPARE(g_presentPorts, (QList<int>{1, 5}));

    holder.close();
    searcher.scanPorts();
    QCOMPARE(g_presentPorts, (QList<int>{1, 5, 3}));
}

void TestDeviceSearcher::probesFollowTheListUntilAnAnswer()
{
    Line line;
    // Ports 1 and 3 stay silent and only 5 answers, so the chain has to try each listed port in
    // turn before it succeeds.
    QVERIFY(line.add(1, false));
    QVERIFY(line.add(3, false));
    QVERIFY(line.add(5, true));
    CDeviceSearcher searcher;
    QStringList journal;
    RecordingStatus status(&journal);
    searcher.setStatusSink(&status);

    QVERIFY(searcher.startSearch());
    QVERIFY(waitForAnswer(searcher, status, line, 5));

    QCOMPARE(status.texts(), (QStringList{searching(1), searching(3), searching(5), found(5)}));
    QCOMPARE(line.probedPorts(), (QList<int>{1, 3, 5}));
    // Both the current port and the port number settle on the one that answered.
    QCOMPARE(searcher.currentPort(), 5);
    QCOMPARE(searcher.portNumber(), 5);
    // Closed, so that the main link can take it.
    QVERIFY(!searcher.isPortOpen());
}

void TestDeviceSearcher::noAnswerAnywhereEndsInNoDevice()
{
    Line line;
    QVERIFY(line.add(1, false));
    QVERIFY(line.add(3, false));
    CDeviceSearcher searcher;
    RecordingStatus status;
    searcher.setStatusSink(&status);

    QVERIFY(searcher.startSearch());
    // With no answer anywhere, the chain ends by itself after the last listed port and reports
    // kNoDevice.
    QVERIFY(waitUntilIdle(searcher));
    QCOMPARE(status.texts(), (QStringList{searching(1), searching(3), kNoDevice}));
    QVERIFY(!searcher.isPortOpen());
}

void TestDeviceSearcher::damagedAnswerDoesNotCount_data()
{
    QTest::addColumn<FakeProcessor::Faults>("faults");

    // Each row damages only port 1's answer. Port 3 answers cleanly, so the search must pass over
    // the damaged reply and settle on 3. The 400 ms delay row expects the searcher to stop waiting
    // before the reply arrives.
    FakeProcessor::Faults badSum;
    badSum.corruptChecksum = true;
    FakeProcessor::Faults noTrailer;
    noTrailer.dropLastTrailerByte = true;
    FakeProcessor::Faults late;
    late.replyDelayMs = 400;
    QTest::newRow("wrong checksum") << badSum;
    QTest::newRow("last trailer byte missing") << noTrailer;
    QTest::newRow("after the reply window") << late;
}

void TestDeviceSearcher::damagedAnswerDoesNotCount()
{
    QFETCH(FakeProcessor::Faults, faults);

    Line line;
    QVERIFY(line.add(1, true));
    QVERIFY(line.add(3, true));
    line.at(1).setFaults(faults);
    CDeviceSearcher searcher;
    RecordingStatus status;
    searcher.setStatusSink(&status);

    QVERIFY(searcher.startSearch());
    QVERIFY(waitForAnswer(searcher, status, line, 3));
    // Only the last text is checked, since it shows which port was finally accepted.
    QCOMPARE(status.last(), found(3));
}

// A listed port that no longer opens when its turn comes ends the search
// without a text and without probing further.
void TestDeviceSearcher::portGoneAtItsTurnEndsSilently()
{
    Line line;
    QVERIFY(line.add(1, false));
    QVERIFY(line.add(3, true));
    QVERIFY(line.add(5, true));
    CDeviceSearcher searcher;
    RecordingStatus status;
    searcher.setStatusSink(&status);

    CWinSerialPort holder;
    holder.setPort(3);
    // The holder takes COM 3 right after the search starts, while silent port 1 is still being
    // probed. Port 3 is therefore unavailable when its turn comes, and port 5 is never reached
    // even though it answers.
    QVERIFY(searcher.startSearch());
    QVERIFY(holder.open());
    QVERIFY(waitUntilIdle(searcher));

    QCOMPARE(status.texts(), QStringList{searching(1)});
    QCOMPARE(line.probedPorts(), QList<int>{1});
    QVERIFY(!searcher.isPortOpen());
    holder.close();
}

// A scan or a second search would take the port from under the chain.
void TestDeviceSearcher::runningChainRefusesNewScanAndSearch()
{
    Line line;
    QVERIFY(line.add(1, false));
    QVERIFY(line.add(3, true));
    CDeviceSearcher searcher;
    RecordingStatus status;
    searcher.setStatusSink(&status);

    QVERIFY(searcher.startSearch());
    QVERIFY(searcher.isSearching());
    // Port 7 appears only after the chain has started, so the refused scan below must leave the
    // list as it was.
    QVERIFY(line.add(7, true));
    searcher.scanPorts();
    // While the chain runs, a second search, opening another port and probing the current port are
    // all refused. The port number stays off 7.
    QVERIFY(!searcher.startSearch());
    QVERIFY(!searcher.openPort(7));
    QVERIFY(searcher.portNumber() != 7);
    QVERIFY(!searcher.searchOnPort());
    QCOMPARE(g_presentPorts, (QList<int>{1, 3}));

    QVERIFY(waitForAnswer(searcher, status, line, 3));
    QCOMPARE(status.texts(), (QStringList{searching(1), searching(3), found(3)}));
    QCOMPARE(line.probedPorts(), (QList<int>{1, 3}));

    // Once the chain has ended, the same scan is accepted and appends the new port after the ones
    // already listed.
    searcher.scanPorts();
    QCOMPARE(g_presentPorts, (QList<int>{1, 3, 7}));
}

void TestDeviceSearcher::probeNeedsAnOpenPort()
{
    Line line;
    QVERIFY(line.add(5, true));
    CDeviceSearcher searcher;
    RecordingStatus status;
    searcher.setStatusSink(&status);

    // Choosing the current port does not open it. A probe refused for that reason starts no search
    // and writes no status text.
    searcher.setCurrentPort(5);
    QVERIFY(!searcher.searchOnPort());
    QVERIFY(!searcher.isSearching());
    QVERIFY(status.texts().isEmpty());

    QVERIFY(searcher.openPort(5));
    // After openPort, the probe covers only the current port, so the texts name port 5 alone.
    QVERIFY(searcher.searchOnPort());
    QVERIFY(waitForAnswer(searcher, status, line, 5));
    QCOMPARE(status.texts(), (QStringList{searching(5), found(5)}));
}

void TestDeviceSearcher::nothingToSearchWithoutPorts()
{
    // A directory with no links gives the scan nothing to list, so startSearch is refused before
    // any status text is written.
    ComDir comDir;
    CDeviceSearcher searcher;
    RecordingStatus status;
    searcher.setStatusSink(&status);
    QVERIFY(g_presentPorts.isEmpty());
    QVERIFY(!searcher.startSearch());
    QVERIFY(status.texts().isEmpty());
}

QTEST_GUILESS_MAIN(TestDeviceSearcher)
#include "tst_devicesearcher.moc"
