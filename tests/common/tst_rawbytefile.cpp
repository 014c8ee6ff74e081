/*
 * Tests RawByteFile's reading, writing and suffix rules against real files in temporary folders. A
 * RecordingPrompts made in each test collects the warnings the operations raise, so a test can
 * check that success stays silent and that each failure gives one warning with a known title and
 * text. Reads must return the file's bytes only when its size is one of those asked for; writes
 * must leave either the new contents whole or the old file untouched. Each QTemporaryDir removes
 * its folder when the test ends.
 */
#include "common/rawbytefile.h"
#include "support/recordingprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Title and text given for a wrong size; warningTexts joins them as "Read File: file size is
// error".
const RawByteFile::SizeError kWrongSize{QStringLiteral("Read File"), QStringLiteral("file size is error")};

// Fails the running test when the file cannot be opened or not every byte is written.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A missing or unreadable file gives an empty array, so it compares unequal to any written
// contents.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRawByteFile : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyTheSizesAsked_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("taken");
        // Sizes around both accepted ones, 64 and 82: one short or one over is refused, and so is
        // 128, so a multiple of an accepted size does not count.
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("one short") << 63 << false;
        QTest::newRow("exact") << 64 << true;
        QTest::newRow("other size") << 82 << true;
        QTest::newRow("one over") << 65 << false;
        QTest::newRow("double") << 128 << false;
    }

    void readsOnlyTheSizesAsked()
    {
        QFETCH(int, size);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("table.bin"));
        QByteArray bytes(size, '\0');
        // Each byte is seven times its position, cut to a char, so a read that shifts or truncates
        // the data fails the comparison.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7);
        writeBytes(path, bytes);

        RecordingPrompts prompts;
        // Accepted sizes are 64 and 82; any other size returns no value and warns with kWrongSize.
        const auto read = RawByteFile::read(nullptr, path, {64, 82}, kWrongSize);
        QCOMPARE(read.has_value(), taken);
        if (taken) {
            QCOMPARE(*read, bytes);
            // A successful read raises no warning.
            QVERIFY(prompts.warnings().isEmpty());
        } else {
            QCOMPARE(prompts.warningTexts(), QStringList{"Read File: file size is error"});
        }
    }

    void unreadableFileSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing.kvf"));
        RecordingPrompts prompts;
        // A missing file returns no value and gives one warning; only the start of its text is
        // fixed, "Cannot read file <path>: ", with the reason after it.
        QVERIFY(!RawByteFile::read(nullptr, path, {64}, kWrongSize));
        QCOMPARE(prompts.warnings().size(), 1);
        QCOMPARE(prompts.warnings().first().title, QStringLiteral("Read File"));
        QVERIFY(
            prompts.warnings().first().text.startsWith(QStringLiteral("Cannot read file %1: ").arg(path)));
    }

    void writeReplacesTheFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("setup.kvf"));
        // A 10-byte file exists before the write, so reading back exactly 64 bytes shows it was
        // replaced whole, not written over in part.
        writeBytes(path, QByteArray(10, 'x'));
        RecordingPrompts prompts;
        QVERIFY(RawByteFile::write(nullptr, path, QByteArray(64, '\x3d')));
        QCOMPARE(contents(path), QByteArray(64, '\x3d'));
        QVERIFY(prompts.warnings().isEmpty());
    }

    void failedWriteKeepsNothingHalfDone()
    {
        // A folder that is a regular file cannot hold a file, not even for root.
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(QStringLiteral("plain"));
        writeBytes(notAFolder, "old");
        // The path goes through a plain file as if it were a folder, so creating setup.kvf must
        // fail.
        const QString path = notAFolder + QStringLiteral("/setup.kvf");
        RecordingPrompts prompts;
        QVERIFY(!RawByteFile::write(nullptr, path, QByteArray(64, '\0')));
        QCOMPARE(prompts.warnings().size(), 1);
        QCOMPARE(prompts.warnings().first().title, QStringLiteral("Write File"));
        QVERIFY(
            prompts.warnings().first().text.startsWith(QStringLiteral("Cannot write file %1: ").arg(path)));
        // The plain file keeps its old contents after the failed write.
        QCOMPARE(contents(notAFolder), QByteArray("old"));
    }

    void suffixIsAddedToABareNameOnly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare") << "/tmp/setup"
                              << "/tmp/setup.kvf";
        QTest::newRow("own suffix") << "/tmp/setup.kvf"
                                    << "/tmp/setup.kvf";
        QTest::newRow("other suffix") << "/tmp/setup.bin"
                                      << "/tmp/setup.bin";
        // A dot in a folder name is no suffix: only the file name's own dot counts, so setup still
        // gets .kvf.
        QTest::newRow("dotted folder") << "/tmp/a.b/setup"
                                       << "/tmp/a.b/setup.kvf";
    }

    void suffixIsAddedToABareNameOnly()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(RawByteFile::withSuffix(path, QStringLiteral("kvf")), expected);
    }
};

// No application with widgets is made; the reads and writes all pass a null parent.
QTEST_GUILESS_MAIN(TestRawByteFile)
#include "tst_rawbytefile.moc"
