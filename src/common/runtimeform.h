#pragma once

#include <QObject>
#include <QString>

class QDialog;
class QWidget;

// Forms that dialogs build at run time from the form files among the
// built-in resources.
namespace RuntimeForm {

// Builds the form in formPath as a child of parent; nullptr when the file
// cannot be read or built.
QWidget* load(const QString& formPath, QWidget* parent);

// Builds the form as the dialog's only content, in a vertical layout, so that
// the dialog takes the form's size. Returns the form (nullptr on failure: the
// dialog then stays empty).
QWidget* loadInto(const QString& formPath, QDialog* dialog);

// The widget of class T named name in a built form; the form files are ours,
// so a missing widget is a programming error.
template <class T> T* child(const QObject* form, const char* name)
{
    T* found = form->findChild<T*>(QLatin1String(name));
    Q_ASSERT_X(found, "RuntimeForm::child", name);
    return found;
}

} // namespace RuntimeForm
