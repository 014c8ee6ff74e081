#pragma once

#include <QObject>

// Swallows what an operator does with mouse, wheel and keys (presses; key
// releases pass) on the objects it is installed on.
class QUserEventFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
