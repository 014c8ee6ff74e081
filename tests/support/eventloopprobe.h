#pragma once

// Tells whether an event loop ran since it was made: every wait of the
// application (waitMs, waitUntil) runs one, so a call that must not wait at
// all is checked without a clock, however busy the machine.
//
//   EventLoopProbe probe;
//   window.close();
//   QVERIFY(!probe.ran());

#include <QMetaObject>
#include <QObject>

class EventLoopProbe
{
public:
    EventLoopProbe()
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { m_ran = true; }, Qt::QueuedConnection);
    }

    bool ran() const { return m_ran; }

private:
    QObject m_context; // the queued call goes with it
    bool m_ran = false;
};
