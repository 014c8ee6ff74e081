/*
 * Collects the output page's equaliser and crossover edits per channel and band, each with a value
 * and a pending counter, and commits them to the model on each heartbeat. The edit methods only
 * store values and raise counters; commit walks every channel with anything pending, writes values
 * the model does not yet hold, reads back what it kept and lowers the counters. Gains lower their
 * counters only on gain ticks, all other values on every heartbeat. A channel whose commit changed
 * the model is announced once per heartbeat.
 */
#include "outputs/outeqedits.h"

#include "device/idevice.h"
#include "outputs/outputchannels.h"

#include <algorithm>

namespace {

// Capped edits stop here: three quick gain edits leave pending at 2.
constexpr int kRaiseCap = 2;
// Uncapped slider counters are lowered to this at commit: seven slider changes leave pending at 3.
constexpr int kGeqPendingCap = 3;
// Graphic bands whose slider counts every change (bands 4 and 10).
constexpr int kUncappedGeqBands[] = {3, 9};

void raise(int& pending)
{
    if (pending < kRaiseCap)
        ++pending;
}

} // namespace

// The crossover edits pass band 0 so that only the channel is checked.
bool OutEqEdits::isValid(int channel, int band)
{
    return channel >= 0 && channel < kChannels && band >= 0 && band < kBands;
}

void OutEqEdits::editBand(BandValues ChannelEdits::*family, int channel, int band, int value, bool capped)
{
    if (!isValid(channel, band))
        return;
    // The pointer to member picks the value family; &ChannelEdits::gain with band 2 gives that
    // channel's third gain entry.
    Value& entry = (m_channels[channel].*family)[band];
    entry.value = value;
    if (capped)
        raise(entry.pending);
    else
        ++entry.pending;
}

void OutEqEdits::editCrossover(Value ChannelEdits::*filter, int channel, int value, bool extraPass)
{
    if (!isValid(channel, 0))
        return;
    Value& entry = m_channels[channel].*filter;
    entry.value = value;
    // The single pass uses max so that it never lowers a counter that operator edits have already
    // raised.
    if (extraPass)
        ++entry.pending;
    else
        entry.pending = std::max(entry.pending, 1);
}

void OutEqEdits::editFreq(int channel, int band, int index)
{
    editBand(&ChannelEdits::freq, channel, band, index, true);
}

void OutEqEdits::editGain(int channel, int band, int gain)
{
    editBand(&ChannelEdits::gain, channel, band, gain, true);
}

void OutEqEdits::editQ(int channel, int band, int q)
{
    editBand(&ChannelEdits::q, channel, band, q, true);
}

void OutEqEdits::editGeqGain(int channel, int band, int gain)
{
    editBand(&ChannelEdits::geqGain, channel, band, gain, true);
}

void OutEqEdits::editGeqSlider(int channel, int band, int gain)
{
    // Band indexes 3 and 9 are graphic bands 4 and 10.
    const bool uncapped = std::find(std::begin(kUncappedGeqBands), std::end(kUncappedGeqBands), band)
        != std::end(kUncappedGeqBands);
    editBand(&ChannelEdits::geqGain, channel, band, gain, !uncapped);
}

void OutEqEdits::editHighPass(int channel, int value)
{
    editCrossover(&ChannelEdits::highPass, channel, value, true);
}

void OutEqEdits::editLowPass(int channel, int value)
{
    editCrossover(&ChannelEdits::lowPass, channel, value, true);
}

void OutEqEdits::takeShownHighPass(int channel, int value)
{
    editCrossover(&ChannelEdits::highPass, channel, value, false);
}

void OutEqEdits::takeShownLowPass(int channel, int value)
{
    editCrossover(&ChannelEdits::lowPass, channel, value, false);
}

void OutEqEdits::discardBands(int channel)
{
    if (!isValid(channel, 0))
        return;
    // Only the counters are cleared; stored values stay, and crossover edits are kept.
    ChannelEdits& edits = m_channels[channel];
    for (int band = 0; band < kBands; ++band) {
        edits.freq[band].pending = 0;
        edits.gain[band].pending = 0;
        edits.q[band].pending = 0;
        edits.geqGain[band].pending = 0;
    }
}

bool OutEqEdits::isPending(int channel) const
{
    if (!isValid(channel, 0))
        return false;
    const ChannelEdits& edits = m_channels[channel];
    for (int band = 0; band < kBands; ++band) {
        if (edits.freq[band].pending > 0 || edits.gain[band].pending > 0 || edits.q[band].pending > 0
            || edits.geqGain[band].pending > 0)
            return true;
    }
    return edits.highPass.pending > 0 || edits.lowPass.pending > 0;
}

void OutEqEdits::commit(IDEVICE& model, bool gainTick)
{
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!isPending(channel))
            continue;
        // The counters fall even when nothing changed, so a channel stops being pending once its
        // passes are used up.
        if (commitChannel(model, channel, m_channels[channel], gainTick))
            model.notifyRefresh(RC_EQ_CHANGED, channel, 0);
    }
}

// Each value is read back after the store: the model clamps by band type and range.
bool OutEqEdits::commitChannel(IDEVICE& model, int channel, ChannelEdits& edits, bool gainTick)
{
    bool changed = false;
    for (int band = 0; band < kBands; ++band) {
        Value& freq = edits.freq[band];
        if (freq.pending > 0) {
            // A frequency equal to the model's is skipped, but its pass still counts, so an edit
            // with pending 2 lasts two heartbeats.
            if (model.getBandFreq(channel, band) != freq.value) {
                model.setBandFreq(channel, band, freq.value);
                freq.value = model.getBandFreq(channel, band);
                changed = true;
            }
            --freq.pending;
        }
    }
    for (int band = 0; band < kBands; ++band) {
        Value& gain = edits.gain[band];
        // The model's copy is updated on any heartbeat where it differs; the counter falls only on
        // a gain tick, so an edit with pending 2 is sent on two gain ticks.
        if (gain.pending > 0 && model.getBandGain(channel, band) != gain.value) {
            model.storeBandGain(channel, band, gain.value, 0);
            gain.value = model.getBandGain(channel, band);
            changed = true;
        }
        if (gainTick && gain.pending > 0) {
            model.setBandGain(channel, band, gain.value, 0);
            --gain.pending;
        }
    }
    for (int band = 0; band < kBands; ++band) {
        Value& gain = edits.geqGain[band];
        if (gain.pending <= 0)
            continue;
        // A slider that counted seven changes is lowered to 3, so it is sent on at most three gain
        // ticks.
        gain.pending = std::min(gain.pending, kGeqPendingCap);
        if (model.getGeqGain(channel, band) != gain.value) {
            model.storeGeqGain(channel, band, gain.value);
            gain.value = model.getGeqGain(channel, band);
            changed = true;
        }
        if (gainTick) {
            model.setGeqGain(channel, band, gain.value);
            --gain.pending;
        }
    }
    for (int band = 0; band < kBands; ++band) {
        Value& q = edits.q[band];
        if (q.pending > 0) {
            if (model.getBandQ(channel, band) != q.value) {
                model.setBandQ(channel, band, q.value);
                q.value = model.getBandQ(channel, band);
                changed = true;
            }
            --q.pending;
        }
    }
    // commitCrossovers stands first so that it runs even when a band already changed the model.
    return commitCrossovers(model, channel, edits) || changed;
}

// The subwoofer's high-pass stays below its low-pass.
bool OutEqEdits::commitCrossovers(IDEVICE& model, int channel, ChannelEdits& edits)
{
    bool changed = false;
    Value& highPass = edits.highPass;
    if (highPass.pending > 0) {
        if (model.getHPFFreq(channel) != highPass.value) {
            // Read for every channel but only applied to the subwoofer: with its low-pass at 20, a
            // high-pass of 25 becomes 19.
            const int lowPass = model.getLPFFreq(OutputChannel::Sub);
            if (channel == OutputChannel::Sub && highPass.value >= lowPass - 1)
                highPass.value = lowPass - 1;
            model.setHPFFreq(channel, highPass.value);
            highPass.value = model.getHPFFreq(channel);
            changed = true;
        }
        --highPass.pending;
    }
    Value& lowPass = edits.lowPass;
    if (lowPass.pending > 0) {
        if (model.getLPFFreq(channel) != lowPass.value) {
            const int hp = model.getHPFFreq(OutputChannel::Sub);
            // With the subwoofer's high-pass at 10, a low-pass of 8 becomes 11.
            if (channel == OutputChannel::Sub && lowPass.value <= hp)
                lowPass.value = hp + 1;
            model.setLPFFreq(channel, lowPass.value);
            lowPass.value = model.getLPFFreq(channel);
            changed = true;
        }
        --lowPass.pending;
    }
    return changed;
}
