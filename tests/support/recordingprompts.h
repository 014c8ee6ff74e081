#pragma once

#include "common/userprompts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Answers the shell's prompts in the operator's place, so that nothing
// blocks: warnings, information boxes and questions are recorded (questions
// answered with questionAnswer), file dialogs take the next of fileAnswers
// (cancelled when none is left), dialogs are recorded by class name and left
// unrun (they stay hidden children of their opener). Installs itself for its
// lifetime.
class RecordingPrompts : public IUserPrompts
{
public:
    struct Warning
    {
        QString title;
        QString text;
    };
    using Message = Warning;

    // A question as it was asked, with the language of its buttons.
    struct Question
    {
        QString title;
        QString text;
        bool chinese;
    };

    // A file dialog as it was asked: caption and filter.
    struct FileQuestion
    {
        bool save;
        QString caption;
        QString filter;
    };

    RecordingPrompts();
    ~RecordingPrompts();
    RecordingPrompts(const RecordingPrompts&) = delete;
    RecordingPrompts& operator=(const RecordingPrompts&) = delete;

    void warning(QWidget* parent, const QString& title, const QString& text) override;
    void information(QWidget* parent, const QString& title, const QString& text) override;
    bool question(QWidget* parent, const QString& title, const QString& text, bool chinese) override;
    FileChoice openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    FileChoice saveFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    int exec(QDialog* dialog) override;

    const QList<Warning>& warnings() const { return m_warnings; }
    QStringList warningTexts() const;
    const QList<Message>& informations() const { return m_informations; }
    const QList<Question>& questions() const { return m_questions; }
    const QList<FileQuestion>& fileQuestions() const { return m_fileQuestions; }
    const QStringList& dialogs() const { return m_dialogs; }
    void clear();
    void clearWarnings() { m_warnings.clear(); }

    // Queues the answer of the next file dialog: a path and the filter the
    // operator left selected (the dialog's first filter when empty).
    void answerFile(const QString& path, const QString& selectedFilter = QString());

    // Runs inside each warning, where the operator would read it.
    std::function<void(const Warning&)> onWarning;
    // The answer to every question (Yes when true).
    bool questionAnswer = true;
    // Runs each dialog given to exec in the operator's place (it is shown,
    // so that its widgets take input); its result is exec's result. Without
    // it every dialog is rejected unrun.
    std::function<int(QDialog*)> onExec;

private:
    FileChoice nextFileAnswer(bool save, const QString& caption, const QString& filter);

    IUserPrompts* m_previous;
    QList<Warning> m_warnings;
    QList<Message> m_informations;
    QList<Question> m_questions;
    QList<FileQuestion> m_fileQuestions;
    QList<FileChoice> m_fileAnswers;
    QStringList m_dialogs;
};
