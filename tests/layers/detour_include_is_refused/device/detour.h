#pragma once

// A device header whose includes start in a folder it may use and turn up
// into the shell.
#include "device/../shell/mainwindow.h"
#include <common/../shell/mainwindow.h>
