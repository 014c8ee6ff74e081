// The parameter image: the device contract plus what only the image does
// (its own state bytes, tables, presets, the full reset).

#include "controls/valuetables.h"
#include "device/localdevice.h"
#include "support/devicecontract.h"
#include "support/recordinglistener.h"

#include <QTest>

#include <cstring>

// Runs the shared DeviceContract checks against CLocalDevice through createDevice, then adds slots
// for behaviour only this class has. Each slot reaches the concrete type through image().
class TestLocalDevice : public DeviceContract
{
    Q_OBJECT

protected:
    // Hands the new device to the contract fixture as its owner and keeps a plain pointer to it,
    // so the slots can call CLocalDevice members that IDEVICE does not declare.
    std::unique_ptr<IDEVICE> createDevice() override
    {
        auto device = std::make_unique<CLocalDevice>();
        // Non-owning: valid only while the returned unique_ptr keeps the device alive. It is taken
        // before the return moves ownership away.
        m_image = device.get();
        return device;
    }

    // Requires createDevice to have run first, since m_image is dereferenced without a check.
    CLocalDevice& image() { return *m_image; }

private slots:
    void stateBytesStoreAsGiven();
    void eqSwitchIgnoresOtherSelectors();
    void linkedChannelParams_data();
    void linkedChannelParams();
    void linkModeComesWithAPreset_data();
    void linkModeComesWithAPreset();
    void setupBlockAndTablesCopyTheirSizes();
    void setupItemStoreDoesNotCap();
    void presetRoundTripRestoresChannels();
    void presetUsedMarkerAndName();
    void presetFilesMoveNothing();
    void resetAllRestoresChannelsAndState();

private:
    CLocalDevice* m_image = nullptr;
};

void TestLocalDevice::stateBytesStoreAsGiven()
{
    image().setOnline(1);
    QCOMPARE(image().getOnline(), uchar(1));
    // The input link is not kept exactly as given: 5 reads back as 1, yet -3 reads back as its low
    // byte 0xFD. Both results are pinned here.
    image().setInputLink(5);
    QCOMPARE(image().getInputLink(), uchar(1));
    image().setInputLink(-3);
    QCOMPARE(image().getInputLink(), uchar(0xFD));
    // Only the first argument of setEditEnable shows in getEditEnable: 7 reads back as 1 and 0 as
    // 0.
    image().setEditEnable(7, 0, 0);
    QCOMPARE(image().getEditEnable(), uchar(1));
    image().setEditEnable(0, 0, 0);
    QCOMPARE(image().getEditEnable(), uchar(0));
    image().setLockType(3, "abcd");
    QCOMPARE(image().getLockType(), uchar(3));
    image().setLevel3(9);
    QCOMPARE(image().getLevel3(), uchar(9));
    // Busy is read back as an int, not a byte.
    image().setBusy(100);
    QCOMPARE(image().getBusy(), 100);
}

// Selectors 2 and 255 lie outside what setEqSwitch acts on. Comparing the whole fingerprint before
// and after shows that no field anywhere may change.
void TestLocalDevice::eqSwitchIgnoresOtherSelectors()
{
    const QByteArray before = fingerprint(image());
    image().setEqSwitch(2, 3, 1);
    image().setEqSwitch(255, 0, 1);
    QVERIFY(fingerprint(image()) == before);
}

// Ten rows, one per channel parameter. Every parameter except 2 and 10 is expected to be copied to
// the linked partner channel.
void TestLocalDevice::linkedChannelParams_data()
{
    QTest::addColumn<int>("param");
    QTest::addColumn<bool>("mirrored");
    for (int param = 1; param <= 10; ++param)
        QTest::addRow("param %d", param) << param << (param != 2 && param != 10);
}

// The set and get lambdas route one numbered parameter through its own accessor, so a single body
// covers all ten rows. Parameter 4 carries the full 32-bit value; the rest are cut to a byte.
void TestLocalDevice::linkedChannelParams()
{
    QFETCH(int, param);
    QFETCH(bool, mirrored);

    auto set = [&](int ch, quint32 v) {
        switch (param) {
        case 1:
            image().setChannelParam1(ch, uchar(v));
            break;
        case 2:
            image().setChannelParam2(ch, uchar(v));
            break;
        case 3:
            image().setChannelParam3(ch, uchar(v));
            break;
        case 4:
            image().setChannelParam4(ch, v);
            break;
        case 5:
            image().setChannelParam5(ch, uchar(v));
            break;
        case 6:
            image().setChannelParam6(ch, uchar(v));
            break;
        case 7:
            image().setChannelParam7(ch, uchar(v));
            break;
        case 8:
            image().setChannelParam8(ch, uchar(v));
            break;
        case 9:
            image().setChannelParam9(ch, uchar(v));
            break;
        default:
            image().setChannelParam10(ch, uchar(v));
            break;
        }
    };
    auto get = [&](int ch) -> quint32 {
        switch (param) {
        case 1:
            return image().getChannelParam1(ch);
        case 2:
            return image().getChannelParam2(ch);
        case 3:
            return image().getChannelParam3(ch);
        case 4:
            return image().getChannelParam4(ch);
        case 5:
            return image().getChannelParam5(ch);
        case 6:
            return image().getChannelParam6(ch);
        case 7:
            return image().getChannelParam7(ch);
        case 8:
            return image().getChannelParam8(ch);
        case 9:
            return image().getChannelParam9(ch);
        default:
            return image().getChannelParam10(ch);
        }
    };
    // Parameter 4 gets a value that uses all four bytes, so truncation would show; 0xA5 fits the
    // byte-wide parameters.
    const quint32 value = param == 4 ? 0x12345678u : 0xA5u;
    // Channel 2 is channel 0's partner in mode 0. Its value before the link is switched on is the
    // baseline that proves an unlinked write stays on channel 0.
    const quint32 partnerBefore = get(2);

    set(0, value); // link off: channel 0 only
    QCOMPARE(get(0), value);
    QCOMPARE(get(2), partnerBefore);

    // With the link on and mode 0, channel 1's partner is 3. For parameters 2 and 10 the test
    // expects channel 3 to stay at 0.
    image().setLink(1);
    set(1, value); // partner of 1 is 3 in mode 0
    QCOMPARE(get(1), value);
    QCOMPARE(get(3),
             mirrored ? value
                      : quint32(param == 1                     ? 80
                                    : param == 5               ? 30
                                    : param == 6 || param == 8 ? 11
                                                               : 0));

    // Writing channel 4's own current value back must leave the fingerprint unchanged: with no
    // partner in mode 0, nothing else is written.
    const QByteArray before = fingerprint(image());
    set(4, get(4)); // channel 4 has no partner in mode 0
    QVERIFY(fingerprint(image()) == before);
}

// Partners for channels 0 to 6, with -1 meaning none. Mode 0 pairs 0 with 2 and 1 with 3. Mode 1
// pairs 0 with 3, 1 with 4 and 2 with 5. Mode 2 pairs nothing, and channel 6 has no partner in any
// mode.
void TestLocalDevice::linkModeComesWithAPreset_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("partners");
    QTest::newRow("mode 0") << 0 << QList<int>{2, 3, 0, 1, -1, -1, -1};
    QTest::newRow("mode 1") << 1 << QList<int>{3, 4, 5, 0, 1, 2, -1};
    QTest::newRow("mode 2") << 2 << QList<int>{-1, -1, -1, -1, -1, -1, -1};
}

// Nothing but a preset sets the link mode: the link, its mode and the input
// link travel in the preset's state record.
void TestLocalDevice::linkModeComesWithAPreset()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, partners);

    // Preset 7's 16-byte state record (item 25) is read first, so only bytes 2, 3 and 5 change
    // when it is written back. Loading the preset then applies them.
    char state[16];
    image().getPresetRecord(7, 25, state);
    state[2] = 1;
    state[3] = char(mode);
    state[5] = 1;
    image().setPresetRecord(7, 25, state);
    image().loadPreset(7);

    QCOMPARE(image().getLink(), uchar(1));
    QCOMPARE(image().getInputLink(), uchar(1));
    QList<int> actual;
    for (int ch = 0; ch <= 6; ++ch)
        actual.append(image().getLinkedChannel(ch));
    QCOMPARE(actual, partners);

    // In mode 1 channel 4's partner is 1, so a band Q set on channel 4 must appear on the same
    // band of channel 1.
    if (mode == 1) {
        image().setBandQ(4, 2, 33);
        QCOMPARE(image().getBandQ(1, 2), uchar(33));
    }
}

// Each setter copies a fixed count out of the 100-byte source, and each getter writes a fixed
// count. The 0xEE fill marks where the getter stopped writing.
void TestLocalDevice::setupBlockAndTablesCopyTheirSizes()
{
    uchar in[100];
    uchar out[100];
    for (int i = 0; i < 100; ++i)
        in[i] = uchar(i + 1);

    image().setSetupBlock(in);
    std::memset(out, 0xEE, sizeof out);
    // getSetupBlock returns the buffer it was given. Bytes 0 to 29 match the source and byte 30 is
    // still 0xEE, so the block is 30 bytes.
    QCOMPARE(image().getSetupBlock(out), out);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 31),
             QByteArray(reinterpret_cast<char*>(in), 30) + char(0xEE));
    image().setSetupItem(3, 99);
    QCOMPARE(image().getSetupItem(3), uchar(99));

    image().setIrTable(in);
    std::memset(out, 0xEE, sizeof out);
    // The IR table takes 58 source bytes, and the getter writes 6 zero bytes after them, 64 in
    // all; byte 64 keeps 0xEE.
    image().getIrTable(out);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 65),
             QByteArray(reinterpret_cast<char*>(in), 58) + QByteArray(6, '\0') + char(0xEE));

    image().setRs232Table(in);
    std::memset(out, 0xEE, sizeof out);
    // The RS-232 table is 82 bytes in both directions, so byte 82 keeps 0xEE.
    image().getRs232Table(out);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 83),
             QByteArray(reinterpret_cast<char*>(in), 82) + char(0xEE));

    image().setSetupBlock(nullptr); // a missing table is ignored
    image().setIrTable(nullptr);
    // Setup item 3 still reads 99, so the null setSetupBlock left the setup block as it was.
    QCOMPARE(image().getSetupItem(3), uchar(99));
}

// The gain caps follow the limits stored by storeSetupItem; setSetupItem only
// takes effect at the next cap.
void TestLocalDevice::setupItemStoreDoesNotCap()
{
    image().storeSetupItem(28, 60);
    image().storeBandGain(0, 0, 260, 0);
    image().setSetupItem(28, 20);
    // setSetupItem changed the limit but not the stored gain: 260 stays until clampBandGains runs.
    QCOMPARE(image().getBandGain(0, 0), 260);
    image().clampBandGains();
    QCOMPARE(image().getBandGain(0, 0), 230);
}

// Fills every field a preset carries on all six channels with distinct values, then saves,
// disturbs them and loads again. The test expects the fingerprint after loadPreset to equal the
// saved one byte for byte.
void TestLocalDevice::presetRoundTripRestoresChannels()
{
    CLocalDevice& d = image();
    for (int ch = 0; ch < 6; ++ch) {
        d.storeHPFFreq(ch, 10 + ch);
        d.storeHPFSlope(ch, 2 + ch);
        d.storeLPFFreq(ch, 300 + ch);
        d.storeLPFSlope(ch, 3 + ch);
        d.setGeqMode(ch, ch % 2);
        d.setEqBypass(ch, 1 - ch % 2);
        d.setChannelParam1(ch, uchar(ch + 1));
        d.setChannelParam2(ch, uchar(ch + 2));
        d.setChannelParam3(ch, uchar(ch + 3));
        d.setChannelParam4(ch, 0x01020304u * quint32(ch + 1));
        d.setChannelParam5(ch, uchar(ch + 5));
        d.setChannelParam6(ch, uchar(ch + 6));
        d.setChannelParam7(ch, uchar(ch + 7));
        d.setChannelParam8(ch, uchar(ch + 8));
        d.setChannelParam9(ch, uchar(ch + 9));
        d.setChannelParam10(ch, uchar(ch + 10));
        for (int band = 0; band < g_bandsPerChannel[ch]; ++band) { // the bands a preset carries
            BandRecord rec;
            rec.freq = quint16(100 + 10 * band + ch);
            rec.gain = quint16(140 + band);
            rec.q = quint8(band + ch);
            // The type combines band % 4 with the bypass flag on bands 0, 3, 6 and 9, so both the
            // type bits and the flag are round-tripped. For example, band 3 gives type 3 with the
            // flag set.
            rec.type = quint8((band % 4) | (band % 3 == 0 ? BandRecord::kBypassFlag : 0));
            d.storeBandRecord(uchar(ch), uchar(band), rec);
        }
    }
    // The input link belongs to the saved state. It is set before saving and cleared with the
    // channels, so the final fingerprint check shows that the load restores it.
    d.setInputLink(1);
    d.savePreset(3, "Preset three    ");
    const QByteArray saved = fingerprint(d);

    for (int ch = 0; ch < 6; ++ch) {
        d.resetChannel(ch);
        d.resetBands(ch);
        d.setChannelParam10(ch, 0);
        d.setGeqMode(ch, 0);
    }
    d.setInputLink(0);
    QVERIFY(fingerprint(d) != saved);

    d.loadPreset(3);
    QVERIFY(fingerprint(d) == saved);

    char name[16];
    d.getPresetName(3, name);
    QCOMPARE(QByteArray(name, 16), QByteArray("Preset three    "));
}

// An unused preset hides its name. getPresetName gives 16 spaces until setPresetUsed marks the
// preset, after which the name set earlier appears.
void TestLocalDevice::presetUsedMarkerAndName()
{
    char name[16];
    image().setPresetName(4, "Four            ");
    QVERIFY(!image().isPresetUsed(4));
    image().getPresetName(4, name);
    QCOMPARE(QByteArray(name, 16), QByteArray(16, ' '));

    // Marker value 2 counts as used here, and value 1 does for preset 5 below.
    image().setPresetUsed(4, 2);
    QVERIFY(image().isPresetUsed(4));
    image().getPresetName(4, name);
    QCOMPARE(QByteArray(name, 16), QByteArray("Four            "));
    char state[16];
    image().getPresetRecord(4, 25, state);
    QCOMPARE(state[4], 'Z');

    // clearPreset drops the used marker but not the stored name, as the copy into preset 5 below
    // shows.
    image().clearPreset(4);
    QVERIFY(!image().isPresetUsed(4));

    image().loadPresetName(4); // the working name goes back into another preset
    image().savePresetName(5);
    // Preset 5 must be marked used before its name reads back, as with preset 4 above.
    image().setPresetUsed(5, 1);
    image().getPresetName(5, name);
    QCOMPARE(QByteArray(name, 16), QByteArray("Four            "));
}

// Opening a preset file reports success, yet every read or write of presets or records through it
// returns false.
void TestLocalDevice::presetFilesMoveNothing()
{
    QVERIFY(image().openPresetFile(L"presets.dpo", 1));
    QVERIFY(!image().readPresetFromFile(0));
    QVERIFY(!image().writePresetToFile(0));
    QVERIFY(!image().readAllPresetsFromFile());
    QVERIFY(!image().writeAllPresetsToFile());
    QVERIFY(!image().writePresetRecordToFile(0, 0));
    QVERIFY(!image().readPresetRecordFromFile(0, 0));
    image().closePresetFile();
}

// Everything resetAll covers returns to its construction value; what it
// does not cover (busy level, setup items) stays.
void TestLocalDevice::resetAllRestoresChannelsAndState()
{
    CLocalDevice& d = image();
    // A snapshot taken before any change, to compare against once resetAll has run.
    const QByteArray fresh = fingerprint(d);

    d.setHPFFreq(1, 3);
    d.setLPFSlope(2, 1);
    d.setBandType(0, 0, 3);
    d.storeBandGain(5, 2, 200, 0);
    d.setChannelParam5(3, 1);
    d.setOnline(1);
    d.setLockType(2, "pass");
    d.setDeviceAddress(9);
    d.setOutputMode(3);
    d.setCurrentChannel(4);
    d.setCurrentBand(2);
    d.setLink(1);
    d.setInputLink(1);
    d.setStatusByte(5, 1);
    d.savePreset(6, "Six             ");
    d.storeSetupItem(5, 3);
    d.setBusy(7);

    // Attached after the changes, so it records only what resetAll announces.
    RecordingListener listener(d);
    d.resetAll();

    // resetAll sends exactly six RC_CHANNEL_CHANGED refreshes, one per channel in order 0 to 5,
    // with the channel in the first argument.
    QCOMPARE(listener.codes(), QList<int>(6, RC_CHANNEL_CHANGED));
    for (int ch = 0; ch < 6; ++ch)
        QCOMPARE(listener.refreshes()[ch].a, ch);
    QCOMPARE(d.getBusy(), 7);
    QCOMPARE(d.getSetupItem(5), uchar(3));

    // Busy and setup item 5 are put back to zero by hand. The fingerprint then matches the fresh
    // one, which shows both start at zero and resetAll restored everything else.
    d.setBusy(0);
    d.storeSetupItem(5, 0);
    QVERIFY(fingerprint(d) == fresh);
}

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestLocalDevice)
#include "tst_localdevice.moc"
