// The top-level object: what construction creates and wires, the reply mark
// set by an answered search, and a clean teardown with exchanges in flight.

#include "device/devicesearcher.h"
#include "device/idevice.h"
#include "device/iserialport.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "support/fakeprocessor.h"
#include "support/ptypair.h"
#include "support/searchagain.h"

#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 10000;
}

class TestVelmora : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void constructionWiresTheLink();
    void answeredSearchSetsTheReplyMark();
    void teardownWithExchangesInFlight();

private:
    void createTop();

    std::unique_ptr<ComDir> m_comDir;
    std::unique_ptr<FakeProcessor> m_fake;
    std::unique_ptr<CVELMORA> m_top;
};

void TestVelmora::init()
{
    g_presentPorts.clear();
    m_comDir = std::make_unique<ComDir>();
    m_fake = std::make_unique<FakeProcessor>();
    QVERIFY(m_comDir->isValid());
    QVERIFY(m_fake->isValid());
    QVERIFY(m_fake->linkAs(*m_comDir, 2));
    QVERIFY(m_fake->start());
}

void TestVelmora::cleanup()
{
    m_top.reset();
    QCOMPARE(g_pTop, nullptr);
    m_fake.reset();
    m_comDir.reset();
}

// As start-up does it.
void TestVelmora::createTop()
{
    m_top = std::make_unique<CVELMORA>();
    g_pTop = m_top.get();
}

void TestVelmora::constructionWiresTheLink()
{
    createTop();
    CVELMORA& top = *m_top;

    QCOMPARE(top.m_replyMark, quint8(0));
    QCOMPARE(top.m_device->getDeviceAddress(), uchar(1));
    QVERIFY(!top.m_port->isOpen());
    QCOMPARE(top.m_port->getPort(), 0);
    QCOMPARE(top.m_protocol->getSerialPort(), top.m_port);
    // The searcher scanned while the object was built.
    QCOMPARE(g_presentPorts, QList<int>{2});

    // The model posts to the main engine, and the engine's replies reach it.
    top.m_protocol->setPortNumber(2);
    QVERIFY(top.m_protocol->openPort());
    top.m_device->requestDeviceInfo();
    QVERIFY(QTest::qWaitFor([&] { return top.m_device->getOnline() == 1; }, kWaitMs));
}

void TestVelmora::answeredSearchSetsTheReplyMark()
{
    createTop();
    QVERIFY(m_top->m_searcher->startSearch());
    QVERIFY(waitForSearchAnswered(*m_top->m_searcher, *m_fake, [&] {
        m_fake->clearFrames();
        return m_top->m_searcher->startSearch();
    }));
    QCOMPARE(m_top->m_replyMark, quint8(99));
    QCOMPARE(m_top->m_searcher->currentPort(), 2);
}

// The engines stop and free what they hold before the model goes; the
// sanitizers report any packet used after it was freed or never freed.
void TestVelmora::teardownWithExchangesInFlight()
{
    createTop();
    m_fake->setReplyDelayMs(50);
    m_top->m_protocol->setPortNumber(2);
    QVERIFY(m_top->m_protocol->openPort());
    m_top->m_device->requestDeviceInfo();
    QVERIFY(QTest::qWaitFor([&] { return m_top->m_device->getOnline() == 1; }, kWaitMs));

    // A silent second line keeps the searcher's probe waiting as well; the
    // main link holds COM2, so the scan leaves it out.
    FakeProcessor silent;
    QVERIFY(silent.linkAs(*m_comDir, 4));
    QVERIFY(silent.start());
    silent.setSilent(true);

    m_top->m_device->requestProgram(0, 0);
    QVERIFY(m_top->m_searcher->startSearch());
    QCOMPARE(g_presentPorts, QList<int>{4});
    QVERIFY(m_fake->waitForFrames(2, kWaitMs));
    QVERIFY(silent.waitForFrames(1, kWaitMs));
    m_top.reset();
    QCOMPARE(g_pTop, nullptr);
}

QTEST_GUILESS_MAIN(TestVelmora)
#include "tst_velmora.moc"
