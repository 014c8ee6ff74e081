// The output channel page: its form, the layout per channel, edits and their
// pacing, the channel an edit belongs to, program loads, the lock cover, the
// EQ reset, and the frames on the line.

#include "device/programimage.h"
#include "device/programtransfer.h"
#include "device/velmora.h"
#include "outputs/widgetoutchannel.h"
#include "support/pagetestrig.h"
#include "support/recordingprompts.h"
#include "support/testpace.h"

#include "controls/spinboxtyping.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Channel indices for the model. The data rows call channel 3 centre, 4 surround and effect, and 5
// main.
constexpr int kMic = 0;
constexpr int kMusic = 1;
constexpr int kSub = 2;

// The broadcast the model records for a channel's EQ change. Counting it in broadcasts() shows how
// many change notices went out.
QString eqChanged(int channel)
{
    return broadcastText(RC_EQ_CHANGED, channel, 0);
}

// Takes the keyboard focus away from every widget.
void dropFocus()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}

// Converts the expected hex frames in order, so a comparison with sentSoFar() checks both the
// content and the order of the frames on the line.
QList<QByteArray> framesFromHex(const QStringList& frames)
{
    QList<QByteArray> result;
    for (const QString& frame : frames)
        result.append(frameFromHex(frame.toLatin1().constData()));
    return result;
}

// A page between the live model and the fake processor, online.
class PageOnTheLine
{
public:
    // Shows channel and forgets the frames sent on the way: the reset image
    // holds low-pass values beyond the page's ranges, which the page commits
    // as it shows them.
    bool start(int channel)
    {
        // Fails before any page exists if the line cannot start.
        if (!open())
            return false;
        showChannel(channel);
        // start() fails when the frames sent so far cannot be forgotten, so later comparisons
        // never include set-up frames.
        return line.forgetFramesSentSoFar();
    }

    // Every frame sent since start() or the last call.
    QList<QByteArray> sentSoFar()
    {
        QList<FakeReceivedFrame> sent;
        // On a missing marker the test only warns. It still returns what was taken, so the
        // comparison that follows fails with the actual frames shown.
        if (!line.takeFramesSentSoFar(&sent))
            qWarning("the marker frame did not arrive");
        return frameBytes(sent);
    }

    // The page is built only after the line has started, and open() reports whether it could be
    // shown active.
    bool open()
    {
        if (!line.start())
            return false;
        page = std::make_unique<CWidgetOutChannel>();
        return showActive(*page);
    }

    void showChannel(int channel)
    {
        line.device().setCurrentChannel(channel);
        // The tick lets the page follow the model's new current channel.
        line.tick();
    }

    // Returns null when no child has that name, which the steps of editsOnTheLine check.
    template <class T = QWidget> T* widget(const QString& name) const { return page->findChild<T*>(name); }

    // Members are destroyed in reverse order, so the page goes before the line and its model.
    OnlinePageRig line;
    std::unique_ptr<CWidgetOutChannel> page;
};

} // namespace

// Offline tests use m_rig and m_page. Tests on the line drop both first and build a PageOnTheLine,
// so only one page and model pair is live.
class TestWidgetOutChannel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formHasItsWidgetsInTabOrder();
    void channelLayout_data();
    void channelLayout();
    void widgetWritesAreNoEdits();
    void gainIsPacedAndStaysOnItsChannel();
    void typedGainRoundsToTheTenth_data();
    void typedGainRoundsToTheTenth();
    void typeChangeResetsTheBandAndItsQRange();
    void subwooferCrossoversKeepTheirOrder();
    void loadedProgramReachesTheModelForAllChannels();
    void lockBitCoversTheChannel();
    void currentBandIsHighlighted();
    void resetAsksFirst();
    void resetParametricBands();
    void resetGraphicBands();

    void editsOnTheLine_data();
    void editsOnTheLine();
    void resetOnTheLine_data();
    void resetOnTheLine();
    void resetWaitsForRoomInTheQueue();
    void resetPacesWithATitledProgressWindow();
    void programLoadSendsNothing();
    void cutOffCrossoverIsCommittedOnce_data();
    void cutOffCrossoverIsCommittedOnce();
    void graphicGainSends_data();
    void graphicGainSends();

private:
    QWidget* widget(const char* name) const { return childWidget(*m_page, name); }
    void showChannel(int channel);
    PageTestDevice& model() { return m_rig->device(); }

    // cleanup() resets the page before the rig it reads from.
    std::unique_ptr<PageTestRig> m_rig;
    std::unique_ptr<CWidgetOutChannel> m_page;

    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickPauses};
};

// Each test starts with the page shown active on the microphone channel and an empty journal.
void TestWidgetOutChannel::init()
{
    m_rig = std::make_unique<PageTestRig>();
    m_page = std::make_unique<CWidgetOutChannel>();
    QVERIFY(showActive(*m_page));
    showChannel(kMic);
}

void TestWidgetOutChannel::cleanup()
{
    m_page.reset();
    m_rig.reset();
}

void TestWidgetOutChannel::showChannel(int channel)
{
    model().setCurrentChannel(channel);
    m_rig->tick();
    // Clearing after the tick keeps sends caused by the channel switch out of each test's checks.
    model().clearJournal();
}

// 165 named widgets, with Qt's internal children left out, and the band frequency boxes in a set
// tab order that does not follow their name suffixes.
void TestWidgetOutChannel::formHasItsWidgetsInTabOrder()
{
    int formWidgets = 0;
    for (const QWidget* child : m_page->findChildren<QWidget*>()) {
        // Leaves out the parts of spin boxes and combo boxes.
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
            ++formWidgets;
    }
    QCOMPARE(formWidgets, 165);
    QStringList bandOrder;
    // Walks the focus chain from the page until it comes back to the page, keeping only the band
    // frequency boxes.
    for (QWidget* w = m_page->nextInFocusChain(); w != m_page.get(); w = w->nextInFocusChain()) {
        if (w->objectName().startsWith(QLatin1String("spbxOutEQFreq")))
            bandOrder.append(w->objectName());
    }
    QCOMPARE(bandOrder,
             (QStringList{"spbxOutEQFreq_6", "spbxOutEQFreq_3", "spbxOutEQFreq_2", "spbxOutEQFreq",
                          "spbxOutEQFreq_5", "spbxOutEQFreq_7", "spbxOutEQFreq_4", "spbxOutEQFreq_8",
                          "spbxOutEQFreq_9", "spbxOutEQFreq_10"}));
}

void TestWidgetOutChannel::channelLayout_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<int>("hpfItems");
    QTest::addColumn<int>("lpfItems");
    QTest::addColumn<int>("hpfSliderMax");
    QTest::addColumn<int>("bandFreqMax");

    // Every crossover control. The main row expects all of them hidden, along with two EQ rows.
    const QStringList crossover{"sldrOutHPFFreq", "spbxOutHPFFreq_mike",
                                "spbxOutHPFFreq", "cbxHPFSlope",
                                "sldrOutLPFFreq", "spbxOutLPFFreq_mike",
                                "spbxOutLPFFreq", "cbxLPFSlope",
                                "label_5",        "label_6",
                                "label_7",        "label_8"};
    // Each row lists widgets that must be visible and hidden, the item counts of the two crossover
    // lists, and the maxima of the high-pass slider and of row 7's frequency box.
    QTest::newRow("microphone") << kMic << QStringList{"sldrOutHPFFreq", "spbxOutHPFFreq_mike",
                                                       "sldrOutLPFFreq", "label_5",
                                                       "label_6",        "widgetEQ_10"}
                                << QStringList{"spbxOutHPFFreq", "cbxHPFSlope", "label_7", "label_8"} << 37
                                << 17 << 36 << 394;
    QTest::newRow("music") << kMusic << QStringList{"spbxOutHPFFreq_mike", "widgetEQ_7"}
                           << QStringList{"sldrOutLPFFreq", "spbxOutLPFFreq_mike", "label_6", "widgetEQ_8"}
                           << 38 << 26 << 37 << 394;
    // The subwoofer and main rows expect 192 and 18 items, the surround row's counts, because
    // channel 4 is shown just before them and they keep its lists.
    QTest::newRow("subwoofer") << kSub << QStringList{"spbxOutHPFFreq", "cbxHPFSlope", "spbxOutLPFFreq",
                                                      "cbxLPFSlope",    "label_7",     "label_8",
                                                      "widgetEQ_3"}
                               << QStringList{"spbxOutHPFFreq_mike", "widgetEQ_4"} << 192 << 18 << 238 << 274;
    QTest::newRow("surround and effect")
        << 4 << QStringList{"spbxOutLPFFreq_mike"} << QStringList{"widgetEQ_4"} << 192 << 18 << 191 << 394;
    QTest::newRow("main") << 5 << QStringList{"widgetEQ_4", "widgetEQ_5"}
                          << crossover + QStringList{"widgetEQ_6", "widgetEQ_10"} << 192 << 18 << 382 << 394;
}

// Each channel after another one: lists, ranges and rows follow it (the
// subwoofer and main channels leave the option lists as they were).
void TestWidgetOutChannel::channelLayout()
{
    QFETCH(int, channel);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(int, hpfItems);
    QFETCH(int, lpfItems);
    QFETCH(int, hpfSliderMax);
    QFETCH(int, bandFreqMax);

    // Shows the subwoofer, then channel 4, then the row's channel, so each layout is checked after
    // switching from another one.
    showChannel(kSub);
    showChannel(4);
    showChannel(channel);
    for (const QString& name : shown)
        QVERIFY2(widget(name.toLatin1().constData())->isVisible(), qPrintable(name));
    for (const QString& name : hidden)
        QVERIFY2(!widget(name.toLatin1().constData())->isVisible(), qPrintable(name));
    QCOMPARE(qobject_cast<QComboBox*>(widget("spbxOutHPFFreq_mike"))->count(), hpfItems);
    QCOMPARE(qobject_cast<QComboBox*>(widget("spbxOutLPFFreq_mike"))->count(), lpfItems);
    QCOMPARE(qobject_cast<QAbstractSlider*>(widget("sldrOutHPFFreq"))->maximum(), hpfSliderMax);
    QCOMPARE(qobject_cast<QSpinBox*>(widget("spbxOutEQFreq_7"))->maximum(), bandFreqMax);
    auto* rowSevenTypes = qobject_cast<QComboBox*>(widget("cbxOutEQType_7"));
    // Row 7's type list gains a fourth entry, High-cut, only on the music channel.
    QCOMPARE(rowSevenTypes->count(), channel == kMusic ? 4 : 3);
    if (channel == kMusic)
        QCOMPARE(rowSevenTypes->itemText(3), QStringLiteral("High-cut"));
    QCOMPARE(model().sends(), QStringList());
}

// Reloads and programmatic writes change nothing in the model.
void TestWidgetOutChannel::widgetWritesAreNoEdits()
{
    // Switching away and back reloads the page, and the values read afterwards are the ones the
    // checks compare with.
    showChannel(kMusic);
    showChannel(kMic);
    const int hpf = model().getHPFFreq(kMic);
    const int lpf = model().getLPFFreq(kMic);
    const BandRecord band2 = model().getBandRecord(kMic, 2);
    // The setters below run with no widget focused, as during a reload.
    dropFocus();

    qobject_cast<QAbstractSlider*>(widget("sldrOutLPFFreq"))->setValue(3);
    qobject_cast<QComboBox*>(widget("spbxOutHPFFreq_mike"))->setCurrentIndex(5);
    qobject_cast<QSpinBox*>(widget("spbxOutEQFreq_3"))->setValue(300);
    qobject_cast<QAbstractSlider*>(widget("sldrOutEQGain_3"))->setValue(200);
    qobject_cast<QSpinBox*>(widget("spbxOutEQQ_3"))->setValue(3);
    qobject_cast<QComboBox*>(widget("cbxOutEQType_3"))->setCurrentIndex(2);
    qobject_cast<QAbstractSlider*>(widget("slider_g3"))->setValue(10);
    // Six ticks give any paced write time to reach the model.
    m_rig->tick(6);

    QCOMPARE(model().getLPFFreq(kMic), lpf);
    QCOMPARE(model().getHPFFreq(kMic), hpf);
    QVERIFY(model().getBandRecord(kMic, 2) == band2);
    // 150 is the graphic gain the model holds for this band, and slider_g3's move to 10 leaves it
    // there.
    QCOMPARE(model().getGeqGain(kMic, 2), 150);
    QVERIFY(!model().broadcasts().contains(eqChanged(kMic)));
}

// The model follows on the next tick, the processor on ticks divisible by
// three; a channel chosen before the tick does not take the edit over.
void TestWidgetOutChannel::gainIsPacedAndStaysOnItsChannel()
{
    // The slide makes band 1 (zero-based, the second row) current at once, before any tick.
    QVERIFY(operate(widget("sldrOutEQGain_2"), "slide", "180"));
    QCOMPARE(int(model().getCurrentBand()), 1);
    model().setCurrentChannel(kMusic);
    m_rig->tick();
    // The edit lands on the microphone channel it was made on, not on the music channel chosen
    // before the tick.
    QCOMPARE(model().getBandGain(kMic, 1), 180);
    QCOMPARE(model().getBandGain(kMusic, 1), 150);
    QVERIFY(model().broadcasts().contains(eqChanged(kMic)));
    // Six more ticks cover the processor's pace, and the music channel keeps 150.
    m_rig->tick(6);
    QCOMPARE(model().getBandGain(kMusic, 1), 150);
}

void TestWidgetOutChannel::typedGainRoundsToTheTenth_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("gain");
    // Gain 150 is 0 dB in tenths of a dB: -3.5 gives 150 - 35 = 115, -0.7 gives 143 and 5.9 gives
    // 209.
    QTest::newRow("-3.5 dB") << "-3.5" << 115;
    QTest::newRow("-0.7 dB") << "-0.7" << 143;
    QTest::newRow("+5.9 dB") << "5.9" << 209;
}

void TestWidgetOutChannel::typedGainRoundsToTheTenth()
{
    QFETCH(QString, typed);
    QFETCH(int, gain);
    QVERIFY(operate(widget("spbxOutEQGain_4"), "type", typed));
    m_rig->tick();
    QCOMPARE(model().getBandGain(kMic, 3), gain);
    // The slider shows the committed gain, not the typed text.
    QCOMPARE(numericValue(widget("sldrOutEQGain_4")), double(gain));
}

void TestWidgetOutChannel::typeChangeResetsTheBandAndItsQRange()
{
    auto* q = qobject_cast<QSpinBox*>(widget("spbxOutEQQ_2"));
    // Picking type 1 resets the whole band: frequency 238 and Q 35, with the Q box's minimum
    // raised to 12. One EQ-change notice covers it all.
    QVERIFY(operate(widget("cbxOutEQType_2"), "pick", "1"));
    QCOMPARE(int(model().getBandType(kMic, 1)), 1);
    QCOMPARE(model().getBandFreq(kMic, 1), 238);
    QCOMPARE(int(model().getBandQ(kMic, 1)), 35);
    QCOMPARE(q->minimum(), 12);
    QCOMPARE(q->value(), 35);
    QCOMPARE(model().broadcasts().count(eqChanged(kMic)), 1);

    // The range follows the band shown: band 2 of the music channel is a peak.
    showChannel(kMusic);
    // The Q minimum of 12 holds only for type 1 bands. Showing a peak band brings back 0.
    QCOMPARE(q->minimum(), 0);
    QCOMPARE(q->value(), int(model().getBandQ(kMusic, 1)));
}

// The high-pass stays below the low-pass: what is shown is what was committed.
void TestWidgetOutChannel::subwooferCrossoversKeepTheirOrder()
{
    showChannel(kSub);
    // The typed 481 is committed as 200, and the check below uses that value.
    QVERIFY(operate(widget("spbxOutLPFFreq"), "type", "481"));
    m_rig->tick();
    QCOMPARE(model().getLPFFreq(kSub), 200);
    QVERIFY(operate(widget("spbxOutHPFFreq"), "type", "583"));
    m_rig->tick();
    // A high-pass above the low-pass of 200 is held one step below it, at 199, and the box shows
    // that value.
    QCOMPARE(model().getHPFFreq(kSub), 199);
    QCOMPARE(numericValue(widget("spbxOutHPFFreq")), 199.0);

    // Sliding the low-pass to 150, below the high-pass of 199, is refused, and the slider returns
    // to 200.
    QVERIFY(operate(widget("sldrOutLPFFreq"), "slide", "150"));
    m_rig->tick();
    QCOMPARE(model().getLPFFreq(kSub), 200);
    QCOMPARE(numericValue(widget("sldrOutLPFFreq")), 200.0);
}

void TestWidgetOutChannel::loadedProgramReachesTheModelForAllChannels()
{
    ProgramImage program;
    program.bytes[ProgramImage::micEqFlags] = 0x81;
    program.bytes[ProgramImage::musicEqFlags] = 0x7E;
    // Two bytes, low byte first: 44 + 1 × 256 = 300.
    program.bytes[ProgramImage::subHpfFreq] = 44; // 300
    program.bytes[ProgramImage::subHpfFreq + 1] = 1;
    program.bytes[ProgramImage::subLpfFreq] = 44;
    program.bytes[ProgramImage::subLpfFreq + 1] = 1;
    program.bytes[ProgramImage::subLpfSlope] = 3;
    // The bypass flag plus 1 should give bypass 1 and type 1 for band 4 of channel 5, as checked
    // below.
    const BandRecord mainBand{300, 180, 12, BandRecord::kBypassFlag + 1};
    mainBand.toBytes(program.bytes.data() + ProgramImage::bandOffset(5, 4));
    // Graphic gain 99 for microphone band 2 shows on slider_g3 as (99 − 150) / 10 = -5.1 dB.
    program.bytes[ProgramImage::geqGainOffset(kMic, 2)] = 99;
    showChannel(kSub);

    m_rig->loadProgram(program);
    QCOMPARE(int(model().getGeqMode(kMic)), 1);
    QCOMPARE(int(model().getEqBypass(kMic)), 1);
    QCOMPARE(int(model().getGeqMode(kMusic)), 0);
    QCOMPARE(int(model().getEqBypass(kMusic)), 0);
    QCOMPARE(model().getHPFFreq(kSub), 238);
    QCOMPARE(model().getLPFFreq(kSub), 300);
    QCOMPARE(model().getLPFSlope(kSub), 3);
    QCOMPARE(model().getBandFreq(5, 4), 300);
    QCOMPARE(int(model().getBandBypass(5, 4)), 1);
    QCOMPARE(int(model().getBandType(5, 4)), 1);
    QCOMPARE(model().getGeqGain(kMic, 2), 99);
    // One load yields 62 band-change notices but a single EQ-change notice for channel 0.
    QCOMPARE(model().broadcasts().count(broadcastText(RC_BAND_CHANGED, 0, 0)), 62);
    QCOMPARE(model().broadcasts().count(eqChanged(0)), 1);
    QCOMPARE(numericValue(widget("spbxOutHPFFreq")), 238.0);
    QCOMPARE(numericValue(widget("cbxLPFSlope")), 3.0);

    // The model's 300 lies beyond the box's 2 kHz: shown cut off, kept as it is.
    m_rig->tick(6);
    QCOMPARE(model().getLPFFreq(kSub), 300);

    // The flags loaded for the microphone put it in graphic mode with bypass on, so its page shows
    // the graphic EQ with both buttons checked.
    showChannel(kMic);
    QVERIFY(widget("geqwidget")->isVisible());
    QVERIFY(!widget("peqwidget")->isVisible());
    QCOMPARE(numericValue(widget("slider_g3")), 99.0);
    QCOMPARE(qobject_cast<QLabel*>(widget("label_g3"))->text(), QStringLiteral("-5.1dB"));
    QCOMPARE(qobject_cast<QLabel*>(widget("str_g3"))->text(), QStringLiteral("100Hz"));
    QVERIFY(qobject_cast<QAbstractButton*>(widget("btnBypass"))->isChecked());
    QVERIFY(qobject_cast<QAbstractButton*>(widget("radioButton_geq"))->isChecked());
}

void TestWidgetOutChannel::lockBitCoversTheChannel()
{
    QWidget* cover = widget("THR_param");
    // With lock flags 0x2000 the cover shows over the subwoofer page, at 400 × 370, and disables
    // its controls. The microphone channel stays open.
    m_rig->setLockFlags(0x2000);
    showChannel(kSub);
    QVERIFY(cover->isVisible());
    QCOMPARE(cover->geometry(), QRect(2, 2, 400, 370));
    QVERIFY(!widget("peqwidget")->isEnabled());
    QVERIFY(!widget("spbxOutHPFFreq")->isEnabled());

    showChannel(kMic);
    QVERIFY(!cover->isVisible());
    QVERIFY(widget("peqwidget")->isEnabled());
    // With flags 0x0002 the microphone channel is covered too, after one tick, by a cover 830
    // wide.
    m_rig->setLockFlags(0x0002);
    m_rig->tick();
    QVERIFY(cover->isVisible());
    QCOMPARE(cover->width(), 830);
}

void TestWidgetOutChannel::currentBandIsHighlighted()
{
    const QString highlight
        = QStringLiteral("::handle:vertical{background-image:url(:/r7/R7/gain_handle03.png);}");
    // Band 2 is zero-based, so the third slider gets the highlight. Band 14 matches no slider, and
    // the highlight goes.
    model().setCurrentBand(2);
    QCOMPARE(qobject_cast<QWidget*>(widget("sldrOutEQGain_3"))->styleSheet(), highlight);
    QVERIFY(widget("sldrOutEQGain")->styleSheet() != highlight);
    model().setCurrentBand(14);
    QVERIFY(widget("sldrOutEQGain_3")->styleSheet() != highlight);
}

void TestWidgetOutChannel::resetAsksFirst()
{
    RecordingPrompts prompts;
    // Answering no leaves the stored gain of 200 and leaves the model not busy.
    prompts.questionAnswer = false;
    model().storeBandGain(kMic, 0, 200, 0);
    clickButton(qobject_cast<QAbstractButton*>(widget("btnOutEQReset")));
    QCOMPARE(prompts.questions().size(), 1);
    QCOMPARE(prompts.questions().at(0).title, QStringLiteral("Reset"));
    QCOMPARE(prompts.questions().at(0).text, QStringLiteral("Do you Reset all filter?"));
    QCOMPARE(model().getBandGain(kMic, 0), 200);
    QCOMPARE(model().getBusy(), 0);
}

void TestWidgetOutChannel::resetParametricBands()
{
    RecordingPrompts prompts;
    showChannel(kMusic);
    // A pending edit made before the reset is dropped, not committed over it.
    QVERIFY(operate(widget("sldrOutEQGain_2"), "slide", "10"));
    // A bypassed band with its own values, which the reset must overwrite like the others.
    model().storeBandRecord(kMusic, 3, BandRecord{50, 200, 3, BandRecord::kBypassFlag + 2});
    clickButton(qobject_cast<QAbstractButton*>(widget("btnOutEQReset")));
    // Three ticks would commit the pending slide if it survived the reset. The checks below show
    // it does not.
    m_rig->tick(3);

    // The music channel has seven bands. Each returns to its default frequency with gain 150 (0
    // dB), Q 21 and type 0.
    const int expected[] = {118, 166, 215, 259, 310, 358, 382};
    for (int band = 0; band < 7; ++band) {
        const BandRecord record = model().getBandRecord(kMusic, uchar(band));
        QCOMPARE(int(record.freq), expected[band]);
        QCOMPARE(int(record.gain), 150);
        QCOMPARE(int(record.q), 21);
        QCOMPARE(int(record.type), 0);
    }
    QVERIFY(model().broadcasts().count(eqChanged(kMusic)) >= 7);
    QCOMPARE(numericValue(widget("spbxOutEQFreq_4")), 259.0);
    QCOMPARE(model().getBusy(), 0);
}

// Only as many graphic bands as the channel has parametric bands.
void TestWidgetOutChannel::resetGraphicBands()
{
    RecordingPrompts prompts;
    // Ten graphic bands at 100, of which the reset should touch only the seven the music channel
    // has.
    for (int band = 0; band < 10; ++band)
        model().storeGeqGain(kMusic, band, 100);
    model().setGeqMode(kMusic, 1);
    showChannel(kMusic);
    clickButton(qobject_cast<QAbstractButton*>(widget("btnOutEQReset")));
    for (int band = 0; band < 10; ++band)
        QCOMPARE(model().getGeqGain(kMusic, band), band < 7 ? 150 : 100);
    QCOMPARE(numericValue(widget("slider_g1")), 150.0);
    QCOMPARE(qobject_cast<QLabel*>(widget("label_g7"))->text(), QStringLiteral("0.0dB"));
}

// ---- On the line ------------------------------------------------------------------

void TestWidgetOutChannel::editsOnTheLine_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("steps"); // widget|action|value, or "tick"
    QTest::addColumn<QStringList>("frames");

    // Rows give the channel, the steps and the exact frames expected on the line after them. An
    // empty frame list means nothing may go out yet.
    QTest::newRow("row 3 frequency typed")
        << kMic << QStringList{"spbxOutEQFreq_3|type|1000", "tick", "tick"}
        << QStringList{"11 22 33 03 01 20 08 00 02 EE 00 96 00 15 00 44 44 55 66"};
    // One tick updates the model but sends nothing, while seven ticks send the gain once.
    QTest::newRow("band 1 gain slider, next tick")
        << kMic << QStringList{"sldrOutEQGain|slide|180", "tick"} << QStringList{};
    QTest::newRow("band 1 gain slider, third tick")
        << kMic
        << QStringList{"sldrOutEQGain|slide|180", "tick", "tick", "tick", "tick", "tick", "tick", "tick"}
        << QStringList{"11 22 33 03 01 20 08 00 00 2F 00 B4 00 15 00 21 44 55 66"};
    // Three slides before any tick are sent as the final value only, and the same frame goes out
    // twice over nine ticks.
    QTest::newRow("band 1 gain dragged, then let go")
        << kMic
        << QStringList{"sldrOutEQGain|slide|170",
                       "sldrOutEQGain|slide|175",
                       "sldrOutEQGain|slide|180",
                       "tick",
                       "tick",
                       "tick",
                       "tick",
                       "tick",
                       "tick",
                       "tick",
                       "tick",
                       "tick"}
        << QStringList{"11 22 33 03 01 20 08 00 00 2F 00 B4 00 15 00 21 44 55 66",
                       "11 22 33 03 01 20 08 00 00 2F 00 B4 00 15 00 21 44 55 66"};
    QTest::newRow("row 3 bypass") << kMic << QStringList{"btnOutEQBypass_3|click|"}
                                  << QStringList{"11 22 33 03 01 20 08 00 02 76 00 96 00 15 10 5C 44 55 66"};
    QTest::newRow("GEQ on music") << kMusic << QStringList{"radioButton_geq|click|"}
                                  << QStringList{"11 22 33 03 01 21 03 01 01 01 28 44 55 66"};
    QTest::newRow("GEQ band 4")
        << kMic
        << QStringList{"radioButton_geq|click|", "tick", "slider_g4|slide|180", "tick", "tick", "tick"}
        << QStringList{"11 22 33 03 01 21 03 01 00 01 27 44 55 66",
                       "11 22 33 03 01 22 05 00 03 B4 00 00 5F 44 55 66"};
    QTest::newRow("subwoofer crossovers")
        << kSub << QStringList{"spbxOutLPFFreq|type|481", "tick", "spbxOutHPFFreq|type|583", "tick", "tick"}
        << QStringList{"11 22 33 03 01 B0 04 06 C8 00 07 0A 44 55 66",
                       "11 22 33 03 01 B0 04 05 C7 00 08 09 44 55 66"};
}

void TestWidgetOutChannel::editsOnTheLine()
{
    QFETCH(int, channel);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, frames);

    // The offline rig and page go first; from here the test uses only the page on the line.
    m_page.reset();
    m_rig.reset();
    PageOnTheLine online;
    QVERIFY(online.start(channel));

    for (const QString& step : steps) {
        if (step == QLatin1String("tick")) {
            online.line.tick();
            continue;
        }
        // Steps split on '|', so no value may contain one. Clicks carry an empty value.
        const QStringList parts = step.split(QLatin1Char('|'));
        QWidget* target = online.widget(parts.at(0));
        QVERIFY2(target, qPrintable(step));
        QVERIFY2(operate(target, parts.at(1), parts.at(2)), qPrintable(step));
    }
    // The whole list must match, including the order and the number of repeats.
    QCOMPARE(online.sentSoFar(), framesFromHex(frames));
}

void TestWidgetOutChannel::resetOnTheLine_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("frames");

    // One frame for each band the channel has: seven for music and three for the subwoofer, in
    // band order.
    QTest::newRow("music") << kMusic
                           << QStringList{"11 22 33 03 01 20 08 01 00 76 00 96 00 15 00 4B 44 55 66",
                                          "11 22 33 03 01 20 08 01 01 A6 00 96 00 15 00 7C 44 55 66",
                                          "11 22 33 03 01 20 08 01 02 D7 00 96 00 15 00 2E 44 55 66",
                                          "11 22 33 03 01 20 08 01 03 03 01 96 00 15 00 5C 44 55 66",
                                          "11 22 33 03 01 20 08 01 04 36 01 96 00 15 00 10 44 55 66",
                                          "11 22 33 03 01 20 08 01 05 66 01 96 00 15 00 41 44 55 66",
                                          "11 22 33 03 01 20 08 01 06 7E 01 96 00 15 00 5A 44 55 66"};
    QTest::newRow("subwoofer") << kSub
                               << QStringList{"11 22 33 03 01 20 08 02 00 59 00 96 00 15 00 2F 44 55 66",
                                              "11 22 33 03 01 20 08 02 01 6C 00 96 00 15 00 43 44 55 66",
                                              "11 22 33 03 01 20 08 02 02 80 00 96 00 15 00 58 44 55 66"};
}

void TestWidgetOutChannel::resetOnTheLine()
{
    QFETCH(int, channel);
    QFETCH(QStringList, frames);

    m_page.reset();
    m_rig.reset();
    PageOnTheLine online;
    QVERIFY(online.start(channel));
    RecordingPrompts prompts;

    clickButton(online.widget<QAbstractButton>(QStringLiteral("btnOutEQReset")));
    QCOMPARE(online.sentSoFar(), framesFromHex(frames));
    // The model is no longer busy once the reset has returned.
    QCOMPARE(online.line.device().getBusy(), 0);
}

// A slow processor with packets still queued: every band arrives all the same.
void TestWidgetOutChannel::resetWaitsForRoomInTheQueue()
{
    m_page.reset();
    m_rig.reset();
    PageOnTheLine online;
    QVERIFY(online.start(kMusic));
    RecordingPrompts prompts;

    // The processor never answers this command, so the twelve parameter writes below stay queued
    // and occupy the queue.
    constexpr quint8 kMicParamCommand = 0x40;
    FakeProcessor::Faults silent;
    silent.silent = true;
    online.line.fake().setFaultsFor(kMicParamCommand, silent);
    for (int i = 0; i < 12; ++i)
        online.line.device().setMicParam(uchar(i), 1);

    clickButton(online.widget<QAbstractButton>(QStringLiteral("btnOutEQReset")));
    // Within 10 s all seven band frames must arrive, even though the queue was full when the reset
    // began.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            int bands = 0;
            for (const QByteArray& frame : online.line.frames())
                bands += quint8(frame.at(5)) == 0x20 ? 1 : 0;
            return bands == 7;
        }(),
        10000);
}

// Online, the reset holds the operator with a window-modal progress window
// over the page, titled and labelled, without a cancel button, that shows at
// once and is gone when the reset is done.
void TestWidgetOutChannel::resetPacesWithATitledProgressWindow()
{
    m_page.reset();
    m_rig.reset();
    PageOnTheLine online;
    QVERIFY(online.start(kMusic));
    RecordingPrompts prompts;

    // Keeps what the sampler last saw of the progress window, plus every value it showed.
    struct Seen
    {
        QString title;
        QString label;
        Qt::WindowFlags flags;
        Qt::WindowModality modality = Qt::NonModal;
        QWidget* parent = nullptr;
        int minimum = -1;
        int maximum = -1;
        int minimumDuration = -1;
        bool cancelButton = true;
        QList<int> values;
    } seen;
    QTimer sampler;
    // Samples every 20 ms while the reset runs inside clickButton, and skips the ticks where no
    // visible progress window exists.
    sampler.setInterval(20);
    connect(&sampler, &QTimer::timeout, this, [&] {
        auto* progress = online.page->findChild<QProgressDialog*>();
        if (!progress || !progress->isVisible())
            return;
        seen.title = progress->windowTitle();
        seen.label = progress->labelText();
        seen.flags = progress->windowFlags();
        seen.modality = progress->windowModality();
        seen.parent = progress->parentWidget();
        seen.minimum = progress->minimum();
        seen.maximum = progress->maximum();
        seen.minimumDuration = progress->minimumDuration();
        // Any push button inside the progress window counts as a cancel button.
        seen.cancelButton = progress->findChild<QPushButton*>() != nullptr;
        seen.values.append(progress->value());
    });
    sampler.start();
    clickButton(online.widget<QAbstractButton>(QStringLiteral("btnOutEQReset")));
    sampler.stop();

    QVERIFY(!seen.values.isEmpty());
    QCOMPARE(seen.title, QStringLiteral("Reset"));
    QCOMPARE(seen.label, QStringLiteral("Read filters,Please wait..."));
    // The window type is Dialog, and its only hints are a custom frame with a title.
    QCOMPARE(seen.flags & Qt::WindowType_Mask, Qt::Dialog);
    QCOMPARE(seen.flags & ~Qt::WindowType_Mask, Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QCOMPARE(seen.modality, Qt::WindowModal);
    QCOMPARE(seen.parent, online.page.get());
    QCOMPARE(seen.minimum, 0);
    QCOMPARE(seen.maximum, 100);
    QCOMPARE(seen.minimumDuration, 0);
    QVERIFY(!seen.cancelButton);
    // The first value sampled is below 50, so the window was already visible early in the reset.
    QVERIFY(seen.values.first() < 50); // shown from the start, not after a delay
    auto* progress = online.page->findChild<QProgressDialog*>();
    QVERIFY(!progress || !progress->isVisible());
    QCOMPARE(online.line.device().getBusy(), 0);
}

// A loaded program reaches the model; the line sees only the chunk reads.
void TestWidgetOutChannel::programLoadSendsNothing()
{
    m_page.reset();
    m_rig.reset();
    PageOnTheLine online;
    // The fake processor's program 0 is seeded before the line starts, so the block read returns
    // these values.
    online.line.fake().updateState([](FakeProcessorState& state) {
        QByteArray& program = state.programs[0];
        program[ProgramImage::micEqFlags] = char(0x81);
        program[ProgramImage::subLpfFreq] = char(44); // 300
        program[ProgramImage::subLpfFreq + 1] = char(1);
    });
    QVERIFY(online.start(kSub));
    IDEVICE& model = online.line.device();

    QVERIFY(g_pTop->programTransfer().requestProgramBlock(0));
    online.line.tick(6);
    const QList<QByteArray> frames = online.sentSoFar();
    QCOMPARE(int(model.getGeqMode(kMic)), 1);
    QCOMPARE(int(model.getEqBypass(kMic)), 1);
    QCOMPARE(model.getLPFFreq(kSub), 300);
    // Eight frames, each with 0xF1 at byte 5, and none that writes the loaded values back.
    QCOMPARE(frames.size(), 8);
    for (const QByteArray& frame : frames)
        QCOMPARE(quint8(frame.at(5)), quint8(0xF1));
}

void TestWidgetOutChannel::cutOffCrossoverIsCommittedOnce_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("hpf");
    QTest::addColumn<int>("lpf");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("frame");

    // The slope 12 lies beyond the slope list, which then shows no item.
    QTest::newRow("subwoofer low-pass above 2 kHz")
        << kSub << 35 << 394 << "spbxOutLPFFreq" << 274 << "11 22 33 03 01 B0 04 06 12 01 0C 5A 44 55 66";
    QTest::newRow("microphone low-pass past its list")
        << kMic << 4 << 394 << "spbxOutLPFFreq_mike" << 16 << "11 22 33 03 01 40 02 03 10 56 44 55 66";
    QTest::newRow("microphone high-pass past its list")
        << kMic << 50 << 3 << "spbxOutHPFFreq_mike" << 36 << "11 22 33 03 01 40 02 02 24 69 44 55 66";
    QTest::newRow("centre low-pass past its list")
        << 3 << 0 << 394 << "spbxOutLPFFreq_mike" << 36 << "11 22 33 03 01 C0 02 06 24 6D 44 55 66";
    QTest::newRow("surround low-pass past its list")
        << 4 << 35 << 394 << "spbxOutLPFFreq_mike" << 17 << "11 22 33 03 01 40 02 14 11 68 44 55 66";
}

// A model value beyond what the page can show goes out once, as shown, and
// the model then holds what the page shows.
void TestWidgetOutChannel::cutOffCrossoverIsCommittedOnce()
{
    QFETCH(int, channel);
    QFETCH(int, hpf);
    QFETCH(int, lpf);
    QFETCH(QString, widget);
    QFETCH(int, shown);
    QFETCH(QString, frame);

    m_page.reset();
    m_rig.reset();
    PageOnTheLine online;
    QVERIFY(online.open());
    // A second page, made before the channel is chosen.
    CWidgetOutChannel twin;
    IDEVICE& model = online.line.device();
    model.storeHPFFreq(channel, hpf);
    model.storeLPFFreq(channel, lpf);
    model.storeLPFSlope(kSub, 12);

    model.setCurrentChannel(channel);
    // The host holds several output pages, one of them made after the
    // channel was chosen and so still with the start-up ranges.
    CWidgetOutChannel latecomer;
    // Seven ticks with three pages on one model, and exactly one frame goes out, after which the
    // model holds the shown value.
    online.line.tick(7);
    QCOMPARE(online.sentSoFar(), framesFromHex({frame}));
    // The widget's name decides which crossover of the model to read.
    const bool highPass = widget.contains(QLatin1String("HPF"));
    QCOMPARE(highPass ? model.getHPFFreq(channel) : model.getLPFFreq(channel), shown);
    QCOMPARE(numericValue(online.widget(widget)), double(shown));
}

void TestWidgetOutChannel::graphicGainSends_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("sends");

    // Three changes each; the sliders of bands 4 and 10 count all of them.
    QTest::newRow("band 4 slider") << "slider_g4" << 3;
    QTest::newRow("band 10 slider") << "slider_g10" << 3;
    QTest::newRow("band 2 slider") << "slider_g2" << 2;
    QTest::newRow("band 4 0 dB") << "btnset0dB_g4" << 2;
    QTest::newRow("band 10 0 dB") << "btnset0dB_g10" << 2;
    QTest::newRow("band 2 0 dB") << "btnset0dB_g2" << 2;
}

void TestWidgetOutChannel::graphicGainSends()
{
    QFETCH(QString, control);
    QFETCH(int, sends);

    m_page.reset();
    m_rig.reset();
    PageOnTheLine online;
    QVERIFY(online.start(kMic));
    // Switches the microphone channel to graphic mode, and the tick flushes that change.
    clickButton(online.widget<QAbstractButton>(QStringLiteral("radioButton_geq")));
    online.line.tick();

    QWidget* target = online.widget(control);
    // Buttons are clicked and sliders slid three times. Only frames with 0x22 at byte 5 count, so
    // the mode frame is left out.
    for (const char* gain : {"170", "180", "190"})
        QVERIFY(operate(target, qobject_cast<QAbstractButton*>(target) ? "click" : "slide", gain));
    // Twelve ticks leave time for every paced gain frame to go out.
    online.line.tick(12);
    int gainFrames = 0;
    for (const QByteArray& frame : online.sentSoFar())
        gainFrames += quint8(frame.at(5)) == 0x22 ? 1 : 0;
    QCOMPARE(gainFrames, sends);
}

QTEST_MAIN(TestWidgetOutChannel)
#include "tst_widgetoutchannel.moc"
