#pragma once

#include "device/idevice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A display listener for tests: records every refresh and tick, optionally
// writes "name:code" / "name:tick" into a journal shared with other listeners
// (to check the order of a broadcast), and runs a hook on each call (to add,
// remove or delete listeners mid-walk). Registers on construction and, like
// every page, leaves the device's list in its destructor.
class RecordingListener : public IDISPWIDGET
{
public:
    struct Refresh
    {
        int code;
        int a;
        int b;
        friend bool operator==(const Refresh& l, const Refresh& r)
        {
            return l.code == r.code && l.a == r.a && l.b == r.b;
        }
    };

    explicit RecordingListener(IDEVICE& device, const QString& name = QString(),
                               QStringList* journal = nullptr);
    ~RecordingListener();

    RecordingListener(const RecordingListener&) = delete;
    RecordingListener& operator=(const RecordingListener&) = delete;

    // One more registration (duplicates are allowed) / one fewer.
    void attach();
    void detach();

    void refresh(int code, int a, int b) override;
    void timeOut() override;

    const QList<Refresh>& refreshes() const { return m_refreshes; }
    QList<int> codes() const;
    int ticks() const { return m_ticks; }
    void clear();

    std::function<void(int code, int a, int b)> onRefresh;
    std::function<void()> onTick;

private:
    IDEVICE& m_device;
    QString m_name;
    QStringList* m_journal;
    int m_registrations = 0;
    QList<Refresh> m_refreshes;
    int m_ticks = 0;
};

// Lets QCOMPARE print a refresh that differs.
char* toString(const RecordingListener::Refresh& refresh);
