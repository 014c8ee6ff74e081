#pragma once

#include "device/idevice.h"

#include <QStringList>

// A status line for tests: keeps every text it is shown and, when given a
// journal, writes "status:<text>" into it (to check the order of texts and
// refresh broadcasts).
class RecordingStatus : public ICommStatus
{
public:
    explicit RecordingStatus(QStringList* journal = nullptr)
        : m_journal(journal)
    { }

    void showStatus(const QString& text) override
    {
        m_texts.append(text);
        if (m_journal)
            m_journal->append(QStringLiteral("status:") + text);
    }

    const QStringList& texts() const { return m_texts; }
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    void clear() { m_texts.clear(); }

private:
    QStringList* m_journal;
    QStringList m_texts;
};
