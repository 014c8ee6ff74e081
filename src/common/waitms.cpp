#include "common/waitms.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

WaitPace g_waitPace;

int scaled(int ms, double scale)
{
    if (ms <= 0)
        return ms;
    return std::max(1, int(std::lround(ms * scale)));
}

// The wait itself, in real milliseconds.
void waitRealMs(int ms)
{
    if (ms <= 0)
        return;
    QElapsedTimer clock;
    clock.start();
    // A nested loop sleeps until the next event instead of spinning; the
    // timer only ends it. It is re-armed in the rare case that the timer
    // fires a little early, so a wait never ends before its time.
    for (qint64 remaining = ms; remaining > 0; remaining = ms - clock.elapsed()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(int(remaining));
        loop.exec();
        // Once the application is quitting, nested loops end (or refuse to
        // start) at once: handle the events by hand until the timer is due.
        while (timer.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

} // namespace

int WaitPace::pause(int ms) const
{
    return scaled(ms, pauseScale);
}

int WaitPace::timeout(int ms) const
{
    return scaled(ms, timeoutScale);
}

int WaitPace::heartbeat(int realMs) const
{
    return heartbeatMs > 0 ? heartbeatMs : realMs;
}

const WaitPace& waitPace()
{
    return g_waitPace;
}

void setWaitPace(const WaitPace& pace)
{
    g_waitPace = pace;
}

void waitMs(int ms)
{
    waitRealMs(g_waitPace.pause(ms));
}

bool waitUntil(int ms, const std::function<bool()>& done, int pollMs)
{
    const int bound = g_waitPace.timeout(ms);
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < bound)
        waitRealMs(std::min(pollMs, std::max(1, bound)));
    if (done())
        return true;
    // The thread may have been held up past the bound (a busy machine) while
    // what it waits for arrived: take what is already queued before giving up.
    QCoreApplication::processEvents();
    return done();
}
