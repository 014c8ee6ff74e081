// The shared mechanism of the channel pages: pending counters and the send
// order, the focus-gated widget bindings with their conversions, lock covers,
// program fields, and the page base (listener registration, refresh on the
// GUI thread, language memo).

#include "device/programimage.h"
#include "pagebase/channelpage.h"
#include "pagebase/channelpage_bindings.h"
#include "pagebase/channelpage_lockcover.h"
#include "pagebase/channelpage_sendorder.h"
#include "pages/channelpage_programfields.h"
#include "support/pagetestrig.h"

#include "controls/spinboxtyping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <thread>

namespace {

// A page with one parameter, sent as microphone parameter 7.
class ProbePage : public ChannelPage
{
public:
    explicit ProbePage(QWidget* parent = nullptr)
        : ChannelPage(parent, 0xED)
    {
        // Each run of m_sends hands this step the current byte of param while its counter is
        // pending. pageRegistersAndLeaves expects exactly one setMicParam(7, 33) in the journal
        // after a single raise.
        m_sends.add(param, [](quint8 value) { device().setMicParam(7, value); });
        // Registers the page with the device. From here on, the tests expect refresh codes and rig
        // ticks to reach it until the page is destroyed.
        attachToDevice();
    }

    PageParam param;
    // Every code passed to onRefresh, in arrival order. Tests compare the whole list, so a
    // missing, extra or duplicated delivery fails them.
    QList<int> refreshCodes;
    // Counts calls to setLanguageTexts. firstTickSetsTextsAndChangesRelabel expects one call on
    // the first tick, then no more until the language changes.
    int languageCalls = 0;
    bool lastLanguageChinese = false;

protected:
    // Only the code is kept; both extra arguments are dropped because no test checks them.
    void onRefresh(int code, int, int) override { refreshCodes.append(code); }
    void setLanguageTexts() override
    {
        ++languageCalls;
        // The language is sampled inside the call, so the test sees the language in effect when
        // the relabel happened.
        lastLanguageChinese = isChineseShown();
    }
    // Each rig tick becomes one SendOrder::run, which is how raised parameters reach the device
    // journal.
    void tick() override { m_sends.run(); }

private:
    SendOrder m_sends;
};

// A page that takes one byte of a loaded program.
class ProgramProbePage : public ChannelPage
{
public:
    // The offset this page reads from a loaded program. loadedProgramGoesToItsOwnHandlerOnce
    // plants 0x5a there.
    static constexpr int kOffset = 0x97;

    ProgramProbePage()
        : ChannelPage(nullptr, 0xED)
    {
        attachToDevice();
    }

    QList<int> takenBytes;
    QList<int> refreshCodes;

protected:
    // Appends one entry per call, so the list length shows how many times the program handler ran.
    void onProgramLoaded(const ProgramImage& program) override { takenBytes.append(program.byte(kOffset)); }
    void onRefresh(int code, int, int) override { refreshCodes.append(code); }
    // An empty tick keeps this page from sending anything, so only its handlers are observed.
    void tick() override { }
};

// Widgets of every kind the bindings handle, in one window.
struct Panel
{
    Panel()
    {
        window.resize(400, 300);
        slider = new QSlider(Qt::Horizontal, &window);
        // The range 0..61 matches the byte span of kGainDb: byte 61 shows -30.5 + 61 × 0.5 = 0.0,
        // which is the doubleBox maximum.
        slider->setRange(0, 61);
        // Lets the slider take focus. The bindings count an edit only on the focused widget, so a
        // slider that could not take focus could never produce an edit.
        slider->setFocusPolicy(Qt::WheelFocus);
        doubleBox = new QDoubleSpinBox(&window);
        doubleBox->setRange(-30.5, 0.0);
        doubleBox->setSingleStep(0.5);
        doubleBox->setDecimals(1);
        // With keyboard tracking off, the box reports a new value only when editing finishes.
        // Typing "-25" therefore counts nothing until Enter is pressed or the focus leaves.
        doubleBox->setKeyboardTracking(false);
        intBox = new QSpinBox(&window);
        // Matches kEchoMs: 600 ms is (600 − 100) / 5 = byte 100, so the box spans bytes 0..100.
        intBox->setRange(100, 600);
        intBox->setSingleStep(5);
        intBox->setKeyboardTracking(false);
        combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        radio0 = new QRadioButton(QStringLiteral("0"), &window);
        radio1 = new QRadioButton(QStringLiteral("180"), &window);
        // radio0 starts checked, matching the byte 0 that the choice tests start from.
        radio0->setChecked(true);
        check = new QCheckBox(QStringLiteral("on"), &window);
        // A spare focus target that is not bound in most tests, so the focus can be moved away
        // from the bound widgets.
        other = new QSlider(Qt::Horizontal, &window);
        int y = 0;
        for (QWidget* w :
             {static_cast<QWidget*>(slider), static_cast<QWidget*>(doubleBox), static_cast<QWidget*>(intBox),
              static_cast<QWidget*>(combo), static_cast<QWidget*>(radio0), static_cast<QWidget*>(radio1),
              static_cast<QWidget*>(check), static_cast<QWidget*>(other)}) {
            // Each widget gets its own row, 30 px apart, so a mouse click lands on the intended
            // widget. Eight rows take 240 px and fit the 300 px window.
            w->setGeometry(10, y, 150, 24);
            y += 30;
        }
    }

    QWidget window;
    QSlider* slider;
    QDoubleSpinBox* doubleBox;
    QSpinBox* intBox;
    QComboBox* combo;
    QRadioButton* radio0;
    QRadioButton* radio1;
    QCheckBox* check;
    QSlider* other;
};

// Byte b shows -30.5 + 0.5 × b, so byte 41 shows -10.0. This is why the twin tests start at
// param(41) and expect -10.0 in the box.
const ByteScale kGainDb = ByteScale::linear(-30.5, 0.5);
// Byte b shows 100 + 5 × b milliseconds. For example, byte 46 shows 330.
const ByteScale kEchoMs = ByteScale::linear(100.0, 5.0);

} // namespace

class TestChannelPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void burstsAreSentOnAtMostSixTicks_data();
    void burstsAreSentOnAtMostSixTicks();
    void sendOrderKeepsItsOrder();
    void requestStepsRunInTheirPlaceOncePerRequest();

    void byteScaleConversions_data();
    void byteScaleConversions();
    void twinEditStoresMirrorsAndCounts_data();
    void twinEditStoresMirrorsAndCounts();
    void changesThatAreNotEditsCountNothing();
    void typedValueBetweenStepsShowsTheStoredStep_data();
    void typedValueBetweenStepsShowsTheStoredStep();
    void typedValueIsTakenWhenTheFocusLeaves_data();
    void typedValueIsTakenWhenTheFocusLeaves();
    void comboShowingNoItemStoresNothing();
    void setupMaximumClampCountsOnlyOnTheFocusedWidget_data();
    void setupMaximumClampCountsOnlyOnTheFocusedWidget();
    void choiceButtons_data();
    void choiceButtons();
    void editRuleRunsAfterEachEdit();

    void lockCoverBlocksMouseAndKeyboard();
    void programFieldsCopyAndLimit();
    void programFieldsZeroAboveTheBound_data();
    void programFieldsZeroAboveTheBound();

    void pageRegistersAndLeaves();
    void loadedProgramGoesToItsOwnHandlerOnce_data();
    void loadedProgramGoesToItsOwnHandlerOnce();
    void refreshFromAnotherThreadArrivesOnTheGuiThread();
    void firstTickSetsTextsAndChangesRelabel();

private:
    // One rig serves the whole test case: it is created in initTestCase and reset in
    // cleanupTestCase, and the pages attach to its device.
    std::unique_ptr<PageTestRig> m_rig;
};

void TestChannelPage::initTestCase()
{
    m_rig = std::make_unique<PageTestRig>();
}

void TestChannelPage::cleanupTestCase()
{
    m_rig.reset();
}

void TestChannelPage::init()
{
    // Clearing the journal makes sends() hold only this test's sends. Resetting the language lets
    // firstTickSetsTextsAndChangesRelabel start from non-Chinese texts.
    m_rig->device().clearJournal();
    m_rig->device().setChinese(false);
}

// edits: edits before each tick; sent: sends at each tick.
void TestChannelPage::burstsAreSentOnAtMostSixTicks_data()
{
    // Index i is one tick: edits[i] raises happen before run i, and sent[i] is the number of sends
    // expected from that run.
    QTest::addColumn<QList<int>>("edits");
    QTest::addColumn<QList<int>>("sent");

    QTest::newRow("one edit, one send") << QList<int>{1, 0, 0} << QList<int>{1, 0, 0};
    QTest::newRow("two edits, two ticks") << QList<int>{2, 0, 0} << QList<int>{1, 1, 0};
    // Ten raises before the first tick still give only six sends, one per tick, and then silence.
    QTest::newRow("ten edits, six ticks")
        << QList<int>{10, 0, 0, 0, 0, 0, 0, 0} << QList<int>{1, 1, 1, 1, 1, 1, 0, 0};
    // 300 raises go past the range of a quint8 counter. The row still expects exactly six sends,
    // so the counter must stop at its top instead of wrapping.
    QTest::newRow("counter saturates")
        << QList<int>{300, 0, 0, 0, 0, 0, 0} << QList<int>{1, 1, 1, 1, 1, 1, 0};
    // The ten raises at tick 2 restart the burst. Ticks 2..7 give six sends, and together with
    // ticks 0..1 that makes eight sends before the idle tick.
    QTest::newRow("edits while repeating raise again")
        << QList<int>{10, 0, 10, 0, 0, 0, 0, 0, 0} << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 0};
}

void TestChannelPage::burstsAreSentOnAtMostSixTicks()
{
    QFETCH(QList<int>, edits);
    QFETCH(QList<int>, sent);

    PageParam param(5);
    SendOrder order;
    int sends = 0;
    quint8 lastSent = 0;
    order.add(param, [&](quint8 value) {
        ++sends;
        lastSent = value;
    });
    for (int i = 0; i < edits.size(); ++i) {
        for (int e = 0; e < edits.at(i); ++e) {
            // The value is rewritten before each raise, so the check on lastSent shows that a send
            // carries the byte current at send time, not the byte current at the raise.
            param.value = quint8(e);
            param.raise();
        }
        // Resetting sends per tick makes the comparison count only this run's sends.
        sends = 0;
        order.run();
        QCOMPARE(sends, sent.at(i));
        if (sends)
            QCOMPARE(lastSent, param.value); // always the newest byte
    }
    // Each row ends with idle ticks, so the counter must have drained back to zero.
    QCOMPARE(param.pending, quint8(0));
}

void TestChannelPage::sendOrderKeepsItsOrder()
{
    PageParam a(1), b(2), c(3);
    QList<int> sent;
    SendOrder order;
    // Parameters are added in the order c, a, b but raised in the order a, b, c. The expected 3,
    // 1, 2 shows that run follows the order of addition.
    for (PageParam* p : {&c, &a, &b})
        order.add(*p, [&sent](quint8 v) { sent.append(v); });
    a.raise();
    b.raise();
    c.raise();
    order.run();
    QCOMPARE(sent, (QList<int>{3, 1, 2}));
}

// A request raised many times between two ticks runs its step once.
void TestChannelPage::requestStepsRunInTheirPlaceOncePerRequest()
{
    PageParam before(1), after(2);
    int requests = 0;
    QStringList steps;
    SendOrder order;
    order.add(before, [&](quint8 v) { steps << QStringLiteral("before %1").arg(v); });
    // The predicate clears its own flag and answers true once. Because it is added between before
    // and after, its step runs in that position within a run.
    order.addRequest(
        [&requests] {
            if (requests == 0)
                return false;
            requests = 0;
            return true;
        },
        [&steps] { steps << QStringLiteral("request"); });
    order.add(after, [&](quint8 v) { steps << QStringLiteral("after %1").arg(v); });

    // With nothing raised and no request, the first run does nothing.
    order.run();
    QVERIFY(steps.isEmpty());
    before.raise();
    after.raise();
    // Ten requests collapse into one step, because the predicate resets the count to zero the
    // first time it answers.
    requests = 10;
    order.run();
    QCOMPARE(steps,
             (QStringList{QStringLiteral("before 1"), QStringLiteral("request"), QStringLiteral("after 2")}));
    // A single raise drains after one send and the request is cleared, so a further run adds no
    // steps.
    order.run();
    QCOMPARE(steps.size(), 3);
}

void TestChannelPage::byteScaleConversions_data()
{
    QTest::addColumn<double>("zero");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("nearest");
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("byte");

    // (−10.0 + 30.5) / 0.5 = 41.
    QTest::newRow("gain on the grid") << -30.5 << 0.5 << false << -10.0 << 41;
    // (−10.3 + 30.5) / 0.5 = 40.4, which a linear scale takes down to 40.
    QTest::newRow("gain between steps rounds down") << -30.5 << 0.5 << false << -10.3 << 40;
    QTest::newRow("gain at the bottom") << -30.5 << 0.5 << false << -30.5 << 0;
    // (123 − 100) / 5 = 4.6, taken down to 4. For the next row, 333 gives 46.6, taken down to 46.
    QTest::newRow("echo time between steps") << 100.0 << 5.0 << false << 123.0 << 4;
    QTest::newRow("echo time 333 ms") << 100.0 << 5.0 << false << 333.0 << 46;
    // (3.7 − 0.5) / 0.1 = 32. For the next row, 6.0 gives 55.
    QTest::newRow("reverb time 3.7 s") << 0.5 << 0.1 << false << 3.7 << 32;
    QTest::newRow("reverb time 6.0 s") << 0.5 << 0.1 << false << 6.0 << 55;
    // 37 / 10 = 3.7, taken down to 3.
    QTest::newRow("pre-delay 37 ms") << 0.0 << 10.0 << false << 37.0 << 3;
    // In binary floating point, 0.7 / 0.1 comes out just below 7, so rounding to the nearest step
    // is what yields 7 here.
    QTest::newRow("delay 0.7 ms rounds to nearest") << 0.0 << 0.1 << true << 0.7 << 7;
    QTest::newRow("delay 4.6 ms") << 0.0 << 0.1 << true << 4.6 << 46;
}

void TestChannelPage::byteScaleConversions()
{
    QFETCH(double, zero);
    QFETCH(double, step);
    QFETCH(bool, nearest);
    QFETCH(double, shown);
    QFETCH(int, byte);

    const ByteScale scale = nearest ? ByteScale::nearest(zero, step) : ByteScale::linear(zero, step);
    // The second check is a round trip: the value shown for a byte must convert back to that same
    // byte.
    QCOMPARE(scale.byteOf(shown), byte);
    QVERIFY(qAbs(scale.byteOf(scale.shown(byte)) - byte) == 0);
}

// source: "slider" or "box"; value: the source's new value.
void TestChannelPage::twinEditStoresMirrorsAndCounts_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("byte");
    QTest::addColumn<double>("boxShows");

    // The slider's value is the byte itself, and the box mirrors it as -30.5 + 0.5 × byte. Byte 0
    // shows -30.5 and byte 61 shows 0.0.
    QTest::newRow("slider to mute") << "slider" << 0.0 << 0 << -30.5;
    QTest::newRow("slider to top") << "slider" << 61.0 << 61 << 0.0;
    // (−12.5 + 30.5) / 0.5 = 36.
    QTest::newRow("box on the grid") << "box" << -12.5 << 36 << -12.5;
    QTest::newRow("box arrow step") << "box-step" << -30.0 << 1 << -30.0;
}

void TestChannelPage::twinEditStoresMirrorsAndCounts()
{
    QFETCH(QString, source);
    QFETCH(double, value);
    QFETCH(int, byte);
    QFETCH(double, boxShows);

    Panel panel;
    EditGate gate;
    PageParam param(41);
    BindingList bindings(gate);
    bindings.twin(param, sliderView(panel.slider), doubleSpinView(panel.doubleBox, kGainDb));
    bindings.showAll();
    QCOMPARE(panel.doubleBox->value(), -10.0);
    QVERIFY(showActive(panel.window));

    if (source == QLatin1String("slider")) {
        QVERIFY(giveFocus(panel.slider));
        panel.slider->setValue(int(value));
    } else if (source == QLatin1String("box-step")) {
        // Both writes happen before the box has focus, so they count nothing. A single Up arrow
        // then moves -30.5 to -30.0, which is byte 1.
        panel.doubleBox->setValue(-30.5);
        param.value = 0;
        QVERIFY(giveFocus(panel.doubleBox));
        QTest::keyClick(panel.doubleBox, Qt::Key_Up);
    } else {
        QVERIFY(giveFocus(panel.doubleBox));
        SpinBoxTyping::typeOver(*panel.doubleBox, QString::number(value));
        SpinBoxTyping::pressEnter(*panel.doubleBox);
    }
    // Whatever the source, the edit stores the byte and counts once. The other widget of the twin
    // follows without adding to the count.
    QCOMPARE(int(param.value), byte);
    QCOMPARE(param.pending, quint8(1));
    QCOMPARE(panel.slider->value(), byte);
    QCOMPARE(panel.doubleBox->value(), boxShows);
}

void TestChannelPage::changesThatAreNotEditsCountNothing()
{
    Panel panel;
    EditGate gate;
    PageParam param(41);
    BindingList bindings(gate);
    bindings.twin(param, sliderView(panel.slider), doubleSpinView(panel.doubleBox, kGainDb));
    QVERIFY(showActive(panel.window));

    // Another widget holds the focus.
    QVERIFY(giveFocus(panel.other));
    // These changes happen while other holds the focus, so the bound byte and its counter stay
    // untouched.
    panel.slider->setValue(10);
    panel.doubleBox->setValue(-5.0);
    QCOMPARE(param.value, quint8(41));
    QCOMPARE(param.pending, quint8(0));

    // The page writes a widget that holds the focus (a loaded program).
    QVERIFY(giveFocus(panel.slider));
    // Showing a byte updates the focused slider too, without counting. Byte 20 shows -30.5 + 10 =
    // -20.5 in the box.
    param.value = 20;
    bindings.showAll();
    QCOMPARE(panel.slider->value(), 20);
    QCOMPARE(panel.doubleBox->value(), -20.5);
    QCOMPARE(param.pending, quint8(0));

    // Typing counts once, when editing finishes.
    QVERIFY(giveFocus(panel.doubleBox));
    // (−25 + 30.5) / 0.5 = 11 is stored only once Enter finishes the edit.
    SpinBoxTyping::typeOver(*panel.doubleBox, QStringLiteral("-25"));
    QCOMPARE(param.pending, quint8(0));
    SpinBoxTyping::pressEnter(*panel.doubleBox);
    QCOMPARE(param.value, quint8(11));
    QCOMPARE(param.pending, quint8(1));
}

// The box shows the byte that was stored, not what was typed.
void TestChannelPage::typedValueBetweenStepsShowsTheStoredStep_data()
{
    QTest::addColumn<bool>("doubleBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("byte");
    QTest::addColumn<double>("shown");

    // -10.3 is stored as byte 40 and shown as -10.5. -0.1 is 60.8, stored as byte 60 and shown as
    // -0.5.
    QTest::newRow("-10.3 dB") << true << "-10.3" << 40 << -10.5;
    QTest::newRow("-0.1 dB") << true << "-0.1" << 60 << -0.5;
    // 599 ms is 99.8, stored as byte 99 and shown as 595.
    QTest::newRow("123 ms") << false << "123" << 4 << 120.0;
    QTest::newRow("599 ms") << false << "599" << 99 << 595.0;
}

void TestChannelPage::typedValueBetweenStepsShowsTheStoredStep()
{
    QFETCH(bool, doubleBox);
    QFETCH(QString, typed);
    QFETCH(int, byte);
    QFETCH(double, shown);

    Panel panel;
    EditGate gate;
    PageParam param;
    BindingList bindings(gate);
    QAbstractSpinBox* box = nullptr;
    if (doubleBox) {
        bindings.twin(param, sliderView(panel.slider), doubleSpinView(panel.doubleBox, kGainDb));
        box = panel.doubleBox;
    } else {
        // The slider is widened to 0..100 to cover all echo bytes. Its panel range of 0..61 would
        // otherwise clamp bytes such as 99.
        panel.slider->setRange(0, 100);
        bindings.twin(param, sliderView(panel.slider), spinView(panel.intBox, kEchoMs));
        box = panel.intBox;
    }
    QVERIFY(showActive(panel.window));
    QVERIFY(giveFocus(box));
    SpinBoxTyping::typeOver(*box, typed);
    SpinBoxTyping::pressEnter(*box);

    QCOMPARE(int(param.value), byte);
    // The typed value and the box's snap-back to the step: two edits.
    QCOMPARE(param.pending, quint8(2));
    QCOMPARE(panel.slider->value(), byte);
    const double boxValue = doubleBox ? panel.doubleBox->value() : double(panel.intBox->value());
    QCOMPARE(boxValue, shown);
}

// Editing also finishes when the focus moves on (Tab, a click elsewhere):
// the typed value is taken then, once, as with Enter.
void TestChannelPage::typedValueIsTakenWhenTheFocusLeaves_data()
{
    QTest::addColumn<bool>("doubleBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave"); // "tab" or "click"
    QTest::addColumn<int>("byte");
    QTest::addColumn<double>("shown");

    QTest::newRow("gain, Tab") << true << "-25"
                               << "tab" << 11 << -25.0;
    QTest::newRow("gain between steps, click") << true << "-10.3"
                                               << "click" << 40 << -10.5;
    QTest::newRow("echo time, Tab") << false << "333"
                                    << "tab" << 46 << 330.0;
    // 600 ms is (600 − 100) / 5 = 100, the top byte, and it is shown unchanged.
    QTest::newRow("echo time, click") << false << "600"
                                      << "click" << 100 << 600.0;
}

void TestChannelPage::typedValueIsTakenWhenTheFocusLeaves()
{
    QFETCH(bool, doubleBox);
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(int, byte);
    QFETCH(double, shown);

    Panel panel;
    EditGate gate;
    PageParam param(1);
    BindingList bindings(gate);
    QAbstractSpinBox* box = nullptr;
    if (doubleBox) {
        bindings.twin(param, sliderView(panel.slider), doubleSpinView(panel.doubleBox, kGainDb));
        box = panel.doubleBox;
    } else {
        panel.slider->setRange(0, 100);
        bindings.twin(param, sliderView(panel.slider), spinView(panel.intBox, kEchoMs));
        box = panel.intBox;
    }
    bindings.showAll();
    QVERIFY(showActive(panel.window));
    QVERIFY(giveFocus(box));
    SpinBoxTyping::typeOver(*box, typed);
    // With keyboard tracking off, typing alone stores and counts nothing.
    QCOMPARE(param.pending, quint8(0));

    if (leave == QLatin1String("tab")) {
        QTest::keyClick(box, Qt::Key_Tab);
    } else {
        QTest::mouseClick(panel.other, Qt::LeftButton);
        QVERIFY(panel.other->hasFocus());
    }
    // QTRY_VERIFY keeps processing events until the focus change has been handled, because the
    // typed value is taken during that change.
    QTRY_VERIFY(!box->hasFocus());
    QCOMPARE(int(param.value), byte);
    QCOMPARE(param.pending, quint8(1));
    QCOMPARE(panel.slider->value(), byte);
    const double boxValue = doubleBox ? panel.doubleBox->value() : double(panel.intBox->value());
    QCOMPARE(boxValue, shown);

    // Passing through without typing is no edit.
    QVERIFY(giveFocus(box));
    QVERIFY(giveFocus(panel.other));
    QCOMPARE(param.pending, quint8(1));
}

void TestChannelPage::comboShowingNoItemStoresNothing()
{
    Panel panel;
    EditGate gate;
    PageParam param(1);
    BindingList bindings(gate);
    TwinBinding& binding = bindings.twin(param, comboView(panel.combo));
    QVERIFY(showActive(panel.window));
    QVERIFY(giveFocus(panel.combo));

    // The combo has only three items, so byte 9 has none. The combo shows index -1, and showing it
    // leaves the byte at 9 with no count.
    param.value = 9;
    binding.show();
    QCOMPARE(panel.combo->currentIndex(), -1);
    QCOMPARE(param.value, quint8(9));
    QCOMPARE(param.pending, quint8(0));

    // Even a change that is no page write: no index is no byte.
    panel.combo->setCurrentIndex(-1);
    // With the combo focused, choosing index 2 stores byte 2 and counts one edit.
    panel.combo->setCurrentIndex(2);
    QCOMPARE(param.value, quint8(2));
    QCOMPARE(param.pending, quint8(1));
    // Going back to index -1 stores nothing, so the byte stays 2 and the count stays 1.
    panel.combo->setCurrentIndex(-1);
    QCOMPARE(param.value, quint8(2));
    QCOMPARE(param.pending, quint8(1));
}

void TestChannelPage::setupMaximumClampCountsOnlyOnTheFocusedWidget_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("pending");

    // The byte waits for the next edit.
    QTest::newRow("focus elsewhere") << "other" << 61 << 0;
    // The operator's widget moved: that is an edit.
    QTest::newRow("slider focused") << "slider" << 40 << 1;
    QTest::newRow("spin box focused") << "box" << 40 << 1;
}

void TestChannelPage::setupMaximumClampCountsOnlyOnTheFocusedWidget()
{
    QFETCH(QString, focused);
    QFETCH(int, byte);
    QFETCH(int, pending);

    Panel panel;
    EditGate gate;
    PageParam param(61);
    BindingList bindings(gate);
    TwinBinding& binding
        = bindings.twin(param, sliderView(panel.slider), doubleSpinView(panel.doubleBox, kGainDb));
    binding.show();
    QVERIFY(showActive(panel.window));
    QWidget* const focus = focused == QLatin1String("slider") ? static_cast<QWidget*>(panel.slider)
        : focused == QLatin1String("box")                     ? static_cast<QWidget*>(panel.doubleBox)
                                                              : static_cast<QWidget*>(panel.other);
    QVERIFY(giveFocus(focus));

    // The new maximum is byte 40, so the box maximum becomes -30.5 + 40 × 0.5 = -10.5. Both
    // widgets clamp their shown 61 down to it.
    binding.setByteMaximum(40);
    QCOMPARE(panel.slider->maximum(), 40);
    QCOMPARE(panel.doubleBox->maximum(), -10.5);
    QCOMPARE(panel.slider->value(), 40);
    QCOMPARE(panel.doubleBox->value(), -10.5);
    // The stored byte follows the clamp, with one count, only when a bound widget held the focus.
    // Otherwise it stays 61 until the next edit.
    QCOMPARE(int(param.value), byte);
    QCOMPARE(int(param.pending), pending);
}

void TestChannelPage::choiceButtons_data()
{
    QTest::addColumn<bool>("focusGated");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("focusElsewhere");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("pending");

    QTest::newRow("180 clicked") << true << "radio1" << false << 1 << 1;
    // Clicking the already checked button still counts one edit, and the stored byte stays 0.
    QTest::newRow("checked 0 clicked again") << true << "radio0" << false << 0 << 1;
    QTest::newRow("key press, focus gate") << true << "radio1-key" << false << 1 << 1;
    QTest::newRow("check box") << false << "check" << false << 1 << 1;
    QTest::newRow("always: clicked without focus") << false << "radio1-nofocus" << true << 1 << 1;
    // Under the focus gate, a programmatic click while other holds the focus stores and counts
    // nothing.
    QTest::newRow("focus gate: clicked without focus") << true << "radio1-nofocus" << true << 0 << 0;
}

void TestChannelPage::choiceButtons()
{
    QFETCH(bool, focusGated);
    QFETCH(QString, clicked);
    QFETCH(bool, focusElsewhere);
    QFETCH(int, byte);
    QFETCH(int, pending);

    Panel panel;
    EditGate gate;
    PageParam param(0);
    BindingList bindings(gate);
    // With the Focus gate, only a focused button's change is stored. With Always, any toggle is
    // stored, as the no-focus rows show.
    const auto gateKind = focusGated ? ChoiceBinding::Gate::Focus : ChoiceBinding::Gate::Always;
    if (clicked == QLatin1String("check"))
        bindings.choice(param, {panel.check}, gateKind);
    else
        bindings.choice(param, {panel.radio0, panel.radio1}, gateKind);
    QVERIFY(showActive(panel.window));

    if (clicked == QLatin1String("radio0")) {
        clickButton(panel.radio0);
    } else if (clicked == QLatin1String("radio1")) {
        clickButton(panel.radio1);
    } else if (clicked == QLatin1String("radio1-key")) {
        QVERIFY(giveFocus(panel.radio1));
        QTest::keyClick(panel.radio1, Qt::Key_Space);
    } else if (clicked == QLatin1String("check")) {
        clickButton(panel.check);
    } else {
        QVERIFY(focusElsewhere);
        QVERIFY(giveFocus(panel.other));
        panel.radio1->click(); // programmatic: the focus stays where it is
    }
    QCOMPARE(int(param.value), byte);
    QCOMPARE(int(param.pending), pending);

    // Showing a byte checks its button and counts nothing.
    param.value = 0;
    bindings.showAll();
    QVERIFY(panel.radio0->isChecked() || clicked == QLatin1String("check"));
    QCOMPARE(int(param.pending), pending);
}

void TestChannelPage::editRuleRunsAfterEachEdit()
{
    Panel panel;
    EditGate gate;
    PageParam param(0);
    PageParam derived(0);
    BindingList bindings(gate);
    // The derived parameter is bound to the spare slider purely as a display for the edit rule.
    TwinBinding& derivedBinding = bindings.twin(derived, sliderView(panel.other));
    TwinBinding& binding = bindings.twin(param, comboView(panel.combo));
    // The rule receives the byte just stored by an edit, writes ten times that byte into derived,
    // and shows it.
    binding.setOnEdit([&](quint8 value) {
        derived.value = quint8(value * 10);
        derivedBinding.show();
    });
    QVERIFY(showActive(panel.window));
    QVERIFY(giveFocus(panel.combo));
    // The Down arrow moves the combo from index 0 to index 1, which is one edit of byte 1.
    QTest::keyClick(panel.combo, Qt::Key_Down);

    QCOMPARE(param.value, quint8(1));
    QCOMPARE(derived.value, quint8(10));
    QCOMPARE(panel.other->value(), 10);
    // The derived value is shown, not edited.
    QCOMPARE(derived.pending, quint8(0));
}

void TestChannelPage::lockCoverBlocksMouseAndKeyboard()
{
    Panel panel;
    // The cover spans the top 60 px, over the slider row at y 0 and the doubleBox row at y 30.
    QWidget* cover = new QWidget(&panel.window);
    cover->setGeometry(0, 0, 200, 60);
    EditGate gate;
    PageParam param(10);
    BindingList bindings(gate);
    bindings.twin(param, sliderView(panel.slider), doubleSpinView(panel.doubleBox, kGainDb));
    // The cover watches mask 0x2000 for the two listed widgets, and it starts hidden.
    LockCover lock(cover, {panel.slider, panel.doubleBox}, 0x2000);
    QVERIFY(cover->isHidden());
    QVERIFY(showActive(panel.window));
    QVERIFY(giveFocus(panel.slider));

    // Flags that contain the mask bit show the cover, disable the covered widgets and take the
    // focus from the slider.
    lock.followLockFlags(0x2000);
    QVERIFY(lock.isShown());
    QVERIFY(cover->isVisible());
    QVERIFY(!panel.slider->isEnabled());
    QVERIFY(!panel.slider->hasFocus());
    // Keys and a click sent to the disabled widgets count nothing. The slider still reads 0
    // because showAll was never called to show param's 10.
    QTest::keyClick(panel.slider, Qt::Key_Up);
    QTest::keyClick(panel.doubleBox, Qt::Key_Up);
    QTest::mouseClick(panel.doubleBox, Qt::LeftButton);
    QCOMPARE(param.pending, quint8(0));
    QCOMPARE(panel.slider->value(), 0);

    // 0xdfff has every low 16-bit flag set except 0x2000, so the cover hides and the widgets are
    // enabled again.
    lock.followLockFlags(0xdfff);
    QVERIFY(!lock.isShown());
    QVERIFY(cover->isHidden());
    QVERIFY(panel.slider->isEnabled());
    // Once unlocked, the slider takes focus again and an Up arrow counts one edit.
    QVERIFY(giveFocus(panel.slider));
    QTest::keyClick(panel.slider, Qt::Key_Up);
    QCOMPARE(param.pending, quint8(1));
}

void TestChannelPage::programFieldsCopyAndLimit()
{
    PageParam plain(7), limited(7);
    limited.raise();
    ProgramFields fields;
    fields.add(plain, 0x97);
    // The third argument limits the loaded byte: the 5 in the image loads as 1.
    fields.add(limited, 0x9b, 1);
    ProgramImage image;
    image.bytes[0x97] = 200;
    image.bytes[0x9b] = 5;
    // Loading writes values only. plain stays at 0 pending, and limited keeps the 1 it was raised
    // to before the load.
    fields.load(image);
    QCOMPARE(plain.value, quint8(200));
    QCOMPARE(limited.value, quint8(1));
    QCOMPARE(plain.pending, quint8(0));
    QCOMPARE(limited.pending, quint8(1)); // counters are the edits' business
}

void TestChannelPage::programFieldsZeroAboveTheBound_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("loaded");

    QTest::newRow("0") << 0 << 0;
    QTest::newRow("at the bound") << 126 << 126;
    QTest::newRow("one above") << 127 << 0;
    QTest::newRow("255") << 255 << 0;
}

void TestChannelPage::programFieldsZeroAboveTheBound()
{
    QFETCH(int, byte);
    QFETCH(int, loaded);

    PageParam param(9);
    ProgramFields fields;
    // With bound 126, a byte at the bound loads unchanged and any byte above it loads as 0.
    fields.addZeroAbove(param, 0x69, 126);
    ProgramImage image;
    image.bytes[0x69] = quint8(byte);
    fields.load(image);
    QCOMPARE(int(param.value), loaded);
    QCOMPARE(param.pending, quint8(0));
}

void TestChannelPage::pageRegistersAndLeaves()
{
    auto page = std::make_unique<ProbePage>();
    // From the GUI thread the code reaches the page before notifyRefresh returns, as the immediate
    // comparison requires.
    m_rig->device().notifyRefresh(RC_PROGRAM_LOADED, 0, 0);
    QCOMPARE(page->refreshCodes, QList<int>{RC_PROGRAM_LOADED});

    page->param.value = 33;
    page->param.raise();
    // Two rig ticks, yet the journal must hold exactly one send of the raised byte.
    m_rig->tick(2);
    QCOMPARE(m_rig->device().sends(), QStringList{sendText("setMicParam", 7, 33)});

    // Gone from the list: the sanitizers catch a call into the dead page.
    page.reset();
    m_rig->device().notifyRefresh(RC_PROGRAM_LOADED, 0, 0);
    m_rig->tick();
}

void TestChannelPage::loadedProgramGoesToItsOwnHandlerOnce_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<QList<int>>("refreshes");

    // Only the program-loaded code goes to onProgramLoaded, and then it does not also reach
    // onRefresh. Other codes reach onRefresh alone.
    QTest::newRow("program loaded") << RC_PROGRAM_LOADED << QList<int>{0x5a} << QList<int>{};
    QTest::newRow("device information") << RC_DEVICE_INFO << QList<int>{} << QList<int>{RC_DEVICE_INFO};
    QTest::newRow("program bad") << RC_PROGRAM_BAD << QList<int>{} << QList<int>{RC_PROGRAM_BAD};
}

void TestChannelPage::loadedProgramGoesToItsOwnHandlerOnce()
{
    QFETCH(int, code);
    QFETCH(QList<int>, taken);
    QFETCH(QList<int>, refreshes);

    ProgramProbePage page;
    ProgramImage image;
    image.bytes[ProgramProbePage::kOffset] = 0x5a;
    // The page reads the loaded program from this global, so it is set before the broadcast.
    g_programImage = image;
    m_rig->broadcast(code, 0, 0);
    QCOMPARE(page.takenBytes, taken);
    QCOMPARE(page.refreshCodes, refreshes);
}

void TestChannelPage::refreshFromAnotherThreadArrivesOnTheGuiThread()
{
    ProbePage page;
    // The refresh is raised from a thread other than the GUI thread.
    std::thread protocolThread([this] { m_rig->device().notifyRefresh(RC_DEVICE_INFO, 0, 0); });
    protocolThread.join();
    // Even after the join nothing has arrived yet, so delivery must wait for the GUI thread's
    // event loop.
    QVERIFY(page.refreshCodes.isEmpty());
    // QTRY_COMPARE spins the event loop until the code arrives, and it must arrive exactly once.
    QTRY_COMPARE(page.refreshCodes, QList<int>{RC_DEVICE_INFO});
}

void TestChannelPage::firstTickSetsTextsAndChangesRelabel()
{
    ProbePage page;
    // The first tick sets the texts once, in the non-Chinese language that init left in place.
    m_rig->tick();
    QCOMPARE(page.languageCalls, 1);
    QCOMPARE(page.lastLanguageChinese, false);
    // Further ticks with the same language must not relabel the page.
    m_rig->tick(3);
    QCOMPARE(page.languageCalls, 1);
    m_rig->device().setChinese(true);
    // After the language changes, the next ticks relabel exactly once, and the page reads the new
    // language.
    m_rig->tick(2);
    QCOMPARE(page.languageCalls, 2);
    QCOMPARE(page.lastLanguageChinese, true);
}

QTEST_MAIN(TestChannelPage)
#include "tst_channelpage.moc"
