#pragma once

// What the channel page tests need around a page: the top-level object
// (pages reach the device model through g_pTop) with a device model that
// journals what the pages send, and helpers to broadcast as the rest of the
// application does and to drive widgets as the operator does.
//
//   PageTestRig rig;                 // g_pTop->m_device is rig.device()
//   FormSubParams page;
//   QVERIFY(showActive(page));
//   QVERIFY(giveFocus(slider));
//   slider->setValue(10);
//   rig.tick();
//   QCOMPARE(rig.device().sends(), QStringList{"setSubParam(0,10)"});
//
// OnlinePageRig puts the live device model between the pages and a fake
// processor, connected and online, to check the frames on the line.

#include "device/localdevice.h"
#include "support/fakeprocessor.h"
#include "support/ptypair.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <utility>

class CVELMORA;
class CompressorCur;
class IDEVICE;
class QAbstractButton;
struct ProgramImage;

// A parameter image that journals the parameter commands the pages send, as
// texts such as "setMicParam(33,1)" (decimal), whole commands as
// "sendCommand(64,2,07 3C)" (command and length decimal, data in hex), and
// every broadcast, as "notifyRefresh(226,41,48)"; it then does what the
// image does.
class PageTestDevice : public CLocalDevice
{
public:
    const QStringList& journal() const { return m_journal; }
    // The journal without the broadcasts.
    QStringList sends() const;
    QStringList broadcasts() const;
    void clearJournal() { m_journal.clear(); }

    void setChinese(bool chinese) { m_chinese = chinese; }
    bool isChinese() override { return m_chinese; }

    void notifyRefresh(int code, int a, int b) override;
    void setMicParam(uchar id, uchar value) override;
    void setMusicParam(uchar id, uchar value) override;
    void setMainParam(uchar id, uchar value) override;
    void setSurroundParam(uchar id, uchar value) override;
    void setSubParam(uchar id, uchar value) override;
    void setCenterParam(uchar id, uchar value) override;
    void setSetupItem(uchar id, uchar value) override;
    void setCompressorOn(uchar id, uchar value) override;
    void setCompressorThreshold(uchar id, uchar value) override;
    void setCompressorRatio(uchar id, uchar value) override;
    void setAuxParam(uchar index, uchar value) override;
    void requestAuxBlock() override;

    // Display listeners registered now.
    int listenerCount() const { return m_listenerCount; }
    void addDispWidget(IDISPWIDGET* w) override;
    void removeDispWidget(IDISPWIDGET* w) override;
    void sendCommand(uchar cmd, uchar length, const uchar* data) override;

    // The output dialogs' requests, with their text fields quoted, e.g.
    // setLockType(1,"AB  "); the image then does what it does with them.
    void setLockType(int type, const char* password) override;
    void copyChannel(int source, int target) override;
    void savePreset(int preset, const char* name16) override;
    void setPresetName(int preset, const char* name16) override;
    bool openPresetFile(const wchar_t* path, int write) override;
    bool writePresetToFile(int preset) override;
    bool readPresetFromFile(int preset) override;
    bool writeAllPresetsToFile() override;
    bool readAllPresetsFromFile() override;
    void setInputGain(int input, int gain) override;

private:
    void record(const char* name, std::initializer_list<int> args);
    void recordWithText(const char* name, int first, const QString& text);

    QStringList m_journal;
    bool m_chinese = false;
    int m_listenerCount = 0;
};

// Journal texts, as PageTestDevice writes them.
QString sendText(const char* operation, int first, int second);
QString broadcastText(int code, int a, int b);
// data: the command's bytes written as "70 01 1E".
QString commandText(int cmd, const char* data);

class PageTestRig
{
public:
    PageTestRig();
    ~PageTestRig();
    PageTestRig(const PageTestRig&) = delete;
    PageTestRig& operator=(const PageTestRig&) = delete;

    PageTestDevice& device() { return m_device; }

    // The 50 ms heartbeat, count times.
    void tick(int count = 1);
    // A broadcast as another page or the shell makes it.
    void broadcast(int code, int a, int b) { m_device.notifyRefresh(code, a, b); }
    // Stores the lock flag word and announces the device information.
    void setLockFlags(quint16 flags);
    // As the program page: makes image the current program and announces it.
    void loadProgram(const ProgramImage& image);
    // Stores setup items (item, value) and announces the setup block.
    void loadSetupBlock(std::initializer_list<std::pair<int, int>> items);

private:
    ComDir m_noPorts;
    PageTestDevice m_device;
    std::unique_ptr<CVELMORA> m_top;
    CVELMORA* m_previousTop = nullptr;
    IDEVICE* m_liveDevice = nullptr;
};

class OnlinePageRig
{
public:
    static constexpr int kComPort = 3;
    static constexpr int kWaitMs = 10000;
    static constexpr int kIdentityAsks = 3;

    OnlinePageRig();
    ~OnlinePageRig();
    OnlinePageRig(const OnlinePageRig&) = delete;
    OnlinePageRig& operator=(const OnlinePageRig&) = delete;

    // Builds the top-level object on a line to the fake processor; with
    // online, connects and waits until the model is online. Frames sent so
    // far are forgotten.
    bool start(bool online = true);
    // Connects a rig started offline.
    bool goOnline();

    FakeProcessor& fake() { return m_fake; }
    IDEVICE& device();
    void tick(int count = 1);

    // Whole request frames received since start (or the last clear), oldest first.
    QList<QByteArray> frames() const;
    // Waits until count frames have arrived.
    bool waitForFrames(int count) const { return m_fake.waitForFrames(count, kWaitMs); }
    // Takes every frame sent so far off the record, the ones whose reply the
    // engine no longer waited for (a late fake) included: a marker frame (a
    // keep-alive, which no page sends) goes out behind them, and the fake
    // receives frames in the order they were sent. The marker is not among
    // them. Returns once the marker's exchange is over; false when the marker
    // did not arrive.
    bool takeFramesSentSoFar(QList<FakeReceivedFrame>* taken);
    // The same, when only what is sent from now on counts.
    bool forgetFramesSentSoFar();

private:
    // Every exchange posted so far is over and its reply handled.
    bool waitForQuietLine();

    ComDir m_comDir;
    FakeProcessor m_fake;
    std::unique_ptr<CVELMORA> m_top;
    CVELMORA* m_previousTop = nullptr;
};

// Request frame bytes written as "11 22 33 ...".
QByteArray frameFromHex(const char* hex);

// Shows page as an active top-level window, so that focus and clicks behave
// as on the desktop.
bool showActive(QWidget& page);
// The child of page with that object name and class; warns when there is none.
template <class T = QWidget> T* childWidget(const QWidget& page, const char* name)
{
    T* found = page.findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no widget %s", name);
    return found;
}

// The page of one test function, built anew for each: no lock bits set,
// shown active, with the rig's journal cleared.
//
//   PageTestRig m_rig;               // members, in this order
//   PageUnderTest<Form3Vol> m_page;
//   void init() { QVERIFY(m_page.open(m_rig)); }
//   void cleanup() { m_page.close(); }
template <class Page> class PageUnderTest
{
public:
    // size: the window's size before it is shown, when the page's own size
    // is not the one wanted.
    bool open(PageTestRig& rig, QSize size = QSize())
    {
        rig.setLockFlags(0);
        m_page = std::make_unique<Page>();
        if (size.isValid())
            m_page->resize(size);
        const bool shown = showActive(*m_page);
        rig.device().clearJournal();
        return shown;
    }
    void close() { m_page.reset(); }

    Page* operator->() const { return m_page.get(); }
    Page& operator*() const { return *m_page; }
    QWidget* widget(const char* name) const { return childWidget(*m_page, name); }

private:
    std::unique_ptr<Page> m_page;
};
// Gives widget the keyboard focus, as a click or Tab would.
bool giveFocus(QWidget* widget);
// Clicks a button with the mouse where its indicator or text is (radio
// buttons and check boxes take clicks only there).
void clickButton(QAbstractButton* button);
// The number a slider, spin box or combo box shows; NaN for other widgets.
double numericValue(QWidget* widget);
// Does to widget what the operator does: "slide", "type" (then Enter),
// "pick" or "click". False for an unknown action or a widget that takes no
// focus.
bool operate(QWidget* widget, const QString& action, const QString& value);
// Drags a handle of a compressor curve with the mouse, from the handle's
// centre to the point to (curve pixels).
void dragCurveHandle(CompressorCur* curve, QPoint from, QPoint to);
