#pragma once

#include "common/bilingualtext.h"

#include <QByteArray>
#include <QString>

// The program files of the program page: plain concatenations of 512-byte
// program blocks, byte for byte as the processor keeps them. Each of the
// page's two tables has a single file (the selected program) and an all file
// (every program of the table):
//   user programs 1-30:    ".sgd" 512 bytes, ".agd" 15,360 bytes
//   preset programs 31-45: ".sed" 512 bytes, ".aed" 7,680 bytes
namespace ProgramFile {

enum class Variant { Single, All };

struct Kind
{
    int firstProgram;
    int programCount;
    const char* singleSuffix;
    const char* allSuffix;
    BilingualText saveFilter;
    BilingualText openFilter;
    BilingualText saveLabel;
    BilingualText loadLabel;
    // Loading all user programs deletes the programs whose block is unused
    // instead of writing them; preset blocks are written whatever their flag.
    bool unusedBlocksDelete;
    // Progress per program while saving or loading an all file.
    int progressStep;
    // Loading: the pauses before and after the two name requests that
    // follow each block, the processor's time to store it.
    int pauseBeforeNamesMs;
    int pauseAfterNamesMs;

    int lastProgram() const { return firstProgram + programCount - 1; }
    qint64 size(Variant variant) const;
};

const Kind& userPrograms();
const Kind& presetPrograms();

// The variant of a chosen name: a name whose suffix, in any case, is one of
// the kind's two gets that variant; any other name gets the variant of the
// filter the operator left selected (the single one when none is told).
Variant variantOf(const Kind& kind, const QString& path, const QString& selectedFilter);

// The name to save under: path itself when its suffix already names the
// variant, else path with the variant's suffix added.
QString savePath(const Kind& kind, const QString& path, Variant variant);

// Whether a block of an all file is written to the processor on loading
// (otherwise the program is deleted there).
bool isWrittenOnLoad(const Kind& kind, const char* block);

// True when every block that a load of bytes would write carries the
// program signature (A5 5A at its end); bytes has the variant's size.
bool hasValidBlocks(const Kind& kind, Variant variant, const QByteArray& bytes);

} // namespace ProgramFile
