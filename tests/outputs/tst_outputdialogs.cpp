/*
 * Tests the lock, channel copy and program manager dialogs and the input gain widget against a
 * PageTestRig. Each test builds the rig, then the dialog, drives its widgets directly, and
 * compares the rig device's journal of sends (text such as setLockType(1,"AB  ")) with what is
 * expected. RecordingPrompts answers nested dialogs and file choosers as a test sets them.
 * rig.broadcast() makes a dialog reread the device, and rig.tick() advances the paced writes of
 * the gain widget. Data-driven tests take their rows from the matching _data methods.
 */
#include "controls/spinboxes.h"
#include "outputs/dialogchcopy.h"
#include "outputs/dialoglock.h"
#include "outputs/dialogprog.h"
#include "outputs/widgetingain.h"
#include "support/pagetestrig.h"
#include "support/recordingprompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

// Each test makes its own PageTestRig before the dialog and checks only the rig's journal and the
// widget states, so no state carries over between tests.
class TestOutputDialogs : public QObject
{
    Q_OBJECT

private slots:
    // typeClicked 1 to 4 picks the lock type radio button, and 0 keeps the default, type 1.
    // Entries are padded with blanks to four characters ("AB" becomes "AB  ", empty becomes four
    // blanks). Entries that differ send nothing. In the last row é and ü compare alike and each
    // becomes a blank, so "A   " goes out with type 2.
    void lockSendsTheChosenTypeWhenBothEntriesAgree_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("typeClicked"); // 0: none clicked
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("two characters") << "AB"
                                        << "AB" << 0 << QStringList{R"(setLockType(1,"AB  "))"};
        QTest::newRow("both empty") << ""
                                    << "" << 0 << QStringList{R"(setLockType(1,"    "))"};
        QTest::newRow("fourth differs") << "ABCD"
                                        << "ABCE" << 0 << QStringList{};
        QTest::newRow("everything") << "1234"
                                    << "1234" << 4 << QStringList{R"(setLockType(4,"1234"))"};
        QTest::newRow("outside ASCII alike") << "Aé"
                                             << "Aü" << 2 << QStringList{R"(setLockType(2,"A   "))"};
    }

    void lockSendsTheChosenTypeWhenBothEntriesAgree()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, typeClicked);
        QFETCH(QStringList, sent);
        PageTestRig rig;
        CDialogLock dialog;
        // The opening state of an unlocked device: type 1 checked, the type group usable and the
        // confirmation entry shown.
        QVERIFY(dialog.rBtnChangesOnly->isChecked());
        QVERIFY(dialog.gbxLockType->isEnabled());
        QVERIFY(!dialog.edtPasswd2->isHidden());
        if (typeClicked > 0) {
            QRadioButton* buttons[] = {dialog.rBtnChangesOnly, dialog.rBtnChangesAndView,
                                       dialog.rBtnChangesAndMutes, dialog.rBtnEverthing};
            // The order matches the lock type numbers, so typeClicked 4 clicks rBtnEverthing.
            buttons[typeClicked - 1]->click();
        }
        dialog.show();
        dialog.edtPasswd1->setText(first);
        dialog.edtPasswd2->setText(second);
        dialog.btnOk->click();
        QCOMPARE(rig.device().sends(), sent);
        // The dialog closes only when something was sent, so a mismatch leaves it open for another
        // try.
        QCOMPARE(dialog.isVisible(), sent.isEmpty());
    }

    void lockedDialogUnlocksWithTheFirstEntry()
    {
        PageTestRig rig;
        CDialogLock dialog;
        rig.device().CLocalDevice::setLockType(3, "    ");
        // The broadcast makes the dialog read the stored lock type 3: the type group is locked,
        // type 3's button is checked and only the first entry stays visible.
        rig.broadcast(0xe0, 0, 0);
        QVERIFY(!dialog.gbxLockType->isEnabled());
        QVERIFY(dialog.rBtnChangesAndMutes->isChecked());
        QVERIFY(dialog.lblPasswd2->isHidden());
        QVERIFY(dialog.edtPasswd2->isHidden());
        QVERIFY(!dialog.edtPasswd1->isHidden());

        dialog.edtPasswd1->setText(QStringLiteral("AB"));
        dialog.edtPasswd2->setText(QStringLiteral("zz"));
        rig.device().clearJournal();
        // When locked, only the first entry counts ("zz" in the second is ignored), and the dialog
        // sends type 0 with that entry padded to four characters.
        dialog.btnOk->click();
        QCOMPARE(rig.device().sends(), QStringList{R"(setLockType(0,"AB  "))"});
    }

    void lockEntriesStartEmptyAtEachOpening()
    {
        PageTestRig rig;
        CDialogLock dialog;
        dialog.edtPasswd1->setText(QStringLiteral("AB"));
        dialog.edtPasswd2->setText(QStringLiteral("AB"));
        // startAfresh empties both entries, so a reopened dialog never shows an earlier password.
        dialog.startAfresh();
        QVERIFY(dialog.edtPasswd1->text().isEmpty());
        QVERIFY(dialog.edtPasswd2->text().isEmpty());
    }

    void channelCopyKeepsSourceAndTargetApart()
    {
        PageTestRig rig;
        CDialogChCopy dialog;
        dialog.show();
        // Every source and target button shows at first, and OK with nothing chosen sends nothing.
        for (int i = 0; i < CDialogChCopy::kOutputs; ++i)
            QVERIFY(dialog.rBtnSrcOut[i]->isVisible() && dialog.rBtnTagOut[i]->isVisible());
        dialog.btnOk->click();
        QVERIFY(rig.device().sends().isEmpty());

        // Choosing a source hides the matching target, and choosing another source shows the first
        // target again.
        dialog.rBtnSrcOut[1]->click(); // Output 2
        QVERIFY(!dialog.rBtnTagOut[1]->isVisible());
        dialog.rBtnSrcOut[4]->click(); // then Output 5
        QVERIFY(dialog.rBtnTagOut[1]->isVisible());
        QVERIFY(!dialog.rBtnTagOut[4]->isVisible());
        dialog.rBtnSrcOut[1]->click();
        dialog.rBtnTagOut[3]->click(); // Output 4
        QVERIFY(!dialog.rBtnSrcOut[3]->isVisible());
        dialog.btnOk->click();
        // Indices are zero-based: source Output 2 is 1 and target Output 4 is 3. A complete choice
        // closes the dialog.
        QCOMPARE(rig.device().sends(), QStringList{"copyChannel(1,3)"});
        QVERIFY(!dialog.isVisible());

        // startAfresh resets both choices to -1 and unchecks every button. A target alone is not
        // enough, so the journal keeps only the earlier send and the dialog stays open.
        dialog.startAfresh();
        dialog.show();
        QCOMPARE(dialog.m_source, -1);
        QCOMPARE(dialog.m_target, -1);
        for (int i = 0; i < CDialogChCopy::kOutputs; ++i) {
            QVERIFY(dialog.rBtnSrcOut[i]->isVisible() && !dialog.rBtnSrcOut[i]->isChecked());
            QVERIFY(dialog.rBtnTagOut[i]->isVisible() && !dialog.rBtnTagOut[i]->isChecked());
        }
        dialog.rBtnTagOut[0]->click();
        dialog.btnOk->click();
        QCOMPARE(rig.device().sends(), QStringList{"copyChannel(1,3)"});
        QVERIFY(dialog.isVisible());
    }

    void programManagerShowsUnusedProgramsAndDisablesTheirButtons()
    {
        PageTestRig rig;
        CDialogProg dialog;
        // Program 1 is selected at the start, and each empty row shows its number, a blank used
        // column and a name of 16 blanks.
        QCOMPARE(dialog.m_program, 1);
        for (int row = 0; row < CDialogProg::kPrograms; ++row) {
            QCOMPARE(dialog.progTable->item(row, 0)->text(), QString::number(row + 1));
            QCOMPARE(dialog.progTable->item(row, 1)->text(), QString());
            QCOMPARE(dialog.progTable->item(row, 2)->text(), QString(16, QLatin1Char(' ')));
        }
        for (QPushButton* button : {dialog.btnLoad, dialog.btnDelete, dialog.btnRename, dialog.btnWrite})
            QVERIFY(!button->isEnabled());
        QVERIFY(dialog.btnSave->isEnabled());
        QVERIFY(dialog.ckLink->isEnabled());
        QVERIFY(!dialog.gbxOutSource->isEnabled());
        // Preset button 3 turns the link box off and the output source group on.
        dialog.rBtnPreset[3]->click();
        QVERIFY(!dialog.ckLink->isEnabled());
        QVERIFY(dialog.gbxOutSource->isEnabled());
    }

    // Names are padded with blanks to 16 characters. A character outside ASCII becomes blank, so
    // "A中" sends "A" and 15 blanks. A cancelled prompt sends nothing.
    void programManagerStoresUnderATypedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("four letters") << "ABCD" << true << QStringList{R"(savePreset(1,"ABCD            "))"};
        QTest::newRow("empty") << "" << true << QStringList{R"(savePreset(1,"                "))"};
        QTest::newRow("Chinese, a blank a byte")
            << "A中" << true << QStringList{R"(savePreset(1,"A               "))"};
        QTest::newRow("cancelled") << "ABCD" << false << QStringList{};
    }

    void programManagerStoresUnderATypedName()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QStringList, sent);
        PageTestRig rig;
        RecordingPrompts prompts;
        // Only a CDialogInput is answered by typing the name; any other nested dialog is rejected.
        prompts.onExec = [&](QDialog* dialog) {
            auto* input = qobject_cast<CDialogInput*>(dialog);
            if (!input)
                return int(QDialog::Rejected);
            input->edtProgName->setText(typed);
            return int(accepted ? QDialog::Accepted : QDialog::Rejected);
        };
        CDialogProg dialog;
        dialog.btnSave->click();
        // Save opens exactly one nested dialog, the name prompt.
        QCOMPARE(prompts.dialogs(), QStringList{"CDialogInput"});
        QCOMPARE(rig.device().sends(), sent);
    }

    void programManagerWritesTheSelectedProgramToAFile()
    {
        PageTestRig rig;
        RecordingPrompts prompts;
        CDialogProg dialog;
        rig.device().CLocalDevice::savePreset(5, "FIVE            ");
        // The broadcast makes the table reread the device: row 4 (program 5) shows YES and the
        // stored name.
        rig.broadcast(0xe0, 0, 0);
        QCOMPARE(dialog.progTable->item(4, 1)->text(), QStringLiteral("YES"));
        QCOMPARE(dialog.progTable->item(4, 2)->text(), QStringLiteral("FIVE            "));
        // A click in any cell selects program row + 1, which enables Write.
        emit dialog.progTable->cellClicked(4, 2);
        QCOMPARE(dialog.m_program, 5);
        QVERIFY(dialog.btnWrite->isEnabled());

        dialog.btnWrite->click(); // cancelled: no call
        // With a file answered, Write opens the file and then writes program 5, in that order.
        prompts.answerFile(QStringLiteral("/tmp/out.dpo"));
        dialog.btnWrite->click();
        QCOMPARE(rig.device().sends(),
                 (QStringList{"openPresetFile(/tmp/out.dpo,1)", "writePresetToFile(5)"}));
        QCOMPARE(prompts.fileQuestions().last().caption, QStringLiteral("Save Program File"));
        QCOMPARE(prompts.fileQuestions().last().filter, QStringLiteral("Program File (*.dpo)"));

        // startAfresh returns the selection to program 1 and the table to row 0.
        dialog.startAfresh();
        QCOMPARE(dialog.m_program, 1);
        QCOMPARE(dialog.progTable->currentRow(), 0);
    }

    void inputGainWritesItsStartValueOnceAndStaysHidden()
    {
        PageTestRig rig;
        QWidget host;
        // The host owns the widget, which stays hidden even when the host is shown.
        auto* gain = new CWidgetInGain(&host);
        host.show();
        QVERIFY(gain->isHidden());
        // m_pending counts down on ticks. The first tick sends the start value 80 for input 0, and
        // later ticks send nothing more.
        QCOMPARE(gain->m_pending, 2);
        rig.tick();
        QCOMPARE(rig.device().sends(), QStringList{"setInputGain(0,80)"});
        QCOMPARE(gain->m_gain, 0);
        rig.tick(3);
        QCOMPARE(rig.device().sends(), QStringList{"setInputGain(0,80)"});
        QCOMPARE(gain->m_pending, 0);
        // Slider and box are not kept in step.
        gain->slider()->setValue(10);
        // After the slider moves, the box still holds 80 while its text reads 0.0 dB.
        QCOMPARE(gain->spinBox()->value(), 80);
        QCOMPARE(gain->spinBox()->text(), QStringLiteral("0.0 dB"));
    }
};

// QTEST_MAIN creates a full application, which the dialogs and widgets need.
QTEST_MAIN(TestOutputDialogs)
#include "tst_outputdialogs.moc"
