#include "controls/audiocurves.h"

#include "controls/coordinatecalculators.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <iterator>

namespace {

// Filled curves close below the visible range, at this level.
constexpr double kFillFloorDb = -50.0;

const double kGridFrequencies[] = {
    10,  20,  30,  40,   50,   60,   70,   80,   90,   100,  200,  300,  400,   500,   600,
    700, 800, 900, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000, 30000,
};
const double kGridLevels[] = {-18, -12, -6, 0, 6, 12, 18};

constexpr double kGridAlpha = 0.35;
const QColor kLevelLineColor(250, 20, 0);
constexpr double kLevelLineAlpha = 0.3;

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

// ---- CAudioCurve ---------------------------------------------------------------

CAudioCurve::CAudioCurve() = default;
CAudioCurve::~CAudioCurve() = default;

void CAudioCurve::draw(QPainter* painter)
{
    if (!m_calculator || !m_image || !m_visible)
        return;
    painter->drawImage(0, 0, *m_image);
}

void CAudioCurve::setXRange(double min, double max)
{
    if (min < max) {
        m_xMin = min;
        m_xMax = max;
    }
}

void CAudioCurve::setYRange(double min, double max)
{
    if (min < max) {
        m_yMin = min;
        m_yMax = max;
    }
}

void CAudioCurve::rebuild()
{
    if (!m_image) {
        // Premultiplied: the widget blits it on every paint without conversion.
        m_image = std::make_unique<QImage>(kImageWidth, kImageHeight, QImage::Format_ARGB32_Premultiplied);
    }
    m_image->fill(Qt::transparent);
    if (!m_calculator)
        return;
    const CCoordinateCalculator& calc = *m_calculator;

    QPolygonF curve(RESPONSE_POINTS);
    for (int i = 0; i < RESPONSE_POINTS; ++i)
        curve[i] = QPointF(calc.indexToX(i), calc.dbToY(calc.responseAtPoint(i)));
    const QPointF first = curve.first();
    const QPointF last = curve.last();

    // The curve is re-rendered on every change while a point is dragged, so
    // it is drawn the cheap way: the fill without antialiasing (its top edge
    // lies under the line) and the line as one-pixel antialiased strokes
    // stacked to the pen width.
    QPainter painter(m_image.get());
    if (m_filled) {
        const double floorY = calc.dbToY(kFillFloorDb);
        QPolygonF area;
        area.reserve(RESPONSE_POINTS + 4);
        area << QPointF(first.x() - 10, floorY) << QPointF(first.x() - 10, first.y()) << curve
             << QPointF(last.x() + 10, last.y()) << QPointF(last.x() + 10, floorY);
        // The image is clear, so writing the colour equals blending it, and
        // is much cheaper.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(m_fillColor, kFillAlpha));
        painter.drawPolygon(area);
        painter.setBrush(Qt::NoBrush);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(withAlpha(m_penColor, m_lineAlpha), 1.0);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const int strokes = std::max(1, m_penWidth);
    for (int k = 0; k < strokes; ++k) {
        painter.setTransform(QTransform::fromTranslate(0.0, k - (strokes - 1) / 2.0));
        painter.drawPolyline(curve);
    }
}

// ---- CCoordinateCurve ------------------------------------------------------------

CCoordinateCurve::GridKey CCoordinateCurve::currentKey() const
{
    GridKey key;
    key.calculator = calculator();
    key.revision = key.calculator ? key.calculator->revision() : 0;
    key.penColor = penColor().rgba();
    key.upperDb = m_upperDb;
    key.lowerDb = m_lowerDb;
    return key;
}

void CCoordinateCurve::draw(QPainter* painter)
{
    if (!calculator())
        return;
    const GridKey key = currentKey();
    if (m_grid.isNull() || !(key == m_gridKey)) {
        renderGrid();
        m_gridKey = key;
    }
    painter->drawImage(0, 0, m_grid);
}

void CCoordinateCurve::renderGrid()
{
    const CCoordinateCalculator* calc = calculator();
    const int right = calc->freqToX(20200.0);
    const int left = calc->freqToX(0.0);
    const int width
        = std::max({1, calc->freqToX(kGridFrequencies[std::size(kGridFrequencies) - 1]) + 1, right + 1});
    const int height = std::max(1, calc->dbToY(-18.0) + 1);
    m_grid = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    m_grid.fill(Qt::transparent);

    // Written, not blended: translucent blending of many thin lines is slow,
    // and on a clear image it only differs where two lines cross.
    QPainter painter(&m_grid);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(QPen(withAlpha(penColor(), kGridAlpha), 1));
    const int top = calc->dbToY(18.0);
    const int bottom = calc->dbToY(-18.0);
    for (double hz : kGridFrequencies) {
        const int x = calc->freqToX(hz);
        painter.drawLine(x, bottom, x, top);
    }
    for (double db : kGridLevels) {
        const int y = calc->dbToY(db);
        painter.drawLine(left, y, right, y);
    }

    painter.setPen(QPen(withAlpha(kLevelLineColor, kLevelLineAlpha), 1));
    for (double db : {m_upperDb, m_lowerDb}) {
        const int y = calc->dbToY(db);
        painter.drawLine(left, y, right, y);
    }
}
