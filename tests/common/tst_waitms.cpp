// waitMs and waitUntil: how long they wait, also at a test pace, and that
// the event loop runs meanwhile.

#include "common/waitms.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>

class TestWaitMs : public QObject
{
    Q_OBJECT

private slots:
    void waitsAtLeastAsLongAsAsked_data();
    void waitsAtLeastAsLongAsAsked();
    void eventsAreHandledDuringTheWait();
    void zeroReturnsAtOnceWithoutHandlingEvents();
    void answerQueuedWhileHeldUpPastTheBoundCounts();
    void eventsAreHandledWhileTheApplicationQuits();
    void pacedWaitsTakeTheirScaledLength_data();
    void pacedWaitsTakeTheirScaledLength();
};

void TestWaitMs::waitsAtLeastAsLongAsAsked_data()
{
    QTest::addColumn<int>("ms");
    QTest::newRow("5 ms") << 5;
    QTest::newRow("50 ms") << 50;
    QTest::newRow("200 ms") << 200;
    // More than a second: no clock field wraps here.
    QTest::newRow("1100 ms") << 1100;
}

void TestWaitMs::waitsAtLeastAsLongAsAsked()
{
    QFETCH(int, ms);
    QElapsedTimer clock;
    clock.start();
    waitMs(ms);
    QVERIFY2(clock.elapsed() >= ms, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(clock.elapsed() < ms + 1000, qPrintable(QString::number(clock.elapsed())));
}

// A wait that slept and then handled events once would see the timer once.
// A busy machine can hold the thread up for most of one wait as well, so a
// few waits are tried: one of them must see the timer again and again.
void TestWaitMs::eventsAreHandledDuringTheWait()
{
    constexpr int kTries = 5;
    QList<int> shotsPerWait;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        int timerShots = 0;
        bool queuedCallRan = false;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&timerShots] { ++timerShots; });
        timer.start(10);
        QMetaObject::invokeMethod(
            this, [&queuedCallRan] { queuedCallRan = true; }, Qt::QueuedConnection);

        waitMs(120);

        QVERIFY(queuedCallRan);
        shotsPerWait.append(timerShots);
        if (timerShots >= 3)
            return;
    }
    QFAIL(qPrintable(QStringLiteral("timer shots per wait: %1").arg([&shotsPerWait] {
        QStringList counts;
        for (int shots : shotsPerWait)
            counts.append(QString::number(shots));
        return counts.join(QStringLiteral(", "));
    }())));
}

void TestWaitMs::zeroReturnsAtOnceWithoutHandlingEvents()
{
    bool queuedCallRan = false;
    QMetaObject::invokeMethod(
        this, [&queuedCallRan] { queuedCallRan = true; }, Qt::QueuedConnection);
    waitMs(0);
    QVERIFY(!queuedCallRan);
    QTRY_VERIFY(queuedCallRan);
}

// On a busy machine the thread can be held up past the bound while the
// answer it waits for is queued (a reply handed over by the protocol engine):
// that answer arrived in time and must count.
void TestWaitMs::answerQueuedWhileHeldUpPastTheBoundCounts()
{
    constexpr int kBoundMs = 30;
    bool arrived = false;
    bool heldUp = false;
    QObject answer; // a call still queued when the test ends goes with it
    const auto done = [&] {
        if (!heldUp) {
            heldUp = true;
            QMetaObject::invokeMethod(
                &answer, [&arrived] { arrived = true; }, Qt::QueuedConnection);
            QThread::msleep(kBoundMs + 20);
        }
        return arrived;
    };
    QVERIFY(waitUntil(kBoundMs, done));
}

// Once the application is told to quit, nested event loops end at once; a wait
// that falls in that time (a long operation still running as the window
// closes) must go on handling events rather than spin until its time is up.
void TestWaitMs::eventsAreHandledWhileTheApplicationQuits()
{
    bool queuedCallRan = false;
    qint64 waited = -1;
    QTimer::singleShot(0, this, [this, &queuedCallRan, &waited] {
        QCoreApplication::exit(0);
        QMetaObject::invokeMethod(
            this, [&queuedCallRan] { queuedCallRan = true; }, Qt::QueuedConnection);
        QElapsedTimer clock;
        clock.start();
        waitMs(100);
        waited = clock.elapsed();
    });
    QCoreApplication::exec();

    QVERIFY(queuedCallRan);
    QVERIFY2(waited >= 100 && waited < 1100, qPrintable(QString::number(waited)));
}

// A test pace scales pauses and time-outs apart; a wait still ends no
// earlier than its scaled length, and a short one still lets events through.
void TestWaitMs::pacedWaitsTakeTheirScaledLength_data()
{
    QTest::addColumn<double>("pauseScale");
    QTest::addColumn<double>("timeoutScale");
    QTest::addColumn<bool>("pause"); // else a waitUntil that never holds
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("scaledMs");

    QTest::newRow("pause at a twentieth") << 0.05 << 1.0 << true << 2000 << 100;
    QTest::newRow("pause below 1 ms") << 0.01 << 1.0 << true << 10 << 1;
    QTest::newRow("pause at real pace") << 1.0 << 0.05 << true << 200 << 200;
    QTest::newRow("time-out at a twentieth") << 1.0 << 0.05 << false << 2000 << 100;
    QTest::newRow("time-out at real pace") << 0.05 << 1.0 << false << 200 << 200;
}

void TestWaitMs::pacedWaitsTakeTheirScaledLength()
{
    QFETCH(double, pauseScale);
    QFETCH(double, timeoutScale);
    QFETCH(bool, pause);
    QFETCH(int, ms);
    QFETCH(int, scaledMs);

    const WaitPace before = waitPace();
    setWaitPace(WaitPace{pauseScale, timeoutScale, 0});
    bool queuedCallRan = false;
    QMetaObject::invokeMethod(
        this, [&queuedCallRan] { queuedCallRan = true; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    if (pause)
        waitMs(ms);
    else
        QVERIFY(!waitUntil(ms, [] { return false; }));
    const qint64 elapsed = clock.elapsed();
    setWaitPace(before);

    QVERIFY(queuedCallRan);
    QVERIFY2(elapsed >= scaledMs && elapsed < scaledMs + 1000, qPrintable(QString::number(elapsed)));
}

QTEST_MAIN(TestWaitMs)
#include "tst_waitms.moc"
