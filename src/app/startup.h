#pragma once

#include <QString>

class CMainWindow;
class QWidget;

// The steps of start-up, in the order main runs them, so that tests can run
// them too.
namespace Startup {

inline const QString kStyleSheetPath = QStringLiteral(":/stylesheet/styleSheet.txt");

// Images, style sheet and forms built into the program.
void registerResources();

// The device link's top-level object, before anything else; it scans the
// serial ports at once. Sets g_pTop.
void createTopLevelObject();

// What follows the main window's construction: the global page pointers, the
// first broadcasts, the window centred, styled and shown, and the microphone
// page selected.
void prepareWindow(CMainWindow& window);

void publishPagePointers(CMainWindow& window);
void sendFirstBroadcasts();
void centreOnDesktop(QWidget& window);
// False (and the window left unstyled) when the style sheet cannot be read.
bool applyStyleSheet(QWidget& window, const QString& path = kStyleSheetPath);
void selectFirstPage();

// After the event loop: stops and joins both protocol engines, so no reply is
// handed on while the pages they report to are being destroyed.
void stopLink();

} // namespace Startup
