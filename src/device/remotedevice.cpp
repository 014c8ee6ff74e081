/*
 * Implements the live device model on top of the parameter image. An edit usually updates the
 * image through CLocalDevice first, then post() builds one packet from a command spec and the
 * payload and hands it to the engine; OnlineOnly packets are dropped while offline, and without an
 * engine nothing is sent. Replies return on onEvent, which clears the pending mark. decode() then
 * dispatches on the command byte to store reply bytes into the image, show status text and notify
 * listeners, and the packet is freed. Operations whose state the processor owns have empty
 * overrides.
 */
#include "device/remotedevice.h"

#include "device/linkstates.h"
#include "device/localdevice.h"
#include "device/packet.h"
#include "device/protocol.h"

#include <cstring>

namespace {

// The image refuses a band or channel outside its blocks; the processor must
// not then get a frame built from an empty record either.
bool isChannel(int channel)
{
    // Valid channels run from 0 to kChannelCount - 1; -1 and kChannelCount both fail.
    return channel >= 0 && channel < CLocalDevice::kChannelCount;
}

bool isBandOfChannel(int channel, int band)
{
    // A band must lie in 0 to kBandSlots - 1 and belong to a valid channel.
    return isChannel(channel) && band >= 0 && band < ChannelBlock::kBandSlots;
}

// Command specs: reply data bytes, time-out in ms, write attempts.
constexpr CommandSpec kCode00{CMD_CODE_00, 15, 100, 2};
// A reply length of 0 lets a reply frame of any LEN complete the packet, as long as the command
// byte matches (see CProtocol::parseByte).
constexpr CommandSpec kSearch{CMD_SEARCH, 0, 120, 1};
// Eight reply bytes: seven info fields, then the panel byte, as decode reads them.
constexpr CommandSpec kDeviceInfo{CMD_DEVICE_INFO, 8, 300, 1};
constexpr CommandSpec kDisconnect{CMD_DISCONNECT, 0, 100, 2};
constexpr CommandSpec kKeepAlive{CMD_KEEPALIVE, 0, 120, 1};
constexpr CommandSpec kLock{CMD_LOCK, 0, 300, 2};
constexpr CommandSpec kLogoChunk{CMD_LOGO_CHUNK, 1, 200, 2};
constexpr CommandSpec kCode13{CMD_CODE_13, 0, 200, 2};
constexpr CommandSpec kReadStatusBytes{CMD_READ_STATUS_BYTES, STATUS_BYTE_COUNT, 100, 2};
constexpr CommandSpec kEqBand{CMD_EQ_BAND, 0, 200, 2};
constexpr CommandSpec kEqSwitch{CMD_EQ_SWITCH, 1, 300, 2};
constexpr CommandSpec kGeqGain{CMD_GEQ_GAIN, 0, 100, 2};
constexpr CommandSpec kMicParam{CMD_MIC_PARAM, 0, 150, 1};
// Its 39 reply bytes go to device-info fields 20 through 58 in decode.
constexpr CommandSpec kDeviceInfoExtra{CMD_DEVICE_INFO_EXTRA, 39, 100, 2};
constexpr CommandSpec kTheatreParam{CMD_THEATRE_PARAM, 0, 100, 1};
constexpr CommandSpec kSetupBlock{CMD_SETUP_BLOCK, 0, 500, 2};
constexpr CommandSpec kReadSetupBlock{CMD_READ_SETUP_BLOCK, SETUP_BLOCK_SIZE, 300, 2};
constexpr CommandSpec kIrTable{CMD_IR_TABLE, 0, 100, 2};
constexpr CommandSpec kReadIrTable{CMD_READ_IR_TABLE, IR_TABLE_STORED_SIZE, 300, 2};
constexpr CommandSpec kRs232Table{CMD_RS232_TABLE, 0, 500, 2};
constexpr CommandSpec kReadRs232Table{CMD_READ_RS232_TABLE, RS232_TABLE_SIZE, 300, 2};
constexpr CommandSpec kAuxParam{CMD_AUX_PARAM, 1, 200, 2};
constexpr CommandSpec kReadAuxBlock{CMD_READ_AUX_BLOCK, AUX_BLOCK_SIZE, 500, 2};
constexpr CommandSpec kWriteProgramChunk{CMD_WRITE_PROGRAM_CHUNK, 0, 200, 2};
// Each chunk reply carries the program and chunk numbers before the data, which decodeProgramChunk
// checks against the request.
constexpr CommandSpec kReadProgramChunk{CMD_READ_PROGRAM_CHUNK, 2 + PROGRAM_CHUNK_SIZE, 200, 2};
constexpr CommandSpec kStoreProgram{CMD_STORE_PROGRAM, 0, 200, 2};
// Recall waits 3500 ms, the longest time-out of any spec here.
constexpr CommandSpec kRecallProgram{CMD_RECALL_PROGRAM, 0, 3500, 2};
constexpr CommandSpec kDeleteProgram{CMD_DELETE_PROGRAM, 0, 210, 2};
constexpr CommandSpec kCodeF5{CMD_CODE_F5, 0, 100, 2};
constexpr CommandSpec kReadProgramName{CMD_READ_PROGRAM_NAME, PROGRAM_NAME_RECORD_SIZE, 100, 2};

// Parameter commands of two bytes (id, value), and the crossover commands.
constexpr quint16 kParamTimeoutMs = 100;
constexpr quint8 kParamAttempts = 2;
// setSetupItem copies this spec and may lengthen its time-out.
constexpr CommandSpec paramSpec(quint8 cmd)
{
    return {cmd, 0, kParamTimeoutMs, kParamAttempts};
}

// Setup item 4 takes the processor longer to apply.
constexpr quint8 kSlowSetupItem = 4;
constexpr quint16 kSlowSetupItemTimeoutMs = 300;

constexpr int kStoredNameLength = 15;
constexpr int kIrTableSentBytes = 53;
// The number of 0xff filler bytes after the 53 kept bytes of the IR table.
constexpr int kIrTablePadding = IR_TABLE_STORED_SIZE - kIrTableSentBytes;
constexpr int kLockBytes = 6;
constexpr int kCode13Bytes = 20;
constexpr int kCodeF5Bytes = 12;
constexpr int kDeviceInfoExtraFirstField = 20;
constexpr int kDeviceInfoFieldsInReply = 7; // reply bytes 0-6; byte 7 is the panel byte

// Crossover ids inside the parameter commands.
constexpr quint8 kSubHighPassId = 5;
constexpr quint8 kSubLowPassId = 6;

// Passed to setBlockReceived once a block reply has been stored.
constexpr quint8 kBlockStored = 100;
// showSendOk cycles m_dotCount through 0 to 5, so one to six dots are shown.
constexpr int kMaxDots = 6;

enum Channel { Mic = 0, Music = 1, Sub = 2, Centre = 3, Surround = 4 };

// Block reads require this: no error and the parser has reached its final state.
bool isComplete(const Packet& packet)
{
    return packet.error == 0 && packet.state == CProtocol::StateComplete;
}

// Checks only the error, not the parser state; acknowledgements use it.
bool isAnswered(const Packet& packet)
{
    return packet.error == 0;
}

} // namespace

// The destructor frees neither m_protocol nor m_statusSink; both are pointers set from outside.
CRemoteDevice::CRemoteDevice() = default;

CRemoteDevice::~CRemoteDevice() = default;

// ---- Sending ---------------------------------------------------------------------------

void CRemoteDevice::post(const CommandSpec& spec, const quint8* payload, int length, Gate gate, int address)
{
    // Only search, keep-alive, device info and disconnect pass AlsoOffline. They must work before
    // the model is online.
    if (gate == Gate::OnlineOnly && getOnline() == 0)
        return;
    // Without an engine the pending mark stays as it was.
    if (!m_protocol)
        return;

    // The packet goes to the engine; onEvent frees it, with its chain, after decoding.
    auto* packet = new Packet;
    packet->cmd = spec.cmd;
    // A negative address means the model's own address; search and keep-alive pass the broadcast
    // address.
    packet->address = quint8(address >= 0 ? address : getDeviceAddress());
    packet->length = quint8(length);
    // A zero length never touches payload, so callers may pass null.
    if (length > 0)
        std::memcpy(packet->data, payload, size_t(length));
    packet->replyLength = spec.replyLength;
    packet->timeout = spec.timeoutMs;
    packet->attempts = spec.attempts;
    // Each post sends a single packet, never a chain.
    packet->next = nullptr;

    // Marked before posting so that the mark is there whenever the reply is;
    // a refused packet was never sent, so the mark goes back.
    const quint8 previousPending = getReplyPending();
    setReplyPending(kReplyAwaited);
    if (!m_protocol->postPacket(packet))
        setReplyPending(previousPending);
}

void CRemoteDevice::postIdValue(quint8 cmd, quint8 id, quint8 value)
{
    // The parameter frame is two bytes: id, then value.
    const quint8 payload[] = {id, value};
    post(paramSpec(cmd), payload, sizeof payload);
}

void CRemoteDevice::sendCrossover(quint8 cmd, quint8 id, int index)
{
    // Only the low 8 bits of index become the option byte.
    postIdValue(cmd, id, quint8(index));
}

void CRemoteDevice::sendSubwooferFilter(quint8 id, int index, int slope)
{
    // Index goes low byte first, then the slope byte: index 0x0123 with slope 2 sends id, 0x23,
    // 0x01, 0x02.
    const quint8 payload[] = {id, quint8(index), quint8(index >> 8), quint8(slope)};
    post(paramSpec(CMD_SUB_PARAM), payload, sizeof payload);
}

void CRemoteDevice::sendSearch()
{
    // Broadcast and allowed offline, so a processor can be found before its address is known.
    post(kSearch, nullptr, 0, Gate::AlsoOffline, BROADCAST_ADDRESS);
}

void CRemoteDevice::sendKeepAlive()
{
    post(kKeepAlive, nullptr, 0, Gate::AlsoOffline, BROADCAST_ADDRESS);
}

void CRemoteDevice::requestDeviceInfo()
{
    // Its reply is what puts the model online (see decode).
    post(kDeviceInfo, nullptr, 0, Gate::AlsoOffline);
}

void CRemoteDevice::sendDisconnect()
{
    // decode takes the model offline when this packet comes back, whether or not it was answered.
    post(kDisconnect, nullptr, 0, Gate::AlsoOffline);
}

void CRemoteDevice::closeDevice()
{
    sendDisconnect();
}

void CRemoteDevice::sendLock(const uchar* lock6)
{
    // A null pointer sends nothing; otherwise six bytes are read.
    if (lock6)
        post(kLock, lock6, kLockBytes);
}

void CRemoteDevice::sendLogoChunk(uchar index, const uchar* data64)
{
    if (!data64)
        return;
    // The payload is the chunk index followed by PROGRAM_CHUNK_SIZE bytes of data.
    quint8 payload[1 + PROGRAM_CHUNK_SIZE];
    payload[0] = index;
    std::memcpy(payload + 1, data64, PROGRAM_CHUNK_SIZE);
    post(kLogoChunk, payload, sizeof payload);
}

void CRemoteDevice::sendCode13(const uchar* data20)
{
    // Exactly 20 bytes are read from data20.
    if (data20)
        post(kCode13, data20, kCode13Bytes);
}

void CRemoteDevice::requestStatusBytes()
{
    // The reply's STATUS_BYTE_COUNT bytes are stored by decode.
    post(kReadStatusBytes, nullptr, 0);
}

void CRemoteDevice::sendBandRecord(uchar channel, uchar band, BandRecord rec)
{
    // The payload is channel, band, then the record serialised by toBytes.
    quint8 payload[2 + BandRecord::kSize];
    payload[0] = channel;
    payload[1] = band;
    rec.toBytes(payload + 2);
    post(kEqBand, payload, sizeof payload);
}

void CRemoteDevice::sendGeqGain(uchar channel, uchar band, int gain)
{
    // Gain is sent as 16 bits, low byte first, then a zero byte: -1 goes out as 0xff, 0xff, 0.
    const quint8 payload[] = {channel, band, quint8(gain), quint8(gain >> 8), 0};
    post(kGeqGain, payload, sizeof payload);
}

void CRemoteDevice::setEqSwitch(uchar which, uchar channel, uchar value)
{
    // The image is updated even for an out-of-range channel; only the send is guarded. A which of
    // 0 means bypass; any other value means graphic-EQ mode.
    if (which == 0)
        setEqBypass(channel, value);
    else
        setGeqMode(channel, value);
    if (!isChannel(channel))
        return;
    const quint8 payload[] = {which, channel, value};
    post(kEqSwitch, payload, sizeof payload);
}

void CRemoteDevice::setCompressorOn(uchar id, uchar value)
{
    postIdValue(CMD_COMP_ON, id, value);
}
void CRemoteDevice::sendCode29(uchar id, uchar value)
{
    postIdValue(CMD_CODE_29, id, value);
}
void CRemoteDevice::sendCode2A(uchar id, uchar value)
{
    postIdValue(CMD_CODE_2A, id, value);
}
void CRemoteDevice::setCompressorThreshold(uchar id, uchar value)
{
    postIdValue(CMD_COMP_THRESHOLD, id, value);
}
void CRemoteDevice::setCompressorRatio(uchar id, uchar value)
{
    postIdValue(CMD_COMP_RATIO, id, value);
}
void CRemoteDevice::sendCode2D(uchar id, uchar value)
{
    postIdValue(CMD_CODE_2D, id, value);
}
void CRemoteDevice::sendCode2E(uchar id, uchar value)
{
    postIdValue(CMD_CODE_2E, id, value);
}
void CRemoteDevice::sendCode30(uchar id, uchar value)
{
    postIdValue(CMD_CODE_30, id, value);
}
void CRemoteDevice::sendCode31(uchar id, uchar value)
{
    postIdValue(CMD_CODE_31, id, value);
}
void CRemoteDevice::sendCode32(uchar id, uchar value)
{
    postIdValue(CMD_CODE_32, id, value);
}
void CRemoteDevice::sendCode33(uchar id, uchar value)
{
    postIdValue(CMD_CODE_33, id, value);
}
void CRemoteDevice::sendCode34(uchar id, uchar value)
{
    postIdValue(CMD_CODE_34, id, value);
}
void CRemoteDevice::setMusicParam(uchar id, uchar value)
{
    postIdValue(CMD_MUSIC_PARAM, id, value);
}
void CRemoteDevice::setMainParam(uchar id, uchar value)
{
    postIdValue(CMD_MAIN_PARAM, id, value);
}
void CRemoteDevice::setSurroundParam(uchar id, uchar value)
{
    postIdValue(CMD_SURROUND_PARAM, id, value);
}
void CRemoteDevice::setSubParam(uchar id, uchar value)
{
    postIdValue(CMD_SUB_PARAM, id, value);
}
void CRemoteDevice::setCenterParam(uchar id, uchar value)
{
    postIdValue(CMD_CENTER_PARAM, id, value);
}

void CRemoteDevice::setMicParam(uchar id, uchar value)
{
    // The mic parameter uses its own spec, 150 ms and one attempt, not paramSpec.
    CLocalDevice::setMicParam(id, value);
    const quint8 payload[] = {id, value};
    post(kMicParam, payload, sizeof payload);
}

void CRemoteDevice::setTheatreParam(uchar id, uchar value)
{
    // The theatre parameter gets one attempt, unlike the two-attempt parameter commands.
    CLocalDevice::setTheatreParam(id, value);
    const quint8 payload[] = {id, value};
    post(kTheatreParam, payload, sizeof payload);
}

void CRemoteDevice::requestDeviceInfoExtra()
{
    post(kDeviceInfoExtra, nullptr, 0);
}

void CRemoteDevice::sendCommand(uchar cmd, uchar length, const uchar* data)
{
    if (length > 0 && !data)
        return;
    // Generic command: no reply-length check, 200 ms, two attempts. A non-zero length with null
    // data is refused.
    post({cmd, 0, 200, 2}, data, length);
}

// ---- Setup block, auxiliary block and tables --------------------------------------------

void CRemoteDevice::setSetupItem(uchar id, uchar value)
{
    // Item 4 waits 300 ms instead of 100.
    CommandSpec spec = paramSpec(CMD_SETUP_ITEM);
    if (id == kSlowSetupItem)
        spec.timeoutMs = kSlowSetupItemTimeoutMs;
    const quint8 payload[] = {id, value};
    post(spec, payload, sizeof payload);
}

void CRemoteDevice::setSetupBlock(const uchar* block33)
{
    // SETUP_BLOCK_SIZE bytes are read from block33.
    if (block33)
        post(kSetupBlock, block33, SETUP_BLOCK_SIZE);
}

void CRemoteDevice::requestSetupBlock()
{
    // The block reads that follow store their replies only when complete (see decode).
    post(kReadSetupBlock, nullptr, 0);
}
void CRemoteDevice::requestAuxBlock()
{
    post(kReadAuxBlock, nullptr, 0);
}
void CRemoteDevice::requestIrTable()
{
    post(kReadIrTable, nullptr, 0);
}
void CRemoteDevice::requestRs232Table()
{
    post(kReadRs232Table, nullptr, 0);
}
void CRemoteDevice::sendCode00()
{
    // decode has no case for this command, so its reply only clears the pending mark.
    post(kCode00, nullptr, 0);
}

void CRemoteDevice::setAuxParam(uchar index, uchar value)
{
    // The one-byte reply this spec expects is not decoded.
    const quint8 payload[] = {index, value};
    post(kAuxParam, payload, sizeof payload);
}

// The processor keeps the first 53 bytes of the table; the rest of the
// transfer is filler.
void CRemoteDevice::setIrTable(const uchar* table)
{
    if (!table)
        return;
    quint8 payload[IR_TABLE_STORED_SIZE];
    std::memcpy(payload, table, kIrTableSentBytes);
    // The caller must supply at least 53 bytes; the frame always has IR_TABLE_STORED_SIZE bytes.
    std::memset(payload + kIrTableSentBytes, 0xff, kIrTablePadding);
    post(kIrTable, payload, sizeof payload);
}

void CRemoteDevice::setRs232Table(const uchar* table82)
{
    // RS232_TABLE_SIZE bytes are read from table82.
    if (table82)
        post(kRs232Table, table82, RS232_TABLE_SIZE);
}

// ---- Programs -----------------------------------------------------------------------------

void CRemoteDevice::writeProgramChunk(uchar program, uchar chunk, const uchar* data64)
{
    if (!data64)
        return;
    // The payload is program, chunk, then PROGRAM_CHUNK_SIZE data bytes.
    quint8 payload[2 + PROGRAM_CHUNK_SIZE];
    payload[0] = program;
    payload[1] = chunk;
    std::memcpy(payload + 2, data64, PROGRAM_CHUNK_SIZE);
    post(kWriteProgramChunk, payload, sizeof payload);
}

void CRemoteDevice::requestProgram(uchar program, int)
{
    // All chunk reads are queued at once. Each reply is checked against its own packet's program
    // and chunk. The second argument is ignored.
    for (int chunk = 0; chunk < PROGRAM_CHUNK_COUNT; ++chunk) {
        const quint8 payload[] = {program, quint8(chunk)};
        post(kReadProgramChunk, payload, sizeof payload);
    }
}

// A name shorter than 15 characters is sent with zeros after it.
void CRemoteDevice::storeProgram(uchar program, const char* name)
{
    // The payload is zero-filled, so a short name ends in zeros.
    quint8 payload[1 + kStoredNameLength]{};
    payload[0] = program;
    if (name) {
        // A name of 15 characters or more sends its first 15 with no terminator. For example,
        // "ABCDEFGHIJKLMNOPQ" sends "ABCDEFGHIJKLMNO".
        const size_t length = strnlen(name, kStoredNameLength);
        std::memcpy(payload + 1, name, length);
    }
    post(kStoreProgram, payload, sizeof payload);
}

void CRemoteDevice::recallProgram(uchar program)
{
    // decode shows "Connected" for this reply whether or not it was answered.
    post(kRecallProgram, &program, 1);
}

void CRemoteDevice::deleteProgram(uchar program)
{
    post(kDeleteProgram, &program, 1);
}

void CRemoteDevice::sendCodeF5(uchar program, const uchar* data12)
{
    if (!data12)
        return;
    // The payload is the program, then 12 bytes from data12.
    quint8 payload[1 + kCodeF5Bytes];
    payload[0] = program;
    std::memcpy(payload + 1, data12, kCodeF5Bytes);
    post(kCodeF5, payload, sizeof payload);
}

void CRemoteDevice::requestProgramName(uchar program)
{
    // decodeProgramName takes the reply only if it names this program.
    post(kReadProgramName, &program, 1);
}

// ---- Crossover filters --------------------------------------------------------------------
// Channels 0, 1, 3 and 4 carry the filter as one option byte inside their
// parameter command; the subwoofer sends a 16-bit frequency index together
// with the filter's slope. The main channel has no crossover command.

void CRemoteDevice::setHPFFreq(int channel, int index)
{
    // Channels outside the enum update the image and send nothing.
    CLocalDevice::setHPFFreq(channel, index);
    switch (channel) {
    case Mic:
        sendCrossover(CMD_MIC_PARAM, 2, index);
        break;
    case Music:
        sendCrossover(CMD_MUSIC_PARAM, 1, index);
        break;
    case Sub:
        // The subwoofer frame also carries the high-pass slope already stored for Sub.
        sendSubwooferFilter(kSubHighPassId, index, getHPFSlope(Sub));
        break;
    case Centre:
        sendCrossover(CMD_CENTER_PARAM, 5, index);
        break;
    case Surround:
        sendCrossover(CMD_MIC_PARAM, 0x13, index);
        break;
    default:
        break;
    }
}

void CRemoteDevice::setLPFFreq(int channel, int index)
{
    CLocalDevice::setLPFFreq(channel, index);
    switch (channel) {
    case Mic:
        sendCrossover(CMD_MIC_PARAM, 3, index);
        break;
    case Music:
        sendCrossover(CMD_MUSIC_PARAM, 2, index);
        break;
    case Sub:
        // The low-pass slope is read back from the image to complete the frame.
        sendSubwooferFilter(kSubLowPassId, index, getLPFSlope(Sub));
        break;
    case Centre:
        sendCrossover(CMD_CENTER_PARAM, 6, index);
        break;
    case Surround:
        sendCrossover(CMD_MIC_PARAM, 0x14, index);
        break;
    default:
        break;
    }
}

void CRemoteDevice::setHPFSlope(int channel, int slope)
{
    CLocalDevice::setHPFSlope(channel, slope);
    // Only the subwoofer sends a slope. The frequency comes from the image, so both fields stay
    // paired.
    if (channel == Sub)
        sendSubwooferFilter(kSubHighPassId, getHPFFreq(Sub), slope);
}

void CRemoteDevice::setLPFSlope(int channel, int slope)
{
    CLocalDevice::setLPFSlope(channel, slope);
    if (channel == Sub)
        sendSubwooferFilter(kSubLowPassId, getLPFFreq(Sub), slope);
}

void CRemoteDevice::setCachedHPFFreq(int channel, int index)
{
    // This calls the base directly, bypassing the sending override.
    CLocalDevice::setHPFFreq(channel, index);
}
void CRemoteDevice::setCachedLPFFreq(int channel, int index)
{
    CLocalDevice::setLPFFreq(channel, index);
}

// ---- Equaliser bands ------------------------------------------------------------------------
// Any change of a band sends the whole band as the image holds it.

void CRemoteDevice::resendBand(int channel, int band, int)
{
    // Out-of-range pairs are dropped without reading the image.
    if (!isBandOfChannel(channel, band))
        return;
    // The record is read back from the image, so the band carries every earlier edit.
    sendBandRecord(uchar(channel), uchar(band), getBandRecord(uchar(channel), uchar(band)));
}

void CRemoteDevice::resendBandAgain(int channel, int band, int ignored)
{
    resendBand(channel, band, ignored);
}

// The three trailing arguments are ignored.
void CRemoteDevice::resendBandEx(int channel, int band, int, int, int)
{
    resendBand(channel, band, 0);
}

void CRemoteDevice::setBandFreq(int channel, int band, int index)
{
    // The image is updated first so that resendBand reads the new frequency.
    CLocalDevice::setBandFreq(channel, band, index);
    resendBand(channel, band, 0);
}

// Graphic-equaliser gains have a command of their own (sendGeqGain).
void CRemoteDevice::setBandGain(int channel, int band, int gain, char geq)
{
    CLocalDevice::setBandGain(channel, band, gain, geq);
    // A non-zero geq sends nothing here; those gains go out through setGeqGain.
    if (geq == 0)
        resendBand(channel, band, 0);
}

void CRemoteDevice::setBandQ(int channel, int band, int q)
{
    CLocalDevice::setBandQ(channel, band, q);
    resendBand(channel, band, 0);
}

void CRemoteDevice::setBandType(int channel, int band, int type)
{
    CLocalDevice::setBandType(channel, band, type);
    resendBand(channel, band, 0);
}

void CRemoteDevice::setBandBypass(int channel, int band, int bypass)
{
    CLocalDevice::setBandBypass(channel, band, bypass);
    resendBand(channel, band, 0);
}

void CRemoteDevice::setGeqGain(int channel, int band, int gain)
{
    CLocalDevice::setGeqGain(channel, band, gain);
    // The image call runs regardless; only the send is guarded.
    if (isBandOfChannel(channel, band))
        sendGeqGain(uchar(channel), uchar(band), gain);
}

void CRemoteDevice::setBandRecord(uchar channel, uchar band, BandRecord rec)
{
    CLocalDevice::setBandRecord(channel, band, rec);
    // The record sent is the one passed in, not one read back.
    if (isBandOfChannel(channel, band))
        sendBandRecord(channel, band, rec);
}

// ---- Operations the live model leaves alone -------------------------------------------------
// The processor owns these states: online follows the replies, and the
// image-only conveniences of the offline model do not apply to a live one.

void CRemoteDevice::setStatusSink(ICommStatus* sink)
{
    // showStatus drops its text while the sink is null.
    m_statusSink = sink;
}
void CRemoteDevice::setInputLink(int) { }
void CRemoteDevice::setChannelParam1(int, uchar) { }
void CRemoteDevice::setChannelParam2(int, uchar) { }
void CRemoteDevice::setChannelParam3(int, uchar) { }
void CRemoteDevice::setChannelParam4(int, quint32) { }
void CRemoteDevice::setChannelParam5(int, uchar) { }
void CRemoteDevice::setChannelParam6(int, uchar) { }
void CRemoteDevice::setChannelParam7(int, uchar) { }
void CRemoteDevice::setChannelParam8(int, uchar) { }
void CRemoteDevice::setChannelParam9(int, uchar) { }
void CRemoteDevice::setChannelParam10(int, uchar) { }
// Online changes only when decode calls CLocalDevice::setOnline directly.
void CRemoteDevice::setOnline(int) { }
void CRemoteDevice::setLockType(int, const char*) { }
void CRemoteDevice::setEditEnable(int, int, int) { }
void CRemoteDevice::setPresetName(int, const char*) { }
void CRemoteDevice::savePreset(int, const char*) { }
void CRemoteDevice::loadPreset(int) { }
void CRemoteDevice::clearPreset(int) { }
void CRemoteDevice::setLevel3(uchar) { }
void CRemoteDevice::resetAll() { }

// Preset files move no data; the live model reports success.
bool CRemoteDevice::readPresetFromFile(int)
{
    // Nothing is read; callers are told it succeeded.
    return true;
}
bool CRemoteDevice::writePresetToFile(int)
{
    return true;
}
bool CRemoteDevice::readAllPresetsFromFile()
{
    return true;
}
bool CRemoteDevice::writeAllPresetsToFile()
{
    return true;
}

// ---- Reply decoding -----------------------------------------------------------------------

void CRemoteDevice::onEvent(Packet* packet)
{
    // A null packet leaves the pending mark set.
    if (!packet)
        return;
    // Every returned packet clears the mark, failed ones included, before decoding.
    setReplyPending(0);
    decode(*packet);
    // decode must not keep a pointer into the packet, because it is freed here.
    freePacketChain(packet);
}

// Replies store through the image's own operations where the live model
// overrides them: its setOnline leaves online alone for the pages, and its
// table setters send instead of storing.
void CRemoteDevice::decode(const Packet& packet)
{
    // The reply buffer is read only in cases guarded by isAnswered or isComplete, except the
    // program decoders, which check first.
    const quint8* reply = packet.reply;
    switch (packet.cmd) {
    case CMD_SEARCH:
    case CMD_KEEPALIVE:
        // An unanswered search or keep-alive shows nothing.
        if (isAnswered(packet)) {
            showSendOk();
            notifyRefresh(RC_KEEPALIVE_OK, 0, 0);
        }
        break;
    case CMD_DEVICE_INFO:
        if (isAnswered(packet)) {
            showStatus(QStringLiteral("Connected"));
            // The base is called because this class's own setOnline does nothing.
            CLocalDevice::setOnline(1);
            // Reply bytes 0 to 6 become fields 0 to 6; byte 7 goes to the panel field.
            for (int field = 0; field < kDeviceInfoFieldsInReply; ++field)
                setDeviceInfoField(quint8(field), reply[field]);
            setDeviceInfoField(DeviceInfo::kPanelByte, reply[kDeviceInfoFieldsInReply]);
            notifyRefresh(RC_DEVICE_INFO, 0, 0);
        }
        break;
    case CMD_DISCONNECT:
        // Offline whether or not the processor heard it.
        CLocalDevice::setOnline(0);
        showStatus(QStringLiteral("Disconnect"));
        break;
    // These show "Connected" on any returned packet, answered or not.
    case CMD_LOCK:
    case CMD_CODE_13:
    case CMD_RECALL_PROGRAM:
        showStatus(QStringLiteral("Connected"));
        break;
    case CMD_LOGO_CHUNK:
        // The upload counts acknowledgements: a silent processor acknowledged nothing.
        if (isAnswered(packet))
            notifyRefresh(RC_LOGO_ACK, reply[0], 0);
        break;
    case CMD_READ_STATUS_BYTES:
        if (isAnswered(packet)) {
            for (int i = 0; i < STATUS_BYTE_COUNT; ++i)
                setStatusByte(quint8(i), reply[i]);
            notifyRefresh(RC_STATUS_BYTES, 0, 0);
            showSendOk();
        }
        break;
    case CMD_DEVICE_INFO_EXTRA:
        // Device-info-extra needs a complete reply, not just an answered one.
        if (isComplete(packet)) {
            setBlockReceived(kBlockStored);
            for (int i = 0; i < kDeviceInfoExtra.replyLength; ++i)
                setDeviceInfoField(quint8(kDeviceInfoExtraFirstField + i), reply[i]);
            notifyRefresh(RC_DEVICE_INFO_EXTRA, 0, 0);
        }
        break;
    case CMD_SETUP_BLOCK:
        if (isAnswered(packet))
            showSendOk();
        break;
    case CMD_READ_SETUP_BLOCK:
        if (isComplete(packet)) {
            setBlockReceived(kBlockStored);
            // Setup items 0 to SETUP_BLOCK_SIZE - 1 take reply bytes in order.
            for (int i = 0; i < SETUP_BLOCK_SIZE; ++i)
                storeSetupItem(quint8(i), reply[i]);
            notifyRefresh(RC_SETUP_BLOCK, 0, 0);
            showSendOk();
        }
        break;
    case CMD_READ_IR_TABLE:
        // "Connected" is shown even when the table reply is incomplete.
        showStatus(QStringLiteral("Connected"));
        if (isComplete(packet)) {
            setBlockReceived(kBlockStored);
            // The base setter stores the table; this class's override would send it back instead.
            CLocalDevice::setIrTable(reply);
            notifyRefresh(RC_IR_TABLE, 0, 0);
            showSendOk();
        }
        break;
    case CMD_READ_RS232_TABLE:
        if (isComplete(packet)) {
            setBlockReceived(kBlockStored);
            CLocalDevice::setRs232Table(reply);
            notifyRefresh(RC_RS232_TABLE, 0, 0);
            showSendOk();
        }
        break;
    case CMD_READ_AUX_BLOCK:
        if (isComplete(packet)) {
            setBlockReceived(kBlockStored);
            for (int i = 0; i < AUX_BLOCK_SIZE; ++i)
                storeAuxParam(quint8(i), reply[i]);
            notifyRefresh(RC_AUX_BLOCK, 0, 0);
            showSendOk();
        }
        break;
    case CMD_WRITE_PROGRAM_CHUNK:
        // Names the chunk written, so the block writer counts an
        // acknowledgement only for the chunk it is waiting for.
        if (isComplete(packet))
            notifyRefresh(RC_PROGRAM_CHUNK_WRITTEN, packet.data[0], packet.data[1]);
        break;
    case CMD_READ_PROGRAM_CHUNK:
        // The chunk decoder does its own error and match checks.
        decodeProgramChunk(packet);
        break;
    case CMD_READ_PROGRAM_NAME:
        decodeProgramName(packet);
        break;
    // Parameter acknowledgements and other replies do nothing beyond clearing the mark and
    // freeing.
    default:
        break;
    }
}

// The reply names the program and chunk it carries. Only the ones this packet
// asked for are taken: a stray or stale chunk must not land elsewhere in the
// image, nor be announced as the chunk a reader waits for.
void CRemoteDevice::decodeProgramChunk(const Packet& packet)
{
    // These bytes are read before the error check but are used only if it passes.
    const quint8 program = packet.reply[0];
    const quint8 chunk = packet.reply[1];
    // A chunk is taken only if it was answered, matches the requested program and chunk, and lies
    // within the program area and chunk count.
    if (!isAnswered(packet) || program != packet.data[0] || chunk != packet.data[1]
        || program >= kProgramsInArea || chunk >= PROGRAM_CHUNK_COUNT)
        return;
    for (int i = 0; i < PROGRAM_CHUNK_SIZE; ++i)
        setProgramByte(program, chunk, quint8(i), packet.reply[2 + i]);
    notifyRefresh(RC_PROGRAM_CHUNK_READ, program, chunk);
}

// Likewise a name record is taken only for the program asked for.
void CRemoteDevice::decodeProgramName(const Packet& packet)
{
    const quint8 program = packet.reply[0];
    // This requires a complete reply whose first byte matches the requested program.
    if (!isComplete(packet) || program != packet.data[0])
        return;
    setBlockReceived(kBlockStored);
    for (int i = 0; i < PROGRAM_NAME_RECORD_SIZE; ++i)
        setProgramNameChar(program, i, char(packet.reply[i]));
    notifyRefresh(RC_PROGRAM_NAME, program, 0);
}

// The dots move on at every showing so that repeated successes stay visible.
void CRemoteDevice::showSendOk()
{
    // Starting from 0, the first call sets the count to 1 and shows two dots. After the count
    // reaches 5, it wraps to 0 and one dot is shown.
    m_dotCount = m_dotCount < kMaxDots - 1 ? quint8(m_dotCount + 1) : quint8(0);
    showStatus(QStringLiteral("Send is OK") + QString(m_dotCount + 1, QLatin1Char('.')));
}

void CRemoteDevice::showStatus(const QString& text)
{
    // With no sink the text is dropped.
    if (m_statusSink)
        m_statusSink->showStatus(text);
}

// Room left in the engine's queue; without an engine nothing is queued.
int CRemoteDevice::queueRoom()
{
    // The packet in flight is not counted, since queueCount excludes it.
    return m_protocol ? PACKET_QUEUE_LIMIT - m_protocol->queueCount() : PACKET_QUEUE_LIMIT;
}
