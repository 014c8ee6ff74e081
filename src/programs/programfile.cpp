/*
 * Describes the two program tables, user and preset, as constant Kind records, and from them works
 * out a chosen file's variant, the name to save under, the expected byte count and whether a
 * file's blocks may be loaded. The page picks a kind through userPrograms or presetPrograms, and
 * variantOf then decides single or all. savePath and size follow from that variant. hasValidBlocks
 * judges a load with isWrittenOnLoad, so the check and the load skip the same blocks.
 */
#include "programs/programfile.h"

#include "device/programimage.h"

#include <QFileInfo>

namespace ProgramFile {

namespace {

// Value of a block's used byte that marks a program in use; any other value counts as unused.
constexpr quint8 kUsed = 1;

const Kind kUserPrograms{
    1,
    30,
    "sgd",
    "agd",
    {"single program File (*.sgd);;All program Files (*.agd)", "单个预置文件(*.sgd);;全部预置文件 (*.agd)"},
    {"single program File (*.sgd);;All program Files (*.agd)",
     "单个用户程式文件 (*.sgd);;全部用户程式文件(*.agd)"},
    {"Save to file...", "保存到文件..."},
    {"Download files to unit.", "从电脑下载文件到机器"},
    true,
    3,
    0,
    600,
};

const Kind kPresetPrograms{
    31,
    15,
    "sed",
    "aed",
    {"single effect File (*.sed);;All effect Files (*.aed)", "单个预置文件 (*.sed);;全部预置文件 (*.aed)"},
    {"single effect File (*.sed);;All effect Files (*.aed)", "单个预置文件 (*.sed);;全部预置文件 (*.aed)"},
    {"Save to file...", "保存到电脑..."},
    {"Download files to unit.", "从电脑下载文件到机器."},
    false,
    6,
    300,
    500,
};

QString pattern(const char* suffix)
{
    return QStringLiteral("*.") + QLatin1String(suffix);
}

} // namespace

qint64 Kind::size(Variant variant) const
{
    return qint64(ProgramImage::kSize) * (variant == Variant::Single ? 1 : programCount);
}

const Kind& userPrograms()
{
    return kUserPrograms;
}

const Kind& presetPrograms()
{
    return kPresetPrograms;
}

Variant variantOf(const Kind& kind, const QString& path, const QString& selectedFilter)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String(kind.singleSuffix), Qt::CaseInsensitive) == 0)
        return Variant::Single;
    if (suffix.compare(QLatin1String(kind.allSuffix), Qt::CaseInsensitive) == 0)
        return Variant::All;
    // Example: "show" with the "(*.agd)" entry selected gives All; "show.SGD" gives Single
    // whatever filter is selected.
    return selectedFilter.contains(pattern(kind.allSuffix)) ? Variant::All : Variant::Single;
}

QString savePath(const Kind& kind, const QString& path, Variant variant)
{
    const char* suffix = variant == Variant::Single ? kind.singleSuffix : kind.allSuffix;
    if (QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0)
        return path;
    // A name ending in the other variant's suffix is kept and extended: "a.agd" saved as Single
    // becomes "a.agd.sgd".
    return path + QLatin1Char('.') + QLatin1String(suffix);
}

bool isWrittenOnLoad(const Kind& kind, const char* block)
{
    // For presets the flag is ignored and every block counts; for user programs only a used byte
    // of exactly 1 does.
    return !kind.unusedBlocksDelete || quint8(block[ProgramImage::used]) == kUsed;
}

bool hasValidBlocks(const Kind& kind, Variant variant, const QByteArray& bytes)
{
    // Empty or truncated data fails here, since both sizes of a kind are positive.
    if (bytes.size() != kind.size(variant))
        return false;
    for (qsizetype offset = 0; offset < bytes.size(); offset += ProgramImage::kSize) {
        const char* block = bytes.constData() + offset;
        // A single file is checked whatever its used byte; in an all file, blocks that a load
        // would delete need no signature.
        if (variant == Variant::All && !isWrittenOnLoad(kind, block))
            continue;
        if (quint8(block[ProgramImage::signature]) != ProgramImage::kSignature1
            || quint8(block[ProgramImage::signature + 1]) != ProgramImage::kSignature2)
            return false;
    }
    return true;
}

} // namespace ProgramFile
