// The device setup page: its form, the tick's announcements and sends, the
// conversions between controls and record bytes, the processor's record,
// the subwoofer page's values, the lock veils, the ".kvf" files, the texts,
// and the frames on the line.

#include "device/setuprecords.h"
#include "device/velmora.h"
#include "pages/formsubparams.h"
#include "setup/formdevicesetup.h"
#include "support/bytefiles.h"
#include "support/fakeframes.h"
#include "support/pagetestrig.h"
#include "support/recordinglistener.h"
#include "support/recordingprompts.h"

#include "controls/spinboxtyping.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The journal text of one sent record item, in the form the device's sends() list records it.
QString setupItem(int item, int value)
{
    return sendText("setSetupItem", item, value);
}

// The journal text of an RC_SETUP_VALUE broadcast. The value comes first, then the index that says
// what the value is for.
QString announced(int value, int index)
{
    return broadcastText(RC_SETUP_VALUE, value, index);
}

// The journal text of the broadcast that tells listeners the EQ limits changed.
QString eqChanged()
{
    return broadcastText(RC_EQ_CHANGED, 0, 0);
}

// The 64-byte record a fresh processor holds: 30 given bytes followed by 34 zeros. init() stores
// only items 0–32 in the device model; a save writes all 64 bytes.
QByteArray defaultRecord()
{
    return QByteArray::fromHex("3D3F3D3D3C3D0000003C003C003D290001000000030347290A0906001E3C")
        + QByteArray(34, '\0');
}

} // namespace

class TestFormDeviceSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void formIsBuiltAsDescribed();
    void hiddenLevelListHoldsTheSignalLevels();
    void firstTickAnnouncesTheCentreMaximumAndBothLimits();
    void languageFlagAndLanguageChange();

    void editsAreStoredInTheirEncoding_data();
    void editsAreStoredInTheirEncoding();
    void eqLimitsFollowEveryTenthBothWays();
    void focusedMaximumStepIsAnnouncedThenSentOnce();
    void burstOfStepsIsSentOnConsecutiveTicksWithTheNewest();
    void sendsFollowTheFixedOrder();
    void detectionTimeWidgetsDoNotRewriteEachOther();
    void agcThresholdsLimitOnlyFromTheEditedBox();
    void initialVolumeMaximaFollowTheMaxima();

    void processorRecordIsTakenAndNeverEchoed();
    void loweredSubMaximumLimitsThisAndTheSubwooferPage();
    void subwooferPageValuesReachTheRecordOnly();
    void deviceInformationDrivesVeilsAndInputs_data();
    void deviceInformationDrivesVeilsAndInputs();

    void saveAfterStartUpWritesTheDefaults();
    void inRangeFileRoundTripsByteForByte();
    void loadedFileIsBroughtIntoRange_data();
    void loadedFileIsBroughtIntoRange();
    void loadedFileAnnouncesCorrectedSubValuesAndShowsThem();
    void wrongFilesChangeNothing_data();
    void wrongFilesChangeNothing();
    void failedSaveSaysWhy();
    void cancelledDialogsDoNothing();
    void setupArrayForTheAllDataFile();

    void pointInAnyLocale();

    void editsOnTheLine();
    void identityReplyShowsVeilsAndDigitalInputs();
    void loadedFileGoesToTheProcessorAsOneBlock();
    void startupProgramButtonsOnTheLine();

private:
    // Finds a named child of the page through childWidget. The default type lets the layout checks
    // ask for a plain QWidget.
    template <class T = QWidget> T* widget(const char* name) const { return childWidget<T>(*m_page, name); }
    QString tempPath(const char* name) const { return m_dir->filePath(QLatin1String(name)); }
    void tickAndClear();

    std::unique_ptr<PageTestRig> m_rig;
    std::unique_ptr<RecordingPrompts> m_prompts;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FormDeviceSetup> m_page;
};

void TestFormDeviceSetup::initTestCase()
{
    m_prompts = std::make_unique<RecordingPrompts>();
}

void TestFormDeviceSetup::cleanupTestCase()
{
    m_prompts.reset();
}

// A new top-level object for each test: it holds the record the page shows.
void TestFormDeviceSetup::init()
{
    m_rig = std::make_unique<PageTestRig>();
    // English and no lock bits are set before the page is built, so every test starts unlocked and
    // with English texts.
    m_rig->device().setChinese(false);
    m_rig->setLockFlags(0);
    m_prompts->clear();
    // The device model's copy of the record as a fresh processor holds it.
    const QByteArray record = defaultRecord();
    // Only items 0–32 go into the device model; bytes 33–63 of the record stay out of it.
    for (int item = 0; item < 33; ++item)
        m_rig->device().storeSetupItem(uchar(item), uchar(record.at(item)));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_page = std::make_unique<FormDeviceSetup>();
    QVERIFY(showActive(*m_page));
    // Building and showing the page may journal entries, so the journal is cleared and each test
    // sees only what it causes.
    m_rig->device().clearJournal();
}

void TestFormDeviceSetup::cleanup()
{
    // The page goes first, before the rig whose ticks and device it uses.
    m_page.reset();
    m_dir.reset();
    m_rig.reset();
}

// Past the first tick, whose announcements every test would otherwise see.
void TestFormDeviceSetup::tickAndClear()
{
    m_rig->tick();
    m_rig->device().clearJournal();
}

// ---- Form ---------------------------------------------------------------------------

void TestFormDeviceSetup::formIsBuiltAsDescribed()
{
    FormDeviceSetup& page = *m_page;
    QCOMPARE(page.objectName(), QStringLiteral("FormDeviceSetup"));
    QCOMPARE(page.size(), QSize(930, 370));

    // 95 named widgets by class; the spin boxes' editors have no name.
    QMap<QString, int> classes;
    for (QWidget* w : page.findChildren<QWidget*>()) {
        // Names starting with "qt_" belong to Qt's own inner widgets, so they are skipped, as are
        // unnamed widgets.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            ++classes[QString::fromLatin1(w->metaObject()->className())];
    }
    // The expected counts add up to 95.
    const QMap<QString, int> expected{
        {"QLabel", 35},        {"QGroupBox", 9},   {"QComboBox", 9}, {"QDoubleSpinBox", 9}, {"QSpinBox", 9},
        {"COKGainSpinBox", 9}, {"QPushButton", 6}, {"QWidget", 5},   {"QCheckBox", 2},      {"QSlider", 2}};
    QCOMPARE(classes, expected);

    // A shown music veil covers eight controls and lies under the input four.
    const QObjectList order = widget("groupBox_4")->children();
    // Qt paints later children above earlier ones, so a higher index in children() means the
    // widget lies on top.
    const auto above = [&order](const char* upper, const char* lower) {
        const auto at = [&order](const char* name) {
            for (int i = 0; i < order.size(); ++i) {
                if (order.at(i)->objectName() == QLatin1String(name))
                    return i;
            }
            return -1;
        };
        return at(upper) > at(lower);
    };
    QVERIFY(above("THR_music", "spinbox_music_max"));
    QVERIFY(above("THR_music", "label_18"));
    QVERIFY(above("comboBox_music_line_input_select", "THR_music"));
    QVERIFY(above("label_24", "THR_music"));
    QCOMPARE(widget("THR_music")->styleSheet(), QStringLiteral("background-image: url(:/r7/R7/tt.png);"));

    // Below the visible area, yet there and working.
    QCOMPARE(widget("btnread")->geometry(), QRect(540, 390, 40, 20));
    QCOMPARE(widget("spinbox_sub_sing")->parentWidget(), &page);
    QCOMPARE(widget("groupBox_9")->parentWidget(), widget("devicesetupwidget"));
    QCOMPARE(widget("devicesetupwidget")->font().pointSize(), 10);

    // Gain boxes and special texts.
    QCOMPARE(widget<QSpinBox>("spinbox_cent_init")->text(), QStringLiteral("0.0dB"));
    QCOMPARE(widget<QSpinBox>("spinbox_music_init")->text(), QStringLiteral("-30.0dB"));
    auto* subSing = widget<QDoubleSpinBox>("spinbox_sub_sing");
    subSing->setValue(subSing->minimum());
    QCOMPARE(subSing->text(), QStringLiteral("静音"));
    QCOMPARE(widget<QDoubleSpinBox>("spinbox_music_peq_gain")->minimum(), 6.0);
    QCOMPARE(widget<QAbstractSlider>("slider_agc_att")->value(), 2);
    // Below the page's 370 shown pixels: kept from the focus.
    QCOMPARE(widget<QAbstractSlider>("slider_agc_decay")->focusPolicy(), Qt::NoFocus);
    // With keyboard tracking off, the AGC box takes a new value only when editing finishes. The
    // microphone maximum tracks every keystroke instead.
    QVERIFY(!widget<QSpinBox>("spinbox_AGC_bigsig_thre")->keyboardTracking());
    QVERIFY(widget<QDoubleSpinBox>("spinbox_mike_max")->keyboardTracking());

    // Current items after the texts.
    QCOMPARE(widget<QComboBox>("comboBox_program_select")->currentIndex(), 1);
    QCOMPARE(widget<QComboBox>("comboBox_att")->currentIndex(), 1);
    auto* att = widget<QComboBox>("comboBox_att");
    att->addItem(QStringLiteral("4th"));
    QCOMPARE(att->count(), 3);

    // What the page hides, disables and shows.
    for (const char* name :
         {"comboBox1", "btnsave", "btnopen", "reloadprog", "saveprog", "spinbox_AGC_attack_time",
          "spinbox_AGC_decay_time", "label_30", "comboBox_music_spdif", "checkBox_auto_lock", "THR_mike",
          "THR_music", "THR_center", "THR_sub"})
        QVERIFY2(widget(name)->isHidden(), name);
    // This list is disabled but not hidden.
    QVERIFY(!widget("comboBox_sub_vol_by_music")->isEnabled());
    QVERIFY(!widget("btnread")->isHidden());
}

void TestFormDeviceSetup::hiddenLevelListHoldsTheSignalLevels()
{
    const QString millivolts = QStringLiteral(
        "0.8 0.9 1.0 1.1 1.2 1.4 1.5 1.7 1.9 2.2 2.4 2.7 3.1 3.5 3.9 4.3 4.9 5.5 6.1 6.9 7.7 8.7 9.7 10.9 "
        "12.2 13.7 "
        "15.4 17.3 19.4 21.7 24.4 27.4 30.7 34.4 38.6 43.4 48.6 54.6 61.2 68.7 77.0 86.4 97.0");
    const QString volts
        = QStringLiteral("0.11 0.12 0.14 0.15 0.17 0.19 0.22 0.24 0.27 0.31 0.34 0.39 0.43 0.48 0.54 "
                         "0.61 0.68 0.77 0.86 0.97 1.08 1.22 1.36 1.53 1.72 1.93 2.16 2.43 2.72 3.05 "
                         "3.42 3.84");
    QStringList expected;
    for (const QString& level : millivolts.split(QLatin1Char(' ')))
        expected.append(level + QStringLiteral("mVrms"));
    for (const QString& level : volts.split(QLatin1Char(' ')))
        expected.append(level + QStringLiteral("Vrms"));

    auto* levels = widget<QComboBox>("comboBox1");
    QStringList shown;
    for (int i = 0; i < levels->count(); ++i)
        shown.append(levels->itemText(i));
    QCOMPARE(shown, expected);
}

void TestFormDeviceSetup::firstTickAnnouncesTheCentreMaximumAndBothLimits()
{
    // The first tick announces item 29's 0x3C at index 9 and item 28's 0x1E at index 8, each
    // followed by an EQ-changed broadcast. It then announces the centre maximum 0x3D at index 3.
    m_rig->tick();
    QCOMPARE(
        m_rig->device().journal(),
        (QStringList{announced(0x3C, 9), eqChanged(), announced(0x1E, 8), eqChanged(), announced(0x3D, 3)}));
    // The device model holds items 28 and 29 as 30 and 60, the same bytes the tick announced.
    uchar items[33] = {};
    m_rig->device().getSetupItems(items);
    QCOMPARE(int(items[28]), 30);
    QCOMPARE(int(items[29]), 60);
    QCOMPARE(widget<QLabel>("label_5")->text(), QStringLiteral("Configuration"));

    // Three more ticks announce nothing, because these announcements belong to the first tick
    // alone.
    m_rig->device().clearJournal();
    m_rig->tick(3);
    QCOMPARE(m_rig->device().journal(), QStringList());
}

void TestFormDeviceSetup::languageFlagAndLanguageChange()
{
    auto* title = widget<QLabel>("label_5");
    auto* start = widget<QComboBox>("comboBox_music_start");
    // Before any tick the title is the form's own text; the first tick sets the English texts.
    QCOMPARE(title->text(), QStringLiteral("Device configure"));
    m_rig->tick();
    QCOMPARE(title->text(), QStringLiteral("Configuration"));
    QCOMPARE(start->itemText(1), QStringLiteral("immediately"));
    QCOMPARE(widget<QComboBox>("comboBox_music_spdif")->itemText(1), QStringLiteral("Coaxial"));

    // A LanguageChange event puts back the form's own texts, which differ from the English ones
    // the tick set.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(m_page.get(), &change);
    QCOMPARE(title->text(), QStringLiteral("Device configure"));
    QCOMPARE(start->itemText(1), QStringLiteral("imediately"));
    // The next tick leaves the form's texts in place while the language flag is unchanged. Setting
    // the device to Chinese makes the tick set the Chinese texts.
    m_rig->tick();
    QCOMPARE(title->text(), QStringLiteral("Device configure"));

    m_rig->device().setChinese(true);
    m_rig->tick();
    QCOMPARE(title->text(), QStringLiteral("设备设置"));
    QCOMPARE(widget<QGroupBox>("groupBox_9")->title(), QStringLiteral("环绕"));
    QCOMPARE(widget<QComboBox>("comboBox_init_effect")->itemText(0), QStringLiteral("关机前状态"));
    // The choice stays where it was.
    QCOMPARE(widget<QComboBox>("comboBox_program_select")->currentIndex(), 1);
}

// ---- Edits ----------------------------------------------------------------------------

void TestFormDeviceSetup::editsAreStoredInTheirEncoding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("byte");
    const auto row
        = [](const char* title, const char* name, const char* action, const char* value, int item, int byte) {
              QTest::newRow(title) << QString::fromLatin1(name) << QString::fromLatin1(action)
                                   << QString::fromLatin1(value) << item << byte;
          };

    // The music maximum stores -30.5 (Mute) as 0 and 0.0 as 61. -10.3, which falls between steps,
    // stores 40.
    row("music maximum Mute", "spinbox_music_max", "type", "-30.5", 0, 0);
    row("music maximum 0.0", "spinbox_music_max", "type", "0", 0, 61);
    row("music maximum between steps", "spinbox_music_max", "type", "-10.3", 0, 40);
    // The microphone maximum at +6.0 stores 63.
    row("microphone maximum +6.0", "spinbox_mike_max", "type", "6", 1, 63);
    row("effect maximum", "spinbox_effect_max", "type", "-20", 2, 21);
    row("surround maximum", "spinbox_surround_max", "type", "-5", 4, 50);
    row("subwoofer maximum", "spinbox_sub_max", "type", "-0.5", 5, 40);
    row("music input", "comboBox_music_line_input_select", "pick", "6", 6, 6);
    row("check threshold", "spinbox_mike_check_threshold", "type", "-12", 11, 36);
    row("check time", "spinbox_music_check_time", "type", "17", 10, 17);
    row("startup effect", "comboBox_init_effect", "pick", "4", 17, 4);
    // Clicking the AGC switch stores 1 in item 19.
    row("AGC switch", "checkBox_AGC_ONOFF", "click", "", 19, 1);
    row("AGC boost gain", "spinbox_AGC_Attack_gain", "type", "7", 20, 7);
    // The AGC thresholds store dB + 61: -60 stores 1, +15 stores 76 and -51 stores 10.
    row("AGC big signal -60", "spinbox_AGC_bigsig_thre", "type", "-60", 22, 1);
    row("AGC big signal +15", "spinbox_AGC_bigsig_thre", "type", "15", 22, 76);
    row("AGC no signal", "spinbox_AGC_nosig_thre", "type", "-51", 24, 10);
    // The detection-time list stores 11 at index 2 and 5 at index 0.
    row("detection time long", "comboBox_att", "pick", "2", 25, 11);
    row("detection time short", "comboBox_att", "pick", "0", 25, 5);
    row("recovery time slider", "slider_agc_decay", "slide", "8", 26, 8);
    // The EQ limits store (dB − 6.0) × 10: 12.0 stores 60 and 9.3 stores 33.
    row("music EQ limit 12.0", "spinbox_music_peq_gain", "type", "12", 29, 60);
    row("microphone EQ limit 9.3", "spinbox_mike_peq_gain", "type", "9.3", 28, 33);
}

// The byte is stored and the next ticks send it. Boxes that track the
// keyboard take every keystroke as an edit: the item goes out once per
// keystroke, each time with the newest byte.
void TestFormDeviceSetup::editsAreStoredInTheirEncoding()
{
    QFETCH(QString, name);
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(int, item);
    QFETCH(int, byte);

    // From the other end of the range, so that the typed value is a change.
    QWidget* edited = widget(name.toLatin1().constData());
    const double typed = value.toDouble();
    // When the typed value equals the minimum the box starts at its maximum, and otherwise at its
    // minimum.
    if (auto* box = qobject_cast<QDoubleSpinBox*>(edited))
        box->setValue(typed == box->minimum() ? box->maximum() : box->minimum());
    if (auto* box = qobject_cast<QSpinBox*>(edited))
        box->setValue(typed == box->minimum() ? box->maximum() : box->minimum());
    tickAndClear();
    // Controls below the shown area take no focus from the mouse: give it.
    QVERIFY(giveFocus(edited));
    QVERIFY(operate(edited, action, value));
    // The record holds the new byte at once, before any tick runs.
    QCOMPARE(int(m_page->record().value(item)), byte);
    // Six ticks leave room for one send per keystroke of a typed value such as "-30.5".
    m_rig->tick(6);
    const QStringList sends = m_rig->device().sends();
    QVERIFY(!sends.isEmpty());
    // Every send carries the final byte, never an intermediate value from a partly typed number.
    QCOMPARE(sends, QStringList(sends.size(), setupItem(item, byte)));
}

// (dB - 6.0) x 10 in doubles misses 18 of these; the limits must not.
void TestFormDeviceSetup::eqLimitsFollowEveryTenthBothWays()
{
    auto* box = widget<QDoubleSpinBox>("spinbox_music_peq_gain");
    QVERIFY(giveFocus(box));
    for (int byte = 0; byte <= 60; ++byte) {
        // Builds the texts "6.0" to "12.0" from each byte and checks that item 29 holds that same
        // byte after the value is set.
        const QString typed = QString::number(6.0 + byte / 10.0, 'f', 1);
        box->setValue(typed.toDouble());
        QVERIFY2(m_page->record().value(29) == byte, qPrintable(typed));
    }
    // Without focus, the box shows whatever loadSetupBlock stores, so the second loop checks the
    // way from byte to text.
    box->clearFocus();
    for (int byte = 0; byte <= 60; ++byte) {
        m_rig->loadSetupBlock({{29, byte}});
        QCOMPARE(box->text(), QString::number(6.0 + byte / 10.0, 'f', 1) + QStringLiteral("dB"));
    }
    // Byte 33 shows as 9.3dB, the same pair as the microphone edit row.
    m_rig->loadSetupBlock({{29, 33}});
    QCOMPARE(box->text(), QStringLiteral("9.3dB"));
}

void TestFormDeviceSetup::focusedMaximumStepIsAnnouncedThenSentOnce()
{
    tickAndClear();
    auto* box = widget<QDoubleSpinBox>("spinbox_mike_max");
    QVERIFY(giveFocus(box));
    // One step down from 63 makes 62. The first tick announces it at index 0, and a later tick
    // sends item 1 exactly once.
    box->stepDown();
    m_rig->tick(3);
    QCOMPARE(m_rig->device().journal(), (QStringList{announced(62, 0), setupItem(1, 62)}));
}

void TestFormDeviceSetup::burstOfStepsIsSentOnConsecutiveTicksWithTheNewest()
{
    tickAndClear();
    auto* box = widget<QDoubleSpinBox>("spinbox_music_max");
    QVERIFY(giveFocus(box));
    // Two steps take the byte from 61 through 60 to 59, and the first tick sends 59. The third
    // step makes 58, and the next ticks send 58 twice. That is one send per step, each carrying
    // the byte current at its tick.
    box->stepDown();
    box->stepDown();
    m_rig->tick();
    box->stepDown();
    m_rig->tick(4);
    QCOMPARE(m_rig->device().sends(), (QStringList{setupItem(0, 59), setupItem(0, 58), setupItem(0, 58)}));
}

void TestFormDeviceSetup::sendsFollowTheFixedOrder()
{
    tickAndClear();
    // The items are edited in the order 26, 15, 3, 10, 28, 0. A single tick sends them as 0, 28,
    // 10, 3, 15, 26, so the page sets the order, not the edits.
    QVERIFY(operate(widget("slider_agc_decay"), "slide", "5"));
    QVERIFY(operate(widget("comboBox_sub_mode"), "pick", "1"));
    QVERIFY(operate(widget("spinbox_cent_max"), "type", "-1"));
    QVERIFY(operate(widget("spinbox_music_check_time"), "type", "3"));
    QVERIFY(operate(widget("spinbox_mike_peq_gain"), "type", "7"));
    QVERIFY(operate(widget("spinbox_music_max"), "type", "-1"));
    // Clearing here means the journal holds only what the one tick sends.
    m_rig->device().clearJournal();
    m_rig->tick();
    QCOMPARE(m_rig->device().sends(),
             (QStringList{setupItem(0, 59), setupItem(28, 10), setupItem(10, 3), setupItem(3, 59),
                          setupItem(15, 1), setupItem(26, 5)}));
}

// The list, the slider and the box each set the detection time alone.
void TestFormDeviceSetup::detectionTimeWidgetsDoNotRewriteEachOther()
{
    auto* list = widget<QComboBox>("comboBox_att");
    auto* slider = widget<QAbstractSlider>("slider_agc_att");
    QVERIFY(operate(list, "pick", "2"));
    QCOMPARE(int(m_page->record().value(25)), 11);
    // The slider stores 7 without moving the list off index 2.
    QVERIFY(operate(slider, "slide", "7"));
    QCOMPARE(int(m_page->record().value(25)), 7);
    QCOMPARE(list->currentIndex(), 2);
    // Hidden, and working all the same.
    widget("spinbox_AGC_attack_time")->show();
    QVERIFY(operate(widget("spinbox_AGC_attack_time"), "type", "3"));
    QCOMPARE(int(m_page->record().value(25)), 3);
    QCOMPARE(slider->value(), 7);
}

void TestFormDeviceSetup::agcThresholdsLimitOnlyFromTheEditedBox()
{
    auto* big = widget<QSpinBox>("spinbox_AGC_bigsig_thre");
    auto* small = widget<QSpinBox>("spinbox_AGC_lowsig_thre");
    auto* none = widget<QSpinBox>("spinbox_AGC_nosig_thre");
    // Typing -20 into the small-signal box sets the big box's minimum to -19 and the no-signal
    // box's maximum to -21, one dB either side. Item 23 stores -20 + 61 = 41.
    QVERIFY(operate(small, "type", "-20"));
    QCOMPARE(big->minimum(), -19);
    QCOMPARE(none->maximum(), -21);
    QCOMPARE(int(m_page->record().value(23)), 41);

    QVERIFY(giveFocus(big));
    // The big box's minimum clamps -25 to -19. That edit sets the small box's maximum to -20.
    big->setValue(-25);
    QCOMPARE(big->value(), -19);
    QCOMPARE(small->maximum(), -20);

    // The no-signal box is pushed down by the new limit: its own limit on
    // the small-signal box stays, and so does its item.
    QVERIFY(giveFocus(small));
    small->setValue(-50);
    QCOMPARE(none->value(), -51);
    QCOMPARE(small->minimum(), -60);
    QCOMPARE(int(m_page->record().value(24)), 10);
}

void TestFormDeviceSetup::initialVolumeMaximaFollowTheMaxima()
{
    // The music init box's maximum follows the music maximum.
    QVERIFY(operate(widget("spinbox_music_max"), "type", "-10"));
    QCOMPARE(widget<QSpinBox>("spinbox_music_init")->maximum(), 41);
    QVERIFY(operate(widget("spinbox_surround_max"), "type", "-3"));
    QCOMPARE(widget<QSpinBox>("spinbox_surround_init")->maximum(), 54);

    // Also when a record sets the maximum.
    m_rig->loadSetupBlock({{0, 20}});
    QCOMPARE(widget<QSpinBox>("spinbox_music_init")->maximum(), 20);
}

// ---- The processor's record and the other pages ----------------------------------------

void TestFormDeviceSetup::processorRecordIsTakenAndNeverEchoed()
{
    tickAndClear();
    auto* mikeMax = widget<QDoubleSpinBox>("spinbox_mike_max");
    QVERIFY(giveFocus(mikeMax));
    // The mark is cleared so that the 100 checked below can come only from this load.
    g_pTop->m_replyMark = 0;
    // Items 1 and 5 give the microphone and subwoofer maxima 50 and 40. Item 13 at 61 and item 17
    // at 9 lie above what the page allows. Item 8 at 7 has no list entry. Items 30–32 are kept as
    // they come.
    m_rig->loadSetupBlock({{1, 50}, {5, 40}, {13, 61}, {17, 9}, {8, 7}, {30, 7}, {31, 8}, {32, 9}});

    QCOMPARE(int(g_pTop->m_replyMark), 100);
    QCOMPARE(mikeMax->value(), -0.5);
    QCOMPARE(widget<QDoubleSpinBox>("spinbox_sub_max")->value(), -0.5);
    QCOMPARE(widget<QDoubleSpinBox>("spinbox_sub_sing")->value(), -0.5);
    // Item 13 is held at 40, the subwoofer maximum just loaded, and item 17 is held at 4.
    QCOMPARE(int(m_page->record().value(13)), 40);
    QCOMPARE(int(m_page->record().value(17)), 4);
    // A list entry the box lacks: no current entry, the byte kept.
    QCOMPARE(widget<QComboBox>("comboBox_music_spdif")->currentIndex(), -1);
    QCOMPARE(int(m_page->record().value(8)), 7);
    QCOMPARE(m_page->setupArray().mid(30, 3), QByteArray::fromHex("070809"));

    // The ticks announce the new subwoofer maximum 0x28 at index 2 and the microphone maximum 0x32
    // at index 0. They send no item back to the processor.
    m_rig->device().clearJournal();
    m_rig->tick(3);
    QCOMPARE(m_rig->device().journal(), (QStringList{announced(0x28, 2), announced(0x32, 0)}));

    // Unchanged maxima: nothing to announce.
    m_rig->loadSetupBlock({{1, 50}});
    m_rig->device().clearJournal();
    m_rig->tick();
    QCOMPARE(m_rig->device().journal(), QStringList());
}

void TestFormDeviceSetup::loweredSubMaximumLimitsThisAndTheSubwooferPage()
{
    // The subwoofer page is built first, so its output gain box exists to take the new limit.
    FormSubParams subPage;
    tickAndClear();
    auto* sing = widget<QDoubleSpinBox>("spinbox_sub_sing");
    QCOMPARE(sing->value(), 10.0);

    // Lowering the subwoofer maximum to -5 lowers the sing box's maximum and pulls its value down
    // from 10.0. The subwoofer page's output gain box takes the same limit. Only item 5 is sent,
    // with byte 31.
    QVERIFY(operate(widget("spinbox_sub_max"), "type", "-5"));
    m_rig->tick();
    QCOMPARE(sing->maximum(), -5.0);
    QCOMPARE(sing->value(), -5.0);
    QCOMPARE(int(m_page->record().value(13)), 61);
    QCOMPARE(childWidget<QDoubleSpinBox>(subPage, "spinBox_outputgain")->maximum(), -5.0);
    QCOMPARE(m_rig->device().sends(), QStringList{setupItem(5, 31)});
}

void TestFormDeviceSetup::subwooferPageValuesReachTheRecordOnly()
{
    auto* dance = widget<QDoubleSpinBox>("spinbox_sub_dance");
    const double shown = dance->value();
    // Index 0x31 writes item 14 and index 0x32 writes item 15. Only the record changes: the box
    // keeps its value and the following ticks send nothing, yet a save writes the new bytes.
    m_rig->broadcast(RC_SETUP_VALUE, 30, 0x31);
    QCOMPARE(int(m_page->record().value(14)), 30);
    QCOMPARE(dance->value(), shown);
    m_rig->broadcast(RC_SETUP_VALUE, 1, 0x32);
    QCOMPARE(int(m_page->record().value(15)), 1);

    m_prompts->answerFile(tempPath("sub.kvf"));
    QVERIFY(m_page->on_btnsave_clicked());
    QCOMPARE(int(fileBytes(tempPath("sub.kvf")).at(14)), 30);
    m_rig->tick(3);
    QCOMPARE(m_rig->device().sends(), QStringList());
}

void TestFormDeviceSetup::deviceInformationDrivesVeilsAndInputs_data()
{
    QTest::addColumn<int>("lockWord");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("veils");
    QTest::addColumn<bool>("inputFree");
    QTest::addColumn<bool>("digitalInputs");

    // Field 60 is the panel value: 0 shows no digital input, while 1 and 2 show one. Each lock
    // word lists the veils expected to cover their controls.
    QTest::newRow("unlocked, analog only") << 0 << 0 << QStringList() << true << false;
    QTest::newRow("mike, music, centre")
        << 0x8202 << 1 << QStringList{"THR_mike", "THR_music", "THR_center"} << true << true;
    QTest::newRow("subwoofer, input") << 0x2040 << 2 << QStringList{"THR_sub"} << false << true;
    QTest::newRow("volumes only") << 0x5119 << 0 << QStringList() << true << false;
}

void TestFormDeviceSetup::deviceInformationDrivesVeilsAndInputs()
{
    QFETCH(int, lockWord);
    QFETCH(int, panel);
    QFETCH(QStringList, veils);
    QFETCH(bool, inputFree);
    QFETCH(bool, digitalInputs);

    m_rig->device().setDeviceInfoField(60, quint8(panel));
    m_rig->setLockFlags(quint16(lockWord));
    for (const char* veil : {"THR_mike", "THR_music", "THR_center", "THR_sub"})
        QCOMPARE(widget(veil)->isVisible(), veils.contains(QLatin1String(veil)));
    QCOMPARE(widget("spinbox_mike_max")->isEnabled(), !veils.contains(QStringLiteral("THR_mike")));
    QCOMPARE(widget("spinbox_music_max")->isEnabled(), !veils.contains(QStringLiteral("THR_music")));
    QCOMPARE(widget("spinbox_cent_max")->isEnabled(), !veils.contains(QStringLiteral("THR_center")));
    QCOMPARE(widget("spinbox_sub_max")->isEnabled(), !veils.contains(QStringLiteral("THR_sub")));
    QCOMPARE(widget("comboBox_music_line_input_select")->isEnabled(), inputFree);
    QCOMPARE(widget("comboBox_music_spdif")->isEnabled(), inputFree);
    QCOMPARE(widget("label_30")->isVisible(), digitalInputs);
    QCOMPARE(widget("comboBox_music_spdif")->isVisible(), digitalInputs);
    // Field 60 is put back to 0 once the row is checked.
    m_rig->device().setDeviceInfoField(60, 0);
}

// ---- Files ------------------------------------------------------------------------------

void TestFormDeviceSetup::saveAfterStartUpWritesTheDefaults()
{
    // The answer carries no suffix, and the page adds ".kvf" to it.
    m_prompts->answerFile(tempPath("fresh"));
    QVERIFY(m_page->on_btnsave_clicked());
    QCOMPARE(fileBytes(tempPath("fresh.kvf")), defaultRecord());
    QCOMPARE(m_prompts->fileQuestions().size(), 1);
    QCOMPARE(m_prompts->fileQuestions().first().filter, QStringLiteral("device Files (*.kvf)"));
    // The save question has no caption.
    QVERIFY(m_prompts->fileQuestions().first().caption.isEmpty());
    QVERIFY(m_prompts->warnings().isEmpty());
}

void TestFormDeviceSetup::inRangeFileRoundTripsByteForByte()
{
    // The file is 31 bytes, then AA BB for items 31–32, then 0xA1 to 0xBF for bytes 33–63: 64
    // bytes in all.
    QByteArray bytes = QByteArray::fromHex("2A0F1E0214280301023C053B0C261D0100030101010A0B3C1E050901011432");
    QCOMPARE(bytes.size(), 31);
    bytes += QByteArray::fromHex("AABB");
    for (int i = 33; i < 64; ++i)
        bytes.append(char(0x80 + i));
    QVERIFY(writeFileBytes(tempPath("in.kvf"), bytes));

    m_prompts->answerFile(tempPath("in.kvf"));
    m_page->on_btnopen_clicked();
    m_prompts->answerFile(tempPath("out.kvf"));
    QVERIFY(m_page->on_btnsave_clicked());
    // Every byte comes back as it was read, including the reserved items and bytes 33–63.
    QCOMPARE(fileBytes(tempPath("out.kvf")), bytes);
    QVERIFY(m_prompts->warnings().isEmpty());
}

void TestFormDeviceSetup::loadedFileIsBroughtIntoRange_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("loaded");

    // A byte outside its item's range is brought to the nearest end. For example, detection time 1
    // becomes 2 and 12 becomes 11, and the microphone EQ limit 90 becomes 60. Reserved item 31
    // keeps 255.
    QTest::newRow("switch speed") << 7 << 5 << 1;
    QTest::newRow("input signal") << 8 << 9 << 2;
    QTest::newRow("auto lock") << 18 << 200 << 1;
    QTest::newRow("AGC big signal") << 22 << 0 << 1;
    QTest::newRow("AGC no signal") << 24 << 90 << 74;
    QTest::newRow("detection time low") << 25 << 1 << 2;
    QTest::newRow("detection time high") << 25 << 12 << 11;
    QTest::newRow("recovery time") << 26 << 12 << 9;
    QTest::newRow("microphone EQ limit") << 28 << 90 << 60;
    QTest::newRow("microphone maximum") << 1 << 64 << 63;
    QTest::newRow("reserved") << 31 << 255 << 255;
}

void TestFormDeviceSetup::loadedFileIsBroughtIntoRange()
{
    QFETCH(int, item);
    QFETCH(int, stored);
    QFETCH(int, loaded);

    QByteArray bytes = defaultRecord();
    bytes[item] = char(stored);
    QVERIFY(writeFileBytes(tempPath("wide.kvf"), bytes));
    m_prompts->answerFile(tempPath("wide.kvf"));
    m_page->on_btnopen_clicked();
    QCOMPARE(int(m_page->record().value(item)), loaded);
}

void TestFormDeviceSetup::loadedFileAnnouncesCorrectedSubValuesAndShowsThem()
{
    tickAndClear();
    QByteArray bytes = defaultRecord();
    // Item 5 sets the subwoofer maximum to 0x28, item 13 lies above it at 0x3D, and item 1 sets
    // the microphone maximum to 50.
    bytes[5] = 0x28;
    bytes[13] = 0x3D;
    bytes[14] = 0x3C;
    bytes[1] = 50;
    QVERIFY(writeFileBytes(tempPath("sub.kvf"), bytes));

    m_prompts->answerFile(tempPath("sub.kvf"));
    m_page->on_btnopen_clicked();
    // Opening announces indexes 0x20 to 0x22 at once: 0x28 twice (item 5, and item 13 held to item
    // 5), then 0 for 0x22.
    QCOMPARE(m_rig->device().journal(),
             (QStringList{announced(0x28, 0x20), announced(0x28, 0x21), announced(0, 0x22)}));
    QCOMPARE(widget<QDoubleSpinBox>("spinbox_sub_sing")->value(), -0.5);
    QCOMPARE(widget<QDoubleSpinBox>("spinbox_mike_max")->value(), -0.5);

    // Nothing pending: the tick announces and sends no item.
    m_rig->device().clearJournal();
    // The ticks announce only the two changed maxima and send no item.
    m_rig->tick(3);
    QCOMPARE(m_rig->device().journal(), (QStringList{announced(0x28, 2), announced(50, 0)}));
}

void TestFormDeviceSetup::wrongFilesChangeNothing_data()
{
    QTest::addColumn<int>("size"); // -1: no file
    QTest::addColumn<QString>("text");

    // Only a 64-byte file is accepted. Files of 0, 63, 65 and 128 bytes are refused with this
    // text.
    const QString sizeError = QStringLiteral("file size is error");
    QTest::newRow("empty") << 0 << sizeError;
    QTest::newRow("63 bytes") << 63 << sizeError;
    QTest::newRow("65 bytes") << 65 << sizeError;
    QTest::newRow("128 bytes") << 128 << sizeError;
    QTest::newRow("unreadable") << -1 << QStringLiteral("Cannot read file %1: ");
}

void TestFormDeviceSetup::wrongFilesChangeNothing()
{
    QFETCH(int, size);
    QFETCH(QString, text);

    tickAndClear();
    const QString path = tempPath("wrong.kvf");
    // A size of -1 writes nothing, so the path does not exist.
    if (size >= 0)
        QVERIFY(writeFileBytes(path, QByteArray(size, char(7))));
    const QByteArray before = m_page->setupArray();

    m_prompts->answerFile(path);
    m_page->on_btnopen_clicked();
    QCOMPARE(m_prompts->warnings().size(), 1);
    QCOMPARE(m_prompts->warnings().first().title, QStringLiteral("Read File"));
    // The text for the unreadable row carries the path through %1.
    const QString expectedStart = text.contains(QLatin1String("%1")) ? text.arg(path) : text;
    QVERIFY2(m_prompts->warnings().first().text.startsWith(expectedStart),
             qPrintable(m_prompts->warnings().first().text));
    // A refused file leaves the record unchanged, and the next tick stays silent.
    QCOMPARE(m_page->setupArray(), before);
    m_rig->tick();
    QCOMPARE(m_rig->device().journal(), QStringList());
}

void TestFormDeviceSetup::failedSaveSaysWhy()
{
    // A regular file named "plain" sits where the directory of the chosen path would be, so the
    // save cannot create setup.kvf.
    QVERIFY(writeFileBytes(tempPath("plain"), "x"));
    const QString path = tempPath("plain") + QStringLiteral("/setup.kvf");
    m_prompts->answerFile(path);
    QVERIFY(!m_page->on_btnsave_clicked());
    QCOMPARE(m_prompts->warnings().size(), 1);
    QCOMPARE(m_prompts->warnings().first().title, QStringLiteral("Write File"));
    QVERIFY(
        m_prompts->warnings().first().text.startsWith(QStringLiteral("Cannot write file %1: ").arg(path)));
    // The blocking file keeps its single byte.
    QCOMPARE(fileBytes(tempPath("plain")), QByteArray("x"));
}

void TestFormDeviceSetup::cancelledDialogsDoNothing()
{
    tickAndClear();
    // No file answer is queued, so both questions end as cancelled. The save returns false and the
    // open changes nothing.
    QVERIFY(!m_page->on_btnsave_clicked());
    m_page->on_btnopen_clicked();
    QCOMPARE(m_prompts->fileQuestions().size(), 2);
    QVERIFY(m_prompts->warnings().isEmpty());
    QCOMPARE(m_rig->device().journal(), QStringList());
    // No file is created in the directory.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
}

// The all-data file takes the array as it stands into the record the page
// shows and brings it into range, without announcing it; the page shows it
// when told, and announces the subwoofer's values as a loaded file's.
void TestFormDeviceSetup::setupArrayForTheAllDataFile()
{
    QCOMPARE(m_page->setupArray(), defaultRecord());
    QByteArray bytes = defaultRecord();
    // Item 0 is set to 20 and item 25 to 0, which lies below its range. Byte 63 is set outside the
    // items.
    bytes[0] = 20;
    bytes[25] = 0;
    bytes[63] = char(0x55);
    g_pTop->setupRecords().deviceSetup().takeBytes(bytes);
    // Item 25 is brought up to 2, while byte 63 stays as given.
    QCOMPARE(int(m_page->record().value(25)), 2);
    QCOMPARE(m_page->setupArray().at(63), char(0x55));
    QCOMPARE(m_rig->device().journal(), QStringList());

    // The DeviceSetup broadcast makes the page show the record, so a music maximum of 20 shows
    // -20.5. The page then announces 61, 41 and 0 at indexes 0x20 to 0x22.
    m_rig->broadcast(RC_SETUP_RECORD_LOADED, SetupRecords::DeviceSetup, 0);
    QCOMPARE(widget<QDoubleSpinBox>("spinbox_music_max")->value(), -20.5);
    QCOMPARE(m_rig->device().journal(),
             (QStringList{broadcastText(RC_SETUP_RECORD_LOADED, SetupRecords::DeviceSetup, 0),
                          announced(61, 0x20), announced(41, 0x21), announced(0, 0x22)}));

    // The tables are not the page's.
    m_rig->device().clearJournal();
    widget<QDoubleSpinBox>("spinbox_music_max")->setValue(-10.5);
    // Loads of the IR and RS-232 tables leave the box as set. The journal holds just those two
    // broadcasts.
    for (const int part : {SetupRecords::IrTable, SetupRecords::Rs232Table})
        m_rig->broadcast(RC_SETUP_RECORD_LOADED, part, 0);
    QCOMPARE(widget<QDoubleSpinBox>("spinbox_music_max")->value(), -10.5);
    QCOMPARE(m_rig->device().broadcasts().size(), 2);
}

// ---- Locale -------------------------------------------------------------------------

void TestFormDeviceSetup::pointInAnyLocale()
{
    m_page.reset();
    const QLocale previous;
    // The page is built with German as the default locale, and the default is restored afterwards.
    // The boxes still show and take a decimal point. Typing 8.2 stores (8.2 − 6.0) × 10 = 22.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_page = std::make_unique<FormDeviceSetup>();
    QLocale::setDefault(previous);
    QVERIFY(showActive(*m_page));

    auto* limit = widget<QDoubleSpinBox>("spinbox_mike_peq_gain");
    QCOMPARE(limit->text(), QStringLiteral("9.0dB"));
    QVERIFY(operate(limit, "type", "8.2"));
    QCOMPARE(int(m_page->record().value(28)), 22);
    QCOMPARE(widget<QSpinBox>("spinbox_AGC_nosig_thre")->text(), QStringLiteral("-45dBu"));
}

// ---- On the line ------------------------------------------------------------------------

void TestFormDeviceSetup::editsOnTheLine()
{
    m_page.reset();
    OnlinePageRig line;
    QVERIFY(line.start());
    FormDeviceSetup page;
    QVERIFY(showActive(page));
    // The first tick runs before the listener exists, so its announcements are not recorded.
    line.tick();
    // These stored gains, 270 and 260, lie above the EQ limit that is set further down.
    line.device().storeBandGain(1, 0, 270, 0);
    line.device().storeGeqGain(1, 3, 260);
    RecordingListener listener(line.device());

    auto* mikeMax = childWidget<QDoubleSpinBox>(page, "spinbox_mike_max");
    QVERIFY(giveFocus(mikeMax));
    // One step down to 62 (0x3E) is announced at index 0 and goes out as a single frame.
    mikeMax->stepDown();
    line.tick(3);
    QVERIFY(line.waitForFrames(1));
    QCOMPARE(listener.refreshes(), (QList<RecordingListener::Refresh>{{RC_SETUP_VALUE, 0x3E, 0}}));
    // The short wait gives a second frame time to arrive, had one been sent.
    QTest::qWait(50);
    QCOMPARE(line.frames(), QList<QByteArray>{frameFromHex("11 22 33 03 01 D1 02 01 3E 13 44 55 66")});

    line.fake().clearFrames();
    listener.clear();
    // Typing 8.2 stores 22 (0x16). It is announced at index 9 and followed by an EQ-changed
    // broadcast, and one frame goes out. Both stored gains read 232 afterwards.
    QVERIFY(operate(childWidget(page, "spinbox_music_peq_gain"), "type", "8.2"));
    line.tick();
    QVERIFY(line.waitForFrames(1));
    QCOMPARE(listener.refreshes(),
             (QList<RecordingListener::Refresh>{{RC_SETUP_VALUE, 0x16, 9}, {RC_EQ_CHANGED, 0, 0}}));
    QCOMPARE(line.frames(), QList<QByteArray>{frameFromHex("11 22 33 03 01 D1 02 1D 16 07 44 55 66")});
    QCOMPARE(line.device().getBandGain(1, 0), 232);
    QCOMPARE(line.device().getGeqGain(1, 3), 232);
}

void TestFormDeviceSetup::identityReplyShowsVeilsAndDigitalInputs()
{
    m_page.reset();
    OnlinePageRig line;
    // The device information holds 0x02, 0x82 and panel 1. This matches the lock word 0x8202 and
    // panel 1 of the "mike, music, centre" row.
    line.fake().updateState([](FakeProcessorState& state) {
        state.deviceInfo[0] = char(0x02);
        state.deviceInfo[1] = char(0x82);
        state.deviceInfo[FakeProcessorState::kPanelByteIndex] = 1;
    });
    // start(false) leaves the rig offline. The page is built and shown before goOnline, so it
    // already exists when the identity reply arrives.
    QVERIFY(line.start(false));
    FormDeviceSetup page;
    QVERIFY(showActive(page));
    QVERIFY(line.goOnline());

    // The veils appear only once the reply has been handled, so the check keeps retrying.
    QTRY_VERIFY(childWidget(page, "THR_mike")->isVisible());
    QVERIFY(childWidget(page, "THR_music")->isVisible());
    QVERIFY(childWidget(page, "THR_center")->isVisible());
    QVERIFY(!childWidget(page, "THR_sub")->isVisible());
    QVERIFY(!childWidget(page, "spinbox_mike_max")->isEnabled());
    QVERIFY(!childWidget(page, "spinbox_music_max")->isEnabled());
    QVERIFY(!childWidget(page, "spinbox_cent_max")->isEnabled());
    QVERIFY(childWidget(page, "spinbox_sub_max")->isEnabled());
    QVERIFY(childWidget(page, "label_30")->isVisible());
}

void TestFormDeviceSetup::loadedFileGoesToTheProcessorAsOneBlock()
{
    m_page.reset();
    OnlinePageRig line;
    QVERIFY(line.start());
    FormDeviceSetup page;
    QVERIFY(showActive(page));
    QByteArray bytes = defaultRecord();
    bytes[5] = 0x28;
    bytes[13] = 0x3D;
    bytes[14] = 0x3C;
    QVERIFY(writeFileBytes(tempPath("sub.kvf"), bytes));

    m_prompts->answerFile(tempPath("sub.kvf"));
    page.on_btnopen_clicked();
    // The whole loaded record goes out as one frame, not as one frame per item.
    QVERIFY(line.waitForFrames(1));
    QTest::qWait(50);
    QCOMPARE(line.frames(),
             QList<QByteArray>{frameFromHex(
                 "11 22 33 03 01 D2 21 3D 3F 3D 3D 3C 28 00 00 00 3C 00 3C 00 28 28 00 01 00 00 00 03 "
                 "03 47 29 0A 09 06 00 1E 3C 00 00 00 00 44 55 66")});
}

// Buttons the page keeps hidden work all the same.
void TestFormDeviceSetup::startupProgramButtonsOnTheLine()
{
    m_page.reset();
    OnlinePageRig line;
    QVERIFY(line.start());
    FormDeviceSetup page;
    // Saves program 46 under a name of 15 spaces, and the fake processor keeps that name.
    page.on_saveprog_clicked();
    QVERIFY(line.waitForFrames(1));
    const QByteArray name(15, ' ');
    QCOMPARE(line.frames().first(), fakeframes::encodeRequest(0xF2, QByteArray(1, char(46)) + name));
    QCOMPARE(line.fake().state().programNames.at(46), name);

    line.fake().clearFrames();
    // Recalling program 46 is followed at once by eight reads of chunks 0–7. No busy state and no
    // override cursor are left behind.
    page.on_reloadprog_clicked();
    QVERIFY(line.waitForFrames(1));
    QCOMPARE(line.frames().first(), fakeframes::encodeRequest(0xF3, QByteArray(1, char(46))));
    // The processor's current program is read back at once.
    QList<QByteArray> recallThenRead{line.frames().first()};
    for (int chunk = 0; chunk < 8; ++chunk)
        recallThenRead.append(fakeframes::encodeRequest(0xF1, QByteArray(1, '\0') + char(chunk)));
    QCOMPARE(line.frames(), recallThenRead);
    QCOMPARE(line.device().getBusy(), 0);
    QVERIFY(!QApplication::overrideCursor());

    // The read starts only once no reply is pending.
    QTRY_VERIFY(line.device().getReplyPending() == 0);
    line.fake().clearFrames();
    // The read requests the record, and its reply sets the mark to 100.
    page.on_btnread_clicked();
    QVERIFY(line.waitForFrames(1));
    QCOMPARE(line.frames().first(), frameFromHex("11 22 33 03 01 D3 00 54 44 55 66"));
    QTRY_COMPARE(int(g_pTop->m_replyMark), 100);

    page.show();
    QVERIFY(page.isVisible());
    // The close button hides the page.
    QTest::mouseClick(childWidget<QPushButton>(page, "btnclose"), Qt::LeftButton);
    QVERIFY(page.isHidden());
}

QTEST_MAIN(TestFormDeviceSetup)
#include "tst_formdevicesetup.moc"
