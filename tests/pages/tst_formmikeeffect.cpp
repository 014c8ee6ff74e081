// The microphone effect page: every edit path, the send order and the six
// repeats, program loads, the effect lock, the dual-echo and reverb-type
// rules, the values that are kept but never sent, the effect parameter tree,
// and the frames on the line.

#include "controls/multspinbox.h"
#include "device/devicerecords.h"
#include "device/programimage.h"
#include "pages/effectparamtree.h"
#include "pages/formmikeeffect.h"
#include "support/fakeframes.h"
#include "support/pagetestrig.h"

#include "controls/spinboxtyping.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <memory>

namespace {

// Command number given to fakeframes::encodeRequest when the line cases build the frames they
// expect for microphone parameter sends.
constexpr int kMicCommand = 0x40;

// Text form of one setMicParam send, as the rig's device journals it. Expectations compare sends()
// against lists of these, one entry per send and in order.
QString mic(int id, int value)
{
    return sendText("setMicParam", id, value);
}

// The page's start values, with the echo type at "Dual echo" so that every
// control takes input.
ProgramImage baselineProgram()
{
    ProgramImage image;
    const std::pair<int, int> values[] = {
        {ProgramImage::micDirectGain, 100},
        {ProgramImage::micDirectPhase, 0},
        {ProgramImage::micDirectMarcoDelay, 3},
        {ProgramImage::echoGain, 41},
        {ProgramImage::echoPhase, 0},
        {ProgramImage::echoTime, 20},
        {ProgramImage::echoDepth, 60},
        {ProgramImage::echo2Time, 20},
        {ProgramImage::echo2Depth, 60},
        {ProgramImage::echoToReverb, 0},
        {ProgramImage::echoType, 2},
        {ProgramImage::reverbGain, 41},
        {ProgramImage::reverbPhase, 0},
        {ProgramImage::reverbPreDelay, 0},
        {ProgramImage::reverbTime, 32},
        {ProgramImage::reverbType, 0},
    };
    // Each offset indexes the image's byte array directly. Values are narrowed to quint8, and
    // every value listed here fits in 0..255.
    for (const auto& [offset, value] : values)
        image.bytes[std::size_t(offset)] = quint8(value);
    // The two signature bytes are written too, so every image built from this baseline carries
    // them.
    image.bytes[ProgramImage::signature] = ProgramImage::kSignature1;
    image.bytes[ProgramImage::signature + 1] = ProgramImage::kSignature2;
    return image;
}

} // namespace

// QtTest runs each private slot as a case. Before every case, init opens a fresh page on the
// shared rig, and cleanup closes it afterwards. Each _data slot supplies the rows that its
// namesake runs once per row. The rig lives from initTestCase to cleanupTestCase, so device state
// such as the language and the journal carries across cases unless a case resets it.
class TestFormMikeEffect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void editPathsStoreMirrorAndSend_data();
    void editPathsStoreMirrorAndSend();
    void sendsFollowTheFixedOrder();
    void burstOfSliderChangesIsSentSixTimesWithTheNewest();
    void typedValueIsSentWhenAClickMovesTheFocus();
    void programLoadFillsWidgetsAndSendsNothing();
    void programLoadLimitsLists_data();
    void programLoadLimitsLists();
    void effectLockCoversAndBlocksThePage();
    void dualEchoDerivesTheSecondEcho_data();
    void dualEchoDerivesTheSecondEcho();
    void echoTypeShowsOrCoversTheSecondEcho();
    void reverbTypeResetsPreDelayAndTime();
    void valuesOutsideThePageAreKeptButNeverSent();
    void controlsOutsideThePageTakeNoFocus();
    void echoCaptionsFollowTheLanguage();

    void treeSelectionLoadsTheEditor_data();
    void treeSelectionLoadsTheEditor();
    void reverbTypeOfTheTreeAppliesItsPreset_data();
    void reverbTypeOfTheTreeAppliesItsPreset();
    void echoGroupEnablesItsChildren();
    void directGroupIsStoredInverted();
    void childEditStoresAndWritesItsText();

    void echoPhaseClickIsOneFrameOnTheLine();
    void sliderBurstIsSixFramesOnTheLine();
    void offlineEditsAreNotSentLater();

private:
    // Looks up a child of the open page by object name; the cases pass names as C strings.
    QWidget* widget(const char* name) const { return m_page.widget(name); }
    // Loads baselineProgram, lets one tick pass and empties the journal, so a case sees only the
    // sends its own edits cause.
    void loadBaseline();

    // Held by pointer so that it is created in initTestCase and destroyed in cleanupTestCase,
    // around every page.
    std::unique_ptr<PageTestRig> m_rig;
    // Reopened in init and closed in cleanup; the line cases close it first and build a page of
    // their own.
    PageUnderTest<FormMikeEffect> m_page;
};

void TestFormMikeEffect::initTestCase()
{
    m_rig = std::make_unique<PageTestRig>();
}

void TestFormMikeEffect::cleanupTestCase()
{
    m_rig.reset();
}

void TestFormMikeEffect::init()
{
    // The caption cases expect English text, and echoCaptionsFollowTheLanguage switches the
    // language, so every case starts from English.
    m_rig->device().setChinese(false);
    // Large enough that the controls beyond the page's area take clicks too.
    QVERIFY(m_page.open(*m_rig, QSize(1000, 420)));
}

void TestFormMikeEffect::cleanup()
{
    m_page.close();
}

// At the page's own size Tab never reaches a control beyond its area, so no
// key edits what cannot be seen; given the room, those controls take the
// focus again. Focus given by program still works.
void TestFormMikeEffect::controlsOutsideThePageTakeNoFocus()
{
    // A standalone page at its default size, not the rig's larger one, so the controls beyond its
    // area are out of reach.
    FormMikeEffect page;
    QCOMPARE(page.width(), 517);
    QVERIFY(showActive(page));
    // The sound image combo is one such control: at this size it takes no focus at all.
    auto* image
        = qobject_cast<QComboBox*>(page.findChild<QWidget*>(QStringLiteral("comboBox_Direct_marcodelay")));
    QVERIFY(image);
    QCOMPARE(image->focusPolicy(), Qt::NoFocus);

    QSet<QWidget*> reached;
    // Up to 200 Tab presses; every widget that ever holds the focus is collected.
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &page, Qt::Key_Tab);
        if (QWidget* focused = QApplication::focusWidget())
            reached.insert(focused);
    }
    QVERIFY(reached.size() > 10);
    // Each widget reached, mapped into page coordinates, must overlap the page's rectangle.
    for (QWidget* focused : std::as_const(reached)) {
        const QRect onPage(focused->mapTo(&page, QPoint(0, 0)), focused->size());
        QVERIFY2(onPage.intersects(page.rect()), qPrintable(focused->objectName()));
    }
    QVERIFY(!reached.contains(image));
    // A Down key on whatever holds the focus must not move the sound image to 4 and send it.
    m_rig->device().clearJournal();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    m_rig->tick(2);
    QVERIFY(!m_rig->device().sends().contains(mic(0x08, 4)));

    // The NoFocus policy stops Tab, but setFocus still gives the combo the focus.
    image->setFocus();
    QVERIFY(image->hasFocus());

    // At the rig's size the combo takes WheelFocus again.
    page.resize(1000, 420);
    QCOMPARE(image->focusPolicy(), Qt::WheelFocus);
}

void TestFormMikeEffect::loadBaseline()
{
    m_rig->loadProgram(baselineProgram());
    m_rig->tick();
    m_rig->device().clearJournal();
}

void TestFormMikeEffect::editPathsStoreMirrorAndSend_data()
{
    // source is the widget edited, and action and value go to operate(). twin is the widget that
    // mirrors source, empty for buttons and lists. twinShows and sourceShows are the numbers shown
    // after the edit. sent is the journal after three ticks.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("twin");
    QTest::addColumn<double>("twinShows");
    QTest::addColumn<double>("sourceShows"); // NaN: as set
    QTest::addColumn<QStringList>("sent");

    // NaN marks a row whose source display is not checked; the case tests it with isnan.
    const double asSet = std::nan("");
    // A value typed between steps snaps back to the step while the box keeps
    // the focus: a second edit, so the step goes out twice.
    QTest::newRow("direct gain slider")
        << "sld_direct_gain"
        << "slide"
        << "55"
        << "spinBox_direct_gain" << 55.0 << asSet << QStringList{mic(0x11, 55)};
    // Direct gain shows its stored value, so a typed 70 is stored, mirrored and sent as 70.
    QTest::newRow("direct gain box") << "spinBox_direct_gain"
                                     << "type"
                                     << "70"
                                     << "sld_direct_gain" << 70.0 << 70.0 << QStringList{mic(0x11, 70)};
    // Phase buttons send 1 for 180 and 0 for 0. They have no twin, so twinShows is unused.
    QTest::newRow("direct phase 180") << "btn_direct_phase_180"
                                      << "click"
                                      << ""
                                      << "" << 0.0 << asSet << QStringList{mic(0x12, 1)};
    // The baseline phase is already 0, yet a click on the 0 button still sends 0 once.
    QTest::newRow("direct phase 0 again") << "btn_direct_phase_0"
                                          << "click"
                                          << ""
                                          << "" << 0.0 << asSet << QStringList{mic(0x12, 0)};
    QTest::newRow("sound image") << "comboBox_Direct_marcodelay"
                                 << "pick"
                                 << "5"
                                 << "" << 0.0 << asSet << QStringList{mic(0x08, 5)};
    // Echo gain shows in steps of 0.5 dB with 61 at 0 dB, as the reverb gain rows confirm. Stored
    // 0 therefore shows (0 - 61) * 0.5 = -30.5.
    QTest::newRow("echo gain slider to mute")
        << "sldr_echo_vol"
        << "slide"
        << "0"
        << "spinBox_echo_vol" << -30.5 << asSet << QStringList{mic(0x20, 0)};
    // -10.3 lies between the steps for 40 (-10.5) and 41 (-10.0, the baseline); it lands on 40 and
    // shows -10.5.
    QTest::newRow("echo gain typed between steps")
        << "spinBox_echo_vol"
        << "type"
        << "-10.3"
        << "sldr_echo_vol" << 40.0 << -10.5 << QStringList{mic(0x20, 40), mic(0x20, 40)};
    QTest::newRow("echo phase 180") << "btn_echo_phase_180"
                                    << "click"
                                    << ""
                                    << "" << 0.0 << asSet << QStringList{mic(0x21, 1)};
    // Echo time shows (value + 20) * 5 ms, so 46 shows 330.
    QTest::newRow("echo time slider") << "sld_echo_delay"
                                      << "slide"
                                      << "46"
                                      << "spinBox_echo_delay" << 330.0 << asSet << QStringList{mic(0x22, 46)};
    // 333 is no step: 333 / 5 - 20 is 46.6, which is stored as 46 and shown as 330.
    QTest::newRow("echo time typed 333")
        << "spinBox_echo_delay"
        << "type"
        << "333"
        << "sld_echo_delay" << 46.0 << 330.0 << QStringList{mic(0x22, 46), mic(0x22, 46)};
    QTest::newRow("echo depth slider") << "sldr_echo_depth"
                                       << "slide"
                                       << "80"
                                       << "spinBox_echo_depth" << 80.0 << asSet << QStringList{mic(0x23, 80)};
    QTest::newRow("echo depth box") << "spinBox_echo_depth"
                                    << "type"
                                    << "15"
                                    << "sldr_echo_depth" << 15.0 << 15.0 << QStringList{mic(0x23, 15)};
    QTest::newRow("echo 2 time slider")
        << "sld_echo_delay_2"
        << "slide"
        << "10"
        << "spinBox_echo_delay_2" << 150.0 << asSet << QStringList{mic(0x26, 10)};
    // 250 lies exactly on a step, (30 + 20) * 5, so there is no snap and it goes out once.
    QTest::newRow("echo 2 time box") << "spinBox_echo_delay_2"
                                     << "type"
                                     << "250"
                                     << "sld_echo_delay_2" << 30.0 << 250.0 << QStringList{mic(0x26, 30)};
    QTest::newRow("echo 2 depth slider")
        << "sldr_echo_depth_2"
        << "slide"
        << "33"
        << "spinBox_echo_depth_2" << 33.0 << asSet << QStringList{mic(0x27, 33)};
    QTest::newRow("echo 2 depth box") << "spinBox_echo_depth_2"
                                      << "type"
                                      << "44"
                                      << "sldr_echo_depth_2" << 44.0 << 44.0 << QStringList{mic(0x27, 44)};
    QTest::newRow("echo to reverb") << "comboBox_echo_to_rev"
                                    << "pick"
                                    << "1"
                                    << "" << 0.0 << asSet << QStringList{mic(0x24, 1)};
    QTest::newRow("echo type stereo") << "comboBox_echo_type"
                                      << "pick"
                                      << "1"
                                      << "" << 0.0 << asSet << QStringList{mic(0x25, 1)};
    // On the 0.5 dB gain scale, 61 is 0 dB.
    QTest::newRow("reverb gain slider") << "sldr_rev_vol"
                                        << "slide"
                                        << "61"
                                        << "spinBox_rev_vol" << 0.0 << asSet << QStringList{mic(0x40, 61)};
    // -30.5 is the bottom of the scale, stored as 0. It is already a step, so it goes out once.
    QTest::newRow("reverb gain typed mute") << "spinBox_rev_vol"
                                            << "type"
                                            << "-30.5"
                                            << "sldr_rev_vol" << 0.0 << -30.5 << QStringList{mic(0x40, 0)};
    QTest::newRow("reverb phase 180") << "btn_rev_phase_180"
                                      << "click"
                                      << ""
                                      << "" << 0.0 << asSet << QStringList{mic(0x41, 1)};
    // Pre-delay shows value * 10 ms, so 12 shows 120.
    QTest::newRow("pre-delay slider")
        << "sldr_rev_predelay"
        << "slide"
        << "12"
        << "spinBox_rev_predelay" << 120.0 << asSet << QStringList{mic(0x42, 12)};
    // 125 ms lies between 120 and 130; it lands on 12, shows 120 and is sent twice.
    QTest::newRow("pre-delay typed 125")
        << "spinBox_rev_predelay"
        << "type"
        << "125"
        << "sldr_rev_predelay" << 12.0 << 120.0 << QStringList{mic(0x42, 12), mic(0x42, 12)};
    // Reverb time shows (value + 5) / 10 s, so 10 shows 1.5.
    QTest::newRow("reverb time slider") << "sldr_rev_delay"
                                        << "slide"
                                        << "10"
                                        << "SpinBox_rev_delay" << 1.5 << asSet << QStringList{mic(0x43, 10)};
    // 4.2 s is exactly the step for 37, (37 + 5) / 10, so it goes out once.
    QTest::newRow("reverb time box") << "SpinBox_rev_delay"
                                     << "type"
                                     << "4.2"
                                     << "sldr_rev_delay" << 37.0 << 4.2 << QStringList{mic(0x43, 37)};
    QTest::newRow("reverb type") << "comboBox_rev_type"
                                 << "pick"
                                 << "3"
                                 << "" << 0.0 << asSet << QStringList{mic(0x44, 3)};
}

// One edit: the byte is stored, the twin shows it, the next tick sends it
// once (twice after a snap-back), and the ticks after it send nothing more.
void TestFormMikeEffect::editPathsStoreMirrorAndSend()
{
    QFETCH(QString, source);
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(QString, twin);
    QFETCH(double, twinShows);
    QFETCH(double, sourceShows);
    QFETCH(QStringList, sent);

    loadBaseline();
    QWidget* sourceWidget = widget(source.toLatin1().constData());
    QVERIFY(sourceWidget);
    QVERIFY(operate(sourceWidget, action, value));
    // Buttons and lists have no twin; twinShows is ignored for them.
    if (!twin.isEmpty())
        QCOMPARE(numericValue(widget(twin.toLatin1().constData())), twinShows);
    if (!std::isnan(sourceShows))
        QCOMPARE(numericValue(sourceWidget), sourceShows);

    // The edit alone sends nothing; sends leave only on a tick.
    QVERIFY(m_rig->device().sends().isEmpty());
    // Three ticks leave room for the repeat after a snap and show that nothing more follows.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), sent);
}

void TestFormMikeEffect::sendsFollowTheFixedOrder()
{
    loadBaseline();
    // In reverse of the sending order.
    QVERIFY(operate(widget("comboBox_rev_type"), "pick", "2"));
    QVERIFY(operate(widget("sldr_rev_delay"), "slide", "40"));
    QVERIFY(operate(widget("sldr_rev_predelay"), "slide", "5"));
    QVERIFY(operate(widget("btn_rev_phase_180"), "click", ""));
    QVERIFY(operate(widget("sldr_rev_vol"), "slide", "30"));
    QVERIFY(operate(widget("sld_echo_delay_2"), "slide", "7"));
    QVERIFY(operate(widget("sldr_echo_depth_2"), "slide", "8"));
    QVERIFY(operate(widget("comboBox_echo_to_rev"), "pick", "1"));
    QVERIFY(operate(widget("sldr_echo_depth"), "slide", "9"));
    QVERIFY(operate(widget("sld_echo_delay"), "slide", "11"));
    QVERIFY(operate(widget("btn_echo_phase_180"), "click", ""));
    QVERIFY(operate(widget("sldr_echo_vol"), "slide", "12"));
    QVERIFY(operate(widget("comboBox_Direct_marcodelay"), "pick", "6"));
    QVERIFY(operate(widget("btn_direct_phase_180"), "click", ""));
    QVERIFY(operate(widget("sld_direct_gain"), "slide", "13"));
    // Last, so that the second echo keeps taking input until here.
    QVERIFY(operate(widget("comboBox_echo_type"), "pick", "1"));
    // One tick sends every pending value once each, in the page's order rather than the order of
    // the edits.
    m_rig->tick();

    // Sound image (0x08) comes after the direct phase. The second echo (0x26, 0x27) goes before
    // echo-to-reverb and echo type (0x24, 0x25).
    const QStringList expected
        = {mic(0x11, 13), mic(0x12, 1), mic(0x08, 6),  mic(0x20, 12), mic(0x21, 1), mic(0x22, 11),
           mic(0x23, 9),  mic(0x26, 7), mic(0x27, 8),  mic(0x24, 1),  mic(0x25, 1), mic(0x40, 30),
           mic(0x41, 1),  mic(0x42, 5), mic(0x43, 40), mic(0x44, 2)};
    QCOMPARE(m_rig->device().sends(), expected);
}

void TestFormMikeEffect::burstOfSliderChangesIsSentSixTimesWithTheNewest()
{
    auto* slider = qobject_cast<QAbstractSlider*>(widget("sldr_echo_vol"));
    // The slider holds the focus, as it would while a user drags it.
    QVERIFY(giveFocus(slider));
    for (int step = 1; step <= 10; ++step)
        slider->setValue(step);
    // The ten changes are collapsed to the newest value; these two ticks send 10 twice.
    m_rig->tick(2);
    // A further change while the value is being repeated.
    slider->setValue(20);
    // Eight more ticks are more than the repeats need, so any extra send would show.
    m_rig->tick(8);

    // After two sends of 10 comes the change to 20, which then goes out five times; afterwards
    // nothing stays pending.
    const QStringList expected = {mic(0x20, 10), mic(0x20, 10), mic(0x20, 20), mic(0x20, 20),
                                  mic(0x20, 20), mic(0x20, 20), mic(0x20, 20)};
    QCOMPARE(m_rig->device().sends(), expected);
    QCOMPARE(m_page->params().echoGain.pending, quint8(0));
}

// A click elsewhere finishes typing as Enter does.
void TestFormMikeEffect::typedValueIsSentWhenAClickMovesTheFocus()
{
    loadBaseline();
    auto* box = qobject_cast<QSpinBox*>(widget("spinBox_echo_delay"));
    auto* slider = qobject_cast<QAbstractSlider*>(widget("sld_echo_delay"));
    QWidget* elsewhere = widget("spinBox_direct_gain");
    QVERIFY(giveFocus(box));
    // typeOver replaces the box's text as keystrokes would, without pressing Enter.
    SpinBoxTyping::typeOver(*box, QStringLiteral("333"));
    // The click lands inside the direct gain box, which takes the focus and so finishes the
    // typing.
    QTest::mouseClick(elsewhere, Qt::LeftButton, Qt::NoModifier, QPoint(10, elsewhere->height() / 2));
    QTRY_VERIFY(elsewhere->hasFocus());
    // 333 stores 46, the slider follows and the box snaps to 330.
    QCOMPARE(m_page->params().echoTime.value, quint8(46));
    QCOMPARE(slider->value(), 46);
    QCOMPARE(box->value(), 330);

    auto* seconds = qobject_cast<QDoubleSpinBox*>(widget("SpinBox_rev_delay"));
    QVERIFY(giveFocus(seconds));
    // 2.4 s is the step for 19, since (19 + 5) / 10 = 2.4.
    SpinBoxTyping::typeOver(*seconds, QStringLiteral("2.4"));
    QTest::keyClick(seconds, Qt::Key_Tab);
    QTRY_VERIFY(!seconds->hasFocus());
    QCOMPARE(numericValue(widget("sldr_rev_delay")), 19.0);

    // Each of the two edits goes out once, echo time before reverb time, as the fixed order puts
    // them.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), (QStringList{mic(0x22, 46), mic(0x43, 19)}));
}

void TestFormMikeEffect::programLoadFillsWidgetsAndSendsNothing()
{
    ProgramImage image = baselineProgram();
    image.bytes[ProgramImage::micDirectGain] = 77;
    image.bytes[ProgramImage::micDirectPhase] = 1;
    image.bytes[ProgramImage::micDirectMarcoDelay] = 1;
    image.bytes[ProgramImage::echoGain] = 0;
    image.bytes[ProgramImage::echoPhase] = 1;
    image.bytes[ProgramImage::echoTime] = 46;
    image.bytes[ProgramImage::echoDepth] = 12;
    image.bytes[ProgramImage::echo2Time] = 3;
    image.bytes[ProgramImage::echo2Depth] = 99;
    image.bytes[ProgramImage::echoToReverb] = 1;
    image.bytes[ProgramImage::echoType] = 1;
    image.bytes[ProgramImage::reverbGain] = 61;
    image.bytes[ProgramImage::reverbPhase] = 1;
    image.bytes[ProgramImage::reverbPreDelay] = 25;
    image.bytes[ProgramImage::reverbTime] = 55;
    image.bytes[ProgramImage::reverbType] = 6;

    // A widget that holds the focus while the program arrives is filled too,
    // and sends nothing either.
    QVERIFY(giveFocus(widget("sldr_echo_vol")));
    m_rig->loadProgram(image);

    // These numbers follow the same scales as the edit rows. Echo 2 time 3 shows 115, reverb gain
    // 61 shows 0.0 dB, pre-delay 25 shows 250 ms and reverb time 55 shows 6.0 s.
    const std::pair<const char*, double> shown[] = {
        {"sld_direct_gain", 77},       {"spinBox_direct_gain", 77},   {"comboBox_Direct_marcodelay", 1},
        {"sldr_echo_vol", 0},          {"spinBox_echo_vol", -30.5},   {"sld_echo_delay", 46},
        {"spinBox_echo_delay", 330},   {"sldr_echo_depth", 12},       {"spinBox_echo_depth", 12},
        {"sld_echo_delay_2", 3},       {"spinBox_echo_delay_2", 115}, {"sldr_echo_depth_2", 99},
        {"spinBox_echo_depth_2", 99},  {"comboBox_echo_to_rev", 1},   {"comboBox_echo_type", 1},
        {"sldr_rev_vol", 61},          {"spinBox_rev_vol", 0.0},      {"sldr_rev_predelay", 25},
        {"spinBox_rev_predelay", 250}, {"sldr_rev_delay", 55},        {"SpinBox_rev_delay", 6.0},
        {"comboBox_rev_type", 6},
    };
    for (const auto& [name, value] : shown)
        QVERIFY2(numericValue(widget(name)) == value, name);
    // A phase byte of 1 checks the 180 button of its section.
    for (const char* checked : {"btn_direct_phase_180", "btn_echo_phase_180", "btn_rev_phase_180"})
        QVERIFY2(qobject_cast<QAbstractButton*>(widget(checked))->isChecked(), checked);
    // Echo gain 0 is shown as the text Mute rather than as -30.5.
    QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("spinBox_echo_vol"))->text(), QStringLiteral("Mute"));

    // Nothing from the load is sent, not even for the focused slider.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList());
}

void TestFormMikeEffect::programLoadLimitsLists_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("shownIndex");

    QTest::newRow("echo to reverb 5 is On")
        << int(ProgramImage::echoToReverb) << 5 << "comboBox_echo_to_rev" << 1;
    QTest::newRow("echo type 7 is Dual echo")
        << int(ProgramImage::echoType) << 7 << "comboBox_echo_type" << 2;
    QTest::newRow("reverb type 9 shows no item")
        << int(ProgramImage::reverbType) << 9 << "comboBox_rev_type" << -1;
    QTest::newRow("sound image 9 shows no item")
        << int(ProgramImage::micDirectMarcoDelay) << 9 << "comboBox_Direct_marcodelay" << -1;
}

// A combo box left without an item never sends -1 (255), even when it holds
// the focus as the program arrives.
void TestFormMikeEffect::programLoadLimitsLists()
{
    QFETCH(int, offset);
    QFETCH(int, byte);
    QFETCH(QString, combo);
    QFETCH(int, shownIndex);

    ProgramImage image = baselineProgram();
    // Only this one byte differs from the baseline.
    image.bytes[std::size_t(offset)] = quint8(byte);
    auto* box = qobject_cast<QComboBox*>(widget(combo.toLatin1().constData()));
    // The combo holds the focus, so its change of index on the load would otherwise look like a
    // user edit.
    QVERIFY(giveFocus(box));
    m_rig->loadProgram(image);
    QCOMPARE(box->currentIndex(), shownIndex);
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList());

    // The operator's next choice is sent as usual.
    box->setCurrentIndex(0);
    m_rig->tick();
    QCOMPARE(m_rig->device().sends().size(), 1);
}

void TestFormMikeEffect::effectLockCoversAndBlocksThePage()
{
    // THR_param covers the whole page while the effect lock is set.
    QWidget* cover = widget("THR_param");
    auto* slider = qobject_cast<QAbstractSlider*>(widget("sldr_echo_vol"));
    QVERIFY(cover->isHidden());

    // An edit still pending when the lock arrives is still sent.
    QVERIFY(giveFocus(slider));
    // This edit is pending and not yet sent when the lock arrives.
    slider->setValue(5);
    m_rig->setLockFlags(LockFlag::kEffectParams);
    QTRY_VERIFY(cover->isVisible());
    for (const char* panel : {"groupBox", "groupBox_3", "groupBox_2", "comboBox_Direct_marcodelay"})
        QVERIFY2(!widget(panel)->isEnabled(), panel);
    // The lock takes the focus away from the slider.
    QVERIFY(!slider->hasFocus());
    // Keys and clicks on locked controls change nothing.
    QTest::keyClick(slider, Qt::Key_Up);
    QTest::keyClick(widget("comboBox_rev_type"), Qt::Key_Down);
    clickButton(qobject_cast<QAbstractButton*>(widget("btn_echo_phase_180")));
    // Over seven ticks only the earlier edit goes out, and only once.
    m_rig->tick(7);
    QCOMPARE(m_rig->device().sends(), QStringList{mic(0x20, 5)});
    QCOMPARE(slider->value(), 5);
    m_rig->device().clearJournal();

    // Other lock bits leave the page alone.
    m_rig->setLockFlags(quint16(~LockFlag::kEffectParams));
    QTRY_VERIFY(cover->isHidden());
    QVERIFY(widget("groupBox_2")->isEnabled());
    m_rig->tick();
    QCOMPARE(m_rig->device().sends(), QStringList());
    QVERIFY(giveFocus(slider));
    // Up moves the slider from 5 to 6, which is sent on the next tick.
    QTest::keyClick(slider, Qt::Key_Up);
    m_rig->tick();
    QCOMPARE(m_rig->device().sends(), QStringList{mic(0x20, 6)});
}

void TestFormMikeEffect::dualEchoDerivesTheSecondEcho_data()
{
    QTest::addColumn<int>("echoTime");
    QTest::addColumn<int>("echoDepth");
    QTest::addColumn<int>("echo2Time");
    QTest::addColumn<int>("echo2Depth");

    // The rows fit echo 2 time = echo time - 3, floored at 0, and echo 2 depth = echo depth + 5,
    // capped at 100. For example, 20 and 60 give 17 and 65.
    QTest::newRow("short and deep") << 2 << 98 << 0 << 100;
    QTest::newRow("three steps") << 3 << 95 << 0 << 100;
    QTest::newRow("start values") << 20 << 60 << 17 << 65;
    QTest::newRow("longest") << 100 << 100 << 97 << 100;
}

// Shown, not sent: only the echo type goes out.
void TestFormMikeEffect::dualEchoDerivesTheSecondEcho()
{
    QFETCH(int, echoTime);
    QFETCH(int, echoDepth);
    QFETCH(int, echo2Time);
    QFETCH(int, echo2Depth);

    ProgramImage image = baselineProgram();
    // The load starts from a type other than Dual echo, so the pick below is a change.
    image.bytes[ProgramImage::echoType] = 0;
    image.bytes[ProgramImage::echoTime] = quint8(echoTime);
    image.bytes[ProgramImage::echoDepth] = quint8(echoDepth);
    m_rig->loadProgram(image);
    m_rig->tick();

    QVERIFY(operate(widget("comboBox_echo_type"), "pick", "2"));
    QCOMPARE(int(m_page->params().echo2Time.value), echo2Time);
    QCOMPARE(int(m_page->params().echo2Depth.value), echo2Depth);
    QCOMPARE(numericValue(widget("sld_echo_delay_2")), double(echo2Time));
    // For the start values this is (17 + 20) * 5 = 185 ms.
    QCOMPARE(numericValue(widget("spinBox_echo_delay_2")), double((echo2Time + 20) * 5));
    QCOMPARE(numericValue(widget("sldr_echo_depth_2")), double(echo2Depth));
    QCOMPARE(numericValue(widget("spinBox_echo_depth_2")), double(echo2Depth));
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList{mic(0x25, 2)});
}

void TestFormMikeEffect::echoTypeShowsOrCoversTheSecondEcho()
{
    auto* label = qobject_cast<QLabel*>(widget("label_2"));
    // THR_ECHO2 covers the second echo's controls whenever the echo type is not Dual echo.
    QWidget* cover = widget("THR_ECHO2");
    // No program is loaded, so the page's own start echo type applies.
    m_rig->tick();
    QVERIFY(cover->isVisible());
    QVERIFY(!widget("sld_echo_delay_2")->isEnabled());
    QCOMPARE(label->text(), QStringLiteral("ECHO Delay"));
    QCOMPARE(qobject_cast<QLabel*>(widget("label_8"))->text(), QStringLiteral("ECHO Depth"));

    // With Dual echo the cover hides, the second echo takes input and the captions number the two
    // echoes.
    QVERIFY(operate(widget("comboBox_echo_type"), "pick", "2"));
    m_rig->tick();
    QVERIFY(cover->isHidden());
    QVERIFY(widget("sld_echo_delay_2")->isEnabled());
    QCOMPARE(label->text(), QStringLiteral("ECHO1 Delay"));
    QCOMPARE(qobject_cast<QLabel*>(widget("label_13"))->text(), QStringLiteral("ECHO2 Depth"));

    // Type 1 covers the second echo again and drops the numbers from the captions.
    QVERIFY(operate(widget("comboBox_echo_type"), "pick", "1"));
    m_rig->tick();
    QVERIFY(cover->isVisible());
    QVERIFY(!widget("spinBox_echo_depth_2")->isEnabled());
    QCOMPARE(label->text(), QStringLiteral("ECHO Delay"));
}

void TestFormMikeEffect::reverbTypeResetsPreDelayAndTime()
{
    ProgramImage image = baselineProgram();
    // Pre-delay and time start away from type 0's values, so the reset can be seen.
    image.bytes[ProgramImage::reverbPreDelay] = 20;
    image.bytes[ProgramImage::reverbTime] = 10;
    image.bytes[ProgramImage::reverbType] = 3;
    m_rig->loadProgram(image);

    // Picking type 0 resets pre-delay to 0 and time to 32, which shows (32 + 5) / 10 = 3.7 s.
    QVERIFY(operate(widget("comboBox_rev_type"), "pick", "0"));
    QCOMPARE(numericValue(widget("sldr_rev_predelay")), 0.0);
    QCOMPARE(numericValue(widget("spinBox_rev_predelay")), 0.0);
    QCOMPARE(numericValue(widget("sldr_rev_delay")), 32.0);
    QCOMPARE(numericValue(widget("SpinBox_rev_delay")), 3.7);
    QCOMPARE(m_page->params().reverbPreDelay.value, quint8(0));
    QCOMPARE(m_page->params().reverbTime.value, quint8(32));
    // The reset values are stored, but only the type is sent.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList{mic(0x44, 0)});
}

void TestFormMikeEffect::valuesOutsideThePageAreKeptButNeverSent()
{
    // A live reference, so each check reads the values after the edit just made.
    const FormMikeEffect::Params& p = m_page->params();
    clickButton(qobject_cast<QAbstractButton*>(widget("radioButton_2")));
    QCOMPARE(p.fbcMode.value, quint8(1));
    clickButton(qobject_cast<QAbstractButton*>(widget("checkBox_FBC_SW")));
    QCOMPARE(p.fbcOn.value, quint8(1));
    QVERIFY(operate(widget("comboBox_FBC_PREC"), "pick", "3"));
    QCOMPARE(p.fbcLevel.value, quint8(3));
    QVERIFY(operate(widget("horizontalSlider"), "slide", "4"));
    QCOMPARE(p.effectRatio.value, quint8(4));
    // The ratio slider and the ratio combo mirror each other.
    QCOMPARE(numericValue(widget("comboBox")), 4.0);
    QVERIFY(operate(widget("comboBox"), "pick", "15"));
    QCOMPARE(p.effectRatio.value, quint8(15));
    QCOMPARE(numericValue(widget("horizontalSlider")), 15.0);
    QVERIFY(operate(widget("Slider_echoreverbdepth"), "slide", "70"));
    QCOMPARE(p.echoReverbDepth.value, quint8(70));
    QCOMPARE(numericValue(widget("spinBox_echoreverbdepth")), 70.0);
    // One edit of each control counts one pending.
    for (const PageParam* counted : {&p.fbcMode, &p.fbcOn, &p.fbcLevel, &p.echoReverbDepth})
        QCOMPARE(counted->pending, quint8(1));
    // The slider and then the combo make two edits of the same value.
    QCOMPARE(p.effectRatio.pending, quint8(2));

    // Seven ticks send none of these values.
    m_rig->tick(7);
    QCOMPARE(m_rig->device().sends(), QStringList());
}

void TestFormMikeEffect::echoCaptionsFollowTheLanguage()
{
    auto* label = qobject_cast<QLabel*>(widget("label_2"));
    m_rig->tick();
    QCOMPARE(label->text(), QStringLiteral("ECHO Delay"));
    // The caption follows the language on the next tick.
    m_rig->device().setChinese(true);
    m_rig->tick();
    QCOMPARE(label->text(), QStringLiteral("回声延时"));
    m_rig->device().setChinese(false);
    m_rig->tick();
    QCOMPARE(label->text(), QStringLiteral("ECHO Delay"));
}

// ---- The effect parameter tree ----------------------------------------------------

namespace {

// Maps a flat parameter index to its tree item. index / kGroupStride picks the top-level group, a
// remainder of 0 means the group itself, and any other remainder r means child r - 1. If the
// stride is 40, 82 is child 1 of top-level item 2.
QTreeWidgetItem* treeItem(QTreeWidget* tree, int index)
{
    QTreeWidgetItem* group = tree->topLevelItem(index / EffectParamTree::kGroupStride);
    const int position = index % EffectParamTree::kGroupStride;
    return position == 0 ? group : group->child(position - 1);
}

} // namespace

void TestFormMikeEffect::treeSelectionLoadsTheEditor_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("choices"); // items of the choice editor; 0 for a child

    // shown is the slider value after the item is selected. The three group rows use the choice
    // editor, all other rows the number editor.
    QTest::newRow("Reverb Time") << 82 << 20 << 0;
    QTest::newRow("HDAMP") << 41 << 0 << 0;
    QTest::newRow("Sub Tap1 Delay Time") << 48 << 90 << 0;
    QTest::newRow("Dir Output Volume") << 1 << 60 << 0;
    QTest::newRow("Direct group, stored 0, shown on") << 0 << 1 << 2;
    QTest::newRow("ECHO group") << 40 << 1 << 2;
    QTest::newRow("REVERB group") << 80 << 1 << 19;
}

void TestFormMikeEffect::treeSelectionLoadsTheEditor()
{
    QFETCH(int, index);
    QFETCH(int, shown);
    QFETCH(int, choices);

    auto* tree = m_page->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    auto* number = m_page->findChild<CMultSpinBox*>(QStringLiteral("spinbox_dis"));
    auto* choice = m_page->findChild<QComboBox*>(QStringLiteral("spinbox_dis_com"));
    auto* slider = m_page->findChild<QAbstractSlider*>(QStringLiteral("slider_param"));

    // The page starts on the Direct group.
    QCOMPARE(m_page->paramTree().selectedParamIndex(), 0);
    QCOMPARE(tree->topLevelItem(0)->text(1), QStringLiteral("ON"));
    QCOMPARE(tree->topLevelItem(1)->text(1), QStringLiteral("ON"));
    QCOMPARE(tree->topLevelItem(2)->text(1), QStringLiteral("Short room A"));

    // Selecting an item loads the editors with its type, range and value.
    tree->setCurrentItem(treeItem(tree, index));
    QCOMPARE(m_page->paramTree().selectedParamIndex(), index);
    QCOMPARE(number->type(), index);
    // The slider takes its range from the number editor.
    QCOMPARE(slider->maximum(), number->maximum());
    QCOMPARE(slider->value(), shown);
    if (choices) {
        QCOMPARE(choice->count(), choices);
        QCOMPARE(choice->currentIndex(), shown);
    } else {
        QCOMPARE(number->value(), shown);
        // A child's column 1 text matches the number editor's text.
        QCOMPARE(treeItem(tree, index)->text(1), number->text());
    }

    // No selection: the editor shows the Direct group.
    tree->clearSelection();
    QCOMPARE(number->type(), 0);
    QCOMPARE(slider->maximum(), 1);
    // Selecting items only loads values into the editors; it sends nothing.
    QCOMPARE(m_rig->device().sends(), QStringList());
}

void TestFormMikeEffect::reverbTypeOfTheTreeAppliesItsPreset_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("typeName");

    QTest::newRow("Gated Reverb A") << 15 << QList<int>{0, 32, 2, 60, 50, 22}
                                    << QStringList{"0ms", "3.2s", "100Hz", "60%", "50%", "22%"}
                                    << "Gated Reverb A";
    QTest::newRow("off takes the first column")
        << 0 << QList<int>{0, 25, 0, 38, 50, 0} << QStringList{"0ms", "2.5s", "关", "38%", "50%", "0%"}
        << "off";
    QTest::newRow("Cathedral") << 14 << QList<int>{5, 33, 2, 70, 50, 0}
                               << QStringList{"50ms", "3.3s", "100Hz", "70%", "50%", "0%"} << "Cathedral";
    QTest::newRow("Gated Plate B") << 18 << QList<int>{0, 30, 2, 50, 50, 38}
                                   << QStringList{"0ms", "3.0s", "100Hz", "50%", "50%", "38%"}
                                   << "Gated Plate B";
}

void TestFormMikeEffect::reverbTypeOfTheTreeAppliesItsPreset()
{
    QFETCH(int, type);
    QFETCH(QList<int>, values);
    QFETCH(QStringList, texts);
    QFETCH(QString, typeName);

    auto* tree = m_page->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    auto* slider = m_page->findChild<QAbstractSlider*>(QStringLiteral("slider_param"));
    // With the reverb group selected, the slider edits the reverb type.
    tree->setCurrentItem(treeItem(tree, EffectParamTree::kReverbGroup));
    QVERIFY(giveFocus(slider));
    slider->setValue(type == 1 ? 2 : 1); // away from the value first
    // QAbstractSlider emits valueChanged only on a real change, which the previous step makes sure
    // of.
    slider->setValue(type);

    const EffectParamTree& params = m_page->paramTree();
    // The type byte sits at the group's own index. The preset rows follow it from kReverbGroup + 1
    // on.
    QCOMPARE(int(params.byteAt(EffectParamTree::kReverbGroup)), type);
    QTreeWidgetItem* reverb = tree->topLevelItem(2);
    QCOMPARE(reverb->text(1), typeName);
    for (int row = 0; row < kReverbPresetRows; ++row) {
        QCOMPARE(int(params.byteAt(EffectParamTree::kReverbGroup + 1 + row)), values.at(row));
        QCOMPARE(reverb->child(row)->text(1), texts.at(row));
        // The preset is no edit of those positions.
        QCOMPARE(params.pendingAt(EffectParamTree::kReverbGroup + 1 + row), quint8(0));
    }
    // Type 0 disables every child of the reverb group; any other type enables all of them.
    for (int child = 0; child < reverb->childCount(); ++child)
        QCOMPARE(reverb->child(child)->flags().testFlag(Qt::ItemIsEnabled), type != 0);
    m_rig->tick(3);
    // Neither the type nor its preset is sent.
    QCOMPARE(m_rig->device().sends(), QStringList());
}

void TestFormMikeEffect::echoGroupEnablesItsChildren()
{
    auto* tree = m_page->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    auto* slider = m_page->findChild<QAbstractSlider*>(QStringLiteral("slider_param"));
    QTreeWidgetItem* echo = tree->topLevelItem(1);
    QCOMPARE(echo->childCount(), 15);
    tree->setCurrentItem(echo);
    QVERIFY(giveFocus(slider));

    // 0 turns the echo group off: its text shows OFF, its byte is 0 and every child is disabled.
    slider->setValue(0);
    QCOMPARE(echo->text(1), QStringLiteral("OFF"));
    QCOMPARE(m_page->paramTree().byteAt(EffectParamTree::kEchoGroup), quint8(0));
    for (int child = 0; child < echo->childCount(); ++child)
        QVERIFY(!echo->child(child)->flags().testFlag(Qt::ItemIsEnabled));

    slider->setValue(1);
    QCOMPARE(echo->text(1), QStringLiteral("ON"));
    for (int child = 0; child < echo->childCount(); ++child)
        QVERIFY(echo->child(child)->flags().testFlag(Qt::ItemIsEnabled));
    // Two edits of the group, 0 and then 1, count two pending.
    QCOMPARE(m_page->paramTree().pendingAt(EffectParamTree::kEchoGroup), quint8(2));
}

void TestFormMikeEffect::directGroupIsStoredInverted()
{
    auto* tree = m_page->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    auto* slider = m_page->findChild<QAbstractSlider*>(QStringLiteral("slider_param"));
    tree->setCurrentItem(tree->topLevelItem(0));
    QVERIFY(giveFocus(slider));
    // The slider shows 0 as OFF but stores 1; the group's byte is the inverse of what is shown.
    slider->setValue(0);
    QCOMPARE(m_page->paramTree().byteAt(EffectParamTree::kDirectGroup), quint8(1));
    QCOMPARE(tree->topLevelItem(0)->text(1), QStringLiteral("OFF"));
    slider->setValue(1); // "ON"
    QCOMPARE(m_page->paramTree().byteAt(EffectParamTree::kDirectGroup), quint8(0));
    QCOMPARE(tree->topLevelItem(0)->text(1), QStringLiteral("ON"));
}

void TestFormMikeEffect::childEditStoresAndWritesItsText()
{
    auto* tree = m_page->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    auto* number = m_page->findChild<CMultSpinBox*>(QStringLiteral("spinbox_dis"));
    auto* slider = m_page->findChild<QAbstractSlider*>(QStringLiteral("slider_param"));
    const int mainTapFeedback = 45;
    tree->setCurrentItem(treeItem(tree, mainTapFeedback));
    // Typing into the number editor makes the edit; the slider and the item's text follow it.
    QVERIFY(operate(number, "type", "55"));

    QCOMPARE(m_page->paramTree().byteAt(mainTapFeedback), quint8(55));
    QCOMPARE(m_page->paramTree().pendingAt(mainTapFeedback), quint8(1));
    QCOMPARE(slider->value(), 55);
    QCOMPARE(treeItem(tree, mainTapFeedback)->text(1), QStringLiteral("55%"));
    // The tree edit is counted as pending, but these ticks send nothing.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList());
}

// ---- On the line ----------------------------------------------------------------------

void TestFormMikeEffect::echoPhaseClickIsOneFrameOnTheLine()
{
    // The rig's page is closed, so only this page sends on the line.
    m_page.close();
    OnlinePageRig line;
    // start() with no argument begins online; offlineEditsAreNotSentLater passes false to begin
    // offline.
    QVERIFY(line.start());
    FormMikeEffect page;
    QVERIFY(showActive(page));

    clickButton(page.findChild<QAbstractButton*>(QStringLiteral("btn_echo_phase_180")));
    line.tick();
    // The click's frame must arrive.
    QVERIFY(line.waitForFrames(1));
    // Five more ticks give the page room to send anything else before the marker edit.
    line.tick(5);

    // A later edit marks the end of what the click sent.
    auto* slider = page.findChild<QAbstractSlider*>(QStringLiteral("sld_direct_gain"));
    QVERIFY(giveFocus(slider));
    slider->setValue(50);
    line.tick();
    QVERIFY(line.waitForFrames(2));

    // The first frame is given byte for byte. The second is built by encodeRequest from 0x11, the
    // direct gain id used by mic(), and 0x32, which is 50.
    const QList<QByteArray> expected = {frameFromHex("11 22 33 03 01 40 02 21 01 65 44 55 66"),
                                        fakeframes::encodeRequest(kMicCommand, QByteArray::fromHex("1132"))};
    QCOMPARE(line.frames(), expected);
}

void TestFormMikeEffect::sliderBurstIsSixFramesOnTheLine()
{
    m_page.close();
    OnlinePageRig line;
    QVERIFY(line.start());
    FormMikeEffect page;
    QVERIFY(showActive(page));

    auto* echoGain = page.findChild<QAbstractSlider*>(QStringLiteral("sldr_echo_vol"));
    QVERIFY(giveFocus(echoGain));
    for (int step = 1; step <= 10; ++step)
        echoGain->setValue(step);
    // Eight ticks are more than the six repeats need.
    line.tick(8);

    auto* directGain = page.findChild<QAbstractSlider*>(QStringLiteral("sld_direct_gain"));
    QVERIFY(giveFocus(directGain));
    directGain->setValue(50);
    line.tick();
    // Seven frames are expected: six for the burst and one for the marker edit.
    QVERIFY(line.waitForFrames(7));

    // 0x20 is the echo gain id and 0x0a is 10, the newest value of the burst.
    QList<QByteArray> expected(6, fakeframes::encodeRequest(kMicCommand, QByteArray::fromHex("200a")));
    expected.append(fakeframes::encodeRequest(kMicCommand, QByteArray::fromHex("1132")));
    QCOMPARE(line.frames(), expected);
}

void TestFormMikeEffect::offlineEditsAreNotSentLater()
{
    m_page.close();
    OnlinePageRig line;
    // The line begins offline.
    QVERIFY(line.start(false));
    FormMikeEffect page;
    QVERIFY(showActive(page));

    clickButton(page.findChild<QAbstractButton*>(QStringLiteral("btn_echo_phase_180")));
    // The click is made while offline, and ticks pass before going online.
    line.tick(7);
    QVERIFY(line.goOnline());
    // The ticks after going online must not send the earlier click.
    line.tick(3);

    auto* slider = page.findChild<QAbstractSlider*>(QStringLiteral("sld_direct_gain"));
    QVERIFY(giveFocus(slider));
    slider->setValue(50);
    line.tick();
    // Only the marker frame arrives.
    QVERIFY(line.waitForFrames(1));
    QCOMPARE(line.frames(),
             QList<QByteArray>{fakeframes::encodeRequest(kMicCommand, QByteArray::fromHex("1132"))});
}

// Creates the application object that the widgets need and runs every case.
QTEST_MAIN(TestFormMikeEffect)
#include "tst_formmikeeffect.moc"
