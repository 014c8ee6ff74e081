// The five volume pages: their texts, the mute rule of the tick, the lock of
// the music input group, the setup maxima each follows, and that nothing an
// operator does on them is sent, neither to the device model nor on the line.

#include "device/programimage.h"
#include "pages/formcentervol.h"
#include "pages/formmainvol.h"
#include "pages/formmikevol.h"
#include "pages/formsubvol.h"
#include "pages/formsurroundvol.h"
#include "support/pagetestrig.h"

#include "controls/rotaryslider.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Reaches the bytes that no edit of a volume page produces.
class ChannelBytes : public VolumePage
{
public:
    // Returns the mute and gain bytes of channel index of the given page; the index follows the
    // order of that page's list in channelNames, which the tests take to be the page's own channel
    // order.
    static Channel& of(VolumePage& page, int index)
    {
        // Naming channelBytes through this derived class lets its access be checked here, while
        // the pointer's type stays VolumePage's, so it applies to any page object; no ChannelBytes
        // object is ever built.
        Channel& (VolumePage::*bytes)(std::size_t) = &ChannelBytes::channelBytes;
        // The int becomes a size_t, so a negative index would wrap; callers pass loop counters
        // starting at 0.
        return (page.*bytes)(std::size_t(index));
    }
};

// Builds a fresh page for one of the five names used as row data and map keys.
std::unique_ptr<VolumePage> makePage(const QString& name)
{
    if (name == QLatin1String("FormMainVol"))
        return std::make_unique<FormMainVol>();
    if (name == QLatin1String("FormMikeVol"))
        return std::make_unique<FormMikeVol>();
    if (name == QLatin1String("FormCenterVol"))
        return std::make_unique<FormCenterVol>();
    if (name == QLatin1String("FormSubVol"))
        return std::make_unique<FormSubVol>();
    if (name == QLatin1String("FormSurroundVol"))
        return std::make_unique<FormSurroundVol>();
    // An unknown name yields nullptr, which open turns into a failed QVERIFY instead of a crash.
    return nullptr;
}

// Knob, gain box and Mute button of every channel, page by page.
struct ChannelNames
{
    // Object names looked up under the shown page; a name that matches no child leaves widgetAs or
    // findChild nothing to return.
    const char* knob;
    const char* box;
    const char* mute;
};

const QMap<QString, QList<ChannelNames>>& channelNames()
{
    // Built once on first use. QMap sorts its keys, so every per-page loop and row runs
    // FormCenterVol, FormMainVol, FormMikeVol, FormSubVol, FormSurroundVol in that order, whatever
    // the order written here.
    static const QMap<QString, QList<ChannelNames>> names{
        {QStringLiteral("FormMainVol"),
         {{"slider_input_gain", "spinbox_input_gain", "btn_input_mute"},
          {"slider_left_gain", "spinbox_left_gain", "btn_left_mute"},
          {"slider_right_gain", "spinbox_right_gain", "btn_right_mute"}}},
        {QStringLiteral("FormMikeVol"),
         {{"slider_input", "spinBox_input", "mute_input"},
          {"slider_effect", "spinBox_effect", "mute_effect"}}},
        {QStringLiteral("FormCenterVol"), {{"slider_gain", "spinbox_gain", "btn_mute"}}},
        {QStringLiteral("FormSubVol"),
         {{"slider_gain", "spinbox_gain", "btn_mute"},
          {"slider_mike_gain", "spinbox_mike_gain", "btn_mike_mute"},
          {"slider_music_gain", "spinbox_music_gain", "btn_music_mute"}}},
        {QStringLiteral("FormSurroundVol"), {{"slider_gain", "spinbox_gain", "btn_mute"}}},
    };
    return names;
}

// Gives the data-driven tests one row per page, each row named after its page.
void addPageColumn()
{
    QTest::addColumn<QString>("page");
    for (const QString& name : channelNames().keys())
        QTest::newRow(qPrintable(name)) << name;
}

} // namespace

// Drives one page at a time through a shared PageTestRig, reading widgets by object name and
// channel bytes through channels() or ChannelBytes.
class TestVolumePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs after every row, so a row's page, lock bits or language never reach the next row.
    void cleanup();

    void startsAtZeroDecibels_data();
    void startsAtZeroDecibels();
    void firstTickSetsTheTexts_data();
    void firstTickSetsTheTexts();
    void muteByteOneDisablesTheChannel_data();
    void muteByteOneDisablesTheChannel();
    void lockBit8DisablesTheMusicInputGroup();
    void setupValuesLimitTheirChannels_data();
    void setupValuesLimitTheirChannels();
    void programLoadChangesNothing_data();
    void programLoadChangesNothing();
    void operatorEditsAreNeverSent_data();
    void operatorEditsAreNeverSent();
    void operatorEditsPutNothingOnTheLine();

private:
    VolumePage* open(const QString& name);
    // Only valid after a successful open, since it searches m_page.
    template <class T> T* widgetAs(const char* name) const { return childWidget<T>(*m_page, name); }

    // Lives for the whole run; the page is replaced per row.
    std::unique_ptr<PageTestRig> m_rig;
    std::unique_ptr<VolumePage> m_page;
};

void TestVolumePages::initTestCase()
{
    m_rig = std::make_unique<PageTestRig>();
}

void TestVolumePages::cleanupTestCase()
{
    m_rig.reset();
}

void TestVolumePages::cleanup()
{
    // The page goes first, so the lock and language resets below act on no page.
    m_page.reset();
    m_rig->setLockFlags(0);
    m_rig->device().setChinese(false);
}

// The host never shows the pages; a test shows one to reach its widgets.
VolumePage* TestVolumePages::open(const QString& name)
{
    // Replaces any page left from an earlier call; the old one is destroyed here.
    m_page = makePage(name);
    if (!m_page || !showActive(*m_page))
        return nullptr;
    // Cleared after showing, so journal checks see only what the test does, not what construction
    // or showing did.
    m_rig->device().clearJournal();
    return m_page.get();
}

void TestVolumePages::startsAtZeroDecibels_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shows");

    QTest::newRow("music input") << "FormMainVol"
                                 << "spinbox_input_gain"
                                 << "0.0dB";
    // The same knob value 60 reads differently per page: at half a decibel per step (the setup
    // rows show 40 as -4.0dB), the microphone box reads 6.0dB and the subwoofer box 10.0dB.
    QTest::newRow("microphone input") << "FormMikeVol"
                                      << "spinBox_input"
                                      << "6.0dB";
    QTest::newRow("subwoofer") << "FormSubVol"
                               << "spinbox_gain"
                               << "10.0dB";
    QTest::newRow("surround") << "FormSurroundVol"
                              << "spinbox_gain"
                              << "0.0dB";
}

void TestVolumePages::startsAtZeroDecibels()
{
    QFETCH(QString, page);
    QFETCH(QString, box);
    QFETCH(QString, shows);

    QVERIFY(open(page));
    // The text is checked for one box only; knob value, maximum and mute state are checked for
    // every channel of the page.
    QCOMPARE(widgetAs<QSpinBox>(qPrintable(box))->text(), shows);
    for (const ChannelNames& channel : channelNames().value(page)) {
        QCOMPARE(widgetAs<QRotarySlider>(channel.knob)->value(), 60);
        QCOMPARE(widgetAs<QRotarySlider>(channel.knob)->maximum(), 60);
        QVERIFY(!widgetAs<QAbstractButton>(channel.mute)->isChecked());
    }
}

void TestVolumePages::firstTickSetsTheTexts_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");

    QTest::newRow("main input") << "FormMainVol"
                                << "label1"
                                << "Music Input Vol"
                                << "音乐输入音量";
    QTest::newRow("main right") << "FormMainVol"
                                << "label3"
                                << "Right Vol"
                                << "右音量";
    QTest::newRow("main mute") << "FormMainVol"
                               << "btn_right_mute"
                               << "Mute"
                               << "静音";
    QTest::newRow("mike effect") << "FormMikeVol"
                                 << "label2"
                                 << "MIC effect Vol"
                                 << "话筒效果音量";
    QTest::newRow("centre") << "FormCenterVol"
                            << "label_2"
                            << "Center Vol"
                            << "中置音量";
    QTest::newRow("sub") << "FormSubVol"
                         << "label3"
                         << "Subwoofer Vol"
                         << "超低音音量";
    QTest::newRow("sub mike") << "FormSubVol"
                              << "label1"
                              << "Mike Vol"
                              << "麦克风音量";
    QTest::newRow("surround") << "FormSurroundVol"
                              << "label"
                              << "Surround Vol"
                              << "环绕声音量";
    QTest::newRow("surround mute") << "FormSurroundVol"
                                   << "btn_mute"
                                   << "Mute"
                                   << "静音";
}

void TestVolumePages::firstTickSetsTheTexts()
{
    QFETCH(QString, page);
    QFETCH(QString, widget);
    QFETCH(QString, english);
    QFETCH(QString, chinese);

    QVERIFY(open(page));
    QWidget* target = widgetAs<QWidget>(qPrintable(widget));
    // The texts come from the tick, not from construction; the target is fetched first so that
    // both ticks are read from the same widget.
    m_rig->tick();
    QCOMPARE(target->property("text").toString(), english);
    // The language is read on each tick; cleanup sets it back to English.
    m_rig->device().setChinese(true);
    m_rig->tick();
    QCOMPARE(target->property("text").toString(), chinese);
}

void TestVolumePages::muteByteOneDisablesTheChannel_data()
{
    addPageColumn();
}

// 1 disables from the next tick; 0 and 2 leave the knob and box enabled.
void TestVolumePages::muteByteOneDisablesTheChannel()
{
    QFETCH(QString, page);

    QVERIFY(open(page));
    const QList<ChannelNames> channels = channelNames().value(page);
    for (int i = 0; i < channels.size(); ++i) {
        auto* knob = widgetAs<QWidget>(channels[i].knob);
        auto* box = widgetAs<QWidget>(channels[i].box);
        auto* mute = widgetAs<QAbstractButton>(channels[i].mute);
        // The click checks the button at once, but the knob stays enabled until a tick reads the
        // mute byte.
        clickButton(mute);
        QVERIFY(mute->isChecked());
        QVERIFY(knob->isEnabled());
        m_rig->tick();
        QVERIFY(!knob->isEnabled());
        QVERIFY(!box->isEnabled());

        // A second click clears the byte; the next tick enables the knob again.
        clickButton(mute);
        m_rig->tick();
        QVERIFY(knob->isEnabled());

        // Writes 2 straight into the byte, past the button, to show that only 1 disables.
        ChannelBytes::of(*m_page, i).mute.value = 2;
        m_rig->tick();
        QVERIFY(knob->isEnabled());
        QVERIFY(box->isEnabled());
        // Restores 0 so the channel is left unmuted.
        ChannelBytes::of(*m_page, i).mute.value = 0;
    }
}

void TestVolumePages::lockBit8DisablesTheMusicInputGroup()
{
    QVERIFY(open(QStringLiteral("FormMainVol")));
    auto* group = widgetAs<QGroupBox>("groupBox_3");
    // The lock acts at once, with no tick.
    m_rig->setLockFlags(0x0100);
    QVERIFY(!group->isEnabled());
    QVERIFY(!widgetAs<QWidget>("slider_input_gain")->isEnabled());
    QVERIFY(!widgetAs<QWidget>("btn_input_mute")->isEnabled());
    // The tick's mute rule does not undo the lock.
    m_rig->tick();
    QVERIFY(!widgetAs<QWidget>("spinbox_input_gain")->isEnabled());
    // Bit 8 locks only the music input group; the neighbouring group stays usable.
    QVERIFY(widgetAs<QWidget>("groupBox_2")->isEnabled());

    // 0xfeff sets every bit but bit 8, so the group comes back: no other bit locks it.
    m_rig->setLockFlags(0xfeff);
    QVERIFY(group->isEnabled());
    QVERIFY(widgetAs<QWidget>("slider_input_gain")->isEnabled());
}

void TestVolumePages::setupValuesLimitTheirChannels_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("knob");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("boxShows"); // empty: not checked

    // index picks the setup value and value is its byte: 0 is the microphone maximum, 4 the effect
    // maximum, 2 the subwoofer, 1 music, 3 centre.
    QTest::newRow("microphone maximum") << "FormMikeVol" << 0 << 40 << "slider_input" << 40 << "-4.0dB";
    QTest::newRow("effect maximum") << "FormMikeVol" << 4 << 30 << "slider_effect" << 30 << "-15.0dB";
    QTest::newRow("microphone input ignores music") << "FormMikeVol" << 1 << 30 << "slider_input" << 60 << "";
    QTest::newRow("subwoofer maximum") << "FormSubVol" << 2 << 50 << "slider_gain" << 50 << "5.0dB";
    QTest::newRow("sub music level ignores it") << "FormSubVol" << 2 << 50 << "slider_music_gain" << 60 << "";
    // Music and centre maxima count from -30.5 dB, the knob from -30.0 dB.
    QTest::newRow("music maximum 0 dB") << "FormMainVol" << 1 << 61 << "slider_input_gain" << 60 << "0.0dB";
    QTest::newRow("music maximum -10 dB")
        << "FormMainVol" << 1 << 41 << "slider_input_gain" << 40 << "-10.0dB";
    // A music byte of 0 gives maximum 0, not -1; the text is left unchecked.
    QTest::newRow("music maximum at mute") << "FormMainVol" << 1 << 0 << "slider_input_gain" << 0 << "";
    QTest::newRow("music input ignores subwoofer")
        << "FormMainVol" << 2 << 30 << "slider_input_gain" << 60 << "";
    QTest::newRow("main left has none") << "FormMainVol" << 1 << 41 << "slider_left_gain" << 60 << "";
    QTest::newRow("centre maximum") << "FormCenterVol" << 3 << 51 << "slider_gain" << 50 << "-5.0dB";
    QTest::newRow("centre ignores subwoofer") << "FormCenterVol" << 2 << 20 << "slider_gain" << 60 << "";
    QTest::newRow("surround ignores all") << "FormSurroundVol" << 4 << 20 << "slider_gain" << 60 << "";
}

// Knob and box take the maximum; the clamp of the focused knob is the
// operator's edit, so its channel alone takes the maximum (and counts it).
void TestVolumePages::setupValuesLimitTheirChannels()
{
    QFETCH(QString, page);
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(QString, knob);
    QFETCH(int, maximum);
    QFETCH(QString, boxShows);

    QVERIFY(open(page));
    auto* knobWidget = widgetAs<QRotarySlider>(qPrintable(knob));
    // Focus makes the clamp that follows count as the operator's edit of this knob.
    QVERIFY(giveFocus(knobWidget));
    // The broadcast carries code, value and index in that order.
    m_rig->broadcast(RC_SETUP_VALUE, value, index);
    QCOMPARE(knobWidget->maximum(), maximum);
    QCOMPARE(knobWidget->value(), maximum);
    // The box name comes from the knob's name; the microphone page writes spinBox, so a second
    // lookup tries that spelling.
    QString boxName = knob;
    boxName.replace(QLatin1String("slider"), QLatin1String("spinbox"));
    auto* box = m_page->findChild<QSpinBox*>(boxName, Qt::FindChildrenRecursively);
    if (!box) {
        boxName.replace(QLatin1String("spinbox"), QLatin1String("spinBox"));
        box = m_page->findChild<QSpinBox*>(boxName);
    }
    QVERIFY(box);
    QCOMPARE(box->maximum(), maximum);
    if (!boxShows.isEmpty())
        QCOMPARE(box->text(), boxShows);
    // A channel still at value 60 with no pending edit is untouched and skipped; every other
    // channel must hold the maximum with pending 1.
    int clamped = 0;
    for (const VolumePage::Channel& channel : m_page->channels()) {
        if (channel.gain.value == 60 && channel.gain.pending == 0)
            continue;
        QCOMPARE(channel.gain.value, quint8(maximum));
        QCOMPARE(channel.gain.pending, quint8(1));
        ++clamped;
    }
    // Exactly one channel is clamped when the maximum is below 60. Example: the microphone row
    // broadcasts 40, only the input channel drops to 40, and the count is 1. Rows that map to 60
    // or ignore the value count 0.
    QCOMPARE(clamped, maximum < 60 ? 1 : 0);
}

void TestVolumePages::programLoadChangesNothing_data()
{
    addPageColumn();
}

void TestVolumePages::programLoadChangesNothing()
{
    QFETCH(QString, page);

    QVERIFY(open(page));
    ProgramImage image;
    // Every byte is 1, so a page that copied program data into its channels would show gain 1 and
    // mute 1.
    std::fill(std::begin(image.bytes), std::end(image.bytes), quint8(1));
    m_rig->loadProgram(image);
    m_rig->tick();
    for (const ChannelNames& channel : channelNames().value(page)) {
        QCOMPARE(widgetAs<QRotarySlider>(channel.knob)->value(), 60);
        QVERIFY(!widgetAs<QAbstractButton>(channel.mute)->isChecked());
        QVERIFY(widgetAs<QWidget>(channel.knob)->isEnabled());
    }
    // The bytes are checked as well as the widgets, so a change the widgets had not yet shown
    // would still fail here.
    for (const VolumePage::Channel& channel : m_page->channels()) {
        QCOMPARE(channel.gain.value, quint8(60));
        QCOMPARE(channel.mute.value, quint8(0));
    }
}

void TestVolumePages::operatorEditsAreNeverSent_data()
{
    addPageColumn();
}

// A focused knob turn and a Mute click count as edits, yet their counters
// run down without a send.
void TestVolumePages::operatorEditsAreNeverSent()
{
    QFETCH(QString, page);

    QVERIFY(open(page));
    for (const ChannelNames& channel : channelNames().value(page)) {
        auto* knob = widgetAs<QRotarySlider>(channel.knob);
        QVERIFY(giveFocus(knob));
        // One step down moves the knob from 60 to 59, and the box must follow it.
        QTest::keyClick(knob, Qt::Key_Down);
        QCOMPARE(knob->value(), 59);
        QCOMPARE(widgetAs<QSpinBox>(channel.box)->value(), 59);
        clickButton(widgetAs<QAbstractButton>(channel.mute));
    }
    // Assumes channels() holds exactly the channels listed for the page, each edited once above.
    for (const VolumePage::Channel& channel : m_page->channels()) {
        QCOMPARE(channel.gain.value, quint8(59));
        QCOMPARE(channel.gain.pending, quint8(1));
        QCOMPARE(channel.mute.value, quint8(1));
    }
    // Six ticks bring the counters, set to 1 by the edits, down to 0.
    m_rig->tick(6);
    // The journal was cleared in open, so any send from these edits or ticks would show here.
    QCOMPARE(m_rig->device().journal(), QStringList());
    for (const VolumePage::Channel& channel : m_page->channels()) {
        QCOMPARE(channel.gain.pending, quint8(0));
        QCOMPARE(channel.mute.pending, quint8(0));
    }
}

// Uses its own OnlinePageRig, so the frames come from a real line, not from the device journal.
void TestVolumePages::operatorEditsPutNothingOnTheLine()
{
    OnlinePageRig line;
    QVERIFY(line.start());
    // Each page is built, edited on every channel, ticked and then destroyed at the end of its
    // iteration before the next page is built.
    for (const QString& name : channelNames().keys()) {
        std::unique_ptr<VolumePage> page = makePage(name);
        QVERIFY(showActive(*page));
        for (const ChannelNames& channel : channelNames().value(name)) {
            auto* knob = page->findChild<QRotarySlider*>(QLatin1String(channel.knob));
            QVERIFY(giveFocus(knob));
            QTest::keyClick(knob, Qt::Key_Down);
            clickButton(page->findChild<QAbstractButton*>(QLatin1String(channel.mute)));
        }
        // Seven ticks per page, one more than the journal test needs to run the counters down.
        line.tick(7);
    }
    // A frame posted by a tick would be on the line well within this.
    QTest::qWait(300);
    QCOMPARE(line.frames(), QList<QByteArray>());
}

// QTEST_MAIN provides main; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestVolumePages)
#include "tst_volumepages.moc"
