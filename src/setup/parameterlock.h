#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QWidget;

// The processor locks groups of its parameters under a four-character
// password. It keeps a 16-bit lock flag word (device information bytes 0,
// low, and 1, high), one bit per group, set while the group is locked.
namespace ParameterLock {

constexpr quint16 kMicVolume = 0x0001;
constexpr quint16 kMicParams = 0x0002;
constexpr quint16 kEffectParams = 0x0004;
constexpr quint16 kFeedback = 0x0008;
constexpr quint16 kProgram = 0x0010;
constexpr quint16 kInput = 0x0040;
constexpr quint16 kMusicVolume = 0x0100;
constexpr quint16 kMusicParams = 0x0200;
constexpr quint16 kMusicPitch = 0x0400;
constexpr quint16 kMasterVolume = 0x0800;
constexpr quint16 kSubVolume = 0x1000;
constexpr quint16 kSubParams = 0x2000;
constexpr quint16 kCentreVolume = 0x4000;
constexpr quint16 kCentreParams = 0x8000;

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
