#pragma once

// A draggable marker of the equaliser graph: a small image with a text inside
// and, while active, a label beside it. A plain record; its owner reads and
// writes the fields directly and the curve widget moves it while it is dragged.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

class CHoverPoint
{
public:
    // Label colour of the active marker.
    static const QColor kLabelColor;

    // Loads the marker images; a file that does not load leaves a null image,
    // which is not drawn.
    void setActiveImage(const QString& fileName) { activeImage = QImage(fileName); }
    void setInactiveImage(const QString& fileName) { inactiveImage = QImage(fileName); }

    // The marker's size centred on (x, y), edges included.
    QRect box() const { return QRect(x - width / 2, y - height / 2, width, height); }
    bool contains(const QPoint& pos) const { return box().contains(pos); }
    // Where the label is centred: below right of the marker, or above / left
    // of it in the lower and right parts of the graph.
    QRect labelBox() const;

    void paint(QPainter* painter) const;

    int x = 0;
    int y = 0;
    int width = 20;
    int height = 20;
    bool visible = true;
    bool active = false;
    QImage activeImage;
    QImage inactiveImage;
    QString text;
    QString label;
    QColor textColor = Qt::black;
};
