// The subwoofer page: every edit path, the send order and the six repeats,
// the delay and gain conversions, the compressor curve, the sing and dance
// operation, the setup values and block, program loads, the two lock covers,
// and the frames on the line.

#include "controls/compressorcurves.h"
#include "device/programimage.h"
#include "pages/formsubparams.h"
#include "support/fakeframes.h"
#include "support/pagetestrig.h"

#include "controls/spinboxtyping.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Command bytes that fakeframes::encodeRequest puts in front of each payload when the expected
// wire frames are built in the two line tests.
constexpr int kSubCommand = 0xB0;
constexpr int kSetupItemCommand = 0xD1;

// Builds the expected journal text for a setSubParam send. Ids 0 to 4 are output gain, phase,
// direct gain, music gain and delay, as the edit rows pair them with their controls.
QString sub(int id, int value)
{
    return sendText("setSubParam", id, value);
}

// Builds the expected journal text for a setSetupItem send. Item 13 carries the sing level, 14 the
// dance level and 15 the sing/dance choice, going by the rows that use them.
QString setupItem(int item, int value)
{
    return sendText("setSetupItem", item, value);
}

// Builds the expected broadcast text for an RC_SETUP_VALUE announcement. The value comes before
// the index, the same order as m_rig->broadcast.
QString announced(int value, int index)
{
    return broadcastText(RC_SETUP_VALUE, value, index);
}

} // namespace

// Drives FormSubParams through a PageTestRig. Each test opens a fresh page in init() and inspects
// the device journal after the rig's ticks, because edits are only stored when made and reach the
// device on a later tick.
class TestFormSubParams : public QObject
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
    void typedDelayRoundsToTheNearestTenth();
    void typedValuesAreSentWhenTheFocusMovesOn();
    void thresholdEditMovesTheCurve();
    void curveDragIsSentInTheSameTick_data();
    void curveDragIsSentInTheSameTick();

    void autoOperationDisablesTheButtons();
    void manualOperationSelectsDance();
    void singAndDanceClicksResendTheChosenLevel();
    void levelEditsAreSentAndAnnounced();
    void setupBlockFillsTheOperationSettings();
    void setupValues_data();
    void setupValues();
    void setupMaximumLimitsTheOutputAndLevels();

    void programLoadFillsWidgetsAndSendsNothing();
    void lockBitsCoverTheirGroups_data();
    void lockBitsCoverTheirGroups();
    void firstTickSetsTheTexts();

    void editsOnTheLine();
    void curveDragOnTheLine();

private:
    QWidget* widget(const char* name) const { return m_page.widget(name); }

    // Created once for the whole run in initTestCase and released in cleanupTestCase, so every
    // test shares one rig. The two line tests build their own OnlinePageRig instead.
    std::unique_ptr<PageTestRig> m_rig;
    PageUnderTest<FormSubParams> m_page;
};

void TestFormSubParams::initTestCase()
{
    m_rig = std::make_unique<PageTestRig>();
}

void TestFormSubParams::cleanupTestCase()
{
    m_rig.reset();
}

// English is reset before every test because firstTickSetsTheTexts switches the device to Chinese.
void TestFormSubParams::init()
{
    m_rig->device().setChinese(false);
    QVERIFY(m_page.open(*m_rig));
}

void TestFormSubParams::cleanup()
{
    m_page.close();
}

// Each row makes one edit through one action ("slide", "type", "pick" or "click"). It names the
// twin control that should mirror the value, the expected values of twin and source, and the
// journal the following ticks should leave. An empty twin or a NaN skips that check.
void TestFormSubParams::editPathsStoreMirrorAndSend_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("twin");
    QTest::addColumn<double>("twinShows");
    QTest::addColumn<double>("sourceShows"); // NaN: as set
    QTest::addColumn<QStringList>("journal");

    // NaN works as the "as set" marker because the test checks it with std::isnan, and a NaN never
    // compares equal to a real reading.
    const double asSet = std::nan("");
    // Output gain maps a byte to (byte - 41) * 0.5 dB, so byte 0 shows -20.5, the bottom of the
    // box.
    QTest::newRow("output gain slider") << "sldr_outputgain"
                                        << "slide"
                                        << "0"
                                        << "spinBox_outputgain" << -20.5 << asSet << QStringList{sub(0, 0)};
    // Typed +10 gives 10 / 0.5 + 41 = 61, the byte that is sent.
    QTest::newRow("output gain typed +10") << "spinBox_outputgain"
                                           << "type"
                                           << "10"
                                           << "sldr_outputgain" << 61.0 << 10.0 << QStringList{sub(0, 61)};
    // -10.3 lies between 0.5 dB steps and snaps to -10.5, which is byte 20. The snap back into the
    // focused box counts as a second edit, so byte 20 is sent twice.
    QTest::newRow("output gain typed between steps")
        << "spinBox_outputgain"
        << "type"
        << "-10.3"
        << "sldr_outputgain" << 20.0 << -10.5 << QStringList{sub(0, 20), sub(0, 20)};
    // Direct gain maps a byte to (byte - 61) * 0.5, so 61 shows 0.0 and typing -30 later gives
    // byte 1.
    QTest::newRow("direct gain slider") << "sldr_directgain"
                                        << "slide"
                                        << "61"
                                        << "spinBox_direct_gain" << 0.0 << asSet << QStringList{sub(2, 61)};
    QTest::newRow("direct gain typed") << "spinBox_direct_gain"
                                       << "type"
                                       << "-30"
                                       << "sldr_directgain" << 1.0 << -30.0 << QStringList{sub(2, 1)};
    // Music gain uses the same (byte - 61) * 0.5 mapping: byte 7 shows (7 - 61) * 0.5 = -27.
    QTest::newRow("music gain slider") << "sldr_musicgain"
                                       << "slide"
                                       << "7"
                                       << "spinBox_music_gain" << -27.0 << asSet << QStringList{sub(3, 7)};
    // -0.2 snaps to -0.5, which is byte 60, and that is sent twice for the same reason as the
    // output row above.
    QTest::newRow("music gain typed between steps")
        << "spinBox_music_gain"
        << "type"
        << "-0.2"
        << "sldr_musicgain" << 60.0 << -0.5 << QStringList{sub(3, 60), sub(3, 60)};
    // The delay byte counts tenths: byte 23 shows 2.3.
    QTest::newRow("delay slider") << "sldr_delay"
                                  << "slide"
                                  << "23"
                                  << "spinBox_delay" << 2.3 << asSet << QStringList{sub(4, 23)};
    QTest::newRow("delay typed 0.7") << "spinBox_delay"
                                     << "type"
                                     << "0.7"
                                     << "sldr_delay" << 7.0 << 0.7 << QStringList{sub(4, 7)};
    // btn_phase_180 and btn_phase_0 act as a pair. The test body checks that btn_phase_0 is
    // unchecked afterwards, and the twinShows column is left unset.
    QTest::newRow("phase 180") << "btn_phase_180"
                               << "click"
                               << ""
                               << "btn_phase_0" << asSet << asSet << QStringList{sub(1, 1)};
    // Compressor on/off goes out as setCompressorOn with 2 as the first argument, not as a
    // setSubParam id.
    QTest::newRow("compressor on") << "btn_comp_on"
                                   << "click"
                                   << ""
                                   << "" << asSet << asSet << QStringList{sendText("setCompressorOn", 2, 1)};
    QTest::newRow("compressor off") << "btn_comp_off"
                                    << "click"
                                    << ""
                                    << "" << asSet << asSet << QStringList{sendText("setCompressorOn", 2, 0)};
    // The threshold maps a byte to (byte - 40) * 0.5 dBu, so slider 72 shows 16, the top value the
    // drag rows also reach.
    QTest::newRow("threshold slider") << "slider_comp_threshold"
                                      << "slide"
                                      << "72"
                                      << "spinbox_comp_threshold" << 16.0 << asSet
                                      << QStringList{sendText("setCompressorThreshold", 2, 72)};
    QTest::newRow("ratio slider") << "slider_comp_ratio"
                                  << "slide"
                                  << "6"
                                  << "spinbox_comp_ratio" << 6.0 << asSet
                                  << QStringList{sendText("setCompressorRatio", 2, 6)};
    // "pick" sets the ratio box to index 3, and the slider follows it.
    QTest::newRow("ratio box") << "spinbox_comp_ratio"
                               << "pick"
                               << "3"
                               << "slider_comp_ratio" << 3.0 << asSet
                               << QStringList{sendText("setCompressorRatio", 2, 3)};
    // Sing level uses the output gain scale: -10 gives (-10 / 0.5) + 41 = 21. Each level send is
    // followed by an announcement of that value at index 0x30.
    QTest::newRow("sing level") << "spinbox_sub_sing"
                                << "type"
                                << "-10"
                                << "" << asSet << -10.0
                                << QStringList{setupItem(13, 21), announced(21, 0x30)};
    // 5.2 snaps to 5.0, which is byte 51. The snap-back doubles both the send and its announcement
    // at 0x31.
    QTest::newRow("dance level between steps")
        << "spinbox_sub_dance"
        << "type"
        << "5.2"
        << "" << asSet << 5.0
        << QStringList{setupItem(14, 51), announced(51, 0x31), setupItem(14, 51), announced(51, 0x31)};
}

// One edit: the byte is stored, the twin shows it, the next tick sends it
// once (twice after a snap-back), and the ticks after it send nothing more.
void TestFormSubParams::editPathsStoreMirrorAndSend()
{
    QFETCH(QString, source);
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(QString, twin);
    QFETCH(double, twinShows);
    QFETCH(double, sourceShows);
    QFETCH(QStringList, journal);

    // Widget names from the data rows are Latin-1 object names, looked up on the open page.
    QWidget* sourceWidget = widget(source.toLatin1().constData());
    QVERIFY(sourceWidget);
    // The compressor starts off in the page's copy; "on" in the form.
    if (source == QLatin1String("btn_comp_on"))
        clickButton(qobject_cast<QAbstractButton*>(widget("btn_comp_off")));
    // Two ticks flush anything the page sends at start (and the "off" click above), so the journal
    // holds only what this row's edit causes.
    m_rig->tick(2);
    m_rig->device().clearJournal();

    QVERIFY(operate(sourceWidget, action, value));
    // With an empty twin, or a NaN in twinShows, nothing mirrors the value and the check is
    // skipped.
    if (!twin.isEmpty() && !std::isnan(twinShows))
        QCOMPARE(numericValue(widget(twin.toLatin1().constData())), twinShows);
    if (!std::isnan(sourceShows))
        QCOMPARE(numericValue(sourceWidget), sourceShows);
    if (source == QLatin1String("btn_phase_180"))
        QVERIFY(!qobject_cast<QAbstractButton*>(widget("btn_phase_0"))->isChecked());

    // Three ticks leave room for any extra send, so a journal with exactly the listed entries
    // shows there are no repeats beyond the row's.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().journal(), journal);
}

// All controls are edited before a single tick. That tick then sends them in the page's own order:
// setup items with their announcements first, then compressor on, threshold and ratio, then sub
// ids 4, 1, 2, 3 and 0, regardless of the order the edits were made in.
void TestFormSubParams::sendsFollowTheFixedOrder()
{
    // Manual is picked first and flushed, so that the sing click is allowed and the mode change is
    // not in the journal.
    QVERIFY(operate(widget("comboBox_sub_mode"), "pick", "1"));
    m_rig->tick();
    m_rig->device().clearJournal();

    QVERIFY(operate(widget("sldr_outputgain"), "slide", "50"));
    QVERIFY(operate(widget("sldr_musicgain"), "slide", "49"));
    QVERIFY(operate(widget("sldr_directgain"), "slide", "48"));
    QVERIFY(operate(widget("btn_phase_180"), "click", ""));
    QVERIFY(operate(widget("sldr_delay"), "slide", "47"));
    QVERIFY(operate(widget("slider_comp_ratio"), "slide", "2"));
    QVERIFY(operate(widget("slider_comp_threshold"), "slide", "46"));
    QVERIFY(operate(widget("btn_comp_on"), "click", ""));
    QVERIFY(operate(widget("pushButton_sing"), "click", ""));
    QVERIFY(operate(widget("spinbox_sub_dance"), "type", "0.5"));
    QVERIFY(operate(widget("spinbox_sub_sing"), "type", "-0.5"));
    m_rig->tick();

    // Sing -0.5 gives byte 40 and dance 0.5 gives byte 42. The sing click resends the sing level
    // (13, 40) with no announcement after it.
    const QStringList expected = {setupItem(13, 40),
                                  announced(40, 0x30),
                                  setupItem(14, 42),
                                  announced(42, 0x31),
                                  setupItem(13, 40),
                                  sendText("setCompressorOn", 2, 1),
                                  sendText("setCompressorThreshold", 2, 46),
                                  sendText("setCompressorRatio", 2, 2),
                                  sub(4, 47),
                                  sub(1, 1),
                                  sub(2, 48),
                                  sub(3, 49),
                                  sub(0, 50)};
    QCOMPARE(m_rig->device().journal(), expected);
}

// Ten slider moves before any tick collapse into one pending value. The page then sends that
// newest value six times across the following ticks.
void TestFormSubParams::burstOfSliderChangesIsSentSixTimesWithTheNewest()
{
    auto* slider = qobject_cast<QAbstractSlider*>(widget("sldr_musicgain"));
    // The slider gets focus first, as it would under the user's hand. The ten setValue calls all
    // land before the first tick.
    QVERIFY(giveFocus(slider));
    for (int step = 1; step <= 10; ++step)
        slider->setValue(step);
    m_rig->tick(8);
    // sends() holds only the outgoing commands, without announcements; eight ticks leave room for
    // the six repeats.
    QCOMPARE(m_rig->device().sends(), QStringList(6, sub(3, 10)));
}

// Every tenth of the box's range is the byte of that many tenths.
void TestFormSubParams::typedDelayRoundsToTheNearestTenth()
{
    auto* box = qobject_cast<QDoubleSpinBox*>(widget("spinBox_delay"));
    auto* slider = qobject_cast<QAbstractSlider*>(widget("sldr_delay"));
    QVERIFY(giveFocus(box));
    // Counts down from 5.0 to 0.0 in tenths, so every step value in the box's range is typed and
    // confirmed with Enter.
    for (int tenths = 50; tenths >= 0; --tenths) {
        const QString typed = QString::number(tenths / 10.0, 'f', 1);
        SpinBoxTyping::typeOver(*box, typed);
        SpinBoxTyping::pressEnter(*box);
        // The stored byte must equal the count of tenths, e.g. typing "3.7" stores 37 and moves
        // the slider to 37.
        QVERIFY2(m_page->params().delay.value == tenths, qPrintable(typed));
        QCOMPARE(slider->value(), tenths);
        QCOMPARE(box->value(), tenths / 10.0);
    }
}

// Typing and then tabbing on, as through a form, sends every typed value.
void TestFormSubParams::typedValuesAreSentWhenTheFocusMovesOn()
{
    // These are four boxes on different scales, typed and then left by Tab with no Enter in
    // between.
    const std::pair<const char*, const char*> typed[] = {
        {"spinBox_outputgain", "-10"},
        {"spinBox_delay", "1.2"},
        {"spinbox_comp_threshold", "6"},
        {"spinbox_sub_sing", "-5.5"},
    };
    for (const auto& [name, text] : typed) {
        auto* box = qobject_cast<QDoubleSpinBox*>(widget(name));
        QVERIFY(giveFocus(box));
        SpinBoxTyping::typeOver(*box, QString::fromLatin1(text));
        // Tab moves the focus away asynchronously, so QTRY waits for the box to lose it before the
        // value is read.
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY2(!box->hasFocus(), name);
        QVERIFY2(box->value() == QString::fromLatin1(text).toDouble(), name);
    }
    // Slider readings show the conversions: -10 dB gives 21, 1.2 s gives 12, 6 dBu gives (6 / 0.5)
    // + 40 = 52, and sing -5.5 gives 30 in the journal.
    QCOMPARE(numericValue(widget("sldr_outputgain")), 21.0);
    QCOMPARE(numericValue(widget("sldr_delay")), 12.0);
    QCOMPARE(numericValue(widget("slider_comp_threshold")), 52.0);
    // The journal keeps the fixed order: setup item and announcement, then compressor threshold,
    // then delay (id 4) before output (id 0).
    m_rig->tick(3);
    QCOMPARE(m_rig->device().journal(),
             (QStringList{setupItem(13, 30), announced(30, 0x30), sendText("setCompressorThreshold", 2, 52),
                          sub(4, 12), sub(0, 21)}));
}

// Between steps the threshold snaps down to its step while the box keeps
// the focus: that is a second edit.
void TestFormSubParams::thresholdEditMovesTheCurve()
{
    // The compressor curve widget keeps its own threshold and ratio fields, which the page updates
    // on edits and reads after drags.
    auto* curve = m_page->findChild<CompressorCur*>(QStringLiteral("Compwidget"));
    QCOMPARE(curve->threshold, 0.0f);
    // 3.3 is not on a 0.5 step; the byte is (3.0 / 0.5) + 40 = 46.
    QVERIFY(operate(widget("spinbox_comp_threshold"), "type", "3.3"));
    QCOMPARE(m_page->params().compThreshold.value, quint8(46));
    QCOMPARE(numericValue(widget("slider_comp_threshold")), 46.0);
    QCOMPARE(numericValue(widget("spinbox_comp_threshold")), 3.0);
    QCOMPARE(curve->threshold, 3.0f);
    // pending counts the sends still due for this value, two here: the typed edit and its
    // snap-back.
    QCOMPARE(m_page->params().compThreshold.pending, quint8(2));

    QVERIFY(operate(widget("slider_comp_ratio"), "slide", "5"));
    QCOMPARE(curve->ratioIndex, quint8(5));
    m_rig->tick(3);
    // One threshold send goes out, then the ratio, then the second pending threshold send on a
    // later tick, so the sends of one value are spread over several ticks.
    QCOMPARE(m_rig->device().sends(),
             (QStringList{sendText("setCompressorThreshold", 2, 46), sendText("setCompressorRatio", 2, 5),
                          sendText("setCompressorThreshold", 2, 46)}));
}

void TestFormSubParams::curveDragIsSentInTheSameTick_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<float>("threshold");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<double>("sliderShows");
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("boxShows");
    QTest::addColumn<QString>("sent");

    // A drag to -3.2 dBu snaps down to -3.5, which is byte (-3.5 / 0.5) + 40 = 33. Slider and box
    // both show that step.
    QTest::newRow("threshold -3.2 dBu")
        << int(CompressorCur::kThresholdHandle) << -3.2f << 0 << "slider_comp_threshold" << 33.0
        << "spinbox_comp_threshold" << -3.5 << sendText("setCompressorThreshold", 2, 33);
    QTest::newRow("threshold at the top")
        << int(CompressorCur::kThresholdHandle) << 16.0f << 0 << "slider_comp_threshold" << 72.0
        << "spinbox_comp_threshold" << 16.0 << sendText("setCompressorThreshold", 2, 72);
    // The ratio handle sets ratioIndex directly; index 4 is the value sent and shown.
    QTest::newRow("ratio 32:1") << int(CompressorCur::kRatioHandle) << 0.0f << 4 << "slider_comp_ratio" << 4.0
                                << "spinbox_comp_ratio" << 4.0 << sendText("setCompressorRatio", 2, 4);
}

void TestFormSubParams::curveDragIsSentInTheSameTick()
{
    QFETCH(int, handle);
    QFETCH(float, threshold);
    QFETCH(int, ratio);
    QFETCH(QString, slider);
    QFETCH(double, sliderShows);
    QFETCH(QString, box);
    QFETCH(double, boxShows);
    QFETCH(QString, sent);

    auto* curve = m_page->findChild<CompressorCur*>(QStringLiteral("Compwidget"));
    // Nothing moved yet: nothing to take over.
    m_rig->tick();
    QCOMPARE(m_rig->device().sends(), QStringList());

    // As a drag step leaves the curve.
    curve->threshold = threshold;
    // Writing the fields and movedPoint directly stands in for one drag step. movedPoint names the
    // handle the page should take over on its next tick.
    curve->ratioIndex = quint8(ratio);
    curve->movedPoint = qint8(handle);
    // A drag is sent in the same tick that picks it up, not deferred to a later one.
    m_rig->tick();
    QCOMPARE(m_rig->device().sends(), QStringList{sent});
    // -1 means no handle is waiting, so the same drag is not taken over again.
    QCOMPARE(curve->movedPoint, qint8(-1));
    QCOMPARE(numericValue(widget(slider.toLatin1().constData())), sliderShows);
    QCOMPARE(numericValue(widget(box.toLatin1().constData())), boxShows);
    // Further ticks add nothing: a drag is sent once, with no repeats.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends().size(), 1);
}

void TestFormSubParams::autoOperationDisablesTheButtons()
{
    auto* sing = qobject_cast<QPushButton*>(widget("pushButton_sing"));
    auto* dance = qobject_cast<QPushButton*>(widget("pushButton_dance"));
    // Auto is the starting mode, and after one tick both buttons are disabled and show the raised
    // image.
    m_rig->tick();
    QVERIFY(!sing->isEnabled());
    QVERIFY(!dance->isEnabled());
    QCOMPARE(sing->styleSheet(), QStringLiteral("image: url(:/r7/R7/sub_pop.png);"));
    QCOMPARE(dance->styleSheet(), QStringLiteral("image: url(:/r7/R7/sub_pop.png);"));
    // These checks fail if the images are missing from the resources, since a style sheet naming a
    // missing image would still compare equal.
    QVERIFY(!QPixmap(QStringLiteral(":/r7/R7/sub_pop.png")).isNull());
    QCOMPARE(QPixmap(QStringLiteral(":/r7/R7/sub_down.png")).size(), QSize(52, 25));
}

// "Manual" starts from dance; the dance level itself is not sent by it.
void TestFormSubParams::manualOperationSelectsDance()
{
    auto* sing = qobject_cast<QPushButton*>(widget("pushButton_sing"));
    auto* dance = qobject_cast<QPushButton*>(widget("pushButton_dance"));
    // Picking Manual stores choice 1 at once, before any tick.
    QVERIFY(operate(widget("comboBox_sub_mode"), "pick", "1"));
    QCOMPARE(m_page->params().singDanceChoice.value, quint8(1));
    m_rig->tick(3);

    // The choice is sent as item 15 and announced at 0x32. The dance level itself is not sent.
    QCOMPARE(m_rig->device().journal(), (QStringList{setupItem(15, 1), announced(1, 0x32)}));
    QVERIFY(sing->isEnabled());
    QVERIFY(dance->isChecked());
    QVERIFY(!sing->isChecked());
    QCOMPARE(dance->styleSheet(), QStringLiteral("image: url(:/r7/R7/sub_down.png);"));
    QCOMPARE(sing->styleSheet(), QStringLiteral("image: url(:/r7/R7/sub_pop.png);"));

    // Returning to Auto disables the buttons again and resets the dance button's image.
    QVERIFY(operate(widget("comboBox_sub_mode"), "pick", "0"));
    m_rig->tick();
    QVERIFY(!dance->isEnabled());
    QCOMPARE(dance->styleSheet(), QStringLiteral("image: url(:/r7/R7/sub_pop.png);"));
}

void TestFormSubParams::singAndDanceClicksResendTheChosenLevel()
{
    auto* sing = qobject_cast<QPushButton*>(widget("pushButton_sing"));
    auto* dance = qobject_cast<QPushButton*>(widget("pushButton_dance"));
    // Sing and dance levels arrive from outside at indexes 0x20 and 0x21. They are stored and are
    // what the clicks resend.
    m_rig->broadcast(RC_SETUP_VALUE, 30, 0x20);
    m_rig->broadcast(RC_SETUP_VALUE, 50, 0x21);
    QVERIFY(operate(widget("comboBox_sub_mode"), "pick", "1"));
    m_rig->tick();
    m_rig->device().clearJournal();

    // A click sends only the chosen level as a setup item; no announcement follows, unlike a typed
    // level.
    clickButton(sing);
    m_rig->tick(3);
    QCOMPARE(m_rig->device().journal(), QStringList{setupItem(13, 30)});
    QVERIFY(sing->isChecked());
    QVERIFY(!dance->isChecked());
    QCOMPARE(sing->styleSheet(), QStringLiteral("image: url(:/r7/R7/sub_down.png);"));

    // Chosen already: sent again all the same.
    clickButton(sing);
    // A second click on the button already chosen repeats the send.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().journal(), (QStringList{setupItem(13, 30), setupItem(13, 30)}));
    QVERIFY(sing->isChecked());

    // Switching to dance sends the dance level 50 and unchecks sing.
    clickButton(dance);
    m_rig->tick(3);
    QCOMPARE(m_rig->device().journal().last(), setupItem(14, 50));
    QVERIFY(dance->isChecked());
    QVERIFY(!sing->isChecked());
}

void TestFormSubParams::levelEditsAreSentAndAnnounced()
{
    // -20.5 is the bottom of the sing box. It is stored as byte 0 and shown as the mute text
    // rather than a number.
    QVERIFY(operate(widget("spinbox_sub_sing"), "type", "-20.5"));
    QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("spinbox_sub_sing"))->text(), QStringLiteral("静音"));
    m_rig->tick(2);
    QCOMPARE(m_rig->device().journal(), (QStringList{setupItem(13, 0), announced(0, 0x30)}));
}

void TestFormSubParams::setupBlockFillsTheOperationSettings()
{
    // Each pair is an item and its value. Item 13 arrives as 80 but is stored as 50, shown as (50
    // - 41) * 0.5 = 4.5, and mode 3 shows as Manual.
    m_rig->loadSetupBlock({{5, 50}, {13, 80}, {14, 45}, {15, 3}});
    QCOMPARE(numericValue(widget("spinbox_sub_sing")), 4.5);
    QCOMPARE(m_page->params().singLevel.value, quint8(50));
    QCOMPARE(numericValue(widget("spinbox_sub_dance")), 2.0);
    QCOMPARE(m_page->params().danceLevel.value, quint8(45));
    QCOMPARE(numericValue(widget("comboBox_sub_mode")), 1.0);
    // Values from the block are shown and stored but are not sent back.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList());

    // Manual now: a click sends the level that came with the block.
    clickButton(qobject_cast<QAbstractButton*>(widget("pushButton_sing")));
    m_rig->tick();
    QCOMPARE(m_rig->device().sends(), QStringList{setupItem(13, 50)});
}

void TestFormSubParams::setupValues_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<double>("shows");

    // Byte 30 on the sing scale shows (30 - 41) * 0.5 = -5.5; byte 61 on the dance scale shows
    // 10.0.
    QTest::newRow("sing level from a setup file") << 0x20 << 30 << "spinbox_sub_sing" << -5.5;
    QTest::newRow("dance level from a setup file") << 0x21 << 61 << "spinbox_sub_dance" << 10.0;
    // Mode 7 selects combo index 1 (Manual) and mode 0 selects index 0 (Auto).
    QTest::newRow("mode 7 is Manual") << 0x22 << 7 << "comboBox_sub_mode" << 1.0;
    QTest::newRow("mode 0 is Auto") << 0x22 << 0 << "comboBox_sub_mode" << 0.0;
    // 0x30 is the index the page uses for its own sing announcements, so receiving it leaves the
    // sing box at 0.0.
    QTest::newRow("own announcement changes nothing") << 0x30 << 5 << "spinbox_sub_sing" << 0.0;
    // An index the page does not handle leaves output gain at its start, byte 41 (0 dB).
    QTest::newRow("other index changes nothing") << 0x03 << 5 << "sldr_outputgain" << 41.0;
}

// Shown and stored, never sent back.
void TestFormSubParams::setupValues()
{
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(QString, widget);
    QFETCH(double, shows);

    // The target has focus, so the test also shows that a broadcast into a focused control is not
    // taken as an edit.
    QWidget* target = this->widget(widget.toLatin1().constData());
    QVERIFY(giveFocus(target));
    m_rig->broadcast(RC_SETUP_VALUE, value, index);
    QCOMPARE(numericValue(target), shows);
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList());
}

void TestFormSubParams::setupMaximumLimitsTheOutputAndLevels()
{
    auto* slider = qobject_cast<QAbstractSlider*>(widget("sldr_outputgain"));
    // The slider starts at its top, 61, and that edit is flushed before the limit arrives.
    QVERIFY(giveFocus(slider));
    slider->setValue(61);
    m_rig->tick(2);
    m_rig->device().clearJournal();

    // Value 40 at index 2 sets the top byte for output, sing and dance: (40 - 41) * 0.5 = -0.5 dB,
    // and the slider clamps from 61 to 40.
    m_rig->broadcast(RC_SETUP_VALUE, 40, 2);
    QCOMPARE(slider->maximum(), 40);
    QCOMPARE(slider->value(), 40);
    for (const char* name : {"spinBox_outputgain", "spinbox_sub_sing", "spinbox_sub_dance"})
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget(name))->maximum(), -0.5);
    // Direct gain keeps its top of 0.0; the limit does not apply to it.
    QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("spinBox_direct_gain"))->maximum(), 0.0);
    // The focused slider was moved by the clamp: that is an edit.
    QCOMPARE(m_page->params().outputGain.value, quint8(40));
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList{sub(0, 40)});
}

void TestFormSubParams::programLoadFillsWidgetsAndSendsNothing()
{
    ProgramImage image;
    // These are the program bytes for the sub section, each at its ProgramImage offset, with
    // values chosen at range ends or off the defaults.
    image.bytes[ProgramImage::subGain] = 0;
    image.bytes[ProgramImage::subPhase] = 1;
    image.bytes[ProgramImage::subMicDirectGain] = 61;
    image.bytes[ProgramImage::subMusicGain] = 21;
    image.bytes[ProgramImage::subMusicDelay] = 37;
    image.bytes[ProgramImage::subCompressor] = 1;
    image.bytes[ProgramImage::subCompThreshold] = 72;
    image.bytes[ProgramImage::subCompRatio] = 6;
    // The delay slider has focus during the load, so the test shows that loading into a focused
    // control is not an edit.
    QVERIFY(giveFocus(widget("sldr_delay")));
    m_rig->loadProgram(image);

    // Each byte appears on its slider as loaded and on its box converted. Sing level and mode keep
    // their start values because the program does not carry them.
    const std::pair<const char*, double> shown[] = {
        {"sldr_outputgain", 0},
        {"spinBox_outputgain", -20.5},
        {"sldr_directgain", 61},
        {"spinBox_direct_gain", 0.0},
        {"sldr_musicgain", 21},
        {"spinBox_music_gain", -20.0},
        {"sldr_delay", 37},
        {"spinBox_delay", 3.7},
        {"slider_comp_threshold", 72},
        {"spinbox_comp_threshold", 16},
        {"slider_comp_ratio", 6},
        {"spinbox_comp_ratio", 6},
        {"spinbox_sub_sing", 0.0},
        {"comboBox_sub_mode", 0},
    };
    for (const auto& [name, value] : shown)
        QVERIFY2(numericValue(widget(name)) == value, name);
    QVERIFY(qobject_cast<QAbstractButton*>(widget("btn_phase_180"))->isChecked());
    QVERIFY(qobject_cast<QAbstractButton*>(widget("btn_comp_on"))->isChecked());
    // Byte 0 on the output scale shows the English "Mute" text instead of -20.5.
    QCOMPARE(qobject_cast<QDoubleSpinBox*>(widget("spinBox_outputgain"))->text(), QStringLiteral("Mute"));
    auto* curve = m_page->findChild<CompressorCur*>(QStringLiteral("Compwidget"));
    QCOMPARE(curve->threshold, 16.0f);
    QCOMPARE(curve->ratioIndex, quint8(6));

    // A program load fills the widgets without queuing anything to send.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList());
}

void TestFormSubParams::lockBitsCoverTheirGroups_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("volumeCovered");
    QTest::addColumn<bool>("paramsCovered");

    // Bit 0x1000 covers the volume group (output gain) and bit 0x2000 the parameter group. The
    // remaining bits change neither cover.
    QTest::newRow("unlocked") << 0x0000 << false << false;
    QTest::newRow("parameters only") << 0x2000 << false << true;
    QTest::newRow("volume only") << 0x1000 << true << false;
    QTest::newRow("both") << 0x3000 << true << true;
    QTest::newRow("other bits") << 0xcfff << false << false;
}

void TestFormSubParams::lockBitsCoverTheirGroups()
{
    QFETCH(int, flags);
    QFETCH(bool, volumeCovered);
    QFETCH(bool, paramsCovered);

    // Edits pending when the lock arrives.
    QVERIFY(operate(widget("sldr_outputgain"), "slide", "30"));
    QVERIFY(operate(widget("sldr_delay"), "slide", "9"));
    QVERIFY(operate(widget("comboBox_sub_mode"), "pick", "1"));
    m_rig->setLockFlags(quint16(flags));
    // The covers may show only after the lock is processed, so the first check waits with QTRY.
    QTRY_COMPARE(widget("THR_vol")->isVisible(), volumeCovered);
    QCOMPARE(widget("THR_param")->isVisible(), paramsCovered);
    QCOMPARE(widget("sldr_outputgain")->isEnabled(), !volumeCovered);
    QCOMPARE(widget("spinBox_outputgain")->isEnabled(), !volumeCovered);
    // The parameter group includes the sing/dance controls and the compressor curve, as well as
    // the other sub parameters.
    for (const char* name : {"sldr_directgain", "spinBox_music_gain", "btn_phase_180", "spinBox_delay",
                             "spinbox_sub_sing", "comboBox_sub_mode", "slider_comp_threshold", "Compwidget"})
        QVERIFY2(widget(name)->isEnabled() == !paramsCovered, name);

    // They are still sent, covered or not.
    m_rig->tick(7);
    // The pending sends still go out in the fixed order: setup item 15, then delay, then output.
    QCOMPARE(m_rig->device().sends(), (QStringList{setupItem(15, 1), sub(4, 9), sub(0, 30)}));

    // Keys do not reach covered controls.
    auto* output = qobject_cast<QAbstractSlider*>(widget("sldr_outputgain"));
    auto* delay = qobject_cast<QAbstractSlider*>(widget("sldr_delay"));
    // An Up key moves an enabled slider off its value. A covered one is disabled and keeps it.
    QTest::keyClick(output, Qt::Key_Up);
    QTest::keyClick(delay, Qt::Key_Up);
    QCOMPARE(output->value() == 30, volumeCovered);
    QCOMPARE(delay->value() == 9, paramsCovered);
}

void TestFormSubParams::firstTickSetsTheTexts()
{
    // The form's title starts as "Sub Params". The first tick replaces it even with the language
    // set to English.
    auto* title = m_page->findChild<QLabel*>(QStringLiteral("label_title"));
    QCOMPARE(title->text(), QStringLiteral("Sub Params"));
    m_rig->tick();
    QCOMPARE(title->text(), QStringLiteral("超低音"));
    QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("label_delay"))->text(), QStringLiteral("Delay"));
    // Switching the device to Chinese changes the delay label on the next tick.
    m_rig->device().setChinese(true);
    m_rig->tick();
    QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("label_delay"))->text(), QStringLiteral("延时"));
}

void TestFormSubParams::editsOnTheLine()
{
    // The rig's page is closed so that only the page below talks to the line rig.
    m_page.close();
    // OnlinePageRig records the encoded frames that reach the line, not journal text.
    OnlinePageRig line;
    QVERIFY(line.start());
    FormSubParams page;
    QVERIFY(showActive(page));

    auto* output = page.findChild<QAbstractSlider*>(QStringLiteral("sldr_outputgain"));
    QVERIFY(giveFocus(output));
    // Output 12 and sing -10 (byte 21) are edited before the ticks, so both go out in one batch.
    output->setValue(12);
    auto* sing = page.findChild<QDoubleSpinBox*>(QStringLiteral("spinbox_sub_sing"));
    QVERIFY(giveFocus(sing));
    SpinBoxTyping::typeOver(*sing, QStringLiteral("-10"));
    SpinBoxTyping::pressEnter(*sing);
    line.tick(3);
    // The setup item frame comes before the sub frame, the same fixed order the journal tests
    // show. Each payload is the item or id byte followed by the value byte.
    QVERIFY(line.waitForFrames(2));

    const QList<QByteArray> expected
        = {fakeframes::encodeRequest(kSetupItemCommand, QByteArray::fromHex("0d15")),
           fakeframes::encodeRequest(kSubCommand, QByteArray::fromHex("000c"))};
    QCOMPARE(line.frames(), expected);
}

// One frame, in the tick of the drag.
void TestFormSubParams::curveDragOnTheLine()
{
    // The drag here is a real mouse drag on a fresh page connected to the line rig.
    m_page.close();
    OnlinePageRig line;
    QVERIFY(line.start());
    FormSubParams page;
    QVERIFY(showActive(page));

    auto* curve = page.findChild<CompressorCur*>(QStringLiteral("Compwidget"));
    // Dragging the threshold handle to this point leaves the slider at 47 after one tick.
    dragCurveHandle(curve, curve->thresholdHandle(), QPoint(110, 41));
    line.tick();
    QCOMPARE(numericValue(page.findChild<QWidget*>(QStringLiteral("slider_comp_threshold"))), 47.0);
    line.tick(3);
    QVERIFY(line.waitForFrames(1));
    // The wait gives a late second frame time to arrive, so comparing against one frame proves no
    // repeat was sent.
    QTest::qWait(200);
    QCOMPARE(line.frames(), QList<QByteArray>{frameFromHex("11 22 33 03 01 2B 02 02 2F 5F 44 55 66")});
}

QTEST_MAIN(TestFormSubParams)
#include "tst_formsubparams.moc"
