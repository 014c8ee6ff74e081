// The multi-type spin box: each type code's text, typed input, refused
// keystrokes, and what a type change keeps.

#include "controls/multspinbox.h"
#include "controls/valuetables.h"

#include "spinboxtyping.h"

#include <QSignalSpy>
#include <QTest>

using namespace SpinBoxTyping;

namespace {

// Unit text that type 89 puts straight after its number; rows build expected strings by appending
// it, so raw 5 reads as "2.5" plus this text while raw 0 reads as "0" plus it, with no decimal.
const QString kMilliseconds = QStringLiteral("毫秒");

// The box as the pages use it: type first, then the value; keyboard
// tracking off.
void prepare(CMultSpinBox& box, int code, int value)
{
    // The type goes in first because setType installs the range; setValue before it would be
    // bounded by the old range, so raw 80 under a fresh box's 0..1 would already be 1.
    box.setType(code);
    box.setValue(value);
    // With tracking off, typed text reaches value() only when editing finishes, which the typing
    // tests rely on when they count valueChanged signals.
    box.setKeyboardTracking(false);
}

} // namespace

// Each private slot is one Qt Test case; a slot ending in _data fills rows, and the slot of the
// same name without that ending runs once per row, reading the columns through QFETCH.
class TestMultSpinBox : public QObject
{
    Q_OBJECT

private slots:
    void startsAsOnOff();
    void typeSettings_data();
    void typeSettings();
    void shownText_data();
    void shownText();
    void listTypesShowNothingOutsideTheirLists_data();
    void listTypesShowNothingOutsideTheirLists();
    void typedText_data();
    void typedText();
    void refusedKeystrokes_data();
    void refusedKeystrokes();
    void everyShownTextReadsBack_data();
    void everyShownTextReadsBack();
    void partlyTypedNameStaysPending();
    void keystrokeRefusedRightAfterTypeChange();
    void typeChangeBoundsValueAndCodesWithoutDisplayKeepSettings();
    void halfMsKeepsThePageSuffix();
    void typedValueEmittedOnlyWhenEditingFinishes_data();
    void typedValueEmittedOnlyWhenEditingFinishes();
};

// A box nobody configured is type 0 with range 0..1 and shows OFF; typing the word ON and pressing
// Enter must select 1, so the word is parsed as well as displayed.
void TestMultSpinBox::startsAsOnOff()
{
    CMultSpinBox box;
    QCOMPARE(box.type(), 0);
    QCOMPARE(box.minimum(), 0);
    QCOMPARE(box.maximum(), 1);
    QCOMPARE(box.text(), QStringLiteral("OFF"));

    box.setKeyboardTracking(false);
    QVERIFY(showFocused(box));
    typeOver(box, QStringLiteral("ON"));
    pressEnter(box);
    QCOMPARE(box.value(), 1);
}

// Each row gives the suffix and maximum that setType installs for one code. Several codes share a
// display but not a range, for example 46 and 81 both use the "0ms" suffix with maxima 64 and 25.
void TestMultSpinBox::typeSettings_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("maximum");

    QTest::newRow("on/off 40") << 40 << "" << 1;
    QTest::newRow("level dB 87") << 87 << "dB" << 60;
    QTest::newRow("polarity 55") << 55 << "" << 1;
    QTest::newRow("percent 62") << 62 << "%" << 100;
    QTest::newRow("low cut 83") << 83 << "" << 20;
    QTest::newRow("high cut 44") << 44 << "" << 8;
    // The "0ms" suffix follows the raw number, so raw 5 reads "50ms" and raw 64 reads "640ms"
    // without any arithmetic.
    QTest::newRow("tens of ms 46") << 46 << "0ms" << 64;
    QTest::newRow("filter count 56") << 56 << "" << 1;
    QTest::newRow("reverb 80") << 80 << "" << 18;
    QTest::newRow("tens of ms 81") << 81 << "0ms" << 25;
    QTest::newRow("tenths of s 82") << 82 << "" << 60;
    QTest::newRow("half ms 89") << 89 << kMilliseconds << 10;
    // Code 90 uses the same halving as 89 but installs no suffix and a maximum of 60 instead of
    // 10.
    QTest::newRow("half ms 90") << 90 << "" << 60;
    QTest::newRow("dBu 160") << 160 << "dBu" << 40;
}

void TestMultSpinBox::typeSettings()
{
    QFETCH(int, code);
    QFETCH(QString, suffix);
    QFETCH(int, maximum);
    CMultSpinBox box;
    box.setType(code);
    QCOMPARE(box.type(), code);
    QCOMPARE(box.suffix(), suffix);
    QCOMPARE(box.maximum(), maximum);
    // All listed codes leave the minimum at 0.
    QCOMPARE(box.minimum(), 0);
}

// dB codes show (raw - 60) / 2 with one decimal, except exact zero, which shows "0dB": raw 59
// gives -0.5dB and raw 0 gives -30.0dB. dBu shows raw - 20 with no decimals, tenths of s show raw
// / 10 and the half-ms codes raw / 2.
void TestMultSpinBox::shownText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");

    QTest::newRow("off") << 0 << 0 << "OFF";
    QTest::newRow("on") << 40 << 1 << "ON";
    QTest::newRow("dB zero shortened") << 1 << 60 << "0dB";
    QTest::newRow("dB half step") << 54 << 59 << "-0.5dB";
    QTest::newRow("dB bottom") << 1 << 0 << "-30.0dB";
    QTest::newRow("polarity +") << 2 << 0 << "+";
    QTest::newRow("polarity -") << 88 << 1 << "-";
    QTest::newRow("percent") << 41 << 80 << "80%";
    QTest::newRow("low cut off") << 43 << 0 << "OFF";
    QTest::newRow("low cut 150") << 43 << 3 << "150Hz";
    QTest::newRow("low cut top") << 83 << 20 << "1000Hz";
    // High cut reads raw + 8 in KHz: 0 gives 8KHz, 8 gives 16KHz.
    QTest::newRow("high cut bottom") << 44 << 0 << "8KHz";
    QTest::newRow("high cut top") << 44 << 8 << "16KHz";
    QTest::newRow("tens of ms zero") << 46 << 0 << "0ms";
    QTest::newRow("tens of ms 5") << 46 << 5 << "50ms";
    QTest::newRow("tens of ms top") << 46 << 64 << "640ms";
    QTest::newRow("short tens of ms top") << 81 << 25 << "250ms";
    QTest::newRow("4 filters") << 56 << 0 << "4 FILTERS";
    QTest::newRow("2 filters") << 56 << 1 << "2 FILTERS";
    // Reverb index 0 shows this text, while indices outside the list show lower-case "off" in the
    // test below.
    QTest::newRow("reverb off") << 80 << 0 << QString::fromUtf8("关");
    QTest::newRow("reverb cathedral") << 80 << 14 << "Cathedral";
    QTest::newRow("reverb last") << 80 << 18 << "Gated Plate B";
    QTest::newRow("tenths of s") << 82 << 15 << "1.5s";
    QTest::newRow("tenths of s top") << 82 << 60 << "6.0s";
    QTest::newRow("tenths of s zero") << 82 << 0 << "0.0s";
    QTest::newRow("half ms 89") << 89 << 5 << QStringLiteral("2.5") + kMilliseconds;
    QTest::newRow("half ms 89 zero") << 89 << 0 << QStringLiteral("0") + kMilliseconds;
    QTest::newRow("half ms 90") << 90 << 5 << "2.5";
    QTest::newRow("half ms 90 top") << 90 << 60 << "30.0";
    QTest::newRow("dBu bottom") << 160 << 0 << "-20dBu";
    QTest::newRow("dBu zero") << 160 << 20 << "0dBu";
    QTest::newRow("dBu top") << 160 << 40 << "20dBu";
    // Code 5 has no display of its own, so the text stays empty even for raw 1.
    QTest::newRow("no display") << 5 << 1 << "";
}

void TestMultSpinBox::shownText()
{
    QFETCH(int, code);
    QFETCH(int, raw);
    QFETCH(QString, text);
    CMultSpinBox box;
    // prepare bounds raw to the type's range, so every row here must lie inside it; the test below
    // widens the range to reach values outside the lists.
    prepare(box, code, raw);
    QCOMPARE(box.text(), text);
}

void TestMultSpinBox::listTypesShowNothingOutsideTheirLists_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");

    QTest::newRow("reverb past end") << 80 << 19 << "off";
    QTest::newRow("reverb far past end") << 80 << 1000 << "off";
    QTest::newRow("reverb negative") << 80 << -1 << "off";
    QTest::newRow("low cut past end") << 43 << 21 << "";
    QTest::newRow("low cut negative") << 83 << -3 << "";
    QTest::newRow("high cut past end") << 44 << 9 << "";
    QTest::newRow("high cut negative") << 44 << -1 << "";
}

// A page may widen the range beyond the list, or a program may carry a
// byte the list does not have.
void TestMultSpinBox::listTypesShowNothingOutsideTheirLists()
{
    QFETCH(int, code);
    QFETCH(int, raw);
    QFETCH(QString, text);
    CMultSpinBox box;
    box.setType(code);
    // The range is widened after setType, which would otherwise replace it, so raw values outside
    // a list reach the text conversion unbounded.
    box.setRange(-1000, 1000);
    box.setValue(raw);
    QCOMPARE(box.text(), text);
}

// Worked rows: dB "-12.5" gives -12.5 × 2 + 60 = 35. Tens of ms "12" stays 12 and shows "120ms".
// Half ms 90 "1.2" doubles to 2.4, is cut to 2 and shows "1.0". Percent 45 "150" is bounded to
// 100. Low cut "150" selects index 3 and high cut "12khz" index 4.
void TestMultSpinBox::typedText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("shown");

    QTest::newRow("on") << 0 << 0 << "ON" << 1 << "ON";
    QTest::newRow("off lower case") << 40 << 1 << "off" << 0 << "OFF";
    QTest::newRow("dB") << 1 << 60 << "-12.5" << 35 << "-12.5dB";
    // A lone minus is no number, so Enter leaves the starting value: 40 still shows -10.0dB, and
    // dBu's 30 still shows 10dBu.
    QTest::newRow("dB lone minus keeps") << 1 << 40 << "-" << 40 << "-10.0dB";
    QTest::newRow("polarity -") << 2 << 0 << "-" << 1 << "-";
    QTest::newRow("polarity +") << 2 << 1 << "+" << 0 << "+";
    QTest::newRow("percent") << 41 << 0 << "75" << 75 << "75%";
    QTest::newRow("percent bounded") << 45 << 0 << "150" << 100 << "100%";
    // Units are optional and any case on input, but the display always returns to its own
    // spelling, such as "150Hz".
    QTest::newRow("low cut lower case") << 43 << 0 << "150hz" << 3 << "150Hz";
    QTest::newRow("low cut bare") << 43 << 0 << "150" << 3 << "150Hz";
    QTest::newRow("low cut off") << 83 << 5 << "OFF" << 0 << "OFF";
    QTest::newRow("high cut lower case") << 44 << 0 << "12khz" << 4 << "12KHz";
    QTest::newRow("high cut bare") << 44 << 0 << "16" << 8 << "16KHz";
    QTest::newRow("tens of ms") << 46 << 0 << "12" << 12 << "120ms";
    QTest::newRow("short tens of ms bounded") << 81 << 0 << "30" << 25 << "250ms";
    QTest::newRow("2 filters") << 56 << 0 << "2 filters" << 1 << "2 FILTERS";
    QTest::newRow("reverb name") << 80 << 0 << "Cathedral" << 14 << "Cathedral";
    QTest::newRow("tenths of s") << 82 << 0 << "2.5" << 25 << "2.5s";
    QTest::newRow("tenths of s with unit") << 82 << 0 << "4.0s" << 40 << "4.0s";
    QTest::newRow("tenths of s whole") << 82 << 0 << "3" << 30 << "3.0s";
    QTest::newRow("half ms 89") << 89 << 0 << "2.5" << 5 << QStringLiteral("2.5") + kMilliseconds;
    QTest::newRow("half ms 90") << 90 << 0 << "12.5" << 25 << "12.5";
    QTest::newRow("half ms 90 truncates") << 90 << 0 << "1.2" << 2 << "1.0";
    QTest::newRow("dBu negative") << 160 << 20 << "-5" << 15 << "-5dBu";
    QTest::newRow("dBu top") << 160 << 0 << "20" << 40 << "20dBu";
    QTest::newRow("dBu bottom") << 160 << 20 << "-20" << 0 << "-20dBu";
    QTest::newRow("dBu lone minus keeps") << 160 << 30 << "-" << 30 << "10dBu";
}

void TestMultSpinBox::typedText()
{
    QFETCH(int, code);
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    QFETCH(QString, shown);
    CMultSpinBox box;
    prepare(box, code, start);
    QVERIFY(showFocused(box));

    typeOver(box, typed);
    pressEnter(box);
    // Value and text are both checked, so a parse that lands on the right value but leaves the
    // typed spelling in the editor fails.
    QCOMPARE(box.value(), expected);
    QCOMPARE(box.text(), shown);
}

// Each row pairs keystrokes with the editor text they leave, so the refused characters are the
// ones missing: low cut "155" keeps "15", percent drops a fourth digit, and dBu "-123" keeps
// "-12". The tenths-of-s editor keeps a single digit before any point.
void TestMultSpinBox::refusedKeystrokes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("low cut off the list") << 43 << "155"
                                          << "15";
    QTest::newRow("high cut off the list") << 44 << "17"
                                           << "1";
    QTest::newRow("on/off other word") << 0 << "OX"
                                       << "O";
    QTest::newRow("percent four digits") << 41 << "1234"
                                         << "123%";
    QTest::newRow("dBu three digits") << 160 << "-123"
                                      << "-12dBu";
    QTest::newRow("half ms letter") << 90 << "2x5"
                                    << "25";
    QTest::newRow("tenths of s two digits") << 82 << "12"
                                            << "1";
}

void TestMultSpinBox::refusedKeystrokes()
{
    QFETCH(int, code);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    CMultSpinBox box;
    prepare(box, code, 0);
    QVERIFY(showFocused(box));

    typeOver(box, typed);
    // Read before Enter, the editor shows what the validator let through keystroke by keystroke.
    QCOMPARE(editorOf(box)->text(), shown);
}

void TestMultSpinBox::everyShownTextReadsBack_data()
{
    QTest::addColumn<int>("code");

    // One code for each display family above, plus 81 for the shorter tens-of-ms range.
    for (const int code : {0, 1, 2, 41, 43, 44, 46, 56, 80, 81, 82, 89, 90, 160})
        QTest::addRow("type %d", code) << code;
}

// Whatever a type shows, entered again as a whole, is accepted and selects
// the same value (for 89, 90 and 160 the display carries the unit).
void TestMultSpinBox::everyShownTextReadsBack()
{
    QFETCH(int, code);
    CMultSpinBox box;
    prepare(box, code, 0);
    QVERIFY(showFocused(box));

    const int maximum = box.maximum();
    // Walks every raw value in the type's range, so the list types are checked entry by entry.
    for (int raw = 0; raw <= maximum; ++raw) {
        box.setValue(raw);
        const QString shown = box.text();
        // The value first moves to the other end of the range, so a text that is refused or
        // ignored leaves a different value and fails; raw 0 moves to the maximum instead of to
        // itself.
        box.setValue(raw == 0 ? maximum : 0);
        enterWholeText(box, shown);
        QVERIFY2(box.value() == raw,
                 qPrintable(QStringLiteral("%1 read back as %2").arg(shown).arg(box.value())));
    }
}

void TestMultSpinBox::partlyTypedNameStaysPending()
{
    CMultSpinBox box;
    box.setType(CMultSpinBox::ReverbType);
    // Index 3 is the value that must survive the partial name.
    box.setValue(3);
    QVERIFY(showFocused(box)); // keyboard tracking on: every acceptable text counts
    QSignalSpy changes(&box, &QSpinBox::valueChanged);

    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("Cathe"));
    QCOMPARE(editorOf(box)->text(), QStringLiteral("Cathe"));
    QString pending = QStringLiteral("Cathe");
    int pos = pending.size();
    // Intermediate means the text may still grow into a valid name, so the editor keeps "Cathe"
    // while the value stays 3 and nothing is emitted, even with tracking on.
    QCOMPARE(box.validate(pending, pos), QValidator::Intermediate);
    QCOMPARE(box.value(), 3);
    QCOMPARE(changes.count(), 0);

    // Completing the name to "Cathedral" makes the text acceptable, and with tracking on the value
    // becomes 14 without Enter.
    QTest::keyClicks(&box, QStringLiteral("dral"));
    QCOMPARE(box.value(), 14);
}

// The editor refuses a keystroke only when the text before it was valid, so
// a type change must leave a text the new pattern accepts.
void TestMultSpinBox::keystrokeRefusedRightAfterTypeChange()
{
    CMultSpinBox box;
    // The box is shown before the type changes, so setType itself must rewrite the live editor,
    // from "OFF" to "0ms".
    QVERIFY(showFocused(box));
    box.setType(CMultSpinBox::TensOfMs);
    QCOMPARE(editorOf(box)->text(), QStringLiteral("0ms"));

    editorOf(box)->setCursorPosition(0);
    QTest::keyClick(&box, Qt::Key_Delete); // would leave "ms"
    QCOMPARE(editorOf(box)->text(), QStringLiteral("0ms"));
    // A letter is refused as well, which can only happen because "0ms" already passes the new
    // type's pattern.
    QTest::keyClicks(&box, QStringLiteral("x"));
    QCOMPARE(editorOf(box)->text(), QStringLiteral("0ms"));
}

void TestMultSpinBox::typeChangeBoundsValueAndCodesWithoutDisplayKeepSettings()
{
    CMultSpinBox box;
    box.setType(41);
    box.setValue(80);
    QCOMPARE(box.text(), QStringLiteral("80%"));

    // The dB range tops out at 60, so the percent value 80 is bounded to 60, which shows "0dB".
    box.setType(1);
    QCOMPARE(box.value(), 60);
    QCOMPARE(box.text(), QStringLiteral("0dB"));

    // Code 5 is reported as the type but keeps the previous suffix and maximum; its empty display
    // plus the suffix leaves just "dB".
    box.setType(5);
    QCOMPARE(box.type(), 5);
    QCOMPARE(box.suffix(), QStringLiteral("dB"));
    QCOMPARE(box.maximum(), 60);
    QCOMPARE(box.text(), QStringLiteral("dB"));

    // These codes also have no display and leave the dB settings untouched.
    for (const int code : {-1, 39, 63, 79, 91, 159, 161}) {
        box.setType(code);
        QCOMPARE(box.maximum(), 60);
        QCOMPARE(box.text(), QStringLiteral("dB"));
    }
}

void TestMultSpinBox::halfMsKeepsThePageSuffix()
{
    CMultSpinBox box;
    // The page's maximum and suffix are set before the type.
    box.setMaximum(127);
    box.setSuffix(QStringLiteral(" ms"));
    prepare(box, CMultSpinBox::HalfMs, 5);
    QCOMPARE(box.suffix(), QStringLiteral(" ms"));
    // The half-ms type replaces the maximum with 60 but keeps the page's " ms", so raw 5 reads
    // "2.5 ms".
    QCOMPARE(box.maximum(), 60);
    QCOMPARE(box.text(), QStringLiteral("2.5 ms"));

    QVERIFY(showFocused(box));
    typeOver(box, QStringLiteral("7.5"));
    pressEnter(box);
    // "7.5" is doubled to 15 while the page's suffix is present.
    QCOMPARE(box.value(), 15);
}

void TestMultSpinBox::typedValueEmittedOnlyWhenEditingFinishes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");

    // dB "-25" gives (-25 + 30) × 2 = 10; dBu "-15" gives -15 + 20 = 5; half ms "12.5" gives 25.
    QTest::newRow("dB") << 1 << 60 << "-25" << 10;
    QTest::newRow("dBu") << 160 << 20 << "-15" << 5;
    QTest::newRow("half ms") << 90 << 0 << "12.5" << 25;
    QTest::newRow("percent") << 41 << 0 << "75" << 75;
}

void TestMultSpinBox::typedValueEmittedOnlyWhenEditingFinishes()
{
    QFETCH(int, code);
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    CMultSpinBox box;
    prepare(box, code, start);
    QVERIFY(showFocused(box));
    QSignalSpy changes(&box, &QSpinBox::valueChanged);

    typeOver(box, typed);
    // While typing, no partial value such as "-2" is emitted.
    QCOMPARE(changes.count(), 0);

    pressEnter(box);
    QCOMPARE(changes.count(), 1);
    // Exactly one signal, carrying the final parsed value.
    QCOMPARE(changes.first().first().toInt(), expected);
}

// QTEST_MAIN supplies main() and the application object these widget tests need.
QTEST_MAIN(TestMultSpinBox)
#include "tst_multspinbox.moc"
