/*
 * Builds the fake processor's default memory and answers each command against it. respond()
 * switches on the command byte, reads or writes the matching QByteArray field, then pads or cuts
 * the reply to replyLength(cmd). Program 0 is the current image: store copies it into another
 * slot, recall copies a slot into it, and delete clears a slot's used flag and name. Parameter
 * commands without a named case are kept in params under (command, first payload byte), so tests
 * can read them back with lastParam().
 */
#include "support/fakeprocessorstate.h"

#include <algorithm>

namespace {

// The command bytes, spelled out here rather than taken from the application.
enum Command : quint8 {
    Code00 = 0x00,
    DeviceInfo = 0x02,
    Lock = 0x10,
    LogoChunk = 0x12,
    ReadStatusBytes = 0x14,
    EqSwitch = 0x21,
    DeviceInfoExtra = 0x41,
    SetupItem = 0xd1,
    SetupBlock = 0xd2,
    ReadSetupBlock = 0xd3,
    IrTable = 0xd4,
    ReadIrTable = 0xd5,
    Rs232Table = 0xd6,
    ReadRs232Table = 0xd7,
    AuxParam = 0xd9,
    ReadAuxBlock = 0xdb,
    WriteProgramChunk = 0xf0,
    ReadProgramChunk = 0xf1,
    StoreProgram = 0xf2,
    RecallProgram = 0xf3,
    DeleteProgram = 0xf4,
    ReadProgramName = 0xf6,
};

// These bytes are recorded in params when respond() has no named case for them; any other unknown
// byte is ignored and gets an empty reply.
bool isParameterCommand(quint8 cmd)
{
    return cmd == 0x20 || cmd == 0x22 || (cmd >= 0x28 && cmd <= 0x2e) || (cmd >= 0x30 && cmd <= 0x34)
        || cmd == 0x40 || cmd == 0x70 || cmd == 0x80 || cmd == 0x90 || cmd == 0xb0 || cmd == 0xc0
        || cmd == 0xd0;
}

quint8 byteAt(const QByteArray& bytes, int index)
{
    // An index past the end reads as 0, so respond() can take the first two bytes of a short or
    // empty payload without a bounds check.
    return index < bytes.size() ? quint8(bytes.at(index)) : 0;
}

// Copies as much of source as fits into target from offset, never resizing it.
void overwrite(QByteArray& target, int offset, const QByteArray& source)
{
    // n is the room left after offset, capped at source's length and floored at 0; e.g. a 62-byte
    // target, offset 44 and a 15-byte source copies all 15 bytes.
    const int n = std::clamp(int(target.size()) - offset, 0, int(source.size()));
    std::copy_n(source.constData(), n, target.data() + offset);
}

QByteArray blankName(const QByteArray& name = QByteArray())
{
    // Cuts or pads with spaces to exactly kNameSize bytes; with no argument it gives 15 spaces.
    return name.left(FakeProcessorState::kNameSize).leftJustified(FakeProcessorState::kNameSize, ' ');
}

void putWord(QByteArray& image, int offset, int value)
{
    // Little-endian, low byte first; offset + 1 must lie inside image.
    image[offset] = char(value & 0xff);
    image[offset + 1] = char((value >> 8) & 0xff);
}

// One output channel's equaliser section: bands spread over the audible range,
// flat, parametric and active.
void putEqualiser(QByteArray& image, int flagsOffset, int bands)
{
    image[flagsOffset] = 0;
    const int bandsOffset = flagsOffset + 1;
    for (int band = 0; band < bands; ++band) {
        const int record = bandsOffset + band * 6;
        // Frequencies run evenly from 60 to 330: with 10 bands the step is 270 / 9 = 30, giving
        // 60, 90 … 330; std::max keeps a single band from dividing by zero.
        putWord(image, record, 60 + band * 270 / std::max(1, bands - 1));
        putWord(image, record + 2, 150);
        image[record + 4] = 10;
        image[record + 5] = 0;
    }
    // Each band record takes 6 bytes and one 2-byte word per band follows them, so 10 bands at
    // flags 0x015 fill 0x016 up to 0x066.
    const int geqOffset = bandsOffset + bands * 6;
    for (int band = 0; band < bands; ++band)
        putWord(image, geqOffset + band * 2, 150);
}

// A signed program image with middle-of-the-road settings; variant shifts
// the effect settings so that programs differ from each other.
QByteArray programImage(bool used, int variant)
{
    // Every byte not set below stays zero.
    QByteArray image(FakeProcessorState::kProgramSize, '\0');
    image[0x000] = used ? 1 : 0;
    image[0x010] = 40; // microphone volume
    image[0x011] = 4; // microphone high-pass
    image[0x012] = 16; // microphone low-pass
    image[0x014] = 2; // feedback canceller
    putEqualiser(image, 0x015, 10);
    image[0x069] = 50; // enhance 0 %
    image[0x06A] = 3; // direct delay offset 0
    image[0x078] = 50; // effect volume
    image[0x079] = 80; // direct level
    image[0x07C] = 17; // effect low-pass off
    putEqualiser(image, 0x07D, 3);
    // variant sets the echo and reverb bytes; e.g. variant 34 gives echo level 49, echo time 132,
    // echo type 1, reverb time 44 and reverb type 5.
    image[0x097] = char(45 + variant % 10); // echo level
    image[0x099] = char(30 + variant * 3); // echo time
    image[0x09A] = 40; // echo depth
    image[0x09C] = char(variant % 3); // echo type
    image[0x09D] = 60; // second echo time
    image[0x09E] = 30; // second echo depth
    image[0x0A3] = 45; // reverb level
    image[0x0A5] = 2; // pre-delay
    image[0x0A6] = char(10 + variant); // reverb time
    image[0x0A7] = char(1 + variant % 6); // reverb type
    image[0x0AC] = 55; // music volume
    image[0x0AE] = 25; // music low-pass off
    image[0x0B1] = 7; // music key: plain
    putEqualiser(image, 0x0B2, 7);
    image[0x0EC] = 55; // main level
    image[0x0ED] = 55;
    image[0x0EE] = 55;
    image[0x0EF] = 55;
    image[0x0F1] = 20; // balance centred
    image[0x0F5] = 40; // compressor threshold
    image[0x0F6] = 1; // ratio 4:1
    putEqualiser(image, 0x0F7, 5);
    image[0x121] = 41; // subwoofer level 0 dB
    image[0x123] = 40;
    image[0x124] = 55;
    putWord(image, 0x126, 35); // subwoofer high-pass
    putWord(image, 0x128, 129); // subwoofer low-pass, about 120 Hz
    image[0x12A] = 8;
    image[0x12B] = 7;
    image[0x12F] = 40;
    image[0x130] = 1;
    putEqualiser(image, 0x131, 3);
    image[0x14B] = 55; // centre level
    image[0x14C] = 50;
    image[0x14D] = 50;
    image[0x14E] = 50;
    image[0x151] = 36; // centre low-pass off
    putEqualiser(image, 0x152, 3);
    image[0x1FE] = char(0xA5);
    image[0x1FF] = char(0x5A);
    return image;
}

} // namespace

FakeProcessorState FakeProcessorState::withDefaults()
{
    FakeProcessorState state;

    // Each field is built at full size here, and apart from lockPassword nothing in respond()
    // resizes it afterwards.
    state.deviceInfo = QByteArray(kDeviceInfoSize, '\0');
    const char version[] = {1, 2, 0, 5};
    // Four bytes at offsets 2 to 5, between the lock word at 0-1 and the model byte at 6.
    overwrite(state.deviceInfo, 2, QByteArray(version, 4));
    state.deviceInfo[kModelByteIndex] = 10;
    // Twelve words at bytes 20 to 43 hold 100, 200 … 1200.
    for (int i = 0; i < 12; ++i)
        putWord(state.deviceInfo, 20 + i * 2, 100 * (i + 1));
    // The 15 characters fill bytes 44 to 58, so DeviceInfoExtra's 39 bytes from offset 20 cover
    // the words and this text but not the panel byte at 60.
    overwrite(state.deviceInfo, 44, QByteArray("FAKE PROCESSOR "));
    state.deviceInfo[kPanelByteIndex] = 1;

    // One byte per setup item, indexed by SetupItem's first payload byte.
    const char setup[kSetupBlockSize] = {61, 63, 61, 61, 60, 61, 0,  0,  0, 60, 0, 60, 0,  61, 41, 0, 1,
                                         0,  0,  0,  3,  3,  71, 41, 10, 9, 6,  0, 30, 60, 0,  0,  0};
    state.setupBlock = QByteArray(setup, kSetupBlockSize);

    // User code, then one distinct code per remote key; the tail is unused.
    state.irTable = QByteArray(kIrTableSize, char(0xff));
    state.irTable[0] = 0x20;
    // Keys 1 to 52 get 0x41 to 0x74 and bytes 53 to 63 stay 0xff; commands reach only the first 58
    // bytes, so 58 to 63 never change.
    for (int key = 1; key <= 52; ++key)
        state.irTable[key] = char(0x40 + key);

    state.rs232Table = QByteArray(kRs232TableSize, '\0');
    const char framing[] = {char(0x99), char(0xAA), char(0xBB), 0x55, 0x66, 0x77, char(0xFA)};
    overwrite(state.rs232Table, 0, QByteArray(framing, 7));
    // Byte i holds i - 6, so byte 7 holds 1 and byte 81 holds 75.
    for (int i = 7; i < kRs232TableSize; ++i)
        state.rs232Table[i] = char(i - 6);
    // Set after the loop so the count does not replace it; otherwise byte 63 would hold 57.
    state.rs232Table[63] = char(0x80);

    state.auxBlock = QByteArray(kAuxBlockSize, '\0');
    // Repeats 10 to 49: byte 39 holds 49 and byte 40 holds 10 again.
    for (int i = 0; i < kAuxBlockSize; ++i)
        state.auxBlock[i] = char(10 + i % 40);

    state.statusBytes = QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", kStatusBytesSize);
    state.lockPassword = QByteArray(4, ' ');
    state.logo = QByteArray(kLogoChunks * kChunkSize, '\0');

    // Only these programs are marked used and named; every other slot gets flag 0 and a blank
    // name.
    const std::map<int, QByteArray> named = {
        {0, "Karaoke"}, {1, "Karaoke"}, {2, "Cinema"},  {3, "Party"},     {31, "Pop"},
        {32, "Rock"},   {33, "Jazz"},   {34, "Ballad"}, {46, "Start-up"},
    };
    for (int program = 0; program < kProgramCount; ++program) {
        const auto name = named.find(program);
        const bool used = name != named.end();
        // Program 0 takes variant 1, so its effect bytes equal program 1's.
        state.programs.append(programImage(used, program == 0 ? 1 : program));
        state.programNames.append(blankName(used ? name->second : QByteArray()));
    }
    return state;
}

int FakeProcessorState::replyLength(quint8 cmd)
{
    // Only commands that return data are listed; writes and unknown bytes give 0, which respond()
    // turns into an empty reply.
    switch (cmd) {
    case Code00:
        return 15;
    case DeviceInfo:
        return 8;
    case LogoChunk:
        return 1;
    case ReadStatusBytes:
        return kStatusBytesSize;
    case EqSwitch:
        return 1;
    case DeviceInfoExtra:
        return 39;
    case ReadSetupBlock:
        return kSetupBlockSize;
    case ReadIrTable:
        return kIrTableTransferSize;
    case ReadRs232Table:
        return kRs232TableSize;
    case AuxParam:
        return 1;
    case ReadAuxBlock:
        return kAuxBlockSize;
    case ReadProgramChunk:
        // Program number and chunk index, then the 64 data bytes.
        return 2 + kChunkSize;
    case ReadProgramName:
        return 2 + kNameSize;
    default:
        return 0;
    }
}

QByteArray FakeProcessorState::respond(quint8 cmd, const QByteArray& payload)
{
    // Missing bytes read as 0, so a bare command addresses item, program or chunk 0.
    const quint8 first = byteAt(payload, 0);
    const quint8 second = byteAt(payload, 1);
    QByteArray reply;

    switch (cmd) {
    case Code00:
        reply = deviceInfo.left(15);
        break;
    case DeviceInfo:
        // Seven header bytes with the panel byte moved to the end make the 8 bytes replyLength
        // expects.
        reply = deviceInfo.left(7);
        reply.append(deviceInfo.at(kPanelByteIndex));
        break;
    case Lock:
        // lockWord() reads these two bytes low first; bytes 2 to 5 become the password, shorter
        // when the payload is shorter than 6 bytes.
        deviceInfo[0] = char(first);
        deviceInfo[1] = char(second);
        lockPassword = payload.mid(2, 4);
        break;
    case LogoChunk:
        // An out-of-range chunk number is dropped but still echoed.
        if (first < kLogoChunks)
            overwrite(logo, first * kChunkSize, payload.mid(1, kChunkSize));
        reply.append(char(first));
        break;
    case ReadStatusBytes:
        reply = statusBytes;
        break;
    case EqSwitch:
        // Unlike the default path, this stores even an empty payload, and the reply echoes payload
        // byte 2.
        params[{cmd, first}] = payload.mid(1);
        reply.append(char(byteAt(payload, 2)));
        break;
    case DeviceInfoExtra:
        reply = deviceInfo.mid(20, 39);
        break;
    case SetupItem:
        // An out-of-range item index is ignored.
        if (first < kSetupBlockSize)
            setupBlock[first] = char(second);
        break;
    case SetupBlock:
        // Extra payload bytes are ignored and a short payload changes only the leading bytes; the
        // same holds for the IR and RS-232 writes.
        overwrite(setupBlock, 0, payload);
        break;
    case ReadSetupBlock:
        reply = setupBlock;
        break;
    case IrTable:
        overwrite(irTable, 0, payload.left(kIrTableTransferSize));
        break;
    case ReadIrTable:
        reply = irTable.left(kIrTableTransferSize);
        break;
    case Rs232Table:
        overwrite(rs232Table, 0, payload);
        break;
    case ReadRs232Table:
        reply = rs232Table;
        break;
    case AuxParam:
        if (first < kAuxBlockSize)
            auxBlock[first] = char(second);
        reply.append(char(second));
        break;
    case ReadAuxBlock:
        reply = auxBlock;
        break;
    case WriteProgramChunk:
        // The program must be 0 to 46 and the chunk 0 to 7 (512 / 64); anything else drops the
        // write silently.
        if (isProgram(first) && second < kChunksPerProgram)
            overwrite(programs[first], second * kChunkSize, payload.mid(2, kChunkSize));
        break;
    case ReadProgramChunk:
        // Bad numbers still get their header echoed and 64 zero bytes from programChunk.
        reply.append(char(first));
        reply.append(char(second));
        reply.append(programChunk(first, second));
        break;
    case StoreProgram:
        // The name is payload bytes 1 to 15.
        storeProgram(first, payload.mid(1, kNameSize));
        break;
    case RecallProgram:
        recallProgram(first);
        break;
    case DeleteProgram:
        deleteProgram(first);
        break;
    case ReadProgramName:
        reply = nameRecord(first);
        break;
    default:
        // The first byte becomes the key and the rest the stored value.
        if (isParameterCommand(cmd) && !payload.isEmpty())
            params[{cmd, first}] = payload.mid(1);
        break;
    }

    // Whatever the command did, the reply has the length the application expects.
    const int length = replyLength(cmd);
    // With truncate set, longer replies are cut and shorter ones padded with zeros, so
    // ReadStatusBytes always returns 8 bytes whatever statusBytes holds.
    return reply.leftJustified(length, '\0', true);
}

quint16 FakeProcessorState::lockWord() const
{
    return quint16(byteAt(deviceInfo, 0) | (byteAt(deviceInfo, 1) << 8));
}

bool FakeProcessorState::isProgramUsed(int program) const
{
    // Only a byte 0 of exactly 1 counts as used.
    return isProgram(program) && quint8(programs.at(program).at(0)) == 1;
}

QByteArray FakeProcessorState::programChunk(int program, int chunk) const
{
    // Out-of-range requests get 64 zero bytes rather than an empty array, so replies keep their
    // length.
    if (!isProgram(program) || chunk < 0 || chunk >= kChunksPerProgram)
        return QByteArray(kChunkSize, '\0');
    return programs.at(program).mid(chunk * kChunkSize, kChunkSize);
}

QByteArray FakeProcessorState::nameRecord(int program) const
{
    QByteArray record;
    record.append(char(program));
    record.append(char(isProgramUsed(program) ? 1 : 0));
    // An out-of-range program gets flag 0 and a blank name.
    record.append(isProgram(program) ? programNames.at(program) : blankName());
    return record;
}

QByteArray FakeProcessorState::lastParam(quint8 cmd, quint8 id) const
{
    const auto found = params.find({cmd, id});
    // An empty result means the pair was never seen, or that an empty value was recorded.
    return found == params.end() ? QByteArray() : found->second;
}

void FakeProcessorState::storeProgram(int program, const QByteArray& name)
{
    // Program 0 is the current program, so storing, recalling or deleting it does nothing.
    if (!isProgram(program) || program == 0)
        return;
    // The whole current image is copied, then its flag forced to 1, so the slot counts as used
    // even when program 0 did not.
    programs[program] = programs.at(0);
    programs[program][0] = 1;
    programNames[program] = blankName(name);
}

void FakeProcessorState::recallProgram(int program)
{
    if (!isProgram(program) || program == 0)
        return;
    // Image and name are copied together, used flag included.
    programs[0] = programs.at(program);
    programNames[0] = programNames.at(program);
}

void FakeProcessorState::deleteProgram(int program)
{
    if (!isProgram(program) || program == 0)
        return;
    // Only the used flag is cleared; the rest of the image stays as it was.
    programs[program][0] = 0;
    programNames[program] = blankName();
}
