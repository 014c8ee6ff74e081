/*
 * The page draws each output channel's equaliser response on a shared frequency and gain grid and
 * lets the user drag band, high-pass and low-pass points. Model refresh codes reach onRefresh
 * through notifyRefresh. onRefresh shows only the current channel, updates the band and crossover
 * calculators, moves and labels the points, and re-renders a curve only when its sum calculator's
 * revision has changed. Drags only store into the model and raise pending counters. The page's own
 * timer merges band redraws and tracks the lock cover, and onTimeOut, reached through
 * notifyTimeOut, sends the pending values to the processor at a capped pace.
 */
#include "controls/widgetgraph.h"

#include "controls/curvewidget.h"
#include "device/devicerecords.h"
#include "ui_widgetgraph.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace {

// Codes that only this page handles; nothing in the system broadcasts them.
constexpr int kCodeRebuild = 0x21;
// Triggers updateGeqGains only, leaving crossovers and labels untouched.
constexpr int kCodeGeqGains = 0x22;

constexpr int kLastAxisIndex = FREQ_TABLE_SIZE - 1; // 394, 20.2 kHz
// The low-pass point may go one past the axis: dragged beyond the right edge
// it selects the last option of the channel's list.
constexpr int kPastAxisIndex = FREQ_TABLE_SIZE; // 395
// Gain indexes go in 0.1 dB steps around this value: index 150 + 10 × dB.
constexpr int kGainIndexZeroDb = 150;

// Points are kept within this part of the grid.
constexpr double kPointTopDb = 12.0;
constexpr double kPointBottomDb = -15.0;
// Rounded through float on purpose. A band below 19.8f is drawn at 19.7f.
constexpr double kPointLowestHz = double(19.7f);
constexpr double kPointLowestBandHz = double(19.8f);
// A high-pass below this reads "Off" after a high-pass change; unlike the
// point clamps above it is a plain double, so 19.7 Hz itself keeps its label.
constexpr double kHighPassOffBelowHz = 19.7;
// The right edge of the axis. A low-pass above it is labelled "Off".
constexpr double kAxisTopHz = 20200.0;

// Drag limits of band frequency indexes by band type.
constexpr int kBandLowestIndex = 35; // 19.7 Hz
constexpr int kLowShelfHighestIndex = 382; // 16 kHz
constexpr int kHighShelfLowestIndex = 65; // 35.1 Hz
constexpr int kHighCutLowestIndex = 367; // 12.1 kHz
constexpr int kSubShelfSplitIndex = 238; // 1 kHz, subwoofer shelves
// Subwoofer crossover drag limits.
constexpr int kSubHighPassHighestIndex = 238; // 1 kHz
constexpr int kSubLowPassHighestIndex = 274; // 2 kHz

constexpr int kMainChannel = 5;
constexpr int kMusicChannel = 1;
constexpr int kSubChannel = 2;

// Caps on outstanding sends per item: a band sends at most 2 times per run of drags, a crossover
// at most 6.
constexpr quint8 kBandSendCap = 2;
constexpr quint8 kCrossoverSendCap = 6;
// The tick counter returns to 0 past this value, keeping the modulo-3 band tick bounded.
constexpr unsigned kTickCounterWrap = 10000;

const char* const kActiveImage = ":/graph/images/hoverPoint_active.png";
const char* const kInactiveImage = ":/graph/images/hoverPoint_inactive.png";

// The lock flag of each output channel 0..4.
constexpr quint16 kChannelLocks[5] = {LockFlag::kMicParams, LockFlag::kMusicParams, LockFlag::kSubParams,
                                      LockFlag::kCentreParams, LockFlag::kEffectParams};

// What a crossover index means on the graph for a channel: the frequency the
// filter is drawn at and the code of its shape.
struct CrossoverSetting
{
    double hz;
    int code;
    bool drawn; // false on the main channel, whose filters the rebuild leaves flat
};

// For channels 0, 1, 3 and 4, index is an option into the channel's crossover table. Other
// channels use it as an axis index and take their slope from the model.
CrossoverSetting highPassSetting(IDEVICE& device, const CCoordinateCalculator& mapping, int channel,
                                 int index)
{
    if (channel == 0 || channel == 1 || channel == 3 || channel == 4) {
        // The option index may come from a loaded program or the model's
        // reset value; the table read is clamped.
        const double hz = crossoverHz(channel, CrossoverKind::HighPass).at(index);
        // An option at or below the threshold (19.5 Hz on channel 3, 19.9 Hz elsewhere) draws as
        // an open filter. Anything above it draws with shape 3.
        const double offBelow = channel == 3 ? 19.5 : 19.9;
        return {hz, hz > offBelow ? 3 : CXoverCalculator::kHighPassOff, true};
    }
    return {mapping.indexToFreq(index), device.getHPFSlope(channel), channel != kMainChannel};
}

// Each option channel has its own cut-off for "off". On channel 1, 20010 Hz or more is off and
// anything lower draws with shape 2. On channel 4, 18 kHz or more is off.
CrossoverSetting lowPassSetting(IDEVICE& device, const CCoordinateCalculator& mapping, int channel, int index)
{
    const int off = CXoverCalculator::kLowPassOff;
    if (channel == 0 || channel == 1 || channel == 3 || channel == 4) {
        const double hz = crossoverHz(channel, CrossoverKind::LowPass).at(index);
        int code = off;
        switch (channel) {
        case 0:
            code = hz > 19.9 ? 2 : off;
            break;
        case 1:
            code = hz >= 20010.0 ? off : 2;
            break;
        case 3:
            code = hz > 20050.0 ? off : 1;
            break;
        default:
            code = hz >= 18000.0 ? off : 1;
            break;
        }
        return {hz, code, true};
    }
    return {mapping.indexToFreq(index), device.getLPFSlope(channel), channel != kMainChannel};
}

quint8 saturatingIncrement(quint8 value)
{
    // Stops at 255 instead of wrapping to 0, so a long drag cannot clear its pending sends.
    return value == 255 ? value : quint8(value + 1);
}

} // namespace

namespace {

// The gain labels end where the curve begins; the frequency labels start at
// their place on the axis.
const char* const kGainLabels[]
    = {"label_8", "label_9", "label_12", "label_10", "label_13", "label_14", "label_15"};
const char* const kFrequencyLabels[]
    = {"label_16", "label_20", "label_17", "label_21", "label_18", "label_22", "label_19"};

} // namespace

// Gain labels are right-aligned so their right edges meet the curve's left edge, and they are kept
// at x ≥ 0. Frequency labels keep their x and widen to their size hint, but never past the page's
// right edge.
void CWidgetGraph::fitAxisLabels()
{
    const int curveLeft = m_ui->widgetCurve->x();
    for (const char* name : kGainLabels) {
        if (auto* label = findChild<QLabel*>(QLatin1String(name))) {
            label->ensurePolished();
            // Takes the larger of the current width and the hint, so a label never shrinks below
            // its layout width.
            const int width = std::max(label->width(), label->sizeHint().width());
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setGeometry(std::max(0, curveLeft - width), label->y(), width, label->height());
        }
    }
    for (const char* name : kFrequencyLabels) {
        if (auto* label = findChild<QLabel*>(QLatin1String(name))) {
            label->ensurePolished();
            const int width = std::max(label->width(), label->sizeHint().width());
            label->resize(std::min(width, this->width() - label->x()), label->height());
        }
    }
}

void CWidgetGraph::showEvent(QShowEvent* event)
{
    fitAxisLabels();
    QWidget::showEvent(event);
}

void CWidgetGraph::changeEvent(QEvent* event)
{
    // A font or style change alters the size hints, so the labels are fitted again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitAxisLabels();
    QWidget::changeEvent(event);
}

CWidgetGraph::CWidgetGraph(IDEVICE* device, QWidget* parent)
    : QWidget(parent)
    , m_device(device)
    , m_ui(std::make_unique<Ui_WidgetGraph>())
    , m_channels(std::make_unique<std::array<ChannelDrawing, kChannels>>())
{
    Q_ASSERT(m_device);
    // setupUi must come first, because both setup steps add curves and points to widgetCurve.
    m_ui->setupUi(this);
    setUpDrawing();
    setUpPoints();

    connect(this, &CWidgetGraph::notifyRefresh, this, &CWidgetGraph::onRefresh);
    connect(this, &CWidgetGraph::notifyTimeOut, this, &CWidgetGraph::onTimeOut);
    connect(m_ui->widgetCurve, &CCurveWidget::hoverMoved, this, &CWidgetGraph::hoverPointMoved);
    connect(m_ui->widgetCurve, &CCurveWidget::hoverActived, this, &CWidgetGraph::hoverPointActived);
    connect(m_ui->widgetCurve, &CCurveWidget::hoverWheelUp, this, &CWidgetGraph::hoverWheelUp);
    connect(m_ui->widgetCurve, &CCurveWidget::hoverWheelDown, this, &CWidgetGraph::hoverWheelDown);

    // Runs only while a drag or a paced send is pending (see wakeTimer), so
    // an idle page costs no wake-ups.
    m_timer = new QTimer(this);
    m_timer->setInterval(kTimerIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &CWidgetGraph::timera_run);

    // The lock cover stays hidden until updateLockCover finds the current channel's lock flag set.
    m_ui->THR_cur->hide();
}

CWidgetGraph::~CWidgetGraph()
{
    m_timer->stop();
}

void CWidgetGraph::selectStartChannel()
{
    // Broadcasts RC_CHANNEL_CHANGED, which draws the page for the first time.
    m_device->setCurrentChannel(kMusicChannel);
}

void CWidgetGraph::setUpDrawing()
{
    // Per-channel upper gain line in dB: 9 for channel 0 and 12 for the rest. updateGainLimit can
    // replace the first two.
    static constexpr double kGainLimits[kChannels] = {9.0, 12.0, 12.0, 12.0, 12.0, 12.0};

    // The grid spans −18..+18 dB. That 36 dB span is the one gainIndexAt maps pixels onto.
    m_coordinateCalculator.setYRange(-18.0, 18.0);
    m_coordinateCurve.setCalculator(&m_coordinateCalculator);
    m_coordinateCurve.setPenColor(QColor(91, 103, 103, 255));
    m_ui->widgetCurve->addCurve(&m_coordinateCurve);

    for (int ch = 0; ch < kChannels; ++ch) {
        ChannelDrawing& drawing = channelAt(ch);
        m_shown[ch] = true;
        m_gainLimit[ch] = kGainLimits[ch];
        drawing.sum.setYRange(-18.0, 18.0);
        for (int j = 0; j < bandCount(ch); ++j) {
            drawing.bands[j].setYRange(-18.0, 18.0);
            // Each channel's sum adds its band, high-pass and low-pass calculators by pointer; the
            // curve draws the sum.
            drawing.sum.addCalculator(&drawing.bands[j]);
        }
        drawing.sum.addCalculator(&drawing.highPass);
        drawing.sum.addCalculator(&drawing.lowPass);

        CAudioCurve& curve = drawing.curve;
        curve.setCalculator(&drawing.sum);
        curve.setPenColor(g_channelColors[ch]);
        curve.setLineAlpha(0.15);
        curve.setPenWidth(2);
        curve.setFilled(true);
        curve.setFillColor(g_channelColors[ch]);
        curve.setFillAlpha(0.1);
        m_ui->widgetCurve->addCurve(&curve);
    }
    // Size the calculators now rather than at the first showing, so that a
    // page that is built but not yet shown already places its points right.
    applyCurveAreaSize();
    // Puts channel 0's curve on top until a channel is chosen.
    selectChannelCurve(0);
}

void CWidgetGraph::setUpPoints()
{
    // Every point starts inactive with the same two images. Band points are numbered
    // 1..kBandPoints, and the crossover points are marked H and L.
    auto setUp = [this](CHoverPoint& point, const QString& text) {
        point.active = false;
        point.setActiveImage(kActiveImage);
        point.setInactiveImage(kInactiveImage);
        point.text = text;
        point.textColor = Qt::white;
        m_ui->widgetCurve->addPoint(&point);
    };
    for (int j = 0; j < kBandPoints; ++j)
        setUp(m_bandPoints[j], QString::number(j + 1));
    setUp(m_highPassPoint, QStringLiteral("H"));
    setUp(m_lowPassPoint, QStringLiteral("L"));
}

void CWidgetGraph::applyCurveAreaSize()
{
    // Sizes are last-pixel coordinates (width − 1, height − 1), which match the divisor
    // axisIndexAt uses.
    const int w = m_ui->widgetCurve->width() - 1;
    const int h = m_ui->widgetCurve->height() - 1;
    m_coordinateCalculator.setSize(w, h);
    for (int ch = 0; ch < kChannels; ++ch) {
        ChannelDrawing& drawing = channelAt(ch);
        drawing.sum.setSize(w, h);
        for (int j = 0; j < bandCount(ch); ++j)
            drawing.bands[j].setSize(w, h);
        drawing.highPass.setSize(w, h);
        drawing.lowPass.setSize(w, h);
    }
}

int CWidgetGraph::currentChannel() const
{
    // Keeps whatever channel the model reports inside 0..kChannels − 1 before any array is
    // indexed.
    return clampIndex(m_device->getCurrentChannel(), kChannels);
}

int CWidgetGraph::bandCount(int channel)
{
    return g_bandsPerChannel[clampIndex(channel, kChannels)];
}

int CWidgetGraph::bandPointIndex(const CHoverPoint* point) const
{
    for (int j = 0; j < kBandPoints; ++j) {
        if (point == &m_bandPoints[j])
            return j;
    }
    // −1 for the crossover points and for any point that is not a band point.
    return -1;
}

QString CWidgetGraph::number(double value, int decimals) const
{
    // Uses the widget's locale, unlike the spin boxes, which always use the C locale.
    return locale().toString(value, 'f', decimals);
}

CCurveWidget* CWidgetGraph::curveWidget() const
{
    return m_ui->widgetCurve;
}

QWidget* CWidgetGraph::lockCover() const
{
    return m_ui->THR_cur;
}

// ---- Refresh ------------------------------------------------------------------------------

void CWidgetGraph::updatePoints(int channel)
{
    const int c = clampIndex(channel, kChannels);
    const int bands = bandCount(c);
    // Graphic-EQ mode (non-zero) shows no points and disables the drawing area. The main channel
    // has no crossover points, and the music channel has no low-pass point.
    const bool parametric = m_device->getGeqMode(c) == 0;
    for (int j = 0; j < kBandPoints; ++j)
        m_bandPoints[j].visible = parametric && j < bands;
    m_highPassPoint.visible = parametric && c != kMainChannel;
    m_lowPassPoint.visible = parametric && c != kMainChannel && c != kMusicChannel;
    m_ui->widgetCurve->setEnabled(parametric);
}

void CWidgetGraph::onRefresh(int code, int a, int b)
{
    const int ch = currentChannel();
    const uchar lockType = m_device->getLockType();
    // The whole page is disabled while any lock type is set or edits are held off. Lock types 2
    // and 4 also hide the curves.
    setDisabled(lockType > 0 || editsHeldOff(*m_device));
    const bool curvesShown = lockType != 2 && lockType != 4;
    for (int i = 0; i < kChannels; ++i) {
        // Only the current channel is marked shown and drawn; the other channels' curves are
        // hidden.
        m_shown[i] = i == ch;
        channelAt(i).curve.setVisible(curvesShown && m_shown[i]);
    }
    updatePoints(ch);

    switch (code) {
    case kCodeRebuild:
    case RC_CHANNEL_CHANGED:
    case RC_EQ_CHANGED:
        rebuild(ch);
        break;
    case kCodeGeqGains:
        updateGeqGains(ch);
        break;
    case RC_SETUP_VALUE:
        updateGainLimit(a, b);
        break;
    case RC_BAND_CHANGED:
        updateBandChange(ch);
        break;
    default:
        break;
    }
    // Crossover codes fall through the switch to here, so they move only the filter and its point
    // and do not trigger a full rebuild.
    if (code == RC_HPF_FREQ || code == RC_HPF_SLOPE)
        updateHighPass(ch);
    if (code == RC_LPF_FREQ || code == RC_LPF_SLOPE)
        updateLowPass(ch);
    // Only the drawing area changes; the update is coalesced, as a drag
    // refreshes far more often than the screen can show.
    m_ui->widgetCurve->update();
}

// ---- Refresh work ---------------------------------------------------------------------

void CWidgetGraph::placeBandPoint(int band, double hz, double db, int type)
{
    // Clamps the point, not the filter: 25000 Hz is placed at 20200 Hz, 19.75 Hz at 19.7f, and +20
    // dB at +12 dB.
    double pointHz = hz;
    if (hz > kAxisTopHz)
        pointHz = kAxisTopHz;
    else if (hz < kPointLowestBandHz)
        pointHz = kPointLowestHz;
    const double pointDb = std::clamp(db, kPointBottomDb, kPointTopDb);
    CHoverPoint& point = m_bandPoints[band];
    point.x = m_coordinateCalculator.freqToX(pointHz);
    // High-cut points always sit on the 0 dB line, whatever the band's gain.
    point.y = m_coordinateCalculator.dbToY(type == CPEQCalculator::HighCut ? 0.0 : pointDb);
}

void CWidgetGraph::rebuild(int ch)
{
    ChannelDrawing& drawing = channelAt(ch);
    const CCoordinateCalculator& map = m_coordinateCalculator;
    m_coordinateCurve.setUpperLineDb(m_gainLimit[ch]);

    // In graphic mode every band uses its default frequency, the channel's default Q, the GEQ gain
    // and type 0. In parametric mode every value comes from the model's indexes.
    const bool graphic = m_device->getGeqMode(ch) != 0;
    const bool eqBypassed = m_device->getEqBypass(ch) != 0;
    for (int j = 0; j < bandCount(ch); ++j) {
        double hz;
        double db;
        double q;
        QString bandwidth;
        int type = 0;
        bool bypassed = eqBypassed;
        if (!graphic) {
            hz = map.indexToFreq(m_device->getBandFreq(ch, j));
            db = map.gainIndexToDb(m_device->getBandGain(ch, j));
            // The Q index is clamped once and then used for both the Q and the bandwidth table.
            const int qIndex = clampIndex(m_device->getBandQ(ch, j), Q_TABLE_SIZE);
            q = g_qTable[qIndex];
            // The bandwidth goes through float before formatting, so the label shows the
            // float-rounded value.
            bandwidth = number(float(g_bandwidthTable[qIndex]), 3);
            type = m_device->getBandType(ch, j);
            bypassed = bypassed || m_device->getBandBypass(ch, j) > 0;
        } else {
            hz = g_defaultBandFreqHz[ch][j];
            db = map.gainIndexToDb(m_device->getGeqGain(ch, j));
            q = g_defaultCurveQ[ch];
        }
        CPEQCalculator& band = drawing.bands[j];
        band.setType(type);
        band.setBypass(bypassed);
        band.setBand(hz, db, q);
        placeBandPoint(j, hz, db, type);

        // Types at or below HighShelf get frequency, gain and bandwidth. Other types show only the
        // frequency, padded with blank lines to the same three-line height.
        if (type <= CPEQCalculator::HighShelf) {
            m_bandPoints[j].label = number(hz, 1) + QStringLiteral("Hz\n") + number(db, 1)
                + QStringLiteral("dB\nBW:") + bandwidth;
        } else {
            m_bandPoints[j].label = number(hz, 0) + QStringLiteral("Hz\n\n");
        }
    }

    const CrossoverSetting hp = highPassSetting(*m_device, map, ch, m_device->getHPFFreq(ch));
    if (hp.drawn)
        drawing.highPass.setHighPass(hp.hz, hp.code);
    // The rebuild labels a high-pass "Off" below 19 Hz; updateHighPass uses kHighPassOffBelowHz
    // instead.
    m_highPassPoint.label
        = (hp.hz < 19.0 ? tr("Off") : number(hp.hz, 1) + QStringLiteral("Hz")) + QStringLiteral("\n\n");
    m_highPassPoint.x = map.freqToX(hp.hz);
    m_highPassPoint.y = map.dbToY(0.0);

    const CrossoverSetting lp = lowPassSetting(*m_device, map, ch, m_device->getLPFFreq(ch));
    if (lp.drawn)
        drawing.lowPass.setLowPass(lp.hz, lp.code);
    m_lowPassPoint.label
        = (lp.hz > kAxisTopHz ? tr("Off") : number(lp.hz, 1) + QStringLiteral("Hz")) + QStringLiteral("\n\n");
    m_lowPassPoint.x = map.freqToX(lp.hz);
    m_lowPassPoint.y = map.dbToY(0.0);

    // Render last: renderChannel skips the curve when the sum's revision is unchanged since the
    // last render.
    updatePoints(ch);
    selectChannelCurve(ch);
    renderChannel(ch);
}

void CWidgetGraph::updateGeqGains(int ch)
{
    ChannelDrawing& drawing = channelAt(ch);
    // Gain-only path: each band is set to Peaking with the default frequency and Q. No labels are
    // touched.
    const bool eqBypassed = m_device->getEqBypass(ch) != 0;
    for (int j = 0; j < bandCount(ch); ++j) {
        const double hz = g_defaultBandFreqHz[ch][j];
        const double db = m_coordinateCalculator.gainIndexToDb(m_device->getGeqGain(ch, j));
        CPEQCalculator& band = drawing.bands[j];
        band.setType(CPEQCalculator::Peaking);
        band.setBypass(eqBypassed);
        band.setBand(hz, db, g_defaultCurveQ[ch]);
        placeBandPoint(j, hz, db, CPEQCalculator::Peaking);
    }
    renderChannel(ch);
}

void CWidgetGraph::updateGainLimit(int value, int index)
{
    // Setup items 28 and 29 hold the limit of channels 0 and 1 as gain index - 210.
    const double limit = (value + 210) / 10.0 - 15.0;
    if (index == 8)
        m_gainLimit[0] = limit;
    else if (index == 9)
        m_gainLimit[1] = limit;
}

void CWidgetGraph::updateBandChange(int ch)
{
    updatePoints(ch);
    selectChannelCurve(ch);
    // The model's current band is clamped so that a point always exists to activate.
    m_ui->widgetCurve->setActivePoint(&m_bandPoints[clampIndex(m_device->getCurrentBand(), kBandPoints)]);
    renderChannel(ch);
}

void CWidgetGraph::updateHighPass(int ch)
{
    m_ui->widgetCurve->setActivePoint(&m_highPassPoint);
    const CCoordinateCalculator& map = m_coordinateCalculator;
    // Unlike the rebuild this also sets the main channel's filter.
    const CrossoverSetting hp = highPassSetting(*m_device, map, ch, m_device->getHPFFreq(ch));
    // Updates the drawing even when hp.drawn is false.
    channelAt(ch).highPass.setHighPass(hp.hz, hp.code);
    m_highPassPoint.label
        = (hp.hz < kHighPassOffBelowHz ? tr("Off") : number(hp.hz, 1) + QStringLiteral("Hz"))
        + QStringLiteral("\n\n");
    m_highPassPoint.x = map.freqToX(hp.hz);
    m_highPassPoint.y = map.dbToY(0.0);
}

void CWidgetGraph::updateLowPass(int ch)
{
    m_ui->widgetCurve->setActivePoint(&m_lowPassPoint);
    const CCoordinateCalculator& map = m_coordinateCalculator;
    const CrossoverSetting lp = lowPassSetting(*m_device, map, ch, m_device->getLPFFreq(ch));
    // The main channel's low-pass is not drawn here either; only its point and label move.
    if (lp.drawn)
        channelAt(ch).lowPass.setLowPass(lp.hz, lp.code);
    m_lowPassPoint.label
        = (lp.hz > kAxisTopHz ? tr("Off") : number(lp.hz, 1) + QStringLiteral("Hz")) + QStringLiteral("\n\n");
    m_lowPassPoint.x = map.freqToX(lp.hz);
    m_lowPassPoint.y = map.dbToY(0.0);
}

void CWidgetGraph::selectChannelCurve(int ch)
{
    ChannelDrawing& drawing = channelAt(ch);
    const QList<IAUDIOCURVE*>& curves = m_ui->widgetCurve->curves();
    // The curve list's last entry is the one on top.
    IAUDIOCURVE* previousTop = curves.isEmpty() ? nullptr : curves.last();
    // Already on top: nothing is re-rendered.
    if (previousTop == &drawing.curve)
        return;
    // selectCurve re-renders both curves it touches.
    m_ui->widgetCurve->selectCurve(&drawing.curve);
    for (ChannelDrawing& other : *m_channels) {
        // selectCurve has just rendered both curves, so their current revisions are recorded. This
        // stops renderChannel from rendering them a second time.
        if (&other.curve == previousTop || &other == &drawing) {
            other.renderedRevision = other.sum.revision();
            other.rendered = true;
        }
    }
}

void CWidgetGraph::renderChannel(int ch)
{
    ChannelDrawing& drawing = channelAt(ch);
    const quint64 revision = drawing.sum.revision();
    // Nothing changed in the band or filter calculators since the last render.
    if (drawing.rendered && drawing.renderedRevision == revision)
        return;
    drawing.curve.rebuild();
    drawing.renderedRevision = revision;
    drawing.rendered = true;
}

// ---- Widget events ----------------------------------------------------------------------

void CWidgetGraph::resizeEvent(QResizeEvent*)
{
    // The calculators are resized first. An RC_EQ_CHANGED refresh is then requested so points are
    // placed on the new scale.
    applyCurveAreaSize();
    m_device->notifyRefresh(RC_EQ_CHANGED, 0, 0);
}

void CWidgetGraph::mousePressEvent(QMouseEvent* event)
{
    // Presses beside the drawing area, or on the lock cover, stop here.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

// ---- Editing ------------------------------------------------------------------------------

int CWidgetGraph::axisIndexAt(int x) const
{
    const int w = m_ui->widgetCurve->width();
    if (w < 2)
        return 0;
    // Scales pixels onto axis indexes 0..394. With a width of 790, x = 789 gives 394. qint64 keeps
    // x × 394 from overflowing. A negative x gives a negative index, which the callers clamp.
    return int(qint64(x) * kLastAxisIndex / (w - 1));
}

int CWidgetGraph::gainIndexAt(int y) const
{
    const int h = m_ui->widgetCurve->height();
    if (h < 2)
        return kGainIndexZeroDb;
    // With a height of 361, y = 0 gives 180 × 36 / 360 = 18 dB, which clamps to 12 and yields
    // index 270. y = 180 gives 0 dB, index 150. int() truncates toward zero.
    double db = double(h / 2 - y) * 36.0 / double(h - 1);
    db = std::clamp(db, kPointBottomDb, kPointTopDb);
    return kGainIndexZeroDb + int(10.0 * db);
}

void CWidgetGraph::hoverPointActived(CHoverPoint* point)
{
    const int j = bandPointIndex(point);
    // Only bands the channel actually has can become the current band.
    if (j >= 0 && j < bandCount(currentChannel()))
        m_device->setCurrentBand(j);
}

void CWidgetGraph::hoverPointMoved(CHoverPoint* point)
{
    const int j = bandPointIndex(point);
    if (j >= 0) {
        if (j < bandCount(currentChannel()))
            dragBand(j, *point);
    } else if (point == &m_highPassPoint) {
        dragHighPass(*point);
    } else if (point == &m_lowPassPoint) {
        dragLowPass(*point);
    }
}

void CWidgetGraph::dragBand(int band, const CHoverPoint& point)
{
    const int ch = currentChannel();
    const int type = m_device->getBandType(ch, band);
    int lowest = kBandLowestIndex;
    int highest = kLastAxisIndex;
    // Shelf and high-cut bands have narrower frequency limits. On the subwoofer both shelves are
    // split at 1 kHz instead.
    switch (type) {
    case CPEQCalculator::LowShelf:
        highest = ch == kSubChannel ? kSubShelfSplitIndex : kLowShelfHighestIndex;
        break;
    case CPEQCalculator::HighShelf:
        lowest = ch == kSubChannel ? kSubShelfSplitIndex : kHighShelfLowestIndex;
        break;
    case CPEQCalculator::HighCut:
        lowest = kHighCutLowestIndex;
        break;
    default:
        break;
    }
    const int index = std::clamp(axisIndexAt(point.x), lowest, highest);
    const int gain = type == CPEQCalculator::HighCut ? kGainIndexZeroDb : gainIndexAt(point.y);

    if (m_device->getCurrentBand() != band)
        m_device->setCurrentBand(band);
    const uchar q = m_device->getBandQ(ch, band);
    int& pending = m_pending[ch].band[band];
    // The counter goes 0, 1, 2, 3 and stays at 3. sendPending then caps it to 2.
    pending = pending > 2 ? 2 : pending + 1;
    // Stored only: the 3 ms timer redraws, the heartbeat sends.
    m_device->storeBandFreqGainQ(ch, band, index, gain, q);
    m_bandDragDirty = true;
    wakeTimer();
}

void CWidgetGraph::dragHighPass(const CHoverPoint& point)
{
    const int ch = currentChannel();
    const int xi = std::clamp(axisIndexAt(point.x), 0, kLastAxisIndex);
    int index = xi;
    if (ch == kSubChannel) {
        // Keep the high-pass below the low-pass, and on the axis whatever
        // the low-pass index is.
        index = std::clamp(xi, kBandLowestIndex, kSubHighPassHighestIndex);
        index = std::min(index, m_device->getLPFFreq(kSubChannel) - 1);
        index = std::clamp(index, 0, kLastAxisIndex);
    } else if (ch != kMainChannel) {
        // The last option below the point's frequency.
        const double hz = g_freqTableHz[xi];
        const HzTable options = crossoverHz(ch, CrossoverKind::HighPass);
        // Stays at option 0 when no option lies below the point's frequency.
        index = 0;
        for (int k = 0; k < options.count; ++k) {
            if (options.values[k] < hz)
                index = k;
        }
    }
    m_pending[ch].highPass = saturatingIncrement(m_pending[ch].highPass);
    wakeTimer();
    // Store without sending; listeners hear of it first, as with every
    // high-pass change.
    m_device->notifyRefresh(RC_HPF_FREQ, ch, 0);
    m_device->storeHPFFreq(ch, index);
    m_device->notifyRefresh(RC_EQ_CHANGED, ch, 0);
}

void CWidgetGraph::dragLowPass(const CHoverPoint& point)
{
    const int ch = currentChannel();
    const int raw = axisIndexAt(point.x);
    int index;
    if (ch == kSubChannel) {
        index = std::clamp(raw, kBandLowestIndex, kSubLowPassHighestIndex);
        const int highPass = m_device->getHPFFreq(kSubChannel);
        // With a high-pass at index 120, a drag to 100 becomes 121, one step above it.
        if (index <= highPass)
            index = highPass + 1;
        index = std::clamp(index, 0, kLastAxisIndex);
    } else if (ch == kMainChannel) {
        index = std::clamp(raw, 0, kLastAxisIndex);
    } else {
        const int xi = std::clamp(raw, 0, kPastAxisIndex);
        const HzTable options = crossoverHz(ch, CrossoverKind::LowPass);
        index = 0;
        // A drag past the axis selects the list's last option, which the texts list as off.
        if (xi == kPastAxisIndex) {
            index = options.count - 1;
        } else {
            const double hz = g_freqTableHz[xi];
            for (int k = 0; k < options.count; ++k) {
                // The last option at or below the point's frequency; an exact match is included,
                // unlike the high-pass search.
                if (options.values[k] <= hz)
                    index = k;
            }
        }
    }
    m_pending[ch].lowPass = saturatingIncrement(m_pending[ch].lowPass);
    wakeTimer();
    m_device->storeLPFFreq(ch, index); // broadcasts RC_LPF_FREQ, then stores
    m_device->notifyRefresh(RC_EQ_CHANGED, ch, 0);
}

void CWidgetGraph::hoverWheelUp(CHoverPoint*)
{
    // Scrolling up changes nothing and only asks for a redraw.
    m_device->notifyRefresh(RC_EQ_CHANGED, 0, 0);
}

void CWidgetGraph::hoverWheelDown(CHoverPoint* point)
{
    const int j = bandPointIndex(point);
    if (j >= 0 && j < bandCount(currentChannel()) && m_device->getCurrentBand() != j)
        m_device->setCurrentBand(j);
}

// ---- Timers -----------------------------------------------------------------------------

void CWidgetGraph::timera_run()
{
    const int ch = currentChannel();
    // All band moves since the last tick make one redraw, here and on the
    // output page.
    if (m_bandDragDirty) {
        // The flag is cleared before notifying, so one refresh covers every band move since the
        // previous tick.
        m_bandDragDirty = false;
        m_device->notifyRefresh(RC_EQ_CHANGED, ch, 0);
    }
    updateLockCover(ch);
    // Pending sends keep the timer running, so the lock cover is still watched until onTimeOut has
    // sent everything.
    if (!m_bandDragDirty && !hasPendingSends())
        m_timer->stop();
}

void CWidgetGraph::wakeTimer()
{
    // Restarting an active QTimer would push its next timeout back, so the timer is started only
    // when idle.
    if (!m_timer->isActive())
        m_timer->start();
}

bool CWidgetGraph::hasPendingSends() const
{
    for (const PendingSends& pending : m_pending) {
        if (pending.highPass > 0 || pending.lowPass > 0)
            return true;
        for (int count : pending.band) {
            if (count > 0)
                return true;
        }
    }
    return false;
}

void CWidgetGraph::updateLockCover(int ch)
{
    if (ch >= kMainChannel)
        return; // the main channel has no lock of its own: leave the cover
    // Fills a local record from the model and reads the lock flags from it.
    DeviceInfo info;
    m_device->getDeviceInfo(&info);
    const bool locked = (info.lockFlags() & kChannelLocks[ch]) != 0;
    // Visibility is only touched when it differs from the lock state.
    if (m_ui->THR_cur->isHidden() == locked)
        m_ui->THR_cur->setVisible(locked);
}

void CWidgetGraph::onTimeOut()
{
    // The counter runs 1..10000 and then goes to 0. Bands are sent on every third tick; crossovers
    // are sent on every tick.
    if (++m_tickCounter > kTickCounterWrap)
        m_tickCounter = 0;
    const bool bandTick = m_tickCounter % 3 == 0;
    for (int ch = 0; ch < kChannels; ++ch)
        sendPending(ch, bandTick);
    // While the timer sleeps the cover follows the lock flags on the tick.
    if (!m_timer->isActive())
        updateLockCover(currentChannel());
}

void CWidgetGraph::sendPending(int ch, bool bandTick)
{
    PendingSends& pending = m_pending[ch];
    if (bandTick) {
        for (int j = 0; j < bandCount(ch); ++j) {
            // Bands are capped at 2 outstanding sends, and at most one is sent per band tick. Each
            // send carries the model's current values, so several drags between ticks collapse
            // into one send.
            pending.band[j] = std::min<int>(pending.band[j], kBandSendCap);
            if (pending.band[j] > 0) {
                // Sends the band's whole record as the model holds it now.
                m_device->setBandGain(ch, j, m_device->getBandGain(ch, j), 0);
                --pending.band[j];
            }
        }
    }
    if (pending.lowPass > 0) {
        // A count of 9 becomes min(9, 6) − 1 = 5, so at most six sends follow a burst of drags.
        pending.lowPass = quint8(std::min(pending.lowPass, kCrossoverSendCap) - 1);
        m_device->setLPFFreq(ch, m_device->getLPFFreq(ch));
    }
    if (pending.highPass > 0) {
        pending.highPass = quint8(std::min(pending.highPass, kCrossoverSendCap) - 1);
        m_device->setHPFFreq(ch, m_device->getHPFFreq(ch));
    }
}
