#pragma once

#include "device/idevice.h"
#include "device/velmora.h"
#include "pagebase/channelpage_editgate.h"
#include "pagebase/channelpage_listener.h"

#include <QList>
#include <QWidget>

#include <memory>

class LockCover;
struct ProgramImage;

// Base of the channel parameter pages: a widget that follows the device model
// as a display listener.
//
// Refresh broadcasts are re-emitted as notifyRefresh, which reaches the
// page's onRefresh on the GUI thread (queued when the broadcast comes from
// the protocol thread); a loaded program (RC_PROGRAM_LOADED) goes to
// onProgramLoaded instead. The 50 ms tick runs on the GUI thread: it relabels
// the page when the device's language flag changed since the last tick, then
// runs the page's own tick (enables, pending sends in the page's order).
//
// A page builds its form, its bindings and its send order in its constructor
// and calls attachToDevice() last; it leaves the listener list when it is
// destroyed. The listener part is PageListener, shared with ChannelDialog.
//
// Controls that the form places outside the page's shown area take no focus
// (see OffPageFocus); they are checked again whenever the page or one of its
// containers is shown, moved or resized.
class ChannelPage : public QWidget, public PageListener
{
    Q_OBJECT

public:
    ~ChannelPage() override;

signals:
    void notifyRefresh(int code, int a, int b);

protected slots:
    virtual void onRefresh(int code, int a, int b) = 0;

protected:
    // languageMemoStart: a value the language flag never takes, so that the
    // first tick sets the texts.
    ChannelPage(QWidget* parent, quint8 languageMemoStart);

    void attachToDevice();

    static IDEVICE& device() { return ::device(); }
    // The lock flag word of the device information (bit n: byte n / 8, bit n % 8).
    static quint16 lockFlags();

    void forwardRefresh(int code, int a, int b) final;

    // The current program was loaded: the page takes its part of program,
    // the page's own copy of g_programImage (what the page stores in the
    // model is broadcast while it loads). A page that takes nothing from
    // programs leaves it to onRefresh, like every other code; the
    // announcement carries no arguments.
    virtual void onProgramLoaded(const ProgramImage& program);

    // Makes cover follow the lock flag word of every device-information
    // broadcast, before the page's own onRefresh sees it. The page keeps
    // the cover for its lifetime.
    std::unique_ptr<LockCover> followsLockFlags(std::unique_ptr<LockCover> cover);

private slots:
    void coversFollowLockFlags(int code);
    void routeRefresh(int code, int a, int b);

private:
    QList<LockCover*> m_lockCovers;
};
