// Keyboard input on the pages as the main window shows them, online against
// the fake processor: a page opened from the tool bar, the channel selector
// or a key takes a click and typing at every control a person can see there,
// and what is typed goes out on the line.

#include "device/protocol.h"
#include "device/velmora.h"
#include "outputs/widgetingain.h"
#include "outputs/widgetoutchannel.h"
#include "pagebase/channeldialog.h"
#include "pagebase/channelpage.h"
#include "pages/auxdialog.h"
#include "pages/form3vol.h"
#include "pages/formcenterparams.h"
#include "pages/formcinemavol.h"
#include "pages/formmainparams.h"
#include "pages/formmikeeffect.h"
#include "pages/formmikeparams.h"
#include "pages/formsubparams.h"
#include "programs/formprog.h"
#include "setup/dialogsec.h"
#include "setup/formdevicesetup.h"
#include "setup/formsystemsetup.h"
#include "shell/formtoolbutton.h"
#include "shell/mainwindow.h"
#include "shell/widgetdevice.h"
#include "support/fakeprocessor.h"
#include "support/recordinglistener.h"
#include "support/shellfixture.h"
#include "support/testpace.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

constexpr int kCom = 3;
constexpr int kWaitMs = 5000;
constexpr quint8 kSetupItemCommand = 0xd1;
constexpr quint8 kIrTableCommand = 0xd4;
constexpr quint8 kSerialTableCommand = 0xd6;
constexpr quint8 kLockCommand = 0x10;
// Tab presses after which a round of the focus chain counts as stuck.
constexpr int kMostTabs = 3000;

bool sawFrame(const FakeProcessor& fake, quint8 cmd, const std::function<bool(const QByteArray&)>& payload)
{
    for (const FakeReceivedFrame& frame : fake.frames()) {
        if (frame.cmd == cmd && payload(frame.payload))
            return true;
    }
    return false;
}

// The page or dialog whose form built widget, if any.
QWidget* pageOf(QWidget* widget)
{
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<ChannelPage*>(w) || qobject_cast<ChannelDialog*>(w))
            return w;
    }
    return nullptr;
}

// Where widget sits under page: object names, and places among unnamed siblings.
QString pathIn(const QWidget* page, const QWidget* widget)
{
    QStringList steps;
    for (const QWidget* w = widget; w != page; w = w->parentWidget()) {
        QString step = w->objectName();
        if (step.isEmpty()) {
            const QList<QWidget*> siblings
                = w->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            step = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#')
                + QString::number(siblings.indexOf(const_cast<QWidget*>(w)));
        }
        steps.prepend(step);
    }
    return steps.join(QLatin1Char('/'));
}

// The focus policy of every widget of a page as its form and constructor
// leave it, before it is ever shown.
using FormPolicies = QHash<QString, Qt::FocusPolicy>;

template <class Page> FormPolicies formPoliciesOf()
{
    const Page page;
    FormPolicies policies;
    for (const QWidget* widget : page.template findChildren<QWidget*>())
        policies.insert(pathIn(&page, widget), widget->focusPolicy());
    return policies;
}

const QHash<QString, std::function<FormPolicies()>>& formPolicyMakers()
{
    static const QHash<QString, std::function<FormPolicies()>> makers = {
        {"FormMikeParams", formPoliciesOf<FormMikeParams>},
        {"FormMainParams", formPoliciesOf<FormMainParams>},
        {"FormSubParams", formPoliciesOf<FormSubParams>},
        {"FormCenterParams", formPoliciesOf<FormCenterParams>},
        {"FormMikeEffect", formPoliciesOf<FormMikeEffect>},
        {"FormCinemaVol", formPoliciesOf<FormCinemaVol>},
        {"Form3Vol", formPoliciesOf<Form3Vol>},
        {"CWidgetOutChannel", formPoliciesOf<CWidgetOutChannel>},
        {"CWidgetInGain", formPoliciesOf<CWidgetInGain>},
        {"FormDeviceSetup", formPoliciesOf<FormDeviceSetup>},
        {"FormProg", formPoliciesOf<FormProg>},
        {"FormSystemSetup", formPoliciesOf<FormSystemSetup>},
        {"AuxDialog", formPoliciesOf<AuxDialog>},
        {"Dialogsec", formPoliciesOf<Dialogsec>},
    };
    return makers;
}

QWidget* focusTarget(QWidget* widget)
{
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// Presses Tab from the focus until it has gone round the window once. A
// widget that keeps Tab for itself (a table moving from cell to cell) is
// left with a Tab at its parent, as at its last cell.
QSet<QWidget*> tabRound(QWidget* window)
{
    QSet<QWidget*> reached;
    QWidget* const start = QApplication::focusWidget();
    QWidget* focused = start;
    bool left = false;
    for (int i = 0; i < kMostTabs; ++i) {
        QTest::keyClick(focused ? focused : window, Qt::Key_Tab);
        QWidget* const next = QApplication::focusWidget();
        if (next && next == focused)
            QTest::keyClick(next->parentWidget(), Qt::Key_Tab);
        focused = QApplication::focusWidget();
        if (!focused)
            break;
        reached.insert(focused);
        left = left || focused != start;
        if (left && focused == start)
            break;
    }
    return reached;
}

} // namespace

class TestSetupPageInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void shownControlsTakeFocusByClickAndTab_data();
    void shownControlsTakeFocusByClickAndTab();
    void typedDeviceSetupValueGoesOut_data();
    void typedDeviceSetupValueGoesOut();
    void typedDeviceSetupValueGoesOutOncePerEdit_data();
    void typedDeviceSetupValueGoesOutOncePerEdit();
    void typedCodeGoesOutWithChange_data();
    void typedCodeGoesOutWithChange();
    void typedPasswordGoesOutWithLockAndUnlock();

private:
    CMainWindow& window() const { return m_shell->window(); }
    template <class T = QWidget> T* child(const char* name) const
    {
        return m_shell->pageHost().findChild<T*>(QLatin1String(name));
    }
    // A mouse click at the centre of target, where it shows in its window;
    // false when something else lies there.
    bool clickAt(QWidget* target) const;
    bool openSetupPage(const char* button, const char* page);
    bool openTab(int tab);
    // Clicks into box, selects what it shows and types text over it.
    bool typeInto(QWidget* box, const QString& text);
    // A code that no other box of the tab holds.
    static int unusedCode(const QWidget* tab);

    std::unique_ptr<ShellFixture> m_shell;
    std::unique_ptr<FakeProcessor> m_fake;

    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickApplication};
};

void TestSetupPageInput::initTestCase()
{
    m_shell = std::make_unique<ShellFixture>();
    m_fake = std::make_unique<FakeProcessor>();
    QVERIFY(m_shell->startOnline(*m_fake, kCom));
}

void TestSetupPageInput::cleanupTestCase()
{
    m_shell.reset();
    m_fake.reset();
}

// The tool bar's lock button puts every setup page away.
void TestSetupPageInput::cleanup()
{
    m_shell->prompts().onExec = nullptr;
    for (QDialog* dialog : m_shell->pageHost().findChildren<QDialog*>())
        dialog->hide();
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    QVERIFY(clickAt(m_shell->toolBar().lockButton()));
    QTRY_VERIFY(!child("Formdevicesetup")->isVisible() && !child("formsystemsetup")->isVisible()
                && !child("formprog")->isVisible());
}

bool TestSetupPageInput::clickAt(QWidget* target) const
{
    QWidget* const shownIn = target->window();
    const QPoint at = target->mapTo(shownIn, target->rect().center());
    QWidget* const hit = shownIn->childAt(at);
    if (hit != target && !target->isAncestorOf(hit)) {
        qWarning() << target->objectName() << "lies under" << (hit ? hit->objectName() : QString());
        return false;
    }
    QTest::mouseClick(shownIn->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

bool TestSetupPageInput::openSetupPage(const char* button, const char* page)
{
    auto* const opener = m_shell->toolBar().findChild<QPushButton*>(QLatin1String(button));
    return opener && clickAt(opener) && QTest::qWaitFor([&] { return child(page)->isVisible(); }, kWaitMs);
}

bool TestSetupPageInput::openTab(int tab)
{
    auto* const tabs = child<QTabWidget>("setuptabWidget");
    QTabBar* const bar = tabs->tabBar();
    const QPoint at = bar->mapTo(&window(), bar->tabRect(tab).center());
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    return QTest::qWaitFor([&] { return tabs->currentIndex() == tab && tabs->currentWidget()->isVisible(); },
                           kWaitMs);
}

bool TestSetupPageInput::typeInto(QWidget* box, const QString& text)
{
    if (!clickAt(box) || !QTest::qWaitFor([&] { return box->hasFocus(); }, kWaitMs))
        return false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
    return true;
}

int TestSetupPageInput::unusedCode(const QWidget* tab)
{
    // The serial table always holds 0x80 for a function without a box.
    QSet<int> used{0x80};
    for (const QSpinBox* box : tab->findChildren<QSpinBox*>())
        used.insert(box->value());
    int code = 0xC1;
    while (used.contains(code))
        ++code;
    return code;
}

// Every control that shows, is enabled and takes the focus by its form
// keeps that focus policy, and Tab comes to it on its round of the window.
void TestSetupPageInput::shownControlsTakeFocusByClickAndTab_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<int>>("keys");

    const QList<QPair<const char*, const char*>> channelPages = {
        {"microphone page", "btnmike"}, {"music page", "btnmusic"},     {"subwoofer page", "btnsub"},
        {"centre page", "btncenter"},   {"effect page", "btnsurround"}, {"main page", "btnmain"},
    };
    for (const auto& [row, button] : channelPages)
        QTest::newRow(row) << QString::fromLatin1(button) << -1 << QList<int>{};
    QTest::newRow("device setup") << QStringLiteral("btnFile") << -1 << QList<int>{};
    QTest::newRow("program page") << QStringLiteral("btnDevice") << -1 << QList<int>{};
    QTest::newRow("serial codes") << QStringLiteral("btnsystemsetup") << 0 << QList<int>{};
    QTest::newRow("remote codes") << QStringLiteral("btnsystemsetup") << 1 << QList<int>{};
    QTest::newRow("lock") << QStringLiteral("btnsystemsetup") << 2 << QList<int>{};
    QTest::newRow("aux dialog") << QString() << -1 << QList<int>{CWidgetDevice::kAuxDialogKey};
    QList<int> hidden;
    for (const Qt::Key key : CWidgetDevice::kHiddenSequence)
        hidden.append(key);
    QTest::newRow("logo dialog") << QString() << -1 << hidden;
}

void TestSetupPageInput::shownControlsTakeFocusByClickAndTab()
{
    QFETCH(QString, opener);
    QFETCH(int, tab);
    QFETCH(QList<int>, keys);

    QWidget* shown = &window();
    if (!opener.isEmpty()) {
        QWidget* button = window().findChild<QPushButton*>(opener);
        QVERIFY(button);
        QVERIFY(clickAt(button));
    }
    if (tab >= 0)
        QVERIFY(openTab(tab));
    if (!keys.isEmpty()) {
        QDialog* opened = nullptr;
        m_shell->prompts().onExec = [&](QDialog* dialog) {
            opened = dialog;
            return 0;
        };
        for (const int key : std::as_const(keys))
            QTest::keyClick(&m_shell->pageHost(), Qt::Key(key));
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowActive(opened));
        shown = opened;
    }
    // What the page reads on opening has come.
    QVERIFY(QTest::qWaitFor([&] { return m_shell->top().m_protocol->isIdle(); }, kWaitMs));
    QTest::qWait(100);

    QHash<QString, FormPolicies> formPolicies;
    QList<QWidget*> controls;
    for (QWidget* widget : shown->findChildren<QWidget*>()) {
        QWidget* const page = pageOf(widget);
        if (!page || widget->window() != shown || !widget->isVisible() || !widget->isEnabled()
            || widget->visibleRegion().isEmpty())
            continue;
        const QString pageClass = QString::fromLatin1(page->metaObject()->className());
        if (!formPolicies.contains(pageClass)) {
            QVERIFY2(formPolicyMakers().contains(pageClass), qPrintable(pageClass));
            formPolicies.insert(pageClass, formPolicyMakers().value(pageClass)());
        }
        const FormPolicies& policies = formPolicies[pageClass];
        const QString path = pathIn(page, widget);
        if (policies.value(path, Qt::NoFocus) != Qt::NoFocus)
            controls.append(widget);
    }
    QVERIFY(!controls.isEmpty());

    // Of the buttons that exclude each other, Qt leaves Tab to the one that
    // last had the focus; the others take the focus by click only.
    const QSet<QWidget*> reached = tabRound(shown);
    QStringList faults;
    for (QWidget* control : std::as_const(controls)) {
        const QString name = pathIn(pageOf(control), control);
        if (control->focusPolicy() == Qt::NoFocus)
            faults << name + QStringLiteral(" takes no focus");
        else if ((control->focusPolicy() & Qt::TabFocus) && !reached.contains(focusTarget(control)))
            faults << name + QStringLiteral(" is not reached by Tab");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

// Typed over with the keyboard and confirmed with Enter, a maximum goes to
// the processor as its setup item.
void TestSetupPageInput::typedDeviceSetupValueGoesOut_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("byte");

    // 6.0 dB and 0.1 dB steps; -20.5 dB and 0.5 dB steps.
    QTest::newRow("music equaliser limit")
        << QStringLiteral("spinbox_music_peq_gain") << QStringLiteral("9.5") << 29 << 35;
    QTest::newRow("subwoofer maximum") << QStringLiteral("spinbox_sub_max") << QStringLiteral("5") << 5 << 51;
}

void TestSetupPageInput::typedDeviceSetupValueGoesOut()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, item);
    QFETCH(int, byte);

    QVERIFY(openSetupPage("btnFile", "Formdevicesetup"));
    auto* const spinBox = child("Formdevicesetup")->findChild<QAbstractSpinBox*>(box);
    QVERIFY(spinBox);
    m_fake->clearFrames();
    QVERIFY(typeInto(spinBox, typed));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QVERIFY(QTest::qWaitFor(
        [&] {
            return sawFrame(*m_fake, kSetupItemCommand, [&](const QByteArray& payload) {
                return payload == QByteArray().append(char(item)).append(char(byte));
            });
        },
        kWaitMs));
}

// Both device setup pages of the page host tick; only the shown one holds
// the operator's edit. Typed key by key as a person types, with ticks in
// between, every keystroke that forms a new value is one edit: it goes out
// once, and is announced once (an equaliser limit also goes once into the
// device model). Enter takes nothing new.
void TestSetupPageInput::typedDeviceSetupValueGoesOutOncePerEdit_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<int>("announcedIndex");
    QTest::addColumn<QList<int>>("announced");
    QTest::addColumn<int>("eqChanges");

    // "-" alone forms no value.
    QTest::newRow("subwoofer maximum -5")
        << QStringLiteral("spinbox_sub_max") << QStringLiteral("-5") << QStringList{"051f"}
        << int(FormDeviceSetup::kSubMaxIndex) << QList<int>{0x1F} << 0;
    // 8.0 dB on the way to 8.2 dB; "8." is 8.0 still.
    QTest::newRow("music equaliser limit 8.2")
        << QStringLiteral("spinbox_music_peq_gain") << QStringLiteral("8.2") << QStringList{"1d14", "1d16"}
        << int(FormDeviceSetup::kMusicPeqLimitIndex) << QList<int>{0x14, 0x16} << 2;
}

void TestSetupPageInput::typedDeviceSetupValueGoesOutOncePerEdit()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    QFETCH(int, announcedIndex);
    QFETCH(QList<int>, announced);
    QFETCH(int, eqChanges);

    QVERIFY(openSetupPage("btnFile", "Formdevicesetup"));
    auto* const spinBox = child("Formdevicesetup")->findChild<QDoubleSpinBox*>(box);
    QVERIFY(spinBox);
    QVERIFY(QTest::qWaitFor([&] { return m_shell->top().m_protocol->isIdle(); }, kWaitMs));
    RecordingListener broadcasts(m_shell->device());
    m_fake->clearFrames();

    QVERIFY(clickAt(spinBox));
    QVERIFY(QTest::qWaitFor([&] { return spinBox->hasFocus(); }, kWaitMs));
    // The listener ticks after the pages, which registered before it.
    const auto waitTicks = [&](int count) {
        const int until = broadcasts.ticks() + count;
        return QTest::qWaitFor([&] { return broadcasts.ticks() >= until; }, kWaitMs);
    };
    QTest::keyClick(spinBox, Qt::Key_A, Qt::ControlModifier);
    for (const QChar key : std::as_const(typed)) {
        QTest::keyClick(spinBox, key.toLatin1());
        QVERIFY(waitTicks(1));
    }
    QTest::keyClick(spinBox, Qt::Key_Return);
    // Several ticks after the last send.
    QVERIFY(waitTicks(10));
    QVERIFY(QTest::qWaitFor([&] { return m_shell->top().m_protocol->isIdle(); }, kWaitMs));
    // A frame whose answer came too late for the engine may reach the
    // fake's record after the engine is done with it.
    m_fake->waitForCommand(kSetupItemCommand, int(sent.size()), kWaitMs);

    QStringList setupItems;
    for (const FakeReceivedFrame& frame : m_fake->frames()) {
        if (frame.cmd == kSetupItemCommand)
            setupItems.append(QString::fromLatin1(frame.payload.toHex()));
    }
    QCOMPARE(setupItems, sent);

    QList<int> announcedValues;
    int eqChanged = 0;
    for (const RecordingListener::Refresh& refresh : broadcasts.refreshes()) {
        if (refresh.code == RC_SETUP_VALUE && refresh.b == announcedIndex)
            announcedValues.append(refresh.a);
        eqChanged += refresh.code == RC_EQ_CHANGED ? 1 : 0;
    }
    QCOMPARE(announcedValues, announced);
    QCOMPARE(eqChanged, eqChanges);
}

// A code typed into its box goes out with the table when "Change" is
// clicked.
void TestSetupPageInput::typedCodeGoesOutWithChange_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("byteIndex");

    QTest::newRow("remote: microphone down")
        << QStringLiteral("spinbox_IR5") << 1 << QStringLiteral("btn_down") << int(kIrTableCommand) << 4;
    QTest::newRow("remote: program down")
        << QStringLiteral("spinbox_IR21") << 1 << QStringLiteral("btn_down") << int(kIrTableCommand) << 20;
    QTest::newRow("serial: music up") << QStringLiteral("spinbox_music_a_2") << 0
                                      << QStringLiteral("btn_down_rs232") << int(kSerialTableCommand) << 7;
    QTest::newRow("serial: user program 3")
        << QStringLiteral("spinbox_u3_2") << 0 << QStringLiteral("btn_down_rs232") << int(kSerialTableCommand)
        << 40;
}

void TestSetupPageInput::typedCodeGoesOutWithChange()
{
    QFETCH(QString, box);
    QFETCH(int, tab);
    QFETCH(QString, change);
    QFETCH(int, command);
    QFETCH(int, byteIndex);

    QVERIFY(openSetupPage("btnsystemsetup", "formsystemsetup"));
    QVERIFY(openTab(tab));
    QWidget* const page = child<QTabWidget>("setuptabWidget")->currentWidget();
    auto* const codeBox = page->findChild<QSpinBox*>(box);
    QVERIFY(codeBox);
    const int code = unusedCode(page);
    m_fake->clearFrames();
    m_shell->prompts().clear();

    QVERIFY(typeInto(codeBox, QString::number(code, 16).toUpper()));
    QVERIFY(clickAt(page->findChild<QPushButton*>(change)));

    QVERIFY(QTest::qWaitFor(
        [&] {
            return sawFrame(*m_fake, quint8(command), [&](const QByteArray& payload) {
                return payload.size() > byteIndex && quint8(payload.at(byteIndex)) == code;
            });
        },
        kWaitMs));
    QCOMPARE(m_shell->prompts().warningTexts(), QStringList());
}

// The password typed on the lock tab goes out with the lock and the unlock
// request, after the flag word.
void TestSetupPageInput::typedPasswordGoesOutWithLockAndUnlock()
{
    QVERIFY(openSetupPage("btnsystemsetup", "formsystemsetup"));
    QVERIFY(openTab(2));
    QWidget* const lockTab = child<QTabWidget>("setuptabWidget")->currentWidget();
    auto* const password = lockTab->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    QVERIFY(password);
    m_fake->clearFrames();

    QVERIFY(typeInto(password, QStringLiteral("ab12")));
    QVERIFY(clickAt(lockTab->findChild<QPushButton*>(QStringLiteral("btn_lock"))));
    // "Parameter+Program", the preset the tab starts with.
    const QByteArray lock = QByteArray("\x1e\xa2") + "ab12";
    QVERIFY(QTest::qWaitFor(
        [&] { return sawFrame(*m_fake, kLockCommand, [&](const QByteArray& p) { return p == lock; }); },
        kWaitMs));

    auto* const unlock = lockTab->findChild<QPushButton*>(QStringLiteral("btn_unlock"));
    QTRY_VERIFY_WITH_TIMEOUT(unlock->isVisible(), kWaitMs);
    QVERIFY(typeInto(password, QStringLiteral("ab12")));
    QVERIFY(clickAt(unlock));
    const QByteArray open = QByteArray(2, '\0') + "ab12";
    QVERIFY(QTest::qWaitFor(
        [&] { return sawFrame(*m_fake, kLockCommand, [&](const QByteArray& p) { return p == open; }); },
        kWaitMs));
}

QTEST_MAIN(TestSetupPageInput)
#include "tst_setuppageinput.moc"
