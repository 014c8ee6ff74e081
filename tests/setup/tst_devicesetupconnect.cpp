// The connect sequence with the device setup page in the whole application:
// the sequence waits for the page's mark, the page takes all 33 items of the
// processor's record and sends none of them back.

#include "device/velmora.h"
#include "setup/formdevicesetup.h"
#include "shell/formtoolbutton.h"
#include "shell/pagepointers.h"
#include "support/fakeprocessor.h"
#include "support/pagetestrig.h"
#include "support/shellfixture.h"
#include "support/testpace.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestDeviceSetupConnect : public QObject
{
    Q_OBJECT

private slots:
    void connectTakesTheWholeProcessorRecord();

private:
    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickApplication};
};

void TestDeviceSetupConnect::connectTakesTheWholeProcessorRecord()
{
    // The line outlives the application, which still holds it at the end.
    FakeProcessor fake;
    ShellFixture shell;
    fake.updateState([](FakeProcessorState& state) {
        state.setupBlock[1] = 50;
        state.setupBlock[5] = 40;
        state.setupBlock[13] = 61;
        state.setupBlock[30] = 7;
        state.setupBlock[31] = 8;
        state.setupBlock[32] = 9;
    });
    QVERIFY(fake.linkAs(shell.comDir(), 3));
    QVERIFY(fake.start());
    QVERIFY(shell.start());
    const bool online = shell.clickConnect(fake);
    QVERIFY2(shell.prompts().warnings().isEmpty(),
             qPrintable(shell.prompts().warningTexts().join(QLatin1Char('\n'))));
    QVERIFY(online);

    const QList<FakeReceivedFrame> frames = fake.frames();
    QVERIFY(frames.size() > 4);
    QCOMPARE(int(frames.at(2).cmd), 0xD3);
    QCOMPARE(frames.at(3).bytes, frameFromHex("11 22 33 03 01 D7 00 58 44 55 66"));

    FormDeviceSetup& page = *g_pFormDeviceSetup;
    QCOMPARE(page.findChild<QDoubleSpinBox*>(QStringLiteral("spinbox_mike_max"))->value(), -0.5);
    QCOMPARE(page.findChild<QDoubleSpinBox*>(QStringLiteral("spinbox_sub_max"))->value(), -0.5);
    // Several ticks of both setup pages.
    QTest::qWait(300);
    for (const FakeReceivedFrame& frame : fake.frames())
        QVERIFY(frame.cmd != 0xD1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("connected.kvf"));
    shell.prompts().answerFile(path);
    QVERIFY(page.on_btnsave_clicked());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll().mid(30, 3), QByteArray::fromHex("070809"));
}

QTEST_MAIN(TestDeviceSetupConnect)
#include "tst_devicesetupconnect.moc"
