// Operator input through the main window as it stands, online against the
// fake processor: clicks at the window's real coordinates reach the page
// controls there (nothing invisible lies over them), and while a program
// read keeps the application busy neither the wheel nor keys edit anything.

#include "device/idevice.h"
#include "device/programtransfer.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "shell/formtoolbutton.h"
#include "shell/mainwindow.h"
#include "shell/widgetdevice.h"
#include "support/eventloopprobe.h"
#include "support/fakeprocessor.h"
#include "support/shellfixture.h"
#include "support/testpace.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

namespace {

constexpr int kCom = 3;
constexpr int kWaitMs = 5000;
constexpr quint8 kMicCommand = 0x40;
constexpr quint8 kSubCommand = 0xb0;
constexpr quint8 kReadChunk = 0xf1;
constexpr quint8 kKeepAlive = 0x05;
constexpr int kEffectPage = 4;
constexpr int kSubPage = 2;

bool sawParam(const FakeProcessor& fake, quint8 cmd, quint8 id)
{
    for (const FakeReceivedFrame& frame : fake.frames()) {
        if (frame.cmd == cmd && !frame.payload.isEmpty() && quint8(frame.payload.at(0)) == id)
            return true;
    }
    return false;
}

} // namespace

class TestPageInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void clicksAtTheInputGainPlacesReachThePages();
    void wheelAndKeysDuringAProgramReadSendNothing();
    void programReadFailsAtOnceWhenTheQueueIsFull();

private:
    // The window point at the centre of the page host's child `name`.
    QPoint centreOf(const char* name) const;
    QWidget* controlAt(QPoint at) const;
    void showPage(int page);

    std::unique_ptr<ShellFixture> m_shell;
    std::unique_ptr<FakeProcessor> m_fake;

    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickApplication};
};

void TestPageInput::initTestCase()
{
    m_shell = std::make_unique<ShellFixture>();
    m_fake = std::make_unique<FakeProcessor>();
    QVERIFY(m_shell->startOnline(*m_fake, kCom));
}

void TestPageInput::cleanupTestCase()
{
    m_shell.reset();
    m_fake.reset();
}

QPoint TestPageInput::centreOf(const char* name) const
{
    const QWidget* child = m_shell->pageHost().findChild<QWidget*>(QLatin1String(name));
    return child ? child->mapTo(&m_shell->window(), child->rect().center()) : QPoint(-1, -1);
}

QWidget* TestPageInput::controlAt(QPoint at) const
{
    return m_shell->window().childAt(at);
}

void TestPageInput::showPage(int page)
{
    m_shell->device().notifyRefresh(RC_PAGE_SELECTED, page, 0);
    QTest::qWait(100);
    m_fake->clearFrames();
}

// The two input gain controls have their places over the reverb gain
// handle, the subwoofer's "180" button and its delay box; clicks there must
// land on those controls.
void TestPageInput::clicksAtTheInputGainPlacesReachThePages()
{
    QWindow* window = m_shell->window().windowHandle();
    const QPoint gain1 = centreOf("widgetInGain1");
    const QPoint gain2 = centreOf("widgetInGain2");

    showPage(kEffectPage);
    QWidget* handle = controlAt(gain1);
    QVERIFY(handle);
    QCOMPARE(handle->objectName(), QStringLiteral("sldr_rev_vol"));
    auto* slider = qobject_cast<QAbstractSlider*>(handle);
    const int before = slider->value();
    const QPoint along = slider->orientation() == Qt::Vertical ? QPoint(0, -30) : QPoint(30, 0);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, gain1);
    QTest::mouseMove(window, gain1 + along / 2);
    QTest::mouseMove(window, gain1 + along);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, gain1 + along);
    QVERIFY(slider->value() != before);
    QVERIFY(QTest::qWaitFor([&] { return sawParam(*m_fake, kMicCommand, 0x40); }, kWaitMs));

    showPage(kSubPage);
    QWidget* phase180 = controlAt(gain1);
    QVERIFY(phase180);
    QCOMPARE(phase180->objectName(), QStringLiteral("btn_phase_180"));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, gain1);
    QVERIFY(QTest::qWaitFor([&] { return sawParam(*m_fake, kSubCommand, 1); }, kWaitMs));

    QWidget* delay = controlAt(gain2);
    QVERIFY(delay);
    QWidget* delayBox = m_shell->pageHost().findChild<QWidget*>(QStringLiteral("spinBox_delay"));
    QVERIFY(delay == delayBox || delayBox->isAncestorOf(delay));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, gain2);
    QTRY_VERIFY(delayBox->hasFocus());
    QTest::keyClick(delayBox, Qt::Key_Up);
    QVERIFY(QTest::qWaitFor([&] { return sawParam(*m_fake, kSubCommand, 4); }, kWaitMs));
}

// Edits during the read would crowd its chunk requests out of the engine's
// queue; the wheel and the keys, hot keys included, do nothing meanwhile.
void TestPageInput::wheelAndKeysDuringAProgramReadSendNothing()
{
    showPage(kSubPage);
    auto* gain = m_shell->pageHost().findChild<QAbstractSlider*>(QStringLiteral("sldr_outputgain"));
    QVERIFY(gain);
    gain->setFocus();
    QTRY_VERIFY(gain->hasFocus());
    const int before = gain->value();
    FakeProcessor::Faults slow;
    slow.replyDelayMs = 60;
    m_fake->setFaultsFor(kReadChunk, slow);
    m_fake->clearFrames();

    int attempts = 0;
    QTimer operatorHands;
    QObject::connect(&operatorHands, &QTimer::timeout, gain, [&] {
        const QPointF at = gain->rect().center();
        QWheelEvent wheel(at, gain->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(gain, &wheel);
        QTest::keyClick(gain, Qt::Key_Up);
        QTest::keyClick(&m_shell->pageHost(), CWidgetDevice::kMikeUp, Qt::ControlModifier);
        ++attempts;
    });
    operatorHands.start(20);
    const bool read = m_shell->top().programTransfer().requestProgramBlock(0);
    operatorHands.stop();
    m_fake->clearFaultsFor(kReadChunk);

    QVERIFY(read);
    QVERIFY(attempts > 5);
    QCOMPARE(gain->value(), before);
    QTest::qWait(300);
    for (const FakeReceivedFrame& frame : m_fake->frames())
        QVERIFY2(frame.cmd == kReadChunk || frame.cmd == kKeepAlive,
                 qPrintable(QString::number(frame.cmd, 16)));
}

// Ten slow reads fill the engine's queue: the chunk requests would be
// refused, so the read fails at once and asks for nothing.
void TestPageInput::programReadFailsAtOnceWhenTheQueueIsFull()
{
    constexpr quint8 kReadAux = 0xdb;
    FakeProcessor::Faults slow;
    slow.replyDelayMs = 100;
    m_fake->setFaultsFor(kReadAux, slow);
    m_fake->clearFrames();
    for (int i = 0; i < 10; ++i)
        m_shell->device().requestAuxBlock();

    const EventLoopProbe probe;
    QVERIFY(!m_shell->top().programTransfer().requestProgramBlock(0));
    QVERIFY(!probe.ran());
    QCOMPARE(m_shell->device().getBusy(), 0);

    QVERIFY(QTest::qWaitFor([&] { return m_shell->top().m_protocol->isIdle(); }, kWaitMs));
    m_fake->clearFaultsFor(kReadAux);
    for (const FakeReceivedFrame& frame : m_fake->frames())
        QVERIFY(frame.cmd != kReadChunk);
}

QTEST_MAIN(TestPageInput)
#include "tst_pageinput.moc"
