#pragma once

class QString;
class QUrl;

// Help documents lie in the application's directory and open in the desktop's
// document viewer. A document that is not there is left alone: handing a
// missing file to the desktop would only bring up an error of its own.
namespace HelpDocument {

// Local-file URL of name (such as "/UserManual.chm") in the application's
// directory.
QUrl url(const QString& name);

// Hands the document to the desktop when it exists. False when it does not,
// or when the desktop would not open it.
bool open(const QString& name);

} // namespace HelpDocument
