/*
 * Journals what channel pages ask of the device model, and drives page widgets the way an operator
 * does. PageTestDevice overrides the model's parameter, preset, file and command calls so that
 * each call appends one text to m_journal. sends() and broadcasts() split that journal on the
 * notifyRefresh prefix. notifyRefresh, setLockType, savePreset, setPresetName and the
 * display-widget calls still hand on to CLocalDevice. PageTestRig swaps its PageTestDevice into a
 * new CVELMORA and makes that object g_pTop, while OnlinePageRig runs the live model over a port
 * linked to a fake processor. The widget helpers need the page shown active first.
 */
#include "support/pagetestrig.h"

#include "controls/compressorcurves.h"
#include "device/commandset.h"
#include "device/devicesearcher.h"
#include "device/programimage.h"
#include "device/protocol.h"
#include "device/velmora.h"

#include "controls/spinboxtyping.h"
#include "support/fakeframes.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTest>
#include <QWidget>

#include <cmath>

namespace {
// Prefix that marks a journal entry as a broadcast; sends() and broadcasts() split the journal on
// it, so no other journalled name may start with it.
constexpr char kBroadcastName[] = "notifyRefresh";

// Shared by sendCommand and commandText, so that recorded and expected texts match exactly:
// command 64 with the bytes 0x07 0x3C gives sendCommand(64,2,07 3C), upper-case hex separated by
// single spaces.
QString commandBytesText(int cmd, const QByteArray& bytes)
{
    return QStringLiteral("sendCommand(%1,%2,%3)")
        .arg(cmd)
        .arg(bytes.size())
        .arg(QString::fromLatin1(bytes.toHex(' ').toUpper()));
}
} // namespace

// ---- PageTestDevice ---------------------------------------------------------------

void PageTestDevice::record(const char* name, std::initializer_list<int> args)
{
    // Each argument is written in decimal and the arguments are joined by commas, so {0, 10} gives
    // setSubParam(0,10), and an empty list gives name().
    QStringList values;
    for (int value : args)
        values.append(QString::number(value));
    m_journal.append(QString::fromLatin1(name) + QLatin1Char('(') + values.join(QLatin1Char(','))
                     + QLatin1Char(')'));
}

QStringList PageTestDevice::sends() const
{
    QStringList result;
    // Keeps journal order; sendCommand, preset and file entries all count as sends here.
    for (const QString& entry : m_journal) {
        if (!entry.startsWith(QLatin1String(kBroadcastName)))
            result.append(entry);
    }
    return result;
}

QStringList PageTestDevice::broadcasts() const
{
    QStringList result;
    for (const QString& entry : m_journal) {
        if (entry.startsWith(QLatin1String(kBroadcastName)))
            result.append(entry);
    }
    return result;
}

void PageTestDevice::notifyRefresh(int code, int a, int b)
{
    // Recorded first and then handed to CLocalDevice, so the model still does its own handling of
    // the broadcast.
    record(kBroadcastName, {code, a, b});
    CLocalDevice::notifyRefresh(code, a, b);
}

void PageTestDevice::setMicParam(uchar id, uchar value)
{
    // The uchar arguments widen to int, so the journal shows values from 0 to 255; like the other
    // parameter setters, this one is only journalled and is not passed on.
    record("setMicParam", {id, value});
}

void PageTestDevice::setMusicParam(uchar id, uchar value)
{
    record("setMusicParam", {id, value});
}

void PageTestDevice::setMainParam(uchar id, uchar value)
{
    record("setMainParam", {id, value});
}

void PageTestDevice::setSurroundParam(uchar id, uchar value)
{
    record("setSurroundParam", {id, value});
}

void PageTestDevice::setSubParam(uchar id, uchar value)
{
    record("setSubParam", {id, value});
}

void PageTestDevice::setCenterParam(uchar id, uchar value)
{
    record("setCenterParam", {id, value});
}

// The live model leaves its copy of the setup record alone when it sends an item.
void PageTestDevice::setSetupItem(uchar id, uchar value)
{
    record("setSetupItem", {id, value});
}

void PageTestDevice::setCompressorOn(uchar id, uchar value)
{
    record("setCompressorOn", {id, value});
}

void PageTestDevice::setCompressorThreshold(uchar id, uchar value)
{
    record("setCompressorThreshold", {id, value});
}

void PageTestDevice::setCompressorRatio(uchar id, uchar value)
{
    record("setCompressorRatio", {id, value});
}

void PageTestDevice::recordWithText(const char* name, int first, const QString& text)
{
    // The text goes in as given, padding included; for example savePreset(3,"Bass" followed by
    // twelve spaces).
    m_journal.append(QStringLiteral("%1(%2,\"%3\")").arg(QLatin1String(name)).arg(first).arg(text));
}

void PageTestDevice::setLockType(int type, const char* password)
{
    // Takes exactly four bytes of password, trailing spaces or NULs included.
    recordWithText("setLockType", type, QString::fromLatin1(password, 4));
    CLocalDevice::setLockType(type, password);
}

void PageTestDevice::copyChannel(int source, int target)
{
    record("copyChannel", {source, target});
}

void PageTestDevice::savePreset(int preset, const char* name16)
{
    // All sixteen name bytes go into the journal, so expected texts must carry the same padding.
    recordWithText("savePreset", preset, QString::fromLatin1(name16, 16));
    CLocalDevice::savePreset(preset, name16);
}

void PageTestDevice::setPresetName(int preset, const char* name16)
{
    recordWithText("setPresetName", preset, QString::fromLatin1(name16, 16));
    CLocalDevice::setPresetName(preset, name16);
}

bool PageTestDevice::openPresetFile(const wchar_t* path, int write)
{
    // The path is converted with fromWCharArray; like the other preset-file overrides below, this
    // reports success without touching any file.
    m_journal.append(QStringLiteral("openPresetFile(%1,%2)").arg(QString::fromWCharArray(path)).arg(write));
    return true;
}

bool PageTestDevice::writePresetToFile(int preset)
{
    record("writePresetToFile", {preset});
    return true;
}

bool PageTestDevice::readPresetFromFile(int preset)
{
    record("readPresetFromFile", {preset});
    return true;
}

bool PageTestDevice::writeAllPresetsToFile()
{
    record("writeAllPresetsToFile", {});
    return true;
}

bool PageTestDevice::readAllPresetsFromFile()
{
    record("readAllPresetsFromFile", {});
    return true;
}

void PageTestDevice::setInputGain(int input, int gain)
{
    record("setInputGain", {input, gain});
}

void PageTestDevice::setAuxParam(uchar index, uchar value)
{
    record("setAuxParam", {index, value});
}

void PageTestDevice::requestAuxBlock()
{
    record("requestAuxBlock", {});
}

void PageTestDevice::addDispWidget(IDISPWIDGET* w)
{
    // Counts registrations so a test can check that a page unregisters again, then passes the
    // widget on to CLocalDevice.
    ++m_listenerCount;
    CLocalDevice::addDispWidget(w);
}

void PageTestDevice::removeDispWidget(IDISPWIDGET* w)
{
    --m_listenerCount;
    CLocalDevice::removeDispWidget(w);
}

void PageTestDevice::sendCommand(uchar cmd, uchar length, const uchar* data)
{
    // Whole commands are only journalled and never passed on; length bytes are read from data.
    m_journal.append(commandBytesText(cmd, QByteArray(reinterpret_cast<const char*>(data), length)));
}

QString sendText(const char* operation, int first, int second)
{
    // Same format as record with two arguments: sendText("setSubParam", 0, 10) gives
    // setSubParam(0,10).
    return QStringLiteral("%1(%2,%3)").arg(QLatin1String(operation)).arg(first).arg(second);
}

QString broadcastText(int code, int a, int b)
{
    // For example, broadcastText(5,0,1) gives notifyRefresh(5,0,1), as notifyRefresh journals it.
    return QStringLiteral("%1(%2,%3,%4)").arg(QLatin1String(kBroadcastName)).arg(code).arg(a).arg(b);
}

QString commandText(int cmd, const char* data)
{
    // fromHex skips the spaces, so commandText(64, "07 3C") equals the entry that sendCommand
    // records for those two bytes.
    return commandBytesText(cmd, QByteArray::fromHex(data));
}

// ---- PageTestRig --------------------------------------------------------------------

// The empty COM folder keeps the searcher's start-up scan off the machine's ports.
PageTestRig::PageTestRig()
    : m_previousTop(g_pTop)
{
    m_top = std::make_unique<CVELMORA>();
    // The model that CVELMORA built is kept aside and put back in the destructor, so the object is
    // destroyed with its own model rather than with m_device.
    m_liveDevice = m_top->m_device;
    m_top->m_device = &m_device;
    g_pTop = m_top.get();
}

PageTestRig::~PageTestRig()
{
    // The model goes back before the object is destroyed, and g_pTop is restored last, after the
    // object is gone.
    m_top->m_device = m_liveDevice;
    m_top.reset();
    g_pTop = m_previousTop;
}

void PageTestRig::tick(int count)
{
    // One notifyTimeOut per tick on the journalling model, so tick(3) drives three heartbeats
    // without any timer.
    for (int i = 0; i < count; ++i)
        m_device.notifyTimeOut();
}

void PageTestRig::setLockFlags(quint16 flags)
{
    // The word is split low byte first: 0x0102 stores 0x02 in field 0 and 0x01 in field 1. The
    // RC_DEVICE_INFO broadcast then lets pages read it.
    m_device.setDeviceInfoField(0, quint8(flags));
    m_device.setDeviceInfoField(1, quint8(flags >> 8));
    m_device.notifyRefresh(RC_DEVICE_INFO, 0, 0);
}

void PageTestRig::loadProgram(const ProgramImage& image)
{
    // The global image is replaced before the broadcast, so pages that react to RC_PROGRAM_LOADED
    // see the new program.
    g_programImage = image;
    m_device.notifyRefresh(RC_PROGRAM_LOADED, 0, 0);
}

void PageTestRig::loadSetupBlock(std::initializer_list<std::pair<int, int>> items)
{
    // Values are narrowed to uchar, so 256 would store 0. All items are stored before the single
    // RC_SETUP_BLOCK broadcast.
    for (const auto& [item, value] : items)
        m_device.storeSetupItem(uchar(item), uchar(value));
    m_device.notifyRefresh(RC_SETUP_BLOCK, 0, 0);
}

// ---- OnlinePageRig -----------------------------------------------------------------

OnlinePageRig::OnlinePageRig()
    : m_previousTop(g_pTop)
{ }

OnlinePageRig::~OnlinePageRig()
{
    // The top-level object, with the live model and its port, goes first; m_fake and m_comDir are
    // destroyed after this body.
    m_top.reset();
    g_pTop = m_previousTop;
}

bool OnlinePageRig::start(bool online)
{
    // Each step needs the one before: the COM folder, the fake's line, COM3 linked to that line,
    // then the fake running. Only then is the top-level object built, so that its port number
    // resolves through the folder.
    if (!m_comDir.isValid() || !m_fake.isValid() || !m_fake.linkAs(m_comDir, kComPort) || !m_fake.start())
        return false;
    m_top = std::make_unique<CVELMORA>();
    g_pTop = m_top.get();
    m_top->m_protocol->setPortNumber(kComPort);
    if (!m_top->m_protocol->openPort())
        return false;
    // With online false the port stays open but no identity request goes out, and goOnline can
    // follow later.
    return online ? goOnline() : true;
}

bool OnlinePageRig::goOnline()
{
    // The identity request is no page's. It is asked again when the answer
    // came too late for the engine (the fake's, on a busy machine).
    for (int ask = 0; ask < kIdentityAsks && m_top->m_device->getOnline() == 0; ++ask) {
        // Each request waits for a quiet line, so a late answer is handled before getOnline is
        // checked again; at most three requests are sent.
        m_top->m_device->requestDeviceInfo();
        if (!waitForQuietLine())
            return false;
    }
    // The identity exchanges' frames are dropped, so later checks see only what the pages send.
    return m_top->m_device->getOnline() != 0 && forgetFramesSentSoFar();
}

bool OnlinePageRig::waitForQuietLine()
{
    // qWaitFor keeps processing events while it polls until no exchange is in flight and no reply
    // is awaited, for at most kWaitMs (10 s).
    return QTest::qWaitFor(
        [this] { return m_top->m_protocol->isIdle() && m_top->m_device->getReplyPending() == 0; }, kWaitMs);
}

IDEVICE& OnlinePageRig::device()
{
    return *m_top->m_device;
}

void OnlinePageRig::tick(int count)
{
    for (int i = 0; i < count; ++i)
        device().notifyTimeOut();
}

bool OnlinePageRig::takeFramesSentSoFar(QList<FakeReceivedFrame>* taken)
{
    // The encoded keep-alive, built once, which takeFramesThrough looks for among the received
    // frames.
    static const QByteArray marker = fakeframes::encodeRequest(CMD_KEEPALIVE, QByteArray());
    // Goes out behind everything queued earlier, so once the fake has it, every earlier frame has
    // arrived too.
    device().sendKeepAlive();
    if (!m_fake.takeFramesThrough(marker, kWaitMs, taken))
        return false;
    // The last frame taken is the marker itself; it is dropped.
    taken->removeLast();
    // Also waits for the keep-alive's reply to be handled, so the next exchange starts on a quiet
    // line.
    return waitForQuietLine();
}

bool OnlinePageRig::forgetFramesSentSoFar()
{
    QList<FakeReceivedFrame> forgotten;
    return takeFramesSentSoFar(&forgotten);
}

QList<QByteArray> OnlinePageRig::frames() const
{
    return frameBytes(m_fake.frames());
}

QByteArray frameFromHex(const char* hex)
{
    // Spaces are removed before decoding, so "11 22 33" and "112233" give the same three bytes.
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// ---- Widgets ------------------------------------------------------------------------

bool showActive(QWidget& page)
{
    page.show();
    // Focus and key events reach the page only once its window is active, so activation is
    // requested and then waited on.
    page.activateWindow();
    return QTest::qWaitForWindowActive(&page);
}

bool giveFocus(QWidget* widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    // Focus may take effect only after events are processed, so hasFocus is polled for up to 5000
    // ms while the event loop runs.
    return QTest::qWaitFor([widget] { return widget->hasFocus(); }, 5000);
}

void clickButton(QAbstractButton* button)
{
    // At most 8 pixels from the left edge and centred vertically: a 200-pixel check box is clicked
    // at x 8, on its indicator, and a 10-pixel button at x 5.
    const int x = qMin(8, button->width() / 2);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(x, button->height() / 2));
}

double numericValue(QWidget* widget)
{
    // Checked in this order; a combo box reports its index rather than its text, and NaN compares
    // unequal to every expected number.
    if (auto* slider = qobject_cast<QAbstractSlider*>(widget))
        return slider->value();
    if (auto* box = qobject_cast<QSpinBox*>(widget))
        return box->value();
    if (auto* box = qobject_cast<QDoubleSpinBox*>(widget))
        return box->value();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentIndex();
    return std::nan("");
}

bool operate(QWidget* widget, const QString& action, const QString& value)
{
    // A click is done without taking focus first; every other action needs the focus and fails
    // without it.
    if (action == QLatin1String("click")) {
        clickButton(qobject_cast<QAbstractButton*>(widget));
        return true;
    }
    if (!giveFocus(widget))
        return false;
    if (action == QLatin1String("slide")) {
        // value goes through toInt, so text that is not a number gives 0.
        qobject_cast<QAbstractSlider*>(widget)->setValue(value.toInt());
    } else if (action == QLatin1String("pick")) {
        qobject_cast<QComboBox*>(widget)->setCurrentIndex(value.toInt());
    } else if (action == QLatin1String("type")) {
        // QAbstractSpinBox covers both integer and double spin boxes; the new text replaces the
        // old one, and Enter commits it.
        auto* box = qobject_cast<QAbstractSpinBox*>(widget);
        SpinBoxTyping::typeOver(*box, value);
        SpinBoxTyping::pressEnter(*box);
    } else {
        // An unknown action returns false after the widget has already been given the focus.
        return false;
    }
    return true;
}

void dragCurveHandle(CompressorCur* curve, QPoint from, QPoint to)
{
    // Press, move and release in that order and in the curve's own coordinates, so the curve sees
    // a drag with the left button held.
    QTest::mousePress(curve, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(curve, to);
    QTest::mouseRelease(curve, Qt::LeftButton, Qt::NoModifier, to);
}
