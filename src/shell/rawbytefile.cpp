/*
 * Reads and writes headerless byte files, with an operator warning on every failure. Reads accept
 * only listed sizes, and writes go through QSaveFile so that a failed write leaves the old file.
 */
#include "shell/rawbytefile.h"

#include "shell/userprompts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace RawByteFile {

namespace {

// Translation context for these free functions, which have no QObject of their own.
QString tr(const char* text)
{
    return QCoreApplication::translate("RawByteFile", text);
}

void cannotWrite(QWidget* parent, const QString& path, const QString& reason)
{
    userPrompts().warning(parent, tr("Write File"), tr("Cannot write file %1: %2.").arg(path, reason));
}

} // namespace

std::optional<QByteArray> read(QWidget* parent, const QString& path, const QList<qint64>& sizes,
                               const SizeError& sizeError)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        userPrompts().warning(parent, tr("Read File"),
                              tr("Cannot read file %1: %2.").arg(path, file.errorString()));
        return std::nullopt;
    }
    const qint64 size = file.size();
    // Sizes must match exactly: with sizes {256, 512}, a 300-byte file gets sizeError without
    // being read.
    if (!sizes.contains(size)) {
        userPrompts().warning(parent, sizeError.title, sizeError.text);
        return std::nullopt;
    }
    QByteArray bytes = file.read(size);
    // A short read is reported as a wrong size too.
    if (bytes.size() != size) {
        userPrompts().warning(parent, sizeError.title, sizeError.text);
        return std::nullopt;
    }
    return bytes;
}

bool write(QWidget* parent, const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        cannotWrite(parent, path, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        // Taken before cancelWriting, which sets an error text of its own and would hide the real
        // reason.
        const QString reason = file.errorString();
        file.cancelWriting();
        cannotWrite(parent, path, reason);
        return false;
    }
    if (!file.commit()) {
        cannotWrite(parent, path, file.errorString());
        return false;
    }
    return true;
}

QString withSuffix(const QString& path, const QString& suffix)
{
    // "a/b" with "bin" becomes "a/b.bin" and "a/b.dat" stays; only the file name counts, so
    // "a.d/b" still gets a suffix.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

} // namespace RawByteFile
