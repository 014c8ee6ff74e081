/*
 * Builds the output equaliser page's widgets and turns the operator's edits into model changes.
 * The constructor collects the ten parametric and ten graphic rows by object name and hands a set
 * of controls and the THR_param cover to a LockCover. It then writes start-up ranges under the
 * edit gate and connects each row's widgets to handlers that carry their band index. Each handler
 * first asks the edit gate about its widget. Values go to OutEqEdits, while type, bypass, slopes
 * and mode are written to the model at once. The heartbeat follows the model's current channel,
 * updates the cover, commits pending edits and shows the panel of the channel's mode.
 */
#include "outputs/widgetoutchannel.h"

#include "common/bilingualtext.h"
#include "common/progresswindow.h"
#include "common/userprompts.h"
#include "common/waitms.h"
#include "device/devicerecords.h"
#include "device/eqrules.h"
#include "device/linkstates.h"
#include "outputs/outeqreset.h"
#include "pagebase/channelpage_byteviews.h"

#include <QApplication>

#include <cmath>

namespace {

constexpr quint8 kLanguageMemoStart = 0xED;
constexpr int kLastChannel = OUTPUT_CHANNEL_COUNT - 1;
// The heartbeat stops before committing edits while the model's current graphic band is above
// this, though the lock cover has already been updated by then.
constexpr int kLastValidGeqBand = 15;
// The counter wraps to 0 once it passes 10000, and a send falls on every count that is a multiple
// of 3; near the wrap the sends fall on 9999 and then on 0, two ticks apart.
constexpr int kTickCountWrap = 10000;
constexpr int kGainSendPeriod = 3;

constexpr int kMaxQ = EqRules::kMaxQ;
// Lowest Q for low and high shelves; every other type goes down to 0 (see lowestQ).
constexpr int kShelfLowestQ = 12;
// Start-up slope indexes; they are replaced once a channel is rebuilt or its crossovers are
// reloaded.
constexpr int kStartHpfSlope = 8;
constexpr int kStartLpfSlope = 7;
// Only the first seven gain sliders of each panel lose their handle image here;
// highlightCurrentBand later replaces the sheets of the shown mode's sliders.
constexpr int kUnstyledSliders = 7;

// The reset waits 5 x 200 ms, one second in all, before any band is touched; the progress window
// then advances every 30 ms.
constexpr int kResetSettleSteps = 5;
constexpr int kResetSettleMs = 200;
constexpr int kProgressStepMs = 30;

// Width of the lock cover and the lock flag, per output channel; the main
// output goes with the effect's.
struct ChannelLock
{
    int coverWidth;
    quint16 flag;
};
// Indexed by the model's output channel number, so its six entries follow OutputChannel's order.
constexpr ChannelLock kChannelLocks[OUTPUT_CHANNEL_COUNT] = {
    {830, LockFlag::kMicParams},    {620, LockFlag::kMusicParams},  {400, LockFlag::kSubParams},
    {460, LockFlag::kCentreParams}, {400, LockFlag::kEffectParams}, {500, LockFlag::kEffectParams},
};
// The cover is always placed at (2, 2) and is 370 high; only its width depends on the channel.
constexpr int kCoverX = 2;
constexpr int kCoverY = 2;
constexpr int kCoverHeight = 370;

constexpr BilingualText kFreqCaption{"FREQ.", "频率"};
constexpr BilingualText kGainCaption{"Gain", "增益"};
constexpr BilingualText kTypeCaption{"EQ type", "EQ类型"};
constexpr BilingualText kResetTitle{"Reset", "复位"};
constexpr BilingualText kResetQuestion{"Do you Reset all filter?", "需要复位所有的滤波器吗?"};
constexpr BilingualText kProgressTitle{"Reset", "复位操作"};
constexpr BilingualText kProgressLabel{"Read filters,Please wait...", "复位滤波器，请稍等..."};

// Band 1's widgets have the bare names, band k from 2 on adds "_k".
QString peqName(const char* base, int k)
{
    // Example: peqName("spbxOutEQQ", 3) gives "spbxOutEQQ_3", and k = 1 gives plain "spbxOutEQQ".
    return QLatin1String(base) + (k == 1 ? QString() : QStringLiteral("_%1").arg(k));
}

// The graphic rows' names end in their number.
QString geqName(const char* base, int k)
{
    // Example: geqName("slider_g", 10) gives "slider_g10"; unlike the parametric rows, the first
    // row also carries its number.
    return QLatin1String(base) + QString::number(k);
}

} // namespace

CWidgetOutChannel::CWidgetOutChannel(QWidget* parent)
    : ChannelPage(parent, kLanguageMemoStart)
{
    // The designer widgets come first, because collectRows, the lock cover and the connections all
    // use them.
    setupUi(this);
    collectRows();
    // updateLockCover later shows or hides this cover from the channel's lock flag and sets its
    // width per channel.
    m_lockCover = std::make_unique<LockCover>(
        THR_param,
        QList<QWidget*>{spbxOutHPFFreq, spbxOutLPFFreq, cbxHPFSlope, cbxLPFSlope, sldrOutHPFFreq,
                        sldrOutLPFFreq, peqwidget, geqwidget, spbxOutHPFFreq_mike, spbxOutLPFFreq_mike,
                        btnOutEQReset, btnBypass, radioButton_peq, radioButton_geq});
    // Start-up values are written before connectEdits and under the edit gate, so none of them
    // reaches OutEqEdits.
    setUpWidgets();
    connectEdits();
    // Registration comes last, so the first refresh finds every row collected and connected.
    attachToDevice();
}

CWidgetOutChannel::~CWidgetOutChannel() = default;

void CWidgetOutChannel::collectRows()
{
    // Designer row k (counted from 1) becomes index k - 1; band 1's container is widget_2 rather
    // than widgetEQ.
    for (int k = 1; k <= kPeqRows; ++k) {
        m_peqRows[k - 1] = {k == 1 ? widget_2 : child<QWidget>(peqName("widgetEQ", k)),
                            child<QPushButton>(peqName("btnset0dB", k)),
                            child<QSlider>(peqName("sldrOutEQGain", k)),
                            child<QDoubleSpinBox>(peqName("spbxOutEQGain", k)),
                            child<CFreqSpinBox>(peqName("spbxOutEQFreq", k)),
                            child<CEQQSpinBox>(peqName("spbxOutEQQ", k)),
                            child<QComboBox>(peqName("cbxOutEQType", k)),
                            child<QPushButton>(peqName("btnOutEQBypass", k))};
    }
    for (int k = 1; k <= kGeqRows; ++k) {
        m_geqRows[k - 1] = {child<QWidget>(geqName("widget_geq", k)),
                            child<QPushButton>(geqName("btnset0dB_g", k)), child<QLabel>(geqName("str_g", k)),
                            child<QSlider>(geqName("slider_g", k)), child<QLabel>(geqName("label_g", k))};
    }
}

// Start-up lists, ranges and values; the first channel change replaces them.
void CWidgetOutChannel::setUpWidgets()
{
    // Every write below happens under this guard, including those that reach the by-name list
    // slots connected by setupUi.
    const EditGate::Writing writing(editGate());

    // The lists start with the microphone's option texts, the same items highPassOptions and
    // lowPassOptions give channel 0.
    spbxOutHPFFreq_mike->clear();
    for (const QString& text : g_micHpfTexts)
        spbxOutHPFFreq_mike->addItem(text + QStringLiteral("Hz"));
    spbxOutLPFFreq_mike->clear();
    for (const QString& text : g_micLpfTexts)
        spbxOutLPFFreq_mike->addItem(text + QStringLiteral("KHz"));

    spbxOutHPFFreq->setRange(kHpfLowest, kHpfHighest);
    sldrOutHPFFreq->setRange(kHpfLowest, kHpfHighest);
    spbxOutLPFFreq->setRange(kLpfLowest, kLpfHighest);
    sldrOutLPFFreq->setRange(kLpfLowest, kLpfHighest);
    sldrOutEQFreq->setRange(kBandFreqLowest, kBandFreqHighest);
    sldrOutEQFreq->setValue(EqRules::kFreq1kHz);
    sldrOutEQQ->setRange(0, kMaxQ);
    sldrOutEQQ->setValue(EqRules::kPeakQ);
    for (int band = 0; band < kPeqRows; ++band) {
        const PeqRow& row = m_peqRows[band];
        // Each row's Q range starts from the type of the matching band on channel 0.
        const int type = device().getBandType(0, band);
        row.freq->setRange(kBandFreqLowest, kBandFreqHighest);
        row.freq->setValue(EqRules::kFreq1kHz);
        row.gainSlider->setRange(0, EqRules::kMaxGain);
        row.q->setRange(lowestQ(type), kMaxQ);
        takeTypedValueOnFocusOut(row.freq);
    }
    spbxOutEQGain->setValue(0.0);
    sldrOutEQGain->setValue(EqRules::kUnityGain);
    // The single band editor's Q starts at the peak or the shelf default, according to the type of
    // channel 0's first band.
    spbxOutEQQ->setValue(device().getBandType(0, 0) == EqRules::Peak ? EqRules::kPeakQ : EqRules::kShelfQ);

    spbxOutHPFFreq->setValue(kHpfLowest);
    sldrOutHPFFreq->setValue(kHpfLowest);
    spbxOutHPFFreq_mike->setCurrentIndex(0);
    cbxHPFSlope->setCurrentIndex(kStartHpfSlope);
    spbxOutLPFFreq->setValue(kLpfHighest);
    sldrOutLPFFreq->setValue(kLpfHighest);
    cbxLPFSlope->setCurrentIndex(kStartLpfSlope);
    takeTypedValueOnFocusOut(spbxOutHPFFreq);
    takeTypedValueOnFocusOut(spbxOutLPFFreq);

    // Both panels share one place. Only the one of the mode is shown from the
    // start: a panel first shown is laid out and drawn at its full cost.
    const QRect panel(190, 2, 610, 368);
    peqwidget->setGeometry(panel);
    geqwidget->setGeometry(panel);
    // The model's channel is clamped to the six outputs before showPanels uses it as an index.
    showPanels(qBound(0, int(device().getCurrentChannel()), OUTPUT_CHANNEL_COUNT - 1));
    // Indexes 0 to 6 only; rows 7 to 9 are not touched here.
    for (int k = 0; k < kUnstyledSliders; ++k) {
        m_peqRows[k].gainSlider->setStyleSheet(QStringLiteral("image: none;"));
        m_geqRows[k].slider->setStyleSheet(QStringLiteral("image: none;"));
    }
}

void CWidgetOutChannel::connectEdits()
{
    // Each lambda carries its row's band index, so one handler serves all ten rows.
    for (int band = 0; band < kPeqRows; ++band) {
        const PeqRow& row = m_peqRows[band];
        connect(row.freq, &QSpinBox::valueChanged, this, [this, band](int v) { onFreqEdited(band, v); });
        connect(row.gainSlider, &QSlider::valueChanged, this,
                [this, band](int v) { onGainSliderEdited(band, v); });
        connect(row.gainBox, &QDoubleSpinBox::valueChanged, this,
                [this, band](double v) { onGainBoxEdited(band, v); });
        connect(row.zeroDb, &QPushButton::clicked, this, [this, band] { onZeroDbClicked(band); });
        connect(row.q, &QSpinBox::valueChanged, this, [this, band](int v) { onQEdited(band, v); });
        connect(row.type, &QComboBox::currentIndexChanged, this,
                [this, band](int v) { onTypeEdited(band, v); });
        connect(row.bypass, &QPushButton::clicked, this,
                [this, band](bool on) { onBandBypassClicked(band, on); });
    }
    for (int band = 0; band < kGeqRows; ++band) {
        const GeqRow& row = m_geqRows[band];
        connect(row.slider, &QSlider::valueChanged, this,
                [this, band](int v) { onGeqSliderEdited(band, v); });
        connect(row.zeroDb, &QPushButton::clicked, this, [this, band] { onGeqZeroDbClicked(band); });
    }
    // Slider and box of a crossover share one handler, which is told which widget sent the value
    // so the gate can judge that widget.
    connect(spbxOutHPFFreq, &QSpinBox::valueChanged, this,
            [this](int v) { onHighPassEdited(spbxOutHPFFreq, v); });
    connect(sldrOutHPFFreq, &QSlider::valueChanged, this,
            [this](int v) { onHighPassEdited(sldrOutHPFFreq, v); });
    connect(spbxOutLPFFreq, &QSpinBox::valueChanged, this,
            [this](int v) { onLowPassEdited(spbxOutLPFFreq, v); });
    connect(sldrOutLPFFreq, &QSlider::valueChanged, this,
            [this](int v) { onLowPassEdited(sldrOutLPFFreq, v); });
    connect(cbxHPFSlope, &QComboBox::currentIndexChanged, this, &CWidgetOutChannel::onHighPassSlopeEdited);
    connect(cbxLPFSlope, &QComboBox::currentIndexChanged, this, &CWidgetOutChannel::onLowPassSlopeEdited);
}

int CWidgetOutChannel::lowestQ(int type)
{
    // Example: LowShelf or HighShelf gives 12, so their Q boxes run 12..kMaxQ; Peak and any other
    // type gives 0.
    return type == EqRules::LowShelf || type == EqRules::HighShelf ? kShelfLowestQ : 0;
}

QString CWidgetOutChannel::gainText(const QWidget* widget, int gainIndex)
{
    // Example: gainIndex = kUnityGain + 25 gives "2.5" and kUnityGain - 7 gives "-0.7"; a locale
    // with a decimal comma writes "2,5".
    return widget->locale().toString((gainIndex - EqRules::kUnityGain) / 10.0, 'f', 1);
}

void CWidgetOutChannel::setLanguageTexts()
{
    const bool chinese = isChineseShown();
    label->setText(kFreqCaption.in(chinese));
    label_2->setText(kGainCaption.in(chinese));
    label_4->setText(kTypeCaption.in(chinese));
}

// ---- Band edits --------------------------------------------------------------------

void CWidgetOutChannel::makeBandCurrent(int band)
{
    // The model's current band is written only when it differs, so repeated edits of one band
    // leave it alone.
    if (device().getCurrentBand() != band)
        device().setCurrentBand(band);
}

void CWidgetOutChannel::onFreqEdited(int band, int index)
{
    // Only a change the edit gate accepts from this widget goes on; refresh and reset write under
    // EditGate::Writing.
    if (!editGate().acceptsChange(m_peqRows[band].freq))
        return;
    makeBandCurrent(band);
    // The value is queued under m_channel, which the last tick or refresh took from the model.
    m_edits.editFreq(m_channel, band, index);
}

void CWidgetOutChannel::onGainSliderEdited(int band, int gain)
{
    if (!editGate().acceptsChange(m_peqRows[band].gainSlider))
        return;
    makeBandCurrent(band);
    m_edits.editGain(m_channel, band, gain);
}

// Rounded, not cut: -0.7 dB is 143, though -0.7 x 10 lies just below -7.
void CWidgetOutChannel::onGainBoxEdited(int band, double db)
{
    if (!editGate().acceptsChange(m_peqRows[band].gainBox))
        return;
    makeBandCurrent(band);
    // Example: 2.5 dB gives lround(25.0) = 25, so the index is kUnityGain + 25, the same value the
    // gain slider holds for that setting.
    m_edits.editGain(m_channel, band, int(std::lround(db * 10.0)) + EqRules::kUnityGain);
}

void CWidgetOutChannel::onZeroDbClicked(int band)
{
    if (!editGate().acceptsClick())
        return;
    makeBandCurrent(band);
    m_edits.editGain(m_channel, band, EqRules::kUnityGain);
}

void CWidgetOutChannel::onQEdited(int band, int q)
{
    if (!editGate().acceptsChange(m_peqRows[band].q))
        return;
    makeBandCurrent(band);
    m_edits.editQ(m_channel, band, q);
}

// The model resets the band to the type's defaults and sends it.
void CWidgetOutChannel::onTypeEdited(int band, int type)
{
    const PeqRow& row = m_peqRows[band];
    // A negative index comes from a list being cleared, as replaceItems does to row 7's list on
    // each channel change; it is not a type.
    if (type < 0 || !editGate().acceptsChange(row.type))
        return;
    makeBandCurrent(band);
    // An unchanged type still makes the band current, but leaves the band itself as it is.
    if (device().getBandType(m_channel, band) == type)
        return;
    device().setBandType(m_channel, band, type);
    // The Q box's range follows at once, so a shelf cannot take a Q below 12 before the next
    // refresh.
    row.q->setRange(lowestQ(type), kMaxQ);
    // The broadcast makes every listening instance reload the channel, this one included.
    device().notifyRefresh(RC_EQ_CHANGED, m_channel, 0);
}

void CWidgetOutChannel::onBandBypassClicked(int band, bool checked)
{
    if (!editGate().acceptsClick())
        return;
    makeBandCurrent(band);
    // The bypass goes straight to the model as 1 or 0 from the button's checked state, then one
    // RC_EQ_CHANGED reloads the rows.
    device().setBandBypass(m_channel, band, checked ? 1 : 0);
    device().notifyRefresh(RC_EQ_CHANGED, m_channel, 0);
}

void CWidgetOutChannel::onGeqSliderEdited(int band, int gain)
{
    if (!editGate().acceptsChange(m_geqRows[band].slider))
        return;
    // Graphic edits move the model's current graphic band, not the parametric one.
    device().setCurrentGeqBand(band);
    m_edits.editGeqSlider(m_channel, band, gain);
}

void CWidgetOutChannel::onGeqZeroDbClicked(int band)
{
    if (!editGate().acceptsClick())
        return;
    device().setCurrentGeqBand(band);
    m_edits.editGeqGain(m_channel, band, EqRules::kUnityGain);
}

// ---- Crossover edits ---------------------------------------------------------------

// The frequency sliders and boxes take the operator's values, and also each
// value that a reload moves them to: a model value beyond a widget's range
// shows as the end of the range, and the heartbeat commits what is shown. A
// value the widget took unchanged from the model finds the model equal and
// is not sent.
void CWidgetOutChannel::onHighPassEdited(const QWidget* source, int value)
{
    // During a refresh the gate is not asked; the layout check alone decides whether the shown
    // value is taken.
    if (m_reloading) {
        if (isLaidOutForChannel())
            m_edits.takeShownHighPass(m_channel, value);
    } else if (editGate().acceptsChange(source)) {
        m_edits.editHighPass(m_channel, value);
    }
}

void CWidgetOutChannel::onLowPassEdited(const QWidget* source, int value)
{
    if (m_reloading) {
        if (isLaidOutForChannel())
            m_edits.takeShownLowPass(m_channel, value);
    } else if (editGate().acceptsChange(source)) {
        m_edits.editLowPass(m_channel, value);
    }
}

// Until a channel change has set the ranges and lists of the channel shown,
// the widgets hold those of another channel (or of the start-up), and what
// a reload leaves in them says nothing about the channel's values.
bool CWidgetOutChannel::isLaidOutForChannel() const
{
    return m_layoutChannel == m_channel;
}

// The option lists count only the operator's choices: a reload that points a
// list past its end leaves it without an item, and the slider beside it
// carries the cut-off value.
void CWidgetOutChannel::on_spbxOutHPFFreq_mike_currentIndexChanged(int index)
{
    // The list index is the crossover value itself, so it is queued as is; -1 from a cleared or
    // overrun list is ignored.
    if (index >= 0 && editGate().acceptsChange(spbxOutHPFFreq_mike))
        m_edits.editHighPass(m_channel, index);
}

void CWidgetOutChannel::on_spbxOutLPFFreq_mike_currentIndexChanged(int index)
{
    if (index >= 0 && editGate().acceptsChange(spbxOutLPFFreq_mike))
        m_edits.editLowPass(m_channel, index);
}

void CWidgetOutChannel::onHighPassSlopeEdited(int slope)
{
    if (slope < 0 || !editGate().acceptsChange(cbxHPFSlope))
        return;
    // Slopes skip OutEqEdits and go to the model at once, and only when they differ from its
    // value.
    if (device().getHPFSlope(m_channel) != slope)
        device().setHPFSlope(m_channel, slope);
}

void CWidgetOutChannel::onLowPassSlopeEdited(int slope)
{
    if (slope < 0 || !editGate().acceptsChange(cbxLPFSlope))
        return;
    if (device().getLPFSlope(m_channel) != slope)
        device().setLPFSlope(m_channel, slope);
}

// ---- Mode, bypass and reset ----------------------------------------------------------

void CWidgetOutChannel::setEqMode(int geq)
{
    if (!editGate().acceptsClick())
        return;
    // Mode and whole-EQ bypass use the model's current channel directly, not m_channel from the
    // last tick.
    const int channel = device().getCurrentChannel();
    // setEqSwitch gets 1 here for the mode and 0 in the bypass handler; the model's GEQ mode is
    // stored as well before the broadcast.
    device().setEqSwitch(1, uchar(channel), uchar(geq));
    device().setGeqMode(channel, geq);
    device().notifyRefresh(RC_EQ_CHANGED, channel, 0);
}

void CWidgetOutChannel::on_radioButton_peq_clicked()
{
    setEqMode(0);
}

void CWidgetOutChannel::on_radioButton_geq_clicked()
{
    setEqMode(1);
}

void CWidgetOutChannel::on_btnBypass_clicked(bool checked)
{
    if (!editGate().acceptsClick())
        return;
    const int channel = device().getCurrentChannel();
    device().setEqSwitch(0, uchar(channel), checked ? 1 : 0);
    device().notifyRefresh(RC_EQ_CHANGED, channel, 0);
}

void CWidgetOutChannel::on_btnOutEQReset_clicked()
{
    // The language is read once and serves both the question and the progress window.
    const bool chinese = device().isChinese();
    if (!userPrompts().question(this, kResetTitle.in(chinese), kResetQuestion.in(chinese), chinese)) {
        // Declining leaves the model idle as well.
        device().setBusy(BusyLevel::kIdle);
        return;
    }
    // The busy guard lasts to the end of this handler, across the settle wait, the band resets and
    // the progress window.
    const BusyGuard busy(device());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int step = 0; step < kResetSettleSteps; ++step)
        waitMs(kResetSettleMs);

    // Clamped the same way OutEqReset clamps, so the discarded edits and the reset bands belong to
    // one channel.
    const int channel = OutEqReset::resetChannel(device().getCurrentChannel());
    // Pending band edits of this channel are dropped first, so the next commit cannot write older
    // values over the defaults.
    m_edits.discardBands(channel);
    // Only the bands of the channel's current mode are reset; the other mode's values stay as they
    // are.
    if (device().getGeqMode(channel) == 0) {
        OutEqReset::resetPeqBands(device(), channel);
    } else {
        OutEqReset::resetGeqBands(device(), channel);
        // The graphic reset announces nothing, so the page sets its own sliders and sends one
        // RC_EQ_CHANGED; resetPeqBands broadcasts per band itself.
        resetGeqSliders();
        device().notifyRefresh(RC_EQ_CHANGED, channel, 0);
    }

    // Paces the operator while the processor takes the bands.
    if (device().getOnline() > 0) {
        ProgressWindow progress(this, kProgressTitle.in(chinese), kProgressLabel.in(chinese));
        for (int value = 0; value <= ProgressWindow::kEnd; ++value) {
            progress.setValue(value);
            waitMs(kProgressStepMs);
        }
        progress.close();
    }
    // Reached only on the accepted path, which is also the only path that set the cursor.
    QApplication::restoreOverrideCursor();
}

void CWidgetOutChannel::resetGeqSliders()
{
    // Under the guard these slider moves are not edits; the labels show 0.0 until the next reload
    // writes them with the dB unit.
    const EditGate::Writing writing(editGate());
    for (const GeqRow& row : m_geqRows) {
        row.slider->setValue(EqRules::kUnityGain);
        row.gainLabel->setText(QStringLiteral("0.0"));
    }
}

// ---- Heartbeat ---------------------------------------------------------------------

void CWidgetOutChannel::tick()
{
    const int geqBand = device().getCurrentGeqBand();
    // m_channel follows the model on every tick; a channel beyond the last stops the tick before
    // kChannelLocks is indexed with it.
    m_channel = device().getCurrentChannel();
    if (m_channel > kLastChannel)
        return;
    updateLockCover();
    if (geqBand > kLastValidGeqBand)
        return;
    // The LPF caption follows the slider on every tick as well as on refresh.
    label_6->setVisible(sldrOutLPFFreq->isVisible());

    if (++m_tickCount > kTickCountWrap)
        m_tickCount = 0;
    // Pending edits are committed on every tick; the flag passed with them is true only when the
    // count is a multiple of 3.
    m_edits.commit(device(), m_tickCount % kGainSendPeriod == 0);
    // The panel of the channel's mode is shown again every tick, so a mode change made elsewhere
    // appears within one tick.
    showPanels(m_channel);
}

void CWidgetOutChannel::updateLockCover()
{
    const ChannelLock& lock = kChannelLocks[m_channel];
    const bool locked = (lockFlags() & lock.flag) != 0;
    // m_coverChannel starts at -1, so the first tick always places the cover; later ticks move it
    // only on a channel change.
    if (m_channel != m_coverChannel) {
        m_coverChannel = m_channel;
        THR_param->setGeometry(kCoverX, kCoverY, lock.coverWidth, kCoverHeight);
    }
    // Only a change of the lock state is passed on to the cover.
    if (locked != m_lockCover->isShown())
        m_lockCover->setShown(locked);
}

void CWidgetOutChannel::showPanels(int channel)
{
    // Mode 0 is PEQ and any other value shows the graphic panel; label_3 and label_4 are shown
    // only with the parametric panel.
    const bool peq = device().getGeqMode(channel) == 0;
    peqwidget->setVisible(peq);
    label_3->setVisible(peq);
    label_4->setVisible(peq);
    geqwidget->setVisible(!peq);
}
