// Cost of the equaliser graph: one full rebuild of every channel curve, one
// page refresh after a band edit, and the CPU share of one core used while the
// operator drags a band point for two seconds (mouse at 125 Hz, heartbeat at
// 50 ms, the page's 3 ms timer running).
//
// Run from a Release build: QT_QPA_PLATFORM=offscreen bench/bench_graph
// (prefix "taskset -c 0,1" to see it on two cores).

#include "benchclock.h"
#include "controls/audiocurves.h"
#include "controls/coordinatecalculators.h"
#include "controls/curvewidget.h"
#include "controls/hoverpoint.h"
#include "controls/widgetgraph.h"
#include "device/localdevice.h"
#include "shell/hostedwidgetgraph.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The six channels as the graph wires them, outside the page.
struct Channel
{
    CChannelCalculator sum;
    CPEQCalculator bands[10];
    CXoverCalculator highPass;
    CXoverCalculator lowPass;
    CAudioCurve curve;
    int bandCount = 0;
};

double benchAllCurves(int iterations)
{
    std::unique_ptr<Channel[]> channels(new Channel[OUTPUT_CHANNEL_COUNT]);
    for (int ch = 0; ch < OUTPUT_CHANNEL_COUNT; ++ch) {
        Channel& c = channels[ch];
        c.bandCount = g_bandsPerChannel[ch];
        for (int j = 0; j < c.bandCount; ++j)
            c.sum.addCalculator(&c.bands[j]);
        c.sum.addCalculator(&c.highPass);
        c.sum.addCalculator(&c.lowPass);
        for (CCoordinateCalculator* calc : c.sum.members())
            calc->setSize(919, 199);
        c.sum.setSize(919, 199);
        c.highPass.setHighPass(40.0, 3);
        c.lowPass.setLowPass(16000.0, 2);
        c.curve.setCalculator(&c.sum);
        c.curve.setFilled(true);
        c.curve.setPenWidth(2);
        c.curve.setPenColor(g_channelColors[ch]);
        c.curve.setFillColor(g_channelColors[ch]);
    }

    QElapsedTimer timer;
    timer.start();
    for (int it = 0; it < iterations; ++it) {
        for (int ch = 0; ch < OUTPUT_CHANNEL_COUNT; ++ch) {
            Channel& c = channels[ch];
            // New gains every time, so every band table is recomputed.
            for (int j = 0; j < c.bandCount; ++j)
                c.bands[j].setBand(g_defaultBandFreqHz[ch][j], -6.0 + (it + j) % 13, 1.4);
            c.curve.rebuild();
        }
    }
    return double(timer.nsecsElapsed()) / 1e6 / iterations;
}

double benchPageRefresh(CLocalDevice& device, int iterations)
{
    QElapsedTimer timer;
    timer.start();
    for (int it = 0; it < iterations; ++it) {
        device.storeBandFreqGainQ(1, 2, 150 + it % 80, 120 + it % 60, 21);
        device.notifyRefresh(RC_EQ_CHANGED, 1, 0);
    }
    return double(timer.nsecsElapsed()) / 1e6 / iterations;
}

// A full page rebuild: a channel switch with every band of the new channel
// changed, so all its band tables are recomputed and two curves re-rendered
// (the old top curve fades, the new one comes up).
double benchChannelSwitch(CLocalDevice& device, int iterations)
{
    QElapsedTimer timer;
    timer.start();
    for (int it = 0; it < iterations; ++it) {
        const int ch = it % OUTPUT_CHANNEL_COUNT;
        for (int j = 0; j < g_bandsPerChannel[ch]; ++j)
            device.storeBandFreqGainQ(ch, j, device.getBandFreq(ch, j), 120 + (it + j) % 60, 21);
        device.setCurrentChannel(ch);
    }
    return double(timer.nsecsElapsed()) / 1e6 / iterations;
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, {});
    QCoreApplication::sendEvent(w, &e);
}

double benchDrag(CLocalDevice& device, CWidgetGraph& graph, int durationMs)
{
    CCurveWidget* area = graph.curveWidget();
    const CHoverPoint& point = graph.bandPoint(2);
    const QPoint start(point.x, point.y);
    sendMouse(area, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);

    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&device] { device.notifyTimeOut(); });
    heartbeat.start(50);

    QElapsedTimer wall;
    int moves = 0;
    QTimer mouse;
    QObject::connect(&mouse, &QTimer::timeout, [&] {
        const double t = double(wall.elapsed()) / 1000.0;
        const QPoint pos(460 + int(300.0 * std::sin(t * 2.0)), 100 + int(60.0 * std::sin(t * 3.1)));
        sendMouse(area, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
        ++moves;
    });
    mouse.setTimerType(Qt::PreciseTimer);
    mouse.start(8);

    double seconds = 0.0;
    const double share = cpuShareOfEventLoop(durationMs, wall, seconds);

    sendMouse(area, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    std::printf("  drag: %d mouse moves in %.2f s\n", moves, seconds);
    return share;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    const double allCurves = benchAllCurves(200);
    std::printf("full rebuild, all six channel curves: %.3f ms\n", allCurves);

    CLocalDevice device;
    HostedWidgetGraph graph(&device);
    graph.show();
    QApplication::processEvents();

    const double channelSwitch = benchChannelSwitch(device, 300);
    std::printf("page rebuild on a channel switch:     %.3f ms\n", channelSwitch);

    device.setCurrentChannel(1);
    const double refresh = benchPageRefresh(device, 500);
    std::printf("page refresh after a band edit:       %.3f ms\n", refresh);

    const double share = benchDrag(device, graph, 2000);
    std::printf("two-second drag:                      %.1f %% of one core\n", share * 100.0);
    return 0;
}
