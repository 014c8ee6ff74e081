#pragma once

#include <QProgressDialog>

// The progress window of the link's long operations (connecting, reading the
// program names): a frameless window over the main window, without a cancel
// button, 0 to 100. It is never shown explicitly; it appears by the
// progress dialog's own rule once an operation lasts.
class LinkProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    LinkProgressDialog(QWidget* parent, bool chinese);

    void showReading();
    void showSearching();

private:
    bool m_chinese;
};
