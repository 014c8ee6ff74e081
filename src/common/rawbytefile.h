#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QSaveFile;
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

// A file opened for writing before its bytes exist, so that a place that
// cannot be written is told before a long transfer, not after it. The old
// file stays as it was until commit() replaces it whole, and for good when
// the target ends uncommitted. A failure to open, write or commit shows
// "Cannot write file %1: %2." (title "Write File").
class Target
{
public:
    Target(QWidget* parent, const QString& path);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // False when the file cannot be created there.
    bool open();
    // Writes bytes and puts them in place of the old file; false on failure.
    bool commit(const QByteArray& bytes);

private:
    void cannotWrite(const QString& reason);

    QWidget* m_parent;
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
};

// Opens, writes and commits at once, as a Target; false after the warning.
bool write(QWidget* parent, const QString& path, const QByteArray& bytes);

// path with ".suffix" added when its file name has no suffix at all
// (suffix given without the dot).
QString withSuffix(const QString& path, const QString& suffix);

} // namespace RawByteFile
