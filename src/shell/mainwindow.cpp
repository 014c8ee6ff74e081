#include "shell/mainwindow.h"

#include "common/closerequest.h"
#include "common/waitms.h"
#include "device/idevice.h"
#include "device/linkstates.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "shell/formtoolbutton.h"
#include "shell/widgetdevice.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

namespace {

// The disconnect takes two attempts of 100 ms at most when unanswered.
constexpr int kDisconnectBoundMs = 600;
// A last resort should the event loop not end with the window.
constexpr int kQuitFallbackMs = 300000;

} // namespace

CMainWindow::CMainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_ui(new Ui::MainWindow)
{
    m_ui->setupUi(this);
    clearCloseRequest();
    qApp->installEventFilter(this);
    m_heartbeat = startTimer(waitPace().heartbeat(kHeartbeatMs));
}

CMainWindow::~CMainWindow()
{
    qApp->removeEventFilter(this);
    // The pages go while this window is still whole, so that nothing they
    // trigger on the way out meets a half-destroyed window.
    delete m_ui->widget;
    m_ui->widget = nullptr;
}

CWidgetDevice* CMainWindow::pageHost() const
{
    return m_ui->widget;
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    // Wheel turns and keys edit as well as clicks do; edits during a long
    // operation would crowd its requests out of the engine's queue.
    case QEvent::Wheel:
    case QEvent::KeyPress:
        if (device().getBusy() > BusyLevel::kBlocksInputAbove)
            return true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainWindow::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_heartbeat)
        device().notifyTimeOut();
    else
        QMainWindow::timerEvent(event);
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    IDEVICE& dev = device();
    if (m_ui->widget && m_ui->widget->toolBar()->isConnecting()) {
        // The sequence is inside one of its waits: it ends at the next one,
        // disconnects when the processor already answered, and returns.
        requestClose();
        event->accept();
        return;
    }
    if (dev.getOnline() > 0) {
        dev.closeDevice();
        QTimer::singleShot(kQuitFallbackMs, qApp, &QCoreApplication::quit);
        waitMs(200);
        // Let the disconnect come back (or time out) before the window goes.
        waitUntil(
            kDisconnectBoundMs,
            [&dev] { return dev.getReplyPending() != kReplyAwaited && g_pTop->m_protocol->isIdle(); }, 10);
        dev.setOnline(0);
        waitMs(50);
    }
    event->accept();
}

void CMainWindow::on_widget_destroyed() { }
void CMainWindow::on_widget_destroyed(QObject*) { }
