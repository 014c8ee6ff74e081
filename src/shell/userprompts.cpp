/*
 * Implements the replaceable prompts. userPrompts returns the installed replacement when one is
 * set, and otherwise a file-static object that shows QMessageBox boxes, runs QFileDialog pickers
 * and executes dialogs.
 */
#include "shell/userprompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

class StandardPrompts final : public IUserPrompts
{
public:
    void warning(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    }

    void information(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
    }

    bool question(QWidget* parent, const QString& title, const QString& text) override
    {
        // Only Yes counts as true; No or closing the box gives false.
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    }

    FileChoice openFileName(QWidget* parent, const QString& caption, const QString& filter) override
    {
        FileChoice choice;
        // The filter the operator picked is written into the choice beside the path; a cancelled
        // dialog leaves the path empty.
        choice.path
            = QFileDialog::getOpenFileName(parent, caption, QString(), filter, &choice.selectedFilter);
        return choice;
    }

    FileChoice saveFileName(QWidget* parent, const QString& caption, const QString& filter) override
    {
        FileChoice choice;
        choice.path
            = QFileDialog::getSaveFileName(parent, caption, QString(), filter, &choice.selectedFilter);
        return choice;
    }

    int exec(QDialog* dialog) override { return dialog->exec(); }
};

StandardPrompts s_standardPrompts;
// Not owned: the caller keeps the replacement alive while it is set.
IUserPrompts* s_replacement = nullptr;

} // namespace

IUserPrompts& userPrompts()
{
    return s_replacement ? *s_replacement : static_cast<IUserPrompts&>(s_standardPrompts);
}

IUserPrompts* setUserPrompts(IUserPrompts* prompts)
{
    // The previous one is returned so that a test can put it back when done.
    IUserPrompts* previous = s_replacement;
    s_replacement = prompts;
    return previous;
}
