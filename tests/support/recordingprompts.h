#pragma once

#include "shell/userprompts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Answers the shell's warnings and modal dialogs in the operator's place, so
// that nothing blocks: warnings are recorded, dialogs are recorded by class
// name and left unrun (they stay hidden children of their opener). Installs
// itself for its lifetime.
class RecordingPrompts : public IUserPrompts
{
public:
    struct Warning
    {
        QString title;
        QString text;
    };

    RecordingPrompts();
    ~RecordingPrompts();
    RecordingPrompts(const RecordingPrompts&) = delete;
    RecordingPrompts& operator=(const RecordingPrompts&) = delete;

    void warning(QWidget* parent, const QString& title, const QString& text) override;
    int exec(QDialog* dialog) override;

    const QList<Warning>& warnings() const { return m_warnings; }
    QStringList warningTexts() const;
    const QStringList& dialogs() const { return m_dialogs; }
    void clear();

    // Runs inside each warning, where the operator would read it.
    std::function<void(const Warning&)> onWarning;

private:
    IUserPrompts* m_previous;
    QList<Warning> m_warnings;
    QStringList m_dialogs;
};
