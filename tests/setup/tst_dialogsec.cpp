// The boot-logo upload: the bitmap an image gives, the nine chunks on the
// line, the acknowledgements, an upload whose acknowledgements stop,
// unreadable images, and a dialog opened again.

#include "device/velmora.h"
#include "setup/dialogsec.h"
#include "setup/logobitmap.h"
#include "support/bytefiles.h"
#include "support/pagetestrig.h"
#include "support/recordingprompts.h"

#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Chunk indexes and the whole frames expected for them.
using Frames = QList<QPair<int, QByteArray>>;

// The expected information prompt, with title and text joined by ": " the way chunksOnTheLine
// joins them; the trailing spaces belong to the expected text.
const QString kSuccess = QStringLiteral("LOGO: This operation is success.          ");
// Every chunk index of one upload. Nine chunks of 64 payload bytes make the 576 bytes that logo()
// holds.
const QList<int> kAllChunks{0, 1, 2, 3, 4, 5, 6, 7, 8};

// A uniformly coloured RGB32 image of the given size. It is used for the all-white, all-black,
// grey and red rows.
QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A white image with each listed pixel set to black. It is 132 x 32 unless another size is passed.
QImage whiteWithDark(QList<QPoint> dark, QSize size = QSize(132, 32))
{
    QImage image = filled(size.width(), size.height(), qRgb(255, 255, 255));
    for (const QPoint& point : dark)
        image.setPixel(point, qRgb(0, 0, 0));
    return image;
}

// A bitmap of LogoBitmap::kBytes zero bytes, with each (index, value) pair written over it.
// bytesWith({}) is the all-light bitmap.
QByteArray bytesWith(QList<QPair<int, int>> set)
{
    QByteArray bytes(LogoBitmap::kBytes, '\0');
    for (const auto& byte : set)
        bytes[byte.first] = char(byte.second);
    return bytes;
}

// One whole frame: a hex head, then a run of zero bytes for the unlit part of the payload, then a
// hex tail.
QByteArray chunkFrame(const char* hexPayloadHead, int zeros, const char* hexTail)
{
    return frameFromHex(hexPayloadHead) + QByteArray(zeros, '\0') + frameFromHex(hexTail);
}

} // namespace

// init() gives each test a fresh dialog, prompts, rig and directory. Tests that check frames on
// the line rebuild the dialog after starting an OnlinePageRig.
class TestDialogsec : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bitmapFromImage_data();
    void bitmapFromImage();
    void smallerImageCountsMissingPixelsDark();
    void jpegReaderIsPresent();

    void chunksOnTheLine_data();
    void chunksOnTheLine();
    void successOnceWhenAllNineAreAcknowledged_data();
    void successOnceWhenAllNineAreAcknowledged();
    void stalledUploadFailsOnce_data();
    void stalledUploadFailsOnce();
    void eachAcknowledgementGivesTheUploadMoreTime();
    void unreadableImagesChangeNothing_data();
    void unreadableImagesChangeNothing();
    void eachOpeningStartsAfresh();
    void secondChangeDuringTheSequenceSendsNothing();

private:
    // Saves the image into the temporary directory under the given name and returns its path. A
    // failed save stops the whole run through qFatal, because every caller would go on to open a
    // file that was never written.
    QString saved(const QImage& image, const char* name);
    // Queues the path as the answer to the next file question, then presses the open button, which
    // asks that question.
    void openImage(const QString& path);
    QPushButton* changeButton() { return m_dialog->findChild<QPushButton*>(QStringLiteral("btnOkk")); }
    // Broadcasts one acknowledgement per listed chunk, in the given order and with any repeats. It
    // then processes pending events so the dialog has reacted before the caller looks at the
    // recorded prompts.
    void acknowledge(const QList<int>& chunks);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingPrompts> m_prompts;
    std::unique_ptr<PageTestRig> m_rig;
    std::unique_ptr<OnlinePageRig> m_line;
    std::unique_ptr<Dialogsec> m_dialog;
};

// Fresh objects for every test, so no upload state and no recorded prompt carries over from one
// test to the next.
void TestDialogsec::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = std::make_unique<RecordingPrompts>();
    m_rig = std::make_unique<PageTestRig>();
    m_dialog = std::make_unique<Dialogsec>();
}

// Tears down in reverse order of creation, so the dialog goes before the line, rig and prompts it
// was built against.
void TestDialogsec::cleanup()
{
    m_dialog.reset();
    m_line.reset();
    m_rig.reset();
    m_prompts.reset();
    m_dir.reset();
}

QString TestDialogsec::saved(const QImage& image, const char* name)
{
    const QString path = m_dir->filePath(QLatin1String(name));
    if (!image.save(path))
        qFatal("cannot save %s", name);
    return path;
}

void TestDialogsec::openImage(const QString& path)
{
    m_prompts->answerFile(path);
    m_dialog->findChild<QPushButton*>(QStringLiteral("btnfileopen"))->click();
}

void TestDialogsec::acknowledge(const QList<int>& chunks)
{
    for (int chunk : chunks)
        m_rig->broadcast(RC_LOGO_ACK, chunk, 0);
    QCoreApplication::processEvents();
}

// The rows pin the layout that smallerImageCountsMissingPixelsDark also computes: pixel (x, y)
// lands in byte 132 × (y / 8) + x, at bit y % 8.
void TestDialogsec::bitmapFromImage_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QByteArray>("bitmap");

    QTest::newRow("white") << filled(132, 32, qRgb(255, 255, 255)) << bytesWith({});
    QTest::newRow("black") << filled(132, 32, qRgb(0, 0, 0)) << QByteArray(LogoBitmap::kBytes, char(0xFF));
    QTest::newRow("(0,0)") << whiteWithDark({{0, 0}}) << bytesWith({{0, 0x01}});
    QTest::newRow("(0,7)") << whiteWithDark({{0, 7}}) << bytesWith({{0, 0x80}});
    // For (5,8): 132 × 1 + 5 = 137 and bit 0, so byte 137 holds 0x01.
    QTest::newRow("(5,8)") << whiteWithDark({{5, 8}}) << bytesWith({{137, 0x01}});
    // For (131,31): 132 × 3 + 131 = 527 and bit 7, so the last byte of the bitmap holds 0x80.
    QTest::newRow("(131,31)") << whiteWithDark({{131, 31}}) << bytesWith({{527, 0x80}});
    // Grey 252 counts as dark and grey 253 as light, which pins the threshold between them. Pure
    // red also counts as dark.
    QTest::newRow("grey 252 dark") << filled(132, 32, qRgb(252, 252, 252))
                                   << QByteArray(LogoBitmap::kBytes, char(0xFF));
    QTest::newRow("grey 253 light") << filled(132, 32, qRgb(253, 253, 253)) << bytesWith({});
    QTest::newRow("pure red dark") << filled(132, 32, qRgb(255, 0, 0))
                                   << QByteArray(LogoBitmap::kBytes, char(0xFF));
    // Only the top-left 132 x 32 of a larger image counts. (131,31) sets its bit; (132,0), (0,32)
    // and (199,59) lie outside that area and set nothing.
    QTest::newRow("larger, top-left only")
        << whiteWithDark({{131, 31}, {132, 0}, {0, 32}, {199, 59}}, {200, 60}) << bytesWith({{527, 0x80}});
}

void TestDialogsec::bitmapFromImage()
{
    QFETCH(QImage, image);
    QFETCH(QByteArray, bitmap);
    QCOMPARE(LogoBitmap::fromImage(image), bitmap);
}

// The loop sets the bit of every pixel that a 64 x 16 image lacks. The expected bitmap is light in
// the top-left 64 x 16 and dark everywhere else.
void TestDialogsec::smallerImageCountsMissingPixelsDark()
{
    QByteArray expected(LogoBitmap::kBytes, '\0');
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 132; ++x) {
            if (x >= 64 || y >= 16)
                expected[132 * (y / 8) + x] = char(quint8(expected[132 * (y / 8) + x]) | (1 << (y % 8)));
        }
    }
    QCOMPARE(LogoBitmap::fromImage(filled(64, 16, qRgb(255, 255, 255))), expected);
}

// The open dialog's filter offers JPEG files, and reading them needs Qt's JPEG image plugin to be
// loadable.
void TestDialogsec::jpegReaderIsPresent()
{
    QVERIFY(QImageReader::supportedImageFormats().contains("jpeg"));
}

// Each row gives expected frames for selected chunks only. The remaining chunks are checked just
// by the count of nine.
void TestDialogsec::chunksOnTheLine_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<Frames>("expected");

    // Byte 137 lies in chunk 2 at offset 137 − 2 × 64 = 9. So chunk 2 carries 9 zeros, then 0x01,
    // then 54 zeros: 64 payload bytes in all. Chunks 0 and 8 carry only zeros.
    QTest::newRow("white, (5,8) dark")
        << whiteWithDark({{5, 8}})
        << Frames{{2,
                   chunkFrame("11 22 33 03 01 12 41 02", 9, "01") + QByteArray(54, '\0')
                       + frameFromHex("57 44 55 66")},
                  {0, chunkFrame("11 22 33 03 01 12 41 00", 64, "54 44 55 66")},
                  {8, chunkFrame("11 22 33 03 01 12 41 08", 64, "5C 44 55 66")}};
    // For all black, nine chunks hold 576 bytes but the bitmap fills only 528 of them (8 × 64 +
    // 16). So chunk 8 carries 16 set bytes followed by 48 zero bytes.
    QTest::newRow("black") << filled(132, 32, qRgb(0, 0, 0))
                           << Frames{{0,
                                      frameFromHex("11 22 33 03 01 12 41 00") + QByteArray(64, char(0xFF))
                                          + frameFromHex("14 44 55 66")},
                                     {8,
                                      frameFromHex("11 22 33 03 01 12 41 08") + QByteArray(16, char(0xFF))
                                          + QByteArray(48, '\0') + frameFromHex("4C 44 55 66")}};
}

void TestDialogsec::chunksOnTheLine()
{
    QFETCH(QImage, image);
    QFETCH(Frames, expected);
    // The dialog is rebuilt after the online rig starts, so this instance is created while the
    // line runs.
    m_dialog.reset();
    m_line = std::make_unique<OnlinePageRig>();
    QVERIFY(m_line->start());
    m_dialog = std::make_unique<Dialogsec>();

    openImage(saved(image, "logo.png"));
    QCOMPARE(m_prompts->fileQuestions().first().filter,
             QStringLiteral("single program File (*.bmp *.jpg *.png *.JPEG)"));
    changeButton()->click();
    // Exactly nine frames are sent, one per chunk. The success prompt then arrives without any
    // acknowledge() call in this test.
    QVERIFY(m_line->waitForFrames(9));
    const QList<QByteArray> frames = m_line->frames();
    QCOMPARE(frames.size(), 9);
    for (const auto& chunk : expected)
        QCOMPARE(frames.at(chunk.first), chunk.second);
    QVERIFY(QTest::qWaitFor([this] { return !m_prompts->informations().isEmpty(); }, OnlinePageRig::kWaitMs));
    QCOMPARE(m_prompts->informations().size(), 1);
    QCOMPARE(m_prompts->informations().first().title + ": " + m_prompts->informations().first().text,
             kSuccess);
    // Once the upload completes, the device no longer reports itself busy.
    QCOMPARE(m_line->device().getBusy(), 0);
}

void TestDialogsec::successOnceWhenAllNineAreAcknowledged_data()
{
    QTest::addColumn<QList<int>>("acks");
    QTest::addColumn<int>("successAfter");

    // Of the twelve acknowledgements, the tenth (index 9, chunk 6) is the first that completes the
    // set 0–8, so the success prompt appears after it. The repeated 6 and 2 that follow add no
    // second prompt.
    QTest::newRow("any order, repeated") << QList<int>{8, 3, 3, 0, 1, 2, 4, 5, 7, 6, 6, 2} << 10;
    // Indexes outside 0–8 (9, 10 and 200) count for nothing, and chunk 0 never arrives. The -1
    // here means the success prompt is never expected.
    QTest::newRow("chunk 0 unanswered") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 200} << -1;
}

void TestDialogsec::successOnceWhenAllNineAreAcknowledged()
{
    QFETCH(QList<int>, acks);
    QFETCH(int, successAfter);
    openImage(saved(whiteWithDark({}), "white.png"));
    changeButton()->click();
    for (int i = 0; i < acks.size(); ++i) {
        acknowledge({acks.at(i)});
        // No information prompt is expected before the successAfter-th acknowledgement, and
        // exactly one from that acknowledgement on.
        const int expected = successAfter >= 0 && i + 1 >= successAfter ? 1 : 0;
        QCOMPARE(m_prompts->informations().size(), expected);
    }
}

void TestDialogsec::stalledUploadFailsOnce_data()
{
    QTest::addColumn<QList<int>>("acks");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("text");

    const QString english = QStringLiteral("The logo upload failed: the unit stopped answering.");
    QTest::newRow("nothing acknowledged") << QList<int>{} << false << english;
    QTest::newRow("three, then silence") << QList<int>{0, 1, 2} << false << english;
    // Index 9 lies outside 0–8, so chunk 4 is the only chunk missing. With the device set to
    // Chinese, the warning uses the Chinese text.
    QTest::newRow("all but chunk 4, Chinese")
        << QList<int>{0, 1, 2, 3, 5, 6, 7, 8, 9} << true << QStringLiteral("LOGO上传失败：机器停止应答。");
}

// The warning comes once, a heartbeat count after the last acknowledgement;
// what arrives later reports nothing, and "Change" starts a new upload.
void TestDialogsec::stalledUploadFailsOnce()
{
    QFETCH(QList<int>, acks);
    QFETCH(bool, chinese);
    QFETCH(QString, text);
    m_rig->device().setChinese(chinese);
    openImage(saved(whiteWithDark({}), "white.png"));
    changeButton()->click();
    acknowledge(acks);

    // One tick short of kAckSilenceTicks after the last acknowledgement there is still no warning;
    // the next tick brings it.
    m_rig->tick(Dialogsec::kAckSilenceTicks - 1);
    QVERIFY(m_prompts->warnings().isEmpty());
    m_rig->tick();
    QCOMPARE(m_prompts->warnings().size(), 1);
    QCOMPARE(m_prompts->warnings().first().title, QStringLiteral("LOGO"));
    QCOMPARE(m_prompts->warnings().first().text, text);

    // After the failure is reported the upload is over. Later acknowledgements, even all nine,
    // bring neither a second warning nor a success prompt.
    m_rig->tick(2 * Dialogsec::kAckSilenceTicks);
    acknowledge(kAllChunks);
    QCOMPARE(m_prompts->warnings().size(), 1);
    QVERIFY(m_prompts->informations().isEmpty());

    // A new press of Change starts a new upload. Its nine acknowledgements give the success
    // prompt, and silence afterwards brings no warning.
    changeButton()->click();
    acknowledge(kAllChunks);
    QCOMPARE(m_prompts->informations().size(), 1);
    m_rig->tick(2 * Dialogsec::kAckSilenceTicks);
    QCOMPARE(m_prompts->warnings().size(), 1);
}

void TestDialogsec::eachAcknowledgementGivesTheUploadMoreTime()
{
    openImage(saved(whiteWithDark({}), "white.png"));
    changeButton()->click();
    // Each acknowledgement arrives one tick before the silence limit, and the count restarts from
    // it. The nine waits add up to far more than kAckSilenceTicks, yet no warning comes.
    for (int chunk : kAllChunks) {
        m_rig->tick(Dialogsec::kAckSilenceTicks - 1);
        acknowledge({chunk});
    }
    QCOMPARE(m_prompts->informations().size(), 1);
    m_rig->tick(2 * Dialogsec::kAckSilenceTicks);
    QVERIFY(m_prompts->warnings().isEmpty());
}

void TestDialogsec::unreadableImagesChangeNothing_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("corrupt jpg") << true;
    QTest::newRow("missing file") << false;
}

void TestDialogsec::unreadableImagesChangeNothing()
{
    QFETCH(bool, exists);
    // The good image sets the logo and the preview that the failed opening must leave unchanged.
    openImage(saved(whiteWithDark({{0, 0}}), "good.png"));
    const QByteArray logo = m_dialog->logo();
    const QSize preview = m_dialog->findChild<QLabel*>(QStringLiteral("label_6"))->pixmap().size();

    const QString path = m_dir->filePath(QStringLiteral("bad.jpg"));
    // This row writes a file that exists but cannot be decoded as an image. The other row opens a
    // path that was never written.
    if (exists)
        QVERIFY(writeFileBytes(path, QByteArray("\xFF\xD8\xFF\xE0 not really a picture", 26)));
    openImage(path);
    QCOMPARE(m_prompts->warnings().size(), 1);
    QCOMPARE(m_prompts->warnings().first().title, QStringLiteral("Read File"));
    // The warning text starts with the path and ": ". What follows comes from the image reader and
    // is not checked.
    QVERIFY(m_prompts->warnings().first().text.startsWith("Cannot read file " + path + ": "));
    QCOMPARE(m_dialog->logo(), logo);
    QCOMPARE(m_dialog->findChild<QLabel*>(QStringLiteral("label_6"))->pixmap().size(), preview);
    QVERIFY(changeButton()->isEnabled());
}

void TestDialogsec::eachOpeningStartsAfresh()
{
    // A fresh dialog has no image, so Change stays disabled until one is opened.
    QVERIFY(!changeButton()->isEnabled());
    openImage(saved(filled(132, 32, qRgb(0, 0, 0)), "black.png"));
    QVERIFY(changeButton()->isEnabled());
    QCOMPARE(m_dialog->logo().left(LogoBitmap::kBytes), QByteArray(LogoBitmap::kBytes, char(0xFF)));
    // logo() is 576 bytes long, and its first kBytes bytes are the bitmap.
    QCOMPARE(m_dialog->logo().size(), 576);
    changeButton()->click();
    acknowledge({0, 1, 2, 3});

    // Showing the dialog again clears the image, the logo (to 576 zero bytes) and the preview. It
    // also drops the upload begun above.
    m_dialog->show();
    m_dialog->hide();
    QVERIFY(!changeButton()->isEnabled());
    QCOMPARE(m_dialog->logo(), QByteArray(576, '\0'));
    QVERIFY(m_dialog->findChild<QLabel*>(QStringLiteral("label_6"))->pixmap().isNull());
    // No upload of this opening waits: acknowledgements count for nothing.
    acknowledge({4, 5, 6, 7, 8, 0, 1, 2, 3});
    QVERIFY(m_prompts->informations().isEmpty());
}

void TestDialogsec::secondChangeDuringTheSequenceSendsNothing()
{
    m_dialog.reset();
    m_line = std::make_unique<OnlinePageRig>();
    QVERIFY(m_line->start());
    m_dialog = std::make_unique<Dialogsec>();
    openImage(saved(whiteWithDark({}), "white.png"));
    // A second press 20 ms after the first falls during the nine-chunk sequence. Waiting half a
    // second for a tenth frame shows that the second press sent nothing.
    QTimer::singleShot(20, this, [this] { changeButton()->click(); });
    changeButton()->click();
    QVERIFY(m_line->waitForFrames(9));
    QVERIFY(!m_line->fake().waitForFrames(10, 500));
}

QTEST_MAIN(TestDialogsec)
#include "tst_dialogsec.moc"
