#pragma once

#include <QString>

class QDialog;
class QWidget;

// The shell's modal exchanges with the operator: warning boxes with a single
// OK button, and dialogs run with exec(). They all go through one replaceable
// object, so that a test can answer in the operator's place instead of
// blocking in a modal loop.
class IUserPrompts
{
public:
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual int exec(QDialog* dialog) = 0;

protected:
    ~IUserPrompts() = default;
};

// The prompts in use: QMessageBox::warning and QDialog::exec unless replaced.
IUserPrompts& userPrompts();

// Replaces the prompts; nullptr brings back the standard ones. Returns the
// ones replaced (nullptr when they were the standard ones).
IUserPrompts* setUserPrompts(IUserPrompts* prompts);
