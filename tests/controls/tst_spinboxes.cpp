// The fixed-conversion spin boxes: raw value to text, typed text to raw
// value, refused keystrokes, and when a typed value is emitted.

#include "controls/spinboxes.h"

#include "spinboxtyping.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace SpinBoxTyping;

namespace {

// Builds a box for the kind name used in the data rows; the factory map is built once, and each
// call returns a new box owned by the returned pointer. An unknown kind yields an empty pointer,
// so every row's kind must be one of these keys.
std::unique_ptr<QSpinBox> makeBox(const QByteArray& kind)
{
    static const std::map<QByteArray, std::function<QSpinBox*()>> factories = {
        {"COutGain", [] { return new COutGainSpinBox; }},
        {"COKGain", [] { return new COKGainSpinBox; }},
        {"CMICGain", [] { return new CMICGainSpinBox; }},
        {"CSUBGain", [] { return new CSUBGainSpinBox; }},
        {"CMULTX", [] { return new CMULTX; }},
        {"CMULTY", [] { return new CMULTY; }},
        {"CHEX", [] { return new CHEXSpinBox; }},
        {"CFreq", [] { return new CFreqSpinBox; }},
        {"CEQQ", [] { return new CEQQSpinBox; }},
        {"Attack", [] { return new CCOMP_ATTACKSpinBox; }},
        {"Release", [] { return new CCOMP_RELEASESpinBox; }},
    };
    const auto factory = factories.find(kind);
    return std::unique_ptr<QSpinBox>(factory == factories.end() ? nullptr : factory->second());
}

// A box as a page sets it up: suffix and range, keyboard tracking off.
std::unique_ptr<QSpinBox> makePageBox(const QByteArray& kind, const QString& suffix, int minimum, int maximum,
                                      int value)
{
    std::unique_ptr<QSpinBox> box = makeBox(kind);
    if (box) {
        // Suffix first, then range, then value: setValue is bounded by the current range, so
        // CFreq's raw 394 set under its 0..99 would be kept at 99.
        box->setSuffix(suffix);
        box->setRange(minimum, maximum);
        box->setValue(value);
        // Tracking off makes typed text count only when editing finishes.
        box->setKeyboardTracking(false);
    }
    return box;
}

} // namespace

// Same Qt Test layout: each _data slot fills rows for the slot of the same name.
class TestSpinBoxes : public QObject
{
    Q_OBJECT

private slots:
    void constructorRanges_data();
    void constructorRanges();
    void freshBoxShowsItsUnit_data();
    void freshBoxShowsItsUnit();
    void shownText_data();
    void shownText();
    void typedText_data();
    void typedText();
    void refusedKeystrokes_data();
    void refusedKeystrokes();
    void everyShownTextReadsBack_data();
    void everyShownTextReadsBack();
    void typedValueEmittedOnlyWhenEditingFinishes();
    void arrowStepEmitsAtOnce();
    void textsIgnoreDesktopLocale();
    void qBoxTypeChangeKeepsItsOnlyDisplay();
};

void TestSpinBoxes::constructorRanges_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    // Boxes without a range of their own keep QSpinBox's 0..99.
    QTest::newRow("out gain") << QByteArray("COutGain") << 0 << 99;
    // Knee input and output use 0..192, hex 0..255 and Q 0..39, each set by the box itself.
    QTest::newRow("frequency") << QByteArray("CFreq") << 0 << 99;
    QTest::newRow("knee input") << QByteArray("CMULTX") << 0 << 192;
    QTest::newRow("knee output") << QByteArray("CMULTY") << 0 << 192;
    QTest::newRow("hex") << QByteArray("CHEX") << 0 << 255;
    QTest::newRow("q") << QByteArray("CEQQ") << 0 << 39;
}

void TestSpinBoxes::constructorRanges()
{
    QFETCH(QByteArray, kind);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    // makeBox, not makePageBox, so the range is whatever the constructor left.
    const std::unique_ptr<QSpinBox> box = makeBox(kind);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
}

void TestSpinBoxes::freshBoxShowsItsUnit_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("text");

    // Raw 0 shown with no suffix: knee output starts at the top, 6.0, and Q at 0.011.
    QTest::newRow("out gain") << QByteArray("COutGain") << "-40.0";
    QTest::newRow("ok gain") << QByteArray("COKGain") << "-30.0";
    QTest::newRow("knee input") << QByteArray("CMULTX") << "-90.0";
    QTest::newRow("knee output") << QByteArray("CMULTY") << "6.0";
    QTest::newRow("hex") << QByteArray("CHEX") << "00";
    QTest::newRow("frequency") << QByteArray("CFreq") << "10.0";
    QTest::newRow("q") << QByteArray("CEQQ") << "0.011";
    QTest::newRow("attack") << QByteArray("Attack") << "0.10";
    QTest::newRow("release") << QByteArray("Release") << "0.010";
}

// Before the page touches it, a box already shows raw 0 in its unit.
void TestSpinBoxes::freshBoxShowsItsUnit()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, text);
    const std::unique_ptr<QSpinBox> box = makeBox(kind);
    QCOMPARE(box->text(), text);
}

void TestSpinBoxes::shownText_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");

    const QString dB = QStringLiteral("dB");
    // Gains move half a dB a step from their bottom: out gain -40 + raw / 2 (80 gives 0.0), OK
    // gain -30 + raw / 2, mic -24 + raw / 2 (60 gives 6.0), sub -20 + raw / 2 (60 gives 10.0).
    QTest::newRow("out gain 0 dB") << QByteArray("COutGain") << dB << 80 << "0.0dB";
    QTest::newRow("out gain bottom") << QByteArray("COutGain") << dB << 0 << "-40.0dB";
    QTest::newRow("ok gain bottom") << QByteArray("COKGain") << dB << 0 << "-30.0dB";
    QTest::newRow("ok gain 0 dB") << QByteArray("COKGain") << dB << 60 << "0.0dB";
    QTest::newRow("ok gain half step") << QByteArray("COKGain") << dB << 59 << "-0.5dB";
    QTest::newRow("mic gain bottom") << QByteArray("CMICGain") << dB << 0 << "-24.0dB";
    QTest::newRow("mic gain top") << QByteArray("CMICGain") << dB << 60 << "6.0dB";
    QTest::newRow("sub gain bottom") << QByteArray("CSUBGain") << dB << 0 << "-20.0dB";
    QTest::newRow("sub gain top") << QByteArray("CSUBGain") << dB << 60 << "10.0dB";
    // Knee x reads -90 + raw / 2 (180 gives 0.0); knee y runs the other way, 6 - raw / 2 (12 gives
    // 0.0, 192 gives -90.0).
    QTest::newRow("knee x bottom") << QByteArray("CMULTX") << QString() << 0 << "-90.0";
    QTest::newRow("knee x 0 dB") << QByteArray("CMULTX") << QString() << 180 << "0.0";
    QTest::newRow("knee x top") << QByteArray("CMULTX") << QString() << 192 << "6.0";
    QTest::newRow("knee y top") << QByteArray("CMULTY") << QString() << 0 << "6.0";
    QTest::newRow("knee y 0 dB") << QByteArray("CMULTY") << QString() << 12 << "0.0";
    QTest::newRow("knee y below 0 dB") << QByteArray("CMULTY") << QString() << 13 << "-0.5";
    QTest::newRow("knee y bottom") << QByteArray("CMULTY") << QString() << 192 << "-90.0";
    // Hex is always two upper-case digits, zero-padded.
    QTest::newRow("hex zero") << QByteArray("CHEX") << QString() << 0 << "00";
    QTest::newRow("hex one digit") << QByteArray("CHEX") << QString() << 10 << "0A";
    QTest::newRow("hex 80") << QByteArray("CHEX") << QString() << 80 << "50";
    QTest::newRow("hex top") << QByteArray("CHEX") << QString() << 255 << "FF";
    // Frequency reads a table with tenths up to index 118 (99.0) and whole hertz from 119 (101);
    // index 238 is 1000 and 394, the last, is 20200.
    QTest::newRow("freq first") << QByteArray("CFreq") << QString() << 0 << "10.0";
    QTest::newRow("freq tenths") << QByteArray("CFreq") << QString() << 6 << "11.3";
    QTest::newRow("freq last tenths") << QByteArray("CFreq") << QString() << 118 << "99.0";
    QTest::newRow("freq first whole Hz") << QByteArray("CFreq") << QString() << 119 << "101";
    QTest::newRow("freq 1 kHz") << QByteArray("CFreq") << QStringLiteral("Hz") << 238 << "1000Hz";
    QTest::newRow("freq last") << QByteArray("CFreq") << QString() << 394 << "20200";
    // Q shows three decimals; attack shows two decimals in ms and release three in s.
    QTest::newRow("q first") << QByteArray("CEQQ") << QString() << 0 << "0.011";
    QTest::newRow("q short entry") << QByteArray("CEQQ") << QString() << 22 << "0.370";
    QTest::newRow("q octave") << QByteArray("CEQQ") << QString() << 33 << "1.414";
    QTest::newRow("q last") << QByteArray("CEQQ") << QString() << 39 << "3.595";
    QTest::newRow("attack first") << QByteArray("Attack") << QStringLiteral("ms") << 0 << "0.10ms";
    QTest::newRow("attack 1 ms") << QByteArray("Attack") << QStringLiteral("ms") << 60 << "1.00ms";
    QTest::newRow("attack last") << QByteArray("Attack") << QStringLiteral("ms") << 127 << "100.00ms";
    QTest::newRow("release first") << QByteArray("Release") << QStringLiteral("s") << 0 << "0.010s";
    QTest::newRow("release 2 s") << QByteArray("Release") << QStringLiteral("s") << 107 << "2.000s";
    QTest::newRow("release last") << QByteArray("Release") << QStringLiteral("s") << 127 << "5.000s";

    // Values a page or a loaded program may hold beyond the tables: read
    // at the nearest end, never past it.
    QTest::newRow("freq past end") << QByteArray("CFreq") << QString() << 395 << "20200";
    QTest::newRow("freq far past end") << QByteArray("CFreq") << QString() << 100000 << "20200";
    QTest::newRow("freq negative") << QByteArray("CFreq") << QString() << -1 << "10.0";
    QTest::newRow("q past end") << QByteArray("CEQQ") << QString() << 40 << "3.595";
    QTest::newRow("q negative") << QByteArray("CEQQ") << QString() << -7 << "0.011";
    QTest::newRow("attack past end") << QByteArray("Attack") << QString() << 255 << "100.00";
    QTest::newRow("attack negative") << QByteArray("Attack") << QString() << -1 << "0.10";
    QTest::newRow("release past end") << QByteArray("Release") << QString() << 128 << "5.000";
    QTest::newRow("release negative") << QByteArray("Release") << QString() << -128 << "0.010";
}

void TestSpinBoxes::shownText()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, suffix);
    QFETCH(int, raw);
    QFETCH(QString, text);
    const std::unique_ptr<QSpinBox> box = makeBox(kind);
    box->setSuffix(suffix);
    // The wide range lets out-of-table rows reach the display unbounded; the suffix is set per
    // row, with QString() for none.
    box->setRange(-1000000, 1000000);
    box->setValue(raw);
    QCOMPARE(box->text(), text);
}

void TestSpinBoxes::typedText_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");

    const QString dB = QStringLiteral("dB");
    // OK gain "-12.5" gives (-12.5 + 30) × 2 = 35; "-0.3" gives 59.4, cut to 59; "5" gives 70,
    // bounded to 60.
    QTest::newRow("ok gain -12.5") << QByteArray("COKGain") << dB << 60 << 60 << "-12.5" << 35;
    QTest::newRow("ok gain truncates") << QByteArray("COKGain") << dB << 60 << 60 << "-0.3" << 59;
    QTest::newRow("ok gain lone minus keeps") << QByteArray("COKGain") << dB << 60 << 40 << "-" << 40;
    QTest::newRow("ok gain bottom") << QByteArray("COKGain") << dB << 60 << 60 << "-30" << 0;
    QTest::newRow("ok gain above range") << QByteArray("COKGain") << dB << 60 << 0 << "5" << 60;
    // Out gain with maximum 120: (-3.5 + 40) × 2 = 73.
    QTest::newRow("out gain") << QByteArray("COutGain") << dB << 120 << 80 << "-3.5" << 73;
    QTest::newRow("mic gain top") << QByteArray("CMICGain") << dB << 60 << 0 << "6" << 60;
    QTest::newRow("mic gain bottom") << QByteArray("CMICGain") << dB << 60 << 60 << "-24" << 0;
    QTest::newRow("sub gain") << QByteArray("CSUBGain") << dB << 60 << 60 << "-2.5" << 35;
    QTest::newRow("knee x 0 dB") << QByteArray("CMULTX") << QString() << 192 << 100 << "0" << 180;
    QTest::newRow("knee x bottom") << QByteArray("CMULTX") << QString() << 192 << 100 << "-90" << 0;
    QTest::newRow("knee x truncates") << QByteArray("CMULTX") << QString() << 192 << 100 << "-0.3" << 179;
    // A cleared knee editor reads as 0 dB, which is raw 180 for x and raw 12 for y.
    QTest::newRow("knee x cleared") << QByteArray("CMULTX") << QString() << 192 << 100 << "" << 180;
    QTest::newRow("knee y 0 dB") << QByteArray("CMULTY") << QString() << 192 << 100 << "0" << 12;
    QTest::newRow("knee y half step") << QByteArray("CMULTY") << QString() << 192 << 100 << "-0.5" << 13;
    QTest::newRow("knee y top") << QByteArray("CMULTY") << QString() << 192 << 100 << "6" << 0;
    QTest::newRow("knee y cleared") << QByteArray("CMULTY") << QString() << 192 << 100 << "" << 12;
    QTest::newRow("hex lower case") << QByteArray("CHEX") << QString() << 255 << 0 << "1f" << 31;
    QTest::newRow("hex top") << QByteArray("CHEX") << QString() << 255 << 0 << "FF" << 255;
    QTest::newRow("hex one digit") << QByteArray("CHEX") << QString() << 255 << 0 << "a" << 10;
    QTest::newRow("freq 1 kHz") << QByteArray("CFreq") << QString() << 394 << 0 << "1000" << 238;
    QTest::newRow("freq with unit") << QByteArray("CFreq") << QStringLiteral("Hz") << 394 << 0 << "1000"
                                    << 238;
    // 99.5 lies between 99.0 (118) and 101 (119) and selects 119, the entry above, although 99.0
    // is nearer. Values past the last entry select 394, and 10 selects the first.
    QTest::newRow("freq between points") << QByteArray("CFreq") << QString() << 394 << 0 << "99.5" << 119;
    QTest::newRow("freq 20 Hz") << QByteArray("CFreq") << QString() << 394 << 0 << "20" << 36;
    QTest::newRow("freq lowest") << QByteArray("CFreq") << QString() << 394 << 100 << "10" << 0;
    QTest::newRow("freq above table") << QByteArray("CFreq") << QString() << 394 << 0 << "30000" << 394;
    QTest::newRow("q exact") << QByteArray("CEQQ") << QString() << 39 << 0 << "1.414" << 33;
    // 1.5 falls after 1.414 at 33 and selects 34; 4 is past the table and selects 39.
    QTest::newRow("q between") << QByteArray("CEQQ") << QString() << 39 << 0 << "1.5" << 34;
    QTest::newRow("q above table") << QByteArray("CEQQ") << QString() << 39 << 0 << "4" << 39;
    QTest::newRow("attack 12.5") << QByteArray("Attack") << QStringLiteral("ms") << 127 << 0 << "12.5" << 101;
    // Attack "0.15" selects index 4 and release "0.012" its exact entry 1; values past either
    // table select 127.
    QTest::newRow("attack 0.15") << QByteArray("Attack") << QStringLiteral("ms") << 127 << 0 << "0.15" << 4;
    QTest::newRow("attack above table")
        << QByteArray("Attack") << QStringLiteral("ms") << 127 << 0 << "200" << 127;
    QTest::newRow("release 2") << QByteArray("Release") << QStringLiteral("s") << 127 << 0 << "2" << 107;
    QTest::newRow("release exact") << QByteArray("Release") << QStringLiteral("s") << 127 << 0 << "0.012"
                                   << 1;
    QTest::newRow("release above table")
        << QByteArray("Release") << QStringLiteral("s") << 127 << 0 << "6" << 127;
}

void TestSpinBoxes::typedText()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, suffix);
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    // The range runs 0..maximum per row.
    const std::unique_ptr<QSpinBox> box = makePageBox(kind, suffix, 0, maximum, start);
    QVERIFY(showFocused(*box));

    typeOver(*box, typed);
    pressEnter(*box);
    QCOMPARE(box->value(), expected);
}

void TestSpinBoxes::refusedKeystrokes_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // The missing characters are the refused ones: a third hex digit and letters past F, letters
    // and a second minus in gains, a second decimal point, and any minus on Q and release, which
    // have no negative entries. The suffix still appears after what was kept.
    QTest::newRow("hex third digit") << QByteArray("CHEX") << QString() << "1f3"
                                     << "1f";
    QTest::newRow("hex letter past F") << QByteArray("CHEX") << QString() << "g1"
                                       << "1";
    QTest::newRow("gain letter") << QByteArray("COKGain") << "dB"
                                 << "1x2"
                                 << "12dB";
    QTest::newRow("gain second minus") << QByteArray("COKGain") << "dB"
                                       << "--3"
                                       << "-3dB";
    QTest::newRow("knee second point") << QByteArray("CMULTX") << QString() << "1.2.5"
                                       << "1.25";
    QTest::newRow("freq letter") << QByteArray("CFreq") << QString() << "1k0"
                                 << "10";
    QTest::newRow("q second point") << QByteArray("CEQQ") << QString() << "1.2.3"
                                    << "1.23";
    QTest::newRow("q minus") << QByteArray("CEQQ") << QString() << "-1"
                             << "1";
    QTest::newRow("attack letter") << QByteArray("Attack") << "ms"
                                   << "1a2"
                                   << "12ms";
    QTest::newRow("release minus") << QByteArray("Release") << "s"
                                   << "-2"
                                   << "2s";
}

void TestSpinBoxes::refusedKeystrokes()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, suffix);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // All rows share range 0..255 and start at 0.
    const std::unique_ptr<QSpinBox> box = makePageBox(kind, suffix, 0, 255, 0);
    QVERIFY(showFocused(*box));

    typeOver(*box, typed);
    QCOMPARE(editorOf(*box)->text(), shown);
}

void TestSpinBoxes::everyShownTextReadsBack_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("maximum");

    QTest::newRow("out gain") << QByteArray("COutGain") << "dB" << 120;
    QTest::newRow("ok gain") << QByteArray("COKGain") << "dB" << 60;
    QTest::newRow("mic gain") << QByteArray("CMICGain") << "dB" << 60;
    QTest::newRow("sub gain") << QByteArray("CSUBGain") << "dB" << 60;
    QTest::newRow("knee x") << QByteArray("CMULTX") << QString() << 192;
    QTest::newRow("knee y") << QByteArray("CMULTY") << QString() << 192;
    QTest::newRow("hex") << QByteArray("CHEX") << QString() << 255;
    QTest::newRow("freq") << QByteArray("CFreq") << QString() << 394;
    // Repeats frequency with the Hz suffix, so reading back must also work with the unit attached.
    QTest::newRow("freq with unit") << QByteArray("CFreq") << "Hz" << 394;
    QTest::newRow("q") << QByteArray("CEQQ") << QString() << 39;
    QTest::newRow("attack") << QByteArray("Attack") << "ms" << 127;
    QTest::newRow("release") << QByteArray("Release") << "s" << 127;
}

// What a box shows, entered again as a whole, selects the same value: the
// pattern accepts it and the parse is the display's inverse.
void TestSpinBoxes::everyShownTextReadsBack()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, suffix);
    QFETCH(int, maximum);
    const std::unique_ptr<QSpinBox> box = makePageBox(kind, suffix, 0, maximum, 0);
    QVERIFY(showFocused(*box));

    // Walks every raw value, so the table boxes are checked entry by entry.
    for (int raw = 0; raw <= maximum; ++raw) {
        box->setValue(raw);
        const QString shown = box->text();
        // The other end first, so a text that is refused or ignored leaves a different value; raw
        // 0 moves to the maximum.
        box->setValue(raw == 0 ? maximum : 0);
        enterWholeText(*box, shown);
        QVERIFY2(box->value() == raw,
                 qPrintable(QStringLiteral("%1 read back as %2").arg(shown).arg(box->value())));
    }
}

void TestSpinBoxes::typedValueEmittedOnlyWhenEditingFinishes()
{
    // Starts at raw 60, which is 0 dB.
    const std::unique_ptr<QSpinBox> box = makePageBox("COKGain", QStringLiteral("dB"), 0, 60, 60);
    QVERIFY(showFocused(*box));
    QSignalSpy changes(box.get(), &QSpinBox::valueChanged);

    typeOver(*box, QStringLiteral("-25"));
    QCOMPARE(changes.count(), 0); // no -2 on the way to -25
    QCOMPARE(box->value(), 60);

    pressEnter(*box);
    QCOMPARE(changes.count(), 1);
    // (-25 + 30) × 2 = 10.
    QCOMPARE(changes.first().first().toInt(), 10);

    // Leaving the box finishes editing as Enter does.
    typeOver(*box, QStringLiteral("-5.5"));
    QCOMPARE(changes.count(), 1);
    // The focus-out event is sent straight to the box.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box.get(), &focusOut);
    QCOMPARE(changes.count(), 2);
    // (-5.5 + 30) × 2 = 49.
    QCOMPARE(box->value(), 49);
}

void TestSpinBoxes::arrowStepEmitsAtOnce()
{
    // Raw 48 is -24 + 24 = 0.0 dB.
    const std::unique_ptr<QSpinBox> box = makePageBox("CMICGain", QStringLiteral("dB"), 0, 60, 48);
    QVERIFY(showFocused(*box));
    QSignalSpy changes(box.get(), &QSpinBox::valueChanged);

    QTest::keyClick(box.get(), Qt::Key_Up);
    // An arrow step emits at once even with tracking off: 49 reads 0.5dB.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(box->value(), 49);
    QCOMPARE(box->text(), QStringLiteral("0.5dB"));

    // A half-typed value is taken before the step, as one change.
    typeOver(*box, QStringLiteral("-3"));
    // "-3" gives (-3 + 24) × 2 = 42, and the step down gives 41.
    QTest::keyClick(box.get(), Qt::Key_Down);
    QCOMPARE(box->value(), 41);
}

void TestSpinBoxes::textsIgnoreDesktopLocale()
{
    // Copy of the default locale to restore afterwards.
    const QLocale saved;
    // German uses a comma as the decimal separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::unique_ptr<QSpinBox> gain = makePageBox("COKGain", QStringLiteral("dB"), 0, 60, 59);
    const std::unique_ptr<QSpinBox> q = makePageBox("CEQQ", QString(), 0, 39, 33);
    // Restored right after the boxes are built, so a failed compare cannot leave the German
    // default for later tests; the boxes built under it must still show points.
    QLocale::setDefault(saved);

    QCOMPARE(gain->text(), QStringLiteral("-0.5dB"));
    QCOMPARE(q->text(), QStringLiteral("1.414"));

    QVERIFY(showFocused(*gain));
    // A typed point must still parse: (-12.5 + 30) × 2 = 35.
    typeOver(*gain, QStringLiteral("-12.5"));
    pressEnter(*gain);
    QCOMPARE(gain->value(), 35);
}

void TestSpinBoxes::qBoxTypeChangeKeepsItsOnlyDisplay()
{
    CEQQSpinBox box;
    box.setValue(33);
    // On the Q box, setType leaves type 0, maximum 39 and the text for raw 33 unchanged.
    box.setType(2);
    QCOMPARE(box.type(), 0);
    QCOMPARE(box.maximum(), 39);
    QCOMPARE(box.text(), QStringLiteral("1.414"));
}

// QTEST_MAIN supplies main() and the application object these widget tests need.
QTEST_MAIN(TestSpinBoxes)
#include "tst_spinboxes.moc"
