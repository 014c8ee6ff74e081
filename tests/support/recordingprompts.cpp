/*
 * Replaces the user prompts while the object lives. The constructor installs it through
 * setUserPrompts and keeps the returned value, and the destructor passes that value back. Every
 * prompt is appended to its own list. Questions return questionAnswer, file dialogs take the
 * queued answers in order, and exec records the dialog's class name and then either lets onExec
 * run the dialog or rejects it.
 */
#include "support/recordingprompts.h"

#include <QDialog>

RecordingPrompts::RecordingPrompts()
    : m_previous(setUserPrompts(this))
{ }

RecordingPrompts::~RecordingPrompts()
{
    setUserPrompts(m_previous);
}

void RecordingPrompts::warning(QWidget*, const QString& title, const QString& text)
{
    m_warnings.append({title, text});
    // The hook gets the entry that was just stored, so warnings() already includes it while the
    // hook runs.
    if (onWarning)
        onWarning(m_warnings.last());
}

void RecordingPrompts::information(QWidget*, const QString& title, const QString& text)
{
    m_informations.append({title, text});
}

bool RecordingPrompts::question(QWidget*, const QString& title, const QString& text, bool chinese)
{
    m_questions.append({title, text, chinese});
    return questionAnswer;
}

IUserPrompts::FileChoice RecordingPrompts::openFileName(QWidget*, const QString& caption,
                                                        const QString& filter)
{
    return nextFileAnswer(false, caption, filter);
}

IUserPrompts::FileChoice RecordingPrompts::saveFileName(QWidget*, const QString& caption,
                                                        const QString& filter)
{
    return nextFileAnswer(true, caption, filter);
}

IUserPrompts::FileChoice RecordingPrompts::nextFileAnswer(bool save, const QString& caption,
                                                          const QString& filter)
{
    m_fileQuestions.append({save, caption, filter});
    // With no queued answer the dialog counts as cancelled and returns an empty FileChoice. The
    // question is still recorded.
    if (m_fileAnswers.isEmpty())
        return {};
    FileChoice choice = m_fileAnswers.takeFirst();
    // An empty selected filter becomes the first ";;" entry of the dialog's filter: "Presets
    // (*.pst);;All (*)" gives "Presets (*.pst)". A filter without ";;" is used whole.
    if (choice.selectedFilter.isEmpty())
        choice.selectedFilter = filter.section(QLatin1String(";;"), 0, 0);
    return choice;
}

void RecordingPrompts::answerFile(const QString& path, const QString& selectedFilter)
{
    m_fileAnswers.append({path, selectedFilter});
}

int RecordingPrompts::exec(QDialog* dialog)
{
    m_dialogs.append(QString::fromLatin1(dialog->metaObject()->className()));
    if (onExec) {
        dialog->show();
        return onExec(dialog);
    }
    // Without a hook the dialog is never shown and exec reports it as rejected.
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
    m_informations.clear();
    m_questions.clear();
    m_fileQuestions.clear();
    // Queued file answers are dropped as well, so a following file dialog is cancelled unless new
    // answers are queued.
    m_fileAnswers.clear();
    m_dialogs.clear();
}
