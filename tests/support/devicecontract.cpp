/*
 * Contract tests that any IDEVICE from createDevice() has to pass; init() makes a fresh device for
 * each test and cleanup() drops it. They cover how broadcasts walk the listener list when
 * listeners are added, removed, deleted or nested mid-walk, the state after construction, how
 * setters and stores clamp, cap and broadcast, and that out-of-range indexes change nothing and
 * stay silent. fingerprint() turns every readable field into one byte array, so a whole-image
 * "nothing changed" is a single comparison. RecordingListener objects, registered on the device,
 * record what each broadcast delivered and in what order.
 */
#include "support/devicecontract.h"

#include "device/iprotocol.h"
#include "support/recordinglistener.h"

#include <QTest>

#include <array>
#include <cstring>

namespace {

// Channels are indexed 0 to 5; the bounds tests use 6 as the first index outside.
constexpr int kChannels = 6;
// Band slots per channel; 30 is the first slot outside.
constexpr int kBandSlots = 30;
// Programs in the program area; 58 is the first program outside.
constexpr int kProgramsInArea = 58;
// Fill for the program area and for preset names, as the start-state tests expect.
constexpr char kBlank = ' ';

QByteArray blanks(int count)
{
    return QByteArray(count, kBlank);
}

// Builds the list from a brace list so that QCOMPARE calls can take one inline.
QList<RecordingListener::Refresh> refreshList(std::initializer_list<RecordingListener::Refresh> items)
{
    return QList<RecordingListener::Refresh>(items);
}

// "AB" -> {"A:<code>", "B:<code>"}: the journal a walk over A and B leaves.
QStringList walk(const QString& names, int code)
{
    // A negative code stands for a tick, so walk("AB", -1) gives {"A:tick", "B:tick"}; the tests
    // pass -1 for every tick walk.
    QStringList entries;
    for (QChar name : names)
        entries.append(code < 0 ? QStringLiteral("%1:tick").arg(name)
                                : QStringLiteral("%1:%2").arg(name).arg(code));
    return entries;
}

} // namespace

// Each scalar getter is appended as an 8-byte qint64 and each buffer as raw bytes, always in the
// same order, so two fingerprints match only when every read matches. Several loops run one index
// past a range (name positions to 20, programs to 50, aux to 64, linked channels -1 and 6) so that
// clamped reads are covered too.
QByteArray DeviceContract::fingerprint(IDEVICE& d)
{
    QByteArray out;
    // Values are written in host byte order at a fixed width of 8 bytes, whatever the getter's own
    // type.
    auto put = [&out](qint64 v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };

    for (int ch = 0; ch < kChannels; ++ch) {
        put(d.getHPFFreq(ch));
        put(d.getLPFFreq(ch));
        put(d.getHPFSlope(ch));
        put(d.getLPFSlope(ch));
        put(d.getGeqMode(ch));
        put(d.getEqBypass(ch));
        put(d.getChannelParam1(ch));
        put(d.getChannelParam2(ch));
        put(d.getChannelParam3(ch));
        put(d.getChannelParam4(ch));
        put(d.getChannelParam5(ch));
        put(d.getChannelParam6(ch));
        put(d.getChannelParam7(ch));
        put(d.getChannelParam8(ch));
        put(d.getChannelParam9(ch));
        put(d.getChannelParam10(ch));
        for (int band = 0; band < kBandSlots; ++band) {
            put(d.getBandFreq(ch, band));
            put(d.getBandGain(ch, band));
            put(d.getBandQ(ch, band));
            put(d.getBandType(ch, band));
            put(d.getBandBypass(ch, band));
            put(d.getGeqGain(ch, band));
        }
    }

    // 58 programs of 8 chunks of 64 bytes.
    uchar chunk[64];
    for (int program = 0; program < kProgramsInArea; ++program) {
        for (int c = 0; c < 8; ++c) {
            d.getProgramChunk(uchar(program), uchar(c), chunk);
            out.append(reinterpret_cast<const char*>(chunk), sizeof chunk);
        }
    }
    uchar image[512];
    out.append(reinterpret_cast<const char*>(d.getProgramImage(image)), sizeof image);
    // Goes past the 40 named programs up to 50, the program where clamped name writes land (see
    // programNamePositionsAreClamped).
    for (int program = 0; program <= 50; ++program)
        for (int pos = 0; pos <= 20; ++pos)
            out.append(d.getProgramNameChar(program, pos));
    // Records 0 to 40; 41 is the first one outside.
    for (int record = 0; record < 41; ++record)
        d.getNameRecordBytes(uchar(record), out);

    uchar setup[30];
    out.append(reinterpret_cast<const char*>(d.getSetupBlock(setup)), sizeof setup);
    // Up to 64, the index where out-of-range aux stores land.
    for (int i = 0; i <= 64; ++i)
        put(d.getAuxParam(uchar(i)));
    uchar ir[64];
    out.append(reinterpret_cast<const char*>(d.getIrTable(ir)), sizeof ir);
    uchar rs232[82];
    out.append(reinterpret_cast<const char*>(d.getRs232Table(rs232)), sizeof rs232);
    for (int i = 0; i < 8; ++i)
        put(d.getStatusByte(uchar(i)));
    DeviceInfo info;
    out.append(reinterpret_cast<const char*>(d.getDeviceInfo(&info)->bytes), DeviceInfo::kSize);

    char record[16];
    // 18 presets, each with a used flag, a 16-byte name and 26 records of 16 bytes.
    for (int preset = 0; preset < 18; ++preset) {
        put(d.isPresetUsed(preset));
        d.getPresetName(preset, record);
        out.append(record, sizeof record);
        for (int r = 0; r < 26; ++r) {
            d.getPresetRecord(preset, r, record);
            out.append(record, sizeof record);
        }
    }

    for (qint64 v :
         {qint64(d.getOnline()),         qint64(d.getLockType()),       qint64(d.getDeviceAddress()),
          qint64(d.getOutputMode()),     qint64(d.getCurrentChannel()), qint64(d.getCurrentBand()),
          qint64(d.getCurrentGeqBand()), qint64(d.getLink()),           qint64(d.getDelayUnit()),
          qint64(d.getEditEnable()),     qint64(d.getEditLock()),       qint64(d.getInputLink()),
          qint64(d.getBusy()),           qint64(d.getReplyPending()),   qint64(d.getCounter()),
          qint64(d.getBlockReceived()),  qint64(d.getSpareFlag()),      qint64(d.getLevel1()),
          qint64(d.getLevel2()),         qint64(d.getLevel3()),         qint64(d.getLevel4()),
          qint64(d.getLevel5()),         qint64(d.getLevel6())})
        put(v);
    // Includes -1 and 6, for which getLinkedChannel answers -1.
    for (int ch = -1; ch <= 6; ++ch)
        put(d.getLinkedChannel(ch));
    return out;
}

void DeviceContract::init()
{
    // A failed QVERIFY in init skips the test function, so no test runs on a null device.
    m_device = createDevice();
    QVERIFY(m_device);
}

void DeviceContract::cleanup()
{
    m_device.reset();
}

// ---- Listener list and broadcast ------------------------------------------------------

void DeviceContract::broadcastReachesListenersInRegistrationOrder()
{
    // One journal shared by all three listeners records the order of calls across them.
    QStringList journal;
    RecordingListener a(device(), "A", &journal);
    RecordingListener b(device(), "B", &journal);
    RecordingListener c(device(), "C", &journal);

    device().notifyRefresh(0x55, 7, -3);
    device().notifyTimeOut();

    // All three listeners hear the refresh, in registration order, before any of them hears the
    // tick.
    QCOMPARE(journal, walk("ABC", 0x55) + walk("ABC", -1));
    QCOMPARE(b.refreshes(), refreshList({{0x55, 7, -3}}));
    QCOMPARE(c.ticks(), 1);
}

void DeviceContract::nullIsIgnoredAndDuplicatesAreCalledPerEntry()
{
    // A null registration is ignored instead of being called later.
    device().addDispWidget(nullptr);
    device().notifyRefresh(1, 0, 0); // a null entry would crash here
    device().notifyTimeOut();

    QStringList journal;
    RecordingListener a(device(), "A", &journal);
    RecordingListener b(device(), "B", &journal);
    // Attaching A again adds a second entry, so the list is A B A and A is called twice per
    // broadcast.
    a.attach(); // list: A B A

    device().notifyRefresh(1, 0, 0);
    QCOMPARE(journal, walk("ABA", 1));

    // Detaching removes only the earlier of A's two entries.
    a.detach(); // the first A goes: B A
    journal.clear();
    device().notifyRefresh(2, 0, 0);
    QCOMPARE(journal, walk("BA", 2));
}

// remover and victim index into A, B, C; firstWalk is the journal of the walk during which the
// removal happens, and secondWalk that of the next walk.
void DeviceContract::removalDuringWalk_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("remover");
    QTest::addColumn<int>("victim");
    QTest::addColumn<QString>("firstWalk");
    QTest::addColumn<QString>("secondWalk");

    for (bool tick : {false, true}) {
        const char* kind = tick ? "tick" : "refresh";
        // A removes C before C's turn, so C is skipped in the same walk.
        QTest::addRow("%s: earlier removes later", kind) << tick << 0 << 2 << "AB"
                                                         << "AB";
        QTest::addRow("%s: removes the next one", kind) << tick << 0 << 1 << "AC"
                                                        << "AC";
        // B removes A, which was already called, so the first walk still shows all three.
        QTest::addRow("%s: later removes earlier", kind) << tick << 1 << 0 << "ABC"
                                                         << "BC";
        // B removes itself, and C after it is still called exactly once.
        QTest::addRow("%s: removes itself", kind) << tick << 1 << 1 << "ABC"
                                                  << "AC";
    }
}

// A removed listener is not called again, even in the walk that removed it,
// and no listener after it is skipped or called twice.
void DeviceContract::removalDuringWalk()
{
    QFETCH(bool, tick);
    QFETCH(int, remover);
    QFETCH(int, victim);
    QFETCH(QString, firstWalk);
    QFETCH(QString, secondWalk);

    QStringList journal;
    RecordingListener a(device(), "A", &journal);
    RecordingListener b(device(), "B", &journal);
    RecordingListener c(device(), "C", &journal);
    std::array<RecordingListener*, 3> listeners{&a, &b, &c};

    // The handler runs on every broadcast, so the flag makes sure the victim is detached only
    // once.
    bool removed = false;
    auto removeOnce = [&] {
        if (!removed) {
            removed = true;
            listeners[victim]->detach();
        }
    };
    // Both handlers are set so that the same row works for a refresh and for a tick.
    listeners[remover]->onRefresh = [&](int, int, int) { removeOnce(); };
    listeners[remover]->onTick = removeOnce;

    // -1 matches walk's tick entries; 9 is just a code to broadcast.
    const int code = tick ? -1 : 9;
    auto broadcast = [&] { tick ? device().notifyTimeOut() : device().notifyRefresh(code, 0, 0); };

    broadcast();
    QCOMPARE(journal, walk(firstWalk, code));
    journal.clear();
    broadcast();
    QCOMPARE(journal, walk(secondWalk, code));
}

void DeviceContract::additionDuringWalkCountsFromNextBroadcast_data()
{
    QTest::addColumn<bool>("tick");
    QTest::newRow("refresh") << false;
    QTest::newRow("tick") << true;
}

// A dialog that a refresh handler opens registers during the walk; it is
// called from the next broadcast on.
void DeviceContract::additionDuringWalkCountsFromNextBroadcast()
{
    QFETCH(bool, tick);

    QStringList journal;
    RecordingListener a(device(), "A", &journal);
    RecordingListener b(device(), "B", &journal);
    // The owner keeps D alive until the test ends, and creating it is what registers it.
    std::unique_ptr<RecordingListener> opened;
    auto open = [&] {
        if (!opened)
            opened = std::make_unique<RecordingListener>(device(), "D", &journal);
    };
    a.onRefresh = [&](int, int, int) { open(); };
    a.onTick = open;

    const int code = tick ? -1 : 4;
    auto broadcast = [&] { tick ? device().notifyTimeOut() : device().notifyRefresh(code, 0, 0); };

    broadcast();
    // D, registered during the first walk, is not called in it.
    QCOMPARE(journal, walk("AB", code));
    journal.clear();
    broadcast();
    QCOMPARE(journal, walk("ABD", code));
}

void DeviceContract::listenerDeletedDuringWalkIsNotCalled()
{
    QStringList journal;
    RecordingListener a(device(), "A", &journal);
    auto b = std::make_unique<RecordingListener>(device(), "B", &journal);
    RecordingListener c(device(), "C", &journal);
    a.onRefresh = [&](int, int, int) { b.reset(); }; // B's destructor unregisters

    device().notifyRefresh(3, 0, 0);
    QCOMPARE(journal, walk("AC", 3));
    journal.clear();
    device().notifyTimeOut();
    // The tick walk after the deletion skips B as well.
    QCOMPARE(journal, walk("AC", -1));
}

void DeviceContract::nestedBroadcastSeesRemovalAndOuterWalkGoesOn()
{
    QStringList journal;
    RecordingListener a(device(), "A", &journal);
    RecordingListener b(device(), "B", &journal);
    RecordingListener c(device(), "C", &journal);
    // On code 1 only, A detaches C and broadcasts code 2 from inside the walk; code 2 itself
    // triggers nothing.
    a.onRefresh = [&](int code, int, int) {
        if (code == 1) {
            c.detach();
            device().notifyRefresh(2, 0, 0);
        }
    };

    device().notifyRefresh(1, 0, 0);
    // A's own entry comes before its handler runs; the nested walk reaches A and B but not C, then
    // the outer walk goes on to B and skips C.
    QCOMPARE(journal, QStringList({"A:1", "A:2", "B:2", "B:1"}));
    journal.clear();
    device().notifyRefresh(3, 0, 0);
    QCOMPARE(journal, walk("AB", 3));
}

// ---- State after construction -------------------------------------------------------------

void DeviceContract::stateAfterConstruction()
{
    // Every flag starts at 0 except the device address and output mode at 1, and all six levels
    // start at 60.
    IDEVICE& d = device();
    QCOMPARE(d.getOnline(), uchar(0));
    QCOMPARE(d.getDeviceAddress(), uchar(1));
    QCOMPARE(d.getOutputMode(), uchar(1));
    QCOMPARE(d.getBusy(), 0);
    QCOMPARE(d.getReplyPending(), uchar(0));
    QCOMPARE(d.getBlockReceived(), uchar(0));
    QCOMPARE(d.getCounter(), 0);
    QCOMPARE(d.getLockType(), uchar(0));
    QCOMPARE(d.getCurrentChannel(), uchar(0));
    QCOMPARE(d.getCurrentBand(), uchar(0));
    QCOMPARE(d.getCurrentGeqBand(), uchar(0));
    QCOMPARE(d.getLink(), uchar(0));
    QCOMPARE(d.getInputLink(), uchar(0));
    QCOMPARE(d.getEditEnable(), uchar(0));
    QCOMPARE(d.getEditLock(), uchar(0));
    QCOMPARE(d.getSpareFlag(), uchar(0));
    QCOMPARE(d.isChinese(), false);
    QCOMPARE(d.getInputGain(0), 0);
    for (uchar level :
         {d.getLevel1(), d.getLevel2(), d.getLevel3(), d.getLevel4(), d.getLevel5(), d.getLevel6()})
        QCOMPARE(level, uchar(60));

    DeviceInfo info;
    // The 0xEE fill shows that getDeviceInfo writes every byte; it also returns the buffer it was
    // given.
    std::memset(info.bytes, 0xEE, sizeof info.bytes);
    QCOMPARE(d.getDeviceInfo(&info), &info);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(info.bytes), DeviceInfo::kSize),
             QByteArray(DeviceInfo::kSize, '\0'));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(d.getStatusByte(uchar(i)), uchar(0));
}

// Each row gives the frequency indexes of the bands in use, so the list length is the count of
// bands in use.
void DeviceContract::channelsAfterConstruction_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QList<int>>("bandFreqs");
    QTest::addColumn<int>("hpfFreq");
    QTest::addColumn<int>("hpfSlope");
    QTest::addColumn<int>("lpfSlope");

    QTest::newRow("microphone") << 0 << QList<int>{47, 83, 118, 154, 190, 226, 262, 298, 334, 367} << 35 << 1
                                << 0;
    QTest::newRow("music") << 1 << QList<int>{118, 166, 215, 259, 310, 358, 382} << 35 << 1 << 0;
    QTest::newRow("subwoofer") << 2 << QList<int>{89, 108, 128} << 35 << 8 << 7;
    QTest::newRow("centre") << 3 << QList<int>{119, 238, 358} << 0 << 1 << 0;
    QTest::newRow("surround") << 4 << QList<int>{119, 238, 358} << 35 << 1 << 0;
    QTest::newRow("main") << 5 << QList<int>{119, 181, 238, 300, 358} << 35 << 1 << 0;
}

// The channel reset first, then the band defaults over the bands in use.
void DeviceContract::channelsAfterConstruction()
{
    QFETCH(int, channel);
    QFETCH(QList<int>, bandFreqs);
    QFETCH(int, hpfFreq);
    QFETCH(int, hpfSlope);
    QFETCH(int, lpfSlope);
    IDEVICE& d = device();

    QCOMPARE(d.getHPFFreq(channel), hpfFreq);
    QCOMPARE(d.getLPFFreq(channel), 394);
    QCOMPARE(d.getHPFSlope(channel), hpfSlope);
    QCOMPARE(d.getLPFSlope(channel), lpfSlope);
    QCOMPARE(d.getGeqMode(channel), uchar(0));
    QCOMPARE(d.getEqBypass(channel), uchar(0));
    const QList<int> params{d.getChannelParam1(channel), d.getChannelParam2(channel),
                            d.getChannelParam3(channel), int(d.getChannelParam4(channel)),
                            d.getChannelParam5(channel), d.getChannelParam6(channel),
                            d.getChannelParam7(channel), d.getChannelParam8(channel),
                            d.getChannelParam9(channel), d.getChannelParam10(channel)};
    QCOMPARE(params, QList<int>({80, 0, 0, 0, 30, 11, 0, 11, 0, 0}));

    // Bands below 15 get the reset values 238, 150 and Q 10; bands in use then take their own
    // frequency, Q 21 and graphic gain 150; bands 15 to 29 stay zero. E.g. music band 7 is not in
    // use among its 7, so it reads 238, 150, Q 10 and graphic gain 0.
    for (int band = 0; band < kBandSlots; ++band) {
        const bool inUse = band < bandFreqs.size();
        const bool reset = band < 15;
        QCOMPARE(d.getBandFreq(channel, band), inUse ? bandFreqs[band] : reset ? 238 : 0);
        QCOMPARE(d.getBandGain(channel, band), reset ? 150 : 0);
        QCOMPARE(d.getBandQ(channel, band), uchar(inUse ? 21 : reset ? 10 : 0));
        QCOMPARE(d.getBandType(channel, band), uchar(0));
        QCOMPARE(d.getBandBypass(channel, band), uchar(0));
        QCOMPARE(d.getGeqGain(channel, band), inUse ? 150 : 0);
    }
}

void DeviceContract::programAreaAndNamesStartBlank()
{
    uchar chunk[64];
    for (int program = 0; program < kProgramsInArea; ++program) {
        for (int c = 0; c < 8; ++c) {
            device().getProgramChunk(uchar(program), uchar(c), chunk);
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(chunk), 64), blanks(64));
        }
    }
    // Names are 20 blank characters with '\0' at position 20; program 40, the first past them,
    // reads '\0'.
    for (int program = 0; program < 40; ++program) {
        QCOMPARE(device().getProgramNameChar(program, 0), kBlank);
        QCOMPARE(device().getProgramNameChar(program, 19), kBlank);
        QCOMPARE(device().getProgramNameChar(program, 20), '\0');
    }
    QCOMPARE(device().getProgramNameChar(40, 0), '\0');
}

void DeviceContract::onlyPresetZeroStartsUsed()
{
    char name[16];
    QVERIFY(device().isPresetUsed(0));
    device().getPresetName(0, name);
    QCOMPARE(QByteArray(name, 16), blanks(16));
    for (int preset = 1; preset < 18; ++preset) {
        QVERIFY(!device().isPresetUsed(preset));
        // The 'x' fill shows that getPresetName writes all 16 bytes even for an unused preset.
        std::memset(name, 'x', sizeof name);
        device().getPresetName(preset, name);
        QCOMPARE(QByteArray(name, 16), blanks(16));
    }
}

void DeviceContract::queueRoomIsWholeWithoutALink()
{
    // With no link attached the queue reports its whole limit.
    QCOMPARE(device().queueRoom(), PACKET_QUEUE_LIMIT);
}

// ---- Crossover ---------------------------------------------------------------------------------

void DeviceContract::frequencyBroadcastPrecedesStore_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("expectedCode");

    QTest::newRow("setHPFFreq") << "setHPFFreq" << 1 << RC_HPF_FREQ;
    QTest::newRow("setHPFFreq subwoofer") << "setHPFFreq" << 2 << RC_HPF_FREQ;
    QTest::newRow("setLPFFreq") << "setLPFFreq" << 3 << RC_LPF_FREQ;
    QTest::newRow("storeLPFFreq") << "storeLPFFreq" << 5 << RC_LPF_FREQ;
}

// Listeners handling the frequency code on the broadcasting thread still read
// the previous index.
void DeviceContract::frequencyBroadcastPrecedesStore()
{
    QFETCH(QString, op);
    QFETCH(int, channel);
    QFETCH(int, expectedCode);
    // Only setHPFFreq touches the high-pass frequency; both other ops work on the low-pass one.
    const bool highPass = op == "setHPFFreq";
    auto read = [&] { return highPass ? device().getHPFFreq(channel) : device().getLPFFreq(channel); };
    const int before = read();

    RecordingListener listener(device());
    int seenDuringBroadcast = -1;
    // Records the frequency as it was at the moment the listener is called.
    listener.onRefresh = [&](int, int, int) { seenDuringBroadcast = read(); };

    if (op == "setHPFFreq")
        device().setHPFFreq(channel, 300);
    else if (op == "setLPFFreq")
        device().setLPFFreq(channel, 300);
    else
        device().storeLPFFreq(channel, 300);

    // Exactly one refresh, carrying the channel as its first argument.
    QCOMPARE(listener.refreshes(), refreshList({{expectedCode, channel, 0}}));
    QCOMPARE(seenDuringBroadcast, before);
    QCOMPARE(read(), 300);
}

void DeviceContract::slopeStoresAndBroadcasts_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QList<int>>("codes");

    // The codes are those seen on the subwoofer, channel 2, where the test applies the op first.
    QTest::newRow("setHPFSlope") << "setHPFSlope" << QList<int>{RC_HPF_SLOPE, RC_EQ_CHANGED};
    QTest::newRow("setLPFSlope") << "setLPFSlope" << QList<int>{RC_LPF_SLOPE, RC_EQ_CHANGED};
    QTest::newRow("storeHPFSlope") << "storeHPFSlope" << QList<int>{};
    QTest::newRow("storeLPFSlope") << "storeLPFSlope" << QList<int>{RC_LPF_SLOPE};
}

// Slopes are stored before anything is broadcast; only the subwoofer reports
// what was stored.
void DeviceContract::slopeStoresAndBroadcasts()
{
    QFETCH(QString, op);
    QFETCH(QList<int>, codes);
    const bool highPass = op.contains("HPF");
    auto read = [&](int ch) { return highPass ? device().getHPFSlope(ch) : device().getLPFSlope(ch); };

    RecordingListener listener(device());
    QList<int> seenDuringBroadcast;
    // Reads channel 2 at each refresh, so a list of 4s shows the slope was stored before every
    // broadcast.
    listener.onRefresh = [&](int, int, int) { seenDuringBroadcast.append(read(2)); };
    auto apply = [&](int ch, int slope) {
        if (op == "setHPFSlope")
            device().setHPFSlope(ch, slope);
        else if (op == "setLPFSlope")
            device().setLPFSlope(ch, slope);
        else if (op == "storeHPFSlope")
            device().storeHPFSlope(ch, slope);
        else
            device().storeLPFSlope(ch, slope);
    };

    apply(2, 4);
    QCOMPARE(listener.codes(), codes);
    for (const RecordingListener::Refresh& r : listener.refreshes())
        QCOMPARE(r.a, 2);
    QCOMPARE(seenDuringBroadcast, QList<int>(codes.size(), 4));
    QCOMPARE(read(2), 4);

    // On channel 0 a slope of 5 leaves the defaults 1 and 0 in place, for each of the four ops.
    apply(0, 5);
    QCOMPARE(device().getHPFSlope(0), 1);
    QCOMPARE(device().getLPFSlope(0), 0);
}

// Storing on the subwoofer caps the high-pass frequency at 238, while storing elsewhere does not;
// of the calls here only setHPFFreq broadcasts.
void DeviceContract::subwooferHighPassStoreIsCapped()
{
    RecordingListener listener(device());
    device().storeHPFFreq(2, 300);
    device().storeHPFFreq(1, 300);
    QCOMPARE(device().getHPFFreq(2), 238);
    QCOMPARE(device().getHPFFreq(1), 300);
    device().storeHPFFreq(2, 200);
    QCOMPARE(device().getHPFFreq(2), 200);
    device().setHPFFreq(2, 300); // only the store caps
    QCOMPARE(device().getHPFFreq(2), 300);
    QCOMPARE(listener.codes(), QList<int>{RC_HPF_FREQ});
}

// ---- Bands -----------------------------------------------------------------------------------------

void DeviceContract::bandFrequencyIsClampedByType_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    // Types 0 to 3 are peak, low shelf, high shelf and high cut; e.g. a low shelf on music at 400
    // comes down to 382, and on the subwoofer to 238.
    QTest::newRow("low shelf above 16 kHz") << 1 << 1 << 400 << 382;
    QTest::newRow("low shelf in range") << 1 << 1 << 300 << 300;
    QTest::newRow("subwoofer low shelf above 1 kHz") << 2 << 1 << 400 << 238;
    QTest::newRow("high shelf below 35 Hz") << 1 << 2 << 10 << 65;
    QTest::newRow("subwoofer high shelf below 1 kHz") << 2 << 2 << 10 << 238;
    QTest::newRow("subwoofer high shelf in range") << 2 << 2 << 300 << 300;
    QTest::newRow("high cut below 12.1 kHz") << 1 << 3 << 100 << 367;
    QTest::newRow("subwoofer high cut") << 2 << 3 << 100 << 367;
    QTest::newRow("peak keeps 400") << 1 << 0 << 400 << 400;
    QTest::newRow("unknown type keeps 400") << 0 << 7 << 400 << 400;
}

void DeviceContract::bandFrequencyIsClampedByType()
{
    QFETCH(int, channel);
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(int, expected);

    // The types are set before the listener exists, so it sees only the frequency writes.
    device().setBandType(channel, 1, type);
    device().setBandType(channel, 2, type);
    RecordingListener listener(device());

    device().setBandFreq(channel, 1, index);
    device().storeBandFreqGainQ(channel, 2, index, 150, 10);

    QCOMPARE(device().getBandFreq(channel, 1), expected);
    QCOMPARE(device().getBandFreq(channel, 2), expected);
    // Neither setBandFreq nor storeBandFreqGainQ broadcasts, even when it clamps.
    QVERIFY(listener.refreshes().isEmpty());
}

void DeviceContract::bandTypeChangeLoadsDefaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("q");

    QTest::newRow("peak") << 0 << 238 << 10;
    QTest::newRow("low shelf") << 1 << 238 << 35;
    QTest::newRow("high shelf") << 2 << 238 << 35;
    QTest::newRow("high cut keeps Q") << 3 << 382 << 17;
    QTest::newRow("unknown type only resets gain") << 5 << 100 << 17;
}

void DeviceContract::bandTypeChangeLoadsDefaults()
{
    QFETCH(int, type);
    QFETCH(int, freq);
    QFETCH(int, q);

    // Frequency 100, gain 200 and Q 17 are loaded first so that each row shows what a type change
    // replaces: gain always becomes 150, and the unknown type 5 keeps frequency 100 and Q 17.
    device().storeBandFreqGainQ(2, 1, 100, 200, 17);
    RecordingListener listener(device());
    device().setBandType(2, 1, type);

    QCOMPARE(device().getBandType(2, 1), uchar(type));
    QCOMPARE(device().getBandFreq(2, 1), freq);
    QCOMPARE(device().getBandGain(2, 1), 150);
    QCOMPARE(device().getBandQ(2, 1), uchar(q));
    QCOMPARE(listener.refreshes(), refreshList({{RC_BAND_CHANGED, 0, 0}}));
}

void DeviceContract::gainStoresClampAndPickTheirTable_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("geq");
    QTest::addColumn<int>("bandGain");
    QTest::addColumn<int>("geqGain");
    QTest::addColumn<QList<int>>("codes");

    const QList<int> none;
    // A geq selector of 1 writes the graphic table and any other value the band table; gains above
    // 270 come down to 270, low values stay, and only the drag store and storeGeqGainNotify differ
    // (unclamped, and broadcasting).
    QTest::newRow("setBandGain band") << "setBandGain" << 300 << 0 << 270 << 150 << none;
    QTest::newRow("setBandGain graphic") << "setBandGain" << 300 << 1 << 150 << 270 << none;
    QTest::newRow("setBandGain other selector") << "setBandGain" << 200 << 2 << 200 << 150 << none;
    QTest::newRow("setBandGain lower") << "setBandGain" << 3 << 0 << 3 << 150 << none;
    QTest::newRow("storeBandGain band") << "storeBandGain" << 271 << 0 << 270 << 150 << none;
    QTest::newRow("storeBandGain graphic") << "storeBandGain" << 100 << 1 << 150 << 100 << none;
    QTest::newRow("storeGeqGain") << "storeGeqGain" << 300 << 0 << 150 << 270 << none;
    QTest::newRow("setGeqGain") << "setGeqGain" << 260 << 0 << 150 << 260 << none;
    QTest::newRow("storeGeqGainNotify")
        << "storeGeqGainNotify" << 280 << 0 << 150 << 270 << QList<int>{RC_BAND_CHANGED};
    QTest::newRow("drag stores unclamped") << "storeBandFreqGainQ" << 300 << 0 << 300 << 150 << none;
}

// On the subwoofer, where no cap applies.
void DeviceContract::gainStoresClampAndPickTheirTable()
{
    QFETCH(QString, op);
    QFETCH(int, gain);
    QFETCH(int, geq);
    QFETCH(int, bandGain);
    QFETCH(int, geqGain);
    QFETCH(QList<int>, codes);

    // Subscribed before the write, so the codes column lists everything the write broadcast.
    RecordingListener listener(device());
    if (op == "setBandGain")
        device().setBandGain(2, 1, gain, char(geq));
    else if (op == "storeBandGain")
        device().storeBandGain(2, 1, gain, char(geq));
    else if (op == "storeGeqGain")
        device().storeGeqGain(2, 1, gain);
    else if (op == "setGeqGain")
        device().setGeqGain(2, 1, gain);
    else if (op == "storeGeqGainNotify")
        device().storeGeqGainNotify(2, 1, gain);
    else
        device().storeBandFreqGainQ(2, 1, 108, gain, 21);

    QCOMPARE(device().getBandGain(2, 1), bandGain);
    QCOMPARE(device().getGeqGain(2, 1), geqGain);
    QCOMPARE(listener.codes(), codes);
}

void DeviceContract::gainCapsFollowSetupLimits_data()
{
    QTest::addColumn<int>("micLimit");
    QTest::addColumn<int>("musicLimit");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("expected");

    // Item 28 is the microphone limit and item 29 the music limit; the cap is 210 plus the limit,
    // at most 270: mic limit 20 caps bands 0 to 9 at 230, music limit 10 caps bands 0 to 6 at 220,
    // limit 0 gives 210, and limit 100 stops at 270.
    QTest::newRow("mic band 3") << 20 << 0 << "band" << 0 << 3 << 260 << 230;
    QTest::newRow("mic graphic band 3") << 20 << 0 << "graphic" << 0 << 3 << 260 << 230;
    QTest::newRow("mic last capped band") << 20 << 0 << "band" << 0 << 9 << 260 << 230;
    QTest::newRow("mic band 10 uncapped") << 20 << 0 << "band" << 0 << 10 << 260 << 260;
    QTest::newRow("mic graphic band 12 uncapped") << 20 << 0 << "graphic" << 0 << 12 << 260 << 260;
    QTest::newRow("mic drag") << 20 << 0 << "drag" << 0 << 2 << 300 << 230;
    QTest::newRow("mic below cap") << 20 << 0 << "band" << 0 << 3 << 229 << 229;
    QTest::newRow("music band 6") << 0 << 10 << "band" << 1 << 6 << 260 << 220;
    QTest::newRow("music band 7 uncapped") << 0 << 10 << "band" << 1 << 7 << 260 << 260;
    QTest::newRow("music graphic band 7 uncapped") << 0 << 10 << "graphic" << 1 << 7 << 260 << 260;
    QTest::newRow("unset limit caps at 210") << 0 << 0 << "band" << 0 << 0 << 260 << 210;
    QTest::newRow("subwoofer never capped") << 0 << 0 << "band" << 2 << 0 << 260 << 260;
    QTest::newRow("cap above maximum") << 100 << 0 << "band" << 0 << 0 << 300 << 270;
}

void DeviceContract::gainCapsFollowSetupLimits()
{
    QFETCH(int, micLimit);
    QFETCH(int, musicLimit);
    QFETCH(QString, op);
    QFETCH(int, channel);
    QFETCH(int, band);
    QFETCH(int, gain);
    QFETCH(int, expected);

    device().storeSetupItem(28, uchar(micLimit));
    device().storeSetupItem(29, uchar(musicLimit));
    if (op == "band") {
        device().storeBandGain(channel, band, gain, 0);
        QCOMPARE(device().getBandGain(channel, band), expected);
    } else if (op == "graphic") {
        device().storeGeqGain(channel, band, gain);
        QCOMPARE(device().getGeqGain(channel, band), expected);
    } else {
        device().storeBandFreqGainQ(channel, band, 200, gain, 21);
        QCOMPARE(device().getBandGain(channel, band), expected);
    }
}

void DeviceContract::loweringALimitCapsStoredGains()
{
    // Both limits are raised to 60 first so that the stores below keep their gains uncapped.
    device().storeSetupItem(28, 60);
    device().storeSetupItem(29, 60);
    device().storeBandGain(0, 3, 260, 0);
    device().storeGeqGain(0, 4, 250);
    device().storeBandGain(1, 0, 265, 0);
    QCOMPARE(device().getBandGain(0, 3), 260);

    device().applyGainLimit(28, 0); // the caps act only through the setup items
    QCOMPARE(device().getBandGain(0, 3), 260);

    // Lowering the microphone limit to 20 caps the channel 0 gains already stored above 230 at
    // once, in both tables; the default 150 and the music channel are untouched.
    device().storeSetupItem(28, 20);
    QCOMPARE(device().getBandGain(0, 3), 230);
    QCOMPARE(device().getGeqGain(0, 4), 230);
    QCOMPARE(device().getBandGain(0, 0), 150);
    QCOMPARE(device().getBandGain(1, 0), 265);

    // The music limit of 0 caps channel 1's stored 265 at 210.
    device().storeSetupItem(29, 0);
    QCOMPARE(device().getBandGain(1, 0), 210);

    // Raising the limit again brings nothing back: the capped gains keep their lower values.
    device().storeSetupItem(28, 60); // raising a limit restores nothing
    QCOMPARE(device().getBandGain(0, 3), 230);
}

void DeviceContract::bandRecordConversion_data()
{
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("q");
    QTest::addColumn<int>("typeByte");
    QTest::addColumn<QList<int>>("stored"); // freq, gain, Q, type, bypass
    QTest::addColumn<QList<int>>("edited");

    // The low nibble of the type byte is the type and 0x10 the bypass flag; 0x20 is dropped. The
    // frequency is clamped to 395, the gain to 270 and Q to 39 on both paths.
    QTest::newRow("all out of range, bypassed high shelf")
        << 500 << 300 << 45 << 0x12 << QList<int>{395, 270, 39, 2, 1} << QList<int>{395, 270, 39, 0, 0};
    QTest::newRow("at the limits") << 395 << 270 << 39 << 0x00 << QList<int>{395, 270, 39, 0, 0}
                                   << QList<int>{395, 270, 39, 0, 0};
    QTest::newRow("bypassed low shelf")
        << 100 << 120 << 5 << 0x11 << QList<int>{100, 120, 5, 1, 1} << QList<int>{100, 120, 5, 0, 0};
    QTest::newRow("high cut") << 380 << 160 << 20 << 0x03 << QList<int>{380, 160, 20, 3, 0}
                              << QList<int>{380, 160, 20, 3, 0};
    QTest::newRow("type nibble 15") << 200 << 150 << 10 << 0x0F << QList<int>{200, 150, 10, 15, 0}
                                    << QList<int>{200, 150, 10, 0, 0};
    QTest::newRow("bit 5 alone") << 200 << 150 << 10 << 0x20 << QList<int>{200, 150, 10, 0, 0}
                                 << QList<int>{200, 150, 10, 0, 0};
    QTest::newRow("bypass and nibble 15")
        << 200 << 150 << 10 << 0x1F << QList<int>{200, 150, 10, 15, 1} << QList<int>{200, 150, 10, 0, 0};
}

// storeBandRecord loads a program's band and announces it; setBandRecord
// commits an edit quietly and takes no bypassed or unknown type.
void DeviceContract::bandRecordConversion()
{
    QFETCH(int, freq);
    QFETCH(int, gain);
    QFETCH(int, q);
    QFETCH(int, typeByte);
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, edited);

    BandRecord rec;
    rec.freq = quint16(freq);
    rec.gain = quint16(gain);
    rec.q = quint8(q);
    rec.type = quint8(typeByte);
    // Reads a subwoofer band as frequency, gain, Q, type and bypass.
    auto band = [&](int b) {
        return QList<int>{device().getBandFreq(2, b), device().getBandGain(2, b), device().getBandQ(2, b),
                          device().getBandType(2, b), device().getBandBypass(2, b)};
    };

    RecordingListener listener(device());
    // The same record goes to band 0 through storeBandRecord and to band 1 through setBandRecord,
    // so the two paths can be compared.
    device().storeBandRecord(2, 0, rec);
    QCOMPARE(band(0), stored);
    QCOMPARE(listener.refreshes(), refreshList({{RC_BAND_CHANGED, 0, 0}}));

    listener.clear();
    device().setBandRecord(2, 1, rec);
    QCOMPARE(band(1), edited);
    QVERIFY(listener.refreshes().isEmpty());
}

void DeviceContract::bandRecordReadsBack()
{
    device().setBandType(2, 1, 1);
    device().setBandBypass(2, 1, 1);
    // Type byte 17 is low shelf type 1 plus the 0x10 bypass flag; Q 35 is the low shelf default
    // from setBandType.
    const BandRecord rec = device().getBandRecord(2, 1);
    QCOMPARE(rec.freq, quint16(238));
    QCOMPARE(rec.gain, quint16(150));
    QCOMPARE(rec.q, quint8(35));
    QCOMPARE(rec.type, quint8(17));

    device().storeBandRecord(2, 2, rec);
    // A record read back and stored again reads back equal.
    QVERIFY(device().getBandRecord(2, 2) == rec);

    device().setBandBypass(2, 1, 0);
    QCOMPARE(device().getBandRecord(2, 1).type, quint8(1));
}

void DeviceContract::resetBandsLoadsChannelDefaults_data()
{
    channelsAfterConstruction_data();
}

// Only the bands in use return to their defaults; the rest of the channel's
// equaliser stays as it was.
void DeviceContract::resetBandsLoadsChannelDefaults()
{
    QFETCH(int, channel);
    QFETCH(QList<int>, bandFreqs);
    IDEVICE& d = device();
    const int used = bandFreqs.size();

    // The loop goes one band past those in use, so the first unused band is changed too and must
    // survive the reset.
    for (int band = 0; band <= used; ++band) {
        d.setBandType(channel, band, 3);
        d.storeBandGain(channel, band, 190, 0);
        d.storeGeqGain(channel, band, 180);
        d.setBandBypass(channel, band, 1);
    }
    d.setGeqMode(channel, 1);
    d.setEqBypass(channel, 1);

    RecordingListener listener(d);
    d.resetBands(channel);

    QCOMPARE(listener.refreshes(), refreshList({{RC_CHANNEL_CHANGED, channel, 0}}));
    for (int band = 0; band < used; ++band) {
        QCOMPARE(d.getBandFreq(channel, band), bandFreqs[band]);
        QCOMPARE(d.getBandGain(channel, band), 150);
        QCOMPARE(d.getGeqGain(channel, band), 150);
        QCOMPARE(d.getBandQ(channel, band), uchar(21));
        QCOMPARE(d.getBandType(channel, band), uchar(0));
        QCOMPARE(d.getBandBypass(channel, band), uchar(0));
    }
    QCOMPARE(d.getBandType(channel, used), uchar(3));
    QCOMPARE(d.getBandGain(channel, used), 190);
    QCOMPARE(d.getGeqGain(channel, used), 180);
    QCOMPARE(d.getBandBypass(channel, used), uchar(1));
    QCOMPARE(d.getGeqMode(channel), uchar(1));
    QCOMPARE(d.getEqBypass(channel), uchar(1));
}

void DeviceContract::currentChannelAndBandBroadcast()
{
    device().setCurrentBand(5);
    RecordingListener listener(device());

    // Changing the channel also returns the current band to 0.
    device().setCurrentChannel(3);
    QCOMPARE(device().getCurrentChannel(), uchar(3));
    QCOMPARE(device().getCurrentBand(), uchar(0));
    QCOMPARE(listener.refreshes(), refreshList({{RC_CHANNEL_CHANGED, 3, 0}}));

    listener.clear();
    device().setCurrentBand(14);
    QCOMPARE(device().getCurrentBand(), uchar(14));
    QCOMPARE(listener.refreshes(), refreshList({{RC_BAND_CHANGED, 0, 0}}));

    listener.clear();
    device().setCurrentGeqBand(7);
    QCOMPARE(device().getCurrentGeqBand(), uchar(7));
    // Choosing a graphic band broadcasts nothing.
    QVERIFY(listener.refreshes().isEmpty());
}

void DeviceContract::linkedChannelTable_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("partner");
    // Channels 0 and 2 are partners, as are 1 and 3; channels 4 to 7 have none.
    const int partners[] = {2, 3, 0, 1, -1, -1, -1, -1};
    for (int ch = 0; ch < 8; ++ch)
        QTest::addRow("channel %d", ch) << ch << partners[ch];
    QTest::newRow("negative channel") << -1 << -1;
}

void DeviceContract::linkedChannelTable()
{
    QFETCH(int, channel);
    QFETCH(int, partner);
    QCOMPARE(device().getLinkedChannel(channel), partner);
}

void DeviceContract::linkedQFollowsPartner()
{
    RecordingListener listener(device());

    // Without a link, Q changes only on the channel written, and quietly.
    device().setBandQ(0, 4, 30);
    QCOMPARE(device().getBandQ(0, 4), uchar(30));
    QCOMPARE(device().getBandQ(2, 4), uchar(10));
    QVERIFY(listener.refreshes().isEmpty());

    device().setLink(1);
    QCOMPARE(device().getLink(), uchar(1));
    // With the link on, the write is copied to partner channel 2 and one band-changed refresh
    // follows.
    device().setBandQ(0, 4, 31);
    QCOMPARE(device().getBandQ(0, 4), uchar(31));
    QCOMPARE(device().getBandQ(2, 4), uchar(31));
    QCOMPARE(listener.refreshes(), refreshList({{RC_BAND_CHANGED, 0, 0}}));

    listener.clear();
    const QByteArray before = fingerprint(device());
    device().setBandQ(4, 4, 32); // channel 4 has no partner in this mode
    QCOMPARE(device().getBandQ(4, 4), uchar(32));
    device().setBandQ(4, 4, 10);
    // Q is set back to its earlier 10, so an equal fingerprint shows that no other field changed.
    QCOMPARE(fingerprint(device()), before);
    QVERIFY(listener.refreshes().isEmpty());
}

void DeviceContract::eqSwitchStoresBypassAndMode()
{
    RecordingListener listener(device());
    // A first argument of 0 sets the bypass and 1 the graphic mode; no switch or setter here
    // broadcasts.
    device().setEqSwitch(0, 3, 1);
    QCOMPARE(device().getEqBypass(3), uchar(1));
    QCOMPARE(device().getGeqMode(3), uchar(0));
    device().setEqSwitch(1, 3, 1);
    QCOMPARE(device().getGeqMode(3), uchar(1));
    device().setGeqMode(4, 1);
    device().setEqBypass(5, 1);
    QCOMPARE(device().getGeqMode(4), uchar(1));
    QCOMPARE(device().getEqBypass(5), uchar(1));
    QVERIFY(listener.refreshes().isEmpty());
}

// ---- Other image fields --------------------------------------------------------------------------

void DeviceContract::deviceInfoFieldMapping_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("byte"); // -1: the field maps to nothing

    // Fields 0, 1, 6, 44, 58 and 60 land on the byte with their own number, fields 7 and 18 one
    // byte later, and fields 19, 59, 61, 62 and 255 nowhere.
    for (int field : {0, 1, 6, 44, 58, 60})
        QTest::addRow("field %d", field) << field << field;
    QTest::newRow("field 7") << 7 << 8;
    QTest::newRow("field 18") << 18 << 19;
    for (int field : {19, 59, 61, 62, 255})
        QTest::addRow("field %d ignored", field) << field << -1;
}

void DeviceContract::deviceInfoFieldMapping()
{
    QFETCH(int, field);
    QFETCH(int, byte);

    // Every other byte must stay zero, so a field that also wrote a second byte fails too.
    device().setDeviceInfoField(uchar(field), 0x5A);
    DeviceInfo info;
    device().getDeviceInfo(&info);
    QByteArray expected(DeviceInfo::kSize, '\0');
    if (byte >= 0)
        expected[byte] = 0x5A;
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(info.bytes), DeviceInfo::kSize), expected);
}

void DeviceContract::deviceInfoHighBytesAdd()
{
    DeviceInfo info;
    auto word = [&](int at) {
        device().getDeviceInfo(&info);
        return int(info.bytes[at] | (info.bytes[at + 1] << 8));
    };

    // Writing the high field adds to its byte: 0x12 + 0x01 makes 0x13, giving 0x1334; writing the
    // low field clears the high byte again.
    device().setDeviceInfoField(20, 0x34);
    device().setDeviceInfoField(21, 0x12);
    QCOMPARE(word(20), 0x1234);
    device().setDeviceInfoField(21, 0x01);
    QCOMPARE(word(20), 0x1334);
    device().setDeviceInfoField(20, 0x99); // the low field starts the value afresh
    QCOMPARE(word(20), 0x0099);

    device().setDeviceInfoField(42, 0x01);
    device().setDeviceInfoField(43, 0x02);
    // The pair 42 and 43 builds a word the same way, and byte 44 stays untouched.
    QCOMPARE(word(42), 0x0201);
    QCOMPARE(int(info.bytes[44]), 0);
}

void DeviceContract::programChunkFillsAreaAndCurrentProgram()
{
    QByteArray data;
    for (int i = 0; i < 64; ++i) {
        data.append(char(i + 1));
        device().setProgramByte(4, 2, uchar(i), uchar(i + 1));
    }
    device().setProgramByte(57, 7, 63, 0x77);

    uchar chunk[64];
    device().getProgramChunk(4, 2, chunk);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(chunk), 64), data);
    device().getProgramChunk(4, 1, chunk);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(chunk), 64), blanks(64));
    device().getProgramChunk(57, 7, chunk);
    QCOMPARE(chunk[63], uchar(0x77));

    // Chunk c, byte p sits at image offset c × 64 + p: chunk 2 starts at 128 and chunk 7, byte 63
    // is at 511.
    uchar image[512];
    device().getProgramImage(image);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(image) + 128, 64), data);
    QCOMPARE(image[0], uchar(0));
    QCOMPARE(image[511], uchar(0x77));
}

void DeviceContract::programNamePositionsAreClamped()
{
    // Program 60 is clamped to 50 and position 30 to 20, so both reads reach the same character.
    device().setProgramNameChar(60, 30, 'x');
    QCOMPARE(device().getProgramNameChar(50, 20), 'x');
    QCOMPARE(device().getProgramNameChar(60, 30), 'x');
    device().setProgramNameChar(3, 25, 'y');
    // Position 25 is clamped to 20, and position 19 keeps its blank.
    QCOMPARE(device().getProgramNameChar(3, 20), 'y');
    QCOMPARE(device().getProgramNameChar(3, 19), kBlank);
}

// getSetupItem reads nothing past item 25 and getSetupBlock hands out items
// 0 to 29: both are what the pages were built against.
void DeviceContract::setupAndAuxIndexesAreClamped()
{
    device().storeSetupItem(5, 7);
    device().storeSetupItem(25, 9);
    device().storeSetupItem(28, 3);
    QCOMPARE(device().getSetupItem(5), uchar(7));
    // Reads past item 25 return item 25's value, here 9.
    for (int id : {26, 28, 30, 255})
        QCOMPARE(device().getSetupItem(uchar(id)), uchar(9));

    uchar block[40];
    // The 0xEE fill marks the bytes that getSetupBlock does not write: it writes items 0 to 29, so
    // block[30] stays 0xEE.
    std::memset(block, 0xEE, sizeof block);
    device().storeSetupItem(40, 77);
    device().getSetupBlock(block);
    QCOMPARE(block[5], uchar(7));
    QCOMPARE(block[28], uchar(3));
    QCOMPARE(block[29], uchar(0));
    QCOMPARE(block[30], uchar(0xEE));
    // Item 40's value 77 shows up nowhere in the first 30 bytes.
    for (int item = 0; item < 30; ++item)
        QVERIFY(block[item] != 77);

    // getSetupItems hands out all 33 items, and no more.
    device().storeSetupItem(30, 7);
    device().storeSetupItem(32, 9);
    std::memset(block, 0xEE, sizeof block);
    // getSetupItems returns the buffer it was given and writes 33 bytes, so block[33] keeps its
    // fill.
    QCOMPARE(device().getSetupItems(block), block);
    QCOMPARE(block[5], uchar(7));
    QCOMPARE(block[30], uchar(7));
    QCOMPARE(block[32], uchar(9));
    QCOMPARE(block[33], uchar(0xEE));

    device().storeAuxParam(10, 5);
    // Aux indexes past 64 are clamped to 64, for stores and reads alike.
    device().storeAuxParam(70, 9);
    QCOMPARE(device().getAuxParam(10), uchar(5));
    QCOMPARE(device().getAuxParam(64), uchar(9));
    QCOMPARE(device().getAuxParam(200), uchar(9));
    QCOMPARE(device().getAuxParam(63), uchar(0));
}

void DeviceContract::nameRecordsAndStatusBytesRoundTrip()
{
    uchar record[17];
    for (int i = 0; i < 17; ++i)
        record[i] = uchar('a' + i);
    device().setNameRecordBytes(40, record);
    // The record's 17 bytes are appended after what the array already holds.
    QByteArray out("x");
    device().getNameRecordBytes(40, out);
    QCOMPARE(out, QByteArray("x") + QByteArray(reinterpret_cast<const char*>(record), 17));

    device().setStatusByte(7, 9);
    QCOMPARE(device().getStatusByte(7), uchar(9));
}

void DeviceContract::counterDecrementStopsAtZero()
{
    // Decrement returns the new value and stops at 0.
    device().setCounter(5);
    QCOMPARE(device().decrementCounter(), 4);
    device().incrementCounter();
    QCOMPARE(device().getCounter(), 5);
    device().setCounter(1);
    QCOMPARE(device().decrementCounter(), 0);
    QCOMPARE(device().decrementCounter(), 0);
}

// ---- Bounds --------------------------------------------------------------------------------------------

// Indexes from the processor, a file or a program image that fall outside the
// image are refused: no byte anywhere changes and nothing is broadcast.
void DeviceContract::outOfRangeWritesChangeNothing()
{
    IDEVICE& d = device();
    const QByteArray before = fingerprint(d);
    RecordingListener listener(d);

    // Channels on both sides of 0 to 5, including values far past the range; setEqSwitch takes the
    // channel as uchar.
    for (int ch : {-1, 6, 255, 100000}) {
        d.setHPFFreq(ch, 1);
        d.setHPFSlope(ch, 1);
        d.setLPFFreq(ch, 1);
        d.setLPFSlope(ch, 1);
        d.storeHPFFreq(ch, 1);
        d.storeHPFSlope(ch, 1);
        d.storeLPFFreq(ch, 1);
        d.storeLPFSlope(ch, 1);
        d.setGeqMode(ch, 1);
        d.setEqBypass(ch, 1);
        d.resetBands(ch);
        d.setEqSwitch(0, uchar(ch), 1);
        d.setEqSwitch(1, uchar(ch), 1);
        d.setChannelParam1(ch, 1);
        d.setChannelParam4(ch, 1);
        d.setChannelParam10(ch, 1);
    }
    // Pairs with one index outside its range: band -1 or 30 and above, or channel 6 or -1.
    for (auto [ch, band] : {std::pair{0, -1}, {0, 30}, {5, 1000}, {6, 0}, {-1, 0}}) {
        d.setBandFreq(ch, band, 100);
        d.setBandGain(ch, band, 100, 0);
        d.setBandGain(ch, band, 100, 1);
        d.storeBandGain(ch, band, 100, 0);
        d.storeGeqGain(ch, band, 100);
        d.setGeqGain(ch, band, 100);
        d.storeGeqGainNotify(ch, band, 100);
        d.setBandQ(ch, band, 5);
        d.setBandType(ch, band, 1);
        d.setBandBypass(ch, band, 1);
        d.storeBandFreqGainQ(ch, band, 100, 100, 5);
    }
    BandRecord rec;
    rec.freq = 100;
    rec.gain = 100;
    rec.q = 5;
    rec.type = 0x11;
    for (auto [ch, band] : {std::pair{0, 30}, {0, 255}, {6, 0}, {255, 255}}) {
        d.storeBandRecord(uchar(ch), uchar(band), rec);
        d.setBandRecord(uchar(ch), uchar(band), rec);
    }
    // Each tuple has one index outside: program 58 and above, chunk 8, or position 64 and above.
    for (auto [program, chunk, pos] :
         {std::tuple{58, 0, 0}, {255, 7, 63}, {0, 8, 0}, {0, 0, 64}, {3, 7, 255}})
        d.setProgramByte(uchar(program), uchar(chunk), uchar(pos), 0x42);
    d.setProgramNameChar(-1, 0, 'x');
    d.setProgramNameChar(0, -1, 'x');
    d.setStatusByte(8, 1);
    d.setStatusByte(255, 1);
    const uchar record[17] = {1, 2, 3};
    d.setNameRecordBytes(41, record);
    d.setNameRecordBytes(255, record);
    for (int field : {19, 59, 61, 62, 200, 255})
        d.setDeviceInfoField(uchar(field), 1);
    const char presetRecord[16] = {'Z', 'Z', 'Z', 'Z', 'Z'};
    for (auto [preset, r] : {std::pair{18, 0}, {-1, 0}, {0, 26}, {0, -1}, {1000, 1000}})
        d.setPresetRecord(preset, r, presetRecord);

    QVERIFY(listener.refreshes().isEmpty());
    // Together with the silent listener, an unchanged fingerprint proves that every write above
    // was refused.
    QVERIFY(fingerprint(d) == before);
}

void DeviceContract::outOfRangeReadsAreNeutral()
{
    IDEVICE& d = device();
    QCOMPARE(d.getBandFreq(6, 0), 0);
    QCOMPARE(d.getBandGain(0, 30), 0);
    QCOMPARE(d.getGeqGain(-1, 0), 0);
    QCOMPARE(d.getBandQ(0, -1), uchar(0));
    QVERIFY(d.getBandRecord(0, 30) == BandRecord{});
    QVERIFY(d.getBandRecord(200, 0) == BandRecord{});
    QCOMPARE(d.getHPFFreq(-1), 0);
    QCOMPARE(d.getLPFFreq(6), 0);
    // An out-of-range high-pass slope reads 1, the same as the default.
    QCOMPARE(d.getHPFSlope(-1), 1);
    QCOMPARE(d.getLPFSlope(6), 0);
    QCOMPARE(d.getChannelParam1(6), uchar(0));
    QCOMPARE(d.getChannelParam4(-1), quint32(0));
    QCOMPARE(d.getGeqMode(6), uchar(0));
    QCOMPARE(d.getStatusByte(8), uchar(0));
    QCOMPARE(d.getProgramNameChar(-1, 0), '\0');

    uchar chunk[64];
    std::memset(chunk, 0, sizeof chunk);
    // Out-of-range chunks come back as blanks, overwriting the zero fill.
    d.getProgramChunk(58, 0, chunk);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(chunk), 64), blanks(64));
    std::memset(chunk, 0, sizeof chunk);
    d.getProgramChunk(0, 8, chunk);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(chunk), 64), blanks(64));

    QByteArray out("x");
    d.getNameRecordBytes(41, out);
    // An out-of-range record appends nothing.
    QCOMPARE(out, QByteArray("x"));

    char record[16];
    std::memset(record, 'x', sizeof record);
    // An out-of-range preset record is zero-filled over the 'x' fill, while an out-of-range name
    // reads as blanks.
    d.getPresetRecord(18, 0, record);
    QCOMPARE(QByteArray(record, 16), QByteArray(16, '\0'));
    d.getPresetName(-1, record);
    QCOMPARE(QByteArray(record, 16), blanks(16));
    QVERIFY(!d.isPresetUsed(18));
}
