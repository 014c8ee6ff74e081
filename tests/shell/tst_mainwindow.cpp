// The main window: the heartbeat, mouse, wheel and key input swallowed
// application-wide while the device model is busy, and closing while offline.

#include "device/idevice.h"
#include "device/velmora.h"
#include "shell/mainwindow.h"
#include "support/eventloopprobe.h"
#include "support/fakeprocessor.h"
#include "support/recordinglistener.h"
#include "support/shellfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

// Counts what reaches it.
class InputProbe : public QWidget
{
public:
    // Input event types in the order they reached the probe.
    QList<QEvent::Type> received;

protected:
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            received.append(event->type());
            // Input is accepted here, so each delivery is counted once; every other event goes to
            // QWidget.
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

} // namespace

// One shell is started with the fake for the whole case, and QtTest runs the slots in declaration
// order, so the closing test that shuts the window runs last.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void operatorInputIsSwallowedWhileBusy_data();
    void operatorInputIsSwallowedWhileBusy();
    void heartbeatTicksEveryPage();
    void closingWhileOfflineSendsNothingAndDoesNotWait();

private:
    std::unique_ptr<ShellFixture> m_shell;
    std::unique_ptr<FakeProcessor> m_fake;
};

void TestMainWindow::initTestCase()
{
    m_shell = std::make_unique<ShellFixture>();
    m_fake = std::make_unique<FakeProcessor>();
    QVERIFY(m_shell->startWith(*m_fake, 3));
}

void TestMainWindow::cleanupTestCase()
{
    // The shell is destroyed while the fake it was started with still exists.
    m_shell.reset();
    m_fake.reset();
}

void TestMainWindow::operatorInputIsSwallowedWhileBusy_data()
{
    QTest::addColumn<int>("busy");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("delivered");

    // Release events are left out of this list: rows further down expect them to be delivered even
    // at busy 100.
    const QList<QEvent::Type> blockable{QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                                        QEvent::MouseMove, QEvent::Wheel, QEvent::KeyPress};
    for (QEvent::Type type : blockable) {
        const QByteArray name = QByteArray::number(int(type));
        // Busy 2 still delivers the event, while 3 and above swallow it, which fixes the threshold
        // between 2 and 3.
        QTest::newRow("busy 2, event " + name) << 2 << int(type) << true;
        QTest::newRow("busy 3, event " + name) << 3 << int(type) << false;
        QTest::newRow("busy 100, event " + name) << 100 << int(type) << false;
    }
    QTest::newRow("busy 100, release") << 100 << int(QEvent::MouseButtonRelease) << true;
    QTest::newRow("busy 100, key release") << 100 << int(QEvent::KeyRelease) << true;
}

void TestMainWindow::operatorInputIsSwallowedWhileBusy()
{
    QFETCH(int, busy);
    QFETCH(int, type);
    QFETCH(bool, delivered);

    InputProbe probe;
    const QPointF at(5, 5);
    // A key event, a one-notch wheel event of 120, or a left-button mouse event is built for the
    // row's type.
    std::unique_ptr<QEvent> event;
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
        event = std::make_unique<QKeyEvent>(QEvent::Type(type), Qt::Key_A, Qt::NoModifier);
    else if (type == QEvent::Wheel)
        event = std::make_unique<QWheelEvent>(at, probe.mapToGlobal(at), QPoint(), QPoint(0, 120),
                                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    else
        event = std::make_unique<QMouseEvent>(QEvent::Type(type), at, probe.mapToGlobal(at), Qt::LeftButton,
                                              Qt::LeftButton, Qt::NoModifier);
    // Busy is reset before the comparison, so a failing row does not leave the shared model busy
    // for the rows after it.
    m_shell->device().setBusy(busy);
    // QApplication::sendEvent passes the event through the application's event filters before it
    // reaches the probe.
    QApplication::sendEvent(&probe, event.get());
    m_shell->device().setBusy(0);

    QCOMPARE(probe.received.size(), delivered ? 1 : 0);
}

void TestMainWindow::heartbeatTicksEveryPage()
{
    // Ten ticks reach a listener, never faster than the heartbeat (a coarse
    // timer may fire up to 5 % early). How much slower depends on the
    // machine's load, so only a bound of seconds is kept there.
    constexpr int kTicks = 10;
    RecordingListener listener(m_shell->device());
    QElapsedTimer clock;
    clock.start();
    // Polls for up to 10 seconds until ten ticks have arrived.
    QTRY_VERIFY_WITH_TIMEOUT(listener.ticks() >= kTicks, 10000);
    const qint64 elapsed = clock.elapsed();
    // Ten ticks span at least nine intervals, and the 9/10 factor allows early firing: a 100 ms
    // heartbeat would need at least 9 × 100 × 9 / 10 = 810 ms.
    QVERIFY2(elapsed >= (kTicks - 1) * CMainWindow::kHeartbeatMs * 9 / 10,
             qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(listener.ticks()).arg(elapsed)));
}

void TestMainWindow::closingWhileOfflineSendsNothingAndDoesNotWait()
{
    // The probe is created before close() so it can tell whether the event loop ran during the
    // close.
    const EventLoopProbe probe;
    QVERIFY(m_shell->window().close());
    // Closing returned without running the event loop, so it did not wait for anything.
    QVERIFY(!probe.ran());
    QTest::qWait(200);
    // After qWait the probe has run, which shows it can detect a running loop.
    QVERIFY(probe.ran());
    // The fake received no frames during the whole close.
    QCOMPARE(m_fake->frameCount(), 0);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
