// The cinema page: every edit path with its conversion (typed gains and
// delays, threshold), the send order, curve drags handed over in their tick,
// compressor clicks, wheel turns on the compressor sliders, program loads,
// the lock cover, the separate copy of the music page, and the frames on the
// line; the unseen six-channel strip, which keeps its edits to itself, and
// the test aid.

#include "controls/compressorcurves.h"
#include "device/programimage.h"
#include "pages/formcinemavol.h"
#include "pages/formmainparams.h"
#include "support/formrows.h"
#include "support/pagetestrig.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace {

// Expected music-side send. In this file the ids are 0x20 output, 0x21 music, 0x22 direct, 0x23
// effect, 0x24 left delay, 0x25 right delay and 0x10 balance.
QString music(int id, int value)
{
    return sendText("setMusicParam", id, value);
}

// Compressor sends always carry id 1, and only the operation name and the value vary.
QString compressor(const char* operation, int value)
{
    return sendText(operation, 1, value);
}

// A wheel turn as the window system delivers it: a widget with wheel focus
// takes the keyboard focus first.
void turnWheel(QWidget* widget, int delta)
{
    const QPointF pos = widget->rect().center();
    // The vertical angle delta is (0, delta), and 120 is one notch by Qt's convention. The event
    // has no pixel delta, buttons, modifiers or scroll phase, and is not inverted.
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify() directly: sendEvent() would mark the event as not spontaneous.
    qApp->notify(widget, &event);
}

// The strip's bytes of each channel, in the order of the form's table.
using StripByte = PageParam CinemaStrip::Params::*;
// Indexed by the channel number of the strip rows: main L, main R, surround L, surround R, centre,
// sub. The bytes are read as strip.*kStripGains[channel].
constexpr StripByte kStripGains[] = {&CinemaStrip::Params::mainLeftGain, &CinemaStrip::Params::mainRightGain,
                                     &CinemaStrip::Params::surLeftGain,  &CinemaStrip::Params::surRightGain,
                                     &CinemaStrip::Params::centerGain,   &CinemaStrip::Params::subGain};
// The mute bytes, in the same channel order as the gains.
constexpr StripByte kStripMutes[] = {&CinemaStrip::Params::mainLeftMute, &CinemaStrip::Params::mainRightMute,
                                     &CinemaStrip::Params::surLeftMute,  &CinemaStrip::Params::surRightMute,
                                     &CinemaStrip::Params::centerMute,   &CinemaStrip::Params::subMute};

} // namespace

// One rig, made in initTestCase and destroyed in cleanupTestCase, serves every test function. Each
// function and data row still gets its own page through init and cleanup.
class TestFormCinemaVol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startShowsTheStartValues();
    void editPathsStoreMirrorAndSend_data();
    void editPathsStoreMirrorAndSend();
    void editsAreSentInTheFixedOrder();
    void curveDragIsSentInItsTick_data();
    void curveDragIsSentInItsTick();
    void everyCompressorClickIsSent();
    void wheelTurnOnACompressorSliderIsSent_data();
    void wheelTurnOnACompressorSliderIsSent();

    void programLoadShowsAndSendsNothing();
    void lockBitCoversThePage();
    void balanceEditLeavesTheMusicPagesCopy();

    void editsOnTheLine();

    void stripChannelFollowsTheForm_data();
    void stripChannelFollowsTheForm();
    void stripEditsStayOnThePage_data();
    void stripEditsStayOnThePage();
    void testAidShowsTheBytesOfItsText_data();
    void testAidShowsTheBytesOfItsText();

private:
    // Finds a child of the page by object name, as type T.
    template <class T = QWidget> T* widget(const char* name) const { return childWidget<T>(*m_page, name); }

    std::unique_ptr<PageTestRig> m_rig;
    PageUnderTest<FormCinemaVol> m_page;
};

void TestFormCinemaVol::initTestCase()
{
    m_rig = std::make_unique<PageTestRig>();
}

void TestFormCinemaVol::cleanupTestCase()
{
    m_rig.reset();
}

void TestFormCinemaVol::init()
{
    QVERIFY(m_page.open(*m_rig));
}

void TestFormCinemaVol::cleanup()
{
    m_page.close();
}

// The untouched curve is not taken for a drag: nothing goes out.
void TestFormCinemaVol::startShowsTheStartValues()
{
    // All four gain boxes start at -10.0dB.
    for (const char* name : {"spinBox_output", "spinBox_direct", "spinBox_effect", "spinBox_music"})
        QVERIFY2(widget<QDoubleSpinBox>(name)->text() == QStringLiteral("-10.0dB"), name);
    QCOMPARE(widget<QDoubleSpinBox>("spinBox_music_delay")->text(), QStringLiteral("0.0ms"));
    auto* balance = widget<QComboBox>("comboBox_balance");
    // 41 balance entries, from 0 to 40, in steps of 5 %: item 1 is "R  5%", item 2 "R 10%", and
    // item 40 "L 0%". The start shows "L&R  100%".
    QCOMPARE(balance->count(), 41);
    QCOMPARE(balance->currentText(), QStringLiteral("L&R  100%"));
    QCOMPARE(balance->itemText(0), QStringLiteral("R  0%"));
    QCOMPARE(balance->itemText(1), QStringLiteral("R  5%"));
    QCOMPARE(balance->itemText(2), QStringLiteral("R 10%"));
    QCOMPARE(balance->itemText(39), QStringLiteral("L 5%"));
    QCOMPARE(balance->itemText(40), QStringLiteral("L 0%"));
    QCOMPARE(widget<QComboBox>("spinbox_comp_ratio1")->itemText(6), QStringLiteral("128:1"));
    QVERIFY(widget<QRadioButton>("radio_comp_off")->isChecked());
    QCOMPARE(numericValue(widget("spinbox_comp_threshold")), -10.0);
    QVERIFY(!widget("THR_param")->isVisible());

    // Four ticks and nothing sent.
    m_rig->tick(4);
    QCOMPARE(m_rig->device().sends(), QStringList());
}

void TestFormCinemaVol::editPathsStoreMirrorAndSend_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("twin");
    QTest::addColumn<double>("twinShows");
    QTest::addColumn<double>("sourceShows"); // NaN: as set
    QTest::addColumn<QString>("sent");

    // A quiet NaN. Since NaN never equals itself, the test uses std::isnan to skip such rows.
    const double asSet = std::nan("");
    QTest::newRow("output slider to mute") << "sldr_output"
                                           << "slide"
                                           << "0"
                                           << "spinBox_output" << -30.5 << asSet << music(0x20, 0);
    QTest::newRow("direct typed 0") << "spinBox_direct"
                                    << "type"
                                    << "0"
                                    << "sldr_direct" << 61.0 << 0.0 << music(0x22, 61);
    QTest::newRow("effect slider") << "sldr_effect"
                                   << "slide"
                                   << "7"
                                   << "spinBox_effect" << -27.0 << asSet << music(0x23, 7);
    // -10.3 dB is stored as byte 40, which is (40 − 61) / 2 = -10.5, but the box keeps -10.3 and
    // one send goes out.
    QTest::newRow("music typed between steps") << "spinBox_music"
                                               << "type"
                                               << "-10.3"
                                               << "sldr_music" << 40.0 << -10.3 << music(0x21, 40);
    // -0.2 gives 60.6, so byte 60 is stored: the step below, not the nearest.
    QTest::newRow("output typed just below 0 dB") << "spinBox_output"
                                                  << "type"
                                                  << "-0.2"
                                                  << "sldr_output" << 60.0 << -0.2 << music(0x20, 60);
    QTest::newRow("effect typed just above mute") << "spinBox_effect"
                                                  << "type"
                                                  << "-30.2"
                                                  << "sldr_effect" << 0.0 << -30.2 << music(0x23, 0);
    // The left delay of 0.7 ms is 7 tenths.
    QTest::newRow("left delay typed 0.7") << "spinBox_music_delay"
                                          << "type"
                                          << "0.7"
                                          << "sldr_music_delay" << 7.0 << 0.7 << music(0x24, 7);
    QTest::newRow("right delay typed 2.3") << "spinBox_music_delay_2"
                                           << "type"
                                           << "2.3"
                                           << "sldr_music_delay_2" << 23.0 << 2.3 << music(0x25, 23);
    QTest::newRow("right delay slider") << "sldr_music_delay_2"
                                        << "slide"
                                        << "50"
                                        << "spinBox_music_delay_2" << 5.0 << asSet << music(0x25, 50);
    // Balance entry 0 goes out as byte 0 and moves the balance slider there.
    QTest::newRow("balance box") << "comboBox_balance"
                                 << "pick"
                                 << "0"
                                 << "sldr_balancd" << 0.0 << asSet << music(0x10, 0);
    // In these rows threshold slider s shows (s − 40) / 2, so 47 is 3.5. The typed 3.7 snaps to
    // 3.5, and the snap is a second send.
    QTest::newRow("threshold typed 3.7")
        << "spinbox_comp_threshold"
        << "type"
        << "3.7"
        << "slider_comp_threshold1" << 47.0 << 3.5 << compressor("setCompressorThreshold", 47);
    // Picking ratio entry 6 ("128:1") moves the ratio slider to 6.
    QTest::newRow("ratio box") << "spinbox_comp_ratio1"
                               << "pick"
                               << "6"
                               << "slider_comp_ratio1" << 6.0 << asSet << compressor("setCompressorRatio", 6);
}

void TestFormCinemaVol::editPathsStoreMirrorAndSend()
{
    QFETCH(QString, source);
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(QString, twin);
    QFETCH(double, twinShows);
    QFETCH(double, sourceShows);
    QFETCH(QString, sent);

    // The qPrintable temporary lives to the end of the statement, which covers the lookup.
    QWidget* edited = widget(qPrintable(source));
    QVERIFY(operate(edited, action, value));
    QCOMPARE(numericValue(widget(qPrintable(twin))), twinShows);
    if (!std::isnan(sourceShows))
        QCOMPARE(numericValue(edited), sourceShows);
    m_rig->tick(3);
    // A typed threshold between steps snaps back to the step, which counts
    // once more; a typed gain or delay stays as typed.
    const bool snappedBack
        = action == QLatin1String("type") && !std::isnan(sourceShows) && sourceShows != value.toDouble();
    QCOMPARE(m_rig->device().sends(), QStringList(snappedBack ? 2 : 1, sent));
}

void TestFormCinemaVol::editsAreSentInTheFixedOrder()
{
    // Edits are made roughly opposite to the send order. The journal must read music, direct,
    // effect, output, left delay, right delay, balance, compressor on, threshold, ratio.
    QVERIFY(operate(widget("slider_comp_ratio1"), "slide", "2"));
    QVERIFY(operate(widget("slider_comp_threshold1"), "slide", "0"));
    clickButton(widget<QAbstractButton>("radio_comp_on"));
    QVERIFY(operate(widget("sldr_balancd"), "slide", "33"));
    QVERIFY(operate(widget("sldr_music_delay_2"), "slide", "2"));
    QVERIFY(operate(widget("sldr_music_delay"), "slide", "1"));
    QVERIFY(operate(widget("sldr_output"), "slide", "60"));
    QVERIFY(operate(widget("sldr_effect"), "slide", "3"));
    QVERIFY(operate(widget("sldr_direct"), "slide", "4"));
    QVERIFY(operate(widget("sldr_music"), "slide", "5"));
    m_rig->tick(3);

    QCOMPARE(m_rig->device().sends(),
             (QStringList{music(0x21, 5), music(0x22, 4), music(0x23, 3), music(0x20, 60), music(0x24, 1),
                          music(0x25, 2), music(0x10, 33), compressor("setCompressorOn", 1),
                          compressor("setCompressorThreshold", 0), compressor("setCompressorRatio", 2)}));
}

void TestFormCinemaVol::curveDragIsSentInItsTick_data()
{
    QTest::addColumn<bool>("thresholdHandle");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<double>("sliderShows");
    QTest::addColumn<double>("boxShows");
    QTest::addColumn<QStringList>("sent");

    // Dragging the threshold handle to (110, 41) leaves slider 47 and 3.5. It is sent on the first
    // tick and again on the next.
    QTest::newRow("threshold to 3.5 dBu")
        << true << QPoint(110, 41) << 47.0 << 3.5
        << QStringList{compressor("setCompressorThreshold", 47), compressor("setCompressorThreshold", 47)};
    // The ratio drag to 128:1 is sent once.
    QTest::newRow("ratio to 128:1") << false << QPoint(150, 140) << 6.0 << 6.0
                                    << QStringList{compressor("setCompressorRatio", 6)};
}

// A threshold drag goes out on the tick that takes it and the next one.
void TestFormCinemaVol::curveDragIsSentInItsTick()
{
    QFETCH(bool, thresholdHandle);
    QFETCH(QPoint, to);
    QFETCH(double, sliderShows);
    QFETCH(double, boxShows);
    QFETCH(QStringList, sent);

    auto* curve = widget<CompressorCur>("Compwidget");
    dragCurveHandle(curve, thresholdHandle ? curve->thresholdHandle() : curve->ratioHandle(), to);
    m_rig->tick();
    // After the first tick only the first send has gone out.
    QCOMPARE(m_rig->device().sends(), sent.mid(0, 1));
    // movedPoint -1 means the curve holds no dragged point once the tick has taken the drag.
    QCOMPARE(curve->movedPoint, qint8(-1));
    const char* slider = thresholdHandle ? "slider_comp_threshold1" : "slider_comp_ratio1";
    const char* box = thresholdHandle ? "spinbox_comp_threshold" : "spinbox_comp_ratio1";
    QCOMPARE(numericValue(widget(slider)), sliderShows);
    QCOMPARE(numericValue(widget(box)), boxShows);
    // Four more ticks: the threshold gets its second send, and the ratio gets nothing more.
    m_rig->tick(4);
    QCOMPARE(m_rig->device().sends(), sent);
}

void TestFormCinemaVol::everyCompressorClickIsSent()
{
    // Clicking "on" while it is already on still sends, so three clicks give three sends, one per
    // tick.
    auto* on = widget<QAbstractButton>("radio_comp_on");
    auto* off = widget<QAbstractButton>("radio_comp_off");
    clickButton(on);
    m_rig->tick();
    clickButton(on);
    m_rig->tick();
    clickButton(off);
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(),
             (QStringList{compressor("setCompressorOn", 1), compressor("setCompressorOn", 1),
                          compressor("setCompressorOn", 0)}));
}

void TestFormCinemaVol::wheelTurnOnACompressorSliderIsSent_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("operation");

    QTest::newRow("threshold") << "slider_comp_threshold1"
                               << "setCompressorThreshold";
    QTest::newRow("ratio") << "slider_comp_ratio1"
                           << "setCompressorRatio";
}

// Without the focus a wheel turn would move the slider and be refused, so
// the slider would show a value the processor never got.
void TestFormCinemaVol::wheelTurnOnACompressorSliderIsSent()
{
    QFETCH(QString, slider);
    QFETCH(QString, operation);

    auto* target = widget<QAbstractSlider>(qPrintable(slider));
    const int before = target->value();
    turnWheel(target, 120);
    QVERIFY(target->hasFocus());
    // The wheel moved the slider, so there is something to send.
    QVERIFY(target->value() != before);
    m_rig->tick(2);
    // The send carries the value the slider now shows.
    QCOMPARE(m_rig->device().sends(), QStringList{compressor(qPrintable(operation), target->value())});
}

void TestFormCinemaVol::programLoadShowsAndSendsNothing()
{
    ProgramImage image;
    // 61 is the output top (0.0dB), and music 0 shows "Mute".
    image.bytes[ProgramImage::mainGain] = 61;
    image.bytes[ProgramImage::mainMusicGain] = 0;
    // Direct 40 is (40 − 61) / 2 = -10.5.
    image.bytes[ProgramImage::mainDirectGain] = 40;
    image.bytes[ProgramImage::mainEffectGain] = 1;
    // The left delay of 7 tenths shows 0.7 ms, and the right delay of 50 shows 5.0 ms.
    image.bytes[ProgramImage::mainLeftDelay] = 7;
    image.bytes[ProgramImage::mainRightDelay] = 50;
    image.bytes[ProgramImage::mainMusicBalance] = 0;
    image.bytes[ProgramImage::mainCompressor] = 1;
    // Threshold 72 shows (72 − 40) / 2 = 16.0.
    image.bytes[ProgramImage::mainCompThreshold] = 72;
    image.bytes[ProgramImage::mainCompRatio] = 6;
    // The output slider has focus during the load, yet nothing may be sent.
    QVERIFY(giveFocus(widget("sldr_output")));
    m_rig->loadProgram(image);

    const std::pair<const char*, double> shown[] = {
        {"sldr_output", 61},
        {"spinBox_output", 0.0},
        {"sldr_music", 0},
        {"spinBox_direct", -10.5},
        {"sldr_effect", 1},
        {"spinBox_music_delay", 0.7},
        {"sldr_music_delay_2", 50},
        {"spinBox_music_delay_2", 5.0},
        {"sldr_balancd", 0},
        {"slider_comp_threshold1", 72},
        {"spinbox_comp_threshold", 16.0},
        {"slider_comp_ratio1", 6},
    };
    for (const auto& [name, value] : shown)
        QVERIFY2(numericValue(widget(name)) == value, name);
    QCOMPARE(widget<QDoubleSpinBox>("spinBox_output")->text(), QStringLiteral("0.0dB"));
    QCOMPARE(widget<QDoubleSpinBox>("spinBox_music")->text(), QStringLiteral("Mute"));
    QCOMPARE(widget<QComboBox>("comboBox_balance")->currentText(), QStringLiteral("R  0%"));
    QCOMPARE(widget<QComboBox>("spinbox_comp_ratio1")->currentText(), QStringLiteral("128:1"));
    QVERIFY(widget<QRadioButton>("radio_comp_on")->isChecked());
    // The curve follows the load, with threshold 16.0 and ratio index 6.
    auto* curve = widget<CompressorCur>("Compwidget");
    QCOMPARE(curve->threshold, 16.0f);
    QCOMPARE(curve->ratioIndex, quint8(6));

    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList());
}

void TestFormCinemaVol::lockBitCoversThePage()
{
    QVERIFY(operate(widget("sldr_music"), "slide", "12"));
    // Bit 0x0200 covers the whole page.
    m_rig->setLockFlags(0x0200);
    // QTRY_VERIFY retries until the cover shows or the wait runs out.
    QTRY_VERIFY(widget("THR_param")->isVisible());
    const QRect cover = widget("THR_param")->geometry();
    for (const char* name : {"sldr_output", "spinBox_music", "slider_comp_threshold1", "radio_comp_on",
                             "spinBox_music_delay_2", "comboBox_balance", "Compwidget"}) {
        QWidget* covered = widget(name);
        QVERIFY2(!covered->isEnabled(), name);
        // Each control's rectangle, mapped into page coordinates, must lie inside the cover.
        QVERIFY2(cover.contains(QRect(covered->mapTo(&*m_page, QPoint()), covered->size())), name);
    }
    // The edit made before the lock is still sent.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList{music(0x21, 12)});

    // Bits of other groups leave the page open.
    m_rig->setLockFlags(0xfdff);
    // 0xfdff is every bit except 0x0200.
    QTRY_VERIFY(!widget("THR_param")->isVisible());
    QVERIFY(widget("sldr_output")->isEnabled());
}

// Each page keeps its own copy of the balance and compressor; a program load
// brings them together again.
void TestFormCinemaVol::balanceEditLeavesTheMusicPagesCopy()
{
    // A separate music page made alongside the cinema page.
    FormMainParams musicPage;
    auto* musicBalance = musicPage.findChild<QComboBox*>(QStringLiteral("comboBox_balance"));
    QVERIFY(operate(widget("sldr_balancd"), "slide", "5"));
    QVERIFY(operate(widget("slider_comp_ratio1"), "slide", "4"));
    m_rig->tick();
    // Both cinema edits go out on one tick.
    QCOMPARE(m_rig->device().sends(), (QStringList{music(0x10, 5), compressor("setCompressorRatio", 4)}));
    // The music page keeps balance 20, the middle of 0 to 40, and ratio 0.
    QCOMPARE(musicPage.params().balance.value, quint8(20));
    QCOMPARE(musicBalance->currentIndex(), 20);
    QCOMPARE(musicPage.params().compRatio.value, quint8(0));

    ProgramImage image;
    image.bytes[ProgramImage::mainMusicBalance] = 5;
    image.bytes[ProgramImage::mainCompRatio] = 4;
    m_rig->loadProgram(image);
    // After the load, the music page's combo shows its entry for byte 5, the 25 % step, and its
    // ratio matches.
    QCOMPARE(musicBalance->currentText(), QStringLiteral("右 25%"));
    QCOMPARE(musicPage.params().compRatio.value, quint8(4));
}

void TestFormCinemaVol::editsOnTheLine()
{
    m_page.close();
    OnlinePageRig line;
    QVERIFY(line.start());
    FormCinemaVol page;
    QVERIFY(showActive(page));
    // Looks up a child of this page by name as a QWidget.
    const auto child = [&page](const char* name) { return page.findChild<QWidget*>(QLatin1String(name)); };

    // Seven frames are expected: delay 0.7 once, music -10.3 once, two frames for the two clicks,
    // two for the threshold drag and one for the ratio drag.
    QVERIFY(operate(child("spinBox_music_delay"), "type", "0.7"));
    line.tick();
    QVERIFY(operate(child("spinBox_music"), "type", "-10.3"));
    line.tick();
    auto* on = qobject_cast<QAbstractButton*>(child("radio_comp_on"));
    clickButton(on);
    line.tick();
    clickButton(on);
    line.tick();
    auto* curve = page.findChild<CompressorCur*>(QStringLiteral("Compwidget"));
    dragCurveHandle(curve, curve->thresholdHandle(), QPoint(110, 41));
    // Three ticks per drag let the threshold's second send out before the next drag.
    line.tick(3);
    dragCurveHandle(curve, curve->ratioHandle(), QPoint(150, 149));
    line.tick(3);
    QVERIFY(line.waitForFrames(7));

    // -10.3 dB goes out once, as the -10.5 dB step.
    const QByteArray musicFrame = frameFromHex("11 22 33 03 01 70 02 21 28 3C 44 55 66");
    const QByteArray onFrame = frameFromHex("11 22 33 03 01 28 02 01 01 2D 44 55 66");
    const QByteArray thresholdFrame = frameFromHex("11 22 33 03 01 2B 02 01 2F 5E 44 55 66");
    const QList<QByteArray> expected = {frameFromHex("11 22 33 03 01 70 02 24 07 1E 44 55 66"),
                                        musicFrame,
                                        onFrame,
                                        onFrame,
                                        thresholdFrame,
                                        thresholdFrame,
                                        frameFromHex("11 22 33 03 01 2C 02 01 06 36 44 55 66")};
    QCOMPARE(line.frames(), expected);
}

// Per channel: the caption label, its text, its parent, the channel's group box and that box's
// parent, and the slider's parent.
void TestFormCinemaVol::stripChannelFollowsTheForm_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("captionParent");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("groupParent");
    QTest::addColumn<QString>("sliderParent");

    QTest::newRow("main left") << 0 << "label_2"
                               << "Main L"
                               << "widget"
                               << "groupBox1"
                               << "widget"
                               << "groupBox1";
    QTest::newRow("main right") << 1 << "label_3"
                                << "Main R"
                                << "widget"
                                << "groupBox2"
                                << "widget"
                                << "groupBox2";
    QTest::newRow("surround left") << 2 << "label_4"
                                   << "SUR L"
                                   << "widget"
                                   << "groupBox3"
                                   << "groupBox4"
                                   << "widget";
    QTest::newRow("surround right") << 3 << "label_5"
                                    << "SUR R"
                                    << "groupBox4"
                                    << "groupBox4"
                                    << "widget"
                                    << "widget";
    QTest::newRow("centre") << 4 << "label_6"
                            << "CENTER"
                            << "widget"
                            << "groupBox5"
                            << "widget"
                            << "widget";
    QTest::newRow("subwoofer") << 5 << "label_7"
                               << "SUB"
                               << "widget"
                               << "groupBox6"
                               << "widget"
                               << "groupBox6";
}

// Built whole yet never drawn: every widget lies outside its container. The
// page never relabels, so the texts are the same in both languages.
void TestFormCinemaVol::stripChannelFollowsTheForm()
{
    QFETCH(int, channel);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, captionParent);
    QFETCH(QString, group);
    QFETCH(QString, groupParent);
    QFETCH(QString, sliderParent);

    // Object names indexed by channel, in the same order as the rows.
    static const char* const kSliders[]
        = {"slider_music_left_gain", "slider_music_right_gain", "slider_sur_left_gain",
           "slider_sur_right_gain",  "slider_cent_gain",        "slider_sub_gain"};
    static const char* const kBoxes[]
        = {"spinbox_music_left_gain", "spinbox_music_right_gain", "spinbox_sur_left_gain",
           "spinbox_sur_right_gain",  "spinbox_cent_gain",        "spinbox_sub_gain"};
    static const char* const kButtons[] = {"btn_music_left_gain", "btn_music_right_gain", "btn_sur_left_gain",
                                           "btn_sur_right_gain",  "btn_cent_gain",        "btn_sub_gain"};
    auto* slider = widget<QSlider>(kSliders[channel]);
    auto* box = widget<QSpinBox>(kBoxes[channel]);
    auto* button = widget<QPushButton>(kButtons[channel]);
    auto* label = widget<QLabel>(qPrintable(caption));
    auto* frame = widget<QGroupBox>(qPrintable(group));
    QVERIFY(slider && box && button && label && frame);

    QCOMPARE(label->parentWidget()->objectName(), captionParent);
    QCOMPARE(frame->parentWidget()->objectName(), groupParent);
    QCOMPARE(slider->parentWidget()->objectName(), sliderParent);
    // The spin box always sits in its channel's group box.
    QCOMPARE(box->parentWidget(), frame);
    QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("widget"));
    // Compares the class name as a C string, through QTest's char* overload.
    QCOMPARE(box->metaObject()->className(), "COKGainSpinBox");

    QCOMPARE(slider->size(), QSize(26, 96));
    QCOMPARE(box->size(), QSize(48, 22));
    QCOMPARE(button->size(), QSize(44, 24));
    QCOMPARE(frame->size(), QSize(51, 141));
    QCOMPARE(slider->orientation(), Qt::Vertical);
    QCOMPARE(box->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QVERIFY(!box->keyboardTracking());
    QVERIFY(button->isCheckable());
    QVERIFY(label->styleSheet().isEmpty());

    const QWidget* strip = widget("widget");
    // The container is 16 × 21 at (680, 360), smaller than any one of its parts.
    QCOMPARE(strip->geometry(), QRect(680, 360, 16, 21));
    for (const QWidget* part : {static_cast<const QWidget*>(slider), static_cast<const QWidget*>(box),
                                static_cast<const QWidget*>(button), static_cast<const QWidget*>(label)}) {
        // Each part's rectangle in strip coordinates must miss the strip's own rectangle, so none
        // of it can be seen.
        QVERIFY2(!strip->rect().intersects(QRect(part->mapTo(strip, QPoint()), part->size())),
                 qPrintable(part->objectName()));
        // NoFocus keeps the keyboard away from the strip's parts as well.
        QCOMPARE(part->focusPolicy(), Qt::NoFocus);
    }

    // Both language settings, with a tick after each switch, must give the same texts.
    for (const bool chinese : {false, true}) {
        m_rig->device().setChinese(chinese);
        m_rig->tick();
        QCOMPARE(describeWidget(label), text);
        // The page never shows the strip's bytes: the sliders stay at the
        // form's 0, the boxes at its 60.
        QCOMPARE(describeWidget(slider), QStringLiteral("0..60 = 0"));
        QCOMPARE(describeWidget(box), QStringLiteral("0..60 = 60dB"));
        // Box value 60 reads 0.0dB. The gain box shows (v − 60) / 2, as the -5.0 → 50 edit below
        // confirms.
        QCOMPARE(box->text(), QStringLiteral("0.0dB"));
        QCOMPARE(describeWidget(button), QStringLiteral("Mute"));
        QCOMPARE(describeWidget(frame), QString());
    }
    m_rig->device().setChinese(false);
    // The named children must keep this order among the page's children; an empty list means none
    // are out of place.
    QCOMPARE(
        orderMismatches(*m_page, {"widget", "label_9", "sldr_balancd", "groupBox_music_limit", "THR_param"}),
        QStringList());
}

void TestFormCinemaVol::stripEditsStayOnThePage_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");

    QTest::newRow("main left") << 0 << "slider_music_left_gain"
                               << "spinbox_music_left_gain"
                               << "btn_music_left_gain";
    QTest::newRow("main right") << 1 << "slider_music_right_gain"
                                << "spinbox_music_right_gain"
                                << "btn_music_right_gain";
    QTest::newRow("surround left") << 2 << "slider_sur_left_gain"
                                   << "spinbox_sur_left_gain"
                                   << "btn_sur_left_gain";
    QTest::newRow("surround right") << 3 << "slider_sur_right_gain"
                                    << "spinbox_sur_right_gain"
                                    << "btn_sur_right_gain";
    QTest::newRow("centre") << 4 << "slider_cent_gain"
                            << "spinbox_cent_gain"
                            << "btn_cent_gain";
    QTest::newRow("subwoofer") << 5 << "slider_sub_gain"
                               << "spinbox_sub_gain"
                               << "btn_sub_gain";
}

// Edits store the channel's bytes and raise their counters, which nothing
// ever works off: nothing is sent, and the page's own bytes stay.
void TestFormCinemaVol::stripEditsStayOnThePage()
{
    QFETCH(int, channel);
    QFETCH(QString, slider);
    QFETCH(QString, box);
    QFETCH(QString, button);

    const CinemaStrip::Params& strip = m_page->stripParams();
    // References into the strip's bytes, so the checks below see each edit as it lands.
    const PageParam& gain = strip.*kStripGains[channel];
    const PageParam& mute = strip.*kStripMutes[channel];

    // Without the focus a change is not the operator's.
    widget<QSlider>(qPrintable(slider))->setValue(10);
    // The byte stays at its start value, 60.
    QCOMPARE(gain.value, quint8(60));

    QVERIFY(operate(widget(qPrintable(slider)), "slide", "30"));
    QCOMPARE(gain.value, quint8(30));
    QCOMPARE(widget<QSpinBox>(qPrintable(box))->value(), 30);
    // -5.0 dB is stored as 60 + 2 · (−5) = 50, and the slider follows.
    QVERIFY(operate(widget(qPrintable(box)), "type", "-5.0"));
    QCOMPARE(gain.value, quint8(50));
    QCOMPARE(numericValue(widget(qPrintable(slider))), 50.0);
    // Each click toggles the mute byte: 1 now, 0 after the second click.
    widget<QAbstractButton>(qPrintable(button))->click();
    QCOMPARE(mute.value, quint8(1));

    m_rig->tick(7);
    QCOMPARE(m_rig->device().sends(), QStringList());
    // Pending counts the edits and does not fall over seven ticks: two gain edits and one mute
    // edit.
    QCOMPARE(gain.pending, quint8(2));
    QCOMPARE(mute.pending, quint8(1));
    widget<QAbstractButton>(qPrintable(button))->click();
    QCOMPARE(mute.value, quint8(0));
    QCOMPARE(mute.pending, quint8(2));
    // The others are untouched.
    for (int other = 0; other < 6; ++other) {
        if (other != channel)
            QCOMPARE((strip.*kStripGains[other]).pending, quint8(0));
    }
    QCOMPARE(m_page->params().musicGain.pending, quint8(0));
}

void TestFormCinemaVol::testAidShowsTheBytesOfItsText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // The text's bytes as signed numbers, the first ten only, padded with zeros and each followed
    // by a space.
    QTest::newRow("AB") << "AB"
                        << "65 66 0 0 0 0 0 0 0 0 ";
    QTest::newRow("empty") << ""
                           << "0 0 0 0 0 0 0 0 0 0 ";
    // Twelve characters, but only the first ten bytes are shown.
    QTest::newRow("ten of twelve") << "ABCDEFGHIJKL"
                                   << "65 66 67 68 69 70 71 72 73 74 ";
    // é gives two bytes above 127, each printed as a negative signed value.
    QTest::newRow("bytes above 127") << "é"
                                     << "-61 -87 0 0 0 0 0 0 0 0 ";
}

// Hidden in the strip: no operator reaches it, and it sends nothing.
void TestFormCinemaVol::testAidShowsTheBytesOfItsText()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    auto* button = widget<QPushButton>("pushButton");
    auto* edit = widget<QLineEdit>("lineEdit");
    // Both the button and the edit are hidden, inside the strip's container.
    QVERIFY(button->isHidden() && edit->isHidden());
    QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("widget"));
    QCOMPARE(edit->parentWidget()->objectName(), QStringLiteral("widget"));
    QCOMPARE(button->size(), QSize(171, 23));
    QCOMPARE(edit->size(), QSize(113, 20));
    QCOMPARE(button->text(), QStringLiteral("PushButton"));

    edit->setText(typed);
    // The click replaces the button's text with the bytes of the edit's text.
    button->click();
    QCOMPARE(button->text(), shown);
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList());
}

QTEST_MAIN(TestFormCinemaVol)
#include "tst_formcinemavol.moc"
