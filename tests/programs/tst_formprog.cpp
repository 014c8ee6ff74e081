// The program block transfer: reading a program from the fake processor into
// the block store and publishing the current program, which chunks make a
// block, and writing a block chunk by chunk against acknowledgements.

#include "device/idevice.h"
#include "device/localdevice.h"
#include "device/programimage.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "programs/formprog.h"
#include "support/fakeprocessor.h"
#include "support/ptypair.h"
#include "support/recordinglistener.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>

namespace {

// The port number the fake processor links as and the protocol opens in goOnline.
constexpr int kCom = 4;

// A device model that acknowledges each chunk written the way it is told to.
class AcknowledgingDevice : public CLocalDevice
{
public:
    // ThatChunk acknowledges the chunk just written, OtherChunk acknowledges the next chunk number
    // (chunk 0 is answered as 1), and Nothing sends no reply.
    enum class Reply { ThatChunk, OtherChunk, Nothing };

    Reply reply = Reply::ThatChunk;
    // Each (program, chunk) passed to writeProgramChunk, in call order, so a test can count how
    // far a write went.
    QList<QPair<int, int>> written;

    // Nothing goes over a link. The acknowledgement is posted 1 ms later through the event loop,
    // so it reaches the page while writeProgramBlock is waiting rather than inside this call.
    void writeProgramChunk(uchar program, uchar chunk, const uchar*) override
    {
        written.append({program, chunk});
        if (reply == Reply::Nothing)
            return;
        const int ackedChunk = reply == Reply::ThatChunk ? chunk : chunk + 1;
        QTimer::singleShot(
            1, [this, program, ackedChunk] { notifyRefresh(RC_PROGRAM_CHUNK_WRITTEN, program, ackedChunk); });
    }
};

// Copies kSize bytes of the published current program into a QByteArray so it can be compared with
// the fake's stored block.
QByteArray currentImage()
{
    return QByteArray(reinterpret_cast<const char*>(g_programImage.bytes.data()), ProgramImage::kSize);
}

} // namespace

Q_DECLARE_METATYPE(AcknowledgingDevice::Reply)

class TestFormProg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsTheCurrentProgramAndPublishesIt();
    void badSignatureIsPublishedAsBad();
    void storedProgramStaysOutOfTheCurrentImage();
    void programNumbersAbove48ReadProgram1();
    void onlyAWholeRunOfChunksMakesABlock_data();
    void onlyAWholeRunOfChunksMakesABlock();
    void offlineReadFailsAfterItsWait();
    void writeGoesOnOnlyForItsOwnAcknowledgement_data();
    void writeGoesOnOnlyForItsOwnAcknowledgement();

private:
    bool goOnline();

    std::unique_ptr<ComDir> m_comDir;
    std::unique_ptr<FakeProcessor> m_fake;
    std::unique_ptr<CVELMORA> m_top;
    std::unique_ptr<FormProg> m_page;
};

// g_pTop is set before the page is constructed. g_programImage is reset so each test starts from
// an all-zero current image, which the later checks rely on.
void TestFormProg::init()
{
    m_comDir = std::make_unique<ComDir>();
    m_fake = std::make_unique<FakeProcessor>();
    QVERIFY(m_fake->linkAs(*m_comDir, kCom));
    QVERIFY(m_fake->start());
    m_top = std::make_unique<CVELMORA>();
    g_pTop = m_top.get();
    m_page = std::make_unique<FormProg>();
    g_programImage = ProgramImage();
}

// Torn down in reverse order of creation: the page before the top object, then the fake, then its
// directory.
void TestFormProg::cleanup()
{
    m_page.reset();
    m_top.reset();
    m_fake.reset();
    m_comDir.reset();
}

// The main link open and the identity answered.
bool TestFormProg::goOnline()
{
    m_top->m_protocol->setPortNumber(kCom);
    if (!m_top->m_protocol->openPort())
        return false;
    m_top->m_device->requestDeviceInfo();
    QElapsedTimer clock;
    clock.start();
    // Polls in 10 ms steps for up to 5 s for the identity reply. The frames are then cleared so
    // that later frame counts see only the test's own requests.
    while (m_top->m_device->getOnline() != 1 && clock.elapsed() < 5000)
        QTest::qWait(10);
    QTest::qWait(50); // the identity exchange ends
    m_fake->clearFrames();
    return m_top->m_device->getOnline() == 1;
}

void TestFormProg::readsTheCurrentProgramAndPublishesIt()
{
    QVERIFY(goOnline());
    IDEVICE& device = *m_top->m_device;
    RecordingListener listener(device);
    // Busy is set beforehand to show that a finished read clears it back to 0.
    device.setBusy(100);

    // Returns only once the block has arrived, so the fake's block, the block store and the
    // published image can be checked right after it.
    QVERIFY(m_page->requestProgramBlock(0));

    const QByteArray program0 = m_fake->state().programs.at(0);
    QCOMPARE(currentImage(), program0);
    QVERIFY(std::memcmp(m_page->programBlock(0), program0.constData(), 512) == 0);
    QVERIFY(m_page->isProgramBlockComplete(0));
    QCOMPARE(listener.codes().count(RC_PROGRAM_LOADED), 1);
    QVERIFY(listener.refreshes().contains({RC_PROGRAM_LOADED, 0, 0}));
    QCOMPARE(device.getBusy(), 0);
}

void TestFormProg::badSignatureIsPublishedAsBad()
{
    // Byte 510 is the first signature byte. The bad block is published as RC_PROGRAM_BAD carrying
    // both signature bytes (0x12, 0x5A) and no RC_PROGRAM_LOADED, yet its bytes still reach the
    // current image.
    m_fake->updateState([](FakeProcessorState& state) { state.programs[0][510] = char(0x12); });
    QVERIFY(goOnline());
    RecordingListener listener(*m_top->m_device);

    QVERIFY(m_page->requestProgramBlock(0));

    QVERIFY(listener.refreshes().contains({RC_PROGRAM_BAD, 0x12, 0x5A}));
    QVERIFY(!listener.codes().contains(RC_PROGRAM_LOADED));
    QCOMPARE(currentImage(), m_fake->state().programs.at(0));
}

void TestFormProg::storedProgramStaysOutOfTheCurrentImage()
{
    QVERIFY(goOnline());
    RecordingListener listener(*m_top->m_device);

    // Only program 0 is the current program. Program 5 lands in the block store alone, leaving the
    // image at its all-zero start and sending no load notice.
    QVERIFY(m_page->requestProgramBlock(5));

    const QByteArray program5 = m_fake->state().programs.at(5);
    QVERIFY(std::memcmp(m_page->programBlock(5), program5.constData(), 512) == 0);
    QCOMPARE(currentImage(), QByteArray(512, '\0'));
    QVERIFY(!listener.codes().contains(RC_PROGRAM_LOADED));
}

void TestFormProg::programNumbersAbove48ReadProgram1()
{
    QVERIFY(goOnline());
    // Any number above 48 is read as program 1: eight frames, each with payload 01 followed by the
    // chunk number 0 to 7.
    QVERIFY(m_page->requestProgramBlock(49));
    const QList<FakeReceivedFrame> frames = m_fake->frames();
    QCOMPARE(frames.size(), 8);
    for (int chunk = 0; chunk < 8; ++chunk)
        QCOMPARE(frames.at(chunk).payload, QByteArray::fromHex("01") + char(chunk));
}

// A block counts only when chunks 0 to 7 arrive as one run that starts at chunk 0. Chunks arriving
// before a 0 are discarded, so in the third row chunk 5 is missing from the run.
void TestFormProg::onlyAWholeRunOfChunksMakesABlock_data()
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
void TestFormProg::onlyAWholeRunOfChunksMakesABlock()
{
    QFETCH(QList<int>, chunks);
    QFETCH(bool, complete);

    IDEVICE& device = *m_top->m_device;
    // Fills the model's program 0 so that byte n holds n modulo 256. Byte 100 (chunk 1, byte 36)
    // is therefore 100. The last two bytes then get the signature, so a complete block is
    // published as loaded and not as bad.
    for (int chunk = 0; chunk < 8; ++chunk) {
        for (int i = 0; i < 64; ++i)
            device.setProgramByte(0, uchar(chunk), uchar(i), uchar(chunk * 64 + i));
    }
    device.setProgramByte(0, 7, 62, 0xA5);
    device.setProgramByte(0, 7, 63, 0x5A);
    RecordingListener listener(device);

    m_page->clearProgramBlockFlags(0);
    // The refreshes are fed straight to the page; no link or fake processor is involved in this
    // test.
    for (int chunk : chunks)
        m_page->onRefresh(RC_PROGRAM_CHUNK_READ, 0, chunk);

    QCOMPARE(m_page->isProgramBlockComplete(0), complete);
    QCOMPARE(listener.codes().count(RC_PROGRAM_LOADED), complete ? 1 : 0);
    // Byte 100 reads 100 only when the block was published; otherwise the image keeps its all-zero
    // state from init.
    QCOMPARE(g_programImage.byte(100), quint8(complete ? 100 : 0));
}

void TestFormProg::offlineReadFailsAfterItsWait()
{
    IDEVICE& device = *m_top->m_device;
    device.setBusy(100);
    QElapsedTimer clock;
    clock.start();
    // Offline, the read gives up only after waiting at least 5.5 s. It still clears busy and sends
    // no frame.
    QVERIFY(!m_page->requestProgramBlock(0));
    QVERIFY2(clock.elapsed() >= 5500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(device.getBusy(), 0);
    QCOMPARE(m_fake->frameCount(), 0);
}

void TestFormProg::writeGoesOnOnlyForItsOwnAcknowledgement_data()
{
    QTest::addColumn<AcknowledgingDevice::Reply>("reply");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("chunksSent");
    QTest::newRow("each chunk acknowledged") << AcknowledgingDevice::Reply::ThatChunk << true << 8;
    // An acknowledgement for the wrong chunk stops the write just as a missing one does: only
    // chunk 0 is ever sent.
    QTest::newRow("another chunk acknowledged") << AcknowledgingDevice::Reply::OtherChunk << false << 1;
    QTest::newRow("no acknowledgement") << AcknowledgingDevice::Reply::Nothing << false << 1;
}

void TestFormProg::writeGoesOnOnlyForItsOwnAcknowledgement()
{
    QFETCH(AcknowledgingDevice::Reply, reply);
    QFETCH(bool, written);
    QFETCH(int, chunksSent);

    AcknowledgingDevice acknowledging;
    acknowledging.reply = reply;
    IDEVICE* live = m_top->m_device;
    // The page is destroyed before the device is swapped and the new page is made after it, so
    // each page only ever works with one device. The test page is destroyed again before the live
    // device is restored, since acknowledging goes out of scope at the end.
    m_page.reset();
    m_top->m_device = &acknowledging;
    auto page = std::make_unique<FormProg>();

    quint8 block[512] = {};
    QElapsedTimer clock;
    clock.start();
    const bool result = page->writeProgramBlock(7, block);

    page.reset();
    m_top->m_device = live;
    QCOMPARE(result, written);
    QCOMPARE(acknowledging.written.size(), chunksSent);
    QCOMPARE(acknowledging.written.first(), qMakePair(7, 0));
    // A failed write must have waited at least 500 ms for its acknowledgement before giving up.
    if (!written)
        QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestFormProg)
#include "tst_formprog.moc"
