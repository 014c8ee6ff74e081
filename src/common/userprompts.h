#pragma once

#include <QString>

class QDialog;
class QMessageBox;
class QWidget;

// The shell's modal exchanges with the operator: warning and information
// boxes with a single OK button, Yes/No questions, file-name dialogs, and
// dialogs run with exec(). They all go through one replaceable object, so
// that a test can answer in the operator's place instead of blocking in a
// modal loop.
class IUserPrompts
{
public:
    // A file the operator chose, with the filter that was selected in the
    // dialog; an empty path when the operator cancelled.
    struct FileChoice
    {
        QString path;
        QString selectedFilter;
    };

    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    // Yes and No buttons in the language asked for; true when the operator
    // answered Yes.
    virtual bool question(QWidget* parent, const QString& title, const QString& text, bool chinese) = 0;
    virtual FileChoice openFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
    virtual FileChoice saveFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
    virtual int exec(QDialog* dialog) = 0;

protected:
    ~IUserPrompts() = default;
};

// The box the standard prompts ask a question with: a warning icon, the
// title and text, and the buttons "Yes" (accepting, added first) and "No"
// ("是" and "否" in Chinese); Escape and closing the box answer No. The
// caller owns it.
QMessageBox* makeQuestionBox(QWidget* parent, const QString& title, const QString& text, bool chinese);

// The prompts in use: QMessageBox, QFileDialog and QDialog::exec unless
// replaced.
IUserPrompts& userPrompts();

// Replaces the prompts; nullptr brings back the standard ones. Returns the
// ones replaced (nullptr when they were the standard ones).
IUserPrompts* setUserPrompts(IUserPrompts* prompts);
