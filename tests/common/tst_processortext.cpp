// Typed text for the processor: GBK fields cut at a character boundary and
// blank-padded, and names from the processor read up to their first zero.

#include "common/processortext.h"

#include <QTest>

class TestProcessorText : public QObject
{
    Q_OBJECT

private slots:
    void encodesFixedFields_data();
    void encodesFixedFields();
    void decodesUpToTheFirstZero_data();
    void decodesUpToTheFirstZero();
};

// Each row gives the text, the field size in bytes and the exact bytes expected; every field comes
// out exactly size bytes long.
void TestProcessorText::encodesFixedFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("field");

    // One Chinese character, two bytes in GBK, repeated below to fill a field to just past its
    // end.
    const QString zhong = QString::fromUtf8("中");
    QTest::newRow("short, padded") << QStringLiteral("ABCDE") << 15 << QByteArray("ABCDE          ");
    // Padded to 29 characters with blanks; the 15-byte field keeps the first 15 bytes, eight of
    // text and seven blanks, as with any too-long text.
    QTest::newRow("name with the dialog's blanks")
        << QStringLiteral("Memory 1").leftJustified(29) << 15 << QByteArray("Memory 1       ");
    // Empty text gives a field of blanks only, never zeros.
    QTest::newRow("empty") << QString() << 15 << QByteArray(15, ' ');
    // Sixteen letters lose only the last one to fit 15 bytes.
    QTest::newRow("too long, cut") << QStringLiteral("ABCDEFGHIJKLMNOP") << 15
                                   << QByteArray("ABCDEFGHIJKLMNO");
    QTest::newRow("GBK") << QString::fromUtf8("中文") << 15
                         << QByteArray::fromHex("D6D0CEC4") + QByteArray(11, ' ');
    // Sixteen bytes do not fit: the eighth character goes whole.
    QTest::newRow("cut before a split character")
        << zhong.repeated(8) << 15 << QByteArray::fromHex("D6D0").repeated(7) + ' ';
    // A takes one byte and 中 two, three in all; 文 would need two more, so it goes whole and one
    // blank fills the fourth byte.
    QTest::newRow("four-byte field") << QString::fromUtf8("A中文") << 4 << QByteArray::fromHex("41D6D020");
    // A character with no GBK code comes out as a single '?', then A, then two blanks fill the
    // four bytes.
    QTest::newRow("outside GBK") << QString::fromUtf8("\xF0\x9F\x98\x80"
                                                      "A")
                                 << 4 << QByteArray("?A  ");
}

void TestProcessorText::encodesFixedFields()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QByteArray, field);
    QCOMPARE(ProcessorText::encodeField(text, size), field);
}

void TestProcessorText::decodesUpToTheFirstZero_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // Reading stops at the first zero byte, so zero padding never reaches the text.
    QTest::newRow("zero-filled") << QByteArray("ABCDE") + QByteArray(10, '\0') << QStringLiteral("ABCDE");
    QTest::newRow("GBK") << QByteArray::fromHex("D6D0CEC4") + QByteArray(11, '\0')
                         << QString::fromUtf8("中文");
    QTest::newRow("no zero") << QByteArray("ABCDEFGHIJKLMNO") << QStringLiteral("ABCDEFGHIJKLMNO");
    // Blanks are kept as they are, so a blank-padded name reads back with its padding.
    QTest::newRow("blank-padded") << QByteArray("Pop            ") << QStringLiteral("Pop            ");
    // A zero in the first byte gives empty text, whatever follows.
    QTest::newRow("zero first") << QByteArray(1, '\0') + "ABC" << QString();
    // Bytes past the first zero are ignored even when they are not zero.
    QTest::newRow("bytes after the zero") << QByteArray("AB\0CD", 5) << QStringLiteral("AB");
}

void TestProcessorText::decodesUpToTheFirstZero()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(ProcessorText::decodeField(bytes), text);
}

QTEST_MAIN(TestProcessorText)
#include "tst_processortext.moc"
