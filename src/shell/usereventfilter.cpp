/*
 * Returns true, swallowing the event, for mouse presses, releases, double clicks and moves, key
 * presses, wheel turns and title-bar presses and releases; everything else goes on to QObject's
 * filter.
 */
#include "shell/usereventfilter.h"

#include <QEvent>

bool QUserEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
