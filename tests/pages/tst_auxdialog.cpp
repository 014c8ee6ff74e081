// The auxiliary parameter dialog: its fixed area with four visible rows, the
// blank rows until each opening's block read arrives, a read that goes
// unanswered while the dialog is open or after it was closed, block bytes
// beyond a slider's end, slider edits and their sends, slider actions that
// take the focus, and F12 on the page host, with the frames on the line.

#include "pages/auxdialog.h"
#include "shell/widgetdevice.h"
#include "support/pagetestrig.h"
#include "support/recordingprompts.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace {

// Qt Test cases that drive AuxDialog against the device of a shared PageTestRig, checking its
// rows, the device's journal of sends, and the frames that OnlinePageRig sees on the line. init
// returns the device to offline, non-Chinese, with parameter i stored as 30 + i and an empty
// journal, so every case starts from those values. Broadcasts of RC_AUX_BLOCK deliver the stored
// bytes to an open dialog, and ticks advance the heartbeat that paces sends and the block wait.
// The F12 cases press the key on a CWidgetDevice host, while RecordingPrompts captures warnings
// and dialog openings and can take over the modal run.
QString aux(int index, int value)
{
    return sendText("setAuxParam", index, value);
}

// Journal entry for one block request; each online opening is expected to add exactly one.
const QString kRequest = QStringLiteral("requestAuxBlock()");
// Key given to setFaultsFor to silence the fake processor's answer to the block read; the same
// byte appears in the readBlock frames below.
constexpr quint8 kReadAuxBlock = 0xDB;
// The warning body; the tests expect it with the prefix "Read: ".
const QString kReadFailed = QStringLiteral("The parameters could not be read: the unit did not answer.");

// Object names indexed by parameter; entry i here must be the row of entry i in kLabels.
const char* const kSliders[AuxDialog::kParamCount]
    = {"horizontalSlider",   "horizontalSlider_2", "horizontalSlider_3", "horizontalSlider_4",
       "horizontalSlider_5", "horizontalSlider_6", "horizontalSlider_7", "horizontalSlider_8"};
const char* const kLabels[AuxDialog::kParamCount]
    = {"text_label1", "text_label2", "text_label3", "text_label4",
       "text_label5", "text_label6", "text_label7", "text_label8"};

// Callers dereference the result directly, so every name in kSliders must exist in the dialog.
QSlider* sliderOf(const QWidget& dialog, int index)
{
    return dialog.findChild<QSlider*>(QLatin1String(kSliders[index]));
}

QLabel* labelOf(const QWidget& dialog, int index)
{
    return dialog.findChild<QLabel*>(QLatin1String(kLabels[index]));
}

// True only if all eight sliders are disabled and all eight labels are empty. This is not the
// negation of rowsEnabled: a mix of enabled and disabled rows makes both false.
bool rowsBlank(const QWidget& dialog)
{
    for (int i = 0; i < AuxDialog::kParamCount; ++i) {
        if (sliderOf(dialog, i)->isEnabled() || !labelOf(dialog, i)->text().isEmpty())
            return false;
    }
    return true;
}

// Looks only at the sliders, not the labels.
bool rowsEnabled(const QWidget& dialog)
{
    for (int i = 0; i < AuxDialog::kParamCount; ++i) {
        if (!sliderOf(dialog, i)->isEnabled())
            return false;
    }
    return true;
}

// Closes dialog as the operator does: "button", "Escape" or "window" (the
// title bar's close).
void closeAs(QDialog& dialog, const QString& closing)
{
    // Any text other than the two named ones takes the close() path.
    if (closing == QLatin1String("button"))
        dialog.findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
    else if (closing == QLatin1String("Escape"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
}

} // namespace

// Each private slot is one case; init and cleanup run around every case, while the rig lives for
// the whole run.
class TestAuxDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void onlyFourRowsLieInTheFixedArea();
    void offlineTheRowsStayBlank();
    void blockFillsTheRowsAndSendsNothing();
    void eachOpeningBlanksUntilItsBlock();
    void blockWaitOfAnOpening_data();
    void blockWaitOfAnOpening();
    void sliderEditsAreSent_data();
    void sliderEditsAreSent();
    void burstIsSentSixTimesInAscendingOrder();
    void sliderActionTakesTheFocus_data();
    void sliderActionTakesTheFocus();
    void f12ReopensOneListeningDialog();
    void f12OnTheLine();
    void f12UnansweredOnTheLine();
    void f12ClosedBeforeItsReadFails_data();
    void f12ClosedBeforeItsReadFails();

private:
    // A dialog opened online whose block has arrived with the given bytes.
    void openWithBlock(std::initializer_list<std::pair<int, int>> bytes);

    // Created once in initTestCase and shared by all cases, so init must put the device back to a
    // known state.
    std::unique_ptr<PageTestRig> m_rig;
    // Reset in cleanup so each case's dialog is destroyed before the next case's init.
    std::unique_ptr<AuxDialog> m_dialog;
};

void TestAuxDialog::initTestCase()
{
    m_rig = std::make_unique<PageTestRig>();
}

void TestAuxDialog::cleanupTestCase()
{
    m_rig.reset();
}

void TestAuxDialog::init()
{
    m_rig->device().setOnline(0);
    m_rig->device().setChinese(false);
    for (int i = 0; i < AuxDialog::kParamCount; ++i)
        m_rig->device().storeAuxParam(uchar(i), uchar(30 + i));
    // Runs after the stores so each case's journal starts empty.
    m_rig->device().clearJournal();
}

void TestAuxDialog::cleanup()
{
    m_dialog.reset();
}

// A failed QVERIFY here returns from this helper only; the calling case still runs on after the
// failure is recorded.
void TestAuxDialog::openWithBlock(std::initializer_list<std::pair<int, int>> bytes)
{
    // Online before construction, so the opening issues its block request.
    m_rig->device().setOnline(1);
    m_dialog = std::make_unique<AuxDialog>();
    QVERIFY(showActive(*m_dialog));
    // Bytes are stored after the dialog opens but before the broadcast, so the block carries them.
    for (const auto& [index, value] : bytes)
        m_rig->device().storeAuxParam(uchar(index), uchar(value));
    m_rig->broadcast(RC_AUX_BLOCK, 0, 0);
    // Drops the opening's request, so the cases compare only the sends that follow.
    m_rig->device().clearJournal();
}

void TestAuxDialog::onlyFourRowsLieInTheFixedArea()
{
    m_dialog = std::make_unique<AuxDialog>();
    QVERIFY(showActive(*m_dialog));
    QCOMPARE(m_dialog->minimumSize(), QSize(424, 354));
    QCOMPARE(m_dialog->maximumSize(), QSize(424, 354));
    QCOMPARE(m_dialog->windowTitle(), QString());
    const QRect area = m_dialog->rect();
    for (int i = 0; i < AuxDialog::kParamCount; ++i) {
        // Rows 3, 4, 5 and 6 are the four inside the fixed area; rows 0 to 2 and 7 lie outside it.
        const bool seen = i >= 3 && i <= 6;
        QVERIFY2(area.contains(sliderOf(*m_dialog, i)->geometry()) == seen, kSliders[i]);
        QVERIFY2(area.contains(labelOf(*m_dialog, i)->geometry()) == seen, kLabels[i]);
    }
    QVERIFY(m_dialog->findChild<QPushButton*>(QStringLiteral("pushButton"))->isHidden());
    auto* close = m_dialog->findChild<QPushButton*>(QStringLiteral("pushButton_2"));
    QCOMPARE(close->text(), QStringLiteral("Close"));
    close->click();
    QVERIFY(!m_dialog->isVisible());
}

// No block is asked for, none arrives: the dialog shows no value and takes
// no edit; refreshes other than the block change nothing.
void TestAuxDialog::offlineTheRowsStayBlank()
{
    m_dialog = std::make_unique<AuxDialog>();
    QVERIFY(showActive(*m_dialog));
    QVERIFY(rowsBlank(*m_dialog));
    m_rig->broadcast(RC_PROGRAM_LOADED, 0, 0);
    m_rig->broadcast(RC_SETUP_BLOCK, 0, 0);
    m_rig->tick(3);
    QVERIFY(rowsBlank(*m_dialog));
    QCOMPARE(m_rig->device().sends(), QStringList());
    // With no block received, the dialog reports 92 for index 3, not the device's stored 33.
    QCOMPARE(m_dialog->auxValue(3), quint8(92));
}

void TestAuxDialog::blockFillsTheRowsAndSendsNothing()
{
    m_rig->device().setOnline(1);
    m_dialog = std::make_unique<AuxDialog>();
    QVERIFY(showActive(*m_dialog));
    // The opening itself sends the request, and the rows stay blank until the block arrives.
    QCOMPARE(m_rig->device().sends(), QStringList{kRequest});
    QVERIFY(rowsBlank(*m_dialog));

    m_rig->broadcast(RC_AUX_BLOCK, 0, 0);
    QVERIFY(rowsEnabled(*m_dialog));
    QCOMPARE(labelOf(*m_dialog, 3)->text(), QStringLiteral("33"));

    m_rig->device().storeAuxParam(0, 20);
    m_rig->device().storeAuxParam(3, 17);
    m_rig->device().storeAuxParam(6, 200);
    // Focus on a slider that a block moves: still no edit.
    QVERIFY(giveFocus(sliderOf(*m_dialog, 3)));
    m_rig->broadcast(RC_AUX_BLOCK, 0, 0);
    QVERIFY(rowsEnabled(*m_dialog));
    // Byte 20 puts slider 0 at 10, while the label shows the stored byte.
    QCOMPARE(sliderOf(*m_dialog, 0)->value(), 10);
    QCOMPARE(labelOf(*m_dialog, 0)->text(), QStringLiteral("20"));
    QCOMPARE(m_dialog->auxValue(0), quint8(20));
    QCOMPARE(sliderOf(*m_dialog, 3)->value(), 17);
    QCOMPARE(labelOf(*m_dialog, 3)->text(), QStringLiteral("17"));
    // Byte 200 lies beyond the slider's end: the slider stops at 127 while the label still shows
    // 200.
    QCOMPARE(sliderOf(*m_dialog, 6)->value(), 127);
    QCOMPARE(labelOf(*m_dialog, 6)->text(), QStringLiteral("200"));
    QCOMPARE(labelOf(*m_dialog, 4)->text(), QStringLiteral("34"));
    m_rig->tick(7);
    // Seven heartbeats later the journal still holds only the request, so moving sliders from a
    // block is never an edit.
    QCOMPARE(m_rig->device().sends(), QStringList{kRequest});
}

void TestAuxDialog::eachOpeningBlanksUntilItsBlock()
{
    openWithBlock({{5, 99}});
    QVERIFY(rowsEnabled(*m_dialog));
    m_dialog->close();

    // Reopening after a close blanks the rows and asks anew; the journal shows only this request
    // because openWithBlock cleared the first.
    m_dialog->requestBlockWhenOnline();
    QVERIFY(showActive(*m_dialog));
    QCOMPARE(m_rig->device().sends(), QStringList{kRequest});
    QVERIFY(rowsBlank(*m_dialog));

    m_rig->device().storeAuxParam(5, 98);
    m_rig->broadcast(RC_AUX_BLOCK, 0, 0);
    QVERIFY(rowsEnabled(*m_dialog));
    QCOMPARE(labelOf(*m_dialog, 5)->text(), QStringLiteral("98"));

    // Offline a reopening asks for nothing and stays blank.
    m_rig->device().setOnline(0);
    m_dialog->requestBlockWhenOnline();
    // Still the earlier single entry: offline, no request is added.
    QCOMPARE(m_rig->device().sends(), QStringList{kRequest});
    QVERIFY(rowsBlank(*m_dialog));
}

void TestAuxDialog::blockWaitOfAnOpening_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("chinese");
    // Heartbeats before the block arrives; -1: it never does.
    QTest::addColumn<int>("answerAfter");
    // Heartbeats before the operator closes the dialog; -1: it stays open.
    QTest::addColumn<int>("closeAfter");
    QTest::addColumn<QStringList>("warnings");

    // The final heartbeat before the read is declared failed.
    const int last = AuxDialog::kBlockWaitTicks - 1;
    QTest::newRow("unanswered") << true << false << -1 << -1 << QStringList{"Read: " + kReadFailed};
    QTest::newRow("unanswered, Chinese")
        << true << true << -1 << -1 << QStringList{QStringLiteral("读参数: 读参数失败：机器没有应答。")};
    QTest::newRow("answered on the last heartbeat") << true << false << last << -1 << QStringList();
    QTest::newRow("offline, nothing asked") << false << false << -1 << -1 << QStringList();
    QTest::newRow("closed on the last heartbeat") << true << false << -1 << last << QStringList();
}

// Once the read has failed, a late block changes nothing: the rows stay as
// the message left them; otherwise a block shows as ever, also in a dialog
// closed before its read failed.
void TestAuxDialog::blockWaitOfAnOpening()
{
    QFETCH(bool, online);
    QFETCH(bool, chinese);
    QFETCH(int, answerAfter);
    QFETCH(int, closeAfter);
    QFETCH(QStringList, warnings);
    RecordingPrompts prompts;
    m_rig->device().setChinese(chinese);
    m_rig->device().setOnline(online ? 1 : 0);
    m_dialog = std::make_unique<AuxDialog>();
    QVERIFY(showActive(*m_dialog));

    if (answerAfter >= 0) {
        m_rig->tick(answerAfter);
        m_rig->broadcast(RC_AUX_BLOCK, 0, 0);
    }
    if (closeAfter >= 0) {
        m_rig->tick(closeAfter);
        m_dialog->close();
    }
    // Completes kBlockWaitTicks since the opening. For "answered on the last heartbeat", max is
    // last, so one tick remains; with both at -1, max is 0 and the full wait runs. No row sets
    // both columns, since their ticks would add up.
    m_rig->tick(AuxDialog::kBlockWaitTicks - std::max({answerAfter, closeAfter, 0}));
    QCOMPARE(prompts.warningTexts(), warnings);
    const bool answered = answerAfter >= 0;
    // Rows fill only when a block came; the row closed on the last heartbeat, never answered, has
    // neither rows nor a warning.
    QCOMPARE(rowsEnabled(*m_dialog), answered);

    m_rig->broadcast(RC_AUX_BLOCK, 0, 0);
    m_rig->tick(2 * AuxDialog::kBlockWaitTicks);
    QCOMPARE(prompts.warnings().size(), warnings.size());
    // Rows stay blank exactly when a warning was shown; in the closed row the late block still
    // fills them.
    QCOMPARE(rowsBlank(*m_dialog), !warnings.isEmpty());
}

void TestAuxDialog::sliderEditsAreSent_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");

    QTest::newRow("echo low damping to 100") << 3 << 100;
    QTest::newRow("echo high damping to 0") << 4 << 0;
    QTest::newRow("reverb tone gain to 70") << 6 << 70;
}

void TestAuxDialog::sliderEditsAreSent()
{
    QFETCH(int, index);
    QFETCH(int, value);

    openWithBlock({});
    // Label and auxValue follow the slide at once, and the single send appears within seven
    // heartbeats.
    QVERIFY(operate(sliderOf(*m_dialog, index), "slide", QString::number(value)));
    QCOMPARE(labelOf(*m_dialog, index)->text(), QString::number(value));
    QCOMPARE(m_dialog->auxValue(index), quint8(value));
    m_rig->tick(7);
    QCOMPARE(m_rig->device().sends(), QStringList{aux(index, value)});
}

void TestAuxDialog::burstIsSentSixTimesInAscendingOrder()
{
    openWithBlock({});
    QSlider* reverb = sliderOf(*m_dialog, 5);
    QSlider* echo = sliderOf(*m_dialog, 3);
    QVERIFY(giveFocus(reverb));
    reverb->setValue(50);
    QVERIFY(giveFocus(echo));
    for (int value = 1; value <= 20; ++value)
        echo->setValue(value);
    m_rig->tick();
    // After one heartbeat only echo's final value 20 has gone out, none of 1 to 19, and index 3
    // precedes index 5 although reverb was edited first.
    QCOMPARE(m_rig->device().sends(), (QStringList{aux(3, 20), aux(5, 50)}));
    m_rig->tick(7);
    QCOMPARE(m_rig->device().sends().count(aux(3, 20)), 6);
    // Six sends of echo's value plus one of reverb's make seven.
    QCOMPARE(m_rig->device().sends().size(), 7);
}

void TestAuxDialog::sliderActionTakesTheFocus_data()
{
    QTest::addColumn<bool>("wheel");

    QTest::newRow("wheel") << true;
    QTest::newRow("click on the groove") << false;
}

// The operator's action on a slider without focus is an edit all the same.
void TestAuxDialog::sliderActionTakesTheFocus()
{
    QFETCH(bool, wheel);

    openWithBlock({{4, 60}});
    QSlider* slider = sliderOf(*m_dialog, 4);
    // Focus sits on row 6, so the action below hits a slider without focus.
    QVERIFY(giveFocus(sliderOf(*m_dialog, 6)));
    if (wheel) {
        const QPoint at = slider->rect().center();
        // One wheel notch, an angle delta of 120 upward, at the slider's centre.
        QWheelEvent event(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &event);
    } else {
        // A click near the right end of the groove, 4 pixels from the edge, which moves the value
        // up from 60.
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier,
                          QPoint(slider->width() - 4, slider->height() / 2));
    }
    QVERIFY(slider->hasFocus());
    QVERIFY(slider->value() > 60);
    m_rig->tick();
    // One send, carrying whatever value the action produced.
    QCOMPARE(m_rig->device().sends(), QStringList{aux(4, slider->value())});
}

// The host keeps one dialog: each press is one opening, one block request,
// and no further listener.
void TestAuxDialog::f12ReopensOneListeningDialog()
{
    RecordingPrompts prompts;
    m_rig->device().setOnline(1);
    CWidgetDevice host;
    QTest::keyClick(&host, Qt::Key_F12);
    // Counted after the first press, when the host's dialog and its listener exist.
    const int listeners = m_rig->device().listenerCount();
    for (int press = 2; press <= 5; ++press)
        QTest::keyClick(&host, Qt::Key_F12);
    QCOMPARE(m_rig->device().listenerCount(), listeners);
    // Five openings and five requests: each press opens the dialog and asks once.
    QCOMPARE(prompts.dialogs(), QStringList(5, QStringLiteral("AuxDialog")));
    QCOMPARE(m_rig->device().sends(), QStringList(5, kRequest));
}

void TestAuxDialog::f12OnTheLine()
{
    OnlinePageRig line;
    QVERIFY(line.start());
    RecordingPrompts prompts;
    CWidgetDevice host;
    // The output pages first commit the reset image's low-pass values, which
    // lie beyond their option lists.
    line.tick();
    // Clears those commits, so frames() holds only what F12 and the slide send.
    QVERIFY(line.forgetFramesSentSoFar());
    // The exact frame the block read puts on the line, compared byte for byte.
    const QByteArray readBlock = frameFromHex("11 22 33 03 01 DB 00 5C 44 55 66");

    QTest::keyClick(&host, Qt::Key_F12);
    auto* dialog = host.findChild<AuxDialog*>();
    QVERIFY(dialog);
    QVERIFY(line.waitForFrames(1));
    QCOMPARE(line.frames(), QList<QByteArray>{readBlock});
    // The fake's block holds 10 + i at index i.
    QTRY_VERIFY(rowsEnabled(*dialog));
    QCOMPARE(labelOf(*dialog, 3)->text(), QStringLiteral("13"));

    QTest::keyClick(&host, Qt::Key_F12);
    // The second press blanks the rows at once, before its read is answered.
    QVERIFY(rowsBlank(*dialog));
    QVERIFY(line.waitForFrames(2));
    QTRY_VERIFY(rowsEnabled(*dialog));
    QCOMPARE(line.frames(), (QList<QByteArray>{readBlock, readBlock}));

    QVERIFY(showActive(*dialog));
    QVERIFY(operate(sliderOf(*dialog, 3), "slide", "100"));
    line.tick(7);
    QVERIFY(line.waitForFrames(3));
    // Waits so that any extra frame sent late would show in the comparison.
    QTest::qWait(200);
    QCOMPARE(line.frames().mid(2), QList<QByteArray>{frameFromHex("11 22 33 03 01 D9 02 03 64 43 44 55 66")});
}

// F12 with a processor that does not answer the read, then F12 again once
// it answers.
void TestAuxDialog::f12UnansweredOnTheLine()
{
    OnlinePageRig line;
    QVERIFY(line.start());
    RecordingPrompts prompts;
    CWidgetDevice host;
    const QByteArray readBlock = frameFromHex("11 22 33 03 01 DB 00 5C 44 55 66");
    FakeProcessor::Faults silent;
    silent.silent = true;
    // The fake processor stays silent on the block read until clearFaultsFor.
    line.fake().setFaultsFor(kReadAuxBlock, silent);

    QTest::keyClick(&host, Qt::Key_F12);
    auto* dialog = host.findChild<AuxDialog*>();
    QVERIFY(dialog);
    QVERIFY(line.waitForFrames(1));
    // A full wait of heartbeats without an answer raises the single warning and leaves the rows
    // blank.
    line.tick(AuxDialog::kBlockWaitTicks);
    QCOMPARE(prompts.warningTexts(), QStringList{"Read: " + kReadFailed});
    QVERIFY(rowsBlank(*dialog));

    line.fake().clearFaultsFor(kReadAuxBlock);
    QTest::keyClick(&host, Qt::Key_F12);
    QVERIFY(rowsBlank(*dialog));
    QTRY_VERIFY(rowsEnabled(*dialog));
    QCOMPARE(labelOf(*dialog, 3)->text(), QStringLiteral("13"));
    // One read frame per F12 press.
    QCOMPARE(line.frames().count(readBlock), 2);
    line.tick(AuxDialog::kBlockWaitTicks);
    // Heartbeats after the answered read raise no second warning.
    QCOMPARE(prompts.warnings().size(), 1);
}

void TestAuxDialog::f12ClosedBeforeItsReadFails_data()
{
    QTest::addColumn<QString>("closing");
    // Heartbeats of the modal run before the operator closes the dialog.
    QTest::addColumn<int>("openTicks");
    QTest::addColumn<QStringList>("warnings");

    const int last = AuxDialog::kBlockWaitTicks - 1;
    // Closed on the last heartbeat by each of the three means: no warning in any of them.
    QTest::newRow("Close button") << "button" << last << QStringList();
    QTest::newRow("Escape") << "Escape" << last << QStringList();
    QTest::newRow("title bar") << "window" << last << QStringList();
    QTest::newRow("open when the read fails")
        << "button" << AuxDialog::kBlockWaitTicks << QStringList{"Read: " + kReadFailed};
}

// F12 with a processor that does not answer the read: the warning comes only
// over the open dialog, never after the operator closed it, however late the
// heartbeats go on.
void TestAuxDialog::f12ClosedBeforeItsReadFails()
{
    QFETCH(QString, closing);
    QFETCH(int, openTicks);
    QFETCH(QStringList, warnings);
    OnlinePageRig line;
    QVERIFY(line.start());
    RecordingPrompts prompts;
    CWidgetDevice host;
    FakeProcessor::Faults silent;
    silent.silent = true;
    line.fake().setFaultsFor(kReadAuxBlock, silent);

    QList<bool> openAtWarning;
    // Records at each warning whether the host's dialog was visible.
    prompts.onWarning = [&](const RecordingPrompts::Warning&) {
        openAtWarning.append(host.findChild<AuxDialog*>()->isVisible());
    };
    // Takes over the modal run: waits for the dialog to be active, runs openTicks heartbeats,
    // closes it as the row says, and returns its result; -1 if it never became active.
    prompts.onExec = [&](QDialog* dialog) {
        if (!QTest::qWaitForWindowActive(dialog))
            return -1;
        line.tick(openTicks);
        closeAs(*dialog, closing);
        return dialog->result();
    };
    QTest::keyClick(&host, Qt::Key_F12);
    auto* dialog = host.findChild<AuxDialog*>();
    QVERIFY(dialog);
    // The modal run has ended by the time keyClick returns, so the dialog is already closed.
    QVERIFY(!dialog->isVisible());

    // Twice the wait after the close, long after the read would have failed.
    line.tick(2 * AuxDialog::kBlockWaitTicks);
    QCOMPARE(prompts.warningTexts(), warnings);
    QCOMPARE(openAtWarning, QList<bool>(warnings.size(), true));
}

QTEST_MAIN(TestAuxDialog)
#include "tst_auxdialog.moc"
