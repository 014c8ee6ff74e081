#pragma once

// Hand-painted compressor transfer curves that the operator edits by
// dragging square handles.
//
// Neither widget emits signals: the owning page writes the public fields,
// calls update(), and on its periodic tick reads back what a drag changed.
// Every drag step sets sendRequest to 10 and records the dragged point in
// movedIndex / movedPoint; the page resets them once it has taken the change.
// Coordinates are widget pixels with y growing downwards.

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <array>

// The multi-knee microphone compressor: six knee points in a 192 x 192
// square spanning -90 dB to +6 dB on both axes (2 pixels per dB). The page
// reads knee k as the byte pair (x, 192 - y).
class MikeMultComp : public QWidget
{
public:
    static constexpr int kKneeCount = 6;
    static constexpr int kSquare = 192;

    explicit MikeMultComp(QWidget* parent = nullptr);

    // Back to the 1 : 1 line; the owner's reset button calls it.
    void resetKnees();

    // In order of rising input; the last knee stays on the right edge.
    std::array<QPoint, kKneeCount> knees;
    qint8 dragIndex = -1; // knee held by the mouse, -1 none
    qint8 movedIndex = -1; // knee dragged last, -1 none
    quint8 sendRequest = 0; // 10 after each drag step
    quint8 tailByte = 0; // packed after the knees by the owner; never changed here

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Moves knee to point within the limits that keep the curve from
    // falling: each knee stays right of and above its left neighbour.
    void dragKnee(int knee, QPoint point);

    QImage m_image;
};

// A compressor of threshold and ratio in a 150 x 150 square spanning -40 dB
// to +20 dB (2.5 pixels per dB). The threshold handle sits on the 1 : 1 line;
// with ratioPointEnabled the line above it has the slope 1 / 2^(ratioIndex+1)
// and a second handle on the right edge sets the ratio.
class CompressorCur : public QWidget
{
public:
    static constexpr int kSquare = 150;
    static constexpr qint8 kThresholdHandle = 0;
    static constexpr qint8 kRatioHandle = 1;

    explicit CompressorCur(QWidget* parent = nullptr);

    float threshold = 10.0f; // dB
    float minThreshold = -20.0f;
    float maxThreshold = 16.0f;
    quint8 ratioIndex = 0; // 0..6: 2:1 .. 128:1; above 6 counts as 6
    quint8 ratioPointEnabled = 0;
    qint8 dragTarget = -1; // handle held by the mouse, -1 none
    qint8 movedPoint = 0; // handle dragged last; the page sets -1 once taken
    quint8 sendRequest = 0; // 10 after each drag step

    QPoint thresholdHandle() const;
    QPoint ratioHandle() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void dragHandle(int handle, QPoint point);

    QImage m_image;
};
