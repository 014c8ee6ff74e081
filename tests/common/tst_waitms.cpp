// waitMs: how long it waits, and that the event loop runs meanwhile.

#include "common/waitms.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

class TestWaitMs : public QObject
{
    Q_OBJECT

private slots:
    void waitsAtLeastAsLongAsAsked_data();
    void waitsAtLeastAsLongAsAsked();
    void eventsAreHandledDuringTheWait();
    void zeroReturnsAtOnceWithoutHandlingEvents();
    void eventsAreHandledWhileTheApplicationQuits();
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

void TestWaitMs::eventsAreHandledDuringTheWait()
{
    int timerShots = 0;
    bool queuedCallRan = false;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&timerShots] { ++timerShots; });
    timer.start(10);
    QMetaObject::invokeMethod(
        this, [&queuedCallRan] { queuedCallRan = true; }, Qt::QueuedConnection);

    waitMs(120);

    QVERIFY(queuedCallRan);
    QVERIFY2(timerShots >= 3, qPrintable(QString::number(timerShots)));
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

QTEST_MAIN(TestWaitMs)
#include "tst_waitms.moc"
