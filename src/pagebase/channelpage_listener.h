#pragma once

#include "device/idevice.h"
#include "pagebase/channelpage_editgate.h"

#include <QtGlobal>

// The display-listener part shared by the channel pages and dialogs: the
// registration with the device model, the hand-over of refresh broadcasts to
// the page's Qt side, and the 50 ms tick, which relabels the page when the
// device's language flag changed since the last tick and then runs the
// page's own tick.
//
// The owner leaves the list (detach) in its own destructor, while
// forwardRefresh still reaches it.
class PageListener : public IDISPWIDGET
{
public:
    virtual ~PageListener();
    PageListener(const PageListener&) = delete;
    PageListener& operator=(const PageListener&) = delete;

    void refresh(int code, int a, int b) final;
    void timeOut() final;

protected:
    // languageMemoStart: a value the language flag never takes, so that the
    // first tick sets the texts.
    explicit PageListener(quint8 languageMemoStart);

    void attach();
    void detach();

    EditGate& editGate() { return m_editGate; }
    // The language the texts were last set for.
    bool isChineseShown() const { return m_languageMemo == 1; }

    // Hands a broadcast to the GUI thread (emits the owner's Qt signal).
    virtual void forwardRefresh(int code, int a, int b) = 0;
    virtual void setLanguageTexts() { }
    virtual void tick() = 0;

private:
    EditGate m_editGate;
    quint8 m_languageMemo;
    bool m_attached = false;
};
