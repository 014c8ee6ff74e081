#pragma once

#include <QAbstractSlider>
#include <QPoint>

// The rotary knob of the volume pages: a slider drawn as a round knob with a
// pointer turned by the value over a 270-degree scale.
//
// The operator turns it by dragging: each pixel up or to the right raises the
// value one step (the larger of the two movements counts), half a step on
// scales whose maximum is below 20. The drag is relative, so the knob follows
// the hand and not the pointer's angle. Range, value and signals are those of
// QAbstractSlider.
class QRotarySlider : public QAbstractSlider
{
    Q_OBJECT

public:
    explicit QRotarySlider(QWidget* parent = nullptr);

    // Chooses the pointer image. Every style uses the same image for now.
    int styleNumber() const { return m_styleNumber; }
    void setStyleNumber(int style);

    // Below 5 the pointer sweeps 270 degrees over the whole range. From 5 on
    // it turns 4.5 degrees per step, so that a knob whose maximum a page
    // lowers keeps the angle of each level (maximum 30 sweeps 135 degrees).
    quint8 sweepMode() const { return m_sweepMode; }
    void setSweepMode(quint8 mode);

    // Angle in degrees by which the pointer is turned from the minimum.
    double sweepAngle() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // Slider position after the pointer moved to pos since the last event.
    int positionToValue(const QPoint& pos);

private:
    QPoint m_lastPos;
    int m_styleNumber = 0;
    quint8 m_sweepMode = 0;
    // Half steps of a short scale not yet applied, so a slow drag still moves.
    int m_pendingHalfSteps = 0;
};
