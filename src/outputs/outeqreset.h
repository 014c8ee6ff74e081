#pragma once

class IDEVICE;

// Returns an output channel's equaliser to its defaults in the model, which
// tells the processor while online. Each band send waits until the link's
// packet queue has room, so that none of them is refused while the model
// already shows the reset.
namespace OutEqReset {

// Every parametric band: its default frequency (the last table point not
// above the default), 0 dB, the default Q, peak, not bypassed; one
// RC_EQ_CHANGED per band.
void resetPeqBands(IDEVICE& model, int channel);

// The graphic gains of as many bands as the channel has parametric bands,
// to 0 dB. Announces nothing itself.
void resetGeqBands(IDEVICE& model, int channel);

// The output channel a reset works on: a number above the last channel
// counts as the last one.
int resetChannel(int channel);

} // namespace OutEqReset
