// The program image record: field offsets as the processor lays them out,
// little-endian words at odd offsets, the equaliser sections and the signature.

#include "device/programimage.h"

#include <QTest>

// Checks ProgramImage as a raw 512-byte record: its size, copies in and out, the signature in the
// last two bytes, and the per-channel equaliser offsets and little-endian words.
class TestProgramImage : public QObject
{
    Q_OBJECT

private slots:
    void isExactlyTheWireBytes();
    void signature_data();
    void signature();
    void equaliserSections_data();
    void equaliserSections();
    void wordsAtOddOffsetsAreLittleEndian();
};

void TestProgramImage::isExactlyTheWireBytes()
{
    // assign and copyTo must move exactly these 512 bytes, so the type may hold nothing else.
    QCOMPARE(int(sizeof(ProgramImage)), 512);
    ProgramImage image;
    quint8 raw[512];
    // i * 7 cut to a byte gives each offset a known value. reverbType at 0x0A7 should hold 0xA7 *
    // 7 = 1169, which as a byte is 0x91.
    for (int i = 0; i < 512; ++i)
        raw[i] = quint8(i * 7);
    image.assign(raw);
    quint8 back[512];
    image.copyTo(back);
    QVERIFY(std::equal(raw, raw + 512, back));
    QCOMPARE(image.byte(ProgramImage::reverbType), quint8(0x0A7 * 7));
}

// Only 0xA5 at byte 510 followed by 0x5A at byte 511 is valid; the swapped pair, a half-right pair
// and two zero bytes are not.
void TestProgramImage::signature_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("valid");
    QTest::newRow("A5 5A") << 0xA5 << 0x5A << true;
    QTest::newRow("5A A5") << 0x5A << 0xA5 << false;
    QTest::newRow("A5 00") << 0xA5 << 0x00 << false;
    QTest::newRow("zero") << 0x00 << 0x00 << false;
}

void TestProgramImage::signature()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, valid);
    ProgramImage image;
    image.bytes[510] = quint8(first);
    image.bytes[511] = quint8(second);
    QCOMPARE(image.hasValidSignature(), valid);
}

void TestProgramImage::equaliserSections_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("firstBand");
    QTest::addColumn<int>("firstGeqGain");
    QTest::addColumn<int>("bands");
    QTest::newRow("microphone") << 0 << 0x015 << 0x016 << 0x052 << 10;
    QTest::newRow("music") << 1 << 0x0B2 << 0x0B3 << 0x0DD << 7;
    QTest::newRow("subwoofer") << 2 << 0x131 << 0x132 << 0x144 << 3;
    QTest::newRow("centre") << 3 << 0x152 << 0x153 << 0x165 << 3;
    QTest::newRow("effect") << 4 << 0x07D << 0x07E << 0x090 << 3;
    QTest::newRow("main") << 5 << 0x0F7 << 0x0F8 << 0x116 << 5;
}

// For each channel the flags byte sits right before its first band, bands are 6 bytes apart and
// GEQ gains are 2 bytes apart. For example, music has 7 bands from 0x0B3, so its gains start at
// 0x0B3 + 42 = 0x0DD.
void TestProgramImage::equaliserSections()
{
    QFETCH(int, channel);
    QFETCH(int, flags);
    QFETCH(int, firstBand);
    QFETCH(int, firstGeqGain);
    QFETCH(int, bands);
    QCOMPARE(ProgramImage::eqFlagsOffset(channel), flags);
    QCOMPARE(ProgramImage::bandOffset(channel, 0), firstBand);
    QCOMPARE(ProgramImage::bandOffset(channel, bands - 1), firstBand + 6 * (bands - 1));
    QCOMPARE(ProgramImage::geqGainOffset(channel, bands - 1), firstGeqGain + 2 * (bands - 1));
    QCOMPARE(ProgramImage::bandCount(channel), bands);
    // Band and gain arrays end where the next field begins.
    QCOMPARE(firstBand + 6 * bands, firstGeqGain);

    ProgramImage image;
    // 0x81 in the flags byte makes both the graphic-EQ query and the bypass query true.
    image.bytes[std::size_t(flags)] = 0x81;
    QVERIFY(image.isGraphicEq(channel));
    QVERIFY(image.isEqBypassed(channel));
}

void TestProgramImage::wordsAtOddOffsetsAreLittleEndian()
{
    ProgramImage image;
    // Music band 2 lies at an odd offset: 0x0B3 + 6.
    const quint8 band[6] = {0x2C, 0x01, 0x0E, 0x01, 7, 16 + 2};
    std::copy(band, band + 6, image.bytes.begin() + 0x0B3 + 6);
    const BandRecord record = image.band(1, 1);
    QCOMPARE(int(record.freq), 300);
    QCOMPARE(int(record.gain), 270);
    QCOMPARE(int(record.q), 7);
    QCOMPARE(int(record.type), 18);

    // Channel 3's GEQ gain 2 lies at 0x165 + 4, and the bytes 0x34, 0x12 read as 0x1234.
    image.bytes[0x165 + 4] = 0x34;
    image.bytes[0x165 + 5] = 0x12;
    QCOMPARE(int(image.geqGain(3, 2)), 0x1234);
    // 0x8A, 0x01 read back as 0x018A = 394.
    image.bytes[ProgramImage::subLpfFreq] = 0x8A;
    image.bytes[ProgramImage::subLpfFreq + 1] = 0x01;
    QCOMPARE(int(image.word(ProgramImage::subLpfFreq)), 394);
}

// QTEST_MAIN creates the application object and runs every slot.
QTEST_MAIN(TestProgramImage)
#include "tst_programimage.moc"
