#pragma once

class IDEVICE;
struct ProgramImage;

// Brings the equaliser and crossover part of a loaded program into the
// model's image for all six output channels: EQ bypass and mode, crossover
// values and slopes, graphic gains and band records, then one RC_EQ_CHANGED.
// Only the model's own clamps apply; nothing is sent, the program came from
// the processor.
//
// The model's stores broadcast while this runs (RC_LPF_FREQ, RC_LPF_SLOPE,
// RC_BAND_CHANGED), so listeners are re-entered before it returns; it reads
// only its own copy of the program.
void applyProgramEq(const ProgramImage& program, IDEVICE& model);
