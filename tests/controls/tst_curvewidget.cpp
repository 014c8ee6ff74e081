/*
 * Exercises the curve drawing and the hover-point widget. CAudioCurve and CCoordinateCurve draw
 * onto transparent images through a CCoordinateCalculator, and pixels are checked for alpha and
 * colour. CCurveWidget is driven with hand-built mouse and wheel events sent straight to it, and
 * its stacking order, dragged point and emitted signals are checked. init and cleanup build a
 * fresh 920 x 200 widget for each test. Points made by add are owned by m_owned and deleted after
 * the widget. RecordingCurve stores the alphas and counts rebuilds so the widget's curve selection
 * can be observed.
 */
#include "controls/audiocurves.h"
#include "controls/coordinatecalculators.h"
#include "controls/curvewidget.h"
#include "controls/hoverpoint.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A curve that only records what the widget asks of it.
class RecordingCurve : public IAUDIOCURVE
{
public:
    // Counts draw calls and otherwise draws nothing.
    void draw(QPainter*) override { ++draws; }
    void setVisible(bool v) override { visible = v; }
    bool isVisible() const override { return visible; }
    void setLineAlpha(double a) override { lineAlpha = a; }
    void setFillAlpha(double a) override { fillAlpha = a; }
    void rebuild() override { ++rebuilds; }
    void setUserFlag(bool) override { }
    void setUpperLineDb(double) override { }
    void setLowerLineDb(double) override { }
    void setPenColor(const QColor&) override { }
    void setPenWidth(int) override { }
    void setFillColor(const QColor&) override { }
    void setXRange(double, double) override { }
    void setYRange(double, double) override { }
    void setFilled(bool) override { }

    bool visible = true;
    // -1 marks an alpha that was never set, so a test can tell a setter that was skipped from one
    // called with 0.
    double lineAlpha = -1.0;
    double fillAlpha = -1.0;
    int rebuilds = 0;
    int draws = 0;
};

QImage transparentImage()
{
    // Matches the curve image size. Starting fully transparent lets isBlank detect any stroke,
    // whatever its colour.
    QImage image(CAudioCurve::kImageWidth, CAudioCurve::kImageHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Treats any pixel with nonzero alpha as painted, so colour plays no part.
bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

void press(QWidget* w, QPoint pos)
{
    // The event is delivered synchronously with sendEvent, so the widget needs no shown window.
    // The left button is both the trigger and the held state.
    QMouseEvent e(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &e);
}

void move(QWidget* w, QPoint pos)
{
    // The trigger button is NoButton while the held buttons include LeftButton, as in a real drag
    // motion.
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &e);
}

void release(QWidget* w, QPoint pos)
{
    // After release no button is held, so later moves are plain hovers.
    QMouseEvent e(QEvent::MouseButtonRelease, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(w, &e);
}

void turnWheel(QWidget* w, QPoint pos, int delta)
{
    // The delta is a vertical angle delta, where 120 is one wheel notch in Qt. The pixel delta is
    // empty and the direction is not inverted.
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase,
                  false);
    QCoreApplication::sendEvent(w, &e);
}

// Returns a heap point that the caller must delete, which add arranges through m_owned.
CHoverPoint* pointAt(int x, int y)
{
    auto* p = new CHoverPoint;
    p->x = x;
    p->y = y;
    return p;
}

} // namespace

class TestCurveWidget : public QObject
{
    Q_OBJECT

private slots:
    // Registering the pointer type lets QSignalSpy store and return CHoverPoint* signal arguments.
    void initTestCase() { qRegisterMetaType<CHoverPoint*>(); }
    void init();
    void cleanup();

    void curveDrawsNothingUntilReady_data();
    void curveDrawsNothingUntilReady();
    void coordinateCurveDrawsWhileInvisible();
    void gridFollowsLevelsAndMapping();
    void filledCurveUsesTheFixedFillAlpha();
    void lineCurveHasNoFill();

    void selectCurveFadesThePreviousTop();
    void selectCurveOfTheTopChangesNothing();
    void selectCurveOnEmptyList();
    void setActivePoint();

    void pressHitBox_data();
    void pressHitBox();
    void pressClearsTheLastPointsActiveFlag();
    void pressOnNothingStartsNoDrag();
    void hiddenPointsCannotBeGrabbed();
    void frontPointWinsWhenOverlapping();
    void dragOutsideTheWidgetReportsOutsidePositions();
    void wheel_data();
    void wheel();

    void labelBoxFlips_data();
    void labelBoxFlips();
    void paintSkipsHiddenPoints();
    void markerImagesAreBuiltIn();

private:
    CCurveWidget* m_widget = nullptr;
    QList<CHoverPoint*> m_owned;
    // Creates a point, records it for deletion and appends it to the widget, in that order.
    CHoverPoint* add(int x, int y)
    {
        CHoverPoint* p = pointAt(x, y);
        m_owned.append(p);
        m_widget->addPoint(p);
        return p;
    }
};

void TestCurveWidget::init()
{
    m_widget = new CCurveWidget;
    m_widget->resize(920, 200);
}

void TestCurveWidget::cleanup()
{
    // The widget is deleted before the points it refers to, so it never holds freed pointers while
    // being destroyed.
    delete m_widget;
    m_widget = nullptr;
    qDeleteAll(m_owned);
    m_owned.clear();
}

void TestCurveWidget::curveDrawsNothingUntilReady_data()
{
    QTest::addColumn<bool>("withCalculator");
    QTest::addColumn<bool>("rebuilt");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("paints");
    // Only the row with a calculator, a rebuild and visibility on paints anything.
    QTest::newRow("never rebuilt") << true << false << true << false;
    QTest::newRow("no calculator") << false << true << true << false;
    QTest::newRow("invisible") << true << true << false << false;
    QTest::newRow("ready") << true << true << true << true;
}

void TestCurveWidget::curveDrawsNothingUntilReady()
{
    QFETCH(bool, withCalculator);
    QFETCH(bool, rebuilt);
    QFETCH(bool, visible);
    QFETCH(bool, paints);

    CCoordinateCalculator calc;
    calc.setSize(919, 199);
    CAudioCurve curve;
    curve.setPenColor(Qt::red);
    curve.setPenWidth(2);
    if (withCalculator)
        curve.setCalculator(&calc);
    if (rebuilt) {
        // A curve rebuilt before its calculator arrived must still not paint.
        curve.rebuild();
        curve.setCalculator(withCalculator ? &calc : nullptr);
        if (withCalculator)
            curve.rebuild();
    }
    curve.setVisible(visible);

    QImage target = transparentImage();
    QPainter painter(&target);
    curve.draw(&painter);
    painter.end();
    QCOMPARE(!isBlank(target), paints);
}

void TestCurveWidget::coordinateCurveDrawsWhileInvisible()
{
    CCoordinateCalculator calc;
    calc.setSize(919, 199);
    CCoordinateCurve grid;
    grid.setPenColor(QColor(91, 103, 103));
    // Default level lines at 13 dB and -15 dB.
    QCOMPARE(grid.upperLineDb(), 13.0);
    QCOMPARE(grid.lowerLineDb(), -15.0);

    QImage target = transparentImage();
    {
        QPainter painter(&target);
        grid.draw(&painter); // no calculator: nothing
    }
    QVERIFY(isBlank(target));

    grid.setCalculator(&calc);
    // The grid still draws while set invisible, unlike CAudioCurve in the "invisible" row.
    grid.setVisible(false);
    {
        QPainter painter(&target);
        grid.draw(&painter);
    }
    // The 1 kHz grid line and the 0 dB line.
    const int x1k = calc.freqToX(1000.0);
    QVERIFY(qAlpha(target.pixel(x1k, 30)) > 0);
    // The 1 kHz line is thin: 3 px to its right must stay clear.
    QVERIFY(qAlpha(target.pixel(x1k + 3, 30)) == 0);
    QVERIFY(qAlpha(target.pixel(300, calc.dbToY(0.0))) > 0);
    // The upper level line is red.
    const QColor level = target.pixelColor(300, calc.dbToY(13.0));
    QVERIFY(level.alpha() > 0);
    QVERIFY(level.red() > 200 && level.blue() < 30);
}

void TestCurveWidget::gridFollowsLevelsAndMapping()
{
    CCoordinateCalculator calc;
    calc.setSize(919, 199);
    CCoordinateCurve grid;
    grid.setCalculator(&calc);
    grid.setPenColor(QColor(91, 103, 103));
    auto drawn = [&grid] {
        // Each call paints on a fresh image, so lines from an earlier state cannot linger.
        QImage target = transparentImage();
        QPainter painter(&target);
        grid.draw(&painter);
        return target;
    };
    auto isLevelLine = [](const QImage& image, int y) {
        const QColor c = image.pixelColor(300, y);
        return c.alpha() > 0 && c.red() > 200;
    };

    QImage image = drawn();
    QVERIFY(isLevelLine(image, calc.dbToY(13.0)));
    // Changing the upper level moves the red line, and the old 13 dB row must no longer be red.
    grid.setUpperLineDb(9.0);
    image = drawn();
    QVERIFY(isLevelLine(image, calc.dbToY(9.0)));
    QVERIFY(!isLevelLine(image, calc.dbToY(13.0)));

    // A new size moves the lines with the mapping.
    const int oldX = calc.freqToX(1000.0);
    // Resizing the calculator is picked up on the next draw without handing the calculator over
    // again.
    calc.setSize(459, 199);
    image = drawn();
    QVERIFY(qAlpha(image.pixel(calc.freqToX(1000.0), 30)) > 0);
    QCOMPARE(qAlpha(image.pixel(oldX, 30)), 0);
}

void TestCurveWidget::filledCurveUsesTheFixedFillAlpha()
{
    CCoordinateCalculator calc; // flat 0 dB
    calc.setSize(919, 199);
    CAudioCurve curve;
    curve.setCalculator(&calc);
    curve.setFilled(true);
    curve.setFillColor(Qt::green);
    // Even with 0.5 requested, the pixel below the curve ends up at about 38 of 255. The tolerance
    // of 1 allows for rounding.
    curve.setFillAlpha(0.5);
    curve.rebuild();

    const QImage* image = curve.image();
    QVERIFY(image);
    // A calculator sized 919 x 199 yields a 920 x 200 curve image.
    QCOMPARE(image->size(), QSize(920, 200));
    const QColor below = image->pixelColor(460, 160);
    QVERIFY2(qAbs(below.alpha() - 38) <= 1, qPrintable(QString::number(below.alpha())));
    QCOMPARE(below.green(), 255);
    // y 40 lies above the flat 0 dB curve, so it gets no fill.
    QCOMPARE(qAlpha(image->pixel(460, 40)), 0);
}

void TestCurveWidget::lineCurveHasNoFill()
{
    CCoordinateCalculator calc;
    calc.setSize(919, 199);
    CAudioCurve curve;
    curve.setCalculator(&calc);
    curve.setPenColor(Qt::blue);
    curve.setPenWidth(2);
    curve.rebuild();
    const QImage* image = curve.image();
    const int y = calc.dbToY(0.0);
    QVERIFY(qAlpha(image->pixel(460, y)) > 0);
    // Without setFilled, both 40 px above and 160 px below stay clear; only the 0 dB row is drawn.
    QCOMPARE(qAlpha(image->pixel(460, 160)), 0);
    QCOMPARE(qAlpha(image->pixel(460, 40)), 0);
}

void TestCurveWidget::selectCurveFadesThePreviousTop()
{
    RecordingCurve grid, a, b;
    m_widget->addCurve(&grid);
    m_widget->addCurve(&a);
    m_widget->addCurve(&b);

    m_widget->selectCurve(&a);
    QCOMPARE(m_widget->curves(), (QList<IAUDIOCURVE*>{&grid, &b, &a}));
    QCOMPARE(b.fillAlpha, 0.1);
    QCOMPARE(b.lineAlpha, 0.15);
    QCOMPARE(b.rebuilds, 1);
    QCOMPARE(a.fillAlpha, 0.5);
    QCOMPARE(a.lineAlpha, 1.0);
    QCOMPARE(a.rebuilds, 1);
    QCOMPARE(grid.rebuilds, 0);
}

void TestCurveWidget::selectCurveOfTheTopChangesNothing()
{
    RecordingCurve a, b;
    m_widget->addCurve(&a);
    m_widget->addCurve(&b);
    // Selecting the curve already on top does nothing, not even a rebuild.
    m_widget->selectCurve(&b);
    QCOMPARE(b.rebuilds, 0);
    QCOMPARE(b.fillAlpha, -1.0);
    QCOMPARE(a.rebuilds, 0);
}

void TestCurveWidget::selectCurveOnEmptyList()
{
    RecordingCurve a;
    // On an empty list the curve is appended and raised like any newly selected top.
    m_widget->selectCurve(&a);
    QCOMPARE(m_widget->curves(), QList<IAUDIOCURVE*>{&a});
    QCOMPARE(a.fillAlpha, 0.5);
    QCOMPARE(a.lineAlpha, 1.0);
    QCOMPARE(a.rebuilds, 1);
}

void TestCurveWidget::setActivePoint()
{
    CHoverPoint lone;
    // A point not yet in the list is added at the front and marked active.
    m_widget->setActivePoint(&lone);
    QCOMPARE(m_widget->points(), QList<CHoverPoint*>{&lone});
    QVERIFY(lone.active);
    // Recreates the widget in the middle of the test. lone lives on the stack and is not in
    // m_owned.
    cleanup();
    init();

    CHoverPoint* a = add(100, 100);
    CHoverPoint* b = add(200, 100);
    CHoverPoint* c = add(300, 100);
    // Already first: nothing, even with its flag clear.
    m_widget->setActivePoint(a);
    QVERIFY(!a->active);
    QCOMPARE(m_widget->points(), (QList<CHoverPoint*>{a, b, c}));

    a->active = true;
    // The chosen point moves to the front and becomes active. The previous front point loses its
    // flag, and the rest keep their order.
    m_widget->setActivePoint(c);
    QCOMPARE(m_widget->points(), (QList<CHoverPoint*>{c, a, b}));
    QVERIFY(c->active);
    QVERIFY(!a->active);
}

void TestCurveWidget::pressHitBox_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("hit");
    // The hit box runs from -10 to +9 on each axis around the point, 20 px square and one pixel
    // longer to the left and top.
    QTest::newRow("centre") << QPoint(0, 0) << true;
    QTest::newRow("top left corner") << QPoint(-10, -10) << true;
    QTest::newRow("bottom right corner") << QPoint(9, 9) << true;
    QTest::newRow("left of the box") << QPoint(-11, 0) << false;
    QTest::newRow("right of the box") << QPoint(10, 0) << false;
    QTest::newRow("above the box") << QPoint(0, -11) << false;
    QTest::newRow("below the box") << QPoint(0, 10) << false;
}

void TestCurveWidget::pressHitBox()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, hit);
    CHoverPoint* p = add(300, 80);
    QSignalSpy activated(m_widget, &CCurveWidget::hoverActived);
    press(m_widget, QPoint(300, 80) + offset);
    QCOMPARE(activated.count(), hit ? 1 : 0);
    QCOMPARE(m_widget->draggedPoint(), hit ? p : nullptr);
    QCOMPARE(p->active, hit);
    if (hit)
        QCOMPARE(activated.at(0).at(0).value<CHoverPoint*>(), p);
}

void TestCurveWidget::pressClearsTheLastPointsActiveFlag()
{
    CHoverPoint* first = add(100, 100);
    CHoverPoint* last = add(600, 100);
    first->active = true;
    last->active = true;
    // A press on empty space clears the active flag of the last point in the list only; first
    // keeps its flag.
    press(m_widget, QPoint(800, 20)); // on nothing
    QVERIFY(first->active);
    QVERIFY(!last->active);
}

void TestCurveWidget::pressOnNothingStartsNoDrag()
{
    CHoverPoint* p = add(100, 100);
    QSignalSpy moved(m_widget, &CCurveWidget::hoverMoved);
    // The first press and release prove that release ends a drag. The press at (500, 100) hits
    // nothing, so the move that follows must emit nothing and leave p at x 100.
    press(m_widget, QPoint(100, 100));
    release(m_widget, QPoint(100, 100));
    press(m_widget, QPoint(500, 100));
    move(m_widget, QPoint(510, 110));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(p->x, 100);

    // Nor does a press on a widget without points.
    CCurveWidget empty;
    QSignalSpy activated(&empty, &CCurveWidget::hoverActived);
    QSignalSpy emptyMoved(&empty, &CCurveWidget::hoverMoved);
    press(&empty, QPoint(10, 10));
    move(&empty, QPoint(20, 20));
    turnWheel(&empty, QPoint(10, 10), 120);
    QCOMPARE(activated.count() + emptyMoved.count(), 0);
}

void TestCurveWidget::hiddenPointsCannotBeGrabbed()
{
    CHoverPoint* hidden = add(400, 100);
    CHoverPoint* behind = add(405, 100);
    // The hidden point is in front and active, yet it must behave as if absent.
    hidden->visible = false;
    hidden->active = true;
    QSignalSpy activated(m_widget, &CCurveWidget::hoverActived);
    QSignalSpy up(m_widget, &CCurveWidget::hoverWheelUp);

    // The press falls through to the visible point behind it...
    press(m_widget, QPoint(398, 100));
    QCOMPARE(m_widget->draggedPoint(), behind);
    QCOMPARE(activated.at(0).at(0).value<CHoverPoint*>(), behind);
    release(m_widget, QPoint(398, 100));

    // ...and where only the hidden one lies, nothing is found.
    activated.clear();
    // x 391 is inside only the hidden point's box, so neither press nor wheel finds anything, even
    // though it is active.
    press(m_widget, QPoint(391, 100));
    QCOMPARE(activated.count(), 0);
    QCOMPARE(m_widget->draggedPoint(), nullptr);
    turnWheel(m_widget, QPoint(391, 100), 120);
    QCOMPARE(up.count(), 0);
}

void TestCurveWidget::frontPointWinsWhenOverlapping()
{
    CHoverPoint* front = add(300, 100);
    CHoverPoint* back = add(305, 104);
    QSignalSpy moved(m_widget, &CCurveWidget::hoverMoved);
    QSignalSpy up(m_widget, &CCurveWidget::hoverWheelUp);

    // (303, 102) is inside both boxes, and the point added first is the one grabbed.
    press(m_widget, QPoint(303, 102));
    QCOMPARE(m_widget->draggedPoint(), front);
    move(m_widget, QPoint(320, 90));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).value<CHoverPoint*>(), front);
    // The point jumps to the pointer position itself. The 3, 2 offset of the grab is not kept.
    QCOMPARE(QPoint(front->x, front->y), QPoint(320, 90));
    QCOMPARE(QPoint(back->x, back->y), QPoint(305, 104));
    release(m_widget, QPoint(320, 90));

    // The point is put back so the wheel lands on it. It stayed active from the press, which the
    // wheel needs.
    front->x = 300;
    front->y = 100;
    turnWheel(m_widget, QPoint(303, 102), 120);
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(0).value<CHoverPoint*>(), front);
}

void TestCurveWidget::dragOutsideTheWidgetReportsOutsidePositions()
{
    CHoverPoint* p = add(900, 150);
    QSignalSpy moved(m_widget, &CCurveWidget::hoverMoved);
    press(m_widget, QPoint(900, 150));
    // Positions beyond the 920 x 200 widget, and negative ones, are reported unclamped.
    move(m_widget, QPoint(960, 260));
    move(m_widget, QPoint(-40, -5));
    QCOMPARE(moved.count(), 2);
    QCOMPARE(QPoint(p->x, p->y), QPoint(-40, -5));
    release(m_widget, QPoint(-40, -5));
    // After release a move emits nothing more.
    move(m_widget, QPoint(0, 0));
    QCOMPARE(moved.count(), 2);
}

void TestCurveWidget::wheel_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    QTest::newRow("up over the active point") << true << 120 << 1 << 0;
    QTest::newRow("down over the active point") << true << -120 << 0 << 1;
    // Any delta that is not positive emits a down signal, and a point that is not active gets
    // neither signal.
    QTest::newRow("zero delta counts as down") << true << 0 << 0 << 1;
    QTest::newRow("over an inactive point") << false << 120 << 0 << 0;
}

void TestCurveWidget::wheel()
{
    QFETCH(bool, active);
    QFETCH(int, delta);
    QFETCH(int, ups);
    QFETCH(int, downs);
    CHoverPoint* p = add(200, 50);
    p->active = active;
    QSignalSpy up(m_widget, &CCurveWidget::hoverWheelUp);
    QSignalSpy down(m_widget, &CCurveWidget::hoverWheelDown);
    // (205, 55) is inside the hit box of the point at (200, 50).
    turnWheel(m_widget, QPoint(205, 55), delta);
    QCOMPARE(up.count(), ups);
    QCOMPARE(down.count(), downs);
}

void TestCurveWidget::labelBoxFlips_data()
{
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QRect>("box");
    // The box flips at x 460 and y 100: one pixel either side of those moves it. Left of 460 and
    // above 100 it starts at the point's x and 5 px below it. From x 460 its left edge is 310, and
    // from y 100 its top is -50.
    QTest::newRow("upper left") << QPoint(459, 99) << QRect(QPoint(459, 104), QPoint(538, 183));
    QTest::newRow("right half") << QPoint(460, 99) << QRect(QPoint(310, 104), QPoint(539, 183));
    QTest::newRow("lower half") << QPoint(459, 100) << QRect(QPoint(459, -50), QPoint(538, 184));
}

void TestCurveWidget::labelBoxFlips()
{
    QFETCH(QPoint, centre);
    QFETCH(QRect, box);
    CHoverPoint p;
    p.x = centre.x();
    p.y = centre.y();
    // The box is computed from x and y alone, so no widget is needed.
    QCOMPARE(p.labelBox(), box);
}

void TestCurveWidget::paintSkipsHiddenPoints()
{
    CHoverPoint* shown = add(100, 100);
    CHoverPoint* hidden = add(300, 100);
    for (CHoverPoint* p : {shown, hidden}) {
        p->setInactiveImage(":/graph/images/hoverPoint_inactive.png");
        p->setActiveImage(":/graph/images/hoverPoint_active.png");
    }
    hidden->visible = false;

    auto rendered = [this] {
        QImage image(920, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Empty render flags skip the widget background, so only the point images reach the
        // transparent image.
        m_widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    // The inactive image sits at (x - 13, y - 12), its disc centred 12 px in.
    QImage image = rendered();
    // (99, 100) lies on the shown point's marker disc. The hidden point's spot at (299, 100) must
    // stay clear.
    QVERIFY(qAlpha(image.pixel(99, 100)) > 0);
    QCOMPARE(qAlpha(image.pixel(299, 100)), 0);

    // Hiding all points removes even the visible one.
    m_widget->setPointsHidden(true);
    image = rendered();
    QCOMPARE(qAlpha(image.pixel(99, 100)), 0);
}

void TestCurveWidget::markerImagesAreBuiltIn()
{
    for (const char* name :
         {":/graph/images/hoverPoint_active.png", ":/graph/images/hoverPoint_inactive.png"}) {
        const QImage image(name);
        // Both markers are 24 px square with alpha, which the (x - 13, y - 12) placement above
        // relies on.
        QCOMPARE(image.size(), QSize(24, 24));
        QVERIFY(image.hasAlphaChannel());
    }
    const QImage tint(":/r7/R7/tt.png");
    QCOMPARE(tint.size(), QSize(1014, 700));

    CHoverPoint p;
    // A path that does not resolve leaves the image null rather than failing.
    p.setActiveImage(":/no/such/image.png");
    QVERIFY(p.activeImage.isNull());
}

QTEST_MAIN(TestCurveWidget)
#include "tst_curvewidget.moc"
