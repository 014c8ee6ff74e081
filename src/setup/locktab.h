#pragma once

#include "setup/parameterlock.h"

class QWidget;
class Ui_FormSystemSetup;

// The Lock tab of the system setup page: the operator picks a preset and
// the two single options "Input" and "Music Pitch", types the password and
// locks or unlocks. The tab changes its view only when the processor reports
// its lock flag word.
class LockTab
{
public:
    LockTab(QWidget* page, Ui_FormSystemSetup& ui);

    // The presets "Parameter+Program", "Parameter" and "Program".
    void checkPreset(bool parameters, bool program);
    void lock();
    void unlock();
    // Shows the processor's lock flag word.
    void showDeviceWord(quint16 word);

private:
    void reapplyPreset();
    void sendAndReadBack(const QByteArray& request);

    QWidget* m_page;
    Ui_FormSystemSetup& m_ui;
    ParameterLock::FlagButtons m_shownFlags;
    ParameterLock::FlagButtons m_sentFlags;
    bool m_running = false;
};
