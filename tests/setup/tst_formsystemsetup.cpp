// The system setup page: its form, the defaults of both code tables, the
// complement of the user code, the relabelling, the repeated-code check, the
// frames of "Change", the reloads after a read, and the ".kcf" and ".ks2"
// files.

#include "controls/spinboxes.h"
#include "device/setuprecords.h"
#include "device/velmora.h"
#include "setup/formsystemsetup.h"
#include "support/bytefiles.h"
#include "support/pagetestrig.h"
#include "support/recordingprompts.h"
#include "support/testpace.h"

#include "controls/spinboxtyping.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Bytes of a table and the codes typed into their boxes.
using Edits = QList<QPair<int, int>>;

// A frame that is sent arrives well within this wait.
constexpr int kNoFrameWaitMs = 500;

// The remote-control key names in the order a message lists them.
const QString kAllIrNames = QStringLiteral(
    " Music Vol IncBalance IncBalance DecPreset/User0/3010+20+ Music Vol Dec Mic Vol Inc Mic Vol Dec"
    " Sub Vol Inc Sub Vol Dec Cent Vol Inc Cent Vol Dec Effect Vol Inc Effect Vol Dec DVD BGM AUX FBC"
    " Rising tone falling tone b7 b6 b5 b4 b3 b2 b1 Pitch Reset #1 #2 #3 #4 #5 #6 #7 user 1 user 2 user 3"
    " user 4 user 5 user 6 user 7 user 8 user 9 user10 Preset 1 Preset 2 Preset 3 Preset 4 Preset 5");

// The remote table a new page holds: 64 bytes where byte k holds k, except byte 14, which holds
// A6. So spinbox_IR14 (byte 13) shows "0D" and spinbox_IR15 (byte 14) shows "A6".
QByteArray irDefaults()
{
    QByteArray table(64, '\0');
    for (int k = 0; k < 64; ++k)
        table[k] = char(k);
    table[14] = char(0xA6);
    return table;
}

// The serial table a new page holds: the seven framing bytes 99 AA BB 55 66 77 FA, then bytes 7 to
// 81 holding 1 to 75, so 82 bytes in all, with byte 20 overwritten by A6. Byte 7 is therefore 01,
// and byte 81 is 75, which spinBox_record_right_b shows as "4B".
QByteArray rs232Defaults()
{
    QByteArray table = QByteArray::fromHex("99AABB556677FA");
    for (int j = 7; j < 82; ++j)
        table.append(char(j - 6));
    table[20] = char(0xA6);
    return table;
}

// Turns a hex string, such as a frame written as separate pieces, into its bytes.
QByteArray hexTo(const QString& hex)
{
    return QByteArray::fromHex(hex.toLatin1());
}

// A table of distinct codes that differs from the defaults everywhere.
QByteArray distinctCodes(int size, int offset)
{
    // Byte i holds offset + i, cut to eight bits. For example, size 82 with offset 0x10 gives 10
    // up to 61, and size 64 with offset 0x40 gives 40 up to 7F.
    QByteArray table(size, '\0');
    for (int i = 0; i < size; ++i)
        table[i] = char(offset + i);
    return table;
}

} // namespace

// Every test function and data row gets a fresh rig, prompt recorder and page from init. Tests
// that need the fake processor call startLine, which rebuilds the page once the line is up. Boxes
// are edited directly, and the page's tables only change when one of its buttons collects the
// boxes.
class TestFormSystemSetup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Releases in reverse order of creation, the page first, so the page leaves the device's
    // listener list while the rig's device still exists.
    void cleanup();

    void formHoldsTheCodeBoxesAndTheHiddenWidgets();
    void constructionShowsTheDefaults();
    void firstHeartbeatRelabelsOnce();
    void chineseFlagRelabelsInChinese();
    void typedUserCodeShowsItsComplement();
    void closeHidesThePage();

    void repeatedCodesAreReported_data();
    void repeatedCodesAreReported();
    void changeSendsTheTable_data();
    void changeSendsTheTable();
    void repeatedCodesSendNothing();
    void offlineChangeChecksAndSendsNothing();
    void readRepliesFillOnlyTheirTab();
    void otherRefreshCodesChangeNothing();
    void loadedTableIsShownWhenAnnounced_data();
    void loadedTableIsShownWhenAnnounced();

    void saveWritesTheTable_data();
    void saveWritesTheTable();
    void filesRoundTripByteForByte_data();
    void filesRoundTripByteForByte();
    void loadedReadMicVolIsSentAs80();
    void loadedRepeatsAreReportedAtTheNextSave();
    void wrongFilesChangeNothing_data();
    void wrongFilesChangeNothing();
    void failedSaveSaysSoAndKeepsTheTable();
    void cancelledDialogsDoNothing();

    void destroyedPageLeavesTheListenerList();

private:
    // Finds a named child anywhere below the page. A missing name stops the whole run with qFatal,
    // so a misspelt or renamed widget shows at once rather than as a null pointer later.
    template <class T = QWidget> T* widget(const char* name) const
    {
        T* found = m_page->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }
    QSpinBox* box(const char* name) const { return widget<QSpinBox>(name); }
    QString shown(const char* name) const { return box(name)->text(); }
    void setByte(bool remote, int byte, int value);
    void click(const char* button) { widget<QPushButton>(button)->click(); }
    // Puts a new page on a line to the fake processor, online or not.
    bool startLine(bool online = true);

    // Set in init and released in cleanup; m_line stays empty unless a test calls startLine.
    std::unique_ptr<PageTestRig> m_rig;
    std::unique_ptr<RecordingPrompts> m_prompts;
    std::unique_ptr<OnlinePageRig> m_line;
    std::unique_ptr<FormSystemSetup> m_page;

    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickPauses};
};

// Builds the rig and prompt recorder before the page, so that no edit, warning or file question
// carries over between tests.
void TestFormSystemSetup::init()
{
    m_rig = std::make_unique<PageTestRig>();
    m_prompts = std::make_unique<RecordingPrompts>();
    m_page = std::make_unique<FormSystemSetup>();
}

void TestFormSystemSetup::cleanup()
{
    m_page.reset();
    m_line.reset();
    m_prompts.reset();
    m_rig.reset();
}

// Drops the page built by init, starts the line, and only then builds a new page, so the page
// under test is constructed with the line already up. If the line fails to start, m_page stays
// empty and the caller's QVERIFY ends the test.
bool TestFormSystemSetup::startLine(bool online)
{
    m_page.reset();
    m_line = std::make_unique<OnlinePageRig>();
    if (!m_line->start(online))
        return false;
    m_page = std::make_unique<FormSystemSetup>();
    return true;
}

// Types a code into the box of a byte, as the operator does.
void TestFormSystemSetup::setByte(bool remote, int byte, int value)
{
    // Serial bytes 0 to 7 map to these boxes in table order: the seven framing boxes, then
    // spinbox_music_a_2 for the first command byte. Byte 81 has its own box, and any other serial
    // byte stops the run.
    static const char* const kSerialHead[]
        = {"spinbox_st1", "spinbox_st2", "spinbox_st3",    "spinbox_en1",
           "spinbox_en2", "spinbox_en3", "spinbox_return", "spinbox_music_a_2"};
    QSpinBox* target = nullptr;
    // Remote byte n lives in spinbox_IR(n+1), so byte 0, the user code, is spinbox_IR1.
    if (remote)
        target = box(QStringLiteral("spinbox_IR%1").arg(byte + 1).toLatin1().constData());
    else if (byte < 8)
        target = box(kSerialHead[byte]);
    else if (byte == 81)
        target = box("spinBox_record_right_b");
    else
        qFatal("no box named for serial byte %d in this test", byte);
    // Only the box changes here; the page's table takes the value when Change, Save or another
    // collecting button is clicked.
    target->setValue(value);
}

void TestFormSystemSetup::formHoldsTheCodeBoxesAndTheHiddenWidgets()
{
    // The form has 151 hex boxes, each 21 by 16 with no arrow buttons. Of these, 28 use the
    // "spinBox_" spelling, and lookups must match it exactly because findChild compares names
    // case-sensitively.
    const QList<CHEXSpinBox*> boxes = m_page->findChildren<CHEXSpinBox*>();
    QCOMPARE(boxes.size(), 151);
    int upperCaseNames = 0;
    for (CHEXSpinBox* hex : boxes) {
        QCOMPARE(hex->size(), QSize(21, 16));
        QCOMPARE(hex->buttonSymbols(), QAbstractSpinBox::NoButtons);
        upperCaseNames += hex->objectName().startsWith(QLatin1String("spinBox_"));
    }
    QCOMPARE(upperCaseNames, 28);
    // Boxes no table shows keep the form's value 80.
    QCOMPARE(shown("spinbox_power"), QStringLiteral("50"));

    // The serial tab comes first, then the remote tab, then the lock tab. Tests that need the
    // remote tab therefore select index 1.
    auto* tabs = widget<QTabWidget>("setuptabWidget");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("tab_2"));
    QCOMPARE(tabs->widget(1)->objectName(), QStringLiteral("tab"));
    QCOMPARE(tabs->widget(2)->objectName(), QStringLiteral("tab_3"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("扩展串口通讯协议"));
    // Plain text format keeps the newlines and leading spaces of the multi-line caption set on
    // relabelling.
    QCOMPARE(widget<QLabel>("label_33")->textFormat(), Qt::PlainText);

    // widget_2 holds 32 direct children, while the five check boxes listed next sit directly on
    // the page rather than inside it.
    QCOMPARE(widget("widget_2")->geometry(), QRect(130, 470, 441, 21));
    QCOMPARE(widget("widget_2")->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 32);
    for (const char* name : {"checkBox", "checkBox_10", "checkBox_14", "checkBox_16", "checkBox_6"})
        QCOMPARE(widget(name)->parentWidget(), m_page.get());
    QCOMPARE(widget("btn_read")->y(), 400);
    QCOMPARE(widget("btn_read_rs232")->y(), 400);
    // The password field accepts at most four characters; tst_parameterlock types more and checks
    // the cut.
    QCOMPARE(widget<QLineEdit>("lineEdit")->maxLength(), 4);
}

void TestFormSystemSetup::constructionShowsTheDefaults()
{
    // The page starts hidden with both default tables already in its boxes. The complement box
    // shows FF for the default user code 00 and is disabled, so it only follows spinbox_IR1.
    QVERIFY(m_page->isHidden());
    QCOMPARE(shown("spinbox_IR1"), QStringLiteral("00"));
    QCOMPARE(shown("spinbox_des_user"), QStringLiteral("FF"));
    QVERIFY(!box("spinbox_des_user")->isEnabled());
    QCOMPARE(shown("spinbox_IR2"), QStringLiteral("01"));
    QCOMPARE(shown("spinbox_IR14"), QStringLiteral("0D"));
    QCOMPARE(shown("spinbox_IR15"), QStringLiteral("A6"));
    QCOMPARE(shown("spinbox_IR53"), QStringLiteral("34"));
    // The record matches the boxes byte for byte, including remote bytes 53 to 63, which have no
    // box.
    QCOMPARE(m_page->irTable().bytes(), irDefaults());

    const QStringList framing
        = {shown("spinbox_st1"), shown("spinbox_st2"), shown("spinbox_st3"),   shown("spinbox_en1"),
           shown("spinbox_en2"), shown("spinbox_en3"), shown("spinbox_return")};
    // The seven framing boxes show the first seven default serial bytes in table order.
    QCOMPARE(framing, QString("99 AA BB 55 66 77 FA").split(' '));
    QCOMPARE(shown("spinbox_music_a_2"), QStringLiteral("01"));
    QCOMPARE(shown("spinbox_bgm_2"), QStringLiteral("A6"));
    QCOMPARE(shown("spinBox_record_right_b"), QStringLiteral("4B"));
    QCOMPARE(m_page->rs232Table().bytes(), rs232Defaults());
    QVERIFY(!widget("comm_edit")->isEnabled());

    // The lock tab: the unlocked view with the preset the form selects.
    QVERIFY(widget("btn_unlock")->isHidden());
    QCOMPARE(widget<QLineEdit>("lineEdit")->echoMode(), QLineEdit::Password);
    for (const char* name : {"checkBox_2", "checkBox_3", "checkBox_4", "checkBox_5", "checkBox_11",
                             "checkBox_12", "checkBox_14", "checkBox_15", "checkBox_16", "checkBox_17"})
        QVERIFY2(widget<QCheckBox>(name)->isChecked(), name);
    for (const char* name : {"checkBox", "checkBox_6", "checkBox_10"})
        QVERIFY2(!widget<QCheckBox>(name)->isChecked(), name);
}

// The form starts with Chinese captions. With the Chinese flag left unset, the first rig tick
// relabels them in English. A caption changed by hand then survives a second tick, showing that
// relabelling runs only on the first heartbeat.
void TestFormSystemSetup::firstHeartbeatRelabelsOnce()
{
    auto* tabs = widget<QTabWidget>("setuptabWidget");
    QCOMPARE(widget<QPushButton>("btn_down")->text(), QStringLiteral("更新编码"));
    m_rig->tick();
    QCOMPARE(tabs->tabText(0), QStringLiteral("RS232 communication"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("IRDA"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Lock"));
    QCOMPARE(widget<QPushButton>("btn_down")->text(), QStringLiteral("Change"));
    QCOMPARE(widget<QPushButton>("btn_open_rs232")->text(), QStringLiteral("Load File"));
    QCOMPARE(widget<QLabel>("label_2")->text(), QStringLiteral("User Code"));
    QCOMPARE(widget<QLabel>("label_mic5_b")->text(), QStringLiteral("MIC5 Vol-"));
    // The caption keeps its embedded newlines and leading spaces exactly.
    QCOMPARE(widget<QLabel>("label_33")->text(),
             QStringLiteral("Send:3 start Bytes\n     +command\n     +3 end Bytes\n return:1 byte"));
    // Fixed labels keep the form's text.
    QCOMPARE(widget<QLabel>("label_215")->text(), QStringLiteral("BGM"));
    QCOMPARE(widget<QLabel>("label_4")->text(), QStringLiteral("Password:"));

    widget<QLabel>("label_2")->setText(QStringLiteral("marker"));
    m_rig->tick();
    QCOMPARE(widget<QLabel>("label_2")->text(), QStringLiteral("marker"));
}

// With the Chinese flag set before the first tick, the same relabelling picks Chinese captions.
// These differ from the form's own, as the first tab's text shows.
void TestFormSystemSetup::chineseFlagRelabelsInChinese()
{
    m_rig->device().setChinese(true);
    m_rig->tick();
    auto* tabs = widget<QTabWidget>("setuptabWidget");
    QCOMPARE(tabs->tabText(0), QStringLiteral("扩展RS232通讯协议"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("红外遥控编码"));
    QCOMPARE(widget<QPushButton>("btn_filesave")->text(), QStringLiteral("存储到电脑"));
    QCOMPARE(widget<QLabel>("label_106")->text(), QStringLiteral("丛机"));
}

void TestFormSystemSetup::typedUserCodeShowsItsComplement()
{
    // The page is shown and activated, and the remote tab is made current, so the typed keys reach
    // the focused user-code box.
    QVERIFY(showActive(*m_page));
    widget<QTabWidget>("setuptabWidget")->setCurrentIndex(1);
    QSpinBox* user = box("spinbox_IR1");
    QVERIFY(giveFocus(user));
    SpinBoxTyping::typeOver(*user, QStringLiteral("5a"));
    SpinBoxTyping::pressEnter(*user);
    QCOMPARE(user->value(), 0x5A);
    // The complement is FF minus the code: FF − 5A = A5, just as the default 00 shows FF.
    QCOMPARE(shown("spinbox_des_user"), QStringLiteral("A5"));
}

void TestFormSystemSetup::closeHidesThePage()
{
    // Closing only hides the page: an uncollected box value of 77 is still there when the page is
    // shown again.
    m_page->show();
    box("spinbox_IR3")->setValue(0x77);
    click("btnclose");
    QVERIFY(m_page->isHidden());
    m_page->show();
    QCOMPARE(shown("spinbox_IR3"), QStringLiteral("77"));
}

// Each row edits some bytes, optionally sets Chinese, clicks that table's Change button, and gives
// the single warning expected, or an empty string for none. A warning lists each repeated code in
// ascending order on its own line, followed by the names of the keys holding it in byte order.
void TestFormSystemSetup::repeatedCodesAreReported_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("expected");

    // Remote byte 4 set to 05 collides with byte 5, which holds 05 by default, so exactly those
    // two keys are named.
    QTest::newRow("two keys") << true << Edits{{4, 5}} << false
                              << "Remote Control: Data is wrong.\n\r05: Mic Vol Dec Effect Vol Inc";
    QTest::newRow("two keys, Chinese")
        << true << Edits{{4, 5}} << true << "红外控制: 数据出错.\n\r05: 麦克风音量减 效果音量加";
    // Bytes 2, 11 and 22 set to 0A join byte 10, which holds 0A by default. The names come in byte
    // order, not in the order the edits are made.
    QTest::newRow("names in their fixed order")
        << true << Edits{{22, 0x0A}, {2, 0x0A}, {11, 0x0A}} << false
        << "Remote Control: Data is wrong.\n\r0A:Balance Inc20+ Music Vol Dec Cent Vol Dec";
    // Byte 3 set to 30 meets default byte 48, byte 7 set to 06 meets byte 6, and byte 20 set to 28
    // meets byte 40. The codes are reported as 06, 28, 30, whatever order the edits come in.
    QTest::newRow("three codes ascending") << true << Edits{{3, 0x30}, {7, 0x06}, {20, 0x28}} << false
                                           << "Remote Control: Data is wrong.\n\r06: Sub Vol Inc Effect Vol "
                                              "Dec\n\r28:0/30 user 3\n\r30: Mic Vol Inc Preset 1";
    // Byte 0, the user code, is left out of the check: setting it to 09 while byte 9 holds 09
    // raises nothing.
    QTest::newRow("key equals user code") << true << Edits{{0, 9}} << false << QString();
    // Serial byte 7 set to 80 collides with byte 63, which collecting always turns into 80, even
    // though the default table holds 39 there.
    QTest::newRow("function code 80") << false << Edits{{7, 0x80}} << false
                                      << "Remote Control: Data is wrong.\n\r80: Music Vol Inc Read Mic Vol";
    // Serial byte 81 set to 05 collides with byte 11, which holds 11 − 6 = 5 by default.
    QTest::newRow("two functions, Chinese")
        << false << Edits{{81, 5}} << true << "扩展RS232控制: 数据出错.\n\r05: 效果音量加 录音右音量减";
    // Framing bytes are not checked: bytes 0, 3 and 6 set to the codes of command bytes 7, 8 and 9
    // raise no warning.
    QTest::newRow("start byte equals a command")
        << false << Edits{{0, 1}, {3, 2}, {6, 3}} << false << QString();
}

void TestFormSystemSetup::repeatedCodesAreReported()
{
    QFETCH(bool, remote);
    QFETCH(Edits, edits);
    QFETCH(bool, chinese);
    QFETCH(QString, expected);
    // The Chinese flag is read when the warning is built, so no tick is needed before clicking.
    m_rig->device().setChinese(chinese);
    for (const auto& edit : edits)
        setByte(remote, edit.first, edit.second);
    click(remote ? "btn_down" : "btn_down_rs232");
    // An empty expected string stands for no warning at all, not for one warning with empty text.
    QCOMPARE(m_prompts->warningTexts(), expected.isEmpty() ? QStringList() : QStringList{expected});
}

// Both frames open with 11 22 33 and close with 44 55 66. The remote frame carries remote bytes 0
// to 52 followed by five FF bytes. The serial frame carries all 82 serial bytes, with byte 63
// already turned into 80 by collecting.
void TestFormSystemSetup::changeSendsTheTable_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QByteArray>("frame");

    QTest::newRow("remote") << true
                            << hexTo("112233"
                                     "0301D43A"
                                     + irDefaults().left(53).toHex()
                                     + "FFFFFFFFFF"
                                       "04445566");
    QByteArray serial = rs232Defaults();
    serial[63] = char(0x80);
    QTest::newRow("serial") << false
                            << hexTo("112233"
                                     "0301D652"
                                     + serial.toHex()
                                     + "54"
                                       "445566");
}

// Online, Change sends exactly one frame for the default table and raises no warning.
void TestFormSystemSetup::changeSendsTheTable()
{
    QFETCH(bool, remote);
    QFETCH(QByteArray, frame);
    QVERIFY(startLine());
    click(remote ? "btn_down" : "btn_down_rs232");
    QVERIFY(m_line->waitForFrames(1));
    QCOMPARE(m_line->frames(), QList<QByteArray>{frame});
    QVERIFY(m_prompts->warnings().isEmpty());
}

// Each table with a repeat warns once, and the fake processor receives no frame within
// kNoFrameWaitMs.
void TestFormSystemSetup::repeatedCodesSendNothing()
{
    QVERIFY(startLine());
    setByte(true, 4, 5);
    click("btn_down");
    setByte(false, 7, 0x80);
    click("btn_down_rs232");
    QCOMPARE(m_prompts->warnings().size(), 2);
    QVERIFY(!m_line->fake().waitForFrames(1, kNoFrameWaitMs));
}

// Offline, Change still collects the boxes and checks for repeats but sends nothing. The edited
// byte reaches the remote table, serial byte 63 becomes 80, and a repeat still warns.
void TestFormSystemSetup::offlineChangeChecksAndSendsNothing()
{
    QVERIFY(startLine(false));
    box("spinbox_IR3")->setValue(0x70);
    click("btn_down");
    click("btn_down_rs232");
    QVERIFY(m_prompts->warnings().isEmpty());
    QCOMPARE(quint8(m_page->irTable().bytes().at(2)), quint8(0x70));
    QCOMPARE(quint8(m_page->rs232Table().bytes().at(63)), quint8(0x80));

    setByte(true, 4, 5);
    setByte(true, 5, 5);
    click("btn_down");
    QCOMPARE(m_prompts->warnings().size(), 1);
    QVERIFY(!m_line->fake().waitForFrames(1, kNoFrameWaitMs));
}

// m_replyMark is zeroed before each read, and the test waits for it to reach 100 before checking
// what the reply filled in.
void TestFormSystemSetup::readRepliesFillOnlyTheirTab()
{
    QVERIFY(startLine());

    g_pTop->m_replyMark = 0;
    click("btn_read_rs232");
    QVERIFY(QTest::qWaitFor([] { return g_pTop->m_replyMark == 100; }, OnlinePageRig::kWaitMs));
    // The serial record and its boxes now follow the fake processor's table, whose byte 20 is
    // shown as 0E.
    QCOMPARE(m_page->rs232Table().bytes(), m_line->fake().state().rs232Table);
    QCOMPARE(shown("spinbox_music_a_2"), QStringLiteral("01"));
    QCOMPARE(shown("spinbox_bgm_2"), QStringLiteral("0E"));

    // An edit on the serial tab that was never collected survives the
    // remote table's arrival.
    box("spinbox_music_a_2")->setValue(0x44);
    g_pTop->m_replyMark = 0;
    click("btn_read");
    QVERIFY(QTest::qWaitFor([] { return g_pTop->m_replyMark == 100; }, OnlinePageRig::kWaitMs));
    QCOMPARE(m_page->irTable().bytes().left(58), m_line->fake().state().irTable.left(58));
    QCOMPARE(shown("spinbox_IR1"), QStringLiteral("20"));
    // The read user code 20 is shown with its complement FF − 20 = DF.
    QCOMPARE(shown("spinbox_des_user"), QStringLiteral("DF"));
    QCOMPARE(shown("spinbox_IR53"), QStringLiteral("74"));
    QCOMPARE(shown("spinbox_music_a_2"), QStringLiteral("44"));
}

// Broadcasts of the other refresh codes leave the boxes, the remote record and m_replyMark
// untouched, so they neither redraw nor start a read.
void TestFormSystemSetup::otherRefreshCodesChangeNothing()
{
    box("spinbox_IR3")->setValue(0x77);
    for (int code : {RC_STARTUP, RC_DEVICE_INFO, RC_SETUP_BLOCK, RC_PROGRAM_LOADED, RC_SHOW_SETUP_PAGE})
        m_rig->broadcast(code, 2, 0);
    QCoreApplication::processEvents();
    QCOMPARE(shown("spinbox_IR3"), QStringLiteral("77"));
    QCOMPARE(m_page->irTable().bytes(), irDefaults());
    QCOMPARE(g_pTop->m_replyMark, quint8(0));
}

// Each row names the table, one byte of it, the box showing that byte, what that box shows before
// the announcement, and a box of the other table.
void TestFormSystemSetup::loadedTableIsShownWhenAnnounced_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("loadedBox");
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<QByteArray>("otherBox");

    QTest::newRow("remote-control table")
        << true << 2 << QByteArray("spinbox_IR3") << "02" << QByteArray("spinbox_music_a_2");
    QTest::newRow("serial table") << false << 7 << QByteArray("spinbox_music_a_2") << "01"
                                  << QByteArray("spinbox_IR3");
}

// The all-data file replaces a table's record, then announces it: only then
// do that table's boxes show it, and the other table's keep what they show.
void TestFormSystemSetup::loadedTableIsShownWhenAnnounced()
{
    QFETCH(bool, remote);
    QFETCH(int, byte);
    QFETCH(QByteArray, loadedBox);
    QFETCH(QString, shownBefore);
    QFETCH(QByteArray, otherBox);

    CodeTableRecord& table = remote ? m_page->irTable() : m_page->rs232Table();
    QByteArray loaded = table.bytes();
    loaded[byte] = char(0x70);
    box(otherBox.constData())->setValue(0x77);

    table.overwrite(loaded);
    // Overwriting the record alone does not redraw: the box still shows the old value until
    // RC_SETUP_RECORD_LOADED names this table.
    QCOMPARE(shown(loadedBox.constData()), shownBefore);
    m_rig->broadcast(RC_SETUP_RECORD_LOADED, remote ? SetupRecords::IrTable : SetupRecords::Rs232Table, 0);

    QCOMPARE(shown(loadedBox.constData()), QStringLiteral("70"));
    QCOMPARE(shown(otherBox.constData()), QStringLiteral("77"));
    // Only the announced record differs from its defaults. The other table's box edit of 77 was
    // never collected, so its record stays default.
    QCOMPARE(m_page->irTable().bytes(), remote ? loaded : irDefaults());
    QCOMPARE(m_page->rs232Table().bytes(), remote ? rs232Defaults() : loaded);
}

void TestFormSystemSetup::saveWritesTheTable_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");

    // Saving collects the boxes first, so the serial file carries 80 at byte 63, like the frame
    // Change sends.
    QByteArray serial = rs232Defaults();
    serial[63] = char(0x80);
    QTest::newRow("remote") << true << "REMOTE CONTROL Files (*.kcf)"
                            << "codes.kcf" << irDefaults();
    QTest::newRow("serial") << false << "rs232 Files (*.ks2)"
                            << "codes.ks2" << serial;
}

void TestFormSystemSetup::saveWritesTheTable()
{
    QFETCH(bool, remote);
    QFETCH(QString, filter);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    // The temporary directory and every file written in it are removed when the test function
    // returns.
    QTemporaryDir dir;
    // A bare name gets the table's suffix.
    m_prompts->answerFile(dir.filePath(QStringLiteral("codes")));
    // RecordingPrompts answers the save question with the prepared path and records its filter and
    // caption.
    click(remote ? "btn_filesave" : "btn_save_rs232");
    QCOMPARE(m_prompts->fileQuestions().size(), 1);
    QCOMPARE(m_prompts->fileQuestions().first().filter, filter);
    QVERIFY(m_prompts->fileQuestions().first().caption.isEmpty());
    QCOMPARE(fileBytes(dir.filePath(fileName)), bytes);
    QVERIFY(m_prompts->warnings().isEmpty());
}

void TestFormSystemSetup::filesRoundTripByteForByte_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QByteArray>("bytes");

    // Remote bytes 53 to 63 are never shown but travel with the file.
    QByteArray remote = distinctCodes(64, 0x40);
    QTest::newRow("kcf") << true << remote;
    QByteArray serial = distinctCodes(82, 0x10);
    // Byte 63 is set to 80 so that the copy, which carries 80 there after collecting, can match
    // the loaded bytes exactly.
    serial[63] = char(0x80);
    QTest::newRow("ks2") << false << serial;
}

void TestFormSystemSetup::filesRoundTripByteForByte()
{
    QFETCH(bool, remote);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString suffix = remote ? QStringLiteral(".kcf") : QStringLiteral(".ks2");
    const QString source = dir.filePath("in" + suffix);
    const QString copy = dir.filePath("out" + suffix);
    QVERIFY(writeFileBytes(source, bytes));

    m_prompts->answerFile(source);
    click(remote ? "btn_fileopen" : "btn_open_rs232");
    CodeTableRecord& table = remote ? m_page->irTable() : m_page->rs232Table();
    // Opening a file fills both the record and the boxes at once. spinbox_IR2 then shows byte 1 as
    // 41 (0x40 + 1), and spinbox_music_a_2 shows byte 7 as 17 (0x10 + 7).
    QCOMPARE(table.bytes(), bytes);
    QCOMPARE(shown(remote ? "spinbox_IR2" : "spinbox_music_a_2"),
             QString::number(quint8(bytes.at(remote ? 1 : 7)), 16).toUpper());

    m_prompts->answerFile(copy);
    click(remote ? "btn_filesave" : "btn_save_rs232");
    // Saving collects the boxes again, so an identical copy shows that the shown bytes came back
    // from the boxes and the unshown remote bytes from the record.
    QCOMPARE(fileBytes(copy), bytes);
    QVERIFY(m_prompts->warnings().isEmpty());
}

// A table loaded with 12 at byte 63 is still sent with 80 there. In the frame, table byte 63 sits
// at offset 70 because seven bytes precede the table.
void TestFormSystemSetup::loadedReadMicVolIsSentAs80()
{
    QVERIFY(startLine());
    QTemporaryDir dir;
    QByteArray bytes = distinctCodes(82, 0x10);
    bytes[63] = 0x12;
    QVERIFY(writeFileBytes(dir.filePath("table.ks2"), bytes));

    m_prompts->answerFile(dir.filePath("table.ks2"));
    click("btn_open_rs232");
    QCOMPARE(m_page->rs232Table().bytes(), bytes);

    click("btn_down_rs232");
    QVERIFY(m_line->waitForFrames(1));
    QCOMPARE(quint8(m_line->frames().first().at(7 + 63)), quint8(0x80));
}

// An all-zero remote file loads without any check. The repeat is found only when saving collects
// the table: every key name is listed under code 00, and no file is written.
void TestFormSystemSetup::loadedRepeatsAreReportedAtTheNextSave()
{
    QTemporaryDir dir;
    QVERIFY(writeFileBytes(dir.filePath("empty.kcf"), QByteArray(64, '\0')));
    m_prompts->answerFile(dir.filePath("empty.kcf"));
    click("btn_fileopen");
    QVERIFY(m_prompts->warnings().isEmpty());

    m_prompts->answerFile(dir.filePath("never.kcf"));
    click("btn_filesave");
    QCOMPARE(m_prompts->warningTexts(), QStringList{"Remote Control: Data is wrong.\n\r00:" + kAllIrNames});
    QVERIFY(!QFile::exists(dir.filePath("never.kcf")));
}

// Remote files must hold exactly 64 bytes and serial files exactly 82. A size of −1 writes no
// file, so opening it fails.
void TestFormSystemSetup::wrongFilesChangeNothing_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<int>("size");

    QTest::newRow("kcf empty") << true << 0;
    QTest::newRow("kcf 63") << true << 63;
    QTest::newRow("kcf 65") << true << 65;
    QTest::newRow("kcf of serial size") << true << 82;
    QTest::newRow("ks2 81") << false << 81;
    QTest::newRow("ks2 83") << false << 83;
    QTest::newRow("unreadable") << true << -1;
}

void TestFormSystemSetup::wrongFilesChangeNothing()
{
    QFETCH(bool, remote);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(remote ? "wrong.kcf" : "wrong.ks2");
    if (size >= 0)
        QVERIFY(writeFileBytes(path, QByteArray(size, '\x33')));
    box(remote ? "spinbox_IR3" : "spinbox_music_a_2")->setValue(0x77);

    m_prompts->answerFile(path);
    click(remote ? "btn_fileopen" : "btn_open_rs232");
    // A wrong size and a failed open each give exactly one warning; the failed open names the path
    // and appends a reason.
    QCOMPARE(m_prompts->warnings().size(), 1);
    if (size >= 0) {
        QCOMPARE(m_prompts->warningTexts().first(), QStringLiteral("Read File: file size is error"));
    } else {
        QCOMPARE(m_prompts->warnings().first().title, QStringLiteral("Read File"));
        QVERIFY(m_prompts->warnings().first().text.startsWith("Cannot read file " + path + ": "));
    }
    // Both records keep their defaults, and the uncollected box edit is still shown.
    QCOMPARE(m_page->irTable().bytes(), irDefaults());
    QCOMPARE(m_page->rs232Table().bytes(), rs232Defaults());
    QCOMPARE(shown(remote ? "spinbox_IR3" : "spinbox_music_a_2"), QStringLiteral("77"));
}

void TestFormSystemSetup::failedSaveSaysSoAndKeepsTheTable()
{
    QTemporaryDir dir;
    // A regular file named "plain" means plain/codes.kcf cannot be created, so the write fails.
    QVERIFY(writeFileBytes(dir.filePath("plain"), "x"));
    const QString path = dir.filePath("plain/codes.kcf");
    box("spinbox_IR3")->setValue(0x70);
    m_prompts->answerFile(path);
    click("btn_filesave");
    QCOMPARE(m_prompts->warnings().size(), 1);
    QCOMPARE(m_prompts->warnings().first().title, QStringLiteral("Write File"));
    QVERIFY(m_prompts->warnings().first().text.startsWith("Cannot write file " + path + ": "));
    // The collected values stay in the table.
    QCOMPARE(quint8(m_page->irTable().bytes().at(2)), quint8(0x70));
    // The blocking file keeps its single byte.
    QCOMPARE(fileBytes(dir.filePath("plain")), QByteArray("x"));
}

// With no answer prepared, each of the four file questions comes back without a file, so nothing
// is read, written or warned about.
void TestFormSystemSetup::cancelledDialogsDoNothing()
{
    for (const char* button : {"btn_fileopen", "btn_filesave", "btn_open_rs232", "btn_save_rs232"})
        click(button);
    QCOMPARE(m_prompts->fileQuestions().size(), 4);
    QVERIFY(m_prompts->warnings().isEmpty());
    QCOMPARE(m_page->irTable().bytes(), irDefaults());
}

// Destroying the page removes exactly one listener from the device. The following broadcast and
// tick reach no page, and m_replyMark stays 0.
void TestFormSystemSetup::destroyedPageLeavesTheListenerList()
{
    const int before = m_rig->device().listenerCount();
    m_page.reset();
    QCOMPARE(m_rig->device().listenerCount(), before - 1);
    // A broadcast to a listener that is gone would touch freed memory.
    m_rig->broadcast(RC_IR_TABLE, 0, 0);
    m_rig->tick();
    QCOMPARE(g_pTop->m_replyMark, quint8(0));
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot in
// declaration order.
QTEST_MAIN(TestFormSystemSetup)
#include "tst_formsystemsetup.moc"
