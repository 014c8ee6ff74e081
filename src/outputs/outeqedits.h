#pragma once

#include "controls/valuetables.h"

class IDEVICE;

// Equaliser and crossover edits of the output page that wait for the
// heartbeat. Each edit belongs to the output channel and band it was made on
// and is committed there, whatever channel or band is current when the
// heartbeat comes.
//
// Pacing: frequency, Q and crossover values go to the model (which tells the
// processor) on the next heartbeat, once, and only when the model holds
// another value. Gains go to the model on every heartbeat and to the
// processor on every third one. An edit raises its counter to at most 2, so
// a value is committed at most twice after the operator stops; the sliders of
// graphic bands 4 and 10 count every change, lowered to 3 by the heartbeat.
//
// Every commit that changed the model is announced with RC_EQ_CHANGED
// (a = the channel), once per channel and heartbeat.
class OutEqEdits
{
public:
    static constexpr int kChannels = OUTPUT_CHANNEL_COUNT;
    static constexpr int kBands = EQ_TABLE_BANDS;

    void editFreq(int channel, int band, int index);
    void editGain(int channel, int band, int gain);
    void editQ(int channel, int band, int q);
    void editGeqGain(int channel, int band, int gain);
    // A graphic band's slider; see the pacing above.
    void editGeqSlider(int channel, int band, int gain);
    void editHighPass(int channel, int value);
    void editLowPass(int channel, int value);
    // A crossover value that a reload left in the page: a model value that
    // the widget's range cut off. Committed on the next heartbeat when the
    // model holds another, with no second pass, so that a later value from
    // elsewhere (a loaded program) is not overwritten by a stale one.
    void takeShownHighPass(int channel, int value);
    void takeShownLowPass(int channel, int value);

    // Drops the band edits of a channel whose equaliser was reset.
    void discardBands(int channel);

    // One heartbeat; gainTick: gains also go to the processor.
    void commit(IDEVICE& model, bool gainTick);

    bool isPending(int channel) const;

private:
    struct Value
    {
        int pending = 0;
        int value = 0;
    };

    struct ChannelEdits
    {
        Value freq[kBands];
        Value gain[kBands];
        Value q[kBands];
        Value geqGain[kBands];
        Value highPass;
        Value lowPass;
    };

    using BandValues = Value[kBands];

    static bool isValid(int channel, int band);
    // Stores an edit of a band value; capped: its counter stops at 2.
    void editBand(BandValues ChannelEdits::*family, int channel, int band, int value, bool capped);
    // extraPass: the counter counts every change; otherwise one pass.
    void editCrossover(Value ChannelEdits::*filter, int channel, int value, bool extraPass);
    // Returns whether the model changed.
    static bool commitChannel(IDEVICE& model, int channel, ChannelEdits& edits, bool gainTick);
    static bool commitCrossovers(IDEVICE& model, int channel, ChannelEdits& edits);

    ChannelEdits m_channels[kChannels];
};
