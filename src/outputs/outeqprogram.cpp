/*
 * Copies the equaliser and crossover settings of a program image into the model: bypass and
 * graphic mode per channel, the crossover of each channel but the main output, then every band's
 * graphic gain and full record. One RC_EQ_CHANGED broadcast follows all of the stores.
 */
#include "outputs/outeqprogram.h"

#include "controls/valuetables.h"
#include "device/idevice.h"
#include "device/programimage.h"
#include "outputs/outputchannels.h"

using namespace OutputChannel;

void applyProgramEq(const ProgramImage& program, IDEVICE& model)
{
    for (int channel = 0; channel < ProgramImage::kChannels; ++channel)
        model.setEqBypass(channel, program.isEqBypassed(channel) ? 1 : 0);
    for (int channel = 0; channel < ProgramImage::kChannels; ++channel)
        model.setGeqMode(channel, program.isGraphicEq(channel) ? 1 : 0);

    // The main output has no crossover in a program.
    model.storeHPFFreq(Mic, program.byte(ProgramImage::micHpf));
    model.storeLPFFreq(Mic, program.byte(ProgramImage::micLpf));
    model.storeHPFFreq(Music, program.byte(ProgramImage::musicHpf));
    model.storeLPFFreq(Music, program.byte(ProgramImage::musicLpf));
    // Only the subwoofer takes word-sized frequencies and the two slopes; the other crossovers are
    // single bytes.
    model.storeHPFFreq(Sub, program.word(ProgramImage::subHpfFreq));
    model.storeLPFFreq(Sub, program.word(ProgramImage::subLpfFreq));
    model.storeHPFSlope(Sub, program.byte(ProgramImage::subHpfSlope));
    model.storeLPFSlope(Sub, program.byte(ProgramImage::subLpfSlope));
    model.storeHPFFreq(Centre, program.byte(ProgramImage::centerHpf));
    model.storeLPFFreq(Centre, program.byte(ProgramImage::centerLpf));
    model.storeHPFFreq(Effect, program.byte(ProgramImage::effectHpf));
    model.storeLPFFreq(Effect, program.byte(ProgramImage::effectLpf));

    for (int channel = 0; channel < ProgramImage::kChannels; ++channel) {
        // Each channel stores only as many bands as g_bandsPerChannel gives it.
        for (int band = 0; band < g_bandsPerChannel[channel]; ++band) {
            model.storeGeqGainNotify(channel, band, program.geqGain(channel, band));
            model.storeBandRecord(uchar(channel), uchar(band), program.band(channel, band));
        }
    }
    // Channel 0 is passed although every channel may have changed.
    model.notifyRefresh(RC_EQ_CHANGED, 0, 0);
}
