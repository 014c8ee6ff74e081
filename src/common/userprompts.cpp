/*
 * Provides the standard prompts as Qt's modal boxes and file dialogs, and lets a test swap in
 * another IUserPrompts. userPrompts() returns the replacement when one is set, and this file's
 * StandardPrompts object otherwise. setUserPrompts takes no ownership, and the pointer it returns
 * lets a test restore the earlier prompts.
 */
#include "common/userprompts.h"

#include "common/bilingualtext.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

constexpr BilingualText kYes{"Yes", "是"};
constexpr BilingualText kNo{"No", "否"};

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

    bool question(QWidget* parent, const QString& title, const QString& text, bool chinese) override
    {
        // makeQuestionBox hands over the box, so the unique_ptr deletes it once exec() returns.
        const std::unique_ptr<QMessageBox> box(makeQuestionBox(parent, title, text, chinese));
        box->exec();
        // A null clickedButton() or the No button, whose role is RejectRole, both give false; only
        // Yes gives true.
        return box->clickedButton() && box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
    }

    FileChoice openFileName(QWidget* parent, const QString& caption, const QString& filter) override
    {
        FileChoice choice;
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

    // Returns the dialog's result code, such as QDialog::Accepted.
    int exec(QDialog* dialog) override { return dialog->exec(); }
};

StandardPrompts s_standardPrompts;
// Not owned; null means that the standard prompts are in use.
IUserPrompts* s_replacement = nullptr;

} // namespace

QMessageBox* makeQuestionBox(QWidget* parent, const QString& title, const QString& text, bool chinese)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    box->addButton(kYes.in(chinese), QMessageBox::AcceptRole);
    QPushButton* no = box->addButton(kNo.in(chinese), QMessageBox::RejectRole);
    box->setEscapeButton(no);
    return box;
}

IUserPrompts& userPrompts()
{
    return s_replacement ? *s_replacement : static_cast<IUserPrompts&>(s_standardPrompts);
}

IUserPrompts* setUserPrompts(IUserPrompts* prompts)
{
    IUserPrompts* previous = s_replacement;
    s_replacement = prompts;
    return previous;
}
