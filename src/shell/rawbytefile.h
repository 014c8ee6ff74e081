#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

// Files that hold raw bytes with no header, length or checksum (setup
// records, code tables, program blocks). Failures are told to the operator
// through the shell's prompts, each with its fixed title and text; nothing
// is thrown.
namespace RawByteFile {

// The texts of a wrong size: the titles and texts differ between file kinds.
struct SizeError
{
    QString title;
    QString text;
};

// Reads the whole file when its size is one of sizes. A file that cannot be
// opened shows "Cannot read file %1: %2." (title "Read File"); a size not in
// sizes, or a file that reads short, shows sizeError. Nothing is returned then.
std::optional<QByteArray> read(QWidget* parent, const QString& path, const QList<qint64>& sizes,
                               const SizeError& sizeError);

// Writes bytes through a QSaveFile: the old file is replaced only once the
// new one is complete. A failure to open, write or commit shows "Cannot write
// file %1: %2." (title "Write File"), leaves any old file as it was and
// returns false.
bool write(QWidget* parent, const QString& path, const QByteArray& bytes);

// path with ".suffix" added when its file name has no suffix at all
// (suffix given without the dot).
QString withSuffix(const QString& path, const QString& suffix);

} // namespace RawByteFile
