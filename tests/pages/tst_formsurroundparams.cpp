// The surround parameter page: its form as built, every edit path with its
// id (the music source's ids differ from the microphone sources'), the fixed
// send order, the spatial controls of "Mode A", refreshes that change
// nothing, and the frames on the line.

#include "device/programimage.h"
#include "pages/formsurroundparams.h"
#include "support/pagetestrig.h"

#include "controls/spinboxtyping.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Builds the journal text expected for one setSurroundParam send, in the same form sendText gives
// every other page, so it can be compared with device().sends().
QString surround(int id, int value)
{
    return sendText("setSurroundParam", id, value);
}

// The widget, with its tab brought to the front, as the operator must
// before using it.
QWidget* reachable(QWidget& page, const char* name)
{
    // findChild searches the whole tree of children by object name. If nothing matches, it warns
    // and hands back null without touching the tabs.
    QWidget* found = page.findChild<QWidget*>(QLatin1String(name));
    if (!found) {
        qWarning("no widget %s", name);
        return nullptr;
    }
    // The tab widget is looked up again on each call. Every tab whose page contains the widget is
    // made current. A widget on no tab leaves the current tab as it was.
    auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("tabWidget_2"));
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(found))
            tabs->setCurrentIndex(i);
    }
    return found;
}

} // namespace

// The rig lives for the whole run. Each test function gets a freshly opened page from init and
// loses it in cleanup, so an edit in one test never reaches the next test's journal.
class TestFormSurroundParams : public QObject
{
    Q_OBJECT

private slots:
    // Creates one rig for every test. Tests that need an empty journal clear it themselves.
    void initTestCase();
    // Drops the rig only after every test's cleanup has closed its page.
    void cleanupTestCase();
    // The language is reset before each page opens because the rig outlives the tests and
    // firstTickRelabelsThePage switches it to Chinese.
    void init();
    void cleanup();

    void formAsBuilt();
    void firstTickRelabelsThePage();
    void editsAreSentOnce_data();
    void editsAreSentOnce();
    void sendsFollowTheFixedOrder();
    void modeAShowsTheSpatialControls();
    void typedSpatialAmountIsTakenWhenEditingFinishes();
    void refreshesChangeNothing();
    void editsOnTheLine();

private:
    // Each lookup goes through reachable, so asking for a widget also switches the tab widget to
    // the tab holding it. This is why formAsBuilt reads the current tab before any lookup.
    QWidget* widget(const char* name) const;
    // Returns null when the widget is not of type T, as qobject_cast does.
    template <class T> T* widgetAs(const char* name) const { return qobject_cast<T*>(widget(name)); }

    // Held by pointer so the rig can be built in initTestCase and destroyed in cleanupTestCase,
    // around all the pages opened in between.
    std::unique_ptr<PageTestRig> m_rig;
    // Opened in init and closed in cleanup. The * and -> operators reach the FormSurroundParams
    // itself.
    PageUnderTest<FormSurroundParams> m_page;
};

void TestFormSurroundParams::initTestCase()
{
    m_rig = std::make_unique<PageTestRig>();
}

void TestFormSurroundParams::cleanupTestCase()
{
    m_rig.reset();
}

void TestFormSurroundParams::init()
{
    m_rig->device().setChinese(false);
    QVERIFY(m_page.open(*m_rig));
}

void TestFormSurroundParams::cleanup()
{
    m_page.close();
}

QWidget* TestFormSurroundParams::widget(const char* name) const
{
    return reachable(*m_page, name);
}

void TestFormSurroundParams::formAsBuilt()
{
    // Read first, since every widget() call below may bring another tab to the front.
    QCOMPARE(m_page->findChild<QTabWidget*>(QStringLiteral("tabWidget_2"))->currentIndex(), 1);
    // Each ratio combo holds 41 items. Indexes 0 to 19 read R with 5% per index, so index 19 is R
    // 95%. Index 40 is L 0%. The start text LR100% sits between the two sides.
    for (const char* name : {"comboBox_direct", "comboBox_echo", "comboBox_reverb", "comboBox_music"}) {
        auto* combo = widgetAs<QComboBox>(name);
        QCOMPARE(combo->count(), 41);
        QCOMPARE(combo->itemText(0), QStringLiteral("R  0%"));
        QCOMPARE(combo->itemText(1), QStringLiteral("R  5%"));
        QCOMPARE(combo->itemText(19), QStringLiteral("R 95%"));
        QCOMPARE(combo->itemText(39), QStringLiteral("L 5%"));
        QCOMPARE(combo->itemText(40), QStringLiteral("L 0%"));
        // The page's start values.
        QCOMPARE(combo->currentText(), QStringLiteral("LR100%"));
    }
    // Each ratio slider starts at 20, the same number as the combo index showing LR100%. Slider
    // value and combo index stay equal, as editsAreSentOnce checks.
    for (const char* name :
         {"slider_direct_ratio", "slider_echo_ratio", "slider_reverb_ratio", "slider_music_ratio"})
        QCOMPARE(numericValue(widget(name)), 20.0);
    // The level box holds the raw step 60 but displays 0.0dB. Each step below 60 is 0.5dB lower,
    // so 59 reads -0.5dB.
    for (const char* name : {"spinbox_direct", "spinbox_echo", "spinbox_reverb", "spinbox_music"}) {
        QCOMPARE(numericValue(widget(name)), 60.0);
        QCOMPARE(widgetAs<QSpinBox>(name)->text(), QStringLiteral("0.0dB"));
    }
    for (const char* name :
         {"radioButton_direct0", "radioButton_echo0", "radioButton_reverb0", "radioButton_music0"})
        QVERIFY(widgetAs<QAbstractButton>(name)->isChecked());
    QCOMPARE(widgetAs<QComboBox>("combobox_surround_mode")->currentText(), QStringLiteral("OFF"));
    QCOMPARE(widgetAs<QSpinBox>("spinbox_leftdelay")->text(), QStringLiteral("0%"));
    // The spare radio button lies beyond its box's right edge.
    QWidget* spare = widget("radioButton_10");
    // Lying past its parent's right edge, the spare button is never on screen for the operator.
    QVERIFY(spare->x() >= spare->parentWidget()->width());
}

void TestFormSurroundParams::firstTickRelabelsThePage()
{
    // Labels and hidden controls are only set by a tick, not at construction.
    m_rig->tick();
    QCOMPARE(widgetAs<QLabel>("label")->text(), QStringLiteral("Surround Parameter"));
    QCOMPARE(widgetAs<QLabel>("label_3")->text(), QStringLiteral("Right Spatial"));
    QCOMPARE(widgetAs<QLabel>("label_9")->text(), QStringLiteral("Muisc"));
    QCOMPARE(widgetAs<QLabel>("label_6")->text(), QStringLiteral("MIC Direct"));
    QCOMPARE(widgetAs<QTabWidget>("tabWidget_2")->tabText(0), QStringLiteral("Spatial Effect"));
    // The mode is still OFF here, so the spatial controls are hidden.
    QVERIFY(widget("spinbox_leftdelay")->isHidden());
    QVERIFY(widget("label_2")->isHidden());

    auto* mode = widgetAs<QComboBox>("combobox_surround_mode");
    // A non-zero mode is chosen before switching language. This shows that refilling the combo's
    // items in Chinese keeps the index.
    QVERIFY(operate(mode, "pick", "2"));
    m_rig->device().setChinese(true);
    m_rig->tick();
    QCOMPARE(widgetAs<QLabel>("label")->text(), QStringLiteral("环绕参数"));
    QCOMPARE(widgetAs<QAbstractButton>("btn_music")->text(), QStringLiteral("静音"));
    QCOMPARE(mode->itemText(1), QStringLiteral("模式 A"));
    // Relabelling keeps the chosen mode and is no edit.
    QCOMPARE(mode->currentIndex(), 2);
    // This one tick both sends the pick and relabels. Pending is zero afterwards, so the refill
    // queued no second edit.
    QCOMPARE(m_page->params().surroundMode.pending, quint8(0));
}

void TestFormSurroundParams::editsAreSentOnce_data()
{
    // Columns: the widget edited, the operate action and its value, and the twin widget that
    // mirrors it. Then the twin's text expected right after the edit, where empty skips that
    // check, and the single send expected.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("twin");
    QTest::addColumn<QString>("twinText");
    QTest::addColumn<QString>("sent");

    // Music ids differ from the microphone sources'. Music mute is 14, while each microphone
    // source uses its base plus one, so the direct mute is 1.
    QTest::newRow("music mute") << "btn_music"
                                << "click"
                                << ""
                                << ""
                                << "" << surround(14, 1);
    QTest::newRow("direct mute") << "btn_direct"
                                 << "click"
                                 << ""
                                 << ""
                                 << "" << surround(1, 1);
    QTest::newRow("music phase 180") << "radioButton_music180"
                                     << "click"
                                     << ""
                                     << ""
                                     << "" << surround(13, 1);
    // radioButton_reverb0_2 is clicked and expected to send the reverb phase id 11 with 1, like
    // the other sources' 180 buttons.
    QTest::newRow("reverb phase 180") << "radioButton_reverb0_2"
                                      << "click"
                                      << ""
                                      << ""
                                      << "" << surround(11, 1);
    // Clicking a phase button that is already checked still counts as one edit and sends 0.
    QTest::newRow("checked phase 0 again") << "radioButton_echo0"
                                           << "click"
                                           << ""
                                           << ""
                                           << "" << surround(7, 0);
    // Slider 10 picks combo index 10, shown as R 50% (10 × 5%).
    QTest::newRow("music ratio slider") << "slider_music_ratio"
                                        << "slide"
                                        << "10"
                                        << "comboBox_music"
                                        << "R 50%" << surround(15, 10);
    QTest::newRow("direct ratio box") << "comboBox_direct"
                                      << "pick"
                                      << "30"
                                      << "slider_direct_ratio"
                                      << "" << surround(2, 30);
    QTest::newRow("echo level one step") << "slider_echo"
                                         << "slide"
                                         << "59"
                                         << "spinbox_echo"
                                         << "-0.5dB" << surround(4, 59);
    // Typed -10dB is 20 half-dB steps below 60, giving 40.
    QTest::newRow("reverb level typed") << "spinbox_reverb"
                                        << "type"
                                        << "-10"
                                        << "slider_reverb"
                                        << "" << surround(8, 40);
    // -0.2dB lies between 0.0dB (60) and -0.5dB (59) and is expected to send 59, not 60.
    QTest::newRow("music level typed between steps") << "spinbox_music"
                                                     << "type"
                                                     << "-0.2"
                                                     << "slider_music"
                                                     << "" << surround(12, 59);
    // The mode and the spatial amounts have no twin, so only the send is checked.
    QTest::newRow("mode A") << "combobox_surround_mode"
                            << "pick"
                            << "1"
                            << ""
                            << "" << surround(16, 1);
    QTest::newRow("left spatial typed") << "spinbox_leftdelay"
                                        << "type"
                                        << "35"
                                        << ""
                                        << "" << surround(17, 35);
    QTest::newRow("right spatial typed") << "spinbox_rightdelay"
                                         << "type"
                                         << "100"
                                         << ""
                                         << "" << surround(18, 100);
}

// One edit (a click raises its counter once): sent at the next tick, and
// never again.
void TestFormSurroundParams::editsAreSentOnce()
{
    // The steps are: edit, check the twin's text at once (before any tick), tick once and expect
    // exactly one send, check the twin now holds the sent number, then six more ticks.
    QFETCH(QString, source);
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(QString, twin);
    QFETCH(QString, twinText);
    QFETCH(QString, sent);

    QVERIFY(operate(widget(source.toLatin1().constData()), action, value));
    if (!twinText.isEmpty()) {
        QWidget* twinWidget = widget(twin.toLatin1().constData());
        const QString shown = qobject_cast<QComboBox*>(twinWidget)
            ? qobject_cast<QComboBox*>(twinWidget)->currentText()
            : qobject_cast<QSpinBox*>(twinWidget)->text();
        QCOMPARE(shown, twinText);
    }
    m_rig->tick();
    QCOMPARE(m_rig->device().sends(), QStringList{sent});
    if (!twin.isEmpty()) {
        // Takes the text after the first comma of the expected send and drops its last character.
        // For "music ratio slider" that yields 10, which the combo index must equal.
        const int byte = sent.section(QLatin1Char(','), 1).chopped(1).toInt();
        QCOMPARE(numericValue(widget(twin.toLatin1().constData())), double(byte));
    }
    // The journal is not cleared, so an unchanged single entry after six more ticks shows the edit
    // is not sent again.
    m_rig->tick(6);
    QCOMPARE(m_rig->device().sends(), QStringList{sent});
}

void TestFormSurroundParams::sendsFollowTheFixedOrder()
{
    // Each slider gets its own value, 1 to 8, so every expected send can be traced to its source.
    const std::pair<const char*, const char*> slides[] = {
        {"slider_music_ratio", "1"},  {"slider_music", "2"},      {"slider_reverb_ratio", "3"},
        {"slider_reverb", "4"},       {"slider_echo_ratio", "5"}, {"slider_echo", "6"},
        {"slider_direct_ratio", "7"}, {"slider_direct", "8"},
    };
    for (const auto& [name, value] : slides)
        QVERIFY(operate(widget(name), "slide", QLatin1String(value)));
    for (const char* name : {"radioButton_music180", "btn_music", "radioButton_reverb0_2", "btn_reverb",
                             "radioButton_echo180", "btn_echo", "radioButton_direct180", "btn_direct"})
        QVERIFY(operate(widget(name), "click", QString()));
    QVERIFY(operate(widget("spinbox_rightdelay"), "type", "9"));
    QVERIFY(operate(widget("spinbox_leftdelay"), "type", "10"));
    QVERIFY(operate(widget("combobox_surround_mode"), "pick", "2"));
    // All nineteen edits are made before one tick. The edits start with music, yet the sends start
    // with direct, so the order comes from the page, not from the edits.
    m_rig->tick();

    // Microphone sources go direct, echo, reverb, each as mute, level, phase, ratio, with bases 0,
    // 4 and 8. Music follows as mute 14, level 12, phase 13, ratio 15, then mode 16, left 17,
    // right 18.
    const QStringList expected = {
        surround(1, 1),  surround(0, 8),  surround(3, 1),   surround(2, 7),  surround(5, 1),
        surround(4, 6),  surround(7, 1),  surround(6, 5),   surround(9, 1),  surround(8, 4),
        surround(11, 1), surround(10, 3), surround(14, 1),  surround(12, 2), surround(13, 1),
        surround(15, 1), surround(16, 2), surround(17, 10), surround(18, 9),
    };
    QCOMPARE(m_rig->device().sends(), expected);
}

// Shown from the very tick that sends the mode, hidden by the next one
// after another mode; the amounts are kept.
void TestFormSurroundParams::modeAShowsTheSpatialControls()
{
    // These four are shown only while Mode A is chosen.
    const QStringList spatial = {"label_2", "label_3", "spinbox_leftdelay", "spinbox_rightdelay"};
    QVERIFY(operate(widget("combobox_surround_mode"), "pick", "1"));
    m_rig->tick();
    // The controls are already visible on the same tick that sends the mode.
    QCOMPARE(m_rig->device().sends(), QStringList{surround(16, 1)});
    for (const QString& name : spatial)
        QVERIFY2(widget(name.toLatin1().constData())->isVisible(), qPrintable(name));

    // An amount is typed before leaving Mode A to show that hiding keeps it.
    QVERIFY(operate(widget("spinbox_leftdelay"), "type", "40"));
    QVERIFY(operate(widget("combobox_surround_mode"), "pick", "2"));
    m_rig->tick();
    for (const QString& name : spatial)
        QVERIFY2(widget(name.toLatin1().constData())->isHidden(), qPrintable(name));
    QCOMPARE(numericValue(widget("spinbox_leftdelay")), 40.0);

    QVERIFY(operate(widget("combobox_surround_mode"), "pick", "1"));
    m_rig->tick();
    QVERIFY(widget("spinbox_leftdelay")->isVisible());
}

// Typing "35" is one edit, taken on Enter or when the focus moves on.
void TestFormSurroundParams::typedSpatialAmountIsTakenWhenEditingFinishes()
{
    // Mode A comes first so the spatial box is visible. The journal is then cleared, so only the
    // typed amount can appear in it.
    QVERIFY(operate(widget("combobox_surround_mode"), "pick", "1"));
    m_rig->tick();
    m_rig->device().clearJournal();

    auto* left = widgetAs<QSpinBox>("spinbox_leftdelay");
    QVERIFY(giveFocus(left));
    // Typing without Enter or a focus change leaves the amount unsent. Nothing is pending, and a
    // tick sends nothing.
    SpinBoxTyping::typeOver(*left, QStringLiteral("35"));
    QCOMPARE(m_page->params().spatialLeft.pending, quint8(0));
    m_rig->tick();
    QCOMPARE(m_rig->device().sends(), QStringList());

    // Tab moves the focus on. QTRY_VERIFY waits because the focus change arrives through the event
    // loop.
    QTest::keyClick(left, Qt::Key_Tab);
    QTRY_VERIFY(!left->hasFocus());
    QCOMPARE(m_page->params().spatialLeft.value, quint8(35));
    // Three ticks bring exactly one send of 35.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList{surround(17, 35)});
}

void TestFormSurroundParams::refreshesChangeNothing()
{
    // Echo is moved to 30 and sent, then the journal is cleared. A refresh that reset the levels
    // would show up as 30 being lost.
    QVERIFY(operate(widget("slider_echo"), "slide", "30"));
    m_rig->tick(6);
    m_rig->device().clearJournal();

    ProgramImage image;
    // A program image of all ones, every lock flag and five setup broadcasts must leave the
    // values, the slider range and the enabled state as they were, and send nothing.
    std::fill(std::begin(image.bytes), std::end(image.bytes), quint8(1));
    m_rig->loadProgram(image);
    m_rig->setLockFlags(0xffff);
    for (int index : {0, 1, 2, 3, 4})
        m_rig->broadcast(RC_SETUP_VALUE, 10, index);
    m_rig->tick(3);

    QCOMPARE(m_page->params().echo.level.value, quint8(30));
    // Direct was never edited and keeps its start value 60, which is also the slider maximum.
    QCOMPARE(m_page->params().direct.level.value, quint8(60));
    QCOMPARE(numericValue(widget("slider_echo")), 30.0);
    QCOMPARE(widgetAs<QSlider>("slider_direct")->maximum(), 60);
    QVERIFY(widget("slider_direct")->isEnabled());
    QCOMPARE(m_rig->device().sends(), QStringList());
}

void TestFormSurroundParams::editsOnTheLine()
{
    // This test drives its own page over the line rig, so the page opened by init is closed first.
    m_page.close();
    OnlinePageRig line;
    QVERIFY(line.start());
    FormSurroundParams page;
    QVERIFY(showActive(page));

    // A tick after each edit sends the five edits one per tick, in edit order.
    const std::tuple<const char*, const char*, const char*> edits[] = {
        {"btn_music", "click", ""},
        {"radioButton_music180", "click", ""},
        {"slider_music_ratio", "slide", "10"},
        {"slider_echo", "slide", "59"},
        {"combobox_surround_mode", "pick", "1"},
    };
    for (const auto& [name, action, value] : edits) {
        QVERIFY(operate(page.findChild<QWidget*>(QLatin1String(name)), QLatin1String(action),
                        QLatin1String(value)));
        line.tick();
    }
    // Six more ticks pass before the frames are compared. An exact list of five then shows nothing
    // was resent.
    line.tick(6);
    QVERIFY(line.waitForFrames(5));
    const QList<QByteArray> expected = {
        frameFromHex("11 22 33 03 01 90 02 0E 01 22 44 55 66"),
        frameFromHex("11 22 33 03 01 90 02 0D 01 21 44 55 66"),
        frameFromHex("11 22 33 03 01 90 02 0F 0A 2C 44 55 66"),
        frameFromHex("11 22 33 03 01 90 02 04 3B 52 44 55 66"),
        frameFromHex("11 22 33 03 01 90 02 10 01 24 44 55 66"),
    };
    QCOMPARE(line.frames(), expected);
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestFormSurroundParams)
#include "tst_formsurroundparams.moc"
