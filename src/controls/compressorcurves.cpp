/*
 * Draws two compressor curves and lets the operator edit them with the mouse. Each widget repaints
 * into its own off-screen image and then copies that image onto itself. A left press selects the
 * handle within reach. Each move while the button is held first clamps the pointer to the headroom
 * limit, then to the widget's own limits, before storing the new knee or threshold and ratio.
 * Release drops the hold. Each drag step records the change in sendRequest and in movedIndex or
 * movedPoint for the owning page to poll, and nothing here sends it. Painting reads only the
 * public fields, so the page must call update() after writing them.
 */
#include "controls/compressorcurves.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

// All six defaults satisfy x + y = 192, the 1 : 1 line at 2 pixels per dB; knee (30, 162) is -75
// dB in and -75 dB out.
constexpr std::array<QPoint, MikeMultComp::kKneeCount> kDefaultKnees
    = {QPoint(30, 162), QPoint(60, 132), QPoint(90, 102), QPoint(120, 72), QPoint(150, 42), QPoint(192, 0)};

// Reach is tested per axis, so the catch area is an 11 x 11 square around the handle centre.
constexpr int kHandleReach = 5; // a press this close (edges included) takes a handle
constexpr int kHandleHalfSize = 4; // handles are drawn 8 x 8
constexpr int kKneeGap = 2; // least distance between neighbouring knees
// At x = 100 this forbids y below 68, which is 24 pixels above the 1 : 1 point (100, 92).
constexpr int kKneeHeadroom = 168; // knees stay below y = 168 - x (12 dB over 1 : 1)
// In the 150 square the 1 : 1 line is y = 150 - x, so this also leaves 24 pixels above it.
constexpr int kHandleHeadroom = 126; // handles stay below y = 126 - x
constexpr int kMovedSendCount = 10;

QPoint pixelOf(const QMouseEvent* event)
{
    const QPointF pos = event->position();
    // The cast truncates toward zero, so -0.7 becomes pixel 0 rather than -1.
    return QPoint(static_cast<int>(pos.x()), static_cast<int>(pos.y()));
}

bool withinReach(QPoint handle, QPoint pointer)
{
    return std::abs(pointer.x() - handle.x()) <= kHandleReach
        && std::abs(pointer.y() - handle.y()) <= kHandleReach;
}

QRect handleRect(QPoint centre)
{
    return QRect(centre.x() - kHandleHalfSize, centre.y() - kHandleHalfSize, 2 * kHandleHalfSize,
                 2 * kHandleHalfSize);
}

QPen gridPen()
{
    return QPen(QBrush(QColor(150, 150, 150, 150)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPen handlePen(bool held)
{
    return QPen(held ? Qt::green : Qt::red, 1);
}

// Prepares image (size x size, transparent) and paints the black square with
// its border and grid; leaves painter open on the image.
void beginCurveImage(QImage& image, QPainter& painter, const QWidget* widget, int size,
                     std::initializer_list<int> verticalLines, std::initializer_list<int> horizontalLines)
{
    // The image is allocated once at the first call's size and reused afterwards; only its pixels
    // are reset.
    if (image.isNull())
        image = QImage(size, size, QImage::Format_ARGB32);
    image.fill(0x00ffffff);

    painter.begin(&image);
    // Source mode replaces pixels instead of blending, so transparent really clears the previous
    // frame.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(widget->rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(Qt::lightGray);
    painter.fillRect(QRect(QPoint(0, 0), widget->size()), QBrush(Qt::black, Qt::SolidPattern));

    painter.setPen(gridPen());
    const QPoint border[]
        = {QPoint(0, 0), QPoint(0, size), QPoint(size, size), QPoint(size, 0), QPoint(0, 0)};
    painter.drawPolyline(border, 5);
    for (const int x : verticalLines)
        painter.drawLine(x, 0, x, size);
    for (const int y : horizontalLines)
        painter.drawLine(0, y, size, y);
    // A line at x = size falls one pixel outside an image that is size pixels wide, so the right
    // and bottom edges are drawn again at size - 1.
    painter.drawLine(size - 1, 0, size - 1, size - 1);
    painter.drawLine(0, size - 1, size - 1, size - 1);
}

// Ends painting on image and copies it to the widget.
void showCurveImage(QPainter& painter, const QImage& image, QWidget* widget)
{
    // Painting on the image must end before the image is read, and the widget painter is only
    // valid inside a paint event.
    painter.end();
    QPainter onWidget(widget);
    onWidget.drawImage(0, 0, image);
}

} // namespace

// ---- MikeMultComp ------------------------------------------------------------------

MikeMultComp::MikeMultComp(QWidget* parent)
    : QWidget(parent)
    , knees(kDefaultKnees)
{ }

// A reset does not touch sendRequest or movedIndex, so the page sees no drag change from it.
void MikeMultComp::resetKnees()
{
    knees = kDefaultKnees;
    update();
}

void MikeMultComp::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A miss leaves dragIndex unchanged, which after a release is -1.
        const QPoint pointer = pixelOf(event);
        // Overlapping knees: the later one wins.
        for (int i = 0; i < kKneeCount; ++i) {
            if (withinReach(knees[i], pointer))
                dragIndex = static_cast<qint8>(i);
        }
    }
    update();
}

void MikeMultComp::mouseMoveEvent(QMouseEvent* event)
{
    QPoint pointer = pixelOf(event);
    pointer.setY(std::max(pointer.y(), kKneeHeadroom - pointer.x()));
    // Without mouse tracking, moves arrive only while a button is down; dragIndex is -1 unless a
    // press caught a knee.
    if (dragIndex >= 0 && dragIndex < kKneeCount) {
        dragKnee(dragIndex, pointer);
        sendRequest = kMovedSendCount;
    }
}

void MikeMultComp::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    dragIndex = -1;
    update();
}

void MikeMultComp::dragKnee(int knee, QPoint point)
{
    int x = point.x();
    int y = std::min(point.y(), kSquare);
    y = std::max(y, kKneeHeadroom - x);

    // Example: knee 2 between (60, 132) and (120, 72) with the pointer at (200, 10): x drops to
    // 118, y rises to 72 from the right neighbour, and the left limits pass, giving (118, 72).
    if (knee == 0) {
        if (x <= 0)
            x = kKneeGap;
        x = std::min(x, knees[1].x() - kKneeGap);
        y = std::max(y, knees[1].y());
    } else if (knee < kKneeCount - 1) {
        const QPoint& next = knees[knee + 1];
        const QPoint& previous = knees[knee - 1];
        x = std::min(x, next.x() - kKneeGap);
        y = std::max(y, next.y());
        // Applied last, so the left neighbour's limits win a conflict.
        x = std::max(x, previous.x() + kKneeGap);
        y = std::min(y, previous.y() - kKneeGap);
    } else {
        // The last knee only moves vertically, never below knee 4 on screen and never above the
        // top edge.
        x = kSquare;
        y = std::min(y, knees[kKneeCount - 2].y());
        if (y <= 0)
            y = 0;
    }

    knees[knee] = QPoint(x, y);
    update();
    movedIndex = static_cast<qint8>(knee);
}

void MikeMultComp::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter;
    // Lines lie 30 pixels (15 dB) apart; horizontals are offset by 12, so y = 12 (0 dB out) meets
    // x = 180 (0 dB in).
    beginCurveImage(m_image, painter, this, kSquare, {30, 60, 90, 120, 150, 180, kSquare},
                    {12, 42, 72, 102, 132, 162, kSquare});
    painter.setRenderHint(QPainter::Antialiasing);
    // knees is public, so the edge rule is restored on every paint.
    knees[kKneeCount - 1].setX(kSquare); // the last knee lives on the right edge

    // Position 0 is the bottom right corner and 1 the top left; beyond 0.6 the gradient stays red.
    QLinearGradient gradient(kSquare, kSquare, 0, 0);
    QColor green(Qt::green);
    green.setAlphaF(0.4f);
    QColor yellow(Qt::yellow);
    yellow.setAlphaF(0.6f);
    QColor red(Qt::red);
    red.setAlphaF(0.3f);
    gradient.setColorAt(0.2, green);
    gradient.setColorAt(0.5, yellow);
    gradient.setColorAt(0.6, red);
    painter.setBrush(gradient);

    // The area below the curve, as triangles to the bottom right corner.
    const QPoint corner(kSquare, kSquare);
    QPoint from(0, kSquare);
    // Fanning from the corner fills the polygon under the knee line; the grid pen still set from
    // beginCurveImage strokes the triangles' edges.
    for (const QPoint& knee : knees) {
        const QPoint triangle[] = {from, knee, corner};
        painter.drawPolygon(triangle, 3);
        from = knee;
    }

    for (int i = 0; i < kKneeCount; ++i) {
        painter.setPen(handlePen(i == dragIndex));
        painter.drawRect(handleRect(knees[i]));
    }

    showCurveImage(painter, m_image, this);
}

// ---- CompressorCur ---------------------------------------------------------------

CompressorCur::CompressorCur(QWidget* parent)
    : QWidget(parent)
{ }

QPoint CompressorCur::thresholdHandle() const
{
    // For example, threshold 10 gives x = (10 + 40) * 2.5 = 125 and y = 25.
    const double x = double(threshold + 40.0f) * 2.5;
    return QPoint(static_cast<int>(x), static_cast<int>(kSquare - x));
}

QPoint CompressorCur::ratioHandle() const
{
    const QPoint handle = thresholdHandle();
    if (!ratioPointEnabled)
        return QPoint(kSquare, handle.y());
    // 2 << n equals 2^(n+1). With threshold 10 and index 0, the line end is y = 25 - 25 * 0.5,
    // truncated to 12.
    const double slope = 1.0 / double(2 << std::min<int>(ratioIndex, 6));
    return QPoint(kSquare, static_cast<int>(handle.y() - (kSquare - handle.x()) * slope));
}

void CompressorCur::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pointer = pixelOf(event);
        // Where both handles are in reach, the ratio handle wins because it is tested second.
        if (withinReach(thresholdHandle(), pointer))
            dragTarget = kThresholdHandle;
        if (ratioPointEnabled && withinReach(ratioHandle(), pointer))
            dragTarget = kRatioHandle;
    }
    update();
}

void CompressorCur::mouseMoveEvent(QMouseEvent* event)
{
    QPoint pointer = pixelOf(event);
    pointer.setY(std::max(pointer.y(), kHandleHeadroom - pointer.x()));
    if (dragTarget == kThresholdHandle || dragTarget == kRatioHandle) {
        dragHandle(dragTarget, pointer);
        sendRequest = kMovedSendCount;
    }
}

void CompressorCur::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    dragTarget = -1;
    update();
}

void CompressorCur::dragHandle(int handle, QPoint point)
{
    const int y = std::min(point.y(), kSquare);

    if (handle == kThresholdHandle) {
        // Only the pointer's y is used, inverting the handle mapping: y = 50 gives 100 / 2.5 - 40
        // = 0 dB.
        double level = (kSquare - y) / 2.5 - 40.0;
        level = std::min(level, double(maxThreshold));
        // The minimum is applied last, so it wins if minThreshold exceeds maxThreshold.
        level = std::max(level, double(minThreshold));
        threshold = float(level);
    } else if (handle == kRatioHandle && ratioPointEnabled) {
        // The largest ratio whose line end lies at or above the pointer.
        const float reach = float(kSquare - thresholdHandle().x());
        // Index 0 is never tested; it remains when no ratio from 1 to 6 fits.
        ratioIndex = 0;
        for (int ratio = 6; ratio >= 1; --ratio) {
            if (reach * (1.0f - 1.0f / float(2 << ratio)) <= float(y)) {
                ratioIndex = static_cast<quint8>(ratio);
                break;
            }
        }
    } else {
        // Holding the ratio handle while the ratio point is disabled changes nothing and reports
        // nothing.
        return;
    }
    update();
    movedPoint = static_cast<qint8>(handle);
}

void CompressorCur::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter;
    beginCurveImage(m_image, painter, this, kSquare, {25, 50, 75, 100, 125, kSquare},
                    {25, 50, 75, 100, 125, kSquare});
    painter.setRenderHint(QPainter::Antialiasing);

    const QPoint thresholdPoint = thresholdHandle();
    const QPoint ratioPoint = ratioHandle();
    painter.setPen(QPen(QBrush(Qt::green), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(QPoint(0, kSquare), thresholdPoint);
    painter.drawLine(thresholdPoint, ratioPoint);

    painter.setBrush(Qt::lightGray);
    painter.setPen(handlePen(dragTarget == kThresholdHandle));
    painter.drawRect(handleRect(thresholdPoint));
    if (ratioPointEnabled) {
        painter.setPen(handlePen(dragTarget == kRatioHandle));
        painter.drawRect(handleRect(ratioPoint));
    }

    showCurveImage(painter, m_image, this);
}
