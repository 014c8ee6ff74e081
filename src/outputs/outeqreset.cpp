#include "outputs/outeqreset.h"

#include "common/waitms.h"
#include "controls/valuetables.h"
#include "device/eqrules.h"
#include "device/idevice.h"
#include "device/iprotocol.h"

namespace {

// Leaves room in the queue for what the heartbeat sends meanwhile.
constexpr int kQueueFillLimit = PACKET_QUEUE_LIMIT / 2;
constexpr int kQueuePollMs = 10;
// Longer than a few exchanges with their retries; a dead line must not hold
// the reset for ever.
constexpr int kQueueWaitMs = 5000;

void waitForQueueRoom(IDEVICE& model)
{
    if (model.getOnline() == 0)
        return;
    waitUntil(
        kQueueWaitMs, [&model] { return model.queueRoom() > PACKET_QUEUE_LIMIT - kQueueFillLimit; },
        kQueuePollMs);
}

} // namespace

namespace OutEqReset {

int resetChannel(int channel)
{
    return qBound(0, channel, OUTPUT_CHANNEL_COUNT - 1);
}

void resetPeqBands(IDEVICE& model, int channel)
{
    channel = resetChannel(channel);
    for (int band = 0; band < g_bandsPerChannel[channel]; ++band) {
        BandRecord record;
        record.freq = quint16(EqRules::freqIndexAtOrBelow(g_defaultBandFreqHz[channel][band]));
        record.gain = EqRules::kUnityGain;
        record.q = g_defaultBandQ[channel];
        record.type = EqRules::Peak;
        waitForQueueRoom(model);
        model.setBandRecord(uchar(channel), uchar(band), record);
        model.notifyRefresh(RC_EQ_CHANGED, channel, 0);
    }
}

void resetGeqBands(IDEVICE& model, int channel)
{
    channel = resetChannel(channel);
    for (int band = 0; band < g_bandsPerChannel[channel]; ++band) {
        model.storeGeqGainNotify(channel, band, EqRules::kUnityGain);
        waitForQueueRoom(model);
        model.setGeqGain(channel, band, EqRules::kUnityGain);
    }
}

} // namespace OutEqReset
