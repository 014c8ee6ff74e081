#pragma once

// Whole files of raw bytes, for tests that prepare a file for the
// application to read or check one it wrote.

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes bytes as the whole file; false when it cannot.
inline bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The whole file; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
