#pragma once

// A device header that climbs out of its folder into the shell, once
// directly and once by leaving the source root and coming back in.
#include "../shell/mainwindow.h"
#include "../../climbing_include_is_refused/shell/mainwindow.h"
