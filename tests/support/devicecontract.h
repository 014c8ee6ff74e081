#pragma once

#include "device/idevice.h"

#include <QByteArray>
#include <QObject>

#include <memory>

// What every IDEVICE implementation owes its callers while offline: the
// listener list and its broadcasts, the state after construction, the
// equaliser and crossover rules with their broadcasts, and the bounds on
// indexes. A test of an implementation derives from this class, provides
// createDevice() and adds the checks only its implementation has; QTest runs
// the inherited slots as well.
class DeviceContract : public QObject
{
    Q_OBJECT

protected:
    // A fresh device, as start-up creates it.
    virtual std::unique_ptr<IDEVICE> createDevice() = 0;

    IDEVICE& device() { return *m_device; }

    // Everything the interface lets a reader see of the image, as bytes, to
    // show that a refused write changed nothing.
    static QByteArray fingerprint(IDEVICE& device);

private slots:
    void init();
    void cleanup();

    // Listener list and broadcast
    void broadcastReachesListenersInRegistrationOrder();
    void nullIsIgnoredAndDuplicatesAreCalledPerEntry();
    void removalDuringWalk_data();
    void removalDuringWalk();
    void additionDuringWalkCountsFromNextBroadcast_data();
    void additionDuringWalkCountsFromNextBroadcast();
    void listenerDeletedDuringWalkIsNotCalled();
    void nestedBroadcastSeesRemovalAndOuterWalkGoesOn();

    // State after construction
    void stateAfterConstruction();
    void channelsAfterConstruction_data();
    void channelsAfterConstruction();
    void programAreaAndNamesStartBlank();
    void onlyPresetZeroStartsUsed();
    void queueRoomIsWholeWithoutALink();

    // Crossover
    void frequencyBroadcastPrecedesStore_data();
    void frequencyBroadcastPrecedesStore();
    void slopeStoresAndBroadcasts_data();
    void slopeStoresAndBroadcasts();
    void subwooferHighPassStoreIsCapped();

    // Bands
    void bandFrequencyIsClampedByType_data();
    void bandFrequencyIsClampedByType();
    void bandTypeChangeLoadsDefaults_data();
    void bandTypeChangeLoadsDefaults();
    void gainStoresClampAndPickTheirTable_data();
    void gainStoresClampAndPickTheirTable();
    void gainCapsFollowSetupLimits_data();
    void gainCapsFollowSetupLimits();
    void loweringALimitCapsStoredGains();
    void bandRecordConversion_data();
    void bandRecordConversion();
    void bandRecordReadsBack();
    void resetBandsLoadsChannelDefaults_data();
    void resetBandsLoadsChannelDefaults();
    void currentChannelAndBandBroadcast();
    void linkedChannelTable_data();
    void linkedChannelTable();
    void linkedQFollowsPartner();
    void eqSwitchStoresBypassAndMode();

    // Other image fields
    void deviceInfoFieldMapping_data();
    void deviceInfoFieldMapping();
    void deviceInfoHighBytesAdd();
    void programChunkFillsAreaAndCurrentProgram();
    void programNamePositionsAreClamped();
    void setupAndAuxIndexesAreClamped();
    void nameRecordsAndStatusBytesRoundTrip();
    void counterDecrementStopsAtZero();

    // Bounds
    void outOfRangeWritesChangeNothing();
    void outOfRangeReadsAreNeutral();

private:
    std::unique_ptr<IDEVICE> m_device;
};
