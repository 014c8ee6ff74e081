#pragma once

// The operator closed the main window while a long operation (the connect
// sequence, a block read) was running on the GUI thread inside its waits.
// Such an operation checks this after each wait, ends there, leaves the
// processor and the port as it should, and returns, so the application can
// quit.
void requestClose();
bool isCloseRequested();
// For a new main window.
void clearCloseRequest();
