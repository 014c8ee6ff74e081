// The parameter lock: the requests the Lock tab of the system setup page
// sends, its presets and single options, one sequence at a time, the views
// of both lock pages after the processor reports its word, and the
// password field.

#include "device/velmora.h"
#include "setup/formsystemlocka.h"
#include "setup/formsystemsetup.h"
#include "support/pagetestrig.h"
#include "support/recordingprompts.h"
#include "support/testpace.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Lock and unlock on the setup page follow their frame with this request twice. Like every frame
// on this line, it opens with 11 22 33 and closes with 44 55 66.
const QByteArray kIdentityRequest = frameFromHex("11 22 33 03 01 02 00 03 44 55 66");
// A frame that is sent arrives well within this wait.
constexpr int kNoFrameWaitMs = 500;

} // namespace

// There is no init: each test builds its own rig or line and whichever lock pages it needs.
// cleanup destroys the pages before the line and rig. m_prompts lives for the whole run and is
// only cleared.
class TestParameterLock : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void lockSendsTheChosenWord_data();
    void lockSendsTheChosenWord();
    void unlockSendsAZeroWord();
    void secondClickDuringTheSequenceSendsNothing();
    void offlineLockAndUnlockDoNothing();
    void roundTripFollowsTheProcessorsWord();

    void viewsFollowTheReportedWord_data();
    void viewsFollowTheReportedWord();
    void singleOptionsFollowTheirBitsBothWays();
    void presetsSetTheBoxes();
    void passwordTakesFourLettersOrDigits();

    void secondPageRelabelsOnItsFirstHeartbeat();
    void secondPageUnlocksAndOnlyWarnsOnLock();
    void destroyedPagesLeaveTheListenerList();

private:
    // Static, so the capture-free lambda in presetsSetTheBoxes can call it.
    template <class T = QWidget> static T* widget(QWidget& page, const char* name)
    {
        T* found = page.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }
    // Starts the line first, then builds the setup page and the second lock page, so both are
    // constructed with the line up.
    void buildOnline(bool online = true);
    void click(QWidget& page, const char* name) { widget<QAbstractButton>(page, name)->click(); }
    void typePassword(QWidget& page, const QString& text);

    std::unique_ptr<RecordingPrompts> m_prompts = std::make_unique<RecordingPrompts>();
    std::unique_ptr<OnlinePageRig> m_line;
    std::unique_ptr<PageTestRig> m_rig;
    std::unique_ptr<FormSystemSetup> m_page;
    std::unique_ptr<FormSystemLockA> m_second;

    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickPauses};
};

void TestParameterLock::cleanup()
{
    m_second.reset();
    m_page.reset();
    m_line.reset();
    m_rig.reset();
    m_prompts->clear();
}

void TestParameterLock::buildOnline(bool online)
{
    m_line = std::make_unique<OnlinePageRig>();
    QVERIFY(m_line->start(online));
    m_page = std::make_unique<FormSystemSetup>();
    m_second = std::make_unique<FormSystemLockA>();
}

void TestParameterLock::typePassword(QWidget& page, const QString& text)
{
    auto* field = widget<QLineEdit>(page, "lineEdit");
    // Clearing first makes each call replace earlier text rather than append to it.
    field->clear();
    // Character by character, as typed: the field's validator and length
    // limit decide what it takes, also for characters beyond ASCII.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Each row picks a preset, clicks the input option zero to two times, maybe clicks pitch, types a
// password, and gives the frame Lock must send. Input and pitch together add 0x0440 (see
// singleOptionsFollowTheirBitsBothWays), so the preset word A21E becomes A65E and is sent low byte
// first as 5E A6. Each typed character follows as one byte, padded with spaces (20) to four.
void TestParameterLock::lockSendsTheChosenWord_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("inputClicks");
    QTest::addColumn<bool>("pitch");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("frame");

    QTest::newRow("parameters and program, input, pitch")
        << "radioButton" << 1 << true << "1234"
        << frameFromHex("11 22 33 03 01 10 06 5E A6 31 32 33 34 65 44 55 66");
    QTest::newRow("program only") << "radioButton_3" << 0 << false << "AB"
                                  << frameFromHex("11 22 33 03 01 10 06 10 00 41 42 20 20 6A 44 55 66");
    // Two clicks leave the input option off, so the preset's own word goes out as 1E A2. This is
    // the word the fake stores as 0xA21E in roundTripFollowsTheProcessorsWord. An empty password
    // is sent as four spaces.
    QTest::newRow("input clicked twice")
        << "radioButton" << 2 << false << ""
        << frameFromHex("11 22 33 03 01 10 06 1E A2 20 20 20 20 57 44 55 66");
}

void TestParameterLock::lockSendsTheChosenWord()
{
    QFETCH(QString, preset);
    QFETCH(int, inputClicks);
    QFETCH(bool, pitch);
    QFETCH(QString, password);
    QFETCH(QByteArray, frame);
    buildOnline();
    click(*m_page, preset.toLatin1().constData());
    for (int i = 0; i < inputClicks; ++i)
        click(*m_page, "radioButton_4");
    if (pitch)
        click(*m_page, "radioButton_5");
    typePassword(*m_page, password);

    click(*m_page, "btn_lock");
    // The lock frame comes first, then two identity requests. Once all three are sent, the
    // device's busy count is back to 0.
    QVERIFY(m_line->waitForFrames(3));
    QCOMPARE(m_line->frames(), (QList<QByteArray>{frame, kIdentityRequest, kIdentityRequest}));
    QCOMPARE(m_line->device().getBusy(), 0);
    QVERIFY(m_prompts->warnings().isEmpty());
}

// Unlock sends a zero word and four spaces, whatever the options, followed by the same two
// identity requests.
void TestParameterLock::unlockSendsAZeroWord()
{
    buildOnline();
    click(*m_page, "btn_unlock");
    QVERIFY(m_line->waitForFrames(3));
    QCOMPARE(m_line->frames(),
             (QList<QByteArray>{frameFromHex("11 22 33 03 01 10 06 00 00 20 20 20 20 17 44 55 66"),
                                kIdentityRequest, kIdentityRequest}));
}

// The real pace keeps the sequence running long enough for the clicks at 100 and 250 ms to land
// inside it. They must add no frame, so exactly three arrive for each button.
void TestParameterLock::secondClickDuringTheSequenceSendsNothing()
{
    // The clicks come 100 and 250 ms into the sequence's real pauses.
    const ScopedWaitPace realPace{WaitPace{}};
    buildOnline();
    for (const char* button : {"btn_lock", "btn_unlock"}) {
        m_line->fake().clearFrames();
        QTimer::singleShot(100, this, [this, button] { click(*m_page, button); });
        QTimer::singleShot(250, this, [this, button] { click(*m_page, button); });
        click(*m_page, button);
        QVERIFY(!m_line->fake().waitForFrames(4, kNoFrameWaitMs));
        QCOMPARE(m_line->frames().size(), 3);
    }
}

void TestParameterLock::offlineLockAndUnlockDoNothing()
{
    // Offline, neither button sends, warns or touches the busy count set beforehand.
    buildOnline(false);
    m_line->device().setBusy(3);
    click(*m_page, "btn_lock");
    click(*m_page, "btn_unlock");
    QVERIFY(!m_line->fake().waitForFrames(1, kNoFrameWaitMs));
    QVERIFY(m_prompts->warnings().isEmpty());
    QCOMPARE(m_line->device().getBusy(), 3);
}

// The fake stores the word and the space-padded password and reports them back. Both pages then
// switch views: the setup page hides Lock and the option group and clears its field, and the
// second page shows its unlock button. Unlocking reverses this.
void TestParameterLock::roundTripFollowsTheProcessorsWord()
{
    buildOnline();
    typePassword(*m_page, QStringLiteral("k9"));
    click(*m_page, "btn_lock");
    QVERIFY(QTest::qWaitFor([this] { return !widget(*m_page, "btn_unlock")->isHidden(); }, 5000));
    QCOMPARE(m_line->fake().state().lockWord(), quint16(0xA21E));
    QCOMPARE(m_line->fake().state().lockPassword, QByteArray("k9  "));
    QVERIFY(widget(*m_page, "btn_lock")->isHidden());
    QVERIFY(widget(*m_page, "groupBox_2")->isHidden());
    QVERIFY(widget<QLineEdit>(*m_page, "lineEdit")->text().isEmpty());
    QVERIFY(!widget(*m_second, "btn_unlock")->isHidden());

    click(*m_page, "btn_unlock");
    QVERIFY(QTest::qWaitFor([this] { return !widget(*m_page, "btn_lock")->isHidden(); }, 5000));
    QCOMPARE(m_line->fake().state().lockWord(), quint16(0));
    QVERIFY(widget(*m_page, "btn_unlock")->isHidden());
    QVERIFY(!widget(*m_page, "groupBox_5")->isHidden());
    QVERIFY(!widget(*m_second, "btn_lock")->isHidden());
}

// Each row gives a reported word and the boxes expected to be checked on each page. The same word
// checks different boxes on the two pages, and 0 checks none on either.
void TestParameterLock::viewsFollowTheReportedWord_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QStringList>("tabChecked");
    QTest::addColumn<QStringList>("secondChecked");

    QTest::newRow("unlocked") << 0 << QStringList() << QStringList();
    QTest::newRow("groups") << 0x8202 << QStringList{"checkBox_2", "checkBox_11", "checkBox_17"}
                            << QStringList{"checkBox_2", "checkBox_7"};
    QTest::newRow("program only") << 0x0010 << QStringList() << QStringList{"checkBox_5"};
    QTest::newRow("master volume only") << 0x0800 << QStringList() << QStringList{"checkBox_9"};
    QTest::newRow("volumes") << 0x5101 << QStringList{"checkBox", "checkBox_10", "checkBox_14", "checkBox_16"}
                             << QStringList{"checkBox", "checkBox_6"};
}

void TestParameterLock::viewsFollowTheReportedWord()
{
    QFETCH(int, word);
    QFETCH(QStringList, tabChecked);
    QFETCH(QStringList, secondChecked);
    m_rig = std::make_unique<PageTestRig>();
    m_page = std::make_unique<FormSystemSetup>();
    m_second = std::make_unique<FormSystemLockA>();
    typePassword(*m_page, QStringLiteral("AB"));
    typePassword(*m_second, QStringLiteral("CD"));

    // The rig reports the word to every listening page; processEvents lets the pages handle it
    // before the views are checked.
    m_rig->setLockFlags(quint16(word));
    QCoreApplication::processEvents();
    const bool locked = word != 0;
    for (QWidget* page : {static_cast<QWidget*>(m_page.get()), static_cast<QWidget*>(m_second.get())}) {
        QCOMPARE(widget(*page, "btn_lock")->isHidden(), locked);
        QCOMPARE(widget(*page, "btn_unlock")->isHidden(), !locked);
        QCOMPARE(widget(*page, "groupBox_2")->isHidden(), locked);
        // The report empties the password typed beforehand, whatever the word.
        QVERIFY(widget<QLineEdit>(*page, "lineEdit")->text().isEmpty());
    }
    // groupBox_6 exists only on the setup page and hides along with the other lock controls.
    QCOMPARE(widget(*m_page, "groupBox_6")->isHidden(), locked);

    // Collects the names of every checked box below a page, sorted so the result does not depend
    // on child order.
    const auto checked = [](QWidget& page) {
        QStringList names;
        for (QCheckBox* box : page.findChildren<QCheckBox*>()) {
            if (box->isChecked())
                names.append(box->objectName());
        }
        names.sort();
        return names;
    };
    tabChecked.sort();
    secondChecked.sort();
    QCOMPARE(checked(*m_page), tabChecked);
    QCOMPARE(checked(*m_second), secondChecked);
}

void TestParameterLock::singleOptionsFollowTheirBitsBothWays()
{
    m_rig = std::make_unique<PageTestRig>();
    m_page = std::make_unique<FormSystemSetup>();
    auto* input = widget<QRadioButton>(*m_page, "radioButton_4");
    auto* pitch = widget<QRadioButton>(*m_page, "radioButton_5");
    // Word 0x0440 checks both single options and 0 clears them. A click then toggles the input
    // option, so a second click unchecks it.
    m_rig->setLockFlags(0x0440);
    QCoreApplication::processEvents();
    QVERIFY(input->isChecked() && pitch->isChecked());
    m_rig->setLockFlags(0);
    QCoreApplication::processEvents();
    QVERIFY(!input->isChecked() && !pitch->isChecked());

    click(*m_page, "radioButton_4");
    QVERIFY(input->isChecked());
    click(*m_page, "radioButton_4");
    QVERIFY(!input->isChecked());
}

// On the setup page, radioButton_3 leaves checkBox_5 as the only checked box among those listed,
// and radioButton_2 clears it again. The second page's presets check their own sets of boxes.
void TestParameterLock::presetsSetTheBoxes()
{
    m_rig = std::make_unique<PageTestRig>();
    m_page = std::make_unique<FormSystemSetup>();
    m_second = std::make_unique<FormSystemLockA>();
    const auto isChecked
        = [](QWidget& page, const char* name) { return widget<QCheckBox>(page, name)->isChecked(); };

    click(*m_page, "radioButton_3");
    QVERIFY(isChecked(*m_page, "checkBox_5"));
    for (const char* name : {"checkBox_2", "checkBox_3", "checkBox_4", "checkBox_11", "checkBox_12",
                             "checkBox_14", "checkBox_15", "checkBox_16", "checkBox_17"})
        QVERIFY2(!isChecked(*m_page, name), name);
    click(*m_page, "radioButton_2");
    QVERIFY(!isChecked(*m_page, "checkBox_5"));
    QVERIFY(isChecked(*m_page, "checkBox_14") && isChecked(*m_page, "checkBox_2"));

    click(*m_second, "radioButton");
    for (const char* name : {"checkBox_2", "checkBox_3", "checkBox_4", "checkBox_5", "checkBox_7",
                             "checkBox_8", "checkBox_10", "checkBox_12"})
        QVERIFY2(isChecked(*m_second, name), name);
    QVERIFY(!isChecked(*m_second, "checkBox_9"));
    click(*m_second, "radioButton_3");
    QVERIFY(isChecked(*m_second, "checkBox_5") && !isChecked(*m_second, "checkBox_10"));
}

void TestParameterLock::passwordTakesFourLettersOrDigits()
{
    m_rig = std::make_unique<PageTestRig>();
    m_page = std::make_unique<FormSystemSetup>();
    m_second = std::make_unique<FormSystemLockA>();
    for (QWidget* page : {static_cast<QWidget*>(m_page.get()), static_cast<QWidget*>(m_second.get())}) {
        typePassword(*page, QStringLiteral("a\u00e9#Z9xy"));
        QCOMPARE(widget<QLineEdit>(*page, "lineEdit")->text(), QStringLiteral("aZ9x"));
        QCOMPARE(widget<QLineEdit>(*page, "lineEdit")->echoMode(), QLineEdit::Password);
    }
}

// The second page starts hidden, with Chinese captions and its unlock button hidden. The first
// tick gives English captions, though checkBox_10 keeps a Chinese one. After the Chinese flag is
// set and another tick, checkBox_8 shows Chinese.
void TestParameterLock::secondPageRelabelsOnItsFirstHeartbeat()
{
    m_rig = std::make_unique<PageTestRig>();
    m_second = std::make_unique<FormSystemLockA>();
    QVERIFY(m_second->isHidden());
    QVERIFY(widget(*m_second, "btn_unlock")->isHidden());
    QCOMPARE(widget<QPushButton>(*m_second, "btn_lock")->text(), QStringLiteral("加锁"));
    m_rig->tick();
    QCOMPARE(widget<QPushButton>(*m_second, "btn_lock")->text(), QStringLiteral("Lock"));
    QCOMPARE(widget<QPushButton>(*m_second, "btn_unlock")->text(), QStringLiteral("unlock"));
    QCOMPARE(widget<QGroupBox>(*m_second, "groupBox")->title(), QStringLiteral("Password"));
    QCOMPARE(widget<QCheckBox>(*m_second, "checkBox_9")->text(), QStringLiteral("Master Volume"));
    QCOMPARE(widget<QCheckBox>(*m_second, "checkBox_10")->text(), QStringLiteral("低音参数"));
    m_rig->device().setChinese(true);
    m_rig->tick();
    QCOMPARE(widget<QCheckBox>(*m_second, "checkBox_8")->text(), QStringLiteral("音量变调"));
}

// Unlock on the second page sends one identity request rather than two, and carries the typed
// "Zz1" as 5A 7A 31 20. Lock with no option chosen only warns and sends nothing.
void TestParameterLock::secondPageUnlocksAndOnlyWarnsOnLock()
{
    buildOnline();
    typePassword(*m_second, QStringLiteral("Zz1"));
    click(*m_second, "btn_unlock");
    QVERIFY(m_line->waitForFrames(2));
    QCOMPARE(m_line->frames(),
             (QList<QByteArray>{frameFromHex("11 22 33 03 01 10 06 00 00 5A 7A 31 20 3C 44 55 66"),
                                kIdentityRequest}));

    m_line->fake().clearFrames();
    click(*m_second, "btn_lock");
    QCOMPARE(m_prompts->warningTexts(), QStringList{"lock: Please select the lock option."});
    QVERIFY(!m_line->fake().waitForFrames(1, kNoFrameWaitMs));
}

// Each page adds one listener and removes it when destroyed. The report and tick afterwards only
// have to run without reaching either destroyed page.
void TestParameterLock::destroyedPagesLeaveTheListenerList()
{
    m_rig = std::make_unique<PageTestRig>();
    const int before = m_rig->device().listenerCount();
    m_page = std::make_unique<FormSystemSetup>();
    m_second = std::make_unique<FormSystemLockA>();
    QCOMPARE(m_rig->device().listenerCount(), before + 2);
    m_second.reset();
    m_page.reset();
    QCOMPARE(m_rig->device().listenerCount(), before);
    // A broadcast to a listener that is gone would touch freed memory.
    m_rig->setLockFlags(0x0001);
    m_rig->tick();
    QCoreApplication::processEvents();
}

// QTEST_MAIN creates the application object the pages need and runs every private slot in
// declaration order.
QTEST_MAIN(TestParameterLock)
#include "tst_parameterlock.moc"
