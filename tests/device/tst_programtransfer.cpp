// The program block transfer: reading a program from the fake processor into
// the block store and publishing the current program (or a recalled one),
// which chunks make a block, replies that name programs beyond the store,
// and writing a block chunk by chunk against acknowledgements.

#include "device/idevice.h"
#include "device/localdevice.h"
#include "device/programimage.h"
#include "device/programtransfer.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "support/fakeprocessor.h"
#include "support/ptypair.h"
#include "support/recordinglistener.h"
#include "support/testpace.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>

namespace {

// One port number shared by the fake processor's link and the protocol's setPortNumber in
// goOnline.
constexpr int kCom = 4;

// A device model that acknowledges each chunk written the way it is told to.
class AcknowledgingDevice : public CLocalDevice
{
public:
    // ThatChunk acknowledges the chunk just written, OtherChunk names the next chunk instead, and
    // Nothing stays silent.
    enum class Reply { ThatChunk, OtherChunk, Nothing };

    Reply reply = Reply::ThatChunk;
    // Every program and chunk passed to writeProgramChunk, in call order, whether acknowledged or
    // not.
    QList<QPair<int, int>> written;

    void writeProgramChunk(uchar program, uchar chunk, const uchar*) override
    {
        written.append({program, chunk});
        if (reply == Reply::Nothing)
            return;
        // For example, writing chunk 0 with OtherChunk acknowledges chunk 1.
        const int ackedChunk = reply == Reply::ThatChunk ? chunk : chunk + 1;
        // The acknowledgement is posted through the event loop 1 ms later rather than sent from
        // inside the call, so it arrives after writeProgramChunk has returned.
        QTimer::singleShot(
            1, [this, program, ackedChunk] { notifyRefresh(RC_PROGRAM_CHUNK_WRITTEN, program, ackedChunk); });
    }
};

// The whole current program image as bytes, for comparison with the fake processor's stored
// programs or with 512 zero bytes.
QByteArray currentImage()
{
    return QByteArray(reinterpret_cast<const char*>(g_programImage.bytes.data()), ProgramImage::kSize);
}

} // namespace

// Lets the enum be used as a QTest data column.
Q_DECLARE_METATYPE(AcknowledgingDevice::Reply)

class TestProgramTransfer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsTheCurrentProgramAndPublishesIt();
    void badSignatureIsPublishedAsBad();
    void storedProgramStaysOutOfTheCurrentImage();
    void recallMarkMakesItsProgramCurrentOnce();
    void programNumbersAbove48ReadProgram1();
    void onlyAWholeRunOfChunksMakesABlock_data();
    void onlyAWholeRunOfChunksMakesABlock();
    void repliesBeyondTheStoreAreStoredAsProgram47_data();
    void repliesBeyondTheStoreAreStoredAsProgram47();
    void offlineReadFailsAfterItsWait();
    void writeGoesOnOnlyForItsOwnAcknowledgement_data();
    void writeGoesOnOnlyForItsOwnAcknowledgement();

private:
    bool goOnline();
    ProgramTransfer& transfer() { return m_top->programTransfer(); }

    std::unique_ptr<ComDir> m_comDir;
    std::unique_ptr<FakeProcessor> m_fake;
    std::unique_ptr<CVELMORA> m_top;

    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickPauses};
};

// Each test starts with a new fake processor linked as COM4, a new top object registered in
// g_pTop, and an all-zero current program image, so nothing from an earlier test carries over.
void TestProgramTransfer::init()
{
    m_comDir = std::make_unique<ComDir>();
    m_fake = std::make_unique<FakeProcessor>();
    QVERIFY(m_fake->linkAs(*m_comDir, kCom));
    QVERIFY(m_fake->start());
    m_top = std::make_unique<CVELMORA>();
    g_pTop = m_top.get();
    g_programImage = ProgramImage();
}

// The top object is torn down first, then the fake, then the port directory it was linked through.
void TestProgramTransfer::cleanup()
{
    m_top.reset();
    m_fake.reset();
    m_comDir.reset();
}

// The main link open and the identity answered.
bool TestProgramTransfer::goOnline()
{
    m_top->m_protocol->setPortNumber(kCom);
    if (!m_top->m_protocol->openPort())
        return false;
    m_top->m_device->requestDeviceInfo();
    QElapsedTimer clock;
    clock.start();
    // Waits up to 5 s, in 10 ms steps, for the identity reply to set the device online.
    while (m_top->m_device->getOnline() != 1 && clock.elapsed() < 5000)
        QTest::qWait(10);
    QTest::qWait(50); // the identity exchange ends
    // Frames from going online are dropped, so later checks count only the frames of the test's
    // own requests.
    m_fake->clearFrames();
    return m_top->m_device->getOnline() == 1;
}

void TestProgramTransfer::readsTheCurrentProgramAndPublishesIt()
{
    QVERIFY(goOnline());
    IDEVICE& device = *m_top->m_device;
    RecordingListener listener(device);
    // Busy is set first, to show that the finished read sets it back to 0.
    device.setBusy(100);

    QVERIFY(transfer().requestProgramBlock(0));

    const QByteArray program0 = m_fake->state().programs.at(0);
    QCOMPARE(currentImage(), program0);
    QVERIFY(std::memcmp(transfer().programBlock(0), program0.constData(), 512) == 0);
    QVERIFY(transfer().isProgramBlockComplete(0));
    // Exactly one RC_PROGRAM_LOADED is expected, for program 0, with both extra arguments 0.
    QCOMPARE(listener.codes().count(RC_PROGRAM_LOADED), 1);
    QVERIFY(listener.refreshes().contains({RC_PROGRAM_LOADED, 0, 0}));
    QCOMPARE(device.getBusy(), 0);
}

void TestProgramTransfer::badSignatureIsPublishedAsBad()
{
    // Byte 510 of program 0 is changed, so the signature the read finds is 0x12, 0x5A.
    m_fake->updateState([](FakeProcessorState& state) { state.programs[0][510] = char(0x12); });
    QVERIFY(goOnline());
    RecordingListener listener(*m_top->m_device);

    QVERIFY(transfer().requestProgramBlock(0));

    // The bad-program refresh carries the two signature bytes as read, and the bytes still become
    // the current image.
    QVERIFY(listener.refreshes().contains({RC_PROGRAM_BAD, 0x12, 0x5A}));
    QVERIFY(!listener.codes().contains(RC_PROGRAM_LOADED));
    QCOMPARE(currentImage(), m_fake->state().programs.at(0));
}

void TestProgramTransfer::storedProgramStaysOutOfTheCurrentImage()
{
    QVERIFY(goOnline());
    RecordingListener listener(*m_top->m_device);

    QVERIFY(transfer().requestProgramBlock(5));

    const QByteArray program5 = m_fake->state().programs.at(5);
    QVERIFY(std::memcmp(transfer().programBlock(5), program5.constData(), 512) == 0);
    // Reading a stored program fills only its block; the current image keeps its zeros.
    QCOMPARE(currentImage(), QByteArray(512, '\0'));
    QVERIFY(!listener.codes().contains(RC_PROGRAM_LOADED));
}

// While a Recall waits, the next whole block of its program becomes the
// current program, once; another program read meanwhile does not, and a
// mark taken back makes nothing current.
void TestProgramTransfer::recallMarkMakesItsProgramCurrentOnce()
{
    QVERIFY(goOnline());
    RecordingListener listener(*m_top->m_device);
    ProgramTransfer& programs = transfer();
    const QByteArray nothing(512, '\0');

    programs.markRecall(5);
    QVERIFY(programs.requestProgramBlock(6));
    QCOMPARE(currentImage(), nothing);
    QVERIFY(programs.requestProgramBlock(5));
    QCOMPARE(currentImage(), m_fake->state().programs.at(5));
    QCOMPARE(listener.codes().count(RC_PROGRAM_LOADED), 1);

    // The image is cleared by hand so that any later copy would show. Reading 5 without a mark
    // must not make it current.
    g_programImage = ProgramImage();
    QVERIFY(programs.requestProgramBlock(5));
    // The mark is set and taken back before the read, so this read makes nothing current either.
    programs.markRecall(5);
    programs.clearRecallMark();
    QVERIFY(programs.requestProgramBlock(5));
    QCOMPARE(currentImage(), nothing);
    QCOMPARE(listener.codes().count(RC_PROGRAM_LOADED), 1);
}

void TestProgramTransfer::programNumbersAbove48ReadProgram1()
{
    QVERIFY(goOnline());
    // Program 49 is beyond the store. The eight requests go out with program byte 1 and chunks 0
    // to 7, one frame each.
    QVERIFY(transfer().requestProgramBlock(49));
    const QList<FakeReceivedFrame> frames = m_fake->frames();
    QCOMPARE(frames.size(), 8);
    for (int chunk = 0; chunk < 8; ++chunk)
        QCOMPARE(frames.at(chunk).payload, QByteArray::fromHex("01") + char(chunk));
}

void TestProgramTransfer::onlyAWholeRunOfChunksMakesABlock_data()
{
    QTest::addColumn<QList<int>>("chunks");
    QTest::addColumn<bool>("complete");
    QTest::newRow("all eight") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << true;
    QTest::newRow("chunk 3 lost") << QList<int>{0, 1, 2, 4, 5, 6, 7} << false;
    // Late replies of an abandoned request come first; this one lost chunk 5.
    QTest::newRow("earlier request's tail, then 0 to 4") << QList<int>{5, 6, 7, 0, 1, 2, 3, 4, 6, 7} << false;
    QTest::newRow("earlier request's tail, then a whole run")
        << QList<int>{6, 7, 0, 1, 2, 3, 4, 5, 6, 7} << true;
}

// The replies as the device model announces them: the chunk is in the model's
// program area, then RC_PROGRAM_CHUNK_READ names it.
void TestProgramTransfer::onlyAWholeRunOfChunksMakesABlock()
{
    QFETCH(QList<int>, chunks);
    QFETCH(bool, complete);

    IDEVICE& device = *m_top->m_device;
    // Fills program 0 in the model with chunk * 64 + i cut to a byte. It then writes 0xA5, 0x5A at
    // the end of chunk 7, the block's bytes 510 and 511, so a complete block carries a valid
    // signature.
    for (int chunk = 0; chunk < 8; ++chunk) {
        for (int i = 0; i < 64; ++i)
            device.setProgramByte(0, uchar(chunk), uchar(i), uchar(chunk * 64 + i));
    }
    device.setProgramByte(0, 7, 62, 0xA5);
    device.setProgramByte(0, 7, 63, 0x5A);
    RecordingListener listener(device);

    // The block's received-chunk marks are cleared before the replies are replayed.
    transfer().clearProgramBlockFlags(0);
    for (int chunk : chunks)
        device.notifyRefresh(RC_PROGRAM_CHUNK_READ, 0, chunk);

    QCOMPARE(transfer().isProgramBlockComplete(0), complete);
    QCOMPARE(listener.codes().count(RC_PROGRAM_LOADED), complete ? 1 : 0);
    // Image byte 100 is chunk 1, offset 36, which holds 64 + 36 = 100. It reaches the current
    // image only when the block completes.
    QCOMPARE(g_programImage.byte(100), quint8(complete ? 100 : 0));
}

void TestProgramTransfer::repliesBeyondTheStoreAreStoredAsProgram47_data()
{
    QTest::addColumn<int>("program");
    QTest::newRow("program 60") << 60;
    QTest::newRow("program 255") << 255;
}

// The model keeps programs up to 47; a reply naming a higher one is taken
// from there and stored as program 47, never past the end of the store.
void TestProgramTransfer::repliesBeyondTheStoreAreStoredAsProgram47()
{
    QFETCH(int, program);

    IDEVICE& device = *m_top->m_device;
    QByteArray chunk0(64, '\0');
    for (int i = 0; i < 64; ++i) {
        chunk0[i] = char(0x40 + i);
        device.setProgramByte(47, 0, uchar(i), uchar(0x40 + i));
    }

    // Program 60 or 255 names a slot beyond the store. Chunk 0 is taken from model program 47 and
    // lands in block 47, and one chunk does not complete that block.
    device.notifyRefresh(RC_PROGRAM_CHUNK_READ, program, 0);

    QCOMPARE(QByteArray(reinterpret_cast<const char*>(transfer().programBlock(47)), 64), chunk0);
    QVERIFY(!transfer().isProgramBlockComplete(47));
}

// Without going online, the read waits at least 5.5 s, returns false, sets busy back to 0 and
// sends no frame to the fake.
void TestProgramTransfer::offlineReadFailsAfterItsWait()
{
    IDEVICE& device = *m_top->m_device;
    device.setBusy(100);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!transfer().requestProgramBlock(0));
    QVERIFY2(clock.elapsed() >= 5500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(device.getBusy(), 0);
    QCOMPARE(m_fake->frameCount(), 0);
}

void TestProgramTransfer::writeGoesOnOnlyForItsOwnAcknowledgement_data()
{
    QTest::addColumn<AcknowledgingDevice::Reply>("reply");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("chunksSent");
    QTest::newRow("each chunk acknowledged") << AcknowledgingDevice::Reply::ThatChunk << true << 8;
    QTest::newRow("another chunk acknowledged") << AcknowledgingDevice::Reply::OtherChunk << false << 1;
    QTest::newRow("no acknowledgement") << AcknowledgingDevice::Reply::Nothing << false << 1;
}

void TestProgramTransfer::writeGoesOnOnlyForItsOwnAcknowledgement()
{
    QFETCH(AcknowledgingDevice::Reply, reply);
    QFETCH(bool, written);
    QFETCH(int, chunksSent);

    // The transfer works on the acknowledging device directly, with no line or fake processor.
    AcknowledgingDevice acknowledging;
    acknowledging.reply = reply;
    ProgramTransfer programs(acknowledging);

    quint8 block[512] = {};
    QElapsedTimer clock;
    clock.start();
    const bool result = programs.writeProgramBlock(7, block);

    // When each chunk is acknowledged, all eight go out and the write succeeds. Otherwise the
    // write stops after chunk 0 and fails after at least 500 ms.
    QCOMPARE(result, written);
    QCOMPARE(acknowledging.written.size(), chunksSent);
    QCOMPARE(acknowledging.written.first(), qMakePair(7, 0));
    if (!written)
        QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestProgramTransfer)
#include "tst_programtransfer.moc"
