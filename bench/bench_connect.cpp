// Time from a click on the connect button to online, against the fake
// processor answering at the real wire speed (38400 baud), beside what the
// sequence cannot go below: its own fixed waits plus the wire time of the
// exchanges it waits for actively (the probe and the eight program chunks;
// every other reply arrives inside one of the fixed waits).
//
// Run: QT_QPA_PLATFORM=offscreen bench/bench_connect [runs]

#include "device/idevice.h"
#include "shell/formtoolbutton.h"
#include "support/fakeframes.h"
#include "support/fakeprocessor.h"
#include "support/shellfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The waits of one offline-to-online run as the sequence makes them, in ms.
constexpr int kPreparation = 30;
constexpr int kSearch = 100 + 100 + 100 + 25 + 30; // close, two settles, one poll round, settle
constexpr int kDecision = 100;
constexpr int kOpenAndIdentify = 80 + 30 + 4 * 10 + 200 + 10;
constexpr int kBlocks = 3 * 200;
constexpr int kProgramReadLastCycle = 5 + 50; // the cycle that finds the block complete
constexpr int kSettle = 200;
constexpr int kFinish = 30;
constexpr int kFixedWaitsMs = kPreparation + kSearch + kDecision + kOpenAndIdentify + kBlocks
    + kProgramReadLastCycle + kSettle + kFinish;

constexpr int kRequestOverhead = 12; // frame bytes around the payload
constexpr int kReplyOverhead = fakeframes::kReplyOverhead;

double wireMs(int bytes)
{
    return 1000.0 * bytes / FakeProcessor::kBytesPerSecond;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    ShellFixture shell;
    FakeProcessor fake;
    if (!shell.startWith(fake, 3)) {
        std::fprintf(stderr, "bench_connect: cannot set up the fake processor\n");
        return 1;
    }
    fake.setPaced(true);
    QPushButton* connectButton = shell.toolBar().connectButton();

    std::vector<qint64> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        connectButton->click();
        const qint64 elapsed = clock.elapsed();
        if (shell.device().getOnline() != 1 || !shell.prompts().warnings().isEmpty()) {
            std::fprintf(stderr, "bench_connect: run %d did not go online\n", run + 1);
            return 1;
        }
        times.push_back(elapsed);
        QTest::qWait(300);
        connectButton->click(); // offline again
        QTest::qWait(300);
    }
    std::sort(times.begin(), times.end());
    const qint64 median = times[times.size() / 2];

    const double wire = wireMs(kRequestOverhead + kReplyOverhead) // probe
        + 8 * wireMs(kRequestOverhead + 2 + kReplyOverhead + 66); // chunks
    const double floor = kFixedWaitsMs + wire;
    std::printf("connect click to online, %d runs against the paced fake:\n", runs);
    std::printf("  median %lld ms (fastest %lld, slowest %lld)\n", static_cast<long long>(median),
                static_cast<long long>(times.front()), static_cast<long long>(times.back()));
    std::printf("  fixed waits %d ms + wire time %.0f ms = %.0f ms\n", kFixedWaitsMs, wire, floor);
    std::printf("  ratio %.2f, overhead %.0f ms\n", median / floor, median - floor);
    return 0;
}
