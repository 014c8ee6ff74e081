#pragma once

// The application as start-up builds it, for tests and benchmarks: a
// temporary COM folder (VELMORA_COM_DIR), the top-level object, and the main
// window with every page, prepared and shown the way main does it. Warnings
// and modal dialogs are recorded instead of shown.
//
//   ShellFixture shell;
//   FakeProcessor fake;
//   QVERIFY(shell.startWith(fake, 3));          // fake on COM3, then start()
//   shell.toolBar().connectButton()->click();   // the whole connect sequence
//   QVERIFY(shell.clickConnect(fake));          // the same, expected to go online
//
// Only one may exist at a time (the top-level object is a global).

#include "support/fakeframes.h"
#include "support/ptypair.h"
#include "support/recordingprompts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CMainWindow;
class FakeProcessor;
class CVELMORA;
class CWidgetDevice;
class FormToolButton;
class IDEVICE;

class ShellFixture
{
public:
    ShellFixture();
    ~ShellFixture();
    ShellFixture(const ShellFixture&) = delete;
    ShellFixture& operator=(const ShellFixture&) = delete;

    ComDir& comDir() { return m_comDir; }
    RecordingPrompts& prompts() { return m_prompts; }

    // Start-up up to the event loop; false when a step failed.
    bool start();
    // Starts fake on COM<com>, then start().
    bool startWith(FakeProcessor& fake, int com);
    // startWith(), then waits for the window to become active and runs the
    // whole connect sequence from the tool bar; false unless online.
    bool startOnline(FakeProcessor& fake, int com);
    // Clicks the connect button and tells whether the application went
    // online. The fake answers every probe and identity request, so a click
    // that ends in "No device had been find." after the fake received one
    // missed its answer: it came after the engine's real-time reply window
    // (a busy machine). As a person would, this clicks again, up to three
    // times in all, with the fake's record, the warnings and the status
    // history cleared before each further click.
    bool clickConnect(FakeProcessor& fake);

    CVELMORA& top() const;
    IDEVICE& device() const;
    CMainWindow& window() const;
    CWidgetDevice& pageHost() const;
    FormToolButton& toolBar() const;

    // Waits until every exchange posted so far is over and its reply handled
    // (the engine idle, no reply awaited); false after timeoutMs.
    bool waitForQuietLine(int timeoutMs = 10000) const;

    // The status line now, and every text it was given since start().
    QString statusText() const;
    const QStringList& statusHistory() const { return m_statusHistory; }
    void clearStatusHistory() { m_statusHistory.clear(); }

private:
    ComDir m_comDir;
    RecordingPrompts m_prompts;
    CVELMORA* m_top = nullptr;
    std::unique_ptr<CMainWindow> m_window;
    QStringList m_statusHistory;
};
