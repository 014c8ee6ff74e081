// Cost of the output channel pages as the page host has them: three
// instances (two in a small stacked widget, one on screen) and the response
// graph, all registered with the model.
//
//  - A two-second gain drag on the shown page (slider moves at 125 Hz,
//    heartbeat at 50 ms): CPU share of one core, and the same two seconds
//    with the heartbeat alone, so the difference is what the drag costs.
//  - Choosing each output channel in turn: the broadcast that rebuilds every
//    page and the graph, plus a repaint of the window, against one frame
//    (16 ms).
//
// Run from a Release build: QT_QPA_PLATFORM=offscreen bench/bench_outchannel

#include "benchclock.h"
#include "outputs/widgetoutchannel.h"
#include "shell/hostedwidgetgraph.h"
#include "support/pagetestrig.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Share of one core over durationMs while the heartbeat runs; with a slider,
// the operator drags it meanwhile.
double runFor(PageTestRig& rig, QAbstractSlider* dragged, int durationMs)
{
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&rig] { rig.tick(); });
    heartbeat.start(50);

    QElapsedTimer wall;
    QTimer mouse;
    mouse.setTimerType(Qt::PreciseTimer);
    int moves = 0;
    if (dragged) {
        dragged->setFocus();
        QObject::connect(&mouse, &QTimer::timeout, [&] {
            const double t = double(wall.elapsed()) / 1000.0;
            dragged->setValue(150 + int(100.0 * std::sin(t * 3.0)));
            ++moves;
        });
        mouse.start(8);
    }

    double seconds = 0.0;
    const double share = cpuShareOfEventLoop(durationMs, wall, seconds);
    if (dragged)
        std::printf("  drag: %d slider moves in %.2f s\n", moves, seconds);
    return share;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PageTestRig rig;

    QWidget window;
    window.resize(1014, 700);
    auto* stack = new QStackedWidget(&window);
    stack->setGeometry(750, 90, 21, 16);
    stack->addWidget(new CWidgetOutChannel);
    stack->addWidget(new CWidgetOutChannel);
    stack->addWidget(new QWidget);
    stack->setCurrentIndex(2);
    auto* shown = new CWidgetOutChannel(&window);
    shown->setGeometry(0, 76, 930, 370);
    auto* graph = new HostedWidgetGraph(&rig.device(), &window);
    graph->setGeometry(6, 465, 1010, 221);
    QElapsedTimer firstShow;
    firstShow.start();
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    window.repaint();
    std::printf("first show and paint of the window:   %.2f ms\n", double(firstShow.nsecsElapsed()) / 1e6);
    rig.device().setCurrentChannel(0);
    QApplication::processEvents();

    // The first round warms the caches up and is not counted.
    double worstMs[OUTPUT_CHANNEL_COUNT] = {};
    double sumMs = 0.0;
    constexpr int kRounds = 21;
    for (int round = 0; round < kRounds; ++round) {
        for (int channel = 0; channel < OUTPUT_CHANNEL_COUNT; ++channel) {
            QElapsedTimer timer;
            timer.start();
            rig.device().setCurrentChannel(channel);
            window.repaint();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            if (round == 0)
                continue;
            worstMs[channel] = std::max(worstMs[channel], ms);
            sumMs += ms;
        }
    }
    std::printf("channel switch, rebuild and repaint:  %.2f ms on average\n",
                sumMs / ((kRounds - 1) * OUTPUT_CHANNEL_COUNT));
    for (int channel = 0; channel < OUTPUT_CHANNEL_COUNT; ++channel)
        std::printf("  to channel %d: %.2f ms at worst\n", channel, worstMs[channel]);

    rig.device().setCurrentChannel(0);
    QApplication::processEvents();
    const double idle = runFor(rig, nullptr, 2000);
    std::printf("two seconds of heartbeat alone:       %.1f %% of one core\n", idle * 100.0);
    auto* slider = shown->findChild<QAbstractSlider*>(QStringLiteral("sldrOutEQGain_3"));
    const double drag = runFor(rig, slider, 2000);
    std::printf("two-second gain drag:                 %.1f %% of one core (%.1f %% above the heartbeat)\n",
                drag * 100.0, (drag - idle) * 100.0);
    return 0;
}
