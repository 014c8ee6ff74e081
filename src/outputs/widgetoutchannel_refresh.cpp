// How the output page follows the model: refresh broadcasts.

#include "outputs/widgetoutchannel.h"

#include "common/bilingualtext.h"
#include "device/eqrules.h"
#include "device/programimage.h"
#include "outputs/outeqprogram.h"
#include "outputs/outputchannels.h"

#include <QScopedValueRollback>

namespace {

using namespace OutputChannel;

constexpr int kLastChannel = OUTPUT_CHANNEL_COUNT - 1;
// Index 6 is the only row whose type list is rebuilt per channel and whose gain controls hide for
// the high cut.
constexpr int kHighCutRow = 6; // row 7 offers the high cut, on the music channel
// Rows 0 to 2 are never hidden by the band count; rows from 3 on show only below the channel's
// number of bands.
constexpr int kAlwaysShownRows = 3;

// Only the first seven band frequency boxes get the channel's range; rows 7 to 9 keep the start-up
// range.
constexpr int kRangedFreqRows = 7;
constexpr int kMaxQ = EqRules::kMaxQ;
// Fixed slope indexes set on the list channels, where the slope boxes are hidden.
constexpr int kListHpfSlope = 1;
constexpr int kListLpfSlope = 0;

// The current band's gain slider gets this handle and every other row the plain one.
const QString kHighlightStyle
    = QStringLiteral("::handle:vertical{background-image:url(:/r7/R7/gain_handle03.png);}");
const QString kPlainStyle
    = QStringLiteral("::handle:vertical{background-image:url(:/r7/R7/gain_handle.png);}");

// The "off" item of the option lists; the Chinese twins differ by channel.
constexpr BilingualText kOffFlat{"Off", "Flat"};
constexpr BilingualText kOffChinese{"Off", "关闭"};

// Crossover widgets shown per channel.
struct CrossoverLayout
{
    bool hpfSlider, hpfList, hpfBox, hpfSlope, lpfSlider, lpfList, lpfBox, lpfSlope;
};
// Mic, centre and effect show slider and list for both filters, music only the high-pass pair, the
// subwoofer slider, box and slope for both, and the main output none.
constexpr CrossoverLayout kCrossoverLayouts[OUTPUT_CHANNEL_COUNT] = {
    {true, true, false, false, true, true, false, false},
    {true, true, false, false, false, false, false, false},
    {true, false, true, true, true, false, true, true},
    {true, true, false, false, true, true, false, false},
    {true, true, false, false, true, true, false, false},
    {false, false, false, false, false, false, false, false},
};

// Takes texts[first..last] inclusive and stops at the end of the list. Example: first 1 and last 3
// of a two-item list give one item.
QStringList withUnit(const QStringList& texts, int first, int last, const QString& unit)
{
    QStringList out;
    for (int i = first; i <= last && i < texts.size(); ++i)
        out.append(texts.at(i) + unit);
    return out;
}

// The option lists of channels 0, 1, 3 and 4: index = the value the model
// and the program keep.
QStringList highPassOptions(int channel, bool chinese)
{
    const QString hz = QStringLiteral("Hz");
    switch (channel) {
    case Mic:
        // The microphone list has no off item: index 0 is the first frequency.
        return withUnit(g_micHpfTexts, 0, MIC_HPF_COUNT - 1, hz);
    case Music:
        // The off item stands in for the table's entry 0, so item i is the table's entry i and the
        // index equals the model value; centre and effect do the same without a unit.
        return QStringList{kOffFlat.in(chinese)} + withUnit(g_musicHpfTexts, 1, MUSIC_HPF_COUNT - 1, hz);
    case Centre:
        return QStringList{kOffFlat.in(chinese)}
        + withUnit(g_centerHpfTexts, 1, CENTER_HPF_COUNT - 1, QString());
    case Effect:
        return QStringList{kOffChinese.in(chinese)}
        + withUnit(g_effectHpfTexts, 1, EFFECT_HPF_COUNT - 1, QString());
    // The subwoofer and the main output use no list and get an empty one.
    default:
        return {};
    }
}

QStringList lowPassOptions(int channel, bool chinese)
{
    const QString khz = QStringLiteral("KHz");
    switch (channel) {
    case Mic:
        return withUnit(g_micLpfTexts, 0, MIC_LPF_COUNT - 1, khz);
    case Music:
        // Here the off item replaces the table's last entry: items 0 to COUNT - 2 are frequencies
        // and COUNT - 1 is off, again keeping index = value.
        return withUnit(g_musicLpfTexts, 0, MUSIC_LPF_COUNT - 2, khz) + QStringList{kOffFlat.in(chinese)};
    case Centre:
        return withUnit(g_centerLpfTexts, 0, CENTER_LPF_COUNT - 2, QString())
            + QStringList{kOffFlat.in(chinese)};
    case Effect:
        return withUnit(g_effectLpfTexts, 0, EFFECT_LPF_COUNT - 2, QString())
            + QStringList{kOffChinese.in(chinese)};
    default:
        return {};
    }
}

void replaceItems(QComboBox* combo, const QStringList& items)
{
    // Clearing leaves the current index at -1 and signals it; the list handlers and onTypeEdited
    // ignore negative indexes.
    combo->clear();
    combo->addItems(items);
}

// Leaves a box alone when it shows the value already, so that a reload does
// not throw away what the operator is typing into it.
template <class Box, class Value> void showValue(Box* box, Value value)
{
    if (box->value() != value)
        box->setValue(value);
}

} // namespace

void CWidgetOutChannel::onRefresh(int code, int, int)
{
    followModel([this, code] {
        switch (code) {
        // A channel change rebuilds ranges and lists before reloadChannel, so the channel's values
        // are not clamped to the previous channel's ranges.
        case RC_CHANNEL_CHANGED:
            rebuildForChannel();
            showFilterCaptions();
            showBandRowCount();
            reloadChannel();
            break;
        // An equaliser change keeps ranges and lists and only reloads the values.
        case RC_EQ_CHANGED:
            showFilterCaptions();
            reloadChannel();
            break;
        // Any other broadcast only refreshes the filter captions.
        default:
            showFilterCaptions();
            break;
        }
    });
}

// The model's stores broadcast while the program goes in, and this page
// follows those broadcasts too, within this refresh.
void CWidgetOutChannel::onProgramLoaded(const ProgramImage& program)
{
    followModel([this, &program] {
        showFilterCaptions();
        // Broadcasts raised here re-enter onRefresh; the rollback there restores m_reloading to
        // true on return, so the page is still reloading while applyProgramEq goes on.
        applyProgramEq(program, device());
    });
}

// Every refresh writes the widgets from the model: the writes are no edits,
// and the crossover widgets take what they are moved to.
void CWidgetOutChannel::followModel(const std::function<void()>& steps)
{
    const EditGate::Writing writing(editGate());
    // The rollback restores the earlier value, so a nested call from a broadcast during a program
    // load leaves m_reloading true.
    const QScopedValueRollback<bool> reloading(m_reloading, true);
    // Taken before the steps, because reloadChannel and the crossover handlers index by m_channel.
    m_channel = device().getCurrentChannel();
    highlightCurrentBand();
    steps();
    // After each refresh the page is enabled unless the model holds edits off.
    setEnabled(!editsHeldOff(device()));
}

// Restyles only when channel, band or mode changed: style sheets are costly.
void CWidgetOutChannel::highlightCurrentBand()
{
    const quint8 channel = device().getCurrentChannel();
    const quint8 mode = device().getGeqMode(channel);
    const quint8 band = device().getCurrentBand();
    const quint8 geqBand = device().getCurrentGeqBand();
    // The last-seen values are always updated, so one change restyles once and later refreshes
    // skip the loop.
    const bool changed
        = channel != m_lastChannel || band != m_lastBand || geqBand != m_lastGeqBand || mode != m_lastGeqMode;
    m_lastChannel = channel;
    m_lastBand = band;
    m_lastGeqBand = geqBand;
    m_lastGeqMode = mode;
    if (!changed)
        return;
    for (int row = 0; row < kPeqRows; ++row) {
        // In PEQ mode the parametric gain sliders are styled against the current band, otherwise
        // the graphic ones against the current graphic band; both panels have ten rows.
        QSlider* slider = mode == 0 ? m_peqRows[row].gainSlider : m_geqRows[row].slider;
        const int current = mode == 0 ? band : geqBand;
        const QString& style = row == current ? kHighlightStyle : kPlainStyle;
        // Each new style sheet polishes the slider again.
        if (slider->styleSheet() != style)
            slider->setStyleSheet(style);
    }
}

void CWidgetOutChannel::rebuildForChannel()
{
    const int channel = device().getCurrentChannel();
    // Set first, so values clamped by the new ranges below already count as shown for this channel
    // in the crossover handlers.
    m_layoutChannel = channel;

    QStringList types{QStringLiteral("PEQ"), tr("Low-shelf"), tr("High-shelf")};
    // Row 7's type list gets a fourth item only on the music channel.
    if (channel == Music)
        types.append(tr("High-cut"));
    replaceItems(m_peqRows[kHighCutRow].type, types);

    const bool sub = channel == Sub;
    spbxOutHPFFreq->setRange(kHpfLowest, sub ? kSubHpfHighest : kHpfHighest);
    sldrOutHPFFreq->setRange(kHpfLowest, sub ? kSubHpfHighest : kHpfHighest);
    spbxOutLPFFreq->setRange(kLpfLowest, sub ? kSubLpfHighest : kLpfHighest);
    sldrOutLPFFreq->setRange(kLpfLowest, sub ? kSubLpfHighest : kLpfHighest);
    // On the subwoofer the band frequencies stop at its low-pass maximum.
    const int bandFreqHighest = sub ? kSubLpfHighest : kBandFreqHighest;
    for (int row = 0; row < kRangedFreqRows; ++row)
        m_peqRows[row].freq->setRange(kBandFreqLowest, bandFreqHighest);
    sldrOutEQFreq->setRange(kBandFreqLowest, bandFreqHighest);
    spbxOutEQGain->setRange(-15.0, 12.0);
    sldrOutEQGain->setRange(0, EqRules::kMaxGain);
    spbxOutEQQ->setRange(0, kMaxQ);
    sldrOutEQQ->setRange(0, kMaxQ);

    const CrossoverLayout& shown = kCrossoverLayouts[qBound(0, channel, kLastChannel)];
    sldrOutHPFFreq->setVisible(shown.hpfSlider);
    spbxOutHPFFreq_mike->setVisible(shown.hpfList);
    spbxOutHPFFreq->setVisible(shown.hpfBox);
    cbxHPFSlope->setVisible(shown.hpfSlope);
    sldrOutLPFFreq->setVisible(shown.lpfSlider);
    spbxOutLPFFreq_mike->setVisible(shown.lpfList);
    spbxOutLPFFreq->setVisible(shown.lpfBox);
    cbxLPFSlope->setVisible(shown.lpfSlope);

    // On list channels the sliders are re-ranged to list indexes, so they move over option indexes
    // rather than frequency indexes; the subwoofer keeps frequency ranges.
    if (channel == Mic || channel == Music || channel == Centre || channel == Effect) {
        const bool chinese = device().isChinese();
        replaceItems(spbxOutHPFFreq_mike, highPassOptions(channel, chinese));
        replaceItems(spbxOutLPFFreq_mike, lowPassOptions(channel, chinese));
        sldrOutHPFFreq->setRange(0, spbxOutHPFFreq_mike->count() - 1);
        sldrOutLPFFreq->setRange(0, spbxOutLPFFreq_mike->count() - 1);
        cbxHPFSlope->setCurrentIndex(kListHpfSlope);
        cbxLPFSlope->setCurrentIndex(kListLpfSlope);
    }
}

void CWidgetOutChannel::showFilterCaptions()
{
    // The captions follow the sliders' visibility, which rebuildForChannel set from the layout
    // table.
    label_5->setVisible(sldrOutHPFFreq->isVisible());
    label_6->setVisible(sldrOutLPFFreq->isVisible());
}

void CWidgetOutChannel::showBandRowCount()
{
    const int bands = g_bandsPerChannel[qBound(0, int(device().getCurrentChannel()), kLastChannel)];
    // Example: a channel with 5 bands shows rows 3 and 4 and hides rows 5 to 9.
    for (int row = kAlwaysShownRows; row < kPeqRows; ++row)
        m_peqRows[row].row->setVisible(row < bands);
}

void CWidgetOutChannel::reloadChannel()
{
    // Bounded because it indexes the band counts and the graphic tables below.
    const int channel = qBound(0, m_channel, kLastChannel);
    const int bands = g_bandsPerChannel[channel];
    showPanels(channel);

    const QStringList& bandTexts = geqTexts(channel);
    for (int row = 0; row < kGeqRows; ++row) {
        const GeqRow& geq = m_geqRows[row];
        // Hidden graphic rows keep their old slider value, but their labels are still rewritten
        // from it.
        geq.row->setVisible(row < bands);
        if (row < bands)
            geq.slider->setValue(device().getGeqGain(channel, row));
        // The label is built from the slider, so a model gain beyond the slider's range shows as
        // the clamped value.
        geq.gainLabel->setText(gainText(this, geq.slider->value()) + QStringLiteral("dB"));
        // value() gives an empty text for a row past the end of the band texts, leaving just "Hz".
        geq.bandLabel->setText(bandTexts.value(row) + QStringLiteral("Hz"));
    }

    showCrossovers(channel);
    label_7->setVisible(cbxHPFSlope->isVisible());
    label_8->setVisible(cbxLPFSlope->isVisible());
    refreshBandRows();
}

void CWidgetOutChannel::showCrossovers(int channel)
{
    const int highPass = device().getHPFFreq(channel);
    const int lowPass = device().getLPFFreq(channel);
    switch (channel) {
    case Sub:
        // The subwoofer shows frequency indexes in slider and box, keeps the box when it already
        // matches, and takes both slopes from the model.
        sldrOutHPFFreq->setValue(highPass);
        showValue(spbxOutHPFFreq, highPass);
        cbxHPFSlope->setCurrentIndex(device().getHPFSlope(channel));
        sldrOutLPFFreq->setValue(lowPass);
        showValue(spbxOutLPFFreq, lowPass);
        cbxLPFSlope->setCurrentIndex(device().getLPFSlope(channel));
        break;
    case Main:
        // The main output's crossover widgets are all hidden; only the LPF slider is still moved.
        sldrOutLPFFreq->setValue(lowPass);
        break;
    default:
        sldrOutHPFFreq->setValue(highPass);
        // List channels give slider and list the same index, since the list index is the model
        // value.
        spbxOutHPFFreq_mike->setCurrentIndex(highPass);
        sldrOutLPFFreq->setValue(lowPass);
        spbxOutLPFFreq_mike->setCurrentIndex(lowPass);
        break;
    }
}

void CWidgetOutChannel::refreshBandRows()
{
    const int channel = device().getCurrentChannel();
    btnBypass->setChecked(device().getEqBypass(channel) != 0);
    const bool peq = device().getGeqMode(channel) == 0;
    radioButton_peq->setChecked(peq);
    radioButton_geq->setChecked(!peq);

    const int bands = g_bandsPerChannel[qBound(0, channel, kLastChannel)];
    for (int band = 0; band < kPeqRows; ++band) {
        // Rows hidden by the band count are skipped; rows 0 to 2 are always filled.
        if (band >= kAlwaysShownRows && band >= bands)
            continue;
        const PeqRow& row = m_peqRows[band];
        const int type = device().getBandType(channel, band);
        showValue(row.freq, device().getBandFreq(channel, band));
        const int gain = device().getBandGain(channel, band);
        // Example: a gain of kUnityGain - 35 shows -3.5 in the box, while the slider takes the
        // index itself.
        showValue(row.gainBox, (gain - EqRules::kUnityGain) / 10.0);
        row.gainSlider->setValue(gain);
        // The Q range follows the band's type, also after a channel change.
        row.q->setRange(lowestQ(type), kMaxQ);
        // The range is set before the value, so a band that changed from shelf to peak shows a Q
        // of 5 rather than the shelf minimum of 12 it would be clamped to.
        showValue(row.q, int(device().getBandQ(channel, band)));
        // The Q box is shown only for types up to HighShelf; any higher type hides it.
        row.q->setVisible(type <= EqRules::HighShelf);
        row.type->setCurrentIndex(type);
        row.bypass->setChecked(device().getBandBypass(channel, band) > 0);
        if (band == kHighCutRow) {
            // Row 7 hides its gain slider, box and 0 dB button when set to high cut, and shows
            // them for any other type.
            const bool gainShown = type != EqRules::HighCut;
            row.gainBox->setVisible(gainShown);
            row.gainSlider->setVisible(gainShown);
            row.zeroDb->setVisible(gainShown);
        }
    }
}
