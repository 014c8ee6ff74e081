// What the application costs while nobody uses it: the main window with
// every page, idle for a while offline and then online against the fake
// processor (keep-alives every 1.5 s). Prints the CPU time used, as per cent
// of one core, and the wake-ups (voluntary context switches of every thread
// of the process, the fake's included) per second.
//
// Run: QT_QPA_PLATFORM=offscreen bench/bench_idle [seconds]

#include "benchclock.h"
#include "device/idevice.h"
#include "shell/formtoolbutton.h"
#include "support/fakeprocessor.h"
#include "support/shellfixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Voluntary context switches summed over the threads alive now.
qint64 wakeUps()
{
    qint64 total = 0;
    const QStringList tasks
        = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

// The application's own event loop, as in use; QTest::qWait would poll.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void measure(const char* what, int seconds)
{
    const double cpuBefore = processCpuSeconds();
    const qint64 wakeUpsBefore = wakeUps();
    QElapsedTimer clock;
    clock.start();
    idle(seconds * 1000);
    const double elapsed = clock.elapsed() / 1000.0;
    const double cpu = processCpuSeconds() - cpuBefore;
    const qint64 wakes = wakeUps() - wakeUpsBefore;
    std::printf("  %-8s CPU %.2f %% of one core, %.0f wake-ups/s (%.1f s)\n", what, 100.0 * cpu / elapsed,
                wakes / elapsed, elapsed);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    ShellFixture shell;
    FakeProcessor fake;
    if (!shell.startWith(fake, 3)) {
        std::fprintf(stderr, "bench_idle: cannot set up the fake processor\n");
        return 1;
    }
    std::printf("main window idle, %d s each:\n", seconds);
    idle(1000); // start-up settles
    measure("offline", seconds);

    shell.toolBar().connectButton()->click();
    if (shell.device().getOnline() != 1) {
        std::fprintf(stderr, "bench_idle: did not go online\n");
        return 1;
    }
    idle(1000);
    measure("online", seconds);
    return 0;
}
