/*
 * Builds the top tool bar and ties it to the device model. Its status line becomes the sink of
 * both the device and the top-level searcher, and the bar joins the listener list; the destructor
 * undoes both. Each heartbeat tick sends a keep-alive when one is due and relabels the lock
 * button, while onRefresh clears the miss count when an answer is broadcast. The setup buttons
 * broadcast RC_SHOW_SETUP_PAGE with page 0, 1 or 2, and the device button also reads program
 * names. The connect button runs a ConnectSequence, and m_connecting tells the main window that
 * the sequence is running.
 */
#include "shell/formtoolbutton.h"

#include "common/progresswindow.h"
#include "common/userprompts.h"
#include "common/waitms.h"
#include "device/devicesearcher.h"
#include "device/linkstates.h"
#include "device/velmora.h"
#include "programs/formprog.h"
#include "setup/formdevicesetup.h"
#include "setup/formsystemsetup.h"
#include "shell/connectsequence.h"
#include "shell/dialogabout.h"
#include "shell/helpdocument.h"
#include "shell/linktexts.h"
#include "shell/pagepointers.h"
#include "shell/widgetstatus.h"
#include "ui_formtoolbutton.h"

#include <QEvent>

namespace {

// The count is reset only at the first multiple of 30 above this, tick 10020, which itself still
// sends, so the 30-tick period goes on unbroken.
constexpr quint32 kTickCountWrap = 10000;
constexpr int kFirstNamedProgram = 1;
// Programs 1 to 45 are read by name, 50 ms apart, about 2.25 s in all; the progress bar shows
// program + 15, from 16 to 60, and then 100.
constexpr int kLastNamedProgram = 45;
constexpr int kNameReadWaitMs = 50;
constexpr int kNameProgressOffset = 15;
// The tool bar starts as if set up for Chinese, so that the first tick
// applies the real flag (English in this system).
constexpr quint8 kLanguageMemoStart = 1;

// While online the button offers to go offline, and the other way round.
const char* const kOnlineLook
    = "QPushButton#btnConnect{        background:url(:/r7/R7/btn_offline_1.png);   border:none;       "
      "color:black;}"
      "QPushButton#btnConnect::hover{  background:url(:/r7/R7/btn_offline_2.png); border:none;color:black;}"
      "QPushButton#btnConnect::pressed{    background:url(:/r7/R7/btn_offline_3.png);  border:none;       "
      "color:black;}      ";
const char* const kOfflineLook
    = "QPushButton#btnConnect{        background:url(:/r7/R7/btn_online_1.png);   border:none;       "
      "color:black;}"
      "QPushButton#btnConnect::hover{  background:url(:/r7/R7/btn_online_2.png); border:none;color:black;}"
      "QPushButton#btnConnect::pressed{    background:url(:/r7/R7/btn_online_3.png);  border:none;       "
      "color:black;}      ";

} // namespace

FormToolButton::FormToolButton(QWidget* parent)
    : QWidget(parent)
    , PageListener(kLanguageMemoStart)
    , m_ui(new Ui::FormToolButton)
{
    m_ui->setupUi(this);
    // Both report on this status line; the destructor sets them back to nullptr before the form is
    // deleted, so neither keeps a pointer to a destroyed widget.
    device().setStatusSink(m_ui->widget);
    g_pTop->m_searcher->setStatusSink(m_ui->widget);
    connect(this, &FormToolButton::notifyRefresh, this, &FormToolButton::onRefresh);
    connect(this, &FormToolButton::notifyTimeOut, this, &FormToolButton::onTimeOut);
    // Joins the device's listener list so that forwardRefresh and tick are called; detach in the
    // destructor leaves it.
    attach();
    clearButtonTexts();
    device().setUiFlag(1);
    // Starts with the offline look; setLanguageTexts later re-applies it from the online state.
    setConnectButtonStyle(false);
}

FormToolButton::~FormToolButton()
{
    detach();
    device().setStatusSink(nullptr);
    g_pTop->m_searcher->setStatusSink(nullptr);
    delete m_ui;
}

QPushButton* FormToolButton::connectButton() const
{
    return m_ui->btnConnect;
}

QPushButton* FormToolButton::lockButton() const
{
    return m_ui->btnlock;
}

CWidgetStatus* FormToolButton::statusLine() const
{
    return m_ui->widget;
}

void FormToolButton::clearButtonTexts()
{
    for (QPushButton* button : {m_ui->btnsystemsetup, m_ui->btnDevice, m_ui->btnFile, m_ui->btnConnect,
                                m_ui->btnabout, m_ui->btnlanguage})
        button->setText(QString());
}

void FormToolButton::forwardRefresh(int code, int a, int b)
{
    emit notifyRefresh(code, a, b);
}

void FormToolButton::tick()
{
    keepAlive();
    showLockState();
}

void FormToolButton::onTimeOut() { }

void FormToolButton::onRefresh(int code, int, int)
{
    // This reset is what keeps the warning away: it takes five due ticks with no answer between
    // them.
    if (code == RC_KEEPALIVE_OK)
        m_keepAliveMisses = 0;
    else if (code == RC_PROGRAM_BAD)
        m_dataError = 100;
}

void FormToolButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

void FormToolButton::setConnectButtonStyle(bool online)
{
    m_ui->btnConnect->setStyleSheet(QString::fromLatin1(online ? kOnlineLook : kOfflineLook));
}

// A keep-alive every 1.5 s while online and idle; after four unanswered ones
// the fifth comes with a warning, and then they stop until something clears
// the count (an answer, a long operation, the next connect).
void FormToolButton::keepAlive()
{
    ++m_tickCount;
    // Only every 30th tick, 1.5 s at 50 ms, goes further; the other ticks only count.
    if (m_tickCount % kKeepAliveTicks != 0)
        return;
    if (m_tickCount > kTickCountWrap)
        m_tickCount = 0;
    IDEVICE& dev = device();
    // A due tick is spent with no send and no count while offline, while the connect button is
    // disabled, or while a reply is still awaited.
    if (dev.getOnline() < 1 || !m_ui->btnConnect->isEnabled() || dev.getReplyPending() == kReplyAwaited)
        return;
    if (m_keepAliveMisses < kMissesForWarning && dev.getBusy() < BusyLevel::kStopsKeepAliveFrom)
        dev.sendKeepAlive();
    ++m_keepAliveMisses;
    // A long operation clears the count, so a busy device never reaches the warning.
    if (dev.getBusy() >= BusyLevel::kStopsKeepAliveFrom)
        m_keepAliveMisses = 0;
    // Misses 0 to 4 each send and count up. The fifth due tick reaches 5 and warns once, and later
    // ticks count past 5 silently.
    if (m_keepAliveMisses == kMissesForWarning) {
        const bool chinese = dev.isChinese();
        userPrompts().warning(this, LinkTexts::kCommErrorTitle.in(chinese),
                              LinkTexts::kCommError.in(chinese));
    }
}

void FormToolButton::setLanguageTexts()
{
    // Only an online state of exactly 1 gets the online look; any other value gets the offline
    // one.
    setConnectButtonStyle(device().getOnline() == 1);
}

// On every tick, whatever changed.
void FormToolButton::showLockState()
{
    DeviceInfo info;
    device().getDeviceInfo(&info);
    const bool chinese = isChineseShown();
    // With no lock flags the button offers to lock; with any flag set it offers to unlock, in the
    // language shown.
    if (info.lockFlags() == 0)
        m_ui->btnlock->setText(chinese ? tr("加锁") : tr("lock"));
    else
        m_ui->btnlock->setText(chinese ? tr("解锁") : tr("Unlock"));
}

void FormToolButton::on_btnFile_clicked()
{
    device().notifyRefresh(RC_SHOW_SETUP_PAGE, 0, 0);
}

void FormToolButton::on_btnsystemsetup_clicked()
{
    device().notifyRefresh(RC_SHOW_SETUP_PAGE, 2, 0);
}

void FormToolButton::on_btnDevice_clicked()
{
    // Disabled while the page is shown and the names are read, then enabled again.
    m_ui->btnDevice->setEnabled(false);
    device().notifyRefresh(RC_SHOW_SETUP_PAGE, 1, 0);
    // The flag is cleared after every click, so names are read only on a click made while online
    // with the flag set.
    if (device().getOnline() > 0 && m_readNames)
        readProgramNames();
    m_readNames = false;
    m_ui->btnDevice->setEnabled(true);
}

// Once per connection, on the first visit of the program page: the names of
// the stored programs, which the program page shows as they arrive.
void FormToolButton::readProgramNames()
{
    ProgressWindow progress(window(), device().isChinese());
    for (int program = kFirstNamedProgram; program <= kLastNamedProgram; ++program) {
        g_pTop->m_replyMark = ReplyMark::kNone;
        device().requestProgramName(uchar(program));
        waitMs(kNameReadWaitMs);
        progress.setValue(program + kNameProgressOffset);
    }
    progress.setValue(100);
}

void FormToolButton::on_btnlock_clicked()
{
    // Hides each setup page that exists; the pointers stay null until start-up sets them.
    if (g_pFormDeviceSetup)
        g_pFormDeviceSetup->hide();
    if (g_pFormProg)
        g_pFormProg->hide();
    if (g_pFormSystemSetup)
        g_pFormSystemSetup->hide();
}

void FormToolButton::on_btnabout_clicked()
{
    HelpDocument::open(QStringLiteral("/Revaziz4ir.chm"));
}

void FormToolButton::on_btnlanguage_clicked()
{
    // Kept as a hidden child of the tool bar after it closes, and reused.
    if (!m_aboutDialog)
        m_aboutDialog = new DialogAbout(this);
    // The texts are set on every open, so a language changed since the last open shows.
    m_aboutDialog->setLanguageTexts(device().isChinese());
    userPrompts().exec(m_aboutDialog);
}

void FormToolButton::on_btnConnect_clicked()
{
    ConnectSequence sequence(*this);
    // Stays true through run; the main window's closeEvent reads it and only requests a close
    // instead of disconnecting itself.
    m_connecting = true;
    sequence.run();
    m_connecting = false;
}

// Meets the same click as the plain overload.
void FormToolButton::on_btnConnect_clicked(bool) { }
