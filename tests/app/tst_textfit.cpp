// Every text reads whole: each page and dialog is shown the way an operator
// opens it, in the window that start-up builds with the application's own
// font, and no shown label, button, spin box, combo box or group title may
// be wider than the room its widget gives it or cut off by a parent.

#include "app/startup.h"
#include "common/progresswindow.h"
#include "device/idevice.h"
#include "outputs/dialogprog.h"
#include "shell/formchtool.h"
#include "shell/formtoolbutton.h"
#include "shell/mainwindow.h"
#include "shell/searchedport.h"
#include "shell/widgetdevice.h"
#include "support/fakeprocessor.h"
#include "support/shellfixture.h"
#include "support/testpace.h"
#include "support/textfit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace {

// The value handed to startWith together with the fake processor when initTestCase starts the
// shell.
constexpr int kCom = 3;
// Pause after each click or tab change so the event loop lays out and paints what was opened
// before its texts are checked; a dialog opened through exec gets twice this, 300 ms.
constexpr int kTicksMs = 150;
// The channel selector's pages 0 to 5 are each opened in turn by channelAndOutputPages.
constexpr int kChannelPages = 6;

// Clicks the middle of the tab's rectangle in the bar, so the tab changes by the same mouse path
// an operator uses, then pauses so the new page is laid out before anything measures it.
void clickTab(QTabWidget* tabs, int index)
{
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QTest::qWait(kTicksMs);
}

} // namespace

// The slots share one shell and one fake processor started in initTestCase, so the window keeps
// its state from slot to slot: once a slot has gone online, goOnline finds the device online and
// does not connect again.
class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startUpFontIsInstalledWithChineseGlyphs();
    void namesEachKindOfCutText();
    void startupWindowOffline();
    void channelAndOutputPages();
    void setupPages();
    void dialogs();

private:
    // Returns true at once when the device already reports online (getOnline() is 1); only
    // otherwise does it call clickConnect against the fake, whose answer becomes the result.
    bool goOnline();
    // Checks the window, then again on each tab of every shown tab widget.
    void checkWithEveryTab(TextFit& fit, const QString& scene, QWidget* window);
    void click(const char* name);

    // Reset before m_fake in cleanupTestCase, so the shell never outlives the fake processor it
    // was started with.
    std::unique_ptr<ShellFixture> m_shell;
    std::unique_ptr<FakeProcessor> m_fake;

    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickApplication};
};

void TestTextFit::initTestCase()
{
    m_shell = std::make_unique<ShellFixture>();
    m_fake = std::make_unique<FakeProcessor>();
    // Both steps must succeed before any slot runs; waiting until the window is exposed gives its
    // widgets real sizes for the first text check.
    QVERIFY(m_shell->startWith(*m_fake, kCom));
    QVERIFY(QTest::qWaitForWindowExposed(&m_shell->window()));
}

void TestTextFit::cleanupTestCase()
{
    m_shell.reset();
    m_fake.reset();
}

bool TestTextFit::goOnline()
{
    return m_shell->device().getOnline() == 1 || m_shell->clickConnect(*m_fake);
}

void TestTextFit::checkWithEveryTab(TextFit& fit, const QString& scene, QWidget* window)
{
    // The first check, of the window as it stands, must return more than zero, and a failure names
    // the scene; the checks per tab below assert nothing, and their findings stay in fit for the
    // caller's final cutWidgets test.
    QVERIFY2(fit.check(scene, window) > 0, qPrintable(scene));
    const QList<QTabWidget*> tabWidgets = window->findChildren<QTabWidget*>();
    for (QTabWidget* tabs : tabWidgets) {
        // Hidden tab widgets, and those for which shownPart returns an empty result, are not
        // walked through, so no click lands on a tab bar that is not on screen.
        if (!tabs->isVisible() || shownPart(tabs).isEmpty())
            continue;
        // The tab shown before the walk is clicked again afterwards, so the next tab widget and
        // the next scene find the window as it was.
        const int start = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            // Disabled or hidden tabs cannot be opened by an operator and are left out.
            if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            clickTab(tabs, i);
            // Each scene is named with its tab text, for example "main window offline, tab
            // \"Input\"", so the report says where a cut text was found.
            fit.check(scene + QStringLiteral(", tab \"%1\"").arg(tabs->tabText(i)), window);
        }
        clickTab(tabs, start);
    }
}

// Clicks the shown button of that name where there is one (the output page
// stands in the window more than once); the older tool bar's buttons stand
// hidden in the page area and are clicked in code.
void TestTextFit::click(const char* name)
{
    // Matched by object name; more than one button can carry the same name, so the list is
    // searched for a shown one.
    const QList<QAbstractButton*> buttons
        = m_shell->window().findChildren<QAbstractButton*>(QLatin1String(name));
    QVERIFY2(!buttons.isEmpty(), name);
    // A shown match is clicked with the mouse, as by an operator; when every match is hidden, the
    // first is clicked through QAbstractButton::click, which emits clicked without any mouse
    // event.
    const auto shown = std::find_if(buttons.begin(), buttons.end(),
                                    [](const QAbstractButton* button) { return button->isVisible(); });
    if (shown != buttons.end())
        QTest::mouseClick(*shown, Qt::LeftButton);
    else
        buttons.constFirst()->click();
    // Gives the page or dialog the click opened time to appear before the caller measures it.
    QTest::qWait(kTicksMs);
}

// The application's font is the installed narrow family, and its Chinese
// texts find glyphs in the CJK family rather than showing empty boxes.
void TestTextFit::startUpFontIsInstalledWithChineseGlyphs()
{
    // The family actually resolved for the application font must be the first entry of
    // kFontFamilies, not a substitute picked by the system.
    QCOMPARE(QFontInfo(QApplication::font()).family(), Startup::kFontFamilies.first());
    QTextLayout layout(QStringLiteral("Music 音乐音量"), QApplication::font());
    // QTextLayout needs beginLayout, at least one createLine and endLayout before glyphRuns
    // returns anything; one line holds the whole short text.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Each glyph run is drawn from a single font, so the Latin letters and the Chinese characters
    // each give a family name.
    for (const QGlyphRun& run : runs)
        families.append(run.rawFont().familyName());
    families.sort();
    // The sorted names are compared with the whole list, so kFontFamilies must itself be in sorted
    // order and hold exactly the families the runs use: an extra fallback font, or a second run
    // from the same family, fails the compare.
    QCOMPARE(families, Startup::kFontFamilies);
}

// Made-up widgets of each kind whose text does not fit, and one that a
// parent cuts off, are named; one that fits, one wholly past its parent and
// a hidden one are not.
void TestTextFit::namesEachKindOfCutText()
{
    QWidget window;
    // The panel is 300 pixels wide inside a 400-pixel window, so its right edge at x = 300 is the
    // parent edge that cuts widgets moved past it.
    window.resize(400, 400);
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 0, 300, 400);
    const QString tooLong = QStringLiteral("A text far too long for its box");
    int y = 0;
    auto place = [&](QWidget* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        // Each call moves y down 30 before placing, so the first widget sits at y = 30 and each
        // one has its own 60 by 24 row, far too narrow for tooLong.
        widget->setGeometry(10, y += 30, 60, 24);
        return widget;
    };
    place(new QLabel(tooLong, panel), "label");
    place(new QPushButton(tooLong, panel), "push button");
    place(new QCheckBox(tooLong, panel), "check box");
    place(new QRadioButton(tooLong, panel), "radio button");
    place(new QGroupBox(tooLong, panel), "group box");
    auto* combo = new QComboBox(panel);
    // The shown item "Off" fits; the expected list still names this box, so the check must measure
    // every item, not only the current one.
    combo->addItems({QStringLiteral("Off"), tooLong});
    place(combo, "combo box, second item");
    auto* spin = new QSpinBox(panel);
    // The value stays 0, which fits, but the minimum -1000000 needs eight characters; naming this
    // box means the ends of the range are measured.
    spin->setRange(-1000000, 5);
    place(spin, "spin box at its minimum");
    auto* doubleSpin = new QDoubleSpinBox(panel);
    // The default value with the suffix " dB and more" is already wider than 60 pixels.
    doubleSpin->setSuffix(QStringLiteral(" dB and more"));
    place(doubleSpin, "double spin box");
    // Widened to 100 pixels so the four-letter text fits; it must not appear in the list.
    place(new QLabel(QStringLiteral("Fits"), panel), "fits")->resize(100, 24);
    // Moved to x = 260 in its own row, it spans 260 to 320 and loses its last 20 pixels to the
    // panel's edge at 300.
    place(new QLabel(QStringLiteral("Past the edge"), panel), "past its parent")->move(260, y);
    // At x = 310 it starts past the panel's edge, so none of it is shown and it is not named.
    place(new QLabel(tooLong, panel), "wholly past its parent")->move(310, y);
    // Hidden before the window is shown, so it is never checked.
    place(new QLabel(tooLong, panel), "hidden")->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    TextFit fit;
    QVERIFY(fit.check(QStringLiteral("made up"), &window) > 0);
    QStringList cut = fit.cutWidgets();
    // Sorted so the comparison does not depend on the order in which the checker meets the
    // widgets; the expected list is written in that sorted order.
    cut.sort();
    QCOMPARE(cut,
             (QStringList{"check box", "combo box, second item", "double spin box", "group box", "label",
                          "past its parent", "push button", "radio button", "spin box at its minimum"}));
}

void TestTextFit::startupWindowOffline()
{
    TextFit fit;
    checkWithEveryTab(fit, QStringLiteral("main window offline"), &m_shell->window());
    // report() becomes the failure message, listing every cut text found in all scenes and tabs of
    // this slot.
    QVERIFY2(fit.cutWidgets().isEmpty(), fit.report().constData());
}

void TestTextFit::channelAndOutputPages()
{
    QVERIFY(goOnline());
    TextFit fit;
    CMainWindow& window = m_shell->window();
    for (int page = 0; page < kChannelPages; ++page) {
        // Each page is opened by clicking its own selector button, as an operator does, followed
        // by the usual pause.
        QPushButton* channel = m_shell->pageHost().channelSelector()->buttonOfPage(page);
        QTest::mouseClick(channel, Qt::LeftButton);
        QTest::qWait(kTicksMs);
        // Scenes take the button's text, or its object name when the text is empty, so each page
        // has a readable name in the report.
        const QString scene = QStringLiteral("%1 page").arg(channel->text().isEmpty() ? channel->objectName()
                                                                                      : channel->text());
        checkWithEveryTab(fit, scene, &window);
        // The window is checked again after each of the two radio buttons is clicked, so the
        // output page is measured in both of its states on every channel page.
        for (const char* mode : {"radioButton_geq", "radioButton_peq"}) {
            click(mode);
            fit.check(scene + QStringLiteral(", output page ") + QLatin1String(mode), &window);
        }
    }
    // One fit gathers the cut texts of every page and mode, so a single failure lists them all.
    QVERIFY2(fit.cutWidgets().isEmpty(), fit.report().constData());
}

void TestTextFit::setupPages()
{
    QVERIFY(goOnline());
    TextFit fit;
    for (const char* button : {"btnFile", "btnDevice", "btnsystemsetup"}) {
        click(button);
        // The page a button opens is checked with all of its tabs, and the same button is clicked
        // again before the next one is tried.
        checkWithEveryTab(fit, QStringLiteral("%1 page").arg(QLatin1String(button)), &m_shell->window());
        click(button);
    }
    QVERIFY2(fit.cutWidgets().isEmpty(), fit.report().constData());
}

void TestTextFit::dialogs()
{
    QVERIFY(goOnline());
    TextFit fit;
    CMainWindow& window = m_shell->window();
    RecordingPrompts& prompts = m_shell->prompts();
    // Takes the place of each dialog's modal loop: the dialog is checked with every tab after a
    // 300 ms pause and answered Rejected, so exec returns and the sequence goes on.
    prompts.onExec = [&](QDialog* dialog) {
        QTest::qWait(kTicksMs * 2);
        checkWithEveryTab(fit, QLatin1String(dialog->metaObject()->className()), dialog);
        return int(QDialog::Rejected);
    };

    QTest::keyClick(&m_shell->pageHost(), Qt::Key_F12);
    for (Qt::Key key : CWidgetDevice::kHiddenSequence)
        QTest::keyClick(&m_shell->pageHost(), key);
    click("btnlanguage");
    for (const char* button : {"btnLock", "btnProg", "btnChCopy", "btnComm", "btnAbout"})
        click(button);
    click("btnDevice");
    click("btn_save");
    click("btnDevice");
    SearchedPort::warnNoDevice(&window);
    // The recorded class names must match in number and order, so a dialog that no longer opens,
    // opens twice or opens out of turn fails the slot.
    QCOMPARE(prompts.dialogs(),
             (QStringList{"AuxDialog", "Dialogsec", "DialogAbout", "CDialogLock", "CDialogProg", "DialogComm",
                          "CDialogChCopy", "DialogComm", "DialogAbout", "DialogInputStr", "CDialogMessage"}));

    // Shown directly rather than through exec, so it is checked here and not by onExec.
    CDialogInput programName(&window);
    programName.show();
    fit.check(QStringLiteral("program name"), &programName);
    programName.hide();

    // Its texts follow the device's language flag, and it is checked in both its reading and its
    // searching states.
    ProgressWindow progress(&window, m_shell->device().isChinese());
    progress.show();
    fit.check(QStringLiteral("progress, reading"), &progress);
    progress.showSearching();
    fit.check(QStringLiteral("progress, searching"), &progress);
    QVERIFY2(fit.cutWidgets().isEmpty(), fit.report().constData());
}

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
