/*
 * Keeps one byte image per preset in m_data, divided into records of kRecordSize bytes; state and
 * name records sit at fixed record numbers. record and setRecord copy whole records in and out.
 * saveChannel and loadChannel pack each output channel as a fixed header followed by one
 * BandRecord per band, with channels placed back to back. Their read and write sequences mirror
 * each other, so a field must move in both at once. Multi-byte values are stored low byte first.
 */
#include "device/presetstore.h"

#include "device/eqrules.h"
#include "device/numerictables.h"

#include <cstring>

namespace {

// Writes the low byte first and advances p. 0x1234 becomes 0x34, 0x12, and bits above 16 are
// dropped.
void putWord16(quint8*& p, quint32 v)
{
    *p++ = quint8(v);
    *p++ = quint8(v >> 8);
}

void putWord32(quint8*& p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        *p++ = quint8(v >> (8 * i));
}

// Reads two bytes in the order putWord16 writes them and advances p past them.
quint32 takeWord16(const quint8*& p)
{
    const quint32 v = quint32(p[0]) | (quint32(p[1]) << 8);
    p += 2;
    return v;
}

quint32 takeWord32(const quint8*& p)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v |= quint32(p[i]) << (8 * i);
    p += 4;
    return v;
}

// No bounds check. The callers in this file pass only 0..5, which is inside the seven entries.
int bandsOf(int channel)
{
    return g_bandsPerChannel[channel];
}

} // namespace

bool PresetStore::record(int preset, int record, char* out16) const
{
    if (!out16 || !isValidPreset(preset) || !isValidRecord(record))
        return false;
    // The record starts at record * kRecordSize in the preset's image, and out16 must hold
    // kRecordSize bytes.
    std::memcpy(out16, &m_data[preset][record * kRecordSize], kRecordSize);
    return true;
}

bool PresetStore::setRecord(int preset, int record, const char* in16)
{
    if (!in16 || !isValidPreset(preset) || !isValidRecord(record))
        return false;
    std::memcpy(&m_data[preset][record * kRecordSize], in16, kRecordSize);
    return true;
}

bool PresetStore::isUsed(int preset) const
{
    // A preset counts as used only when the byte holds exactly kUsedMarker. Any other value,
    // including bytes loaded from elsewhere, reads as unused.
    return stateByte(preset, kUsedByte) == quint8(kUsedMarker);
}

void PresetStore::setUsed(int preset, bool used)
{
    setStateByte(preset, kUsedByte, used ? quint8(kUsedMarker) : 0);
}

bool PresetStore::name(int preset, char* out16) const
{
    return record(preset, kNameRecord, out16);
}

void PresetStore::setName(int preset, const char* name16)
{
    setRecord(preset, kNameRecord, name16);
}

quint8 PresetStore::stateByte(int preset, int pos) const
{
    if (!isValidPreset(preset))
        return 0;
    // pos is an offset within the state record. An invalid preset reads as 0.
    return m_data[preset][kStateRecord * kRecordSize + pos];
}

void PresetStore::setStateByte(int preset, int pos, quint8 v)
{
    if (isValidPreset(preset))
        m_data[preset][kStateRecord * kRecordSize + pos] = v;
}

// Adds up the headers and band records of all lower channels. Channel 2 starts at 2 *
// kChannelHeaderSize + (10 + 7) * BandRecord::kSize.
int PresetStore::channelOffset(int channel)
{
    int offset = 0;
    for (int c = 0; c < channel; ++c)
        offset += kChannelHeaderSize + bandsOf(c) * BandRecord::kSize;
    return offset;
}

void PresetStore::saveChannel(int preset, int channel, const ChannelBlock& block)
{
    if (!isValidPreset(preset) || channel < 0 || channel >= OUTPUT_CHANNEL_COUNT)
        return;
    quint8* p = &m_data[preset][channelOffset(channel)];
    *p++ = block.chFlag0;
    *p++ = block.chParam1;
    *p++ = block.chParam2;
    *p++ = block.chParam3;
    putWord32(p, block.chParam4);
    putWord16(p, block.hpfFreq);
    *p++ = block.hpfSlope;
    putWord16(p, block.lpfFreq);
    *p++ = block.lpfSlope;
    *p++ = block.geqMode;
    *p++ = block.eqBypass;
    *p++ = block.chParam5;
    *p++ = block.chParam6;
    *p++ = block.chParam7;
    *p++ = block.chParam8;
    *p++ = block.chParam9;
    *p++ = block.chParam10;
    // The header fields above take 22 bytes. This debug-only check catches a mismatch with
    // kChannelHeaderSize, which would shift every later channel's offset.
    Q_ASSERT(p == &m_data[preset][channelOffset(channel) + kChannelHeaderSize]);
    for (int band = 0; band < bandsOf(channel); ++band) {
        // packRecord turns the band's fields in block into one BandRecord, and toBytes writes it
        // at p.
        EqRules::packRecord(block, band).toBytes(p);
        p += BandRecord::kSize;
    }
    // All six channels must fit into records 0-23, clear of the name.
    Q_ASSERT(p <= &m_data[preset][kChannelArea]);
}

void PresetStore::loadChannel(int preset, int channel, ChannelBlock& block) const
{
    if (!isValidPreset(preset) || channel < 0 || channel >= OUTPUT_CHANNEL_COUNT)
        return;
    const quint8* p = &m_data[preset][channelOffset(channel)];
    block.chFlag0 = *p++;
    block.chParam1 = *p++;
    block.chParam2 = *p++;
    block.chParam3 = *p++;
    // Reads the four bytes in the same low-first order that putWord32 writes them.
    block.chParam4 = takeWord32(p);
    block.hpfFreq = takeWord16(p);
    block.hpfSlope = *p++;
    block.lpfFreq = takeWord16(p);
    block.lpfSlope = *p++;
    block.geqMode = *p++;
    block.eqBypass = *p++;
    block.chParam5 = *p++;
    block.chParam6 = *p++;
    block.chParam7 = *p++;
    block.chParam8 = *p++;
    block.chParam9 = *p++;
    block.chParam10 = *p++;
    for (int band = 0; band < bandsOf(channel); ++band) {
        // The counterpart of packRecord: it decodes the bytes and stores them into the band's
        // fields in block.
        EqRules::storeRecord(block, band, BandRecord::fromBytes(p));
        p += BandRecord::kSize;
    }
}
