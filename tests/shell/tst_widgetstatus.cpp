// The status line: its first text, and texts arriving from the GUI thread and
// from worker threads.

#include "shell/widgetstatus.h"

#include <QLabel>
#include <QTest>

#include <thread>

class TestWidgetStatus : public QObject
{
    Q_OBJECT

private slots:
    void showsOfflineAfterConstruction();
    void guiThreadTextShowsAtOnce();
    void workerTextsShowOnceEventsRunAndLastStays();
};

void TestWidgetStatus::showsOfflineAfterConstruction()
{
    CWidgetStatus status;
    auto* label = status.findChild<QLabel*>(QStringLiteral("lblStatus"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Offline"));
}

void TestWidgetStatus::guiThreadTextShowsAtOnce()
{
    CWidgetStatus status;
    ICommStatus& sink = status;
    sink.showStatus(QStringLiteral("Connected"));
    QCOMPARE(status.text(), QStringLiteral("Connected"));
    sink.showStatus(QString());
    QCOMPARE(status.text(), QString());
}

// A worker's text waits for the GUI thread; texts replace one another in the
// order they were sent.
void TestWidgetStatus::workerTextsShowOnceEventsRunAndLastStays()
{
    CWidgetStatus status;
    std::thread worker([&status] {
        status.showStatus(QStringLiteral("Search Device on Port 1......"));
        status.showStatus(QStringLiteral("Search Device on Port 3......"));
        status.showStatus(QStringLiteral("Searched on Port 3"));
    });
    worker.join();

    QCOMPARE(status.text(), QStringLiteral("Offline"));
    QTRY_COMPARE(status.text(), QStringLiteral("Searched on Port 3"));
    QCoreApplication::processEvents();
    QCOMPARE(status.text(), QStringLiteral("Searched on Port 3"));
}

QTEST_MAIN(TestWidgetStatus)
#include "tst_widgetstatus.moc"
