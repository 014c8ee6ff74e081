#include "common/waitms.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

void waitMs(int ms)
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

bool waitUntil(int ms, const std::function<bool()>& done, int pollMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        waitMs(pollMs);
    return done();
}
