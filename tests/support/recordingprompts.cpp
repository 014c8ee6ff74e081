#include "support/recordingprompts.h"

#include <QDialog>

RecordingPrompts::RecordingPrompts()
    : m_previous(setUserPrompts(this))
{
}

RecordingPrompts::~RecordingPrompts()
{
    setUserPrompts(m_previous);
}

void RecordingPrompts::warning(QWidget*, const QString& title, const QString& text)
{
    m_warnings.append({title, text});
    if (onWarning)
        onWarning(m_warnings.last());
}

int RecordingPrompts::exec(QDialog* dialog)
{
    m_dialogs.append(QString::fromLatin1(dialog->metaObject()->className()));
    return QDialog::Rejected;
}

QStringList RecordingPrompts::warningTexts() const
{
    QStringList texts;
    for (const Warning& warning : m_warnings)
        texts.append(warning.title + QLatin1String(": ") + warning.text);
    return texts;
}

void RecordingPrompts::clear()
{
    m_warnings.clear();
    m_dialogs.clear();
}
