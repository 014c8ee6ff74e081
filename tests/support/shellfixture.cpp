/*
 * Builds the application shell for tests. start runs the Startup steps, makes the main window and
 * records every status-line text, and the accessors reach the device, window, page host and tool
 * bar through m_top and m_window. startWith and startOnline first link a fake processor to a port
 * in the fixture's COM directory. clickConnect presses connect up to three times while the answer
 * came too late. The destructor drops the window, then the top object, and clears the page
 * globals.
 */
#include "support/shellfixture.h"

#include "app/startup.h"
#include "device/devicesearcher.h"
#include "device/idevice.h"
#include "device/linkstates.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "shell/formtoolbutton.h"
#include "shell/linktexts.h"
#include "shell/mainwindow.h"
#include "shell/pagepointers.h"
#include "shell/widgetdevice.h"
#include "shell/widgetstatus.h"
#include "support/fakeframes.h"
#include "support/fakeprocessor.h"

#include <QPushButton>
#include <QTest>

ShellFixture::ShellFixture() = default;

ShellFixture::~ShellFixture()
{
    // The pages leave the device model's list, so they go first.
    m_window.reset();
    // The page globals are set to null so that a later fixture in the same process starts from
    // cleared pointers.
    g_pWidgetCurve = nullptr;
    g_pFormSubVol = nullptr;
    g_pFormMike = nullptr;
    g_pFormChTool = nullptr;
    g_pFormDeviceSetup = nullptr;
    g_pFormMikeParams = nullptr;
    g_pFormSystemSetup = nullptr;
    g_pFormProg = nullptr;
    // The top object goes after the window, and g_pTop is cleared because start took m_top from
    // it.
    delete m_top;
    g_pTop = nullptr;
}

bool ShellFixture::startWith(FakeProcessor& fake, int com)
{
    // Evaluation stops at the first failing step, so a fake that is invalid, cannot be linked as
    // port com or cannot start leaves the shell unbuilt.
    return fake.isValid() && fake.linkAs(m_comDir, com) && fake.start() && start();
}

bool ShellFixture::startOnline(FakeProcessor& fake, int com)
{
    // The window must be active before the connect click; if it never becomes active, false is
    // returned without clicking.
    if (!startWith(fake, com) || !QTest::qWaitForWindowActive(&window()))
        return false;
    return clickConnect(fake);
}

bool ShellFixture::clickConnect(FakeProcessor& fake)
{
    constexpr int kClicks = 3;
    const auto answerCameLate = [&] {
        const QList<RecordingPrompts::Warning>& warnings = m_prompts.warnings();
        // A late answer means exactly one warning carrying the no-device text in either language
        // while the fake did receive frames. Any other failure ends the retries.
        return warnings.size() == 1 && !fake.frames().isEmpty()
            && (warnings.first().text == LinkTexts::kNoDevice.in(false)
                || warnings.first().text == LinkTexts::kNoDevice.in(true));
    };
    for (int click = 1;; ++click) {
        toolBar().connectButton()->click();
        // Stops on going online, on the third click or on a failure that is not a late answer, and
        // returns whether the device is online.
        if (device().getOnline() == 1 || click == kClicks || !answerCameLate())
            return device().getOnline() == 1;
        // The records are cleared so that the next click's check sees only what that click
        // produced.
        fake.clearFrames();
        m_prompts.clearWarnings();
        clearStatusHistory();
    }
}

bool ShellFixture::start()
{
    // Fails without a usable COM directory or when already started, so the shell is built at most
    // once per fixture.
    if (!m_comDir.isValid() || m_top)
        return false;
    Startup::registerResources();
    g_presentPorts.clear();
    Startup::createTopLevelObject();
    // The fixture takes the object created through g_pTop and deletes it in its destructor.
    m_top = g_pTop;
    Startup::useApplicationFont();
    m_window = std::make_unique<CMainWindow>();
    // Connected before prepareWindow, so texts shown during preparation are already in the
    // history.
    QObject::connect(toolBar().statusLine(), &CWidgetStatus::notifyTextChanged,
                     [this](const QString& text) { m_statusHistory.append(text); });
    Startup::prepareWindow(*m_window);
    return true;
}

CVELMORA& ShellFixture::top() const
{
    return *m_top;
}

IDEVICE& ShellFixture::device() const
{
    return *m_top->m_device;
}

CMainWindow& ShellFixture::window() const
{
    return *m_window;
}

CWidgetDevice& ShellFixture::pageHost() const
{
    return *m_window->pageHost();
}

FormToolButton& ShellFixture::toolBar() const
{
    return *pageHost().toolBar();
}

bool ShellFixture::waitForQuietLine(int timeoutMs) const
{
    // The line counts as quiet only when the protocol is idle and the device is no longer waiting
    // for a reply.
    return QTest::qWaitFor(
        [this] { return m_top->m_protocol->isIdle() && device().getReplyPending() != kReplyAwaited; },
        timeoutMs);
}

QString ShellFixture::statusText() const
{
    return toolBar().statusLine()->text();
}
