#pragma once

// Drawing area of the equaliser graph: paints its curves and markers and lets
// the operator press, drag and wheel a marker. It owns neither; the graph
// page fills the lists, positions the markers and reacts to the signals.

#include <QList>
#include <QWidget>

class CHoverPoint;
class IAUDIOCURVE;

class CCurveWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CCurveWidget(QWidget* parent = nullptr);
    ~CCurveWidget() override;

    // Curves are drawn in list order, so the last one is on top.
    void addCurve(IAUDIOCURVE* curve) { m_curves.append(curve); }
    // Markers are drawn from the last to the first, so the first is on top
    // and is the one a press or a wheel turn finds first.
    void addPoint(CHoverPoint* point) { m_points.append(point); }
    const QList<IAUDIOCURVE*>& curves() const { return m_curves; }
    const QList<CHoverPoint*>& points() const { return m_points; }

    // Brings a curve to the top, fading the one that was there.
    void selectCurve(IAUDIOCURVE* curve);
    // Makes a marker the active one and puts it in front.
    void setActivePoint(CHoverPoint* point);

    CHoverPoint* draggedPoint() const { return m_dragged; }
    void setPointsHidden(bool hidden) { m_pointsHidden = hidden; }
    bool pointsHidden() const { return m_pointsHidden; }

signals:
    void hoverActived(CHoverPoint* point);
    void hoverMoved(CHoverPoint* point);
    void hoverWheelUp(CHoverPoint* point);
    void hoverWheelDown(CHoverPoint* point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The front-most visible marker under pos; hidden markers cannot be
    // grabbed, or a hidden crossover could be dragged and sent unseen.
    CHoverPoint* pointAt(const QPoint& pos) const;

    QList<IAUDIOCURVE*> m_curves;
    QList<CHoverPoint*> m_points;
    CHoverPoint* m_dragged = nullptr;
    bool m_pointsHidden = false;
};
