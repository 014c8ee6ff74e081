/*
 * Builds Designer forms from files with QUiLoader, logging each failure with qWarning and
 * returning nullptr; loadInto puts the built form into a dialog.
 */
#include "common/runtimeform.h"

#include <QDialog>
#include <QFile>
#include <QUiLoader>
#include <QVBoxLayout>

namespace RuntimeForm {

QWidget* load(const QString& formPath, QWidget* parent)
{
    QFile file(formPath);
    if (!file.open(QFile::ReadOnly)) {
        qWarning("Cannot open the form %s", qPrintable(formPath));
        return nullptr;
    }
    QUiLoader loader;
    QWidget* form = loader.load(&file, parent);
    if (!form)
        qWarning("Cannot build the form %s: %s", qPrintable(formPath), qPrintable(loader.errorString()));
    return form;
}

QWidget* loadInto(const QString& formPath, QDialog* dialog)
{
    QWidget* form = load(formPath, dialog);
    if (!form)
        return nullptr;
    // The layout takes the dialog as its parent and owner; the dialog must not already have a
    // layout.
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(form);
    return form;
}

} // namespace RuntimeForm
