/*
 * Keeps two lists of unowned pointers that set the stacking order: curves are painted first to
 * last and markers last to first. selectCurve and setActivePoint reorder the lists and set the
 * transparency or the active flag. Mouse events pick the front-most visible marker, move it while
 * the button is held and emit signals for the page to act on.
 */
#include "controls/curvewidget.h"

#include "controls/audiocurves.h"
#include "controls/hoverpoint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// Fill and line transparency: the faded pair goes to the curve that loses the top place, the
// selected pair to the one brought there.
constexpr double kFadedFillAlpha = 0.1;
constexpr double kFadedLineAlpha = 0.15;
constexpr double kSelectedFillAlpha = 0.5;
constexpr double kSelectedLineAlpha = 1.0;

} // namespace

CCurveWidget::CCurveWidget(QWidget* parent)
    : QWidget(parent)
{ }

CCurveWidget::~CCurveWidget()
{
    // The lists only hold pointers, so clearing them deletes neither curves nor markers.
    m_curves.clear();
    m_points.clear();
}

void CCurveWidget::selectCurve(IAUDIOCURVE* curve)
{
    if (!m_curves.isEmpty() && m_curves.last() == curve)
        return;
    if (!m_curves.isEmpty()) {
        IAUDIOCURVE* top = m_curves.last();
        top->setFillAlpha(kFadedFillAlpha);
        top->setLineAlpha(kFadedLineAlpha);
        top->rebuild();
    }
    // removeAll drops every copy of curve, so reselecting never leaves a duplicate, and a curve
    // not yet in the list is added here.
    m_curves.removeAll(curve);
    m_curves.append(curve);
    curve->setFillAlpha(kSelectedFillAlpha);
    curve->setLineAlpha(kSelectedLineAlpha);
    curve->rebuild();
}

void CCurveWidget::setActivePoint(CHoverPoint* point)
{
    if (!m_points.isEmpty() && m_points.first() == point)
        return;
    if (!m_points.isEmpty())
        m_points.first()->active = false;
    m_points.removeAll(point);
    point->active = true;
    m_points.prepend(point);
}

void CCurveWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (IAUDIOCURVE* curve : std::as_const(m_curves))
        curve->draw(&painter);
    if (m_pointsHidden)
        return;
    for (auto it = m_points.crbegin(); it != m_points.crend(); ++it)
        (*it)->paint(&painter);
}

void CCurveWidget::resizeEvent(QResizeEvent*)
{
    // The owner sizes the calculators itself.
}

CHoverPoint* CCurveWidget::pointAt(const QPoint& pos) const
{
    for (CHoverPoint* point : m_points) {
        if (point->visible && point->contains(pos))
            return point;
    }
    return nullptr;
}

void CCurveWidget::mousePressEvent(QMouseEvent* event)
{
    if (!m_points.isEmpty())
        m_points.last()->active = false;
    CHoverPoint* hit = pointAt(event->position().toPoint());
    if (!hit)
        return;
    m_dragged = hit;
    hit->active = true;
    emit hoverActived(hit);
}

void CCurveWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragged)
        return;
    const QPoint pos = event->position().toPoint();
    // The marker's centre jumps to the pointer instead of keeping the offset at which it was
    // grabbed.
    m_dragged->x = pos.x();
    m_dragged->y = pos.y();
    emit hoverMoved(m_dragged);
}

void CCurveWidget::mouseReleaseEvent(QMouseEvent*)
{
    m_dragged = nullptr;
}

void CCurveWidget::wheelEvent(QWheelEvent* event)
{
    CHoverPoint* point = pointAt(event->position().toPoint());
    if (!point || !point->active)
        return;
    // A zero vertical delta, as from a purely horizontal scroll, counts as a turn down.
    if (event->angleDelta().y() > 0)
        emit hoverWheelUp(point);
    else
        emit hoverWheelDown(point);
}
