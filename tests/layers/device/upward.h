#pragma once

// A device header that reaches up into the shell: the include check must
// refuse it.
#include "device/idevice.h"
#include "shell/mainwindow.h"
