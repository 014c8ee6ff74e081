/*
 * Splits and joins the all-data file by fixed offsets, and answers per-program questions by
 * handing each program's block, with its table kind, to ProgramFile.
 */
#include "programs/alldatafile.h"

#include "device/programimage.h"

namespace {

// Cuts to size or zero-pads up to it: 70 bytes at size 64 keep 64, while 10 bytes gain 54 zeros.
QByteArray fitted(const QByteArray& bytes, int size)
{
    QByteArray part = bytes.left(size);
    part.append(QByteArray(size - part.size(), '\0'));
    return part;
}

} // namespace

std::optional<AllDataFile> AllDataFile::fromBytes(const QByteArray& bytes)
{
    // Only a file of exactly kSize bytes is split, so every part gets its full length.
    if (bytes.size() != kSize)
        return std::nullopt;
    AllDataFile file;
    file.setupArray = bytes.mid(0, kTableSize);
    file.irTable = bytes.mid(kTableSize, kTableSize);
    file.rs232Table = bytes.mid(2 * kTableSize, kTableSize);
    file.programs = bytes.mid(kProgramsOffset);
    return file;
}

QByteArray AllDataFile::bytes() const
{
    return fitted(setupArray, kTableSize) + fitted(irTable, kTableSize) + fitted(rs232Table, kTableSize)
        + fitted(programs, int(kSize - kProgramsOffset));
}

qint64 AllDataFile::programOffset(int program)
{
    // Program 1 starts at 192, program 2 one block later.
    return kProgramsOffset + qint64(program - kFirstProgram) * ProgramImage::kSize;
}

QByteArray AllDataFile::program(int program) const
{
    return programs.mid((program - kFirstProgram) * ProgramImage::kSize, ProgramImage::kSize);
}

const ProgramFile::Kind& AllDataFile::kindOf(int program)
{
    const ProgramFile::Kind& user = ProgramFile::userPrograms();
    // Programs past the user table's last program fall to the preset table.
    return program <= user.lastProgram() ? user : ProgramFile::presetPrograms();
}

bool AllDataFile::isWrittenOnLoad(int program) const
{
    return ProgramFile::isWrittenOnLoad(kindOf(program), this->program(program).constData());
}

bool AllDataFile::hasValidBlocks() const
{
    for (const ProgramFile::Kind* kind : {&ProgramFile::userPrograms(), &ProgramFile::presetPrograms()}) {
        // Takes each kind's whole range out of programs, starting at its first program's block.
        const QByteArray blocks = programs.mid((kind->firstProgram - kFirstProgram) * ProgramImage::kSize,
                                               int(kind->size(ProgramFile::Variant::All)));
        if (!ProgramFile::hasValidBlocks(*kind, ProgramFile::Variant::All, blocks))
            return false;
    }
    return true;
}
