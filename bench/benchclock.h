#pragma once

// Measuring helpers of the benchmarks.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <ctime>

// CPU time the process used so far, all threads.
inline double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Runs the event loop for durationMs (wall is started when it begins) and
// returns the share of one core used meanwhile; seconds gets the wall time.
inline double cpuShareOfEventLoop(int durationMs, QElapsedTimer& wall, double& seconds)
{
    QApplication::processEvents();
    const double cpuStart = processCpuSeconds();
    wall.start();
    QTimer::singleShot(durationMs, qApp, &QCoreApplication::quit);
    QApplication::exec();
    const double cpu = processCpuSeconds() - cpuStart;
    seconds = double(wall.elapsed()) / 1000.0;
    return cpu / seconds;
}
