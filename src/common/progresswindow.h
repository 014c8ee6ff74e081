#pragma once

#include <QProgressDialog>

// The progress window of the long operations, 0 to 100 and without a cancel
// button, in one of two looks:
//
// - the link's (connecting, reading the program names): a frameless window
//   over the main window, titled and labelled for reading; it is never shown
//   explicitly but appears by the progress dialog's own rule once an
//   operation lasts;
// - a titled one (the EQ reset): a window-modal dialog with a title bar, the
//   given title and label, that shows at the first value.
class ProgressWindow : public QProgressDialog
{
    Q_OBJECT

public:
    static constexpr int kEnd = 100;

    // The link's look.
    ProgressWindow(QWidget* parent, bool chinese);
    // The titled look.
    ProgressWindow(QWidget* parent, const QString& title, const QString& label);

    void showReading();
    void showSearching();

private:
    bool m_chinese = false;
};
