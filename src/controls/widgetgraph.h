#pragma once

// The response graph: the combined equaliser and crossover response of the
// current output channel on a level/frequency grid, with one draggable point
// per band and one per crossover. It keeps no parameter values of its own:
// it redraws from the device model on refresh broadcasts and writes what the
// operator drags back into the model, pacing the sends on the heartbeat.
//
// The graph does not register itself with the device model: its owner makes
// it a display listener that emits notifyRefresh for each broadcast and
// notifyTimeOut for each tick (connected to onRefresh and onTimeOut, so that
// work always happens on the GUI thread), and then calls selectStartChannel.

#include "controls/audiocurves.h"
#include "controls/coordinatecalculators.h"
#include "controls/hoverpoint.h"
#include "device/idevice.h"

#include <QWidget>

#include <array>
#include <memory>

class CCurveWidget;
class QTimer;
class Ui_WidgetGraph;

class CWidgetGraph : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kChannels = OUTPUT_CHANNEL_COUNT;
    static constexpr int kBandPoints = EQ_TABLE_BANDS;
    // Band calculators per channel; more than any channel's band count.
    static constexpr int kBandCalculators = 20;
    static constexpr int kTimerIntervalMs = 3;

    // Works on device, which must outlive the page.
    explicit CWidgetGraph(IDEVICE* device, QWidget* parent = nullptr);
    ~CWidgetGraph() override;

    // Makes channel 1 current. The model's broadcast draws the page for the
    // first time, and reaches every listener registered so far: the owner
    // calls it once the graph listens.
    void selectStartChannel();

    // Shows the points the channel's equaliser mode uses and allows dragging
    // only in parametric mode.
    void updatePoints(int channel);

    // The drawing area and the lock cover of the form.
    CCurveWidget* curveWidget() const;
    QWidget* lockCover() const;

    // Read-only views for the owner and for tests.
    const CHoverPoint& bandPoint(int band) const { return m_bandPoints[clampIndex(band, kBandPoints)]; }
    const CHoverPoint& highPassPoint() const { return m_highPassPoint; }
    const CHoverPoint& lowPassPoint() const { return m_lowPassPoint; }
    const CAudioCurve& channelCurve(int channel) const { return channelAt(channel).curve; }
    const CCoordinateCurve& coordinateCurve() const { return m_coordinateCurve; }
    const CCoordinateCalculator& mapping() const { return m_coordinateCalculator; }
    const CPEQCalculator& bandCalculator(int channel, int band) const
    {
        return channelAt(channel).bands[clampIndex(band, kBandCalculators)];
    }
    const CXoverCalculator& highPassCalculator(int channel) const { return channelAt(channel).highPass; }
    const CXoverCalculator& lowPassCalculator(int channel) const { return channelAt(channel).lowPass; }
    double gainLimit(int channel) const { return m_gainLimit[clampIndex(channel, kChannels)]; }
    bool isChannelShown(int channel) const { return m_shown[clampIndex(channel, kChannels)]; }

signals:
    void notifyRefresh(int code, int a, int b);
    void notifyTimeOut();

public slots:
    void onRefresh(int code, int a, int b);
    void onTimeOut();
    void timera_run();
    void hoverPointActived(CHoverPoint* point);
    void hoverPointMoved(CHoverPoint* point);
    void hoverWheelUp(CHoverPoint* point);
    void hoverWheelDown(CHoverPoint* point);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Widens the axis labels to their texts in the font they have now.
    void fitAxisLabels();

    // Everything drawn for one output channel.
    struct ChannelDrawing
    {
        CAudioCurve curve;
        CChannelCalculator sum;
        CPEQCalculator bands[kBandCalculators];
        CXoverCalculator highPass;
        CXoverCalculator lowPass;
        quint64 renderedRevision = 0;
        bool rendered = false;
    };

    // Sends still owed to the processor, per channel, so that a channel
    // switch before the next heartbeat cannot redirect them.
    struct PendingSends
    {
        int band[kBandPoints] = {};
        quint8 highPass = 0;
        quint8 lowPass = 0;
    };

    ChannelDrawing& channelAt(int channel) { return (*m_channels)[clampIndex(channel, kChannels)]; }
    const ChannelDrawing& channelAt(int channel) const
    {
        return (*m_channels)[clampIndex(channel, kChannels)];
    }
    int currentChannel() const;
    static int bandCount(int channel);
    int bandPointIndex(const CHoverPoint* point) const;

    void setUpDrawing();
    void setUpPoints();
    void applyCurveAreaSize();

    // Refresh work.
    void rebuild(int channel);
    void updateGeqGains(int channel);
    void updateGainLimit(int value, int index);
    void updateBandChange(int channel);
    void updateHighPass(int channel);
    void updateLowPass(int channel);
    void placeBandPoint(int band, double hz, double db, int type);
    // Re-renders a channel's curve when its calculators changed since the
    // last rendering.
    void renderChannel(int channel);
    void selectChannelCurve(int channel);

    // Drag helpers.
    int axisIndexAt(int x) const;
    int gainIndexAt(int y) const;
    void dragBand(int band, const CHoverPoint& point);
    void dragHighPass(const CHoverPoint& point);
    void dragLowPass(const CHoverPoint& point);

    void sendPending(int channel, bool bandTick);
    void updateLockCover(int channel);
    QString number(double value, int decimals) const;

    IDEVICE* m_device;
    std::unique_ptr<Ui_WidgetGraph> m_ui;
    CCoordinateCalculator m_coordinateCalculator;
    CCoordinateCurve m_coordinateCurve;
    std::unique_ptr<std::array<ChannelDrawing, kChannels>> m_channels;
    bool m_shown[kChannels] = {};
    double m_gainLimit[kChannels] = {};

    CHoverPoint m_bandPoints[kBandPoints];
    CHoverPoint m_highPassPoint;
    CHoverPoint m_lowPassPoint;

    void wakeTimer();
    bool hasPendingSends() const;

    PendingSends m_pending[kChannels];
    // Set by a band drag, cleared when the 3 ms timer has redrawn it.
    bool m_bandDragDirty = false;
    unsigned m_tickCounter = 0;
    QTimer* m_timer = nullptr;
};
