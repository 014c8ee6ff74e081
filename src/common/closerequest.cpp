#include "common/closerequest.h"

namespace {

// Read and written on the GUI thread only.
bool g_closeRequested = false;

} // namespace

void requestClose()
{
    g_closeRequested = true;
}

bool isCloseRequested()
{
    return g_closeRequested;
}

void clearCloseRequest()
{
    g_closeRequested = false;
}
