/*
 * Builds the lock command's payload and keeps lock buttons in step with the processor's 16-bit
 * lock flag word: FlagButtons reads the checked buttons into a word before a lock and sets them
 * from a reported word. The other helpers set presets, swap the locked and unlocked views and
 * warn, in the device's language, of a lock that sets no bit.
 */
#include "setup/parameterlock.h"

#include "common/bilingualtext.h"
#include "common/processortext.h"
#include "common/userprompts.h"
#include "device/idevice.h"
#include "device/velmora.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace ParameterLock {

namespace {

constexpr int kPasswordLength = 4;

} // namespace

QByteArray request(quint16 word, const QString& password)
{
    QByteArray payload;
    // Word 0x0305 gives the bytes 0x05, 0x03, in the processor's low-then-high order.
    payload.append(char(word & 0xFF));
    payload.append(char(word >> 8));
    payload.append(ProcessorText::encodeField(password, kPasswordLength));
    return payload;
}

void restrictPassword(QLineEdit* field)
{
    field->setMaxLength(kPasswordLength);
    // The validator is parented to the field, so it is deleted with it; both the length limit and
    // the pattern cap input at four characters.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,4}")), field));
}

FlagButtons::FlagButtons(QList<Entry> entries)
    : m_entries(std::move(entries))
{ }

void FlagButtons::show(quint16 word) const
{
    for (const Entry& entry : m_entries)
        entry.button->setChecked((word & entry.bits) != 0);
}

quint16 FlagButtons::word() const
{
    quint16 word = 0;
    for (const Entry& entry : m_entries) {
        if (entry.button->isChecked())
            word |= entry.bits;
    }
    return word;
}

void checkPreset(const QList<QAbstractButton*>& parameterBoxes, QAbstractButton* programBox, bool parameters,
                 bool program)
{
    for (QAbstractButton* box : parameterBoxes)
        box->setChecked(parameters);
    programBox->setChecked(program);
}

void askForAnOption(QWidget* parent)
{
    const bool chinese = device().isChinese();
    userPrompts().warning(parent, BilingualText{"lock", "加锁"}.in(chinese),
                          BilingualText{"Please select the lock option.", "请选择加锁选项."}.in(chinese));
}

void showLockView(bool locked, QWidget* lockButton, QWidget* unlockButton, const QList<QWidget*>& options)
{
    lockButton->setVisible(!locked);
    unlockButton->setVisible(locked);
    for (QWidget* option : options)
        option->setVisible(!locked);
}

} // namespace ParameterLock
