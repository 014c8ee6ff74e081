// The compressor-curve widgets: drag limits and the hand-over fields the
// owning page polls (moved point and send request).

#include "controls/compressorcurves.h"

#include <QTest>

#include <array>

namespace {

// Every default knee lies on the line x + y = 192: (30, 162), (60, 132) and so on up to (192, 0).
// That is the one-to-one line the first test checks, and the reference the other tests compare
// against to prove that untouched knees stayed put.
const std::array<QPoint, MikeMultComp::kKneeCount> kDefaultKnees
    = {QPoint(30, 162), QPoint(60, 132), QPoint(90, 102), QPoint(120, 72), QPoint(150, 42), QPoint(192, 0)};

// Sends a press, exactly one move and a release, all with the same button and no keyboard
// modifiers. The widget therefore sees a single motion event between grabbing and letting go.
void drag(QWidget& widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(&widget, button, {}, from);
    QTest::mouseMove(&widget, to);
    QTest::mouseRelease(&widget, button, {}, to);
}

} // namespace

class TestCompressorCurves : public QObject
{
    Q_OBJECT

private slots:
    void kneesStartOnTheOneToOneLine();
    void kneeDrag_data();
    void kneeDrag();
    void pressSelectsTheLaterOfOverlappingKnees();
    void pressAwayFromKneesOrWithRightButtonSelectsNothing_data();
    void pressAwayFromKneesOrWithRightButtonSelectsNothing();
    void resetKneesRestoresOnlyTheKnees();
    void kneeCurvePaints();

    // The same hand-over checks for the threshold/ratio widget. Here movedPoint and dragTarget use
    // 0 for the threshold handle and 1 for the ratio handle.
    void compressorStartsUntouched();
    void thresholdDrag_data();
    void thresholdDrag();
    void ratioDrag_data();
    void ratioDrag();
    void ratioHandleWinsWhenBothAreUnderThePointer();
    void noRatioHandleWhileSwitchedOff();
    void rightButtonSelectsNoHandle();
    void movedPointIsSetAgainAfterThePageTookIt();
    void compressorCurvePaints();
};

// ---- MikeMultComp -------------------------------------------------------------

void TestCompressorCurves::kneesStartOnTheOneToOneLine()
{
    MikeMultComp curve;
    QCOMPARE(curve.knees, kDefaultKnees);
    // A dragIndex and movedIndex of -1 mean no knee is held and none has been moved since the page
    // last looked. A sendRequest of 0 means nothing is waiting to be sent.
    QCOMPARE(int(curve.dragIndex), -1);
    QCOMPARE(int(curve.movedIndex), -1);
    QCOMPARE(int(curve.sendRequest), 0);
    QCOMPARE(int(curve.tailByte), 0);
}

// Each row drags one knee of the default set and gives where it must land. Knee 2 at (90, 102)
// stops 2 px short of knee 3's x (118, not 130) and of knee 1's y (130, not 150). It stops level
// with knee 3's y (72). Knee 3 stops 2 px right of knee 2 (92). Knee 0 stops 2 px left of knee 1
// (58) and no lower than 192. The last knee is held at x 192, with its y kept between knee 4's 42
// and 0.
void TestCompressorCurves::kneeDrag_data()
{
    QTest::addColumn<int>("knee");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("expected");

    QTest::newRow("free move") << 2 << QPoint(95, 100) << QPoint(95, 100);
    QTest::newRow("right past the next knee") << 2 << QPoint(130, 102) << QPoint(118, 102);
    QTest::newRow("down past the previous level") << 2 << QPoint(90, 150) << QPoint(90, 130);
    QTest::newRow("up past the next level") << 2 << QPoint(100, 50) << QPoint(100, 72);
    QTest::newRow("left past the previous knee") << 3 << QPoint(80, 95) << QPoint(92, 95);
    // For knee 3 at x 110 the highest allowed y is 58. That is stricter than knee 4's level of 42,
    // so this row tests a limit separate from the neighbour rule.
    QTest::newRow("above the headroom line") << 3 << QPoint(110, 20) << QPoint(110, 58);
    // These two rows pin the behaviour at the left edge: a target x of 0 lands on 2, while x 1 is
    // kept as it is.
    QTest::newRow("first knee to x 0") << 0 << QPoint(0, 170) << QPoint(2, 170);
    QTest::newRow("first knee to x 1") << 0 << QPoint(1, 170) << QPoint(1, 170);
    QTest::newRow("below the square") << 0 << QPoint(20, 250) << QPoint(20, 192);
    QTest::newRow("first knee past the second") << 0 << QPoint(80, 140) << QPoint(58, 140);
    QTest::newRow("last knee stays on the right edge") << 5 << QPoint(180, 30) << QPoint(192, 30);
    QTest::newRow("last knee not below the previous") << 5 << QPoint(100, 50) << QPoint(192, 42);
    QTest::newRow("last knee not above the top") << 5 << QPoint(191, -30) << QPoint(192, 0);
}

void TestCompressorCurves::kneeDrag()
{
    QFETCH(int, knee);
    QFETCH(QPoint, to);
    QFETCH(QPoint, expected);
    MikeMultComp curve;
    // A 194 x 194 size gives the 0..192 range that the expected limits assume.
    curve.resize(194, 194);

    // The press lands exactly on the knee, so that knee is selected before any motion.
    QTest::mousePress(&curve, Qt::LeftButton, {}, curve.knees[knee]);
    QCOMPARE(int(curve.dragIndex), knee);
    QTest::mouseMove(&curve, to);
    QCOMPARE(curve.knees[knee], expected);
    QCOMPARE(int(curve.movedIndex), knee);
    // A move that changes a knee records its index in movedIndex and sets sendRequest to 10. The
    // owning page polls these two fields.
    QCOMPARE(int(curve.sendRequest), 10);
    QTest::mouseRelease(&curve, Qt::LeftButton, {}, to);
    // Release only drops the grab. The test does not clear movedIndex here, so the page can still
    // pick up the change.
    QCOMPARE(int(curve.dragIndex), -1);

    // Only the dragged knee may change. A clamp must not push any neighbour along.
    for (int other = 0; other < MikeMultComp::kKneeCount; ++other) {
        if (other != knee)
            QCOMPARE(curve.knees[other], kDefaultKnees[other]);
    }
}

void TestCompressorCurves::pressSelectsTheLaterOfOverlappingKnees()
{
    MikeMultComp curve;
    // Knee 1 is moved to 6 px right of and 4 px above knee 0. The press at (33, 160) is within
    // reach of both, and the higher index wins.
    curve.knees[1] = QPoint(36, 158); // within reach of knee 0 at (30, 162)

    QTest::mousePress(&curve, Qt::LeftButton, {}, QPoint(33, 160));
    QCOMPARE(int(curve.dragIndex), 1);
    QTest::mouseRelease(&curve, Qt::LeftButton, {}, QPoint(33, 160));

    // The reach is 5 pixels each way, edges included.
    curve.resetKnees();
    // (55, 137) is dx -5, dy +5 from knee 1 at (60, 132). (95, 107) is dx +5, dy +5 from knee 2.
    // Both are still grabbed, so the reach includes its edges.
    QTest::mousePress(&curve, Qt::LeftButton, {}, QPoint(55, 137));
    QCOMPARE(int(curve.dragIndex), 1);
    QTest::mouseRelease(&curve, Qt::LeftButton, {}, QPoint(55, 137));
    QTest::mousePress(&curve, Qt::LeftButton, {}, QPoint(95, 107));
    QCOMPARE(int(curve.dragIndex), 2);
    QTest::mouseRelease(&curve, Qt::LeftButton, {}, QPoint(95, 107));
}

void TestCompressorCurves::pressAwayFromKneesOrWithRightButtonSelectsNothing_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<Qt::MouseButton>("button");

    // Knee 2 sits at (90, 102), so x 96 is 6 px away, one past the reach.
    QTest::newRow("just out of reach") << QPoint(96, 102) << Qt::LeftButton;
    QTest::newRow("right button on a knee") << QPoint(90, 102) << Qt::RightButton;
}

void TestCompressorCurves::pressAwayFromKneesOrWithRightButtonSelectsNothing()
{
    QFETCH(QPoint, press);
    QFETCH(Qt::MouseButton, button);
    MikeMultComp curve;

    // The drag goes on to (100, 90). Since nothing was selected, no knee, movedIndex or
    // sendRequest may change.
    drag(curve, press, QPoint(100, 90), button);
    QCOMPARE(curve.knees, kDefaultKnees);
    QCOMPARE(int(curve.movedIndex), -1);
    QCOMPARE(int(curve.sendRequest), 0);
}

void TestCompressorCurves::resetKneesRestoresOnlyTheKnees()
{
    MikeMultComp curve;
    drag(curve, curve.knees[3], QPoint(125, 80));
    QCOMPARE(int(curve.movedIndex), 3);
    // tailByte is set by hand so the reset can be shown to leave it alone.
    curve.tailByte = 7;

    curve.resetKnees();
    QCOMPARE(curve.knees, kDefaultKnees);
    // A reset does not cancel a pending hand-over: movedIndex 3 and sendRequest 10 survive it.
    QCOMPARE(int(curve.movedIndex), 3);
    QCOMPARE(int(curve.sendRequest), 10);
    QCOMPARE(int(curve.tailByte), 7);
}

void TestCompressorCurves::kneeCurvePaints()
{
    MikeMultComp curve;
    curve.resize(194, 194);
    // Painting writes to the model. After grab() the last knee is back on the right edge, as the
    // final compare shows.
    curve.knees[5] = QPoint(150, 0); // painting puts the last knee back on the edge
    const QImage image = curve.grab().toImage();

    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::black)); // above the curve
    const QColor below = image.pixelColor(185, 150); // under the curve: gradient fill
    // The area under the curve must be opaque and not the black background.
    QVERIFY2(below != QColor(Qt::black) && below.alpha() == 255, qPrintable(below.name()));
    QCOMPARE(curve.knees[5], QPoint(192, 0));
}

// ---- CompressorCur ----------------------------------------------------------------

void TestCompressorCurves::compressorStartsUntouched()
{
    CompressorCur curve;
    QCOMPARE(curve.threshold, 10.0f);
    QCOMPARE(curve.minThreshold, -20.0f);
    QCOMPARE(curve.maxThreshold, 16.0f);
    QCOMPARE(int(curve.ratioIndex), 0);
    QCOMPARE(int(curve.ratioPointEnabled), 0);
    QCOMPARE(int(curve.dragTarget), -1);
    QCOMPARE(int(curve.movedPoint), 0);
    QCOMPARE(int(curve.sendRequest), 0);
    // With the ratio point off, the ratio handle lies flat at the threshold's height (25), 25 px
    // right of the threshold handle.
    QCOMPARE(curve.thresholdHandle(), QPoint(125, 25));
    QCOMPARE(curve.ratioHandle(), QPoint(150, 25)); // flat while switched off
}

void TestCompressorCurves::thresholdDrag_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<float>("threshold");

    // The threshold follows the pointer's y at 0.4 dB per pixel. y 75 is 50 px below the start at
    // 25, which gives 10 - 20 = -10, whatever the x. The result is clamped to the range -20..16.
    QTest::newRow("to the top") << QPoint(125, -50) << 16.0f;
    QTest::newRow("to the bottom") << QPoint(125, 400) << -20.0f;
    QTest::newRow("inside the limits") << QPoint(60, 75) << -10.0f;
    QTest::newRow("only the height counts") << QPoint(140, 75) << -10.0f;
    // At x 100 the top is capped at 9.6 rather than the 16 reached at x 125. This row pins a limit
    // that depends on x.
    QTest::newRow("above the headroom line") << QPoint(100, 0) << 9.6f;
}

void TestCompressorCurves::thresholdDrag()
{
    QFETCH(QPoint, to);
    QFETCH(float, threshold);
    CompressorCur curve;
    curve.resize(152, 152);

    // (125, 25) is the default threshold handle, so dragTarget becomes 0.
    QTest::mousePress(&curve, Qt::LeftButton, {}, QPoint(125, 25));
    QCOMPARE(int(curve.dragTarget), 0);
    QTest::mouseMove(&curve, to);
    QCOMPARE(curve.threshold, threshold);
    QCOMPARE(int(curve.movedPoint), 0);
    QCOMPARE(int(curve.sendRequest), 10);
    QTest::mouseRelease(&curve, Qt::LeftButton, {}, to);
    QCOMPARE(int(curve.dragTarget), -1);
}

void TestCompressorCurves::ratioDrag_data()
{
    QTest::addColumn<int>("toY");
    QTest::addColumn<int>("ratioIndex");

    // Threshold 10 dB: the handle starts at (150, 12) for 2 : 1.
    QTest::newRow("2:1") << 12 << 0;
    QTest::newRow("4:1") << 19 << 1;
    QTest::newRow("8:1") << 23 << 2;
    QTest::newRow("16:1") << 24 << 3;
    QTest::newRow("128:1") << 25 << 6;
    QTest::newRow("below the threshold") << 60 << 6;
}

void TestCompressorCurves::ratioDrag()
{
    QFETCH(int, toY);
    QFETCH(int, ratioIndex);
    CompressorCur curve;
    // Enabling the ratio point lifts its handle from y 25 to 12 at the default threshold.
    curve.ratioPointEnabled = 1;
    QCOMPARE(curve.ratioHandle(), QPoint(150, 12));

    QTest::mousePress(&curve, Qt::LeftButton, {}, QPoint(150, 12));
    QCOMPARE(int(curve.dragTarget), 1);
    QTest::mouseMove(&curve, QPoint(150, toY));
    QCOMPARE(int(curve.ratioIndex), ratioIndex);
    QCOMPARE(int(curve.movedPoint), 1);
    QCOMPARE(int(curve.sendRequest), 10);
    // A ratio drag must leave the threshold where it was.
    QCOMPARE(curve.threshold, 10.0f);
    QTest::mouseRelease(&curve, Qt::LeftButton, {}, QPoint(150, toY));
}

void TestCompressorCurves::ratioHandleWinsWhenBothAreUnderThePointer()
{
    CompressorCur curve;
    curve.ratioPointEnabled = 1;
    // At threshold 18 the two handles are 5 px apart. The press at (148, 4) is within reach of
    // both, and the ratio handle (target 1) wins.
    curve.threshold = 18.0f;
    QCOMPARE(curve.thresholdHandle(), QPoint(145, 5));
    QCOMPARE(curve.ratioHandle(), QPoint(150, 2));

    QTest::mousePress(&curve, Qt::LeftButton, {}, QPoint(148, 4));
    QCOMPARE(int(curve.dragTarget), 1);
    QTest::mouseRelease(&curve, Qt::LeftButton, {}, QPoint(148, 4));
}

void TestCompressorCurves::noRatioHandleWhileSwitchedOff()
{
    CompressorCur curve;
    // The ratio index is set by hand while the point is off. The press at its flat spot (150, 25)
    // must grab nothing and leave the index as set.
    curve.ratioIndex = 3;

    drag(curve, QPoint(150, 25), QPoint(150, 10));
    QCOMPARE(int(curve.ratioIndex), 3);
    QCOMPARE(curve.threshold, 10.0f);
    QCOMPARE(int(curve.movedPoint), 0);
    QCOMPARE(int(curve.sendRequest), 0);
}

void TestCompressorCurves::rightButtonSelectsNoHandle()
{
    CompressorCur curve;
    drag(curve, QPoint(125, 25), QPoint(125, 100), Qt::RightButton);
    QCOMPARE(int(curve.dragTarget), -1);
    QCOMPARE(curve.threshold, 10.0f);
    QCOMPARE(int(curve.sendRequest), 0);
}

void TestCompressorCurves::movedPointIsSetAgainAfterThePageTookIt()
{
    CompressorCur curve;
    curve.ratioPointEnabled = 1;
    // Dragging from y 25 to 50 takes the threshold from 10 to 0 dB, 25 px at 0.4 dB per pixel.
    drag(curve, QPoint(125, 25), QPoint(125, 50));
    QCOMPARE(curve.threshold, 0.0f);
    QCOMPARE(int(curve.movedPoint), 0);

    // The page takes the change at its tick.
    curve.movedPoint = -1;
    curve.sendRequest = 0;

    // The ratio handle is read after the threshold change, because its position follows the
    // threshold.
    const QPoint ratio = curve.ratioHandle();
    // y 60 is below the threshold handle's new height of 50, so the ratio goes to its last index,
    // 6.
    drag(curve, ratio, QPoint(150, 60));
    QCOMPARE(int(curve.movedPoint), 1);
    QCOMPARE(int(curve.sendRequest), 10);
    QCOMPARE(int(curve.ratioIndex), 6);
}

void TestCompressorCurves::compressorCurvePaints()
{
    CompressorCur curve;
    curve.resize(152, 152);
    curve.ratioPointEnabled = 1;
    const QImage image = curve.grab().toImage();

    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::black));
    // The rising line from the bottom left corner to the threshold.
    const QColor line = image.pixelColor(40, 109);
    QVERIFY2(line.green() > 150 && line.red() < 100, qPrintable(line.name()));
}

QTEST_MAIN(TestCompressorCurves)
#include "tst_compressorcurves.moc"
