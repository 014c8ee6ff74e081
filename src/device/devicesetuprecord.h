#pragma once

#include "device/bytescale.h"
#include "device/devicerecords.h"
#include "device/pageparam.h"

#include <QByteArray>

#include <array>

// The panel's copy of the device setup record, which the device setup page
// shows and edits: the 33 items of the processor's setup block, each a page
// parameter with its pending counter, followed by 31 reserved bytes that
// only files fill and that are carried through untouched. 64 bytes in all,
// the layout of the ".kvf" file and of the setup part of the all-data file.
class DeviceSetupRecord
{
public:
    static constexpr int kItemCount = SETUP_BLOCK_SIZE; // items 0 to 32
    static constexpr int kSentItemCount = 30; // items 30 to 32 are never sent alone
    static constexpr int kSize = 64;

    enum Item : quint8 {
        MusicMax = 0,
        MikeMax = 1,
        EffectMax = 2,
        CenterMax = 3,
        SurroundMax = 4,
        SubMax = 5,
        MusicInput = 6,
        MusicSwitchSpeed = 7,
        MusicSignal = 8,
        MusicCheckThreshold = 9,
        MusicCheckTime = 10,
        MikeCheckThreshold = 11,
        MikeCheckTime = 12,
        SubSingVolume = 13,
        SubDanceVolume = 14,
        SubMode = 15,
        RemoteRecall = 16,
        StartupEffect = 17,
        AutoLock = 18,
        AgcOn = 19,
        AgcBoostGain = 20,
        AgcCutGain = 21,
        AgcBigThreshold = 22,
        AgcSmallThreshold = 23,
        AgcNoSignalThreshold = 24,
        AgcDetectTime = 25,
        AgcRecoveryTime = 26,
        SubFollowsMusic = 27,
        MikePeqGainMax = 28,
        MusicPeqGainMax = 29,
    };

    // How the controls show the bytes.
    static constexpr ByteScale kMusicDb = ByteScale::linear(-30.5, 0.5); // items 0, 2, 3
    static constexpr ByteScale kMikeDb = ByteScale::linear(-25.5, 0.5); // item 1
    static constexpr ByteScale kSubDb = ByteScale::linear(-20.5, 0.5); // items 5, 13, 14
    static constexpr ByteScale kAgcDbu = ByteScale::linear(-61.0, 1.0); // items 22 to 24
    static constexpr ByteScale kPeqLimitDb = ByteScale::linear(6.0, 0.1); // items 28, 29

    // The defaults in items 0 to 29; every other byte 0.
    DeviceSetupRecord();

    PageParam& item(int n) { return m_items.at(n); }
    quint8 value(int n) const { return m_items.at(n).value; }
    void setValue(int n, quint8 value) { m_items.at(n).value = value; }

    // All 64 bytes.
    QByteArray bytes() const;
    // Items 0 to 32, as the processor takes the whole block.
    QByteArray block() const;
    // Takes all 64 bytes (a shorter array leaves the rest as it is) and
    // brings every item into its range. Counters are left alone.
    void takeBytes(const QByteArray& bytes);
    // Takes the processor's items 0 to 32 as they are; the reserved bytes
    // stay.
    void takeItems(const quint8* items);

    // Every item into its range: lists and flags at most their last entry,
    // the AGC thresholds at least 1, the AGC times 2 to 11 and 2 to 9, and
    // the subwoofer singing and dancing volumes at most the subwoofer maximum.
    void bringIntoRange();
    // Only the items whose controls would show a value the byte does not
    // hold: the maxima, the singing and dancing volumes, the start-up
    // effect, the music input, the signal checks and the follow-music choice.
    void bringShownItemsIntoRange();

private:
    void bringIntoRange(bool shownOnly);

    std::array<PageParam, kItemCount> m_items;
    std::array<quint8, kSize - kItemCount> m_reserved{};
};
