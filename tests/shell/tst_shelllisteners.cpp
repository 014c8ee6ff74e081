// The shell's widgets listen to the device model like the pages do: a
// broadcast reaches each as its notifyRefresh, until the widget is destroyed.

#include "peripheryfixtures.h"
#include "shell/formchtool.h"
#include "shell/formtoolbutton.h"
#include "shell/hostedwidgetgraph.h"
#include "shell/widgetbuttons.h"
#include "support/recordinglistener.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace periphery;

using WidgetMaker = std::function<QWidget*()>;
Q_DECLARE_METATYPE(WidgetMaker)

namespace {

constexpr int kSomeCode = 0x7e;

} // namespace

class TestShellListeners : public QObject
{
    Q_OBJECT

private slots:
    void listensUntilDestroyed_data();
    void listensUntilDestroyed();
};

void TestShellListeners::listensUntilDestroyed_data()
{
    QTest::addColumn<WidgetMaker>("make");

    QTest::newRow("channel selector") << WidgetMaker([] { return new FormChTool; });
    QTest::newRow("tool bar") << WidgetMaker([] { return new FormToolButton; });
    QTest::newRow("button bar") << WidgetMaker([] { return new CWidgetButtons; });
    QTest::newRow("response graph") << WidgetMaker([] { return new HostedWidgetGraph; });
}

void TestShellListeners::listensUntilDestroyed()
{
    QFETCH(WidgetMaker, make);

    TopLevel level;
    RecordingListener before(level.device());
    std::unique_ptr<QWidget> widget(make());
    QSignalSpy refreshes(widget.get(), SIGNAL(notifyRefresh(int, int, int)));

    level.device().notifyRefresh(kSomeCode, 3, 4);
    QCOMPARE(refreshes.size(), 1);
    QCOMPARE(refreshes.at(0), (QVariantList{kSomeCode, 3, 4}));

    // Gone from the list: the sanitizers catch a call into the dead widget,
    // and the listeners around it go on hearing every broadcast.
    widget.reset();
    RecordingListener after(level.device());
    before.clear();
    level.device().notifyRefresh(kSomeCode, 5, 6);
    level.device().notifyTimeOut();
    QCOMPARE(before.codes(), QList<int>{kSomeCode});
    QCOMPARE(after.codes(), QList<int>{kSomeCode});
    QCOMPARE(after.ticks(), 1);
}

QTEST_MAIN(TestShellListeners)
#include "tst_shelllisteners.moc"
