/*
 * Registers itself with an IDEVICE's display list and counts how many times it has done so. It
 * keeps each refresh and tick it receives, optionally appends a "name:code" or "name:tick" line to
 * a journal shared with other listeners, and then runs the test's hook.
 */
#include "support/recordinglistener.h"

#include <QTest>

RecordingListener::RecordingListener(IDEVICE& device, const QString& name, QStringList* journal)
    : m_device(device)
    , m_name(name)
    , m_journal(journal)
{
    attach();
}

RecordingListener::~RecordingListener()
{
    // Undoes every attach, duplicates included, so each addDispWidget is matched by one
    // removeDispWidget.
    while (m_registrations > 0)
        detach();
}

void RecordingListener::attach()
{
    m_device.addDispWidget(this);
    ++m_registrations;
}

void RecordingListener::detach()
{
    // A detach with no registration left does nothing, so removeDispWidget is never called more
    // often than addDispWidget.
    if (m_registrations == 0)
        return;
    m_device.removeDispWidget(this);
    --m_registrations;
}

void RecordingListener::refresh(int code, int a, int b)
{
    m_refreshes.append({code, a, b});
    // The journal writes the code in decimal, as in "left:236". toString prints the same code in
    // hex.
    if (m_journal)
        m_journal->append(QStringLiteral("%1:%2").arg(m_name).arg(code));
    // The hook runs last, so the refresh is already in refreshes() and in the journal when it
    // runs.
    if (onRefresh)
        onRefresh(code, a, b);
}

void RecordingListener::timeOut()
{
    ++m_ticks;
    if (m_journal)
        m_journal->append(m_name + QStringLiteral(":tick"));
    if (onTick)
        onTick();
}

QList<int> RecordingListener::codes() const
{
    QList<int> result;
    for (const Refresh& r : m_refreshes)
        result.append(r.code);
    return result;
}

void RecordingListener::clear()
{
    m_refreshes.clear();
    m_ticks = 0;
}

char* toString(const RecordingListener::Refresh& refresh)
{
    return QTest::toString(QStringLiteral("refresh(0x%1, %2, %3)")
                               .arg(refresh.code, 2, 16, QLatin1Char('0'))
                               .arg(refresh.a)
                               .arg(refresh.b));
}
