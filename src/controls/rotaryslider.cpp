/*
 * Paints a black track arc, a grey value arc over it and the knob images, with the pointer rotated
 * by sweepAngle. A press records the pointer's pixel, and each move turns the distance from the
 * last pixel into steps through positionToValue. The release applies its final movement and
 * commits the result with setValue.
 */
#include "controls/rotaryslider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cstdlib>

namespace {

const QString kBodyImage = QStringLiteral(":/buttons/images/but/rot_backup.png");
const QString kPointerImage = QStringLiteral(":/buttons/images/but/rot_slider.png");

constexpr double kFullSweep = 270.0;
constexpr int kScaledSweepFrom = 5; // sweep modes from here turn per step
constexpr int kShortScaleBelow = 20; // maxima below this move half a step per pixel
constexpr int kTrackWidth = 7;

// Truncates the floating position to whole pixels, so moves within one pixel compare equal.
QPoint pixelOf(const QMouseEvent* event)
{
    const QPointF pos = event->position();
    return QPoint(static_cast<int>(pos.x()), static_cast<int>(pos.y()));
}

// Draws pixmap centred on the origin of painter (a missing image draws nothing).
void drawCentred(QPainter& painter, const QPixmap& pixmap)
{
    painter.drawPixmap(-pixmap.width() / 2, -pixmap.height() / 2, pixmap);
}

} // namespace

QRotarySlider::QRotarySlider(QWidget* parent)
    : QAbstractSlider(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

void QRotarySlider::setStyleNumber(int style)
{
    m_styleNumber = style;
    update();
}

void QRotarySlider::setSweepMode(quint8 mode)
{
    m_sweepMode = mode;
    update();
}

double QRotarySlider::sweepAngle() const
{
    const double span = double(maximum()) - double(minimum());
    // An empty range has nowhere to turn.
    const double ratio = span > 0.0 ? (double(value()) - double(minimum())) / span : 0.0;
    if (m_sweepMode < kScaledSweepFrom)
        return kFullSweep * ratio;
    // Integer arithmetic gives 4.5 degrees per step, truncated to whole degrees: maximum 30 sweeps
    // 135 degrees and maximum 7 sweeps 31.
    const qint64 scaledSweep = qint64(maximum()) * 270 / 60;
    return double(scaledSweep) * ratio;
}

void QRotarySlider::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const QRect arcRect = rect().adjusted(5, 4, -4, -4);
    QPen pen(Qt::black, kTrackWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock, so the track
    // runs from -45 to 225 degrees, from lower right round to lower left.
    painter.drawArc(arcRect, -45 * 16, 270 * 16);
    painter.drawText(QPoint(5, 86), tr("小"));
    painter.drawText(QPoint(86, 86), tr("大"));

    const double angle = sweepAngle();
    painter.setRenderHint(QPainter::Antialiasing);
    pen.setColor(isEnabled() ? QColor(100, 100, 100, 250) : QColor(127, 127, 127, 127));
    painter.setPen(pen);
    // The value arc spans start..225, so it grows clockwise from the lower-left end: an angle of
    // 90 covers 135 to 225.
    const int start = static_cast<int>(225.0 - angle);
    const int span = static_cast<int>(angle);
    painter.drawArc(arcRect, start * 16, span * 16);

    const QPoint centre(width() / 2, height() / 2);
    painter.translate(centre);
    drawCentred(painter, QPixmap(kBodyImage));
    // Reset before translating again, or the pointer would be offset by the centre twice.
    painter.resetTransform();

    painter.translate(centre);
    painter.rotate(angle);
    drawCentred(painter, QPixmap(kPointerImage));
}

void QRotarySlider::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    setSliderDown(true);
    m_lastPos = pixelOf(event);
    // Clearing the carried half step keeps a previous drag from nudging this one.
    m_pendingHalfSteps = 0;
}

void QRotarySlider::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    setSliderPosition(positionToValue(pixelOf(event)));
}

void QRotarySlider::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    setValue(positionToValue(pixelOf(event)));
    setSliderDown(false);
}

int QRotarySlider::positionToValue(const QPoint& pos)
{
    if (pos == m_lastPos)
        return sliderPosition();

    const int dx = pos.x() - m_lastPos.x();
    const int dy = pos.y() - m_lastPos.y();
    // A downward dy and a leftward dx both give a positive step, which lowers the value. On a tie
    // the horizontal move counts. For example, dx 3 and dy -5 give a step of -5, which raises the
    // value by 5.
    int step = std::abs(dy) > std::abs(dx) ? dy : -dx;
    if (maximum() < kShortScaleBelow) {
        // Keep the odd pixel for the next move instead of dropping it.
        const int halfSteps = step + m_pendingHalfSteps;
        // Division truncates toward zero, so the carry keeps its sign: 3 half steps move 1 and
        // carry 1, and -3 move -1 and carry -1.
        step = halfSteps / 2;
        m_pendingHalfSteps = halfSteps % 2;
    }
    m_lastPos = pos;

    const qint64 result = qint64(sliderPosition()) - step;
    // The result is bounded to 0..maximum().
    if (result < 0)
        return 0;
    if (result > maximum())
        return maximum();
    return static_cast<int>(result);
}
