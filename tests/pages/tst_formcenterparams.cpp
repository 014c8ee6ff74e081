// The centre page: every edit path with its conversion, the send order and
// the six repeats, program loads, the centre maximum, the two lock covers,
// and the frames on the line.

#include "device/programimage.h"
#include "pages/formcenterparams.h"
#include "support/pagetestrig.h"

#include "controls/spinboxtyping.h"

#include <QAbstractSlider>
#include <QDoubleSpinBox>
#include <QTest>

namespace {

// Expected journal text of one centre send. The rows use id 0 for output, 1 for direct, 2 for
// effect, 3 for music and 4 for the delay.
QString centre(int id, int value)
{
    return sendText("setCenterParam", id, value);
}

} // namespace

// Each test function and data row gets a page that init opens on the rig and cleanup closes.
class TestFormCenterParams : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAtTheFormValues();
    void editPathsStoreMirrorAndSend_data();
    void editPathsStoreMirrorAndSend();
    void typedDelayRoundsToTheNearestTenth();
    void sendsFollowTheFixedOrder();
    void burstIsSentSixTimesWithTheNewest();

    void programLoadFillsWidgetsAndSendsNothing();
    void centreMaximumLimitsTheOutputRow_data();
    void centreMaximumLimitsTheOutputRow();
    void lockBitsCoverTheirRows_data();
    void lockBitsCoverTheirRows();

    void editsOnTheLine();

private:
    QWidget* widget(const char* name) const { return m_page.widget(name); }

    PageTestRig m_rig;
    PageUnderTest<FormCenterParams> m_page;
};

void TestFormCenterParams::init()
{
    QVERIFY(m_page.open(m_rig));
}

void TestFormCenterParams::cleanup()
{
    m_page.close();
}

// Gain byte 41 shows (41 − 61) / 2 = -10.0 dB on every row, and delay byte 0 shows 0.0 ms.
void TestFormCenterParams::startsAtTheFormValues()
{
    const std::pair<const char*, double> shown[] = {
        {"sldr_output", 41},     {"spinBox_output", -10.0},    {"sldr_direct", 41}, {"spinBox_direct", -10.0},
        {"sldr_effect", 41},     {"spinBox_effect", -10.0},    {"sldr_music", 41},  {"spinBox_music", -10.0},
        {"sldr_music_delay", 0}, {"spinBox_music_delay", 0.0},
    };
    // The widget name doubles as the failure message.
    for (const auto& [name, value] : shown)
        QVERIFY2(numericValue(widget(name)) == value, name);
    QVERIFY(!widget("THR_vol")->isVisible());
    QVERIFY(!widget("THR_param")->isVisible());
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList());
}

// boxText is the text of the row's spin box afterwards, whether that box was the source or the
// twin.
void TestFormCenterParams::editPathsStoreMirrorAndSend_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("twin");
    QTest::addColumn<double>("twinShows");
    QTest::addColumn<QString>("boxText"); // the spin box of the row afterwards
    QTest::addColumn<QString>("sent");

    // clang-format off
    QTest::newRow("output slider to mute")
        << "sldr_output" << "slide" << "0" << "spinBox_output" << -30.5 << "Mute" << centre(0, 0);
    QTest::newRow("output typed 0")
        << "spinBox_output" << "type" << "0" << "sldr_output" << 61.0 << "0.0dB" << centre(0, 61);
    QTest::newRow("direct slider")
        << "sldr_direct" << "slide" << "60" << "spinBox_direct" << -0.5 << "-0.5dB" << centre(1, 60);
    // -25 dB gives −25 · 2 + 61 = 11.
    QTest::newRow("effect typed -25")
        << "spinBox_effect" << "type" << "-25" << "sldr_effect" << 11.0 << "-25.0dB" << centre(2, 11);
    // -20.3 gives 20.4, so byte 20 is stored. Unlike the volume strip, the box keeps "-20.3dB" and
    // the value is sent once.
    QTest::newRow("music typed -20.3")
        << "spinBox_music" << "type" << "-20.3" << "sldr_music" << 20.0 << "-20.3dB" << centre(3, 20);
    // -0.1 gives 60.8, yet byte 60 is stored, so a typed gain takes the step below it rather than
    // the nearest step.
    QTest::newRow("direct typed -0.1")
        << "spinBox_direct" << "type" << "-0.1" << "sldr_direct" << 60.0 << "-0.1dB" << centre(1, 60);
    // -30.2 gives 0.6, so byte 0 is stored, but the box shows the typed -30.2dB rather than Mute.
    QTest::newRow("output typed -30.2")
        << "spinBox_output" << "type" << "-30.2" << "sldr_output" << 0.0 << "-30.2dB" << centre(0, 0);
    // The delay slider counts tenths of a millisecond: 37 is 3.7 ms.
    QTest::newRow("delay slider")
        << "sldr_music_delay" << "slide" << "37" << "spinBox_music_delay" << 3.7 << "3.7ms" << centre(4, 37);
    // 10.0 ms is 100 tenths, the slider's top.
    QTest::newRow("delay typed 10.0")
        << "spinBox_music_delay" << "type" << "10.0" << "sldr_music_delay" << 100.0 << "10.0ms" << centre(4, 100);
    QTest::newRow("delay typed 0.7")
        << "spinBox_music_delay" << "type" << "0.7" << "sldr_music_delay" << 7.0 << "0.7ms" << centre(4, 7);
    // clang-format on
}

// One edit: the byte is stored, the twin shows it, a typed value stays as
// typed, the next tick sends it once, and the ticks after it send nothing more.
void TestFormCenterParams::editPathsStoreMirrorAndSend()
{
    QFETCH(QString, source);
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(QString, twin);
    QFETCH(double, twinShows);
    QFETCH(QString, boxText);
    QFETCH(QString, sent);

    QWidget* sourceWidget = widget(source.toLatin1().constData());
    QVERIFY(operate(sourceWidget, action, value));
    QWidget* twinWidget = widget(twin.toLatin1().constData());
    QCOMPARE(numericValue(twinWidget), twinShows);
    // The spin box is the source in typed rows and the twin in slide rows.
    auto* box = qobject_cast<QAbstractSpinBox*>(action == QLatin1String("type") ? sourceWidget : twinWidget);
    QCOMPARE(box->text(), boxText);
    m_rig.tick(3);
    // Exactly one send. A typed value stays as typed, so there is no second edit.
    QCOMPARE(m_rig.device().sends(), QStringList{sent});
}

// Every tenth of the box's range is the byte of that many tenths.
void TestFormCenterParams::typedDelayRoundsToTheNearestTenth()
{
    auto* box = qobject_cast<QDoubleSpinBox*>(widget("spinBox_music_delay"));
    QVERIFY(giveFocus(box));
    // Counting down from 10.0 makes every entry differ from the one before it, and the first from
    // the starting 0.0, so each Enter is a change. That is 101 values in all.
    for (int tenths = 100; tenths >= 0; --tenths) {
        // One decimal, so 37 tenths becomes "3.7".
        const QString typed = QString::number(tenths / 10.0, 'f', 1);
        SpinBoxTyping::typeOver(*box, typed);
        SpinBoxTyping::pressEnter(*box);
        // The stored byte must equal the count of tenths. The typed text is the failure message.
        QVERIFY2(m_page->params().centerDelay.value == tenths, qPrintable(typed));
    }
}

void TestFormCenterParams::sendsFollowTheFixedOrder()
{
    // The edits go delay, output, effect, direct, music. One tick must send music, direct, effect,
    // output, delay.
    QVERIFY(operate(widget("sldr_music_delay"), "slide", "5"));
    QVERIFY(operate(widget("sldr_output"), "slide", "6"));
    QVERIFY(operate(widget("sldr_effect"), "slide", "7"));
    QVERIFY(operate(widget("sldr_direct"), "slide", "8"));
    QVERIFY(operate(widget("sldr_music"), "slide", "9"));
    m_rig.tick();
    QCOMPARE(m_rig.device().sends(),
             (QStringList{centre(3, 9), centre(1, 8), centre(2, 7), centre(0, 6), centre(4, 5)}));
}

void TestFormCenterParams::burstIsSentSixTimesWithTheNewest()
{
    auto* slider = qobject_cast<QAbstractSlider*>(widget("sldr_direct"));
    QVERIFY(giveFocus(slider));
    // Ten values under focus. Eight ticks must send only the last value, 10, six times.
    for (int step = 1; step <= 10; ++step)
        slider->setValue(step);
    m_rig.tick(8);
    QCOMPARE(m_rig.device().sends(), QStringList(6, centre(1, 10)));
}

// A byte past a slider's end shows the end and is kept as it came.
void TestFormCenterParams::programLoadFillsWidgetsAndSendsNothing()
{
    ProgramImage image;
    image.bytes[ProgramImage::centerGain] = 61;
    image.bytes[ProgramImage::centerMicDirectGain] = 0;
    // 70 is above the slider's top 61. It shows as 61 and 0.0 dB but is kept as 70.
    image.bytes[ProgramImage::centerEffectGain] = 70;
    image.bytes[ProgramImage::centerMusicGain] = 41;
    // 120 tenths is past the delay slider's 100. It shows as 100 and 10.0 ms but is kept as 120.
    image.bytes[ProgramImage::centerDelay] = 120;
    // The delay slider has focus while the load clamps it to 100, yet nothing may be sent.
    QVERIFY(giveFocus(widget("sldr_music_delay")));
    m_rig.loadProgram(image);

    const std::pair<const char*, double> shown[] = {
        {"sldr_output", 61},       {"spinBox_output", 0.0},
        {"sldr_direct", 0},        {"spinBox_direct", -30.5},
        {"sldr_effect", 61},       {"spinBox_effect", 0.0},
        {"sldr_music", 41},        {"spinBox_music", -10.0},
        {"sldr_music_delay", 100}, {"spinBox_music_delay", 10.0},
    };
    for (const auto& [name, value] : shown)
        QVERIFY2(numericValue(widget(name)) == value, name);
    QCOMPARE(qobject_cast<QAbstractSpinBox*>(widget("spinBox_direct"))->text(), QStringLiteral("Mute"));
    QCOMPARE(m_page->params().centerDelay.value, quint8(120));
    QCOMPARE(m_page->params().effectGain.value, quint8(70));
    m_rig.tick(7);
    QCOMPARE(m_rig.device().sends(), QStringList());
}

void TestFormCenterParams::centreMaximumLimitsTheOutputRow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("sliderMaximum");
    QTest::addColumn<double>("boxMaximum");

    // Index 3 is the centre maximum. 40 gives (40 − 61) / 2 = -10.5 on the output box.
    QTest::newRow("centre maximum 40") << 3 << 40 << -10.5;
    // Other indices leave the output row at its top 61.
    QTest::newRow("music maximum ignored") << 1 << 61 << 0.0;
    QTest::newRow("effect maximum ignored") << 4 << 61 << 0.0;
}

// The clamp that a lower maximum causes on the focused slider is the
// operator's edit: the clamped value goes out.
void TestFormCenterParams::centreMaximumLimitsTheOutputRow()
{
    QFETCH(int, index);
    QFETCH(int, sliderMaximum);
    QFETCH(double, boxMaximum);

    // Slides output to its top 61 and lets it go out. Clearing the journal afterwards leaves only
    // what the maximum causes.
    auto* slider = qobject_cast<QAbstractSlider*>(widget("sldr_output"));
    QVERIFY(operate(slider, "slide", "61"));
    m_rig.tick(2);
    m_rig.device().clearJournal();

    m_rig.broadcast(RC_SETUP_VALUE, 40, index);
    QCOMPARE(slider->maximum(), sliderMaximum);
    // The slider's value follows its maximum: 40 when clamped, 61 otherwise.
    QCOMPARE(slider->value(), sliderMaximum);
    QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("spinBox_output"))->maximum(), boxMaximum);
    // The music box keeps its 0.0 maximum, so only the output row is limited.
    QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("spinBox_music"))->maximum(), 0.0);
    QCOMPARE(m_page->params().outputGain.value, quint8(sliderMaximum));
    m_rig.tick(3);
    const QStringList clampSent{sendText("setCenterParam", 0, sliderMaximum)};
    // A send is expected only when the clamp lowered the output below 61.
    QCOMPARE(m_rig.device().sends(), sliderMaximum < 61 ? clampSent : QStringList());
}

void TestFormCenterParams::lockBitsCoverTheirRows_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("volumeCovered");
    QTest::addColumn<bool>("paramsCovered");

    // No bit set: both covers are hidden.
    QTest::newRow("unlocked") << 0x0000 << false << false;
    // 0x4000 covers only the output row.
    QTest::newRow("output row") << 0x4000 << true << false;
    // 0x8000 covers the other four rows.
    QTest::newRow("other rows") << 0x8000 << false << true;
    // 0xC629 holds both 0x8000 and 0x4000.
    QTest::newRow("0xC629") << 0xC629 << true << true;
    // 0x3fff is every bit except those two, so nothing is covered.
    QTest::newRow("other bits") << 0x3fff << false << false;
}

// Edits pending when the lock arrives are still sent, covered or not.
void TestFormCenterParams::lockBitsCoverTheirRows()
{
    QFETCH(int, flags);
    QFETCH(bool, volumeCovered);
    QFETCH(bool, paramsCovered);

    // One edit in each cover's rows, both made before the lock.
    QVERIFY(operate(widget("sldr_output"), "slide", "30"));
    QVERIFY(operate(widget("sldr_music_delay"), "slide", "9"));
    m_rig.setLockFlags(quint16(flags));
    QCOMPARE(widget("THR_vol")->isVisible(), volumeCovered);
    QCOMPARE(widget("THR_param")->isVisible(), paramsCovered);
    // Output row controls are disabled exactly when the volume cover shows.
    for (const char* name : {"sldr_output", "spinBox_output"})
        QVERIFY2(widget(name)->isEnabled() == !volumeCovered, name);
    for (const char* name : {"sldr_direct", "spinBox_direct", "sldr_effect", "spinBox_effect", "sldr_music",
                             "spinBox_music", "sldr_music_delay", "spinBox_music_delay"})
        QVERIFY2(widget(name)->isEnabled() == !paramsCovered, name);

    m_rig.tick(7);
    // Both pending edits still go out, output before delay.
    QCOMPARE(m_rig.device().sends(), (QStringList{centre(0, 30), centre(4, 9)}));
}

void TestFormCenterParams::editsOnTheLine()
{
    m_page.close();
    OnlinePageRig line;
    QVERIFY(line.start());
    FormCenterParams page;
    QVERIFY(showActive(page));

    auto* delay = page.findChild<QDoubleSpinBox*>(QStringLiteral("spinBox_music_delay"));
    // 10.0 ms gives the first frame and 0.7 ms the second, one each.
    QVERIFY(operate(delay, "type", "10.0"));
    line.tick();
    QVERIFY(line.waitForFrames(1));
    QVERIFY(operate(delay, "type", "0.7"));
    line.tick();
    QVERIFY(line.waitForFrames(2));
    // Output slid to 0 gives the third frame, and the box shows Mute.
    QVERIFY(operate(page.findChild<QAbstractSlider*>(QStringLiteral("sldr_output")), "slide", "0"));
    QCOMPARE(page.findChild<QDoubleSpinBox*>(QStringLiteral("spinBox_output"))->text(),
             QStringLiteral("Mute"));
    line.tick();
    QVERIFY(line.waitForFrames(3));

    const QList<QByteArray> expected = {frameFromHex("11 22 33 03 01 C0 02 04 64 2B 44 55 66"),
                                        frameFromHex("11 22 33 03 01 C0 02 04 07 4E 44 55 66"),
                                        frameFromHex("11 22 33 03 01 C0 02 00 00 43 44 55 66")};
    QCOMPARE(line.frames(), expected);
}

QTEST_MAIN(TestFormCenterParams)
#include "tst_formcenterparams.moc"
