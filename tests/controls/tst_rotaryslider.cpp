// The rotary knob: drag arithmetic, pointer angle and drawing.

#include "controls/rotaryslider.h"

#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

namespace {

// Centre of the 96 × 96 widget; drags press here and move relative to it. The press position
// itself never sets a value, only the movement after it does.
constexpr QPoint kGrip(48, 48);

// grab() renders the widget into a pixmap, so single pixels can be read without showing the
// widget.
QColor pixelAt(QWidget& widget, QPoint at)
{
    return widget.grab().toImage().pixelColor(at);
}

} // namespace

class TestRotarySlider : public QObject
{
    Q_OBJECT

private slots:
    void startsWithClickFocus();
    void dragStep_data();
    void dragStep();
    void pressAndReleaseWithoutMoveKeepsValue();
    void dragFollowsEachMoveAndEmits();
    void slowDragOnShortScaleStillMoves();
    void releaseCommitsWithoutTracking();
    void sweepAngle_data();
    void sweepAngle();
    void emptyRangeSurvivesPaintAndDrag();
    void imagesAreBuiltIn();
    void valueArcCoversTrackAtMaximum();
};

void TestRotarySlider::startsWithClickFocus()
{
    QRotarySlider knob;
    // A new knob takes focus by click only, with sweep mode 0 and style 0.
    QCOMPARE(knob.focusPolicy(), Qt::ClickFocus);
    QCOMPARE(int(knob.sweepMode()), 0);
    QCOMPARE(knob.styleNumber(), 0);
}

// On a 60-step scale each pixel is one step: up or right raise, down or left lower. (3, -5) takes
// the larger vertical part, 30 + 5 = 35; (4, 4) ties and goes horizontal, 30 + 4 = 34. With
// maximum 10 a pixel is half a step, so 10 up gives 2 + 5 = 7 and 1 up keeps 2. Moves of 500
// pixels stop at 0 or 60.
void TestRotarySlider::dragStep_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<int>("expected");

    QTest::newRow("up") << 60 << 30 << QPoint(0, -10) << 40;
    QTest::newRow("right") << 60 << 30 << QPoint(10, 0) << 40;
    QTest::newRow("left") << 60 << 30 << QPoint(-10, 0) << 20;
    QTest::newRow("down") << 60 << 30 << QPoint(0, 10) << 20;
    QTest::newRow("larger movement wins") << 60 << 30 << QPoint(3, -5) << 35;
    QTest::newRow("tie goes to horizontal") << 60 << 30 << QPoint(4, 4) << 34;
    QTest::newRow("short scale halves") << 10 << 2 << QPoint(0, -10) << 7;
    QTest::newRow("short scale one pixel") << 10 << 2 << QPoint(0, -1) << 2;
    QTest::newRow("stops at 0") << 60 << 30 << QPoint(0, 500) << 0;
    QTest::newRow("stops at maximum") << 60 << 30 << QPoint(0, -500) << 60;
}

void TestRotarySlider::dragStep()
{
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(QPoint, move);
    QFETCH(int, expected);
    QRotarySlider knob;
    // The size makes kGrip the centre.
    knob.resize(96, 96);
    knob.setRange(0, maximum);
    knob.setValue(start);

    QTest::mousePress(&knob, Qt::LeftButton, {}, kGrip);
    QTest::mouseMove(&knob, kGrip + move);
    QCOMPARE(knob.value(), expected);
    // The slider counts as down between press and release; the release at the same point adds
    // nothing.
    QVERIFY(knob.isSliderDown());
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, kGrip + move);
    QCOMPARE(knob.value(), expected);
    QVERIFY(!knob.isSliderDown());
}

void TestRotarySlider::pressAndReleaseWithoutMoveKeepsValue()
{
    QRotarySlider knob;
    knob.setRange(0, 60);
    knob.setValue(25);
    QSignalSpy changes(&knob, &QAbstractSlider::valueChanged);

    // Press and release at one point must neither change the value nor emit.
    QTest::mousePress(&knob, Qt::LeftButton, {}, kGrip);
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, kGrip);
    QCOMPARE(knob.value(), 25);
    QCOMPARE(changes.count(), 0);
}

// The drag is relative to the previous pointer position, not to the press.
void TestRotarySlider::dragFollowsEachMoveAndEmits()
{
    QRotarySlider knob;
    knob.setRange(0, 60);
    knob.setValue(30);
    QSignalSpy changes(&knob, &QAbstractSlider::valueChanged);

    QTest::mousePress(&knob, Qt::LeftButton, {}, kGrip);
    QTest::mouseMove(&knob, kGrip + QPoint(0, -4));
    QTest::mouseMove(&knob, kGrip + QPoint(0, -6));
    QTest::mouseMove(&knob, kGrip + QPoint(0, -3));
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, kGrip + QPoint(0, -3));

    // Trace: -4 gives 34, a further -2 gives 36, then 3 back down gives 33, each change emitted as
    // it happens.
    QCOMPARE(knob.value(), 33);
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.at(0).first().toInt(), 34);
    QCOMPARE(changes.at(1).first().toInt(), 36);
    QCOMPARE(changes.at(2).first().toInt(), 33);
}

// On a scale below 20 a pixel is half a step: pixel-by-pixel moves must add
// up rather than each being cut to nothing.
void TestRotarySlider::slowDragOnShortScaleStillMoves()
{
    QRotarySlider knob;
    knob.setRange(0, 10);
    knob.setValue(2);

    QTest::mousePress(&knob, Qt::LeftButton, {}, kGrip);
    QPoint pointer = kGrip;
    for (int i = 0; i < 5; ++i) {
        pointer += QPoint(0, -1);
        QTest::mouseMove(&knob, pointer);
    }
    QCOMPARE(knob.value(), 4); // 5 half steps: two whole steps, one pending

    pointer += QPoint(0, 1); // back down cancels the pending half step
    QTest::mouseMove(&knob, pointer);
    pointer += QPoint(0, 1);
    QTest::mouseMove(&knob, pointer);
    QCOMPARE(knob.value(), 4);
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, pointer);

    // A new drag starts without the old remainder.
    QTest::mousePress(&knob, Qt::LeftButton, {}, kGrip);
    QTest::mouseMove(&knob, kGrip + QPoint(1, 0));
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, kGrip + QPoint(1, 0));
    // One pixel is half a step, so the value stays 4.
    QCOMPARE(knob.value(), 4);
}

void TestRotarySlider::releaseCommitsWithoutTracking()
{
    QRotarySlider knob;
    knob.setRange(0, 60);
    knob.setValue(10);
    // With tracking off, the slider position follows the drag but value() waits for the release.
    knob.setTracking(false);
    QSignalSpy changes(&knob, &QAbstractSlider::valueChanged);

    QTest::mousePress(&knob, Qt::LeftButton, {}, kGrip);
    QTest::mouseMove(&knob, kGrip + QPoint(0, -5));
    QTest::mouseMove(&knob, kGrip + QPoint(0, -8));
    // 10 + 5 + 3 = 18 while value() is still 10.
    QCOMPARE(knob.sliderPosition(), 18);
    QCOMPARE(changes.count(), 0);
    // The release point is one pixel above the last move, and that pixel counts too: 18 + 1 = 19,
    // committed with a single signal.
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, kGrip + QPoint(0, -9));
    QCOMPARE(knob.value(), 19);
    QCOMPARE(changes.count(), 1);
}

// Mode 0 spreads 270 degrees over the range, so 30 of 60 gives 135, and mode 4 on range 10 also
// reaches 270. Modes 5, 10 and 30 in these rows give 4.5 degrees a step from the minimum, cut to
// whole degrees: 30 steps give 135, 10 give 45, 7 give 31.5 cut to 31. An empty range gives 0 in
// both modes.
void TestRotarySlider::sweepAngle_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("sweepMode");
    QTest::addColumn<double>("angle");

    QTest::newRow("minimum") << 0 << 60 << 0 << 0 << 0.0;
    QTest::newRow("middle") << 0 << 60 << 30 << 0 << 135.0;
    QTest::newRow("maximum") << 0 << 60 << 60 << 0 << 270.0;
    QTest::newRow("short scale maximum") << 0 << 10 << 10 << 4 << 270.0;
    QTest::newRow("scaled, maximum 60") << 0 << 60 << 60 << 10 << 270.0;
    QTest::newRow("scaled, maximum 30") << 0 << 30 << 30 << 10 << 135.0;
    QTest::newRow("scaled, 4.5 degrees a step") << 0 << 30 << 10 << 30 << 45.0;
    QTest::newRow("scaled, whole degrees") << 0 << 7 << 7 << 5 << 31.0;
    QTest::newRow("empty range") << 5 << 5 << 5 << 0 << 0.0;
    QTest::newRow("empty scaled range") << 5 << 5 << 5 << 10 << 0.0;
}

void TestRotarySlider::sweepAngle()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, sweepMode);
    QFETCH(double, angle);
    QRotarySlider knob;
    knob.setRange(minimum, maximum);
    knob.setValue(value);
    // sweepMode is stored as quint8.
    knob.setSweepMode(quint8(sweepMode));
    QCOMPARE(knob.sweepAngle(), angle);
}

void TestRotarySlider::emptyRangeSurvivesPaintAndDrag()
{
    QRotarySlider knob;
    knob.resize(96, 96);
    // Minimum equals maximum, so painting must still produce an image and a drag must leave the
    // value at 0.
    knob.setRange(0, 0);
    QVERIFY(!knob.grab().isNull());

    QTest::mousePress(&knob, Qt::LeftButton, {}, kGrip);
    QTest::mouseMove(&knob, kGrip + QPoint(0, -7));
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, kGrip + QPoint(0, -7));
    QCOMPARE(knob.value(), 0);
}

void TestRotarySlider::imagesAreBuiltIn()
{
    // Both images come from the resource system; a missing resource loads as a null pixmap and
    // fails the size check.
    QCOMPARE(QPixmap(QStringLiteral(":/buttons/images/but/rot_backup.png")).size(), QSize(96, 96));
    QCOMPARE(QPixmap(QStringLiteral(":/buttons/images/but/rot_slider.png")).size(), QSize(51, 51));
}

// The top of the track lies outside the knob body: black while the value arc
// does not reach it, the arc's grey once it does.
void TestRotarySlider::valueArcCoversTrackAtMaximum()
{
    QRotarySlider knob;
    knob.resize(96, 96);
    knob.setRange(0, 60);
    // The top centre of the 96-pixel widget, on the track.
    const QPoint trackTop(48, 4);

    knob.setValue(0);
    QCOMPARE(pixelAt(knob, trackTop), QColor(Qt::black));

    knob.setValue(60);
    const QColor arc = pixelAt(knob, trackTop);
    // Arc grey means equal red, green and blue with red within 4 of 100, allowing small rendering
    // differences.
    QVERIFY2(qAbs(arc.red() - 100) <= 4 && arc.red() == arc.green() && arc.green() == arc.blue(),
             qPrintable(arc.name()));
}

// QTEST_MAIN supplies main() and the application object these widget tests need.
QTEST_MAIN(TestRotarySlider)
#include "tst_rotaryslider.moc"
