// The microphone parameter page: the three combo boxes with their sends and
// repeats, program loads, the lock cover, and the multi-point compressor
// block (Reset, ON / OFF, dragged knees, the two block lengths), on the
// journal and on the line; the unseen tabs and groups as the form builds
// them, inert.

#include "controls/compressorcurves.h"
#include "device/devicerecords.h"
#include "device/programimage.h"
#include "pages/formmikeparams.h"
#include "support/formrows.h"
#include "support/pagetestrig.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Command number that every expected compressor block is wrapped in through commandText; fullBlock
// and modeBlock both build on it.
constexpr int kMicCommand = 0x40;

// Journal text expected for one combo-box send: setMicParam with a parameter id and the picked
// index, as the tests pair them (4 for noise gate, 6 for optimize, 7 for enhance).
QString mic(int id, int value)
{
    return sendText("setMicParam", id, value);
}

// Wraps a space-separated hex payload in the journal text of one kMicCommand command.
QString block(const char* data)
{
    return commandText(kMicCommand, data);
}

// The curve after Reset, as the block carries it.
constexpr char kResetKnees[] = "1E 1E 3C 3C 5A 5A 78 78 96 96 C0 C0";

// Expected long block, as Reset or a dragged knee sends it: a fixed leading byte, the mode as two
// hex digits, the twelve knee bytes and a trailing 00. For example fullBlock(1) puts 01 in the
// mode position.
QString fullBlock(int mode, const char* knees = kResetKnees)
{
    return block(QStringLiteral("70 %1 %2 00")
                     .arg(mode, 2, 16, QLatin1Char('0'))
                     .arg(QLatin1String(knees))
                     .toLatin1()
                     .constData());
}

// Expected short block, as an ON or OFF click sends it: the same bytes as fullBlock with the same
// mode and knees, without the trailing 00.
QString modeBlock(int mode, const char* knees = kResetKnees)
{
    return block(QStringLiteral("70 %1 %2")
                     .arg(mode, 2, 16, QLatin1Char('0'))
                     .arg(QLatin1String(knees))
                     .toLatin1()
                     .constData());
}

// The parts of the form outside the shown column, in creation order; the
// form places the children of the limiter group only through its layout.
const QList<FormRow> kUnseenRows = {
    {"groupBox_2", "QGroupBox", "FormMikeParams", {250, 320, 131, 81}, "GroupBox"},
    {"pushButton_2", "QPushButton", "groupBox_2", {20, 20, 40, 20}, "READ"},
    {"pushButton_3", "QPushButton", "groupBox_2", {10, 10, 101, 20}, "READ 33 point"},
    {"plainTextEdit",
     "QPlainTextEdit",
     "groupBox_2",
     {10, 30, 101, 61},
     "fgs\ndsgdfssg\nsdgf\ndsgdfsg\n123\n456"},

    {"groupBox_mike_input", "QGroupBox", "tab_3", {10, 40, 131, 231}, ""},
    {"combobox_noisegate",
     "QComboBox",
     "groupBox_mike_input",
     {100, 120, 74, 22},
     "Off|-66dB|-60dB|-54dB|-48dB|-42dB|-36dB|-30dB|-24dB @0"},
    {"label_3", "QLabel", "groupBox_mike_input", {27, 123, 71, 20}, "Noise Gate"},
    {"groupBox_4", "QGroupBox", "groupBox_mike_input", {30, 30, 231, 80}, "GroupBox"},
    {"label_2", "QLabel", "groupBox_4", {10, 40, 54, 12}, "Low Cut"},
    {"combobox_lowcut",
     "QComboBox",
     "groupBox_4",
     {70, 40, 74, 22},
     "Off|20Hz|40Hz|60Hz|80Hz|100Hz|120Hz|140Hz|160Hz|180Hz|200Hz @0"},

    {"groupBox_mike_fbc", "QGroupBox", "tab_5", {4, 20, 331, 251}, "Mode2 第三级"},
    {"tablewidget_FBC", "QTableWidget", "groupBox_mike_fbc", {10, 30, 161, 171}, ""},
    {"label_37", "QLabel", "groupBox_mike_fbc", {35, 13, 31, 16}, "频率"},
    {"label_38", "QLabel", "groupBox_mike_fbc", {100, 12, 31, 16}, "Q"},
    {"label_36", "QLabel", "groupBox_mike_fbc", {200, 14, 121, 16}, "设置滤波器的数量"},
    {"comboBox_filter_size",
     "QComboBox",
     "groupBox_mike_fbc",
     {200, 31, 51, 22},
     "1|2|3|4|5|6|7|8|9|10|11|12 @5"},
    {"label_33", "QLabel", "groupBox_mike_fbc", {200, 55, 121, 16}, "设置静态滤波器的数量"},
    {"comboBox_filter_static",
     "QComboBox",
     "groupBox_mike_fbc",
     {200, 71, 51, 22},
     "0|1|2|3|4|5|6|7|8|9|10|11|12 @0"},
    {"label_34", "QLabel", "groupBox_mike_fbc", {200, 94, 71, 16}, "设置Q"},
    {"comboBox_FBC_Q", "QComboBox", "groupBox_mike_fbc", {200, 110, 81, 22}, "窄(1/40)|宽(1/10) @1"},
    {"label_35", "QLabel", "groupBox_mike_fbc", {200, 134, 71, 16}, "设置灵敏度"},
    {"comboBox_FBC_SENS", "QComboBox", "groupBox_mike_fbc", {200, 150, 91, 22}, "0(快)|1|2|3|4|5(慢) @1"},
    {"btnReadFBC", "QPushButton", "groupBox_mike_fbc", {210, 190, 44, 28}, "读"},
    {"btnFBCReset", "QPushButton", "groupBox_mike_fbc", {210, 220, 44, 28}, "复位"},
    {"spinbox_Filter_freq_set", "QSpinBox", "groupBox_mike_fbc", {5, 220, 58, 22}, "20..20000 = 20000"},
    {"combobox_Filter_q_set", "QComboBox", "groupBox_mike_fbc", {69, 220, 51, 22}, "1/40|1/10 @0"},
    {"btnFBCSetfilter", "QPushButton", "groupBox_mike_fbc", {124, 219, 44, 28}, "Change"},

    {"groupBox_3", "QGroupBox", "tab_5", {0, 270, 51, 21}, "Limit"},
    {"radio_limit_off", "QRadioButton", "groupBox_3", {}, "OFF"},
    {"radio_limit_on", "QRadioButton", "groupBox_3", {}, "ON"},
    {"label_5", "QLabel", "groupBox_3", {}, "Threshold"},
    {"slider_limit_threshold", "QSlider", "groupBox_3", {}, "0..40 = 0"},
    {"spinbox_limit_threshold", "QSpinBox", "groupBox_3", {}, "-40..0 = -40dB"},
    {"label_7", "QLabel", "groupBox_3", {}, "Attack Time"},
    {"slider_limit_attack", "QSlider", "groupBox_3", {}, "0..127 = 0"},
    {"spinbox_limit_attack", "CCOMP_ATTACKSpinBox", "groupBox_3", {}, "0..127 = 1ms"},
    {"label_6", "QLabel", "groupBox_3", {}, "Release Time"},
    {"slider_limit_release", "QSlider", "groupBox_3", {}, "0..127 = 0"},
    {"spinbox_limit_release", "CCOMP_RELEASESpinBox", "groupBox_3", {}, "1..127 = 1s"},
    {"label_14", "QLabel", "groupBox_3", {}, "Hold Time"},
    {"slider_limit_hold", "QSlider", "groupBox_3", {}, "0..10 = 0"},
    {"spinbox_limit_hold", "QSpinBox", "groupBox_3", {}, "0..10 = 0ms"},
    {"verticalLayoutWidget", "QWidget", "groupBox_3", {30, 20, 64, 217}, ""},
    {"spinbox_threshold1", "QSpinBox", "verticalLayoutWidget", {}, "-40..0 = -40dB"},
    {"spinbox_ratio1", "QSpinBox", "verticalLayoutWidget", {}, "1..128 = 100:128"},
    {"slider_threshold2", "QSlider", "verticalLayoutWidget", {}, "0..40 = 0"},
    {"radio_comp_on", "QRadioButton", "verticalLayoutWidget", {}, "ON"},
    {"widget_2", "QWidget", "verticalLayoutWidget", {}, ""},
    {"spinbox_attack", "CCOMP_ATTACKSpinBox", "verticalLayoutWidget", {}, "0..127 = 1ms"},
    {"spinbox_ratio2", "QSpinBox", "verticalLayoutWidget", {}, "1..128 = 1:128"},
    {"spinbox_threshold2", "QSpinBox", "verticalLayoutWidget", {}, "-40..0 = -40dB"},
    // Shows dBu, up to +20.
    {"spinbox_dis", "CMultSpinBox", "verticalLayoutWidget", {}, "0..40 = 0dBu"},
    {"spinbox_release", "CCOMP_RELEASESpinBox", "groupBox_3", {}, "1..127 = 1s"},
    {"radio_comp_off", "QRadioButton", "groupBox_3", {}, "OFF [x]"},
    {"slider_threshold1", "QSlider", "groupBox_3", {}, "0..40 = 0"},
    {"slider_ratio1", "QSlider", "groupBox_3", {}, "0..127 = 0"},
    {"slider_ratio2", "QSlider", "groupBox_3", {}, "0..127 = 0"},
    {"slider_attack", "QSlider", "groupBox_3", {}, "0..127 = 0"},
    {"slider_release", "QSlider", "groupBox_3", {}, "0..127 = 0"},
    {"label_8", "QLabel", "groupBox_3", {}, "Threshold1"},
    {"label_9", "QLabel", "groupBox_3", {}, "Threshold2"},
    {"label_10", "QLabel", "groupBox_3", {}, "Ratio1"},
    {"label_11", "QLabel", "groupBox_3", {}, "Ratio2"},
    {"label_12", "QLabel", "groupBox_3", {}, "Attack Time"},
    {"label_13", "QLabel", "groupBox_3", {}, "Release Time(ms)"},
};

} // namespace

// One fixture serves every test function: init opens a freshly built page on m_rig before each one
// and cleanup closes it afterwards, so journal entries, picks and knee positions never carry from
// one test into the next.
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

    void unseenPartsFollowTheForm();
    void unseenPartsAreInert();

private:
    // Every widget is looked up by object name through the page harness. Callers dereference the
    // result at once, so each name a test uses must exist with the cast type.
    QWidget* widget(const char* name) const { return m_page.widget(name); }
    QAbstractButton* button(const char* name) const { return qobject_cast<QAbstractButton*>(widget(name)); }
    // The compressor curve is found by its object name MultComp. Several tests write its knees,
    // movedIndex and sendRequest fields directly, to reproduce drag moves without the mouse.
    MikeMultComp* curve() const { return m_page->findChild<MikeMultComp*>(QStringLiteral("MultComp")); }
    // The knee boxes of row k (0 .. 5): input and output.
    std::pair<QSpinBox*, QSpinBox*> kneeBoxes(int k) const;

    // Drives the page: ticks, the device journal of sends, lock flags and program loads.
    PageTestRig m_rig;
    PageUnderTest<FormMikeParams> m_page;
};

// Fails the test at once if the page cannot be opened on the rig; every check below expects a
// freshly built page.
void TestFormMikeParams::init()
{
    QVERIFY(m_page.open(m_rig));
}

// Closes the page so that the next init starts again from the form's values.
void TestFormMikeParams::cleanup()
{
    m_page.close();
}

// Row 0 uses the bare names PX and PY, and later rows add _2 onward. For k = 2 the boxes are PX_3
// and PY_3.
std::pair<QSpinBox*, QSpinBox*> TestFormMikeParams::kneeBoxes(int k) const
{
    const QString suffix = k == 0 ? QString() : QStringLiteral("_%1").arg(k + 1);
    return {m_page->findChild<QSpinBox*>(QStringLiteral("PX") + suffix),
            m_page->findChild<QSpinBox*>(QStringLiteral("PY") + suffix)};
}

void TestFormMikeParams::startsWithTheFormValues()
{
    auto* enhance = qobject_cast<QComboBox*>(widget("comboBox_enhance"));
    // 101 items in 1 % steps, from -50%(Off) to +50%, so index n shows n - 50 percent and index 50
    // shows 0%.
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
    // The enhance box lies inside the page rectangle, while groupBox lies wholly outside it.
    QVERIFY(m_page->rect().contains(widget("comboBox_enhance")->geometry()));

    // The knee boxes show the form's values until the curve is mirrored.
    for (int k = 0; k < FormMikeParams::kKneeCount; ++k) {
        // Before any mirroring, every input box reads 192, and so does every output box except row
        // 0, which reads 0.
        QCOMPARE(kneeBoxes(k).first->value(), 192);
        QCOMPARE(kneeBoxes(k).second->value(), k == 0 ? 0 : 192);
    }
    QVERIFY(button("radioButton")->isChecked());
    // Seven ticks with no edits leave the journal empty, so building the page sends nothing.
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList());
}

void TestFormMikeParams::pickedItemsAreSent_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("sent");

    // The send carries the picked index itself; enhance index 60 (+10%) goes out as 60.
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

    // The pick only marks the parameter. The send goes out on a later tick, so three ticks follow.
    QVERIFY(operate(widget(box.toLatin1().constData()), "pick", QString::number(index)));
    m_rig.tick(3);
    QCOMPARE(m_rig.device().sends(), QStringList{sent});
}

// Each row gives the number of index changes made before any tick and the number of sends seen
// over eight ticks.
void TestFormMikeParams::burstsAreSentOnAtMostSixTicks_data()
{
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("sends");

    // 3 changes give 3 sends, but 7 and 10 both give 6, so the number of sends stops at six
    // however many changes pile up.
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
    // The indices are set counting down, so the last one set is 60. With changes = 3 the box
    // passes 62, 61 and 60, and every expected send carries 60, the newest value.
    for (int i = changes - 1; i >= 0; --i)
        enhance->setCurrentIndex(60 + i);
    m_rig.tick(8);
    // QStringList(n, s) holds n copies of s.
    QCOMPARE(m_rig.device().sends(), QStringList(sends, mic(7, 60)));
}

void TestFormMikeParams::sendsFollowTheFixedOrder()
{
    QVERIFY(operate(widget("comboBox_enhance"), "pick", "40"));
    QVERIFY(operate(widget("comboBox_option"), "pick", "1"));
    QVERIFY(operate(widget("comboBox_noisegate"), "pick", "1"));
    button("btn_reset")->click();
    button("radioButton_2")->click();
    // A single tick sends all five pending items in a fixed order, not in the order of the edits:
    // noise gate, optimize, enhance, then Reset's long block, then OFF's short block. The long
    // block carries mode 0 although Reset was clicked before OFF, so a block is built with the
    // mode current at send time.
    m_rig.tick();
    QCOMPARE(m_rig.device().sends(),
             (QStringList{mic(4, 1), mic(6, 1), mic(7, 40), fullBlock(0), modeBlock(0)}));
}

// Each row gives the raw program bytes for the three parameters, the texts expected in the boxes
// (empty where no item matches) and the value the page keeps for enhance.
void TestFormMikeParams::programLoad_data()
{
    QTest::addColumn<int>("noiseGate");
    QTest::addColumn<int>("optimize");
    QTest::addColumn<int>("enhance");
    QTest::addColumn<QStringList>("texts"); // noise gate, optimize, enhance
    QTest::addColumn<int>("enhanceByte");

    QTest::newRow("On, Professional, 0%") << 1 << 2 << 50 << QStringList{"On", "Professional", "0%"} << 50;
    // Enhance 130 and 127 show the Off item and are kept as 0, while 126 and 110 show no item and
    // are kept as read.
    QTest::newRow("enhance 130 is Off") << 0 << 1 << 130 << QStringList{"Off", "Classical", "-50%(Off)"} << 0;
    QTest::newRow("enhance 127 is Off") << 0 << 0 << 127 << QStringList{"Off", "Off", "-50%(Off)"} << 0;
    QTest::newRow("enhance 126 shows no item") << 0 << 0 << 126 << QStringList{"Off", "Off", ""} << 126;
    QTest::newRow("enhance 110 shows no item") << 0 << 0 << 110 << QStringList{"Off", "Off", ""} << 110;
    // Noise gate 2 and optimize 3 lie past their items, so the boxes show no text, but the page
    // still keeps the raw values.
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
    // Focus on the enhance box shows that a load also sets a box the user may be editing.
    QVERIFY(giveFocus(widget("comboBox_enhance")));
    m_rig.loadProgram(image);

    QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_noisegate"))->currentText(), texts.at(0));
    QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_option"))->currentText(), texts.at(1));
    QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_enhance"))->currentText(), texts.at(2));
    // The kept values equal the raw bytes, except enhance, which is compared with enhanceByte.
    QCOMPARE(int(m_page->params().noiseGate.value), noiseGate);
    QCOMPARE(int(m_page->params().optimize.value), optimize);
    QCOMPARE(int(m_page->params().enhance.value), enhanceByte);
    // Seven ticks after the load send nothing, so loaded values are never sent back.
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList());
}

void TestFormMikeParams::lockCoverBlocksTheColumn()
{
    // An edit still pending when the lock arrives is still sent.
    QVERIFY(operate(widget("comboBox_option"), "pick", "2"));
    // The mic-params flag shows the cover and disables all three combo boxes.
    m_rig.setLockFlags(LockFlag::kMicParams);
    QVERIFY(widget("THR_mike")->isVisible());
    for (const char* name : {"comboBox_noisegate", "comboBox_option", "comboBox_enhance"})
        QVERIFY2(!widget(name)->isEnabled(), name);
    m_rig.tick(7);
    // The pick made before the lock still goes out, as one send of optimize 2.
    QCOMPARE(m_rig.device().sends(), QStringList{mic(6, 2)});
    m_rig.device().clearJournal();

    // The compressor lies outside the cover.
    button("btn_reset")->click();
    // Reset sends its long block with mode 1 while the cover is up, because the mode was never
    // changed.
    m_rig.tick();
    QCOMPARE(m_rig.device().sends(), QStringList{fullBlock(1)});

    // A flag set without the cover's effect hides THR_mike again and re-enables the box, and the
    // pick made before the lock is still there as 2.
    m_rig.setLockFlags(0xC629);
    QVERIFY(!widget("THR_mike")->isVisible());
    QVERIFY(widget("comboBox_option")->isEnabled());
    QCOMPARE(numericValue(widget("comboBox_option")), 2.0);
}

void TestFormMikeParams::resetShowsAndSendsTheDefaultCurve()
{
    MikeMultComp* comp = curve();
    // Knee 2 is moved first, so the checks show that Reset overwrites a changed curve.
    comp->knees[2] = QPoint(100, 80);
    button("btn_reset")->click();

    // The Reset curve: inputs step by 30 up to 150 and then jump to 192, and each output is 192
    // minus its input, for example 30 and 162, or 192 and 0.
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
    // After the block is sent, sendRequest is back at 0, so no further send is left on the curve.
    QCOMPARE(comp->sendRequest, quint8(0));

    // Then "OFF": the block without its tail byte.
    button("radioButton_2")->click();
    m_rig.tick(4);
    // The earlier long block stays in the journal, and OFF adds a short block carrying mode 0 and
    // the Reset knees.
    QCOMPARE(m_rig.device().sends(), (QStringList{fullBlock(1), modeBlock(0)}));
}

void TestFormMikeParams::modeClicksSendTheShortBlock_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sends");

    // Each row gives the radio button, how many clicks, the mode the short block carries and the
    // number of sends expected over eight ticks.
    QTest::newRow("OFF once") << "radioButton_2" << 1 << 0 << 1;
    // Clicking ON while it is already checked still sends a block.
    QTest::newRow("ON, checked already") << "radioButton" << 1 << 1 << 1;
    // Seven clicks give six sends, the same limit as the combo-box bursts.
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

    // The focus sits on another box, so the clicks are counted without focus on the buttons.
    QVERIFY(giveFocus(widget("comboBox_option")));
    for (int i = 0; i < clicks; ++i)
        button(buttonName.toLatin1().constData())->click();
    m_rig.tick(8);
    QCOMPARE(m_rig.device().sends(), QStringList(sends, modeBlock(mode)));
    // Row 0 still reads 192, so a mode click does not mirror the curve into the knee boxes.
    QCOMPARE(kneeBoxes(0).first->value(), 192);
}

void TestFormMikeParams::draggedKneeIsMirroredAndSentOncePerTick()
{
    MikeMultComp* comp = curve();
    // As drag moves leave the curve: several between two ticks.
    comp->knees[2] = QPoint(95, 90);
    // movedIndex marks the knee being dragged and sendRequest asks for a send. The knee moves once
    // more before the tick, so only its last position, (100, 80), may appear.
    comp->movedIndex = 2;
    comp->sendRequest = 10;
    comp->knees[2] = QPoint(100, 80);
    // One tick copies every knee into the boxes and sends one long block with mode 1.
    m_rig.tick();

    QCOMPARE(kneeBoxes(2).first->value(), 100);
    QCOMPARE(kneeBoxes(2).second->value(), 80);
    // The other rows take the widget's knees as well.
    QCOMPARE(kneeBoxes(0).first->value(), 30);
    QCOMPARE(kneeBoxes(0).second->value(), 162);
    // After mirroring, movedIndex is back at -1.
    QCOMPARE(comp->movedIndex, qint8(-1));
    QCOMPARE(m_rig.device().sends(), QStringList{fullBlock(1, "1E 1E 3C 3C 64 70 78 78 96 96 C0 C0")});

    m_rig.tick(3);
    // Three more ticks add nothing, so one drag request yields exactly one send.
    QCOMPARE(m_rig.device().sends().size(), 1);
}

// The page shown whole, so that the mouse reaches the curve.
void TestFormMikeParams::mouseDragReachesTheLine()
{
    m_page->resize(900, 400);
    MikeMultComp* comp = curve();
    // Polls until the curve is shown and partly visible on screen, since mouse events need a
    // visible target.
    QTRY_VERIFY(comp->isVisible() && !comp->visibleRegion().isEmpty());

    // (90, 102) is the starting input and output of knee 2, the same numbers the Reset arrays give
    // for row 2. The moves pass through the points the direct-field test writes, so both tests
    // expect the same block.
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
    // Two OFF clicks before the first tick. The first tick sends only one short block, and the
    // second stays pending.
    button("radioButton_2")->click();
    button("radioButton_2")->click();
    m_rig.tick();
    MikeMultComp* comp = curve();
    // Knee 0 is dragged to (40, 150) before the remaining block goes out.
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
    // OFF and Reset are sent and the journal is cleared, so only what the load causes is checked
    // afterwards.
    m_rig.tick(7);
    m_rig.device().clearJournal();

    ProgramImage image;
    image.bytes[ProgramImage::micOptimize] = 1;
    m_rig.loadProgram(image);
    m_rig.tick(7);
    // The load sends nothing, and the curve, the OFF button and compMode are all left as they were
    // before it.
    QCOMPARE(m_rig.device().sends(), QStringList());
    QCOMPARE(kneeBoxes(5).first->value(), 192);
    QCOMPARE(kneeBoxes(0).first->value(), 30);
    QVERIFY(button("radioButton_2")->isChecked());
    QCOMPARE(m_page->params().compMode.value, quint8(0));
}

void TestFormMikeParams::editsOnTheLine()
{
    // This test builds its own page on an OnlinePageRig and checks whole frames on the line
    // instead of journal entries.
    m_page.close();
    OnlinePageRig line;
    QVERIFY(line.start());
    FormMikeParams page;
    QVERIFY(showActive(page));

    QVERIFY(operate(page.findChild<QComboBox*>(QStringLiteral("comboBox_option")), "pick", "2"));
    line.tick();
    // waitForFrames counts frames in total: 1 after the pick, then 7 after the burst of ten
    // enhance changes (six sends), 8 after Reset and 9 after OFF.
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

    // Frames in send order: the pick, six identical frames for the burst, the long block and then
    // the short block.
    QList<QByteArray> expected = {frameFromHex("11 22 33 03 01 40 02 06 02 4B 44 55 66")};
    for (int i = 0; i < 6; ++i)
        expected.append(frameFromHex("11 22 33 03 01 40 02 07 3C 06 44 55 66"));
    expected.append(
        frameFromHex("11 22 33 03 01 40 0F 70 01 1E 1E 3C 3C 5A 5A 78 78 96 96 C0 C0 00 45 44 55 66"));
    expected.append(
        frameFromHex("11 22 33 03 01 40 0E 70 00 1E 1E 3C 3C 5A 5A 78 78 96 96 C0 C0 43 44 55 66"));
    QCOMPARE(line.frames(), expected);
}

// The page never relabels: the form's texts stay in both languages.
void TestFormMikeParams::unseenPartsFollowTheForm()
{
    for (const bool chinese : {false, true}) {
        // Under both language settings of the device, each followed by a tick, the hidden parts
        // must keep the form's texts.
        m_rig.device().setChinese(chinese);
        m_rig.tick();
        const QStringList mismatches = formMismatches(*m_page, kUnseenRows, chinese);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
    }
    // The column's children must appear in this creation order.
    QCOMPARE(orderMismatches(*m_page,
                             {"label", "groupBox_2", "comboBox_noisegate", "label_40", "comboBox_option",
                              "label_41", "groupBox", "comboBox_enhance", "label_noisegate_2", "THR_mike"}),
             QStringList());

    auto* tabs = qobject_cast<QTabWidget*>(widget("tabWidget"));
    // Three tabs, with the first one current.
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentIndex(), 0);
    const QStringList tabTexts{"Enhance", "Input", "Feedback cancel"};
    const QStringList tabPages{"tab_4", "tab_3", "tab_5"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(tabs->tabText(i), tabTexts.at(i));
        QCOMPARE(tabs->widget(i)->objectName(), tabPages.at(i));
    }

    // All four of these are hidden in the built page.
    for (const char* name : {"groupBox_2", "groupBox_3", "groupBox_4", "btnReadFBC"})
        QVERIFY2(widget(name)->isHidden(), name);

    // Numbered, compact rows; nothing edits in place.
    auto* table = qobject_cast<QTableWidget*>(widget("tablewidget_FBC"));
    QCOMPARE(table->font().pointSize(), 9);
    QVERIFY(table->horizontalHeader()->isHidden());
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("Flag"));
    const int widths[] = {20, 50, 35, 30};
    for (int column = 0; column < 4; ++column)
        QCOMPARE(table->columnWidth(column), widths[column]);
    QCOMPARE(table->rowCount(), 12);
    for (int row = 0; row < 12; ++row) {
        QCOMPARE(table->item(row, 0)->text(), QString::number(row + 1));
        // Column 1 holds no item in any row, so item() returns null there.
        QVERIFY(!table->item(row, 1));
        QCOMPARE(table->rowHeight(row), 16);
    }

    // The limiter's boxes take a typed value when editing finishes.
    for (const QSpinBox* box : widget("groupBox_3")->findChildren<QSpinBox*>()) {
        const bool arrows = box->objectName() == QLatin1String("spinbox_dis");
        QVERIFY2(!box->keyboardTracking(), qPrintable(box->objectName()));
        QCOMPARE(box->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(box->buttonSymbols() == QAbstractSpinBox::NoButtons, !arrows);
    }
}

// Beyond the column: no keyboard reaches them, and what changes them
// changes no parameter of the page and sends nothing.
void TestFormMikeParams::unseenPartsAreInert()
{
    // Every named control under tab_3, tab_5 and groupBox_2 must refuse keyboard focus.
    const QList<QWidget*> unseen = namedWidgets({widget("tab_3"), widget("tab_5"), widget("groupBox_2")});
    for (const QWidget* control : unseen)
        QVERIFY2(control->focusPolicy() == Qt::NoFocus, qPrintable(control->objectName()));

    // Each tab current in turn, so that its controls can hold the focus.
    auto* tabs = qobject_cast<QTabWidget*>(widget("tabWidget"));
    for (const char* tab : {"tab_3", "tab_5"}) {
        // The tab is made current first, so that its controls can be operated.
        tabs->setCurrentWidget(widget(tab));
        operateEach(namedWidgets({widget(tab)}));
    }
    operateEach(namedWidgets({widget("groupBox_2")}));
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList());
    const FormMikeParams::Params& params = m_page->params();
    // None of the four page parameters, compMode included, has anything pending after every hidden
    // control was operated.
    for (const PageParam* param : {&params.noiseGate, &params.optimize, &params.enhance, &params.compMode})
        QCOMPARE(param->pending, quint8(0));
    QCOMPARE(params.noiseGate.value, quint8(0));
    // The hidden combobox_noisegate in tab_3 is a different widget from the column's
    // comboBox_noisegate, and operating it leaves the column's box at index 0 and its value at 0.
    QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_noisegate"))->currentIndex(), 0);
}

// QTEST_MAIN creates the application and runs each private slot in order. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFormMikeParams)
#include "tst_formmikeparams.moc"
