/*
 * Reads and writes raw byte files and reports each failure to the operator through userPrompts(),
 * then returns an empty optional or false. Reading checks the size against the accepted list
 * before reading the whole file. Writing goes through a Target holding a QSaveFile: open() first,
 * commit() with the bytes later, and write() chains both.
 */
#include "common/rawbytefile.h"

#include "common/userprompts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace RawByteFile {

namespace {

// Namespace functions have no QObject tr(), so the texts are translated in the "RawByteFile"
// context.
QString tr(const char* text)
{
    return QCoreApplication::translate("RawByteFile", text);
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
    // For example, with sizes {4096, 8192} a 5000-byte file shows sizeError and nothing is read.
    if (!sizes.contains(size)) {
        userPrompts().warning(parent, sizeError.title, sizeError.text);
        return std::nullopt;
    }
    QByteArray bytes = file.read(size);
    // A read that returns fewer bytes than size() reported is rejected the same way.
    if (bytes.size() != size) {
        userPrompts().warning(parent, sizeError.title, sizeError.text);
        return std::nullopt;
    }
    return bytes;
}

Target::Target(QWidget* parent, const QString& path)
    : m_parent(parent)
    , m_path(path)
    , m_file(std::make_unique<QSaveFile>(path))
{ }

// An uncommitted QSaveFile removes its new file and leaves the old one.
Target::~Target() = default;

bool Target::open()
{
    if (m_file->open(QIODevice::WriteOnly))
        return true;
    cannotWrite(m_file->errorString());
    return false;
}

bool Target::commit(const QByteArray& bytes)
{
    // Not open means that open() failed and has already warned, or was never called: false without
    // a second warning.
    if (!m_file->isOpen())
        return false;
    if (m_file->write(bytes) != bytes.size()) {
        const QString reason = m_file->errorString();
        m_file->cancelWriting();
        cannotWrite(reason);
        return false;
    }
    if (!m_file->commit()) {
        cannotWrite(m_file->errorString());
        return false;
    }
    return true;
}

void Target::cannotWrite(const QString& reason)
{
    userPrompts().warning(m_parent, tr("Write File"), tr("Cannot write file %1: %2.").arg(m_path, reason));
}

bool write(QWidget* parent, const QString& path, const QByteArray& bytes)
{
    Target target(parent, path);
    return target.open() && target.commit(bytes);
}

QString withSuffix(const QString& path, const QString& suffix)
{
    // For example, ("preset", "bin") gives "preset.bin", while "preset.dat" is kept as it is.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

} // namespace RawByteFile
