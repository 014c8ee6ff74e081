/*
 * Runs the program's start-up steps: the resources, the device link's top-level object, the
 * application font, the window's preparation, and the link's stop after the event loop. The steps
 * share globals: createTopLevelObject sets g_pTop, which sendFirstBroadcasts and stopLink read,
 * and publishPagePointers fills the page pointers, g_pFormChTool among them, that selectFirstPage
 * then uses, so the order inside prepareWindow matters.
 */
#include "app/startup.h"

#include "device/devicesearcher.h"
#include "device/idevice.h"
#include "device/protocol.h"
#include "device/velmora.h"
#include "shell/formchtool.h"
#include "shell/mainwindow.h"
#include "shell/pagepointers.h"
#include "shell/widgetdevice.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <cstdio>

// Outside any namespace, as the resource initialiser it names is global.
static void initResources()
{
    Q_INIT_RESOURCE(velmora_resources);
}

namespace {

constexpr int kFirstPageNote = 1;
constexpr int kStartupBand = 14;

// Without the foundry that names one of several families of the same name
// ("Liberation Sans Narrow [OOoH]").
QString withoutFoundry(const QString& family)
{
    return family.section(QLatin1Char('['), 0, 0).trimmed();
}

} // namespace

namespace Startup {

// Must come before anything opens a ":/" path, such as kStyleSheetPath in applyStyleSheet.
void registerResources()
{
    initResources();
}

void useApplicationFont(const QStringList& families)
{
    QFont font = QApplication::font();
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kFontPixelSize);
    QApplication::setFont(font);
    // Reads the font back from the application, so the check sees the font Qt actually uses.
    const QString missing = missingFontMessage(QApplication::font());
    if (!missing.isEmpty())
        std::fprintf(stderr, "%s\n", qUtf8Printable(missing));
}

QString missingFontMessage(const QFont& font)
{
    // Falls back to family() when families() is empty; only the first family is compared, so a
    // missing CJK family is not reported.
    const QString asked = withoutFoundry(font.families().value(0, font.family()));
    const QString drawn = withoutFoundry(QFontInfo(font).family());
    if (asked.compare(drawn, Qt::CaseInsensitive) == 0)
        return QString();
    return QStringLiteral("The font \"%1\" is not installed: texts are drawn in \"%2\" and may be cut. "
                          "Install the package %3 (scripts/deps.sh installs it).")
        .arg(asked, drawn, kFontPackage);
}

void createTopLevelObject()
{
    // Creates the object only once; a second call keeps the existing g_pTop.
    if (!g_pTop)
        g_pTop = new CVELMORA;
}

void prepareWindow(CMainWindow& window)
{
    publishPagePointers(window);
    sendFirstBroadcasts();
    // Centred before show(), so the window first appears in place.
    centreOnDesktop(window);
    applyStyleSheet(window);
    window.show();
    selectFirstPage();
}

void publishPagePointers(CMainWindow& window)
{
    const CWidgetDevice* host = window.pageHost();
    g_pWidgetCurve = host->graph();
    g_pFormSubVol = host->subVolumePage();
    g_pFormMike = host->testForm();
    g_pFormChTool = host->channelSelector();
    g_pFormDeviceSetup = host->deviceSetupPage();
    g_pFormMikeParams = host->mikeParamsPage();
    g_pFormSystemSetup = host->systemSetupPage();
    g_pFormProg = host->programPage();
}

void sendFirstBroadcasts()
{
    // Needs g_pTop from createTopLevelObject; it is dereferenced without a check.
    IDEVICE& device = *g_pTop->m_device;
    device.notifyRefresh(RC_PAGE_NOTE, kFirstPageNote, 0);
    device.setCurrentBand(kStartupBand);
    device.notifyRefresh(RC_STARTUP, 0, 0);
}

void centreOnDesktop(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The whole desktop, not only the area left free by panels.
    const QRect desktop = screen->virtualGeometry();
    const QRect frame = window.geometry();
    // For example, a 1920 by 1080 desktop at the origin and an 800 by 600 window give move(560,
    // 240).
    window.move(desktop.x() + (desktop.width() - frame.width()) / 2,
                desktop.y() + (desktop.height() - frame.height()) / 2);
}

bool applyStyleSheet(QWidget& window, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file's bytes are taken as Latin-1, one character per byte.
    window.setStyleSheet(QString::fromLatin1(file.readAll()));
    return true;
}

void selectFirstPage()
{
    g_pFormChTool->buttonOfPage(0)->setChecked(true);
    FormChTool::selectChannel(0);
}

void stopLink()
{
    // Nothing to stop when the top-level object was never created.
    if (!g_pTop)
        return;
    g_pTop->m_protocol->shutdown();
    g_pTop->m_searcher->shutdown();
}

} // namespace Startup
