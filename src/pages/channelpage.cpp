/*
 * A widget page that takes device broadcasts through its own signal, so onRefresh runs on the
 * page's thread; it also reads the processor's lock flags.
 */
#include "pages/channelpage.h"

#include "app/velmora.h"

ChannelPage::ChannelPage(QWidget* parent, quint8 languageMemoStart)
    : QWidget(parent)
    , PageListener(languageMemoStart)
    , m_offPageFocus(new OffPageFocus(this))
{ }

ChannelPage::~ChannelPage()
{
    // Detaches while the page's forwardRefresh still exists.
    detach();
}

void ChannelPage::attachToDevice()
{
    connect(this, &ChannelPage::notifyRefresh, this, &ChannelPage::onRefresh);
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
