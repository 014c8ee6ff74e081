// The channel selector: a click selects its channel's page, a page selection
// checks its button, and the (hidden) theatre-mode button.

#include "device/idevice.h"
#include "device/velmora.h"
#include "shell/formchtool.h"
#include "shell/widgetdevice.h"
#include "support/eventloopprobe.h"
#include "support/recordinglistener.h"
#include "support/shellfixture.h"
#include "support/testpace.h"

#include <QPushButton>
#include <QTest>

class TestFormChTool : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonsShowNoText();
    void clickSelectsItsChannel_data();
    void clickSelectsItsChannel();
    void unknownPageLeavesTheButtons();
    void theatreModeOffline();

private:
    FormChTool& selector() const { return *m_shell->pageHost().channelSelector(); }
    QPushButton* button(const char* name) const
    {
        return selector().findChild<QPushButton*>(QLatin1String(name));
    }

    std::unique_ptr<ShellFixture> m_shell;

    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickApplication};
};

void TestFormChTool::init()
{
    m_shell = std::make_unique<ShellFixture>();
    QVERIFY(m_shell->start());
}

void TestFormChTool::cleanup()
{
    m_shell.reset();
}

void TestFormChTool::buttonsShowNoText()
{
    for (const char* name :
         {"btnmike", "btnmusic", "btnsub", "btncenter", "btnsurround", "btnmain", "btndvd"})
        QVERIFY2(button(name)->text().isEmpty(), name);
    QVERIFY(button("btndvd")->isHidden());
}

void TestFormChTool::clickSelectsItsChannel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("noted");
    QTest::newRow("microphone") << "btnmike" << 0 << false;
    QTest::newRow("music") << "btnmusic" << 1 << false;
    QTest::newRow("subwoofer") << "btnsub" << 2 << false;
    QTest::newRow("centre") << "btncenter" << 3 << false;
    QTest::newRow("effect") << "btnsurround" << 4 << true;
    QTest::newRow("main") << "btnmain" << 5 << true;
}

void TestFormChTool::clickSelectsItsChannel()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    QFETCH(bool, noted);

    RecordingListener listener(m_shell->device());
    // Twice: a click on the checked button selects the page again.
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(button(qPrintable(name)), Qt::LeftButton);

    QCOMPARE(int(m_shell->device().getCurrentChannel()), page);
    QVERIFY(button(qPrintable(name))->isChecked());
    QList<RecordingListener::Refresh> expected{
        {RC_CHANNEL_CHANGED, page, 0}, {RC_BAND_CHANGED, 0, 0}, {RC_PAGE_SELECTED, page, 0}};
    if (noted)
        expected.append({RC_PAGE_NOTE, page, 0});
    QCOMPARE(listener.refreshes(), expected + expected);
}

void TestFormChTool::unknownPageLeavesTheButtons()
{
    m_shell->device().notifyRefresh(RC_PAGE_SELECTED, 3, 0);
    QVERIFY(button("btncenter")->isChecked());
    m_shell->device().notifyRefresh(RC_PAGE_SELECTED, 6, 0);
    QVERIFY(button("btncenter")->isChecked());
}

void TestFormChTool::theatreModeOffline()
{
    // Online a click waits for the processor to switch (2 s at the real pace).
    const ScopedWaitPace realPace{WaitPace{}};
    QPushButton* theatre = button("btndvd");
    auto* cinema = m_shell->pageHost().findChild<QWidget*>(QStringLiteral("formcinemavol"));
    const EventLoopProbe probe;

    theatre->click(); // on: only the main channel's cinema page
    for (const char* name : {"btnmike", "btnmusic", "btnsub", "btncenter", "btnsurround"})
        QVERIFY2(!button(name)->isEnabled(), name);
    QVERIFY(button("btnmain")->isEnabled());
    QVERIFY(button("btnmain")->isChecked());
    QVERIFY(cinema->isVisibleTo(cinema->parentWidget()));

    theatre->click(); // off, with the main button checked: nothing is selected
    for (const char* name : {"btnmike", "btnmusic", "btnsub", "btncenter", "btnsurround"})
        QVERIFY2(button(name)->isEnabled(), name);
    QVERIFY(cinema->isVisibleTo(cinema->parentWidget()));
    QVERIFY(theatre->isEnabled());
    QCOMPARE(m_shell->device().getBusy(), 0);
    // Offline there is no processor to wait for.
    QVERIFY(!probe.ran());
}

QTEST_MAIN(TestFormChTool)
#include "tst_formchtool.moc"
