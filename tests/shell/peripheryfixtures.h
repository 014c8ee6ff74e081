#pragma once

// Fixtures for the tests of the older button bar and its dialogs: a top-level
// object over fake processors on temporary COM numbers, a device model that
// journals the shell's requests, and prompts that answer in the operator's
// place instead of blocking in a modal loop.

#include "common/userprompts.h"
#include "device/devicesearcher.h"
#include "device/localdevice.h"
#include "device/velmora.h"
#include "shell/dialogmessage.h"
#include "support/fakeprocessor.h"
#include "support/ptypair.h"

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

namespace periphery {

constexpr int kWaitMs = 10000;

// The parameter image with the requests that the live model ignores
// (online, input link, comm online, test gain) journalled and, like there,
// without effect. The preset-file operations are journalled too. The state
// those requests cannot change is set with the make... operations.
class ShellDevice : public CLocalDevice
{
public:
    const QStringList& journal() const { return m_journal; }
    void clearJournal() { m_journal.clear(); }

    void makeOnline(int on) { CLocalDevice::setOnline(on); }
    void makeInputLink(int on) { CLocalDevice::setInputLink(on); }

    void setOnline(int on) override { record(QStringLiteral("setOnline(%1)").arg(on)); }
    void setInputLink(int on) override { record(QStringLiteral("setInputLink(%1)").arg(on)); }
    void setCommOnline(bool on) override { record(QStringLiteral("setCommOnline(%1)").arg(int(on))); }
    void setTestGain(int value) override { record(QStringLiteral("setTestGain(%1)").arg(value)); }

    void setOutputMode(int mode) override
    {
        record(QStringLiteral("setOutputMode(%1)").arg(mode));
        CLocalDevice::setOutputMode(mode);
    }

    bool openPresetFile(const wchar_t* path, int write) override
    {
        record(QStringLiteral("openPresetFile(%1,%2)").arg(QString::fromWCharArray(path)).arg(write));
        return true;
    }

    bool readPresetFromFile(int preset) override
    {
        record(QStringLiteral("readPresetFromFile(%1)").arg(preset));
        return true;
    }

    bool writePresetToFile(int preset) override
    {
        record(QStringLiteral("writePresetToFile(%1)").arg(preset));
        return true;
    }

private:
    void record(const QString& entry) { m_journal.append(entry); }

    QStringList m_journal;
};

// Replaces the shell's prompts while it lives. Every dialog run is recorded
// and answered at once with Rejected; a message dialog's kind, text and
// parent are read while it runs (it lives on its caller's stack).
class PeripheryPrompts final : public IUserPrompts
{
public:
    struct Warning
    {
        QWidget* parent;
        QString title;
        QString text;
    };

    struct Message
    {
        QWidget* parent;
        int kind;
        QString text;
    };

    PeripheryPrompts()
        : m_previous(setUserPrompts(this))
    { }
    ~PeripheryPrompts() { setUserPrompts(m_previous); }
    PeripheryPrompts(const PeripheryPrompts&) = delete;
    PeripheryPrompts& operator=(const PeripheryPrompts&) = delete;

    void warning(QWidget* parent, const QString& title, const QString& text) override
    {
        warnings.append({parent, title, text});
    }

    // The shell's buttons and dialogs show no information boxes.
    void information(QWidget*, const QString&, const QString&) override { }

    bool question(QWidget*, const QString&, const QString&, bool) override { return false; }
    FileChoice openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    FileChoice saveFileName(QWidget*, const QString&, const QString&) override { return {}; }

    int exec(QDialog* dialog) override
    {
        dialogs.append(dialog);
        if (auto* message = qobject_cast<CDialogMessage*>(dialog))
            messages.append({message->parentWidget(), message->m_kind, message->m_lblText->text()});
        return QDialog::Rejected;
    }

    QList<Warning> warnings;
    QList<QPointer<QDialog>> dialogs; // in the order they were run
    QList<Message> messages;

private:
    IUserPrompts* m_previous;
};

// A fake processor behind a COM number: answering or silent.
struct Line
{
    int com;
    bool answers;
};

// The top-level object as start-up makes it, over fake processors on
// temporary COM numbers, with a ShellDevice as the model every page sees.
// The live model stays in place behind it, to show that it never went online.
class TopLevel
{
public:
    explicit TopLevel(std::initializer_list<Line> lines = {})
    {
        g_presentPorts.clear();
        bool ok = m_comDir.isValid();
        for (const Line& line : lines) {
            auto fake = std::make_unique<FakeProcessor>();
            ok = ok && fake->isValid() && fake->linkAs(m_comDir, line.com) && fake->start();
            fake->setSilent(!line.answers);
            m_fakes[line.com] = std::move(fake);
        }
        m_valid = ok;
        m_top = std::make_unique<CVELMORA>();
        g_pTop = m_top.get();
        m_liveModel = m_top->m_device;
        m_top->m_device = &m_device;
    }

    ~TopLevel()
    {
        m_top->m_device = m_liveModel;
        m_top.reset();
        g_pTop = nullptr;
        m_fakes.clear();
    }

    TopLevel(const TopLevel&) = delete;
    TopLevel& operator=(const TopLevel&) = delete;

    bool isValid() const { return m_valid; }
    CVELMORA& top() { return *m_top; }
    ShellDevice& device() { return m_device; }
    IDEVICE& liveModel() { return *m_liveModel; }
    CDeviceSearcher& searcher() { return *m_top->m_searcher; }
    FakeProcessor& fake(int com) { return *m_fakes.at(com); }
    void clearFrames()
    {
        for (auto& [com, fake] : m_fakes)
            fake->clearFrames();
    }

    // Waits until the search started last has ended.
    bool waitForSearchEnd()
    {
        return QTest::qWaitFor([this] { return !searcher().isSearching(); }, kWaitMs);
    }

private:
    ComDir m_comDir;
    std::map<int, std::unique_ptr<FakeProcessor>> m_fakes;
    ShellDevice m_device;
    std::unique_ptr<CVELMORA> m_top;
    IDEVICE* m_liveModel = nullptr;
    bool m_valid = false;
};

} // namespace periphery
