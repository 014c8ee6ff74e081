// The page host: which page shows for each page selection, the setup pages'
// toggling, the indicators, the hot keys and keeping input from the pages.

#include "device/idevice.h"
#include "device/setuprecords.h"
#include "device/velmora.h"
#include "pages/auxdialog.h"
#include "pages/form3vol.h"
#include "setup/formdevicesetup.h"
#include "shell/widgetdevice.h"
#include "support/recordinglistener.h"
#include "support/shellfixture.h"
#include "support/testpace.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Object names of the seven channel forms in the page host; each must exist there, because
// visible() calls isHidden on whatever page() finds.
const QStringList kChannelForms{QStringLiteral("formmikeparams"),    QStringLiteral("formmainparams"),
                                QStringLiteral("formsubparams"),     QStringLiteral("formcenterparams"),
                                QStringLiteral("formmikeeffect"),    QStringLiteral("formcinemavol"),
                                QStringLiteral("formsurroundparams")};
// The volume pages, which every page selection hides while leaving their geometry fixed.
const QStringList kVolumePages{QStringLiteral("formmainvol"), QStringLiteral("formmikevol"),
                               QStringLiteral("formcentervol"), QStringLiteral("formsubvol"),
                               QStringLiteral("formsurroundvol")};
// The setup pages; only the first three are checked for the geometry they share, while the fourth
// is checked only for being hidden.
const QStringList kSetupPages{QStringLiteral("Formdevicesetup"), QStringLiteral("formprog"),
                              QStringLiteral("formsystemsetup"), QStringLiteral("formsystemlocka")};

} // namespace

// Every test function and every data row gets a fresh ShellFixture from init, destroyed in
// cleanup.
class TestWidgetDevice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pageSelectionShowsOneForm_data();
    void pageSelectionShowsOneForm();
    void unknownPageKeepsTheShownForm();
    void setupPagesToggle_data();
    void setupPagesToggle();
    void allDataFileHasTheShownDeviceSetupPage();
    void indicatorsShowOfflineAfterTheFirstTick();
    void controlKeysStepTheVolumes_data();
    void controlKeysStepTheVolumes();
    void eachF12ReopensTheSameAuxiliaryDialog();
    void hiddenSequenceOpensNothingOffline();
    void inputCanBeKeptFromThePages();

private:
    // Searches all descendants of the page host by object name.
    QWidget* page(const QString& name) const { return m_shell->pageHost().findChild<QWidget*>(name); }
    // Returns the given names that are not hidden, in the given order; it uses isHidden because
    // isVisible would also depend on the host itself being shown on screen.
    QStringList visible(const QStringList& names) const
    {
        QStringList shown;
        for (const QString& name : names) {
            if (!page(name)->isHidden())
                shown.append(name);
        }
        return shown;
    }

    std::unique_ptr<ShellFixture> m_shell;

    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickApplication};
};

// A failed QVERIFY here skips the test function, so no test runs against a shell that did not
// start.
void TestWidgetDevice::init()
{
    m_shell = std::make_unique<ShellFixture>();
    QVERIFY(m_shell->start());
}

void TestWidgetDevice::cleanup()
{
    m_shell.reset();
}

// The forms sit against the right edge: x plus width is 930 for each page (e.g. 830 + 100), and
// 932 for the effect form.
void TestWidgetDevice::pageSelectionShowsOneForm_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("microphone") << 0 << "formmikeparams" << QRect(830, 0, 100, 370);
    QTest::newRow("music") << 1 << "formmainparams" << QRect(620, 0, 310, 370);
    QTest::newRow("subwoofer") << 2 << "formsubparams" << QRect(395, 0, 535, 370);
    QTest::newRow("centre") << 3 << "formcenterparams" << QRect(395, 0, 535, 370);
    QTest::newRow("effect") << 4 << "formmikeeffect" << QRect(397, 0, 535, 370);
    QTest::newRow("main") << 5 << "formcinemavol" << QRect(500, 0, 430, 370);
}

void TestWidgetDevice::pageSelectionShowsOneForm()
{
    QFETCH(int, page);
    QFETCH(QString, form);
    QFETCH(QRect, geometry);

    // A setup page is opened first so that the check can show a page selection closes it.
    m_shell->device().notifyRefresh(RC_SHOW_SETUP_PAGE, 1, 0); // a setup page is open
    m_shell->device().notifyRefresh(RC_PAGE_SELECTED, page, 0);

    QCOMPARE(visible(kChannelForms), QStringList{form});
    QCOMPARE(this->page(form)->geometry(), geometry);
    QCOMPARE(visible(kVolumePages), QStringList());
    QCOMPARE(visible(kSetupPages), QStringList());
    // The volume pages keep one geometry whichever page is selected.
    for (const QString& volumePage : kVolumePages)
        QCOMPARE(this->page(volumePage)->geometry(), QRect(588, 522, 415, 178));
}

// The setup request opens the device setup page (see setupPagesToggle); the unknown page 7 then
// closes it, yet leaves the centre form shown.
void TestWidgetDevice::unknownPageKeepsTheShownForm()
{
    m_shell->device().notifyRefresh(RC_PAGE_SELECTED, 3, 0);
    m_shell->device().notifyRefresh(RC_SHOW_SETUP_PAGE, 0, 0);
    m_shell->device().notifyRefresh(RC_PAGE_SELECTED, 7, 0);
    QCOMPARE(visible(kChannelForms), QStringList{QStringLiteral("formcenterparams")});
    QCOMPARE(visible(kSetupPages), QStringList());
}

// A request repeated twice closes the page again, a different request switches pages, and request
// 3 opens none.
void TestWidgetDevice::setupPagesToggle_data()
{
    QTest::addColumn<QList<int>>("requests");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("device setup") << QList<int>{0} << QStringList{"Formdevicesetup"};
    QTest::newRow("device setup twice") << QList<int>{0, 0} << QStringList();
    QTest::newRow("program after device setup") << QList<int>{0, 1} << QStringList{"formprog"};
    QTest::newRow("system setup") << QList<int>{2} << QStringList{"formsystemsetup"};
    QTest::newRow("unknown setup page") << QList<int>{3} << QStringList();
}

void TestWidgetDevice::setupPagesToggle()
{
    QFETCH(QList<int>, requests);
    QFETCH(QStringList, shown);
    // Each request is a separate broadcast, so the toggling is kept between broadcasts.
    for (int request : requests)
        m_shell->device().notifyRefresh(RC_SHOW_SETUP_PAGE, request, 0);
    QCOMPARE(visible(kSetupPages), shown);
    // Every request places the three setup pages over the whole output page.
    for (const QString& setupPage : kSetupPages.mid(0, 3))
        QCOMPARE(page(setupPage)->geometry(), QRect(4, 0, 930, 370));
}

// Of the two device setup pages the form holds, the one the tool bar shows
// keeps the record that the all-data file saves and loads; a load shows on it
// and is announced by it alone.
void TestWidgetDevice::allDataFileHasTheShownDeviceSetupPage()
{
    // The page the tool bar shows comes from the accessor; the other is found by its object name.
    FormDeviceSetup* const shown = m_shell->pageHost().deviceSetupPage();
    auto* const unseen = m_shell->pageHost().findChild<FormDeviceSetup*>(QStringLiteral("QFormDeviceSetup"));
    QVERIFY(unseen && unseen != shown);
    QCOMPARE(shown->objectName(), QStringLiteral("Formdevicesetup"));
    SetupRecords& records = m_shell->top().setupRecords();
    // The shown page's record is the one the setup records count as in use.
    QVERIFY(records.isDeviceSetupInUse(shown->record()));

    // The record's bytes are taken, two of them changed and given back, as a load from the
    // all-data file would; the value 30 at byte 13 reappears as the first announced value below.
    QByteArray loaded = records.deviceSetup().bytes();
    loaded[0] = 20; // music maximum -20.5 dB
    loaded[13] = 30;
    records.deviceSetup().takeBytes(loaded);
    RecordingListener broadcasts(m_shell->device());
    // The load broadcast names the DeviceSetup record, and the pages react to it.
    m_shell->device().notifyRefresh(RC_SETUP_RECORD_LOADED, SetupRecords::DeviceSetup, 0);

    const auto musicMax = [](FormDeviceSetup* page) {
        return page->findChild<QDoubleSpinBox*>(QStringLiteral("spinbox_music_max"))->value();
    };
    QCOMPARE(musicMax(shown), -20.5);
    // The unseen page shows none of the load and keeps its own record value of 61.
    QCOMPARE(musicMax(unseen), 0.0);
    QCOMPARE(int(unseen->record().value(0)), 61);
    // Only RC_SETUP_VALUE broadcasts are kept: exactly three, all sent by the shown page; the
    // other two values were not set here.
    QList<RecordingListener::Refresh> announced;
    for (const RecordingListener::Refresh& refresh : broadcasts.refreshes()) {
        if (refresh.code == RC_SETUP_VALUE)
            announced.append(refresh);
    }
    QCOMPARE(announced,
             (QList<RecordingListener::Refresh>{{RC_SETUP_VALUE, 30, FormDeviceSetup::kLoadedSingIndex},
                                                {RC_SETUP_VALUE, 41, FormDeviceSetup::kLoadedDanceIndex},
                                                {RC_SETUP_VALUE, 0, FormDeviceSetup::kLoadedModeIndex}}));
}

void TestWidgetDevice::indicatorsShowOfflineAfterTheFirstTick()
{
    m_shell->pageHost().timeOut();
    QCOMPARE(page(QStringLiteral("widget_online"))->styleSheet(),
             QStringLiteral("background:url(:/r7/R7/konline1.png);"));
    QCOMPARE(page(QStringLiteral("widget_online_2"))->styleSheet(),
             QStringLiteral("background:url(:/r7/R7/led01.png);"));
}

void TestWidgetDevice::controlKeysStepTheVolumes_data()
{
    QTest::addColumn<QList<int>>("keys"); // Qt key codes, with Qt::ControlModifier where held
    // Steps from where the volumes start.
    QTest::addColumn<int>("music");
    QTest::addColumn<int>("mike");
    QTest::addColumn<int>("effect");

    // The modifier shares one int with the key and is split off again in the test body, e.g. ctrl
    // | Key_A gives ControlModifier and Key_A.
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Ctrl+A Ctrl+A Ctrl+Q")
        << QList<int>{ctrl | Qt::Key_A, ctrl | Qt::Key_A, ctrl | Qt::Key_Q} << 1 << 0 << 0;
    QTest::newRow("Ctrl+Q") << QList<int>{ctrl | Qt::Key_Q} << -1 << 0 << 0;
    QTest::newRow("Ctrl+S Ctrl+S Ctrl+W")
        << QList<int>{ctrl | Qt::Key_S, ctrl | Qt::Key_S, ctrl | Qt::Key_W} << 0 << 1 << 0;
    QTest::newRow("Ctrl+D Ctrl+E Ctrl+D")
        << QList<int>{ctrl | Qt::Key_D, ctrl | Qt::Key_E, ctrl | Qt::Key_D} << 0 << 0 << 1;
    QTest::newRow("A alone") << QList<int>{Qt::Key_A} << 0 << 0 << 0;
    // A Control press whose release never reached the host arms nothing.
    QTest::newRow("Control pressed, then A") << QList<int>{Qt::Key_Control, Qt::Key_A} << 0 << 0 << 0;
}

// Each key is sent as a press alone with no release, which the row pressing Control and then A
// relies on.
void TestWidgetDevice::controlKeysStepTheVolumes()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, music);
    QFETCH(int, mike);
    QFETCH(int, effect);

    CWidgetDevice& host = m_shell->pageHost();
    const Form3Vol* bar = host.volumeBar();
    const int musicStart = bar->musicVolume();
    const int mikeStart = bar->mikeVolume();
    const int effectStart = bar->effectVolume();
    for (int key : keys) {
        const Qt::KeyboardModifiers modifiers(key & Qt::KeyboardModifierMask);
        QTest::sendKeyEvent(QTest::Press, &host, Qt::Key(key & ~Qt::KeyboardModifierMask), QString(),
                            modifiers);
    }
    // Compared as steps from the starting volumes, so the test holds whatever volumes the shell
    // starts with.
    QCOMPARE(int(bar->musicVolume()), musicStart + music);
    QCOMPARE(int(bar->mikeVolume()), mikeStart + mike);
    QCOMPARE(int(bar->effectVolume()), effectStart + effect);
}

// Two F12 presses open the same auxiliary dialog twice.
void TestWidgetDevice::eachF12ReopensTheSameAuxiliaryDialog()
{
    CWidgetDevice& host = m_shell->pageHost();
    QTest::keyClick(&host, Qt::Key_F12);
    QTest::keyClick(&host, Qt::Key_F12);
    QCOMPARE(m_shell->prompts().dialogs(),
             (QStringList{QStringLiteral("AuxDialog"), QStringLiteral("AuxDialog")}));
    // One hidden child of the host, reused: reopening stacks up no listeners.
    QCOMPARE(host.findChildren<AuxDialog*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

// The shell in this fixture is offline, and there the whole hidden sequence opens no dialog.
void TestWidgetDevice::hiddenSequenceOpensNothingOffline()
{
    CWidgetDevice& host = m_shell->pageHost();
    for (Qt::Key key : CWidgetDevice::kHiddenSequence)
        QTest::keyClick(&host, key);
    QVERIFY(m_shell->prompts().dialogs().isEmpty());
}

// With input disabled a click never reaches btnmusic; once re-enabled the click arrives and
// selects channel 1.
void TestWidgetDevice::inputCanBeKeptFromThePages()
{
    CWidgetDevice& host = m_shell->pageHost();
    auto* music = host.findChild<QPushButton*>(QStringLiteral("btnmusic"));
    QSignalSpy clicks(music, &QPushButton::clicked);

    host.setInputEnabled(false);
    QTest::mouseClick(music, Qt::LeftButton);
    QCOMPARE(clicks.size(), 0);

    host.setInputEnabled(true);
    QTest::mouseClick(music, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(int(m_shell->device().getCurrentChannel()), 1);
}

QTEST_MAIN(TestWidgetDevice)
#include "tst_widgetdevice.moc"
