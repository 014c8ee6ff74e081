#pragma once

#include "device/idevice.h"
#include "pagebase/channelpage_editgate.h"

#include <QtGlobal>

// The display-listener part shared by the channel pages and dialogs and by
// the shell's widgets: the registration with the device model, the hand-over
// of refresh broadcasts to the owner, and the 50 ms tick, which relabels the
// owner when the device's language flag changed since the last tick and then
// runs the owner's own tick.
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
    // first tick sets the texts. Listens to the top-level object's device
    // model.
    explicit PageListener(quint8 languageMemoStart);
    // Listens to device, which must outlive the listener.
    PageListener(IDEVICE& device, quint8 languageMemoStart);

    void attach();
    void detach();

    EditGate& editGate() { return m_editGate; }
    // The language the texts were last set for.
    bool isChineseShown() const { return m_languageMemo == 1; }

    // Hands a broadcast to the owner on the thread that broadcasts. Pages
    // emit a Qt signal of theirs, which reaches them on the GUI thread; an
    // owner that only acts on codes broadcast on the GUI thread may act at
    // once.
    virtual void forwardRefresh(int code, int a, int b) = 0;
    virtual void setLanguageTexts() { }
    virtual void tick() = 0;

private:
    IDEVICE& listenedDevice() const;

    IDEVICE* m_device = nullptr; // nullptr: the top-level object's
    EditGate m_editGate;
    quint8 m_languageMemo;
    bool m_attached = false;
};
