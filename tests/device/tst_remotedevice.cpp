// The live device model: the frame of every command, the online gate, the
// reply-pending mark, and what each reply writes, shows and announces. The
// exact frames are checked against a recording engine; a few cases run end to
// end over the fake processor on a pseudo-terminal.

#include "device/localdevice.h"
#include "device/protocol.h"
#include "device/remotedevice.h"
#include "device/winserialport.h"
#include "support/fakeframes.h"
#include "support/fakeprocessor.h"
#include "support/ptypair.h"
#include "support/recordinglistener.h"
#include "support/recordingprotocol.h"
#include "support/recordingstatus.h"

#include <QTest>

#include <functional>
#include <initializer_list>

namespace {

// Upper bound in milliseconds for every wait on the pseudo-terminal line: qWaitFor conditions and
// the fake processor's waitForFrames.
constexpr int kWaitMs = 5000;
// Most packets must carry this address, while search and keep-alive carry 1, so the address column
// of the frame rows can tell the two apart.
constexpr quint8 kDeviceAddress = 7; // not 1, to tell the broadcast address apart

// Wraps an action on the live model so that a QTest data row can carry it; Q_DECLARE_METATYPE
// below makes it usable as a column.
struct Operation
{
    std::function<void(CRemoteDevice&)> run;
};

// Reads part of the model's image back as bytes, so that a data row can compare it with the reply
// that should have filled it.
struct Reader
{
    std::function<QByteArray(CRemoteDevice&)> read;
};

// An operation both models take from the image, and the value it leaves.
struct ImageStep
{
    // Applied once to the live model and once to a CLocalDevice, so that both models see the same
    // call.
    std::function<void(IDEVICE&)> run;
    // Returns one integer from either model after the step; the test requires both models to
    // return the same value.
    std::function<int(IDEVICE&)> read;
};

// Each int is truncated to a char, so only values 0 to 255 come through unchanged; bytes({0x2C,
// 0x01}) gives the two bytes of 300 in little-endian order.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// n bytes counting up from start.
QByteArray pattern(int n, int start = 0)
{
    // pattern(3, 0x40) gives 40 41 42. Values past 255 wrap through the char conversion, so 64
    // bytes from 0x80 end at 0xBF.
    QByteArray result;
    for (int i = 0; i < n; ++i)
        result.append(char(start + i));
    return result;
}

// The pointer is valid only while the QByteArray lives. In rows such as sendLock the temporary
// lasts until the end of the full expression, so the model's call finishes before the buffer goes
// away.
const uchar* raw(const QByteArray& data)
{
    return reinterpret_cast<const uchar*>(data.constData());
}

// Builds the exact request bytes the engine should write for one command. The command byte sits at
// index 5 of the result, which is where offlineOnlyLinkCommandsLeave looks for it.
QByteArray frame(int cmd, const QByteArray& payload = {})
{
    return fakeframes::encodeRequest(quint8(cmd), payload);
}

// The rows pass generic lambdas taking auto&, and these convert to
// std::function<void(CRemoteDevice&)> here.
Operation op(std::function<void(CRemoteDevice&)> run)
{
    return Operation{std::move(run)};
}

// The status text of a successful reply with n trailing dots; sendOkDotsCycle expects the count to
// run from 2 to 6, wrap to 1, and go on.
QString dots(int n)
{
    return QStringLiteral("Send is OK") + QString(n, QLatin1Char('.'));
}

// The identity reply of a processor of model 10 with panel byte 0x33.
const QByteArray kIdentityReply = bytes({0x05, 0x01, 0, 0, 0, 0, 10, 0x33});

// The model on a recording engine, with a status line and one listener that
// write into one journal.
struct Rig
{
    // Records each posted packet and its frame bytes. Tests settle the waiting packets one at a
    // time with answerNext or ignoreNext, or all at once with answerAll.
    RecordingProtocol engine;
    // The model under test. It is declared after the engine so that it can be wired to it in the
    // constructor.
    CRemoteDevice device;
    // Shared by the status line and the listener. Entries are prefixed "status:" or "L:", so the
    // order between shown text and broadcast codes can be checked.
    QStringList journal;
    RecordingStatus status{&journal};
    RecordingListener listener{device, QStringLiteral("L"), &journal};

    // The model posts through the engine and the engine hands replies back to the model. Both
    // directions are needed, or no reply would ever be decoded. The address is set before any
    // command, so every packet carries it.
    Rig()
    {
        device.setProtocol(&engine);
        engine.addEventHandler(&device);
        device.setStatusSink(&status);
        device.setDeviceAddress(kDeviceAddress);
    }

    // The identity request is a link command, so it leaves even while offline. Answering it with
    // kIdentityReply is what sets online to 1. forget() then drops that exchange, so a test sees
    // only its own traffic.
    void goOnline()
    {
        device.requestDeviceInfo();
        engine.answerNext(kIdentityReply);
        // A failure here is recorded, but QCOMPARE returns only from goOnline, so the calling test
        // still runs on.
        QCOMPARE(device.getOnline(), uchar(1));
        forget();
    }

    // Clears the engine's recorded packets, the journal, the status texts and the listener's
    // refreshes, so that later counts and comparisons start from zero.
    void forget()
    {
        engine.clear();
        journal.clear();
        status.clear();
        listener.clear();
    }
};

} // namespace

// QFETCH and QTest::addColumn need these types registered with the meta-type system.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(ImageStep)

class TestRemoteDevice : public QObject
{
    Q_OBJECT

private slots:
    // Frames
    void commandFrames_data();
    void commandFrames();
    void offlineOnlyLinkCommandsLeave_data();
    void offlineOnlyLinkCommandsLeave();
    void bandChangesSendTheStoredBand_data();
    void bandChangesSendTheStoredBand();
    void bandRecordGoesOutAsGiven();
    void graphicGainThroughBandGainStaysLocal();
    void refusedBandOrChannelSendsNothing_data();
    void refusedBandOrChannelSendsNothing();
    void eqSwitchChangesTheImageFirst();
    void crossoverChangesTheImageEvenWithoutCommand();
    void imageOperationsPostNothingOnline_data();
    void imageOperationsPostNothingOnline();

    // Reply-pending mark
    void pendingIsMarkedBeforeThePost();
    void refusedPostRestoresThePendingMark();
    void queueRoomFollowsTheWaitingPackets();
    void withoutEngineNothingIsMarked();

    // Reply decoding
    void replyDecoding_data();
    void replyDecoding();
    void dataRepliesLandInTheImage_data();
    void dataRepliesLandInTheImage();
    void identityReplyGoesOnline();
    void disconnectGoesOfflineUnanswered();
    void unansweredBlockReadKeepsImageAndMark();
    void programChunkFillsAreaAndCurrentCopy();
    void chunkWriteAcknowledgementNamesTheChunk();
    void programChunkMustBeTheOneAskedFor_data();
    void programChunkMustBeTheOneAskedFor();
    void programNameGoesToTheRecordOfItsProgram();
    void programNameForAnotherProgramIsDropped();
    void sendOkDotsCycle();

    // Over the fake processor
    void connectAndReadOverTheLine();
    void editReachesTheProcessorAsItsFrame();
    void keepAlivesOverTheLineCycleTheDots();
    void silentProcessorLeavesKeepAliveUnannounced();
    void shortOrEmptyDataReplyIsUnanswered_data();
    void shortOrEmptyDataReplyIsUnanswered();
    void offlineOnlyLinkCommandsReachTheLine();

private:
    // Shared by commandFrames_data and offlineOnlyLinkCommandsLeave_data, so the online and
    // offline tests walk the same table of commands.
    void addFrameRows();
};

// ---- Frames ------------------------------------------------------------------------------------

void TestRemoteDevice::addFrameRows()
{
    // frames is the concatenation of every frame an operation should post, which is empty for
    // image-only operations. The four integer columns must hold for each posted packet.
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("frames");
    QTest::addColumn<int>("replyLength");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("address");

    // Short alias so that the rows stay on one line.
    const int a = kDeviceAddress;
    // Distinct starting bytes keep each buffer recognisable in a hex diff. The sizes follow the
    // blocks: a 64-byte chunk, the 33-byte setup block, a 64-byte remote-control table and the
    // 82-byte serial table.
    const QByteArray chunk = pattern(64, 0x40);
    const QByteArray block33 = pattern(33, 1);
    const QByteArray table64 = pattern(64, 0x80);
    const QByteArray table82 = pattern(82, 3);

    // Adds one row. The name must be unique within the table, or QTest rejects it.
    auto row = [](const char* name, Operation operation, const QByteArray& frames, int replyLength,
                  int timeout, int attempts, int address) {
        QTest::newRow(name) << operation << frames << replyLength << timeout << attempts << address;
    };

    // Link commands, also sent offline; search and keep-alive go to address 1.
    row("sendSearch", op([](auto& d) { d.sendSearch(); }), frame(0x01), 0, 120, 1, 1);
    // Identity waits 300 ms for an 8-byte reply, the length of kIdentityReply, and makes one
    // attempt only.
    row("requestDeviceInfo", op([](auto& d) { d.requestDeviceInfo(); }), frame(0x02), 8, 300, 1, a);
    // sendDisconnect and closeDevice must produce the same 0x03 frame and packet settings.
    row("sendDisconnect", op([](auto& d) { d.sendDisconnect(); }), frame(0x03), 0, 100, 2, a);
    row("closeDevice", op([](auto& d) { d.closeDevice(); }), frame(0x03), 0, 100, 2, a);
    row("sendKeepAlive", op([](auto& d) { d.sendKeepAlive(); }), frame(0x05), 0, 120, 1, 1);

    // The only request in the table that expects a 15-byte reply.
    row("sendCode00", op([](auto& d) { d.sendCode00(); }), frame(0x00), 15, 100, 2, a);
    // The six lock bytes are passed through to the payload unchanged.
    row("sendLock", op([](auto& d) {
            d.sendLock(raw(bytes({0x11, 0x02, 'a', 'b', 'c', ' '})));
        }),
        frame(0x10, bytes({0x11, 0x02, 'a', 'b', 'c', ' '})), 0, 300, 2, a);
    // Payload is the chunk index followed by 64 data bytes. The 1-byte reply is the echoed index,
    // as in the logo row of replyDecoding.
    row("sendLogoChunk", op([chunk](auto& d) { d.sendLogoChunk(3, raw(chunk)); }),
        frame(0x12, bytes({3}) + chunk), 1, 200, 2, a);
    row("sendCode13", op([](auto& d) { d.sendCode13(raw(pattern(20, 9))); }), frame(0x13, pattern(20, 9)), 0,
        200, 2, a);
    row("requestStatusBytes", op([](auto& d) { d.requestStatusBytes(); }), frame(0x14), 8, 100, 2, a);
    // Channel 1, band 4, then the record: freq 300 goes out as 2C 01 and gain 160 as A0 00, both
    // low byte first, followed by q 7 and type 17.
    row("sendBandRecord", op([](auto& d) {
            d.sendBandRecord(1, 4, BandRecord{300, 160, 7, 17});
        }),
        frame(0x20, bytes({1, 4, 0x2C, 0x01, 0xA0, 0x00, 7, 17})), 0, 200, 2, a);
    // The first byte selects the switch, the second the channel and the third the value. This
    // command waits for a 1-byte reply.
    row("setEqSwitch", op([](auto& d) { d.setEqSwitch(1, 3, 1); }), frame(0x21, bytes({1, 3, 1})), 1, 300, 2,
        a);
    // 0x123 goes out low byte first as 23 01, followed by a trailing zero byte.
    row("sendGeqGain", op([](auto& d) { d.sendGeqGain(0, 9, 0x123); }),
        frame(0x22, bytes({0, 9, 0x23, 0x01, 0})), 0, 100, 2, a);
    // setGeqGain uses the same 0x22 layout as sendGeqGain: 200 fits in the low byte, so the high
    // byte and the trailing byte are zero.
    row("setGeqGain", op([](auto& d) { d.setGeqGain(0, 3, 200); }), frame(0x22, bytes({0, 3, 200, 0, 0})), 0,
        100, 2, a);

    // The compressor and numbered codes 0x28 to 0x34 all use a two-byte payload, 100 ms and two
    // attempts.
    row("setCompressorOn", op([](auto& d) { d.setCompressorOn(1, 1); }), frame(0x28, bytes({1, 1})), 0, 100,
        2, a);
    row("sendCode29", op([](auto& d) { d.sendCode29(2, 3); }), frame(0x29, bytes({2, 3})), 0, 100, 2, a);
    row("sendCode2A", op([](auto& d) { d.sendCode2A(2, 4); }), frame(0x2a, bytes({2, 4})), 0, 100, 2, a);
    row("setCompressorThreshold", op([](auto& d) { d.setCompressorThreshold(2, 40); }),
        frame(0x2b, bytes({2, 40})), 0, 100, 2, a);
    row("setCompressorRatio", op([](auto& d) { d.setCompressorRatio(1, 6); }), frame(0x2c, bytes({1, 6})), 0,
        100, 2, a);
    row("sendCode2D", op([](auto& d) { d.sendCode2D(1, 5); }), frame(0x2d, bytes({1, 5})), 0, 100, 2, a);
    row("sendCode2E", op([](auto& d) { d.sendCode2E(1, 6); }), frame(0x2e, bytes({1, 6})), 0, 100, 2, a);
    row("sendCode30", op([](auto& d) { d.sendCode30(1, 7); }), frame(0x30, bytes({1, 7})), 0, 100, 2, a);
    row("sendCode31", op([](auto& d) { d.sendCode31(1, 8); }), frame(0x31, bytes({1, 8})), 0, 100, 2, a);
    row("sendCode32", op([](auto& d) { d.sendCode32(1, 9); }), frame(0x32, bytes({1, 9})), 0, 100, 2, a);
    row("sendCode33", op([](auto& d) { d.sendCode33(1, 10); }), frame(0x33, bytes({1, 10})), 0, 100, 2, a);
    row("sendCode34", op([](auto& d) { d.sendCode34(1, 11); }), frame(0x34, bytes({1, 11})), 0, 100, 2, a);

    // The mic parameter differs from its neighbours: 150 ms and a single attempt.
    row("setMicParam", op([](auto& d) { d.setMicParam(7, 9); }), frame(0x40, bytes({7, 9})), 0, 150, 1, a);
    // The 39-byte reply lands at bytes 20 to 58 of DeviceInfo, as dataRepliesLandInTheImage
    // checks.
    row("requestDeviceInfoExtra", op([](auto& d) { d.requestDeviceInfoExtra(); }), frame(0x41), 39, 100, 2,
        a);
    row("setMusicParam", op([](auto& d) { d.setMusicParam(3, 10); }), frame(0x70, bytes({3, 10})), 0, 100, 2,
        a);
    row("setMainParam", op([](auto& d) { d.setMainParam(4, 11); }), frame(0x80, bytes({4, 11})), 0, 100, 2,
        a);
    row("setSurroundParam", op([](auto& d) { d.setSurroundParam(5, 12); }), frame(0x90, bytes({5, 12})), 0,
        100, 2, a);
    row("setSubParam", op([](auto& d) { d.setSubParam(6, 13); }), frame(0xb0, bytes({6, 13})), 0, 100, 2, a);
    row("setCenterParam", op([](auto& d) { d.setCenterParam(7, 14); }), frame(0xc0, bytes({7, 14})), 0, 100,
        2, a);
    // The theatre parameter is the other single-attempt parameter command.
    row("setTheatreParam", op([](auto& d) { d.setTheatreParam(8, 15); }), frame(0xd0, bytes({8, 15})), 0, 100,
        1, a);
    // The command byte comes from the caller, and the length argument sets how many data bytes go
    // out, here 3.
    row("sendCommand", op([](auto& d) {
            d.sendCommand(0x77, 3, raw(bytes({1, 2, 3})));
        }),
        frame(0x77, bytes({1, 2, 3})), 0, 200, 2, a);

    // Setup item 4 waits 300 ms where item 5 waits 100, so the item number picks the timeout.
    row("setSetupItem 4 waits longer", op([](auto& d) { d.setSetupItem(4, 9); }), frame(0xd1, bytes({4, 9})),
        0, 300, 2, a);
    row("setSetupItem 5", op([](auto& d) { d.setSetupItem(5, 9); }), frame(0xd1, bytes({5, 9})), 0, 100, 2,
        a);
    // The 33-byte setup block goes out whole and waits the longest of the block writes, 500 ms.
    row("setSetupBlock", op([block33](auto& d) { d.setSetupBlock(raw(block33)); }), frame(0xd2, block33), 0,
        500, 2, a);
    row("requestSetupBlock", op([](auto& d) { d.requestSetupBlock(); }), frame(0xd3), 33, 300, 2, a);
    // Only the first 53 of the 64 table bytes are sent, then five 0xFF bytes, which makes 58
    // payload bytes, the same length as the requestIrTable reply.
    row("setIrTable sends 53 bytes and filler", op([table64](auto& d) { d.setIrTable(raw(table64)); }),
        frame(0xd4, table64.left(53) + QByteArray(5, char(0xff))), 0, 100, 2, a);
    row("requestIrTable", op([](auto& d) { d.requestIrTable(); }), frame(0xd5), 58, 300, 2, a);
    row("setRs232Table", op([table82](auto& d) { d.setRs232Table(raw(table82)); }), frame(0xd6, table82), 0,
        500, 2, a);
    row("requestRs232Table", op([](auto& d) { d.requestRs232Table(); }), frame(0xd7), 82, 300, 2, a);
    row("setAuxParam", op([](auto& d) { d.setAuxParam(5, 6); }), frame(0xd9, bytes({5, 6})), 1, 200, 2, a);
    row("requestAuxBlock", op([](auto& d) { d.requestAuxBlock(); }), frame(0xdb), 64, 500, 2, a);

    // Program 3, chunk 2, then the 64 chunk bytes; no reply data is expected.
    row("writeProgramChunk", op([chunk](auto& d) { d.writeProgramChunk(3, 2, raw(chunk)); }),
        frame(0xf0, bytes({3, 2}) + chunk), 0, 200, 2, a);
    // A program read posts eight separate 0xF1 requests, one per chunk from 0 to 7. Each expects
    // 66 bytes: program, chunk and 64 data bytes.
    QByteArray eightChunks;
    for (int c = 0; c < 8; ++c)
        eightChunks += frame(0xf1, bytes({3, c}));
    // The second argument, 99, appears in none of the eight frames.
    row("requestProgram asks for chunks 0 to 7", op([](auto& d) { d.requestProgram(3, 99); }), eightChunks,
        66, 200, 2, a);
    // Names are cut to 15 characters: the 30-character name arrives as ABCDEFGHIJKLMNO.
    row("storeProgram keeps 15 characters",
        op([](auto& d) { d.storeProgram(7, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"); }),
        frame(0xf2, bytes({7}) + QByteArray("ABCDEFGHIJKLMNO")), 0, 200, 2, a);
    // Shorter names are padded with zero bytes to 15, here 'A', 'b' and 13 zeros.
    row("storeProgram short name", op([](auto& d) { d.storeProgram(7, "Ab"); }),
        frame(0xf2, bytes({7, 'A', 'b'}) + QByteArray(13, '\0')), 0, 200, 2, a);
    // A recall waits 3500 ms, far longer than any other command.
    row("recallProgram", op([](auto& d) { d.recallProgram(5); }), frame(0xf3, bytes({5})), 0, 3500, 2, a);
    row("deleteProgram", op([](auto& d) { d.deleteProgram(5); }), frame(0xf4, bytes({5})), 0, 210, 2, a);
    // Slot byte 2 followed by the 12 given bytes.
    row("sendCodeF5", op([](auto& d) { d.sendCodeF5(2, raw(pattern(12, 0x61))); }),
        frame(0xf5, bytes({2}) + pattern(12, 0x61)), 0, 100, 2, a);
    // The 17-byte reply is the program number, one further byte and 15 name characters, as used in
    // programNameGoesToTheRecordOfItsProgram.
    row("requestProgramName", op([](auto& d) { d.requestProgramName(9); }), frame(0xf6, bytes({9})), 17, 100,
        2, a);

    // Crossovers: one option byte per channel, the subwoofer a 16-bit index
    // and the stored slope; nothing for the main channel or other slopes.
    row("setHPFFreq mic", op([](auto& d) { d.setHPFFreq(0, 5); }), frame(0x40, bytes({2, 5})), 0, 100, 2, a);
    // 0x105 keeps only its low byte, 5, after option byte 1; the upper bits are lost for the music
    // channel.
    row("setHPFFreq music low byte", op([](auto& d) { d.setHPFFreq(1, 0x105); }), frame(0x70, bytes({1, 5})),
        0, 100, 2, a);
    // The sub frame is spelled out byte for byte; editReachesTheProcessorAsItsFrame expects the
    // same bytes on the line. The slope stored beforehand, 8, travels with the new frequency 300,
    // which goes out as 2C 01.
    row("setHPFFreq sub", op([](auto& d) {
            d.storeHPFSlope(2, 8);
            d.setHPFFreq(2, 300);
        }),
        bytes({0x11, 0x22, 0x33, 0x03, 0x01, 0xB0, 0x04, 0x05, 0x2C, 0x01, 0x08, 0x6F, 0x44, 0x55, 0x66}), 0,
        100, 2, a);
    // The centre channel uses option 5 for high-pass and 6 for low-pass, while the surround
    // channel shares command 0x40 with options 0x13 and 0x14.
    row("setHPFFreq centre", op([](auto& d) { d.setHPFFreq(3, 5); }), frame(0xc0, bytes({5, 5})), 0, 100, 2,
        a);
    row("setHPFFreq surround", op([](auto& d) { d.setHPFFreq(4, 5); }), frame(0x40, bytes({0x13, 5})), 0, 100,
        2, a);
    // Main channel: no frame, so the packet loop in commandFrames never runs and the zero columns
    // are never checked.
    row("setHPFFreq main", op([](auto& d) { d.setHPFFreq(5, 5); }), QByteArray(), 0, 0, 0, a);
    row("setLPFFreq mic", op([](auto& d) { d.setLPFFreq(0, 6); }), frame(0x40, bytes({3, 6})), 0, 100, 2, a);
    row("setLPFFreq music", op([](auto& d) { d.setLPFFreq(1, 6); }), frame(0x70, bytes({2, 6})), 0, 100, 2,
        a);
    // 0x150 goes out as 50 01 with the stored slope 3 after it.
    row("setLPFFreq sub", op([](auto& d) {
            d.storeLPFSlope(2, 3);
            d.setLPFFreq(2, 0x150);
        }),
        frame(0xb0, bytes({6, 0x50, 0x01, 3})), 0, 100, 2, a);
    row("setLPFFreq centre", op([](auto& d) { d.setLPFFreq(3, 6); }), frame(0xc0, bytes({6, 6})), 0, 100, 2,
        a);
    row("setLPFFreq surround", op([](auto& d) { d.setLPFFreq(4, 6); }), frame(0x40, bytes({0x14, 6})), 0, 100,
        2, a);
    row("setLPFFreq main", op([](auto& d) { d.setLPFFreq(5, 6); }), QByteArray(), 0, 0, 0, a);
    // A slope change on the sub resends the stored frequency 200 with the new slope; the same
    // applies to the low-pass side with 300 below.
    row("setHPFSlope sub", op([](auto& d) {
            d.storeHPFFreq(2, 200);
            d.setHPFSlope(2, 3);
        }),
        frame(0xb0, bytes({5, 200, 0, 3})), 0, 100, 2, a);
    row("setLPFSlope sub", op([](auto& d) {
            d.storeLPFFreq(2, 300);
            d.setLPFSlope(2, 2);
        }),
        frame(0xb0, bytes({6, 0x2C, 0x01, 2})), 0, 100, 2, a);
    // Slopes on any channel but the sub are kept in the image and never sent.
    row("setHPFSlope mic", op([](auto& d) { d.setHPFSlope(0, 3); }), QByteArray(), 0, 0, 0, a);
    row("setLPFSlope centre", op([](auto& d) { d.setLPFSlope(3, 2); }), QByteArray(), 0, 0, 0, a);

    // Image-only operations of the live model.
    row("setBandGain graphic", op([](auto& d) { d.setBandGain(1, 2, 180, 1); }), QByteArray(), 0, 0, 0, a);
    // These change only the image, even online, so no frame and a mark left at 0 are expected.
    row("setCachedHPFFreq", op([](auto& d) { d.setCachedHPFFreq(2, 100); }), QByteArray(), 0, 0, 0, a);
    row("setChannelParam1", op([](auto& d) { d.setChannelParam1(0, 1); }), QByteArray(), 0, 0, 0, a);
    row("resetAll", op([](auto& d) { d.resetAll(); }), QByteArray(), 0, 0, 0, a);
}

void TestRemoteDevice::commandFrames_data()
{
    addFrameRows();
}

// Online, so the gate lets every command through. Comparing hex strings makes a mismatch readable
// in the failure message.
void TestRemoteDevice::commandFrames()
{
    QFETCH(Operation, operation);
    QFETCH(QByteArray, frames);
    QFETCH(int, replyLength);
    QFETCH(int, timeout);
    QFETCH(int, attempts);
    QFETCH(int, address);

    Rig rig;
    rig.goOnline();
    operation.run(rig.device);

    QCOMPARE(rig.engine.frames().toHex(' '), frames.toHex(' '));
    for (const Packet* packet : rig.engine.packets()) {
        QCOMPARE(int(packet->replyLength), replyLength);
        QCOMPARE(int(packet->timeout), timeout);
        QCOMPARE(int(packet->attempts), attempts);
        QCOMPARE(int(packet->address), address);
        // Every request stands alone. Even the eight chunk reads of requestProgram are separate
        // packets, not a chain.
        QVERIFY(!packet->next);
    }
    // Any post leaves the reply-pending mark at 100, and an operation that sends nothing must
    // leave it at 0.
    QCOMPARE(rig.device.getReplyPending(), uchar(frames.isEmpty() ? 0 : 100));
}

void TestRemoteDevice::offlineOnlyLinkCommandsLeave_data()
{
    addFrameRows();
}

// Offline, only search, identity, disconnect and keep-alive leave the model;
// every other command is dropped without marking a reply as pending.
void TestRemoteDevice::offlineOnlyLinkCommandsLeave()
{
    QFETCH(Operation, operation);
    QFETCH(QByteArray, frames);

    Rig rig;
    operation.run(rig.device);

    // The empty check guards frames.at(5). Only the first frame's command byte is read, so
    // closeDevice passes as 0x03 and requestProgram's eight frames are judged by their first.
    const bool linkCommand = !frames.isEmpty() && QList<int>{1, 2, 3, 5}.contains(int(frames.at(5)));
    const QByteArray expected = linkCommand ? frames : QByteArray();
    QCOMPARE(rig.engine.frames().toHex(' '), expected.toHex(' '));
    QCOMPARE(rig.device.getReplyPending(), uchar(linkCommand ? 100 : 0));
}

void TestRemoteDevice::bandChangesSendTheStoredBand_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("offset"); // payload byte the change shows in
    QTest::addColumn<int>("value"); // 16-bit at offsets 2 and 4

    // offset indexes the frame payload {channel, band} + record: 2 is the frequency low byte, 4
    // the gain low byte, 6 q and 7 type.
    QTest::newRow("frequency") << op([](auto& d) { d.setBandFreq(2, 1, 200); }) << 2 << 200;
    // Asking for 400 leaves 270 in the image, and 270 is what goes out.
    QTest::newRow("gain clamped by the image")
        << op([](auto& d) { d.setBandGain(2, 1, 400, 0); }) << 4 << 270;
    QTest::newRow("q") << op([](auto& d) { d.setBandQ(2, 1, 9); }) << 6 << 9;
    QTest::newRow("type") << op([](auto& d) { d.setBandType(2, 1, 2); }) << 7 << 2;
    // In a fresh image the band type is 0, so the bypassed band's type byte reads 16.
    QTest::newRow("bypass adds 16 to the type") << op([](auto& d) { d.setBandBypass(2, 1, 1); }) << 7 << 16;
    // resendBand sends what is stored: the frequency stored just before, 123, goes out.
    QTest::newRow("resendBand") << op([](auto& d) {
        d.storeBandFreqGainQ(2, 1, 123, 150, 4);
        d.resendBand(2, 1, 9);
    }) << 2 << 123;
    // The frame still matches the image afterwards, and its frequency is the stored 124.
    QTest::newRow("resendBandEx") << op([](auto& d) {
        d.storeBandFreqGainQ(2, 1, 124, 150, 4);
        d.resendBandEx(2, 1, 7, 8, 9);
    }) << 2 << 124;
}

// Whatever field changed, the whole band goes out as the image now holds it.
void TestRemoteDevice::bandChangesSendTheStoredBand()
{
    QFETCH(Operation, operation);
    QFETCH(int, offset);
    QFETCH(int, value);

    Rig rig;
    rig.goOnline();
    operation.run(rig.device);

    QByteArray record(BandRecord::kSize, '\0');
    rig.device.getBandRecord(2, 1).toBytes(reinterpret_cast<quint8*>(record.data()));
    QByteArray payload = bytes({2, 1}) + record;
    QCOMPARE(rig.engine.frames().toHex(' '), frame(0x20, payload).toHex(' '));
    // Frequency and gain are 16-bit little-endian; the other checked fields are single bytes.
    const int sent = offset == 2 || offset == 4
        ? quint8(payload.at(offset)) | (quint8(payload.at(offset + 1)) << 8)
        : quint8(payload.at(offset));
    QCOMPARE(sent, value);
}

// The image clamps the gain to 270, yet the frame carries 400 (90 01) exactly as given.
void TestRemoteDevice::bandRecordGoesOutAsGiven()
{
    Rig rig;
    rig.goOnline();
    rig.device.setBandRecord(2, 1, BandRecord{100, 400, 5, 0});

    QCOMPARE(rig.device.getBandGain(2, 1), 270);
    QCOMPARE(rig.engine.frames().toHex(' '), frame(0x20, bytes({2, 1, 100, 0, 0x90, 0x01, 5, 0})).toHex(' '));
}

// With the last argument set to 1 the gain goes to the graphic equaliser in the image and nothing
// is posted.
void TestRemoteDevice::graphicGainThroughBandGainStaysLocal()
{
    Rig rig;
    rig.goOnline();
    rig.device.setBandGain(2, 2, 180, 1);
    QCOMPARE(rig.device.getGeqGain(2, 2), 180);
    QCOMPARE(rig.engine.postCount(), 0);
}

void TestRemoteDevice::refusedBandOrChannelSendsNothing_data()
{
    QTest::addColumn<Operation>("operation");

    // Each row uses an index the image refuses: a band of 30, 200 or -1, or a channel of 6, 7, 9
    // or 12.
    QTest::newRow("band frequency, band 30") << op([](auto& d) { d.setBandFreq(0, 30, 100); });
    QTest::newRow("band gain, channel 7") << op([](auto& d) { d.setBandGain(7, 2, 200, 0); });
    QTest::newRow("band q, negative band") << op([](auto& d) { d.setBandQ(1, -1, 5); });
    QTest::newRow("band type, channel 6") << op([](auto& d) { d.setBandType(6, 0, 1); });
    QTest::newRow("band bypass, band 200") << op([](auto& d) { d.setBandBypass(2, 200, 1); });
    QTest::newRow("band record, channel 9") << op([](auto& d) {
        d.setBandRecord(9, 0, BandRecord{100, 150, 5, 0});
    });
    QTest::newRow("graphic gain, channel 9") << op([](auto& d) { d.setGeqGain(9, 0, 150); });
    QTest::newRow("eq switch, channel 12") << op([](auto& d) { d.setEqSwitch(0, 12, 1); });
}

// What the image refuses goes nowhere: a frame built from an empty record
// would set the processor's band to neither the old nor the asked value.
void TestRemoteDevice::refusedBandOrChannelSendsNothing()
{
    QFETCH(Operation, operation);

    Rig rig;
    rig.goOnline();
    operation.run(rig.device);
    QCOMPARE(rig.engine.postCount(), 0);
}

// The first argument picks the target: 0 sets the channel's equaliser bypass and 1 its graphic
// mode. Both reach the image, and both frames leave in call order.
void TestRemoteDevice::eqSwitchChangesTheImageFirst()
{
    Rig rig;
    rig.goOnline();
    rig.device.setEqSwitch(0, 3, 1);
    rig.device.setEqSwitch(1, 4, 1);
    QCOMPARE(rig.device.getEqBypass(3), uchar(1));
    QCOMPARE(rig.device.getGeqMode(4), uchar(1));
    QCOMPARE(rig.engine.frames().toHex(' '),
             (frame(0x21, bytes({0, 3, 1})) + frame(0x21, bytes({1, 4, 1}))).toHex(' '));
}

// Channel 5 sends nothing, but its frequencies still change in the image and are announced in call
// order.
void TestRemoteDevice::crossoverChangesTheImageEvenWithoutCommand()
{
    Rig rig;
    rig.goOnline();
    rig.device.setHPFFreq(5, 42);
    rig.device.setLPFFreq(5, 43);
    QCOMPARE(rig.device.getHPFFreq(5), 42);
    QCOMPARE(rig.device.getLPFFreq(5), 43);
    QCOMPARE(rig.listener.codes(), (QList<int>{RC_HPF_FREQ, RC_LPF_FREQ}));
    QCOMPARE(rig.engine.postCount(), 0);
}

void TestRemoteDevice::imageOperationsPostNothingOnline_data()
{
    QTest::addColumn<ImageStep>("step");
    auto row = [](const char* name, std::function<void(IDEVICE&)> run, std::function<int(IDEVICE&)> read) {
        QTest::newRow(name) << ImageStep{std::move(run), std::move(read)};
    };
    // A shelf record built field by field for storeBandRecord; the step reads back its type.
    BandRecord shelf;
    shelf.freq = 50;
    shelf.gain = 160;
    shelf.q = 4;
    shelf.type = 1;

    row(
        "storeHPFFreq sub", [](IDEVICE& d) { d.storeHPFFreq(2, 300); },
        [](IDEVICE& d) { return d.getHPFFreq(2); });
    row(
        "storeLPFFreq sub", [](IDEVICE& d) { d.storeLPFFreq(2, 300); },
        [](IDEVICE& d) { return d.getLPFFreq(2); });
    row(
        "storeLPFSlope sub", [](IDEVICE& d) { d.storeLPFSlope(2, 3); },
        [](IDEVICE& d) { return d.getLPFSlope(2); });
    row(
        "storeGeqGainNotify", [](IDEVICE& d) { d.storeGeqGainNotify(1, 2, 180); },
        [](IDEVICE& d) { return d.getGeqGain(1, 2); });
    row(
        "storeBandFreqGainQ", [](IDEVICE& d) { d.storeBandFreqGainQ(0, 1, 100, 160, 5); },
        [](IDEVICE& d) { return d.getBandFreq(0, 1); });
    row(
        "storeBandRecord", [shelf](IDEVICE& d) { d.storeBandRecord(0, 2, shelf); },
        [](IDEVICE& d) { return d.getBandType(0, 2); });
    // A band gain of 270 is stored, then setup item 28 is set to 0; the gain read afterwards must
    // agree with the local image.
    row(
        "storeSetupItem caps gains",
        [](IDEVICE& d) {
            d.storeBandGain(0, 0, 270, 0);
            d.storeSetupItem(28, 0);
        },
        [](IDEVICE& d) { return d.getBandGain(0, 0); });
    // A stored gain on channel 3 must come back from resetBands as the local image resets it.
    row(
        "resetBands",
        [](IDEVICE& d) {
            d.storeBandGain(3, 0, 200, 0);
            d.resetBands(3);
        },
        [](IDEVICE& d) { return d.getBandGain(3, 0); });
    row(
        "setCurrentChannel", [](IDEVICE& d) { d.setCurrentChannel(4); },
        [](IDEVICE& d) { return d.getCurrentChannel(); });
    row(
        "setGeqMode", [](IDEVICE& d) { d.setGeqMode(1, 1); }, [](IDEVICE& d) { return d.getGeqMode(1); });
    // Writes byte 5 of program 3, chunk 1, and reads it back through the 64-byte chunk copy.
    row(
        "setProgramByte", [](IDEVICE& d) { d.setProgramByte(3, 1, 5, 0x42); },
        [](IDEVICE& d) {
            uchar chunk[64];
            d.getProgramChunk(3, 1, chunk);
            return int(chunk[5]);
        });
}

// The live model is the image for everything that is not sent: online these
// post nothing, and they store and announce exactly what the image does.
void TestRemoteDevice::imageOperationsPostNothingOnline()
{
    // Online matters here: offline these would post nothing anyway, so only an online run shows
    // they stay local.
    QFETCH(ImageStep, step);
    Rig rig;
    rig.goOnline();
    // A separate local image with its own listener serves as the reference for stored values and
    // announcements.
    CLocalDevice image;
    RecordingListener imageListener(image);

    step.run(rig.device);
    step.run(image);

    QCOMPARE(rig.engine.postCount(), 0);
    QCOMPARE(rig.device.getReplyPending(), uchar(0));
    QCOMPARE(rig.listener.refreshes(), imageListener.refreshes());
    QCOMPARE(step.read(rig.device), step.read(image));
}

// ---- Reply-pending mark ----------------------------------------------------------------------

// A reply can only come after the post, so the mark must already be set then.
void TestRemoteDevice::pendingIsMarkedBeforeThePost()
{
    Rig rig;
    rig.goOnline();
    QList<int> pendingAtPost;
    // The hook runs inside each post, so it sees the mark as it is at that moment. A keep-alive,
    // sent even offline, must be marked too.
    rig.engine.onPost = [&](const Packet&) { pendingAtPost.append(rig.device.getReplyPending()); };
    rig.device.setMusicParam(3, 10);
    rig.device.sendKeepAlive();
    QCOMPARE(pendingAtPost, (QList<int>{100, 100}));
}

// While the engine refuses, neither the single parameter nor the eight chunk reads may leave the
// mark set, so it returns to 0.
void TestRemoteDevice::refusedPostRestoresThePendingMark()
{
    Rig rig;
    rig.goOnline();
    rig.engine.setRefusing(true);
    rig.device.setMusicParam(3, 10);
    rig.device.requestProgram(1, 0);
    QCOMPARE(rig.device.getReplyPending(), uchar(0));

    // A refused post leaves the mark of a packet still on its way.
    rig.engine.setRefusing(false);
    // One accepted post sets the mark. A refused post after it keeps the earlier 100, and only the
    // accepted post is counted.
    rig.device.setMusicParam(3, 11);
    rig.engine.setRefusing(true);
    rig.device.setMusicParam(3, 12);
    QCOMPARE(rig.device.getReplyPending(), uchar(100));
    QCOMPARE(rig.engine.postCount(), 1);
}

// A program read asks for its eight chunks at once; the room it finds is
// what the engine still takes.
void TestRemoteDevice::queueRoomFollowsTheWaitingPackets()
{
    // Room is the queue limit less the packets still waiting. It shrinks by what the program read
    // got posted and returns to the full limit once every packet is answered.
    Rig rig;
    rig.goOnline();
    QCOMPARE(rig.device.queueRoom(), PACKET_QUEUE_LIMIT);
    rig.device.requestProgram(1, 0);
    QCOMPARE(rig.device.queueRoom(), PACKET_QUEUE_LIMIT - rig.engine.postCount());
    QVERIFY(rig.device.queueRoom() < PACKET_QUEUE_LIMIT);
    rig.engine.answerAll();
    QCOMPARE(rig.device.queueRoom(), PACKET_QUEUE_LIMIT);
}

void TestRemoteDevice::withoutEngineNothingIsMarked()
{
    // Without setProtocol nothing can be posted, so not even link commands set the mark.
    CRemoteDevice device;
    device.sendKeepAlive();
    device.requestDeviceInfo();
    QCOMPARE(device.getReplyPending(), uchar(0));
}

// ---- Reply decoding ----------------------------------------------------------------------------

void TestRemoteDevice::replyDecoding_data()
{
    QTest::addColumn<Operation>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QStringList>("journal");

    // A fresh Rig's first "Send is OK" shows two dots, as sendOkDotsCycle also expects.
    const QString ok = QStringLiteral("status:") + dots(2);
    const QString connected = QStringLiteral("status:Connected");
    auto rc = [](int code) { return QStringLiteral("L:%1").arg(code); };
    // Every request yields two rows, one answered with the given reply data and one left
    // unanswered, each with its own expected journal.
    auto rows = [](const char* name, Operation request, const QByteArray& reply, const QStringList& answered,
                   const QStringList& unanswered) {
        QTest::newRow(qPrintable(QStringLiteral("%1 answered").arg(name)))
            << request << reply << true << answered;
        QTest::newRow(qPrintable(QStringLiteral("%1 unanswered").arg(name)))
            << request << reply << false << unanswered;
    };

    // Keep-alive and search show the text before broadcasting; left unanswered, they log nothing.
    rows("keep-alive", op([](auto& d) { d.sendKeepAlive(); }), {}, {ok, rc(RC_KEEPALIVE_OK)}, {});
    rows("search", op([](auto& d) { d.sendSearch(); }), {}, {ok, rc(RC_KEEPALIVE_OK)}, {});
    rows("identity", op([](auto& d) { d.requestDeviceInfo(); }), kIdentityReply,
         {connected, rc(RC_DEVICE_INFO)}, {});
    // Disconnect, lock, code 13 and recall show the same text whether or not a reply comes.
    rows("disconnect", op([](auto& d) { d.sendDisconnect(); }), {}, {"status:Disconnect"},
         {"status:Disconnect"});
    rows("lock", op([](auto& d) { d.sendLock(raw(QByteArray(6, ' '))); }), {}, {connected}, {connected});
    rows("code 13", op([](auto& d) { d.sendCode13(raw(QByteArray(20, ' '))); }), {}, {connected},
         {connected});
    rows("recall", op([](auto& d) { d.recallProgram(3); }), {}, {connected}, {connected});
    // The logo reply carries the chunk index, here 4, and only the listener code follows.
    rows("logo chunk", op([](auto& d) { d.sendLogoChunk(4, raw(QByteArray(64, 0))); }), bytes({4}),
         {rc(RC_LOGO_ACK)}, {});
    // Status bytes, setup block, serial table and aux block broadcast first and show the dots
    // after, the reverse of keep-alive.
    rows("status bytes", op([](auto& d) { d.requestStatusBytes(); }), pattern(8), {rc(RC_STATUS_BYTES), ok},
         {});
    rows("device info extra", op([](auto& d) { d.requestDeviceInfoExtra(); }), pattern(39),
         {rc(RC_DEVICE_INFO_EXTRA)}, {});
    rows("setup block write", op([](auto& d) { d.setSetupBlock(raw(QByteArray(33, 1))); }), {}, {ok}, {});
    rows("setup block read", op([](auto& d) { d.requestSetupBlock(); }), pattern(33),
         {rc(RC_SETUP_BLOCK), ok}, {});
    // The remote-control read shows "Connected" before its code and dots, and shows it even
    // unanswered.
    rows("ir table", op([](auto& d) { d.requestIrTable(); }), pattern(58), {connected, rc(RC_IR_TABLE), ok},
         {connected});
    rows("rs232 table", op([](auto& d) { d.requestRs232Table(); }), pattern(82), {rc(RC_RS232_TABLE), ok},
         {});
    rows("aux block", op([](auto& d) { d.requestAuxBlock(); }), pattern(64), {rc(RC_AUX_BLOCK), ok}, {});
    rows("program chunk write", op([](auto& d) { d.writeProgramChunk(1, 0, raw(QByteArray(64, 0))); }), {},
         {rc(RC_PROGRAM_CHUNK_WRITTEN)}, {});
    rows("program chunk read", op([](auto& d) { d.requestProgram(4, 0); }), bytes({4, 0}) + pattern(64),
         {rc(RC_PROGRAM_CHUNK_READ)}, {});
    rows("program name", op([](auto& d) { d.requestProgramName(9); }),
         bytes({9, 1}) + QByteArray("Karaoke night  "), {rc(RC_PROGRAM_NAME)}, {});
    // Plain parameter writes announce nothing, even when a 1-byte reply arrives.
    rows("parameter", op([](auto& d) { d.setMusicParam(1, 2); }), {}, {}, {});
    rows("aux parameter", op([](auto& d) { d.setAuxParam(1, 2); }), bytes({2}), {}, {});
}

// Each reply shows its text and broadcasts its code in the documented order;
// an unanswered request announces nothing except where noted. The pending
// mark is cleared either way.
void TestRemoteDevice::replyDecoding()
{
    QFETCH(Operation, request);
    QFETCH(QByteArray, reply);
    QFETCH(bool, answered);
    QFETCH(QStringList, journal);

    Rig rig;
    rig.goOnline();
    request.run(rig.device);
    // At least one packet, because requestProgram posts eight; only the first is settled below.
    QVERIFY(rig.engine.postCount() >= 1);
    QCOMPARE(rig.device.getReplyPending(), uchar(100));

    // answerNext and ignoreNext return false when no packet is waiting, which fails the test.
    QVERIFY(answered ? rig.engine.answerNext(reply) : rig.engine.ignoreNext());
    QCOMPARE(rig.journal, journal);
    // The mark must be cleared whether the first packet was answered or timed out.
    QCOMPARE(rig.device.getReplyPending(), uchar(0));
}

void TestRemoteDevice::dataRepliesLandInTheImage_data()
{
    QTest::addColumn<Operation>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<Reader>("readBack");
    QTest::addColumn<QByteArray>("expected");

    // Distinct start bytes per block make data landing in the wrong block visible.
    const QByteArray setup = pattern(33, 0x20);
    const QByteArray ir = pattern(58, 0x30);
    const QByteArray rs232 = pattern(82, 0x10);
    const QByteArray aux = pattern(64, 0x50);
    const QByteArray status = pattern(8, 0x70);
    const QByteArray extra = pattern(39, 0x01);

    auto reader = [](std::function<QByteArray(CRemoteDevice&)> read) { return Reader{std::move(read)}; };
    // getSetupBlock hands out 30 bytes, so only the first 30 of the 33 reply bytes can be
    // compared.
    QTest::newRow("setup block, items 0-29 handed out")
        << op([](auto& d) { d.requestSetupBlock(); }) << setup << reader([](CRemoteDevice& d) {
               QByteArray out(30, '\0');
               d.getSetupBlock(reinterpret_cast<uchar*>(out.data()));
               return out;
           })
        << setup.left(30);
    // getIrTable fills 64 bytes, of which the reply covers the first 58.
    QTest::newRow("ir table") << op([](auto& d) { d.requestIrTable(); }) << ir
                              << reader([](CRemoteDevice& d) {
                                     QByteArray out(64, '\0');
                                     d.getIrTable(reinterpret_cast<uchar*>(out.data()));
                                     return out.left(58);
                                 })
                              << ir;
    QTest::newRow("rs232 table") << op([](auto& d) { d.requestRs232Table(); }) << rs232
                                 << reader([](CRemoteDevice& d) {
                                        QByteArray out(82, '\0');
                                        d.getRs232Table(reinterpret_cast<uchar*>(out.data()));
                                        return out;
                                    })
                                 << rs232;
    // The aux block is read back one parameter at a time through getAuxParam.
    QTest::newRow("aux block") << op([](auto& d) { d.requestAuxBlock(); }) << aux
                               << reader([](CRemoteDevice& d) {
                                      QByteArray out;
                                      for (int i = 0; i < 64; ++i)
                                          out.append(char(d.getAuxParam(uchar(i))));
                                      return out;
                                  })
                               << aux;
    QTest::newRow("status bytes") << op([](auto& d) { d.requestStatusBytes(); }) << status
                                  << reader([](CRemoteDevice& d) {
                                         QByteArray out;
                                         for (int i = 0; i < 8; ++i)
                                             out.append(char(d.getStatusByte(uchar(i))));
                                         return out;
                                     })
                                  << status;
    // The extra info starts at byte 20 of DeviceInfo and covers 39 bytes, up to byte 58.
    QTest::newRow("device info extra, bytes 20-58")
        << op([](auto& d) { d.requestDeviceInfoExtra(); }) << extra << reader([](CRemoteDevice& d) {
               DeviceInfo info;
               d.getDeviceInfo(&info);
               return QByteArray(reinterpret_cast<const char*>(info.bytes + 20), 39);
           })
        << extra;
}

void TestRemoteDevice::dataRepliesLandInTheImage()
{
    QFETCH(Operation, request);
    QFETCH(QByteArray, reply);
    QFETCH(Reader, readBack);
    QFETCH(QByteArray, expected);

    Rig rig;
    rig.goOnline();
    request.run(rig.device);
    QVERIFY(rig.engine.answerNext(reply));
    QCOMPARE(readBack.read(rig.device).toHex(' '), expected.toHex(' '));
}

// Taken from kIdentityReply: its first two bytes 05 01 read low byte first give the lock flags
// 0x0105, byte 6 gives model 10 and byte 7 gives panel 0x33.
void TestRemoteDevice::identityReplyGoesOnline()
{
    Rig rig;
    rig.device.requestDeviceInfo();
    QVERIFY(rig.engine.answerNext(kIdentityReply));

    DeviceInfo info;
    rig.device.getDeviceInfo(&info);
    QCOMPARE(rig.device.getOnline(), uchar(1));
    QCOMPARE(info.model(), quint8(10));
    QCOMPARE(info.lockFlags(), quint16(0x0105));
    QCOMPARE(info.panel(), quint8(0x33));
    QCOMPARE(rig.listener.codes(), QList<int>{RC_DEVICE_INFO});
}

// Even with no reply, a disconnect takes the model offline without any broadcast.
void TestRemoteDevice::disconnectGoesOfflineUnanswered()
{
    Rig rig;
    rig.goOnline();
    rig.device.sendDisconnect();
    QVERIFY(rig.engine.ignoreNext());
    QCOMPARE(rig.device.getOnline(), uchar(0));
    QVERIFY(rig.listener.codes().isEmpty());
}

// A timed-out read must leave both the stored item and the block-received value 7 as they were.
// Only the answered read writes the 33 nines and sets block-received to 100.
void TestRemoteDevice::unansweredBlockReadKeepsImageAndMark()
{
    Rig rig;
    rig.goOnline();
    rig.device.setBlockReceived(7);
    rig.device.storeSetupItem(3, 0x44);
    rig.device.requestSetupBlock();
    QVERIFY(rig.engine.ignoreNext());
    QCOMPARE(rig.device.getSetupItem(3), uchar(0x44));
    QCOMPARE(rig.device.getBlockReceived(), uchar(7));

    rig.device.requestSetupBlock();
    QVERIFY(rig.engine.answerNext(QByteArray(33, char(9))));
    QCOMPARE(rig.device.getSetupItem(3), uchar(9));
    QCOMPARE(rig.device.getBlockReceived(), uchar(100));
}

// The first two chunk requests time out and the third, chunk 2, is answered. Its data lands in
// program 4's chunk store and at offset 2 × 64 = 128 of the 512-byte current copy.
void TestRemoteDevice::programChunkFillsAreaAndCurrentCopy()
{
    Rig rig;
    rig.goOnline();
    rig.device.requestProgram(4, 0);
    QVERIFY(rig.engine.ignoreNext()); // chunk 0
    QVERIFY(rig.engine.ignoreNext()); // chunk 1
    const QByteArray data = pattern(64, 0x90);
    QVERIFY(rig.engine.answerNext(bytes({4, 2}) + data));

    QByteArray chunk(64, '\0');
    rig.device.getProgramChunk(4, 2, reinterpret_cast<uchar*>(chunk.data()));
    QByteArray image(512, '\0');
    rig.device.getProgramImage(reinterpret_cast<uchar*>(image.data()));
    QCOMPARE(chunk.toHex(' '), data.toHex(' '));
    QCOMPARE(image.mid(128, 64).toHex(' '), data.toHex(' '));
    QCOMPARE(rig.listener.refreshes(), (QList<RecordingListener::Refresh>{{RC_PROGRAM_CHUNK_READ, 4, 2}}));
}

// Two writes wait. Only the answered one, chunk 3, is announced with its program and chunk, and
// the ignored chunk 4 adds nothing.
void TestRemoteDevice::chunkWriteAcknowledgementNamesTheChunk()
{
    Rig rig;
    rig.goOnline();
    rig.device.writeProgramChunk(5, 3, raw(QByteArray(64, 0)));
    rig.device.writeProgramChunk(5, 4, raw(QByteArray(64, 0)));
    QVERIFY(rig.engine.answerNext({}));
    QVERIFY(rig.engine.ignoreNext());
    QCOMPARE(rig.listener.refreshes(), (QList<RecordingListener::Refresh>{{RC_PROGRAM_CHUNK_WRITTEN, 5, 3}}));
}

void TestRemoteDevice::programChunkMustBeTheOneAskedFor_data()
{
    QTest::addColumn<int>("askedProgram");
    QTest::addColumn<int>("replyProgram");
    QTest::addColumn<int>("replyChunk");

    // The first packet of a program read asks for chunk 0, so chunk 3 is a mismatch. Chunk 8 lies
    // past chunks 0 to 7, and program 60 lies past the chunk store.
    QTest::newRow("another program") << 4 << 5 << 0;
    QTest::newRow("another chunk") << 4 << 4 << 3;
    QTest::newRow("chunk beyond a program") << 4 << 4 << 8;
    QTest::newRow("program beyond the image") << 60 << 60 << 0;
}

// A reply that names another program or chunk than its request, or a place
// outside the image, is taken for no reply: nothing is written or announced.
void TestRemoteDevice::programChunkMustBeTheOneAskedFor()
{
    QFETCH(int, askedProgram);
    QFETCH(int, replyProgram);
    QFETCH(int, replyChunk);

    Rig rig;
    rig.goOnline();
    rig.device.requestProgram(uchar(askedProgram), 0);
    // Only the first of the eight requests is answered, with 0x5A filler, so any stray write can
    // be found by searching for that byte.
    QVERIFY(rig.engine.answerNext(bytes({replyProgram, replyChunk}) + QByteArray(64, char(0x5A))));

    QVERIFY(rig.listener.refreshes().isEmpty());
    QByteArray image(512, '\0');
    rig.device.getProgramImage(reinterpret_cast<uchar*>(image.data()));
    // A fresh rig's current copy is all zeros, and a dropped reply must leave it so.
    QCOMPARE(image, QByteArray(512, '\0'));
    for (int program : {askedProgram, replyProgram}) {
        for (int chunk = 0; chunk < 8; ++chunk) {
            QByteArray out(64, '\0');
            rig.device.getProgramChunk(uchar(program), uchar(chunk), reinterpret_cast<uchar*>(out.data()));
            QVERIFY(!out.contains(char(0x5A)));
        }
    }
    QCOMPARE(rig.device.getReplyPending(), uchar(0));
}

// Program numbers above 50 share the last name record.
void TestRemoteDevice::programNameGoesToTheRecordOfItsProgram()
{
    Rig rig;
    rig.goOnline();
    // Program 60 shares record 50. The whole 17-byte reply is stored as it came, program number
    // included, and block-received goes to 100.
    rig.device.requestProgramName(60);
    const QByteArray record = bytes({60, 1}) + QByteArray("Late show      ");
    QVERIFY(rig.engine.answerNext(record));

    QByteArray stored;
    for (int i = 0; i < 17; ++i)
        stored.append(rig.device.getProgramNameChar(50, i));
    QCOMPARE(stored.toHex(' '), record.toHex(' '));
    QCOMPARE(rig.device.getBlockReceived(), uchar(100));
    // The announcement names the program as asked, 60, not the record it was stored in.
    QCOMPARE(rig.listener.refreshes(), (QList<RecordingListener::Refresh>{{RC_PROGRAM_NAME, 60, 0}}));
}

void TestRemoteDevice::programNameForAnotherProgramIsDropped()
{
    Rig rig;
    rig.goOnline();
    // The blank character is read before the request, so the test relies on no value for it.
    const char blank = rig.device.getProgramNameChar(10, 2);
    rig.device.requestProgramName(9);
    QVERIFY(rig.engine.answerNext(bytes({10, 1}) + QByteArray("Wrong one      ")));

    QCOMPARE(rig.device.getProgramNameChar(10, 2), blank);
    QCOMPARE(rig.device.getProgramNameChar(9, 2), blank);
    // A mismatched name reply leaves block-received at 0 and announces nothing.
    QCOMPARE(rig.device.getBlockReceived(), uchar(0));
    QVERIFY(rig.listener.refreshes().isEmpty());
}

// The dots grow with every showing, by whichever reply, and wrap after six.
void TestRemoteDevice::sendOkDotsCycle()
{
    // Seven replies to four kinds of request each show one text, so the dot count runs from 2 to
    // 6, wraps to 1 and reaches 2.
    Rig rig;
    rig.goOnline();
    rig.device.sendKeepAlive();
    rig.device.requestSetupBlock();
    rig.device.sendSearch();
    rig.device.requestAuxBlock();
    rig.device.sendKeepAlive();
    rig.device.sendKeepAlive();
    rig.device.sendKeepAlive();
    rig.engine.answerAll();
    QCOMPARE(rig.status.texts(),
             (QStringList{dots(2), dots(3), dots(4), dots(5), dots(6), dots(1), dots(2)}));
}

// ---- Over the fake processor -----------------------------------------------------------------

namespace {

// The model on a real engine and port, with the fake processor at COM1.
// Members go in reverse order: the engine stops before the model goes.
struct LineRig
{
    // The directory in which the fake processor is linked as COM1 for the port to open.
    ComDir comDir;
    FakeProcessor fake;
    CWinSerialPort port;
    CRemoteDevice device;
    RecordingStatus status;
    RecordingListener listener{device};
    CProtocol engine;

    // Each setup step must succeed before the next. The engine and model are wired both ways
    // before openPort, so the first reply already has a handler.
    bool start()
    {
        if (!comDir.isValid() || !fake.isValid() || !fake.linkAs(comDir, 1) || !fake.start())
            return false;
        port.setPort(1);
        engine.setSerialPort(&port);
        engine.addEventHandler(&device);
        device.setProtocol(&engine);
        device.setStatusSink(&status);
        return engine.openPort();
    }

    bool goOnline()
    {
        device.requestDeviceInfo();
        // On the real line the identity reply arrives asynchronously, so the test waits for online
        // up to kWaitMs.
        return QTest::qWaitFor([&] { return device.getOnline() == 1; }, kWaitMs);
    }

    int count(int code) const { return int(listener.codes().count(code)); }

    // The engine is shut down before its port closes, and this body runs before any member is
    // destroyed.
    ~LineRig()
    {
        engine.shutdown();
        engine.closePort();
    }
};

} // namespace

void TestRemoteDevice::connectAndReadOverTheLine()
{
    LineRig rig;
    QVERIFY(rig.start());
    QVERIFY(rig.goOnline());
    DeviceInfo info;
    rig.device.getDeviceInfo(&info);
    // The model byte must come from the fake processor's own state, not from a fixed reply.
    QCOMPARE(info.model(), rig.fake.state().modelByte());
    QCOMPARE(rig.status.texts(), QStringList{QStringLiteral("Connected")});

    rig.device.requestSetupBlock();
    rig.device.requestProgram(3, 0);
    // The setup block request was posted first, so by the time all eight chunk codes are in, its
    // single code is expected too.
    QVERIFY(QTest::qWaitFor([&] { return rig.count(RC_PROGRAM_CHUNK_READ) == 8; }, kWaitMs));
    QCOMPARE(rig.count(RC_SETUP_BLOCK), 1);

    const FakeProcessorState state = rig.fake.state();
    QByteArray setup(30, '\0');
    rig.device.getSetupBlock(reinterpret_cast<uchar*>(setup.data()));
    QCOMPARE(setup, state.setupBlock.left(30));
    for (int chunk = 0; chunk < 8; ++chunk) {
        QByteArray out(64, '\0');
        rig.device.getProgramChunk(3, uchar(chunk), reinterpret_cast<uchar*>(out.data()));
        QCOMPARE(out, state.programChunk(3, chunk));
    }
    QCOMPARE(rig.device.getReplyPending(), uchar(0));
}

void TestRemoteDevice::editReachesTheProcessorAsItsFrame()
{
    LineRig rig;
    QVERIFY(rig.start());
    QVERIFY(rig.goOnline());
    // Drops the identity frame, so frame 0 below is the edit.
    rig.fake.clearFrames();

    rig.device.storeHPFSlope(2, 8);
    rig.device.setHPFFreq(2, 300);
    QVERIFY(rig.fake.waitForFrames(1, kWaitMs));
    QCOMPARE(rig.fake.frames().at(0).bytes.toHex(' '),
             QByteArray("11 22 33 03 01 b0 04 05 2c 01 08 6f 44 55 66"));
    // The fake processor must have taken the payload as parameter 5 of 0xB0: frequency 300 as 2C
    // 01 and slope 8.
    QCOMPARE(rig.fake.state().lastParam(0xb0, 5), bytes({0x2C, 0x01, 8}));
}

void TestRemoteDevice::keepAlivesOverTheLineCycleTheDots()
{
    // The rig stays offline, which is enough because keep-alive is a link command; six replies
    // take the dots from 2 to 6, then to 1.
    LineRig rig;
    QVERIFY(rig.start());
    for (int i = 0; i < 6; ++i)
        rig.device.sendKeepAlive();
    QVERIFY(QTest::qWaitFor([&] { return rig.count(RC_KEEPALIVE_OK) == 6; }, kWaitMs));
    QCOMPARE(rig.status.texts(), (QStringList{dots(2), dots(3), dots(4), dots(5), dots(6), dots(1)}));
}

void TestRemoteDevice::silentProcessorLeavesKeepAliveUnannounced()
{
    LineRig rig;
    QVERIFY(rig.start());
    // With the processor silent the mark stays at 100 until the engine gives up on the packet.
    // Keep-alive makes one attempt, so exactly one frame reaches the line.
    rig.fake.setSilent(true);
    rig.device.sendKeepAlive();
    QCOMPARE(rig.device.getReplyPending(), uchar(100));
    QVERIFY(QTest::qWaitFor([&] { return rig.device.getReplyPending() == 0; }, kWaitMs));
    QVERIFY(rig.status.texts().isEmpty());
    QVERIFY(rig.listener.refreshes().isEmpty());
    QCOMPARE(rig.fake.frameCount(), 1);
}

namespace {

// Whatever a data reply may write into the image.
QByteArray imageBytes(CRemoteDevice& d)
{
    // Room for the setup block, remote-control table and serial table at offsets 0, 33 and 97. The
    // aux, status, device info, program 2 chunks and name characters are appended after.
    QByteArray out(33 + 64 + 82, '\0');
    uchar* at = reinterpret_cast<uchar*>(out.data());
    d.getSetupBlock(at);
    d.getIrTable(at + 33);
    d.getRs232Table(at + 33 + 64);
    for (int i = 0; i < 64; ++i)
        out.append(char(d.getAuxParam(uchar(i))));
    for (int i = 0; i < 8; ++i)
        out.append(char(d.getStatusByte(uchar(i))));
    DeviceInfo info;
    d.getDeviceInfo(&info);
    out.append(reinterpret_cast<const char*>(info.bytes), int(sizeof info.bytes));
    for (int chunk = 0; chunk < 8; ++chunk) {
        QByteArray data(64, '\0');
        d.getProgramChunk(2, uchar(chunk), reinterpret_cast<uchar*>(data.data()));
        out.append(data);
    }
    for (int pos = 0; pos < 16; ++pos)
        out.append(d.getProgramNameChar(2, pos));
    return out;
}

} // namespace

void TestRemoteDevice::shortOrEmptyDataReplyIsUnanswered_data()
{
    QTest::addColumn<Operation>("request");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<bool>("online");
    // kept is how many data bytes the fake processor leaves in its reply: 0 for an empty reply, 1
    // for a short one.
    QTest::addColumn<int>("kept");

    struct Read
    {
        const char* name;
        Operation request;
        int cmd;
        bool online;
    };
    // Identity alone runs offline, since its failure must leave the model offline; every other
    // read first goes online.
    const Read reads[] = {
        {"identity", op([](auto& d) { d.requestDeviceInfo(); }), 0x02, false},
        {"setup block", op([](auto& d) { d.requestSetupBlock(); }), 0xd3, true},
        {"remote-control table", op([](auto& d) { d.requestIrTable(); }), 0xd5, true},
        {"serial command table", op([](auto& d) { d.requestRs232Table(); }), 0xd7, true},
        {"aux block", op([](auto& d) { d.requestAuxBlock(); }), 0xdb, true},
        {"status bytes", op([](auto& d) { d.requestStatusBytes(); }), 0x14, true},
        {"device info extra", op([](auto& d) { d.requestDeviceInfoExtra(); }), 0x41, true},
        {"program chunk", op([](auto& d) { d.requestProgram(2, 0); }), 0xf1, true},
        {"program name", op([](auto& d) { d.requestProgramName(2); }), 0xf6, true},
    };
    for (const Read& read : reads) {
        QTest::newRow(QByteArray(read.name) + ", empty") << read.request << read.cmd << read.online << 0;
        QTest::newRow(QByteArray(read.name) + ", short") << read.request << read.cmd << read.online << 1;
    }
}

// A reply whose data part is shorter than the request asks for is no answer:
// nothing lands in the image, nothing is announced, the model stays offline.
void TestRemoteDevice::shortOrEmptyDataReplyIsUnanswered()
{
    QFETCH(Operation, request);
    QFETCH(int, cmd);
    QFETCH(bool, online);
    QFETCH(int, kept);

    LineRig rig;
    QVERIFY(rig.start());
    if (online)
        QVERIFY(rig.goOnline());
    // The fault applies only to replies to this one command, so going online beforehand is
    // unaffected.
    FakeProcessor::Faults faults;
    faults.dataBytesKept = kept;
    rig.fake.setFaultsFor(quint8(cmd), faults);
    // Clearing after going online means only the faulty exchange is judged.
    rig.listener.clear();
    rig.status.clear();
    rig.fake.clearFrames();
    const QByteArray before = imageBytes(rig.device);

    request.run(rig.device);
    QVERIFY(rig.fake.waitForFrames(1, kWaitMs));
    // Waiting for both the frame and an idle engine ensures the reply was received and handled, or
    // timed out, before the checks.
    QVERIFY(QTest::qWaitFor([&] { return rig.engine.isIdle(); }, kWaitMs));
    // Lets any event the engine queued for the model be handled before the image is compared.
    QCoreApplication::processEvents();

    QCOMPARE(int(rig.fake.frames().at(0).cmd), cmd);
    QCOMPARE(imageBytes(rig.device).toHex(' '), before.toHex(' '));
    QVERIFY(rig.listener.refreshes().isEmpty());
    // (The remote-control read says "Connected" whatever its outcome.)
    QVERIFY(rig.status.texts().filter(QStringLiteral("Send is OK")).isEmpty());
    QCOMPARE(rig.device.getOnline(), uchar(online ? 1 : 0));
}

void TestRemoteDevice::offlineOnlyLinkCommandsReachTheLine()
{
    LineRig rig;
    QVERIFY(rig.start());
    // All of these are sent while offline. Only search, keep-alive, disconnect and identity reach
    // the fake processor, in call order, and the wait ends once identity puts the model online.
    rig.device.setMusicParam(3, 10);
    rig.device.setSetupItem(4, 1);
    rig.device.requestProgram(0, 0);
    rig.device.storeHPFSlope(2, 8);
    rig.device.setHPFFreq(2, 300);
    rig.device.sendSearch();
    rig.device.sendKeepAlive();
    rig.device.sendDisconnect();
    rig.device.requestDeviceInfo();
    QVERIFY(QTest::qWaitFor([&] { return rig.device.getOnline() == 1; }, kWaitMs));

    QList<int> commands;
    for (const FakeReceivedFrame& received : rig.fake.frames())
        commands.append(received.cmd);
    QCOMPARE(commands, (QList<int>{0x01, 0x05, 0x03, 0x02}));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The moc include supplies the
// meta-object for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestRemoteDevice)
#include "tst_remotedevice.moc"
