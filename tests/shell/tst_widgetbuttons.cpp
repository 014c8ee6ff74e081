// The older button bar: enabled and checked states on every broadcast, the
// connect button against the device search, the dialogs it keeps, the program
// file actions and the help document.

#include "device/protocol.h"
#include "outputs/dialogchcopy.h"
#include "outputs/dialoglock.h"
#include "outputs/dialogprog.h"
#include "peripheryfixtures.h"
#include "shell/dialogabout.h"
#include "shell/dialogcomm.h"
#include "shell/widgetbuttons.h"
#include "support/searchagain.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>

using namespace periphery;

namespace {

// Compared word for word with the warning the connect button raises when no search has found a
// device, so any change to that text in the bar has to be made here as well.
const QString kNoDeviceText = QStringLiteral("NO device had been find.\nPlease Search device first.");

// Finds a push button anywhere under the bar by object name; findChild gives null when no child
// has that name, so a renamed button turns into a null dereference in the caller rather than a
// failed check.
QPushButton* button(const CWidgetButtons& bar, const char* name)
{
    return bar.findChild<QPushButton*>(QLatin1String(name));
}

// Collects btnOut1 to btnOut6 in that order, so list index i is output button i+1; a missing
// button appears as a null entry.
QList<QPushButton*> outputButtons(const CWidgetButtons& bar)
{
    QList<QPushButton*> buttons;
    for (int i = 1; i <= 6; ++i)
        buttons.append(bar.findChild<QPushButton*>(QStringLiteral("btnOut%1").arg(i)));
    return buttons;
}

// Zero-based indexes of the checked output buttons, e.g. {2} when btnOut3 alone is checked, so the
// result can be compared with a channel number directly.
QList<int> checkedOutputs(const CWidgetButtons& bar)
{
    QList<int> checked;
    const QList<QPushButton*> buttons = outputButtons(bar);
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->isChecked())
            checked.append(i);
    }
    return checked;
}

} // namespace

// Takes the file URLs that would go to the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Every URL handed over, in the order they arrived; empty means the desktop was never asked.
    QList<QUrl> urls;

public slots:
    // The slot is invoked by name through the "openUrl" string given to
    // QDesktopServices::setUrlHandler, so renaming it silently stops the recording.
    void openUrl(const QUrl& url) { urls.append(url); }
};

// Each test builds its own TopLevel before the bar, and the bar's requests then show up in that
// fixture's device journal.
class TestWidgetButtons : public QObject
{
    Q_OBJECT

private slots:
    void refreshSetsEnabledAndCheckedStates_data();
    void refreshSetsEnabledAndCheckedStates();
    void outputButtonsShowTheCurrentChannel_data();
    void outputButtonsShowTheCurrentChannel();
    void inputLinkAsksTheModelAndShowsItsState();

    void connectWithoutFoundDeviceWarns_data();
    void connectWithoutFoundDeviceWarns();
    void connectOpensTheMainPortWhereTheSearchWasAnswered();

    void dialogsAreMadeOnceAndReused();
    void programFileActions_data();
    void programFileActions();
    void helpOpensTheUserManualOnlyWhenPresent();
};

// Rows pair the model's flags with the widget states they must produce: edit enabling without an
// edit lock disables the lock and guarded controls; a nonzero lock type disables only the guarded
// ones; being online checks the connect button and disables searching.
void TestWidgetButtons::refreshSetsEnabledAndCheckedStates_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("editEnable");
    QTest::addColumn<int>("editLock");
    QTest::addColumn<int>("lockType");
    QTest::addColumn<int>("online");
    QTest::addColumn<bool>("lockEnabled");
    QTest::addColumn<bool>("guardedEnabled"); // prog, channel copy, input link, Open, Save
    QTest::addColumn<bool>("connectChecked");
    QTest::addColumn<bool>("searchEnabled");

    // The broadcast code changes from row to row, so the states are shown to follow the model's
    // flags whatever code the refresh carries.
    QTest::newRow("nothing set") << RC_STARTUP << 0 << 0 << 0 << 0 << true << true << false << true;
    QTest::newRow("editing enabled, not edit-locked")
        << RC_KEEPALIVE_OK << 1 << 0 << 0 << 0 << false << false << false << true;
    QTest::newRow("editing enabled and edit-locked")
        << RC_DEVICE_INFO << 1 << 1 << 0 << 0 << true << true << false << true;
    QTest::newRow("edit lock alone") << RC_PAGE_SELECTED << 0 << 3 << 0 << 0 << true << true << false << true;
    QTest::newRow("lock type set") << RC_PROGRAM_LOADED << 0 << 0 << 1 << 0 << true << false << false << true;
    QTest::newRow("lock type and editing") << 0x7f << 1 << 0 << 2 << 0 << false << false << false << true;
    QTest::newRow("online") << RC_STARTUP << 0 << 0 << 0 << 1 << true << true << true << false;
    QTest::newRow("online and locked") << RC_EQ_CHANGED << 0 << 0 << 1 << 2 << true << false << true << false;
}

// The model's flags are set first and then a single refresh is broadcast; every state checked
// below has to be in place once that refresh has been handled.
void TestWidgetButtons::refreshSetsEnabledAndCheckedStates()
{
    QFETCH(int, code);
    QFETCH(int, editEnable);
    QFETCH(int, editLock);
    QFETCH(int, lockType);
    QFETCH(int, online);
    QFETCH(bool, lockEnabled);
    QFETCH(bool, guardedEnabled);
    QFETCH(bool, connectChecked);
    QFETCH(bool, searchEnabled);

    TopLevel level;
    CWidgetButtons bar;
    // The opposite of what is expected, so that the broadcast has to set each.
    button(bar, "btnConnect")->setChecked(!connectChecked);
    bar.searchAction()->setEnabled(!searchEnabled);

    ShellDevice& model = level.device();
    model.setEditEnable(editEnable, 0, 0);
    model.setEditLock(editLock);
    model.setLockType(lockType, "");
    model.makeOnline(online);
    // Only this refresh precedes the checks, so each widget state must be rebuilt from the model
    // on a broadcast, not kept from earlier clicks.
    model.notifyRefresh(code, 0, 0);

    QCOMPARE(button(bar, "btnLock")->isEnabled(), lockEnabled);
    QCOMPARE(button(bar, "btnProg")->isEnabled(), guardedEnabled);
    QCOMPARE(button(bar, "btnChCopy")->isEnabled(), guardedEnabled);
    QCOMPARE(button(bar, "btnInLink")->isEnabled(), guardedEnabled);
    QCOMPARE(bar.openAction()->isEnabled(), guardedEnabled);
    QCOMPARE(bar.saveAction()->isEnabled(), guardedEnabled);
    QCOMPARE(button(bar, "btnConnect")->isChecked(), connectChecked);
    QCOMPARE(bar.searchAction()->isEnabled(), searchEnabled);
}

// The clicked column is a zero-based index into outputButtons, e.g. 5 is btnOut6.
void TestWidgetButtons::outputButtonsShowTheCurrentChannel_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("clicked");

    QTest::newRow("channel 0, click its own button") << 0 << 0;
    QTest::newRow("channel 2, click 6") << 2 << 5;
    QTest::newRow("channel 5, click 4") << 5 << 3;
}

// The click asks the model for output mode 1 whichever button it was; the
// next broadcast checks the current channel's button, not the clicked one.
void TestWidgetButtons::outputButtonsShowTheCurrentChannel()
{
    QFETCH(int, channel);
    QFETCH(int, clicked);

    TopLevel level;
    CWidgetButtons bar;
    // Before any broadcast only the first button is checked.
    QCOMPARE(checkedOutputs(bar), QList<int>{0}); // as the form starts

    level.device().setCurrentChannel(channel); // broadcasts
    QCOMPARE(checkedOutputs(bar), QList<int>{channel});

    outputButtons(bar).at(clicked)->click();
    // The click sends nothing but the output mode, whichever button it hit, so the current channel
    // stays as set above.
    QCOMPARE(level.device().journal(), QStringList{QStringLiteral("setOutputMode(1)")});

    // A refresh that carries no channel change; the checked button is the current channel's again,
    // not the one clicked.
    level.device().notifyRefresh(RC_KEEPALIVE_OK, 0, 0);
    QCOMPARE(checkedOutputs(bar), QList<int>{channel});
}

// Each click sends setInputLink with the button's new state, while at each broadcast the model's
// own value decides whether the button stays checked.
void TestWidgetButtons::inputLinkAsksTheModelAndShowsItsState()
{
    TopLevel level;
    CWidgetButtons bar;
    QPushButton* const inLink = button(bar, "btnInLink");

    // The first click checks the button and sends 1; the second unchecks it and sends 0.
    inLink->click();
    QVERIFY(inLink->isChecked());
    inLink->click();
    QCOMPARE(level.device().journal(),
             (QStringList{QStringLiteral("setInputLink(1)"), QStringLiteral("setInputLink(0)")}));

    // The model did not take the request; the button shows what it holds.
    inLink->click();
    // The third click checked the button, but the model still holds 0, so this refresh unchecks
    // it.
    level.device().notifyRefresh(RC_STARTUP, 0, 0);
    QVERIFY(!inLink->isChecked());
    // With the model now holding 1, the same refresh checks the button.
    level.device().makeInputLink(1);
    level.device().notifyRefresh(RC_STARTUP, 0, 0);
    QVERIFY(inLink->isChecked());
}

// The "model online" row shows the warning depends on the search result, not on the model's online
// flag.
void TestWidgetButtons::connectWithoutFoundDeviceWarns_data()
{
    QTest::addColumn<bool>("searchFirst");
    QTest::addColumn<int>("online");

    QTest::newRow("before any search") << false << 0;
    QTest::newRow("before any search, model online") << false << 1;
    QTest::newRow("after an unanswered search") << true << 0;
}

// The warning comes as a message dialog on the bar, the button shows the
// model's online state again, and no port is touched.
void TestWidgetButtons::connectWithoutFoundDeviceWarns()
{
    QFETCH(bool, searchFirst);
    QFETCH(int, online);

    // The single fake port is answered with false, which leaves the search unanswered, as the
    // current port of 0 below shows.
    TopLevel level({{2, false}});
    QVERIFY(level.isValid());
    PeripheryPrompts prompts;
    CWidgetButtons bar;
    if (searchFirst) {
        bar.searchAction()->trigger();
        QVERIFY(level.searcher().isSearching());
        // The search must have ended before the connect click so that the bar sees its final
        // result.
        QVERIFY(level.waitForSearchEnd());
    }
    // Port 0 stands for no device found, both before a search and after an unanswered one.
    QCOMPARE(level.searcher().currentPort(), 0);
    level.device().makeOnline(online);

    QPushButton* const connectButton = button(bar, "btnConnect");
    // The button is set to match the model before the click so that the click flips it; the later
    // check proves the bar set it back.
    connectButton->setChecked(online > 0);
    connectButton->click();

    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.at(0).parent, &bar);
    QCOMPARE(prompts.messages.at(0).kind, int(CDialogMessage::Warning));
    QCOMPARE(prompts.messages.at(0).text, kNoDeviceText);
    QCOMPARE(connectButton->isChecked(), online > 0);
    QVERIFY(level.device().journal().isEmpty());
    QVERIFY(!level.top().m_protocol->isPortOpen());
    QCOMPARE(level.top().m_protocol->portNumber(), 0);
}

// The main port opens on the port that answered; the model does not go
// online from here, and the next broadcast unchecks the button again.
void TestWidgetButtons::connectOpensTheMainPortWhereTheSearchWasAnswered()
{
    // Two fake ports, and only port 3 answers the search.
    TopLevel level({{1, false}, {3, true}});
    QVERIFY(level.isValid());
    PeripheryPrompts prompts;
    CWidgetButtons bar;

    bar.searchAction()->trigger();
    // The lambda given to the helper clears the recorded frames and triggers the search again,
    // reporting whether a new search began.
    QVERIFY(waitForSearchAnswered(level.searcher(), level.fake(3), [&] {
        level.clearFrames();
        bar.searchAction()->trigger();
        return level.searcher().isSearching();
    }));
    QCOMPARE(level.searcher().currentPort(), 3);
    QCOMPARE(level.top().m_replyMark, quint8(99));

    QPushButton* const connectButton = button(bar, "btnConnect");
    connectButton->click();
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(level.top().m_protocol->portNumber(), 3);
    QVERIFY(level.top().m_protocol->isPortOpen());
    // The bar only asks for online; the journal records the request, while the live model's online
    // flag stays 0, as checked below.
    QCOMPARE(level.device().journal(), QStringList{QStringLiteral("setOnline(1)")});

    QVERIFY(connectButton->isChecked());
    level.device().notifyRefresh(RC_STARTUP, 0, 0);
    QVERIFY(!connectButton->isChecked());
    QCOMPARE(level.liveModel().getOnline(), uchar(0));
}

// Each dialog is made once with the bar as parent and run again at every
// opening; the program button runs the communication test after it.
void TestWidgetButtons::dialogsAreMadeOnceAndReused()
{
    TopLevel level;
    PeripheryPrompts prompts;
    CWidgetButtons bar;

    // Nine clicks: two each on lock, channel copy, program and about, and one on the communication
    // button.
    for (const char* name : {"btnLock", "btnLock", "btnChCopy", "btnChCopy", "btnComm", "btnProg", "btnProg",
                             "btnAbout", "btnAbout"})
        button(bar, name)->click();

    const auto lock = bar.findChildren<CDialogLock*>();
    const auto channelCopy = bar.findChildren<CDialogChCopy*>();
    const auto program = bar.findChildren<CDialogProg*>();
    const auto comm = bar.findChildren<DialogComm*>();
    const auto about = bar.findChildren<DialogAbout*>();
    QCOMPARE(lock.size(), 1);
    QCOMPARE(channelCopy.size(), 1);
    QCOMPARE(program.size(), 1);
    QCOMPARE(comm.size(), 1);
    QCOMPARE(about.size(), 1);

    // Eleven runs in all, because each program click runs the program dialog and then the
    // communication dialog, giving comm, program, comm, program, comm after the single comm click.
    const QList<QDialog*> expected{lock[0], lock[0],    channelCopy[0], channelCopy[0], comm[0], program[0],
                                   comm[0], program[0], comm[0],        about[0],       about[0]};
    QList<QDialog*> run;
    // QPointer::data gives null for a dialog that was destroyed, so a dialog deleted after running
    // would fail the comparison.
    for (const QPointer<QDialog>& dialog : prompts.dialogs)
        run.append(dialog.data());
    QCOMPARE(run, expected);
}

// An empty chosen name stands for a cancelled dialog, after which the model receives nothing.
void TestWidgetButtons::programFileActions_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("journal");

    // A path with non-ASCII characters and a space, to show that the name reaches openPresetFile
    // unchanged.
    const QString name = QStringLiteral("/tmp/程序 1.pro");
    QTest::newRow("open") << false << name << "Open Program File"
                          << QStringList{"openPresetFile(" + name + ",0)", "readPresetFromFile(0)"};
    QTest::newRow("save") << true << name << "Save Program File"
                          << QStringList{"openPresetFile(" + name + ",1)", "writePresetToFile(0)"};
    QTest::newRow("open cancelled") << false << QString() << "Open Program File" << QStringList{};
    QTest::newRow("save cancelled") << true << QString() << "Save Program File" << QStringList{};
}

void TestWidgetButtons::programFileActions()
{
    QFETCH(bool, save);
    QFETCH(QString, chosen);
    QFETCH(QString, title);
    QFETCH(QStringList, journal);

    TopLevel level;
    CWidgetButtons bar;
    QStringList asked;
    // Stands in for the file dialog: it records whether the parent was the bar, along with the
    // title and filter, and returns the chosen name.
    const auto asker = [&](QWidget* parent, const QString& dialogTitle, const QString& filter) {
        asked << (parent == &bar ? QStringLiteral("bar") : QStringLiteral("?")) << dialogTitle << filter;
        return chosen;
    };
    // Only the asker for the direction under test is installed, so a trigger that used the other
    // one would ask nothing and fail the check below.
    if (save)
        bar.setSaveFileNameAsker(asker);
    else
        bar.setOpenFileNameAsker(asker);

    (save ? bar.saveAction() : bar.openAction())->trigger();
    // Exactly one question per trigger, with the bar as parent and the program file filter.
    QCOMPARE(asked, (QStringList{QStringLiteral("bar"), title, QStringLiteral("Program File (*.pro)")}));
    QCOMPARE(level.device().journal(), journal);
}

// A missing manual is not handed to the desktop at all.
void TestWidgetButtons::helpOpensTheUserManualOnlyWhenPresent()
{
    TopLevel level;
    CWidgetButtons bar;
    UrlRecorder recorder;
    // Routes every file-scheme URL that QDesktopServices::openUrl receives to the recorder instead
    // of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "openUrl");
    // The guard removes the handler even when a QVERIFY below returns early.
    const auto restoreHandler
        = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });

    const QString manual
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("UserManual.chm"));
    // The test expects no manual beside the application at the start; one left over from an
    // earlier run fails it here.
    QVERIFY(!QFile::exists(manual));
    button(bar, "btnHelp")->click();
    QVERIFY(recorder.urls.isEmpty());

    // An empty file is enough, since the bar only checks that the manual exists.
    QFile file(manual);
    QVERIFY(file.open(QFile::WriteOnly));
    file.close();
    // The removal guard is made after the file is created, so the manual goes away even when the
    // check below fails.
    const auto removeManual = qScopeGuard([&] { QFile::remove(manual); });
    button(bar, "btnHelp")->click();
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(manual)});
}

QTEST_MAIN(TestWidgetButtons)
#include "tst_widgetbuttons.moc"
