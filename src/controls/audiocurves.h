#pragma once

// Drawable curves of the equaliser graph.
//
// A CAudioCurve renders the response of one calculator into an off-screen
// image when its owner calls rebuild(), and every paint only blits that image.
// CCoordinateCurve draws the grid and the two level lines straight onto the
// painter instead.

#include <QColor>
#include <QImage>

#include <memory>

class CCoordinateCalculator;
class QPainter;

class IAUDIOCURVE
{
public:
    virtual void draw(QPainter* painter) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setLineAlpha(double alpha) = 0;
    virtual void setFillAlpha(double alpha) = 0;
    virtual void rebuild() = 0;
    virtual void setUserFlag(bool flag) = 0;
    virtual void setUpperLineDb(double db) = 0;
    virtual void setLowerLineDb(double db) = 0;
    virtual ~IAUDIOCURVE() = default;
    virtual void setPenColor(const QColor& color) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setFillColor(const QColor& color) = 0;
    virtual void setXRange(double min, double max) = 0;
    virtual void setYRange(double min, double max) = 0;
    virtual void setFilled(bool filled) = 0;
};

class CAudioCurve : public IAUDIOCURVE
{
public:
    // Size of the rendered image, the graph's drawing area.
    static constexpr int kImageWidth = 920;
    static constexpr int kImageHeight = 200;
    // The fill is drawn at this alpha whatever setFillAlpha stored.
    static constexpr double kFillAlpha = 0.15;

    CAudioCurve();
    ~CAudioCurve() override;

    void draw(QPainter* painter) override;
    void setVisible(bool visible) override { m_visible = visible; }
    bool isVisible() const override { return m_visible; }
    void setLineAlpha(double alpha) override { m_lineAlpha = alpha; }
    void setFillAlpha(double alpha) override { m_fillAlpha = alpha; }
    void rebuild() override;
    void setUserFlag(bool flag) override { m_userFlag = flag; }
    void setUpperLineDb(double) override { }
    void setLowerLineDb(double) override { }
    void setPenColor(const QColor& color) override { m_penColor = color; }
    void setPenWidth(int width) override { m_penWidth = width; }
    void setFillColor(const QColor& color) override { m_fillColor = color; }
    void setXRange(double min, double max) override;
    void setYRange(double min, double max) override;
    void setFilled(bool filled) override { m_filled = filled; }

    // Not owned; the curve draws nothing without one.
    void setCalculator(CCoordinateCalculator* calculator) { m_calculator = calculator; }
    CCoordinateCalculator* calculator() const { return m_calculator; }

    bool userFlag() const { return m_userFlag; }
    bool isFilled() const { return m_filled; }
    QColor penColor() const { return m_penColor; }
    int penWidth() const { return m_penWidth; }
    QColor fillColor() const { return m_fillColor; }
    double lineAlpha() const { return m_lineAlpha; }
    double fillAlpha() const { return m_fillAlpha; }
    // Null until the first rebuild.
    const QImage* image() const { return m_image.get(); }

private:
    CCoordinateCalculator* m_calculator = nullptr;
    bool m_userFlag = false;
    bool m_visible = true;
    bool m_filled = false;
    QColor m_penColor = Qt::black;
    int m_penWidth = 1;
    QColor m_fillColor = Qt::white;
    double m_xMin = 10.0;
    double m_xMax = 20200.0;
    double m_yMin = -18.0;
    double m_yMax = 18.0;
    std::unique_ptr<QImage> m_image;
    double m_lineAlpha = 1.0;
    double m_fillAlpha = 1.0;
};

// Grid and level lines; drawn whenever it has a calculator, visible or not.
// They change only with the mapping, the colour or a level, so they are
// kept as an image and re-rendered only then.
class CCoordinateCurve : public CAudioCurve
{
public:
    void draw(QPainter* painter) override;
    void setUpperLineDb(double db) override { m_upperDb = db; }
    void setLowerLineDb(double db) override { m_lowerDb = db; }

    double upperLineDb() const { return m_upperDb; }
    double lowerLineDb() const { return m_lowerDb; }

private:
    struct GridKey
    {
        const CCoordinateCalculator* calculator = nullptr;
        quint64 revision = 0;
        QRgb penColor = 0;
        double upperDb = 0.0;
        double lowerDb = 0.0;
        bool operator==(const GridKey& o) const
        {
            return calculator == o.calculator && revision == o.revision && penColor == o.penColor
                && upperDb == o.upperDb && lowerDb == o.lowerDb;
        }
    };
    GridKey currentKey() const;
    void renderGrid();

    double m_upperDb = 13.0;
    double m_lowerDb = -15.0;
    QImage m_grid;
    GridKey m_gridKey;
};
