#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QWidget;

// The processor locks groups of its parameters under a four-character
// password. It keeps a 16-bit lock flag word (device information bytes 0,
// low, and 1, high), one bit per group (LockFlag), set while the group is
// locked.
namespace ParameterLock {

// The lock command's payload: the word (0 unlocks), low byte first, then
// the password's characters, a blank for each position not typed.
QByteArray request(quint16 word, const QString& password);

// A password field takes at most four ASCII letters and digits.
void restrictPassword(QLineEdit* field);

// Buttons that stand for bits of the word.
class FlagButtons
{
public:
    struct Entry
    {
        QAbstractButton* button;
        quint16 bits;
    };

    explicit FlagButtons(QList<Entry> entries);

    // Checks each button whose bits are set in word and clears the others.
    void show(quint16 word) const;
    // The bits of the checked buttons.
    quint16 word() const;

private:
    QList<Entry> m_entries;
};

// The three presets: parameters and program, parameters only, program
// only. Each checks or clears the parameter boxes and the program box.
void checkPreset(const QList<QAbstractButton*>& parameterBoxes, QAbstractButton* programBox, bool parameters,
                 bool program);

// The warning of a lock that would set no bit.
void askForAnOption(QWidget* parent);

// Unlocked: the Lock button and the options; locked: only Unlock.
void showLockView(bool locked, QWidget* lockButton, QWidget* unlockButton, const QList<QWidget*>& options);

} // namespace ParameterLock
