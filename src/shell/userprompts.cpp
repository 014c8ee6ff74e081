#include "shell/userprompts.h"

#include <QDialog>
#include <QMessageBox>

namespace {

class StandardPrompts final : public IUserPrompts
{
public:
    void warning(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    }

    int exec(QDialog* dialog) override { return dialog->exec(); }
};

StandardPrompts s_standardPrompts;
IUserPrompts* s_replacement = nullptr;

} // namespace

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
