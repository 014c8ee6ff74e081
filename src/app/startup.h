#pragma once

#include <QString>
#include <QStringList>

class CMainWindow;
class QFont;
class QWidget;

// The steps of start-up, in the order main runs them, so that tests can run
// them too.
namespace Startup {

inline const QString kStyleSheetPath = QStringLiteral(":/stylesheet/styleSheet.txt");

// The forms hold their texts in boxes of fixed size, drawn for a narrow
// sans; the desktop's default family is often wider and would cut them. A
// narrow family with the letter widths of Arial Narrow, then the CJK family for the
// Chinese texts (the first has no Chinese glyphs). scripts/deps.sh installs
// both.
inline const QStringList kFontFamilies{QStringLiteral("Liberation Sans Narrow"),
                                       QStringLiteral("Noto Sans CJK SC")};
// The Debian package with the first of kFontFamilies.
inline const QString kFontPackage = QStringLiteral("fonts-liberation");
// 9 points at 96 dots per inch, set in pixels so that the widths of the
// texts do not follow the screen's resolution.
constexpr int kFontPixelSize = 12;

// Images, style sheet and forms built into the program.
void registerResources();

// The device link's top-level object, before anything else; it scans the
// serial ports at once. Sets g_pTop.
void createTopLevelObject();

// Makes families at kFontPixelSize the application's font. Runs once the
// application object exists and before any window is built. Qt draws a
// missing family in another face without a word, and the texts no longer
// fit: a missing first family is said on standard error.
void useApplicationFont(const QStringList& families = kFontFamilies);

// Empty when font is drawn in the first of its families; otherwise a line
// naming that family, the one drawn instead and kFontPackage.
QString missingFontMessage(const QFont& font);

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
