#pragma once

#include "device/devicerecords.h"

#include <QtGlobal>

// The image's preset store: 18 presets of 26 records of 16 bytes. Records 0-23
// hold the six output channels packed one after the other (crossover, switches,
// channel parameters and the channel's parametric bands as band records;
// graphic-equaliser gains are not kept). Record 24 is the preset name, record
// 25 holds the link, link mode, used marker and input link.
//
// Preset and record numbers may come from a file: outside 0-17 and 0-25 reads
// give nothing and writes are refused.
class PresetStore
{
public:
    static constexpr int kPresetCount = 18;
    static constexpr int kRecordCount = 26;
    static constexpr int kRecordSize = 16;
    static constexpr int kNameRecord = 24;
    static constexpr int kStateRecord = 25;
    static constexpr char kUsedMarker = 'Z';

    static bool isValidPreset(int preset) { return preset >= 0 && preset < kPresetCount; }
    static bool isValidRecord(int record) { return record >= 0 && record < kRecordCount; }

    bool record(int preset, int record, char* out16) const;
    bool setRecord(int preset, int record, const char* in16);

    bool isUsed(int preset) const;
    void setUsed(int preset, bool used);

    // Record 24 as stored, used or not.
    bool name(int preset, char* out16) const;
    void setName(int preset, const char* name16);

    quint8 link(int preset) const { return stateByte(preset, kLinkByte); }
    quint8 linkMode(int preset) const { return stateByte(preset, kLinkModeByte); }
    quint8 inputLink(int preset) const { return stateByte(preset, kInputLinkByte); }
    void setLink(int preset, quint8 v) { setStateByte(preset, kLinkByte, v); }
    void setLinkMode(int preset, quint8 v) { setStateByte(preset, kLinkModeByte, v); }
    void setInputLink(int preset, quint8 v) { setStateByte(preset, kInputLinkByte, v); }

    // Packs or unpacks one output channel (0-5). Unpacked band records go
    // through the same clamps as a band record loaded from a program.
    void saveChannel(int preset, int channel, const ChannelBlock& block);
    void loadChannel(int preset, int channel, ChannelBlock& block) const;

private:
    static constexpr int kLinkByte = 2;
    static constexpr int kLinkModeByte = 3;
    static constexpr int kUsedByte = 4;
    static constexpr int kInputLinkByte = 5;
    static constexpr int kChannelArea = kNameRecord * kRecordSize; // records 0-23
    static constexpr int kChannelHeaderSize = 22;

    static int channelOffset(int channel);

    quint8 stateByte(int preset, int pos) const;
    void setStateByte(int preset, int pos, quint8 v);

    quint8 m_data[kPresetCount][kRecordCount * kRecordSize]{};
};
