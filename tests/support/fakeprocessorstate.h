#pragma once

// What the fake processor remembers, and how each command reads or changes it.
// Plain data: FakeProcessor copies it in and out under its lock.

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <utility>

struct FakeProcessorState
{
    static constexpr int kDeviceInfoSize = 62;
    static constexpr int kSetupBlockSize = 33;
    static constexpr int kIrTableSize = 64;
    static constexpr int kIrTableTransferSize = 58;
    static constexpr int kRs232TableSize = 82;
    static constexpr int kAuxBlockSize = 64;
    static constexpr int kStatusBytesSize = 8;
    static constexpr int kProgramSize = 512;
    static constexpr int kChunkSize = 64;
    static constexpr int kChunksPerProgram = kProgramSize / kChunkSize;
    // 0 the current program, 1-30 user, 31-45 presets, 46 the start-up program.
    static constexpr int kProgramCount = 47;
    static constexpr int kNameSize = 15;
    static constexpr int kLogoChunks = 9;
    static constexpr int kModelByteIndex = 6;
    static constexpr int kPanelByteIndex = 60;

    QByteArray deviceInfo; // bytes 0-1 lock word, 6 model, 60 panel
    QByteArray setupBlock;
    QByteArray irTable;
    QByteArray rs232Table;
    QByteArray auxBlock;
    QByteArray statusBytes;
    QByteArray lockPassword; // four characters of the last lock command
    QByteArray logo; // kLogoChunks chunks of 64 bytes
    QList<QByteArray> programs; // kProgramCount images; byte 0 is the used flag
    QList<QByteArray> programNames; // kProgramCount names, blank-padded

    // Last payload of the parameter commands, by (command, first payload
    // byte), without that first byte.
    std::map<std::pair<quint8, quint8>, QByteArray> params;

    // A processor with plausible contents: model 10, the usual setup maxima,
    // a few named programs, every program image signed.
    static FakeProcessorState withDefaults();

    // Reply data length the application expects for cmd (0 for an ack).
    static int replyLength(quint8 cmd);

    // Applies one request and returns the reply data, replyLength(cmd) bytes.
    QByteArray respond(quint8 cmd, const QByteArray& payload);

    quint16 lockWord() const;
    quint8 modelByte() const { return quint8(deviceInfo.at(kModelByteIndex)); }
    void setModelByte(quint8 model) { deviceInfo[kModelByteIndex] = char(model); }
    bool isProgramUsed(int program) const;
    QByteArray programChunk(int program, int chunk) const;
    QByteArray nameRecord(int program) const; // program, used flag, 15 characters
    QByteArray lastParam(quint8 cmd, quint8 id) const;

private:
    static bool isProgram(int program) { return program >= 0 && program < kProgramCount; }
    void storeProgram(int program, const QByteArray& name);
    void recallProgram(int program);
    void deleteProgram(int program);
};
