#include "pagebase/channelpage_listener.h"

#include "device/velmora.h"

PageListener::PageListener(quint8 languageMemoStart)
    : m_languageMemo(languageMemoStart)
{ }

PageListener::~PageListener()
{
    detach();
}

void PageListener::attach()
{
    device().addDispWidget(this);
    m_attached = true;
}

void PageListener::detach()
{
    if (!m_attached)
        return;
    device().removeDispWidget(this);
    m_attached = false;
}

void PageListener::refresh(int code, int a, int b)
{
    forwardRefresh(code, a, b);
}

void PageListener::timeOut()
{
    const quint8 language = device().isChinese() ? 1 : 0;
    if (language != m_languageMemo) {
        m_languageMemo = language;
        setLanguageTexts();
    }
    tick();
}
