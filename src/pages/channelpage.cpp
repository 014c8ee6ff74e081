#include "pages/channelpage.h"

#include "app/velmora.h"

ChannelPage::ChannelPage(QWidget* parent, quint8 languageMemoStart)
    : QWidget(parent)
    , m_offPageFocus(new OffPageFocus(this))
    , m_languageMemo(languageMemoStart)
{
}

ChannelPage::~ChannelPage()
{
    if (m_attached)
        device().removeDispWidget(this);
}

void ChannelPage::attachToDevice()
{
    connect(this, &ChannelPage::notifyRefresh, this, &ChannelPage::onRefresh);
    device().addDispWidget(this);
    m_attached = true;
}

quint16 ChannelPage::lockFlags()
{
    DeviceInfo info;
    return ::device().getDeviceInfo(&info)->lockFlags();
}

void ChannelPage::refresh(int code, int a, int b)
{
    emit notifyRefresh(code, a, b);
}

void ChannelPage::timeOut()
{
    const quint8 language = device().isChinese() ? 1 : 0;
    if (language != m_languageMemo) {
        m_languageMemo = language;
        setLanguageTexts();
    }
    tick();
}
