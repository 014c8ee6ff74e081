/*
 * Lets the operator pick a source output and a different target output from two rows of radio
 * buttons, then asks the device model to copy one to the other. Each row is indexed from 0.
 * Whatever is chosen in one row is hidden in the other, and picking an index already held by the
 * other side clears that side. OK does nothing until both are chosen; startAfresh() clears both
 * choices and shows every button again.
 */
#include "outputs/dialogchcopy.h"

#include "common/runtimeform.h"
#include "device/velmora.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// The dialog's texts are English only: the language flag changes nothing.
constexpr quint8 kEnglishOnly = 0;

using Buttons = std::array<QRadioButton*, CDialogChCopy::kOutputs>;

// Returns -1 when no button in the row is checked, so the click handlers leave the stored choice
// as it was.
int firstChecked(const Buttons& buttons)
{
    for (int i = 0; i < int(buttons.size()); ++i) {
        if (buttons[i]->isChecked())
            return i;
    }
    return -1;
}

void uncheckAll(const Buttons& buttons)
{
    // Auto-exclusive buttons refuse to be unchecked one by one.
    for (QRadioButton* button : buttons)
        button->setAutoExclusive(false);
    for (QRadioButton* button : buttons)
        button->setChecked(false);
    for (QRadioButton* button : buttons)
        button->setAutoExclusive(true);
}

} // namespace

CDialogChCopy::CDialogChCopy(QWidget* parent)
    : ChannelDialog(parent, kEnglishOnly)
{
    // The form must be loaded before the lookups; the buttons are named rBtnSrcOut1 and
    // rBtnTagOut1 onward, stored at index n - 1.
    RuntimeForm::loadInto(QStringLiteral(":/forms/DialogChCopy.ui"), this);
    for (int n = 1; n <= kOutputs; ++n) {
        rBtnSrcOut[n - 1]
            = RuntimeForm::child<QRadioButton>(this, qPrintable(QStringLiteral("rBtnSrcOut%1").arg(n)));
        rBtnTagOut[n - 1]
            = RuntimeForm::child<QRadioButton>(this, qPrintable(QStringLiteral("rBtnTagOut%1").arg(n)));
    }
    setWindowTitle(tr("Channel Copy"));
    btnOk = RuntimeForm::child<QPushButton>(this, "btnOk");
    btnCancel = RuntimeForm::child<QPushButton>(this, "btnCancel");

    connect(btnOk, &QPushButton::clicked, this, &CDialogChCopy::onChannelCopy);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QRadioButton* button : rBtnSrcOut)
        connect(button, &QRadioButton::clicked, this, &CDialogChCopy::onSourceIndexChanged);
    for (QRadioButton* button : rBtnTagOut)
        connect(button, &QRadioButton::clicked, this, &CDialogChCopy::onTargetIndexChanged);
    attachToDevice();
}

void CDialogChCopy::startAfresh()
{
    m_source = -1;
    m_target = -1;
    uncheckAll(rBtnSrcOut);
    uncheckAll(rBtnTagOut);
    // With both choices at -1, every button becomes visible again.
    updateChoices();
}

void CDialogChCopy::onSourceIndexChanged()
{
    const int index = firstChecked(rBtnSrcOut);
    if (index >= 0) {
        m_source = index;
        // A source equal to the target drops the target, so the two can never name the same
        // output.
        if (m_target == index)
            m_target = -1;
    }
    updateChoices();
}

void CDialogChCopy::onTargetIndexChanged()
{
    const int index = firstChecked(rBtnTagOut);
    if (index >= 0) {
        m_target = index;
        if (m_source == index)
            m_source = -1;
    }
    updateChoices();
}

void CDialogChCopy::updateChoices()
{
    for (int i = 0; i < kOutputs; ++i) {
        rBtnTagOut[i]->setVisible(i != m_source);
        rBtnSrcOut[i]->setVisible(i != m_target);
    }
}

void CDialogChCopy::onChannelCopy()
{
    // OK does nothing and the dialog stays open until both outputs are chosen.
    if (m_source < 0 || m_target < 0)
        return;
    device().copyChannel(m_source, m_target);
    // The dialog closes only after the copy request has been issued.
    close();
}
