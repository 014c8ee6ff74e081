#pragma once

#include <QtGlobal>

// Records of the processor's state as the device model keeps them, and the
// sizes of the blocks the processor exchanges.

// ---- Block sizes -------------------------------------------------------------

inline constexpr int SETUP_BLOCK_SIZE = 33; // setup items 0..32
inline constexpr int SETUP_BLOCK_READ_SIZE = 30; // what getSetupBlock hands out: items 0..29
inline constexpr int AUX_BLOCK_SIZE = 64;
inline constexpr int IR_TABLE_SIZE = 64;
inline constexpr int IR_TABLE_STORED_SIZE = 58; // the part the processor reads back
inline constexpr int RS232_TABLE_SIZE = 82;
inline constexpr int STATUS_BYTE_COUNT = 8;

inline constexpr int PROGRAM_IMAGE_SIZE = 512;
inline constexpr int PROGRAM_CHUNK_SIZE = 64;
inline constexpr int PROGRAM_CHUNK_COUNT = PROGRAM_IMAGE_SIZE / PROGRAM_CHUNK_SIZE;
inline constexpr int PROGRAM_NAME_RECORD_SIZE = 17; // program, used flag, 15 name characters

// ---- Device information ----------------------------------------------------------

// The bits of the lock flag word: one parameter group each, set while the
// processor keeps the group locked under its password.
namespace LockFlag {
inline constexpr quint16 kMicVolume = 0x0001;
inline constexpr quint16 kMicParams = 0x0002;
inline constexpr quint16 kEffectParams = 0x0004;
inline constexpr quint16 kFeedback = 0x0008;
inline constexpr quint16 kProgram = 0x0010;
inline constexpr quint16 kEffectVolume = 0x0020;
inline constexpr quint16 kInput = 0x0040;
inline constexpr quint16 kMusicVolume = 0x0100;
inline constexpr quint16 kMusicParams = 0x0200;
inline constexpr quint16 kMusicPitch = 0x0400;
inline constexpr quint16 kMasterVolume = 0x0800;
inline constexpr quint16 kSubVolume = 0x1000;
inline constexpr quint16 kSubParams = 0x2000;
inline constexpr quint16 kCentreVolume = 0x4000;
inline constexpr quint16 kCentreParams = 0x8000;
} // namespace LockFlag

// The processor's identity and lock state. Pages address it byte by byte:
// bytes 0-1 the lock flag word (low byte first), byte 6 the model code, bytes
// 20-43 twelve 16-bit values, byte 60 the panel byte.
struct DeviceInfo
{
    static constexpr int kSize = 62;
    static constexpr int kModelByte = 6;
    static constexpr int kPanelByte = 60;

    quint8 bytes[kSize]{};

    quint16 lockFlags() const { return quint16(bytes[0] | (bytes[1] << 8)); }
    quint8 model() const { return bytes[kModelByte]; }
    quint8 panel() const { return bytes[kPanelByte]; }

    // Writes one field as the processor's replies number them (fields 0-6,
    // 7-18 shifted to bytes 8-19, 16-bit values at 20-43, 44-58, 60). An even
    // field of the 16-bit range starts a value, the odd one after it adds its
    // high byte, so repeating the odd field keeps adding. False when the field
    // maps to no byte.
    bool setField(quint8 field, quint8 value);
};
static_assert(sizeof(DeviceInfo) == DeviceInfo::kSize, "DeviceInfo is exchanged as 62 raw bytes");

// ---- Output channel ---------------------------------------------------------------

// One output channel of the image: crossover, equaliser and the spare channel
// parameters. Band arrays have room for 30 bands; the channel uses as many as
// g_bandsPerChannel gives (15 in graphic-equaliser mode).
struct ChannelBlock
{
    static constexpr int kBandSlots = 30;

    quint8 chFlag0 = 0;
    quint8 chParam1 = 0;
    quint8 chParam2 = 0;
    quint8 chParam3 = 0;
    quint32 chParam4 = 0;
    quint32 hpfFreq = 0;
    quint8 hpfSlope = 0;
    quint32 lpfFreq = 0;
    quint8 lpfSlope = 0;
    quint8 geqMode = 0;
    quint8 eqBypass = 0;
    quint32 bandFreq[kBandSlots]{};
    quint32 bandGain[kBandSlots]{};
    quint8 bandQ[kBandSlots]{};
    quint8 bandType[kBandSlots]{};
    quint8 bandBypass[kBandSlots]{};
    quint32 geqGain[kBandSlots]{};
    quint8 chParam5 = 0;
    quint8 chParam6 = 0;
    quint8 chParam7 = 0;
    quint8 chParam8 = 0;
    quint8 chParam9 = 0;
    quint8 chParam10 = 0;
};
