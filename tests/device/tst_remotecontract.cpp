// The live model offline: the device contract, answered from its image, plus
// the operations by which the live model differs from the image.

#include "device/remotedevice.h"
#include "support/devicecontract.h"
#include "support/recordinglistener.h"

#include <QTest>

class TestRemoteDeviceContract : public DeviceContract
{
    Q_OBJECT

protected:
    std::unique_ptr<IDEVICE> createDevice() override { return std::make_unique<CRemoteDevice>(); }

private slots:
    void stateOwnedByTheProcessorIsLeftAlone();
    void presetFilesReportSuccess();
};

// Online follows the replies, and the image's own conveniences do not apply.
void TestRemoteDeviceContract::stateOwnedByTheProcessorIsLeftAlone()
{
    IDEVICE& d = device();
    // Something for a reset to undo.
    d.setCurrentChannel(2);
    d.setBandType(2, 1, 2);
    RecordingListener listener(d);
    const QByteArray before = fingerprint(d);

    d.setOnline(1);
    d.setInputLink(1);
    d.setLockType(3, "abcd");
    d.setEditEnable(1, 0, 0);
    d.setLevel3(9);
    d.setChannelParam1(0, 7);
    d.setChannelParam4(1, 7);
    d.setChannelParam9(2, 7);
    d.savePreset(1, "Preset one      ");
    d.setPresetName(2, "Preset two      ");
    d.resetAll();

    QCOMPARE(fingerprint(d), before);
    QVERIFY(listener.refreshes().isEmpty());
}

void TestRemoteDeviceContract::presetFilesReportSuccess()
{
    IDEVICE& d = device();
    const QByteArray before = fingerprint(d);
    QVERIFY(d.readPresetFromFile(0));
    QVERIFY(d.writePresetToFile(0));
    QVERIFY(d.readAllPresetsFromFile());
    QVERIFY(d.writeAllPresetsToFile());
    QCOMPARE(fingerprint(d), before);
}

QTEST_GUILESS_MAIN(TestRemoteDeviceContract)
#include "tst_remotecontract.moc"
