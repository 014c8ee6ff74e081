#include "outputs/outeqprogram.h"

#include "controls/valuetables.h"
#include "device/idevice.h"
#include "programs/programimage.h"

namespace {

constexpr int kMic = 0;
constexpr int kMusic = 1;
constexpr int kSub = 2;
constexpr int kCentre = 3;
constexpr int kEffect = 4;

} // namespace

void applyProgramEq(const ProgramImage& program, IDEVICE& model)
{
    for (int channel = 0; channel < ProgramImage::kChannels; ++channel)
        model.setEqBypass(channel, program.isEqBypassed(channel) ? 1 : 0);
    for (int channel = 0; channel < ProgramImage::kChannels; ++channel)
        model.setGeqMode(channel, program.isGraphicEq(channel) ? 1 : 0);

    // The main output has no crossover in a program.
    model.storeHPFFreq(kMic, program.byte(ProgramImage::micHpf));
    model.storeLPFFreq(kMic, program.byte(ProgramImage::micLpf));
    model.storeHPFFreq(kMusic, program.byte(ProgramImage::musicHpf));
    model.storeLPFFreq(kMusic, program.byte(ProgramImage::musicLpf));
    model.storeHPFFreq(kSub, program.word(ProgramImage::subHpfFreq));
    model.storeLPFFreq(kSub, program.word(ProgramImage::subLpfFreq));
    model.storeHPFSlope(kSub, program.byte(ProgramImage::subHpfSlope));
    model.storeLPFSlope(kSub, program.byte(ProgramImage::subLpfSlope));
    model.storeHPFFreq(kCentre, program.byte(ProgramImage::centerHpf));
    model.storeLPFFreq(kCentre, program.byte(ProgramImage::centerLpf));
    model.storeHPFFreq(kEffect, program.byte(ProgramImage::effectHpf));
    model.storeLPFFreq(kEffect, program.byte(ProgramImage::effectLpf));

    for (int channel = 0; channel < ProgramImage::kChannels; ++channel) {
        for (int band = 0; band < g_bandsPerChannel[channel]; ++band) {
            model.storeGeqGainNotify(channel, band, program.geqGain(channel, band));
            model.storeBandRecord(uchar(channel), uchar(band), program.band(channel, band));
        }
    }
    model.notifyRefresh(RC_EQ_CHANGED, 0, 0);
}
