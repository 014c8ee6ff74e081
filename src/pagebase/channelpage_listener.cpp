/*
 * Registers the owner with a device model, passes its broadcasts on, and on each tick relabels it
 * when the language flag changed since the last tick, then runs the owner's tick.
 */
#include "pagebase/channelpage_listener.h"

#include "device/velmora.h"

PageListener::PageListener(quint8 languageMemoStart)
    : m_languageMemo(languageMemoStart)
{ }

PageListener::PageListener(IDEVICE& device, quint8 languageMemoStart)
    : m_device(&device)
    , m_languageMemo(languageMemoStart)
{ }

PageListener::~PageListener()
{
    detach();
}

IDEVICE& PageListener::listenedDevice() const
{
    // Without a given device, each call asks for the top-level object's model.
    return m_device ? *m_device : device();
}

void PageListener::attach()
{
    listenedDevice().addDispWidget(this);
    m_attached = true;
}

void PageListener::detach()
{
    // Both the owner's destructor and this one call detach; the flag makes the second call do
    // nothing.
    if (!m_attached)
        return;
    listenedDevice().removeDispWidget(this);
    m_attached = false;
}

void PageListener::refresh(int code, int a, int b)
{
    forwardRefresh(code, a, b);
}

void PageListener::timeOut()
{
    const quint8 language = listenedDevice().isChinese() ? 1 : 0;
    if (language != m_languageMemo) {
        m_languageMemo = language;
        setLanguageTexts();
    }
    tick();
}
