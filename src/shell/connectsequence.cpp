#include "shell/connectsequence.h"

#include "common/closerequest.h"
#include "common/progresswindow.h"
#include "common/userprompts.h"
#include "common/waitms.h"
#include "device/devicesearcher.h"
#include "device/idevice.h"
#include "device/linkstates.h"
#include "device/programtransfer.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "shell/formtoolbutton.h"

#include <QApplication>
#include <QPushButton>

namespace {

constexpr quint8 kSearchFoundAbove = 90;
constexpr quint32 kMissesWhileRunning = 100;
constexpr int kSearchPollRounds = 100;
constexpr int kSearchFound = 250;
constexpr int kSearchPollMs = 25;
// An exchange takes at most its time-out times its attempts (the disconnect
// 2 x 100 ms, the identity request 300 ms) plus the packets queued before it.
constexpr int kExchangeBoundMs = 1000;
// Going offline waits for whatever is still queued ahead of the disconnect.
constexpr int kDisconnectBoundMs = 3000;
constexpr int kEarlierSearchBoundMs = 5000;

} // namespace

ConnectSequence::ConnectSequence(FormToolButton& toolBar)
    : m_toolBar(toolBar)
    , m_device(*g_pTop->m_device)
    , m_top(*g_pTop)
    , m_chinese(m_device.isChinese())
{ }

ConnectSequence::~ConnectSequence() = default;

void ConnectSequence::run()
{
    if (m_device.getOnline() < 1) {
        m_device.setCurrentChannel(0);
        m_device.notifyRefresh(RC_PAGE_SELECTED, 0, 0);
    }
    // Owned by the main window so that window managers show it.
    m_progress = std::make_unique<ProgressWindow>(m_toolBar.window(), m_chinese);
    m_toolBar.m_dataError = 0;
    m_toolBar.m_keepAliveMisses = kMissesWhileRunning; // no keep-alive meanwhile
    m_toolBar.m_readNames = true;
    m_toolBar.connectButton()->setEnabled(false);
    // A mark left from an earlier reply must not count for this run.
    m_top.m_replyMark = ReplyMark::kNone;
    pause(30);
    m_top.m_replyMark = ReplyMark::kNone;
    m_progress->setValue(100);
    m_progress->showReading();

    quint8 mark = ReplyMark::kSearchAnswered;
    if (m_device.getOnline() < 1 && !search(&mark))
        return;
    if (isCloseRequested()) {
        endForClose(m_top.m_searcher->currentPort());
        return;
    }

    const int port = m_top.m_searcher->currentPort();
    m_progress->showReading();
    if (mark == 0) {
        m_device.setBusy(BusyLevel::kIdle);
        warn(LinkTexts::kSearchTitle, LinkTexts::kNoDevice);
        m_toolBar.connectButton()->setEnabled(true);
        pause(30);
        m_device.setBusy(BusyLevel::kIdle);
        return;
    }

    const bool onlineAtStart = m_device.getOnline() > 0;
    pause(100);
    Outcome outcome = Outcome::OnlineAtStart;
    if (!onlineAtStart && !connectTo(port, &outcome))
        return;
    if (outcome != Outcome::Connected)
        goOffline(port);
    finish(outcome, port);
}

// Probes the present ports with the searcher's own link; the searcher marks
// an answer with 99. False when the run ended here.
bool ConnectSequence::search(quint8* mark)
{
    m_top.m_protocol->setPortNumber(0); // closes the main port
    pause(100);
    CDeviceSearcher& searcher = *m_top.m_searcher;
    // A probe chain left running by an earlier click would refuse this scan
    // and search; let it end first (each further port takes about 240 ms).
    waitUntil(
        kEarlierSearchBoundMs, [&searcher] { return !searcher.isSearching() || isCloseRequested(); }, 10);
    // That chain's answer came from another port than the one probed now.
    m_top.m_replyMark = ReplyMark::kNone;
    searcher.scanPorts();
    bool probing = false;
    if (!g_presentPorts.isEmpty()) {
        const int port = g_presentPorts.first();
        searcher.setCurrentPort(port);
        searcher.openPort(port);
        probing = searcher.searchOnPort();
    }
    if (!probing) {
        warn(LinkTexts::kSearchTitle, LinkTexts::kNoPort);
        m_toolBar.connectButton()->setEnabled(true);
        m_device.setBusy(BusyLevel::kIdle);
        return false;
    }
    pause(100);
    pause(100);

    // About 2.5 s at most, also while the searcher still probes further ports.
    m_progress->showSearching();
    quint8 lastMark = 0;
    for (int round = 0; round < kSearchPollRounds && !isCloseRequested();) {
        pause(kSearchPollMs);
        lastMark = m_top.m_replyMark;
        round = lastMark > kSearchFoundAbove ? kSearchFound : round + 1;
        m_progress->setValue(round);
    }
    *mark = lastMark;
    m_progress->setValue(100);
    pause(30);
    return true;
}

// Opens the main link on the port found and checks who answers. False when
// the run ended here (the port will not open, nobody answers).
bool ConnectSequence::connectTo(int port, Outcome* outcome)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_cursorSet = true;
    m_device.setBusy(BusyLevel::kOperation);

    CProtocol& link = *m_top.m_protocol;
    link.setPortNumber(port);
    pause(80);
    link.openPort();
    pause(30);
    // A port that vanished since the search (an unplugged adapter) is given
    // up after a few tries instead of holding the application busy.
    for (int retry = 0; !link.isPortOpen(); ++retry) {
        if (isCloseRequested()) {
            endForClose(port);
            return false;
        }
        if (retry == kPortOpenRetries) {
            endWithMessage(LinkTexts::kSearchTitle, LinkTexts::kNoPort);
            return false;
        }
        pause(50);
        link.openPort();
        pause(80);
    }
    pause(10);
    pause(10);
    if (!link.isPortOpen())
        link.openPort();
    pause(10);
    pause(10);

    m_device.requestDeviceInfo();
    pause(200);
    // Decide only on the identity request's own outcome, not on its first 200 ms.
    waitForExchangeEnd(kExchangeBoundMs);
    if (isCloseRequested()) {
        endForClose(port);
        return false;
    }
    if (m_device.getOnline() < 1) {
        // Nobody answered: there is nothing to disconnect from.
        link.closePort();
        endWithMessage(LinkTexts::kSearchTitle, LinkTexts::kNoDevice);
        return false;
    }
    DeviceInfo info;
    m_device.getDeviceInfo(&info);
    if (info.model() != kExpectedModel) {
        *outcome = Outcome::WrongModel;
        return true;
    }
    *outcome = Outcome::Connected;

    m_progress->setValue(3);
    pause(10);
    const bool blocksRead = readBlocks();
    m_top.m_replyMark = ReplyMark::kNone;
    m_progress->setValue(85);
    bool programRead = false;
    if (blocksRead && !isCloseRequested()) {
        programRead = m_top.programTransfer().requestProgramBlock(0);
        m_progress->setValue(90);
    }
    if (isCloseRequested()) {
        endForClose(port);
        return false;
    }
    pause(200);
    m_device.setBusy(BusyLevel::kOperation);
    if (m_top.m_replyMark > ReplyMark::kBlockArrivedAbove)
        m_progress->setValue(95);
    m_progress->setValue(100);

    if (programRead) {
        m_toolBar.setConnectButtonStyle(true);
    } else {
        disconnectFrom(port);
        m_toolBar.setConnectButtonStyle(false);
    }
    return true;
}

// The setup block and the two tables, each asked for only when the one before
// arrived.
bool ConnectSequence::readBlocks()
{
    const bool setupRead = readBlock(true, &IDEVICE::requestSetupBlock);
    if (setupRead)
        m_progress->setValue(10);
    const bool commandTableRead = readBlock(setupRead, &IDEVICE::requestRs232Table);
    if (commandTableRead)
        m_progress->setValue(70);
    const bool remoteTableRead = readBlock(commandTableRead, &IDEVICE::requestIrTable);
    if (remoteTableRead)
        m_progress->setValue(80);
    return remoteTableRead;
}

// Asks for one block when ask holds and tells whether it arrived: the setup
// pages confirm an arrival with the reply mark 100. As for the identity, the
// request's own outcome decides, not its first 200 ms: a reply that the
// engine still takes after the pause (on a busy machine) counts for this
// block, and cannot count for the next one instead.
bool ConnectSequence::readBlock(bool ask, void (IDEVICE::*request)())
{
    m_top.m_replyMark = ReplyMark::kNone;
    ask = ask && !isCloseRequested();
    if (ask)
        (m_device.*request)();
    pause(200);
    if (ask && !isCloseRequested())
        waitForExchangeEnd(kExchangeBoundMs);
    return m_top.m_replyMark > ReplyMark::kBlockArrivedAbove;
}

void ConnectSequence::goOffline(int port)
{
    clearLockFlags();
    disconnectFrom(port);
    m_toolBar.setConnectButtonStyle(false);
}

void ConnectSequence::finish(Outcome outcome, int port)
{
    restoreCursor();
    m_device.setBusy(BusyLevel::kIdle);
    m_progress->setValue(100);
    m_progress->hide();
    pause(30);

    if (outcome == Outcome::WrongModel) {
        clearLockFlags();
        disconnectFrom(port);
        m_toolBar.setConnectButtonStyle(false);
        warn(LinkTexts::kSearchTitle, LinkTexts::kWrongModel);
    }
    if (m_toolBar.m_dataError >= 50) {
        clearLockFlags();
        disconnectFrom(port);
        m_toolBar.setConnectButtonStyle(false);
        warn(LinkTexts::kDataErrorTitle, LinkTexts::kDataError);
    }
    giveButtonBack();
}

// Sends the disconnect command on the main port and closes the port once the
// command has come back (answered or timed out), so that it is not cut off.
void ConnectSequence::disconnectFrom(int port)
{
    CProtocol& link = *m_top.m_protocol;
    link.setPortNumber(port);
    if (!link.isPortOpen())
        link.openPort();
    waitMs(10);
    m_device.sendDisconnect();
    waitForExchangeEnd(kDisconnectBoundMs);
    waitMs(30);
    if (link.isPortOpen())
        link.closePort();
}

void ConnectSequence::clearLockFlags()
{
    m_device.setDeviceInfoField(0, 0);
    m_device.setDeviceInfoField(1, 0);
    m_device.notifyRefresh(RC_DEVICE_INFO, 0, 0);
}

void ConnectSequence::waitForExchangeEnd(int boundMs)
{
    // The pending mark alone can clear early (any answered packet clears
    // it); the engine knows when everything posted has been dealt with.
    waitUntil(
        boundMs, [this] { return m_device.getReplyPending() != kReplyAwaited && m_top.m_protocol->isIdle(); },
        10);
}

// The window was closed meanwhile: drop what is still queued, leave the
// processor when it answered the identity, close the port, and return
// without a message.
void ConnectSequence::endForClose(int port)
{
    // Reads still queued would hold the disconnect back for seconds.
    m_top.m_protocol->discardQueued();
    if (m_device.getOnline() > 0)
        disconnectFrom(port);
    else if (m_top.m_protocol->isPortOpen())
        m_top.m_protocol->closePort();
    restoreCursor();
    m_device.setBusy(BusyLevel::kIdle);
    m_progress->hide();
    giveButtonBack();
}

// A fixed pause of the sequence; none once the window is closed.
void ConnectSequence::pause(int ms)
{
    if (!isCloseRequested())
        waitMs(ms);
}

void ConnectSequence::endWithMessage(const LinkText& title, const LinkText& text)
{
    restoreCursor();
    m_device.setBusy(BusyLevel::kIdle);
    m_progress->hide();
    warn(title, text);
    giveButtonBack();
}

void ConnectSequence::warn(const LinkText& title, const LinkText& text)
{
    userPrompts().warning(&m_toolBar, title.in(m_chinese), text.in(m_chinese));
}

void ConnectSequence::restoreCursor()
{
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
    m_cursorSet = false;
}

void ConnectSequence::giveButtonBack()
{
    m_toolBar.connectButton()->setEnabled(true);
    m_toolBar.m_keepAliveMisses = 0;
}
