/*
 * Implements the channel page base: the constructor installs off-page focus handling, and
 * attachToDevice wires each re-emitted refresh first to the lock covers, then to routeRefresh,
 * before joining the listener list. routeRefresh sends RC_PROGRAM_LOADED to onProgramLoaded with a
 * copy of g_programImage, and every other code to onRefresh. Covers registered through
 * followsLockFlags are set from the lock flag word on each RC_DEVICE_INFO broadcast.
 */
#include "pagebase/channelpage.h"

#include "device/programimage.h"
#include "device/velmora.h"
#include "pagebase/channelpage_lockcover.h"
#include "pagebase/channelpage_offpagefocus.h"

ChannelPage::ChannelPage(QWidget* parent, quint8 languageMemoStart)
    : QWidget(parent)
    , PageListener(languageMemoStart)
{
    // Parented to the page, which owns it.
    new OffPageFocus(this);
}

ChannelPage::~ChannelPage()
{
    detach();
}

void ChannelPage::attachToDevice()
{
    // Connected first: the covers follow before the page's own handler runs.
    connect(this, &ChannelPage::notifyRefresh, this, &ChannelPage::coversFollowLockFlags);
    connect(this, &ChannelPage::notifyRefresh, this, &ChannelPage::routeRefresh);
    // Registered only after both connections exist, so no broadcast is emitted with no slot
    // connected.
    attach();
}

quint16 ChannelPage::lockFlags()
{
    DeviceInfo info;
    return ::device().getDeviceInfo(&info)->lockFlags();
}

void ChannelPage::forwardRefresh(int code, int a, int b)
{
    emit notifyRefresh(code, a, b);
}

void ChannelPage::routeRefresh(int code, int a, int b)
{
    if (code != RC_PROGRAM_LOADED) {
        onRefresh(code, a, b);
        return;
    }
    const ProgramImage program = g_programImage;
    onProgramLoaded(program);
}

void ChannelPage::onProgramLoaded(const ProgramImage&)
{
    onRefresh(RC_PROGRAM_LOADED, 0, 0);
}

std::unique_ptr<LockCover> ChannelPage::followsLockFlags(std::unique_ptr<LockCover> cover)
{
    // Only the raw pointer is kept; the returned unique_ptr still owns the cover and must live as
    // long as the page.
    m_lockCovers.append(cover.get());
    return cover;
}

void ChannelPage::coversFollowLockFlags(int code)
{
    // An empty cover list skips reading the device information.
    if (code != RC_DEVICE_INFO || m_lockCovers.isEmpty())
        return;
    const quint16 flags = lockFlags();
    for (LockCover* cover : std::as_const(m_lockCovers))
        cover->followLockFlags(flags);
}
