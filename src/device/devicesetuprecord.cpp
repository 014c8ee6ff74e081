#include "device/devicesetuprecord.h"

#include <algorithm>
#include <cstring>

namespace {

struct ItemRule
{
    quint8 initial;
    quint8 lowest;
    quint8 highest;
    // The page's display corrects the item too (not only a loaded file).
    bool correctedWhenShown;
};

constexpr ItemRule kRules[DeviceSetupRecord::kItemCount] = {
    {61, 0, 61, true}, //  0 music maximum, half-dB from -30.5
    {63, 0, 63, true}, //  1 microphone maximum, half-dB from -25.5
    {61, 0, 61, true}, //  2 effect maximum
    {61, 0, 61, true}, //  3 centre maximum
    {60, 0, 60, false}, //  4 surround maximum, gain-box level
    {61, 0, 61, true}, //  5 subwoofer maximum, half-dB from -20.5
    {0, 0, 6, true}, //  6 music input, 7 entries
    {0, 0, 1, false}, //  7 switch speed
    {0, 0, 2, false}, //  8 input signal
    {60, 0, 60, true}, //  9 music check threshold
    {0, 0, 60, true}, // 10 music check time, s
    {60, 0, 60, true}, // 11 microphone check threshold
    {0, 0, 60, true}, // 12 microphone check time, s
    {61, 0, 61, true}, // 13 subwoofer singing volume, also at most item 5
    {41, 0, 61, true}, // 14 subwoofer dancing volume, also at most item 5
    {0, 0, 1, false}, // 15 subwoofer mode
    {1, 0, 1, false}, // 16 remote recall
    {0, 0, 4, true}, // 17 start-up effect
    {0, 0, 1, false}, // 18 auto lock
    {0, 0, 1, false}, // 19 AGC on
    {3, 0, 12, false}, // 20 AGC boost gain, dB
    {3, 0, 12, false}, // 21 AGC cut gain, dB
    {71, 1, 76, false}, // 22 AGC big-signal threshold, dBu + 61
    {41, 1, 75, false}, // 23 AGC small-signal threshold
    {10, 1, 74, false}, // 24 AGC no-signal threshold
    {9, 2, 11, false}, // 25 AGC detection time: codes 5, 9, 11 or 2 to 9
    {6, 2, 9, false}, // 26 AGC recovery time
    {0, 0, 1, true}, // 27 subwoofer follows the music volume
    {30, 0, 60, false}, // 28 microphone EQ gain limit, (dB - 6.0) x 10
    {60, 0, 60, false}, // 29 music EQ gain limit
    {0, 0, 255, false}, // 30 reserved, carried as they stand
    {0, 0, 255, false}, // 31
    {0, 0, 255, false}, // 32
};

} // namespace

DeviceSetupRecord::DeviceSetupRecord()
{
    for (int n = 0; n < kSentItemCount; ++n)
        m_items[n].value = kRules[n].initial;
}

QByteArray DeviceSetupRecord::bytes() const
{
    QByteArray result = block();
    result.append(reinterpret_cast<const char*>(m_reserved.data()), int(m_reserved.size()));
    return result;
}

QByteArray DeviceSetupRecord::block() const
{
    QByteArray result(kItemCount, '\0');
    for (int n = 0; n < kItemCount; ++n)
        result[n] = char(m_items[n].value);
    return result;
}

void DeviceSetupRecord::takeBytes(const QByteArray& bytes)
{
    const int count = std::min<int>(int(bytes.size()), kSize);
    for (int i = 0; i < count; ++i) {
        if (i < kItemCount)
            m_items[i].value = quint8(bytes.at(i));
        else
            m_reserved[i - kItemCount] = quint8(bytes.at(i));
    }
    bringIntoRange();
}

void DeviceSetupRecord::takeItems(const quint8* items)
{
    for (int n = 0; n < kItemCount; ++n)
        m_items[n].value = items[n];
}

void DeviceSetupRecord::bringIntoRange()
{
    bringIntoRange(false);
}

void DeviceSetupRecord::bringShownItemsIntoRange()
{
    bringIntoRange(true);
}

// In item order, so that the singing and dancing volumes meet the subwoofer
// maximum after its own correction.
void DeviceSetupRecord::bringIntoRange(bool shownOnly)
{
    for (int n = 0; n < kItemCount; ++n) {
        const ItemRule& rule = kRules[n];
        if (shownOnly && !rule.correctedWhenShown)
            continue;
        quint8 highest = rule.highest;
        if (n == SubSingVolume || n == SubDanceVolume)
            highest = std::min(highest, m_items[SubMax].value);
        m_items[n].value = std::clamp(m_items[n].value, rule.lowest, highest);
    }
}
