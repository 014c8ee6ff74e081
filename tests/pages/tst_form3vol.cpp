// The volume strip: every edit path, typed values, the send order and the six
// repeats, the hot-key steps with their ends and covers, setup maxima,
// program loads, the four lock covers, and the frames on the line.

#include "device/programimage.h"
#include "pages/form3vol.h"
#include "support/pagetestrig.h"

#include "controls/spinboxtyping.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTest>

#include <cmath>

namespace {

// Builds the expected journal text of one microphone-side send. In this file id 1 is the
// microphone volume, 0x10 the effect volume and 5 the FBX byte.
QString mic(int id, int value)
{
    return sendText("setMicParam", id, value);
}

// Builds the expected journal text of one music-side send; id 0 is the music volume in every use
// here.
QString music(int id, int value)
{
    return sendText("setMusicParam", id, value);
}

using StepSlot = void (Form3Vol::*)();

} // namespace

// Every test function and data row works on a page that init opens on the rig, and cleanup closes
// that page again afterwards.
class TestForm3Vol : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAtTheFormValues();
    void editPathsStoreMirrorAndSend_data();
    void editPathsStoreMirrorAndSend();
    void typedValueWaitsForTheEndOfEditing();
    void sendsFollowTheFixedOrder();
    void burstIsSentSixTimesWithTheNewest();

    void stepsStopAtTheControlsEnd_data();
    void stepsStopAtTheControlsEnd();
    void lockBitsCoverTheirControls_data();
    void lockBitsCoverTheirControls();
    void coveredVolumesTakeNoSteps();

    void setupMaxima_data();
    void setupMaxima();
    void programLoadFillsWidgetsAndSendsNothing_data();
    void programLoadFillsWidgetsAndSendsNothing();

    void editsOnTheLine();

private:
    QWidget* widget(const char* name) const { return m_page.widget(name); }
    // qobject_cast gives null when the named child is not a QDoubleSpinBox, so only the three
    // volume boxes are fetched through this helper.
    QDoubleSpinBox* box(const char* name) const { return qobject_cast<QDoubleSpinBox*>(widget(name)); }
    void loadVolumes(int music, int mike, int effect, int fbx);

    PageTestRig m_rig;
    PageUnderTest<Form3Vol> m_page;
};

void TestForm3Vol::init()
{
    QVERIFY(m_page.open(m_rig));
}

void TestForm3Vol::cleanup()
{
    m_page.close();
}

// Puts four bytes into an otherwise default program image and hands it to the rig as a program
// load, so the page receives them as a load and not as operator edits.
void TestForm3Vol::loadVolumes(int music, int mike, int effect, int fbx)
{
    ProgramImage image;
    image.bytes[ProgramImage::musicInputGain] = quint8(music);
    image.bytes[ProgramImage::micGain] = quint8(mike);
    image.bytes[ProgramImage::micEffectGain] = quint8(effect);
    image.bytes[ProgramImage::fbx] = quint8(fbx);
    m_rig.loadProgram(image);
}

// The rows below pair music and effect byte b with (b − 61) / 2 dB, and microphone byte b with (b
// − 51) / 2 dB. So the start byte 21 shows -20.0 dB on the music box and -15.0 dB on the
// microphone box. The seven ticks show that opening the page sends nothing.
void TestForm3Vol::startsAtTheFormValues()
{
    QCOMPARE(numericValue(widget("sldrmusicvol")), 21.0);
    QCOMPARE(box("spinBox_musicvol")->value(), -20.0);
    QCOMPARE(box("spinBox_mikevol")->value(), -15.0);
    QCOMPARE(box("spinBox_effectvol")->value(), -20.0);
    QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_FBX"))->currentText(), QStringLiteral("Off"));
    // The cover name is the failure message, so a visible cover names itself in the test log.
    for (const char* cover : {"THR_music", "THR_mike", "THR_effect", "THR_FBX"})
        QVERIFY2(!widget(cover)->isVisible(), cover);
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList());
}

// Each row holds one edit: the widget, how it is operated (slide, type or pick) and with what, the
// twin that mirrors it and what the twin must show, the source's text where checked, and the one
// send expected.
void TestForm3Vol::editPathsStoreMirrorAndSend_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("twin");
    QTest::addColumn<double>("twinShows");
    QTest::addColumn<QString>("sourceText"); // empty: not checked
    QTest::addColumn<QString>("sent");

    // clang-format off
    QTest::newRow("music slider to mute")
        << "sldrmusicvol" << "slide" << "0" << "spinBox_musicvol" << -30.5 << "" << music(0, 0);
    // -20.3 dB lies between the half-dB steps. The box snaps it to -20.5 dB, which is byte 20
    // since (20 − 61) / 2 = -20.5. The snap is a second edit of the same byte.
    QTest::newRow("music typed between steps")
        << "spinBox_musicvol" << "type" << "-20.3" << "sldrmusicvol" << 20.0 << "-20.5dB" << music(0, 20);
    // Byte 0 is the bottom, where the box shows "Mute" instead of -30.5dB.
    QTest::newRow("music typed to mute")
        << "spinBox_musicvol" << "type" << "-30.5" << "sldrmusicvol" << 0.0 << "Mute" << music(0, 0);
    // The microphone slider tops out at 63, shown as (63 − 51) / 2 = 6.0 dB, unlike the 61 of
    // music and effect.
    QTest::newRow("microphone slider to the top")
        << "sldrmikevol" << "slide" << "63" << "spinBox_mikevol" << 6.0 << "" << mic(1, 63);
    // -25 falls exactly on a step, since (1 − 51) / 2 = -25, so there is no snap and it goes out
    // once.
    QTest::newRow("microphone typed -25")
        << "spinBox_mikevol" << "type" << "-25" << "sldrmikevol" << 1.0 << "-25.0dB" << mic(1, 1);
    // Effect byte 45 is mirrored as (45 − 61) / 2 = -8.0 dB.
    QTest::newRow("effect slider")
        << "sldreffectvol" << "slide" << "45" << "spinBox_effectvol" << -8.0 << "" << mic(0x10, 45);
    // 0 dB on the effect box is byte 61, the slider's top.
    QTest::newRow("effect typed 0")
        << "spinBox_effectvol" << "type" << "0" << "sldreffectvol" << 61.0 << "0.0dB" << mic(0x10, 61);
    // FBX has no twin. The empty twin skips the mirror check, and the picked 3 goes out as the
    // byte itself.
    QTest::newRow("FBX 3")
        << "comboBox_FBX" << "pick" << "3" << "" << 0.0 << "" << mic(5, 3);
    // clang-format on
}

// One edit: the byte is stored, the twin shows it, the next tick sends it
// once, and the ticks after it send nothing more.
void TestForm3Vol::editPathsStoreMirrorAndSend()
{
    QFETCH(QString, source);
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(QString, twin);
    QFETCH(double, twinShows);
    QFETCH(QString, sourceText);
    QFETCH(QString, sent);

    // The QByteArray from toLatin1() is a temporary, so constData() stays valid only until the end
    // of this statement. That is long enough for the name lookup.
    QWidget* sourceWidget = widget(source.toLatin1().constData());
    QVERIFY(operate(sourceWidget, action, value));
    if (!twin.isEmpty())
        QCOMPARE(numericValue(widget(twin.toLatin1().constData())), twinShows);
    if (!sourceText.isEmpty())
        QCOMPARE(qobject_cast<QAbstractSpinBox*>(sourceWidget)->text(), sourceText);
    // Three ticks: the first sends, and the other two must add nothing.
    m_rig.tick(3);
    // A typed value between steps snaps back to the step, which counts once more.
    const bool snappedBack
        = action == QLatin1String("type") && numericValue(sourceWidget) != value.toDouble();
    // QStringList(n, s) holds n copies of s. For the -20.3 row the box now shows -20.5, which
    // differs from the typed value, so two copies of music(0, 20) are expected.
    QCOMPARE(m_rig.device().sends(), QStringList(snappedBack ? 2 : 1, sent));
}

// Typing "-25" passes through "-2"; only the finished value is an edit.
void TestForm3Vol::typedValueWaitsForTheEndOfEditing()
{
    QDoubleSpinBox* mike = box("spinBox_mikevol");
    QVERIFY(giveFocus(mike));
    SpinBoxTyping::typeOver(*mike, QStringLiteral("-25"));
    // Two ticks while the box still holds unfinished text must send nothing.
    m_rig.tick(2);
    QCOMPARE(m_rig.device().sends(), QStringList());
    // Enter ends the editing. Only then is -25 dB, byte 1, taken as the edit and sent on the next
    // tick.
    SpinBoxTyping::pressEnter(*mike);
    m_rig.tick(2);
    QCOMPARE(m_rig.device().sends(), QStringList{mic(1, 1)});
}

// The edits are made as FBX, microphone, effect, music. One tick must still send music, effect,
// microphone, FBX, so the order is the page's own and not the order of editing.
void TestForm3Vol::sendsFollowTheFixedOrder()
{
    QVERIFY(operate(widget("comboBox_FBX"), "pick", "2"));
    QVERIFY(operate(widget("sldrmikevol"), "slide", "30"));
    QVERIFY(operate(widget("sldreffectvol"), "slide", "31"));
    QVERIFY(operate(widget("sldrmusicvol"), "slide", "32"));
    m_rig.tick();
    QCOMPARE(m_rig.device().sends(), (QStringList{music(0, 32), mic(0x10, 31), mic(1, 30), mic(5, 2)}));
}

void TestForm3Vol::burstIsSentSixTimesWithTheNewest()
{
    auto* slider = qobject_cast<QAbstractSlider*>(widget("sldreffectvol"));
    QVERIFY(giveFocus(slider));
    for (int step = 1; step <= 10; ++step)
        slider->setValue(step);
    // Ten values in one burst with focus on the slider. Over eight ticks only the last value, 10,
    // goes out, and it goes out exactly six times; 1 to 9 never reach the journal.
    m_rig.tick(8);
    QCOMPARE(m_rig.device().sends(), QStringList(6, mic(0x10, 10)));
}

// Each row names a step slot, the byte loaded first, an optional setup maximum (index and value),
// a step count, the slider and box to check, the stored byte afterwards, what each widget shows,
// and the sends expected.
void TestForm3Vol::stepsStopAtTheControlsEnd_data()
{
    QTest::addColumn<StepSlot>("slot");
    QTest::addColumn<int>("start"); // the volume's byte, from a program
    QTest::addColumn<int>("maximumIndex"); // RC_SETUP_VALUE index, -1 none
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("byte"); // the volume afterwards
    QTest::addColumn<double>("sliderShows");
    QTest::addColumn<double>("boxShows");
    QTest::addColumn<QStringList>("sent"); // one tick after each step

    // clang-format off
    QTest::newRow("music down at 0")
        << &Form3Vol::music_dec_slot << 0 << -1 << 0 << 1 << "sldrmusicvol" << "spinBox_musicvol"
        << 0 << 0.0 << -30.5 << QStringList{music(0, 0)};
    QTest::newRow("music up")
        << &Form3Vol::music_add_slot << 21 << -1 << 0 << 1 << "sldrmusicvol" << "spinBox_musicvol"
        << 22 << 22.0 << -19.5 << QStringList{music(0, 22)};
    // Two up steps at the top 61 leave the byte unchanged, but each one sends 61 again.
    QTest::newRow("music up at 61")
        << &Form3Vol::music_add_slot << 61 << -1 << 0 << 2 << "sldrmusicvol" << "spinBox_musicvol"
        << 61 << 61.0 << 0.0 << QStringList(2, music(0, 61));
    // Maximum index 1 is the music maximum. From 39 the first step reaches 40, and the next two
    // stay there but are still sent, giving three copies of 40. The box shows (40 − 61) / 2 =
    // -10.5.
    QTest::newRow("music up to a lowered maximum")
        << &Form3Vol::music_add_slot << 39 << 1 << 40 << 3 << "sldrmusicvol" << "spinBox_musicvol"
        << 40 << 40.0 << -10.5 << QStringList(3, music(0, 40));
    // The loaded 50 lies above the maximum 40. The slider shows its top 40, yet the down steps
    // start from the stored 50, giving 49 and then 48, while the slider stays at 40.
    QTest::newRow("music down from above a lowered maximum")
        << &Form3Vol::music_dec_slot << 50 << 1 << 40 << 2 << "sldrmusicvol" << "spinBox_musicvol"
        << 48 << 40.0 << -10.5 << QStringList{music(0, 49), music(0, 48)};
    // An up step from a byte above the maximum neither moves it nor sends anything. Compare the
    // step at 61, which is sent.
    QTest::newRow("music up from above a lowered maximum")
        << &Form3Vol::music_add_slot << 50 << 1 << 40 << 1 << "sldrmusicvol" << "spinBox_musicvol"
        << 50 << 40.0 << -10.5 << QStringList();
    // The microphone top 63 behaves like the music top 61: one step, one send of the same byte.
    QTest::newRow("microphone up at 63")
        << &Form3Vol::mike_add_slot << 63 << -1 << 0 << 1 << "sldrmikevol" << "spinBox_mikevol"
        << 63 << 63.0 << 6.0 << QStringList{mic(1, 63)};
    // Index 0 is the microphone maximum. 50 shows as (50 − 51) / 2 = -0.5 dB.
    QTest::newRow("microphone up to a lowered maximum")
        << &Form3Vol::mike_add_slot << 49 << 0 << 50 << 2 << "sldrmikevol" << "spinBox_mikevol"
        << 50 << 50.0 << -0.5 << QStringList(2, mic(1, 50));
    // Byte 9 on the microphone scale is (9 − 51) / 2 = -21.0 dB.
    QTest::newRow("microphone down")
        << &Form3Vol::mike_dec_slot << 10 << -1 << 0 << 1 << "sldrmikevol" << "spinBox_mikevol"
        << 9 << 9.0 << -21.0 << QStringList{mic(1, 9)};
    // A microphone byte of 63 above the maximum 50 stays 63 under an up step, and nothing is sent.
    QTest::newRow("microphone up from above a lowered maximum")
        << &Form3Vol::mike_add_slot << 63 << 0 << 50 << 1 << "sldrmikevol" << "spinBox_mikevol"
        << 63 << 50.0 << -0.5 << QStringList();
    QTest::newRow("effect down at 0")
        << &Form3Vol::effect_dec_slot << 0 << -1 << 0 << 1 << "sldreffectvol" << "spinBox_effectvol"
        << 0 << 0.0 << -30.5 << QStringList{mic(0x10, 0)};
    // Index 4 is the effect maximum, here 60, one below the effect slider's top.
    QTest::newRow("effect up to a lowered maximum")
        << &Form3Vol::effect_add_slot << 59 << 4 << 60 << 3 << "sldreffectvol" << "spinBox_effectvol"
        << 60 << 60.0 << -0.5 << QStringList(3, mic(0x10, 60));
    // With the maximum 20, a down step from 61 stores 60 and sends it, while the slider shows 20
    // and the box (20 − 61) / 2 = -20.5.
    QTest::newRow("effect down from above a lowered maximum")
        << &Form3Vol::effect_dec_slot << 61 << 4 << 20 << 1 << "sldreffectvol" << "spinBox_effectvol"
        << 60 << 20.0 << -20.5 << QStringList{mic(0x10, 60)};
    // clang-format on
}

// A step at the end still counts, so the end value goes out again. A step
// never moves a volume the other way, whatever the slider shows.
void TestForm3Vol::stepsStopAtTheControlsEnd()
{
    QFETCH(StepSlot, slot);
    QFETCH(int, start);
    QFETCH(int, maximumIndex);
    QFETCH(int, maximum);
    QFETCH(int, steps);
    QFETCH(QString, slider);
    QFETCH(QString, box);
    QFETCH(int, byte);
    QFETCH(double, sliderShows);
    QFETCH(double, boxShows);
    QFETCH(QStringList, sent);

    // The same byte goes to all three volumes, with FBX 0. Only the volume named by the row's
    // slider is checked later.
    loadVolumes(start, start, start, 0);
    // The hot keys step without the focus; a focused slider would count the
    // clamp of a new maximum as an edit of its own.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    // Rows with index -1 set no maximum.
    if (maximumIndex >= 0)
        m_rig.broadcast(RC_SETUP_VALUE, maximum, maximumIndex);
    // Clearing after the load and the maximum leaves only the steps in the journal.
    m_rig.device().clearJournal();

    // One tick after each step, so every step is sent by itself.
    for (int i = 0; i < steps; ++i) {
        ((*m_page).*slot)();
        m_rig.tick();
    }
    // Seven more ticks must add no repeat of any step.
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), sent);
    const Form3Vol::Params& p = m_page->params();
    // Picks the stored byte of the volume whose slider the row names. Any name other than the
    // music or microphone slider falls to the effect volume.
    const quint8 volume = slider == QLatin1String("sldrmusicvol") ? p.musicVol.value
        : slider == QLatin1String("sldrmikevol")                  ? p.mikeVol.value
                                                                  : p.effectVol.value;
    QCOMPARE(int(volume), byte);
    QCOMPARE(numericValue(widget(slider.toLatin1().constData())), sliderShows);
    QCOMPARE(numericValue(widget(box.toLatin1().constData())), boxShows);
}

void TestForm3Vol::lockBitsCoverTheirControls_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("covered"); // cover names

    QTest::newRow("unlocked") << 0x0000 << QStringList();
    // Bit 0x0100 covers music only.
    QTest::newRow("music") << 0x0100 << QStringList{"THR_music"};
    QTest::newRow("microphone") << 0x0001 << QStringList{"THR_mike"};
    QTest::newRow("effect") << 0x0020 << QStringList{"THR_effect"};
    QTest::newRow("FBX") << 0x0008 << QStringList{"THR_FBX"};
    // 0xC629 holds 0x0001, 0x0008 and 0x0020 but not 0x0100, so three covers show and music stays
    // open.
    QTest::newRow("0xC629") << 0xC629 << QStringList{"THR_mike", "THR_effect", "THR_FBX"};
    // 0xFED6 is every bit except 0x0129, the union of the four lock bits, so nothing is covered.
    QTest::newRow("other bits") << 0xFED6 << QStringList();
}

// Edits pending when the lock arrives are still sent, covered or not.
void TestForm3Vol::lockBitsCoverTheirControls()
{
    QFETCH(int, flags);
    QFETCH(QStringList, covered);

    // One row of the page: its cover, the control edited, the twin box (null for the FBX combo,
    // which has none), and the send its edit must produce.
    struct Group
    {
        const char* cover;
        const char* control;
        const char* twin;
        QString sent;
    };
    // The rows are listed in the page's send order (music, effect, microphone, FBX), so the list
    // built from them matches the journal's order.
    const Group groups[] = {
        {"THR_music", "sldrmusicvol", "spinBox_musicvol", music(0, 30)},
        {"THR_effect", "sldreffectvol", "spinBox_effectvol", mic(0x10, 30)},
        {"THR_mike", "sldrmikevol", "spinBox_mikevol", mic(1, 30)},
        {"THR_FBX", "comboBox_FBX", nullptr, mic(5, 4)},
    };
    // Sliders slide to 30 and the combo picks 4, all before the lock arrives.
    for (const Group& group : groups)
        QVERIFY(operate(widget(group.control), group.twin ? "slide" : "pick", group.twin ? "30" : "4"));
    m_rig.setLockFlags(quint16(flags));

    QStringList expected;
    for (const Group& group : groups) {
        const bool isCovered = covered.contains(QLatin1String(group.cover));
        // A cover is visible exactly when the row lists it, and its control and twin are disabled
        // exactly then.
        QVERIFY2(widget(group.cover)->isVisible() == isCovered, group.cover);
        QVERIFY2(widget(group.control)->isEnabled() == !isCovered, group.control);
        if (group.twin)
            QVERIFY2(widget(group.twin)->isEnabled() == !isCovered, group.twin);
        // Every group's send is expected, whether it is covered or not.
        expected << group.sent;
    }
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), expected);
}

// Under 0xC629 only the music volume is free.
void TestForm3Vol::coveredVolumesTakeNoSteps()
{
    // 0xC629 covers the microphone, effect and FBX, and leaves music open.
    m_rig.setLockFlags(0xC629);
    // Steps on covered volumes are ignored: the bytes stay at the form's 21, the slider does not
    // move, and nothing goes out.
    for (StepSlot slot : {&Form3Vol::mike_dec_slot, &Form3Vol::mike_add_slot, &Form3Vol::effect_dec_slot,
                          &Form3Vol::effect_add_slot})
        ((*m_page).*slot)();
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList());
    QCOMPARE(m_page->params().mikeVol.value, quint8(21));
    QCOMPARE(m_page->params().effectVol.value, quint8(21));
    QCOMPARE(numericValue(widget("sldrmikevol")), 21.0);

    // Music is open, so one down step from 21 sends 20.
    m_page->music_dec_slot();
    m_rig.tick();
    QCOMPARE(m_rig.device().sends(), QStringList{music(0, 20)});
}

// Each row gives the setup index that gets the value 20, the slider and box of the volume checked,
// and their maxima afterwards.
void TestForm3Vol::setupMaxima_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("sliderMaximum");
    QTest::addColumn<double>("boxMaximum");

    // Index 0 limits the microphone: the box maximum becomes (20 − 51) / 2 = -15.5.
    QTest::newRow("microphone") << 0 << "sldrmikevol"
                                << "spinBox_mikevol" << 20 << -15.5;
    // Index 1 limits music: (20 − 61) / 2 = -20.5.
    QTest::newRow("music") << 1 << "sldrmusicvol"
                           << "spinBox_musicvol" << 20 << -20.5;
    QTest::newRow("effect") << 4 << "sldreffectvol"
                            << "spinBox_effectvol" << 20 << -20.5;
    // Indices 2 and 3 change nothing here, so the slider keeps its top 61 and the box keeps 0.0.
    QTest::newRow("subwoofer maximum ignored") << 2 << "sldrmusicvol"
                                               << "spinBox_musicvol" << 61 << 0.0;
    QTest::newRow("centre maximum ignored") << 3 << "sldreffectvol"
                                            << "spinBox_effectvol" << 61 << 0.0;
}

// The clamp that a lower maximum causes on the focused slider is the
// operator's edit: that volume takes the maximum and sends it.
void TestForm3Vol::setupMaxima()
{
    QFETCH(int, index);
    QFETCH(QString, slider);
    QFETCH(QString, box);
    QFETCH(int, sliderMaximum);
    QFETCH(double, boxMaximum);

    auto* sliderWidget = qobject_cast<QAbstractSlider*>(widget(slider.toLatin1().constData()));
    // Focus makes the clamp that follows count as an edit.
    QVERIFY(giveFocus(sliderWidget));
    m_rig.broadcast(RC_SETUP_VALUE, 20, index);
    QCOMPARE(sliderWidget->maximum(), sliderMaximum);
    QCOMPARE(this->box(box.toLatin1().constData())->maximum(), boxMaximum);
    // All three volumes start at 21. A maximum of 20 pulls the focused slider down to 20, and an
    // ignored maximum leaves it at 21.
    QCOMPARE(sliderWidget->value(), qMin(21, sliderMaximum));
    m_rig.tick(3);
    // Only rows whose maximum is below the starting 21 clamp. Those must send exactly once, and
    // the others must send nothing.
    const bool clamped = sliderMaximum < 21;
    QCOMPARE(m_rig.device().sends().size(), clamped ? 1 : 0);
    // Gives the expected byte per volume: the maximum for the focused slider in a clamping row,
    // otherwise 21. In the microphone row, for example, the microphone ends at 20 while music and
    // effect stay at 21.
    const auto expected = [&](const char* name) {
        return quint8(clamped && slider == QLatin1String(name) ? sliderMaximum : 21);
    };
    QCOMPARE(m_page->params().musicVol.value, expected("sldrmusicvol"));
    QCOMPARE(m_page->params().mikeVol.value, expected("sldrmikevol"));
    QCOMPARE(m_page->params().effectVol.value, expected("sldreffectvol"));
}

void TestForm3Vol::programLoadFillsWidgetsAndSendsNothing_data()
{
    QTest::addColumn<int>("music");
    QTest::addColumn<int>("mike");
    QTest::addColumn<int>("effect");
    QTest::addColumn<int>("fbx");
    // The four texts come in the order music, microphone, effect, FBX. fbxByte is what the page
    // stores for FBX.
    QTest::addColumn<QStringList>("texts"); // music, microphone, effect, FBX
    QTest::addColumn<int>("fbxByte");

    // Music 40 shows (40 − 61) / 2 = -10.5, the microphone top 63 shows 6.0 and effect 0 shows
    // "Mute". FBX 7 shows "Off" and is stored as 0.
    QTest::newRow("ends and FBX 7") << 40 << 63 << 0 << 7 << QStringList{"-10.5dB", "6.0dB", "Mute", "Off"}
                                    << 0;
    // A microphone byte of 0 also shows "Mute". FBX 6 likewise becomes "Off" and 0.
    QTest::newRow("FBX 6") << 1 << 0 << 61 << 6 << QStringList{"-30.0dB", "Mute", "0.0dB", "Off"} << 0;
    // Microphone 51 is 0.0 dB and effect 21 is -20.0 dB. FBX 5 is kept as 5.
    QTest::newRow("FBX 5") << 61 << 51 << 21 << 5 << QStringList{"0.0dB", "0.0dB", "-20.0dB", "5(M)"} << 5;
    // Bytes above the slider tops (70, 200 and 62) show the tops' texts.
    QTest::newRow("volumes past the sliders")
        << 70 << 200 << 62 << 1 << QStringList{"0.0dB", "6.0dB", "0.0dB", "1(S)"} << 1;
}

void TestForm3Vol::programLoadFillsWidgetsAndSendsNothing()
{
    QFETCH(int, music);
    QFETCH(int, mike);
    QFETCH(int, effect);
    QFETCH(int, fbx);
    QFETCH(QStringList, texts);
    QFETCH(int, fbxByte);

    // Focus sits on the FBX combo, so the load must not be taken for an operator's edit even on a
    // focused control.
    QVERIFY(giveFocus(widget("comboBox_FBX")));
    loadVolumes(music, mike, effect, fbx);
    QCOMPARE(box("spinBox_musicvol")->text(), texts.at(0));
    QCOMPARE(box("spinBox_mikevol")->text(), texts.at(1));
    QCOMPARE(box("spinBox_effectvol")->text(), texts.at(2));
    QCOMPARE(qobject_cast<QComboBox*>(widget("comboBox_FBX"))->currentText(), texts.at(3));
    // Bytes past a slider's end are kept as they came.
    QCOMPARE(int(m_page->params().musicVol.value), music);
    QCOMPARE(int(m_page->params().mikeVol.value), mike);
    QCOMPARE(int(m_page->params().effectVol.value), effect);
    // FBX differs from the volumes: 6 and 7 are stored as 0, while 1 and 5 stay.
    QCOMPARE(int(m_page->params().fbx.value), fbxByte);
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList());
}

void TestForm3Vol::editsOnTheLine()
{
    // The rig's page is closed and a separate page is shown on the online rig, so the frames
    // written to the line can be compared whole.
    m_page.close();
    OnlinePageRig line;
    QVERIFY(line.start());
    Form3Vol page;
    QVERIFY(showActive(page));

    ProgramImage image;
    image.bytes[ProgramImage::musicInputGain] = 0;
    // Loads a program with music at 0. The down step at 0 still counts, and that gives the first
    // frame.
    g_programImage = image;
    line.device().notifyRefresh(RC_PROGRAM_LOADED, 0, 0);
    page.music_dec_slot();
    line.tick();
    QVERIFY(line.waitForFrames(1));

    auto* musicBox = page.findChild<QDoubleSpinBox*>(QStringLiteral("spinBox_musicvol"));
    // -20.3 snaps to -20.5, so this edit gives the second and third frames.
    QVERIFY(operate(musicBox, "type", "-20.3"));
    QCOMPARE(musicBox->value(), -20.5);
    line.tick();
    QVERIFY(line.waitForFrames(2));

    // Picking FBX 3 gives the fourth frame.
    QVERIFY(operate(page.findChild<QComboBox*>(QStringLiteral("comboBox_FBX")), "pick", "3"));
    line.tick();
    QVERIFY(line.waitForFrames(3));

    // The music maximum becomes 40 and the music byte 39. Three up steps then reach 40 and stay
    // there, each sent, which gives frames five to seven.
    line.device().notifyRefresh(RC_SETUP_VALUE, 40, 1);
    image.bytes[ProgramImage::musicInputGain] = 39;
    g_programImage = image;
    line.device().notifyRefresh(RC_PROGRAM_LOADED, 0, 0);
    for (int i = 0; i < 3; ++i)
        page.music_add_slot();
    line.tick(7);
    QVERIFY(line.waitForFrames(7));

    // -20.3 dB snaps back to -20.5 dB, which counts as a second edit.
    QList<QByteArray> expected = {frameFromHex("11 22 33 03 01 70 02 00 00 73 44 55 66"),
                                  frameFromHex("11 22 33 03 01 70 02 00 14 07 44 55 66"),
                                  frameFromHex("11 22 33 03 01 70 02 00 14 07 44 55 66"),
                                  frameFromHex("11 22 33 03 01 40 02 05 03 4B 44 55 66")};
    // The three up steps at the maximum give three identical frames.
    for (int i = 0; i < 3; ++i)
        expected.append(frameFromHex("11 22 33 03 01 70 02 00 28 1B 44 55 66"));
    QCOMPARE(line.frames(), expected);
}

QTEST_MAIN(TestForm3Vol)
#include "tst_form3vol.moc"
