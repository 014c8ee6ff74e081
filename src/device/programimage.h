#pragma once

#include "device/devicerecords.h"
#include "device/idevice.h"

#include <QtGlobal>

#include <array>

// One program of the processor: its complete parameter set as the 512 bytes
// that travel on the serial line and in the program files. The PC reads the
// fields below and carries every other byte through unchanged. Multi-byte
// fields are little-endian and may lie at odd offsets, so they are always read
// byte by byte.
//
// The constants name the byte offsets of the fields; the equaliser sections
// of the six output channels are reached through eqFlags, band and geqGain.
struct ProgramImage
{
    static constexpr int kSize = PROGRAM_IMAGE_SIZE;
    static constexpr int kChannels = 6;
    static constexpr quint8 kSignature1 = 0xA5;
    static constexpr quint8 kSignature2 = 0x5A;
    static constexpr quint8 kGeqModeFlag = 0x80; // in an EQ flags byte
    static constexpr quint8 kBypassAllFlag = 0x01; // in an EQ flags byte

    // ---- Field offsets -----------------------------------------------------
    static constexpr int used = 0x000;
    // microphone
    static constexpr int micGain = 0x010;
    static constexpr int micHpf = 0x011;
    static constexpr int micLpf = 0x012;
    static constexpr int micNoiseGate = 0x013;
    static constexpr int fbx = 0x014;
    static constexpr int micEqFlags = 0x015;
    static constexpr int micBands = 0x016;
    static constexpr int micGeqGains = 0x052;
    static constexpr int micOptimize = 0x068;
    static constexpr int micEnhance = 0x069;
    static constexpr int micDirectMarcoDelay = 0x06A;
    // effect
    static constexpr int micEffectGain = 0x078;
    static constexpr int micDirectGain = 0x079;
    static constexpr int micDirectPhase = 0x07A;
    static constexpr int effectHpf = 0x07B;
    static constexpr int effectLpf = 0x07C;
    static constexpr int effectEqFlags = 0x07D;
    static constexpr int effectBands = 0x07E;
    static constexpr int effectGeqGains = 0x090;
    // echo
    static constexpr int echoGain = 0x097;
    static constexpr int echoPhase = 0x098;
    static constexpr int echoTime = 0x099;
    static constexpr int echoDepth = 0x09A;
    static constexpr int echoToReverb = 0x09B;
    static constexpr int echoType = 0x09C;
    static constexpr int echo2Time = 0x09D;
    static constexpr int echo2Depth = 0x09E;
    // reverb
    static constexpr int reverbGain = 0x0A3;
    static constexpr int reverbPhase = 0x0A4;
    static constexpr int reverbPreDelay = 0x0A5;
    static constexpr int reverbTime = 0x0A6;
    static constexpr int reverbType = 0x0A7;
    // music
    static constexpr int mainRightDelay = 0x0AB;
    static constexpr int musicInputGain = 0x0AC;
    static constexpr int musicHpf = 0x0AD;
    static constexpr int musicLpf = 0x0AE;
    static constexpr int musicNoiseGate = 0x0AF;
    static constexpr int musicEnhance = 0x0B0;
    static constexpr int musicPitch = 0x0B1;
    static constexpr int musicEqFlags = 0x0B2;
    static constexpr int musicBands = 0x0B3;
    static constexpr int musicGeqGains = 0x0DD;
    // main
    static constexpr int mainGain = 0x0EC;
    static constexpr int mainMusicGain = 0x0ED;
    static constexpr int mainDirectGain = 0x0EE;
    static constexpr int mainEffectGain = 0x0EF;
    static constexpr int mainLeftDelay = 0x0F0;
    static constexpr int mainMusicBalance = 0x0F1;
    static constexpr int mainCompressor = 0x0F2;
    static constexpr int mainCompThreshold = 0x0F5;
    static constexpr int mainCompRatio = 0x0F6;
    static constexpr int mainEqFlags = 0x0F7;
    static constexpr int mainBands = 0x0F8;
    static constexpr int mainGeqGains = 0x116;
    // subwoofer
    static constexpr int subGain = 0x121;
    static constexpr int subPhase = 0x122;
    static constexpr int subMicDirectGain = 0x123;
    static constexpr int subMusicGain = 0x124;
    static constexpr int subMusicDelay = 0x125;
    static constexpr int subHpfFreq = 0x126; // u16
    static constexpr int subLpfFreq = 0x128; // u16
    static constexpr int subHpfSlope = 0x12A;
    static constexpr int subLpfSlope = 0x12B;
    static constexpr int subCompressor = 0x12C;
    static constexpr int subCompThreshold = 0x12F;
    static constexpr int subCompRatio = 0x130;
    static constexpr int subEqFlags = 0x131;
    static constexpr int subBands = 0x132;
    static constexpr int subGeqGains = 0x144;
    // centre
    static constexpr int centerGain = 0x14B;
    static constexpr int centerMicDirectGain = 0x14C;
    static constexpr int centerEffectGain = 0x14D;
    static constexpr int centerMusicGain = 0x14E;
    static constexpr int centerDelay = 0x14F;
    static constexpr int centerHpf = 0x150;
    static constexpr int centerLpf = 0x151;
    static constexpr int centerEqFlags = 0x152;
    static constexpr int centerBands = 0x153;
    static constexpr int centerGeqGains = 0x165;
    // the two signature bytes
    static constexpr int signature = 0x1FE;

    std::array<quint8, kSize> bytes{};

    quint8 byte(int offset) const { return bytes[std::size_t(offset)]; }
    quint16 word(int offset) const
    {
        return quint16(bytes[std::size_t(offset)] | (bytes[std::size_t(offset) + 1] << 8));
    }

    bool isUsed() const { return byte(used) == 1; }
    bool hasValidSignature() const
    {
        return byte(signature) == kSignature1 && byte(signature + 1) == kSignature2;
    }

    // Equaliser section of output channel 0 to 5 (0 microphone, 1 music,
    // 2 subwoofer, 3 centre, 4 effect, 5 main).
    static int bandCount(int channel);
    static int eqFlagsOffset(int channel);
    static int bandOffset(int channel, int band);
    static int geqGainOffset(int channel, int band);

    quint8 eqFlags(int channel) const { return byte(eqFlagsOffset(channel)); }
    bool isGraphicEq(int channel) const { return eqFlags(channel) & kGeqModeFlag; }
    bool isEqBypassed(int channel) const { return eqFlags(channel) & kBypassAllFlag; }
    BandRecord band(int channel, int band) const
    {
        return BandRecord::fromBytes(bytes.data() + bandOffset(channel, band));
    }
    quint16 geqGain(int channel, int band) const { return word(geqGainOffset(channel, band)); }

    // Copies from / to 512 raw bytes.
    void assign(const quint8* data512);
    void copyTo(quint8* out512) const;
};
static_assert(sizeof(ProgramImage) == ProgramImage::kSize, "a program image is its 512 raw bytes");

// The current program, as last read from the processor; zero until then.
extern ProgramImage g_programImage;
