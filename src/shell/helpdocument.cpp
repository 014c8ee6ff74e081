/*
 * Finds help documents beside the executable and hands existing ones to the desktop's viewer; a
 * missing document is not opened and gives false.
 */
#include "shell/helpdocument.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace HelpDocument {

QUrl url(const QString& name)
{
    return QUrl::fromLocalFile(QFileInfo(QCoreApplication::applicationDirPath() + name).absoluteFilePath());
}

bool open(const QString& name)
{
    const QUrl document = url(name);
    if (!QFileInfo::exists(document.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(document);
}

} // namespace HelpDocument
