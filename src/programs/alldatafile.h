#pragma once

#include "device/programimage.h"
#include "programs/programfile.h"

#include <QByteArray>

#include <optional>

// The all-data file ".adf": one processor's whole set-up in 23,232 raw
// bytes, without header, version or checksum:
//     0  64 bytes  device setup array
//    64  64 bytes  remote-control code table
//   128  64 bytes  serial command table, bytes 0-63 (64-81 are not kept)
//   192  45 blocks of 512 bytes, programs 1-45 in order
struct AllDataFile
{
    static constexpr int kTableSize = 64;
    static constexpr int kFirstProgram = 1;
    static constexpr int kLastProgram = 45;
    static constexpr int kProgramsOffset = 3 * kTableSize;
    static constexpr qint64 kSize = kProgramsOffset + qint64(kLastProgram) * ProgramImage::kSize;

    QByteArray setupArray;
    QByteArray irTable;
    QByteArray rs232Table; // its first kTableSize bytes
    QByteArray programs; // the 45 blocks in order

    // Splits a file's bytes; nothing when it is not kSize bytes long.
    static std::optional<AllDataFile> fromBytes(const QByteArray& bytes);
    // The file: every part cut or zero-padded to its size.
    QByteArray bytes() const;

    static qint64 programOffset(int program);
    // The 512 bytes of a program, 1 to 45.
    QByteArray program(int program) const;
    // The program table a program belongs to: a user block that is unused
    // deletes its program, a preset block is always written.
    static const ProgramFile::Kind& kindOf(int program);
    // Whether the block of program is written on loading (or the program deleted).
    bool isWrittenOnLoad(int program) const;
    // True when every block that a load writes carries the program signature.
    bool hasValidBlocks() const;
};
