// The parameter text export: the exact bytes of a known program, single lines
// for chosen bytes, bytes beyond every bounded table, and the file it writes.

#include "common/rawbytefile.h"
#include "device/programimage.h"
#include "programs/parameterexport.h"
#include "support/bytefiles.h"
#include "support/recordingprompts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The zero program with a good signature, then bytes at offset.
ProgramImage imageWith(int offset = 0, const QByteArray& bytes = QByteArray())
{
    // Only the two signature bytes are set, so the export treats the image as a valid program. The
    // offset plus the size of bytes must stay within the image.
    ProgramImage image;
    image.bytes[ProgramImage::signature] = ProgramImage::kSignature1;
    image.bytes[ProgramImage::signature + 1] = ProgramImage::kSignature2;
    for (int i = 0; i < bytes.size(); ++i)
        image.bytes[std::size_t(offset + i)] = quint8(bytes[i]);
    return image;
}

QByteArray byte(int v)
{
    return QByteArray(1, char(v));
}

QByteArray word(int v)
{
    // Little-endian: low byte first, so 238 gives EE 00 and 394 gives 8A 01.
    return QByteArray{} + char(v & 0xFF) + char(v >> 8);
}

// A band record: frequency index, gain index, Q index, type byte.
QByteArray band(int freq, int gain, int q, int type)
{
    // Six bytes per band, which is why bandOffset steps by 6. For example, bandOffset(first, 6) is
    // first + 36, which is filter 7.
    return word(freq) + word(gain) + char(q) + char(type);
}

int bandOffset(int first, int band)
{
    return first + 6 * band;
}

// The export written to a chosen name, its suffix completed from the filter.
bool saveExport(const QString& path, const QString& selectedFilter, const ProgramImage& image)
{
    // filePath completes the suffix from the selected filter. On failure write returns false, and
    // the warning lands in the test's RecordingPrompts.
    return RawByteFile::write(nullptr, ParameterExport::filePath(path, selectedFilter),
                              ParameterExport::text(image));
}

} // namespace

class TestParameterExport : public QObject
{
    Q_OBJECT

private slots:
    void zeroProgramIsTheKnownFile();
    void lines_data();
    void lines();
    void bytesBeyondTheTables_data();
    void bytesBeyondTheTables();
    void saveWritesTheTextAndCompletesABareName_data();
    void saveWritesTheTextAndCompletesABareName();
    void failedSaveIsReportedAndKeepsNothing();

private:
    void addLineColumns();
    void checkLine();
};

void TestParameterExport::zeroProgramIsTheKnownFile()
{
    const QByteArray text = ParameterExport::text(imageWith());
    // The counts of "\r\n" and of '\n' are equal, so every line ends in CR LF and none in a bare
    // LF. The hash pins every byte of the known file.
    QCOMPARE(text.size(), 3398);
    QCOMPARE(text.count("\r\n"), 105);
    QCOMPARE(text.count('\n'), 105);
    QVERIFY(text.startsWith("Parameter\tValue\t\r\nMIC gain:\tMute\t\r\n"));
    QVERIFY(text.endsWith("Center filter 3:\tFREQ.=10Hz\tgain=-15.0dB\tQ=0.011\tPEQ\t     \t\r\n\r\n"));
    // The centre's mute labels end in a full-width colon, in UTF-8.
    QVERIFY(text.contains("\r\nCenter gain\xEF\xBC\x9A\tMute\t\r\n"));
    QVERIFY(text.contains("\r\nCenter effect gain\xEF\xBC\x9A\tMute\t\r\n"));
    QCOMPARE(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex(),
             QByteArray("f3de4d024693bfbbc1d13c8c79ebb1f61ef324ca4e9a14775611cfccc273e21d"));
}

// Shared by both line tables so that a single checkLine serves lines and bytesBeyondTheTables.
void TestParameterExport::addLineColumns()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("line");
}

// The export of the zero program with bytes at offset holds the whole line.
void TestParameterExport::checkLine()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, line);
    const QByteArray text = ParameterExport::text(imageWith(offset, bytes));
    // The expected text must sit between two CR LF pairs, so a prefix of a longer line does not
    // match; multi-line expectations must match whole consecutive lines. On failure the whole
    // export is printed.
    if (!text.contains("\r\n" + line + "\r\n"))
        QFAIL(qPrintable(
            QStringLiteral("no line \"%1\" in:\n%2").arg(QString::fromUtf8(line), QString::fromUtf8(text))));
}

void TestParameterExport::lines_data()
{
    addLineColumns();
    const int micBand = ProgramImage::micBands;
    const int musicBand = ProgramImage::musicBands;
    // The gain index prints as (index − 150) / 10 dB: 180 gives 3.0dB, 150 gives 0.0dB, 0 gives
    // −15.0dB. In type 0x11 the low value 1 is Low-shelf and the 0x10 bit adds "Bypass". Shelves
    // show "--" in place of Q.
    QTest::newRow("mic band") << micBand << band(238, 180, 33, 0x11)
                              << QByteArray(
                                     "MIC filter 1:\tFREQ.=1000Hz\tgain=3.0dB\t--\tLow-shelf\tBypass\t");
    // Type 3 on the music channel prints LPF, and the gain field is left blank.
    QTest::newRow("music high cut") << bandOffset(musicBand, 6) << band(382, 0, 0, 3)
                                    << QByteArray(
                                           "Music filter 7:\tFREQ.=16000Hz\t      \t--\tLPF    \t     \t");
    // Type 4 on the music channel is not a known type and prints as PEQ.
    QTest::newRow("music type above high cut")
        << musicBand << band(0, 0, 0, 4)
        << QByteArray("Music filter 1:\tFREQ.=10Hz\t      \t--\tPEQ\t     \t");
    // Type 3 off the music channel also prints as PEQ, with its gain shown.
    QTest::newRow("high cut off the music channel")
        << micBand << band(0, 0, 0, 3)
        << QByteArray("MIC filter 1:\tFREQ.=10Hz\tgain=-15.0dB\t--\tPEQ\t     \t");
    // Q is shown only for PEQ: index 39 prints 3.595, and index 0 (in other rows) prints 0.011.
    QTest::newRow("peaking with Q")
        << bandOffset(ProgramImage::mainBands, 4) << band(6, 270, 39, 0)
        << QByteArray("Main filter 5:\tFREQ.=11.3Hz\tgain=12.0dB\tQ=3.595\tPEQ\t     \t");
    QTest::newRow("first whole-Hz index")
        << ProgramImage::subBands << band(119, 150, 38, 2)
        << QByteArray("Sub filter 1:\tFREQ.=101Hz\tgain=0.0dB\t--\tHigh-shelf\t     \t");
    // A frequency index past the table prints the top frequency, 20200Hz, the same as index 394 in
    // the sub slope row. Gain index 1 gives −14.9dB by the (index − 150) / 10 rule.
    QTest::newRow("frequency index past the table")
        << ProgramImage::effectBands << band(0xFFFF, 1, 0, 0)
        << QByteArray("Effect filter 1:\tFREQ.=20200Hz\tgain=-14.9dB\tQ=0.011\tPEQ\t     \t");
    // With the flags' 0x80 bit set, filter frequencies print as band labels and the type field is
    // blank. The band record's gain of 180 is not what prints, so filter 1 shows −15.0dB.
    QTest::newRow("graphic equaliser")
        << ProgramImage::micEqFlags << QByteArray("\x81") + band(238, 180, 33, 0x11)
        << QByteArray("MIC filter 1:\tFREQ.=25\tgain=-15.0dB\t--\t  \tBypass\t");
    // The graphic equaliser gain for filter 3 is the word 23 bytes after the flags byte. 190
    // prints as 4.0dB by the same rule as band gains.
    QTest::newRow("graphic equaliser gain")
        << ProgramImage::centerEqFlags << byte(0x80) + QByteArray(3 * 6 + 2 * 2, '\0') + word(190)
        << QByteArray("Center filter 3:\tFREQ.=10K\tgain=4.0dB\t--\t  \t     \t");
    QTest::newRow("filter type GEQ") << ProgramImage::musicEqFlags << byte(0x80)
                                     << QByteArray("Music filter type:\tGEQ");
    QTest::newRow("all bypass") << ProgramImage::musicEqFlags << byte(0x01)
                                << QByteArray("Music filter:\tAll bypass");

    // Balance runs from 0 to 40 with 20 at the centre. The side's percentage is 100 − 5 × |byte −
    // 20|, so 19 and 21 give 95% and 0 or 40 gives 0%. Bytes above 40 print bare.
    QTest::newRow("balance right") << ProgramImage::mainMusicBalance << byte(0)
                                   << QByteArray("Main music balance:\tR 0%");
    QTest::newRow("balance 19") << ProgramImage::mainMusicBalance << byte(19)
                                << QByteArray("Main music balance:\tR 95%");
    QTest::newRow("balance centre") << ProgramImage::mainMusicBalance << byte(20)
                                    << QByteArray("Main music balance:\tL&R100%");
    QTest::newRow("balance 21") << ProgramImage::mainMusicBalance << byte(21)
                                << QByteArray("Main music balance:\tL 95%");
    QTest::newRow("balance left") << ProgramImage::mainMusicBalance << byte(40)
                                  << QByteArray("Main music balance:\tL 0%");

    // Byte 0 prints "Mute", as the first line of the zero program shows.
    QTest::newRow("mic gain 1") << ProgramImage::micGain << byte(1) << QByteArray("MIC gain:\t-25.0dB\t");
    QTest::newRow("mic gain 61") << ProgramImage::micGain << byte(61) << QByteArray("MIC gain:\t4.5dB\t");
    // 16 is the last entry of this table; 17 and above print as the bare number.
    QTest::newRow("mic LPF last") << ProgramImage::micLpf << byte(16) << QByteArray("MIC LPF:\t20.0KHz\t");
    QTest::newRow("FBX") << ProgramImage::fbx << byte(3) << QByteArray("FBX:\t3 ");
    // Printed as byte − 50 percent, marked Off at 0. Bytes past 100 print the top value, +50%.
    QTest::newRow("enhance off") << ProgramImage::micEnhance << byte(0)
                                 << QByteArray("MIC enhance:\t-50%(Off)");
    QTest::newRow("enhance middle") << ProgramImage::micEnhance << byte(50) << QByteArray("MIC enhance:\t0%");
    QTest::newRow("enhance past 100")
        << ProgramImage::micEnhance << byte(200) << QByteArray("MIC enhance:\t+50%");
    QTest::newRow("optimize") << ProgramImage::micOptimize << byte(2)
                              << QByteArray("MIC optimize:\tProfessional");
    QTest::newRow("effect LPF off") << ProgramImage::effectLpf << byte(17)
                                    << QByteArray(
                                           "Effect HPF:\tOff\t\r\nEffect HPF:\t\xE5\x85\xB3\xE9\x97\xAD\t");
    // 191 is the effect HPF's last entry, and 192 prints bare. The second line is the effect LPF,
    // whose zero byte prints 8.0KHz.
    QTest::newRow("effect HPF last") << ProgramImage::effectHpf << byte(191)
                                     << QByteArray("Effect HPF:\t1000Hz\t\r\nEffect HPF:\t8.0KHz\t");
    // With the type byte left at zero the export prints the dual form with two time and depth
    // pairs. In the next row, type 1 (Stereo) prints a single pair.
    QTest::newRow("dual echo")
        << ProgramImage::echoGain << QByteArray::fromHex("01 00 00 01 01 09 02 03")
        << QByteArray("Echo type:\tDual echo\t\r\nEcho gain:\t-30.0dB\t\r\nEcho phase:\t0 degree\t\r\n"
                      "Echo 1 time:\t100ms\t\r\nEcho 1 depth:\t1%\t\r\nEcho 2 time:\t110ms\t\r\n"
                      "Echo 2 depth:\t3%\t\r\nEcho to reverb:\tOn\t");
    // An echo gain byte of 0 prints "mute". Otherwise gain is −30 + 0.5 × (byte − 1) dB, so 1
    // gives −30.0dB.
    QTest::newRow("echo mute")
        << ProgramImage::echoType << byte(1)
        << QByteArray("Echo type:\tStereo\t\r\nEcho gain:\tmute\t\r\nEcho phase:\t0 degree\t\r\n"
                      "Echo time:\t100ms\t\r\nEcho depth:\t0%\t\r\nEcho to reverb:\tOff\t");
    // The same gain rule holds without a cap: 0xFF (255) gives −30 + 127 = 97.0dB.
    QTest::newRow("reverb")
        << ProgramImage::reverbGain << QByteArray::fromHex("ff 01 02 0f 07")
        << QByteArray("Reverb type:\tOff\t\r\nReverb gain:\t97.0dB\t\r\nReverb phase:\t180 degree\t\r\n"
                      "Reverb pre-delay:\t20ms\t\r\nReverb time:\t2.0s\t");
    // The input gain byte 2 gives −29.5dB. The HPF byte 0x25 (37) is that table's last entry, 200;
    // 38 prints bare.
    QTest::newRow("music gain label")
        << ProgramImage::musicInputGain << QByteArray::fromHex("02 25 00 02 00 0e")
        << QByteArray("Music input gai:\t-29.5dB\t\r\nMusic HPF:\t200\t\r\n"
                      "Music noise gate:\tOff\t\r\nMusic pitch:\t#7");
    // Delays are in 0.1 ms steps, so 0xFF gives 25.5ms and 0 gives 0.0ms.
    QTest::newRow("main") << ProgramImage::mainLeftDelay << QByteArray::fromHex("ff 00 07 00 00 48 06")
                          << QByteArray(
                                 "Main left delay:\t25.5ms\t\r\nMain right delay:\t0.0ms\t\r\n"
                                 "Main music compressor:\tOn\r\nMain music comressor threshold:\t16.0dBu\r\n"
                                 "Main music compressor ratio:\t128:1");
    QTest::newRow("sub gain") << ProgramImage::subGain << byte(1) << QByteArray("Sub gain:\t-20.0dB\t");
    // The HPF and LPF frequency words use the band frequency table: 238 gives 1000Hz and 394 gives
    // 20200Hz.
    QTest::newRow("sub slopes") << ProgramImage::subHpfFreq << word(238) + word(394) + byte(8) + byte(10)
                                << QByteArray("Sub HPF slope:-24dB Link-Riley\tFREQ:1000Hz\r\n"
                                              "Sub LPF slope:-48dB Link-Riley\tFREQ:20200Hz");
    // Slope bytes past their lists print a list entry rather than the bare number, as do the
    // compressor ratios in the next row. The zero frequency words print 10Hz.
    QTest::newRow("sub slopes past the lists") << ProgramImage::subHpfSlope << byte(9) + byte(11)
                                               << QByteArray("Sub HPF slope:Off\tFREQ:10Hz\r\n"
                                                             "Sub LPF slope:-6dB Butterworth\tFREQ:10Hz");
    QTest::newRow("sub ratio past the list")
        << ProgramImage::subCompRatio << byte(7) << QByteArray("Sub compressor ratio:\t2:1");
    QTest::newRow("centre levels") << ProgramImage::centerGain << QByteArray::fromHex("01 00 01")
                                   << QByteArray(
                                          "Center gain:\t-30.0dB\t\r\nCenter MIC direct gain:\tMute\t\r\n"
                                          "Center effect gain:\t-30.0dB\t");
    // 0x39 (57) is the centre HPF's last entry, 300Hz; 58 prints bare. 0x24 (36) is the centre
    // LPF's "Off"; 37 prints bare.
    QTest::newRow("centre crossover") << ProgramImage::centerHpf << QByteArray::fromHex("39 24")
                                      << QByteArray("Center HPF:\t300Hz\t\r\nCenter LPF:\tOff\t");
}

void TestParameterExport::lines()
{
    checkLine();
}

// Bytes no page produces print as the bare number, never past a table's end.
void TestParameterExport::bytesBeyondTheTables_data()
{
    addLineColumns();
    QTest::newRow("mic LPF 17") << ProgramImage::micLpf << byte(17) << QByteArray("MIC LPF:\t17\t");
    QTest::newRow("mic LPF 255") << ProgramImage::micLpf << byte(255) << QByteArray("MIC LPF:\t255\t");
    QTest::newRow("effect HPF 192") << ProgramImage::effectHpf << byte(192)
                                    << QByteArray("Effect HPF:\t192\t");
    QTest::newRow("effect LPF 18") << ProgramImage::effectLpf << byte(18)
                                   << QByteArray("Effect HPF:\tOff\t\r\nEffect HPF:\t18\t");
    QTest::newRow("music HPF 38") << ProgramImage::musicHpf << byte(38) << QByteArray("Music HPF:\t38\t");
    QTest::newRow("centre HPF 58") << ProgramImage::centerHpf << byte(58) << QByteArray("Center HPF:\t58\t");
    QTest::newRow("centre LPF 37") << ProgramImage::centerLpf << byte(37) << QByteArray("Center LPF:\t37\t");
    QTest::newRow("balance 41") << ProgramImage::mainMusicBalance << byte(41)
                                << QByteArray("Main music balance:\t41");
    QTest::newRow("balance 255") << ProgramImage::mainMusicBalance << byte(255)
                                 << QByteArray("Main music balance:\t255");
    // Q index 39 is the last table entry (3.595), so 40 and above appear after "Q=" as the bare
    // number.
    QTest::newRow("Q 40") << ProgramImage::micBands << band(0, 0, 40, 0)
                          << QByteArray("MIC filter 1:\tFREQ.=10Hz\tgain=-15.0dB\tQ=40\tPEQ\t     \t");
    QTest::newRow("Q 255") << bandOffset(ProgramImage::musicBands, 6) << band(0, 0, 255, 0)
                           << QByteArray("Music filter 7:\tFREQ.=10Hz\tgain=-15.0dB\tQ=255\tPEQ\t     \t");
    // Index 2 prints "Professional"; 3 is past the list and prints bare.
    QTest::newRow("optimize 3") << ProgramImage::micOptimize << byte(3) << QByteArray("MIC optimize:\t3");
}

void TestParameterExport::bytesBeyondTheTables()
{
    checkLine();
}

void TestParameterExport::saveWritesTheTextAndCompletesABareName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    // Each filter string splits on ";;", with the text entry first and the Excel entry second, in
    // both languages.
    const QStringList filters = ParameterExport::fileFilter(false).split(QStringLiteral(";;"));
    const QStringList chineseFilters = ParameterExport::fileFilter(true).split(QStringLiteral(";;"));
    QTest::newRow("txt") << "table" << filters.at(0) << "table.txt";
    QTest::newRow("xls") << "table" << filters.at(1) << "table.xls";
    QTest::newRow("chinese xls") << "table" << chineseFilters.at(1) << "table.xls";
    // With no selected filter a bare name gets ".txt". A name that already has a suffix keeps it,
    // whatever the filter.
    QTest::newRow("no filter") << "table" << QString() << "table.txt";
    QTest::newRow("own suffix kept") << "table.csv" << filters.at(1) << "table.csv";
}

void TestParameterExport::saveWritesTheTextAndCompletesABareName()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    RecordingPrompts prompts;
    QTemporaryDir dir;
    const ProgramImage image = imageWith(ProgramImage::mainMusicBalance, byte(20));
    QVERIFY(saveExport(dir.filePath(name), filter, image));
    QCOMPARE(fileBytes(dir.filePath(written)), ParameterExport::text(image));
    // Only the completed name may exist afterwards; the bare name is never written as well.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QVERIFY(prompts.warnings().isEmpty());
}

void TestParameterExport::failedSaveIsReportedAndKeepsNothing()
{
    RecordingPrompts prompts;
    QTemporaryDir dir;
    // A plain file stands where the folder should be, so writing inside it must fail.
    const QString notAFolder = dir.filePath(QStringLiteral("plain"));
    QFile plain(notAFolder);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString path = notAFolder + QStringLiteral("/table.txt");
    // The failure returns false and raises one "Write File" warning that starts with the full
    // path. The plain file is left empty.
    QVERIFY(!saveExport(path, QString(), imageWith()));
    QCOMPARE(prompts.warnings().size(), 1);
    QCOMPARE(prompts.warnings().at(0).title, QStringLiteral("Write File"));
    QVERIFY(prompts.warnings().at(0).text.startsWith(QStringLiteral("Cannot write file %1: ").arg(path)));
    QCOMPARE(QFileInfo(notAFolder).size(), 0);
}

QTEST_GUILESS_MAIN(TestParameterExport)
#include "tst_parameterexport.moc"
