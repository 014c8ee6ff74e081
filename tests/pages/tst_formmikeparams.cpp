// The microphone parameter page: the three combo boxes with their sends and
// repeats, program loads, the lock cover, and the multi-point compressor
// block (Reset, ON / OFF, dragged knees, the two block lengths), on the
// journal and on the line.

#include "controls/compressorcurves.h"
#include "pages/formmikeparams.h"
#include "programs/programimage.h"
#include "support/pagetestrig.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>

namespace {

constexpr int kMicCommand = 0x40;

QString mic(int id, int value)
{
    return sendText("setMicParam", id, value);
}

QString block(const char* data)
{
    return commandText(kMicCommand, data);
}

// The curve after Reset, as the block carries it.
constexpr char kResetKnees[] = "1E 1E 3C 3C 5A 5A 78 78 96 96 C0 C0";

QString fullBlock(int mode, const char* knees = kResetKnees)
{
    return block(QStringLiteral("70 %1 %2 00")
                     .arg(mode, 2, 16, QLatin1Char('0'))
                     .arg(QLatin1String(knees))
                     .toLatin1()
                     .constData());
}

QString modeBlock(int mode, const char* knees = kResetKnees)
{
    return block(QStringLiteral("70 %1 %2")
                     .arg(mode, 2, 16, QLatin1Char('0'))
                     .arg(QLatin1String(knees))
                     .toLatin1()
                     .constData());
}

} // namespace

class TestFormMikeParams : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheFormValues();
    void pickedItemsAreSent_data();
    void pickedItemsAreSent();
    void burstsAreSentOnAtMostSixTicks_data();
    void burstsAreSentOnAtMostSixTicks();
    void sendsFollowTheFixedOrder();
    void programLoad_data();
    void programLoad();
    void lockCoverBlocksTheColumn();

    void resetShowsAndSendsTheDefaultCurve();
    void modeClicksSendTheShortBlock_data();
    void modeClicksSendTheShortBlock();
    void draggedKneeIsMirroredAndSentOncePerTick();
    void mouseDragReachesTheLine();
    void bothBlocksInOneTickCarryTheKneesOfThatTick();
    void programLoadLeavesTheCompressorAlone();

    void editsOnTheLine();

private:
    QWidget* widget(const char* name) const { return m_page.widget(name); }
    QAbstractButton* button(const char* name) const { return qobject_cast<QAbstractButton*>(widget(name)); }
    MikeMultComp* curve() const { return m_page->findChild<MikeMultComp*>(QStringLiteral("MultComp")); }
    // The knee boxes of row k (0 .. 5): input and output.
    std::pair<QSpinBox*, QSpinBox*> kneeBoxes(int k) const;

    PageTestRig m_rig;
    PageUnderTest<FormMikeParams> m_page;
};

void TestFormMikeParams::init()
{
    QVERIFY(m_page.open(m_rig));
}

void TestFormMikeParams::cleanup()
{
    m_page.close();
}

std::pair<QSpinBox*, QSpinBox*> TestFormMikeParams::kneeBoxes(int k) const
{
    const QString suffix = k == 0 ? QString() : QStringLiteral("_%1").arg(k + 1);
    return {m_page->findChild<QSpinBox*>(QStringLiteral("PX") + suffix),
            m_page->findChild<QSpinBox*>(QStringLiteral("PY") + suffix)};
}

void TestFormMikeParams::startsWithTheFormValues()
{
    auto* enhance = qobject_cast<QComboBox*>(widget("comboBox_enhance"));
    QCOMPARE(enhance->count(), 101);
    QCOMPARE(enhance->itemText(0), QStringLiteral("-50%(Off)"));
    QCOMPARE(enhance->itemText(1), QStringLiteral("-49%"));
    QCOMPARE(enhance->itemText(50), QStringLiteral("0%"));
    QCOMPARE(enhance->itemText(100), QStringLiteral("+50%"));
    QCOMPARE(enhance->currentIndex(), 0);
    QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_noisegate"))->currentText(), QStringLiteral("Off"));
    QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_option"))->currentText(), QStringLiteral("Off"));
    QVERIFY(!widget("THR_mike")->isVisible());
    // Only the column lies inside the page.
    QVERIFY(!m_page->rect().intersects(widget("groupBox")->geometry()));
    QVERIFY(m_page->rect().contains(widget("comboBox_enhance")->geometry()));

    // The knee boxes show the form's values until the curve is mirrored.
    for (int k = 0; k < FormMikeParams::kKneeCount; ++k) {
        QCOMPARE(kneeBoxes(k).first->value(), 192);
        QCOMPARE(kneeBoxes(k).second->value(), k == 0 ? 0 : 192);
    }
    QVERIFY(button("radioButton")->isChecked());
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList());
}

void TestFormMikeParams::pickedItemsAreSent_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("sent");

    QTest::newRow("noise gate On") << "comboBox_noisegate" << 1 << mic(4, 1);
    QTest::newRow("optimize Professional") << "comboBox_option" << 2 << mic(6, 2);
    QTest::newRow("optimize Classical") << "comboBox_option" << 1 << mic(6, 1);
    QTest::newRow("enhance +10%") << "comboBox_enhance" << 60 << mic(7, 60);
    QTest::newRow("enhance +50%") << "comboBox_enhance" << 100 << mic(7, 100);
}

void TestFormMikeParams::pickedItemsAreSent()
{
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(QString, sent);

    QVERIFY(operate(widget(box.toLatin1().constData()), "pick", QString::number(index)));
    m_rig.tick(3);
    QCOMPARE(m_rig.device().sends(), QStringList{sent});
}

void TestFormMikeParams::burstsAreSentOnAtMostSixTicks_data()
{
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("sends");

    QTest::newRow("3 changes") << 3 << 3;
    QTest::newRow("7 changes") << 7 << 6;
    QTest::newRow("10 changes") << 10 << 6;
}

// Changes within one tick, ending at +10 %: the newest goes out each time.
void TestFormMikeParams::burstsAreSentOnAtMostSixTicks()
{
    QFETCH(int, changes);
    QFETCH(int, sends);

    auto* enhance = qobject_cast<QComboBox*>(widget("comboBox_enhance"));
    QVERIFY(giveFocus(enhance));
    for (int i = changes - 1; i >= 0; --i)
        enhance->setCurrentIndex(60 + i);
    m_rig.tick(8);
    QCOMPARE(m_rig.device().sends(), QStringList(sends, mic(7, 60)));
}

void TestFormMikeParams::sendsFollowTheFixedOrder()
{
    QVERIFY(operate(widget("comboBox_enhance"), "pick", "40"));
    QVERIFY(operate(widget("comboBox_option"), "pick", "1"));
    QVERIFY(operate(widget("comboBox_noisegate"), "pick", "1"));
    button("btn_reset")->click();
    button("radioButton_2")->click();
    m_rig.tick();
    QCOMPARE(m_rig.device().sends(),
             (QStringList{mic(4, 1), mic(6, 1), mic(7, 40), fullBlock(0), modeBlock(0)}));
}

void TestFormMikeParams::programLoad_data()
{
    QTest::addColumn<int>("noiseGate");
    QTest::addColumn<int>("optimize");
    QTest::addColumn<int>("enhance");
    QTest::addColumn<QStringList>("texts"); // noise gate, optimize, enhance
    QTest::addColumn<int>("enhanceByte");

    QTest::newRow("On, Professional, 0%") << 1 << 2 << 50 << QStringList{"On", "Professional", "0%"} << 50;
    QTest::newRow("enhance 130 is Off") << 0 << 1 << 130 << QStringList{"Off", "Classical", "-50%(Off)"} << 0;
    QTest::newRow("enhance 127 is Off") << 0 << 0 << 127 << QStringList{"Off", "Off", "-50%(Off)"} << 0;
    QTest::newRow("enhance 126 shows no item") << 0 << 0 << 126 << QStringList{"Off", "Off", ""} << 126;
    QTest::newRow("enhance 110 shows no item") << 0 << 0 << 110 << QStringList{"Off", "Off", ""} << 110;
    QTest::newRow("noise gate and optimize past their items")
        << 2 << 3 << 100 << QStringList{"", "", "+50%"} << 100;
}

// Shown, kept, never sent back.
void TestFormMikeParams::programLoad()
{
    QFETCH(int, noiseGate);
    QFETCH(int, optimize);
    QFETCH(int, enhance);
    QFETCH(QStringList, texts);
    QFETCH(int, enhanceByte);

    ProgramImage image;
    image.bytes[ProgramImage::micNoiseGate] = quint8(noiseGate);
    image.bytes[ProgramImage::micOptimize] = quint8(optimize);
    image.bytes[ProgramImage::micEnhance] = quint8(enhance);
    QVERIFY(giveFocus(widget("comboBox_enhance")));
    m_rig.loadProgram(image);

    QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_noisegate"))->currentText(), texts.at(0));
    QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_option"))->currentText(), texts.at(1));
    QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_enhance"))->currentText(), texts.at(2));
    QCOMPARE(int(m_page->params().noiseGate.value), noiseGate);
    QCOMPARE(int(m_page->params().optimize.value), optimize);
    QCOMPARE(int(m_page->params().enhance.value), enhanceByte);
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList());
}

void TestFormMikeParams::lockCoverBlocksTheColumn()
{
    // An edit still pending when the lock arrives is still sent.
    QVERIFY(operate(widget("comboBox_option"), "pick", "2"));
    m_rig.setLockFlags(FormMikeParams::kParamLockBit);
    QVERIFY(widget("THR_mike")->isVisible());
    for (const char* name : {"comboBox_noisegate", "comboBox_option", "comboBox_enhance"})
        QVERIFY2(!widget(name)->isEnabled(), name);
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList{mic(6, 2)});
    m_rig.device().clearJournal();

    // The compressor lies outside the cover.
    button("btn_reset")->click();
    m_rig.tick();
    QCOMPARE(m_rig.device().sends(), QStringList{fullBlock(1)});

    m_rig.setLockFlags(0xC629);
    QVERIFY(!widget("THR_mike")->isVisible());
    QVERIFY(widget("comboBox_option")->isEnabled());
    QCOMPARE(numericValue(widget("comboBox_option")), 2.0);
}

void TestFormMikeParams::resetShowsAndSendsTheDefaultCurve()
{
    MikeMultComp* comp = curve();
    comp->knees[2] = QPoint(100, 80);
    button("btn_reset")->click();

    const int inputs[] = {30, 60, 90, 120, 150, 192};
    const int outputs[] = {162, 132, 102, 72, 42, 0};
    const char* levels[] = {"-75.0", "-60.0", "-45.0", "-30.0", "-15.0", "6.0"};
    for (int k = 0; k < FormMikeParams::kKneeCount; ++k) {
        const auto [input, output] = kneeBoxes(k);
        QCOMPARE(input->value(), inputs[k]);
        QCOMPARE(output->value(), outputs[k]);
        // Both boxes of a row show the same level on the 1:1 line.
        QCOMPARE(input->text(), QLatin1String(levels[k]));
        QCOMPARE(output->text(), QLatin1String(levels[k]));
    }
    m_rig.tick(4);
    QCOMPARE(m_rig.device().sends(), QStringList{fullBlock(1)});
    QCOMPARE(comp->sendRequest, quint8(0));

    // Then "OFF": the block without its tail byte.
    button("radioButton_2")->click();
    m_rig.tick(4);
    QCOMPARE(m_rig.device().sends(), (QStringList{fullBlock(1), modeBlock(0)}));
}

void TestFormMikeParams::modeClicksSendTheShortBlock_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sends");

    QTest::newRow("OFF once") << "radioButton_2" << 1 << 0 << 1;
    QTest::newRow("ON, checked already") << "radioButton" << 1 << 1 << 1;
    QTest::newRow("ON seven times") << "radioButton" << 7 << 1 << 6;
    QTest::newRow("OFF three times") << "radioButton_2" << 3 << 0 << 3;
}

// Every click counts, with or without focus; the curve is the widget's own
// until a drag or Reset mirrors it.
void TestFormMikeParams::modeClicksSendTheShortBlock()
{
    QFETCH(QString, buttonName);
    QFETCH(int, clicks);
    QFETCH(int, mode);
    QFETCH(int, sends);

    QVERIFY(giveFocus(widget("comboBox_option")));
    for (int i = 0; i < clicks; ++i)
        button(buttonName.toLatin1().constData())->click();
    m_rig.tick(8);
    QCOMPARE(m_rig.device().sends(), QStringList(sends, modeBlock(mode)));
    QCOMPARE(kneeBoxes(0).first->value(), 192);
}

void TestFormMikeParams::draggedKneeIsMirroredAndSentOncePerTick()
{
    MikeMultComp* comp = curve();
    // As drag moves leave the curve: several between two ticks.
    comp->knees[2] = QPoint(95, 90);
    comp->movedIndex = 2;
    comp->sendRequest = 10;
    comp->knees[2] = QPoint(100, 80);
    m_rig.tick();

    QCOMPARE(kneeBoxes(2).first->value(), 100);
    QCOMPARE(kneeBoxes(2).second->value(), 80);
    // The other rows take the widget's knees as well.
    QCOMPARE(kneeBoxes(0).first->value(), 30);
    QCOMPARE(kneeBoxes(0).second->value(), 162);
    QCOMPARE(comp->movedIndex, qint8(-1));
    QCOMPARE(m_rig.device().sends(), QStringList{fullBlock(1, "1E 1E 3C 3C 64 70 78 78 96 96 C0 C0")});

    m_rig.tick(3);
    QCOMPARE(m_rig.device().sends().size(), 1);
}

// The page shown whole, so that the mouse reaches the curve.
void TestFormMikeParams::mouseDragReachesTheLine()
{
    m_page->resize(900, 400);
    MikeMultComp* comp = curve();
    QTRY_VERIFY(comp->isVisible() && !comp->visibleRegion().isEmpty());

    QTest::mousePress(comp, Qt::LeftButton, Qt::NoModifier, QPoint(90, 102));
    QTest::mouseMove(comp, QPoint(95, 90));
    QTest::mouseMove(comp, QPoint(100, 80));
    QTest::mouseRelease(comp, Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
    m_rig.tick(3);

    QCOMPARE(kneeBoxes(2).first->value(), 100);
    QCOMPARE(kneeBoxes(2).second->value(), 80);
    QCOMPARE(m_rig.device().sends(), QStringList{fullBlock(1, "1E 1E 3C 3C 64 70 78 78 96 96 C0 C0")});
}

void TestFormMikeParams::bothBlocksInOneTickCarryTheKneesOfThatTick()
{
    button("radioButton_2")->click();
    button("radioButton_2")->click();
    m_rig.tick();
    MikeMultComp* comp = curve();
    comp->knees[0] = QPoint(40, 150);
    comp->movedIndex = 0;
    comp->sendRequest = 10;
    m_rig.tick(3);

    const char* dragged = "28 2A 3C 3C 5A 5A 78 78 96 96 C0 C0";
    QCOMPARE(m_rig.device().sends(),
             (QStringList{modeBlock(0), fullBlock(0, dragged), modeBlock(0, dragged)}));
}

void TestFormMikeParams::programLoadLeavesTheCompressorAlone()
{
    button("radioButton_2")->click();
    button("btn_reset")->click();
    m_rig.tick(7);
    m_rig.device().clearJournal();

    ProgramImage image;
    image.bytes[ProgramImage::micOptimize] = 1;
    m_rig.loadProgram(image);
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList());
    QCOMPARE(kneeBoxes(5).first->value(), 192);
    QCOMPARE(kneeBoxes(0).first->value(), 30);
    QVERIFY(button("radioButton_2")->isChecked());
    QCOMPARE(m_page->params().compMode.value, quint8(0));
}

void TestFormMikeParams::editsOnTheLine()
{
    m_page.close();
    OnlinePageRig line;
    QVERIFY(line.start());
    FormMikeParams page;
    QVERIFY(showActive(page));

    QVERIFY(operate(page.findChild<QComboBox*>(QStringLiteral("comboBox_option")), "pick", "2"));
    line.tick();
    QVERIFY(line.waitForFrames(1));

    auto* enhance = page.findChild<QComboBox*>(QStringLiteral("comboBox_enhance"));
    QVERIFY(giveFocus(enhance));
    for (int i = 9; i >= 0; --i)
        enhance->setCurrentIndex(60 + i);
    line.tick(8);
    QVERIFY(line.waitForFrames(7));

    page.findChild<QAbstractButton*>(QStringLiteral("btn_reset"))->click();
    line.tick();
    QVERIFY(line.waitForFrames(8));
    page.findChild<QAbstractButton*>(QStringLiteral("radioButton_2"))->click();
    line.tick();
    QVERIFY(line.waitForFrames(9));

    QList<QByteArray> expected = {frameFromHex("11 22 33 03 01 40 02 06 02 4B 44 55 66")};
    for (int i = 0; i < 6; ++i)
        expected.append(frameFromHex("11 22 33 03 01 40 02 07 3C 06 44 55 66"));
    expected.append(
        frameFromHex("11 22 33 03 01 40 0F 70 01 1E 1E 3C 3C 5A 5A 78 78 96 96 C0 C0 00 45 44 55 66"));
    expected.append(
        frameFromHex("11 22 33 03 01 40 0E 70 00 1E 1E 3C 3C 5A 5A 78 78 96 96 C0 C0 43 44 55 66"));
    QCOMPARE(line.frames(), expected);
}

QTEST_MAIN(TestFormMikeParams)
#include "tst_formmikeparams.moc"
