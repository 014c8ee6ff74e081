// The music parameter page: the send order and ids, the pitch buttons (every
// click and repeat counts, a key no button stands for), the balance steps,
// the compressor's typed threshold and curve drags, program loads, the two
// lock covers, the texts, and the frames on the line; the unseen limiter and
// input groups as the form builds them, inert.

#include "controls/compressorcurves.h"
#include "device/programimage.h"
#include "pages/formmainparams.h"
#include "support/formrows.h"
#include "support/pagetestrig.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Checks the music parameter page through a PageTestRig that is built once for the whole run, with
// the page opened afresh in English before each test and closed after it. Each test works the
// page's controls by name and advances the rig with tick(). It then compares the device journal of
// sends with lists built by music() and compressor(), so an edit shows in the journal only after
// ticks. Program images and lock flags set on the rig drive the page from the device side. One
// test instead runs its own page on an OnlinePageRig and compares raw frames, and kUnseenRows is
// matched against the hidden limiter and input groups in both languages.
QString music(int id, int value)
{
    // Each music parameter goes out through setMusicParam as an id and a value, so for example the
    // tenth pitch button is expected as music(0x04, 9).
    return sendText("setMusicParam", id, value);
}

QString compressor(const char* operation, int value)
{
    // Every compressor operation carries 1 where music() puts the parameter id, so only the
    // operation name and the value differ between compressor sends.
    return sendText(operation, 1, value);
}

// The limiter and input groups in creation order, with the texts of both
// languages where the page relabels them; the form places most of their
// children nowhere in particular.
const QList<FormRow> kUnseenRows = {
    {"groupBox", "QGroupBox", "FormMainParams", {600, 420, 111, 41}, ""},
    {"label_15", "QLabel", "groupBox", {}, "Threshold2"},
    {"label_16", "QLabel", "groupBox", {}, "Ratio2"},
    {"label_ltr", "QLabel", "groupBox", {}, "Threshold", "阀值"},
    {"label_lat", "QLabel", "groupBox", {}, "Attack time", "上冲时间"},
    {"slider_comp_threshold2", "QSlider", "groupBox", {}, "0..40 = 0"},
    {"slider_comp_ratio2", "QSlider", "groupBox", {}, "0..127 = 0"},
    {"slider_limit_threshold", "QSlider", "groupBox", {}, "0..33 = 0"},
    {"slider_limit_attack", "QSlider", "groupBox", {}, "0..127 = 0"},
    // Shows dBu, up to +20.
    {"spinbox_comp_threshold2", "CMultSpinBox", "groupBox", {}, "0..40 = 0dBu"},
    {"spinbox_comp_ratio2", "QSpinBox", "groupBox", {}, "1..128 = 100:128"},
    {"spinbox_comp_ratio1hgfhgh", "QSpinBox", "groupBox", {}, "1..128 = 100:128"},
    {"spinbox_limit_threshold", "QSpinBox", "groupBox", {}, "-20..13 = 0dBu"},
    {"spinbox_limit_attack", "CCOMP_ATTACKSpinBox", "groupBox", {}, "0..127 = 1ms"},
    {"spinbox_comp_threshold1dfd", "CMultSpinBox", "groupBox", {}, "-20..13 = 0dBu"},
    {"radio_limit_on", "QRadioButton", "groupBox", {}, "ON", "开"},
    {"radio_limit_off", "QRadioButton", "groupBox", {}, "OFF [x]", "关 [x]"},
    {"verticalLayoutWidget", "QWidget", "groupBox", {}, ""},
    {"widget_3", "QWidget", "verticalLayoutWidget", {}, ""},
    {"label_lho", "QLabel", "widget_3", {}, "Hold time", "保持时间"},
    {"label_lre", "QLabel", "widget_3", {}, "Release time", "释放时间"},
    {"spinbox_limit_release", "CCOMP_RELEASESpinBox", "widget_3", {}, "1..127 = 1s"},
    {"slider_limit_hold", "QSlider", "widget_3", {}, "0..10 = 0"},
    {"slider_limit_release", "QSlider", "widget_3", {}, "0..127 = 0"},
    {"spinbox_limit_hold", "QSpinBox", "widget_3", {}, "0..10 = 0ms"},

    {"groupBox_music_input", "QGroupBox", "FormMainParams", {500, 470, 301, 181}, ""},
    {"groupBox_3", "QGroupBox", "groupBox_music_input", {}, ""},
    {"radio_right_phase180", "QRadioButton", "groupBox_3", {}, "180"},
    {"radio_right_phase0", "QRadioButton", "groupBox_3", {}, "0 [x]"},
    {"label_phaser", "QLabel", "groupBox_3", {}, "Music Right phase", "音乐右相位"},
    {"groupBox_4", "QGroupBox", "groupBox_3", {-20, 10, 41, 21}, "GroupBox"},
    {"label_lowcut", "QLabel", "groupBox_4", {}, "Lowcut", "低切"},
    {"combobox_lowcut",
     "QComboBox",
     "groupBox_4",
     {},
     "Off|20Hz|40Hz|60Hz|80Hz|100Hz|120Hz|140Hz|160Hz|180Hz|200Hz @0"},
    {"groupBox_2", "QGroupBox", "groupBox_music_input", {}, ""},
    {"radio_left_phase180", "QRadioButton", "groupBox_2", {}, "180"},
    {"radio_left_phase0", "QRadioButton", "groupBox_2", {}, "0 [x]"},
    {"label_phasel", "QLabel", "groupBox_2", {}, "Music Left Phase", "音乐左相位"},
    {"spinbox_comp_release", "CCOMP_RELEASESpinBox", "groupBox_2", {}, "0..127 = 0s"},
    {"slider_comp_attack", "QSlider", "groupBox_2", {}, "0..127 = 0"},
    {"slider_comp_release", "QSlider", "groupBox_2", {}, "0..127 = 0"},
    {"spinbox_comp_attack", "CCOMP_ATTACKSpinBox", "groupBox_2", {}, "0..127 = 1ms"},
    // Milliseconds in half steps, up to 30.
    {"spinbox_delay", "CMultSpinBox", "groupBox_music_input", {}, "0..60 = 0"},
    {"label_delay", "QLabel", "groupBox_music_input", {}, "Delay", "延时"},
    {"groupBox_6", "QGroupBox", "groupBox_music_input", {}, "GroupBox"},
    {"btn_reverb_mute", "QPushButton", "groupBox_6", {}, "Mute", "静音"},
    {"btn_echo_mute", "QPushButton", "groupBox_6", {}, "Mute", "静音"},
    {"label_m_r_g", "QLabel", "groupBox_6", {}, "Reverb Vol", "混响音量"},
    {"label_m_e_g", "QLabel", "groupBox_6", {}, "Echo Vol", "回声音量"},
    {"groupBox_9", "QGroupBox", "groupBox_6", {}, ""},
    {"slider_reverb", "QSlider", "groupBox_9", {}, "0..60 = 0"},
    {"spinbox_reverb", "COKGainSpinBox", "groupBox_9", {}, "0..60 = 60dB"},
    {"groupBox_7", "QGroupBox", "groupBox_6", {}, ""},
    {"slider_echo", "QSlider", "groupBox_7", {}, "0..60 = 0"},
    {"spinbox_echo", "COKGainSpinBox", "groupBox_7", {}, "0..60 = 60dB"},
    {"label_m_d_g", "QLabel", "groupBox_7", {}, "Direct Vol", "直达声音量"},
    {"btn_direct_mute", "QPushButton", "groupBox_7", {}, "Mute", "静音"},
    {"groupBox_5", "QGroupBox", "groupBox_7", {}, ""},
    {"slider_direct", "QSlider", "groupBox_5", {}, "0..60 = 0"},
    {"spinbox_direct", "COKGainSpinBox", "groupBox_5", {}, "0..60 = 60dB"},
    {"label_m_e_p", "QGroupBox", "groupBox_5", {}, "Phase", "相位"},
    {"radio_echo_phase180", "QRadioButton", "label_m_e_p", {}, "180"},
    {"radio_echo_phase0", "QRadioButton", "label_m_e_p", {}, "0 [x]"},
    {"label_m_r_p", "QGroupBox", "groupBox_6", {}, "Phase", "相位"},
    {"radio_reverb_phase180", "QRadioButton", "label_m_r_p", {}, "180"},
    {"radio_reverb_phase0", "QRadioButton", "label_m_r_p", {}, "0 [x]"},
    {"label_m_d_p", "QGroupBox", "groupBox_6", {}, "Phase", "相位"},
    {"radio_direct_phase180", "QRadioButton", "label_m_d_p", {}, "180"},
    {"radio_direct_phase0", "QRadioButton", "label_m_d_p", {}, "0 [x]"},
    {"label_cre", "QLabel", "groupBox_music_input", {}, "Release time", "释放时间"},
    {"label_cat", "QLabel", "groupBox_music_input", {}, "Attack time", "上冲时间"},
    {"tabWidget_2", "QTabWidget", "groupBox_music_input", {30, 10, 191, 81}, ""},
};

} // namespace

// Qt Test runs the private slots in declaration order, calls init() and cleanup() around each one,
// and feeds each slot from its _data slot, one run per row.
class TestFormMainParams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startShowsTheStartValues();
    void editsAreSentInTheFixedOrder();
    void everyPitchClickIsSent();
    void heldPitchButtonRepeats();
    void balanceSteps_data();
    void balanceSteps();
    void typedThresholdTakesTheStepBelow_data();
    void typedThresholdTakesTheStepBelow();
    void curveDragIsSentFromTheNextTick_data();
    void curveDragIsSentFromTheNextTick();

    void programLoadShowsAndSendsNothing();
    void keyNoButtonStandsForChangesNoButton();
    void lockWordsShowTheCovers_data();
    void lockWordsShowTheCovers();
    void firstTickSetsTheTexts();

    void editsOnTheLine();

    void unseenGroupsFollowTheForm();
    void unseenGroupsAreInert();

private:
    // Finds a named child of the page that is open at that moment, so it is only meaningful
    // between init() and cleanup().
    template <class T = QWidget> T* widget(const char* name) const { return childWidget<T>(*m_page, name); }

    // Held in a unique_ptr so that the rig is created in initTestCase(), after QTEST_MAIN has made
    // the application object, and destroyed before that object goes away.
    std::unique_ptr<PageTestRig> m_rig;
    // The page under test, opened on the rig in init(); m_page-> reaches the FormMainParams
    // itself.
    PageUnderTest<FormMainParams> m_page;
};

void TestFormMainParams::initTestCase()
{
    m_rig = std::make_unique<PageTestRig>();
}

void TestFormMainParams::cleanupTestCase()
{
    m_rig.reset();
}

void TestFormMainParams::init()
{
    m_rig->device().setChinese(false);
    // A page that fails to open fails the current test here, before any control is looked up.
    QVERIFY(m_page.open(*m_rig));
}

void TestFormMainParams::cleanup()
{
    m_page.close();
}

// Only the pitch group and the noise gate lie in the 310 pixels the host
// shows; the untouched curve is not taken for a drag.
void TestFormMainParams::startShowsTheStartValues()
{
    // Button n stands for pitch n-1 (btnp1 sends 0, btnp10 sends 9), so btnp8 being checked means
    // the start pitch is 7.
    QVERIFY(widget<QPushButton>("btnp8")->isChecked());
    QCOMPARE(widget<QComboBox>("comboBox_balance")->currentText(), QStringLiteral("左右100%"));
    // The balance slider starts at step 20, the middle of its 41 steps, which shows the Chinese
    // "both 100%" text even in English.
    QCOMPARE(numericValue(widget("sldr_balancd")), 20.0);
    QVERIFY(widget<QRadioButton>("radio_comp_off")->isChecked());
    QCOMPARE(widget<QComboBox>("combobox_noisegate")->currentText(), QStringLiteral("Off"));
    QCOMPARE(widget<QComboBox>("spinbox_comp_ratio1")->currentText(), QStringLiteral("2:1"));
    // Threshold steps are half dBu upward from -20, so the start step 20 shows -20 + 0.5 × 20 =
    // -10.0 dBu.
    QCOMPARE(numericValue(widget("slider_comp_threshold1")), 20.0);
    QCOMPARE(widget<QDoubleSpinBox>("spinbox_comp_threshold")->text(), QStringLiteral("-10.0dBu"));

    const QRect shown(0, 0, 310, 370);
    // The groups that must be seen lie wholly inside the rectangle, while the others must not
    // touch it at all.
    for (const char* name : {"groupBox_music_pitch", "label_noisegate", "combobox_noisegate"})
        QVERIFY2(shown.contains(widget(name)->geometry()), name);
    for (const char* name : {"groupBox_music_limit", "comboBox_balance", "sldr_balancd", "combobox_enhance"})
        QVERIFY2(!shown.intersects(widget(name)->geometry()), name);
    // With no lock flags set, both covers stay hidden.
    QVERIFY(!widget("THR_param")->isVisible());
    QVERIFY(!widget("THR_pitch")->isVisible());

    // Opening the page and showing its start values count as no edit, so four ticks bring no send.
    m_rig->tick(4);
    QCOMPARE(m_rig->device().sends(), QStringList());
}

void TestFormMainParams::editsAreSentInTheFixedOrder()
{
    // The edits are made in the order ratio, threshold, compressor on, pitch, enhance, balance,
    // noise gate.
    QVERIFY(operate(widget("slider_comp_ratio1"), "slide", "3"));
    QVERIFY(operate(widget("slider_comp_threshold1"), "slide", "72"));
    clickButton(widget<QAbstractButton>("radio_comp_on"));
    clickButton(widget<QAbstractButton>("btnp1"));
    QVERIFY(operate(widget("combobox_enhance"), "pick", "1"));
    QVERIFY(operate(widget("sldr_balancd"), "slide", "40"));
    QVERIFY(operate(widget("combobox_noisegate"), "pick", "1"));
    m_rig->tick(3);

    // The sends leave in a fixed order that differs from the edit order: enhance, balance, noise
    // gate and pitch as music ids, then compressor on, threshold and ratio. btnp1 gives pitch 0.
    QCOMPARE(m_rig->device().sends(),
             (QStringList{music(0x03, 1), music(0x10, 40), music(0x05, 1), music(0x04, 0),
                          compressor("setCompressorOn", 1), compressor("setCompressorThreshold", 72),
                          compressor("setCompressorRatio", 3)}));
    // Ratio index 3 reads as 16:1, and threshold step 72 reads as -20 + 0.5 × 72 = 16.0 dBu. The
    // curve takes both the threshold in dBu and the ratio index.
    QCOMPARE(widget<QComboBox>("spinbox_comp_ratio1")->currentText(), QStringLiteral("16:1"));
    QCOMPARE(numericValue(widget("spinbox_comp_threshold")), 16.0);
    auto* curve = widget<CompressorCur>("Compwidget");
    QCOMPARE(curve->threshold, 16.0f);
    QCOMPARE(curve->ratioIndex, quint8(3));
}

// Also a click on the key already chosen, and on the compressor button
// already checked, is sent again.
void TestFormMainParams::everyPitchClickIsSent()
{
    auto* button = widget<QPushButton>("btnp10");
    // The first click moves the choice from btnp8 to btnp10, and the second click, on the button
    // already chosen, must still produce a second identical send.
    clickButton(button);
    m_rig->tick();
    clickButton(button);
    m_rig->tick();
    QVERIFY(button->isChecked());
    QVERIFY(!widget<QPushButton>("btnp8")->isChecked());

    auto* on = widget<QAbstractButton>("radio_comp_on");
    clickButton(on);
    m_rig->tick();
    clickButton(on);
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(),
             (QStringList{music(0x04, 9), music(0x04, 9), compressor("setCompressorOn", 1),
                          compressor("setCompressorOn", 1)}));
}

void TestFormMainParams::heldPitchButtonRepeats()
{
    auto* button = widget<QPushButton>("btnp3");
    const QPoint centre = button->rect().center();
    // Holding the press without a release lets the button's auto-repeat run, and QTRY_VERIFY polls
    // until two repeats are pending.
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, centre);
    // Two repeats while held, then the click of the release.
    QTRY_VERIFY(m_page->params().pitch.pending >= 2);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(button->isChecked());
    // btnp3 stands for pitch 2.
    QCOMPARE(m_page->params().pitch.value, quint8(2));
    QVERIFY2(m_page->params().pitch.pending >= 3,
             qPrintable(QString::number(m_page->params().pitch.pending)));
    // The test expects at most six of the pending sends to leave during the eight ticks that
    // follow, all with the same value 2.
    const int repeats = qMin(int(m_page->params().pitch.pending), 6);
    m_rig->tick(8);
    QCOMPARE(m_rig->device().sends(), QStringList(repeats, music(0x04, 2)));
}

void TestFormMainParams::balanceSteps_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("text");

    // Steps 0 to 19 count the right side up by 5% and step 20 is both sides, while steps 21 to 40
    // count the left side down, so 39 is 5% and 40 is 0%. The texts are padded differently on each
    // side and are compared exactly.
    QTest::newRow("right only") << 0 << "右  0%";
    QTest::newRow("right 5") << 1 << "右  5%";
    QTest::newRow("right 95") << 19 << "右 95%";
    QTest::newRow("both") << 20 << "左右100%";
    QTest::newRow("left 5") << 39 << "左 5%";
    QTest::newRow("left only") << 40 << "左 0%";
}

void TestFormMainParams::balanceSteps()
{
    QFETCH(int, step);
    QFETCH(QString, text);

    auto* combo = widget<QComboBox>("comboBox_balance");
    // One combo item for each of the 41 slider steps.
    QCOMPARE(combo->count(), 41);
    QVERIFY(operate(widget("sldr_balancd"), "slide", QString::number(step)));
    QCOMPARE(combo->currentText(), text);
    m_rig->tick(2);
    // Step 20 is the start value, so sliding to it changes nothing and sends nothing. Any other
    // step gives one send carrying the step itself.
    const QStringList sent = step == 20 ? QStringList() : QStringList{music(0x10, step)};
    QCOMPARE(m_rig->device().sends(), sent);
}

void TestFormMainParams::typedThresholdTakesTheStepBelow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("shown");

    // The step is the floor of (typed + 20) / 0.5: 3.7 gives 47.4 and so step 47, shown as 3.5.
    // Then -19.7 gives 0.6 and so step 0, shown as -20.0, and -9.5 lands exactly on step 21.
    QTest::newRow("3.7") << "3.7" << 47 << 3.5;
    QTest::newRow("-19.7") << "-19.7" << 0 << -20.0;
    QTest::newRow("-9.5 on a step") << "-9.5" << 21 << -9.5;
}

void TestFormMainParams::typedThresholdTakesTheStepBelow()
{
    QFETCH(QString, typed);
    QFETCH(int, step);
    QFETCH(double, shown);

    // Typing updates the stored step, the slider, the spin box and the curve at once, before any
    // tick.
    QVERIFY(operate(widget("spinbox_comp_threshold"), "type", typed));
    QCOMPARE(m_page->params().compThreshold.value, quint8(step));
    QCOMPARE(numericValue(widget("slider_comp_threshold1")), double(step));
    QCOMPARE(numericValue(widget("spinbox_comp_threshold")), shown);
    QCOMPARE(widget<CompressorCur>("Compwidget")->threshold, float(shown));
    m_rig->tick(3);
    // A value between steps snaps back to the step, which counts once more.
    const int sends = shown == typed.toDouble() ? 1 : 2;
    QCOMPARE(m_rig->device().sends(), QStringList(sends, compressor("setCompressorThreshold", step)));
}

void TestFormMainParams::curveDragIsSentFromTheNextTick_data()
{
    QTest::addColumn<bool>("thresholdHandle");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QStringList>("sent");

    // 150 - 41 pixels at 2.5 per dB from -40 dBu: 3.6 dBu, the 3.5 step.
    QTest::newRow("threshold to 3.5 dBu")
        << true << QPoint(110, 41) << "slider_comp_threshold1"
        << "spinbox_comp_threshold" << 3.5
        << QStringList{compressor("setCompressorThreshold", 47), compressor("setCompressorThreshold", 47)};
    // Dragging the ratio handle to (150, 140) reaches ratio index 6, which reads as 128:1. The
    // combo box reports its index, 6.0, as its numeric value, and the ratio is sent once, whereas
    // the threshold row expects two sends.
    QTest::newRow("ratio to 128:1") << false << QPoint(150, 140) << "slider_comp_ratio1"
                                    << "spinbox_comp_ratio1" << 6.0
                                    << QStringList{compressor("setCompressorRatio", 6)};
}

void TestFormMainParams::curveDragIsSentFromTheNextTick()
{
    QFETCH(bool, thresholdHandle);
    QFETCH(QPoint, to);
    QFETCH(QString, slider);
    QFETCH(QString, box);
    QFETCH(double, shown);
    QFETCH(QStringList, sent);

    auto* curve = widget<CompressorCur>("Compwidget");
    dragCurveHandle(curve, thresholdHandle ? curve->thresholdHandle() : curve->ratioHandle(), to);
    // One tick after the drag, nothing has gone out yet. movedPoint back at -1 shows that no
    // handle is held, and the slider and box already show the new step.
    m_rig->tick();
    QCOMPARE(m_rig->device().sends(), QStringList());
    QCOMPARE(curve->movedPoint, qint8(-1));
    const double step = thresholdHandle ? 47.0 : 6.0;
    QCOMPARE(numericValue(widget(qPrintable(slider))), step);
    QCOMPARE(numericValue(widget(qPrintable(box))), shown);
    // The sends appear only within the following four ticks.
    m_rig->tick(4);
    QCOMPARE(m_rig->device().sends(), sent);
}

void TestFormMainParams::programLoadShowsAndSendsNothing()
{
    ProgramImage image;
    image.bytes[ProgramImage::mainCompThreshold] = 47;
    image.bytes[ProgramImage::mainCompRatio] = 6;
    image.bytes[ProgramImage::mainCompressor] = 1;
    image.bytes[ProgramImage::musicNoiseGate] = 1;
    image.bytes[ProgramImage::musicEnhance] = 1;
    image.bytes[ProgramImage::mainMusicBalance] = 0;
    image.bytes[ProgramImage::musicPitch] = 9;
    // The balance slider has focus while the program loads, and the load must still move it to
    // step 0.
    QVERIFY(giveFocus(widget("sldr_balancd")));
    m_rig->loadProgram(image);

    // Pitch byte 9 selects btnp10 and clears the start button btnp8.
    QVERIFY(widget<QPushButton>("btnp10")->isChecked());
    QVERIFY(!widget<QPushButton>("btnp8")->isChecked());
    QCOMPARE(widget<QComboBox>("comboBox_balance")->currentText(), QStringLiteral("右  0%"));
    QCOMPARE(numericValue(widget("sldr_balancd")), 0.0);
    // Ratio byte 6 reads as 128:1, and threshold byte 47 reads as 3.5 dBu, matching the values a
    // drag produces.
    QCOMPARE(widget<QComboBox>("spinbox_comp_ratio1")->currentText(), QStringLiteral("128:1"));
    QCOMPARE(numericValue(widget("slider_comp_ratio1")), 6.0);
    QCOMPARE(numericValue(widget("slider_comp_threshold1")), 47.0);
    QCOMPARE(numericValue(widget("spinbox_comp_threshold")), 3.5);
    QVERIFY(widget<QRadioButton>("radio_comp_on")->isChecked());
    QCOMPARE(widget<QComboBox>("combobox_noisegate")->currentText(), QStringLiteral("On"));
    QCOMPARE(numericValue(widget("combobox_enhance")), 1.0);
    auto* curve = widget<CompressorCur>("Compwidget");
    QCOMPARE(curve->threshold, 3.5f);
    QCOMPARE(curve->ratioIndex, quint8(6));

    m_rig->tick(3);
    // Values that arrive with a program are shown but never echoed back to the device.
    QCOMPARE(m_rig->device().sends(), QStringList());
}

// The byte is kept and goes out only with the next click.
void TestFormMainParams::keyNoButtonStandsForChangesNoButton()
{
    // The first click's own send is ticked out and then dropped from the journal, so that only
    // what follows is compared.
    clickButton(widget<QAbstractButton>("btnp12"));
    m_rig->tick();
    m_rig->device().clearJournal();

    ProgramImage image;
    // btnp1 to btnp15 stand for 0 to 14, so pitch byte 20 matches no button.
    image.bytes[ProgramImage::musicPitch] = 20;
    m_rig->loadProgram(image);
    QCOMPARE(m_page->params().pitch.value, quint8(20));
    QVERIFY(widget<QPushButton>("btnp12")->isChecked());
    // Apart from the previously chosen btnp12, every pitch button must stay unchecked.
    for (int n = 1; n <= 15; ++n) {
        if (n != 12)
            QVERIFY(!widget<QPushButton>(qPrintable(QStringLiteral("btnp%1").arg(n)))->isChecked());
    }
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList());

    // The click sends the button's own value, 11, not the kept byte 20.
    clickButton(widget<QAbstractButton>("btnp12"));
    m_rig->tick();
    QCOMPARE(m_rig->device().sends(), QStringList{music(0x04, 11)});
}

void TestFormMainParams::lockWordsShowTheCovers_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("paramCovered");
    QTest::addColumn<bool>("pitchCovered");

    // Bit 0x0200 raises the parameter cover and bit 0x0400 raises the pitch cover. 0xf9ff sets
    // every bit except those two, so it must raise neither.
    QTest::newRow("both") << 0x0600 << true << true;
    QTest::newRow("parameters") << 0x0200 << true << false;
    QTest::newRow("pitch") << 0x0400 << false << true;
    QTest::newRow("none") << 0x0000 << false << false;
    QTest::newRow("other bits") << 0xf9ff << false << false;
}

void TestFormMainParams::lockWordsShowTheCovers()
{
    QFETCH(int, flags);
    QFETCH(bool, paramCovered);
    QFETCH(bool, pitchCovered);

    m_rig->setLockFlags(quint16(flags));
    // QTRY_COMPARE waits for the parameter cover to reach its state, and the pitch cover is then
    // compared at once.
    QTRY_COMPARE(widget("THR_param")->isVisible(), paramCovered);
    QCOMPARE(widget("THR_pitch")->isVisible(), pitchCovered);
    // A raised cover disables the controls it lies over: the noise gate under the parameter cover,
    // and the pitch buttons under the pitch cover.
    QCOMPARE(widget("combobox_noisegate")->isEnabled(), !paramCovered);
    QCOMPARE(widget("btnp4")->isEnabled(), !pitchCovered);
    // The compressor lies under no cover.
    QVERIFY(widget("slider_comp_threshold1")->isEnabled());

    // Clearing the word hides both covers again, so a stale cover does not carry over into the
    // next row.
    m_rig->setLockFlags(0);
    QTRY_VERIFY(!widget("THR_param")->isVisible());
    QVERIFY(!widget("THR_pitch")->isVisible());
}

void TestFormMainParams::firstTickSetsTheTexts()
{
    auto* title = widget<QLabel>("label_tit");
    auto* noiseGate = widget<QLabel>("label_noisegate");
    // Before the first tick the title still holds the form's text. The first tick replaces it with
    // the Chinese title even in English.
    QCOMPARE(title->text(), QStringLiteral("Music Parametr"));
    m_rig->tick();
    QCOMPARE(noiseGate->text(), QStringLiteral("Noise gate"));
    QCOMPARE(title->text(), QStringLiteral("音乐"));
    QCOMPARE(widget<QRadioButton>("radio_comp_on")->text(), QStringLiteral("ON"));

    // After switching to Chinese, the noise gate label and first combo item change while the
    // second item stays "On" and the title stays as it was.
    m_rig->device().setChinese(true);
    m_rig->tick();
    QCOMPARE(noiseGate->text(), QStringLiteral("噪声门"));
    QCOMPARE(title->text(), QStringLiteral("音乐"));
    QCOMPARE(widget<QComboBox>("combobox_noisegate")->itemText(0), QStringLiteral("关"));
    QCOMPARE(widget<QComboBox>("combobox_noisegate")->itemText(1), QStringLiteral("On"));
    QCOMPARE(widget<QLabel>("label_cth")->text(), QStringLiteral("阀值"));
}

void TestFormMainParams::editsOnTheLine()
{
    // The rig's page is closed so that only the page created here runs against the line.
    m_page.close();
    OnlinePageRig line;
    QVERIFY(line.start());
    FormMainParams page;
    QVERIFY(showActive(page));

    auto* pitch = page.findChild<QAbstractButton*>(QStringLiteral("btnp10"));
    // Two clicks on the same pitch button, each followed by a tick, must give two frames.
    clickButton(pitch);
    line.tick();
    clickButton(pitch);
    line.tick();
    QVERIFY(operate(page.findChild<QWidget*>(QStringLiteral("combobox_noisegate")), "pick", "1"));
    line.tick();
    QVERIFY(operate(page.findChild<QWidget*>(QStringLiteral("sldr_balancd")), "slide", "0"));
    line.tick(3);
    // All four frames must arrive before the list is compared.
    QVERIFY(line.waitForFrames(4));

    // The two pitch clicks produce identical frames, followed by the noise gate frame and then the
    // balance frame, in the order the edits were made.
    const QByteArray pitchFrame = frameFromHex("11 22 33 03 01 70 02 04 09 00 44 55 66");
    const QList<QByteArray> expected
        = {pitchFrame, pitchFrame, frameFromHex("11 22 33 03 01 70 02 03 01 77 44 55 66"),
           frameFromHex("11 22 33 03 01 70 02 10 00 03 44 55 66")};
    QCOMPARE(line.frames(), expected);
}

void TestFormMainParams::unseenGroupsFollowTheForm()
{
    // The page's top-level children must come in the form's creation order, and an empty list
    // means no name is out of place.
    QCOMPARE(orderMismatches(*m_page,
                             {"label_tit", "groupBox", "label_noisegate", "combobox_noisegate",
                              "groupBox_music_pitch", "groupBox_music_input", "combobox_enhance",
                              "label_noisegate_2", "comboBox_balance", "label_2", "sldr_balancd",
                              "groupBox_music_limit", "THR_param"}),
             QStringList());
    // These group boxes are built hidden and must stay hidden.
    for (const char* name : {"groupBox", "groupBox_4", "groupBox_6"})
        QVERIFY2(widget(name)->isHidden(), name);
    auto* tabs = widget<QTabWidget>("tabWidget_2");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("Table_limit"));
    QCOMPARE(tabs->widget(1)->objectName(), QStringLiteral("Table_input"));
    QCOMPARE(tabs->tabShape(), QTabWidget::Triangular);
    QCOMPARE(tabs->iconSize(), QSize(30, 30));
    // Every spin box in both unseen groups ignores keystrokes until editing ends and aligns right.
    // Only spinbox_delay keeps its arrows.
    for (const QSpinBox* box : widget("groupBox_music_input")->findChildren<QSpinBox*>()
             + widget("groupBox")->findChildren<QSpinBox*>()) {
        const bool arrows = box->objectName() == QLatin1String("spinbox_delay");
        QVERIFY2(!box->keyboardTracking(), qPrintable(box->objectName()));
        QCOMPARE(box->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(box->buttonSymbols() == QAbstractSpinBox::NoButtons, !arrows);
    }

    // Indexed by the bool: false gives 0 for English, and true gives 1 for Chinese.
    const QStringList tabTexts[] = {{"Limit", "Input"}, {"压缩", "输入"}};
    for (const bool chinese : {false, true}) {
        m_rig->device().setChinese(chinese);
        // A tick applies the newly chosen language before the rows are compared.
        m_rig->tick();
        // Each row of kUnseenRows is checked against the page for the language just set, and all
        // mismatches are joined into the failure text.
        const QStringList mismatches = formMismatches(*m_page, kUnseenRows, chinese);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
        QCOMPARE((QStringList{tabs->tabText(0), tabs->tabText(1)}), tabTexts[chinese]);
    }
}

// Right of and below the shown part: no keyboard reaches them, and what
// changes them changes no parameter of the page and sends nothing.
void TestFormMainParams::unseenGroupsAreInert()
{
    // Collects every named widget under the limiter and input groups.
    const QList<QWidget*> unseen = namedWidgets({widget("groupBox"), widget("groupBox_music_input")});
    for (const QWidget* control : unseen)
        QVERIFY2(control->focusPolicy() == Qt::NoFocus, qPrintable(control->objectName()));

    // Changes each of the collected controls in turn.
    operateEach(unseen);
    m_rig->tick(7);
    QCOMPARE(m_rig->device().sends(), QStringList());
    const FormMainParams::Params& p = m_page->params();
    // None of the page's seven parameters may have a send pending afterwards.
    for (const PageParam* param :
         {&p.noiseGate, &p.balance, &p.enhance, &p.pitch, &p.compOn, &p.compThreshold, &p.compRatio})
        QCOMPARE(param->pending, quint8(0));
    // The unseen group holds threshold sliders and spin boxes of its own, yet the page's threshold
    // stays at its start step 20.
    QCOMPARE(p.compThreshold.value, quint8(20));
}

// QTEST_MAIN creates the application object and runs the slots. The moc output is included because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFormMainParams)
#include "tst_formmainparams.moc"
