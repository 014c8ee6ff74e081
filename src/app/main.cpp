#include "app/startup.h"
#include "shell/mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    Startup::registerResources();
    // Before the application object: the link scans the serial ports first.
    Startup::createTopLevelObject();
    QApplication app(argc, argv);
    Startup::useApplicationFont();
    CMainWindow window;
    Startup::prepareWindow(window);
    const int result = app.exec();
    Startup::stopLink();
    return result;
}
