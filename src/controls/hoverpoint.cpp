#include "controls/hoverpoint.h"

#include <QPainter>

const QColor CHoverPoint::kLabelColor(15, 143, 235);

QRect CHoverPoint::labelBox() const
{
    // The 920 x 200 graph: flip the label up in its lower half and left in
    // its right half so that it stays inside.
    QRect r(QPoint(x, y + 5), QPoint(x + 79, y + 84));
    if (y >= 100)
        r.setTop(y - 150);
    if (x >= 460)
        r.setLeft(x - 150);
    return r;
}

void CHoverPoint::paint(QPainter* painter) const
{
    if (!visible)
        return;
    if (!active) {
        if (!inactiveImage.isNull())
            painter->drawImage(x - 13, y - 12, inactiveImage);
    } else if (!activeImage.isNull()) {
        painter->drawImage(x - 10, y - 10, activeImage);
        painter->setPen(kLabelColor);
        painter->drawText(labelBox(), Qt::AlignCenter, label);
    }
    painter->setPen(textColor);
    painter->drawText(box(), Qt::AlignCenter, text);
}
