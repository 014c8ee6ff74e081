// Start-up as main runs it: nothing goes out on any port, the fixed window with
// its pages in place and "Offline" on the status line, the first broadcasts,
// the skin, the window centred on the desktop, and a word on standard error
// when the narrow font is missing.

#include "app/startup.h"
#include "controls/widgetgraph.h"
#include "device/devicesearcher.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "pages/formmikeparams.h"
#include "pages/formsubvol.h"
#include "programs/formprog.h"
#include "setup/formdevicesetup.h"
#include "setup/formsystemsetup.h"
#include "shell/formchtool.h"
#include "shell/formmike.h"
#include "shell/mainwindow.h"
#include "shell/pagepointers.h"
#include "shell/widgetdevice.h"
#include "support/fakeprocessor.h"
#include "support/recordinglistener.h"
#include "support/shellfixture.h"
#include "support/testpace.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <functional>

#include <unistd.h>

namespace {

// What run writes on standard error.
QByteArray standardErrorOf(const std::function<void()>& run)
{
    // Points file descriptor 2 at a temporary file while run executes, then restores the saved
    // descriptor. If the file cannot be opened, the returned marker text makes any comparison
    // fail.
    QTemporaryFile file;
    if (!file.open())
        return "no temporary file";
    // Flushes first so earlier buffered output does not land in the file, and again after run so
    // its own buffered output does.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file.handle(), STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // Reopened by name because the shared descriptor's offset sits past the bytes just written.
    QFile written(file.fileName());
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray("unreadable");
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void sendsNothingAndShowsTheFixedWindowOffline();
    void firstBroadcasts();
    void styleSheetAndEveryImageItNamesLoad();
    void missingStyleSheetLeavesTheWindowUnstyled();
    void centresOnTheWholeDesktop();
    void stopLinkJoinsBothEngines();
    void missingNarrowFontIsSaid_data();
    void missingNarrowFontIsSaid();

private:
    // The same sequences with their pauses shortened.
    const ScopedWaitPace m_pace{kQuickApplication};
};

void TestStartup::sendsNothingAndShowsTheFixedWindowOffline()
{
    FakeProcessor fake;
    ShellFixture shell;
    // The fixture starts the shell with the fake processor found on port 3, which the next check
    // sees as the only present port.
    QVERIFY(shell.startWith(fake, 3));

    // The port scan found the processor's port but said nothing on it, and
    // nothing follows while offline (not even at keep-alive time).
    QCOMPARE(g_presentPorts, QList<int>{3});
    QTest::qWait(1700);
    QCOMPARE(fake.frameCount(), 0);

    CMainWindow& window = shell.window();
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("4 channel professional karaoke processor"));
    QCOMPARE(window.size(), QSize(1014, 700));
    QCOMPARE(window.minimumSize(), QSize(1014, 700));
    QCOMPARE(window.maximumSize(), QSize(1014, 700));
    // The minimum and maximum sizes are equal, so a larger resize is clamped back to 1014 by 700.
    window.resize(1200, 800);
    QCOMPARE(window.size(), QSize(1014, 700));
    QCOMPARE(shell.statusText(), QStringLiteral("Offline"));
    QVERIFY(shell.prompts().warnings().isEmpty());

    // The pages others reach directly.
    const CWidgetDevice& host = shell.pageHost();
    // Each global page pointer must be the very child that the host holds under that object name.
    // Most are cast to QObject* so both sides of QCOMPARE have one type; g_pFormMike is compared
    // as FormMike* directly.
    QCOMPARE(static_cast<QObject*>(g_pWidgetCurve), host.findChild<QObject*>(QStringLiteral("widget_curve")));
    QCOMPARE(static_cast<QObject*>(g_pFormSubVol), host.findChild<QObject*>(QStringLiteral("formsubvol")));
    QCOMPARE(g_pFormMike, host.findChild<FormMike*>(QStringLiteral("widget")));
    QCOMPARE(static_cast<QObject*>(g_pFormChTool), host.findChild<QObject*>(QStringLiteral("formchtool")));
    QCOMPARE(static_cast<QObject*>(g_pFormDeviceSetup),
             host.findChild<QObject*>(QStringLiteral("Formdevicesetup")));
    QCOMPARE(static_cast<QObject*>(g_pFormMikeParams),
             host.findChild<QObject*>(QStringLiteral("formmikeparams")));
    QCOMPARE(static_cast<QObject*>(g_pFormSystemSetup),
             host.findChild<QObject*>(QStringLiteral("formsystemsetup")));
    QCOMPARE(static_cast<QObject*>(g_pFormProg), host.findChild<QObject*>(QStringLiteral("formprog")));

    // The microphone page is the first one shown.
    QVERIFY(g_pFormChTool->buttonOfPage(0)->isChecked());
    QVERIFY(g_pFormMikeParams->isVisible());
    QCOMPARE(int(shell.device().getCurrentChannel()), 0);
}

void TestStartup::firstBroadcasts()
{
    ShellFixture shell;
    QVERIFY(shell.start());
    // Attached after start, so only the broadcasts from the next call are recorded; the list
    // comparison also checks their order.
    RecordingListener listener(shell.device());

    Startup::sendFirstBroadcasts();

    QCOMPARE(listener.refreshes(),
             (QList<RecordingListener::Refresh>{
                 {RC_PAGE_NOTE, 1, 0}, {RC_BAND_CHANGED, 0, 0}, {RC_STARTUP, 0, 0}}));
    QCOMPARE(int(shell.device().getCurrentBand()), 14);
}

void TestStartup::styleSheetAndEveryImageItNamesLoad()
{
    // Registers the resources first so that the ":/" paths below resolve.
    Startup::registerResources();
    QWidget window;
    QVERIFY(Startup::applyStyleSheet(window));
    QVERIFY(window.styleSheet().contains(QLatin1String("QMainWindow>.QWidget")));

    // The images the style sheet names, and those the code sets itself.
    QStringList paths{QStringLiteral(":/r7/R7/konline1.png"),
                      QStringLiteral(":/r7/R7/konline2.png"),
                      QStringLiteral(":/r7/R7/led01.png"),
                      QStringLiteral(":/r7/R7/led02.png"),
                      QStringLiteral(":/r7/R7/P900210C.png"),
                      QStringLiteral(":/r7/R7/LOGO.png"),
                      QStringLiteral(":/r7/R7/BADGE.PNG"),
                      QStringLiteral(":/r7/R7/tt.png"),
                      QStringLiteral(":/buttons/images/but/vq_audioa.png"),
                      QStringLiteral(":/buttons/images/but/backbmp1.png")};
    // Adds the online and offline button images for states 1 to 3, six paths in all.
    for (const char* name : {"online", "offline"}) {
        for (int state = 1; state <= 3; ++state)
            paths.append(QStringLiteral(":/r7/R7/btn_%1_%2.png").arg(QLatin1String(name)).arg(state));
    }
    // Captures the resource path inside each url(...) that begins with ":/".
    const QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
    for (auto match = url.globalMatch(window.styleSheet()); match.hasNext();)
        paths.append(match.next().captured(1));
    // The fixed list holds 16 paths, so the style sheet must name more than 44; this fails if the
    // expression matched nothing.
    QVERIFY(paths.size() > 60);
    // A null image means the resource is missing or cannot be decoded; the path is printed on
    // failure.
    for (const QString& path : paths)
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
}

void TestStartup::missingStyleSheetLeavesTheWindowUnstyled()
{
    QWidget window;
    QVERIFY(!Startup::applyStyleSheet(window, QStringLiteral(":/stylesheet/missing.txt")));
    QVERIFY(window.styleSheet().isEmpty());
}

void TestStartup::centresOnTheWholeDesktop()
{
    QWidget window;
    window.resize(301, 201);
    Startup::centreOnDesktop(window);
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // Expects integer-division centring on the virtual desktop that spans all screens. For a 1920
    // by 1080 desktop at 0,0, the position is ((1920-301)/2, (1080-201)/2) = (809, 439).
    QCOMPARE(window.pos(),
             QPoint(desktop.x() + (desktop.width() - 301) / 2, desktop.y() + (desktop.height() - 201) / 2));
}

// After the event loop the engines stop before the pages go: nothing is
// taken any more, and nothing is left to be handed on.
void TestStartup::stopLinkJoinsBothEngines()
{
    ShellFixture shell;
    QVERIFY(shell.start());
    Startup::stopLink();
    QVERIFY(!g_pTop->m_protocol->postPacket(new Packet));
    QVERIFY(!g_pTop->m_protocol->isRunning());
}

void TestStartup::missingNarrowFontIsSaid_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<bool>("said");

    // The second family stays fixed in every row, so only the first one varies.
    const QString cjk = Startup::kFontFamilies.at(1);
    QTest::newRow("installed") << Startup::kFontFamilies << false;
    // A family name in another letter case, or with a foundry suffix, still counts as installed.
    QTest::newRow("in lower case") << QStringList{"liberation sans narrow", cjk} << false;
    QTest::newRow("with its foundry") << QStringList{"Liberation Sans Narrow [OOoH]", cjk} << false;
    QTest::newRow("missing") << QStringList{"Velmora No Such Family", cjk} << true;
    // The narrow family coming later in the list does not stop the message.
    QTest::newRow("missing, the narrow one next")
        << QStringList{"Velmora No Such Family", "Liberation Sans Narrow"} << true;
}

// The font is set all the same; a missing first family is said once, with
// the package that brings it.
void TestStartup::missingNarrowFontIsSaid()
{
    QFETCH(QStringList, families);
    QFETCH(bool, said);

    const QByteArray printed = standardErrorOf([&families] { Startup::useApplicationFont(families); });
    const QFont font = QApplication::font();
    // Computed from the font that was applied; it is empty when nothing is missing.
    const QString message = Startup::missingFontMessage(font);
    // Restores the default families before any comparison, because a failing QCOMPARE returns at
    // once and would otherwise leave the changed font for later rows.
    Startup::useApplicationFont();

    QCOMPARE(font.families(), families);
    QCOMPARE(font.pixelSize(), 12);
    if (said) {
        QVERIFY2(message.contains(QLatin1Char('"') + families.first() + QLatin1Char('"')),
                 qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("fonts-liberation")), qPrintable(message));
        // Exactly the message plus one newline was written, so it was printed once.
        QCOMPARE(printed, message.toUtf8() + '\n');
    } else {
        QCOMPARE(message, QString());
        QCOMPARE(printed, QByteArray());
    }
}

// Creates the application object that the widget tests need, then runs every private slot.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
