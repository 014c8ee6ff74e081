/*
 * Builds the lock dialog from its runtime form, shows the model's lock state and hands lock or
 * unlock requests to the model. The constructor finds the widgets by name, wires the buttons,
 * joins the listener list and then calls onRefresh once to show the current state. Each broadcast
 * repeats that refresh. The type buttons record the chosen type, and Ok sends either an unlock
 * with the first entry or a lock with the chosen type once both entries agree.
 */
#include "outputs/dialoglock.h"

#include "common/runtimeform.h"
#include "device/velmora.h"
#include "outputs/printablefield.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The dialog's texts are English only: the language flag changes nothing.
constexpr quint8 kEnglishOnly = 0;

// Both entries pass through printableField with this size before they are compared or sent.
constexpr int kPasswordSize = 4;
// Lock type 0 asks the model to unlock; onRefresh treats any type above 0 as locked.
constexpr int kUnlock = 0;

} // namespace

CDialogLock::CDialogLock(QWidget* parent)
    : ChannelDialog(parent, kEnglishOnly)
{
    RuntimeForm::loadInto(QStringLiteral(":/forms/DialogLock.ui"), this);
    setWindowTitle(tr("Lock/Unlock"));

    btnOk = RuntimeForm::child<QPushButton>(this, "btnOk");
    btnCancel = RuntimeForm::child<QPushButton>(this, "btnCancel");
    gbxLockType = RuntimeForm::child<QGroupBox>(this, "gbxLockType");
    rBtnChangesOnly = RuntimeForm::child<QRadioButton>(this, "rBtnChangesOnly");
    rBtnChangesAndView = RuntimeForm::child<QRadioButton>(this, "rBtnChangesAndView");
    rBtnChangesAndMutes = RuntimeForm::child<QRadioButton>(this, "rBtnChangesAndMutes");
    rBtnEverthing = RuntimeForm::child<QRadioButton>(this, "rBtnEverthing");
    lblPasswd1 = RuntimeForm::child<QLabel>(this, "lblPasswd1");
    lblPasswd2 = RuntimeForm::child<QLabel>(this, "lblPasswd2");
    edtPasswd1 = RuntimeForm::child<QLineEdit>(this, "edtPasswd1");
    edtPasswd2 = RuntimeForm::child<QLineEdit>(this, "edtPasswd2");

    connect(btnOk, &QPushButton::clicked, this, &CDialogLock::onBtnOkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QRadioButton* button : typeButtons())
        connect(button, &QRadioButton::clicked, this, &CDialogLock::onLockTypeChanged);

    attachToDevice();
    // Called directly so the dialog shows the model's state from the start, not only after the
    // first broadcast.
    onRefresh(0, 0, 0);
}

std::array<QRadioButton*, 4> CDialogLock::typeButtons() const
{
    return {rBtnChangesOnly, rBtnChangesAndView, rBtnChangesAndMutes, rBtnEverthing};
}

void CDialogLock::startAfresh()
{
    edtPasswd1->clear();
    edtPasswd2->clear();
}

void CDialogLock::onRefresh(int, int, int)
{
    const int lockType = device().getLockType();
    const bool locked = lockType > 0;
    gbxLockType->setEnabled(!locked);
    lblPasswd2->setVisible(!locked);
    edtPasswd2->setVisible(!locked);
    if (locked) {
        const auto buttons = typeButtons();
        // Buttons count from 1: lock type 3 checks rBtnChangesAndMutes and unchecks the other
        // three, and a type above 4 leaves all four unchecked.
        for (int n = 1; n <= int(buttons.size()); ++n)
            buttons[n - 1]->setChecked(n == lockType);
    }
}

void CDialogLock::onLockTypeChanged()
{
    const auto buttons = typeButtons();
    for (int n = 1; n <= int(buttons.size()); ++n) {
        if (buttons[n - 1]->isChecked()) {
            // The first checked button wins; with none checked, m_chosenLockType keeps its last
            // value, 1 at start.
            m_chosenLockType = n;
            return;
        }
    }
}

void CDialogLock::onBtnOkClicked()
{
    const bool locked = device().getLockType() > 0;
    const QByteArray first = printableField(edtPasswd1->text(), kPasswordSize);
    // When locked, only the first entry is used and no second one is asked for.
    if (locked) {
        device().setLockType(kUnlock, first.constData());
        close();
        return;
    }
    // On a mismatch the dialog stays open with no message and no lock is sent.
    if (first != printableField(edtPasswd2->text(), kPasswordSize))
        return;
    device().setLockType(m_chosenLockType, first.constData());
    close();
}
